// The stage-0 boss's rows against the clock: the loop tick of each leap and attack of the rows that
// keep time rather than watch the player, and the tick the attacks' shots come out.
#include "bosses/mip/mip.h"
#include "bosses/bosses.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

int MipJumpKind(const EnemyRecord& boss)
{
    return boss.param;
}

struct BossMipTimelineTest : BossFightTest {
    float floorY = 0;

    void SetUp() override
    {
        BossFightTest::SetUp();
        StartFight(0);
        floorY = Boss().E_Y;
        UseBossSteps(ActNotingLoopTime<BossMipAct>, BossMipAttack);
    }
    void TearDown() override
    {
        Difficulty = 0;
        BossFightTest::TearDown();
    }
    // The row running from its loop's first tick, the boss standing mid-arena facing right and the
    // player on the floor at x, out of every blow's reach.
    void StartRow(int row, int group, float playerX)
    {
        ClearShots();
        SetRunningRow(row, group);
        BossLoopTime() = 0;
        StandBossStill((float)MapHalfWidth, floorY, 0);
        Boss().param = Boss().subPattern = 0;
        PlacePlayer(playerX, floorY);
        Player.muteki = 30000;
    }
};

// Row 1 leaps to a third of the arena at tick 48, seals from there at 112, leaps again at 284 and
// hops with the seal aimed down at 348 (on hard a fan at 340 first and the hop at 430); the loop
// starts over once that attack is done, its first leap again at 48.
TEST_F(BossMipTimelineTest, RowOneLeapsSealsLeapsAndHopsOnItsTicks)
{
    struct Case {
        uint8_t difficulty;
        std::vector<LoopStart> starts;
    } cases[] = {
        {0, {{48, 'J', 3}, {112, 'A', 4}, {284, 'J', 3}, {348, 'A', 5}, {48, 'J', 3}}},
        {1, {{48, 'J', 3}, {112, 'A', 4}, {284, 'J', 3}, {340, 'A', 1}, {430, 'A', 5}}},
    };
    for (const Case& c : cases) {
        Difficulty = c.difficulty;
        StartRow(1, 4, 100);
        EXPECT_EQ(RunLoopTimeline(800, MipJumpKind, c.starts.size()), c.starts) << "difficulty " << (int)c.difficulty;
    }
}

// Row 3 keeps no watch on the player: it leaps away from the centre at 48, back over it with its
// satellites at 92, away from the player at 270 and fires its beam at 320; the beam comes out when
// the attack's first four frames (6 + 6 + 108 + 6 ticks) have run.
TEST_F(BossMipTimelineTest, RowThreeLeapsThriceThenBeams)
{
    StartRow(3, 2, 100);
    std::vector<LoopStart> starts;
    int attackFrame = -1, beamFrame = -1;
    for (int f = 0; f < 470 && beamFrame < 0; f++) {
        std::vector<LoopStart> now = RunLoopTimeline(1, MipJumpKind);
        starts.insert(starts.end(), now.begin(), now.end());
        if (!now.empty() && now.back().what == 'A') attackFrame = f;
        if (LiveShots(MipActionBeam) > 0) beamFrame = f;
    }
    std::vector<LoopStart> expected = {{48, 'J', 2}, {92, 'J', 4}, {270, 'J', 5}, {320, 'A', 9}};
    EXPECT_EQ(starts, expected);
    // The attack's first tick is the frame after the script starts it.
    EXPECT_EQ(beamFrame - attackFrame, 1 + 6 + 6 + 108 + 6);
}

}  // namespace
