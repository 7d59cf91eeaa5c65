// The message window over a sample stage, 600 frames each, with the rasteriser: a full talk page
// (three rows of 24 characters beside the player) and a three-row situation line, resting, so
// that its body stays built after the first frame. Each draw ends with a one-pixel read-back so
// the GPU work is inside the time. Side by side, frame by frame, one full-screen copy is timed the
// same way: per_fullscreen_pass is the window's median over the copy's, a figure that the
// machine's load does not move much; its goal is 1.5 copy passes at most. One more frame, after
// the timed ones, counts the draw calls a resting page sends and the screens it shades. The
// window sliding in, over and over, is timed the same way (sliding_per_fullscreen_pass).
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>
#include "bench/data_folder.h"
#include "core/core.h"
#include "support/wall_clock.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "player/player.h"
#include "stage/story/story.h"
#include "tools/scenerunner/scene_runner.h"

namespace {
constexpr double GoalCopyPasses = 1.5;
constexpr int SlideSteps = 12;

// Three full rows of kana and kanji.
std::string FullPage()
{
    static const char* const Text[] = {"あ", "い", "う", "え", "お", "森", "道", "空"};
    std::string page;
    for (int i = 0; i < MessageGridRows * MessageGridColumns; i++) page += Text[i % 8];
    return page;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Frame by frame, a full-screen copy of the stage and then the window, each timed to a one-pixel
// read-back; sliding, the window comes in over and over, its body built again as it moves.
void TimeFrames(int part, int frames, bool slide, std::vector<double>* times, std::vector<double>* copies)
{
    unsigned char pixel[4];
    times->clear();
    copies->clear();
    for (int frame = 0; frame < frames; frame++) {
        if (slide) MessageWindowSlide = SlideSteps - frame % SlideSteps;
        SetRenderTarget(ScreenTarget);
        double start = WallMilliseconds();
        SetBlendMode(BlendNone, 255);
        DrawImage(0, 0, StageTarget, 0);
        TestReadPixels(ScreenTarget, 0, 0, 1, 1, pixel);
        copies->push_back(WallMilliseconds() - start);
        start = WallMilliseconds();
        DrawMessageWindow(MessageWindowAnchor, part == 5 ? 18 : 22);
        TestReadPixels(ScreenTarget, 0, 0, 1, 1, pixel);
        times->push_back(WallMilliseconds() - start);
    }
}

void MessageWindow(benchmark::State& state, int part)
{
    if (!StartSampleGame(state)) return;
    StartStageRun(1, 1);
    for (int frame = 0; frame < 40; frame++) RunMainLoopFrame();
    std::string script = (part == 5 ? "&>1A0" : ">1A0") + FullPage() + "_";
    memset(TalkBuffer, 0, sizeof TalkBuffer);
    memset(ScenarioEventBuffer, 0, sizeof ScenarioEventBuffer);
    memcpy(part == 5 ? TalkBuffer : ScenarioEventBuffer, script.data(), script.size());
    FindTalkBlocks();
    ScenarioPart = part;
    StartMessage(0, part);
    ReadScenarioTokens(part);
    MessageWindowSlide = 0;
    PageShownFrames = 10;
    InputRoutingMode = RoutingTalk;
    std::vector<double> times, copies, slideTimes, slideCopies;
    unsigned char pixel[4];
    for (auto _ : state) {
        TimeFrames(part, 600, false, &times, &copies);
        TimeFrames(part, 120, true, &slideTimes, &slideCopies);
    }
    MessageWindowSlide = 0;
    TestCountShadedPixels(1);
    int calls = TestCountDrawCalls();
    DrawMessageWindow(MessageWindowAnchor, part == 5 ? 18 : 22);
    TestReadPixels(ScreenTarget, 0, 0, 1, 1, pixel);
    state.counters["draw_calls"] = TestCountDrawCalls() - calls;
    state.counters["screens_shaded"] = TestTakeShadedPixels() / (800.0 * 450.0);
    TestCountShadedPixels(0);
    double median = Median(times), copy = Median(copies);
    state.counters["median_ms"] = median;
    state.counters["worst_ms"] = *std::max_element(times.begin(), times.end());
    state.counters["copy_median_ms"] = copy;
    state.counters["per_fullscreen_pass"] = median / copy;
    state.counters["goal_per_fullscreen_pass"] = GoalCopyPasses;
    state.counters["sliding_per_fullscreen_pass"] = Median(slideTimes) / Median(slideCopies);
    if (median > GoalCopyPasses * copy) state.SetLabel("FAILED: a resting page costs over 1.5 full-screen copies");
    ScenarioPart = 0;
    EndGame();
}

void BM_MessageWindowTalkPage(benchmark::State& state)
{
    MessageWindow(state, 1);
}
BENCHMARK(BM_MessageWindowTalkPage)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_MessageWindowSituationLine(benchmark::State& state)
{
    MessageWindow(state, 5);
}
BENCHMARK(BM_MessageWindowSituationLine)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
}   // namespace
