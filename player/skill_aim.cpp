// Where the skill stance aims: the lock-on of the seeking skills, the goal angle from the target
// or the held directions, the turn of KRAD toward it and the aim point 48 px out along it.
#include <cstdlib>
#include "core/core.h"
#include "enemies/enemies.h"
#include "player/player.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "stage/stage.h"

enum {
    SeekerLockFrames = 4,    // the seeking skills look for their target in the stance's first frames
    HoldAfter = 64,          // past this stance frame the seeking skills hold their angle
    SweepFrames = 60,
    MaxTimer = 65536,        // timers past this bob no further
};

constexpr float AimReach = 48;

static bool DirectionHeld()
{
    return Held(GameInputDown) || Held(GameInputUp) || Held(GameInputLeft) || Held(GameInputRight);
}

static bool Locked()
{
    return LockedEnemy < EnemyRecordCount;
}

// The seeking skills 64 and 65 choose a fresh target at their stance start and mark it.
static void RenewLock(const PlayerRecord& p)
{
    int32_t found;
    if (p.skill == 55) {
        if (FindNearestEnemy(256, p.x, p.y, &found, 0)) LockedEnemy = (uint16_t)found;
        return;
    }
    if ((p.skill != 64 && p.skill != 65) || p.stanceTime >= SeekerLockFrames) return;
    bool wide = p.skill == 65;
    LockedEnemy = NoLockedEnemy;
    if (FindNearestEnemy(wide ? 430 : 330, p.x, p.y, &found, 1)) LockedEnemy = (uint16_t)found;
    if (p.stanceTime == 1 && IsTick()) SpawnBackEffect(0, p.x, p.y, EffectAimFlash, 16, wide ? 400 : 300, 0);
}

static int AngleFromPlayer(const PlayerRecord& p, float x, float y)
{
    return AngleToPoint(WholePixels(p.x), WholePixels(p.y - 20), WholePixels(x), WholePixels(y));
}

static int AngleToLockedEnemy(const PlayerRecord& p)
{
    const EnemyRecord& e = EnemyRecords[LockedEnemy];
    int offsetY = e.typeId < EnemyTypeCount ? EnemyTypeTable[e.typeId].hitOffsetY : 0;
    return AngleFromPlayer(p, e.E_X, e.E_Y + (float)offsetY);
}

// The held directions: a side with down or up aims diagonally, skill 57 only straight.
static int DirectionGoal(const PlayerRecord& p)
{
    bool down = Held(GameInputDown), up = Held(GameInputUp);
    bool side = Held(GameInputLeft) || Held(GameInputRight);
    bool left = p.facing == 1;
    int ahead = left ? 360 : 0;
    int goal = ahead;
    if (down) goal = !p.jumpf ? ahead : side ? (left ? 450 : 630) : 540;
    else if (up) goal = side ? (left ? 270 : 90) : 180;
    if (p.skill == 57) {
        if (goal == 450 || goal == 630) goal = 540;
        if (goal == 270 || goal == 90) goal = 180;
    }
    return goal;
}

static int GoalAngle(const PlayerRecord& p, int mode)
{
    int kept = WrapHalfDegree(p.KRAD);
    if (StageNumber == 6 && p.markTime != 0) return AngleFromPlayer(p, EnemyRecords[0].E_X, EnemyRecords[0].E_Y);
    if (p.skill == 55 && Locked()) return AngleToLockedEnemy(p);
    if (p.skill == 64 && Locked() && mode == 0) return p.stanceTime > HoldAfter ? kept : AngleToLockedEnemy(p);
    if (p.skill == 65) {
        // A sweep across the target that narrows by a half-degree each frame.
        if (p.stanceTime > HoldAfter) return kept;
        int base = Locked() ? AngleToLockedEnemy(p) : p.facing * 360;
        int swing = (p.stanceTime < SweepFrames ? SweepFrames - p.stanceTime : 0) + 1;
        int side = (p.stanceTime / 2) % 2 == 0 ? 1 : -1;
        return WrapHalfDegree(base + side * swing);
    }
    if (p.skill == 59) return p.facing * 360;
    return DirectionGoal(p);
}

// The aim point bobs with the stand-up and crouch poses.
static int Bob(const PlayerRecord& p)
{
    if (!p.crouching && !p.k_landf) {
        if (p.standTime <= 4) return -20;
        int64_t s = p.standTime - 4;
        return (int)(18 * s * s / 64 - 20);
    }
    if (p.time >= 8) return -2;
    int64_t s = 8 - (int64_t)p.time;
    if (s > MaxTimer) s = MaxTimer;
    return (int)(-2 - 18 * s * s / 64);
}

static void PlaceAimPoint(PlayerRecord& p, int angle, int bob)
{
    p.aimX = p.x + AimReach * CosTable[angle];
    p.aimY = p.y + AimReach * NegSinTable[angle] + (float)bob;
}

static int TurnDivisor(uint8_t skill)
{
    switch (skill) {
    case 55: return 10;
    case 64: return 32;
    case 58: return 36;
    default: return 5;
    }
}

// KRAD turns toward the goal by a part of the way; the seekers 64 and 58 never stop a step short.
static void TurnAim(PlayerRecord& p, int goal)
{
    int skill = p.skill;
    if (skill == 52 || skill == 57 || skill == 59 || skill == 61) return;
    int krad = WrapHalfDegree(p.KRAD);
    int d = goal - krad;
    if (d > 360) d -= 720;
    if (d < -360) d += 720;
    if ((d == 360 || d == -360) && goal % 360 == 180 && p.facing == 0) d = d > 0 ? d - 720 : d + 720;
    int q = TurnDivisor(p.skill);
    int turned = (int)((float)krad + (float)d / (float)q + 720.0f) % HalfDegreeTurn;
    bool close = abs(d) < q;
    if (skill == 65) {
        p.KRAD = (uint16_t)goal;
    } else if (skill == 64 || skill == 58) {
        if (skill == 58 && !DirectionHeld()) return;
        if (close) turned = WrapHalfDegree(turned + (d > 0) - (d < 0));
        p.KRAD = (uint16_t)turned;
    } else {
        p.KRAD = (uint16_t)(close ? goal : turned);
    }
}

void AimPlayerSkill(PlayerRecord& p, int mode)
{
    RenewLock(p);
    int goal = GoalAngle(p, mode);
    int bob = Bob(p);
    if (mode == 1) {
        p.skillCooldown = 0;
        p.KRAD = (uint16_t)goal;
        if (p.skill == 61) {
            p.aimX = p.x;
            p.aimY = p.y + 8 + (float)bob;
        } else {
            PlaceAimPoint(p, goal, bob);
        }
        if (!Held(GameInputDown)) p.crouching = 0;
        return;
    }
    TurnAim(p, goal);
    PlaceAimPoint(p, WrapHalfDegree(p.KRAD), bob);
}
