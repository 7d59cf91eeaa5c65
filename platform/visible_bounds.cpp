#include <cstring>
#include "platform/graphics_internal.h"

// Runs at every picture load, so it reads as little as it can: the empty rows above and below
// the texels that show, then on each row between only the stretch from its edge to the nearest
// visible texel found so far. A picture that shows to its edges costs a few rows. Runs of texels
// are tested at once, with no branch between them.
enum { TexelsPerTest = 8 };

// The bits of a texel read as one word that hold its alpha, whatever the machine's byte order.
static uint32_t AlphaBits()
{
    const uint8_t alphaOnly[4] = {0, 0, 0, 255};
    uint32_t bits;
    memcpy(&bits, alphaOnly, sizeof bits);
    return bits;
}

static int RunShows(const uint8_t* row, int from)
{
    uint32_t words[TexelsPerTest], any = 0;
    memcpy(words, row + (size_t)from * 4, sizeof words);
    for (uint32_t word : words) any |= word;
    return (any & AlphaBits()) != 0;
}

// The first texel of from..to-1 on the row that shows, or to.
static int FirstShown(const uint8_t* row, int from, int to)
{
    while (from + TexelsPerTest <= to && !RunShows(row, from)) from += TexelsPerTest;
    while (from < to && !row[(size_t)from * 4 + 3]) from++;
    return from;
}

// The last texel of from..to-1 on the row that shows, or from - 1.
static int LastShown(const uint8_t* row, int from, int to)
{
    while (to - TexelsPerTest >= from && !RunShows(row, to - TexelsPerTest)) to -= TexelsPerTest;
    while (to > from && !row[(size_t)(to - 1) * 4 + 3]) to--;
    return to - 1;
}

void FindVisibleBounds(const DecodedImage* picture, int x, int y, int width, int height, int* out)
{
    out[0] = out[1] = out[2] = out[3] = 0;
    auto row = [&](int at) { return picture->pixels + ((size_t)at * picture->width + x) * 4; };
    int top = y, bottom = y + height - 1;
    while (top <= bottom && FirstShown(row(top), 0, width) == width) top++;
    if (top > bottom) return;
    while (FirstShown(row(bottom), 0, width) == width) bottom--;
    // The outermost visible columns so far (relative to x), starting from the far edge: each scan
    // stops at the column already known, which a visible texel holds once any is found.
    int left = width - 1, right = 0;
    for (int at = top; at <= bottom; at++) {
        int first = FirstShown(row(at), 0, left);
        if (first < left) left = first;
        int last = LastShown(row(at), right + 1, width);
        if (last > right) right = last;
    }
    out[0] = left;
    out[1] = top - y;
    out[2] = right - left + 1;
    out[3] = bottom - top + 1;
}
