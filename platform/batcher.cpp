#include <cmath>
#include <cstddef>
#include <cstring>
#include "platform/graphics.h"
#include "platform/frame_repeat.h"
#include "platform/graphics_internal.h"
#include "platform/internal.h"
#include "platform/testing.h"

// Draws gather here in batches of one state, each going to the GPU as one indexed call, so a
// frame of thousands of sprites from a few sheets costs a few dozen calls. The arrays are fixed:
// nothing is allocated while drawing.
enum { VertexCapacity = 65536, IndexCapacity = VertexCapacity * 3 };
// The GPU buffers are a ring of segments, each holding the largest batch, that take batches in a
// row at growing offsets. A segment is written again only a lap later, once the fence set when the
// stream left it has passed, so a frame neither waits for the rasteriser to let go of a buffer it
// is still reading nor pays for new buffer storage (a software rasteriser allocates and clears it
// on the main thread) every few frames.
// Most batches are quads only (sprites, boxes, glyphs): they are drawn with a fixed index pattern
// that lies at the start of the index buffer from the batcher's start, so neither the CPU nor the
// upload touches their indices. The stream's segments follow it.
enum { QuadCapacity = VertexCapacity / 4, PatternIndices = QuadCapacity * 6 };
enum { StreamSegments = 4 };

struct BatchKey {
    GLuint texture;
    int textureWidth, textureHeight;
    int blendMode;
    int sampling;
    int clipX1, clipY1, clipX2, clipY2;
    int addressU, addressV;
    int features;   // SpriteFeature bits but the wrap ones, which the addressing gives
    int target;
};

struct BlendRecipe {
    int effect;   // SpriteEffect: how the fragment shader shapes its output for the equation below
    int enabled;
    GLenum equationRgb, sourceRgb, destRgb;
    GLenum equationAlpha, sourceAlpha, destAlpha;
};

// Draws that cannot change each other's pixels need not reach the GPU in the game's order, so a
// draw may join an earlier batch of its state instead of opening one of its own: sprites of two
// sheets in turn, or effects whose pictures interleave, then cost a call per sheet, not per draw.
// A draw may pass a batch that is still open when the two commute: their pixels are apart, or
// both add (or both subtract) on a target without alpha, where d + a + b clamped is d + b + a
// clamped whatever the order, as each one's share depends only on its own texel and strength.
// Over an alpha target the coverage they build up (a + d·(1 − a)) rounds by its order, so there
// they keep it. A few batches stay open, so the check stays a few box tests per draw.
enum { OpenCapacity = 8, RunCapacity = 4096 };
// Where an open batch's shapes lie, in cells of 8 x 8 pixels (the last row and column take the
// rest of a larger target): sprites of two sheets laid in turn across the screen have boxes that
// hold each other's, but keep apart cells.
enum { CellShift = 3, CellRows = 64, CellWords = 2, CellColumns = CellWords * 64 };

struct OpenBatch {
    BatchKey key;
    int vertexCount, indexCount;
    int indexed;   // a shape of it has indices of its own, so its quads get the pattern's written out
    int commutes;  // CommuteAdd or CommuteSubtract when it may pass its own kind wherever they overlap
    int box[4];    // the pixels its shapes may change: x1, y1, x2, y2, empty when x1 >= x2
    uint64_t cells[CellRows][CellWords];   // the cells its shapes' boxes touch
    int firstRun, lastRun;
};
enum { CommuteNone, CommuteAdd, CommuteSubtract };

// Shapes in a row that went to one batch: their vertices, and their indices, lie together.
struct ShapeRun {
    int batch;
    int vertexAt, vertexCount;   // in Vertices
    int indexAt, indexCount;     // in Indices (a run of quads writes none there: the pattern serves)
    int indexed;
    int batchVertexAt, batchIndexAt;   // the batch's numbers of its first vertex and index
    int next;                    // the batch's next run, -1 after its last
};

// The shape reserved last: its caller fills it in before anything else reaches the batcher, and
// then its box says which batches it may join.
struct PendingShape {
    int active;
    BatchKey key;
    int commutes;
    int vertexAt, vertexCount, indexAt, indexCount, indexed;
};

// Every open batch's shapes in the order they were reserved; the batches in the order they go out.
// The large arrays hold only numbers: they lie in pages of their own, out of the leak check's way.
static BatchVertex (&Vertices)[VertexCapacity] = MappedArray<BatchVertex[VertexCapacity]>();
static uint32_t (&Indices)[IndexCapacity] = MappedArray<uint32_t[IndexCapacity]>();
static BatchVertex (&GatheredVertices)[VertexCapacity] = MappedArray<BatchVertex[VertexCapacity]>();
static uint32_t (&GatheredIndices)[IndexCapacity] = MappedArray<uint32_t[IndexCapacity]>();
static uint32_t (&QuadPattern)[PatternIndices] = MappedArray<uint32_t[PatternIndices]>();
static int VertexCount, IndexCount;
static ShapeRun (&Runs)[RunCapacity] = MappedArray<ShapeRun[RunCapacity]>();
static int RunCount;
static OpenBatch Batches[OpenCapacity];
static int Order[OpenCapacity];
static int OpenCount;
static PendingShape Pending;
static int StreamVertexAt, StreamIndexAt;
static int Segment;
static GLsync SegmentFences[StreamSegments];
static GLuint VertexArray, VertexBuffer, IndexBuffer, WhiteTexture;
static GLuint Samplers[3];
static int DrawCalls;

static BlendRecipe RecipeFor(int mode)
{
    // Over an alpha target every blending mode but the multiplies and the inversion builds up
    // coverage as an alpha blend would; those three leave the target's alpha alone.
    const GLenum add = GL_FUNC_ADD;
    switch (mode) {
    case BlendAlpha:
        return {SpriteEffectPlain, 1, add, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, add, GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    case BlendAdd:
        return {SpriteEffectPlain, 1, add, GL_SRC_ALPHA, GL_ONE, add, GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    case BlendSubtract:
        return {SpriteEffectPlain, 1, GL_FUNC_REVERSE_SUBTRACT, GL_SRC_ALPHA, GL_ONE, add, GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    case BlendMultiply:
        return {SpriteEffectMultiply, 1, add, GL_ZERO, GL_SRC_COLOR, add, GL_ZERO, GL_ONE};
    case BlendInvert:
        return {SpriteEffectInvertTarget, 1, add, GL_ONE_MINUS_DST_COLOR, GL_ONE_MINUS_SRC_COLOR, add, GL_ZERO, GL_ONE};
    case BlendAlphaInverted:
        return {SpriteEffectInvertedSource, 1, add, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, add, GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    case BlendMultiplyMasked:
        return {SpriteEffectMultiplyMasked, 1, add, GL_ZERO, GL_SRC_COLOR, add, GL_ZERO, GL_ONE};
    default:
        return {SpriteEffectReplace, 0, add, GL_ONE, GL_ZERO, add, GL_ONE, GL_ZERO};
    }
}

static void ForgetBatch()
{
    VertexCount = IndexCount = RunCount = OpenCount = 0;
    Pending.active = 0;
}

static void ForgetSegmentFences()
{
    for (GLsync& fence : SegmentFences) {
        if (fence) glDeleteSync(fence);
        fence = 0;
    }
}

// The ring starts as one small segment, enough for the opening's first frames: the rasteriser
// clears new storage page by page on the main thread as it allocates it, and the whole ring is
// megabytes the start would wait for. The idle warm-up makes it whole, or, before that, the first
// batch that does not fit.
enum { StartSegmentVertices = 4096 };
static int SegmentsMade;
// What the storage now holds: a segment's vertices and indices, and the quad pattern before them.
static int SegmentVertices, SegmentIndices, PatternMade;

// New storage for a ring of segments (the buffers must be bound): nothing drawn before reads it.
static void RenewStreamBuffers(int segments, int segmentVertices)
{
    SegmentsMade = segments;
    SegmentVertices = segmentVertices;
    SegmentIndices = segmentVertices * (IndexCapacity / VertexCapacity);
    PatternMade = segmentVertices / 4 * 6;
    GLsizeiptr vertices = (GLsizeiptr)SegmentVertices * segments;
    GLsizeiptr indices = PatternMade + (GLsizeiptr)SegmentIndices * segments;
    glBufferData(GL_ARRAY_BUFFER, vertices * (GLsizeiptr)sizeof(BatchVertex), nullptr, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices * (GLsizeiptr)sizeof(uint32_t), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, (GLsizeiptr)PatternMade * (GLsizeiptr)sizeof(uint32_t), QuadPattern);
    ForgetSegmentFences();
    Segment = 0;
    StreamVertexAt = 0;
    StreamIndexAt = PatternMade;
}

// Moves the stream to the start of the next segment once the GPU is done with what was drawn
// from it a lap ago; should that not come within a second, the ring gets new storage instead.
static void NextStreamSegment()
{
    if (SegmentsMade < StreamSegments) {
        RenewStreamBuffers(StreamSegments, VertexCapacity);
        return;
    }
    SegmentFences[Segment] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    Segment = (Segment + 1) % StreamSegments;
    GLsync fence = SegmentFences[Segment];
    SegmentFences[Segment] = 0;
    if (fence) {
        GLenum waited = glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000);
        glDeleteSync(fence);
        if (waited != GL_ALREADY_SIGNALED && waited != GL_CONDITION_SATISFIED) {
            RenewStreamBuffers(StreamSegments, VertexCapacity);
            return;
        }
    }
    StreamVertexAt = Segment * SegmentVertices;
    StreamIndexAt = PatternMade + Segment * SegmentIndices;
}

// The arrays above are zeroed memory the system maps page by page as a frame first reaches into
// it, so a frame that drew more than any before it paid for every new page (hundreds under the
// busiest effects); and the ring waits for its first segment to fill before it is made whole. The
// idle warm-up does both ahead, writing only where no open batch holds shapes.
int PrepareBatchStorage(int step)
{
    switch (step) {
    case 0:
        if (SegmentsMade == StreamSegments) return 0;
        glBindVertexArray(VertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, VertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, IndexBuffer);
        RenewStreamBuffers(StreamSegments, VertexCapacity);
        return 1;
    case 1: memset(&Vertices[VertexCount], 0, (size_t)(VertexCapacity - VertexCount) * sizeof(BatchVertex)); return 1;
    case 2: memset(&Indices[IndexCount], 0, (size_t)(IndexCapacity - IndexCount) * sizeof(uint32_t)); return 1;
    case 3: memset(GatheredVertices, 0, sizeof GatheredVertices); return 1;
    case 4: memset(GatheredIndices, 0, sizeof GatheredIndices); return 1;
    default: return 0;
    }
}

// The two triangles of a quad whose corners run round it from the first.
static const uint32_t QuadOrder[6] = {0, 1, 2, 0, 2, 3};

int StartKitBatcher()
{
    for (int i = 0; i < PatternIndices; i++) QuadPattern[i] = (uint32_t)(i / 6 * 4) + QuadOrder[i % 6];
    glGenVertexArrays(1, &VertexArray);
    glGenBuffers(1, &VertexBuffer);
    glGenBuffers(1, &IndexBuffer);
    glBindVertexArray(VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, VertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, IndexBuffer);
    const GLsizei stride = sizeof(BatchVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(BatchVertex, x));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(BatchVertex, u));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void*)offsetof(BatchVertex, r));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_SHORT, GL_FALSE, stride, (void*)offsetof(BatchVertex, rect));

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &WhiteTexture);
    glBindTexture(GL_TEXTURE_2D, WhiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);

    glGenSamplers(3, Samplers);
    for (int i = 0; i < 3; i++) {
        GLint filter = i == SamplingNearest ? GL_NEAREST : GL_LINEAR;
        glSamplerParameteri(Samplers[i], GL_TEXTURE_MIN_FILTER, filter);
        glSamplerParameteri(Samplers[i], GL_TEXTURE_MAG_FILTER, filter);
        glSamplerParameteri(Samplers[i], GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(Samplers[i], GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
        epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic")) {
        GLfloat most = 1;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
        glSamplerParameterf(Samplers[SamplingAnisotropic], GL_TEXTURE_MAX_ANISOTROPY_EXT, most < 16 ? most : 16);
    }
    RenewStreamBuffers(1, StartSegmentVertices);
    ForgetBatch();
    DrawCalls = 0;
    return 0;
}

void StopKitBatcher()
{
    ForgetBatch();
    ForgetSegmentFences();
    glDeleteSamplers(3, Samplers);
    glDeleteTextures(1, &WhiteTexture);
    glDeleteBuffers(1, &VertexBuffer);
    glDeleteBuffers(1, &IndexBuffer);
    glDeleteVertexArrays(1, &VertexArray);
    VertexArray = VertexBuffer = IndexBuffer = WhiteTexture = 0;
    memset(Samplers, 0, sizeof Samplers);
    // A stopped kit has made no draw calls, as one never started: a count read before the next
    // start (a deferred window starts the batcher with its first draw) still holds.
    DrawCalls = 0;
}

int TestCountDrawCalls()
{
    return DrawCalls;
}

// Sets up the GPU for a batch of the key; box gets the part of the target it may touch.
static int ApplyBatchState(const BatchKey& open, int* box)
{
    TargetView target;
    CurrentTargetView(&target);
    glBindFramebuffer(GL_FRAMEBUFFER, KitTextureFramebuffer(target.texture));
    glViewport(0, 0, target.width, target.height);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, target.alpha ? GL_TRUE : GL_FALSE);

    // The clip rectangle is cut to the target; texel row 0 is the top, so y needs no flip.
    int x1 = open.clipX1 > 0 ? open.clipX1 : 0, y1 = open.clipY1 > 0 ? open.clipY1 : 0;
    int x2 = open.clipX2 < target.width ? open.clipX2 : target.width;
    int y2 = open.clipY2 < target.height ? open.clipY2 : target.height;
    box[0] = x1, box[1] = y1, box[2] = x2, box[3] = y2;
    if (x1 == 0 && y1 == 0 && x2 == target.width && y2 == target.height) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        glEnable(GL_SCISSOR_TEST);
        glScissor(x1, y1, x2 > x1 ? x2 - x1 : 0, y2 > y1 ? y2 - y1 : 0);
    }

    BlendRecipe recipe = RecipeFor(open.blendMode);
    if (recipe.enabled) {
        glEnable(GL_BLEND);
        glBlendEquationSeparate(recipe.equationRgb, recipe.equationAlpha);
        glBlendFuncSeparate(recipe.sourceRgb, recipe.destRgb, recipe.sourceAlpha, recipe.destAlpha);
    } else {
        glDisable(GL_BLEND);
    }
    int features = open.features | (open.addressU == AddressWrap ? SpriteWrapU : 0) |
                   (open.addressV == AddressWrap ? SpriteWrapV : 0);
    // The white texel of untextured shapes weighs the colour by exactly 1, so reading it is left
    // out but where sprites are drawn in their general form. The two inverting outputs keep it:
    // the rasteriser's fast path for boxes of one colour leaves their pixels unchanged.
    int untextured = open.texture == WhiteTexture && !KitTest.wholeSprites &&
                     recipe.effect != SpriteEffectInvertedSource && recipe.effect != SpriteEffectInvertTarget;
    const SpriteShader* program = UseSpriteProgram(recipe.effect, features, untextured);
    if (!program) return -1;
    glUniform2f(program->targetSize, (float)target.width, (float)target.height);
    glUniform2f(program->texelScale, 1.0f / open.textureWidth, 1.0f / open.textureHeight);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, open.texture);
    glBindSampler(0, Samplers[open.sampling]);
    return 0;
}

// One batch to the GPU: its vertices (and indices, unless it is quads alone) lie together.
static void DrawBatchShapes(const BatchKey& open, const BatchVertex* vertices, int vertexCount,
                            const uint32_t* indices, int indexCount)
{
    int box[4];
    if (ApplyBatchState(open, box) != 0) return;
    int quadsOnly = indices == nullptr;
    if (quadsOnly) indices = QuadPattern;
    // A batch of quads draws the fixed pattern, which its vertex count decides: the frame's record
    // keeps only the indices of a mixed batch.
    NoteBatchDrawn(&open, sizeof open, open.texture != WhiteTexture ? open.texture : 0, vertices, vertexCount,
                   quadsOnly ? nullptr : indices, quadsOnly ? 0 : indexCount);
    CountShadedTriangles(vertices, indices, indexCount, box[0], box[1], box[2], box[3]);
    const ChangingDraw changing = {open.texture != WhiteTexture ? open.texture : 0, open.textureWidth,
                                   open.textureHeight, open.blendMode, open.sampling, open.features,
                                   open.addressU == AddressWrap, open.addressV == AddressWrap};
    CountChangingTriangles(changing, vertices, indices, indexCount, box);
    glBindVertexArray(VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, VertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, IndexBuffer);
    // The software vertex stage fetches what is enabled, so a draw fetches only what its program reads.
    int needsRect = (open.features & SpriteClamped) || open.addressU == AddressWrap || open.addressV == AddressWrap;
    glVertexAttribPointer(1, open.features & SpriteProjective ? 3 : 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                          (void*)offsetof(BatchVertex, u));
    if (needsRect)
        glEnableVertexAttribArray(3);
    else
        glDisableVertexAttribArray(3);
    if (StreamVertexAt + vertexCount > (Segment + 1) * SegmentVertices ||
        StreamIndexAt + indexCount > PatternMade + (Segment + 1) * SegmentIndices)
        NextStreamSegment();
    const GLbitfield access = GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT;
    void* to = glMapBufferRange(GL_ARRAY_BUFFER, (GLintptr)StreamVertexAt * sizeof(BatchVertex),
                                (GLsizeiptr)vertexCount * sizeof(BatchVertex), access);
    if (to) memcpy(to, vertices, (size_t)vertexCount * sizeof(BatchVertex));
    glUnmapBuffer(GL_ARRAY_BUFFER);
    int indexAt = 0;
    if (!quadsOnly) {
        to = glMapBufferRange(GL_ELEMENT_ARRAY_BUFFER, (GLintptr)StreamIndexAt * sizeof(uint32_t),
                              (GLsizeiptr)indexCount * sizeof(uint32_t), access);
        if (to) memcpy(to, indices, (size_t)indexCount * sizeof(uint32_t));
        glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER);
        indexAt = StreamIndexAt;
        StreamIndexAt += indexCount;
    }
    // The driver is told which vertices the indices reach, so it need not find out for itself.
    glDrawRangeElementsBaseVertex(GL_TRIANGLES, 0, (GLuint)vertexCount - 1, indexCount, GL_UNSIGNED_INT,
                                  (void*)((uintptr_t)indexAt * sizeof(uint32_t)), StreamVertexAt);
    StreamVertexAt += vertexCount;
    DrawCalls++;
}

// Above every name a driver gives.
constexpr GLuint UnnamedTextureKey = 0x80000000u;

// The batch's runs put together (in place when it has one), and drawn.
static void DrawOpenBatch(const OpenBatch& batch)
{
    if (!batch.indexCount || KitTest.skipRasterizing) return;
    const ShapeRun& first = Runs[batch.firstRun];
    if (batch.firstRun == batch.lastRun) {
        DrawBatchShapes(batch.key, &Vertices[first.vertexAt], batch.vertexCount,
                        batch.indexed ? &Indices[first.indexAt] : nullptr, batch.indexCount);
        return;
    }
    for (int r = batch.firstRun; r >= 0; r = Runs[r].next) {
        const ShapeRun& run = Runs[r];
        memcpy(&GatheredVertices[run.batchVertexAt], &Vertices[run.vertexAt], (size_t)run.vertexCount * sizeof(BatchVertex));
        if (!batch.indexed) continue;
        uint32_t* out = &GatheredIndices[run.batchIndexAt];
        if (run.indexed)
            memcpy(out, &Indices[run.indexAt], (size_t)run.indexCount * sizeof(uint32_t));
        else
            for (int i = 0; i < run.indexCount; i++) out[i] = QuadPattern[i] + (uint32_t)run.batchVertexAt;
    }
    DrawBatchShapes(batch.key, GatheredVertices, batch.vertexCount, batch.indexed ? GatheredIndices : nullptr,
                    batch.indexCount);
}
// The oldest open batch to the GPU; its shapes keep their room until every batch has gone.
static void DrawOldestBatch()
{
    DrawOpenBatch(Batches[Order[0]]);
    OpenCount--;
    memmove(Order, Order + 1, (size_t)OpenCount * sizeof Order[0]);
}

static int BoxEmpty(const int* box)
{
    return box[0] >= box[2] || box[1] >= box[3];
}

static int BoxesOverlap(const int* a, const int* b)
{
    return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

static int CellOf(int pixel, int cells)
{
    int cell = (pixel > 0 ? pixel : 0) >> CellShift;
    return cell < cells ? cell : cells - 1;
}

// The cell rows and the bits of each word of a row that a box (not empty) touches.
static void BoxCells(const int* box, int* row1, int* row2, uint64_t* bits)
{
    int c1 = CellOf(box[0], CellColumns), c2 = CellOf(box[2] - 1, CellColumns);
    *row1 = CellOf(box[1], CellRows), *row2 = CellOf(box[3] - 1, CellRows);
    for (int w = 0; w < CellWords; w++) {
        int from = c1 > w * 64 ? c1 - w * 64 : 0, to = c2 < w * 64 + 63 ? c2 - w * 64 : 63;
        bits[w] = from > to ? 0 : (~0ull >> (63 - to + from)) << from;
    }
}

static int BatchTouches(const OpenBatch& batch, const int* box)
{
    if (!BoxesOverlap(box, batch.box)) return 0;
    int row1, row2;
    uint64_t bits[CellWords];
    BoxCells(box, &row1, &row2, bits);
    for (int r = row1; r <= row2; r++)
        for (int w = 0; w < CellWords; w++)
            if (batch.cells[r][w] & bits[w]) return 1;
    return 0;
}

static void AddShapeBox(OpenBatch& batch, const int* box)
{
    if (BoxEmpty(box)) return;
    int row1, row2;
    uint64_t bits[CellWords];
    BoxCells(box, &row1, &row2, bits);
    for (int r = row1; r <= row2; r++)
        for (int w = 0; w < CellWords; w++) batch.cells[r][w] |= bits[w];
    if (BoxEmpty(batch.box)) {
        memcpy(batch.box, box, sizeof batch.box);
        return;
    }
    batch.box[0] = box[0] < batch.box[0] ? box[0] : batch.box[0];
    batch.box[1] = box[1] < batch.box[1] ? box[1] : batch.box[1];
    batch.box[2] = box[2] > batch.box[2] ? box[2] : batch.box[2];
    batch.box[3] = box[3] > batch.box[3] ? box[3] : batch.box[3];
}

// A float edge to a whole pixel edge, bounded by the box's edges (which a NaN gets as well).
static int EdgeWithin(float edge, int low, int high, int roundUp)
{
    if (!(edge > (float)low)) return low;
    if (!(edge < (float)high)) return high;
    return roundUp ? (int)std::ceil(edge) : (int)std::floor(edge);
}

// The pixels a shape can change: the rasteriser shades a pixel whose centre lies inside, so the
// whole pixels round its corners hold them all, and so does its shading box.
static void ShapeBox(const BatchVertex* vertices, int count, const int* clip, int* box, int* withinClip)
{
    float x1 = vertices[0].x, y1 = vertices[0].y, x2 = x1, y2 = y1;
    int finite = 1;
    for (int i = 0; i < count; i++) {
        float x = vertices[i].x, y = vertices[i].y;
        finite &= std::isfinite(x) && std::isfinite(y);
        x1 = x < x1 ? x : x1, x2 = x > x2 ? x : x2;
        y1 = y < y1 ? y : y1, y2 = y > y2 ? y : y2;
    }
    if (!finite) {
        memcpy(box, clip, 4 * sizeof box[0]);
        *withinClip = 0;
        return;
    }
    box[0] = EdgeWithin(x1, clip[0], clip[2], 0), box[1] = EdgeWithin(y1, clip[1], clip[3], 0);
    box[2] = EdgeWithin(x2, clip[0], clip[2], 1), box[3] = EdgeWithin(y2, clip[1], clip[3], 1);
    *withinClip = x1 >= (float)clip[0] && y1 >= (float)clip[1] && x2 <= (float)clip[2] && y2 <= (float)clip[3];
}

static const int* KeyBox(const BatchKey& key)
{
    return &key.clipX1;
}

// Equal state but for the clip box: a shape that lies within its own clip box shades the same
// pixels under any clip box that holds it.
static int JoinsBatch(const OpenBatch& batch, const BatchKey& key, const int* box, int withinClip)
{
    const size_t head = offsetof(BatchKey, clipX1), tail = offsetof(BatchKey, addressU);
    if (memcmp(&batch.key, &key, head) != 0 || memcmp((const char*)&batch.key + tail, (const char*)&key + tail,
                                                      sizeof key - tail) != 0)
        return 0;
    const int* own = KeyBox(batch.key);
    if (!memcmp(own, KeyBox(key), 4 * sizeof own[0])) return 1;
    return withinClip && !KitTest.batchInOrder && own[0] <= box[0] && own[1] <= box[1] && own[2] >= box[2] &&
           own[3] >= box[3];
}

static int OpenBatchFor(const PendingShape& shape)
{
    if (OpenCount == OpenCapacity) DrawOldestBatch();
    int slot = 0;
    for (int used = 1; used;) {
        used = 0;
        for (int i = 0; i < OpenCount; i++) used |= Order[i] == slot;
        slot += used;
    }
    OpenBatch& batch = Batches[slot];
    batch.key = shape.key;
    batch.vertexCount = batch.indexCount = batch.indexed = 0;
    batch.commutes = shape.commutes;
    // Only the cell rows its box spans were marked when the slot last held a batch.
    if (!BoxEmpty(batch.box)) {
        int row1 = CellOf(batch.box[1], CellRows), row2 = CellOf(batch.box[3] - 1, CellRows);
        memset(batch.cells[row1], 0, sizeof batch.cells[0] * (size_t)(row2 - row1 + 1));
    }
    batch.box[0] = batch.box[1] = batch.box[2] = batch.box[3] = 0;
    batch.firstRun = batch.lastRun = -1;
    Order[OpenCount++] = slot;
    return slot;
}

// An alpha blend of an opaque source at full strength weighs the target by 0 and the source by 1,
// which the blend's 8-bit arithmetic carries out exactly: such a shape (a warp or lens copying a
// render target at 255) is drawn without blending, so the rasteriser does not read the target.
static void DropBlendOfOpaqueShape(PendingShape* shape)
{
    if (shape->key.blendMode != BlendAlpha || (shape->key.features & SpriteTransparent) || KitTest.wholeSprites)
        return;
    const BatchVertex* v = &Vertices[shape->vertexAt];
    for (int i = 0; i < shape->vertexCount; i++)
        if (v[i].a != 255) return;
    shape->key.blendMode = BlendNone;
}

// The shape its caller has filled in joins the latest open batch of its state that it may reach
// past the batches opened after it, or opens one of its own.
static void PlacePendingShape()
{
    if (!Pending.active) return;
    Pending.active = 0;
    DropBlendOfOpaqueShape(&Pending);
    const PendingShape& shape = Pending;
    int box[4], withinClip;
    ShapeBox(&Vertices[shape.vertexAt], shape.vertexCount, KeyBox(shape.key), box, &withinClip);
    int slot = -1;
    for (int i = OpenCount - 1; i >= 0 && slot < 0; i--) {
        const OpenBatch& batch = Batches[Order[i]];
        if (JoinsBatch(batch, shape.key, box, withinClip)) {
            slot = Order[i];
            break;
        }
        int commutes = KitTest.batchInOrder ? 0 : shape.commutes != CommuteNone && batch.commutes == shape.commutes;
        int apart = KitTest.batchInOrder ? 0 : BoxEmpty(box) || !BatchTouches(batch, box);
        if (!commutes && !apart) break;
    }
    if (slot < 0) {
        if (KitTest.batchInOrder)
            while (OpenCount) DrawOldestBatch();
        slot = OpenBatchFor(shape);
    }
    OpenBatch& batch = Batches[slot];
    ShapeRun* last = batch.lastRun >= 0 ? &Runs[batch.lastRun] : nullptr;
    int follows = last && batch.lastRun == RunCount - 1;
    // A quad after shapes of their own indices in the same run gets its indices written out.
    int indexed = shape.indexed || (follows && last->indexed);
    uint32_t* indices = &Indices[shape.indexAt];
    if (shape.indexed)
        for (int i = 0; i < shape.indexCount; i++) indices[i] += (uint32_t)batch.vertexCount;
    else if (indexed)
        for (int i = 0; i < 6; i++) indices[i] = (uint32_t)batch.vertexCount + QuadOrder[i];
    if (follows && last->indexed == indexed) {
        last->vertexCount += shape.vertexCount;
        last->indexCount += shape.indexCount;
    } else {
        ShapeRun& run = Runs[RunCount];
        run = {slot, shape.vertexAt, shape.vertexCount, shape.indexAt, shape.indexCount, indexed,
               batch.vertexCount, batch.indexCount, -1};
        if (last)
            last->next = RunCount;
        else
            batch.firstRun = RunCount;
        batch.lastRun = RunCount++;
    }
    batch.vertexCount += shape.vertexCount;
    batch.indexCount += shape.indexCount;
    batch.indexed |= indexed;
    AddShapeBox(batch, box);
}

void FlushBatch()
{
    PlacePendingShape();
    while (OpenCount) DrawOldestBatch();
    ForgetBatch();
}

// Which draws of the kind the blend lets pass each other wherever they overlap (see above).
static int CommutingKind(int blendMode)
{
    if (blendMode != BlendAdd && blendMode != BlendSubtract) return CommuteNone;
    TargetView target;
    CurrentTargetView(&target);
    if (target.alpha) return CommuteNone;
    return blendMode == BlendAdd ? CommuteAdd : CommuteSubtract;
}

// Room for a shape under the current state, placed once it is filled in; null when it can never fit.
// box: the part of the clip box the shape may shade, or null for all of it.
static BatchVertex* ReserveShape(const DrawSource* source, int transparent, int projective, int vertexCount,
                                 int indexCount, int indexed, const int* box = nullptr)
{
    if (vertexCount <= 0 || indexCount <= 0 || vertexCount > VertexCapacity || indexCount > IndexCapacity)
        return nullptr;
    // A shape that is rasterised needs the GPU's names for its texture and target.
    if (!KitTest.skipRasterizing && NeedKitDevice() != 0) return nullptr;
    PlacePendingShape();
    if (DrawState.target == BackBufferTarget) NoteBackBufferDraw();
    GLuint texture = WhiteTexture;
    int width = 1, height = 1;
    if (source->texture >= 0) {
        int index = source->texture;
        // A target drawn into itself reads a copy of what it held before this draw.
        if (index == CurrentTargetTexture()) {
            FlushBatch();
            index = CopyToScratch(index);
        }
        KitTexture* t = KitTextureAt(index);
        if (!t) return nullptr;
        // Shapes whose rasterising is skipped are never sent: before the device names its
        // textures, they are told apart by their index.
        texture = t->id ? t->id : UnnamedTextureKey + (GLuint)index;
        width = t->width;
        height = t->height;
    }
    // Everything up to here leaves its mark on the kit's textures; what follows only fills in a
    // shape for the GPU.
    if (KitTest.skipShapes) return nullptr;
    const int clip[4] = {DrawState.clipX1, DrawState.clipY1, DrawState.clipX2, DrawState.clipY2};
    if (!box) box = clip;
    BatchKey key = {texture, width, height, DrawState.blendMode, DrawState.sampling, box[0], box[1], box[2], box[3],
                    DrawState.addressU, DrawState.addressV,
                    (transparent ? SpriteTransparent : 0) | (projective ? SpriteProjective : 0) |
                        (source->clamped ? SpriteClamped : 0),
                    DrawState.target};
    if (VertexCount + vertexCount > VertexCapacity || IndexCount + indexCount > IndexCapacity ||
        RunCount == RunCapacity)
        FlushBatch();
    Pending = {1, key, CommutingKind(key.blendMode), VertexCount, vertexCount, IndexCount, indexCount, indexed};
    BatchVertex* vertices = &Vertices[VertexCount];
    VertexCount += vertexCount;
    IndexCount += indexCount;
    return vertices;
}

BatchVertex* ReserveBatch(const DrawSource* source, int transparent, int projective, int vertexCount,
                          int indexCount, uint32_t** indices, uint32_t* base, const int* box)
{
    BatchVertex* vertices = ReserveShape(source, transparent, projective, vertexCount, indexCount, 1, box);
    if (!vertices) return nullptr;
    // The batch it joins is known once it is filled in: its numbers move there then.
    *indices = &Indices[Pending.indexAt];
    *base = 0;
    return vertices;
}

BatchVertex* ReserveQuad(const DrawSource* source, int transparent, int projective)
{
    return ReserveBoxedQuad(source, transparent, projective, nullptr);
}

BatchVertex* ReserveBoxedQuad(const DrawSource* source, int transparent, int projective, const int* box)
{
    return ReserveShape(source, transparent, projective, 4, 6, 0, box);
}

void PutBatchColor(BatchVertex* vertex, int red, int green, int blue, int alpha)
{
    vertex->r = (uint8_t)(red * DrawState.tintRed / 255);
    vertex->g = (uint8_t)(green * DrawState.tintGreen / 255);
    vertex->b = (uint8_t)(blue * DrawState.tintBlue / 255);
    vertex->a = (uint8_t)(alpha * DrawState.blendParameter / 255);
}
