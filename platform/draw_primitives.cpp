/*
 * Draws one-colour shapes and caller-built textured triangle lists into the batch. Rectangles,
 * lines and outlines become quads through EmitPolygon, other polygons become fans, and circles a
 * ring of quads around the centre; a filled rectangle over a whole target may become a clear
 * instead. Shape entry points return -1 before graphics are ready, textured ones when the image
 * has no draw source, and each records a trace entry before drawing.
 */
#include <cmath>
#include <utility>
#include "platform/draw_trace.h"
#include "platform/graphics.h"
#include "platform/graphics_internal.h"
#include "platform/internal.h"

// Shapes in one colour, drawn from the white texel so they batch with each other. The colour's
// alpha is the blend parameter, as for images.
static const DrawSource PlainColor = {-1, 0, 0, 1, 1, 0, 0, {}, {}, {}, {}};

// color is 0xRRGGBB with the top byte unused: 0xFF8000 gives 255, 128, 0. Every shape vertex
// samples the middle of the one-texel rect.
static void PutColorVertex(BatchVertex* v, float x, float y, unsigned int color)
{
    v->x = x;
    v->y = y;
    v->u = v->v = 0.5f;
    v->q = 1;
    PutBatchColor(v, (int)(color >> 16 & 255), (int)(color >> 8 & 255), (int)(color & 255), 255);
    v->rect[0] = v->rect[1] = 0;
    v->rect[2] = v->rect[3] = 1;
}

// A convex polygon as a fan from its first point (a quad's fan is the batcher's quad).
static int EmitPolygon(const float* xs, const float* ys, int count, unsigned int color)
{
    if (count == 4) {
        BatchVertex* v = ReserveQuad(&PlainColor, 0, 0);
        if (!v) return -1;
        for (int i = 0; i < 4; i++) PutColorVertex(&v[i], xs[i], ys[i], color);
        return 0;
    }
    uint32_t* indices;
    uint32_t base;
    // A fan of count - 2 triangles, each (first, i + 1, i + 2): five points give 0,1,2 then 0,2,3
    // then 0,3,4, all offset by base.
    BatchVertex* v = ReserveBatch(&PlainColor, 0, 0, count, (count - 2) * 3, &indices, &base);
    if (!v) return -1;
    for (int i = 0; i < count; i++) PutColorVertex(&v[i], xs[i], ys[i], color);
    for (int i = 0; i < count - 2; i++) {
        indices[i * 3] = base;
        indices[i * 3 + 1] = base + i + 1;
        indices[i * 3 + 2] = base + i + 2;
    }
    return 0;
}

static int EmitBox(float x1, float y1, float x2, float y2, unsigned int color)
{
    const float xs[4] = {x1, x2, x2, x1}, ys[4] = {y1, y1, y2, y2};
    return EmitPolygon(xs, ys, 4, color);
}

// A line of the given thickness between pixel centres, as a thin box along it.
static int EmitLine(float x1, float y1, float x2, float y2, unsigned int color, float thickness)
{
    float dx = x2 - x1, dy = y2 - y1;
    float length = std::sqrt(dx * dx + dy * dy);
    // A zero-length line has no direction for the normal, so it draws nothing.
    if (length <= 0) return 0;
    // (nx, ny) is half the thickness across the line. Example: (0, 0) to (10, 0), thickness 1: ny
    // = 0.5, and after the half-pixel shift the box covers x 0.5 to 10.5, y 0 to 1, the first
    // pixel row.
    float nx = -dy / length * thickness / 2, ny = dx / length * thickness / 2;
    x1 += 0.5f;
    y1 += 0.5f;
    x2 += 0.5f;
    y2 += 0.5f;
    const float xs[4] = {x1 + nx, x2 + nx, x2 - nx, x1 - nx}, ys[4] = {y1 + ny, y2 + ny, y2 - ny, y1 - ny};
    return EmitPolygon(xs, ys, 4, color);
}

// A filled box over the whole target, opaque, that no blend, clip or tint-with-alpha lets show
// what lies under it sets every pixel to its colour exactly: the target is cleared to that colour
// instead of shading each pixel (a screen-sized pass on a software rasteriser). The back buffer is
// left to the batch, which keeps the presentation's bookkeeping.
static int FillsWholeTarget(int x1, int y1, int x2, int y2)
{
    if (KitTest.spriteCopies || DrawState.target == BackBufferTarget || DrawState.blendParameter != 255) return 0;
    // Alpha blending at full parameter of an opaque colour replaces like no blend, so both
    // qualify.
    if (DrawState.blendMode != BlendNone && DrawState.blendMode != BlendAlpha) return 0;
    TargetView target;
    CurrentTargetView(&target);
    if (target.width <= 0 || target.height <= 0) return 0;
    return x1 <= 0 && y1 <= 0 && x2 >= target.width && y2 >= target.height && DrawState.clipX1 <= 0 &&
           DrawState.clipY1 <= 0 && DrawState.clipX2 >= target.width && DrawState.clipY2 >= target.height;
}

void TraceShape(int operation, const float* xs, const float* ys, int count, unsigned int color, int filled,
                       double size)
{
    DrawTraceEntry e = {};
    e.operation = operation;
    for (int i = 0; i < count && i < 4; i++) {
        e.x[i] = xs[i];
        e.y[i] = ys[i];
    }
    e.pointCount = count;
    e.color = color;
    e.filled = filled;
    // size goes in the scale field: radius for circles, thickness for lines, 1 otherwise.
    e.scale = size;
    RecordDraw(&e);
}

static int DrawOutline(const float* xs, const float* ys, int count, unsigned int color)
{
    for (int i = 0; i < count; i++) {
        // j wraps to 0 so the last edge closes the shape; the first failed edge ends the outline
        // with -1.
        int j = (i + 1) % count;
        if (EmitLine(xs[i], ys[i], xs[j], ys[j], color, 1) != 0) return -1;
    }
    return 0;
}

int DrawRectangle(int x1, int y1, int x2, int y2, unsigned int color, int filled)
{
    if (!IsKitGraphicsReady()) return -1;
    // Swapped so the box runs from top-left to bottom-right whichever way the corners come.
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    const float xs[2] = {(float)x1, (float)x2}, ys[2] = {(float)y1, (float)y2};
    if (DrawTraceOn) TraceShape(TraceDrawRectangle, xs, ys, 2, color, filled, 1);
    if (filled && FillsWholeTarget(x1, y1, x2, y2)) {
        // The clear applies the tint itself: red 200 under tintRed 128 clears to 200 × 128 / 255 =
        // 100.
        FillRenderTarget((int)(color >> 16 & 255) * DrawState.tintRed / 255,
                         (int)(color >> 8 & 255) * DrawState.tintGreen / 255, (int)(color & 255) * DrawState.tintBlue / 255);
        return 0;
    }
    if (filled) return EmitBox((float)x1, (float)y1, (float)x2, (float)y2, color);
    // The outline is the box's outermost ring of pixels; x2 and y2 lie outside, as for the fill.
    if (x2 - x1 <= 2 || y2 - y1 <= 2) return EmitBox((float)x1, (float)y1, (float)x2, (float)y2, color);
    // Top and bottom rows span the full width and the sides fill only between them, so no pixel is
    // covered twice. Example: 0..10 by 0..5 gives rows y 0..1 and 4..5, sides y 1..4.
    if (EmitBox((float)x1, (float)y1, (float)x2, (float)(y1 + 1), color) != 0) return -1;
    EmitBox((float)x1, (float)(y2 - 1), (float)x2, (float)y2, color);
    EmitBox((float)x1, (float)(y1 + 1), (float)(x1 + 1), (float)(y2 - 1), color);
    return EmitBox((float)(x2 - 1), (float)(y1 + 1), (float)x2, (float)(y2 - 1), color);
}

int DrawLineSegment(int x1, int y1, int x2, int y2, unsigned int color, int thickness)
{
    if (!IsKitGraphicsReady()) return -1;
    const float xs[2] = {(float)x1, (float)x2}, ys[2] = {(float)y1, (float)y2};
    if (DrawTraceOn) TraceShape(TraceDrawLineSegment, xs, ys, 2, color, 1, thickness);
    // Thickness below 1 draws as 1; the trace keeps the value given.
    return EmitLine((float)x1, (float)y1, (float)x2, (float)y2, color, (float)(thickness < 1 ? 1 : thickness));
}

int DrawCircleShape(int x, int y, int radius, unsigned int color, int filled, int thickness)
{
    if (!IsKitGraphicsReady()) return -1;
    const float px[1] = {(float)x}, py[1] = {(float)y};
    if (DrawTraceOn) TraceShape(TraceDrawCircleShape, px, py, 1, color, filled, radius);
    if (radius <= 0) return 0;
    int segments = CircleSegments(radius);
    const float* unit = UnitCirclePoints(segments);
    float cx = x + 0.5f, cy = y + 0.5f;
    // An outline is a ring centred on the radius: radius 10, thickness 3 gives outer 11.5 and
    // inner 8.5. A filled circle puts every inner vertex on the centre, and an inner radius below
    // 0 is held at 0.
    float outer = filled ? (float)radius : radius + (thickness < 1 ? 1 : thickness) / 2.0f;
    float inner = filled ? 0 : radius - (thickness < 1 ? 1 : thickness) / 2.0f;
    if (inner < 0) inner = 0;
    uint32_t* indices;
    uint32_t base;
    BatchVertex* v = ReserveBatch(&PlainColor, 0, 0, segments * 2, segments * 6, &indices, &base);
    if (!v) return -1;
    BatchVertex model;
    PutColorVertex(&model, 0, 0, color);
    for (int i = 0; i < segments; i++) {
        float c = unit[i * 2], s = unit[i * 2 + 1];
        v[i * 2] = model;
        v[i * 2].x = cx + c * outer;
        v[i * 2].y = cy + s * outer;
        v[i * 2 + 1] = model;
        v[i * 2 + 1].x = cx + c * inner;
        v[i * 2 + 1].y = cy + s * inner;
        uint32_t o0 = base + i * 2, i0 = o0 + 1;
        // Each segment joins its outer and inner vertices to the next segment's as two triangles;
        // the modulo joins the last back to the first.
        uint32_t o1 = base + (i + 1) % segments * 2, i1 = o1 + 1;
        const uint32_t quad[6] = {o0, o1, i1, o0, i1, i0};
        for (int k = 0; k < 6; k++) indices[i * 6 + k] = quad[k];
    }
    return 0;
}

int DrawTriangleShape(int x1, int y1, int x2, int y2, int x3, int y3, unsigned int color, int filled)
{
    if (!IsKitGraphicsReady()) return -1;
    const float xs[3] = {(float)x1, (float)x2, (float)x3}, ys[3] = {(float)y1, (float)y2, (float)y3};
    if (DrawTraceOn) TraceShape(TraceDrawTriangleShape, xs, ys, 3, color, filled, 1);
    return filled ? EmitPolygon(xs, ys, 3, color) : DrawOutline(xs, ys, 3, color);
}

int DrawQuadShape(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, unsigned int color, int filled)
{
    if (!IsKitGraphicsReady()) return -1;
    const float xs[4] = {(float)x1, (float)x2, (float)x3, (float)x4};
    const float ys[4] = {(float)y1, (float)y2, (float)y3, (float)y4};
    if (DrawTraceOn) TraceShape(TraceDrawQuadShape, xs, ys, 4, color, filled, 1);
    return filled ? EmitPolygon(xs, ys, 4, color) : DrawOutline(xs, ys, 4, color);
}

// Vertices of a triangle list: (u, v) scaled by spanX x spanY texels from the image's corner.
static int EmitTexturedList(const DrawSource& source, const KitVertex2D* vertices, int vertexCount,
                            const unsigned short* indices, int indexCount, float spanX, float spanY, int transparent)
{
    uint32_t* out;
    uint32_t base;
    BatchVertex* v = ReserveBatch(&source, transparent, 0, vertexCount, indexCount, &out, &base);
    if (!v) return -1;
    for (int i = 0; i < vertexCount; i++) {
        const KitVertex2D& in = vertices[i];
        v[i].x = in.x;
        v[i].y = in.y;
        // DrawTexturedTriangles passes the image's size, so u = 1 reaches its right edge;
        // DrawPrimitivesIndexed passes the whole texture's size, so there u runs across the
        // texture, offset by the image's corner.
        v[i].u = source.x + in.u * spanX;
        v[i].v = source.y + in.v * spanY;
        v[i].q = 1;
        PutBatchColor(&v[i], in.r, in.g, in.b, in.a);
        v[i].rect[0] = (uint16_t)source.x;
        v[i].rect[1] = (uint16_t)source.y;
        v[i].rect[2] = (uint16_t)source.width;
        v[i].rect[3] = (uint16_t)source.height;
    }
    // Without indices the vertices are taken in order.
    for (int i = 0; i < indexCount; i++) out[i] = base + (indices ? indices[i] : (uint32_t)i);
    return 0;
}

static void TraceList(int operation, int image, const KitVertex2D* vertices, int vertexCount, int transparent)
{
    DrawTraceEntry e = {};
    e.operation = operation;
    e.image = image;
    for (int i = 0; i < vertexCount && i < 4; i++) {
        e.x[i] = vertices[i].x;
        e.y[i] = vertices[i].y;
    }
    // Up to four positions go in the entry and the full vertex count in scale; every vertex is
    // recorded separately before the entry.
    e.pointCount = vertexCount < 4 ? vertexCount : 4;
    e.scale = vertexCount;
    e.transparent = transparent;
    for (int i = 0; i < vertexCount; i++) {
        const KitVertex2D& v = vertices[i];
        TracedVertex t = {v.x, v.y, 0, v.r, v.g, v.b, v.a, v.u, v.v};
        RecordDrawVertices(&t, 1);
    }
    RecordDraw(&e);
}

int DrawTexturedTriangles(const KitVertex2D* vertices, int triangleCount, int image, int transparent)
{
    DrawSource source;
    if (ImageDrawSource(image, &source) != 0) return -1;
    // No vertices or no triangles succeeds with nothing drawn, after the image check.
    if (!vertices || triangleCount <= 0) return 0;
    // At the cap, triangleCount * 3 is 50,331,648, well within int.
    if (triangleCount > (1 << 24)) return -1;
    if (DrawTraceOn) TraceList(TraceDrawTexturedTriangles, image, vertices, triangleCount * 3, transparent);
    return EmitTexturedList(source, vertices, triangleCount * 3, nullptr, triangleCount * 3, (float)source.width,
                            (float)source.height, transparent);
}

int CheckTriangleIndices(const void* vertices, int vertexCount, const unsigned short* indices, int* indexCount)
{
    *indexCount -= *indexCount % 3;
    if (!vertices || !indices || vertexCount <= 0 || *indexCount <= 0) return 0;
    // An index past the vertex list would read outside the caller's array: the list is refused.
    for (int i = 0; i < *indexCount; i++)
        if (indices[i] >= vertexCount) return -1;
    return 1;
}

int DrawPrimitivesIndexed(const KitVertex2D* vertices, int vertexCount, const unsigned short* indices,
                          int indexCount, int image, int transparent)
{
    DrawSource source;
    if (ImageDrawSource(image, &source) != 0) return -1;
    int usable = CheckTriangleIndices(vertices, vertexCount, indices, &indexCount);
    if (usable <= 0) return usable;
    KitTexture* t = KitTextureAt(source.texture);
    if (DrawTraceOn) TraceList(TraceDrawPrimitivesIndexed, image, vertices, vertexCount, transparent);
    return EmitTexturedList(source, vertices, vertexCount, indices, indexCount, (float)t->width, (float)t->height,
                            transparent);
}
