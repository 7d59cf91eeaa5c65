// Number and time drawing from the small sheet (13 cells to a glyph row: digits 0..9 of one
// colour) and the large sheet (digits 0..9).
#include "render/numbers.h"
#include "core/core.h"
#include "platform/graphics.h"

namespace {

const uint64_t LargestNumber = 9999999999ull;
const uint64_t LargestFrameTime = 999999999ull;
const int SmallGlyphRowLength = 13;

struct DigitStyle {
    int large;     // the large sheet, whatever the glyph row
    double scale;
    int step;      // pixels from one digit's centre to the next one's to the left
};

const DigitStyle NumberStyles[] = {
    {0, 0.75, 10},
    {0, 1.0, 12},
    {0, 1.0, 16},
    {0, 1.0, 14},
    {1, 1.0, 18},
};
const int NumberStyleCount = sizeof NumberStyles / sizeof NumberStyles[0];

// The cell of a digit; null for a glyph row that the sheet does not hold whole.
const ImageCell* DigitCell(const DigitStyle& style, int glyphRow, int digit)
{
    if (style.large) return &NumberGlyphsLarge[digit];
    if (glyphRow < 0 || SmallGlyphRowLength * glyphRow + 9 >= NumberGlyphsSmallCount) return nullptr;
    return &NumberGlyphsSmall[SmallGlyphRowLength * glyphRow + digit];
}

void DrawDigit(const DigitStyle& style, int glyphRow, int x, int y, int digit)
{
    if (const ImageCell* cell = DigitCell(style, glyphRow, digit))
        DrawImageRotated(x, y, style.scale, 0.0, cell->handle, 1, 0);
}

// Two digits of a field: the ones at x, the tens one step to the left.
void DrawField(const DigitStyle& style, int glyphRow, int x, int y, uint64_t value)
{
    DrawDigit(style, glyphRow, x, y, (int)(value % 10));
    DrawDigit(style, glyphRow, x - style.step, y, (int)(value / 10 % 10));
}

}  // namespace

void DrawNumber(int x, int y, uint64_t value, int minimum, int glyphRow, int style)
{
    if (style < 0 || style >= NumberStyleCount) return;
    const DigitStyle& s = NumberStyles[style];
    if (value > LargestNumber) value = LargestNumber;
    int n = 0;
    for (uint64_t v = value; v >= 10; v /= 10) n++;
    if (minimum > 0 && minimum > n) n = minimum;
    for (int i = 0; i <= n; i++) {
        DrawDigit(s, glyphRow, x, y, (int)(value % 10));
        value /= 10;
        x -= s.step;
    }
}

void DrawFrameTime(int x, int y, uint64_t frames, int glyphRow, int style)
{
    if (frames > LargestFrameTime) frames = LargestFrameTime;
    uint64_t sixtieths = frames % 60;
    uint64_t seconds = frames / 60 % 60;
    uint64_t minutes = frames / 3600 % 60;
    uint64_t hours = frames / 60 / 60 / 60;
    uint64_t shownHours = hours > 99 ? 99 : hours;
    const DigitStyle small = {0, 1.0, 14};
    const DigitStyle smallScaled = {0, 0.75, 11};
    const DigitStyle large = {1, 1.0, 18};
    switch (style) {
    case 0:
    case 1:
    case 2: {
        const DigitStyle& s = style == 0 ? small : style == 1 ? smallScaled : large;
        DrawField(s, glyphRow, x - 6 * s.step, y, shownHours);
        DrawField(s, glyphRow, x - 3 * s.step, y, minutes);
        DrawField(s, glyphRow, x, y, seconds);
        break;
    }
    case 4: {
        // No screen uses this style: it shows the ones digit of the hours twice.
        const DigitStyle s = {0, 0.75, 12};
        DrawDigit(s, 0, x, y, (int)(hours % 10));
        DrawDigit(s, 0, x - s.step, y, (int)(hours % 10));
        break;
    }
    case 5:
        DrawField(large, glyphRow, x - 3 * large.step, y, seconds);
        DrawField(large, glyphRow, x, y, sixtieths);
        break;
    default:   // style 3 and any other show nothing
        break;
    }
}
