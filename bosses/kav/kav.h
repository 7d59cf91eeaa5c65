// The stage-4 boss: what its tables, its act, its phase scripts, its attacks and its shots share.
#pragma once
#include "bosses/boss_frame.h"
#include "core/run_state.h"
#include "stage/stage.h"

constexpr int BossKavSlot = 13;           // its fixed type slot
constexpr int BossKavActionCount = 24;    // actions 24..31 stay zero
constexpr uint8_t BossKavStartGroup = 4;  // it opens in group 4, not 5

// The jump kinds of its param while it is in the air state.
enum BossKavJump : int16_t {
    KavJumpForward = 1,
    KavJumpBack = 2,
    KavJumpDive = 3,        // under the floor and into the chain ride
    KavJumpToCentre = 4,    // into the formation, or into the last rows' entry in group 1
    KavJumpSink = 5,        // through the floor, then up again as attack 8
    KavJumpHeld = 6,        // the attacks move it: no gravity
};

// Its actions that the scripts, attacks and shots name (attack n runs action n + 6).
enum BossKavAction : uint8_t {
    KavActionGround = 0,
    KavActionMove = 1,
    KavActionAir = 2,           // also the landing images 14..17
    KavActionKnockback = 3,
    KavActionDefeat = 4,
    KavActionOther = 5,
    KavActionChainRide = 6,     // attack 0; its shots are the chain's bolts and the spirit rain
    KavActionCurseMark = 7,     // attack 1, never started: the curse marks and the chain's charge
    KavActionFan = 8,           // attack 2: the bouncing fan
    KavActionBackLeap = 9,      // attack 3: its landing strike
    KavActionLunge = 10,        // attack 4: its curse bolt
    KavActionFormation = 11,    // attack 5: its floor slam
    KavActionGroupEntry = 12,   // attack 6: its companion and spirits
    KavActionCurse = 13,        // attack 7, played by the companion; the spirits' bullets
    KavActionRise = 14,         // attack 8: its body blow rides on the boss
    KavActionLastPhase = 15,    // attack 9; the detonating marks
    KavActionFloat = 16,        // attack 10; also the floating images; the last row's beams
    KavActionStoryPose = 17,    // attack 11
    KavActionTurret = 18,       // shot only: the formation's turret shots
    KavActionPillar = 19,       // shot only: rising pillars that turn into pickup orbs
    KavActionChainBody = 20,    // shot only: the chain's body
    KavActionSummonStrike = 21, // shot only: the formation's strike on a summon
    KavActionPillarGuard = 22,  // shot only
    KavActionCentrePillar = 23, // shot only
};

// Its attacks, by the numbers the scripts and the story start them with.
enum BossKavAttack : uint8_t {
    KavAttackChainRide = 0,
    KavAttackChainBolt = 1,
    KavAttackFan = 2,
    KavAttackBackLeap = 3,
    KavAttackLunge = 4,
    KavAttackFormation = 5,
    KavAttackGroupEntry = 6,
    KavAttackCurse = 7,
    KavAttackRise = 8,
    KavAttackLastPhase = 9,
    KavAttackFloat = 10,
    KavAttackStoryPose = 11,
};

// The summon records the chain ride, the formation and the last phase fill and command.
constexpr int KavChainLength = 16;       // records 1..16; record 16 leads, record 1 is the tail
constexpr int KavFormationSize = 22;     // records 1..22
constexpr int KavLastPhaseSummons = 4;   // records 1..4
constexpr int KavChainLead = 16;
constexpr int KavChainTail = 1;

// The phase scripts, one per group: row r belongs to group 4 - r, and group 1 holds rows 3 and 4
// (row 4 is played by attack 9).
void BossKavActGroup4(EnemyRecord& boss);
void BossKavActGroup3(EnemyRecord& boss);
void BossKavActGroup2(EnemyRecord& boss);
void BossKavActGroup1(EnemyRecord& boss);

// Group 1 keeps this armour up between its attacks.
constexpr int16_t KavLastRowArmour = 9500;

extern const BossFrame BossKavFrame;

// The jumps its act and scripts start: the dive into the chain ride (after-images on), and the
// leap over the arena centre into the formation or group 1's entry, both facing the centre.
void KavDive(EnemyRecord& boss);
void KavLeapToCentre(EnemyRecord& boss);
