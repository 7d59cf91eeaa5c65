// A filled box that hides a whole target is a clear of the target: it must leave exactly the
// pixels the shaded box leaves, and only such boxes may be turned into clears.
#include "platform/graphics.h"
#include "platform/images.h"
#include "platform/testing.h"
#include "tests/platform/graphics_fixture.h"

namespace {
// The counter and the sprite switch are reset here as well as in the test, since an ASSERT that
// fails while they are on returns early.
struct WholeTargetFillTest : GraphicsTest {
    void TearDown() override
    {
        TestCountShadedPixels(0);
        TestUseSpriteCopies(0);
        GraphicsTest::TearDown();
    }
};
}   // namespace

TEST_F(WholeTargetFillTest, FillsOfAWholeTargetMatchTheShadedBoxPixelForPixel)
{
    // The picture has the targets' size, so drawn at the origin it covers each target whole.
    int picture = LoadPicture("busy.dat", EncodePng(MakeTestPicture(64, 48)));
    struct Case {
        const char* what;
        int alphaTarget;
        int blend, parameter;
        int tint[3];
        int box[4];
        int clip[4];
        unsigned int color;
        // Whether the fill is expected to shade no pixels at all, that is, to be turned into a
        // clear.
        bool cleared;
    } cases[] = {
        {"opaque black", 0, BlendAlpha, 255, {255, 255, 255}, {0, 0, 64, 48}, {0, 0, 64, 48}, 0x000000, true},
        {"an odd colour without blending, over alpha", 1, BlendNone, 255, {255, 255, 255}, {0, 0, 64, 48},
            {0, 0, 64, 48}, 0x817F01, true},
        {"tinted, reaching past every edge", 0, BlendAlpha, 255, {128, 200, 7}, {-5, -9, 100, 70}, {0, 0, 64, 48},
            0xF0E0D0, true},
        {"tinted over alpha", 1, BlendAlpha, 255, {3, 254, 77}, {0, 0, 64, 48}, {-10, -10, 900, 900}, 0x7FFF80, true},
        {"translucent: the picture shows through", 1, BlendAlpha, 254, {255, 255, 255}, {0, 0, 64, 48},
            {0, 0, 64, 48}, 0x40C020, false},
        {"added to the picture", 0, BlendAdd, 255, {255, 255, 255}, {0, 0, 64, 48}, {0, 0, 64, 48}, 0x402010, false},
        {"one pixel short of the right edge", 0, BlendAlpha, 255, {255, 255, 255}, {0, 0, 63, 48}, {0, 0, 64, 48},
            0x123456, false},
        {"one pixel short of the top edge", 1, BlendNone, 255, {255, 255, 255}, {0, 1, 64, 48}, {0, 0, 64, 48},
            0x123456, false},
        {"clipped to the left half", 0, BlendAlpha, 255, {255, 255, 255}, {0, 0, 64, 48}, {0, 0, 32, 48}, 0x654321,
            false},
    };
    for (const Case& c : cases) {
        Picture results[2];
        double shaded[2];
        // Pass 0 may turn the fill into a clear; pass 1 uses sprite copies, which draw it as a
        // shaded box, so it serves as the reference.
        for (int sprite = 0; sprite < 2; sprite++) {
            TestUseSpriteCopies(sprite);
            // Each pass makes a new target, so both start from the same picture.
            int target = CreateRenderTarget(64, 48, c.alphaTarget);
            SetRenderTarget(target);
            SetBlendMode(BlendNone, 255);
            DrawImage(0, 0, picture, 1);
            SetBlendMode(c.blend, c.parameter);
            SetDrawTint(c.tint[0], c.tint[1], c.tint[2]);
            SetClipRect(c.clip[0], c.clip[1], c.clip[2], c.clip[3]);
            Pixel(target, 0, 0);   // the picture under the box is drawn before the count starts
            TestCountShadedPixels(1);
            ASSERT_EQ(DrawRectangle(c.box[0], c.box[1], c.box[2], c.box[3], c.color, 1), 0) << c.what;
            results[sprite] = ReadAll(target, 64, 48);
            // The count covers only the fill, since counting began after the picture was drawn.
            shaded[sprite] = TestTakeShadedPixels();
            TestCountShadedPixels(0);
            SetDrawTint(255, 255, 255);
            // The tint and clip are reset so that the next pass draws its picture unclipped and
            // untinted.
            SetClipRect(0, 0, 800, 450);
            DeleteImage(target);
        }
        EXPECT_TRUE(results[0].rgba == results[1].rgba) << c.what;
        // Only the cases marked cleared may shade nothing; a translucent, added, short or clipped
        // fill must still be shaded.
        EXPECT_EQ(shaded[0] == 0, c.cleared) << c.what;
        EXPECT_GT(shaded[1], 0) << c.what << ": drawn as a box, the fill is shaded";
    }
}
