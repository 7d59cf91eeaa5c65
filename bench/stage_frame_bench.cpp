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
#include "core/scenes.h"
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
// programs compiled, pictures loaded, pages of memory first written); two more runs give the steady
// cost, each frame's least of the two, which the machine's load seldom lifts on both. The worst
// frames' page faults and preemptions tell a first use from the machine's load.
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

// A scene that left play timed a menu, not the play it is named for: its figures say nothing.
std::string OutOfPlayFailure(int framesOutOfPlay)
{
    return framesOutOfPlay > 0 ? " FAILED: frames out of play" : "";
}

// The frame's input from the pad script and, every 120 frames, the showcases, as the scene runner's
// --effects spawns them.
void PrepareBusyFrame(const BusyScene& scene, const std::vector<PadScriptStep>& steps, int frame, int life)
{
    // Kept at the life the stage gave: a player beaten down would end the scene in the
    // game-over menu, and the next run would start with that menu still open.
    if (frame > 1) Player.LIFE = life;
    TestSetPadButtons(PadScriptBits(steps, frame));
    if (scene.effects && SceneNumber == SceneStage && frame % EffectShowcasePeriod == 10) {
        SpawnEffectShowcase(frame / EffectShowcasePeriod);
        SpawnScreenShowcase(frame / EffectShowcasePeriod);
    }
}

bool ReadBusyPad(benchmark::State& state, const BusyScene& scene, std::vector<PadScriptStep>* steps)
{
    char error[256];
    std::string path = std::string(QUENVARY_PAD_SCRIPTS) + "/" + scene.pad;
    if (ReadPadScript(path.c_str(), steps, error, sizeof error)) return true;
    state.SkipWithError(error);
    return false;
}

// One run of the scene from its stage start: each frame's CPU and wall time, the first frame left
// out, and the index among them of the first frame that started a piece of music (-1: none).
// Returns the frames that ended out of play (another scene or the pause menu open).
int PlayBusyScene(const BusyScene& scene, const std::vector<PadScriptStep>& steps, std::vector<FrameSample>* cpu,
                   std::vector<double>* wall, int* musicAt)
{
    StartStageRun(scene.stage, scene.area);
    if (scene.spells[0] >= 0)
        for (int slot = 0; slot < EquipmentSlotCount; slot++) EquippedSpells[slot] = (uint8_t)scene.spells[slot];
    cpu->clear();
    wall->clear();
    int life = 0, outOfPlay = 0;
    *musicAt = -1;
    for (int frame = 1; frame <= scene.frames; frame++) {
        PrepareBusyFrame(scene, steps, frame, life);
        int music = BgmHandle;
        double startWall = WallMicroseconds();
        FrameSampleStart sample = StartFrameSample();
        RunMainLoopFrame();
        FrameSample spent = EndFrameSample(sample);
        double spentWall = WallMicroseconds() - startWall;
        if (scene.spells[0] >= 0 && frame == 1) SkillGauge = SkillGaugeLastFrame = 4500;
        if (frame == 1) {
            life = Player.LIFE;
            continue;
        }
        if (BgmHandle != music && *musicAt < 0) *musicAt = (int)cpu->size();
        cpu->push_back(spent);
        wall->push_back(spentWall);
        outOfPlay += SceneNumber != SceneStage || PauseMenuOpen;
    }
    TestSetPadButtons(0);
    return outOfPlay;
}

void BM_StageFrameLogicBusy(benchmark::State& state)
{
    const BusyScene& scene = BusyScenes[state.range(0)];
    std::vector<PadScriptStep> steps;
    if (!ReadBusyPad(state, scene, &steps)) return;
    if (!StartUnrasterizedGame(state)) return;
    // A player reaches play through the opening and the menus, in whose idle frame time the kit
    // compiles the programs it did not make at its start.
    TestFinishProgramWarmUp();
    TestUseInjectedInput(1);
    FrameRuns runs;
    std::vector<FrameSample> cpu;
    std::vector<double> wall, firstWall;
    int outOfPlay = 0, musicAt = -1;
    for (auto _ : state) {
        outOfPlay = PlayBusyScene(scene, steps, &cpu, &firstWall, &musicAt);
        AddFrameRun(runs, cpu);
        for (int run = 0; run < BusySteadyRuns; run++) {
            outOfPlay = std::max(outOfPlay, PlayBusyScene(scene, steps, &cpu, &wall, &musicAt));
            AddFrameRun(runs, cpu);
        }
    }
    // The stage's music starts on a frame of its own: its CPU, whatever the worst frame is.
    if (musicAt >= 0 && musicAt < (int)runs.steady.size()) {
        state.counters["music_start_frame"] = musicAt + 2;
        state.counters["music_start_first_us"] = runs.first[(size_t)musicAt].cpu;
        state.counters["music_start_steady_us"] = runs.steady[(size_t)musicAt].cpu;
    }
    // A scene that leaves play times a menu, not the play it is named for.
    state.counters["frames_out_of_play"] = outOfPlay;
    TestUseInjectedInput(0);
    // The first frame, which reads the area, is not timed.
    ReportWorstFrames(state, runs, 2, BusySceneLabel(scene) + OutOfPlayFailure(outOfPlay));
    // Beside the worst frames, what the machine alone gives: pure work of the median frame's CPU,
    // timed as often as a run has frames. Frames as bad as this with no fault and no preemption are
    // the host's pauses, not the game's.
    state.counters["fixed_work_worst_us"] = FixedWorkWorstMicroseconds(state.counters["cpu_median_us"], (int)cpu.size());
    if (!firstWall.empty()) {
        state.counters["wall_median_us"] = MedianOf(firstWall);
        state.counters["wall_worst_us"] = *std::max_element(firstWall.begin(), firstWall.end());
    }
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

// The busiest stage-3 scenes drawn in full: the player steered through area 7 by a pad script
// while the spirits or the fairies fire, with the effect and screen showcases spawned over it
// every 120 frames as the scene runner's --effects does. Each frame is drawn, presented and read
// back; a full-screen copy is timed beside every tenth, so the frame's cost reads in copy passes
// of the same moment. The goal is the 95th percentile frame within the 16.7 ms budget: over it,
// the case fails. The first frame, which reads the area, is not timed; nor is every tenth frame
// past the fifth, whose draws are sampled on the CPU for the floor: the screens of pixels they
// could change at all, which no exact way of drawing the frame goes below.
static void PlayDrawnBusyScene(const BusyScene& scene, const std::vector<PadScriptStep>& steps,
                               std::vector<FrameCost>* frames, std::vector<double>* copies,
                               std::vector<double>* floor, int* outOfPlay)
{
    StartStageRun(scene.stage, scene.area);
    int life = 0;
    for (int frame = 1; frame <= scene.frames; frame++) {
        PrepareBusyFrame(scene, steps, frame, life);
        if (frame == 1) {
            RunMainLoopFrame();
            life = Player.LIFE;
            continue;
        }
        if (frame % 10 == 5) {
            TestCountChangingPixels(1);
            MeasureFrame(RunStandingFrame);
            floor->push_back(TestTakeChangingPixels() / (800.0 * 450.0));
            TestCountChangingPixels(0);
        } else {
            frames->push_back(MeasureFrame(RunStandingFrame));
        }
        *outOfPlay += SceneNumber != SceneStage || PauseMenuOpen;
        if (frame % 10 == 0) copies->push_back(CopyPassMicroseconds(1));
    }
    TestSetPadButtons(0);
}

static double Percentile95(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() * 95 / 100];
}

static void BM_StageThreeBusyFrame(benchmark::State& state)
{
    const BusyScene& scene = BusyScenes[state.range(0)];
    std::vector<PadScriptStep> steps;
    if (!ReadBusyPad(state, scene, &steps)) return;
    if (!StartSampleGame(state)) return;
    TestUseManualClock(1);
    TestFinishProgramWarmUp();
    TestUseInjectedInput(1);
    std::vector<FrameCost> frames;
    std::vector<double> copies, floor;
    int outOfPlay = 0;
    for (auto _ : state) PlayDrawnBusyScene(scene, steps, &frames, &copies, &floor, &outOfPlay);
    TestUseInjectedInput(0);
    ReportFrameCosts(state, frames, copies);
    std::vector<double> times, screens;
    for (const FrameCost& f : frames) {
        times.push_back(f.microseconds);
        screens.push_back(f.screens);
    }
    double copy = MedianOf(copies), p95 = Percentile95(times);
    double worst = times.empty() ? 0 : *std::max_element(times.begin(), times.end());
    state.counters["p95_us"] = p95;
    state.counters["p95_budget_ratio"] = p95 / FrameBudgetMicroseconds;
    state.counters["p95_in_copy_passes"] = copy > 0 ? p95 / copy : 0;
    state.counters["worst_in_copy_passes"] = copy > 0 ? worst / copy : 0;
    state.counters["budget_in_copy_passes"] = copy > 0 ? FrameBudgetMicroseconds / copy : 0;
    state.counters["screens_shaded_p95"] = Percentile95(screens);
    state.counters["floor_screens"] = MedianOf(floor);
    state.counters["floor_screens_p95"] = Percentile95(floor);
    // A scene that leaves play times a menu, not the play it is named for.
    state.counters["frames_out_of_play"] = outOfPlay;
    std::string label = BusySceneLabel(scene) + OutOfPlayFailure(outOfPlay);
    if (p95 > FrameBudgetMicroseconds) label += " FAILED: the 95th percentile frame over 16.7 ms";
    state.SetLabel(label);
    TestUseManualClock(0);
    EndGame();
}
// The ghosts' and the fairies' scenes of the busy list above.
BENCHMARK(BM_StageThreeBusyFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
