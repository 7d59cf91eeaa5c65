// What the stage-2 boss's shot files share: the shot kinds (the boss actions they are fired as) and
// the boss and clocks they read.
#pragma once
#include "bosses/boss_frame.h"
#include "core/core.h"
#include "core/run_state.h"
#include "player/player_clock.h"

// PROVISIONAL until the boss header lands.
enum GolShotKindProvisional : uint8_t {
    GolActionOrb = 7,
    GolActionStomp = 8,
    GolActionClaw = 9,
    GolActionFan = 10,
    GolActionFlight = 11,
    GolActionAimed = 12,
    GolActionRing = 13,
    GolActionCharge = 14,
    GolActionBurst = 18,
    GolActionSlam = 19,
    GolActionBeam = 20,
    GolActionRain = 21,
};
enum GolAttackProvisional : uint8_t { GolAttackFlight = 5, GolAttackCharge = 8 };
enum GolFlightVariantProvisional : int16_t { GolFlightDance = 4, GolFlightDive = 5 };

// The boss, record 0, whose position, clocks and counts the shots read and write.
inline EnemyRecord& GolBoss()
{
    return EnemyRecords[0];
}

// The centre of the boss's hurt box, where its flight body rides.
inline float GolBossCentreY()
{
    return GolBoss().E_Y + (float)EnemyTypeTable[EnemyTypeBossGol].hitOffsetY;
}

inline bool GolHard()
{
    return Difficulty == 1;
}

// A live or harmless ring is drawn by the same rule as it flies: both wait for this age.
constexpr int32_t GolRingFormingAge = 8;
// Fans hurt until this age and fade out over the next twelve ticks.
constexpr int32_t GolFanHarmfulAge = 64;
constexpr int32_t GolFanFadedAge = 76;
