// scenerunner <data folder> <frames> [--stage N] [--area N] [--event N] [--input FILE] [--trace FILE]
// [--effects] [--shop] [--hitboxes] [--skills a,b,c,d] [--gauge N] [--spells a,b,c,d] [--boss-row N]
// [--difficulty N] [capture frame ...]: runs the game headless on the manual clock (from the opening, or from the start of stage N in area N),
// steered by a pad script when given, tracing the player's path per frame when asked, and writes
// ScreenShot/frameNNNN.png for each capture frame. --effects spawns the effect showcase on the
// stage every 120 frames and prints the live effect count at each capture; --event starts a stage
// event on the stage's first play frame; --shop owns the twelve shop moves for the run;
// --hitboxes outlines the attack objects and shots; --skills equips four skills for the run and
// --gauge sets the skill gauge once the stage has started; --spells equips four spells for the
// run (not saved); --boss-row ends the stage boss's rows before row N as a player ends them, so
// the boss enters its later rows by its own paths; --difficulty 1 plays the stage on hard.
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include "tools/scenerunner/boss_rows.h"
#include "tools/scenerunner/scene_runner.h"

// The file paths are the caller's, taken before the run moves into the data folder.
static std::string AbsolutePath(const char* path)
{
    if (path[0] == '/') return path;
    char folder[4096];
    if (!getcwd(folder, sizeof folder)) return path;
    return std::string(folder) + "/" + path;
}

int main(int argc, char** argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: scenerunner <data folder> <frames> [--stage N] [--area N] [--event N] "
                        "[--input FILE] [--trace FILE] [--effects] [--shop] [--hitboxes] [--skills a,b,c,d] "
                        "[--gauge N] [--spells a,b,c,d] [--boss-row N] [--difficulty N] [capture frame ...]\n");
        return 2;
    }
    SceneRun run = {atoi(argv[2]), {}, "ScreenShot\\frame%04d.png", -1};
    std::string input, trace;
    bool skillsRead = true;
    bool spellsGiven = true;
    for (int i = 3; i < argc; i++) {
        bool valued = i + 1 < argc;
        if (strcmp(argv[i], "--stage") == 0 && valued) run.stage = atoi(argv[++i]);
        else if (strcmp(argv[i], "--area") == 0 && valued) run.area = atoi(argv[++i]);
        else if (strcmp(argv[i], "--event") == 0 && valued) run.event = atoi(argv[++i]);
        else if (strcmp(argv[i], "--input") == 0 && valued) input = AbsolutePath(argv[++i]);
        else if (strcmp(argv[i], "--trace") == 0 && valued) trace = AbsolutePath(argv[++i]);
        else if (strcmp(argv[i], "--skills") == 0 && valued) skillsRead = ReadSkillList(argv[++i], run.skills);
        else if (strcmp(argv[i], "--gauge") == 0 && valued) run.gauge = atoi(argv[++i]);
        else if (strcmp(argv[i], "--boss-row") == 0 && valued) run.bossRow = atoi(argv[++i]);
        else if (strcmp(argv[i], "--difficulty") == 0 && valued) run.difficulty = atoi(argv[++i]);
        else if (strcmp(argv[i], "--effects") == 0) run.effectShowcase = true;
        else if (strcmp(argv[i], "--shop") == 0) run.ownShopMoves = true;
        else if (strcmp(argv[i], "--hitboxes") == 0) run.hitBoxes = true;
        else if (strcmp(argv[i], "--spells") == 0 && valued) spellsGiven = ReadListOfFour(argv[++i], 0, 11, run.spells);
        else run.captureFrames.push_back(atoi(argv[i]));
    }
    if (run.stage > 6 && run.stage != 9) {
        fprintf(stderr, "scenerunner: stages are 0 to 6 and 9\n");
        return 2;
    }
    if (run.area > 7 || (run.area >= 0 && run.stage < 0)) {
        fprintf(stderr, "scenerunner: areas are 0 to 7, with a stage\n");
        return 2;
    }
    if (run.event != 0 && (run.event < 1 || run.event > 92 || run.stage < 0)) {
        fprintf(stderr, "scenerunner: events are 1 to 92, with a stage\n");
        return 2;
    }
    if (!skillsRead || (run.skills[0] && run.stage < 0)) {
        fprintf(stderr, "scenerunner: --skills takes four skills of 51 to 68, with a stage\n");
        return 2;
    }
    if (run.gauge < -1 || run.gauge > 4500 || (run.gauge >= 0 && run.stage < 0)) {
        fprintf(stderr, "scenerunner: the gauge is 0 to 4500, with a stage\n");
        return 2;
    }
    if (run.bossRow < 0 || run.bossRow > BossRowLast || (run.bossRow > 0 && run.stage < 0)) {
        fprintf(stderr, "scenerunner: boss rows are 1 to 5, with a stage\n");
        return 2;
    }
    if (run.difficulty < 0 || run.difficulty > 1 || (run.difficulty > 0 && run.stage < 0)) {
        fprintf(stderr, "scenerunner: the difficulty is 0 (normal) or 1 (hard), with a stage\n");
        return 2;
    }
    if (!spellsGiven) {
        fprintf(stderr, "scenerunner: --spells takes four spells 0 to 11, as a,b,c,d\n");
        return 2;
    }
    if (!input.empty()) run.inputPath = input.c_str();
    if (!trace.empty()) run.tracePath = trace.c_str();
    if (chdir(argv[1]) != 0) {
        fprintf(stderr, "scenerunner: no folder %s\n", argv[1]);
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SceneRunResult result;
    int status = RunScene(run, &result);
    printf("scenerunner: %d frames, %d pictures, median %.0f us, worst %.0f us per frame\n", result.framesRun,
           result.captured, result.medianMicroseconds, result.worstMicroseconds);
    printf("scenerunner: p95 %.0f us per frame, median %.2f screens shaded per frame\n", result.p95Microseconds,
           result.medianShadedScreens);
    if (result.stop != SceneRunAllFrames)
        printf("scenerunner: stopped after frame %d: %s\n", result.framesRun, SceneRunStopText(result.stop));
    // A run cut short from outside has not made what it was asked for.
    return status == 0 && result.stop != SceneRunWindowClosed ? 0 : 1;
}
