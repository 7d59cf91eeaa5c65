#include <gtest/gtest.h>
#include <atomic>
#include <string>
#include <vector>
#include "platform/async.h"
#include "platform/files.h"
#include "platform/hooks.h"
#include "platform/sound.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "support/file_bytes.h"
#include "support/sound_fixtures.h"
#include "tests/log_text.h"
#include "tests/scratch_folder.h"

namespace {
// Opened on the loader thread too.
std::atomic<int> Opens;
FileStream CountingOpen(const char* path, void* cache, int flag, int async)
{
    Opens++;
    return OsFileOpen(path, cache, flag, async);
}
// Filled once: the loader reads it while the main thread asks for it again.
const StreamFunctionTable* CountingTable()
{
    static const StreamFunctionTable table = [] {
        StreamFunctionTable t = *GetOsStreamFunctions();
        t.Open = CountingOpen;
        return t;
    }();
    return &table;
}

// The kit started with its sound thread idle (the window inactive), so the test renders every
// frame the sounds give; files through a table that counts the opens.
struct SoundReadAheadTest : ScratchFolderTest {
    std::string intro, loop, single;
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        // Tones whose periods divide neither part, so a frame lost or doubled at a seam would show.
        intro = "00_1.bgm";
        loop = "00_1b.bgm";
        single = "97.bgm";
        ASSERT_TRUE(WriteFileBytes(intro, EncodeVorbis(2, 48000, MakeTone(2, 7001, 97.3, 9000))));
        ASSERT_TRUE(WriteFileBytes(loop, EncodeVorbis(2, 48000, MakeTone(2, 5003, 61.7, 9000))));
        ASSERT_TRUE(WriteFileBytes(single, EncodeVorbis(1, 48000, MakeTone(1, 9000, 45.1, 7000))));
        SetKitStreamSource(CountingTable);
        // Before the sound thread starts, which reads them.
        TestUseInjectedInput(1);
        TestSetWindowActive(0);
        SetWindowed(1);
        ASSERT_EQ(InitializeKit(), 0);
        TestSetSoundDeviceRate(48000);
    }
    void TearDown() override
    {
        DeleteAllSounds();
        SetSoundStorageMode(SoundStorageDecoded);
        ShutdownKit();
        TestUseInjectedInput(0);
        SetKitStreamSource(nullptr);
        ScratchFolderTest::TearDown();
    }
    int Load(bool pair) { return pair ? LoadSoundIntroLoop(intro.c_str(), loop.c_str()) : LoadSoundFile(single.c_str(), 3, -1); }
    void Prefetch(bool pair) { PrefetchSoundLoad(pair ? intro.c_str() : single.c_str(), pair ? loop.c_str() : nullptr); }
};

std::vector<int16_t> PlayFromTop(int handle, int frames)
{
    std::vector<int16_t> out(2 * (size_t)frames);
    StartSound(handle, SoundPlayBackground, 1);
    TestRenderSound(out.data(), frames);
    return out;
}
}   // namespace

// Past the intro and through several turns of the loop, a sound read ahead gives the very samples
// of one loaded on the spot, in every storage mode, as a pair or as a single file.
TEST_F(SoundReadAheadTest, SoundReadAheadPlaysTheSameSamplesWithoutOpeningItsFilesAgain)
{
    const int frames = 7001 + 5003 * 3 + 511;
    for (int mode : {SoundStorageDecoded, SoundStorageCompressed, SoundStorageStreamed}) {
        for (bool pair : {true, false}) {
            SetSoundStorageMode(mode);
            int plain = Load(pair);
            ASSERT_GE(plain, 0);
            std::vector<int16_t> expected = PlayFromTop(plain, frames);
            DeleteSound(plain);
            Prefetch(pair);
            WaitAsyncRequestsDone();
            Opens = 0;
            int ahead = Load(pair);
            ASSERT_GE(ahead, 0);
            EXPECT_EQ(Opens, 0) << "mode " << mode << " pair " << pair;
            EXPECT_EQ(PlayFromTop(ahead, frames), expected) << "mode " << mode << " pair " << pair;
            DeleteSound(ahead);
        }
    }
}

// A read ahead serves only the load it was named for; any other load reads its own files, and the
// read ahead stays for its own load unless something dropped or replaced it.
TEST_F(SoundReadAheadTest, OnlyTheLoadNamedTakesTheReadAhead)
{
    struct Case {
        const char* name;
        void (*between)(SoundReadAheadTest* t);
        bool loadPair;
        int opensAtLoad;
    } cases[] = {
        {"the same files", [](SoundReadAheadTest*) {}, true, 0},
        {"another load", [](SoundReadAheadTest*) {}, false, 1},
        {"storage mode changed", [](SoundReadAheadTest*) { SetSoundStorageMode(SoundStorageStreamed); }, true, 2},
        {"every sound deleted", [](SoundReadAheadTest*) { DeleteAllSounds(); }, true, 2},
        {"replaced by another", [](SoundReadAheadTest* t) { t->Prefetch(false); }, true, 2},
    };
    for (const Case& c : cases) {
        SetSoundStorageMode(SoundStorageCompressed);
        Prefetch(true);
        c.between(this);
        WaitAsyncRequestsDone();
        Opens = 0;
        int handle = Load(c.loadPair);
        EXPECT_GE(handle, 0) << c.name;
        EXPECT_EQ(Opens, c.opensAtLoad) << c.name;
        // The read ahead not taken is still there for its own load.
        if (c.opensAtLoad == 1) {
            Opens = 0;
            EXPECT_GE(Load(true), 0);
            EXPECT_EQ(Opens, 0) << c.name;
        }
        DeleteAllSounds();
    }
}

// A missing or broken file read ahead fails at its load as it would have failed there anyway: a
// handle of -1 and the one line in the log, not a line more for the read ahead.
TEST_F(SoundReadAheadTest, BadFileReadAheadFailsAtItsLoadWithOneLogLine)
{
    ASSERT_TRUE(WriteFileBytes("broken_1.bgm", Bytes{'O', 'g', 'g', 'S', 0, 2, 0, 0, 1, 2, 3}));
    ASSERT_TRUE(WriteFileBytes("empty_1.bgm", Bytes{}));
    ASSERT_TRUE(WriteFileBytes("rate_1b.bgm", EncodeVorbis(2, 44100, MakeTone(2, 3000, 50, 5000))));
    // A minute of silence in a few kilobytes: decoded at load, far more than its bytes allow.
    ASSERT_TRUE(WriteFileBytes("silence.wav", EncodeVorbis(1, 48000, std::vector<int16_t>(48000 * 60, 0))));
    struct Case {
        const char *intro, *loop, *failed;
        int mode = SoundStorageCompressed;
    } cases[] = {
        {"missing_1.bgm", "missing_1b.bgm", "missing_1.bgm"},
        {"00_1.bgm", "gone_1b.bgm", "gone_1b.bgm"},
        {"broken_1.bgm", "00_1b.bgm", "broken_1.bgm"},
        {"empty_1.bgm", nullptr, "empty_1.bgm"},
        {"00_1.bgm", "rate_1b.bgm", "rate_1b.bgm"},   // the loop's rate is not the intro's
        {"silence.wav", nullptr, "silence.wav: sound refused", SoundStorageDecoded},
    };
    for (const Case& c : cases) {
        for (bool readAhead : {false, true}) {
            SetSoundStorageMode(c.mode);
            int before = CountLogged(c.failed);
            if (readAhead) PrefetchSoundLoad(c.intro, c.loop);
            int handle = c.loop ? LoadSoundIntroLoop(c.intro, c.loop) : LoadSoundFile(c.intro, 3, -1);
            EXPECT_EQ(handle, -1) << c.intro;
            EXPECT_EQ(StartSound(handle, SoundPlayBackground, 1), -1);
            EXPECT_EQ(CountLogged(c.failed) - before, 1) << c.intro << " read ahead " << readAhead;
        }
    }
    // Play goes on: the good files still load.
    EXPECT_GE(Load(true), 0);
}

// The start's read ahead of a sound effect and the next load's read ahead of the same file are
// each taken once, the start's first, and each outlives the drop of the other: deleting every sound
// drops only the next load's, the first frame shown only the start's.
TEST_F(SoundReadAheadTest, ReadAheadsOfTheStartAndOfTheNextLoadLiveApart)
{
    struct Case {
        const char* name;
        void (*between)();
        int opensAtLoads[3];
        int startTaken;
    } cases[] = {
        {"both kept", [] {}, {0, 0, 1}, 1},
        {"every sound deleted", [] { DeleteAllSounds(); }, {0, 1, 1}, 1},
        {"the first frame shown", [] { PresentFrame(); }, {0, 1, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShutdownKit();
        TestDeferPictureUploads(0);
        PrefetchSoundFile(single.c_str());
        ASSERT_EQ(InitializeKit(), 0);
        Prefetch(false);
        WaitAsyncRequestsDone();
        c.between();
        for (int load = 0; load < 3; load++) {
            Opens = 0;
            EXPECT_GE(Load(false), 0);
            EXPECT_EQ(Opens, c.opensAtLoads[load]) << "load " << load;
        }
        int named = 0, taken = 0;
        TestReadAheadCounts(&named, &taken);
        EXPECT_EQ(named, 1);
        EXPECT_EQ(taken, c.startTaken);
        DeleteAllSounds();
        TestDeferPictureUploads(1);
    }
}
