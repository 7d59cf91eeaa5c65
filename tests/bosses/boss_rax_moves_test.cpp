// Where the stage-1 boss goes against the player: the glide to the firing point across from the
// player, the last row's dashes turned at the player, and the hop at a row's end that carries it
// back toward the centre before it turns to the player for the phase change.
#include <cmath>
#include "bosses/bosses.h"
#include "tests/bosses/boss_rax_fight_fixture.h"

namespace {

struct BossRaxMoveTest : BossRaxFightBase {};

// The glide turns the boss on its first tick to face the half of the arena the player is in and
// carries it to 350 px high at the far tenth-line: 7/10 of the width facing left, 3/10 facing
// right, where the dash loop then starts.
TEST_F(BossRaxMoveTest, GlideSettlesAcrossFromThePlayer)
{
    struct Case {
        float playerFraction;   // of the arena width
        uint8_t facing;
        int tenths;             // where it settles
    } cases[] = {{0.2f, 1, 7}, {0.45f, 1, 7}, {0.55f, 0, 3}, {0.9f, 0, 3}};
    for (const Case& c : cases) {
        Stand((float)MapHalfWidth);
        Boss().airborne = 1;
        Boss().E_Y -= 100;
        Boss().facing = 1 - c.facing;
        PlacePlayer((float)MapWidth * c.playerFraction, floorY);
        StartAttack(RaxAttackDash, RaxDashGlide);
        SCOPED_TRACE(testing::Message() << "player at " << c.playerFraction);
        RunAttack(RaxAttackDash, 400);
        ASSERT_EQ(Boss().attackNumber, RaxAttackSlashLoop);
        EXPECT_EQ(Boss().facing, c.facing);
        // It covers a 24th of the remaining way a tick, so it stops a few px short.
        EXPECT_NEAR(Boss().E_X, (float)(c.tenths * (MapWidth / 10)), 8.0f);
        EXPECT_NEAR(Boss().E_Y, 350.0f, 4.0f);
    }
}

// The dash loop turns the boss to the player on tick 16 of its long frame and dashes forward, at
// the player: 3 on the first dash and 3.5 on the second; on hard 6, then 5 at a player 128 px or
// more away and 3 at a closer one.
TEST_F(BossRaxMoveTest, SlashLoopDashesAtThePlayer)
{
    struct Case {
        uint8_t difficulty;
        float playerOffset;   // from the boss
        float firstDash, secondDash;
    } cases[] = {
        {0, 300, 3.0f, 3.5f},
        {0, -300, 3.0f, 3.5f},
        {1, 300, 6.0f, 5.0f},
        {1, -128, 6.0f, 5.0f},
        {1, 127, 6.0f, 3.0f},
        {1, -60, 6.0f, 3.0f},
    };
    for (const Case& c : cases) {
        Difficulty = c.difficulty;
        Stand((float)MapHalfWidth);
        EnemyRecord& boss = Boss();
        PlacePlayer(boss.E_X + c.playerOffset, floorY);
        float toward = c.playerOffset < 0 ? -1.0f : 1.0f;
        // Facing away at first: only the turn on tick 16 aims the second dash.
        boss.facing = c.playerOffset < 0 ? 0 : 1;
        SCOPED_TRACE(testing::Message() << "difficulty " << (int)c.difficulty << " player " << c.playerOffset);
        StepAt(BossRaxAttack, Begin, RaxAttackSlashLoop, 4, 1);
        EXPECT_FLOAT_EQ(boss.E_DX, -toward * c.firstDash) << "the first dash goes the way it faced";
        StepAt(BossRaxAttack, Begin, RaxAttackSlashLoop, 7, 16);
        EXPECT_EQ(boss.facing, c.playerOffset < 0 ? 1 : 0);
        StepAt(BossRaxAttack, Begin, RaxAttackSlashLoop, 7, 112);
        EXPECT_FLOAT_EQ(boss.E_DX, toward * c.secondDash);
    }
}

// At the end of rows 0 and 2's neighbours (groups 4 and 2) the boss hops backward, facing away
// from the centre, so that it travels toward the centre; once down it turns to the player and
// starts the phase change.
TEST_F(BossRaxMoveTest, RowEndHopsBackTowardTheCentreThenFacesThePlayer)
{
    struct Case {
        float bossFraction, playerFraction;
    } cases[] = {{0.25f, 0.1f}, {0.25f, 0.9f}, {0.75f, 0.1f}, {0.75f, 0.9f}};
    for (const Case& c : cases) {
        StartFight();
        SCOPED_TRACE(testing::Message() << "boss at " << c.bossFraction << " player at " << c.playerFraction);
        Stand((float)MapWidth * c.bossFraction);
        PlacePlayer((float)MapWidth * c.playerFraction, floorY);
        EndRunningRow();
        bool hopped = false;
        float centreSide = c.bossFraction < 0.5f ? 1.0f : -1.0f;
        for (int f = 0; f < 600 && Boss().state != EnemyStateAttack; f++) {
            RunFight(1);
            PlacePlayer((float)MapWidth * c.playerFraction, floorY);
            const EnemyRecord& b = Boss();
            if (b.state == EnemyStateAir && b.airborne && !hopped) {
                hopped = true;
                EXPECT_EQ(b.param, RaxJumpBack);
                EXPECT_EQ(b.facing, centreSide > 0 ? 1 : 0) << "facing away from the centre";
                EXPECT_GT(b.E_DX * centreSide, 0.0f) << "travelling toward it";
            }
        }
        EXPECT_TRUE(hopped);
        ASSERT_EQ(Boss().state, EnemyStateAttack);
        EXPECT_EQ(Boss().attackNumber, RaxAttackPhaseChange);
        EXPECT_EQ(Boss().facing, c.playerFraction * MapWidth <= Boss().E_X ? 1 : 0);
    }
}

}  // namespace
