// The player's frame: the histories, the state step, the motion and the common rules that every
// state shares, in their fixed order.
#include "bosses/bosses.h"
#include "core/core.h"
#include "enemies/enemies.h"
#include "frontend/frontend.h"
#include "player/player.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "player/update_steps.h"
#include "stage/stage.h"
#include "stage/story/story.h"

enum {
    NoLineUnder = 255,
    GaugeFlashFrames = 60,
    GaugeLevel = 500,
    FullGaugeHintFrom = 4499,
    FullGaugeHint = 18,
    FullGaugeHintFlag = 6,
    ComboResultFrames = 128,
    FullGauge = 4500,
    SituationPeriod = 2400,
    SituationFrame = 200,
    SituationPeriodic = 3,
    TalkLinePart = 5,
};

void ShiftPlayerHistories(PlayerRecord& p)
{
    ShiftQuarterStepHistory(p.px, PlayerHistoryLength, p.x);
    ShiftQuarterStepHistory(p.py, PlayerHistoryLength, p.y);
    // A flying player's trail sinks behind it.
    if (p.flying) {
        float sink = IsSlowed() ? 2.0f : 8.0f;
        for (float& y : p.py) y += sink;
    }
    ShiftQuarterStepHistory(p.actionHistory, PlayerHistoryLength, p.action);
    ShiftQuarterStepHistory(p.poseHistory, PlayerHistoryLength, p.pose);
    ShiftQuarterStepHistory(p.flightAngleHistory, PlayerHistoryLength, p.flightAngle);
    ShiftQuarterStepHistory(p.aimXHistory, PlayerAimHistoryLength, WholePixels(p.aimX));
    ShiftQuarterStepHistory(p.aimYHistory, PlayerAimHistoryLength, WholePixels(p.aimY));
    ShiftQuarterStepHistory(p.kradHistory, PlayerAimHistoryLength, p.KRAD);
}

static void ClearJumpFlags(PlayerRecord& p, uint8_t action)
{
    p.jumpSquat = 0;
    p.moveHit = 0;
    p.superJump = 0;
    p.action = action;
}

static void RunStateStep(PlayerRecord& p)
{
    switch (p.state) {
    case PlayerStateStand:
    case PlayerStateWalk:
    case PlayerStateCrouch:
        p.superJump = 0;
        p.dashKind = 1;
        [[fallthrough]];
    case PlayerStateAir:
        p.moveHit = 0;
        UpdatePlayerFreeState(p);
        break;
    case PlayerStateAttack:
        if (p.jumpf == 0) p.superJump = 0;
        p.dashKind = 1;
        [[fallthrough]];
    case PlayerStateAirAttack:
        p.action = (uint8_t)(p.move + PlayerActionFirstMove);
        StepPlayerAttackState(p);
        break;
    case PlayerStateDash:
        ClearJumpFlags(p, PlayerActionPBST);
        UpdatePlayerDash(p);
        break;
    case PlayerStateHurt:
        ClearJumpFlags(p, PlayerActionPDMG);
        UpdatePlayerHurt(p);
        break;
    case PlayerStateKnockedDown:
        ClearJumpFlags(p, PlayerActionPDWN);
        UpdatePlayerKnockedDown(p);
        break;
    case PlayerStateBlownAway:
        ClearJumpFlags(p, PlayerActionPDWN);
        UpdatePlayerBlownAway(p);
        break;
    default: break;
    }
}

// The terrain line under the player, or null when slopenum names none of the area's lines.
static const TerrainLine* LineUnder(const PlayerRecord& p)
{
    if (p.slopenum == NoLineUnder || p.slopenum >= CurrentLineCount()) return nullptr;
    return &CurrentArea()->lines[p.slopenum];
}

void MovePlayer(PlayerRecord& p)
{
    float h = p.dx, v = p.dy;
    // Walking up a slope is slower by the slope's cosine.
    const TerrainLine* line = p.slopef ? LineUnder(p) : nullptr;
    if (line && ((line->TYPE == LineUp && h > 0) || (line->TYPE == LineDown && h < 0)))
        h *= CosTable[WrapHalfDegree(line->angle)];
    if (p.jumpf && (SpecialStateIs(SpecialKindGreenFairy) || SpecialStateIs(SpecialKindBlackFuzzball))) h *= 1.5f;
    if (p.skillStance && p.skill == 57) h *= 0.5f;
    if (p.inWater) {
        float depth = p.y + 36 - (float)water;
        if (depth > 40) h *= 0.5f;
        else if (depth > 24) h *= 0.75f;
        v *= depth > 96 ? 0.5f : 0.75f;
    }
    // The short stop of a light hit holds the player still for its first frames.
    if (p.state == PlayerStateHurt && p.knockKind == 1 && p.time < 8) h = v = 0;
    float steps = IsSlowed() ? 1.0f : 4.0f;
    p.x += steps * h;
    p.y += steps * v;
}

static bool LockedEnemyRecovered()
{
    if (LockedEnemy >= EnemyRecordCount) return true;
    const EnemyRecord& e = EnemyRecords[LockedEnemy];
    return e.state != EnemyStateKnockback && e.state != EnemyStateDefeat;
}

// A combo ends once its target has recovered (or was never a record); the HUD shows its totals.
static void EndCombo()
{
    if (LockedEnemy == NoLockedEnemy || ComboDamage == 0 || !LockedEnemyRecovered()) return;
    ComboDamageShown = (uint16_t)ComboDamage;
    ComboResultShowTime = ComboResultFrames;
    ComboDamage = 0;
    ComboHitsShown = (uint16_t)ComboHits;
    ComboHits = 0;
    if (LockedEnemy >= EnemyRecordCount || EnemyRecords[LockedEnemy].state == EnemyStateFree) LockedEnemy = NoLockedEnemy;
    if (ExtraMode == ExtraModeBossPractice) {
        PlayerMeter = (uint16_t)(PlayerMeterMax * 100);
        SkillGauge = FullGauge;
    }
}

// Stage 0 tells the player once that a full gauge can be spent.
static void GiveFullGaugeHint()
{
    if (SkillGauge <= FullGaugeHintFrom || StageNumber != 0 || HintShownFlags[FullGaugeHintFlag]) return;
    if (HintsEnabled) RequestHintCutIn(0, FullGaugeHint);
    HintShownFlags[FullGaugeHintFlag] = 1;
}

static bool BossBeaten()
{
    return BOSS_BATTLETIME > 0 && EnemyRecords[0].state > EnemyStateAttack;
}

// Every 40 seconds the heroine says something about the situation, outside the late stages.
static void StartSituationLine(const PlayerRecord& p)
{
    if (!IsTick() || G_TIME % SituationPeriod != SituationFrame) return;
    if (BossDefeatTimer != 0 || StageClearTimer != 0 || p.state >= PlayerStateHurt || BossBeaten()) return;
    if (StageNumber > 4) return;
    if (StageNumber == 2 && BOSS_BATTLETIME > 0 && EnemyRecords[0].phaseGroup < 3) return;
    if (ScenarioPart != 0 || ExtraMode >= ExtraModeScoreAttack) return;
    ScenarioPart = TalkLinePart;
    if (ExtraMode == ExtraModeBossPractice && EnemyRecords[0].state > EnemyStateAttack) return;
    // The count comes from the talk file: the pick stays within the row, and an empty row starts
    // nothing though the number is still drawn.
    int count = SituationLineCount[SituationPeriodic];
    if (count > SituationRowLength) count = SituationRowLength;
    if (count < 0) count = 0;
    int pick = RandomInt(count - 1);
    if (count == 0) return;
    StartMessage(SituationLineTable[SituationPeriodic][pick], TalkLinePart);
    ReadScenarioTokens(TalkLinePart);
}

void UpdatePlayer(PlayerRecord& p)
{
    if (SkillGauge / GaugeLevel > SkillGaugeLastFrame / GaugeLevel) GaugeFlashTimer = GaugeFlashFrames;
    ShiftPlayerHistories(p);
    SkillGaugeLastFrame = SkillGauge;
    RecordPlayerDirectionInput(p);
    RunStateStep(p);
    UpdateZoomFactor(p);
    TryPlayerTargetMove(p);
    if (!p.flying) {
        if (GameInputButton4 == 1) SelectEquipmentSlot(p, (p.slot + 1) % 4);
        if (p.slotShowTime > 0) p.slotShowTime--;
    }
    RefillPlayerMeter(p);
    UpdatePlayerVerticalMotion(p);
    CountDownOnTick(p.stun);
    if (p.stun == 0 && p.state < PlayerStateHurt && p.stunTotal > 0 && IsTick()) p.stunTotal--;
    if (p.stun == 0) MovePlayer(p);
    UpdatePlayerGroundContact(p);
    if (p.jumpf == 0) {
        p.j_num = 0;
        p.airDashCount = 0;
    }
    UpdatePlayerWater(p);
    CatchPlayerBelowMap(p);
    if (p.stun == 0 && p.muteki > 0 && IsTick()) p.muteki--;
    RunGuardAura(p);
    CountDownPlayerTimers(p);
    RunHex(p);
    if (p.markShowTime != 0) p.markShowTime--;
    if (p.switchPromptTime != 0) p.switchPromptTime--;
    CountJuggleFrames(p);
    CountDownDisplaysAndSlots(p);
    RunSwitchBonus(p);
    RefillPlayerLife(p);
    GiveFullGaugeHint();
    EndCombo();
    CheckPlayerEventTile(p);
    StartSituationLine(p);
}
