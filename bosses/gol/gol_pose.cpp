// The stage-2 boss's image: a cell of its action's picture; turning in flight is drawn from the
// last cells of the move (forward) and air (backward) pictures, the flight spells from the slam
// rings' and the dive's pictures.
#include <algorithm>
#include "bosses/gol/gol.h"

// Chooses the boss's image cell from its state, and in some branches also writes action or frame
// so the cell is read from the matching picture. Cell clamps every result to 0..255. Ground and
// air poses pick between a hover cycle, turn cells 8 and 9, and a glide beat, by direction against
// facing. Attacks step through their own timelines, and defeat tumbles, falls, then fades.
constexpr int HoverCells = 8, HoverPace = 6;
constexpr int TurnCellsFrom = 8, TurnPace = 4, TurnTicks = 8;
constexpr int GlideCells = 6, GlideFirstCell = 2;

static uint8_t Cell(int value)
{
    return (uint8_t)std::clamp(value, 0, 255);
}

static uint8_t HoverCell(const EnemyRecord& boss)
{
    // E_TIME 50 gives 8 % 8 = cell 0.
    return Cell((boss.E_TIME / HoverPace) % HoverCells);
}

static bool MovingTowardFacing(const EnemyRecord& boss)
{
    return boss.facing ? boss.E_DX < 0 : boss.E_DX > 0;
}

// The turn into a glide, then its beat.
static uint8_t GlideCell(const EnemyRecord& boss)
{
    // Cells 0 and 1 for the first 8 ticks, then cells 2 to 7 in a loop: E_TIME 30 gives 22 / 4 =
    // 5, then 5 % 6 + 2 = 7.
    if (boss.E_TIME < TurnTicks) return Cell(boss.E_TIME / TurnPace);
    return Cell(((boss.E_TIME - TurnTicks) / TurnPace) % GlideCells + GlideFirstCell);
}

static uint8_t GroundPose(EnemyRecord& boss)
{
    if (boss.E_TIME < TurnTicks && boss.E_DX != 0) {
        boss.action = MovingTowardFacing(boss) ? GolActionForwardTurn : GolActionBackwardTurn;
        boss.frame = Cell(boss.E_TIME / TurnPace + TurnCellsFrom);
    } else {
        boss.frame = HoverCell(boss);
    }
    return boss.frame;
}

constexpr int HoverCounterTurning = 8;

static uint8_t AirPose(EnemyRecord& boss)
{
    // A phase change's flight, by its hover counter: turning while it slows, hovering once still.
    if (!GaugeSlots[GaugeSlotBossPhase].active && boss.subPattern != 0) {
        // A counter of 8 or more hovers; below it the turn shows cell 8 or 9, and zero speed
        // counts as forward.
        if (boss.subPattern >= HoverCounterTurning) {
            boss.action = GolActionGround;
            return HoverCell(boss);
        }
        boss.action = MovingTowardFacing(boss) || boss.E_DX == 0 ? GolActionForwardTurn : GolActionBackwardTurn;
        return Cell(boss.subPattern / TurnPace + TurnCellsFrom);
    }
    if (boss.E_DX == 0) {
        boss.action = GolActionGround;
        return HoverCell(boss);
    }
    // Moving against facing leaves the action as it was.
    if (MovingTowardFacing(boss)) boss.action = GolActionForwardTurn;
    return GlideCell(boss);
}

constexpr int StoryDropCell = 7, StoryPoseFirstValue = 2;

// ---- Attacks ------------------------------------------------------------------------------------

static uint8_t ChargeCell(const EnemyRecord& boss)
{
    constexpr int BurstAt = 230, GatherPace = 6, GatherCells = 7, PulseCells = 3, BurstFirst = 10, BurstLast = 15;
    if (boss.E_TIME < BurstAt) {
        int a = boss.E_TIME / GatherPace;
        // Cells 0 to 6 gather, then 7, 8 and 9 pulse: E_TIME 60 gives a = 10 and cell (10 − 7) % 3
        // + 7 = 7; from 230 cells rise to a cap of 15.
        return Cell(a < GatherCells ? a : (a - GatherCells) % PulseCells + GatherCells);
    }
    return Cell(std::min((boss.E_TIME - BurstAt) / 4 + BurstFirst, BurstLast));
}

static uint8_t EntryCell(const EnemyRecord& boss)
{
    constexpr int RiseUntil = 90, RiseLast = 2, RoarFirst = 3, RoarLast = 4, LoopFirst = 5, LoopCells = 6;
    int c = boss.param;
    // Reads the entry's tick count in param: cells 0 to 2 until 90, roar cells 3 and 4 for 90 to
    // 97, then a loop of 5 to 10; c = 110 gives b = 8 and cell 8.
    if (c < RiseUntil) return Cell(std::min(c / 4, RiseLast));
    int b = (c - RiseUntil) / 4 + RoarFirst;
    return Cell(b <= RoarLast ? b : (b - LoopFirst) % LoopCells + LoopFirst);
}

static uint8_t AttackPose(EnemyRecord& boss)
{
    switch (boss.attackNumber) {
    case GolAttackFlight:
        boss.action = GolActionRing;
        return Cell(std::min(boss.E_TIME / 3, 10));
    case GolAttackReappear:
        boss.action = GolActionDive;
        return Cell(std::min(boss.E_TIME / 4 + 9, 15));
    case GolAttackCharge: return ChargeCell(boss);
    case GolAttackGroupOneEntry: return EntryCell(boss);
    case GolAttackStoryPose:
        if (boss.param < StoryPoseFirstValue) {
            boss.action = GolActionDefeat;
            return StoryDropCell;
        }
        return ClampStoryPose(boss, boss.param - StoryPoseFirstValue);
    case GolAttackLanding:
        boss.action = GolActionRing;
        return Cell(boss.E_TIME < 127 ? std::min(boss.E_TIME / 4 + 5, 10) : 11);
    default: return boss.frame;
    }
}

// Knocked down hard (reactions 4 and 14) it tumbles longer before the fall cells.
static uint8_t DefeatPose(const EnemyRecord& boss)
{
    constexpr int FadeFrom = 544;
    // On the airborne tumble, base −5 delays each cell: cell 1 comes at E_TIME 30 instead of 15.
    int base = boss.knockbackKind == 4 || boss.knockbackKind == 14 ? -5 : -2;
    int cell;
    if (boss.airborne) cell = std::clamp(boss.E_TIME / 5 + base, 0, 3);
    else cell = boss.E_TIME < 500 ? 4 : std::clamp((boss.E_TIME - 500) / 4 + 4, 4, 7);
    if (boss.E_TIME > FadeFrom && !GaugeSlots[GaugeSlotBossPhase].active)
        cell = std::min((boss.E_TIME - FadeFrom) / 4 + 8, 10);
    return Cell(cell);
}

bool BossGolSinking(const EnemyRecord& boss)
{
    return boss.attackNumber == GolAttackStoryPose && boss.noTerrainTimer != 0;
}

uint8_t BossGolPose(EnemyRecord& boss)
{
    switch (boss.state) {
    case EnemyStateSpawned: return HoverCell(boss);
    case EnemyStateGround: return GroundPose(boss);
    case EnemyStateMove:
        boss.frame = GlideCell(boss);
        return boss.frame;
    case EnemyStateAir: return AirPose(boss);
    case EnemyStateAttack: return AttackPose(boss);
    // Knockback cell is E_TIME / 4 − 1, held in 0..2.
    case EnemyStateKnockback: return Cell(std::max(0, std::min(boss.E_TIME / 4 - 1, 2)));
    case EnemyStateDefeat: return DefeatPose(boss);
    default: return 0;
    }
}
