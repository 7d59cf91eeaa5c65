// The stage frame's logic on sample areas: one minute of play, with a burst of pickup orbs
// around the player every second as hits make them. Each frame is the game's own frame function on
// the manual clock (no pacing wait); it ends by drawing and presenting the game screen with the
// rasteriser switched off, so the figure is the logic plus the CPU side of the draw calls (their
// batching), not the pixels.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <string>
#include <vector>
#include "bench/bench_ratio.h"
#include "bench/data_folder.h"
#include "core/core.h"
#include "platform/testing.h"
#include "player/player.h"
#include "stage/stage.h"
#include "support/wall_clock.h"
#include "tools/scenerunner/effect_showcase.h"
#include "tools/scenerunner/pad_script.h"
#include "tools/scenerunner/scene_runner.h"

namespace {
void BM_StageFrameLogic(benchmark::State& state)
{
    if (!StartUnrasterizedGame(state)) return;
    std::vector<double> times;
    times.reserve(3600);
    double worstPlay = 0;
    for (auto _ : state) {
        StartStageRun((int)state.range(0), (int)state.range(1));
        times.clear();
        for (int frame = 0; frame < 3600; frame++) {
            if (frame % 60 == 40)
                for (int k = 0; k < 16; k++) SpawnPickupOrb(Player.x + 200, Player.y - 40, k % 2);
            double start = WallMicroseconds();
            RunMainLoopFrame();
            double spent = WallMicroseconds() - start;
            times.push_back(spent);
            // Past the first frame's map reading and the intro's music load (the frame has
            // already stepped the clock).
            if (G_TIME > 32) worstPlay = std::max(worstPlay, spent);
        }
    }
    std::sort(times.begin(), times.end());
    state.counters["median_us"] = times[times.size() / 2];
    state.counters["worst_us"] = times.back();
    state.counters["worst_play_us"] = worstPlay;
    EndUnrasterizedGame();
}
// A plain area beside the sample areas with gimmicks: traps and fires, gates and the pendulum,
// the locked lifts; then the boss arenas, where a start stands the boss in record 0 with the
// battle clock running (each boss adds its arena here once its fight is built).
BENCHMARK(BM_StageFrameLogic)
    ->ArgNames({"stage", "area"})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({3, 4})
    ->Args({4, 3})
    ->Args({0, 4})
    ->Args({1, 4})
    ->Args({2, 6})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

// The busiest scenes a player meets in a stage: the player walking up to the foes along a pad
// script while they fire, with the effect showcase and the screen effects spawned over it as
// the scene runner's --effects does. Logic and draw calls, as above.
struct BusyScene {
    int stage, area;
    const char* pad;
    int frames;
};
const BusyScene BusyScenes[] = {
    {3, 7, "ghosts.pad", 3600},    // five spirits' bursts and rings
    {3, 7, "fairies.pad", 3600},   // fairies attacking and turning
    {2, 7, "ufos.pad", 3000},      // four saucers bombing and hunting
};

void BM_StageFrameLogicBusy(benchmark::State& state)
{
    const BusyScene& scene = BusyScenes[state.range(0)];
    std::vector<PadScriptStep> steps;
    char error[256];
    std::string path = std::string(QUENVARY_PAD_SCRIPTS) + "/" + scene.pad;
    if (!ReadPadScript(path.c_str(), &steps, error, sizeof error)) {
        state.SkipWithError(error);
        return;
    }
    if (!StartUnrasterizedGame(state)) return;
    std::vector<double> times;
    for (auto _ : state) {
        StartStageRun(scene.stage, scene.area);
        times.clear();
        for (int frame = 1; frame <= scene.frames; frame++) {
            TestSetPadButtons(PadScriptBits(steps, frame));
            double start = WallMicroseconds();
            if (SceneNumber == SceneStage && frame % EffectShowcasePeriod == 10) {
                SpawnEffectShowcase(frame / EffectShowcasePeriod);
                SpawnScreenShowcase(frame / EffectShowcasePeriod);
            }
            RunMainLoopFrame();
            times.push_back(WallMicroseconds() - start);
        }
        TestSetPadButtons(0);
    }
    ReportLogicFrames(state, times);
    state.SetLabel(scene.pad);
    EndUnrasterizedGame();
}
BENCHMARK(BM_StageFrameLogicBusy)
    ->DenseRange(0, (int)(sizeof BusyScenes / sizeof BusyScenes[0]) - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
}   // namespace
