// The Act every boss shares: which row runs and how the next one is entered, then the boss's
// stance, its jumps, its fall and its motion.
#include "bosses/boss_frame.h"
#include "enemies/enemy_types.h"
#include "player/player_clock.h"
#include "stage/stage.h"

enum : int16_t { DeclarationFlash = 2 };
constexpr int32_t TransitionJumpTick = 1;
enum : uint8_t { ActionGround = 0, ActionMove = 1, ActionAir = 2 };

constexpr int32_t PerfectPhasesForLastRow = 2;

int BossRowOfGroup(const EnemyRecord& boss, const BossFrame& frame)
{
    int row = frame.startGroup - boss.phaseGroup;
    if (boss.phaseGroup == 1 && frame.choosesLastRow && PerfectPhaseCount >= PerfectPhasesForLastRow) row++;
    return row;
}

void EnterGroupRow(EnemyRecord& boss, const BossFrame& frame)
{
    EnterBoss(boss, BossRowOfGroup(boss, frame));
}

static const BossJumpKind& JumpKindOf(const EnemyRecord& boss, const BossFrame& frame)
{
    if (boss.param >= 0 && boss.param < frame.jumpKindCount) return frame.jumpKinds[boss.param];
    return frame.otherKind;
}

// Group 1's script is chosen by the row that runs: the last row has a script of its own.
static BossScript ScriptOf(const BossGroup& group, const EnemyRecord& boss)
{
    if (!group.lastScript || boss.phaseGroup != 1) return group.script;
    int row = GaugeSlots[GaugeSlotBossPhase].row;
    bool last = row < BossPhaseRowCount && BossPhaseTable[row].kind == PhaseKindLastTimed;
    return last ? group.lastScript : group.script;
}

// Between rows: a jump that starts on the first standing tick after the hit that ended the row,
// then the entry attack once the boss stands again 65 ticks after it.
static void RunPhaseChange(EnemyRecord& boss, const BossGroup& group)
{
    if (!IsTick() || boss.state != EnemyStateGround) return;
    if (boss.E_TIME == TransitionJumpTick) {
        FaceTheCentre(boss);
        if (group.turn == TurnAwayFromCentre) boss.facing ^= 1;
        boss.param = group.jumpKind;
        boss.state = EnemyStateAir;
        boss.E_TIME = 0;
    } else if (boss.E_TIME >= PhaseChangeAttackFrom) {
        FaceThePlayer(boss);
        StartEnemyAttack(boss, group.entryAttack);
    }
}

static void RunPhaseSwitch(EnemyRecord& boss, const BossFrame& frame)
{
    if (boss.state == EnemyStateSpawned) return;
    if (boss.phaseGroup < 1 || boss.phaseGroup > frame.startGroup) return;
    const BossGroup& group = frame.groups[boss.phaseGroup];
    const GaugeSlot& slot = GaugeSlots[GaugeSlotBossPhase];
    if (slot.active) {
        if (slot.declarationCountdown > 0) {
            boss.guardFlash = DeclarationFlash;
            return;
        }
        if (BossScript script = ScriptOf(group, boss)) script(boss);
    } else if (boss.phaseGroup == frame.startGroup) {
        if (BOSS_BATTLETIME < 1 || boss.E_LIFE < 1) return;
        if (frame.battleStart) frame.battleStart(boss);
        else EnterBoss(boss, 0);
    } else if (boss.E_LIFE <= 0) {
        if (group.entry == BossEntryDirect) EnterGroupRow(boss, frame);
        else if (group.entry == BossEntryPhaseChange) RunPhaseChange(boss, group);
    }
}

static void TakeOff(EnemyRecord& boss, const BossJumpKind& kind)
{
    boss.airborne = 1;
    boss.onGroundLine = 0;
    boss.E_TIME = 0;
    boss.E_DY = kind.takeOffDY;
    boss.E_DX = boss.facing ? -kind.takeOffDX : kind.takeOffDX;
    TakeOffDust(boss);
    PlaySoundEffect(SoundJump);
    if (kind.atTakeOff) kind.atTakeOff(boss);
}

static void RunAir(EnemyRecord& boss, const BossFrame& frame)
{
    boss.action = ActionAir;
    if (boss.airborne) {
        BrawlerRisingDust(boss);
        return;
    }
    // The crouch keeps the common grip, also for a boss that stands on a firmer one.
    boss.E_DX = Damped(boss.E_DX, BossGroundDamping);
    const BossJumpKind& kind = JumpKindOf(boss, frame);
    if (IsTick() && kind.takeOffTick != BossNeverTakesOff && boss.E_TIME == kind.takeOffTick) TakeOff(boss, kind);
}

static void RunStateSwitch(EnemyRecord& boss, const BossFrame& frame)
{
    switch (boss.state) {
    case EnemyStateSpawned:
        if (IsTick() && boss.E_TIME == 1) boss.action = ActionGround;
        break;
    case EnemyStateGround:
        boss.action = ActionGround;
        DampBoss(boss, frame.groundDamping);
        break;
    case EnemyStateMove: boss.action = ActionMove; break;
    case EnemyStateAir: RunAir(boss, frame); break;
    default: break;
    }
}

static void Fall(EnemyRecord& boss, const BossFrame& frame)
{
    if (!boss.airborne) return;
    const BossJumpKind& kind = JumpKindOf(boss, frame);
    if (kind.gravity == 0) return;
    BossFall(boss, kind.gravity, kind.fallCap, GravityHeldInHitStop);
}

void RunBossAct(EnemyRecord& boss, const BossFrame& frame)
{
    RunPhaseSwitch(boss, frame);
    RunStateSwitch(boss, frame);
    Fall(boss, frame);
    if (boss.airborne && frame.inFlight) frame.inFlight(boss);
    boss.E_X += BossQuarterSteps() * boss.E_DX;
    boss.E_Y += BossQuarterSteps() * boss.E_DY;
    if (boss.noTerrainTimer == 0) CollideEnemyWithTerrain(boss);
}
