// Plain copies of a whole picture skip the sprite pipeline: a target copied one to one into
// another of the same size goes by a framebuffer blit, and the picture stretched into the back
// buffer is held until presentation, which scales it straight into the window. On a software
// rasteriser a blit costs a small part of a textured full-screen quad, and the present makes one
// pass instead of two.
#include "platform/graphics.h"
#include "platform/graphics_internal.h"
#include "platform/frame_repeat.h"
#include "platform/internal.h"

// The picture waiting to be presented: a whole texture over an axis-aligned box of the back buffer.
struct PendingPicture {
    int waiting;
    DrawSource source;
    float x1, y1, x2, y2;
    int sampling;
};
static PendingPicture Pending;
// Something other than a waiting picture was drawn into the back buffer since the last present.
static int BackBufferDrawn;

static int IsWhole(float value, float wanted)
{
    return value == wanted;
}

static int IsInteger(float value)
{
    return value == (float)(int)value;
}

// A plain copy: the whole of a target, unmirrored, as an axis-aligned box with integer
// corners, replacing what lies under it (no blend, tint, transparency or clip) in an opaque
// target. Nearest and bilinear sampling agree there: one to one, every sample falls on a texel
// centre (the anisotropic filter of a software rasteriser need not).
static int IsPlainCopy(const DrawSource& source, const float* xs, const float* ys, const float* texels,
                       int transparent, const TargetView& target)
{
    if (KitTest.spriteCopies || transparent || source.texture < 0 || source.texture == target.texture) return 0;
    if (DrawState.blendMode != BlendNone || DrawState.tintRed != 255 || DrawState.tintGreen != 255 ||
        DrawState.tintBlue != 255)
        return 0;
    if (DrawState.sampling == SamplingAnisotropic) return 0;
    if (DrawState.addressU != AddressClamp || DrawState.addressV != AddressClamp) return 0;
    KitTexture* from = KitTextureAt(source.texture);
    // The source's alpha is not read without transparency, and an opaque target reads its own
    // alpha as 1 whatever the blit leaves there.
    if (!from || !from->drawable || target.alpha) return 0;
    if (source.x != 0 || source.y != 0 || source.width != from->width || source.height != from->height) return 0;
    if (!IsWhole(texels[0], 0) || !IsWhole(texels[1], 0) || !IsWhole(texels[2], (float)from->width) ||
        !IsWhole(texels[3], (float)from->height))
        return 0;
    if (xs[0] != xs[3] || xs[1] != xs[2] || ys[0] != ys[1] || ys[2] != ys[3]) return 0;
    if (!(xs[0] < xs[1]) || !(ys[0] < ys[2])) return 0;
    for (int i = 0; i < 4; i++)
        if (!IsInteger(xs[i]) || !IsInteger(ys[i])) return 0;
    return DrawState.clipX1 <= 0 && DrawState.clipY1 <= 0 && DrawState.clipX2 >= target.width &&
           DrawState.clipY2 >= target.height;
}

static void BlitTexture(int from, int to, int width, int height)
{
    if (KitTest.skipRasterizing) return;
    CopyTexturePicture(from, to, width, height);
}

int TryDirectCopy(const DrawSource& source, const float* xs, const float* ys, const float* texels, int transparent)
{
    TargetView target;
    CurrentTargetView(&target);
    if (!IsPlainCopy(source, xs, ys, texels, transparent, target)) return 0;
    if (target.texture == BackBufferTexture()) {
        if (BackBufferDrawn || Pending.waiting) return 0;
        FlushBatch();
        Pending = {1, source, xs[0], ys[0], xs[2], ys[2], DrawState.sampling};
        return 1;
    }
    if (xs[0] != 0 || ys[0] != 0 || xs[2] != target.width || ys[2] != target.height) return 0;
    if (source.width != target.width || source.height != target.height) return 0;
    FlushBatch();
    BlitTexture(source.texture, target.texture, target.width, target.height);
    return 1;
}

void NoteBackBufferDraw()
{
    SettleBackBuffer();
    BackBufferDrawn = 1;
}

void NoteBackBufferCleared()
{
    Pending.waiting = 0;
    BackBufferDrawn = 0;
}

void SettleBackBuffer()
{
    if (!Pending.waiting) return;
    PendingPicture picture = Pending;
    Pending.waiting = 0;
    BackBufferDrawn = 1;
    KitDrawState saved = DrawState;
    SetRenderTarget(BackBufferTarget);
    SetBlendMode(BlendNone, 255);
    SetDrawTint(255, 255, 255);
    SetSamplingMode(picture.sampling);
    SetTextureAddressing(AddressClamp, AddressClamp);
    DrawSourceBox(picture.source, picture.x1, picture.y1, picture.x2, picture.y2);
    FlushBatch();
    if (SetRenderTarget(saved.target) != 0) saved.target = BackBufferTarget;
    DrawState = saved;
}

int PresentPendingPicture(int windowWidth, int windowHeight, const double* present)
{
    if (!Pending.waiting || BackBufferDrawn) return 0;
    BlitToWindow(Pending.source.texture, Pending.x1, Pending.y1, Pending.x2, Pending.y2, present, windowWidth,
                 windowHeight, Pending.sampling != SamplingNearest);
    Pending.waiting = 0;
    return 1;
}

void SettleBackBufferFrom(int texture)
{
    if (Pending.waiting && Pending.source.texture == texture) SettleBackBuffer();
}

void NoteFramePresented()
{
    BackBufferDrawn = 0;
}

int WaitingPicture(DrawSource* source, float* box, int* sampling)
{
    if (!Pending.waiting || BackBufferDrawn) return 0;
    *source = Pending.source;
    box[0] = Pending.x1, box[1] = Pending.y1, box[2] = Pending.x2, box[3] = Pending.y2;
    *sampling = Pending.sampling;
    return 1;
}

void DropWaitingPicture()
{
    Pending.waiting = 0;
}
