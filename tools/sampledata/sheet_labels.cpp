#include <cstring>
#include "core/sprite_sheets.h"
#include "tools/sampledata/sample_images.h"

namespace {

struct SheetCellLabels {
    const char* sheet;
    const char* cells[SheetCellCapacity];
};

// The placeholder font has letters, digits and a few marks; the words only have to tell a
// picture from its neighbours in a screenshot.
const SheetCellLabels CellLabels[] = {
    {"font_02", {"total"}},
    {"font_03", {"result"}},
    {"font_04", {"stage", "1", "2", "3", "4", "5", "6", "ex-", "tra", "clear"}},
    {"font_05", {"stage 1 name", "stage 2 name", "stage 3 name", "stage 4 name", "stage 5 name", "stage 6 name",
                 "stage 7 name"}},
    {"font_11", {"0 clear time", "1 continues", "2 damage dealt", "3 damage taken", "4 collected", "5 moves used",
                 "6 balance", "7 special", "8 window hits", "9 graze ratio"}},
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
