/*
 * Traces one call of a draw function, gives each traced draw a kind and the share of an 800 x 450
 * screen its bounding box covers once clipped to the screen, and counts the draws of each kind
 * covering at least 0.9 into benchmark counters. Bounds gathers a draw's points. CoveredShare
 * reads the traced entry, and for meshes the traced vertices, so it must run while tracing is
 * still on.
 */
#include "bench/full_screen_passes.h"
#include <algorithm>
#include "platform/images.h"
#include "platform/testing.h"

namespace {
enum FullScreenKind { KindFilter, KindBox, KindPicture, KindMesh, KindCopy, KindCount, KindNone = -1 };
const char* const KindCounters[KindCount] = {"full_screen_filters", "full_screen_boxes", "full_screen_pictures",
                                             "full_screen_meshes", "full_screen_copies"};
constexpr double ScreenArea = 800.0 * 450.0;

struct Bounds {
    // The start values are inverted so the first Add sets all four edges; with no points, the
    // width stays negative and the share is 0.
    float x1 = 1e9f, y1 = 1e9f, x2 = -1e9f, y2 = -1e9f;
    void Add(float x, float y)
    {
        x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
    }
    double ShareOfScreen() const
    {
        // Example: x from -100 to 900 and y from 0 to 450 clip to 800 x 450, a share of 1.
        double w = std::min(x2, 800.0f) - std::max(x1, 0.0f), h = std::min(y2, 450.0f) - std::max(y1, 0.0f);
        return w > 0 && h > 0 ? w * h / ScreenArea : 0;
    }
};

double ImageShare(int image)
{
    int w = 0, h = 0;
    // A picture larger than the screen counts as 1, and one whose size cannot be read counts as 0.
    return GetImageSize(image, &w, &h) == 0 ? std::min((double)w * h, ScreenArea) / ScreenArea : 0;
}

// The share of the screen a traced draw covers; its kind.
double CoveredShare(int index, const DrawTraceEntry& e, int* kind)
{
    Bounds b;
    int w = 0, h = 0;
    switch (e.operation) {
    case TraceFilterImage: *kind = KindFilter; return ImageShare(e.image);
    case TraceCopyTargetPicture: *kind = KindCopy; return ImageShare(e.image);
    case TraceDrawRectangle:
        *kind = e.filled ? KindBox : KindNone;
        b.Add(e.x[0], e.y[0]);
        b.Add(e.x[1], e.y[1]);
        return b.ShareOfScreen();
    case TraceDrawImageRotated:
    case TraceDrawImageRotatedF:
    case TraceDrawImagePivoted:
    case TraceDrawImagePivotedF:
        // Centre or pivot in the first point, its place in the picture in the second.
        *kind = KindPicture;
        if (GetImageSize(e.image, &w, &h) != 0) return 0;
        // Example: pivot (400,225), at (50,25) in a 100 x 50 picture, scale 2, gives the box
        // (300,175) to (500,275).
        b.Add(e.x[0] - e.x[1] * (float)e.scale, e.y[0] - e.y[1] * (float)e.scale);
        b.Add(e.x[0] + ((float)w - e.x[1]) * (float)e.scale, e.y[0] + ((float)h - e.y[1]) * (float)e.scale);
        return b.ShareOfScreen();
    case TraceDrawPrimitivesIndexed:
    case TraceDrawTexturedTriangles: {
        *kind = KindMesh;
        int count = 0;
        const TracedVertex* v = TestTracedVertices(index, &count);
        for (int i = 0; i < count; i++) b.Add(v[i].x, v[i].y);
        return b.ShareOfScreen();
    }
    default:
        *kind = e.operation <= TraceDrawImagePartStretched ? KindPicture : KindNone;
        for (int i = 0; i < e.pointCount && i < 4; i++) b.Add(e.x[i], e.y[i]);
        return b.ShareOfScreen();
    }
}
}   // namespace

void CountFullScreenDraws(benchmark::State& state, void (*draw)())
{
    TestTraceDraws(1);
    draw();
    int counts[KindCount] = {};
    for (int i = 0; i < TestCountTracedDraws(); i++) {
        int kind = KindNone;
        double share = CoveredShare(i, *TestTracedDraw(i), &kind);
        if (kind != KindNone && share >= 0.9) counts[kind]++;
    }
    // Turned off only after every entry has been read.
    TestTraceDraws(0);
    for (int k = 0; k < KindCount; k++) state.counters[KindCounters[k]] = counts[k];
}
