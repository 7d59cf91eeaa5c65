#include <cstring>
#include "platform/graphics.h"
#include "platform/frame_repeat.h"
#include "platform/graphics_internal.h"
#include "platform/internal.h"
#include "platform/testing.h"

// Draws gather here while their state stays the same and go to the GPU as one indexed call when
// it changes, so a frame of thousands of sprites from a few sheets costs a few dozen calls. The
// arrays are fixed: nothing is allocated while drawing.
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

static BatchVertex Vertices[VertexCapacity];
static uint32_t Indices[IndexCapacity];
static uint32_t QuadPattern[PatternIndices];
static int VertexCount, IndexCount;
// Every shape in the open batch is a quad whose indices are the pattern's: Indices holds nothing yet.
static int QuadsOnly = 1;
static int StreamVertexAt, StreamIndexAt;
static int Segment;
static GLsync SegmentFences[StreamSegments];
static BatchKey Open;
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
    VertexCount = IndexCount = 0;
    QuadsOnly = 1;
}

static void ForgetSegmentFences()
{
    for (GLsync& fence : SegmentFences) {
        if (fence) glDeleteSync(fence);
        fence = 0;
    }
}

// The ring starts as one segment, which the rasteriser clears as it allocates it, and is made
// whole when that is full: the start of the game does not wait for the rest.
static int SegmentsMade;

// New storage for a ring of segments (the buffers must be bound): nothing drawn before reads it.
static void RenewStreamBuffers(int segments)
{
    SegmentsMade = segments;
    GLsizeiptr vertices = (GLsizeiptr)VertexCapacity * segments;
    GLsizeiptr indices = PatternIndices + (GLsizeiptr)IndexCapacity * segments;
    glBufferData(GL_ARRAY_BUFFER, vertices * (GLsizeiptr)sizeof(BatchVertex), nullptr, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices * (GLsizeiptr)sizeof(uint32_t), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, sizeof QuadPattern, QuadPattern);
    ForgetSegmentFences();
    Segment = 0;
    StreamVertexAt = 0;
    StreamIndexAt = PatternIndices;
}

// Moves the stream to the start of the next segment once the GPU is done with what was drawn
// from it a lap ago; should that not come within a second, the ring gets new storage instead.
static void NextStreamSegment()
{
    if (SegmentsMade < StreamSegments) {
        RenewStreamBuffers(StreamSegments);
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
            RenewStreamBuffers(StreamSegments);
            return;
        }
    }
    StreamVertexAt = Segment * VertexCapacity;
    StreamIndexAt = PatternIndices + Segment * IndexCapacity;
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
    RenewStreamBuffers(1);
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
}

int TestCountDrawCalls()
{
    return DrawCalls;
}

// Sets up the GPU for the open batch; box gets the part of the target it may touch.
static int ApplyBatchState(int* box)
{
    TargetView target;
    CurrentTargetView(&target);
    glBindFramebuffer(GL_FRAMEBUFFER, KitTextureFramebuffer(target.texture));
    glViewport(0, 0, target.width, target.height);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, target.alpha ? GL_TRUE : GL_FALSE);

    // The clip rectangle is cut to the target; texel row 0 is the top, so y needs no flip.
    int x1 = Open.clipX1 > 0 ? Open.clipX1 : 0, y1 = Open.clipY1 > 0 ? Open.clipY1 : 0;
    int x2 = Open.clipX2 < target.width ? Open.clipX2 : target.width;
    int y2 = Open.clipY2 < target.height ? Open.clipY2 : target.height;
    box[0] = x1, box[1] = y1, box[2] = x2, box[3] = y2;
    if (x1 == 0 && y1 == 0 && x2 == target.width && y2 == target.height) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        glEnable(GL_SCISSOR_TEST);
        glScissor(x1, y1, x2 > x1 ? x2 - x1 : 0, y2 > y1 ? y2 - y1 : 0);
    }

    BlendRecipe recipe = RecipeFor(Open.blendMode);
    if (recipe.enabled) {
        glEnable(GL_BLEND);
        glBlendEquationSeparate(recipe.equationRgb, recipe.equationAlpha);
        glBlendFuncSeparate(recipe.sourceRgb, recipe.destRgb, recipe.sourceAlpha, recipe.destAlpha);
    } else {
        glDisable(GL_BLEND);
    }
    int features = Open.features | (Open.addressU == AddressWrap ? SpriteWrapU : 0) |
                   (Open.addressV == AddressWrap ? SpriteWrapV : 0);
    const SpriteShader* program = UseSpriteProgram(recipe.effect, features);
    if (!program) return -1;
    glUniform2f(program->targetSize, (float)target.width, (float)target.height);
    glUniform2f(program->texelScale, 1.0f / Open.textureWidth, 1.0f / Open.textureHeight);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, Open.texture);
    glBindSampler(0, Samplers[Open.sampling]);
    return 0;
}

void FlushBatch()
{
    if (!IndexCount || KitTest.skipRasterizing) {
        ForgetBatch();
        return;
    }
    int box[4];
    if (ApplyBatchState(box) != 0) {
        ForgetBatch();
        return;
    }
    const uint32_t* indices = QuadsOnly ? QuadPattern : Indices;
    // A batch of quads draws the fixed pattern, which its vertex count decides: the frame's record
    // keeps only the indices of a mixed batch.
    NoteBatchDrawn(&Open, sizeof Open, Open.texture != WhiteTexture ? Open.texture : 0, Vertices, VertexCount,
                   QuadsOnly ? nullptr : Indices, QuadsOnly ? 0 : IndexCount);
    CountShadedTriangles(Vertices, indices, IndexCount, box[0], box[1], box[2], box[3]);
    glBindVertexArray(VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, VertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, IndexBuffer);
    // The software vertex stage fetches what is enabled, so a draw fetches only what its program reads.
    int needsRect = (Open.features & SpriteClamped) || Open.addressU == AddressWrap || Open.addressV == AddressWrap;
    glVertexAttribPointer(1, Open.features & SpriteProjective ? 3 : 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                          (void*)offsetof(BatchVertex, u));
    if (needsRect)
        glEnableVertexAttribArray(3);
    else
        glDisableVertexAttribArray(3);
    if (StreamVertexAt + VertexCount > (Segment + 1) * VertexCapacity ||
        StreamIndexAt + IndexCount > PatternIndices + (Segment + 1) * IndexCapacity)
        NextStreamSegment();
    const GLbitfield access = GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT;
    void* to = glMapBufferRange(GL_ARRAY_BUFFER, (GLintptr)StreamVertexAt * sizeof(BatchVertex),
                                (GLsizeiptr)VertexCount * sizeof(BatchVertex), access);
    if (to) memcpy(to, Vertices, (size_t)VertexCount * sizeof(BatchVertex));
    glUnmapBuffer(GL_ARRAY_BUFFER);
    int indexAt = 0;
    if (!QuadsOnly) {
        to = glMapBufferRange(GL_ELEMENT_ARRAY_BUFFER, (GLintptr)StreamIndexAt * sizeof(uint32_t),
                              (GLsizeiptr)IndexCount * sizeof(uint32_t), access);
        if (to) memcpy(to, Indices, (size_t)IndexCount * sizeof(uint32_t));
        glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER);
        indexAt = StreamIndexAt;
        StreamIndexAt += IndexCount;
    }
    // The driver is told which vertices the indices reach, so it need not find out for itself.
    glDrawRangeElementsBaseVertex(GL_TRIANGLES, 0, (GLuint)VertexCount - 1, IndexCount, GL_UNSIGNED_INT,
                                  (void*)((uintptr_t)indexAt * sizeof(uint32_t)), StreamVertexAt);
    StreamVertexAt += VertexCount;
    DrawCalls++;
    ForgetBatch();
}

// Room in the open batch, or a new batch, for a shape under the current state; null when it can never fit.
// box: the part of the clip box the shape may shade, or null for all of it.
static BatchVertex* ReserveShape(const DrawSource* source, int transparent, int projective, int vertexCount,
                                 int indexCount, const int* box = nullptr)
{
    if (vertexCount <= 0 || indexCount <= 0 || vertexCount > VertexCapacity || indexCount > IndexCapacity)
        return nullptr;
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
        texture = t->id;
        width = t->width;
        height = t->height;
    }
    const int clip[4] = {DrawState.clipX1, DrawState.clipY1, DrawState.clipX2, DrawState.clipY2};
    if (!box) box = clip;
    BatchKey key = {texture, width, height, DrawState.blendMode, DrawState.sampling, box[0], box[1], box[2], box[3],
                    DrawState.addressU, DrawState.addressV,
                    (transparent ? SpriteTransparent : 0) | (projective ? SpriteProjective : 0) |
                        (source->clamped ? SpriteClamped : 0),
                    DrawState.target};
    if (memcmp(&key, &Open, sizeof key) != 0 || VertexCount + vertexCount > VertexCapacity ||
        IndexCount + indexCount > IndexCapacity) {
        FlushBatch();
        Open = key;
    }
    BatchVertex* vertices = &Vertices[VertexCount];
    VertexCount += vertexCount;
    IndexCount += indexCount;
    return vertices;
}

BatchVertex* ReserveBatch(const DrawSource* source, int transparent, int projective, int vertexCount,
                          int indexCount, uint32_t** indices, uint32_t* base, const int* box)
{
    BatchVertex* vertices = ReserveShape(source, transparent, projective, vertexCount, indexCount, box);
    if (!vertices) return nullptr;
    int first = IndexCount - indexCount;
    // The quads before this shape get the pattern's indices written out.
    if (QuadsOnly) memcpy(Indices, QuadPattern, (size_t)first * sizeof(uint32_t));
    QuadsOnly = 0;
    *indices = &Indices[first];
    *base = (uint32_t)(VertexCount - vertexCount);
    return vertices;
}

BatchVertex* ReserveQuad(const DrawSource* source, int transparent, int projective)
{
    return ReserveBoxedQuad(source, transparent, projective, nullptr);
}

BatchVertex* ReserveBoxedQuad(const DrawSource* source, int transparent, int projective, const int* box)
{
    BatchVertex* vertices = ReserveShape(source, transparent, projective, 4, 6, box);
    if (vertices && !QuadsOnly) {
        uint32_t base = (uint32_t)(VertexCount - 4);
        for (int i = 0; i < 6; i++) Indices[IndexCount - 6 + i] = base + QuadOrder[i];
    }
    return vertices;
}

void PutBatchColor(BatchVertex* vertex, int red, int green, int blue, int alpha)
{
    vertex->r = (uint8_t)(red * DrawState.tintRed / 255);
    vertex->g = (uint8_t)(green * DrawState.tintGreen / 255);
    vertex->b = (uint8_t)(blue * DrawState.tintBlue / 255);
    vertex->a = (uint8_t)(alpha * DrawState.blendParameter / 255);
}
