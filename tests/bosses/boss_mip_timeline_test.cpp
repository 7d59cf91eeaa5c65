// The stage-0 boss's rows against the clock: the loop tick of each leap and attack of the rows that
// keep time rather than watch the player, the tick the attacks' shots come out, and the two rows of
// the widened arena, from the arena's widening on.
#include <algorithm>
#include <cmath>
#include "bosses/mip/mip.h"
#include "bosses/bosses.h"
#include "enemies/enemy_shots.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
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


// A satellite the chase left, as the frames saw it: the loop and tick it came on, where it stood
// from the boss on that frame, the way it faced, and the volleys it fired.
struct SatelliteSeen {
    int loop, tick;
    int angleValue;
    int32_t parameter;
    float fromBossX, fromBossY;
    uint8_t facing, bossFacing;
    float spawnX = 0, spawnY = 0;   // where it was on its first frame
    float hoverX = 0, hoverY = 0;   // where it stood at its first volley
    float drift = 0;                // how far it moved from there until it ended
    std::vector<int> volleys;       // the frames of its volleys (shots 32 px ahead of it, level with it)
    std::vector<int> headings;      // the headings of its shots, in the order fired
    bool shotsStill = true;         // every shot it fired stood still where it was fired
    int firstFrame = 0;             // the frame it was first seen on
    int ended = 0;                  // its frames until it was gone, 0 while it lasted
};

// On hard the chase's climbing loops each leave six satellites at the boss on their tick 320; the dash
// loop leaves none, and normal leaves none at all. Each is thrown off, then hangs where it stopped and
// fires pairs of standing shots, heading 610 and 650 (it faces right, the way the chase runs, though
// the boss faces the player), every 16 ticks: eleven pairs, the last 160 ticks after the first, and it
// is gone 28 ticks after that.
TEST_F(BossMipTimelineTest, TheHardChaseLeavesSatellitesOnItsClimbingLoops)
{
    for (uint8_t difficulty : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "difficulty " << (int)difficulty);
        Difficulty = difficulty;
        if (difficulty != 0) {   // a fresh fight: the arena narrow again
            StartFight(0);
            UseBossSteps(ActNotingLoopTime<BossMipAct>, BossMipAttack);
        }
        BossMipGroup1Loops = 0;
        ASSERT_EQ(EnterWidenedRow(0), 4);
        std::vector<SatelliteSeen> seen;
        int index[EffectCapacity];
        std::fill(std::begin(index), std::end(index), -1);
        int tick = BossLoopTime();
        int framesAfter = -1;
        for (int f = 0; f < 2000 && framesAfter != 0; f++) {
            // Hard: until loop 3's satellites are gone; normal: past both climbing loops' tick 320.
            if (framesAfter < 0 && BossMipGroup1Loops >= (difficulty ? 3 : 2)) framesAfter = difficulty ? 300 : 1;
            if (framesAfter > 0) framesAfter--;
            uint16_t type[EffectCapacity];
            int32_t life[EffectCapacity];
            for (int i = 0; i < EffectCapacity; i++) {
                type[i] = Effects[i].active ? Effects[i].type : 0;
                life[i] = Effects[i].life;
            }
            uint8_t shotActive[ShotCapacity], shotKind[ShotCapacity];
            int shotAge[ShotCapacity];
            for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
                shotActive[i] = ShotArray[i].active;
                shotKind[i] = ShotArray[i].kind;
                shotAge[i] = ShotArray[i].age;
            }
            ActSawLoopTime = -1;
            int loop = BossMipGroup1Loops;
            RunFight(1);
            tick = ActSawLoopTime >= 0 ? ActSawLoopTime : tick + 1;
            const EnemyRecord& boss = Boss();
            for (int i = 0; i < EffectCapacity; i++) {
                const EffectRecord& e = Effects[i];
                bool now = e.active && e.type == EffectMipShotEmitter;
                if (index[i] >= 0 && now && !seen[index[i]].volleys.empty()) {
                    SatelliteSeen& s = seen[index[i]];
                    s.drift = std::max(s.drift, std::hypot(e.x - s.hoverX, e.y - s.hoverY));
                }
                if (index[i] >= 0 && !now) {
                    SatelliteSeen& s = seen[index[i]];
                    s.ended = f - s.firstFrame;
                    index[i] = -1;
                }
                if (now && (type[i] != EffectMipShotEmitter || e.life > life[i])) {
                    index[i] = (int)seen.size();
                    SatelliteSeen s{};
                    s.loop = loop;
                    s.tick = tick;
                    s.angleValue = e.angle;
                    s.parameter = e.param;
                    s.fromBossX = e.x - boss.E_X;
                    s.fromBossY = e.y - boss.E_Y;
                    s.facing = e.facing;
                    s.bossFacing = boss.facing;
                    s.spawnX = e.x;
                    s.spawnY = e.y;
                    s.firstFrame = f;
                    seen.push_back(s);
                }
            }
            // The shots of the frame, given to the satellite they came out of.
            for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
                const ShotRecord& shot = ShotArray[i];
                // A spent shot's record may be taken by a new one on the same frame: its age starts over.
                bool fresh = shot.active && shot.kind == MipActionSatellite &&
                             (!shotActive[i] || shotKind[i] != shot.kind || shot.age < shotAge[i]);
                if (!fresh) continue;
                for (int k = 0; k < EffectCapacity; k++) {
                    if (index[k] < 0) continue;
                    const EffectRecord& e = Effects[k];
                    if (std::fabs(shot.x - 32 - e.x) > 0.5f || std::fabs(shot.y - e.y) > 0.5f) continue;
                    SatelliteSeen& s = seen[index[k]];
                    int at = f - s.firstFrame;
                    if (s.volleys.empty()) {
                        s.hoverX = e.x;
                        s.hoverY = e.y;
                    }
                    if (s.volleys.empty() || s.volleys.back() != at) s.volleys.push_back(at);
                    s.headings.push_back(shot.angle);
                    if (shot.vx != 0 || shot.vy != 0) s.shotsStill = false;
                    break;
                }
            }
        }
        if (difficulty == 0) {
            EXPECT_TRUE(seen.empty()) << seen.size() << " satellites on normal";
            continue;
        }
        // Loops 0 and 1 climb, 2 dashes, 3 climbs again (loop 4's are cut short by the test's end).
        int perLoop[4] = {};
        for (const SatelliteSeen& s : seen) {
            if (s.loop > 3) continue;
            SCOPED_TRACE(testing::Message() << "loop " << s.loop << " satellite " << s.angleValue);
            perLoop[s.loop] |= 1 << s.angleValue;
            EXPECT_EQ(s.tick, 320);
            EXPECT_EQ(s.parameter, 0);
            EXPECT_LT(std::hypot(s.fromBossX, s.fromBossY), 16.0f) << "left at the boss";
            EXPECT_EQ(s.bossFacing, 1);
            EXPECT_EQ(s.facing, 0) << "faces the way the chase runs";
            // Its life is cut by 0 to 16 ticks as it stops (at 449), so its first volley (at life 416)
            // comes 68 to 84 ticks after it was thrown (at 500); the cut moves all that follows alike.
            ASSERT_EQ(s.volleys.size(), 11u);
            EXPECT_GE(s.volleys.front(), 68);
            EXPECT_LE(s.volleys.front(), 84);
            for (size_t v = 1; v < s.volleys.size(); v++) EXPECT_EQ(s.volleys[v] - s.volleys[v - 1], 16);
            EXPECT_EQ(s.ended, s.volleys.back() + 28) << "gone at life 228";
            ASSERT_EQ(s.headings.size(), 22u);
            for (size_t h = 0; h < s.headings.size(); h += 2) {
                std::vector<int> pair = {s.headings[h], s.headings[h + 1]};
                std::sort(pair.begin(), pair.end());
                EXPECT_EQ(pair, (std::vector<int>{610, 650})) << "volley " << h / 2;
            }
            EXPECT_TRUE(s.shotsStill) << "its shots stand where they come out";
            // Thrown the way it faces (at least half a pixel a quarter step for 50 ticks), then slowed to a
            // hundredth of its speed: it hangs about where it stopped while it fires, drifting no more
            // than a hundredth of its throw's speed carries it in the 204 ticks it fires.
            EXPECT_GT(s.hoverX - s.spawnX, 64.0f) << "thrown ahead";
            EXPECT_LT(s.drift, 24.0f) << "it hangs where it stopped";
        }
        EXPECT_EQ(perLoop[0], 0x3f);
        EXPECT_EQ(perLoop[1], 0x3f);
        EXPECT_EQ(perLoop[2], 0) << "the dash loop leaves none";
        EXPECT_EQ(perLoop[3], 0x3f);
    }
}


// A volley of a widened row's field: its frame counted from the field's first, the shots in it and
// where they and the field stood, and, for mines, the frames each took to burst.
struct FieldVolley {
    int at;
    int shots;
    float shotX, shotY;           // the first shot's place
    float fieldX, fieldY;         // the field's place on the frame
    uint8_t facing;               // the first shot's
    std::vector<int> burstAfter;  // mines: frames from the volley to each burst, by pattern
};

// The widened rows' fields keep their own clock from the loop tick 190 they are laid on, whatever the
// row's loop does: the chase's rain drops a standing blast every 8 ticks from life 9977 (its first
// tick of life 1 mod 8 once it moves, at 9980), its life looping from 9860 back to 9940 (and aged on
// the same tick) so the beat never slips, the blasts falling by turns in a band level with the player
// and one above it. The circling's mine layer fires its mines at life 9450, 550 ticks on, then every
// 350 ticks (200 from 9650 back down to 9450, 150 on to 9300); on hard every 201 (80 from 9650 to 9569,
// the skip, 30 to 9450, 90 to 9360) from 461 on, a mine more each time. It stands 100 to 150 px left of
// the player on even volleys, right on odd ones, firing left from the right. Each mine bursts
// 16 (pattern + 6) ticks after it is laid.
TEST_F(BossMipTimelineTest, TheWidenedFieldsFireOnTheirOwnBeat)
{
    struct Case {
        int row;
        uint8_t difficulty;
        uint16_t field;
        uint8_t kind;
        int first, every, volleys, shots;
    } cases[] = {
        {4, 0, EffectMipShotDropper, MipActionBurst, 23, 8, 20, 1},
        {5, 0, EffectMipPhaseEmitter, MipActionMine, 550, 350, 2, 3},
        {5, 1, EffectMipPhaseEmitter, MipActionMine, 461, 201, 3, 4},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " difficulty " << (int)c.difficulty);
        Difficulty = c.difficulty;
        if (!first) {   // a fresh fight: the arena narrow again
            StartFight(0);
            UseBossSteps(ActNotingLoopTime<BossMipAct>, BossMipAttack);
        }
        first = false;
        BossMipGroup1Loops = BossMipLastLoops = 0;
        ASSERT_EQ(EnterWidenedRow(c.row == 5 ? 2 : 0), c.row);
        std::vector<FieldVolley> volleys;
        int fieldFrame = -1;
        int mineOf[ShotCapacity];   // the volley each waiting mine came in, -1 for none
        std::fill(std::begin(mineOf), std::end(mineOf), -1);
        // The last volley's mines have all burst 145 ticks after it.
        auto done = [&](int f) {
            return (int)volleys.size() >= c.volleys && f - fieldFrame > volleys[c.volleys - 1].at + 150;
        };
        for (int f = 0; f < 2000 && !done(f); f++) {
            uint8_t shotActive[ShotCapacity], shotKind[ShotCapacity];
            int shotAge[ShotCapacity];
            for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
                shotActive[i] = ShotArray[i].active;
                shotKind[i] = ShotArray[i].kind;
                shotAge[i] = ShotArray[i].age;
            }
            RunFight(1);
            const EffectRecord* field = nullptr;
            for (const EffectRecord& e : Effects)
                if (e.active && e.type == c.field) field = &e;
            if (fieldFrame < 0 && field) fieldFrame = f;
            for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
                const ShotRecord& shot = ShotArray[i];
                if (mineOf[i] >= 0 && shot.kind == MipActionMine && shotActive[i] == ActiveFading &&
                    shot.active == ActiveHitting) {
                    FieldVolley& v = volleys[mineOf[i]];
                    v.burstAfter[shot.param] = f - fieldFrame - v.at;
                    mineOf[i] = -1;
                }
                // A spent shot's record may be taken by a new one on the same frame (its age starts over); a
                // mine that bursts starts its age over too, but is no new shot.
                bool burst = c.kind == MipActionMine && shotActive[i] == ActiveFading && shot.active == ActiveHitting;
                bool fresh = shot.active && shot.kind == c.kind && shot.shooterType == Boss().typeId && !burst &&
                             (!shotActive[i] || shotKind[i] != shot.kind || shot.age < shotAge[i]);
                if (!fresh || (c.kind == MipActionBurst && shot.param != 1)) continue;
                ASSERT_NE(field, nullptr);
                int at = f - fieldFrame;
                if (volleys.empty() || volleys.back().at != at) {
                    volleys.push_back({at, 0, shot.x, shot.y, field->x, field->y, shot.facing, std::vector<int>(c.shots, 0)});
                }
                volleys.back().shots++;
                if (c.kind == MipActionMine) mineOf[i] = (int)volleys.size() - 1;
            }
        }
        ASSERT_GE((int)volleys.size(), c.volleys);
        for (int n = 0; n < c.volleys; n++) {
            const FieldVolley& v = volleys[n];
            SCOPED_TRACE(testing::Message() << "volley " << n);
            EXPECT_EQ(v.at, c.first + n * c.every);
            EXPECT_EQ(v.shots, c.shots);
            float fromPlayer = v.fieldX - Player.x;
            if (c.kind == MipActionBurst) {
                EXPECT_FLOAT_EQ(v.fieldY, Player.y - 150) << "the rain hangs 150 px above the player";
                // 24 px to either side of the field and 32 px ahead of it, as the action's shots come out; the
                // field has flown on by up to a frame (4 x 0.8 x the player's walking speed) since.
                float flown = 4 * 0.8f * PlayerMoveSpeed + 0.5f;
                EXPECT_GE(v.shotX - v.fieldX, 32 - 24 - flown);
                EXPECT_LE(v.shotX - v.fieldX, 32 + 24 + flown);
                // Bands of 200 px, level with the player and the one above, 16 px up as the shots come out.
                bool level = v.shotY - Player.y > -167;
                if (n > 0) {
                    EXPECT_NE(level, volleys[n - 1].shotY - Player.y > -167) << "by turns";
                }
                EXPECT_GE(v.shotY - Player.y, -366.0f);
                EXPECT_LE(v.shotY - Player.y, 33.0f);
                continue;
            }
            EXPECT_EQ(v.facing, n % 2) << "left on odd volleys";
            if (n % 2 == 0) {
                EXPECT_LT(fromPlayer, 0.0f) << "left of the player";
            } else {
                EXPECT_GT(fromPlayer, 0.0f) << "right of the player";
            }
            EXPECT_LE(std::fabs(fromPlayer), 150.0f);
            EXPECT_GE(v.fieldY, 228.0f);
            EXPECT_LE(v.fieldY, 252.0f);
            // Laid in the effects' step, after the shots' own: a mine first ages on the next frame, so it
            // sees the age 16 (pattern + 6) on its frame one more than that after the volley.
            for (int p = 0; p < c.shots; p++) EXPECT_EQ(v.burstAfter[p], 16 * (p + 6) + 1) << "pattern " << p;
        }
    }
}

}  // namespace
