// Rows of the stage-4 boss that end while it is under its arena's floor: riding its chain up from
// below, or sunk for its rise. Its defeat state must still land it on the floor, so the next row
// begins (and the boss can be hit there), and after the last row the defeat must finish.
#include "bosses/kav/kav.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

constexpr float ArenaFloorStand = 512;   // where the stage-4 boss stands on its floor
constexpr int LandingLimit = 900;        // a knocked-down boss lies 556 ticks before it gets up
constexpr int RowEntrySteps = 2;

struct BossKavRowEndTest : BossFightTest {
    void SetUp() override
    {
        BossFightTest::SetUp();
        EnterBossArena(4);
        Player.LIFE = 9999;   // rows are entered only while the player lives
    }
    // The chain ride of row 0, its declaration over, so a hit can end the row.
    void RideInRowZero()
    {
        for (int f = 0; f < 1200 && !(PhaseSlot().active && PhaseSlot().declarationCountdown == 0); f++) RunFight(1);
        ASSERT_TRUE(PhaseSlot().active);
        ASSERT_EQ(Boss().attackNumber, KavAttackChainRide);
    }
    // Frames until the boss stands again (or the limit); whether it did.
    bool RunUntilStanding()
    {
        for (int f = 0; f < LandingLimit; f++) {
            Player.LIFE = 9999;
            RunFight(1);
            if (Boss().state == EnemyStateGround || (Boss().state == EnemyStateAttack && !Boss().airborne)) return true;
        }
        return false;
    }
};

// Under the floor, below the map and beside it, or in view: the row's end leaves the boss where it
// can land, and row 1 begins with the boss standing on the floor.
TEST_F(BossKavRowEndTest, RowZeroEndedUnderTheFloorLandsTheBossForRowOne)
{
    struct Case {
        const char* where;
        float x, y;
        bool movedAtTheEnd;   // put back over the floor by the row's end
    } cases[] = {
        {"under the floor, inside the map", 640, 600, true},
        {"below the map's bottom edge", 900, 950, true},
        {"below the map, left of it (the chain's entry from the side)", -100, 900, true},
        {"below the map, right of it", 1400, 700, true},
        {"in view above the floor", 640, 300, false},
    };
    for (const Case& c : cases) {
        EnterBossArena(4);
        Player.LIFE = 9999;
        RideInRowZero();
        EnemyRecord& boss = Boss();
        boss.E_X = c.x;
        boss.E_Y = c.y;
        EndRunningRow();
        EXPECT_EQ(boss.phaseGroup, 3) << c.where;
        if (c.movedAtTheEnd) {
            EXPECT_LT(boss.E_Y, ArenaFloorStand) << c.where;
            EXPECT_GE(boss.E_X, 0.0f) << c.where;
            EXPECT_LE(boss.E_X, (float)MapWidth) << c.where;
        } else {
            EXPECT_EQ(boss.E_X, c.x) << c.where;
            EXPECT_EQ(boss.E_Y, c.y) << c.where;
        }
        ASSERT_TRUE(RunUntilStanding()) << c.where << ": still at y " << boss.E_Y;
        EXPECT_NEAR(boss.E_Y, ArenaFloorStand, 2.0f) << c.where;
        RunFight(RowEntrySteps);   // the act enters the row once the boss is back on its feet
        EXPECT_TRUE(PhaseSlot().active) << c.where;
        EXPECT_EQ(PhaseSlot().row, 1) << c.where;
    }
}

// The last row ended while the boss is sunk for its rise (far under the floor): it lands and the
// defeat finishes with the record freed.
TEST_F(BossKavRowEndTest, LastRowEndedWhileSunkStillDefeatsTheBoss)
{
    EnemyRecord& boss = Boss();
    for (int f = 0; f < 200; f++) RunFight(1);   // past the battle start's clocks
    PhaseSlot() = {};
    boss.phaseGroup = 1;
    boss.state = EnemyStateGround;
    PerfectPhaseCount = 0;
    EnterBoss(boss, 3);
    ASSERT_TRUE(PhaseSlot().active);
    PhaseSlot().declarationCountdown = 0;
    boss.state = EnemyStateAir;
    boss.param = KavJumpSink;
    boss.airborne = 1;
    boss.E_Y = 1199;
    boss.noTerrainTimer = 2;
    EndRunningRow();
    ASSERT_EQ(boss.phaseGroup, 0);
    for (int f = 0; f < 2400 && boss.state != EnemyStateFree; f++) {
        Player.LIFE = 9999;
        RunFight(1);
    }
    EXPECT_EQ(boss.state, EnemyStateFree) << "still at y " << boss.E_Y;
}

}   // namespace
