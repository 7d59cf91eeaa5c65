// The final form's tables as its builders leave them in its fixed slot.
#include <gtest/gtest.h>
#include <cstring>
#include "tests/bosses/boss_tables_fixture.h"
#include "bosses/final/final.h"

namespace {

// The first form's or another stage's leftovers in slot 0 must not survive the build; the slot argument
// is ignored.
struct BossFinalTablesTest : BossTablesTest {
    // Every test below reads the rows through Action and Frame exactly as this one Build call
    // leaves them, so a stale field in the slot shows up as a wrong value in whichever check reads
    // it.
    void SetUp() override { Build(BossFinalSlot, BossFinalDefineActions, BossFinalDefineFrames, 7); }
};

TEST_F(BossFinalTablesTest, TenActionsWithoutPicturesAndNothingAfter)
{
    // The rows must stop at BossFinalActionCount, with FramesUntimed given for what lies past it.
    ExpectRowsEndAtTheCount(BossFinalActionCount, FramesUntimed);
    // Each action's three header fields are checked one by one, and a failure names the action's
    // index.
    for (int a = 0; a < BossFinalActionCount; a++) {
        EXPECT_EQ(Action(a).archive, 0) << a;
        EXPECT_EQ(Action(a).juggleTime, 0) << a;
        EXPECT_EQ(Action(a).spareWord, 1) << a;
    }
}

TEST_F(BossFinalTablesTest, BodyRowsAreShortCellsAndShotRowsAreHeldBoxes)
{
    struct Case {
        // Here cell stands for both the cell's width and height, pivot for both pivot axes, offset
        // for both shot offsets, and box for both sides of the shot box.
        int action, frames, columns, duration, cell, pivot, offset, box;
    } cases[] = {
        {0, 6, 6, 1, 48, 24, 32, 32},
        {1, 6, 6, 1, 48, 24, 32, 32},
        {2, 6, 6, 1, 48, 24, 32, 32},
        {3, 1, 1, 1, 48, 24, 32, 32},
        {4, 1, 1, 1, 48, 24, 32, 32},
        {5, 1, 1, 1, 48, 24, 32, 32},
        {6, 1, 1, 9999, 0, 40, 0, 16},
        {7, 1, 1, 9999, 0, 40, 0, 20},
        {8, 1, 1, 9999, 0, 40, 0, 16},
        {9, 1, 1, 9999, 0, 40, 0, 56},
    };
    // For example, action 9 has one frame held for 9999 ticks with a 56 box, the same 56 as the
    // width a storm shot gets when fired in the shots test.
    for (const Case& c : cases) {
        EXPECT_EQ(Action(c.action).imageCount, c.frames) << c.action;
        EXPECT_EQ(Action(c.action).columns, c.columns) << c.action;
        EXPECT_EQ(Action(c.action).rows, 1) << c.action;
        // The loop runs to c.frames, so it checks only the frames the case expects.
        for (int f = 0; f < c.frames; f++) {
            const FrameRow& row = Frame(c.action, f);
            EXPECT_EQ(row.duration, c.duration) << c.action << "/" << f;
            EXPECT_EQ(row.cellWidth, c.cell) << c.action << "/" << f;
            EXPECT_EQ(row.cellHeight, c.cell) << c.action << "/" << f;
            EXPECT_EQ(row.pivotX, c.pivot) << c.action << "/" << f;
            EXPECT_EQ(row.pivotY, c.pivot) << c.action << "/" << f;
            EXPECT_EQ(row.shotOffsetX, c.offset) << c.action << "/" << f;
            EXPECT_EQ(row.shotOffsetY, c.offset) << c.action << "/" << f;
            EXPECT_EQ(row.shotWidth, c.box) << c.action << "/" << f;
            EXPECT_EQ(row.shotHeight, c.box) << c.action << "/" << f;
            EXPECT_EQ(row.shotFlag, 0) << "no frame fires a table shot: " << c.action << "/" << f;
            EXPECT_EQ(row.shotStep, 0) << c.action << "/" << f;
        }
    }
}

// Only action 9's row has nonzero values in its last two fields (690 and 6.0).
TEST_F(BossFinalTablesTest, RowsCarryTheirHitsAndOnlyTheStormFliesByTheTable)
{
    // No row reacts, and its shots pass through the arena.
    ExpectHits({
        {0, 4, 24, 2, 0, 3, 0, 0, 0, 0, 0.0f},
        {2, 4, 24, 2, 0, 3, 0, 0, 0, 0, 0.0f},
        {5, 4, 24, 2, 0, 3, 0, 0, 0, 0, 0.0f},
        {6, 10, 12, 10, 7, 2, 0, 1, 0, 0, 0.0f},
        {7, 25, 16, 12, 15, 2, 0, 1, 0, 0, 0.0f},
        {8, 150, 28, 28, 100, 1, 0, 1, 0, 0, 0.0f},
        {9, 20, 24, 12, 10, 1, 0, 1, 0, 690, 6.0f},
    });
}

}  // namespace
