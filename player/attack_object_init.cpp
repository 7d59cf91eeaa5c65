// The creation of every player attack object beyond the common spawn: where it appears (on an
// ellipse about the player, at the locked enemy, above the player), how it heads, its hit box and
// flags, the effects and screen feedback of its appearance, and its sound. The air moves first
// take some of the player's momentum. It reads the live player for positions, facing and timers
// even when the spawn came from a copy placed elsewhere: the copy decided only the kind, the spawn
// point and the facing.
#include <initializer_list>
#include "core/core.h"
#include "platform/random.h"
#include "player/attack_hit_steps.h"
#include "player/attack_object_init.h"
#include "render/effects/effects.h"
#include "render/render.h"

enum {
    AnyAngle = 719,
    ImpactChips = 32,
    ImpactChipLife = 32,
    ImpactFlashLife = 12,
    ImpactShake = 18,
    HeavyShake = 24,
    BMoveShake = 16,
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

// ---- The impact burst of the heavy blows -----------------------------------------------------

// 32 chips thrown over both half turns, then two flashes whose parameters p1, p2 pick their look.
// Each chip draws its drawing angle, its angle, then its speed; the landing of JAD2C throws its
// second half faster and shows the flashes first.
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

// Every kind of a move and of a gimmick; the kinds without a case keep what the spawn gave them.
static CreationEnd InitMoveAttackObject(int32_t q, ShotRecord& o)
{
    switch (o.kind) {
    case AttackKindA3: InitA3Object(q, o); break;
    case AttackKindA4:
    case AttackKindJA3: InitSweepImpactObject(o, -10); break;
    case AttackKindAD2: InitSweepImpactObject(o, 10); break;
    case AttackKindAD2C:
        o.width = 200;
        o.height = 120;
        RaiseCreationShake(HeavyShake);
        InitSweepImpactObject(o, 10);
        break;
    case AttackKindJAD2: InitJAD2Object(o); break;
    case AttackKindA3C: InitA3CObject(q, o); break;
    case AttackKindA3_2C:
    case AttackKindAF1C:
    case AttackKindJAD1CFollowUp: o.guardPiercing = 1; break;
    case AttackKindA4C:
    case AttackKindJA3C: InitChargedImpactObject(o); break;
    case AttackKindB1:
    case AttackKindB2:
    case AttackKindB3_2:
    case AttackKindJB1: RaiseCreationShake(BMoveShake); break;
    case AttackKindB3:                                  // alternating sides
        o.param = (int16_t)q;
        RaiseCreationShake(6);
        break;
    case AttackKindBD1: InitBD1Object(q, o); break;
    case AttackKindSweep: InitSweepObject(q, o); break;
    case AttackKindLandingImpact: InitLandingImpactObject(o); break;
    case AttackKindBambooSpears:                        // a gimmick's blow
        o.param = (int16_t)q;
        o.guardPiercing = 1;
        return CreationReturns;
    case AttackKindRollingRock:                         // rides on an enemy shot the gimmick keeps
        o.guardPiercing = 1;
        o.pointHit = 1;
        o.param = (int16_t)q;
        return CreationReturns;
    case AttackKindMagma:                               // a gimmick's blow down the screen
        o.param = (int16_t)q;
        return CreationReturns;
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
    case AttackKindJA1:
    case AttackKindJA2: factor = 0.8f; break;
    case AttackKindJA3:
    case AttackKindJAD1:
    case AttackKindJAD2:
    case AttackKindJAD1C: factor = 0.5f; break;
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
    {1, {SoundAct02}, {AttackKindA3}},                                         // A3's sweeps
    {1, {SoundAct01}, {AttackKindAF1, AttackKindJAD2, AttackKindB3_2, AttackKindSweep}},  // swings
    {2, {SoundAct00, SoundAct03},                                              // heavy blows
     {AttackKindB1, AttackKindB2, AttackKindB3, AttackKindJB1, AttackKindS8, AttackKindS12, AttackKindS5Shot}},
    {1, {SoundAct03},                                                          // skill shots
     {AttackKindSkill51, AttackKindSkill52, AttackKindSkill53, AttackKindSkill54, AttackKindSkill55,
      AttackKindSkill57, AttackKindSkill58, AttackKindSkill60, AttackKindSkill61, AttackKindSkill63,
      AttackKindSkill64, AttackKindSkill66, AttackKindSkill67, AttackKindSkill68}},
    {1, {SoundAct09}, {AttackKindS10}},
    {3, {SoundAct00, SoundShot02, SoundShot07}, {AttackKindS7}},
    {3, {SoundAct03, SoundShot03, SoundShot07}, {AttackKindS8Strike}},
    {1, {SoundShot00}, {AttackKindSkill56, AttackKindSkill62}},
    {1, {SoundShot21}, {AttackKindSkill65}},
    {1, {SoundShot04},                                                         // impacts
     {AttackKindA4, AttackKindAD2, AttackKindJA3, AttackKindA4C, AttackKindAD2C, AttackKindJA3C, AttackKindBD1,
      AttackKindS1, AttackKindJAD1CFollowUp, AttackKindLandingImpact, AttackKindS11Impact}},
    {0, {}, {AttackKindS3, AttackKindS4Shard, AttackKindSkill59, AttackKindS11Drop}},  // their motion sounds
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
    CreationEnd end;
    if (IsSkillShotKind(o.kind)) end = InitSkillAttackObject(parameter, o);
    else if (IsSpellObjectKind(o.kind)) end = InitSpellAttackObject(parameter, o);
    else end = InitMoveAttackObject(parameter, o);
    if (end == CreationSounds) PlayCreationSounds(o.kind);
}
