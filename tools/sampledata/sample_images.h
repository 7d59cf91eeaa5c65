// Placeholder pictures for the sample data, written as PNG files with an alpha channel (the game
// recognises pictures by content): labelled cells where a picture only has to be told apart,
// shapes over transparency where it stands in the world.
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

struct SampleCanvas;
// A small cross on the pivot of the cell whose top-left corner is (x, y).
void DrawPivotMark(SampleCanvas& canvas, int x, int y, SamplePivot pivot);

// The words that tell the cells of a sheet apart on screen (grade letters, item names, units),
// or null for a sheet whose cells show their numbers.
const char* const* SampleCellLabels(const char* sheet);

std::vector<uint8_t> MakeSheetPng(const SampleSheet& sheet);
// Glowing pictures (shots, sweeps, flames): each cell a bright soft blob fading to transparent,
// with a dark arrow pointing right (heading 0, the way the game turns them from), so that turns,
// stretches, mirrors, animations and blends all show on screen.
std::vector<uint8_t> MakeBlobSheetPng(const SampleSheet& sheet);
uint32_t SampleColour(const char* seed);
// The terrain's chip sheet: solid tiles of dark earth in the sheet's hue with a bright top edge,
// each with its number small in its corner.
std::vector<uint8_t> MakeChipSheetPng(const SampleSheet& sheet);

// Background layers: an opaque sky that darkens toward its foot, a row of hills whose ridge runs
// between two fractions of the height with transparency above it (so the layers behind show), a
// soft round glow fading to transparent for the additive layers and the particles, a mote (the
// same glow shrunk to a dot in the middle of the picture, for particles added many at a time at
// several times their size), leafy clumps over transparency for the layers drawn in front of the
// actors, or a floating island: a grassy top along the picture's upper edge over a rock that
// narrows to a point, over transparency.
enum SampleBackdropShape { BackdropSky, BackdropHills, BackdropGlow, BackdropMote, BackdropFoliage, BackdropIsland };
struct SampleBackdrop {
    int width, height;
    SampleBackdropShape shape;
    float ridgeTop, ridgeBottom;   // hills only
    uint32_t colour;
};
std::vector<uint8_t> MakeBackdropPng(const SampleBackdrop& layer);

// How a word sits in the part of its cell it is given: centred with room around it, so pictures
// drawn side by side do not run together; centred at the largest scale the part holds, for
// glyphs drawn in a row as far apart as they are wide; or from the part's left edge at that
// scale, as a unit after the figure it follows or a heading after the emblem beside it.
enum WordPlacement { WordCentred, WordFilling, WordFollowing };

// A sheet whose cells carry words: cell k shows words[k] (the last word for the cells past the
// list) right of wordLeft and below wordTop, placed as asked, at the largest scale that fits
// (cut short when none does), in white on the sheet's colour, or, keyed, in a light tint of the
// sheet's colour with a dark rim over transparency, so that only the words show.
std::vector<uint8_t> MakeWordSheetPng(const SampleSheet& sheet, const std::vector<std::string>& words, bool keyed,
                                      int wordLeft = 0, int wordTop = 0, WordPlacement placement = WordCentred);
