// The stage-2 boss's tables as its builders leave them in its fixed slot, and the pictures the
// stage load cuts for them.
#include <gtest/gtest.h>
#include <cstring>
#include "tests/bosses/boss_tables_fixture.h"
#include "bosses/gol/gol.h"
#include "tests/enemies/enemy_fixture.h"

namespace {

// The fixture builds the boss's action and frame tables into its fixed slot before each test, so
// every test below reads freshly built rows through Action and Frame.
struct BossGolTablesTest : BossTablesTest {
    void SetUp() override { Build(BossGolSlot, BossGolDefineActions, BossGolDefineFrames, 0); }
};

// Each of the boss's actions must carry a spare word of 1, no juggle time and no shot angle, and
// the rows must stop at the action count.
TEST_F(BossGolTablesTest, TwentyTwoActionsAndNothingAfter)
{
    ExpectRowsEndAtTheCount(BossGolActionCount, FramesTimed);
    for (int a = 0; a < BossGolActionCount; a++) {
        EXPECT_EQ(Action(a).spareWord, 1) << a;
        EXPECT_EQ(Action(a).juggleTime, 0) << a;
        EXPECT_EQ(Action(a).shotAngle, 0) << a;
    }
}

TEST_F(BossGolTablesTest, RowsCarryTheirPicturesHitsAndShotMotion)
{
    // One case per action row, checked field by field; for example action 7 moves its shots at 1.0
    // and hits terrain, while action 10 moves them at 6.0 and does not.
    struct Case {
        int action, archive, cells, columns, rows, stun, stop, damage, stunAdd, react, reaction, moves, terrain;
        float speed;
    } cases[] = {
        {0, 0, 8, 4, 2, 24, 2, 4, 0, 3, 0, 0, 0, 0.0f},
        {4, 0, 11, 4, 3, 24, 2, 4, 0, 3, 0, 0, 0, 0.0f},
        {6, 0, 30, 6, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f},
        {7, 0, 15, 5, 3, 16, 4, 20, 10, 2, 0, 1, 1, 1.0f},
        {8, 0, 16, 8, 2, 24, 20, 180, 100, 0, 5, 0, 0, 0.0f},
        {9, 0, 16, 4, 4, 24, 20, 200, 100, 0, 6, 0, 0, 0.0f},
        {10, 0, 15, 5, 3, 16, 4, 18, 10, 1, 0, 1, 0, 6.0f},
        {11, 0, 1, 1, 1, 28, 20, 90, 40, 1, 0, 1, 0, 12.0f},
        {12, 0, 1, 1, 1, 16, 8, 40, 20, 1, 0, 1, 0, 3.0f},
        {13, 0, 12, 6, 2, 16, 4, 50, 30, 1, 0, 1, 1, 0.0f},
        {14, 0, 17, 5, 4, 28, 24, 300, 100, 1, 4, 1, 0, 0.0f},
        {15, 0, 11, 6, 2, 28, 12, 35, 20, 1, 0, 1, 0, 12.0f},
        {16, 3, 7, 4, 2, 24, 2, 4, 0, 3, 0, 0, 0, 0.0f},
        {17, 0, 1, 1, 1, 28, 20, 200, 100, 0, 5, 1, 0, 12.0f},
        {18, 0, 1, 1, 1, 24, 16, 150, 100, 2, 5, 1, 0, 12.0f},
        {19, 0, 4, 4, 1, 28, 24, 200, 100, 2, 4, 0, 0, 0.0f},
        {20, 0, 1, 1, 1, 28, 20, 499, 100, 1, 0, 1, 0, 12.0f},
        {21, 0, 1, 1, 1, 28, 20, 90, 40, 1, 0, 1, 0, 6.0f},
    };
    // Each expectation names its action, so a mismatch among the eighteen cases points straight at
    // its row.
    for (const Case& c : cases) {
        const ActionRow& row = Action(c.action);
        EXPECT_EQ(row.archive, c.archive) << c.action;
        EXPECT_EQ(row.imageCount, c.cells) << c.action;
        EXPECT_EQ(row.columns, c.columns) << c.action;
        EXPECT_EQ(row.rows, c.rows) << c.action;
        EXPECT_EQ(row.hitStun, c.stun) << c.action;
        EXPECT_EQ(row.hitStopTime, c.stop) << c.action;
        EXPECT_EQ(row.damage, c.damage) << c.action;
        EXPECT_EQ(row.hitGain, c.stunAdd) << c.action;
        EXPECT_EQ(row.reactParam, c.react) << c.action;
        EXPECT_EQ(row.hitReaction, c.reaction) << c.action;
        EXPECT_EQ(row.shotMoves, c.moves) << c.action;
        EXPECT_EQ(row.shotHitsTerrain, c.terrain) << c.action;
        // The speed is a float, so it is compared within a few units in the last place rather than
        // exactly.
        EXPECT_FLOAT_EQ(row.shotSpeed, c.speed) << c.action;
    }
}

// The frames the attacks count on: the long ones they act in, and the whole length of each.
TEST_F(BossGolTablesTest, FramesTimeTheAttacks)
{
    // Only the long frames are listed here; the totals below cover the short ones by summing whole
    // actions.
    struct Case {
        int action, frame, duration;
    } cases[] = {
        {6, 12, 16}, {6, 17, 8}, {6, 29, 4},
        {7, 5, 24}, {7, 12, 48}, {7, 14, 3},
        {8, 3, 56}, {8, 7, 42},
        {9, 4, 26}, {9, 12, 48},
        {10, 5, 48}, {10, 12, 48},
        {11, 0, 9999}, {12, 0, 24},
        {13, 4, 40}, {13, 10, 112},
        {14, 0, 600}, {14, 16, 96},
        {15, 2, 240}, {15, 10, 900},
        {16, 6, 9999}, {17, 0, 130}, {19, 3, 9999},
    };
    for (const Case& c : cases) EXPECT_EQ(Frame(c.action, c.frame).duration, c.duration) << c.action << "/" << c.frame;
    // Each total is the action's frame durations added in order, with runs of equal frames written
    // as a product. For action 6 that is twelve 4-tick frames, then 16, 4, 4, 3, 4 and 8, then
    // twelve more 4-tick frames: 48 + 16 + 4 + 4 + 3 + 4 + 8 + 48 = 135, across its 30 cells.
    struct Total {
        int action, ticks;
    } totals[] = {{6, 12 * 4 + 16 + 4 + 4 + 3 + 4 + 8 + 12 * 4}, {7, 5 * 4 + 24 + 3 * 4 + 3 + 4 + 6 + 48 + 4 + 3},
                   {9, 3 + 3 + 3 + 5 + 26 + 4 + 4 * 2 + 6 + 6 + 48 + 6 + 4 + 4},
                   {10, 5 * 4 + 48 + 3 * 4 + 3 + 4 + 4 + 48 + 4 + 3},
                   {13, 4 * 6 + 40 + 3 + 3 + 3 * 4 + 112 + 3},
                   {14, 600 + 4 * 1 + 3 * 2 + 6 + 6 + 6 * 4 + 96}};
    // Ticks gives the length of a whole action, which is compared with the hand-summed total.
    for (const Total& t : totals) EXPECT_EQ(Ticks(t.action), t.ticks) << t.action;
}

// Cell size, pivot and shot box of single frames; the shot-only rows report zero for cell and
// pivot but still carry a box.
TEST_F(BossGolTablesTest, CellsPivotsAndShotBoxes)
{
    struct Case {
        int action, frame, width, height, pivotX, pivotY, shotX, shotY, boxW, boxH;
    } cases[] = {
        {0, 7, 128, 128, 76, 85, 32, 32, 32, 32},
        {1, 9, 88, 104, 50, 56, 32, 32, 32, 32},
        {7, 9, 120, 128, 78, 94, 0, -16, 20, 20},
        {8, 0, 112, 168, 62, 109, 28, -16, 32, 160},
        {8, 5, 112, 168, 62, 79, 28, -16, 32, 160},   // the picture sinks into the stomp
        {8, 13, 112, 168, 62, 104, 28, -16, 32, 160},
        {9, 6, 160, 144, 82, 88, 32, -24, 96, 88},
        {11, 0, 96, 96, 48, 64, 0, 0, 40, 40},
        {15, 0, 136, 128, 72, 94, 0, -28, 56, 56},
        {16, 0, 128, 128, 76, 85, 32, 32, 32, 32},
        {17, 0, 0, 0, 0, 0, 0, 0, 40, 40},   // shot-only rows have no cells
        {18, 0, 0, 0, 0, 0, 0, 0, 192, 192},
        {19, 1, 0, 0, 0, 0, 0, 0, 36, 36},
        {19, 2, 0, 0, 0, 0, 136, -80, 256, 140},
        {20, 0, 0, 0, 0, 0, 124, -150, 278, 278},
        {21, 0, 0, 0, 0, 0, 0, 0, 24, 24},
    };
    for (const Case& c : cases) {
        const FrameRow& row = Frame(c.action, c.frame);
        EXPECT_EQ(row.cellWidth, c.width) << c.action << "/" << c.frame;
        EXPECT_EQ(row.cellHeight, c.height) << c.action << "/" << c.frame;
        EXPECT_EQ(row.pivotX, c.pivotX) << c.action << "/" << c.frame;
        EXPECT_EQ(row.pivotY, c.pivotY) << c.action << "/" << c.frame;
        EXPECT_EQ(row.shotOffsetX, c.shotX) << c.action << "/" << c.frame;
        EXPECT_EQ(row.shotOffsetY, c.shotY) << c.action << "/" << c.frame;
        EXPECT_EQ(row.shotWidth, c.boxW) << c.action << "/" << c.frame;
        EXPECT_EQ(row.shotHeight, c.boxH) << c.action << "/" << c.frame;
    }
}

TEST_F(BossGolTablesTest, OnlyTheContactFramesFireThroughTheTable)
{
    // The entries name action 8 frame 5, action 9 frame 6 and action 19 frame 2 as the only frames
    // that fire through the table, each followed by the two further values the check is handed.
    ExpectOnlyTheseFramesFire(BossGolActionCount, {{8, 5, 0, 4}, {9, 6, 0, 4}, {19, 2, 42, 25}});
}

// A shot fired as if from the body-slam row takes the frame's box: the leap's far forward and up,
// every other frame a small one on the boss.
TEST_F(BossGolTablesTest, BodySlamBoxOfEachFrame)
{
    // The world is reset and the boss's type is mapped to its slot, so SpawnEnemyShot reads the
    // tables that SetUp built.
    ResetEnemyWorld();
    TypeSlotMap[EnemyTypeBossGol] = BossGolSlot;
    EnemyRecord boss{};
    boss.typeId = EnemyTypeBossGol;
    boss.state = EnemyStateAttack;
    boss.E_X = 1000;
    boss.E_Y = 400;
    // Worked case: on frame 2, facing 0, the shot sits 136 ahead and 80 up, so it lands at 1000 +
    // 136 = 1136 and 400 - 80 = 320 with a 256 by 140 box. Facing 1 mirrors the x to 1000 - 136 =
    // 864. The other frames give a 36 by 36 box at the boss's own point.
    struct Case {
        int frame;
        uint8_t facing;
        float x, y;
        int width, height;
    } cases[] = {
        {2, 0, 1136, 320, 256, 140},
        {2, 1, 864, 320, 256, 140},
        {0, 0, 1000, 400, 36, 36},
        {1, 1, 1000, 400, 36, 36},
        {3, 0, 1000, 400, 36, 36},
    };
    for (const Case& c : cases) {
        // The enemy shot slots are cleared before each case, so the new shot takes the first slot,
        // which is the one the checks read.
        memset(&ShotArray[EnemyShotFirst], 0, sizeof(ShotRecord) * (ShotCapacity - EnemyShotFirst));
        // The frame and facing are set on the copy after ShotCopyOf, so the case decides which
        // frame's box is used.
        EnemyRecord copy = ShotCopyOf(boss, GolActionBodySlam);
        copy.frame = (uint8_t)c.frame;
        copy.facing = c.facing;
        SpawnEnemyShot(copy, 0, 0);
        const ShotRecord& shot = ShotArray[EnemyShotFirst];
        ASSERT_EQ(shot.active, 1) << c.frame;
        EXPECT_FLOAT_EQ(shot.x, c.x) << c.frame << " facing " << +c.facing;
        EXPECT_FLOAT_EQ(shot.y, c.y) << c.frame;
        EXPECT_EQ(shot.width, c.width) << c.frame;
        EXPECT_EQ(shot.height, c.height) << c.frame;
    }
    // The slots are cleared again so that no shot from this test is left for the next one.
    memset(&ShotArray[EnemyShotFirst], 0, sizeof(ShotRecord) * (ShotCapacity - EnemyShotFirst));
}

struct BossGolPicturesTest : EnemyPictureTest {};

// The stage load cuts pictures for actions 0 to 16 (16 from the third folder) and stops at the
// first shot-only row.
TEST_F(BossGolPicturesTest, SeventeenActionsLoadAndTheShotRowsStop)
{
    // Errors logged before the load are counted first, so only new image load errors fail the
    // test.
    int logged = CountLogged("ImageLoadError!! : ");
    StageNumber = 2;
    LoadStageEnemyTypes();
    ASSERT_EQ(TypeSlotMap[EnemyTypeBossGol], BossGolSlot);
    EXPECT_EQ(CountLogged("ImageLoadError!! : "), logged);
    for (int a = 0; a < EnemyActionCount; a++) {
        // Every action up to the story pose must have a loaded picture handle, and every later
        // action must have none.
        bool pictured = a <= GolActionStoryPose;
        EXPECT_EQ(EnemyImages[BossGolSlot][a][0].handle > 0, pictured) << a;
    }
    // The story pose row takes its pictures from archive 3 rather than archive 0.
    EXPECT_EQ(ActionTable[BossGolSlot][GolActionStoryPose].archive, 3);
    // Stage 1's enemy types are loaded again, so later tests do not start from stage 2's tables.
    StageNumber = 1;
    LoadStageEnemyTypes();
}

}  // namespace
