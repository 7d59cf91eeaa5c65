// The stage-4 boss's image: a cell of its action's picture. The landing, the back leap's landing
// and the rise come from the air picture (action 2), the floating from attack 10's (action 16), and
// the last phase's fall from the knock-back picture (action 3). A row named here holds for the
// drawing only; a frame written here stays.
#include <algorithm>
#include "bosses/kav/kav.h"

constexpr int GroundCells = 6, MoveCells = 8;
constexpr int FirstLandingCell = 14, LastLandingCell = 17;
constexpr int LandingLag = 12;
constexpr int DefeatSettles = 500;

static int Mod(int value, int by)
{
    return ((value % by) + by) % by;
}

static uint8_t Cell(int value)
{
    return (uint8_t)std::max(value, 0);
}

// Four cells cycling every four ticks from the first.
static uint8_t Cycle(const EnemyRecord& boss, int first)
{
    return Cell(Mod(boss.E_TIME / 4, 4) + first);
}

static uint8_t Row(EnemyRecord& boss, uint8_t action, int cell)
{
    boss.action = action;
    return Cell(cell);
}

static uint8_t Framed(EnemyRecord& boss, int cell)
{
    boss.frame = Cell(cell);
    return boss.frame;
}

static uint8_t GroundPose(EnemyRecord& boss)
{
    if (boss.landingTimer == 0) return Framed(boss, Mod(boss.E_TIME / 8, GroundCells));
    boss.action = KavActionAir;
    return Framed(boss, std::clamp((LandingLag - boss.landingTimer) / 3 + FirstLandingCell, FirstLandingCell,
                                   LastLandingCell));
}

// The rise, the turn at the top (the dive hangs longer) and the fall.
static uint8_t FlightPose(const EnemyRecord& boss)
{
    int fallFrom = 0;
    if (boss.param == KavJumpForward || boss.param == KavJumpBack) fallFrom = 48;
    if (boss.param == KavJumpDive) fallFrom = 96;
    int t = boss.E_TIME;
    if (t >= fallFrom) return Cell(std::min((t - fallFrom) / 6 + 11, 13));
    int p = std::max(t / 6 + 3, 4);
    return p <= 6 ? Cell(p) : Cycle(boss, 7);
}

static uint8_t AirPose(EnemyRecord& boss)
{
    if (boss.param == KavJumpHeld) return Row(boss, KavActionFloat, Mod(boss.E_TIME / 3, 3) + 4);
    if (!boss.airborne) return Cell(std::min(boss.E_TIME / 3, 3));
    return FlightPose(boss);
}

static uint8_t BackLeapPose(EnemyRecord& boss)
{
    if (boss.airborne) return boss.frame;
    return Row(boss, KavActionAir, std::clamp(boss.E_TIME / 6 + 10, FirstLandingCell, LastLandingCell));
}

// The wind-up's last frame flickers through four cells.
static uint8_t WindUpPose(const EnemyRecord& boss)
{
    return boss.frame == 8 ? Cycle(boss, 5) : boss.frame;
}

// Attacks 5 and 6 rise into their float, then hover.
static uint8_t FloatPose(const EnemyRecord& boss)
{
    if (boss.frame != 0) return Cycle(boss, 4);
    int p = boss.E_TIME / 5 - 2;
    if (p < 0) return 0;
    return p < 4 ? Cell(p) : Cycle(boss, 4);
}

static uint8_t LastPhasePose(EnemyRecord& boss)
{
    if (boss.frame != 2) return Cycle(boss, 0);
    if (boss.airborne) return Row(boss, KavActionKnockback, 0);
    return Row(boss, KavActionFloat, std::clamp((boss.E_TIME - 60) / 8 - 1, 0, 6));
}

static uint8_t AttackPose(EnemyRecord& boss)
{
    switch (boss.attackNumber) {
    case KavAttackChainRide: return 1;
    case KavAttackBackLeap: return BackLeapPose(boss);
    case KavAttackLunge:
    case KavAttackCurse: return WindUpPose(boss);
    case KavAttackFormation:
    case KavAttackGroupEntry: return FloatPose(boss);
    case KavAttackRise: return Row(boss, KavActionAir, Mod(boss.E_TIME / 4, 4) + 7);
    case KavAttackLastPhase: return LastPhasePose(boss);
    case KavAttackStoryPose: return ClampStoryPose(boss, boss.param);
    default: return boss.frame;
    }
}

// A blow that throws the boss far (reactions 4 and 14) keeps it tumbling a little longer.
static uint8_t DefeatPose(const EnemyRecord& boss)
{
    bool thrown = boss.knockbackKind == 4 || boss.knockbackKind == 14;
    int t = boss.E_TIME;
    if (boss.airborne) return Cell(thrown ? std::clamp(t / 5 - 3, 0, 4) : std::min(t / 5, 4));
    if (t < DefeatSettles) return 5;
    return Cell(std::clamp((t - DefeatSettles) / (thrown ? 5 : 4) + 4, 5, 6));
}

uint8_t BossKavPose(EnemyRecord& boss)
{
    switch (boss.state) {
    case EnemyStateGround: return GroundPose(boss);
    case EnemyStateMove: return Framed(boss, Mod(boss.E_TIME / 4, MoveCells));
    case EnemyStateAir: return AirPose(boss);
    case EnemyStateAttack: return AttackPose(boss);
    case EnemyStateKnockback: return Cell(std::clamp(boss.E_TIME / 4 - 4, 0, 2));
    case EnemyStateDefeat: return DefeatPose(boss);
    default: return 0;
    }
}
