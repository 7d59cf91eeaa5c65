#include "tools/sampledata/sample_images.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <cstring>
#include "tools/sampledata/sample_canvas.h"

uint32_t SampleColour(const char* seed)
{
    uint32_t h = 2166136261u;
    for (; *seed; seed++) h = (h ^ (uint8_t)*seed) * 16777619u;
    // Mid-bright colours, never pure green, so the colour key only takes what is meant.
    uint32_t r = 64 + (h & 0x7f), g = 64 + ((h >> 8) & 0x7f), b = 64 + ((h >> 16) & 0x7f);
    return r << 16 | g << 8 | b;
}

// The largest whole scale, up to limit, at which a text of length characters keeps to the width
// and to a little over half the height of a box; 0 when even scale 1 does not fit.
static int FittingScale(int length, int width, int height, int limit)
{
    int scale = 0;
    while (scale < limit && TextWidth(length, scale + 1) <= width && (scale + 1) * 5 <= height * 11 / 20) scale++;
    return scale;
}

// Centred lettering keeps to three quarters of its box's width, the way it sits in its picture
// with room around it.
static int RoomyWidth(int width)
{
    return width * 3 / 4 - 2;
}

// Words that no scale fits are cut short, so that they never run past their cell.
static std::string FittingWord(const std::string& word, int width)
{
    int room = (width - 4 + 1) / 4;
    return (int)word.size() <= room ? word : word.substr(0, (size_t)std::max(0, room));
}

// Light words with a dark rim, readable over any picture.
static void OutlinedText(SampleCanvas& canvas, int x, int y, const char* text, int scale, uint32_t ink)
{
    uint32_t rim = WithAlpha(0x181818, 220);
    for (int oy = -1; oy <= 1; oy++)
        for (int ox = -1; ox <= 1; ox++)
            if (ox || oy) canvas.Text(x + ox, y + oy, text, scale, rim);
    canvas.Text(x, y, text, scale, ink);
}

// A word placed in the box at the largest scale that fits, shortened when none does.
static void PlacedWord(SampleCanvas& canvas, int x, int y, int w, int h, const std::string& word, int limit,
                       uint32_t ink, bool outlined, WordPlacement placement)
{
    // The rim takes a pixel on each side.
    const int margin = 2;
    std::string shown = FittingWord(word, w);
    int room = placement == WordCentred ? RoomyWidth(w) : w - 2 * margin;
    int scale = std::max(1, FittingScale((int)shown.size(), room, h, limit));
    int left = placement == WordFollowing ? x + margin : x + (w - TextWidth((int)shown.size(), scale)) / 2;
    int top = y + (h - 5 * scale) / 2;
    if (outlined) OutlinedText(canvas, left, top, shown.c_str(), scale, ink);
    else canvas.Text(left, top, shown.c_str(), scale, ink);
}

// A small cross on the pivot, the point of the cell that lands on the actor's position.
void DrawPivotMark(SampleCanvas& canvas, int x, int y, SamplePivot pivot)
{
    const uint32_t cross = WithAlpha(0xff2020, 255);
    canvas.Fill(x + pivot.x - 3, y + pivot.y, 7, 1, cross);
    canvas.Fill(x + pivot.x, y + pivot.y - 3, 1, 7, cross);
}

std::vector<uint8_t> MakeSheetPng(const SampleSheet& sheet)
{
    SampleCanvas canvas(sheet.columns * sheet.cellWidth, sheet.rows * sheet.cellHeight);
    for (int cell = 0; cell < sheet.cellCount && cell < sheet.columns * sheet.rows; cell++) {
        int x = (cell % sheet.columns) * sheet.cellWidth;
        int y = (cell / sheet.columns) * sheet.cellHeight;
        const char* own = sheet.cellLabels ? sheet.cellLabels[cell] : nullptr;
        if (own) {
            // A word, digit or mark alone over transparency, as large as the cell holds, so it
            // reads over whatever the game draws it on.
            PlacedWord(canvas, x, y, sheet.cellWidth, sheet.cellHeight, own, 6, WithAlpha(0xffffff, 255), true, WordCentred);
            continue;
        }
        canvas.Fill(x, y, sheet.cellWidth, sheet.cellHeight, WithAlpha(sheet.colour, 255));
        canvas.Frame(x, y, sheet.cellWidth, sheet.cellHeight, 1, WithAlpha((sheet.colour >> 1) & 0x7f7f7f, 255));
        if (sheet.pivots) DrawPivotMark(canvas, x, y, sheet.pivots[cell]);
        char number[32];
        snprintf(number, sizeof number, "#%d", cell);
        std::string label = sheet.label && *sheet.label ? std::string(sheet.label) + " " + number : number;
        int limit = sheet.cellWidth >= 160 && sheet.cellHeight >= 40 ? 3 : 2;
        PlacedWord(canvas, x, y, sheet.cellWidth, sheet.cellHeight, label, limit, WithAlpha(0xffffff, 255), false,
                   WordCentred);
    }
    return EncodeCanvasPng(canvas);
}

std::vector<uint8_t> MakeBlobSheetPng(const SampleSheet& sheet)
{
    SampleCanvas canvas(sheet.columns * sheet.cellWidth, sheet.rows * sheet.cellHeight);
    // The sheet's colour at full brightness: its largest channel raised to 255.
    float r = (float)(sheet.colour >> 16 & 255), g = (float)(sheet.colour >> 8 & 255), b = (float)(sheet.colour & 255);
    float lift = 255.0f / std::max(r, std::max(g, b));
    r *= lift, g *= lift, b *= lift;
    const uint32_t ink = WithAlpha(0x202020, 200);
    for (int cell = 0; cell < sheet.cellCount && cell < sheet.columns * sheet.rows; cell++) {
        int x0 = (cell % sheet.columns) * sheet.cellWidth;
        int y0 = (cell / sheet.columns) * sheet.cellHeight;
        // Successive cells pulse, so that an animation shows.
        float pulse = 1.0f - 0.12f * (float)(cell % 3);
        float rx = (sheet.cellWidth * 0.5f - 1) * pulse, ry = (sheet.cellHeight * 0.5f - 1) * pulse;
        float cx = x0 + sheet.cellWidth * 0.5f, cy = y0 + sheet.cellHeight * 0.5f;
        for (int y = y0; y < y0 + sheet.cellHeight; y++)
            for (int x = x0; x < x0 + sheet.cellWidth; x++) {
                float dx = ((float)x + 0.5f - cx) / rx, dy = ((float)y + 0.5f - cy) / ry;
                float d = dx * dx + dy * dy;
                if (d >= 1) continue;
                // White-hot at the centre, the sheet's colour toward the rim, fading out at it.
                float k = Stepped(1 - d);
                float hot = 200.0f * k * k * k;
                uint32_t pr = (uint32_t)std::min(255.0f, r + hot), pg = (uint32_t)std::min(255.0f, g + hot),
                         pb = (uint32_t)std::min(255.0f, b + hot);
                canvas.Set(x, y, WithAlpha(pr << 16 | pg << 8 | pb, (int)(255.0f * std::min(1.0f, 1.6f * k))));
            }
        // An arrow pointing right (heading 0, the way the game turns them from), so that turns
        // and mirrors show.
        int tail = (int)(cx + rx * 0.3f), tip = (int)(cx + rx * 0.8f);
        float halfHeight = ry * 0.3f;
        for (int x = tail; x <= tip; x++) {
            int h = (int)(halfHeight * (float)(tip - x) / (float)std::max(1, tip - tail));
            for (int y = (int)cy - h; y <= (int)cy + h; y++) canvas.Over(x, y, ink);
        }
    }
    return EncodeCanvasPng(canvas);
}

// Leafy clumps standing on the foot of the picture over transparency: a foreground in front of
// the actors that hides little and reads as plants.
static void DrawFoliage(SampleCanvas& canvas, uint32_t colour)
{
    float w = (float)canvas.width, h = (float)canvas.height;
    uint32_t dark = ScaleColour(colour, 0.35f), light = ScaleColour(colour, 0.6f);
    canvas.Line(w * 0.5f, h, w * 0.5f, h * 0.45f, w * 0.06f, WithAlpha(ScaleColour(0x604028, 0.8f), 255));
    static const float Clumps[][3] = {{0.5f, 0.3f, 0.2f}, {0.3f, 0.45f, 0.17f}, {0.7f, 0.45f, 0.17f},
                                      {0.4f, 0.2f, 0.14f}, {0.62f, 0.22f, 0.13f}};
    for (const auto& c : Clumps) canvas.Disc(c[0] * w, c[1] * h, c[2] * w, c[2] * h, WithAlpha(dark, 235));
    for (const auto& c : Clumps)
        canvas.Disc(c[0] * w - 0.03f * w, c[1] * h - 0.03f * h, c[2] * w * 0.55f, c[2] * h * 0.55f, WithAlpha(light, 200));
}

// The part of the half size a mote's dot spans.
constexpr float MoteReach = 0.25f;

std::vector<uint8_t> MakeBackdropPng(const SampleBackdrop& layer)
{
    SampleCanvas canvas(layer.width, layer.height);
    float cx = layer.width * 0.5f, cy = layer.height * 0.5f;
    // Backdrops are soft mid tones beside the terrain's dark, saturated chips, so the ground reads
    // as ground; kept below full brightness, so that the game's contrast filters (the red of a
    // defeat stretches the lower half of the range over all of it) keep their shapes.
    uint32_t pale = ScaleColour(layer.colour, 0.55f) + ScaleColour(0xffffff, 0.2f);
    for (int y = 0; y < layer.height; y++) {
        float fy = (float)y / (float)layer.height;
        for (int x = 0; x < layer.width; x++) {
            switch (layer.shape) {
            case BackdropSky:
                canvas.Set(x, y, WithAlpha(ScaleColour(pale, 1.1f - 0.35f * fy), 255));
                break;
            case BackdropHills: {
                // Two waves whose periods divide the width, so copies side by side join up.
                float a = 6.2831853f * (float)x / (float)layer.width;
                float wave = 0.5f + 0.3f * sinf(2.0f * a) + 0.2f * sinf(5.0f * a + 1.0f);
                float ridge = layer.ridgeTop + (layer.ridgeBottom - layer.ridgeTop) * wave;
                if (fy >= ridge) canvas.Set(x, y, WithAlpha(ScaleColour(pale, 0.95f - 0.4f * (fy - ridge)), 255));
                break;
            }
            case BackdropGlow:
            case BackdropMote: {
                // Fading to transparent at the rim: added or laid over, it brightens and never boxes.
                float reach = layer.shape == BackdropMote ? MoteReach : 1.0f;
                float dx = ((float)x + 0.5f - cx) / (cx * reach), dy = ((float)y + 0.5f - cy) / (cy * reach);
                float d = Stepped(1.0f - (dx * dx + dy * dy));
                if (d > 0) canvas.Set(x, y, WithAlpha(ScaleColour(layer.colour, 0.6f + 0.8f * d), (int)(255 * d)));
                break;
            }
            case BackdropIsland: {
                // The top edge is the ground the actors stand on; below it the rock narrows.
                const float grass = 0.12f;
                float dx = std::fabs((float)x + 0.5f - cx) / cx;
                float reach = fy < grass ? 0.98f : 0.98f * (1.0f - std::pow((fy - grass) / (1.0f - grass), 1.6f));
                if (dx > reach) break;
                uint32_t rock = ScaleColour(0x8a6440, 1.0f - 0.5f * fy - 0.2f * dx);
                if (((x / 9 + y / 7) * 5) % 11 == 0) rock = ScaleColour(rock, 0.8f);   // cracks and stones
                canvas.Set(x, y, WithAlpha(fy < grass ? (fy < grass / 3 ? 0x8ad060 : 0x4f9a3c) : rock, 255));
                break;
            }
            case BackdropFoliage:
                break;
            }
        }
    }
    if (layer.shape == BackdropFoliage) DrawFoliage(canvas, layer.colour);
    return EncodeCanvasPng(canvas);
}

std::vector<uint8_t> MakeWordSheetPng(const SampleSheet& sheet, const std::vector<std::string>& words, bool keyed,
                                      int wordLeft, int wordTop, WordPlacement placement)
{
    SampleCanvas canvas(sheet.columns * sheet.cellWidth, sheet.rows * sheet.cellHeight);
    uint32_t ink = keyed ? WithAlpha(ScaleColour(sheet.colour, 1.3f), 255) : WithAlpha(0xffffff, 255);
    for (int cell = 0; cell < sheet.cellCount && cell < sheet.columns * sheet.rows; cell++) {
        int x = (cell % sheet.columns) * sheet.cellWidth;
        int y = (cell / sheet.columns) * sheet.cellHeight;
        if (!keyed) {
            canvas.Fill(x, y, sheet.cellWidth, sheet.cellHeight, WithAlpha(sheet.colour, 255));
            uint32_t border = WithAlpha((sheet.colour >> 1) & 0x7f7f7f, 255);
            canvas.Fill(x, y, sheet.cellWidth, 2, border);
            canvas.Fill(x, y + sheet.cellHeight - 2, sheet.cellWidth, 2, border);
        }
        const std::string& word = cell < (int)words.size() ? words[cell] : words.back();
        PlacedWord(canvas, x + wordLeft, y + wordTop, sheet.cellWidth - wordLeft, sheet.cellHeight - wordTop, word, 64,
                   ink, keyed, placement);
    }
    return EncodeCanvasPng(canvas);
}

std::vector<uint8_t> MakeChipSheetPng(const SampleSheet& sheet)
{
    SampleCanvas canvas(sheet.columns * sheet.cellWidth, sheet.rows * sheet.cellHeight);
    // Dark, saturated earth under a bright top edge: the ground stands out from the pale backdrops.
    uint32_t earth = ScaleColour(sheet.colour, 0.5f), top = ScaleColour(sheet.colour, 0.9f) + 0x383838;
    int w = sheet.cellWidth, h = sheet.cellHeight;
    for (int cell = 0; cell < sheet.cellCount && cell < sheet.columns * sheet.rows; cell++) {
        int x = (cell % sheet.columns) * w, y = (cell / sheet.columns) * h;
        canvas.Fill(x, y, w, h, WithAlpha(earth, 255));
        // Stones that differ from cell to cell, so that the palette's cells can be told apart.
        for (int k = 0; k < 3; k++) {
            uint32_t seed = (uint32_t)(cell * 7 + k * 13);
            canvas.Disc((float)(x + 5 + (int)(seed * 5 % (uint32_t)(w - 10))), (float)(y + 10 + (int)(seed * 3 % (uint32_t)(h - 14))),
                        2.5f, 2.0f, WithAlpha(ScaleColour(earth, 0.7f), 255));
        }
        canvas.Fill(x, y, w, 4, WithAlpha(top, 255));
        canvas.Fill(x, y + 4, w, 1, WithAlpha(ScaleColour(earth, 0.6f), 255));
        canvas.Fill(x + w - 1, y, 1, h, WithAlpha(ScaleColour(earth, 0.75f), 255));
        canvas.Fill(x, y + h - 1, w, 1, WithAlpha(ScaleColour(earth, 0.75f), 255));
        canvas.Text(x + 2, y + h - 7, std::to_string(cell).c_str(), 1, WithAlpha(ScaleColour(earth, 1.5f), 255));
    }
    return EncodeCanvasPng(canvas);
}
