// The stage-4 boss's second row as it plays through the real frames: on the loop tick each step
// names, the attack it brings, chosen by how far off the player stands, and the way the boss
// turns to meet it.
#include <string>
#include <vector>
#include "bosses/bosses.h"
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

int KavJumpKind(const EnemyRecord& boss)
{
    return boss.param;
}

// Row 1 with the boss standing at (800, 512) facing away from the player: the step of the script
// and its loop tick one before the step's first, then frames until an attack starts. The fan comes
// at tick 32 of step 0, the way the boss faces, and puts the loop back to 64; at tick 24 of step 2
// the player 128 px or more away brings the lunge, nearer the backward leap, and the boss turns to
// the player for either.
TEST_F(BossKavTimelineTest, RowOneBringsItsAttackOnItsTickByThePlayersDistance)
{
    StartFight(4);
    for (int r = 1; r < EnemyRecordCount; r++) EnemyRecords[r].state = EnemyStateFree;   // no chain
    // The sink takes off on its 24th tick and rises (attack 8) 330 ticks after, on loop tick 444;
    // the rise ends in the air, a fall noted with the tick the act last saw.
    const std::vector<LoopStart> sink = {{90, 'J', 5}, {444, 'A', KavAttackRise}, {444, 'J', 0}};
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

// Row 3 with the boss standing at (800, 512) and the player 300 px to its right: each step of the
// script but the first brings its move on loop tick 90 (the curse for steps 1, 2, 3, 11, 12 and 13,
// the sink, a leap of kind 5 ending in the rise, for 4 and 14) and, once the move is over and the loop past 100, hands over to
// its next step (1 to 12, 2 to 11, 3 to 14, 4 to 13, the rest back to the hop of step 0); step 9
// only waits for tick 240.
TEST_F(BossKavTimelineTest, RowThreeBringsEachStepsMoveOnTickNinetyThenItsNextStep)
{
    StartFight(4);
    for (int r = 1; r < EnemyRecordCount; r++) EnemyRecords[r].state = EnemyStateFree;   // no chain
    UseBossSteps(ActNotingLoopTime<BossKavAct>, BossKavAttack);
    // The sink takes off on its 24th tick and rises (attack 8) 330 ticks after, on loop tick 444;
    // the rise ends in the air, a fall noted with the tick the act last saw.
    const std::vector<LoopStart> sink = {{90, 'J', 5}, {444, 'A', KavAttackRise}, {444, 'J', 0}};
    struct Case {
        int16_t step;
        int from;
        std::vector<LoopStart> starts;
        int16_t next;
    } cases[] = {
        {1, 89, {{90, 'A', KavAttackCurse}}, 12},  {2, 89, {{90, 'A', KavAttackCurse}}, 11},
        {3, 89, {{90, 'A', KavAttackCurse}}, 14},  {11, 89, {{90, 'A', KavAttackCurse}}, 0},
        {12, 89, {{90, 'A', KavAttackCurse}}, 0},  {13, 89, {{90, 'A', KavAttackCurse}}, 0},
        {4, 89, sink, 13},                         {14, 89, sink, 0},
        {9, 238, {}, 0},
    };
    for (const Case& c : cases) {
        std::string name = "step " + std::to_string(c.step);
        SetRunningRow(3, 1);
        StandBossStill(800, 512, 0);
        Boss().subPattern = c.step;
        Boss().param = 0;
        ClearShots();
        offset = 300;
        HoldPlayerBeside();
        BossLoopTime() = (uint16_t)c.from;
        std::vector<LoopStart> starts;
        int frames = 0;
        while (frames < 900 && Boss().subPattern == c.step) {
            HoldPlayerBeside();
            std::vector<LoopStart> now = RunLoopTimeline(1, KavJumpKind);
            starts.insert(starts.end(), now.begin(), now.end());
            frames++;
        }
        EXPECT_EQ(starts, c.starts) << name;
        EXPECT_EQ(Boss().subPattern, c.next) << name;
        EXPECT_LE(BossLoopTime(), 1) << name << ": the loop starts again with the next step";
    }
    PhaseSlot() = {};
}

// Rows 0 and 2 open each loop with a leap on tick 1, row 0's turned toward the centre, row 2's
// from the ground as the boss faced. Row 0's dive (kind 3) crouches 12 ticks and
// brings the chain ride (attack 0) 150 ticks after take-off, on tick 163, having come down 250 px
// off the wall of the boss's half; row 2's leap (kind 4) crouches 24 ticks, stops over the arena
// centre and brings the formation (attack 5) 32 ticks after take-off, on tick 57.
TEST_F(BossKavTimelineTest, RowsZeroAndTwoLeapOnTickOneAndAttackWhenTheLeapEnds)
{
    StartFight(4);
    for (int r = 1; r < EnemyRecordCount; r++) EnemyRecords[r].state = EnemyStateFree;   // no chain
    UseBossSteps(ActNotingLoopTime<BossKavAct>, BossKavAttack);
    const float W = (float)MapWidth, H = (float)MapHalfWidth;
    struct Case {
        int row, group;
        float x;   // from the centre
        std::vector<LoopStart> starts;
        float endX;   // where the boss stands as the attack starts
        uint8_t facing;   // at the leap, the boss starting turned away from the centre
    } cases[] = {
        {0, 4, -200, {{1, 'J', 3}, {163, 'A', KavAttackChainRide}}, 250, 0},
        {0, 4, 200, {{1, 'J', 3}, {163, 'A', KavAttackChainRide}}, W - 250, 1},
        {2, 2, -200, {{1, 'J', 4}, {57, 'A', KavAttackFormation}}, H, 1},
        {2, 2, 200, {{1, 'J', 4}, {57, 'A', KavAttackFormation}}, H, 0},
    };
    for (const Case& c : cases) {
        std::string name = "row " + std::to_string(c.row) + " from " + std::to_string((int)c.x);
        SetRunningRow(c.row, c.group);
        StandBossStill(H + c.x, 512, c.x < 0 ? 1 : 0);
        Boss().subPattern = 0;
        Boss().param = 0;
        ClearShots();
        offset = 300;
        BossLoopTime() = 0;
        std::vector<LoopStart> starts;
        for (int f = 0; f < 300 && starts.size() < c.starts.size(); f++) {
            HoldPlayerBeside();
            std::vector<LoopStart> now = RunLoopTimeline(1, KavJumpKind);
            starts.insert(starts.end(), now.begin(), now.end());
            if (starts.size() == 1 && now.size() == 1) {
                EXPECT_EQ(Boss().facing, c.facing) << name;
            }
        }
        EXPECT_EQ(starts, c.starts) << name;
        EXPECT_NEAR(Boss().E_X, c.endX, 8) << name;
    }
    PhaseSlot() = {};
}

}  // namespace
