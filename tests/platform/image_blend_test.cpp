#include "platform/graphics.h"
#include "platform/graphics_internal.h"
#include "platform/image_effects.h"
#include "platform/image_pass.h"
#include "platform/testing.h"
#include "tests/platform/graphics_fixture.h"

// Image blends, the dissolve draw and the circular gauge.
struct BlendTest : GraphicsTest {
    int LoadSolid(const char* name, int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
    {
        return LoadPicture(name, EncodePng(MakeSolidPicture(w, h, r, g, b, a)));
    }
    // A dissolve pattern: left half dark (32), right half bright (224).
    int LoadHalvedPattern(int w, int h)
    {
        Picture p = MakeSolidPicture(w, h, 32, 32, 32, 255);
        for (int y = 0; y < h; y++)
            for (int x = w / 2; x < w; x++) p.At(x, y)[0] = p.At(x, y)[1] = p.At(x, y)[2] = 224;
        return LoadPicture("pattern.png", EncodePng(p));
    }
};

TEST_F(BlendTest, ChannelSelectPutsTheSecondImagesRedIntoTheFirstsAlpha)
{
    int mask = CreateRenderTarget(64, 4, 1);
    SetRenderTarget(mask);
    SetBlendMode(BlendNone, 255);
    DrawRectangle(0, 0, 64, 4, MakeColor(30, 60, 90), 1);
    Picture ramp = MakeSolidPicture(64, 4, 0, 200, 100, 255);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 64; x++) ramp.At(x, y)[0] = (uint8_t)(x * 4);
    int source = LoadPicture("mask.png", EncodePng(ramp));
    SetRenderTarget(BackBufferTarget);
    ASSERT_EQ(BlendImages(mask, source, 255, ImageBlendChannelSelect, 0, 1, 2, 4), 0);
    for (int x : {0, 10, 63}) EXPECT_PIXEL_NEAR(Pixel(mask, x, 2), 30, 60, 90, x * 4, 0);
}

TEST_F(BlendTest, OverlayFollowsItsFormulaAndRatioZeroLeavesTheFirst)
{
    struct Case {
        int ratio;
        uint8_t first;
        int expected;
    } cases[] = {
        {0, 100, 100},
        {255, 64, 64},     // 2ab with b = 0.5 gives a
        {255, 192, 192},   // 1 - 2(1 - a)(1 - b) with b = 0.5 gives a
        {255, 255, 255},
    };
    for (const Case& c : cases) {
        int first = LoadSolid("first.png", 8, 8, c.first, c.first, c.first, 255);
        int second = LoadSolid("second.png", 8, 8, 128, 0, 255, 255);
        ASSERT_EQ(BlendImages(first, second, c.ratio, ImageBlendOverlay), 0);
        SCOPED_TRACE(testing::Message() << "ratio " << c.ratio << " first " << (int)c.first);
        EXPECT_NEAR(Pixel(first, 3, 3)[0], c.expected, 2);
    }
    int first = LoadSolid("first.png", 8, 8, 100, 100, 100, 255);
    int dark = LoadSolid("dark.png", 8, 8, 0, 0, 0, 255);
    ASSERT_EQ(BlendImages(first, dark, 255, ImageBlendOverlay), 0);
    EXPECT_PIXEL_NEAR(Pixel(first, 0, 0), 0, 0, 0, 255, 1);
}

TEST_F(BlendTest, SoftBlendMixesByRatio)
{
    // (1 - 2b) a^2 + 2ab at a = 0.5, b = 1: 0.5 x 0.25 ... = -0.25 + 1 = 0.75
    int first = LoadSolid("first.png", 8, 8, 128, 128, 128, 255);
    int second = LoadSolid("second.png", 8, 8, 255, 255, 255, 255);
    ASSERT_EQ(BlendImages(first, second, 255, ImageBlendSoftLight), 0);
    EXPECT_PIXEL_NEAR(Pixel(first, 2, 2), 191, 191, 191, 255, 2);
    ASSERT_EQ(BlendImages(first, second, 0, ImageBlendSoftLight), 0);
    EXPECT_PIXEL_NEAR(Pixel(first, 2, 2), 191, 191, 191, 255, 2);
}

TEST_F(BlendTest, BadBlendsAreRefused)
{
    int first = LoadSolid("first.png", 8, 8, 1, 2, 3, 255);
    EXPECT_EQ(BlendImages(first, -1, 255, ImageBlendOverlay), -1);
    EXPECT_EQ(BlendImages(first, first, 255, 42), -1);
    EXPECT_EQ(BlendImages(first, first, 255, ImageBlendChannelSelect, 0, 1, 2, 8), -1);
    EXPECT_PIXEL_NEAR(Pixel(first, 0, 0), 1, 2, 3, 255, 0);
}

TEST_F(BlendTest, DissolveShowsAllAtBorderZeroNothingAt255AndCutsDarkFirst)
{
    int image = LoadSolid("image.png", 32, 16, 255, 255, 255, 255);
    int pattern = LoadHalvedPattern(32, 16);
    struct Case {
        int border;
        int left, right;
    } cases[] = {{0, 255, 255}, {255, 0, 0}, {128, 0, 255}};
    for (const Case& c : cases) {
        SetRenderTarget(BackBufferTarget);
        ClearRenderTarget();
        SetBlendMode(BlendAlpha, 255);
        ASSERT_EQ(DrawImageDissolve(100, 50, image, 1, pattern, c.border, 16), 0);
        SCOPED_TRACE(testing::Message() << "border " << c.border);
        EXPECT_PIXEL_NEAR(Pixel(BackBufferTarget, 104, 58), c.left, c.left, c.left, 255, 1);
        EXPECT_PIXEL_NEAR(Pixel(BackBufferTarget, 124, 58), c.right, c.right, c.right, 255, 1);
        EXPECT_PIXEL_NEAR(Pixel(BackBufferTarget, 140, 58), 0, 0, 0, 255, 0);
    }
    EXPECT_EQ(DrawImageDissolve(0, 0, image, 1, -1, 0, 16), -1);
}

// A dissolve made ready ahead (as the stage load does for the run's opening one) meets nothing to
// make on its first draw: no texture, no program; and it draws what an unprepared one draws.
TEST_F(BlendTest, PreparedDissolveMakesNothingOnItsFirstDraw)
{
    int image = LoadSolid("image.png", 32, 16, 255, 255, 255, 255);
    int pattern = LoadHalvedPattern(16, 8);   // stretched over the picture
    EXPECT_EQ(PrepareImageDissolve(image, -1), -1);
    ASSERT_EQ(PrepareImageDissolve(image, pattern), 0);
    int textures = CountKitTextures();
    // The cut picture is the picture's size: the picture's own rectangle stands for it.
    PassRect picture, stretched;
    ASSERT_EQ(ImagePassRect(image, &picture), 0);
    ASSERT_EQ(ImagePassRect(pattern, &stretched), 0);
    EXPECT_EQ(PreparePassOver(PassDissolve, &picture, &stretched, &picture), 0) << "the program was made";
    SetBlendMode(BlendAlpha, 255);
    ASSERT_EQ(DrawImageDissolve(100, 50, image, 1, pattern, 128, 16), 0);
    EXPECT_EQ(CountKitTextures(), textures) << "the scratch was made";
    EXPECT_PIXEL_NEAR(Pixel(BackBufferTarget, 104, 58), 0, 0, 0, 255, 1);
    EXPECT_PIXEL_NEAR(Pixel(BackBufferTarget, 124, 58), 255, 255, 255, 255, 1);
}

// Made ready again between two like dissolves (a stage loaded between two runs), the texel its
// preparation cuts is not taken for the last dissolve's: the second draw shows what the first did,
// its top left corner (the cut side) included.
TEST_F(BlendTest, DissolvePreparedBetweenTwoLikeDrawsDrawsTheSame)
{
    int image = LoadSolid("image.png", 32, 16, 255, 255, 255, 255);
    int pattern = LoadHalvedPattern(32, 16);
    for (int draw = 0; draw < 2; draw++) {
        SCOPED_TRACE(testing::Message() << "draw " << draw);
        SetRenderTarget(BackBufferTarget);
        ClearRenderTarget();
        SetBlendMode(BlendAlpha, 255);
        ASSERT_EQ(DrawImageDissolve(100, 50, image, 1, pattern, 128, 16), 0);
        EXPECT_PIXEL_NEAR(Pixel(BackBufferTarget, 100, 50), 0, 0, 0, 255, 1);
        EXPECT_PIXEL_NEAR(Pixel(BackBufferTarget, 104, 58), 0, 0, 0, 255, 1);
        EXPECT_PIXEL_NEAR(Pixel(BackBufferTarget, 124, 58), 255, 255, 255, 255, 1);
        if (draw == 0) {
            ASSERT_EQ(PrepareImageDissolve(image, pattern), 0);
        }
    }
}

TEST_F(BlendTest, CircleGaugeAtAQuarterCoversTheTopRightQuadrant)
{
    int image = LoadSolid("ring.png", 64, 64, 255, 255, 255, 255);
    struct Case {
        double percent;
        int topRight, bottomRight, bottomLeft, topLeft;
    } cases[] = {{0, 0, 0, 0, 0}, {25, 1, 0, 0, 0}, {50, 1, 1, 0, 0}, {75, 1, 1, 1, 0}, {100, 1, 1, 1, 1}};
    for (const Case& c : cases) {
        SetRenderTarget(BackBufferTarget);
        ClearRenderTarget();
        SetBlendMode(BlendAlpha, 255);
        ASSERT_EQ(DrawImageCircleGauge(200, 100, c.percent, image), 0);
        SCOPED_TRACE(testing::Message() << c.percent << " percent");
        const int quadrant[4][2] = {{220, 80}, {220, 120}, {180, 120}, {180, 80}};
        const int expected[4] = {c.topRight, c.bottomRight, c.bottomLeft, c.topLeft};
        for (int q = 0; q < 4; q++)
            EXPECT_EQ(Pixel(BackBufferTarget, quadrant[q][0], quadrant[q][1])[0], expected[q] * 255) << "quadrant " << q;
        EXPECT_EQ(Pixel(BackBufferTarget, 240, 100)[0], 0) << "outside the image";
    }
    // A quarter sweeps exactly to three o'clock: just above the centre line is in, just below out.
    ClearRenderTarget();
    DrawImageCircleGauge(200, 100, 25, image);
    EXPECT_EQ(Pixel(BackBufferTarget, 230, 98)[0], 255);
    EXPECT_EQ(Pixel(BackBufferTarget, 230, 102)[0], 0);
    EXPECT_EQ(Pixel(BackBufferTarget, 202, 70)[0], 255);
    EXPECT_EQ(Pixel(BackBufferTarget, 197, 70)[0], 0);
}
