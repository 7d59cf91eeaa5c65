/*
 * Draws a quadrant picture in each of the 2D draw calls onto a fresh black target. It probes
 * chosen pixels, which QuadrantOf sorts by colour, to see which quadrant lands where and where
 * drawing stops. Other tests check that a warped trapezoid maps as a plane in perspective, that
 * the clip rectangle limits fills and reopens when a target is selected, and that wrap addressing
 * repeats a single tile of a sheet.
 */
#include <cmath>
#include "platform/graphics.h"
#include "platform/images.h"
#include "tests/platform/graphics_fixture.h"

namespace {

// pi / 2, a quarter turn in radians.
const double QuarterTurn = 1.5707963267948966;

struct Probe {
    int x, y;
    int quadrant;   // QuadrantColor, or -1 for the untouched black background
};

// The draw must return 0, and each case fills all six probes.
struct PlacementCase {
    const char* name;
    int (*draw)(int image);
    Probe probes[6];
};

// The 4 x 4 quadrant picture drawn in the various ways; the probes say which quadrant shows where.
const PlacementCase Placements[] = {
    {"plain", [](int i) { return DrawImage(10, 10, i, 1); },
     {{10, 10, Red}, {13, 10, Green}, {10, 13, Blue}, {13, 13, White}, {9, 10, -1}, {14, 14, -1}}},
    {"float", [](int i) { return DrawImageF(10.0f, 10.0f, i, 1); },
     {{10, 10, Red}, {13, 10, Green}, {10, 13, Blue}, {13, 13, White}, {9, 10, -1}, {14, 14, -1}}},
    {"mirrored", [](int i) { return DrawImageMirrored(10, 10, i, 1); },
     {{10, 10, Green}, {13, 10, Red}, {10, 13, White}, {13, 13, Blue}, {9, 10, -1}, {14, 14, -1}}},
    {"stretched", [](int i) { return DrawImageStretched(10, 10, 18, 14, i, 1); },
     {{10, 10, Red}, {17, 10, Green}, {10, 13, Blue}, {17, 13, White}, {18, 10, -1}, {10, 14, -1}}},
    {"stretched, x reversed", [](int i) { return DrawImageStretched(18, 10, 10, 14, i, 1); },
     {{10, 10, Green}, {17, 10, Red}, {10, 13, White}, {17, 13, Blue}, {18, 10, -1}, {10, 14, -1}}},
    {"stretched, y reversed", [](int i) { return DrawImageStretched(10, 14, 18, 10, i, 1); },
     {{10, 10, Blue}, {17, 10, White}, {10, 13, Red}, {17, 13, Green}, {18, 10, -1}, {10, 14, -1}}},
    {"part", [](int i) { return DrawImagePart(10, 10, 2, 0, 2, 4, i, 1); },
     {{10, 10, Green}, {11, 10, Green}, {10, 13, White}, {12, 10, -1}, {9, 10, -1}, {11, 13, White}}},
    {"part reaching past the image", [](int i) { return DrawImagePart(10, 10, 2, 2, 4, 4, i, 1); },
     {{10, 10, White}, {11, 11, White}, {12, 10, -1}, {10, 12, -1}, {9, 10, -1}, {11, 9, -1}}},
    {"part stretched", [](int i) { return DrawImagePartStretched(10, 10, 14, 14, 0, 2, 4, 2, i, 1); },
     {{10, 10, Blue}, {13, 10, White}, {10, 13, Blue}, {13, 13, White}, {14, 13, -1}, {10, 14, -1}}},
    {"rotated a quarter turn clockwise", [](int i) { return DrawImageRotated(12, 12, 1.0, QuarterTurn, i, 1, 0); },
     {{10, 10, Blue}, {13, 10, Red}, {13, 13, Green}, {10, 13, White}, {9, 10, -1}, {14, 12, -1}}},
    {"rotated, scaled and mirrored", [](int i) { return DrawImageRotated(12, 12, 2.0, 0.0, i, 1, 1); },
     {{8, 8, Green}, {15, 8, Red}, {8, 15, White}, {15, 15, Blue}, {7, 8, -1}, {16, 16, -1}}},
    {"pivoted at the top-left, a quarter turn", [](int i) { return DrawImagePivoted(12, 12, 0, 0, 1.0, QuarterTurn, i, 1, 0); },
     {{11, 12, Red}, {11, 15, Green}, {8, 12, Blue}, {8, 15, White}, {12, 12, -1}, {11, 11, -1}}},
    {"pivoted float, scaled about the pivot", [](int i) { return DrawImagePivotedF(12.0f, 12.0f, 2.0f, 2.0f, 2.0, 0.0, i, 1, 0); },
     {{8, 8, Red}, {15, 8, Green}, {8, 15, Blue}, {15, 15, White}, {7, 8, -1}, {16, 8, -1}}},
    {"warped onto a rectangle", [](int i) { return DrawImageWarped(10, 10, 18, 10, 18, 14, 10, 14, i, 1); },
     {{10, 10, Red}, {17, 10, Green}, {10, 13, Blue}, {17, 13, White}, {18, 10, -1}, {10, 14, -1}}},
    {"warped with corners passed mirrored", [](int i) { return DrawImageWarpedF(18, 10, 10, 10, 10, 14, 18, 14, i, 1); },
     {{10, 10, Green}, {17, 10, Red}, {10, 13, White}, {17, 13, Blue}, {18, 10, -1}, {10, 14, -1}}},
};

TEST_F(GraphicsTest, ImagesLandWhereEachDrawPutsThem)
{
    int image = LoadQuadrants(4);
    // Swapping the corners given to DrawImageStretched or DrawImageWarpedF mirrors the picture. At
    // scale 2, centred on (12, 12), it spans 8 to 15, and a part reaching past the image draws
    // only the 2 x 2 that exists.
    for (const PlacementCase& c : Placements) {
        SCOPED_TRACE(c.name);
        // A new 32 x 32 black target per case, deleted after its probes.
        int target = MakeFilledTarget(32, 32, 0, 0, 0, 0);
        // Nearest sampling makes each probed pixel show one quadrant whole and not a blend.
        SetSamplingMode(SamplingNearest);
        ASSERT_EQ(c.draw(image), 0);
        for (const Probe& p : c.probes) {
            SCOPED_TRACE(testing::Message() << "at " << p.x << ", " << p.y);
            std::vector<uint8_t> got = Pixel(target, p.x, p.y);
            // Probes marked -1 lie just past the expected edge and must stay black.
            if (p.quadrant < 0) {
                EXPECT_PIXEL_NEAR(got, 0, 0, 0, 255, 0);
            } else {
                EXPECT_EQ(QuadrantOf(got), p.quadrant);
            }
        }
        DeleteImage(target);
    }
}

// A trapezoid: the picture's centre must land where the diagonals cross, as a plane seen in
// perspective; two independently mapped triangles would put it at the middle of one diagonal.
TEST_F(GraphicsTest, WarpedQuadMapsInPerspectiveWithoutASeam)
{
    int image = LoadQuadrants(8);
    int target = MakeFilledTarget(80, 40, 0, 0, 0, 0);
    SetSamplingMode(SamplingNearest);
    // The top edge spans 20 to 60 at y = 0 and the bottom edge spans 0 to 80 at y = 40. The
    // diagonals meet where 20 + 60t = 60 - 60t, so t = 1/3 and the point is (40, 13.3), while a
    // diagonal's midpoint lies at y = 20.
    DrawImageWarped(20, 0, 60, 0, 80, 40, 0, 40, image, 1);
    // The diagonals cross at (40, 13.3).
    EXPECT_EQ(QuadrantOf(Pixel(target, 38, 12)), Red);
    EXPECT_EQ(QuadrantOf(Pixel(target, 41, 12)), Green);
    EXPECT_EQ(QuadrantOf(Pixel(target, 38, 14)), Blue);
    EXPECT_EQ(QuadrantOf(Pixel(target, 41, 14)), White);
    // The corners check that each quadrant still reaches its own corner of the trapezoid.
    EXPECT_EQ(QuadrantOf(Pixel(target, 21, 1)), Red);
    EXPECT_EQ(QuadrantOf(Pixel(target, 58, 1)), Green);
    EXPECT_EQ(QuadrantOf(Pixel(target, 1, 39)), Blue);
    EXPECT_EQ(QuadrantOf(Pixel(target, 78, 39)), White);
    // At y = 5 the left edge lies at x = 17.5, so (5, 5) is outside.
    EXPECT_PIXEL_NEAR(Pixel(target, 5, 5), 0, 0, 0, 255, 0);
}

TEST_F(GraphicsTest, ClipRectangleLimitsDrawingAndResetsWithTheTarget)
{
    int target = MakeFilledTarget(8, 8, 0, 0, 0, 0);
    // The probes expect x 2 to 4 and y 3 to 5 to be drawn, so the right and bottom bounds are
    // excluded.
    SetClipRect(2, 3, 5, 6);
    DrawRectangle(0, 0, 8, 8, MakeColor(255, 255, 255), 1);
    const struct {
        int x, y, inside;
    } probes[] = {{2, 3, 1}, {4, 5, 1}, {1, 3, 0}, {5, 3, 0}, {2, 2, 0}, {2, 6, 0}};
    for (const auto& p : probes) EXPECT_EQ(Pixel(target, p.x, p.y)[0], p.inside ? 255 : 0) << p.x << "," << p.y;
    // An empty rectangle draws nothing.
    SetClipRect(4, 4, 4, 8);
    DrawRectangle(0, 0, 8, 8, MakeColor(0, 0, 255), 1);
    EXPECT_EQ(Pixel(target, 4, 4)[2], 255);
    // White remains, since a blue fill would have set red to 0.
    EXPECT_EQ(Pixel(target, 4, 4)[0], 255);
    // Selecting a target opens the clip to the whole of it, so a 512 x 512 target is never cut at 450.
    int big = CreateRenderTarget(512, 512, 1);
    SetClipRect(0, 0, 800, 450);
    SetRenderTarget(big);
    DrawRectangle(0, 0, 512, 512, MakeColor(255, 0, 0), 1);
    // Row 500 lies beyond the 450 rows of the clip set just before the target was selected.
    EXPECT_PIXEL_NEAR(Pixel(big, 0, 500), 255, 0, 0, 255, 0);
}

TEST_F(GraphicsTest, TexturedTrianglesWrapInsideATileWhenAddressingSaysSo)
{
    // A sheet of two 2 x 1 tiles; the second is black | white. Its wrap must repeat the tile, not the sheet.
    Picture sheet = MakeSolidPicture(4, 1, 255, 0, 0, 255);
    // The sheet reads red, red, black, white, so tile 1 is black then white.
    memset(sheet.At(2, 0), 0, 3);
    memset(sheet.At(3, 0), 255, 3);
    ASSERT_TRUE(WriteFileBytes(root + "/sheet.dat", EncodePng(sheet)));
    int tiles[2];
    ASSERT_EQ(LoadImageTiles("sheet.dat", 2, 2, 1, 2, 1, tiles), 0);
    int target = MakeFilledTarget(8, 1, 0, 0, 0, 0);
    SetSamplingMode(SamplingNearest);
    // u runs from 0 to 2 across 8 pixels, which is two tile widths at two pixels per texel.
    KitVertex2D v[6] = {
        {0, 0, 255, 255, 255, 255, 0, 0}, {8, 0, 255, 255, 255, 255, 2, 0}, {8, 1, 255, 255, 255, 255, 2, 1},
        {0, 0, 255, 255, 255, 255, 0, 0}, {8, 1, 255, 255, 255, 255, 2, 1}, {0, 1, 255, 255, 255, 255, 0, 1},
    };
    SetTextureAddressing(AddressWrap, AddressClamp);
    ASSERT_EQ(DrawTexturedTriangles(v, 2, tiles[1], 0), 0);
    SetTextureAddressing(AddressClamp, AddressClamp);
    const int wrapped[8] = {0, 0, 255, 255, 0, 0, 255, 255};
    // Wrapped, black then white repeats twice.
    for (int x = 0; x < 8; x++) EXPECT_EQ(Pixel(target, x, 0)[0], wrapped[x]) << x;
    // Clamped, the far half holds the tile's last texel and never the red tile beside it.
    DrawTexturedTriangles(v, 2, tiles[1], 0);
    const int clamped[8] = {0, 0, 255, 255, 255, 255, 255, 255};
    for (int x = 0; x < 8; x++) {
        EXPECT_EQ(Pixel(target, x, 0)[0], clamped[x]) << x;
        // Green must match too: a red texel would pass the red check but fail this one.
        EXPECT_EQ(Pixel(target, x, 0)[1], clamped[x]) << x;
    }
}

}  // namespace
