// The motion of the skill shots: straight shots trailing sparks, the homing shot, the orb that
// lives on the gauge while the stance holds, the bomb on its fuse and the grenade that bursts
// into fragments.
#include <initializer_list>
#include "enemies/enemies.h"
#include "platform/random.h"
#include "player/attack_object_motion.h"
#include "render/effects/effects.h"
#include "render/render.h"
#include "render/world_drawing.h"
#include "stage/stage.h"

enum {
    SparkEffect = 11,
    FuseSmokeEffect = 96,
    BlastEffect = 64,
    BlastRingEffect = 69,
    BlastScreenEffect = 18,
    OrbGaugePerTick = 3,
};

constexpr float AimReach = 128;   // the orb without a target flies past the aim point

// A shot that flies straight: ends off screen, trails a spark on every tick or every other one.
static void MoveStraightShot(ShotRecord& o, int margin, bool everyTick, int32_t life)
{
    EndOffScreen(o, margin);
    if (IsTick() && (everyTick || o.age % 2 == 0)) SpawnTrailSpark(o);
    EndAfter(o, life);
}

static void ScaleVelocityPerStep(ShotRecord& o, float c)
{
    ScalePerStep(o.vx, c);
    ScalePerStep(o.vy, c);
}

// No homing while the lock-on is blocked, unless a mark or a special state lifts the block.
static bool HomingBlocked()
{
    return Player.lockOnBlocked && Player.markTime == 0 && !SpecialStateRuns();
}

// Skill 54: a shot that slows, speeds up again and turns harder toward its target as it ages.
static void MoveHomingShot(ShotRecord& o)
{
    if (o.age < 8) ScalePerStep(o.speed, 0.98f);
    else if (o.age < 24) ScalePerStep(o.speed, 1.01f);
    // Off screen it flies on without striking.
    o.active = IsNearScreen(WholePixels(o.y), WholePixels(o.x), 2) ? 1 : 2;
    if (!HomingBlocked()) {
        int32_t found;
        if (HasLockedEnemy()) {
            if (o.age > 4) SteerShotToTarget(o, 48, (int16_t)((o.age < 48 ? 48 - o.age : 0) + 1), 1, o.owner);
        } else if (FindNearestEnemy(300, o.x, o.y, &found, 0)) {
            LockedEnemy = (uint16_t)found;
        }
    }
    AimVelocityAlongAngle(o);
    if (IsTick() && o.age % 2 == 0) SpawnTrailSpark(o);
    EndAfter(o, 48);
}

// ---- Skill 56: the orb --------------------------------------------------------------------------

static int64_t SquaredDistance(float x, float y, float tx, float ty)
{
    int64_t dx = (int64_t)WholePixels(x) - WholePixels(tx);
    int64_t dy = (int64_t)WholePixels(y) - WholePixels(ty);
    return dx * dx + dy * dy;
}

// The weight of the old course: the farther the target, the wider the orb's turn.
static int16_t OrbTurnWeight(const ShotRecord& o, float tx, float ty, int64_t cap)
{
    int64_t w = SquaredDistance(o.x, o.y, tx, ty) / 400;
    return (int16_t)(w < cap ? w : cap);
}

// The first orb of the volley pays for it on every tick; an empty gauge lets the lock go.
static void PayOrbGauge(const ShotRecord& o)
{
    if (SpecialStateIs(SpecialKindWhiteGhost) || o.param != 0 || !IsTick()) return;
    if (SkillGauge <= OrbGaugePerTick) {
        SkillGauge = 0;
        LockedEnemy = NoLockedEnemy;
    } else {
        SkillGauge = (uint16_t)(SkillGauge - OrbGaugePerTick);
    }
}

// Takes the nearest enemy with life left as the lock; true when one was found.
static bool LockNearest(const ShotRecord& o, int32_t range)
{
    int32_t found;
    if (!FindNearestEnemy(range, o.x, o.y, &found, 1)) return false;
    LockedEnemy = (uint16_t)found;
    return true;
}

// Steers the orb; false when it keeps its velocity this frame (it has just chosen a target or let
// one go).
static bool SteerOrb(ShotRecord& o)
{
    const PlayerRecord& p = Player;
    if (!HasLockedEnemy()) {
        if (!HomingBlocked() && LockNearest(o, 240)) return false;
        int krad = WrapHalfDegree(p.KRAD);
        float tx = p.aimX + AimReach * CosTable[krad];
        float ty = p.aimY + AimReach * NegSinTable[krad];
        int16_t w = OrbTurnWeight(o, tx, ty, 12);
        o.owner = 2;   // steers past the skill's aim point
        if (o.age > 4) SteerShotToTarget(o, 999999, (int16_t)(w + 2), 1, o.owner);
        o.owner = ShotOwnerPlayer;
        return true;
    }
    if (o.active == 3) {
        // Its enemy is down: one search for the next within reach.
        LockNearest(o, 400);
        return false;
    }
    if (HomingBlocked()) {
        LockedEnemy = NoLockedEnemy;
        return false;
    }
    const EnemyRecord& e = EnemyRecords[LockedEnemy];
    int16_t w = OrbTurnWeight(o, (float)WholePixels(e.E_X), (float)WholePixels(e.E_Y), 21);
    if (o.age > 4) SteerShotToTarget(o, 999999, (int16_t)(w + 3), 1, o.owner);
    return true;
}

static void MoveOrb(ShotRecord& o)
{
    o.falling = 1;
    o.onGround = 0;
    if (IsTick() && o.age % 2 == 1) o.work = (int16_t)RandomInt(719);
    PayOrbGauge(o);
    if (SteerOrb(o)) AimVelocityAlongAngle(o);
    PulseHits(o, 3, 2);
    // The orbs live only while the stance holds A and the gauge lasts.
    if (SkillGauge <= 1 || GameInputButton0 == 0 || Player.skillStance == 0) o.active = 0;
    if (IsTick()) SpawnSparkBehind(o, o.x, o.y, 40, 0.15f, 24);
}

// ---- Skill 67: the bomb -------------------------------------------------------------------------

static void ExplodeBomb(ShotRecord& o)
{
    o.vx = o.vy = 0;
    o.width = 208;
    o.active = 1;
    o.param = 1;
    o.age = 0;
    o.noTerrain = 1;
    o.pointHit = 1;
    RaiseShake(24);
    SpawnFrontEffect(0, o.x, o.y, BlastEffect, 16, 0, 0);
    SpawnFrontEffect(0, o.x, o.y, BlastRingEffect, 48, 80, 0);
    SpawnScreenEffect(o.x, o.y, BlastScreenEffect, 25);
    StartZoomBlur(4, 0, 12, o.x, o.y);
    PlaySoundEffect(SoundAct03);
    PlaySoundEffect(SoundShot07);
}

// The fuse smokes in three puffs a third of a turn apart.
static void SpawnFuseSmoke(const ShotRecord& o)
{
    static const struct {
        int parameter, turn;
    } puffs[3] = {{8120, 0}, {12120, 240}, {8120, 480}};
    for (const auto& puff : puffs) {
        int size = 1000 * RandomInt(4);
        int angle = RandomInt(239) + puff.turn;
        int parameter = puff.parameter + size + RandomInt(60);
        SpawnBackEffect(0, o.x, o.y, FuseSmokeEffect, 16, parameter, angle);
    }
}

static void MoveBomb(ShotRecord& o)
{
    if (o.active != 2) {
        PulseHits(o, 3, 3);
        EndAfter(o, 24);
        return;
    }
    if (o.age <= 64) ScaleVelocityPerStep(o, 0.97f);
    if (IsTick() && o.age % 2 == 0) {
        int angle = RandomInt(719);
        SpawnMovingBackEffect(angle, o.x, o.y, 1 + 0.1f * (float)RandomInt(8), SparkEffect, 16, 1, 0, 0);
    }
    if (TickWithAgeMod(o, 32, 0)) SpawnFuseSmoke(o);
    if (o.age >= 150) ExplodeBomb(o);
}

// ---- Skill 68: the grenade ----------------------------------------------------------------------

// Four fragments a quarter turn apart, one every fourth tick; a fragment (work set) has none.
static void ThrowFragment(const ShotRecord& o)
{
    int n = o.age / 4;
    int a = (n * 180 + RandomInt(170)) % HalfDegreeTurn;
    float x = o.x + (float)(RandomInt(32) + 32) * CosTable[a];
    float y = o.y + (float)(RandomInt(32) + 32) * NegSinTable[a];
    SpawnFollowUpObject(o.kind, x, y, n);
}

static void MoveGrenade(ShotRecord& o)
{
    if (o.param != 0) {
        PulseHits(o, 3, 2);
        if (o.work == 0 && IsTick() && (o.age == 4 || o.age == 8 || o.age == 12 || o.age == 16)) ThrowFragment(o);
        EndAfter(o, 24);
        return;
    }
    EndOffScreen(o, 200);
    o.vy += PerFrame(0.4f, 0.1f);
    if (o.vy > 6) o.vy = 6;
    o.angle = (uint16_t)AngleToPoint(0, 0, WholePixels(1000 * o.vx), WholePixels(1000 * o.vy));
    if (IsTick() && o.age % 2 == 0) SpawnTrailSpark(o);
    EndAfter(o, 60);
}

void MoveSkillShot(ShotRecord& o)
{
    switch (o.kind) {
    case AttackKindSkill51:
    case AttackKindSkill53: MoveStraightShot(o, 8, false, 16); break;
    case AttackKindSkill52: MoveStraightShot(o, 8, false, 14); break;
    case AttackKindSkill54: MoveHomingShot(o); break;
    case AttackKindSkill55: MoveStraightShot(o, 8, true, 4); break;
    case AttackKindSkill56: MoveOrb(o); break;
    case AttackKindSkill57:
    case AttackKindSkill60:
    case AttackKindSkill63: MoveStraightShot(o, 16, false, 20); break;
    case AttackKindSkill58:   // a widening wave
        EndOffScreen(o, 16);
        o.param = (int16_t)(o.param + PerFrame(4, 1));
        o.width = (uint16_t)(o.width + PerFrame(4, 1));
        EndAfter(o, 20);
        break;
    case AttackKindSkill59: MoveStraightShot(o, 16, true, 25); break;
    case AttackKindSkill61:   // slows in its first 12 ticks
        if (o.age <= 12) ScaleVelocityPerStep(o, 0.95f);
        MoveStraightShot(o, 16, false, 48);
        break;
    case AttackKindSkill62:
        MoveStraightShot(o, 16, false, 12);
        ScaleVelocityPerStep(o, 0.99f);
        break;
    case AttackKindSkill64: MoveStraightShot(o, 16, true, 20); break;
    case AttackKindSkill65:   // a broad shot trailing sparks from its head and its tail
        EndOffScreen(o, 16);
        if (IsTick()) {
            for (float back : {0.0f, 24.0f}) {
                float x = o.x - back * CosTable[o.angle % HalfDegreeTurn];
                float y = o.y - back * NegSinTable[o.angle % HalfDegreeTurn];
                SpawnSparkBehind(o, x, y, 80, 0.1f, 24);
            }
        }
        EndAfter(o, 20);
        break;
    case AttackKindSkill66:   // in flight it slows, then speeds on; burst by terrain it pulses
        if (o.param != 0) {
            PulseHits(o, 3, 2);
            EndAfter(o, 24);
            break;
        }
        ScaleVelocityPerStep(o, o.age <= 12 ? 0.975f : 1.02f);
        MoveStraightShot(o, 16, false, 40);
        break;
    case AttackKindSkill67: MoveBomb(o); break;
    case AttackKindSkill68: MoveGrenade(o); break;
    default: break;
    }
}
