#include <gtest/gtest.h>
#include <sys/stat.h>
#include <algorithm>
#include <string>
#include <vector>
#include "tests/scratch_folder.h"
#include "core/core.h"
#include "platform/async.h"
#include "platform/files.h"
#include "platform/handles.h"
#include "platform/hooks.h"
#include "platform/sound.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "stage/stage.h"
#include "tests/opened_files.h"
#include "tests/stage/map_fixture.h"
#include "tools/sampledata/sample_sounds.h"

namespace {
std::vector<std::string>& Opened = OpenedFiles;

// Plain music files beside the program, every file the tests ask for.
struct StageMusicTest : ScratchFolderTest {
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        mkdir("Resource", 0755);
        mkdir("Resource/BGM", 0755);
        for (const char* name : {"03_2", "03_2b", "00_1", "00_1b", "97"})
            ASSERT_TRUE(WriteFileBytes(std::string("Resource/BGM/") + name + ".bgm", MakeMusicWav(220, 0.1f)));
        SetKitStreamSource(TracingStreamTable);
        SetWindowed(1);
        ASSERT_EQ(InitializeKit(), 0);
        SetDataBlockDefaults();
        BgmHandle = -1;
        Opened.clear();
        TestTraceSounds(1);
    }
    void TearDown() override
    {
        TestTraceSounds(0);
        DeleteAllSounds();
        ShutdownKit();
        SetKitStreamSource(nullptr);
        ScratchFolderTest::TearDown();
    }
    static int OpenCount(const char* path) { return (int)std::count(Opened.begin(), Opened.end(), path); }
    // The volume the music was last given, -1 when none was set.
    static int LastVolume(int handle)
    {
        SoundTraceEntry trace[64];
        int traced = TestReadSoundTrace(trace, 64), volume = -1;
        for (int i = 0; i < traced; i++)
            if (trace[i].operation == SoundTraceVolume && trace[i].handle == handle) volume = trace[i].volume;
        return volume;
    }
};
}   // namespace

TEST_F(StageMusicTest, PiecesLoadTheirIntroAndLoopOrTheSingleFile)
{
    PlayStageBgm(3, 2);
    EXPECT_EQ(OpenCount("Resource\\BGM\\03_2.bgm"), 1);
    EXPECT_EQ(OpenCount("Resource\\BGM\\03_2b.bgm"), 1);
    EXPECT_GE(BgmHandle, 0);
    EXPECT_EQ(IsSoundPlaying(BgmHandle), 1);
    Opened.clear();
    PlayStageBgm(97, 1);
    EXPECT_EQ(OpenCount("Resource\\BGM\\97.bgm"), 1);
    EXPECT_EQ(Opened.size(), 1u);
    EXPECT_GE(BgmHandle, 0);
    // One music sound at a time: each piece replaces the last.
    PlayStageBgm(0, 1);
    EXPECT_EQ(CountHandles(HandleTypeSound), 1);
}

// A piece read ahead is opened once, by the kit's loader; the play that starts it later opens
// nothing again, and plays as a piece loaded on the spot does.
TEST_F(StageMusicTest, PieceReadAheadIsNotOpenedAgainByItsPlay)
{
    struct Case {
        int number, part;
        const char* files[2];
    } cases[] = {{3, 2, {"Resource\\BGM\\03_2.bgm", "Resource\\BGM\\03_2b.bgm"}},
                 {97, 1, {"Resource\\BGM\\97.bgm", nullptr}}};
    for (const Case& c : cases) {
        ReadStageBgmAhead(c.number, c.part);
        WaitAsyncRequestsDone();
        for (const char* file : c.files) {
            if (file) {
                EXPECT_EQ(OpenCount(file), 1) << file;
            }
        }
        Opened.clear();
        PlayStageBgm(c.number, c.part);
        EXPECT_TRUE(Opened.empty()) << c.number;
        EXPECT_GE(BgmHandle, 0);
        EXPECT_EQ(IsSoundPlaying(BgmHandle), 1);
    }
}

TEST_F(StageMusicTest, VolumeFollowsTheSettingAndTheQuietestIsNotSilent)
{
    struct Case {
        int setting, volume;
    } cases[] = {{14, 14 * 14 * 255 / 400}, {20, 255}, {1, 1}, {0, 0}};
    for (const Case& c : cases) {
        Config.bgmVolume = c.setting;
        TestClearSoundTrace();
        PlayStageBgm(0, 1);
        EXPECT_EQ(LastVolume(BgmHandle), c.volume) << c.setting;
    }
    // A fade works from the plain setting, so the quietest setting fades to silence.
    Config.bgmVolume = 1;
    EXPECT_EQ(StageBgmBaseVolume(), 0);
}

TEST_F(StageMusicTest, MissingPiecePlaysOnInSilence)
{
    PlayStageBgm(5, 2);
    EXPECT_EQ(BgmHandle, -1);
    PlayStageBgm(0, 1);
    EXPECT_GE(BgmHandle, 0);
}
