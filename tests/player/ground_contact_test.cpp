#include "tests/player/player_fixture.h"

namespace {
// A floor at 400 up to x 1000, a wall facing left at 700 standing on it up to 300, and the
// ground ending at 1000.
struct GroundContactTest : PlayerTest {
    int floor = 0;
    void SetUp() override
    {
        PlayerTest::SetUp();
        floor = Line(LineTop, 0, 400, 1000, 400);
    }
    // The player moved this frame from (fromX, fromY) to (x, y).
    static void MovedFrom(float fromX, float fromY, float x, float y)
    {
        Player.px[0] = fromX;
        Player.py[0] = fromY;
        Player.x = x;
        Player.y = y;
    }
};
}   // namespace

// A landing stands the player with its landing pose, or walks on with a side held.
TEST_F(GroundContactTest, LandingStandsOrWalksOn)
{
    for (bool side : {false, true}) {
        SetUp();
        Player.state = PlayerStateAir;
        Player.action = PlayerActionPJMP;
        Player.jumpf = 1;
        Player.j_num = 1;
        Player.dy = 1.5f;
        Player.time = 30;
        GameInputRight = side ? 4 : 0;
        MovedFrom(500, 360, 500, 370);
        UpdatePlayerGroundContact(Player);
        EXPECT_EQ(Player.jumpf, 0);
        EXPECT_EQ(Player.j_num, 0);
        EXPECT_EQ(Player.dy, 0);
        EXPECT_EQ(Player.y, 400 - 33);
        EXPECT_EQ(Player.land, 12);
        EXPECT_EQ(Player.state, side ? PlayerStateWalk : PlayerStateStand);
        EXPECT_EQ(Player.action, side ? PlayerActionPMOV : PlayerActionPSTD);
        EXPECT_EQ(Player.time, side ? 30 : 0);
    }
}

// Landing ends an air attack, except the dives and the spells, skills and scripted moves.
TEST_F(GroundContactTest, LandingEndsAnAirAttackUnlessTheMoveGoesOn)
{
    struct Case {
        int move;
        bool ends;
    } cases[] = {{PlayerMoveJA1, true}, {PlayerMoveJAD2, true}, {PlayerMoveJB1, true}, {PlayerMoveC1, true},
                 {PlayerMoveJAD1, false}, {PlayerMoveJAD1C, false}, {PlayerMoveJBD1, false},
                 {PlayerMoveS1, false}, {PlayerMoveEMO, false}, {60, false}, {71, false}};
    for (const Case& c : cases) {
        SetUp();
        Player.state = PlayerStateAirAttack;
        Player.move = (uint8_t)c.move;
        Player.action = (uint8_t)(c.move + 8);
        Player.jumpf = 1;
        Player.time = 9;
        MovedFrom(500, 360, 500, 370);
        UpdatePlayerGroundContact(Player);
        EXPECT_EQ(Player.state, c.ends ? PlayerStateStand : PlayerStateAirAttack) << c.move;
        EXPECT_EQ(Player.standTime, c.ends ? 12 : 0) << c.move;
        EXPECT_EQ(Player.time, c.ends ? 0 : 9) << c.move;
        EXPECT_EQ(Player.jumpf, 0) << c.move;
    }
}

// Walls stop the horizontal speed; the top of the map stops a rise and halves it.
TEST_F(GroundContactTest, WallsAndTheMapTop)
{
    Line(LineLeft, 700, 100, 700, 400);
    StandAt(680, 400, floor);
    Player.state = PlayerStateWalk;
    Player.dx = 1.2f;
    MovedFrom(684, 367, 690, 367);
    UpdatePlayerGroundContact(Player);
    EXPECT_EQ(Player.dx, 0);
    EXPECT_LE(Player.x, 700 - 12);

    SetUp();
    Player.state = PlayerStateAir;
    Player.jumpf = 1;
    Player.riseTime = 5;
    Player.dy = -1.875f;
    MovedFrom(500, 40, 500, 30);
    UpdatePlayerGroundContact(Player);
    EXPECT_EQ(Player.y, 32);
    EXPECT_EQ(Player.riseTime, 0);
    EXPECT_EQ(Player.dy, -1.875f / 2);
}

// The x band by the running stage event.
TEST_F(GroundContactTest, BoundsByStageEvent)
{
    struct Case {
        const char* name;
        int event, stage;
        bool bossBattle;
        float x;
        float expected;
        float y;          // a y above the map top, to see whether the top rule runs
        float expectedY;
    } cases[] = {
        {"left map edge", 0, 1, false, 10, 26, -10, 32},
        {"right map edge", 0, 1, false, 2040, 2048 - 27, 200, 200},
        {"stage 1 boss arena", 0, 1, true, 130, 146, 200, 200},
        {"stage 1 boss arena right", 0, 1, true, 1990, 2048 - 147, 200, 200},
        {"boss arena margin is stage 1's", 0, 2, true, 130, 130, 200, 200},
        {"camera-locked room, left", 8, 1, false, 320, 326, -10, 32},
        {"camera-locked room, right", 79, 1, false, 1200, 1073, 200, 200},
        {"events 59 and 78: the top only", 59, 1, false, 5, 5, -10, 32},
        {"other events: the left edge only", 5, 1, false, 5, 26, -10, -10},
        {"other events leave the right", 5, 1, false, 2100, 2100, 200, 200},
    };
    for (const Case& c : cases) {
        SetUp();
        StageEventId = c.event;
        StageNumber = c.stage;
        BOSS_BATTLETIME = c.bossBattle ? 50 : 0;
        CameraTargetX = 300;
        Player.state = PlayerStateAir;
        Player.jumpf = 1;
        MovedFrom(c.x, c.y, c.x, c.y);
        UpdatePlayerGroundContact(Player);
        EXPECT_EQ(Player.x, c.expected) << c.name;
        EXPECT_EQ(Player.y, c.expectedY) << c.name;
    }
}

// Walking off the ground's end falls; a ground attack falls too unless its move goes on.
TEST_F(GroundContactTest, WalkingOffALedge)
{
    struct Case {
        int state, move;
        int stateAfter;
    } cases[] = {
        {PlayerStateWalk, 0, PlayerStateAir},
        {PlayerStateStand, 0, PlayerStateAir},
        {PlayerStateAttack, PlayerMoveA1, PlayerStateAir},
        {PlayerStateAttack, PlayerMoveS2, PlayerStateAttack},
        {PlayerStateCrouch, 0, PlayerStateCrouch},
    };
    for (const Case& c : cases) {
        SetUp();
        StandAt(1010, 400, floor);
        Player.slopef = 0;
        Player.state = (uint8_t)c.state;
        Player.move = (uint8_t)c.move;
        MovedFrom(1010, 368, 1040, 368);
        UpdatePlayerGroundContact(Player);
        EXPECT_EQ(Player.jumpf, 1) << c.state;
        EXPECT_EQ(Player.state, c.stateAfter) << c.state;
    }
    // Still over the ground: the line under the feet is noted.
    SetUp();
    StandAt(500, 400, floor);
    Player.slopef = 0;
    Player.slopenum = 255;
    MovedFrom(500, 368, 504, 368);
    UpdatePlayerGroundContact(Player);
    EXPECT_EQ(Player.jumpf, 0);
    EXPECT_EQ(Player.slopenum, floor);
}

// Standing on a flat floor is still: a whole run of frames leaves y where it was.
TEST_F(GroundContactTest, AFlatFloorHoldsThePlayerStill)
{
    StandAt(500, 400, floor);
    Frames(2);
    float y = Player.y;
    for (int i = 0; i < 600; i++) {
        Frames(1);
        ASSERT_EQ(Player.y, y) << i;
        ASSERT_EQ(Player.jumpf, 0) << i;
    }
}

// Crossing an event line starts its event once; some events restart their clock.
TEST_F(GroundContactTest, EventLinesStartTheirEventOnce)
{
    struct Case {
        int event;
        bool restarts;
    } cases[] = {{1, true}, {4, true}, {30, true}, {35, true}, {59, true}, {82, true},
                 {2, false}, {36, false}, {60, false}, {92, false}};
    for (const Case& c : cases) {
        SetUp();
        Line(LineEvent, 520, 300, 520, 400, c.event);
        EVENT_TIME = 77;
        StandAt(500, 400, floor);
        MovedFrom(490, 368, 510, 368);
        CheckPlayerEventTile(Player);
        EXPECT_EQ(StageEventId, c.event);
        EXPECT_EQ(EVENT_TIME, c.restarts ? 0 : 77) << c.event;
        StageEventId = 0;
        MovedFrom(490, 368, 510, 368);
        CheckPlayerEventTile(Player);
        EXPECT_EQ(StageEventId, 0) << "the line is spent";
    }
    // A blown-away player starts nothing.
    SetUp();
    Line(LineEvent, 520, 300, 520, 400, 7);
    Player.state = PlayerStateBlownAway;
    MovedFrom(490, 368, 510, 368);
    CheckPlayerEventTile(Player);
    EXPECT_EQ(StageEventId, 0);
}
