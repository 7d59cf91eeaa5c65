// Pictures compared with reference PNGs under tests/fixtures/golden. QUENVARY_UPDATE_GOLDEN=1
// writes the references from the current drawing instead (look at them before committing them).
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "tests/platform/graphics_fixture.h"

// Compares the picture with the named reference: a pixel strays when a colour channel differs
// by more than channelTolerance, and at most strayAllowance pixels may (edges may fall either way
// under another compiler's float rounding; the shapes may not). Skips the test after writing a
// reference.
void ExpectMatchesGolden(const std::string& name, Picture& drawn, int channelTolerance, int strayAllowance);

// Reads the 800 x 450 picture of a render target into the list's picture at index, growing the list
// as needed: a list kept from case to case takes no fresh memory for each read.
void ReadTargetInto(int target, std::vector<std::vector<uint8_t>>& pictures, size_t index);
