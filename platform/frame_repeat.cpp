#include "platform/frame_repeat.h"
#include <sys/mman.h>
#include <cstring>
#include "platform/image_pass.h"
#include "platform/internal.h"
#include "platform/testing.h"

// What each entry of a frame's record is. Every entry starts with its kind and has a fixed length
// or gives its lengths first, so equal records hold equal operations.
enum FrameRecord {
    RecordTouch = 1, RecordTouchAgain, RecordUpload, RecordBatch, RecordClear, RecordBlit, RecordPass,
    RecordWaitingPicture, RecordBackBuffer, RecordWindow,
};

// The frame's record, and the last frame's beside it: two arenas that trade places at every
// present. Comparing the bytes themselves costs less than hashing them well and is exact; each
// entry is compared as it is written, while it is in the cache, until the first difference. A
// frame too large for its arena (or one without arenas) is never taken for a repeat.
enum { RecordCapacity = 6 << 20 };
// The arenas are mapped apart from the program's globals and heap when the first frame records
// anything: a program that never draws never has them, only the pages its frames write are ever
// backed, and the leak checker, which reads through every global and heap block at exit, is spared
// the 12 MB (the records hold no pointers).
static uint8_t* Records[2];
static size_t RecordLength[2];
static int RecordOverflowed[2];
static int Current;
static int Differs;   // the frame's record has left the last one's

static uint64_t FrameSerial = 1;   // the frame a texture's touchedFrame names; 0 is never a frame
static uint64_t LastGeneration;    // generations are never reused, whatever texture index they fall on
static int PresentForced = 1;
static int PresentsSkipped;

// GL texture names back to the kit's indices for the batches, which know only the name.
enum { NameCacheSize = 1024 };
static int IndexOfName[NameCacheSize];

static int MapRecords()
{
    if (Records[0]) return 1;
    void* pages = mmap(nullptr, 2 * (size_t)RecordCapacity, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (pages == MAP_FAILED) return 0;
    Records[0] = (uint8_t*)pages;
    Records[1] = Records[0] + RecordCapacity;
    return 1;
}

// Far more than a busy frame records; what lies past it is backed when a frame first reaches it.
enum { RecordPreparedBytes = 256 << 10 };

void PrepareFrameRecords()
{
    if (!MapRecords()) return;
    for (uint8_t* record : Records) MakeMemoryResident(record, RecordPreparedBytes);
}

static void Append(const void* data, size_t size)
{
    if (RecordLength[Current] + size > RecordCapacity || !MapRecords()) {
        RecordOverflowed[Current] = 1;
        return;
    }
    size_t at = RecordLength[Current];
    memcpy(&Records[Current][at], data, size);
    RecordLength[Current] = at + size;
    const int last = Current ^ 1;
    if (!Differs) Differs = at + size > RecordLength[last] || memcmp(&Records[last][at], data, size) != 0;
}

static void AppendWords(const int64_t* words, int count)
{
    Append(words, (size_t)count * sizeof *words);
}

static int64_t FloatBits(double value)
{
    int64_t bits;
    memcpy(&bits, &value, sizeof bits);
    return bits;
}

static void NewFrame()
{
    Current ^= 1;
    RecordLength[Current] = 0;
    RecordOverflowed[Current] = 0;
    Differs = 0;
    FrameSerial++;
}

void StartFrameRepeats()
{
    for (int& index : IndexOfName) index = -1;
    RecordLength[0] = RecordLength[1] = 0;
    NewFrame();
    PresentForced = 1;
}

void ForceNextPresent()
{
    PresentForced = 1;
}

void NoteTextureMade(int texture)
{
    if (KitTexture* t = KitTextureAt(texture)) t->generation = ++LastGeneration;
}

// A texture first seen this frame brings what it held then into the record, unless the touch
// overwrites all of it; later touches need only its index, the operations between being recorded.
static void Touch(int texture, int overwritesAll)
{
    KitTexture* t = KitTextureAt(texture);
    if (!t) {
        ForceNextPresent();
        return;
    }
    if (t->touchedFrame == FrameSerial) {
        const int64_t again[] = {RecordTouchAgain, texture};
        AppendWords(again, 2);
        return;
    }
    t->touchedFrame = FrameSerial;
    const int64_t words[] = {RecordTouch, texture, t->width, t->height, t->alpha,
                             overwritesAll ? 0 : (int64_t)t->generation};
    AppendWords(words, 6);
}

static void Renew(int texture)
{
    NoteTextureMade(texture);
}

void NoteTextureUploaded(int texture)
{
    KitTexture* t = KitTextureAt(texture);
    if (!t) return;
    Renew(texture);
    // Touched earlier this frame, the texture now holds texels the record has no way to show.
    if (t->touchedFrame == FrameSerial) {
        const int64_t words[] = {RecordUpload, texture, (int64_t)t->generation};
        AppendWords(words, 3);
    }
}

static int TextureOfName(GLuint name)
{
    int& cached = IndexOfName[name % NameCacheSize];
    KitTexture* t = KitTextureAt(cached);
    if (t && t->id == name) return cached;
    for (int i = 0; i < KitTextureSlots(); i++) {
        t = KitTextureAt(i);
        if (t && t->id == name) return cached = i;
    }
    return -1;
}

void NoteBatchDrawn(const void* key, size_t keySize, GLuint texture, const BatchVertex* vertices, int vertexCount,
                    const uint32_t* indices, int indexCount)
{
    if (texture) {
        int index = TextureOfName(texture);
        if (index < 0)
            ForceNextPresent();
        else
            Touch(index, 0);
    }
    int target = CurrentTargetTexture();
    Touch(target, 0);
    const int64_t words[] = {RecordBatch, (int64_t)keySize, vertexCount, indexCount};
    AppendWords(words, 4);
    Append(key, keySize);
    Append(vertices, (size_t)vertexCount * sizeof(BatchVertex));
    if (indexCount > 0) Append(indices, (size_t)indexCount * sizeof(uint32_t));
    Renew(target);
}

void NoteTargetCleared(int texture, float red, float green, float blue, float alpha, int alphaToo)
{
    Touch(texture, alphaToo);
    const int64_t words[] = {RecordClear, FloatBits(red), FloatBits(green), FloatBits(blue), FloatBits(alpha),
                             alphaToo};
    AppendWords(words, 6);
    Renew(texture);
}

static int CoversWhole(int texture, int x, int y, int width, int height)
{
    KitTexture* t = KitTextureAt(texture);
    return t && x <= 0 && y <= 0 && x + width >= t->width && y + height >= t->height;
}

void NoteTextureBlit(int from, const int* fromRect, int to, const int* toRect, int linear)
{
    Touch(from, 0);
    Touch(to, CoversWhole(to, toRect[0], toRect[1], toRect[2], toRect[3]));
    const int64_t words[] = {RecordBlit, fromRect[0], fromRect[1], fromRect[2], fromRect[3],
                             toRect[0], toRect[1], toRect[2], toRect[3], linear};
    AppendWords(words, 10);
    Renew(to);
}

static void AppendPassRect(const PassRect* r)
{
    const int64_t words[] = {r->texture, r->x, r->y, r->width, r->height};
    AppendWords(words, 5);
}

void NoteImagePass(const PassSettings* settings, const PassRect* source, const PassRect* second,
                   const PassRect* destination, const PassRect* drawn)
{
    Touch(source->texture, 0);
    if (second) Touch(second->texture, 0);
    Touch(destination->texture, CoversWhole(destination->texture, drawn->x, drawn->y, drawn->width, drawn->height));
    int taps = settings->mode != PassGauss || settings->taps < 0 ? 0 : settings->taps;
    if (taps > MaxGaussTaps) taps = MaxGaussTaps;
    const int64_t words[] = {RecordPass, settings->mode, taps};
    AppendWords(words, 3);
    Append(settings->param0, sizeof settings->param0);
    Append(settings->param1, sizeof settings->param1);
    Append(settings->select, sizeof settings->select);
    Append(settings->weights, (size_t)taps * sizeof(float));
    Append(settings->offsets, (size_t)taps * sizeof(float));
    AppendPassRect(source);
    AppendPassRect(second ? second : source);
    AppendPassRect(destination);
    AppendPassRect(drawn);
    Renew(destination->texture);
}

int SkipRepeatedPresent(const double* present, int windowWidth, int windowHeight)
{
    DrawSource source;
    float box[4];
    int sampling;
    if (WaitingPicture(&source, box, &sampling)) {
        Touch(source.texture, 0);
        const int64_t words[] = {RecordWaitingPicture, source.x, source.y, source.width, source.height,
                                 FloatBits(box[0]), FloatBits(box[1]), FloatBits(box[2]), FloatBits(box[3]), sampling};
        AppendWords(words, 10);
    } else {
        const int64_t word = RecordBackBuffer;
        Append(&word, sizeof word);
        Touch(BackBufferTexture(), 0);
    }
    const int64_t window[] = {RecordWindow, FloatBits(present[0]), FloatBits(present[1]), FloatBits(present[2]),
                              FloatBits(present[3]), windowWidth, windowHeight};
    AppendWords(window, 7);
    int last = Current ^ 1;
    int repeated = !PresentForced && !KitTest.presentEveryFrame && !Differs && !RecordOverflowed[Current] &&
                   !RecordOverflowed[last] && RecordLength[Current] == RecordLength[last];
    PresentForced = 0;
    NewFrame();
    if (repeated) {
        // Let go of the frame's picture as a present would have.
        DropWaitingPicture();
        NoteFramePresented();
        PresentsSkipped++;
    }
    return repeated;
}

void TestPresentEveryFrame(int on)
{
    KitTest.presentEveryFrame = on != 0;
}

int TestCountSkippedPresents()
{
    return PresentsSkipped;
}
