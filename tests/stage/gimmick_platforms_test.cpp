#include <gtest/gtest.h>
#include <cmath>
#include "gimmick_fixture.h"

namespace {

struct GimmickPlatformsTest : GimmickTest {
    // A free seesaw pivoting at (600, 376) with a plank of half-length 100, level.
    int FreeSeesaw()
    {
        int k = Line(LineSeesaw, 500, 400, 700, 400);
        L(k).prevLine = 100;
        L(k).angle = 0;
        Place(GimmickSeesaw, k, 600, 400, 1);
        Build();
        return k;
    }
};

// Riding within 18 px of the pivot the plank settles; from 19 px it tips by one unit per 18 px,
// up to 4 units either way.
TEST_F(GimmickPlatformsTest, FreeSeesawTipsByTheRidersDistance)
{
    struct Case {
        float offset;
        int param;
    } cases[] = {{0, 4}, {18, 4}, {-18, 4}, {19, 3}, {-19, 5}, {36, 2}, {-54, 7}, {200, 0}, {-200, 8}};
    for (const Case& c : cases) {
        SetUp();
        G_TIME = 100;   // not a settling frame
        int k = FreeSeesaw();
        StandOn(k, 600 + c.offset, 344);
        Frames(1);
        EXPECT_EQ(GimmickTable[0].param, c.param) << c.offset;
        EXPECT_EQ(L(k).angle, WrapHalfDegree(c.param - 4)) << c.offset;
    }
}

// However long the weight stays, the tilt never leaves 60 half-degrees either side of level.
TEST_F(GimmickPlatformsTest, FreeSeesawTiltStaysWithinSixty)
{
    for (float offset : {-300.0f, 300.0f}) {
        SetUp();
        int k = FreeSeesaw();
        for (int f = 0; f < 120; f++) {
            StandOn(k, 600 + offset, 300);
            Frames(1);
            int a = L(k).angle;
            ASSERT_TRUE((a >= 660 && a <= 719) || (a >= 0 && a <= 60)) << a;
        }
        EXPECT_EQ(L(k).angle, offset < 0 ? 60 : 660);
        // Left alone the turning dies down one unit each 16 steps and the plank stays where it is.
        InAir();
        Frames(80);
        EXPECT_EQ(GimmickTable[0].param, 4);
        int settled = L(k).angle;
        Frames(40);
        EXPECT_EQ(L(k).angle, settled);
    }
}

// A held seesaw fires once from its raised position: the prompt shows while the player stands
// from X1 + 96 up to X2 + 16 with input routed normally; the press starts the pull.
TEST_F(GimmickPlatformsTest, HeldSeesawPromptWindow)
{
    struct Case {
        float x;
        int routing;
        bool prompt;
    } cases[] = {
        {0, RoutingNormal, false}, {96, RoutingNormal, true}, {95.5f, RoutingNormal, false},
        {150, RoutingNormal, true}, {150, RoutingTalk, false},
    };
    for (const Case& c : cases) {
        SetUp();
        int k = Line(LineSeesaw, 0, 0, 0, 0);
        L(k).prevLine = 100;
        Place(GimmickSeesaw, k, 600, 400, 0);
        Build();
        InputRoutingMode = c.routing;
        Player.x = (float)L(k).X1 + c.x;
        Frames(1);
        EXPECT_EQ(Player.nearSwitch, c.prompt ? 1 : 0) << c.x;
        EXPECT_EQ(L(k).group, 128);
        if (c.prompt) {
            EXPECT_EQ(Player.switchPromptTime, 12);
        }
    }
}

TEST_F(GimmickPlatformsTest, HeldSeesawThrowsTheRockBackAndBecomesFree)
{
    int k = Line(LineSeesaw, 0, 0, 0, 0);
    L(k).prevLine = 100;
    Place(GimmickSeesaw, k, 600, 400, 0);
    Build();
    ShotArray[300] = {};
    ShotArray[300].active = 2;
    ShotArray[300].shooterType = EnemyTypeWhiteFuzzball;
    ShotArray[300].kind = 11;
    ShotArray[300].y = 500;
    Player.x = (float)L(k).X1 + 120;
    Player.y = 300;
    Player.facing = 1;
    Player.state = PlayerStateAttack;
    Player.move = PlayerMoveB1;
    Frames(1);
    EXPECT_EQ(GimmickTable[0].state, 2);
    EXPECT_EQ(Player.nearSwitch, 0);
    Frames(1);
    EXPECT_EQ(Player.facing, 0);
    EXPECT_EQ(Player.tmp1, 1);
    Frames(11);
    const EffectRecord& burst = AmbientEffects[0];
    EXPECT_EQ(burst.active, 1);
    EXPECT_EQ(burst.type, AmbientTypeBase + AmbientGimmickBurst);
    EXPECT_FLOAT_EQ(burst.x, (float)(L(k).X2 - 28));
    EXPECT_FLOAT_EQ(burst.y, 40);
    EXPECT_EQ(burst.variant, L(k).Y2);
    EXPECT_EQ(burst.life, 36);
    Frames(35);
    EXPECT_EQ(L(k).angle, 60);
    Frames(1);
    EXPECT_EQ(L(k).angle, 660);
    EXPECT_GT(L(k).Y2, L(k).Y1);   // now tipped the other way
    EXPECT_EQ(L(k).group, 0);
    EXPECT_EQ(GimmickTable[0].facing, 1);
    EXPECT_FLOAT_EQ(ShotArray[300].y, 360);
    EXPECT_EQ(ShotArray[300].active, 1);
    EXPECT_EQ(ShotArray[300].noTerrain, 1);
    EXPECT_EQ(ShotArray[300].falling, 1);
    EXPECT_FLOAT_EQ(ShotArray[300].vx, CosTable[70] * 7.25f);
    EXPECT_EQ(CameraMode, CameraHold);
    EXPECT_FLOAT_EQ(CameraTargetX, 1200);
    Frames(15);
    EXPECT_EQ(GimmickTable[0].state, 2);
    Frames(1);
    EXPECT_EQ(GimmickTable[0].state, 1);
}

TEST_F(GimmickPlatformsTest, HeldSeesawWithoutARockLeavesTheCamera)
{
    int k = Line(LineSeesaw, 0, 0, 0, 0);
    L(k).prevLine = 100;
    Place(GimmickSeesaw, k, 600, 400, 0);
    Build();
    GimmickTable[0].state = 2;
    Frames(50);
    EXPECT_EQ(CameraMode, CameraFollow);
    EXPECT_EQ(GimmickTable[0].facing, 1);
    EXPECT_EQ(L(k).group, 0);
}

// A free seesaw raised to 60 launches the player standing on its low end: speed falls 0.02 a
// pixel from X1.
TEST_F(GimmickPlatformsTest, FreeSeesawLaunchesThePlayer)
{
    int k = FreeSeesaw();
    L(k).angle = 60;
    RotateLineHalfDegrees(&L(k), 600, 376, 100, 60);
    StandOn(k, (float)L(k).X1 + 40, 300);
    Player.state = PlayerStateAttack;
    Player.move = PlayerMoveB1;
    Frames(1);
    ASSERT_EQ(GimmickTable[0].state, 2);
    Frames(47);
    StandOn(k, (float)L(k).X1 + 40, 300);
    Frames(1);
    float v = 5.8f - 0.02f * (Player.x - (float)L(k).X1);
    EXPECT_EQ(Player.jumpf, 1);
    EXPECT_EQ(Player.slopef, 0);
    EXPECT_EQ(Player.state, PlayerStateAirAttack);
    EXPECT_NEAR(Player.dx, CosTable[70] * v, 0.02f);
    EXPECT_NEAR(Player.dy, NegSinTable[70] * v - 1.5f, 0.02f);
    EXPECT_LT(Player.dy, -4);
}

struct IslandTest : GimmickTest {
    int k = 0;
    void SetUp() override
    {
        GimmickTest::SetUp();
        StageNumber = 2;
        Line(LineTop, 0, 700, 100, 700);
        Line(LineTop, 0, 600, 100, 600);      // the arena's shores, lines 1 and 2
        Line(LineTop, 900, 600, 1000, 600);
        k = Line(LineFloat, 0, 0, 0, 0);
        L(k).prevLine = 4;   // half-length 132
        water = 620;
        Place(GimmickFloatingIsland, k, 500, 600);
        Build();
    }
    EnemyRecord& Boss() { return EnemyRecords[0]; }
    void BossAttack(int number, int frame)
    {
        Boss().state = EnemyStateAttack;
        Boss().attackNumber = (uint8_t)number;
        Boss().frame = (uint8_t)frame;
        Boss().E_TIME = 1;
    }
};

// Built level and waiting (4); the boss's sinking call takes it under (3), with the arena's
// shores gone, to 1150, then it balances (1).
TEST_F(IslandTest, SinksWhenTheBossCallsAndThenBalances)
{
    Frames(2);
    EXPECT_EQ(GimmickTable[0].state, 4);
    EXPECT_EQ(L(k).X1, 368);
    EXPECT_EQ(L(k).X2, 632);
    EXPECT_EQ(L(k).Y1, 600);
    Boss().phaseGroup = 2;
    Boss().param = 255;
    Frames(1);
    EXPECT_EQ(GimmickTable[0].state, 3);
    EXPECT_EQ(Boss().param, 0);
    EXPECT_EQ(L(1).TYPE, LineNone);
    EXPECT_EQ(L(2).TYPE, LineNone);
    EXPECT_GE(ScreenShakeCounter, 24);
    int frames = 0;
    while (GimmickTable[0].y < 1150 && frames < 200) {
        Frames(1);
        frames++;
        EXPECT_EQ(L(k).Y1, (int)GimmickTable[0].y);
    }
    EXPECT_FLOAT_EQ(GimmickTable[0].y, 1150);
    EXPECT_EQ(SlowMotion, 48);
    EXPECT_GE(ScreenShakeCounter, 32);
    SlowMotion = 0;
    Frames(119 - frames);
    EXPECT_EQ(GimmickTable[0].state, 3);
    EXPECT_EQ(OneShotLineFlags[3], 1);   // its talk at step 100
    Frames(1);
    EXPECT_EQ(GimmickTable[0].state, 1);
}

// Thrown by the boss's attack 8 it tips hard away from the boss, tosses a grounded player and
// settles back to balancing at step 90; the boss's attack 10 levels it out (5) and it waits (4).
TEST_F(IslandTest, ThrownAndLevelledByTheBoss)
{
    GimmickTable[0].state = 1;
    Boss().E_X = 700;
    BossAttack(8, 2);
    Frames(1);
    EXPECT_EQ(GimmickTable[0].state, 2);
    Boss().state = EnemyStateGround;
    StandOn(9, 300, 500);
    Player.state = PlayerStateWalk;
    int reached = -1;
    for (int f = 0; f < 30 && reached < 0; f++) {
        Frames(1);
        if (GimmickTable[0].timer > 30) reached = f;
    }
    ASSERT_GE(reached, 0);
    EXPECT_EQ(L(k).angle, 5100);   // tipped as far as it goes
    EXPECT_FLOAT_EQ(Player.dy, -3);
    EXPECT_EQ(Player.state, PlayerStateAir);
    EXPECT_EQ(OneShotLineFlags[1], 1);
    Frames(59);
    EXPECT_EQ(GimmickTable[0].state, 2);
    Frames(1);
    EXPECT_EQ(GimmickTable[0].state, 1);

    BossAttack(10, 1);
    Frames(1);
    EXPECT_EQ(GimmickTable[0].state, 5);
    Boss().state = EnemyStateGround;
    Frames(60);
    EXPECT_TRUE(L(k).angle <= 4 || L(k).angle >= 5396) << L(k).angle;   // level, give or take a step
    EXPECT_EQ(GimmickTable[0].state, 4);
}

// The island weighs the player riding any line, the boss standing, or both halfway; a stunned
// player, a boss in hit-stop or a spell in use put no weight on it.
TEST_F(IslandTest, WeightRules)
{
    struct Case {
        bool player, boss;
        float playerX, bossX;
        int stun, hitStop, spell;
        int param;   // after the first tilting step
    } cases[] = {
        {true, false, 700, 0, 0, 0, 0, 1},     // 200 px right: 4 - 3
        {false, true, 0, 300, 0, 0, 0, 7},     // 200 px left
        {true, true, 700, 300, 0, 0, 0, 4},    // balanced halfway
        {true, false, 550, 0, 0, 0, 0, 4},     // within 64 px
        {true, false, 700, 0, 5, 0, 0, 4},
        {true, false, 700, 0, 0, 3, 0, 4},
        {true, false, 700, 0, 0, 0, 1, 4},
    };
    for (const Case& c : cases) {
        SetUp();
        GimmickTable[0].state = 1;
        GimmickTable[0].timer = 1;
        if (c.player) StandOn(2, c.playerX, 500);
        Player.stun = (uint16_t)c.stun;
        Boss().onGroundLine = c.boss ? 1 : 0;
        Boss().E_X = c.bossX;
        Boss().hitStop = (int16_t)c.hitStop;
        GaugeSlots[GaugeSlotSpell].active = (uint8_t)c.spell;
        Frames(1);
        EXPECT_EQ(GimmickTable[0].param, c.param) << c.playerX << " " << c.bossX;
    }
}

// The stage-3 pendulum hangs its platform 262 px below the pivot and swings 45 degrees either way
// over 720 frames, carrying its rider with it.
TEST_F(GimmickPlatformsTest, PendulumSwingsItsPlatformAndCarriesTheRider)
{
    StageNumber = 3;
    int k = Line(LineFloat, 0, 0, 0, 0);
    L(k).prevLine = 64;
    L(k).nextLine = 0;   // no phase offset
    Place(GimmickPendulum, k, 1000, 200);
    Build();
    G_TIME = 0;
    Frames(1);
    EXPECT_EQ(L(k).angle, 0);
    EXPECT_EQ((L(k).X1 + L(k).X2) / 2, 1000);
    EXPECT_EQ(L(k).Y1, 176 + 262);
    EXPECT_EQ(L(k).X2 - L(k).X1, 128);
    G_TIME = 180;
    Frames(1);
    float cx = (float)(L(k).X1 + L(k).X2) / 2, cy = (float)(L(k).Y1 + L(k).Y2) / 2;
    EXPECT_NEAR(hypotf(cx - 1000, cy - 176), 262, 2);
    EXPECT_NEAR(cx, 1000 - 262 * 0.7071f, 2);   // swung 45 degrees to the left
    EXPECT_EQ(L(k).angle, 630);
    G_TIME = 180 + 720;
    Frames(1);
    EXPECT_NEAR((float)(L(k).X1 + L(k).X2) / 2, cx, 1);
    // A rider moves with the platform's centre.
    G_TIME = 10;
    Frames(1);
    float before = (float)(L(k).X1 + L(k).X2) / 2;
    StandOn(k, before, 300);
    Frames(1);
    float after = (float)(L(k).X1 + L(k).X2) / 2;
    EXPECT_NEAR(Player.x - before, after - before, 1.5f);
    EXPECT_LT(after, before);   // swinging left
}

// The raft floats 18 px above the water, sets off when stepped on and stops against a wall,
// with its talk once when that happens west of x 3000.
TEST_F(GimmickPlatformsTest, RaftSailsUntilTheTerrainStopsIt)
{
    StageNumber = 2;
    water = 500;
    int k = Line(LineTop, 0, 0, 0, 0);
    Line(LineLeft, 700, 300, 700, 600);
    Place(GimmickPendulum, k, 400, 400);
    Build();
    Frames(10);
    EXPECT_EQ(GimmickTable[0].state, 1);
    EXPECT_FLOAT_EQ(GimmickTable[0].x, 400);
    EXPECT_NEAR(GimmickTable[0].y, 482, 3);
    EXPECT_EQ(L(k).X1, 400 - 134);
    StandOn(k, 400, 440);
    Frames(1);
    EXPECT_EQ(GimmickTable[0].state, 2);
    for (int f = 0; f < 300; f++) {
        Player.slopenum = (uint16_t)k;
        Player.jumpf = 0;
        Frames(1);
    }
    float stopped = GimmickTable[0].x;
    EXPECT_LE(stopped + 128, 701);
    EXPECT_GE(stopped + 128, 695);
    EXPECT_EQ(OneShotLineFlags[3], 1);
    EXPECT_NEAR(Player.x, stopped, 1);   // carried along
    Frames(20);
    EXPECT_FLOAT_EQ(GimmickTable[0].x, stopped);   // and pressing against the wall
}

enum { LiftFree = 0 };

struct Stage4LiftTest : GimmickTest {
    int k = 0;
    void SetUp() override
    {
        GimmickTest::SetUp();
        StageNumber = 4;
        AreaNumber = 0;
        k = Line(LineSeesaw, 300, 500, 500, 500);
        L(k).prevLine = 3;   // 96 px of travel
        Place(GimmickLift, k, 384, 500);
        Build();
    }
};

// The lock code in the line's nextLine holds the lift at the bottom: 3 for good, 1 until the
// special state's spawn cue, 2 until its gimmick cue; each talk plays once per load.
TEST_F(Stage4LiftTest, LockCodesHoldTheLift)
{
    struct Case {
        int code;
        uint8_t spawnCue, gimmickCue;
        bool opens;
        int flag;
    } cases[] = {
        {3, 1, 1, false, -1}, {1, 0, 1, false, -1}, {1, 1, 0, true, 1}, {2, 1, 0, false, -1}, {2, 0, 1, true, 2},
    };
    for (const Case& c : cases) {
        SetUp();
        L(k).nextLine = (uint8_t)c.code;
        SpecialState.active = 1;
        SpecialState.spawnCue = c.spawnCue;
        SpecialState.gimmickCue = c.gimmickCue;
        StandOn(k, 400, 468);
        Frames(3);
        EXPECT_EQ(L(k).nextLine, c.opens ? 0 : c.code) << c.code;
        Frames(3);
        EXPECT_EQ(GimmickTable[0].state, c.opens ? 2 : 1) << c.code;
        if (c.flag >= 0) {
            EXPECT_EQ(OneShotLineFlags[c.flag], 1);
        }
    }
}

TEST_F(Stage4LiftTest, RidesUpItsTravelAndComesBack)
{
    AreaTable[4] = AreaTable[0];
    AreaNumber = 4;
    SetCurrentAreaFigures();
    TerrainLine& line = AreaTable[4].lines[k];
    line.nextLine = LiftFree;
    float startY = GimmickTable[0].y;
    StandOn(k, 400, startY - 48);
    Frames(1);
    EXPECT_EQ(GimmickTable[0].state, 2);
    EXPECT_EQ(StageEventId, 83);
    Frames(29);
    EXPECT_EQ(line.nextLine, 0);
    Frames(1);
    EXPECT_EQ(line.nextLine, 9);   // riding
    EXPECT_EQ(ScreenShakeCounter, 24);
    for (int f = 0; f < 24; f++) {
        Player.slopenum = (uint16_t)k;
        Frames(1);
    }
    EXPECT_FLOAT_EQ(GimmickTable[0].y, startY - 96);
    EXPECT_EQ(line.Y1, (int)(startY - 96 - 16));
    EXPECT_EQ(GimmickTable[0].state, 3);
    EXPECT_NEAR(Player.y, line.Y1 - 32, 1);
    Frames(1);
    EXPECT_EQ(line.nextLine, 0);
    EXPECT_EQ(ScreenShakeCounter, 12);
    InAir();
    Frames(180 + 24);
    EXPECT_EQ(GimmickTable[0].state, 1);
    EXPECT_FLOAT_EQ(GimmickTable[0].y, startY);
}

// Elsewhere the lift only starts stage event 59 in area 2 and from then sinks the terrain with
// the event; in other areas it touches nothing.
TEST_F(GimmickPlatformsTest, RidingLiftStartsItsEventOnlyInArea2)
{
    for (int area : {0, 2}) {
        SetUp();
        StageNumber = 3;
        AreaNumber = area;
        AreaTable[area].SizeX = 100;
        AreaTable[area].SizeY = 20;
        AreaTable[area].lineCount = 1;
        AreaTable[area].lines[0] = {LineTop, {0, 0, 0}, 0, 500, 800, 500, 0, 0, 255, 255, 0};
        GimmickPlacementTable[area][0] = {GimmickLift, 0, {0, 0}, 384, 500, 0, {0, 0, 0}};
        GimmickPlacementCount[area] = 1;
        SetCurrentAreaFigures();
        BuildAreaGimmicks(area);
        StandOn(0, 400, 468);
        Frames(61);
        EXPECT_EQ(MapHeight, area == 2 ? 516 + 256 : 640);
        EXPECT_EQ(TerrainSinkFlag, area == 2 ? 1 : 0);
        EXPECT_EQ(StageEventId, area == 2 ? 59 : 0);
        EXPECT_EQ(GimmickTable[0].state, area == 2 ? 2 : 1);
    }
}

// The block shakes 2 px for 12 steps, waits, falls and is freed below the area; in the lower
// areas of stage 3 it comes to rest on the floor instead.
TEST_F(GimmickPlatformsTest, FallingBlockShakesFallsAndIsFreed)
{
    struct Case {
        int stage, area;
        float restY;   // -1: freed below MapHeight + 100
    } cases[] = {{2, 0, -1}, {3, 3, 1280 - 64}, {3, 2, -1}};
    for (const Case& c : cases) {
        SetUp();
        StageNumber = c.stage;
        AreaNumber = c.area;
        AreaTable[c.area].SizeX = 100;
        AreaTable[c.area].SizeY = 40;
        AreaTable[c.area].lineCount = 1;
        AreaTable[c.area].lines[0] = {LineTop, {0, 0, 0}, 0, 400, 800, 400, 0, 0, 255, 255, 0};
        GimmickPlacementTable[c.area][0] = {GimmickFallingBlock, 0, {0, 0}, 384, 400, 0, {0, 0, 0}};
        GimmickPlacementCount[c.area] = 1;
        SetCurrentAreaFigures();
        BuildAreaGimmicks(c.area);
        GimmickRecord& g = GimmickTable[0];
        StandOn(0, 400, 368);
        Frames(1);
        EXPECT_EQ(g.state, 2);
        EXPECT_EQ(OneShotLineFlags[0], c.stage == 2 && c.area == 0 ? 1 : 0);
        InAir();
        Frames(1);
        EXPECT_FLOAT_EQ(g.y, 398);
        Frames(2);
        EXPECT_FLOAT_EQ(g.y, 400);
        Frames(20);
        EXPECT_FLOAT_EQ(g.y, 400);
        Frames(1);
        EXPECT_GT(g.y, 400);
        EXPECT_EQ(AreaTable[c.area].lines[0].Y1, (int)g.y);
        for (int f = 0; f < 1000 && g.state == 2; f++) Frames(1);
        EXPECT_EQ(g.state, 0);
        if (c.restY > 0) {
            EXPECT_FLOAT_EQ(g.y, c.restY);
        } else {
            EXPECT_GT(g.y, (float)MapHeight + 100);
        }
    }
}

}   // namespace
