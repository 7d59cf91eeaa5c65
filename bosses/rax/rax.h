// The stage-1 boss: what its tables, its scripts, its attacks and its shots share.
#pragma once
#include "bosses/boss_frame.h"
#include "core/run_state.h"
#include "stage/stage.h"

constexpr int BossRaxSlot = 6;            // its fixed type slot
constexpr int BossRaxActionCount = 20;    // actions 20..31 stay zero
constexpr uint8_t BossRaxStartGroup = 5;

// The jump kinds of its param.
enum BossRaxJump : int16_t {
    RaxJumpForward = 1,
    RaxJumpBack = 2,
    RaxJumpShortHop = 3,      // ends in attack 1 in mid-air
    RaxJumpSideLeap = 4,      // to 144 px from the wall; lands in attack 2
    RaxJumpCentreLeap = 5,    // to the arena centre; lands by terrain
    RaxJumpLastLeap = 6,      // to the centre; settles into attack 8 or 9
    RaxJumpQuiet = 9,         // the story scripts' hop, without the jump sound
};

// Its actions that the scripts, attacks and shots name (attack n runs action n + 6).
enum BossRaxAction : uint8_t {
    RaxActionAir = 2,
    RaxActionPhaseChange = 6,     // attack 0
    RaxActionRing = 7,            // attack 1: ring barrage; the emitters' ring and aimed shots
    RaxActionHover = 8,           // attack 2: hover; the dash contact box
    RaxActionDash = 9,            // attack 3: dash runs; the arcing shots
    RaxActionFan = 10,            // attack 4: aimed fan
    RaxActionColumn = 11,         // never started: the falling columns of the centre spell
    RaxActionCentreSpell = 13,    // attack 7: the ground pillars and their sparks
    RaxActionEmitterSpell = 14,   // attack 8: the row-4 emitters and their children; the spray
    RaxActionCompanion = 15,      // attack 9: the row-5 entry and its companion
    RaxActionSlash = 16,          // attack 10: the last-row dash loop; the slash boxes
    RaxActionTalkPose = 17,       // attack 11
    RaxActionBeam = 18,           // shot only: converging beams
    RaxActionOrbit = 19,          // shot only: the orbiting ring
};

// Its attacks (attackNumber).
enum BossRaxAttackNumber : uint8_t {
    RaxAttackPhaseChange = 0,
    RaxAttackRing = 1,
    RaxAttackHover = 2,
    RaxAttackDash = 3,
    RaxAttackFan = 4,
    RaxAttackCentreSpell = 7,
    RaxAttackEmitterSpell = 8,
    RaxAttackCompanion = 9,
    RaxAttackSlashLoop = 10,
    RaxAttackTalkPose = 11,
};

// The branches of attack 3 (its subPattern).
enum BossRaxDashRun : int16_t {
    RaxDashGround = 0,
    RaxDashJumping = 1,
    RaxDashAndLeap = 2,
    RaxDashGlide = 3,         // row 5: glide to the firing point, then attack 10
};

constexpr float RaxLeapWallGap = 144.0f;  // the side leap lands this far from the wall
constexpr float RaxHoverFloorY = 370.0f;  // the side leap and the jumping dash come down here
constexpr float RaxLastLeapY = 270.0f;    // the last leap settles here

extern const BossFrame BossRaxFrame;

// The phase scripts, one per group before the last.
void BossRaxActGroup5(EnemyRecord& boss);
void BossRaxActGroup4(EnemyRecord& boss);
void BossRaxActGroup3(EnemyRecord& boss);
void BossRaxActGroup2(EnemyRecord& boss);
