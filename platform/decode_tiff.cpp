#include <tiffio.h>
#include <cstring>
#include "platform/graphics_internal.h"

// libtiff reads through these procedures from the bytes already in memory.
struct TiffMemory {
    const uint8_t* data;
    size_t size;
    size_t at;
};

static tmsize_t ReadTiffMemory(thandle_t handle, void* buffer, tmsize_t count)
{
    TiffMemory* m = (TiffMemory*)handle;
    if (count < 0) return -1;
    size_t left = m->at < m->size ? m->size - m->at : 0;
    size_t n = (size_t)count < left ? (size_t)count : left;
    memcpy(buffer, m->data + m->at, n);
    m->at += n;
    return (tmsize_t)n;
}

static tmsize_t WriteTiffMemory(thandle_t, void*, tmsize_t)
{
    return -1;
}

static toff_t SeekTiffMemory(thandle_t handle, toff_t offset, int whence)
{
    TiffMemory* m = (TiffMemory*)handle;
    uint64_t base = whence == SEEK_CUR ? m->at : whence == SEEK_END ? m->size : 0;
    uint64_t to = base + offset;
    if (to > m->size) return (toff_t)-1;
    m->at = (size_t)to;
    return to;
}

static int CloseTiffMemory(thandle_t)
{
    return 0;
}

static toff_t SizeTiffMemory(thandle_t handle)
{
    return ((TiffMemory*)handle)->size;
}

static int MapTiffMemory(thandle_t, void**, toff_t*)
{
    return 0;
}

static void UnmapTiffMemory(thandle_t, void*, toff_t) {}

// The RGBA reader hands colour back multiplied by alpha; the kit keeps colour and alpha apart.
static void UndoPremultipliedAlpha(DecodedImage* image)
{
    size_t count = (size_t)image->width * image->height;
    for (size_t i = 0; i < count; i++) {
        uint8_t* p = image->pixels + i * 4;
        unsigned a = p[3];
        if (a == 0 || a == 255) continue;
        for (int c = 0; c < 3; c++) {
            unsigned v = (p[c] * 255u + a / 2) / a;
            p[c] = (uint8_t)(v > 255 ? 255 : v);
        }
    }
}

// A strip or tile is decoded whole into a buffer of its declared size, inflating into it whatever
// the file's few bytes claim. It holds at most the whole picture, so it may hold no more than a
// picture of that size can (a small picture's tiles may be larger than the picture itself, so a
// megabyte always passes).
enum { SmallestTiffBlockLimit = 1 << 20 };

static int64_t TiffBlockLimit(uint32_t width, uint32_t height)
{
    int64_t bound = PictureOutputBound(width, height);
    return bound > SmallestTiffBlockLimit ? bound : (int64_t)SmallestTiffBlockLimit;
}

// Whatever libtiff allocates while it reads the directory is held to the largest picture's block.
static TIFF* OpenTiffMemory(TiffMemory* memory)
{
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options) return nullptr;
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, TiffBlockLimit(MaxPictureSide, MaxPictureSide));
    TIFF* tiff = TIFFClientOpenExt("image", "rm", (thandle_t)memory, ReadTiffMemory, WriteTiffMemory, SeekTiffMemory,
                                   CloseTiffMemory, SizeTiffMemory, MapTiffMemory, UnmapTiffMemory, options);
    TIFFOpenOptionsFree(options);
    return tiff;
}

// The most one byte of the file inflates to under each compression: stored bytes are the data
// themselves, PackBits packs 128 bytes into 2 and deflate at most 1032 into 1, and the others
// (LZW, the fax codes, JPEG) stay under 4096.
static double TiffMostInflation(uint16_t compression)
{
    switch (compression) {
    case COMPRESSION_NONE: return 1;
    case COMPRESSION_PACKBITS: return 64;
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE: return 1032;
    }
    return 4096;
}

// Why the picture the directory declares cannot be read from this file without inflating more than
// it may hold, or null: checked before anything is allocated for it.
static const char* TiffSizeProblem(TIFF* tiff, size_t size, uint32_t width, uint32_t height)
{
    int tiled = TIFFIsTiled(tiff);
    int64_t block = tiled ? (int64_t)TIFFTileSize64(tiff) : (int64_t)TIFFStripSize64(tiff);
    if (block > TiffBlockLimit(width, height)) return "its strips or tiles hold more than a picture of its size";
    uint16_t compression = COMPRESSION_NONE, planar = PLANARCONFIG_CONTIG, samples = 1;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    // Every tile is stored whole; strips hold the rows, one plane after another when apart.
    double declared = tiled ? (double)block * TIFFNumberOfTiles(tiff)
                            : (double)TIFFScanlineSize64(tiff) * height * (planar == PLANARCONFIG_SEPARATE ? samples : 1);
    return declared > (double)size * TiffMostInflation(compression) ? DeclaredSizeTooLarge : nullptr;
}

int DecodeTiff(const uint8_t* data, size_t size, DecodedImage* out)
{
    if (size < 8) return -1;
    int little = data[0] == 'I' && data[1] == 'I' && (data[2] == 42 || data[2] == 43) && data[3] == 0;
    int big = data[0] == 'M' && data[1] == 'M' && data[2] == 0 && (data[3] == 42 || data[3] == 43);
    if (!little && !big) return -1;
    // Broken files are refused quietly; the game logs the failed load itself.
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
    TiffMemory memory = {data, size, 0};
    TIFF* tiff = OpenTiffMemory(&memory);
    if (!tiff) return -1;
    uint32_t width = 0, height = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    const char* problem = TiffSizeProblem(tiff, size, width, height);
    int result = -1;
    if (width <= 0x7fffffff && height <= 0x7fffffff && problem) {
        RefusePicture(problem);
    } else if (width <= 0x7fffffff && height <= 0x7fffffff &&
               AllocateDecodedPicture((int)width, (int)height, out) == 0) {
        // The RGBA reader packs each pixel as R, G, B, A in memory order on any host.
        if (TIFFReadRGBAImageOriented(tiff, width, height, (uint32_t*)out->pixels, ORIENTATION_TOPLEFT, 1)) {
            UndoPremultipliedAlpha(out);
            result = 0;
        } else {
            FreeDecodedImage(out);
        }
    }
    TIFFClose(tiff);
    return result;
}
