// One input of the save-file fuzzer: the first byte chooses the file (the five "Data\\" files and a
// replay), the rest is the file, read through the game's validated reader, which must say every
// value it puts right in its one line. The fuzz target and the test suite's replay of the corpus
// both run it.
#pragma once
#include <cstddef>
#include <cstdint>

// 0, or -1 when a block holds what the reader must never leave there or a repair went unsaid.
// Works in the current folder, whose log it starts afresh.
int RunSaveFuzzInput(const uint8_t* data, size_t size);
