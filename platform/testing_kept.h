// What tests read of the passes the kit keeps: a filter or image blend asked to draw what its
// destination already holds, from inputs nothing has written since, is not drawn again.
#pragma once
#include <cstdint>

// Passes left undrawn since the kit started, their destinations already holding what they would draw.
int64_t TestCountKeptPasses();
// 1 when the traced entry at index is a filter that drew nothing, its destination kept; 0 for any
// other entry and past the end.
int TestTracedDrawKept(int index);
