#include <tiffio.h>
#include <unistd.h>
#include <cstring>
#include "platform/async.h"
#include "platform/graphics.h"
#include "platform/handles.h"
#include "platform/images.h"
#include "platform/testing.h"
#include "tests/platform/graphics_fixture.h"

namespace {

struct FormatCase {
    const char* name;
    std::vector<uint8_t> (*encode)(const Picture&);
    int keepsAlpha;
    int tolerance;   // JPEG is lossy; TIFF's reader stores alpha premultiplied, which costs a little
};

std::vector<uint8_t> Bmp24(const Picture& p) { return EncodeBmp24(p); }
std::vector<uint8_t> Bmp8(const Picture& p) { return EncodeBmp8(p); }
std::vector<uint8_t> Tga(const Picture& p) { return EncodeTga32(p, 0); }
std::vector<uint8_t> TgaRunLength(const Picture& p) { return EncodeTga32(p, 1); }
std::vector<uint8_t> Raw8(const Picture& p) { return EncodeRawBgra(p, 0x08080808); }
std::vector<uint8_t> Raw16(const Picture& p) { return EncodeRawBgra(p, 0x10101010); }

const FormatCase Formats[] = {
    {"bmp24", Bmp24, 0, 0},          {"bmp8", Bmp8, 0, 0},         {"jpeg", EncodeJpeg, 0, 24},
    {"png", EncodePng, 1, 0},        {"tga", Tga, 1, 0},           {"tga_rle", TgaRunLength, 1, 0},
    {"dds", EncodeDds32, 1, 0},      {"tiff", EncodeTiff, 1, 2},   {"raw8", Raw8, 1, 0},
    {"raw16", Raw16, 1, 0},
};

Picture Enlarge(Picture& p, int factor)
{
    Picture big = MakeSolidPicture(p.width * factor, p.height * factor, 0, 0, 0, 0);
    for (int y = 0; y < big.height; y++)
        for (int x = 0; x < big.width; x++) memcpy(big.At(x, y), p.At(x / factor, y / factor), 4);
    return big;
}

// Every format under a name that says nothing about it: the content alone decides the decoder.
TEST_F(GraphicsTest, EveryFormatDecodesByContentWithItsColoursAndOrientation)
{
    Picture picture = MakeTestPicture(5, 3);
    for (const FormatCase& format : Formats) {
        SCOPED_TRACE(format.name);
        // JPEG blurs colour across its blocks, so its pixels come as blocks of 8 and are compared
        // at the blocks' centres, loosely.
        int scale = format.tolerance > 2 ? 8 : 1;
        std::string name = std::string(format.name) + ".dat";
        int image = LoadPicture(name.c_str(), format.encode(Enlarge(picture, scale)));
        ASSERT_GT(image, 0);
        int w = 0, h = 0;
        ASSERT_EQ(GetImageSize(image, &w, &h), 0);
        EXPECT_EQ(w, 5 * scale);
        EXPECT_EQ(h, 3 * scale);
        Picture read = ReadAll(image, w, h);
        for (int y = 0; y < 3; y++)
            for (int x = 0; x < 5; x++) {
                const uint8_t* want = picture.At(x, y);
                const uint8_t* got = read.At(x * scale + scale / 2, y * scale + scale / 2);
                for (int c = 0; c < 3; c++) EXPECT_NEAR(got[c], want[c], format.tolerance) << x << "," << y;
                EXPECT_EQ(got[3], format.keepsAlpha ? want[3] : 255) << x << "," << y;
            }
    }
}

// One 4 x 4 block in each compressed DDS form, with the header the uncompressed encoder writes.
std::vector<uint8_t> DdsBlock(const char* fourCC, const std::vector<uint8_t>& block)
{
    std::vector<uint8_t> out = EncodeDds32(MakeSolidPicture(4, 4, 0, 0, 0, 0));
    out.resize(128);
    out[80] = 0x4;   // the pixel format names a FourCC
    out[81] = out[82] = out[83] = 0;
    for (int i = 0; i < 4; i++) out[84 + i] = (uint8_t)fourCC[i];
    out.insert(out.end(), block.begin(), block.end());
    return out;
}

TEST_F(GraphicsTest, CompressedDdsBlocksDecode)
{
    // Colour ends red (0xF800) and blue (0x001F); the first row's indices are 0, 1, 2, 3.
    const std::vector<uint8_t> colors = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0, 0, 0};
    int dxt1 = LoadPicture("dxt1.dat", DdsBlock("DXT1", colors));
    ASSERT_GT(dxt1, 0);
    EXPECT_PIXEL_NEAR(Pixel(dxt1, 0, 0), 255, 0, 0, 255, 0);
    EXPECT_PIXEL_NEAR(Pixel(dxt1, 1, 0), 0, 0, 255, 255, 0);
    EXPECT_PIXEL_NEAR(Pixel(dxt1, 2, 0), 170, 0, 85, 255, 1);
    EXPECT_PIXEL_NEAR(Pixel(dxt1, 3, 0), 85, 0, 170, 255, 1);
    EXPECT_PIXEL_NEAR(Pixel(dxt1, 3, 3), 255, 0, 0, 255, 0);
    // The first end not above the second: three colours and transparent black.
    const std::vector<uint8_t> punched = {0x1F, 0x00, 0x00, 0xF8, 0xC0, 0, 0, 0};
    int cut = LoadPicture("dxt1a.dat", DdsBlock("DXT1", punched));
    EXPECT_PIXEL_NEAR(Pixel(cut, 3, 0), 0, 0, 0, 0, 0);
    // DXT3: four bits of alpha per pixel, the first pixel 0x3 (51), the second 0xF.
    std::vector<uint8_t> dxt3Block = {0xF3, 0, 0, 0, 0, 0, 0, 0};
    dxt3Block.insert(dxt3Block.end(), colors.begin(), colors.end());
    int dxt3 = LoadPicture("dxt3.dat", DdsBlock("DXT3", dxt3Block));
    EXPECT_EQ(Pixel(dxt3, 0, 0)[3], 51);
    EXPECT_EQ(Pixel(dxt3, 1, 0)[3], 255);
    // DXT5: alpha ends 255 and 0; the first pixel takes code 1 (0), the others code 0 (255).
    std::vector<uint8_t> dxt5Block = {255, 0, 0x01, 0, 0, 0, 0, 0};
    dxt5Block.insert(dxt5Block.end(), colors.begin(), colors.end());
    int dxt5 = LoadPicture("dxt5.dat", DdsBlock("DXT5", dxt5Block));
    EXPECT_EQ(Pixel(dxt5, 0, 0)[3], 0);
    EXPECT_EQ(Pixel(dxt5, 1, 0)[3], 255);
    EXPECT_PIXEL_NEAR(Pixel(dxt5, 1, 0), 0, 0, 255, 255, 0);
    EXPECT_EQ(LoadPicture("dxt2.dat", DdsBlock("DXT2", colors)), -1);
}

TEST_F(GraphicsTest, BrokenFilesAreRefused)
{
    Picture picture = MakeTestPicture(16, 16);
    for (const FormatCase& format : Formats) {
        SCOPED_TRACE(format.name);
        std::vector<uint8_t> bytes = format.encode(picture);
        bytes.resize(bytes.size() / 2);
        EXPECT_EQ(LoadPicture("cut.dat", bytes), -1);
    }
    std::vector<uint8_t> raw = EncodeRawBgra(picture, 0x08080808);
    raw[4] = 0x07;   // a channel code the raw form does not know
    EXPECT_EQ(LoadPicture("code.dat", raw), -1);
    std::vector<uint8_t> huge = EncodeRawBgra(MakeTestPicture(1, 1), 0x08080808);
    huge[8] = huge[9] = huge[10] = 0xff;   // width 16 million with four pixels of data
    EXPECT_EQ(LoadPicture("huge.dat", huge), -1);
    EXPECT_EQ(LoadPicture("noise.dat", std::vector<uint8_t>(300, 0x41)), -1);
    EXPECT_EQ(LoadPicture("empty.dat", {}), -1);
    EXPECT_EQ(LoadImageFile("missing.dat"), -1);
}

// Where a JPEG's frame header (SOF0, SOF2, or SOF9 and SOF10 of arithmetic coding) keeps its
// height and width.
static size_t JpegSizeField(const std::vector<uint8_t>& jpeg)
{
    for (size_t i = 2; i + 9 < jpeg.size(); i++)
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2 || jpeg[i + 1] == 0xC9 || jpeg[i + 1] == 0xCA))
            return i + 5;
    return 0;
}

static std::vector<uint8_t> WithJpegSize(std::vector<uint8_t> jpeg, int width, int height)
{
    size_t at = JpegSizeField(jpeg);
    jpeg[at] = (uint8_t)(height >> 8);
    jpeg[at + 1] = (uint8_t)height;
    jpeg[at + 2] = (uint8_t)(width >> 8);
    jpeg[at + 3] = (uint8_t)width;
    return jpeg;
}

// A progressive file whose last scan header comes again and again with no data after it.
static std::vector<uint8_t> WithRepeatedScan(std::vector<uint8_t> jpeg, int repeats)
{
    size_t last = 0;
    for (size_t i = 2; i + 4 < jpeg.size(); i++)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) last = i;
    size_t length = 2 + ((size_t)jpeg[last + 2] << 8 | jpeg[last + 3]);
    std::vector<uint8_t> header(jpeg.begin() + (long)last, jpeg.begin() + (long)(last + length));
    std::vector<uint8_t> out(jpeg.begin(), jpeg.end() - 2);
    for (int k = 0; k < repeats; k++) out.insert(out.end(), header.begin(), header.end());
    out.insert(out.end(), {0xFF, 0xD9});
    return out;
}

// A TIFF of zeros in one strip or in square tiles (tileSide 0: a strip), samples of the given bits
// to a pixel (red, green, blue, and the rest extra), each block deflated: a block of a few
// megabytes inflates from a few kilobytes of the file.
static std::vector<uint8_t> EncodeZeroTiff(int width, int height, int samples, int bits, int tileSide)
{
    char path[] = "/tmp/quenvary-tiff-XXXXXX";
    int fd = mkstemp(path);
    close(fd);
    TIFF* tiff = TIFFOpen(path, "w");
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, (uint32_t)width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, (uint32_t)height);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    std::vector<uint16_t> extra((size_t)samples - 3, EXTRASAMPLE_UNSPECIFIED);
    if (samples > 3) TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, samples - 3, extra.data());
    size_t pixelBytes = (size_t)samples * bits / 8;
    if (tileSide) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, (uint32_t)tileSide);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, (uint32_t)tileSide);
        std::vector<uint8_t> zeros((size_t)tileSide * tileSide * pixelBytes);
        for (int y = 0; y < height; y += tileSide)
            for (int x = 0; x < width; x += tileSide) TIFFWriteTile(tiff, zeros.data(), (uint32_t)x, (uint32_t)y, 0, 0);
    } else {
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, (uint32_t)height);
        std::vector<uint8_t> zeros((size_t)width * pixelBytes);
        for (int y = 0; y < height; y++) TIFFWriteScanline(tiff, zeros.data(), (uint32_t)y, 0);
    }
    TIFFClose(tiff);
    std::vector<uint8_t> out = ReadFileBytes(path);
    unlink(path);
    return out;
}

// The file with its directory's width and height changed (a little-endian file, as libtiff
// writes on this host).
static std::vector<uint8_t> WithTiffSize(std::vector<uint8_t> tiff, uint32_t width, uint32_t height)
{
    size_t at = tiff[4] | tiff[5] << 8 | tiff[6] << 16 | (size_t)tiff[7] << 24;
    int count = tiff[at] | tiff[at + 1] << 8;
    for (int i = 0; i < count; i++) {
        uint8_t* entry = &tiff[at + 2 + 12 * i];
        int tag = entry[0] | entry[1] << 8;
        uint32_t value = tag == 256 ? width : tag == 257 ? height : 0;
        if (tag != 256 && tag != 257) continue;
        int wide = (entry[2] | entry[3] << 8) == 4;   // LONG, else SHORT
        for (int b = 0; b < (wide ? 4 : 2); b++) entry[8 + b] = (uint8_t)(value >> (8 * b));
    }
    return tiff;
}

TEST_F(GraphicsTest, PicturesTheirFilesCannotHoldAreRefusedWithOneLogLineEach)
{
    std::vector<uint8_t> small = EncodeJpeg(MakeSolidPicture(16, 16, 90, 90, 90, 255));
    ASSERT_NE(JpegSizeField(small), 0u);
    std::vector<uint8_t> bmp = EncodeBmp24(MakeTestPicture(16, 16));
    bmp[22] = 0x00;   // height 4096 with the rows of 16
    bmp[23] = 0x10;
    std::vector<uint8_t> tga = EncodeTga32(MakeSolidPicture(64, 64, 1, 2, 3, 255), 1);
    tga[12] = tga[13] = tga[14] = tga[15] = 0x0F;   // 3855 x 3855 run-length pixels in a few bytes
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"giant.jpg", WithJpegSize(small, 16384, 4096)},   // beyond any picture the game draws
        {"claims.jpg", WithJpegSize(small, 4096, 4096)},   // within it, but more blocks than bits
        // Arithmetic coding has no floor of bits per block, so no file size bounds its picture.
        {"arithmetic.jpg", WithJpegSize(EncodeArithmeticJpeg(MakeSolidPicture(16, 16, 9, 9, 9, 255), false), 4096, 4096)},
        {"arithmetic-progressive.jpg",
         WithJpegSize(EncodeArithmeticJpeg(MakeSolidPicture(16, 16, 9, 9, 9, 255), true), 4096, 4096)},
        {"arithmetic-honest.jpg", EncodeArithmeticJpeg(MakeTestPicture(64, 64), false)},
        {"rescan.jpg", WithRepeatedScan(EncodeProgressiveJpeg(MakeTestPicture(64, 64)), 20000)},
        {"broken.jpg", [&] {
             std::vector<uint8_t> b = EncodeJpeg(MakeTestPicture(64, 64));
             b.resize(b.size() - 40);   // cut inside its scan
             b.insert(b.end(), {0xFF, 0xD9});
             return b;
         }()},
        {"tall.bmp", bmp},
        {"runs.tga", tga},
        // Sixteen 16-bit samples to a pixel: a 32 MB strip for a picture that needs 8 MB at most.
        {"samples.tif", EncodeZeroTiff(1024, 1024, 16, 16, 0)},
        // A tile of 2048 x 2048 pixels for a picture of 64 x 64.
        {"tiles.tif", EncodeZeroTiff(64, 64, 3, 8, 2048)},
        // A few hundred bytes that claim 4096 x 4096 pixels, deflated at most 1032 to a byte.
        {"claims.tif", WithTiffSize(EncodeZeroTiff(16, 16, 4, 8, 0), 4096, 4096)},
        {"stored.tif", WithTiffSize(EncodeTiff(MakeTestPicture(16, 16)), 64, 64)},
    };
    for (const Case& c : cases) {
        int lines = TestLogLineCount();
        EXPECT_EQ(LoadPicture(c.name, c.bytes), -1) << c.name;
        EXPECT_EQ(TestLogLineCount() - lines, 1) << c.name;
    }
    // The untouched files load, without a word.
    int lines = TestLogLineCount();
    EXPECT_GE(LoadPicture("small.jpg", small), 0);
    EXPECT_GE(LoadPicture("progressive.jpg", EncodeProgressiveJpeg(MakeTestPicture(64, 64))), 0);
    // Tiles larger than a small picture, and four 16-bit channels, are what real files hold.
    EXPECT_GE(LoadPicture("tiled.tif", EncodeZeroTiff(16, 16, 4, 8, 256)), 0);
    EXPECT_GE(LoadPicture("deep.tif", EncodeZeroTiff(1024, 1024, 4, 16, 0)), 0);
    EXPECT_EQ(TestLogLineCount(), lines);
}

TEST_F(GraphicsTest, ColorKeyMakesGreenTransparentOnlyInLaterLoads)
{
    Picture picture = MakeSolidPicture(2, 1, 0, 255, 0, 255);
    picture.At(1, 0)[0] = 1;   // almost green stays
    std::vector<uint8_t> bytes = EncodeBmp24(picture);
    int before = LoadPicture("before.dat", bytes);
    SetColorKey(0, 255, 0);
    int after = LoadPicture("after.dat", bytes);
    EXPECT_EQ(Pixel(before, 0, 0)[3], 255);
    EXPECT_EQ(Pixel(after, 0, 0)[3], 0);
    EXPECT_EQ(Pixel(after, 1, 0)[3], 255);

    // Drawn with transparency the keyed pixel leaves the target as it was.
    int target = MakeFilledTarget(4, 4, 0, 10, 20, 30);
    SetBlendMode(BlendAlpha, 255);
    DrawImage(0, 0, after, 1);
    EXPECT_PIXEL_NEAR(Pixel(target, 0, 0), 10, 20, 30, 255, 0);
    EXPECT_PIXEL_NEAR(Pixel(target, 1, 0), 1, 255, 0, 255, 0);
}

TEST_F(GraphicsTest, TilesAreCutRowMajorAndMayStopShortOfTheGrid)
{
    // 3 columns x 2 rows of 2 x 2 tiles, each tile filled with its own number.
    Picture sheet = MakeSolidPicture(6, 4, 0, 0, 0, 255);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 6; x++) sheet.At(x, y)[0] = (uint8_t)((y / 2 * 3 + x / 2) * 30);
    ASSERT_TRUE(WriteFileBytes(root + "/sheet.dat", EncodePng(sheet)));
    int tiles[6];
    ASSERT_EQ(LoadImageTiles("sheet.dat", 5, 3, 2, 2, 2, tiles), 0);
    for (int i = 0; i < 5; i++) {
        SCOPED_TRACE(i);
        int w = 0, h = 0;
        ASSERT_EQ(GetImageSize(tiles[i], &w, &h), 0);
        EXPECT_EQ(w, 2);
        EXPECT_EQ(h, 2);
        EXPECT_EQ(Pixel(tiles[i], 1, 1)[0], i * 30);
    }
    // Texture coordinates over the texture behind a tile reach the tile's own pixels.
    int tw = 0, th = 0;
    ASSERT_EQ(GetImageTextureSize(tiles[4], &tw, &th), 0);
    int target = MakeFilledTarget(2, 2, 0, 0, 0, 0);
    auto at = [&](float x, float y) { return KitVertex2D{x, y, 255, 255, 255, 255, x / tw, y / th}; };
    const KitVertex2D corners[4] = {at(0, 0), at(2, 0), at(2, 2), at(0, 2)};
    const unsigned short quad[6] = {0, 1, 2, 0, 2, 3};
    ASSERT_EQ(DrawPrimitivesIndexed(corners, 4, quad, 6, tiles[4], 0), 0);
    EXPECT_EQ(Pixel(target, 0, 0)[0], 120);
    EXPECT_EQ(Pixel(target, 1, 1)[0], 120);
    // Deleting some tiles leaves the others whole.
    DeleteImage(tiles[0]);
    EXPECT_EQ(Pixel(tiles[4], 0, 0)[0], 120);

    struct GridCase {
        int count, columns, rows, width, height;
    } bad[] = {{7, 3, 2, 2, 2}, {3, 4, 1, 3, 2}, {2, 1, 2, 2, 3}, {0, 3, 2, 2, 2}, {2, 3, 2, 0, 2}};
    for (const GridCase& c : bad) {
        int out[8] = {1, 1, 1, 1, 1, 1, 1, 1};
        EXPECT_EQ(LoadImageTiles("sheet.dat", c.count, c.columns, c.rows, c.width, c.height, out), -1);
        for (int i = 0; i < c.count; i++) EXPECT_EQ(out[i], -1);
    }
    // A sheet may end after the row of its last tile, though the grid has more rows.
    int more[5];
    EXPECT_EQ(LoadImageTiles("sheet.dat", 5, 3, 5, 2, 2, more), 0);
    EXPECT_EQ(Pixel(more[4], 0, 0)[0], 120);
    EXPECT_EQ(LoadImageTiles("missing.dat", 2, 2, 1, 2, 2, tiles), -1);
    EXPECT_EQ(tiles[0], -1);
}

// Bilinear sampling at a tile's edge must not pick up the next tile of the sheet.
TEST_F(GraphicsTest, StretchedTilesDoNotBleedIntoTheirNeighbours)
{
    Picture sheet = MakeSolidPicture(4, 2, 255, 0, 0, 255);
    for (int y = 0; y < 2; y++) {
        sheet.At(2, y)[0] = sheet.At(3, y)[0] = 0;
        sheet.At(2, y)[2] = sheet.At(3, y)[2] = 255;
    }
    ASSERT_TRUE(WriteFileBytes(root + "/sheet.dat", EncodePng(sheet)));
    int tiles[2];
    ASSERT_EQ(LoadImageTiles("sheet.dat", 2, 2, 1, 2, 2, tiles), 0);
    int target = MakeFilledTarget(16, 16, 0, 0, 0, 0);
    SetSamplingMode(SamplingBilinear);
    DrawImageRotated(8, 8, 8.0, 0.3, tiles[0], 1, 0);
    Picture shown = ReadAll(target, 16, 16);
    for (int i = 0; i < 16 * 16; i++) EXPECT_EQ(shown.rgba[i * 4 + 2], 0) << i % 16 << "," << i / 16;
    // A part of one image is kept inside its rectangle the same way.
    DrawImagePartStretched(0, 0, 16, 16, 0, 0, 2, 2, LoadPicture("whole.dat", EncodePng(sheet)), 0);
    shown = ReadAll(target, 16, 16);
    for (int i = 0; i < 16 * 16; i++) EXPECT_EQ(shown.rgba[i * 4 + 2], 0) << i % 16 << "," << i / 16;
}

TEST_F(GraphicsTest, AsynchronousLoadsFinishOnTheMainThread)
{
    ASSERT_TRUE(WriteFileBytes(root + "/good.dat", EncodePng(MakeTestPicture(3, 2))));
    SetAsyncLoading(1);
    int good = LoadImageFile("good.dat");
    int bad = LoadImageFile("missing.dat");
    SetAsyncLoading(0);
    ASSERT_GT(good, 0);
    ASSERT_GT(bad, 0);
    WaitAsyncRequestsDone();
    EXPECT_EQ(IsHandleLoading(good), 0);
    EXPECT_EQ(IsHandleLoading(bad), -1);   // the failed load reports an error, not "done"
    int w = 0, h = 0;
    ASSERT_EQ(GetImageSize(good, &w, &h), 0);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(Pixel(good, 2, 1)[0], 110);

    // A load deleted before it finished is dropped quietly.
    SetAsyncLoading(1);
    int dropped = LoadImageFile("good.dat");
    SetAsyncLoading(0);
    EXPECT_EQ(DeleteImage(dropped), 0);
    WaitAsyncRequestsDone();
    EXPECT_EQ(IsHandleLoading(dropped), -1);
    EXPECT_EQ(DrawImage(0, 0, dropped, 1), -1);
}

TEST_F(GraphicsTest, ReloadAllImagesRereadsTheFiles)
{
    ASSERT_TRUE(WriteFileBytes(root + "/pic.dat", EncodePng(MakeSolidPicture(2, 2, 10, 10, 10, 255))));
    int image = LoadImageFile("pic.dat");
    ASSERT_TRUE(WriteFileBytes(root + "/pic.dat", EncodePng(MakeSolidPicture(2, 2, 90, 10, 10, 255))));
    ReloadAllImages();
    EXPECT_EQ(Pixel(image, 1, 1)[0], 90);
}

}  // namespace
