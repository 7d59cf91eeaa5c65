#include <cmath>
#include "platform/graphics.h"
#include "platform/graphics_internal.h"
#include "platform/images.h"
#include "tests/platform/graphics_fixture.h"

namespace {

struct ShapeCase {
    const char* name;
    void (*draw)();
    struct {
        int x, y, lit;
    } probes[6];
};

const unsigned int White = 0xffffff;

const ShapeCase Shapes[] = {
    {"filled rectangle past the target", [] { DrawRectangle(-10, -10, 900, 600, White, 1); },
     {{0, 0, 1}, {39, 39, 1}, {20, 20, 1}, {0, 39, 1}, {39, 0, 1}, {10, 30, 1}}},
    {"outline rectangle", [] { DrawRectangle(5, 5, 15, 12, White, 0); },
     {{5, 5, 1}, {14, 5, 1}, {5, 11, 1}, {14, 11, 1}, {10, 8, 0}, {15, 5, 0}}},
    {"rectangle with corners reversed", [] { DrawRectangle(15, 12, 5, 5, White, 1); },
     {{5, 5, 1}, {14, 11, 1}, {10, 8, 1}, {15, 5, 0}, {5, 12, 0}, {4, 5, 0}}},
    {"one-pixel line", [] { DrawLineSegment(2, 5, 12, 5, White); },
     {{2, 5, 1}, {11, 5, 1}, {7, 5, 1}, {7, 4, 0}, {7, 6, 0}, {13, 5, 0}}},
    {"thick line", [] { DrawLineSegment(2, 20, 30, 20, White, 5); },
     {{10, 18, 1}, {10, 22, 1}, {10, 20, 1}, {10, 16, 0}, {10, 24, 0}, {35, 20, 0}}},
    {"filled circle", [] { DrawCircleShape(20, 20, 8, White, 1); },
     {{20, 20, 1}, {26, 20, 1}, {20, 14, 1}, {29, 20, 0}, {20, 10, 0}, {27, 27, 0}}},
    {"ring of thickness 1", [] { DrawCircleShape(20, 20, 8, White, 0, 1); },
     {{28, 20, 1}, {12, 20, 1}, {20, 28, 1}, {20, 20, 0}, {24, 20, 0}, {31, 20, 0}}},
    {"filled triangle", [] { DrawTriangleShape(10, 30, 30, 30, 20, 10, White, 1); },
     {{20, 25, 1}, {20, 12, 1}, {12, 29, 1}, {12, 15, 0}, {28, 15, 0}, {20, 32, 0}}},
    {"filled quad", [] { DrawQuadShape(10, 5, 30, 5, 35, 30, 5, 30, White, 1); },
     {{20, 15, 1}, {6, 29, 1}, {33, 29, 1}, {5, 6, 0}, {34, 6, 0}, {20, 32, 0}}},
};

TEST_F(GraphicsTest, PrimitivesCoverTheirShapes)
{
    for (const ShapeCase& c : Shapes) {
        SCOPED_TRACE(c.name);
        int target = MakeFilledTarget(40, 40, 0, 0, 0, 0);
        c.draw();
        for (const auto& p : c.probes) EXPECT_EQ(Pixel(target, p.x, p.y)[0], p.lit ? 255 : 0) << p.x << "," << p.y;
        DeleteImage(target);
    }
}

TEST_F(GraphicsTest, PrimitivesTakeTheBlendModeAndTint)
{
    int target = MakeFilledTarget(8, 8, 0, 100, 100, 100);
    SetBlendMode(BlendAdd, 128);
    SetDrawTint(255, 0, 255);
    DrawRectangle(0, 0, 8, 8, MakeColor(100, 100, 200), 1);
    EXPECT_PIXEL_NEAR(Pixel(target, 4, 4), 150, 100, 200, 255, 1);
}

TEST_F(GraphicsTest, TexturedTrianglesTakeVertexColourAndImageCoordinates)
{
    int image = LoadQuadrants(4);
    int target = MakeFilledTarget(16, 16, 0, 0, 0, 0);
    SetSamplingMode(SamplingNearest);
    // The right half of the image over the whole target, each vertex its own colour of red or white.
    KitVertex2D v[6] = {
        {0, 0, 255, 0, 0, 255, 0.5f, 0}, {16, 0, 255, 0, 0, 255, 1, 0}, {16, 16, 255, 0, 0, 255, 1, 1},
        {0, 0, 255, 0, 0, 255, 0.5f, 0}, {16, 16, 255, 0, 0, 255, 1, 1}, {0, 16, 255, 0, 0, 255, 0.5f, 1},
    };
    ASSERT_EQ(DrawTexturedTriangles(v, 2, image, 1), 0);
    EXPECT_PIXEL_NEAR(Pixel(target, 3, 3), 0, 0, 0, 255, 0);      // green times red
    EXPECT_PIXEL_NEAR(Pixel(target, 3, 12), 255, 0, 0, 255, 0);   // white times red
}

// The warp grids sample a render target by texture coordinates over the texture behind it.
TEST_F(GraphicsTest, IndexedPrimitivesSampleATargetAndRefuseBadIndices)
{
    int source = MakeFilledTarget(20, 10, 0, 0, 0, 255);
    DrawRectangle(10, 0, 20, 10, MakeColor(0, 255, 0), 1);
    int tw = 0, th = 0;
    ASSERT_EQ(GetImageTextureSize(source, &tw, &th), 0);
    int target = MakeFilledTarget(20, 10, 0, 0, 0, 0);
    SetSamplingMode(SamplingNearest);
    auto at = [&](float x, float y, float px, float py) {
        return KitVertex2D{x, y, 255, 255, 255, 255, px / tw, py / th};
    };
    // The left half of the target shows the source's right half, and the other way round.
    KitVertex2D v[8] = {at(0, 0, 10, 0), at(10, 0, 20, 0), at(10, 10, 20, 10), at(0, 10, 10, 10),
                        at(10, 0, 0, 0), at(20, 0, 10, 0), at(20, 10, 10, 10), at(10, 10, 0, 10)};
    const unsigned short indices[12] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    ASSERT_EQ(DrawPrimitivesIndexed(v, 8, indices, 12, source, 0), 0);
    EXPECT_PIXEL_NEAR(Pixel(target, 2, 5), 0, 255, 0, 255, 0);
    EXPECT_PIXEL_NEAR(Pixel(target, 17, 5), 0, 0, 255, 255, 0);
    const unsigned short bad[3] = {0, 1, 8};
    EXPECT_EQ(DrawPrimitivesIndexed(v, 8, bad, 3, source, 0), -1);
}

// Rings take their points from kept tables: each count's points must be the ones a ring would
// work out for itself (cos and sin of the double angle, then made float), whichever counts were
// made before it. Widest first, so a table placed over its neighbour would be overwritten by it.
TEST(RingPoints, AreTheUnitCircleOfTheirCountBitForBit)
{
    const int radii[] = {2000, 342, 341, 340, 200, 7, 6, 5, 1};
    for (int radius : radii) UnitCirclePoints(CircleSegments(radius));
    PrepareUnitCircles();
    EXPECT_EQ(PrepareUnitCircles(), 0) << "every count is made once";
    for (int radius = 1; radius <= 400; radius++) {
        int segments = CircleSegments(radius);
        const float* points = UnitCirclePoints(segments);
        ASSERT_NE(points, nullptr) << radius;
        for (int i = 0; i < segments; i++) {
            double a = 6.283185307179586 * i / segments;
            ASSERT_EQ(points[i * 2], (float)std::cos(a)) << radius << " point " << i;
            ASSERT_EQ(points[i * 2 + 1], (float)std::sin(a)) << radius << " point " << i;
        }
    }
    // A count no radius gives has no table to read past.
    EXPECT_EQ(UnitCirclePoints(17), nullptr);
    EXPECT_EQ(UnitCirclePoints(2048), nullptr);
}

}  // namespace
