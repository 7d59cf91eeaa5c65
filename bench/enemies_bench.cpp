// The enemy records at full capacity: 64 white fuzzballs hovering, drifting and lunging about the
// player for a minute, stepped by UpdateEnemies and drawn by DrawEnemies with the rasteriser
// switched off, so the figure is the logic plus the CPU side of the draw calls. It is set against
// the 1 ms that the whole logic of a boss fight may take.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <vector>
#include "bench/bench_ratio.h"
#include "bench/data_folder.h"
#include "core/core.h"
#include "enemies/enemies.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "platform/testing.h"
#include "player/player.h"
#include "render/render.h"
#include "stage/stage.h"
#include "support/wall_clock.h"
#include "tools/scenerunner/scene_runner.h"

namespace {
void FillWithFuzzballs()
{
    for (int i = 0; i < EnemyRecordCount; i++) {
        EnemyRecords[i].state = EnemyStateFree;
        SpawnEnemy(EnemyTypeWhiteFuzzball, 1, Player.x - 400 + 13.0f * (float)i, Player.y - 100 + (float)(i % 7) * 20,
                   0, 0, 0, 0);
    }
}

void BM_FullEnemyRecords(benchmark::State& state)
{
    if (!StartUnrasterizedGame(state)) return;
    std::vector<double> times;
    times.reserve(3600);
    int live = 0;
    for (auto _ : state) {
        StartStageRun(1, 1);
        RunMainLoopFrame();   // the stage's first frame reads the area and places the player
        SetRenderTarget(StageTarget);
        SeedRandom(0);
        FillWithFuzzballs();
        times.clear();
        live = 0;
        for (int frame = 0; frame < 3600; frame++) {
            G_TIME++;
            // The player paces to and fro so the fuzzballs keep turning alert and calm.
            Player.x = 600 + 300 * CosTable[(frame * 2) % 720];
            double start = WallMicroseconds();
            UpdateEnemies();
            DrawEnemies();
            times.push_back(WallMicroseconds() - start);
            for (const EnemyRecord& e : EnemyRecords) live += e.state != EnemyStateFree;
        }
    }
    ReportLogicFrames(state, times);
    state.counters["mean_live"] = live / 3600.0;
    EndUnrasterizedGame();
}
BENCHMARK(BM_FullEnemyRecords)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
}   // namespace
