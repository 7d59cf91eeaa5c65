// Homing: shots that turn toward the target a kind names (the player's objects name it by their
// owner byte), and pickup orbs that turn toward the player. Each blends its velocity toward the
// new heading and keeps the heading of the blended velocity.
#include "core/core.h"
#include "enemies/enemies.h"
#include "platform/random.h"
#include "player/player.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "stage/stage.h"

constexpr float PastAimReach = 128;

enum {
    SteerLocked = 0,
    SteerPlayer = 1,
    SteerPastAim = 2,
    SteerAroundWide = 11,
    SteerAroundFar = 12,
    SteerAroundNear = 13,
    SteerOrbit = 14,
    OrbSteerFrames = 128,
    AnyAngle = 719,
};

// The heading of a velocity, from its components at a ten-thousandth of a pixel.
static uint16_t HeadingOf(float vx, float vy)
{
    return (uint16_t)AngleToPoint(0, 0, WholePixels(10000 * vx), WholePixels(10000 * vy));
}

static int HeadingTo(float fromX, float fromY, float toX, float toY)
{
    return AngleToPoint(WholePixels(fromX), WholePixels(fromY), WholePixels(toX), WholePixels(toY));
}

// The orbit of mode 14 swings out and back over the shot's life.
static float OrbitDistance(int32_t age)
{
    if (age < 128) return 4.0f * (float)age;
    if (age < 192) return 2.0f * (float)age + 256;
    if (age < 256) return 640;
    return 4.0f * (float)(416 - age);
}

// A point around the shot record that the steered shot's param names; false when it names none.
static bool PointAround(const ShotRecord& shot, uint8_t target, EffectPoint* point)
{
    if (shot.param < 0 || shot.param >= ShotCapacity) return false;
    const ShotRecord& centre = ShotArray[shot.param];
    int angle;
    float distance;
    switch (target) {
    case SteerAroundWide:
        angle = RandomInt(AnyAngle);
        distance = 46 + (float)RandomInt(80);
        break;
    case SteerAroundFar:
        angle = RandomInt(AnyAngle);
        distance = 64 + (float)RandomInt(128);
        break;
    case SteerAroundNear:
        angle = RandomInt(AnyAngle);
        distance = 4 + (float)RandomInt(12);
        break;
    default:
        angle = WrapHalfDegree(shot.work * 45 + 4 * GaugeSlots[GaugeSlotBossPhase].BOSS_LOOPTIME);
        distance = OrbitDistance(shot.age);
        break;
    }
    *point = {centre.x + distance * CosTable[angle], centre.y + distance * NegSinTable[angle]};
    return true;
}

// The heading the shot turns to; false when its target does not exist and it keeps its course.
static bool SteeringHeading(const ShotRecord& shot, uint8_t target, int32_t ageLimit, int* heading)
{
    EffectPoint point;
    switch (target) {
    case SteerLocked:
        if (LockedEnemy >= EnemyRecordCount) return false;
        point = HitCentreOf(EnemyRecords[LockedEnemy]);
        break;
    case SteerPlayer: point = {Player.x, Player.y}; break;
    case SteerPastAim: {
        int krad = WrapHalfDegree(Player.KRAD);
        point = {Player.aimX + PastAimReach * CosTable[krad], Player.aimY + PastAimReach * NegSinTable[krad]};
        break;
    }
    case SteerAroundWide:
    case SteerAroundFar:
    case SteerAroundNear:
    case SteerOrbit:
        if (!PointAround(shot, target, &point)) return false;
        break;
    default:
        // Without a target the age limit is the heading itself.
        *heading = WrapHalfDegree((int)(ageLimit % HalfDegreeTurn));
        return true;
    }
    *heading = HeadingTo(shot.x, shot.y, point.x, point.y);
    return true;
}

void SteerShotToTarget(ShotRecord& shot, int32_t ageLimit, int16_t a, int16_t k, uint8_t target)
{
    if (shot.age >= ageLimit) return;
    int heading;
    if (!SteeringHeading(shot, target, ageLimit, &heading)) return;
    float weight = IsSlowed() ? (float)k : 4.0f * (float)k;
    float total = (float)a + weight;
    if (total == 0) return;
    shot.vx = ((float)a * shot.vx + weight * shot.speed * CosTable[heading]) / total;
    shot.vy = ((float)a * shot.vy + weight * shot.speed * NegSinTable[heading]) / total;
    shot.angle = HeadingOf(shot.vx, shot.vy);
}

void SteerOrbToPlayer(PickupOrbRecord& orb, int16_t a)
{
    if (orb.timer >= OrbSteerFrames) return;
    int heading = HeadingTo(orb.x, orb.y, Player.x, Player.y);
    float k = IsSlowed() ? 1.0f : 4.0f;
    float total = (float)a + k;
    if (total == 0) return;
    orb.dx = (k * orb.speed * CosTable[heading] + (float)a * orb.dx) / total;
    orb.dy = (k * orb.speed * NegSinTable[heading] + (float)a * orb.dy) / total;
    orb.angle = HeadingOf(orb.dx, orb.dy);
}
