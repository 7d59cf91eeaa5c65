// The menu screens' frames with the software rasteriser: the title with its panel open (the
// full-screen soft-light blend of the shimmer frames and the Gauss blur behind the panel, over
// the part of the picture its zoom shows) and the options screen (the same backdrop at full
// blur), 600 frames each, beside a plain full-screen copy
// measured in the same run. Each frame ends with a one-pixel read-back so the GPU work is inside
// the time; the budget ratio is the median over the 16,667 microseconds of a frame. The split says
// what the time goes to: the screens of pixels the frame shades and its GPU draw calls, and the
// backdrop's steps drawn one by one (the blur over the part the zoom shows is most of the frame).
#include <benchmark/benchmark.h>
#include <vector>
#include "bench/bench_ratio.h"
#include "bench/data_folder.h"
#include "core/core.h"
#include "frontend/frontend.h"
#include "frontend/menu_drawing.h"
#include "platform/graphics.h"
#include "platform/image_effects.h"
#include "platform/testing.h"
#include "support/wall_clock.h"

namespace {
// The options' backdrop step by step, as the frame draws it at full blur.
void LayersStep()
{
    SetRenderTarget(StageTarget);
    DrawTitleBackground();
}

void SoftLightStep()
{
    BlendImages(StageTarget, AlphaTargetB, 36, ImageBlendSoftLight);
}

void BlurStep()
{
    FilterImageArea(StageTarget, 34, 18, 766, 432, FilterGauss, 16, 200);
}

void VeilStep()
{
    SetRenderTarget(StageTarget);
    SetBlendMode(BlendAlpha, 32);
    DrawRectangle(34, 18, 766, 432, MakeColor(255, 192, 208), 1);
}

void ZoomStep()
{
    SetRenderTarget(ScreenTarget);
    SetSamplingMode(SamplingBilinear);
    SetBlendMode(BlendNone, 255);
    DrawImageRotated(400, 225, 1.1, 0.0, StageTarget, 0, 0);
}

void PanelStep()
{
    SetRenderTarget(ScreenTarget);
    DrawMenuPanel(300);
    DrawMenuFooter();
}

// Where the options' frame goes, step by step: the scrolling layers, the soft light, the blur,
// the veil, the zoomed copy and the panel with its footer.
void ReportBackdropSplit(benchmark::State& state, double copy)
{
    const FrameStep steps[] = {{"layers", StageTarget, LayersStep}, {"soft_light", StageTarget, SoftLightStep},
                               {"blur", StageTarget, BlurStep},     {"veil", StageTarget, VeilStep},
                               {"zoom", ScreenTarget, ZoomStep},    {"panel", ScreenTarget, PanelStep}};
    ReportFrameSteps(state, steps, (int)(sizeof steps / sizeof steps[0]), 60, copy);
}

void MenuFrames(benchmark::State& state, void (*frame)())
{
    if (!StartSampleGame(state)) return;
    // The title's panel fully open on the start item, past the logo's fade-in.
    G_TIME = 100;
    TitleCursor = TitleStart;
    TitlePanelSlide = TitleCursorSlide = TitleFadeTimer = 0;
    OptionsCursor = 0;
    OptionsFrames = 20;
    std::vector<FrameCost> frames;
    std::vector<double> copies;
    for (auto _ : state) {
        frames.clear();
        copies.clear();
        for (int i = 0; i < 600; i++) {
            G_TIME++;
            RealFrameCount++;
            SetRenderTarget(ScreenTarget);
            ClearRenderTarget();
            frames.push_back(MeasureFrame(frame));
            copies.push_back(CopyPassMicroseconds(1));
        }
    }
    ReportFrameCosts(state, frames, copies);
    // What bounds the backdrop: one blur at the options' strength, in copy passes, over the whole
    // screen and over the part a zoom by 1.1 shows (what the frames blur).
    std::vector<double> blurs, areaBlurs;
    unsigned char pixel[4];
    for (int i = 0; i < 60; i++) {
        double start = WallMicroseconds();
        FilterImage(WorkTargetA, FilterGauss, 16, 200);
        TestReadPixels(WorkTargetA, 0, 0, 1, 1, pixel);
        blurs.push_back(WallMicroseconds() - start);
        start = WallMicroseconds();
        FilterImageArea(WorkTargetA, 34, 18, 766, 432, FilterGauss, 16, 200);
        TestReadPixels(WorkTargetA, 0, 0, 1, 1, pixel);
        areaBlurs.push_back(WallMicroseconds() - start);
    }
    state.counters["blur_in_copy_passes"] = MedianOf(blurs) / MedianOf(copies);
    state.counters["area_blur_in_copy_passes"] = MedianOf(areaBlurs) / MedianOf(copies);
    ReportBackdropSplit(state, MedianOf(copies));
    EndGame();
}

void TitleFrame()
{
    SceneNumber = SceneTitle;
    RunTitleScene();
}

void OptionsFrame()
{
    SceneNumber = SceneOptions;
    RunOptionsScene(0);
}

void BM_TitleFrame(benchmark::State& state)
{
    MenuFrames(state, TitleFrame);
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_OptionsFrame(benchmark::State& state)
{
    MenuFrames(state, OptionsFrame);
}
BENCHMARK(BM_OptionsFrame)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
}   // namespace
