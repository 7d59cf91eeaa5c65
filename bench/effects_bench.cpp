// The effect pool under load: a minute of frames that keep all 768 records busy (hit bursts
// refilling the back layer as records die, chains, lines of nine, moving and front records), a
// quarter of them in slow motion. The figure is the spawning plus UpdateEffects per frame, set
// against the 1 ms that the whole logic of a boss fight may take.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <vector>
#include "bench/bench_ratio.h"
#include "core/core.h"
#include "platform/random.h"
#include "render/effects/effect_slots.h"
#include "render/render.h"
#include "support/wall_clock.h"

namespace {
int LiveEffects()
{
    int live = 0;
    for (const EffectRecord& e : Effects) live += e.active != 0;
    return live;
}

// One frame's spawns: more than the pool can hold, so it stays full and every spawner also meets
// full layers.
void SpawnFrameLoad(int frame)
{
    float x = (float)(200 + frame % 400);
    SpawnHitBurstBetween({x, 200}, {x + 50, 180}, frame % 720);
    SpawnHitBurstBetween({x, 260}, {x - 50, 280}, (frame * 7) % 720);
    for (int k = 0; k < 6; k++) SpawnBackEffect(3, x, 300, EffectMoveGlow, 20 + k, 0, k * 30);
    SpawnBackEffect(0, x, 320, EffectSpreadBurst, 30, 24 * 1000 + 60, 0);
    SpawnBackEffect(0, x, 340, EffectRingSpread, 30, 10 * 1000 + 60, 180);
    for (int k = 0; k < 12; k++) {
        static const uint16_t FrontTypes[] = {EffectAttackRing, EffectDefeatRing, EffectArcChip, EffectAttackSpin,
                                              EffectRisingSpray, EffectJitterMote};
        SpawnMovingFrontEffect(k * 60, x, 200, 1.5f, FrontTypes[k % 6], 16 + k, 0, k * 60);
    }
    for (int k = 0; k < 8; k++) SpawnMovingBackEffect(k * 90, x, 240, 2.0f, EffectShard, 24, 0, 0, 0);
}

void BM_EffectPoolFrame(benchmark::State& state)
{
    BuildTrigTables();
    std::vector<double> times;
    times.reserve(3600);
    double liveSum = 0;
    for (auto _ : state) {
        SeedRandom(0);
        ClearEffectRecords();
        times.clear();
        liveSum = 0;
        for (int frame = 0; frame < 3600; frame++) {
            // Every fourth second runs in slow motion.
            bool slow = frame / 60 % 4 == 3;
            SlowMotion = slow ? 60 : 0;
            SlowMotionPhase = slow ? frame % 4 : 0;
            double start = WallMicroseconds();
            SpawnFrameLoad(frame);
            UpdateEffects();
            times.push_back(WallMicroseconds() - start);
            liveSum += LiveEffects();
        }
    }
    SlowMotion = SlowMotionPhase = 0;
    ReportLogicFrames(state, times);
    state.counters["mean_live"] = liveSum / 3600;
}
BENCHMARK(BM_EffectPoolFrame)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The lowest free back record as the pickup orbs' sparkles take it, with the layer almost full
// and a record freed again after each take: the bitmap against a walk of the records, side by side.
void BM_FreeRecordLookup(benchmark::State& state)
{
    const int rounds = 20000;
    double bitmapUs = 0;
    double walkUs = 0;
    long checksum = 0;
    for (auto _ : state) {
        ClearEffectRecords();
        for (int i = 0; i < 500; i++) TakeFreeEffect(BackLayerRange);
        double start = WallMicroseconds();
        for (int r = 0; r < rounds; r++) {
            int index = TakeFreeEffect(BackLayerRange);
            checksum += index;
            // Freed again as the update frees a record.
            Effects[index].active = 0;
            SyncEffectSlot(index);
        }
        bitmapUs = WallMicroseconds() - start;
        start = WallMicroseconds();
        for (int r = 0; r < rounds; r++) {
            int index = 0;
            while (index <= BackLayerRange.last && Effects[index].active) index++;
            checksum += index;
            Effects[index] = {};
            Effects[index].active = 1;
            benchmark::ClobberMemory();
            Effects[index].active = 0;
        }
        walkUs = WallMicroseconds() - start;
    }
    benchmark::DoNotOptimize(checksum);
    state.counters["bitmap_ns"] = bitmapUs * 1000 / rounds;
    state.counters["walk_ns"] = walkUs * 1000 / rounds;
    state.counters["walk_over_bitmap"] = walkUs / bitmapUs;
}
BENCHMARK(BM_FreeRecordLookup)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
}   // namespace
