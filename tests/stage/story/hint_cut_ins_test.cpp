/*
 * Checks the hint banner's timeline. RequestHintCutIn marks a hint as pending, and
 * UpdateHintCutIns is then stepped once per frame. The tests read HintPending, HintTimer,
 * HintNumber and HintFollowUpDone to check four things: the banner's length, how a talk cuts it
 * short, how the pause menu holds it, and the one-time follow-up of hint 13 by hint 14. SetUp puts
 * routing back to normal and clears the follow-up latch, so each test starts the same way.
 */
#include "tests/stage/story/story_fixture.h"

namespace {
struct HintCutInsTest : StoryTest {
    void SetUp() override
    {
        StoryTest::SetUp();
        InputRoutingMode = RoutingNormal;
        HintFollowUpDone = 0;
    }
    static void Request(int hint)
    {
        // Only a pending request lets the timer checks mean anything; a failed ASSERT here leaves
        // just this helper, and the test carries on.
        RequestHintCutIn(0, hint);
        ASSERT_EQ(HintPending, 1);
    }
    static void Run(int frames)
    {
        for (int i = 0; i < frames; i++) UpdateHintCutIns();
    }
};
}   // namespace

TEST_F(HintCutInsTest, TheBannerRunsSixHundredFrames)
{
    Request(4);
    Run(600);
    // After 600 updates the timer reads 600 and the banner is still up; the 601st update takes it
    // down.
    EXPECT_EQ(HintPending, 1);
    EXPECT_EQ(HintTimer, 600);
    Run(1);
    EXPECT_EQ(HintPending, 0);
}

TEST_F(HintCutInsTest, ATalkCutsTheBannerShortAfterItsFadeIn)
{
    Request(4);
    Run(100);
    // A talk after 100 frames makes the next update set the timer to 571, so 29 more updates reach
    // 600 and one more ends it, 30 frames after the cut.
    InputRoutingMode = RoutingTalk;
    Run(1);
    EXPECT_EQ(HintTimer, 571);
    Run(29);
    EXPECT_EQ(HintPending, 1);
    Run(1);
    EXPECT_EQ(HintPending, 0);
    // In its first 30 frames it fades in undisturbed and is cut on its 31st update.
    Request(4);
    Run(30);
    EXPECT_EQ(HintTimer, 30);
    Run(1);
    EXPECT_EQ(HintTimer, 571);
}

TEST_F(HintCutInsTest, ThePauseMenuHoldsTheBanner)
{
    Request(4);
    Run(40);
    // With the menu open and routing blocked, 100 updates leave the timer at 40: no time passes
    // and no cut is made.
    PauseMenuOpen = 1;
    InputRoutingMode = RoutingBlocked;
    Run(100);
    EXPECT_EQ(HintTimer, 40);
}

TEST_F(HintCutInsTest, TheSlotHintIsFollowedOncePerStage)
{
    Request(13);
    Run(200);
    // Setting slotShowTime to 32 makes the next update swap hint 13 for 14, restart the timer at 1
    // and take the latch.
    Player.slotShowTime = 32;
    Run(1);
    EXPECT_EQ(HintNumber, 14);
    EXPECT_EQ(HintTimer, 1);
    EXPECT_EQ(HintFollowUpDone, 1);
    // The latch is already taken, so a second hint 13 in the same stage is not followed up.
    Request(13);
    Run(1);
    EXPECT_EQ(HintNumber, 13);
    // Without hints the latch is still taken and nothing is shown.
    HintFollowUpDone = 0;
    HintsEnabled = 0;
    Run(1);
    EXPECT_EQ(HintNumber, 13);
    EXPECT_EQ(HintFollowUpDone, 1);
}
