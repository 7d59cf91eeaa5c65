// Numbers and frame counts drawn from the digit sheets, digit by digit from the right: x and y
// are the screen centre of the last digit. Both draw at the blend mode and tint the caller set.
#pragma once
#include <cstdint>

// The glyph row of the points, wherever they are shown: the HUD's corner, the phase bonus and the
// pause menu.
constexpr int PointsGlyphRow = 3;

// minimum > 0 pads with leading zeros to at least minimum + 1 digits. Styles: 0 small at 0.75
// (10 px apart), 1 small (12 px), 2 small (16 px), 3 small (14 px), 4 large (18 px, the glyph
// row is ignored); any other style draws nothing.
void DrawNumber(int x, int y, uint64_t value, int minimum, int glyphRow, int style);
// A count of frames at 60 per second as two-digit fields without separators. Styles: 0 small
// h m s (14 px), 1 small at 0.75 h m s (11 px), 2 large h m s (18 px), 5 large seconds and
// sixtieths (18 px).
void DrawFrameTime(int x, int y, uint64_t frames, int glyphRow, int style);
