/*
 * Tests for the collection of unlockable entries. They check how UnlockCollectionEntry queues ids
 * into NewUnlockQueue and sets milestone entries, and which practice figures in ExtraModes unlock
 * entries when the extra menu is entered after a boss-practice run. They also check that notices
 * hold the menu until each is dismissed and are saved only after that. The fixture's helpers write
 * practice figures straight into the record and enter the menu as a finished practice run would.
 */
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "tests/frontend/extra_scene_fixture.h"

namespace {
struct CollectionTest : ExtraSceneTest {
    // The extra menu entered after a boss-practice run.
    void EnterAfterPractice()
    {
        // The mode has to be set before the scene is entered, because the practice figures are
        // checked on the entry frame. With nothing new, the mode ends up as ExtraModeNone, as the
        // test further down shows.
        ExtraMode = ExtraModeBossPractice;
        EnterScene(SceneExtraMenu);
        RunFrames(1);
    }
    static void HitMoves(int first, int last)
    {
        for (int move = first; move <= last; move++) ExtraModes.practiceMoveHits[move] = 1;
    }
};
}   // namespace

TEST_F(CollectionTest, UnlocksQueueOnceAndEveryFifthSetsAMilestone)
{
    Unlock({1, 2, 3});
    UnlockCollectionEntry(2);   // unlocked already: nothing queued
    EXPECT_EQ(NewUnlockQueue[0], 0);
    UnlockCollectionEntry(9);
    EXPECT_EQ(NewUnlockQueue[0], 9);
    EXPECT_FALSE(CollectionEntryUnlocked(41));
    // Entries 1, 2, 3, 9 and 40 make five unlocked among 1..40, which sets milestone entry 41;
    // entry 42 needs ten unlocked.
    UnlockCollectionEntry(40);   // the fifth of 1..40
    EXPECT_EQ(NewUnlockQueue[1], 40);
    EXPECT_EQ(NewUnlockQueue[2], 0) << "the milestone comes without a notice";
    EXPECT_TRUE(CollectionEntryUnlocked(41));
    EXPECT_FALSE(CollectionEntryUnlocked(42));
    // Any nonzero byte of a save counts as unlocked, for the milestones too.
    memset(ExtraModes.collectionFlags, 0, sizeof ExtraModes.collectionFlags);
    memset(NewUnlockQueue, 0, sizeof NewUnlockQueue);
    // The bytes are 20, 40, ..., 180, and none of them is 1, so the count must treat any nonzero
    // byte as unlocked. Adding entry 10 makes ten, which reaches milestone 42 but not 43.
    for (int id = 1; id <= 9; id++) ExtraModes.collectionFlags[id - 1] = (uint8_t)(id * 20);
    UnlockCollectionEntry(10);
    EXPECT_TRUE(CollectionEntryUnlocked(42));
    EXPECT_FALSE(CollectionEntryUnlocked(43));
    // A full queue unlocks nothing more; ids outside 1..48 are ignored.
    memset(NewUnlockQueue, 1, sizeof NewUnlockQueue);
    // With every slot holding a nonzero id there is no free slot, and entry 20 stays locked: no
    // flag is set without a queued notice.
    UnlockCollectionEntry(20);
    EXPECT_FALSE(CollectionEntryUnlocked(20));
    UnlockCollectionEntry(0);
    UnlockCollectionEntry(49);
}

TEST_F(CollectionTest, PracticeEntriesUnlockAtTheirThresholds)
{
    struct Case {
        const char* name;
        void (*practise)();
        // The expected nonzero queue ids, in queue order. Moves 0..11 (twelve moves) give entry 1
        // but 0..10 give none, and spells 29..39 give nothing while all twelve of 29..40 give
        // entry 5. Ten slow cancels, ten down slams and five interruptions give 6, 7 and 8, and
        // nine or four give none.
        std::vector<int> unlocked;
    } cases[] = {
        {"moves 0..10 are not enough", [] { HitMoves(0, 10); }, {}},
        {"moves 0..11", [] { HitMoves(0, 11); }, {1}},
        {"moves 21..27", [] { HitMoves(21, 27); }, {2}},
        {"moves 12..20 and every skill", [] { HitMoves(12, 20); HitMoves(51, 68); }, {3, 4}},
        {"spells 29..40 but one", [] { HitMoves(29, 39); }, {}},
        {"every spell", [] { HitMoves(29, 40); }, {5}},
        {"nine slow cancels", [] { ExtraModes.practiceSlowCancels = 9; }, {}},
        {"ten slow cancels, ten down slams, five interruptions",
         [] { ExtraModes.practiceSlowCancels = 10; ExtraModes.practiceDownSlams = 10; ExtraModes.practiceTalkInterrupts = 5; },
         {6, 7, 8}},
        {"counters at 255", [] { ExtraModes.practiceSlowCancels = ExtraModes.practiceDownSlams = 255; }, {6, 7}},
        {"nine down slams, four interruptions",
         [] { ExtraModes.practiceDownSlams = 9; ExtraModes.practiceTalkInterrupts = 4; }, {}},
    };
    for (const Case& c : cases) {
        memset(&ExtraModes, 0, sizeof ExtraModes);
        memset(NewUnlockQueue, 0, sizeof NewUnlockQueue);
        c.practise();
        EnterAfterPractice();
        std::vector<int> queued;
        for (uint8_t id : NewUnlockQueue)
            if (id) queued.push_back(id);
        EXPECT_EQ(queued, c.unlocked) << c.name;
        // Dismiss what was shown.
        for (int i = 0; i < 20 && ExtraMenuNoticeMode; i++) {
            // Each notice takes decide only after 48 frames. The 20-round cap makes a notice that
            // never closes fail the check below instead of looping forever.
            RunFrames(48);
            Tap(KeyZ);
        }
        EXPECT_EQ(ExtraMenuNoticeMode, 0) << c.name;
    }
}

// Moves 0..10 in one run and 11 in a later one: the hits are kept in the record between runs.
TEST_F(CollectionTest, PracticeHitsAddUpOverRuns)
{
    HitMoves(0, 10);
    EnterAfterPractice();
    EXPECT_EQ(ExtraMenuNoticeMode, 0);
    HitMoves(11, 11);
    EnterAfterPractice();
    EXPECT_EQ(NewUnlockQueue[0], 1);
    EXPECT_EQ(SavedExtra().practiceMoveHits[11], 0) << "nothing saved while the notice shows";
}

TEST_F(CollectionTest, WithNothingNewTheMenuAnswersOnTheNextFrameAfterOneSave)
{
    remove("Data/playdata2.sav");
    EnterAfterPractice();
    EXPECT_EQ(ExtraMenuNoticeMode, 0);
    EXPECT_EQ(ExtraMode, ExtraModeNone);
    EXPECT_TRUE(ReadSaved("Data/playdata2.sav", &ExtraModes));
    Tap(KeyDown);
    EXPECT_EQ(ExtraMenuCursor, 1);
}

TEST_F(CollectionTest, NoticesHoldTheMenuUntilEachIsDismissedAfter48Frames)
{
    HitMoves(0, 11);
    HitMoves(21, 27);
    ExtraModes.practiceTalkInterrupts = 5;
    EnterAfterPractice();
    EXPECT_EQ(NoticeIndex, 1);
    // Keys do nothing to the menu, and decide does nothing to the notice before its 49th frame.
    Tap(KeyDown);
    EXPECT_EQ(ExtraMenuCursor, 0);
    // The entry frame, the tap and 40 more frames leave the timer at most 48, so the one-frame
    // press of decide that follows falls too early to advance.
    RunFrames(40);
    ASSERT_LE(NoticeTimer, 48);
    TestSetKey(KeyZ, 1);
    RunFrames(1);
    TestSetKey(KeyZ, 0);
    EXPECT_EQ(NoticeIndex, 1);
    RunFrames(8);
    Tap(KeyZ);
    EXPECT_EQ(NoticeIndex, 2);
    EXPECT_EQ(NoticeTimer, 2);
    RunFrames(48);
    Tap(KeyZ);
    EXPECT_EQ(NoticeIndex, 3);
    EXPECT_EQ(NewUnlockQueue[2], 8);
    RunFrames(48);
    ASSERT_EQ(ExtraMenuNoticeMode, 1);
    Tap(KeyZ);
    EXPECT_EQ(ExtraMenuNoticeMode, 0);
    EXPECT_EQ(NoticeIndex, 0);
    EXPECT_EQ(NoticeTimer, 0);
    // The flags are indexed by id minus one, so entries 1, 2 and 8 are set only once the last
    // notice is dismissed.
    ExtraModeRecord saved = SavedExtra();
    EXPECT_EQ(saved.collectionFlags[0], 1);
    EXPECT_EQ(saved.collectionFlags[1], 1);
    EXPECT_EQ(saved.collectionFlags[7], 1);
    Tap(KeyDown);
    EXPECT_EQ(ExtraMenuCursor, 1);
}
