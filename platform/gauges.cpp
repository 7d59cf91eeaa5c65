/*
 * Draws an image as a circular gauge. The part of its box swept clockwise from twelve o'clock by
 * the given percent becomes a triangle fan from the centre, and EmitFan writes that fan into one
 * batch as indexed triangles. PutFanBox fills four fan vertices for an upright box in one colour.
 */
#include <cmath>
#include "platform/draw_trace.h"
#include "platform/image_effects.h"
#include "platform/image_pass.h"

static const double FullTurn = 6.283185307179586;

int EmitFan(const DrawSource& source, const FanVertex* vertices, int count, int transparent, int projective,
            const int* box)
{
    // Fewer than three vertices make no triangle. A blend that leaves the target alone draws
    // nothing but still returns 0.
    if (count < 3 || BlendLeavesTargetAlone()) return 0;
    uint32_t* indices;
    uint32_t base;
    BatchVertex* v = ReserveBatch(&source, transparent, projective, count, (count - 2) * 3, &indices, &base, box);
    if (!v) return -1;
    for (int i = 0; i < count; i++) {
        const FanVertex& f = vertices[i];
        v[i].x = f.x;
        v[i].y = f.y;
        // The source rectangle's origin is added, and the result is multiplied by q, as
        // BatchVertex keeps texel units times q.
        v[i].u = (source.x + f.u) * f.q;
        v[i].v = (source.y + f.v) * f.q;
        v[i].q = f.q;
        PutBatchColor(&v[i], f.r, f.g, f.b, f.a);
        v[i].rect[0] = (uint16_t)source.x;
        v[i].rect[1] = (uint16_t)source.y;
        v[i].rect[2] = (uint16_t)source.width;
        v[i].rect[3] = (uint16_t)source.height;
    }
    // Triangle i is (0, i + 1, i + 2), so a fan of five vertices gives three triangles and nine
    // indices.
    for (int i = 0; i < count - 2; i++) {
        indices[i * 3] = base;
        indices[i * 3 + 1] = base + i + 1;
        indices[i * 3 + 2] = base + i + 2;
    }
    return 0;
}

void PutFanBox(FanVertex* out, float x1, float y1, float x2, float y2, float u1, float v1, float u2, float v2,
               unsigned int color)
{
    const float xs[4] = {x1, x2, x2, x1}, ys[4] = {y1, y1, y2, y2};
    const float us[4] = {u1, u2, u2, u1}, vs[4] = {v1, v1, v2, v2};
    for (int i = 0; i < 4; i++)
        out[i] = {xs[i], ys[i], us[i], vs[i], 1, (int)(color >> 16 & 255), (int)(color >> 8 & 255), (int)(color & 255),
                  255};
}

// Where the ray from the centre at the given turn (0 at twelve o'clock, clockwise on the screen)
// leaves the half-width x half-height box, relative to the centre.
static void BoxEdgeAt(double turn, double halfWidth, double halfHeight, float* x, float* y)
{
    double dx = std::sin(turn), dy = -std::cos(turn);
    // The ray leaves through whichever edge it reaches first. An axis it runs along gets a huge
    // reach, so the other edge wins. At turn 0, dx = 0 and dy = -1, which gives reach = halfHeight
    // and the point (0, -halfHeight) at the top middle.
    double reachX = std::fabs(dx) > 1e-12 ? halfWidth / std::fabs(dx) : 1e300;
    double reachY = std::fabs(dy) > 1e-12 ? halfHeight / std::fabs(dy) : 1e300;
    double reach = reachX < reachY ? reachX : reachY;
    *x = (float)(dx * reach);
    *y = (float)(dy * reach);
}

int DrawImageCircleGauge(int x, int y, double percent, int image)
{
    DrawSource source;
    if (ImageDrawSource(image, &source) != 0) return -1;
    // Also catches NaN, which compares false.
    if (!(percent > 0)) return 0;
    if (percent > 100) percent = 100;
    double hw = source.width / 2.0, hh = source.height / 2.0;
    double end = FullTurn * percent / 100;
    // The swept part of the box is a fan from the centre over the edge points at the start, at
    // every corner passed and at the end, so the picture maps without distortion.
    double corner = std::atan2(hw, hh);
    // These are the turns of the top-right, bottom-right, bottom-left and top-left corners. For a
    // 100 x 100 image each is an eighth of a turn past the last quarter.
    const double corners[4] = {corner, FullTurn / 2 - corner, FullTurn / 2 + corner, FullTurn - corner};
    // The fan holds at most seven points: the centre, the start, four corners and the end.
    FanVertex fan[7];
    int count = 0;
    auto put = [&](float px, float py) {
        // Texels are measured from the box's top-left, hence the hw and hh offsets.
        fan[count++] = {(float)x + px, (float)y + py, (float)(px + hw), (float)(py + hh), 1, 255, 255, 255, 255};
    };
    put(0, 0);
    float ex, ey;
    BoxEdgeAt(0, hw, hh, &ex, &ey);
    put(ex, ey);
    const float cornerX[4] = {(float)hw, (float)hw, (float)-hw, (float)-hw};
    const float cornerY[4] = {(float)-hh, (float)hh, (float)hh, (float)-hh};
    for (int i = 0; i < 4; i++)
        if (corners[i] < end) put(cornerX[i], cornerY[i]);
    BoxEdgeAt(end, hw, hh, &ex, &ey);
    put(ex, ey);
    if (DrawTraceOn) {
        const float px[2] = {(float)x, (float)percent}, py[2] = {(float)y, 0};
        TraceImage(TraceDrawImageCircleGauge, image, px, py, 2, 1, 0, 1, 0);
    }
    // The fan is drawn transparent, not projective, with no box.
    return EmitFan(source, fan, count, 1, 0);
}
