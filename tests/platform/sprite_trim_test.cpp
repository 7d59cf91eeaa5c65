// Sprites are shaded only over the texels that can change a pixel, and not at all when they lie
// outside the target: each draw must leave exactly the pixels, alpha included, that the whole
// quad leaves, for every blend mode, sampling, position, mirror, part, turn and scale.
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include "platform/camera3d.h"
#include "platform/graphics.h"
#include "platform/graphics_internal.h"
#include "platform/images.h"
#include "platform/testing.h"
#include "tests/platform/graphics_fixture.h"

namespace {
// A glow's shape: the texels of alpha above 0 fill columns 13 to 40 and rows 9 to 30 of a 64 x 48
// picture, with a hole of alpha 0 inside, alpha falling towards the visible edges and colours
// that differ from every neighbour (the transparent texels' too, as a colour key leaves them).
enum { GlowWidth = 64, GlowHeight = 48, VisibleLeft = 13, VisibleTop = 9, VisibleRight = 40, VisibleBottom = 30 };

Picture MakeGlow()
{
    Picture p = MakeSolidPicture(GlowWidth, GlowHeight, 0, 0, 0, 0);
    for (int y = 0; y < GlowHeight; y++)
        for (int x = 0; x < GlowWidth; x++) {
            uint8_t* q = p.At(x, y);
            for (int c = 0; c < 3; c++) q[c] = (uint8_t)((x * 37 + y * 101 + c * 53) ^ (x * y * (c + 3)));
            int inside = x >= VisibleLeft && x <= VisibleRight && y >= VisibleTop && y <= VisibleBottom;
            int hole = x >= 24 && x < 28 && y >= 18 && y < 21;
            int edge = std::min(std::min(x - VisibleLeft, VisibleRight - x), std::min(y - VisibleTop, VisibleBottom - y));
            q[3] = (uint8_t)(inside && !hole ? std::min(255, 40 + edge * 60) : 0);
        }
    return p;
}

// The glow's colours over a width x height picture, each texel's alpha given by its place.
Picture ShapedGlow(int width, int height, const std::function<uint8_t(int, int)>& alpha)
{
    Picture glow = MakeGlow();
    Picture p = MakeSolidPicture(width, height, 0, 0, 0, 0);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            uint8_t* q = p.At(x, y);
            memcpy(q, glow.At(x % GlowWidth, y % GlowHeight), 3);
            q[3] = alpha(x, y);
        }
    return p;
}

// The glow's alpha over black, but for a lit patch in columns 20 to 33 and rows 14 to 25 and one
// transparent red texel beside its right visible edge, which bilinear sampling blends with the
// black visible texel next to it into a red that still adds.
enum { LitLeft = 20, LitTop = 14, LitRight = 33, LitBottom = 25, RedBesideX = VisibleRight + 1, RedBesideY = 20 };

Picture MakeDimGlow()
{
    Picture p = MakeGlow();
    for (int y = 0; y < GlowHeight; y++)
        for (int x = 0; x < GlowWidth; x++) {
            uint8_t* q = p.At(x, y);
            int lit = x >= LitLeft && x <= LitRight && y >= LitTop && y <= LitBottom;
            if (!lit) q[0] = q[1] = q[2] = 0;
            q[0] |= (uint8_t)lit;
        }
    uint8_t* red = p.At(RedBesideX, RedBesideY);
    red[0] = 255, red[1] = 40, red[2] = 0, red[3] = 0;
    return p;
}

struct SpriteDraw {
    const char* name;
    std::function<void()> draw;
};

struct SpriteTrimTest : GraphicsTest {
    void TearDown() override
    {
        TestDrawWholeSprites(0);
        TestCountShadedPixels(0);
        GraphicsTest::TearDown();
    }

    // The size of the targets drawn on: squares shaded in bands need larger ones.
    int targetWidth = 256, targetHeight = 280;

    // What the draws leave on a busy target (with alpha or not), drawn whole or trimmed; each
    // form's pixels are kept in a picture of its own until its next draw.
    Picture forms[2];
    const Picture& Drawn(int whole, int alpha, int mode, int sampling, const std::function<void()>& draw)
    {
        int target = RefilledBusyTarget(targetWidth, targetHeight, alpha);
        TestDrawWholeSprites(whole);
        SetBlendMode(mode, 190);
        SetDrawTint(250, 200, 230);
        SetSamplingMode(sampling);
        draw();
        TestDrawWholeSprites(0);
        SetDrawTint(255, 255, 255);
        ReadInto(target, targetWidth, targetHeight, &forms[whole]);
        return forms[whole];
    }

    std::vector<SpriteDraw> LoadedDraws(const char* name, const Picture& picture);

    // All the draws trimmed leave what they leave whole; when not, each alone names the one that differs.
    void ExpectTrimmedAsWhole(const std::vector<SpriteDraw>& draws, int alpha, int mode, int sampling)
    {
        auto all = [&] {
            for (const SpriteDraw& d : draws) d.draw();
        };
        size_t differing = DifferingBytes(Drawn(1, alpha, mode, sampling, all), Drawn(0, alpha, mode, sampling, all));
        EXPECT_EQ(differing, 0u) << "alpha " << alpha << ", mode " << mode << ", sampling " << sampling;
        for (size_t i = 0; differing && i < draws.size(); i++)
            EXPECT_EQ(DifferingBytes(Drawn(1, alpha, mode, sampling, draws[i].draw),
                                     Drawn(0, alpha, mode, sampling, draws[i].draw)),
                      0u)
                << draws[i].name;
    }
};

// The picture on a flat square through the 3D camera, as the effects draw it: half a side of
// half units about (x, y) on the screen's plane, turned by tilt about the vertical axis then by
// turn about the view, texel coordinates u0..u1 across and 0..1 down. Depth is taken from the
// camera (400 units before the plane), where one unit is 0.974 pixels.
int DrawSquare3D(int image, float x, float y, float half, float tilt, float turn, float u0 = 0, float u1 = 1)
{
    const float cornersX[4] = {-half, half, -half, half}, cornersY[4] = {half, half, -half, -half};
    KitVertex3D v[4] = {};
    for (int i = 0; i < 4; i++) {
        float px = cornersX[i] * std::cos(turn) - cornersY[i] * std::sin(turn);
        float py = cornersX[i] * std::sin(turn) + cornersY[i] * std::cos(turn);
        v[i].position = {x + px * std::cos(tilt), 450 - y + py, px * std::sin(tilt)};
        v[i].normal = {0, 0, -1};
        v[i].r = v[i].g = v[i].b = 255;
        v[i].a = (unsigned char)(200 + 15 * i);
        v[i].u = i % 2 ? u1 : u0;
        v[i].v = i < 2 ? 0.0f : 1.0f;
    }
    const unsigned short indices[6] = {0, 1, 2, 3, 2, 1};
    return DrawTexturedTrianglesIndexed(v, 4, indices, 6, image, 1);
}

// Every way a sprite is placed: whole, in part, turned, scaled, mirrored, as tiles of a sheet and
// on squares through the 3D camera.
std::vector<SpriteDraw> SpriteDraws(int glow, const int* sheetTiles)
{
    std::vector<int> tiles(sheetTiles, sheetTiles + 4);
    return {
        {"one to one", [=] { DrawImage(3, 4, glow, 1); }},
        {"at a fraction of a pixel", [=] { DrawImageF(70.3f, 2.6f, glow, 1); }},
        {"mirrored", [=] { DrawImageMirrored(140, 3, glow, 1); }},
        {"stretched up", [=] { DrawImageStretched(0, 60, 150, 170, glow, 1); }},
        {"stretched down and mirrored by its corners", [=] { DrawImageStretched(230, 60, 170, 90, glow, 1); }},
        {"a part across the visible edge", [=] { DrawImagePart(200, 100, 30, 5, 30, 20, glow, 1); }},
        {"a part reaching past the picture", [=] { DrawImagePartStretched(160, 110, 240, 190, 20, 20, 80, 40, glow, 1); }},
        {"a part wholly transparent", [=] { DrawImagePart(10, 180, 44, 0, 20, 48, glow, 1); }},
        {"turned and scaled up", [=] { DrawImageRotated(60, 200, 2.3, 0.7, glow, 1, 0); }},
        {"turned, scaled down and mirrored", [=] { DrawImageRotatedF(150.5f, 215.25f, 0.6, -2.1, glow, 1, 1); }},
        {"pivoted off its centre", [=] { DrawImagePivotedF(210.f, 215.f, 5.5f, 40.f, 1.7, 3.9, glow, 1, 0); }},
        {"half off the target", [=] { DrawImageRotated(250, 20, 3.0, 0.3, glow, 1, 0); }},
        {"four times its size, turned", [=] { DrawImageRotatedF(128.5f, 140.25f, 4.0, 0.6, glow, 1, 0); }},
        {"three and a half times, turned over and mirrored", [=] { DrawImageRotated(60, 200, 3.5, -2.2, glow, 1, 1); }},
        {"pivoted far off, three times", [=] { DrawImagePivotedF(100.f, 60.f, -20.f, 50.f, 3.0, 1.1, glow, 1, 1); }},
        {"tiles of a sheet, one wholly transparent",
         [=] {
             for (int i = 0; i < 4; i++) DrawImageRotated(30 + i * 50, 250, 1.5, 0.2 * i, tiles[i], 1, i & 1);
         }},
        {"tiles one to one, on whole and half pixels",
         [=] {
             for (int i = 0; i < 4; i++) DrawImageF(10.0f + 34.5f * i, 120.5f + i * 0.25f, tiles[i], 1);
         }},
        {"a row of turns and scales, both mirrors",
         [=] {
             for (int i = 0; i < 12; i++)
                 DrawImageRotatedF(22.5f + 19.75f * i, 40.f + 65.f * (i % 3), 0.35 + 0.27 * i, 0.52 * i, glow, 1, i & 1);
         }},
        {"upright at scale 1 on half pixels", [=] { DrawImageRotatedF(200.5f, 150.5f, 1.0, 0.0, glow, 1, 1); }},
        {"warped, left whole", [=] { DrawImageWarpedF(10, 260, 90, 250, 110, 275, 5, 278, glow, 1); }},
        {"a square facing the camera", [=] { DrawSquare3D(glow, 120, 130, 150, 0, 0.3f); }},
        {"a square tilted in depth and turned", [=] { DrawSquare3D(glow, 140, 150, 170, 1.1f, 2.2f); }},
        {"a square reaching behind the camera", [=] { DrawSquare3D(glow, 130, 120, 600, 1.45f, 0.2f); }},
        {"a square through the parallel camera",
         [=] {
             SetOrthoCamera(300);
             DrawSquare3D(glow, 100, 140, 90, 0.8f, -0.7f);
             SetPerspectiveCamera(1.0471975803375244f);
         }},
        {"a square wrapped across, its coordinates within the picture",
         [=] {
             SetTextureAddressing(AddressWrap, AddressClamp);
             DrawSquare3D(glow, 150, 140, 160, 0.5f, 0.4f);
             SetTextureAddressing(AddressClamp, AddressClamp);
         }},
        {"a square wrapped across twice and a half",
         [=] {
             SetTextureAddressing(AddressWrap, AddressClamp);
             DrawSquare3D(glow, 130, 140, 180, 0.3f, 0.1f, 0.25f, 2.75f);
             SetTextureAddressing(AddressClamp, AddressClamp);
         }},
        {"tiles on squares", [=] {
             for (int i = 0; i < 4; i++) DrawSquare3D(tiles[i], 60 + 50 * i, 60 + 40 * i, 140, 0.3f * i, 0.5f * i);
         }},
    };
}

// SpriteDraws of the picture loaded whole and as a sheet of two rows of two tiles (each tile with
// its own visible texels, the sheet's neighbours not among them).
std::vector<SpriteDraw> SpriteTrimTest::LoadedDraws(const char* name, const Picture& picture)
{
    EXPECT_EQ(WriteFileBytes(root + "/" + name, EncodePng(picture)), true);
    int whole = LoadImageFile(name);
    int tiles[4] = {-1, -1, -1, -1};
    EXPECT_EQ(LoadImageTiles(name, 4, 2, 2, GlowWidth / 2, GlowHeight / 2, tiles), 0);
    EXPECT_GE(whole, 0);
    return SpriteDraws(whole, tiles);
}
}   // namespace

TEST_F(SpriteTrimTest, TrimmedSpritesGiveThePixelsOfWholeOnes)
{
    std::vector<SpriteDraw> draws = LoadedDraws("glow.png", MakeGlow());
    ASSERT_FALSE(HasFailure());
    const int modes[] = {BlendNone,   BlendAlpha,  BlendAdd,           BlendSubtract,
                         BlendMultiply, BlendInvert, BlendAlphaInverted, BlendMultiplyMasked};
    const int samplings[] = {SamplingNearest, SamplingBilinear};
    for (int mode : modes)
        for (int sampling : samplings) ExpectTrimmedAsWhole(draws, 1, mode, sampling);
}

// Adding or taking away black changes no colour, so on a target without alpha those sprites are
// cut to their texels that are not black as well, whether or not transparency is on. On a target
// with alpha, a black texel's alpha still adds to the coverage.
TEST_F(SpriteTrimTest, AddedBlackIsCutAwayOnlyWhereNoPixelChanges)
{
    std::vector<SpriteDraw> draws = LoadedDraws("dim.png", MakeDimGlow());
    int dim = LoadImageFile("dim.png");
    ASSERT_FALSE(HasFailure());
    ASSERT_GE(dim, 0);
    draws.push_back({"without the transparency flag", [&] {
                         DrawImage(120, 200, dim, 0);
                         DrawImageRotated(200, 120, 3.0, 0.4, dim, 0, 1);
                     }});
    for (int alpha = 0; alpha < 2; alpha++)
        for (int mode : {BlendAdd, BlendSubtract})
            for (int sampling : {SamplingNearest, SamplingBilinear}) ExpectTrimmedAsWhole(draws, alpha, mode, sampling);

    // What is shaded: the lit texels (the red one among them) and the sampled border round them,
    // within the visible ones when transparency is on.
    const double litWithBorder = (RedBesideX - LitLeft + 3) * (LitBottom - LitTop + 3);
    const double visibleWithBorder = (VisibleRight - VisibleLeft + 3) * (VisibleBottom - VisibleTop + 3);
    struct Case {
        const char* name;
        int alpha, mode, transparent;
        double shaded;
    } cases[] = {
        {"added", 0, BlendAdd, 1, litWithBorder - 1 * (LitBottom - LitTop + 3)},
        {"taken away", 0, BlendSubtract, 1, litWithBorder - 1 * (LitBottom - LitTop + 3)},
        {"added without transparency", 0, BlendAdd, 0, litWithBorder},
        {"added onto alpha", 1, BlendAdd, 1, visibleWithBorder},
        {"blended", 0, BlendAlpha, 1, visibleWithBorder},
        {"blended without transparency", 0, BlendAlpha, 0, GlowWidth * GlowHeight},
    };
    for (const Case& c : cases) {
        int target = CreateRenderTarget(800, 450, c.alpha);
        SetRenderTarget(target);
        SetBlendMode(c.mode, 255);
        TestCountShadedPixels(1);
        DrawImage(100, 100, dim, c.transparent);
        unsigned char pixel[4];
        TestReadPixels(target, 0, 0, 1, 1, pixel);
        EXPECT_NEAR(TestTakeShadedPixels(), c.shaded, 1.0) << c.name;
        TestCountShadedPixels(0);
        DeleteImage(target);
    }
}

// The visible rectangle of a part of a picture: the texels of alpha above 0, whatever their colour.
TEST_F(SpriteTrimTest, VisibleBoundsHoldEveryTexelOfAlphaAboveZero)
{
    struct Texel {
        int x, y;
    };
    struct Case {
        const char* name;
        std::vector<Texel> shown;   // in a 12 x 10 picture, all other texels of alpha 0
        int part[4];                // x, y, width, height
        int bounds[4];              // relative to the part; width 0: none
    } cases[] = {
        {"nothing shows", {}, {0, 0, 12, 10}, {0, 0, 0, 0}},
        {"one texel in the top-left corner", {{0, 0}}, {0, 0, 12, 10}, {0, 0, 1, 1}},
        {"one texel in the bottom-right corner", {{11, 9}}, {0, 0, 12, 10}, {11, 9, 1, 1}},
        // The leftmost texel lies on a row below the rightmost and the top row's texel between them.
        {"texels spread over rows", {{6, 1}, {9, 3}, {2, 7}, {5, 8}}, {0, 0, 12, 10}, {2, 1, 8, 8}},
        {"a part leaves out the texels beside it", {{1, 1}, {6, 4}, {10, 8}}, {4, 2, 5, 5}, {2, 2, 1, 1}},
        {"a part holding none of them", {{1, 1}, {10, 8}}, {3, 3, 4, 4}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedImage picture = {};
        ASSERT_EQ(AllocateDecodedImage(12, 10, &picture), 0);
        for (int i = 0; i < 12 * 10 * 4; i++) picture.pixels[i] = (uint8_t)(i % 4 == 3 ? 0 : 200);
        for (const Texel& t : c.shown) picture.pixels[(t.y * 12 + t.x) * 4 + 3] = 1;
        int bounds[4];
        FindVisibleBounds(&picture, c.part[0], c.part[1], c.part[2], c.part[3], bounds);
        FreeDecodedImage(&picture);
        for (int k = 0; k < 4; k++) EXPECT_EQ(bounds[k], c.bounds[k]) << k;
    }
}

// The lit rectangle: the texels whose colour is not black, whatever their alpha.
TEST_F(SpriteTrimTest, LitBoundsHoldEveryTexelThatIsNotBlack)
{
    struct Texel {
        int x, y;
        uint8_t rgba[4];
    };
    struct Case {
        const char* name;
        std::vector<Texel> texels;   // in a 12 x 10 picture of opaque black
        int bounds[4];
    } cases[] = {
        {"all black", {}, {0, 0, 0, 0}},
        {"black of alpha 0 is not lit", {{3, 3, {0, 0, 0, 0}}}, {0, 0, 0, 0}},
        {"a transparent colour is lit", {{3, 4, {9, 0, 0, 0}}}, {3, 4, 1, 1}},
        {"any one channel above 0", {{1, 2, {0, 1, 0, 255}}, {10, 2, {0, 0, 1, 255}}, {5, 8, {1, 0, 0, 255}}},
         {1, 2, 10, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedImage picture = {};
        ASSERT_EQ(AllocateDecodedImage(12, 10, &picture), 0);
        for (int i = 0; i < 12 * 10 * 4; i++) picture.pixels[i] = (uint8_t)(i % 4 == 3 ? 255 : 0);
        for (const Texel& t : c.texels) memcpy(&picture.pixels[(t.y * 12 + t.x) * 4], t.rgba, 4);
        int bounds[TexelBoundsInts];
        FindTexelBounds(&picture, 0, 0, 12, 10, bounds);
        FreeDecodedImage(&picture);
        for (int k = 0; k < 4; k++) EXPECT_EQ(bounds[4 + k], c.bounds[k]) << k;
    }
}

// What the trim saves is what the benchmarks count: a sprite shades its visible texels and the
// sampled border around them, and is not sent at all when it can change nothing.
TEST_F(SpriteTrimTest, SpritesShadeOnlyWhatCanChangeTheTarget)
{
    ASSERT_EQ(WriteFileBytes(root + "/glow.png", EncodePng(MakeGlow())), true);
    int glow = LoadImageFile("glow.png");
    ASSERT_GE(glow, 0);
    const double visibleWithBorder = (VisibleRight - VisibleLeft + 3) * (VisibleBottom - VisibleTop + 3);
    struct Case {
        const char* name;
        std::function<void()> draw;
        double trimmed, whole;   // pixels shaded
        int calls;               // draw calls trimmed; drawn whole it is one
        double trimmedAtMost = 0;   // when not 0, trimmed is the least
    } cases[] = {
        {"one to one", [&] { DrawImage(100, 100, glow, 1); }, visibleWithBorder, GlowWidth * GlowHeight, 1},
        {"upright at scale 1 through the turned draw", [&] { DrawImageRotatedF(400.25f, 200, 1.0, 0.0, glow, 1, 1); },
         visibleWithBorder, GlowWidth * GlowHeight, 1},
        // A turned or stretched sprite keeps its whole quad, shaded only within the box round
        // its cut corners: 30 x 24 visible and border texels, four times over, turned by 0.6
        // (cos 0.825, sin 0.565) spans a box of 120·cos + 96·sin by 120·sin + 96·cos, rounded out.
        {"four times its size, turned", [&] { DrawImageRotated(400, 200, 4.0, 0.6, glow, 1, 0); }, 120 * 96,
         GlowWidth * GlowHeight * 16, 1, 155 * 149},
        {"four times its size, upright", [&] { DrawImageStretched(100, 50, 100 + 4 * GlowWidth, 50 + 4 * GlowHeight, glow, 1); },
         120 * 96, GlowWidth * GlowHeight * 16, 1},
        {"two turned: a call each", [&] {
             DrawImageRotated(200, 200, 4.0, 0.6, glow, 1, 0);
             DrawImageRotated(600, 200, 4.0, 0.6, glow, 1, 0);
         }, 2 * 120 * 96, 2 * GlowWidth * GlowHeight * 16, 2, 2 * 155 * 149},
        {"turned under nearest sampling", [&] {
             SetSamplingMode(SamplingNearest);
             DrawImageRotated(400, 200, 4.0, 0.6, glow, 1, 0);
             SetSamplingMode(SamplingBilinear);
         }, 120 * 96, GlowWidth * GlowHeight * 16, 1, 155 * 149},
        // Doubled, the box (78 x 75) saves less than a call of its own costs.
        {"doubled and turned is left whole", [&] { DrawImageRotated(400, 200, 2.0, 0.6, glow, 1, 0); },
         GlowWidth * GlowHeight * 4, GlowWidth * GlowHeight * 4, 1},
        {"without the transparency flag every texel writes", [&] { DrawImage(100, 100, glow, 0); },
         GlowWidth * GlowHeight, GlowWidth * GlowHeight, 1},
        {"a wholly transparent part", [&] { DrawImagePart(10, 10, 0, 0, VisibleLeft - 1, GlowHeight, glow, 1); }, 0,
         (VisibleLeft - 1) * GlowHeight, 0},
        // Outside the target nothing is shaded either way, but nothing is sent either.
        {"left of the target", [&] { DrawImage(-GlowWidth, 100, glow, 0); }, 0, 0, 0},
        {"below the target, turned", [&] { DrawImageRotated(400, 450 + 40, 1.0, 0.5, glow, 0, 0); }, 0, 0, 0},
        {"outside the clip box",
         [&] {
             SetClipRect(0, 0, 100, 100);
             DrawImage(100, 0, glow, 0);
             SetClipRect(0, 0, 800, 450);
         },
         0, 0, 0},
        {"touching the target's last column", [&] { DrawImage(800 - 1, 100, glow, 0); }, GlowHeight, GlowHeight, 1},
        // Facing the camera on the screen's plane a unit is 0.974 pixels: the 30 x 24 texels on a
        // square of 256 units (4 x 5.33 units a texel) span 116.9 x 124.7 pixels, rounded out;
        // the whole square 256 x 0.97428 = 249.42 pixels a side.
        {"a square through the 3D camera", [&] { DrawSquare3D(glow, 400, 225, 128, 0, 0); }, 116 * 124,
         256 * 0.97428 * 256 * 0.97428, 1, 119 * 127},
    };
    int target = CreateRenderTarget(800, 450, 1);
    for (const Case& c : cases)
        for (int whole = 0; whole < 2; whole++) {
            SetRenderTarget(target);
            SetBlendMode(BlendAdd, 255);
            TestDrawWholeSprites(whole);
            TestCountShadedPixels(1);
            int calls = TestCountDrawCalls();
            c.draw();
            unsigned char pixel[4];
            TestReadPixels(target, 0, 0, 1, 1, pixel);
            const char* form = whole ? ", whole" : "";
            double shaded = TestTakeShadedPixels();
            if (whole || !c.trimmedAtMost) {
                EXPECT_NEAR(shaded, whole ? c.whole : c.trimmed, 1.0) << c.name << form;
            } else {
                EXPECT_GE(shaded, c.trimmed) << c.name;
                EXPECT_LE(shaded, c.trimmedAtMost) << c.name;
            }
            EXPECT_EQ(TestCountDrawCalls() - calls, whole ? 1 : c.calls) << c.name << form;
            TestDrawWholeSprites(0);
        }
}

namespace {
// A window frame: bands of texels of alpha above 0, four texels wide, inset three from the edges
// of a 120 x 96 picture, round a middle of alpha 0 whose colours still differ from texel to texel
// (the transparent texels of the hole are the rectangle inside the bands, 106 x 82 from (7, 7)).
enum { FrameWidth = 120, FrameHeight = 96, FrameInset = 3, FrameBand = 4, FrameInside = FrameInset + FrameBand };

Picture MakeFrame()
{
    return ShapedGlow(FrameWidth, FrameHeight, [](int x, int y) {
        int edge = std::min(std::min(x, FrameWidth - 1 - x), std::min(y, FrameHeight - 1 - y));
        return (uint8_t)(edge >= FrameInset && edge < FrameInside ? 60 + 50 * (edge - FrameInset) : 0);
    });
}
}   // namespace

// A frame drawn one texel to a pixel is drawn as the parts round its transparent middle, which
// it leaves as it was: the same pixels as drawn whole, in every mode that keeps transparent texels,
// and only the bands and the border sampled round them shaded.
TEST_F(SpriteTrimTest, FramesAreDrawnRoundTheirEmptyMiddle)
{
    ASSERT_EQ(WriteFileBytes(root + "/frame.png", EncodePng(MakeFrame())), true);
    int frame = LoadImageFile("frame.png");
    ASSERT_GE(frame, 0);
    std::vector<SpriteDraw> draws = {
        {"one to one", [=] { DrawImage(10, 12, frame, 1); }},
        {"at a fraction of a pixel", [=] { DrawImageF(130.25f, 6.5f, frame, 1); }},
        {"mirrored", [=] { DrawImageMirrored(20, 150, frame, 1); }},
        {"upright at scale 1 through the turned draw", [=] { DrawImageRotatedF(190.5f, 200.5f, 1.0, 0.0, frame, 1, 1); }},
        {"a part across a band and the middle", [=] { DrawImagePart(140, 120, 0, 20, 90, 60, frame, 1); }},
        {"stretched, drawn whole in its box", [=] { DrawImageStretched(0, 100, 250, 270, frame, 1); }},
        {"turned", [=] { DrawImageRotated(128, 140, 1.5, 0.4, frame, 1, 0); }},
    };
    for (int alpha = 0; alpha < 2; alpha++)
        for (int mode : {BlendNone, BlendAlpha, BlendAdd, BlendSubtract, BlendMultiply, BlendInvert, BlendAlphaInverted,
                         BlendMultiplyMasked})
            for (int sampling : {SamplingNearest, SamplingBilinear}) ExpectTrimmedAsWhole(draws, alpha, mode, sampling);

    // Shaded: the visible texels and the border round them, less the hole but the border inside it.
    const double outside = (FrameWidth - 2 * FrameInset + 2) * (FrameHeight - 2 * FrameInset + 2);
    const double hole = (FrameWidth - 2 * FrameInside - 2) * (FrameHeight - 2 * FrameInside - 2);
    int target = CreateRenderTarget(800, 450, 0);
    SetRenderTarget(target);
    SetBlendMode(BlendMultiplyMasked, 100);
    for (int whole = 0; whole < 2; whole++) {
        TestDrawWholeSprites(whole);
        TestCountShadedPixels(1);
        int calls = TestCountDrawCalls();
        DrawImage(100, 100, frame, 1);
        unsigned char pixel[4];
        TestReadPixels(target, 0, 0, 1, 1, pixel);
        EXPECT_NEAR(TestTakeShadedPixels(), whole ? FrameWidth * FrameHeight : outside - hole, 1.0) << whole;
        EXPECT_EQ(TestCountDrawCalls() - calls, 1) << "the parts go in one call";
        TestCountShadedPixels(0);
    }
    DeleteImage(target);
}

// The hole: the rectangle of transparent texels round the middle of the visible ones, when it is
// large enough on both sides to pay for the parts a draw round it makes.
TEST_F(SpriteTrimTest, HolesAreTheEmptyRectangleRoundTheMiddle)
{
    struct Band {
        int x, y, width, height;   // texels of alpha 255 in a 100 x 80 picture, all others 0
    };
    struct Case {
        const char* name;
        std::vector<Band> bands;
        int hole[4];   // width 0: none
    } cases[] = {
        {"a one-texel frame at the edges", {{0, 0, 100, 1}, {0, 79, 100, 1}, {0, 0, 1, 80}, {99, 0, 1, 80}}, {1, 1, 98, 78}},
        {"a frame with a bar above the middle",
         {{0, 0, 100, 1}, {0, 79, 100, 1}, {0, 0, 1, 80}, {99, 0, 1, 80}, {30, 20, 40, 1}}, {1, 21, 98, 58}},
        // The middle's row is empty only from column 1 to 59, and columns 1 to 59 only from row 1 to 78.
        {"a post right of the middle", {{0, 0, 100, 1}, {0, 79, 100, 1}, {0, 0, 1, 80}, {99, 0, 1, 80}, {60, 30, 2, 20}},
         {1, 1, 59, 78}},
        {"a texel in the middle", {{0, 0, 100, 1}, {0, 79, 100, 1}, {0, 0, 1, 80}, {99, 0, 1, 80}, {50, 40, 1, 1}},
         {0, 0, 0, 0}},
        {"a middle too narrow to pay", {{0, 0, 27, 80}, {73, 0, 27, 80}}, {0, 0, 0, 0}},
        {"a middle just wide enough", {{0, 0, 26, 80}, {74, 0, 26, 80}}, {26, 0, 48, 80}},
        {"a middle too low to pay", {{0, 0, 100, 17}, {0, 63, 100, 17}}, {0, 0, 0, 0}},
        {"a picture too small to look into", {{30, 20, 40, 1}, {30, 60, 40, 1}}, {0, 0, 0, 0}},
        {"nothing shows", {}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedImage picture = {};
        ASSERT_EQ(AllocateDecodedImage(100, 80, &picture), 0);
        for (int i = 0; i < 100 * 80 * 4; i++) picture.pixels[i] = (uint8_t)(i % 4 == 3 ? 0 : 90);
        for (const Band& b : c.bands)
            for (int y = b.y; y < b.y + b.height; y++)
                for (int x = b.x; x < b.x + b.width; x++) picture.pixels[(y * 100 + x) * 4 + 3] = 255;
        int bounds[TexelBoundsInts];
        FindTexelBounds(&picture, 0, 0, 100, 80, bounds);
        FreeDecodedImage(&picture);
        for (int k = 0; k < 4; k++) EXPECT_EQ(bounds[8 + k], c.hole[k]) << k;
    }
}

// The floor the benchmarks state: the pixels whose samples read a texel that can change the
// target under the draw's blend, whatever the draw shades.
TEST_F(SpriteTrimTest, ChangingPixelsAreThoseReadingATexelThatChanges)
{
    ASSERT_EQ(WriteFileBytes(root + "/glow.png", EncodePng(MakeGlow())), true);
    ASSERT_EQ(WriteFileBytes(root + "/dim.png", EncodePng(MakeDimGlow())), true);
    int glow = LoadImageFile("glow.png"), dim = LoadImageFile("dim.png");
    ASSERT_GE(glow, 0);
    ASSERT_GE(dim, 0);
    // The glow's texels of alpha above 0: its visible rectangle less the 4 x 3 hole. One texel to
    // a pixel, each pixel samples its own texel alone.
    const double visible = (VisibleRight - VisibleLeft + 1) * (VisibleBottom - VisibleTop + 1) - 4 * 3;
    // The dim glow's lit patch holds the hole too; its red texel beside has alpha 0.
    const double litAndVisible = (LitRight - LitLeft + 1) * (LitBottom - LitTop + 1) - 4 * 3;
    struct Case {
        const char* name;
        int alpha, mode;
        std::function<void()> draw;
        double changing;
    } cases[] = {
        {"blended", 1, BlendAlpha, [&] { DrawImage(100, 100, glow, 1); }, visible},
        {"written with transparency", 1, BlendNone, [&] { DrawImage(100, 100, glow, 1); }, visible},
        {"blended without the transparency flag", 1, BlendAlpha, [&] { DrawImage(100, 100, glow, 0); },
         GlowWidth * GlowHeight},
        {"added on a target without alpha", 0, BlendAdd, [&] { DrawImage(100, 100, dim, 1); }, litAndVisible},
        {"added onto alpha", 1, BlendAdd, [&] { DrawImage(100, 100, dim, 1); }, visible},
        {"half off the target", 1, BlendAlpha, [&] { DrawImage(-VisibleLeft - 10, 100, glow, 1); },
         visible - 10 * (VisibleBottom - VisibleTop + 1)},
        {"a plain box", 1, BlendAlpha, [&] { DrawRectangle(10, 20, 50, 40, 0xff8040, 1); }, 40 * 20},
    };
    for (const Case& c : cases) {
        int target = CreateRenderTarget(800, 450, c.alpha);
        SetRenderTarget(target);
        SetBlendMode(c.mode, 255);
        TestCountChangingPixels(1);
        c.draw();
        unsigned char pixel[4];
        TestReadPixels(target, 0, 0, 1, 1, pixel);
        EXPECT_EQ(TestTakeChangingPixels(), c.changing) << c.name;
        TestCountChangingPixels(0);
        DeleteImage(target);
    }
}

namespace {
// Two round glows side by side, 96 texels a side each: alpha above 0 within 40 texels of each
// centre, colour within 30 (black beyond, alpha and all), colours differing from texel to texel.
// The large ones, 256 a side, reach 60 and 44 texels.
enum { DiscSide = 96, DiscReach = 40, DiscLitReach = 30 };
enum { LargeDiscSide = 256, LargeDiscReach = 60, LargeDiscLitReach = 44 };

Picture MakeDiscs(int side = DiscSide, int reach = DiscReach, int litReach = DiscLitReach)
{
    Picture glow = MakeGlow();
    Picture p = MakeSolidPicture(2 * side, side, 0, 0, 0, 0);
    for (int y = 0; y < side; y++)
        for (int x = 0; x < 2 * side; x++) {
            uint8_t* q = p.At(x, y);
            int dx = 2 * (x % side) + 1 - side, dy = 2 * y + 1 - side;
            int distance = (int)std::sqrt((double)(dx * dx + dy * dy)) / 2;
            if (distance < litReach) memcpy(q, glow.At(x % GlowWidth, y % GlowHeight), 3);
            q[0] |= (uint8_t)(distance < litReach);
            q[3] = (uint8_t)(distance < reach ? 255 - 240 * distance / reach : 0);
        }
    return p;
}

// A diamond of alpha 255, its tips 40 texels from the centre of a 96 x 96 picture: the reach along
// the diagonals meets its sides, so a square's boxes are cut right along them.
enum { DiamondReach = 40 };

Picture MakeDiamond()
{
    return ShapedGlow(DiscSide, DiscSide, [](int x, int y) {
        return (uint8_t)(std::abs(2 * x + 1 - DiscSide) + std::abs(2 * y + 1 - DiscSide) <= 2 * DiamondReach ? 255 : 0);
    });
}

// Leaves not-a-numbers where the next calls keep their unset locals, so a draw that reads one
// shows it.
[[gnu::noinline]] void SoilStack()
{
    float soil[16384];
    for (float& f : soil) f = NAN;
    asm volatile("" : : "r"(soil) : "memory");
}
}   // namespace

// A round glow on a square through the 3D camera is shaded in a few boxes round its disc, not
// in the one box round the disc's square: the same pixels as drawn whole, for every way the
// square is turned and cut, and fewer pixels shaded, each extra box paying for its call.
TEST_F(SpriteTrimTest, RoundGlowsOnSquaresAreShadedRoundTheirDisc)
{
    ASSERT_EQ(WriteFileBytes(root + "/discs.png", EncodePng(MakeDiscs())), true);
    int tiles[2] = {-1, -1};
    ASSERT_EQ(LoadImageTiles("discs.png", 2, 2, 1, DiscSide, DiscSide, tiles), 0);
    int both = LoadImageFile("discs.png");
    ASSERT_GE(both, 0);
    std::vector<SpriteDraw> draws = {
        {"facing the camera, turned a little", [=] { DrawSquare3D(tiles[0], 128, 140, 150, 0, 0.05f); }},
        {"the second tile, turned", [=] { DrawSquare3D(tiles[1], 120, 150, 160, 0, 0.7f); }},
        {"tilted in depth and turned", [=] { DrawSquare3D(tiles[1], 140, 130, 170, 1.0f, 2.4f); }},
        {"reaching behind the camera", [=] { DrawSquare3D(tiles[0], 130, 120, 600, 1.45f, 0.2f); }},
        {"half off the target", [=] { DrawSquare3D(tiles[0], 20, 250, 140, 0.2f, 0.3f); }},
        {"through the parallel camera",
         [=] {
             SetOrthoCamera(300);
             DrawSquare3D(tiles[1], 100, 140, 120, 0.8f, -0.7f);
             SetPerspectiveCamera(1.0471975803375244f);
         }},
        {"after calls that left not-a-numbers behind",
         [=] {
             SoilStack();
             DrawSquare3D(tiles[0], 128, 140, 150, 0, 0.05f);
         }},
        {"the right half of the picture, wrapped across",
         [=] {
             SetTextureAddressing(AddressWrap, AddressClamp);
             DrawSquare3D(both, 150, 140, 160, 0.5f, 0.4f, 0.5f, 1.0f);
             SetTextureAddressing(AddressClamp, AddressClamp);
         }},
    };
    for (int alpha = 0; alpha < 2; alpha++)
        for (int mode : {BlendAlpha, BlendAdd, BlendSubtract, BlendInvert, BlendMultiplyMasked})
            for (int sampling : {SamplingNearest, SamplingBilinear}) ExpectTrimmedAsWhole(draws, alpha, mode, sampling);

    // Facing the camera a unit is 0.974 pixels: a square of 900 units puts 9.13 pixels on a
    // texel. The box round the disc and the sampled border is twice its reach and two texels a
    // side; the disc itself must still be shaded whole. (Smaller, a disc's corners spare fewer
    // pixels than the calls of more boxes cost.)
    struct Case {
        const char* name;
        int alpha, mode;
        double reach;   // the disc shaded, in texels round the centre
    } cases[] = {
        {"blended: the visible disc", 1, BlendAlpha, DiscReach},
        {"added on a target without alpha: the lit disc", 0, BlendAdd, DiscLitReach},
    };
    const double pixelsPerTexel = 900 * 0.97428 / (double)DiscSide;
    for (const Case& c : cases) {
        int target = CreateRenderTarget(1024, 1024, c.alpha);
        SetRenderTarget(target);
        SetBlendMode(c.mode, 255);
        TestCountShadedPixels(1);
        int calls = TestCountDrawCalls();
        DrawSquare3D(tiles[0], 512, 512, 450, 0, 0);
        unsigned char pixel[4];
        TestReadPixels(target, 0, 0, 1, 1, pixel);
        double shaded = TestTakeShadedPixels();
        calls = TestCountDrawCalls() - calls;
        TestCountShadedPixels(0);
        DeleteImage(target);
        const double side = (2 * c.reach + 2) * pixelsPerTexel, disc = 3.14159 * std::pow(c.reach * pixelsPerTexel, 2);
        EXPECT_GT(calls, 1) << c.name;
        EXPECT_GE(shaded, disc) << c.name;
        EXPECT_LE(shaded + (calls - 1) * (double)BoxedSavingAtLeast, side * side) << c.name;
    }
}

// A square facing the camera lines the edges of its boxes up with the pixel grid, where a box
// rounded a column short would lose a column that samples still read: at fractions of a pixel,
// for a texel on a whole or a fraction of pixels, upright or turned, through either camera, the
// glow, the discs and the diamond trimmed leave what they leave whole, and are trimmed; the
// largest are shaded in bands, each band's box cut along the diagonals.
TEST_F(SpriteTrimTest, FacingSquaresAreShadedAsWholeAtEveryFractionOfAPixel)
{
    ASSERT_EQ(WriteFileBytes(root + "/discs.png", EncodePng(MakeDiscs())), true);
    ASSERT_EQ(WriteFileBytes(root + "/glow.png", EncodePng(MakeGlow())), true);
    int tiles[2] = {-1, -1};
    ASSERT_EQ(LoadImageTiles("discs.png", 2, 2, 1, DiscSide, DiscSide, tiles), 0);
    ASSERT_EQ(WriteFileBytes(root + "/large.png", EncodePng(MakeDiscs(LargeDiscSide, LargeDiscReach, LargeDiscLitReach))),
              true);
    int large[2] = {-1, -1};
    ASSERT_EQ(LoadImageTiles("large.png", 2, 2, 1, LargeDiscSide, LargeDiscSide, large), 0);
    ASSERT_EQ(WriteFileBytes(root + "/diamond.png", EncodePng(MakeDiamond())), true);
    const int glow = LoadImageFile("glow.png"), diamond = LoadImageFile("diamond.png");
    ASSERT_GE(glow, 0);
    ASSERT_GE(diamond, 0);
    // The parallel camera puts a unit on a pixel, the perspective one 0.974 at depth 0: a square
    // of half h puts 2 h / 64 pixels on a texel of the glow, 2 h / 96 on one of the disc and the
    // diamond, 2 h / 256 on one of the large disc.
    struct Case {
        const char* name;
        int parallel, image;
        float half, turn;
        int banded;   // drawn on an 800 x 640 target, where it is shaded in bands
    } cases[] = {
        {"the glow, two pixels a texel", 1, glow, 64, 0, 0},
        {"the glow, two and a quarter pixels a texel", 1, glow, 72, 0, 0},
        {"the glow, three pixels a texel, a quarter turn", 1, glow, 96, 1.5707964f, 0},
        {"the glow, three pixels a texel, a hair off upright", 1, glow, 96, 0.002f, 0},
        {"the glow through the perspective camera, an eighth of a turn", 0, glow, 100, 0.7853982f, 0},
        {"the disc, three pixels a texel", 1, tiles[0], 144, 0, 0},
        {"the disc, two and a half pixels a texel", 1, tiles[1], 120, 0, 0},
        {"the disc through the perspective camera", 0, tiles[0], 120, 0, 0},
        {"the large disc, two texels a pixel", 1, large[0], 64, 0, 0},
        {"the large disc, four texels on three pixels", 1, large[0], 96, 0, 0},
        {"the large disc, five texels on three pixels", 1, large[1], 76.8f, 0, 0},
        {"the large disc, under a pixel a texel, a hair off upright", 1, large[0], 110, 0.002f, 0},
        {"the large disc through the perspective camera", 0, large[1], 100, 0, 0},
        {"the disc in bands, six and two thirds pixels a texel", 1, tiles[0], 320, 0, 1},
        {"the disc in bands through the perspective camera, a hair off upright", 0, tiles[1], 340, 0.002f, 1},
        {"the diamond in bands, five and a half pixels a texel, a quarter turn", 1, diamond, 264, 1.5707964f, 1},
    };
    const float fractions[] = {0, 0.125f, 0.25f, 0.5f, 0.75f, 0.9375f};
    const int count = sizeof fractions / sizeof fractions[0];
    std::vector<std::string> names;
    for (int i = 0; i < count; i++) names.push_back("at +" + std::to_string(fractions[i]));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        targetWidth = c.banded ? 800 : 256;
        targetHeight = c.banded ? 640 : 280;
        std::vector<SpriteDraw> draws;
        for (int i = 0; i < count; i++) {
            const float x = targetWidth / 2 - 10 + 3 * i + fractions[i];
            const float y = targetHeight / 2 - 6 + 2 * i + fractions[(i + 2) % count];
            draws.push_back({names[i].c_str(), [=] {
                                 if (c.parallel) SetOrthoCamera(450);
                                 DrawSquare3D(c.image, x, y, c.half, 0, c.turn);
                                 SetPerspectiveCamera(1.0471975803375244f);
                             }});
        }
        // Blended by their visible texels, added by their lit ones or (where the target is small)
        // by both.
        const int states[][2] = {{1, BlendAlpha}, {0, BlendAdd}, {1, BlendAdd}};
        for (int k = 0; k < (c.banded ? 2 : 3); k++)
            for (int sampling : {SamplingNearest, SamplingBilinear})
                ExpectTrimmedAsWhole(draws, states[k][0], states[k][1], sampling);
        double shaded[2];
        int calls[2];
        for (int whole = 0; whole < 2; whole++) {
            TestCountShadedPixels(1);
            calls[whole] = TestCountDrawCalls();
            Drawn(whole, 1, BlendAlpha, SamplingBilinear, draws[0].draw);
            calls[whole] = TestCountDrawCalls() - calls[whole];
            shaded[whole] = TestTakeShadedPixels();
            TestCountShadedPixels(0);
        }
        EXPECT_LT(shaded[0], shaded[1]);
        EXPECT_EQ(calls[0] > calls[1], c.banded) << calls[0] << " calls trimmed, " << calls[1] << " whole";
    }
}

// How far the texels reach along the diagonals: the least and most of x + y and of x - y.
TEST_F(SpriteTrimTest, DiagonalReachHoldsEveryTexelThatShows)
{
    struct Texel {
        int x, y;
    };
    struct Case {
        const char* name;
        std::vector<Texel> shown;   // texels of alpha 255 in a 64 x 56 picture, all others 0
        int part[4];                // x, y, width, height
        int reach[4];
    } cases[] = {
        // The corners of the visible rectangle (4, 5)-(55, 52) are empty: each diagonal's end
        // is a texel on a side.
        {"a diamond", {{30, 5}, {4, 28}, {55, 29}, {31, 52}}, {0, 0, 64, 56}, {32, 84, -24, 26}},
        {"a line along a diagonal", {{3, 3}, {60, 55}}, {0, 0, 64, 56}, {6, 115, 0, 5}},
        {"relative to the part", {{10, 8}, {60, 55}}, {8, 6, 54, 50}, {4, 101, 0, 3}},
        {"texels too few to look into", {{10, 10}, {40, 30}}, {0, 0, 64, 56}, {INT_MIN / 2, INT_MAX / 2, INT_MIN / 2, INT_MAX / 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedImage picture = {};
        ASSERT_EQ(AllocateDecodedImage(64, 56, &picture), 0);
        for (int i = 0; i < 64 * 56 * 4; i++) picture.pixels[i] = (uint8_t)(i % 4 == 3 ? 0 : 90);
        for (const Texel& t : c.shown) picture.pixels[(t.y * 64 + t.x) * 4 + 3] = 255;
        int bounds[TexelBoundsInts];
        FindTexelBounds(&picture, c.part[0], c.part[1], c.part[2], c.part[3], bounds);
        FreeDecodedImage(&picture);
        for (int k = 0; k < 4; k++) EXPECT_EQ(bounds[12 + k], c.reach[k]) << k;
    }
}
