// The stage-result scene's step: on its first frame the tally grades the stage and adds the total
// to the run, then the screen counts its frames and waits for a fresh press of decide.
#include <cmath>
#include "core/core.h"
#include "core/run_state.h"
#include "core/scenes.h"
#include "enemies/enemies.h"
#include "platform/log.h"
#include "player/player.h"
#include "render/render.h"
#include "stage/stage.h"

int ResultFrame;
int ResultFrameTotal;
int ResultPhase;
int ResultHold;
int ActionBalance;

enum { ResultFrameTotalLimit = 10000, ActionBalanceLimit = 9999 };

// Moves counted for the balance: the basic moves always, the shop's moves once they are owned
// (the UnlockFlags byte that owns each; 0 = always counted, -1 = never).
static const int BalanceMoveOwner[28] = {
    -1,                     // A1
    -1,                     // A2
    -1,                     // A3
    0,                      // A4
    0,                      // AF1
    -1,                     // AD1
    0,                      // AD2
    -1,                     // JA1
    -1,                     // JA2
    0,                      // JA3
    -1,                     // JAD1
    0,                      // JAD2
    UnlockMoveOwned + 3,    // A2C
    UnlockMoveOwned + 5,    // A3C
    UnlockMoveOwned + 4,    // A3_2C
    UnlockMoveOwned + 6,    // A4C
    UnlockMoveOwned + 8,    // AF1C
    UnlockMoveOwned + 7,    // AD2C
    UnlockMoveOwned + 9,    // JA3C
    UnlockMoveOwned + 10,   // JAD1C
    UnlockMoveOwned + 11,   // JAD2C
    0,                      // B1
    0,                      // B2
    UnlockMoveOwned + 2,    // B3
    UnlockMoveOwned + 2,    // B3_2, with B3
    UnlockMoveOwned + 0,    // BD1
    0,                      // JB1
    UnlockMoveOwned + 1,    // JBD1
};

int ComputeActionBalance()
{
    int n = 0;
    int sum = 0;
    for (int move = 0; move < 28; move++) {
        int owner = BalanceMoveOwner[move];
        if (owner < 0 || (owner > 0 && !Play.UnlockFlags[owner])) continue;
        n++;
        sum += ActionUseCounts[move];
    }
    if (sum < 10) return ActionBalanceLimit;
    float mean = (float)sum / (float)n;
    // The spread is taken over every used move, owned or not.
    float squares = 0.0f;
    for (int move = 3; move <= 27; move++) {
        if (move == 5 || move == 7 || move == 8 || move == 10 || ActionUseCounts[move] == 0) continue;
        float d = (float)ActionUseCounts[move] - mean;
        squares += d * d;
    }
    float balance = sqrtf(squares) / (float)sum * 1000.0f;
    return balance >= (float)ActionBalanceLimit ? ActionBalanceLimit : (int)balance;
}

// Freak figures can give points near the 32-bit limit: sums stop there instead of wrapping.
static int32_t SaturatedInt32(int64_t value)
{
    return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : (int32_t)value;
}

static void RunTally()
{
    ResultHold = 0;
    ResultFrameTotal = 0;
    ActionBalance = ComputeActionBalance();
    StageRecordRow scratch = {};
    StageRecordRow* row = &scratch;
    if (Difficulty < DifficultyCount && StageNumber >= 0 && StageNumber < StoryStageCount)
        row = &Play.stageRecords[Difficulty][StageNumber];
    else
        AppendKitLogFormatted("stage result: no record row for stage %d on difficulty %d\n", StageNumber, Difficulty);
    int64_t sum = 0;
    for (int item = 0; item < ScoreItemCount; item++) {
        EvaluateScoreItem(*row, item, true);
        sum += ResultItemPoints[item];
    }
    int32_t total = SaturatedInt32(sum);
    ResultTotal = total;
    if ((uint32_t)total > row->bestTotal) row->bestTotal = (uint32_t)total;
    PointTotal = SaturatedInt32((int64_t)PointTotal + total);
    AllScore = SaturatedInt32((int64_t)AllScore + total);
    AllTime += StageTime;
}

static void LeaveResult()
{
    SceneNumber = SceneStage;
    StageClearTimer = 500;
    ResultPhase = 0;
    ResultFrame = 0;
    ResultFrameTotal = 0;
    ScreenFlashFrames = 30;
    ScreenFlashLength = 30;
}

void RunStageResultStep()
{
    if (ResultHold != 0) {
        ResultHold += ResultHold > 0 ? -1 : 1;
        return;
    }
    bool press = HeldButton0.slot[0] == 1;
    switch (ResultPhase) {
    case 0:
        if (ResultFrame == 0) {
            RunTally();
        } else if (ResultFrame >= 30 && (ResultFrame == 100 || press)) {
            ResultPhase = 1;
            ResultFrame = 150;
        }
        break;
    case 1:
        if (ResultFrame >= 180 && ResultFrame <= 261) {
            if (press) ResultFrame = 262;
        } else if (ResultFrame >= 262 && press) {
            LeaveResult();
        }
        break;
    case 2:
        if (ResultFrame >= 30 && press) LeaveResult();
        break;
    default: break;
    }
    ResultFrame++;
    if (ResultFrameTotal < ResultFrameTotalLimit) ResultFrameTotal++;
    if (SceneNumber == SceneStageResult) DrawStageResult();
}
