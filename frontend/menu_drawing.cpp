// The pieces every menu screen draws the same way.
#include "core/eases.h"
#include "frontend/menu_drawing.h"
#include <cmath>
#include "core/resources.h"
#include "frontend/frontend.h"
#include "platform/graphics.h"
#include "platform/image_effects.h"
#include "render/numbers.h"

int SheetImage(int sheet, int cell)
{
    if (sheet < 0 || sheet >= SpriteSheetRowCount || cell < 0 || cell >= SheetCellCapacity) return -1;
    return SpriteSheetTable[sheet][cell].handle;
}

void DrawSheetCell(int sheet, int cell, int x, int y, int blendMode, int alpha)
{
    SetBlendMode(blendMode, alpha);
    DrawImageRotated(x, y, 1.0, 0.0, SheetImage(sheet, cell), 1, 0);
}

void DrawScreenBox(unsigned int color, int alpha)
{
    SetBlendMode(BlendAlpha, alpha);
    DrawRectangle(0, 0, 800, 450, color, 1);
}

// The shimmer frames soften the layers more in the first second, as the title comes in.
static int ShimmerRatio()
{
    return G_TIME < 60 ? (60 - G_TIME) / 4 + 36 : 36;
}

// Each shimmer frame is stretched into a target of its own and kept there: once the four have
// shown, no frame stretches one again while the pictures and the sampling stay.
static int DrawShimmer()
{
    int cell = (G_TIME / 2) % ShimmerFrameCount;
    int target = ShimmerTargets[cell & (ShimmerFrameCount - 1)];
    int shimmer = SheetImage(Sheet_t_ef_02, cell);
    unsigned long long key = (unsigned long long)GetSamplingMode();
    if (TargetKeepsDrawing(target, key, &shimmer, 1)) return target;
    SetRenderTarget(target);
    SetBlendMode(BlendNone, 255);
    DrawImageStretched(0, 0, 800, 450, shimmer, 0);
    NoteKeptDrawing(target, key, &shimmer, 1);
    return target;
}

// The pixels of StageTarget the zoom by scale about the centre reads, bilinear neighbours and a
// margin for rounding included: (x1, y1)-(x2, y2), x2 and y2 exclusive.
static void ZoomReadArea(double scale, int* area)
{
    double halfWidth = 400.0 / scale, halfHeight = 225.0 / scale;
    area[0] = (int)std::floor(400.0 - halfWidth) - 2;
    area[1] = (int)std::floor(225.0 - halfHeight) - 2;
    area[2] = (int)std::ceil(400.0 + halfWidth) + 2;
    area[3] = (int)std::ceil(225.0 + halfHeight) + 2;
}

void DrawMenuBackdrop(int blurStrength, int pinkAlpha, float zoom)
{
    int shimmer = DrawShimmer();
    SetRenderTarget(StageTarget);
    DrawTitleBackground();
    BlendImages(StageTarget, shimmer, ShimmerRatio(), ImageBlendSoftLight);
    if (blurStrength >= 0) {
        // The zoom shows the middle of the picture only, and the blur and the veil go no further
        // while the next frame draws the layers over all of it; otherwise (the start fade) the
        // next picture is blurred over this one, all of which counts.
        int area[4] = {0, 0, 800, 450};
        if (TitleBackgroundCoversStage()) ZoomReadArea(1.0 + zoom, area);
        FilterImageArea(StageTarget, area[0], area[1], area[2], area[3], FilterGauss, 16, blurStrength);
        SetBlendMode(BlendAlpha, pinkAlpha);
        DrawRectangle(area[0], area[1], area[2], area[3], MakeColor(255, 192, 208), 1);
    }
    SetRenderTarget(ScreenTarget);
    SetSamplingMode(SamplingBilinear);
    SetBlendMode(BlendNone, 255);
    DrawImageRotated(400, 225, 1.0 + zoom, 0.0, StageTarget, 0, 0);
}

int BlurredStill(int blurStrength, int saturation, int brightness)
{
    FilterImageInto(CaptureImage.handle, WorkTargetA, FilterGauss, 16, blurStrength);
    FilterImageInto(WorkTargetA, WorkTargetB, FilterHsb, 0, 0, saturation, brightness);
    return WorkTargetB;
}

void DrawMenuPanel(int halfWidth)
{
    SetBlendMode(BlendAlpha, 160);
    DrawRectangle(400 - halfWidth, 0, 400 + halfWidth, 450, ColorWhite, 1);
    SetBlendMode(BlendAlpha, 48);
    DrawLineSegment(400 - halfWidth, 0, 400 - halfWidth, 450, ColorRed);
    DrawLineSegment(400 + halfWidth, 0, 400 + halfWidth, 450, ColorRed);
    if (halfWidth < 300) return;
    SetBlendMode(BlendAlpha, 32);
    DrawLineSegment(332, 0, 332, 450, ColorBlack);
}

void DrawMenuFooter()
{
    DrawSheetCell(Sheet_t_ef_03, 0, 401, 440, BlendAlpha, 255);
    DrawNumber(790, 440, (uint64_t)CountFramesPerSecond(), 0, 4, 0);
}

void DrawMenuCursor(int cell, int y, int pulseFrame, double scale, int fadeNumerator, int fadeDenominator)
{
    int image = SheetImage(Sheet_t_ef_04, cell);
    SetSamplingMode(SamplingBilinear);
    SetBlendMode(BlendAlpha, 160 * fadeNumerator / fadeDenominator);
    DrawImageRotated(310, y, scale, 0.0, image, 1, 0);
    SetBlendMode(BlendAdd, (32 - pulseFrame % 32) * 64 / 32 * fadeNumerator / fadeDenominator);
    DrawImageRotated(310, y, scale, 0.0, image, 1, 0);
}

int MenuRowAlpha(int selected, int framesShown, int rest)
{
    int alpha = selected ? 255 : rest;
    return framesShown < 12 ? framesShown * alpha / 12 : alpha;
}

int CursorEase(int slide, int previous, int current, int rowStep)
{
    return slide * slide * slide * (previous - current) * rowStep / EaseCube12;
}

void DrawTurningCorner(int x, int y, int turn)
{
    const double pi = 3.14159265358979323846;
    SetDrawTint(255, 208, 208);
    DrawImageRotated(x, y, 1.0, (HalfDegreeTurn - WrapHalfDegree(turn)) * pi / 360.0, SheetImage(Sheet_r_window06, 0), 1, 0);
    SetDrawTint(255, 255, 255);
}

float HalfDegreeSine(int angle)
{
    return -NegSinTable[WrapHalfDegree(angle)];
}

void StepMenuSlides(int* panelSlide, int* cursorSlide)
{
    if (*panelSlide > 0) {
        if (--*panelSlide == 0) *cursorSlide = 0;
    } else if (*panelSlide < 0) {
        ++*panelSlide;
    }
    if (*cursorSlide > 0) --*cursorSlide;
}
