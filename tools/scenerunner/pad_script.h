// The scene runner's pad script: a text file of pad states and how many frames each is held.
//
//   # comment
//   <pad> [frames]
//
// The pad is a ReadPadState number (decimal or 0x hex) or names joined by '+': the directions
// down, left, right, up and the buttons a, b, jump, dash, slot, spell, pause by the key bindings.
// Frames default to 1. After the last line the pad is released.
#pragma once
#include <cstddef>
#include <vector>

struct PadScriptStep {
    int pad;
    int frames;
};

// Reads the script from a host path; false for a missing file, an unknown name or a bad count,
// with a one-line reason naming the script's line in error.
bool ReadPadScript(const char* hostPath, std::vector<PadScriptStep>* steps, char* error, size_t errorSize);
// The pad of a 1-based frame of the run; 0 after the script's end.
int PadScriptBits(const std::vector<PadScriptStep>& steps, int frame);
// Writes the pads of frames 1, 2, ... as a script that ReadPadScript reads back: a line per run
// of equal pads, the pad as a hex number, so the script does not hang on the key bindings. False
// when the file cannot be written.
bool WritePadScript(const char* hostPath, const std::vector<int>& pads);
