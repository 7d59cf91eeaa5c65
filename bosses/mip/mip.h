// The stage-0 boss: what its tables, its scripts, its attacks and its shots share.
#pragma once
#include "bosses/boss_frame.h"
#include "core/run_state.h"
#include "stage/stage.h"

constexpr int BossMipSlot = 3;            // its fixed type slot
constexpr int BossMipActionCount = 22;    // actions 22..31 stay zero
constexpr uint8_t BossMipStartGroup = 5;

// The jump kinds of its param.
enum BossMipJump : int16_t {
    MipJumpForward = 1,
    MipJumpBack = 2,
    MipJumpTransition = 3,
    MipJumpSatellites = 4,
    MipJumpFarBack = 5,
    MipJumpFlying = 6,        // the widened rows: no jump, the boss flies
};

// Its actions that the scripts, attacks and shots name.
enum BossMipAction : uint8_t {
    MipActionAir = 2,
    MipActionFanLevel = 7,
    MipActionFanUp = 8,
    MipActionLunge = 9,
    MipActionSeal = 10,
    MipActionSealDown = 11,
    MipActionBurst = 12,
    MipActionBurstUp = 13,
    MipActionBurstDown = 14,
    MipActionBeam = 15,
    MipActionSatellite = 16,
    MipActionMine = 17,
    MipActionJumpImages = 18,
    MipActionDashShot = 19,
    MipActionStrike = 20,
};

extern const BossFrame BossMipFrame;

// Loop counts of the two widened rows; each is held at 0 before their loop begins.
extern int BossMipGroup1Loops;
extern int BossMipLastLoops;

// The phase scripts, one per group; group 1 has one for each of its two rows.
void BossMipActGroup5(EnemyRecord& boss);
void BossMipActGroup4(EnemyRecord& boss);
void BossMipActGroup3(EnemyRecord& boss);
void BossMipActGroup2(EnemyRecord& boss);
void BossMipActGroup1(EnemyRecord& boss);
void BossMipActGroup1Last(EnemyRecord& boss);

// The satellites that jump kind 4 and the hard chase leave behind: six, or four in turn.
void SpawnMipSatellites(EnemyRecord& boss, int count, int parameter);
// The chase keeps the boss ahead of the player: it closes in on x + lead, never falls back.
void KeepAheadOfPlayer(EnemyRecord& boss, int lead);
