// The stage-3 boss's clock-kept rows: the loop tick of each leap and attack of rows 1 and 2, and
// the branch row 2 takes at tick 600 by how far away the player stands.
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

}  // namespace
