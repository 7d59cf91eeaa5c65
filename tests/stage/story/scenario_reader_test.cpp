#include <vector>
#include "platform/random.h"
#include "tests/stage/story/story_fixture.h"

namespace {
std::string Repeat(const char* text, int times)
{
    std::string s;
    for (int i = 0; i < times; i++) s += text;
    return s;
}
}   // namespace

// Each script's pages, read one after another: the grid's rows after each read.
TEST_F(StoryTest, PagesFillTheGridByTheScriptSyntax)
{
    struct Case {
        const char* name;
        std::string script;
        std::vector<std::vector<std::string>> pages;   // rows 0..2 per page
    } cases[] = {
        {"24 characters wrap to the next row", Repeat("あ", 25) + "_", {{Repeat("あ", 24), "あ", ""}}},
        {"a 73rd character starts a page", Repeat("あ", 73) + "_",
         {{Repeat("あ", 24), Repeat("あ", 24), Repeat("あ", 24)}, {"あ", "", ""}}},
        {"~ starts a row", "一~二~三_", {{"一", "二", "三"}}},
        {"% continues on the next row", "一二%三四_", {{"一二", "", ""}, {"一二", "三四", ""}}},
        {"% on the last row clears the grid", "一~二~三%四_", {{"一", "二", "三"}, {"四", "", ""}}},
        {"\\ clears the grid", "一二\\三四_", {{"一二", "", ""}, {"三四", "", ""}}},
        {"D continues the grid", "一D120二_", {{"一", "", ""}, {"一二", "", ""}}},
        {"W starts a new grid", "一W060二_", {{"一", "", ""}, {"二", "", ""}}},
        {"comments, G, N and blanks are skipped", "#note 一\r\nG N\t\r\n一_", {{"一", "", ""}}},
        {"second bytes are never controls", "ソ表~_", {{"ソ表", "", ""}}},
        {"a command lets reading go on", "<003?001一_", {{"一", "", ""}}},
        {"a waiting command stops the page", "<001?030一_", {{"", "", ""}, {"一", "", ""}}},
        {"commands 49 and above stop the page", "<049?000一_", {{"", "", ""}, {"一", "", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearStoryState();
        StartScript(c.script);
        for (size_t page = 0; page < c.pages.size(); page++) {
            if (page > 0) ReadScenarioTokens(1);
            for (int r = 0; r < 3; r++) EXPECT_EQ(Row(r), c.pages[page][r]) << "page " << page << " row " << r;
        }
    }
}

TEST_F(StoryTest, PageEndingTokensSetTheirTimersAndFlags)
{
    StartScript("一D120二_");
    EXPECT_EQ(AutoAdvanceTimer, -120);
    EXPECT_EQ(PageContinues, 1);
    ClearStoryState();
    StartScript("一W060二_");
    EXPECT_EQ(ScriptWait, 60);
    EXPECT_EQ(PageContinues, 0);
    // A '$' after text leaves the '$' for the next page, which skips it and slides the window out.
    ClearStoryState();
    StartScript("一$二_");
    EXPECT_EQ(PageBreakPending, 1);
    EXPECT_EQ(*ScriptCursor, '$');
    ReadScenarioTokens(1);
    EXPECT_EQ(MessageWindowSlide, -12);
    EXPECT_EQ(Row(0), "二");
    // After a '$' the first command hides the window and later ones stop its slide.
    ClearStoryState();
    StartScript("一$<003?000<004?000<008?000>1A0二_");
    ReadScenarioTokens(1);
    EXPECT_EQ(MessageWindowSlide, 0);
    EXPECT_EQ(MessageWindowHidden, 0);   // the speaker token brings it back
    EXPECT_EQ(PageBreakPending, 0);
}

TEST_F(StoryTest, TheWindowExtentFollowsThePage)
{
    StartScript(Repeat("あ", 10) + "~" + Repeat("い", 4) + "\\" + Repeat("う", 30) + "_");
    EXPECT_EQ(MessageRows, 2);
    EXPECT_EQ(MessageColumns, 10);
    ReadScenarioTokens(1);
    EXPECT_EQ(MessageRowsBefore, 2);
    EXPECT_EQ(MessageColumnsBefore, 10);
    EXPECT_EQ(MessageRows, 2);
    EXPECT_EQ(MessageColumns, 24);
}

TEST_F(StoryTest, SpeakerTokensPlaceTheWindowAndPortraits)
{
    struct Case {
        const char* token;
        int anchor, side;
        uint16_t portrait;
    } cases[] = {
        {">1A0", 1, 0, 1},  {">2J0", 2, 1, 10}, {">3P0", 3, 0, 0},
        {">4K0", 4, 1, 'K'},   // K to O keep their code: no face has it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        ClearStoryState();
        StartScript(std::string(c.token) + "一_");
        EXPECT_EQ(MessageWindowAnchor, c.anchor);
        EXPECT_EQ(SpeakerSide, c.side);
        EXPECT_EQ(SpeakerPortraits[c.side], c.portrait);
        EXPECT_EQ(SpeakerPortraits[1 - c.side], NoPortrait);
    }
    StartScript(">1A0E一_");
    EXPECT_EQ(SpeakerPortraits[0], NoPortrait);
}

TEST_F(StoryTest, StartMessagePointsAtTheBlockOrTheEventScript)
{
    SetTalkFile("head&>1A0零_&>1A0一_&>2B0二_");
    EXPECT_EQ(ACT_TEXT_COUNT, 3);
    ScenarioPart = 5;
    StartMessage(1, 5);
    EXPECT_EQ(std::string(ScriptCursor, 4), ">1A0");
    EXPECT_EQ(ScriptCursor, TalkBuffer + TalkBlockOffsets[1]);
    EXPECT_EQ(MessageWindowSlide, 12);
    EXPECT_EQ(CurrentTalkBlock, 1);
    // A block the file lacks starts a script that ends at once.
    StartMessage(3, 5);
    EXPECT_EQ(*ScriptCursor, 0);
    EXPECT_EQ(StepToEnd(40), 18);
    LetterboxFlag = 0;
    StartMessage(0, 2);
    EXPECT_EQ(ScriptCursor, ScenarioEventBuffer);
    EXPECT_EQ(LetterboxFlag, 1);
}

TEST_F(StoryTest, WaitsHoldTheNextPageForTheirValueLessOne)
{
    struct Case {
        const char* script;
        int frames;           // after the page's own frame
        const char* next;     // row 0 of the next page
    } cases[] = {
        {"一W060二_", 59, "二"},
        {"一D120二_", 119, "一二"},
        {"一<013?030二_", 0, "一二"},   // command 13 lets the page go on, then holds the next
        {"一<001?045二_", 44, "二"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ClearStoryState();
        StartScript(c.script);
        Step();   // the story step of the page's own frame
        for (int f = 1; f < c.frames; f++) Step();
        if (c.frames > 0) {
            EXPECT_NE(Row(0), c.next);
            Step();
        }
        EXPECT_EQ(Row(0), c.next);
    }
}

TEST_F(StoryTest, PlayerTurnsThePageAfterSixteenFramesWithDecideOrAHeldCancel)
{
    StartScript("一\\二\\三_");
    for (int f = 0; f < 17; f++) {
        HeldButton0.slot[1] = 1;
        Step();
    }
    EXPECT_EQ(Row(0), "一");   // decide pressed while the page settles does nothing
    HeldButton0.slot[1] = 2;   // held, not pressed
    Step();
    EXPECT_EQ(Row(0), "一");
    HeldButton0.slot[1] = 1;
    Step();
    EXPECT_EQ(Row(0), "二");
    HeldButton0.slot[1] = 0;
    for (int f = 0; f < 17; f++) Step();
    HeldButton1.slot[1] = 16;
    Step();
    EXPECT_EQ(Row(0), "二");
    HeldButton1.slot[1] = 17;
    Step();
    EXPECT_EQ(Row(0), "三");
    HeldButton1.slot[1] = 0;
    // At the end mark the talk reports its end; it does not read past it.
    for (int f = 0; f < 17; f++) EXPECT_EQ(Step(), 0);
    HeldButton0.slot[1] = 1;
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(*ScriptCursor, '_');
}

TEST_F(StoryTest, SituationLinesTurnByThemselvesByTheirRows)
{
    // Two rows: 150 + 120 frames less the one of the turn.
    SetTalkFile("&一~二\\三_");
    ScenarioPart = 5;
    StartMessage(0, 5);
    ReadScenarioTokens(5);
    EXPECT_EQ(AutoAdvanceTimer, -270);
    Step();
    for (int f = 1; f < 269; f++) Step();
    EXPECT_EQ(Row(0), "一");
    Step();
    EXPECT_EQ(Row(0), "三");
    EXPECT_EQ(AutoAdvanceTimer, -209);   // one row, counted once this frame
}

TEST_F(StoryTest, SituationLinesWaitOnTheStageSequences)
{
    struct Case {
        const char* name;
        void (*set)();
        int result;
        bool steps;   // whether the frame counted
    } cases[] = {
        {"paused", [] { PauseMenuOpen = 1; }, 0, false},
        {"paused while blown away", [] { PauseMenuOpen = 1; Player.state = PlayerStateBlownAway; }, 0, true},
        {"the boss was hit", [] { BossTalkTimer = 96; }, 1, false},
        {"the boss is falling", [] { BossDefeatTimer = 5; }, 0, false},
        {"the stage is cleared", [] { StageClearTimer = 5; }, 0, false},
        {"the prologue's pictures run", [] { Stage9SequenceFlag = 1; }, 0, false},
        {"a skip runs", [] { TalkSkipTimer = 3; }, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearStoryState();
        SetTalkFile("&一\\二_");
        ScenarioPart = 5;
        StartMessage(0, 5);
        ReadScenarioTokens(5);
        c.set();
        int timer = AutoAdvanceTimer;
        EXPECT_EQ(Step(), c.result);
        EXPECT_EQ(AutoAdvanceTimer, c.steps ? timer + 1 : timer);
    }
}

TEST_F(StoryTest, HiddenWindowLinesWaitForDecideOrAHeldCancel)
{
    SetTalkFile("&一\\二_");
    ScenarioPart = 5;
    InputRoutingMode = RoutingHidden;
    StartMessage(0, 5);
    ReadScenarioTokens(5);
    for (int f = 0; f < 400; f++) Step();
    EXPECT_EQ(Row(0), "一");
    HeldButton1.slot[0] = 17;
    Step();
    EXPECT_EQ(Row(0), "二");
}

TEST_F(StoryTest, PauseDuringATalkStartsTheSkipOnlyOnThePressFrame)
{
    struct Case {
        int stage, held, skip;
    } cases[] = {{1, 1, 1}, {1, 2, 0}, {9, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage * 10 + c.held);
        ClearStoryState();
        StageNumber = c.stage;
        StartScript("一\\二_");
        HeldButton6.slot[1] = c.held;
        Step();
        EXPECT_EQ(TalkSkipTimer, c.skip);
    }
}

TEST_F(StoryTest, StepsCountTheAutoMovesAndThePageFrames)
{
    StartScript("<018?005一_");
    EXPECT_EQ(AutoMove_R[2], 5);
    for (int f = 0; f < 3; f++) Step();
    EXPECT_EQ(AutoMove_R[2], 2);
    EXPECT_EQ(PageShownFrames, 3);
}

// A talk can always end: a script without its end mark or with a stray byte before the mark
// ends at the end of its text.
TEST_F(StoryTest, ScriptsWithoutTheirEndMarkEndAtTheEndOfTheText)
{
    const char* scripts[] = {"一\\二", "一\\a_", "一\\\x82"};
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        ClearStoryState();
        StartScript(script);
        HeldButton0.slot[1] = 1;
        EXPECT_GT(StepToEnd(100), 0);
    }
}
