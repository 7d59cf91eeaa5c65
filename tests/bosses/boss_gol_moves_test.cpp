// Where the stage-2 boss flies against the player and the arena: the phase-change flights to
// their marks, row 1's glide to the point of its variant on its own side, the dive steered onto
// the player, and the lunge that backs off and then claws at the player's height.
#include <cmath>
#include "bosses/gol/gol.h"
#include "bosses/bosses.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

constexpr float BossY = 300.0f;

struct BossGolMoveTest : BossFightTest {
    void SetUp() override
    {
        BossFightTest::SetUp();
        StartFight(2);
        Hover(0, 0);
    }
    void TearDown() override
    {
        Difficulty = 0;
        StartKeptBossChoicesAfresh();
        BossFightTest::TearDown();
    }
    // The boss hovering at a place from the centre, still, facing as given.
    static void Hover(float fromCentre, uint8_t facing)
    {
        EnemyRecord& boss = Boss();
        SlowMotion = SlowMotionPhase = 0;
        GlobalHitStop = 0;
        boss.state = EnemyStateGround;
        boss.landingTimer = 0;
        boss.airborne = 0;
        boss.E_X = (float)MapHalfWidth + fromCentre;
        boss.E_Y = BossY;
        boss.E_DX = boss.E_DY = 0;
        boss.facing = facing;
        boss.param = boss.subPattern = 0;
        boss.hitStop = 0;
        boss.E_AMOR = 0;
    }
};

// A used-up row sends the boss flying: after row 0 to 200 px from the wall across the centre at
// height 250, after row 3 to 200 px from the wall on its own side down at 446, after row 2 to the
// centre at 446. Each eases there, taking a 60th (40th, 30th for the centre) of the way a step.
TEST_F(BossGolMoveTest, PhaseChangeFlightsHeadForTheirMarks)
{
    struct Case {
        uint8_t group;
        float fromCentre;
        int wallSide;   // the mark: -1 200 px from the left wall, 1 from the right, 0 the centre
        float y;
        float xSteps, ySteps;
    } cases[] = {
        {4, -100, 1, 250, 60, 40},
        {4, 100, -1, 250, 60, 40},
        {1, 100, 1, 446, 60, 40},
        {1, -100, -1, 446, 60, 40},
        {2, -300, 0, 446, 40, 30},
        {2, 300, 0, 446, 40, 30},
    };
    for (const Case& c : cases) {
        Hover(c.fromCentre, 0);
        EnemyRecord& boss = Boss();
        boss.phaseGroup = c.group;
        boss.E_LIFE = 0;
        boss.E_TIME = 1;
        PhaseSlot().active = 0;
        float x = boss.E_X, y = boss.E_Y;
        BossGolAct(boss);
        SCOPED_TRACE(testing::Message() << "group " << (int)c.group << " from the centre " << c.fromCentre);
        ASSERT_EQ(boss.state, EnemyStateAir);
        float markX = c.wallSide == 0 ? (float)MapHalfWidth : c.wallSide > 0 ? (float)MapWidth - 200 : 200.0f;
        // The step moved the boss by its new velocity.
        EXPECT_NEAR(boss.E_X - x, 4 * (markX - x) / c.xSteps, 1e-3);
        EXPECT_NEAR(boss.E_Y - y, 4 * (c.y - y) / c.ySteps, 1e-3);
    }
}

// Row 1 glides, ticks 2 to 63 of its loop, toward its variant's point on the side it is on: high
// (200 px from the wall at 200) or low (120 px from the wall at 390, or 380).
TEST_F(BossGolMoveTest, RowOneGlidesToItsVariantsPointOnItsSide)
{
    struct Case {
        int16_t variant;
        float fromCentre;
        float wallGap, y;
    } cases[] = {
        {0, 200, 200, 200}, {0, -200, 200, 200}, {1, 200, 120, 390}, {1, -200, 120, 390}, {2, -200, 120, 380},
    };
    for (const Case& c : cases) {
        Hover(c.fromCentre, c.fromCentre > 0 ? 1 : 0);
        EnemyRecord& boss = Boss();
        SetRunningRow(1, 4);
        boss.subPattern = c.variant;
        ScriptTick(BossGolActGroup4, 1);
        SCOPED_TRACE(testing::Message() << "variant " << c.variant << " from the centre " << c.fromCentre);
        ASSERT_EQ(boss.state, EnemyStateAir);
        ScriptTick(BossGolActGroup4, 2);
        float markX = c.fromCentre > 0 ? (float)MapWidth - c.wallGap : c.wallGap;
        EXPECT_NEAR(boss.E_DX, (markX - boss.E_X) / 50, 1e-4);
        EXPECT_NEAR(boss.E_DY, (c.y - boss.E_Y) / 60, 1e-4);
    }
}

// The dive turns the boss to the player through frame 2 and steers it at the player's x, the
// harder the earlier the frame: a 20th of the gap on frame 0, a 60th on 1, a 140th on 3.
TEST_F(BossGolMoveTest, DiveSteersOntoThePlayer)
{
    struct Case {
        int frame;
        float player;   // from the boss
        float steps;
        bool turns;
    } cases[] = {
        {0, 300, 20, true}, {0, -300, 20, true}, {1, -200, 60, true}, {2, 200, 100, true}, {3, -200, 140, false},
    };
    for (const Case& c : cases) {
        Hover(0, c.player < 0 ? 0 : 1);   // facing away from the player
        EnemyRecord& boss = Boss();
        PlacePlayer(boss.E_X + c.player, 448);
        Begin(GolAttackDive);
        boss.E_DY = -0.75f;
        boss.airborne = 1;
        uint8_t away = boss.facing;
        StepAt(BossGolAttack, Begin, GolAttackDive, c.frame, 1);
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " player " << c.player);
        EXPECT_NEAR(boss.E_DX, c.player / c.steps, 1e-4);
        EXPECT_EQ(boss.facing, c.turns ? (c.player < 0 ? 1 : 0) : away);
    }
}

// The lunge backs off at 4 a quarter step, against its facing, then claws forward at 5.5 and at
// the player's height: a 60th of the height gap a step, a 20th on hard.
TEST_F(BossGolMoveTest, LungeBacksOffThenClawsAtThePlayersHeight)
{
    struct Case {
        uint8_t difficulty;
        uint8_t facing;
        float below;   // how far the player is below the boss
        float steps;
    } cases[] = {{0, 0, 120, 60}, {0, 1, 120, 60}, {1, 0, 120, 20}, {0, 1, -60, 60}};
    for (const Case& c : cases) {
        Difficulty = c.difficulty;
        Hover(0, c.facing);
        EnemyRecord& boss = Boss();
        float s = c.facing ? -1.0f : 1.0f;
        PlacePlayer(boss.E_X + s * 200, boss.E_Y + c.below);
        SCOPED_TRACE(testing::Message() << "difficulty " << (int)c.difficulty << " facing " << (int)c.facing);
        StepAt(BossGolAttack, Begin, GolAttackLunge, 0, 1);
        EXPECT_FLOAT_EQ(boss.E_DX, -4 * s);
        StepAt(BossGolAttack, Begin, GolAttackLunge, 5, 1);
        EXPECT_FLOAT_EQ(boss.E_DX, 5.5f * s);
        EXPECT_NEAR(boss.E_DY, c.below / c.steps, 1e-4);
    }
}

}  // namespace
