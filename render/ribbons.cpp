// Textured ribbons along recorded paths and the jittering ring: strips of quads, each split into
// two triangles and drawn as one list.
#include "platform/graphics.h"
#include "render/shape_vertices.h"
#include "render/render.h"
#include "render/world_drawing.h"

namespace {

const int RibbonPointCapacity = TrailPointCapacity;
const int JitterSegments = 36;
const int JitterSegmentAngle = 20;   // half-degrees: 36 segments make a full turn

KitVertex2D RibbonVertices[(RibbonPointCapacity - 1) * 6];
KitVertex2D JitterVertices[JitterSegments * 6];

// One quad of a strip as two triangles: a1 and a2 the first end's edges (v 0 and v 1), b1 and
// b2 the second end's.
KitVertex2D* PutQuad(KitVertex2D* out, KitVertex2D a1, KitVertex2D a2, KitVertex2D b1, KitVertex2D b2)
{
    out[0] = a1, out[1] = b1, out[2] = a2;
    out[3] = b2, out[4] = a2, out[5] = b1;
    return out + 6;
}

struct RibbonPath {
    float x[RibbonPointCapacity];
    float y[RibbonPointCapacity];
    int angle[RibbonPointCapacity];
    int count;
};

void AddPathPoint(RibbonPath* path, float x, float y, int angle)
{
    path->x[path->count] = x;
    path->y[path->count] = y;
    path->angle[path->count] = angle;
    path->count++;
}

// The two edges of a path point, a quarter turn to either side of its recorded direction.
void RibbonEdges(const RibbonPath& path, int i, float halfWidth, int yOffset, float u, KitVertex2D* side1,
                 KitVertex2D* side2)
{
    int a1 = WrapHalfDegree(path.angle[i] + 180);
    int a2 = WrapHalfDegree(path.angle[i] + 540);
    float y = path.y[i] + (float)yOffset;
    *side1 = WhiteVertex(path.x[i] + halfWidth * CosTable[a1] - CameraX, y + halfWidth * NegSinTable[a1] - CameraY,
                         u, 0);
    *side2 = WhiteVertex(path.x[i] + halfWidth * CosTable[a2] - CameraX, y + halfWidth * NegSinTable[a2] - CameraY,
                         u, 1);
}

void DrawRibbon(const RibbonPath& path, float halfWidth, int yOffset, int image, float uShift)
{
    int segments = path.count - 1;
    if (segments <= 0) return;
    KitVertex2D* out = RibbonVertices;
    for (int k = 0; k < segments; k++) {
        KitVertex2D a1, a2, b1, b2;
        RibbonEdges(path, k, halfWidth, yOffset, uShift + (float)k / segments, &a1, &a2);
        RibbonEdges(path, k + 1, halfWidth, yOffset, uShift + (float)(k + 1) / segments, &b1, &b2);
        out = PutQuad(out, a1, a2, b1, b2);
    }
    DrawTexturedTriangles(RibbonVertices, segments * 2, image, 1);
}

// The shake of ring point j (1..36): every point moves by the same pattern within +-jitter / 2,
// changing every frame.
void JitterOffset(int j, int jitter, float* jx, float* jy)
{
    *jx = *jy = 0;
    if (jitter <= 1) return;
    int64_t b = jitter / 2;
    int64_t frame = RealFrameCount;
    *jx = (float)(((923 * j + 137 * frame) % b) * 2 - b);
    *jy = (float)(((481 * j + 711 * frame) % b) * 2 - b);
}

}  // namespace

void DrawTrailRibbon16(const ShotRecord& shot, int yOffset, int halfWidth, ImageCell image)
{
    RibbonPath path;
    path.count = 0;
    for (int i = ShotHistoryLength - 1; i >= 0; i--)
        AddPathPoint(&path, shot.xHistory[i], shot.yHistory[i], shot.angleHistory[i]);
    AddPathPoint(&path, shot.x, shot.y, shot.angle);
    DrawRibbon(path, (float)halfWidth, yOffset, image.handle, 0);
}

void DrawTrailRibbonByHistory(const PickupOrbRecord& orb, int yOffset, ImageCell image)
{
    RibbonPath path;
    path.count = 0;
    for (int i = OrbTrailLength - 1; i >= 3; i -= 4) AddPathPoint(&path, orb.trailX[i], orb.trailY[i], orb.trailAngle[i]);
    AddPathPoint(&path, orb.x, orb.y, orb.angle);
    DrawRibbon(path, 8, yOffset, image.handle, 0);
}

void DrawTriangleFan(const TrailPoints& points, int yOffset, int halfWidth, int triangleCount, ImageCell image,
                     int scroll)
{
    int n = triangleCount / 2;
    if (n > TrailPointCapacity - 1) n = TrailPointCapacity - 1;
    RibbonPath path;
    path.count = 0;
    for (int i = n; i >= 0; i--) AddPathPoint(&path, points.x[i], points.y[i], points.angle[i]);
    SetTextureAddressing(AddressWrap, AddressClamp);
    DrawRibbon(path, (float)halfWidth, yOffset, image.handle, scroll >= 1 ? (float)scroll / 1000 : 0.0f);
    SetTextureAddressing(AddressClamp, AddressClamp);
}

void DrawJitterStrip(float cx, float cy, float radiusA, float radiusB, int startAngle, float verticalScale,
                     ImageCell image, int world, int jitter)
{
    float camX = world == 1 ? CameraX : 0;
    float camY = world == 1 ? CameraY : 0;
    KitVertex2D* out = JitterVertices;
    for (int m = 0; m < JitterSegments; m++) {
        KitVertex2D edge[2][2];   // [first or second edge][radius B or A]
        for (int e = 0; e < 2; e++) {
            int t = WrapHalfDegree(startAngle + JitterSegmentAngle * (m + e));
            int point = (m + e) % JitterSegments + 1;   // the ring closes: point 37 is point 1
            float jx, jy;
            JitterOffset(point, jitter, &jx, &jy);
            float u = (float)(m + e) / JitterSegments;
            const float radius[2] = {radiusB, radiusA};
            for (int r = 0; r < 2; r++)
                edge[e][r] = WhiteVertex(cx + radius[r] * CosTable[t] + jx - camX,
                                         cy + radius[r] * verticalScale * NegSinTable[t] + jy - camY, u, (float)r);
        }
        out = PutQuad(out, edge[0][0], edge[0][1], edge[1][0], edge[1][1]);
    }
    DrawTexturedTriangles(JitterVertices, JitterSegments * 2, image.handle, 1);
}
