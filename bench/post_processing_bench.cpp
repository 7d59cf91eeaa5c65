// The frame's post-processing on 800 x 450 targets, as the game chains it: the bloom (bright
// clip and down-scale by 8 in one pass, Gauss 16 / 200 on 100 x 56, an additive stretch back), a zoom blur of 8
// scaled copies, one level filter and one full-screen Gauss. Each frame ends with a one-pixel
// read-back so the GPU work is inside the time; median and worst of the frames are reported.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <vector>
#include "platform/graphics.h"
#include "platform/image_effects.h"
#include "platform/images.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "support/wall_clock.h"

namespace {

// A busy picture: bands of colour with bright spots for the bloom to find.
int MakeScenePicture()
{
    const char* path = "/tmp/quenvary-bench-scene.dat";
    FILE* f = fopen(path, "wb");
    if (!f) return -1;
    const uint32_t header[4] = {0x41524742u, 0x08080808u, 800, 450};
    fwrite(header, 4, 4, f);
    for (int y = 0; y < 450; y++)
        for (int x = 0; x < 800; x++) {
            int spot = (x / 40 + y / 30) % 5 == 0;
            const uint8_t bgra[4] = {(uint8_t)(spot ? 250 : x / 4), (uint8_t)(spot ? 250 : y / 2),
                                     (uint8_t)(spot ? 250 : (x + y) / 6), 255};
            fwrite(bgra, 1, 4, f);
        }
    fclose(f);
    int image = LoadImageFile(path);
    remove(path);
    return image;
}

void PostProcessingFrame(benchmark::State& state)
{
    SetWindowed(1);
    SetVsyncWait(0);
    if (InitializeKit() != 0) {
        state.SkipWithError("the kit did not start");
        return;
    }
    int scene = MakeScenePicture();
    int screen = CreateRenderTarget(800, 450, 0);
    int work = CreateRenderTarget(800, 450, 0);
    int shrinkA = CreateRenderTarget(100, 56, 0);
    int shrinkB = CreateRenderTarget(100, 56, 0);
    SetSamplingMode(SamplingBilinear);
    std::vector<double> frames;
    unsigned char pixel[4];
    for (auto _ : state) {
        double start = WallMilliseconds();
        SetRenderTarget(screen);
        SetBlendMode(BlendNone, 255);
        DrawImage(0, 0, scene, 0);
        // Zoom blur: 8 copies of the picture scaled about the centre, each fainter.
        SetRenderTarget(work);
        DrawImage(0, 0, screen, 0);
        SetRenderTarget(screen);
        for (int i = 1; i <= 8; i++) {
            SetBlendMode(BlendAlpha, 96 - i * 8);
            DrawImageRotated(400, 225, 1.0 + i * 0.02, 0, work, 0, 0);
        }
        // Bloom.
        FilterImageInto(screen, shrinkA, FilterBrightDownScale, 8, 2, 200, 1, (int)MakeColor(0, 0, 0), 255);
        FilterImageInto(shrinkA, shrinkB, FilterGauss, 16, 200);
        SetBlendMode(BlendAdd, 255);
        DrawImageStretched(0, 0, 800, 450, shrinkB, 0);
        // A colour grade and a full-screen blur, as the spell and boss filters use.
        FilterImage(screen, FilterLevel, 16, 255, 100, 0, 248);
        FilterImage(screen, FilterGauss, 16, 200);
        TestReadPixels(screen, 0, 0, 1, 1, pixel);
        double took = WallMilliseconds() - start;
        frames.push_back(took);
        state.SetIterationTime(took / 1e3);
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        state.counters["median_ms"] = frames[frames.size() / 2];
        state.counters["worst_ms"] = frames.back();
    }
    ShutdownKit();
}

}   // namespace

BENCHMARK(PostProcessingFrame)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);
