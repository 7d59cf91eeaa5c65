#include <functional>
#include "platform/graphics.h"
#include "platform/image_effects.h"
#include "platform/images.h"
#include "platform/testing.h"
#include "platform/testing_kept.h"
#include "tests/platform/graphics_fixture.h"

// The kit runs a filter, blend or dissolve in a cheaper form where it can (reads without scaling
// when sizes match, small many-tap passes spread over bands of rows); each must give exactly the
// pixels of the general form, alpha included, on a picture where neighbours differ everywhere.
struct PassFormsTest : GraphicsTest {
    // The busy file of each size, made once a test: every case loads it afresh for each form. It
    // goes to the loader in the raw form, as the passes are under test, not the PNG reader.
    struct BusyFile {
        int width, height;
        std::vector<uint8_t> bytes;
    };
    std::vector<BusyFile> busyFiles;

    int LoadBusy(const char* name, int width, int height)
    {
        size_t i = 0;
        while (i < busyFiles.size() && (busyFiles[i].width != width || busyFiles[i].height != height)) i++;
        if (i == busyFiles.size()) {
            Picture p = MakeSolidPicture(width, height, 0, 0, 0, 0);
            for (int y = 0; y < height; y++)
                for (int x = 0; x < width; x++) {
                    uint8_t* q = p.At(x, y);
                    for (int c = 0; c < 4; c++) q[c] = (uint8_t)((x * 37 + y * 101 + c * 53) ^ (x * y * (c + 3)));
                }
            busyFiles.push_back({width, height, EncodeRawBgra(p, 0x08080808)});
        }
        return LoadPicture(name, busyFiles[i].bytes);
    }
};

TEST_F(PassFormsTest, CheapFormsGiveThePixelsOfTheGeneralForms)
{
    struct Case {
        const char* name;
        int width, height;           // the source
        int outWidth, outHeight;     // the destination target; 0: the source itself
        std::function<int(int source, int destination)> run;
    } cases[] = {
        {"level in place", 800, 450, 0, 0,
         [](int s, int) { return FilterImage(s, FilterLevel, 12, 248, 100, 0, 224); }},
        {"level with a gamma", 160, 90, 0, 0, [](int s, int) { return FilterImage(s, FilterLevel, 30, 200, 160, 8, 250); }},
        {"bright clip into a target of its size", 160, 90, 160, 90,
         [](int s, int d) { return FilterImageInto(s, d, FilterBrightClip, 2, 72, 1, (int)MakeColor(0, 0, 0), 255); }},
        {"bright clip into a smaller target", 200, 100, 100, 50,
         [](int s, int d) { return FilterImageInto(s, d, FilterBrightClip, 1, 100, 1, (int)MakeColor(9, 99, 199), 128); }},
        {"down-scale by eight into the bloom's size", 800, 450, 100, 56,
         [](int s, int d) { return FilterImageInto(s, d, FilterDownScale, 8); }},
        {"down-scale by three", 300, 168, 100, 56, [](int s, int d) { return FilterImageInto(s, d, FilterDownScale, 3); }},
        {"gauss over the bloom's size", 100, 56, 100, 56, [](int s, int d) { return FilterImageInto(s, d, FilterGauss, 16, 200); }},
        {"gauss of one tile in place", 64, 64, 0, 0, [](int s, int) { return FilterImage(s, FilterGauss, 16, 300); }},
        {"gauss on fewer rows than bands", 120, 5, 0, 0, [](int s, int) { return FilterImage(s, FilterGauss, 8, 200); }},
        {"gauss over a whole screen", 800, 450, 0, 0, [](int s, int) { return FilterImage(s, FilterGauss, 16, 100); }},
        // Wide enough to run on the shrunk picture, stretched back by a blit (whole or over an area),
        // or by the pass when the destination's size is no whole multiple of the shrunk one.
        {"wide gauss over a whole screen", 800, 450, 0, 0, [](int s, int) { return FilterImage(s, FilterGauss, 16, 200); }},
        {"wide gauss over the part a zoom shows", 800, 450, 0, 0,
         [](int s, int) { return FilterImageArea(s, 34, 18, 766, 432, FilterGauss, 16, 200); }},
        {"wide gauss into a larger target", 800, 450, 1000, 500,
         [](int s, int d) { return FilterImageInto(s, d, FilterGauss, 16, 300); }},
        {"hsb, mono and invert", 64, 64, 0, 0,
         [](int s, int) {
             return FilterImage(s, FilterHsb, 0, 30, -40, 20) | FilterImage(s, FilterMono, -64, 80) | FilterImage(s, FilterInvert);
         }},
        {"overlay with a second of its size", 160, 90, 160, 90,
         [](int s, int d) { return BlendImages(d, s, 200, ImageBlendOverlay); }},
        {"soft light with a larger second", 320, 180, 160, 90,
         [](int s, int d) { return BlendImages(d, s, 128, ImageBlendSoftLight); }},
        {"channel select", 160, 90, 160, 90, [](int s, int d) { return BlendImages(d, s, 255, ImageBlendChannelSelect, 0, 5, 2, 4); }},
        {"dissolve", 160, 90, 160, 90,
         [](int s, int d) {
             SetRenderTarget(d);
             SetBlendMode(BlendAlpha, 200);
             return DrawImageDissolve(0, 0, d, 1, s, 100, 40);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture forms[2];
        for (int general = 0; general < 2; general++) {
            int source = LoadBusy("busy.dat", c.width, c.height);
            int destination = source;
            int w = c.width, h = c.height;
            if (c.outWidth) {
                w = c.outWidth;
                h = c.outHeight;
                destination = CreateRenderTarget(w, h, 1);
                SetRenderTarget(destination);
                SetBlendMode(BlendNone, 255);
                DrawImageStretched(0, 0, w, h, LoadBusy("other.dat", w, h), 1);
            }
            TestUseGeneralPasses(general);
            ASSERT_EQ(c.run(source, destination), 0);
            TestUseGeneralPasses(0);
            SetRenderTarget(BackBufferTarget);
            forms[general] = ReadAll(destination, w, h);
        }
        EXPECT_EQ(DifferingBytes(forms[0], forms[1]), 0u);
    }
}

// A level asked for while rasterising is skipped draws nothing, and must leave no empty table
// behind for the same level drawn later.
TEST_F(PassFormsTest, LevelAfterSkippedRasterisingGivesTheGeneralPixels)
{
    Picture forms[2];
    for (int general = 0; general < 2; general++) {
        int image = LoadBusy("busy.dat", 64, 32);
        TestSkipRasterizing(1);
        ASSERT_EQ(FilterImage(image, FilterLevel, 20, 230, 140, 4, 240), 0);
        TestSkipRasterizing(0);
        TestUseGeneralPasses(general);
        ASSERT_EQ(FilterImage(image, FilterLevel, 20, 230, 140, 4, 240), 0);
        TestUseGeneralPasses(0);
        forms[general] = ReadAll(image, 64, 32);
    }
    EXPECT_EQ(DifferingBytes(forms[0], forms[1]), 0u);
}

// A filter asked again with the same settings, over a source and into a destination that nothing
// has written since, keeps its destination; a write to either, other settings or a filter that
// reads its own destination runs again. Kept or not, the destination holds what the general form
// draws from the same history.
TEST_F(PassFormsTest, FilterOverUnchangedInputsKeepsItsDestination)
{
    typedef std::function<int(int source, int destination, int strength)> Filter;
    const Filter gauss = [](int s, int d, int k) { return FilterImageInto(s, d, FilterGauss, 16, k); };
    const Filter hsb = [](int s, int d, int k) { return FilterImageInto(s, d, FilterHsb, 0, 0, -k, k / 8); };
    const Filter level = [](int s, int d, int k) { return FilterImageInto(s, d, FilterLevel, 10, 250 - k / 10, 100, 0, 255); };
    const Filter inPlace = [](int, int d, int k) { return FilterImage(d, FilterHsb, 0, 0, -k, k / 8); };
    auto dot = [](int target) {
        SetRenderTarget(target);
        SetBlendMode(BlendNone, 255);
        DrawRectangle(10, 10, 14, 14, MakeColor(250, 5, 90), 1);
    };
    enum Between { Nothing, SourceWritten, DestinationWritten, OtherStrength };
    struct Case {
        const char* name;
        int width, height;
        Filter filter;
        Between between;
        int kept;     // passes kept by the second call
        int marked;   // its trace entry marked kept: none of its passes drawn
    } cases[] = {
        // A screen is blurred shrunk: the shrink, the two passes and the stretch back.
        {"gauss over a whole screen", 800, 450, gauss, Nothing, 4, 1},
        {"gauss in bands", 160, 90, gauss, Nothing, 2, 1},
        {"gauss after its source changed", 160, 90, gauss, SourceWritten, 0, 0},
        // The first pass reads the source into a scratch nothing has written since.
        {"gauss after its destination changed", 160, 90, gauss, DestinationWritten, 1, 0},
        {"gauss of another strength", 160, 90, gauss, OtherStrength, 0, 0},
        {"hsb", 160, 90, hsb, Nothing, 1, 1},
        {"hsb after its destination changed", 160, 90, hsb, DestinationWritten, 0, 0},
        {"level looked up in its table", 160, 90, level, Nothing, 1, 1},
        {"level after its source changed", 160, 90, level, SourceWritten, 0, 0},
        {"hsb in place", 160, 90, inPlace, Nothing, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture forms[2];
        for (int general = 0; general < 2; general++) {
            TestUseGeneralPasses(general);
            int source = CreateRenderTarget(c.width, c.height, 1);
            SetRenderTarget(source);
            SetBlendMode(BlendNone, 255);
            DrawImageStretched(0, 0, c.width, c.height, LoadBusy("busy.dat", c.width, c.height), 1);
            int destination = CreateRenderTarget(c.width, c.height, 1);
            SetRenderTarget(destination);
            DrawImageStretched(0, 0, c.width, c.height, LoadBusy("other.dat", c.width, c.height), 1);
            ASSERT_EQ(c.filter(source, destination, 200), 0);
            if (c.between == SourceWritten) dot(source);
            if (c.between == DestinationWritten) dot(destination);
            int64_t kept = TestCountKeptPasses();
            TestTraceDraws(1);
            ASSERT_EQ(c.filter(source, destination, c.between == OtherStrength ? 120 : 200), 0);
            ASSERT_EQ(TestCountTracedDraws(), 1);
            // The general forms are never kept.
            EXPECT_EQ(TestCountKeptPasses() - kept, general ? 0 : c.kept);
            EXPECT_EQ(TestTracedDrawKept(0), general ? 0 : c.marked);
            TestTraceDraws(0);
            TestUseGeneralPasses(0);
            SetRenderTarget(BackBufferTarget);
            forms[general] = ReadAll(destination, c.width, c.height);
            DeleteImage(source);
            DeleteImage(destination);
        }
        EXPECT_EQ(DifferingBytes(forms[0], forms[1]), 0u);
    }
}

// A filter over an area of its image gives there, alpha included, the pixels of the filter over
// the whole image, and leaves every pixel outside it as it was; an area cut by the image's edges
// is cut to them. The areas meet the edges where the blur's clamping and the pass across's own
// rows matter.
TEST_F(PassFormsTest, FilterOverAnAreaGivesTheWholeFiltersPixelsThereAndLeavesTheRest)
{
    typedef std::function<int(int image, const int* area)> Filter;
    const Filter gauss = [](int i, const int* a) { return FilterImageArea(i, a[0], a[1], a[2], a[3], FilterGauss, 16, 200); };
    const Filter wide = [](int i, const int* a) { return FilterImageArea(i, a[0], a[1], a[2], a[3], FilterGauss, 16, 900); };
    const Filter hsb = [](int i, const int* a) { return FilterImageArea(i, a[0], a[1], a[2], a[3], FilterHsb, 0, 30, -40, 20); };
    const Filter level = [](int i, const int* a) {
        return FilterImageArea(i, a[0], a[1], a[2], a[3], FilterLevel, 12, 248, 140, 0, 224);
    };
    // Into another picture: the area reads the source, not what the destination held, and gives
    // there what FilterImageInto gives (which stands for the whole filter).
    const int source = LoadPicture("source.png", EncodePng(MakeTestPicture(160, 90)));
    const Filter clipInto = [source](int i, const int* a) {
        if (a[0] == 0 && a[1] == 0 && a[2] == 160 && a[3] == 90)
            return FilterImageInto(source, i, FilterBrightClip, 2, 100, 0, 0, 255);
        return FilterImageAreaInto(source, i, a[0], a[1], a[2], a[3], FilterBrightClip, 2, 100, 0, 0, 255);
    };
    struct Case {
        const char* name;
        int width, height;
        Filter filter;
        int area[4];   // x1, y1, x2, y2 as asked
        int cut[4];    // as it lies in the image
    } cases[] = {
        {"gauss over the middle a zoom by 1.1 reads", 800, 450, gauss, {34, 18, 766, 432}, {34, 18, 766, 432}},
        {"gauss over a band along the top edge", 160, 90, gauss, {20, 0, 140, 30}, {20, 0, 140, 30}},
        {"gauss over a screen's last rows", 800, 450, gauss, {0, 437, 800, 450}, {0, 437, 800, 450}},
        {"gauss over a corner, asked past the edges", 160, 90, gauss, {100, 60, 400, 300}, {100, 60, 160, 90}},
        {"gauss wider than the area's margin", 160, 90, wide, {40, 30, 120, 60}, {40, 30, 120, 60}},
        {"gauss over a single pixel", 64, 64, gauss, {31, 31, 32, 32}, {31, 31, 32, 32}},
        {"gauss over nothing", 64, 64, gauss, {40, 40, 20, 50}, {40, 40, 40, 50}},
        {"hsb in place over an area", 160, 90, hsb, {10, 20, 150, 70}, {10, 20, 150, 70}},
        {"level over an area", 160, 90, level, {-5, -5, 80, 45}, {0, 0, 80, 45}},
        {"bright clip into an area of another target", 160, 90, clipInto, {30, 10, 131, 77}, {30, 10, 131, 77}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int image = LoadBusy("busy.dat", c.width, c.height);
        Picture before = ReadAll(image, c.width, c.height);
        ASSERT_EQ(c.filter(image, c.area), 0);
        Picture area = ReadAll(image, c.width, c.height);
        const int all[4] = {0, 0, c.width, c.height};
        image = LoadBusy("busy.dat", c.width, c.height);
        ASSERT_EQ(c.filter(image, all), 0);
        Picture whole = ReadAll(image, c.width, c.height);
        size_t differing = 0, touchedOutside = 0;
        for (int y = 0; y < c.height; y++)
            for (int x = 0; x < c.width; x++) {
                bool inside = x >= c.cut[0] && x < c.cut[2] && y >= c.cut[1] && y < c.cut[3];
                const uint8_t* expected = inside ? whole.At(x, y) : before.At(x, y);
                for (int k = 0; k < 4; k++) {
                    bool differs = area.At(x, y)[k] != expected[k];
                    differing += inside && differs;
                    touchedOutside += !inside && differs;
                }
            }
        EXPECT_EQ(differing, 0u);
        EXPECT_EQ(touchedOutside, 0u);
    }
}

// A box over the whole target under a level or an inversion goes as one look-up in a table the
// box and the filter drew over a ramp. Every value of every channel (the target's red is x, its
// green y, its blue and alpha mixes of both, over 256 x 256) must come out as the box and the
// filter drawn apart make it, under the washes the stages draw and the other blends that map
// channels alone; a clip, which leaves part of the target unboxed, takes the two apart.
TEST_F(PassFormsTest, BoxUnderAFilterGivesThePixelsOfTheBoxAndTheFilterDrawnApart)
{
    struct Case {
        const char* name;
        int blend, strength;
        unsigned int color;
        int tint;   // the green tint; red and blue stay 255
        int clipped;
        int filter, p[5];
        int saved;   // whole targets shaded fewer: the box, unless it clears the target or stays apart
    } cases[] = {
        {"stage 2 wash", BlendAlpha, 24, 0xFFA000, 255, 0, FilterLevel, {16, 255, 100, 0, 248}, 1},
        {"stage 4 wash", BlendAlpha, 20, 0x10318A, 255, 0, FilterLevel, {32, 248, 100, 0, 246}, 1},
        {"stage 5 opening wash", BlendAlpha, 12, 0x103140, 255, 0, FilterLevel, {12, 248, 100, 0, 224}, 1},
        {"stage 6 wash", BlendAlpha, 12, 0x10318A, 255, 0, FilterLevel, {16, 248, 100, 0, 250}, 1},
        {"opaque box, a constant", BlendAlpha, 255, 0x336699, 255, 0, FilterLevel, {16, 248, 100, 0, 250}, 0},
        {"tinted additive box with a gamma", BlendAdd, 90, 0x405060, 128, 0, FilterLevel, {20, 230, 140, 4, 240}, 1},
        {"subtracted box, inverted", BlendSubtract, 200, 0x80C040, 255, 0, FilterInvert, {}, 1},
        {"clipped box", BlendAlpha, 24, 0xFFA000, 255, 1, FilterLevel, {16, 255, 100, 0, 248}, 0},
        {"multiplied box", BlendMultiply, 255, 0x80C040, 255, 0, FilterLevel, {16, 255, 100, 0, 248}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture forms[2];
        double shaded[2];
        for (int general = 0; general < 2; general++) {
            int target = CreateRenderTarget(256, 256, 1);
            Picture ramp = MakeSolidPicture(256, 256, 0, 0, 0, 0);
            for (int y = 0; y < 256; y++)
                for (int x = 0; x < 256; x++) {
                    uint8_t* q = ramp.At(x, y);
                    q[0] = (uint8_t)x, q[1] = (uint8_t)y, q[2] = (uint8_t)(x ^ y), q[3] = (uint8_t)(x + 3 * y);
                }
            int picture = LoadPicture("ramp.png", EncodePng(ramp));
            TestUseGeneralPasses(general);
            for (int round = 0; round < 2; round++) {
                SetRenderTarget(target);
                ClearRenderTarget();
                SetBlendMode(BlendNone, 255);
                // The picture's alpha comes too (its texels of alpha 0 leave the target cleared).
                DrawImage(0, 0, picture, 1);
                SetBlendMode(c.blend, c.strength);
                SetDrawTint(255, c.tint, 255);
                if (c.clipped) SetClipRect(0, 0, 256, 200);
                // The second round finds the table made: only the picture and the look-up are counted.
                TestCountShadedPixels(1);
                ASSERT_EQ(FillAndFilterTarget(c.color, c.filter, c.p[0], c.p[1], c.p[2], c.p[3], c.p[4]), 0);
                shaded[general] = TestTakeShadedPixels();
                TestCountShadedPixels(0);
                SetDrawTint(255, 255, 255);
            }
            TestUseGeneralPasses(0);
            SetRenderTarget(BackBufferTarget);
            forms[general] = ReadAll(target, 256, 256);
        }
        EXPECT_EQ(DifferingBytes(forms[0], forms[1]), 0u);
        EXPECT_EQ(shaded[1] - shaded[0], c.saved * 256 * 256);
    }
}
