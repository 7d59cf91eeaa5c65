// The effect sheets as shapes with alpha, so that additive layers brighten and laid-over ones
// cover only their shape.
#pragma once
#include <cstdint>
#include <vector>
#include "tools/sampledata/sample_images.h"

enum EffectShape {
    EffectGlow,       // a soft disc fading to transparent at its rim
    EffectRing,       // a soft ring with a clear middle
    EffectBeam,       // a bar, bright along its length and fading across it
    EffectSpark,      // a small star of four rays
    EffectBand,       // white at the top to black at the foot: added it glows from the top, multiplied it darkens toward the foot
    EffectVignette,   // clear in the middle, the sheet's colour toward the edges
    EffectStreaks,    // slanting speed lines over transparency, moving on from cell to cell
    EffectCloud,      // a drifting cloud of soft puffs, fading to transparent at its rim
};

// Every cell the shape in the sheet's colour, a little smaller or turned from cell to cell so
// that an animation shows.
std::vector<uint8_t> MakeEffectSheetPng(const SampleSheet& sheet, EffectShape shape);
