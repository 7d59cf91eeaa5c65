#include <cstring>
#include "platform/graphics.h"
#include "platform/graphics_internal.h"
#include "platform/image_pass.h"
#include "platform/internal.h"

// Drawings a caller keeps in a target of their own: a picture scaled behind a menu is drawn once
// while the picture stands still, and copied each frame, not drawn again. A record holds the
// generations of the pictures read and the one the drawing left in its target; a drawing that
// would read the same pictures into a target nothing has written since would give the pixels
// already there. One record per target, oldest replaced.
enum { KeptDrawingSlots = 8, MaxKeptSources = 12 };
struct KeptDrawing {
    int target;   // texture
    unsigned long long key;
    int sourceCount;
    DrawSource sources[MaxKeptSources];   // a sheet's cells share their texture: the rectangle tells them apart
    uint64_t sourceGenerations[MaxKeptSources];
    uint64_t targetGeneration;
};
static KeptDrawing KeptDrawings[KeptDrawingSlots];
static int KeptDrawingCount, NextKeptDrawing;

static int TextureOfImage(int image)
{
    DrawSource source;
    return ImageDrawSource(image, &source) == 0 ? source.texture : -1;
}

// Where the images lie, or -1 when one is bad, too many, or in the target itself.
static int SourcesOf(int target, const int* images, int count, DrawSource* out)
{
    if (target < 0 || count < 0 || count > MaxKeptSources) return -1;
    for (int i = 0; i < count; i++)
        if (ImageDrawSource(images[i], &out[i]) != 0 || out[i].texture < 0 || out[i].texture == target) return -1;
    return 0;
}

static int SameSource(const DrawSource& a, const DrawSource& b)
{
    return a.texture == b.texture && a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

static KeptDrawing* RecordOf(int target)
{
    for (int i = 0; i < KeptDrawingCount; i++)
        if (KeptDrawings[i].target == target) return &KeptDrawings[i];
    return nullptr;
}

int TargetKeepsDrawing(int target, unsigned long long key, const int* images, int imageCount)
{
    // The general forms are what kept drawings are checked against; with rasterising skipped no
    // generation moves.
    if (KitTest.generalPasses || KitTest.skipRasterizing) return 0;
    int texture = TextureOfImage(target);
    DrawSource sources[MaxKeptSources];
    if (SourcesOf(texture, images, imageCount, sources) != 0) return 0;
    FlushBatch();
    const KeptDrawing* k = RecordOf(texture);
    if (!k || k->key != key || k->sourceCount != imageCount || PassInputGeneration(texture) != k->targetGeneration)
        return 0;
    for (int i = 0; i < imageCount; i++)
        if (!SameSource(k->sources[i], sources[i]) ||
            PassInputGeneration(sources[i].texture) != k->sourceGenerations[i])
            return 0;
    return 1;
}

void NoteKeptDrawing(int target, unsigned long long key, const int* images, int imageCount)
{
    if (KitTest.generalPasses || KitTest.skipRasterizing) return;
    int texture = TextureOfImage(target);
    DrawSource sources[MaxKeptSources];
    KeptDrawing* k = RecordOf(texture);
    if (SourcesOf(texture, images, imageCount, sources) != 0) {
        if (k) k->targetGeneration = 0;   // generations start at 1: the record never matches again
        return;
    }
    // The drawing's last batch renews the target's generation only once it is sent.
    FlushBatch();
    if (!k) {
        if (KeptDrawingCount < KeptDrawingSlots) {
            k = &KeptDrawings[KeptDrawingCount++];
        } else {
            k = &KeptDrawings[NextKeptDrawing];
            NextKeptDrawing = (NextKeptDrawing + 1) % KeptDrawingSlots;
        }
    }
    k->target = texture;
    k->key = key;
    k->sourceCount = imageCount;
    for (int i = 0; i < imageCount; i++) {
        k->sources[i] = sources[i];
        k->sourceGenerations[i] = PassInputGeneration(sources[i].texture);
    }
    k->targetGeneration = PassInputGeneration(texture);
}

void ForgetKeptDrawings()
{
    KeptDrawingCount = NextKeptDrawing = 0;
}
