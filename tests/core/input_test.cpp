/*
 * Drives PollInput one frame at a time with injected pad bits and checks the HeldButton counters,
 * their two slots, the GameInput copies and InputWord under each routing mode, an inactive window
 * and replay playback. Set-up restores the data defaults, switches to injected input, releases
 * every key, sets normal routing and turns replay off. It then polls once so that every counter
 * starts at zero. Frame sets the pad bits and polls exactly once, so each call is one frame.
 */
#include <gtest/gtest.h>
#include <cstring>
#include "core/core.h"
#include "platform/input.h"
#include "platform/testing.h"

namespace {
struct PollInputTest : testing::Test {
    void SetUp() override
    {
        SetDataBlockDefaults();
        TestUseInjectedInput(1);
        TestReleaseAllKeys();
        InputRoutingMode = RoutingNormal;
        ReplayMode = ReplayOff;
        // Start every counter from rest.
        PollInput();
    }
    void TearDown() override { TestUseInjectedInput(0); }
    static void Frame(int padBits)
    {
        TestSetPadButtons(padBits);
        PollInput();
    }
};
}   // namespace

TEST_F(PollInputTest, HeldButtonCountsFramesAndDropsOnRelease)
{
    // Held for three frames, the counter reads 1, 2, 3 in slot 0 and its GameInput copy. Slot 1
    // stays 0 under normal routing. Releasing the button drops the counter straight to 0.
    const int jump = 0x40;   // Binding2's initial mask
    int expected[] = {1, 2, 3};
    for (int e : expected) {
        Frame(jump);
        EXPECT_EQ(HeldButton2.slot[0], e);
        EXPECT_EQ(HeldButton2.slot[1], 0);
        EXPECT_EQ(GameInputButton2, e);
    }
    Frame(0);
    EXPECT_EQ(HeldButton2.slot[0], 0);
}

// Each case presses 0x10, 0x400 and PadDown together. Under normal routing these are counted by
// HeldButton0, HeldButton6 and HeldDown. Talk moves Button0 into slot 1 and leaves every copy at
// 0. Blocked zeroes everything. Pause-only keeps Button6 alone. Hidden counts in slot 0 but leaves
// the copies at 0.
TEST_F(PollInputTest, RoutingModesFeedTheirSlots)
{
    struct Case {
        int mode;
        int slot0Button0, slot1Button0, copyButton0, slot0Button6, copyButton6, slot0Down, copyDown;
    } cases[] = {
        {RoutingNormal, 1, 0, 1, 1, 1, 1, 1},
        {RoutingTalk, 0, 1, 0, 0, 0, 0, 0},
        {RoutingBlocked, 0, 0, 0, 0, 0, 0, 0},
        {RoutingPauseOnly, 0, 0, 0, 1, 1, 0, 0},
        {RoutingHidden, 1, 0, 0, 1, 0, 1, 0},
        {17, 1, 0, 1, 1, 1, 1, 1},   // unknown modes act as normal
    };
    for (const Case& c : cases) {
        // A released frame under normal routing comes first, so the case's frame counts from zero
        // and every expected value is 0 or 1.
        InputRoutingMode = RoutingNormal;
        Frame(0);
        InputRoutingMode = c.mode;
        Frame(0x10 | 0x400 | PadDown);
        EXPECT_EQ(HeldButton0.slot[0], c.slot0Button0) << "mode " << c.mode;
        EXPECT_EQ(HeldButton0.slot[1], c.slot1Button0) << "mode " << c.mode;
        EXPECT_EQ(GameInputButton0, c.copyButton0) << "mode " << c.mode;
        EXPECT_EQ(HeldButton6.slot[0], c.slot0Button6) << "mode " << c.mode;
        EXPECT_EQ(GameInputButton6, c.copyButton6) << "mode " << c.mode;
        EXPECT_EQ(HeldDown.slot[0], c.slot0Down) << "mode " << c.mode;
        EXPECT_EQ(GameInputDown, c.copyDown) << "mode " << c.mode;
    }
}

TEST_F(PollInputTest, SwitchingToTalkMidHoldRestartsInTheOtherSlot)
{
    // After two held frames slot 0 reads 2. Switching to talk zeroes it and starts slot 1 at 1
    // instead of carrying the 2 across.
    Frame(0x10);
    Frame(0x10);
    InputRoutingMode = RoutingTalk;
    Frame(0x10);
    EXPECT_EQ(HeldButton0.slot[0], 0);
    EXPECT_EQ(HeldButton0.slot[1], 1);
}

TEST_F(PollInputTest, SharedMaskBitCountsForBothActionsAndInactiveWindowReadsNothing)
{
    // Binding3 gets the same bit as Binding0, so one pad bit advances both counters.
    Keys.masks[Binding3] = 0x10;
    Frame(0x10);
    EXPECT_EQ(HeldButton0.slot[0], 1);
    EXPECT_EQ(HeldButton3.slot[0], 1);
    // With the window inactive, InputWord is 0 and the held counter drops to 0 even though the pad
    // still reports 0x10.
    TestSetWindowActive(0);
    Frame(0x10);
    EXPECT_EQ(InputWord, 0);
    EXPECT_EQ(HeldButton0.slot[0], 0);
}

TEST_F(PollInputTest, ReplayPlaybackSubstitutesWordsAndCanBeInterrupted)
{
    // During playback, InputWord takes the recorded word at ReplayPosition and ignores the live
    // pad bits. At frame 121, Binding0's bit clears ReplayContinues, yet that frame still reads
    // the recorded word. At position 2, equal to ReplayFrameCount, the word reads 0.
    int32_t words[2] = {0x20, 0x40};
    ReplayMode = ReplayPlay;
    ReplayBuffer = words;
    ReplayFrameCount = 2;
    ReplayContinues = 1;
    struct Case {
        int gTime, live, position, expectWord, expectContinues;
    } cases[] = {
        {100, 0x40, 0, 0x20, 1},   // pressing jump before frame 121 does not interrupt
        {121, 0, 1, 0x40, 1},
        {121, 0x10, 1, 0x40, 0},   // Binding0 after frame 120 ends the replay
        {121, 0, 2, 0, 0},         // past the last word nothing is read
    };
    for (const Case& c : cases) {
        G_TIME = c.gTime;
        ReplayPosition = c.position;
        Frame(c.live);
        EXPECT_EQ(InputWord, c.expectWord) << "position " << c.position;
        EXPECT_EQ(ReplayContinues, c.expectContinues) << "position " << c.position;
    }
    // ReplayBuffer points at this test's local array, so the globals are restored before it goes
    // out of scope.
    ReplayBuffer = nullptr;
    ReplayMode = ReplayOff;
    ReplayContinues = 1;
}
