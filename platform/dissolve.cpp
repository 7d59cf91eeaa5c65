#include "platform/draw_trace.h"
#include "platform/image_effects.h"
#include "platform/image_pass.h"

// Dissolves share one scratch per picture size.
enum { DissolveScratchSlot = 3 };

static PassSettings DissolveSettings(int transparent, int border, int range)
{
    PassSettings settings = {};
    settings.mode = PassDissolve;
    settings.param0[0] = (float)border * (255 + range) / 255;
    settings.param0[1] = (float)range;
    settings.param0[2] = (float)(transparent != 0);
    return settings;
}

int PrepareImageDissolve(int image, int dissolveImage)
{
    PassRect picture, pattern, cut;
    if (ImagePassRect(image, &picture) != 0 || ImagePassRect(dissolveImage, &pattern) != 0) return -1;
    if (PassScratch(picture.width, picture.height, DissolveScratchSlot, &cut) != 0) return -1;
    if (PreparePassOver(PassDissolve, &picture, &pattern, &cut) < 0) return -1;
    // The software rasteriser builds its code for a draw's state at the first draw in it, which
    // costs a few milliseconds: one texel of the scratch is cut here, so the first dissolve of play
    // pays no more than the next. Every dissolve cuts its whole scratch before drawing it.
    PassSettings settings = DissolveSettings(1, 0, 128);
    PassRect texel = cut;
    texel.width = texel.height = 1;
    return RunImagePassOver(&settings, &picture, &pattern, &cut, &texel) != 0 ? -1 : 0;
}

int DrawImageDissolve(int x, int y, int image, int transparent, int dissolveImage, int border, int range)
{
    PassRect picture, pattern;
    if (ImagePassRect(image, &picture) != 0 || ImagePassRect(dissolveImage, &pattern) != 0) return -1;
    if (border >= 255) return 0;
    if (border < 0) border = 0;
    if (range < 1) range = 1;
    if (range > 255) range = 255;
    // The cut picture is made in a scratch by a pass, then drawn under the current blend state;
    // the draw goes out at once because the next dissolve reuses the scratch.
    PassRect cut;
    if (PassScratch(picture.width, picture.height, DissolveScratchSlot, &cut) != 0) return -1;
    PassSettings settings = DissolveSettings(transparent, border, range);
    if (RunImagePass(&settings, &picture, &pattern, &cut) != 0) return -1;
    float x1 = (float)x, y1 = (float)y, x2 = x1 + picture.width, y2 = y1 + picture.height;
    FanVertex box[4];
    PutFanBox(box, x1, y1, x2, y2, 0, 0, (float)cut.width, (float)cut.height, 0xffffff);
    if (DrawTraceOn) {
        const float px[2] = {x1, (float)border}, py[2] = {y1, (float)range};
        TraceImage(TraceDrawImageDissolve, image, px, py, 2, 1, 0, transparent, 0);
    }
    const DrawSource source = {cut.texture, cut.x, cut.y, cut.width, cut.height, 0, 0, {}, {}, {}, {}};
    int result = EmitFan(source, box, 4, 1, 0);
    FlushBatch();
    return result;
}
