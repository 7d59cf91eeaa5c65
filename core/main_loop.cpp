#include "core/core.h"
#include "core/run_state.h"
#include "core/scenes.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/images.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "stage/stage.h"

// 16666.666666666668 microseconds: the frame is due once that much has passed since its start.
static const int64_t FrameBudgetMicroseconds = 16667;

static void RunSceneHandler()
{
    switch (SceneNumber) {
    case SceneTitle: RunTitleScene(); break;
    case SceneStage: UpdateStageScene(); break;
    case SceneStageResult:
        UpdateStageScene();
        RunStageResultStep();
        break;
    case SceneQuit: RunQuitScene(); break;
    case SceneLeaveStage: RunLeaveStageScene(); break;
    case SceneEnding: RunEndingScene(); break;
    case SceneStaffRoll: RunStaffRollScene(); break;
    case SceneOpening: RunOpeningScene(); break;
    case SceneFinalScore: RunFinalScoreScene(); break;
    case SceneExtraMenu: RunExtraMenuScene(); break;
    case SceneRecords: RunRecordsScene(); break;
    case SceneOptions: RunOptionsScene(0); break;
    case SceneKeyConfig: RunKeyConfigScene(0); break;
    case SceneExtraResult: RunExtraResultScene(); break;
    case SceneExtraRunResult: RunExtraRunResultScene(); break;
    case SceneExtraRecords: RunExtraRecordsScene(); break;
    case SceneGallery: RunGalleryScene(); break;
    case SceneStageEditor:
        UpdateStageScene();
        RunMapEditor();
        break;
    default: break;   // a scene without a handler shows the cleared target
    }
}

// Named by the local date and time; a second picture within the same second takes the next free
// name and never replaces the first. A picture that cannot be saved says why in the log.
static void SaveScreenshot()
{
    KitDate now;
    ReadLocalDateTime(&now);
    char stem[64];
    snprintf(stem, sizeof stem, "ScreenShot\\%04d%02d%02d%02d%02d%02d", now.year, now.month, now.day, now.hour,
             now.minute, now.second);
    MakeGameDirectory("ScreenShot");
    SaveNewScreenPng(0, 0, 800, 450, stem, -1);
}

// One picture per press of P, on the frame it goes down: held, it would write a picture every
// frame, and encoding sixty of them a second drops frames.
static int ScreenshotKeyPressed()
{
    int down = IsKeyDown(KeyP);
    int pressed = down && !ScreenshotKeyDown;
    ScreenshotKeyDown = (uint8_t)down;
    return pressed;
}

// F5 toggles the freeze; while frozen only the message pump and screenshots run (P still held
// when the game runs on is the same press). Returns 1 when the window was closed while frozen.
static int RunFreezeKey()
{
    for (;;) {
        if (IsKeyDown(KeyF5)) {
            FreezeKeyHeld++;
            if (FreezeKeyHeld == 1) FreezeToggleCount++;
        } else {
            FreezeKeyHeld = 0;
        }
        if ((FreezeToggleCount & 1) == 0) return 0;
        if (ScreenshotKeyPressed()) {
            // The finished 800 x 450 frame, whatever size the back buffer has.
            int target = GetRenderTarget();
            SetRenderTarget(ScreenTarget);
            SaveScreenshot();
            SetRenderTarget(target);
        }
        if (PumpWindowMessages() != 0) return 1;
        KitWait(1);
    }
}

static void TickFrameClocks()
{
    if (PauseMenuOpen) return;
    if (GlobalHitStop > 0) {
        GlobalHitStop--;
    } else if (GlobalHitStop < 0) {
        // a negative hit stop holds the clock the same way; no code sets one
    } else if (SlowMotion > 0) {
        SlowMotionPhase++;
        if (SlowMotionPhase == 4) {
            G_TIME++;
            SlowMotionPhase = 0;
        }
    } else {
        G_TIME++;
        SlowMotionPhase = 0;
    }
}

static void Present()
{
    if (CaptureZoomRequest == 1 || CaptureStillRequest == 1) {
        CaptureRenderTarget(0, 0, 800, 450, CaptureImage.handle);
        if (CaptureZoomRequest == 1) ZoomFadeTimer = 60;
        if (CaptureStillRequest == 1) StillCaptureTimer = 2;
    } else if (DisplaySettings.halfRate && RealFrameCount % 2 == 0) {
        return;
    }
    const DisplayModeRow& row = DisplayModeTable[DisplayModeIndex];
    SetRenderTarget(BackBufferTarget);
    SetSamplingMode(SamplingBilinear);
    SetBlendMode(BlendNone, 255);
    DrawImageStretched(0, 0, row.width, row.pictureHeight, ScreenTarget, 0);
    PresentFrame();
}

static void CountDownSlowMotion()
{
    if (PauseMenuOpen || SlowMotion <= 0) return;
    SlowMotion--;
    // Slow motion ends only at the end of a group of four frames.
    if (SlowMotion == 0 && SlowMotionPhase > 0) SlowMotion = 1;
}

int RunMainLoopFrame()
{
    if (QuitRequested) return 1;
    FrameStartTime = MicrosecondCount();
    bool stageScene = SceneNumber == SceneStage || SceneNumber == SceneStageResult || SceneNumber == SceneStageEditor;
    SetRenderTarget(stageScene ? StageTarget : ScreenTarget);
    // The title's first draw on the screen is its backdrop, opaque over all of it: clearing the
    // screen first would cost the fill of every pixel for nothing, sixty times a second.
    if (SceneNumber != SceneTitle) ClearRenderTarget();
    PollInput();
    ClearSoundEffectFlags();
    RunSceneHandler();
    int closedWhileFrozen = RunFreezeKey();
    TickFrameClocks();
    RealFrameCount++;
    if (ScreenshotKeyPressed()) SaveScreenshot();
    bool fastForwardSkip = FastForward && RealFrameCount % 16 != 1;
    if (!fastForwardSkip) {
        Present();
        CaptureZoomRequest = 0;
        CaptureStillRequest = 0;
        WaitUntilMicrosecond(FrameStartTime + FrameBudgetMicroseconds);
    }
    CountDownSlowMotion();
    StepReplay();
    if (PumpWindowMessages() != 0 || closedWhileFrozen) return 1;
    return IsKeyDown(KeyEscape) ? 1 : 0;
}

void RunQuitScene()
{
    if (QuitSceneFrame == 118) {
        DeleteAllImages();
        DeleteAllSounds();
    }
    if (QuitSceneFrame == 120) QuitRequested = 1;
    if (ZoomFadeTimer > 0) {
        int t = ZoomFadeTimer;
        SetSamplingMode(SamplingBilinear);
        SetBlendMode(BlendAlpha, 64 * t / 60);
        float grow = (float)((60 - t) * (60 - t));
        for (int k = 1; k <= 8; k++) {
            float c = (float)(0.0002 * k);
            DrawImageRotated(400, 225, 1.0f + c * grow, 0.0, CaptureImage.handle, 1, 0);
        }
        ZoomFadeTimer--;
        SetSamplingMode(SamplingBilinear);
    }
    QuitSceneFrame++;
}

int CountFramesPerSecond()
{
    FpsFrameCount++;
    if (SystemMillisecondCount() < FpsSecondStart + 1000u) return FpsValue;
    FpsValue = (unsigned)FpsFrameCount > 60u ? 60 : FpsFrameCount;
    FpsFrameCount = 0;
    FpsSecondStart = SystemMillisecondCount();
    return FpsValue;
}
