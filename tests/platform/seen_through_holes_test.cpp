// A frame scaled far past the target is left out when the target sees only its transparent
// middle, and drawn as ever when a sample reaches its bands: the pixels, alpha included, are those
// the whole quad leaves in every mode that keeps transparent texels.
#include <cmath>
#include <cstring>
#include <functional>
#include "platform/camera3d.h"
#include "platform/graphics.h"
#include "platform/graphics_internal.h"
#include "platform/images.h"
#include "platform/testing.h"
#include "tests/platform/graphics_fixture.h"

namespace {
// Bands of texels of alpha above 0, four texels wide, inset three from the edges of a 120 x 96
// picture, round a middle of alpha 0 whose colours differ from texel to texel: its hole is the
// texels 7 to 112 across and 7 to 88 down. Drawn turned, texel (60, 48) lands on the centre given.
enum { FrameWidth = 120, FrameHeight = 96, FrameInset = 3, FrameBand = 4 };
// The target the frame is drawn over.
enum { TargetWidth = 256, TargetHeight = 280 };

Picture MakeFrame()
{
    Picture frame = MakeSolidPicture(FrameWidth, FrameHeight, 0, 0, 0, 0);
    for (int y = 0; y < FrameHeight; y++)
        for (int x = 0; x < FrameWidth; x++) {
            uint8_t* q = frame.At(x, y);
            for (int c = 0; c < 3; c++) q[c] = (uint8_t)((x * 37 + y * 101 + c * 53) ^ (x * y * (c + 3)));
            int edge = std::min(std::min(x, FrameWidth - 1 - x), std::min(y, FrameHeight - 1 - y));
            q[3] = (uint8_t)(edge >= FrameInset && edge < FrameInset + FrameBand ? 60 + 50 * (edge - FrameInset) : 0);
        }
    return frame;
}

// A ring of alpha 255 between radii RingInner and RingOuter about the middle of a RingSize square,
// alpha 0 elsewhere.
enum { RingSize = 128, RingInner = 45, RingOuter = 60 };

Picture MakeRing()
{
    Picture ring = MakeSolidPicture(RingSize, RingSize, 90, 160, 200, 0);
    for (int y = 0; y < RingSize; y++)
        for (int x = 0; x < RingSize; x++) {
            double d = std::hypot(x + 0.5 - RingSize / 2, y + 0.5 - RingSize / 2), inner = RingInner, outer = RingOuter;
            ring.At(x, y)[3] = d >= inner && d <= outer ? 255 : 0;
        }
    return ring;
}

struct SeenThroughHolesTest : GraphicsTest {
    void TearDown() override
    {
        TestDrawWholeSprites(0);
        TestCountShadedPixels(0);
        GraphicsTest::TearDown();
    }

    // The pixels a draw leaves on a busy target, drawn whole or as the kit would, and the pixels
    // shaded; each form's pixels are kept in a picture of its own until its next draw.
    Picture forms[2];
    const Picture& Drawn(int whole, int alpha, int mode, int sampling, const std::function<void()>& draw, double* shaded)
    {
        int target = RefilledBusyTarget(TargetWidth, TargetHeight, alpha);
        TestDrawWholeSprites(whole);
        SetBlendMode(mode, 190);
        SetDrawTint(250, 200, 230);
        SetSamplingMode(sampling);
        TestCountShadedPixels(1);
        draw();
        ReadInto(target, TargetWidth, TargetHeight, &forms[whole]);
        *shaded = TestTakeShadedPixels();
        TestCountShadedPixels(0);
        TestDrawWholeSprites(0);
        SetDrawTint(255, 255, 255);
        return forms[whole];
    }
};
// A square of the picture through the camera: centred on world point centre, side x height units,
// turned about its normal by turn, then tilted about the x axis by tilt (radians).
void DrawSquareThroughCamera(int image, int orthographic, Vector3 centre, float side, float height, float turn,
                             float tilt, int transparent)
{
    SetCameraLookAt({400, 225, -400}, {400, 225, 0});
    SetCameraClipRange(5, 10000);
    if (orthographic) SetOrthoCamera(450);
    else SetPerspectiveCamera(1.0471975803375244f);
    SetLighting(0);
    Matrix4 m = MultiplyMatrix(RotationMatrixZ(turn), RotationMatrixX(tilt));
    const float xs[4] = {-1, 1, 1, -1}, ys[4] = {1, 1, -1, -1};
    KitVertex3D v[4] = {};
    for (int i = 0; i < 4; i++) {
        v[i].position = AddVector3(TransformPoint({xs[i] * side / 2, ys[i] * height / 2, 0}, m), centre);
        v[i].normal = {0, 0, -1};
        v[i].r = v[i].g = v[i].b = v[i].a = 255;
        v[i].u = (xs[i] + 1) / 2;
        v[i].v = (1 - ys[i]) / 2;
    }
    const unsigned short indices[6] = {0, 1, 2, 0, 2, 3};
    DrawTexturedTrianglesIndexed(v, 4, indices, 6, image, transparent);
}
}   // namespace

// Through the camera too, a frame whose middle alone covers the target is left out, and one whose
// band a sample reaches is drawn as ever, with the same pixels either way.
TEST_F(SeenThroughHolesTest, FramesThroughTheCameraSeenOnlyThroughTheirMiddleAreLeftOut)
{
    ASSERT_EQ(WriteFileBytes(root + "/frame.png", EncodePng(MakeFrame())), true);
    int frame = LoadImageFile("frame.png");
    ASSERT_GE(frame, 0);
    // The parallel camera draws world point (x, y, z) at pixel (x, 450 - y); the perspective one
    // puts the target's middle pixel (128, 140) at world (120.8, 312.2) on the plane z = 0, at
    // 0.974 pixels a unit.
    const Vector3 middle = {120.8f, 312.2f, 0};
    struct Case {
        const char* name;
        int orthographic;
        Vector3 centre;
        float side, height, turn, tilt;
        int transparent;
        bool leftOut;
    } cases[] = {
        // Twenty units a texel: the target spans texels 53.6 to 66.4 across and 41 to 55 down.
        {"parallel, twenty times over", 1, {128, 310, 0}, 2400, 1920, 0, 0, 1, true},
        {"parallel and turned", 1, {128, 310, 0}, 2400, 1920, 0.7f, 0, 1, true},
        {"in perspective", 0, middle, 2400, 1920, 0, 0, 1, true},
        {"in perspective, turned and tilted", 0, middle, 2400, 1920, 0.7f, 0.5f, 1, true},
        // Tilted by 0.6, the lower band lies 542 units behind the plane z = 0, past the camera, and is
        // cut; the upper hole's edge at texel 8.25, 795 units out, lands 301 pixels above the middle.
        {"tilted past the near distance", 0, middle, 2400, 1920, 0, 0.6f, 1, true},
        // Three units a texel: the target's 280 rows span 93 texels, more than the hole's 82.
        {"scaled until a band shows", 1, {128, 310, 0}, 360, 288, 0, 0, 1, false},
        // Four units a texel, texel 60 at x = 45.1: the right edge column samples texel
        // 60 + (255.5 - 45.1) / 4 = 112.6, a tenth of texel 113, the band's first.
        {"a band a fraction of a texel past the edge", 1, {45.1f + 4 * 0.5f, 310, 0}, 480, 2000, 0, 0, 1, false},
        // One texel further in, the edge samples 111.6, between texels 111 and 112 of the hole.
        {"the band a texel past the edge", 1, {49.1f + 4 * 0.5f, 310, 0}, 480, 2000, 0, 0, 1, true},
        // Tilted by 1.2, that edge lands 98 pixels above the middle, inside the target.
        {"tilted until the far band shows", 0, middle, 2400, 1920, 0, 1.2f, 1, false},
        {"without the transparency flag", 1, {128, 310, 0}, 2400, 1920, 0, 0, 0, false},
    };
    for (const Case& c : cases)
        for (int alpha = 0; alpha < 2; alpha++)
            for (int mode : {BlendNone, BlendAlpha, BlendAdd, BlendSubtract, BlendMultiply, BlendInvert})
                for (int sampling : {SamplingNearest, SamplingBilinear}) {
                    SCOPED_TRACE(testing::Message() << c.name << ", alpha " << alpha << ", mode " << mode
                                                    << ", sampling " << sampling);
                    auto draw = [&] {
                        DrawSquareThroughCamera(frame, c.orthographic, c.centre, c.side, c.height, c.turn, c.tilt,
                                                c.transparent);
                    };
                    double wholeShaded, shaded;
                    const Picture& whole = Drawn(1, alpha, mode, sampling, draw, &wholeShaded);
                    const Picture& drawn = Drawn(0, alpha, mode, sampling, draw, &shaded);
                    EXPECT_TRUE(whole.rgba == drawn.rgba);
                    if (c.leftOut) EXPECT_EQ(shaded, 0.0);
                    else EXPECT_GT(shaded, 0.0);
                }
}

TEST_F(SeenThroughHolesTest, FramesSeenOnlyThroughTheirMiddleAreLeftOut)
{
    ASSERT_EQ(WriteFileBytes(root + "/frame.png", EncodePng(MakeFrame())), true);
    int frame = LoadImageFile("frame.png");
    ASSERT_GE(frame, 0);
    struct Case {
        const char* name;
        std::function<void()> draw;
        bool leftOut;
    } cases[] = {
        // 256 x 280 pixels at 20 to a texel: texels 53.6 to 66.4 across, 41 to 55 down.
        {"scaled twenty times over the target", [=] { DrawImageRotatedF(128, 140, 20.0, 0.0, frame, 1, 0); }, true},
        {"turned as well", [=] { DrawImageRotatedF(128, 140, 20.0, 0.7, frame, 1, 0); }, true},
        {"mirrored", [=] { DrawImageRotatedF(128, 140, 20.0, 0.3, frame, 1, 1); }, true},
        {"at a negative scale", [=] { DrawImageRotatedF(128, 140, -20.0, 0.0, frame, 1, 0); }, true},
        {"stretched over the target", [=] { DrawImageStretched(-1100, -900, 1300, 1100, frame, 1); }, true},
        // At 3 to a texel the target spans 93 texels down, more than the 82 of the hole.
        {"scaled until a band shows", [=] { DrawImageRotatedF(128, 140, 3.0, 0.0, frame, 1, 0); }, false},
        // The right edge column samples at texel 60 + (255.5 - 45.1) / 4 = 112.6, which reads a
        // tenth of texel 113, the band's first.
        {"a band a fraction of a texel past the edge", [=] { DrawImageRotatedF(45.1f, 140, 4.0, 0.0, frame, 1, 0); },
         false},
        // One texel further in, the edge samples at 111.6, reading texels 111 and 112 of the hole.
        {"the band a texel past the edge", [=] { DrawImageRotatedF(49.1f, 140, 4.0, 0.0, frame, 1, 0); }, true},
        {"without the transparency flag", [=] { DrawImageRotatedF(128, 140, 20.0, 0.0, frame, 0, 0); }, false},
    };
    for (const Case& c : cases)
        for (int alpha = 0; alpha < 2; alpha++)
            for (int mode : {BlendNone, BlendAlpha, BlendAdd, BlendSubtract, BlendMultiply, BlendInvert,
                             BlendAlphaInverted, BlendMultiplyMasked})
                for (int sampling : {SamplingNearest, SamplingBilinear}) {
                    SCOPED_TRACE(testing::Message() << c.name << ", alpha " << alpha << ", mode " << mode
                                                    << ", sampling " << sampling);
                    double wholeShaded, shaded;
                    const Picture& whole = Drawn(1, alpha, mode, sampling, c.draw, &wholeShaded);
                    const Picture& drawn = Drawn(0, alpha, mode, sampling, c.draw, &shaded);
                    EXPECT_TRUE(whole.rgba == drawn.rgba);
                    EXPECT_NEAR(wholeShaded, TargetWidth * TargetHeight, 1.0);
                    if (c.leftOut) EXPECT_EQ(shaded, 0.0);
                    else EXPECT_GT(shaded, 0.0);
                }
}

// A round middle's hole is near the square inside its circle, where the rows empty across the
// middle row's whole run are a handful.
TEST_F(SeenThroughHolesTest, RoundMiddlesHoldTheSquareInsideTheirCircle)
{
    Picture ring = MakeRing();
    DecodedImage picture = {};
    ASSERT_EQ(AllocateDecodedImage(RingSize, RingSize, &picture), 0);
    memcpy(picture.pixels, ring.rgba.data(), ring.rgba.size());
    int bounds[TexelBoundsInts];
    FindTexelBounds(&picture, 0, 0, RingSize, RingSize, bounds);
    FreeDecodedImage(&picture);
    const int* hole = bounds + 8;
    // The square inside the circle: 2 x 45 / sqrt 2 = 63.6 texels a side, less a texel of the grid.
    EXPECT_GE(hole[2], 62);
    EXPECT_GE(hole[3], 62);
    for (int y = hole[1]; y < hole[1] + hole[3]; y++)
        for (int x = hole[0]; x < hole[0] + hole[2]; x++) ASSERT_EQ(ring.At(x, y)[3], 0) << x << ", " << y;

    // Drawn forty times over the target, its middle alone covers it.
    ASSERT_EQ(WriteFileBytes(root + "/ring.png", EncodePng(ring)), true);
    int image = LoadImageFile("ring.png");
    ASSERT_GE(image, 0);
    auto draw = [=] { DrawImageRotatedF(128, 140, 40.0, 0.5, image, 1, 0); };
    for (int mode : {BlendAlpha, BlendAdd}) {
        double wholeShaded, shaded;
        const Picture& whole = Drawn(1, 1, mode, SamplingBilinear, draw, &wholeShaded);
        const Picture& drawn = Drawn(0, 1, mode, SamplingBilinear, draw, &shaded);
        EXPECT_TRUE(whole.rgba == drawn.rgba) << mode;
        EXPECT_EQ(shaded, 0.0) << mode;
    }
}
