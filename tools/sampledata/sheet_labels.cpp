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
    {"font_11", {"clear time", "continues", "damage dealt", "damage taken", "collected", "moves used", "balance",
                 "special states", "window hits", "graze ratio"}},
    {"font_22", {"stage play", "style"}},
    {"font_23", {"d", "c", "b", "a"}},   // grade 0 is the worst
    {"font_24", {"wait", "press z"}},
};

// The small digit sheet holds rows of 13 cells, one colour of digits each, the ten digits first;
// two marks stand apart: the decimal point and the separator of times.
const char* const* SmallDigitLabels()
{
    static const char* const Digits[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    static const char* labels[SheetCellCapacity + 16];
    if (!labels[0]) {
        for (int cell = 0; cell < SheetCellCapacity + 16; cell++) labels[cell] = cell % 13 < 10 ? Digits[cell % 13] : nullptr;
        labels[62] = ".";
        labels[66] = ":";
    }
    return labels;
}

// The large digit sheet is one row: the ten digits, then the separator the times are drawn with
// in its last cell.
const char* const LargeDigitLabels[SheetCellCapacity] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
                                                         nullptr, nullptr, nullptr, nullptr, ":"};

}  // namespace

const char* const* SampleCellLabels(const char* sheet)
{
    if (strcmp(sheet, "num_00") == 0) return SmallDigitLabels();
    if (strcmp(sheet, "num_01") == 0) return LargeDigitLabels;
    for (const SheetCellLabels& entry : CellLabels)
        if (strcmp(entry.sheet, sheet) == 0) return entry.cells;
    return nullptr;
}
