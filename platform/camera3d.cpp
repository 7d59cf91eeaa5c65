#include <cmath>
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

// Keeps the part of the polygon where side x z >= side x limit (side +1 near, -1 far).
static int CutPolygon(const ClipVertex* in, int count, float limit, float side, ClipVertex* out)
{
    int kept = 0;
    for (int i = 0; i < count; i++) {
        const ClipVertex& p = in[i];
        const ClipVertex& q = in[(i + 1) % count];
        float dp = side * (p.view.z - limit), dq = side * (q.view.z - limit);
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

int EmitCameraTriangle(const DrawSource& source, const KitVertex3D* a, const KitVertex3D* b, const KitVertex3D* c,
                       int transparent)
{
    // A triangle cut by both planes keeps at most five corners.
    ClipVertex first[3] = {ToClipVertex(a), ToClipVertex(b), ToClipVertex(c)}, second[5], third[6];
    int count = CutPolygon(first, 3, Camera.nearDistance, 1, second);
    count = CutPolygon(second, count, Camera.farDistance, -1, third);
    if (count < 3) return 0;
    FanVertex fan[6];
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
    return EmitFan(source, fan, count, transparent, 1);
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
    for (int i = 0; i < indexCount; i += 3)
        if (EmitCameraTriangle(source, &vertices[indices[i]], &vertices[indices[i + 1]], &vertices[indices[i + 2]],
                               transparent) != 0)
            return -1;
    return 0;
}
