// The effect pool: one fixed array of effect records split into a back and a front layer, the
// ambient particles of the stage, and the full-screen distortions.
#pragma once
#include <cstdint>

// Values 5, 6, 7, 10 and 73 have no type: nothing spawns them.
enum EffectType : uint16_t {
    EffectHitSpark = 0,
    EffectBurstStreak = 1,
    EffectImpactRing = 2,
    EffectBurstFlash = 3,
    EffectBossShotSpark = 4,
    EffectShard = 8,
    EffectPlayerDash = 9,
    EffectFlyingSpark = 11,
    EffectAttackMote = 12,
    EffectDefeatDebris = 13,
    EffectDefeatRing = 14,
    EffectArcChip = 15,
    EffectEnemyAppear = 16,
    EffectMoveGlow = 17,
    EffectOrbTrail = 18,
    EffectMoveMote = 19,
    EffectPuff = 20,
    EffectSpecialStateFlash = 21,
    EffectSpecialMote = 22,
    EffectMipAttackGlow = 23,
    EffectMipShotEmitter = 24,
    EffectMipShotFlash = 25,
    EffectSmallFlash = 26,
    EffectShotGlow = 27,
    EffectShotFlare = 28,
    EffectEventFlash = 29,
    EffectMipShotDropper = 30,
    EffectAttackSpin = 31,
    EffectMipPhaseEmitter = 32,
    EffectGlow = 33,
    EffectShotTracker = 34,
    EffectMipFlash = 35,
    EffectKnockdownSpin = 36,
    EffectBossAttackGlow = 37,
    EffectFallingMote = 38,
    EffectSpecialFlare = 39,
    EffectBossOrbit = 40,
    EffectPlayerAura = 41,
    EffectActorGlow = 42,
    EffectEnemyMark = 43,
    EffectBossAura = 44,
    EffectShotHitMote = 45,
    EffectRaxCharge = 46,
    EffectRaxAura = 47,
    EffectRaxGrowth = 48,
    EffectRaxShotGlow = 49,
    EffectRaxShotMote = 50,
    EffectRaxShotFlash = 51,
    EffectRaxBlast = 52,
    EffectRaxBlastPuff = 53,
    EffectRaxShotPuff = 54,
    EffectSpecialWisp = 55,
    EffectShotTrail = 56,
    EffectAttackArcChip = 57,
    EffectRaxAttackGlow = 58,
    EffectRaxHalo = 59,
    EffectRisingMote = 60,
    EffectRisingSpray = 61,
    EffectMipFallingMote = 62,
    EffectAttackStart = 63,
    EffectAttackRing = 64,
    EffectAttackPuff = 65,
    EffectDownFlash = 66,
    EffectDownPuff = 67,
    EffectAttackBlink = 68,
    EffectAttackFlare = 69,
    EffectMoveBlink = 70,
    EffectMoveFlare = 71,
    EffectDelayedAttack = 72,
    EffectImpactGlow = 74,
    EffectSpreadBurst = 75,
    EffectGolShotTracker = 76,
    EffectGolMote = 77,
    EffectGolController = 78,
    EffectGolAnchor = 79,
    EffectGolShotEmitter = 80,
    EffectSpecialGlow = 81,
    EffectGolBouncer = 82,
    EffectGolHoming = 83,
    EffectGolFlash = 84,
    EffectGolAimer = 85,
    EffectUfoFlash = 86,
    EffectGolFrontGlow = 87,
    EffectGolBackFlash = 88,
    EffectGolLongGlow = 89,
    EffectGolSpark = 90,
    EffectFuzzballAttackGlow = 91,
    EffectDelayedPuff = 92,
    EffectMoveFlash = 93,
    EffectRingSpread = 94,
    EffectRingSpreadWide = 95,
    EffectSpreadBurstFlash = 96,
    EffectMoveGlowLong = 97,
    EffectMoveAura = 98,
    EffectMoveMoteFront = 99,
    EffectMoveFlashBoth = 100,
    EffectMoveMoteFast = 101,
    EffectComboFlash = 102,
    EffectFallingSpark = 103,
    EffectBossBlink = 104,
    EffectBossAttackFlash = 105,
    EffectBepField = 106,
    EffectBepShotFlash = 107,
    EffectBepAttackGlow = 108,
    EffectSpecialUpdraft = 109,
    EffectFollowUpMote = 110,
    EffectFallingSparkLong = 111,
    EffectFairyShotMote = 112,
    EffectSpreadBurstAttack = 113,
    EffectMessageTrigger = 114,
    EffectShotArcChip = 115,
    EffectEnemyAttackSign = 116,
    EffectFairyEmitter = 117,
    EffectFairyEmitterSlow = 118,
    EffectPlayerHold = 119,
    EffectEnemyHold = 120,
    EffectGhostMote = 121,
    EffectGhostMoteSmall = 122,
    EffectSkillFlash = 123,
    EffectBepShotBlink = 124,
    EffectKavShotFlash = 125,
    EffectHitFlash = 126,
    EffectKavShotFlare = 127,
    EffectRisingFlare = 128,
    EffectKavMote = 129,
    EffectJitterMote = 130,
    EffectKavFlash = 131,
    EffectKavShotBlink = 132,
    EffectKavAttackFlash = 133,
    EffectArcChipLarge = 134,
    EffectKavShotPuff = 135,
    EffectGolOrbit = 136,
    EffectKavShotTracker = 137,
    EffectKavShotMote = 138,
    EffectKavShotFlashFront = 139,
    EffectKavQuake = 140,
    EffectKavSummonGlow = 141,
    EffectKavShotHalo = 142,
    EffectKavShotBlinkFront = 143,
    EffectGimmickMote = 144,
    EffectGimmickField = 145,
    EffectBepAttackFlash = 146,
    EffectZorShotMote = 147,
    EffectZorGlow = 148,
    EffectZorSpreadBurst = 149,
    EffectZorSpark = 150,
    EffectZorFlash = 151,
    EffectZorSparkSmall = 152,
    EffectZorShotTracker = 153,
    EffectStoryQuake = 154,
    EffectStoryQuakeLoop = 155,
    EffectStoryDrift = 156,
    EffectFinalMote = 157,
    EffectSkillGlow = 158,
    EffectSkillFlashSmall = 159,
    EffectSkillMote = 160,
    EffectAimFlash = 161,
    EffectAttackGlow = 162,
    EffectAttackTracker = 163,
    EffectMoveGlowBack = 164,
    EffectMoveGlowFront = 165,
    EffectMoveMoteShort = 166,
    EffectMoveZoom = 167,
    EffectMoveFlashBack = 168,
    EffectMoveBlinkBack = 169,
    EffectLockOnMark = 170,
    EffectAttackFlashFront = 171,
    EffectStageGlow = 172,
    EffectKavShotEmitter = 173,
};

constexpr int EffectTypeCount = 174;
constexpr int EffectHistoryLength = 3;

// One record of Effects and of AmbientEffects. Every spawner starts from a zeroed record, so no
// field carries a dead effect's value; a release clears only active and the five flag bytes at
// the end, and the other fields keep their values until the record is taken again.
struct EffectRecord {
    uint16_t type;             // EffectType, or 500 + AmbientKind in AmbientEffects
    float x;
    float y;
    float z;                   // carried through histories and chains
    float vx;                  // per quarter step
    float vy;
    float speed;
    float historyX[EffectHistoryLength];  // positions at the start of the last three updates
    float historyY[EffectHistoryLength];
    float historyZ[EffectHistoryLength];
    uint16_t historyAngle[EffectHistoryLength];
    int32_t life;              // freed when it becomes exactly 0
    uint16_t lifeTotal;        // per type: the fade length, a spin angle, the glow's sound point
    int32_t param;
    uint16_t active;
    uint16_t angle;            // HalfDegree draw angle
    uint16_t variant;
    uint16_t chainLength;
    int32_t chainNext;         // next record of the chain in Effects, 0 = none
    uint8_t facing;
    uint8_t chainHidden;       // chain copies are not drawn by the layer passes
    uint8_t chained;
    uint8_t historyFrozen;
    uint8_t detached;
    uint8_t holdFrames;        // while nonzero the velocity does not move the record
};

// The back layer is drawn over the enemies and behind the player, the front layer after the
// shots; the two do not overlap, so each record belongs to exactly one pass.
struct EffectRange {
    int first;
    int last;
};
constexpr EffectRange BackLayerRange = {0, 511};
constexpr EffectRange FrontLayerRange = {512, 767};
constexpr int EffectCapacity = 768;
extern EffectRecord Effects[EffectCapacity];
extern int32_t EFFECT;   // records the last effect update processed
constexpr int NoEffectRecord = 999;   // the spawners' result when the layer had no free record

enum AmbientKind : uint16_t {
    AmbientRisingMote = 0,
    AmbientJumpRing = 1,
    AmbientEnemySpark = 2,
    AmbientRaxLower = 3,
    AmbientRaxUpper = 4,
    AmbientSideDrift = 5,
    AmbientGolRing = 6,
    AmbientParallaxMote = 7,
    AmbientGimmickBurst = 8,
    AmbientKavField = 9,
    AmbientDeepMote = 10,
    AmbientZorFlash = 11,
    AmbientCentreMote = 12,
    AmbientBackdrop = 13,
    AmbientActorMark = 14,
    AmbientActorHold = 15,
};

// Points sampled down an effect chain for a ribbon: entry n is the head, entry 0 the far end of
// the trail; entries past n are zero. A broken walk (an inactive member met) is not drawn.
constexpr int TrailPointCapacity = 64;
struct TrailPoints {
    uint8_t broken;
    float x[TrailPointCapacity];
    float y[TrailPointCapacity];
    uint16_t angle[TrailPointCapacity];   // HalfDegree
};

// Reads the chain from record head down n steps (n the head, 0 the far end). A chain that ends
// early repeats its last point; an inactive member, or a link outside the pool, breaks the sample.
TrailPoints SampleEffectTrail(int n, int head);

constexpr uint16_t AmbientTypeBase = 500;  // an ambient record's type is 500 + its kind
constexpr int AmbientEffectCapacity = 128;
extern EffectRecord AmbientEffects[AmbientEffectCapacity];

enum ScreenEffectKind : uint8_t {
    ScreenEffectShockRing = 0,
    ScreenEffectShockRingLarge = 1,
    ScreenEffectSwayX = 2,
    ScreenEffectPinch = 3,
    ScreenEffectPulseLens = 4,
    ScreenEffectRedFade = 5,
    ScreenEffectRedDissolve = 6,
    ScreenEffectTremor = 7,
    ScreenEffectTremorRise = 8,
    ScreenEffectPulseLensLarge = 9,
    ScreenEffectBurst = 10,
    ScreenEffectBossLens = 11,
    ScreenEffectWater = 12,
    ScreenEffectFlashTremor = 13,
    ScreenEffectTremorShort = 14,
    ScreenEffectBlackout = 15,
    ScreenEffectColumn = 16,
    ScreenEffectSidePanels = 17,
    ScreenEffectBurstWide = 18,
};

struct ScreenEffectRecord {
    uint8_t kind;              // ScreenEffectKind
    uint16_t active;
    float x;                   // world point; the full-frame kinds ignore it
    float y;
    int32_t timer;             // released when it reaches 0
    float angleA;              // spin angles of the bursts, in half-degrees
    float angleB;
};

constexpr int ScreenEffectCapacity = 16;
extern ScreenEffectRecord ScreenEffects[ScreenEffectCapacity];

// ---- Free records ---------------------------------------------------------------------------
// Every spawner and every module that fills Effects itself takes the lowest free record of its
// layer through TakeFreeEffect, which keeps a bitmap of the live records so that finding it does
// not walk the layer. The update refreshes the bitmap from the records every frame; code that
// clears the whole array between updates does it through ClearEffectRecords.

// Marks the lowest free record of the range live, zeroed but for active = 1. Returns its index, or
// NoEffectRecord when every record of the range is live.
int TakeFreeEffect(EffectRange range);
// The lowest free record of the range at or above index from, without taking it; NoEffectRecord
// when none is.
int FindFreeEffect(EffectRange range, int from);
void ClearEffectRecords();   // every record free and zeroed, as at a stage start

// ---- Spawners ------------------------------------------------------------------------------
// A world point of whatever record the hit concerns (the player, an enemy, a shot).
struct EffectPoint {
    float x;
    float y;
};
struct PlayerRecord;
struct EnemyRecord;
struct ShotRecord;
EffectPoint PointOf(const PlayerRecord& player);
EffectPoint PointOf(const EnemyRecord& enemy);
EffectPoint PointOf(const ShotRecord& shot);
// Where an enemy is hit: its position moved by its type's hit offset, mirrored by its facing.
EffectPoint HitCentreOf(const EnemyRecord& enemy);

// Hits of the player's attacks on enemies come with the enemy's hit centre as the source, hits of
// enemy shots on the player with the player as a and the shot as b. The spark, ring and burst are
// placed 24 px from the source toward the target. Results: the record placed (the ring of a
// burst), or NoEffectRecord.
void SpawnHitSparkAtTarget(EffectPoint target, int variant, int angle);
int SpawnHitSparkFromEnemy(const EnemyRecord& enemy, EffectPoint target, int variant, int angle);
int SpawnHitSparkBetween(EffectPoint a, EffectPoint b, int variant, int angle);
int SpawnImpactRingBetween(EffectPoint a, EffectPoint b);
int SpawnImpactRingFromEnemy(const EnemyRecord& enemy, EffectPoint target);
void SpawnHitBurstAtObject(EffectPoint object, int angle);
int SpawnHitBurstFromEnemy(const EnemyRecord& enemy, EffectPoint target, int angle, uint8_t shortBurst);
int SpawnHitBurstBetween(EffectPoint a, EffectPoint b, int angle);
// Follows the head record with copies in the back layer; a chain that cannot be placed whole
// drops its head too. A nonzero hold detaches the head and holds it still for that many ticks.
void ChainEffectCopies(int copies, int needed, int head, uint8_t hold);
void SpawnEnemyAppearEffect(const EnemyRecord& enemy);
void SpawnDefeatExplosion(const EnemyRecord& enemy);
void SpawnPlayerDashEffect(const PlayerRecord& player);
void SpawnGlowEffect(float x, float y, int life, int soundAt, int param);
void SpawnEnemyMarkEffect(const EnemyRecord& enemy);
// The generic spawners: the first free record of the layer, nothing when the layer is full.
void SpawnBackEffect(int chainLength, float x, float y, int type, int life, int param, int angle);
void SpawnFrontEffect(int chainLength, float x, float y, int type, int life, int param, int angle);
// Moving records fly along direction at speed per quarter step. A back record spawned with
// atStart 0 starts far enough behind (x, y) to arrive there as its life ends at normal speed.
void SpawnMovingBackEffect(int direction, float x, float y, float speed, int type, int life,
                           uint8_t atStart, int param, int drawAngle);
void SpawnMovingFrontEffect(int direction, float x, float y, float speed, int type, int life,
                            int param, int drawAngle);
// The first free ambient record becomes type 500 + kind with that kind's start values; a is a band,
// an enemy record or a variant, by kind. Nothing when all are live, or for a kind outside 0..15 or
// an enemy record that does not exist.
void SpawnAmbientEffect(int kind, int a);

// ---- Update --------------------------------------------------------------------------------
void UpdateStageAmbientEffects();
void UpdateEffects();
// The type's own rule for record index, run by the update after the history and chain step.
void RunEffectTypeRule(int index);
void UpdateScreenEffects();
// The first free screen-effect record takes the world point, kind and timer; nothing when all are live.
void SpawnScreenEffect(float x, float y, uint8_t kind, int32_t timer);

// The effect passes of the frame: the back layer behind the player, the front layer over the
// shots, and the full-screen distortions (pass 0 samples StageTarget, pass 1 WorkTargetA).
void DrawBackEffects();
void DrawFrontEffects();
void DrawScreenEffects(int pass);
