// The stage-4 boss's second row as it plays through the real frames: on the loop tick each step
// names, the attack it brings, chosen by how far off the player stands, and the way the boss
// turns to meet it.
#include <string>
#include "bosses/kav/kav.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

struct BossKavTimelineTest : BossFightTest {
    // The player stands `offset` px from the boss (right when positive), out of reach of its blows.
    static float offset;
    static void HoldPlayerBeside()
    {
        Player.LIFE = 9999;
        Player.muteki = 60;
        PlacePlayer(Boss().E_X + offset, 512);
    }
};
float BossKavTimelineTest::offset = 0;

// Row 1 with the boss standing at (800, 512) facing away from the player: the step of the script
// and its loop tick one before the step's first, then frames until an attack starts. The fan comes
// at tick 32 of step 0, the way the boss faces, and puts the loop back to 64; at tick 24 of step 2
// the player 128 px or more away brings the lunge, nearer the backward leap, and the boss turns to
// the player for either.
TEST_F(BossKavTimelineTest, RowOneBringsItsAttackOnItsTickByThePlayersDistance)
{
    StartFight(4);
    for (int r = 1; r < EnemyRecordCount; r++) EnemyRecords[r].state = EnemyStateFree;   // no chain
    struct Case {
        int16_t step;
        int from;          // the loop tick the case starts at (the step's first tick is one later)
        float offset;
        int attack, tick;  // the attack and the loop tick after its first frame
        bool turns;        // to the player; else it keeps facing away
    } cases[] = {
        {0, 31, 300, KavAttackFan, 64, false},
        {2, 23, 100, KavAttackBackLeap, 24, true},
        {2, 23, -127, KavAttackBackLeap, 24, true},
        {2, 23, 128, KavAttackLunge, 24, true},
        {2, 23, -128, KavAttackLunge, 24, true},
        {2, 23, 300, KavAttackLunge, 24, true},
    };
    for (const Case& c : cases) {
        std::string name = "step " + std::to_string(c.step) + ", player at " + std::to_string((int)c.offset);
        SetRunningRow(1, 3);
        StandBossStill(800, 512, c.offset > 0 ? 1 : 0);
        Boss().subPattern = c.step;
        Boss().param = 0;
        ClearShots();
        offset = c.offset;
        BossLoopTime() = (uint16_t)c.from;
        int frames = 0;
        while (frames < 60 && Boss().state != EnemyStateAttack) {
            HoldPlayerBeside();
            RunFight(1);
            frames++;
        }
        ASSERT_EQ(Boss().state, EnemyStateAttack) << name;
        EXPECT_EQ(frames, 1) << name << ": on the step's first tick";
        EXPECT_EQ(Boss().attackNumber, c.attack) << name;
        EXPECT_EQ(BossLoopTime(), c.tick) << name;
        uint8_t toPlayer = c.offset > 0 ? 0 : 1;
        EXPECT_EQ(Boss().facing, c.turns ? toPlayer : 1 - toPlayer) << name;
    }
    PhaseSlot() = {};
}

}  // namespace
