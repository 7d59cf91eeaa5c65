#include <cstdio>
#include <cstring>
#include <functional>
#include "platform/graphics.h"
#include "platform/image_effects.h"
#include "platform/images.h"
#include "platform/testing.h"
#include "tests/platform/graphics_fixture.h"

// The bright clip shrunk in one pass must give, byte for byte and alpha included, what the clip
// into a picture at full size and the down-scale of that give (the general form): over pictures
// whose blocks mix in every way the sampler can round, at every threshold the stages' blooms clip
// at, into sources of every shape the pass reads.
namespace {
typedef std::function<uint8_t(int x, int y, int channel)> Content;

struct ContentRow {
    const char* name;
    Content texel;
};

// Grey levels a step around each bloom threshold: the clip's rounding of the brightness decides
// them, and neighbours on both sides of the threshold share blocks.
uint8_t NearThreshold(int x, int y, int channel)
{
    static const int thresholds[] = {235, 245, 180, 30, 72, 190};
    int t = thresholds[(x / 5 + y / 3) % 6] + (x + y) % 3 - 1;
    return channel == 3 ? (uint8_t)(255 - (x % 4) * 40) : (uint8_t)t;
}

const ContentRow Contents[] = {
    // Every neighbour differs, so the halves of their differences round every way.
    {"busy", [](int x, int y, int c) { return (uint8_t)((x * 37 + y * 101 + c * 53) ^ (x * y * (c + 3))); }},
    {"gradients", [](int x, int y, int c) { return (uint8_t)(c == 0 ? x * 255 / 799 : c == 1 ? y * 255 / 449 : c == 2 ? x + y : 255 - x / 4); }},
    // Full white beside full black, across and down, in cells that straddle the blocks' pairs.
    {"hard edges", [](int x, int y, int c) { return (uint8_t)(((x / 3 + y / 5) % 2) * 255 ^ (c == 3 ? (x / 7 % 2) * 255 : 0)); }},
    // Primaries and secondaries at full strength: bright in one channel, dark in luma.
    {"saturated", [](int x, int y, int c) { return (uint8_t)(c == 3 || ((x / 7 + y / 2) % 6 + 1) >> c & 1 ? 255 : 0); }},
    {"dark", [](int x, int y, int c) { return (uint8_t)((x * 7 + y * 13 + c * 3) % 41); }},
    {"grey about the thresholds", NearThreshold},
};

struct ClipRow {
    const char* name;
    int comparison, threshold, fill, red, green, blue, alpha;
};

// The stages' bloom rows clip everything darker than their threshold to opaque black; the filter
// also clips the bright side, to transparent black, or to a colour at part alpha.
const ClipRow Clips[] = {
    {"stages 0 and 6", 2, 235, 1, 0, 0, 0, 255},
    {"stages 1 and 2", 2, 245, 1, 0, 0, 0, 255},
    {"stage 3", 2, 180, 1, 0, 0, 0, 255},
    {"stage 4's boss", 2, 30, 1, 0, 0, 0, 255},
    {"stages 4 and 5", 2, 72, 1, 0, 0, 0, 255},
    {"stages 5 and 6", 2, 190, 1, 0, 0, 0, 255},
    {"the bright side to transparent black", 1, 100, 0, 0, 0, 0, 255},
    {"to a colour at part alpha", 2, 128, 1, 9, 99, 199, 128},
};

// Every content gives a texel by its place alone, so the pictures of every source size are the
// top-left corners of the screen-sized one, made once a content.
enum { ScreenWidth = 800, ScreenHeight = 450 };

Picture ScreenPictureOf(const Content& texel)
{
    Picture p = MakeSolidPicture(ScreenWidth, ScreenHeight, 0, 0, 0, 0);
    for (int y = 0; y < ScreenHeight; y++)
        for (int x = 0; x < ScreenWidth; x++)
            for (int c = 0; c < 4; c++) p.At(x, y)[c] = texel(x, y, c);
    return p;
}

// The pictures go to the loader in the raw form: the pass is under test, not the PNG reader.
std::vector<uint8_t> EncodedCorner(const Picture& screen, int width, int height)
{
    if (width == ScreenWidth && height == ScreenHeight) return EncodeRawBgra(screen, 0x08080808);
    Picture p = {width, height, std::vector<uint8_t>((size_t)width * height * 4)};
    for (int y = 0; y < height; y++)
        memcpy(p.At(0, y), &screen.rgba[(size_t)y * ScreenWidth * 4], (size_t)width * 4);
    return EncodeRawBgra(p, 0x08080808);
}

typedef GraphicsTest BrightDownScaleTest;
}   // namespace

TEST_F(BrightDownScaleTest, OnePassGivesThePixelsOfTheClipShrunkAfter)
{
    enum SourceKind { ScreenWithoutAlpha, PictureWithAlpha, TileOfASheet };
    struct Case {
        const char* name;
        SourceKind kind;
        int width, height;        // the source
        int divisor, outWidth, outHeight;
        int tinted;               // the bloom's tint set, which a filter must not take
        const int* area;          // x1, y1, x2, y2 of the destination; null: all of it
    };
    static const int part[4] = {7, 5, 61, 40};
    const Case cases[] = {
        {"the bloom's screen into its shrunk target", ScreenWithoutAlpha, 800, 450, 8, 100, 56, 0, nullptr},
        {"under stage 3's tint", ScreenWithoutAlpha, 800, 450, 8, 100, 56, 1, nullptr},
        {"over an area of the destination", ScreenWithoutAlpha, 800, 450, 8, 100, 56, 0, part},
        {"a picture with alpha", PictureWithAlpha, 160, 96, 8, 20, 12, 0, nullptr},
        // 13 x 8 blocks reach past 100 x 60: the last ones repeat the edge texels.
        {"blocks past the source's edges", PictureWithAlpha, 100, 60, 8, 13, 8, 0, nullptr},
        {"a tile beside another in its sheet", TileOfASheet, 64, 48, 8, 8, 6, 0, nullptr},
        {"by two", ScreenWithoutAlpha, 200, 120, 2, 100, 60, 0, nullptr},
        {"by four", PictureWithAlpha, 200, 120, 4, 50, 30, 0, nullptr},
        {"by three, which takes the general form itself", PictureWithAlpha, 150, 90, 3, 50, 30, 0, nullptr},
    };
    for (const ContentRow& content : Contents) {
        const Picture screen = ScreenPictureOf(content.texel);
        // Cases in a row of one source kind and size filter the same source, which no filter
        // writes; it is gone before the next loads under the same file name.
        const Case* held = nullptr;
        int tiles[2] = {-1, -1}, loaded = -1, source = -1;
        auto release = [&] {
            if (!held) return;
            if (source != loaded) DeleteImage(source);
            if (held->kind == TileOfASheet) DeleteImage(tiles[0]);
            DeleteImage(loaded);
            held = nullptr;
        };
        for (const Case& c : cases) {
            if (!held || held->kind != c.kind || held->width != c.width || held->height != c.height) {
                release();
                held = &c;
                if (c.kind == TileOfASheet) {
                    ASSERT_TRUE(WriteFileBytes(root + "/sheet.dat", EncodedCorner(screen, c.width * 2, c.height)));
                    ASSERT_EQ(LoadImageTiles("sheet.dat", 2, 2, 1, c.width, c.height, tiles), 0);
                    loaded = tiles[1];
                } else {
                    loaded = LoadPicture("content.dat", EncodedCorner(screen, c.width, c.height));
                }
                source = loaded;
                if (c.kind == ScreenWithoutAlpha) {
                    source = CreateRenderTarget(c.width, c.height, 0);
                    SetRenderTarget(source);
                    SetBlendMode(BlendNone, 255);
                    DrawImage(0, 0, loaded, 1);
                }
            }
            int destination = CreateRenderTarget(c.outWidth, c.outHeight, 1);
            for (const ClipRow& clip : Clips) {
                char label[160];
                snprintf(label, sizeof label, "%s, %s, %s", c.name, content.name, clip.name);
                SCOPED_TRACE(label);
                int fill = (int)MakeColor(clip.red, clip.green, clip.blue);
                Picture forms[2];
                for (int general = 0; general < 2; general++) {
                    // What the destination held before must not decide a pixel of either form.
                    SetRenderTarget(destination);
                    SetBlendMode(BlendNone, 255);
                    DrawRectangle(0, 0, c.outWidth, c.outHeight, MakeColor(40 + general * 90, 80, 120), 1);
                    SetRenderTarget(BackBufferTarget);
                    if (c.tinted) SetDrawTint(255, 160, 16);
                    TestUseGeneralPasses(general);
                    int result = c.area ? FilterImageAreaInto(source, destination, c.area[0], c.area[1], c.area[2], c.area[3],
                                                              FilterBrightDownScale, c.divisor, clip.comparison,
                                                              clip.threshold, clip.fill, fill, clip.alpha)
                                        : FilterImageInto(source, destination, FilterBrightDownScale, c.divisor,
                                                          clip.comparison, clip.threshold, clip.fill, fill, clip.alpha);
                    TestUseGeneralPasses(0);
                    SetDrawTint(255, 255, 255);
                    ASSERT_EQ(result, 0);
                    forms[general] = ReadAll(destination, c.outWidth, c.outHeight);
                }
                size_t differing = 0;
                const int* a = c.area;
                for (int y = 0; y < c.outHeight; y++)
                    for (int x = 0; x < c.outWidth; x++) {
                        // Outside the area each form keeps its own fill, which differs on purpose.
                        if (a && (x < a[0] || y < a[1] || x >= a[2] || y >= a[3])) continue;
                        for (int k = 0; k < 4; k++) differing += forms[0].At(x, y)[k] != forms[1].At(x, y)[k];
                    }
                EXPECT_EQ(differing, 0u);
            }
            DeleteImage(destination);
        }
        release();
    }
}
