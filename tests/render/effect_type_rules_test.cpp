/*
 * Runs the per-type rule, RunEffectTypeRule, on Effects[0] and checks how it changes the record.
 * Each table row picks a slow-motion clock and a boss/special-state world through SetWorld, fills
 * a zeroed record with its listed fields, copies that record as the expectation, applies the
 * listed changes to the copy, runs the rule and then compares eleven fields. Field, Get and Put
 * let one loop read and write those fields as floats, so a row names only what it sets and what
 * should change. Rules that use random numbers are checked by counting their draws and replaying
 * them from seed 0. The last tests loop over small hand-built cases for the wisp's arc, the shot
 * flare, the quake counter and the shot halo.
 */
#include <vector>
#include "tests/render/effect_fixture.h"

namespace {

// FieldCount must stay last because it sizes FieldNames and bounds the comparison loop. A field
// added here also needs a case in Get and in Put, and a name in FieldNames at the same position.
enum Field { Life, Param, Angle, Variant, Vx, Vy, Speed, LifeTotal, X, Y, HoldFrames, FieldCount };

// Widens each field to float so that one EXPECT_EQ can compare any of them. The small lives,
// angles and counters used here convert exactly. A value outside the switch reads as 0.
float Get(const EffectRecord& e, Field f)
{
    switch (f) {
    case Life: return (float)e.life;
    case Param: return (float)e.param;
    case Angle: return e.angle;
    case Variant: return e.variant;
    case Vx: return e.vx;
    case Vy: return e.vy;
    case Speed: return e.speed;
    case LifeTotal: return e.lifeTotal;
    case X: return e.x;
    case Y: return e.y;
    case HoldFrames: return e.holdFrames;
    default: return 0;
    }
}

// Writes through the field's own type, so a value given for an int field is truncated toward zero.
// The same conversion applies to the after values, so an expectation is stored exactly as the
// rule's result would be.
void Put(EffectRecord& e, Field f, float v)
{
    switch (f) {
    case Life: e.life = (int)v; break;
    case Param: e.param = (int)v; break;
    case Angle: e.angle = (uint16_t)v; break;
    case Variant: e.variant = (uint16_t)v; break;
    case Vx: e.vx = v; break;
    case Vy: e.vy = v; break;
    case Speed: e.speed = v; break;
    case LifeTotal: e.lifeTotal = (uint16_t)v; break;
    case X: e.x = v; break;
    case Y: e.y = v; break;
    case HoldFrames: e.holdFrames = (uint8_t)v; break;
    default: break;
    }
}

// Indexed by Field, so the order must match the enum. A failing comparison is labelled with this
// name.
const char* const FieldNames[FieldCount] = {"life", "param", "angle", "variant", "vx", "vy", "speed", "lifeTotal", "x", "y", "holdFrames"};

struct Value {
    Field field;
    float value;
};

// Normal speed; slow motion on the tick (phase 0) or on a later quarter (phase 2).
enum Clock { N, STick, SQuarter };
// The world the rule looks at: the boss at (400, 300) facing right and fighting, unless a row
// says otherwise.
enum World { Calm, BossOut, BossFacingLeft, BossInHitStop, Whirlwind, OtherSpecialState };

struct RuleCase {
    const char* name;
    uint16_t type;
    Clock clock;
    World world;
    std::vector<Value> before;
    std::vector<Value> after;   // fields not listed keep their values
};

struct EffectTypeRuleTest : EffectTest {
    // Sets only the globals the rules read. SlowMotion 20 stands for both slowed clocks, and the
    // phase tells the tick (0) from a later quarter (2). Every world except BossOut leaves the
    // boss on the ground. The special state's type is 3 unless it is the whirlwind's 6, which is
    // what the gimmick field rows tell apart.
    void SetWorld(Clock clock, World world)
    {
        SlowMotion = clock == N ? 0 : 20;
        SlowMotionPhase = clock == SQuarter ? 2 : 0;
        EnemyRecord& boss = EnemyRecords[0];
        boss.state = world == BossOut ? EnemyStateDefeat : EnemyStateGround;
        boss.facing = world == BossFacingLeft ? 1 : 0;
        boss.hitStop = world == BossInHitStop ? 5 : 0;
        SpecialState.active = world == Whirlwind || world == OtherSpecialState;
        SpecialState.type = world == Whirlwind ? 6 : 3;
    }
    // Each row starts from a zeroed, active Effects[0] of the row's type, so nothing from an
    // earlier row leaks into the next. The globals are overwritten in full by the next SetWorld.
    void RunCases(const std::vector<RuleCase>& cases)
    {
        for (const RuleCase& c : cases) {
            SCOPED_TRACE(c.name);
            SetWorld(c.clock, c.world);
            EffectRecord& e = Effects[0];
            e = {};
            e.active = 1;
            e.type = c.type;
            for (const Value& v : c.before) Put(e, v.field, v.value);
            EffectRecord expected = e;
            for (const Value& v : c.after) Put(expected, v.field, v.value);
            RunEffectTypeRule(0);
            // Only the eleven Field members are compared, so changes to active, type or any other
            // member go unchecked.
            for (int f = 0; f < FieldCount; f++)
                EXPECT_EQ(Get(e, (Field)f), Get(expected, (Field)f)) << FieldNames[f];
        }
    }
};

TEST_F(EffectTypeRuleTest, DampingGravityAndKicks)
{
    // At normal speed the expected damping is written with P4, while a slowed row applies the
    // plain factor once. Added speed shrinks to a quarter when slowed: debris rises by 0.012 a
    // frame, or 0.003 on a slowed quarter. Arc chips get their -2 kick at life 32 (48 for the
    // large one), and in slow motion only on the tick, so the SQuarter row just falls by 0.03.
    // EffectPuff has no rule, so its set velocity and life stay as they are.
    RunCases({
        {"shard damped", EffectShard, N, Calm, {{Vx, 1}, {Vy, 2}}, {{Vx, P4(0.97f)}, {Vy, 2 * P4(0.97f)}}},
        {"shard slowed", EffectShard, STick, Calm, {{Vx, 1}}, {{Vx, 0.97f}}},
        {"flying spark", EffectFlyingSpark, N, Calm, {{Vy, 1}}, {{Vy, P4(0.97f)}}},
        {"debris variant 1", EffectDefeatDebris, N, Calm, {{Variant, 1}, {Vx, 1}, {Vy, 1}}, {{Vx, P4(0.98f)}, {Vy, P4(0.98f)}}},
        {"debris floats up", EffectDefeatDebris, N, Calm, {{Vx, 1}, {Vy, 1}}, {{Vx, P4(0.99f)}, {Vy, 1 - 0.012f}}},
        {"debris floats up slowed", EffectDefeatDebris, SQuarter, Calm, {{Vx, 1}, {Vy, 1}}, {{Vx, 0.99f}, {Vy, 1 - 0.003f}}},
        {"arc chip kicked at 32", EffectArcChip, N, Calm, {{Life, 32}, {Vx, 1}}, {{Vx, P4(0.995f)}, {Vy, -2.0f + 0.12f}}},
        {"arc chip falls", EffectArcChip, N, Calm, {{Life, 31}}, {{Vy, 0.12f}}},
        {"attack arc chip kicked", EffectAttackArcChip, N, Calm, {{Life, 32}}, {{Vy, -2.0f + 0.12f}}},
        {"shot arc chip kicked on the tick", EffectShotArcChip, STick, Calm, {{Life, 32}, {Vx, 1}}, {{Vx, 0.995f}, {Vy, -2.0f + 0.03f}}},
        {"arc chip not kicked between ticks", EffectArcChip, SQuarter, Calm, {{Life, 32}}, {{Vy, 0.03f}}},
        {"large arc chip kicked at 48", EffectArcChipLarge, N, Calm, {{Life, 48}}, {{Vy, -2.0f + 0.12f}}},
        {"large arc chip not at 32", EffectArcChipLarge, N, Calm, {{Life, 32}}, {{Vy, 0.12f}}},
        {"enemy mark falls", EffectEnemyMark, N, Calm, {{Vy, 1}}, {{Vy, 1.04f}}},
        {"falling spark slowed", EffectFallingSpark, SQuarter, Calm, {}, {{Vy, 0.01f}}},
        {"long falling spark", EffectFallingSparkLong, N, Calm, {}, {{Vy, 0.04f}}},
        {"rising mote", EffectRisingMote, N, Calm, {}, {{Vy, -0.04f}}},
        {"rising spray", EffectRisingSpray, N, Calm, {{Vx, 1}}, {{Vx, P4(0.995f)}, {Vy, -0.05f}}},
        {"rising spray slowed", EffectRisingSpray, STick, Calm, {{Vx, 1}}, {{Vx, 0.995f}, {Vy, -0.0125f}}},
        {"falling mote", EffectMipFallingMote, STick, Calm, {}, {{Vy, 0.02f}}},
        {"type without a rule", EffectPuff, N, Calm, {{Vx, 1}, {Life, 32}}, {}},
    });
}

TEST_F(EffectTypeRuleTest, SpinsAndCounters)
{
    // Spins and counters wrap at 720. The defeat ring adds four times its variant each frame (710
    // + 3 x 4 = 722, giving 2), or the variant once when slowed (719 + 3 = 722, giving 2). The
    // knockdown spin adds 12 (715 + 12 = 727, giving 7). The attack spin's lifeTotal moves by four
    // times its speed (5 - 3 x 4 = -7, giving 713). At life 1 the ring's radius 160 - 96 / 256 =
    // 159.625 is expected as 159.
    RunCases({
        {"defeat ring spins by its variant", EffectDefeatRing, N, Calm, {{Variant, 3}, {LifeTotal, 710}}, {{LifeTotal, 2}}},
        {"defeat ring slowed", EffectDefeatRing, SQuarter, Calm, {{Variant, 3}, {LifeTotal, 719}}, {{LifeTotal, 2}}},
        {"special flash counts", EffectSpecialStateFlash, SQuarter, Calm, {{Param, 5}}, {{Param, 6}}},
        {"knockdown spin", EffectKnockdownSpin, N, Calm, {{Param, 715}}, {{Param, 7}}},
        {"knockdown spin slowed", EffectKnockdownSpin, SQuarter, Calm, {{Param, 719}}, {{Param, 2}}},
        {"attack spin", EffectAttackSpin, N, Calm, {{Variant, 2}, {Angle, 715}, {Speed, -3}, {LifeTotal, 5}, {Vx, 1}},
         {{Angle, 3}, {LifeTotal, 713}, {Vx, P4(0.985f)}}},
        {"attack spin slowed", EffectAttackSpin, SQuarter, Calm, {{Variant, 2}, {Angle, 715}, {Speed, -3}, {LifeTotal, 5}},
         {{Angle, 717}, {LifeTotal, 2}}},
        // The ring's radius: 160 - 96 t² / 256, from 64 at life 16 toward 160.
        {"attack ring at 16", EffectAttackRing, N, Calm, {{Life, 16}}, {{Param, 64}}},
        {"attack ring at 1", EffectAttackRing, N, Calm, {{Life, 1}}, {{Param, 159}}},
        {"attack ring smoothed", EffectAttackRing, SQuarter, Calm, {{Life, 16}}, {{Param, 69}}},
    });
}

TEST_F(EffectTypeRuleTest, RecordsKeptOnTheBoss)
{
    // The orbit sits 64 px from the boss and 12 px higher. Its param turns by 24 a frame facing
    // right, and by -6 on a slowed quarter facing left (2 - 6 = -4, giving 716). It stops turning
    // in its last 8 lives. A defeated boss drops these records to life 1. At life 30 the gol
    // orbit's Vy spreads the climb from y 100 to 48 px above the boss over 60 frames.
    RunCases({
        {"orbit turns with the boss facing right", EffectBossOrbit, N, Calm, {{Life, 20}, {Param, 700}},
         {{Param, 4}, {X, 400 + 64 * CosTable[4]}, {Y, 300 + 64 * NegSinTable[4] - 12}}},
        {"orbit turns back facing left, slowed", EffectBossOrbit, SQuarter, BossFacingLeft, {{Life, 20}, {Param, 2}},
         {{Param, 716}, {X, 400 + 64 * CosTable[716]}, {Y, 300 + 64 * NegSinTable[716] - 12}}},
        {"orbit stops turning in its last 8", EffectBossOrbit, N, Calm, {{Life, 8}, {Param, 180}},
         {{X, 400 + 64 * CosTable[180]}, {Y, 300 - 64 - 12}}},
        {"orbit ends with the boss", EffectBossOrbit, N, BossOut, {{Life, 20}}, {{Life, 1}}},
        {"halo sits over the boss", EffectRaxHalo, N, Calm, {{Life, 500}}, {{Y, 292}, {Life, 9000}}},
        {"anchor on the boss's hit centre height", EffectGolAnchor, N, Calm, {{Param, 99}}, {{X, 400}, {Y, 280}}},
        {"anchor let go", EffectGolAnchor, N, Calm, {{Param, 100}}, {}},
        {"gol orbit rises to the boss", EffectGolOrbit, N, Calm, {{Life, 30}, {Y, 100}},
         {{Vy, ((300 - 48.0f) - 100) / 60}, {Angle, 48}}},
        {"gol orbit flickers at the end", EffectGolOrbit, N, Calm, {{Life, 19}, {Vy, 3}, {Angle, 100}}, {{Vy, 0}, {Angle, 365}}},
        {"gol orbit bobs", EffectGolOrbit, SQuarter, BossFacingLeft, {{Param, 1}, {Life, 95}}, {{Vy, -2}, {Angle, 708}}},
        {"gol orbit ends with the boss", EffectGolOrbit, N, BossOut, {{Life, 30}}, {{Life, 1}}},
    });
}

TEST_F(EffectTypeRuleTest, LifeRules)
{
    // Lives tied to the boss are either clamped to 1 on defeat or refilled while it fights: the
    // aura to 9000 from below 1000, and the bep field to 900. The gimmick field is cut to 8 unless
    // the special state is type 6. The zor mote gains one life on the slowed tick of the boss's
    // hit-stop, but not between ticks. A held streak head counts its hold down and keeps its Vx.
    RunCases({
        {"mip glow cut short", EffectMipAttackGlow, N, BossOut, {{Life, 30}}, {{Life, 12}}},
        {"mip glow while the boss fights", EffectMipAttackGlow, N, Calm, {{Life, 30}}, {}},
        {"aura ends with the boss", EffectRaxAura, N, BossOut, {{Life, 5000}}, {{Life, 1}}},
        {"aura kept alive", EffectRaxAura, N, Calm, {{Life, 999}}, {{Life, 9000}}},
        {"aura above 1000 runs down", EffectRaxAura, N, Calm, {{Life, 1000}}, {}},
        {"growth steady", EffectRaxGrowth, N, Calm, {{Life, 276}}, {{Speed, 0.8f}}},
        {"growth early", EffectRaxGrowth, N, Calm, {{Life, 285}}, {{Speed, 10 * 0.09f * 4 + 0.11f}}},
        {"growth early slowed", EffectRaxGrowth, SQuarter, Calm, {{Life, 285}}, {{Speed, 10 * 0.09f + 0.11f}}},
        {"growth ends with the boss", EffectRaxGrowth, N, BossOut, {{Life, 285}}, {{Life, 1}}},
        {"long glow ends with the boss", EffectGolLongGlow, N, BossOut, {{Life, 285}}, {{Life, 1}}},
        {"bep field kept alive", EffectBepField, N, Calm, {{Life, 498}}, {{Life, 900}}},
        {"bep field ends with the boss", EffectBepField, N, BossOut, {{Life, 498}}, {{Life, 1}}},
        {"gimmick field outside a special state", EffectGimmickField, N, Calm, {{Life, 20}}, {{Life, 8}}},
        {"gimmick field in the whirlwind", EffectGimmickField, N, Whirlwind, {{Life, 20}}, {}},
        {"gimmick field in another state", EffectGimmickField, N, OtherSpecialState, {{Life, 20}}, {{Life, 8}}},
        {"zor mote stands still in the boss's hit-stop", EffectZorShotMote, STick, BossInHitStop, {{Life, 10}}, {{Life, 11}}},
        {"zor mote between ticks", EffectZorShotMote, SQuarter, BossInHitStop, {{Life, 10}}, {}},
        {"zor mote ages", EffectZorShotMote, N, Calm, {{Life, 10}}, {}},
        {"streak head held", EffectBurstStreak, N, Calm, {{HoldFrames, 3}, {Vx, 1}}, {{HoldFrames, 2}}},
        {"streak head held between ticks", EffectBurstStreak, SQuarter, Calm, {{HoldFrames, 3}}, {}},
        {"streak damped", EffectBurstStreak, N, Calm, {{Life, 5}, {Vx, 1}}, {{Vx, P4(0.96f)}}},
        {"streak spark left alone", EffectBurstStreak, N, Calm, {{Param, 1}, {Life, 1}, {Vx, 1}}, {}},
    });
}

TEST_F(EffectTypeRuleTest, RulesThatDraw)
{
    struct Case {
        const char* name;
        uint16_t type;
        int life;
        int param;
        int angle;
        // The number of random draws that DrawsMadeBy reports for a single run of the rule.
        int draws;
    } cases[] = {
        {"shard picks its look once", EffectShard, 10, 99, 0, 1},
        {"shard already picked", EffectShard, 10, 1, 0, 0},
        {"spin picks its turn at 9980", EffectAttackSpin, 9980, 0, 0, 2},
        {"spin turns", EffectAttackSpin, 9979, 0, 0, 0},
        {"wisp wanders", EffectSpecialWisp, 50, 0, 150, 3},
        {"wisp marked with life -1", EffectSpecialWisp, -1, 0, 150, 2},
        {"jitter mote", EffectJitterMote, 5, 0, 0, 1},
        {"jitter mote marked with life -1", EffectJitterMote, -1, 0, 0, 0},
        {"bep field on odd lives", EffectBepField, 701, 0, 0, 1},
        {"bep field on even lives", EffectBepField, 700, 0, 0, 0},
        {"streak copy turns into a spark", EffectBurstStreak, 1, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EffectRecord& e = Effects[0];
        e = {};
        e.active = 1;
        e.type = c.type;
        e.life = c.life;
        e.param = c.param;
        e.angle = (uint16_t)c.angle;
        // Speed and vx start at 1 so that a value the rule writes, such as the streak copy's vx of
        // 0, differs from the start.
        e.speed = 1;
        e.vx = 1;
        EXPECT_EQ(DrawsMadeBy([] { RunEffectTypeRule(0); }), c.draws);
        // Rewinds the generator so the calls below replay the rule's own numbers in the rule's
        // order. This matches only if the rule itself drew from seed 0.
        SeedRandom(0);
        // A shard with param 99 has not yet chosen a look. It takes one draw for its variant and
        // sets param to 1, and the row with param 1 shows no draw after that.
        if (c.type == EffectShard && c.param == 99) {
            EXPECT_EQ(e.variant, RandomInt(5));
            EXPECT_EQ(e.param, 1);
        }
        // lifeTotal is the drawn angle plus four speed steps. Adding 720 before the modulo keeps a
        // negative speed from giving a negative result, e.g. 2 - 32 + 720 = 690.
        if (c.type == EffectAttackSpin && c.draws) {
            int spin = RandomInt(719);
            int speed = RandomInt(16) - 8;
            EXPECT_EQ(e.speed, (float)speed);
            EXPECT_EQ(e.lifeTotal, (spin + 4 * speed + 720) % 720);
        }
        // The first draw decides the direction of a turn in steps of 4, vx then follows the new
        // angle through CosTable, and a life above 36 is cut to 36.
        if (c.type == EffectSpecialWisp) {
            int turn = RandomInt(1) == 1 ? 4 * RandomInt(2) : -4 * RandomInt(3);
            EXPECT_EQ(e.angle, c.angle + turn);
            EXPECT_EQ(e.vx, CosTable[e.angle]);
            EXPECT_EQ(e.life, c.life > 36 ? 36 : c.life);   // no special state runs: it fades out
        }
        // From angle 0, the jitter moves by the draw minus one, wrapping at 720: a draw of 0 gives
        // 719.
        if (c.type == EffectJitterMote && c.draws) {
            EXPECT_EQ(e.angle, (RandomInt(2) + 719) % 720);
        }
        if (c.type == EffectBurstStreak) {
            // The copy outlives its head as a still, visible spark.
            EXPECT_EQ(e.vx, 0.0f);
            EXPECT_EQ(e.param, 1);
            EXPECT_EQ(e.life, 24);
            EXPECT_EQ(e.angle, RandomInt(719));
            EXPECT_EQ(e.lifeTotal, RandomInt(719));
        }
    }
}

TEST_F(EffectTypeRuleTest, WispStaysWithinItsArc)
{
    // Each of the 50 passes rebuilds the record at the same start, outside the arc (100 below it,
    // 230 above it). So every pass checks a single step with the generator's next numbers, and the
    // angle must land in 110..220 each time.
    for (int start : {100, 230}) {
        for (int frame = 0; frame < 50; frame++) {
            EffectRecord& e = Effects[0];
            e = {};
            e.active = 1;
            e.type = EffectSpecialWisp;
            e.angle = (uint16_t)start;
            e.life = 30;
            RunEffectTypeRule(0);
            EXPECT_GE(e.angle, 110);
            EXPECT_LE(e.angle, 220);
        }
    }
}

TEST_F(EffectTypeRuleTest, ShotFlareLaunchesAlongItsAngleOnce)
{
    for (int life : {24, 23}) {
        SCOPED_TRACE(life);
        EffectRecord& e = Effects[0];
        e = {};
        e.active = 1;
        e.type = EffectShotFlare;
        e.life = life;
        e.angle = 180;
        e.vx = 1;
        RunEffectTypeRule(0);
        // Only at life 24 is vx replaced by 4 turned through the angle. Both lives are then damped
        // like the shard, so at life 23 the vx of 1 is only damped.
        float vx = life == 24 ? 4.0f : 1.0f;
        float vy = 0.0f;
        if (life == 24) RotatePointAbout(180, &vx, &vy, 0, 0);
        EXPECT_EQ(e.vx, vx * P4(0.97f));
        EXPECT_EQ(e.vy, vy * P4(0.97f));
        if (life == 24) {
            EXPECT_NEAR(e.vy, -4.0f * P4(0.97f), 1e-5);   // straight up
        }
    }
}

TEST_F(EffectTypeRuleTest, QuakeKeepsTheScreenShaking)
{
    for (int before : {0, 3, 4, 9}) {
        ScreenShakeCounter = before;
        Effects[0] = {};
        Effects[0].active = 1;
        Effects[0].type = EffectKavQuake;
        RunEffectTypeRule(0);
        // The counter is raised to 8 only while it is below 4: 3 becomes 8, but 4 and 9 are left
        // alone.
        EXPECT_EQ(ScreenShakeCounter, before < 4 ? 8 : before);
    }
}

// Above life 24, a gone shot or a defeated boss cuts the halo's life to 24 and its angle to 0.
// Otherwise angle 1 sets life to 64, at 31 with the shot alive and at 20 even with it gone, while
// angle 2 leaves life unchanged.
TEST_F(EffectTypeRuleTest, ShotHaloFadesWhenItsShotIsGone)
{
    struct Case {
        uint8_t shotActive;
        World world;
        int life;
        int angle;
        int lifeAfter;
        int angleAfter;
    } cases[] = {
        {0, Calm, 40, 1, 24, 0},
        {1, BossOut, 40, 1, 24, 0},
        {1, Calm, 31, 1, 64, 1},    // angle 1 loops while the shot lasts
        {1, Calm, 31, 2, 31, 2},
        {0, Calm, 20, 1, 64, 1},    // already fading
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "life " << c.life << " angle " << c.angle);
        // Also clears the slow motion and boss state left by an earlier case, so only the shot and
        // the boss decide the outcome.
        SetWorld(N, c.world);
        ShotArray[300].active = c.shotActive;
        EffectRecord& e = Effects[0];
        e = {};
        e.active = 1;
        e.type = EffectKavShotHalo;
        // The halo's param is the index in ShotArray of the shot it watches, set just above.
        e.param = 300;
        e.life = c.life;
        e.angle = (uint16_t)c.angle;
        RunEffectTypeRule(0);
        EXPECT_EQ(e.life, c.lifeAfter);
        EXPECT_EQ(e.angle, c.angleAfter);
    }
}

}   // namespace
