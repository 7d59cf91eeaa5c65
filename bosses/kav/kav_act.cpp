// The stage-4 boss's Act: how its groups are entered between rows (the battle start's dive, the
// leaps of groups 2 and 1, the last row's lead-in), its jump kinds and their timed flights: the
// dive under the floor, the leap that stops over the arena centre and the sink through the floor.
#include "bosses/kav/kav.h"
#include "enemies/enemy_types.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "render/render.h"

constexpr int32_t BattleStartAfter = 32;
constexpr float DiveLanding = 250.0f;       // the dive comes down this far inside the nearer wall
constexpr float DiveTicks = 112.0f, LeapTicks = 120.0f, SinkTicks = 180.0f;
constexpr float LeapUp = -5.0f, LeapUpLastGroup = -4.0f;

// ---- Jump kinds ---------------------------------------------------------------------------------

static void DiveTakeOff(EnemyRecord& boss)
{
    float target = boss.E_X < (float)MapHalfWidth ? DiveLanding : (float)MapWidth - DiveLanding;
    boss.E_DX = (target - boss.E_X) / DiveTicks;
}

static void LeapTakeOff(EnemyRecord& boss)
{
    boss.E_DY = boss.phaseGroup == 1 ? LeapUpLastGroup : LeapUp;
    boss.E_DX = ((float)MapHalfWidth - boss.E_X) / LeapTicks;
}

static void SinkTakeOff(EnemyRecord& boss)
{
    boss.E_DX = ((float)MapHalfWidth - boss.E_X) / SinkTicks;
}

// Columns: take-off tick, take-off dy, dx (facing right), gravity, fall cap, what else it does. The
// dive and the sink fall only for a while: their gravity is timed in their flights.
static const BossJumpKind KavJumpKinds[] = {
    {BossNeverTakesOff, 0.0f, 0.0f, 0.035f, 2.0f},                 // 0: the default fall
    {16, -3.0f, 1.8f, 0.025f, 3.0f},                                // 1 hop forward
    {12, -2.0f, -2.0f, 0.03f, 3.0f},                                // 2 hop backward
    {12, -2.75f, 0.0f, 0.0f, 0.0f, DiveTakeOff},                    // 3 dive
    {24, LeapUp, 0.0f, 0.035f, 3.5f, LeapTakeOff},                  // 4 leap to the centre
    {24, -4.0f, 0.0f, 0.0f, 0.0f, SinkTakeOff},                     // 5 sink
    {BossNeverTakesOff, 0.0f, 0.0f, 0.0f, 0.0f},                    // 6 moved by the attacks
};

// ---- Flights ------------------------------------------------------------------------------------

constexpr float DiveGravity = 0.025f;
constexpr int32_t DiveStopsX = 28, DiveHangsFrom = 36, DiveDropsAt = 44, DiveImpactAt = 52, DiveRideFrom = 150;
constexpr float DiveDrop = 6.0f;
constexpr int16_t DiveNoTerrain = 4;
constexpr float SinkGravity = 0.035f, SinkCap = 3.5f;
constexpr int32_t SinkHoldsFrom = 32, SinkDropsFrom = 44, SinkRiseFrom = 330;
constexpr float SinkDrop = 5.0f, SinkDepth = 1200.0f;
constexpr int16_t SinkNoTerrain = 2;
constexpr int32_t LeapLandsFrom = 32;

constexpr int ImpactShake = 20, ImpactPieces = 16, ImpactLife = 32;
constexpr float ImpactFloorY = 544.0f;

// The dive strikes the floor: debris fans up from where it went through.
static void DiveImpact(const EnemyRecord& boss)
{
    RaiseScreenShake(ImpactShake);
    for (int i = 0; i < ImpactPieces; i++) {
        int angle = (RandomInt(179) + 180 * i) % 360;
        float x = boss.E_X - 10.0f + (float)RandomInt(20);
        float speed = 0.5f + 0.05f * (float)RandomInt(36);
        int drawAngle = RandomInt(719);
        SpawnMovingBackEffect(angle, x, ImpactFloorY, speed, EffectArcChip, ImpactLife, 1, i / 8, drawAngle);
    }
    PlaySoundEffect(SoundShot04);
}

static void DiveFlight(EnemyRecord& boss)
{
    int32_t t = boss.E_TIME;
    if (t < DiveHangsFrom) BossFall(boss, DiveGravity, DiveDrop, GravityHeldInHitStop);
    if (IsTick() && t == DiveStopsX) boss.E_DX = 0;
    if (t >= DiveHangsFrom && t < DiveDropsAt) boss.E_DY = 0;
    if (IsTick() && t == DiveDropsAt) boss.E_DY = DiveDrop;
    if (t >= DiveDropsAt) boss.noTerrainTimer = DiveNoTerrain;
    if (IsTick() && t == DiveImpactAt) DiveImpact(boss);
    if (t >= DiveRideFrom) StartEnemyAttack(boss, KavAttackChainRide);
}

// The leap stops over the arena centre and floats into the formation, or into group 1's entry.
static void LeapFlight(EnemyRecord& boss)
{
    float centre = (float)MapHalfWidth;
    if ((boss.E_DX > 0 && boss.E_X + boss.E_DX > centre) || (boss.E_DX < 0 && boss.E_X + boss.E_DX < centre)) {
        boss.E_X = centre;
        boss.E_DX = 0;
    }
    if (boss.E_TIME < LeapLandsFrom) return;
    boss.E_DY *= 0.5f;
    StartEnemyAttack(boss, boss.phaseGroup == 1 ? KavAttackGroupEntry : KavAttackFormation);
}

// The sink goes through the floor and waits deep below for the rise of attack 8.
static void SinkFlight(EnemyRecord& boss)
{
    int32_t t = boss.E_TIME;
    if (t < SinkHoldsFrom) BossFall(boss, SinkGravity, SinkCap, GravityHeldInHitStop);
    if (t >= SinkHoldsFrom && t < SinkDropsFrom) boss.E_DX = boss.E_DY = 0;
    if (t >= SinkDropsFrom) {
        boss.noTerrainTimer = SinkNoTerrain;
        boss.E_DY = boss.E_Y <= SinkDepth ? SinkDrop : 0.0f;
    }
    if (t < SinkRiseFrom) return;
    int16_t step = boss.subPattern;
    StartEnemyAttack(boss, KavAttackRise);
    boss.subPattern = step;
}

static void Fly(EnemyRecord& boss)
{
    if (boss.state != EnemyStateAir) return;
    switch (boss.param) {
    case KavJumpDive: DiveFlight(boss); break;
    case KavJumpToCentre: LeapFlight(boss); break;
    case KavJumpSink: SinkFlight(boss); break;
    default: break;
    }
}

// ---- Between rows -------------------------------------------------------------------------------

void KavLeapToCentre(EnemyRecord& boss)
{
    StartBossJump(boss, KavJumpToCentre);
    FaceTheCentre(boss);
}

void KavDive(EnemyRecord& boss)
{
    StartBossJump(boss, KavJumpDive);
    FaceTheCentre(boss);
    boss.jumpStarted = 1;
}

static void BattleStart(EnemyRecord& boss)
{
    if (boss.state == EnemyStateGround && boss.E_TIME >= BattleStartAfter) KavDive(boss);
}

// Row 4 is played by attack 9: between its attacks the boss only keeps its guard up and floats.
static void LastRowStep(EnemyRecord& boss)
{
    boss.E_AMOR = KavLastRowArmour;
    boss.guardFlash = -2;
    boss.airborne = 1;
}

constexpr int32_t PerfectPhasesForLastRow = 2;
constexpr int32_t GroupOneLeapAt = 600, GroupOneLeapExtraFrom = 560;
constexpr int32_t LeadInExtraFrom = 480, LeadInSparksFrom = 490, LeadInAttackAt = 850;
constexpr int32_t LeadInBlackout = 420, LeadInFlashLife = 64;
constexpr int SparkLife = 24;

// The lead-in's sparks rise ever faster until the last row begins.
static bool SparkDue(int32_t t)
{
    if (t < LeadInSparksFrom) return false;
    if (t < 550) return t % 8 == 1;
    if (t < 600) return t % 5 == 1;
    if (t < 650) return t % 2 == 1;
    return true;
}

static void RisingSpark(const EnemyRecord& boss)
{
    float x = boss.E_X - 32.0f + (float)RandomInt(64);
    float y = boss.E_Y + 48.0f + (float)RandomInt(48);
    float speed = 3.0f + 0.1f * (float)RandomInt(16);
    int param = 200 + RandomInt(12);
    SpawnMovingFrontEffect(180, x, y, speed, EffectRisingFlare, SparkLife, param, RandomInt(719));
}

// Two perfect phases: the player is held while the boss gathers itself for the last row.
static void LastRowLeadIn(EnemyRecord& boss)
{
    if (boss.state != EnemyStateGround) return;
    if (IsTick() && boss.E_TIME == 1) {
        Player.k_landf = 0;
        InputRoutingMode = RoutingBlocked;
        Player.facing = Player.x - boss.E_X >= 0 ? 1 : 0;
    }
    if (ExtraMode > 0 && boss.E_TIME < LeadInExtraFrom) boss.E_TIME = LeadInExtraFrom;
    if (!IsTick()) return;
    if (SparkDue(boss.E_TIME)) RisingSpark(boss);
    if (boss.E_TIME == LeadInSparksFrom) {
        SpawnScreenEffect(0, 0, ScreenEffectBlackout, LeadInBlackout);
        SpawnFrontEffect(0, 0, 0, EffectEventFlash, LeadInFlashLife, 0, 0);
    }
    if (boss.E_TIME == LeadInAttackAt) StartEnemyAttack(boss, KavAttackLastPhase);
}

static void EnterGroupOne(EnemyRecord& boss)
{
    FaceThePlayer(boss);
    if (PerfectPhaseCount >= PerfectPhasesForLastRow) {
        LastRowLeadIn(boss);
        return;
    }
    if (boss.state != EnemyStateGround) return;
    if (ExtraMode > 0 && boss.E_TIME < GroupOneLeapExtraFrom) boss.E_TIME = GroupOneLeapExtraFrom;
    if (IsTick() && boss.E_TIME == GroupOneLeapAt) KavLeapToCentre(boss);
}

// Row 0 is entered by attack 0 and row 2 by attack 5; row 1 at once, and groups 2 and 1 leap.
static void EnterBetweenRows(EnemyRecord& boss)
{
    if (boss.state == EnemyStateSpawned || GaugeSlots[GaugeSlotBossPhase].active || boss.E_LIFE > 0) return;
    switch (boss.phaseGroup) {
    case 3:
        EnterBoss(boss, BossKavStartGroup - boss.phaseGroup);
        boss.subPattern = 0;
        break;
    case 2:
        if (IsTick() && boss.state == EnemyStateGround && boss.E_TIME == 1) KavLeapToCentre(boss);
        break;
    case 1: EnterGroupOne(boss); break;
    default: break;
    }
}

// Columns: script, last row's script, entry path, and the phase change's turn, kind and attack,
// which this boss does not use: its rows are entered by its own act and attacks.
static const BossGroup KavGroups[BossKavStartGroup + 1] = {
    {},
    {BossKavActGroup1, LastRowStep, BossEntryOwn, TurnTowardCentre, 0, 0},  // 1: rows 3 and 4
    {BossKavActGroup2, nullptr, BossEntryOwn, TurnTowardCentre, 0, 0},      // 2: row 2
    {BossKavActGroup3, nullptr, BossEntryOwn, TurnTowardCentre, 0, 0},      // 3: row 1
    {BossKavActGroup4, nullptr, BossEntryOwn, TurnTowardCentre, 0, 0},      // 4: row 0
};

const BossFrame BossKavFrame = {
    BossKavStartGroup,
    KavGroups,
    KavJumpKinds,
    (int)(sizeof KavJumpKinds / sizeof KavJumpKinds[0]),
    {BossNeverTakesOff, 0.0f, 0.0f, 0.035f, 2.0f},
    BossGroundDamping,
    0,          // group 1's last row is entered by attack 9, not by the frame
    BattleStart,
    Fly,
};

void BossKavAct(EnemyRecord& boss)
{
    EnterBetweenRows(boss);
    RunBossAct(boss, BossKavFrame);
}
