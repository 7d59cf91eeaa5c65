// What every move behaviour shares: the facing direction, the timed moment, the dampings, the
// screen shake and the effect calls of moves, and the dust rows that several moves raise.
#pragma once
#include "core/core.h"
#include "enemies/enemies.h"
#include "platform/random.h"
#include "player/player.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "render/render.h"

// The scripted moves that the stage, the gimmicks, the scenario and the target move start.
enum ScriptedMove : uint8_t {
    ScriptedMoveArrival = 69,       // a held landing: a switch pull, an arrival, a slide to a stand
    ScriptedMoveJumpToMiddle = 70,  // a jump toward the middle of the map
    ScriptedMoveHold = 71,          // a pose the scenario holds, in the air or not
    ScriptedMoveStomp = 72,         // a stomp on the gimmick of the target move
};

enum {
    NoEnemy = 999,
    AnyAngle = 719,
    AnyByte = 255,
};

// d in the facing direction.
inline float Fwd(const PlayerRecord& p, float d)
{
    return p.facing == 0 ? d : -d;
}

// On the tick at frame n, time k: the moment a timed event of a move happens.
inline bool At(const PlayerRecord& p, int frame, int time)
{
    return IsTick() && p.frame == frame && p.time == time;
}

inline bool OnTickOfFrame(const PlayerRecord& p, int frame)
{
    return IsTick() && p.frame == frame;
}

inline void DampBoth(PlayerRecord& p, float q)
{
    p.dx = Damped(p.dx, q);
    p.dy = Damped(p.dy, q);
}

inline void RaiseShake(int strength)
{
    if (ScreenShakeCounter < strength) ScreenShakeCounter = strength;
}

// A fall the move makes itself: per frame, a quarter of it in slow motion.
inline void Fall(PlayerRecord& p, float perFrame)
{
    p.dy += IsSlowed() ? perFrame / 4 : perFrame;
}

inline void Flash(int frames, int length)
{
    ScreenFlashFrames = frames;
    ScreenFlashLength = length;
}

// The radial blur of a move's impact, centred on a world point.
inline void MoveZoomBlur(float x, float y)
{
    StartZoomBlur(4, 0, 12, x, y);
}

// The effects of a move: the parameter is drawn before the drawing angle.
inline void Back(float x, float y, int type, int life, int parameter, int angleRange = AnyAngle)
{
    SpawnBackEffect(0, x, y, type, life, parameter, RandomInt(angleRange));
}

inline void Front(float x, float y, int type, int life, int parameter)
{
    SpawnFrontEffect(0, x, y, type, life, parameter, RandomInt(AnyAngle));
}

inline void Moving(bool front, int angle, float x, float y, float speed, int type, int life, int parameter,
                   int angleRange = AnyAngle)
{
    int drawAngle = RandomInt(angleRange);
    if (front) SpawnMovingFrontEffect(angle, x, y, speed, type, life, parameter, drawAngle);
    else SpawnMovingBackEffect(angle, x, y, speed, type, life, 1, parameter, drawAngle);
}

// One puff of a dust row: its heading (0 right, 360 left), its place from the centre, its
// speed and the base of its size.
struct DustPuff {
    int angle;
    float dx, dy, speed;
    int base;
};

// A dust row of back-layer puffs about (x, y); each draws its size (base + 0..4), then its angle.
template <int N>
inline void DustPuffs(const DustPuff (&puffs)[N], float x, float y, int angleRange = AnyAngle)
{
    for (const DustPuff& puff : puffs) {
        int parameter = RandomInt(4) + puff.base;
        Moving(false, puff.angle, x + puff.dx, y + puff.dy, puff.speed, EffectPuff, 24, parameter, angleRange);
    }
}

// The six puffs of a plunge's landing rolling out both ways (JBD1, S5, S8).
inline constexpr DustPuff LandingPuffs[6] = {
    {0, 10, 20, 0.2f, 12}, {360, -10, 20, 0.2f, 12},  // slow, at the feet
    {0, 14, 18, 0.6f, 16}, {360, -14, 18, 0.6f, 16},
    {0, 16, 18, 0.8f, 16}, {360, -16, 18, 0.8f, 16},  // fastest
};

// Sixteen arc chips fanned upward from an impact point, in one layer; side picks the half turn
// (AF1, BD1 and the stomp fan both ways with i, JAD1C only ahead of the player).
inline void ArcChips(bool front, float x, float y, int sideOfFacing)
{
    for (int i = 0; i < 16; i++) {
        int half = sideOfFacing >= 0 ? sideOfFacing : i;
        int angle = (RandomInt(179) + 180 * half) % 360;
        float speed = 1 + (float)RandomInt(48) * 0.025f;
        Moving(front, angle, x, y, speed, EffectArcChip, 32, i / 8);
    }
}

// The ring of six bursts a spell sets off at a point (S8's grab, S9's aura): three wide, two
// middle, one small.
inline void SpreadBurstRing(float x, float y)
{
    int a = RandomInt(239);
    SpawnFrontEffect(0, x, y, EffectSpreadBurstFlash, 16, 56120, a);
    a = RandomInt(239) + 240;
    SpawnFrontEffect(0, x, y, EffectSpreadBurstFlash, 16, 56120, a);
    a = RandomInt(239) + 480;
    SpawnFrontEffect(0, x, y, EffectSpreadBurstFlash, 16, 56120, a);
    a = RandomInt(359);
    SpawnFrontEffect(0, x, y, EffectSpreadBurstFlash, 16, 32090, a);
    a = RandomInt(359) + 360;
    SpawnFrontEffect(0, x, y, EffectSpreadBurstFlash, 16, 32090, a);
    SpawnFrontEffect(0, x, y, EffectSpreadBurstFlash, 16, 16060, RandomInt(AnyAngle));
}

// Two flashes fanned to both sides of a point (landings, impacts and casts).
inline void FlashPair(float x, float y, int life)
{
    Front(x, y, EffectMoveFlashBoth, life, RandomInt(20) + 80);
    Front(x, y, EffectMoveFlashBoth, life, RandomInt(20) + 260);
}

// The single frame of a spell at time t, on the tick.
inline bool On(const PlayerRecord& p, int t)
{
    return At(p, 0, t);
}

// A spell's objects of another row than its own, from the current frame.
inline void SpawnWithAction(const PlayerRecord& p, uint8_t action, int32_t parameter)
{
    SpawnPlayerAttackObjectAs(p, action, p.frame, p.chargeCount, parameter);
}

// A spell cast with momentum keeps little of it.
inline void SlowDown(PlayerRecord& p)
{
    p.dx *= 0.4f;
    p.dy *= 0.4f;
}

// The puffs under a spell's hop off the ground (S3, S12): a pair rolling out and one at the feet.
inline void HopDust(const PlayerRecord& p, int angleRange)
{
    static constexpr DustPuff Pair[2] = {{0, 8, 30, 0.1f, 8}, {360, -8, 30, 0.1f, 8}};
    DustPuffs(Pair, p.x, p.y, angleRange);
    Back(p.x, p.y + 30, EffectPuff, 24, RandomInt(4) + 8, angleRange);
}

// The spells that strike the locked enemy place their effects on it; without a lock on an
// enemy record they fall back to the player's own place.
inline bool HasLockedEnemy()
{
    return LockedEnemy < EnemyRecordCount;
}

inline float LockedEnemyX(const PlayerRecord& p)
{
    return HasLockedEnemy() ? EnemyRecords[LockedEnemy].E_X : p.x;
}

inline float LockedEnemyY(const PlayerRecord& p)
{
    return HasLockedEnemy() ? EnemyRecords[LockedEnemy].E_Y : p.y;
}

// The long zoom pulse of a spell's finish, on the locked enemy (on the player without one).
inline void ZoomOnLockedEnemy()
{
    ZoomPulseCounter = 154;
    if (HasLockedEnemy()) {
        ZoomFocusMode = 1;
        ZoomFocusEnemy = LockedEnemy;
    } else {
        ZoomFocusMode = 0;
    }
}

// The later spells, the gesture and the scripted moves, one call of the move each; the spell
// moves' dispatch (RunPlayerSpellMoveBehaviour) calls them.
void RunSpellS7(PlayerRecord& p);
void RunSpellS8(PlayerRecord& p);
void RunSpellS9(PlayerRecord& p);
void RunSpellS10(PlayerRecord& p);
void RunSpellS11(PlayerRecord& p);
void RunSpellS12(PlayerRecord& p);
void RunGestureEMO(PlayerRecord& p);
void RunScriptedMove69(PlayerRecord& p);
void RunScriptedMove70(PlayerRecord& p);
void RunScriptedMove71(PlayerRecord& p);
void RunScriptedMove72(PlayerRecord& p);
