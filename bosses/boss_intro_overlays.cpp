// What the boss intro lays over its backdrop, by frame: sparks on the panels' edges, the burst at
// the split, the title bars parting to the screen's edges, the jolt, and the name plates with
// their captions and the emblem between them.
#include <initializer_list>
#include "bosses/boss_intro.h"
#include "core/core.h"
#include "core/eases.h"
#include "core/sprite_sheets.h"
#include "platform/graphics.h"
#include "platform/image_effects.h"
#include "render/layer_drawing.h"

namespace {

constexpr int BurstFrame = 48;       // the burst and the jolt count from here
constexpr int SparkFrame = 52;       // sparks from the frame after it
constexpr int PlateFrame = 72;       // the plates slide in after it ...
constexpr int PlateRestFrame = 88;   // ... and rest from here, drifting apart
constexpr float BarEaseCube = EaseCube24;   // the bars part over 24 frames

void DrawAt(float x, float y, double scale, double angle, int image)
{
    DrawImageRotatedF(x, y, scale, angle, image, 1, 0);
}

void DrawCentred(double scale, int image)
{
    DrawImageRotated(400, 225, scale, 0.0, image, 1, 0);
}

// A spark on the split before it opens, then one on each panel's edge, drawn twice: bright and
// again fainter.
void DrawSparks(const IntroFrame& f)
{
    if (f.t <= SparkFrame) return;
    int image = SheetImage(Sheet_bossev03, (f.t / 2) % 4);
    double angle = HalfDegreeRadians(HalfDegreeTurn - f.slant);
    const int again = f.t <= IntroSplitFrame ? 128 : 64;
    for (int strength : {255, again}) {
        SetBlendMode(BlendAdd, strength);
        if (f.t <= IntroSplitFrame) {
            DrawImageRotated(400, 225, 1.0, angle, image, 1, 0);
            continue;
        }
        DrawAt(400 - f.panel, 225, 1.0, angle, image);
        DrawAt(400 + f.panel, 225, 1.0, angle, image);
    }
}

// The burst's glow at its two sizes, with the blend given.
void DrawBurstGlow(int mode, int d)
{
    SetBlendMode(mode, 255);
    DrawCentred(1 + 0.1 * d, SheetImage(Sheet_bossev00, 0));
    SetBlendMode(mode, 96);
    DrawCentred(2 + 0.2 * d, SheetImage(Sheet_bossev00, 0));
}

void DrawBurst(int t)
{
    int d = t - BurstFrame;
    int halo = SheetImage(Sheet_bossev02, 0);
    if (t <= BurstFrame || t > 70) return;
    if (t <= 52) {
        FilterImage(SnapshotTarget, FilterLevel, 64, 224, 100, 0, 255);
        DrawBurstGlow(BlendAdd, d);
    } else if (t <= 54) {
        // Two frames of the negative flash.
        SetBlendMode(BlendAdd, 192);
        FullScreenBox(ColorWhite);
        DrawBurstGlow(BlendSubtract, d);
        FilterImage(SnapshotTarget, FilterMono, -128, 128);
        FilterImage(SnapshotTarget, FilterLevel, 0, 128, 100, 0, 255);
    } else if (t <= 62) {
        SetBlendMode(BlendAdd, 255 * (62 - t) / 4);
        DrawCentred(1 + 0.05 * d, SheetImage(Sheet_bossev01, 0));
        SetBlendMode(BlendAdd, 255);
        DrawCentred(1 + 0.01 * d, halo);
        SetBlendMode(BlendAdd, 64);
        DrawCentred(1.5 + 0.01 * d, halo);
    } else {
        SetBlendMode(BlendAdd, 255 * (70 - t) / 8);
        DrawCentred(1 + 0.01 * d, halo);
        SetBlendMode(BlendAdd, 8 * (70 - t));
        DrawCentred(1.5 + 0.01 * d, halo);
    }
}

// The bars shrink into place while fading in, hold, then jump apart and ease to the edges.
void DrawTitleBars(int t)
{
    double scale = 1.0;
    int top = 177, bottom = 273;
    if (t <= 12) {
        SetBlendMode(BlendAlpha, 255 * t / 12);
        scale = 1.05 + 0.05 * (12 - t);
    } else {
        SetBlendMode(BlendAlpha, 255);
        if (t <= IntroSplitFrame) {
            scale = 1.05 - 0.05 * (t - 12) / 48;
        } else if (t <= 84) {
            int left = 84 - t;
            float c = 127.0f * (float)(left * left * left) / BarEaseCube;
            top = (int)(50 + c);
            bottom = (int)(400 - c);
        } else {
            top = 50;
            bottom = 400;
        }
    }
    DrawImageRotated(400, top, scale, 0.0, SheetImage(Sheet_bossev06, 0), 1, 0);
    DrawImageRotated(400, bottom, scale, 0.0, SheetImage(Sheet_bossev06, 1), 1, 0);
}

void DrawJolt(int t)
{
    if (t <= BurstFrame || t > PlateFrame) return;
    SetBlendMode(BlendAlpha, 255 * (PlateFrame - t) / 16);
    int j = 137 * t * t % 8;
    DrawImageRotated(396 + j, 221 + j, 1 + 0.008 * (t - BurstFrame), 0.0, SheetImage(Sheet_bossev05, 0), 1, 0);
}

// Where the two plates stand: sliding in from either side, then drifting slowly apart.
void PlatePositions(int t, float* leftX, float* rightX)
{
    if (t <= PlateRestFrame) {
        float e = 0.5f * (float)((PlateRestFrame - t) * (PlateRestFrame - t));
        *leftX = 360 + e;
        *rightX = 440 - e;
    } else {
        float g = 0.1f * (float)(t - PlateRestFrame);
        *leftX = 360 - g;
        *rightX = 440 + g;
    }
}

// The fixed plate above, the stage's below, each drawn the times given.
void DrawPlates(int t, int times)
{
    float leftX, rightX;
    PlatePositions(t, &leftX, &rightX);
    for (int i = 0; i < times; i++) DrawAt(leftX, 160, 1.0, 0.0, SheetImage(Sheet_bossname0a, 0));
    for (int i = 0; i < times; i++) DrawAt(rightX, 290, 1.0, 0.0, SheetImage(Sheet_bossname00, 0));
}

bool PlatesShown(const IntroFrame& f)
{
    return f.t > PlateFrame && !f.finale;
}

void DrawNamePlates(const IntroFrame& f)
{
    if (!PlatesShown(f)) return;
    int t = f.t;
    if (t <= PlateRestFrame) {
        SetBlendMode(BlendAdd, 255 * (t - PlateFrame) / 8);
        DrawPlates(t, 1);
        return;
    }
    SetBlendMode(BlendAdd, 255);
    DrawPlates(t, 1);
    int since = t - PlateRestFrame;
    int q = t <= 112 ? 255 * since / 24 : 255;
    for (int mode : {BlendAdd, BlendAlpha}) {
        SetBlendMode(mode, q);
        DrawAt(205, 116, 1.0, 0.0, SheetImage(Sheet_bosshuta0a, 0));
        DrawAt(595, 246, 1.0, 0.0, SheetImage(Sheet_bosshuta00, 0));
    }
    double emblemScale = 1.1 - 0.001 * since;
    int emblem = SheetImage(Sheet_bossev07, 0);
    SetBlendMode(BlendAlpha, t <= 108 ? 96 * since / 20 : 96);
    DrawAt(400, 225, emblemScale, 0.0, emblem);
    SetBlendMode(BlendAdd, t <= 108 ? 255 * since / 20 : 255);
    DrawAt(400, 225, emblemScale, 0.0, emblem);
}

}  // namespace

void DrawIntroOverlays(const IntroFrame& f)
{
    DrawSparks(f);
    DrawBurst(f.t);
    DrawTitleBars(f.t);
    DrawJolt(f.t);
    DrawNamePlates(f);
}

void DrawIntroSolidPlates(const IntroFrame& f)
{
    if (!PlatesShown(f)) return;
    SetBlendMode(BlendAlpha, f.t > PlateRestFrame ? 255 : 255 * (f.t - PlateFrame) / 8);
    DrawPlates(f.t, 2);
}
