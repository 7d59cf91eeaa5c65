#include "tools/sampledata/sample_images.h"
#include "platform/png_encode.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// A 3 x 5 pixel font: each glyph is five rows of three bits, top row first.
struct Glyph {
    char c;
    uint8_t rows[5];
};
static const Glyph Font[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'a', {2, 5, 7, 5, 5}}, {'b', {6, 5, 6, 5, 6}},
    {'c', {7, 4, 4, 4, 7}}, {'d', {6, 5, 5, 5, 6}}, {'e', {7, 4, 6, 4, 7}}, {'f', {7, 4, 6, 4, 4}},
    {'g', {7, 4, 5, 5, 7}}, {'h', {5, 5, 7, 5, 5}}, {'i', {7, 2, 2, 2, 7}}, {'j', {1, 1, 1, 5, 7}},
    {'k', {5, 5, 6, 5, 5}}, {'l', {4, 4, 4, 4, 7}}, {'m', {5, 7, 7, 5, 5}}, {'n', {6, 5, 5, 5, 5}},
    {'o', {7, 5, 5, 5, 7}}, {'p', {7, 5, 7, 4, 4}}, {'q', {7, 5, 5, 7, 1}}, {'r', {7, 5, 6, 5, 5}},
    {'s', {7, 4, 7, 1, 7}}, {'t', {7, 2, 2, 2, 2}}, {'u', {5, 5, 5, 5, 7}}, {'v', {5, 5, 5, 5, 2}},
    {'w', {5, 5, 7, 7, 5}}, {'x', {5, 5, 2, 5, 5}}, {'y', {5, 5, 2, 2, 2}}, {'z', {7, 1, 2, 4, 7}},
    {'_', {0, 0, 0, 0, 7}}, {'-', {0, 0, 7, 0, 0}}, {'.', {0, 0, 0, 0, 2}}, {'#', {5, 7, 5, 7, 5}},
    {'<', {1, 2, 4, 2, 1}}, {'>', {4, 2, 1, 2, 4}}, {'%', {5, 1, 2, 4, 5}}, {'!', {2, 2, 2, 0, 2}},
    {':', {0, 2, 0, 2, 0}},
};

static const uint8_t* GlyphRows(char c)
{
    if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
    for (const Glyph& g : Font)
        if (g.c == c) return g.rows;
    return nullptr;
}

struct Canvas {
    int width, height;
    std::vector<uint32_t> pixels;
    void Set(int x, int y, uint32_t colour)
    {
        if (x >= 0 && y >= 0 && x < width && y < height) pixels[(size_t)y * width + x] = colour;
    }
    void Fill(int x0, int y0, int w, int h, uint32_t colour)
    {
        for (int y = y0; y < y0 + h; y++)
            for (int x = x0; x < x0 + w; x++) Set(x, y, colour);
    }
    // Text at a scale that fits the cell: each font pixel becomes scale x scale pixels.
    void Text(int x, int y, const char* text, int scale, uint32_t colour)
    {
        for (; *text; text++, x += 4 * scale) {
            const uint8_t* rows = GlyphRows(*text);
            if (!rows) continue;
            for (int r = 0; r < 5; r++)
                for (int b = 0; b < 3; b++)
                    if (rows[r] & (4 >> b)) Fill(x + b * scale, y + r * scale, scale, scale, colour);
        }
    }
};

uint32_t SampleColour(const char* seed)
{
    uint32_t h = 2166136261u;
    for (; *seed; seed++) h = (h ^ (uint8_t)*seed) * 16777619u;
    // Mid-bright colours, never pure green, so the colour key only takes what is meant.
    uint32_t r = 64 + (h & 0x7f), g = 64 + ((h >> 8) & 0x7f), b = 64 + ((h >> 16) & 0x7f);
    return r << 16 | g << 8 | b;
}

static std::vector<uint8_t> EncodePng(const Canvas& canvas)
{
    std::vector<uint8_t> rgba((size_t)canvas.width * canvas.height * 4);
    for (size_t i = 0; i < canvas.pixels.size(); i++) {
        uint32_t c = canvas.pixels[i];
        rgba[i * 4] = (uint8_t)(c >> 16);
        rgba[i * 4 + 1] = (uint8_t)(c >> 8);
        rgba[i * 4 + 2] = (uint8_t)c;
        rgba[i * 4 + 3] = 255;
    }
    size_t size = 0;
    unsigned char* png = EncodePngImage(rgba.data(), canvas.width, canvas.height, 6, &size);
    std::vector<uint8_t> out(png, png + (png ? size : 0));
    free(png);
    return out;
}

// A triangle pointing left at the cell's middle height and a cross on the pivot.
static void DrawMotionMarks(Canvas& canvas, int x, int y, const SampleSheet& sheet, SamplePivot pivot)
{
    const uint32_t mark = 0xffffff, cross = 0xff2020;
    int middle = y + sheet.cellHeight / 2;
    for (int i = 0; i < 10; i++) canvas.Fill(x + 4 + i, middle - i / 2, 1, i + 1, mark);
    canvas.Fill(x + pivot.x - 6, y + pivot.y, 13, 1, cross);
    canvas.Fill(x + pivot.x, y + pivot.y - 6, 1, 13, cross);
}

std::vector<uint8_t> MakeSheetPng(const SampleSheet& sheet)
{
    Canvas canvas;
    canvas.width = sheet.columns * sheet.cellWidth;
    canvas.height = sheet.rows * sheet.cellHeight;
    canvas.pixels.assign((size_t)canvas.width * canvas.height, 0x00ff00);
    for (int cell = 0; cell < sheet.cellCount && cell < sheet.columns * sheet.rows; cell++) {
        int x = (cell % sheet.columns) * sheet.cellWidth;
        int y = (cell / sheet.columns) * sheet.cellHeight;
        canvas.Fill(x, y, sheet.cellWidth, sheet.cellHeight, sheet.colour);
        uint32_t border = (sheet.colour >> 1) & 0x7f7f7f;
        canvas.Fill(x, y, sheet.cellWidth, 1, border);
        canvas.Fill(x, y + sheet.cellHeight - 1, sheet.cellWidth, 1, border);
        canvas.Fill(x, y, 1, sheet.cellHeight, border);
        canvas.Fill(x + sheet.cellWidth - 1, y, 1, sheet.cellHeight, border);
        // A pure-green corner shows the colour key at work.
        int keyWidth = sheet.cellWidth / 8, keyHeight = sheet.cellHeight / 8;
        canvas.Fill(x + sheet.cellWidth - 1 - keyWidth, y + sheet.cellHeight - 1 - keyHeight, keyWidth, keyHeight, 0x00ff00);
        if (sheet.pivots) DrawMotionMarks(canvas, x, y, sheet, sheet.pivots[cell]);
        char label[48];
        snprintf(label, sizeof label, "%s", sheet.label ? sheet.label : "");
        char number[32];
        if (sheet.cellLabels && sheet.cellLabels[cell]) snprintf(number, sizeof number, "%s", sheet.cellLabels[cell]);
        else snprintf(number, sizeof number, "#%d", cell);
        int scale = sheet.cellWidth >= 160 && sheet.cellHeight >= 40 ? 3 : sheet.cellWidth >= 64 && sheet.cellHeight >= 24 ? 2 : 1;
        int textHeight = 6 * scale;
        int length = (int)strlen(number);
        if (sheet.cellLabels && sheet.cellLabels[cell] && length <= 2) {
            // A digit, letter or mark alone, as large as the cell holds, so a screenshot reads it.
            int big = std::min((sheet.cellWidth - 4) / (4 * length), (sheet.cellHeight - 4) / 6);
            big = std::max(1, std::min(big, 6));
            canvas.Text(x + (sheet.cellWidth - (4 * length - 1) * big) / 2, y + (sheet.cellHeight - 5 * big) / 2, number,
                        big, 0xffffff);
        } else if (sheet.cellHeight >= 2 * textHeight + 4) {
            canvas.Text(x + 3, y + 3, label, scale, 0xffffff);
            canvas.Text(x + 3, y + 3 + textHeight, number, scale, 0xffffff);
        } else if (sheet.cellHeight >= textHeight) {
            canvas.Text(x + 3, y + (sheet.cellHeight - 5 * scale) / 2, number, scale, 0xffffff);
        }
    }
    return EncodePng(canvas);
}

std::vector<uint8_t> MakeBlobSheetPng(const SampleSheet& sheet)
{
    Canvas canvas;
    canvas.width = sheet.columns * sheet.cellWidth;
    canvas.height = sheet.rows * sheet.cellHeight;
    canvas.pixels.assign((size_t)canvas.width * canvas.height, 0x00ff00);
    // The sheet's colour at full brightness: its largest channel raised to 255.
    float r = (float)(sheet.colour >> 16 & 255), g = (float)(sheet.colour >> 8 & 255), b = (float)(sheet.colour & 255);
    float lift = 255.0f / std::max(r, std::max(g, b));
    r *= lift, g *= lift, b *= lift;
    const uint32_t ink = 0x202020;
    for (int cell = 0; cell < sheet.cellCount && cell < sheet.columns * sheet.rows; cell++) {
        int x0 = (cell % sheet.columns) * sheet.cellWidth;
        int y0 = (cell / sheet.columns) * sheet.cellHeight;
        float rx = sheet.cellWidth * 0.5f - 1, ry = sheet.cellHeight * 0.5f - 1;
        float cx = x0 + sheet.cellWidth * 0.5f, cy = y0 + sheet.cellHeight * 0.5f;
        for (int y = y0; y < y0 + sheet.cellHeight; y++)
            for (int x = x0; x < x0 + sheet.cellWidth; x++) {
                float dx = ((float)x + 0.5f - cx) / rx, dy = ((float)y + 0.5f - cy) / ry;
                float d = dx * dx + dy * dy;
                if (d >= 1) continue;
                // Dim at the rim, white-hot at the centre.
                float k = 1 - d;
                float rim = 0.35f + 0.65f * k, hot = 200.0f * k * k * k;
                uint32_t pr = (uint32_t)std::min(255.0f, r * rim + hot), pg = (uint32_t)std::min(255.0f, g * rim + hot),
                         pb = (uint32_t)std::min(255.0f, b * rim + hot);
                uint32_t colour = pr << 16 | pg << 8 | pb;
                canvas.Set(x, y, colour == 0x00ff00 ? 0x00fe00 : colour);
            }
        // The arrow: a triangle in the right half whose tip touches the rim's inner part.
        int tail = (int)(cx + rx * 0.3f), tip = (int)(cx + rx * 0.85f);
        float halfHeight = ry * 0.45f;
        for (int x = tail; x <= tip; x++) {
            int h = (int)(halfHeight * (float)(tip - x) / (float)std::max(1, tip - tail));
            canvas.Fill(x, (int)cy - h, 1, 2 * h + 1, ink);
        }
        char number[16];
        snprintf(number, sizeof number, "%d", cell);
        int scale = sheet.cellHeight >= 48 ? 2 : 1;
        canvas.Text((int)(cx - rx * 0.5f), (int)cy - 5 * scale / 2, number, scale, ink);
    }
    return EncodePng(canvas);
}

static uint32_t ScaleColour(uint32_t colour, float factor)
{
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        float c = (float)((colour >> shift) & 255) * factor;
        out |= (uint32_t)(c > 255.0f ? 255.0f : c) << shift;
    }
    // Never pure green: the colour key would take it.
    return out == 0x00ff00 ? 0x00fe00 : out;
}

std::vector<uint8_t> MakeBackdropPng(const SampleBackdrop& layer)
{
    Canvas canvas;
    canvas.width = layer.width;
    canvas.height = layer.height;
    canvas.pixels.assign((size_t)layer.width * layer.height, 0x00ff00);
    float cx = layer.width * 0.5f, cy = layer.height * 0.5f;
    for (int y = 0; y < layer.height; y++) {
        for (int x = 0; x < layer.width; x++) {
            float fy = (float)y / (float)layer.height;
            switch (layer.shape) {
            case BackdropSky:
                canvas.Set(x, y, ScaleColour(layer.colour, 1.25f - 0.6f * fy));
                break;
            case BackdropHills: {
                // Two waves whose periods divide the width, so copies side by side join up.
                float a = 6.2831853f * (float)x / (float)layer.width;
                float wave = 0.5f + 0.3f * sinf(2.0f * a) + 0.2f * sinf(5.0f * a + 1.0f);
                float ridge = layer.ridgeTop + (layer.ridgeBottom - layer.ridgeTop) * wave;
                if (fy >= ridge) canvas.Set(x, y, ScaleColour(layer.colour, 1.0f - 0.5f * (fy - ridge)));
                break;
            }
            case BackdropGlow: {
                float dx = ((float)x - cx) / cx, dy = ((float)y - cy) / cy;
                float d = 1.0f - (dx * dx + dy * dy);
                canvas.Set(x, y, ScaleColour(layer.colour, d > 0 ? d : 0));
                break;
            }
            }
        }
    }
    if (layer.shape != BackdropGlow && layer.label) {
        int scale = layer.width >= 400 ? 3 : 2;
        int top = layer.shape == BackdropHills ? (int)(layer.ridgeBottom * layer.height) + 4 : 4;
        canvas.Text(8, top, layer.label, scale, 0xffffff);
    }
    return EncodePng(canvas);
}

std::vector<uint8_t> MakeWordSheetPng(const SampleSheet& sheet, const std::vector<std::string>& words, bool keyed)
{
    Canvas canvas;
    canvas.width = sheet.columns * sheet.cellWidth;
    canvas.height = sheet.rows * sheet.cellHeight;
    canvas.pixels.assign((size_t)canvas.width * canvas.height, 0x00ff00);
    uint32_t ink = keyed ? sheet.colour : 0xffffff;
    for (int cell = 0; cell < sheet.cellCount && cell < sheet.columns * sheet.rows; cell++) {
        int x = (cell % sheet.columns) * sheet.cellWidth;
        int y = (cell / sheet.columns) * sheet.cellHeight;
        if (!keyed) {
            canvas.Fill(x, y, sheet.cellWidth, sheet.cellHeight, sheet.colour);
            uint32_t border = (sheet.colour >> 1) & 0x7f7f7f;
            canvas.Fill(x, y, sheet.cellWidth, 2, border);
            canvas.Fill(x, y + sheet.cellHeight - 2, sheet.cellWidth, 2, border);
        }
        const std::string& word = cell < (int)words.size() ? words[cell] : words.back();
        int length = (int)word.size();
        // The largest whole scale at which the word fits the cell with a margin.
        int scale = 1;
        while (length > 0 && (scale + 1) * (4 * length - 1) <= sheet.cellWidth - 4 && (scale + 1) * 5 <= sheet.cellHeight - 4)
            scale++;
        int textWidth = scale * (4 * length - 1);
        int left = x + (sheet.cellWidth - textWidth) / 2, top = y + (sheet.cellHeight - 5 * scale) / 2;
        if (keyed) canvas.Text(left + scale / 2 + 1, top + scale / 2 + 1, word.c_str(), scale, 0x202020);
        canvas.Text(left, top, word.c_str(), scale, ink);
    }
    return EncodePng(canvas);
}
