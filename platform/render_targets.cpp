/*
 * Tracks which texture the kit draws into: the back buffer made by StartKitTargets, or an image's
 * texture chosen through SetRenderTarget, with DrawState.target holding the handle the game used.
 * Operations that change or read a target's pixels flush the batch first, so queued sprites land
 * before the target or its pixels change. Clears, fills, captures and copies use framebuffer
 * clears and blits, each recorded through NoteTextureBlit or NoteTargetCleared before its GL call.
 * A capture from a texture into itself goes through a scratch texture kept per size and reused
 * across calls, and StopKitTargets releases the scratches and the back buffer.
 */
#include "platform/graphics.h"
#include "platform/draw_trace.h"
#include "platform/frame_repeat.h"
#include "platform/graphics_internal.h"
#include "platform/image_effects.h"
#include "platform/images.h"
#include "platform/internal.h"

// The back buffer is a texture of its own like every target: the game draws into it with y down,
// and presentation shows it through the present rectangle.
static int BackTexture = -1;
// The texture that draws go to now. DrawState.target holds the handle the game named for it, which
// is NoTargetHandle after SelectKitTexture.
static int SelectedTexture = -1;

// Copies for a target drawn into itself, one per size in use, made once.
enum { ScratchCount = 8 };
// Each slot holds a texture number or -1. A new size takes the first free slot among the first
// seven; with all of those full, the last slot's texture is released and replaced.
static int Scratches[ScratchCount];

void StartKitTargets(int backWidth, int backHeight)
{
    StartFrameRepeats();
    BackTexture = NewKitTexture(backWidth, backHeight, nullptr, 1, 0);
    // The back buffer is selected from the start, so draws made before any SetRenderTarget land in
    // it, clipped to its whole size.
    SelectedTexture = BackTexture;
    NoteBackBufferCleared();
    for (int& s : Scratches) s = -1;
    ResetDrawState();
    SetClipRect(0, 0, backWidth, backHeight);
}

void StopKitTargets()
{
    // The batch is flushed before any texture is released, so queued draws are sent while their
    // targets still exist.
    FlushBatch();
    for (int& s : Scratches) {
        ReleaseKitTexture(s);
        s = -1;
    }
    int back = BackTexture;
    BackTexture = -1;
    SelectedTexture = -1;
    ReleaseKitTexture(back);
}

int BackBufferTexture()
{
    return BackTexture;
}

int CurrentTargetTexture()
{
    return SelectedTexture;
}

void CurrentTargetView(TargetView* out)
{
    // When KitTextureAt finds no texture, width, height and alpha come out as 0.
    KitTexture* t = KitTextureAt(SelectedTexture);
    out->texture = SelectedTexture;
    out->width = t ? t->width : 0;
    out->height = t ? t->height : 0;
    out->alpha = t ? t->alpha : 0;
}

void ForgetDeletedTarget(int texture)
{
    // If the deleted texture was the selected target, drawing goes back to the back buffer. A
    // scratch slot holding its number is emptied, so CopyToScratch will not match it later.
    SettleBackBufferFrom(texture);
    if (texture == SelectedTexture && texture != BackTexture) {
        SelectedTexture = BackTexture;
        DrawState.target = BackBufferTarget;
    }
    for (int& s : Scratches)
        if (s == texture) s = -1;
}

void CopyTexturePicture(int from, int to, int width, int height)
{
    // Nothing happens without a device. Scissor is off and all four channels are unmasked, so
    // neither the clip rectangle nor an earlier fill's alpha mask limits the whole-size
    // nearest-filtered blit.
    if (NeedKitDevice() != 0) return;
    const int whole[4] = {0, 0, width, height};
    NoteTextureBlit(from, whole, to, whole, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, KitTextureFramebuffer(from));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, KitTextureFramebuffer(to));
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Returns a scratch texture with the source's width, height and alpha that holds a copy of its
// pixels, or -1. A matching scratch is reused and overwritten; otherwise a new one is made and
// stored in a slot.
int CopyToScratch(int texture)
{
    KitTexture* source = KitTextureAt(texture);
    if (!source) return -1;
    int w = source->width, h = source->height, alpha = source->alpha;
    int chosen = -1;
    for (int& s : Scratches) {
        KitTexture* t = KitTextureAt(s);
        if (t && t->width == w && t->height == h && t->alpha == alpha) {
            chosen = s;
            break;
        }
    }
    if (chosen < 0) {
        chosen = NewKitTexture(w, h, nullptr, 1, alpha);
        if (chosen < 0) return -1;
        int slot = 0;
        while (slot < ScratchCount - 1 && Scratches[slot] >= 0) slot++;
        ReleaseKitTexture(Scratches[slot]);
        Scratches[slot] = chosen;
    }
    CopyTexturePicture(texture, chosen, w, h);
    return chosen;
}

static int SelectTexture(int texture, int handle)
{
    KitTexture* t = KitTextureAt(texture);
    // A missing or non-drawable texture gives -1 and leaves the selection unchanged.
    if (!t || !t->drawable) return -1;
    // The flush happens only when the texture or the handle changes, so reselecting the current
    // target keeps queued draws batched. The clip is reset to the whole texture every time.
    if (texture != SelectedTexture || handle != DrawState.target) FlushBatch();
    SelectedTexture = texture;
    DrawState.target = handle;
    SetClipRect(0, 0, t->width, t->height);
    return 0;
}

int SelectKitTexture(int texture)
{
    return SelectTexture(texture, NoTargetHandle);
}

int SetRenderTarget(int target)
{
    if (!IsKitGraphicsReady()) return -1;
    // BackBufferTarget selects the back buffer. Any other value must name an image, whose texture
    // is selected and clipped to its full size, with the image's handle kept in DrawState.target.
    if (target == BackBufferTarget) return SelectTexture(BackTexture, BackBufferTarget);
    ImageRecord* image = FindImage(target);
    if (!image) return -1;
    return SelectTexture(image->texture, target);
}

int GetRenderTarget()
{
    return DrawState.target;
}

int CreateRenderTarget(int width, int height, int alpha)
{
    // The flag is set only around CreateImage, so just this one image is made as a render target.
    SetCreateAsRenderTarget(1);
    int handle = CreateImage(width, height, alpha);
    SetCreateAsRenderTarget(0);
    return handle;
}

void ClearRenderTarget()
{
    KitTexture* t = KitTextureAt(SelectedTexture);
    if (!t) return;
    FlushBatch();
    if (SelectedTexture == BackTexture) NoteBackBufferCleared();
    // Skipped like any draw: on the software rasteriser a clear costs the calling thread the fill
    // of the whole target, which frames timed without their pixels must not carry.
    if (KitTest.skipRasterizing || NeedKitDevice() != 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, KitTextureFramebuffer(SelectedTexture));
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Targets with alpha clear to transparent black, and the others to opaque black.
    NoteTargetCleared(SelectedTexture, 0, 0, 0, t->alpha ? 0.0f : 1.0f, 1);
    glClearColor(0, 0, 0, t->alpha ? 0.0f : 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void FillRenderTarget(int red, int green, int blue)
{
    KitTexture* t = KitTextureAt(SelectedTexture);
    if (!t) return;
    FlushBatch();
    if (KitTest.skipRasterizing || NeedKitDevice() != 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, KitTextureFramebuffer(SelectedTexture));
    glDisable(GL_SCISSOR_TEST);
    // On a target without alpha the alpha channel is masked out, so the fill changes colour only.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, t->alpha ? GL_TRUE : GL_FALSE);
    NoteTargetCleared(SelectedTexture, red / 255.0f, green / 255.0f, blue / 255.0f, 1.0f, t->alpha);
    glClearColor(red / 255.0f, green / 255.0f, blue / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Cuts a rectangle to 0..width x 0..height; 0 when something is left.
static int CutRectangle(int* x1, int* y1, int* x2, int* y2, int width, int height)
{
    if (*x1 < 0) *x1 = 0;
    if (*y1 < 0) *y1 = 0;
    if (*x2 > width) *x2 = width;
    if (*y2 > height) *y2 = height;
    return *x2 > *x1 && *y2 > *y1 ? 0 : -1;
}

int CaptureRenderTarget(int x1, int y1, int x2, int y2, int image)
{
    ImageRecord* dest = FindImage(image);
    KitTexture* source = KitTextureAt(SelectedTexture);
    // With rasterising skipped a capture is a copy like the draws': recorded, its pixels left out,
    // so a menu that captures the screen does not start the graphics device for nothing.
    int skip = KitTest.skipRasterizing;
    if (!dest || !source || (!skip && NeedKitDevice() != 0)) return -1;
    if (SelectedTexture == BackTexture) SettleBackBuffer();
    // A rectangle cut to nothing still returns 0. The copied size is the cut rectangle trimmed to
    // the image's size: x from -50 to 300 on a 640-wide source cuts to 0..300, and a 200-wide
    // image then takes 200 columns at dest->x.
    if (CutRectangle(&x1, &y1, &x2, &y2, source->width, source->height) != 0) return 0;
    int w = x2 - x1 < dest->width ? x2 - x1 : dest->width;
    int h = y2 - y1 < dest->height ? y2 - y1 : dest->height;
    FlushBatch();
    const int fromRect[4] = {x1, y1, w, h}, toRect[4] = {dest->x, dest->y, w, h};
    if (skip) {
        NoteTextureBlit(SelectedTexture, fromRect, dest->texture, toRect, 0);
        return 0;
    }
    // When the image lives in the selected texture, the source is first copied to scratch, so the
    // blit never reads and writes the same texture.
    int from = SelectedTexture == dest->texture ? CopyToScratch(SelectedTexture) : SelectedTexture;
    NoteTextureBlit(from, fromRect, dest->texture, toRect, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, KitTextureFramebuffer(from));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, KitTextureFramebuffer(dest->texture));
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBlitFramebuffer(x1, y1, x1 + w, y1 + h, dest->x, dest->y, dest->x + w, dest->y + h, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return 0;
}

int ReadImagePixels(int image, int x, int y, int width, int height, uint8_t* rgba)
{
    // For an image, x and y are relative to its rectangle inside its texture, and the region must
    // fit within the image's width and height. For the back buffer, the bounds are the texture's
    // own size.
    int texture = BackTexture, left = 0, top = 0, right, bottom;
    if (NeedKitDevice() != 0) return -1;
    if (image == BackBufferTarget) SettleBackBuffer();
    if (image != BackBufferTarget) {
        ImageRecord* record = FindImage(image);
        if (!record) return -1;
        texture = record->texture;
        left = record->x;
        top = record->y;
        right = record->width;
        bottom = record->height;
    }
    KitTexture* t = KitTextureAt(texture);
    if (!t) return -1;
    if (image == BackBufferTarget) {
        right = t->width;
        bottom = t->height;
    }
    if (!rgba || x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > right || y + height > bottom) return -1;
    FlushBatch();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, KitTextureFramebuffer(texture));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(left + x, top + y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Drawable targets without alpha report every pixel as opaque, whatever their stored alpha
    // holds.
    if (t->drawable && !t->alpha)
        for (size_t i = 0; i < (size_t)width * height; i++) rgba[i * 4 + 3] = 255;
    return 0;
}

int CopyTargetPicture(int source)
{
    DrawSource from;
    if (ImageDrawSource(source, &from) != 0) return -1;
    KitTexture* a = KitTextureAt(from.texture);
    KitTexture* b = KitTextureAt(SelectedTexture);
    // The source must be a drawable texture of the same size as the selected one, and must differ
    // from it. The back buffer cannot be the destination; any of these failing gives -1.
    if (!a || !b || !a->drawable || from.texture == SelectedTexture || SelectedTexture == BackTexture ||
        a->width != b->width || a->height != b->height)
        return -1;
    if (DrawTraceOn) {
        DrawTraceEntry entry = {};
        entry.operation = TraceCopyTargetPicture;
        entry.image = source;
        RecordDraw(&entry);
    }
    // The general form is the plain drawing the copy stands for.
    if (KitTest.generalPasses) {
        KitDrawState saved = DrawState;
        SetBlendMode(BlendNone, 255);
        SetDrawTint(255, 255, 255);
        int traced = DrawTraceOn;
        // Tracing is paused so the copy is recorded once, as TraceCopyTargetPicture, not also as a
        // draw. Blend, tint and the rest of DrawState are restored afterwards.
        DrawTraceOn = 0;
        DrawImage(0, 0, source, 0);
        DrawTraceOn = traced;
        DrawState = saved;
        return 0;
    }
    FlushBatch();
    // With rasterising skipped, the copy changes no pixels but still returns 0.
    if (!KitTest.skipRasterizing) CopyTexturePicture(from.texture, SelectedTexture, a->width, a->height);
    return 0;
}
