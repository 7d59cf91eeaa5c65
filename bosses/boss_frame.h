// The step every boss module shares, and the routines its phase scripts and attacks are made
// of. A boss describes itself in a BossFrame (its start group, the entry path and script of each
// phase group, its jump kinds) and its Act runs RunBossAct with it.
#pragma once
#include "bosses/bosses.h"

constexpr int32_t BossNeverTakesOff = -1;

// A jump kind (the boss's param while it jumps): the crouch before the take-off, the take-off
// velocity and the fall, all per quarter step.
struct BossJumpKind {
    int32_t takeOffTick;    // E_TIME of the take-off; BossNeverTakesOff for kinds that stay down
    float takeOffDY;
    float takeOffDX;        // for a boss facing right, mirrored when it faces left
    float gravity;          // 0 for kinds that fall with none (no cap either)
    float fallCap;
    void (*atTakeOff)(EnemyRecord& boss) = nullptr;   // what else the kind does as it leaves
};

enum BossEntryPath : uint8_t {
    BossEntryDirect,        // the next row is entered in the step the last one ran out
    BossEntryPhaseChange,   // a transition jump, then the entry attack enters the row
    BossEntryOwn,           // the boss's own Act hands the pause to a stage event, which enters the row
};

enum BossTurn : uint8_t {
    TurnTowardCentre,
    TurnAwayFromCentre,
};

using BossScript = void (*)(EnemyRecord& boss);

// One phase group. Group 1 holds the last two rows; the fight runs one of them.
struct BossGroup {
    BossScript script;          // group 1: the script of the row before the last
    BossScript lastScript;      // group 1: the script of the last row; null elsewhere
    uint8_t entry;              // BossEntryPath into the group's row
    uint8_t turn;               // BossTurn of the transition jump
    uint8_t jumpKind;           // the transition jump's kind
    uint8_t entryAttack;        // after the landing: attack 0, or group 1's entry of its own
};

struct BossFrame {
    uint8_t startGroup;
    const BossGroup* groups;          // indexed by phaseGroup 1..startGroup (entry 0 unused)
    const BossJumpKind* jumpKinds;    // indexed by param
    int jumpKindCount;
    BossJumpKind otherKind;           // every param past the table
    float groundDamping;              // per quarter step while standing
    uint8_t choosesLastRow;           // group 1 takes the last row after two perfect phases
    BossScript battleStart;           // a boss that opens with a move of its own; null: row 0 at once
    BossScript inFlight = nullptr;    // after the fall, before the move: the boss's own bounds in flight
};

constexpr float BossGroundDamping = 0.95f;
constexpr int32_t PhaseChangeAttackFrom = 65;   // ticks after the transition take-off

// The boss's Act: the phase switch, the state switch, gravity, motion and terrain.
void RunBossAct(EnemyRecord& boss, const BossFrame& frame);
// The row the boss's group stands for: start group - phaseGroup; in group 1 of a boss that
// chooses, the last row once PerfectPhaseCount reaches 2, else the row before it.
int BossRowOfGroup(const EnemyRecord& boss, const BossFrame& frame);
void EnterGroupRow(EnemyRecord& boss, const BossFrame& frame);

// ---- Clocks ------------------------------------------------------------------------------------
// Ticks since the running row's declaration ended; the scripts set it back to loop.
inline uint16_t& BossLoopTime()
{
    return GaugeSlots[GaugeSlotBossPhase].BOSS_LOOPTIME;
}
inline void RestartBossLoop()
{
    BossLoopTime() = 0;
}
// A test of an exact count acts on ticks only, so slow motion neither skips nor repeats it.
bool BossTickAt(int32_t loopTime);
// Quarter steps of this frame: 4, or 1 in slow motion.
float BossQuarterSteps();

// ---- Routines of the scripts and attacks -------------------------------------------------------
// While armour is left the hits go to it.
void BossGuard(EnemyRecord& boss);
// The grounded scripts' common start: the guard, nothing while in the air, the after-images
// cleared; true while the script goes on this step.
bool BossScriptOnGround(EnemyRecord& boss);
// The attacks' guard: only while the flash has run down to flashLimit (0, or 1 for the bosses
// whose declaration flash ends at 1).
void BossAttackGuard(EnemyRecord& boss, int16_t flashLimit);
// The loop's first tick: true when the script may choose its branch (the position classified,
// the boss facing the player); a boss still recovering from a landing restarts the loop instead.
bool BossLoopStarts(EnemyRecord& boss);
void FaceThePlayer(EnemyRecord& boss);
void FaceTheCentre(EnemyRecord& boss);
float BossPlayerDistanceX(const EnemyRecord& boss);
// A jump of the kind: crouch first (state Air on the ground), the Act launches it.
void StartBossJump(EnemyRecord& boss, int16_t kind);
// The same, drawing the boss with after-images as it goes.
void StartBossJumpWithImages(EnemyRecord& boss, int16_t kind);
// Starts an attack keeping the param and subPattern that StartEnemyAttack clears.
void StartBossAttackKeeping(EnemyRecord& boss, uint8_t attack);
// Attacks that draw the boss with after-images from their start, as its jumps do.
void StartBossAttackWithImages(EnemyRecord& boss, uint8_t attack);
void StartBossAttackKeepingWithImages(EnemyRecord& boss, uint8_t attack);
// A speed along the way the boss faces: as given facing right, negated facing left.
inline float BossForward(const EnemyRecord& boss, float speed)
{
    return boss.facing ? -speed : speed;
}
// +1 for a shot facing right, -1 for one facing left.
inline float ShotForward(const ShotRecord& shot)
{
    return shot.facing ? -1.0f : 1.0f;
}
// Whether a boss's fall stands still in a hit stop. The framework's jumps and the bosses of
// stages 1 and 4 hold their gravity while hitStop runs; the stage-5 boss's falls run only from
// its act, which the framework never calls in a hit stop, so they add it on every step.
enum HitStopGravity : uint8_t { GravityEveryStep = 0, GravityHeldInHitStop = 1 };
// Gravity per quarter step on E_DY, which is then capped at the fall speed (in a hit stop too).
void BossFall(EnemyRecord& boss, float gravity, float cap, HitStopGravity hitStop);
// Velocities damped by the factor per quarter step.
void DampBoss(EnemyRecord& boss, float factor);
// The attacks' brake: damped, and stopped dead once slow.
void BrakeBoss(EnemyRecord& boss);
// A shot as if from the action, fired from a scratch copy; the boss itself is left untouched.
void FireShotAsIf(const EnemyRecord& boss, uint8_t action, int pattern);
// The same with a value handed to the new shot's set-up through the boss's param, which is
// given back afterwards (a shot passes its own index to its children this way).
void FireShotPassing(EnemyRecord& boss, uint8_t action, int pattern, int16_t value);
// A talk line of the battle: only in the story and boss practice; with a once-flag, at most once
// per stage load, the flag set in every mode.
constexpr int NoOnceFlag = -1;
void BossTalkLine(int block, int onceFlag);
// The phase change's attack: brakes and flashes on every step and enters the group's row on its
// entry tick (frame, E_TIME).
void RunPhaseChangeAttack(EnemyRecord& boss, const BossFrame& frame, uint8_t entryFrame, int32_t entryTick);
// A pose taken from a story value (the scenario's boss pose) is kept within the drawn action's
// cells; the record's frame keeps the story value.
uint8_t ClampStoryPose(const EnemyRecord& boss, int value);
