// The routines the bosses' phase scripts and attacks are made of.
#include <cstdlib>
#include "bosses/boss_frame.h"
#include "enemies/enemy_types.h"
#include "player/player_clock.h"
#include "stage/gimmicks.h"
#include "stage/stage.h"

// Small steps that the bosses' phase scripts and attacks call each frame: tick checks against the
// loop clock, guarding while armour remains, facing, jumps and attack starts, falling and braking,
// shots fired through another action's row, talk lines and pose clamping. Their shared state is
// the loop clock and the boss record's guardFlash, param, subPattern and jumpStarted fields.
// Several helpers set jumpStarted to 1 beside a jump or attack, and the keeping variants preserve
// param and subPattern across the attack start.
enum : int16_t { Guarding = -2, PhaseChangeFlash = 2 };
constexpr float PhaseChangeBrake = 0.95f;
constexpr float PhaseChangeStopBelow = 0.5f;
constexpr int OnceFlagCount = 16;

bool BossTickAt(int32_t loopTime)
{
    // Pairs IsTick() with the loop clock, so work keyed to a loop time runs only on that tick.
    return IsTick() && BossLoopTime() == loopTime;
}

float BossQuarterSteps()
{
    // BossFall multiplies gravity by this: gravity 0.25 adds 1.0 per step normally, but only 0.25
    // when slowed.
    return IsSlowed() ? 1.0f : 4.0f;
}

void BossGuard(EnemyRecord& boss)
{
    if (boss.E_AMOR > 0) boss.guardFlash = Guarding;
}

bool BossScriptOnGround(EnemyRecord& boss)
{
    BossGuard(boss);
    if (boss.state == EnemyStateAir) return false;
    boss.jumpStarted = 0;
    return true;
}

void BossAttackGuard(EnemyRecord& boss, int16_t flashLimit)
{
    // Unlike BossGuard, this only overwrites a flash at or below flashLimit; PhaseChangeFlash (2)
    // survives a limit of 0.
    if (boss.E_AMOR > 0 && boss.guardFlash <= flashLimit) boss.guardFlash = Guarding;
}

void FaceThePlayer(EnemyRecord& boss)
{
    boss.facing = FacingTowardPlayer(boss);
}

void FaceTheCentre(EnemyRecord& boss)
{
    boss.facing = boss.E_X >= (float)MapHalfWidth ? 1 : 0;
}

float BossPlayerDistanceX(const EnemyRecord& boss)
{
    return std::abs(Player.x - boss.E_X);
}

bool BossLoopStarts(EnemyRecord& boss)
{
    if (!BossTickAt(1)) return false;
    // No loop starts while the boss is still recovering from a landing.
    if (boss.landingTimer > 0) {
        RestartBossLoop();
        return false;
    }
    // Only once landing recovery is over is the player's zone classified and the boss turned
    // toward them, before the script picks its branch.
    ClassifyPlayerPosition(boss, 1);
    FaceThePlayer(boss);
    return true;
}

void StartBossJump(EnemyRecord& boss, int16_t kind)
{
    boss.state = EnemyStateAir;
    boss.E_TIME = 0;
    boss.param = kind;
}

void StartBossJumpWithImages(EnemyRecord& boss, int16_t kind)
{
    StartBossJump(boss, kind);
    boss.jumpStarted = 1;
}

void StartBossAttackKeeping(EnemyRecord& boss, uint8_t attack)
{
    // The two fields are saved and restored around StartEnemyAttack, so the values the script set
    // before the attack survive it.
    int16_t param = boss.param, subPattern = boss.subPattern;
    StartEnemyAttack(boss, attack);
    boss.param = param;
    boss.subPattern = subPattern;
}

void StartBossAttackWithImages(EnemyRecord& boss, uint8_t attack)
{
    StartEnemyAttack(boss, attack);
    boss.jumpStarted = 1;
}

void StartBossAttackKeepingWithImages(EnemyRecord& boss, uint8_t attack)
{
    StartBossAttackKeeping(boss, attack);
    boss.jumpStarted = 1;
}

void BossFall(EnemyRecord& boss, float gravity, float cap, HitStopGravity hitStop)
{
    // GravityEveryStep applies gravity even during hit stop; otherwise only while hitStop is 0.
    // The cap applies either way.
    if (hitStop == GravityEveryStep || boss.hitStop == 0) boss.E_DY += gravity * BossQuarterSteps();
    if (boss.E_DY > cap) boss.E_DY = cap;
}

void DampBoss(EnemyRecord& boss, float factor)
{
    boss.E_DX = Damped(boss.E_DX, factor);
    boss.E_DY = Damped(boss.E_DY, factor);
}

void FireShotAsIf(const EnemyRecord& boss, uint8_t action, int pattern)
{
    SpawnEnemyShot(ShotCopyOf(boss, action), pattern, 0);
}

void FireShotPassing(EnemyRecord& boss, uint8_t action, int pattern, int16_t value)
{
    int16_t kept = boss.param;
    // The swap lasts only while the shot is made, so the shot sees value but the boss keeps its
    // own param.
    boss.param = value;
    FireShotAsIf(boss, action, pattern);
    boss.param = kept;
}

void BossTalkLine(int block, int onceFlag)
{
    // NoOnceFlag plays every time, flags 0..15 play once, and any other value plays nothing.
    if (onceFlag == NoOnceFlag) StartGimmickTalk(block);
    else if (onceFlag >= 0 && onceFlag < OnceFlagCount) StartGimmickTalkOnce(block, onceFlag);
}

static float StopWhenSlow(float v)
{
    // Speeds strictly inside ±0.5 snap to zero: 0.52 damped by 0.95 gives 0.494, which stops.
    return v < PhaseChangeStopBelow && v > -PhaseChangeStopBelow ? 0.0f : v;
}

void BrakeBoss(EnemyRecord& boss)
{
    DampBoss(boss, PhaseChangeBrake);
    boss.E_DX = StopWhenSlow(boss.E_DX);
    boss.E_DY = StopWhenSlow(boss.E_DY);
}

void RunPhaseChangeAttack(EnemyRecord& boss, const BossFrame& frame, uint8_t entryFrame, int32_t entryTick)
{
    boss.guardFlash = PhaseChangeFlash;
    BrakeBoss(boss);
    // The flash and braking run on every call; the row change waits for the tick whose frame and
    // E_TIME match the entry pair.
    if (!IsTick() || boss.frame != entryFrame || boss.E_TIME != entryTick) return;
    EnterGroupRow(boss, frame);
    boss.param = 0;
    boss.subPattern = 0;
}

uint8_t ClampStoryPose(const EnemyRecord& boss, int value)
{
    int slot = EnemyTypeSlot(boss.typeId);
    int cells = boss.action < EnemyActionCount ? ActionTable[slot][boss.action].imageCount : 0;
    // A negative value or an action with no cells gives 0; otherwise the value is clamped, so 12
    // cells and 15 give 11.
    if (value < 0 || cells <= 0) return 0;
    return (uint8_t)(value < cells ? value : cells - 1);
}
