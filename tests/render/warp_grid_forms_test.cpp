// An unpulled lens disc (the shock rings' cores, the pulsing and the boss lenses) is drawn as one
// triangle per sector in place of its whole polar mesh. The two must leave the same pixels: the
// outer edges decide which pixels are covered, and each covered pixel must sample its own texel
// whichever triangle it falls in. Held against each other over a source and a target whose pixels
// all differ, at every radius those lenses take and at centres across and beyond the screen.
#include <algorithm>
#include <vector>
#include "../platform/graphics_fixture.h"
#include "core/core.h"
#include "platform/graphics.h"
#include "platform/images.h"
#include "platform/testing.h"
#include "render/world_drawing.h"

namespace {

constexpr int ScreenWidth = 800;
constexpr int ScreenHeight = 450;

struct WarpGridFormsTest : GraphicsTest {
    int source = -1, target = -1;
    Picture whole{}, fan{};

    void SetUp() override
    {
        GraphicsTest::SetUp();
        BuildTrigTables();
        RealFrameCount = 37;
    }
    void TearDown() override
    {
        TestDrawWholeWarpMeshes(0);
        GraphicsTest::TearDown();
    }

    void MakeTargets(int alpha)
    {
        source = MakeBusyTarget(ScreenWidth, ScreenHeight, alpha);
        target = CreateRenderTarget(ScreenWidth, ScreenHeight, alpha);
        ASSERT_GE(source, 0);
        ASSERT_GE(target, 0);
    }

    // The lens's pixels over a target that shows the source shifted, so a pixel that samples its
    // own texel differs from the one it covers.
    // Read into a picture kept from lens to lens, so the reads take no fresh memory.
    void Draw(Picture& p, int whole, int cx, int cy, int radius, int jitter, int strength)
    {
        int x1 = std::max(cx - radius - 12, 0), y1 = std::max(cy - radius - 12, 0);
        int x2 = std::min(cx + radius + 12, ScreenWidth), y2 = std::min(cy + radius + 12, ScreenHeight);
        p.width = x2 - x1;
        p.height = y2 - y1;
        p.rgba.clear();
        if (p.width <= 0 || p.height <= 0) return;
        SetRenderTarget(target);
        SetClipRect(x1, y1, x2, y2);
        SetBlendMode(BlendNone, 255);
        DrawRectangle(0, 0, ScreenWidth, ScreenHeight, MakeColor(40, 200, 90), 1);   // the edges the shift leaves
        DrawImage(3, 1, source, 1);
        SetClipRect(0, 0, ScreenWidth, ScreenHeight);
        TestDrawWholeWarpMeshes(whole);
        SetBlendMode(BlendAlpha, strength);
        DrawWarpGrid8(cx, cy, (float)radius, 0, 0, source, jitter);
        SetBlendMode(BlendNone, 255);
        p.rgba.resize((size_t)p.width * p.height * 4);
        EXPECT_EQ(TestReadPixels(target, x1, y1, p.width, p.height, p.rgba.data()), 0);
    }

    void ExpectSameForms(int cx, int cy, int radius, int jitter, int strength)
    {
        SCOPED_TRACE(testing::Message() << "centre " << cx << ", " << cy << ", radius " << radius << ", jitter "
                                        << jitter << ", strength " << strength);
        Draw(whole, 1, cx, cy, radius, jitter, strength);
        Draw(fan, 0, cx, cy, radius, jitter, strength);
        EXPECT_TRUE(whole.rgba == fan.rgba);
    }
};

TEST_F(WarpGridFormsTest, UnpulledDiscLeavesThePixelsOfItsWholeMesh)
{
    // Where the lenses sit on screen: the middle, odd points, the edges and half off them.
    const struct {
        int x, y;
    } centres[] = {{400, 225}, {137, 301}, {0, 0}, {799, 449}, {-40, 200}, {830, 17}};
    // The strength of a lens at full and while a young ring fades in (the outer disc shows through);
    // a jitter of 1 leaves the core still, 8 and 23 shake its edge off the outer disc's.
    const struct {
        int jitter, strength;
    } looks[] = {{1, 97}, {8, 255}, {23, 21}};
    for (int alpha = 0; alpha < 2; alpha++) {
        SCOPED_TRACE(alpha ? "target with alpha" : "opaque target");
        MakeTargets(alpha);
        // The rings' cores shrink through every radius from the large one's 111 down to nothing;
        // the pulsing lens is 64 across, the boss's 128. Each radius at one of the centres in turn.
        for (int radius = 0; radius <= 128; radius++) {
            int n = radius % 6;
            const auto& look = looks[radius / 6 % 3];
            ExpectSameForms(centres[n].x, centres[n].y, radius, look.jitter, look.strength);
        }
        // The radii the lenses hold longest, at centres swept across the screen and past its edges.
        for (int radius : {72, 128})
            for (int cy = -31; cy < ScreenHeight + 40; cy += 79)
                for (int cx = -17; cx < ScreenWidth + 40; cx += 97) ExpectSameForms(cx, cy, radius, 8, 97);
        DeleteImage(source);
        DeleteImage(target);
    }
}

}   // namespace
