// The screen zoom after a spell or a target move, the equipment-slot change and the target move.
#include "core/core.h"
#include "enemies/enemies.h"
#include "enemies/enemy_type_table.h"
#include "frontend/frontend.h"
#include "player/player.h"
#include "render/render.h"
#include "stage/stage.h"
#include "stage/story/story.h"

enum {
    MeterLevel = 100,
    GaugeLevel = 500,
    ZoomBlurAt = 3,
    ZoomInFrames = 60,
    ZoomOutFrames = 24,
    SlotShowFrames = 48,
    SwitchBonusFrames = 192,
    TargetMoveFlash = 60,
    TargetMoveHitStop = 32,
    TargetMoveEscape = 180,
    TargetMeterShow = 12,
    BearTrapMove = 72,
    FuzzballTargetMove = 74,
};
constexpr double ZoomedIn = 1.5;
constexpr double ZoomSnap = 1.49;
constexpr double ZoomOutStep = 0.021;

static bool SpellRunning()
{
    return GaugeSlots[GaugeSlotSpell].active != 0;
}

// The zoom eases in to 1.5 for 60 frames, with a blur as it starts, and then backs out over 24.
// A running spell owns the zoom: its frames still count, but the easing and the turn wait.
void UpdateZoomFactor(PlayerRecord& p)
{
    if (p.zoomTime == 0) return;
    if (!SpellRunning()) {
        if (p.zoomTime > 0) {
            if (ScreenZoom >= ZoomSnap) ScreenZoom = ZoomedIn;
            else ScreenZoom += (ZoomedIn - ScreenZoom) / 10;
            if (p.zoomTime == ZoomBlurAt) StartZoomBlur(1, 24, 48, p.x, p.y);
        } else {
            ScreenZoom -= ZoomOutStep;
            if (ScreenZoom < 1.0) ScreenZoom = 1.0;
        }
    }
    p.zoomTime++;
    if (p.zoomTime > ZoomInFrames && !SpellRunning()) p.zoomTime = -ZoomOutFrames;
}

// A change to a slot that has rested 960 frames gives the switch bonus, from stage 1 on.
void SelectEquipmentSlot(PlayerRecord& p, int slot)
{
    slot &= EquipmentSlotCount - 1;
    p.previousSlot = p.slot;
    p.slot = (uint8_t)slot;
    p.slotShowTime = SlotShowFrames;
    p.skill = EquippedSkills[slot];
    if (StageNumber >= 1 && p.slotCooldown[slot] == 0) {
        p.switchBonusTime = SwitchBonusFrames;
        p.switchBonusUsed = 0;
    } else {
        p.switchBonusTime = 0;
    }
    PlaySoundEffect(SoundStyleSelect);
}

static bool TargetIsValid(const PlayerRecord& p)
{
    int limit = p.targetIsGimmick ? GimmickCapacity : EnemyRecordCount;
    return p.targetIndex >= 0 && p.targetIndex < limit;
}

static bool TargetMoveAllowed(const PlayerRecord& p)
{
    bool settled = p.state < 6 || p.time == 0;
    return p.jumpf == 0 && PlayerMeter >= MeterLevel && settled && TargetIsValid(p) &&
           (p.targetIsGimmick || SkillGauge >= GaugeLevel);
}

// A target the player stands at is taken with the dash button: an enemy freezes the world and
// zooms in on the player, and both kinds spend the meter down to its whole hundreds.
static void TakeTarget(PlayerRecord& p)
{
    if (!p.targetIsGimmick) {
        SkillGauge -= GaugeLevel;
        ScreenZoom = 1.0;
        LockedEnemy = (uint16_t)p.targetIndex;
        GaugeFlashTimer = TargetMoveFlash;
        GlobalHitStop = TargetMoveHitStop;
        ZoomFocusMode = 0;
        p.zoomTime = 1;
    }
    PlayerMeter = (uint16_t)(PlayerMeter / MeterLevel * MeterLevel);
    MeterShowTime = TargetMeterShow;
    MeterSpendMark = PlayerMeter;
    if (p.escape < TargetMoveEscape) p.escape = TargetMoveEscape;
    if (!p.targetIsGimmick && EnemyModule(EnemyRecords[p.targetIndex].typeId).takesTargetMove) {
        StartPlayerAttack(p, FuzzballTargetMove);
    } else if (p.targetIsGimmick && GimmickTable[p.targetIndex].type == GimmickBearTrap) {
        StartPlayerAttack(p, BearTrapMove);
        StartSituationLine(SituationTargetMove, 0);
    }
}

void TryPlayerTargetMove(PlayerRecord& p)
{
    if (!TargetMoveAllowed(p)) p.targetTouch = 0;
    if (!p.targetTouch) {
        p.targetTouchTime = 0;
    } else {
        p.targetTouchTime++;
        if (GameInputButton3 == 1) TakeTarget(p);
    }
    // Nothing keeps the touch from one frame to the next.
    p.targetTouch = 0;
}
