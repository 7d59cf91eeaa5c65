// The stage-0 boss's rows against the clock: the loop tick of each leap and attack of the rows that
// keep time rather than watch the player, the tick the attacks' shots come out, and the two rows of
// the widened arena, from the arena's widening on.
#include <algorithm>
#include <cmath>
#include "bosses/mip/mip.h"
#include "bosses/bosses.h"
#include "player/player_clock.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

int MipJumpKind(const EnemyRecord& boss)
{
    return boss.param;
}

// The circling row's act with the player crowding the boss on the second loop's tick 650: close in
// front of it, level, in the midst of an attack.
void ActCrowdedOnSecondLoop(EnemyRecord& boss)
{
    bool crowd = BossMipLastLoops == 1 && BossLoopTime() == 650 && IsTick();
    uint8_t state = Player.state;
    if (crowd) {
        Player.x = boss.E_X + (boss.facing ? -50.0f : 50.0f);
        Player.y = boss.E_Y;
        Player.state = PlayerStateAttack;
    }
    ActNotingLoopTime<BossMipAct>(boss);
    if (crowd) Player.state = state;
}

struct BossMipTimelineTest : BossFightTest {
    float floorY = 0;

    void SetUp() override
    {
        BossFightTest::SetUp();
        StartFight(0);
        floorY = Boss().E_Y;
        UseBossSteps(ActNotingLoopTime<BossMipAct>, BossMipAttack);
    }
    void TearDown() override
    {
        Difficulty = 0;
        BossMipGroup1Loops = BossMipLastLoops = 0;
        BossFightTest::TearDown();
    }
    // The row running from its loop's first tick, the boss standing mid-arena facing right and the
    // player on the floor at x, out of every blow's reach.
    void StartRow(int row, int group, float playerX)
    {
        ClearShots();
        SetRunningRow(row, group);
        BossLoopTime() = 0;
        StandBossStill((float)MapHalfWidth, floorY, 0);
        Boss().param = Boss().subPattern = 0;
        PlacePlayer(playerX, floorY);
        Player.muteki = 30000;
    }
    // The last group entered as the fight enters it: attack 11 begun in group 1 with the perfect
    // phases given and run until it has widened the arena, the player kept out of reach of every
    // blow. The row it entered, or -1 when the arena was not widened.
    int EnterWidenedRow(int perfect)
    {
        ClearShots();
        PhaseSlot().active = 0;
        EnemyRecord& boss = Boss();
        boss.phaseGroup = 1;
        PerfectPhaseCount = perfect;
        StandBossStill((float)MapHalfWidth, floorY, 0);
        Player.muteki = 30000;
        Begin(11);
        for (int f = 0; f < 1000 && !ArenaWidened; f++) RunFight(1);
        Player.muteki = 30000;
        return ArenaWidened ? PhaseSlot().row : -1;
    }
    // A change a widened row made, at the loop tick of its frame: 'A' an attack begun, 'S' a shot of
    // the kind fired, 'L' the row's loop count raised to the value, 'T' a talk block, 'I' the
    // player's input given back, 'F' the player turned to the facing.
    struct Change {
        int tick;
        char what;
        int value;
        bool operator==(const Change&) const = default;
    };
    // Where the boss stood at a loop tick, from the player.
    struct Place {
        int loop, tick;
        float x, y;   // the boss's x from the player's, its y
        float dx, subPattern;
    };
    // Frames of a widened row until its loop count reaches `loops` (or the limit), noting its
    // changes and the boss's place on each of the loop ticks given. A frame on which the act does not
    // run (the boss attacks) is a tick after the one before.
    std::vector<Change> RunWidenedRow(const int& loopCount, int loops, int limit, std::initializer_list<int> placeTicks,
                                      std::vector<Place>* places, std::initializer_list<int> shotKinds)
    {
        std::vector<Change> changes;
        int tick = BossLoopTime();
        int count = loopCount;
        size_t talks = log.talks.size();
        for (int f = 0; f < limit && count < loops; f++) {
            uint8_t routing = InputRoutingMode, facing = Player.facing;
            int shots[256];
            std::copy(std::begin(log.shotsByKind), std::end(log.shotsByKind), shots);
            uint8_t state = Boss().state, attack = Boss().attackNumber;
            ActSawLoopTime = -1;
            RunFight(1);
            tick = ActSawLoopTime >= 0 ? ActSawLoopTime : tick + 1;
            const EnemyRecord& boss = Boss();
            if (boss.state == EnemyStateAttack && (state != EnemyStateAttack || boss.attackNumber != attack))
                changes.push_back({tick, 'A', boss.attackNumber});
            for (int kind : shotKinds)
                if (log.shotsByKind[kind] > shots[kind]) changes.push_back({tick, 'S', kind});
            if (loopCount != count) changes.push_back({tick, 'L', count = loopCount});
            for (; talks < log.talks.size(); talks++) changes.push_back({tick, 'T', log.talks[talks].value});
            if (routing != RoutingNormal && InputRoutingMode == RoutingNormal) changes.push_back({tick, 'I', 0});
            if (Player.facing != facing) changes.push_back({tick, 'F', Player.facing});
            if (places && ActSawLoopTime >= 0)
                for (int t : placeTicks)
                    if (t == tick)
                        places->push_back(
                            {count, tick, boss.E_X - Player.x, boss.E_Y, boss.E_DX, (float)boss.subPattern});
        }
        return changes;
    }
};

std::ostream& operator<<(std::ostream& out, const BossMipTimelineTest::Change& c)
{
    return out << "{" << c.tick << " " << c.what << " " << c.value << "}";
}

// Row 1 leaps to a third of the arena at tick 48, seals from there at 112, leaps again at 284 and
// hops with the seal aimed down at 348 (on hard a fan at 340 first and the hop at 430); the loop
// starts over once that attack is done, its first leap again at 48.
TEST_F(BossMipTimelineTest, RowOneLeapsSealsLeapsAndHopsOnItsTicks)
{
    struct Case {
        uint8_t difficulty;
        std::vector<LoopStart> starts;
    } cases[] = {
        {0, {{48, 'J', 3}, {112, 'A', 4}, {284, 'J', 3}, {348, 'A', 5}, {48, 'J', 3}}},
        {1, {{48, 'J', 3}, {112, 'A', 4}, {284, 'J', 3}, {340, 'A', 1}, {430, 'A', 5}}},
    };
    for (const Case& c : cases) {
        Difficulty = c.difficulty;
        StartRow(1, 4, 100);
        EXPECT_EQ(RunLoopTimeline(800, MipJumpKind, c.starts.size()), c.starts) << "difficulty " << (int)c.difficulty;
    }
}

// Row 3 keeps no watch on the player: it leaps away from the centre at 48, back over it with its
// satellites at 92, away from the player at 270 and fires its beam at 320; the beam comes out when
// the attack's first four frames (6 + 6 + 108 + 6 ticks) have run.
TEST_F(BossMipTimelineTest, RowThreeLeapsThriceThenBeams)
{
    StartRow(3, 2, 100);
    std::vector<LoopStart> starts;
    int attackFrame = -1, beamFrame = -1;
    for (int f = 0; f < 470 && beamFrame < 0; f++) {
        std::vector<LoopStart> now = RunLoopTimeline(1, MipJumpKind);
        starts.insert(starts.end(), now.begin(), now.end());
        if (!now.empty() && now.back().what == 'A') attackFrame = f;
        if (LiveShots(MipActionBeam) > 0) beamFrame = f;
    }
    std::vector<LoopStart> expected = {{48, 'J', 2}, {92, 'J', 4}, {270, 'J', 5}, {320, 'A', 9}};
    EXPECT_EQ(starts, expected);
    // The attack's first tick is the frame after the script starts it.
    EXPECT_EQ(beamFrame - attackFrame, 1 + 6 + 6 + 108 + 6);
}

// The chase: the player turned toward the glows at tick 240 and given its input back at 300; from
// 320 two loops of 141 ticks that climb to a height (280 to 330, then 380 to 430) and hold it, then a
// loop of 241 ticks that opens with the dash shot (out on the attack's 37th tick). The boss keeps
// 420 px ahead of the standing player, 462 from the second loop, and the dash carries it on by the
// sum of its slowing speed.
TEST_F(BossMipTimelineTest, TheChaseClimbsTwiceThenDashes)
{
    ASSERT_EQ(EnterWidenedRow(0), 4);
    std::vector<Place> places;
    std::vector<Change> changes = RunWidenedRow(BossMipGroup1Loops, 3, 1500, {459, 559}, &places, {MipActionDashShot});
    std::vector<Change> expected = {
        {240, 'F', 1}, {300, 'I', 0}, {460, 'L', 1}, {460, 'L', 2}, {320, 'A', 13}, {357, 'S', MipActionDashShot},
        {560, 'L', 3},
    };
    EXPECT_EQ(changes, expected);
    ASSERT_EQ(places.size(), 3u);
    // The places are seen on each loop's last tick before the one that raises the count.
    // 5 px a quarter step slowing 2% a quarter step, from the step it is set on, until the attack's
    // drift falls below 0.05 and stops dead.
    float dash = 0;
    for (float dx = 5.0f * 0.98f * 0.98f * 0.98f * 0.98f; dx >= 0.05f; dx *= 0.98f * 0.98f * 0.98f * 0.98f)
        dash += 4 * dx;
    struct Expected {
        float x;
        int lowest, highest;
    } loopEnds[] = {{420, 280, 330}, {462, 380, 430}, {462 + dash, 380, 430}};
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(testing::Message() << "loop " << i);
        EXPECT_NEAR(places[i].x, loopEnds[i].x, 1.0f);
        EXPECT_GE(places[i].y, (float)loopEnds[i].lowest - 1);
        EXPECT_LE(places[i].y, (float)loopEnds[i].highest + 1);
    }
    EXPECT_NEAR(places[0].y, places[0].subPattern, 1.0f) << "it holds the height it climbed to";
    EXPECT_NEAR(places[1].y, places[1].subPattern, 1.0f);
    EXPECT_NEAR(places[2].y, places[1].y, 1.0f) << "the dash keeps the height";
}

// The circling: the player turned about at ticks 260 and 280, given its input back with talk block 41
// at 310; the boss starts its oval at 320 from 480 px right of the player, passes over the player at
// 410 and ends on the far side, leftward on even loops and rightward on odd ones. At tick 650 it
// strikes back with the beam (out 127 ticks later) only at a player close by and attacking; a loop
// ends on the tick after 680, or on the first tick after the beam's 230.
TEST_F(BossMipTimelineTest, TheCirclingSweepsAndStrikesBackOnlyWhenCrowded)
{
    ASSERT_EQ(EnterWidenedRow(2), 5);
    UseBossSteps(ActCrowdedOnSecondLoop, BossMipAttack);
    std::vector<Place> places;
    std::vector<Change> changes =
        RunWidenedRow(BossMipLastLoops, 2, 2000, {320, 410, 499}, &places, {MipActionBeam});
    std::vector<Change> expected = {
        {260, 'F', 1}, {280, 'F', 0}, {310, 'T', 41}, {310, 'I', 0}, {681, 'L', 1},
        {650, 'A', 9}, {777, 'S', MipActionBeam}, {881, 'L', 2},
    };
    EXPECT_EQ(changes, expected);
    ASSERT_EQ(places.size(), 6u);
    for (const Place& p : places) {
        SCOPED_TRACE(testing::Message() << "loop " << p.loop << " tick " << p.tick);
        float way = p.loop % 2 == 0 ? -1.0f : 1.0f;   // the way it sweeps
        switch (p.tick) {
        case 320:
            if (p.loop == 0) {
                EXPECT_FLOAT_EQ(p.x, 480.0f) << "it starts 480 px right of the player";
            }
            break;
        case 410:
            EXPECT_LT(std::fabs(p.x), 150.0f) << "over the player";
            EXPECT_LT(p.y, 300.0f);
            EXPECT_GT(p.dx * way, 0.0f);
            break;
        default:
            EXPECT_GT(p.x * way, 200.0f) << "on the far side";
            EXPECT_GT(p.y, 400.0f);
            break;
        }
    }
}

}  // namespace
