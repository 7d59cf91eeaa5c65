/*
 * Builds small RGBA pictures, encodes them into each file format the loaders read, compares pixel
 * buffers, and runs the kit around each drawing test. Pictures keep their top row first, so each
 * encoder converts to its own format's row order and channel order. GraphicsTest::SetUp empties
 * two static caches, one of backdrop images and one of busy targets, before starting the kit.
 * TearDown shuts the kit down, so a cache entry is valid only within the test that made it.
 * MakeBusyTarget and RefilledBusyTarget both fill through FillBusyTarget, which draws the cached
 * backdrop of that size.
 */
#include "tests/platform/graphics_fixture.h"
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "platform/graphics.h"
#include "platform/images.h"
#include "platform/testing.h"
#include "platform/window.h"

// Each channel is a linear function of x and y cast to a byte, so values wrap modulo 256. Pixel
// (1, 2) gives 60, 160, 160, 215. Alpha drops 40 per column and so wraps from x = 7 on (255 - 280
// becomes 231).
Picture MakeTestPicture(int width, int height)
{
    Picture p{width, height, std::vector<uint8_t>((size_t)width * height * 4)};
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            uint8_t* q = p.At(x, y);
            q[0] = (uint8_t)(x * 50 + 10);
            q[1] = (uint8_t)(y * 70 + 20);
            q[2] = (uint8_t)(200 - x * 20 - y * 10);
            q[3] = (uint8_t)(255 - x * 40);
        }
    return p;
}

Picture MakeSolidPicture(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    Picture p{width, height, std::vector<uint8_t>((size_t)width * height * 4)};
    for (int i = 0; i < width * height; i++) {
        p.rgba[i * 4] = r;
        p.rgba[i * 4 + 1] = g;
        p.rgba[i * 4 + 2] = b;
        p.rgba[i * 4 + 3] = a;
    }
    return p;
}

size_t DifferingBytes(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    // The bytes the longer buffer has past the shorter one count first. For 8 and 12 bytes with
    // the first 8 equal, the result is 4.
    size_t common = a.size() < b.size() ? a.size() : b.size();
    size_t differing = (a.size() > b.size() ? a.size() : b.size()) - common;
    // Equal pixels, what a passing comparison finds, are told by one compare; only unequal ones
    // are counted byte by byte.
    if (common == 0 || memcmp(a.data(), b.data(), common) == 0) return differing;
    // Adds one for each unequal byte in the shared part, on top of the length difference.
    for (size_t i = 0; i < common; i++) differing += a[i] != b[i];
    return differing;
}

size_t DifferingBytes(const Picture& a, const Picture& b)
{
    return DifferingBytes(a.rgba, b.rgba);
}

// Little-endian: low byte first.
static void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back((uint8_t)v);
    out.push_back((uint8_t)(v >> 8));
}

// Two little-endian halves, low half first, give a little-endian 32-bit value.
static void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

std::vector<uint8_t> EncodePng(const Picture& p)
{
    png_image image;
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = (png_uint_32)p.width;
    image.height = (png_uint_32)p.height;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // Called first with a null buffer so that libpng only stores the needed size in size; a row
    // stride of 0 means tightly packed rows.
    png_image_write_to_memory(&image, nullptr, &size, 0, p.rgba.data(), 0, nullptr);
    std::vector<uint8_t> out(size);
    png_image_write_to_memory(&image, out.data(), &size, 0, p.rgba.data(), 0, nullptr);
    // The second write leaves in size the number of bytes it actually wrote, which can be fewer
    // than the first call asked for.
    out.resize(size);
    return out;
}

// A 14-byte file header and a 40-byte info header, with four bytes for each palette entry before
// the pixels. The pixel offset for an 8-bit picture of 3 colours is 14 + 40 + 12 = 66. Compression
// is 0 and both resolutions are 2835 pixels per metre.
static std::vector<uint8_t> BmpHeaders(const Picture& p, int bits, int paletteCount, size_t pixelBytes)
{
    std::vector<uint8_t> out = {'B', 'M'};
    uint32_t offset = 14 + 40 + paletteCount * 4;
    Put32(out, (uint32_t)(offset + pixelBytes));
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, (uint32_t)p.width);
    Put32(out, (uint32_t)p.height);   // bottom-up
    Put16(out, 1);
    Put16(out, (uint32_t)bits);
    Put32(out, 0);
    Put32(out, (uint32_t)pixelBytes);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, (uint32_t)paletteCount);
    Put32(out, 0);
    return out;
}

std::vector<uint8_t> EncodeBmp24(const Picture& p)
{
    // BMP rows are padded to a multiple of four bytes. A width of 5 gives 15 bytes, padded to 16.
    size_t stride = ((size_t)p.width * 3 + 3) & ~(size_t)3;
    std::vector<uint8_t> out = BmpHeaders(p, 24, 0, stride * p.height);
    // At is not const; the encoders only read through q.
    Picture& q = const_cast<Picture&>(p);
    // The positive height in the header means the bottom row is stored first, each pixel as B, G,
    // R with alpha dropped.
    for (int y = p.height - 1; y >= 0; y--) {
        size_t start = out.size();
        for (int x = 0; x < p.width; x++) {
            out.push_back(q.At(x, y)[2]);
            out.push_back(q.At(x, y)[1]);
            out.push_back(q.At(x, y)[0]);
        }
        while (out.size() - start < stride) out.push_back(0);
    }
    return out;
}

std::vector<uint8_t> EncodeBmp8(const Picture& p)
{
    Picture& q = const_cast<Picture&>(p);
    // The palette grows in first-seen order by linear search, and alpha is ignored. Indices are
    // stored as one byte, so a picture must have at most 256 distinct colours.
    std::vector<uint32_t> palette;
    std::vector<uint8_t> indices;
    for (int y = 0; y < p.height; y++)
        for (int x = 0; x < p.width; x++) {
            // R goes in bits 16 to 23, G in 8 to 15 and B in 0 to 7, so Put32 stores each entry as
            // B, G, R, 0.
            uint32_t c = (uint32_t)q.At(x, y)[0] << 16 | q.At(x, y)[1] << 8 | q.At(x, y)[2];
            size_t i = 0;
            while (i < palette.size() && palette[i] != c) i++;
            if (i == palette.size()) palette.push_back(c);
            indices.push_back((uint8_t)i);
        }
    // One byte per pixel, padded to four. A width of 3 gives a stride of 4.
    size_t stride = ((size_t)p.width + 3) & ~(size_t)3;
    std::vector<uint8_t> out = BmpHeaders(p, 8, (int)palette.size(), stride * p.height);
    for (uint32_t c : palette) Put32(out, c);   // B, G, R, 0 in memory order
    for (int y = p.height - 1; y >= 0; y--) {
        for (int x = 0; x < p.width; x++) out.push_back(indices[(size_t)y * p.width + x]);
        for (size_t k = p.width; k < stride; k++) out.push_back(0);
    }
    return out;
}

std::vector<uint8_t> EncodeTga32(const Picture& p, int runLength)
{
    // Image type 10 is run-length truecolour and 2 is uncompressed. The 12 bytes cover an empty id
    // field, no colour map and a zero origin; width and height follow.
    std::vector<uint8_t> out = {0, 0, (uint8_t)(runLength ? 10 : 2), 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Put16(out, (uint32_t)p.width);
    Put16(out, (uint32_t)p.height);
    out.push_back(32);
    out.push_back(runLength ? 0x28 : 0x08);   // run-length files are stored top row first
    Picture& q = const_cast<Picture&>(p);
    for (int row = 0; row < p.height; row++) {
        // Uncompressed files keep the bottom-left origin set in the descriptor, so their rows are
        // written bottom first.
        int y = runLength ? row : p.height - 1 - row;
        for (int x = 0; x < p.width;) {
            const uint8_t* c = q.At(x, y);
            if (runLength) {
                // Runs of equal pixels as repeat packets, single ones as raw packets of one.
                int n = 1;
                while (x + n < p.width && n < 128 && memcmp(q.At(x + n, y), c, 4) == 0) n++;
                // The high bit marks a repeat packet whose low seven bits hold the count minus
                // one, which is why runs stop at 128. Five equal pixels give 0x84 followed by one
                // BGRA pixel.
                out.push_back((uint8_t)(n > 1 ? 0x80 | (n - 1) : 0));
                out.insert(out.end(), {c[2], c[1], c[0], c[3]});
                x += n;
            } else {
                out.insert(out.end(), {c[2], c[1], c[0], c[3]});
                x++;
            }
        }
    }
    return out;
}

std::vector<uint8_t> EncodeDds32(const Picture& p)
{
    // DDS magic, then a 124-byte header. Flags 0x100f mark caps, height, width, pitch and pixel
    // format as present.
    std::vector<uint8_t> out = {'D', 'D', 'S', ' '};
    Put32(out, 124);
    Put32(out, 0x100f);
    Put32(out, (uint32_t)p.height);
    Put32(out, (uint32_t)p.width);
    // Pitch is bytes per row: four per pixel, unpadded.
    Put32(out, (uint32_t)p.width * 4);
    for (int i = 0; i < 13; i++) Put32(out, 0);   // depth, mip count, reserved
    Put32(out, 32);
    Put32(out, 0x41);   // RGB with alpha
    Put32(out, 0);
    // With 32 bits per pixel and these masks, each pixel sits in memory as B, G, R, A. Rows are
    // written top first.
    Put32(out, 32);
    Put32(out, 0x00ff0000);
    Put32(out, 0x0000ff00);
    Put32(out, 0x000000ff);
    Put32(out, 0xff000000);
    for (int i = 0; i < 5; i++) Put32(out, 0);   // caps and reserved
    Picture& q = const_cast<Picture&>(p);
    for (int y = 0; y < p.height; y++)
        for (int x = 0; x < p.width; x++) {
            const uint8_t* c = q.At(x, y);
            out.insert(out.end(), {c[2], c[1], c[0], c[3]});
        }
    return out;
}

// libjpeg writes into a buffer that jpeg_mem_dest allocates. Only R, G, B are copied, so alpha is
// lost.
static std::vector<uint8_t> EncodeJpegAs(const Picture& p, bool progressive, bool arithmetic = false)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = (JDIMENSION)p.width;
    info.image_height = (JDIMENSION)p.height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // Quality, progression and arithmetic coding are all set after jpeg_set_defaults, because that
    // call resets them.
    jpeg_set_quality(&info, 95, TRUE);
    if (progressive) jpeg_simple_progression(&info);
    info.arith_code = arithmetic;
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row((size_t)p.width * 3);
    Picture& q = const_cast<Picture&>(p);
    while (info.next_scanline < info.image_height) {
        // Fills the one-row buffer from the picture row that next_scanline points to, then hands
        // it over.
        for (int x = 0; x < p.width; x++) memcpy(&row[x * 3], q.At(x, (int)info.next_scanline), 3);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> out(buffer, buffer + size);
    // The buffer belongs to the caller once compression finishes and is released with free after
    // copying.
    free(buffer);
    return out;
}

std::vector<uint8_t> EncodeJpeg(const Picture& p)
{
    return EncodeJpegAs(p, false);
}

std::vector<uint8_t> EncodeProgressiveJpeg(const Picture& p)
{
    return EncodeJpegAs(p, true);
}

std::vector<uint8_t> EncodeArithmeticJpeg(const Picture& p, bool progressive)
{
    return EncodeJpegAs(p, progressive, true);
}

std::vector<uint8_t> EncodeTiff(const Picture& p)
{
    // libtiff writes to a file here, so the picture goes through a unique temporary file from
    // mkstemp. That file is read back and then removed.
    char path[] = "/tmp/quenvary-tiff-XXXXXX";
    int fd = mkstemp(path);
    close(fd);
    TIFF* tiff = TIFFOpen(path, "w");
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, (uint32_t)p.width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, (uint32_t)p.height);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 4);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    // Contiguous RGBA with unassociated alpha, top row first, all rows in a single strip.
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    uint16_t extra = EXTRASAMPLE_UNASSALPHA;
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, (uint32_t)p.height);
    Picture& q = const_cast<Picture&>(p);
    // Each scanline is the picture's row of width * 4 bytes starting at its first pixel.
    for (int y = 0; y < p.height; y++) TIFFWriteScanline(tiff, q.At(0, y), (uint32_t)y, 0);
    TIFFClose(tiff);
    std::vector<uint8_t> out = ReadFileBytes(path);
    unlink(path);
    return out;
}

// A 16-byte header holds the tag, the channel code, the width and the height, followed by pixels
// in B, G, R, A order. Only code 0x10101010 selects two bytes per channel. A 2 x 1 picture with
// one-byte channels takes 16 + 8 bytes.
std::vector<uint8_t> EncodeRawBgra(const Picture& p, uint32_t channelCode)
{
    std::vector<uint8_t> out = {'B', 'G', 'R', 'A'};
    Put32(out, channelCode);
    Put32(out, (uint32_t)p.width);
    Put32(out, (uint32_t)p.height);
    const int channelBytes = channelCode == 0x10101010 ? 2 : 1;
    const size_t count = (size_t)p.width * p.height;
    out.resize(out.size() + count * 4 * channelBytes);
    uint8_t* o = out.data() + 16;
    const uint8_t* c = p.rgba.data();
    for (size_t i = 0; i < count; i++, c += 4) {
        const uint8_t bgra[4] = {c[2], c[1], c[0], c[3]};
        for (uint8_t v : bgra) {
            // Two bytes per channel put a low byte that must not count before the high one.
            if (channelBytes == 2) *o++ = 0x5a;
            *o++ = v;
        }
    }
    return out;
}

bool ReadPngFile(const std::string& path, Picture* out)
{
    png_image image;
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // The format is set after the header is read, so that finish_read converts whatever the file
    // holds to RGBA. A failure in either step returns false.
    image.format = PNG_FORMAT_RGBA;
    out->width = (int)image.width;
    out->height = (int)image.height;
    out->rgba.resize((size_t)image.width * image.height * 4);
    return png_image_finish_read(&image, nullptr, out->rgba.data(), 0, nullptr) != 0;
}

// The busy picture of each size, loaded once a test: tests that compare forms make hundreds of
// busy targets of one or two sizes, and encoding, decoding and uploading the picture afresh cost
// more than everything they draw. The kit's shutdown at each test's end frees them.
struct BusyBackdrop {
    int width, height, image;
};
// Up to eight sizes are cached per test; further sizes are loaded every time.
enum { BusyBackdropsKept = 8 };
static BusyBackdrop BusyBackdrops[BusyBackdropsKept];
static int BusyBackdropCount;

struct KeptBusyTarget {
    int width, height, alpha, target;
};
enum { BusyTargetsKept = 8 };
static KeptBusyTarget BusyTargets[BusyTargetsKept];
static int BusyTargetCount;

// The window settings must come before InitializeKit. The counts are cleared because the static
// caches outlive a test, while the images they name were freed by the last shutdown.
void GraphicsTest::SetUp()
{
    ScratchFolderTest::SetUp();
    TestForgetColorKey();
    SetScreenMode(800, 450, 32, 60);
    SetWindowed(1);
    SetVsyncWait(0);
    BusyBackdropCount = 0;
    BusyTargetCount = 0;
    ASSERT_EQ(InitializeKit(), 0);
}

void GraphicsTest::TearDown()
{
    // Draw tracing is switched off before shutdown, so it does not carry into the next test.
    TestTraceDraws(0);
    ShutdownKit();
    ScratchFolderTest::TearDown();
}

int GraphicsTest::LoadPicture(const char* name, const std::vector<uint8_t>& bytes)
{
    // A failed write is reported, but the load is still tried and its result returned.
    EXPECT_TRUE(WriteFileBytes(root + "/" + name, bytes)) << name;
    return LoadImageFile(name);
}

static int BusyBackdropImage(GraphicsTest* test, int width, int height, bool* kept)
{
    *kept = true;
    // Looks up a cached backdrop by size alone.
    for (int i = 0; i < BusyBackdropCount; i++)
        if (BusyBackdrops[i].width == width && BusyBackdrops[i].height == height) return BusyBackdrops[i].image;
    Picture p = MakeSolidPicture(width, height, 0, 0, 0, 0);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            for (int c = 0; c < 4; c++) p.At(x, y)[c] = (uint8_t)(x * 7 + y * 13 + c * 61 + (x ^ y));
    // Every load writes to the same file name and overwrites the previous backdrop.
    int image = test->LoadPicture("backdrop.png", EncodePng(p));
    // A test of more sizes than kept has the others loaded each time, and deleted once drawn.
    *kept = image >= 0 && BusyBackdropCount < BusyBackdropsKept;
    if (*kept) BusyBackdrops[BusyBackdropCount++] = {width, height, image};
    return image;
}

static void FillBusyTarget(GraphicsTest* test, int target, int width, int height, int alpha)
{
    bool kept;
    int backdrop = BusyBackdropImage(test, width, height, &kept);
    SetRenderTarget(target);
    ClearRenderTarget();
    SetBlendMode(BlendNone, 255);
    // A target with alpha gets the picture's alpha too (its texels of alpha 0 leave it cleared),
    // so a draw that changes only the coverage shows.
    DrawImage(0, 0, backdrop, alpha);
    if (!kept) DeleteImage(backdrop);
}

int GraphicsTest::MakeBusyTarget(int width, int height, int alpha)
{
    int target = CreateRenderTarget(width, height, alpha);
    FillBusyTarget(this, target, width, height, alpha);
    return target;
}

int GraphicsTest::RefilledBusyTarget(int width, int height, int alpha)
{
    int i = 0;
    // A kind is matched on width, height and alpha together.
    while (i < BusyTargetCount && (BusyTargets[i].width != width || BusyTargets[i].height != height ||
                                   BusyTargets[i].alpha != alpha))
        i++;
    if (i == BusyTargetCount) {
        if (BusyTargetCount == BusyTargetsKept) {
            // A ninth kind fails the test and returns -1 instead of creating a target.
            ADD_FAILURE() << "more busy target kinds than kept";
            return -1;
        }
        // i already equals the slot just appended, so the fill below uses the new target.
        BusyTargets[BusyTargetCount++] = {width, height, alpha, CreateRenderTarget(width, height, alpha)};
    }
    FillBusyTarget(this, BusyTargets[i].target, width, height, alpha);
    return BusyTargets[i].target;
}

std::vector<uint8_t> GraphicsTest::Pixel(int image, int x, int y)
{
    // Starts as zeros, so a failed read yields 0, 0, 0, 0 as well as a failed expectation.
    std::vector<uint8_t> p(4, 0);
    EXPECT_EQ(TestReadPixels(image, x, y, 1, 1, p.data()), 0) << "pixel " << x << ", " << y;
    return p;
}

Picture GraphicsTest::ReadAll(int image, int width, int height)
{
    Picture p;
    ReadInto(image, width, height, &p);
    return p;
}

void GraphicsTest::ReadInto(int image, int width, int height, Picture* out)
{
    out->width = width;
    out->height = height;
    // resize keeps the vector's capacity, so repeated reads of one size allocate nothing new.
    out->rgba.resize((size_t)width * height * 4);
    EXPECT_EQ(TestReadPixels(image, 0, 0, width, height, out->rgba.data()), 0);
}

int MakeFilledTarget(int width, int height, int alpha, uint8_t r, uint8_t g, uint8_t b)
{
    int target = CreateRenderTarget(width, height, alpha);
    SetRenderTarget(target);
    // BlendNone makes the rectangle replace the contents, alpha included; the target and that
    // blend mode stay selected afterwards.
    SetBlendMode(BlendNone, 255);
    DrawRectangle(0, 0, width, height, MakeColor(r, g, b), 1);
    return target;
}

int GraphicsTest::LoadQuadrants(int size)
{
    Picture p = MakeSolidPicture(size, size, 0, 0, 0, 255);
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) {
            static const uint8_t colors[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
            // The index is the row half times two plus the column half. At size 64, pixel (40, 10)
            // gets index 1, which is green. For an odd size such as 5, x = 2 already counts as the
            // right half.
            const uint8_t* c = colors[(y >= size / 2) * 2 + (x >= size / 2)];
            memcpy(p.At(x, y), c, 3);
        }
    // Every call writes the same file name, so the latest size replaces the file.
    return LoadPicture("quadrants.dat", EncodePng(p));
}

int QuadrantOf(const std::vector<uint8_t>& pixel)
{
    const uint8_t colors[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    // Exact RGB match with alpha ignored; the index follows the QuadrantColor order.
    for (int i = 0; i < 4; i++)
        if (pixel[0] == colors[i][0] && pixel[1] == colors[i][1] && pixel[2] == colors[i][2]) return i;
    return -1;
}
