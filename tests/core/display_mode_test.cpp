/*
 * Checks how ChooseDisplayMode turns the display settings and the adapter's mode list into a table
 * row, an applied screen mode and a present rectangle. Each case installs its settings and modes
 * through the testing hooks, clears the present rectangle, calls ChooseDisplayMode once, then
 * reads back DisplayModeIndex and the applied mode with TestReadScreenMode. A fallback to the
 * windowed 800x450 row is recognised from the log: the number of marker lines in Log.txt is
 * counted before and after the call, and exactly one new line is expected for a fallback and none
 * otherwise.
 */
#include <gtest/gtest.h>
#include <fstream>
#include <string>
#include <vector>
#include "core/core.h"
#include "platform/testing.h"

namespace {
const char* FallbackLine =
    "\xe3\x83\x87\xe3\x82\xa3\xe3\x82\xb9\xe3\x83\x97\xe3\x83\xac\xe3\x82\xa4\xe8\xa7\xa3\xe5\x83\x8f\xe5\xba\xa6";   // ディスプレイ解像度

// Reads the whole of Log.txt into one string and counts occurrences of FallbackLine. Each search
// restarts one byte past the last hit. A missing file reads as empty text and gives 0.
int CountFallbackLines()
{
    std::ifstream in("Log.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int count = 0;
    for (size_t at = text.find(FallbackLine); at != std::string::npos; at = text.find(FallbackLine, at + 1)) count++;
    return count;
}
}   // namespace

TEST(DisplayModeTest, ChoiceFollowsTheAdaptersOrderAndTheRows)
{
    // row is the expected DisplayModeIndex, and fullScreen 0 means the mode must come back
    // windowed. presentTop and presentBottom are checked only for full-screen cases. Their span
    // always equals the mode height, moved up by half the gap between that height and the 16:9
    // height of the width. For 1280x800, 1280*9/16 = 720 and (800 - 720) / 2 = 40, which gives -40
    // and 760.
    struct Case {
        const char* name;
        int windowed, lowColor, choice;
        std::vector<DisplayModeInfo> modes;
        int row, width, height, colorBits, fullScreen;
        int presentTop, presentBottom;
        bool logged;
    } cases[] = {
        {"window whatever the choice", 1, 0, 4, {{1920, 1080, 32, 60}}, 10, 800, 450, 32, 0, 0, 0, false},
        {"16:9 rows, adapter order decides", 0, 0, 0, {{1920, 1080, 32, 60}, {1366, 768, 32, 60}}, 4, 1920, 1080, 32, 1, 0, 1080, false},
        {"1024x600 letterboxed", 0, 1, 6, {{1280, 720, 32, 60}, {1024, 600, 16, 60}}, 6, 1024, 600, 16, 1, -12, 588, false},
        {"800x600 mode", 0, 0, 10, {{800, 600, 32, 60}}, 10, 800, 600, 32, 1, -75, 525, false},
        {"other shapes group", 0, 0, 5, {{1920, 1080, 32, 60}, {1280, 800, 32, 60}}, 8, 1280, 800, 32, 1, -40, 760, false},
        {"choice 11 falls back", 0, 0, 11, {{1920, 1080, 32, 60}}, 10, 800, 450, 32, 0, 0, 0, true},
        {"choice -1 falls back", 0, 0, -1, {{1920, 1080, 32, 60}}, 10, 800, 450, 32, 0, 0, 0, true},
        {"no matching mode", 0, 0, 0, {{640, 480, 32, 60}}, 10, 800, 450, 32, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        DisplaySettings = {c.windowed, c.lowColor, 0, 0, c.choice};
        TestSetDisplayModes(c.modes.data(), (int)c.modes.size());
        // Clears the rectangle left by the previous case, so the values checked come from this
        // call alone.
        SetPresentRect(0, 0, 0, 0);
        int before = CountFallbackLines();
        ChooseDisplayMode();
        AppliedScreenMode mode;
        TestReadScreenMode(&mode);
        EXPECT_EQ(DisplayModeIndex, c.row) << c.name;
        EXPECT_EQ(mode.width, c.width) << c.name;
        EXPECT_EQ(mode.height, c.height) << c.name;
        EXPECT_EQ(mode.colorBits, c.colorBits) << c.name;
        // The applied mode stores windowed, so a full-screen expectation is compared through its
        // negation.
        EXPECT_EQ(mode.windowed, !c.fullScreen) << c.name;
        if (c.fullScreen) {
            EXPECT_EQ(mode.presentLeft, 0) << c.name;
            EXPECT_EQ(mode.presentTop, c.presentTop) << c.name;
            EXPECT_EQ(mode.presentRight, c.width) << c.name;
            EXPECT_EQ(mode.presentBottom, c.presentBottom) << c.name;
        }
        // Only the new marker lines count, since earlier cases and earlier runs may already have
        // written some.
        EXPECT_EQ(CountFallbackLines() - before, c.logged ? 1 : 0) << c.name;
    }
    // Removes the injected mode list after the last case.
    TestClearDisplayModes();
}
