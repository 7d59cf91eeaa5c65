#include <ft2build.h>
#include FT_FREETYPE_H
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "platform/png_encode.h"
#include "platform/text.h"
#include "platform/text_encoding.h"
#include "stage/story/story.h"
#include "tools/sampledata/sample_data.h"

enum { FontPictureRows = (FontPictureGlyphs + FontPictureColumns - 1) / FontPictureColumns, GlyphPixelSize = 20 };

// Whether the code is a character of Shift-JIS at all (a lead byte and a valid second byte).
static bool IsShiftJisCode(uint32_t code)
{
    unsigned lead = code >> 8, trail = code & 0xff;
    bool leadOk = (lead >= 0x81 && lead <= 0x9f) || (lead >= 0xe0 && lead <= 0xfc);
    return leadOk && trail >= 0x40 && trail <= 0xfc && trail != 0x7f;
}

// The face the game draws its text with, opened once for the whole run; null without it.
static FT_Face GlyphFace()
{
    static FT_Library library;
    static FT_Face face;
    static bool tried;
    if (tried) return face;
    tried = true;
    const char* file = DefaultFontFile();
    if (!file || FT_Init_FreeType(&library) != 0) return nullptr;
    if (FT_New_Face(library, file, 0, &face) != 0) face = nullptr;
    return face;
}

// One Shift-JIS character alone in that face, as coverage (0..255) in a glyph cell: centred on
// its advance, its baseline at 7/8 of the size. -1 (the cell left blank) without the face or a glyph for the character.
static int RenderGlyphCoverage(const char* character, unsigned char* coverage)
{
    memset(coverage, 0, FontGlyphSide * FontGlyphSide);
    FT_Face face = GlyphFace();
    if (!face) return -1;
    char utf8[8];
    ShiftJisToUtf8(character, utf8, sizeof utf8);
    const char* p = utf8;
    uint32_t code = NextUtf8CodePoint(&p);
    FT_Set_Pixel_Sizes(face, 0, GlyphPixelSize);
    if (FT_Get_Char_Index(face, code) == 0 || FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) return -1;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& b = slot->bitmap;
    int left = (FontGlyphSide - (int)(slot->advance.x >> 6)) / 2 + slot->bitmap_left;
    int top = GlyphPixelSize * 7 / 8 - slot->bitmap_top;
    for (int y = 0; y < (int)b.rows; y++) {
        const unsigned char* row = b.buffer + (ptrdiff_t)y * b.pitch;
        for (int x = 0; x < (int)b.width; x++) {
            int cellX = x + left, cellY = y + top;
            if (cellX < 0 || cellY < 0 || cellX >= FontGlyphSide || cellY >= FontGlyphSide) continue;
            bool mono = b.pixel_mode == FT_PIXEL_MODE_MONO;
            coverage[cellY * FontGlyphSide + cellX] = mono ? (row[x >> 3] & (0x80 >> (x & 7)) ? 255 : 0) : row[x];
        }
    }
    return 0;
}

// Without the font a code still gets a mark of its own: its glyph number as a 4 x 4 bit pattern.
static void MarkGlyph(uint32_t number, unsigned char* coverage)
{
    for (int bit = 0; bit < 16; bit++) {
        if (!(number >> bit & 1)) continue;
        int x0 = 2 + bit % 4 * 5, y0 = 2 + bit / 4 * 5;
        for (int y = y0; y < y0 + 4; y++)
            for (int x = x0; x < x0 + 4; x++) coverage[y * FontGlyphSide + x] = 255;
    }
}

// One font picture: the glyphs of the codes FontFirstCode + first .. + first + 4,277, in the
// colour given, on transparent black.
static std::vector<uint8_t> MakeFontPicture(int first, uint32_t colour)
{
    int width = (int)FontPictureColumns * FontGlyphSide, height = (int)FontPictureRows * FontGlyphSide;
    std::vector<unsigned char> rgba((size_t)width * height * 4, 0);
    unsigned char coverage[FontGlyphSide * FontGlyphSide];
    for (int cell = 0; cell < FontPictureGlyphs; cell++) {
        uint32_t code = FontFirstCode + (uint32_t)(first + cell);
        if (!IsShiftJisCode(code)) continue;
        char character[3] = {(char)(code >> 8), (char)(code & 0xff), 0};
        if (RenderGlyphCoverage(character, coverage) != 0) MarkGlyph((uint32_t)(first + cell), coverage);
        int left = cell % FontPictureColumns * FontGlyphSide, top = cell / FontPictureColumns * FontGlyphSide;
        for (int y = 0; y < FontGlyphSide; y++)
            for (int x = 0; x < FontGlyphSide; x++) {
                unsigned char* p = &rgba[((size_t)(top + y) * width + left + x) * 4];
                p[0] = (unsigned char)(colour >> 16);
                p[1] = (unsigned char)(colour >> 8);
                p[2] = (unsigned char)colour;
                p[3] = coverage[y * FontGlyphSide + x];
            }
    }
    size_t size = 0;
    unsigned char* png = EncodePngImage(rgba.data(), width, height, 6, &size);
    std::vector<uint8_t> out(png, png + (png ? size : 0));
    free(png);
    return out;
}

// The message window's fonts: white for the left speakers ("a"), a pale rose for the right ("b").
void AddFontSampleFiles(SampleDataSet& set)
{
    for (int picture = 0; picture < 2; picture++) {
        char path[32];
        snprintf(path, sizeof path, "Resource\\Fnt\\a%d.dat", picture);
        set.Add(path, MakeFontPicture(picture * FontPictureGlyphs, 0xffffff));
        snprintf(path, sizeof path, "Resource\\Fnt\\b%d.dat", picture);
        set.Add(path, MakeFontPicture(picture * FontPictureGlyphs, 0xffe0e8));
    }
}
