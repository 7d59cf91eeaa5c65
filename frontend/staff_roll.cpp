// The staff roll: 5100 frames of picture pages drifting over the turning sky dome, skippable with
// a white fade before its closing picture; then the final score, or the title after a stage-select
// run.
#include "core/core.h"
#include "core/resources.h"
#include "frontend/frontend.h"
#include "frontend/menu_drawing.h"
#include "platform/graphics.h"
#include "platform/model.h"
#include "platform/sound.h"
#include "render/world_drawing.h"
#include "stage/stage.h"

enum {
    StaffRollFrames = 5100,
    SkipBefore = 4800,
    SkipFadeFrames = 300,
    StaffPageCount = 12,
    FirstPageStart = 840,
    PageInterval = 300,
};

static void EndStaffRoll()
{
    G_TIME = 0;
    SceneNumber = StageSelectPlay ? SceneTitle : SceneFinalScore;
    LoadSharedResources(ResourcesMenus);
    PlayStageBgm(98, 1);
}

// One frame of the skip fade; true when it has ended.
static bool StepSkipFade()
{
    int d = EndingFadeTimer;
    EndingFadeTimer = d - 1;
    if (d - 1 > 180) SetSoundVolume(BgmHandle, StageBgmBaseVolume() * (d - 181) / 120);
    else if (d == 181) SetSoundVolume(BgmHandle, 0);
    return EndingFadeTimer == 0;
}

// The dome bobs by 50 and turns once in 3600 frames.
static void DrawSkyDome(int t)
{
    const float pi = 3.14159265f;
    float bob = NegSinTable[(t / 2) % HalfDegreeTurn];
    SetModelPosition(SkyDomeModel, Vector3{400.0f, -3000.0f - 50.0f * bob, -200.0f});
    SetModelRotation(SkyDomeModel, Vector3{0.0f, (float)(t % 3600) * pi / 1800.0f, 0.0f});
    SetModelScale(SkyDomeModel, Vector3{160.0f, 160.0f, 160.0f});
    SetBlendMode(BlendNone, 255);
    DrawModelInstance(SkyDomeModel);
}

// A picture that fades in over fadeIn frames from start, holds, and fades out over fadeOut frames
// to end; -1 outside.
static int WindowAlpha(int t, int start, int fadeIn, int end, int fadeOut)
{
    if (t < start || t >= end) return -1;
    if (t < start + fadeIn) return (t - start) * 255 / fadeIn;
    if (t >= end - fadeOut) return (end - t) * 255 / fadeOut;
    return 255;
}

static void DrawCentred(int sheet, int alpha)
{
    if (alpha < 0) return;
    DrawSheetCell(sheet, 0, 400, 225, BlendAlpha, alpha);
}

// Each page drifts up 1 pixel and right half a pixel a frame while it turns.
static void DrawStaffPages(int t)
{
    SetSamplingMode(SamplingBilinear);
    for (int k = 0; k < StaffPageCount; k++) {
        int s = FirstPageStart + PageInterval * k;
        int alpha = WindowAlpha(t, s - 60, 60, s + 360, 60);
        if (alpha < 0) continue;
        SetBlendMode(BlendAlpha, alpha);
        DrawProjectedRect(290.0f + (float)(t - s + 60) * 0.5f, (float)(s + 420 - t), 0, 128, 64, (t - s + 540) % 720, 0,
                          0, 0, 0, 0, SpriteSheetTable[Sheet_staff01 + k][0]);
    }
}

static void DrawStaffRoll(int t)
{
    DrawSkyDome(t);
    if (t <= 480) DrawScreenBox(ColorWhite, 255);
    else if (t < 600) DrawScreenBox(ColorWhite, (600 - t) * 255 / 120);
    else if (t > 4800) DrawScreenBox(ColorWhite, t >= 4920 ? 255 : (t - 4800) * 255 / 120);
    DrawCentred(Sheet_staff00, WindowAlpha(t, 60, 120, 750, 120));
    DrawStaffPages(t);
    DrawCentred(Sheet_staff13, WindowAlpha(t, 4500, 120, 5070, 30));
    int fade = EndingFadeTimer;
    if (fade > 0) DrawScreenBox(ColorWhite, fade > 180 ? (300 - fade) * 255 / 120 : 255);
}

void RunStaffRollScene()
{
    int t = G_TIME;
    if (t > StaffRollFrames) {
        EndingFadeTimer = 0;
        EndStaffRoll();
        return;
    }
    if (HeldButton2.slot[0] == 1 && t < SkipBefore && EndingFadeTimer == 0) EndingFadeTimer = SkipFadeFrames;
    // The timeline keeps running under the skip fade.
    if (EndingFadeTimer > 0 && StepSkipFade()) {
        EndStaffRoll();
        return;
    }
    DrawStaffRoll(t);
}
