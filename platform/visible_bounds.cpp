#include <climits>
#include <cstring>
#include "platform/graphics_internal.h"

// Runs at every picture load, so it reads as little as it can: the empty rows above and below
// the texels that show, then on each row between only the stretch from its edge to the nearest
// shown texel found so far. A picture that shows to its edges costs a few rows. Runs of texels
// are tested at once, with no branch between them.
enum { TexelsPerTest = 8 };

// The bits of a texel read as one word that hold the given channels, whatever the machine's byte order.
static uint32_t ChannelBits(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
{
    const uint8_t channels[4] = {red, green, blue, alpha};
    uint32_t bits;
    memcpy(&bits, channels, sizeof bits);
    return bits;
}

static uint32_t TexelWord(const uint8_t* row, int at)
{
    uint32_t word;
    memcpy(&word, row + (size_t)at * 4, sizeof word);
    return word;
}

static int RunShows(const uint8_t* row, int from, uint32_t shows)
{
    uint32_t words[TexelsPerTest], any = 0;
    memcpy(words, row + (size_t)from * 4, sizeof words);
    for (uint32_t word : words) any |= word;
    return (any & shows) != 0;
}

// The first texel of from..to-1 on the row with any of the bits shows, or to.
static int FirstShown(const uint8_t* row, int from, int to, uint32_t shows)
{
    while (from + TexelsPerTest <= to && !RunShows(row, from, shows)) from += TexelsPerTest;
    while (from < to && !(TexelWord(row, from) & shows)) from++;
    return from;
}

// The last texel of from..to-1 on the row with any of the bits shows, or from - 1.
static int LastShown(const uint8_t* row, int from, int to, uint32_t shows)
{
    while (to - TexelsPerTest >= from && !RunShows(row, to - TexelsPerTest, shows)) to -= TexelsPerTest;
    while (to > from && !(TexelWord(row, to - 1) & shows)) to--;
    return to - 1;
}

static void FindBoundsOf(const DecodedImage* picture, int x, int y, int width, int height, uint32_t shows, int* out)
{
    out[0] = out[1] = out[2] = out[3] = 0;
    auto row = [&](int at) { return picture->pixels + ((size_t)at * picture->width + x) * 4; };
    int top = y, bottom = y + height - 1;
    while (top <= bottom && FirstShown(row(top), 0, width, shows) == width) top++;
    if (top > bottom) return;
    while (FirstShown(row(bottom), 0, width, shows) == width) bottom--;
    // The outermost shown columns so far (relative to x), starting from the far edge: each scan
    // stops at the column already known, which a shown texel holds once any is found.
    int left = width - 1, right = 0;
    for (int at = top; at <= bottom; at++) {
        int first = FirstShown(row(at), 0, left, shows);
        if (first < left) left = first;
        int last = LastShown(row(at), right + 1, width, shows);
        if (last > right) right = last;
    }
    out[0] = left;
    out[1] = top - y;
    out[2] = right - left + 1;
    out[3] = bottom - top + 1;
}

void FindVisibleBounds(const DecodedImage* picture, int x, int y, int width, int height, int* out)
{
    FindBoundsOf(picture, x, y, width, height, ChannelBits(0, 0, 0, 255), out);
}

void FindLitBounds(const DecodedImage* picture, int x, int y, int width, int height, int* out)
{
    FindBoundsOf(picture, x, y, width, height, ChannelBits(255, 255, 255, 0), out);
}

// A frame round an empty middle shows to its edges, so its visible rectangle holds the middle
// too. Only large pictures are looked into: a hole pays for the few quads more it is drawn with
// where it spares many pixels.
enum { HoleSidesAtLeast = 48 };

static int RowEmptyBetween(const uint8_t* row, int from, int to, uint32_t shows)
{
    return FirstShown(row, from, to, shows) == to;
}

static int ColumnEmptyBetween(const DecodedImage* picture, int x, int y, int column, int from, int to, uint32_t shows)
{
    for (int at = from; at < to; at++)
        if (TexelWord(picture->pixels + ((size_t)(y + at) * picture->width + x) * 4, column) & shows) return 0;
    return 1;
}

// A round middle holds a rectangle far taller than the rows round its middle one that are empty
// across that row's whole run: grown from the centre a texel at each side in turn, it comes out
// near the square inside the circle.
static void GrowHoleFromCentre(const DecodedImage* picture, int x, int y, const int* visible, int centreX, int centreY,
                               uint32_t shows, int* out)
{
    auto row = [&](int at) { return picture->pixels + ((size_t)(y + at) * picture->width + x) * 4; };
    int left = centreX, right = centreX + 1, top = centreY, bottom = centreY + 1;
    for (int grew = 1; grew;) {
        grew = 0;
        if (left > visible[0] && ColumnEmptyBetween(picture, x, y, left - 1, top, bottom, shows)) left--, grew = 1;
        if (right < visible[0] + visible[2] && ColumnEmptyBetween(picture, x, y, right, top, bottom, shows))
            right++, grew = 1;
        if (top > visible[1] && RowEmptyBetween(row(top - 1), left, right, shows)) top--, grew = 1;
        if (bottom < visible[1] + visible[3] && RowEmptyBetween(row(bottom), left, right, shows)) bottom++, grew = 1;
    }
    out[0] = left;
    out[1] = top;
    out[2] = right - left;
    out[3] = bottom - top;
}

void FindHole(const DecodedImage* picture, int x, int y, const int* visible, int* out)
{
    out[0] = out[1] = out[2] = out[3] = 0;
    if (visible[2] < HoleSidesAtLeast || visible[3] < HoleSidesAtLeast) return;
    uint32_t shows = ChannelBits(0, 0, 0, 255);
    auto row = [&](int at) { return picture->pixels + ((size_t)(y + at) * picture->width + x) * 4; };
    int centreX = visible[0] + visible[2] / 2, centreY = visible[1] + visible[3] / 2;
    const uint8_t* middle = row(centreY);
    if (TexelWord(middle, centreX) & shows) return;
    // The empty run of the middle row round its centre, then the rows above and below it that
    // are empty across the whole run.
    int left = LastShown(middle, visible[0], centreX, shows) + 1;
    int right = FirstShown(middle, centreX + 1, visible[0] + visible[2], shows);
    int top = centreY, bottom = centreY;
    while (top > visible[1] && RowEmptyBetween(row(top - 1), left, right, shows)) top--;
    while (bottom + 1 < visible[1] + visible[3] && RowEmptyBetween(row(bottom + 1), left, right, shows)) bottom++;
    int grown[4];
    GrowHoleFromCentre(picture, x, y, visible, centreX, centreY, shows, grown);
    const int widest[4] = {left, top, right - left, bottom + 1 - top};
    const int* hole = (double)grown[2] * grown[3] > (double)widest[2] * widest[3] ? grown : widest;
    if (hole[2] < HoleSidesAtLeast || hole[3] < HoleSidesAtLeast) return;
    for (int k = 0; k < 4; k++) out[k] = hole[k];
}

// A round glow fills its square only near the middle of each side: the reach of its texels along
// both diagonals cuts the square's corners away. Each row between the bounds is read from both
// ends to its outermost texels; only large pictures are looked into, as only their draws are
// shaded in more than one box.
enum { DiagonalSidesAtLeast = 48 };

static void FindDiagonalsOf(const DecodedImage* picture, int x, int y, const int* bounds, uint32_t shows, int* out)
{
    out[0] = out[2] = INT_MIN / 2;
    out[1] = out[3] = INT_MAX / 2;
    if (bounds[2] < DiagonalSidesAtLeast || bounds[3] < DiagonalSidesAtLeast) return;
    int sum[2] = {INT_MAX, INT_MIN}, difference[2] = {INT_MAX, INT_MIN};
    for (int at = bounds[1]; at < bounds[1] + bounds[3]; at++) {
        const uint8_t* row = picture->pixels + ((size_t)(y + at) * picture->width + x) * 4;
        int first = FirstShown(row, bounds[0], bounds[0] + bounds[2], shows);
        if (first == bounds[0] + bounds[2]) continue;
        int last = LastShown(row, first, bounds[0] + bounds[2], shows);
        sum[0] = first + at < sum[0] ? first + at : sum[0];
        sum[1] = last + at > sum[1] ? last + at : sum[1];
        difference[0] = first - at < difference[0] ? first - at : difference[0];
        difference[1] = last - at > difference[1] ? last - at : difference[1];
    }
    out[0] = sum[0], out[1] = sum[1], out[2] = difference[0], out[3] = difference[1];
}

void FindTexelBounds(const DecodedImage* picture, int x, int y, int width, int height, int* out)
{
    FindVisibleBounds(picture, x, y, width, height, out);
    FindLitBounds(picture, x, y, width, height, out + 4);
    FindHole(picture, x, y, out, out + 8);
    FindDiagonalsOf(picture, x, y, out, ChannelBits(0, 0, 0, 255), out + 12);
    FindDiagonalsOf(picture, x, y, out + 4, ChannelBits(255, 255, 255, 0), out + 16);
}
