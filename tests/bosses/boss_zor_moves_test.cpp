// Where the stage-5 boss goes against the player: the charge that turns to the player and runs
// at it, rebounding off a wall; the dash along its facing; and row 1's walk that turns at the
// walls and steps back from a dodge.
#include <cmath>
#include "bosses/zor/zor.h"
#include "bosses/bosses.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

constexpr int ZorStage = 5;

struct BossZorMoveTest : BossFightTest {
    void SetUp() override
    {
        BossFightTest::SetUp();
        StartFight(ZorStage);
        Stand((float)MapHalfWidth, 0);
    }
    void TearDown() override
    {
        Difficulty = 0;
        BossFightTest::TearDown();
    }
    static void Stand(float x, uint8_t facing)
    {
        StandBossStill(x, 512, facing);
        Boss().param = Boss().subPattern = 0;
    }
};

// The charge turns to the player through its wind-up and runs at 6 a quarter step toward it; the
// dash runs at 4 along the facing it had, wherever the player is.
TEST_F(BossZorMoveTest, ChargeRunsAtThePlayerAndTheDashAlongItsFacing)
{
    struct Case {
        uint8_t attack;
        int frame;          // the frame the run is set on
        uint8_t facing;     // before the attack
        float player;       // from the boss
        float dx;
    } cases[] = {
        {ZorAttackCharge, 1, 0, -300, -6.0f},
        {ZorAttackCharge, 1, 1, 300, 6.0f},
        {ZorAttackCharge, 1, 1, -300, -6.0f},
        {ZorAttackDash, 3, 0, -300, 4.0f},
        {ZorAttackDash, 5, 1, 300, -4.0f},
    };
    for (const Case& c : cases) {
        Stand((float)MapHalfWidth, c.facing);
        PlacePlayer(Boss().E_X + c.player, Boss().E_Y);
        SCOPED_TRACE(testing::Message() << "attack " << (int)c.attack << " facing " << (int)c.facing
                                        << " player " << c.player);
        StepAt(BossZorAttack, Begin, c.attack, 0, 2);
        StepAt(BossZorAttack, Begin, c.attack, c.frame, 1);
        EXPECT_FLOAT_EQ(Boss().E_DX, c.dx);
        EXPECT_FLOAT_EQ(Boss().E_DY, 0.0f);
    }
}

// A charge that reaches the wall it runs at (within 40 px) bounces off: 1.5 back from the wall
// and 2 up, into its recovery frame.
TEST_F(BossZorMoveTest, ChargeReboundsOffTheWall)
{
    struct Case {
        float x;
        uint8_t facing;
        float dx;
    } cases[] = {{30, 1, 1.5f}, {-30, 0, -1.5f}};
    for (const Case& c : cases) {
        float x = c.x > 0 ? c.x : (float)MapWidth + c.x;
        Stand(x, c.facing);
        PlacePlayer(c.facing ? x - 20 : x + 20, Boss().E_Y);
        SCOPED_TRACE(testing::Message() << "at " << x);
        StepAt(BossZorAttack, Begin, ZorAttackCharge, 1, 2);
        EXPECT_EQ(Boss().frame, 2);
        EXPECT_FLOAT_EQ(Boss().E_DX, c.dx);
        EXPECT_FLOAT_EQ(Boss().E_DY, -2.0f);
    }
}

// Row 1's walk goes along the facing at its growing speed and turns round within 96 px of a
// wall; knocked out of its walk it stands until tick 8, then steps back at 4.
TEST_F(BossZorMoveTest, RowOneWalkTurnsAtTheWallsAndStepsBack)
{
    struct Case {
        float x;            // below 0: from the right wall
        uint8_t facing;
        uint8_t facingAfter;
    } walks[] = {{(float)0, 0, 0}, {0, 1, 1}, {-90, 0, 1}, {90, 1, 0}};
    for (const Case& c : walks) {
        float x = c.x == 0 ? (float)MapHalfWidth : c.x > 0 ? c.x : (float)MapWidth + c.x;
        Stand(x, c.facing);
        EnemyRecord& boss = Boss();
        SetRunningRow(1, 3);
        PlacePlayer(x + (c.facing ? -400.0f : 400.0f), boss.E_Y);
        boss.state = EnemyStateMove;
        boss.param = ZorPatternWalk;
        boss.speedParam = 0.5f;
        ScriptTick(BossZorActGroup3, 100);
        SCOPED_TRACE(testing::Message() << "walk at " << x << " facing " << (int)c.facing);
        EXPECT_EQ(boss.facing, c.facingAfter);
        EXPECT_GT(boss.speedParam, 0.5f);
        EXPECT_NEAR(std::fabs(boss.E_DX), boss.speedParam, 1e-4);
        EXPECT_EQ(boss.E_DX > 0, c.facing == 0) << "the step was taken along the facing it walked in";
    }
    for (uint8_t facing = 0; facing <= 1; facing++) {
        Stand((float)MapHalfWidth, facing);
        EnemyRecord& boss = Boss();
        SetRunningRow(1, 3);
        boss.state = EnemyStateAir;
        boss.param = ZorPatternWalk;
        boss.E_TIME = 8;
        ScriptTick(BossZorActGroup3, 100);
        EXPECT_FLOAT_EQ(boss.E_DX, facing ? 4.0f : -4.0f) << "facing " << (int)facing;
    }
}

}  // namespace
