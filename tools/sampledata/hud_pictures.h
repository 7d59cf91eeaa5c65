// The HUD's frames, gauges and plates: outlines over transparency and bars, so the numbers the
// game draws over them stay readable.
#pragma once
#include <cstdint>
#include <vector>
#include "tools/sampledata/sample_images.h"

enum HudShape {
    HudPlate,   // a dim panel with a light outline
    HudFrame,   // only the outline, clear inside
    HudBar,     // a bright bar, lighter along its top
    HudLevel,   // cell k an outlined gauge filled k + 1 tenths
    HudPip,     // a small bright disc
    HudGlow,    // a soft upright glow in the cell's middle, as wide as a letter drawn over it
    HudPanel,   // a dim translucent fill: window frames and their ground
    HudCover,   // an opaque dark cover
    HudWindow,  // a full-screen window frame: two light rules along the edges, clear inside
    HudSelector,   // the slot selector: a box around the middle icon on a thin base, clear elsewhere
};

std::vector<uint8_t> MakeHudSheetPng(const SampleSheet& sheet, HudShape shape);
