#include <gtest/gtest.h>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "core/core.h"
#include "core/run_state.h"
#include "frontend/frontend.h"
#include "player/player.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "render/render.h"
#include "stage/stage.h"
#include "tests/child_process.h"
#include "tests/sample_data_fixture.h"
#include "tools/scenerunner/scene_runner.h"

TEST(SceneRunnerTest, RunsFramesAndSavesTheChosenOnes)
{
    InstallSampleData();
    DisplaySettings = {1, 0, 0, 0, 0};
    ASSERT_EQ(SaveDataFile(DataDisplay), 0);
    SceneRun run = {12, {3, 12, 40}, "ScreenShot\\frame%04d.png", -1};
    SceneRunResult result;
    ASSERT_EQ(RunScene(run, &result), 0);
    EXPECT_EQ(result.framesRun, 12);
    EXPECT_EQ(result.captured, 2);   // frame 40 is never reached
    EXPECT_GT(result.worstMicroseconds, 0);
    for (const char* path : {"ScreenShot/frame0003.png", "ScreenShot/frame0012.png"}) {
        FILE* f = fopen(path, "rb");
        ASSERT_NE(f, nullptr) << path;
        unsigned char header[24];
        ASSERT_EQ(fread(header, 1, 24, f), 24u);
        fclose(f);
        EXPECT_EQ(header[16] << 24 | header[17] << 16 | header[18] << 8 | header[19], 800);
        EXPECT_EQ(header[20] << 24 | header[21] << 16 | header[22] << 8 | header[23], 450);
    }
}

TEST(SceneRunnerTest, EffectShowcaseFillsTheViewWithEveryType)
{
    InstallSampleData();
    DisplaySettings = {1, 0, 0, 0, 0};
    ASSERT_EQ(SaveDataFile(DataDisplay), 0);
    SceneRun run = {11, {11}, "ScreenShot\\effects%04d.png", 0};
    run.effectShowcase = true;
    SceneRunResult result;
    TestSkipRasterizing(1);
    ASSERT_EQ(RunScene(run, &result), 0);
    TestSkipRasterizing(0);
    EXPECT_GT(EFFECT, EffectTypeCount);
    int grid = 0;
    for (const EffectRecord& e : Effects) grid += e.active && e.life > 100;
    EXPECT_GE(grid, 150);   // the grid's records and the chain live on; trackers without a shot end
}

// A run that ends early says why, so a run cut short by a time limit (which closes the window
// through SIGTERM) is told from one the game ended; only the outside stop is reported as failed.
TEST(SceneRunnerTest, TellsWhyTheRunStopped)
{
    struct Case {
        const char* what;
        void (*before)();   // done just before the run
        SceneRunStop stop;
        int framesRun;
    } cases[] = {
        {"nothing", [] {}, SceneRunAllFrames, 8},
        {"a closed window", [] { TestRequestWindowClose(); }, SceneRunWindowClosed, 1},
    };
    InstallSampleData();
    DisplaySettings = {1, 0, 0, 0, 0};
    ASSERT_EQ(SaveDataFile(DataDisplay), 0);
    for (const Case& c : cases) {
        SceneRun run = {8, {}, "ScreenShot\\frame%04d.png", -1};
        SceneRunResult result;
        TestSkipRasterizing(1);
        c.before();
        EXPECT_EQ(RunScene(run, &result), 0) << c.what;
        TestSkipRasterizing(0);
        EXPECT_EQ(result.stop, c.stop) << c.what;
        EXPECT_EQ(result.framesRun, c.framesRun) << c.what;
    }
}

// A time limit's SIGTERM that comes while the game starts ends the run before its first frame, and
// is told as the outside stop it is, not as the game's own end. The signal comes while the kit's
// handlers stand, as in the middle of a start.
TEST(SceneRunnerTest, ASignalDuringTheStartIsToldAsAnOutsideStop)
{
    InstallSampleData();
    DisplaySettings = {1, 0, 0, 0, 0};
    ASSERT_EQ(SaveDataFile(DataDisplay), 0);
    int status = ExitStatusOfChild([] {
        TestClearDisplayModes();
        CountDisplayModes();
        raise(SIGTERM);
        SceneRun run = {8, {}, "ScreenShot\\frame%04d.png", -1};
        SceneRunResult result;
        TestSkipRasterizing(1);
        int ran = RunScene(run, &result);
        return ran == 0 && result.stop == SceneRunWindowClosed && result.framesRun == 0 ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << (status < 0 ? "the signal ended the test's child itself" : "");
}

namespace {
struct SceneRunnerStageTest : testing::TestWithParam<int> {};
}   // namespace

TEST_P(SceneRunnerStageTest, StartsTheStageAndPlaysTenSeconds)
{
    InstallSampleData();
    DisplaySettings = {1, 0, 0, 0, 0};
    ASSERT_EQ(SaveDataFile(DataDisplay), 0);
    SceneRun run = {600, {600}, "ScreenShot\\stage%04d.png", GetParam()};
    SceneRunResult result;
    // Ten seconds of every stage's logic; the frame chain's pictures are checked by its own tests.
    TestSkipRasterizing(2);
    ASSERT_EQ(RunScene(run, &result), 0);
    TestSkipRasterizing(0);
    EXPECT_EQ(result.framesRun, 600);
    EXPECT_EQ(result.captured, 1);
    EXPECT_EQ(SceneNumber, SceneStage);
    EXPECT_EQ(StageNumber, GetParam());
    EXPECT_EQ(InputRoutingMode, RoutingTalk);   // the card has handed over to the opening talk
}

INSTANTIATE_TEST_SUITE_P(EveryStage, SceneRunnerStageTest, testing::Values(0, 1, 2, 3, 4, 5, 6, 9));

namespace {
struct TracedFrame {
    int frame;
    float x, y;
    int state, action, pose, move;
};

std::vector<TracedFrame> ReadTrace(const char* path)
{
    std::vector<TracedFrame> frames;
    FILE* f = fopen(path, "r");
    if (!f) return frames;
    TracedFrame t;
    while (fscanf(f, "%d %f %f %d %d %d %d", &t.frame, &t.x, &t.y, &t.state, &t.action, &t.pose, &t.move) == 7)
        frames.push_back(t);
    fclose(f);
    return frames;
}

// Runs a pad script of tools/scenerunner on stage 1, area 1 (no opening talk) without drawing, and
// reads back the player's path; an empty path when the run failed.
std::vector<TracedFrame> RunPadScript(const char* name, int frames, bool shopMoves = false, int gauge = -1,
                                      const int* spells = nullptr)
{
    InstallSampleData();
    DisplaySettings = {1, 0, 0, 0, 0};
    if (SaveDataFile(DataDisplay) != 0) return {};
    // The gauge a fresh program starts with, which the stage start fills to its first level: the
    // gauge carries over from run to run in one program (a new game leaves it as it is), and a
    // full one left by an earlier run would charge moves the script only means to chain.
    SkillGauge = 0;
    std::string script = std::string(QUENVARY_FIXTURES) + "/../../tools/scenerunner/" + name;
    SceneRun run = {frames, {}, "ScreenShot\\frame%04d.png", 1};
    run.area = 1;
    run.inputPath = script.c_str();
    run.tracePath = "trace.txt";
    run.ownShopMoves = shopMoves;
    run.gauge = gauge;
    if (spells)
        for (int slot = 0; slot < 4; slot++) run.spells[slot] = spells[slot];
    SceneRunResult result;
    TestSkipRasterizing(2);
    int status = RunScene(run, &result);
    TestSkipRasterizing(0);
    return status == 0 ? ReadTrace("trace.txt") : std::vector<TracedFrame>();
}

// The moves the player performed, in order: a move counts once from the frame its attack starts
// (a charged move, which keeps its attack going, from the frame it turns into it).
std::vector<int> PerformedMoves(const std::vector<TracedFrame>& trace)
{
    std::vector<int> moves;
    for (size_t i = 1; i < trace.size(); i++) {
        const TracedFrame& t = trace[i];
        bool attacking = t.state == PlayerStateAttack || t.state == PlayerStateAirAttack;
        if (attacking && (moves.empty() || moves.back() != t.move || trace[i - 1].state != t.state))
            moves.push_back(t.move);
    }
    return moves;
}

// Whether every move of `claimed` comes in `performed`, in the same order.
bool PerformedInOrder(const std::vector<int>& performed, const std::vector<int>& claimed)
{
    size_t next = 0;
    for (int move : performed)
        if (next < claimed.size() && move == claimed[next]) next++;
    return next == claimed.size();
}
}   // namespace

// The walk script of the scene runner on stage 1, area 1: once the chapter card has run, the player walks under the bridge, jumps twice onto it, drops through it, hovers,
// walks off the bridge, climbs the slope and stops at the map's right end.
TEST(SceneRunnerTest, PadScriptSteersThePlayerAlongTheSampleStage)
{
    std::vector<TracedFrame> trace = RunPadScript("walk_jump_hover.pad", 1000);
    ASSERT_EQ(trace.size(), 1000u);
    const float lowFloor = 416 - 32, bridge = 256 - 32, highFloor = 352 - 32;
    EXPECT_EQ(trace[299].x, 128) << "still during the chapter card";
    EXPECT_EQ(trace[299].y, lowFloor);
    // The path's landmarks, in order.
    size_t i = 300;
    auto find = [&](auto test) {
        while (i < trace.size() && !test(trace[i])) i++;
        return i < trace.size();
    };
    ASSERT_TRUE(find([&](const TracedFrame& t) { return t.state == PlayerStateCrouch && t.y == lowFloor; }));
    ASSERT_TRUE(find([&](const TracedFrame& t) { return t.y < bridge - 50; })) << "the second jump rises above the bridge";
    ASSERT_TRUE(find([&](const TracedFrame& t) { return t.y == bridge && t.x > 320 && t.x < 512; })) << "on the bridge";
    ASSERT_TRUE(find([&](const TracedFrame& t) { return t.y > bridge; })) << "through the bridge";
    ASSERT_TRUE(find([&](const TracedFrame& t) { return t.y == lowFloor; }));
    ASSERT_TRUE(find([&](const TracedFrame& t) { return t.state == PlayerStateCrouch && t.y < lowFloor - 50; }));
    size_t hoverStart = i;
    ASSERT_TRUE(find([&](const TracedFrame& t) { return t.state != PlayerStateCrouch; }));
    EXPECT_GE(i - hoverStart, 30u) << "the hover holds";
    EXPECT_EQ(trace[i - 1].y, trace[hoverStart].y);
    ASSERT_TRUE(find([&](const TracedFrame& t) { return t.x > 860 && t.x < 960 && t.y < lowFloor && t.y > highFloor; }))
        << "on the slope";
    ASSERT_TRUE(find([&](const TracedFrame& t) { return t.y == highFloor; }));
    EXPECT_EQ(trace.back().x, 1920 - 27) << "stopped at the right end";
    EXPECT_EQ(trace.back().y, highFloor);
    EXPECT_EQ(trace.back().state, PlayerStateStand);
}

// The dash script on stage 1, area 1: every kind of dash, each as long as its kind, the hop and
// the dive cut short by their landings, and a side dash chained into a burst. The dive comes
// down on the white fuzzball at x 600, so its hit's freeze lengthens it: the run goes on until
// it has landed.
TEST(SceneRunnerTest, DashScriptRunsEveryKindOfDash)
{
    std::vector<TracedFrame> trace = RunPadScript("dashes.pad", 1400);
    ASSERT_EQ(trace.size(), 1400u);
    struct Dash {
        size_t first;
        int frames;
    };
    std::vector<Dash> dashes;
    for (size_t i = 0; i < trace.size(); i++) {
        if (trace[i].state != PlayerStateDash) continue;
        if (i == 0 || trace[i - 1].state != PlayerStateDash) dashes.push_back({i, 0});
        dashes.back().frames++;
    }
    ASSERT_EQ(dashes.size(), 8u);
    const float lowFloor = 416 - 32;
    EXPECT_EQ(dashes[0].frames, 16) << "the burst";
    EXPECT_EQ(dashes[1].frames, 11 + 16) << "a side dash chained at its 11th frame into a burst";
    EXPECT_GT(trace[dashes[1].first + 10].x, trace[dashes[1].first].x + 50) << "the side dash runs right";
    EXPECT_GT(dashes[2].frames, 8 + 12) << "the hop";
    EXPECT_LT(dashes[2].frames, 96) << "the hop lands and skips ahead";
    EXPECT_LT(trace[dashes[2].first + dashes[2].frames].x, trace[dashes[2].first].x - 100) << "the hop goes back";
    EXPECT_EQ(dashes[3].frames, 38) << "the rise";
    EXPECT_EQ(dashes[4].frames, 16) << "the air burst";
    EXPECT_EQ(dashes[5].frames, 38) << "the air rise";
    EXPECT_EQ(dashes[6].frames, 28) << "the air side dash";
    EXPECT_GT(dashes[7].frames, 12 + 12) << "the dive";
    EXPECT_LT(dashes[7].frames, 156) << "the dive lands and skips ahead";
    ASSERT_LT(dashes[7].first + dashes[7].frames, trace.size()) << "the dive lands within the run";
    const TracedFrame& landed = trace[dashes[7].first + dashes[7].frames];
    EXPECT_EQ(landed.y, lowFloor);
    EXPECT_EQ(landed.state, PlayerStateStand);
}

// The attack script on stage 1, area 1 with the shop moves: next to the first white fuzzball the
// A presses chain A1 to A4 (the first blow defeats it, the chain runs on); at the second one a held
// A charges A2 into A2C and a fresh press queues A3_2C; at the rock a held dash cancels A1; the B
// presses chain B1, B2, B3 and B3_2, which need no target.
TEST(SceneRunnerTest, AttackScriptChainsTheCombos)
{
    std::vector<TracedFrame> trace = RunPadScript("attacks.pad", 1400, true);
    ASSERT_EQ(trace.size(), 1400u);
    std::vector<int> moves = PerformedMoves(trace);
    bool dashCancel = false;
    for (size_t i = 1; i < trace.size(); i++)
        if (trace[i].state == PlayerStateDash && trace[i - 1].state == PlayerStateAttack) dashCancel = true;
    std::vector<int> expected = {
        PlayerMoveA1, PlayerMoveA2, PlayerMoveA3, PlayerMoveA4,     // the chain
        PlayerMoveA1, PlayerMoveA2, PlayerMoveA2C, PlayerMoveA3_2C, // the charge and its follow-up
        PlayerMoveA1,                                               // cancelled by the dash
        PlayerMoveB1, PlayerMoveB2, PlayerMoveB3, PlayerMoveB3_2,   // B3 chains into B3_2 itself
    };
    EXPECT_EQ(moves, expected);
    EXPECT_TRUE(dashCancel);
    // The A press before the fuzzball was in reach started the stance: the player stood, in the
    // stance's own standing poses 8 to 10 (a plain stand cycles through 0 to 7).
    EXPECT_EQ(trace[330].state, PlayerStateStand);
    EXPECT_GE(trace[330].pose, 8);
    EXPECT_LE(trace[330].pose, 10);
}

// The pad scripts tools/scenerunner/README.md names for the moves they show, played with the
// options their first lines give: every move a script shows is performed, in the order it says.
// A chain whose first press finds nothing in reach starts the skill stance instead of its moves.
TEST(SceneRunnerTest, MoveScriptsPerformTheMovesTheyShow)
{
    static const int FirstSpells[4] = {0, 1, 2, 3};
    struct Case {
        const char* pad;
        int frames;
        bool shopMoves;
        int gauge;
        const int* spells;
        std::vector<int> moves;
    } cases[] = {
        // the throwing moves: A4 and A3C at the first rock, JA3 and JAD2C at the second
        {"move_objects.pad", 1300, true, 4500, nullptr,
         {PlayerMoveA4, PlayerMoveA3C, PlayerMoveJA3, PlayerMoveJAD2C}},
        // as far as the gauge goes, 1500 a cast of spells 0 and 1: spell 0 from the ground (a
        // spell of the ground, not cast after the jump), spell 1 from the ground and again after it
        {"spells.pad", 3900, false, 4500, FirstSpells, {PlayerMoveS1, PlayerMoveS2, PlayerMoveS2}},
    };
    for (const Case& c : cases) {
        std::vector<TracedFrame> trace = RunPadScript(c.pad, c.frames, c.shopMoves, c.gauge, c.spells);
        ASSERT_EQ(trace.size(), (size_t)c.frames) << c.pad;
        std::vector<int> performed = PerformedMoves(trace);
        EXPECT_TRUE(PerformedInOrder(performed, c.moves)) << c.pad << ": performed " << testing::PrintToString(performed);
    }
}

// A pad script with a fault stops the run before its first frame, with one line in the log.
TEST(SceneRunnerTest, AFaultyPadScriptIsRefused)
{
    InstallSampleData();
    FILE* f = fopen("bad.pad", "w");
    fputs("0 10\nright+jmup 4\n", f);
    fclose(f);
    f = fopen("good.pad", "w");
    fputs("0 10\n", f);
    fclose(f);
    // The start and end of the game log lines of their own: a run of no frames counts them.
    SceneRun run = {0, {}, "ScreenShot\\frame%04d.png", 1};
    run.inputPath = "good.pad";
    SceneRunResult result;
    int logged = TestLogLineCount();
    ASSERT_EQ(RunScene(run, &result), 0);
    int startAndEnd = TestLogLineCount() - logged;
    run.frames = 20;
    run.inputPath = "bad.pad";
    logged = TestLogLineCount();
    EXPECT_EQ(RunScene(run, &result), -1);
    EXPECT_EQ(result.framesRun, 0);
    EXPECT_EQ(TestLogLineCount() - logged, startAndEnd + 1);
}

// The options that set up the stage: --event starts the event on the stage's first play frame
// (event 45's scene locks the view on its room once the player has landed); --skills equips the
// run's skills, the first slot's in the player's hand, without saving them; --gauge replaces the
// stage's starting gauge, even with one below it.
TEST(SceneRunnerTest, SetsUpTheStageByTheOptions)
{
    InstallSampleData();
    DisplaySettings = {1, 0, 0, 0, 0};
    ASSERT_EQ(SaveDataFile(DataDisplay), 0);
    SceneRun run = {100, {}, "ScreenShot\\frame%04d.png", 2};
    run.area = 3;
    run.event = 45;
    const uint8_t skills[4] = {57, 61, 64, 68};
    memcpy(run.skills, skills, sizeof skills);
    run.gauge = 100;
    SceneRunResult result;
    TestSkipRasterizing(2);
    ASSERT_EQ(RunScene(run, &result), 0);
    TestSkipRasterizing(0);
    EXPECT_EQ(StageEventId, 45);
    EXPECT_EQ(CameraMode, CameraFollowY);
    EXPECT_EQ(CameraTargetX, 500);
    EXPECT_EQ(memcmp(EquippedSkills, skills, sizeof skills), 0);
    EXPECT_EQ(Player.skill, EquippedSkills[Player.slot & 3]);
    EXPECT_EQ(SkillGauge, 100);
    EXPECT_NE(memcmp(Play.equipSkills, skills, sizeof skills), 0) << "the saved equipment stays";
}

// A run that ended beaten down leaves the continue prompt open; the next run starts in play, as a
// player's next stage start does.
TEST(SceneRunnerTest, ARunAfterADefeatStartsInPlay)
{
    InstallSampleData();
    DisplaySettings = {1, 0, 0, 0, 0};
    ASSERT_EQ(SaveDataFile(DataDisplay), 0);
    SceneRun run = {60, {}, "ScreenShot\\frame%04d.png", 1};
    run.area = 1;
    SceneRunResult result;
    TestSkipRasterizing(2);
    ASSERT_EQ(RunScene(run, &result), 0);
    SetPauseState(2);
    ASSERT_TRUE(PauseMenuOpen);
    ASSERT_EQ(RunScene(run, &result), 0);
    TestSkipRasterizing(0);
    EXPECT_FALSE(PauseMenuOpen);
    EXPECT_EQ(SceneNumber, SceneStage);
}

// --skills takes exactly four skills of 51..68, comma-separated.
TEST(SceneRunnerTest, ReadsTheSkillList)
{
    struct Case {
        const char* text;
        bool read;
        uint8_t skills[4];
    } cases[] = {
        {"51,54,60,63", true, {51, 54, 60, 63}},
        {"68,68,51,57", true, {68, 68, 51, 57}},
        {"51,54,60", false, {}},
        {"51,54,60,63,64", false, {}},
        {"50,54,60,63", false, {}},
        {"51,54,60,69", false, {}},
        {"51,,60,63", false, {}},
        {"51;54;60;63", false, {}},
        {"51,54,60,63x", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        uint8_t skills[4] = {};
        EXPECT_EQ(ReadSkillList(c.text, skills), c.read) << c.text;
        if (c.read) {
            EXPECT_EQ(memcmp(skills, c.skills, sizeof skills), 0) << c.text;
        }
    }
}

// --difficulty plays the started stage on that difficulty, whatever an earlier run left; without
// it the run is on normal, as every stage select starts one.
TEST(SceneRunnerTest, PlaysTheStageOnTheChosenDifficulty)
{
    InstallSampleData();
    DisplaySettings = {1, 0, 0, 0, 0};
    ASSERT_EQ(SaveDataFile(DataDisplay), 0);
    struct Case {
        uint8_t left;     // what the run before left in Difficulty
        int option;
        uint8_t played;
    } cases[] = {
        {0, 1, 1},   // hard asked for
        {1, 1, 1},
        {1, 0, 0},   // a hard run before does not carry over
        {0, 0, 0},
    };
    TestSkipRasterizing(2);
    for (const Case& c : cases) {
        Difficulty = c.left;
        SceneRun run = {10, {}, "ScreenShot\\frame%04d.png", 5};
        run.area = 6;
        run.difficulty = c.option;
        SceneRunResult result;
        ASSERT_EQ(RunScene(run, &result), 0);
        EXPECT_EQ(Difficulty, c.played) << "left " << (int)c.left << ", option " << c.option;
        EXPECT_EQ(SceneNumber, SceneStage);
    }
    TestSkipRasterizing(0);
    Difficulty = 0;
}
