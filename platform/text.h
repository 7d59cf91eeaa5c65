// Text in the kit's default font: a Japanese gothic face (IPA Gothic) drawn with FreeType, from
// Shift-JIS strings. Glyphs are rasterised once into an atlas texture and drawn from it.
#pragma once

// Style bits of SetDefaultFontStyle: 3 is edged and anti-aliased.
enum FontStyleBits { FontEdged = 1, FontAntialiased = 2 };

void SetDefaultFontSize(int size);             // pixels per em, 1..128 (12 by default)
// 0..9, as the game counts weight: 7 and above draw bold (6 by default, a regular weight).
void SetDefaultFontThickness(int thickness);
void SetDefaultFontStyle(int style);           // FontStyleBits (3 by default)

// (x, y) is the top-left of the first line; '\n' starts a new line. The edge is a one-pixel ring
// around every glyph in the edge colour, drawn under all the glyphs of the string. Text draws
// under the blend state like an image, with the plain mode taken as alpha so that anti-aliased
// pixels blend. -1 when the font cannot be had (logged once), else 0.
int DrawTextEdged(int x, int y, const char* text, unsigned int color, unsigned int edgeColor = 0);
// printf-style; edged when the style says so (edge in black).
int DrawTextFormatted(int x, int y, unsigned int color, const char* format, ...);
// Width in pixels of the longest line of the text in the default font; -1 without a font.
int GetTextWidth(const char* text);
// The file of the default face, null when none is found (logged once). Needs no window: the
// sample data draws its font pictures from it.
const char* DefaultFontFile();
