// Drawing at world positions: the helpers subtract the camera themselves (with the world flag 1,
// where they take one) and draw at the blend mode, tint and sampling the caller set. Screen shake
// is not added here: callers add GetScreenShakeOffset to y where they want it. Angles named angle
// without a unit are HalfDegree steps; the kit's own rotations take radians.
#pragma once
#include <cstdint>
#include "core/core.h"
#include "player/player.h"
#include "render/effects/effects.h"
#include "stage/stage.h"

void SetBilinearDrawMode();
// Whether the point lies within margin of the screen (edges included).
int IsNearScreen(int y, int x, int margin);

void DrawImageAtWorld(ImageCell image, float x, float y, int world);
void DrawStretchedAtWorld(int x1, int y1, int x2, int y2, ImageCell image, int transparent, int world);
void DrawRotatedAtWorld(int mirror, ImageCell image, int transparent, int x, int y, int world, double scale,
                        double angle);
void DrawRotatedAtWorldF(int mirror, ImageCell image, float x, float y, int world, double scale, double angle);
// The pivot (image pixels) lands on the world point.
void DrawRectRotatedAtWorld(int mirror, int y, ImageCell image, int x, int pivotX, int pivotY, double scale,
                            double angle);
// The 512 x 48 strip of the image that starts at (sourceX, 0), stretched into the world rectangle.
void DrawRectStretchedAtWorld(int x1, int y1, int x2, int y2, int sourceX, ImageCell image);
// Corners top-left, top-right, bottom-right, bottom-left; reversed mirrors the image.
void DrawQuadAtWorld(ImageCell image, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int reversed,
                     int world);
void DrawMirroredAtWorld(ImageCell image, float x, float y);
void DrawCircleAtWorld(int filled, int radius, unsigned int color, int x, int y);

// Background layers in screen terms. A fitted layer scrolls from its left edge to its right edge
// while the camera crosses the current area; an area too small to scroll pins it.
void DrawParallaxLayerFit(ImageCell image, float offsetX, float offsetY, float y0);
void DrawParallaxLayerScaled(ImageCell image, float offsetX, float offsetY, float y0, double scale);
// Factor 1 holds a layer to the world, factor 0 to the screen. With wrap the copies repeat
// across the screen; without, count copies side by side from x0, those off the screen skipped.
void DrawTiledParallaxLayer(int count, ImageCell image, float x0, float y0, float factorX, float factorY, int wrap);

// A w x h quad turned by angle about its centre (x, y).
void DrawRotatedQuad(int angle, ImageCell image, float x, float y, float w, float h, int reversed, int world);
// A beam of the given width from a to b (world points); angle is the beam's direction.
void DrawBeamBetween(float ax, float ay, float bx, float by, float width, int angle, ImageCell image, int reversed);

// Ribbons along a recorded path, the texture running along it: a shot's 16-entry history, an
// orb's 64-entry trail (every 4th entry), and a sampled effect chain (triangleCount / 2 segments;
// scroll shifts the texture by thousandths of its width).
void DrawTrailRibbon16(const ShotRecord& shot, int yOffset, int halfWidth, ImageCell image);
void DrawTrailRibbonByHistory(const PickupOrbRecord& orb, int yOffset, ImageCell image);
void DrawTriangleFan(const TrailPoints& points, int yOffset, int halfWidth, int triangleCount, ImageCell image,
                     int scroll);
// A textured ring of 36 segments between radius A (v = 1) and radius B (v = 0), squeezed
// vertically by verticalScale; jitter above 1 shakes its points by up to jitter / 2 pixels.
void DrawJitterStrip(float cx, float cy, float radiusA, float radiusB, int startAngle, float verticalScale,
                     ImageCell image, int world, int jitter);

// A flat quad turned in 3D and drawn through the 3D camera: corners relative to its centre in the
// order top-left, top-right, bottom-left, bottom-right, textured (0,0), (1,0), (0,1), (1,1). It is
// spun by angle C within the screen, tilted by angle B about the vertical axis, then turned by
// angle A within the screen; look turns a tilted quad toward the camera eye as well. Whatever
// lies deeper than 100 fades out, gone at 227.5. scroll >= 1 repeats the texture across a wide
// quad from u = scroll / 1000.
struct ProjectedQuad {
    float x[4], y[4], z[4];
};
void DrawProjectedQuad(float x, float y, int yOffset, const ProjectedQuad& quad, int angleA, ImageCell image,
                       int world, int look, int orthographic, int scroll, int angleB, int angleC);
void DrawProjectedSquare(float x, float y, int yOffset, float halfSize, int angleA, int angleB, int angleC, int look,
                         int orthographic, ImageCell image);
void DrawProjectedRect(float x, float y, int yOffset, float halfWidth, float halfHeight, int angleA, int angleB,
                       int world, int look, int orthographic, int scroll, ImageCell image);
// Copies of the image as flat quads side by side across the screen, through the orthographic
// camera, scrolling with the camera by the factors.
void DrawTiledParallaxQuads(ImageCell image, float y0, int yOffset, float factorX, float factorY, int scroll);

// Grids that distort a screen-sized image (screen coordinates). The polar grid pulls the picture
// toward (cx, cy) between the radii, for shock waves; the rectangular grid of width x height
// about (cx, cy) sways, ripples or pinches it by kind.
void DrawWarpGrid8(int cx, int cy, float innerRadius, float outerRadius, float strength, int image, int jitter);
// Draws an unpulled lens disc through its whole polar mesh, where the grid would send one triangle
// per sector over the same pixels, so tests can hold the two ways against each other.
void TestDrawWholeWarpMeshes(int on);
void DrawWarpGrid24(int cx, int cy, float width, float height, int kind, float amount, int image);
