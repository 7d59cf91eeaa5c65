// The final score: the run's total time, continues and score slide in, the screen waits for
// decide, whitens and returns to the title.
#include "core/core.h"
#include "core/resources.h"
#include "frontend/frontend.h"
#include "frontend/menu_drawing.h"
#include "frontend/viewer_frame.h"
#include "platform/graphics.h"
#include "render/numbers.h"
#include "stage/stage.h"

enum { WaitFrame = 300, FinalScoreEnd = 600, CountStart = 150, CountFrames = 64 };

// The score counts up over 64 frames; the product wraps in 32 bits as the game has always shown it.
uint32_t ShownFinalScore(int t)
{
    uint32_t total = (uint32_t)AllScore * 10u;
    if (t < CountStart) return 0;
    if (t < CountStart + CountFrames) return (uint32_t)(t - CountStart) * total / (uint32_t)CountFrames;
    return total;
}

static void DrawFrame(int t)
{
    DrawScreenBox(ColorWhite, 255);
    int alpha = (t < 30 ? t : 30) * 255 / 30;
    SetSamplingMode(SamplingBilinear);
    DrawSheetCell(Sheet_r_window00, 0, 400, 225, BlendAlpha, alpha);
    SetDrawTint(255, 208, 208);
    SetBlendMode(BlendAlpha, alpha);
    DrawImageRotated(64, 48, 1.0, (2 * RealFrameCount % 720) * 3.14159265358979 / 360.0,
                     SheetImage(Sheet_r_window06, 0), 1, 0);
    SetDrawTint(255, 255, 255);
    DrawSheetCell(Sheet_font_03, 0, 118, 48, BlendAlpha, alpha);
    DrawSheetCell(Sheet_font_05, 6, 400, 54, BlendAlpha, alpha);
    SetBlendMode(BlendAlpha, (t < 30 ? t : 30) * 80 / 30);
    DrawImageStretched(0, 70, 800, 78, SheetImage(Sheet_r_window04, 0), 1);
    DrawImageStretched(0, 375, 800, 383, SheetImage(Sheet_r_window04, 0), 1);
}

static void DrawFigure(int row, int x, int y, uint32_t value)
{
    if (row == 0) {
        DrawLargeFrameTime(x, y, value);
    } else {
        DrawNumber(x, y, value, 0, 0, 4);
    }
}

// Rows 0..2 slide in from the right, 30 frames apart: the time, the continues, the score.
static void DrawRows(int t)
{
    static const int RowStart[3] = {91, 121, 151};
    uint32_t values[3] = {(uint32_t)AllTime, AllCredit, ShownFinalScore(t)};
    for (int r = 0; r < 3; r++) {
        int start = RowStart[r];
        if (t < start) continue;
        int d = t - (start + 15);
        int f = t <= start + 14 ? d * d * 100 / 256 : 0;
        int g = f * 96 / 100;
        int y = 160 + 60 * r;
        DrawSheetCell(Sheet_font_27, r, 280 - g, y, BlendAlpha, (100 - f) * 255 / 100);
        DrawFigure(r, 590 - g, y, values[r]);
        // A glint on the figures every eighth frame pair.
        if ((RealFrameCount / 2) % 4 != 3) continue;
        SetBlendMode(BlendAdd, (100 - f) * 48 / 100);
        DrawFigure(r, 590 - g, y, values[r]);
    }
}

void RunFinalScoreScene()
{
    int t = G_TIME;
    if (t == WaitFrame && HeldButton0.slot[0] != 1) G_TIME = WaitFrame - 1;
    if (t > FinalScoreEnd) {
        SceneNumber = SceneTitle;
        G_TIME = 0;
        EndingFadeTimer = 0;
        LoadSharedResources(ResourcesMenus);
        PlayStageBgm(98, 1);
        return;
    }
    DrawFrame(t);
    DrawRows(t);
    if (t > WaitFrame) DrawScreenBox(ColorWhite, t >= 420 ? 255 : (t - WaitFrame) * 255 / 120);
}
