// Placeholder pictures for the sample data: flat colours, a border and a readable label per cell,
// a few pure-green pixels for the colour key, written as PNG files (the game recognises pictures by content).
#pragma once
#include <cstdint>
#include <vector>

struct SampleSheet {
    int columns, rows;
    int cellWidth, cellHeight;
    int cellCount;      // cells past the count are left as background
    uint32_t colour;    // 0xRRGGBB, the flat colour of every cell
    const char* label;  // drawn into each cell with the cell number
};

std::vector<uint8_t> MakeSheetPng(const SampleSheet& sheet);
uint32_t SampleColour(const char* seed);
