// The scene runner's --boss-row: the earlier rows of the stage's boss end as a player's finishing
// blow ends them, and the boss enters the chosen row by its own path; the last row only after
// perfect phases, the row before it only after a hit in each.
#include <gtest/gtest.h>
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
        // A fight leaves the boss's gauge slot spent, the clocks slowed and, when the boss has
        // beaten the idle player, the continue prompt open, which no stage start puts back; each
        // run starts as the program does.
        GaugeSlots[GaugeSlotBossPhase] = {};
        SlowMotion = SlowMotionPhase = 0;
        GlobalHitStop = 0;
        PauseMenuOpen = 0;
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

}   // namespace
