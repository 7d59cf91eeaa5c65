// The stage-1 boss's rows against the clock: the row-1 hover that runs on into the three dash runs
// and the hop that fires its ring barrage in mid-air, and row 3's leap to the centre and its spell,
// each on its tick.
#include <cmath>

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

// Row 3 holds its clock at 96 at least, leaps to the centre at tick 108 and starts the centre spell
// at 240, from whatever tick it is found on; from 520 it winds back and begins again.
TEST_F(BossRaxTimelineTest, RowThreeLeapsToTheCentreAndCastsOnItsTicks)
{
    UseBossSteps(ActNotingLoopTime<BossRaxAct>, BossRaxAttack);
    const float floorY = Boss().E_Y;
    for (int from : {0, 50, 100, 519}) {
        ClearShots();
        SetRunningRow(3, 2);
        BossLoopTime() = (uint16_t)from;
        StandBossStill((float)MapHalfWidth - 300, floorY, 0);
        Boss().param = 0;
        Boss().subPattern = 0;
        PlacePlayer((float)MapHalfWidth + 300, floorY);
        Player.muteki = 30000;
        std::vector<LoopStart> expected = {{108, 'J', RaxJumpCentreLeap}, {240, 'A', RaxAttackCentreSpell}};
        EXPECT_EQ(RunLoopTimeline(800, [](const EnemyRecord& b) { return (int)b.param; }, 2), expected) << "from tick " << from;
    }
}

// Row 5's dash loop: the first dash sets off one step into its fifth frame (6 + 76 + 4 + 4 ticks in),
// the last frame turns to the player 16 ticks in, dashes again at 112 and glides away at 275; on hard
// the last frame skips from 16 to 52 and from 56 to 80, so the second dash and the glide come 60
// ticks sooner. (Begun by hand between frames, the attack sees its step 0 on the first frame.)
TEST_F(BossRaxTimelineTest, RowFiveDashesTurnsAndGlidesOnItsTicks)
{
    const int lastFrame = 1 + 6 + 76 + 4 + 4 + 4 + 4 + 4;
    struct Case {
        uint8_t difficulty;
        std::vector<LoopStart> starts;
    } cases[] = {
        {0, {{1 + 6 + 76 + 4 + 4 + 1, 'D', 1}, {lastFrame + 112, 'D', -1}, {lastFrame + 275, 'A', RaxAttackDash}}},
        {1, {{1 + 6 + 76 + 4 + 4 + 1, 'D', 1}, {lastFrame + 112 - 60, 'D', -1}, {lastFrame + 275 - 60, 'A', RaxAttackDash}}},
    };
    for (const Case& c : cases) {
        Difficulty = c.difficulty;
        ClearShots();
        SetRunningRow(5, 1);
        StandBossStill((float)MapHalfWidth, Boss().E_Y, 0);
        // Behind the boss: the first dash leads away from the player, the second, after the turn, at it.
        PlacePlayer((float)MapHalfWidth - 300, Boss().E_Y);
        Player.muteki = 30000;
        Begin(RaxAttackSlashLoop);
        std::vector<LoopStart> starts;
        for (int f = 1; f <= 500 && starts.size() < c.starts.size(); f++) {
            EnemyRecord before = Boss();
            RunFight(1);
            const EnemyRecord& boss = Boss();
            if (boss.state == EnemyStateAttack && boss.attackNumber != before.attackNumber)
                starts.push_back({f, 'A', boss.attackNumber});
            else if (std::fabs(boss.E_DX) > std::fabs(before.E_DX) + 1)
                starts.push_back({f, 'D', boss.E_DX > 0 ? 1 : -1});   // a dash sets off: its speed jumps up
        }
        Difficulty = 0;
        EXPECT_EQ(starts, c.starts) << "difficulty " << (int)c.difficulty;
    }
}

}  // namespace
