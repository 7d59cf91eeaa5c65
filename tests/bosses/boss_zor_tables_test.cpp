// The stage-5 boss's tables as its builders leave them in the slot each stage roster gives it.
#include <gtest/gtest.h>
#include <cstring>
#include "tests/bosses/boss_tables_fixture.h"
#include "bosses/boss_tables.h"
#include "bosses/zor/zor.h"

namespace {

// The same builders serve three rosters; nothing in the tables depends on the slot.
struct BossZorTablesTest : BossTablesTestOf<::testing::TestWithParam<int32_t>> {
    // SetUp runs before each test, so every test reads tables rebuilt for its own slot, with that
    // slot passed to Build in both its first and last argument.
    void SetUp() override { Build(GetParam(), BossZorDefineActions, BossZorDefineFrames, GetParam()); }
};

// Two slot values cover the three rosters: the story slot is labelled for stages 5 and 6 and the
// prologue slot for stage 9.
INSTANTIATE_TEST_SUITE_P(Rosters, BossZorTablesTest, ::testing::Values(BossZorStorySlot, BossZorPrologueSlot),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             // Test names carry these readable labels instead of the numeric slot;
                             // any value other than the story slot is labelled Stage9.
                             return info.param == BossZorStorySlot ? std::string("Stages5And6") : std::string("Stage9");
                         });

TEST_P(BossZorTablesTest, TwentyFiveActionsAndNothingAfter)
{
    ExpectRowsEndAtTheCount(BossZorActionCount, FramesUntimed);
    // Every row, the shot-only rows past the images included, keeps spareWord at 1 and juggleTime
    // and shotAngle at 0.
    for (int a = 0; a < BossZorActionCount; a++) {
        EXPECT_EQ(Action(a).spareWord, 1) << a;
        EXPECT_EQ(Action(a).juggleTime, 0) << a;
        EXPECT_EQ(Action(a).shotAngle, 0) << a;
    }
}

TEST_P(BossZorTablesTest, ImagesComeFromTheirArchivesUntilTheShotOnlyRows)
{
    struct Case {
        // The cell size and pivot are expected on every frame of the action, so one line covers
        // all of an action's frames.
        int action, archive, cells, columns, rows, cellWidth, cellHeight, pivotX, pivotY;
    } cases[] = {
        {0, 1, 8, 4, 2, 72, 112, 32, 76},
        {1, 1, 6, 6, 1, 64, 112, 26, 76},
        {2, 2, 17, 6, 3, 80, 112, 36, 76},     // the last tile row only partly used
        {3, 1, 3, 3, 1, 72, 102, 32, 66},
        {4, 2, 12, 6, 2, 112, 112, 52, 76},
        {5, 2, 1, 1, 1, 112, 112, 52, 76},
        {6, 2, 13, 5, 3, 72, 104, 32, 68},
        {7, 2, 11, 6, 2, 152, 110, 108, 74},
        {8, 2, 12, 6, 2, 80, 110, 36, 74},
        {9, 2, 11, 6, 2, 88, 110, 40, 74},
        {10, 0, 8, 4, 2, 96, 96, 52, 64},
        {11, 1, 16, 4, 4, 80, 104, 36, 68},    // a full 4 x 4 sheet of flying images
        {12, 2, 9, 5, 2, 72, 104, 32, 68},
        {13, 0, 2, 2, 1, 96, 96, 48, 68},
        {14, 1, 6, 6, 1, 72, 102, 32, 66},
        {15, 2, 12, 6, 2, 160, 110, 48, 74},
        {16, 2, 12, 6, 2, 160, 110, 48, 74},
        {17, 2, 3, 3, 1, 96, 112, 48, 76},
        {18, 0, 1, 1, 1, 0, 0, 0, 0},          // no cells: the image loading stops here
        {20, 0, 4, 4, 1, 0, 0, 0, 0},
        {24, 0, 1, 1, 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Action(c.action).archive, c.archive) << c.action;
        EXPECT_EQ(Action(c.action).imageCount, c.cells) << c.action;
        EXPECT_EQ(Action(c.action).columns, c.columns) << c.action;
        EXPECT_EQ(Action(c.action).rows, c.rows) << c.action;
        // The loop runs over the row's own imageCount, so rows 18 and 24 check only frame 0, and
        // row 20 checks four frames whose sizes are all zero.
        for (int f = 0; f < Action(c.action).imageCount; f++) {
            EXPECT_EQ(Frame(c.action, f).cellWidth, c.cellWidth) << c.action << "/" << f;
            EXPECT_EQ(Frame(c.action, f).cellHeight, c.cellHeight) << c.action << "/" << f;
            EXPECT_EQ(Frame(c.action, f).pivotX, c.pivotX) << c.action << "/" << f;
            EXPECT_EQ(Frame(c.action, f).pivotY, c.pivotY) << c.action << "/" << f;
        }
    }
    // The count of rows with images must equal the sparks action's index, so every row before it
    // is loaded and none from it on.
    EXPECT_EQ(RowsWithImages(BossZorActionCount), ZorActionSparks) << "the loader stops at the first row without cells";
}

TEST_P(BossZorTablesTest, RowsCarryTheirHitsAndShotMotion)
{
    // Each entry starts with its action index; rows 1 to 4 are not listed, and rows 23 and 24 are
    // covered by the next test as copies of 22.
    ExpectHits({
        {0, 4, 24, 2, 0, 3, 0, 0, 0, 0, 0.0f},
        {5, 4, 24, 2, 0, 3, 0, 0, 0, 0, 0.0f},
        {6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f},      // the phase change deals nothing
        {7, 50, 24, 20, 20, 1, 0, 1, 0, 0, 0.0f},
        {8, 50, 24, 20, 20, 1, 0, 1, 0, 0, 0.0f},
        {9, 100, 24, 20, 20, 0, 0, 1, 0, 0, 0.0f},
        {10, 200, 24, 20, 100, 0, 5, 1, 0, 0, 0.0f},
        {11, 0, 24, 20, 0, 1, 0, 1, 0, 0, 0.0f},
        {12, 20, 16, 16, 10, 2, 0, 1, 0, 0, 6.0f},
        {13, 90, 28, 20, 40, 1, 0, 1, 0, 0, 1.0f},
        {14, 50, 16, 4, 30, 1, 0, 1, 1, 0, 0.0f},  // the only row whose shots meet the terrain
        {15, 300, 28, 24, 100, 1, 4, 1, 0, 0, 12.0f},
        {16, 35, 28, 12, 20, 1, 0, 1, 0, 0, 0.0f},
        {17, 4, 24, 2, 0, 3, 0, 0, 0, 0, 0.0f},
        {18, 30, 24, 12, 15, 2, 0, 1, 0, 0, 0.0f},
        {19, 300, 28, 24, 100, 0, 5, 1, 0, 0, 0.0f},
        {20, 200, 28, 24, 100, 2, 4, 0, 0, 0, 0.0f},
        {21, 200, 28, 20, 100, 1, 5, 1, 0, 0, 0.0f},
        {22, 90, 28, 20, 40, 1, 0, 1, 0, 0, 6.0f},
    });
}

TEST_P(BossZorTablesTest, RowsTwentyTwoToTwentyFourAreIdentical)
{
    for (int a : {23, 24}) {
        // memcmp compares whole structs byte for byte, padding included, so the rows must match
        // exactly and not only field by field; only frame 0 is compared.
        EXPECT_EQ(memcmp(&Action(a), &Action(22), sizeof(ActionRow)), 0) << a;
        EXPECT_EQ(memcmp(&Frame(a, 0), &Frame(22, 0), sizeof(FrameRow)), 0) << a;
    }
    // The size is pinned as well, since equality alone would also pass if all three rows were left
    // blank.
    EXPECT_EQ(Frame(22, 0).shotWidth, 24);
    EXPECT_EQ(Frame(22, 0).shotHeight, 24);
}

TEST_P(BossZorTablesTest, FramesTimeTheAttacks)
{
    // Each expected count is written as the sum of the action's frame durations, frame by frame.
    struct Case {
        const char* what;
        int action, ticks;
    } cases[] = {
        {"ground", 0, 8 * 1},
        {"phase change", 6, 13 * 4},
        {"dash", 7, 6 + 54 + 4 + 4 + 4 + 4 + 4 + 4 + 24 + 128 + 6},
        {"rising cut", 8, 5 + 5 + 54 + 3 + 3 + 3 + 72 + 4 + 4 + 4 + 6 + 6},
        {"quake", 9, 8 + 8 + 8 + 16 + 4 + 4 + 4 + 4 + 4 + 56 + 6},
        {"fan", 10, 300},   // one frame; the rest of its cells are drawn by the pose alone
        {"charge", 11, 18 + 96 + 14 * 108},
        {"rain", 12, 6 + 6 + 56 + 5 + 3 + 6 + 6 + 128 + 6},
        {"attack 8", 14, 12 + 4 + 240 + 4 + 4 + 900},
        {"attack 9", 15, 12 + 4 + 240 + 8 * 4 + 900},
        {"attack 10", 16, 12 + 4 + 240 + 8 * 4 + 900},
    };
    // For example the dash's eleven frames give 6 + 54 + 6 × 4 + 24 + 128 + 6 = 242, and the phase
    // change's 13 frames of 4 give 52.
    for (const Case& c : cases) EXPECT_EQ(Ticks(c.action), c.ticks) << c.what;

    // Frames held with BossFrameHold cannot be added into a total, so they are checked one frame
    // at a time instead.
    struct Held {
        const char* what;
        int action, frame, duration;
    } held[] = {
        {"last row's glide", ZorActionSpiral, 0, 180},
        {"last row's loop, reset by the attack", ZorActionSpiral, 1, BossFrameHold},
        {"pose 0", ZorActionHeldPose, 0, BossFrameHold},
        {"pose 1", ZorActionHeldPose, 1, BossFrameHold},
        {"pose 2", ZorActionHeldPose, 2, BossFrameHold},
        {"sparks", ZorActionSparks, 0, 130},
        {"crash", ZorActionCrash, 0, BossFrameHold},
        {"burst 0", ZorActionBurst, 0, BossFrameHold},
        {"burst 3", ZorActionBurst, 3, BossFrameHold},
        {"laser", ZorActionLaser, 0, BossFrameHold},
    };
    for (const Held& h : held) EXPECT_EQ(Frame(h.action, h.frame).duration, h.duration) << h.what;
}

TEST_P(BossZorTablesTest, ShotBoxesSitWhereTheBlowsLand)
{
    struct Case {
        int action, frame, offsetX, offsetY, width, height;
    } cases[] = {
        {0, 7, 32, 32, 32, 32},
        {6, 12, 32, 32, 32, 32},
        {7, 0, 64, -24, 160, 64},    // the blade ahead of the dash
        {7, 10, 64, -24, 160, 64},
        {8, 0, 0, 0, 64, 160},
        {9, 0, 0, -12, 192, 192},
        {10, 0, 0, 0, 96, 96},
        {11, 15, 0, -12, 192, 192},
        {12, 0, 0, -12, 96, 96},
        {13, 1, 0, -128, 42, 42},
        {14, 0, 0, -28, 56, 56},
        {16, 11, 0, -28, 56, 56},
        {17, 2, 32, 32, 32, 32},
        {18, 0, 0, 0, 28, 28},
        {19, 0, 0, 0, 192, 192},
        {20, 1, 0, 0, 36, 36},
        {20, 2, 136, -80, 256, 140},  // the burst's firing frame throws wide
        {20, 3, 0, 0, 36, 36},
        {21, 0, 0, 0, 18, 18},
    };
    // Offsets may be negative, as in row 13's offsetY of -128; all four values are checked, so a
    // box with the right size in the wrong place still fails.
    for (const Case& c : cases) {
        const FrameRow& row = Frame(c.action, c.frame);
        EXPECT_EQ(row.shotOffsetX, c.offsetX) << c.action << "/" << c.frame;
        EXPECT_EQ(row.shotOffsetY, c.offsetY) << c.action << "/" << c.frame;
        EXPECT_EQ(row.shotWidth, c.width) << c.action << "/" << c.frame;
        EXPECT_EQ(row.shotHeight, c.height) << c.action << "/" << c.frame;
    }
}

TEST_P(BossZorTablesTest, OnlyTheBurstFrameFiresThroughTheTable)
{
    // Frame 2 of the burst is the only frame expected to fire, with its two values given here.
    ExpectOnlyTheseFramesFire(BossZorActionCount, {{ZorActionBurst, 2, 42, 25}});
    for (int a = 0; a < BossZorActionCount; a++) {
        // Rows up to and including the phase change, plus the held pose and the burst, keep
        // shotMoves at 0; every other row has it at 1.
        bool rides = a <= ZorActionPhaseChange || a == ZorActionHeldPose || a == ZorActionBurst;
        EXPECT_EQ(Action(a).shotMoves, rides ? 0 : 1) << a;
    }
}

}  // namespace
