// The shaded-pixel count the frame benchmarks measure passes with: what each kind of draw shades
// on an 800 x 450 target, clipped to the target and its clip box, with whole-target blits free.
#include <cmath>
#include "platform/graphics.h"
#include "platform/testing.h"
#include "tests/platform/graphics_fixture.h"

namespace {
// Teardown turns shaded-pixel counting and sprite copies off, so a case that fails midway leaves
// neither on for the next test.
struct ShadedPixelsTest : GraphicsTest {
    void TearDown() override
    {
        TestCountShadedPixels(0);
        TestUseSpriteCopies(0);
        GraphicsTest::TearDown();
    }
};
// Box and Whole sit at namespace scope because each case's draw is a captureless lambda held as a
// plain function pointer, which cannot reach the test's locals.
int Box;
int Whole;
}   // namespace

TEST_F(ShadedPixelsTest, DrawsCountThePixelsTheyShadeWithinTheTarget)
{
    Box = LoadPicture("box.dat", EncodePng(MakeSolidPicture(100, 100, 200, 10, 10, 255)));
    Whole = CreateRenderTarget(800, 450, 0);
    int target = CreateRenderTarget(800, 450, 0);
    struct Case {
        const char* what;
        void (*draw)();
        double pixels;
    } cases[] = {
        {"a whole target copied one to one is a blit", [] { DrawImage(0, 0, Whole, 0); }, 0},
        {"the same copy drawn as a sprite", [] { TestUseSpriteCopies(1); DrawImage(0, 0, Whole, 0); }, 800 * 450},
        {"a rectangle half off the left edge", [] { DrawRectangle(-50, 0, 50, 100, 0xFFFFFFFF, 1); }, 50 * 100},
        {"a box turned by 45 degrees keeps its area", [] { DrawImageRotated(400, 225, 1.0, M_PI / 4, Box, 1, 0); },
            100 * 100},
        {"a box turned into the top-left corner loses a quarter", [] { DrawImageRotated(0, 0, 1.0, M_PI / 4, Box, 1, 0); },
            100 * 100 / 4},
        {"a clip box cuts a stretched picture",
            [] { SetClipRect(100, 100, 300, 200); DrawImageStretched(0, 0, 800, 450, Box, 1); SetClipRect(0, 0, 800, 450); },
            200 * 100},
    };
    for (const Case& c : cases) {
        SetRenderTarget(target);
        SetBlendMode(BlendNone, 255);
        // Counting starts only after the target and blend mode are set, so only the case's own
        // draw is counted.
        TestCountShadedPixels(1);
        c.draw();
        unsigned char pixel[4];
        // Any kit call after a draw flushes the batch, so this read makes the draw reach the count
        // before the count is taken.
        TestReadPixels(target, 0, 0, 1, 1, pixel);
        // For the half-off rectangle, x from -50 to 50 is clipped to 0 to 50, giving 50 x 100 =
        // 5000 pixels.
        EXPECT_NEAR(TestTakeShadedPixels(), c.pixels, 1.0) << c.what;
        // The sprite-copy case switches copies on inside its draw, so they are switched off after
        // every case.
        TestUseSpriteCopies(0);
    }
}
