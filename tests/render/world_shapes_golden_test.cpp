// The shaped primitives drawn on the software rasteriser and compared with a reference picture.
#include <gtest/gtest.h>
#include <string>
#include "../platform/graphics_fixture.h"
#include "tests/golden_pictures.h"
#include "core/core.h"
#include "platform/graphics.h"
#include "platform/images.h"
#include "platform/testing.h"
#include "render/render.h"
#include "render/world_drawing.h"

namespace {

// Coloured quadrants with a checker inside, so turns, mirrors and texture offsets all show.
Picture MakeShapeTexture()
{
    // A zeroed 64×64 buffer with four bytes per pixel, every byte of which the loops below fill.
    Picture p{64, 64, std::vector<uint8_t>(64 * 64 * 4)};
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++) {
            uint8_t* q = p.At(x, y);
            bool light = ((x / 8) + (y / 8)) % 2 == 0;
            // Each channel splits on a different rule. For example, pixel (40, 10) gets red 40
            // (right half) and green 200 (top half). Its blue is 240, since (5 + 1) % 2 == 0 puts
            // it on a light square.
            q[0] = (uint8_t)(x < 32 ? 230 : 40);
            q[1] = (uint8_t)(y < 32 ? 200 : 60);
            q[2] = (uint8_t)(light ? 240 : 90);
            q[3] = 255;
        }
    return p;
}

using WorldShapesGoldenTest = GraphicsTest;

TEST_F(WorldShapesGoldenTest, SquareRibbonRingAndWarpGridMatchTheReference)
{
    // The tables must be built before the path loop reads NegSinTable and CosTable.
    BuildTrigTables();
    CameraX = 0;
    CameraY = 0;
    RealFrameCount = 7;
    int texture = LoadPicture("shapes.png", EncodePng(MakeShapeTexture()));
    ASSERT_GT(texture, 0);
    ImageCell shapes = {texture, 64, 64};

    // The warp grid's source: vertical stripes with a horizontal band.
    int stripes = MakeFilledTarget(800, 450, 0, 20, 20, 60);
    // Twenty stripes, each 20 px wide and starting every 40 px (x = 0, 40, …, 760).
    for (int x = 0; x < 800; x += 40) DrawRectangle(x, 0, x + 20, 450, MakeColor(200, 180, 40), 1);
    DrawRectangle(0, 300, 800, 320, MakeColor(40, 200, 220), 1);

    int scene = MakeFilledTarget(800, 450, 0, 0, 0, 0);
    SetBlendMode(BlendAlpha, 255);
    DrawProjectedSquare(150, 120, 0, 60, 60, 150, 30, 0, 0, shapes);
    TrailPoints path = {};
    // There are 17 points with x from 80 to 400. The table index steps by 45 and wraps at 720, so
    // i = 16 reads index 0 again.
    for (int i = 0; i <= 16; i++) {
        path.x[i] = 80 + 20 * (float)i;
        path.y[i] = 330 + 40 * NegSinTable[(i * 45) % 720];
        path.angle[i] = (uint16_t)WrapHalfDegree(-(int)(40 * CosTable[(i * 45) % 720]) * 2);
    }
    DrawTriangleFan(path, 0, 12, 32, shapes, 0);
    DrawJitterStrip(620, 120, 90, 50, 0, 0.7f, shapes, 0, 6);
    SetBlendMode(BlendNone, 255);
    DrawWarpGrid8(600, 330, 40, 100, 30, stripes, 0);
    SetSamplingMode(SamplingNearest);

    // The whole scene target is read back for the golden comparison.
    Picture drawn = ReadAll(scene, 800, 450);
    ExpectMatchesGolden("world_shapes.png", drawn);
}

}  // namespace
