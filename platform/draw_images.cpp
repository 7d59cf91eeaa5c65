/*
 * Turns each image-drawing call into one textured quad in the batch. Every entry point gets the
 * image's DrawSource, works out four screen corners (a box, a part shrunk to the image, a box
 * turned and scaled about a pivot, or four free corners) and, when tracing is on, records the call
 * first. EmitQuad then drops draws the blend leaves unseen, trims and culls against the clip box,
 * lets a plain copy go through TryDirectCopy instead, and writes one quad, or several around a
 * hole, through PutQuad.
 */
#include <cmath>
#include "platform/draw_trace.h"
#include "platform/graphics.h"
#include "platform/graphics_internal.h"

// Texels of the source that a quad shows, and the rectangle its samples stay inside.
struct QuadTexels {
    float s0, t0, s1, t1;   // s0 > s1 mirrors, t0 > t1 turns upside down
    // x, y, width and height in texels; PutQuad copies it unchanged into every vertex as 16-bit
    // values, so trimming the texel box never widens it.
    int rect[4];
};

static QuadTexels WholeImage(const DrawSource& source, int mirror)
{
    QuadTexels q;
    // Mirroring only swaps the edge each side samples: with source.x = 10 and width 32, s0 = 42
    // and s1 = 10, while rect stays 10, 32.
    q.s0 = (float)(mirror ? source.x + source.width : source.x);
    q.s1 = (float)(mirror ? source.x : source.x + source.width);
    q.t0 = (float)source.y;
    q.t1 = (float)(source.y + source.height);
    q.rect[0] = source.x;
    q.rect[1] = source.y;
    q.rect[2] = source.width;
    q.rect[3] = source.height;
    return q;
}

// A part of the image, cut to the image; the samples stay inside the part, so a strip of a
// sheet never shows the rows beside it. cut gets the fractions of the part that were cut away on
// each side (left, top, right, bottom). -1 when nothing of it lies on the image.
static int ImagePart(const DrawSource& source, int x, int y, int width, int height, QuadTexels* out, float* cut)
{
    // x and y are relative to the image and are clamped to it before source.x and source.y are
    // added. Example: on a 64-wide image, x = -16 and width 32 give x1 = 0 and x2 = 16, so cut[0]
    // = 16 / 32 = 0.5 and cut[2] = 0.
    int x1 = x > 0 ? x : 0, y1 = y > 0 ? y : 0;
    int x2 = x + width < source.width ? x + width : source.width;
    int y2 = y + height < source.height ? y + height : source.height;
    // Tested before the divisions below, so a zero or negative width or height never reaches them.
    if (width <= 0 || height <= 0 || x2 <= x1 || y2 <= y1) return -1;
    out->s0 = (float)(source.x + x1);
    out->t0 = (float)(source.y + y1);
    out->s1 = (float)(source.x + x2);
    out->t1 = (float)(source.y + y2);
    out->rect[0] = source.x + x1;
    out->rect[1] = source.y + y1;
    out->rect[2] = x2 - x1;
    out->rect[3] = y2 - y1;
    cut[0] = (float)(x1 - x) / width;
    cut[1] = (float)(y1 - y) / height;
    cut[2] = (float)(x + width - x2) / width;
    cut[3] = (float)(y + height - y2) / height;
    return 0;
}

// Perspective weights for a quadrilateral: each corner's distance to the crossing of the
// diagonals against the opposite corner's. Texture coordinates divided by them after
// interpolation map the image as a plane seen in perspective, with no crease along a diagonal.
static void ProjectiveWeights(const float* xs, const float* ys, float* q)
{
    // Weights of 1 keep the mapping affine; they stay so when the diagonals are parallel or cross
    // outside either of them.
    q[0] = q[1] = q[2] = q[3] = 1;
    double ax = xs[2] - xs[0], ay = ys[2] - ys[0];   // diagonal top-left to bottom-right
    double bx = xs[3] - xs[1], by = ys[3] - ys[1];   // diagonal top-right to bottom-left
    double cross = ax * by - ay * bx;
    if (std::fabs(cross) < 1e-9) return;
    double ox = xs[1] - xs[0], oy = ys[1] - ys[0];
    double s = (ox * by - oy * bx) / cross;   // along the first diagonal
    double t = (ox * ay - oy * ax) / cross;   // along the second
    if (s <= 0 || s >= 1 || t <= 0 || t >= 1) return;   // not convex: drawn without perspective
    double d[4] = {s, t, 1 - s, 1 - t};
    // For a square the diagonals cross at s = t = 0.5, so each q is (0.5 + 0.5) / 0.5 = 2; equal
    // weights cancel in the later division and give the plain mapping.
    for (int i = 0; i < 4; i++) q[i] = (float)((d[i] + d[(i + 2) % 4]) / d[(i + 2) % 4]);
}

static int PutQuad(const DrawSource& source, const QuadTexels& texels, const float* texelBox, const float* xs,
                   const float* ys, int transparent, int projective, const int* box)
{
    BatchVertex* v = ReserveBoxedQuad(&source, transparent, projective, box);
    if (!v) return -1;
    float q[4] = {1, 1, 1, 1};
    if (projective) ProjectiveWeights(xs, ys, q);
    // The texel box is spread in screen-corner order: top-left takes (s0, t0), top-right (s1, t0),
    // bottom-right (s1, t1), bottom-left (s0, t1).
    const float s[4] = {texelBox[0], texelBox[2], texelBox[2], texelBox[0]};
    const float t[4] = {texelBox[1], texelBox[1], texelBox[3], texelBox[3]};
    BatchVertex corner;
    PutBatchColor(&corner, 255, 255, 255, 255);
    for (int k = 0; k < 4; k++) corner.rect[k] = (uint16_t)texels.rect[k];
    for (int i = 0; i < 4; i++) {
        corner.x = xs[i];
        corner.y = ys[i];
        // Stored multiplied by q so that dividing by the interpolated q gives the perspective
        // mapping; with q = 1 they are the texel coordinates themselves.
        corner.u = s[i] * q[i];
        corner.v = t[i] * q[i];
        corner.q = q[i];
        v[i] = corner;
    }
    return 0;
}

static int EmitQuad(const DrawSource& source, const float* cornersX, const float* cornersY, const QuadTexels& texels,
                    int transparent, int projective)
{
    if (BlendLeavesTargetAlone()) return 0;
    // Corners and texel box are copied because the trim rewrites them in place; the clip box
    // starts as the draw state's clip rectangle.
    float texelBox[4] = {texels.s0, texels.t0, texels.s1, texels.t1};
    float xs[4], ys[4];
    for (int i = 0; i < 4; i++) {
        xs[i] = cornersX[i];
        ys[i] = cornersY[i];
    }
    int box[4] = {DrawState.clipX1, DrawState.clipY1, DrawState.clipX2, DrawState.clipY2};
    float hole[4] = {0, 0, 0, 0};
    // A non-zero answer means nothing is left to draw, which counts as success; the trim may also
    // set hole to a region the quad is then drawn around. Trim, hole test and direct copy are
    // skipped for quads with perspective weights.
    if (!projective && TrimQuadToVisible(source, transparent, texelBox, xs, ys, box, hole) != 0) return 0;
    if (QuadMissesTarget(xs, ys, box)) return 0;
    if (!projective && BoxSeenThroughHole(source, transparent, texelBox, xs, ys, box)) return 0;
    // A copy TryDirectCopy takes, as a blit or a picture held for presentation, needs no quad.
    if (!projective && TryDirectCopy(source, xs, ys, texelBox, transparent)) return 0;
    // hole stays all zero unless the trim set it, so the quad goes out whole; the negated test
    // sends a NaN edge this way too.
    if (!(hole[2] > hole[0])) return PutQuad(source, texels, texelBox, xs, ys, transparent, projective, box);
    float parts[4][3][4];
    // Each part holds a texel box, four x and four y corners, and keeps the original rect; the
    // first failed part stops the rest with -1.
    int count = QuadAroundHole(texelBox, xs, ys, hole, parts);
    for (int i = 0; i < count; i++)
        if (PutQuad(source, texels, parts[i][0], parts[i][1], parts[i][2], transparent, projective, box) != 0) return -1;
    return 0;
}

// Keeps at most four points but the full count.
void TraceImage(int operation, int image, const float* xs, const float* ys, int count, double scale,
                       double angle, int transparent, int mirror)
{
    DrawTraceEntry e = {};
    e.operation = operation;
    e.image = image;
    for (int i = 0; i < count && i < 4; i++) {
        e.x[i] = xs[i];
        e.y[i] = ys[i];
    }
    e.pointCount = count;
    e.scale = scale;
    e.angle = angle;
    e.transparent = transparent;
    e.mirror = mirror;
    RecordDraw(&e);
}

// Corners of an axis-aligned box from (x1, y1) to (x2, y2): top-left, top-right, bottom-right, bottom-left.
static void BoxCorners(float x1, float y1, float x2, float y2, float* xs, float* ys)
{
    xs[0] = xs[3] = x1;
    xs[1] = xs[2] = x2;
    ys[0] = ys[1] = y1;
    ys[2] = ys[3] = y2;
}

// The whole source, unmirrored, opaque and untraced. SettleBackBuffer draws a held picture through
// it after setting BackBufferDrawn, so TryDirectCopy declines to hold it again.
int DrawSourceBox(const DrawSource& source, float x1, float y1, float x2, float y2)
{
    float xs[4], ys[4];
    BoxCorners(x1, y1, x2, y2, xs, ys);
    return EmitQuad(source, xs, ys, WholeImage(source, 0), 0, 0);
}

static int DrawBoxOf(int operation, const DrawSource& source, float x1, float y1, float x2, float y2, int image,
                     int transparent, int mirror)
{
    float xs[4], ys[4];
    BoxCorners(x1, y1, x2, y2, xs, ys);
    // Traced before EmitQuad, so a draw that ends up clipped away is still recorded.
    if (DrawTraceOn) TraceImage(operation, image, xs, ys, 4, 1, 0, transparent, mirror);
    return EmitQuad(source, xs, ys, WholeImage(source, mirror), transparent, 0);
}

static int DrawBox(int operation, float x1, float y1, float x2, float y2, int image, int transparent, int mirror)
{
    DrawSource source;
    if (ImageDrawSource(image, &source) != 0) return -1;
    return DrawBoxOf(operation, source, x1, y1, x2, y2, image, transparent, mirror);
}

static int DrawAt(int operation, float x, float y, int image, int transparent, int mirror)
{
    DrawSource source;
    if (ImageDrawSource(image, &source) != 0) return -1;
    return DrawBoxOf(operation, source, x, y, x + source.width, y + source.height, image, transparent, mirror);
}

int DrawImage(int x, int y, int image, int transparent)
{
    return DrawAt(TraceDrawImage, (float)x, (float)y, image, transparent, 0);
}

int DrawImageF(float x, float y, int image, int transparent)
{
    return DrawAt(TraceDrawImageF, x, y, image, transparent, 0);
}

int DrawImageMirrored(int x, int y, int image, int transparent)
{
    return DrawAt(TraceDrawImageMirrored, (float)x, (float)y, image, transparent, 1);
}

int DrawImageStretched(int x1, int y1, int x2, int y2, int image, int transparent)
{
    return DrawBox(TraceDrawImageStretched, (float)x1, (float)y1, (float)x2, (float)y2, image, transparent, 0);
}

static int DrawPart(int operation, float x1, float y1, float x2, float y2, int sourceX, int sourceY, int width,
                    int height, int image, int transparent)
{
    DrawSource source;
    QuadTexels texels;
    float cut[4];
    if (ImageDrawSource(image, &source) != 0) return -1;
    if (DrawTraceOn) {
        // The source rectangle rides in the last two points.
        const float px[4] = {x1, y1, (float)sourceX, (float)width}, py[4] = {x2, y2, (float)sourceY, (float)height};
        TraceImage(operation, image, px, py, 4, 1, 0, transparent, 0);
    }
    // A part wholly off the image is traced but draws nothing and returns 0.
    if (ImagePart(source, sourceX, sourceY, width, height, &texels, cut) != 0) return 0;
    source.clamped = 1;
    // What lies outside the image is not drawn: the destination shrinks with the part.
    float xs[4], ys[4];
    // Example: a destination from x 100 to 132 for a part 32 wide whose left half lies off the
    // image (cut[0] = 0.5) starts at 100 + 32 × 0.5 = 116; a stretched part loses the same
    // fraction of its stretched width.
    BoxCorners(x1 + (x2 - x1) * cut[0], y1 + (y2 - y1) * cut[1], x2 - (x2 - x1) * cut[2], y2 - (y2 - y1) * cut[3],
               xs, ys);
    return EmitQuad(source, xs, ys, texels, transparent, 0);
}

int DrawImagePart(int x, int y, int sourceX, int sourceY, int width, int height, int image, int transparent)
{
    return DrawPart(TraceDrawImagePart, (float)x, (float)y, (float)(x + width), (float)(y + height), sourceX,
                    sourceY, width, height, image, transparent);
}

int DrawImagePartF(float x, float y, int sourceX, int sourceY, int width, int height, int image, int transparent)
{
    return DrawPart(TraceDrawImagePartF, x, y, x + width, y + height, sourceX, sourceY, width, height, image,
                    transparent);
}

int DrawImagePartStretched(int x1, int y1, int x2, int y2, int sourceX, int sourceY, int width, int height,
                           int image, int transparent)
{
    return DrawPart(TraceDrawImagePartStretched, (float)x1, (float)y1, (float)x2, (float)y2, sourceX, sourceY,
                    width, height, image, transparent);
}

// The image turned clockwise by angle and scaled about the point (pivotX, pivotY) of the image,
// which lands on (x, y); centred takes the image's centre for the pivot.
static int DrawTurned(int operation, double x, double y, double pivotX, double pivotY, int centred, double scale,
                      double angle, int image, int transparent, int mirror)
{
    DrawSource source;
    if (ImageDrawSource(image, &source) != 0) return -1;
    if (centred) {
        // A centred pivot overrides the one passed and may fall on a half texel, 2.5 for a 5-wide
        // image.
        pivotX = source.width / 2.0;
        pivotY = source.height / 2.0;
    }
    double c = std::cos(angle), s = std::sin(angle);
    // Corners relative to the pivot in box order; scaling is about the pivot, before turning.
    const double rx[4] = {-pivotX, source.width - pivotX, source.width - pivotX, -pivotX};
    const double ry[4] = {-pivotY, -pivotY, source.height - pivotY, source.height - pivotY};
    float xs[4], ys[4];
    for (int i = 0; i < 4; i++) {
        double px = rx[i] * scale, py = ry[i] * scale;
        // With y pointing down this turns clockwise. Example: a 4 × 2 image, centred pivot (2, 1),
        // scale 1, angle π/2: the top-left corner (-2, -1) lands at (x + 1, y - 2) and the
        // top-right (2, -1) at (x + 1, y + 2).
        xs[i] = (float)(x + px * c - py * s);
        ys[i] = (float)(y + px * s + py * c);
    }
    if (DrawTraceOn) {
        const float px[2] = {(float)x, (float)pivotX}, py[2] = {(float)y, (float)pivotY};
        TraceImage(operation, image, px, py, 2, scale, angle, transparent, mirror);
    }
    // Mirroring flips the texels, not the corners, so a mirrored image turns about the same pivot.
    return EmitQuad(source, xs, ys, WholeImage(source, mirror), transparent, 0);
}

static int DrawCentred(int operation, double x, double y, double scale, double angle, int image, int transparent,
                       int mirror)
{
    return DrawTurned(operation, x, y, 0, 0, 1, scale, angle, image, transparent, mirror);
}

int DrawImageRotated(int x, int y, double scale, double angle, int image, int transparent, int mirror)
{
    return DrawCentred(TraceDrawImageRotated, x, y, scale, angle, image, transparent, mirror);
}

int DrawImageRotatedF(float x, float y, double scale, double angle, int image, int transparent, int mirror)
{
    return DrawCentred(TraceDrawImageRotatedF, x, y, scale, angle, image, transparent, mirror);
}

int DrawImagePivoted(int x, int y, int pivotX, int pivotY, double scale, double angle, int image, int transparent,
                     int mirror)
{
    return DrawTurned(TraceDrawImagePivoted, x, y, pivotX, pivotY, 0, scale, angle, image, transparent, mirror);
}

int DrawImagePivotedF(float x, float y, float pivotX, float pivotY, double scale, double angle, int image,
                      int transparent, int mirror)
{
    return DrawTurned(TraceDrawImagePivotedF, x, y, pivotX, pivotY, 0, scale, angle, image, transparent, mirror);
}

static int DrawWarped(int operation, const float* xs, const float* ys, int image, int transparent)
{
    DrawSource source;
    if (ImageDrawSource(image, &source) != 0) return -1;
    if (DrawTraceOn) TraceImage(operation, image, xs, ys, 4, 1, 0, transparent, 0);
    // projective = 1 keeps the caller's corners as given: no trim, hole or direct copy, and
    // PutQuad adds perspective weights.
    return EmitQuad(source, xs, ys, WholeImage(source, 0), transparent, 1);
}

int DrawImageWarped(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int image, int transparent)
{
    // The first point takes the image's top-left, then top-right, bottom-right and bottom-left, as
    // PutQuad spreads the texel box.
    const float xs[4] = {(float)x1, (float)x2, (float)x3, (float)x4};
    const float ys[4] = {(float)y1, (float)y2, (float)y3, (float)y4};
    return DrawWarped(TraceDrawImageWarped, xs, ys, image, transparent);
}

int DrawImageWarpedF(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, int image,
                     int transparent)
{
    const float xs[4] = {x1, x2, x3, x4}, ys[4] = {y1, y2, y3, y4};
    return DrawWarped(TraceDrawImageWarpedF, xs, ys, image, transparent);
}
