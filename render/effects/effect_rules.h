// The clocks and helpers that every effect rule shares: the quarter-step convention, counted
// decisions on ticks only, and the boss that many of the records watch.
#pragma once
#include <cstdint>
#include "core/core.h"
#include "enemies/enemies.h"
#include "render/effects/effects.h"

inline bool SlowFrame()
{
    return SlowMotion > 0;
}

// Counted decisions happen once per tick: every frame at normal speed, every fourth in slow motion.
inline bool TickFrame()
{
    return SlowMotionPhase == 0;
}

// A normal frame's change, or the quarter of it that one slowed frame makes.
inline float FrameShare(float whole)
{
    return SlowFrame() ? whole * 0.25f : whole;
}

inline int QuarterStepsPerFrame()
{
    return SlowFrame() ? 1 : 4;
}

// Any sum brought into the angle tables' range, whatever the record held.
inline int WrapIndex(int64_t angle)
{
    return (int)((angle % HalfDegreeTurn + HalfDegreeTurn) % HalfDegreeTurn);
}

// d per quarter step: d to the 4th power over a normal frame.
inline float FrameDamping(float d)
{
    return SlowFrame() ? d : d * d * d * d;
}

inline void Damp(EffectRecord& e, float d)
{
    float f = FrameDamping(d);
    e.vx *= f;
    e.vy *= f;
}

inline EnemyRecord& Boss()
{
    return EnemyRecords[0];
}

// Knocked back, defeated or inert: the boss's effects end with it.
inline bool BossOut()
{
    return Boss().state >= EnemyStateKnockback;
}

// A record that ends gets life 1, which frees it at the end of this update on a tick.
inline bool EndWithBoss(EffectRecord& e)
{
    if (!BossOut()) return false;
    e.life = 1;
    return true;
}

// The hit offset of a type's row, 0 for a type outside the table.
inline int TypeHitOffsetX(uint8_t type)
{
    return type < EnemyTypeCount ? EnemyTypeTable[type].hitOffsetX : 0;
}
inline int TypeHitOffsetY(uint8_t type)
{
    return type < EnemyTypeCount ? EnemyTypeTable[type].hitOffsetY : 0;
}

// An enemy record named by an index that a record carries; null when it names none.
inline EnemyRecord* EnemyRecordAt(int64_t index)
{
    return index >= 0 && index < EnemyRecordCount ? &EnemyRecords[index] : nullptr;
}

// The next record of a chain, or -1 at its end or where the link leads outside the array.
inline int NextChainLink(const EffectRecord& e)
{
    return e.chainNext > 0 && e.chainNext < EffectCapacity ? e.chainNext : -1;
}

// ---- Rules several types share ---------------------------------------------------------------
// A line of nine points laid jaggedly from the record on its first update, jittering on odd lives.
void UpdateJaggedLine(int index);
// A ribbon of chain copies behind the shot that param names, by the type's row of ribbon rules.
void FollowShotWithRibbon(int index);

// ---- Controllers -----------------------------------------------------------------------------
// The ambient kind's rule, run by the update before the record moves.
void RunAmbientKindRule(EffectRecord& e);

// Every shot and attack object a controller fires goes through these, which record it in the
// fire trace before calling the shot code. A boss copy is the whole boss record placed at (x, y),
// at frame 0 and E_TIME 0, with the action given and the facing given (KeepFacing: the boss's);
// with an aim, the boss's own angle is the aim for the length of the call.
constexpr int KeepFacing = -1;
constexpr int NoAim = -1;
void FireBossShotCopy(int effectType, float x, float y, int action, int facing, int pattern, int aim);
void FireEnemyShotFrom(int effectType, const EnemyRecord& shooter, int pattern);
void FirePlayerAttackCopy(int effectType, float x, float y, int parameter);

struct ControllerFire {
    uint16_t effectType;       // the controller that fired
    uint8_t playerObject;      // 1: a player attack object, 0: an enemy shot
    int32_t pattern;           // the shot pattern, or the attack object's parameter
    float x, y;                // the shooter's position as handed over
    uint8_t action;
    uint8_t facing;
    int16_t angle;             // the shooter's angle during the call
    int32_t time;              // the shooter's E_TIME
    uint8_t shooterType;
};
constexpr int ControllerFireCapacity = 512;
extern ControllerFire ControllerFires[ControllerFireCapacity];
extern int ControllerFireCount;   // fired since the last clear; entries past the capacity are not kept
void ClearControllerFires();
