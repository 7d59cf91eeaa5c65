// The stage props drawn from sheets: the traps and the emotion balloons, as shapes over
// transparency that stand on the ground the game draws them on.
#pragma once
#include <cstdint>
#include <vector>
#include "tools/sampledata/sample_images.h"

enum PropShape {
    PropJaws,      // a bear trap: its jaws open at cell 0 and shut by the last cell
    PropCage,      // a cage of bars
    PropSpears,    // bamboo spears rising higher cell by cell
    PropBalloon,   // a speech balloon with a mark that grows cell by cell
};

std::vector<uint8_t> MakePropSheetPng(const SampleSheet& sheet, PropShape shape);
