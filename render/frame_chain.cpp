// The game frame: one pass of the whole picture through its chain of render targets, from the
// backdrop in StageTarget to the finished frame in ScreenTarget.
#include "render/frame_chain.h"
#include "bosses/bosses.h"
#include "core/resources.h"
#include "enemies/enemies.h"
#include "frontend/frontend.h"
#include "platform/graphics.h"
#include "platform/sound.h"
#include "render/frame_passes.h"
#include "render/numbers.h"
#include "render/render.h"
#include "stage/stage.h"
#include "stage/story/story.h"

float SlowMotionQuarter()
{
    return SlowMotion > 0 ? (float)SlowMotionPhase * 0.25f : 0.0f;
}

float SpecialStateFade()
{
    float q = SlowMotionQuarter();
    int time = SpecialState.time, duration = SpecialState.duration;
    if (time < 32) return ((float)time + q) / 32.0f;
    if (time > duration - 32) return ((float)(duration - time) + q) / 32.0f;
    return 1.0f;
}

int IsGrabHeld()
{
    return (Player.state == PlayerStateKnockedDown || Player.state == PlayerStateBlownAway) && Player.knockKind == 16 &&
           Player.stun > 0;
}

int IsSpellRunning()
{
    return GaugeSlots[GaugeSlotSpell].active != 0;
}

int IsDeclarationRunning()
{
    const GaugeSlot& slot = GaugeSlots[GaugeSlotBossPhase];
    return slot.active && slot.row < BossPhaseRowCount && BossPhaseTable[slot.row].kind != PhaseKindPlain;
}

int IsBossPhaseRow(int row)
{
    const GaugeSlot& slot = GaugeSlots[GaugeSlotBossPhase];
    return slot.active && slot.row == row;
}

// Every copy between targets replaces the whole destination, so no clear is needed.
static void CopyTarget(int source)
{
    SetBlendMode(BlendNone, 255);
    DrawImageRotated(400, 225, 1.0, 0.0, source, 0, 0);
}

// The quit has been carried out: back to the menus, whatever the frame was doing.
// While the pause menu is open the game shows behind the continue prompt and on the menu's first
// frame; on the other pages the menu draws over the picture it captured.
static int PauseHidesGame()
{
    if (!PauseMenuOpen) return 0;
    if (PausePage / 10 == 2) return 0;
    return !(PausePage == PauseMain && PausePageFrames == 0);
}

// The terrain is opaque whatever blend the ambient pass before it left behind: its motes end on
// an additive blend that fades to nothing, which would take the chips with it.
static void DrawTerrain(int shake, int terrainSkip)
{
    int camX = (int)CameraX, camY = (int)CameraY - shake;
    SetBlendMode(BlendNone, 255);
    if (StageNumber == 5 && AreaNumber == 0) SetDrawTint(144, 160, 192);
    if (ArenaWidened) {
        DrawMapChips(camX, camY, 1, 0);
    } else if (TerrainSinkFlag) {
        int sink = EVENT_TIME - 60 > 0 ? EVENT_TIME - 60 : 0;
        DrawMapChips(camX, camY - sink, 1, 0);
    } else if (!terrainSkip) {
        DrawMapChips(camX, camY, 0, 0);
    }
    SetDrawTint(255, 255, 255);
}

static void DrawShots()
{
    for (int i = 0; i < ShotCapacity; i++) {
        ShotRecord& shot = ShotArray[i];
        if (shot.active < 1) continue;
        if (shot.owner == ShotOwnerPlayer) DrawPlayerAttackObject(shot);
        else DrawEnemyShotByType(shot);
        if (DebugDisplay) DrawShotHitBox(shot);
    }
}

int StagePictureAlwaysCopied;

static int HasLiveScreenEffect()
{
    for (const ScreenEffectRecord& e : ScreenEffects)
        if (e.active) return 1;
    return 0;
}

// The stage picture needs a target of its own only when something reads it apart from the world
// drawn over it: the screen effects' first pass. The copy under the world also makes the world's
// alpha opaque, which the zoom's soft edge and the picture-reading passes may read; every other
// frame draws the stage straight into WorkTargetA, one whole-screen copy fewer, the colours the
// same since no blend reads the alpha it leaves.
static int StageNeedsItsTarget()
{
    return StagePictureAlwaysCopied || ScreenZoom != 1.0 || ZoomBlurRuns() || HasLiveScreenEffect();
}

// What lies behind the actors, in StageTarget or straight in WorkTargetA.
static void DrawStagePass(int shake, int ownTarget)
{
    if (!ownTarget) {
        SetRenderTarget(WorkTargetA);
        ClearRenderTarget();
    }
    int terrainSkip = DrawStageBackdrop(shake);
    DrawAmbientPassA(shake);
    DrawTerrain(shake, terrainSkip);
    if (SpecialState.active) DrawSpecialStateTints(shake);
}

// WorkTargetA: the world with its actors, in front of the stage picture.
static void DrawWorldPass(int shake, int grabHold, int stageCopied)
{
    SetRenderTarget(WorkTargetA);
    if (stageCopied) CopyTarget(StageTarget);
    else SetBlendMode(BlendNone, 255);
    DrawScreenEffects(0);
    DrawPhaseBackdrops(shake, grabHold);
    DrawWaterRedraws(shake, grabHold);
    DrawGimmicks();
    DrawAmbientPassB(shake);
    DrawBossPhaseAuras(shake);
    DrawPickupOrbs(shake);
    SetBlendMode(BlendNone, 255);
    SetSamplingMode(SamplingBilinear);
    DrawEnemies();
    SetDrawTint(255, 255, 255);
    DrawBackEffects();
    DrawPlayerLayer(shake, grabHold);
    SetSamplingMode(SamplingBilinear);
    SetDrawTint(255, 255, 255);
    DrawGimmickFrontLayer();
    DrawShots();
    DrawFrontEffects();
    if (ForegroundEnabled && StageNumber <= 6) DrawStageForeground(shake, grabHold);
    DrawLockedEnemyLifeBar(shake);
    DrawEquipmentPopups();
    DrawScreenFlash();
}

// The snapshot and the second work target hold copies only for the passes that read the picture
// while drawing over it: the screen effects' second pass and the zoom blur. Without them the
// world picture goes on as it is. Returns the target that holds the picture now.
static int DrawPictureReadingPasses()
{
    int blur = ZoomBlurRuns();
    if (!blur && !HasLiveScreenEffect()) return WorkTargetA;
    SetRenderTarget(SnapshotTarget);
    CopyTarget(WorkTargetA);
    DrawScreenEffects(1);
    if (!blur) return SnapshotTarget;
    SetRenderTarget(WorkTargetB);
    CopyTarget(SnapshotTarget);
    DrawZoomBlur();
    return WorkTargetB;
}

// ScreenTarget after the filters: the HUD, the banners and the windows over the finished picture.
static void DrawScreenLayers(int grabHold)
{
    int editorHold = SceneNumber == SceneStageEditor && !EditorTestPlay;
    if (!grabHold && !editorHold && StageNumber != 9) DrawHud();
    SetBlendMode(BlendNone, 255);
    DrawNumber(790, 440, (uint64_t)CountFramesPerSecond(), 0, 4, 0);
    SetSamplingMode(SamplingBilinear);
    DrawLateOverlays();
    int pitch = ScenarioPart == 5 && InputRoutingMode != RoutingHidden ? 18 : 22;
    DrawMessageWindow(MessageWindowAnchor, pitch);
    SetSamplingMode(SamplingBilinear);
    DrawPhaseBonusBanner();
    DrawGaugeSlots();
    if (StillCaptureTimer > 0) {
        SetBlendMode(BlendNone, 255);
        DrawImageRotated(400, 225, 1.0, 0.0, CaptureImage.handle, 1, 0);
        StillCaptureTimer--;
    }
}

void DrawGameScreen()
{
    if (!PauseMenuOpen && ScreenShakeCounter > 0 && SlowMotionPhase == 0) ScreenShakeCounter--;
    int shake = GetScreenShakeOffset();
    UpdateCamera();
    UpdateZoomFocusPoint();
    if (LeaveStageRequest || ReplayContinues == 0) {
        LeaveStage();
        return;
    }
    if (FastForward && RealFrameCount % 16 != 0) return;
    if (PauseHidesGame()) return;
    if (SceneNumber == SceneStageResult) return;
    if (BossIntroCounter > 1) {
        DrawBossIntro();
        return;
    }
    int grabHold = IsGrabHeld();
    SetBlendMode(BlendNone, 255);
    SetSamplingMode(SamplingBilinear);
    int stageOwnTarget = StageNeedsItsTarget();
    DrawStagePass(shake, stageOwnTarget);
    DrawWorldPass(shake, grabHold, stageOwnTarget);
    DrawScreenZoom(DrawPictureReadingPasses());
    DrawScreenFilters(shake, grabHold);
    DrawScreenLayers(grabHold);
    if (DebugDisplay) DrawDebugOverlay();
}
