// Whole-rectangle shader passes over textures: the filters, the image blends and the dissolve run
// here, on the GPU, so nothing is read back to the CPU while a frame is drawn. Platform-private.
#pragma once
#include "platform/graphics_internal.h"

// What a pass computes for every pixel of its destination rectangle.
enum PassMode {
    PassCopy = 0,
    PassMono = 1,
    PassGauss = 2,
    PassDownScale = 3,
    PassBrightClip = 4,
    PassHsb = 5,
    PassInvert = 6,
    PassLevel = 7,
    PassBlendMix = 8,
    PassChannelSelect = 9,
    PassOverlay = 10,
    PassSoftLight = 11,
    PassDissolve = 12,
    PassChannelMap = 13,   // second: a 256 x 1 table, each channel looked up in its own channel
    PassStretch = 14,      // one bilinear sample at the pixel's centre times param0.xy, in source texels
    PassChannelMapAll = 15,   // as PassChannelMap, alpha looked up in the table's alpha too
    PassBrightDownScale = 16,   // PassBrightClip's texels shrunk as PassDownScale shrinks them; param1.w the divisor
    PassModeCount,
};

enum { MaxGaussTaps = 33 };

// A rectangle of a texture: a whole image, a tile of a sheet, or a scratch.
struct PassRect {
    int texture;
    int x, y, width, height;
};

struct PassSettings {
    int mode;
    float param0[4], param1[4];
    int select[4];   // channel codes of PassChannelSelect
    // PassGauss: tap 0 at the centre, then taps at plus and minus each offset (texels, along
    // param0's direction) with their weights; the weights of all taps sum to 1.
    int taps;
    float weights[MaxGaussTaps], offsets[MaxGaussTaps];
};

// Renders source (and second, for the two-image modes) into the destination rectangle. Sizes may
// differ: a destination pixel reads the source pixel at the same place scaled, and the down-scale
// reads the whole block it covers. The destination must not be an input (use PassScratch) unless
// PassReadsInPlace allows it.
int RunImagePass(const PassSettings* settings, const PassRect* source, const PassRect* second,
                 const PassRect* destination);
// The same pass drawn only over the rectangle drawn of its destination (inside it, the same
// texture): every pixel there is the one the whole pass gives, the rest are left as they were.
int RunImagePassOver(const PassSettings* settings, const PassRect* source, const PassRect* second,
                     const PassRect* destination, const PassRect* drawn);
// Whether a pass of the mode may read source while it draws into destination, the same rectangle
// of the same texture: each pixel reads only itself.
int PassReadsInPlace(int mode, const PassRect* source, const PassRect* destination);
// The table of what a per-channel pass (a level) makes of each value 0..255 in every channel,
// made by running the pass itself over a ramp and kept while the same settings come back; -1
// when the general forms are asked for.
int ChannelTable(const PassSettings* settings, PassRect* out);
// The filter of filters.cpp over the rectangle drawn of its destination, with its parameters read.
int RunFilter(const PassRect& source, const PassRect& destination, const PassRect& drawn, int filter, const int* p);
// filters.cpp: the tables of FillAndFilterTarget, gone with the textures.
void ForgetFillFilterTables();
// kept_passes.cpp: whether the pass would draw what its destination already holds, having last
// drawn it there from inputs nothing has written since (counted when it is); what RunImagePass
// remembers of a pass it drew, with its inputs' generations from before it drew; and the
// generation a texture's pixels carry (0 for a bad index).
int PassIsKept(const PassSettings* settings, const PassRect* source, const PassRect* second,
               const PassRect* destination);
void RememberPass(const PassSettings* settings, const PassRect* source, const PassRect* second,
                  const PassRect* destination, uint64_t sourceGeneration, uint64_t secondGeneration);
uint64_t PassInputGeneration(int texture);
int SamePassRect(const PassRect* a, const PassRect* b);
void ForgetKeptPasses();
// kept_drawings.cpp: the records of TargetKeepsDrawing, gone with the textures.
void ForgetKeptDrawings();
// Passes drawn since the start, kept ones not counted: a filter that adds none kept its destination.
int64_t CountImagePassesDrawn();
// While on, a pass run makes what its first run would (its scratch, program, destination storage)
// and draws nothing: a filter made ready ahead. Whether it is on.
void PreparePassesOnly(int on);
int PassesArePreparedOnly();
// Scratch textures with alpha, one per size and slot, made once and kept for the run.
int PassScratch(int width, int height, int slot, PassRect* out);
// A pixel-exact copy between rectangles of equal size.
void CopyPassRect(const PassRect* source, const PassRect* destination);
// The rectangle an image covers in its texture; -1 for a bad handle.
int ImagePassRect(int image, PassRect* out);
void StopKitImagePasses();
// Compiles the pass program numbered variant (0 to PassProgramCount - 1) unless it is made: 1 when
// it was compiled now, 0 when it was made already, -1 when it cannot be.
constexpr int PassProgramCount = (int)PassModeCount * 4;
int PreparePassProgram(int variant);
// Compiles the program a pass of the mode over these rectangles would use, as PreparePassProgram.
int PreparePassOver(int mode, const PassRect* source, const PassRect* second, const PassRect* destination);

// gauges.cpp: a convex polygon of the source, as a fan from its first vertex. u and v are pixels
// of the source rectangle, q the projective weight (1 on the screen's plane); the colour goes
// under the tint and the alpha under the blend parameter; box as for ReserveBoxedQuad.
struct FanVertex {
    float x, y, u, v, q;
    int r, g, b, a;
};
int EmitFan(const DrawSource& source, const FanVertex* vertices, int count, int transparent, int projective,
            const int* box = nullptr);
// Plain corners of a screen rectangle showing a rectangle of the source, in one colour.
void PutFanBox(FanVertex* out, float x1, float y1, float x2, float y2, float u1, float v1, float u2, float v2,
               unsigned int color);
