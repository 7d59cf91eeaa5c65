// Reading the draw trace of one frame the way a player reads the screen: which picture stands
// where and how opaque, which number the digit glyphs spell, how white the screen is.
#pragma once
#include <vector>
#include "core/core.h"
#include "core/resources.h"
#include "platform/graphics.h"
#include "platform/testing.h"

// The traced draws of the image, in drawing order.
inline std::vector<const DrawTraceEntry*> TracedDrawsOf(int image)
{
    std::vector<const DrawTraceEntry*> draws;
    for (int i = 0; i < TestCountTracedDraws(); i++)
        if (TestTracedDraw(i)->image == image && image > 0) draws.push_back(TestTracedDraw(i));
    return draws;
}

inline int CellImage(int sheet, int cell)
{
    return SpriteSheetTable[sheet][cell].handle;
}

// The alphas of the white boxes over the whole screen, in drawing order.
inline std::vector<int> WhiteScreenBoxes()
{
    std::vector<int> alphas;
    for (int i = 0; i < TestCountTracedDraws(); i++) {
        const DrawTraceEntry* e = TestTracedDraw(i);
        if (e->operation == TraceDrawRectangle && e->color == ColorWhite && e->x[0] == 0 && e->y[0] == 0 &&
            e->x[1] == 800 && e->y[1] == 450)
            alphas.push_back(e->blendParameter);
    }
    return alphas;
}

// A number as the digit glyphs spell it: the ones digit centred at (onesX, y), each further digit
// step pixels to its left, drawn in the blend mode. The digits of the glyph set are glyphs[0..9].
struct ShownNumber {
    long long value;   // -1: no digit at the ones place
    int digits;
    int alpha;         // of the ones digit
};
inline ShownNumber ReadShownNumber(const ImageCell* glyphs, int onesX, int y, int step, int blendMode)
{
    ShownNumber shown = {-1, 0, -1};
    long long place = 1;
    for (int x = onesX;; x -= step) {
        int digit = -1, alpha = -1;
        for (int i = 0; i < TestCountTracedDraws() && digit < 0; i++) {
            const DrawTraceEntry* e = TestTracedDraw(i);
            if (e->x[0] != x || e->y[0] != y || e->blendMode != blendMode) continue;
            for (int d = 0; d < 10; d++)
                if (e->image == glyphs[d].handle) digit = d, alpha = e->blendParameter;
        }
        if (digit < 0) return shown;
        if (shown.value < 0) shown = {0, 0, alpha};
        shown.value += digit * place;
        shown.digits++;
        place *= 10;
    }
}
inline const ImageCell* LargeDigits()
{
    return NumberGlyphsLarge;
}
// The small digits of glyph row 4, the records' and result screens' counts.
inline const ImageCell* SmallRowFourDigits()
{
    return NumberGlyphsSmall + 52;
}
// A frame count in the large glyphs' hours, minutes and seconds fields (the ones digit of the
// seconds at onesX, each field 54 pixels left of the next), as hhmmss; -1 when a field is missing.
inline long long ReadShownTime(int onesX, int y, int blendMode)
{
    long long hhmmss = 0;
    for (int field = 2; field >= 0; field--) {
        ShownNumber n = ReadShownNumber(LargeDigits(), onesX - 54 * field, y, 18, blendMode);
        if (n.digits != 2) return -1;
        hhmmss = hhmmss * 100 + n.value;
    }
    return hhmmss;
}
