/*
 * Keeps a test trace of draws while tracing is on. RecordDraw copies each entry, stamps it with
 * the draw state then in force, and pushes it along with its vertex range and a kept flag.
 * Vertices sent through RecordDrawVertices before that call gather into the pending range. The
 * Test functions read this back by entry index.
 */
#include "platform/draw_trace.h"
#include <vector>
#include "platform/graphics_internal.h"
#include "platform/testing_kept.h"

int DrawTraceOn;
static std::vector<DrawTraceEntry> Trace;
struct TraceVertexRange {
    int first, count;
};
// Indexed like Trace: RecordDraw pushes onto all three vectors together, so they stay the same
// length.
static std::vector<TraceVertexRange> TraceRanges;   // one per entry
static std::vector<TracedVertex> TraceVertices;
static std::vector<char> TraceKept;   // one per entry
// The vertices recorded since the last entry. A count of 0 means the next run starts a new range
// at the end of TraceVertices.
static TraceVertexRange PendingRange;

void TestTraceDraws(int on)
{
    DrawTraceOn = on != 0;
    // Turning tracing off keeps what was recorded so it can still be read; only turning it on
    // clears it.
    if (on) {
        Trace.clear();
        TraceRanges.clear();
        TraceVertices.clear();
        TraceKept.clear();
        PendingRange = {0, 0};
    }
}

int TestCountTracedDraws()
{
    return (int)Trace.size();
}

const DrawTraceEntry* TestTracedDraw(int index)
{
    return index >= 0 && index < (int)Trace.size() ? &Trace[index] : nullptr;
}

const TracedVertex* TestTracedVertices(int index, int* count)
{
    *count = 0;
    if (index < 0 || index >= (int)TraceRanges.size() || TraceRanges[index].count == 0) return nullptr;
    *count = TraceRanges[index].count;
    return &TraceVertices[TraceRanges[index].first];
}

void RecordDrawVertices(const TracedVertex* vertices, int count)
{
    // For example, runs of 3 and then 5 vertices give one range with first at the old size and
    // count 8.
    if (PendingRange.count == 0) PendingRange.first = (int)TraceVertices.size();
    PendingRange.count += count;
    TraceVertices.insert(TraceVertices.end(), vertices, vertices + count);
}

int TestReadPixels(int image, int x, int y, int width, int height, unsigned char* rgba)
{
    return ReadImagePixels(image, x, y, width, height, rgba);
}

void MarkLastDrawKept()
{
    if (!TraceKept.empty()) TraceKept.back() = 1;
}

int TestTracedDrawKept(int index)
{
    return index >= 0 && index < (int)TraceKept.size() ? TraceKept[index] : 0;
}

void RecordDraw(const DrawTraceEntry* entry)
{
    DrawTraceEntry e = *entry;
    // The state fields are always taken from DrawState, whatever the caller put in them.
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
    TraceKept.push_back(0);
    // An entry drawn without vertices gets {0, 0}, which TestTracedVertices returns as null.
    TraceRanges.push_back(PendingRange);
    PendingRange = {0, 0};
}
