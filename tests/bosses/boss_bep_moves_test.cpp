// Where the stage-3 boss goes against the player: its walk up to a far player, the back dash that
// leads away from the nearer wall, the stepping slash's steps and dash at the player, the heavy
// slash carried up to the player, and the rush that stops and strikes by the player's distance.
#include <cmath>
#include "bosses/bep/bep.h"
#include "bosses/bosses.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

// The per-frame factor of a brake b at normal speed.
float Braked(float v, float b)
{
    return v * b * b * b * b;
}

struct BossBepMoveTest : BossFightTest {
    void SetUp() override
    {
        BossFightTest::SetUp();
        StartFight(3);
        Stand((float)MapHalfWidth, 0);
    }
    void TearDown() override
    {
        Difficulty = 0;
        BossFightTest::TearDown();
    }
    static void Stand(float x, uint8_t facing) { StandBossStill(x, Boss().E_Y, facing); }
    static float Forward() { return Boss().facing ? -1.0f : 1.0f; }
};

// Row 0 walks up to a player far away at 0.5 a quarter step; a player close behind the boss makes
// it dash back, away from the nearer wall when one is within 200 px: 4 a quarter step, 6 on hard.
TEST_F(BossBepMoveTest, RowZeroWalksUpOrDashesBackFromTheWall)
{
    struct Case {
        float bossX;        // 0: the arena centre, below 0: that far from the right wall
        float player;       // from the boss, which faces right
        uint8_t difficulty;
        uint8_t state;
        float dx;           // E_DX on the walk or on the back dash's first tick
    } cases[] = {
        {0, 300, 0, EnemyStateMove, 0.5f},
        {0, -300, 0, EnemyStateMove, -0.5f},
        {0, -10, 0, EnemyStateAttack, 4.0f},
        {150, -10, 0, EnemyStateAttack, 4.0f},
        {-150, -10, 0, EnemyStateAttack, -4.0f},
        {-150, -10, 1, EnemyStateAttack, -6.0f},
    };
    for (const Case& c : cases) {
        Difficulty = c.difficulty;
        float x = c.bossX == 0 ? (float)MapHalfWidth : c.bossX > 0 ? c.bossX : (float)MapWidth + c.bossX;
        Stand(x, 0);
        EnemyRecord& boss = Boss();
        SetRunningRow(0, 5);
        PlacePlayer(x + c.player, boss.E_Y);
        SCOPED_TRACE(testing::Message() << "boss at " << x << " player " << c.player);
        // A player close behind is met on the loop's first tick; a far one from tick 24.
        ScriptTick(BossBepActGroup5, 1);
        if (c.state == EnemyStateMove) ScriptTick(BossBepActGroup5, 24);
        ASSERT_EQ(boss.state, c.state);
        if (c.state == EnemyStateMove) {
            EXPECT_FLOAT_EQ(boss.E_DX, c.dx);
            continue;
        }
        ASSERT_EQ(boss.attackNumber, BepAttackBackDash);
        StepAt(BossBepAttack, Begin, BepAttackBackDash, 1, 1);
        EXPECT_FLOAT_EQ(boss.E_DX, c.dx);
    }
}

// The stepping slash steps 28 px forward on frame 0's tick 6 and dashes at the player on frame
// 3's first tick, 4 a quarter step (2 in the last row) before its brake; on hard it first hops
// back at 8 from a player within 80 px.
TEST_F(BossBepMoveTest, SteppingSlashStepsAndDashesForward)
{
    struct Case {
        uint8_t difficulty;
        uint8_t facing;
        int row;
        float player;   // how far ahead of the boss
        int frame, tick;
        float step;     // E_X moved forward by the step
        float dash;     // E_DX forward before the step's brake
    } cases[] = {
        {0, 0, 0, 300, 0, 6, 28, 0},
        {0, 1, 0, 300, 0, 6, 28, 0},
        {0, 1, 0, 300, 1, 6, 4, 0},
        {0, 0, 0, 300, 3, 1, 0, 4},
        {0, 1, 0, 300, 3, 1, 0, 4},
        {0, 1, 5, 300, 3, 1, 0, 2},
        {1, 0, 0, 60, 0, 1, 0, -8},
        {1, 1, 0, 60, 0, 1, 0, -8},
        {1, 0, 0, 100, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        Difficulty = c.difficulty;
        Stand((float)MapHalfWidth, c.facing);
        EnemyRecord& boss = Boss();
        SetRunningRow(c.row, c.row == 5 ? 1 : 5);
        PlacePlayer(boss.E_X + Forward() * c.player, boss.E_Y);
        SCOPED_TRACE(testing::Message() << "difficulty " << (int)c.difficulty << " facing " << (int)c.facing
                                        << " row " << c.row << " frame " << c.frame << " tick " << c.tick);
        Begin(BepAttackStepSlash);
        float x = boss.E_X;
        StepAt(BossBepAttack, Begin, BepAttackStepSlash, c.frame, c.tick);
        EXPECT_FLOAT_EQ(boss.E_X - x, Forward() * c.step);
        EXPECT_NEAR(boss.E_DX, Braked(Forward() * c.dash, 0.95f), 1e-4);
    }
}

// The heavy slash that follows a hit steers the boss, before its frame 3, to 96 px short of the
// player on the side it stands, and never past the player.
TEST_F(BossBepMoveTest, HeavySlashIsCarriedUpToThePlayer)
{
    struct Case {
        float player;   // from the boss
    } cases[] = {{400}, {-400}, {200}, {-250}};
    for (const Case& c : cases) {
        Stand((float)MapHalfWidth, c.player < 0 ? 1 : 0);
        EnemyRecord& boss = Boss();
        SetRunningRow(0, 5);
        float playerX = boss.E_X + c.player;
        PlacePlayer(playerX, boss.E_Y);
        Begin(BepAttackHeavySlash);
        boss.subPattern = 1;
        float target = playerX - (c.player > 0 ? 96.0f : -96.0f);
        float start = std::fabs(target - boss.E_X);
        for (int f = 0; f < 300 && boss.state == EnemyStateAttack && boss.frame < 3; f++) {
            RunFight(1);
            PlacePlayer(playerX, Player.y);
            EXPECT_GT((playerX - boss.E_X) * (c.player > 0 ? 1.0f : -1.0f), 0.0f) << "stays on its side";
        }
        SCOPED_TRACE(testing::Message() << "player " << c.player);
        EXPECT_LT(std::fabs(target - boss.E_X), start / 3) << "closed most of the way to 96 px short";
    }
}

// The rush (outside row 2) runs at 6 a quarter step, 8 on hard; on its last frame it strikes a
// player within 144 px: the back dash within 24 px, the stepping slash beyond.
TEST_F(BossBepMoveTest, RushRunsThenStrikesByThePlayersDistance)
{
    struct Case {
        uint8_t difficulty;
        uint8_t facing;
        float run;
    } runs[] = {{0, 0, 6.0f}, {0, 1, -6.0f}, {1, 0, 8.0f}, {1, 1, -8.0f}};
    for (const Case& c : runs) {
        Difficulty = c.difficulty;
        Stand((float)MapHalfWidth, c.facing);
        SetRunningRow(0, 5);
        PlacePlayer(Boss().E_X + (c.facing ? -400.0f : 400.0f), Boss().E_Y);
        StepAt(BossBepAttack, Begin, BepAttackRush, 1, 1);
        EXPECT_FLOAT_EQ(Boss().E_DX, c.run) << (int)c.difficulty << " facing " << (int)c.facing;
    }
    Difficulty = 0;
    struct Strike {
        float player;   // from the boss
        int attack;     // started on the last frame's tick 17, -1 for none
    } strikes[] = {{20, BepAttackBackDash}, {-20, BepAttackBackDash}, {100, BepAttackStepSlash},
                   {-143, BepAttackStepSlash}, {200, -1}};
    for (const Strike& s : strikes) {
        Stand((float)MapHalfWidth, 0);
        SetRunningRow(0, 5);
        PlacePlayer(Boss().E_X + s.player, Boss().E_Y);
        StepAt(BossBepAttack, Begin, BepAttackRush, 2, 17);
        int expected = s.attack < 0 ? BepAttackRush : s.attack;
        EXPECT_EQ(Boss().attackNumber, expected) << "player " << s.player;
        if (s.attack >= 0) {
            EXPECT_EQ(Boss().subPattern, 9) << "player " << s.player;
        }
    }
}

}  // namespace
