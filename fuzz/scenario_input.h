// One input of the scenario fuzzer: the bytes are read as the stage's talk file and as its event
// script (as the loader reads a file), then the event script and every talk block are started
// and stepped a few hundred frames with scripted presses. The fuzz target and the test suite's
// replay of the corpus both run it.
#pragma once
#include <cstddef>
#include <cstdint>

// 0, or -1 when a rule was broken that memory checks cannot see (the cursor outside its script,
// the grid cursor outside the grid, more blocks than the table holds).
int RunScenarioFuzzInput(const uint8_t* data, size_t size);
