#include <cstring>
#include "core/sprite_sheets.h"
#include "tools/sampledata/sample_images.h"

namespace {

struct SheetCellLabels {
    const char* sheet;
    const char* cells[SheetCellCapacity];
};

// The placeholder font has letters, digits and a few marks; each cell shows its word alone over
// transparency, where the game draws it over its windows and rows.
const SheetCellLabels CellLabels[] = {
    // The phase grade, halves 2g and 2g + 1 drawn apart (g 2 the best); the records pages label
    // the best total with cell 0.
    {"font_01", {"score", "c", "score", "b", "score", "a"}},
    {"font_02", {"total"}},
    // The boss phase's banner, three or four of these words side by side: "attack phase one" to
    // "three", "last great attack", "the last great attack".
    {"spef_01", {"attack", "phase", "one", "two", "three", "four", "five", "last", "great", "the"}},
    // Three screens share these glyphs: the chapter card and the stage result draw 0, the stage's
    // number and 9 (the last stage 7, 8, 9), the records pages the same with their own number.
    {"font_04", {"stage", "1", "2", "3", "4", "5", "6", "final", "stage", "!"}},
    {"font_11", {"clear time", "continues", "damage dealt", "damage taken", "collected", "moves used", "balance",
                 "special states", "window hits", "graze ratio"}},
    {"font_22", {"stage play", "style"}},
    {"font_23", {"d", "c", "b", "a"}},   // grade 0 is the worst
    {"font_24", {"wait", "press z"}},
    {"font_25", {"moves", "pts", "times", "pct"}},
};

// The digit sheets hold rows of 13 cells, the ten digits first; two marks stand apart.
const char* const* DigitSheetLabels()
{
    static const char* const Digits[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    static const char* labels[SheetCellCapacity + 16];
    if (!labels[0]) {
        for (int cell = 0; cell < SheetCellCapacity + 16; cell++) labels[cell] = cell % 13 < 10 ? Digits[cell % 13] : nullptr;
        labels[62] = ".";   // the decimal point
        labels[66] = ":";   // the separator of times
    }
    return labels;
}

}  // namespace

const char* const* SampleCellLabels(const char* sheet)
{
    if (strcmp(sheet, "num_00") == 0 || strcmp(sheet, "num_01") == 0) return DigitSheetLabels();
    for (const SheetCellLabels& entry : CellLabels)
        if (strcmp(entry.sheet, sheet) == 0) return entry.cells;
    return nullptr;
}
