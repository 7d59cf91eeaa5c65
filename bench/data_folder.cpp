#include "bench/data_folder.h"
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include "core/core.h"
#include "platform/testing.h"
#include "support/scratch_folder.h"
#include "tools/sampledata/sample_data.h"

// The benchmarks' own folder, where this process starts the game, and one where only the fresh
// processes of the start-up benchmark do: a data folder is played from by one game at a time, and
// this process keeps the first one held once it has started a game there.
static std::string DataFolder, FreshStartFolder;

static void RemoveDataFolders()
{
    RemoveScratchFolder(DataFolder);
    RemoveScratchFolder(FreshStartFolder);
}

void EnterDataFolder()
{
    if (DataFolder.empty()) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        DataFolder = MakeScratchFolder("bench");
        if (DataFolder.empty()) abort();
        atexit(RemoveDataFolders);
        SampleDataSet set;
        BuildSampleDataSet(set);
        if (WriteSampleData(set, DataFolder.c_str(), "BenchKey") != 0) abort();
        if (chdir(DataFolder.c_str()) != 0) abort();
        DisplaySettings = {1, 0, 0, 0, 0};
        if (SaveDataFile(DataDisplay) != 0) abort();
    }
    if (chdir(DataFolder.c_str()) != 0) abort();
}

// A copy of the benchmarks' folder: the data are made once. Its lock file, if any, is copied as a
// plain file; only a game's hold on it counts.
void EnterFreshStartFolder()
{
    if (FreshStartFolder.empty()) {
        EnterDataFolder();
        FreshStartFolder = MakeScratchFolder("bench-fresh");
        std::error_code error;
        std::filesystem::copy(DataFolder, FreshStartFolder, std::filesystem::copy_options::recursive, error);
        if (FreshStartFolder.empty() || error) abort();
    }
    if (chdir(FreshStartFolder.c_str()) != 0) abort();
}

bool StartSampleGame(benchmark::State& state)
{
    EnterDataFolder();
    QuitRequested = 0;
    if (StartGame() == 0) return true;
    state.SkipWithError("the kit did not start");
    return false;
}

bool StartUnrasterizedGame(benchmark::State& state)
{
    EnterDataFolder();
    QuitRequested = 0;
    TestUseManualClock(1);
    if (StartGame() != 0) {
        TestUseManualClock(0);
        state.SkipWithError("the kit did not start");
        return false;
    }
    TestSkipRasterizing(1);
    return true;
}

void EndUnrasterizedGame()
{
    TestSkipRasterizing(0);
    EndGame();
    TestUseManualClock(0);
}
