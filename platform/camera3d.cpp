#include <cmath>
#include <cstring>
#include "platform/camera3d_internal.h"
#include "platform/draw_trace.h"
#include "platform/image_pass.h"

// The kit's camera before the game sets one: at the screen's centre, 400 units before the plane
// z = 0, with a vertical field of view of 60 degrees, which is how the game sets it up too.
struct KitCamera {
    Vector3 eye;
    Vector3 right, up, forward;   // the view's axes in world space
    float nearDistance, farDistance;
    int orthographic;
    float scale;   // pixels per unit at distance 1 (perspective) or per unit (parallel)
    int lighting;
};

static const float ScreenCentreX = 400, ScreenCentreY = 225, ScreenHalfHeight = 225;

static const KitCamera StartingCamera = {{400, 225, -400}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 5, 10000, 0, 389.71143f, 0};
static KitCamera Camera = StartingCamera;

void ResetKitCamera()
{
    Camera = StartingCamera;
}

void SetCameraLookAt(Vector3 position, Vector3 target)
{
    Vector3 forward = NormalizeVector3(SubtractVector3(target, position));
    if (DotVector3(forward, forward) == 0) return;
    Vector3 right = NormalizeVector3(CrossVector3({0, 1, 0}, forward));
    // Looking straight up or down, the up vector is undefined: keep +x as the screen's right.
    if (DotVector3(right, right) == 0) right = {1, 0, 0};
    Camera.eye = position;
    Camera.forward = forward;
    Camera.right = right;
    Camera.up = CrossVector3(forward, right);
}

void SetCameraClipRange(float nearDistance, float farDistance)
{
    if (!(nearDistance > 0) || !(farDistance > nearDistance)) return;
    Camera.nearDistance = nearDistance;
    Camera.farDistance = farDistance;
}

void SetPerspectiveCamera(float verticalFieldOfView)
{
    if (!(verticalFieldOfView > 0) || !(verticalFieldOfView < 3.14159f)) return;
    Camera.orthographic = 0;
    Camera.scale = ScreenHalfHeight / std::tan(verticalFieldOfView / 2);
}

void SetOrthoCamera(float viewHeight)
{
    if (!(viewHeight > 0)) return;
    Camera.orthographic = 1;
    Camera.scale = 2 * ScreenHalfHeight / viewHeight;
}

void SetLighting(int on)
{
    Camera.lighting = on != 0;
}

static Vector3 ToView(Vector3 world)
{
    Vector3 d = SubtractVector3(world, Camera.eye);
    return {DotVector3(d, Camera.right), DotVector3(d, Camera.up), DotVector3(d, Camera.forward)};
}

float CameraDepth(Vector3 world)
{
    return ToView(world).z;
}

// Screen position of a view-space point; the point must lie in front of the camera.
static void Project(Vector3 view, float* x, float* y, float* q)
{
    float k = Camera.orthographic ? Camera.scale : Camera.scale / view.z;
    *x = ScreenCentreX + view.x * k;
    *y = ScreenCentreY - view.y * k;
    *q = Camera.orthographic ? 1 : 1 / view.z;
}

Vector3 WorldToScreen(Vector3 world)
{
    Vector3 view = ToView(world);
    if (!Camera.orthographic && view.z <= 0) return {-1e9f, -1e9f, view.z};
    float x, y, q;
    Project(view, &x, &y, &q);
    return {x, y, view.z};
}

// A vertex in view space with what is interpolated along it.
struct ClipVertex {
    Vector3 view;
    float u, v;
    float r, g, b, a;
};

static ClipVertex Mix(const ClipVertex& p, const ClipVertex& q, float t)
{
    ClipVertex m;
    m.view = AddVector3(p.view, ScaleVector3(SubtractVector3(q.view, p.view), t));
    m.u = p.u + (q.u - p.u) * t;
    m.v = p.v + (q.v - p.v) * t;
    m.r = p.r + (q.r - p.r) * t;
    m.g = p.g + (q.g - p.g) * t;
    m.b = p.b + (q.b - p.b) * t;
    m.a = p.a + (q.a - p.a) * t;
    return m;
}

// What a polygon is cut along: a weighted sum of its texel coordinates and its distance from the camera.
struct CutMeasure {
    float u, v, depth;
};
static const CutMeasure AlongDepth = {0, 0, 1}, AlongU = {1, 0, 0}, AlongV = {0, 1, 0};

static float Measure(const ClipVertex& p, const CutMeasure& measure)
{
    return measure.u * p.u + measure.v * p.v + measure.depth * p.view.z;
}

// Keeps the part of the polygon where side x measure >= side x limit (side +1 above, -1 below).
static int CutPolygon(const ClipVertex* in, int count, const CutMeasure& measure, float limit, float side,
                      ClipVertex* out)
{
    int kept = 0;
    for (int i = 0; i < count; i++) {
        const ClipVertex& p = in[i];
        const ClipVertex& q = in[(i + 1) % count];
        float dp = side * (Measure(p, measure) - limit), dq = side * (Measure(q, measure) - limit);
        if (dp >= 0) out[kept++] = p;
        if ((dp >= 0) != (dq >= 0)) out[kept++] = Mix(p, q, dp / (dp - dq));
    }
    return kept;
}

static ClipVertex ToClipVertex(const KitVertex3D* v)
{
    ClipVertex c;
    c.view = ToView(v->position);
    c.u = v->u;
    c.v = v->v;
    float light = 1;
    if (Camera.lighting) {
        float facing = -DotVector3(NormalizeVector3(v->normal), Camera.forward);
        light = 0.25f + 0.75f * (facing > 0 ? facing : 0);
    }
    c.r = v->r * light;
    c.g = v->g * light;
    c.b = v->b * light;
    c.a = v->a;
    return c;
}

// A colour channel rounded to 0..255; a point far out of range (or not a number) gives 0.
static int ColorLevel(float v)
{
    return v >= 0 && v <= 255 ? (int)(v + 0.5f) : v > 255 ? 255 : 0;
}

// The triangle's part within the clip range and the texels that can change a pixel, cut to a band
// of rows: each of those twelve cuts adds a corner at most.
enum { CutCorners = 16 };
static int TriangleInRange(const KitVertex3D* a, const KitVertex3D* b, const KitVertex3D* c, ClipVertex* out)
{
    ClipVertex first[3] = {ToClipVertex(a), ToClipVertex(b), ToClipVertex(c)}, second[CutCorners];
    int count = CutPolygon(first, 3, AlongDepth, Camera.nearDistance, 1, second);
    return CutPolygon(second, count, AlongDepth, Camera.farDistance, -1, out);
}

static void GrowBounds(float* bounds, float x, float y)
{
    bounds[0] = x < bounds[0] ? x : bounds[0];
    bounds[1] = y < bounds[1] ? y : bounds[1];
    bounds[2] = x > bounds[2] ? x : bounds[2];
    bounds[3] = y > bounds[3] ? y : bounds[3];
}

// Where the view ray through screen point (x, y) meets the plane of triangle corners: the texel
// coordinates there (u, v over the image); 0 when the ray runs along the plane or meets it behind
// the camera.
static int TexelOnPlaneAt(const ClipVertex* corners, double x, double y, double* u, double* v)
{
    double across = (x - ScreenCentreX) / Camera.scale, up = -(y - ScreenCentreY) / Camera.scale;
    // The ray is origin + depth x direction, in view space.
    double origin[3] = {0, 0, 0}, direction[3] = {across, up, 1};
    if (Camera.orthographic) {
        origin[0] = across, origin[1] = up;
        direction[0] = direction[1] = 0;
    }
    const Vector3 &a = corners[0].view, &b = corners[1].view, &c = corners[2].view;
    const double e1[3] = {(double)b.x - a.x, (double)b.y - a.y, (double)b.z - a.z};
    const double e2[3] = {(double)c.x - a.x, (double)c.y - a.y, (double)c.z - a.z};
    const double r[3] = {origin[0] - a.x, origin[1] - a.y, origin[2] - a.z};
    const double m[3] = {-direction[0], -direction[1], -direction[2]};
    // alpha e1 + beta e2 + depth m = r, by Cramer's rule.
    auto determinant = [](const double* p, const double* q, const double* w) {
        return p[0] * (q[1] * w[2] - q[2] * w[1]) - p[1] * (q[0] * w[2] - q[2] * w[0]) +
               p[2] * (q[0] * w[1] - q[1] * w[0]);
    };
    double det = determinant(e1, e2, m);
    double size = std::sqrt((e1[0] * e1[0] + e1[1] * e1[1] + e1[2] * e1[2]) * (e2[0] * e2[0] + e2[1] * e2[1] + e2[2] * e2[2]) *
                            (m[0] * m[0] + m[1] * m[1] + m[2] * m[2]));
    if (!(std::fabs(det) > 1e-9 * size)) return 0;
    double alpha = determinant(r, e2, m) / det, beta = determinant(e1, r, m) / det, depth = determinant(e1, e2, r) / det;
    if (!(depth > 0)) return 0;
    *u = corners[0].u + alpha * ((double)corners[1].u - corners[0].u) + beta * ((double)corners[2].u - corners[0].u);
    *v = corners[0].v + alpha * ((double)corners[1].v - corners[0].v) + beta * ((double)corners[2].v - corners[0].v);
    return 1;
}

// The rasteriser snaps a corner to a grid of 1/256 pixel: a pixel centre this far past a
// projected corner's bounds may still be shaded.
static const double SnapReach = 1.0 / 64;

// Whether every pixel of the projected triangle (fan: its part within the clip range) within box
// samples only the picture's hole of transparent texels. The screen maps onto the triangle's
// plane by a projective map, under which the points that see the hole from in front of the
// camera make a convex set: the corners of a rectangle round the pixel centres tell for all.
static int TriangleSeenThroughHole(const DrawSource& source, const KitVertex3D* a, const KitVertex3D* b,
                                   const KitVertex3D* c, const FanVertex* fan, int count, int transparent,
                                   const int* box)
{
    double centres[4];
    if (!HolePixelCentres(source, transparent, box, centres)) return 0;
    float bounds[4] = {1e30f, 1e30f, -1e30f, -1e30f};
    for (int i = 0; i < count; i++) GrowBounds(bounds, fan[i].x, fan[i].y);
    centres[0] = bounds[0] - SnapReach > centres[0] ? bounds[0] - SnapReach : centres[0];
    centres[1] = bounds[1] - SnapReach > centres[1] ? bounds[1] - SnapReach : centres[1];
    centres[2] = bounds[2] + SnapReach < centres[2] ? bounds[2] + SnapReach : centres[2];
    centres[3] = bounds[3] + SnapReach < centres[3] ? bounds[3] + SnapReach : centres[3];
    if (!(centres[2] >= centres[0] && centres[3] >= centres[1])) return 0;
    const ClipVertex corners[3] = {ToClipVertex(a), ToClipVertex(b), ToClipVertex(c)};
    const double xs[4] = {centres[0], centres[2], centres[2], centres[0]};
    const double ys[4] = {centres[1], centres[1], centres[3], centres[3]};
    for (int k = 0; k < 4; k++) {
        double u, v;
        if (!TexelOnPlaneAt(corners, xs[k], ys[k], &u, &v)) return 0;
        if (!SampleInHole(source, source.x + u * source.width, source.y + v * source.height)) return 0;
    }
    return 1;
}

int EmitCameraTriangle(const DrawSource& source, const KitVertex3D* a, const KitVertex3D* b, const KitVertex3D* c,
                       int transparent, const int* box)
{
    ClipVertex third[CutCorners];
    int count = TriangleInRange(a, b, c, third);
    if (count < 3) return 0;
    FanVertex fan[CutCorners];
    for (int i = 0; i < count; i++) {
        const ClipVertex& p = third[i];
        FanVertex& f = fan[i];
        Project(p.view, &f.x, &f.y, &f.q);
        f.u = p.u * source.width;
        f.v = p.v * source.height;
        f.r = ColorLevel(p.r);
        f.g = ColorLevel(p.g);
        f.b = ColorLevel(p.b);
        f.a = ColorLevel(p.a);
    }
    const int clip[4] = {DrawState.clipX1, DrawState.clipY1, DrawState.clipX2, DrawState.clipY2};
    if (TriangleSeenThroughHole(source, a, b, c, fan, count, transparent, box ? box : clip)) return 0;
    return EmitFan(source, fan, count, transparent, 1, box);
}

// Whether the triangles' texel coordinates stay within the image (0..1 on each axis).
static int CoordinatesInside(const KitVertex3D* vertices, const unsigned short* indices, int indexCount)
{
    for (int i = 0; i < indexCount; i++) {
        const KitVertex3D& v = vertices[indices[i]];
        if (!(v.u >= 0 && v.u <= 1 && v.v >= 0 && v.v <= 1)) return 0;
    }
    return 1;
}

// The part of a triangle that can change pixels, on the screen: its corners' pixel positions
// stand in their u and v, so the same cut takes a band of rows from it. The rest of each corner
// is kept as cut, since a cut's measure weighs every field, even by 0 (an unset one could be
// not a number and lose the band).
struct ScreenPiece {
    ClipVertex corners[CutCorners];
    int count;
};
enum { PiecesBanded = 8, BoxesAtMost = 5 };

// Band edges as shares of the changing part's rows: a staircase of one, three or five boxes round
// a round glow (the three's steps where a disc leaves its largest corner boxes out).
static const float BandEdges[][BoxesAtMost + 1] = {{0, 1}, {0, 0.146f, 0.854f, 1}, {0, 0.067f, 0.25f, 0.75f, 0.933f, 1}};
static const int BandCounts[] = {1, 3, 5};

// The box of pixels (within the clip box) whose centres may lie on the pieces between rows y1 and y2.
static int BandBox(const ScreenPiece* pieces, int count, int y1, int y2, int* box)
{
    float bounds[4] = {1e30f, (float)y1, -1e30f, (float)y2};
    for (int i = 0; i < count; i++) {
        ClipVertex a[CutCorners], b[CutCorners];
        int kept = CutPolygon(pieces[i].corners, pieces[i].count, AlongV, (float)y1, 1, a);
        kept = CutPolygon(a, kept, AlongV, (float)y2, -1, b);
        for (int k = 0; k < kept; k++) {
            bounds[0] = b[k].u < bounds[0] ? b[k].u : bounds[0];
            bounds[2] = b[k].u > bounds[2] ? b[k].u : bounds[2];
        }
    }
    if (!(bounds[0] <= bounds[2])) return -1;
    return ShadingBox(bounds, 1e30, box);
}

// The disjoint boxes of a band layout holding every pixel of the pieces between rows y1 and y2;
// their count, and their pixels in *area.
static int BandBoxes(const ScreenPiece* pieces, int count, int y1, int y2, int layout, int boxes[][4], double* area)
{
    int made = 0;
    *area = 0;
    for (int band = 0; band < BandCounts[layout]; band++) {
        int from = y1 + (int)(BandEdges[layout][band] * (float)(y2 - y1));
        int to = band + 1 == BandCounts[layout] ? y2 : y1 + (int)(BandEdges[layout][band + 1] * (float)(y2 - y1));
        int* box = boxes[made];
        if (from >= to || BandBox(pieces, count, from, to, box) != 0) continue;
        *area += (double)(box[2] - box[0]) * (box[3] - box[1]);
        made++;
    }
    return made;
}

// Triangles whose transparent (or black) texels change nothing keep their whole shape, and so
// their interpolation, and are shaded only within disjoint boxes of pixels round their parts that
// show texels within TexelsThatChange and DiagonalsThatChange: the texture coordinates are affine
// over each triangle in space, so cutting it along them there, before projecting, gives that part
// exactly. A pixel outside the boxes samples beyond the border of texels that cannot change it,
// rounding and all. Each box is a draw call of its own, so the boxes are the layout that spares
// the most pixels for their calls, or the clip box alone when none pays. The count of boxes, or
// -1 when no pixel can change.
static int ShadingBoxes(const DrawSource& source, const KitVertex3D* vertices, const unsigned short* indices,
                        int indexCount, int transparent, int boxes[][4])
{
    const int clip[4] = {DrawState.clipX1, DrawState.clipY1, DrawState.clipX2, DrawState.clipY2};
    memcpy(boxes[0], clip, sizeof clip);
    float keep[4], diagonals[4];
    int narrowed = TexelsThatChange(source, transparent, CoordinatesInside(vertices, indices, indexCount), keep);
    if (narrowed <= 0) return narrowed < 0 ? -1 : 1;
    DiagonalsThatChange(source, transparent, diagonals);
    const float width = (float)source.width, height = (float)source.height;
    const float lo[2] = {(keep[0] - source.x) / width, (keep[1] - source.y) / height};
    const float hi[2] = {(keep[2] - source.x) / width, (keep[3] - source.y) / height};
    const CutMeasure sum = {width, height, 0}, difference = {width, -height, 0};
    const float sumAt = (float)(source.x + source.y), differenceAt = (float)(source.x - source.y);
    float whole[4] = {1e30f, 1e30f, -1e30f, -1e30f}, cut[4] = {1e30f, 1e30f, -1e30f, -1e30f};
    ScreenPiece pieces[PiecesBanded];
    int pieceCount = 0, banded = indexCount / 3 <= PiecesBanded;
    for (int i = 0; i < indexCount; i += 3) {
        ClipVertex a[CutCorners], b[CutCorners];
        int count = TriangleInRange(&vertices[indices[i]], &vertices[indices[i + 1]], &vertices[indices[i + 2]], a);
        for (int k = 0; k < count; k++) {
            float x, y, q;
            Project(a[k].view, &x, &y, &q);
            GrowBounds(whole, x, y);
        }
        count = CutPolygon(a, count, AlongU, lo[0], 1, b);
        count = CutPolygon(b, count, AlongU, hi[0], -1, a);
        count = CutPolygon(a, count, AlongV, lo[1], 1, b);
        count = CutPolygon(b, count, AlongV, hi[1], -1, a);
        count = CutPolygon(a, count, sum, diagonals[0] - sumAt, 1, b);
        count = CutPolygon(b, count, sum, diagonals[1] - sumAt, -1, a);
        count = CutPolygon(a, count, difference, diagonals[2] - differenceAt, 1, b);
        count = CutPolygon(b, count, difference, diagonals[3] - differenceAt, -1, a);
        ScreenPiece* piece = banded && count >= 3 ? &pieces[pieceCount++] : nullptr;
        for (int k = 0; k < count; k++) {
            float x, y, q;
            Project(a[k].view, &x, &y, &q);
            GrowBounds(cut, x, y);
            if (!piece) continue;
            piece->corners[k] = a[k];
            piece->corners[k].u = x;
            piece->corners[k].v = y;
        }
        if (piece) piece->count = count;
    }
    if (!(cut[0] <= cut[2])) return -1;
    // The whole shape's pixels within the clip box, at most.
    float x1 = whole[0] > DrawState.clipX1 ? whole[0] : DrawState.clipX1;
    float y1 = whole[1] > DrawState.clipY1 ? whole[1] : DrawState.clipY1;
    float x2 = whole[2] < DrawState.clipX2 ? whole[2] : DrawState.clipX2;
    float y2 = whole[3] < DrawState.clipY2 ? whole[3] : DrawState.clipY2;
    double area = x2 > x1 && y2 > y1 ? (double)(x2 - x1) * (y2 - y1) : 0;
    int rows[4];
    if (ShadingBox(cut, 1e30, rows) != 0) return -1;
    if (!banded) return ShadingBox(cut, area, boxes[0]) != 0 ? -1 : 1;
    double best = area;
    int chosen = 1;
    for (int layout = 0; layout < (int)(sizeof BandCounts / sizeof BandCounts[0]); layout++) {
        int laid[BoxesAtMost][4];
        double shaded;
        int made = BandBoxes(pieces, pieceCount, rows[1], rows[3], layout, laid, &shaded);
        if (!made || shaded + (double)made * (double)BoxedSavingAtLeast > best) continue;
        best = shaded + (double)made * (double)BoxedSavingAtLeast;
        chosen = made;
        memcpy(boxes, laid, sizeof laid[0] * made);
    }
    return chosen;
}

int DrawTexturedTrianglesIndexed(const KitVertex3D* vertices, int vertexCount, const unsigned short* indices,
                                 int indexCount, int image, int transparent)
{
    DrawSource source;
    if (ImageDrawSource(image, &source) != 0) return -1;
    int usable = CheckTriangleIndices(vertices, vertexCount, indices, &indexCount);
    if (usable <= 0) return usable;
    if (DrawTraceOn) {
        DrawTraceEntry e = {};
        e.operation = TraceDrawTrianglesIndexed3D;
        e.image = image;
        for (int i = 0; i < vertexCount && i < 4; i++) {
            Vector3 s = WorldToScreen(vertices[i].position);
            e.x[i] = s.x;
            e.y[i] = s.y;
        }
        e.pointCount = vertexCount < 4 ? vertexCount : 4;
        e.scale = indexCount / 3;
        e.transparent = transparent;
        for (int i = 0; i < vertexCount; i++) {
            const KitVertex3D& v = vertices[i];
            TracedVertex t = {v.position.x, v.position.y, v.position.z, v.r, v.g, v.b, v.a, v.u, v.v};
            RecordDrawVertices(&t, 1);
        }
        RecordDraw(&e);
    }
    int boxes[BoxesAtMost][4];
    int boxCount = ShadingBoxes(source, vertices, indices, indexCount, transparent, boxes);
    for (int b = 0; b < boxCount; b++)
        for (int i = 0; i < indexCount; i += 3)
            if (EmitCameraTriangle(source, &vertices[indices[i]], &vertices[indices[i + 1]], &vertices[indices[i + 2]],
                                   transparent, boxes[b]) != 0)
                return -1;
    return 0;
}
