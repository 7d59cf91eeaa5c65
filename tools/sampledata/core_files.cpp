#include <algorithm>
#include <cmath>
#include <cstdio>
#include "core/core.h"
#include "tools/sampledata/figure_pictures.h"
#include "tools/sampledata/sample_canvas.h"
#include "tools/sampledata/sample_data.h"
#include "tools/sampledata/sample_images.h"
#include "tools/sampledata/sample_sounds.h"

static void AddSheet(SampleDataSet& set, const std::string& path, const char* label, int count, int columns, int rows,
                     int cellWidth, int cellHeight, const char* const* cellLabels = nullptr)
{
    SampleSheet sheet = {columns, rows, cellWidth, cellHeight, count, SampleColour(path.c_str()), label, cellLabels};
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

// The layers as the backdrops use them: the fitted skies wider than the screen so they scroll
// across the area (as tall as the screen, since the sample areas are hardly taller than it),
// the tiled rows as hills over transparency, the glows of the additive layers and the ambient
// particles (drawn up to several times their size), the water strips, the pillars copied along
// the upper arenas and the plants drawn in front of the actors.
static SampleBackdrop BackdropLayerShape(int stage, int layer)
{
    SampleBackdrop sky = {1280, 450, BackdropSky, 0, 0, 0};
    SampleBackdrop low = {640, 480, BackdropHills, 0.45f, 0.75f, 0};
    SampleBackdrop high = {640, 400, BackdropHills, 0.05f, 0.35f, 0};
    SampleBackdrop small = {256, 256, BackdropHills, 0.2f, 0.5f, 0};
    SampleBackdrop glow = {128, 128, BackdropGlow, 0, 0, 0};
    SampleBackdrop plants = {256, 256, BackdropFoliage, 0, 0, 0};
    // The upper arenas of stages 4 to 6 tile their first layer far above the screen.
    SampleBackdrop tall = {1280, 900, BackdropSky, 0, 0, 0};
    // Their second layer is a single copy that must span the arena's scroll.
    SampleBackdrop wide = {1600, 480, BackdropHills, 0.45f, 0.75f, 0};
    // The floating island, drawn with its top edge on the line the actors stand on.
    SampleBackdrop island = {288, 96, BackdropIsland, 0, 0, 0};
    switch (stage) {
    case 0:
        if (layer == 0) return sky;
        if (layer == 7) return {224, 24, BackdropSky, 0, 0, 0};   // seesaw plank
        if (layer == 8) return {64, 64, BackdropGlow, 0, 0, 0};   // seesaw stand
        if (layer == 6) return plants;   // in front of the actors at twice its size
        if (layer <= 5 || layer == 9) return low;
        return small;
    case 1:
        if (layer == 0) return sky;
        if (layer >= 1 && layer <= 3) return high;
        if (layer == 4) return {64, 64, BackdropSky, 0, 0, 0};
        return small;
    case 2:
        if (layer == 0) return sky;
        if (layer == 1) return low;
        if (layer == 3) return plants;   // the trees in front of the actors
        if (layer == 9) return island;
        if (layer == 11 || layer == 12) return {256, 32, BackdropSky, 0, 0, 0};
        return small;
    case 3:
        if (layer <= 1) return sky;
        if (layer == 2) return {200, 112, BackdropGlow, 0, 0, 0};
        if (layer == 3 || layer == 4) return glow;   // the motes, and the magma's glow
        if (layer == 11) return {48, 128, BackdropSky, 0, 0, 0};    // gate
        if (layer == 12) return {64, 128, BackdropSky, 0, 0, 0};    // three levers and the base
        if (layer == 13) return {640, 192, BackdropHills, 0.2f, 0.6f, 0};   // riding lift halves
        if (layer == 9) return island;   // the boss arena's
        if (layer == 10) return {256, 320, BackdropSky, 0, 0, 0};   // pendulum, hung from (128, 32)
        if (layer >= 5) return {256, 64, BackdropSky, 0, 0, 0};
        return small;
    case 4:
        if (layer == 0) return tall;
        if (layer == 1) return wide;
        if (layer == 4) return {80, 192, BackdropSky, 0, 0, 0};
        if (layer == 6) return {160, 192, BackdropSky, 0, 0, 0};   // lift, back and front halves
        if (layer == 8 || layer == 9) return {256, 32, BackdropSky, 0, 0, 0};
        if (layer == 5) return {128, 128, BackdropMote, 0, 0, 0};   // the last row's motes, up to 9 times their size
        if (layer == 3) return glow;   // the last row's pulsing light, added at 2.5 times its size
        return small;
    case 5:
        if (layer == 0) return tall;
        if (layer == 2) return sky;
        if (layer == 1) return wide;
        if (layer == 4) return {80, 192, BackdropSky, 0, 0, 0};
        if (layer == 5 || layer == 6) return glow;   // the rising motes and the backdrop stack
        return small;
    case 6:
        if (layer == 0) return tall;
        if (layer == 1) return wide;
        if (layer == 4) return {80, 192, BackdropSky, 0, 0, 0};
        if (layer == 5 || layer == 6) return glow;
        return small;
    }
    return small;
}

static void AddBackdropLayer(SampleDataSet& set, const std::string& path, int stage, int layer)
{
    SampleBackdrop shape = BackdropLayerShape(stage, layer);
    shape.colour = SampleColour(path.c_str());
    set.Add(path, MakeBackdropPng(shape));
}

// A dissolve mask: the border sweeps through its grey levels, so each is a ramp (in sixteen steps,
// which pack small): 0 a sweep from the left, 1 a ring from the middle, 2 blocks in a scattered order.
static std::vector<uint8_t> MakeDissolvePng(int pattern)
{
    SampleCanvas canvas(800, 450);
    for (int y = 0; y < canvas.height; y++)
        for (int x = 0; x < canvas.width; x++) {
            float k;
            switch (pattern) {
            case 0: k = x / 800.0f; break;
            case 1: k = std::min(1.0f, std::hypot(x - 400.0f, y - 225.0f) / 460.0f); break;
            default: k = (float)(((x / 50) * 7 + (y / 50) * 13) % 16) / 15.0f; break;
            }
            uint32_t grey = (uint32_t)(k * 15.0f + 0.5f) * 17;
            canvas.Set(x, y, OpaqueAlpha | grey << 16 | grey << 8 | grey);
        }
    return EncodeCanvasPng(canvas);
}

void AddCoreSampleFiles(SampleDataSet& set)
{
    // The sample folder opens in a window; the game itself never writes this file.
    const int32_t display[5] = {1, 0, 0, 0, 0};
    const uint8_t* bytes = (const uint8_t*)display;
    set.Add("Data\\cnf.dat", std::vector<uint8_t>(bytes, bytes + sizeof display));
    AddPicture(set, "Resource\\ver_100.dat", "ver_100", 16, 16);
    AddSheet(set, "Resource\\num_00.dat", "", NumberGlyphsSmallCount, 13, 6, 19, 26, SampleCellLabels("num_00"));
    AddSheet(set, "Resource\\num_01.dat", "", NumberGlyphsLargeCount, 15, 1, 25, 32, SampleCellLabels("num_01"));
    // The spells' cut-ins: the caster's figure over transparency.
    std::vector<std::string> cutIns = {"a", "b", "c"};
    for (int i = 1; i <= 12; i++) cutIns.push_back(std::to_string(i));
    for (const std::string& name : cutIns) {
        std::string path = "Resource\\cut_99" + name + ".dat";
        SampleSheet picture = {1, 1, 400, 150, 1, SampleColour(path.c_str()), "cut-in"};
        set.Add(path, MakeFigureSheetPng(picture, FigureActor));
    }
    for (int i = 0; i < 3; i++) set.Add("Resource\\bld0" + std::to_string(i) + ".dat", MakeDissolvePng(i));

    static const int LayerCounts[7] = {11, 8, 14, 14, 12, 7, 7};
    for (int stage = 0; stage <= 6; stage++) {
        char name[64];
        for (int layer = 0; layer < LayerCounts[stage]; layer++) {
            snprintf(name, sizeof name, "%s\\bg%02d_%02d.dat", StageFolder(stage).c_str(), stage, layer);
            AddBackdropLayer(set, name, stage, layer);
        }
        snprintf(name, sizeof name, "%s\\block_%02d_1.dat", StageFolder(stage).c_str(), stage);
        SampleSheet chips = {16, 16, 32, 32, 256, SampleColour(name), ""};
        set.Add(name, MakeChipSheetPng(chips));
    }
    AddPicture(set, "Resource\\bg09_00.dat", "bg09", 400, 300);

    for (int n = 0; n < SoundEffectCount; n++) {
        char path[64];
        SoundEffectPath(n, path, sizeof path);
        set.Add(path, MakeToneWav(220.0f + 20.0f * (float)n, (n % 2 ? 300.0f : -200.0f), 0.15f, 1));
    }
}
