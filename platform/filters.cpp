#include <cmath>
#include <cstdarg>
#include <cstring>
#include "platform/graphics.h"
#include "platform/image_effects.h"
#include "platform/draw_trace.h"
#include "platform/image_pass.h"
#include "platform/internal.h"

enum { MaxFilterParameters = 6, MaxGaussRadius = 64, MaxDownScale = 32 };

static int FilterParameterCount(int filter)
{
    switch (filter) {
    case FilterMono: return 2;
    case FilterGauss: return 2;
    case FilterDownScale: return 1;
    case FilterBrightClip: return 5;
    case FilterHsb: return 4;
    case FilterInvert: return 0;
    case FilterLevel: return 5;
    case FilterBrightDownScale: return 6;
    default: return -1;
    }
}

static void PutParams(PassSettings* s, float a, float b, float c, float d)
{
    s->param0[0] = a;
    s->param0[1] = b;
    s->param0[2] = c;
    s->param0[3] = d;
}

// Weights of the kernel out to the radius, normalised, with neighbouring taps paired so each pair
// is one bilinear sample at their weighted middle.
static void PutGaussTaps(PassSettings* s, float sigma, int radius)
{
    float w[MaxGaussRadius + 2] = {};
    float total = 0;
    for (int i = 0; i <= radius; i++) {
        w[i] = std::exp(-(float)(i * i) / (2 * sigma * sigma));
        total += i ? 2 * w[i] : w[i];
    }
    s->taps = 1;
    s->weights[0] = w[0] / total;
    s->offsets[0] = 0;
    for (int i = 1; i <= radius; i += 2) {
        float pair = w[i] + w[i + 1];
        s->weights[s->taps] = pair / total;
        s->offsets[s->taps] = (i * w[i] + (i + 1) * w[i + 1]) / pair;
        s->taps++;
    }
}

// The rectangle of rows grown by margin above and below, within the rectangle whole.
static PassRect GrownRows(const PassRect& area, int margin, const PassRect& whole)
{
    int top = area.y - margin < whole.y ? whole.y : area.y - margin;
    int bottom = area.y + area.height + margin > whole.y + whole.height ? whole.y + whole.height
                                                                         : area.y + area.height + margin;
    return {area.texture, area.x, top, area.width, bottom - top};
}

// The blur runs as two one-dimensional passes through a scratch of the source's size. Over part
// of the destination, the pass across need only fill the rows the pass down reads: the area's,
// and the radius and the bilinear pair's far texel above and below.
static int GaussAtSigma(const PassRect& source, const PassRect& destination, const PassRect& drawn, float sigma)
{
    int radius = (int)std::ceil(3 * sigma);
    if (radius > MaxGaussRadius) radius = MaxGaussRadius;
    PassRect across;
    if (PassScratch(source.width, source.height, 1, &across) != 0) return -1;
    PassSettings s = {};
    s.mode = PassGauss;
    PutGaussTaps(&s, sigma, radius);
    PutParams(&s, 1, 0, 0, 0);
    int whole = SamePassRect(&drawn, &destination);
    PassRect acrossDrawn = across;
    if (!whole) {
        // The area in the scratch's place, a column wider each side for the samples down the middle.
        PassRect area = {across.texture, drawn.x - destination.x - 1, drawn.y - destination.y, drawn.width + 2,
                         drawn.height};
        if (area.x < 0) area.x = 0;
        if (area.x + area.width > across.width) area.width = across.width - area.x;
        acrossDrawn = GrownRows(area, radius + 1, across);
    }
    if (RunImagePassOver(&s, &source, nullptr, &across, &acrossDrawn) != 0) return -1;
    PutParams(&s, 0, 1, 0, 0);
    return RunImagePassOver(&s, &across, nullptr, &destination, &drawn);
}

// A wide blur of a large picture, as the menus draw behind their panels every frame, costs a
// dozen screens of fetches at full size. It runs instead on the picture shrunk by the factor:
// averaged in blocks, blurred there, and stretched back with bilinear samples. The blocks and the
// stretch spread it a little themselves (variances of f^2 / 12 and f^2 / 6 pixels), so the blur
// in between is that much narrower and the whole keeps its width. Narrower blurs (the boss's
// entrance, sigma 2 at most) and the small targets keep the exact path: reduced, the blocks and
// the stretch would be a good part of their spread.
enum { ReducedGaussMinWidth = 400, ReducedGaussScale = 4 };

static int GaussReduction(const PassRect& source, float sigma)
{
    if (source.width < ReducedGaussMinWidth || sigma < (float)ReducedGaussScale) return 1;
    return ReducedGaussScale;
}

// The whole source is shrunk and blurred even when only an area is drawn: at a sixteenth of the
// pixels that costs less than finding the rows the area reads, and the area's pixels are then
// the whole blur's by construction.
static int ReducedGauss(const PassRect& source, const PassRect& destination, const PassRect& drawn, float sigma,
                        int f)
{
    int w = (source.width + f - 1) / f, h = (source.height + f - 1) / f;
    PassRect small, blurred;
    if (PassScratch(w, h, 2, &small) != 0 || PassScratch(w, h, 3, &blurred) != 0) return -1;
    PassSettings s = {};
    s.mode = PassDownScale;
    PutParams(&s, (float)f, 0, 0, 0);
    if (RunImagePass(&s, &source, nullptr, &small) != 0) return -1;
    float reduced = std::sqrt(sigma * sigma / (float)(f * f) - 0.25f);
    if (GaussAtSigma(small, blurred, blurred, reduced) != 0) return -1;
    s = {};
    s.mode = PassStretch;
    PutParams(&s, (float)source.width / (float)(destination.width * f),
              (float)source.height / (float)(destination.height * f), 0, 0);
    return RunImagePassOver(&s, &blurred, nullptr, &destination, &drawn);
}

static int RunGauss(const PassRect& source, const PassRect& destination, const PassRect& drawn, const int* p)
{
    float sigma = (float)p[0] * (float)p[1] / 800.0f;
    if (p[0] <= 0 || p[1] < 0) return -1;
    if (sigma <= 0) {
        PassSettings s = {};
        s.mode = PassCopy;
        return RunImagePassOver(&s, &source, nullptr, &destination, &drawn);
    }
    int f = GaussReduction(source, sigma);
    if (f > 1) return ReducedGauss(source, destination, drawn, sigma, f);
    return GaussAtSigma(source, destination, drawn, sigma);
}

static int SettingsFor(int filter, const int* p, PassSettings* s)
{
    *s = {};
    switch (filter) {
    case FilterMono:
        s->mode = PassMono;
        PutParams(s, (float)p[0], (float)p[1], 0, 0);
        return 0;
    case FilterDownScale:
        if (p[0] < 1 || p[0] > MaxDownScale) return -1;
        s->mode = PassDownScale;
        PutParams(s, (float)p[0], 0, 0, 0);
        return 0;
    case FilterBrightClip:
        if (p[0] != 1 && p[0] != 2) return -1;
        s->mode = PassBrightClip;
        PutParams(s, (float)p[0], (float)p[1], (float)(p[2] != 0), (float)(p[4] < 0 ? 0 : p[4] > 255 ? 255 : p[4]) / 255);
        s->param1[0] = (float)((unsigned)p[3] >> 16 & 255) / 255;
        s->param1[1] = (float)((unsigned)p[3] >> 8 & 255) / 255;
        s->param1[2] = (float)((unsigned)p[3] & 255) / 255;
        return 0;
    case FilterBrightDownScale:
        if (p[0] < 1 || p[0] > MaxDownScale || SettingsFor(FilterBrightClip, p + 1, s) != 0) return -1;
        s->mode = PassBrightDownScale;
        s->param1[3] = (float)p[0];
        return 0;
    case FilterHsb:
        s->mode = PassHsb;
        PutParams(s, (float)(p[0] != 0), (float)p[1], (float)p[2], (float)p[3]);
        return 0;
    case FilterInvert:
        s->mode = PassInvert;
        return 0;
    case FilterLevel:
        if (p[2] <= 0) return -1;
        s->mode = PassLevel;
        PutParams(s, (float)p[0], (float)p[1], (float)p[2] / 100, (float)p[3]);
        s->param1[0] = (float)p[4];
        return 0;
    default:
        return -1;
    }
}

// A pass over its own source reads a copy unless each pixel may read itself: a texture is
// otherwise never sampled while it is drawn into.
static int RunPassOverItself(const PassSettings& settings, const PassRect& source, const PassRect* second,
                             const PassRect& destination, const PassRect& drawn)
{
    PassRect from = source;
    if (source.texture == destination.texture && !PassReadsInPlace(settings.mode, &source, &destination)) {
        if (PassScratch(source.width, source.height, 0, &from) != 0) return -1;
        if (!PassesArePreparedOnly()) CopyPassRect(&source, &from);
    }
    return RunImagePassOver(&settings, &from, second, &destination, &drawn);
}

// The clip stored at full size and shrunk after: the form the folded pass gives the pixels of, and
// the one an odd divisor takes (the fold mixes the block's texels in the sampler's pairs).
enum { ClippedScratchSlot = 5 };

static int ClipThenDownScale(const PassRect& source, const PassRect& destination, const PassRect& drawn, const int* p)
{
    PassSettings clip, shrink;
    PassRect clipped;
    if (SettingsFor(FilterBrightClip, p + 1, &clip) != 0 || SettingsFor(FilterDownScale, p, &shrink) != 0 ||
        PassScratch(source.width, source.height, ClippedScratchSlot, &clipped) != 0 ||
        RunImagePass(&clip, &source, nullptr, &clipped) != 0)
        return -1;
    return RunImagePassOver(&shrink, &clipped, nullptr, &destination, &drawn);
}

int RunFilter(const PassRect& source, const PassRect& destination, const PassRect& drawn, int filter, const int* p)
{
    if (filter == FilterGauss) return RunGauss(source, destination, drawn, p);
    if (filter == FilterBrightDownScale && (KitTest.generalPasses || p[0] % 2 != 0))
        return ClipThenDownScale(source, destination, drawn, p);
    PassSettings settings;
    if (SettingsFor(filter, p, &settings) != 0) return -1;
    // A level maps each channel on its own: the picture looks its values up in a table the level
    // made of a ramp, the same pixels without the power function for each of them.
    PassRect table;
    const PassRect* second = nullptr;
    // A table is drawn when it is made: a filter made ready ahead leaves it to the first run.
    if (filter == FilterLevel && !PassesArePreparedOnly() && ChannelTable(&settings, &table) == 0) {
        settings = {};
        settings.mode = PassChannelMap;
        second = &table;
    }
    return RunPassOverItself(settings, source, second, destination, drawn);
}

static void TraceFilter(int destination, int filter, const int* p, int count)
{
    DrawTraceEntry entry = {};
    entry.operation = TraceFilterImage;
    entry.image = destination;
    entry.color = (unsigned int)filter;
    entry.pointCount = count;
    for (int i = 0; i < count && i < 4; i++) entry.x[i] = (float)p[i];
    RecordDraw(&entry);
}

// The area (x1, y1)-(x2, y2) of the destination, in its texture and cut to it; null: all of it.
static PassRect AreaOf(const PassRect& to, const int* area)
{
    if (!area) return to;
    int x1 = area[0] < 0 ? 0 : area[0], y1 = area[1] < 0 ? 0 : area[1];
    int x2 = area[2] > to.width ? to.width : area[2], y2 = area[3] > to.height ? to.height : area[3];
    if (x2 < x1) x2 = x1;
    if (y2 < y1) y2 = y1;
    PassRect drawn = {to.texture, to.x + x1, to.y + y1, x2 - x1, y2 - y1};
    return SamePassRect(&drawn, &to) ? to : drawn;
}

static int FilterWithParameters(int source, int destination, const int* area, int filter, const int* p, int count)
{
    PassRect from, to;
    if (count < 0 || ImagePassRect(source, &from) != 0 || ImagePassRect(destination, &to) != 0) return -1;
    if (DrawTraceOn) TraceFilter(destination, filter, p, count);
    int64_t drawn = CountImagePassesDrawn();
    int result = RunFilter(from, to, AreaOf(to, area), filter, p);
    if (DrawTraceOn && result == 0 && CountImagePassesDrawn() == drawn && !KitTest.skipRasterizing) MarkLastDrawKept();
    return result;
}

// The filter's parameters, as many as it takes, into p; their count, -1 for an unknown filter.
static int ReadParameters(int filter, va_list arguments, int* p)
{
    int count = FilterParameterCount(filter);
    for (int i = 0; i < count; i++) p[i] = va_arg(arguments, int);
    return count;
}

static int FilterWithArguments(int source, int destination, const int* area, int filter, va_list arguments)
{
    int p[MaxFilterParameters] = {};
    int count = ReadParameters(filter, arguments, p);
    return FilterWithParameters(source, destination, area, filter, p, count);
}

int FilterImage(int image, int filter, ...)
{
    va_list arguments;
    va_start(arguments, filter);
    int result = FilterWithArguments(image, image, nullptr, filter, arguments);
    va_end(arguments);
    return result;
}

int FilterImageInto(int source, int destination, int filter, ...)
{
    va_list arguments;
    va_start(arguments, filter);
    int result = FilterWithArguments(source, destination, nullptr, filter, arguments);
    va_end(arguments);
    return result;
}

int PrepareImageFilterInto(int source, int destination, int filter, ...)
{
    int p[MaxFilterParameters] = {};
    va_list arguments;
    va_start(arguments, filter);
    int count = ReadParameters(filter, arguments, p);
    va_end(arguments);
    PassRect from, to;
    if (count < 0 || ImagePassRect(source, &from) != 0 || ImagePassRect(destination, &to) != 0) return -1;
    PreparePassesOnly(1);
    int result = RunFilter(from, to, to, filter, p);
    PreparePassesOnly(0);
    return result;
}

int FilterImageArea(int image, int x1, int y1, int x2, int y2, int filter, ...)
{
    const int area[4] = {x1, y1, x2, y2};
    va_list arguments;
    va_start(arguments, filter);
    int result = FilterWithArguments(image, image, area, filter, arguments);
    va_end(arguments);
    return result;
}

int FilterImageAreaInto(int source, int destination, int x1, int y1, int x2, int y2, int filter, ...)
{
    const int area[4] = {x1, y1, x2, y2};
    va_list arguments;
    va_start(arguments, filter);
    int result = FilterWithArguments(source, destination, area, filter, arguments);
    va_end(arguments);
    return result;
}

// ---- A box over the whole target under a filter ----------------------------------------------

// A box of one colour blended over every pixel, and a filter that maps each channel on its own,
// make together a function of each channel's value alone. Its table is drawn by the very box and
// filter over a ramp of every value, so each entry is what the two make of that value, and the
// target then takes one look-up pass where it took a box and a filter over all of it.
enum { FillTableSlots = 4 };
struct FillTable {
    int texture;   // 0: none
    unsigned int color;
    int blendMode, blendParameter, tintRed, tintGreen, tintBlue;
    int filter, p[MaxFilterParameters];
};
static FillTable FillTables[FillTableSlots];
static int NextFillTable;

void ForgetFillFilterTables()
{
    memset(FillTables, 0, sizeof FillTables);
    NextFillTable = 0;
}

static FillTable FillOf(unsigned int color, int filter, const int* p)
{
    FillTable f = {0, color, DrawState.blendMode, DrawState.blendParameter, DrawState.tintRed, DrawState.tintGreen,
                   DrawState.tintBlue, filter, {}};
    memcpy(f.p, p, sizeof f.p);
    return f;
}

static int SameFill(const FillTable& a, const FillTable& b)
{
    return a.color == b.color && a.blendMode == b.blendMode && a.blendParameter == b.blendParameter &&
           a.tintRed == b.tintRed && a.tintGreen == b.tintGreen && a.tintBlue == b.tintBlue && a.filter == b.filter &&
           memcmp(a.p, b.p, sizeof a.p) == 0;
}

// Whether the box over the selected target and the filter after it may go as one look-up: each
// pixel's result must depend on that pixel alone, channel by channel, and the box cover it all.
static int FillFoldsIntoTable(int filter, const TargetView& target)
{
    if (KitTest.generalPasses || KitTest.skipRasterizing || DrawState.target < 0) return 0;
    int blend = DrawState.blendMode;
    if (blend != BlendAlpha && blend != BlendAdd && blend != BlendSubtract) return 0;
    if (filter != FilterLevel && filter != FilterInvert) return 0;
    return DrawState.clipX1 <= 0 && DrawState.clipY1 <= 0 && DrawState.clipX2 >= target.width &&
           DrawState.clipY2 >= target.height;
}

// The box drawn over a ramp in the table's texture, then the filter over it.
static int DrawFillTable(const FillTable& fill, int texture)
{
    int target = DrawState.target, traced = DrawTraceOn;
    DrawTraceOn = 0;
    int drawn = SelectKitTexture(texture) == 0 && DrawRectangle(0, 0, 256, 1, fill.color, 1) == 0;
    FlushBatch();
    DrawTraceOn = traced;
    SetRenderTarget(target);
    const PassRect table = {texture, 0, 0, 256, 1};
    return drawn && RunFilter(table, table, table, fill.filter, fill.p) == 0 ? 0 : -1;
}

static int FillTableFor(const FillTable& fill, PassRect* out)
{
    for (const FillTable& t : FillTables)
        if (t.texture && SameFill(t, fill)) {
            *out = {t.texture, 0, 0, 256, 1};
            return 0;
        }
    uint8_t ramp[256 * 4];
    for (int v = 0; v < 256; v++) memset(ramp + v * 4, v, 4);
    FillTable& slot = FillTables[NextFillTable];
    if (slot.texture) ReleaseKitTexture(slot.texture);
    slot = {};
    int texture = NewKitTexture(256, 1, ramp, 1, 1);
    if (texture <= 0) return -1;
    if (DrawFillTable(fill, texture) != 0) {
        ReleaseKitTexture(texture);
        return -1;
    }
    slot = fill;
    slot.texture = texture;
    NextFillTable = (NextFillTable + 1) % FillTableSlots;
    *out = {texture, 0, 0, 256, 1};
    return 0;
}

int FillAndFilterTarget(unsigned int color, int filter, ...)
{
    int p[MaxFilterParameters] = {};
    va_list arguments;
    va_start(arguments, filter);
    int count = ReadParameters(filter, arguments, p);
    va_end(arguments);
    int image = DrawState.target;
    TargetView view;
    CurrentTargetView(&view);
    PassRect whole, table;
    if (count < 0 || !FillFoldsIntoTable(filter, view) || ImagePassRect(image, &whole) != 0 ||
        FillTableFor(FillOf(color, filter, p), &table) != 0) {
        int drawn = DrawRectangle(0, 0, view.width, view.height, color, 1);
        return FilterWithParameters(image, image, nullptr, filter, p, count) | drawn;
    }
    if (DrawTraceOn) {
        const float xs[2] = {0, (float)view.width}, ys[2] = {0, (float)view.height};
        TraceShape(TraceDrawRectangle, xs, ys, 2, color, 1, 1);
        TraceFilter(image, filter, p, count);
    }
    PassSettings settings = {};
    settings.mode = PassChannelMapAll;
    return RunPassOverItself(settings, whole, &table, whole, whole);
}
