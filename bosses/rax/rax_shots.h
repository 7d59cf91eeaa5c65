// What the stage-1 boss's shot files share: the states a shot passes through, the small motions
// every family uses, and the set-up and flight of the spells' shots that the dispatch reaches.
#pragma once
#include "bosses/rax/rax.h"
#include "enemies/enemy_shots.h"

// Shown but never hit-tested: charging, hovering, emitting, or the column's fade after landing.
constexpr uint8_t RaxShotWaiting = 2;
// Fading out, harmless.
constexpr uint8_t RaxShotFading = 3;

bool RaxHard();
// +1 for a shot (or boss) facing right, -1 facing left.
int RaxForward(uint8_t facing);
// An exact age acts on ticks only, so slow motion neither skips nor repeats it.
bool RaxAgeIs(const ShotRecord& shot, int32_t age);
void RaxHead(ShotRecord& shot, int angle);
void RaxVelocityFromAngle(ShotRecord& shot);
// Velocities multiplied by the factor per quarter step.
void RaxBrake(ShotRecord& shot, float factor);
// Added to vy once a frame, a quarter of it in slow motion.
void RaxGravity(ShotRecord& shot, float g);
// Velocity that covers 1/d of the way to the whole-pixel point per quarter step.
void RaxApproach(ShotRecord& shot, float tx, float ty, float d);
// The drifting particles of the shots: a moving front effect; the caller draws the random numbers
// in the order draw angle, parameter, angle, speed.
void RaxParticle(float x, float y, int type, int life, int angle, float speed, int param, int drawAngle);
// A shot as if the boss stood at the point and fired the action.
void RaxFireFrom(uint8_t action, float x, float y, int pattern);
// Raises a global timer to at least the value.
void RaxRaise(int32_t& timer, int32_t value);

// The spells' shots: the row-4 emitters and their children, the row-5 companion and its slashes.
void RaxInitEmitter(ShotRecord& shot, int pattern);
void RaxInitCompanion(ShotRecord& shot);
void RaxInitSlash(ShotRecord& shot, int pattern);
void RaxInitBeam(ShotRecord& shot, int pattern);
void RaxInitOrbit(ShotRecord& shot, int pattern);
void RaxMoveEmitter(ShotRecord& shot);
void RaxMoveCompanion(ShotRecord& shot);
void RaxMoveSlash(ShotRecord& shot);
void RaxMoveBeam(ShotRecord& shot);
void RaxMoveOrbit(ShotRecord& shot);

// The companion's variants: its two slashes, the wait between them, its first appearance.
enum RaxCompanionStep : int16_t {
    RaxCompanionWaiting = 0,
    RaxCompanionFirstSlash = 1,
    RaxCompanionSecondSlash = 2,
    RaxCompanionAppearing = 9,
};
