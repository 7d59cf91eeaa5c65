#include "tests/player/attack_motion_fixture.h"

namespace {
enum Rule { At, After, OnTickAt };

struct LifeCase {
    const char* name;
    int kind, active, param, work;
    Rule rule;
    int n;
};

// Each kind's life in ticks: "at n" ends on the update that sees age n, "after n" on the one that
// sees n + 1. At normal speed every frame is a tick. In slow motion the age steps at the end of
// every fourth frame (the tick), so the frame after that tick already sees the new age; S1's
// charge ends only on the tick itself.
const LifeCase LifeCases[] = {
    {"A3 blade", 10, 1, 0, 0, At, 16},
    {"A4 impact", 11, 1, 0, 0, At, 4},
    {"AD2 impact", 14, 1, 0, 0, At, 4},
    {"JA3 impact", 17, 1, 0, 0, At, 4},
    {"A4C impact", 23, 1, 0, 0, At, 4},
    {"AD2C impact", 25, 1, 0, 0, At, 4},
    {"JA3C impact", 26, 1, 0, 0, At, 4},
    {"BD1", 33, 1, 0, 0, At, 4},
    {"55", 55, 1, 0, 0, At, 4},
    {"56", 56, 1, 0, 0, At, 4},
    {"S1 burst", 37, 1, 0, 0, At, 4},
    {"JAD2 sweep", 19, 1, 0, 0, At, 12},
    {"A3C carrier", 21, 2, 100, 0, At, 144},
    {"A3C orbiter", 21, 1, 5, 0, At, 120},
    {"A3_2C", 22, 1, 0, 0, At, 48},
    {"JAD2C in the air", 28, 1, 0, 0, At, 64},
    {"S1 thrown charge", 37, 2, 0, 0, OnTickAt, 56},
    {"S2", 38, 1, 0, 0, After, 48},
    {"S3 beam", 39, 1, 0, 0, After, 24},
    {"S7 blade", 43, 1, 0, 0, After, 24},
    {"S10", 46, 1, 0, 0, At, 1},
    {"S11", 47, 1, 0, 0, At, 16},
    {"S12", 48, 1, 0, 0, After, 36},
    {"upward sweep", 54, 1, 1, 0, At, 8},
    {"S4 shard", 57, 2, 0, 0, After, 12},
    {"S4 strike", 57, 1, 0, 0, After, 48},
    {"S5", 58, 1, 0, 0, After, 36},
    {"skill 51", 59, 1, 0, 0, After, 16},
    {"skill 52", 60, 1, 0, 0, After, 14},
    {"skill 53", 61, 1, 0, 0, After, 16},
    {"skill 54", 62, 1, 0, 0, After, 48},
    {"skill 55", 63, 1, 0, 0, After, 4},
    {"skill 57", 65, 1, 0, 0, After, 20},
    {"skill 58", 66, 1, 0, 0, After, 20},
    {"skill 59", 67, 1, 0, 0, After, 25},
    {"skill 60", 68, 1, 0, 0, After, 20},
    {"skill 61", 69, 1, 0, 0, After, 48},
    {"skill 62", 70, 1, 0, 0, After, 12},
    {"skill 63", 71, 1, 0, 0, After, 20},
    {"skill 64", 72, 1, 0, 0, After, 20},
    {"skill 65", 73, 1, 0, 0, After, 20},
    {"skill 66 in flight", 74, 1, 0, 0, After, 40},
    {"skill 66 burst", 74, 1, 1, 0, After, 24},
    {"skill 67 blast", 75, 1, 1, 0, After, 24},
    {"skill 68 fragment", 76, 1, 2, 1, After, 24},
    {"pillar", 85, 1, 1, 0, At, 4},
    {"S11 body above the player", 87, 1, 0, 0, At, 64},
    {"S11 landing blow", 88, 1, 0, 0, At, 16},
    {"gimmick column", 84, 1, 0, 0, At, 12},
    {"S8 strike", 86, 1, 0, 0, At, 8},
    {"target strike (its row's life 5)", 82, 1, 0, 0, After, 5},
};
}   // namespace

TEST_F(AttackMotionTest, EachKindEndsAtItsAgeAtNormalSpeedAndInSlowMotion)
{
    for (bool slowed : {false, true}) {
        for (const LifeCase& c : LifeCases) {
            SetUp();
            Slowed(slowed);
            Player.PlayerFrameTable[82][0].shotLife = 5;
            ShotRecord& o = Flying(200, c.kind, 400, 200, c.active);
            o.param = (int16_t)c.param;
            o.work = (int16_t)c.work;
            int ticks = c.rule == After ? c.n + 1 : c.n;
            int slowedUpdates = c.rule == OnTickAt ? 4 * ticks + 1 : 4 * ticks - 2;
            int expected = slowed ? slowedUpdates : ticks + 1;
            EXPECT_EQ(UpdatesUntilEnd(o, 1000), expected) << c.name << (slowed ? " slowed" : "");
        }
    }
}

// The gimmick's blow lasts three ticks on the later stages and 121 on the opening stage.
TEST_F(AttackMotionTest, TheGimmickBlowLivesLongOnlyOnTheOpeningStage)
{
    struct Case {
        int stage, updates;
    } cases[] = {{0, 122}, {1, 4}, {6, 4}, {9, 4}};
    for (const Case& c : cases) {
        SetUp();
        StageNumber = c.stage;
        ShotRecord& o = Flying(200, 81);
        EXPECT_EQ(UpdatesUntilEnd(o, 1000), c.updates) << "stage " << c.stage;
    }
}

// A factor "per step" acts four times a frame at normal speed (c squared twice) and once a
// slowed frame; the common step then moves the object by its velocity four times or once.
TEST_F(AttackMotionTest, DampingActsPerQuarterStepAndTheVelocityMovesTheObject)
{
    struct Case {
        const char* name;
        int kind, active, param, age;
        float c;
    } cases[] = {
        {"A2C rush", 20, 1, 0, 0, 0.95f},
        {"A3C carrier", 21, 2, 100, 3, 0.95f},
        {"A3C carrier after 16", 21, 2, 100, 16, 1.0f},
        {"S2 early", 38, 1, 0, 15, 0.99f},
        {"S2 speeding", 38, 1, 0, 16, 1.02f},
        {"S2 late", 38, 1, 0, 32, 1.0f},
        {"skill 61 early", 69, 1, 0, 12, 0.95f},
        {"skill 61 late", 69, 1, 0, 13, 1.0f},
        {"skill 62", 70, 1, 0, 5, 0.99f},
        {"skill 66 early", 74, 1, 0, 12, 0.975f},
        {"skill 66 late", 74, 1, 0, 13, 1.02f},
        {"bomb fuse", 75, 2, 0, 64, 0.97f},
        {"bomb fuse late", 75, 2, 0, 65, 1.0f},
    };
    for (bool slowed : {false, true}) {
        for (const Case& c : cases) {
            SetUp();
            Slowed(slowed);
            Player.state = PlayerStateAttack;
            Player.move = PlayerMoveA2C;
            ShotRecord& o = Flying(200, c.kind, 400, 200, c.active);
            o.param = (int16_t)c.param;
            o.age = c.age;
            o.vx = 1.5f;
            o.vy = c.kind == 20 || c.kind == 21 ? 0.0f : -0.5f;
            float c4 = (c.c * c.c) * (c.c * c.c);
            float vx = slowed ? 1.5f * c.c : 1.5f * c4;
            float vy = slowed ? o.vy * c.c : o.vy * c4;
            float m = slowed ? 1.0f : 4.0f;
            float y = 200 + vy * m;
            MovePlayerAttackObject(o);
            const char* speed = slowed ? " slowed" : "";
            EXPECT_EQ(o.vx, vx) << c.name << speed;
            EXPECT_EQ(o.vy, vy) << c.name << speed;
            EXPECT_EQ(o.x, 400 + vx * m) << c.name << speed;
            EXPECT_EQ(o.y, y) << c.name << speed;
        }
    }
}

// The shards and the homing shot damp their speed and fly along their heading.
TEST_F(AttackMotionTest, SpeedDampingOfShardsAndHomingShots)
{
    struct Case {
        const char* name;
        int kind, active, age;
        float c;
    } cases[] = {
        {"shard settling", 57, 2, 5, 0.97f},
        {"shard fresh", 57, 2, 4, 1.0f},
        {"homing slowing", 62, 1, 7, 0.98f},
        {"homing speeding", 62, 1, 8, 1.01f},
        {"homing steady", 62, 1, 24, 1.0f},
    };
    for (bool slowed : {false, true}) {
        for (const Case& c : cases) {
            SetUp();
            Slowed(slowed);
            ShotRecord& o = Flying(200, c.kind, 400, 200, c.active);
            o.age = c.age;
            o.speed = 6;
            o.angle = 90;
            float c4 = (c.c * c.c) * (c.c * c.c);
            float speed = slowed ? 6 * c.c : 6 * c4;
            MovePlayerAttackObject(o);
            EXPECT_EQ(o.speed, speed) << c.name;
            EXPECT_EQ(o.vx, speed * CosTable[90]) << c.name;
            EXPECT_EQ(o.vy, speed * NegSinTable[90]) << c.name;
        }
    }
}

// An object that its case ends this frame still takes the frame's step.
TEST_F(AttackMotionTest, AnEndedObjectStillTakesTheCommonStep)
{
    ShotRecord& o = Flying(200, 11);
    o.age = 4;
    o.vx = 1;
    o.vy = 2;
    MovePlayerAttackObject(o);
    EXPECT_EQ(o.active, 0);
    EXPECT_EQ(o.x, 404);
    EXPECT_EQ(o.y, 208);
}

// Kinds without a case only fly on.
TEST_F(AttackMotionTest, KindsWithoutACaseOnlyFly)
{
    for (int kind : {8, 12, 29, 40, 80}) {
        ShotRecord& o = Flying(200, kind);
        o.age = 5000;
        o.vx = -1;
        MovePlayerAttackObject(o);
        EXPECT_EQ(o.active, 1) << kind;
        EXPECT_EQ(o.x, 396) << kind;
    }
}
