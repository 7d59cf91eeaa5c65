// Writes the sample data set into a folder: `sampledata <folder> [--cleared-game]`. With
// --cleared-game the folder also gets the saves of a cleared game (for pictures of every menu
// item); make run never asks for them, so a player's own progress is never overwritten.
#include <cstdio>
#include <cstring>
#include "tools/sampledata/sample_data.h"

int main(int argc, char** argv)
{
    bool cleared = argc == 3 && strcmp(argv[2], "--cleared-game") == 0;
    if (argc != 2 && !cleared) {
        fprintf(stderr, "usage: sampledata <folder> [--cleared-game]\n");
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
