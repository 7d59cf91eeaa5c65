// The stage-3 boss's shots: what their set-up, flight, hits and pictures share. A shot's kind is
// the action it was fired as. The kinds that spawn shots of their own (the orb, the spinners and
// the emitters) share their kind with what they spawn and are told apart by their phase: the orb
// and the emitters wait harmless for good, the spinners spin.
#pragma once
#include "bosses/bep/bep.h"
#include "enemies/enemy_shots.h"

// Phases of a live shot beyond the two the driver knows (1 hitting, 2 waiting harmless).
constexpr uint8_t BepShotWaiting = ActiveFading;
constexpr uint8_t BepShotEnding = 3;      // a harmless fade-out after the harmful time
constexpr uint8_t BepShotSpinning = 4;    // a column beacon's spinner, never harmful

// The row of the spell, the last of the fight.
constexpr int BepLastRow = 5;
// Volleys up to this one are armed by the lunge, later ones by the stepping slash.
constexpr int BepLastVolleyOfTheLunge = 14;

// The boss of the fight: record 0.
inline EnemyRecord& BepBoss()
{
    return EnemyRecords[0];
}
// The number of the running row; -1 between rows.
int BepRunningRow();
// The orb itself, not one of its satellites.
inline bool IsBepOrb(const ShotRecord& shot)
{
    return shot.kind == BepActionOrb && shot.active == BepShotWaiting;
}
// Whether the orb a satellite circles, by its record, is still a live shot of this boss.
bool BepOrbAlive(const ShotRecord& satellite);
// A shot's drawing angle and spin set anew on every tick: the crackle of the beacons and the
// spell's shots.
void FlickerBepShot(ShotRecord& shot);
// A shot spawned by a shot: fired as if the boss stood at the shot, facing its way.
void FireFromShot(const ShotRecord& shot, uint8_t action, int pattern);

// The spell's shots: the beacons' spinners and their trails, the row-4 emitters and their bolts
// and the volleys.
void InitSpinnerOrTrail(ShotRecord& shot, int pattern);
void InitEmitterOrBolt(ShotRecord& shot, int pattern);
void InitVolley(ShotRecord& shot, int pattern);
void MoveSpinnerOrTrail(ShotRecord& shot);
void MoveEmitterOrBolt(ShotRecord& shot);
void MoveVolley(ShotRecord& shot);
