/*
 * Drives the stage result screen one frame at a time through RunStageResultStep. It checks the
 * tally, the stage record rows, the saturating run totals and the frame clock that sets the
 * phases. The fixture sets fixed stage figures, so the first step's tally is repeatable.
 * HeldButton0.slot[0] is the decide button's held count: PressDecide sets 1 as a fresh press, and
 * larger counts act as a held button. ComputeActionBalance is checked on its own with hand-set
 * move counts.
 */
#include <gtest/gtest.h>
#include <cstring>
#include "core/core.h"
#include "enemies/enemies.h"
#include "frontend/frontend.h"
#include "player/player.h"
#include "render/render.h"
#include "stage/stage.h"

namespace {
struct StageResultTest : testing::Test {
    void SetUp() override
    {
        SetDataBlockDefaults();
        // Move counts and collectible flags are globals, so they are cleared here to keep one
        // test's figures out of the next.
        memset(ActionUseCounts, 0, sizeof ActionUseCounts);
        memset(CollectibleFlags, 0, sizeof CollectibleFlags);
        StageNumber = 3;
        Difficulty = 0;
        StageTime = 30000;
        StageContinues = 1;
        EDAMAGE_SUM = 100000;
        DamageTaken = 900;
        DashCount = 10;
        GrazeCount = 7;
        PointTotal = 1000;
        AllScore = 2000;
        AllTime = 3000;
        StageSelectPlay = 1;
        SceneNumber = SceneStageResult;
        // The chained assignment resets the frame, the phase, the frame total and the hold to 0.
        ResultFrame = ResultPhase = ResultFrameTotal = ResultHold = 0;
        HeldButton0.slot[0] = 0;
    }
    // Runs result frames until ResultFrame reaches the value, with decide released.
    static void RunUntil(int frame)
    {
        // Decide is released first, so the frames that follow never count as a press.
        HeldButton0.slot[0] = 0;
        while (ResultFrame < frame && SceneNumber == SceneStageResult) RunStageResultStep();
    }
    static void PressDecide()
    {
        HeldButton0.slot[0] = 1;
        RunStageResultStep();
        HeldButton0.slot[0] = 0;
    }
};
}   // namespace

TEST(ActionBalanceTest, UnevenUseOfTheCountedMovesScoresHigher)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> counts;   // move, hits
        bool ownsShopMove3;
        int balance;
    } cases[] = {
        {"fewer than ten hits", {{3, 5}, {4, 4}}, false, 9999},
        {"two moves of eight", {{3, 20}, {4, 20}}, false, 530},
        {"moves never counted change nothing", {{3, 20}, {4, 20}, {5, 100}, {8, 9}, {1, 50}}, false, 530},
        {"an unowned shop move only spreads", {{3, 20}, {4, 20}, {12, 10}}, false, 544},
        {"an owned shop move counts", {{3, 20}, {4, 20}, {12, 10}}, true, 418},
        {"even use", {{3, 10}, {4, 10}, {6, 10}, {9, 10}, {11, 10}, {21, 10}, {22, 10}, {26, 10}}, false, 0},
        {"held at 9999", {{3, 10}, {13, 1000}}, false, 9999},
    };
    for (const Case& c : cases) {
        SetDataBlockDefaults();
        memset(ActionUseCounts, 0, sizeof ActionUseCounts);
        for (auto [move, hits] : c.counts) ActionUseCounts[move] = (uint16_t)hits;
        // Whether move 12 counts depends on this flag. Unowned, it only raises the balance from
        // 530 to 544; owned, it lowers the balance to 418.
        Play.UnlockFlags[UnlockMoveOwned + 3] = c.ownsShopMove3;
        EXPECT_EQ(ComputeActionBalance(), c.balance) << c.name;
    }
}

TEST_F(StageResultTest, TallyGradesTheStageIntoItsRowAndTheRun)
{
    // The step taken at frame 0 tallies the stage.
    RunStageResultStep();
    int32_t total = 0;
    for (int32_t points : ResultItemPoints) total += points;
    EXPECT_GT(total, 0);
    EXPECT_EQ(ResultTotal, total);
    const StageRecordRow& row = Play.stageRecords[0][3];
    EXPECT_EQ(row.bestTotal, (uint32_t)total);
    EXPECT_EQ(row.bestClearTime, 30000u);
    // A StageContinues of 1 is recorded here as 2.
    EXPECT_EQ(row.fewestContinues, 2u);
    // Only the row for difficulty 0 and stage 3 is written.
    EXPECT_EQ(Play.stageRecords[0][2].bestTotal, 0u);
    EXPECT_EQ(Play.stageRecords[1][3].bestTotal, 0u);
    // A stage-select run still earns the points and the run's sums.
    EXPECT_EQ(PointTotal, 1000 + total);
    EXPECT_EQ(AllScore, 2000 + total);
    EXPECT_EQ(AllTime, 3000 + 30000);
    // The action counts are zeroed, which is fewer than ten hits, so the balance is held at 9999.
    EXPECT_EQ(ActionBalance, 9999);
    EXPECT_EQ(ResultFrame, 1);
    EXPECT_EQ(ResultFrameTotal, 1);

    // A worse second visit keeps the best total.
    StageTime = 90000;
    // Setting the frame back to 0 makes the next step tally again.
    ResultFrame = 0;
    RunStageResultStep();
    EXPECT_LT(ResultTotal, total);
    EXPECT_EQ(row.bestTotal, (uint32_t)total);
}

TEST_F(StageResultTest, FreakFiguresSaturateTheRunTotalsInsteadOfWrapping)
{
    // One dash and 65535 grazes and the most damage an unsigned count holds: over half a billion
    // points in one stage, onto run totals already near the 32-bit limit.
    DashCount = 1;
    GrazeCount = 65535;
    EDAMAGE_SUM = -1;
    PointTotal = 2000000000;
    AllScore = 2000000000;
    RunStageResultStep();
    EXPECT_EQ(ResultItemPoints[ItemDashRatio], 491511500);
    // EDAMAGE_SUM of -1 is read as 4294967295, giving 5000 plus the excess over 145000 divided by
    // 50.
    EXPECT_EQ(ResultItemPoints[ItemDamageDealt], 5000 + (4294967295 - 145000) / 50);
    int64_t sum = 0;
    for (int32_t points : ResultItemPoints) sum += points;
    EXPECT_EQ(ResultTotal, sum);
    // 2000000000 plus over half a billion would pass INT32_MAX, so both totals stop there instead
    // of wrapping negative.
    EXPECT_EQ(PointTotal, INT32_MAX);
    EXPECT_EQ(AllScore, INT32_MAX);
}

TEST_F(StageResultTest, StageWithoutARowIsTalliedWithoutTouchingTheRecords)
{
    StageNumber = 9;
    PlayRecord before = Play;
    RunStageResultStep();
    EXPECT_EQ(memcmp(&before, &Play, sizeof Play), 0);
    // Stage 9 has no record row, and neither does difficulty 7. Play is compared byte for byte, so
    // no field of it may change.
    EXPECT_EQ(ResultTotal, 0);
    StageNumber = 3;
    Difficulty = 7;
    RunStageResultStep();
    EXPECT_EQ(memcmp(&before, &Play, sizeof Play), 0);
}

TEST_F(StageResultTest, WithoutPressesThePhasesFollowTheClockAndWaitForDecide)
{
    RunUntil(100);
    EXPECT_EQ(ResultPhase, 0);
    RunStageResultStep();   // frame 100
    EXPECT_EQ(ResultPhase, 1);
    // The step at frame 100 enters phase 1 and jumps the frame to 151.
    EXPECT_EQ(ResultFrame, 151);
    RunUntil(5000);
    EXPECT_EQ(SceneNumber, SceneStageResult);   // it waits for a press as long as it takes
    // The frame total counts steps. It takes 101 steps, frames 0 to 100, to reach 151, and then
    // 5000-151 more.
    EXPECT_EQ(ResultFrameTotal, 5000 - 151 + 101);
    RunUntil(20000);
    // The frame total stops at 10000 while the frame itself runs on to 20000.
    EXPECT_EQ(ResultFrameTotal, 10000);
}

TEST_F(StageResultTest, FreshPressesSkipAndLeave)
{
    RunUntil(29);
    PressDecide();   // frame 29: too early
    EXPECT_EQ(ResultPhase, 0);
    PressDecide();   // frame 30
    EXPECT_EQ(ResultPhase, 1);
    EXPECT_EQ(ResultFrame, 151);
    PressDecide();   // before 180 a press does nothing
    // Before frame 180 a press only advances the frame by one.
    EXPECT_EQ(ResultFrame, 152);
    RunUntil(200);
    PressDecide();
    // At frame 200 a press jumps the frame to 263, and the screen stays.
    EXPECT_EQ(ResultFrame, 263);
    EXPECT_EQ(SceneNumber, SceneStageResult);
    PressDecide();
    // The next press leaves for the stage. It sets the clear timer and the flash, and resets the
    // result clock to frame 1.
    EXPECT_EQ(SceneNumber, SceneStage);
    EXPECT_EQ(StageClearTimer, 500);
    EXPECT_EQ(ScreenFlashFrames, 30);
    EXPECT_EQ(ScreenFlashLength, 30);
    EXPECT_EQ(ResultPhase, 0);
    EXPECT_EQ(ResultFrame, 1);
    EXPECT_EQ(ResultFrameTotal, 1);
}

TEST_F(StageResultTest, HeldDecideSkipsNothing)
{
    RunStageResultStep();
    for (int held = 2; ResultFrame < 100; held++) {
        // Held counts of 2 and above never skip, so phase 0 lasts the full 100 frames.
        HeldButton0.slot[0] = held;
        RunStageResultStep();
        EXPECT_EQ(ResultPhase, 0) << ResultFrame;
    }
    for (int held = 200; ResultFrame < 400; held++) {
        HeldButton0.slot[0] = held;
        RunStageResultStep();
    }
    // Holding decide through frame 400 never leaves the screen.
    EXPECT_EQ(SceneNumber, SceneStageResult);
}
