#include <cstring>
#include "platform/graphics.h"
#include "platform/graphics_internal.h"
#include "platform/testing.h"

// Draws gather here while their state stays the same and go to the GPU as one indexed call when
// it changes, so a frame of thousands of sprites from a few sheets costs a few dozen calls. The
// arrays are fixed: nothing is allocated while drawing.
enum { VertexCapacity = 65536, IndexCapacity = VertexCapacity * 3 };

struct BatchKey {
    GLuint texture;
    int blendMode;
    int sampling;
    int clipX1, clipY1, clipX2, clipY2;
    int addressU, addressV;
    int transparent;
    int target;
};

struct BlendRecipe {
    int effect;   // how the fragment shader shapes its output for the blend equation below
    int enabled;
    GLenum equationRgb, sourceRgb, destRgb;
    GLenum equationAlpha, sourceAlpha, destAlpha;
    int alphaTest;   // with the transparency flag, pixels of alpha 0 are left out
};

static BatchVertex Vertices[VertexCapacity];
static uint32_t Indices[IndexCapacity];
static int VertexCount, IndexCount;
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
        return {0, 1, add, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, add, GL_ONE, GL_ONE_MINUS_SRC_ALPHA, 0};
    case BlendAdd:
        return {0, 1, add, GL_SRC_ALPHA, GL_ONE, add, GL_ONE, GL_ONE_MINUS_SRC_ALPHA, 0};
    case BlendSubtract:
        return {0, 1, GL_FUNC_REVERSE_SUBTRACT, GL_SRC_ALPHA, GL_ONE, add, GL_ONE, GL_ONE_MINUS_SRC_ALPHA, 0};
    case BlendMultiply:
        return {3, 1, add, GL_ZERO, GL_SRC_COLOR, add, GL_ZERO, GL_ONE, 1};
    case BlendInvert:
        return {4, 1, add, GL_ONE_MINUS_DST_COLOR, GL_ONE_MINUS_SRC_COLOR, add, GL_ZERO, GL_ONE, 0};
    case BlendAlphaInverted:
        return {1, 1, add, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, add, GL_ONE, GL_ONE_MINUS_SRC_ALPHA, 0};
    case BlendMultiplyMasked:
        return {2, 1, add, GL_ZERO, GL_SRC_COLOR, add, GL_ZERO, GL_ONE, 0};
    default:
        return {5, 0, add, GL_ONE, GL_ZERO, add, GL_ONE, GL_ZERO, 1};
    }
}

int StartKitBatcher()
{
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
    VertexCount = IndexCount = 0;
    DrawCalls = 0;
    return 0;
}

void StopKitBatcher()
{
    VertexCount = IndexCount = 0;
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

static void ApplyBatchState()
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
    glEnable(GL_SCISSOR_TEST);
    glScissor(x1, y1, x2 > x1 ? x2 - x1 : 0, y2 > y1 ? y2 - y1 : 0);

    BlendRecipe recipe = RecipeFor(Open.blendMode);
    if (recipe.enabled) {
        glEnable(GL_BLEND);
        glBlendEquationSeparate(recipe.equationRgb, recipe.equationAlpha);
        glBlendFuncSeparate(recipe.sourceRgb, recipe.destRgb, recipe.sourceAlpha, recipe.destAlpha);
    } else {
        glDisable(GL_BLEND);
    }
    glUseProgram(SpriteProgram.program);
    glUniform2f(SpriteProgram.targetSize, (float)target.width, (float)target.height);
    glUniform1i(SpriteProgram.transparent, Open.transparent);
    glUniform1i(SpriteProgram.effect, recipe.effect);
    glUniform1i(SpriteProgram.alphaTest, recipe.alphaTest && Open.transparent);
    glUniform2i(SpriteProgram.wrap, Open.addressU == AddressWrap, Open.addressV == AddressWrap);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, Open.texture);
    glBindSampler(0, Samplers[Open.sampling]);
}

void FlushBatch()
{
    if (!IndexCount) {
        VertexCount = 0;
        return;
    }
    ApplyBatchState();
    glBindVertexArray(VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, VertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)VertexCount * sizeof(BatchVertex), Vertices, GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, IndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)IndexCount * sizeof(uint32_t), Indices, GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, IndexCount, GL_UNSIGNED_INT, nullptr);
    DrawCalls++;
    VertexCount = IndexCount = 0;
}

BatchVertex* ReserveBatch(const DrawSource* source, int transparent, int vertexCount, int indexCount,
                          uint32_t** indices, uint32_t* base)
{
    if (vertexCount <= 0 || indexCount <= 0 || vertexCount > VertexCapacity || indexCount > IndexCapacity)
        return nullptr;
    GLuint texture = WhiteTexture;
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
    }
    BatchKey key = {texture, DrawState.blendMode, DrawState.sampling, DrawState.clipX1, DrawState.clipY1,
                    DrawState.clipX2, DrawState.clipY2, DrawState.addressU, DrawState.addressV,
                    transparent ? 1 : 0, DrawState.target};
    if (memcmp(&key, &Open, sizeof key) != 0 || VertexCount + vertexCount > VertexCapacity ||
        IndexCount + indexCount > IndexCapacity) {
        FlushBatch();
        Open = key;
    }
    BatchVertex* vertices = &Vertices[VertexCount];
    *indices = &Indices[IndexCount];
    *base = (uint32_t)VertexCount;
    VertexCount += vertexCount;
    IndexCount += indexCount;
    return vertices;
}

void PutBatchColor(BatchVertex* vertex, int red, int green, int blue, int alpha)
{
    vertex->r = (uint8_t)(red * DrawState.tintRed / 255);
    vertex->g = (uint8_t)(green * DrawState.tintGreen / 255);
    vertex->b = (uint8_t)(blue * DrawState.tintBlue / 255);
    vertex->a = (uint8_t)(alpha * DrawState.blendParameter / 255);
}
