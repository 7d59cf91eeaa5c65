// The stage-0 boss's image: a cell of its action's picture, the jumps and landings drawn from the
// air picture (action 2) or, moving backward, from the jump picture (action 18).
#include <algorithm>
#include "bosses/mip/mip.h"

constexpr int IdleCells = 12, IdleBattleCell = 12, WalkCells = 8;

static uint8_t Cell(int value)
{
    // Negative cells are clamped to 0.
    return (uint8_t)std::max(value, 0);
}

// Moving against its facing.
static bool MovingBackward(const EnemyRecord& boss)
{
    // For facing 1, backward means a positive E_DX.
    return boss.facing ? boss.E_DX > 0 : boss.E_DX < 0;
}

static uint8_t IdleCell(const EnemyRecord& boss)
{
    // During battle time the cell is fixed at 12. Otherwise cells 0 to 11 cycle every 4 ticks.
    return Cell(BOSS_BATTLETIME > 0 ? IdleBattleCell : (boss.E_TIME / 4) % IdleCells);
}

// With no landing timer, this stores the idle cell in boss.frame. Otherwise it sets the action.
// Backward landings run cells 18 to 22 every 2 ticks, and forward ones run 19 to 22 every 3 ticks.
static uint8_t GroundPose(EnemyRecord& boss)
{
    if (boss.landingTimer == 0) {
        boss.frame = IdleCell(boss);
        return boss.frame;
    }
    if (MovingBackward(boss)) {
        boss.action = MipActionJumpImages;
        int k = (12 - boss.landingTimer) / 2;
        return Cell(k < 1 ? 18 : k + 17);
    }
    boss.action = MipActionAir;
    return Cell((12 - boss.landingTimer) / 3 + 19);
}

static uint8_t AirPose(EnemyRecord& boss)
{
    if (boss.param == MipJumpFlying) {
        boss.action = MipActionJumpImages;
        return Cell((boss.E_TIME / 3) % 3 + 4);
    }
    bool back = MovingBackward(boss);
    if (!boss.airborne) {
        if (back) boss.action = MipActionJumpImages;
        return Cell(std::min(boss.E_TIME / 3, 2));
    }
    boss.action = back ? MipActionJumpImages : MipActionAir;
    // c is the rise length of each jump kind. Cells 7 to 15 follow the rise, then cells 16 to 18
    // cycle. For example, a forward jump at E_TIME 30 gives d 3, which is cell 10.
    int c = boss.param == MipJumpForward ? 21 : boss.param == MipJumpBack ? 6 : boss.param == MipJumpTransition ? 9 : 0;
    if (boss.E_TIME < c) {
        int e = boss.E_TIME / 3;
        return Cell(e < 1 ? e + 3 : e % 3 + 4);
    }
    int d = (boss.E_TIME - c) / 3;
    return Cell(d > 8 ? (boss.E_TIME / 3) % 3 + 16 : d + 7);
}

static uint8_t LandingCell(int time)
{
    // Time 20 gives 19, and from time 35 on the result is 22.
    return Cell(std::clamp(time / 5 + 15, 19, 22));
}

static uint8_t HopPose(EnemyRecord& boss)
{
    if (boss.frame == 0) {
        boss.action = MipActionAir;
        if (boss.E_TIME < 12) return Cell(std::min(boss.E_TIME / 3, 2));
        int rise = (boss.E_TIME - 12) / 3 + 3;
        // After tick 12 the rise shows cells 3 and 4, then cycles 4 to 6.
        return Cell(rise > 1 + 3 ? (boss.E_TIME / 3) % 3 + 4 : rise);
    }
    if (boss.frame == 1) return boss.E_TIME < 6 ? 0 : 1;
    if (boss.airborne) return boss.frame;
    boss.action = MipActionAir;
    return LandingCell(boss.E_TIME);
}

static uint8_t StrikePose(EnemyRecord& boss)
{
    if (boss.frame == 0) {
        boss.action = MipActionJumpImages;
        return Cell(std::min(boss.E_TIME / 3, 2));
    }
    if (boss.frame == 1 && boss.E_TIME < 32) {
        boss.action = MipActionAir;
        // Every 4 ticks the cells go 13, 10, 11, 12.
        return Cell((boss.E_TIME / 4 + 3) % 4 + 10);
    }
    if (boss.frame != 7) return boss.frame;
    if (boss.airborne && boss.E_TIME < 2) return 7;
    boss.action = MipActionAir;
    if (boss.airborne) return Cell((boss.E_TIME / 3) % 3 + 16);
    return Cell(std::clamp(boss.E_TIME / 4 + 16, 19, 22));
}

static uint8_t AttackPose(EnemyRecord& boss)
{
    switch (boss.attackNumber) {
    case 1:
    // Frame 4 of attacks 1 and 2 cycles cells 1, 2, 0 every 3 ticks.
    case 2: return boss.frame == 4 ? Cell((boss.E_TIME / 3 + 1) % 3) : boss.frame;
    case 5:
    case 8: return HopPose(boss);
    case 11: return std::min<uint8_t>(boss.frame, 9);
    case 14: return StrikePose(boss);
    default: return boss.frame;
    }
}

static uint8_t KnockbackPose(const EnemyRecord& boss)
{
    // Param chooses a block of 4 cells. The block's first cell holds for 16 ticks, then the cells
    // step every 4 ticks and stay on the last.
    int b = boss.E_TIME / 4;
    int base = 4 * boss.param;
    if (b <= 3) return Cell(base);
    return Cell(base + (b < 8 ? b - 4 : 3));
}

constexpr int DefeatLieUntil = 499;

static uint8_t DefeatPose(const EnemyRecord& boss)
{
    if (!boss.airborne) {
        // The boss lies on cell 4 until 499, then rises through cells 5 to 7 every 4 ticks from
        // 504.
        if (boss.E_TIME <= DefeatLieUntil) return 4;
        return Cell(std::min((boss.E_TIME - 500) / 4 + 4, 7));
    }
    bool thrown = boss.knockbackKind == 4 || boss.knockbackKind == 14;
    // Thrown knockbacks hold cell 0 for 25 ticks instead of 10.
    return Cell(std::clamp(boss.E_TIME / 5 - (thrown ? 5 : 2), 0, 3));
}

// Returns the cell for the boss's state. Several branches also set boss.action, and the idle
// branch of GroundPose writes boss.frame. States not listed give 0.
uint8_t BossMipPose(EnemyRecord& boss)
{
    switch (boss.state) {
    case EnemyStateSpawned: return IdleCell(boss);
    case EnemyStateGround: return GroundPose(boss);
    case EnemyStateMove: return Cell((boss.E_TIME / 4) % WalkCells);
    case EnemyStateAir: return AirPose(boss);
    case EnemyStateAttack: return AttackPose(boss);
    case EnemyStateKnockback: return KnockbackPose(boss);
    case EnemyStateDefeat: return DefeatPose(boss);
    default: return 0;
    }
}
