// The stage-2 boss: what its tables, its scripts, its attacks and its shots share.
#pragma once
#include "bosses/boss_frame.h"
#include "core/run_state.h"
#include "stage/stage.h"

constexpr int BossGolSlot = 8;            // its fixed type slot
constexpr int BossGolActionCount = 22;    // actions 22..31 stay zero
constexpr uint8_t BossGolStartGroup = 5;

// It never jumps: between rows it flies, and the flight's kind is its param in the air.
enum BossGolFlight : int16_t {
    GolFlightToFarSide = 9,     // row 0 used up: to the far side, then attack 0
    GolFlightToCentre = 10,     // row 2 used up, and the whole of row 3: to the centre, then attack 0 or 8
    GolFlightToNearSide = 11,   // row 3 used up: down to its own side, then the group-1 entry
};

// Its actions that the scripts, attacks, pose and shots name; attack n is action n + 6.
enum BossGolAction : uint8_t {
    GolActionGround = 0,
    GolActionForwardTurn = 1,     // the move row; its last cells turn the boss forward
    GolActionBackwardTurn = 2,    // the air row; its last cells turn the boss backward
    GolActionKnockback = 3,
    GolActionDefeat = 4,          // also the story's dropped pose
    GolActionPhaseChange = 6,
    GolActionHomingOrb = 7,
    GolActionDive = 8,            // and its stomp box
    GolActionLunge = 9,           // and its claw box
    GolActionFan = 10,
    GolActionFlightBody = 11,
    GolActionAimed = 12,
    GolActionRing = 13,
    GolActionPowerOrb = 14,       // the charge, and its orbs
    GolActionGroupOneEntry = 15,
    GolActionStoryPose = 16,
    GolActionLanding = 17,        // shot-only rows from here on: no pictures
    GolActionBurst = 18,
    GolActionBodySlam = 19,
    GolActionBeam = 20,
    GolActionRain = 21,
};

// Attack 5 and attack 8 send the flight body with this pattern of action 11.
constexpr int GolFlightBodyPattern = 100;

// Its attacks, by attackNumber.
enum BossGolAttackNumber : uint8_t {
    GolAttackPhaseChange = 0,
    GolAttackHomingOrbs = 1,
    GolAttackDive = 2,
    GolAttackLunge = 3,
    GolAttackFans = 4,
    GolAttackFlight = 5,
    GolAttackReappear = 6,
    GolAttackTalkPose = 7,
    GolAttackCharge = 8,
    GolAttackGroupOneEntry = 9,
    GolAttackStoryPose = 10,
    GolAttackLanding = 11,
    GolAttackUfoSpell = 12,
    GolAttackHugeForm = 13,
};

// The variants of the flight (attack 5), in its subPattern.
enum BossGolFlightVariant : int16_t {
    GolFlightLoopHigh = 0,       // row 1's three loops across the arena
    GolFlightLoopLow = 1,
    GolFlightLoopMiddle = 2,
    GolFlightDashToCentre = 3,   // row 2
    GolFlightDance = 4,          // row 3, after the charge
    GolFlightDive = 5,           // row 3, once two power orbs are touched
};
// The height about which the row-3 dance sways, and to which the power orbs rise to meet it.
constexpr float GolDanceCentreY = 130.0f;

extern const BossFrame BossGolFrame;

// The zone-driven choice of groups 5 and 3, kept across their loops and across battles: 0 when the
// program starts and never reset, so a retry or the next battle goes on from the last choice.
extern int BossGolGroup5Pattern;
extern int BossGolGroup3Pattern;

// The phase scripts of rows 0 to 3; group 1 has none of its own.
void BossGolActGroup5(EnemyRecord& boss);
void BossGolActGroup4(EnemyRecord& boss);
void BossGolActGroup3(EnemyRecord& boss);
void BossGolActGroup2(EnemyRecord& boss);

// ---- What its attacks share --------------------------------------------------------------------
// An attack acts at exact (frame, E_TIME) pairs, on ticks only.
bool GolAt(const EnemyRecord& boss, int frame, int32_t tick);
// The dust the boss raises as it sets itself, with its sound.
void GolDust(const EnemyRecord& boss, int sound);
// A velocity grown by the rate per quarter step.
void GolAccelerate(float& v, float rate);
// The half-degree heading of a velocity, read finely enough that a slow one keeps its direction.
int GolHeadingOf(float vx, float vy);

// The flight spells (attacks 5, 8 and 11) and the last group's (attacks 9, 12 and 13).
void GolFlightAttack(EnemyRecord& boss);
void GolChargeAttack(EnemyRecord& boss);
void GolLandingAttack(EnemyRecord& boss);
void GolGroupOneEntryAttack(EnemyRecord& boss);
void GolUfoSpellAttack(EnemyRecord& boss);
void GolHugeFormAttack(EnemyRecord& boss);
