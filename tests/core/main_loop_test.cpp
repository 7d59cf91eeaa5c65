/*
 * Runs RunMainLoopFrame under a manual clock, injected input and, where needed, traced draws. It
 * checks how the loop advances G_TIME through slow motion, hit stop and pause, how it paces and
 * presents frames, and how F5 freeze, Esc, quit requests, the quit scene and screenshots behave.
 * Set-up opens the kit windowed, creates the frame targets and an 800x450 capture image, selects
 * the window row, starts the clock at 0 and zeroes the loop's globals. IdleScene keeps scene work
 * out of the frame. A return of 0 continues the loop and 1 ends it.
 */
#include <gtest/gtest.h>
#include <cstring>
#include <set>
#include <string>
#include <vector>
#include "support/file_bytes.h"
#include "core/core.h"
#include "frontend/frontend.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/images.h"
#include "platform/input.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "tests/folder_names.h"
#include "tests/scratch_folder.h"

namespace {
// A scene number without a handler: the frame runs the loop's own steps only.
const int IdleScene = 1;

struct MainLoopTest : ScratchFolderTest {
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        SetWindowed(1);
        ASSERT_EQ(InitializeKit(), 0);
        CreateFrameTargets();
        CaptureImage.handle = CreateImage(800, 450, 0);
        DisplayModeIndex = WindowModeRow;
        TestUseManualClock(1);
        TestSetClockMicroseconds(0);
        TestUseInjectedInput(1);
        TestReleaseAllKeys();
        SetDataBlockDefaults();
        SceneNumber = IdleScene;
        G_TIME = SlowMotion = SlowMotionPhase = GlobalHitStop = RealFrameCount = 0;
        PauseMenuOpen = 0;
        QuitRequested = 0;
        FreezeKeyHeld = FreezeToggleCount = 0;
        ScreenshotKeyDown = 0;
    }
    void TearDown() override
    {
        TestTraceDraws(0);
        TestUseInjectedInput(0);
        TestUseManualClock(0);
        DeleteAllImages();
        ShutdownKit();
        ScratchFolderTest::TearDown();
    }
    // Each traced stretched draw of ScreenTarget onto BackBufferTarget is one presented frame.
    static int PresentedFrames()
    {
        int n = 0;
        for (int i = 0; i < TestCountTracedDraws(); i++) {
            const DrawTraceEntry* e = TestTracedDraw(i);
            n += e->target == BackBufferTarget && e->operation == TraceDrawImageStretched && e->image == ScreenTarget;
        }
        return n;
    }
};
}   // namespace

TEST_F(MainLoopTest, SlowMotionHitStopAndPauseDriveTheClocks)
{
    // The values expected right after each call, one entry per frame.
    struct Frame {
        int gTime, slowMotion, phase;
    };
    // Under slow motion, SlowMotion counts down by one each frame while the phase cycles 1, 2, 3,
    // 0. G_TIME advances only when the phase returns to 0, which is one game frame per four real
    // frames. With slow motion 1, the count holds at 1 until its group of four ends. Hit stop
    // freezes the phase and G_TIME for 5 frames while SlowMotion still counts down.
    struct Case {
        const char* name;
        int slowMotion, hitStop, pause;
        std::vector<Frame> frames;
    } cases[] = {
        {"slow motion 8", 8, 0, 0,
         {{0, 7, 1}, {0, 6, 2}, {0, 5, 3}, {1, 4, 0}, {1, 3, 1}, {1, 2, 2}, {1, 1, 3}, {2, 0, 0}, {3, 0, 0}}},
        {"slow motion 1 finishes its group", 1, 0, 0, {{0, 1, 1}, {0, 1, 2}, {0, 1, 3}, {1, 0, 0}, {2, 0, 0}}},
        {"hit stop during slow motion", 8, 5, 0,
         {{0, 7, 0}, {0, 6, 0}, {0, 5, 0}, {0, 4, 0}, {0, 3, 0}, {0, 2, 1}, {0, 1, 2}, {0, 1, 3}, {1, 0, 0}}},
        {"pause holds everything", 8, 3, 1, {{0, 8, 0}, {0, 8, 0}}},
    };
    for (const Case& c : cases) {
        G_TIME = SlowMotionPhase = 0;
        SlowMotion = c.slowMotion;
        GlobalHitStop = c.hitStop;
        PauseMenuOpen = (uint8_t)c.pause;
        int frame = 0;
        for (const Frame& f : c.frames) {
            int real = RealFrameCount;
            ASSERT_EQ(RunMainLoopFrame(), 0);
            frame++;
            // RealFrameCount grows on every call, paused or not.
            EXPECT_EQ(RealFrameCount, real + 1);
            EXPECT_EQ(G_TIME, f.gTime) << c.name << ", frame " << frame;
            EXPECT_EQ(SlowMotion, f.slowMotion) << c.name << ", frame " << frame;
            EXPECT_EQ(SlowMotionPhase, f.phase) << c.name << ", frame " << frame;
        }
        // Paused frames also leave the hit stop untouched.
        if (c.pause) {
            EXPECT_EQ(GlobalHitStop, c.hitStop) << c.name;
        }
    }
}

TEST_F(MainLoopTest, FramesArePacedFromTheirOwnStart)
{
    // 16667 microseconds is one sixtieth of a second. The manual clock is advanced to the end of
    // the frame's slot, measured from the frame's own start.
    TestSetClockMicroseconds(1000);
    RunMainLoopFrame();
    EXPECT_EQ(MicrosecondCount(), 1000 + 16667);
    // The second frame is timed from its own start, 41000 + 16667, so the 40000 microsecond gap is
    // neither shortened nor repaid.
    TestAdvanceClock(40000);   // a slow stretch between frames is not made up
    int64_t start = MicrosecondCount();
    RunMainLoopFrame();
    EXPECT_EQ(MicrosecondCount(), start + 16667);
}

TEST_F(MainLoopTest, HalfRatePresentsOddFramesAndCaptureRequests)
{
    // At half rate only odd frames are presented, so six frames give three presentations.
    DisplaySettings.halfRate = 1;
    TestTraceDraws(1);
    for (int i = 0; i < 6; i++) RunMainLoopFrame();
    EXPECT_EQ(PresentedFrames(), 3);
    // Starts the trace anew, so only the next two frames are counted.
    TestTraceDraws(1);
    // RealFrameCount is 6, so the next frame is odd and the one after even.
    RunMainLoopFrame();
    // The second of these frames is even. It is still presented because of the capture request,
    // which also starts ZoomFadeTimer at 60 and clears the request.
    CaptureZoomRequest = 1;
    RunMainLoopFrame();
    EXPECT_EQ(PresentedFrames(), 2);
    EXPECT_EQ(ZoomFadeTimer, 60);
    EXPECT_EQ(CaptureZoomRequest, 0);
    CaptureStillRequest = 1;
    RunMainLoopFrame();
    EXPECT_EQ(StillCaptureTimer, 2);
}

TEST_F(MainLoopTest, ClosingTheWindowWhileFrozenEndsTheLoop)
{
    // F5 and a close request arrive in the same frame. The game freezes, but that frame still
    // advances G_TIME to 1 before the loop ends.
    TestSetKey(KeyF5, 1);
    TestRequestWindowClose();
    // Frozen at once; the closed window lets the frame run on, then ends the loop.
    EXPECT_EQ(RunMainLoopFrame(), 1);
    EXPECT_EQ(FreezeToggleCount, 1);
    EXPECT_EQ(G_TIME, 1);
}

TEST_F(MainLoopTest, SecondF5PressThawsTheGame)
{
    // Frozen, with F5 released then pressed anew.
    FreezeToggleCount = 1;
    // FreezeKeyHeld 0 makes this F5 a new press, which toggles the count to 2.
    FreezeKeyHeld = 0;
    TestSetKey(KeyF5, 1);
    EXPECT_EQ(RunMainLoopFrame(), 0);
    EXPECT_EQ(FreezeToggleCount, 2);
    // Held on: no further toggle.
    EXPECT_EQ(RunMainLoopFrame(), 0);
    EXPECT_EQ(FreezeToggleCount, 2);
    // While the key stays down, FreezeKeyHeld reads 2 and no further toggle happens.
    EXPECT_EQ(FreezeKeyHeld, 2);
}

TEST_F(MainLoopTest, EscAndQuitRequestEndTheLoop)
{
    EXPECT_EQ(RunMainLoopFrame(), 0);
    TestSetKey(KeyEscape, 1);
    EXPECT_EQ(RunMainLoopFrame(), 1);
    TestSetKey(KeyEscape, 0);
    QuitRequested = 1;
    // A quit request ends the loop before the frame's work, since RealFrameCount does not grow.
    int real = RealFrameCount;
    EXPECT_EQ(RunMainLoopFrame(), 1);
    EXPECT_EQ(RealFrameCount, real);
}

TEST_F(MainLoopTest, QuitSceneEndsAfterItsLastFrameWithDeletedImages)
{
    SceneNumber = SceneQuit;
    QuitSceneFrame = 0;
    ZoomFadeTimer = 60;
    // The cap of 200 calls stops a quit scene that never ends from hanging the test.
    int calls = 0;
    while (RunMainLoopFrame() == 0 && calls < 200) calls++;
    // The 121st call (frame value 120) sets the request; the loop ends before the next frame.
    EXPECT_EQ(calls, 121);
    EXPECT_EQ(QuitSceneFrame, 121);
    EXPECT_EQ(ZoomFadeTimer, 0);
    int width = 0, height = 0;
    // -1 from GetImageSize shows that the screen target was deleted on the way out.
    EXPECT_EQ(GetImageSize(ScreenTarget, &width, &height), -1);
}

TEST_F(MainLoopTest, EachPressOfPSavesOnePictureOfTheFrameUnderANameOfItsOwn)
{
    // Every picture is taken within the same second, so all of them want the same name.
    const KitDate now = {2026, 12, 17, 19, 50, 7};
    struct Case {
        const char* name;
        int frozen;              // the game is frozen on the first frame, and the window closed
        std::vector<int> keyP;   // P down or up, frame by frame
        std::set<std::string> saved;
    } cases[] = {
        {"held for five frames", 0, {1, 1, 1, 1, 1}, {"20261217195007.png"}},
        {"pressed twice", 0, {1, 1, 0, 1, 1}, {"20261217195007.png", "20261217195007_2.png"}},
        {"pressed three times", 0, {1, 0, 1, 0, 1},
         {"20261217195007.png", "20261217195007_2.png", "20261217195007_3.png"}},
        // The press is taken while frozen; still held when the frame goes on, it is the same press.
        {"pressed while frozen", 1, {1}, {"20261217195007.png"}},
    };
    TestSetLocalDateTime(&now);
    for (const Case& c : cases) {
        // Each case starts with an empty ScreenShot folder and the key marked as up.
        RemoveScratchFolder(root + "/ScreenShot");
        ScreenshotKeyDown = 0;
        FreezeToggleCount = c.frozen;
        // A press is taken on the frame P goes down. Frames where it stays down take nothing. Each
        // press taken within the same second gets the timestamp name with _2, _3 and so on
        // appended.
        for (int down : c.keyP) {
            TestSetKey(KeyP, down);
            // A frozen frame with no close request would not return, so every frame of that case
            // asks for the close.
            if (c.frozen) TestRequestWindowClose();
            RunMainLoopFrame();
        }
        TestSetKey(KeyP, 0);
        EXPECT_EQ(NamesInFolder("ScreenShot"), c.saved) << c.name;
        for (const std::string& name : c.saved) {
            std::vector<uint8_t> png = ReadFileBytes("ScreenShot/" + name);
            // The PNG signature has "PNG" at bytes 1 to 3. The IHDR chunk holds the width at bytes
            // 16 to 19 and the height at 20 to 23, both big-endian. So 24 bytes are needed, and
            // the frame must be the full 800x450.
            ASSERT_GE(png.size(), 24u) << c.name << ": " << name;
            EXPECT_EQ(memcmp(png.data() + 1, "PNG", 3), 0) << c.name << ": " << name;
            EXPECT_EQ(png[16] << 24 | png[17] << 16 | png[18] << 8 | png[19], 800) << c.name << ": " << name;
            EXPECT_EQ(png[20] << 24 | png[21] << 16 | png[22] << 8 | png[23], 450) << c.name << ": " << name;
        }
    }
    // Puts the real local date and time back.
    TestSetLocalDateTime(nullptr);
}

TEST(FramesPerSecondTest, CountsFramesOfTheLastFullSecond)
{
    // The clock starts at 5000000 microseconds, and the frame count and second start are taken
    // from it.
    TestUseManualClock(1);
    TestSetClockMicroseconds(5000000);
    FpsFrameCount = 0;
    FpsValue = 0;
    FpsSecondStart = SystemMillisecondCount();
    // 75 frames 10 ms apart span only 750 ms, so no full second has passed and each call returns
    // 0.
    for (int i = 0; i < 75; i++) {
        EXPECT_EQ(CountFramesPerSecond(), 0);
        TestAdvanceClock(10000);
    }
    // 300 ms more puts the 76th call at 1050 ms, which closes the second. The value is then capped
    // at 60 and the frame count restarts at 0.
    TestAdvanceClock(300000);
    EXPECT_EQ(CountFramesPerSecond(), 60);   // 76 frames in the second, capped
    EXPECT_EQ(FpsFrameCount, 0);
    TestUseManualClock(0);
}
