/*
 * Fills the effect pool with showcase records placed across the camera's view, so that each effect
 * layer can be pictured. SpawnEffectShowcase picks a set from its number. Set 0 goes to
 * SpawnEveryTypeGrid, which makes a few demo spawns and then one back-layer record per effect type
 * on a fixed grid. Sets 1 to 6 first clear the pool, then lay one of the Shown tables out in an
 * even grid through Place. Place takes a free slot from the front or back layer range and writes
 * the table's fields straight into the Effects record, starting a chain of copies for ribbon
 * entries.
 */
#include "tools/scenerunner/effect_showcase.h"
#include <cstring>
#include "enemies/enemies.h"
#include "render/render.h"

namespace {

// One record of every type, 15 to a row across the view.
constexpr int GridColumns = 15;
// Pixel offset of the grid's first cell from the view's top-left corner.
constexpr float GridLeft = 40;
constexpr float GridTop = 60;
// Spacing between neighbouring cells, across and down.
constexpr float GridStepX = 50;
constexpr float GridStepY = 30;

// Places the demo spawns at fixed offsets from the view's corner, then the type grid. Example:
// type 17 falls in column 2, row 1, which puts it at left + 140, top + 90.
void SpawnEveryTypeGrid(float left, float top)
{
    SpawnHitBurstBetween({left + 200, top + 120}, {left + 300, top + 120}, 90);
    // Only the type and the position are set; every other field of the record stays
    // zero-initialised for SpawnDefeatExplosion to read.
    EnemyRecord enemy{};
    enemy.typeId = EnemyTypeWhiteFuzzball;
    enemy.E_X = left + 600;
    enemy.E_Y = top + 120;
    SpawnDefeatExplosion(enemy);
    SpawnBackEffect(3, left + 400, top + 60, EffectMoveGlow, EffectShowcasePeriod, 0, 0);
    SpawnMovingBackEffect(0, left + 700, top + 400, 1.0f, EffectMoveMote, EffectShowcasePeriod / 4, 0, 0, 0);
    SpawnMovingFrontEffect(180, left + 100, top + 400, 0.5f, EffectMoveMoteFront, EffectShowcasePeriod, 0, 0);
    // Every type from 0 to EffectTypeCount - 1 gets one back-layer record, filled row by row, 15
    // to a row.
    for (int type = 0; type < EffectTypeCount; type++) {
        float x = left + GridLeft + GridStepX * (float)(type % GridColumns);
        float y = top + GridTop + GridStepY * (float)(type / GridColumns);
        SpawnBackEffect(0, x, y, type, EffectShowcasePeriod, 0, 0);
    }
}

// One showcase record: its layer, type and fields at spawn, and for ribbons the copies that
// follow a moving head.
struct Shown {
    // Picks the front layer range over the back one when Place takes a slot.
    bool front;
    // Written into the record as they stand; angle and variant are narrowed to 16 bits.
    int type, life, param, angle, variant;
    int copies;          // a chain of copies behind a head moving at 2 px per quarter step
};

// Each table is laid out in its own order, left to right and then row by row, with the column
// count given in ShowSets.
const Shown BackSprites[] = {
    {false, EffectHitSpark, 8, 0, 40, 0, 0},       {false, EffectHitSpark, 8, 0, 80, 1, 0},
    {false, EffectHitSpark, 8, 0, 120, 2, 0},      {false, EffectHitSpark, 16, 0, 30, 3, 0},
    {false, EffectBurstFlash, 8, 0, 0, 0, 0},      {false, EffectBossShotSpark, 8, 0, 0, 0, 0},
    {false, EffectShard, 16, 1, 90, 0, 0},         {false, 10, 16, 0, 0, 1, 0},
    {false, EffectFlyingSpark, 16, 1, 0, 0, 0},    {false, EffectDefeatDebris, 48, 0, 0, 0, 0},
    {false, EffectDefeatDebris, 48, 0, 0, 1, 0},   {false, EffectEnemyAppear, 32, 0, 0, 0, 0},
    {false, EffectMoveGlow, 48, 0, 0, 0, 0},       {false, EffectOrbTrail, 16, 0, 0, 0, 0},
    {false, EffectMoveMote, 24, 20, 0, 0, 0},      {false, EffectPuff, 24, 6, 0, 0, 0},
    {false, EffectSpecialStateFlash, 16, 2, 0, 0, 0}, {false, EffectGlow, 60, 0, 0, 0, 0},
    {false, EffectShotTracker, 24, 0, 0, 0, 0},    {false, EffectEnemyMark, 40, 0, 0, 0, 0},
    {false, EffectBossAura, 64, 0, 0, 0, 0},       {false, EffectRaxShotFlash, 32, 0, 0, 0, 0},
    {false, EffectRaxShotPuff, 24, 2, 0, 0, 0},    {false, EffectShotTrail, 24, 20, 0, 0, 0},
    {false, EffectAttackArcChip, 24, 1, 0, 0, 0},  {false, EffectRisingMote, 24, 20, 0, 0, 0},
    {false, EffectRisingSpray, 24, 20, 0, 0, 0},   {false, EffectAttackPuff, 24, 20, 0, 0, 0},
    {false, EffectDownFlash, 12, 0, 0, 0, 0},      {false, EffectGolMote, 24, 20, 0, 0, 0},
    {false, EffectGolAnchor, 12, 0, 0, 0, 0},      {false, EffectGolSpark, 8, 0, 0, 0, 0},
    {false, EffectFuzzballAttackGlow, 48, 0, 0, 0, 0}, {false, EffectComboFlash, 3, 0, 0, 0, 0},
    {false, EffectBossBlink, 3, 0, 0, 0, 0},       {false, EffectBossAttackFlash, 16, 0, 0, 0, 0},
    {false, EffectEnemyAttackSign, 16, 0, 20, 0, 0}, {false, EffectGhostMote, 24, 20, 0, 0, 0},
    {false, EffectGhostMoteSmall, 24, 20, 0, 0, 0}, {false, EffectSkillFlash, 24, 0, 0, 0, 0},
    {false, EffectKavShotFlash, 24, 0, 0, 0, 0},   {false, EffectKavMote, 16, 0, 45, 0, 0},
    {false, EffectArcChipLarge, 24, 2, 0, 0, 0},   {false, EffectKavShotPuff, 24, 0, 0, 0, 0},
    {false, EffectBepAttackFlash, 12, 1, 0, 0, 0}, {false, EffectZorSpark, 8, 0, 0, 0, 0},
    {false, EffectZorFlash, 16, 0, 90, 0, 0},      {false, EffectZorSparkSmall, 8, 60, 0, 0, 0},
    {false, EffectStoryDrift, 60, 0, 0, 0, 0},     {false, EffectSkillGlow, 24, 0, 0, 0, 0},
    {false, EffectSkillFlashSmall, 16, 0, 0, 0, 0}, {false, EffectSkillMote, 16, 1, 0, 0, 0},
    {false, EffectMoveBlinkBack, 3, 0, 0, 0, 0},   {false, EffectArcChip, 24, 0, 0, 0, 0},
};

const Shown Squares[] = {
    {false, EffectBurstStreak, 24, 1, 0, 0, 0},    {false, EffectImpactRing, 24, 90, 0, 0, 0},
    {false, EffectPlayerDash, 24, 630, 0, 0, 0},   {false, EffectDefeatRing, 24, 0, 0, 0, 0},
    {false, EffectAttackSpin, 48, 16, 0, 0, 0},    {false, EffectKnockdownSpin, 24, 90, 0, 0, 0},
    {false, EffectBossAttackGlow, 24, 90, 0, 0, 0}, {false, EffectRaxAttackGlow, 24, 0, 0, 0, 0},
    {false, EffectDownPuff, 12, 0, 0, 0, 0},       {false, 73, 24, 90, 0, 0, 0},
    {false, EffectImpactGlow, 24, 90, 0, 0, 0},    {false, EffectSpecialGlow, 24, 90, 0, 0, 0},
    {false, EffectMoveFlashBoth, 12, 0, 0, 0, 0},  {false, EffectHitFlash, 12, 90, 0, 0, 0},
    {false, EffectZorGlow, 24, 90, 0, 0, 0},       {false, EffectMoveGlowBack, 24, 90, 0, 0, 0},
    {false, EffectMoveFlashBack, 16, 90, 0, 0, 0}, {true, EffectMipShotFlash, 24, 0, 0, 0, 0},
    {true, EffectAttackGlow, 24, 0, 0, 0, 0},      {true, EffectSmallFlash, 8, 0, 0, 0, 0},
    {true, EffectShotGlow, 24, 0, 0, 0, 0},        {true, EffectSpecialFlare, 32, 90, 0, 0, 0},
    {true, EffectGolFlash, 8, 0, 0, 0, 0},         {true, EffectGolFrontGlow, 24, 0, 0, 0, 0},
    {true, EffectMoveFlashBoth, 12, 0, 0, 0, 0},   {true, EffectKavShotFlashFront, 12, 0, 0, 0, 0},
    {true, EffectMoveMoteFast, 24, 40, 0, 0, 0},   {true, EffectBepAttackGlow, 64, 90, 0, 0, 0},
    {true, EffectFollowUpMote, 48, 40, 0, 0, 0},   {true, EffectGimmickMote, 48, 40, 0, 0, 0},
    {true, EffectKavShotFlare, 16, 0, 0, 0, 0},    {true, EffectAttackFlashFront, 16, 90, 0, 0, 0},
    {true, EffectKavShotEmitter, 16, 90, 0, 0, 0}, {true, EffectUfoFlash, 8, 0, 1, 0, 0},
    {true, EffectBepShotBlink, 8, 0, 1, 0, 0},     {true, EffectKavShotBlink, 8, 0, 0, 0, 0},
    {true, EffectFairyEmitter, 120, 1, 0, 0, 0},   {true, EffectFairyEmitterSlow, 120, 1, 0, 0, 0},
};

// Entries with a nonzero copy count become moving ribbon heads in Place; the others are single
// still records.
const Shown RibbonsAndRings[] = {
    {false, EffectBurstStreak, 16, 0, 0, 0, 1},    {false, EffectSpreadBurst, 15, 0, 0, 0, 8},
    {false, EffectSpreadBurstFlash, 15, 0, 0, 0, 8}, {false, EffectZorSpreadBurst, 15, 0, 0, 0, 8},
    {false, EffectGolHoming, 55, 0, 0, 0, 16},     {false, EffectGolShotTracker, 200, 0, 0, 0, 16},
    {false, EffectKavShotHalo, 90, 0, 0, 0, 0},    {true, EffectSpreadBurst, 15, 0, 0, 0, 8},
    {true, EffectRingSpread, 15, 0, 0, 0, 8},      {true, EffectRingSpreadWide, 15, 0, 0, 0, 8},
    {true, EffectSpreadBurstFlash, 15, 0, 0, 0, 8}, {true, EffectSpreadBurstAttack, 23, 0, 0, 0, 8},
    {true, EffectZorShotTracker, 200, 0, 0, 0, 16}, {true, EffectAttackTracker, 200, 0, 0, 0, 16},
    {true, EffectGolShotTracker, 200, 0, 0, 0, 16}, {true, EffectKavShotTracker, 200, 0, 0, 0, 16},
    {false, EffectAttackStart, 24, 48, 0, 0, 0},   {false, EffectAimFlash, 24, 48, 0, 0, 0},
    {true, EffectRaxGrowth, 24, 0, 0, 0, 0},       {true, EffectAttackRing, 24, 80, 0, 0, 0},
};

const Shown BeamsAndPillars[] = {
    {false, EffectRaxBlastPuff, 24, 0, 30, 0, 0},  {false, EffectGolShotEmitter, 40, 0, 700, 0, 0},
    {false, EffectGolAimer, 40, 0, 20, 0, 0},      {false, EffectKavAttackFlash, 12, 0, 0, 0, 0},
    {false, EffectKavQuake, 100, 0, 0, 0, 0},      {false, EffectKavSummonGlow, 90, 0, 0, 0, 0},
    {true, EffectMipAttackGlow, 40, 0, 0, 0, 0},   {true, EffectRaxShotGlow, 40, 0, 690, 0, 0},
    {true, EffectMoveBlink, 12, 64, 45, 0, 0},     {true, EffectBepShotFlash, 12, 0, 630, 0, 0},
    {true, EffectMoveMoteShort, 12, 0, 0, 0, 0},   {true, EffectMoveAura, 120, 0, 0, 0, 0},
};

// Several of these lives run far past the 120-frame showcase period.
const Shown BossEffects[] = {
    {false, EffectMipShotEmitter, 500, 0, 0, 0, 0}, {false, EffectMipShotEmitter, 440, 1, 0, 0, 0},
    {false, EffectMipFallingMote, 32, 0, 0, 0, 0}, {false, EffectMipPhaseEmitter, 9640, 0, 0, 0, 0},
    {false, EffectRaxCharge, 280, 0, 0, 0, 0},     {false, EffectRaxAura, 9008, 0, 0, 0, 0},
    {false, EffectRaxBlast, 300, 0, 0, 0, 0},      {false, EffectGolBackFlash, 24, 0, 0, 0, 0},
    {false, EffectBepField, 1000, 0, 0, 0, 0},     {false, EffectGimmickField, 3000, 0, 0, 0, 0},
    {false, EffectMoveZoom, 96, 0, 0, 0, 0},
};

const Shown FrontSprites[] = {
    {true, EffectAttackMote, 16, 0, 0, 0, 0},      {true, EffectArcChip, 24, 1, 0, 0, 0},
    {true, EffectMoveMote, 24, 20, 0, 0, 0},       {true, EffectPuff, 24, 6, 0, 0, 0},
    {true, EffectSpecialMote, 60, 0, 0, 0, 0},     {true, EffectShotFlare, 24, 0, 0, 0, 0},
    {true, EffectEventFlash, 64, 0, 0, 0, 0},      {true, EffectMipFlash, 16, 0, 0, 0, 0},
    {true, EffectFallingMote, 60, 1, 0, 0, 0},     {true, EffectBossOrbit, 24, 0, 0, 0, 0},
    {true, EffectPlayerAura, 116, 0, 0, 0, 0},     {true, EffectActorGlow, 64, 2, 0, 0, 0},
    {true, EffectEnemyMark, 40, 0, 0, 0, 0},       {true, EffectShotHitMote, 25, 0, 0, 0, 0},
    {true, EffectRaxShotMote, 32, 0, 0, 0, 0},     {true, EffectSpecialWisp, 120, 0, 0, 0, 0},
    {true, EffectRaxHalo, 60, 0, 0, 0, 0},         {true, EffectAttackBlink, 4, 0, 0, 0, 0},
    {true, EffectAttackFlare, 60, 100, 0, 0, 0},   {true, EffectMoveFlare, 48, 0, 0, 0, 0},
    {true, EffectDelayedAttack, 48, 2, 0, 0, 0},   {true, EffectGolMote, 24, 20, 0, 0, 0},
    {true, EffectGolLongGlow, 160, 0, 0, 0, 0},    {true, EffectMoveFlash, 6, 0, 0, 0, 0},
    {true, EffectMoveGlowLong, 40, 0, 0, 0, 0},    {true, EffectMoveMoteFront, 24, 0, 0, 0, 0},
    {true, EffectFallingSpark, 40, 0, 0, 0, 0},    {true, EffectFallingSparkLong, 40, 0, 0, 0, 0},
    {true, EffectFairyShotMote, 24, 4, 0, 0, 0},   {true, EffectShotArcChip, 24, 1, 0, 0, 0},
    {true, EffectPlayerHold, 60, 0, 0, 0, 0},      {true, EffectEnemyHold, 60, 0, 1, 0, 0},
    {true, EffectRisingFlare, 24, 20, 0, 0, 0},    {true, EffectJitterMote, 32, 0, 0, 0, 0},
    {true, EffectKavFlash, 16, 0, 0, 0, 0},        {true, EffectGolOrbit, 24, 1, 0, 0, 0},
    {true, EffectKavShotMote, 24, 0, 0, 0, 0},     {true, EffectKavShotBlinkFront, 8, 0, 0, 0, 0},
    {true, EffectZorShotMote, 16, 0, 0, 0, 0},     {true, EffectFinalMote, 24, 0, 0, 0, 0},
    {true, EffectMoveGlowFront, 30, 0, 0, 0, 0},   {true, EffectLockOnMark, 96, 0, 0, 0, 0},
    {true, EffectStageGlow, 32, 0, 0, 0, 0},       {true, EffectUfoFlash, 8, 0, 0, 0, 0},
    {true, EffectBepShotBlink, 8, 0, 0, 0, 0},
};

// One showcase set: its table, the number of entries in it, and how many grid columns they fill.
struct ShowSet {
    const Shown* rows;
    int count;
    int columns;
};

// Indexed by set - 1, because set 0 is the type grid and has no table; that leaves six entries for
// seven sets.
const ShowSet ShowSets[EffectShowcaseSetCount - 1] = {
    {BackSprites, sizeof BackSprites / sizeof *BackSprites, 9},
    {Squares, sizeof Squares / sizeof *Squares, 7},
    {RibbonsAndRings, sizeof RibbonsAndRings / sizeof *RibbonsAndRings, 5},
    {BeamsAndPillars, sizeof BeamsAndPillars / sizeof *BeamsAndPillars, 4},
    {BossEffects, sizeof BossEffects / sizeof *BossEffects, 4},
    {FrontSprites, sizeof FrontSprites / sizeof *FrontSprites, 9},
};

// Writes one table entry into a free Effects record at (x, y). Fields that the table does not
// carry are set to the fixed values below.
void Place(const Shown& s, float x, float y)
{
    int index = TakeFreeEffect(s.front ? FrontLayerRange : BackLayerRange);
    // When the layer's range has no free record, the entry is dropped with no other trace.
    if (index == NoEffectRecord) return;
    EffectRecord& e = Effects[index];
    e.type = (uint16_t)s.type;
    e.x = x;
    e.y = y;
    e.life = s.life;
    e.param = s.param;
    e.angle = (uint16_t)s.angle;
    e.variant = (uint16_t)s.variant;
    // Only EffectGlow gets a total life, 56; every other type gets 0.
    e.lifeTotal = s.type == EffectGlow ? 56 : 0;
    e.facing = 1;
    // EffectRaxGrowth is the only entry given a speed.
    if (s.type == EffectRaxGrowth) e.speed = 40;
    if (s.copies == 0) return;
    // The head climbs to the upper right and its copies trail behind it.
    e.vx = 2;
    e.vy = -1;
    // Replaces the table's angle for every chained head.
    e.angle = 27;
    // Fills the whole history with the spawn point and angle, so the copies start stacked on the
    // head instead of at stale positions.
    for (int k = 0; k < EffectHistoryLength; k++) {
        e.historyX[k] = x;
        e.historyY[k] = y;
        e.historyAngle[k] = e.angle;
    }
    // Marks the record as a chain head of s.copies copies, then passes its index to
    // ChainEffectCopies.
    e.chainLength = (uint16_t)s.copies;
    e.chained = 1;
    ChainEffectCopies(s.copies, s.copies, index, 0);
}

}  // namespace

// Lays out set `set` over the 800 x 450 view from the camera's corner.
void SpawnEffectShowcase(int set)
{
    // The int cast drops the camera's fraction, so positions are measured from a whole-pixel
    // corner.
    float left = (float)(int)CameraX;
    float top = (float)(int)CameraY;
    set %= EffectShowcaseSetCount;
    if (set == 0) {
        SpawnEveryTypeGrid(left, top);
        return;
    }
    // Each set starts on an empty pool, so the long-lived effects of the last one do not cover it.
    ClearEffectRecords();
    // Rows are the ceiling of count over columns, and each record sits at the centre of its cell.
    // Example: BossEffects has 11 entries in 4 columns, giving 3 rows of 200 x 150 px cells. Entry
    // 5 lands in column 1, row 1, at left + 300, top + 225.
    const ShowSet& s = ShowSets[set - 1];
    int rows = (s.count + s.columns - 1) / s.columns;
    float stepX = 800.0f / (float)s.columns;
    float stepY = 450.0f / (float)rows;
    for (int k = 0; k < s.count; k++)
        Place(s.rows[k], left + stepX * ((float)(k % s.columns) + 0.5f), top + stepY * ((float)(k / s.columns) + 0.5f));
}
