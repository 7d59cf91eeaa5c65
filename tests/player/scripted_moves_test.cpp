#include "player/player_clock.h"
#include "tests/player/attack_fixture.h"

namespace {
bool StoodUp()
{
    return Player.state == PlayerStateStand && Player.action == PlayerActionPSTD && Player.time == 0 &&
           Player.frame == 0;
}
}   // namespace

struct ScriptedMoveTest : AttackTest {
    void SetUp() override
    {
        AttackTest::SetUp();
        memset(GimmickTable, 0, sizeof GimmickTable);
        memset(OneShotLineFlags, 0, sizeof OneShotLineFlags);
        ScenarioPart = 0;
        CameraMode = CameraFollow;
        CameraTargetY = 0;
    }
    void TearDown() override
    {
        ScenarioPart = 0;
        ExtraMode = ExtraModeNone;
        AttackTest::TearDown();
    }
};

// The gesture shows the low byte of tmp1 from a scenario, held to its ten images; a value past
// them is logged once, at the gesture's start. Its clock loops at 360 so the frame never ends.
TEST_F(ScriptedMoveTest, GestureHoldsTheImageItsStarterChose)
{
    struct Case {
        int32_t tmp1;
        int frame;
        bool logged;
    } cases[] = {{3, 3, false}, {0x105, 5, false}, {9, 9, false}, {10, 9, true}, {255, 9, true}, {-1, 9, true}};
    for (const Case& c : cases) {
        SetUp();
        Player.tmp1 = c.tmp1;
        int logLines = TestLogLineCount();
        BehaveAt(PlayerMoveEMO, 0, 0);
        EXPECT_EQ(Player.frame, c.frame) << c.tmp1;
        EXPECT_EQ(TestLogLineCount() - logLines, c.logged ? 1 : 0) << c.tmp1;
        BehaveAt(PlayerMoveEMO, 4, 200);
        EXPECT_EQ(TestLogLineCount() - logLines, c.logged ? 1 : 0) << c.tmp1 << ": once";
        TearDown();
    }
    Player.tmp1 = 2;
    BehaveAt(PlayerMoveEMO, 2, 360);
    EXPECT_EQ(Player.time, 1);
    EXPECT_EQ(Player.frame, 2);

    // Held through the attack step, the gesture never ends.
    Begin(PlayerMoveEMO);
    Player.tmp1 = 7;
    for (int i = 0; i < 2000; i++) StepPlayerAttackState(Player);
    EXPECT_EQ(Player.state, PlayerStateAttack);
    EXPECT_EQ(Player.frame, 7);
}

// Move 69 falls without control and is invulnerable for 48 ticks; on the ground variant 2 stands
// up at 64, and other variants land hard at 64, slide from 224 and stand at 264.
TEST_F(ScriptedMoveTest, Move69FallsThenLandsByItsVariant)
{
    Airborne(100);
    Player.dy = 1;
    BehaveAt(69, 0, 10);
    EXPECT_FLOAT_EQ(Player.dy, 1.112f);
    EXPECT_EQ(Player.muteki, 2);

    SetUp();
    Player.tmp1 = 2;
    Player.state = PlayerStateAttack;
    BehaveAt(69, 0, 63);
    EXPECT_EQ(Player.state, PlayerStateAttack);
    BehaveAt(69, 0, 64);
    EXPECT_TRUE(StoodUp());
    EXPECT_EQ(Player.muteki, 8);

    SetUp();
    Player.tmp1 = 0;
    Player.state = PlayerStateAttack;
    ClearSoundEffectFlags();
    BehaveAt(69, 0, 64);
    EXPECT_EQ(Player.time, 224);
    EXPECT_EQ(CountEffects(EffectPuff), 6);
    EXPECT_EQ(SoundEffectPlayedFlags[SoundDown], 1);
    Player.dx = 1;
    BehaveAt(69, 0, 232);
    EXPECT_FLOAT_EQ(Player.dx, 7.0f * 16 * 16 / 576);
    EXPECT_EQ(CountEffects(EffectPuff), 7) << "a puff while faster than 2";
    Player.facing = 1;
    BehaveAt(69, 0, 240);
    EXPECT_FLOAT_EQ(Player.dx, -7.0f * 8 * 8 / 576);
    EXPECT_EQ(CountEffects(EffectPuff), 7);
    Player.dx = 0;
    BehaveAt(69, 0, 230);
    EXPECT_EQ(Player.dx, 0) << "a stopped slide stays stopped";
    BehaveAt(69, 0, 264);
    EXPECT_TRUE(StoodUp());
}

// Variant 1, the arrival: the camera looks up at 100 and follows from 180 (time to 224); at 256
// the player stands and, the first time only, the talk opens in the story and boss practice.
TEST_F(ScriptedMoveTest, Move69ArrivalOpensItsTalkOnce)
{
    struct Case {
        uint8_t mode;
        bool flagBefore;
        bool talk;
    } cases[] = {
        {ExtraModeNone, false, true},
        {ExtraModeBossPractice, false, true},
        {ExtraModeScoreAttack, false, false},
        {ExtraModeNone, true, false},
    };
    for (const Case& c : cases) {
        SetUp();
        ExtraMode = c.mode;
        OneShotLineFlags[1] = c.flagBefore;
        Player.tmp1 = 1;
        Player.state = PlayerStateAttack;
        BehaveAt(69, 0, 100);
        EXPECT_EQ(CameraTargetY, 500);
        CameraMode = CameraHold;
        BehaveAt(69, 0, 180);
        EXPECT_EQ(Player.time, 224);
        EXPECT_EQ(CameraMode, CameraFollow);
        BehaveAt(69, 0, 256);
        EXPECT_TRUE(StoodUp());
        EXPECT_EQ(ScenarioPart, c.talk ? 5 : 0) << (int)c.mode << " " << c.flagBefore;
        EXPECT_EQ(OneShotLineFlags[1], 1);
        TearDown();
    }
}

// Move 70 jumps at t 12 toward 220 px left of the middle of the map and stands on landing; a
// ground under the player before the jump's tick (slow motion) does not stand it up.
TEST_F(ScriptedMoveTest, Move70JumpsTowardTheMiddleAndStands)
{
    Player.facing = 1;
    Player.state = PlayerStateAttack;
    SlowMotion = 8;
    SlowMotionPhase = 1;
    BehaveAt(70, 0, 12);
    EXPECT_EQ(Player.state, PlayerStateAttack) << "waits for the jump's tick";
    SlowMotionPhase = 0;
    SlowMotion = 0;
    BehaveAt(70, 0, 12);
    EXPECT_EQ(Player.jumpf, 1);
    EXPECT_EQ(Player.facing, 0);
    EXPECT_EQ(Player.dy, -3);
    EXPECT_FLOAT_EQ(Player.dx, ((float)MapHalfWidth - 220 - 600) / 168);
    float dx = Player.dx;
    BehaveAt(70, 0, 30);
    EXPECT_EQ(Player.state, PlayerStateAttack) << "still in the air";
    Player.jumpf = 0;
    BehaveAt(70, 0, 31);
    EXPECT_TRUE(StoodUp());
    EXPECT_EQ(Player.land, 12);
    EXPECT_FLOAT_EQ(Player.dx, dx * 0.4f);
}

// Move 71: variant 0 holds its clock at 64; variant 1 holds the camera, leaves the terrain and
// hangs the player after t 48; other variants do nothing.
TEST_F(ScriptedMoveTest, Move71HoldsByItsVariant)
{
    Player.tmp1 = 0;
    BehaveAt(71, 0, 70);
    EXPECT_EQ(Player.time, 64);

    Player.tmp1 = 1;
    Player.dy = 1;
    BehaveAt(71, 0, 20);
    EXPECT_EQ(CameraMode, CameraHold);
    EXPECT_EQ(Player.noTerrain, 1);
    EXPECT_FLOAT_EQ(Player.dy, 1.12f);
    BehaveAt(71, 0, 49);
    EXPECT_EQ(Player.dy, 0);

    SetUp();
    Player.tmp1 = 4;
    Player.dy = 1;
    BehaveAt(71, 0, 70);
    EXPECT_EQ(Player.time, 70);
    EXPECT_EQ(Player.noTerrain, 0);
    EXPECT_EQ(Player.dy, 1);
}

// Move 72 jumps at frame 0, t 8, hangs, plunges at t 12, and its stomp springs the target gimmick
// (state 3, timer 0) once; a target that is not a live gimmick record is left alone and logged.
TEST_F(ScriptedMoveTest, Move72StompsItsTargetGimmick)
{
    BehaveAt(72, 0, 8);
    EXPECT_EQ(Player.dy, -3);
    EXPECT_EQ(Player.jumpf, 1);
    BehaveAt(72, 1, 5);
    EXPECT_EQ(Player.dy, 0);
    BehaveAt(72, 1, 12);
    EXPECT_EQ(Player.dy, 5);
    EXPECT_EQ(Player.state, PlayerStateAirAttack);

    struct Case {
        int32_t target;
        bool live;
        bool sprung;
    } cases[] = {{5, true, true}, {5, false, false}, {-1, true, false}, {64, true, false}, {100000, true, false}};
    for (const Case& c : cases) {
        SetUp();
        GimmickTable[5].type = GimmickBearTrap;
        GimmickTable[5].state = c.live ? 1 : 0;
        GimmickTable[5].timer = 40;
        Player.targetIndex = c.target;
        int logLines = TestLogLineCount();
        BehaveAt(72, 1, 20);
        EXPECT_EQ(GimmickTable[5].state, c.sprung ? 3 : (c.live ? 1 : 0)) << c.target;
        EXPECT_EQ(GimmickTable[5].timer, c.sprung ? 0 : 40) << c.target;
        EXPECT_EQ(TestLogLineCount() - logLines, c.sprung ? 0 : 1) << c.target;
        EXPECT_EQ(Player.time, 30) << c.target;
        EXPECT_EQ(ScreenShakeCounter, 24);
        EXPECT_EQ(CountEffects(EffectArcChip), 16);
        EXPECT_EQ(CountEffects(EffectPuff), 6);
        GimmickTable[5].state = 1;
        BehaveAt(72, 1, 30);
        EXPECT_EQ(GimmickTable[5].state, 1) << "the stomp springs once";
        TearDown();
    }
}

// Through the whole player frame the stomp jumps, hangs, plunges back onto the floor and springs
// its gimmick once, and the move ends standing after its second frame.
TEST_F(ScriptedMoveTest, Move72StompsThroughThePlayerFrame)
{
    GimmickTable[5].type = GimmickBearTrap;
    GimmickTable[5].state = 1;
    Player.targetIndex = 5;
    Begin(72);
    int sprungAt = -1, framesRun = 0;
    float highest = 400;
    while (framesRun < 200 && Player.move == 72 && Player.state >= PlayerStateAttack) {
        Frames(1);
        framesRun++;
        if (Player.y + PlayerFeetOffset < highest) highest = Player.y + PlayerFeetOffset;
        // The gimmick's own clock, which a second stomp would set back to 0.
        if (GimmickTable[5].state == 3) {
            if (sprungAt < 0) sprungAt = framesRun;
            GimmickTable[5].timer++;
        }
    }
    EXPECT_GT(sprungAt, 32) << "after the hang of frame 1";
    EXPECT_LT(highest, 400 - 32) << "the jump left the floor";
    EXPECT_EQ(GimmickTable[5].timer, framesRun - sprungAt + 1) << "sprung once";
    EXPECT_EQ(Player.state, PlayerStateStand);
    EXPECT_EQ(Player.y + PlayerFeetOffset, 400);
}
