// The boss's pictures: the gauge's words and caps, and the intro's: the two portraits, their name
// plates and captions (the stage's own ones carry the stage's number in large digits, so a
// screenshot shows whose they are), the moving texture of the panels, the jolt's word, the title
// bars and the emblem.
#include <cstdio>
#include <cstring>
#include <string>
#include "core/sprite_sheets.h"
#include "tools/sampledata/sample_canvas.h"
#include "tools/sampledata/sample_data.h"
#include "tools/sampledata/sample_images.h"

namespace {

// Light words with a thick dark outline, centred on (cx, top).
void OutlinedWords(SampleCanvas& canvas, int cx, int top, const char* words, int scale, uint32_t ink)
{
    int left = cx - TextWidth((int)strlen(words), scale) / 2, rim = scale / 6 + 1;
    for (int oy = -rim; oy <= rim; oy += rim)
        for (int ox = -rim; ox <= rim; ox += rim) canvas.Text(left + ox, top + oy, words, scale, WithAlpha(0x101010, 255));
    canvas.Text(left, top, words, scale, ink);
}

// A bust over transparency: shoulders, neck and head in the colour with a darker rim, and the
// mark large on a shoulder (markX of the width), light with a dark outline.
std::vector<uint8_t> MakePortraitPng(const SpriteSheetRow& row, uint32_t colour, const char* mark, float markX)
{
    SampleCanvas canvas(row.cellWidth, row.cellHeight);
    float w = (float)row.cellWidth, h = (float)row.cellHeight;
    uint32_t rim = WithAlpha(ScaleColour(colour, 0.45f), 255), body = WithAlpha(colour, 255);
    canvas.Disc(w * 0.5f, h * 0.95f, w * 0.48f, h * 0.52f, rim);
    canvas.Disc(w * 0.5f, h * 0.95f, w * 0.46f, h * 0.5f, body);
    canvas.Fill((int)(w * 0.43f), (int)(h * 0.36f), (int)(w * 0.14f), (int)(h * 0.12f), body);
    canvas.Disc(w * 0.5f, h * 0.25f, w * 0.21f, h * 0.17f, rim);
    canvas.Disc(w * 0.5f, h * 0.25f, w * 0.19f, h * 0.15f, WithAlpha(ScaleColour(colour, 1.25f), 255));
    // The mark on the shoulder toward the screen's edge, where the panel leaves it in view and
    // the name plates do not cover it.
    OutlinedWords(canvas, (int)(w * markX), (int)(h * 0.45f), mark, 24, WithAlpha(0xf8f8f8, 255));
    return EncodeCanvasPng(canvas);
}

// The panels' texture: diagonal stripes that move a step from cell to cell.
std::vector<uint8_t> MakeStripePng(const SpriteSheetRow& row, uint32_t colour)
{
    SampleCanvas canvas(row.columns * row.cellWidth, row.rows * row.cellHeight);
    const int period = 24;
    for (int cell = 0; cell < row.cellCount; cell++) {
        int x0 = (cell % row.columns) * row.cellWidth, y0 = (cell / row.columns) * row.cellHeight;
        for (int y = 0; y < row.cellHeight; y++)
            for (int x = 0; x < row.cellWidth; x++) {
                bool light = (x + y + cell * period / 8) % period < period / 2;
                canvas.Set(x0 + x, y0 + y, WithAlpha(ScaleColour(colour, light ? 1.2f : 0.6f), 255));
            }
    }
    return EncodeCanvasPng(canvas);
}

// A band across the middle of each cell: dark, edged above and below with light rules, with its
// words; the cell's rest transparent, so the picture shows around the band.
struct BandLook {
    int height, scale;
    uint32_t rule, body;   // 0xAARRGGBB
};

std::vector<uint8_t> MakeBandPng(const SpriteSheetRow& row, const char* const* words, BandLook look)
{
    SampleCanvas canvas(row.columns * row.cellWidth, row.rows * row.cellHeight);
    for (int cell = 0; cell < row.cellCount; cell++) {
        int y0 = (cell / row.columns) * row.cellHeight + (row.cellHeight - look.height) / 2;
        canvas.Fill(0, y0, row.cellWidth, look.height, look.body);
        canvas.Fill(0, y0, row.cellWidth, 2, look.rule);
        canvas.Fill(0, y0 + look.height - 2, row.cellWidth, 2, look.rule);
        OutlinedWords(canvas, row.cellWidth / 2, y0 + (look.height - 5 * look.scale) / 2, words[cell], look.scale,
                      WithAlpha(0xf0e0b0, 255));
    }
    return EncodeCanvasPng(canvas);
}

// The boss gauge's words, small and outlined at the right end of the bars: cell 0 (centred on
// the life row's frame) says "life" above the row, cell 1 (on the armour row's) "armour" below it,
// clear of the phase pips on the left and the slot selector above the middle.
std::vector<uint8_t> MakeGaugeWordsPng(const SpriteSheetRow& row, uint32_t colour)
{
    static const char* const Words[] = {"life", "armour"};
    static const int Tops[] = {2, 22};   // within the cell: above the life row, below the armour row
    const int scale = 2, barEnd = 308;   // the bars span x 12..308 of the cell
    SampleCanvas canvas(row.columns * row.cellWidth, row.rows * row.cellHeight);
    for (int cell = 0; cell < row.cellCount && cell < 2; cell++) {
        int width = TextWidth((int)strlen(Words[cell]), scale);
        int x0 = (cell % row.columns) * row.cellWidth, y0 = (cell / row.columns) * row.cellHeight;
        OutlinedWords(canvas, x0 + barEnd - width / 2, y0 + Tops[cell], Words[cell], scale,
                      WithAlpha(ScaleColour(colour, 1.3f), 255));
    }
    return EncodeCanvasPng(canvas);
}

// The gauge's middle frame: light caps at both ends of the bars, clear between them.
std::vector<uint8_t> MakeGaugeCapsPng(const SpriteSheetRow& row)
{
    SampleCanvas canvas(row.cellWidth, row.cellHeight);
    for (int x : {9, 308}) canvas.Fill(x, 0, 3, row.cellHeight, WithAlpha(0xe8e8e8, 255));
    return EncodeCanvasPng(canvas);
}

// The emblem between the plates and the jolt's flash: a word over transparency, mid-sized.
std::vector<uint8_t> MakeEmblemPng(const SpriteSheetRow& row, uint32_t colour, const char* word)
{
    SampleCanvas canvas(row.cellWidth, row.cellHeight);
    const int scale = 14;
    OutlinedWords(canvas, row.cellWidth / 2, (row.cellHeight - 5 * scale) / 2, word, scale,
                  WithAlpha(ScaleColour(colour, 1.3f), 255));
    return EncodeCanvasPng(canvas);
}

SampleSheet WholeSheet(const SpriteSheetRow& row, uint32_t colour)
{
    return {row.columns, row.rows, row.cellWidth, row.cellHeight, row.cellCount, colour, row.name};
}

// The stage's mark: its number, or the fixed side's word.
std::string StageMark(const char* name, int stage, const char* fixedWord)
{
    size_t length = strlen(name);
    if (length >= 2 && strcmp(name + length - 2, "0a") == 0) return fixedWord;
    return std::to_string(stage);
}

}  // namespace

bool MakeBossIntroSheetPicture(const SpriteSheetRow& row, int stage, uint32_t colour, std::vector<uint8_t>* png)
{
    const char* name = row.name;
    if (strncmp(name, "bossface", 8) == 0) {
        // The fixed portrait stands in the left panel, the stage's in the right one.
        std::string mark = StageMark(name, stage, "p");
        *png = MakePortraitPng(row, colour, mark.c_str(), mark == "p" ? 0.3f : 0.74f);
    } else if (strncmp(name, "bossname", 8) == 0) {
        std::string mark = StageMark(name, stage, "");
        std::string plate = mark.empty() ? "player" : "boss " + mark;
        const char* words[] = {plate.c_str()};
        *png = MakeBandPng(row, words, {64, 7, WithAlpha(ScaleColour(colour, 1.3f), 255), WithAlpha(ScaleColour(colour, 0.3f), 200)});
    } else if (strncmp(name, "bosshuta", 8) == 0) {
        std::string mark = StageMark(name, stage, "");
        *png = MakeWordSheetPng(WholeSheet(row, colour), {mark.empty() ? "the hero" : "stage " + mark}, true);
    } else if (strcmp(name, "bossev04") == 0) {
        *png = MakeStripePng(row, colour);
    } else if (strcmp(name, "bossev05") == 0) {
        *png = MakeEmblemPng(row, colour, "warning");
    } else if (strcmp(name, "bossev06") == 0) {
        static const char* const Bars[] = {"boss battle", "face off"};
        *png = MakeBandPng(row, Bars, {44, 5, WithAlpha(0xe0c070, 255), WithAlpha(0x281c30, 220)});
    } else if (strcmp(name, "bossgauge02") == 0) {
        *png = MakeGaugeWordsPng(row, colour);
    } else if (strcmp(name, "bossgauge01") == 0) {
        *png = MakeGaugeCapsPng(row);
    } else if (strcmp(name, "bossev07") == 0) {
        *png = MakeEmblemPng(row, colour, "vs");
    } else {
        return false;
    }
    return true;
}
