#include "platform/graphics_internal.h"

// Runs at every picture load, so it reads as little as it can: the empty rows above and below
// the texels that show, then on each row between only the stretch from its edge to the nearest
// visible texel found so far. A picture that shows to its edges costs a few rows.
static int Alpha(const DecodedImage* picture, int x, int y)
{
    return picture->pixels[((size_t)y * picture->width + x) * 4 + 3];
}

static int RowShows(const DecodedImage* picture, int x, int y, int width)
{
    for (int i = x; i < x + width; i++)
        if (Alpha(picture, i, y)) return 1;
    return 0;
}

void FindVisibleBounds(const DecodedImage* picture, int x, int y, int width, int height, int* out)
{
    out[0] = out[1] = out[2] = out[3] = 0;
    int top = y, bottom = y + height - 1;
    while (top <= bottom && !RowShows(picture, x, top, width)) top++;
    if (top > bottom) return;
    while (!RowShows(picture, x, bottom, width)) bottom--;
    // The outermost visible columns so far, starting from the far edge: each scan stops at the
    // column already known, which a visible texel holds once any is found.
    int left = x + width - 1, right = x;
    for (int row = top; row <= bottom; row++) {
        for (int i = x; i < left; i++)
            if (Alpha(picture, i, row)) {
                left = i;
                break;
            }
        for (int i = x + width - 1; i > right; i--)
            if (Alpha(picture, i, row)) {
                right = i;
                break;
            }
    }
    out[0] = left - x;
    out[1] = top - y;
    out[2] = right - left + 1;
    out[3] = bottom - top + 1;
}
