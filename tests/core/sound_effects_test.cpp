/*
 * Checks the sound-effect player against a real wave loaded into slot 36. The fixture turns on
 * sound tracing, so each test can read back the stop and start operations that PlaySoundEffect
 * issued. ClearSoundEffectFlags marks the start of a new frame. A separate test checks that effect
 * numbers map to the list's paths.
 */
#include <gtest/gtest.h>
#include <vector>
#include "support/sound_fixtures.h"
#include "core/core.h"
#include "platform/sound.h"
#include "platform/testing.h"

namespace {
struct SoundEffectsTest : testing::Test {
    ScratchFolder folder;
    int handle = -1;
    void SetUp() override
    {
        SetDataBlockDefaults();
        std::string path = folder.Write("hit00.wav", MakeWave(1, 16, 22050, MakeTone(1, 2205, 50, 8000)));
        SetSoundStorageMode(SoundStorageDecoded);
        handle = LoadSoundFile(path.c_str(), 3, -1);
        ASSERT_GT(handle, 0);
        SoundEffectHandles[36] = handle;
        // The played flags are global, so they are cleared here; otherwise a flag left set by an
        // earlier test would make the first play in a test return 0.
        ClearSoundEffectFlags();
        TestTraceSounds(1);
    }
    void TearDown() override
    {
        TestTraceSounds(0);
        DeleteAllSounds();
        SoundEffectHandles[36] = 0;
    }
    static std::vector<SoundTraceEntry> Trace()
    {
        SoundTraceEntry entries[32];
        // At most 32 entries are read. The trace is cleared afterwards, so each call returns only
        // the operations since the previous call.
        int n = TestReadSoundTrace(entries, 32);
        TestClearSoundTrace();
        return std::vector<SoundTraceEntry>(entries, entries + n);
    }
    static int Starts(const std::vector<SoundTraceEntry>& trace)
    {
        int n = 0;
        // The comparison adds 0 or 1 for each entry.
        for (const SoundTraceEntry& e : trace) n += e.operation == SoundTraceStart;
        return n;
    }
};
}   // namespace

TEST_F(SoundEffectsTest, OneStartPerFrameAndARestartNextFrame)
{
    EXPECT_EQ(PlaySoundEffect(36), 1);
    // Later calls in the same frame return 0 and start nothing, so the trace holds a single start.
    EXPECT_EQ(PlaySoundEffect(36), 0);
    EXPECT_EQ(PlaySoundEffect(36), 0);
    std::vector<SoundTraceEntry> first = Trace();
    EXPECT_EQ(Starts(first), 1);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.back().operation, SoundTraceStart);   // stopped first, then started from the top

    ClearSoundEffectFlags();
    EXPECT_EQ(PlaySoundEffect(36), 1);
    std::vector<SoundTraceEntry> second = Trace();
    EXPECT_EQ(Starts(second), 1);
    // On the next frame, the sound still playing from the first frame is stopped before it starts
    // again.
    EXPECT_EQ(second.front().operation, SoundTraceStop);
}

TEST_F(SoundEffectsTest, VolumeZeroSilencesAndLeavesTheFlagClear)
{
    Config.seVolume = 0;
    EXPECT_EQ(PlaySoundEffect(36), 1);
    EXPECT_EQ(PlaySoundEffect(36), 1);
    // At volume zero every call returns 1 because the flag is never set, and no start reaches the
    // trace.
    EXPECT_EQ(SoundEffectPlayedFlags[36], 0);
    EXPECT_EQ(Starts(Trace()), 0);
}

TEST_F(SoundEffectsTest, MissingSoundsAndBadNumbersAreHarmless)
{
    SoundEffectHandles[5] = -1;
    // A slot holding -1 still returns 1 and sets its flag, so a second call in the same frame
    // returns 0, as it would for a loaded sound.
    EXPECT_EQ(PlaySoundEffect(5), 1);
    EXPECT_EQ(SoundEffectPlayedFlags[5], 1);
    EXPECT_EQ(PlaySoundEffect(5), 0);
    // Numbers outside 0 to 127 return 0.
    EXPECT_EQ(PlaySoundEffect(-1), 0);
    EXPECT_EQ(PlaySoundEffect(128), 0);
    EXPECT_EQ(PlaySoundEffect(127), 1);   // an empty entry of the list behaves like a missing file
}

TEST(SoundEffectListTest, PathsFollowTheList)
{
    struct Case {
        int number;
        const char* path;
    } cases[] = {
        {0, "Resource\\SE\\select.wav"},   {36, "Resource\\SE\\hit00.wav"},  {65, "Resource\\SE\\shot20.wav"},
        {66, "Resource2\\SE\\shot21.wav"}, {67, "Resource2\\SE\\shot22.wav"}, {83, "Resource\\SE\\thunder.wav"},
        {84, ""},                          {-3, ""},
    };
    for (const Case& c : cases) {
        char path[64];
        // Numbers past the list's end, such as 84, and negative numbers give an empty string.
        // Numbers 66 and 67 resolve under Resource2.
        SoundEffectPath(c.number, path, sizeof path);
        EXPECT_STREQ(path, c.path) << c.number;
    }
    int named = 0;
    // Every entry with a name counts, so an entry with a null name inside the list lowers the
    // tally below SoundEffectCount.
    for (const SoundEffectEntry& entry : SoundEffectList) named += entry.name != nullptr;
    EXPECT_EQ(named, SoundEffectCount);
}
