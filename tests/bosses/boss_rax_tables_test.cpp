// The stage-1 boss's tables as its builders leave them in its fixed slot, and the pictures the
// stage load cuts by them.
#include <gtest/gtest.h>
#include <cstring>
#include "tests/bosses/boss_tables_fixture.h"
#include "bosses/rax/rax.h"
#include "tests/enemies/enemy_fixture.h"

namespace {

// Each test starts from the boss's action and frame tables built into the fixed slot BossRaxSlot
// by its two define functions.
struct BossRaxTablesTest : BossTablesTest {
    void SetUp() override { Build(BossRaxSlot, BossRaxDefineActions, BossRaxDefineFrames, 0); }
};

// The lambda gives each action's expected row count: its imageCount below RaxActionBeam, and 1 for
// RaxActionBeam and every later action.
TEST_F(BossRaxTablesTest, TwentyActionsAndNothingAfter)
{
    // The shot-only rows list frame 0 alone.
    ExpectRowsEndAtTheCount(BossRaxActionCount, FramesTimed,
                            [this](int a) { return a >= RaxActionBeam ? 1 : Action(a).imageCount; });
}

// The boss's own code spawns every shot: the frame stepping never does.
TEST_F(BossRaxTablesTest, NoFrameFiresThroughTheTable)
{
    // The empty list means no frame of any action, up to EnemyActionCount, may carry a firing
    // entry.
    ExpectOnlyTheseFramesFire(EnemyActionCount, {});
}

TEST_F(BossRaxTablesTest, RowsCarryTheirShotsAndHits)
{
    // The fields follow the ActionRow columns in the order checked below. Actions 1, 4 and 5 have
    // no case, so their rows are not checked here. Action 8, for example, has one 1×1 cell, deals
    // 180 damage and moves its shot at 3.0.
    struct Case {
        int action, cells, columns, rows, stun, stop, damage, gain, react, reaction, moves, terrain;
        float speed;
    } cases[] = {
        {0, 9, 3, 3, 24, 2, 4, 0, 3, 0, 0, 0, 0.0f},
        {2, 16, 4, 4, 24, 2, 4, 0, 3, 0, 0, 0, 0.0f},
        {3, 6, 3, 2, 24, 2, 4, 0, 3, 0, 0, 0, 0.0f},
        {6, 3, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f},
        {7, 8, 4, 2, 16, 4, 10, 5, 2, 0, 1, 0, 6.0f},
        {8, 1, 1, 1, 28, 20, 180, 100, 0, 5, 1, 0, 3.0f},
        {9, 4, 4, 1, 20, 16, 100, 40, 1, 0, 1, 1, 4.0f},
        {10, 8, 4, 2, 16, 4, 10, 5, 2, 0, 1, 0, 2.0f},
        {11, 12, 6, 2, 16, 8, 24, 16, 2, 1, 1, 1, 2.0f},
        {12, 12, 6, 2, 28, 20, 160, 100, 0, 1, 1, 1, 2.0f},
        {13, 16, 4, 4, 24, 4, 24, 10, 1, 0, 1, 0, 0.0f},
        {14, 16, 4, 4, 28, 12, 35, 20, 1, 0, 1, 0, 0.0f},
        {15, 16, 4, 4, 28, 20, 200, 100, 0, 1, 1, 0, 0.0f},
        {16, 8, 4, 2, 28, 28, 510, 100, 0, 4, 1, 0, 0.0f},
        {17, 12, 3, 4, 24, 2, 4, 0, 3, 0, 0, 0, 0.0f},
        {18, 13, 5, 3, 28, 20, 200, 100, 0, 5, 1, 0, 0.0f},
        {19, 13, 5, 3, 16, 1, 6, 0, 2, 0, 1, 0, 0.0f},
    };
    // Beyond the case values, every listed row must also have shotAngle 0, archive 0 and spareWord
    // 1.
    for (const Case& c : cases) {
        const ActionRow& row = Action(c.action);
        EXPECT_EQ(row.imageCount, c.cells) << c.action;
        EXPECT_EQ(row.columns, c.columns) << c.action;
        EXPECT_EQ(row.rows, c.rows) << c.action;
        EXPECT_EQ(row.hitStun, c.stun) << c.action;
        EXPECT_EQ(row.hitStopTime, c.stop) << c.action;
        EXPECT_EQ(row.damage, c.damage) << c.action;
        EXPECT_EQ(row.hitGain, c.gain) << c.action;
        EXPECT_EQ(row.reactParam, c.react) << c.action;
        EXPECT_EQ(row.hitReaction, c.reaction) << c.action;
        EXPECT_EQ(row.shotMoves, c.moves) << c.action;
        EXPECT_EQ(row.shotHitsTerrain, c.terrain) << c.action;
        EXPECT_EQ(row.shotAngle, 0) << c.action;
        EXPECT_EQ(row.archive, 0) << c.action;
        EXPECT_FLOAT_EQ(row.shotSpeed, c.speed) << c.action;
        EXPECT_EQ(row.spareWord, 1) << c.action;
    }
}

// Attacks that run out of frames end after the sum of their durations; the others hold.
TEST_F(BossRaxTablesTest, FramesTimeTheAttacks)
{
    // Ticks adds the durations of an action's frames, so the phase change's frames sum to 96.
    EXPECT_EQ(Ticks(RaxActionPhaseChange), 96);
    EXPECT_EQ(Ticks(RaxActionRing), 128);
    EXPECT_EQ(Ticks(RaxActionFan), 152);
    // A hold checks a single frame's duration. The 9999 entries appear on the frames that end the
    // chains above, such as the hover's frame 0 and the centre spell's frame 15.
    struct Hold {
        int action, frame, duration;
    } holds[] = {
        {RaxActionHover, 0, 9999},
        {RaxActionDash, 3, 500},
        {RaxActionCentreSpell, 0, 76},
        {RaxActionCentreSpell, 7, 1},
        {RaxActionCentreSpell, 8, 6},
        {RaxActionCentreSpell, 15, 9999},
        {RaxActionEmitterSpell, 1, 300},
        {RaxActionEmitterSpell, 2, 9999},
        {RaxActionEmitterSpell, 14, 4},
        {RaxActionEmitterSpell, 15, 128},
        {RaxActionCompanion, 0, 162},
        {RaxActionCompanion, 15, 192},
        {RaxActionSlash, 7, 300},
        {RaxActionTalkPose, 0, 9999},
        {RaxActionTalkPose, 11, 9999},
    };
    // A failure prints action/frame, for example "12/15".
    for (const Hold& h : holds) EXPECT_EQ(Frame(h.action, h.frame).duration, h.duration) << h.action << "/" << h.frame;
}

// The shot offset places a spawned shot about the boss; the shot box is its hit box.
TEST_F(BossRaxTablesTest, FramesPlaceTheShots)
{
    // The first field is matched against both cellWidth and cellHeight, so every checked cell is
    // square. The Beam and Orbit rows have zero cell size and pivot, and only their shot box is
    // set.
    struct Case {
        int action, frame, cellWidth, pivotX, pivotY, shotX, shotY, width, height;
    } cases[] = {
        {0, 8, 96, 52, 64, 32, 32, 32, 32},
        {RaxActionRing, 4, 96, 52, 64, 0, -16, 20, 20},
        {RaxActionHover, 0, 96, 48, 64, 32, -30, 128, 36},
        {RaxActionDash, 3, 96, 52, 64, 96, 56, 28, 28},
        {RaxActionFan, 5, 96, 52, 64, 22, -24, 20, 20},
        {RaxActionColumn, 11, 112, 64, 74, 0, 0, 20, 20},
        {RaxActionCentreSpell, 15, 96, 48, 68, 0, 0, 36, 36},
        {RaxActionEmitterSpell, 2, 96, 48, 66, 0, -28, 56, 56},
        {RaxActionCompanion, 8, 96, 48, 66, 0, 0, 192, 192},
        {RaxActionSlash, 7, 96, 52, 64, 0, 0, 72, 72},
        {RaxActionBeam, 0, 0, 0, 0, 0, 0, 40, 40},
        {RaxActionOrbit, 0, 0, 0, 0, 0, 0, 36, 36},
    };
    for (const Case& c : cases) {
        const FrameRow& row = Frame(c.action, c.frame);
        EXPECT_EQ(row.cellWidth, c.cellWidth) << c.action;
        EXPECT_EQ(row.cellHeight, c.cellWidth) << c.action;
        EXPECT_EQ(row.pivotX, c.pivotX) << c.action;
        EXPECT_EQ(row.pivotY, c.pivotY) << c.action;
        EXPECT_EQ(row.shotOffsetX, c.shotX) << c.action;
        EXPECT_EQ(row.shotOffsetY, c.shotY) << c.action;
        EXPECT_EQ(row.shotWidth, c.width) << c.action;
        EXPECT_EQ(row.shotHeight, c.height) << c.action;
    }
    // The beam's single frame lasts 6 ticks.
    EXPECT_EQ(Frame(RaxActionBeam, 0).duration, 6);
}

// The stage-1 load reads the boss's 18 picture files and stops at the first row without cells.
struct BossRaxPicturesTest : EnemyPictureTest {};

TEST_F(BossRaxPicturesTest, EighteenFilesAreRead)
{
    // Load errors logged before the call are counted first, so that only errors raised by this
    // stage load fail the test.
    int failures = CountLogged("ImageLoadError!! : ");
    // LoadStageEnemyTypes picks the types to load from StageNumber, so it is set first.
    StageNumber = 1;
    LoadStageEnemyTypes();
    EXPECT_EQ(CountLogged("ImageLoadError!! : "), failures);
    // The loops below index EnemyImages by BossRaxSlot, so the test stops here if the boss type is
    // not in that slot.
    ASSERT_EQ(EnemyTypeSlot(EnemyTypeBossRax), BossRaxSlot);
    for (int a = 0; a < EnemyActionCount; a++)
        for (int k = 0; k < EnemyImageCellCount; k++) {
            // A cell must hold a handle exactly when its action is below RaxActionBeam and its
            // index is under that action's imageCount. For example, action 8 has only cell 0
            // loaded.
            bool loaded = a < RaxActionBeam && k < ActionTable[BossRaxSlot][a].imageCount;
            EXPECT_EQ(EnemyImages[BossRaxSlot][a][k].handle > 0, loaded) << a << "/" << k;
        }
    // The column action's first picture is 112 wide, matching the 112 cell width in that action's
    // table row.
    EXPECT_EQ(EnemyImages[BossRaxSlot][RaxActionColumn][0].width, 112);
}

}  // namespace
