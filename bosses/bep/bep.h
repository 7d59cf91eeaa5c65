// The stage-3 boss: what its tables, its scripts, its attacks and its shots share.
#pragma once
#include "bosses/boss_frame.h"
#include "core/run_state.h"
#include "stage/stage.h"

constexpr int BossBepSlot = 11;           // its fixed type slot
constexpr int BossBepActionCount = 24;    // actions 24..31 stay zero
constexpr uint8_t BossBepStartGroup = 5;

// The jump kinds of its param.
enum BossBepJump : int16_t {
    BepJumpForward = 1,
    BepJumpBack = 2,
    BepJumpTransition = 3,
    BepJumpIsland = 4,        // the pause of stage event 29: onto the floating island
    BepJumpToCentre = 5,      // into the last group, landing at the arena centre
    BepJumpToWall = 6,        // the backward leap of the beacon row
    BepJumpNone = 255,        // written by stage event 29: no take-off, the default fall
};

// Its actions that the scripts, attacks and shots name (attack n runs action n + 6).
enum BossBepAction : uint8_t {
    BepActionGround = 0,
    BepActionMove = 1,
    BepActionAir = 2,          // also the landing and crouch images 10..12
    BepActionKnockback = 3,    // also the defeat images
    BepActionPhaseChange = 6,
    BepActionStepSlash = 7,
    BepActionHeavySlash = 8,
    BepActionThrust = 9,
    BepActionRisingSlash = 10,
    BepActionBackDash = 11,
    BepActionRush = 12,
    BepActionOrb = 13,
    BepActionBolts = 14,       // also the burst copies of the hard melee string
    BepActionBeacons = 15,     // also the images of the row-4 finisher
    BepActionSpell = 16,
    BepActionLunge = 17,
    BepActionFinishingCut = 18,
    BepActionHeldPoses = 19,
    BepActionRingStrike = 20,  // shot only: the orb's strike around the boss
    BepActionSpinners = 21,    // shot only: a beacon burst's spinners and trail
    BepActionFinisher = 22,    // the row-4 finisher, its emitters and their bolts
    BepActionVolley = 23,      // shot only: the spell's volleys
};

// Its attacks, by the numbers the scripts and the story start them with.
enum BossBepAttack : uint8_t {
    BepAttackPhaseChange = 0,
    BepAttackStepSlash = 1,
    BepAttackHeavySlash = 2,
    BepAttackThrust = 3,
    BepAttackRisingSlash = 4,
    BepAttackBackDash = 5,
    BepAttackRush = 6,
    BepAttackOrb = 7,
    BepAttackBolts = 8,
    BepAttackBeacons = 9,
    BepAttackSpell = 10,
    BepAttackLunge = 11,
    BepAttackFinishingCut = 12,
    BepAttackHeldPoses = 13,
    BepAttackFinisher = 16,
};

// The beacon columns stand this far apart about the arena centre.
constexpr int BepColumnSpacing = 300;
constexpr int BepColumnCount = 3;
// The player's tmp2 once the spell's blast has hit: the next dash cuts faster.
constexpr int16_t BepBlastMarked = 4;

extern const BossFrame BossBepFrame;

// The phase scripts, one per group; group 1 has one for each of its two rows.
void BossBepActGroup5(EnemyRecord& boss);
void BossBepActGroup4(EnemyRecord& boss);
void BossBepActGroup3(EnemyRecord& boss);
void BossBepActGroup2(EnemyRecord& boss);
void BossBepActGroup1(EnemyRecord& boss);
void BossBepActGroup1Last(EnemyRecord& boss);

// The bounds the boss's own speed keeps away from the arena's walls.
void BepEdgeGuard(EnemyRecord& boss);
