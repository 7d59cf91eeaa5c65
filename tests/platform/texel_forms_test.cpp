// Pictures of one colour over coverage, or of greys, are stored in fewer channels than four: each
// must draw, pass and read back exactly as the same picture stored in four channels.
#include <functional>
#include "platform/graphics.h"
#include "platform/image_effects.h"
#include "platform/images.h"
#include "platform/testing.h"
#include "tests/platform/graphics_fixture.h"

namespace {
// Both sizes are even, so the two by two sheet of tiles loaded later splits each picture into four
// tiles of 20 by 15 with no texels left over.
enum { Width = 40, Height = 30 };

// A picture whose alpha (and, for a grey, whose level) differs from texel to texel; rgb gives the
// colour of every texel, or -1 for a grey of its own per texel.
Picture MakeShaded(int red, int green, int blue, bool opaque)
{
    Picture p = MakeSolidPicture(Width, Height, 0, 0, 0, 0);
    for (int y = 0; y < Height; y++)
        for (int x = 0; x < Width; x++) {
            uint8_t* q = p.At(x, y);
            // The level is cut to eight bits and differs between neighbours; at x 3, y 2 it is 39
            // + 58 + 1 = 98.
            uint8_t level = (uint8_t)(x * 13 + y * 29 + (x ^ y));
            q[0] = red < 0 ? level : (uint8_t)red;
            q[1] = green < 0 ? level : (uint8_t)green;
            q[2] = blue < 0 ? level : (uint8_t)blue;
            // Alpha is zero wherever x*y*7 + x*3 is below 40, which takes the whole first column
            // and the start of the first rows; elsewhere it varies, as at x 5, y 2: 155 + 34 =
            // 189. The rgb of transparent texels is kept, so they show the case's colour too.
            q[3] = opaque ? 255 : (uint8_t)(x * y * 7 + x * 3 >= 40 ? (x * 31 + y * 17) % 256 : 0);
        }
    return p;
}

struct PictureCase {
    const char* name;
    Picture picture;
    // The channel count the loader is expected to choose when pictures are not forced into four.
    int channels;   // as stored
};

std::vector<PictureCase> PictureCases()
{
    Picture whiteGlyphsOnBlack = MakeShaded(255, 255, 255, false);
    // Blacking only the fully transparent texels leaves two colours under the alpha, so this
    // picture holds greys and needs two channels, not one.
    for (int y = 0; y < Height; y++)
        for (int x = 0; x < Width; x++)
            if (!whiteGlyphsOnBlack.At(x, y)[3]) whiteGlyphsOnBlack.At(x, y)[0] = whiteGlyphsOnBlack.At(x, y)[1] =
                                                      whiteGlyphsOnBlack.At(x, y)[2] = 0;
    Picture oneOff = MakeShaded(255, 255, 255, false);
    // A single green of 254 is enough to break the one colour, so the picture must stay in four.
    oneOff.At(Width - 1, Height - 1)[1] = 254;
    return {
        {"white over coverage, the transparent texels white too", MakeShaded(255, 255, 255, false), 1},
        {"black over coverage", MakeShaded(0, 0, 0, false), 1},
        {"magenta over coverage", MakeShaded(255, 0, 255, false), 1},
        {"greys without alpha", MakeShaded(-1, -1, -1, true), 1},
        {"greys over alpha", MakeShaded(-1, -1, -1, false), 2},
        // The transparent texels' black is sampled beside the white at the glyphs' edges.
        {"white glyphs on transparent black are greys over alpha", whiteGlyphsOnBlack, 2},
        {"a rose over coverage keeps its colour in four", MakeShaded(255, 224, 232, false), 4},
        {"one texel off the colour keeps four", oneOff, 4},
        {"a colour of its own per texel keeps four", MakeShaded(-1, 40, -1, false), 4},
    };
}

struct TexelFormsTest : GraphicsTest {
    void TearDown() override
    {
        // The switch is put back whatever the test left it at, so later tests load pictures in
        // their fewest channels again.
        TestStorePicturesInFourChannels(0);
        GraphicsTest::TearDown();
    }
};
}   // namespace

TEST_F(TexelFormsTest, PicturesAreStoredInTheFewestChannelsThatHoldThem)
{
    for (const PictureCase& c : PictureCases()) {
        SCOPED_TRACE(c.name);
        int image = LoadPicture("form.png", EncodePng(c.picture));
        ASSERT_GE(image, 0);
        EXPECT_EQ(TestImageTextureChannels(image), c.channels);
        DeleteImage(image);
        // With the switch on, the same file must load into four channels. It is turned off again
        // before the next case, which checks the fewest form afresh.
        TestStorePicturesInFourChannels(1);
        image = LoadPicture("form.png", EncodePng(c.picture));
        EXPECT_EQ(TestImageTextureChannels(image), 4) << "the switch keeps four";
        DeleteImage(image);
        TestStorePicturesInFourChannels(0);
    }
}

TEST_F(TexelFormsTest, FewerChannelsDrawPassAndReadAsFour)
{
    struct Draw {
        const char* name;
        // Most draws use only the image; the tile draw uses only the four tile handles.
        std::function<void(int image, int tiles[4])> draw;
    } draws[] = {
        {"one to one", [](int image, int*) { DrawImage(3, 4, image, 1); }},
        {"at a fraction of a pixel", [](int image, int*) { DrawImageF(50.3f, 2.6f, image, 1); }},
        {"stretched up, mirrored", [](int image, int*) { DrawImageStretched(150, 60, 10, 150, image, 1); }},
        {"turned and scaled", [](int image, int*) { DrawImageRotated(80, 110, 1.7, 0.6, image, 1, 0); }},
        {"a part", [](int image, int*) { DrawImagePart(170, 10, 5, 4, 20, 17, image, 1); }},
        {"without transparency", [](int image, int*) { DrawImage(200, 100, image, 0); }},
        {"tiles of a sheet",
         [](int, int* tiles) {
             // The four tiles are drawn 45 pixels apart at fractional places, each turned 0.3 more
             // than the last, with the last argument alternating between 0 and 1.
             for (int i = 0; i < 4; i++) DrawImageRotatedF(20.5f + i * 45, 170.25f, 1.5, 0.3 * i, tiles[i], 1, i & 1);
         }},
        {"blurred in a pass",
         [](int image, int*) {
             // The blur goes into a fresh image of the picture's size, which is deleted after its
             // draw, so every call blurs anew.
             int blurred = CreateImage(Width, Height, 1);
             FilterImageInto(image, blurred, FilterGauss, 16, 200);
             DrawImage(100, 150, blurred, 1);
             DeleteImage(blurred);
         }},
        {"dissolved through itself", [](int image, int*) { DrawImageDissolve(150, 150, image, 1, image, 90, 40); }},
    };
    // Each blend mode is paired with both samplings, fourteen comparisons per case.
    const int modes[] = {BlendNone, BlendAlpha, BlendAdd, BlendSubtract, BlendMultiply, BlendInvert, BlendMultiplyMasked};
    const int samplings[] = {SamplingNearest, SamplingBilinear};
    struct Loaded {
        int image, tiles[4];
        // One when loaded with the switch on; it also picks which of the two pictures in forms
        // takes the read back.
        int fourChannels;
    };
    auto load = [](int fourChannels) {
        Loaded l;
        l.fourChannels = fourChannels;
        // The switch is set only around the two loads and cleared at once, so it fixes how these
        // stores hold their texels and nothing after.
        TestStorePicturesInFourChannels(fourChannels);
        l.image = LoadImageFile("form.png");
        // Four tiles, two across and two down, each half the picture's width and height.
        EXPECT_EQ(LoadImageTiles("form.png", 4, 2, 2, Width / 2, Height / 2, l.tiles), 0);
        TestStorePicturesInFourChannels(0);
        return l;
    };
    // What the draws leave on a busy target.
    int busyTarget = MakeBusyTarget(256, 220);
    // The busy target's pixels are read back and loaded as a plain picture, so the target itself
    // can be deleted.
    int backdrop = LoadPicture("backdrop.png", EncodePng(ReadAll(busyTarget, 256, 220)));
    DeleteImage(busyTarget);
    // One target serves every draw, covered whole by the opaque backdrop first; each store's
    // pixels are kept in a picture of its own until its next draw.
    int target = CreateRenderTarget(256, 220, 1);
    // Each draw returns a reference into one of these; the two calls compared in one expression
    // must fill different pictures, or the second read would overwrite the first before the
    // comparison.
    Picture forms[2];
    auto drawn = [&](const Loaded& l, int mode, int sampling, const std::function<void(int, int*)>& draw) -> const Picture& {
        SetRenderTarget(target);
        SetBlendMode(BlendNone, 255);
        // Drawn opaque without blending over the whole target, the backdrop wipes the previous
        // draw, so both stores start on the same pixels.
        DrawImage(0, 0, backdrop, 0);
        SetBlendMode(mode, 190);
        SetDrawTint(250, 200, 230);
        SetSamplingMode(sampling);
        draw(l.image, (int*)l.tiles);
        // The tint is reset so that the next backdrop draw is not tinted.
        SetDrawTint(255, 255, 255);
        Picture* picture = &forms[l.fourChannels];
        ReadInto(target, 256, 220, picture);
        return *picture;
    };
    auto allDraws = [&](int image, int* tiles) {
        for (const Draw& d : draws) d.draw(image, tiles);
    };
    for (const PictureCase& c : PictureCases()) {
        SCOPED_TRACE(c.name);
        // Both loads read the picture by file name, so it is written out before each case.
        ASSERT_TRUE(WriteFileBytes(root + "/form.png", EncodePng(c.picture)));
        // The four-channel store is loaded first, with the switch on; the other is loaded after
        // the switch is cleared.
        Loaded four = load(1), fewer = load(0);
        ASSERT_EQ(TestImageTextureChannels(fewer.image), c.channels);
        // Without these checks the comparisons could pass by comparing two stores of the same
        // form.
        ASSERT_EQ(TestImageTextureChannels(four.image), 4);
        for (int mode : modes)
            for (int sampling : samplings) {
                size_t differing = DifferingBytes(drawn(four, mode, sampling, allDraws), drawn(fewer, mode, sampling, allDraws));
                EXPECT_EQ(differing, 0u) << "mode " << mode << ", sampling " << sampling;
                // Each draw alone, to name the one that differs.
                for (size_t i = 0; differing && i < sizeof draws / sizeof *draws; i++)
                    EXPECT_EQ(DifferingBytes(drawn(four, mode, sampling, draws[i].draw),
                                             drawn(fewer, mode, sampling, draws[i].draw)),
                              0u)
                        << draws[i].name;
            }
        // Read back, the picture is stored in four channels as the sampler showed it, and draws on
        // as it did.
        EXPECT_EQ(DifferingBytes(ReadAll(four.image, Width, Height), ReadAll(fewer.image, Width, Height)), 0u);
        EXPECT_EQ(TestImageTextureChannels(fewer.image), 4);
        EXPECT_EQ(DifferingBytes(drawn(four, BlendAlpha, SamplingBilinear, allDraws),
                                 drawn(fewer, BlendAlpha, SamplingBilinear, allDraws)),
                  0u);
        // The stores of both loads are deleted, along with their tiles, before the next case
        // writes a new file.
        for (const Loaded& l : {four, fewer}) {
            DeleteImage(l.image);
            for (int tile : l.tiles) DeleteImage(tile);
        }
    }
}
