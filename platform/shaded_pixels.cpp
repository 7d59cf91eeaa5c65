// How many pixels the GPU's draw calls shade, for the benchmarks that count a frame's full-screen
// passes: each batched triangle clipped to the box its draw may touch, each image pass its
// destination box. Blits and clears shade nothing. Counted only while switched on, so drawing
// pays for it only under a benchmark.
// Beside them, the pixels a draw can change at all: those whose sample reads a texel that can
// change the target under the draw's blend. That is the least any exact way of drawing the frame
// must shade on this rasteriser; it reads the textures back and samples every pixel on the CPU,
// so only untimed frames count it.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include "platform/graphics.h"
#include "platform/graphics_internal.h"
#include "platform/testing.h"

static int Counting, CountingChanges;
static double Shaded, Changing;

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
    if (CountingChanges) Changing += (double)width * height;
}

// The textures read back, each as it was at a generation (frame_repeat.h): few, so a short table serves.
enum { ReadTextureCapacity = 64 };
struct ReadTexture {
    GLuint id;
    uint64_t generation;
    int width, height;
    uint8_t* rgba;
};
static ReadTexture ReadTextures[ReadTextureCapacity];
static int ReadCount;

static void ForgetReadTextures()
{
    for (int i = 0; i < ReadCount; i++) free(ReadTextures[i].rgba);
    ReadCount = 0;
}

static const ReadTexture* TextureTexels(GLuint id, int width, int height)
{
    const KitTexture* texture = KitTextureWithId(id);
    uint64_t generation = texture ? texture->generation : 0;
    for (int i = 0; i < ReadCount; i++) {
        if (ReadTextures[i].id != id) continue;
        if (ReadTextures[i].generation == generation) return &ReadTextures[i];
        free(ReadTextures[i].rgba);
        ReadTextures[i] = ReadTextures[--ReadCount];
        break;
    }
    if (ReadCount == ReadTextureCapacity) ForgetReadTextures();
    ReadTexture& t = ReadTextures[ReadCount];
    t = {id, generation, width, height, (uint8_t*)malloc((size_t)width * height * 4)};
    if (!t.rgba) return nullptr;
    // The batch being drawn has its own texture bound: it gets it back.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.rgba);
    glBindTexture(GL_TEXTURE_2D, (GLuint)bound);
    return &ReadTextures[ReadCount++];
}

void TestCountChangingPixels(int on)
{
    CountingChanges = on;
    Changing = 0;
    ForgetReadTextures();
}

double TestTakeChangingPixels()
{
    double taken = Changing;
    Changing = 0;
    ForgetReadTextures();
    return taken;
}

// A texel coordinate along one axis to a texel: wrapped within the image's span, or held inside it.
static int TexelAt(float at, int wrap, int from, int span, int size)
{
    int texel = (int)std::floor(at);
    if (wrap && span > 0) texel = from + ((texel - from) % span + span) % span;
    return texel < 0 ? 0 : texel >= size ? size - 1 : texel;
}

static int TexelChanges(const ReadTexture& t, int x, int y, int byVisible, int byLit)
{
    const uint8_t* texel = t.rgba + ((size_t)y * t.width + x) * 4;
    return (!byVisible || texel[3] > 0) && (!byLit || (texel[0] | texel[1] | texel[2]) != 0);
}

// Whether the sample at (s, t) reads a texel that can change the target: the one it falls on
// under nearest sampling, the four round it under bilinear (but those it gives no weight, on a
// texel's centre).
static int SampleChanges(const ReadTexture& t, const ChangingDraw& draw, const BatchVertex& corner, float s, float u,
                         int byVisible, int byLit)
{
    const int near = draw.sampling == SamplingNearest;
    const float offset = near ? 0.0f : 0.5f;
    const int acrossX = !near && s - offset != std::floor(s - offset);
    const int acrossY = !near && u - offset != std::floor(u - offset);
    for (int dy = 0; dy <= acrossY; dy++)
        for (int dx = 0; dx <= acrossX; dx++) {
            int x = TexelAt(s - offset + (float)dx, draw.wrapU, corner.rect[0], corner.rect[2], t.width);
            int y = TexelAt(u - offset + (float)dy, draw.wrapV, corner.rect[1], corner.rect[3], t.height);
            if (TexelChanges(t, x, y, byVisible, byLit)) return 1;
        }
    return 0;
}

static double EdgeAt(const BatchVertex& a, const BatchVertex& b, double x, double y)
{
    return ((double)b.x - a.x) * (y - a.y) - ((double)b.y - a.y) * (x - a.x);
}

// The pixels of one triangle, within the box, whose samples can change the target.
static double ChangingInTriangle(const ReadTexture& t, const ChangingDraw& draw, const BatchVertex* v, const int* box,
                                 int byVisible, int byLit)
{
    double area = EdgeAt(v[0], v[1], v[2].x, v[2].y);
    if (area == 0 || !std::isfinite(area)) return 0;
    float left = std::fmin(v[0].x, std::fmin(v[1].x, v[2].x)), right = std::fmax(v[0].x, std::fmax(v[1].x, v[2].x));
    float top = std::fmin(v[0].y, std::fmin(v[1].y, v[2].y)), bottom = std::fmax(v[0].y, std::fmax(v[1].y, v[2].y));
    int x1 = left > (float)box[0] ? (int)left : box[0], x2 = right < (float)box[2] ? (int)std::ceil(right) : box[2];
    int y1 = top > (float)box[1] ? (int)top : box[1], y2 = bottom < (float)box[3] ? (int)std::ceil(bottom) : box[3];
    int projective = draw.features & SpriteProjective;
    double changing = 0;
    for (int y = y1; y < y2; y++)
        for (int x = x1; x < x2; x++) {
            double px = x + 0.5, py = y + 0.5;
            double w0 = EdgeAt(v[1], v[2], px, py) / area, w1 = EdgeAt(v[2], v[0], px, py) / area;
            double w2 = 1 - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            double q = projective ? w0 * v[0].q + w1 * v[1].q + w2 * v[2].q : 1;
            float s = (float)((w0 * v[0].u + w1 * v[1].u + w2 * v[2].u) / q);
            float u = (float)((w0 * v[0].v + w1 * v[1].v + w2 * v[2].v) / q);
            changing += SampleChanges(t, draw, v[0], s, u, byVisible, byLit);
        }
    return changing;
}

void CountChangingTriangles(const ChangingDraw& draw, const BatchVertex* vertices, const uint32_t* indices,
                            int indexCount, const int* box)
{
    if (!CountingChanges) return;
    TargetView target;
    CurrentTargetView(&target);
    int byVisible, byLit;
    TexelsKeptUnder(draw.blendMode, draw.features & SpriteTransparent, target.alpha, &byVisible, &byLit);
    const ReadTexture* t = draw.texture && (byVisible || byLit)
                               ? TextureTexels(draw.texture, draw.textureWidth, draw.textureHeight)
                               : nullptr;
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const BatchVertex corners[3] = {vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]};
        if (t) {
            Changing += ChangingInTriangle(*t, draw, corners, box, byVisible, byLit);
            continue;
        }
        ClipPoint points[3];
        for (int k = 0; k < 3; k++) points[k] = {corners[k].x, corners[k].y};
        Changing += TriangleAreaInBox(points, (float)box[0], (float)box[1], (float)box[2], (float)box[3]);
    }
}
