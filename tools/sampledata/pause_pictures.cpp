// The pause menu's pictures loaded on demand: the 19 tutorial pages and the list pictures of the
// skills, shop moves and spells, each with its number large enough to read in a screenshot.
#include <cstdio>
#include <string>
#include "tools/sampledata/sample_data.h"
#include "tools/sampledata/sample_images.h"

static void AddNumberedPictures(SampleDataSet& set, const char* pattern, const char* word, int count, int width,
                                int height)
{
    for (int n = 1; n <= count; n++) {
        char path[64];
        snprintf(path, sizeof path, pattern, n);
        SampleSheet picture = {1, 1, width, height, 1, SampleColour(path), word};
        set.Add(path, MakeWordSheetPng(picture, {std::string(word) + " " + std::to_string(n)}, false));
    }
}

void AddPausePictureSampleFiles(SampleDataSet& set)
{
    AddNumberedPictures(set, "Resource1\\Tutorial\\tutorial_%02d.dat", "tutorial", 19, 800, 450);
    // The list pictures stand above the list, right of x 390.
    AddNumberedPictures(set, "Resource2\\tpc_st%02d.dat", "skill", 18, 390, 160);
    AddNumberedPictures(set, "Resource3\\tpc_sk%02d.dat", "move", 12, 390, 160);
    AddNumberedPictures(set, "Resource3\\tpc_sp%02d.dat", "spell", 12, 390, 160);
}
