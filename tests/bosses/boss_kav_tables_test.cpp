// The stage-4 boss's tables as its builders leave them in its fixed slot.
#include <gtest/gtest.h>
#include <cstring>
#include "tests/bosses/boss_tables_fixture.h"
#include "bosses/kav/kav.h"

namespace {

// Fixture for the stage-4 boss: each test reads the tables its action and frame builders leave in
// the boss's fixed slot.
struct BossKavTablesTest : BossTablesTest {
    // Tables are rebuilt before every test, so no test sees what another left behind.
    void SetUp() override { Build(BossKavSlot, BossKavDefineActions, BossKavDefineFrames, 0); }
};

TEST_F(BossKavTablesTest, TwentyFourActionsAndNothingAfter)
{
    // The shot-only rows list frame 0 alone, whatever their image count says.
    ExpectRowsEndAtTheCount(BossKavActionCount, FramesTimed,
                            [this](int a) { return Frame(a, 0).cellWidth == 0 ? 1 : Action(a).imageCount; });
    // Every row, shot-only rows included, must carry spareWord 1 and juggleTime 0.
    for (int a = 0; a < BossKavActionCount; a++) {
        EXPECT_EQ(Action(a).spareWord, 1) << a;
        EXPECT_EQ(Action(a).juggleTime, 0) << a;
    }
}

TEST_F(BossKavTablesTest, ImagesComeFromTheirArchivesUntilTheShotOnlyRows)
{
    ExpectImages({
        {0, 1, 6, 6, 1, 96, 96},
        {1, 0, 8, 8, 1, 112, 112},
        {2, 0, 18, 10, 2, 96, 96},    // the second tile row only partly used
        {3, 0, 3, 3, 1, 96, 96},
        {4, 0, 7, 7, 1, 96, 96},
        {6, 0, 2, 2, 1, 96, 96},
        {8, 1, 5, 5, 1, 256, 128},
        {14, 0, 9, 5, 2, 112, 112},
        {16, 0, 7, 7, 1, 96, 96},
        {17, 0, 4, 4, 1, 96, 96},
        {18, 0, 12, 6, 2, 0, 0},      // no cells: the image loading ends here
        {19, 0, 8, 5, 2, 0, 0},
        {23, 0, 8, 5, 2, 0, 0},
    });
    // The expected count of rows with images is fixed at 18, checked apart from the per-row
    // entries above.
    EXPECT_EQ(RowsWithImages(BossKavActionCount), 18);
}

TEST_F(BossKavTablesTest, RowsCarryTheirHitsAndShotMotion)
{
    ExpectHits({
        {0, 4, 24, 2, 0, 3, 0, 0, 0, 0, 0.0f},
        {6, 75, 18, 12, 30, 1, 0, 1, 1, 0, 5.0f},
        {7, 250, 26, 20, 100, 2, 4, 1, 0, 0, 12.0f},
        {8, 30, 20, 12, 10, 1, 0, 1, 0, 0, 2.0f},
        {9, 200, 24, 20, 100, 1, 5, 1, 0, 0, 0.0f},
        {10, 1, 36, 12, 10, 0, 0, 1, 0, 0, 0.0f},
        {11, 260, 28, 24, 100, 0, 4, 1, 0, 0, 0.0f},
        {12, 18, 28, 12, 8, 2, 0, 1, 0, 0, 2.0f},
        {13, 28, 24, 14, 10, 1, 0, 1, 1, 0, 4.0f},
        {14, 250, 28, 24, 100, 0, 4, 0, 0, 0, 0.0f},
        {15, 25, 18, 12, 10, 2, 0, 1, 0, 0, 0.0f},
        {16, 70, 16, 12, 40, 1, 0, 1, 0, 0, 0.0f},
        {17, 4, 24, 2, 0, 3, 0, 0, 0, 0, 0.0f},
        {18, 25, 18, 12, 10, 2, 1, 1, 1, 0, 2.0f},
        {19, 15, 24, 16, 5, 1, 0, 1, 0, 180, 8.0f},
        {20, 220, 24, 24, 100, 0, 5, 1, 0, 0, 0.0f},
        {21, 180, 24, 20, 100, 0, 5, 1, 0, 0, 0.0f},
        {22, 0, 24, 16, 1, 1, 0, 1, 0, 0, 0.0f},
        {23, 300, 24, 24, 100, 0, 4, 1, 0, 0, 0.0f},
    });
}

TEST_F(BossKavTablesTest, TheLungeDealsTheLeastDamageAndOnlyTheRiseAndPosesRideOnTheBoss)
{
    // Every row from the chain ride to the last is checked, so a row added at the end falls under
    // both rules.
    for (int a = KavActionChainRide; a < BossKavActionCount; a++) {
        // The pillar guards only push; of the rows that hurt, the lunge hurts least.
        if (a != KavActionLunge && a != KavActionPillarGuard) {
            EXPECT_GT(Action(a).damage, Action(KavActionLunge).damage) << a;
        }
        bool rides = a == KavActionRise || a == KavActionStoryPose;
        // shotMoves must be zero exactly for the rise and the story pose and nonzero for every
        // other row in the range.
        EXPECT_EQ(Action(a).shotMoves == 0, rides) << a;
    }
}

TEST_F(BossKavTablesTest, FramesTimeTheAttacks)
{
    // Each case gives a row's whole duration as its frame times written out, e.g. the lunge's 6 *
    // 5 + 4 * 3 + 128 = 170 ticks.
    struct Case {
        const char* what;
        int action, ticks;
    } cases[] = {
        {"chain bolt", 7, 4 + 4 + 4 + 16},
        {"fan", 8, 6 + 48 + 4 + 4 + 36},
        {"back leap", 9, 8 * 8 + 42},
        {"lunge", 10, 6 * 5 + 4 * 3 + 128},
        {"group-1 entry", 12, 204 + 6 + 192 + 6 * 5},
        {"curse", 13, 76 + 4 * 7 + 300},
        {"float", 16, 7},
        {"shot only", 18, 32},
        {"shot only", 23, 32},
    };
    // Only the total per row is compared, so two frames trading ticks would still pass; the lines
    // below pin single frames.
    for (const Case& c : cases) EXPECT_EQ(Ticks(c.action), c.ticks) << c.what;
    struct Held {
        int action, frame;
    } held[] = {{6, 0}, {6, 1}, {11, 1}, {14, 0}, {15, 1}, {17, 0}, {17, 3}};
    // These frames are checked one by one for a duration of 9999, apart from the totals above.
    for (const Held& h : held) EXPECT_EQ(Frame(h.action, h.frame).duration, 9999) << h.action << "/" << h.frame;
    EXPECT_EQ(Frame(KavActionFormation, 0).duration, 300) << "the formation's approach";
    EXPECT_EQ(Frame(KavActionLastPhase, 2).duration, 180) << "the last phase's fall";
}

TEST_F(BossKavTablesTest, BodiesSitOnTheirPivots)
{
    struct Case {
        int action, pivotX, pivotY;
    } cases[] = {
        {0, 48, 59}, {1, 64, 74}, {2, 48, 59}, {3, 48, 58}, {4, 48, 58}, {5, 48, 58}, {8, 144, 90},
        {9, 64, 59}, {14, 64, 74}, {16, 48, 66}, {17, 48, 59}, {18, 64, 74}, {23, 64, 74},
    };
    // When frame 0 of a row has zero cell width, the loop stops at once and no pivot of that row
    // is checked.
    for (const Case& c : cases)
        for (int f = 0; f < Action(c.action).imageCount && Frame(c.action, 0).cellWidth; f++) {
            EXPECT_EQ(Frame(c.action, f).pivotX, c.pivotX) << c.action << "/" << f;
            EXPECT_EQ(Frame(c.action, f).pivotY, c.pivotY) << c.action << "/" << f;
        }
    // The lunge slides the body forward inside its cell while it winds up.
    const int lunge[] = {64, 64, 60, 56, 52, 48, 48, 48, 48};
    // The lunge is checked frame by frame: pivotX stays at 64 for frames 0 and 1, falls 4 per
    // frame to 48 by frame 5 and holds there, while pivotY stays 59.
    for (int f = 0; f < 9; f++) {
        EXPECT_EQ(Frame(KavActionLunge, f).pivotX, lunge[f]) << f;
        EXPECT_EQ(Frame(KavActionLunge, f).pivotY, 59) << f;
    }
}

TEST_F(BossKavTablesTest, ShotBoxesSitWhereTheBlowsLand)
{
    struct Case {
        int action, offsetX, offsetY, width, height;
    } cases[] = {
        {0, 32, 32, 32, 32},   {6, 32, -16, 24, 24},  {7, 24, -24, 192, 192}, {8, 96, -30, 84, 84},
        {9, 100, 80, 128, 160}, {10, 32, -20, 48, 48}, {11, 32, -16, 1600, 64}, {12, 0, 0, 28, 28},
        {13, 0, 0, 36, 36},    {14, 0, 0, 48, 56},    {15, 0, 0, 192, 192},   {16, 0, 0, 32, 32},
        {18, 0, 0, 48, 48},    {19, 0, 0, 48, 48},    {20, 0, 0, 124, 124},   {21, 0, 0, 108, 128},
        {22, 0, 0, 64, 160},   {23, 0, 0, 96, 500},
    };
    // Frame 0 is always checked; later frames are checked only when frame 0 has a cell, so a
    // shot-only row is held to its box on frame 0 alone.
    for (const Case& c : cases)
        for (int f = 0; f < Action(c.action).imageCount && (f == 0 || Frame(c.action, 0).cellWidth); f++) {
            const FrameRow& row = Frame(c.action, f);
            EXPECT_EQ(row.shotOffsetX, c.offsetX) << c.action << "/" << f;
            EXPECT_EQ(row.shotOffsetY, c.offsetY) << c.action << "/" << f;
            EXPECT_EQ(row.shotWidth, c.width) << c.action << "/" << f;
            EXPECT_EQ(row.shotHeight, c.height) << c.action << "/" << f;
        }
}

TEST_F(BossKavTablesTest, OnlyTheStrikeFramesFireThroughTheTable)
{
    // Rows 9, 10 and 14 are the only rows in the list, each with one frame.
    ExpectOnlyTheseFramesFire(BossKavActionCount, {{9, 8, 0, 4}, {10, 5, 0, 4}, {14, 0, 48, 16}});
}

}  // namespace
