/*
 * Tests the 3D camera path in two parts. TransformPoint is checked against the rotation,
 * look-rotation, scale and translation matrices. A fixture then places a 60-degree perspective
 * camera 400 units in front of the plane z = 0, and WorldToScreen results and rasterised quads are
 * compared with the projection worked out by hand. Further tests cover an orthographic camera
 * mapping a textured square pixel-exact, clipping of geometry that reaches behind the eye, vertex
 * alpha blending, and refusal of a bad index or image handle. CameraTest::SetUp must run
 * GraphicsTest::SetUp before any camera call.
 */
#include <cmath>
#include "platform/camera3d.h"
#include "platform/graphics.h"
#include "platform/images.h"
#include "tests/platform/graphics_fixture.h"

// Checks each component on its own, so a failure reports which axis is off.
static void ExpectVectorNear(Vector3 v, float x, float y, float z, float tolerance)
{
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_NEAR(v.z, z, tolerance);
}

TEST(Matrix, RotationsTurnTheAxesAsDocumented)
{
    // A quarter turn in radians, so every rotation case sends one unit axis exactly onto another.
    const float quarter = 1.5707963f;
    // One labelled check: the point in, run through the matrix m, must come out as out.
    struct Case {
        const char* what;
        Matrix4 m;
        Vector3 in, out;
    } cases[] = {
        {"Z turns x into y", RotationMatrixZ(quarter), {1, 0, 0}, {0, 1, 0}},
        {"Z turns y into -x", RotationMatrixZ(quarter), {0, 1, 0}, {-1, 0, 0}},
        {"Y turns z into x", RotationMatrixY(quarter), {0, 0, 1}, {1, 0, 0}},
        {"X turns y into z", RotationMatrixX(quarter), {0, 1, 0}, {0, 0, 1}},
        {"look rotation to +x", LookRotationMatrix({3, 0, 0}), {0, 0, 1}, {1, 0, 0}},
        {"look rotation to a diagonal", LookRotationMatrix({1, 1, 1}), {0, 0, 1}, {0.57735f, 0.57735f, 0.57735f}},
        {"look rotation straight back", LookRotationMatrix({0, 0, -2}), {0, 0, 1}, {0, 0, -1}},
        {"look rotation of nothing", LookRotationMatrix({0, 0, 0}), {0, 1, 0}, {0, 1, 0}},
        {"scale then move", MultiplyMatrix(ScaleMatrix({2, 3, 4}), TranslationMatrix({10, 20, 30})), {1, 1, 1},
         {12, 23, 34}},
    };
    // The diagonal case expects +z to land on (1, 1, 1) scaled to length 1, so only the direction
    // of the look vector counts. The zero-vector case expects +y to come through unchanged.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // For "scale then move", (1, 1, 1) scaled by (2, 3, 4) gives (2, 3, 4), and moving it by
        // (10, 20, 30) gives (12, 23, 34). So the first matrix given to MultiplyMatrix acts first.
        ExpectVectorNear(TransformPoint(c.in, c.m), c.out.x, c.out.y, c.out.z, 1e-5f);
    }
    // A look rotation keeps lengths: it is a rotation, not a projection.
    Vector3 v = TransformPoint({3, -4, 12}, LookRotationMatrix({-2, 5, 1}));
    // (3, -4, 12) has length sqrt(9 + 16 + 144) = 13, which the rotated point must keep.
    EXPECT_NEAR(std::sqrt(DotVector3(v, v)), 13, 1e-4);
}

struct CameraTest : GraphicsTest {
    void SetUp() override
    {
        GraphicsTest::SetUp();
        // The eye sits 400 units in front of z = 0 and looks along +z at the screen centre, so
        // (400, 225, 0) is expected to project to the middle of the 800 x 450 back buffer.
        SetCameraLookAt({400, 225, -400}, {400, 225, 1});
        SetCameraClipRange(5, 10000);
        // 1.0471975803 radians is the 60-degree field of view that the tests' tan 30 degrees
        // arithmetic assumes.
        SetPerspectiveCamera(1.0471975803375244f);
        SetLighting(0);
    }
    // A flat quad of corners top-left, top-right, bottom-left, bottom-right, as the game draws them.
    int DrawQuad(const Vector3* corners, int image)
    {
        // Zero-initialised, so any field not set below starts at 0.
        KitVertex3D v[4] = {};
        const float us[4] = {0, 1, 0, 1}, vs[4] = {0, 0, 1, 1};
        for (int i = 0; i < 4; i++) {
            v[i].position = corners[i];
            // The normal faces -z, back toward the eye at z = -400.
            v[i].normal = {0, 0, -1};
            v[i].r = v[i].g = v[i].b = v[i].a = 255;
            v[i].u = us[i];
            v[i].v = vs[i];
        }
        // The triangles (0, 1, 2) and (3, 2, 1) share the diagonal 1-2 and wind the same way on
        // screen.
        const unsigned short indices[6] = {0, 1, 2, 3, 2, 1};
        return DrawTexturedTrianglesIndexed(v, 4, indices, 6, image, 1);
    }
};

TEST_F(CameraTest, PerspectivePointsAtDepthZeroLandWhereTheSixtyDegreeCameraPutsThem)
{
    // 400 units ahead, the 450 rows span 2 x 400 x tan 30 degrees = 461.88 units.
    const float unit = 225 / (400 * std::tan(3.14159265f / 6));
    // The third component WorldToScreen returns is the depth ahead of the eye, here 400.
    ExpectVectorNear(WorldToScreen({400, 225, 0}), 400, 225, 400, 1e-3f);
    // World y grows upward and screen y downward, hence the minus. 100 x 0.9743 gives (497.4,
    // 127.6).
    ExpectVectorNear(WorldToScreen({500, 325, 0}), 400 + 100 * unit, 225 - 100 * unit, 400, 1e-3f);
    ExpectVectorNear(WorldToScreen({0, 450, 0}), 400 - 400 * unit, 225 - 225 * unit, 400, 1e-3f);
    // Twice as far, half the offset.
    ExpectVectorNear(WorldToScreen({500, 225, 400}), 400 + 50 * unit, 225, 800, 1e-3f);

    int image = LoadPicture("white.png", EncodePng(MakeSolidPicture(4, 4, 255, 255, 255, 255)));
    SetBlendMode(BlendAlpha, 255);
    // A 4 x 4 square around (500, 325, 0) covers screen x from about 495.5 to 498.9.
    const Vector3 quad[4] = {{498, 327, 0}, {502, 327, 0}, {498, 323, 0}, {502, 323, 0}};
    ASSERT_EQ(DrawQuad(quad, image), 0);
    // The truncation gives (497, 127), inside the projected square.
    int x = (int)(400 + 100 * unit), y = (int)(225 - 100 * unit);
    EXPECT_PIXEL_NEAR(Pixel(BackBufferTarget, x, y), 255, 255, 255, 255, 0);
    // Pixel (500, 125) lies just outside the square, so it must stay black.
    EXPECT_PIXEL_NEAR(Pixel(BackBufferTarget, 500, 125), 0, 0, 0, 255, 0);
}

TEST_F(CameraTest, AnOrthographicSquareWithAnglesZeroLandsPixelExact)
{
    int image = LoadQuadrants(64);
    // With 450 here, one unit maps to one pixel and screen y = 450 - world y: rows 350 to 286
    // become rows 100 to 164.
    SetOrthoCamera(450);
    // The game's (100, 100)-(164, 164) with 3D y growing upward.
    const Vector3 quad[4] = {{100, 350, 0}, {164, 350, 0}, {100, 286, 0}, {164, 286, 0}};
    ASSERT_EQ(DrawQuad(quad, image), 0);
    Picture p = ReadAll(BackBufferTarget, 800, 450);
    for (int y = 98; y < 166; y++)
        for (int x = 98; x < 166; x++) {
            // -1 marks the two-pixel black border. Inside, the quadrant index is 2 x (lower half)
            // + (right half), split at 132.
            int expected = x < 100 || x >= 164 || y < 100 || y >= 164 ? -1 : (y >= 132) * 2 + (x >= 132);
            std::vector<uint8_t> pixel(p.At(x, y), p.At(x, y) + 4);
            if (expected < 0) EXPECT_EQ(pixel[0] + pixel[1] + pixel[2], 0) << x << ", " << y;
            else EXPECT_EQ(QuadrantOf(pixel), expected) << x << ", " << y;
        }
}

TEST_F(CameraTest, TrianglesReachingBehindTheCameraAreCutAtTheNearPlane)
{
    int image = LoadPicture("white.png", EncodePng(MakeSolidPicture(4, 4, 255, 255, 255, 255)));
    // A floor 100 units below the eye from behind the camera to 800 units ahead of it.
    const Vector3 floor[4] = {{300, 125, 400}, {500, 125, 400}, {300, 125, -1000}, {500, 125, -1000}};
    ASSERT_EQ(DrawQuad(floor, image), 0);
    // Its far edge lies at 225 + 100 x 389.71 / 800 = 273.7; it runs off the bottom of the screen.
    EXPECT_PIXEL_NEAR(Pixel(BackBufferTarget, 400, 300), 255, 255, 255, 255, 0);
    // The bottom row being white shows the part in front of the eye is kept and not dropped with
    // its whole triangle.
    EXPECT_PIXEL_NEAR(Pixel(BackBufferTarget, 400, 449), 255, 255, 255, 255, 0);
    // Row 260 lies above the far edge at 273.7, and row 100 lies above the horizon at 225.
    EXPECT_PIXEL_NEAR(Pixel(BackBufferTarget, 400, 260), 0, 0, 0, 255, 0);
    EXPECT_PIXEL_NEAR(Pixel(BackBufferTarget, 400, 100), 0, 0, 0, 255, 0);
}

TEST_F(CameraTest, VertexAlphaBlendsAndBadInputIsRefused)
{
    int image = LoadPicture("white.png", EncodePng(MakeSolidPicture(4, 4, 255, 255, 255, 255)));
    SetOrthoCamera(450);
    SetBlendMode(BlendAlpha, 255);
    KitVertex3D v[3] = {};
    // In this orthographic view these become screen corners (0, 0), (200, 0) and (0, 200), so
    // pixel (20, 20) lies inside.
    const Vector3 at[3] = {{0, 450, 0}, {200, 450, 0}, {0, 250, 0}};
    for (int i = 0; i < 3; i++) {
        v[i].position = at[i];
        v[i].r = v[i].g = v[i].b = 255;
        // Alpha 128 over a black background is expected to give about 128 in each channel.
        v[i].a = 128;
    }
    // Index 3 lies past the three vertices given.
    const unsigned short indices[3] = {0, 1, 2}, bad[3] = {0, 1, 3};
    ASSERT_EQ(DrawTexturedTrianglesIndexed(v, 3, indices, 3, image, 1), 0);
    EXPECT_PIXEL_NEAR(Pixel(BackBufferTarget, 20, 20), 128, 128, 128, 255, 1);
    EXPECT_EQ(DrawTexturedTrianglesIndexed(v, 3, bad, 3, image, 1), -1);
    EXPECT_EQ(DrawTexturedTrianglesIndexed(v, 3, indices, 3, -1, 1), -1);
}
