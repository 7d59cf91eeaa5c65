// The stage-1 boss's row-1 chain against the clock: the hover that runs on into the three dash runs
// and the hop that fires its ring barrage in mid-air, each on its tick.
#include "bosses/rax/rax.h"
#include "bosses/bosses.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

struct BossRaxTimelineTest : BossFightTest {
    void SetUp() override
    {
        BossFightTest::SetUp();
        StartFight(1);
    }
};

// The hover holds 120 ticks, then the ground dash runs its 56, 12 and 12-tick frames and 118 ticks
// of the last; the boss turns and the jumping dash runs 56 + 12 + 12 + 160; it turns again and
// the dash and leap runs 56 + 12 + 12 + 72 before it hops, and 42 ticks into the hop the ring
// barrage starts. (An attack's first tick is the frame after the one that starts it.)
TEST_F(BossRaxTimelineTest, TheHoverRunsOnIntoThreeDashesAndAFiringHop)
{
    ClearShots();
    SetRunningRow(1, 4);
    StandBossStill((float)MapHalfWidth, Boss().E_Y, 0);
    PlacePlayer(100, Boss().E_Y);
    Player.muteki = 30000;
    Begin(RaxAttackHover);
    std::vector<LoopStart> starts;
    for (int f = 1; f <= 900 && starts.size() < 5; f++) {
        EnemyRecord before = Boss();
        RunFight(1);
        const EnemyRecord& boss = Boss();
        if (boss.state == EnemyStateAttack && (before.state != EnemyStateAttack || boss.attackNumber != before.attackNumber))
            starts.push_back({f, 'A', boss.attackNumber});
        else if (boss.state == EnemyStateAttack && boss.attackNumber == RaxAttackDash && boss.subPattern != before.subPattern)
            starts.push_back({f, 'D', boss.subPattern});
        else if (boss.state == EnemyStateAir && before.state != EnemyStateAir)
            starts.push_back({f, 'J', boss.param});
    }
    // Begun by hand between frames, the hover sees its step 0 on the first frame.
    const int dash = 1 + 120, jumping = dash + 56 + 12 + 12 + 118, leap = jumping + 56 + 12 + 12 + 160,
              hop = leap + 56 + 12 + 12 + 72;
    std::vector<LoopStart> expected = {
        {dash, 'A', RaxAttackDash},
        {jumping, 'D', RaxDashJumping},
        {leap, 'D', RaxDashAndLeap},
        {hop, 'J', RaxJumpShortHop},
        {hop + 42, 'A', RaxAttackRing},
    };
    EXPECT_EQ(starts, expected);
}

}  // namespace
