// Whole fights of the stage-1 boss in its arena: the rows it runs through and how it enters each,
// its jump kinds, and its attacks' volleys, timings and talk lines.
#include <algorithm>
#include <cmath>
#include "bosses/rax/rax.h"
#include "render/effects/effects.h"
#include "tests/bosses/boss_rax_fight_fixture.h"

namespace {

constexpr int RowGap = 1200;

// Where a row was entered: by which step (act or attack), at which attack frame and tick.
struct RowEntry {
    int row;
    bool byAttack;
    int attack, frame, tick;
};
std::vector<RowEntry> entries;

void NoteEntry(EnemyRecord& boss, bool byAttack, void (*step)(EnemyRecord&))
{
    GaugeSlot before = GaugeSlots[GaugeSlotBossPhase];
    int attack = boss.attackNumber, frame = boss.frame, tick = boss.E_TIME;
    step(boss);
    const GaugeSlot& after = GaugeSlots[GaugeSlotBossPhase];
    if (after.active && (!before.active || after.row != before.row))
        entries.push_back({after.row, byAttack, attack, frame, tick});
}

struct BossRaxFightTest : BossRaxFightBase {
    void SetUp() override
    {
        BossRaxFightBase::SetUp();
        WatchEntries();
    }
    static void WatchEntries()
    {
        entries.clear();
        UseBossSteps([](EnemyRecord& b) { NoteEntry(b, false, BossRaxAct); },
                     [](EnemyRecord& b) { NoteEntry(b, true, BossRaxAttack); });
    }
    // A row ended, then frames until the next row begins (or the limit), watching the jump into it.
    struct Watch {
        int jumpKind = -1;        // the last jump the boss crouched for
        bool facedCentre = false;
        bool attackZero = false;
    };
    Watch EndRowAndWatch(int perfect = -1)
    {
        Watch w;
        EndRowIntoNext(RowGap, perfect, [&](const EnemyRecord& before, const EnemyRecord& b) {
            if (before.state != EnemyStateAir && b.state == EnemyStateAir) {
                w.jumpKind = b.param;
                w.facedCentre = b.facing == (b.E_X >= (float)MapHalfWidth ? 1 : 0);
            }
            if (b.state == EnemyStateAttack && b.attackNumber == RaxAttackPhaseChange) w.attackZero = true;
        });
        return w;
    }
};

// Rows 0 to 3 in order, then row 4 or row 5 by the perfect phases, then the defeat.
TEST_F(BossRaxFightTest, RowsRunInOrderAndGroupOneChoosesByPerfectPhases)
{
    struct Case {
        int perfect;
        int lastRow, lastAttack, entryFrame, entryTick;
        bool defeat;   // a defeated boss stays gone: only the last case ends the fight
    } cases[] = {
        {2, 5, RaxAttackCompanion, 15, 110, false},
        {0, 4, RaxAttackEmitterSpell, 1, 299, false},
        {1, 4, RaxAttackEmitterSpell, 1, 299, true},
    };
    for (const Case& c : cases) {
        StartFight();
        WatchEntries();
        ASSERT_TRUE(PhaseSlot().active);
        ASSERT_EQ(PhaseSlot().row, 0);
        Watch intoOne = EndRowAndWatch();
        Watch intoTwo = EndRowAndWatch();
        Watch intoThree = EndRowAndWatch();
        Watch intoLast = EndRowAndWatch(c.perfect);
        ASSERT_EQ(log.Values(log.rows), (std::vector<int>{1, 2, 3, c.lastRow})) << c.perfect;
        ASSERT_EQ(entries.size(), 4u);
        // Rows 1 and 3: a back hop facing away from the centre, then attack 0 at frame 2, tick 1.
        for (const Watch& w : {intoOne, intoThree}) {
            EXPECT_EQ(w.jumpKind, RaxJumpBack);
            EXPECT_FALSE(w.facedCentre);
            EXPECT_TRUE(w.attackZero);
        }
        for (int k : {0, 2}) {
            EXPECT_TRUE(entries[k].byAttack);
            EXPECT_EQ(entries[k].attack, RaxAttackPhaseChange);
            EXPECT_EQ(entries[k].frame, 2);
            EXPECT_EQ(entries[k].tick, 1);
        }
        // Row 2 at once, by the act: no hop and no attack 0.
        EXPECT_EQ(intoTwo.jumpKind, -1);
        EXPECT_FALSE(intoTwo.attackZero);
        EXPECT_FALSE(entries[1].byAttack);
        // The last leap to the centre settles into the attack that enters the last group's row.
        EXPECT_EQ(intoLast.jumpKind, RaxJumpLastLeap);
        EXPECT_TRUE(intoLast.facedCentre);
        EXPECT_EQ(entries[3].attack, c.lastAttack) << c.perfect;
        EXPECT_EQ(entries[3].frame, c.entryFrame) << c.perfect;
        EXPECT_EQ(entries[3].tick, c.entryTick) << c.perfect;
        EXPECT_EQ(FightLog::FirstFrame(log.attacks, c.lastAttack) > 0, true);
        if (!c.defeat) continue;
        RunFight(300);
        EndLastRow(900);
        EXPECT_EQ(Boss().state, EnemyStateFree) << c.perfect;
        EXPECT_EQ(Boss().phaseGroup, 0);
        EXPECT_GE(BossDefeatTimer, 1);
    }
}

// Row 5 loops the glide and the dashes of attack 10 after its entry, until its life is used up.
TEST_F(BossRaxFightTest, RowFiveLoopsTheGlideAndTheDashesUntilTheDefeat)
{
    for (int row = 1; row <= 3; row++) EndRowAndWatch();
    EndRowAndWatch(2);
    ASSERT_EQ(PhaseSlot().row, 5);
    RunFight(1500);
    std::vector<int> attacks = log.Values(log.attacks);
    auto entry = std::find(attacks.begin(), attacks.end(), (int)RaxAttackCompanion);
    ASSERT_NE(entry, attacks.end());
    std::vector<int> loop(entry + 1, attacks.end());
    ASSERT_GE(loop.size(), 4u);
    for (size_t k = 0; k < loop.size(); k++)
        EXPECT_EQ(loop[k], k % 2 == 0 ? RaxAttackDash : RaxAttackSlashLoop) << k;
    EndLastRow(900);
    EXPECT_EQ(Boss().state, EnemyStateFree);
    EXPECT_GE(BossDefeatTimer, 1);
}

// A boss still in the air when its row ends makes no hop: it lands and starts attack 0 on its
// first standing tick with E_TIME above 64.
TEST_F(BossRaxFightTest, AnAirborneBossLandsBeforeItsPhaseChange)
{
    EnemyRecord& boss = Boss();
    EndRunningRow();
    for (int f = 0; f < 200 && boss.state == EnemyStateDefeat; f++) RunFight(1);
    ASSERT_EQ(PhaseSlot().active, 0);
    boss.state = EnemyStateAir;
    boss.airborne = 1;
    boss.param = RaxJumpForward;
    boss.E_Y -= 300;
    boss.E_DY = 0;
    boss.E_DX = 0;
    boss.E_TIME = 0;
    int landedAt = 0, attackAt = 0, landedTime = 0;
    bool hopped = false;
    for (int f = 0; f < RowGap && attackAt == 0; f++) {
        uint8_t before = boss.state;
        RunFight(1);
        if (before == EnemyStateAir && boss.state == EnemyStateGround && landedAt == 0) {
            landedAt = frameNumber;
            landedTime = boss.E_TIME;
        }
        if (before != EnemyStateAir && boss.state == EnemyStateAir) hopped = true;
        if (boss.state == EnemyStateAttack && boss.attackNumber == RaxAttackPhaseChange) attackAt = frameNumber;
    }
    ASSERT_GT(landedAt, 0);
    EXPECT_FALSE(hopped);
    EXPECT_GT(landedTime, 1);
    // The first standing call with E_TIME above 64 (E_TIME had counted the landing frame already).
    EXPECT_EQ(attackAt - landedAt, std::max(1, 66 - landedTime));
}

// ---- Jumps --------------------------------------------------------------------------------------

struct BossRaxJumpTest : BossRaxFightBase {
    // The boss crouching for a jump of the kind in row 0's group with no row running and nothing
    // to enter, so only the jump moves it.
    static void Crouch(int16_t kind, uint8_t facing, float x, float y)
    {
        EnemyRecord& boss = Boss();
        PhaseSlot().active = 0;
        boss.phaseGroup = 4;
        boss.E_LIFE = 100;
        Stand(x);
        boss.state = EnemyStateAir;
        boss.E_Y = y;
        boss.param = kind;
        boss.facing = facing;
        boss.noTerrainTimer = 30000;
    }
    // Frames until the take-off; the E_TIME of the crouch it left on, -1 without one.
    int TakeOff(int limit)
    {
        for (int f = 0; f < limit; f++) {
            int32_t t = Boss().E_TIME;
            RunFight(1);
            if (Boss().airborne) return t;
        }
        return -1;
    }
    static int AmbientOf(int type)
    {
        int n = 0;
        for (const EffectRecord& e : AmbientEffects)
            if (e.active && e.type == type) n++;
        return n;
    }
    bool Sounded(int id, int fromFrame) const
    {
        for (const FightEvent& e : log.sounds)
            if (e.value == id && e.frame >= fromFrame) return true;
        return false;
    }
};

// Take-off tick and velocities of every kind, and its fall per frame (the take-off frame falls once).
TEST_F(BossRaxJumpTest, KindsTakeOffAndFallByTheirOwnNumbers)
{
    constexpr float X = 500, Y = 300;
    struct Case {
        int16_t kind;
        int32_t takeOff;
        float dy, dx;       // dx for a boss facing right
        float gravity;      // per frame
        float cap;
        bool sound;
    } cases[] = {
        {RaxJumpForward, 16, -2.5f, 1.85f, 0.06f, 3.0f, true},
        {RaxJumpBack, 12, -2.0f, -2.0f, 0.08f, 3.5f, true},
        {RaxJumpShortHop, 12, -2.6f, 0.2f, 0.06f, 3.5f, true},
        {RaxJumpQuiet, 2, -1.5f, 1.25f, 0.06f, 3.0f, false},
        {7, -1, 0, 0, 0.08f, 2.0f, false},
    };
    for (const Case& c : cases)
        for (uint8_t facing = 0; facing <= 1; facing++) {
            Crouch(c.kind, facing, X, Y);
            int from = frameNumber + 1;
            int32_t leftAt = TakeOff(60);
            EnemyRecord& boss = Boss();
            ASSERT_EQ(leftAt, c.takeOff) << c.kind;
            EXPECT_EQ(Sounded(SoundJump, from), c.sound) << c.kind;
            if (c.takeOff < 0) continue;
            EXPECT_NEAR(boss.E_DY, c.dy + c.gravity, 1e-4) << c.kind;
            EXPECT_NEAR(boss.E_DX, facing ? -c.dx : c.dx, 1e-4) << c.kind << " facing " << (int)facing;
            float dy = boss.E_DY;
            RunFight(1);
            EXPECT_NEAR(boss.E_DY - dy, c.gravity, 1e-4) << c.kind;
            if (c.kind == RaxJumpShortHop) continue;   // its flight ends in attack 1
            RunFight(300);
            EXPECT_NEAR(boss.E_DY, c.cap, 1e-4) << c.kind << ": the fall is capped";
        }
}

// The leaps take off on tick 24 toward their mark, reached over 42 ticks, and ease up toward y 160.
TEST_F(BossRaxJumpTest, LeapsAimAtTheirMarks)
{
    constexpr float Y = 420;
    struct Case {
        int16_t kind;
        uint8_t facing;
        float x;
        float mark;   // where the leap comes down
    } cases[] = {
        {RaxJumpSideLeap, 0, 500, 144},
        {RaxJumpSideLeap, 1, 800, -144},   // from the far wall
        {RaxJumpCentreLeap, 0, 200, 0},    // 0: the centre
        {RaxJumpLastLeap, 1, 1000, 0},
    };
    for (const Case& c : cases) {
        Crouch(c.kind, c.facing, c.x, Y);
        ASSERT_EQ(TakeOff(60), 24) << c.kind;
        float mark = c.mark == 0 ? (float)MapHalfWidth : c.mark < 0 ? (float)MapWidth + c.mark : c.mark;
        EXPECT_NEAR(Boss().E_DX, (mark - c.x) / 42 * 0.25f, 1e-4) << c.kind;
        EXPECT_NEAR(Boss().E_DY, (160 - Y) / 100, 1e-4) << c.kind;
        // The take-off frame moved the boss by four quarter steps of that rise.
        EXPECT_NEAR(Boss().E_Y, Y + 4 * (160 - Y) / 100, 1e-3) << c.kind;
    }
}

// Kind 4 starts the hover only when it reaches y 370 between flight ticks 42 and 107; outside that
// window it falls on and lands by the terrain.
TEST_F(BossRaxJumpTest, SideLeapHoversOnlyWithinItsWindow)
{
    struct Case {
        int32_t time;
        float y;
        bool hovers;
        int32_t hoverTick;   // the flight tick it hovered on
    } cases[] = {
        {106, 369.5f, true, 107},
        {107, 369.5f, false, 0},
        {108, 300.0f, false, 0},
        {60, 300.0f, true, 0},
    };
    for (const Case& c : cases) {
        Crouch(RaxJumpSideLeap, 0, 600, c.y);
        EnemyRecord& boss = Boss();
        boss.airborne = 1;
        boss.E_TIME = c.time;
        boss.E_DY = 1.0f;
        boss.noTerrainTimer = 0;
        int32_t hoveredAt = -1;
        for (int f = 0; f < 400 && boss.state == EnemyStateAir; f++) {
            int32_t t = boss.E_TIME;
            RunFight(1);
            if (boss.state == EnemyStateAttack) hoveredAt = t;
        }
        EXPECT_EQ(boss.state == EnemyStateAttack && boss.attackNumber == RaxAttackHover, c.hovers) << c.time;
        if (c.hovers) {
            EXPECT_FLOAT_EQ(boss.E_Y, RaxHoverFloorY) << c.time;
            if (c.hoverTick) {
                EXPECT_EQ(hoveredAt, c.hoverTick);
            }
        } else {
            EXPECT_EQ(boss.state, EnemyStateGround) << c.time << ": landed by the terrain";
        }
    }
}

// The hover's landing: sound 16, and on hard sixteen arcing shots from an action-9 copy and a shake.
TEST_F(BossRaxJumpTest, SideLeapLandingFiresOnHard)
{
    for (uint8_t difficulty = 0; difficulty <= 1; difficulty++) {
        Difficulty = difficulty;
        shots.clear();
        ScreenShakeCounter = 0;
        Crouch(RaxJumpSideLeap, 0, 600, 360);
        Boss().airborne = 1;
        Boss().E_TIME = 60;
        Boss().E_DY = 3.0f;
        int from = frameNumber + 1;
        for (int f = 0; f < 10 && Boss().state == EnemyStateAir; f++) RunFight(1);
        ASSERT_EQ(Boss().attackNumber, RaxAttackHover);
        EXPECT_TRUE(Sounded(SoundAct06, from));
        EXPECT_EQ(ShotsOf(RaxActionDash, 200, 215), difficulty ? 16 : 0);
        EXPECT_EQ((int)shots.size() - ShotsOf(RaxActionHover, 0, 0), difficulty ? 16 : 0) << "and the hover's box";
        // Raised to 20, then counted down once by the landing frame itself.
        EXPECT_EQ(ScreenShakeCounter, difficulty ? 19 : 0);
    }
}

// The side leap from the centre to 144 px off a wall, the hover, and the ground dash back across:
// in the stage's arena the boss lands on its mark, the battle margin never pulls it in, and the dash, a
// step back and 1,410 px with the terrain off, stops short of the far wall's battle margin.
TEST_F(BossRaxJumpTest, SideLeapAndGroundDashFitTheArena)
{
    constexpr float Margin = 120 + 26;   // where the battle margin sets a boss that strays into it
    for (uint8_t facing = 0; facing <= 1; facing++) {
        Crouch(RaxJumpSideLeap, facing, (float)MapHalfWidth, floorY);
        EnemyRecord& boss = Boss();
        boss.noTerrainTimer = 0;
        float mark = facing ? (float)MapWidth - 144 : 144;
        float hoverX = -1, dashFrom = -1, lowest = boss.E_X, highest = boss.E_X;
        for (int f = 0; f < 1200 && !(boss.state == EnemyStateAttack && boss.attackNumber == RaxAttackDash &&
                                         boss.subPattern != RaxDashGround); f++) {
            float x = boss.E_X;
            RunFight(1);
            if (hoverX < 0 && boss.state == EnemyStateAttack && boss.attackNumber == RaxAttackHover) hoverX = boss.E_X;
            if (dashFrom < 0 && boss.attackNumber == RaxAttackDash && boss.frame == 1) dashFrom = x;
            lowest = std::min(lowest, boss.E_X);
            highest = std::max(highest, boss.E_X);
        }
        ASSERT_EQ(boss.subPattern, RaxDashJumping) << (int)facing;
        EXPECT_NEAR(hoverX, mark, 24) << (int)facing << ": the leap comes down on its mark";
        EXPECT_NEAR(std::fabs(boss.E_X - dashFrom), 1410, 1) << (int)facing;
        EXPECT_GE(lowest, facing ? Margin : 0.0f) << (int)facing;
        EXPECT_LE(highest, facing ? (float)MapWidth : (float)MapWidth - Margin) << (int)facing;
    }
}

// Kind 6 settles at y 270 into row 4's spell, or into row 5's entry after two perfect phases.
TEST_F(BossRaxJumpTest, LastLeapSettlesIntoTheRowOfThePerfectPhases)
{
    struct Case {
        int perfect;
        uint8_t attack;
        int16_t subPattern;
    } cases[] = {{0, RaxAttackEmitterSpell, 0}, {1, RaxAttackEmitterSpell, 0}, {2, RaxAttackCompanion, 1}, {5, RaxAttackCompanion, 1}};
    for (const Case& c : cases) {
        PerfectPhaseCount = c.perfect;
        Crouch(RaxJumpLastLeap, 1, 900, 260);
        Boss().airborne = 1;
        Boss().E_TIME = 50;
        Boss().E_DY = 3.0f;
        for (int f = 0; f < 10 && Boss().state == EnemyStateAir; f++) RunFight(1);
        ASSERT_EQ(Boss().state, EnemyStateAttack) << c.perfect;
        EXPECT_EQ(Boss().attackNumber, c.attack) << c.perfect;
        EXPECT_FLOAT_EQ(Boss().E_Y, RaxLastLeapY) << c.perfect;
        EXPECT_EQ(Boss().subPattern, c.subPattern) << c.perfect;
    }
}

// Kinds 4 and 6 leave an ambient mark at their flight's tick 42, in the first free ambient record;
// none when all 128 are live.
TEST_F(BossRaxJumpTest, LeapsLeaveAnAmbientMark)
{
    struct Case {
        int16_t kind;
        int type;
        float y;
        bool full;
    } cases[] = {
        {RaxJumpSideLeap, AmbientTypeBase + AmbientRaxLower, 400, false},
        {RaxJumpLastLeap, AmbientTypeBase + AmbientRaxUpper, 300, false},
        {RaxJumpSideLeap, AmbientTypeBase + AmbientRaxLower, 400, true},
        {RaxJumpCentreLeap, AmbientTypeBase + AmbientRaxLower, 400, false},
    };
    for (const Case& c : cases) {
        for (EffectRecord& e : AmbientEffects) e = {};
        if (c.full)
            for (EffectRecord& e : AmbientEffects) e.active = 1;
        Crouch(c.kind, 1, 900, -2000);   // high above: the fall never ends the flight
        ASSERT_EQ(TakeOff(60), 24);
        for (int f = 0; f < 50 && Boss().E_TIME <= 42; f++) RunFight(1);
        int marks = 0;
        for (const EffectRecord& e : AmbientEffects)
            if (e.type == c.type) {
                marks++;
                EXPECT_FLOAT_EQ(e.y, c.y);
                EXPECT_EQ(e.param, 1) << "the boss's facing";
            }
        bool marked = c.kind != RaxJumpCentreLeap && !c.full;
        EXPECT_EQ(marks, marked ? 1 : 0) << c.kind << (c.full ? " full" : "");
    }
}

}  // namespace

// ---- Attacks ------------------------------------------------------------------------------------

namespace {

struct BossRaxAttackTest : BossRaxFightBase {
    // The boss standing in the middle of the arena facing right, or held in the air.
    static void Ready(bool air)
    {
        Stand((float)MapHalfWidth);
        Boss().facing = 0;
        if (!air) return;
        Boss().airborne = 1;
        Boss().E_Y -= 150;
        Boss().noTerrainTimer = 30000;
    }
    bool Talked(int block) const { return FightLog::FirstFrame(log.talks, block) > 0; }
};

// The ring barrage: volleys of 30 on ticks 1, 5, 9, ... of frames 3 to 5, below tick 16 (36 on
// hard); patterns 100 to 129 in the air. The attack runs out after 128 ticks.
TEST_F(BossRaxAttackTest, RingBarrageVolleys)
{
    struct Case {
        uint8_t difficulty;
        bool air;
        int volleys, first;
    } cases[] = {{0, false, 6, 0}, {1, false, 11, 0}, {0, true, 6, 100}, {1, true, 11, 100}};
    for (const Case& c : cases) {
        Difficulty = c.difficulty;
        Ready(c.air);
        shots.clear();
        StartAttack(RaxAttackRing);
        EXPECT_EQ(RunAttack(RaxAttackRing, 400), 128);
        EXPECT_EQ(VolleyFrames(RaxActionRing).size(), (size_t)c.volleys) << (int)c.difficulty << c.air;
        EXPECT_EQ(ShotsOf(RaxActionRing, c.first, c.first + 29), 30 * c.volleys) << (int)c.difficulty << c.air;
        EXPECT_EQ((int)shots.size(), 30 * c.volleys);
    }
}

// The aimed fan: 25 volleys of four (eight on hard) on the odd ticks of frames 3 to 5 below 42; the
// attack runs out after 152 ticks. A glow ahead of the boss every 16 ticks, and one behind on hard.
TEST_F(BossRaxAttackTest, AimedFanVolleys)
{
    for (uint8_t difficulty = 0; difficulty <= 1; difficulty++) {
        Difficulty = difficulty;
        Ready(false);
        shots.clear();
        StartAttack(RaxAttackFan);
        EXPECT_EQ(RunAttack(RaxAttackFan, 400), 152);
        EXPECT_EQ(VolleyFrames(RaxActionFan).size(), 25u) << (int)difficulty;
        EXPECT_EQ(ShotsOf(RaxActionFan, 0, 3), 100) << (int)difficulty;
        EXPECT_EQ(ShotsOf(RaxActionFan, 10, 13), difficulty ? 100 : 0);
    }
}

// The centre spell: frame 0 lasts 75 ticks (30 on hard), frames 1 to 7 are skipped; in its held
// frame 15 the pillars come at tick 1 of each cycle and the falling columns (action 11) every
// fourth tick after 192 (128), until the cycle restarts after 500 (320) with the next param.
TEST_F(BossRaxAttackTest, CentreSpellCycles)
{
    struct Case {
        uint8_t difficulty;
        int opening, columnsAfter, cycle;
    } cases[] = {{0, 75, 192, 501}, {1, 30, 128, 321}};
    for (const Case& c : cases) {
        Difficulty = c.difficulty;
        Ready(false);
        shots.clear();
        StartAttack(RaxAttackCentreSpell);
        Boss().param = RaxJumpCentreLeap;   // as row 3's script keeps it
        int opening = 0;
        std::vector<int> frames;
        while (Boss().frame == 0 && opening < 200) {
            RunFight(1);
            opening++;
        }
        EXPECT_EQ(opening, c.opening) << (int)c.difficulty;
        EXPECT_EQ(Boss().frame, 8);
        for (int f = 0; f < 100 && Boss().frame != 15; f++) RunFight(1);
        ASSERT_EQ(Boss().frame, 15);
        int cycleStart = frameNumber;
        RunFight(2 * c.cycle);
        // Param 5, then 6: pillars 300..305 then 100..105; columns 500..503 then 0..3.
        EXPECT_EQ(ShotsOf(RaxActionCentreSpell, 300, 305), 6);
        EXPECT_EQ(ShotsOf(RaxActionCentreSpell, 100, 105), 6);
        int columnVolleys = (c.cycle - c.columnsAfter + 3) / 4;   // ticks above columnsAfter, to the cycle's end
        EXPECT_EQ(ShotsOf(RaxActionColumn, 500, 503), 4 * columnVolleys) << (int)c.difficulty;
        EXPECT_EQ(ShotsOf(RaxActionColumn, 0, 3), 4 * columnVolleys) << (int)c.difficulty;
        std::vector<int> pillars = VolleyFrames(RaxActionCentreSpell);
        ASSERT_EQ(pillars.size(), 2u);
        EXPECT_EQ(pillars[1] - pillars[0], c.cycle);
        EXPECT_EQ(pillars[0], cycleStart + 1);
        EXPECT_EQ(Boss().state, EnemyStateAttack) << "the spell never ends by itself";
    }
}

// Talk lines start in the story and boss practice only: 59 when the centre spell's phase has run
// 600 frames, 38 at loop time 64 of the row-4 spell's held frame.
TEST_F(BossRaxAttackTest, TalkLinesOnlyBelowScoreAttack)
{
    struct Line {
        uint8_t attack, frame;
        int block;
    } lines[] = {{RaxAttackCentreSpell, 8, 59}, {RaxAttackEmitterSpell, 2, 38}};
    for (const Line& line : lines)
        for (uint8_t mode = ExtraModeNone; mode <= ExtraModeBossRush; mode++) {
            ExtraMode = mode;
            Ready(false);
            StartAttack(line.attack);
            Boss().frame = line.frame;
            Boss().E_TIME = 5;
            PhaseSlot().declarationCountdown = 0;
            PhaseSlot().phaseFrames = 590;
            BossLoopTime() = 54;
            log.talks.clear();
            ScenarioPart = 0;
            RunFight(20);
            EXPECT_EQ(Talked(line.block), mode < ExtraModeScoreAttack) << line.block << " mode " << (int)mode;
        }
}

// The row-4 spell: its four volleys of emitters (100-101, 102-104, 105-106, 107-109) one every
// 661 ticks of its held frame, a cue at tick 600 of each, under armour and guarding.
TEST_F(BossRaxAttackTest, EmitterVolleysRepeatEvery661Ticks)
{
    Ready(true);
    StartAttack(RaxAttackEmitterSpell);
    Boss().frame = 2;
    Boss().E_TIME = 0;
    RunFight(4 * 661 + 5);
    std::vector<int> volleys = VolleyFrames(RaxActionEmitterSpell);
    ASSERT_EQ(volleys.size(), 5u);
    for (size_t k = 1; k < volleys.size(); k++) EXPECT_EQ(volleys[k] - volleys[k - 1], 661) << k;
    struct Volley {
        int first, last;
    } expected[] = {{100, 101}, {102, 104}, {105, 106}, {107, 109}};
    for (const Volley& v : expected) EXPECT_EQ(ShotsOf(RaxActionEmitterSpell, v.first, v.last), v.last - v.first + 1 + (v.first == 100 ? 2 : 0));
    EXPECT_EQ((int)shots.size(), 2 + 3 + 2 + 3 + 2);
    EXPECT_EQ(Boss().E_AMOR, 9500);
    EXPECT_LT(Boss().guardFlash, 0) << "guarding";
}

// The ground dash: a step back, then 2.5 per quarter step from frame 1 to tick 118 of frame 3,
// terrain off all along and the boss flashing within 147 px of either edge; then it turns round
// for the jumping dash.
TEST_F(BossRaxAttackTest, GroundDashCrossesWithTerrainOff)
{
    Ready(false);
    Boss().E_X = 150;
    Boss().E_Y = RaxHoverFloorY;
    StartAttack(RaxAttackDash, RaxDashGround);
    int fast = 0;
    float fastFrom = 0;
    bool terrainAlwaysOff = true;
    while (Boss().subPattern == RaxDashGround && frameNumber < 10000) {
        float x = Boss().E_X;
        RunFight(1);
        terrainAlwaysOff = terrainAlwaysOff && Boss().noTerrainTimer > 0;
        if (std::fabs(Boss().E_X - x - 10) < 1e-3) {
            if (fast == 0) fastFrom = x;
            fast++;
        }
        // The step's flash (2, already counted down once by the frame's tick) by where it began.
        bool flashing = Boss().guardFlash > 0;
        if (Boss().subPattern == RaxDashGround) {
            EXPECT_EQ(flashing, x < 147 || x >= (float)MapWidth - 147) << x;
        }
    }
    EXPECT_TRUE(terrainAlwaysOff);
    EXPECT_EQ(fast, 141) << "from frame 1 tick 1 until frame 3 tick 118 stops it";
    EXPECT_NEAR(Boss().E_X - fastFrom, 1410, 1e-2);
    EXPECT_EQ(Boss().subPattern, RaxDashJumping);
    EXPECT_EQ(Boss().facing, 1);
    EXPECT_EQ(Boss().frame, 0);
}

// Attack 10's param reads 99 as each dash is marked (one tick at the first, ticks 136 and 137 of
// frame 7 at the second), then counts from 60 down to 0 one tick at a time.
TEST_F(BossRaxAttackTest, SlashLoopCountsDownAfterEachDash)
{
    for (uint8_t difficulty = 0; difficulty <= 1; difficulty++) {
        Difficulty = difficulty;
        Ready(true);
        StartAttack(RaxAttackSlashLoop);
        std::vector<int> values;
        while (Boss().state == EnemyStateAttack && Boss().attackNumber == RaxAttackSlashLoop && values.size() < 1000) {
            RunFight(1);
            values.push_back(Boss().param);
        }
        EXPECT_EQ(Boss().attackNumber, RaxAttackDash) << "the glide again";
        EXPECT_EQ(Boss().subPattern, RaxDashGlide);
        std::vector<size_t> marks;   // ticks reading 99, in runs
        for (size_t k = 0; k < values.size(); k++) {
            if (values[k] != 99) continue;
            size_t run = 0;
            while (k < values.size() && values[k] == 99) {
                run++;
                k++;
            }
            marks.push_back(run);
            ASSERT_LT(k, values.size());
            EXPECT_LE(values[k], 60);
            for (; k + 1 < values.size() && values[k] > 0; k++)
                EXPECT_EQ(values[k + 1], values[k] - 1) << (int)difficulty << " at " << k;
        }
        EXPECT_EQ(marks, (std::vector<size_t>{1, 2})) << (int)difficulty;
    }
}

}  // namespace

// ---- Arenas from the map file -------------------------------------------------------------------

namespace {

constexpr int FramesPerRow = 3600;

// The arena's width and floor come from the map file. A narrow one (the side leap's far mark then
// lies left of its near one) or one without a floor must still keep every row inside the records
// and tables it reads (the test runs under the sanitizers).
struct BossRaxArenaTest : BossRaxFightBase {
    static void Narrow()
    {
        constexpr int Chips = 8;   // 256 px: MapWidth - 144 lies left of 144
        if (AreaRecord* area = CurrentArea()) area->SizeX = Chips;
        MapWidth = Chips * 32;
        MapHalfWidth = MapWidth / 2;
    }
    static void Floorless()
    {
        if (AreaRecord* area = CurrentArea()) area->lineCount = 0;
        TerrainLineCount = 0;
    }
    // Row r begun directly: its group set, the row entered; the last group's rows begun by the
    // attacks that enter them.
    static void BeginRow(int row)
    {
        EnemyRecord& boss = Boss();
        if (boss.state == EnemyStateFree) return;
        boss.state = EnemyStateGround;
        boss.E_X = (float)MapHalfWidth;
        boss.E_LIFE = 1;
        boss.phaseGroup = (uint8_t)(row < 4 ? BossRaxStartGroup - row : 1);
        PhaseSlot() = {};
        if (row < 4) {
            EnterBoss(boss, row);
        } else {
            PerfectPhaseCount = row == 5 ? 2 : 0;
            StartAttack(row == 5 ? RaxAttackCompanion : RaxAttackEmitterSpell, row == 5 ? 1 : 0);
        }
    }
    void RunEveryRow()
    {
        for (int row = 0; row <= 5; row++) {
            BeginRow(row);
            RunFight(FramesPerRow);
            // The boss keeps to whole numbers: nothing has run away to infinity or NaN.
            EXPECT_TRUE(std::isfinite(Boss().E_X) && std::isfinite(Boss().E_Y)) << "row " << row;
        }
    }
};

TEST_F(BossRaxArenaTest, ANarrowArenaRunsEveryRow)
{
    Narrow();
    RunEveryRow();
}

TEST_F(BossRaxArenaTest, AFloorlessArenaRunsEveryRow)
{
    Floorless();
    RunEveryRow();
}

// Row 4 fought with real shots: every orbiting ring lives its 300 ticks, the sets thrown out late in
// their emitter's life too, which turn on about the ended emitter's place (on hard the last set
// outlives its emitter by some 137 ticks, on normal by 28).
struct BossRaxRowFourRingsTest : BossFightTest {
    void TearDown() override
    {
        Difficulty = 0;
        BossFightTest::TearDown();
    }
};

TEST_F(BossRaxRowFourRingsTest, EveryOrbitingRingLivesItsWholeTime)
{
    constexpr int Frames = 2600;   // the ring-throwing emitters' first set ends near frame 2030
    for (uint8_t difficulty : {0, 1}) {
        Difficulty = difficulty;
        StartFight(1);
        for (int row = 0; row < 4; row++) EndRowIntoNext(RowGap, row == 3 ? 0 : -1, [](const EnemyRecord&, const EnemyRecord&) {});
        ASSERT_EQ(PhaseSlot().row, 4);
        int32_t ringAge[ShotCapacity];   // -1: no ring in the record last frame
        std::fill(ringAge, ringAge + ShotCapacity, -1);
        int rings = 0, outlived = 0;
        float parentX[ShotCapacity] = {}, parentY[ShotCapacity] = {};
        for (int f = 0; f < Frames; f++) {
            Player.LIFE = 9999;
            RunFight(1);
            for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
                const ShotRecord& s = ShotArray[i];
                bool ring = s.active && s.shooterType == EnemyTypeBossRax && s.kind == RaxActionOrbit;
                if (!ring || (ringAge[i] >= 0 && s.age < ringAge[i])) {
                    if (ringAge[i] >= 0) {
                        rings++;
                        EXPECT_GE(ringAge[i], 300) << "difficulty " << (int)difficulty << " frame " << f;
                    }
                    ringAge[i] = -1;
                }
                if (!ring) continue;
                const ShotRecord& parent = ShotArray[s.param];
                bool emitterLive = parent.active && parent.kind == RaxActionEmitterSpell;
                if (!emitterLive && ringAge[i] >= 0 && s.age > ringAge[i]) {
                    outlived++;
                    EXPECT_FLOAT_EQ(parent.x, parentX[i]) << "the ended emitter's place";
                    EXPECT_FLOAT_EQ(parent.y, parentY[i]);
                }
                ringAge[i] = s.age;
                parentX[i] = parent.x;
                parentY[i] = parent.y;
            }
        }
        EXPECT_GT(rings, 0) << "difficulty " << (int)difficulty;
        EXPECT_GT(outlived, 0) << "difficulty " << (int)difficulty << ": rings that outlived their emitter";
    }
}

}  // namespace
