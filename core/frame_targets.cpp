// The render targets, glyph sheets, capture image and colours made once at start-up and kept
// for the whole run.
#include "core/core.h"
#include "platform/graphics.h"
#include "platform/images.h"

int ScreenTarget, SnapshotTarget, StageTarget, WorkTargetA, WorkTargetB, WorkTargetC;
int ShrinkTargetA, ShrinkTargetB, AlphaTargetA, AlphaTargetB, MaskTarget, MaskSourceTarget;
int SmallTargetA, SmallTargetB;
int MenuStillTarget;
int ShimmerTargets[ShimmerFrameCount];
ImageCell CaptureImage;
ImageCell NumberGlyphsSmall[NumberGlyphsSmallCount];
ImageCell NumberGlyphsLarge[NumberGlyphsLargeCount];
unsigned int ColorWhite, ColorBlack, ColorRed, ColorGreen, ColorBlue, ColorYellow, ColorMagenta, ColorDarkRed;
float CameraEye[3];

// The address of the global handle a row fills, the target's size and the alpha flag passed on
// creation.
struct FrameTargetRow {
    int* target;
    int width, height, alpha;
};
// The shrink targets are the 800 x 450 screen cut to an eighth each way (100 x 56.25, rounded
// down).
static const FrameTargetRow FrameTargets[] = {
    {&ScreenTarget, 800, 450, 0},  {&SnapshotTarget, 800, 450, 0}, {&StageTarget, 800, 450, 0},
    {&WorkTargetA, 800, 450, 0},   {&WorkTargetB, 800, 450, 0},    {&WorkTargetC, 800, 450, 0},
    {&ShrinkTargetA, 100, 56, 0},  {&ShrinkTargetB, 100, 56, 0},   {&AlphaTargetA, 800, 450, 1},
    {&AlphaTargetB, 800, 450, 1},  {&MaskTarget, 512, 512, 1},     {&MaskSourceTarget, 512, 512, 0},
    {&SmallTargetA, 272, 168, 0},  {&SmallTargetB, 272, 168, 0},   {&MenuStillTarget, 800, 450, 0},
    {&ShimmerTargets[0], 800, 450, 1}, {&ShimmerTargets[1], 800, 450, 1}, {&ShimmerTargets[2], 800, 450, 1},
    {&ShimmerTargets[3], 800, 450, 1},
};

void CreateFrameTargets()
{
    // Both creation switches stay on only for the loop and are switched off afterwards, so images
    // made later are not created as render targets.
    SetCreateAsRenderTarget(1);
    SetCreateWithAlpha(1);
    for (const FrameTargetRow& row : FrameTargets) *row.target = CreateRenderTarget(row.width, row.height, row.alpha);
    SetCreateAsRenderTarget(0);
    SetCreateWithAlpha(0);
}

// Cuts one sheet into count tiles and records each tile's handle and measured size in cells.
void LoadGlyphSheet(const char* path, int count, int columns, int rows, int width, int height, ImageCell* cells)
{
    // The buffer holds NumberGlyphsSmallCount handles, so count must not exceed it for either
    // glyph table.
    int handles[NumberGlyphsSmallCount];
    if (LoadImageTiles(path, count, columns, rows, width, height, handles) != 0) {
        // On a failed load every cell becomes empty, with handle -1 and zero size, so callers can
        // skip it by its handle.
        for (int i = 0; i < count; i++) cells[i] = {-1, 0, 0};
        return;
    }
    for (int i = 0; i < count; i++) {
        cells[i].handle = handles[i];
        GetImageSize(handles[i], &cells[i].width, &cells[i].height);
    }
}

void MakeFrameColors()
{
    ColorWhite = MakeColor(255, 255, 255);
    ColorBlack = MakeColor(0, 0, 0);
    ColorRed = MakeColor(255, 0, 0);
    ColorGreen = MakeColor(0, 255, 0);
    ColorBlue = MakeColor(0, 0, 255);
    ColorYellow = MakeColor(255, 255, 0);
    ColorMagenta = MakeColor(255, 0, 255);
    ColorDarkRed = MakeColor(64, 0, 0);
}

