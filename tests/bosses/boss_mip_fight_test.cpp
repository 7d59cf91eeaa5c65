// Whole fights of the stage-0 boss in its arena: the rows it runs through, how it enters each,
// its jumps, its scripts' choices and its widening of the arena for the last group.
#include <algorithm>
#include <cmath>
#include "bosses/mip/mip.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

constexpr int MipStage = 0;
constexpr int RowGap = 900;

struct BossMipFightTest : BossFightTest {
    void SetUp() override
    {
        BossFightTest::SetUp();
        StartFight(MipStage);
    }
    // A row ended, then frames run until the next row begins (or the limit), watching the jump
    // that leads into it.
    struct Entry {
        int jumpKind = -1;       // the kind of the last jump the boss crouched for
        bool facedCentre = false;
        int attackZeroStart = 0; // the frame attack 0 started, 0 if none
    };
    Entry EndRowAndWatch(int limit, int perfectAfterGrade = -1)
    {
        Entry e;
        EndRowIntoNext(limit, perfectAfterGrade, [&](const EnemyRecord& before, const EnemyRecord& b) {
            if (before.state != EnemyStateAir && b.state == EnemyStateAir) {
                e.jumpKind = b.param;
                e.facedCentre = b.facing == (b.E_X >= (float)MapHalfWidth ? 1 : 0);
            }
            if (b.state == EnemyStateAttack && b.attackNumber == 0 && e.attackZeroStart == 0)
                e.attackZeroStart = frameNumber;
        });
        return e;
    }
};

// Rows 0 to 3 in order, then the last group's row by the perfect phases, then the defeat.
TEST_F(BossMipFightTest, RowsRunInOrderAndGroupOneChoosesByPerfectPhases)
{
    struct Case {
        int perfect;
        int lastRow;
        bool defeat;   // a defeated boss stays gone: the last case ends the fight
    } cases[] = {{0, 4, false}, {1, 4, false}, {2, 5, true}};
    for (const Case& c : cases) {
        StartFight(MipStage);
        // The battle clock already runs as the arena is entered: row 0 is on before the log starts.
        ASSERT_TRUE(PhaseSlot().active);
        ASSERT_EQ(PhaseSlot().row, 0);
        Entry intoOne = EndRowAndWatch(RowGap);
        Entry intoTwo = EndRowAndWatch(RowGap);
        Entry intoThree = EndRowAndWatch(RowGap);
        Entry intoLast = EndRowAndWatch(RowGap, c.perfect);
        EXPECT_EQ(log.Values(log.rows), (std::vector<int>{1, 2, 3, c.lastRow})) << c.perfect;
        EXPECT_EQ(intoOne.jumpKind, MipJumpTransition);
        EXPECT_TRUE(intoOne.facedCentre);
        EXPECT_EQ(intoTwo.attackZeroStart, 0) << "row 2 is entered directly";
        EXPECT_EQ(intoThree.jumpKind, MipJumpTransition);
        EXPECT_TRUE(intoThree.facedCentre);
        EXPECT_GT(intoThree.attackZeroStart, 0);
        EXPECT_EQ(intoLast.jumpKind, MipJumpTransition);
        EXPECT_EQ(FightLog::FirstFrame(log.attacks, 11) > 0, true) << "attack 11 opens group 1";
        // The widening, then the last row's life used up: the defeat.
        RunFight(400);
        EXPECT_EQ(ArenaWidened, 1);
        EXPECT_EQ(Boss().param, MipJumpFlying);
        if (!c.defeat) continue;
        EndLastRow(900);
        EXPECT_EQ(Boss().state, EnemyStateFree) << c.perfect;
        EXPECT_EQ(Boss().phaseGroup, 0);
        EXPECT_GE(BossDefeatTimer, 1);
    }
}

// Attack 0 enters the next row on the first tick of its frame 7, 37 ticks after its first.
TEST_F(BossMipFightTest, PhaseChangeEntersItsRowOnFrameSeven)
{
    EndRunningRow();
    int ticksBeforeEntry = 0;
    for (int f = 0; f < RowGap && log.rows.empty(); f++) {
        const EnemyRecord& b = Boss();
        bool attacking = b.state == EnemyStateAttack && b.attackNumber == 0;
        int32_t time = b.E_TIME;
        uint8_t frame = b.frame;
        RunFight(1);
        // A tick moves the attack's clock; hit stop and slow frames leave it.
        bool ticked = b.E_TIME != time || b.frame != frame;
        if (attacking && ticked && log.rows.empty()) ticksBeforeEntry++;
    }
    ASSERT_EQ(log.Values(log.rows), std::vector<int>{1});
    EXPECT_EQ(Boss().attackNumber, 0);
    EXPECT_EQ(Boss().frame, 7);
    EXPECT_EQ(ticksBeforeEntry, 37);
}

// Attack 11 widens the arena past the chip grid: the chase puts the player at x 800, the circling at
// x 1,000,000. 600 frames of each row (under the sanitizers) must keep every reader of the area
// inside its grid; the chase is also run with the player thrown far out on purpose.
TEST_F(BossMipFightTest, WidenedRowsStayInsideTheArea)
{
    struct Case {
        int perfect;
        int row;
        float playerX;      // where attack 11 puts the player
        float throwPlayer;  // where the test then puts it, 0 to leave it
    } cases[] = {{0, 4, 800, 0}, {0, 4, 800, 5000000}, {2, 5, 1000000, 0}};
    for (const Case& c : cases) {
        StartFight(MipStage);
        for (int row = 1; row <= 3; row++) EndRowAndWatch(RowGap);
        EndRowAndWatch(RowGap, c.perfect);
        ASSERT_EQ(PhaseSlot().row, c.row);
        for (int f = 0; f < 400 && !ArenaWidened; f++) RunFight(1);
        ASSERT_EQ(ArenaWidened, 1);
        EXPECT_FLOAT_EQ(Player.x, c.playerX);
        EXPECT_EQ(MapWidth, 9999999);
        EXPECT_EQ(MapHalfWidth, 4999999);
        EXPECT_EQ(CurrentArea()->SizeX, 9999999);
        EXPECT_EQ(InputRoutingMode, RoutingPauseOnly);
        if (c.throwPlayer > 0) PlacePlayer(c.throwPlayer, 448);
        float leftmostStep = 0;   // the chase never moves the boss left on its own
        for (int f = 0; f < 600; f++) {
            RunFight(1);
            leftmostStep = std::min(leftmostStep, Boss().E_DX);
        }
        if (c.row == 4) {
            EXPECT_GE(leftmostStep, 0.0f);
        }
        EXPECT_EQ(InputRoutingMode, RoutingNormal) << "the row gives the input back";
        EXPECT_EQ(Boss().phaseGroup, 1);
    }
}

// Rows 0 and 2 with the player far and level: the boss walks up from loop tick 24 and starts its
// loop again once the player is within 355 px, still walking: nothing stops the walk, so it slides
// on at 5 px a tick through the new loop's first ticks until the attack at tick 24 brakes it.
TEST_F(BossMipFightTest, RowsZeroAndTwoWalkUpToAFarPlayerAndSlideIntoTheirShot)
{
    constexpr float WalkFromX = 1000;   // room on its left for the player 500 px away
    struct Case {
        int row;
        int shot;   // the middle branch's attack with the player level: the fan, the bursting shot
    } cases[] = {{0, 1}, {2, 6}};
    for (const Case& c : cases) {
        StartFight(MipStage);
        for (int row = 0; row < c.row; row++) EndRowAndWatch(RowGap);
        ASSERT_EQ(PhaseSlot().row, c.row);
        EnemyRecord& boss = Boss();
        for (int f = 0; f < RowGap && (boss.state != EnemyStateGround || boss.airborne); f++) RunFight(1);
        SlowMotion = 0;
        GlobalHitStop = 0;
        boss.state = EnemyStateGround;
        boss.landingTimer = 0;
        boss.E_X = WalkFromX;
        boss.E_DX = 0;
        PlacePlayer(boss.E_X - 500, boss.E_Y);
        BossLoopTime() = 0;
        for (int f = 0; f < 200 && BossLoopTime() < 30; f++) RunFight(1);
        ASSERT_EQ(boss.state, EnemyStateMove) << c.row;
        EXPECT_FLOAT_EQ(boss.E_DX, -1.25f);
        EXPECT_EQ(boss.facing, 1);
        PlacePlayer(boss.E_X - 300, boss.E_Y);
        RunFight(1);
        EXPECT_LE(BossLoopTime(), 1) << "the loop starts again";
        // From the restart to the shot the boss never stands: it slides 4 x 1.25 px a tick.
        float restartX = boss.E_X;
        int slideTicks = 0;
        for (int f = 0; f < 200 && boss.state == EnemyStateMove; f++) {
            EXPECT_FLOAT_EQ(boss.E_DX, -1.25f) << c.row << " frame " << f;
            RunFight(1);
            slideTicks++;
        }
        EXPECT_EQ(boss.state, EnemyStateAttack) << c.row;
        EXPECT_EQ(boss.attackNumber, c.shot) << c.row;
        EXPECT_GE(slideTicks, 20) << c.row << ": the shot comes at the new loop's tick 24";
        EXPECT_NEAR(restartX - boss.E_X, 5.0f * (float)slideTicks, 6.0f) << c.row;
    }
}

}  // namespace
