// Pictures compared with reference PNGs under tests/fixtures/golden. QUENVARY_UPDATE_GOLDEN=1
// writes the references from the current drawing instead (look at them before committing them).
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "tests/platform/graphics_fixture.h"

// Compares the picture with the named reference, pixel for pixel. The drawing is deterministic
// (one software rasteriser, the game's arithmetic in single precision without contraction), so
// an unchanged picture differs from its reference in no pixel at all, while one digit drawn wrong
// differs in well over a hundred and a figure moved by 10 pixels in several hundred: no allowance
// would leave room for the one without letting the other through. A difference names how many
// pixels differ and the box around them. Skips the test after writing a reference.
void ExpectMatchesGolden(const std::string& name, Picture& drawn);

// Reads the 800 x 450 picture of a render target into the list's picture at index, growing the list
// as needed: a list kept from case to case takes no fresh memory for each read.
void ReadTargetInto(int target, std::vector<std::vector<uint8_t>>& pictures, size_t index);
