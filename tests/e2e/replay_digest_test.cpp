// The game's own replay service: a recording of stage 0, written when the stage is left through
// the leave-stage scene, played back in a fresh copy of the sample data gives the recording's
// digest on every frame it holds.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <string>
#include "core/core.h"
#include "frontend/frontend.h"
#include "platform/testing.h"
#include "player/player.h"
#include "stage/stage.h"
#include "tests/e2e/digest_runs.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"
#include "tools/scenerunner/scene_runner.h"

enum {
    RecordingStage = 0,
    RecordingArea = 1,         // the youkai rabbits' room: they wear the player down where it stands
    TalkPressPeriod = 40,      // decide every so many frames
    PromptInputFrame = 20,     // the continue prompt reads input once its page has run 16 frames
    RecordingFrameLimit = 6000,
};

constexpr float StandX = 700;   // under the bridge, where the second rabbit hops in
// Distinct clocks: the playback must take its seed from the file, not from the clock.
constexpr int64_t RecordingClock = 4000000, PlaybackClock = 9000000;

// Walks in, lets the rabbits win, and gives up at the continue prompt; every frame's digest is kept
// until the leave-stage scene has ended the recording.
static bool RecordUntilGivenUp(std::vector<StateDigest>* digests)
{
    ReplayMode = ReplayRecord;
    StartStageRun(RecordingStage, RecordingArea);
    for (int frame = 1; frame <= RecordingFrameLimit && ReplayMode == ReplayRecord; frame++) {
        int pad = 0;
        int pressFrame = frame % 2;   // buttons pressed and released in turn, so each press counts
        if (PausePage == PauseContinuePrompt) {
            if (PausePageFrames >= PromptInputFrame && pressFrame) pad = PauseCursor == 0 ? PadDown : Keys.masks[0];
        } else {
            // Decide now and then turns the opening talk's pages (and is a jab once it has ended).
            if (Player.x < StandX) pad = PadRight;
            if (frame % TalkPressPeriod == 0) pad |= Keys.masks[0];
        }
        TestSetPadButtons(pad);
        RunMainLoopFrame();
        digests->push_back(TakeStateDigest());
    }
    EXPECT_EQ(ReplayMode, ReplayOff) << "the stage was not left within " << RecordingFrameLimit << " frames";
    EXPECT_EQ(SceneNumber, SceneTitle) << "the leave-stage scene hands over to the title";
    return ReplayMode == ReplayOff;
}

// Plays the replay with no hand on the pad until the service says the run may not go on.
static bool PlayBack(const std::string& name, std::vector<StateDigest>* digests)
{
    snprintf(ReplayDemoName, sizeof ReplayDemoName, "%s", name.c_str());
    ReplayMode = ReplayPlay;
    StartStageRun(RecordingStage, RecordingArea);
    EXPECT_EQ(ReplayMode, ReplayPlay) << "the replay was refused";
    EXPECT_EQ(ReplaySeed, (int)(RecordingClock / 1000));
    TestSetPadButtons(0);
    for (int frame = 1; frame <= RecordingFrameLimit && ReplayContinues; frame++) {
        RunMainLoopFrame();
        digests->push_back(TakeStateDigest());
    }
    return ReplayContinues == 0;
}

static std::string OnlyReplayFile(const std::string& folder)
{
    std::string found;
    if (DIR* dir = opendir(folder.c_str())) {
        while (struct dirent* entry = readdir(dir))
            if (strstr(entry->d_name, ".rep")) found = found.empty() ? entry->d_name : "more than one";
        closedir(dir);
    }
    return found;
}

TEST(ReplayDigestTest, PlaybackGivesTheRecordingsDigestsUntilItEnds)
{
    char previous[1024];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    std::string recordingFolder = MakeScratchFolder("recording"), playbackFolder = MakeScratchFolder("playback");
    ASSERT_EQ(chdir(recordingFolder.c_str()), 0);
    std::vector<StateDigest> recorded, played;
    ASSERT_TRUE(PlayInChildProcess(RecordUntilGivenUp, RecordingClock, &recorded));
    std::string name = OnlyReplayFile(recordingFolder + "/Replay");
    ASSERT_TRUE(name.size() > 4 && name != "more than one") << "replay files: " << name;
    std::vector<uint8_t> bytes = ReadFileBytes(recordingFolder + "/Replay/" + name);
    // The words of every frame but the leave-stage scene's last, which ended the recording.
    int words = (int)recorded.size() - 1;
    EXPECT_EQ(bytes.size(), 56u + 4u * words);

    ASSERT_EQ(chdir(playbackFolder.c_str()), 0);
    ASSERT_EQ(mkdir("Replay", 0755), 0);
    ASSERT_TRUE(WriteFileBytes("Replay/" + name, bytes));
    EXPECT_TRUE(PlayInChildProcess([&name](std::vector<StateDigest>* out) { return PlayBack(name, out); },
                                   PlaybackClock, &played));
    EXPECT_EQ((int)played.size(), words);
    recorded.resize(words);
    EXPECT_EQ(FirstDigestDifference(recorded, played), "");
    printf("replay of stage %d: %d frames recorded, %d played back\n", RecordingStage, words, (int)played.size());

    EXPECT_EQ(chdir(previous), 0);
    RemoveScratchFolder(recordingFolder);
    RemoveScratchFolder(playbackFolder);
}
