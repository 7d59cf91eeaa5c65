// The map editor's whole-map overview of a full 256 x 256 area: up to 65,536 quarter-size chips a
// frame, beside a plain full-screen copy measured in the same run, with the GPU draw calls the
// batcher issued for them. Each frame ends with a one-pixel read-back so the GPU work is inside
// the time.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <vector>
#include "bench/bench_ratio.h"
#include "bench/data_folder.h"
#include "support/wall_clock.h"
#include "core/core.h"
#include "core/resources.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "stage/map_editor.h"
#include "stage/stage.h"

namespace {

void BM_MapEditorOverview(benchmark::State& state)
{
    if (!StartSampleGame(state)) return;
    StageNumber = 0;
    LoadSharedResources(ResourcesStage);
    AreaNumber = 0;
    AreaRecord& area = AreaTable[0];
    area.SizeX = area.SizeY = ChipGridSize;
    for (int r = 0; r < ChipGridSize; r++)
        for (int c = 0; c < ChipGridSize; c++) area.chips[r][c] = (uint8_t)(1 + (r * 7 + c) % 200);
    EditorOverview = 1;
    EditorMode = EditorPaintChips;
    std::vector<double> overview, copy;
    int drawCalls = 0;
    unsigned char pixel[4];
    for (auto _ : state) {
        for (int frame = 0; frame < 120; frame++) {
            SetRenderTarget(ScreenTarget);
            int callsBefore = TestCountDrawCalls();
            double start = WallMilliseconds();
            DrawMapEditor();
            TestReadPixels(ScreenTarget, 0, 0, 1, 1, pixel);
            overview.push_back(WallMilliseconds() - start);
            drawCalls = TestCountDrawCalls() - callsBefore;
            copy.push_back(CopyPassMicroseconds(1) / 1e3);
        }
    }
    std::sort(overview.begin(), overview.end());
    std::sort(copy.begin(), copy.end());
    state.counters["median_ms"] = overview[overview.size() / 2];
    state.counters["worst_ms"] = overview.back();
    state.counters["copy_median_ms"] = copy[copy.size() / 2];
    state.counters["in_copy_passes"] = overview[overview.size() / 2] / copy[copy.size() / 2];
    state.counters["gpu_draw_calls"] = drawCalls;
    EndGame();
}
BENCHMARK(BM_MapEditorOverview)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
