// The draws of one frame that cover the screen, by kind: the split the frame benches print beside
// their time, since each of them shades a whole screen (a filter, a box, a picture, a mesh) or
// copies one (a target's copy, a blit that shades nothing).
#pragma once
#include <benchmark/benchmark.h>

// Traces one call of draw and sets the counters full_screen_filters, _boxes, _pictures, _meshes
// and _copies: its draws that cover at least nine tenths of an 800 x 450 screen.
void CountFullScreenDraws(benchmark::State& state, void (*draw)());
