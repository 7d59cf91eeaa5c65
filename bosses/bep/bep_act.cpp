// The stage-3 boss's Act: how its groups are entered (the pause of row 2 is stage event 29's), its
// jump kinds and bounds in flight, its firm footing and the landing's thud.
#include "bosses/bep/bep.h"
#include "enemies/enemy_types.h"
#include "player/player_clock.h"
#include "render/render.h"

constexpr float BepGroundDamping = 0.8f;   // per quarter step: it stops short
constexpr float WallJumpWiden = 1.8f;
constexpr int WallJumpWithin = 300;
constexpr float IslandLeapAhead = 240.0f, IslandLeapTicks = 168.0f;
constexpr float CentreLeapTicks = 128.0f;
constexpr int16_t CentreLeapNoTerrain = 16;
constexpr float WallLeapMargin = 70.0f;
constexpr float EdgeMargin = 100.0f;
constexpr int BossPauseEvent = 29;
constexpr uint8_t LandingThudAt = 11;      // the landing recovery's first tick after the landing
constexpr int LandingShake = 12;

// The transition jump carries further when it starts near a wall.
static void WidenNearWall(EnemyRecord& boss)
{
    if (boss.E_X < (float)WallJumpWithin || boss.E_X > (float)(MapWidth - WallJumpWithin)) boss.E_DX *= WallJumpWiden;
}

// Stage event 29 sends the boss onto the floating island, right of the centre.
static void LeapToIsland(EnemyRecord& boss)
{
    boss.facing = 1;
    boss.E_DX = ((float)MapHalfWidth + IslandLeapAhead - boss.E_X) / IslandLeapTicks;
}

static void LeapToCentre(EnemyRecord& boss)
{
    boss.facing = 1;
    boss.E_DX = ((float)MapHalfWidth - boss.E_X) / CentreLeapTicks;
    boss.noTerrainTimer = CentreLeapNoTerrain;
}

// Columns: take-off tick, take-off dy, dx (facing right), gravity, fall cap, what else it does.
static const BossJumpKind BepJumpKinds[] = {
    {BossNeverTakesOff, 0.0f, 0.0f, 0.035f, 2.0f},          // 0: never jumps
    {16, -2.5f, 1.8f, 0.025f, 3.0f},                        // 1 forward
    {12, -2.0f, -2.25f, 0.0385f, 3.5f},                     // 2 backward
    {12, -2.75f, 2.0f, 0.035f, 2.0f, WidenNearWall},        // 3 the transition jump
    {12, -3.0f, 0.0f, 0.035f, 3.0f, LeapToIsland},          // 4 onto the island
    {12, -3.5f, 0.0f, 0.03f, 3.0f, LeapToCentre},           // 5 into the last group
    {12, -2.0f, -4.5f, 0.0385f, 3.5f},                      // 6 back to the wall
};

// A step that would carry the boss past the point stops it there.
static void StopAt(EnemyRecord& boss, float x)
{
    boss.E_X = x;
    boss.E_DX = 0;
}

static void KeepInBoundsInFlight(EnemyRecord& boss)
{
    float to = boss.E_X + BossQuarterSteps() * boss.E_DX;
    float centre = (float)MapHalfWidth;
    if (boss.param == BepJumpToCentre) {
        if ((boss.E_DX > 0 && boss.E_X <= centre && to > centre) || (boss.E_DX < 0 && boss.E_X >= centre && to < centre))
            StopAt(boss, centre);
    } else if (boss.param == BepJumpToWall) {
        float right = (float)MapWidth - WallLeapMargin;
        if (to > right) StopAt(boss, right);
        else if (to < WallLeapMargin) StopAt(boss, WallLeapMargin);
    }
    BepEdgeGuard(boss);
}

void BepEdgeGuard(EnemyRecord& boss)
{
    float to = boss.E_X + boss.E_DX;
    if ((boss.E_DX < 0 && to < EdgeMargin) || (boss.E_DX > 0 && to > (float)MapWidth - EdgeMargin)) boss.E_DX = 0;
}

// Columns: script, last row's script, entry path, turn of the transition jump, its kind, entry attack.
static const BossGroup BepGroups[BossBepStartGroup + 1] = {
    {},
    {BossBepActGroup1, BossBepActGroup1Last, BossEntryPhaseChange, TurnTowardCentre, BepJumpToCentre,
     BepAttackPhaseChange},                                                                                    // 1
    {BossBepActGroup2, nullptr, BossEntryOwn, TurnTowardCentre, 0, 0},                                         // 2
    {BossBepActGroup3, nullptr, BossEntryPhaseChange, TurnTowardCentre, BepJumpTransition, BepAttackPhaseChange},  // 3
    {BossBepActGroup4, nullptr, BossEntryPhaseChange, TurnTowardCentre, BepJumpTransition, BepAttackPhaseChange},  // 4
    {BossBepActGroup5, nullptr, BossEntryDirect, TurnTowardCentre, 0, 0},                                      // 5
};

const BossFrame BossBepFrame = {
    BossBepStartGroup,
    BepGroups,
    BepJumpKinds,
    (int)(sizeof BepJumpKinds / sizeof BepJumpKinds[0]),
    {BossNeverTakesOff, 0.0f, 0.0f, 0.035f, 2.0f},
    BepGroundDamping,
    0,          // attack 0 always enters row 4; the entry spell enters row 5 itself
    nullptr,
    KeepInBoundsInFlight,
};

constexpr int32_t PerfectPhasesForSpell = 2;

// Between rows, where the frame's entry paths do not reach: the pause after row 2 is handed to
// stage event 29 once no other event runs, and group 1 opens with the entry spell after two
// perfect phases.
static void EnterBetweenRows(EnemyRecord& boss)
{
    if (boss.state == EnemyStateSpawned || GaugeSlots[GaugeSlotBossPhase].active || boss.E_LIFE > 0) return;
    if (boss.phaseGroup == 2 && StageEventId == 0) {
        StageEventId = BossPauseEvent;
        EVENT_TIME = 0;
    }
    if (boss.phaseGroup == 1 && PerfectPhaseCount >= PerfectPhasesForSpell && IsTick() &&
        boss.state == EnemyStateGround && boss.E_TIME >= PhaseChangeAttackFrom) {
        FaceThePlayer(boss);
        StartEnemyAttack(boss, BepAttackSpell);
    }
}

// The landing's thud comes on the tick after it.
static void LandingThud(EnemyRecord& boss)
{
    if (boss.state != EnemyStateGround || boss.landingTimer != LandingThudAt || !IsTick()) return;
    RaiseScreenShake(LandingShake);
    PlaySoundEffect(SoundDown);
    TakeOffDust(boss);
}

void BossBepAct(EnemyRecord& boss)
{
    EnterBetweenRows(boss);
    RunBossAct(boss, BossBepFrame);
    LandingThud(boss);
}
