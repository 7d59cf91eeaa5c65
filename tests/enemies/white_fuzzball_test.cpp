#include "enemies/enemy_types.h"
#include "platform/random.h"
#include "tests/enemies/enemy_fixture.h"

namespace {
struct WhiteFuzzballTest : EnemyLogicTest {
    // A fuzzball at (1000, 500) facing left, placed from entry 0 (home at its position) or from code.
    static EnemyRecord& Fuzzball(uint8_t state, int32_t time, bool placed = true)
    {
        EnemyRecord& e = Record(0);
        e = {};
        e.typeId = EnemyTypeWhiteFuzzball;
        e.state = state;
        e.E_TIME = time;
        e.E_X = 1000;
        e.E_Y = 500;
        e.facing = 1;
        e.placementIndex = placed ? 0 : 999;
        EnemyPlacementTable[AreaNumber][0].X = 1000;
        EnemyPlacementTable[AreaNumber][0].Y = 500;
        EnemyPlacementCount[AreaNumber] = 1;
        return e;
    }
    static void PlayerAt(float dx, float dy)
    {
        Player.x = 1000 + dx;
        Player.y = 500 + dy;
    }
};
}   // namespace

// After eight steps it starts hovering; one spawned by code knows of the player at once, a
// placed one only once it hovers and sees the player.
TEST_F(WhiteFuzzballTest, SpawnedThenHoverAndAlertness)
{
    for (bool placed : {true, false}) {
        EnemyRecord& e = Fuzzball(EnemyStateSpawned, 7, placed);
        e.param = 1;   // a placed fuzzball's trait
        WhiteFuzzballAct(e);
        EXPECT_EQ(e.state, EnemyStateSpawned);
        e.E_TIME = 8;
        WhiteFuzzballAct(e);
        EXPECT_EQ(e.state, EnemyStateGround);
        EXPECT_EQ(e.E_TIME, 24);
        EXPECT_EQ(e.action, 0);
        EXPECT_EQ(e.param, placed ? 0 : 1) << placed;
        EXPECT_EQ(e.guardFlash, -2);
        EXPECT_EQ(e.airborne, 1);
    }
}

// While hovering (steps 4..24) it turns alert when the player is strictly inside 280 x 240 in
// front of it, and calms down once the player is beyond 360 or 300.
TEST_F(WhiteFuzzballTest, HoverWindowsAreStrict)
{
    struct Case {
        const char* name;
        int16_t alert;
        float dx, dy;
        int32_t time;
        int16_t alertAfter;
        int32_t timeAfter;
    } cases[] = {
        {"in front, inside", 0, -279, 239, 10, 1, 24},
        {"in front, on the x edge", 0, -280, 0, 10, 0, 10},
        {"in front, on the y edge", 0, -100, -240, 10, 0, 10},
        {"behind", 0, 100, 0, 10, 0, 10},
        {"before the window", 0, -100, 0, 3, 0, 3},
        {"calm beyond 360", 1, -361, 0, 10, 0, 24},
        {"calm beyond 300 below", 1, 300, 301, 10, 0, 24},
        {"still near", 1, -360, 300, 10, 1, 10},
    };
    for (const Case& c : cases) {
        ResetEnemyWorld();
        EnemyRecord& e = Fuzzball(EnemyStateGround, c.time);
        e.param = c.alert;
        PlayerAt(c.dx, c.dy);
        WhiteFuzzballAct(e);
        EXPECT_EQ(e.param, c.alertAfter) << c.name;
        EXPECT_EQ(e.E_TIME, c.timeAfter) << c.name;
        EXPECT_EQ(e.state, EnemyStateGround) << c.name;
    }
}

// Past step 24 a hover draws R(16) each tick and sets off at the drift speed on a 1.
TEST_F(WhiteFuzzballTest, HoverSetsOffOnARandomTick)
{
    SeedRandom(7);
    EnemyRecord& e = Fuzzball(EnemyStateGround, 25);
    PlayerAt(3000, 0);
    int steps = 0;
    while (e.state == EnemyStateGround && steps < 2000) {
        int64_t draws = TestCountRandomDraws();
        WhiteFuzzballAct(e);
        EXPECT_EQ(TestCountRandomDraws() - draws, 1);
        steps++;
        if (e.state == EnemyStateGround) e.E_TIME++;
    }
    ASSERT_EQ(e.state, EnemyStateMove);
    EXPECT_FLOAT_EQ(e.speedParam, 0.3f);
    EXPECT_EQ(e.angle, 360) << "set off the way it faces";
    EXPECT_EQ(e.E_TIME, 0);
}

// The drift heading: alert, toward the player within -10..+10 half-degrees; calm near home, a
// wander of -16..+16 on the old heading; calm far from home, back toward it.
TEST_F(WhiteFuzzballTest, DriftHeadings)
{
    struct Case {
        const char* name;
        int16_t alert;
        float homeDx;   // home point relative to the fuzzball
        int16_t oldAngle;
        int centre, spread;
    } cases[] = {
        {"alert: toward the player above", 1, 0, 0, 180, 10},
        {"calm near home: wander", 0, 90, 100, 100, 16},
        {"calm far from home: home", 0, -200, 100, 360, 10},
    };
    for (const Case& c : cases) {
        for (int seed = 1; seed <= 20; seed++) {
            ResetEnemyWorld();
            SeedRandom(seed);
            EnemyRecord& e = Fuzzball(EnemyStateMove, 2);
            e.param = c.alert;
            e.speedParam = 0.3f;
            e.angle = c.oldAngle;
            EnemyPlacementTable[AreaNumber][0].X = 1000 + (int)c.homeDx;
            PlayerAt(0, -150);
            int64_t draws = TestCountRandomDraws();
            WhiteFuzzballAct(e);
            int off = ((e.angle - c.centre) % 720 + 720 + 360) % 720 - 360;
            EXPECT_LE(off < 0 ? -off : off, c.spread) << c.name << " angle " << e.angle;
            EXPECT_EQ(TestCountRandomDraws() - draws, 2) << c.name << ": the heading and the patience";
            EXPECT_EQ(e.param, c.alert) << "placed fuzzballs keep their mood";
        }
    }
}

// Between ticks of slow motion the heading holds and the white fuzzball keeps steering at its
// drift speed; the patience R(180) is still drawn.
TEST_F(WhiteFuzzballTest, SlowMotionSubStepsKeepTheHeading)
{
    SlowMotion = 8;
    SlowMotionPhase = 2;
    EnemyRecord& e = Fuzzball(EnemyStateMove, 200);
    e.speedParam = 0.3f;
    e.angle = 0;
    int64_t draws = TestCountRandomDraws();
    WhiteFuzzballAct(e);
    EXPECT_EQ(TestCountRandomDraws() - draws, 1);
    EXPECT_EQ(e.angle, 0);
    EXPECT_EQ(e.state, EnemyStateMove) << "no patience test between ticks";
    EXPECT_GT(e.E_DX, 0);
    EXPECT_FLOAT_EQ(e.E_X, 1000 + e.E_DX) << "one quarter step of motion";
}

// A drift ends once the step counter passes its drawn patience (120..300) at the latest.
TEST_F(WhiteFuzzballTest, DriftEndsByPatience)
{
    SeedRandom(3);
    EnemyRecord& e = Fuzzball(EnemyStateMove, 300);
    e.speedParam = 0.3f;
    PlayerAt(3000, 0);
    WhiteFuzzballAct(e);
    EXPECT_EQ(e.state, EnemyStateGround);
    EXPECT_EQ(e.E_TIME, 0);
    EXPECT_EQ(e.action, 2);
    Record(0).speedParam = 0.3f;
    for (int seed = 1; seed <= 20; seed++) {
        SeedRandom(seed);
        Record(0).state = EnemyStateMove;
        Record(0).E_TIME = 20;   // below 24: no window test, and far below any patience
        WhiteFuzzballAct(Record(0));
        EXPECT_EQ(Record(0).state, EnemyStateMove) << seed;
    }
}

// The motion eases toward the target over 48 steps while hovering, 24 while drifting, moves four
// quarter steps a frame, and half of that while a slow-down special state runs.
TEST_F(WhiteFuzzballTest, MotionEasingAndSlowDown)
{
    struct Case {
        const char* name;
        int kind;
        float steps;
    } cases[] = {
        {"normal", -1, 4},
        {"kind 9", SpecialKindEarthSpiritOne, 2},
        {"kind 10", SpecialKindBlueFairy, 2},
        {"kind 11", SpecialKindVeteranFairyTwo, 4},
    };
    for (const Case& c : cases) {
        ResetEnemyWorld();
        SpecialState.active = c.kind >= 0;
        SpecialState.type = (uint8_t)(c.kind >= 0 ? c.kind : 0);
        EnemyRecord& e = Fuzzball(EnemyStateGround, 2);
        e.E_DX = -1;
        e.E_DY = 0.5f;
        WhiteFuzzballAct(e);
        EXPECT_FLOAT_EQ(e.E_DX, ApproachValue(-1, 0, 48)) << c.name;
        EXPECT_FLOAT_EQ(e.E_X, 1000 + c.steps * e.E_DX) << c.name;
        EXPECT_FLOAT_EQ(e.E_Y, 500 + c.steps * e.E_DY) << c.name;
        EXPECT_EQ(e.facing, 1) << "moving left faces left";
    }
    EnemyRecord& e = Fuzzball(EnemyStateKnockback, 2);
    e.E_DX = 2;
    WhiteFuzzballAct(e);
    EXPECT_FLOAT_EQ(e.E_DX, ApproachValue(2, 0, 24)) << "other states ease to rest over 24";
    EXPECT_EQ(e.facing, 0);
}
