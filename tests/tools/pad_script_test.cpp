/*
 * Tests pad scripts: text lines holding a pad (button names joined by '+', or a number) and an
 * optional frame count, read into steps that PadScriptBits turns into the pad held on a given
 * frame. Faulty scripts are refused with the line named in the message and no steps kept, and a
 * written recording reads back to the same pad on every frame.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include "core/core.h"
#include "tests/scratch_folder.h"
#include "tools/scenerunner/pad_script.h"

namespace {
struct PadScriptTest : ScratchFolderTest {
    // Writes the text to "script.pad" in the scratch folder and reads it back; the message starts
    // empty, so error stays "" when the reader reports nothing.
    bool Read(const char* text, std::vector<PadScriptStep>* steps, std::string* error)
    {
        FILE* f = fopen("script.pad", "w");
        fputs(text, f);
        fclose(f);
        char message[512] = "";
        bool ok = ReadPadScript("script.pad", steps, message, sizeof message);
        *error = message;
        return ok;
    }
};
}   // namespace

// Names join with '+', buttons take their key bindings, numbers are pad words, frames default to 1.
TEST_F(PadScriptTest, NamesNumbersCountsAndComments)
{
    // As the expectations below show, "jump" takes Binding2's mask and "a" takes Binding0's.
    Keys.masks[Binding2] = 0x40;
    Keys.masks[Binding0] = 0x1000;
    std::vector<PadScriptStep> steps;
    std::string error;
    ASSERT_TRUE(Read("# waits for the chapter card\n"
                     "0 300\n"
                     "\n"
                     "right+jump 20   # a running jump\n"
                     "down\n"
                     "a+up 3\n"
                     "0x44 2\n",
                     &steps, &error))
        << error;
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0].pad, 0);
    EXPECT_EQ(steps[0].frames, 300);
    EXPECT_EQ(steps[1].pad, PadRight | 0x40);
    EXPECT_EQ(steps[1].frames, 20);
    EXPECT_EQ(steps[2].pad, PadDown);
    EXPECT_EQ(steps[2].frames, 1);
    EXPECT_EQ(steps[3].pad, 0x1000 | PadUp);
    EXPECT_EQ(steps[4].pad, 0x44);
    // Frame by frame, and released after the end.
    EXPECT_EQ(PadScriptBits(steps, 1), 0);
    EXPECT_EQ(PadScriptBits(steps, 300), 0);
    EXPECT_EQ(PadScriptBits(steps, 301), PadRight | 0x40);
    EXPECT_EQ(PadScriptBits(steps, 320), PadRight | 0x40);
    EXPECT_EQ(PadScriptBits(steps, 321), PadDown);
    EXPECT_EQ(PadScriptBits(steps, 326), 0x44);
    EXPECT_EQ(PadScriptBits(steps, 327), 0);
    EXPECT_EQ(PadScriptBits(steps, 0), 0);
}

// A script with a fault steers nothing: the reason names the line.
TEST_F(PadScriptTest, RefusedWithTheLineInError)
{
    // 99999999999 overflows the count, "5 6" has a word too many, and "-4" is read as a pad name,
    // not a number.
    struct Case {
        const char* text;
        const char* reason;
    } cases[] = {
        {"0 10\nright+jmup 4\n", "line 2: unknown pad \"right+jmup\""},
        {"right 0\n", "line 1: the frame count"},
        {"# start\nright -3\n", "line 2: the frame count"},
        {"right 5x\n", "line 1: the frame count"},
        {"right 99999999999\n", "line 1: the frame count"},
        {"right 5 6\n", "line 1: the frame count"},
        {"-4\n", "line 1: unknown pad"},
    };
    for (const Case& c : cases) {
        std::vector<PadScriptStep> steps;
        std::string error;
        EXPECT_FALSE(Read(c.text, &steps, &error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_TRUE(steps.empty()) << c.text;
    }
    std::vector<PadScriptStep> steps;
    char message[512] = "";
    // A file that cannot be opened fails too, with its path in the message.
    EXPECT_FALSE(ReadPadScript("no-such.pad", &steps, message, sizeof message));
    EXPECT_NE(std::string(message).find("no-such.pad"), std::string::npos);
}

// A run's recorded pads come back frame for frame, whatever the bindings, and runs share a line.
TEST_F(PadScriptTest, WrittenPadsReadBackFrameForFrame)
{
    Keys.masks[Binding0] = 0x10;
    // Eight frames in five runs of equal pads: three 0s, PadRight, two PadRight | 0x10,
    // 0x7fffffff, then 0.
    const std::vector<int> pads = {0, 0, 0, PadRight, PadRight | 0x10, PadRight | 0x10, 0x7fffffff, 0};
    ASSERT_TRUE(WritePadScript("recorded.pad", pads));
    std::vector<PadScriptStep> steps;
    char message[512] = "";
    ASSERT_TRUE(ReadPadScript("recorded.pad", &steps, message, sizeof message)) << message;
    EXPECT_EQ(steps.size(), 5u);
    for (size_t frame = 1; frame <= pads.size(); frame++) EXPECT_EQ(PadScriptBits(steps, (int)frame), pads[frame - 1]);
    // Writing into a folder that does not exist returns false.
    EXPECT_FALSE(WritePadScript("no-such-folder/recorded.pad", pads));
}
