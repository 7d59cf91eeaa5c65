// The stage-0 boss's Act: how its groups are entered, its jump kinds, and what its scripts share.
#include "bosses/mip/mip.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"

int BossMipGroup1Loops = 0;
int BossMipLastLoops = 0;

constexpr int SatelliteLife = 500;
constexpr int SatellitesFirst = 6, SatellitesSecond = 4;

void SpawnMipSatellites(EnemyRecord& boss, int count, int parameter)
{
    for (int i = 0; i < count; i++)
        SpawnBackEffect(0, boss.E_X, boss.E_Y, EffectMipShotEmitter, SatelliteLife, parameter, i);
}

// Jump kind 4 leaves its satellites behind as it leaves: six and four in turn.
static void LeaveSatellites(EnemyRecord& boss)
{
    if (boss.subPattern == 0) {
        SpawnMipSatellites(boss, SatellitesFirst, 0);
        boss.subPattern = 1;
    } else {
        SpawnMipSatellites(boss, SatellitesSecond, 1);
        boss.subPattern = 0;
    }
}

// Columns: take-off tick, take-off dy, dx (facing right), gravity, fall cap, what else it does.
static const BossJumpKind MipJumpKinds[] = {
    {BossNeverTakesOff, 0.0f, 0.0f, 0.035f, 2.0f},          // 0: never jumps
    {16, -3.0f, 1.8f, 0.025f, 3.0f},                        // 1 forward
    {12, -2.0f, -2.25f, 0.0385f, 3.5f},                     // 2 backward
    {12, -2.75f, 2.25f, 0.035f, 2.0f},                      // 3 the transition jump
    {24, -3.0f, 2.25f, 0.025f, 3.0f, LeaveSatellites},      // 4 forward, leaving satellites
    {12, -2.0f, -3.375f, 0.0385f, 3.5f},                    // 5 far backward
    {BossNeverTakesOff, 0.0f, 0.0f, 0.0f, 0.0f},            // 6 flying in the widened arena: no fall
};

// Columns: script, last row's script, entry path, turn of the transition jump, its kind, entry attack.
static const BossGroup MipGroups[BossMipStartGroup + 1] = {
    {},
    {BossMipActGroup1, BossMipActGroup1Last, BossEntryPhaseChange, TurnTowardCentre, MipJumpTransition, 11},  // 1
    {BossMipActGroup2, nullptr, BossEntryPhaseChange, TurnTowardCentre, MipJumpTransition, 0},               // 2
    {BossMipActGroup3, nullptr, BossEntryDirect, TurnTowardCentre, 0, 0},                                    // 3
    {BossMipActGroup4, nullptr, BossEntryPhaseChange, TurnTowardCentre, MipJumpTransition, 0},               // 4
    {BossMipActGroup5, nullptr, BossEntryDirect, TurnTowardCentre, 0, 0},                                    // 5
};

const BossFrame BossMipFrame = {
    BossMipStartGroup,
    MipGroups,
    MipJumpKinds,
    (int)(sizeof MipJumpKinds / sizeof MipJumpKinds[0]),
    {BossNeverTakesOff, 0.0f, 0.0f, 0.035f, 2.0f},
    BossGroundDamping,
    1,
    nullptr,
};

void BossMipAct(EnemyRecord& boss)
{
    RunBossAct(boss, BossMipFrame);
}

constexpr float ChaseClosing = 60.0f, ChaseClosingSlowed = 160.0f;

void KeepAheadOfPlayer(EnemyRecord& boss, int lead)
{
    int target = (int)(Player.x + (float)lead);
    if (boss.E_X >= (float)target) return;
    float closing = SpecialState.active ? ChaseClosingSlowed : ChaseClosing;
    boss.E_DX = ((float)target - boss.E_X) / closing;
}
