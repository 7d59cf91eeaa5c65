// The stage-5 boss's Act and phase scripts run on single ticks in its arena: the cycles of rows 0
// to 2, the movement patterns of row 1 and its attack sequence, the aura, and the leaps and glides
// the story writes on stages 6 and 9.
#include <cmath>
#include <set>
#include "bosses/zor/zor.h"
#include "render/effects/effects.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

constexpr int ZorStage = 5;

struct BossZorScriptTest : BossFightTest {
    void SetUp() override
    {
        BossFightTest::SetUp();
        StartFight(ZorStage);
        SlowMotion = SlowMotionPhase = 0;
        GlobalHitStop = 0;
        Stand(MapHalfWidth);
        RunRow(1);
    }
    void TearDown() override
    {
        ExtraMode = ExtraModeNone;
        Difficulty = 0;
        StageEventId = 0;
        StageNumber = ZorStage;
        BossFightTest::TearDown();
    }
    static void Stand(float x)
    {
        EnemyRecord& boss = Boss();
        boss.state = EnemyStateGround;
        boss.E_X = x;
        boss.E_Y = 512;
        boss.landingTimer = 0;
        boss.airborne = 0;
        boss.E_DX = boss.E_DY = 0;
        boss.hitStop = 0;
        boss.param = 0;
        boss.subPattern = 0;
    }
    static void RunRow(int row) { SetRunningRow(row, BossZorStartGroup - row); }
    // Outside a battle, in the state the story's jump writes, on the crouch's tick given.
    static void Crouch(float x, int16_t kind, uint8_t facing, int32_t time)
    {
        Stand(x);
        Boss().phaseGroup = 0;
        Boss().state = EnemyStateAir;
        Boss().param = kind;
        Boss().facing = facing;
        Boss().E_TIME = time;
    }
    static int LiveEffects(int type)
    {
        int n = 0;
        for (const EffectRecord& e : Effects)
            if (e.active && e.type == type) n++;
        return n;
    }
    static void ClearEffects()
    {
        for (EffectRecord& e : Effects) e.active = 0;
    }
};

// Row 0's cycle: the glide's target by pattern, the attack at 80, and the loop's end at 240; on
// hard pattern 1 follows pattern 0 without a glide.
TEST_F(BossZorScriptTest, RowZeroCyclesItsPatterns)
{
    struct Case {
        const char* what;
        int difficulty;
        int16_t pattern;
        float gapFromWall;   // the glide's target from the wall on the boss's side
        float height;
        int attack;          // started at 80
        int loopAfterEnd;    // what 240 becomes
        int16_t next;
    } cases[] = {
        {"normal 0: low glide, dash", 0, 0, 90, 512, ZorAttackDash, 0, 1},
        {"normal 1: high glide, dash", 0, 1, 90, 400, ZorAttackDash, 0, 2},
        {"normal 2: far glide, rising cut", 0, 2, 180, 512, ZorAttackRisingCut, 0, 0},
        {"hard 0: then the dash at once", 1, 0, 90, 512, ZorAttackDash, 79, 1},
        {"hard 1", 1, 1, 90, 512, ZorAttackDash, 0, 2},
        {"hard 2: high glide, dash", 1, 2, 90, 400, ZorAttackDash, 0, 3},
        {"hard 3: far glide, rising cut", 1, 3, 180, 512, ZorAttackRisingCut, 0, 0},
    };
    RunRow(0);
    for (const Case& c : cases) {
        Difficulty = (uint8_t)c.difficulty;
        for (float x : {300.0f, (float)MapWidth - 300.0f}) {
            Stand(x);
            Boss().subPattern = c.pattern;
            ScriptTick(BossZorActGroup4, 1);
            EXPECT_EQ(Boss().state, EnemyStateAir) << c.what;
            EXPECT_EQ(Boss().param, ZorJumpGlideNear) << c.what;
            bool right = x > (float)MapHalfWidth;
            EXPECT_EQ(Boss().facing, right ? 1 : 0) << c.what << ": the boss's own side";
            float target = right ? (float)MapWidth - c.gapFromWall : c.gapFromWall;
            EXPECT_FLOAT_EQ(Boss().E_DX, (target - x) / 60) << c.what;
            EXPECT_FLOAT_EQ(Boss().E_DY, (c.height - 512) / 40) << c.what;
        }
        ScriptTick(BossZorActGroup4, 80);
        ASSERT_EQ(Boss().state, EnemyStateAttack) << c.what;
        EXPECT_EQ(Boss().attackNumber, c.attack) << c.what;
        EXPECT_EQ(Boss().subPattern, c.pattern) << c.what << ": kept through the start";
        Stand(400);
        Boss().subPattern = c.pattern;
        ScriptTick(BossZorActGroup4, 240);
        EXPECT_EQ(BossLoopTime(), c.loopAfterEnd) << c.what;
        EXPECT_EQ(Boss().subPattern, c.next) << c.what;
    }
}

// The high glide's pattern cuts its recovery: past 120 the loop jumps to 300.
TEST_F(BossZorScriptTest, HighGlidePatternCutsTheRecovery)
{
    struct Case {
        int difficulty;
        int16_t pattern;
        int loopTime, loopAfter;
    } cases[] = {
        {0, 1, 121, 300}, {0, 1, 120, 120}, {0, 0, 121, 121}, {1, 2, 121, 300}, {1, 1, 121, 121},
    };
    RunRow(0);
    for (const Case& c : cases) {
        Difficulty = (uint8_t)c.difficulty;
        Stand(400);
        Boss().subPattern = c.pattern;
        ScriptTick(BossZorActGroup4, c.loopTime);
        EXPECT_EQ(BossLoopTime(), c.loopAfter) << c.difficulty << "/" << c.pattern << "/" << c.loopTime;
        EXPECT_EQ(Boss().state, EnemyStateGround);
    }
}

// Row 1 chooses its next movement pattern by the one before it, each of its choices equally
// likely; the attack sequence takes over at pattern 4.
TEST_F(BossZorScriptTest, RowOneChoosesByThePreviousPattern)
{
    struct Case {
        int16_t previous, cycle;
        std::set<int> choices;
    } cases[] = {
        {0, 0, {30, 31, 32}},
        {ZorPatternWalk, 1, {30, 31, 32}},
        {ZorPatternHop, 2, {30, 31, 32}},
        {ZorPatternGlideDown, 3, {30, 31, 32}},
        {ZorPatternGlideUp, 1, {33, 34}},
        {ZorPatternGlideLevel, 3, {33, 34}},
        {ZorPatternGlideUp, 4, {0}},
        {ZorPatternWalk, 5, {0}},
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        int counts[3] = {};
        constexpr int Draws = 600;
        for (int i = 0; i < Draws; i++) {
            Stand(400);
            Boss().param = c.previous;
            Boss().subPattern = c.cycle;
            ScriptTick(BossZorActGroup3, 61);
            int p = Boss().param;
            seen.insert(p);
            if (!c.choices.count(p)) continue;
            counts[std::distance(c.choices.begin(), c.choices.find(p))]++;
            bool walks = p == ZorPatternWalk;
            EXPECT_EQ(Boss().state, walks ? EnemyStateMove : EnemyStateAir) << p;
            EXPECT_EQ(Boss().airborne, p == ZorPatternHop ? 0 : 1) << p;
            EXPECT_EQ(Boss().speedParam, 0.0f);
        }
        EXPECT_EQ(seen, c.choices) << "after " << c.previous << " in cycle " << c.cycle;
        // Equally likely: each of n choices within a third of Draws / n.
        for (size_t k = 0; k < c.choices.size(); k++) {
            int expected = Draws / (int)c.choices.size();
            EXPECT_NEAR(counts[k], expected, expected / 3) << "after " << c.previous << ", choice " << k;
        }
    }
}

// Every restart of row 1's loop opens with the quake, whose start clears the cycle.
TEST_F(BossZorScriptTest, RowOneRestartsWithTheQuake)
{
    struct Case {
        int loopTime;
        bool quake;
    } cases[] = {{1, true}, {0, false}, {2, false}, {59, false}};
    for (const Case& c : cases) {
        Stand(400);
        Boss().param = ZorPatternGlideLevel;
        Boss().subPattern = 3;
        ScriptTick(BossZorActGroup3, c.loopTime);
        EXPECT_EQ(Boss().state == EnemyStateAttack, c.quake) << c.loopTime;
        if (!c.quake) {
            EXPECT_EQ(Boss().subPattern, 3) << c.loopTime << ": nothing before 60";
            continue;
        }
        EXPECT_EQ(Boss().attackNumber, ZorAttackQuake);
        EXPECT_EQ(Boss().subPattern, 0) << "the cycle begins again";
        EXPECT_EQ(Boss().param, 0);
    }
}

// The attack sequence waits on 72 while the boss is airborne, then charges at 92 and throws the
// fans at 330; past 760 the cycle starts again.
TEST_F(BossZorScriptTest, RowOneAttackSequence)
{
    struct Case {
        const char* what;
        uint8_t airborne;
        int loopTime;
        int loopAfter;
        int attack;   // -1 none
    } cases[] = {
        {"airborne: held at 72", 1, 75, 72, -1},
        {"airborne from the start", 1, 62, 72, -1},
        {"landed: goes on", 0, 75, 75, -1},
        {"the charge", 0, 92, 92, ZorAttackCharge},
        {"the fans", 0, 330, 330, ZorAttackFan},
        {"the end", 0, 761, 60, -1},
        {"not yet the end", 0, 760, 760, -1},
    };
    for (const Case& c : cases) {
        Stand(400);
        Boss().subPattern = 4;
        Boss().airborne = c.airborne;
        if (c.airborne) Boss().state = EnemyStateAir;
        ScriptTick(BossZorActGroup3, c.loopTime);
        EXPECT_EQ(BossLoopTime(), c.loopAfter) << c.what;
        EXPECT_EQ(Boss().state == EnemyStateAttack ? Boss().attackNumber : -1, c.attack) << c.what;
        if (c.attack >= 0) {
            EXPECT_EQ(Boss().subPattern, 4) << c.what << ": the sequence is kept";
        }
        EXPECT_EQ(Boss().subPattern, c.loopAfter == 60 ? 0 : 4) << c.what;
    }
}

// Row 2: three glide heights in turn, the rain at 80 keeping its pattern, and a shorter cycle on hard.
TEST_F(BossZorScriptTest, RowTwoGlidesToThreeHeights)
{
    struct Case {
        int16_t pattern;
        float height;
        bool farWall;   // pattern 1 crosses over
    } cases[] = {{0, 450, false}, {1, 512, true}, {2, 280, false}};
    RunRow(2);
    for (const Case& c : cases) {
        Stand(300);
        Boss().subPattern = c.pattern;
        ScriptTick(BossZorActGroup2, 1);
        EXPECT_EQ(Boss().facing, c.farWall ? 1 : 0) << c.pattern;
        float target = c.farWall ? (float)MapWidth - 90 : 90;
        EXPECT_FLOAT_EQ(Boss().E_DX, (target - 300) / 60) << c.pattern;
        EXPECT_FLOAT_EQ(Boss().E_DY, (c.height - 512) / 40) << c.pattern;
        ScriptTick(BossZorActGroup2, 80);
        EXPECT_EQ(Boss().attackNumber, ZorAttackRain);
        EXPECT_EQ(Boss().subPattern, c.pattern);
    }
    struct End {
        int difficulty, loopTime;
        bool ends;
    } ends[] = {{0, 599, false}, {0, 600, true}, {1, 479, false}, {1, 480, true}};
    for (const End& e : ends) {
        Difficulty = (uint8_t)e.difficulty;
        Stand(300);
        Boss().subPattern = 2;
        ScriptTick(BossZorActGroup2, e.loopTime);
        EXPECT_EQ(BossLoopTime(), e.ends ? 0 : e.loopTime) << e.difficulty << "/" << e.loopTime;
        EXPECT_EQ(Boss().subPattern, e.ends ? 0 : 2) << e.difficulty << "/" << e.loopTime;
    }
}

// The aura burns while the battle runs or the story lit it, never in the score attack.
TEST_F(BossZorScriptTest, AuraBurnsInBattleOrWhenLit)
{
    struct Case {
        int32_t battleTime;
        int16_t param;
        uint8_t extraMode;
        bool burns;
    } cases[] = {
        {1, 0, ExtraModeNone, true},
        {0, 0, ExtraModeNone, false},
        {0, ZorParamAura, ExtraModeNone, true},
        {1, 0, ExtraModeScoreAttack, false},
        {0, ZorParamAura, ExtraModeScoreAttack, false},
    };
    PhaseSlot() = {};
    Boss().phaseGroup = 0;
    for (const Case& c : cases) {
        BOSS_BATTLETIME = c.battleTime;
        ExtraMode = c.extraMode;
        int glows = 0, bursts = 0;
        for (int g = 1; g <= 6; g++) {   // two odd frames in three, a multiple of 3 in three
            ClearEffects();
            Stand(400);
            Boss().param = c.param;
            G_TIME = 600 + g;
            BossZorAct(Boss());
            glows += LiveEffects(EffectZorGlow);
            bursts += LiveEffects(EffectZorSpreadBurst);
        }
        EXPECT_EQ(glows, c.burns ? 3 : 0) << c.battleTime << "/" << c.param << "/" << (int)c.extraMode;
        EXPECT_EQ(bursts, c.burns ? 2 : 0) << c.battleTime << "/" << c.param << "/" << (int)c.extraMode;
    }
}

// What the story writes drives the boss outside a battle: the leaps take off on tick 16 (on
// stage 9 higher and faster), the glides run to a wall, and a kind with no row only stands.
TEST_F(BossZorScriptTest, StoryLeapsAndGlides)
{
    struct Case {
        const char* what;
        int stage;
        int16_t kind;
        uint8_t facing;
        float dy, dx;   // after the take-off
    } cases[] = {
        {"leap", 6, ZorJumpLeap, 0, -2.5f, 1.8f},
        {"leap left", 6, ZorJumpLeap, 1, -2.5f, -1.8f},
        {"prologue leap", 9, ZorJumpLeap, 1, -4.0f, -2.8f},
        {"event's leap", 5, ZorJumpEventMark, 0, -3.0f, 0.0f},   // dx toward 220 px right of the centre
        {"to the centre", 5, ZorJumpToCentre, 0, -3.5f, 0.0f},
    };
    PhaseSlot() = {};
    BOSS_BATTLETIME = 0;
    for (const Case& c : cases) {
        StageNumber = c.stage;
        Crouch(400, c.kind, c.facing, 15);
        BossZorAct(Boss());
        EXPECT_EQ(Boss().airborne, 0) << c.what << ": still crouching at 15";
        Crouch(400, c.kind, c.facing, 16);
        BossZorAct(Boss());
        EXPECT_EQ(Boss().airborne, 1) << c.what;
        EXPECT_EQ(Boss().E_TIME, 0) << c.what;
        float dx = c.dx;
        if (c.kind == ZorJumpEventMark) dx = ((float)MapHalfWidth + 220 - 400) / 168;
        if (c.kind == ZorJumpToCentre) dx = ((float)MapHalfWidth - 400) / 120;
        EXPECT_FLOAT_EQ(Boss().E_DY, c.dy) << c.what;
        EXPECT_FLOAT_EQ(Boss().E_DX, dx) << c.what;
    }

    struct Glide {
        int16_t kind;
        uint8_t facing;
        float target;
    } glides[] = {
        {ZorJumpGlideNear, 1, (float)MapWidth - 150},
        {ZorJumpGlideNear, 0, 150},
        {ZorJumpGlideFar, 1, 150},
        {ZorJumpGlideFar, 0, (float)MapWidth - 150},
    };
    for (const Glide& g : glides) {
        Crouch(600, g.kind, g.facing, 10);
        BossZorAct(Boss());
        EXPECT_GT((g.target - 600) * Boss().E_DX, 0.0f) << g.kind << "/" << (int)g.facing;
        Boss().E_TIME = 49;
        BossZorAct(Boss());
        EXPECT_EQ(Boss().state, EnemyStateGround) << g.kind << ": stands from tick 49";
    }

    for (int16_t kind : {3, 77, -5, 255}) {
        Crouch(600, kind, 0, 0);
        for (int t = 0; t < 40; t++) {
            Boss().E_TIME = t;
            BossZorAct(Boss());
        }
        EXPECT_EQ(Boss().airborne, 0) << kind << ": no take-off";
        EXPECT_FLOAT_EQ(Boss().E_X, 600.0f) << kind;
    }
}

}  // namespace
