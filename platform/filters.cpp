#include <cmath>
#include <cstdarg>
#include "platform/image_effects.h"
#include "platform/draw_trace.h"
#include "platform/image_pass.h"
#include "platform/internal.h"

enum { MaxFilterParameters = 5, MaxGaussRadius = 64, MaxDownScale = 32 };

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

// The blur runs as two one-dimensional passes through a scratch of the source's size.
static int RunGauss(const PassRect& source, const PassRect& destination, const int* p)
{
    float sigma = (float)p[0] * (float)p[1] / 800.0f;
    if (p[0] <= 0 || p[1] < 0) return -1;
    PassSettings s = {};
    if (sigma <= 0) {
        s.mode = PassCopy;
        return RunImagePass(&s, &source, nullptr, &destination);
    }
    int radius = (int)std::ceil(3 * sigma);
    if (radius > MaxGaussRadius) radius = MaxGaussRadius;
    PassRect across;
    if (PassScratch(source.width, source.height, 1, &across) != 0) return -1;
    s.mode = PassGauss;
    PutGaussTaps(&s, sigma, radius);
    PutParams(&s, 1, 0, 0, 0);
    if (RunImagePass(&s, &source, nullptr, &across) != 0) return -1;
    PutParams(&s, 0, 1, 0, 0);
    return RunImagePass(&s, &across, nullptr, &destination);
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

static int RunFilter(const PassRect& source, const PassRect& destination, int filter, const int* p)
{
    if (filter == FilterGauss) return RunGauss(source, destination, p);
    PassSettings settings;
    if (SettingsFor(filter, p, &settings) != 0) return -1;
    // A level maps each channel on its own: the picture looks its values up in a table the level
    // made of a ramp, the same pixels without the power function for each of them.
    PassRect table;
    const PassRect* second = nullptr;
    if (filter == FilterLevel && ChannelTable(&settings, &table) == 0) {
        settings = {};
        settings.mode = PassChannelMap;
        second = &table;
    }
    PassRect from = source;
    // A filter in place reads a copy unless each pixel may read itself: a texture is otherwise
    // never sampled while it is drawn into.
    if (source.texture == destination.texture && !PassReadsInPlace(settings.mode, &source, &destination)) {
        if (PassScratch(source.width, source.height, 0, &from) != 0) return -1;
        CopyPassRect(&source, &from);
    }
    return RunImagePass(&settings, &from, second, &destination);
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

static int FilterWithArguments(int source, int destination, int filter, va_list arguments)
{
    int count = FilterParameterCount(filter);
    PassRect from, to;
    if (count < 0 || ImagePassRect(source, &from) != 0 || ImagePassRect(destination, &to) != 0) return -1;
    int p[MaxFilterParameters] = {};
    for (int i = 0; i < count; i++) p[i] = va_arg(arguments, int);
    if (DrawTraceOn) TraceFilter(destination, filter, p, count);
    int64_t drawn = CountImagePassesDrawn();
    int result = RunFilter(from, to, filter, p);
    if (DrawTraceOn && result == 0 && CountImagePassesDrawn() == drawn && !KitTest.skipRasterizing) MarkLastDrawKept();
    return result;
}

int FilterImage(int image, int filter, ...)
{
    va_list arguments;
    va_start(arguments, filter);
    int result = FilterWithArguments(image, image, filter, arguments);
    va_end(arguments);
    return result;
}

int FilterImageInto(int source, int destination, int filter, ...)
{
    va_list arguments;
    va_start(arguments, filter);
    int result = FilterWithArguments(source, destination, filter, arguments);
    va_end(arguments);
    return result;
}
