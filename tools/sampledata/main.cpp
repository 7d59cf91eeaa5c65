// Writes the sample data set into a folder: `sampledata <folder> [--cleared-game] [--fresh]`. A
// file already in the folder is replaced only while it is exactly as an earlier run made it, so
// maps edited there survive a rebuild; --fresh replaces every generated file. With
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

// Names at most a few of the kept files, so a folder made before the generator kept its list
// does not bury the advice under hundreds of names.
static void SayKept(const std::vector<std::string>& files, const char* why)
{
    if (files.empty()) return;
    enum { NamesShown = 8 };
    printf("sampledata: kept %zu files %s:", files.size(), why);
    for (size_t i = 0; i < files.size() && i < NamesShown; i++) printf(" %s", files[i].c_str());
    if (files.size() > NamesShown) printf(" and %zu more", files.size() - NamesShown);
    printf("\n");
}

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--scenario-seeds") return WriteScenarioSeeds(argv[2]);
    bool cleared = false, fresh = false, known = argc >= 2 && argv[1][0] != '-';
    for (int i = 2; i < argc; i++) {
        if (strcmp(argv[i], "--cleared-game") == 0) cleared = true;
        else if (strcmp(argv[i], "--fresh") == 0) fresh = true;
        else known = false;
    }
    if (!known) {
        fprintf(stderr, "usage: sampledata <folder> [--cleared-game] [--fresh] | sampledata --scenario-seeds <folder>\n");
        return 2;
    }
    SampleDataSet set;
    BuildSampleDataSet(set);
    if (cleared) AddClearedGameSaveFiles(set);
    SampleKeptFiles kept;
    // The key of the sample archives only; the shipped data's key is the player's setting.
    int result = WriteSampleData(set, argv[1], "SampleKey01", fresh ? nullptr : &kept);
    SayKept(kept.changed, "changed since they were generated");
    SayKept(kept.unknown, "that were there before and were not generated here");
    if (!kept.changed.empty() || !kept.unknown.empty())
        printf("sampledata: to regenerate from scratch, run sampledata %s --fresh (or remove the folder)\n", argv[1]);
    if (result != 0) return 1;
    printf("sampledata: %zu files written to %s\n", set.files.size(), argv[1]);
    return 0;
}
