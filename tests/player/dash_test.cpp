#include <cmath>
#include "tests/player/player_fixture.h"

namespace {
// A floor at 400; the player stands at x 600 or floats at y 150, far above it.
struct DashTest : PlayerTest {
    int floor = 0;
    void SetUp() override
    {
        PlayerTest::SetUp();
        floor = Line(LineTop, 0, 400, 2000, 400);
        ClearEffectRecords();
        DashCount = 0;
        MeterShowTime = 0;
        ScreenShakeCounter = 0;
    }
    void Place(bool air)
    {
        if (!air) {
            StandAt(600, 400, floor);
            Frames(2);
            return;
        }
        Player.x = 600;
        Player.y = 250;
        for (float& h : Player.px) h = Player.x;
        for (float& h : Player.py) h = Player.y;
        Player.state = PlayerStateAir;
        Player.jumpf = 1;
    }
    // Directions held as PollInput counts them: 1 on the first frame, then growing.
    struct Pad {
        bool down, up, left, right;
    };
    static void HoldPad(Pad pad)
    {
        Hold(GameInputDown, pad.down);
        Hold(GameInputUp, pad.up);
        Hold(GameInputLeft, pad.left);
        Hold(GameInputRight, pad.right);
    }
    // The press frame of the dash button with the pad held; the button is released after it.
    static void PressDash(Pad pad)
    {
        HoldPad(pad);
        GameInputButton3 = 1;
        Frames(1);
        GameInputButton3 = 0;
    }
    static void RunDashFrames(int count, Pad pad)
    {
        for (int i = 0; i < count; i++) {
            HoldPad(pad);
            Frames(1);
        }
    }
    // The dash state set up by hand for a direct step.
    static void SetDash(int kind, int time, bool air)
    {
        Player.state = PlayerStateDash;
        Player.action = PlayerActionPBST;
        Player.dashKind = (uint8_t)kind;
        Player.time = time;
        Player.jumpf = air;
    }
};

int CountEffects(int type)
{
    int count = 0;
    for (const EffectRecord& e : Effects) count += e.active && e.type == type;
    return count;
}
}   // namespace

// The held directions choose one of eight kinds (down before up, up before the sides, left over
// right); the launch comes on its frame with the kind's velocity and angle, and the dash ends
// after its length in Stand or Air.
TEST_F(DashTest, EightKindsLaunchOnTheirFrameAndEndAfterTheirLength)
{
    struct Case {
        const char* name;
        bool air;
        Pad pad;
        int kind, facing, launch, length;   // length 0: a landing cuts it short
        float dx, dy;
        int angle;
        int endState;
    } cases[] = {
        {"burst", false, {}, 0, 0, 4, 16, 0, 0, 0, PlayerStateStand},
        {"side right", false, {0, 0, 0, 1}, 1, 0, 6, 28, 4.5f, 0, 0, PlayerStateStand},
        {"side left", false, {0, 0, 1, 0}, 1, 1, 6, 28, -4.5f, 0, 360, PlayerStateStand},
        {"both sides: left wins", false, {0, 0, 1, 1}, 1, 1, 6, 28, -4.5f, 0, 360, PlayerStateStand},
        {"hop back", false, {1, 0, 0, 0}, 2, 0, 8, 0, -2.75f, -2, 450, PlayerStateStand},
        {"hop back facing left", false, {1, 0, 1, 0}, 2, 1, 8, 0, 2.75f, -2, 630, PlayerStateStand},
        {"down before up", false, {1, 1, 0, 0}, 2, 0, 8, 0, -2.75f, -2, 450, PlayerStateStand},
        {"rise", false, {0, 1, 0, 0}, 3, 0, 8, 38, 0, -3.5f, 180, PlayerStateAir},
        {"rise with a side", false, {0, 1, 1, 0}, 3, 1, 8, 38, -1, -3.5f, 180, PlayerStateAir},
        {"air burst", true, {}, 4, 0, 4, 16, 0, 0, 0, PlayerStateAir},
        {"air side", true, {0, 0, 0, 1}, 5, 0, 6, 28, 4.5f, 0, 0, PlayerStateAir},
        {"air rise", true, {0, 1, 0, 0}, 6, 0, 8, 38, 0, -3.5f, 180, PlayerStateAir},
        {"dive", true, {1, 0, 0, 1}, 7, 0, 12, 0, 0, 5, 540, PlayerStateStand},
    };
    for (const Case& c : cases) {
        SetUp();
        Place(c.air);
        PressDash(c.pad);
        ASSERT_EQ(Player.state, PlayerStateDash) << c.name;
        EXPECT_EQ(Player.dashKind, c.kind) << c.name;
        EXPECT_EQ(Player.facing, c.facing) << c.name;
        EXPECT_EQ(PlayerMeter, 350) << c.name;
        EXPECT_EQ(MeterShowTime, 24) << c.name;
        EXPECT_EQ(MeterSpendMark, 350) << c.name;
        RunDashFrames(c.launch, c.pad);
        EXPECT_EQ(Player.dy, 0) << c.name;
        EXPECT_EQ(DashCount, 0) << c.name;
        RunDashFrames(1, c.pad);
        EXPECT_EQ(Player.dx, c.dx) << c.name;
        EXPECT_EQ(Player.dy, c.dy) << c.name;
        EXPECT_EQ(Player.flightAngle, c.angle) << c.name;
        EXPECT_EQ(PlayerMeter, 300) << c.name;
        EXPECT_EQ(MeterShowTime, 12) << c.name;
        EXPECT_EQ(DashCount, 1) << c.name;
        EXPECT_TRUE(SoundEffectPlayedFlags[SoundJump] && SoundEffectPlayedFlags[SoundBurst]) << c.name;
        int frames = c.launch + 1;
        while (Player.state == PlayerStateDash && frames < 200) {
            RunDashFrames(1, c.pad);
            frames++;
        }
        if (c.length) {
            EXPECT_EQ(frames, c.length) << c.name;
        }
        EXPECT_EQ(Player.state, c.endState) << c.name;
        EXPECT_EQ(Player.muteki, 15) << c.name << ": raised to 16 at the end, one tick counted";
    }
}

// The first frames hold the invulnerability at 4 (four for the bursts, two for the others); the
// end raises it to 16 and halves the velocity.
// The press frame's walking leaves some speed, which the start-up eases away before the launch.
TEST_F(DashTest, StartUpEasesThePressFramesSpeedAway)
{
    Place(false);
    PressDash({0, 0, 0, 1});
    float speed = Player.dx;
    EXPECT_GT(speed, 0);
    RunDashFrames(2, {0, 0, 0, 1});
    EXPECT_EQ(Player.dx, speed) << "kept for two frames";
    for (int t = 2; t < 6; t++) {
        RunDashFrames(1, {0, 0, 0, 1});
        speed = ApproachValue(speed, 0, 32);
        EXPECT_FLOAT_EQ(Player.dx, speed) << t;
    }
}

TEST_F(DashTest, StartUpInvulnerabilityAndTheEnd)
{
    for (int kind : {0, 1, 4, 7}) {
        bool air = kind >= 4;
        int held = kind == 0 || kind == 4 ? 4 : 2;
        int length = kind == 0 || kind == 4 ? 16 : kind == 1 ? 28 : 156;
        SetDash(kind, 0, air);
        for (int t = 0; t < length; t++) {
            Player.muteki = 9;
            UpdatePlayerDash(Player);
            EXPECT_EQ(Player.muteki, t < held ? 4 : t == length - 1 ? 16 : 9) << kind << " at " << t;
            if (t == length - 2) {
                Player.dx = 2;
                Player.dy = -1;
            }
        }
        EXPECT_EQ(Player.state, air ? PlayerStateAir : PlayerStateStand) << kind;
        EXPECT_EQ(Player.time, 0);
        // The side dash still damps on its last frame.
        float damped = 2.0f;
        for (int i = 0; kind == 1 && i < 4; i++) damped *= 0.98f;
        EXPECT_EQ(Player.dx, damped * 0.5f) << kind;
        EXPECT_EQ(Player.dy, -0.5f) << kind;
    }
}

// The meter is spent in two parts unless the special state makes the dash free; the air limit is
// one dash (two in special state 2), and special state 3 does not count its dashes.
TEST_F(DashTest, MeterAndLimitsBySpecialState)
{
    struct Case {
        const char* name;
        int special;     // kind, -1 none
        int meter;
        int used;        // air dashes already launched
        bool dashes;
        int meterAtStart, meterAtLaunch, usedAfter;   // -1: no dash, the meter refills
    } cases[] = {
        {"plain", -1, 350, 0, true, 250, 200, 1},
        {"a whole level", -1, 100, 0, true, 50, 0, 1},
        {"too little meter", -1, 99, 0, false, -1, -1, 0},
        {"limit reached", -1, 400, 1, false, -1, -1, 1},
        {"second dash in state 2", 2, 400, 1, true, 350, 300, 2},
        {"third dash in state 2", 2, 400, 2, false, -1, -1, 2},
        {"state 3: free, uncounted", 3, 99, 0, true, 99, 99, 0},
        {"state 5: free", 5, 99, 0, true, 99, 99, 1},
        {"state 14: free", 14, 99, 0, true, 99, 99, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        SpecialState.active = c.special >= 0;
        SpecialState.type = (uint8_t)(c.special >= 0 ? c.special : 0);
        Place(true);
        PlayerMeter = (uint16_t)c.meter;
        Player.airDashCount = (uint8_t)c.used;
        PressDash({});
        EXPECT_EQ(Player.state == PlayerStateDash, c.dashes) << c.name;
        if (c.meterAtStart >= 0) {
            EXPECT_EQ(PlayerMeter, c.meterAtStart) << c.name;
        }
        RunDashFrames(5, {});
        if (c.meterAtLaunch >= 0) {
            EXPECT_EQ(PlayerMeter, c.meterAtLaunch) << c.name;
        }
        EXPECT_EQ(Player.airDashCount, c.usedAfter) << c.name;
        EXPECT_EQ(DashCount, c.dashes ? 1 : 0) << c.name;
    }
}

// A press after the launch frame starts the next dash at once; presses up to the launch do not.
// Score attack counts the dashes of the chain.
TEST_F(DashTest, ChainingOnThePressAfterTheLaunch)
{
    ExtraMode = ExtraModeScoreAttack;
    Place(false);
    PressDash({0, 0, 0, 1});
    for (int t = 0; t <= 6; t++) {
        GameInputButton3 = 1;
        RunDashFrames(1, {});
        GameInputButton3 = 0;
        EXPECT_EQ(Player.time, t + 1) << "no chain before the launch";
    }
    EXPECT_EQ(PlayerMeter, 300);
    PressDash({});
    EXPECT_EQ(Player.state, PlayerStateDash);
    EXPECT_EQ(Player.dashKind, 0) << "the chain reads the pad anew";
    EXPECT_EQ(Player.time, 0);
    EXPECT_EQ(PlayerMeter, 250);
    RunDashFrames(5, {});
    EXPECT_EQ(PlayerMeter, 200);
    EXPECT_EQ(DashCount, 2);
    EXPECT_EQ(ExtraRunStats.chainDashRun, 2);
    EXPECT_EQ(ExtraRunStats.chainDashTotal, 2);
    // In the air the first dash uses up the limit.
    SetUp();
    Place(true);
    PressDash({0, 0, 0, 1});
    RunDashFrames(8, {});
    int time = Player.time;
    PressDash({});
    EXPECT_EQ(Player.time, time + 1) << "no chain past the air limit";
}

// After the launch each kind recovers in its own way; the hop and the dive skip ahead once they
// are back on the ground.
TEST_F(DashTest, RecoveryAfterTheLaunchByKind)
{
    float damp4 = 4.5f * 0.98f * 0.98f * 0.98f * 0.98f;
    struct Case {
        const char* name;
        int kind, time;
        bool air, slowed;
        float dx, dy;
        float expectDx, expectDy;
        int expectTime;
    } cases[] = {
        {"side at 10 keeps its speed", 1, 10, false, false, 4.5f, 0, 4.5f, 0, 11},
        {"side damps from 11", 1, 11, false, false, 4.5f, 0, damp4, 0, 12},
        {"side damps once when slowed", 1, 11, false, true, 4.5f, 0, 4.5f * 0.98f, 0, 11},
        {"hop falls", 2, 9, true, false, -2.75f, -2, ApproachValue(-2.75f, 0, 128), -1.84f, 10},
        {"hop falls a quarter when slowed", 2, 9, true, true, -2.75f, -2, -2.75f * 128 / 129, -1.96f, 9},
        {"hop falls at most 4", 2, 20, true, false, 0, 3.9f, 0, 4, 21},
        {"hop on the ground before 17", 2, 16, false, false, -1, 0, -1, 0, 17},
        {"hop on the ground skips to 84", 2, 17, false, false, -1, 0, ApproachValue(-1, 0, 12), 0, 85},
        {"rise before 15", 3, 14, true, false, 0, -3.5f, 0, -3.5f, 15},
        {"rise falls from 15", 6, 15, true, false, 0, -3.5f, 0, -3.3f, 16},
        {"rise falls a quarter when slowed", 3, 15, true, true, 0, -3.5f, 0, -3.45f, 15},
        {"dive keeps falling", 7, 40, true, false, 0, 5, 0, 5, 41},
        {"dive landed", 7, 40, false, false, 0.5f, 0, ApproachValue(0.5f, 0, 12), 0, 145},
        {"dive after its landing", 7, 146, false, false, 0.5f, 0, ApproachValue(0.5f, 0, 12), 0, 147},
    };
    for (const Case& c : cases) {
        SetUp();
        SetDash(c.kind, c.time, c.air);
        Player.dx = c.dx;
        Player.dy = c.dy;
        SlowMotion = c.slowed ? 8 : 0;
        SlowMotionPhase = c.slowed ? 1 : 0;
        UpdatePlayerDash(Player);
        EXPECT_FLOAT_EQ(Player.dx, c.expectDx) << c.name;
        EXPECT_FLOAT_EQ(Player.dy, c.expectDy) << c.name;
        EXPECT_EQ(Player.time, c.expectTime) << c.name;
        if (c.kind == 1 && c.time > 10) {
            EXPECT_EQ(Player.land, 12) << c.name;
        }
    }
}

// Random numbers drawn by one dash step: the launch effect, the jump dust of a launch from the
// ground, the dust trails and the dive's landing burst; slowed frames between ticks draw none
// but the landing.
TEST_F(DashTest, DrawsOfLaunchesTrailsAndTheDiveLanding)
{
    struct Case {
        const char* name;
        int kind, time;
        bool air;
        int draws, slowedDraws;
    } cases[] = {
        {"burst launch", 0, 4, false, 1, 0},
        {"side launch on the ground, with its dust", 1, 6, false, 2, 0},
        {"side dust", 1, 12, false, 1, 0},
        {"side dust ends", 1, 13, false, 0, 0},
        {"no side dust in the air", 5, 7, true, 0, 0},
        {"hop launch: jump dust, effect and trail", 2, 8, false, 8, 0},
        {"hop trail on even frames", 2, 10, true, 1, 0},
        {"no hop trail on odd frames", 2, 11, true, 0, 0},
        {"hop trail ends", 2, 26, true, 0, 0},
        {"rise launch: jump dust, effect and trail", 3, 8, false, 8, 0},
        {"air rise launch and trail", 6, 8, true, 2, 0},
        {"rise trail ends", 3, 13, true, 0, 0},
        {"dive launch", 7, 12, true, 1, 0},
        {"dive landing", 7, 30, false, 60, 60},
        {"dive after its landing", 7, 150, false, 0, 0},
    };
    for (bool slowed : {false, true}) {
        for (const Case& c : cases) {
            SetUp();
            SetDash(c.kind, c.time, c.air);
            SlowMotion = slowed ? 8 : 0;
            SlowMotionPhase = slowed ? 2 : 0;
            EXPECT_EQ(DrawsOf(UpdatePlayerDash), slowed ? c.slowedDraws : c.draws) << c.name << (slowed ? " slowed" : "");
        }
    }
}

// The dive falls until it lands, bursts once (16 arc chips, six puffs, shake 24, sound 49) and
// recovers for the last 12 frames of its 156.
TEST_F(DashTest, DiveLandsWithOneBurstAndRecovers)
{
    Place(true);
    PressDash({1, 0, 0, 0});
    RunDashFrames(13, {});
    EXPECT_EQ(Player.dy, 5);
    int guard = 0;
    while (Player.jumpf && guard++ < 100) RunDashFrames(1, {});
    EXPECT_EQ(Player.y, 400 - 33);
    EXPECT_EQ(CountEffects(EffectArcChip), 0);
    RunDashFrames(1, {});
    EXPECT_EQ(Player.time, 145);
    EXPECT_EQ(CountEffects(EffectArcChip), 16);
    EXPECT_EQ(ScreenShakeCounter, 24);
    EXPECT_TRUE(SoundEffectPlayedFlags[SoundShot04]);
    ScreenShakeCounter = 0;
    RunDashFrames(10, {});
    EXPECT_EQ(ScreenShakeCounter, 0) << "one burst";
    EXPECT_EQ(Player.state, PlayerStateDash);
    RunDashFrames(1, {});
    EXPECT_EQ(Player.state, PlayerStateStand);
}

// The hop leaves the ground backward, lands and stands 12 frames later; a hop out of the crouch
// stands up with it.
TEST_F(DashTest, HopBackLandsAndStandsUp)
{
    Place(false);
    Hold(GameInputDown, true);
    Frames(1);
    EXPECT_EQ(Player.crouching, 1);
    PressDash({1, 0, 0, 0});
    RunDashFrames(9, {});
    EXPECT_EQ(Player.jumpf, 1);
    int landed = 0;
    while (Player.jumpf && landed++ < 100) RunDashFrames(1, {});
    EXPECT_LT(Player.x, 600 - 100) << "hopped backward";
    EXPECT_GT(Player.time, 16);
    RunDashFrames(11, {});
    EXPECT_EQ(Player.state, PlayerStateDash);
    RunDashFrames(1, {});
    EXPECT_EQ(Player.state, PlayerStateStand);
    EXPECT_EQ(Player.crouching, 0);
    RunDashFrames(3, {0, 0, 0, 1});
    EXPECT_EQ(Player.state, PlayerStateWalk);
}
