// The scripted player's own pad words make a digest run: a new game steered by the scripted
// player through the opening, the title and the prologue into stage 0, every pad word kept, then
// those words played back as a pad script from the same fresh start give the same digest on every
// frame. Its digests go into the build's digest folder beside the scripted runs', so that
// scripts/compare-digests holds the Release build's against the sanitizer build's.
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include <vector>
#include "core/core.h"
#include "platform/testing.h"
#include "tests/e2e/digest_runs.h"
#include "tests/e2e/playthrough.h"
#include "tests/e2e/scripted_player.h"
#include "tools/scenerunner/pad_script.h"

namespace {

// The opening and the title (about 310 frames), the prologue (about 1460) and the first areas of
// stage 0, with its fights.
constexpr int ScriptedFrames = 3600;
const char RecordedPads[] = "scripted-new-game.pad";

// Frames of the game steered by the scripted player, with the digest of each; the pad words go
// into a pad script in the build's e2e folder, which outlives the child process.
bool PlayScripted(std::vector<StateDigest>* digests)
{
    ScriptedPlayer player;
    StartScriptedPlayer(&player, ScriptedNewGame);
    TestReleaseAllKeys();
    std::vector<int> pads;
    for (int frame = 1; frame <= ScriptedFrames; frame++) {
        pads.push_back(ScriptedPlayerPad(&player));
        TestSetPadButtons(pads.back());
        int ended = RunMainLoopFrame();
        digests->push_back(TakeStateDigest());
        if (ended) break;
    }
    return WritePadScript(PlaythroughOutput(RecordedPads).c_str(), pads);
}

}   // namespace

TEST(ScriptedDigestTest, TheScriptedPlayersPadWordsPlayBackToItsDigests)
{
    std::vector<StateDigest> played, replayed;
    ASSERT_TRUE(PlayInFreshFolder(PlayScripted, &played));
    ASSERT_TRUE(PlayInFreshFolder(
        [](std::vector<StateDigest>* out) {
            TestReleaseAllKeys();
            PlayPadFileFrames(PlaythroughOutput(RecordedPads), ScriptedFrames, out);
            return true;
        },
        &replayed));
    EXPECT_EQ((int)played.size(), ScriptedFrames);
    EXPECT_EQ(FirstDigestDifference(played, replayed), "");
    EXPECT_TRUE(WriteDigestFile("scripted-new-game", played));
}
