// The spells' objects as their moves spawn them: S1's thrown charge and its bursts, S2's fanned
// blades, S10's arc of blows, S4's shards and cuts about the locked enemy, S8's strike, S11's
// drops, and the pillars the special states raise.
#include "core/core.h"
#include "enemies/enemies.h"
#include "platform/random.h"
#include "player/attack_hit_steps.h"
#include "player/attack_object_init.h"
#include "render/effects/effects.h"
#include "render/render.h"
#include "stage/stage.h"

enum {
    PillarFlares = 8,
};

// The locked enemy, or none when no lock is held (it may have ended between the hit that set it
// and this spawn): objects placed at the lock then stay where they were spawned.
static const EnemyRecord* LockedEnemyRecord()
{
    return LockedEnemy < EnemyRecordCount ? &EnemyRecords[LockedEnemy] : nullptr;
}

static void PlaceAtLockedEnemy(ShotRecord& o)
{
    if (const EnemyRecord* e = LockedEnemyRecord()) {
        o.x = e->E_X;
        o.y = e->E_Y;
    }
}

// S1: parameters 100 and 101 are the thrown charge (p the direction), which hits nothing itself;
// below 100 the bursts its flames leave, direction q mod 2, each burst (q div 2) higher and larger.
static CreationEnd InitS1Object(int32_t q, ShotRecord& o)
{
    if (q >= 100) {
        int p = q % 100;
        o.param = (int16_t)p;
        o.active = 2;
        o.angle = (uint16_t)WrapHalfDegree((2 - p) * 360);
        o.vx = (float)(1 - 2 * p);
        o.x = Player.x + 8 - 16 * (float)p;
        o.y = Player.y;
        return CreationReturns;
    }
    int burst = q / 2;
    o.param = (int16_t)q;
    o.angle = (uint16_t)WrapHalfDegree((2 - q) * 360);
    o.y -= (float)(13 * burst);
    float k = 0.75f + 0.15f * (float)burst;
    o.width = (uint16_t)(int)(160.0f * k);
    o.height = (uint16_t)(int)(192.0f * k);
    o.noTerrain = 1;
    o.guardPiercing = 1;
    return CreationSounds;
}

// S2's blades fan out within 64 half-degrees of straight ahead, up for parameter 0 and down for
// 1; the one spawned at the move's time 71 is the finisher.
static void InitS2Object(int32_t q, ShotRecord& o)
{
    o.param = (int16_t)RandomInt(8);
    if (Player.time == 71) o.work = 1;
    int spread = RandomInt(64);
    FlyAlong(o, spread * (1 - 2 * q) + 360 * (2 - o.facing));
}

// S10's blows trace an arc over the player's head to the front, one row per parameter.
struct S10Row {
    int16_t dx;                // ahead of the player, mirrored by facing
    int16_t dy;
    uint16_t width;
};

static const S10Row S10Rows[10] = {
    {-10, -220, 56},   // 0: just behind the top of the arc
    {36, -218, 56},
    {80, -210, 64},
    {121, -190, 72},
    {144, -162, 80},
    {153, -120, 90},   // 5: furthest ahead
    {154, -73, 100},
    {142, -24, 136},
    {154, -14, 130},
    {67, -30, 160},    // 9: the last, wide blow close in front
};

static void InitS10Object(int32_t q, ShotRecord& o)
{
    if (q >= 0 && q < 10) {
        const S10Row& row = S10Rows[q];
        o.x = Player.x + FacingSign(o.facing) * (float)row.dx;
        o.y = Player.y + (float)row.dy;
        o.width = row.width;
    }
    o.param = (int16_t)q;
    o.pointHit = 1;
}

// S4: parameters 100..115 are shards that rush in from a ring about the locked enemy; 0 is the
// blow on the enemy itself, and 1..8 the cuts scattered about that blow, alternating sides and
// shrinking as they go. The blow's record index waits in the player's tmp2 for its cuts.
static CreationEnd InitS4Object(int32_t q, ShotRecord& o)
{
    PlayerRecord& p = Player;
    if (q >= 100) {
        int shard = q % 100;
        o.active = 2;
        o.param = (int16_t)shard;
        if (const EnemyRecord* e = LockedEnemyRecord()) {
            int a = (60 * shard + 30) % 720;
            o.x = e->E_X + 350 * CosTable[a];
            o.y = e->E_Y + 200 * NegSinTable[a];
        }
        o.speed = 20 + 0.2f * (float)RandomInt(20);
        int heading = WrapHalfDegree(o.angle);
        o.vx = o.speed * CosTable[heading];
        o.vy = o.speed * NegSinTable[heading];
        o.angle = (uint16_t)((RandomInt(200) + (60 * shard + 290) % 720) % 720);
        SpawnFrontEffect(0, o.x, o.y, EffectAttackBlink, 4, shard, o.angle);
        PlaySoundEffect(SoundShot11);
        return CreationReturns;
    }
    if (q > 0 && (p.tmp2 < PlayerShotFirst || p.tmp2 >= PlayerShotFirst + PlayerShotCount)) {
        // A cut without its blow has nowhere to be.
        o.active = 0;
        return CreationReturns;
    }
    o.guardPiercing = 1;
    o.pointHit = 1;
    if (q == 0) {
        PlaceAtLockedEnemy(o);
        SpawnFrontEffect(0, o.x, o.y, EffectAttackFlare, 64, 100, 0);
        p.tmp2 = o.recordIndex;
        StartZoomBlur(5, 24, 48, o.x, o.y);
    } else {
        const ShotRecord& blow = ShotArray[p.tmp2];
        int ring = (q - 1) / 2;
        int dx = RandomInt(24) + 28 * q;
        o.x = blow.x + (float)(q % 2 ? -dx : dx);
        int dy = (RandomInt(48) + 32) * (4 - ring) / 4 + 2;
        o.y = blow.y + (float)((q / 2) % 2 ? -dy : dy);
        o.width = (uint16_t)(24 * (8 - ring));
        SpawnFrontEffect(0, o.x, o.y, EffectAttackFlare, 64, 5 * (10 - ring), 0);
    }
    PlaySoundEffect(SoundShot07);
    PlaySoundEffect(SoundShot06);
    return CreationReturns;
}

// The pillars of the special states: parameters 0..4 rise as warning columns from the bottom of
// the screen (0 at the spawn point, the others 150 or 300 px to each side), and parameter 9 is
// the wave the middle pillar sends along the water surface.
static CreationEnd InitPillarObject(int32_t q, ShotRecord& o)
{
    o.guardPiercing = 1;
    o.param = (int16_t)q;
    if (q > 4) {
        o.y = (float)(water + 16);
        o.width = 2400;
        o.height = 108;
        SpawnMovingFrontEffect(0, o.x, o.y, 16, EffectMessageTrigger, 16, 0, 0);
        SpawnMovingFrontEffect(360, o.x, o.y, 16, EffectMessageTrigger, 16, 0, 360);
        return CreationReturns;
    }
    if (q == 1 || q == 2) o.x = Player.x + 900 - 600 * (float)q;
    if (q == 3 || q == 4) o.x = Player.x + 1050 - 300 * (float)q;
    o.y = CameraY + 280;
    o.active = 2;
    for (int j = 0; j < PillarFlares; j++) {
        int a = RandomInt(16);
        int angle = 180 + RandomInt(20);
        int b = RandomInt(16);
        float y = o.y - 160 + (float)(50 * j + RandomInt(8));
        float x = o.x - 32 + (float)RandomInt(64);
        SpawnFrontEffect(0, x, y, EffectSpreadBurstAttack, 24, 8 * (125 * a - j) + 32080 + b, angle);
    }
    StartZoomBlur(4, 0, 12, o.x, o.y + 64);
    PlaySoundEffect(SoundShot03);
    return CreationReturns;
}

// S11's body drops from 500 px above the player; parameter 0 strikes where it lands, any other is
// the second drop that only carries the player back down.
static void InitDropObject(int32_t q, ShotRecord& o)
{
    o.x = Player.x;
    o.y = Player.y - 500;
    if (q == 0) {
        o.guardPiercing = 1;
        return;
    }
    o.active = 3;
    o.vy = 5;
}

CreationEnd InitSpellAttackObject(int32_t q, ShotRecord& o)
{
    switch (o.kind) {
    case AttackKindS1: return InitS1Object(q, o);
    case AttackKindS2: InitS2Object(q, o); break;
    case AttackKindS3:                                  // a charge that hits once released
        o.active = 2;
        o.angle = (uint16_t)(360 * o.facing);
        o.guardPiercing = 1;
        break;
    case AttackKindS6:
        o.guardPiercing = 1;
        o.param = (int16_t)q;
        break;
    case AttackKindS7:
    case AttackKindS8:
    case AttackKindS11:
        o.guardPiercing = 1;
        o.param = o.work = 0;
        break;
    case AttackKindS10: InitS10Object(q, o); break;
    case AttackKindS12:
    case AttackKindS5Shot:
        o.guardPiercing = 1;
        o.pointHit = 1;
        o.param = (int16_t)(q % 16);
        break;
    case AttackKindS4:
        o.guardPiercing = 1;
        break;
    case AttackKindS4Shard: return InitS4Object(q, o);
    case AttackKindPillar: return InitPillarObject(q, o);
    case AttackKindS8Strike:                            // on the locked enemy
        o.guardPiercing = 1;
        o.pointHit = 1;
        PlaceAtLockedEnemy(o);
        break;
    case AttackKindS11Drop: InitDropObject(q, o); break;
    case AttackKindS11Impact:
        o.guardPiercing = 1;
        o.pointHit = 1;
        break;
    default: break;
    }
    return CreationSounds;
}
