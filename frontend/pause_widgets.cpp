// The pause menu's widgets that its pages draw with: the fades and the panel's offset, the
// cursor and the slot arrows, the key help, the page title and the loading spinner.
#include "core/eases.h"
#include "core/resources.h"
#include "frontend/frontend.h"
#include "frontend/menu_drawing.h"
#include "frontend/pause_widgets.h"
#include "platform/graphics.h"

// Each helper derives its look from the pause menu's frame counters and RealFrameCount and keeps
// no state, so pages may call them in any order within a frame. Fades are linear over 8 frames and
// clamp at 1; the slides and the title's rise use the cube of the frames left over EaseCube12.
float PageFade()
{
    int f = PausePageFrames;
    // Negative frames fade too: -8 gives 0 and -4 gives 0.5, while 4 gives 0.5 and 8 or more gives
    // 1.
    float fade = f < 0 ? (float)f / 8.0f + 1.0f : (float)f / 8.0f;
    return fade > 1.0f ? 1.0f : fade;
}

float ListFade()
{
    float fade = (float)(PauseSlideFrames - PauseListSlide) / 8.0f;
    return fade > 1.0f ? 1.0f : fade;
}

int PanelOffset()
{
    int s = PauseListSlide;
    int eased = s * s * s * PanelShift / EaseCube12;
    // With a sub-page open the offset heads toward -85 as the slide runs out; on the row page it
    // heads back to 0.
    return PauseSubPage != 0 ? eased - PanelShift : -eased;
}

float MenuPulse()
{
    return -NegSinTable[RealFrameCount * 6 % 360];
}

void DrawSheetCellAt(int sheet, int cell, int x, int y, int blendMode, int alpha)
{
    SetBlendMode(blendMode, alpha);
    DrawImage(x, y, SheetImage(sheet, cell), 1);
}

void DrawSlotArrows(int leftX, int rightX, int y)
{
    int phase = RealFrameCount % 24;
    // Over each 24 frames the alpha falls from 255 at phase 0 to 10 at phase 23, while each arrow
    // moves up to 11 px outward.
    int alpha = (6120 - phase * 255) / 24;
    DrawSheetCell(Sheet_t_ef_09, 0, leftX - phase / 2, y, BlendAlpha, alpha);
    DrawSheetCell(Sheet_t_ef_09, 1, rightX + phase / 2, y, BlendAlpha, alpha);
}

void DrawPauseCursor(int y)
{
    int x = 140 + PanelOffset();
    int image = SheetImage(Sheet_t_ef_09, (RealFrameCount / 4) % 3);
    SetBlendMode(BlendAlpha, 192);
    DrawImageRotated(x, y, 1.0, 0.0, image, 1, 0);
    // The additive copy's alpha drops from 64 to 2 in each 32-frame cycle.
    SetBlendMode(BlendAdd, (32 - RealFrameCount % 32) * 64 / 32);
    DrawImageRotated(x, y, 1.0, 0.0, image, 1, 0);
}

void DrawPauseKeyHelp(int count, int alpha)
{
    for (int line = 0; line < count; line++) DrawSheetCellAt(Sheet_font_15, line, 2, 370 + 18 * line, BlendAlpha, alpha);
}

void DrawPausePageTitle(int cell, int rise)
{
    int f = PausePageFrames;
    // Over frames 0..12 the title drops from 40 plus rise down to 40; at other frames it rests at
    // 40.
    int y = f >= 0 && f < 13 ? (12 - f) * (12 - f) * (12 - f) * rise / EaseCube12 + 40 : 40;
    DrawSheetCell(Sheet_font_09, cell, 320 + PanelOffset(), y, BlendAlpha, 255);
}

int PageCursorY()
{
    int s = PauseCursorSlide;
    // The cursor starts at the y of the row it left, 50 px per row, and eases onto its own row as
    // the slide falls to 0.
    return 164 + 50 * PauseCursor + (PausePrevCursor - PauseCursor) * s * s * s * 50 / EaseCube12;
}

void DrawLoadingSpinner(int cx, int cy, unsigned int colour, float a)
{
    for (int k = 0; k < 6; k++) {
        int angle = (RealFrameCount + 10 * k + 5) * 12 % HalfDegreeTurn;
        int x = cx + (int)(32.0f * CosTable[angle]);
        int y = cy + (int)(32.0f * NegSinTable[angle]);
        int alpha = (30 - (RealFrameCount + 5 * k) % 30) * 48 / 30;
        SetBlendMode(BlendAlpha, (int)((float)alpha * a));
        DrawCircleShape(x, y, 6, colour, 1);
    }
}
