/*
 * Draws on the canvas and encodes it as a PNG. Fill, Frame and Text overwrite pixels outright,
 * alpha included. Disc and Line test each pixel centre in a bounding box and blend hits through
 * Over. Text stamps glyphs from the built-in font through Fill, and EncodeCanvasPng turns the
 * 0xAARRGGBB pixels into RGBA bytes for the encoder.
 */
#include "tools/sampledata/sample_canvas.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include "platform/png_encode.h"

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
    {':', {0, 2, 0, 2, 0}}, {'|', {2, 2, 2, 2, 2}}, {'/', {1, 1, 2, 4, 4}}, {'?', {7, 1, 3, 0, 2}},
    {',', {0, 0, 0, 2, 4}}, {'\'', {2, 2, 0, 0, 0}},
};

static const uint8_t* GlyphRows(char c)
{
    // Upper-case letters fold to lower case, so both share a glyph. Any other character not in the
    // table gives null.
    if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
    for (const Glyph& g : Font)
        if (g.c == c) return g.rows;
    return nullptr;
}

uint32_t ScaleColour(uint32_t rgb, float factor)
{
    uint32_t out = 0;
    // Only bits 0 to 23 are scaled and kept, so any alpha in rgb is dropped. For example, a
    // channel of 0xc0 times 1.5 is 288, which clamps to 255.
    for (int shift = 0; shift <= 16; shift += 8) {
        float c = (float)((rgb >> shift) & 255) * factor;
        out |= (uint32_t)(c > 255.0f ? 255.0f : c < 0.0f ? 0.0f : c) << shift;
    }
    return out;
}

void SampleCanvas::Over(int x, int y, uint32_t argb)
{
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint32_t& p = pixels[(size_t)y * width + x];
    // This is straight-alpha "over": the output alpha is a + b(1-a), and each channel is the
    // alpha-weighted mix divided by it. White at alpha 128 over opaque black gives out 1 and red
    // 128.
    float a = (float)(argb >> 24) / 255.0f, b = (float)(p >> 24) / 255.0f;
    float out = a + b * (1 - a);
    // When both colours are fully transparent, the pixel stays as it is and the division below is
    // never reached.
    if (out <= 0) return;
    uint32_t result = (uint32_t)(out * 255.0f + 0.5f) << 24;
    for (int shift = 0; shift <= 16; shift += 8) {
        float c = ((float)((argb >> shift) & 255) * a + (float)((p >> shift) & 255) * b * (1 - a)) / out;
        result |= (uint32_t)(c + 0.5f) << shift;
    }
    p = result;
}

void SampleCanvas::Fill(int x0, int y0, int w, int h, uint32_t argb)
{
    // Writes argb with no blending, clipped to the canvas. A zero or negative w or h fills
    // nothing.
    for (int y = std::max(0, y0); y < std::min(height, y0 + h); y++)
        for (int x = std::max(0, x0); x < std::min(width, x0 + w); x++) pixels[(size_t)y * width + x] = argb;
}

void SampleCanvas::Frame(int x0, int y0, int w, int h, int thickness, uint32_t argb)
{
    // The corners are filled twice, which changes nothing because Fill overwrites.
    Fill(x0, y0, w, thickness, argb);
    Fill(x0, y0 + h - thickness, w, thickness, argb);
    Fill(x0, y0, thickness, h, argb);
    Fill(x0 + w - thickness, y0, thickness, h, argb);
}

void SampleCanvas::Disc(float cx, float cy, float rx, float ry, uint32_t argb)
{
    if (rx <= 0 || ry <= 0) return;
    // Scans the bounding box one pixel wider on each side, so truncating the bounds cannot cut off
    // the rim.
    for (int y = (int)(cy - ry) - 1; y <= (int)(cy + ry) + 1; y++)
        for (int x = (int)(cx - rx) - 1; x <= (int)(cx + rx) + 1; x++) {
            float dx = ((float)x + 0.5f - cx) / rx, dy = ((float)y + 0.5f - cy) / ry;
            // Distance outside the rim in pixels, roughly.
            float edge = (std::sqrt(dx * dx + dy * dy) - 1) * std::min(rx, ry);
            // Scaling by min(rx, ry) keeps the sign, so this tests only whether the pixel centre
            // lies inside the ellipse.
            if (edge <= 0) Over(x, y, argb);
        }
}

void SampleCanvas::Line(float x0, float y0, float x1, float y1, float thickness, uint32_t argb)
{
    float half = thickness * 0.5f;
    // The floor on length2 keeps a zero-length line from dividing by zero. Such a line draws a dot
    // of radius half.
    float dx = x1 - x0, dy = y1 - y0, length2 = std::max(1e-6f, dx * dx + dy * dy);
    int left = (int)(std::min(x0, x1) - half) - 1, right = (int)(std::max(x0, x1) + half) + 1;
    int top = (int)(std::min(y0, y1) - half) - 1, bottom = (int)(std::max(y0, y1) + half) + 1;
    for (int y = top; y <= bottom; y++)
        for (int x = left; x <= right; x++) {
            float px = (float)x + 0.5f - x0, py = (float)y + 0.5f - y0;
            // t projects the pixel centre onto the segment and is clamped to its ends, so the
            // distance test gives round caps.
            float t = std::clamp((px * dx + py * dy) / length2, 0.0f, 1.0f);
            float ex = px - t * dx, ey = py - t * dy;
            if (ex * ex + ey * ey <= half * half) Over(x, y, argb);
        }
}

void SampleCanvas::Text(int x, int y, const char* text, int scale, uint32_t argb)
{
    // Each character advances 4*scale (three glyph columns and a gap), which matches TextWidth. A
    // character missing from the font still advances.
    for (; *text; text++, x += 4 * scale) {
        const uint8_t* rows = GlyphRows(*text);
        if (!rows) continue;
        // Bit value 4 is the glyph's leftmost column.
        for (int r = 0; r < 5; r++)
            for (int b = 0; b < 3; b++)
                if (rows[r] & (4 >> b)) Fill(x + b * scale, y + r * scale, scale, scale, argb);
    }
}

std::vector<uint8_t> EncodeCanvasPng(const SampleCanvas& canvas)
{
    std::vector<uint8_t> rgba((size_t)canvas.width * canvas.height * 4);
    for (size_t i = 0; i < canvas.pixels.size(); i++) {
        uint32_t c = canvas.pixels[i];
        // Never a visible pure green: the game's colour key would take it.
        if ((c & 0xffffff) == 0x00ff00 && (c >> 24) != 0) c -= 0x100;
        // The step above turns a visible 0x00ff00 into 0x00fe00. The bytes then go out as red,
        // green, blue, alpha.
        rgba[i * 4] = (uint8_t)(c >> 16);
        rgba[i * 4 + 1] = (uint8_t)(c >> 8);
        rgba[i * 4 + 2] = (uint8_t)c;
        rgba[i * 4 + 3] = (uint8_t)(c >> 24);
    }
    size_t size = 0;
    unsigned char* png = EncodePngImage(rgba.data(), canvas.width, canvas.height, 6, &size);
    // A null result from the encoder gives an empty vector, and the encoder's buffer is released
    // with free.
    std::vector<uint8_t> out(png, png + (png ? size : 0));
    free(png);
    return out;
}
