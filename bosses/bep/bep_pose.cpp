// The stage-3 boss's image: a cell of its action's picture; the landing and the rush's crouch
// come from the air picture (action 2), the knock-down from action 3's and the row-4 finisher
// from the beacons' picture (action 15).
#include <algorithm>
#include <cmath>
#include "bosses/bep/bep.h"

constexpr int WalkCells = 10;
constexpr int LandingCell = 10, LastAirCell = 12, HangCell = 6;
constexpr float HangBelow = 0.5f;

// Negative cell numbers become 0 before narrowing to uint8_t; larger values are not limited here.
static uint8_t Cell(int value)
{
    return (uint8_t)std::max(value, 0);
}

// A landing overrides the ground cell and switches to the air picture. For example, landingTimer
// 12 gives cell 10, 9 gives 11, and 6 or less gives 12 (3 would give 13, held at LastAirCell). The
// result is stored in boss.frame as well as returned.
static uint8_t GroundPose(EnemyRecord& boss)
{
    int cell = 0;
    if (boss.landingTimer > 0) {
        boss.action = BepActionAir;
        cell = std::min((12 - boss.landingTimer) / 3 + LandingCell, LastAirCell);
    }
    boss.frame = Cell(cell);
    return boss.frame;
}

static uint8_t AirPose(const EnemyRecord& boss)
{
    // Grounded in the air state, cells 0 to 2 advance every 3 ticks and then hold at 2.
    if (!boss.airborne) return Cell(std::min(boss.E_TIME / 3, 2));
    if (std::abs(boss.E_DY) < HangBelow) return HangCell;
    // Rising (negative E_DY) uses cells 3 to 5 and falling uses cells 7 to 9, each for 4 ticks.
    return Cell((boss.E_TIME / 4) % 3 + (boss.E_DY < 0 ? 3 : 7));
}

static uint8_t KnockedPose(const EnemyRecord& boss)
{
    // E_TIME below 25 holds cell 0 (the negatives clamp), 25 to 29 gives 1, and 30 on gives 2.
    return Cell(std::clamp(boss.E_TIME / 5 - 4, 0, 2));
}

static uint8_t BackDashPose(const EnemyRecord& boss)
{
    // The cell is chosen from the attack's own frame: frames 1 to 3 loop cells 0 to 2, frame 4
    // shows cell 3 and then 4 after 6 ticks, and frame 0 and frames above 4 show 5.
    if (boss.frame == 0) return 5;
    if (boss.frame <= 3) return Cell((boss.E_TIME / 3) % 3);
    if (boss.frame == 4) return Cell(std::min(boss.E_TIME / 6 + 3, 4));
    return 5;
}

static uint8_t RushPose(EnemyRecord& boss)
{
    if (boss.frame == 0) {
        boss.action = BepActionAir;
        // Frame 0 shows air cells 10 and then 11, which is reached at E_TIME 6.
        return Cell(std::min(boss.E_TIME / 6 + LandingCell, 11));
    }
    if (boss.frame == 1) return Cell((boss.E_TIME / 3) % 3);
    if (boss.E_TIME < 3) return 0;
    boss.action = BepActionAir;
    // After 3 ticks of cell 0, air cell 11 shows for E_TIME 3 to 10, then 12.
    return Cell(std::min((boss.E_TIME - 3) / 8 + 11, LastAirCell));
}

// The charge's last frame flickers through three cells.
static uint8_t ChargePose(const EnemyRecord& boss)
{
    return boss.frame == 5 ? Cell((boss.E_TIME / 4) % 3 + 3) : boss.frame;
}

static uint8_t FinisherPose(EnemyRecord& boss)
{
    boss.action = BepActionBeacons;
    // E_TIME 0 to 5 gives 0, 6 to 11 gives 1, and then 2 until 48. After that, cells 3, 4 and 5
    // last 4 ticks each, 6 holds through 171, and 7 follows.
    if (boss.E_TIME < 48) return Cell(std::min(boss.E_TIME / 6, 2));
    if (boss.E_TIME <= 171) return Cell(std::min((boss.E_TIME - 48) / 4 + 3, 6));
    return 7;
}

static uint8_t AttackPose(EnemyRecord& boss)
{
    switch (boss.attackNumber) {
    case BepAttackBackDash: return BackDashPose(boss);
    case BepAttackRush: return RushPose(boss);
    case BepAttackOrb:
    case BepAttackSpell: return ChargePose(boss);
    case BepAttackHeldPoses: return ClampStoryPose(boss, boss.param & 0xff);
    case BepAttackFinisher: return FinisherPose(boss);
    default: return boss.frame;
    }
}

// Several branches rewrite boss.action, so the returned cell belongs to the action as it stands
// after this call.
uint8_t BossBepPose(EnemyRecord& boss)
{
    switch (boss.state) {
    case EnemyStateGround: return GroundPose(boss);
    case EnemyStateMove:
        boss.frame = Cell((boss.E_TIME / 8) % WalkCells);
        return boss.frame;
    case EnemyStateAir: return AirPose(boss);
    case EnemyStateKnockback: return KnockedPose(boss);
    case EnemyStateDefeat:
        boss.action = BepActionKnockback;
        return KnockedPose(boss);
    case EnemyStateAttack: return AttackPose(boss);
    default: return 0;
    }
}
