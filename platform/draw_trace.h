// The draw files record into the test trace through this; the state fields are filled here.
#pragma once
#include "platform/testing.h"

extern int DrawTraceOn;
void RecordDraw(const DrawTraceEntry* entry);
// Called before RecordDraw by the list draws, in one or more runs: the vertices go with the next entry.
void RecordDrawVertices(const TracedVertex* vertices, int count);
// An image draw's entry: the image, up to four points, scale, angle and flags.
void TraceImage(int operation, int image, const float* xs, const float* ys, int count, double scale, double angle,
                int transparent, int mirror);
// A shape's entry: up to four points, its colour, fill and size (thickness or radius).
void TraceShape(int operation, const float* xs, const float* ys, int count, unsigned int color, int filled,
                double size);
// The last entry's filter drew nothing, its destination kept.
void MarkLastDrawKept();
