#include <sys/mman.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include "platform/graphics_internal.h"
#include "platform/files.h"
#include "platform/log.h"

// Limits that no image of the kit comes near; a size claiming more is refused before any
// allocation is made from it.
enum { MaxImageSide = 16384 };
static const int64_t MaxImagePixels = 64ll << 20;

// The largest picture the game draws is a sheet under 2048 pixels a side; a picture file may be
// twice that in each direction (MaxPictureSide), so a lying header cannot make a load take gigabytes.
static const int64_t MaxPicturePixels = (int64_t)MaxPictureSide * MaxPictureSide;

// The largest file such a picture fills: four 16-bit channels to a pixel, a filter byte for each
// row of each of up to eight passes, and room for the chunks, tags and colour profile around them.
// An archive entry inflates whole at its first read, so a file whose stream tells more than this
// is refused before a byte of it is read.
static const int64_t MaxPictureFileBytes = MaxPicturePixels * MaxPictureBytesPerPixel + MaxPictureSide * 8 + (4 << 20);

const char* const DeclaredSizeTooLarge = "its declared size does not fit the file";

// Why the decoder working on this thread refused its picture, for the load's log line.
static thread_local const char* PictureRefusal;

int RefusePicture(const char* reason)
{
    if (!PictureRefusal) PictureRefusal = reason;
    return -1;
}

int AllocateDecodedPicture(int64_t width, int64_t height, DecodedImage* out)
{
    *out = DecodedImage{};
    if (width > MaxPictureSide || height > MaxPictureSide || width * height > MaxPicturePixels)
        return RefusePicture("larger than 4096 x 4096 pixels");
    if (width <= 0 || height <= 0) return -1;
    return AllocateDecodedImage((int)width, (int)height, out);
}

int64_t PictureOutputBound(int64_t width, int64_t height)
{
    return width * height * MaxPictureBytesPerPixel + height * 8;
}

int DecodedImageSizeAllowed(int width, int height)
{
    return width > 0 && height > 0 && width <= MaxImageSide && height <= MaxImageSide &&
           (int64_t)width * height <= MaxImagePixels;
}

// A picture's buffer is written whole as soon as it is made: a page fault for every 4 KB of it was
// a large part of loading. Where the system allows, a large picture lies in 2 MB pages of its own.
enum { LargePageBytes = 2 << 20 };

// A mapping of whole 2 MB pages that starts on a 2 MB boundary, so the system can back all of it
// with large pages: null when there is no memory.
static uint8_t* MapLargePages(size_t bytes)
{
    size_t spare = LargePageBytes;
    uint8_t* mapped =
        (uint8_t*)mmap(nullptr, bytes + spare, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    uint8_t* start = (uint8_t*)(((uintptr_t)mapped + spare - 1) & ~(uintptr_t)(spare - 1));
    if (start > mapped) munmap(mapped, (size_t)(start - mapped));
    size_t tail = (size_t)(mapped + bytes + spare - (start + bytes));
    if (tail) munmap(start + bytes, tail);
    madvise(start, bytes, MADV_HUGEPAGE);
    return start;
}

// Pictures of the start are decoded once to be checked and measured, and again when they are
// uploaded, and let go of at once each time: they all take turns in one buffer, grown to the
// largest of them. A fresh process pays a page fault for every 4 KB it touches the first time,
// which cost more than decoding the pictures; this buffer's pages are touched once. Each thread
// that checks pictures of the start has one of its own, lent to one picture at a time.
static thread_local uint8_t* ReusedPixels;
static thread_local size_t ReusedBytes;
static thread_local int ReusedLent;
static thread_local int DecodeIntoReused;

// Room for bytes in the buffer, keeping the lent picture's kept bytes: 0, or -1 with the buffer as it was.
static int GrowReusedBuffer(size_t bytes, size_t kept)
{
    if (bytes <= ReusedBytes) return 0;
    size_t rounded = (bytes + LargePageBytes - 1) / LargePageBytes * LargePageBytes;
    uint8_t* grown = MapLargePages(rounded);
    if (!grown) return -1;
    if (kept) memcpy(grown, ReusedPixels, kept);
    if (ReusedPixels) munmap(ReusedPixels, ReusedBytes);
    ReusedPixels = grown;
    ReusedBytes = rounded;
    return 0;
}

int GrowReusedPicture(DecodedImage* image, size_t bytes)
{
    if (!image->reused || GrowReusedBuffer(bytes, (size_t)image->width * image->height * 4) != 0) return -1;
    image->pixels = ReusedPixels;
    return 0;
}

int ReservePictureBuffer(size_t bytes)
{
    return ReusedLent ? -1 : GrowReusedBuffer(bytes, 0);
}

void ReleasePictureBuffer()
{
    if (ReusedLent || !ReusedPixels) return;
    munmap(ReusedPixels, ReusedBytes);
    ReusedPixels = nullptr;
    ReusedBytes = 0;
}

int DecodeImageBytesReused(const char* path, const uint8_t* data, size_t size, DecodedImage* out)
{
    DecodeIntoReused = 1;
    int result = DecodeImageBytes(path, data, size, out);
    DecodeIntoReused = 0;
    return result;
}

int AllocateDecodedImage(int width, int height, DecodedImage* out)
{
    *out = DecodedImage{};
    if (!DecodedImageSizeAllowed(width, height)) return -1;
    size_t bytes = (size_t)width * height * 4;
    if (DecodeIntoReused && !ReusedLent && GrowReusedBuffer(bytes, 0) == 0) {
        ReusedLent = 1;
        out->pixels = ReusedPixels;
        out->reused = 1;
    } else if (bytes >= LargePageBytes) {
        uint8_t* pixels = MapLargePages(bytes);
        if (!pixels) return -1;
        out->pixels = pixels;
        out->mapped = bytes;
        out->anonymous = 1;
    } else {
        out->pixels = (uint8_t*)malloc(bytes);
        if (!out->pixels) return -1;
    }
    out->width = width;
    out->height = height;
    return 0;
}

void FreeDecodedImage(DecodedImage* image)
{
    if (image->reused)
        ReusedLent = 0;
    else if (image->mapped)
        munmap(image->pixels, image->mapped);
    else
        free(image->pixels);
    image->pixels = nullptr;
    image->mapped = 0;
    image->anonymous = 0;
    image->reused = 0;
    image->width = image->height = 0;
}

void ApplyColorKey(DecodedImage* image, uint32_t keyColor)
{
    uint8_t r = (uint8_t)(keyColor >> 16), g = (uint8_t)(keyColor >> 8), b = (uint8_t)keyColor;
    size_t count = (size_t)image->width * image->height;
    for (size_t i = 0; i < count; i++) {
        uint8_t* p = image->pixels + i * 4;
        if (p[0] == r && p[1] == g && p[2] == b) p[3] = 0;
    }
}

typedef int (*ImageDecoder)(const uint8_t* data, size_t size, DecodedImage* out);

int DecodeImageMemory(const uint8_t* data, size_t size, DecodedImage* out)
{
    // The fixed order of the kit: the first decoder that accepts the bytes wins. Every decoder
    // starts from the first byte, as if the file had been rewound.
    static const ImageDecoder decoders[] = {DecodeBmp, DecodeJpeg, DecodePng, DecodeTga,
                                            DecodeDds, DecodeTiff, DecodeRawBgra};
    *out = DecodedImage{};
    for (ImageDecoder decode : decoders) {
        if (decode(data, size, out) == 0) return 0;
        FreeDecodedImage(out);
    }
    return -1;
}

// The file's size as its stream tells it, or -1; the stream is left at its start.
static int64_t StreamSize(const StreamFunctionTable* table, FileStream stream)
{
    if (table->Seek(stream, 0, SeekFromEnd) != 0) return -1;
    int64_t size = table->Tell(stream);
    if (table->Seek(stream, 0, SeekFromStart) != 0) return -1;
    return size;
}

// Reads the whole file through the installed stream table into *buffer, which holds *capacity
// bytes and is grown (with realloc) as the file needs; the caller owns it whether or not the read
// succeeds. A stream that tells its size is read in one call (with one byte more, to see the end),
// so a compressed archive entry decodes straight into the buffer; a stream that cannot tell, or has
// more to give, is read on in growing blocks. A file above the limit is refused, one that tells
// its size before anything is read. 0, or -1 when the file cannot be opened or read whole.
int ReadWholeStreamInto(const StreamFunctionTable* table, const char* path, uint8_t** buffer, size_t* capacity,
                        size_t* sizeOut)
{
    *sizeOut = 0;
    FileStream stream = table->Open(path, nullptr, 0, 0);
    if (!stream) return -1;
    int64_t told = StreamSize(table, stream);
    if (told > MaxPictureFileBytes) {
        AppendKitLogFormatted("image file too large: %s\n", path);
        table->Close(stream);
        return -1;
    }
    size_t wanted = told >= 0 ? (size_t)told + 1 : 64 << 10;
    int result = 0;
    if (*capacity < wanted) {
        uint8_t* grown = (uint8_t*)realloc(*buffer, wanted);
        if (grown) {
            *buffer = grown;
            *capacity = wanted;
        }
        result = grown ? 0 : -1;
    }
    size_t size = 0;
    while (result == 0) {
        if (size == *capacity) {
            if (*capacity > (size_t)MaxPictureFileBytes) {
                AppendKitLogFormatted("image file too large: %s\n", path);
                result = -1;
                break;
            }
            size_t next = std::min<size_t>(*capacity * 2, (size_t)MaxPictureFileBytes + 1);
            uint8_t* grown = (uint8_t*)realloc(*buffer, next);
            if (!grown) {
                result = -1;
                break;
            }
            *buffer = grown;
            *capacity = next;
        }
        int64_t got = table->Read(*buffer + size, 1, *capacity - size, stream);
        if (got <= 0) break;
        size += (size_t)got;
    }
    table->Close(stream);
    if (result == 0) *sizeOut = size;
    return result;
}

uint8_t* ReadWholeStream(const StreamFunctionTable* table, const char* path, size_t* sizeOut)
{
    uint8_t* data = nullptr;
    size_t capacity = 0;
    if (ReadWholeStreamInto(table, path, &data, &capacity, sizeOut) == 0) return data;
    free(data);
    return nullptr;
}

int DecodeImageFile(const StreamFunctionTable* table, const char* path, DecodedImage* out)
{
    *out = DecodedImage{};
    size_t size = 0;
    if (!table || !path) return -1;
    uint8_t* data = ReadWholeStream(table, path, &size);
    if (!data) return -1;
    int result = DecodeImageBytes(path, data, size, out);
    free(data);
    return result;
}

int DecodeImageBytes(const char* path, const uint8_t* data, size_t size, DecodedImage* out)
{
    PictureRefusal = nullptr;
    int result = DecodeImageMemory(data, size, out);
    if (result != 0 && PictureRefusal) AppendKitLogFormatted("%s: picture refused, %s\n", path, PictureRefusal);
    return result;
}
