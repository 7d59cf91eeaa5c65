// The motion of the attack objects that fly on their own: each kind's step while it lives (orbits
// and sweeps that follow the player, impacts that last a few ticks, follow-up spawns), then the
// common step by the velocity. This file holds the moves' objects, the shared helpers and the
// dispatch; the spells' and the skills' objects have files of their own.
#include <cstring>
#include "enemies/enemies.h"
#include "enemies/enemy_type_table.h"
#include "platform/random.h"
#include "player/attack_object_motion.h"
#include "render/effects/effects.h"
#include "render/world_drawing.h"
#include "render/render.h"
#include "stage/stage.h"

enum {
    SparkEffect = 12,          // the charged strike's spark
    TrailSparkEffect = 11,
    ImpactTicks = 4,           // the impacts of the sweeps and dives hit on ticks 0..3
    CarrierOrbiters = 5,
};

void AimVelocityAlongAngle(ShotRecord& o)
{
    int a = WrapHalfDegree(o.angle);
    o.vx = o.speed * CosTable[a];
    o.vy = o.speed * NegSinTable[a];
}

void EndOffScreen(ShotRecord& o, int margin)
{
    if (!IsNearScreen(WholePixels(o.y), WholePixels(o.x), margin)) o.active = 0;
}

void SpawnSparkBehind(const ShotRecord& o, float x, float y, int spread, float step, int draws)
{
    int angle = (RandomInt(spread) + o.angle + HalfDegreeTurn - spread / 2) % HalfDegreeTurn;
    float speed = 1 + step * (float)RandomInt(draws);
    SpawnMovingBackEffect(angle, x, y, speed, TrailSparkEffect, 16, 1, 0, 0);
}

void SpawnTrailSpark(const ShotRecord& o)
{
    SpawnSparkBehind(o, o.x, o.y, 40, 0.1f, 8);
}

void SpawnChargedStrikeSpark(const ShotRecord& o)
{
    // Sparks fly to either side of the heading by turns, a little ahead of the strike.
    int side = 1 - 2 * (o.age % 2);
    int angle = WrapHalfDegree((RandomInt(36) + 4) * side + o.angle + 360);
    float speed = 2.5f + 0.2f * (float)RandomInt(8);
    SpawnMovingFrontEffect(angle, o.x + 38 - 76 * o.facing, o.y, speed, SparkEffect, 16, 0, 0);
}

void SpawnFollowUpObject(int kind, float x, float y, int32_t parameter)
{
    SpawnPlayerAttackObjectAt(Player, x, y, (uint8_t)kind, 0, Player.chargeCount, parameter);
}

// A point of an ellipse of radii (rx, ry) at angle e, turned by r about the centre.
static void PlaceOnEllipse(ShotRecord& o, float rx, float ry, int e, int r, float cx, float cy)
{
    float x = CosTable[WrapHalfDegree(e)] * rx;
    float y = NegSinTable[WrapHalfDegree(e)] * ry;
    RotatePointAbout(WrapHalfDegree(r), &x, &y, cx, cy);
    o.x = x;
    o.y = y;
}

// A3: the blade circles an ellipse in front of the player for 16 ticks.
static void MoveA3Blade(ShotRecord& o)
{
    float s = FacingSign(o.facing);
    o.vx = o.vy = 0;
    o.param = (int16_t)WrapHalfDegree(o.param + (int)s * PerFrame(28, 7));
    PlaceOnEllipse(o, 36, 108, o.param, o.work, Player.x + 24 * s, Player.y - 12);
    EndAt(o, 16);
}

// JAD2: the blade sweeps outward around the diving player, its radius growing.
static void MoveJad2Sweep(ShotRecord& o)
{
    float s = FacingSign(o.facing);
    o.speed += PerFrame(4.6f, 1.15f);
    o.angle = (uint16_t)WrapHalfDegree(o.angle - (1 - 2 * o.param) * PerFrame(28, 7));
    o.x = Player.x + CosTable[o.angle] * o.speed - 24 * s;
    o.y = Player.y + NegSinTable[o.angle] * o.speed - 10;
    EndAt(o, 12);
}

// A2C: a rush of blows that hits one tick in four while the player holds the move; on the second
// strike's frame it becomes that strike, and it ends when the player leaves the combo.
static void MoveA2cRush(ShotRecord& o)
{
    ScalePerStep(o.vx, 0.95f);
    PulseHits(o, 4, 2);
    if (IsTick()) SpawnChargedStrikeSpark(o);
    const PlayerRecord& p = Player;
    if (p.state != PlayerStateAttack) {
        o.active = 0;
        return;
    }
    if (p.move == PlayerMoveA2C) return;
    if (p.move != PlayerMoveA3_2C) {
        o.active = 0;
        return;
    }
    if (!IsTick() || p.frame != 2 || p.time != 1) return;
    o.kind = AttackKindA3_2C;
    o.age = 0;
    o.active = 1;
    o.width = 120;
    o.height = 80;
    o.guardPiercing = 1;
    o.vx = 5 * FacingSign(o.facing);
    RaiseShake(12);
}

// A3C: the carrier slows, sends out five orbiters that circle it, and outlives them.
static void MoveA3cCarrier(ShotRecord& o)
{
    if (o.age < 16) ScalePerStep(o.vx, 0.95f);
    if (TickWithAgeMod(o, 4, 2) && o.age < 4 * CarrierOrbiters) {
        // The orbiter learns its carrier through the player's flight angle for the one call.
        uint16_t kept = Player.flightAngle;
        Player.flightAngle = o.recordIndex;
        SpawnFollowUpObject(o.kind, o.x, o.y, o.age / 4);
        Player.flightAngle = kept;
    }
    EndAt(o, 144);
}

static void MoveA3cOrbiter(ShotRecord& o)
{
    // An orbiter whose carrier is not a player record has nothing to circle.
    if (o.param < PlayerShotFirst || o.param >= PlayerShotFirst + PlayerShotCount) {
        o.active = 0;
        return;
    }
    const ShotRecord& carrier = ShotArray[o.param];
    float s = FacingSign(o.facing);
    o.vx = o.vy = 0;
    o.angle = (uint16_t)WrapHalfDegree(o.angle + (int)s * PerFrame(24, 6));
    PlaceOnEllipse(o, 56, 108, o.angle, o.work, carrier.x + 24 * s, carrier.y - 12);
    // Every 30 ticks it may strike every enemy again.
    if (TickWithAgeMod(o, 30, 29)) {
        int capacity = EnemyCapacity < ShotHitFlagCount ? EnemyCapacity : ShotHitFlagCount;
        memset(o.hitFlags, 0, (size_t)capacity);
    }
    EndAt(o, 120);
}

// A4, JA3, AD2 and their charged forms: a sweep whose radius grows; at its end the impact lands
// at the radius reached (the upward sweep of parameters 1 and 4 has none).
static void MoveSweep(ShotRecord& o)
{
    float s = FacingSign(o.facing);
    int r = ((o.param % 3) + 3) % 3;
    o.speed += PerFrame(7.0f, 1.75f);
    if (r == 2) {
        o.angle = (uint16_t)WrapHalfDegree(o.angle - (int)s * PerFrame(32, 8));
        o.y = Player.y + NegSinTable[o.angle] * o.speed + 10;
    } else {
        o.angle = (uint16_t)WrapHalfDegree(o.angle - (1 - 2 * r) * PerFrame(20, 5));
        o.y = Player.y + NegSinTable[o.angle] * o.speed - 10;
    }
    o.x = Player.x + CosTable[o.angle] * o.speed - 24 * s;
    if (o.age < 8) return;
    o.active = 0;
    if (r == 1) return;
    AttackObjectKind impact = AttackKindA4;
    if (o.param == 2) impact = AttackKindAD2;
    else if (o.param == 3) impact = AttackKindA4C;
    else if (o.param == 5) impact = AttackKindAD2C;
    float kept = Player.orbitRadius;
    Player.orbitRadius = o.speed;
    SpawnFollowUpObject(impact, Player.x, Player.y, 0);
    Player.orbitRadius = kept;
}

// S4's shards: thrown out, they turn toward the locked enemy and slow down.
static void MoveShard(ShotRecord& o)
{
    if (o.active != 2) {
        EndAfter(o, 48);
        return;
    }
    if (o.age > 1 && HasLockedEnemy()) SteerShotToTarget(o, 16, 3, 1, o.owner);
    if (o.age > 4) ScalePerStep(o.speed, 0.97f);
    AimVelocityAlongAngle(o);
    EndAfter(o, 12);
}

// The target move's strike flies only as long as its frame row's life.
static void MoveTargetStrike(ShotRecord& o)
{
    if (o.kind >= PlayerActionCount || o.spawnFrame >= ActionFrameCount) {
        o.active = 0;
        return;
    }
    EndAfter(o, Player.PlayerFrameTable[o.kind][o.spawnFrame].shotLife);
}

// The rolling rock's hit object rides on its boulder shot and ends with it.
static void MoveFuzzballWave(ShotRecord& o)
{
    if (o.param < EnemyShotFirst || o.param >= ShotCapacity) {
        o.active = 0;
        return;
    }
    const ShotRecord& q = ShotArray[o.param];
    if (q.active && q.owner == ShotOwnerEnemy && IsBoulderShot(q)) {
        o.x = q.x;
        o.y = q.y;
    } else {
        o.active = 0;
    }
}

static void MoveKindCase(ShotRecord& o)
{
    switch (o.kind) {
    case AttackKindA3: MoveA3Blade(o); break;
    case AttackKindA4:
    case AttackKindAD2:
    case AttackKindJA3:
    case AttackKindA4C:
    case AttackKindAD2C:
    case AttackKindJA3C:
    case AttackKindBD1:
    case AttackKindJAD1CFollowUp:
    case AttackKindLandingImpact: EndAt(o, ImpactTicks); break;
    case AttackKindJAD2: MoveJad2Sweep(o); break;
    case AttackKindA2C: MoveA2cRush(o); break;
    case AttackKindA3C:
        if (o.active == 2) MoveA3cCarrier(o);
        else MoveA3cOrbiter(o);
        break;
    case AttackKindA3_2C:
        if (IsTick()) SpawnChargedStrikeSpark(o);
        EndAt(o, 48);
        break;
    case AttackKindJAD2C:   // on the ground it gives way to its landing blow
        if (o.active == 9) {
            SpawnFollowUpObject(AttackKindLandingImpact, o.x, o.y, 0);
            o.active = 0;
        } else {
            EndAt(o, 64);
        }
        break;
    case AttackKindSweep: MoveSweep(o); break;
    case AttackKindS4Shard: MoveShard(o); break;
    case AttackKindS5Shot:
        o.width = (uint16_t)(o.width + PerFrame(4, 1));
        EndAfter(o, 36);
        break;
    case AttackKindBambooSpears:   // the gimmick's blow lasts long only on the opening stage
        EndAfter(o, StageNumber > 0 ? 2 : 120);
        break;
    case AttackKindTargetStrike: MoveTargetStrike(o); break;
    case AttackKindRollingRock: MoveFuzzballWave(o); break;
    case AttackKindMagma:   // down the screen's middle column
        o.x = CameraX + 400;
        EndAt(o, 12);
        break;
    case AttackKindS8Strike: EndAt(o, 8); break;
    default:
        if ((o.kind >= AttackKindS1 && o.kind <= AttackKindS12) || o.kind == AttackKindPillar ||
            o.kind == AttackKindS11Drop || o.kind == AttackKindS11Impact)
            MoveSpellObject(o);
        else if (o.kind >= AttackKindSkill51 && o.kind <= AttackKindSkill68) MoveSkillShot(o);
        break;
    }
}

void MovePlayerAttackObject(ShotRecord& o)
{
    MoveKindCase(o);
    // The step reads the slow motion after the case, which may have just started it; an object
    // its case ended still moves.
    float m = IsSlowed() ? 1.0f : 4.0f;
    o.x += o.vx * m;
    o.y += o.vy * m;
}
