// Writes the sample data set into a folder: `sampledata <folder> [--cleared-game]`. With
// --cleared-game the folder also gets the saves of a cleared game (for pictures of every menu
// item, the pause menu's shop included), written only where no save is yet; make run never asks
// for them, so a player's own progress is never overwritten. With
// --scenario-seeds <folder> it writes only the scenario scripts, as plain files, for the
// scenario fuzzer's seed corpus.
#include <cstdio>
#include <cstring>
#include <string>
#include "tools/sampledata/sample_data.h"

static int WriteScenarioSeeds(const char* folder)
{
    SampleDataSet set;
    AddScenarioSampleFiles(set);
    for (const SampleFile& file : set.files) {
        std::string name = file.path.substr(file.path.rfind('\\') + 1);
        std::string path = std::string(folder) + "/" + name;
        FILE* out = fopen(path.c_str(), "wb");
        if (!out || fwrite(file.bytes.data(), 1, file.bytes.size(), out) != file.bytes.size()) {
            if (out) fclose(out);
            fprintf(stderr, "sampledata: cannot write %s\n", path.c_str());
            return 1;
        }
        fclose(out);
    }
    printf("sampledata: %zu scenario seeds written to %s\n", set.files.size(), folder);
    return 0;
}

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--scenario-seeds") return WriteScenarioSeeds(argv[2]);
    bool cleared = argc == 3 && strcmp(argv[2], "--cleared-game") == 0;
    if (argc != 2 && !cleared) {
        fprintf(stderr, "usage: sampledata <folder> [--cleared-game] | sampledata --scenario-seeds <folder>\n");
        return 2;
    }
    SampleDataSet set;
    BuildSampleDataSet(set);
    if (cleared) AddClearedGameSaveFiles(set);
    // The key of the sample archives only; the shipped data's key is the player's setting.
    if (WriteSampleData(set, argv[1], "SampleKey01") != 0) return 1;
    printf("sampledata: %zu files written to %s\n", set.files.size(), argv[1]);
    return 0;
}
