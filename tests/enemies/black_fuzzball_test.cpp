#include "tests/enemies/fuzzball_fixture.h"

namespace {
struct BlackFuzzballTest : FuzzballTest {
    static EnemyRecord& Charging(int frame, int32_t time)
    {
        EnemyRecord& e = Fuzzball(EnemyTypeBlackFuzzball, EnemyStateAttack, time);
        e.action = 6;
        e.frame = (uint8_t)frame;
        return e;
    }
};
}   // namespace

// Hovering, it notices the player only within 160 x 200 in front; drifting it calms only beyond
// 500 or 400.
TEST_F(BlackFuzzballTest, ItsOwnWindows)
{
    struct Case {
        const char* name;
        uint8_t state;
        int16_t alert;
        float dx, dy;
        int16_t alertAfter;
    } cases[] = {
        {"hover, inside 160", EnemyStateGround, 0, -159, 199, 1},
        {"hover, beyond 160", EnemyStateGround, 0, -170, 0, 0},
        {"hover, alert, at 400 below stays alert", EnemyStateGround, 1, -300, 400, 1},
        {"hover, alert, beyond 500 calms", EnemyStateGround, 1, -501, 0, 0},
    };
    for (const Case& c : cases) {
        ResetWorld();
        EnemyRecord& e = Fuzzball(EnemyTypeBlackFuzzball, c.state, 10);
        e.param = c.alert;
        PlayerAt(c.dx, c.dy);
        BlackFuzzballAct(e);
        EXPECT_EQ(e.param, c.alertAfter) << c.name;
    }
}

// Every attack step guards, keeps it airborne and off the ground line, for any attack number.
TEST_F(BlackFuzzballTest, EveryAttackStepFloats)
{
    for (uint8_t n : {0, 1}) {
        EnemyRecord& e = Charging(1, 2);
        e.attackNumber = n;
        e.onGroundLine = 1;
        e.airborne = 0;
        e.E_DX = 1;
        BlackFuzzballAttack(e);
        EXPECT_EQ(e.guardFlash, -2);
        EXPECT_EQ(e.airborne, 1);
        EXPECT_EQ(e.onGroundLine, 0);
        EXPECT_FLOAT_EQ(e.E_DX, n == 0 ? 0.97f * 0.97f * 0.97f * 0.97f : 1) << "attack 1 does nothing more";
    }
}

// The charge: a hard brake on frame 0, aim 40 px above the player on frame 3, the first dash for
// the first steps of frame 6, a fresh aim at the player itself at step 30 and the second dash
// from step 39 to 41.
TEST_F(BlackFuzzballTest, TwoDashes)
{
    float brake = 0.97f * 0.97f * 0.97f * 0.97f;
    EnemyRecord& e = Charging(0, 1);
    e.E_DX = 1;
    BlackFuzzballAttack(e);
    EXPECT_NEAR(e.E_DX, brake * 0.4f * 0.4f * 0.4f * 0.4f, 1e-6);

    PlayerAt(0, 200);
    e.frame = 3;
    e.E_TIME = 1;
    BlackFuzzballAttack(e);
    EXPECT_EQ(e.angle, AngleToPoint(1000, 500, 1000, 660));
    EXPECT_EQ(CountEffects(116), 1);

    struct Case {
        int32_t time;
        bool dashes;
    } cases[] = {{1, true}, {3, true}, {4, false}, {37, false}, {39, true}, {41, true}, {42, false}};
    for (const Case& c : cases) {
        e.frame = 6;
        e.E_TIME = c.time;
        e.angle = 90;
        e.E_DX = e.E_DY = 0.5f;
        BlackFuzzballAttack(e);
        if (c.dashes) {
            EXPECT_FLOAT_EQ(e.E_DX, 4 * CosTable[90]) << c.time;
            EXPECT_FLOAT_EQ(e.E_DY, 4 * NegSinTable[90]) << c.time;
            EXPECT_EQ(e.param, 1);
        } else {
            EXPECT_FLOAT_EQ(e.E_DX, 0.5f * brake) << c.time;
        }
    }
    PlayerAt(-100, 0);
    e.E_TIME = 30;
    BlackFuzzballAttack(e);
    EXPECT_EQ(e.angle, 360) << "the second aim is at the player itself";
}

// Unlike the others it stays alert into its attack, and its second charge brings a fresh body
// shot at step 38 in place of that step's dash.
TEST_F(BlackFuzzballTest, AlertIntoTheAttackAndTheSecondBodyShot)
{
    EnemyRecord& e = Fuzzball(EnemyTypeBlackFuzzball, EnemyStateGround, 10);
    e.param = 1;
    PlayerAt(-100, 150);
    BlackFuzzballAct(e);
    ASSERT_EQ(e.state, EnemyStateAttack);
    EXPECT_EQ(e.param, 1);
    e.frame = 6;
    e.E_TIME = 38;
    e.E_DX = 0.5f;
    ClearSoundEffectFlags();
    BlackFuzzballAttack(e);
    ShotRecord* shots[1] = {};
    ASSERT_EQ(LiveShots(6, shots, 1), 1);
    EXPECT_EQ(shots[0]->moves, 0) << "it rides the body";
    EXPECT_TRUE(SoundEffectPlayedFlags[SoundAct12]);
    EXPECT_LT(e.E_DX, 0.5f) << "no dash on that step";
}
