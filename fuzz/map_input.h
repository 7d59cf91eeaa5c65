// One input of the map-file fuzzer: three map files of a stage in one input, read by the game's
// readers, then the placed enemies spawned, the gimmicks built and run and the terrain probed on
// what was read. The fuzz target and the test suite's replay of the corpus both run it.
//
// Input: int32 length of the area part, int32 length of the enemy part, the area part, the enemy
// part, and the rest is the gimmick placement file. The area part is the area file without the
// chip grids (an int32 area count, then per area its first 12 bytes and its lines and line count):
// every chip value is valid, and leaving the grids out keeps the inputs small enough to mutate.
#pragma once
#include <cstddef>
#include <cstdint>

// 0, or -1 when a table holds what a reader must never leave there. Works in the current folder.
int RunMapFuzzInput(const uint8_t* data, size_t size);
