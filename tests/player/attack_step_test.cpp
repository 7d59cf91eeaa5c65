#include <vector>
#include "player/player_clock.h"
#include "tests/player/attack_fixture.h"

namespace {
// One step of the attack at a set frame and time of the move.
void StepAt(uint8_t move, int frame, int time)
{
    AttackTest::Begin(move);
    Player.frame = (uint8_t)frame;
    Player.time = time;
    StepPlayerAttackState(Player);
}
}   // namespace

// A frame lasts its duration in ticks (the first one tick more, as the move starts at time 0); the
// move ends when its frame count is reached, and its frame table's shot appears on its step.
TEST_F(AttackTest, A1RunsItsFramesByTheirDurationsAndEnds)
{
    Enemy(3, 680, Player.y);
    StartPlayerAttack(Player, 0);
    ASSERT_EQ(Player.move, PlayerMoveA1);
    int total = 1;
    for (int f = 0; f < 11; f++) total += Player.PlayerFrameTable[8][f].duration;
    Frames(total - 1);
    EXPECT_EQ(Player.state, PlayerStateAttack);
    EXPECT_EQ(Player.frame, 10);
    Frames(1);
    EXPECT_EQ(Player.state, PlayerStateStand);
    EXPECT_EQ(Player.action, PlayerActionPSTD);
    EXPECT_EQ(Player.frame, 0);
    ASSERT_EQ(LivePlayerShots(), 1);
    EXPECT_EQ(ShotArray[0].kind, 8);
    EXPECT_EQ(ShotArray[0].spawnFrame, 2);
}

// Between ticks of slow motion the frame, its time and its shot stand still.
TEST_F(AttackTest, FramesAdvanceOnlyOnTicks)
{
    Begin(PlayerMoveA1);
    Player.frame = 1;
    Player.time = 4;
    SlowMotion = 40;
    SlowMotionPhase = 2;
    StepPlayerAttackState(Player);
    EXPECT_EQ(Player.frame, 1);
    EXPECT_EQ(Player.time, 4);
    SlowMotionPhase = 0;
    StepPlayerAttackState(Player);
    EXPECT_EQ(Player.frame, 2);
    EXPECT_EQ(Player.time, 1);
    SlowMotion = 0;
}

// A held A (over ten frames) on a charge frame with 250 gauge charges: a listed move only with its
// shop move, into its charged form and starting frame; unlisted moves in place. A3_2C pauses on
// its own without cost.
TEST_F(AttackTest, AHeldAChargesTheMoveOnItsChargeFrame)
{
    struct Case {
        const char* name;
        uint8_t move;
        int frame;
        int shopMove, held, gauge;
        uint8_t moveAfter;
        int frameAfter, slowMotion, gaugeAfter;
    } cases[] = {
        {"A2 into A2C", PlayerMoveA2, 2, ShopMoveA2C, 11, 250, PlayerMoveA2C, 2, 24, 0},
        {"A2 without its shop move", PlayerMoveA2, 2, -1, 11, 250, PlayerMoveA2, 3, 0, 250},
        {"A held only ten frames", PlayerMoveA2, 2, ShopMoveA2C, 10, 250, PlayerMoveA2, 3, 0, 250},
        {"249 gauge", PlayerMoveA2, 2, ShopMoveA2C, 11, 249, PlayerMoveA2, 3, 0, 249},
        {"AF1 into AF1C at frame 9", PlayerMoveAF1, 2, ShopMoveAF1C, 20, 300, PlayerMoveAF1C, 9, 32, 50},
        {"JAD2 into JAD2C", PlayerMoveJAD2, 2, ShopMoveJAD2C, 11, 250, PlayerMoveJAD2C, 2, 24, 0},
        {"A2C charges in place", PlayerMoveA2C, 2, -1, 11, 250, PlayerMoveA2C, 2, 24, 0},
        {"A3_2C pauses for nothing", PlayerMoveA3_2C, 1, -1, 0, 0, PlayerMoveA3_2C, 1, 24, 0},
        {"A1 has no charge frame", PlayerMoveA1, 2, -1, 11, 250, PlayerMoveA1, 3, 0, 250},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.shopMove >= 0) OwnShopMove(c.shopMove);
        GameInputButton0 = c.held;
        SkillGauge = (uint16_t)c.gauge;
        int duration = Player.PlayerFrameTable[c.move + 8][c.frame].duration;
        StepAt(c.move, c.frame, duration);
        EXPECT_EQ(Player.move, c.moveAfter) << c.name;
        EXPECT_EQ(Player.action, c.moveAfter + 8) << c.name;
        EXPECT_EQ(Player.frame, c.frameAfter) << c.name;
        EXPECT_EQ(SlowMotion, c.slowMotion) << c.name;
        EXPECT_EQ(SkillGauge, c.gaugeAfter) << c.name;
        bool charged = c.slowMotion != 0;
        EXPECT_EQ(Player.chargeCount, charged ? 1 : 0) << c.name;
        EXPECT_EQ(CountEffects(EffectComboFlash), charged ? 1 : 0) << c.name;
        SlowMotion = 0;
        TearDown();
    }
}

// A charged frame holds until its charge count reaches the window, then the later frames (whose
// window is 0) advance by their durations, so the charged move plays to its end; the count stays.
TEST_F(AttackTest, AChargedMovePlaysToItsEnd)
{
    Begin(PlayerMoveAF1C);
    Player.frame = 9;
    Player.time = 4;
    Player.chargeCount = 1;
    for (int i = 0; i < 6; i++) StepPlayerAttackState(Player);
    EXPECT_EQ(Player.frame, 9);
    StepPlayerAttackState(Player);
    EXPECT_EQ(Player.frame, 10);
    int steps = 0;
    while (Player.state == PlayerStateAttack && steps < 100) {
        StepPlayerAttackState(Player);
        steps++;
    }
    EXPECT_EQ(Player.state, PlayerStateStand);
    EXPECT_EQ(steps, 2 + 4 + 18 + 5 + 5);
    EXPECT_GT(Player.chargeCount, 8);
}

// On the ground the slide stops short of a drop, the probe 24 px ahead finding no line, but only
// where the player stands with slopef clear: on a floor or a bridge. Slopes, floating platforms
// and seesaws keep slopef set while the player stands on them, so there the slide goes on and the
// ground contact carries the player along the line (or off its end). Each line runs from x 300 to
// 700 (the slopes between feet 400 and 300); the player lands on it by its own frames, so slopef
// is what the ground contact leaves, and then slides at 3 px a step.
TEST_F(AttackTest, AGroundAttackStopsShortOfALedgeOnlyWhereSlopefIsClear)
{
    struct Case {
        const char* name;
        int type;
        float x, dx;
        bool air;
        bool stops;
    } cases[] = {
        {"floor ahead", LineTop, 600, 3, false, false},
        {"the floor ends within 24 px", LineTop, 680, 3, false, true},
        {"the bridge ends within 24 px", LineBridge, 680, 3, false, true},
        {"backing away from the ledge", LineTop, 680, -3, false, false},
        {"the floor's far end behind", LineTop, 320, -3, false, true},
        {"no probe in the air", LineTop, 680, 3, true, false},
        {"the rising slope ends within 24 px", LineUp, 680, 3, false, false},
        {"the falling slope ends within 24 px", LineDown, 680, 3, false, false},
        {"the floating platform ends within 24 px", LineFloat, 680, 3, false, false},
        {"the seesaw ends within 24 px", LineSeesaw, 680, 3, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        ClearMapTables();
        UseArea(2048, 480);
        int leftY = c.type == LineDown ? 300 : 400, rightY = c.type == LineUp ? 300 : 400;
        Line(c.type, 300, leftY, 700, rightY);
        Airborne(200);
        Player.x = c.x;
        for (float& h : Player.px) h = Player.x;
        for (float& h : Player.py) h = Player.y;
        Frames(60);
        ASSERT_EQ(Player.jumpf, 0) << c.name << ": never landed";
        bool floorLike = c.type == LineTop || c.type == LineBridge;
        ASSERT_EQ(Player.slopef, floorLike ? 0 : 1) << c.name;
        if (c.air) Airborne(200);
        Player.dx = c.dx;
        StepAt(PlayerMoveA1, 5, 0);
        if (c.stops) {
            EXPECT_EQ(Player.dx, 0) << c.name;
        }
        else EXPECT_NE(Player.dx, 0) << c.name;
        TearDown();
    }
}

// The friction of an attack: on the ground toward rest over 8 steps; in the air an unchanged speed
// keeps; below 0.2 it stops.
TEST_F(AttackTest, FrictionEasesTheGroundSlideAndKeepsTheAirSpeed)
{
    Player.dx = 3;
    StepAt(PlayerMoveA1, 5, 0);
    EXPECT_EQ(Player.dx, ApproachValue(3, 0, 8));
    Player.dx = 0.21f;
    StepAt(PlayerMoveA1, 5, 0);
    EXPECT_EQ(Player.dx, 0);
    Airborne(200);
    Player.dx = 1.5f;
    StepAt(PlayerMoveJAD1, 8, 0);
    EXPECT_EQ(Player.dx, 1.5f) << "nothing changed it";
    StepAt(PlayerMoveJA2, 5, 0);
    EXPECT_EQ(Player.dx, ApproachValue(Damped(1.5f, 0.98f), 1.5f, 48)) << "JA2's damping, eased back a little";
}

// The dash button held through an open window dashes out; the limit and the meter apply, but a
// flying player with a meter level dashes past the limit.
TEST_F(AttackTest, AHeldDashCancelsAtTheFirstWindow)
{
    struct Case {
        const char* name;
        int frame, time, dashHeld, airDashes, meter;
        bool flying;
        bool dashes;
    } cases[] = {
        {"the window is open", 5, 1, 30, 0, 400, false, true},
        {"before the frame's combo step", 5, 0, 30, 0, 400, false, false},
        {"a frame without a cancel step", 4, 1, 30, 0, 400, false, false},
        {"the dash limit reached", 5, 1, 30, 1, 400, false, false},
        {"no meter level", 5, 1, 30, 0, 99, false, false},
        {"flying past the limit", 5, 1, 30, 1, 100, true, true},
        {"the button not held", 5, 1, 0, 0, 400, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        GameInputButton3 = c.dashHeld;
        Player.airDashCount = (uint8_t)c.airDashes;
        PlayerMeter = (uint16_t)c.meter;
        Player.flying = c.flying;
        StepAt(PlayerMoveA1, c.frame, c.time);
        EXPECT_EQ(Player.state, c.dashes ? PlayerStateDash : PlayerStateAttack) << c.name;
        TearDown();
    }
}

// After a launcher has lifted its target, up alone in the open window squats for the super jump.
TEST_F(AttackTest, UpAfterALaunchSquatsForTheSuperJump)
{
    struct Case {
        const char* name;
        uint8_t move;
        bool launched, side, aHeld;
        bool squats;
    } cases[] = {
        {"AF1 launched", PlayerMoveAF1, true, false, false, true},
        {"nothing launched", PlayerMoveAF1, false, false, false, false},
        {"a side held", PlayerMoveAF1, true, true, false, false},
        {"A held", PlayerMoveAF1, true, false, true, false},
        {"A1 is no launcher", PlayerMoveA1, true, false, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        Player.launchHit = c.launched;
        GameInputUp = 3;
        GameInputRight = c.side ? 3 : 0;
        GameInputButton0 = c.aHeld ? 3 : 0;
        StepAt(c.move, 7, 1);
        EXPECT_EQ(Player.state, c.squats ? PlayerStateAir : PlayerStateAttack) << c.name;
        if (c.squats) {
            EXPECT_EQ(Player.jumpSquat, 6) << c.name;
            EXPECT_EQ(Player.superJump, 1) << c.name;
            EXPECT_EQ(Player.action, PlayerActionPJMP) << c.name;
        }
        TearDown();
    }
}

// The super jump out of AF1's launch: the hit code sets launchHit, then up alone squats and the
// free step launches at the super jump's speed.
TEST_F(AttackTest, TheLaunchFollowUpLeadsIntoTheSuperJump)
{
    Begin(PlayerMoveAF1);
    Player.frame = 7;
    Player.time = 1;
    Player.launchHit = 1;
    GameInputUp = 1;
    Frames(1);
    ASSERT_EQ(Player.state, PlayerStateAir);
    for (int i = 0; i < 6 && Player.dy > -15; i++) Frames(1);
    EXPECT_EQ(Player.jumpf, 1);
    EXPECT_LT(Player.dy, -7) << "the super jump's rise";
    SlowMotion = SlowMotionPhase = 0;
}

// A queued move waits for the frame's cancel step and then starts.
TEST_F(AttackTest, AQueuedMoveStartsAtTheCancelStep)
{
    Enemy(3, 680, Player.y);
    Begin(PlayerMoveA1);
    Player.frame = 8;
    Player.time = 1;
    Player.queuedMove = PlayerMoveA2;
    Player.moveQueued = 1;
    StepPlayerAttackState(Player);
    EXPECT_EQ(Player.move, PlayerMoveA1);
    EXPECT_EQ(Player.time, 2);
    StepPlayerAttackState(Player);
    EXPECT_EQ(Player.move, PlayerMoveA2);
    EXPECT_EQ(Player.frame, 0);
    EXPECT_EQ(Player.time, 0);
    EXPECT_EQ(Player.moveQueued, 0);
}

// The A presses of a combo chain A1 -> A2 -> A3 through whole frames of the player.
TEST_F(AttackTest, APressesChainTheGroundCombo)
{
    Enemy(3, 680, Player.y);
    std::vector<int> moves;
    for (int frame = 0; frame < 120; frame++) {
        GameInputButton0 = frame % 6 == 0 ? 1 : 0;
        Frames(1);
        if (Player.state == PlayerStateAttack && (moves.empty() || moves.back() != Player.move)) moves.push_back(Player.move);
    }
    std::vector<int> expected = {PlayerMoveA1, PlayerMoveA2, PlayerMoveA3, PlayerMoveA4};
    ASSERT_GE(moves.size(), 4u);
    EXPECT_EQ(std::vector<int>(moves.begin(), moves.begin() + 4), expected);
}

// A shot step of 0 spawns on the tick its frame begins.
TEST_F(AttackTest, AShotStepOfZeroSpawnsAsTheFrameBegins)
{
    StepAt(PlayerMoveAF1, 3, 2);
    EXPECT_EQ(Player.frame, 4);
    ASSERT_EQ(LivePlayerShots(), 1);
    EXPECT_EQ(ShotArray[0].kind, 12);
    EXPECT_EQ(ShotArray[0].spawnFrame, 4);
}

// The move's end returns to Stand or, airborne, to Air; in extra mode 2 it clears the dash run.
TEST_F(AttackTest, TheMovesEndReturnsToStandOrAir)
{
    ExtraMode = ExtraModeScoreAttack;
    ExtraRunStats.chainDashRun = 3;
    StepAt(PlayerMoveA1, 10, 3);
    EXPECT_EQ(Player.state, PlayerStateStand);
    EXPECT_EQ(ExtraRunStats.chainDashRun, 0);
    ExtraMode = ExtraModeNone;
    Airborne(200);
    StepAt(PlayerMoveJA2, 7, 5);
    EXPECT_EQ(Player.state, PlayerStateAir);
    EXPECT_EQ(Player.action, PlayerActionPJMP);
}
