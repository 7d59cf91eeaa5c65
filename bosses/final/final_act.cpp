// The final form's Act: always guarding and in flight, row 0 entered once the intro is well over,
// attack 3 between the rows, the row scripts, then its own motion (nothing damps it: the scripts
// set the velocity).
#include "bosses/final/final.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"

enum : int16_t { Guarding = -2 };
constexpr int32_t BattleStartsAfter = 90;   // ticks from the spawn, the intro's included
constexpr int32_t StandsAfter = 8;
constexpr int SparkEvery = 4;

static const uint8_t VolleyPatterns[] = {0, 1, 2, 10, 11, 12, 20, 21, 22, 30, 31, 32};

void FireFinalVolley(const EnemyRecord& boss)
{
    for (uint8_t pattern : VolleyPatterns) FireShotAsIf(boss, FinalActionVolley, pattern);
}

void AimAtThePlayer(EnemyRecord& boss)
{
    boss.angle = (int16_t)AngleToPoint((int)boss.E_X, (int)boss.E_Y, (int)Player.x, (int)(Player.y - 12));
}

void HoldFinalStance(EnemyRecord& boss)
{
    boss.guardFlash = Guarding;
    boss.airborne = 1;
    if (IsTick() && G_TIME % SparkEvery == 1) SpawnAmbientEffect(AmbientEnemySpark, boss.index);
}

static void RunPhaseSection(EnemyRecord& boss)
{
    const GaugeSlot& slot = GaugeSlots[GaugeSlotBossPhase];
    if (boss.phaseGroup == 2) {
        if (slot.active) RunFinalRowZero(boss);
        else if (BOSS_BATTLETIME > 0 && boss.E_LIFE > 0 && boss.E_TIME > BattleStartsAfter) EnterBoss(boss, 0);
    } else if (boss.phaseGroup == 1) {
        if (slot.active) RunFinalStorm(boss);
        else if (boss.E_LIFE <= 0) StartEnemyAttack(boss, FinalAttackToCentre);
    }
}

void BossFinalAct(EnemyRecord& boss)
{
    HoldFinalStance(boss);
    boss.E_AMOR = boss.amorMax;   // armour damage never wears its guard down
    if (boss.state != EnemyStateSpawned) RunPhaseSection(boss);
    if (boss.state == EnemyStateSpawned) {
        if (IsTick() && boss.E_TIME >= StandsAfter) {
            boss.state = EnemyStateGround;
            boss.param = 0;
            boss.action = FinalActionGround;
        }
    } else if (boss.state == EnemyStateGround) {
        boss.action = FinalActionGround;
    }
    boss.E_X += BossQuarterSteps() * boss.E_DX;
    boss.E_Y += BossQuarterSteps() * boss.E_DY;
    if (boss.noTerrainTimer == 0) CollideEnemyWithTerrain(boss);
}
