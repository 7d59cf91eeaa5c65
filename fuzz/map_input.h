// One input of the map-file fuzzer: three map files of a stage in one input, read by the game's
// readers, then one frame of each area's chips drawn, the placed enemies spawned, the gimmicks
// built and run and the terrain probed on what was read. The fuzz target and the test suite's
// replay of the corpus both run it, with the kit started so that the chips reach the drawing.
//
// Input: int32 length of the area part, int32 length of the enemy part, the area part, the enemy
// part, and the rest is the gimmick placement file. The area part is the area file without its
// chip grids: an int32 area count, then per area its first 12 bytes, four bytes that say how it is
// drawn (camera column and row plus 8; flags: 1 repeat, 2 chips from the background layer, 4 the
// line display, the upper five bits a pixel offset; a stage's rules, 7 for the prologue), a tile
// of chips (its width and height in bytes, then its rows) repeated over the chips in use, and its
// lines and line count. A tile in place of each 64 KB grid keeps the inputs small enough to mutate,
// and any camera finds chips to draw.
#pragma once
#include <cstddef>
#include <cstdint>

// 0, or -1 when a table holds what a reader must never leave there. Works in the current folder.
int RunMapFuzzInput(const uint8_t* data, size_t size);
