#include "platform/image_pass.h"
#include <cstring>
#include "platform/internal.h"
#include "platform/testing_kept.h"

// A pass remembered with the generations of what it read and the one it left in its destination.
// Asked again with the same settings over inputs nothing has written since, into a destination
// nothing has written since, it would draw the pixels already there: the blurred still behind a
// menu is computed once, not every frame. One record per destination rectangle, oldest replaced.
enum { KeptPassSlots = 16 };
struct KeptPass {
    PassSettings settings;
    PassRect source, second, destination;
    uint64_t sourceGeneration, secondGeneration, destinationGeneration;
};
static KeptPass KeptPasses[KeptPassSlots];
static int KeptPassCount, NextKeptPass;
static int64_t PassesKept;

int SamePassRect(const PassRect* a, const PassRect* b)
{
    return a->texture == b->texture && a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height;
}

static int SameRect(const PassRect& a, const PassRect& b)
{
    return SamePassRect(&a, &b);
}

static int SameSettings(const PassSettings& a, const PassSettings& b)
{
    if (a.mode != b.mode || a.taps != b.taps || memcmp(a.param0, b.param0, sizeof a.param0) != 0 ||
        memcmp(a.param1, b.param1, sizeof a.param1) != 0 || memcmp(a.select, b.select, sizeof a.select) != 0)
        return 0;
    if (a.mode != PassGauss) return 1;
    size_t taps = (size_t)(a.taps < 0 ? 0 : a.taps > MaxGaussTaps ? MaxGaussTaps : a.taps);
    return memcmp(a.weights, b.weights, taps * sizeof(float)) == 0 &&
           memcmp(a.offsets, b.offsets, taps * sizeof(float)) == 0;
}

uint64_t PassInputGeneration(int texture)
{
    KitTexture* t = KitTextureAt(texture);
    return t ? t->generation : 0;
}

static KeptPass* RecordFor(const PassRect& destination)
{
    for (int i = 0; i < KeptPassCount; i++)
        if (SameRect(KeptPasses[i].destination, destination)) return &KeptPasses[i];
    return nullptr;
}

int PassIsKept(const PassSettings* settings, const PassRect* source, const PassRect* second,
               const PassRect* destination)
{
    // The general forms are what kept passes are checked against; with rasterising skipped no
    // generation moves.
    if (KitTest.generalPasses || KitTest.skipRasterizing) return 0;
    const PassRect& other = second ? *second : *source;
    const KeptPass* k = RecordFor(*destination);
    if (!k || !SameRect(k->source, *source) || !SameRect(k->second, other) || !SameSettings(k->settings, *settings))
        return 0;
    uint64_t generation = PassInputGeneration(destination->texture);
    if (!generation || generation != k->destinationGeneration || PassInputGeneration(source->texture) != k->sourceGeneration ||
        PassInputGeneration(other.texture) != k->secondGeneration)
        return 0;
    PassesKept++;
    return 1;
}

void RememberPass(const PassSettings* settings, const PassRect* source, const PassRect* second,
                  const PassRect* destination, uint64_t sourceGeneration, uint64_t secondGeneration)
{
    if (KitTest.generalPasses || KitTest.skipRasterizing) return;
    KeptPass* k = RecordFor(*destination);
    if (!k) {
        if (KeptPassCount < KeptPassSlots) {
            k = &KeptPasses[KeptPassCount++];
        } else {
            k = &KeptPasses[NextKeptPass];
            NextKeptPass = (NextKeptPass + 1) % KeptPassSlots;
        }
    }
    // A pass that read its own destination has changed what it read: it can never be kept.
    const PassRect& other = second ? *second : *source;
    int readsItself = source->texture == destination->texture || other.texture == destination->texture;
    *k = {*settings, *source, other, *destination, sourceGeneration, secondGeneration,
          readsItself ? 0 : PassInputGeneration(destination->texture)};
}

void ForgetKeptPasses()
{
    KeptPassCount = NextKeptPass = 0;
}

int64_t TestCountKeptPasses()
{
    return PassesKept;
}
