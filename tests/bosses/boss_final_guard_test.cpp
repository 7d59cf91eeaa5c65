// The final form never leaves its guard: its armour is full again on every step. The fight must
// still be winnable, so the player's blows go through the real hit code against the guarding boss
// here: each takes guarded life and some armour, none breaks the guard, and the blow that takes
// the last life ends the row all the same.
#include "bosses/final/final.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

constexpr int RowZeroWithin = 200;
constexpr int DeclarationWithin = 400;
constexpr int GlideStartsWithin = 400;
constexpr int BlowDamage = 100;
constexpr int16_t LastLife = 5;   // less than one guarded blow takes

struct BossFinalGuardTest : BossFightTest {
    void SetUp() override
    {
        BossFightTest::SetUp();
        EnterBossArena(6);
        Player.LIFE = 9999;
        for (int f = 0; f < RowZeroWithin && !PhaseSlot().active; f++) RunFight(1);
        for (int f = 0; f < DeclarationWithin && PhaseSlot().declarationCountdown > 0; f++) RunFight(1);
        RunFight(1);
    }
};

TEST_F(BossFinalGuardTest, GuardedBlowsWearTheLifeButNeverBreakTheGuard)
{
    ASSERT_TRUE(PhaseSlot().active);
    ASSERT_EQ(PhaseSlot().declarationCountdown, 0);
    EnemyRecord& b = Boss();
    ASSERT_LT(b.guardFlash, 0) << "guarding";
    ASSERT_EQ(b.E_AMOR, b.amorMax);
    int16_t life = b.E_LIFE;
    for (int i = 0; i < 3; i++) {
        int16_t before = b.E_LIFE;
        StrikeBossCentre(BlowDamage);
        EXPECT_LT(b.E_LIFE, before) << i;
        EXPECT_GT(b.E_LIFE, 0) << i;
        EXPECT_LT(b.E_AMOR, b.amorMax) << i << ": the blow took armour";
        EXPECT_LT(b.guardFlash, 0) << i << ": the guard holds";
        EXPECT_EQ(b.state, EnemyStateGround) << i << ": a guarded blow knocks nothing back";
        RunFight(1);
        EXPECT_EQ(b.E_AMOR, b.amorMax) << i << ": the next step restores the armour";
    }
    EXPECT_LT(b.E_LIFE, life);
    EXPECT_TRUE(PhaseSlot().active);
    EXPECT_EQ(PhaseSlot().row, 0);
}

// Row 0 won through the guard: the last guarded blow ends the row, and the glide to the centre
// follows as after any other ending.
TEST_F(BossFinalGuardTest, TheLastGuardedBlowEndsTheRow)
{
    EnemyRecord& b = Boss();
    b.E_LIFE = LastLife;
    StrikeBossCentre(BlowDamage);
    EXPECT_LE(b.E_LIFE, 0);
    EXPECT_FALSE(PhaseSlot().active) << "the row is over";
    for (int f = 0; f < GlideStartsWithin && log.attacks.empty(); f++) RunFight(1);
    EXPECT_EQ(log.Values(log.attacks), std::vector<int>{FinalAttackToCentre});
}

}  // namespace
