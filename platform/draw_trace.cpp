#include "platform/draw_trace.h"
#include <vector>
#include "platform/graphics_internal.h"

int DrawTraceOn;
static std::vector<DrawTraceEntry> Trace;

void TestTraceDraws(int on)
{
    DrawTraceOn = on != 0;
    if (on) Trace.clear();
}

int TestCountTracedDraws()
{
    return (int)Trace.size();
}

const DrawTraceEntry* TestTracedDraw(int index)
{
    return index >= 0 && index < (int)Trace.size() ? &Trace[index] : nullptr;
}

int TestReadPixels(int image, int x, int y, int width, int height, unsigned char* rgba)
{
    return ReadImagePixels(image, x, y, width, height, rgba);
}

void RecordDraw(const DrawTraceEntry* entry)
{
    DrawTraceEntry e = *entry;
    e.target = DrawState.target;
    e.blendMode = DrawState.blendMode;
    e.blendParameter = DrawState.blendParameter;
    e.tintRed = DrawState.tintRed;
    e.tintGreen = DrawState.tintGreen;
    e.tintBlue = DrawState.tintBlue;
    e.sampling = DrawState.sampling;
    e.clipX1 = DrawState.clipX1;
    e.clipY1 = DrawState.clipY1;
    e.clipX2 = DrawState.clipX2;
    e.clipY2 = DrawState.clipY2;
    Trace.push_back(e);
}
