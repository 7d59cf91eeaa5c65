/*
 * Exercises replay seeding, the replay file format, refusal of malformed files, recording followed
 * by playback, and the return of the player's key bindings after a demo. Set-up restores the data
 * defaults in a scratch folder, turns replay off and zeroes the seed. Paths go to the reader and
 * writer with backslashes, while the test itself opens them with forward slashes. WriteWords
 * writes raw 32-bit words into the Replay folder so a malformed layout can be built by hand.
 */
#include <sys/stat.h>
#include <cstdlib>
#include <cstring>
#include "core/core.h"
#include "platform/random.h"
#include "platform/testing.h"
#include "tests/scratch_folder.h"
#include "stage/stage.h"

namespace {
struct ReplayTest : ScratchFolderTest {
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        SetDataBlockDefaults();
        ReplayMode = ReplayOff;
        ReplaySeed = 0;
    }
    static void WriteWords(const char* path, const int32_t* words, size_t count)
    {
        mkdir("Replay", 0755);
        FILE* f = fopen(path, "wb");
        ASSERT_NE(f, nullptr);
        fwrite(words, 4, count, f);
        fclose(f);
    }
};
}   // namespace

TEST_F(ReplayTest, EveryStageStartDrawsTheSameSequence)
{
    int first[16], second[16];
    // Each BeginReplay reseeds the generator, so two starts draw identical sequences. EndReplay
    // then leaves no buffer and replay off.
    BeginReplay();
    for (int& v : first) v = RandomInt(999);
    BeginReplay();
    for (int& v : second) v = RandomInt(999);
    for (int i = 0; i < 16; i++) EXPECT_EQ(first[i], second[i]);
    EndReplay();
    EXPECT_EQ(ReplayBuffer, nullptr);
    EXPECT_EQ(ReplayMode, ReplayOff);
}

TEST_F(ReplayTest, FileRoundTripsAtItsSize)
{
    int32_t words[5] = {1, 2, 0x10, 0, 0x2000};
    ASSERT_EQ(WriteReplayFile("Replay\\a.rep", 3, 1234, words, 5, &Keys), 0);
    FILE* f = fopen("Replay/a.rep", "rb");
    ASSERT_NE(f, nullptr);
    fseek(f, 0, SEEK_END);
    // A file is 56 bytes of header and masks plus 4 bytes per word, here 56 + 20 = 76.
    EXPECT_EQ(ftell(f), 56 + 4 * 5);
    fclose(f);
    int stage = -1, seed = 0, count = 0;
    int32_t* read = nullptr;
    KeyBlock masks = {};
    ASSERT_EQ(ReadReplayFile("Replay\\a.rep", &stage, &seed, &read, &count, &masks), 0);
    EXPECT_EQ(stage, 3);
    EXPECT_EQ(seed, 1234);
    ASSERT_EQ(count, 5);
    // The reader allocates the word buffer, and the caller releases it with free.
    for (int i = 0; i < 5; i++) EXPECT_EQ(read[i], words[i]);
    EXPECT_EQ(memcmp(&masks, &Keys, sizeof masks), 0);
    free(read);
}

TEST_F(ReplayTest, MalformedFilesAreRefused)
{
    // The seven default binding masks, written after the words in every malformed file.
    const int32_t masks[7] = {0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400};
    struct Case {
        const char* name;
        int stage, count, wordsWritten;
        bool zeroMask;
        int32_t mask2 = 0x40;   // binding 2's mask
    } cases[] = {
        {"no frames", 0, 0, 0, false},
        {"negative count", 0, -5, 0, false},
        {"count past the file", 0, 100, 3, false},
        {"count past the cap", 0, 180001, 1, false},
        {"stage 7", 7, 2, 2, false},
        {"empty mask", 1, 2, 2, true},
        // The same rule as the key bindings' file: bits beyond the pad's are refused.
        {"mask of every bit", 1, 2, 2, false, -1},
    };
    for (const Case& c : cases) {
        // The layout is 7 leading words, with the stage fifth and the count seventh, then the
        // written words, then the 7 masks. The array holds up to 8 words between them.
        int32_t file[7 + 8 + 7] = {0, 1, 2, 3, c.stage, 9, c.count};
        size_t n = 7 + (size_t)c.wordsWritten;
        // n = 7 + wordsWritten, so the masks start right after the words actually written. file[n
        // + 2] is binding 2's mask.
        memcpy(file + n, masks, sizeof masks);
        file[n + 2] = c.zeroMask ? 0 : c.mask2;
        WriteWords("Replay/bad.rep", file, n + 7);
        int stage = 0, seed = 0, count = 0;
        int32_t* words = nullptr;
        KeyBlock keys;
        // Each file must be refused with -1 and no buffer handed out.
        EXPECT_EQ(ReadReplayFile("Replay\\bad.rep", &stage, &seed, &words, &count, &keys), -1) << c.name;
        EXPECT_EQ(words, nullptr) << c.name;
    }
}

TEST_F(ReplayTest, RecordingThenPlaybackReplaysTheWords)
{
    StageNumber = 2;
    ReplayMode = ReplayRecord;
    BeginReplay();
    int recordedSeed = ReplaySeed;
    int32_t* firstBuffer = ReplayBuffer;
    // The seed is read again after the retry, since the recording keeps the seed of the last
    // start.
    BeginReplay();   // a retry reuses the buffer
    EXPECT_EQ(ReplayBuffer, firstBuffer);
    recordedSeed = ReplaySeed;
    const int recorded[3] = {0x1, 0x10, 0x0};
    for (int w : recorded) {
        InputWord = w;
        // Each StepReplay appends the current InputWord, so three steps give a count of 3.
        StepReplay();
    }
    EXPECT_EQ(ReplayFrameCount, 3);
    // Ending a recording writes the file and releases the buffer.
    EndReplay();
    EXPECT_EQ(ReplayBuffer, nullptr);

    // Rename the written file to the demo's name and play it back.
    ASSERT_EQ(system("mv Replay/*.rep Replay/qvr_01.rep"), 0);
    // 0x800 stands for the player's own binding, to be replaced by the demo's and restored
    // afterwards.
    Keys.masks[0] = 0x800;
    StageNumber = 0;
    ReplayMode = ReplayPlay;
    // Starting playback loads the recorded stage, seed and binding masks.
    BeginReplay();
    EXPECT_EQ(StageNumber, 2);
    EXPECT_EQ(ReplaySeed, recordedSeed);
    EXPECT_EQ(Keys.masks[0], 0x10);
    ReplayContinues = 1;
    // Each frame's input reads the recorded word in place of the idle pad.
    TestUseInjectedInput(1);
    TestReleaseAllKeys();
    TestSetPadButtons(0);
    for (int i = 0; i < 3; i++) {
        PollInput();
        EXPECT_EQ(InputWord, recorded[i]) << "frame " << i;
        StepReplay();
    }
    TestUseInjectedInput(0);
    // After the last recorded word, playback is marked finished and continuing stops.
    EXPECT_EQ(ReplayFinished, 1);
    EXPECT_EQ(ReplayContinues, 0);
    EndReplay();
    EXPECT_EQ(Keys.masks[0], 0x800);   // the player's own bindings come back
    ReplayContinues = 1;
}

// The player's bindings are saved before a demo plays with its own and read back after it; where
// that save fails, the bindings the player had come back all the same, neither the demo's nor
// those of an older key file.
TEST_F(ReplayTest, ThePlayersBindingsComeBackWhenTheyCouldNotBeSavedBeforeADemo)
{
    struct Case {
        const char* name;
        // Each command makes saving the key file fail: either Data becomes a plain file, or a
        // non-empty folder blocks the temporary name.
        const char* breakFolder;
    } cases[] = {
        {"no key file, and none can be made", "rm -rf Data && touch Data"},
        {"an older key file that cannot be replaced", "mkdir -p Data && mkdir -p Data/key.dat.tmp/x"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(system("rm -rf Data"), 0);
        SetDataBlockDefaults();
        const int32_t words[1] = {0};
        // The demo is written with the default masks, and the key file is saved before the folder
        // is broken.
        ASSERT_EQ(WriteReplayFile("Replay\\qvr_01.rep", 1, 5, words, 1, &Keys), 0);   // the demo's: 0x10 first
        ASSERT_EQ(SaveDataFile(DataKeys), 0);
        ASSERT_EQ(system(c.breakFolder), 0);
        Keys.masks[0] = 0x800;
        ReplayMode = ReplayPlay;
        BeginReplay();
        EXPECT_EQ(Keys.masks[0], 0x10) << c.name;
        EndReplay();
        EXPECT_EQ(Keys.masks[0], 0x800) << c.name;
    }
}

TEST_F(ReplayTest, MissingDemoPlaysOnAsANormalRun)
{
    ReplayMode = ReplayPlay;
    // Without the demo file, playback falls back to replay off with no buffer and the seed left at
    // 0.
    BeginReplay();
    EXPECT_EQ(ReplayMode, ReplayOff);
    EXPECT_EQ(ReplayBuffer, nullptr);
    EXPECT_EQ(ReplaySeed, 0);
}
