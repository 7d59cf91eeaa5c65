// The stage-1 boss's phase scripts run on single ticks in its arena: the branch each row takes from
// the player's zone, the short hop that zone 7 draws for, the loop held while the boss lands, and
// the loop times that hold or restart rows 1 and 3.
#include "bosses/rax/rax.h"
#include "platform/random.h"
#include "tests/bosses/boss_rax_fight_fixture.h"

namespace {

using Script = void (*)(EnemyRecord&);

struct BossRaxScriptTest : BossRaxFightBase {
    void SetUp() override
    {
        BossRaxFightBase::SetUp();
        Stand((float)MapHalfWidth - 200);
    }
    static void Reset(int16_t subPattern, uint8_t facing)
    {
        Stand((float)MapHalfWidth - 200);
        EnemyRecord& boss = Boss();
        boss.subPattern = subPattern;
        boss.facing = facing;
        boss.param = 0;
        boss.E_AMOR = 0;
    }
    // What the step started: the jump kind crouched for, the attack, or nothing (-1).
    static int Jumped() { return Boss().state == EnemyStateAir ? Boss().param : -1; }
    static int Attacked() { return Boss().state == EnemyStateAttack ? Boss().attackNumber : -1; }
};

// Rows 0 and 2 by branch and loop time: player placed by its offset from the boss.
TEST_F(BossRaxScriptTest, GroundRowsActOnTheirBranch)
{
    enum : int16_t { Far = 0, Middle = 1, Near = 2, After = 3 };
    struct Case {
        Script script;
        int16_t branch;
        int loopTime;
        float playerDx;
        uint8_t facing;
        uint8_t difficulty;
        int jump, attack;
        int loopAfter;       // the loop time the step leaves
        uint8_t facingAfter;
    } cases[] = {
        {BossRaxActGroup5, Far, 23, 400, 0, 0, -1, -1, 23, 0},
        {BossRaxActGroup5, Far, 24, 400, 0, 0, RaxJumpForward, -1, 24, 0},
        {BossRaxActGroup5, Far, 128, -355, 1, 0, RaxJumpForward, -1, 128, 1},
        {BossRaxActGroup5, Far, 24, 354, 0, 0, -1, RaxAttackRing, 24, 0},
        {BossRaxActGroup5, Far, 129, 400, 0, 0, -1, RaxAttackRing, 129, 0},
        {BossRaxActGroup3, Far, 60, 100, 0, 0, -1, RaxAttackRing, 60, 0},
        {BossRaxActGroup5, Middle, 23, 200, 0, 0, -1, -1, 23, 0},
        {BossRaxActGroup5, Middle, 48, 200, 0, 0, -1, RaxAttackRing, 48, 0},
        {BossRaxActGroup5, Middle, 49, 200, 0, 0, -1, -1, 0, 0},
        {BossRaxActGroup3, Middle, 30, -200, 0, 0, -1, RaxAttackFan, 30, 1},
        {BossRaxActGroup3, Middle, 49, -200, 0, 0, -1, -1, 0, 0},
        // Near: face the player, then forward when that faces the centre, else back.
        {BossRaxActGroup5, Near, 24, 50, 1, 0, RaxJumpForward, -1, 24, 0},
        {BossRaxActGroup3, Near, 40, -50, 0, 0, RaxJumpBack, -1, 40, 1},
        {BossRaxActGroup5, Near, 49, 50, 0, 0, -1, -1, 0, 0},
        // After the attack: toward the centre, the loop moved on to 250; row 0 on hard: the short hop.
        {BossRaxActGroup5, After, 3, 50, 0, 0, -1, -1, 3, 0},
        {BossRaxActGroup5, After, 4, 50, 0, 0, RaxJumpForward, -1, 250, 0},
        {BossRaxActGroup3, After, 255, 50, 1, 1, RaxJumpBack, -1, 250, 1},
        {BossRaxActGroup5, After, 200, -50, 0, 1, RaxJumpShortHop, -1, 250, 1},
        {BossRaxActGroup5, After, 256, 50, 0, 1, -1, -1, 0, 0},
    };
    for (const Case& c : cases) {
        Difficulty = c.difficulty;
        Reset(c.branch, c.facing);
        PlacePlayer(Boss().E_X + c.playerDx, Boss().E_Y);
        ScriptTick(c.script, c.loopTime);
        const char* row = c.script == BossRaxActGroup5 ? "row 0" : "row 2";
        EXPECT_EQ(Jumped(), c.jump) << row << " branch " << c.branch << " at " << c.loopTime;
        EXPECT_EQ(Attacked(), c.attack) << row << " branch " << c.branch << " at " << c.loopTime;
        EXPECT_EQ(BossLoopTime(), c.loopAfter) << row << " branch " << c.branch << " at " << c.loopTime;
        EXPECT_EQ(Boss().facing, c.facingAfter) << row << " branch " << c.branch << " at " << c.loopTime;
        if (c.attack >= 0) {
            EXPECT_EQ(Boss().subPattern, 3) << "the attack's branch follows";
        }
    }
}

// A far player is not attacked while the boss still recovers from its landing.
TEST_F(BossRaxScriptTest, NoRingBarrageRightAfterALanding)
{
    Reset(0, 0);
    Boss().landingTimer = 4;
    PlacePlayer(Boss().E_X + 100, Boss().E_Y);
    ScriptTick(BossRaxActGroup5, 60);
    EXPECT_EQ(Attacked(), -1);
}

// The loop's first tick classifies the player and picks the branch, facing the player; while the
// boss still recovers from a landing the loop is held at 0 instead.
TEST_F(BossRaxScriptTest, TheZoneChoiceWaitsForTheLanding)
{
    struct Case {
        float dx, dy;
        uint8_t landing;
        int16_t branch;     // -1: not chosen
        int loopAfter;
    } cases[] = {
        {500, 0, 0, 0, 1},      // far: zone 1
        {-500, -200, 0, 0, 1},  // far above: zone 2
        {200, 0, 0, 1, 1},      // middle: zone 4
        {-200, 150, 0, 1, 1},   // middle below: zone 6
        {50, 0, 0, 2, 1},       // near: zone 8
        {50, 0, 5, -1, 0},
        {500, 0, 1, -1, 0},
    };
    for (Script script : {BossRaxActGroup5, BossRaxActGroup3})
        for (const Case& c : cases) {
            Reset(7, 1);
            Boss().landingTimer = c.landing;
            Player.state = PlayerStateStand;
            PlacePlayer(Boss().E_X + c.dx, Boss().E_Y + c.dy);
            ScriptTick(script, 1);
            EXPECT_EQ(Boss().subPattern, c.branch < 0 ? 7 : c.branch) << c.dx << "," << c.dy;
            EXPECT_EQ(BossLoopTime(), c.loopAfter) << c.dx << "," << c.dy;
            EXPECT_EQ(Boss().facing, c.branch < 0 ? 1 : (c.dx <= 0 ? 1 : 0)) << c.dx << "," << c.dy;
        }
}

// In row 0's middle branch only zone 7 (the skill stance) draws RandomInt(8): below 6 the boss
// takes the short hop toward the player, else it fires the ring barrage. Other zones draw nothing.
TEST_F(BossRaxScriptTest, ZoneSevenDrawsForTheShortHop)
{
    int hops = 0, rings = 0;
    for (int seed = 1; seed <= 40; seed++)
        for (uint8_t zone : {4, 7}) {
            Reset(1, 0);
            Boss().playerZone = zone;
            PlacePlayer(Boss().E_X + 200, Boss().E_Y);
            SeedRandom(seed);
            int draw = RandomInt(8), next = RandomInt(100);
            SeedRandom(seed);
            ScriptTick(BossRaxActGroup5, 30);
            bool hop = zone == 7 && draw < 6;
            EXPECT_EQ(Jumped(), hop ? RaxJumpShortHop : -1) << "seed " << seed << " zone " << (int)zone;
            EXPECT_EQ(Attacked(), hop ? -1 : RaxAttackRing) << "seed " << seed << " zone " << (int)zone;
            // The generator moved on by exactly the script's draws: one in zone 7, none elsewhere.
            if (zone == 7) {
                EXPECT_EQ(RandomInt(100), next) << "seed " << seed;
            } else {
                EXPECT_EQ(RandomInt(8), draw) << "seed " << seed;
            }
            if (zone == 7) (hop ? hops : rings)++;
        }
    EXPECT_GT(hops, 0);
    EXPECT_GT(rings, 0);
}

// Row 1 leaps to its side at loop time 48 and restarts its loop from 56 up to 999 and from 1100;
// 49 to 55 and 1000 to 1099 hold it.
TEST_F(BossRaxScriptTest, RowOneHoldsAndRestartsByItsLoopTime)
{
    struct Case {
        int loopTime;
        int loopAfter;
        bool leaps;
    } cases[] = {
        {47, 47, false}, {48, 48, true}, {49, 49, false}, {55, 55, false}, {56, 0, false},
        {999, 0, false}, {1000, 1000, false}, {1099, 1099, false}, {1100, 0, false}, {40000, 0, false},
    };
    for (float x : {300.0f, 1000.0f})
        for (const Case& c : cases) {
            Reset(0, 0);
            Boss().E_X = x;
            ScriptTick(BossRaxActGroup4, c.loopTime);
            EXPECT_EQ(BossLoopTime(), c.loopAfter) << c.loopTime;
            EXPECT_EQ(Jumped(), c.leaps ? RaxJumpSideLeap : -1) << c.loopTime;
            if (c.leaps) {
                EXPECT_EQ(Boss().facing, x >= (float)MapHalfWidth ? 1 : 0) << "facing the centre";
                EXPECT_EQ(Boss().jumpStarted, 1);
            }
        }
}

// Row 3 raises its loop to 96, leaps to the centre at 108 and starts the centre spell at 240 with
// the leap's kind still in its param; from 520 the loop starts again.
TEST_F(BossRaxScriptTest, RowThreeLeapsThenCastsTheCentreSpell)
{
    struct Case {
        int loopTime;
        int loopAfter;
        int jump, attack;
    } cases[] = {
        {0, 96, -1, -1}, {95, 96, -1, -1}, {107, 107, -1, -1}, {108, 108, RaxJumpCentreLeap, -1},
        {239, 239, -1, -1}, {240, 240, -1, RaxAttackCentreSpell}, {519, 519, -1, -1}, {520, 0, -1, -1},
    };
    for (const Case& c : cases) {
        Reset(0, 1);
        Boss().param = RaxJumpCentreLeap;
        ScriptTick(BossRaxActGroup2, c.loopTime);
        EXPECT_EQ(BossLoopTime(), c.loopAfter) << c.loopTime;
        EXPECT_EQ(Jumped(), c.jump) << c.loopTime;
        EXPECT_EQ(Attacked(), c.attack) << c.loopTime;
        if (c.attack >= 0) {
            EXPECT_EQ(Boss().param, RaxJumpCentreLeap) << "kept through the attack's start";
        }
    }
}

// While a jump is in the air the scripts wait; while armour is left the boss guards.
TEST_F(BossRaxScriptTest, ScriptsWaitOutTheirJumpsAndGuard)
{
    for (Script script : {BossRaxActGroup5, BossRaxActGroup4, BossRaxActGroup3, BossRaxActGroup2}) {
        Reset(3, 0);
        Boss().state = EnemyStateAir;
        Boss().param = RaxJumpForward;
        Boss().jumpStarted = 1;
        Boss().E_AMOR = 10;
        Boss().guardFlash = 0;
        ScriptTick(script, 48);
        EXPECT_EQ(Boss().state, EnemyStateAir);
        EXPECT_EQ(Boss().E_TIME, 0);
        EXPECT_EQ(Boss().jumpStarted, 1) << "the after-images of the jump go on";
        EXPECT_EQ(Boss().guardFlash, -2);
    }
}

}  // namespace
