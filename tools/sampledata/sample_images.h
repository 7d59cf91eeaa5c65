// Placeholder pictures for the sample data: flat colours, a border and a readable label per cell,
// a few pure-green pixels for the colour key, written as PNG files (the game recognises pictures by content).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SamplePivot {
    int x, y;
};

struct SampleSheet {
    int columns, rows;
    int cellWidth, cellHeight;
    int cellCount;      // cells past the count are left as background
    uint32_t colour;    // 0xRRGGBB, the flat colour of every cell
    const char* label;  // drawn into each cell with the cell number
    const char* const* cellLabels = nullptr;   // what each cell shows in place of its number
    // Motion cells: the point of each cell that lands on the actor's position gets a cross, and
    // a mark points left, the way the pictures face, so mirroring and pivots show on screen.
    const SamplePivot* pivots = nullptr;
};

// The words that tell the cells of a sheet apart on screen (grade letters, item names, units),
// or null for a sheet whose cells show their numbers.
const char* const* SampleCellLabels(const char* sheet);

std::vector<uint8_t> MakeSheetPng(const SampleSheet& sheet);
// Glowing pictures (shots, sweeps, flames): each cell a bright soft blob on the colour key, with a
// dark arrow pointing right (heading 0, the way the game turns them from) and the cell's number,
// so that turns, stretches, mirrors, animations and blends all show on screen.
std::vector<uint8_t> MakeBlobSheetPng(const SampleSheet& sheet);
uint32_t SampleColour(const char* seed);

// Background layers: an opaque sky that darkens toward its foot, a row of hills whose ridge runs
// between two fractions of the height with the colour key above it (so the layers behind show),
// or a soft round glow on black for the additive layers.
enum SampleBackdropShape { BackdropSky, BackdropHills, BackdropGlow };
struct SampleBackdrop {
    int width, height;
    SampleBackdropShape shape;
    float ridgeTop, ridgeBottom;   // hills only
    uint32_t colour;
    const char* label;
};
std::vector<uint8_t> MakeBackdropPng(const SampleBackdrop& layer);

// A sheet whose cells carry words: cell k shows words[k] (the last word for the cells past the
// list) centred at the largest scale that fits, in white on the sheet's colour, or, keyed, in the
// sheet's colour with a dark shadow on the colour key, so that only the words show.
std::vector<uint8_t> MakeWordSheetPng(const SampleSheet& sheet, const std::vector<std::string>& words, bool keyed);
