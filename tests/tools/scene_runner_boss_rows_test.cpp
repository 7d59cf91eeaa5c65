// The scene runner's --boss-row: the earlier rows of the stage's boss end as a player's finishing
// blow ends them, and the boss enters the chosen row by its own path; the last row only after
// perfect phases, the row before it only after a hit in each.
#include <gtest/gtest.h>
#include <cstdio>
#include "bosses/bosses.h"
#include "core/core.h"
#include "core/scenes.h"
#include "enemies/enemies.h"
#include "platform/testing.h"
#include "player/player.h"
#include "stage/stage.h"
#include "tests/sample_data_fixture.h"
#include "tools/scenerunner/boss_rows.h"
#include "tools/scenerunner/scene_runner.h"

namespace {

// A fight leaves the boss's gauge slot spent, the clocks slowed and, when the boss has beaten the
// idle player, the continue prompt open, which no stage start puts back; each run starts as the
// program does.
void StartAsTheProgramDoes()
{
    GaugeSlots[GaugeSlotBossPhase] = {};
    SlowMotion = SlowMotionPhase = 0;
    GlobalHitStop = 0;
    PauseMenuOpen = 0;
}

TEST(SceneRunnerBossRowsTest, TheBossReachesTheChosenRowByItsOwnPath)
{
    struct Case {
        int stage;
        int row;
        int frames;   // enough for the earlier rows' declarations, phase changes and pauses
        int group;    // the boss's phase group in that row
        bool last;    // the boss's last row, entered after perfect phases only
    } cases[] = {
        {3, 3, 3000, 2, false},   // stage event 29's pause on the island hands row 3 back
        {1, 5, 3000, 1, true},    // the side leaps and the kind-6 leap into the companion's row
        {2, 4, 4200, 1, false},   // the flights to the centre and attack 9 into the Ufo spell
        {4, 4, 4200, 1, true},    // a boss with a row fewer: its row 4 is the last
    };
    InstallSampleData();
    DisplaySettings = {1, 0, 0, 0, 0};
    ASSERT_EQ(SaveDataFile(DataDisplay), 0);
    for (const Case& c : cases) {
        StartAsTheProgramDoes();
        SceneRun run = {c.frames, {}, "ScreenShot\\frame%04d.png", c.stage};
        run.area = StageBossArea[c.stage];
        run.bossRow = c.row;
        SceneRunResult result;
        TestSkipRasterizing(2);
        ASSERT_EQ(RunScene(run, &result), 0) << c.stage;
        TestSkipRasterizing(0);
        const GaugeSlot& slot = GaugeSlots[GaugeSlotBossPhase];
        EXPECT_TRUE(slot.active) << c.stage;
        EXPECT_EQ(slot.row, c.row) << c.stage;
        const EnemyRecord& boss = EnemyRecords[0];
        EXPECT_EQ(boss.phaseGroup, c.group) << c.stage;
        EXPECT_GT(boss.E_LIFE, 0) << c.stage << ": the chosen row itself is left to the player";
        if (c.group == 1) {
            EXPECT_EQ(PerfectPhaseCount >= 2, c.last) << c.stage;
        }
    }
}

// The stage-0 boss widens its arena on entering its last group and takes its place far ahead of
// the player: 480 px to the right of the player set down at x 1000000 for the circling of row 5,
// 420 px ahead of the player at x 800 for the chase of row 4, which stays ahead of a player who
// runs right past the arena's old end. Nothing of the arena stops the boss or the player there.
TEST(SceneRunnerBossRowsTest, TheFirstBossKeepsItsPlaceInTheWidenedArena)
{
    struct Case {
        int row;
        int frames;              // the arena is widened at about frame 1945 on both paths
        const char* pad;         // steers the player once the row gives it control back
        float playerBeyond;      // the player's x is at least this at the end
        float aheadLeast, aheadMost;   // boss x - player x
    } cases[] = {
        {5, 2000, "0 2000\n", 1000000, 479, 481},      // placed at the player's x + 480, not yet circling
        {4, 2600, "0 2250\nright 350\n", 1400, 300, 470},   // run right: the chase keeps ahead
    };
    InstallSampleData();
    DisplaySettings = {1, 0, 0, 0, 0};
    ASSERT_EQ(SaveDataFile(DataDisplay), 0);
    for (const Case& c : cases) {
        StartAsTheProgramDoes();
        FILE* f = fopen("widened.pad", "w");
        ASSERT_NE(f, nullptr);
        fputs(c.pad, f);
        ASSERT_EQ(fclose(f), 0);
        SceneRun run = {c.frames, {}, "ScreenShot\\frame%04d.png", 0};
        run.area = StageBossArea[0];
        run.bossRow = c.row;
        run.inputPath = "widened.pad";
        SceneRunResult result;
        TestSkipRasterizing(2);
        ASSERT_EQ(RunScene(run, &result), 0) << c.row;
        TestSkipRasterizing(0);
        const GaugeSlot& slot = GaugeSlots[GaugeSlotBossPhase];
        ASSERT_EQ(ArenaWidened, 1) << c.row;
        ASSERT_TRUE(slot.active) << c.row;
        EXPECT_EQ(slot.row, c.row);
        const EnemyRecord& boss = EnemyRecords[0];
        EXPECT_GE(Player.x, c.playerBeyond) << c.row;
        EXPECT_GE(boss.E_X - Player.x, c.aheadLeast) << c.row << ": boss at " << boss.E_X << ", player at " << Player.x;
        EXPECT_LE(boss.E_X - Player.x, c.aheadMost) << c.row << ": boss at " << boss.E_X << ", player at " << Player.x;
    }
}

// In the pause between the stage-3 boss's rows 2 and 3 (stage event 29) the boss leaps 240 px
// right of the arena's centre, onto the floating island, and rides it down as it sinks when the
// shores go; a boss that came down beside the island would fall into the lake instead.
TEST(SceneRunnerBossRowsTest, TheStageThreeBossLeapsOntoTheIslandAndSinksWithIt)
{
    struct Case {
        int frames;
        int eventFrom, eventTo;   // where stage event 29 stands at the end of the run
        const char* moment;
    } cases[] = {
        {1640, 400, 479, "landed, the island still afloat"},
        {1780, 555, 599, "the island sunk, row 3 about to begin"},
    };
    InstallSampleData();
    DisplaySettings = {1, 0, 0, 0, 0};
    ASSERT_EQ(SaveDataFile(DataDisplay), 0);
    for (const Case& c : cases) {
        StartAsTheProgramDoes();
        SceneRun run = {c.frames, {}, "ScreenShot\\frame%04d.png", 3};
        run.area = StageBossArea[3];
        run.bossRow = 3;
        SceneRunResult result;
        TestSkipRasterizing(2);
        ASSERT_EQ(RunScene(run, &result), 0) << c.moment;
        TestSkipRasterizing(0);
        ASSERT_EQ(StageEventId, 29) << c.moment;
        ASSERT_GE(EVENT_TIME, c.eventFrom) << c.moment;
        ASSERT_LE(EVENT_TIME, c.eventTo) << c.moment;
        const TerrainLine* island = nullptr;
        for (int k = 0; k < CurrentLineCount(); k++)
            if (CurrentArea()->lines[k].TYPE == LineFloat) island = &CurrentArea()->lines[k];
        ASSERT_NE(island, nullptr);
        const EnemyRecord& boss = EnemyRecords[0];
        constexpr float FeetBelowCentre = 32;
        EXPECT_GE(boss.E_X, (float)island->X1) << c.moment;
        EXPECT_LE(boss.E_X, (float)island->X2) << c.moment;
        EXPECT_NEAR(boss.E_Y + FeetBelowCentre, (float)island->Y1, 2.0f)
            << c.moment << ": the boss at " << boss.E_X << ", " << boss.E_Y;
    }
}

}   // namespace
