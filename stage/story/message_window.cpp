// The message window: a balloon with a tail beside the speaker for talks, a compact window in the
// bottom corner for situation lines, with the speaker's portrait and the page of the message grid
// drawn from the game's font pictures. It keeps no state of its own: every frame it is drawn from
// the interpreter's, so it slides, grows and shrinks as the script goes on. Only its body, the
// costly part, stays built in its target while the window stands still.
#include <algorithm>
#include <cstdio>
#include "core/core.h"
#include "core/resources.h"
#include "enemies/enemies.h"
#include "platform/graphics.h"
#include "platform/image_effects.h"
#include "platform/images.h"
#include "player/player.h"
#include "render/render.h"
#include "stage/stage.h"
#include "stage/story/story.h"

enum {
    ScreenWidth = 800,
    ScreenHeight = 450,
    FrameCell = 16,            // the frame's corner and edge cells
    MaskCells = 8,             // cells 8..15 are the frame as a mask
    TailWidth = 20,
    WindowPadding = 118,       // the portrait's room and the margins beside the text
    TextLeft = 113,
    TalkMinWidth = 192,
    TalkBodyAlpha = 234,
    LineBodyAlpha = 192,
    PortraitCount = 10,
    GrowFrames = 6,            // a new page's window grows or shrinks over these frames
    SlideFrames = 12,
};

uint8_t MessageWindowWholeBody;

// The font pictures in the order they are loaded: both pages of face 1 ("b"), of face 0 ("a")
// after each.
static void MessageFontPath(int order, int* face, int* page, char* path, size_t size)
{
    *page = order / 2;
    *face = order % 2 == 0 ? 1 : 0;
    snprintf(path, size, "Resource\\Fnt\\%c%d.dat", *face ? 'b' : 'a', *page);
}

void LoadMessageFonts()
{
    for (int order = 0; order < 4; order++) {
        int face = 0, page = 0;
        char path[32];
        MessageFontPath(order, &face, &page, path, sizeof path);
        MessageFontImages[face][page] = LoadImageFile(path);
    }
}

void PrefetchMessageFonts()
{
    for (int order = 0; order < 4; order++) {
        int face = 0, page = 0;
        char path[32];
        MessageFontPath(order, &face, &page, path, sizeof path);
        PrefetchPicture(path);
    }
}

struct WindowPlace {
    int x, bottom, width, height;
    int tailX;          // -1: no tail
    int flipped;        // the portrait on the right, the text from the left edge
    int bodyLimit;      // the body's alpha at rest
    bool line;          // the situation-line layout
};

// The fade step of the slide: 0 at rest, 12 out of sight.
static int SlideFade(int s)
{
    return s > 0 ? s : s < 0 ? s + SlideFrames : 0;
}

// How far the slide has carried the window from its place, in pixels.
static int SlideOffset(int s)
{
    if (s > 0) return s * s * 12 / 144;
    if (s < 0) return 12 - s * s * 12 / 144;
    return 0;
}

// The speaker's point on the screen and the screen column right of which the window flips, or
// false when the speaker has no live record.
static bool SpeakerPoint(int speaker, int* sx, int* sy, int* flipAt)
{
    float x, y;
    if (speaker == 1) {
        x = Player.x;
        y = Player.y;
        *flipAt = 450;
    } else if (speaker == 2) {
        x = EnemyRecords[0].E_X;
        y = EnemyRecords[0].E_Y;
        *flipAt = 350;
    } else {
        int index = EnemyRegistry[speaker - 2];
        if (index < 0 || index >= EnemyRecordCount || EnemyRecords[index].state == EnemyStateFree) return false;
        x = EnemyRecords[index].E_X;
        y = EnemyRecords[index].E_Y;
        *flipAt = 400;
    }
    *sx = WholePixels(x - CameraX);
    *sy = WholePixels(y - CameraY);
    return true;
}

static int Clamp(int value, int low, int high)
{
    return value < low ? low : value > high ? high : value;
}

static void PlaceLine(WindowPlace& w, int speaker, int s)
{
    int side = speaker == 1 ? -1 : speaker == 2 ? 1 : SpeakerSide == 0 ? -1 : 1;
    w.line = true;
    w.flipped = side > 0;
    w.x = w.flipped ? ScreenWidth - w.width : 0;
    w.bottom = w.height + 400 < 430 ? w.height + 400 : 430;
    if (w.x > ScreenWidth - w.width) w.x = ScreenWidth - w.width;
    w.tailX = -1;
    // It enters and leaves on its own side.
    w.x += SlideOffset(s) * side;
    w.bodyLimit = LineBodyAlpha;
}

static bool PlaceTalk(WindowPlace& w, int speaker, int s)
{
    int sx, sy, flipAt;
    if (!SpeakerPoint(speaker, &sx, &sy, &flipAt)) return false;
    w.line = false;
    if (w.width < TalkMinWidth) w.width = TalkMinWidth;
    w.tailX = sx;
    w.x = sx - 128;
    w.bottom = sy - 108;
    w.flipped = sx > flipAt;
    if (w.flipped) w.x = sx - w.width + 128;
    w.tailX = Clamp(w.tailX, 48, 732);
    w.x = Clamp(w.x, 32, 768 - w.width);
    w.bottom = Clamp(w.bottom, 32, 418 - w.height);
    w.bottom += SlideOffset(s);
    w.bodyLimit = TalkBodyAlpha;
    return true;
}

// The columns and rows shown, growing from the previous page's over the first frames of a page.
static void WindowExtent(int size, int* width, int* height)
{
    int rowHeight = size * 26 / 22;
    float columns = (float)MessageColumns, rows = (float)MessageRows;
    if (PageShownFrames < GrowFrames && MessageWindowSlide >= 0) {
        float t = (float)PageShownFrames, n = (float)GrowFrames;
        columns = (float)MessageColumnsBefore * (n - t) / n + columns * t / n;
        rows = (float)MessageRowsBefore * (n - t) / n + rows * t / n;
    }
    *width = (int)(columns * (float)(size - 1)) + WindowPadding;
    *height = (int)(rows * (float)rowHeight);
}

static int SheetCell(int sheet, int cell)
{
    return SpriteSheetTable[sheet][cell].handle;
}

// One draw of the frame: a cell at its own size at (x1, y1), or stretched over (x1, y1)-(x2, y2).
struct FramePiece {
    int x1, y1, x2, y2;
    int image;
    bool stretched;
};
enum { MaxFramePieces = 10 };

static void AddPiece(FramePiece* pieces, int* count, int x1, int y1, int x2, int y2, int image, bool stretched)
{
    pieces[(*count)++] = {x1, y1, x2, y2, image, stretched};
}

// The frame around (x, top)-(right, bottom) from the cells starting at first (visible or mask), in
// the order drawn: corners top-left, top, top-right, right, bottom-right, bottom, bottom-left, left.
static int FramePieces(const WindowPlace& w, int first, FramePiece* pieces)
{
    int x = w.x, right = w.x + w.width, bottom = w.bottom, top = w.bottom - w.height;
    int count = 0;
    AddPiece(pieces, &count, x - FrameCell, top - FrameCell, 0, 0, SheetCell(Sheet_t_window00, first + 0), false);
    AddPiece(pieces, &count, x, top - FrameCell, right, top, SheetCell(Sheet_t_window00, first + 1), true);
    AddPiece(pieces, &count, right, top - FrameCell, 0, 0, SheetCell(Sheet_t_window00, first + 2), false);
    AddPiece(pieces, &count, right, top, right + FrameCell, bottom, SheetCell(Sheet_t_window00, first + 3), true);
    AddPiece(pieces, &count, right, bottom, 0, 0, SheetCell(Sheet_t_window00, first + 4), false);
    int bottomEdge = SheetCell(Sheet_t_window00, first + 5);
    if (w.tailX < 0) {
        AddPiece(pieces, &count, x, bottom, right, bottom + FrameCell, bottomEdge, true);
    } else {
        AddPiece(pieces, &count, x, bottom, w.tailX - TailWidth / 2, bottom + FrameCell, bottomEdge, true);
        AddPiece(pieces, &count, w.tailX + TailWidth / 2, bottom, right, bottom + FrameCell, bottomEdge, true);
        AddPiece(pieces, &count, w.tailX - TailWidth / 2, bottom - 1, 0, 0,
                 SheetCell(Sheet_t_window01, first == 0 ? 0 : 1), false);
    }
    AddPiece(pieces, &count, x - FrameCell, bottom, 0, 0, SheetCell(Sheet_t_window00, first + 6), false);
    AddPiece(pieces, &count, x - FrameCell, top, x, bottom, SheetCell(Sheet_t_window00, first + 7), true);
    return count;
}

static void DrawWindowFrame(const WindowPlace& w, int first)
{
    FramePiece pieces[MaxFramePieces];
    int count = FramePieces(w, first, pieces);
    for (int i = 0; i < count; i++) {
        const FramePiece& p = pieces[i];
        if (p.stretched) DrawImageStretched(p.x1, p.y1, p.x2, p.y2, p.image, 1);
        else DrawImage(p.x1, p.y1, p.image, 1);
    }
}

struct ScreenBox {
    int x1, y1, x2, y2;   // x2 and y2 exclusive
};

// Reversed corners flip a stretched piece over the same pixels.
static void Widen(ScreenBox& box, int x1, int y1, int x2, int y2)
{
    box.x1 = std::min({box.x1, x1, x2});
    box.y1 = std::min({box.y1, y1, y2});
    box.x2 = std::max({box.x2, x1, x2});
    box.y2 = std::max({box.y2, y1, y2});
}

// Where the body can be anything but transparent: the window and its mask frame and tail, one
// pixel wider for sampling, cut to the screen. Everywhere else the mask is black, which the
// pattern multiplies into black and the bright clip turns into transparent black, so drawing the
// body there would change no pixel.
static ScreenBox BodyBox(const WindowPlace& w)
{
    ScreenBox box = {w.x, w.bottom - w.height, w.x + w.width, w.bottom};
    FramePiece pieces[MaxFramePieces];
    int count = FramePieces(w, MaskCells, pieces);
    for (int i = 0; i < count; i++) {
        FramePiece p = pieces[i];
        int width, height;
        if (!p.stretched) {
            if (GetImageSize(p.image, &width, &height) != 0) continue;
            p.x2 = p.x1 + width;
            p.y2 = p.y1 + height;
        }
        Widen(box, p.x1, p.y1, p.x2, p.y2);
    }
    box.x1 = Clamp(box.x1 - 1, 0, ScreenWidth);
    box.y1 = Clamp(box.y1 - 1, 0, ScreenHeight);
    box.x2 = Clamp(box.x2 + 1, box.x1, ScreenWidth);
    box.y2 = Clamp(box.y2 + 1, box.y1, ScreenHeight);
    return box;
}

// The body: the window's shape in white, patterned by the body texture, turned into alpha. The
// mask, the pattern and the bright clip each make a pixel of that pixel alone, so over the box
// round the window they give what they give over the whole screen, and nothing outside it is read.
static void BuildWindowBody(const WindowPlace& w, const ScreenBox& box)
{
    int width = box.x2 - box.x1, height = box.y2 - box.y1;
    SetRenderTarget(WorkTargetC);
    SetBlendMode(BlendNone, 255);
    DrawRectangle(box.x1, box.y1, box.x2, box.y2, ColorBlack, 1);
    DrawWindowFrame(w, MaskCells);
    DrawRectangle(w.x, w.bottom - w.height, w.x + w.width, w.bottom, ColorWhite, 1);
    SetBlendMode(BlendMultiply, 255);
    DrawImagePart(box.x1, box.y1, box.x1, box.y1, width, height, SheetCell(Sheet_t_window02, 0), 1);
    FilterImageAreaInto(WorkTargetC, AlphaTargetA, box.x1, box.y1, box.x2, box.y2, FilterBrightClip, 2, 1, 0,
                        (int)ColorBlack, 255);
}

// What the body is made of besides the pictures: the window's rectangle and tail, packed, and the
// tint the build draws with; 0, never kept, when a field falls outside the key, a tint is set or
// the whole body is asked for.
static unsigned long long BodyKey(const WindowPlace& w)
{
    int red, green, blue;
    GetDrawTint(&red, &green, &blue);
    if (MessageWindowWholeBody || red != 255 || green != 255 || blue != 255) return 0;
    const int fields[] = {w.x, w.bottom, w.width, w.height, w.tailX};
    unsigned long long key = 1;
    for (int field : fields) {
        if (field < -2048 || field >= 2048) return 0;
        key = key << 12 | (unsigned long long)(field + 2048);
    }
    return key;
}

// The body stays in AlphaTargetA while the window stands still on a page: it is built again only
// when the window moves or grows, or something else drew into the target or the pictures. Its
// box (from the same fields as the key) is all of the target that is built and read.
static void KeepWindowBody(const WindowPlace& w, const ScreenBox& box)
{
    int pictures[MaskCells + 2];
    for (int i = 0; i < MaskCells; i++) pictures[i] = SheetCell(Sheet_t_window00, MaskCells + i);
    pictures[MaskCells] = SheetCell(Sheet_t_window01, 1);
    pictures[MaskCells + 1] = SheetCell(Sheet_t_window02, 0);
    unsigned long long key = BodyKey(w);
    if (key != 0 && TargetKeepsDrawing(AlphaTargetA, key, pictures, MaskCells + 2)) return;
    BuildWindowBody(w, box);
    if (key != 0) NoteKeptDrawing(AlphaTargetA, key, pictures, MaskCells + 2);
}

static void DrawPortrait(const WindowPlace& w, int s, int alpha)
{
    int p = SpeakerPortraits[SpeakerSide & 1];
    if (p < 0 || p >= PortraitCount) return;
    int d = p == 7 ? 6 : p == 3 || p == 5 ? 2 : 0;
    int x, y;
    if (w.line) {
        int k = s > 0 ? s * s * 32 / 144 : s < 0 ? (s + 12) * (s + 12) * 32 / 144 : 0;
        x = w.flipped ? 670 - d + k : d - 20 - k;
        y = 300;
    } else {
        x = w.flipped ? w.x - d + w.width - 136 : w.x + d - 14;
        y = w.bottom - 152;
    }
    SetBlendMode(BlendAlpha, alpha);
    int image = SheetCell(Sheet_face_00, p);
    if (w.flipped) DrawImageMirrored(x, y, image, 1);
    else DrawImage(x, y, image, 1);
}

// The glyph of a character code in the side's font pictures; false for codes outside them.
static bool GlyphSource(uint32_t code, int side, int* image, int* sourceX, int* sourceY)
{
    if (code < FontFirstCode) return false;
    uint32_t g = code - FontFirstCode;
    if (g >= 2 * FontPictureGlyphs) return false;
    int cell = (int)(g % FontPictureGlyphs);
    *image = MessageFontImages[side][g / FontPictureGlyphs];
    *sourceX = cell % FontPictureColumns * FontGlyphSide;
    *sourceY = cell / FontPictureColumns * FontGlyphSide;
    return true;
}

static void DrawGlyph(int x, int y, int size, int image, int sourceX, int sourceY)
{
    DrawImagePartStretched(x, y, x + size, y + size, sourceX, sourceY, FontGlyphSide, FontGlyphSide, image, 1);
}

static void DrawPageText(const WindowPlace& w, int size, int fade)
{
    int top = w.bottom - w.height, right = w.x + w.width;
    SetSamplingMode(SamplingBilinear);
    if (w.flipped) SetClipRect(w.x, top, right - 64, w.bottom);
    else SetClipRect(w.x + 64, top, right, w.bottom);
    int left = w.x + (w.flipped ? 0 : TextLeft);
    int copies = w.line ? 3 : 1;   // lines are drawn bolder
    for (int r = 0; r < MessageGridRows; r++) {
        for (int c = 0; c < MessageGridColumns && MessageGrid[r][c] != 0; c++) {
            int image, sx, sy;
            if (!GlyphSource(MessageGrid[r][c], SpeakerSide & 1, &image, &sx, &sy)) continue;
            int x = left + c * (size - 1), y = top + r * (size + 4);
            if (!Config.noTextShadow) {
                SetDrawTint(0, 0, 0);
                SetBlendMode(BlendAlpha, (12 - fade) * 160 / 12);
                DrawGlyph(x + 1, y + 2, size, image, sx, sy);
                SetDrawTint(255, 255, 255);
            }
            SetBlendMode(BlendAlpha, (12 - fade) * 255 / 12);
            for (int i = 0; i < copies; i++) DrawGlyph(x, y, size, image, sx, sy);
        }
    }
    SetClipRect(0, 0, ScreenWidth, ScreenHeight);
}

void DrawMessageWindow(int speaker, int size)
{
    if (*ScriptCursor == 0 || ScenarioPart == 0 || speaker < 1 || speaker > 4 || MessageWindowHidden) return;
    int s = MessageWindowSlide;
    if ((AutoAdvanceTimer > 0 || ScriptWait > 0) && s == 0) return;
    WindowPlace w = {};
    WindowExtent(size, &w.width, &w.height);
    if (ScenarioPart == 5 && InputRoutingMode != RoutingHidden) PlaceLine(w, speaker, s);
    else if (!PlaceTalk(w, speaker, s)) return;
    int fade = SlideFade(s);
    SetSamplingMode(SamplingNearest);
    ScreenBox box = MessageWindowWholeBody ? ScreenBox{0, 0, ScreenWidth, ScreenHeight} : BodyBox(w);
    int empty = box.x2 <= box.x1 || box.y2 <= box.y1;
    if (!empty) KeepWindowBody(w, box);
    SetRenderTarget(ScreenTarget);
    SetBlendMode(BlendAlpha, (12 - fade) * w.bodyLimit / 12);
    if (!empty) DrawImagePart(box.x1, box.y1, box.x1, box.y1, box.x2 - box.x1, box.y2 - box.y1, AlphaTargetA, 1);
    SetBlendMode(BlendAlpha, (12 - fade) * 255 / 12);
    DrawWindowFrame(w, 0);
    DrawPortrait(w, s, (12 - fade) * 255 / 12);
    DrawPageText(w, size, fade);
}
