// The world-space drawing helpers. Sprites subtract the camera truncated to whole pixels, so that
// they do not shimmer against the map chips; the float draws subtract it exactly.
#include "render/world_drawing.h"
#include <cmath>
#include "platform/graphics.h"
#include "render/render.h"

namespace {

const int ScreenWidth = 800;
const int ScreenHeight = 450;

// Truncates toward zero, so a camera at 12.7 gives 12; every sprite helper that uses this lands on
// the same whole pixel as the others.
int WholeCameraX()
{
    return (int)CameraX;
}

int WholeCameraY()
{
    return (int)CameraY;
}

// The fitted scroll of a layer larger than the screen by excess, over an area span; an area no
// larger than the screen pins the layer instead of dividing by its size.
float FittedScroll(float excess, float camera, float span)
{
    // Example: a 1024-wide image has excess 224; at camera 600 over a span of 1200 it scrolls 224
    // * 600 / 1200 = 112 pixels, half its excess at mid-area.
    return span > 0 ? excess * camera / span : 0.0f;
}

}  // namespace

void SetBilinearDrawMode()
{
    SetSamplingMode(SamplingBilinear);
}

// Takes y before x; compares in floats against the exact camera, so a point exactly margin past an
// edge still counts as near.
int IsNearScreen(int y, int x, int margin)
{
    float fx = (float)x;
    float fy = (float)y;
    return fx >= CameraX - margin && fx <= CameraX + ScreenWidth + margin && fy >= CameraY - margin &&
           fy <= CameraY + ScreenHeight + margin;
}

void DrawImageAtWorld(ImageCell image, float x, float y, int world)
{
    // World 1 subtracts the whole camera and truncates to pixels; any other value draws x, y as
    // screen coordinates with subpixel placement.
    if (world == 1)
        DrawImage((int)(x - (float)WholeCameraX()), (int)(y - (float)WholeCameraY()), image.handle, 1);
    else
        DrawImageF(x, y, image.handle, 1);
}

void DrawStretchedAtWorld(int x1, int y1, int x2, int y2, ImageCell image, int transparent, int world)
{
    // Outside world mode the offsets stay zero, so the same call serves screen positions.
    int cx = world == 1 ? WholeCameraX() : 0;
    int cy = world == 1 ? WholeCameraY() : 0;
    DrawImageStretched(x1 - cx, y1 - cy, x2 - cx, y2 - cy, image.handle, transparent);
}

void DrawRotatedAtWorld(int mirror, ImageCell image, int transparent, int x, int y, int world, double scale,
                        double angle)
{
    int cx = world == 1 ? WholeCameraX() : 0;
    int cy = world == 1 ? WholeCameraY() : 0;
    DrawImageRotated(x - cx, y - cy, scale, angle, image.handle, transparent, mirror);
}

void DrawRotatedAtWorldF(int mirror, ImageCell image, float x, float y, int world, double scale, double angle)
{
    if (world == 1) {
        // Subtracts the exact camera, so a rotating sprite moves smoothly but can sit a fraction
        // of a pixel off the chips.
        x -= CameraX;
        y -= CameraY;
    }
    DrawImageRotatedF(x, y, scale, angle, image.handle, 1, mirror);
}

void DrawRectRotatedAtWorld(int mirror, int y, ImageCell image, int x, int pivotX, int pivotY, double scale,
                            double angle)
{
    // Always world, with no flag; y comes before image in the parameters, and the pivot passes
    // through unchanged.
    DrawImagePivoted(x - WholeCameraX(), y - WholeCameraY(), pivotX, pivotY, scale, angle, image.handle, 1, mirror);
}

void DrawRectStretchedAtWorld(int x1, int y1, int x2, int y2, int sourceX, ImageCell image)
{
    int cx = WholeCameraX();
    int cy = WholeCameraY();
    // The source rectangle is fixed at 512 by 48 from (sourceX, 0), whatever the image's size.
    DrawImagePartStretched(x1 - cx, y1 - cy, x2 - cx, y2 - cy, sourceX, 0, 512, 48, image.handle, 1);
}

void DrawQuadAtWorld(ImageCell image, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int reversed,
                     int world)
{
    if (reversed == 1) {
        // Top-right, top-left, bottom-left, bottom-right: the image comes out mirrored.
        int tx = x1, ty = y1;
        // Swapping corner 1 with 2 and corner 3 with 4 keeps the top pair on top and the bottom
        // pair below.
        x1 = x2, y1 = y2, x2 = tx, y2 = ty;
        tx = x3, ty = y3;
        x3 = x4, y3 = y4, x4 = tx, y4 = ty;
    }
    // The world path subtracts the exact camera in floats, so whole-pixel corners can land on
    // fractional screen positions.
    if (world == 1)
        DrawImageWarpedF(x1 - CameraX, y1 - CameraY, x2 - CameraX, y2 - CameraY, x3 - CameraX, y3 - CameraY,
                         x4 - CameraX, y4 - CameraY, image.handle, 1);
    else
        DrawImageWarped(x1, y1, x2, y2, x3, y3, x4, y4, image.handle, 1);
}

void DrawMirroredAtWorld(ImageCell image, float x, float y)
{
    // Subtracts the exact camera before truncating, unlike DrawImageAtWorld, which subtracts the
    // whole camera.
    DrawImageMirrored((int)(x - CameraX), (int)(y - CameraY), image.handle, 1);
}

void DrawCircleAtWorld(int filled, int radius, unsigned int color, int x, int y)
{
    DrawCircleShape(x - WholeCameraX(), y - WholeCameraY(), radius, color, filled, 1);
}

void DrawParallaxLayerFit(ImageCell image, float offsetX, float offsetY, float y0)
{
    const AreaRecord* area = CurrentArea();
    // The span is the area's width less 25 chips of 32 px, one screen. Example: SizeX 100 gives
    // 2400; a 1200-wide image has excess 400, so at camera 1200 x is -200.
    float x = -FittedScroll((float)(image.width - ScreenWidth), CameraX + offsetX, (float)((area->SizeX - 25) * 32));
    // Vertically the span is the area's height in pixels less the 450-pixel screen.
    float y = y0 - FittedScroll((float)(image.height - ScreenHeight), CameraY + offsetY,
                                (float)(area->SizeY * 32 - ScreenHeight));
    DrawImageF(x, y, image.handle, 1);
}

void DrawParallaxLayerScaled(ImageCell image, float offsetX, float offsetY, float y0, double scale)
{
    const AreaRecord* area = CurrentArea();
    float w = (float)(image.width * scale);
    float h = (float)(image.height * scale);
    // Half the scaled size is added because DrawImageRotatedF places the image's centre; a scale-2
    // image 600 wide is centred at 600 minus the scroll.
    float x = w / 2 - FittedScroll(w - ScreenWidth, CameraX + offsetX, (float)((area->SizeX - 25) * 32));
    float y = h / 2 - FittedScroll(h - ScreenHeight, CameraY + offsetY, (float)(area->SizeY * 32 - ScreenHeight)) + y0;
    DrawImageRotatedF(x, y, scale, 0.0, image.handle, 1, 0);
}

void DrawTiledParallaxLayer(int count, ImageCell image, float x0, float y0, float factorX, float factorY, int wrap)
{
    int w = image.width;
    // A zero width would divide by zero in the modulo and in the copy count below.
    if (w <= 0) return;
    float cx = (float)WholeCameraX();
    if (wrap) {
        // The layer's shift against the camera, folded into one image width; C++ % keeps the sign,
        // so start lies between -(w - 1) and w - 1.
        int start = (int)(x0 + factorX * cx - cx) % w;
        float y = y0 + factorY * CameraY - CameraY;
        // Draws ScreenWidth / w + 2 copies: for w = 300 that is 4.
        for (int i = 0; i < ScreenWidth / w + 2; i++) DrawImageF((float)(i * w + start), y, image.handle, 1);
        return;
    }
    int y = (int)(y0 + factorY * CameraY - (float)WholeCameraY());
    for (int i = 0; i < count; i++) {
        float X = cx * factorX + x0 + (float)(i * w);
        // Visibility is tested against the exact camera while the copy is placed against the whole
        // camera.
        float onScreen = X - CameraX;
        if (onScreen > (float)-w && onScreen < (float)ScreenWidth) DrawImage((int)(X - cx), y, image.handle, 1);
    }
}

void DrawRotatedQuad(int angle, ImageCell image, float x, float y, float w, float h, int reversed, int world)
{
    int a = WrapHalfDegree(angle);
    float c = CosTable[a];
    float s = NegSinTable[a];
    float hw = w / 2;
    float hh = h / 2;
    // Corners go top-left, top-right, bottom-right, bottom-left, the order DrawQuadAtWorld
    // expects.
    const float cornerX[4] = {-hw, hw, hw, -hw};
    const float cornerY[4] = {-hh, -hh, hh, hh};
    int px[4], py[4];
    for (int i = 0; i < 4; i++) {
        // Each corner offset is rotated by the table values about (x, y), then truncated to whole
        // pixels.
        px[i] = (int)(x + cornerX[i] * c - cornerY[i] * s);
        py[i] = (int)(y + cornerX[i] * s + cornerY[i] * c);
    }
    DrawQuadAtWorld(image, px[0], py[0], px[1], py[1], px[2], py[2], px[3], py[3], reversed, world);
}

void DrawBeamBetween(float ax, float ay, float bx, float by, float width, int angle, ImageCell image, int reversed)
{
    // The length is measured between whole pixels, so a beam does not flicker in length as its
    // ends move by fractions.
    float dx = (float)((int)ax - (int)bx);
    float dy = (float)((int)ay - (int)by);
    float length = std::sqrt(dx * dx + dy * dy);
    // The quad is centred on the midpoint, its w along the beam and its h across it; the angle is
    // taken as given, not worked out from the end points.
    DrawRotatedQuad(angle, image, (ax + bx) / 2, (ay + by) / 2, length, width, reversed, 1);
}
