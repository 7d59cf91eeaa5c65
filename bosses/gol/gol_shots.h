// What the stage-2 boss's shot files share: the boss they read and write, and the ages at which
// its rings and fans change, which their flight and their pictures both follow.
#pragma once
#include "bosses/gol/gol.h"
#include "core/core.h"
#include "player/player_clock.h"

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

// A ring forms harmless and grows until this age.
constexpr int32_t GolRingFormingAge = 8;
// Fans hurt until this age and fade out over the next twelve ticks.
constexpr int32_t GolFanHarmfulAge = 64;
constexpr int32_t GolFanFadedAge = 76;

// The controller's emitters fire action 11 with patterns below the flight body's, as bolts.
inline bool IsEmitterBolt(const ShotRecord& shot)
{
    return shot.kind == GolActionFlightBody && shot.param < GolFlightBodyPattern;
}
