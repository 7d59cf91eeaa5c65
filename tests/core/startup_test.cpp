#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include "core/core.h"
#include "platform/input.h"
#include "platform/testing.h"
#include "tests/sample_data_fixture.h"

namespace {
std::string ReadLog()
{
    std::string text;
    if (FILE* f = fopen("Log.txt", "rb")) {
        for (int c; (c = fgetc(f)) != EOF;) text += (char)c;
        fclose(f);
    }
    return text;
}

// 製品版データが見つかりません。 as the log writes it.
const char* MissingDataLine = "\xe8\xa3\xbd\xe5\x93\x81\xe7\x89\x88\xe3\x83\x87\xe3\x83\xbc\xe3\x82\xbf";

struct StartupTest : testing::Test {
    void SetUp() override
    {
        TestUseManualClock(1);
        TestUseInjectedInput(1);
        TestReleaseAllKeys();
        // A window, as "Data\\cnf.dat" asks for it.
        DisplaySettings = {1, 0, 0, 0, 0};
        ASSERT_EQ(SaveDataFile(DataDisplay), 0);
        QuitRequested = 0;
        RealFrameCount = 0;
        SceneNumber = SceneOpening;
    }
    void TearDown() override
    {
        TestUseInjectedInput(0);
        TestUseManualClock(0);
    }
};
}   // namespace

TEST_F(StartupTest, StartsOnTheSampleDataRunsFramesAndEndsOnEsc)
{
    InstallSampleData();
    ASSERT_EQ(StartGame(), 0);
    EXPECT_EQ(QuitRequested, 0);
    EXPECT_EQ(DisplayModeIndex, WindowModeRow);
    EXPECT_GT(NumberGlyphsSmall[66].handle, 0);
    EXPECT_EQ(NumberGlyphsLarge[14].width, 25);
    EXPECT_EQ(CaptureImage.width, 800);
    EXPECT_EQ(ColorDarkRed, 64u << 16);
    for (int i = 0; i < 30; i++) ASSERT_EQ(RunMainLoopFrame(), 0);
    TestSetKey(KeyEscape, 1);
    EXPECT_EQ(RunMainLoopFrame(), 1);
    EndGame();
    EXPECT_EQ(ReadLog().find("Error"), std::string::npos);
}

TEST_F(StartupTest, MissingDataEndsBeforeTheFirstFrame)
{
    EXPECT_EQ(RunGame(), 0);
    EXPECT_EQ(QuitRequested, 1);
    EXPECT_EQ(RealFrameCount, 0);
    EXPECT_NE(ReadLog().find(MissingDataLine), std::string::npos);
}

TEST_F(StartupTest, EscHeldAtStartRunsNoFrame)
{
    InstallSampleData();
    TestSetKey(KeyEscape, 1);
    EXPECT_EQ(RunGame(), 0);
    EXPECT_EQ(QuitRequested, 0);
    EXPECT_EQ(RealFrameCount, 0);
}
