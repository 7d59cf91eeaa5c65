// The stage-4 boss's summons: the three shapes its phases give them, and what they share.
#pragma once
#include "enemies/enemy_types.h"
#include "frontend/frontend.h"

// The boss's record: the summons read it and count themselves down in its param.
inline EnemyRecord& SummonBoss()
{
    return EnemyRecords[0];
}
// A shot fired for the boss: its ShotInit places and aims it by the pattern. Action 7 shots
// face the way the summon faces.
void FireSummonShot(const EnemyRecord& summon, uint8_t action, int pattern);
// The front effect type 131 that marks a firing point.
void SummonFiringMark(float x, float y);

void RunKavSerpent(EnemyRecord& segment);
void RunKavLimb(EnemyRecord& limb);
void RunKavLimbTip(EnemyRecord& tip);
void RunKavGun(EnemyRecord& gun);

// One entry of a limb pose: the offset from the limb's anchor and the limb the entry belongs to
// (0 upper left, 1 upper right, 2 lower left, 3 lower right).
struct LimbEntry {
    int16_t x, y;
    uint8_t limb;
};
constexpr int LimbPoseCount = 9, LimbSlotCount = 22;
extern const LimbEntry SummonLimbTable[LimbPoseCount][LimbSlotCount];
