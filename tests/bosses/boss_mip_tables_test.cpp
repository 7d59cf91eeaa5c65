// The stage-0 boss's tables as its builders leave them in its fixed slot.
#include <gtest/gtest.h>
#include <cstring>
#include "tests/bosses/boss_tables_fixture.h"
#include "bosses/mip/mip.h"

namespace {

// Builds the boss's action and frame tables into its fixed slot before every test, so each test
// reads the rows exactly as the two builders leave them.
struct BossMipTablesTest : BossTablesTest {
    void SetUp() override { Build(BossMipSlot, BossMipDefineActions, BossMipDefineFrames, 0); }
};

TEST_F(BossMipTablesTest, TwentyTwoActionsAndNothingAfter)
{
    // Checks that the rows stop at the action count with frames timed, and that no row follows the
    // last one.
    ExpectRowsEndAtTheCount(BossMipActionCount, FramesTimed);
}

TEST_F(BossMipTablesTest, RowsCarryTheirShotsAndHits)
{
    // Holds one expected row per checked action; every field is compared against the built row.
    struct Case {
        int action, cells, columns, rows, damage, reaction, moves, terrain, angle;
        float speed;
    } cases[] = {
        {0, 13, 7, 2, 4, 0, 0, 0, 0, 0.0f},
        {2, 23, 5, 5, 4, 0, 0, 0, 0, 0.0f},
        {7, 9, 5, 2, 50, 0, 1, 1, 0, 4.0f},
        {9, 14, 5, 3, 180, 4, 0, 0, 0, 0.0f},
        {11, 13, 5, 3, 20, 1, 1, 0, 645, 4.0f},
        {12, 12, 6, 2, 160, 1, 1, 1, 0, 2.0f},
        {15, 15, 5, 3, 200, 5, 1, 0, 0, 0.0f},
        {16, 9, 5, 2, 10, 0, 1, 1, 0, 0.0f},
        {17, 13, 5, 3, 200, 1, 1, 0, 0, 2.0f},
        {19, 12, 6, 2, 200, 1, 1, 0, 0, 4.0f},
        {20, 8, 5, 2, 180, 6, 0, 0, 0, 0.0f},
        {21, 4, 4, 1, 4, 0, 0, 0, 0, 0.0f},
    };
    // Every checked row must also carry a spare word of 1. For example, action 11 should have
    // damage 20, reaction 1, a moving shot at angle 645 and speed 4.
    for (const Case& c : cases) {
        const ActionRow& row = Action(c.action);
        EXPECT_EQ(row.imageCount, c.cells) << c.action;
        EXPECT_EQ(row.columns, c.columns) << c.action;
        EXPECT_EQ(row.rows, c.rows) << c.action;
        EXPECT_EQ(row.damage, c.damage) << c.action;
        EXPECT_EQ(row.hitReaction, c.reaction) << c.action;
        EXPECT_EQ(row.shotMoves, c.moves) << c.action;
        EXPECT_EQ(row.shotHitsTerrain, c.terrain) << c.action;
        EXPECT_EQ(row.shotAngle, c.angle) << c.action;
        EXPECT_FLOAT_EQ(row.shotSpeed, c.speed) << c.action;
        EXPECT_EQ(row.spareWord, 1) << c.action;
    }
}

TEST_F(BossMipTablesTest, FramesTimeTheAttacksAndPlaceTheirShots)
{
    EXPECT_EQ(Ticks(6), 80) << "the phase change";
    // The frame durations of action 9 must add up to 117 ticks in total.
    EXPECT_EQ(Ticks(9), 4 + 4 + 4 + 36 + 3 + 3 + 3 + 3 + 5 + 5 + 5 + 32 + 5 + 5);
    // Each of action 21's four frames lasts 9999 ticks, which holds the pose.
    for (int f = 0; f < 4; f++) EXPECT_EQ(Frame(21, f).duration, 9999) << "the held pose";
    const FrameRow& beam = Frame(15, 4);
    EXPECT_EQ(beam.shotOffsetX, 832);
    EXPECT_EQ(beam.shotOffsetY, -28);
    EXPECT_EQ(beam.shotWidth, 1600);
    EXPECT_EQ(beam.shotHeight, 28);
    EXPECT_EQ(Frame(16, 0).cellWidth, 96);
    EXPECT_EQ(Frame(16, 0).pivotY, 82);
    EXPECT_EQ(Frame(7, 4).shotOffsetY, -16);
    EXPECT_EQ(Frame(8, 4).shotOffsetX, 24);
}

TEST_F(BossMipTablesTest, OnlyTheMeleeFramesFireThroughTheTable)
{
    // Only the two listed frame entries may fire a shot through the table; every other frame of
    // every action must not.
    ExpectOnlyTheseFramesFire(BossMipActionCount, {{9, 5, 1, 4}, {20, 5, 1, 4}});
}

}  // namespace
