// What the motion of every attack object kind shares: the rates of a frame at normal speed and in
// slow motion, the ends of life, the sparks that trail the shots and the follow-up spawns. The
// kinds' own steps live in the attack_object_motion files by family.
#pragma once
#include "core/core.h"
#include "player/attack_hit_steps.h"
#include "player/player.h"
#include "player/player_clock.h"
#include "render/render.h"

// A rate per frame: n at normal speed, m in slow motion (a quarter of n where the game keeps pace).
inline float PerFrame(float n, float m)
{
    return IsSlowed() ? m : n;
}

inline int PerFrame(int n, int m)
{
    return IsSlowed() ? m : n;
}

// A factor that acts once per quarter step: c at a slowed frame, c to the fourth (squared twice)
// at a normal one.
inline void ScalePerStep(float& value, float c)
{
    if (IsSlowed()) {
        value *= c;
        return;
    }
    float c2 = c * c;
    value *= c2 * c2;
}

// The object's life ends once its age reaches n ("at n") or passes n ("after n").
inline void EndAt(ShotRecord& o, int32_t n)
{
    if (o.age >= n) o.active = 0;
}

inline void EndAfter(ShotRecord& o, int32_t n)
{
    if (o.age > n) o.active = 0;
}

// A tick on which the age matches: timed events of the objects fire only on ticks.
inline bool TickAtAge(const ShotRecord& o, int32_t age)
{
    return IsTick() && o.age == age;
}

inline bool TickWithAgeMod(const ShotRecord& o, int32_t period, int32_t remainder)
{
    return IsTick() && o.age % period == remainder;
}

// A lasting object hits on one tick of the period and rests (off) on the others.
inline void PulseHits(ShotRecord& o, int32_t period, uint8_t off)
{
    o.active = TickWithAgeMod(o, period, 1) ? 1 : off;
}

inline void RaiseShake(int32_t strength)
{
    if (ScreenShakeCounter < strength) ScreenShakeCounter = strength;
}

// A locked enemy is one of the 64 records; any other value (999 after the enemy was freed) is none.
inline bool HasLockedEnemy()
{
    return LockedEnemy < EnemyRecordCount;
}

// The velocity along the heading at the object's speed.
void AimVelocityAlongAngle(ShotRecord& o);
// Ends the object when it is farther than margin from the screen.
void EndOffScreen(ShotRecord& o, int margin);
// A spark thrown back along the object's heading from (x, y), within spread half-degrees, at a
// speed of 1 + step x R(draws); the angle is drawn first.
void SpawnSparkBehind(const ShotRecord& o, float x, float y, int spread, float step, int draws);
// The spark that trails a skill shot.
void SpawnTrailSpark(const ShotRecord& o);
// The spark of the charged second strike, A2C and A3_2C, thrown off ahead of the player.
void SpawnChargedStrikeSpark(const ShotRecord& o);
// A follow-up object of the kind, spawned from a copy of the player standing at (x, y) at the
// start of that kind's action.
void SpawnFollowUpObject(int kind, float x, float y, int32_t parameter);

// The families' steps by kind; each runs before the common step of the frame.
void MoveSpellObject(ShotRecord& o);   // 37..48, 85, 87
void MoveSkillShot(ShotRecord& o);     // 59..76
