// Flat quads turned in 3D and drawn through the 3D camera, for the spinning squares, tilted
// ribbons and receding layers of the effects and backgrounds.
#include "platform/camera3d.h"
#include "platform/graphics.h"
#include "render/render.h"
#include "render/world_drawing.h"

namespace {

const float Pi = 3.14159265358979f;
const float PerspectiveFieldOfView = 1.0471975803375244f;   // 60 degrees, as set at start-up
const float OrthographicViewHeight = 450;
const float FadeStartDepth = 100;   // deeper than this a quad fades, gone 127.5 further on

// Shared by every call and refilled completely before each draw.
KitVertex3D QuadVertices[4];
// Corners come in the order given by CentredQuad, top-left, top-right, bottom-left, bottom-right,
// so these indices make two triangles covering the quad.
const unsigned short QuadIndices[6] = {0, 1, 2, 3, 2, 1};

float HalfDegreesToRadians(int angle)
{
    // 720 to a turn: 360 is pi.
    return (float)angle * Pi / 360;
}

unsigned char DepthAlpha(float z)
{
    if (z <= FadeStartDepth) return 255;
    // z 100 gives 255, z 163.75 gives 127.5, and from 227.5 the alpha is 0.
    float alpha = 255 - 2 * (z - FadeStartDepth);
    return alpha <= 0 ? 0 : (unsigned char)alpha;
}

ProjectedQuad CentredQuad(float halfWidth, float halfHeight)
{
    return {{-halfWidth, halfWidth, -halfWidth, halfWidth}, {-halfHeight, -halfHeight, halfHeight, halfHeight}, {0, 0, 0, 0}};
}

}  // namespace

void DrawProjectedQuad(float x, float y, int yOffset, const ProjectedQuad& quad, int angleA, ImageCell image,
                       int world, int look, int orthographic, int scroll, int angleB, int angleC)
{
    // Horizontal wrap lets scrolled u values above 1 repeat the image.
    SetTextureAddressing(AddressWrap, AddressClamp);
    // The quad turns first by angleA, then by angleB, then by angleC.
    Matrix4 turn = MultiplyMatrix(MultiplyMatrix(RotationMatrixZ(HalfDegreesToRadians(angleC)),
                                                 RotationMatrixY(HalfDegreesToRadians(angleB))),
                                  RotationMatrixZ(HalfDegreesToRadians(angleA)));
    // Faces the quad along the line from the camera eye only when look is 1 and there is a tilt.
    if (look == 1 && angleB != 0) {
        Vector3 eye = MakeVector3(CameraEye[0], CameraEye[1], CameraEye[2]);
        Vector3 toPoint = SubtractVector3(MakeVector3(x - CameraX, y - CameraY, 0), eye);
        turn = MultiplyMatrix(turn, LookRotationMatrix(NormalizeVector3(toPoint)));
    }
    float u0 = 0, u1 = 1;
    if (scroll >= 1 && image.width > 0) {
        u0 = (float)scroll / 1000;
        // The u span is the quad width over the image width: half width 256 on a 128 px image
        // repeats it four times.
        u1 = u0 + (float)(int)(2 * quad.x[1]) / (float)image.width;
    }
    for (int i = 0; i < 4; i++) {
        Vector3 p = TransformPoint(MakeVector3(quad.x[i], quad.y[i], quad.z[i]), turn);
        float X = p.x + x;
        float Y = p.y + y;
        KitVertex3D& v = QuadVertices[i];
        // 3D y grows upward, the screen's downward.
        if (world == 1)
            v.position = MakeVector3(X - CameraX, CameraY + 450 - Y - (float)yOffset, p.z);
        else
            v.position = MakeVector3(X, 450 - Y - (float)yOffset, p.z);
        v.normal = MakeVector3(0, 0, -1);
        v.r = v.g = v.b = 255;
        v.a = DepthAlpha(p.z);
        // u follows the column and v the row.
        v.u = i % 2 == 0 ? u0 : u1;
        v.v = i < 2 ? 0.0f : 1.0f;
    }
    // The orthographic camera is only for this draw; the fixed perspective is restored afterwards.
    if (orthographic == 1) SetOrthoCamera(OrthographicViewHeight);
    DrawTexturedTrianglesIndexed(QuadVertices, 4, QuadIndices, 6, image.handle, 1);
    if (orthographic == 1) SetPerspectiveCamera(PerspectiveFieldOfView);
    SetTextureAddressing(AddressClamp, AddressClamp);
}

void DrawProjectedSquare(float x, float y, int yOffset, float halfSize, int angleA, int angleB, int angleC, int look,
                         int orthographic, ImageCell image)
{
    DrawProjectedQuad(x, y, yOffset, CentredQuad(halfSize, halfSize), angleA, image, 1, look, orthographic, 0, angleB,
                      angleC);
}

void DrawProjectedRect(float x, float y, int yOffset, float halfWidth, float halfHeight, int angleA, int angleB,
                       int world, int look, int orthographic, int scroll, ImageCell image)
{
    DrawProjectedQuad(x, y, yOffset, CentredQuad(halfWidth, halfHeight), angleA, image, world, look, orthographic,
                      scroll, angleB, 0);
}

void DrawTiledParallaxQuads(ImageCell image, float y0, int yOffset, float factorX, float factorY, int scroll)
{
    int w = image.width;
    // This also keeps the modulo below from dividing by zero.
    if (w <= 0) return;
    float cx = (float)(int)CameraX;
    // factorX 0.5 with the camera at 1000 and w = 256 gives -500 % 256 = -244.
    int start = (int)(factorX * cx - cx) % w;
    float y = y0 + factorY * CameraY - CameraY;
    ProjectedQuad quad = CentredQuad((float)w / 2, (float)image.height / 2);
    // 800 / w + 2 tiles cover the screen at any offset: w = 256 gives 5 tiles. They are drawn
    // orthographic and outside world coordinates.
    for (int i = 0; i < 800 / w + 2; i++)
        DrawProjectedQuad((float)(512 + i * w + start), y, yOffset, quad, 0, image, 0, 0, 1, scroll, 0, 0);
}
