// The stage-5 boss's shots: what their set-up, flight, hits and pictures share. A shot's kind is
// the action it was fired as; the kinds that fire shots of their own (the star's core and points,
// the laser emitters) share their kind with what they fire and are told apart by their phase or
// by the mark they keep in work.
#pragma once
#include "bosses/zor/zor.h"
#include "enemies/enemy_shots.h"

// Phases of a live shot beyond the hitting one.
constexpr uint8_t ZorPillarWarning = 2;   // the pillar marks the place harmlessly
constexpr uint8_t ZorAuraCarrying = 2;    // the aura holds the player the charge caught
constexpr uint8_t ZorAuraCrashed = 3;     // a short rest after the crash
constexpr uint8_t ZorAuraResting = 4;     // harmless while the fans fly out
constexpr uint8_t ZorStarCorePhase = 2;   // the star's unseen core
constexpr uint8_t ZorPointFading = 3;     // a star point's ray fading out
constexpr uint8_t ZorLaserEmitter = 2;    // a laser's emitter, harmless

// Patterns the attacks fire.
constexpr int ZorStarPoints = 5;
constexpr int ZorRayPieceFirstPattern = 10;   // + the point's record
constexpr int ZorSparkPillarFirstPattern = 10;
constexpr int ZorBeamPieceForward = 100;
constexpr int ZorBeamPieceBackward = 101;
// The player's tmp1 while the charge's body blow holds it for the aura to carry.
constexpr int32_t ZorPlayerCaught = 9;
// A ray piece's work, where a point keeps the record of its core.
constexpr int16_t ZorRayPieceMark = 999;

// How the sparks of action 18 fly, kept in work.
enum ZorSparkKind : int16_t {
    ZorSparkBlade = 0,     // shed by the dash blade
    ZorSparkPillar = 1,    // thrown up by the pillar
    ZorSparkVolley = 2,    // the rain's volleys, homing once
    ZorSparkRing = 3,      // the rings of 45
};

// The boss of the fight: record 0.
inline EnemyRecord& ZorBoss()
{
    return EnemyRecords[0];
}
inline bool ZorHard()
{
    return Difficulty == 1;
}
// A live shot of this boss of the kind, by its record; null for anything else.
const ShotRecord* ZorShotOfKind(int record, uint8_t kind);
// A star point's core while it is one; null once the record is free or holds anything else.
const ShotRecord* ZorStarCoreOf(const ShotRecord& point);
// A ray piece's point while it still shines; null once it fades, ends or its record holds
// anything else.
const ShotRecord* ZorRayPointOf(const ShotRecord& piece);
// A star point's ray length in ticks of its pieces and in pixels of its picture.
int ZorRayTicks(int32_t pointAge);
int ZorRayLength(int32_t pointAge);
// A point's ray leaves it at 198 degrees from its heading.
inline int ZorRayAngle(const ShotRecord& point)
{
    return (point.angle + 396) % 720;
}
inline bool IsZorRayPiece(const ShotRecord& shot)
{
    return shot.work == ZorRayPieceMark;
}

// Clocks of the shots: exact ages and game times act on ticks only.
bool ZorAgeIs(const ShotRecord& shot, int32_t age);
bool ZorOddAgeTick(const ShotRecord& shot);
bool ZorGameTickEvery(int period, int remainder);
// While the boss is held by a hit stop its riding shots do not age and fly only by their velocity.
bool ZorFrozen(const ShotRecord& shot);
void ZorFreeze(ShotRecord& shot);
// A child fired as if the boss stood at the shot (below it by the distance given); the passing
// form hands the shot's record to the child through the boss's param, given back afterwards.
void ZorFireChild(const ShotRecord& shot, uint8_t action, int pattern, float below);
void ZorFireChildPassing(const ShotRecord& shot, uint8_t action, int pattern);
// The velocity of the speed along the shot's angle.
void ZorAimVelocity(ShotRecord& shot, float speed);
// Both velocities damped by the factor per quarter step.
void ZorDamp(ShotRecord& shot, float factor);
// The spreading bursts of the aura and the boss: the game clock picks their colour band; the
// four quarters are drawn at random angles of their own.
int ZorBurstParameter(int spread, int base);
void ZorBurstQuarters(float x, float y, int parameter);

// The star, the spirals, the sparks and the lasers (zor_star_shots.cpp).
void InitStarShot(ShotRecord& shot, int pattern);
void InitSpiral(ShotRecord& shot, int pattern);
void InitSpark(ShotRecord& shot, int pattern);
void InitLaser(ShotRecord& shot, int pattern);
void MoveStarShot(ShotRecord& shot);
void MoveSpiral(ShotRecord& shot);
void MoveSpark(ShotRecord& shot);
void MoveLaser(ShotRecord& shot);
