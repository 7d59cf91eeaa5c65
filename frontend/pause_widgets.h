// The pause menu's widgets, drawn by its pages over the page machine's state.
#pragma once

enum {
    PauseSlideFrames = 12,     // the cursor's glide, the list's slide, the confirmation's slide
    PanelShift = 85,           // how far the panel moves left while a list is shown
};

// The page contents' fade-in F (0..1), the list's L (0..1) and the panel's offset t (0 or up to
// -85 while a list is shown).
float PageFade();
float ListFade();
int PanelOffset();
// The highlights' pulse 0..1..0, half a turn of the sine every 60 frames.
float MenuPulse();
// The two arrows beside the slot number, blinking outward.
void DrawSlotArrows(int leftX, int rightX, int y);
// The cursor sprite at (140 + t, y): a soft copy and a pulsing additive one.
void DrawPauseCursor(int y);
// The cursor's y on the rows of the equipment page and the shop, gliding from the row it left.
int PageCursorY();
// The key help lines 0..count-1 at the foot of the page.
void DrawPauseKeyHelp(int count, int alpha);
// A sheet cell at its top-left corner.
void DrawSheetCellAt(int sheet, int cell, int x, int y, int blendMode, int alpha);
// The title that flies up from the row the page was entered by: "font_09" cell at (320 + t, y).
void DrawPausePageTitle(int cell, int rise);
