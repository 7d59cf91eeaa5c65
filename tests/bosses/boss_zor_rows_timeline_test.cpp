// The stage-5 boss's later rows against the clock: on which loop tick each attack of row 1's
// attack sequence and row 2's rain comes, where the glide before the rain ends by pattern, and the
// tick and size of each volley of the last row's loop above and below its life mark.
#include <cmath>
#include <string>
#include <vector>
#include "bosses/bosses.h"
#include "bosses/zor/zor.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

int ZorJumpKind(const EnemyRecord& boss)
{
    return boss.param;
}

// A volley of the last row: the attack's own tick it came on, the shot kind and how many.
struct Volley {
    int tick, kind, count;
    bool operator==(const Volley&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Volley& v)
{
    return out << "{" << v.tick << " " << v.kind << " x" << v.count << "}";
}

int AttackSawTime = -1;
void ZorAttackNotingTime(EnemyRecord& boss)
{
    AttackSawTime = boss.E_TIME;
    BossZorAttack(boss);
}

struct BossZorRowsTimelineTest : BossFightTest {
    float floorY = 512;

    void SetUp() override
    {
        BossFightTest::SetUp();
        StartFight(5);
        UseBossSteps(ActNotingLoopTime<BossZorAct>, BossZorAttack);
    }
    void TearDown() override
    {
        Difficulty = 0;
        BossFightTest::TearDown();
    }
    // The row running at the loop tick given, the boss standing still at x facing right, the
    // player 300 px to its right (or left when `playerLeft`), out of every blow's reach.
    void StartRow(int row, int group, uint16_t loop, float x)
    {
        ClearShots();
        SetRunningRow(row, group);
        StandBossStill(x, floorY, 0);
        Boss().param = Boss().subPattern = 0;
        BossLoopTime() = loop;
        PlacePlayer(x + 300, floorY);
        Player.LIFE = 9999;
        Player.muteki = 30000;
    }
};

// Row 1 from the end of a movement pattern or within the attack sequence (pattern 4): the boss
// rises into the air at tick 61 and, still airborne on the next tick, holds the loop at 72 until it
// lands (at once from the floor, later from high up), so it charges on tick 92 all the same and
// fans on 330, the charge being over by then. Each movement pattern hands over at its own end (the
// walk at 390, the glides at 270, the hop past 330). On hard a ring of 45 sparks comes on each tick
// past 60 that is 70 on a 120-tick wheel and finds the boss out of an attack: in the sequence from
// the floor the hold skips 70, so the first is 310; during a glide, 70 and 190. On normal none. A
// loop started afresh brings the quake on tick 1, which starts the movement cycle over.
TEST_F(BossZorRowsTimelineTest, RowOneChargesAndFansOnTheirTicksAfterTheMovementPatterns)
{
    struct Case {
        uint8_t difficulty;
        int16_t pattern, movement;   // the running pattern and its movement (param)
        uint16_t from;
        float height;                // where the boss starts, 512 the floor
        std::vector<LoopStart> starts;
        int until;                   // the loop tick run to when no start ends the case; -1 none
        std::vector<int> rings;      // the loop ticks the ring of sparks comes on
        int heldAt;                  // the loop tick after the landing frame; -1 not looked at
        int16_t patternAfter;
    } cases[] = {
        {0, 4, 0, 60, 512, {{61, 'J', 0}, {92, 'A', ZorAttackCharge}, {330, 'A', ZorAttackFan}}, -1, {}, 72, 4},
        {1, 4, 0, 60, 512, {{61, 'J', 0}, {92, 'A', ZorAttackCharge}, {330, 'A', ZorAttackFan}}, -1, {310}, 72, 4},
        {0, 4, 0, 60, 200, {{61, 'J', 0}, {92, 'A', ZorAttackCharge}}, -1, {}, 72, 4},
        {0, 3, ZorPatternWalk, 388, 512, {{61, 'J', 0}, {92, 'A', ZorAttackCharge}}, -1, {}, -1, 4},
        {0, 3, ZorPatternGlideLevel, 268, 512, {{61, 'J', 0}, {92, 'A', ZorAttackCharge}}, -1, {}, -1, 4},
        {0, 3, ZorPatternHop, 329, 512, {{61, 'J', 0}, {92, 'A', ZorAttackCharge}}, -1, {}, -1, 4},
        {1, 0, ZorPatternGlideLevel, 62, 512, {}, 269, {70, 190}, -1, 0},
        {0, 0, ZorPatternGlideLevel, 62, 512, {}, 269, {}, -1, 0},
        {0, 2, ZorPatternGlideUp, 0, 512, {{1, 'A', ZorAttackQuake}}, -1, {}, -1, 0},
    };
    for (const Case& c : cases) {
        std::string name = "difficulty " + std::to_string(c.difficulty) + ", pattern " +
                            std::to_string(c.pattern) + "/" + std::to_string(c.movement) + " from " +
                            std::to_string(c.from) + " at height " + std::to_string((int)c.height);
        Difficulty = c.difficulty;
        StartRow(1, 3, c.from, (float)MapHalfWidth);
        Boss().subPattern = c.pattern;
        Boss().param = c.movement;
        Boss().E_Y = c.height;
        std::vector<LoopStart> starts;
        std::vector<int> rings;
        int heldAt = -1;
        for (int f = 0; f < 900; f++) {
            if (starts.size() >= c.starts.size() && (c.until < 0 || ActSawLoopTime >= c.until)) break;
            bool wasAirborne = Boss().airborne != 0;
            bool attacking = Boss().state == EnemyStateAttack;
            std::vector<LoopStart> now = RunLoopTimeline(1, ZorJumpKind);
            starts.insert(starts.end(), now.begin(), now.end());
            // The charge's own ring at the wall is its, not the row's.
            if (!attacking && Boss().state != EnemyStateAttack && LiveShots(ZorActionSparks) > 0) {
                rings.push_back(ActSawLoopTime);
                EXPECT_EQ(LiveShots(ZorActionSparks), 45) << name << " on tick " << ActSawLoopTime;
            }
            for (int i = EnemyShotFirst; i < ShotCapacity; i++)
                if (ShotArray[i].kind == ZorActionSparks) ShotArray[i].active = 0;
            if (wasAirborne && !Boss().airborne && heldAt < 0) heldAt = BossLoopTime();
        }
        EXPECT_EQ(starts, c.starts) << name;
        EXPECT_EQ(rings, c.rings) << name;
        if (c.heldAt >= 0) {
            EXPECT_EQ(heldAt, c.heldAt) << name;
        }
        EXPECT_EQ(Boss().subPattern, c.patternAfter) << name;
        // The quake clears the movement; a glide keeps its own.
        if (c.patternAfter == 0) {
            EXPECT_EQ(Boss().param, c.movement == ZorPatternGlideUp ? 0 : c.movement) << name;
        }
    }
}

// Row 2: from the loop's start the boss glides to 90 px off a wall at the pattern's height (450,
// 512, 280), stands from tick 64 and brings the rain on tick 80; the loop starts again at tick 600
// (480 on hard), so the next rain, of the next pattern, comes that many ticks later. Patterns 0
// and 2 glide to the wall on the boss's side (the right one from the centre itself), pattern 1
// crosses to the other (the right one from the centre).
TEST_F(BossZorRowsTimelineTest, RowTwoRainsOnTickEightyAfterAGlideAndAgainEachLoop)
{
    const float W = (float)MapWidth, H = (float)MapHalfWidth;
    struct Case {
        uint8_t difficulty;
        int16_t pattern;
        float x;          // from the arena centre
        bool rightWall;   // the wall the glide ends by
        float height;
        int period;       // ticks from one rain to the next; 0: the next rain not awaited
    } cases[] = {
        {0, 0, 300, true, 450, 600}, {0, 0, -300, false, 450, 0}, {0, 0, 0, true, 450, 0},
        {0, 1, 300, false, 512, 0},  {0, 1, -300, true, 512, 0},  {0, 1, 0, true, 512, 0},
        {0, 2, -300, false, 280, 600}, {1, 0, 300, true, 450, 0}, {1, 1, 300, false, 512, 480},
        {1, 2, -300, false, 280, 0},
    };
    for (const Case& c : cases) {
        std::string name = "difficulty " + std::to_string(c.difficulty) + ", pattern " +
                            std::to_string(c.pattern) + ", from " + std::to_string((int)c.x);
        Difficulty = c.difficulty;
        StartRow(2, 2, 0, H + c.x);
        Boss().subPattern = c.pattern;
        std::vector<LoopStart> first = RunLoopTimeline(200, ZorJumpKind, 2);
        ASSERT_EQ(first, (std::vector<LoopStart>{{1, 'J', 1}, {80, 'A', ZorAttackRain}})) << name;
        // The glide eases in, so from across the arena it stops up to 20 px short of its mark.
        EXPECT_NEAR(Boss().E_X, c.rightWall ? W - 90 : 90, 20) << name;
        EXPECT_NEAR(Boss().E_Y, c.height, 4) << name;
        EXPECT_EQ(Boss().subPattern, c.pattern) << name << ": the rain runs with its pattern";
        if (c.period == 0) continue;
        int frames = 0;
        std::vector<LoopStart> next;
        while (frames < 700 && (next.empty() || next.back().what != 'A')) {
            std::vector<LoopStart> now = RunLoopTimeline(1, ZorJumpKind);
            next.insert(next.end(), now.begin(), now.end());
            frames++;
            ClearShots();
        }
        ASSERT_FALSE(next.empty()) << name;
        EXPECT_EQ(next.back(), (LoopStart{80, 'A', ZorAttackRain})) << name;
        EXPECT_EQ(frames, c.period) << name;
        EXPECT_EQ(Boss().subPattern, (c.pattern + 1) % 3) << name;
    }
}

// Row 3's loop (the last attack's held frame): above a third of its life on hard (half on normal)
// four volleys of spirals on ticks 32 to 80 (4 shots, 5 on hard), on hard four laser pairs of 4 on
// 230 to 278, the loop 600 ticks long (480 on hard); below that mark the spirals are 4 shots, on
// hard five lasers come on 130 to 178, then lasers of 3 (5 on hard) on 330 + 16k, four volleys (five
// on hard), the loop 600 ticks long (400 on hard).
TEST_F(BossZorRowsTimelineTest, RowThreeFiresItsVolleysOnTheirTicksAboveAndBelowItsLifeMark)
{
    UseBossSteps(ActNotingLoopTime<BossZorAct>, ZorAttackNotingTime);
    const int S = ZorActionSpiral, L = ZorActionLaser;
    struct Case {
        uint8_t difficulty;
        int life;   // of 1200
        std::vector<Volley> volleys;
        int period;
    } cases[] = {
        {0, 601, {{32, S, 4}, {48, S, 4}, {64, S, 4}, {80, S, 4}}, 600},
        {0, 599, {{32, S, 4}, {48, S, 4}, {64, S, 4}, {80, S, 4},
                  {330, L, 3}, {346, L, 3}, {362, L, 3}, {378, L, 3}}, 600},
        {1, 401, {{32, S, 5}, {48, S, 5}, {64, S, 5}, {80, S, 5},
                  {230, L, 4}, {246, L, 4}, {262, L, 4}, {278, L, 4}}, 480},
        {1, 399, {{32, S, 4}, {48, S, 4}, {64, S, 4}, {80, S, 4},
                  {130, L, 5}, {146, L, 5}, {162, L, 5}, {178, L, 5},
                  {330, L, 5}, {346, L, 5}, {362, L, 5}, {378, L, 5}, {394, L, 5}}, 400},
    };
    for (const Case& c : cases) {
        std::string name = "difficulty " + std::to_string(c.difficulty) + ", life " + std::to_string(c.life);
        Difficulty = c.difficulty;
        StartRow(3, 1, 0, (float)MapHalfWidth);
        Boss().lifeMax = 1200;
        Boss().E_LIFE = (int16_t)c.life;
        Begin(ZorAttackLast);
        Boss().frame = 1;
        Boss().E_TIME = 0;
        std::vector<Volley> volleys;
        int firstAt = -1, againAt = -1;
        for (int f = 0; f < c.period + 40 && againAt < 0; f++) {
            Player.muteki = 30000;
            RunFight(1);
            for (int kind : {S, L}) {
                int n = LiveShots(kind);
                if (n == 0) continue;
                if (firstAt < 0) {
                    firstAt = f;
                } else if (AttackSawTime == c.volleys[0].tick && kind == S) {
                    againAt = f;
                    break;
                }
                volleys.push_back({AttackSawTime, kind, n});
                for (int i = EnemyShotFirst; i < ShotCapacity; i++)
                    if (ShotArray[i].kind == kind) ShotArray[i].active = 0;
            }
        }
        EXPECT_EQ(volleys, c.volleys) << name;
        EXPECT_EQ(againAt - firstAt, c.period) << name << ": the loop starts again";
        EXPECT_EQ(Boss().state, EnemyStateAttack) << name;
        EXPECT_EQ(Boss().attackNumber, ZorAttackLast) << name;
    }
}

}  // namespace
