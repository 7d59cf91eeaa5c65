// The stage-2 boss's first row against the clock: the branch it takes by how far away the player
// is, and the loop tick of each leap and attack in it.
#include "bosses/gol/gol.h"
#include "bosses/bosses.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

int NoKind(const EnemyRecord&)
{
    return 0;
}

struct BossGolTimelineTest : BossFightTest {
    void SetUp() override
    {
        BossFightTest::SetUp();
        StartFight(2);
        UseBossSteps(ActNotingLoopTime<BossGolAct>, BossGolAttack);
    }
};

// Row 0 with no summons about: a player more than 140 px away is shot at from the spot on loop
// tick 24; a nearer one makes the boss leap to the opposite slot on tick 1, settle at 64 and fire
// at 90, on either side.
TEST_F(BossGolTimelineTest, RowZeroFiresFromTheSpotOrLeapsAwayByThePlayersDistance)
{
    struct Case {
        float playerOffset;   // from the boss
        std::vector<LoopStart> starts;
    } cases[] = {
        {400, {{24, 'A', GolAttackHomingOrbs}}},
        {-400, {{24, 'A', GolAttackHomingOrbs}}},
        {141, {{24, 'A', GolAttackHomingOrbs}}},
        {80, {{1, 'J', 0}, {90, 'A', GolAttackHomingOrbs}}},
        {-80, {{1, 'J', 0}, {90, 'A', GolAttackHomingOrbs}}},
    };
    float x = Boss().E_X, y = Boss().E_Y;
    for (const Case& c : cases) {
        StartKeptBossChoicesAfresh();
        ClearShots();
        SetRunningRow(0, 5);
        BossLoopTime() = 0;
        StandBossStill(x, y, 0);
        Boss().param = 0;
        PlacePlayer(x + c.playerOffset, Player.y);
        Player.muteki = 30000;
        EXPECT_EQ(RunLoopTimeline(120, NoKind, c.starts.size()), c.starts) << c.playerOffset;
    }
}

}  // namespace
