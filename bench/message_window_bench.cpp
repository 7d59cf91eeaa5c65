// The message window over a sample stage, 600 frames each, with the rasteriser: a full talk page
// (three rows of 24 characters beside the player) and a three-row situation line. The window
// rebuilds its body through two full-screen targets every frame; each draw ends with a one-pixel
// read-back so the GPU work is inside the time. Side by side, frame by frame, one full-screen
// copy is timed the same way: per_fullscreen_pass is the window's median over the copy's, a
// figure that the machine's load does not move much.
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
// Three full rows of kana and kanji.
std::string FullPage()
{
    static const char* const Text[] = {"あ", "い", "う", "え", "お", "森", "道", "空"};
    std::string page;
    for (int i = 0; i < MessageGridRows * MessageGridColumns; i++) page += Text[i % 8];
    return page;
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
    std::vector<double> times, copies;
    unsigned char pixel[4];
    for (auto _ : state) {
        times.clear();
        copies.clear();
        for (int frame = 0; frame < 600; frame++) {
            SetRenderTarget(ScreenTarget);
            double start = WallMilliseconds();
            SetBlendMode(BlendNone, 255);
            DrawImage(0, 0, StageTarget, 0);
            TestReadPixels(ScreenTarget, 0, 0, 1, 1, pixel);
            copies.push_back(WallMilliseconds() - start);
            start = WallMilliseconds();
            DrawMessageWindow(MessageWindowAnchor, part == 5 ? 18 : 22);
            TestReadPixels(ScreenTarget, 0, 0, 1, 1, pixel);
            times.push_back(WallMilliseconds() - start);
        }
    }
    std::sort(times.begin(), times.end());
    std::sort(copies.begin(), copies.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["worst_ms"] = times.back();
    state.counters["copy_median_ms"] = copies[copies.size() / 2];
    state.counters["per_fullscreen_pass"] = times[times.size() / 2] / copies[copies.size() / 2];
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
