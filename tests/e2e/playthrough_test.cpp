// The story played as a person plays it, from a fresh copy of the sample data: a new game through
// the opening, the title and the prologue into stage 0, and every later stage from the title's
// stage select, each up to its boss arena (the bosses are fought by other tests).
#include <gtest/gtest.h>
#include <cstdio>
#include "core/core.h"
#include "stage/stage.h"
#include "tests/e2e/playthrough.h"
#include "tests/sample_data_fixture.h"
#include "tests/scratch_folder.h"

namespace {

// Frames from the stage's first frame to its boss area: about twice what the scripted player
// takes on the sample data (measured in the comment), so that a stuck player fails the run
// instead of hiding in it.
const int StageBudgets[7] = {
    11000,   // stage 0: 5349
    3000,    // stage 1: 1340
    30000,   // stage 2: 14737, through its lake and event 39's room
    26000,   // stage 3: 12949, the lift's ride among it
    11000,   // stage 4: 5413, through its lake
    3500,    // stage 5: 1595
    600,     // stage 6: 0, the stage select starts it in its boss area
};
constexpr int TitleBudget = 1200;      // the opening and the title, decided through
constexpr int PrologueBudget = 3000;   // the prologue's talk and pages up to stage 0

// A new player's folder: the sample data alone, no saves.
void PrepareNewPlayerFolder()
{
    InstallSampleData();
}

// A folder whose saves open the stage select up to the last stage, written by the game's own save.
void PrepareStageSelectFolder()
{
    InstallSampleData();
    SetDataBlockDefaults();
    Play.furthestStage = 6;
    ASSERT_EQ(SaveDataFile(DataPlay), 0);
}

struct PlaythroughTest : ScratchFolderTest {
    Playthrough run;

    // Plays to the stage's boss area and reports the frames it took; false after a failure.
    bool PlayStage(int stage)
    {
        int frames = PlayUntil(&run, stage, StageBossArea[stage], StageBudgets[stage]);
        if (frames < 0) return false;
        printf("stage %d: boss area %d reached in %d frames (budget %d)\n", stage, StageBossArea[stage], frames,
               StageBudgets[stage]);
        return true;
    }
    // Ends the run; a failure's message names where it stood and how to replay it.
    void End(void (*prepare)())
    {
        std::string log = LogLinesSinceStart(run);
        std::string note = EndPlaythrough(&run, prepare);
        std::string areas;
        for (const PlaythroughArea& entered : run.areas) {
            char entry[48];
            snprintf(entry, sizeof entry, " %d:%d@%d", entered.stage, entered.area, entered.frame);
            areas += entry;
        }
        EXPECT_TRUE(run.failure.empty())
            << run.failure << "\nareas entered (stage:area@frame):" << areas << "\n" << note;
        EXPECT_EQ(log, "") << "the run logged lines beyond start-up's own";
    }
};

struct StageSelectPlaythrough : PlaythroughTest, testing::WithParamInterface<int> {};

}   // namespace

TEST_F(PlaythroughTest, NewGameThroughThePrologueToStageZerosBossArea)
{
    printf("soft-lock guard: %d s of game frames\n", PlaythroughSoftLockSeconds);
    PrepareNewPlayerFolder();
    ASSERT_TRUE(StartPlaythrough(&run, "new_game", ScriptedNewGame));
    int title = PlayUntil(&run, 9, -1, TitleBudget);
    int prologue = title < 0 ? -1 : PlayUntil(&run, 0, -1, PrologueBudget);
    if (prologue >= 0) printf("opening and title: %d frames, prologue: %d frames\n", title, prologue);
    bool reached = prologue >= 0 && PlayStage(0);
    End(PrepareNewPlayerFolder);
    ASSERT_TRUE(reached);
    std::vector<PlaythroughScene> scenes = {
        {SceneOpening, -1}, {SceneTitle, -1}, {SceneStage, 9}, {SceneStage, 0}};
    EXPECT_EQ(run.scenes, scenes);
    EXPECT_EQ(AreasEntered(run, 0), (std::vector<int>{0, 1, 2, StageBossArea[0]}));
}

// The route of each stage's areas in the sample maps, from its start to its boss area.
TEST_P(StageSelectPlaythrough, ReachesTheBossArea)
{
    static const std::vector<int> Routes[7] = {
        {0, 1, 2, 4},            // stage 0
        {5, 0, 4},               // stage 1: from its talk room, whose talk warps into area 0
        {5, 0, 1, 2, 4, 3, 6},   // stage 2: through its lake
        {5, 0, 1, 2, 3, 4, 6},   // stage 3: two falls, the lift's ride, then exits
        {5, 0, 4, 6},            // stage 4: through its lake
        {0, 6},                  // stage 5
        {0},                     // stage 6: the stage select starts it in its boss area
    };
    int stage = GetParam();
    PrepareStageSelectFolder();
    char name[32];
    snprintf(name, sizeof name, "stage%d", stage);
    ASSERT_TRUE(StartPlaythrough(&run, name, stage));
    bool reached = PlayUntil(&run, stage, -1, TitleBudget) >= 0 && PlayStage(stage);
    End(PrepareStageSelectFolder);
    ASSERT_TRUE(reached);
    std::vector<PlaythroughScene> scenes = {{SceneOpening, -1}, {SceneTitle, -1}, {SceneStage, stage}};
    EXPECT_EQ(run.scenes, scenes);
    EXPECT_EQ(AreasEntered(run, stage), Routes[stage]);
}

INSTANTIATE_TEST_SUITE_P(Stages, StageSelectPlaythrough, testing::Values(1, 2, 3, 4, 5, 6));
