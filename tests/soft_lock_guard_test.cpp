#include "tests/soft_lock_guard.h"
#include <gtest/gtest.h>
#include <functional>

// The guard fails on the frame that completes its still seconds, and anything the player or the
// story moves starts the count again; clocks and poses that run by themselves do not.
TEST(SoftLockGuard, FailsAfterItsSecondsOfStillFramesOnly)
{
    struct Case {
        const char* what;
        std::function<void()> change;
        bool resets;
    } cases[] = {
        {"player walks", [] { Player.x += 2.5f; }, true},
        {"player turns", [] { Player.facing ^= 1; }, true},
        {"talk page turns", [] { ScriptCursor++; }, true},
        {"window slides", [] { MessageWindowSlide--; }, true},
        {"pause cursor moves", [] { PauseCursor ^= 1; }, true},
        {"scene changes", [] { SceneNumber = SceneNumber == SceneStage ? SceneTitle : SceneStage; }, true},
        {"clock counts", [] { G_TIME++; }, false},
        {"pose cycles", [] { Player.frame++; }, false},
    };
    ScriptCursor = TalkBuffer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoftLockGuard guard;
        StartSoftLockGuard(&guard, 1);
        for (int frame = 1; frame < SoftLockFramesPerSecond - 1; frame++) ASSERT_TRUE(SoftLockGuardPasses(&guard));
        c.change();
        ASSERT_TRUE(SoftLockGuardPasses(&guard));
        // A change leaves a whole second to run again; none fails on the next still frame.
        EXPECT_EQ(SoftLockGuardPasses(&guard), c.resets);
        if (c.resets) {
            for (int frame = 2; frame < SoftLockFramesPerSecond; frame++) ASSERT_TRUE(SoftLockGuardPasses(&guard));
            EXPECT_FALSE(SoftLockGuardPasses(&guard));
        }
        EXPECT_NE(DescribeSoftLock(guard).find("nothing moved for 1 s"), std::string::npos);
    }
}
