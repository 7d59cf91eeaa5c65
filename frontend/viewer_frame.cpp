/*
 * Draws the frame shared by the records screens and the gallery, along with the clock that moves
 * their slide. ViewerFade turns ViewerFrames into a 0..100 fade, and DrawViewerFrame scales that
 * fade into the alpha of each blend it draws. StepViewerSlide moves ViewerSlide one step toward 0
 * per call. The page arrows and the key hint both pulse from the same ViewerFrames count.
 */
#include "frontend/viewer_frame.h"
#include "core/core.h"
#include "core/resources.h"
#include "frontend/frontend.h"
#include "frontend/menu_drawing.h"
#include "platform/graphics.h"
#include "render/numbers.h"

int ViewerFade()
{
    // At frame 12 this gives 12*100/24 = 50, and from frame 24 on the result is held at 100.
    int o = ViewerFrames * 100 / ViewerSlideFrames;
    return o < 100 ? o : 100;
}

void DrawViewerFrame(int headingSheet, int headingCell, int x, int y, int o, bool lowerBar)
{
    DrawScreenBox(ColorWhite, 255);
    SetSamplingMode(SamplingBilinear);
    SetBlendMode(BlendAdd, o * 255 / 100);
    DrawImageRotated(400, 225, 2.0, 0.0, SheetImage(Sheet_r_window01, 0), 1, 0);
    SetBlendMode(BlendMultiplyMasked, o);
    DrawImageRotated(400, 225, 1.0, 0.0, SheetImage(Sheet_r_window00, 0), 1, 0);
    SetBlendMode(BlendAlpha, o * 255 / 100);
    // The turn advances two steps per frame and wraps at HalfDegreeTurn, so the second corner
    // turns the opposite way.
    int turn = 2 * G_TIME % HalfDegreeTurn;
    DrawTurningCorner(64, 48, turn);
    DrawTurningCorner(736, 402, HalfDegreeTurn - turn);
    DrawSheetCell(headingSheet, headingCell, x, y, BlendAlpha, 255);
    SetBlendMode(BlendAlpha, o * 80 / 100);
    DrawImageStretched(0, 70, 800, 78, SheetImage(Sheet_r_window04, 0), 1);
    if (lowerBar) DrawImageStretched(0, 375, 800, 383, SheetImage(Sheet_r_window04, 0), 1);
}

void StepViewerSlide()
{
    if (ViewerSlide > 0) ViewerSlide--;
    else if (ViewerSlide < 0) ViewerSlide++;
}

void DrawViewerArrows(int left, int right, int y)
{
    // f runs 0..23 and then repeats. For example, f = 12 gives alpha 255 - 127 = 128 and moves
    // each arrow 6 pixels outward.
    int f = ViewerFrames % ViewerSlideFrames;
    int alpha = 255 - f * 255 / ViewerSlideFrames;
    DrawSheetCell(Sheet_t_ef_09, 0, left - f / 2, y, BlendAlpha, alpha);
    DrawSheetCell(Sheet_t_ef_09, 1, right + f / 2, y, BlendAlpha, alpha);
}

void DrawViewerHint()
{
    // A pulse every 120 frames.
    int alpha = (int)(255.0f * HalfDegreeSine(3 * ViewerFrames % 360));
    DrawSheetCell(Sheet_font_29, 0, 400, 434, BlendAlpha, alpha);
}

void DrawLargeFrameTime(int x, int y, uint32_t frames)
{
    enum { LargeTimeStyle = 2, TimeSeparator = 14 };
    DrawFrameTime(x, y, frames, 0, LargeTimeStyle);
    DrawImageRotated(x - 36, y, 1.0, 0.0, NumberGlyphsLarge[TimeSeparator].handle, 1, 0);
    DrawImageRotated(x - 90, y, 1.0, 0.0, NumberGlyphsLarge[TimeSeparator].handle, 1, 0);
}
