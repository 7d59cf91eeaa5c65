#include "tests/e2e/digest_runs.h"
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include "core/core.h"
#include "platform/testing.h"
#include "tests/sample_data_fixture.h"
#include "support/scratch_folder.h"
#include "tools/scenerunner/boss_rows.h"
#include "tools/scenerunner/pad_script.h"
#include "tools/scenerunner/scene_runner.h"

static const char DigestScratchFile[] = "digests.bin";

static bool WriteDigestsBinary(const char* path, const std::vector<StateDigest>& digests)
{
    FILE* file = fopen(path, "wb");
    if (!file) return false;
    // An empty play has no buffer to hand fwrite, which must not be given a null pointer.
    bool written = digests.empty() ||
                   fwrite(digests.data(), sizeof(StateDigest), digests.size(), file) == digests.size();
    return fclose(file) == 0 && written;
}

static bool ReadDigestsBinary(const char* path, std::vector<StateDigest>* digests)
{
    FILE* file = fopen(path, "rb");
    if (!file) return false;
    StateDigest digest;
    while (fread(&digest, sizeof digest, 1, file) == 1) digests->push_back(digest);
    fclose(file);
    return true;
}

// The child's whole life: the game started once, the play, the game ended, the digests written.
static int PlayAsChild(const std::function<bool(std::vector<StateDigest>*)>& play, int64_t clockMicroseconds)
{
    InstallSampleData();
    TestUseManualClock(1);
    TestSetClockMicroseconds(clockMicroseconds);
    TestSkipRasterizing(1);
    MarkDigestStart();
    if (StartGame() != 0) {
        fprintf(stderr, "the game did not start\n");
        return 1;
    }
    TestUseInjectedInput(1);
    std::vector<StateDigest> digests;
    bool played = play(&digests);
    EndGame();
    bool written = WriteDigestsBinary(DigestScratchFile, digests);
    if (!written) fprintf(stderr, "could not write %s\n", DigestScratchFile);
    return played && written && !testing::Test::HasFailure() ? 0 : 1;
}

bool PlayInChildProcess(const std::function<bool(std::vector<StateDigest>*)>& play, int64_t clockMicroseconds,
                        std::vector<StateDigest>* digests)
{
    unlink(DigestScratchFile);
    fflush(stdout);
    fflush(stderr);
    pid_t child = fork();
    if (child < 0) return false;
    // _exit: the child is a copy of the test program, whose results and clean-up are the parent's;
    // what the play printed is flushed first, or _exit drops it with the child's buffers.
    if (child == 0) {
        int status = PlayAsChild(play, clockMicroseconds);
        fflush(stdout);
        fflush(stderr);
        _exit(status);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    // A failed play still hands back the frames it digested, for the caller to compare.
    bool read = ReadDigestsBinary(DigestScratchFile, digests);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fprintf(stderr, "the play's child process failed (status %d)\n", status);
        return false;
    }
    return read;
}

void PlayScriptFrames(const char* script, int frames, std::vector<StateDigest>* digests, int bossRow)
{
    PlayPadFileFrames(std::string(QUENVARY_PAD_SCRIPTS) + "/" + script, frames, digests, bossRow);
}

void PlayPadFileFrames(const std::string& path, int frames, std::vector<StateDigest>* digests, int bossRow)
{
    std::vector<PadScriptStep> steps;
    char error[512] = "";
    // The names take the key bindings the game has just read.
    EXPECT_TRUE(ReadPadScript(path.c_str(), &steps, error, sizeof error)) << error;
    for (int frame = 1; frame <= frames; frame++) {
        TestSetPadButtons(PadScriptBits(steps, frame));
        int ended = RunMainLoopFrame();
        // Where the scene runner's --boss-row ends them, so that its pictures show these frames.
        if (bossRow > 0) EndBossRowsBefore(bossRow);
        digests->push_back(TakeStateDigest());
        if (ended) break;
    }
}

bool PlayInFreshFolder(const std::function<bool(std::vector<StateDigest>*)>& play, std::vector<StateDigest>* digests)
{
    char previous[1024];
    if (!getcwd(previous, sizeof previous)) return false;
    std::string folder = MakeScratchFolder("digest");
    if (folder.empty() || chdir(folder.c_str()) != 0) return false;
    bool played = PlayInChildProcess(play, 0, digests);
    bool back = chdir(previous) == 0;
    RemoveScratchFolder(folder);
    return played && back;
}

bool PlayDigestRun(const DigestRun& run, std::vector<StateDigest>* digests)
{
    return PlayInFreshFolder(
        [&run](std::vector<StateDigest>* out) {
            if (run.stage >= 0) StartStageRun(run.stage, run.area);
            PlayScriptFrames(run.script, run.frames, out, run.bossRow);
            return true;
        },
        digests);
}

std::string FirstDigestDifference(const std::vector<StateDigest>& a, const std::vector<StateDigest>& b)
{
    size_t common = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < common; i++) {
        if (a[i].total == b[i].total) continue;
        std::string parts;
        for (int p = 0; p < DigestPartCount; p++)
            if (a[i].parts[p] != b[i].parts[p]) parts += std::string(parts.empty() ? "" : ", ") + DigestPartNames[p];
        return "frame " + std::to_string(i + 1) + ": " + (parts.empty() ? "the total" : parts);
    }
    if (a.size() != b.size())
        return "lengths " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + " frames";
    return "";
}

bool WriteDigestFile(const char* name, const std::vector<StateDigest>& digests)
{
    mkdir(QUENVARY_DIGESTS, 0755);
    std::string path = std::string(QUENVARY_DIGESTS) + "/" + name + ".digest";
    FILE* file = fopen(path.c_str(), "w");
    if (!file) return false;
    WriteDigestHeader(file);
    for (size_t i = 0; i < digests.size(); i++) WriteDigestLine(file, (int)i + 1, digests[i]);
    return fclose(file) == 0;
}
