// The stage-5 boss's image: a cell of its action's picture; the flights outside its leaps, the
// charge and its fall come from the charge's picture (action 11), the fans and the last row from
// the quake's (action 9).
#include <algorithm>
#include "bosses/zor/zor.h"

// Picks the cell of the stage-5 boss's image from its state, attack, frame and E_TIME. Each branch
// divides the clock into steps and either counts through a short run of cells or loops with
// modulo. Several branches write back to the boss: the ground and move states store the cell in
// frame, and the other flights, the charge, the fans and the last row switch action to the picture
// they draw from. Cell clamps every result to 0–255, so 300 gives 255 and -3 gives 0.
static uint8_t Cell(int value)
{
    return (uint8_t)std::clamp(value, 0, 255);
}

// The turn from rising to falling images comes at a tick of its own for each leap.
struct LeapImages {
    int16_t kind;
    int32_t turn;
};
// The first entry whose kind equals param wins. Any other param while airborne falls through to
// the charge's picture.
static const LeapImages Leaps[] = {
    {ZorJumpLeap, 32},
    {ZorJumpToCentre, 12},
    {ZorJumpEventMark, 20},
    {ZorPatternWalk, 20},   // the dodge
    {ZorPatternHop, 36},
};

constexpr int RisingFirst = 3, RisingLast = 5, RisingLoop = 6;
constexpr int FallingFirst = 10, FallingLast = 11, FallingLoop = 12;
constexpr int FlightForwardLoop = 2, FlightBackFirst = 8, FlightBackLoop = 10;

// Rising shows cells 3, 4 and 5 for six ticks each, then loops 6–9. Falling shows 10 and 11 for
// eight ticks each from turn, then loops 12–15 on the raw clock. With turn 12, t 14 gives cell 10
// and t 30 gives 15.
static uint8_t LeapPose(const EnemyRecord& boss, int32_t turn)
{
    int32_t t = boss.E_TIME;
    if (t < turn) {
        int rising = t / 6 + RisingFirst;
        return Cell(rising <= RisingLast ? rising : (t / 4) % 4 + RisingLoop);
    }
    int falling = (t - turn) / 8 + FallingFirst;
    return Cell(falling <= FallingLast ? falling : (t / 4) % 4 + FallingLoop);
}

static uint8_t AirPose(EnemyRecord& boss)
{
    if (!boss.airborne) return Cell(std::min(boss.E_TIME / 4, 2));
    for (const LeapImages& leap : Leaps)
        if (boss.param == leap.kind) return LeapPose(boss, leap.turn);
    // Any other flight: the charge's picture, leaning into the motion or away from it.
    boss.action = ZorActionCharge;
    int a = boss.E_TIME / 4;
    // facing 1 counts a leftward DX as forward and facing 0 a rightward one. Forward flight shows
    // 0 and 1, then loops 2–5; backward flight shows 8 and 9, then loops 10–13.
    bool forward = boss.facing ? boss.E_DX < 0 : boss.E_DX > 0;
    if (forward) return Cell(a <= 1 ? a : a % 4 + FlightForwardLoop);
    return Cell(a <= 1 ? a + FlightBackFirst : a % 4 + FlightBackLoop);
}

static uint8_t ChargePose(EnemyRecord& boss)
{
    int32_t t = boss.E_TIME;
    // A grounded bounce switches to the ground picture's eight-cell loop. Otherwise frame 1 loops
    // cells 1–6, and later airborne frames loop 9–14, at three ticks each.
    if (boss.frame >= 2 && !boss.airborne) {
        boss.action = ZorActionGround;
        return Cell((t / 6) % 8);
    }
    boss.action = ZorActionCharge;
    if (boss.frame == 0) return 0;
    if (boss.frame == 1) return Cell((t / 3) % 6 + 1);
    return Cell((t / 3) % 6 + 9);
}

constexpr int32_t FanOpenTicks = 24, FanCloseFrom = 294;
constexpr int FanClosedCell = 10;

static uint8_t AttackPose(EnemyRecord& boss)
{
    int32_t t = boss.E_TIME;
    switch (boss.attackNumber) {
    case ZorAttackDash:
        if (boss.frame >= 4 && boss.frame <= 8) return Cell((t / 2) % 4 + 4);
        if (boss.frame == 9) return Cell(std::min(t / 8 + 8, 9));
        return boss.frame;
    case ZorAttackRisingCut: return boss.frame == 6 ? Cell((t / 3) % 4 + 6) : boss.frame;
    case ZorAttackQuake: return boss.frame == 9 ? Cell((t / 4) % 6 + 4) : boss.frame;
    case ZorAttackFan:
        boss.action = ZorActionQuake;
        if (t < FanOpenTicks) return Cell(t / 6);
        if (t >= FanCloseFrom) return FanClosedCell;
        return Cell((t / 4) % 6 + 4);
    case ZorAttackCharge: return ChargePose(boss);
    case ZorAttackLast:
        boss.action = ZorActionQuake;
        if (boss.frame == 0 && t / 6 <= 3) return Cell(t / 6);
        return Cell((t / 4) % 6 + 4);
    case ZorAttackHeldPose: return ClampStoryPose(boss, boss.param);
    default: return boss.frame;
    }
}

constexpr uint8_t ReactionLaunch = 4, ReactionLaunchTrail = 14;
constexpr int32_t LieUntil = 500, RiseFrom = 545;
constexpr int LyingCell = 5, LastLyingCell = 9, LastRisingCell = 11;

static uint8_t DefeatPose(const EnemyRecord& boss)
{
    int32_t t = boss.E_TIME;
    if (boss.airborne) {
        int launched = boss.knockbackKind == ReactionLaunch || boss.knockbackKind == ReactionLaunchTrail ? 5 : 0;
        // A launch subtracts 5 more, so it holds cell 0 longer. At t 20 a plain fall shows cell 2
        // while a launch shows 0.
        return Cell(std::clamp(t / 5 - 2 - launched, 0, 4));
    }
    int cell = t < LieUntil ? LyingCell : std::min((t - LieUntil) / 4 + LyingCell, LastLyingCell);
    // A row lost before the last: it gets up again.
    bool getsUp = ExtraMode != ExtraModeScoreAttack && !GaugeSlots[GaugeSlotBossPhase].active;
    // Cell 5 lasts until tick 500, then steps up to 9 by tick 516. A boss that gets up shows 10 at
    // tick 545 and 11 from tick 550.
    if (getsUp && t >= RiseFrom) cell = std::min((t - (RiseFrom - 1)) / 6 + LastLyingCell + 1, LastRisingCell);
    return Cell(cell);
}

uint8_t BossZorPose(EnemyRecord& boss)
{
    int32_t t = boss.E_TIME;
    switch (boss.state) {
    case EnemyStateSpawned: return Cell((t / 6) % 8);
    case EnemyStateGround: boss.frame = Cell((t / 6) % 8); return boss.frame;
    case EnemyStateMove: boss.frame = Cell((t / 4) % 6); return boss.frame;
    case EnemyStateAir: return AirPose(boss);
    case EnemyStateAttack: return AttackPose(boss);
    // Knockback shows cell 0 for eight ticks, then 1 at tick 8 and 2 from tick 12.
    case EnemyStateKnockback: return t < 8 ? 0 : Cell(std::min(t / 4 - 1, 2));
    case EnemyStateDefeat: return DefeatPose(boss);
    default: return 0;
    }
}
