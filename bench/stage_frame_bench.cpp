// The stage frame's logic on sample areas: one minute of play, with a burst of pickup orbs
// around the player every second as hits make them. Each frame is the game's own frame function on
// the manual clock (no pacing wait); it ends by drawing and presenting the game screen with the
// rasteriser switched off, so the figure is the logic plus the CPU side of the draw calls (their
// batching), not the pixels.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>
#include "bench/bench_ratio.h"
#include "bench/data_folder.h"
#include "core/core.h"
#include "core/run_state.h"
#include "platform/testing.h"
#include "render/frame_chain.h"
#include "player/player.h"
#include "stage/stage.h"
#include "support/wall_clock.h"
#include "tools/scenerunner/effect_showcase.h"
#include "tools/scenerunner/pad_script.h"
#include "tools/scenerunner/scene_runner.h"

namespace {
void BM_StageFrameLogic(benchmark::State& state)
{
    if (!StartUnrasterizedGame(state)) return;
    std::vector<double> times;
    times.reserve(3600);
    double worstPlay = 0;
    for (auto _ : state) {
        StartStageRun((int)state.range(0), (int)state.range(1));
        times.clear();
        for (int frame = 0; frame < 3600; frame++) {
            if (frame % 60 == 40)
                for (int k = 0; k < 16; k++) SpawnPickupOrb(Player.x + 200, Player.y - 40, k % 2);
            double start = WallMicroseconds();
            RunMainLoopFrame();
            double spent = WallMicroseconds() - start;
            times.push_back(spent);
            // Past the first frame's map reading and the intro's music load (the frame has
            // already stepped the clock).
            if (G_TIME > 32) worstPlay = std::max(worstPlay, spent);
        }
    }
    std::sort(times.begin(), times.end());
    state.counters["median_us"] = times[times.size() / 2];
    state.counters["worst_us"] = times.back();
    state.counters["worst_play_us"] = worstPlay;
    EndUnrasterizedGame();
}
// A plain area beside the sample areas with gimmicks: traps and fires, gates and the pendulum,
// the locked lifts; then the boss arenas, where a start stands the boss in record 0 with the
// battle clock running (each boss adds its arena here once its fight is built).
BENCHMARK(BM_StageFrameLogic)
    ->ArgNames({"stage", "area"})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({3, 4})
    ->Args({4, 3})
    ->Args({0, 4})
    ->Args({1, 4})
    ->Args({2, 6})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

// The busiest scenes a player meets in a stage: the player steered by a pad script while the foes
// fire, with the effect showcase and the screen effects spawned over it as the scene runner's
// --effects does, or casting every spell in turn on a full gauge. Logic and draw calls, as above,
// timed per frame on the wall and as the main thread's CPU (which the machine's other load
// changes far less), past the stage's first frame, which reads the area. The goal is every
// frame's CPU within 0.5 ms. The first run in the process meets every first use (allocations,
// programs compiled, pictures loaded); two more runs give the steady cost, each frame's least of
// the two, which the machine's load seldom lifts on both.
constexpr double BusyWorstGoalMicroseconds = 500;
constexpr int BusySteadyRuns = 2;

struct BusyScene {
    int stage, area;
    const char* pad;
    int frames;
    bool effects;            // the effect and screen showcases every 120 frames
    int spells[4];           // equipped for the run, with a full gauge; -1 keeps the saved ones
};
const BusyScene BusyScenes[] = {
    {3, 7, "ghosts.pad", 3600, true, {-1, -1, -1, -1}},            // five spirits' bursts and rings
    {3, 7, "fairies.pad", 3600, true, {-1, -1, -1, -1}},           // fairies attacking and turning
    {2, 7, "ufos.pad", 3000, true, {-1, -1, -1, -1}},              // four saucers bombing and hunting
    {5, 0, "walk_jump_hover.pad", 3000, true, {-1, -1, -1, -1}},   // stage 5's ambient layers under the showcases
    {1, 1, "spells.pad", 3900, false, {0, 1, 2, 3}},               // each spell on the ground and in the air
    {1, 1, "spells.pad", 3900, false, {4, 5, 6, 7}},
    {1, 1, "spells.pad", 3900, false, {8, 9, 10, 11}},
};

std::string BusySceneLabel(const BusyScene& scene)
{
    char label[96];
    snprintf(label, sizeof label, "%s stage %d area %d%s", scene.pad, scene.stage, scene.area,
             scene.effects ? " effects" : "");
    std::string text = label;
    if (scene.spells[0] >= 0) {
        snprintf(label, sizeof label, " spells %d,%d,%d,%d", scene.spells[0], scene.spells[1], scene.spells[2],
                 scene.spells[3]);
        text += label;
    }
    return text;
}

// One run of the scene from its stage start: each frame's CPU and wall time, the first frame left out.
void PlayBusyScene(const BusyScene& scene, const std::vector<PadScriptStep>& steps, std::vector<double>* cpu,
                   std::vector<double>* wall)
{
    StartStageRun(scene.stage, scene.area);
    if (scene.spells[0] >= 0)
        for (int slot = 0; slot < EquipmentSlotCount; slot++) EquippedSpells[slot] = (uint8_t)scene.spells[slot];
    cpu->clear();
    wall->clear();
    for (int frame = 1; frame <= scene.frames; frame++) {
        TestSetPadButtons(PadScriptBits(steps, frame));
        if (scene.effects && SceneNumber == SceneStage && frame % EffectShowcasePeriod == 10) {
            SpawnEffectShowcase(frame / EffectShowcasePeriod);
            SpawnScreenShowcase(frame / EffectShowcasePeriod);
        }
        double startCpu = BenchThreadCpuMicroseconds(), startWall = WallMicroseconds();
        RunMainLoopFrame();
        double spentCpu = BenchThreadCpuMicroseconds() - startCpu, spentWall = WallMicroseconds() - startWall;
        if (scene.spells[0] >= 0 && frame == 1) SkillGauge = SkillGaugeLastFrame = 4500;
        if (frame == 1) continue;
        cpu->push_back(spentCpu);
        wall->push_back(spentWall);
    }
    TestSetPadButtons(0);
}

// The worst of the times and its frame number (the first frame is not timed).
double WorstFrame(const std::vector<double>& times, double* frame)
{
    size_t at = (size_t)(std::max_element(times.begin(), times.end()) - times.begin());
    *frame = (double)at + 2;
    return times[at];
}

// The first run's worst and its frame; the steady runs' median, p95 and worst of each frame's
// least CPU, with its frame; each worst over the goal; the first run's wall median and worst. A
// frame of either over the goal marks the case as failed in its label.
void ReportBusyFrames(benchmark::State& state, const std::vector<double>& first, const std::vector<double>& steady,
                      const std::vector<double>& wall, const std::string& label)
{
    if (first.empty() || steady.empty()) return;
    double firstFrame, steadyFrame;
    double firstWorst = WorstFrame(first, &firstFrame), steadyWorst = WorstFrame(steady, &steadyFrame);
    std::vector<double> sorted = steady;
    std::sort(sorted.begin(), sorted.end());
    state.counters["cpu_median_us"] = sorted[sorted.size() / 2];
    state.counters["cpu_p95_us"] = sorted[sorted.size() * 95 / 100];
    state.counters["steady_worst_us"] = steadyWorst;
    state.counters["steady_worst_frame"] = steadyFrame;
    state.counters["steady_of_goal"] = steadyWorst / BusyWorstGoalMicroseconds;
    state.counters["first_worst_us"] = firstWorst;
    state.counters["first_worst_frame"] = firstFrame;
    state.counters["first_of_goal"] = firstWorst / BusyWorstGoalMicroseconds;
    state.counters["wall_median_us"] = MedianOf(wall);
    state.counters["wall_worst_us"] = *std::max_element(wall.begin(), wall.end());
    std::string verdict = std::max(firstWorst, steadyWorst) > BusyWorstGoalMicroseconds ? " FAILED: a frame over 0.5 ms" : "";
    state.SetLabel(label + verdict);
}

void BM_StageFrameLogicBusy(benchmark::State& state)
{
    const BusyScene& scene = BusyScenes[state.range(0)];
    std::vector<PadScriptStep> steps;
    char error[256];
    std::string path = std::string(QUENVARY_PAD_SCRIPTS) + "/" + scene.pad;
    if (!ReadPadScript(path.c_str(), &steps, error, sizeof error)) {
        state.SkipWithError(error);
        return;
    }
    if (!StartUnrasterizedGame(state)) return;
    // A player reaches play through the opening and the menus, in whose idle frame time the kit
    // compiles the programs it did not make at its start.
    TestFinishProgramWarmUp();
    TestUseInjectedInput(1);
    std::vector<double> first, steady, cpu, wall, firstWall;
    for (auto _ : state) {
        PlayBusyScene(scene, steps, &first, &firstWall);
        for (int run = 0; run < BusySteadyRuns; run++) {
            PlayBusyScene(scene, steps, &cpu, &wall);
            if (run == 0) steady = cpu;
            for (size_t i = 0; i < cpu.size() && i < steady.size(); i++) steady[i] = std::min(steady[i], cpu[i]);
        }
    }
    TestUseInjectedInput(0);
    ReportBusyFrames(state, first, steady, firstWall, BusySceneLabel(scene));
    EndUnrasterizedGame();
}
BENCHMARK(BM_StageFrameLogicBusy)
    ->DenseRange(0, (int)(sizeof BusyScenes / sizeof BusyScenes[0]) - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
}   // namespace

// Stage 3 with the player standing, its parallax motes grown over the backdrop's glow: whole
// frames drawn, presented and read back, against the 16.7 ms budget, beside the same frames
// drawn in the general forms (every sprite over its whole quad, the stage picture copied under
// the world) and a full-screen copy, alternately in one run. The median over the budget fails.
static void RunStandingFrame()
{
    RunMainLoopFrame();
}

static void UseGeneralForms(int on)
{
    TestDrawWholeSprites(on);
    StagePictureAlwaysCopied = on;
}

static void BM_StageThreeStandingFrame(benchmark::State& state)
{
    if (!StartSampleGame(state)) return;
    TestUseManualClock(1);
    TestFinishProgramWarmUp();
    StartStageRun(3, 0);
    // Past the intro, and long enough for the first motes to reach their full glow.
    TestSkipRasterizing(1);
    for (int frame = 0; frame < 240; frame++) RunMainLoopFrame();
    TestSkipRasterizing(0);
    std::vector<FrameCost> frames, general;
    std::vector<double> copies;
    for (auto _ : state) {
        for (int round = 0; round < 120; round++) {
            frames.push_back(MeasureFrame(RunStandingFrame));
            UseGeneralForms(1);
            general.push_back(MeasureFrame(RunStandingFrame));
            UseGeneralForms(0);
            copies.push_back(CopyPassMicroseconds(1));
        }
    }
    ReportFrameCosts(state, frames, copies);
    std::vector<double> times, generalTimes, generalScreens;
    for (const FrameCost& f : frames) times.push_back(f.microseconds);
    for (const FrameCost& f : general) {
        generalTimes.push_back(f.microseconds);
        generalScreens.push_back(f.screens);
    }
    std::sort(times.begin(), times.end());
    state.counters["p95_us"] = times[times.size() * 95 / 100];
    state.counters["general_median_us"] = MedianOf(generalTimes);
    state.counters["general_screens_shaded"] = MedianOf(generalScreens);
    state.counters["against_general"] = MedianOf(times) / MedianOf(generalTimes);
    state.SetLabel(MedianOf(times) > FrameBudgetMicroseconds ? "FAILED: the median frame over 16.7 ms" : "");
    TestUseManualClock(0);
    EndGame();
}
BENCHMARK(BM_StageThreeStandingFrame)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
