// The boss-fight harness: each story boss fought by the scripted player from its arena, started
// as the scene runner's `--stage S --area A` starts it, with no picture and no digest, and a table
// of every attempt: the rows it reached, the boss life taken in each row, the player's life lost
// and to what, and its frames. It is a developer's measuring tool, not a check, so it is disabled;
// run it in the Release build (all stages and 60,000 frames each unless the variables say):
//   QUENVARY_FIGHT_STAGES=1,2 QUENVARY_FIGHT_FRAMES=60000 build/release/quenvary_e2e
//     --gtest_also_run_disabled_tests --gtest_filter=BossFightHarness.*
// QUENVARY_FIGHT_PADS=FOLDER keeps each stage's pad words from the arena start as
// FOLDER/fight-stageS.pad, which `scenerunner … --stage S --area A --input` replays;
// QUENVARY_FIGHT_TRACE=1 prints a line for every hurt, every action the boss takes up and every
// two seconds; QUENVARY_FIGHT_ROW=N ends the boss's rows before row N as `--boss-row N` does, so a
// fight's pad words replay with that option; QUENVARY_FIGHT_DIFFICULTY=1 fights on hard, as
// --difficulty 1 does.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>
#include "bosses/bosses.h"
#include "core/core.h"
#include "enemies/enemies.h"
#include "platform/testing.h"
#include "player/attack_hit_steps.h"
#include "player/player.h"
#include "stage/stage.h"
#include "support/wall_clock.h"
#include "tests/e2e/digest_runs.h"
#include "tests/e2e/playthrough.h"
#include "tests/e2e/scripted_player.h"
#include "tools/scenerunner/boss_rows.h"
#include "tools/scenerunner/pad_script.h"
#include "tools/scenerunner/scene_runner.h"

namespace {

constexpr int DefaultFightFrames = 60000;
constexpr int FinalArena = 6;   // the scene runner's own area for stage 6
// A shot this far beyond the player's body on the frame it lost life is still named as the cause:
// the hit is tested before the shot moves on.
constexpr float CauseMargin = 24;
constexpr float BodyHalfWidth = 12, BodyHalfHeight = 32;
constexpr int RowCount = 8;
constexpr int TracePeriod = 120;   // frames between the trace's lines on where the two stand

struct Attempt {
    int frames = 0;
    int rows = 0;                         // rows entered, as a bit per row
    int rowStartLife[RowCount] = {};      // the boss's life on entering the row
    int rowLowestLife[RowCount] = {};
    int lifeLost = 0;
    std::map<std::string, int> causes;    // the player's life lost, by what took it
    bool won = false;
};

int ArenaOf(int stage)
{
    return stage == StoryStageCount - 1 ? FinalArena : StageBossArea[stage];
}

// What took the player's life this frame: the nearest live enemy shot on its body, named by
// its shooter's type and action; a shot freed by its hit is named by the boss's action.
std::string CauseOfHurt(const EnemyRecord* boss)
{
    const ShotRecord* nearest = nullptr;
    float nearestDistance = 0;
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        const ShotRecord& shot = ShotArray[i];
        if (shot.active == 0 || shot.owner != ShotOwnerEnemy || shot.harmless) continue;
        float dx = fabsf(shot.x - Player.x), dy = fabsf(shot.y - Player.y);
        if (dx > BodyHalfWidth + shot.width / 2.0f + CauseMargin) continue;
        if (dy > BodyHalfHeight + shot.height / 2.0f + CauseMargin) continue;
        if (!nearest || dx + dy < nearestDistance) nearest = &shot, nearestDistance = dx + dy;
    }
    char name[64];
    if (nearest)
        snprintf(name, sizeof name, "shot %d/%d", nearest->shooterType, nearest->kind);
    else if (boss)
        snprintf(name, sizeof name, "gone, boss a%d", boss->action);
    else
        snprintf(name, sizeof name, "other");
    return name;
}

void NoteFrame(Attempt* attempt, int lifeBefore)
{
    attempt->frames++;
    const EnemyRecord* boss = BossInPlay();
    int row = RunningBossRow();
    if (boss && row >= 0 && row < RowCount) {
        if (!(attempt->rows & (1 << row))) {
            attempt->rows |= 1 << row;
            attempt->rowStartLife[row] = attempt->rowLowestLife[row] = boss->E_LIFE;
        }
        if (boss->E_LIFE < attempt->rowLowestLife[row]) attempt->rowLowestLife[row] = boss->E_LIFE;
    }
    static int lastAction = -1;
    if (boss && boss->action != lastAction && getenv("QUENVARY_FIGHT_TRACE") && boss->state != EnemyStateFree)
        printf("  frame %d: boss action %d at (%.0f, %.0f), life %d; player (%.0f, %.0f) life %d\n", attempt->frames,
               boss->action, boss->E_X, boss->E_Y, boss->E_LIFE, Player.x, Player.y, Player.LIFE);
    lastAction = boss ? boss->action : -1;
    if (boss && attempt->frames % TracePeriod == 0 && getenv("QUENVARY_FIGHT_TRACE"))
        printf("  frame %d: boss (%.0f, %.0f) life %d; player (%.0f, %.0f) state %d move %d, life %d, meter %d, "
               "gauge %d\n",
               attempt->frames, boss->E_X, boss->E_Y, boss->E_LIFE, Player.x, Player.y, Player.state, Player.move,
               Player.LIFE, PlayerMeter, SkillGauge);
    if (Player.LIFE < lifeBefore) {
        std::string cause = CauseOfHurt(boss);
        attempt->lifeLost += lifeBefore - Player.LIFE;
        attempt->causes[cause] += lifeBefore - Player.LIFE;
        if (getenv("QUENVARY_FIGHT_TRACE"))
            printf("  frame %d: -%d by [%s]; player (%.0f, %.0f) state %d dash kind %d, meter %d, air dashes %d, "
                   "jumpf %d; boss (%.0f, %.0f) state %d action %d\n",
                   attempt->frames, lifeBefore - Player.LIFE, cause.c_str(), Player.x, Player.y, Player.state,
                   Player.dashKind, PlayerMeter, Player.airDashCount, Player.jumpf, boss ? boss->E_X : 0,
                   boss ? boss->E_Y : 0, boss ? boss->state : -1, boss ? boss->action : -1);
    }
}

void PrintAttempt(int stage, int number, const Attempt& attempt)
{
    printf("stage %d attempt %d: %s in %d frames, life lost %d; rows", stage, number, attempt.won ? "WON" : "lost",
           attempt.frames, attempt.lifeLost);
    for (int row = 0; row < RowCount; row++)
        if (attempt.rows & (1 << row))
            printf(" r%d %d/%d", row, attempt.rowStartLife[row] - attempt.rowLowestLife[row],
                   attempt.rowStartLife[row]);
    printf("; hurt by");
    for (const auto& [cause, life] : attempt.causes) printf(" [%s] %d", cause.c_str(), life);
    printf("\n");
    fflush(stdout);
}

// The fight, in the child: attempts until the boss is beaten or the frames run out.
bool FightFromTheArena(int stage, int frames, int fromRow)
{
    StartStageRun(stage, ArenaOf(stage));
    // As the scene runner's --difficulty takes it straight to the stage.
    if (const char* difficulty = getenv("QUENVARY_FIGHT_DIFFICULTY")) Difficulty = (uint8_t)(atoi(difficulty) == 1);
    // The gauge a story brings to the arena, which the stage's start would set to its own.
    if (const char* gauge = getenv("QUENVARY_FIGHT_GAUGE")) {
        int value = atoi(gauge);
        SkillGauge = SkillGaugeLastFrame = (uint16_t)(value < 0 ? 0 : value > GaugeCap ? GaugeCap : value);
    }
    ScriptedPlayer player;
    StartScriptedPlayer(&player, stage);
    std::vector<int> pads;
    std::vector<Attempt> attempts(1);
    double start = WallMicroseconds();
    int continues = StageContinues;
    for (int frame = 1; frame <= frames; frame++) {
        int lifeBefore = Player.LIFE;
        pads.push_back(ScriptedPlayerPad(&player));
        TestSetPadButtons(pads.back());
        if (RunMainLoopFrame()) break;
        if (fromRow > 0) EndBossRowsBefore(fromRow);
        if (StageContinues != continues) {
            continues = StageContinues;
            attempts.emplace_back();
            continue;
        }
        NoteFrame(&attempts.back(), lifeBefore);
        bool defeated = BossDefeatTimer > 0 && EnemyRecords[0].state == EnemyStateFree;
        if (defeated || SceneNumber != SceneStage || StageNumber != stage) {
            attempts.back().won = true;
            break;
        }
    }
    for (size_t i = 0; i < attempts.size(); i++) PrintAttempt(stage, (int)i, attempts[i]);
    const char* outcome = attempts.back().won ? "beaten" : "NOT beaten";
    printf("stage %d: %s after %zu frames, %d continues, %.1f s\n", stage, outcome, pads.size(), StageContinues,
           (WallMicroseconds() - start) / 1e6);
    if (const char* folder = getenv("QUENVARY_FIGHT_PADS")) {
        std::string path = std::string(folder) + "/fight-stage" + std::to_string(stage) + ".pad";
        if (!WritePadScript(path.c_str(), pads)) printf("could not write %s\n", path.c_str());
    }
    fflush(stdout);
    return true;
}

std::vector<int> StagesToFight()
{
    const char* list = getenv("QUENVARY_FIGHT_STAGES");
    std::vector<int> stages;
    for (const char* at = list ? list : "0,1,2,3,4,5,6"; *at;) {
        char* end = nullptr;
        long stage = strtol(at, &end, 10);
        if (end == at) break;
        if (stage >= 0 && stage < StoryStageCount) stages.push_back((int)stage);
        at = *end ? end + 1 : end;
    }
    return stages;
}

}   // namespace

TEST(BossFightHarness, DISABLED_EachBossFromItsArena)
{
    const char* framesText = getenv("QUENVARY_FIGHT_FRAMES");
    int frames = framesText ? atoi(framesText) : DefaultFightFrames;
    const char* rowText = getenv("QUENVARY_FIGHT_ROW");
    int fromRow = rowText ? atoi(rowText) : 0;
    ASSERT_TRUE(fromRow >= 0 && fromRow <= BossRowLast) << "QUENVARY_FIGHT_ROW is 1 to " << BossRowLast;
    for (int stage : StagesToFight()) {
        std::vector<StateDigest> unused;
        auto fight = [stage, frames, fromRow](std::vector<StateDigest>*) {
            return FightFromTheArena(stage, frames, fromRow);
        };
        EXPECT_TRUE(PlayInFreshFolder(fight, &unused)) << "stage " << stage;
    }
}
