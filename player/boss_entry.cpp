// A boss phase begins: the boss takes the row's life and armour, gauge slot 2 takes its time limit
// and bonus, and a timed row opens with its declaration.
#include "bosses/bosses.h"
#include "core/core.h"
#include "enemies/enemies.h"
#include "frontend/frontend.h"
#include "player/player.h"
#include "render/render.h"
#include "stage/stage.h"

enum {
    PhaseBarsMax = 8,
    PhaseDeclarationFrames = 142,
    PhaseHitStop = 130,
    PhaseZoomPulse = 162,
    PhaseZoomBlurDuration = 24,
    HardArmourPerStage = 100,  // hard bosses of earlier stages gain more armour
    ScoreAttackTime = 900,
};

constexpr int64_t BonusCap = 9999999;

static bool BossRunMode()
{
    return ExtraMode == ExtraModeBossRush || ExtraMode == ExtraModeBossRushHard;
}

// The boss rush pays ten times the bonus on the normal difficulty and twenty on the hard one.
static int32_t PhaseBonus(const BossPhaseRow& row)
{
    int64_t bonus = row.bonus;
    if (BossRunMode()) bonus *= Difficulty == 1 ? 20 : 10;
    return (int32_t)(bonus > BonusCap ? BonusCap : bonus);
}

static void FillPhaseSlot(GaugeSlot& slot, const BossPhaseRow& row, int index)
{
    slot.BOSS_LOOPTIME = 0;
    slot.timeLeft = slot.timeTotal = row.timeLimit;
    slot.phaseFrames = 0;
    slot.active = 1;
    slot.row = (uint8_t)index;
    slot.bars = slot.bars > row.barCost ? (uint8_t)(slot.bars - row.barCost) : 0;
    slot.barsMax = PhaseBarsMax;
    slot.bonusLeft = slot.bonusFull = PhaseBonus(row);
}

// The declaration freezes the play, zooms onto the locked enemy and holds the camera on the boss.
static void OpenPhaseDeclaration(GaugeSlot& slot)
{
    slot.declarationCountdown = PhaseDeclarationFrames;
    ScreenFlashFrames = 12;
    ScreenFlashLength = 16;
    GlobalHitStop = PhaseHitStop;
    ZoomPulseCounter = PhaseZoomPulse;
    if (LockedEnemy < EnemyRecordCount) {
        ZoomFocusMode = 1;
        ZoomFocusEnemy = LockedEnemy;
    } else {
        ZoomFocusMode = 0;
    }
    StartZoomBlur(2, PhaseZoomBlurDuration, PhaseDeclarationFrames, 0, 0);
    CameraMode = CameraCentreBoss;
    PlaySoundEffect(SoundSpell00);
}

void EnterBoss(EnemyRecord& boss, int index)
{
    if (index < 0 || index >= BossPhaseRowCount) return;
    if (boss.state >= EnemyStateKnockback || boss.phaseGroup == 0 || Player.LIFE <= 0) return;
    const BossPhaseRow& row = BossPhaseTable[index];
    boss.E_LIFE = boss.lifeMax = row.life;
    int armour = row.armour;
    if (Difficulty == 1) armour += (10 - StageNumber) * HardArmourPerStage;
    boss.E_AMOR = boss.amorMax = (int16_t)armour;
    GaugeSlot& slot = GaugeSlots[GaugeSlotBossPhase];
    FillPhaseSlot(slot, row, index);
    Player.lockOnBlocked = 0;
    // The score attack runs against its own countdown instead of a phase clock.
    if (ExtraMode == ExtraModeScoreAttack) {
        ENBU = ScoreAttackTime;
        InputRoutingMode = RoutingBlocked;
        slot.active = 0;
        return;
    }
    if (BossRunMode()) {
        ExtraRunRecord.rushRow[Difficulty & 1] = (uint8_t)index;
        if (row.kind == PhaseKindLastTimed) ExtraRunStats.lastRowsEntered++;
    }
    if (row.kind != PhaseKindPlain) OpenPhaseDeclaration(slot);
    PhaseGrade = 0;
    PhaseHitCount = 0;
}
