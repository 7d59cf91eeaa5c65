// How the stage-3 boss looks in each of its states, read from the draw trace: the picture (the image
// file of an action and its cell) each state, attack, frame and clock shows.
#include "bosses/bep/bep.h"
#include "bosses/bosses.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

struct BossBepLooksTest : BossFightTest {
    void SetUp() override
    {
        BossFightTest::SetUp();
        StartFight(3);
    }
};

// The pose table, with the boss facing right: which cell of which action's pictures each state
// shows.
TEST_F(BossBepLooksTest, EachStateShowsItsCell)
{
    struct Case {
        const char* name;
        uint8_t state, action, attack, frame;
        int32_t time;
        int16_t param;
        uint8_t airborne, landing;
        float dy;
        int shownAction, shownCell;
    } cases[] = {
        {"standing", EnemyStateGround, 0, 0, 0, 30, 0, 0, 0, 0, 0, 0},
        {"landing", EnemyStateGround, 0, 0, 0, 0, 0, 0, 9, 0, 2, 11},
        {"landing hard", EnemyStateGround, 0, 0, 0, 0, 0, 0, 3, 0, 2, 12},
        {"walking", EnemyStateMove, 1, 0, 0, 44, 0, 0, 0, 0, 1, 5},
        {"crouching to jump", EnemyStateAir, 2, 0, 0, 4, 0, 0, 0, 0, 2, 1},
        {"top of a jump", EnemyStateAir, 2, 0, 0, 9, 0, 1, 0, 0.2f, 2, 6},
        {"rising", EnemyStateAir, 2, 0, 0, 9, 0, 1, 0, -1, 2, 5},
        {"falling", EnemyStateAir, 2, 0, 0, 9, 0, 1, 0, 1, 2, 9},
        {"knocked back", EnemyStateKnockback, 3, 0, 0, 27, 0, 0, 0, 0, 3, 1},
        {"knocked back, late", EnemyStateKnockback, 3, 0, 0, 40, 0, 0, 0, 0, 3, 2},
        {"defeated", EnemyStateDefeat, 4, 0, 0, 27, 0, 0, 0, 0, 3, 1},
        {"back dash, set", EnemyStateAttack, 11, BepAttackBackDash, 0, 2, 0, 0, 0, 0, 11, 5},
        {"back dash, running", EnemyStateAttack, 11, BepAttackBackDash, 2, 4, 0, 0, 0, 0, 11, 1},
        {"back dash, stopping", EnemyStateAttack, 11, BepAttackBackDash, 4, 3, 0, 0, 0, 0, 11, 3},
        {"back dash, done", EnemyStateAttack, 11, BepAttackBackDash, 5, 3, 0, 0, 0, 0, 11, 5},
        {"rush, crouching", EnemyStateAttack, 12, BepAttackRush, 0, 7, 0, 0, 0, 0, 2, 11},
        {"rush, running", EnemyStateAttack, 12, BepAttackRush, 1, 7, 0, 0, 0, 0, 12, 2},
        {"rush, stopping", EnemyStateAttack, 12, BepAttackRush, 2, 1, 0, 0, 0, 0, 12, 0},
        {"rush, landing", EnemyStateAttack, 12, BepAttackRush, 2, 20, 0, 0, 0, 0, 2, 12},
        {"orb, casting", EnemyStateAttack, 13, BepAttackOrb, 5, 9, 0, 0, 0, 0, 13, 5},
        {"orb, winding up", EnemyStateAttack, 13, BepAttackOrb, 3, 9, 0, 0, 0, 0, 13, 3},
        {"spell, casting", EnemyStateAttack, 16, BepAttackSpell, 5, 4, 0, 0, 0, 0, 16, 4},
        {"held pose", EnemyStateAttack, 19, BepAttackHeldPoses, 0, 1, 2, 0, 0, 0, 19, 2},
        {"row-4 finisher, rising", EnemyStateAttack, 22, BepAttackFinisher, 0, 20, 0, 0, 0, 0, 15, 2},
        {"row-4 finisher, calling", EnemyStateAttack, 22, BepAttackFinisher, 0, 60, 0, 0, 0, 0, 15, 6},
        {"row-4 finisher, last of the call", EnemyStateAttack, 22, BepAttackFinisher, 0, 171, 0, 0, 0, 0, 15, 6},
        {"row-4 finisher, held", EnemyStateAttack, 22, BepAttackFinisher, 0, 172, 0, 0, 0, 0, 15, 7},
        {"heavy slash", EnemyStateAttack, 8, BepAttackHeavySlash, 6, 1, 0, 0, 0, 0, 8, 6},
    };
    for (const Case& c : cases) {
        EnemyRecord& boss = Boss();
        boss.state = c.state;
        boss.action = c.action;
        boss.attackNumber = c.attack;
        boss.frame = c.frame;
        boss.E_TIME = c.time;
        boss.param = c.param;
        boss.airborne = c.airborne;
        boss.landingTimer = c.landing;
        boss.E_DX = 0;
        boss.E_DY = c.dy;
        boss.facing = 0;
        boss.hidden = 0;
        boss.jumpStarted = 0;
        boss.bounced = 0;
        std::vector<std::pair<int, int>> expected = {{c.shownAction, c.shownCell}};
        EXPECT_EQ(DrawnBossCells(BossBepSlot, BossBepActionCount), expected) << c.name;
    }
}

}  // namespace
