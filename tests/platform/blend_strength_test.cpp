// A sprite drawn at blend strength 0 is left out: under every mode but the plain copy it weighs its
// texels by the strength, so the target must keep every pixel, alpha included, that drawing it
// would leave, while nothing is shaded. Strength 1 and the plain copy still draw.
#include <functional>
#include "platform/graphics.h"
#include "platform/image_effects.h"
#include "platform/images.h"
#include "platform/testing.h"
#include "tests/platform/graphics_fixture.h"

namespace {
struct BlendStrengthTest : GraphicsTest {
    void TearDown() override
    {
        TestDrawWholeSprites(0);
        TestCountShadedPixels(0);
        GraphicsTest::TearDown();
    }
};
}   // namespace

TEST_F(BlendStrengthTest, SpritesAtStrengthZeroLeaveTheirPixelsAndShadeNone)
{
    int picture = LoadPicture("p.png", EncodePng(MakeTestPicture(40, 30)));
    ASSERT_GE(picture, 0);
    // The paths a sprite reaches the batcher by: upright, turned and scaled, part of an image,
    // stretched, warped in perspective, a gauge's fan; with and without the picture's transparency.
    const std::function<void()> draws[] = {
        [&] { DrawImage(5, 6, picture, 1); },
        [&] { DrawImageRotatedF(90.5f, 60.25f, 2.5, 0.7, picture, 1, 1); },
        [&] { DrawImagePart(150, 10, 4, 3, 20, 20, picture, 0); },
        [&] { DrawImageStretched(10, 80, 120, 150, picture, 0); },
        [&] { DrawImageWarpedF(140, 90, 190, 85, 200, 140, 135, 150, picture, 1); },
        [&] { DrawImageCircleGauge(170, 40, 70.0, picture); },
    };
    const int modes[] = {BlendAlpha, BlendAdd, BlendSubtract, BlendMultiply,
                         BlendInvert, BlendAlphaInverted, BlendMultiplyMasked};
    struct Drawn {
        Picture pixels;
        double shaded;
    };
    auto drawn = [&](int whole, int mode, int strength) {
        int target = MakeBusyTarget(210, 160);
        TestDrawWholeSprites(whole);
        TestCountShadedPixels(1);
        SetBlendMode(mode, strength);
        SetDrawTint(250, 180, 220);
        for (const auto& draw : draws) draw();
        Picture pixels = ReadAll(target, 210, 160);   // sends the batch, so its pixels are counted
        double shaded = TestTakeShadedPixels();
        TestDrawWholeSprites(0);
        SetDrawTint(255, 255, 255);
        DeleteImage(target);
        return Drawn{pixels, shaded};
    };
    for (int mode : modes) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        Drawn whole = drawn(1, mode, 0), left = drawn(0, mode, 0);
        EXPECT_GT(whole.shaded, 0.0);
        EXPECT_EQ(left.shaded, 0.0);
        EXPECT_TRUE(whole.pixels.rgba == left.pixels.rgba);
    }
    EXPECT_GT(drawn(0, BlendAdd, 1).shaded, 0.0);
    // The plain copy writes its texels whatever the strength.
    Drawn copied = drawn(0, BlendNone, 0);
    EXPECT_GT(copied.shaded, 0.0);
    EXPECT_FALSE(copied.pixels.rgba == drawn(0, BlendAlpha, 0).pixels.rgba);
}
