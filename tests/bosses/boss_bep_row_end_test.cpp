// How the stage-3 boss leaves a row that the player's blow ends while it walks: every finishing blow
// of the player knocks it down, it gets up standing, and then takes the way into the next row (the
// transition jump and attack 0); it never walks on between the rows.
#include "bosses/bep/bep.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

constexpr int RowOneLimit = 1200;
constexpr int EntryLimit = 900;

struct BossBepRowEndTest : BossFightTest {};

TEST_F(BossBepRowEndTest, AWalkingBossStandsThenChangesPhase)
{
    struct Case {
        const char* what;
        uint8_t facing;
        float dx;   // the walk's velocity, per quarter step
    } cases[] = {
        {"walking right", 0, 1.5f},
        {"walking left", 1, -1.5f},
    };
    for (const Case& c : cases) {
        StartFight(3);
        EndRunningRow();      // row 0 ends: row 1 follows its phase change and declaration
        for (int f = 0; f < RowOneLimit && !(PhaseSlot().active && PhaseSlot().declarationCountdown == 0); f++) RunFight(1);
        ASSERT_TRUE(PhaseSlot().active) << c.what;
        ASSERT_EQ(PhaseSlot().row, 1) << c.what;
        ASSERT_EQ(PhaseSlot().declarationCountdown, 0) << c.what;
        EnemyRecord& boss = Boss();
        boss.state = EnemyStateMove;
        boss.facing = c.facing;
        boss.E_DX = c.dx;
        EndRunningRow();
        ASSERT_FALSE(PhaseSlot().active) << c.what << ": the blow ended the row";
        size_t rows = log.rows.size();
        bool stood = false, jumped = false;
        int attack = -1;
        for (int f = 0; f < EntryLimit && log.rows.size() == rows; f++) {
            RunFight(1);
            stood = stood || boss.state == EnemyStateGround;
            jumped = jumped || (stood && boss.state == EnemyStateAir && boss.param == BepJumpTransition);
            if (attack < 0 && boss.state == EnemyStateAttack) attack = boss.attackNumber;
        }
        EXPECT_TRUE(stood) << c.what;
        EXPECT_TRUE(jumped) << c.what << ": the transition jump";
        EXPECT_EQ(attack, BepAttackPhaseChange) << c.what;
        ASSERT_GT(log.rows.size(), rows) << c.what;
        EXPECT_EQ(log.rows.back().value, 2) << c.what;
    }
}

}   // namespace
