// Two draws the kit sends in a cheaper form than they are asked for: an alpha blend of an opaque
// source at full strength goes without blending (the target weighs 0), and a shape of one colour
// is shaded without reading its white texel. Each must leave exactly the pixels of the general
// form, alpha included, over a target whose pixels all differ, under every mode and strength.
#include <functional>
#include "platform/graphics.h"
#include "platform/images.h"
#include "platform/testing.h"
#include "tests/platform/graphics_fixture.h"

namespace {
struct DrawFormsTest : GraphicsTest {
    void TearDown() override
    {
        TestDrawWholeSprites(0);
        GraphicsTest::TearDown();
    }

    // The draws' pixels over a busy target of either kind, in the general form or the kit's own;
    // each form's pixels are kept in a picture of its own until its next draw.
    Picture forms[2];
    const Picture& Drawn(int general, int alphaTarget, int mode, int strength, const std::function<void()>& draws)
    {
        int target = RefilledBusyTarget(210, 160, alphaTarget);
        TestDrawWholeSprites(general);
        SetBlendMode(mode, strength);
        SetDrawTint(250, 180, 220);
        draws();
        ReadInto(target, 210, 160, &forms[general]);
        TestDrawWholeSprites(0);
        SetDrawTint(255, 255, 255);
        SetBlendMode(BlendNone, 255);
        SetSamplingMode(SamplingNearest);
        return forms[general];
    }
};

KitVertex2D Vertex(float x, float y, float u, float v, unsigned char alpha)
{
    return KitVertex2D{x, y, 255, 255, 255, alpha, u, v};
}
}   // namespace

TEST_F(DrawFormsTest, CheapFormsLeaveThePixelsOfTheGeneralForm)
{
    int picture = LoadPicture("p.png", EncodePng(MakeTestPicture(40, 30)));   // alpha falls to the right
    ASSERT_GE(picture, 0);
    int tw = 0, th = 0;
    ASSERT_EQ(GetImageTextureSize(picture, &tw, &th), 0);
    const float fw = 40.0f / (float)tw, fh = 30.0f / (float)th;
    // A bent mesh over the picture as a warp grid draws it, opaque or with a vertex below 255.
    auto mesh = [&](unsigned char cornerAlpha, int transparent) {
        const KitVertex2D v[4] = {Vertex(12.5f, 8, 0, 0, 255), Vertex(190, 14.25f, 40 * fw, 0, 255),
                                  Vertex(201, 150, 40 * fw, 30 * fh, cornerAlpha), Vertex(6, 141.5f, 0, 30 * fh, 255)};
        const unsigned short indices[6] = {0, 1, 2, 2, 3, 0};
        SetSamplingMode(SamplingBilinear);
        DrawPrimitivesIndexed(v, 4, indices, 6, picture, transparent);
    };
    const struct Case {
        const char* name;
        std::function<void()> draws;
    } cases[] = {
        {"opaque picture, upright and turned",
         [&] {
             DrawImage(5, 6, picture, 0);
             SetSamplingMode(SamplingBilinear);
             DrawImageRotatedF(110.5f, 80.25f, 2.5, 0.7, picture, 0, 1);
         }},
        {"opaque mesh", [&] { mesh(255, 0); }},
        {"mesh with one corner below full", [&] { mesh(200, 0); }},
        {"mesh through the picture's transparency", [&] { mesh(255, 1); }},
        {"boxes, filled and outlined",
         [&] {
             DrawRectangle(3, 4, 150, 120, MakeColor(200, 40, 90), 1);
             DrawRectangle(60, 50, 207, 158, MakeColor(10, 250, 128), 0);
         }},
        {"circles, triangles and lines",
         [&] {
             DrawCircleShape(100, 80, 61, MakeColor(255, 0, 0), 1);
             DrawCircleShape(90, 70, 74, MakeColor(255, 255, 255), 0, 3);
             DrawTriangleShape(10, 150, 200, 20, 170, 155, MakeColor(0, 0, 0), 1);
             DrawLineSegment(0, 0, 209, 159, MakeColor(30, 60, 90), 2);
         }},
    };
    const int modes[] = {BlendNone, BlendAlpha, BlendAdd, BlendSubtract, BlendMultiply,
                         BlendInvert, BlendAlphaInverted, BlendMultiplyMasked};
    for (const Case& c : cases)
        for (int alphaTarget = 0; alphaTarget < 2; alphaTarget++)
            for (int mode : modes)
                for (int strength : {255, 254, 97}) {
                    SCOPED_TRACE(testing::Message() << c.name << ", mode " << mode << ", strength " << strength
                                                    << (alphaTarget ? ", alpha target" : ""));
                    const Picture& general = Drawn(1, alphaTarget, mode, strength, c.draws);
                    const Picture& own = Drawn(0, alphaTarget, mode, strength, c.draws);
                    EXPECT_TRUE(general.rgba == own.rgba);
                }
}
