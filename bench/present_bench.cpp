// What the idle frame's presentation costs on this rasteriser, and where the bound is: the
// finished 800 x 450 picture reaches the window in one blit that turns it upside down (the
// window's row 0 is its bottom, the pictures' their top). Timed beside it, round after round: the
// same blit into the window without the flip, and both into a target of the picture's own
// format. A software rasteriser copies only a blit between equal formats without a flip; the
// ratios show which of the two, the flip or the window's format, makes the present a shaded pass.
#include <benchmark/benchmark.h>
#include <vector>
#include "bench/bench_ratio.h"
#include "platform/graphics.h"
#include "platform/graphics_internal.h"
#include "platform/window.h"
#include "tests/support/wall_clock.h"

namespace {
enum { Rounds = 9, BlitsPerRound = 40 };

// The median time of a whole-picture blit into the window (framebuffer 0) or a target's
// framebuffer, each ended by a one-pixel read-back.
double BlitMicroseconds(int texture, GLuint into, bool flipped)
{
    std::vector<double> times;
    unsigned char pixel[4];
    for (int i = 0; i < BlitsPerRound; i++) {
        double start = WallMicroseconds();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, KitTextureFramebuffer(texture));
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into);
        glBlitFramebuffer(0, 0, 800, 450, 0, flipped ? 450 : 0, 800, flipped ? 0 : 450, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, into);
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        times.push_back(WallMicroseconds() - start);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return MedianOf(times);
}

void BM_PresentFlipAgainstCopy(benchmark::State& state)
{
    SetWindowed(1);
    SetVsyncWait(0);
    if (InitializeKit() != 0) {
        state.SkipWithError("the kit did not start");
        return;
    }
    int picture = CreateRenderTarget(800, 450, 0);
    SetRenderTarget(picture);
    DrawRectangle(0, 0, 800, 450, MakeColor(30, 60, 90), 1);
    DrawRectangle(100, 100, 300, 200, MakeColor(200, 10, 10), 1);
    FlushBatch();
    ImageRecord* record = FindImage(picture);
    if (!record) {
        state.SkipWithError("no target");
        return;
    }
    int texture = record->texture;
    ImageRecord* other = FindImage(CreateRenderTarget(800, 450, 0));
    if (!other) {
        state.SkipWithError("no target");
        return;
    }
    GLuint target = KitTextureFramebuffer(other->texture);
    std::vector<double> windowFlips, windowCopies, targetFlips, targetCopies, flipRatios, formatRatios;
    for (auto _ : state) {
        for (int round = 0; round < Rounds; round++) {
            double windowFlip = BlitMicroseconds(texture, 0, true);
            double windowCopy = BlitMicroseconds(texture, 0, false);
            double targetFlip = BlitMicroseconds(texture, target, true);
            double targetCopy = BlitMicroseconds(texture, target, false);
            windowFlips.push_back(windowFlip);
            windowCopies.push_back(windowCopy);
            targetFlips.push_back(targetFlip);
            targetCopies.push_back(targetCopy);
            flipRatios.push_back(windowFlip / windowCopy);
            formatRatios.push_back(windowCopy / targetCopy);
        }
    }
    // The window's flip over the window's copy; the window's copy over a copy between equal formats.
    ReportRatio(state, "window_flip_over_copy", flipRatios);
    ReportRatio(state, "window_copy_over_target_copy", formatRatios);
    state.counters["window_flip_us"] = MedianOf(windowFlips);
    state.counters["window_copy_us"] = MedianOf(windowCopies);
    state.counters["target_flip_us"] = MedianOf(targetFlips);
    state.counters["target_copy_us"] = MedianOf(targetCopies);
    ShutdownKit();
}
BENCHMARK(BM_PresentFlipAgainstCopy)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
}   // namespace
