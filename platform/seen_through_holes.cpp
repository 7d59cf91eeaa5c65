// A ring or a frame scaled far past the target can show it only through its transparent middle:
// then no pixel it covers changes, and the rasteriser need not shade the screens it spans.
#include "platform/graphics.h"
#include "platform/graphics_internal.h"
#include "platform/internal.h"

// A bilinear sample reads the texels within half a texel of it, and a quad many times the
// target's size carries its texel coordinates across it with rounding far below a quarter texel:
// a sample this far inside the hole reads only its texels.
static const float SampleReach = 1.25f;

// The texel coordinates at point (x, y) of the plane through triangle a, b, c of the quad.
static int TexelAtPoint(const float* xs, const float* ys, const float* ss, const float* ts, const int* corner,
                        double x, double y, double* s, double* t)
{
    int a = corner[0], b = corner[1], c = corner[2];
    double bx = (double)xs[b] - xs[a], by = (double)ys[b] - ys[a];
    double cx = (double)xs[c] - xs[a], cy = (double)ys[c] - ys[a];
    double det = bx * cy - by * cx;
    if (!(det > 1e-6 || det < -1e-6)) return 0;
    double px = x - xs[a], py = y - ys[a];
    double along = (px * cy - py * cx) / det, across = (bx * py - by * px) / det;
    *s = ss[a] + along * ((double)ss[b] - ss[a]) + across * ((double)ss[c] - ss[a]);
    *t = ts[a] + along * ((double)ts[b] - ts[a]) + across * ((double)ts[c] - ts[a]);
    return 1;
}

int HolePixelCentres(const DrawSource& source, int transparent, const int* box, double* centres)
{
    if (KitTest.wholeSprites || !source.visibleKnown || source.hole[2] <= 0 || source.hole[3] <= 0 ||
        DrawState.sampling == SamplingAnisotropic)
        return 0;
    TargetView target;
    CurrentTargetView(&target);
    int byVisible, byLit;
    TexelsKeptUnder(DrawState.blendMode, transparent, target.alpha, &byVisible, &byLit);
    if (!byVisible) return 0;
    // The centres of the box's corner pixels bound every pixel centre it shades.
    centres[0] = (box[0] > 0 ? box[0] : 0) + 0.5;
    centres[1] = (box[1] > 0 ? box[1] : 0) + 0.5;
    centres[2] = (box[2] < target.width ? box[2] : target.width) - 0.5;
    centres[3] = (box[3] < target.height ? box[3] : target.height) - 0.5;
    return centres[2] >= centres[0] && centres[3] >= centres[1];
}

int SampleInHole(const DrawSource& source, double s, double t)
{
    return s >= source.hole[0] + SampleReach && s <= source.hole[0] + source.hole[2] - SampleReach &&
           t >= source.hole[1] + SampleReach && t <= source.hole[1] + source.hole[3] - SampleReach;
}

int BoxSeenThroughHole(const DrawSource& source, int transparent, const float* texels, const float* xs,
                       const float* ys, const int* box)
{
    double centres[4];
    if (!HolePixelCentres(source, transparent, box, centres)) return 0;
    const float ss[4] = {texels[0], texels[2], texels[2], texels[0]}, ts[4] = {texels[1], texels[1], texels[3], texels[3]};
    // Each of the quad's two triangles carries the texels across its own plane: the box must see
    // the hole through both, and the hole and each plane being flat, its corners tell for all.
    static const int Triangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
    const double pointsX[4] = {centres[0], centres[2], centres[2], centres[0]};
    const double pointsY[4] = {centres[1], centres[1], centres[3], centres[3]};
    for (const int* triangle : Triangles)
        for (int k = 0; k < 4; k++) {
            double s, t;
            if (!TexelAtPoint(xs, ys, ss, ts, triangle, pointsX[k], pointsY[k], &s, &t)) return 0;
            if (!SampleInHole(source, s, t)) return 0;
        }
    return 1;
}
