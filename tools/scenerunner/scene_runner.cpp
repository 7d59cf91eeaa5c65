#include "tools/scenerunner/scene_runner.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "core/core.h"
#include "frontend/frontend.h"
#include "frontend/pause_menu.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/images.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/testing.h"
#include "player/player.h"
#include "render/render.h"
#include "stage/stage.h"
#include "stage/story/story.h"
#include "support/wall_clock.h"
#include "tools/scenerunner/boss_rows.h"
#include "tools/scenerunner/effect_showcase.h"
#include "tools/scenerunner/pad_script.h"

// The unit of the shaded pixels it reports: one 800 x 450 screen.
static const double ScreenPixels = 800.0 * 450.0;

void StartStageRun(int stage, int area)
{
    StageNumber = stage;
    AreaNumber = area;
    StageSelectPlay = 1;
    ExtraMode = ExtraModeNone;
    Difficulty = 0;
    // The prologue clears its page sequence only on its way into stage 0, which a player always
    // takes; a run that started the prologue and stopped inside it would hold every later stage's
    // talk still.
    Stage9SequenceFlag = 0;
    // A player reaches a stage start only through menus that close the pause menu; a run that
    // ended beaten down left its continue prompt open, and the next run would sit in that prompt.
    if (PauseMenuOpen) ClosePauseMenu();
    // The saved points, as the stage select brings them, for the pause menu's shop.
    PointTotal = Play.savedPointTotal;
    for (int slot = 0; slot < EquipmentSlotCount; slot++) {
        EquippedSkills[slot] = Play.equipSkills[slot] ? Play.equipSkills[slot] : 51;
        EquippedSpells[slot] = Play.equipSpells[slot];
    }
    StartStage(0);
    // A menu starts the stage inside its frame, whose tick makes the stage's first frame 1.
    G_TIME = 1;
}

bool ReadListOfFour(const char* text, int low, int high, int values[4])
{
    const char* at = text;
    for (int slot = 0; slot < EquipmentSlotCount; slot++) {
        char* end = nullptr;
        long value = strtol(at, &end, 10);
        if (end == at || value < low || value > high) return false;
        if (*end != (slot + 1 < EquipmentSlotCount ? ',' : '\0')) return false;
        values[slot] = (int)value;
        at = end + 1;
    }
    return true;
}

bool ReadSkillList(const char* text, uint8_t skills[4])
{
    int values[4];
    if (!ReadListOfFour(text, FirstSkillId, FirstSkillId + SkillCount - 1, values)) return false;
    for (int slot = 0; slot < EquipmentSlotCount; slot++) skills[slot] = (uint8_t)values[slot];
    return true;
}

static int CaptureFrame(const char* pattern, int frame)
{
    char path[256];
    snprintf(path, sizeof path, pattern, frame);
    int target = GetRenderTarget();
    SetRenderTarget(ScreenTarget);
    int result = SaveScreenPng(0, 0, 800, 450, path, -1);
    SetRenderTarget(target);
    return result;
}

// The player's path, one line per frame: frame, x, y, state, action, pose, move.
static void TraceFrame(FILE* trace, int frame)
{
    fprintf(trace, "%d %.3f %.3f %d %d %d %d\n", frame, Player.x, Player.y, Player.state, Player.action, Player.pose,
            Player.move);
}

enum { FirstPlayFrame = 32 };

const char* SceneRunStopText(SceneRunStop stop)
{
    switch (stop) {
    case SceneRunAllFrames: return "all frames run";
    case SceneRunGameQuit: return "the game quit";
    case SceneRunEscapeKey: return "Esc held";
    case SceneRunWindowClosed: return "the window was closed (SIGINT or SIGTERM, as a time limit sends)";
    }
    return "unknown";
}

// Read right after the main loop asked to end, in the order it tests them.
static SceneRunStop EndingReason()
{
    if (QuitRequested) return SceneRunGameQuit;
    if (IsKeyDown(KeyEscape)) return SceneRunEscapeKey;
    return SceneRunWindowClosed;
}

int RunScene(const SceneRun& run, SceneRunResult* result)
{
    *result = {0, 0, 0, 0, 0, 0, SceneRunAllFrames};
    // The manual clock makes every frame due at once: the run is as fast as the frames are.
    TestUseManualClock(1);
    int started = StartGame();
    if (started == StartFailed) return -1;
    std::vector<PadScriptStep> script;
    FILE* trace = nullptr;
    int status = 0;
    if (run.inputPath) {
        // The names take the key bindings the game has just read.
        char error[512];
        if (!ReadPadScript(run.inputPath, &script, error, sizeof error)) {
            AppendKitLogFormatted("%s\n", error);
            fprintf(stderr, "scenerunner: %s\n", error);
            status = -1;
        }
        TestUseInjectedInput(1);
    }
    if (status == 0 && run.tracePath && !(trace = fopen(run.tracePath, "w"))) {
        fprintf(stderr, "scenerunner: cannot write %s\n", run.tracePath);
        status = -1;
    }
    // A time limit's SIGTERM during the start ends the run before its first frame.
    if (started == StartEndedByQuit) result->stop = SceneRunWindowClosed;
    bool ready = status == 0 && started == StartReady;
    if (ready && run.stage >= 0) {
        StartStageRun(run.stage, run.area >= 0 ? run.area : run.stage == 6 ? 6 : 0);
        // Only the extra menu's hard boss rush plays on hard, and it comes to a boss only after the
        // ones before it: the run takes the difficulty straight to the stage it starts.
        Difficulty = (uint8_t)run.difficulty;
    }
    for (int slot = 0; slot < EquipmentSlotCount; slot++)
        if (run.spells[slot] >= 0) EquippedSpells[slot] = (uint8_t)run.spells[slot];
    // After the stage start has saved the play record, so the data folder keeps its own.
    if (run.ownShopMoves) memset(Play.UnlockFlags + UnlockMoveOwned, 1, ShopMoveCount);
    // The stage's first frame gives the player the skill of its slot.
    if (run.skills[0]) memcpy(EquippedSkills, run.skills, sizeof run.skills);
    DebugDisplay = run.hitBoxes;
    MakeGameDirectory("ScreenShot");
    std::vector<double> times, shaded;
    TestCountShadedPixels(1);
    for (int frame = 1; ready && frame <= run.frames; frame++) {
        if (run.inputPath) TestSetPadButtons(PadScriptBits(script, frame));
        double start = WallMicroseconds();
        // Past the stage's first frame, which clears the effect pool.
        if (run.effectShowcase && SceneNumber == SceneStage && frame % EffectShowcasePeriod == 10) {
            SpawnEffectShowcase(frame / EffectShowcasePeriod);
            SpawnScreenShowcase(frame / EffectShowcasePeriod);
        }
        // The stage frame whose clock reads 32 is the first to run the events.
        if (run.event && SceneNumber == SceneStage && G_TIME == FirstPlayFrame) StartStageEventFromLine(run.event);
        int ended = RunMainLoopFrame();
        if (run.bossRow > 0) EndBossRowsBefore(run.bossRow);
        // The stage's first frame has set its starting gauge; the run's replaces it.
        if (run.gauge >= 0 && frame == 1 && SceneNumber == SceneStage) SkillGauge = SkillGaugeLastFrame = (uint16_t)run.gauge;
        times.push_back(WallMicroseconds() - start);
        shaded.push_back(TestTakeShadedPixels() / ScreenPixels);
        result->framesRun = frame;
        if (trace) TraceFrame(trace, frame);
        if (std::find(run.captureFrames.begin(), run.captureFrames.end(), frame) != run.captureFrames.end()) {
            if (CaptureFrame(run.capturePattern, frame) == 0) result->captured++;
            else status = -1;
            if (run.effectShowcase) printf("frame %d: EFFECT %d\n", frame, EFFECT);
        }
        if (ended) {
            result->stop = EndingReason();
            break;
        }
    }
    if (trace && fclose(trace) != 0) status = -1;
    EndGame();
    if (run.inputPath) TestUseInjectedInput(0);
    DebugDisplay = 0;
    TestUseManualClock(0);
    TestCountShadedPixels(0);
    TestDrawWholeSprites(0);
    if (!times.empty()) {
        std::sort(times.begin(), times.end());
        std::sort(shaded.begin(), shaded.end());
        result->medianMicroseconds = times[times.size() / 2];
        result->worstMicroseconds = times.back();
        result->p95Microseconds = times[times.size() * 95 / 100];
        result->medianShadedScreens = shaded[shaded.size() / 2];
    }
    return status;
}
