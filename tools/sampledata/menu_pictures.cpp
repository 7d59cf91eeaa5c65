// Pictures of the menu and end-scene sheets that say what each screen draws: the item names, the
// option and action labels, the digits, the logos and the page captions, so a run of the sample
// data can be read.
#include <cstring>
#include <string>
#include <vector>
#include "core/sprite_sheets.h"
#include "tools/sampledata/sample_data.h"
#include "tools/sampledata/sample_images.h"

namespace {

struct WordSheet {
    const char* sheet;
    bool keyed;                         // words only, over the colour key
    std::vector<std::string> words;     // per cell; the last one serves the cells past the list
    int wordLeft = 0, wordTop = 0;      // the words keep right of this column and below this row
    WordPlacement placement = WordCentred;
};

// The screens' headings stand right of the ornament turning in the top-left corner: 96 wide about
// x 64, its ring clear of everything from x 112 on. Each heading is drawn centred at its x, 192 wide.
constexpr int OrnamentRight = 64 + 96 / 2;
constexpr int HeadingWordLeft(int headingX)
{
    return OrnamentRight - (headingX - 192 / 2);
}

const WordSheet WordSheets[] = {
    {"t_ef_02", false, {"shimmer 1", "shimmer 2", "shimmer 3", "shimmer 4"}},   // stretched, soft-light blended
    // The footer; in the key configuration every button pressed binds to the row, X and Z too.
    {"t_ef_03", false, {"arrows move   z decide   x cancel   key config: a button pressed binds to the row"}},
    {"t_ef_04", true, {">", ">>", ">"}},                                         // the cursor's three frames
    // Title items (cell 0 serves start and new game), then the other menus' headings.
    {"t_ef_05", true, {"start", "options", "quit", "continue", "stage select", "records", "extra",
                       "boss practice", "score attack", "boss rush", "hard boss rush", "gallery"}},
    // Options rows 0..3, then the key configuration's actions 0..6.
    {"t_ef_06", true, {"music", "effects", "key config", "exit", "a decide", "b cancel", "jump", "dash", "slot",
                       "spell", "pause"}},
    {"t_ef_07", true, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "%"}},   // volume and button digits
    // Underlines of the selected item; 7 and 8 head the key configuration, 19 marks the stage choice.
    {"t_ef_08", true, {"__________", "__________", "__________", "__________", "__________", "__________",
                       "__________", "action        button", "", "__________", "__________", "__________",
                       "__________", "__________", "__________", "__________", "__________", "__________",
                       "__________", "< choose >"}},
    {"t_ef_09", true, {"<", ">", "o"}},                                          // stage-select arrows
    {"t_ef_10", false, {"stage 0", "stage 1", "stage 2", "stage 3", "stage 4", "stage 5", "stage 6"}},
    {"tit00", true, {"quenvary"}},                                               // the title logo
    {"c_logo", true, {"quenvary"}},
    {"c_logo2", true, {"a quenvary team game"}},
    {"tit01", true, {"talk"}},                                                   // the mark of the letterbox
    // The timed phases' titles on the right plate, one per phase row.
    {"spn", true, {"timed phase 1", "timed phase 2", "timed phase 3", "timed phase 4", "timed phase 5", "timed phase 6",
                   "timed phase 7", "timed phase 8"}},
    {"fade03", false, {"now loading"}},                                          // the title's last fade
    {"font_07", true, {"back to the menus"}},                                    // the leave-stage banner
    {"font_03", true, {"final"}, HeadingWordLeft(118), 0, WordFollowing},    // the result screens' heading
    {"font_28", true, {"records"}, HeadingWordLeft(148), 0, WordFollowing},  // the records screen's
    // The units follow their figures, 37 pixels right of the last digit's centre: from the cell's
    // left edge they stand close after it, as tall as the digits, and clear of the grade letter
    // 28 pixels further right.
    {"font_25", true, {"moves", "pts", "times", "pct"}, 0, 0, WordFollowing},
    // Three screens draw these glyphs 50 pixels apart over a stage's title: the chapter card and the
    // stage result 0, 1 + the stage and 9 (the last stage 7, 8, 9), the records pages the same
    // with their own page. The titles number the stages from 0, as the stage select does.
    {"font_04", true, {"stage", "0", "1", "2", "3", "4", "5", "final", "stage", "!"}, 0, 0, WordFilling},
    {"font_05", true, {"stage 0", "stage 1", "stage 2", "stage 3", "stage 4", "stage 5", "the whole story"}},
    {"font_27", true, {"time", "continues", "score"}},                           // final score rows
    {"staff00", true, {"staff"}},
    {"staff13", true, {"thank you for playing"}},
    // The pause menu: its header, rows, captions, key help, prompts and labels.
    // Hung from above the screen, only its lower half shows; the pages' headings take its left.
    {"tuto_04", false, {"pause"}, 420, 32},
    {"font_09", true, {"shop", "tutorial", "row 2", "row 3", "options", "quit", "equipment", "skills", "moves",
                       "spells", "row 10", "row 11", "back"}},
    {"font_10", true, {"points"}},
    {"font_12", true, {"skill 51", "skill 52", "skill 53", "skill 54", "skill 55", "skill 56", "skill 57", "skill 58",
                       "skill 59", "skill 60", "skill 61", "skill 62", "skill 63", "skill 64", "skill 65", "skill 66",
                       "skill 67", "skill 68", "not offered", "not owned"}},
    {"font_13", true, {"spell 0", "spell 1", "spell 2", "spell 3", "spell 4", "spell 5", "spell 6", "spell 7", "spell 8",
                       "spell 9", "spell 10", "spell 11", "not offered", "", "", "", "", "", "", "not owned"}},
    {"font_14", true, {"move 0", "move 1", "move 2", "move 3", "move 4", "move 5", "move 6", "move 7", "move 8",
                       "move 9", "move 10", "move 11", "not offered"}},
    {"font_15", true, {"arrows choose", "z decide", "x back   q close", "c hide the menu"}},
    {"font_16", true, {"the slot's skill and spell", "buy with points", "read the tutorial", "caption 3", "caption 4",
                       "volumes and keys", "leave the stage", "choose per slot", "spend your points", "caption 9",
                       "caption 10", "caption 11", "quit the stage?", "try again?", "caption 14", "buy this?"}},
    {"font_17", true, {"no, stay", "continue", "yes, leave"}},
    {"font_18", true, {"sold"}},
    {"font_19", true, {"defeated"}},
    {"font_20", true, {"no", "yes"}},
    {"font_21", true, {"no picture"}},
    {"status04", true, {"1", "2", "3", "4"}},   // the equipment slots
    {"status11", true, {"skill", "spell"}},
};

// The ending's page pictures: pages 0..3 are edf23..edf26, pages 4..26 edf00..edf22.
std::string EndingPageWord(const char* name)
{
    int k = atoi(name + 3);
    int page = k >= 23 ? k - 23 : k + 4;
    return "ending page " + std::to_string(page + 1);
}

}   // namespace

const std::vector<std::string>* MenuSheetWords(const char* sheet)
{
    for (const WordSheet& words : WordSheets)
        if (strcmp(words.sheet, sheet) == 0) return &words.words;
    return nullptr;
}

bool MakeMenuSheetPicture(const SpriteSheetRow& row, std::vector<uint8_t>* png)
{
    if (MakeExtraSheetPicture(row, png)) return true;
    SampleSheet cut = {row.columns, row.rows, row.cellWidth, row.cellHeight, row.cellCount, SampleColour(row.name),
                       row.name};
    for (const WordSheet& sheet : WordSheets) {
        if (strcmp(sheet.sheet, row.name) != 0) continue;
        *png = MakeWordSheetPng(cut, sheet.words, sheet.keyed, sheet.wordLeft, sheet.wordTop, sheet.placement);
        return true;
    }
    if (strncmp(row.name, "edf", 3) == 0) {
        *png = MakeWordSheetPng(cut, {EndingPageWord(row.name)}, true);
        return true;
    }
    // The prologue's text frames, one line of its story each.
    if (strncmp(row.name, "opf", 3) == 0) {
        *png = MakeWordSheetPng(cut, {"prologue, line " + std::to_string(atoi(row.name + 3) + 1)}, true);
        return true;
    }
    if (strncmp(row.name, "staff", 5) == 0) {
        *png = MakeWordSheetPng(cut, {"staff page " + std::to_string(atoi(row.name + 5))}, true);
        return true;
    }
    // Full-screen and scrolling backdrops: skies that darken toward their foot.
    static const char* const Backdrops[] = {"t_ef_00", "t_ef_01", "edcg00", "edcg01"};
    for (const char* name : Backdrops) {
        if (strcmp(name, row.name) != 0) continue;
        SampleBackdrop sky = {row.cellWidth, row.cellHeight, BackdropSky, 0, 0, SampleColour(row.name)};
        *png = MakeBackdropPng(sky);
        return true;
    }
    return false;
}
