/*
 * Tests BuildSituationLineTable and StartSituationLine against a 67-block talk file whose block i
 * prints its own number, so row 0 of the grid names the block that was started. Build sets the
 * stage and extra mode, then builds the table for a part. The tests then compare each kind's row,
 * the block a seeded draw picks, which kinds replace a running talk, and whether a declined line
 * leaves both the interpreter and the random stream untouched.
 */
#include <vector>
#include "platform/random.h"
#include "tests/stage/story/story_fixture.h"

namespace {
// The first SituationLineCount[kind] entries of that kind's row; entries past the count are
// ignored.
std::vector<int> TableRow(int kind)
{
    return std::vector<int>(SituationLineTable[kind], SituationLineTable[kind] + SituationLineCount[kind]);
}

// Expands inclusive ranges: {{3, 4}, {36, 38}} gives 3, 4, 36, 37, 38.
std::vector<int> Blocks(std::initializer_list<std::pair<int, int>> runs)
{
    std::vector<int> v;
    for (auto [a, b] : runs)
        for (int i = a; i <= b; i++) v.push_back(i);
    return v;
}

// A seed whose first draw of RandomInt(max) is the value wanted.
int SeedDrawing(int max, int value)
{
    // Tries seeds from 0 upward, then reseeds with the one found, so the caller's next
    // RandomInt(max) returns value. If no seed ever gives it, the loop does not end.
    for (int seed = 0;; seed++) {
        SeedRandom(seed);
        if (RandomInt(max) == value) {
            SeedRandom(seed);
            return seed;
        }
    }
}

struct SituationLinesTest : StoryTest {
    void SetUp() override
    {
        StoryTest::SetUp();
        // Blocks 0 to 66, so block 67 lies past the file.
        SetNumberedTalkFile(67);
    }
    static void Build(int stage, int part, int extraMode = ExtraModeNone)
    {
        StageNumber = stage;
        ExtraMode = (uint8_t)extraMode;
        BuildSituationLineTable(part);
    }
};
}   // namespace

TEST_F(SituationLinesTest, RowsFollowTheStageAndPart)
{
    struct Case {
        int stage, part, extraMode;
        std::vector<int> rows[5];   // kinds 1..5
    } cases[] = {
        {0, 1, 0,
         {Blocks({{3, 4}, {36, 43}}), Blocks({{22, 28}, {31, 35}}), Blocks({{17, 21}, {29, 30}, {44, 52}}),
          Blocks({{53, 62}}), Blocks({{13, 15}})}},
        {0, 2, 0, {Blocks({{12, 19}}), Blocks({{0, 11}}), Blocks({{20, 28}, {56, 58}}), Blocks({{44, 55}}), {}}},
        {2, 1, 0, {Blocks({{36, 45}}), Blocks({{24, 35}}), Blocks({{19, 23}, {60, 65}}), Blocks({{46, 59}}), {}}},
        {4, 2, 0, {Blocks({{12, 19}}), Blocks({{0, 11}}), Blocks({{20, 28}}), Blocks({{44, 58}}), {}}},
        {3, 7, 0, {Blocks({{12, 19}}), Blocks({{0, 11}}), Blocks({{20, 28}}), Blocks({{44, 55}}), {}}},
        {5, 1, 0, {{}, {}, {}, {}, {}}},
        {6, 2, 0, {{}, Blocks({{0, 4}}), {}, Blocks({{5, 9}}), {}}},
        {2, 2, ExtraModeBossPractice, {{}, {}, Blocks({{5, 10}}), {}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " part " << c.part << " mode " << c.extraMode);
        // The flag is set before every build to show that each build clears it.
        OneShotLineFlags[3] = 1;
        Build(c.stage, c.part, c.extraMode);
        for (int kind = 1; kind <= 5; kind++) EXPECT_EQ(TableRow(kind), c.rows[kind - 1]) << "kind " << kind;
        // Kind 0 is never filled in any case.
        EXPECT_EQ(SituationLineCount[0], 0);
        EXPECT_EQ(OneShotLineFlags[3], 0);
    }
}

TEST_F(SituationLinesTest, ThePrologueKeepsTheRowsAndClearsTheFlags)
{
    Build(1, 1);
    OneShotLineFlags[5] = 1;
    // The stage 9 build leaves the rows from stage 1 in place and only clears the one-shot flags.
    Build(9, 1);
    EXPECT_EQ(TableRow(1), Blocks({{36, 45}}));
    EXPECT_EQ(OneShotLineFlags[5], 0);
}

TEST_F(SituationLinesTest, APickDrawsOnceFromTheRow)
{
    Build(0, 1);
    // With the first draw fixed at 2, the feat line started is block 36, which prints "36" on row
    // 0.
    SeedDrawing(9, 2);
    StartSituationLine(SituationFeat, 0);
    EXPECT_EQ(ScenarioPart, 5);
    EXPECT_EQ(CurrentTalkBlock, 36);
    EXPECT_EQ(Row(0), "36");
}

TEST_F(SituationLinesTest, DefeatLinesFollowTheCause)
{
    struct Case {
        int stage, cause, battle;
        int low, high;
    } cases[] = {
        {1, 3, 0, 58, 59}, {4, 3, 1, 58, 59}, {1, 2, 1, 56, 57}, {1, 2, 0, 57, 59},
        {1, 1, 0, 57, 59}, {2, 1, 0, 46, 59}, {1, 0, 0, 46, 59},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " cause " << c.cause);
        // Eight seeds per case: every pick must fall in the range the defeat cause, stage and
        // battle time allow.
        for (int seed = 0; seed < 8; seed++) {
            ScenarioPart = 0;
            Build(c.stage, 1);
            BOSS_BATTLETIME = c.battle;
            Player.defeatCause = (uint8_t)c.cause;
            SeedRandom(seed);
            StartSituationLine(SituationDefeat, 0);
            EXPECT_EQ(ScenarioPart, 5);
            EXPECT_GE(CurrentTalkBlock, c.low);
            EXPECT_LE(CurrentTalkBlock, c.high);
        }
    }
}

// Only a given line and a defeat line replace a running talk; the rest wait their turn.
TEST_F(SituationLinesTest, RunningTalksAreReplacedOnlyByGivenAndDefeatLines)
{
    struct Case {
        int kind;
        bool replaces;
    } cases[] = {{SituationGiven, true}, {SituationFeat, false}, {SituationHurt, false}, {SituationChatter, false},
                 {SituationDefeat, true}, {SituationTargetMove, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Build(0, 1);
        // A part 1 talk is running with its first page shown.
        StartScript("一\\二_", 1);
        const char* cursor = ScriptCursor;
        StartSituationLine(c.kind, 7);
        EXPECT_EQ(ScenarioPart, c.replaces ? 5 : 1);
        if (!c.replaces) {
            // A line that waits leaves the running talk's cursor where it was.
            EXPECT_EQ(ScriptCursor, cursor);
        }
    }
}

// A declined line leaves the interpreter exactly as it was: no part, no cursor move, no page.
TEST_F(SituationLinesTest, DeclinedLinesLeaveTheInterpreterAlone)
{
    struct Case {
        const char* name;
        int stage, extraMode, battle, kind, block;
        uint8_t bossState;
        int draws;   // random draws the decision makes
    } cases[] = {
        {"score attack", 1, ExtraModeScoreAttack, 1, SituationGiven, 3, EnemyStateGround, 0},
        {"boss practice takes no feats", 2, ExtraModeBossPractice, 1, SituationFeat, 0, EnemyStateGround, 0},
        {"boss practice after the boss fell", 2, ExtraModeBossPractice, 1, SituationChatter, 0, EnemyStateDefeat, 0},
        {"no chatter on stage 6", 6, 0, 1, SituationChatter, 0, EnemyStateGround, 0},
        {"stage 5 before the battle: hurt", 5, 0, 0, SituationHurt, 0, EnemyStateGround, 0},
        {"stage 5 before the battle: defeat", 5, 0, 0, SituationDefeat, 0, EnemyStateGround, 0},
        {"an empty feat row draws once", 5, 0, 1, SituationFeat, 0, EnemyStateGround, 1},
        {"kinds above 5", 1, 0, 1, 9, 0, EnemyStateGround, 0},
        {"a block past the file", 1, 0, 1, SituationGiven, 67, EnemyStateGround, 0},
        {"a negative block", 1, 0, 1, SituationGiven, -1, EnemyStateGround, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearStoryState();
        SetNumberedTalkFile(67);
        Build(c.stage, 1, c.extraMode);
        BOSS_BATTLETIME = c.battle;
        EnemyRecords[0].state = c.bossState;
        const char* cursor = ScriptCursor;
        // StartSituationLine runs after seed 11 and the next draw is recorded. The stream is then
        // reseeded, c.draws values are consumed and the next draw is compared. A match shows the
        // decision made exactly c.draws draws.
        SeedRandom(11);
        StartSituationLine(c.kind, c.block);
        int next = RandomInt(1000);
        SeedRandom(11);
        for (int i = 0; i < c.draws; i++) RandomInt(0);
        EXPECT_EQ(RandomInt(1000), next) << "draws";
        // Part 0 and an unmoved cursor: no talk was started.
        EXPECT_EQ(ScenarioPart, 0);
        EXPECT_EQ(ScriptCursor, cursor);
    }
}
