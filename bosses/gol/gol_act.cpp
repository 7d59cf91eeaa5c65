// The stage-2 boss's Act: it hovers while it stands and flies eased paths between its rows, with
// no gravity; the rows of groups 5 to 2 run their scripts, group 1 only keeps its guard up.
#include <cmath>
#include "bosses/gol/gol.h"
#include "enemies/enemy_types.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"

int BossGolGroup5Pattern = 0;
int BossGolGroup3Pattern = 0;

enum : int16_t { Guarding = -2, DeclarationFlash = 2 };
constexpr int16_t LastRowArmour = 9500;
constexpr int32_t FlightStartTick = 1;

// ---- Phase switch -------------------------------------------------------------------------------

// The row before the last keeps its armour up; the last row guards only while armour is left.
static void GroupOneStep(EnemyRecord& boss)
{
    const GaugeSlot& slot = GaugeSlots[GaugeSlotBossPhase];
    bool last = slot.row < BossPhaseRowCount && BossPhaseTable[slot.row].kind == PhaseKindLastTimed;
    if (last) {
        BossGuard(boss);
    } else {
        boss.E_AMOR = LastRowArmour;
        boss.guardFlash = Guarding;
    }
    boss.airborne = 1;
}

// Columns: script of the group's row, entry path into it, the flight of a phase change.
static const BossGroup GolGroups[BossGolStartGroup + 1] = {
    {},
    {GroupOneStep, nullptr, BossEntryPhaseChange, TurnTowardCentre, GolFlightToNearSide, GolAttackGroupOneEntry},  // 1
    {BossGolActGroup2, nullptr, BossEntryPhaseChange, TurnAwayFromCentre, GolFlightToCentre, GolAttackPhaseChange}, // 2
    {BossGolActGroup3, nullptr, BossEntryDirect, TurnTowardCentre, 0, 0},                                          // 3
    {BossGolActGroup4, nullptr, BossEntryPhaseChange, TurnAwayFromCentre, GolFlightToFarSide, GolAttackPhaseChange},// 4
    {BossGolActGroup5, nullptr, BossEntryDirect, TurnTowardCentre, 0, 0},                                          // 5
};

// Its flights are not jumps: no kind crouches, takes off by the table or falls.
static const BossJumpKind GolNoJump = {BossNeverTakesOff, 0.0f, 0.0f, 0.0f, 0.0f};

const BossFrame BossGolFrame = {
    BossGolStartGroup, GolGroups, nullptr, 0, GolNoJump, BossGroundDamping, 0, nullptr,
};

// The flight of a phase change leaves on the first standing tick after the row ran out. It heads
// away from the centre (the kinds 9 and 10) or toward it (kind 11); a boss just at the centre
// counts as on its left for the first and on its right for the second.
static void StartPhaseFlight(EnemyRecord& boss, const BossGroup& group)
{
    if (!IsTick() || boss.state != EnemyStateGround || boss.E_TIME != FlightStartTick) return;
    boss.state = EnemyStateAir;
    boss.E_TIME = 0;
    boss.param = group.jumpKind;
    float centre = (float)MapHalfWidth;
    if (group.turn == TurnAwayFromCentre) boss.facing = boss.E_X <= centre ? 1 : 0;
    else boss.facing = boss.E_X >= centre ? 1 : 0;
}

static void RunPhaseSwitch(EnemyRecord& boss)
{
    if (boss.state == EnemyStateSpawned) return;
    if (boss.phaseGroup < 1 || boss.phaseGroup > BossGolStartGroup) return;
    const BossGroup& group = GolGroups[boss.phaseGroup];
    const GaugeSlot& slot = GaugeSlots[GaugeSlotBossPhase];
    if (slot.active) {
        if (slot.declarationCountdown > 0) boss.guardFlash = DeclarationFlash;
        else group.script(boss);
    } else if (boss.phaseGroup == BossGolStartGroup) {
        if (BOSS_BATTLETIME > 0 && boss.E_LIFE > 0) EnterBoss(boss, 0);
    } else if (boss.E_LIFE <= 0) {
        if (group.entry == BossEntryDirect) EnterGroupRow(boss, BossGolFrame);
        else StartPhaseFlight(boss, group);
    }
}

// ---- Flights ------------------------------------------------------------------------------------

struct GolFlight {
    float sideY;          // kinds 9 and 11 fly to a side at this height; kind 10 to the centre
    float easeX, easeY;   // each quarter step covers 1 / ease of the distance left
};
constexpr float SideInset = 200.0f;
constexpr float FlightFloorY = 446.0f;
constexpr GolFlight FarSideFlight = {250.0f, 60.0f, 40.0f};
constexpr GolFlight NearSideFlight = {FlightFloorY, 60.0f, 40.0f};
constexpr GolFlight CentreFlight = {FlightFloorY, 40.0f, 30.0f};
constexpr int32_t SideFlightTicks = 128, CentreFlightInRow = 160, CentreFlightStory = 300, CentreFlightExtra = 90;
constexpr float StillBelow = 0.01f;
constexpr float HoverBelow = 0.2f;

static float ZeroWhenTiny(float v)
{
    return std::fabs(v) < StillBelow ? 0.0f : v;
}

static void EaseToward(EnemyRecord& boss, float x, float y, const GolFlight& flight)
{
    boss.E_DX = ZeroWhenTiny((x - boss.E_X) / flight.easeX);
    boss.E_DY = ZeroWhenTiny((y - boss.E_Y) / flight.easeY);
    // The hover counter: ticks the boss has hung almost still in x.
    if (IsTick()) boss.subPattern = std::fabs(boss.E_DX) < HoverBelow ? (int16_t)(boss.subPattern + 1) : 0;
}

static void EndFlight(EnemyRecord& boss, uint8_t attack)
{
    FaceThePlayer(boss);
    StartEnemyAttack(boss, attack);
}

static void FlyToSide(EnemyRecord& boss, const GolFlight& flight, uint8_t attack)
{
    if (GaugeSlots[GaugeSlotBossPhase].active) return;
    float x = boss.facing ? (float)MapWidth - SideInset : SideInset;
    EaseToward(boss, x, flight.sideY, flight);
    if (IsTick() && boss.E_TIME > SideFlightTicks) EndFlight(boss, attack);
}

// Between rows 2 and 3 the flight ends in the phase change; within row 3 it ends in the charge.
static void FlyToCentre(EnemyRecord& boss)
{
    EaseToward(boss, (float)MapHalfWidth, FlightFloorY, CentreFlight);
    if (boss.E_DX == 0) FaceThePlayer(boss);
    if (!IsTick()) return;
    if (GaugeSlots[GaugeSlotBossPhase].active) {
        if (boss.E_TIME > CentreFlightInRow) EndFlight(boss, GolAttackCharge);
    } else {
        int32_t ticks = ExtraMode == ExtraModeNone ? CentreFlightStory : CentreFlightExtra;
        if (boss.E_TIME > ticks) EndFlight(boss, GolAttackPhaseChange);
    }
}

static void Fly(EnemyRecord& boss)
{
    switch (boss.param) {
    case GolFlightToFarSide: FlyToSide(boss, FarSideFlight, GolAttackPhaseChange); break;
    case GolFlightToNearSide: FlyToSide(boss, NearSideFlight, GolAttackGroupOneEntry); break;
    case GolFlightToCentre: FlyToCentre(boss); break;
    default: break;
    }
}

// ---- Stance -------------------------------------------------------------------------------------

constexpr float BobAmplitude = 0.05f;
constexpr int32_t BobPeriod = 60;
constexpr int BobStep = HalfDegreeTurn / BobPeriod;
constexpr float TrailAbove = 2.0f;
constexpr int TrailLife = 24, TrailSize = 8;

// Standing, it bobs on a 60-tick wave once the velocity has settled, but not while a talk runs.
static void Hover(EnemyRecord& boss)
{
    boss.action = GolActionGround;
    DampBoss(boss, BossGroundDamping);
    if (InputRoutingMode == RoutingTalk || std::fabs(boss.E_DY) > BobAmplitude) return;
    int phase = (int)(((boss.E_TIME % BobPeriod) + BobPeriod) % BobPeriod);
    boss.E_DY = BobAmplitude * NegSinTable[phase * BobStep];
}

// It leaves the ground at once; the flight to the far side leaves without a sound.
static void InAir(EnemyRecord& boss)
{
    boss.action = GolActionBackwardTurn;
    if (!boss.airborne) {
        boss.airborne = 1;
        boss.onGroundLine = 0;
        TakeOffDust(boss);
        if (boss.param != GolFlightToFarSide) PlaySoundEffect(SoundJump);
    } else if (IsTick() && boss.E_TIME % 2 == 0 && std::fabs(boss.E_DX) > TrailAbove) {
        SpawnBackEffect(0, boss.E_X, boss.E_Y, EffectPuff, TrailLife, TrailSize, RandomInt(255));
    }
    Fly(boss);
}

static void RunStance(EnemyRecord& boss)
{
    switch (boss.state) {
    case EnemyStateSpawned:
        if (IsTick() && boss.E_TIME == 1) boss.action = GolActionGround;
        break;
    case EnemyStateGround: Hover(boss); break;
    case EnemyStateMove: boss.action = GolActionForwardTurn; break;
    case EnemyStateAir: InAir(boss); break;
    default: break;
    }
}

void BossGolAct(EnemyRecord& boss)
{
    RunPhaseSwitch(boss);
    RunStance(boss);
    boss.E_X += BossQuarterSteps() * boss.E_DX;
    boss.E_Y += BossQuarterSteps() * boss.E_DY;
    if (boss.noTerrainTimer == 0) CollideEnemyWithTerrain(boss);
}
