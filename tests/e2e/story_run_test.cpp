// The story as a person plays it, from a fresh copy of the sample data: the opening, the title, a
// new game, every stage's areas and boss, each result screen and, after the last stage, the
// ending's pages, the staff roll and the final score back to the title. A second start on the
// saves the whole story leaves visits the records and the extra menu a cleared game offers, and
// the run's pad words, played back from a fresh folder, give the same game on every frame.
#include <gtest/gtest.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>
#include "bosses/bosses.h"
#include "core/core.h"
#include "core/run_state.h"
#include "enemies/enemies.h"
#include "frontend/frontend.h"
#include "platform/testing.h"
#include "stage/stage.h"
#include "support/scratch_folder.h"
#include "support/wall_clock.h"
#include "tests/e2e/digest_runs.h"
#include "tests/e2e/playthrough.h"
#include "tests/sample_data_fixture.h"
#include "tools/scenerunner/pad_script.h"

namespace {

// Frames from a stage's first frame to its result screen (stage 6: to the ending), boss and
// retries included: about twice what the scripted player takes on the sample data (in the
// comments, with the continues it took), so that a stuck player fails the run instead of hiding
// in it. Stage 2's boss is budgeted from the boss-fight harness's bound, 60000 frames a fight.
const int StageBudgets[StoryStageCount] = {
    60000,    // stage 0: 19037 (29681 with one continue)
    25000,    // stage 1: 12591
    150000,   // stage 2: 125965, three continues at the boss (93915 with one; the walk to the boss about 14150)
    145000,   // stage 3: 40757 (72523 with six continues, all at the boss)
    85000,    // stage 4: 32373 (44163 with one continue)
    115000,   // stage 5: 90701, one continue at the boss (a fight about 55000 to 62000)
    50000,    // stage 6: 22773
};
constexpr int TitleBudget = 1200;      // the opening and the title, decided through
constexpr int PrologueBudget = 3000;   // the prologue's talk and pages up to stage 0
constexpr int ResultBudget = 1200;     // a result screen and the clear's close up to the next stage
constexpr int ClosingBudget = 8000;    // the ending's pages, the 5100-frame staff roll, the final score: 6875
constexpr int VisitBudget = 1200;      // the second start's walk into a menu and out of it
const char StoryName[] = "story";
const char SecondPassName[] = "story-second-pass";

// What the run saw of each stage.
struct StageWatch {
    std::vector<int> rows;              // gauge slot 2's rows in the latest attempt, each once
    int lastTableRow = -1;              // the boss table's last row, read while the battle ran
    int bossType = -1;                  // the boss (the last form on stage 6)
    bool defeated = false;              // the boss's defeat started the timer
    int scoreBefore = 0, scoreAdded = -1, resultTotal = -1;
    int continues = 0;                  // the continue prompts the stage opened
};

struct StoryWatch {
    StageWatch stages[StoryStageCount];
    int scene = -1;
    bool prompting = false;             // the continue prompt was open in the frame before
    // The run's figures when the ending saved the cleared game.
    int clearedScore = -1, clearedTime = -1, clearedCredits = -1;
};

int LastTableRow()
{
    int row = 0;
    while (row + 1 < BossPhaseRowCount && BossPhaseTable[row + 1].titleImage != BossPhaseEndRow) row++;
    return row;
}

void WatchStage(StageWatch* stage)
{
    int row = RunningBossRow();
    // Row 0 begins every battle, also a retried one: the rows of the last attempt are kept.
    if (row == 0 && !stage->rows.empty() && stage->rows.back() != 0) stage->rows.clear();
    if (row >= 0 && (stage->rows.empty() || stage->rows.back() != row)) {
        stage->rows.push_back(row);
        stage->lastTableRow = LastTableRow();
        if (const EnemyRecord* boss = BossInPlay()) stage->bossType = boss->typeId;
    }
    // The defeat frees record 0 and sets the timer to 1, which the stage counts on in that frame.
    if (BossDefeatTimer > 0 && EnemyRecords[0].state == EnemyStateFree) stage->defeated = true;
}

void Watch(StoryWatch* watch)
{
    bool inStory = StageNumber >= 0 && StageNumber < StoryStageCount;
    if (SceneNumber == SceneStage && inStory) WatchStage(&watch->stages[StageNumber]);
    bool prompting = SceneNumber == SceneStage && PauseMenuOpen && PausePage == PauseContinuePrompt;
    if (prompting && !watch->prompting && inStory) watch->stages[StageNumber].continues++;
    watch->prompting = prompting;
    if (SceneNumber != watch->scene && inStory) {
        StageWatch& stage = watch->stages[StageNumber];
        // The tally runs on the result screen's first frame, the score is read as it leaves.
        if (SceneNumber == SceneStageResult) stage.scoreBefore = AllScore;
        if (watch->scene == SceneStageResult) {
            stage.scoreAdded = AllScore - stage.scoreBefore;
            stage.resultTotal = ResultTotal;
        }
    }
    if (SceneNumber == SceneStaffRoll && watch->scene == SceneEnding) {
        watch->clearedScore = AllScore;
        watch->clearedTime = AllTime;
        watch->clearedCredits = AllCredit;
    }
    watch->scene = SceneNumber;
}

// The rows a boss may run: from row 0 one after the other up to its last row, or up to the row
// before it; a boss that chooses between the two for its last group may go from the row before
// the pair straight to the last.
std::string RowOrderFault(const StageWatch& stage)
{
    const std::vector<int>& rows = stage.rows;
    std::string seen;
    for (int row : rows) seen.append(" ").append(std::to_string(row));
    if (rows.empty() || rows[0] != 0) return "the fight did not begin with row 0:" + seen;
    bool chooses = stage.bossType != EnemyTypeBossZor && stage.bossType != EnemyTypeBossFinal;
    for (size_t i = 1; i < rows.size(); i++) {
        int step = rows[i] - rows[i - 1];
        bool lastChosen = chooses && step == 2 && i + 1 == rows.size() && rows[i] == stage.lastTableRow;
        if (step != 1 && !lastChosen) return "rows out of order:" + seen;
    }
    int last = rows.back();
    bool ended = last == stage.lastTableRow || (last == stage.lastTableRow - 1 && stage.bossType != EnemyTypeBossFinal);
    if (!ended) return "the fight ended on row " + std::to_string(last) + " of " + std::to_string(stage.lastTableRow) +
                       ":" + seen;
    return "";
}

double Percentile(std::vector<double> values, double part)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[(size_t)(part * (double)(values.size() - 1))];
}

// Plays from the opening through the first `stages` stages: up to the next stage's first frame,
// or, after the last, to the title the final score returns to; false after a failure.
bool PlayTheStory(Playthrough* run, const StoryWatch& watch, int stages)
{
    if (PlayUntil(run, 9, -1, TitleBudget) < 0 || PlayUntil(run, 0, -1, PrologueBudget) < 0) return false;
    for (int stage = 0; stage < stages; stage++) {
        int frames = PlayUntilTrue(
            run, [stage] { return SceneNumber != SceneStage || StageNumber != stage; }, StageBudgets[stage],
            "the end of stage " + std::to_string(stage));
        if (frames < 0) return false;
        printf("stage %d: %d frames, %d continues (budget %d)\n", stage, frames, watch.stages[stage].continues,
               StageBudgets[stage]);
        if (stage + 1 == StoryStageCount) break;
        int next = stage + 1;
        if (PlayUntilTrue(
                run, [next] { return SceneNumber == SceneStage && StageNumber == next; }, ResultBudget,
                "the result screen's way to stage " + std::to_string(next)) < 0)
            return false;
    }
    if (stages < StoryStageCount) return true;
    return PlayUntilTrue(run, [] { return SceneNumber == SceneTitle; }, ClosingBudget,
                         "the title after the final score") >= 0;
}

void CheckTheStory(const Playthrough& run, const StoryWatch& watch, int stages)
{
    std::vector<PlaythroughScene> scenes = {{SceneOpening, -1}, {SceneTitle, -1}, {SceneStage, 9}};
    for (int stage = 0; stage < stages && stage + 1 < StoryStageCount; stage++) {
        scenes.push_back({SceneStage, stage});
        scenes.push_back({SceneStageResult, -1});
        scenes.push_back({SceneStage, stage});   // the clear's close, then the next stage
    }
    if (stages < StoryStageCount)
        scenes.push_back({SceneStage, stages});
    else
        scenes.insert(scenes.end(), {{SceneStage, StoryStageCount - 1},
                                     {SceneEnding, -1},
                                     {SceneStaffRoll, -1},
                                     {SceneFinalScore, -1},
                                     {SceneTitle, -1}});
    EXPECT_EQ(run.scenes, scenes);
    for (int stage = 0; stage < stages; stage++) {
        const StageWatch& seen = watch.stages[stage];
        EXPECT_EQ(RowOrderFault(seen), "") << "stage " << stage;
        EXPECT_TRUE(seen.defeated) << "stage " << stage << ": the boss's defeat was not seen";
        if (stage + 1 == StoryStageCount) continue;
        EXPECT_EQ(seen.scoreAdded, seen.resultTotal) << "stage " << stage << ": the tally added to AllScore";
        EXPECT_GE(seen.resultTotal, 0) << "stage " << stage << ": no result screen";
    }
}

// The cleared game as the ending saved it, read back through the validated read.
void CheckTheClearedSave(const StoryWatch& watch)
{
    ASSERT_EQ(LoadDataFile(DataPlay), 1);
    EXPECT_EQ(Play.clearCount, 1);
    EXPECT_EQ(Play.fewestCredits[0], watch.clearedCredits + 1);
    EXPECT_EQ(Play.bestAllScore[0], (uint32_t)watch.clearedScore);
    EXPECT_EQ(Play.bestAllTime[0], (uint32_t)watch.clearedTime);
    EXPECT_EQ(Play.furthestStage, 0);
    EXPECT_EQ(Play.savedGauge, 0);
    EXPECT_EQ(Play.savedPointTotal, 0);
    EXPECT_EQ(Play.savedAllCredit, 0);
    EXPECT_EQ(Play.savedAllTime, 0);
    EXPECT_EQ(Play.savedAllScore[0], 0);
}

// The processor time beside the wall time: on a machine shared with other work the wall time
// shows the load as much as the run.
void PrintFigures(const Playthrough& run, double wallMicroseconds, double processorSeconds)
{
    printf("story run: %zu frames in %.1f s (%.1f s of processor time); frame (logic and draw submission) median "
           "%.3f ms, worst %.3f ms\n",
           run.pads.size(), wallMicroseconds / 1e6, processorSeconds, Percentile(run.frameMicroseconds, 0.5) / 1e3,
           Percentile(run.frameMicroseconds, 1.0) / 1e3);
    for (int stage = 0; stage < StoryStageCount; stage++) printf("stage %d budget %d\n", stage, StageBudgets[stage]);
    // The child ends without flushing what it printed.
    fflush(stdout);
}

// The first pass, in the child: the story with every frame's digest; the pad words go into the
// build's e2e folder whatever happens, for the replay and for a failure's report.
bool PlayTheStoryAndCheck(const char* name, int stages, std::vector<StateDigest>* digests)
{
    Playthrough run;
    StoryWatch watch;
    WatchPlaythrough(&run, name, ScriptedNewGame);
    run.watch = [&](int) {
        digests->push_back(TakeStateDigest());
        Watch(&watch);
    };
    double start = WallMicroseconds();
    clock_t processorStart = clock();
    bool played = PlayTheStory(&run, watch, stages);
    PrintFigures(run, WallMicroseconds() - start, (double)(clock() - processorStart) / CLOCKS_PER_SEC);
    EXPECT_TRUE(WritePadScript(PlaythroughOutput(std::string(name) + ".pad").c_str(), run.pads));
    EXPECT_TRUE(played) << run.failure;
    CheckTheStory(run, watch, stages);
    EXPECT_EQ(LogLinesSinceStart(run), "") << "the run logged lines beyond start-up's own";
    if (played && stages == StoryStageCount) CheckTheClearedSave(watch);
    return played;
}

// The second pass, in the child, on the first's saves: the title offers what a cleared game
// opens; each is entered and left.
bool VisitWhatTheClearOpens(std::vector<StateDigest>* digests)
{
    Playthrough run;
    WatchPlaythrough(&run, SecondPassName, ScriptedRecords);
    run.watch = [digests](int) { digests->push_back(TakeStateDigest()); };
    EXPECT_EQ(Play.clearCount, 1);
    auto in = [](int scene) { return [scene] { return SceneNumber == scene; }; };
    bool visited = PlayUntilTrue(&run, in(SceneRecords), VisitBudget, "the records") >= 0 &&
                   PlayUntilTrue(&run, in(SceneTitle), VisitBudget, "the title after the records") >= 0;
    run.player.goal = ScriptedExtraMenu;
    visited = visited && PlayUntilTrue(&run, in(SceneExtraMenu), VisitBudget, "the extra menu") >= 0 &&
              PlayUntilTrue(&run, in(SceneTitle), VisitBudget, "the title after the extra menu") >= 0;
    EXPECT_TRUE(visited) << run.failure;
    std::vector<PlaythroughScene> scenes = {{SceneOpening, -1}, {SceneTitle, -1},     {SceneRecords, -1},
                                            {SceneTitle, -1},   {SceneExtraMenu, -1}, {SceneTitle, -1}};
    EXPECT_EQ(run.scenes, scenes);
    EXPECT_EQ(LogLinesSinceStart(run), "") << "the second pass logged lines beyond start-up's own";
    return visited;
}

void PrepareNewPlayerFolder()
{
    InstallSampleData();
}

// QUENVARY_STORY_REPLAY=0 leaves the replay pass out: the sanitizer build of make e2e plays the
// story once, and scripts/compare-digests plays it with its replay in the Release build and holds
// the two builds' digest files against each other.
bool ReplayPassWanted()
{
    const char* wanted = getenv("QUENVARY_STORY_REPLAY");
    return !wanted || strcmp(wanted, "0") != 0;
}

// The story's first `stages` stages in a child process and, after the whole story, the second
// pass on its saves in another; then, unless left out, the pad words played back from a fresh
// folder in a third.
// The first pass's digests go into the build's digest folder, where scripts/compare-digests holds
// the Release build's against the sanitizer build's.
void PlayTheStoryTwice(const char* name, int stages)
{
    std::vector<StateDigest> played, visited, replayed;
    char here[4096];
    ASSERT_TRUE(getcwd(here, sizeof here));
    std::string folder = MakeScratchFolder("story");
    ASSERT_FALSE(folder.empty());
    ASSERT_EQ(chdir(folder.c_str()), 0);
    auto story = [name, stages](std::vector<StateDigest>* out) { return PlayTheStoryAndCheck(name, stages, out); };
    bool storyPlayed = PlayInChildProcess(story, 0, &played);
    bool second = !storyPlayed || stages < StoryStageCount || PlayInChildProcess(VisitWhatTheClearOpens, 0, &visited);
    bool back = chdir(here) == 0;
    RemoveScratchFolder(folder);
    // The frames played, also those of a run that failed, play back alike. A child inherits the
    // test's failures, so none is reported before the last child has run.
    std::string pads = PlaythroughOutput(std::string(name) + ".pad");
    int frames = (int)played.size();
    bool replayWanted = ReplayPassWanted(), replayPlayed = true;
    if (!replayWanted) {
        printf("the replay pass is left out (QUENVARY_STORY_REPLAY=0)\n");
    } else {
        replayPlayed = back && PlayInFreshFolder(
                                   [&pads, frames](std::vector<StateDigest>* out) {
                                       PlayPadFileFrames(pads, frames, out);
                                       return true;
                                   },
                                   &replayed);
    }
    ASSERT_TRUE(back) << "lost the working folder " << here;
    EXPECT_TRUE(storyPlayed) << "the story run failed (its child printed where)\n"
                             << MakeReplayFolder(name, frames, PrepareNewPlayerFolder);
    EXPECT_TRUE(second) << "the second pass failed (its child printed where)";
    EXPECT_TRUE(replayPlayed) << "the replay failed (its child printed where)";
    if (replayWanted) {
        EXPECT_EQ(FirstDigestDifference(played, replayed), "");
    }
    EXPECT_TRUE(WriteDigestFile(name, played)) << name;
}

}   // namespace

// The story up to its first boss, that boss's defeat and result screen, into stage 1: the first
// frames of the whole story, which make e2e plays in full, so it is left out of the runs and
// kept for a quick look (--gtest_also_run_disabled_tests plays it).
TEST(StoryRunTest, DISABLED_TheFirstBossIsBeatenAndTalliedIntoStageOne)
{
    PlayTheStoryTwice("story-first-boss", 1);
}

// The whole story, every boss beaten within its stage's budget.
TEST(StoryRunTest, TheWholeStoryPlaysThroughAndBackToItsDigests)
{
    PlayTheStoryTwice(StoryName, StoryStageCount);
}

// The second pass on its own, on the saves of a game cleared once as the game's own save writes
// them, so that it is held also while the story run stops short of the ending.
TEST(StoryRunTest, AClearedGamesTitleOpensTheRecordsAndTheExtraMenu)
{
    std::vector<StateDigest> unused;
    ASSERT_TRUE(PlayInFreshFolder(
        [](std::vector<StateDigest>* out) {
            Play.clearCount = 1;
            if (SaveDataFile(DataPlay) != 0 || LoadDataFile(DataPlay) != 1) return false;
            return VisitWhatTheClearOpens(out);
        },
        &unused));
}
