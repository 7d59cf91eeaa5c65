#include <cmath>
#include "tests/player/player_fixture.h"

namespace {
// A floor at 400 with a bridge above it at 300.
struct FreeStatesTest : PlayerTest {
    int floor = 0, bridge = 0;
    void SetUp() override
    {
        PlayerTest::SetUp();
        floor = Line(LineTop, 0, 400, 2000, 400);
        bridge = Line(LineBridge, 200, 300, 400, 300);
    }
    // Runs frames with the jump button held (its counter growing) or released.
    static void JumpFrames(int count, bool held)
    {
        for (int i = 0; i < count; i++) {
            Hold(GameInputButton2, held);
            Frames(1);
        }
    }
};
}   // namespace

// Six squat ticks, then the launch at -1.875; a held button keeps that speed for the rise (12
// frames, 16 in special states 5 and 8), then gravity adds 0.14 a frame up to a fall of 1.875.
TEST_F(FreeStatesTest, JumpSquatRiseAndGravity)
{
    for (int special : {0, 5, 8}) {
        SetUp();
        SpecialState.active = special != 0;
        SpecialState.type = (uint8_t)special;
        StandAt(600, 400, floor);
        Frames(2);
        float groundY = Player.y;
        JumpFrames(6, true);
        EXPECT_EQ(Player.state, PlayerStateAir);
        EXPECT_EQ(Player.dy, 0);
        EXPECT_EQ(Player.y, groundY);
        EXPECT_EQ(Player.jumpf, 0);
        JumpFrames(1, true);
        EXPECT_EQ(Player.jumpf, 1);
        EXPECT_EQ(Player.dy, -1.875f);
        EXPECT_EQ(Player.y, groundY - 7.5f);
        int rise = special ? 16 : 12;
        JumpFrames(rise - 1, true);
        EXPECT_EQ(Player.dy, -1.875f) << special;
        JumpFrames(1, true);
        EXPECT_FLOAT_EQ(Player.dy, -1.875f + 0.14f) << special;
        float previous = Player.dy;
        for (int i = 0; i < 40; i++) {
            JumpFrames(1, true);
            if (Player.jumpf == 0) break;
            ASSERT_FLOAT_EQ(Player.dy, fminf(previous + 0.14f, 1.875f)) << i;
            previous = Player.dy;
        }
    }
}

TEST_F(FreeStatesTest, ReleasingTheJumpEndsTheRiseThatFrame)
{
    StandAt(600, 400, floor);
    Frames(2);
    JumpFrames(10, true);
    EXPECT_EQ(Player.dy, -1.875f);
    JumpFrames(1, false);
    EXPECT_EQ(Player.riseTime, 0);
    EXPECT_EQ(Player.dy, -1.875f);
    JumpFrames(1, false);
    EXPECT_FLOAT_EQ(Player.dy, -1.875f + 0.14f);
}

// One jump in the air; down + jump in the air hovers in its place.
TEST_F(FreeStatesTest, OneAirJumpAndTheHover)
{
    StandAt(600, 400, floor);
    Frames(2);
    JumpFrames(12, true);
    JumpFrames(1, false);
    JumpFrames(1, true);
    EXPECT_EQ(Player.jumpSquat, 6);
    EXPECT_EQ(Player.j_num, 1);
    JumpFrames(8, true);
    JumpFrames(1, false);
    JumpFrames(1, true);
    EXPECT_EQ(Player.jumpSquat, 0) << "no third jump";

    SetUp();
    StandAt(600, 400, floor);
    Frames(2);
    JumpFrames(14, true);
    JumpFrames(1, false);
    GameInputDown = 1;
    JumpFrames(1, true);
    EXPECT_EQ(Player.state, PlayerStateCrouch);
    EXPECT_EQ(Player.k_landf, 1);
    EXPECT_EQ(Player.crouching, 1);
    EXPECT_EQ(Player.dx, 0);
    EXPECT_EQ(Player.dy, 0);
    float hoverY = Player.y;
    // No gravity: the hover holds until the player is moved after its first frames.
    for (int i = 0; i < 30; i++) {
        GameInputDown++;
        JumpFrames(1, false);
    }
    EXPECT_EQ(Player.y, hoverY);
    EXPECT_EQ(Player.state, PlayerStateCrouch);
    Player.y -= 3;
    JumpFrames(1, false);
    EXPECT_EQ(Player.k_landf, 0);
    EXPECT_EQ(Player.crouching, 0);
    EXPECT_EQ(Player.state, PlayerStateAir);
}

// Down + jump drops through a bridge 0.25 px and falls on; on a floor it does nothing.
TEST_F(FreeStatesTest, DropThroughABridgeOnly)
{
    StandAt(300, 300, bridge);
    Frames(3);
    float onBridge = Player.y;
    GameInputDown = 1;
    JumpFrames(1, true);
    EXPECT_EQ(Player.state, PlayerStateAir);
    EXPECT_EQ(Player.jumpf, 1);
    EXPECT_EQ(DropThrough, 0) << "spent by the ground contact";
    EXPECT_GT(Player.y, onBridge);
    GameInputDown = 0;
    JumpFrames(40, false);
    EXPECT_EQ(Player.y, 400 - 32) << "standing on the floor below";

    SetUp();
    StandAt(600, 400, floor);
    Frames(3);
    float onFloor = Player.y;
    GameInputDown = 1;
    JumpFrames(1, true);
    EXPECT_EQ(Player.y, onFloor);
    EXPECT_EQ(Player.jumpSquat, 0);
    EXPECT_EQ(Player.jumpf, 0);
}

// Walking eases toward 1.2 over 8 steps a quarter step on the ground, 48 in the air.
TEST_F(FreeStatesTest, WalkingEasesTowardItsSpeed)
{
    StandAt(600, 400, floor);
    Frames(2);
    GameInputRight = 1;
    Frames(1);
    EXPECT_EQ(Player.state, PlayerStateWalk);
    EXPECT_EQ(Player.facing, 0);
    EXPECT_NEAR(Player.dx, 1.2 * (1 - pow(8.0 / 9, 4)), 1e-6);
    GameInputRight = 0;
    GameInputLeft = 1;
    Player.dx = 0;
    Player.jumpf = 1;
    Player.state = PlayerStateAir;
    Frames(1);
    EXPECT_EQ(Player.facing, 1);
    EXPECT_NEAR(Player.dx, -1.2 * (1 - pow(48.0 / 49, 4)), 1e-6);
    // In slow motion a frame is one step.
    EXPECT_NEAR(ApproachValue(0, 1.2f, 8), 1.2 * (1 - pow(8.0 / 9, 4)), 1e-6);
    SlowMotion = 4;
    EXPECT_NEAR(ApproachValue(0, 1.2f, 8), 1.2 / 9, 1e-7);
}

TEST_F(FreeStatesTest, CrouchAndStandUp)
{
    StandAt(600, 400, floor);
    Frames(2);
    GameInputDown = 1;
    Frames(3);
    EXPECT_EQ(Player.state, PlayerStateCrouch);
    EXPECT_EQ(Player.crouching, 1);
    GameInputDown = 0;
    Frames(1);
    EXPECT_EQ(Player.state, PlayerStateStand);
    EXPECT_EQ(Player.crouching, 0);
    EXPECT_EQ(Player.standTime, 11) << "12, counted once this frame";
}

// The skill stances: 52 and 57 walk without turning, 58 turns without walking, 59, 61, 64 and 65
// neither.
TEST_F(FreeStatesTest, SkillStancesKeepTheFacingOrTheFeet)
{
    struct Case {
        int skill;
        bool walks, turns;
    } cases[] = {{51, true, true}, {52, true, false}, {57, true, false}, {58, false, true},
                 {59, false, false}, {61, false, false}, {64, false, false}, {65, false, false}};
    for (const Case& c : cases) {
        SetUp();
        StandAt(600, 400, floor);
        Frames(2);
        Player.skillStance = 1;
        Player.skill = (uint8_t)c.skill;
        GameInputLeft = 1;
        Frames(1);
        EXPECT_EQ(Player.dx < 0, c.walks) << c.skill;
        EXPECT_EQ(Player.facing, c.turns ? 1 : 0) << c.skill;
        EXPECT_EQ(Player.state, c.walks ? PlayerStateWalk : PlayerStateStand) << c.skill;
    }
}

// The scripted walk moves the player only while the message window rests.
TEST_F(FreeStatesTest, ScriptedWalkWaitsForTheMessageWindow)
{
    StandAt(600, 400, floor);
    Frames(2);
    AutoMove_R[0] = 5;
    MessageWindowSlide = 12;
    Frames(1);
    EXPECT_EQ(Player.dx, 0);
    MessageWindowSlide = 0;
    Frames(1);
    EXPECT_GT(Player.dx, 0);
    EXPECT_EQ(Player.state, PlayerStateWalk);
}

// The super jump launches at 15.8 in slow motion and aims at where its locked target will be
// after 11 slowed defeat steps (one quarter step each): dx = (its x then - the player's x) / 52.
// A target that lands in those steps gives 0; without a lock (999, or a record past the 64)
// the jump keeps its horizontal speed.
TEST_F(FreeStatesTest, SuperJumpLaunchAimsAtTheLockedTarget)
{
    struct Case {
        const char* name;
        int locked;
        float targetY, targetDY;
        float dx;   // after the launch
    } cases[] = {
        {"no lock", 999, 100, 0, 0.5f},
        {"a record past the array", 500, 100, 0, 0.5f},
        {"flying target", 3, 100, 0, (1000 + 11 * 1.0f - 600) / 52},
        {"target landing in the steps", 3, 360, 2, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        StandAt(600, 400, floor);
        Frames(2);
        EnemyRecord& e = EnemyRecords[3];
        e = {};
        e.typeId = EnemyTypeWhiteFuzzball;
        e.index = 3;
        e.state = EnemyStateDefeat;
        e.airborne = 1;
        e.E_LIFE = 20;
        e.E_X = 1000;
        e.E_Y = c.targetY;
        e.E_DX = 1;
        e.E_DY = c.targetDY;
        for (int i = 0; i < EnemyHistoryLength; i++) {
            e.trailX[i] = e.E_X;
            e.trailY[i] = e.E_Y;
        }
        LockedEnemy = (uint16_t)c.locked;
        Player.state = PlayerStateAir;
        Player.superJump = 1;
        Player.jumpSquat = 1;
        Player.dx = 0.5f;
        Frames(1);
        EXPECT_EQ(SlowMotion, 44) << c.name;
        EXPECT_FLOAT_EQ(Player.dy, -15.8f + 16 * 0.035f) << c.name << ": gravity of a slowed super jump";
        EXPECT_FLOAT_EQ(Player.dx, c.dx) << c.name;
        EXPECT_EQ(Player.jumpf, 1) << c.name;
        EXPECT_FLOAT_EQ(e.E_X, 1000) << c.name << ": the prediction steps a copy";
        EXPECT_EQ(e.E_TIME, 0) << c.name;
    }
}

// Flight: eight directions, eased over 32 steps; without input the angle stays.
TEST_F(FreeStatesTest, FlightDirections)
{
    enum { D = 1, L = 2, R = 4, U = 8 };
    struct Case {
        int held;
        int angle, facing;
    } cases[] = {
        {R, 0, 0},       {R | U, 90, 0},  {U, 180, 1},     {L | U, 270, 1}, {L, 360, 1},
        {L | D, 450, 1}, {D, 540, 1},     {R | D, 630, 0}, {R | L | U, 180, 1},
        {U | D, 123, 1}, {0, 123, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        Player.flying = 1;
        Player.state = PlayerStateAir;
        Player.jumpf = 1;
        Player.x = 600;
        Player.y = 200;
        Player.facing = 1;
        Player.flightAngle = 123;
        GameInputDown = c.held & D ? 1 : 0;
        GameInputLeft = c.held & L ? 1 : 0;
        GameInputRight = c.held & R ? 1 : 0;
        GameInputUp = c.held & U ? 1 : 0;
        UpdatePlayerFreeState(Player);
        EXPECT_EQ(Player.flightAngle, c.angle) << c.held;
        EXPECT_EQ(Player.facing, c.facing) << c.held;
        bool steering = c.angle != 123;
        float k = 1 - powf(32.0f / 33, 4);
        EXPECT_NEAR(Player.dx, steering ? 1.2f * CosTable[c.angle] * k : 0, 1e-5) << c.held;
        EXPECT_NEAR(Player.dy, steering ? 1.2f * NegSinTable[c.angle] * k : 0, 1e-5) << c.held;
    }
}
