// Shared by the drawing tests: a started kit in a scratch folder, small pictures written by the
// tests themselves in every format the loaders know, and pixel read-back.
#pragma once
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>
#include "tests/scratch_folder.h"
#include "support/file_bytes.h"

struct Picture {
    int width, height;
    std::vector<uint8_t> rgba;   // rows top first
    uint8_t* At(int x, int y) { return &rgba[((size_t)y * width + x) * 4]; }
};

// An asymmetric picture: every pixel has its own colour, alpha falls to the right.
Picture MakeTestPicture(int width, int height);
Picture MakeSolidPicture(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

// Bytes that differ between two pictures' pixels; when their sizes differ, the bytes one has beyond
// the other count too.
size_t DifferingBytes(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);
size_t DifferingBytes(const Picture& a, const Picture& b);

// Encoders for the fixture files.
std::vector<uint8_t> EncodePng(const Picture& p);
std::vector<uint8_t> EncodeBmp24(const Picture& p);
std::vector<uint8_t> EncodeBmp8(const Picture& p);   // palette of the picture's colours (at most 256)
std::vector<uint8_t> EncodeTga32(const Picture& p, int runLength);
std::vector<uint8_t> EncodeDds32(const Picture& p);
std::vector<uint8_t> EncodeJpeg(const Picture& p);
std::vector<uint8_t> EncodeProgressiveJpeg(const Picture& p);
std::vector<uint8_t> EncodeArithmeticJpeg(const Picture& p, bool progressive);
std::vector<uint8_t> EncodeTiff(const Picture& p);
std::vector<uint8_t> EncodeRawBgra(const Picture& p, uint32_t channelCode);

// Reads a PNG file back (for the screenshot round trip).
bool ReadPngFile(const std::string& path, Picture* out);

// A started kit (800 x 450 window, offscreen) in a scratch folder of its own.
struct GraphicsTest : ScratchFolderTest {
    void SetUp() override;
    void TearDown() override;
    // Writes a fixture under the scratch folder and loads it.
    int LoadPicture(const char* name, const std::vector<uint8_t>& bytes);
    // RGBA of one pixel of an image, a target or BackBufferTarget.
    std::vector<uint8_t> Pixel(int image, int x, int y);
    Picture ReadAll(int image, int width, int height);
    // size x size in four quadrants: top-left red, top-right green, bottom-left blue, bottom-right white.
    int LoadQuadrants(int size);
    // A target (with alpha unless told) whose pixels all differ, so every blend shows what it did to
    // them; selected.
    int MakeBusyTarget(int width, int height, int alpha = 1);
    // The busy target of this size and alpha kept for the test, filled afresh as MakeBusyTarget
    // fills a new one, and selected: tests that compare hundreds of draws draw each on it, where
    // a target made and freed per draw costs more fresh memory than the draw. Never deleted by
    // the test.
    int RefilledBusyTarget(int width, int height, int alpha = 1);
    // ReadAll into a picture the caller keeps, whose storage serves every read of its size.
    void ReadInto(int image, int width, int height, Picture* out);
};

enum QuadrantColor { Red, Green, Blue, White };
// Which quadrant colour a pixel shows (-1 for anything else).
int QuadrantOf(const std::vector<uint8_t>& pixel);

// A render target of the given size filled with one colour, selected.
int MakeFilledTarget(int width, int height, int alpha, uint8_t r, uint8_t g, uint8_t b);

#define EXPECT_PIXEL_NEAR(pixel, r, g, b, a, tolerance)                                                  \
    do {                                                                                                 \
        std::vector<uint8_t> p_ = (pixel);                                                               \
        EXPECT_NEAR(p_[0], (r), (tolerance));                                                            \
        EXPECT_NEAR(p_[1], (g), (tolerance));                                                            \
        EXPECT_NEAR(p_[2], (b), (tolerance));                                                            \
        if ((a) >= 0) {                                                                                  \
            EXPECT_NEAR(p_[3], (a), (tolerance));                                                        \
        }                                                                                                \
    } while (0)
