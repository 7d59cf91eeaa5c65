#include <cstdlib>
#include <vector>
#include "platform/graphics_internal.h"

// Every texture of the kit, by index; a freed index is taken again by the next texture. Growth
// happens only while loading, never while drawing.
static std::vector<KitTexture> Textures;
static std::vector<int> FreeTextures;

int MaxKitTextureSize()
{
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

int NewKitTexture(int width, int height, const uint8_t* pixels, int drawable, int alpha)
{
    if (width <= 0 || height <= 0 || width > MaxKitTextureSize() || height > MaxKitTextureSize()) return -1;
    GLuint id = 0;
    glGenTextures(1, &id);
    if (!id) return -1;
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // An upload the driver cannot hold (out of memory) must fail the texture, not leave it empty;
    // errors of earlier calls are cleared first so that only this one's counts.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; i++) {}
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &id);
        return -1;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // A target without alpha reads as opaque whatever its alpha channel holds.
    if (drawable && !alpha) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
    KitTexture t = {};
    t.id = id;
    t.width = width;
    t.height = height;
    t.users = 1;
    t.drawable = drawable;
    t.alpha = alpha;
    int index;
    if (!FreeTextures.empty()) {
        index = FreeTextures.back();
        FreeTextures.pop_back();
        Textures[index] = t;
    } else {
        Textures.push_back(t);
        index = (int)Textures.size() - 1;
    }
    if (!pixels) {
        // Made images start transparent black, targets without alpha opaque black.
        glBindFramebuffer(GL_FRAMEBUFFER, KitTextureFramebuffer(index));
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, drawable && !alpha ? 1.0f : 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    return index;
}

KitTexture* KitTextureAt(int index)
{
    if (index < 0 || index >= (int)Textures.size() || !Textures[index].id) return nullptr;
    return &Textures[index];
}

void HoldKitTexture(int index)
{
    if (KitTexture* t = KitTextureAt(index)) t->users++;
}

static void DestroyKitTexture(int index)
{
    KitTexture* t = &Textures[index];
    // Draws still waiting in the batch may read it, and a target in use must be let go first.
    FlushBatch();
    ForgetDeletedTarget(index);
    if (t->framebuffer) glDeleteFramebuffers(1, &t->framebuffer);
    glDeleteTextures(1, &t->id);
    free(t->source);
    *t = KitTexture{};
    FreeTextures.push_back(index);
}

void ReleaseKitTexture(int index)
{
    KitTexture* t = KitTextureAt(index);
    if (!t) return;
    if (--t->users <= 0) DestroyKitTexture(index);
}

void UploadKitTexture(int index, const uint8_t* pixels)
{
    KitTexture* t = KitTextureAt(index);
    if (!t || !pixels) return;
    FlushBatch();
    glBindTexture(GL_TEXTURE_2D, t->id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t->width, t->height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

GLuint KitTextureFramebuffer(int index)
{
    KitTexture* t = KitTextureAt(index);
    if (!t) return 0;
    if (!t->framebuffer) {
        glGenFramebuffers(1, &t->framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->id, 0);
    }
    return t->framebuffer;
}

int KitTextureSlots()
{
    return (int)Textures.size();
}

int CountKitTextures()
{
    return (int)(Textures.size() - FreeTextures.size());
}

void DeleteAllKitTextures()
{
    for (int i = 0; i < (int)Textures.size(); i++)
        if (Textures[i].id) DestroyKitTexture(i);
    Textures.clear();
    FreeTextures.clear();
    Textures.shrink_to_fit();
    FreeTextures.shrink_to_fit();
}
