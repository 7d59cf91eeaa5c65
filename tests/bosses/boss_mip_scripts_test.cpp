// The stage-0 boss's phase scripts run on single ticks in its arena: the third row 1 jumps to, the
// circling's direction and counter-attack in row 5, and the talk lines the modes keep back.
#include "bosses/mip/mip.h"
#include "core/run_state.h"
#include "stage/story/story.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {


struct BossMipScriptTest : BossFightTest {
    void SetUp() override
    {
        BossFightTest::SetUp();
        StartFight(0);
        SlowMotion = 0;
        GlobalHitStop = 0;
        Boss().state = EnemyStateGround;
        Boss().landingTimer = 0;
    }
    void TearDown() override
    {
        ExtraMode = ExtraModeNone;
        BossMipGroup1Loops = BossMipLastLoops = 0;
        BossFightTest::TearDown();
    }
};

// Row 1 picks its third on the loop's first tick from the player's third and the last target: the
// middle third sends it to the far side of the player, the outer thirds alternate between the two
// others (from the left, middle and right).
TEST_F(BossMipScriptTest, RowOneChoosesItsThirdOnTheFirstTickAndKeepsIt)
{
    const float third = (float)(MapWidth / 3 + 1);
    struct Case {
        float playerX;
        int16_t last;
        int16_t target;
    } cases[] = {
        {third * 0.5f, 0, 1},
        {third * 0.5f, 1, 2},
        {third * 0.5f, 2, 1},
        {(float)MapHalfWidth - 10, 1, 0},
        {(float)MapHalfWidth + 10, 1, 2},
        {third * 2.5f, 0, 1},
        {third * 2.5f, 1, 0},
        {third * 2.5f, 2, 1},
    };
    for (const Case& c : cases) {
        PlacePlayer(c.playerX, Boss().E_Y);
        Boss().subPattern = c.last;
        ScriptTick(BossMipActGroup4, 1);
        EXPECT_EQ(Boss().subPattern, c.target) << c.playerX << " after " << c.last;
        // The player crossing the arena later in the loop does not move the target.
        PlacePlayer((float)MapWidth - c.playerX, Boss().E_Y);
        ScriptTick(BossMipActGroup4, 2);
        EXPECT_EQ(Boss().subPattern, c.target) << c.playerX << " kept";
    }
    // From the left third, loop after loop: middle, right, middle.
    PlacePlayer(third * 0.5f, Boss().E_Y);
    Boss().subPattern = 0;
    int16_t seen[3];
    for (int16_t& s : seen) {
        ScriptTick(BossMipActGroup4, 1);
        s = Boss().subPattern;
    }
    EXPECT_EQ(seen[0], 1);
    EXPECT_EQ(seen[1], 2);
    EXPECT_EQ(seen[2], 1);
}

// Row 5 circles the player one way on even loops and the other way on odd ones: the angle it
// steers by grows on even loops and shrinks on odd ones.
TEST_F(BossMipScriptTest, RowFiveCirclesByTheParityOfItsLoops)
{
    constexpr int Tick = 330;
    for (int loops = 0; loops < 4; loops++) {
        BossMipLastLoops = loops;
        ScriptTick(BossMipActGroup1Last, Tick);
        int16_t first = Boss().subPattern;
        ScriptTick(BossMipActGroup1Last, Tick + 1);
        int16_t second = Boss().subPattern;
        EXPECT_EQ(first, loops % 2 == 0 ? 2 * (Tick - 320) : 2 * (500 - Tick)) << loops;
        EXPECT_EQ(second - first, loops % 2 == 0 ? 2 : -2) << loops;
    }
}

// At loop tick 650 the circling boss strikes back (the lunge, attack 9) only at a player close by
// and attacking: zone 11 in front of it, 13 behind it.
TEST_F(BossMipScriptTest, RowFiveCounterAttacksOnlyAnAttackingPlayerClose)
{
    struct Case {
        float dx, dy;
        uint8_t state;
        int zone;
        int tick;
        bool strikes;
    } cases[] = {
        {50, 0, PlayerStateAttack, 11, 650, true},    // in front of the boss facing right
        {-50, 0, PlayerStateAttack, 13, 650, true},   // behind it
        {50, 150, PlayerStateAttack, 11, 650, true},  // below it, attacking
        {50, 0, PlayerStateStand, 8, 650, false},
        {-50, 0, PlayerStateStand, 12, 650, false},
        {200, 0, PlayerStateAttack, 4, 650, false},
        {500, 0, PlayerStateAttack, 1, 650, false},
        {50, 0, PlayerStateAttack, 11, 649, false},   // only on its tick
        {50, 0, PlayerStateAttack, 11, 651, false},
    };
    for (const Case& c : cases) {
        EnemyRecord& boss = Boss();
        boss.state = EnemyStateMove;
        boss.facing = 0;
        boss.playerZone = 0;
        PlacePlayer(boss.E_X + c.dx, boss.E_Y + c.dy);
        Player.state = c.state;
        ScriptTick(BossMipActGroup1Last, c.tick);
        bool struck = boss.state == EnemyStateAttack && boss.attackNumber == 9;
        EXPECT_EQ(struck, c.strikes) << c.dx << "," << c.dy << " tick " << c.tick;
        if (c.tick == 650) {
            EXPECT_EQ(boss.playerZone, c.zone) << c.dx << "," << c.dy;
        }
    }
}

// The widened rows' talk lines start in the story and boss practice, not from score attack on.
TEST_F(BossMipScriptTest, TalkLinesStartOnlyBelowScoreAttack)
{
    struct Line {
        void (*script)(EnemyRecord&);
        int tick;
        int loops;
        int block;
    } lines[] = {
        {BossMipActGroup1, 320, 4, 38},       // the chase on its fifth loop
        {BossMipActGroup1Last, 310, 0, 41},   // the circling begins
        {BossMipActGroup1Last, 650, 2, 42},   // the counter on its third loop
    };
    for (const Line& line : lines)
        for (uint8_t mode = ExtraModeNone; mode <= ExtraModeBossRush; mode++) {
            ExtraMode = mode;
            ScenarioPart = 0;
            CurrentTalkBlock = -1;
            BossMipGroup1Loops = BossMipLastLoops = line.loops;
            Boss().state = EnemyStateMove;
            ScriptTick(line.script, line.tick);
            bool started = ScenarioPart == ScenarioPartTalkLine && CurrentTalkBlock == line.block;
            EXPECT_EQ(started, mode < ExtraModeScoreAttack) << "block " << line.block << " mode " << (int)mode;
        }
}

}  // namespace
