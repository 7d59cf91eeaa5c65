// The stage-1 boss's rows against the clock: rows 0 and 2 by the player's zone, row 1's leap and
// the hover that runs on into the three dash runs and the hop that fires its ring barrage in
// mid-air, row 3's leap to the centre and its spell, the hops and phase changes between rows, the
// attacks that enter rows 4 and 5, the row-5 dash loop, and the row-4 emitters' volleys, each on
// its tick.
#include <cmath>

#include "bosses/rax/rax.h"
#include "bosses/bosses.h"
#include "tests/bosses/boss_fight_fixture.h"
#include "tests/bosses/boss_rax_fight_fixture.h"
#include "tests/bosses/boss_rax_shot_fixture.h"

namespace {

struct BossRaxTimelineTest : BossFightTest {
    void SetUp() override
    {
        BossFightTest::SetUp();
        StartFight(1);
    }
};

// The hover holds 120 ticks, then the ground dash runs its 56, 12 and 12-tick frames and 118 ticks
// of the last; the boss turns and the jumping dash runs 56 + 12 + 12 + 160; it turns again and
// the dash and leap runs 56 + 12 + 12 + 72 before it hops, and 42 ticks into the hop the ring
// barrage starts. (An attack's first tick is the frame after the one that starts it.)
TEST_F(BossRaxTimelineTest, TheHoverRunsOnIntoThreeDashesAndAFiringHop)
{
    ClearShots();
    SetRunningRow(1, 4);
    StandBossStill((float)MapHalfWidth, Boss().E_Y, 0);
    PlacePlayer(100, Boss().E_Y);
    Player.muteki = 30000;
    Begin(RaxAttackHover);
    std::vector<LoopStart> starts;
    for (int f = 1; f <= 900 && starts.size() < 5; f++) {
        EnemyRecord before = Boss();
        RunFight(1);
        const EnemyRecord& boss = Boss();
        if (boss.state == EnemyStateAttack && (before.state != EnemyStateAttack || boss.attackNumber != before.attackNumber))
            starts.push_back({f, 'A', boss.attackNumber});
        else if (boss.state == EnemyStateAttack && boss.attackNumber == RaxAttackDash && boss.subPattern != before.subPattern)
            starts.push_back({f, 'D', boss.subPattern});
        else if (boss.state == EnemyStateAir && before.state != EnemyStateAir)
            starts.push_back({f, 'J', boss.param});
    }
    // Begun by hand between frames, the hover sees its step 0 on the first frame.
    const int dash = 1 + 120, jumping = dash + 56 + 12 + 12 + 118, leap = jumping + 56 + 12 + 12 + 160,
              hop = leap + 56 + 12 + 12 + 72;
    std::vector<LoopStart> expected = {
        {dash, 'A', RaxAttackDash},
        {jumping, 'D', RaxDashJumping},
        {leap, 'D', RaxDashAndLeap},
        {hop, 'J', RaxJumpShortHop},
        {hop + 42, 'A', RaxAttackRing},
    };
    EXPECT_EQ(starts, expected);
}

// Row 3 holds its clock at 96 at least, leaps to the centre at tick 108 and starts the centre spell
// at 240, from whatever tick it is found on; from 520 it winds back and begins again.
TEST_F(BossRaxTimelineTest, RowThreeLeapsToTheCentreAndCastsOnItsTicks)
{
    UseBossSteps(ActNotingLoopTime<BossRaxAct>, BossRaxAttack);
    const float floorY = Boss().E_Y;
    for (int from : {0, 50, 100, 519}) {
        ClearShots();
        SetRunningRow(3, 2);
        BossLoopTime() = (uint16_t)from;
        StandBossStill((float)MapHalfWidth - 300, floorY, 0);
        Boss().param = 0;
        Boss().subPattern = 0;
        PlacePlayer((float)MapHalfWidth + 300, floorY);
        Player.muteki = 30000;
        std::vector<LoopStart> expected = {{108, 'J', RaxJumpCentreLeap}, {240, 'A', RaxAttackCentreSpell}};
        EXPECT_EQ(RunLoopTimeline(800, [](const EnemyRecord& b) { return (int)b.param; }, 2), expected) << "from tick " << from;
    }
}

// The boss standing on its arena's floor, its shots noted and let go.
struct BossRaxRowTimelineTest : BossRaxFightBase {};

// Rows 0 and 2 from the loop's start, the boss standing 200 px left of the centre facing right: the
// first tick classifies the player and the branch acts on tick 24. A player far apart (more than
// 390 px) is hopped at with the forward hop; one near (in front or behind) sends the boss on a hop
// toward the centre, backward when it has turned to a player behind it; one in the middle zone
// gets the ring barrage in row 0 and the aimed fan in row 2, and on the first tick after the
// attack's 128 or 152 ticks the boss hops toward the centre (tick 24 + 128 + 1). On hard row 0
// takes the short hop at the player there instead, from tick 250, and its ring barrage comes 12
// ticks of crouch and 42 of flight later.
TEST_F(BossRaxRowTimelineTest, RowsZeroAndTwoActOnTick24ByThePlayersZone)
{
    UseBossSteps(ActNotingLoopTime<BossRaxAct>, BossRaxAttack);
    struct Case {
        const char* name;
        int row;
        uint8_t difficulty;
        float playerDx;
        std::vector<LoopStart> starts;
    } cases[] = {
        {"row 0, far", 0, 0, 400, {{24, 'J', RaxJumpForward}}},
        {"row 2, far behind", 2, 0, -400, {{24, 'J', RaxJumpForward}}},
        {"row 0, near", 0, 0, 50, {{24, 'J', RaxJumpForward}}},
        {"row 2, near behind", 2, 0, -50, {{24, 'J', RaxJumpBack}}},
        {"row 0, middle", 0, 0, 200, {{24, 'A', RaxAttackRing}, {24 + 128 + 1, 'J', RaxJumpForward}}},
        {"row 2, middle", 2, 0, 200, {{24, 'A', RaxAttackFan}, {24 + 152 + 1, 'J', RaxJumpForward}}},
        {"row 0, middle, hard", 0, 1, 200,
         {{24, 'A', RaxAttackRing}, {24 + 128 + 1, 'J', RaxJumpShortHop}, {250 + 12 + 42, 'A', RaxAttackRing}}},
    };
    for (const Case& c : cases) {
        Difficulty = c.difficulty;
        ClearShots();
        SetRunningRow(c.row, BossRaxStartGroup - c.row);
        BossLoopTime() = 0;
        Stand((float)MapHalfWidth - 200);
        Boss().facing = 0;
        Boss().param = 0;
        Boss().subPattern = 0;
        PlacePlayer((float)MapHalfWidth - 200 + c.playerDx, floorY);
        Player.state = PlayerStateStand;
        Player.muteki = 30000;
        EXPECT_EQ(RunLoopTimeline(600, [](const EnemyRecord& b) { return (int)b.param; }, c.starts.size()), c.starts)
            << c.name;
    }
    Difficulty = 0;
}

// Row 1 from the loop's start: the side leap on tick 48; its landing starts the hover, which runs
// on into the dash runs and the hop that fires the ring barrage in mid-air 752 ticks after the
// hover began; the boss drops from there, and once the loop has wound back (from tick 56 on, or
// 1100 past the hold of 1000 to 1099) it leaps again on tick 48.
TEST_F(BossRaxRowTimelineTest, RowOneLeapsOnTick48AndRunsItsChainBeforeTheNextLeap)
{
    UseBossSteps(ActNotingLoopTime<BossRaxAct>, BossRaxAttack);
    SetRunningRow(1, 4);
    BossLoopTime() = 0;
    Stand((float)MapHalfWidth - 200);
    PlacePlayer((float)MapHalfWidth + 300, floorY);
    Player.muteki = 30000;
    std::vector<LoopStart> starts = RunLoopTimeline(3000, [](const EnemyRecord& b) { return (int)b.param; }, 7);
    std::vector<std::pair<char, int>> chain;
    for (const LoopStart& s : starts) chain.push_back({s.what, s.value});
    const std::vector<std::pair<char, int>> expected = {
        {'J', RaxJumpSideLeap}, {'A', RaxAttackHover}, {'A', RaxAttackDash}, {'J', RaxJumpShortHop},
        {'A', RaxAttackRing},   {'J', 0},               {'J', RaxJumpSideLeap},
    };
    EXPECT_EQ(chain, expected);
    ASSERT_EQ(starts.size(), expected.size());
    EXPECT_EQ(starts.front().tick, 48);
    EXPECT_EQ(starts.back().tick, 48);
    // The hover's 120 ticks, the three dash runs and the hop's 42 ticks of flight, on the loop clock.
    EXPECT_EQ(starts[4].tick - starts[1].tick, 120 + (56 + 12 + 12 + 118) + (56 + 12 + 12 + 160) + (56 + 12 + 12 + 72) + 42);
}

// Row 5's dash loop: the first dash sets off one step into its fifth frame (6 + 76 + 4 + 4 ticks in),
// the last frame turns to the player 16 ticks in, dashes again at 112 and glides away at 275; on hard
// the last frame skips from 16 to 52 and from 56 to 80, so the second dash and the glide come 60
// ticks sooner. (Begun by hand between frames, the attack sees its step 0 on the first frame.)
TEST_F(BossRaxTimelineTest, RowFiveDashesTurnsAndGlidesOnItsTicks)
{
    const int lastFrame = 1 + 6 + 76 + 4 + 4 + 4 + 4 + 4;
    struct Case {
        uint8_t difficulty;
        std::vector<LoopStart> starts;
    } cases[] = {
        {0, {{1 + 6 + 76 + 4 + 4 + 1, 'D', 1}, {lastFrame + 112, 'D', -1}, {lastFrame + 275, 'A', RaxAttackDash}}},
        {1, {{1 + 6 + 76 + 4 + 4 + 1, 'D', 1}, {lastFrame + 112 - 60, 'D', -1}, {lastFrame + 275 - 60, 'A', RaxAttackDash}}},
    };
    for (const Case& c : cases) {
        Difficulty = c.difficulty;
        ClearShots();
        SetRunningRow(5, 1);
        StandBossStill((float)MapHalfWidth, Boss().E_Y, 0);
        // Behind the boss: the first dash leads away from the player, the second, after the turn, at it.
        PlacePlayer((float)MapHalfWidth - 300, Boss().E_Y);
        Player.muteki = 30000;
        Begin(RaxAttackSlashLoop);
        std::vector<LoopStart> starts;
        for (int f = 1; f <= 500 && starts.size() < c.starts.size(); f++) {
            EnemyRecord before = Boss();
            RunFight(1);
            const EnemyRecord& boss = Boss();
            if (boss.state == EnemyStateAttack && boss.attackNumber != before.attackNumber)
                starts.push_back({f, 'A', boss.attackNumber});
            else if (std::fabs(boss.E_DX) > std::fabs(before.E_DX) + 1)
                starts.push_back({f, 'D', boss.E_DX > 0 ? 1 : -1});   // a dash sets off: its speed jumps up
        }
        Difficulty = 0;
        EXPECT_EQ(starts, c.starts) << "difficulty " << (int)c.difficulty;
    }
}

// The row-4 emitters on their own clocks: each kind of emitter alone, stepped through its whole life
// as it hangs by the still boss, its children counted and taken away as they come.
struct BossRaxEmitterTimelineTest : BossRaxShotTest {
    // What an emitter fired while it emitted: the ages its step saw on the ticks it fired, and the
    // children of each kind.
    struct Volleys {
        std::vector<int> ages;
        int children = 0;
        int otherKinds = 0;
    };
    static Volleys Emit(int pattern, uint8_t kind)
    {
        Volleys v;
        ShotRecord* emitter = FireHigh(RaxActionEmitterSpell, pattern);
        if (!emitter) return v;
        for (int tick = 0; tick < 1000 && emitter->active == RaxShotWaiting; tick++) {
            int age = emitter->age;
            UpdateEnemyShots(*emitter);
            int fired = 0;
            for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
                ShotRecord& s = ShotArray[i];
                if (&s == emitter || s.active == 0) continue;
                (s.kind == kind ? fired : v.otherKinds)++;
                s.active = 0;
            }
            if (fired == 0) continue;
            v.ages.push_back(age);
            v.children += fired;
        }
        return v;
    }
};

// Each emitter's volleys by the age it has reached, up to its fade at 560. The beam emitter calls a
// pair 1 tick after it stops at 96 and every 70 ticks below 500 (every 10 on hard); the streaming
// pair fires three streams on every fourth age from 97 (every odd one on hard); the circling pair
// from 140 on ages 1 mod 3 in the first 30 of each 60 (every tick of the first 40 on hard, and once
// more at 560, on the step it begins to fade); the spinning three shed rings from 65 every 8 ticks,
// two at once below 264, none from there to 363, one backward from 364 (on hard one every other
// tick); the standing pair throws 48 orbiting rings at 80 and 300 (and 190 and 410 on hard).
TEST_F(BossRaxEmitterTimelineTest, EachEmitterFiresOnItsAges)
{
    struct Case {
        const char* name;
        int pattern;
        uint8_t difficulty;
        uint8_t kind;
        int first, second, last, volleys, children;
    } cases[] = {
        {"beams", 107, 0, RaxActionBeam, 97, 167, 447, 6, 12},
        {"beams on hard", 107, 1, RaxActionBeam, 97, 107, 497, 41, 82},
        {"streams", 108, 0, RaxActionRing, 97, 101, 557, 116, 348},
        {"streams on hard", 109, 1, RaxActionRing, 97, 99, 559, 232, 696},
        {"circling streams", 100, 0, RaxActionRing, 142, 145, 529, 70, 210},
        {"circling streams on hard", 101, 1, RaxActionRing, 140, 141, 560, 281, 843},
        {"spinning rings", 102, 0, RaxActionEmitterSpell, 65, 73, 553, 25 + 24, 50 + 24},
        {"spinning rings on hard", 104, 1, RaxActionEmitterSpell, 65, 67, 559, 248, 248},
        {"orbiting rings", 105, 0, RaxActionOrbit, 80, 300, 300, 2, 96},
        {"orbiting rings on hard", 106, 1, RaxActionOrbit, 80, 190, 410, 4, 192},
    };
    for (const Case& c : cases) {
        Quiet();
        Difficulty = c.difficulty;
        Boss().phaseGroup = 1;
        Volleys v = Emit(c.pattern, c.kind);
        SCOPED_TRACE(c.name);
        ASSERT_GE(v.ages.size(), 2u);
        EXPECT_EQ(v.ages[0], c.first);
        EXPECT_EQ(v.ages[1], c.second);
        EXPECT_EQ(v.ages.back(), c.last);
        EXPECT_EQ((int)v.ages.size(), c.volleys);
        EXPECT_EQ(v.children, c.children);
        EXPECT_EQ(v.otherKinds, 0);
    }
}

// What the boss's attack steps did, by the count of ticks since the attack began: rows begun ('R',
// the row), talk lines ('T', the block), attacks started ('A', the number), row-4 emitters and the
// row-5 companion called ('E' and 'C', the first pattern of the step).
int attackSteps = 0;
std::vector<LoopStart> attackEvents;

void AttackNotingEvents(EnemyRecord& boss)
{
    const GaugeSlot slot = GaugeSlots[GaugeSlotBossPhase];
    const uint8_t attack = boss.attackNumber;
    const int part = ScenarioPart, block = CurrentTalkBlock;
    const size_t noted = BossRaxFightBase::shots.size();
    // In slow motion four calls share a tick; the tick's own acts come on the last of them.
    if (SlowMotionPhase == 0) attackSteps++;
    BossRaxAttack(boss);
    int step = attackSteps;
    const GaugeSlot& now = GaugeSlots[GaugeSlotBossPhase];
    if (now.active && (!slot.active || now.row != slot.row)) attackEvents.push_back({step, 'R', now.row});
    if (ScenarioPart == ScenarioPartTalkLine && (part != ScenarioPartTalkLine || CurrentTalkBlock != block))
        attackEvents.push_back({step, 'T', CurrentTalkBlock});
    if (boss.state == EnemyStateAttack && boss.attackNumber != attack) attackEvents.push_back({step, 'A', boss.attackNumber});
    const std::vector<RaxShotNote>& shots = BossRaxFightBase::shots;
    for (uint8_t action : {RaxActionEmitterSpell, RaxActionCompanion})
        for (size_t i = noted; i < shots.size(); i++)
            if (shots[i].action == action) {
                attackEvents.push_back({step, action == RaxActionCompanion ? 'C' : 'E', shots[i].pattern});
                break;
            }
}

// The attacks that enter the last group's rows, each begun as the last leap's landing begins it
// (its first step at tick 1), counted in ticks (the row-5 entry's blast slows the game for 12 of
// them). The row-4 spell opens for 12 ticks, rumbles 300 and enters row 4 on its 299th (tick
// 12 + 299), then calls its first two emitters on the first tick of its held frame. The row-5
// entry waits 161 ticks and jumps to its frame 8, whose first tick calls the companion; six, six
// and five times four ticks later its last frame begins, enters row 5 on its 110th tick, and on
// its 170th says its line and glides; the glide's frames of 56, 12 and 12 and 64 ticks of the
// fourth end in the dash loop.
TEST_F(BossRaxRowTimelineTest, TheLastGroupsEntriesRunOnTheirTicks)
{
    const int companion = 161 + 1, lastFrame = companion + 6 + 6 + 5 * 4, glide = lastFrame + 170 - 1;
    struct Case {
        uint8_t attack;
        int16_t subPattern;
        int steps;
        std::vector<LoopStart> events;
    } cases[] = {
        {RaxAttackEmitterSpell, 0, 320, {{12 + 299, 'R', 4}, {12 + 300 + 1, 'E', 100}}},
        {RaxAttackCompanion,
         1,
         520,
         {{companion, 'C', 0},
          {lastFrame + 110 - 1, 'R', 5},
          {glide, 'T', 39},
          {glide, 'A', RaxAttackDash},
          {glide + 56 + 12 + 12 + 64, 'A', RaxAttackSlashLoop}}},
    };
    for (const Case& c : cases) {
        Stand((float)MapHalfWidth);
        Boss().airborne = 1;
        Boss().E_Y = floorY - 150;
        Boss().noTerrainTimer = 30000;
        Boss().phaseGroup = 1;
        PhaseSlot() = {};
        PlacePlayer((float)MapHalfWidth - 300, floorY);
        Player.muteki = 30000;
        ScenarioPart = 0;
        shots.clear();
        UseBossSteps(BossRaxAct, AttackNotingEvents);
        attackSteps = 0;
        attackEvents.clear();
        StartAttack(c.attack, c.subPattern);
        for (int f = 0; f < 3 * c.steps && attackSteps < c.steps; f++) RunFight(1);
        EXPECT_EQ(attackEvents, c.events) << "attack " << (int)c.attack;
    }
}

// The boss's own clock through a row's end, in ticks counted once per frame in which its act or
// attack ran on a tick: the hops it took ('J', the kind), the attacks its act started ('A', the
// number) and the rows begun ('R', the row).
int bossTicks = 0, lastTickedFrame = -1;
std::vector<LoopStart> rowEndEvents;

void NoteBossTick(const EnemyRecord& boss)
{
    int frame = BossRaxFightBase::frameCounter ? *BossRaxFightBase::frameCounter : 0;
    if (SlowMotionPhase != 0 || boss.hitStop != 0 || frame == lastTickedFrame) return;
    lastTickedFrame = frame;
    bossTicks++;
}

void NoteRowBegun(const GaugeSlot& before)
{
    const GaugeSlot& now = GaugeSlots[GaugeSlotBossPhase];
    if (now.active && (!before.active || now.row != before.row)) rowEndEvents.push_back({bossTicks, 'R', now.row});
}

void ActNotingRowEnd(EnemyRecord& boss)
{
    NoteBossTick(boss);
    const GaugeSlot slot = GaugeSlots[GaugeSlotBossPhase];
    const uint8_t state = boss.state;
    BossRaxAct(boss);
    if (state != EnemyStateAir && boss.state == EnemyStateAir) rowEndEvents.push_back({bossTicks, 'J', boss.param});
    if (boss.state == EnemyStateAttack) rowEndEvents.push_back({bossTicks, 'A', boss.attackNumber});
    NoteRowBegun(slot);
}

void AttackNotingRowEnd(EnemyRecord& boss)
{
    NoteBossTick(boss);
    const GaugeSlot slot = GaugeSlots[GaugeSlotBossPhase];
    BossRaxAttack(boss);
    NoteRowBegun(slot);
}

// Rows 0 and 2 used up: the boss, standing again, hops back toward the centre on its first tick,
// crouches 12 ticks, and starts the phase change 65 ticks after the take-off (on the ground again by
// then); the phase change enters the next row on the first tick of its third frame, 44 + 4 + 1
// ticks in. Row 1's end enters row 2 at once, with no hop and no phase change.
TEST_F(BossRaxRowTimelineTest, RowEndsHopAndChangePhaseOnTheirTicks)
{
    UseBossSteps(ActNotingRowEnd, AttackNotingRowEnd);
    PlacePlayer((float)MapHalfWidth + 300, floorY);
    const std::vector<LoopStart> phaseChange = {{0, 'J', RaxJumpBack}, {12 + 65, 'A', RaxAttackPhaseChange}};
    for (int next = 1; next <= 3; next++) {
        bossTicks = 0;
        lastTickedFrame = -1;
        rowEndEvents.clear();
        ASSERT_EQ(PhaseSlot().row, next - 1);
        ASSERT_GT(EndRowIntoNext(1200, -1, [](const EnemyRecord&, const EnemyRecord&) {}), 0) << "into row " << next;
        ASSERT_FALSE(rowEndEvents.empty());
        // From the hop on, or the row's entry when there is none.
        int from = rowEndEvents.front().tick;
        for (LoopStart& e : rowEndEvents) e.tick -= from;
        std::vector<LoopStart> expected = {{0, 'R', next}};
        if (next != 2) {
            expected = phaseChange;
            expected.push_back({12 + 65 + 44 + 4 + 1, 'R', next});
        }
        EXPECT_EQ(rowEndEvents, expected) << "into row " << next;
    }
}

}  // namespace
