// Every row of every story boss won by play: the boss fighter starts in the boss's arena, the
// boss's earlier rows are ended as the scene runner's --boss-row ends them (the last row after
// perfect phases, the row before it after a hit in each), and the fighter has its budget of
// frames in the row to use the row's life up with its own blows. A retry fights the boss again
// from the arena: the frames in the row of every attempt count, the way back into it does not.
// Each fight is a test of its own in a process of its own, so that they play side by side; they
// are long in the sanitizer build, and make e2e plays them in the Release build. A lost fight
// names where the boss and the player stood and leaves its pad script, which the scene runner
// replays. Each fight's line (boss, difficulty, row, frames used, budget, retries) goes into the
// build's e2e folder as row-fight-STAGE-NAME.txt, for the table make e2e prints.
// QUENVARY_ROW_FIGHT_BUDGET=N gives every row N frames instead, to measure the fighter afresh.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "bosses/bosses.h"
#include "core/core.h"
#include "enemies/enemies.h"
#include "platform/testing.h"
#include "player/player.h"
#include "stage/stage.h"
#include "tests/e2e/digest_runs.h"
#include "tests/e2e/playthrough.h"
#include "tests/e2e/scripted_player.h"
#include "tools/scenerunner/boss_rows.h"
#include "tools/scenerunner/pad_script.h"
#include "tools/scenerunner/scene_runner.h"

namespace {

constexpr int FinalStage = 6, FinalArena = 6;   // the final form's arena, as the scene runner starts it
// From the arena's start (or a retry's) to the row's first frame: the walk in, the talk, the
// intro, the earlier rows' declarations and the boss's own ways from row to row.
constexpr int ApproachBudget = 9000;

const char* const BossNames[StoryStageCount] = {"mip", "rax", "gol", "bep", "kav", "zor", "final"};

// A row's budget on each difficulty: frames in the row until its life is used up, about twice
// what the fighter took when it was set (at least 1500).
struct RowFight {
    int stage;
    int row;
    int budget[DifficultyCount];
};

const RowFight RowFights[] = {
    {0, 0, {3500, 9500}},
    {0, 1, {4500, 22500}},
    {0, 2, {1500, 5000}},
    {0, 3, {4500, 5500}},
    {0, 4, {16500, 21000}},
    {0, 5, {5500, 31000}},
    {1, 0, {4500, 32500}},
    {1, 1, {7000, 23000}},
    {1, 2, {5500, 5000}},
    {1, 3, {3500, 3500}},
    {1, 4, {8000, 16000}},
    {1, 5, {5000, 19000}},
    {2, 0, {13500, 30000}},
    {2, 1, {16000, 17500}},
    {2, 2, {10000, 23500}},
    {2, 3, {9500, 17000}},
    {2, 4, {19000, 61500}},
    {2, 5, {8500, 17000}},
    {3, 0, {11000, 12500}},
    {3, 1, {14500, 49500}},
    {3, 2, {8000, 8500}},
    {3, 3, {12000, 13000}},
    {3, 4, {6500, 12500}},
    {3, 5, {15500, 59500}},
    {4, 0, {11500, 39000}},
    {4, 1, {11000, 36000}},
    {4, 2, {6000, 23000}},
    {4, 3, {27000, 60000}},
    {4, 4, {11000, 32500}},
    // The stage-5 boss's last row is entered by no path: its group 1 runs row 3.
    {5, 0, {11000, 18500}},
    {5, 1, {36500, 68500}},
    {5, 2, {56000, 75000}},
    {5, 3, {48500, 32000}},
    {6, 0, {23500, 26500}},
    {6, 1, {21000, 32500}},
};

struct RowFightCase {
    RowFight fight;
    int difficulty;
};

std::vector<RowFightCase> AllRowFights()
{
    std::vector<RowFightCase> cases;
    for (const RowFight& fight : RowFights)
        for (int difficulty = 0; difficulty < DifficultyCount; difficulty++) cases.push_back({fight, difficulty});
    return cases;
}

std::string FightName(const RowFightCase& c)
{
    return std::string(BossNames[c.fight.stage]) + "_row" + std::to_string(c.fight.row) +
           (c.difficulty ? "_hard" : "_normal");
}

int ArenaOf(int stage)
{
    return stage == FinalStage ? FinalArena : StageBossArea[stage];
}

// Where the fight stands, for a lost fight's message.
std::string Standing(int frame)
{
    const EnemyRecord& boss = EnemyRecords[0];
    char text[256];
    snprintf(text, sizeof text,
             "frame %d: boss (%.0f, %.0f) state %d action %d life %d armour %d, group %d; player (%.0f, %.0f) "
             "state %d life %d; row %d, continues %d",
             frame, boss.E_X, boss.E_Y, boss.state, boss.action, boss.E_LIFE, boss.E_AMOR, boss.phaseGroup, Player.x,
             Player.y, Player.state, Player.LIFE, RunningBossRow(), StageContinues);
    return text;
}

// The pad script and the command that replays the fight.
std::string KeepPads(const RowFightCase& c, const std::vector<int>& pads)
{
    std::string name = "row-fight-" + FightName(c);
    std::string script = PlaythroughOutput(name + ".pad");
    if (!WritePadScript(script.c_str(), pads)) return "the pad script could not be written to " + script;
    char note[1024];
    std::string boss = c.fight.row > 0 ? " --boss-row " + std::to_string(c.fight.row) : "";
    snprintf(note, sizeof note,
             "replay: build/release/sampledata /tmp/row-fight && build/release/scenerunner /tmp/row-fight %zu "
             "--stage %d --area %d%s --difficulty %d --input %s",
             pads.size(), c.fight.stage, ArenaOf(c.fight.stage), boss.c_str(), c.difficulty, script.c_str());
    return note;
}

// QUENVARY_ROW_FIGHT_BUDGET=N gives every row N frames, to measure the fighter afresh.
int BudgetOf(const RowFightCase& c)
{
    const char* text = getenv("QUENVARY_ROW_FIGHT_BUDGET");
    int budget = text ? atoi(text) : 0;
    return budget > 0 ? budget : c.fight.budget[c.difficulty];
}

// frames -1: the row was lost.
void WriteTableLine(const RowFightCase& c, int frames, int retries)
{
    // Named so that the table lists the bosses in the story's order.
    std::string path = PlaythroughOutput("row-fight-" + std::to_string(c.fight.stage) + "-" + FightName(c) + ".txt");
    FILE* file = fopen(path.c_str(), "w");
    if (!file) {
        printf("could not write %s\n", path.c_str());
        return;
    }
    std::string used = frames < 0 ? "LOST" : std::to_string(frames);
    fprintf(file, "%-6s %-10s %3d %7s %7d %7d\n", BossNames[c.fight.stage], c.difficulty ? "hard" : "normal",
            c.fight.row, used.c_str(), BudgetOf(c), retries);
    if (fclose(file) != 0) printf("could not write %s\n", path.c_str());
}

// The fight, in the child: from the arena's start until the row's life is used up by the
// fighter's blows, or the budget is spent. The frames it took, or -1 after a failure.
int FightRow(const RowFightCase& c)
{
    const int stage = c.fight.stage, row = c.fight.row, budget = BudgetOf(c);
    StartStageRun(stage, ArenaOf(stage));
    // As the scene runner takes the difficulty straight to the stage it starts.
    Difficulty = (uint8_t)c.difficulty;
    ScriptedPlayer player;
    StartScriptedPlayer(&player, stage);
    std::vector<int> pads;
    int attemptStart = 1;    // the frame the attempt began on
    int rowFrames = 0;       // frames in the row, every attempt's
    int rowGroup = -1;       // the boss's phase group while the row runs; -1 while it does not
    int continues = StageContinues;
    for (int frame = 1;; frame++) {
        if (rowGroup < 0 && frame - attemptStart > ApproachBudget) {
            ADD_FAILURE() << FightName(c) << ": the row did not begin within " << ApproachBudget << " frames\n"
                          << Standing(frame) << "\n" << KeepPads(c, pads);
            return -1;
        }
        if (rowFrames > budget) {
            ADD_FAILURE() << FightName(c) << ": the row was not won within its budget of " << budget << " frames\n"
                          << Standing(frame) << "\n" << KeepPads(c, pads);
            return -1;
        }
        pads.push_back(ScriptedPlayerPad(&player));
        TestSetPadButtons(pads.back());
        if (RunMainLoopFrame()) {
            ADD_FAILURE() << FightName(c) << ": the game ended\n" << Standing(frame) << "\n" << KeepPads(c, pads);
            return -1;
        }
        if (row > 0) EndBossRowsBefore(row);
        if (StageContinues != continues) {
            // A retry fights the boss again from the arena: the row begins anew.
            continues = StageContinues;
            rowGroup = -1;
            attemptStart = frame;
            continue;
        }
        const EnemyRecord& boss = EnemyRecords[0];
        if (rowGroup < 0 && RunningBossRow() == row) rowGroup = boss.phaseGroup;
        if (rowGroup < 0) continue;
        rowFrames++;
        // The row's life used up: the phase end has lowered the group, or the boss is defeated. The
        // won fight's pads are kept too, so that the scene runner can show how it was won.
        if (boss.phaseGroup < rowGroup || (BossDefeatTimer > 0 && boss.state == EnemyStateFree)) {
            printf("%s\n", KeepPads(c, pads).c_str());
            return rowFrames;
        }
    }
}

// The test's name says it all: no bytes of the case in ctest's list.
void PrintTo(const RowFightCase& c, std::ostream* out)
{
    *out << FightName(c);
}

struct BossRowFightTest : testing::TestWithParam<RowFightCase> {};

TEST_P(BossRowFightTest, TheFighterWinsTheRowWithinItsBudget)
{
    const RowFightCase c = GetParam();
    std::vector<StateDigest> unused;
    auto fight = [c](std::vector<StateDigest>*) {
        int frames = FightRow(c);
        if (frames < 0) {
            WriteTableLine(c, -1, StageContinues);
            return false;
        }
        printf("%s: won in %d frames (budget %d), %d retries\n", FightName(c).c_str(), frames, BudgetOf(c),
               StageContinues);
        WriteTableLine(c, frames, StageContinues);
        return true;
    };
    EXPECT_TRUE(PlayInFreshFolder(fight, &unused)) << FightName(c);
}

INSTANTIATE_TEST_SUITE_P(Rows, BossRowFightTest, testing::ValuesIn(AllRowFights()),
                         [](const testing::TestParamInfo<RowFightCase>& info) { return FightName(info.param); });

}   // namespace
