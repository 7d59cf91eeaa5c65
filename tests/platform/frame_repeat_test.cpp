#include <SDL.h>
#include <epoxy/gl.h>
#include "platform/graphics.h"
#include "platform/graphics_internal.h"
#include "platform/image_effects.h"
#include "platform/images.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "tests/platform/graphics_fixture.h"

namespace {

// What a frame shows: the game's frame rebuilt from scratch every time (a work target filtered,
// a sprite, a whole-screen fill), then stretched into the back buffer and presented.
struct FrameLook {
    int spriteX = 100;
    int blend = BlendAlpha;
    int tint = 255;
    int fillBlue = 0;
    int monoCb = 0;
    int windowWidth = 800;
};

struct FrameRepeatTest : GraphicsTest {
    int screen = -1, work = -1, sprite = -1;

    void SetUp() override
    {
        GraphicsTest::SetUp();
        screen = CreateRenderTarget(800, 450, 0);
        work = CreateRenderTarget(128, 128, 1);
        sprite = LoadQuadrants(64);
    }
    void TearDown() override
    {
        TestPresentEveryFrame(0);
        GraphicsTest::TearDown();
    }
    // 1 when the frame reached the window, 0 when it was taken for a repeat.
    int RunFrame(const FrameLook& look, void (*extra)(FrameRepeatTest*) = nullptr)
    {
        int skipped = TestCountSkippedPresents();
        SetSamplingMode(SamplingNearest);
        SetRenderTarget(work);
        ClearRenderTarget();
        SetBlendMode(BlendNone, 255);
        DrawImage(0, 0, sprite, 0);
        FilterImage(work, FilterMono, look.monoCb, 0);
        SetRenderTarget(screen);
        ClearRenderTarget();
        DrawRectangle(0, 0, 800, 450, MakeColor(0, 0, look.fillBlue), 1);
        SetBlendMode(look.blend, 255);
        SetDrawTint(255, look.tint, 255);
        DrawImage(look.spriteX, 50, sprite, 1);
        SetDrawTint(255, 255, 255);
        DrawImage(400, 50, work, 1);
        if (extra) extra(this);
        SetRenderTarget(BackBufferTarget);
        SetBlendMode(BlendNone, 255);
        SetSamplingMode(SamplingBilinear);
        DrawImageStretched(0, 0, 800, 450, screen, 0);
        PresentBackBuffer(look.windowWidth, 450);
        return TestCountSkippedPresents() == skipped;
    }
    // The window's picture as the last present left it, rows bottom first.
    std::vector<uint8_t> WindowPixels()
    {
        std::vector<uint8_t> rows(800 * 450 * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 800, 450, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        return rows;
    }
};

TEST_F(FrameRepeatTest, AFrameRebuiltUnchangedIsNotPresentedAgain)
{
    FrameLook look;
    EXPECT_EQ(RunFrame(look), 1) << "the first frame after the start";
    EXPECT_EQ(RunFrame(look), 0);
    EXPECT_EQ(RunFrame(look), 0);
    TestPresentEveryFrame(1);
    EXPECT_EQ(RunFrame(look), 1) << "with the test switch on";
}

// Each change reaches the window on the frame it is made, after two equal frames.
TEST_F(FrameRepeatTest, EveryKindOfChangeIsPresented)
{
    struct Case {
        const char* what;
        FrameLook look;
        void (*before)(FrameRepeatTest*);
    } cases[] = {
        {"a sprite moved by one pixel", [] { FrameLook l; l.spriteX = 101; return l; }(), nullptr},
        {"another blend mode", [] { FrameLook l; l.blend = BlendAdd; return l; }(), nullptr},
        {"another tint", [] { FrameLook l; l.tint = 128; return l; }(), nullptr},
        {"a whole-screen fill of another colour", [] { FrameLook l; l.fillBlue = 1; return l; }(), nullptr},
        {"a filter parameter", [] { FrameLook l; l.monoCb = 40; return l; }(), nullptr},
        {"another window size", [] { FrameLook l; l.windowWidth = 640; return l; }(), nullptr},
        {"the sprite's picture uploaded again from a changed file", FrameLook(),
            [](FrameRepeatTest* t) {
                EXPECT_TRUE(WriteFileBytes(t->root + "/quadrants.dat",
                                           EncodePng(MakeSolidPicture(64, 64, 10, 200, 30, 255))));
                ReloadAllImages();
            }},
        {"the present rectangle", FrameLook(), [](FrameRepeatTest*) { SetPresentRect(0, -45, 800, 495); }},
        {"the window exposed", FrameLook(),
            [](FrameRepeatTest*) {
                SDL_Event event = {};
                event.type = SDL_WINDOWEVENT;
                event.window.event = SDL_WINDOWEVENT_EXPOSED;
                event.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
                SDL_PushEvent(&event);
                PumpWindowMessages();
            }},
    };
    for (const Case& c : cases) {
        FrameLook base;
        RunFrame(base);
        EXPECT_EQ(RunFrame(base), 0) << c.what;
        if (c.before) c.before(this);
        EXPECT_EQ(RunFrame(c.look), 1) << c.what;
        EXPECT_EQ(RunFrame(c.look), 0) << c.what << ", the frame after";
        SetPresentRect(0, 0, 800, 450);
        EXPECT_TRUE(WriteFileBytes(root + "/quadrants.dat", EncodePng(MakeSolidPicture(64, 64, 0, 0, 0, 255))));
        ReloadAllImages();
    }
}

// A target drawn over in one frame and read in the next (a trail) changes the picture though
// every frame sends the same draws; a snapshot captured every frame does too.
TEST_F(FrameRepeatTest, TargetsFedBackFromTheLastFrameAreNeverTakenForRepeats)
{
    static int trail;
    trail = MakeFilledTarget(64, 64, 0, 0, 0, 0);
    FrameLook look;
    auto fadeTrail = [](FrameRepeatTest*) {
        DrawImage(600, 300, trail, 0);
        SetRenderTarget(trail);
        SetBlendMode(BlendAdd, 8);
        DrawRectangle(0, 0, 64, 64, MakeColor(255, 255, 255), 1);
    };
    for (int frame = 0; frame < 3; frame++) EXPECT_EQ(RunFrame(look, fadeTrail), 1) << "trail, frame " << frame;

    static int snapshot;
    snapshot = CreateImage(800, 450, 0);
    auto captureScreen = [](FrameRepeatTest*) {
        SetBlendMode(BlendAlpha, 128);
        DrawImage(0, 0, snapshot, 0);
        CaptureRenderTarget(0, 0, 800, 450, snapshot);
    };
    for (int frame = 0; frame < 3; frame++) EXPECT_EQ(RunFrame(look, captureScreen), 1) << "snapshot, frame " << frame;
    EXPECT_EQ(RunFrame(look), 1) << "back to the plain frame";
    EXPECT_EQ(RunFrame(look), 0) << "and it again";
}

// A frame whose record outgrows its store is never taken for a repeat, even when only its last
// draw, past what the store holds, moves.
TEST_F(FrameRepeatTest, AFrameTooLargeToRecordIsAlwaysPresented)
{
    static int lastX;
    auto manyRectangles = [](FrameRepeatTest*) {
        SetBlendMode(BlendAlpha, 255);
        for (int i = 0; i < 60000; i++) DrawRectangle(i % 700, 0, i % 700 + 2, 2, MakeColor(255, 0, 0), 1);
        DrawRectangle(lastX, 100, lastX + 10, 110, MakeColor(0, 255, 0), 1);
    };
    FrameLook look;
    lastX = 0;
    RunFrame(look, manyRectangles);
    lastX = 1;
    EXPECT_EQ(RunFrame(look, manyRectangles), 1);
    EXPECT_EQ(RunFrame(look, manyRectangles), 1) << "unchanged, but too large to tell";
}

// What the window holds after each frame is what presenting every frame would have left there.
TEST_F(FrameRepeatTest, TheWindowShowsWhatPresentingEveryFrameWouldShow)
{
    FrameLook a, b;
    b.spriteX = 300;
    const FrameLook* frames[] = {&a, &a, &b, &b, &b, &a, &a};
    std::vector<std::vector<uint8_t>> shown[2];
    for (int every = 0; every < 2; every++) {
        TestPresentEveryFrame(every);
        for (const FrameLook* look : frames) {
            RunFrame(*look);
            shown[every].push_back(WindowPixels());
        }
    }
    for (size_t i = 0; i < shown[0].size(); i++) EXPECT_TRUE(shown[0][i] == shown[1][i]) << "frame " << i;
}

}  // namespace
