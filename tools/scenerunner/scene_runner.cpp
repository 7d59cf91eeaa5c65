#include "tools/scenerunner/scene_runner.h"
#include <algorithm>
#include <cstdio>
#include "core/core.h"
#include "frontend/frontend.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/images.h"
#include "platform/testing.h"
#include "stage/stage.h"
#include "tests/support/wall_clock.h"

void StartStageRun(int stage, int area)
{
    StageNumber = stage;
    AreaNumber = area;
    StageSelectPlay = 1;
    ExtraMode = ExtraModeNone;
    Difficulty = 0;
    for (int slot = 0; slot < EquipmentSlotCount; slot++) {
        EquippedSkills[slot] = Play.equipSkills[slot] ? Play.equipSkills[slot] : 51;
        EquippedSpells[slot] = Play.equipSpells[slot];
    }
    StartStage(0);
    // A menu starts the stage inside its frame, whose tick makes the stage's first frame 1.
    G_TIME = 1;
}

static int CaptureFrame(const char* pattern, int frame)
{
    char path[256];
    snprintf(path, sizeof path, pattern, frame);
    int target = GetRenderTarget();
    SetRenderTarget(ScreenTarget);
    int result = SaveScreenPng(0, 0, 800, 450, path, -1);
    SetRenderTarget(target);
    return result;
}

int RunScene(const SceneRun& run, SceneRunResult* result)
{
    *result = {0, 0, 0, 0};
    // The manual clock makes every frame due at once: the run is as fast as the frames are.
    TestUseManualClock(1);
    if (StartGame() != 0) return -1;
    if (run.stage >= 0) StartStageRun(run.stage, run.stage == 6 ? 6 : 0);
    MakeGameDirectory("ScreenShot");
    std::vector<double> times;
    int status = 0;
    for (int frame = 1; frame <= run.frames; frame++) {
        double start = WallMicroseconds();
        int ended = RunMainLoopFrame();
        times.push_back(WallMicroseconds() - start);
        result->framesRun = frame;
        if (std::find(run.captureFrames.begin(), run.captureFrames.end(), frame) != run.captureFrames.end()) {
            if (CaptureFrame(run.capturePattern, frame) == 0) result->captured++;
            else status = -1;
        }
        if (ended) break;
    }
    EndGame();
    TestUseManualClock(0);
    if (!times.empty()) {
        std::sort(times.begin(), times.end());
        result->medianMicroseconds = times[times.size() / 2];
        result->worstMicroseconds = times.back();
    }
    return status;
}
