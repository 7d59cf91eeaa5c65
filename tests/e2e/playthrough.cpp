/*
 * Runs the game frame by frame under the scripted player and keeps a record of the run.
 * StartPlaythrough switches the game to test mode: a manual clock, no rasterising and injected
 * input. WatchPlaythrough then clears the Playthrough record and starts the scripted player and
 * the soft-lock guard. Each PlayUntilTrue frame takes the player's pad and runs one main-loop
 * frame; it then saves a picture or the frame's time, notes where the run is and checks the guard.
 * EndPlaythrough switches test mode back off and, after a failure, keeps a pad script and a replay
 * folder.
 */
#include "tests/e2e/playthrough.h"
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include "core/core.h"
#include "platform/png_encode.h"
#include "platform/testing.h"
#include "player/player.h"
#include "render/render.h"
#include "support/wall_clock.h"
#include "tools/scenerunner/pad_script.h"

std::string PlaythroughOutput(const std::string& file)
{
    // The result of mkdir is not checked, so a folder that already exists does not stop the path
    // from being built.
    mkdir(QUENVARY_E2E_OUTPUT, 0755);
    return std::string(QUENVARY_E2E_OUTPUT) + "/" + file;
}

void WatchPlaythrough(Playthrough* run, const char* name, int goal)
{
    run->name = name;
    run->pads.clear();
    run->scenes.clear();
    run->areas.clear();
    run->frameMicroseconds.clear();
    run->failure.clear();
    run->pictureDue = false;
    run->bossRow = -1;
    StartScriptedPlayer(&run->player, goal);
    TestReleaseAllKeys();
    // Only log lines written after this count are returned by LogLinesSinceStart.
    run->logLinesAtStart = TestLogLineCount();
    StartSoftLockGuard(&run->guard, PlaythroughSoftLockSeconds);
}

bool StartPlaythrough(Playthrough* run, const char* name, int goal)
{
    // As the scene runner steers a run in a fresh process: the clock (which seeds the random
    // numbers) from zero and the opening first; the game starts, then the pad takes over.
    TestUseManualClock(1);
    TestSetClockMicroseconds(0);
    SceneNumber = SceneOpening;
    // Rasterising stays off, and it is turned on only for a frame whose picture is due.
    TestSkipRasterizing(1);
    // If the game fails to start, the run record is left as it was and input injection stays off.
    if (StartGame() != 0) return false;
    TestUseInjectedInput(1);
    WatchPlaythrough(run, name, goal);
    return true;
}

int RunningBossRow()
{
    const GaugeSlot& slot = GaugeSlots[GaugeSlotBossPhase];
    return slot.active ? slot.row : -1;
}

static void SavePicture(const Playthrough& run, int frame)
{
    std::vector<unsigned char> rgba(800 * 450 * 4);
    // An 800 by 450 RGBA read takes 1,440,000 bytes. If the read or the encode fails, no file is
    // written.
    if (TestReadPixels(ScreenTarget, 0, 0, 800, 450, rgba.data()) != 0) return;
    size_t size = 0;
    unsigned char* png = EncodePngImage(rgba.data(), 800, 450, -1, &size);
    if (!png) return;
    char file[160], row[16] = "";
    if (run.bossRow >= 0) snprintf(row, sizeof row, "-row%d", run.bossRow);
    // For example, frame 42 of run "stage3" during boss row 2 gives
    // "stage3-frame000042-…-row2.png". With no boss row, the row part is empty.
    snprintf(file, sizeof file, "%s-frame%06d-scene%02d-stage%d-area%d%s.png", run.name.c_str(), frame, SceneNumber,
             StageNumber, AreaNumber, row);
    if (FILE* out = fopen(PlaythroughOutput(file).c_str(), "wb")) {
        fwrite(png, 1, size, out);
        fclose(out);
    }
    free(png);
}

// Notes a new scene, area or boss row; the frame after it is drawn for its picture (a scene's
// switching frame draws nothing).
static void NoteWhereTheRunIs(Playthrough* run, int frame)
{
    PlaythroughScene scene = {SceneNumber, SceneNumber == SceneStage ? StageNumber : -1};
    // The scene and the stage are compared together, so going from the title into stage 9 and then
    // into stage 0 gives two stage entries.
    if (run->scenes.empty() || !(run->scenes.back() == scene)) {
        run->scenes.push_back(scene);
        run->pictureDue = true;
    }
    int row = SceneNumber == SceneStage ? RunningBossRow() : -1;
    if (row != run->bossRow) {
        run->bossRow = row;
        // A row ending (row becoming -1) is noted but asks for no picture.
        if (row >= 0) run->pictureDue = true;
    }
    if (SceneNumber != SceneStage) return;
    const PlaythroughArea* last = run->areas.empty() ? nullptr : &run->areas.back();
    // Only a change from the last entry counts. Going back to an earlier area after a different
    // one adds it again.
    if (last && last->stage == StageNumber && last->area == AreaNumber) return;
    run->areas.push_back({StageNumber, AreaNumber, frame});
    run->pictureDue = true;
}

static bool ClosingScene()
{
    return SceneNumber == SceneEnding || SceneNumber == SceneStaffRoll || SceneNumber == SceneFinalScore;
}

static std::string WhereTheRunStands(int frame, const char* what)
{
    char text[512];
    snprintf(text, sizeof text,
             "%s at frame %d: scene %d, stage %d, area %d, boss row %d, event %d (its clock %d), talk part %d "
             "block %d, player x %.3f y %.3f state %d",
             what, frame, SceneNumber, StageNumber, AreaNumber, RunningBossRow(), StageEventId, EVENT_TIME,
             ScenarioPart, CurrentTalkBlock, Player.x, Player.y, Player.state);
    return text;
}

int PlayUntilTrue(Playthrough* run, const std::function<bool()>& there, int budget, const std::string& goal)
{
    for (int used = 0;; used++) {
        // The first frame there is played too, for its picture.
        if (there() && !run->pictureDue) return used;
        // The frame number follows the pads recorded over the whole run, so it keeps counting
        // across calls.
        int frame = (int)run->pads.size() + 1;
        // The check comes after `there`, so a goal that is reached on exactly the budget's last
        // frame still succeeds.
        if (used >= budget) {
            run->failure = WhereTheRunStands(frame, (goal + " not reached within " + std::to_string(budget) +
                                                     " frames").c_str());
            return -1;
        }
        int pad = ScriptedPlayerPad(&run->player);
        run->pads.push_back(pad);
        TestSetPadButtons(pad);
        bool picture = run->pictureDue;
        if (picture) TestSkipRasterizing(0);
        // Timing covers RunMainLoopFrame only. Picture frames are left out because they rasterise
        // and save a file.
        double start = WallMicroseconds();
        if (RunMainLoopFrame() != 0) {
            run->failure = WhereTheRunStands(frame, "the game ended");
            return -1;
        }
        if (picture) {
            SavePicture(*run, frame);
            TestSkipRasterizing(1);
            run->pictureDue = false;
        } else {
            run->frameMicroseconds.push_back(WallMicroseconds() - start);
        }
        // Noting runs after the frame, so a change found here makes the next frame the picture
        // frame.
        NoteWhereTheRunIs(run, frame);
        if (run->watch) run->watch(frame);
        // The closing scenes turn their pages and roll the staff on their own clock, which the
        // guard does not watch: the budget of the frames played toward the title bounds them.
        if (ClosingScene()) StartSoftLockGuard(&run->guard, run->guard.seconds);
        if (!SoftLockGuardPasses(&run->guard)) {
            run->failure = WhereTheRunStands(frame, "soft-lock") + "; " + DescribeSoftLock(run->guard);
            return -1;
        }
    }
}

int PlayUntil(Playthrough* run, int stage, int area, int budget)
{
    char goal[64];
    snprintf(goal, sizeof goal, "stage %d area %d", stage, area);
    return PlayUntilTrue(
        run,
        [stage, area] {
            return SceneNumber == SceneStage && StageNumber == stage && (area < 0 || AreaNumber == area);
        },
        budget, goal);
}

std::vector<int> AreasEntered(const Playthrough& run, int stage)
{
    std::vector<int> areas;
    for (const PlaythroughArea& entered : run.areas)
        if (entered.stage == stage) areas.push_back(entered.area);
    return areas;
}

std::string LogLinesSinceStart(const Playthrough& run)
{
    int extra = TestLogLineCount() - run.logLinesAtStart;
    // If the count did not grow, Log.txt is not opened.
    if (extra <= 0) return "";
    std::vector<std::string> lines;
    if (FILE* log = fopen("Log.txt", "rb")) {
        std::string line;
        for (int c; (c = fgetc(log)) != EOF;) {
            line += (char)c;
            // A last line with no closing newline is never kept.
            if (c == '\n') lines.push_back(line), line.clear();
        }
        fclose(log);
    }
    std::string text;
    // The last `extra` whole lines are kept. For example, 10 lines with extra 3 start at index 7;
    // if there are fewer lines than extra, all of them are kept.
    for (size_t i = lines.size() > (size_t)extra ? lines.size() - extra : 0; i < lines.size(); i++) text += lines[i];
    return text;
}

std::string MakeReplayFolder(const std::string& name, int frames, void (*prepare)())
{
    std::string script = PlaythroughOutput(name + ".pad");
    std::string folder = PlaythroughOutput(name + "-data");
    // The replay starts from the same fresh folder as the run.
    char here[4096];
    // The old folder is removed first, so prepare always fills an empty folder.
    std::string command = "rm -rf '" + folder + "' && mkdir -p '" + folder + "'";
    // If any step fails, a message is returned and prepare is not called.
    if (!getcwd(here, sizeof here) || system(command.c_str()) != 0 || chdir(folder.c_str()) != 0)
        return "no replay folder at " + folder;
    prepare();
    // The working folder is changed back so later relative paths, such as Log.txt, still resolve.
    if (chdir(here) != 0) return "lost the working folder " + std::string(here);
    char note[1024];
    snprintf(note, sizeof note, "replay: build/release/scenerunner %s %d --input %s", folder.c_str(), frames,
             script.c_str());
    return note;
}

std::string KeepFailedRun(const std::string& name, const std::vector<int>& pads, void (*prepare)())
{
    std::string script = PlaythroughOutput(name + ".pad");
    // The replay folder is made only after the pad script is written, and it replays exactly
    // pads.size() frames.
    if (!WritePadScript(script.c_str(), pads)) return "the pad script could not be written to " + script;
    return MakeReplayFolder(name, (int)pads.size(), prepare);
}

std::string EndPlaythrough(Playthrough* run, void (*prepare)())
{
    // Test mode is switched off even after a failure, before the failed run is kept.
    EndGame();
    TestUseInjectedInput(0);
    TestSkipRasterizing(0);
    TestUseManualClock(0);
    if (run->failure.empty()) return "";
    return KeepFailedRun(run->name, run->pads, prepare);
}
