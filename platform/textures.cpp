#include <cstdlib>
#include <cstring>
#include <vector>
#include "platform/frame_repeat.h"
#include "platform/graphics_internal.h"
#include "platform/internal.h"
#include "platform/log.h"

// Every texture of the kit, by index; a freed index is taken again by the next texture. Growth
// happens only while loading, never while drawing.
static std::vector<KitTexture> Textures;
static std::vector<int> FreeTextures;
// A texture made empty may still wait for its storage: cleared by a walk that finds none.
static int StorageMayWait;

int MaxKitTextureSize()
{
    if (NeedKitDevice() != 0) return 0;
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

// Every driver the kit runs on holds textures of this side: a smaller one is named without asking
// the driver while the device is still to be made (TestDeferWindow). The game's pictures and
// targets are all within it.
enum { SideEveryDriverHolds = 4096 };

// The texture's name with the kit's sampling settings.
static int GiveKitTextureName(KitTexture* t)
{
    GLuint id = 0;
    glGenTextures(1, &id);
    if (!id) return -1;
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // A target without alpha reads as opaque whatever its alpha channel holds.
    if (t->drawable && !t->alpha) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
    t->id = id;
    return 0;
}

// A texture of the given size, named when the device is made, its storage not yet made.
static int NameKitTexture(KitTexture* t, int width, int height, int drawable, int alpha)
{
    if (width <= 0 || height <= 0) return -1;
    int asked = IsKitDeviceReady() || width > SideEveryDriverHolds || height > SideEveryDriverHolds;
    if (asked && (width > MaxKitTextureSize() || height > MaxKitTextureSize())) return -1;
    *t = KitTexture{};
    t->live = 1;
    t->width = width;
    t->height = height;
    t->users = 1;
    t->drawable = drawable;
    t->alpha = alpha;
    return IsKitDeviceReady() ? GiveKitTextureName(t) : 0;
}

static const TexelForm FourChannels = {4, {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA}};

// Earlier errors are cleared first, so that only this upload's counts: one the driver cannot hold
// (out of memory) must fail the texture, not leave it empty.
static int UploadTexels(KitTexture* t, GLint internalFormat, GLenum format, const uint8_t* pixels)
{
    glBindTexture(GL_TEXTURE_2D, t->id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; i++) {}
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, t->width, t->height, 0, format, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (glGetError() != GL_NO_ERROR) return -1;
    t->stored = 1;
    return 0;
}

// Stores texels of the form (rows packed) and sets the swizzle that shows them as RGBA.
static int StoreTexels(KitTexture* t, const uint8_t* texels, const TexelForm& form)
{
    GLint internalFormat = form.channels == 1 ? GL_R8 : form.channels == 2 ? GL_RG8 : GL_RGBA8;
    GLenum format = form.channels == 1 ? GL_RED : form.channels == 2 ? GL_RG : GL_RGBA;
    if (UploadTexels(t, internalFormat, format, texels) != 0) return -1;
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, form.swizzle);
    t->form = form;
    return 0;
}

// A texture made empty (a target, a made image, a capture) is filled by drawing, so it is stored
// in the window's byte order, BGRA: the picture presented into the window, and copies between such
// textures, are then plain copies, not a shaded pass on a software rasteriser. The unsized format
// lets the driver follow the upload's layout. -1 when the driver cannot hold it.
static int StoreEmptyKitTexture(KitTexture* t)
{
    return UploadTexels(t, GL_RGBA, GL_BGRA, nullptr);
}

// A decoded picture in the fewest channels that hold its texels. A texture read as a target keeps
// four: drawing into it writes them all.
static int StorePicture(KitTexture* t, const uint8_t* pixels)
{
    size_t count = (size_t)t->width * t->height;
    TexelForm form = FourChannels;
    if (t->form.channels != 4 && !t->framebuffer) FindTexelForm(pixels, count, &form);
    uint8_t* packed = form.channels < 4 ? (uint8_t*)malloc(count * (size_t)form.channels) : nullptr;
    if (!packed) return StoreTexels(t, pixels, FourChannels);
    PackTexels(pixels, count, form, packed);
    int result = StoreTexels(t, packed, form);
    free(packed);
    return result;
}

// A picture stored in fewer channels is stored again in four before it is drawn into or read as a
// target, as the sampler showed it.
static void WidenKitTexture(KitTexture* t)
{
    size_t count = (size_t)t->width * t->height;
    uint8_t* stored = (uint8_t*)malloc(count * (size_t)t->form.channels);
    uint8_t* rgba = (uint8_t*)malloc(count * 4);
    if (stored && rgba) {
        glBindTexture(GL_TEXTURE_2D, t->id);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, t->form.channels == 1 ? GL_RED : GL_RG, GL_UNSIGNED_BYTE, stored);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        WidenTexels(stored, count, t->form, rgba);
        if (StoreTexels(t, rgba, FourChannels) != 0) AppendKitLog("a picture could not be widened for drawing\n");
    } else {
        AppendKitLog("no memory to widen a picture for drawing\n");
    }
    free(stored);
    free(rgba);
}

static int AddKitTexture(const KitTexture& t)
{
    int index = (int)Textures.size();
    if (!FreeTextures.empty()) {
        index = FreeTextures.back();
        FreeTextures.pop_back();
        Textures[index] = t;
    } else {
        Textures.push_back(t);
    }
    NoteTextureMade(index);
    return index;
}

// Made images start transparent black, targets without alpha opaque black. The clear may come in
// the middle of a draw's set-up, so it leaves the state it touches as it was.
static void ClearMadeKitTexture(int index)
{
    const KitTexture* t = KitTextureAt(index);
    GLint read = 0, draw = 0;
    GLboolean mask[4], scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLfloat color[4];
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, color);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, KitTextureFramebuffer(index));
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, t->drawable && !t->alpha ? 1.0f : 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(color[0], color[1], color[2], color[3]);
    glColorMask(mask[0], mask[1], mask[2], mask[3]);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, (GLuint)read);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, (GLuint)draw);
}

int NewKitTexture(int width, int height, const uint8_t* pixels, int drawable, int alpha)
{
    // Made empty, it waits for the device as a texture made empty at its first use does.
    if (!pixels && !IsKitDeviceReady()) return NewEmptyKitTexture(width, height, drawable, alpha);
    if (pixels && NeedKitDevice() != 0) return -1;
    KitTexture t;
    if (NameKitTexture(&t, width, height, drawable, alpha) != 0) return -1;
    if ((pixels ? UploadTexels(&t, GL_RGBA8, GL_RGBA, pixels) : StoreEmptyKitTexture(&t)) != 0) {
        glDeleteTextures(1, &t.id);
        return -1;
    }
    int index = AddKitTexture(t);
    if (!pixels) ClearMadeKitTexture(index);
    return index;
}

// The game makes its render targets at its start, and many wait for a stage or a menu before
// anything is drawn into them: their storage, which the software rasteriser allocates and the
// clear fills page by page, is made when they are first used.
int NewEmptyKitTexture(int width, int height, int drawable, int alpha)
{
    KitTexture t;
    if (NameKitTexture(&t, width, height, drawable, alpha) != 0) return -1;
    t.storageWaits = 1;
    StorageMayWait = 1;
    return AddKitTexture(t);
}

// -1 when the driver cannot hold it: the texture then stays without texels.
static int MakeWaitingStorage(int index)
{
    KitTexture* t = KitTextureAt(index);
    t->storageWaits = 0;
    if (StoreEmptyKitTexture(t) != 0) {
        AppendKitLog("an image could not be made\n");
        return -1;
    }
    ClearMadeKitTexture(index);
    return 0;
}

int MakeNextWaitingStorage()
{
    if (!StorageMayWait) return 0;
    for (int i = 0; i < (int)Textures.size(); i++) {
        if (!Textures[i].id || !Textures[i].storageWaits) continue;
        MakeWaitingStorage(i);
        return 1;
    }
    StorageMayWait = 0;
    return 0;
}

int CountWaitingStorages()
{
    int waiting = 0;
    for (const KitTexture& t : Textures) waiting += t.id && t.storageWaits;
    return waiting;
}

// A texture for a picture still to upload.
static int NameWaitingKitTexture(KitTexture* t, int width, int height)
{
    if (NameKitTexture(t, width, height, 0, 1) != 0) return -1;
    // The tests' switch counts when the picture is loaded, not when it is first drawn.
    if (KitTest.fourChannelPictures) t->form = FourChannels;
    return 0;
}

int NewPictureKitTexture(int width, int height, DecodedImage* picture)
{
    KitTexture t;
    if (NameWaitingKitTexture(&t, width, height) != 0) return -1;
    t.picture = *picture;
    *picture = DecodedImage{};
    return AddKitTexture(t);
}

int NewEncodedKitTexture(int width, int height, uint8_t* bytes, size_t size)
{
    KitTexture t;
    if (NameWaitingKitTexture(&t, width, height) != 0) return -1;
    t.encoded = bytes;
    t.encodedSize = size;
    return AddKitTexture(t);
}

int KitTextureWaits(const KitTexture* t)
{
    return t->picture.pixels || t->encoded;
}

// A file that no longer decodes to the size it had at the load leaves the texture transparent, as
// an image that did not load draws nothing. A sheet's atlas is laid out where it is decoded.
static int DecodeWaitingPicture(KitTexture* t)
{
    DecodedImage picture;
    ReservePictureBuffer((size_t)t->width * t->height * 4);
    const char* path = t->source ? t->source : "(memory)";
    int decoded = DecodeImageBytesReused(path, t->encoded, t->encodedSize, &picture) == 0;
    free(t->encoded);
    t->encoded = nullptr;
    int fits = t->tileColumns ? TilesFitSheet(&picture, t) : picture.width == t->width && picture.height == t->height;
    if (decoded && fits) {
        if (t->keyed) ApplyColorKey(&picture, t->keyColor);
        t->picture = picture;
        return 0;
    }
    if (decoded) FreeDecodedImage(&picture);
    AppendKitLogFormatted("%s: picture could not be decoded\n", path);
    if (AllocateDecodedImage(t->width, t->height, &t->picture) == 0)
        memset(t->picture.pixels, 0, (size_t)t->width * t->height * 4);
    return -1;
}

int SettleKitTexture(int index)
{
    KitTexture* t = KitTextureAt(index);
    if (!t) return -1;
    if ((t->storageWaits || KitTextureWaits(t)) && NeedKitDevice() != 0) return -1;
    if (t->storageWaits) return MakeWaitingStorage(index);
    int decoded = t->encoded ? DecodeWaitingPicture(t) : 0;
    if (!t->picture.pixels) return decoded;
    DecodedImage picture = t->picture;
    t->picture = DecodedImage{};
    int result = t->tileColumns ? LayOutTileAtlas(&picture, t) : 0;
    if (result == 0 && (picture.width != t->width || picture.height != t->height)) result = -1;
    // A target's storage stays as its framebuffer holds it.
    if (result == 0 && t->framebuffer) {
        glBindTexture(GL_TEXTURE_2D, t->id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t->width, t->height, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels);
    } else if (result == 0) {
        result = StorePicture(t, picture.pixels);
    }
    FreeDecodedImage(&picture);
    NoteTextureUploaded(index);
    t->visibleGeneration = t->visibleFound ? t->generation : 0;
    return decoded != 0 ? decoded : result;
}

KitTexture* KitTextureAt(int index)
{
    if (index < 0 || index >= (int)Textures.size() || !Textures[index].live) return nullptr;
    return &Textures[index];
}

KitTexture* KitTextureWithId(GLuint id)
{
    // Textures made before the device have no name yet: none of them is the name 0.
    if (!id) return nullptr;
    for (KitTexture& t : Textures)
        if (t.live && t.id == id) return &t;
    return nullptr;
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
    if (t->id) glDeleteTextures(1, &t->id);
    free(t->source);
    free(t->encoded);
    FreeDecodedImage(&t->picture);
    *t = KitTexture{};
    FreeTextures.push_back(index);
}

void ReleaseKitTexture(int index)
{
    KitTexture* t = KitTextureAt(index);
    if (!t) return;
    if (--t->users <= 0) DestroyKitTexture(index);
}

void RefillKitTexture(int index, DecodedImage* picture)
{
    KitTexture* t = KitTextureAt(index);
    if (!t) return;
    FreeDecodedImage(&t->picture);
    free(t->encoded);
    t->encoded = nullptr;
    t->picture = *picture;
    *picture = DecodedImage{};
    // The images' visible rectangles were found in the picture this one replaces.
    t->visibleFound = 0;
    if (t->stored) {
        // Draws still waiting in the batch read the picture the texture held when they were made.
        FlushBatch();
        SettleKitTexture(index);
    }
}

void WriteKitTexels(int index, int x, int y, int width, int height, const uint8_t* rgba)
{
    KitTexture* t = KitTextureAt(index);
    if (!t || x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > t->width || y + height > t->height) return;
    if (!t->storageWaits && !KitTextureWaits(t)) {
        glBindTexture(GL_TEXTURE_2D, t->id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        NoteTextureUploaded(index);
        return;
    }
    // Its storage is still to be made (with the device, TestDeferWindow): the texels wait in the
    // picture it is filled with then, transparent black elsewhere as a made texture starts.
    if (t->storageWaits) {
        if (AllocateDecodedImage(t->width, t->height, &t->picture) != 0) return;
        if (!t->picture.anonymous) memset(t->picture.pixels, 0, (size_t)t->width * t->height * 4);
        t->storageWaits = 0;
        // Stored as a made texture is: later writes go in as four channels.
        t->form = FourChannels;
    }
    for (int row = 0; row < height; row++)
        memcpy(&t->picture.pixels[((size_t)(y + row) * t->width + x) * 4], &rgba[(size_t)row * width * 4],
               (size_t)width * 4);
    NoteTextureUploaded(index);
}

GLuint KitTextureFramebuffer(int index)
{
    KitTexture* t = KitTextureAt(index);
    if (!t || NeedKitDevice() != 0) return 0;
    // What is drawn into it or read from it lies over its picture.
    SettleKitTexture(index);
    if (t->form.channels && t->form.channels < 4) WidenKitTexture(t);
    if (!t->framebuffer) {
        // Callers bind the read and the draw framebuffer one after the other, so making this one
        // must leave both bindings as they were.
        GLint read = 0, draw = 0;
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
        glGenFramebuffers(1, &t->framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t->framebuffer);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->id, 0);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, (GLuint)read);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, (GLuint)draw);
    }
    return t->framebuffer;
}

int KitTextureSlots()
{
    return (int)Textures.size();
}

int NameWaitingKitTextures()
{
    int result = 0;
    for (KitTexture& t : Textures)
        if (t.live && !t.id && GiveKitTextureName(&t) != 0) result = -1;
    return result;
}

int CountKitTextures()
{
    return (int)(Textures.size() - FreeTextures.size());
}

void DeleteAllKitTextures()
{
    for (int i = 0; i < (int)Textures.size(); i++)
        if (Textures[i].live) DestroyKitTexture(i);
    Textures.clear();
    FreeTextures.clear();
    StorageMayWait = 0;
    Textures.shrink_to_fit();
    FreeTextures.shrink_to_fit();
}
