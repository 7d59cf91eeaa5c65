#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include "platform/draw_trace.h"
#include "platform/frame_repeat.h"
#include "platform/graphics.h"
#include "platform/image_pass.h"
#include "platform/internal.h"
#include "platform/log.h"
#include "platform/text.h"
#include "platform/text_encoding.h"

// The default face, looked for where Debian's fonts-ipafont-gothic puts it.
static const char* const FontPaths[] = {
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
    "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
};

enum {
    AtlasSize = 1024, GlyphSlots = 4096, MaxTextBytes = 4096, MaxGlyphSide = 200, BoldThickness = 7,
};

// A glyph in the atlas: its body and its edge ring in two cells of the same size side by side,
// each with a one-pixel margin so the ring fits.
struct Glyph {
    uint32_t code;   // 0 for a free slot
    int atlasX, atlasY, width, height;
    int left, top, advance;
};

struct FontState {
    int size, thickness, style;
    FT_Library library;
    FT_Face face;
    int faceMissing;   // looked for and not found: logged once
    int atlas;         // kit texture, or -1
    int shelfX, shelfY, shelfHeight;
    Glyph glyphs[GlyphSlots];
    int glyphCount;
};

static FontState Font = {12, 6, FontEdged | FontAntialiased, nullptr, nullptr, 0, -1, 0, 0, 0, {}, 0};
static const char* FacePath;   // the file the face came from
// In pages of their own, which the leak check at exit does not read.
enum { GlyphPixelBytes = (MaxGlyphSide + 2) * 2 * (MaxGlyphSide + 2) * 4 };
static uint8_t (&GlyphPixels)[GlyphPixelBytes] = MappedArray<uint8_t[GlyphPixelBytes]>();

// Every glyph is made again at the new settings.
static void ForgetGlyphs()
{
    if (Font.glyphCount) FlushBatch();
    memset(Font.glyphs, 0, sizeof Font.glyphs);
    Font.glyphCount = 0;
    Font.shelfX = Font.shelfY = Font.shelfHeight = 0;
    if (Font.face) FT_Set_Pixel_Sizes(Font.face, 0, (FT_UInt)Font.size);
}

void SetDefaultFontSize(int size)
{
    if (size < 1 || size > 128 || size == Font.size) return;
    Font.size = size;
    ForgetGlyphs();
}

void SetDefaultFontThickness(int thickness)
{
    if (thickness < 0 || thickness > 9 || thickness == Font.thickness) return;
    Font.thickness = thickness;
    ForgetGlyphs();
}

void SetDefaultFontStyle(int style)
{
    style &= FontEdged | FontAntialiased;
    if (style == Font.style) return;
    Font.style = style;
    ForgetGlyphs();
}

void StopKitText()
{
    // The atlas goes with the kit's texture table; the face stays for the next start.
    Font.atlas = -1;
    memset(Font.glyphs, 0, sizeof Font.glyphs);
    Font.glyphCount = 0;
    Font.shelfX = Font.shelfY = Font.shelfHeight = 0;
}

static int OpenFace()
{
    if (Font.face) return 0;
    if (Font.faceMissing) return -1;
    if (!Font.library && FT_Init_FreeType(&Font.library) != 0) Font.library = nullptr;
    for (const char* path : FontPaths)
        if (Font.library && FT_New_Face(Font.library, path, 0, &Font.face) == 0) {
            FacePath = path;
            break;
        }
    if (!Font.face) {
        Font.faceMissing = 1;
        AppendKitLog("no Japanese gothic font found (fonts-ipafont-gothic): text is not drawn\n");
        return -1;
    }
    FT_Set_Pixel_Sizes(Font.face, 0, (FT_UInt)Font.size);
    return 0;
}

static int OpenAtlas()
{
    if (Font.atlas >= 0) return 0;
    Font.atlas = NewKitTexture(AtlasSize, AtlasSize, nullptr, 0, 1);
    return Font.atlas >= 0 ? 0 : -1;
}

// Coverage of the rendered glyph at (x, y), 0..255; outside it 0.
static int Coverage(const FT_Bitmap& b, int x, int y)
{
    if (x < 0 || y < 0 || x >= (int)b.width || y >= (int)b.rows) return 0;
    const unsigned char* row = b.buffer + (ptrdiff_t)y * b.pitch;
    if (b.pixel_mode == FT_PIXEL_MODE_MONO) return row[x >> 3] & (0x80 >> (x & 7)) ? 255 : 0;
    return row[x];
}

// Room on the atlas shelves for a w x h block; when the atlas is full it starts over.
static int PlaceInAtlas(int w, int h, int* x, int* y)
{
    if (Font.shelfX + w > AtlasSize) {
        Font.shelfY += Font.shelfHeight;
        Font.shelfX = Font.shelfHeight = 0;
    }
    if (Font.shelfY + h > AtlasSize || Font.glyphCount >= GlyphSlots / 2) return -1;
    *x = Font.shelfX;
    *y = Font.shelfY;
    Font.shelfX += w;
    if (h > Font.shelfHeight) Font.shelfHeight = h;
    return 0;
}

static int RasteriseGlyph(uint32_t code, Glyph* g)
{
    FT_Int32 flags = Font.style & FontAntialiased ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO;
    if (FT_Load_Char(Font.face, code, FT_LOAD_DEFAULT | flags) != 0) return -1;
    FT_GlyphSlot slot = Font.face->glyph;
    if (Font.thickness >= BoldThickness && slot->format == FT_GLYPH_FORMAT_OUTLINE)
        FT_Outline_Embolden(&slot->outline, Font.size * 4);   // 1/16 of the em, in 26.6 units
    FT_Render_Mode mode = Font.style & FontAntialiased ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO;
    if (FT_Render_Glyph(slot, mode) != 0) return -1;
    const FT_Bitmap& b = slot->bitmap;
    if ((int)b.width > MaxGlyphSide || (int)b.rows > MaxGlyphSide) return -1;
    int w = (int)b.width + 2, h = (int)b.rows + 2;
    g->code = code;
    g->width = w;
    g->height = h;
    g->left = slot->bitmap_left - 1;
    g->top = slot->bitmap_top + 1;
    g->advance = (int)(slot->advance.x >> 6);
    if (PlaceInAtlas(w * 2, h, &g->atlasX, &g->atlasY) != 0) return 1;
    // White pixels whose alpha is the coverage: the body on the left, the ring (the body grown
    // by one pixel every way) on the right.
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            int body = Coverage(b, x - 1, y - 1), ring = 0;
            for (int dy = -1; dy <= 1; dy++)
                for (int dx = -1; dx <= 1; dx++) {
                    int c = Coverage(b, x - 1 + dx, y - 1 + dy);
                    if (c > ring) ring = c;
                }
            uint8_t* p = &GlyphPixels[((size_t)y * w * 2 + x) * 4];
            p[0] = p[1] = p[2] = p[w * 4] = p[w * 4 + 1] = p[w * 4 + 2] = 255;
            p[3] = (uint8_t)body;
            p[w * 4 + 3] = (uint8_t)ring;
        }
    WriteKitTexels(Font.atlas, g->atlasX, g->atlasY, w * 2, h, GlyphPixels);
    Font.glyphCount++;
    return 0;
}

static const Glyph* FindGlyph(uint32_t code)
{
    for (int attempt = 0; attempt < 2; attempt++) {
        uint32_t slot = code * 2654435761u % GlyphSlots;
        while (Font.glyphs[slot].code && Font.glyphs[slot].code != code) slot = (slot + 1) % GlyphSlots;
        if (Font.glyphs[slot].code == code) return &Font.glyphs[slot];
        Glyph g = {};
        int made = RasteriseGlyph(code, &g);
        if (made < 0) return nullptr;
        if (made == 0) {
            Font.glyphs[slot] = g;
            return &Font.glyphs[slot];
        }
        ForgetGlyphs();   // the atlas is full: start it again with the glyphs in use now
    }
    return nullptr;
}

// Lays out the text and draws one layer of it: the rings or the bodies. Returns the width of
// the widest line.
static int LayOutText(int x, int y, const char* utf8, int ring, unsigned int color, int draw)
{
    const DrawSource atlas = {Font.atlas, 0, 0, AtlasSize, AtlasSize, 0, 0, {}, {}, {}, {}};
    int ascender = (int)(Font.face->size->metrics.ascender >> 6);
    int lineHeight = (int)(Font.face->size->metrics.height >> 6);
    int penX = x, baseline = y + ascender, widest = 0;
    for (const char* p = utf8; *p;) {
        uint32_t code = NextUtf8CodePoint(&p);
        if (code == '\n') {
            penX = x;
            baseline += lineHeight;
            continue;
        }
        const Glyph* g = FindGlyph(code);
        if (!g) continue;
        if (draw && g->width > 2) {
            float x1 = (float)(penX + g->left), y1 = (float)(baseline - g->top);
            float x2 = x1 + g->width, y2 = y1 + g->height;
            float u1 = (float)(g->atlasX + (ring ? g->width : 0)), v1 = (float)g->atlasY;
            FanVertex box[4];
            PutFanBox(box, x1, y1, x2, y2, u1, v1, u1 + g->width, v1 + g->height, color);
            EmitFan(atlas, box, 4, 1, 0);
        }
        penX += g->advance;
        if (penX - x > widest) widest = penX - x;
    }
    return widest;
}

static int DrawText(int x, int y, const char* text, unsigned int color, int edged, unsigned int edgeColor)
{
    if (!text || !IsKitGraphicsReady() || OpenFace() != 0 || OpenAtlas() != 0) return -1;
    // Glyphs made before the device waited in the atlas's picture: a rasterised draw reads them.
    if (!KitTest.skipRasterizing) SettleKitTexture(Font.atlas);
    char utf8[MaxTextBytes];
    ShiftJisToUtf8(text, utf8, sizeof utf8);
    if (DrawTraceOn) {
        DrawTraceEntry e = {};
        e.operation = TraceDrawText;
        e.x[0] = (float)x;
        e.y[0] = (float)y;
        e.pointCount = 1;
        e.color = color;
        e.transparent = 1;
        RecordDraw(&e);
    }
    int mode = DrawState.blendMode;
    if (mode == BlendNone) DrawState.blendMode = BlendAlpha;
    if (edged) LayOutText(x, y, utf8, 1, edgeColor, 1);
    LayOutText(x, y, utf8, 0, color, 1);
    DrawState.blendMode = mode;
    return 0;
}

int DrawTextEdged(int x, int y, const char* text, unsigned int color, unsigned int edgeColor)
{
    return DrawText(x, y, text, color, 1, edgeColor);
}

int DrawTextFormatted(int x, int y, unsigned int color, const char* format, ...)
{
    if (!format) return -1;
    char text[MaxTextBytes];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    return DrawText(x, y, text, color, Font.style & FontEdged, 0);
}

int GetTextWidth(const char* text)
{
    if (!text || !IsKitGraphicsReady() || OpenFace() != 0 || OpenAtlas() != 0) return -1;
    char utf8[MaxTextBytes];
    ShiftJisToUtf8(text, utf8, sizeof utf8);
    return LayOutText(0, 0, utf8, 0, 0, 0);
}

const char* DefaultFontFile()
{
    return OpenFace() == 0 ? FacePath : nullptr;
}
