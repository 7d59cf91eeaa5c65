#include <epoxy/gl.h>
#include "platform/graphics.h"
#include "platform/graphics_internal.h"
#include "platform/image_effects.h"
#include "platform/images.h"
#include "platform/testing.h"
#include "tests/platform/graphics_fixture.h"

namespace {

struct PlainCopyTest : GraphicsTest {
    void TearDown() override
    {
        TestUseSpriteCopies(0);
        GraphicsTest::TearDown();
    }
    // An opaque 800 x 450 target holding a picture in which every pixel differs from its neighbours.
    int MakePictureTarget()
    {
        int picture = LoadPicture("busy.dat", EncodePng(MakeTestPicture(800, 450)));
        int target = CreateRenderTarget(800, 450, 0);
        SetRenderTarget(target);
        SetBlendMode(BlendNone, 255);
        DrawImage(0, 0, picture, 0);
        return target;
    }
    // The window's pixels as presented, rows top first.
    std::vector<uint8_t> WindowPixels()
    {
        std::vector<uint8_t> rows(800 * 450 * 4), flipped(rows.size());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 800, 450, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        for (int y = 0; y < 450; y++)
            std::copy(rows.begin() + (449 - y) * 3200, rows.begin() + (450 - y) * 3200, flipped.begin() + y * 3200);
        for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
        return flipped;
    }
};

// Every way the game copies a whole target: the sprite pipeline and the blit give the same
// pixels, whatever the sampling, and whatever the destination held before.
TEST_F(PlainCopyTest, CopiesOfWholeTargetsMatchTheirSpriteDrawingPixelForPixel)
{
    int source = MakePictureTarget();
    struct Case {
        const char* what;
        int sampling;
        int (*draw)(int source);
    } cases[] = {
        {"turned about the centre", SamplingBilinear,
            [](int s) { return DrawImageRotated(400, 225, 1.0, 0.0, s, 0, 0); }},
        {"at the corner, nearest", SamplingNearest, [](int s) { return DrawImage(0, 0, s, 0); }},
        {"stretched over the whole target", SamplingBilinear,
            [](int s) { return DrawImageStretched(0, 0, 800, 450, s, 0); }},
        {"pivoted at its centre", SamplingBilinear,
            [](int s) { return DrawImagePivotedF(400, 225, 400, 225, 1.0, 0.0, s, 0, 0); }},
    };
    for (const Case& c : cases) {
        Picture copies[2];
        for (int sprite = 0; sprite < 2; sprite++) {
            TestUseSpriteCopies(sprite);
            int dest = MakeFilledTarget(800, 450, 0, 9, 90, 200);
            SetSamplingMode(c.sampling);
            SetBlendMode(BlendNone, 255);
            ASSERT_EQ(c.draw(source), 0) << c.what;
            copies[sprite] = ReadAll(dest, 800, 450);
            DeleteImage(dest);
        }
        EXPECT_TRUE(copies[0].rgba == copies[1].rgba) << c.what;
        EXPECT_TRUE(copies[0].rgba == ReadAll(source, 800, 450).rgba) << c.what;
    }
}

// What is not a plain copy still blends, tints and cuts as a sprite does.
TEST_F(PlainCopyTest, BlendedTintedOrClippedCopiesStayDrawings)
{
    int source = MakeFilledTarget(800, 450, 0, 200, 100, 50);
    struct Case {
        const char* what;
        int blend, tint, clip;
        uint8_t r, g, b;   // at (10, 10)
    } cases[] = {
        {"alpha blend at 128", BlendAlpha, 255, 0, 104, 54, 29},   // 200·128/255 + 9·127/255, ...
        {"tinted half", BlendNone, 128, 0, 100, 50, 25},
        {"clipped away", BlendNone, 255, 1, 9, 9, 9},
    };
    for (const Case& c : cases) {
        int dest = MakeFilledTarget(800, 450, 0, 9, 9, 9);
        SetBlendMode(c.blend, c.blend == BlendAlpha ? 128 : 255);
        SetDrawTint(c.tint, c.tint, c.tint);
        if (c.clip) SetClipRect(100, 100, 800, 450);
        DrawImageRotated(400, 225, 1.0, 0.0, source, 0, 0);
        SetDrawTint(255, 255, 255);
        SCOPED_TRACE(c.what);
        EXPECT_PIXEL_NEAR(Pixel(dest, 10, 10), c.r, c.g, c.b, 255, 1);
        EXPECT_PIXEL_NEAR(Pixel(dest, 500, 300), c.clip ? 200 : c.r, c.clip ? 100 : c.g, c.clip ? 50 : c.b, 255, 1);
        DeleteImage(dest);
    }
}

// The presented picture goes from its target into the window in one blit; the back buffer shows it
// as soon as anything looks at it or draws over it, in the order of the draws.
TEST_F(PlainCopyTest, ThePresentedPictureReachesTheWindowAsTheBackBufferWouldShowIt)
{
    int source = MakePictureTarget();
    Picture expected = ReadAll(source, 800, 450);
    for (int sprite = 0; sprite < 2; sprite++) {
        TestUseSpriteCopies(sprite);
        SetRenderTarget(BackBufferTarget);
        SetSamplingMode(SamplingBilinear);
        SetBlendMode(BlendNone, 255);
        DrawImageStretched(0, 0, 800, 450, source, 0);
        PresentBackBuffer(800, 450);
        EXPECT_TRUE(WindowPixels() == expected.rgba) << (sprite ? "as a sprite" : "blitted");
    }
    TestUseSpriteCopies(0);
    SetRenderTarget(BackBufferTarget);
    ClearRenderTarget();
    SetBlendMode(BlendNone, 255);
    DrawImageStretched(0, 0, 800, 450, source, 0);
    EXPECT_TRUE(ReadAll(BackBufferTarget, 800, 450).rgba == expected.rgba);
    DrawImageStretched(0, 0, 800, 450, source, 0);
    DrawRectangle(0, 0, 10, 10, MakeColor(255, 0, 255), 1);
    EXPECT_PIXEL_NEAR(Pixel(BackBufferTarget, 5, 5), 255, 0, 255, 255, 0);
    EXPECT_PIXEL_NEAR(Pixel(BackBufferTarget, 400, 200), expected.At(400, 200)[0], expected.At(400, 200)[1],
                      expected.At(400, 200)[2], 255, 0);
    PresentBackBuffer(800, 450);
    std::vector<uint8_t> window = WindowPixels();
    EXPECT_EQ(window[0], 255);
    EXPECT_EQ(window[1], 0);
    // The picture's own target may go before the present: the back buffer keeps what it showed.
    SetRenderTarget(BackBufferTarget);
    DrawImageStretched(0, 0, 800, 450, source, 0);
    DeleteImage(source);
    EXPECT_TRUE(ReadAll(BackBufferTarget, 800, 450).rgba == expected.rgba);
}

// Targets are stored in the window's byte order and a one-to-one present copies instead of
// filtering; the window must show what a linear blit of the same picture from RGBA storage showed,
// one to one, letterboxed and zoomed.
TEST_F(PlainCopyTest, ThePresentShowsWhatALinearBlitFromRgbaStorageShows)
{
    int source = MakePictureTarget();
    Picture picture = ReadAll(source, 800, 450);
    GLuint texture = 0, framebuffer = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 800, 450, 0, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    struct Case {
        const char* what;
        int left, top, right, bottom;   // the present rectangle
    } cases[] = {
        {"one to one", 0, 0, 800, 450},
        {"letterboxed", 0, -45, 800, 495},
        {"zoomed in", 100, 50, 500, 275},
    };
    for (const Case& c : cases) {
        SetPresentRect(c.left, c.top, c.right, c.bottom);
        double scaleX = 800.0 / (c.right - c.left), scaleY = 450.0 / (c.bottom - c.top);
        int left = (int)(-c.left * scaleX), right = (int)((800 - c.left) * scaleX);
        int top = (int)(-c.top * scaleY), bottom = (int)((450 - c.top) * scaleY);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glBlitFramebuffer(0, 0, 800, 450, left, 450 - top, right, 450 - bottom, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        std::vector<uint8_t> before = WindowPixels();
        SetRenderTarget(BackBufferTarget);
        SetSamplingMode(SamplingBilinear);
        SetBlendMode(BlendNone, 255);
        DrawImageStretched(0, 0, 800, 450, source, 0);
        PresentBackBuffer(800, 450);
        EXPECT_TRUE(WindowPixels() == before) << c.what;
    }
    SetPresentRect(0, 0, 800, 450);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
}

// A target copied texel for texel into another with alpha gives what the plain drawing of it
// gives wherever its alpha is opaque, and carries its alpha where it is not; copies into a target
// of another size, into itself or the back buffer, or of no target, are refused.
TEST_F(PlainCopyTest, TargetPictureCopiesMatchThePlainDrawingOverOpaqueAlpha)
{
    int opaque = CreateRenderTarget(800, 450, 1);
    SetRenderTarget(opaque);
    SetBlendMode(BlendNone, 255);
    int picture = LoadPicture("busy.dat", EncodePng(MakeTestPicture(800, 450)));
    DrawImage(0, 0, picture, 0);
    Picture forms[2];
    for (int copied = 0; copied < 2; copied++) {
        int target = CreateRenderTarget(800, 450, 1);
        SetRenderTarget(target);
        SetBlendMode(BlendNone, 255);
        if (copied) ASSERT_EQ(CopyTargetPicture(opaque), 0);
        else DrawImageRotated(400, 225, 1.0, 0.0, opaque, 0, 0);
        SetRenderTarget(BackBufferTarget);
        forms[copied] = ReadAll(target, 800, 450);
    }
    EXPECT_EQ(DifferingBytes(forms[0], forms[1]), 0u);

    // The picture's own falling alpha, drawn with it, comes across as it is.
    int seeThrough = CreateRenderTarget(800, 450, 1);
    SetRenderTarget(seeThrough);
    SetBlendMode(BlendNone, 255);
    DrawImage(0, 0, picture, 1);
    Picture source = ReadAll(seeThrough, 800, 450);
    int target = CreateRenderTarget(800, 450, 1);
    SetRenderTarget(target);
    ASSERT_EQ(CopyTargetPicture(seeThrough), 0);
    EXPECT_EQ(ReadAll(target, 800, 450).rgba, source.rgba);

    int small = CreateRenderTarget(400, 225, 1);
    struct Case {
        const char* name;
        int selected, source;
    } refused[] = {
        {"a target of another size", small, opaque},
        {"a target into itself", opaque, opaque},
        {"into the back buffer", BackBufferTarget, opaque},
        {"a deleted handle", target, -1},
        {"a loaded picture", target, picture},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        SetRenderTarget(c.selected);
        EXPECT_EQ(CopyTargetPicture(c.source), -1);
    }
}

}   // namespace
