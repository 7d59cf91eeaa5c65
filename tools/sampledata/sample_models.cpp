#include <vector>
#include "tools/sampledata/sample_data.h"
#include "tools/sampledata/sample_images.h"
#include "tools/sampledata/sky_dome_mqo.h"

// The two sky domes and their picture. The stage's dome is drawn at scale 12 around the boss
// arena and the menu's at scale 160 for the staff roll, so their radii keep each one around the
// camera yet inside the far clip distance (10000) at its own scale.
static void AddSkyDome(SampleDataSet& set, const char* path, float radius)
{
    std::vector<char> text(1 << 20);
    int length = WriteSkyDomeMqo(text.data(), text.size(), radius, 24, 12, "sky.png");
    if (length > 0) set.Add(path, std::vector<uint8_t>(text.begin(), text.begin() + length));
}

void AddModelSampleFiles(SampleDataSet& set)
{
    SampleSheet sky = {1, 1, 512, 256, 1, SampleColour("sky"), "sky"};
    set.Add("Resource4\\sky.png", MakeSheetPng(sky));
    AddSkyDome(set, "Resource4\\skydome.mqo", 100);
    AddSkyDome(set, "Resource4\\skydome2.mqo", 50);
}
