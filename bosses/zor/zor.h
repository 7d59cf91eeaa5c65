// The stage-5 boss, also the first form on stage 6 and the prologue's opponent: what its tables,
// its scripts, its attacks and its shots share.
#pragma once
#include "bosses/boss_frame.h"
#include "core/run_state.h"
#include "stage/stage.h"

constexpr int BossZorActionCount = 25;    // actions 25..31 stay zero
constexpr uint8_t BossZorStartGroup = 4;
// The type slot its stage rosters give it: it stands in three of them.
constexpr int32_t BossZorStorySlot = 1;      // stages 5 and 6
constexpr int32_t BossZorPrologueSlot = 0;   // stage 9

// The kinds of its param while it is airborne, and the movement patterns of group 3 (30..34),
// which double as the kinds of their hops and dodges.
enum BossZorJump : int16_t {
    ZorJumpGlideNear = 1,      // a glide to 150 px from the wall it faces
    ZorJumpGlideFar = 2,       // the same toward the other wall
    ZorJumpLeap = 9,           // the story's leap; higher and faster on stage 9
    ZorJumpToCentre = 10,      // into the last row: stops above the arena centre
    ZorJumpEventMark = 20,     // stage event 85's leap to 220 px right of the centre
    ZorPatternWalk = 30,       // its dodge flies as this kind
    ZorPatternHop = 31,
    ZorPatternGlideUp = 32,
    ZorPatternGlideLevel = 33,
    ZorPatternGlideDown = 34,
    ZorParamAura = 99,         // written by the story: the aura burns outside the battle
};

// Its actions that the scripts, attacks and shots name (attack n runs action n + 6).
enum BossZorAction : uint8_t {
    ZorActionGround = 0,
    ZorActionMove = 1,
    ZorActionAir = 2,          // the jump, flight and landing images
    ZorActionKnockback = 3,
    ZorActionDefeat = 4,
    ZorActionPhaseChange = 6,
    ZorActionDash = 7,         // and the dash blade riding in front of the boss
    ZorActionRisingCut = 8,    // and its pillar
    ZorActionQuake = 9,        // the images of attacks 4 and 7 too; its shot is the aura
    ZorActionFan = 10,
    ZorActionCharge = 11,      // the flying images too; its shot is the body blow
    ZorActionStar = 12,
    ZorActionSpiral = 13,
    ZorActionHeldPose = 17,
    ZorActionSparks = 18,      // shot only: sparks, volleys and rings
    ZorActionCrash = 19,       // shot only: the charge's crash against the wall
    ZorActionBurst = 20,       // shot only; nothing of this boss fires it
    ZorActionLaser = 21,       // shot only: the last row's emitters and beam pieces
};

// Its attacks, by the numbers the scripts, the stage code and the story start them with.
enum BossZorAttack : uint8_t {
    ZorAttackPhaseChange = 0,
    ZorAttackDash = 1,
    ZorAttackRisingCut = 2,
    ZorAttackQuake = 3,
    ZorAttackFan = 4,
    ZorAttackCharge = 5,
    ZorAttackRain = 6,
    ZorAttackLast = 7,
    ZorAttackHeldPose = 11,
};

// Shot patterns the attacks fire and the shot code tells apart.
constexpr int ZorStarCore = 99;            // the star's core, fired by attack 6 itself
constexpr int ZorVolleyFirst = 20;         // the rain's volleys: a ring of 16 sparks
constexpr int ZorVolleyCount = 16;
constexpr int ZorSparkRingFirst = 100;     // the rings of 45 sparks on hard
constexpr int ZorSparkRingCount = 45;

// The phase scripts of groups 4 to 2; group 1 is attack 7 alone.
void BossZorActGroup4(EnemyRecord& boss);
void BossZorActGroup3(EnemyRecord& boss);
void BossZorActGroup2(EnemyRecord& boss);

// The running row's step: the declaration flashes, then the script runs.
void RunZorRow(EnemyRecord& boss, BossScript script);
// The aura of particles that burns around the boss during its battle (or when the story lights it).
void ZorAura(const EnemyRecord& boss);
// The same particles whatever the battle clock: the held pose 2 burns them too.
void ZorAuraParticles(const EnemyRecord& boss);
// The glides of the scripts: toward a point, each velocity dropped when it is tiny.
void ZorGlideToward(EnemyRecord& boss, float x, float y);
// Its stance of the last row: armour always up, guarding, airborne.
constexpr int16_t ZorLastRowArmour = 9500;
void HoldZorLastRow(EnemyRecord& boss);
