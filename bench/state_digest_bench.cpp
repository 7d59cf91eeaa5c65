// The end-to-end program's per-frame state digest in the first boss's arena, the boss fought along
// its pad script: the digest alone is timed, after each frame. Its first call builds the regions'
// field masks and hashes every byte once; the frames after it hash only what changed.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <string>
#include <vector>
#include "bench/data_folder.h"
#include "core/core.h"
#include "digest/state_digest.h"
#include "platform/testing.h"
#include "support/wall_clock.h"
#include "tools/scenerunner/pad_script.h"
#include "tools/scenerunner/scene_runner.h"

namespace {
constexpr int BossStage = 0, BossArea = 4, Frames = 2800;

void BM_StateDigest(benchmark::State& state)
{
    if (!StartUnrasterizedGame(state)) return;
    std::vector<PadScriptStep> steps;
    char error[512] = "";
    std::string script = std::string(QUENVARY_PAD_SCRIPTS) + "/boss_mip.pad";
    if (!ReadPadScript(script.c_str(), &steps, error, sizeof error)) {
        state.SkipWithError(error);
        EndUnrasterizedGame();
        return;
    }
    std::vector<double> times;
    double first = 0;
    uint64_t total = 0;
    for (auto _ : state) {
        StartStageRun(BossStage, BossArea);
        times.clear();
        for (int frame = 1; frame <= Frames; frame++) {
            TestSetPadButtons(PadScriptBits(steps, frame));
            RunMainLoopFrame();
            double start = WallMicroseconds();
            total ^= GameStateDigest();
            double spent = WallMicroseconds() - start;
            if (frame == 1) first = spent;
            else times.push_back(spent);
        }
    }
    benchmark::DoNotOptimize(total);
    std::sort(times.begin(), times.end());
    state.counters["first_us"] = first;
    state.counters["median_us"] = times[times.size() / 2];
    state.counters["p99_us"] = times[times.size() * 99 / 100];
    state.counters["worst_us"] = times.back();
    EndUnrasterizedGame();
}
BENCHMARK(BM_StateDigest)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
}   // namespace
