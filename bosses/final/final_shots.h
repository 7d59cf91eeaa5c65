// The final form's shots: what their set-up, flight, hits and pictures share. A shot's kind is
// the action it was fired as; within a kind the phase tells the pieces apart: the marker waits
// harmless for good, a sweep flies harmless, a mine waits harmless under its glow, then bursts.
#pragma once
#include "bosses/final/final.h"
#include "enemies/enemy_shots.h"

constexpr uint8_t FinalMarkerWaiting = ActiveFading;   // the hunt's marker never hits
constexpr uint8_t FinalSparkFading = ActiveFading;     // a spark's harmless fade
constexpr uint8_t FinalMineWaiting = ActiveFading;     // a sweep's mine before it bursts
constexpr uint8_t FinalSweepFlying = 3;                // the sweep itself never hits

inline bool IsFinalMarker(const ShotRecord& shot)
{
    return shot.kind == FinalActionVolley && shot.active == FinalMarkerWaiting;
}

// A child fired as if the boss stood at the shot.
void FireFromFinalShot(const ShotRecord& shot, uint8_t action, int pattern);
