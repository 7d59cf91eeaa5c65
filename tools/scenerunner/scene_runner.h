// The headless scene runner: starts the game in a data folder on the manual clock, runs a number
// of frames and saves the finished frame (ScreenTarget) as PNG at chosen frames, measuring the
// time each frame took.
#pragma once
#include <vector>

struct SceneRun {
    int frames;
    std::vector<int> captureFrames;   // 1-based frame numbers whose picture is saved
    const char* capturePattern;       // game path with one %d for the frame, "ScreenShot\\frame%04d.png"
};

struct SceneRunResult {
    int framesRun;
    int captured;
    double medianMicroseconds;
    double worstMicroseconds;
};

// Runs in the current folder, which must hold the game's data. 0, or -1 when the game could not
// start or a capture could not be written.
int RunScene(const SceneRun& run, SceneRunResult* result);
