// What a GPU call costs on the rasteriser, and so what batching draws out of the game's order
// buys: 690 small additive sprites of two pictures in turn, as the busy layers' orbs draw them,
// batched in the game's order (a call per sprite) and batched freely (a call per picture), the
// same pixels either way. Both are timed round after round beside a full-screen copy pass; the
// case fails when the free batching is not the quicker.
#include <benchmark/benchmark.h>
#include <vector>
#include "bench/bench_ratio.h"
#include "bench/data_folder.h"
#include "core/core.h"
#include "platform/graphics.h"
#include "platform/images.h"
#include "platform/testing.h"
#include "support/wall_clock.h"

namespace {
enum { SpriteCount = 690, SheetSize = 16, Rounds = 8, FramesPerRound = 20, CopiesPerRound = 20 };

int Sheets[2];

void DrawSprites()
{
    unsigned char pixel[4];
    SetRenderTarget(WorkTargetA);
    ClearRenderTarget();
    SetBlendMode(BlendAdd, 200);
    for (int i = 0; i < SpriteCount; i++) DrawImage(i * 23 % 780, i / 34 * 21 % 440, Sheets[i % 2], 1);
    SetBlendMode(BlendNone, 255);
    TestReadPixels(WorkTargetA, 0, 0, 1, 1, pixel);
}

// The median wall time of a frame of the sprites, and the calls one takes.
double SpriteFrames(int inOrder, double* calls)
{
    TestBatchInOrder(inOrder);
    std::vector<double> times;
    int before = TestCountDrawCalls();
    for (int frame = 0; frame < FramesPerRound; frame++) {
        double start = WallMicroseconds();
        DrawSprites();
        times.push_back(WallMicroseconds() - start);
    }
    *calls = (TestCountDrawCalls() - before) / (double)FramesPerRound;
    TestBatchInOrder(0);
    return MedianOf(times);
}

void BM_DrawCallCost(benchmark::State& state)
{
    if (!StartSampleGame(state)) return;
    SetCreateAsRenderTarget(1);
    SetCreateWithAlpha(1);
    for (int i = 0; i < 2; i++) {
        Sheets[i] = CreateImage(SheetSize, SheetSize, 1);
        SetRenderTarget(Sheets[i]);
        ClearRenderTarget();
        DrawCircleShape(SheetSize / 2, SheetSize / 2, SheetSize / 2 - 1, i ? 0x60a0ffu : 0xffa040u, 1);
    }
    SetCreateAsRenderTarget(0);
    std::vector<double> inOrder, merged, perCall, copies, ofInOrder;
    double inOrderCalls = 0, mergedCalls = 0;
    for (auto _ : state) {
        for (int round = 0; round < Rounds; round++) {
            double ordered = SpriteFrames(1, &inOrderCalls);
            double free = SpriteFrames(0, &mergedCalls);
            double copy = CopyPassMicroseconds(CopiesPerRound);
            inOrder.push_back(ordered / copy);
            merged.push_back(free / copy);
            ofInOrder.push_back(free / ordered);
            perCall.push_back((ordered - free) / (inOrderCalls - mergedCalls));
            copies.push_back(copy);
        }
    }
    ReportRatio(state, "in_order_copy_passes", inOrder);
    ReportRatio(state, "merged_copy_passes", merged);
    ReportRatio(state, "merged_of_in_order", ofInOrder);
    ReportRatio(state, "per_call_us", perCall);
    state.counters["in_order_calls"] = inOrderCalls;
    state.counters["merged_calls"] = mergedCalls;
    state.counters["copy_pass_median_us"] = MedianOf(copies);
    state.SetLabel(MedianOf(ofInOrder) < 1 ? "" : "FAILED: batching freely is not the quicker");
    for (int sheet : Sheets) DeleteImage(sheet);
    EndGame();
}
BENCHMARK(BM_DrawCallCost)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}   // namespace
