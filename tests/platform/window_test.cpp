#include <gtest/gtest.h>
#include <string>
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "tests/failed_writes.h"

TEST(WindowTest, KitStartsHeadlessAndPumpsMessages)
{
    SetWindowTitle("--初期化中--");
    SetScreenMode(800, 450, 32, 60);
    SetWindowed(1);
    ASSERT_EQ(InitializeKit(), 0);
    EXPECT_EQ(IsKitInitialized(), 1);
    EXPECT_EQ(PumpWindowMessages(), 0);
    EXPECT_EQ(IsWindowActive(), 1);
    PresentFrame();
    TestRequestWindowClose();
    EXPECT_EQ(PumpWindowMessages(), -1);
    ShutdownKit();
    EXPECT_EQ(IsKitInitialized(), 0);
    EXPECT_EQ(PumpWindowMessages(), -1);
}

// Where SDL found no display it starts a driver that shows nothing: the kit refuses to start on it
// and says why, unless that driver was asked for, as the tests and the scene runner ask for it.
TEST(WindowTest, NoDisplayIsSaidUnlessAHeadlessDriverWasAskedFor)
{
    struct Case {
        const char* asked;    // SDL_VIDEODRIVER, null for unset
        const char* chosen;   // what SDL ended on
        int started;
    } cases[] = {
        {nullptr, "offscreen", -1},
        {nullptr, "dummy", -1},
        {"x11", "offscreen", -1},
        {"offscreen", "offscreen", 0},
        {"x11,offscreen", "offscreen", 0},
        {nullptr, "x11", 0},
        {nullptr, "wayland", 0},
    };
    SetWindowed(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.asked ? c.asked : "(unset)") + " / " + c.chosen);
        TestPretendVideoDriver(c.asked, c.chosen);
        int lines = TestLogLineCount();
        StandardErrorCapture error;
        EXPECT_EQ(InitializeKit(), c.started);
        std::string said = error.Text();
        EXPECT_EQ(said.find("no display was found") != std::string::npos, c.started != 0) << said;
        // The log says it too, and which driver SDL fell back to.
        if (c.started != 0) {
            EXPECT_EQ(TestLogLineCount() - lines, 2);
        }
        ShutdownKit();
    }
    TestPretendVideoDriver(nullptr, nullptr);
}

TEST(WindowTest, SettingsBeforeStartAreKept)
{
    SetScreenMode(1024, 600, 16, 60);
    SetWindowed(0);
    SetPresentRect(0, -12, 1024, 588);
    SetVsyncWait(0);
    AppliedScreenMode mode;
    TestReadScreenMode(&mode);
    EXPECT_EQ(mode.width, 1024);
    EXPECT_EQ(mode.height, 600);
    EXPECT_EQ(mode.colorBits, 16);
    EXPECT_EQ(mode.windowed, 0);
    EXPECT_EQ(mode.hasPresentRect, 1);
    EXPECT_EQ(mode.presentTop, -12);
    EXPECT_EQ(mode.presentBottom, 588);
    EXPECT_EQ(mode.vsync, 0);
}

TEST(WindowTest, DisplayModesComeInTheAdaptersOrder)
{
    DisplayModeInfo modes[] = {{1920, 1080, 32, 60}, {1366, 768, 32, 60}};
    TestSetDisplayModes(modes, 2);
    ASSERT_EQ(CountDisplayModes(), 2);
    DisplayModeInfo info;
    ASSERT_EQ(GetDisplayModeInfo(0, &info), 0);
    EXPECT_EQ(info.width, 1920);
    ASSERT_EQ(GetDisplayModeInfo(1, &info), 0);
    EXPECT_EQ(info.height, 768);
    EXPECT_EQ(GetDisplayModeInfo(2, &info), -1);
    EXPECT_EQ(GetDisplayModeInfo(-1, &info), -1);
    TestClearDisplayModes();
}

TEST(ClockTest, ManualClockDrivesEveryReadAndPacing)
{
    TestUseManualClock(1);
    TestSetClockMicroseconds(1000000);
    EXPECT_EQ(MicrosecondCount(), 1000000);
    EXPECT_EQ(MillisecondCount(), 1000);
    WaitUntilMicrosecond(1016667);
    EXPECT_EQ(MicrosecondCount(), 1016667);
    WaitUntilMicrosecond(1000000);   // a late frame is not made up
    EXPECT_EQ(MicrosecondCount(), 1016667);
    TestAdvanceClock(3000000000000ll);
    EXPECT_GE(MillisecondCount(), 0);   // the millisecond clock is 31 bits
    TestUseManualClock(0);
    KitDate date;
    ReadLocalDateTime(&date);
    EXPECT_GE(date.year, 2024);
    EXPECT_GE(date.month, 1);
    EXPECT_LE(date.month, 12);
}
