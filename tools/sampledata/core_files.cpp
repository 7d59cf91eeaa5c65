#include <cstdio>
#include "core/core.h"
#include "tools/sampledata/sample_data.h"
#include "tools/sampledata/sample_images.h"
#include "tools/sampledata/sample_sounds.h"

static void AddSheet(SampleDataSet& set, const std::string& path, const char* label, int count, int columns, int rows,
                     int cellWidth, int cellHeight)
{
    SampleSheet sheet = {columns, rows, cellWidth, cellHeight, count, SampleColour(path.c_str()), label};
    set.Add(path, MakeSheetPng(sheet));
}

static void AddPicture(SampleDataSet& set, const std::string& path, const char* label, int width, int height)
{
    AddSheet(set, path, label, 1, 1, 1, width, height);
}

static std::string StageFolder(int stage)
{
    return stage == 6 ? "Resource1" : "Resource";
}

void AddCoreSampleFiles(SampleDataSet& set)
{
    AddPicture(set, "Resource\\ver_100.dat", "ver_100", 16, 16);
    AddSheet(set, "Resource\\num_00.dat", "", NumberGlyphsSmallCount, 13, 6, 19, 26);
    AddSheet(set, "Resource\\num_01.dat", "", NumberGlyphsLargeCount, 15, 1, 25, 32);
    const char* lettered[3] = {"a", "b", "c"};
    for (const char* letter : lettered) AddPicture(set, std::string("Resource\\cut_99") + letter + ".dat", "cut-in", 400, 150);
    for (int i = 1; i <= 12; i++) AddPicture(set, "Resource\\cut_99" + std::to_string(i) + ".dat", "cut-in", 400, 150);
    for (int i = 0; i < 3; i++) AddPicture(set, "Resource\\bld0" + std::to_string(i) + ".dat", "dissolve", 800, 450);

    static const int LayerCounts[7] = {11, 8, 14, 14, 12, 7, 7};
    for (int stage = 0; stage <= 6; stage++) {
        char name[64];
        for (int layer = 0; layer < LayerCounts[stage]; layer++) {
            snprintf(name, sizeof name, "%s\\bg%02d_%02d.dat", StageFolder(stage).c_str(), stage, layer);
            AddPicture(set, name, "bg", 800, 450);
        }
        snprintf(name, sizeof name, "%s\\block_%02d_1.dat", StageFolder(stage).c_str(), stage);
        AddSheet(set, name, "", 256, 16, 16, 32, 32);
    }
    AddPicture(set, "Resource\\bg09_00.dat", "bg", 800, 450);

    for (int n = 0; n < SoundEffectCount; n++) {
        char path[64];
        SoundEffectPath(n, path, sizeof path);
        set.Add(path, MakeToneWav(220.0f + 20.0f * (float)n, (n % 2 ? 300.0f : -200.0f), 0.15f, 1));
    }
}
