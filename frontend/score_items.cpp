// The stage result's ten items: each raw figure of the stage becomes a grade 0..3 and points, in
// four bands of points (grade 3 from 5000, 2 from 3500, 1 from 2000, 0 below), linear inside a band.
#include <cstdint>
#include "enemies/enemies.h"
#include "frontend/frontend.h"
#include "player/player.h"
#include "stage/stage.h"

struct StageScoreConstants {
    int64_t parTime;          // frames
    int64_t damageTarget;
    int64_t damageAllowance;
    int64_t collectibles;     // collectibles placed in the stage
};

static const StageScoreConstants StageScoreTable[StoryStageCount] = {
    {21600, 120000, 500, 4},   // stage 0: six minutes
    {28800, 130000, 600, 8},   // stage 1: eight minutes
    {32400, 140000, 700, 8},   // stage 2: nine minutes
    {43200, 145000, 800, 8},   // stage 3: twelve minutes
    {57600, 150000, 900, 7},   // stage 4: sixteen minutes
    {14400, 50000, 800, 4},    // stage 5: four minutes
    {10800, 20000, 800, 1},    // stage 6, the final battle: three minutes
};

// The two count items ask fewer on the short last stages: the move count half the stage number,
// the special states and window hits nothing.
static int64_t MoveVarietyOffset(int stage)
{
    return stage <= 4 ? stage : stage / 2;
}

static int64_t CountOffset(int stage)
{
    return stage <= 4 ? stage : 0;
}

static int GradeCount(int64_t count, int64_t s)
{
    if (count >= s + 20) return 3;
    if (count >= s + 16) return 2;
    if (count >= s + 8) return 1;
    return 0;
}

// Where the points of each grade start. Grades 2 and 1 span one band up to the next grade's
// start; grade 0 runs from nothing up to grade 1's; each item adds its own extra on top of grade 3.
constexpr int64_t GradeThreePoints = 5000;
constexpr int64_t GradeTwoPoints = 3500;
constexpr int64_t GradeOnePoints = 2000;
constexpr int64_t GradeBandPoints = GradeThreePoints - GradeTwoPoints;

// The points of a count item below grade 3.
static int64_t CountPoints(int grade, int64_t count, int64_t s)
{
    switch (grade) {
    case 2: return GradeTwoPoints + (count - s - 16) * GradeBandPoints / 4;
    case 1: return GradeOnePoints + (count - s - 8) * GradeBandPoints / 8;
    default: return count * GradeOnePoints / (s + 8);
    }
}

// Grade and points of one item from its raw figure (held wide, so the unsigned "no record"
// values of the kept bests compare as the largest figures).
static int GradeFigure(int item, int64_t x, const StageScoreConstants& k, int stage, int64_t* points)
{
    int64_t dummy;
    if (!points) points = &dummy;
    switch (item) {
    case ItemClearTime: {
        int64_t P = k.parTime, Q = P / 4;
        if (x < P) { *points = GradeThreePoints + (P - x) / 4; return 3; }
        if (x < P + Q) { *points = GradeTwoPoints + (P + Q - x) * GradeBandPoints / Q; return 2; }
        if (x < P + 2 * Q) { *points = GradeOnePoints + (P + 2 * Q - x) * GradeBandPoints / Q; return 1; }
        *points = x <= P + 4 * Q ? (P + 4 * Q - x) * GradeOnePoints / (2 * Q) : 0;
        return 0;
    }
    case ItemContinues:
        *points = x <= 6 ? GradeThreePoints - 750 * x : 0;
        return x == 0 ? 3 : x <= 2 ? 2 : x <= 4 ? 1 : 0;
    case ItemDamageDealt: {
        int64_t D = k.damageTarget, Q = D / 4;
        if (x >= D) { *points = GradeThreePoints + (x - D) / 50; return 3; }
        if (x >= D - Q) { *points = GradeTwoPoints + (x - D + Q) * GradeBandPoints / Q; return 2; }
        if (x >= D - 2 * Q) { *points = GradeOnePoints + (x - D + 2 * Q) * GradeBandPoints / Q; return 1; }
        *points = x * GradeOnePoints / (D - 2 * Q);
        return 0;
    }
    case ItemDamageTaken: {
        int64_t A = k.damageAllowance, S = A * 3 / 2;
        if (x <= A) { *points = GradeThreePoints + (A - x) * GradeBandPoints / A; return 3; }
        if (x <= A + S) { *points = GradeTwoPoints + (A + S - x) * GradeBandPoints / S; return 2; }
        if (x <= A + 2 * S) { *points = GradeOnePoints + (A + 2 * S - x) * GradeBandPoints / S; return 1; }
        *points = x <= A + 4 * S ? (A + 4 * S - x) * GradeOnePoints / (2 * S) : 0;
        return 0;
    }
    case ItemCollectibles:
        if (x == 1000) { *points = GradeThreePoints; return 3; }
        if (x >= 750) { *points = GradeTwoPoints + (x - 750) * GradeBandPoints / 250; return 2; }
        if (x >= 400) { *points = GradeOnePoints + (x - 400) * GradeBandPoints / 350; return 1; }
        *points = x * GradeOnePoints / 400;
        return 0;
    case ItemMoveVariety: {
        int64_t s = MoveVarietyOffset(stage);
        int grade = GradeCount(x, s);
        *points = grade == 3 ? (x - s) * 300 - 1000 : CountPoints(grade, x, s);
        return grade;
    }
    case ItemBalance:
        if (x <= 200) { *points = GradeThreePoints + (200 - x) * 3000 / 200; return 3; }
        if (x <= 320) { *points = GradeTwoPoints + (320 - x) * GradeBandPoints / 120; return 2; }
        if (x <= 500) { *points = GradeOnePoints + (500 - x) * GradeBandPoints / 180; return 1; }
        *points = x < 1000 ? (1000 - x) * GradeOnePoints / 500 : 0;
        return 0;
    case ItemSpecialStates:
    case ItemWindowHits: {
        int64_t s = CountOffset(stage);
        int grade = GradeCount(x, s);
        if (grade < 3) *points = CountPoints(grade, x, s);
        else *points = item == ItemSpecialStates ? (x - s + 30) * 100 : (x - s + 80) * 50;
        return grade;
    }
    case ItemDashRatio:
        if (x >= 800) { *points = GradeThreePoints + (x - 800) * GradeBandPoints / 200; return 3; }
        if (x >= 600) { *points = GradeTwoPoints + (x - 600) * GradeBandPoints / 200; return 2; }
        if (x >= 300) { *points = GradeOnePoints + (x - 300) * GradeBandPoints / 300; return 1; }
        *points = x * GradeOnePoints / 400;
        return 0;
    }
    *points = 0;
    return 0;
}

static int64_t PerMille(int64_t part, int64_t whole)
{
    if (whole == 0) return 0;
    return (int64_t)((float)part / (float)whole * 1000.0f);
}

// The stage's raw figure of an item, as the tally reads it.
static int64_t StageFigure(int item, const StageScoreConstants& k)
{
    switch (item) {
    case ItemClearTime: return (uint32_t)StageTime;
    case ItemContinues: return (uint32_t)StageContinues;
    case ItemDamageDealt: return (uint32_t)EDAMAGE_SUM;
    case ItemDamageTaken: return DamageTaken;
    case ItemCollectibles: {
        // All 16 flags count but a stage places at most 8: finding more than the stage holds
        // is a full share, not more.
        int found = 0;
        for (uint8_t flag : CollectibleFlags) found += flag != 0;
        int64_t share = PerMille(found, k.collectibles);
        return share > 1000 ? 1000 : share;
    }
    case ItemMoveVariety: {
        int used = 0;
        for (uint16_t count : ActionUseCounts) used += count != 0;
        return used;
    }
    case ItemBalance: return (uint32_t)ActionBalance;
    case ItemSpecialStates: return SpecialStateStarts;
    case ItemWindowHits: return WindowHitCount;
    case ItemDashRatio: return PerMille(GrazeCount, DashCount);
    }
    return 0;
}

static bool HigherIsBetter(int item)
{
    return item == ItemDamageDealt || item == ItemCollectibles || item == ItemMoveVariety ||
           item == ItemSpecialStates || item == ItemWindowHits || item == ItemDashRatio;
}

// The row's field of an item, and the figure it stands for (the "+ 1" fields give back 0 - 1,
// the largest value, when they hold no record).
static int64_t KeptFigure(int item, const StageRecordRow& row)
{
    switch (item) {
    case ItemClearTime: return row.bestClearTime;
    case ItemContinues: return (uint32_t)(row.fewestContinues - 1);
    case ItemDamageDealt: return row.mostDamageDealt;
    case ItemDamageTaken: return (uint32_t)(row.leastDamageTaken - 1);
    case ItemCollectibles: return row.bestCollectibleShare;
    case ItemMoveVariety: return row.mostMoveVariety;
    case ItemBalance: return (uint32_t)(row.bestBalance - 1);
    case ItemSpecialStates: return row.mostSpecialStates;
    case ItemWindowHits: return row.mostWindowHits;
    case ItemDashRatio: return row.bestDashRatio;
    }
    return 0;
}

static void KeepBest(int item, StageRecordRow& row, int64_t figure)
{
    uint32_t value = (uint32_t)figure;
    if (HigherIsBetter(item)) {
        switch (item) {
        case ItemDamageDealt: if (value > row.mostDamageDealt) row.mostDamageDealt = value; break;
        case ItemCollectibles: if (value > row.bestCollectibleShare) row.bestCollectibleShare = value; break;
        case ItemMoveVariety: if (value > row.mostMoveVariety) row.mostMoveVariety = (uint16_t)value; break;
        case ItemSpecialStates: if (value > row.mostSpecialStates) row.mostSpecialStates = (uint16_t)value; break;
        case ItemWindowHits: if (value > row.mostWindowHits) row.mostWindowHits = (uint16_t)value; break;
        case ItemDashRatio: if (value > row.bestDashRatio) row.bestDashRatio = value; break;
        }
        return;
    }
    // Lowest is best; the field holds value + 1 (the time the value itself), 0 meaning none.
    uint32_t stored = item == ItemClearTime ? value : value + 1;
    uint32_t* field = item == ItemClearTime ? &row.bestClearTime
                      : item == ItemContinues ? &row.fewestContinues
                      : item == ItemDamageTaken ? &row.leastDamageTaken
                                                : &row.bestBalance;
    if (*field == 0 || *field > stored) *field = stored;
}

static bool StageIsGraded(int stage)
{
    return stage >= 0 && stage < StoryStageCount;
}

uint8_t EvaluateScoreItem(StageRecordRow& row, int item, bool store)
{
    if (item < 0 || item >= ScoreItemCount || !StageIsGraded(StageNumber)) {
        if (store && item >= 0 && item < ScoreItemCount) ResultItemPoints[item] = 0;
        return 0;
    }
    const StageScoreConstants& k = StageScoreTable[StageNumber];
    int64_t figure = StageFigure(item, k);
    int64_t points = 0;
    int grade = GradeFigure(item, figure, k, StageNumber, &points);
    if (store) {
        // A freak figure (a ratio of thousands of grazes to one dash) stays a sane score.
        if (points > INT32_MAX) points = INT32_MAX;
        if (points < 0) points = 0;
        ResultItemPoints[item] = (int32_t)points;
        KeepBest(item, row, figure);
    }
    return (uint8_t)grade;
}

int64_t ScoreItemFigure(int item)
{
    if (item < 0 || item >= ScoreItemCount || !StageIsGraded(StageNumber)) return 0;
    return StageFigure(item, StageScoreTable[StageNumber]);
}

uint8_t GradeRecordItem(int item, const StageRecordRow& row)
{
    if (item < 0 || item >= ScoreItemCount || !StageIsGraded(StageNumber)) return 0;
    return (uint8_t)GradeFigure(item, KeptFigure(item, row), StageScoreTable[StageNumber], StageNumber, nullptr);
}
