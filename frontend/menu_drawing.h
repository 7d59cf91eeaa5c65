// Drawing shared by the menu screens: the blurred title backdrop, the panel, the footer, the
// cursor sprite and full-screen boxes. Everything draws into the selected target unless it says.
#pragma once
#include "core/core.h"

// The cell's image handle; -1 (draws nothing) for a cell outside the sheet or the table.
int SheetImage(int sheet, int cell);
// A sheet cell centred on (x, y) under the blend mode and alpha given.
void DrawSheetCell(int sheet, int cell, int x, int y, int blendMode, int alpha);
// An opaque or alpha-blended box over the whole screen.
void DrawScreenBox(unsigned int color, int alpha);

// The title's backdrop: the scrolling layers softly blended with the shimmer frames in
// StageTarget, blurred by blurStrength (none when negative) under a pink veil of pinkAlpha, then
// copied into ScreenTarget at 1 + zoom; ScreenTarget stays selected.
void DrawMenuBackdrop(int blurStrength, int pinkAlpha, float zoom);
// The captured game picture blurred by blurStrength and toned by saturation and brightness (an
// HSB filter), returned as a render target to draw from; the target selected is left as it was.
// Each step writes a target of its own, so a still whose strengths have settled is kept from the
// frame before instead of being blurred again.
int BlurredStill(int blurStrength, int saturation, int brightness);
// The white panel of half width halfWidth about x 400 with red edge lines; the dark line at x 332
// belongs to the fully open panel only.
void DrawMenuPanel(int halfWidth);
// The footer strip and the frames-per-second figure at the bottom right.
void DrawMenuFooter();
// The cursor sprite at (310, y): a soft copy and a pulsing additive one, both faded by
// fadeNumerator / fadeDenominator (1 / 1 at rest).
void DrawMenuCursor(int cell, int y, int pulseFrame, double scale, int fadeNumerator, int fadeDenominator);
// The alpha of a menu row that fades in over 12 frames: 255 for the selected row, rest for the
// others.
int MenuRowAlpha(int selected, int framesShown, int rest);
// The cursor's ease from the previous row: c^3 x (prev - cursor) x rowStep / 1728.
int CursorEase(int slide, int previous, int current, int rowStep);

// Shared by the options and the key configuration: the cursor moves over rows 0..rows-1 with wrap
// (sound 0), and the screen's backdrop, panel and footer outside the pause menu.
void MoveMenuCursor(int rows);
void DrawOptionsBackdrop();

// The turning ornament of the records screens (sheet "r_window06" in a pink tint) at (x, y), turned
// counter-clockwise by turn half-degrees, under the blend mode the caller set.
void DrawTurningCorner(int x, int y, int turn);
// The sine of an angle in half-degrees, for the pulses of the records screens and the gallery.
float HalfDegreeSine(int angle);
// One frame of a menu's slides: the panel's moves toward 0 (ending the cursor's glide when it
// closes from above), the cursor's counts down.
void StepMenuSlides(int* panelSlide, int* cursorSlide);
