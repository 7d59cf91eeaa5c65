// scenerunner <data folder> <frames> [capture frame ...]: runs the game headless on the manual
// clock and writes ScreenShot/frameNNNN.png for each capture frame.
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include "tools/scenerunner/scene_runner.h"

int main(int argc, char** argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: scenerunner <data folder> <frames> [capture frame ...]\n");
        return 2;
    }
    if (chdir(argv[1]) != 0) {
        fprintf(stderr, "scenerunner: no folder %s\n", argv[1]);
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SceneRun run = {atoi(argv[2]), {}, "ScreenShot\\frame%04d.png"};
    for (int i = 3; i < argc; i++) run.captureFrames.push_back(atoi(argv[i]));
    SceneRunResult result;
    int status = RunScene(run, &result);
    printf("scenerunner: %d frames, %d pictures, median %.0f us, worst %.0f us per frame\n", result.framesRun,
           result.captured, result.medianMicroseconds, result.worstMicroseconds);
    return status == 0 ? 0 : 1;
}
