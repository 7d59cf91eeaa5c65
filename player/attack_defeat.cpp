// What the last blow on an enemy brings: its type's defeat reaction and pickup orbs, and for a
// boss the end of the running phase with its bonus and grade.
#include "bosses/bosses.h"
#include "core/core.h"
#include "enemies/enemy_type_table.h"
#include "frontend/frontend.h"
#include "platform/random.h"
#include "player/attack_hit_steps.h"
#include "render/effects/effects.h"
#include "render/render.h"
#include "stage/stage.h"
#include "stage/story/story.h"

// Frame counts and floors for the defeat and phase-end effects; the shake and invulnerability
// values only ever raise the current ones.
enum {
    DefeatShake = 16,
    PhaseEndHitStop = 42,
    PhaseEndSlowMotion = 128,
    PhaseEndTalkTimer = 96,
    BonusShowFrames = 180,
    PhaseEndShake = 48,
    PhaseEndMuteki = 8,
};

// Life is clamped to zero, and the reward comes only on the hit that took the enemy from above
// zero, so further hits on a downed enemy give nothing.
void RewardEnemyDefeat(ShotRecord& o, EnemyRecord& enemy, int lifeBefore)
{
    if (enemy.E_LIFE > 0) return;
    enemy.E_LIFE = 0;
    if (lifeBefore <= 0) return;
    if (const auto defeat = EnemyModule(enemy.typeId).defeat) defeat(o, enemy);
    int n = EnemyModule(enemy.typeId).defeatOrbs;
    if (SpecialStateIs(SpecialKindYoukaiRabbit)) {
        // The rabbit state pays half again and at least two orbs: 1 orb gives (int)1.5 = 1, raised
        // to 2; 3 orbs give 4.
        n = (int)((float)n * 1.5f);
        if (n < 2) n = 2;
    }
    for (int k = 0; k < n; k++) SpawnPickupOrb(enemy.E_X, enemy.E_Y, 0);
    if (ScreenShakeCounter < DefeatShake) ScreenShakeCounter = DefeatShake;
}

// A plain phase is graded by the hits taken; a timed one needs its bonus, and a perfect one
// counts toward the boss's reaction lines.
static int32_t GradePhase(int32_t bonus)
{
    int row = BossPhaseRowNow();
    // A row past the table counts as a plain phase.
    bool timed = row < BossPhaseRowCount && BossPhaseTable[row].kind != PhaseKindPlain;
    // Plain grading: no hits gives 2, one or two hits give 1, three or more give 0.
    if (!timed) return PhaseHitCount == 0 ? 2 : PhaseHitCount <= 2 ? 1 : 0;
    if (bonus == 0) return 0;
    if (PhaseHitCount != 0) return 1;
    PerfectPhaseCount++;
    return 2;
}

static bool InBossRush()
{
    return ExtraMode == ExtraModeBossRush || ExtraMode == ExtraModeBossRushHard;
}

static void PayPhaseBonus(const EnemyRecord& boss, int32_t bonus)
{
    // No bonus gives 12 orbs; a story bonus of 3000 gives 3000/500+8 = 14, while the boss rush
    // first divides by ten, so 30000 gives 14.
    int32_t orbs = bonus == 0 ? 12 : (InBossRush() ? bonus / 10 : bonus) / 500 + 8;
    // Orbs past a full orb table are never spawned.
    if (orbs > PickupOrbCapacity) orbs = PickupOrbCapacity;
    for (int k = 0; k < orbs; k++) SpawnPickupOrb(boss.E_X, boss.E_Y, 0);
    if (bonus == 0) return;
    if (ExtraMode == ExtraModeNone) PointTotal += bonus;
    else if (InBossRush()) ExtraRunRecord.rushScore[Difficulty & 1] += (uint32_t)bonus;
    BonusShowTime = BonusShowFrames;
    BonusShown = bonus;
}

void EndBossPhase(EnemyRecord& boss, int index)
{
    PlayerRecord& p = Player;
    GaugeSlot& slot = GaugeSlots[GaugeSlotBossPhase];
    if (boss.phaseGroup > 0) boss.phaseGroup--;
    slot.active = 0;
    ScreenFlashFrames = ScreenFlashLength = 0;
    GuardBreakWindow = 0;
    p.markTime = 0;
    p.hexTime = 0;
    boss.hidden = 0;
    ReturnBossAboveFloor(boss);
    if (p.muteki < PhaseEndMuteki) p.muteki = PhaseEndMuteki;
    if (ScreenShakeCounter < PhaseEndShake) ScreenShakeCounter = PhaseEndShake;
    // The bonus is what the slot still holds as the phase ends.
    int32_t bonus = slot.bonusLeft;
    PayPhaseBonus(boss, bonus);
    PlaySoundEffect(SoundSpell01);
    SpawnOrbsFromShots();
    RestoreTypeHitOffset(boss.typeId);
    GlobalHitStop = PhaseEndHitStop;
    SlowMotion = PhaseEndSlowMotion;
    BossTalkTimer = PhaseEndTalkTimer;
    ZoomFocusMode = 1;
    ZoomFocusEnemy = LockedEnemy == NoLockedEnemy ? index : LockedEnemy;
    // When the decrement leaves no phase group, the blur runs longer and stronger.
    if (boss.phaseGroup == 0) StartZoomBlur(2, 48, 224, 0, 0);
    else StartZoomBlur(2, 24, 128, 0, 0);
    // Grading runs after the bonus is paid and may raise PerfectPhaseCount.
    PhaseGrade = GradePhase(bonus);
    if (InBossRush()) {
        if (PhaseGrade == 2) ExtraRunRecord.rushPerfectPhases[Difficulty & 1]++;
        if (GaugeSlots[GaugeSlotSpell].active) ExtraRunStats.phasesInSpell++;
    }
    if (const auto phaseWon = EnemyModule(boss.typeId).phaseWon) phaseWon(boss);
}
