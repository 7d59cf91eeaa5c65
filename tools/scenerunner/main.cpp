// scenerunner <data folder> <frames> [--stage N [--area N]] [--effects] [capture frame ...]: runs
// the game headless on the manual clock (from the opening, or from the start of stage N, in its
// first area or area N) and writes ScreenShot/frameNNNN.png for each capture frame. --effects
// spawns the effect showcase on the stage every 120 frames and prints the live effect count at
// each capture.
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "stage/stage.h"
#include "tools/scenerunner/scene_runner.h"

int main(int argc, char** argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: scenerunner <data folder> <frames> [--stage N [--area N]] [--effects] [capture frame ...]\n");
        return 2;
    }
    if (chdir(argv[1]) != 0) {
        fprintf(stderr, "scenerunner: no folder %s\n", argv[1]);
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SceneRun run = {atoi(argv[2]), {}, "ScreenShot\\frame%04d.png", -1, false};
    for (int i = 3; i < argc; i++) {
        if (strcmp(argv[i], "--stage") == 0 && i + 1 < argc) run.stage = atoi(argv[++i]);
        else if (strcmp(argv[i], "--effects") == 0) run.effectShowcase = true;
        else if (strcmp(argv[i], "--area") == 0 && i + 1 < argc) run.area = atoi(argv[++i]);
        else run.captureFrames.push_back(atoi(argv[i]));
    }
    if (run.area >= AreaCapacity) {
        fprintf(stderr, "scenerunner: areas are 0 to %d\n", AreaCapacity - 1);
        return 2;
    }
    if (run.stage > 6 && run.stage != 9) {
        fprintf(stderr, "scenerunner: stages are 0 to 6 and 9\n");
        return 2;
    }
    SceneRunResult result;
    int status = RunScene(run, &result);
    printf("scenerunner: %d frames, %d pictures, median %.0f us, worst %.0f us per frame\n", result.framesRun,
           result.captured, result.medianMicroseconds, result.worstMicroseconds);
    return status == 0 ? 0 : 1;
}
