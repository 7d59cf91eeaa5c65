// The creation of every player attack object beyond the common spawn: where it appears (on an
// ellipse about the player, at the locked enemy, above the player), how it heads, its hit box and
// flags, the effects and screen feedback of its appearance, and its sound. The air moves first
// take some of the player's momentum. It reads the live player for positions, facing and timers
// even when the spawn came from a copy placed elsewhere: the copy decided only the kind, the spawn
// point and the facing.
#include <initializer_list>
#include "core/core.h"
#include "enemies/enemies.h"
#include "platform/random.h"
#include "player/attack_hit_steps.h"
#include "player/attack_object_init.h"
#include "render/effects/effects.h"
#include "render/render.h"
#include "stage/stage.h"

enum {
    AnyAngle = 719,
    ImpactChips = 32,
    ImpactChipLife = 32,
    ImpactFlashLife = 12,
    ImpactShake = 18,
    HeavyShake = 24,
    BMoveShake = 16,
    PillarFlares = 8,
};

constexpr float SweepRadius = 64;   // the sweeps' radius as they start

void RaiseCreationShake(int strength)
{
    if (ScreenShakeCounter < strength) ScreenShakeCounter = strength;
}

void FlyAlong(ShotRecord& o, int angle)
{
    int a = WrapHalfDegree(angle);
    o.angle = (uint16_t)a;
    o.vx = o.speed * CosTable[a];
    o.vy = o.speed * NegSinTable[a];
}

void PlaceOnTurnedEllipse(ShotRecord& o, int e, float rx, float ry, float cx, int turn, float ox, float oy)
{
    int a = WrapHalfDegree(e);
    float x = CosTable[a] * rx + cx;
    float y = NegSinTable[a] * ry;
    RotatePointAbout(WrapHalfDegree(turn), &x, &y, ox, oy);
    o.x = x;
    o.y = y;
}

static void StandStill(ShotRecord& o)
{
    o.vx = o.vy = 0;
}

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

// ---- The impact burst of the heavy blows -----------------------------------------------------

// 32 chips thrown over both half turns, then two flashes whose parameters p1, p2 pick their look.
// Each chip draws its drawing angle, its angle, then its speed; the landing of JAD2C (kind 56)
// throws its second half faster and shows the flashes first.
static void SpawnImpactChips(float x, float y, bool landing)
{
    for (int i = 0; i < ImpactChips; i++) {
        int drawAngle = RandomInt(AnyAngle);
        int angle = (180 * i + RandomInt(179)) % 720;
        float speed = landing ? 1.0f + 0.5f * (float)(i / 16) : 1.0f;
        speed = speed + 0.02f * (float)RandomInt(48);
        SpawnMovingBackEffect(angle, x, y, speed, EffectArcChip, ImpactChipLife, 1, i / 16, drawAngle);
    }
}

static void SpawnImpactFlashes(float x, float y, int p1, int p2)
{
    for (int base : {p1, p2}) {
        int angle = RandomInt(AnyAngle);
        SpawnBackEffect(0, x, y, EffectMoveFlashBoth, ImpactFlashLife, base + RandomInt(20), angle);
    }
}

static void SpawnImpactBurst(float x, float y, int p1, int p2)
{
    SpawnImpactChips(x, y, false);
    SpawnImpactFlashes(x, y, p1, p2);
}

// ---- The moves' objects ------------------------------------------------------------------

// A3's blade: one of five sweeps of a tall ellipse before the player, each turned 24
// half-degrees further.
static void InitA3Object(int32_t q, ShotRecord& o)
{
    float s = FacingSign(o.facing);
    StandStill(o);
    o.param = (int16_t)WrapHalfDegree(270 - 180 * o.facing);
    o.work = (int16_t)WrapHalfDegree((int)(24 * s) * (q + 5));
    PlaceOnTurnedEllipse(o, o.param, 36, 108, 0, o.work, Player.x + 24 * s, Player.y - 12);
}

// The impact at the end of a sweep (A4, JA3, AD2, AD2C): in front of the player at the radius
// the sweep reached, which the sweep leaves in the player's orbitRadius.
static void InitSweepImpactObject(ShotRecord& o, float dy)
{
    const PlayerRecord& p = Player;
    float s = FacingSign(o.facing);
    StandStill(o);
    o.angle = (uint16_t)(360 * o.facing);
    o.x = p.x + CosTable[o.angle] * p.orbitRadius - 40 * s;
    o.y = p.y + NegSinTable[o.angle] * p.orbitRadius + dy;
    SpawnImpactBurst(o.x + 16 * s, o.y, 110, 230);
    RaiseCreationShake(ImpactShake);
}

// The charged sweeps' wide blast (A4C, JA3C) with its screen burst.
static void InitChargedImpactObject(ShotRecord& o)
{
    float s = FacingSign(o.facing);
    o.width = 256;
    StandStill(o);
    o.pointHit = 1;
    o.angle = (uint16_t)(360 * o.facing);
    o.x = Player.x + 80 * s;
    o.y = Player.y - 10;
    SpawnImpactBurst(o.x, o.y, 470, 590);
    RaiseCreationShake(HeavyShake);
    SpawnScreenEffect(o.x, o.y, ScreenEffectBurst, 25);
}

// JAD2's swing starts straight above the player; its radius rides in speed and the player's
// facing in param.
static void InitJAD2Object(ShotRecord& o)
{
    float s = FacingSign(o.facing);
    o.speed = SweepRadius;
    o.angle = 180;
    StandStill(o);
    o.param = Player.facing;
    o.x = Player.x + CosTable[180] * SweepRadius - 24 * s;
    o.y = Player.y + NegSinTable[180] * SweepRadius - 10;
}

// A3C: parameter 100 is the carrier drifting ahead; the others are its orbiters, whose parent the
// carrier passed in the player's flightAngle for the spawn.
static void InitA3CObject(int32_t q, ShotRecord& o)
{
    float s = FacingSign(o.facing);
    if (q == 100) {
        o.active = 2;
        o.vx = 4 * s;
        o.vy = 0;
        o.x = Player.x - 8 * s;
        return;
    }
    o.angle = (uint16_t)WrapHalfDegree(270 - 180 * o.facing);
    o.param = (int16_t)Player.flightAngle;
    o.work = (int16_t)WrapHalfDegree((4 - 8 * o.facing) * (q + 30));
    StandStill(o);
    PlaceOnTurnedEllipse(o, o.angle, 56, 108, 0, o.work, Player.x + 24 * s, Player.y - 12);
}

// BD1's slams, parameter 0 to the right of the player and 1 to the left.
static void InitBD1Object(int32_t q, ShotRecord& o)
{
    o.param = (int16_t)q;
    o.angle = (uint16_t)WrapHalfDegree((2 - q) * 360);
    o.x = Player.x + 58 - 116 * (float)q;
    o.y = Player.y - 16;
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

// The sweep of A4, JA3, AD2 and their charged forms: a radius of 64 about the player, which the
// motion widens. Of the pair of A4 and JA3 (parameters 0 and 1, 3 and 4) one starts below and
// one above, so one of the two always sweeps over the top toward the front; AD2 (2 and 5) starts
// behind and above the player, AD2C at one and a half times the size.
static void InitSweepObject(int32_t q, ShotRecord& o)
{
    float s = FacingSign(o.facing);
    o.param = (int16_t)q;
    float dy;
    if (q == 2 || q == 5) {
        o.angle = (uint16_t)WrapHalfDegree((2 - o.facing) * 120);
        dy = 10;
        if (q == 5) {
            o.width = (uint16_t)(int)((float)o.width * 1.5f);
            o.height = (uint16_t)(int)((float)o.height * 1.5f);
        }
    } else {
        o.angle = (uint16_t)WrapHalfDegree(900 - 360 * (q % 3 + o.facing));
        dy = -10;
    }
    o.speed = SweepRadius;
    StandStill(o);
    o.y = Player.y + NegSinTable[o.angle] * SweepRadius + dy;
    o.x = Player.x + CosTable[o.angle] * SweepRadius - 24 * s;
}

// JAD2C's landing: the burst throws its chips harder, the screen blurs from the point.
static void InitLandingImpactObject(ShotRecord& o)
{
    o.guardPiercing = 1;
    SpawnImpactFlashes(o.x, o.y, 110, 230);
    SpawnImpactChips(o.x, o.y, true);
    RaiseCreationShake(HeavyShake);
    StartZoomBlur(4, 0, 12, o.x, o.y);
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

// Every kind of a move, a spell, a gimmick or a special state; the kinds without a case keep what
// the spawn gave them.
static CreationEnd InitMoveAttackObject(int32_t q, ShotRecord& o)
{
    switch (o.kind) {
    case 10: InitA3Object(q, o); break;
    case 11:                                            // A4
    case 17: InitSweepImpactObject(o, -10); break;      // JA3
    case 14: InitSweepImpactObject(o, 10); break;       // AD2
    case 25:                                            // AD2C
        o.width = 200;
        o.height = 120;
        RaiseCreationShake(HeavyShake);
        InitSweepImpactObject(o, 10);
        break;
    case 19: InitJAD2Object(o); break;
    case 21: InitA3CObject(q, o); break;
    case 22:                                            // A3_2C
    case 24:                                            // AF1C
    case 40:                                            // S4
    case 55: o.guardPiercing = 1; break;                // JAD1C's follow-up
    case 23:                                            // A4C
    case 26: InitChargedImpactObject(o); break;         // JA3C
    case 29:                                            // B1
    case 30:                                            // B2
    case 32:                                            // B3_2
    case 34: RaiseCreationShake(BMoveShake); break;     // JB1
    case 31:                                            // B3, alternating sides
        o.param = (int16_t)q;
        RaiseCreationShake(6);
        break;
    case 33: InitBD1Object(q, o); break;
    case 37: return InitS1Object(q, o);
    case 38: InitS2Object(q, o); break;
    case 39:                                            // S3: a charge that hits once released
        o.active = 2;
        o.angle = (uint16_t)(360 * o.facing);
        o.guardPiercing = 1;
        break;
    case 42:                                            // S6
        o.guardPiercing = 1;
        o.param = (int16_t)q;
        break;
    case 43:                                            // S7
    case 44:                                            // S8
    case 47:                                            // S11
        o.guardPiercing = 1;
        o.param = o.work = 0;
        break;
    case 46: InitS10Object(q, o); break;
    case 48:                                            // S12
    case 58:                                            // S5's blows
        o.guardPiercing = 1;
        o.pointHit = 1;
        o.param = (int16_t)(q % 16);
        break;
    case 54: InitSweepObject(q, o); break;
    case 56: InitLandingImpactObject(o); break;
    case 57: return InitS4Object(q, o);
    case 81:                                            // a gimmick's blow
        o.param = (int16_t)q;
        o.guardPiercing = 1;
        return CreationReturns;
    case 83:                                            // rides on an enemy shot the gimmick keeps
        o.guardPiercing = 1;
        o.pointHit = 1;
        o.param = (int16_t)q;
        return CreationReturns;
    case 84:                                            // a gimmick's blow down the screen
        o.param = (int16_t)q;
        return CreationReturns;
    case 85: return InitPillarObject(q, o);
    case 86:                                            // S8's strike on the locked enemy
        o.guardPiercing = 1;
        o.pointHit = 1;
        PlaceAtLockedEnemy(o);
        break;
    case 87: InitDropObject(q, o); break;
    case 88:                                            // the drop's landing
        o.guardPiercing = 1;
        o.pointHit = 1;
        break;
    default: break;
    }
    return CreationSounds;
}

// ---- Momentum and sound ----------------------------------------------------------------------

// The air moves' blows stop the player's flight: the first two lightly, the heavy ones by half.
static void DampPlayerMomentum(int kind)
{
    float factor;
    switch (kind) {
    case 15:                   // JA1
    case 16: factor = 0.8f; break;   // JA2
    case 17:                   // JA3
    case 18:                   // JAD1
    case 19:                   // JAD2
    case 27: factor = 0.5f; break;   // JAD1C
    default: return;
    }
    Player.dx *= factor;
    Player.dy *= factor;
}

// The sound of each kind as it appears, in order; kinds not listed play act00.
struct CreationSoundRow {
    uint8_t count;
    uint8_t sounds[3];
    uint8_t kinds[16];         // ends at the first 0
};

static const CreationSoundRow CreationSoundRows[] = {
    {1, {SoundAct02}, {10}},                                                   // A3's sweeps
    {1, {SoundAct01}, {12, 19, 32, 54}},                                       // swings
    {2, {SoundAct00, SoundAct03}, {29, 30, 31, 34, 44, 48, 58}},               // heavy blows
    {1, {SoundAct03}, {59, 60, 61, 62, 63, 65, 66, 68, 69, 71, 72, 74, 75, 76}},  // skill shots
    {1, {SoundAct09}, {46}},
    {3, {SoundAct00, SoundShot02, SoundShot07}, {43}},
    {3, {SoundAct03, SoundShot03, SoundShot07}, {86}},
    {1, {SoundShot00}, {64, 70}},
    {1, {SoundShot21}, {73}},
    {1, {SoundShot04}, {11, 14, 17, 23, 25, 26, 33, 37, 55, 56, 88}},          // impacts
    {0, {}, {39, 57, 67, 87}},                                                 // their motion sounds
};

static void PlayCreationSounds(int kind)
{
    for (const CreationSoundRow& row : CreationSoundRows) {
        for (int i = 0; i < 16 && row.kinds[i] != 0; i++) {
            if (row.kinds[i] != kind) continue;
            for (int n = 0; n < row.count; n++) PlaySoundEffect(row.sounds[n]);
            return;
        }
    }
    PlaySoundEffect(SoundAct00);
}

void InitPlayerAttackObject(int32_t parameter, ShotRecord& o)
{
    DampPlayerMomentum(o.kind);
    CreationEnd end = IsSkillShotKind(o.kind) ? InitSkillAttackObject(parameter, o) : InitMoveAttackObject(parameter, o);
    if (end == CreationSounds) PlayCreationSounds(o.kind);
}
