// Drawing: render targets, the global drawing state, the image draws and the primitives.
// Everything draws into the currently selected render target, in the game's 800 x 450 pixel space
// (y down). Draws return 0, or -1 for a bad image handle (0, -1, deleted or foreign), which draws
// nothing; the game never checks them.
#pragma once

// Blend modes with their parameter p (0..255, clamped), for a source pixel s of alpha a (a = 1
// without the transparency flag) already multiplied by the tint, over the target pixel d:
enum BlendMode {
    BlendNone = 0,             // d = s; with the transparency flag, pixels of alpha 0 are left out
    BlendAlpha = 1,            // d = s·(a·p) + d·(1 − a·p)
    BlendAdd = 2,              // d = d + s·(a·p)
    BlendSubtract = 3,         // d = d − s·(a·p)
    BlendMultiply = 4,         // d = d·mix(1, s, p): a plain darkening, the source alpha not counted
    BlendInvert = 9,           // d = mix(d, 1 − d, s·a·p) per channel: white at 255 inverts fully
    BlendAlphaInverted = 10,   // d = (1 − s)·(a·p) + d·(1 − a·p): the negative of the image, alpha blended
    BlendMultiplyMasked = 11,  // d = d·mix(1, s, a·p): a multiply that the source alpha masks
};

enum SamplingMode { SamplingNearest = 0, SamplingBilinear = 1, SamplingAnisotropic = 2 };
enum TextureAddressing { AddressClamp = 0, AddressWrap = 1 };

// Selects the back buffer in SetRenderTarget; never a valid image handle.
enum { BackBufferTarget = -2 };

// Colour values as the game keeps them.
unsigned int MakeColor(int red, int green, int blue);

// Global drawing state, left as the last caller set it.
void SetBlendMode(int mode, int parameter);
void SetDrawTint(int red, int green, int blue);   // per-channel multiplier, 255 neutral
void GetDrawTint(int* red, int* green, int* blue);
void SetSamplingMode(int mode);
int GetSamplingMode();
// The clip rectangle (x2, y2 exclusive). Selecting a render target resets it to the whole target,
// so a 512 x 512 target is never cut by the screen's 800 x 450.
void SetClipRect(int x1, int y1, int x2, int y2);
void SetTextureAddressing(int uMode, int vMode);

// Render targets: drawable images that keep their contents between frames; a valid source for
// every draw, also into themselves. Without alpha they read as opaque.
int CreateRenderTarget(int width, int height, int alpha);
int SetRenderTarget(int target);   // 0; -1 leaves the previous target selected
int GetRenderTarget();
void ClearRenderTarget();          // all of it, whatever the clip: black, or transparent black with alpha
// Copies the rectangle of the current target into the top-left of the image.
int CaptureRenderTarget(int x1, int y1, int x2, int y2, int image);
// Drawing a caller keeps in a target of its own: 1 when the target still holds what the drawing
// named by key made of the images the last time NoteKeptDrawing recorded it, none of the images
// nor the target written since. The caller draws only when it does not, and then records it; a
// drawing named by key must read only those images (at most 12), and give the same pixels from the
// same ones.
int TargetKeepsDrawing(int target, unsigned long long key, const int* images, int imageCount);
void NoteKeptDrawing(int target, unsigned long long key, const int* images, int imageCount);

// The image draws. transparent: the image's alpha (and colour key) count; without it the image
// is opaque. Angles are radians, positive turning clockwise on the screen; mirror flips left-right.
int DrawImage(int x, int y, int image, int transparent);
int DrawImageF(float x, float y, int image, int transparent);
int DrawImageMirrored(int x, int y, int image, int transparent);
int DrawImagePart(int x, int y, int sourceX, int sourceY, int width, int height, int image, int transparent);
int DrawImagePartF(float x, float y, int sourceX, int sourceY, int width, int height, int image, int transparent);
// Reversed corners flip the image.
int DrawImageStretched(int x1, int y1, int x2, int y2, int image, int transparent);
int DrawImagePartStretched(int x1, int y1, int x2, int y2, int sourceX, int sourceY, int width, int height,
                           int image, int transparent);
// (x, y) is where the image's centre lands.
int DrawImageRotated(int x, int y, double scale, double angle, int image, int transparent, int mirror);
int DrawImageRotatedF(float x, float y, double scale, double angle, int image, int transparent, int mirror);
// The pivot (in image pixels) lands on (x, y) and the image turns and scales about it.
int DrawImagePivoted(int x, int y, int pivotX, int pivotY, double scale, double angle, int image, int transparent,
                     int mirror);
int DrawImagePivotedF(float x, float y, float pivotX, float pivotY, double scale, double angle, int image,
                      int transparent, int mirror);
// The image mapped onto the quadrilateral top-left, top-right, bottom-right, bottom-left, in
// perspective, so a trapezoid shows no seam along a diagonal.
int DrawImageWarped(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int image, int transparent);
int DrawImageWarpedF(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, int image,
                     int transparent);

// Primitives, in the colour given, under the blend mode and tint.
int DrawRectangle(int x1, int y1, int x2, int y2, unsigned int color, int filled);
int DrawLineSegment(int x1, int y1, int x2, int y2, unsigned int color, int thickness = 1);
int DrawCircleShape(int x, int y, int radius, unsigned int color, int filled, int thickness = 1);
int DrawTriangleShape(int x1, int y1, int x2, int y2, int x3, int y3, unsigned int color, int filled);
int DrawQuadShape(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, unsigned int color, int filled);

// A screen-space vertex with its own colour (multiplied by the tint; a by the blend parameter).
struct KitVertex2D {
    float x, y;
    unsigned char r, g, b, a;
    float u, v;
};
// Triangle lists. DrawTexturedTriangles takes (u, v) over the image (0..1); DrawPrimitivesIndexed
// over the texture behind it (GetImageTextureSize).
int DrawTexturedTriangles(const KitVertex2D* vertices, int triangleCount, int image, int transparent);
int DrawPrimitivesIndexed(const KitVertex2D* vertices, int vertexCount, const unsigned short* indices,
                          int indexCount, int image, int transparent);
