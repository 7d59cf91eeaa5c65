// The final form of the stage-6 boss: what its tables, its act, its attacks and its shots share.
// It has no phase-script functions: both rows are run by its Act.
#pragma once
#include "bosses/boss_frame.h"
#include "core/run_state.h"
#include "stage/stage.h"

constexpr int BossFinalSlot = 0;            // its fixed type slot on stage 6
constexpr int BossFinalActionCount = 10;    // actions 10..31 stay zero

// Its actions that the act, the attacks and the shots name (attack n runs action n + 6).
enum BossFinalAction : uint8_t {
    FinalActionGround = 0,
    FinalActionVolley = 6,    // shot only: the hunt's marker and the volleys
    FinalActionCharge = 7,    // attack 1; as a shot, the storm's sparks
    FinalActionSweep = 8,     // shot only: the centre's sweeps and the mines they drop
    FinalActionToCentre = 9,  // attack 3; as a shot, the storm's shots
};
constexpr uint8_t FinalActionSpark = FinalActionCharge;
constexpr uint8_t FinalActionStorm = FinalActionToCentre;

enum BossFinalAttack : uint8_t {
    FinalAttackCharge = 1,
    FinalAttackToCentre = 3,
};

// Row 0's sub-states, kept in param.
enum BossFinalRowZero : int16_t {
    FinalHunt = 0,
    FinalCentre = 1,
    FinalChargeLoop = 2,
};

// Shot patterns that the act and attacks fire.
constexpr int FinalMarkerPattern = 100;
constexpr int FinalSweepPattern = 0;
constexpr int FinalMinePattern = 1;
constexpr int FinalChargeMinePattern = 2;

// The boss of the fight: record 0.
inline EnemyRecord& FinalBoss()
{
    return EnemyRecords[0];
}

// The volley of twelve: four groups of three patterns, ten apart.
void FireFinalVolley(const EnemyRecord& boss);
// Aim: the angle from the boss to the player's body, 12 px above the feet.
void AimAtThePlayer(EnemyRecord& boss);
// The boss's every-step stance: guarding, flying, and the sparks that fly off it.
void HoldFinalStance(EnemyRecord& boss);
// The two rows, run by the Act while the row's gauge slot is up: row 0 by its sub-state in param,
// row 1 the storm.
void RunFinalRowZero(EnemyRecord& boss);
void RunFinalStorm(EnemyRecord& boss);
