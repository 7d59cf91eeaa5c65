// Test processes start the kit without its window (TestDeferWindow): the first use of the GPU makes
// it, and what is drawn from then on is what a kit that started with its window draws.
#include <vector>
#include "platform/graphics.h"
#include "platform/image_effects.h"
#include "platform/test_processes.h"
#include "platform/testing.h"
#include "platform/text.h"
#include "platform/window.h"
#include "tests/platform/graphics_fixture.h"

namespace {
struct DeferredWindowTest : GraphicsTest {
    // The kit started again, as a test process starts it, with a picture loaded.
    int RestartWithPicture()
    {
        ShutdownKit();
        TestDeferWindow(1);
        EXPECT_EQ(InitializeKit(), 0);
        return LoadQuadrants(8);
    }
    void TearDown() override
    {
        TestSkipRasterizing(0);
        GraphicsTest::TearDown();
    }
};
}   // namespace

TEST_F(DeferredWindowTest, OnlyAUseOfTheGpuOpensTheWindow)
{
    struct Case {
        const char* name;
        bool skipRasterizing;
        void (*act)(int picture);
        int opens;
    } cases[] = {
        {"a picture loaded", false, [](int) {}, 0},
        {"a picture drawn and presented, rasterising skipped", true,
         [](int picture) {
             DrawImage(10, 10, picture, 1);
             PresentFrame();
         },
         0},
        {"text measured and drawn, rasterising skipped", true,
         [](int) {
             GetTextWidth("Aあ");
             DrawTextEdged(10, 10, "Aあ", MakeColor(255, 255, 255));
         },
         0},
        {"a picture filtered in place, rasterising skipped", true,
         [](int picture) { FilterImage(picture, FilterInvert); }, 0},
        {"text measured", false, [](int) { GetTextWidth("Aあ"); }, 0},
        {"a picture drawn", false, [](int picture) { DrawImage(10, 10, picture, 1); }, 1},
        {"text drawn", false, [](int) { DrawTextEdged(10, 10, "Aあ", MakeColor(255, 255, 255)); }, 1},
        {"a picture read back", false,
         [](int picture) {
             unsigned char rgba[4];
             TestReadPixels(picture, 0, 0, 1, 1, rgba);
         },
         1},
        {"every program compiled", false, [](int) { TestFinishProgramWarmUp(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSkipRasterizing(0);
        int picture = RestartWithPicture();
        ASSERT_GE(picture, 0);
        int before = TestCountWindowsOpened();
        TestSkipRasterizing(c.skipRasterizing);
        c.act(picture);
        EXPECT_EQ(TestCountWindowsOpened() - before, c.opens);
    }
}

TEST_F(DeferredWindowTest, PicturesAndGlyphsMadeBeforeTheWindowDrawAsAfterIt)
{
    // The same scene drawn with the window opened at the start and with the window opened by the
    // draw itself, the picture and the glyphs made before it.
    std::vector<uint8_t> drawn[2];
    for (int opened = 0; opened < 2; opened++) {
        SCOPED_TRACE(opened ? "window opened at the start" : "window opened by the draw");
        int picture = RestartWithPicture();
        ASSERT_GE(picture, 0);
        if (opened) {
            ASSERT_EQ(TestOpenWindow(), 0);
        }
        ASSERT_EQ(GetTextWidth("Aあ漢"), 30);
        DrawImage(100, 60, picture, 1);
        DrawImageRotated(300, 200, 3.0, 0.5, picture, 1, 0);
        DrawTextEdged(20, 20, "Aあ漢", MakeColor(255, 200, 40));
        drawn[opened] = ReadAll(BackBufferTarget, 800, 450).rgba;
    }
    EXPECT_TRUE(drawn[0] == drawn[1]);
    // What both drew: the picture's quadrants, and the glyphs' bright pixels where the text lies.
    EXPECT_EQ(QuadrantOf(Pixel(BackBufferTarget, 101, 61)), Red);
    EXPECT_EQ(QuadrantOf(Pixel(BackBufferTarget, 107, 67)), White);
    int lit = 0;
    for (int y = 20; y < 36; y++)
        for (int x = 20; x < 50; x++) lit += drawn[0][((size_t)y * 800 + x) * 4] > 200;
    EXPECT_GT(lit, 20);
}
