#include <epoxy/gl.h>
#include <sys/stat.h>
#include "platform/graphics.h"
#include "platform/testing.h"
#include "platform/graphics_internal.h"
#include "platform/images.h"
#include "platform/window.h"
#include "tests/platform/graphics_fixture.h"

namespace {

TEST_F(GraphicsTest, ATargetDrawnIntoAnotherReplacesItCompletely)
{
    int source = MakeFilledTarget(800, 450, 0, 200, 40, 10);
    SetBlendMode(BlendNone, 255);
    DrawRectangle(790, 440, 800, 450, MakeColor(0, 0, 255), 1);
    int dest = MakeFilledTarget(800, 450, 0, 9, 9, 9);
    SetSamplingMode(SamplingBilinear);
    SetBlendMode(BlendNone, 255);
    ASSERT_EQ(DrawImageRotated(400, 225, 1.0, 0.0, source, 0, 0), 0);
    EXPECT_PIXEL_NEAR(Pixel(dest, 0, 0), 200, 40, 10, 255, 0);
    EXPECT_PIXEL_NEAR(Pixel(dest, 789, 439), 200, 40, 10, 255, 0);
    EXPECT_PIXEL_NEAR(Pixel(dest, 799, 449), 0, 0, 255, 255, 0);
}

TEST_F(GraphicsTest, ATargetDrawnIntoItselfReadsWhatItHeldBefore)
{
    int target = MakeFilledTarget(10, 4, 0, 255, 0, 0);
    DrawRectangle(5, 0, 10, 4, MakeColor(0, 0, 255), 1);
    SetSamplingMode(SamplingNearest);
    ASSERT_EQ(DrawImage(5, 0, target, 0), 0);
    for (int x = 0; x < 10; x++) EXPECT_PIXEL_NEAR(Pixel(target, x, 1), 255, 0, 0, 255, 0);
    // The copy must not be stale on a second round either.
    DrawRectangle(0, 0, 5, 4, MakeColor(0, 255, 0), 1);
    DrawImage(5, 0, target, 0);
    EXPECT_PIXEL_NEAR(Pixel(target, 7, 1), 0, 255, 0, 255, 0);
}

TEST_F(GraphicsTest, TargetsKeepTheirPictureAcrossFramesAndSelection)
{
    int a = MakeFilledTarget(16, 16, 0, 30, 60, 90);
    int b = MakeFilledTarget(16, 16, 0, 1, 2, 3);
    PresentFrame();
    SetRenderTarget(BackBufferTarget);
    PresentFrame();
    EXPECT_PIXEL_NEAR(Pixel(a, 8, 8), 30, 60, 90, 255, 0);
    EXPECT_PIXEL_NEAR(Pixel(b, 8, 8), 1, 2, 3, 255, 0);
    EXPECT_EQ(GetRenderTarget(), BackBufferTarget);
    // A plain image cannot be selected; the previous target stays.
    int plain = CreateImage(4, 4, 0);
    SetRenderTarget(a);
    EXPECT_EQ(SetRenderTarget(plain), -1);
    EXPECT_EQ(GetRenderTarget(), a);
}

TEST_F(GraphicsTest, ClearingGivesBlackAndTransparentBlackToAlphaTargets)
{
    int opaque = MakeFilledTarget(8, 8, 0, 50, 50, 50);
    ClearRenderTarget();
    EXPECT_PIXEL_NEAR(Pixel(opaque, 3, 3), 0, 0, 0, 255, 0);
    int alpha = MakeFilledTarget(8, 8, 1, 50, 50, 50);
    EXPECT_PIXEL_NEAR(Pixel(alpha, 3, 3), 50, 50, 50, 255, 0);
    ClearRenderTarget();
    EXPECT_PIXEL_NEAR(Pixel(alpha, 3, 3), 0, 0, 0, 0, 0);
    // Alpha blending into a cleared alpha target builds up coverage; the target then draws
    // transparent where nothing was drawn.
    SetBlendMode(BlendAlpha, 255);
    DrawRectangle(0, 0, 4, 8, MakeColor(255, 255, 255), 1);
    int screen = MakeFilledTarget(8, 8, 0, 0, 0, 200);
    SetBlendMode(BlendAlpha, 255);
    DrawImage(0, 0, alpha, 1);
    EXPECT_PIXEL_NEAR(Pixel(screen, 1, 1), 255, 255, 255, 255, 0);
    EXPECT_PIXEL_NEAR(Pixel(screen, 6, 1), 0, 0, 200, 255, 0);
    // A target without alpha is opaque as a source, whatever the flag.
    SetRenderTarget(opaque);
    DrawRectangle(0, 0, 8, 8, MakeColor(7, 7, 7), 1);
    SetRenderTarget(screen);
    DrawImage(0, 0, opaque, 1);
    EXPECT_PIXEL_NEAR(Pixel(screen, 6, 1), 7, 7, 7, 255, 0);
}

int DrawnOntoTheScreen(int fresh, int screen)
{
    SetRenderTarget(screen);
    SetBlendMode(BlendAlpha, 255);
    DrawImage(0, 0, fresh, 1);
    return screen;
}

// Made images get their storage at their first use, whatever that use is, and read as made then:
// black, transparent where they have alpha. An image deleted just before may leave its memory to
// the next, which must not show through.
TEST_F(GraphicsTest, MadeImagesAreBlackAtTheirFirstUseWhateverItIs)
{
    struct Case {
        const char* name;
        int alpha;
        int (*use)(int fresh, int screen);   // returns the image to look at, which (6, 1) of shows
        uint8_t r, g, b, a;
    } cases[] = {
        {"drawn onto another, no alpha", 0, DrawnOntoTheScreen, 0, 0, 0, 255},
        {"drawn onto another, with alpha", 1, DrawnOntoTheScreen, 0, 0, 200, 255},
        {"drawn into under a clip", 1,
         [](int fresh, int) {
             SetRenderTarget(fresh);
             SetClipRect(0, 0, 4, 8);
             DrawRectangle(0, 0, 8, 8, MakeColor(255, 255, 255), 1);
             return fresh;
         },
         0, 0, 0, 0},
        {"read back", 0, [](int fresh, int) { return fresh; }, 0, 0, 0, 255},
        {"captured into in part", 1,
         [](int fresh, int screen) {
             SetRenderTarget(screen);
             CaptureRenderTarget(0, 0, 4, 8, fresh);
             return fresh;
         },
         0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteImage(MakeFilledTarget(8, 8, c.alpha, 90, 80, 70));
        int fresh = CreateRenderTarget(8, 8, c.alpha);
        int screen = MakeFilledTarget(8, 8, 0, 0, 0, 200);
        int shown = c.use(fresh, screen);
        EXPECT_PIXEL_NEAR(Pixel(shown, 6, 1), c.r, c.g, c.b, c.a, 0);
        DeleteImage(fresh);
        DeleteImage(screen);
    }
}

TEST_F(GraphicsTest, CaptureCopiesTheCurrentTargetIntoAnImage)
{
    int target = MakeFilledTarget(800, 450, 0, 10, 20, 30);
    DrawRectangle(0, 0, 100, 50, MakeColor(255, 0, 0), 1);
    DrawRectangle(700, 400, 800, 450, MakeColor(0, 255, 0), 1);
    int capture = CreateImage(800, 450, 0);
    ASSERT_EQ(CaptureRenderTarget(0, 0, 800, 450, capture), 0);
    DrawRectangle(0, 0, 800, 450, MakeColor(0, 0, 0), 1);   // the capture stays as it was
    EXPECT_PIXEL_NEAR(Pixel(capture, 5, 5), 255, 0, 0, 255, 0);
    EXPECT_PIXEL_NEAR(Pixel(capture, 400, 225), 10, 20, 30, 255, 0);
    EXPECT_PIXEL_NEAR(Pixel(capture, 799, 449), 0, 255, 0, 255, 0);
    // The captured image draws like any other.
    int other = MakeFilledTarget(800, 450, 0, 0, 0, 0);
    DrawImageRotated(400, 225, 1.0, 0.0, capture, 1, 0);
    EXPECT_PIXEL_NEAR(Pixel(other, 750, 420), 0, 255, 0, 255, 0);
    // A part lands at the image's top-left.
    SetRenderTarget(target);
    DrawRectangle(700, 400, 800, 450, MakeColor(0, 0, 255), 1);
    ASSERT_EQ(CaptureRenderTarget(700, 400, 800, 450, capture), 0);
    EXPECT_PIXEL_NEAR(Pixel(capture, 0, 0), 0, 0, 255, 255, 0);
    EXPECT_EQ(CaptureRenderTarget(0, 0, 800, 450, -1), -1);
    (void)target;
}

TEST_F(GraphicsTest, ScreenshotPngRoundTripKeepsRowsAndChannels)
{
    int target = MakeFilledTarget(800, 450, 0, 10, 20, 30);
    DrawRectangle(0, 0, 100, 50, MakeColor(255, 0, 0), 1);
    DrawRectangle(700, 400, 800, 450, MakeColor(0, 255, 0), 1);
    DrawRectangle(10, 0, 13, 450, MakeColor(0, 0, 255), 1);
    for (int x = 0; x < 800; x += 7) DrawRectangle(x, 200, x + 1, 201, MakeColor(x % 256, 255 - x % 256, 99), 1);
    mkdir("ScreenShot", 0755);
    ASSERT_EQ(SaveScreenPng(0, 0, 800, 450, "ScreenShot\\20260101000000.png", -1), 0);
    Picture saved;
    ASSERT_TRUE(ReadPngFile(root + "/ScreenShot/20260101000000.png", &saved));
    ASSERT_EQ(saved.width, 800);
    ASSERT_EQ(saved.height, 450);
    Picture shown = ReadAll(target, 800, 450);
    EXPECT_TRUE(saved.rgba == shown.rgba);
    EXPECT_EQ(saved.At(5, 5)[0], 255);
    EXPECT_EQ(saved.At(750, 430)[1], 255);
    // A folder that is not there fails quietly.
    EXPECT_EQ(SaveScreenPng(0, 0, 800, 450, "Missing\\x.png", -1), -1);
}

// The present rectangle shows a part of the back buffer on the whole window: one reaching above
// and below it leaves black bands and centres the picture.
TEST_F(GraphicsTest, PresentationLetterboxesThroughThePresentRectangle)
{
    SetRenderTarget(BackBufferTarget);
    SetBlendMode(BlendNone, 255);
    DrawRectangle(0, 0, 800, 450, MakeColor(255, 255, 255), 1);
    DrawRectangle(0, 0, 800, 10, MakeColor(255, 0, 0), 1);
    SetPresentRect(0, -45, 800, 495);
    PresentBackBuffer(800, 450);
    auto windowPixel = [](int x, int y) {
        std::vector<uint8_t> p(4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadPixels(x, 449 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return p;
    };
    // 540 rows shown in 450: the picture spans window rows 37.5 to 412.5.
    EXPECT_PIXEL_NEAR(windowPixel(400, 10), 0, 0, 0, -1, 0);
    EXPECT_PIXEL_NEAR(windowPixel(400, 41), 255, 0, 0, -1, 0);
    EXPECT_PIXEL_NEAR(windowPixel(400, 225), 255, 255, 255, -1, 0);
    EXPECT_PIXEL_NEAR(windowPixel(400, 440), 0, 0, 0, -1, 0);
}

}  // namespace

TEST_F(GraphicsTest, SkippedRasterizingKeepsTheTraceButLeavesThePixels)
{
    int target = MakeFilledTarget(16, 16, 0, 10, 20, 30);
    TestTraceDraws(1);
    TestSkipRasterizing(1);
    SetBlendMode(BlendNone, 255);
    DrawRectangle(0, 0, 16, 16, MakeColor(255, 255, 255), 1);
    GetImageSize(target, nullptr, nullptr);   // any kit call after the draw flushes the batch
    EXPECT_PIXEL_NEAR(Pixel(target, 8, 8), 10, 20, 30, -1, 0);
    EXPECT_EQ(TestCountTracedDraws(), 1);
    TestSkipRasterizing(0);
    DrawRectangle(0, 0, 16, 16, MakeColor(255, 255, 255), 1);
    EXPECT_PIXEL_NEAR(Pixel(target, 8, 8), 255, 255, 255, -1, 0);
    TestTraceDraws(0);
}

// The frames timed without their pixels must not pay for a clear either; once drawing is back the
// clear works again.
TEST_F(GraphicsTest, SkippedRasterizingLeavesATargetUnclearedTillItEnds)
{
    int target = MakeFilledTarget(16, 16, 0, 10, 20, 30);
    TestSkipRasterizing(1);
    ClearRenderTarget();
    EXPECT_PIXEL_NEAR(Pixel(target, 8, 8), 10, 20, 30, -1, 0);
    TestSkipRasterizing(0);
    ClearRenderTarget();
    EXPECT_PIXEL_NEAR(Pixel(target, 8, 8), 0, 0, 0, 255, 0);
}
