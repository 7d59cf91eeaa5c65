// The stage-3 boss's clock-kept rows: the loop tick of each leap and attack of rows 0 to 5, and
// the branch each row takes by how far away the player stands, where it stands and on which level.
#include "bosses/bep/bep.h"
#include "bosses/bosses.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

int BepJumpKind(const EnemyRecord& boss)
{
    return boss.param;
}

struct BossBepTimelineTest : BossFightTest {
    float floorY = 0;

    void SetUp() override
    {
        BossFightTest::SetUp();
        StartFight(3);
        floorY = Boss().E_Y;
        UseBossSteps(ActNotingLoopTime<BossBepAct>, BossBepAttack);
    }
    void TearDown() override
    {
        Difficulty = 0;
        BossFightTest::TearDown();
    }
    // The row running from the loop tick given, the boss standing mid-arena facing right, the
    // player on the floor at x and out of every blow's reach.
    void StartRow(int row, int group, int tick, float playerX, int16_t subPattern)
    {
        ClearShots();
        SetRunningRow(row, group);
        BossLoopTime() = (uint16_t)tick;
        StandBossStill((float)MapHalfWidth, floorY, 0);
        Boss().param = 0;
        Boss().subPattern = subPattern;
        Boss().playerZone = 0;
        PlacePlayer(playerX, floorY);
        Player.muteki = 30000;
    }
};

// Row 1 casts its charged orb at tick 12, leaps across at 240 and, on every third loop, rushes at
// 320; on hard the leap and the rush come 60 ticks sooner.
TEST_F(BossBepTimelineTest, RowOneCastsLeapsAndRushesOnItsTicks)
{
    struct Case {
        uint8_t difficulty;
        std::vector<LoopStart> starts;
    } cases[] = {
        {0, {{12, 'A', BepAttackOrb}, {240, 'J', BepJumpTransition}, {320, 'A', BepAttackRush}}},
        {1, {{12, 'A', BepAttackOrb}, {180, 'J', BepJumpTransition}, {260, 'A', BepAttackRush}}},
    };
    for (const Case& c : cases) {
        Difficulty = c.difficulty;
        StartRow(1, 4, 0, 100, 1);   // the loop that ends in the rush
        EXPECT_EQ(RunLoopTimeline(400, BepJumpKind, c.starts.size()), c.starts) << "difficulty " << (int)c.difficulty;
    }
}

// Row 2 leaps back toward the wall at tick 48, calls its beacons at 92 and rushes along them at 320.
TEST_F(BossBepTimelineTest, RowTwoLeapsCallsItsBeaconsAndRushes)
{
    StartRow(2, 3, 0, 100, 0);
    std::vector<LoopStart> expected = {
        {48, 'J', BepJumpToWall}, {92, 'A', BepAttackBeacons}, {320, 'A', BepAttackRush}};
    EXPECT_EQ(RunLoopTimeline(400, BepJumpKind, expected.size()), expected);
}

// At tick 600 row 2 leaps at a player more than 400 px away and cuts at one within 160 px, on either
// side; between the two it only walks up.
TEST_F(BossBepTimelineTest, RowTwoLeapsAtAFarPlayerAndCutsANearOne)
{
    struct Case {
        float playerOffset;   // from the boss
        LoopStart start;
    } cases[] = {
        {450, {600, 'J', BepJumpTransition}},
        {-450, {600, 'J', BepJumpTransition}},
        {120, {600, 'A', BepAttackStepSlash}},
        {-120, {600, 'A', BepAttackStepSlash}},
        {350, {0, ' ', 0}},
        {-390, {0, ' ', 0}},
    };
    for (const Case& c : cases) {
        StartRow(2, 3, 599, (float)MapHalfWidth + c.playerOffset, 0);
        std::vector<LoopStart> starts = RunLoopTimeline(3, BepJumpKind, 1);
        std::vector<LoopStart> expected;
        if (c.start.what != ' ') expected.push_back(c.start);
        EXPECT_EQ(starts, expected) << c.playerOffset;
        EXPECT_EQ(Boss().facing, c.playerOffset < 0 ? 1 : 0) << c.playerOffset << ": it turns to the player";
    }
}

// Row 0 after the zone choice: in the middle zone it rushes at once; close in front it cuts from
// tick 8 unless the player stands in zone 9, where it dashes back; close behind it rises in a
// slash by tick 16, or dashes back from a player within 16 px or in zone 9.
TEST_F(BossBepTimelineTest, RowZeroTakesTheBranchOfTheZoneItChose)
{
    struct Case {
        int16_t subPattern;
        int zone;
        int tick;
        float playerOffset;
        LoopStart start;
    } cases[] = {
        {1, 7, 5, 200, {5, 'A', BepAttackRush}},
        {1, 7, 12, 200, {12, 'A', BepAttackRush}},
        {2, 8, 3, 60, {8, 'A', BepAttackStepSlash}},
        {2, 9, 3, 60, {8, 'A', BepAttackBackDash}},
        {3, 12, 5, -60, {5, 'A', BepAttackRisingSlash}},
        {3, 12, 5, -10, {5, 'A', BepAttackBackDash}},
        {3, 9, 16, -60, {16, 'A', BepAttackBackDash}},
    };
    for (const Case& c : cases) {
        StartRow(0, 5, c.tick - 1, (float)MapHalfWidth + c.playerOffset, c.subPattern);
        Boss().playerZone = (uint8_t)c.zone;
        EXPECT_EQ(RunLoopTimeline(12, BepJumpKind, 1), std::vector<LoopStart>{c.start})
            << "branch " << c.subPattern << " zone " << c.zone << " tick " << c.tick;
    }
}

// Past their windows the row-0 branches start nothing and go back to tick 0 for a new choice.
TEST_F(BossBepTimelineTest, RowZeroBranchesStartNothingPastTheirWindows)
{
    struct Case {
        int16_t subPattern;
        int tick;
    } cases[] = {{1, 13}, {2, 17}, {3, 17}};
    for (const Case& c : cases) {
        StartRow(0, 5, c.tick - 1, (float)MapHalfWidth + 60, c.subPattern);
        Boss().playerZone = 8;
        EXPECT_EQ(RunLoopTimeline(1, BepJumpKind), std::vector<LoopStart>{}) << "branch " << c.subPattern;
        EXPECT_LE(BossLoopTime(), 1) << "branch " << c.subPattern;
    }
}

// Row 3 from its 'after the cut' branch, the boss facing right 150 px right of the centre: at tick
// 32 a close player in front (zone 8) meets the back dash, one close behind (zone 12) turns the row
// to its rising-slash branch, a middle one (zone 4) back to its walk at tick 15; at tick 246 a player
// more than 350 px away brings the bolts, a nearer one nothing.
TEST_F(BossBepTimelineTest, RowThreeChoosesByZoneAfterACutAndCallsBoltsAtAFarPlayer)
{
    struct Case {
        int tick;
        float playerOffset;
        LoopStart start;
        int16_t branchAfter;
    } cases[] = {
        {32, 60, {32, 'A', BepAttackBackDash}, 0},
        {32, -60, {0, ' ', 0}, 3},
        {32, 200, {0, ' ', 0}, 0},
        {246, 450, {246, 'A', BepAttackBolts}, 0},
        {246, -450, {246, 'A', BepAttackBolts}, 0},
        {246, 300, {0, ' ', 0}, 9},
    };
    for (const Case& c : cases) {
        StartRow(3, 2, c.tick - 1, (float)MapHalfWidth + 150 + c.playerOffset, 9);
        Boss().E_X = (float)MapHalfWidth + 150;
        std::vector<LoopStart> expected;
        if (c.start.what != ' ') expected.push_back(c.start);
        EXPECT_EQ(RunLoopTimeline(1, BepJumpKind), expected) << c.tick << " " << c.playerOffset;
        if (c.start.what == ' ') {
            EXPECT_EQ(Boss().subPattern, c.branchAfter) << c.tick << " " << c.playerOffset;
            if (c.branchAfter == 0) {
                EXPECT_EQ(BossLoopTime(), c.tick == 32 ? 15 : 0) << c.tick << " " << c.playerOffset;
            }
        }
    }
}

// Row 3's cut from the close branch comes at tick 8 while the boss's life is above half.
TEST_F(BossBepTimelineTest, RowThreeCutsAtTickEight)
{
    StartRow(3, 2, 3, (float)MapHalfWidth + 60, 2);
    Boss().playerZone = 8;
    EXPECT_EQ(RunLoopTimeline(12, BepJumpKind, 1), (std::vector<LoopStart>{{8, 'A', BepAttackStepSlash}}));
}

// Row 3's walking branch calls the bolts at tick 16 on a player more than 390 px away, level, only
// when the boss stands more than 100 px off the centre.
TEST_F(BossBepTimelineTest, RowThreeCallsBoltsAtTickSixteenOffTheCentre)
{
    struct Case {
        float bossOffset;   // from the centre
        float playerOffset; // from the boss
        bool bolts;
    } cases[] = {
        {150, -450, true},
        {-150, 450, true},
        {60, -450, false},
    };
    for (const Case& c : cases) {
        StartRow(3, 2, 15, (float)MapHalfWidth + c.bossOffset + c.playerOffset, 0);
        Boss().E_X = (float)MapHalfWidth + c.bossOffset;
        std::vector<LoopStart> expected;
        if (c.bolts) expected.push_back({16, 'A', BepAttackBolts});
        EXPECT_EQ(RunLoopTimeline(1, BepJumpKind), expected) << c.bossOffset << " " << c.playerOffset;
    }
}

// Row 4 dashes back at tick 48, cuts a player within 120 px from 240, leaps at one more than 400 px
// away at 700 or cuts one within 160 px, and at 780 calls the bolts at a player more than 400 px
// away (250 px on hard).
TEST_F(BossBepTimelineTest, RowFourDashesCutsLeapsAndCallsBoltsOnItsTicks)
{
    struct Case {
        uint8_t difficulty;
        int tick;
        float playerOffset;
        LoopStart start;
    } cases[] = {
        {0, 48, 450, {48, 'A', BepAttackBackDash}},
        {0, 240, 100, {240, 'A', BepAttackStepSlash}},
        {0, 240, -100, {240, 'A', BepAttackStepSlash}},
        {0, 700, 450, {700, 'J', BepJumpTransition}},
        {0, 700, -450, {700, 'J', BepJumpTransition}},
        {0, 700, 140, {700, 'A', BepAttackStepSlash}},
        {0, 780, 450, {780, 'A', BepAttackBolts}},
        {0, 780, 300, {0, ' ', 0}},
        {1, 780, 300, {780, 'A', BepAttackBolts}},
        {1, 780, 200, {0, ' ', 0}},
    };
    for (const Case& c : cases) {
        Difficulty = c.difficulty;
        StartRow(4, 1, c.tick - 1, (float)MapHalfWidth + c.playerOffset, 0);
        std::vector<LoopStart> expected;
        if (c.start.what != ' ') expected.push_back(c.start);
        std::vector<LoopStart> starts = RunLoopTimeline(2, BepJumpKind, 1);
        // The step before the tick may itself start something in a walking window: only the
        // named tick's start is held.
        std::vector<LoopStart> atTick;
        for (const LoopStart& s : starts)
            if (s.tick == c.tick) atTick.push_back(s);
        EXPECT_EQ(atTick, expected) << "difficulty " << (int)c.difficulty << " tick " << c.tick << " " << c.playerOffset;
    }
}

// Row 5 turns and cuts at tick 320 and, at 1120, dashes back, turned away from the centre.
TEST_F(BossBepTimelineTest, RowFiveCutsAtTickThreeTwentyAndDashesBackAtElevenTwenty)
{
    struct Case {
        int tick;
        float bossOffset;
        LoopStart start;
        uint8_t facing;
    } cases[] = {
        {320, 0, {320, 'A', BepAttackStepSlash}, 1},   // the player stands to its left
        {1120, 200, {1120, 'A', BepAttackBackDash}, 0},
        {1120, -200, {1120, 'A', BepAttackBackDash}, 1},
    };
    for (const Case& c : cases) {
        StartRow(5, 1, c.tick - 3, (float)MapHalfWidth - 100, 0);
        Boss().E_X = (float)MapHalfWidth + c.bossOffset;
        EXPECT_EQ(RunLoopTimeline(6, BepJumpKind, 1), std::vector<LoopStart>{c.start}) << c.tick << " " << c.bossOffset;
        EXPECT_EQ(Boss().facing, c.facing) << c.tick << " " << c.bossOffset;
    }
}

}  // namespace
