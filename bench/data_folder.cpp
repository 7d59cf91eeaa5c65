#include "bench/data_folder.h"
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include "core/core.h"
#include "tools/sampledata/sample_data.h"

static std::string DataFolder;

static void RemoveDataFolder()
{
    std::string command = "rm -rf '" + DataFolder + "'";
    if (system(command.c_str()) != 0) fprintf(stderr, "could not remove %s\n", DataFolder.c_str());
}

void EnterDataFolder()
{
    if (DataFolder.empty()) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        char pattern[] = "/tmp/quenvary-bench-XXXXXX";
        if (!mkdtemp(pattern)) abort();
        DataFolder = pattern;
        atexit(RemoveDataFolder);
        SampleDataSet set;
        BuildSampleDataSet(set);
        if (WriteSampleData(set, DataFolder.c_str(), "BenchKey") != 0) abort();
        if (chdir(DataFolder.c_str()) != 0) abort();
        DisplaySettings = {1, 0, 0, 0, 0};
        SaveDataFile(DataDisplay);
    }
    if (chdir(DataFolder.c_str()) != 0) abort();
}
