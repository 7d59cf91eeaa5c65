// The gimmick files' shared words: the per-type steps reached through the type table, and the
// small actions many types share (riding, prompts, talks, hit boxes).
#pragma once
#include <cstdint>
#include "stage/stage.h"

// ---- Per-type steps -------------------------------------------------------------------------

using GimmickStep = void (*)(GimmickRecord& g);

struct GimmickTypeRow {
    GimmickStep update;      // null: the record moves by its velocity only
    GimmickStep draw;        // back pass, before the player; null draws nothing
    GimmickStep drawFront;   // front pass, after the shots
};

// Indexed by GimmickType; the one dispatch of the update and both drawing passes.
extern const GimmickTypeRow GimmickTypeTable[GimmickTypeCount];

void LeyLineUpdate(GimmickRecord& g);
void BearTrapUpdate(GimmickRecord& g);
void CageSwitchUpdate(GimmickRecord& g);
void CageUpdate(GimmickRecord& g);
void BambooSpearsUpdate(GimmickRecord& g);
void RockSwitchUpdate(GimmickRecord& g);
void WildfireUpdate(GimmickRecord& g);
void SeesawUpdate(GimmickRecord& g);
void FloatingIslandUpdate(GimmickRecord& g);
void PendulumUpdate(GimmickRecord& g);
void LiftUpdate(GimmickRecord& g);
void WaterUpdate(GimmickRecord& g);
void MagmaUpdate(GimmickRecord& g);
void FallingBlockUpdate(GimmickRecord& g);
void GateUpdate(GimmickRecord& g);
void GateSwitchUpdate(GimmickRecord& g);
void WhirlwindPlatformUpdate(GimmickRecord& g);
void WhirlwindSwitchUpdate(GimmickRecord& g);

void BearTrapDraw(GimmickRecord& g);
void CageDraw(GimmickRecord& g);
void BambooSpearsDraw(GimmickRecord& g);
void SeesawDraw(GimmickRecord& g);
void FloatingIslandDraw(GimmickRecord& g);
void PendulumDraw(GimmickRecord& g);
void LiftDraw(GimmickRecord& g);
void FallingBlockDraw(GimmickRecord& g);
void GateDraw(GimmickRecord& g);
void GateSwitchDraw(GimmickRecord& g);
void WhirlwindSwitchDraw(GimmickRecord& g);
void LeyLineDrawFront(GimmickRecord& g);
void CageDrawFront(GimmickRecord& g);
void BambooSpearsDrawFront(GimmickRecord& g);
void LiftDrawFront(GimmickRecord& g);

// ---- Shared words ---------------------------------------------------------------------------

// The line a platform owns (its link), or null when the link names no line of the current area:
// such a platform stays inert.
TerrainLine* GimmickLine(const GimmickRecord& g);
// Whether the type owns and rewrites its own line.
bool OwnsLine(int type);

// Timers and decisions count steps: frames whose SlowMotionPhase is 0.
inline bool IsGimmickStep()
{
    return SlowMotionPhase == 0;
}
// How many quarter steps of motion one call applies: 4, or 1 in slow motion.
inline float QuarterSteps()
{
    return SlowMotion > 0 ? 1.0f : 4.0f;
}

// The player stands on line k (jumpf 0), or rides it (slopef set).
bool PlayerOnLine(int k);
bool PlayerRidesLine(int k);
// Keep a rider glued to the line it stands on after the line moved.
void CarryPlayer();
void CarryBoss();
// Sets the line's ends about a centre for a half-degree angle (the tables) or radians.
void RotateLineHalfDegrees(TerrainLine* line, float cx, float cy, float halfLength, int angle);
void RotateLineRadians(TerrainLine* line, float cx, float cy, float halfLength, float radians);
void PlaceLevelLine(TerrainLine* line, float x1, float x2, float y);
// Every line of the group follows a gate whose lines are lowered by drop (0 closed, 128 open).
void PlaceGateLines(int group, float y, int drop);

// A situation line, only in the story and boss practice; the once form sets its flag even when
// the mode kept the talk from starting.
void StartGimmickTalk(int block);
void StartGimmickTalkOnce(int block, int flag);
// Twenty splashes thrown up off the water's surface across the arena (at y 0 without water, so the
// random numbers drawn do not depend on the map).
void SpawnSplashRow();

// The ground B attack on its first frame: how the player uses a gimmick.
bool IsActivationPress();
void PromptOn(const GimmickRecord& g);
void PromptOff(const GimmickRecord& g);
void StartSwitchPull();
// The gimmick burst ambient record, rising to height target before it bursts.
void SpawnGimmickBurst(float x, float y, int target);
void ShakeAtLeast(int strength);
// Open to harm: not invincible and not dashing.
bool PlayerOpenToHarm();

// ---- Hit boxes ------------------------------------------------------------------------------
// A gimmick hurts only through shots: an enemy shot from a scratch white-fuzzball record (attack
// n, hurting the player) and a player attack object from a copy of the player (move m, hurting
// enemies). Every spawn is kept in a short trace, so the gimmicks can be checked without the shot
// code behind them.

enum GimmickHitBoxKind : uint8_t { HitBoxEnemyShot = 1, HitBoxPlayerObject = 2 };

struct GimmickHitBoxEntry {
    uint8_t kind;           // GimmickHitBoxKind
    int16_t gimmick;        // the spawning record's index
    int16_t number;         // enemy shot: the attack number; player object: the move
    int16_t action;         // the scratch record's action: attack + 6, or move + 8
    float x, y;
    int32_t parameter;      // the shot's pattern, or the attack object's parameter
};

constexpr int GimmickHitBoxTraceLength = 64;
extern GimmickHitBoxEntry GimmickHitBoxTrace[GimmickHitBoxTraceLength];
extern int GimmickHitBoxCount;   // spawns since the last clear; entry n is at n mod the length

void SpawnGimmickEnemyShot(const GimmickRecord& g, int attack);
void SpawnGimmickPlayerObject(const GimmickRecord& g, int move, int parameter);
