/*
 * Checks how the per-item stage tally grades figures, fills ResultItemPoints and keeps bests in a
 * StageRecordRow. The fixture zeroes every global figure the tally reads. Each case then sets
 * StageNumber and one or two figures before calling EvaluateScoreItem, which returns a grade from
 * 0 to 3, writes the item's points only when its store flag is true, and folds any better figure
 * into the row. GradeRecordItem grades the bests a row holds, and ScoreItemFigure gives the raw
 * figure an item is judged on.
 */
#include <gtest/gtest.h>
#include <cstring>
#include "core/core.h"
#include "enemies/enemies.h"
#include "frontend/frontend.h"
#include "player/player.h"
#include "stage/stage.h"

namespace {
// A stage played with nothing special: every figure zero.
struct ScoreItemTest : testing::Test {
    // Left zero so every kept best starts as no record; SetUp does not touch it, so within one
    // test it gathers the bests of every evaluation made with store on.
    StageRecordRow row = {};
    // Resets each global the tally reads; the table test also calls it before every case so one
    // case's figures never leak into the next.
    void SetUp() override
    {
        StageNumber = 0;
        StageTime = StageContinues = 0;
        EDAMAGE_SUM = 0;
        DamageTaken = 0;
        DashCount = GrazeCount = 0;
        SpecialStateStarts = WindowHitCount = 0;
        ActionBalance = 0;
        memset(CollectibleFlags, 0, sizeof CollectibleFlags);
        memset(ActionUseCounts, 0, sizeof ActionUseCounts);
        memset(ResultItemPoints, 0, sizeof ResultItemPoints);
    }
    // Evaluates with store on and reads back the points just written, so a case checks grade and
    // points from the same call.
    int Evaluate(int item, int* points)
    {
        int grade = EvaluateScoreItem(row, item, true);
        *points = ResultItemPoints[item];
        return grade;
    }
};

// Raises the first count flags and clears the rest; count must not pass the array's length, which
// the tests take up to 16.
void FindCollectibles(int count)
{
    memset(CollectibleFlags, 0, sizeof CollectibleFlags);
    for (int i = 0; i < count; i++) CollectibleFlags[i] = 1;
}

// Marks the first count moves as used once each, so the variety figure equals count.
void UseMoves(int count)
{
    memset(ActionUseCounts, 0, sizeof ActionUseCounts);
    for (int i = 0; i < count; i++) ActionUseCounts[i] = 1;
}
}   // namespace

// Each case names a stage, an item, a captureless lambda that sets the figure, and the expected
// grade and points. The bands show in pairs: on stage 0 a clear time of exactly 21600 frames
// grades 2 and one frame less grades 3; seven collectibles on stage 4 are a full set while six
// give 4142; stage 5 wants 22 moves where stage 0 takes 20; one dash against 65535 grazes still
// yields positive points.
TEST_F(ScoreItemTest, FiguresGradeAndScoreInTheirBands)
{
    struct Case {
        const char* name;
        int stage, item;
        void (*set)();
        int grade, points;
    } cases[] = {
        {"clear in par", 0, ItemClearTime, [] { StageTime = 21600; }, 2, 5000},
        {"clear a frame under par", 0, ItemClearTime, [] { StageTime = 21599; }, 3, 5000},
        {"clear very late", 0, ItemClearTime, [] { StageTime = 100000; }, 0, 0},
        {"no continue", 1, ItemContinues, [] { StageContinues = 0; }, 3, 5000},
        {"three continues", 1, ItemContinues, [] { StageContinues = 3; }, 1, 2750},
        {"seven continues", 1, ItemContinues, [] { StageContinues = 7; }, 0, 0},
        {"damage on target", 2, ItemDamageDealt, [] { EDAMAGE_SUM = 140000; }, 3, 5000},
        {"damage just short", 2, ItemDamageDealt, [] { EDAMAGE_SUM = 105000; }, 2, 3500},
        {"no damage taken", 0, ItemDamageTaken, [] { DamageTaken = 0; }, 3, 6500},
        {"all collectibles", 4, ItemCollectibles, [] { FindCollectibles(7); }, 3, 5000},
        {"one collectible short", 4, ItemCollectibles, [] { FindCollectibles(6); }, 2, 4142},
        {"more flags than the stage places", 0, ItemCollectibles, [] { FindCollectibles(8); }, 3, 5000},
        {"twenty moves on stage 0", 0, ItemMoveVariety, [] { UseMoves(20); }, 3, 5000},
        {"stage 5 asks two more moves", 5, ItemMoveVariety, [] { UseMoves(21); }, 2, 4625},
        {"stage 5 with 22 moves", 5, ItemMoveVariety, [] { UseMoves(22); }, 3, 5000},
        {"stage 6 with 23 moves", 6, ItemMoveVariety, [] { UseMoves(23); }, 3, 5000},
        {"even balance", 0, ItemBalance, [] { ActionBalance = 0; }, 3, 8000},
        {"too few hits", 0, ItemBalance, [] { ActionBalance = 9999; }, 0, 0},
        {"twenty special states on stage 5", 5, ItemSpecialStates, [] { SpecialStateStarts = 20; }, 3, 5000},
        {"nineteen special states on stage 5", 5, ItemSpecialStates, [] { SpecialStateStarts = 19; }, 2, 4625},
        {"eight window hits on stage 6", 6, ItemWindowHits, [] { WindowHitCount = 8; }, 1, 2000},
        {"no dash", 3, ItemDashRatio, [] { GrazeCount = 40; }, 0, 0},
        {"grazes on every dash", 3, ItemDashRatio, [] { DashCount = GrazeCount = 10; }, 3, 6500},
        {"a freak ratio stays positive", 3, ItemDashRatio, [] { DashCount = 1, GrazeCount = 65535; }, 3, 491511500},
    };
    for (const Case& c : cases) {
        SetUp();
        StageNumber = c.stage;
        c.set();
        // Starts at -1 so a call that wrote no points would fail the points check.
        int points = -1;
        EXPECT_EQ(Evaluate(c.item, &points), c.grade) << c.name;
        EXPECT_EQ(points, c.points) << c.name;
    }
}

// Three passes over every item on one row: the first stores the figures, the second brings only
// worse ones, the third a better time and more damage dealt.
TEST_F(ScoreItemTest, RowKeepsOnlyBetterFigures)
{
    StageTime = 30000;
    StageContinues = 2;
    DamageTaken = 0;
    ActionBalance = 400;
    EDAMAGE_SUM = 5000;
    for (int item = 0; item < ScoreItemCount; item++) EvaluateScoreItem(row, item, true);
    EXPECT_EQ(row.bestClearTime, 30000u);
    // Continues, damage taken and balance are kept one above the figure (2 becomes 3, 0 becomes 1,
    // 400 becomes 401), so a zero field reads as no record; time and damage dealt are kept as they
    // are.
    EXPECT_EQ(row.fewestContinues, 3u);
    EXPECT_EQ(row.leastDamageTaken, 1u);
    EXPECT_EQ(row.bestBalance, 401u);
    EXPECT_EQ(row.mostDamageDealt, 5000u);
    EXPECT_EQ(row.bestTotal, 0u);   // the tally's, never the item's
    StageRecordRow first = row;

    StageTime = 40000;
    StageContinues = 5;
    DamageTaken = 50;
    EDAMAGE_SUM = 4000;
    for (int item = 0; item < ScoreItemCount; item++) EvaluateScoreItem(row, item, true);
    // A later time, more continues, more damage taken and less damage dealt change not one byte of
    // the row.
    EXPECT_EQ(memcmp(&row, &first, sizeof row), 0);

    StageTime = 20000;
    EDAMAGE_SUM = 9000;
    for (int item = 0; item < ScoreItemCount; item++) EvaluateScoreItem(row, item, true);
    EXPECT_EQ(row.bestClearTime, 20000u);
    EXPECT_EQ(row.mostDamageDealt, 9000u);
    // Continues stay at 3 because StageContinues is still 5 from the second pass.
    EXPECT_EQ(row.fewestContinues, 3u);
}

TEST_F(ScoreItemTest, CollectibleShareNeverPassesAFullStage)
{
    // Eight of the sixteen flags on a stage that places four: twice the stage, still a full share.
    FindCollectibles(8);
    // The figure is capped at 1000 however many flags past the stage's own are raised.
    EXPECT_EQ(ScoreItemFigure(ItemCollectibles), 1000);
    EXPECT_EQ(EvaluateScoreItem(row, ItemCollectibles, true), 3);
    EXPECT_EQ(row.bestCollectibleShare, 1000u);
    FindCollectibles(16);
    EvaluateScoreItem(row, ItemCollectibles, true);
    // Sixteen flags, the tests' largest count, still leave the kept share at the cap.
    EXPECT_EQ(row.bestCollectibleShare, 1000u);
}

TEST_F(ScoreItemTest, WithoutStoreNothingChanges)
{
    // With store off the grade is still computed, one frame under par giving 3, but the 123 in
    // ResultItemPoints and the zero row stay as they are until the stored call.
    StageTime = 21599;
    ResultItemPoints[ItemClearTime] = 123;
    EXPECT_EQ(EvaluateScoreItem(row, ItemClearTime, false), 3);
    EXPECT_EQ(ResultItemPoints[ItemClearTime], 123);
    EXPECT_EQ(row.bestClearTime, 0u);
    EXPECT_EQ(EvaluateScoreItem(row, ItemClearTime, true), 3);
    EXPECT_EQ(ResultItemPoints[ItemClearTime], 5000);
}

TEST_F(ScoreItemTest, KeptBestsGradeByTheSameRules)
{
    // An empty row: a stored time of 0 is below every par; the "+ 1" fields read as no record.
    EXPECT_EQ(GradeRecordItem(ItemClearTime, row), 3);
    for (int item = 1; item < ScoreItemCount; item++) EXPECT_EQ(GradeRecordItem(item, row), 0) << item;
    // With StageNumber 0 from SetUp, fewestContinues 1 stands for no continue, leastDamageTaken 1
    // for no damage and bestBalance 201 for a balance of 200, and 20 moves meet the stage 0 band;
    // each grades 3.
    row.fewestContinues = 1;
    row.leastDamageTaken = 1;
    row.bestBalance = 201;
    row.mostMoveVariety = 20;
    EXPECT_EQ(GradeRecordItem(ItemContinues, row), 3);
    EXPECT_EQ(GradeRecordItem(ItemDamageTaken, row), 3);
    EXPECT_EQ(GradeRecordItem(ItemBalance, row), 3);
    EXPECT_EQ(GradeRecordItem(ItemMoveVariety, row), 3);
    // An index past the items grades 0 here, and so does -1 through EvaluateScoreItem.
    EXPECT_EQ(GradeRecordItem(10, row), 0);
    EXPECT_EQ(EvaluateScoreItem(row, -1, true), 0);
}
