#include "bench/data_folder.h"
#include <unistd.h>
#include <cstdlib>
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

// The sample data set in a new scratch folder, the game asked to start there in a window.
static std::string MakeDataFolder(const char* name)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    static bool removalSet = false;
    if (!removalSet) atexit(RemoveDataFolders);
    removalSet = true;
    std::string folder = MakeScratchFolder(name);
    if (folder.empty()) abort();
    SampleDataSet set;
    BuildSampleDataSet(set);
    if (WriteSampleData(set, folder.c_str(), "BenchKey") != 0) abort();
    if (chdir(folder.c_str()) != 0) abort();
    DisplaySettings = {1, 0, 0, 0, 0};
    if (SaveDataFile(DataDisplay) != 0) abort();
    return folder;
}

void EnterDataFolder()
{
    if (DataFolder.empty()) DataFolder = MakeDataFolder("bench");
    if (chdir(DataFolder.c_str()) != 0) abort();
}

void EnterFreshStartFolder()
{
    if (FreshStartFolder.empty()) FreshStartFolder = MakeDataFolder("bench-fresh");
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
