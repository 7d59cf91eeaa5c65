/*
 * Draws a solid 4 x 4 source over a filled target and compares the result with the formula in
 * Expected for each blend mode and parameter. It also checks that draws ignore alpha without the
 * transparency flag, that tint clamps per channel, and how nearest and bilinear sampling stretch
 * two texels. Expected works in 0..1 and is scaled by 255 with a tolerance of 2.
 */
#include <algorithm>
#include <cmath>
#include "platform/graphics.h"
#include "platform/images.h"
#include "tests/platform/graphics_fixture.h"

namespace {

// Source (200, 100, 50) at alpha 192 over the background (100, 150, 200), every channel as 0..1.
const double Source[3] = {200 / 255.0, 100 / 255.0, 50 / 255.0};
const double Background[3] = {100 / 255.0, 150 / 255.0, 200 / 255.0};
const double SourceAlpha = 192 / 255.0;

// k folds the source alpha into the parameter, which is capped at 255. Alpha at 128, red channel:
// k = 0.753 x 0.502 = 0.378, and 0.784 x 0.378 + 0.392 x 0.622 = 0.540, or about 138.
double Expected(int mode, int parameter, int channel)
{
    double p = std::min(parameter, 255) / 255.0;
    double s = Source[channel], d = Background[channel], k = SourceAlpha * p;
    switch (mode) {
    case BlendNone: return s;
    case BlendAlpha: return s * k + d * (1 - k);
    case BlendAdd: return std::min(1.0, d + s * k);
    case BlendSubtract: return std::max(0.0, d - s * k);
    // Multiply weighs the source by the parameter alone, leaving the source alpha out.
    case BlendMultiply: return d * (1 - p + s * p);
    // At k = 1 this is d + s - 2sd, an XOR-like invert. At k = 0 the background is left as it is.
    case BlendInvert: return d + s * k * (1 - 2 * d);
    case BlendAlphaInverted: return (1 - s) * k + d * (1 - k);
    case BlendMultiplyMasked: return d * (1 - k + s * k);
    }
    // An unknown mode gives -1, which no pixel can match.
    return -1;
}

TEST_F(GraphicsTest, EveryBlendModeAtEveryParameterOverAKnownBackground)
{
    int image = LoadPicture("src.dat", EncodePng(MakeSolidPicture(4, 4, 200, 100, 50, 192)));
    const int modes[] = {BlendNone, BlendAlpha, BlendAdd, BlendSubtract, BlendMultiply,
                         BlendInvert, BlendAlphaInverted, BlendMultiplyMasked};
    // 300 checks that a parameter above 255 acts as 255.
    const int parameters[] = {0, 128, 255, 300};
    for (int mode : modes)
        for (int parameter : parameters) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " parameter " << parameter);
            // A new target for each case, so every draw lands on the same background.
            int target = MakeFilledTarget(4, 4, 0, 100, 150, 200);
            SetBlendMode(mode, parameter);
            DrawImage(0, 0, image, 1);
            std::vector<uint8_t> got = Pixel(target, 2, 2);
            for (int c = 0; c < 3; c++) EXPECT_NEAR(got[c], Expected(mode, parameter, c) * 255, 2.0) << "channel " << c;
            DeleteImage(target);
        }
}

TEST_F(GraphicsTest, WithoutTheTransparencyFlagAlphaDoesNotCount)
{
    int image = LoadPicture("src.dat", EncodePng(MakeSolidPicture(4, 4, 200, 100, 50, 0)));
    int target = MakeFilledTarget(4, 4, 0, 100, 150, 200);
    SetBlendMode(BlendNone, 255);
    DrawImage(0, 0, image, 1);   // fully transparent pixels are left out
    EXPECT_PIXEL_NEAR(Pixel(target, 1, 1), 100, 150, 200, 255, 0);
    DrawImage(0, 0, image, 0);   // without the flag the image is opaque
    EXPECT_PIXEL_NEAR(Pixel(target, 1, 1), 200, 100, 50, 255, 0);
    SetBlendMode(BlendAlpha, 255);
    // This refills the background before the same flagless draw under alpha blending.
    DrawRectangle(0, 0, 4, 4, MakeColor(100, 150, 200), 1);
    DrawImage(0, 0, image, 0);
    // Even under BlendAlpha, alpha 0 does not count without the flag.
    EXPECT_PIXEL_NEAR(Pixel(target, 1, 1), 200, 100, 50, 255, 0);
}

TEST_F(GraphicsTest, TintMultipliesEachChannel)
{
    int image = LoadPicture("src.dat", EncodePng(MakeSolidPicture(4, 4, 200, 100, 50, 255)));
    int target = MakeFilledTarget(4, 4, 0, 0, 0, 0);
    SetDrawTint(128, 255, 0);
    DrawImage(0, 0, image, 1);
    // 200 x 128 / 255 is about 100, 100 x 1 is 100, and 50 x 0 is 0.
    EXPECT_PIXEL_NEAR(Pixel(target, 0, 0), 100, 100, 0, 255, 1);
    DrawRectangle(2, 0, 4, 4, MakeColor(255, 255, 255), 1);
    EXPECT_PIXEL_NEAR(Pixel(target, 3, 0), 128, 255, 0, 255, 1);
    SetDrawTint(300, -5, 255);   // clamped to 255, 0, 255
    DrawImage(0, 0, image, 1);
    // Clamped to (255, 0, 255), the tint gives back red 200 and blue 50 and removes green.
    EXPECT_PIXEL_NEAR(Pixel(target, 0, 0), 200, 0, 50, 255, 1);
}

TEST_F(GraphicsTest, NearestKeepsTexelsWholeAndBilinearBlendsThem)
{
    Picture p = MakeSolidPicture(2, 1, 0, 0, 0, 255);
    // A 2 x 1 picture, black then white.
    p.At(1, 0)[0] = p.At(1, 0)[1] = p.At(1, 0)[2] = 255;
    int image = LoadPicture("edge.dat", EncodePng(p));
    int target = MakeFilledTarget(8, 1, 0, 0, 0, 0);
    SetSamplingMode(SamplingNearest);
    DrawImageStretched(0, 0, 8, 1, image, 0);
    Picture nearest = ReadAll(target, 8, 1);
    SetSamplingMode(SamplingBilinear);
    DrawImageStretched(0, 0, 8, 1, image, 0);
    Picture bilinear = ReadAll(target, 8, 1);
    // Stretched to 8 pixels, each texel covers four pixels whole.
    const int nearestWant[8] = {0, 0, 0, 0, 255, 255, 255, 255};
    // Pixel centres fall at texel positions 0.25, 0.5, ...; the ends hold the edge texels.
    const int bilinearWant[8] = {0, 0, 32, 96, 159, 223, 255, 255};
    for (int x = 0; x < 8; x++) {
        EXPECT_EQ(nearest.At(x, 0)[0], nearestWant[x]) << x;
        // Pixel 3's centre falls at texel 0.875, which is 0.375 of the way from black to white:
        // about 96.
        EXPECT_NEAR(bilinear.At(x, 0)[0], bilinearWant[x], 3) << x;
    }
}

}  // namespace
