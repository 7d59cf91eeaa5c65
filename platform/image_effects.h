// Image filters, image blends, the dissolve draw and the circular gauge. Filters and blends run as
// shader passes on the GPU over any image or render target (selected or not); nothing is read
// back. Colour channels are taken as 0..255 in the formulas below and results are clamped.
#pragma once

// Filter types with their parameters (all int):
enum ImageFilter {
    // (Cb, Cr): the picture in grey (Y = 0.299 R + 0.587 G + 0.114 B) tinted by the chroma pair,
    // R = Y + 1.402 Cr, G = Y - 0.344136 Cb - 0.714136 Cr, B = Y + 1.772 Cb.
    FilterMono = 0,
    // (width, strength): a Gaussian blur of sigma = width x strength / 800 pixels (width 16 at
    // strength 200 gives 4), taps out to 3 sigma, weights normalised so the total brightness stays.
    // Strength 0 leaves the picture.
    FilterGauss = 1,
    // (divisor): every destination pixel is the mean of the divisor x divisor block it covers
    // (800 x 450 at 8 fills 100 x 56); the destination should be the source's size / divisor.
    FilterDownScale = 2,
    // (comparison, threshold, fill flag, fill colour, fill alpha): brightness is round(Y); with
    // comparison 2 the pixels below the threshold are hit, with 1 those at or above it. Hit pixels
    // become the fill colour at the fill alpha, or transparent black without the fill flag.
    FilterBrightClip = 3,
    // (hue mode, hue, saturation, brightness): hue in degrees, set (mode 1) or turned (mode 0);
    // then the colour moves from its grey Y by the factor 1 + saturation / 255 (-255: grey); then a
    // positive brightness b mixes towards white by b / 255, a negative one darkens by |b| / 255.
    FilterHsb = 4,
    // (): every colour channel c becomes 255 - c; alpha stays.
    FilterInvert = 5,
    // (min, max, gamma x 100, out min, out max): t = (c - min) / (max - min) clamped to 0..1 (a
    // step at min when max <= min), then out min + t^(100 / gamma) x (out max - out min).
    FilterLevel = 6,
    // (divisor, then the five of FilterBrightClip): the bright clip shrunk by the down-scale, the
    // pixels of FilterBrightClip into a picture with alpha of the source's size and FilterDownScale
    // of that, without the picture at full size in between where the divisor is even.
    FilterBrightDownScale = 7,
};

// Both return 0, or -1 for a bad handle, an unknown filter or parameters out of range (which
// change nothing). Filters keep alpha unless the formula says otherwise.
int FilterImage(int image, int filter, ...);
int FilterImageInto(int source, int destination, int filter, ...);
// Makes ahead what FilterImageInto with these arguments makes on its first run (its scratch
// pictures, programs, the destination's storage), drawing nothing, so that run costs no more than
// the next; 0, or -1 for a bad handle or filter.
int PrepareImageFilterInto(int source, int destination, int filter, ...);
// The filter of the whole image written only over its area (x1, y1)-(x2, y2), x2 and y2
// exclusive, cut to the image: each pixel there is the one FilterImage gives, the rest keep what
// they held. For a picture of which only a part will be read.
int FilterImageArea(int image, int x1, int y1, int x2, int y2, int filter, ...);
// The same from source into destination: each pixel of the destination's area is the one
// FilterImageInto gives, the rest keep what they held.
int FilterImageAreaInto(int source, int destination, int x1, int y1, int x2, int y2, int filter, ...);

// A box of the colour over the whole selected target in the current blend, then the filter over
// that target in place: the pixels of DrawRectangle over all of it followed by FilterImage, drawn
// as one pass where both map each channel on its own. 0, or -1 when either fails.
int FillAndFilterTarget(unsigned int color, int filter, ...);

// Copies the render target source into the selected one, of the same size, texel for texel and
// alpha included: the pixels of a plain copy (no blend, no transparency) wherever the source's
// alpha is opaque, at a fraction of its cost; with the general forms asked for, it is that plain
// drawing. -1 for a bad source or size, or the back buffer.
int CopyTargetPicture(int source);

// Image blends: the second image (stretched over the first) is blended into the first, and the
// result is mixed over the first by ratio / 255 (0 leaves the first image as it was).
enum ImageBlend {
    ImageBlendNormal = 0,          // (): the second image's pixel
    ImageBlendChannelSelect = 5,   // (r, g, b, a codes): 0..3 the first's R, G, B, A; 4..7 the second's
    ImageBlendOverlay = 6,         // (): 2ab below a = 0.5, else 1 - 2(1 - a)(1 - b), per channel; alpha of the first
    ImageBlendSoftLight = 11,      // (): (1 - 2b) a^2 + 2ab per channel; alpha of the first
};
int BlendImages(int first, int second, int ratio, int type, ...);

// Draws the image with its top-left at (x, y) through a dissolve pattern stretched over it: a
// pixel whose pattern brightness is p (0..255) shows clamp((p + range - cut) / range, 0, 1) of
// itself, cut = border x (255 + range) / 255. Border 0 shows the whole image, 255 nothing; dark
// parts of the pattern go first, and range (1..255) is the width of the soft edge.
int DrawImageDissolve(int x, int y, int image, int transparent, int dissolveImage, int border, int range);
// Makes ahead what a dissolve of the image through the pattern needs on its first draw (its scratch
// picture, its program and the rasteriser's code for its draw), so that draw costs no more than the
// next; 0, or -1 for a bad handle.
int PrepareImageDissolve(int image, int dissolveImage);

// The image centred on (x, y), shown over percent (0..100) of a full turn that starts at twelve
// o'clock and runs clockwise, as a cooldown ring fills; always transparent.
int DrawImageCircleGauge(int x, int y, double percent, int image);
