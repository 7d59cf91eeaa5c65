// A sprite is shaded only where it can change the target: the software rasteriser's cost is the
// pixels it shades, and glows, backdrops and figures are mostly transparent texels around a
// smaller picture. Both cuts keep the pixels: what is cut away would have left every pixel as it was.
#include <cmath>
#include "platform/graphics.h"
#include "platform/graphics_internal.h"
#include "platform/internal.h"

// Under these blend modes a texel of alpha 0, drawn with the transparency flag, leaves its pixel
// exactly as it was (the batcher's recipes and the sprite program agree):
static const int ModesKeepingTransparentTexels[] = {
    BlendNone,             // the sprite program discards it
    BlendAlpha,            // its weight a·p is 0: d·1 + s·0
    BlendAdd,              // d + s·0
    BlendSubtract,         // d − s·0
    BlendMultiply,         // discarded, as under BlendNone
    BlendInvert,           // mix(d, 1 − d, 0)
    BlendAlphaInverted,    // its weight a·p is 0
    BlendMultiplyMasked,   // d·mix(1, s, 0)
};

// Under these a black texel leaves its pixel's colour as it was whatever its alpha and the
// transparency flag (the sprite program's colour is the texel's times the tint): d ± 0. Its
// alpha still builds up a target's coverage, so this holds only on targets without alpha.
static const int ModesKeepingBlackTexels[] = {BlendAdd, BlendSubtract};

// Texels beyond the visible ones that a sample may still read: bilinear sampling at a pixel
// whose sample lies within half a texel outside the visible texels blends them in.
enum { SampledBorder = 1 };

// The rasteriser interpolates texture coordinates from each triangle's own corners, so a cut
// triangle rounds them a little differently from the whole one. Where a sample falls on a
// texel's edge, or a bilinear weight on a step of its fixed-point fraction, that picks another
// texel or weight, so only sprites drawn one texel to a pixel, upright, are cut in place: their
// samples all lie at the same distance from the texel edges, which the corners' fractions give.
// Nearest sampling picks a texel by that distance and must not sit on an edge (a corner half a
// pixel off); bilinear weights do not jump there.
static const float EdgeMargin = 1.0f / 64;   // far beyond the rounding, closer than the game's positions come

static int FarFromTexelEdge(float corner)
{
    float fraction = corner - std::floor(corner);
    return std::fabs(fraction - 0.5f) > EdgeMargin;
}

static int IsOneToOne(const float* texels, const float* xs, const float* ys)
{
    if (xs[0] != xs[3] || xs[1] != xs[2] || ys[0] != ys[1] || ys[2] != ys[3]) return 0;
    if (std::fabs(xs[1] - xs[0]) != std::fabs(texels[2] - texels[0]) ||
        std::fabs(ys[3] - ys[0]) != std::fabs(texels[3] - texels[1]))
        return 0;
    return DrawState.sampling != SamplingNearest || (FarFromTexelEdge(xs[0]) && FarFromTexelEdge(ys[0]));
}

// A turned or scaled sprite keeps its whole triangles, and so its interpolation, and is shaded
// only within the box of pixels round its cut corners. A pixel outside the box has its centre
// outside the cut quad: its sample lies beyond the border of transparent texels, where neither
// sampling reaches a visible one, rounding and all. Every such box costs a draw call of its own,
// so a sprite is boxed only where that saves more pixels than a call costs (BoxedSavingAtLeast).

// The box round a quad's four corners.
static void CornerBounds(const float* xs, const float* ys, float* left, float* top, float* right, float* bottom)
{
    *left = *right = xs[0];
    *top = *bottom = ys[0];
    for (int i = 1; i < 4; i++) {
        *left = xs[i] < *left ? xs[i] : *left;
        *right = xs[i] > *right ? xs[i] : *right;
        *top = ys[i] < *top ? ys[i] : *top;
        *bottom = ys[i] > *bottom ? ys[i] : *bottom;
    }
}

// A corner's pixel line held to lo..hi before it becomes an integer (so far-off or broken
// positions convert safely; not a number gives lo).
static int PixelWithin(float at, int lo, int hi)
{
    if (!(at > (float)lo)) return lo;
    return at < (float)hi ? (int)at : hi;
}

int ShadingBox(const float* bounds, double whole, int* box)
{
    int x1 = PixelWithin(std::floor(bounds[0]), DrawState.clipX1, DrawState.clipX2);
    int y1 = PixelWithin(std::floor(bounds[1]), DrawState.clipY1, DrawState.clipY2);
    int x2 = PixelWithin(std::ceil(bounds[2]), DrawState.clipX1, DrawState.clipX2);
    int y2 = PixelWithin(std::ceil(bounds[3]), DrawState.clipY1, DrawState.clipY2);
    if (x2 <= x1 || y2 <= y1) return -1;
    if (whole - (double)(x2 - x1) * (y2 - y1) < (double)BoxedSavingAtLeast) return 0;
    box[0] = x1, box[1] = y1, box[2] = x2, box[3] = y2;
    return 0;
}

static int BoxCutQuad(const float* xs, const float* ys, const float* cutXs, const float* cutYs, int* box)
{
    float bounds[4];
    CornerBounds(cutXs, cutYs, &bounds[0], &bounds[1], &bounds[2], &bounds[3]);
    // The whole quad's area, as its sides span it.
    double whole = std::fabs((double)(xs[1] - xs[0]) * (ys[3] - ys[0]) - (double)(ys[1] - ys[0]) * (xs[3] - xs[0]));
    return ShadingBox(bounds, whole, box);
}

static int ModeAmong(int mode, const int* modes, int count)
{
    for (int i = 0; i < count; i++)
        if (mode == modes[i]) return 1;
    return 0;
}

static int MayTrim(const DrawSource& source)
{
    // The anisotropic filter reads further than a texel beside its sample; both are left whole.
    return source.visibleKnown && !KitTest.wholeSprites && DrawState.sampling != SamplingAnisotropic;
}

// Wrapping repeats the image into the quad. Along a wrapped axis the rectangle holds only when the
// draw's texel coordinates stay within the image (wrapInside) and what can change a pixel keeps
// clear of both its edges, so a sample that wraps round, or reads beside the image, reads only
// texels that change nothing.
static int WrappingKeepsRect(const DrawSource& source, int wrapInside, const float* rect)
{
    const int addressing[2] = {DrawState.addressU, DrawState.addressV};
    const int from[2] = {source.x, source.y}, to[2] = {source.x + source.width, source.y + source.height};
    for (int axis = 0; axis < 2; axis++) {
        if (addressing[axis] == AddressClamp) continue;
        if (addressing[axis] != AddressWrap || !wrapInside) return 0;
        if (rect[axis] < (float)(from[axis] + SampledBorder) || rect[axis + 2] > (float)(to[axis] - SampledBorder)) return 0;
    }
    return 1;
}

// Narrows the texel rectangle (x1, y1, x2, y2) to bounds (x, y, width, height) and the border that
// sampling reads round them; -1 when no texel is within bounds.
static int KeepWithin(const int* bounds, float* rect)
{
    if (bounds[2] <= 0 || bounds[3] <= 0) return -1;
    const float lo[2] = {(float)(bounds[0] - SampledBorder), (float)(bounds[1] - SampledBorder)};
    const float hi[2] = {(float)(bounds[0] + bounds[2] + SampledBorder), (float)(bounds[1] + bounds[3] + SampledBorder)};
    for (int axis = 0; axis < 2; axis++) {
        if (lo[axis] > rect[axis]) rect[axis] = lo[axis];
        if (hi[axis] < rect[axis + 2]) rect[axis + 2] = hi[axis];
    }
    return 0;
}

// The texels outside which no sample can change the target under the current state: the
// visible ones when transparent texels keep their pixels, the lit ones when black texels do.
// 0 when nothing narrows the quad, 1 when rect holds them, -1 when no texel can change a pixel.
void TexelsKeptUnder(int blendMode, int transparent, int targetAlpha, int* byVisible, int* byLit)
{
    *byVisible = transparent && ModeAmong(blendMode, ModesKeepingTransparentTexels,
                                          sizeof ModesKeepingTransparentTexels / sizeof(int));
    *byLit = !targetAlpha && ModeAmong(blendMode, ModesKeepingBlackTexels, sizeof ModesKeepingBlackTexels / sizeof(int));
}

int TexelsThatChange(const DrawSource& source, int transparent, int wrapInside, float* rect)
{
    if (!MayTrim(source)) return 0;
    TargetView target;
    CurrentTargetView(&target);
    int byVisible, byLit;
    TexelsKeptUnder(DrawState.blendMode, transparent, target.alpha, &byVisible, &byLit);
    if (!byVisible && !byLit) return 0;
    rect[0] = rect[1] = -1e9f;
    rect[2] = rect[3] = 1e9f;
    if (byVisible && KeepWithin(source.visible, rect) != 0) return -1;
    if (byLit && KeepWithin(source.lit, rect) != 0) return -1;
    return WrappingKeepsRect(source, wrapInside, rect);
}

// A bilinear sample at (s, t) reads the texels whose centres lie within a texel of it on both
// axes, so it reaches texel (x, y) only for s + t within (x + y - 1, x + y + 3) and s - t within
// (x - y - 2, x - y + 2); half a texel more on each axis leaves room for rounding, as the
// sampled border does along the axes. Nearest sampling reads within that too.
static void KeepDiagonalsWithin(const int* reach, float* limits)
{
    const float lo[2] = {(float)reach[0] - 2, (float)reach[2] - 3};
    const float hi[2] = {(float)reach[1] + 4, (float)reach[3] + 3};
    for (int k = 0; k < 2; k++) {
        if (lo[k] > limits[2 * k]) limits[2 * k] = lo[k];
        if (hi[k] < limits[2 * k + 1]) limits[2 * k + 1] = hi[k];
    }
}

void DiagonalsThatChange(const DrawSource& source, int transparent, float* limits)
{
    limits[0] = limits[2] = -1e9f;
    limits[1] = limits[3] = 1e9f;
    TargetView target;
    CurrentTargetView(&target);
    int byVisible, byLit;
    TexelsKeptUnder(DrawState.blendMode, transparent, target.alpha, &byVisible, &byLit);
    if (byVisible) KeepDiagonalsWithin(source.diagonals, limits);
    if (byLit) KeepDiagonalsWithin(source.diagonals + 4, limits);
}

// The span from..to (to below from when mirrored) cut to lo..hi, in the same direction.
static int CutSpan(float from, float to, float lo, float hi, float* cutFrom, float* cutTo)
{
    float low = from < to ? from : to, high = from < to ? to : from;
    if (lo > low) low = lo;
    if (hi < high) high = hi;
    if (!(low < high)) return -1;
    *cutFrom = from < to ? low : high;
    *cutTo = from < to ? high : low;
    return 0;
}

// The transparent texels of the source's hole less the border that sampling reads round what
// shows, as a texel rectangle (x1, y1, x2, y2) within the quad's texels: 1, or 0 when there is none.
static int HoleWithin(const DrawSource& source, int transparent, const float* texels, float* hole)
{
    if (!transparent || !MayTrim(source) || source.hole[2] <= 0 ||
        !ModeAmong(DrawState.blendMode, ModesKeepingTransparentTexels,
                   sizeof ModesKeepingTransparentTexels / sizeof(int)))
        return 0;
    const float lo[2] = {(float)(source.hole[0] + SampledBorder), (float)(source.hole[1] + SampledBorder)};
    const float hi[2] = {(float)(source.hole[0] + source.hole[2] - SampledBorder),
                         (float)(source.hole[1] + source.hole[3] - SampledBorder)};
    for (int axis = 0; axis < 2; axis++) {
        float from = texels[axis] < texels[axis + 2] ? texels[axis] : texels[axis + 2];
        float to = texels[axis] < texels[axis + 2] ? texels[axis + 2] : texels[axis];
        hole[axis] = lo[axis] > from ? lo[axis] : from;
        hole[axis + 2] = hi[axis] < to ? hi[axis] : to;
        if (!(hole[axis] < hole[axis + 2])) return 0;
    }
    return 1;
}

int TrimQuadToVisible(const DrawSource& source, int transparent, float* texels, float* xs, float* ys, int* box,
                      float* hole)
{
    hole[0] = hole[2] = 0;
    float keep[4];
    int narrowed = TexelsThatChange(source, transparent, 0, keep);
    if (narrowed <= 0) return narrowed;
    float cut[4];
    if (CutSpan(texels[0], texels[2], keep[0], keep[2], &cut[0], &cut[2]) != 0 ||
        CutSpan(texels[1], texels[3], keep[1], keep[3], &cut[1], &cut[3]) != 0)
        return -1;
    if (cut[0] == texels[0] && cut[1] == texels[1] && cut[2] == texels[2] && cut[3] == texels[3]) return 0;
    // The quad maps texels to the target along its first and last sides (mirrored or not), so
    // each cut corner lies where its texel did. Multiplying before dividing keeps whole-pixel
    // corners whole.
    double spanS = (double)texels[2] - texels[0], spanT = (double)texels[3] - texels[1];
    double ux = xs[1] - (double)xs[0], uy = ys[1] - (double)ys[0];   // along s
    double vx = xs[3] - (double)xs[0], vy = ys[3] - (double)ys[0];   // along t
    const int cornerS[4] = {0, 2, 2, 0}, cornerT[4] = {1, 1, 3, 3};
    float cutXs[4], cutYs[4];
    for (int i = 0; i < 4; i++) {
        double ds = cut[cornerS[i]] - (double)texels[0], dt = cut[cornerT[i]] - (double)texels[1];
        cutXs[i] = (float)(xs[0] + ds * ux / spanS + dt * vx / spanT);
        cutYs[i] = (float)(ys[0] + ds * uy / spanS + dt * vy / spanT);
    }
    if (!IsOneToOne(texels, xs, ys)) return BoxCutQuad(xs, ys, cutXs, cutYs, box);
    for (int i = 0; i < 4; i++) {
        xs[i] = cutXs[i];
        ys[i] = cutYs[i];
        texels[i] = cut[i];
    }
    if (!HoleWithin(source, transparent, texels, hole)) hole[0] = hole[2] = 0;
    return 0;
}

int QuadAroundHole(const float* texels, const float* xs, const float* ys, const float* hole, float parts[][3][4])
{
    float lo[2], hi[2];
    for (int axis = 0; axis < 2; axis++) {
        lo[axis] = texels[axis] < texels[axis + 2] ? texels[axis] : texels[axis + 2];
        hi[axis] = texels[axis] < texels[axis + 2] ? texels[axis + 2] : texels[axis];
    }
    // Above, below, left and right of the hole; the sides span only the hole's rows, so no pixel
    // is shaded twice.
    const float spans[4][4] = {{lo[0], lo[1], hi[0], hole[1]},
                               {lo[0], hole[3], hi[0], hi[1]},
                               {lo[0], hole[1], hole[0], hole[3]},
                               {hole[2], hole[1], hi[0], hole[3]}};
    int count = 0;
    for (const float* span : spans) {
        if (!(span[0] < span[2] && span[1] < span[3])) continue;
        float* part = parts[count][0];
        // The part's texels run the way the quad's do (mirrored or not), and each corner lies
        // where its texel did: one texel to a pixel, whole steps keep the corners' fractions.
        for (int axis = 0; axis < 2; axis++) {
            int flipped = texels[axis] > texels[axis + 2];
            part[axis] = flipped ? span[axis + 2] : span[axis];
            part[axis + 2] = flipped ? span[axis] : span[axis + 2];
        }
        float stepX = xs[1] > xs[0] ? 1.0f : -1.0f, stepY = ys[3] > ys[0] ? 1.0f : -1.0f;
        if (texels[2] < texels[0]) stepX = -stepX;
        if (texels[3] < texels[1]) stepY = -stepY;
        float x1 = xs[0] + (part[0] - texels[0]) * stepX, x2 = xs[0] + (part[2] - texels[0]) * stepX;
        float y1 = ys[0] + (part[1] - texels[1]) * stepY, y2 = ys[0] + (part[3] - texels[1]) * stepY;
        const float cornersX[4] = {x1, x2, x2, x1}, cornersY[4] = {y1, y1, y2, y2};
        for (int i = 0; i < 4; i++) {
            parts[count][1][i] = cornersX[i];
            parts[count][2][i] = cornersY[i];
        }
        count++;
    }
    return count;
}

int QuadMissesTarget(const float* xs, const float* ys, const int* box)
{
    if (KitTest.wholeSprites) return 0;
    TargetView target;
    CurrentTargetView(&target);
    float x1 = (float)(box[0] > 0 ? box[0] : 0);
    float y1 = (float)(box[1] > 0 ? box[1] : 0);
    float x2 = (float)(box[2] < target.width ? box[2] : target.width);
    float y2 = (float)(box[3] < target.height ? box[3] : target.height);
    float left, top, right, bottom;
    CornerBounds(xs, ys, &left, &top, &right, &bottom);
    // No pixel centre of the box lies under a quad that ends at or before its edge.
    return right <= x1 || left >= x2 || bottom <= y1 || top >= y2;
}
