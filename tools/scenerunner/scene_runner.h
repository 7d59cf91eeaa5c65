// The headless scene runner: starts the game in a data folder on the manual clock, runs a number
// of frames and saves the finished frame (ScreenTarget) as PNG at chosen frames, measuring the
// time each frame took.
#pragma once
#include <cstdint>
#include <vector>

struct SceneRun {
    int frames;
    std::vector<int> captureFrames;   // 1-based frame numbers whose picture is saved
    const char* capturePattern;       // game path with one %d for the frame, "ScreenShot\\frame%04d.png"
    int stage;                        // -1: the game's own first scene; else that stage is started
    int area = -1;                    // the area the stage starts in; -1: the stage's own first area
    const char* inputPath = nullptr;  // host path of a pad script steering the run (pad_script.h)
    const char* tracePath = nullptr;  // host path of the trace: per frame the player's x, y, state, action, pose, move
    bool effectShowcase = false;      // spawns the effect showcase on the stage and prints EFFECT
    int event = 0;                    // a stage event 1..92 started on the stage's first play frame
    bool ownShopMoves = false;        // the twelve shop moves owned for the run (not saved)
    bool hitBoxes = false;            // the debug display: attack objects and shots outlined
    uint8_t skills[4] = {};           // the four equipped skills for the run (not saved); 0: the saved ones
    int gauge = -1;                   // the skill gauge once the stage has started; -1: the stage's own
    int bossRow = 0;                  // 1..5: the boss's earlier rows are ended as a player ends them
    int difficulty = 0;               // 0 normal, 1 hard (as the hard boss rush plays its stages)

    int spells[4] = {-1, -1, -1, -1}; // the spells 0..11 equipped in the four slots; -1 keeps the saved
};

// Why a run ended: every frame run, or the main loop ended it earlier.
enum SceneRunStop {
    SceneRunAllFrames,
    SceneRunGameQuit,       // the game's own quit scene (chosen on the title)
    SceneRunEscapeKey,      // Esc held
    SceneRunWindowClosed,   // the window closed from outside, as SIGINT or SIGTERM (a time limit) close it
};

struct SceneRunResult {
    int framesRun;
    int captured;
    double medianMicroseconds;
    double worstMicroseconds;
    double p95Microseconds;
    double medianShadedScreens;   // pixels the GPU shaded per frame, in 800 x 450 screens
    SceneRunStop stop;
};

// The stop as one line's words.
const char* SceneRunStopText(SceneRunStop stop);

// Runs in the current folder, which must hold the game's data. 0, or -1 when the game could not
// start, the pad script was refused (one log line says why) or a file could not be written.
int RunScene(const SceneRun& run, SceneRunResult* result);

// Reads "a,b,c,d", the four equipped skills (51..68); false for anything else.
// Four comma-separated whole numbers low..high ("a,b,c,d"); false for anything else.
bool ReadListOfFour(const char* text, int low, int high, int values[4]);
bool ReadSkillList(const char* text, uint8_t skills[4]);

// A stage-select run of a stage from an area, with the saved equipment, as the title starts one;
// the next main loop frame is the stage's first.
void StartStageRun(int stage, int area);
