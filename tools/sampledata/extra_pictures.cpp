// Pictures of the extra modes' screens: the extra menu's backdrop, the labels of the result and
// records screens, the collection's names, descriptions and gallery cells, the notice header and
// the eight bonus pictures, each saying what it is.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>
#include "core/sprite_sheets.h"
#include "tools/sampledata/sample_canvas.h"
#include "tools/sampledata/sample_data.h"
#include "tools/sampledata/sample_images.h"

namespace {

// What each of the forty entries the runs unlock asks for, in a few words.
const char* const EntryNames[40] = {
    "every a move", "every b move", "every charged move", "every skill", "every spell",     // boss practice
    "ten slow cancels", "ten down slams", "five interruptions",
    "first score attack", "10000 damage", "20000 damage", "30000 damage", "50 hits",        // score attack
    "100 hits", "200 hits", "no spell needed", "long juggle", "feet on the ground", "plain hits",
    "every move group", "dash chains", "gauge spent", "spell switcher", "three dash cancels",
    "first boss rush", "rush completed", "10 perfect phases", "28 perfect phases",          // boss rush
    "under 1500 damage", "under 500 damage", "three last phases", "five last phases", "ten spells",
    "phases in spells", "under 15 minutes", "under 10 minutes", "60 grazes", "few b moves", "no skill",
    "hard rush completed",
};

const char* EntryMode(int id)
{
    return id <= 8 ? "boss practice" : id <= 24 ? "score attack" : id <= 39 ? "boss rush" : "hard boss rush";
}

std::vector<std::string> EntryNameWords()
{
    std::vector<std::string> words = {"locked"};
    for (const char* name : EntryNames) words.push_back(name);
    return words;
}

std::vector<std::string> EntryDescriptions()
{
    std::vector<std::string> words;
    for (int id = 1; id <= 40; id++) words.push_back(std::to_string(id) + ": " + EntryNames[id - 1] + " in " + EntryMode(id));
    for (int k = 1; k <= 8; k++)
        words.push_back("bonus " + std::to_string(k) + ": " + std::to_string(5 * k) + " entries unlocked");
    return words;
}

struct ExtraWordSheet {
    const char* sheet;
    std::vector<std::string> words;   // per cell, keyed over transparency
    bool opaque = false;              // the words on a banner of their own
};

const ExtraWordSheet ExtraWordSheets[] = {
    {"t_ef_12", {"gallery", "plays", "clears"}},
    {"t_ef_13", {"score", "hits", "damage taken", "perfect phases"}},
    {"t_ef_14", {"- none -"}},                                       // a best never set
    // The notice's header is a banner across the screen's middle: the figures of a result screen
    // behind it are hidden under it, not read through it.
    {"t_ef_15", {"new collection entry"}, true},
    {"font_29", {"left right: page    x: back"}},
    {"font_41", {"hard boss rush cleared"}},   // the gallery's banner, shown once entry 40 is unlocked
    // The score attack's countdown: the words above and below its band, the start, the clock's
    // heading and the end.
    {"font_35", {"score attack", "ten seconds"}},
    {"font_34", {"start!"}},
    {"font_37", {"time left"}},
    {"font_36", {"time up"}},
};

// The gallery's cells (128 x 32, 68 apart): a badge of the mode that unlocked the entry, narrow
// enough to stand beside its neighbours, its word small along the foot so the entry's number
// drawn over its middle stays readable; cells 1..3 are the notices' subtitles as well.
std::vector<uint8_t> MakeGalleryCells(const SpriteSheetRow& row)
{
    static const char* const Words[6] = {"locked", "practice", "score", "rush", "hard", "bonus"};
    static const uint32_t Colours[6] = {0x707070, 0x3a8f5a, 0x3a64b0, 0xb04a3a, 0x8a3ab0, 0xc09020};
    SampleCanvas canvas(row.columns * row.cellWidth, row.rows * row.cellHeight);
    for (int cell = 0; cell < row.cellCount && cell < 6; cell++) {
        int x = (cell % row.columns) * row.cellWidth + row.cellWidth / 2 - 30;
        int y = (cell / row.columns) * row.cellHeight + 1;
        canvas.Fill(x, y, 60, 30, WithAlpha(Colours[cell], 255));
        canvas.Frame(x, y, 60, 30, 2, WithAlpha(ScaleColour(Colours[cell], 0.5f), 255));
        // A locked cell shows no number: its word fills the badge.
        int scale = cell == 0 ? 2 : 1;
        int top = cell == 0 ? y + 10 : y + 23;
        canvas.Text(x + 30 - TextWidth((int)strlen(Words[cell]), scale) / 2, top, Words[cell], scale, WithAlpha(0xffffff, 255));
    }
    return EncodeCanvasPng(canvas);
}

// The gallery's cursor: a bright frame about a cell.
std::vector<uint8_t> MakeCellCursor(const SpriteSheetRow& row)
{
    SampleCanvas canvas(row.cellWidth, row.cellHeight);
    canvas.Frame(0, row.cellHeight / 2 - 18, row.cellWidth, 36, 3, WithAlpha(0xff3050, 255));
    return EncodeCanvasPng(canvas);
}

// The pointer over an open milestone: an arrow pointing down at the cell.
std::vector<uint8_t> MakeCellPointer(const SpriteSheetRow& row)
{
    SampleCanvas canvas(row.cellWidth, row.cellHeight);
    float cx = (float)row.cellWidth / 2;
    uint32_t ink = WithAlpha(0xffd040, 255);
    canvas.Line(cx, 0, cx, 12, 4, ink);
    canvas.Line(cx - 7, 6, cx, 13, 4, ink);
    canvas.Line(cx + 7, 6, cx, 13, 4, ink);
    return EncodeCanvasPng(canvas);
}

// The turning ornament in the corners of the records and result screens: a pale ring with four
// spokes over transparency, tinted pink by the screens.
std::vector<uint8_t> MakeCornerOrnament(const SpriteSheetRow& row)
{
    SampleCanvas canvas(row.cellWidth, row.cellHeight);
    float c = (float)row.cellWidth / 2, r = c - 6;
    uint32_t ink = WithAlpha(0xf0f0f0, 200);
    const int segments = 48;
    for (int k = 0; k < segments; k++) {
        float a0 = 6.2831853f * (float)k / segments, a1 = 6.2831853f * (float)(k + 1) / segments;
        canvas.Line(c + r * std::cos(a0), c + r * std::sin(a0), c + r * std::cos(a1), c + r * std::sin(a1), 5, ink);
    }
    for (int k = 0; k < 4; k++) {
        float dx = k % 2 == 0 ? r : 0, dy = k % 2 == 0 ? 0 : r;
        if (k >= 2) dx = -dx, dy = -dy;
        canvas.Line(c, c, c + dx, c + dy, 4, ink);
    }
    canvas.Disc(c, c, 8, 8, WithAlpha(0xffffff, 255));
    return EncodeCanvasPng(canvas);
}

}   // namespace

bool MakeExtraSheetPicture(const SpriteSheetRow& row, std::vector<uint8_t>* png)
{
    SampleSheet cut = {row.columns, row.rows, row.cellWidth, row.cellHeight, row.cellCount, SampleColour(row.name),
                       row.name};
    for (const ExtraWordSheet& sheet : ExtraWordSheets) {
        if (strcmp(sheet.sheet, row.name) != 0) continue;
        *png = MakeWordSheetPng(cut, sheet.words, !sheet.opaque);
        return true;
    }
    if (strcmp(row.name, "t_ef_16") == 0) *png = MakeWordSheetPng(cut, EntryNameWords(), true);
    else if (strcmp(row.name, "font_33") == 0) *png = MakeWordSheetPng(cut, EntryDescriptions(), true);
    else if (strcmp(row.name, "t_ef_18") == 0) *png = MakeGalleryCells(row);
    else if (strcmp(row.name, "t_ef_17") == 0) *png = MakeCellCursor(row);
    else if (strcmp(row.name, "font_40") == 0) *png = MakeCellPointer(row);
    else if (strcmp(row.name, "r_window06") == 0) *png = MakeCornerOrnament(row);
    else if (strcmp(row.name, "t_ef_11") == 0)
        *png = MakeBackdropPng({row.cellWidth, row.cellHeight, BackdropSky, 0, 0, SampleColour(row.name)});
    else return false;
    return true;
}

void AddBonusPictureSampleFiles(SampleDataSet& set)
{
    for (int n = 0; n < 8; n++) {
        char path[64];
        snprintf(path, sizeof path, "Resource4\\bonus_%02d.dat", n);
        SampleSheet picture = {1, 1, 800, 450, 1, SampleColour(path), "bonus"};
        set.Add(path, MakeWordSheetPng(picture, {"bonus " + std::to_string(n + 1)}, false));
    }
}
