#include "bench/data_folder.h"
#include <unistd.h>
#include <cstdlib>
#include <string>
#include "core/core.h"
#include "platform/testing.h"
#include "support/scratch_folder.h"
#include "tools/sampledata/sample_data.h"

static std::string DataFolder;

static void RemoveDataFolder()
{
    RemoveScratchFolder(DataFolder);
}

void EnterDataFolder()
{
    if (DataFolder.empty()) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        DataFolder = MakeScratchFolder("bench");
        if (DataFolder.empty()) abort();
        atexit(RemoveDataFolder);
        SampleDataSet set;
        BuildSampleDataSet(set);
        if (WriteSampleData(set, DataFolder.c_str(), "BenchKey") != 0) abort();
        if (chdir(DataFolder.c_str()) != 0) abort();
        DisplaySettings = {1, 0, 0, 0, 0};
        if (SaveDataFile(DataDisplay) != 0) abort();
    }
    if (chdir(DataFolder.c_str()) != 0) abort();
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
