#include <cmath>
#include <cstdlib>
#include "platform/graphics.h"
#include "platform/graphics_internal.h"
#include "platform/image_effects.h"
#include "platform/images.h"
#include "platform/testing.h"
#include "tests/platform/graphics_fixture.h"

// Filters on pictures the tests make, checked against the formulas of image_effects.h.
struct FilterTest : GraphicsTest {
    // 256 x 4, grey level x in column x, opaque.
    int LoadGreyRamp()
    {
        Picture p = MakeSolidPicture(256, 4, 0, 0, 0, 255);
        for (int y = 0; y < 4; y++)
            for (int x = 0; x < 256; x++) p.At(x, y)[0] = p.At(x, y)[1] = p.At(x, y)[2] = (uint8_t)x;
        return LoadPicture("ramp.png", EncodePng(p));
    }
    int LoadSolid(const char* name, int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
    {
        return LoadPicture(name, EncodePng(MakeSolidPicture(w, h, r, g, b, a)));
    }
};

TEST_F(FilterTest, BrightClipBelowTheThresholdFillsOrClears)
{
    struct Case {
        int fill;
        int alpha;   // what the hit pixels read as
    } cases[] = {{1, 255}, {0, 0}};
    for (const Case& c : cases) {
        int ramp = LoadGreyRamp();
        ASSERT_EQ(FilterImage(ramp, FilterBrightClip, 2, 128, c.fill, (int)MakeColor(0, 0, 0), 255), 0);
        SCOPED_TRACE(c.fill ? "with fill" : "without fill");
        for (int x : {0, 60, 127}) EXPECT_PIXEL_NEAR(Pixel(ramp, x, 1), 0, 0, 0, c.alpha, 0);
        for (int x : {128, 200, 255}) EXPECT_PIXEL_NEAR(Pixel(ramp, x, 1), x, x, x, 255, 0);
    }
}

TEST_F(FilterTest, BrightClipIntoAnotherTargetLeavesTheSource)
{
    int ramp = LoadGreyRamp();
    int target = CreateRenderTarget(256, 4, 1);
    ASSERT_EQ(FilterImageInto(ramp, target, FilterBrightClip, 2, 100, 1, (int)MakeColor(0, 0, 255), 128), 0);
    EXPECT_PIXEL_NEAR(Pixel(target, 50, 0), 0, 0, 255, 128, 0);
    EXPECT_PIXEL_NEAR(Pixel(target, 150, 0), 150, 150, 150, 255, 0);
    EXPECT_PIXEL_NEAR(Pixel(ramp, 50, 0), 50, 50, 50, 255, 0);
}

TEST_F(FilterTest, DownScaleByEightAveragesEachBlock)
{
    // 800 x 450 of 8 x 8 blocks, each of its own grey, one of them split black and white.
    Picture p = MakeSolidPicture(800, 450, 0, 0, 0, 255);
    for (int y = 0; y < 450; y++)
        for (int x = 0; x < 800; x++) {
            uint8_t v = (uint8_t)((x / 8 * 7 + y / 8 * 3) % 256);
            if (x / 8 == 10 && y / 8 == 20) v = x % 8 < 4 ? 0 : 255;
            p.At(x, y)[0] = p.At(x, y)[1] = p.At(x, y)[2] = v;
        }
    int screen = LoadPicture("screen.png", EncodePng(p));
    int shrunk = CreateRenderTarget(100, 56, 0);
    ASSERT_EQ(FilterImageInto(screen, shrunk, FilterDownScale, 8), 0);
    for (int by : {0, 13, 55})
        for (int bx : {0, 37, 99}) {
            int v = (bx * 7 + by * 3) % 256;
            EXPECT_PIXEL_NEAR(Pixel(shrunk, bx, by), v, v, v, 255, 1);
        }
    EXPECT_PIXEL_NEAR(Pixel(shrunk, 10, 20), 128, 128, 128, 255, 1);
}

// A filter made ready ahead (as the stage load does for the bloom) draws nothing then, meets nothing
// to make on its first run, and draws what an unprepared one draws: the small targets' banded
// passes, the blur's scratch and the clip shrunk in one pass alike.
TEST_F(FilterTest, PreparedFilterMakesNothingOnItsFirstRun)
{
    Picture p = MakeSolidPicture(800, 450, 0, 0, 0, 255);
    for (int y = 0; y < 450; y++)
        for (int x = 0; x < 800; x++) p.At(x, y)[0] = (uint8_t)(x * 7 + y * 3);
    int screen = LoadPicture("screen.png", EncodePng(p));
    struct Case {
        const char* name;
        int filter, p[6];
    } cases[] = {{"shrunk by eight", FilterDownScale, {8}},
                 {"blurred", FilterGauss, {16, 200}},
                 {"clipped and shrunk by eight", FilterBrightDownScale, {8, 2, 30, 1, (int)MakeColor(0, 0, 0), 255}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int source = screen;
        if (c.filter == FilterGauss) {
            source = CreateRenderTarget(100, 56, 0);
            ASSERT_EQ(FilterImageInto(screen, source, FilterDownScale, 8), 0);
        }
        int prepared = MakeFilledTarget(100, 56, 0, 10, 200, 30);
        ASSERT_EQ(PrepareImageFilterInto(source, prepared, c.filter, c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5]), 0);
        EXPECT_EQ(Pixel(prepared, 50, 20), (std::vector<uint8_t>{10, 200, 30, 255})) << "the preparation drew";
        int textures = CountKitTextures();
        ASSERT_EQ(FilterImageInto(source, prepared, c.filter, c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5]), 0);
        EXPECT_EQ(CountKitTextures(), textures) << "the first run made a texture";
        int general = CreateRenderTarget(100, 56, 0);
        TestUseGeneralPasses(1);
        ASSERT_EQ(FilterImageInto(source, general, c.filter, c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5]), 0);
        TestUseGeneralPasses(0);
        for (int y : {0, 20, 55})
            for (int x : {0, 37, 99}) EXPECT_EQ(Pixel(prepared, x, y), Pixel(general, x, y)) << x << ", " << y;
        DeleteImage(prepared);
        DeleteImage(general);
        if (source != screen) DeleteImage(source);
    }
    EXPECT_EQ(PrepareImageFilterInto(screen, -1, FilterDownScale, 8), -1);
}

TEST_F(FilterTest, GaussSpreadsAWhiteSquareAndKeepsItsBrightness)
{
    Picture p = MakeSolidPicture(64, 64, 0, 0, 0, 255);
    for (int y = 24; y < 40; y++)
        for (int x = 24; x < 40; x++) p.At(x, y)[0] = p.At(x, y)[1] = p.At(x, y)[2] = 255;
    for (int width : {8, 16}) {
        int image = LoadPicture("square.png", EncodePng(p));
        ASSERT_EQ(FilterImage(image, FilterGauss, width, 200), 0);
        Picture after = ReadAll(image, 64, 64);
        double total = 0;
        for (int y = 0; y < 64; y++)
            for (int x = 0; x < 64; x++) total += after.At(x, y)[1];
        EXPECT_NEAR(total, 16.0 * 16 * 255, 16.0 * 16 * 255 * 0.03) << "width " << width;
        EXPECT_GT(after.At(22, 32)[1], 20) << "spreads outside the square";
        EXPECT_LT(after.At(24, 24)[1], 200) << "softens the corner";
        EXPECT_EQ(after.At(32, 32)[3], 255);
    }
}

TEST_F(FilterTest, GaussOfStrengthZeroLeavesThePicture)
{
    int image = LoadPicture("picture.png", EncodePng(MakeTestPicture(5, 4)));
    Picture before = ReadAll(image, 5, 4);
    ASSERT_EQ(FilterImage(image, FilterGauss, 16, 0), 0);
    EXPECT_EQ(ReadAll(image, 5, 4).rgba, before.rgba);
}

// A screen-sized blur is drawn from a shrunk copy of the picture; it must still be the blur of
// its strength: a flat colour stays exactly flat, and a straight edge is spread evenly on both
// sides, steadily, as far as a sigma of 4 spreads it (4.5 pixels out from the edge, the normal
// curve gives 13.3 % of the step), whichever way it runs and wherever it falls in the blocks.
TEST_F(FilterTest, ScreenSizedBlurKeepsFlatsFlatAndSpreadsAnEdgeEvenly)
{
    const uint8_t a[3] = {40, 120, 200}, b[3] = {220, 60, 10};
    struct Case {
        const char* name;
        int edge;       // first column or row of b; 0: all a
        bool across;    // the edge is a column
    } cases[] = {
        {"flat", 0, true},
        {"edge between columns on a block's border", 400, true},
        {"edge between columns inside a block", 401, true},
        {"edge between rows inside a block", 225, false},
        {"edge near the last rows", 436, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture p = MakeSolidPicture(800, 450, a[0], a[1], a[2], 255);
        for (int y = 0; y < 450; y++)
            for (int x = 0; x < 800; x++)
                if (c.edge && (c.across ? x : y) >= c.edge)
                    for (int k = 0; k < 3; k++) p.At(x, y)[k] = b[k];
        int image = LoadPicture("edge.png", EncodePng(p));
        ASSERT_EQ(FilterImage(image, FilterGauss, 16, 200), 0);
        Picture after = ReadAll(image, 800, 450);
        auto at = [&](int d, int k) {   // channel k at distance d along the blur's direction, mid-picture
            return (int)(c.across ? after.At(d, 200)[k] : after.At(300, d)[k]);
        };
        int length = c.across ? 800 : 450;
        if (!c.edge) {
            size_t changed = 0;
            for (size_t i = 0; i < after.rgba.size(); i++) changed += after.rgba[i] != p.rgba[i];
            EXPECT_EQ(changed, 0u);
            continue;
        }
        for (int k = 0; k < 3; k++) {
            int step = b[k] - a[k];
            for (int d = 1; d < length; d++) {
                int change = at(d, k) - at(d - 1, k);
                EXPECT_TRUE(step > 0 ? change >= 0 : change <= 0) << "channel " << k << " at " << d;
            }
            EXPECT_EQ(at(c.edge - 30, k), a[k]) << "channel " << k;
            EXPECT_EQ(at(c.edge + 30 < length ? c.edge + 30 : length - 1, k), b[k]) << "channel " << k;
            for (int d = 0; d < 8; d++) {
                // Pixels d + 0.5 either side of the edge move as far from their own side's colour,
                // but for the tenth of a pixel an edge inside a block may move (a whole pixel
                // shows as a tenth of the step).
                int before = at(c.edge - 1 - d, k) - a[k], beyond = b[k] - at(c.edge + d, k);
                EXPECT_NEAR(before, beyond, std::abs(step) / 25 + 1) << "channel " << k << " at " << d;
            }
            // Taken on both sides, so that the tenth of a pixel an edge may move cancels out. Where
            // the edge falls in the blocks changes the width a little: the share stays that of a
            // sigma between 3.6 and 4.25, and a blur that forgot the blocks' and the stretch's own
            // spread is as wide as one of 4.5.
            double spread = (double)(at(c.edge - 5, k) - a[k] + b[k] - at(c.edge + 4, k)) / (2 * step);
            EXPECT_GT(spread, 0.106) << "channel " << k;
            EXPECT_LT(spread, 0.145) << "channel " << k;
        }
    }
}

TEST_F(FilterTest, LevelMapsItsEndpointsToTheOutputRange)
{
    struct Case {
        int gamma, input, expected;
    } cases[] = {
        {100, 0, 16}, {100, 64, 16}, {100, 128, 128}, {100, 192, 240}, {100, 255, 240},
        {200, 128, (int)std::lround(16 + std::sqrt(0.5) * 224)},
    };
    for (const Case& c : cases) {
        int ramp = LoadGreyRamp();
        ASSERT_EQ(FilterImage(ramp, FilterLevel, 64, 192, c.gamma, 16, 240), 0);
        SCOPED_TRACE(testing::Message() << "gamma " << c.gamma << " input " << c.input);
        EXPECT_PIXEL_NEAR(Pixel(ramp, c.input, 2), c.expected, c.expected, c.expected, 255, 1);
    }
}

TEST_F(FilterTest, InvertTurnsEachChannelAndTwiceIsIdentity)
{
    int image = LoadPicture("picture.png", EncodePng(MakeTestPicture(5, 4)));
    Picture before = ReadAll(image, 5, 4);
    ASSERT_EQ(FilterImage(image, FilterInvert), 0);
    Picture once = ReadAll(image, 5, 4);
    for (size_t i = 0; i < before.rgba.size(); i++)
        EXPECT_EQ(once.rgba[i], i % 4 == 3 ? before.rgba[i] : 255 - before.rgba[i]) << i;
    ASSERT_EQ(FilterImage(image, FilterInvert), 0);
    EXPECT_EQ(ReadAll(image, 5, 4).rgba, before.rgba);
}

TEST_F(FilterTest, HsbAndMonoColours)
{
    struct Case {
        const char* what;
        uint8_t r, g, b;
        int filter, p0, p1, p2, p3;
        int er, eg, eb;
    } cases[] = {
        // Y of (200, 40, 90) = 0.299 x 200 + 0.587 x 40 + 0.114 x 90 = 93.54
        {"saturation -255 gives grey", 200, 40, 90, FilterHsb, 0, 0, -255, 0, 94, 94, 94},
        {"absolute hue 0 turns green red", 0, 255, 0, FilterHsb, 1, 0, 0, 0, 255, 0, 0},
        {"relative hue 120 turns red green", 255, 0, 0, FilterHsb, 0, 120, 0, 0, 0, 255, 0},
        {"brightness 255 gives white", 10, 20, 30, FilterHsb, 0, 0, 0, 255, 255, 255, 255},
        {"brightness -128 halves", 200, 100, 50, FilterHsb, 0, 0, 0, -128, 100, 50, 25},
        {"mono without chroma is grey", 200, 40, 90, FilterMono, 0, 0, 0, 0, 94, 94, 94},
        // Y 128 with Cb -24, Cr 26: 128 + 36.45, 128 + 8.26 - 18.57, 128 - 42.53
        {"mono warm tone", 128, 128, 128, FilterMono, -24, 26, 0, 0, 164, 118, 85},
    };
    for (const Case& c : cases) {
        int image = LoadSolid("solid.png", 4, 4, c.r, c.g, c.b, 255);
        ASSERT_EQ(FilterImage(image, c.filter, c.p0, c.p1, c.p2, c.p3), 0) << c.what;
        SCOPED_TRACE(c.what);
        EXPECT_PIXEL_NEAR(Pixel(image, 1, 1), c.er, c.eg, c.eb, 255, 2);
    }
}

TEST_F(FilterTest, FilterOnTheSelectedTargetWorksInPlace)
{
    int target = MakeFilledTarget(32, 32, 0, 40, 80, 120);
    ASSERT_EQ(FilterImage(target, FilterInvert), 0);
    EXPECT_PIXEL_NEAR(Pixel(target, 5, 5), 215, 175, 135, 255, 0);
    SetBlendMode(BlendNone, 255);
    DrawRectangle(0, 0, 16, 32, MakeColor(0, 0, 0), 1);
    EXPECT_PIXEL_NEAR(Pixel(target, 5, 5), 0, 0, 0, 255, 0);
    EXPECT_PIXEL_NEAR(Pixel(target, 20, 5), 215, 175, 135, 255, 0);
}

TEST_F(FilterTest, BadHandlesFiltersAndParametersAreRefused)
{
    int image = LoadSolid("solid.png", 4, 4, 10, 20, 30, 255);
    EXPECT_EQ(FilterImage(-1, FilterInvert), -1);
    EXPECT_EQ(FilterImage(0, FilterInvert), -1);
    EXPECT_EQ(FilterImage(image, 99), -1);
    EXPECT_EQ(FilterImage(image, FilterBrightClip, 7, 1, 0, 0, 0), -1);
    EXPECT_EQ(FilterImage(image, FilterLevel, 0, 255, 0, 0, 255), -1);
    // The clip shrunk in one pass and in two refuse alike: divisors out of range, even and odd.
    for (int divisor : {0, -3, 34, 33}) EXPECT_EQ(FilterImage(image, FilterBrightDownScale, divisor, 2, 100, 0, 0, 255), -1);
    EXPECT_EQ(FilterImage(image, FilterBrightDownScale, 2, 7, 100, 0, 0, 255), -1);
    EXPECT_EQ(FilterImage(image, FilterBrightDownScale, 3, 7, 100, 0, 0, 255), -1);
    EXPECT_EQ(FilterImageInto(image, -1, FilterInvert), -1);
    EXPECT_PIXEL_NEAR(Pixel(image, 0, 0), 10, 20, 30, 255, 0);
}
