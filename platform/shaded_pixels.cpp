// How many pixels the GPU's draw calls shade, for the benchmarks that count a frame's full-screen
// passes: each batched triangle clipped to the box its draw may touch, each image pass its
// destination box. Blits and clears shade nothing. Counted only while switched on, so drawing
// pays for it only under a benchmark.
#include "platform/graphics_internal.h"
#include "platform/testing.h"

static int Counting;
static double Shaded;

void TestCountShadedPixels(int on)
{
    Counting = on;
    Shaded = 0;
}

double TestTakeShadedPixels()
{
    double taken = Shaded;
    Shaded = 0;
    return taken;
}

struct ClipPoint {
    float x, y;
};

// Keeps the part of a convex polygon where side * (coordinate - edge) >= 0.
static int ClipPolygon(const ClipPoint* in, int count, ClipPoint* out, int axis, float edge, float side)
{
    int kept = 0;
    for (int i = 0; i < count; i++) {
        ClipPoint a = in[i], b = in[(i + 1) % count];
        float da = side * ((axis ? a.y : a.x) - edge), db = side * ((axis ? b.y : b.x) - edge);
        if (da >= 0) out[kept++] = a;
        if ((da >= 0) != (db >= 0)) {
            float t = da / (da - db);
            out[kept++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        }
    }
    return kept;
}

static double TriangleAreaInBox(const ClipPoint* corners, float x1, float y1, float x2, float y2)
{
    ClipPoint a[9], b[9];
    int count = 3;
    for (int i = 0; i < 3; i++) a[i] = corners[i];
    count = ClipPolygon(a, count, b, 0, x1, 1);
    count = ClipPolygon(b, count, a, 0, x2, -1);
    count = ClipPolygon(a, count, b, 1, y1, 1);
    count = ClipPolygon(b, count, a, 1, y2, -1);
    double twice = 0;
    for (int i = 0; i < count; i++) {
        const ClipPoint& p = a[i];
        const ClipPoint& q = a[(i + 1) % count];
        twice += (double)p.x * q.y - (double)q.x * p.y;
    }
    return twice < 0 ? -twice / 2 : twice / 2;
}

void CountShadedTriangles(const BatchVertex* vertices, const uint32_t* indices, int indexCount, int x1, int y1,
                          int x2, int y2)
{
    if (!Counting) return;
    for (int i = 0; i + 2 < indexCount; i += 3) {
        ClipPoint corners[3];
        for (int k = 0; k < 3; k++) corners[k] = {vertices[indices[i + k]].x, vertices[indices[i + k]].y};
        Shaded += TriangleAreaInBox(corners, (float)x1, (float)y1, (float)x2, (float)y2);
    }
}

void CountShadedBox(int width, int height)
{
    if (Counting) Shaded += (double)width * height;
}
