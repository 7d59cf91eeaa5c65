/*
 * Steps and draws the start fade: StepStartFade counts the shared timer down, fading the music and
 * asking for the capture, while the drawing helpers read that timer, or ZoomFadeTimer, each frame.
 */
#include "frontend/start_fade.h"
#include "core/core.h"
#include "frontend/menu_drawing.h"
#include "platform/graphics.h"
#include "platform/sound.h"
#include "stage/stage.h"

bool StepStartFade(int* timer)
{
    int t = --*timer;
    // The volume falls linearly to silence: at t = 120 it is (120 - 90) / 60, half the base
    // volume.
    if (t > MusicFadeEnd) SetSoundVolume(BgmHandle, StageBgmBaseVolume() * (t - MusicFadeEnd) / 60);
    else if (t == MusicFadeEnd) SetSoundVolume(BgmHandle, 0);
    if (t == CaptureFrame) CaptureZoomRequest = 1;
    return t == 0;
}

void DrawStartFadeCursor(int y, int timer)
{
    int cell = (G_TIME / 4) % 3;
    // The cursor grows by 0.01 a frame, so at timer 130 its scale is 1.2.
    if (timer > CaptureFrame) DrawMenuCursor(cell, y, G_TIME, 1.0 + (StartFadeFrames - timer) * 0.01, timer - CaptureFrame, 30);
    else DrawMenuCursor(cell, y, G_TIME, 1.0, 1, 1);
}

void DrawStartZoomFade()
{
    static const double Growth[8] = {0.00012, 0.00015, 0.00018, 0.00021, 0.00024, 0.00027, 0.0003, 0.00033};
    int t = ZoomFadeTimer;
    SetSamplingMode(SamplingBilinear);
    SetBlendMode(BlendAlpha, t * 64 / 60);
    // At t = 30 the first copy is scaled 1 + 0.00012 * 900 = 1.108, and later copies grow faster.
    for (double k : Growth) DrawImageRotated(400, 225, 1.0 + k * (60 - t) * (60 - t), 0.0, CaptureImage.handle, 0, 0);
    ZoomFadeTimer--;
}

void DrawStartBlackOut(int timer, int coverSheet, bool started)
{
    int t = timer;
    // Black rises over 90..61, the cover fades in on black over 60..31, then stays opaque; started
    // keeps it on the frame the timer reaches 0.
    if (t >= 61 && t <= 90) {
        DrawScreenBox(ColorBlack, (90 - t) * 255 / 30);
    } else if (t >= 31 && t <= 60) {
        DrawScreenBox(ColorBlack, 255);
        SetBlendMode(BlendAlpha, (60 - t) * 255 / 30);
        DrawImageRotated(400, 225, 1.0, 0.0, SheetImage(coverSheet, 0), 1, 0);
    } else if ((t >= 1 && t <= 30) || started) {
        SetBlendMode(BlendNone, 255);
        DrawImageRotated(400, 225, 1.0, 0.0, SheetImage(coverSheet, 0), 1, 0);
    }
}
