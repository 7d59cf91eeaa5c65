// Hit sparks, impact rings, hit bursts and the enemies' defeat explosion. Their
// random draws are part of every replay: a spawner that walks the back layer draws for every
// record it looks at, free or not, and draws for a piece only once a record becomes that piece.
#include "core/core.h"
#include "enemies/enemies.h"
#include "platform/random.h"
#include "player/player.h"
#include "render/effects/effect_slots.h"
#include "render/effects/effects.h"

// The whole pixel 24 px from the source toward the target, where a hit shows.
static EffectPoint AimPoint(EffectPoint source, EffectPoint target)
{
    int phi = AngleToPoint((int)source.x, (int)source.y, (int)target.x, (int)target.y);
    return {(float)(int)(source.x + 24.0f * CosTable[phi]), (float)(int)(source.y + 24.0f * NegSinTable[phi])};
}

// Variants 1 and 3 scatter within 12 half-degrees of the hit's angle (3 lasts longer); the others
// point anywhere. Variant 4 keeps the angle exactly and is stored as 3.
static int SpawnHitSpark(EffectPoint at, int variant, int angle, bool exactVariant)
{
    int index = TakeFreeEffect(BackLayerRange);
    if (index == NoEffectRecord) return index;
    EffectRecord& e = Effects[index];
    e.type = EffectHitSpark;
    e.x = at.x;
    e.y = at.y;
    e.variant = (uint16_t)variant;
    if (variant == 1 || variant == 3) {
        e.angle = (uint16_t)WrapHalfDegree(RandomInt(24) + angle + 708);
        e.life = variant == 3 ? 16 : 8;
    } else if (variant == 4 && exactVariant) {
        e.angle = (uint16_t)WrapHalfDegree(angle);
        e.variant = 3;
        e.life = 16;
    } else {
        e.angle = (uint16_t)RandomInt(719);
        e.life = 8;
    }
    return index;
}

void SpawnHitSparkAtTarget(EffectPoint target, int variant, int angle)
{
    SpawnHitSpark(target, variant, angle, false);
}

int SpawnHitSparkFromEnemy(const EnemyRecord& enemy, EffectPoint target, int variant, int angle)
{
    return SpawnHitSpark(AimPoint(HitCentreOf(enemy), target), variant, angle, true);
}

int SpawnHitSparkBetween(EffectPoint a, EffectPoint b, int variant, int angle)
{
    return SpawnHitSpark(AimPoint(a, b), variant, angle, false);
}

// The numbers a walk of the back layer draws for each record it looks at, free or not.
using RecordDraws = void (*)(int numbers[2]);

static void DrawRingNumber(int numbers[2])
{
    numbers[0] = RandomInt(24);
}

static void DrawBurstNumbers(int numbers[2])
{
    numbers[0] = RandomInt(72);
    numbers[1] = RandomInt(12);
}

static void DrawDefeatNumbers(int numbers[2])
{
    numbers[0] = RandomInt(7);
    numbers[1] = RandomInt(16);
}

// The next free back record at or above from, having drawn for every record up to it (or to the
// end of the layer when none is free); numbers keeps the last record's draws.
static int WalkToFreeBackRecord(int from, RecordDraws draw, int numbers[2])
{
    int index = FindFreeEffect(BackLayerRange, from);
    int examined = index == NoEffectRecord ? BackLayerRange.last : index;
    for (int i = from; i <= examined; i++) draw(numbers);
    return index;
}

// The ring's search draws one number up front and one per record it looks at; none is used.
static int SpawnImpactRing(EffectPoint at)
{
    RandomInt(1);
    int numbers[2] = {};
    int index = WalkToFreeBackRecord(BackLayerRange.first, DrawRingNumber, numbers);
    if (index == NoEffectRecord) return index;
    ClaimEffect(index);
    EffectRecord& e = Effects[index];
    e.type = EffectImpactRing;
    e.x = at.x;
    e.y = at.y;
    e.life = 32;
    return index;
}

int SpawnImpactRingBetween(EffectPoint a, EffectPoint b)
{
    return SpawnImpactRing(AimPoint(a, b));
}

int SpawnImpactRingFromEnemy(const EnemyRecord& enemy, EffectPoint target)
{
    return SpawnImpactRing(AimPoint(HitCentreOf(enemy), target));
}

// Places e at origin + distance along angle, moving at speed along it.
static void LaunchFrom(EffectRecord& e, EffectPoint origin, int angle, float distance, float speed)
{
    e.angle = (uint16_t)angle;
    e.vx = speed * CosTable[angle];
    e.vy = speed * NegSinTable[angle];
    e.x = origin.x + distance * CosTable[angle];
    e.y = origin.y + distance * NegSinTable[angle];
}

// Piece c of a hit burst in record index: 0 the ring, 1..8 shards, 9..16 streaks, 17 the flash.
// rA and rB are the two numbers drawn for the record; s alternates the side the piece flies to.
static void PlaceBurstPiece(int index, int c, EffectPoint origin, int a, int rA, int rB)
{
    EffectRecord& e = Effects[index];
    int s = c % 2 == 0 ? 1 : -1;
    if (c == 0) {
        e.type = EffectImpactRing;
        e.x = origin.x;
        e.y = origin.y;
        e.angle = (uint16_t)WrapHalfDegree(720 - a);
        e.life = 32;
        e.param = 148 - rB;
    } else if (c <= 8) {
        e.type = EffectShard;
        int theta = WrapHalfDegree(a + s * rA + 720);
        LaunchFrom(e, origin, theta, 32.0f, 3.0f - 0.02f * (float)rB * (float)rB);
        e.life = 16;
        int r1 = RandomInt(180);
        int r2 = RandomInt(56);
        e.lifeTotal = (uint16_t)WrapHalfDegree((r2 + r1 * (c / 4) + 1) * s + 720);
        e.param = (c - 1) / 4;
        e.variant = (uint16_t)RandomInt(5);
    } else if (c <= 16) {
        e.type = EffectBurstStreak;
        int theta = WrapHalfDegree(a + 2 * s * rA + 720);
        LaunchFrom(e, origin, theta, 32.0f, 20.0f - 0.04f * (float)rB * (float)rB);
        for (int k = 0; k < EffectHistoryLength; k++) {
            e.historyX[k] = e.x;
            e.historyY[k] = e.y;
            e.historyAngle[k] = e.angle;
        }
        e.life = 16 + RandomInt(8);
        e.chainLength = 1;
        e.chained = 1;
        // The head waits 8 ticks while its copy flies ahead: the streak stretches out.
        ChainEffectCopies(1, 1, index, 8);
    } else {
        e.type = EffectBurstFlash;
        LaunchFrom(e, origin, WrapHalfDegree(a), 48.0f, 12.0f);
        e.life = 8;
    }
}

// The three bursts share this walk. Where the player's hitBurstDone is honoured and set, the
// burst starts at the first shard (the ring was shown by an earlier hit of the same attack).
static int SpawnHitBurst(EffectPoint origin, int a, bool honoursRingShown, int pieceEnd)
{
    int c = honoursRingShown && Player.hitBurstDone ? 1 : 0;
    int ring = NoEffectRecord;
    int next = BackLayerRange.first;
    while (c < pieceEnd) {
        int numbers[2] = {};
        int index = WalkToFreeBackRecord(next, DrawBurstNumbers, numbers);
        if (index == NoEffectRecord) break;
        ClaimEffect(index);
        PlaceBurstPiece(index, c, origin, a, numbers[0], numbers[1]);
        if (c == 0) {
            ring = index;
            if (honoursRingShown) Player.hitBurstDone = 1;
        }
        next = index + 1;
        c++;
    }
    return ring;
}

constexpr int BurstPieces = 18;
constexpr int ShortBurstPieces = 9;

void SpawnHitBurstAtObject(EffectPoint object, int angle)
{
    SpawnHitBurst(object, angle, true, BurstPieces);
}

int SpawnHitBurstFromEnemy(const EnemyRecord& enemy, EffectPoint target, int angle, uint8_t shortBurst)
{
    EffectPoint origin = AimPoint(HitCentreOf(enemy), target);
    return SpawnHitBurst(origin, angle, true, shortBurst ? ShortBurstPieces : BurstPieces);
}

int SpawnHitBurstBetween(EffectPoint a, EffectPoint b, int angle)
{
    return SpawnHitBurst(AimPoint(a, b), angle, false, BurstPieces);
}

constexpr int DefeatPieces = 18;

// Piece c of a defeat explosion: two spinning rings, then sixteen pieces of debris in rings of
// four, each ring a little faster; the middle six pieces (variant 1) start further out.
static void PlaceDefeatPiece(EffectRecord& e, int c, EffectPoint centre, int base, int r16)
{
    int k = 180 * c;
    if (c < 2) {
        e.type = EffectDefeatRing;
        e.angle = (uint16_t)WrapHalfDegree(RandomInt(32) + k + base);
        e.lifeTotal = (uint16_t)(RandomInt(179) + k);
        e.x = centre.x;
        e.y = centre.y;
        e.life = 24;
        e.variant = (uint16_t)(RandomInt(2) + 1);
        return;
    }
    e.type = EffectDefeatDebris;
    e.variant = (uint16_t)((c - 2) / 6 % 2);
    int theta = WrapHalfDegree(RandomInt(90) + k - 360);
    float speed = 0.375f * (float)((c - 2) / 4) + 0.125f + 0.025f * (float)r16;
    LaunchFrom(e, centre, theta, 24.0f, speed);
    if (e.variant == 1) {
        e.x += 16.0f * e.vx;
        e.y += 16.0f * e.vy;
    }
    e.life = 48;
}

void SpawnDefeatExplosion(const EnemyRecord& enemy)
{
    EffectPoint centre = HitCentreOf(enemy);
    int base = RandomInt(719);
    int next = BackLayerRange.first;
    for (int c = 0; c < DefeatPieces; c++) {
        int numbers[2] = {};
        int index = WalkToFreeBackRecord(next, DrawDefeatNumbers, numbers);
        if (index == NoEffectRecord) return;
        ClaimEffect(index);
        PlaceDefeatPiece(Effects[index], c, centre, base, numbers[1]);
        next = index + 1;
    }
}
