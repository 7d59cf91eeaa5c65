// The stage-3 boss's tables as its builders leave them in its fixed slot.
#include <gtest/gtest.h>
#include <cstring>
#include "tests/bosses/boss_tables_fixture.h"
#include "bosses/bep/bep.h"

namespace {

// Each test starts from tables freshly built into BossBepSlot by the boss's action and frame
// builders.
struct BossBepTablesTest : BossTablesTest {
    void SetUp() override { Build(BossBepSlot, BossBepDefineActions, BossBepDefineFrames, 0); }
};

TEST_F(BossBepTablesTest, TwentyFourActionsAndNothingAfter)
{
    // Rows past BossBepActionCount must be empty; then every action in range is held to the same
    // four field values.
    ExpectRowsEndAtTheCount(BossBepActionCount, FramesTimed);
    for (int a = 0; a < BossBepActionCount; a++) {
        EXPECT_EQ(Action(a).spareWord, 1) << a;
        EXPECT_EQ(Action(a).juggleTime, 0) << a;
        EXPECT_EQ(Action(a).shotAngle, 0) << a;
        EXPECT_EQ(Action(a).shotSpeed, 0.0f) << a;
    }
}

TEST_F(BossBepTablesTest, ImagesComeFromTheirArchivesUntilTheShotOnlyRows)
{
    // Each entry leads with an action index; rows not listed are left to the count checked below.
    ExpectImages({
        {0, 0, 1, 1, 1, 96, 96},
        {1, 3, 10, 5, 2, 96, 96},
        {2, 3, 13, 5, 3, 96, 96},     // the last tile row only partly used
        {4, 0, 8, 4, 2, 112, 112},
        {5, 1, 1, 1, 1, 96, 96},
        {7, 3, 10, 5, 2, 128, 96},
        {11, 3, 6, 6, 1, 96, 96},
        {12, 2, 3, 3, 1, 96, 96},
        {15, 2, 8, 4, 2, 96, 96},
        {17, 3, 10, 5, 2, 128, 96},
        {18, 3, 9, 5, 2, 160, 96},
        {19, 1, 4, 4, 1, 96, 96},
        {20, 0, 1, 1, 1, 0, 0},       // no cells: the image loading ends here
        {23, 0, 1, 1, 1, 0, 0},
    });
    // Row 20 is the first with zero-size cells, so the 20 rows counted are rows 0 to 19, and rows
    // 20 to 23 are the shot-only rows.
    EXPECT_EQ(RowsWithImages(BossBepActionCount), 20);
}

TEST_F(BossBepTablesTest, RowsCarryTheirHitsAndShotMotion)
{
    // Each entry leads with an action index; row 18's 999 and 16 are the values the finishing-cut
    // test ties to that action alone.
    ExpectHits({
        {0, 4, 24, 2, 0, 3, 0, 0, 0, 0, 0.0f},
        {6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f},
        {7, 50, 80, 22, 2, 1, 0, 0, 0, 0, 0.0f},
        {8, 370, 24, 28, 100, 1, 0, 0, 0, 0, 0.0f},
        {9, 400, 24, 24, 100, 1, 4, 0, 0, 0, 0.0f},
        {10, 80, 16, 16, 30, 1, 0, 1, 0, 0, 0.0f},
        {13, 18, 16, 8, 6, 1, 1, 1, 0, 0, 0.0f},
        {14, 120, 48, 20, 2, 1, 0, 1, 1, 0, 0.0f},
        {15, 200, 28, 20, 100, 0, 5, 1, 0, 0, 0.0f},
        {16, 0, 300, 0, 0, 1, 0, 1, 0, 0, 0.0f},
        {17, 2, 300, 20, 2, 1, 0, 0, 0, 0, 0.0f},
        {18, 999, 28, 32, 100, 1, 16, 0, 0, 0, 0.0f},
        {20, 100, 28, 22, 10, 1, 0, 1, 0, 0, 0.0f},
        {21, 90, 20, 18, 20, 1, 0, 1, 0, 0, 0.0f},
        {22, 90, 48, 16, 30, 1, 0, 1, 0, 0, 0.0f},
        {23, 5, 64, 20, 0, 1, 0, 1, 0, 0, 0.0f},
    });
}

TEST_F(BossBepTablesTest, OnlyTheFinishingCutTakesAllLife)
{
    // The check runs both ways over every action: a second row with 999 damage or reaction 16
    // fails, as does the finishing cut lacking either.
    for (int a = 0; a < BossBepActionCount; a++) {
        bool cut = a == BepActionFinishingCut;
        EXPECT_EQ(Action(a).damage == 999, cut) << a;
        EXPECT_EQ(Action(a).hitReaction == 16, cut) << a;
    }
}

TEST_F(BossBepTablesTest, FramesTimeTheAttacks)
{
    // Each expected total is written as its frames' durations summed in order, so the rush's 16 +
    // 12 + 28 comes to 56 ticks.
    struct Case {
        const char* what;
        int action, ticks;
    } cases[] = {
        {"phase change", 6, 6 + 6 + 6 + 32 + 3 + 6 + 24 + 6 + 6},
        {"stepping slash", 7, 6 + 6 + 48 + 6 + 3 + 3 + 3 + 64 + 6 + 6},
        {"rush", 12, 16 + 12 + 28},
        {"charged orb", 13, 8 + 52 + 4 + 4 + 4 + 96 + 5 + 5},
        {"spell", 16, 6 + 360 + 4 + 4 + 4 + 210 + 8 + 8},
        {"finishing cut", 18, 12 + 146 + 4 + 4 + 4 + 4 + 240 + 8 + 8},
        {"row-4 finisher", 22, 180},
    };
    for (const Case& c : cases) EXPECT_EQ(Ticks(c.action), c.ticks) << c.what;
    // This 360 is the second term of the spell's sum above.
    EXPECT_EQ(Frame(BepActionSpell, 1).duration, 360) << "the entry spell's charge";
    // Frames 0 to 3 of the held poses each last 9999 ticks.
    for (int f = 0; f < 4; f++) EXPECT_EQ(Frame(BepActionHeldPoses, f).duration, 9999) << "held pose " << f;
    EXPECT_EQ(Action(BepActionFinisher).imageCount, 1);
    // The finisher's single image row has zero cell width, though its frames still time 180 ticks.
    EXPECT_EQ(Frame(BepActionFinisher, 0).cellWidth, 0) << "the finisher has no images of its own";
}

TEST_F(BossBepTablesTest, MeleeBodiesStepInsideAFixedCell)
{
    struct Case {
        int action;
        int pivots[10];
    } cases[] = {
        {7, {110, 68, 64, 64, 64, 64, 64, 64, 80, 96}},
        {8, {96, 96, 96, 96, 96, 96, 96, 96, 80, 64}},
        {9, {110, 68, 64, 64, 64, 64, 64, 64, 80, 96}},
        {10, {110, 68, 64, 64, 64, 64, 64, 64, 80, 96}},
        {17, {48, 48, 48, 48, 48, 48, 48, 48, 48, 48}},
        {18, {116, 116, 116, 116, 116, 116, 116, 100, 84, 0}},
    };
    for (const Case& c : cases)
        for (int f = 0; f < Action(c.action).imageCount; f++) {
            EXPECT_EQ(Frame(c.action, f).pivotX, c.pivots[f]) << c.action << "/" << f;
            EXPECT_EQ(Frame(c.action, f).pivotY, 60) << c.action << "/" << f;
        }
}

TEST_F(BossBepTablesTest, ShotBoxesSitWhereTheBlowsLand)
{
    struct Case {
        int action, offsetX, offsetY, width, height, pivotX, pivotY;
    } cases[] = {
        {7, 40, -8, 96, 56, 110, 60},
        {8, 42, -24, 128, 52, 96, 60},
        {10, 0, 0, 48, 108, 110, 60},
        {11, 32, -32, 96, 64, 48, 60},
        {13, 0, -12, 32, 32, 48, 60},
        {14, 32, -16, 64, 64, 48, 60},
        {15, 32, -28, 64, 64, 48, 60},
        {16, 0, 12, 232, 232, 48, 60},
        {17, 0, 0, 192, 128, 48, 60},
        {18, 24, -16, 108, 192, 116, 60},
        {20, 0, -12, 224, 224, 64, 74},
        {21, 0, 0, 48, 48, 64, 74},
        {22, 26, -3, 96, 96, 64, 74},
        {23, 0, 0, 64, 64, 64, 74},
    };
    for (const Case& c : cases) {
        // Only frame 0 of each action is checked for its shot box and pivot.
        const FrameRow& row = Frame(c.action, 0);
        EXPECT_EQ(row.shotOffsetX, c.offsetX) << c.action;
        EXPECT_EQ(row.shotOffsetY, c.offsetY) << c.action;
        EXPECT_EQ(row.shotWidth, c.width) << c.action;
        EXPECT_EQ(row.shotHeight, c.height) << c.action;
        EXPECT_EQ(row.pivotX, c.pivotX) << c.action;
        EXPECT_EQ(row.pivotY, c.pivotY) << c.action;
    }
}

TEST_F(BossBepTablesTest, OnlyTheMeleeFramesFireThroughTheTable)
{
    // Each entry leads with a melee action (7, 8, 10, 17 or 18); a frame that fires anywhere else
    // in the tables fails.
    ExpectOnlyTheseFramesFire(BossBepActionCount, {{7, 5, 1, 4}, {8, 5, 0, 4}, {10, 4, 1, 4}, {17, 4, 1, 4}, {18, 4, 1, 4}});
}

}  // namespace
