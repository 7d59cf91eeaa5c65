#include <cmath>
#include "tests/player/player_fixture.h"

namespace {
// A floor at 400 and a wall at x 900 that stops a player moving right.
struct HurtStatesTest : PlayerTest {
    int floor = 0;
    void SetUp() override
    {
        PlayerTest::SetUp();
        floor = Line(LineTop, 0, 400, 2000, 400);
        Line(LineLeft, 900, 0, 900, 400);
        ClearEffectRecords();
        ScreenShakeCounter = ScreenFlashFrames = ScreenFlashLength = 0;
        RecoveryGraceTime = 0;
        CameraX = CameraY = 0;
    }
    // A player in the state, in the air above the floor or lying on it.
    static void Place(uint8_t state, bool air, int knockKind)
    {
        Player.state = state;
        Player.action = state == PlayerStateHurt ? PlayerActionPDMG : PlayerActionPDWN;
        Player.knockKind = (uint8_t)knockKind;
        Player.time = 0;
        Player.x = 600;
        Player.y = air ? 200 : 367;
        for (float& h : Player.px) h = Player.x;
        for (float& h : Player.py) h = Player.y;
        Player.jumpf = air;
        Player.slopef = !air;
    }
    static int CountEffects(int type)
    {
        int count = 0;
        for (const EffectRecord& e : Effects) count += e.active && e.type == type;
        return count;
    }
};
}   // namespace

// A hurt lasts hurtKnockTime frames; the air hurt falls faster from its third frame.
TEST_F(HurtStatesTest, HurtEndsAfterItsTimeAndFallsFasterInTheAir)
{
    for (bool air : {false, true}) {
        SetUp();
        Place(PlayerStateHurt, air, 0);
        Player.hurtKnockTime = 10;
        Player.dx = 2;
        Player.dy = 0.5f;
        for (int t = 0; t < 10; t++) {
            EXPECT_EQ(Player.state, PlayerStateHurt) << air << " at " << t;
            float dx = ApproachValue(Player.dx, 0, air ? 32 : 16);
            float dy = Player.dy + (air && t >= 2 ? 0.14f : 0.0f);
            UpdatePlayerHurt(Player);
            if (t == 9) break;
            EXPECT_FLOAT_EQ(Player.dx, dx) << air << " at " << t;
            EXPECT_FLOAT_EQ(Player.dy, fminf(dy, 1.875f)) << air << " at " << t;
        }
        EXPECT_EQ(Player.state, air ? PlayerStateAir : PlayerStateStand);
        EXPECT_EQ(Player.action, Player.state);
        EXPECT_EQ(Player.time, 0);
        EXPECT_EQ(Player.dx, 0);
    }
    // Slowed frames add one gravity, and the drop never passes the jump speed.
    Place(PlayerStateHurt, true, 0);
    Player.hurtKnockTime = 100;
    Player.time = 5;
    Player.dy = 1.0f;
    SlowMotion = 8;
    UpdatePlayerHurt(Player);
    EXPECT_FLOAT_EQ(Player.dy, 1.035f);
    SlowMotion = 0;
    Player.dy = 1.8f;
    UpdatePlayerHurt(Player);
    EXPECT_EQ(Player.dy, 1.875f);
}

// Stun holds each state still but for its stun effects; a hit always ends the skill stance.
TEST_F(HurtStatesTest, StunHoldsTheStatesAndEndsTheSkillStance)
{
    void (*steps[])(PlayerRecord&) = {UpdatePlayerHurt, UpdatePlayerKnockedDown, UpdatePlayerBlownAway};
    uint8_t states[] = {PlayerStateHurt, PlayerStateKnockedDown, PlayerStateBlownAway};
    for (int i = 0; i < 3; i++) {
        for (bool air : {false, true}) {
            SetUp();
            Place(states[i], air, 0);
            Player.stun = 3;
            Player.time = 7;
            Player.dx = 1;
            Player.skillStance = 1;
            GameInputButton0 = 1;
            EXPECT_EQ(DrawsOf(steps[i]), 0) << i;
            EXPECT_EQ(Player.time, 7) << i;
            EXPECT_EQ(Player.dx, 1) << i;
            EXPECT_EQ(Player.state, states[i]) << i;
            EXPECT_EQ(Player.skillStance, 0) << i;
            EXPECT_EQ(Player.skillCooldown, 16) << i;
        }
    }
}

// Mashing shakes the kind-10 stun off: any direction or action press adds 16 frames (4 slowed)
// once a frame, and shakes the player and the camera with three draws.
TEST_F(HurtStatesTest, MashingShortensTheShakingStun)
{
    struct Case {
        const char* name;
        int knockKind;
        int* pressed[2];
        int counter;      // the pressed inputs' counter: 1 on the press frame
        bool slowed;
        int progress, draws;
    } cases[] = {
        {"nothing pressed", 10, {}, 0, false, 1, 0},
        {"left", 10, {&GameInputLeft}, 1, false, 17, 3},
        {"down", 10, {&GameInputDown}, 1, false, 17, 3},
        {"right and A together count once", 10, {&GameInputRight, &GameInputButton0}, 1, false, 17, 3},
        {"dash", 10, {&GameInputButton3}, 1, false, 17, 3},
        {"jump held on", 10, {&GameInputButton2}, 2, false, 1, 0},
        {"slot is no action", 10, {&GameInputButton4}, 1, false, 1, 0},
        {"B between slowed ticks", 10, {&GameInputButton1}, 1, true, 4, 3},
        {"other hurts ignore it", 1, {&GameInputLeft}, 1, false, 1, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        Place(PlayerStateHurt, false, c.knockKind);
        Player.hurtKnockTime = 1000;
        for (int* input : c.pressed) {
            if (input) *input = c.counter;
        }
        SlowMotion = c.slowed ? 8 : 0;
        SlowMotionPhase = c.slowed ? 1 : 0;
        EXPECT_EQ(DrawsOf(UpdatePlayerHurt), c.draws) << c.name;
        EXPECT_EQ(Player.time, c.progress) << c.name;
        EXPECT_LE(fabsf(Player.x - 600), 1) << c.name;
        EXPECT_LE(fabsf(CameraX), 8) << c.name;
        EXPECT_LE(fabsf(CameraY), 8) << c.name;
    }
}

// A knocked-down player who lands lies from 500 and gets up at 532, 32 frames later, with the
// recovery grace; tmp1 777 keeps it lying.
TEST_F(HurtStatesTest, LandingLyingAndGettingUp)
{
    for (int tmp1 : {0, 777}) {
        SetUp();
        Place(PlayerStateKnockedDown, true, 4);
        Player.time = 40;
        Player.tmp1 = tmp1;
        int guard = 0;
        while (Player.jumpf && guard++ < 100) Frames(1);
        EXPECT_EQ(Player.time, 0) << "the landing restarts the time";
        EXPECT_TRUE(SoundEffectPlayedFlags[SoundDown]);
        Frames(1);
        EXPECT_EQ(Player.time, 501);
        int lying = 1;
        while (Player.state == PlayerStateKnockedDown && lying < 600) {
            Frames(1);
            lying++;
        }
        if (tmp1 == 777) {
            EXPECT_EQ(Player.state, PlayerStateKnockedDown) << "still lying";
            continue;
        }
        EXPECT_EQ(lying, 32);
        EXPECT_EQ(Player.state, PlayerStateStand);
        EXPECT_EQ(Player.action, PlayerActionPSTD);
        EXPECT_EQ(Player.time, 0);
        EXPECT_EQ(RecoveryGraceTime, 127) << "128, then one tick counted";
    }
}

// Lying on the ground refills the meter 10 a frame up to the top; the slide runs out.
TEST_F(HurtStatesTest, LyingRefillsTheMeterAndTheSlideStops)
{
    struct Case {
        int meter, expect;
    } cases[] = {{0, 10}, {100, 110}, {395, 400}, {400, 400}};
    for (const Case& c : cases) {
        Place(PlayerStateKnockedDown, false, 4);
        PlayerMeter = (uint16_t)c.meter;
        Player.dx = 0.06f;
        Player.dy = 1;
        UpdatePlayerKnockedDown(Player);
        EXPECT_EQ(PlayerMeter, c.expect) << c.meter;
        EXPECT_EQ(Player.dy, 0);
        EXPECT_EQ(Player.dx, 0) << "0.06 eased below 0.05 stops";
        EXPECT_EQ(Player.time, 501);
    }
}

// After 23 frames in the air any action press recovers: up at -3 with the grace, two spin
// effects and the jump sound.
TEST_F(HurtStatesTest, AirRecoveryOnAnActionPressAfter23Frames)
{
    struct Case {
        const char* name;
        int time;
        int* pressed;
        bool recovers;
    } cases[] = {
        {"too early", 23, &GameInputButton0, false},
        {"A", 24, &GameInputButton0, true},
        {"B", 24, &GameInputButton1, true},
        {"jump", 30, &GameInputButton2, true},
        {"dash", 30, &GameInputButton3, true},
        {"a direction is no action", 30, &GameInputUp, false},
    };
    for (const Case& c : cases) {
        SetUp();
        Place(PlayerStateKnockedDown, true, 0);
        Player.time = c.time;
        Player.dx = 2;
        *c.pressed = 1;
        RecoveryGraceTime = c.recovers && c.time == 30 ? 200 : 0;
        int64_t draws = DrawsOf(UpdatePlayerKnockedDown);
        if (!c.recovers) {
            EXPECT_EQ(Player.state, PlayerStateKnockedDown) << c.name;
            EXPECT_EQ(draws, 0) << c.name;
            continue;
        }
        EXPECT_EQ(Player.state, PlayerStateAir) << c.name;
        EXPECT_EQ(Player.action, PlayerActionPJMP) << c.name;
        EXPECT_EQ(Player.time, 0) << c.name;
        EXPECT_EQ(Player.dx, 0) << c.name;
        EXPECT_EQ(Player.dy, -3.0f) << c.name;
        EXPECT_EQ(RecoveryGraceTime, c.time == 30 ? 200 : 128) << c.name;
        EXPECT_EQ(draws, 5) << c.name;
        EXPECT_EQ(CountEffects(EffectKnockdownSpin), 2) << c.name;
        EXPECT_TRUE(SoundEffectPlayedFlags[SoundJump]) << c.name;
    }
}

// The wall bounce comes once the wall has stopped the flight: the player turns, nearly stops
// and pops up, with a shake and the down sound; it happens once.
TEST_F(HurtStatesTest, WallBounceOnceTheWallStopsTheFlight)
{
    Place(PlayerStateKnockedDown, true, 3);
    Player.x = 820;
    for (float& h : Player.px) h = Player.x;
    Player.dx = 4;
    Player.dy = -1.25f;
    int stopped = -1, bounced = -1;
    for (int frame = 0; frame < 30 && bounced < 0; frame++) {
        Frames(1);
        if (stopped < 0 && Player.dx == 0) stopped = frame;
        if (Player.bounced) bounced = frame;
    }
    ASSERT_GE(stopped, 0);
    EXPECT_EQ(bounced, stopped + 1) << "the bounce follows the stop";
    EXPECT_EQ(Player.facing, 1);
    EXPECT_EQ(Player.stun, 3) << "4, then one tick counted";
    EXPECT_EQ(Player.dy, -2.25f);
    EXPECT_EQ(Player.dx, 0);
    EXPECT_EQ(Player.time, 1);
    EXPECT_EQ(ScreenShakeCounter, 24);
    EXPECT_TRUE(SoundEffectPlayedFlags[SoundDown]);
    Player.dx = 0;
    ScreenShakeCounter = 0;
    Frames(20);
    EXPECT_EQ(ScreenShakeCounter, 0) << "one bounce";
}

// A flight in the open does not bounce, nor one that a hit's stun held still at its start.
TEST_F(HurtStatesTest, NoWallBounceWithoutAWall)
{
    Place(PlayerStateKnockedDown, true, 3);
    Player.x = 300;
    Player.dx = -1;
    Player.stun = 3;
    for (int frame = 0; frame < 20; frame++) {
        Frames(1);
        EXPECT_EQ(Player.bounced, 0) << frame;
    }
}

// A slam into the floor bounces the player up once more; it then lands, lies and gets up.
TEST_F(HurtStatesTest, FloorBounceSendsThePlayerUpOnce)
{
    Place(PlayerStateKnockedDown, true, 6);
    Player.dx = 1;
    Player.dy = 4.5f;
    int guard = 0;
    while (Player.jumpf && guard++ < 100) Frames(1);
    EXPECT_EQ(Player.time, 0);
    Frames(1);
    EXPECT_EQ(Player.bounced, 1);
    EXPECT_EQ(Player.jumpf, 1);
    EXPECT_EQ(Player.knockKind, 0);
    EXPECT_EQ(Player.dy, -2.25f);
    EXPECT_EQ(Player.time, 1);
    EXPECT_EQ(ScreenShakeCounter, 24);
    float floorY = Player.y, highest = Player.y;
    guard = 0;
    do {
        Frames(1);
        highest = fminf(highest, Player.y);
    } while (Player.jumpf && guard++ < 200);
    EXPECT_LT(highest, floorY - 50) << "the bounce rises";
    EXPECT_EQ(Player.y, floorY);
    int lying = 0;
    while (Player.state == PlayerStateKnockedDown && lying < 100) {
        Frames(1);
        lying++;
    }
    EXPECT_EQ(lying, 32);
}

// Effects of the flight: sparks of an electric hit (on odd stun ticks, or odd times in the air),
// flashes after a bounce or with kind 4 and puffs of kind 7 early on, every third tick.
TEST_F(HurtStatesTest, FlightEffectsByKnockKind)
{
    struct Case {
        const char* name;
        int knockKind, bounced, time, stun;
        bool slowed;
        int sparks, flashes, puffs, draws;
    } cases[] = {
        {"electric, odd stun", 2, 0, 2, 5, false, 1, 0, 0, 5},
        {"electric, even stun", 2, 0, 2, 4, false, 0, 0, 0, 0},
        {"electric, between slowed ticks", 2, 0, 2, 5, true, 0, 0, 0, 0},
        {"electric in the air, odd time", 2, 0, 3, 0, false, 1, 0, 0, 5},
        {"electric in the air, even time", 2, 0, 6, 0, false, 0, 0, 0, 0},
        {"kind 4 flash", 4, 0, 1, 0, false, 0, 1, 0, 1},
        {"kind 4 off the third tick", 4, 0, 2, 0, false, 0, 0, 0, 0},
        {"after a bounce", 0, 1, 4, 0, false, 0, 1, 0, 1},
        {"kind 7 puff", 7, 0, 13, 0, false, 0, 0, 1, 1},
        {"kind 7 puff ends", 7, 0, 16, 0, false, 0, 0, 0, 0},
        {"plain flight", 0, 0, 1, 0, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        Place(PlayerStateKnockedDown, true, c.knockKind);
        Player.bounced = (uint8_t)c.bounced;
        Player.time = c.time;
        Player.stun = (uint16_t)c.stun;
        Player.facing = 1;
        SlowMotion = c.slowed ? 8 : 0;
        SlowMotionPhase = c.slowed ? 3 : 0;
        EXPECT_EQ(DrawsOf(UpdatePlayerKnockedDown), c.draws) << c.name;
        EXPECT_EQ(CountEffects(EffectSpreadBurst), c.sparks) << c.name;
        EXPECT_EQ(CountEffects(EffectDownFlash), c.flashes) << c.name;
        EXPECT_EQ(CountEffects(EffectDownPuff), c.puffs) << c.name;
        for (const EffectRecord& e : Effects) {
            if (e.active && e.type == EffectDownPuff) {
                EXPECT_EQ(e.param, 1) << "the facing";
            }
        }
    }
}

// In flight mode a long knock-down slows down, a quarter step at a time.
TEST_F(HurtStatesTest, FlyingKnockDownDampsAfter32Frames)
{
    for (int time : {32, 33}) {
        Place(PlayerStateKnockedDown, true, 0);
        Player.flying = 1;
        Player.time = time;
        Player.dx = 2;
        Player.dy = -1;
        UpdatePlayerKnockedDown(Player);
        float factor = time > 32 ? 0.985f * 0.985f * 0.985f * 0.985f : 1.0f;
        EXPECT_FLOAT_EQ(Player.dx, 2 * factor) << time;
        EXPECT_FLOAT_EQ(Player.dy, -factor) << time;
    }
}

// The grab holds the defeated player: a flash as it takes hold at stun 120, and at stun 1 a
// second flash, slow motion, a spark and a burst as it throws the player away with trails.
TEST_F(HurtStatesTest, GrabTimelineOfTheDefeatFlight)
{
    Place(PlayerStateBlownAway, true, 16);
    Player.stun = 121;
    UpdatePlayerBlownAway(Player);
    EXPECT_EQ(ScreenFlashFrames, 0);
    Player.stun = 120;
    SlowMotion = 8;
    SlowMotionPhase = 1;
    UpdatePlayerBlownAway(Player);
    EXPECT_EQ(ScreenFlashFrames, 0) << "only on ticks";
    SlowMotion = SlowMotionPhase = 0;
    UpdatePlayerBlownAway(Player);
    EXPECT_EQ(ScreenFlashFrames, 8);
    EXPECT_EQ(ScreenFlashLength, 16);
    EXPECT_EQ(ScreenShakeCounter, 48);
    EXPECT_TRUE(SoundEffectPlayedFlags[SoundHit07]);
    Player.stun = 1;
    UpdatePlayerBlownAway(Player);
    EXPECT_EQ(ScreenFlashFrames, 20);
    EXPECT_EQ(ScreenFlashLength, 20);
    EXPECT_EQ(Player.knockKind, 4);
    EXPECT_EQ(SlowMotion, 64);
    EXPECT_EQ(CountEffects(EffectHitSpark), 1);
    bool sparkAtChest = false;
    for (const EffectRecord& e : Effects) sparkAtChest |= e.active && e.type == EffectHitSpark && e.y == 180;
    EXPECT_TRUE(sparkAtChest);
    EXPECT_GT(CountEffects(EffectBurstStreak) + CountEffects(EffectImpactRing), 0) << "the burst";
    EXPECT_EQ(Player.time, 0) << "nothing else while held";
}

// The defeat flight never ends: once down the player lies on past the get-up time.
TEST_F(HurtStatesTest, DefeatFlightHasNoWayOut)
{
    Place(PlayerStateBlownAway, true, 0);
    Player.LIFE = 0;
    Player.dx = 2;
    Frames(400);
    EXPECT_EQ(Player.jumpf, 0);
    EXPECT_EQ(Player.state, PlayerStateBlownAway);
    EXPECT_GT(Player.time, 532);
    EXPECT_EQ(Player.dx, 0);
}
