#include "tests/enemies/fuzzball_fixture.h"

namespace {
struct YellowFuzzballTest : FuzzballTest {
    // Its post is the placement's chip centre, (1000, 500): where the fixture puts it.
    static EnemyRecord& Hopping(int frame, int32_t time)
    {
        EnemyRecord& e = Fuzzball(EnemyTypeYellowFuzzball, EnemyStateAttack, time);
        e.action = 6;
        e.frame = (uint8_t)frame;
        e.airborne = 1;
        return e;
    }
};
}   // namespace

// Away from its post it flies back at speed 1; at it, it waits, and it never stands on a line.
TEST_F(YellowFuzzballTest, ReturnsToItsPost)
{
    struct Case {
        const char* name;
        float x, y;
        float targetX, targetY;
    } cases[] = {
        {"at the post", X + 8, Y + 8, 0, 0},
        {"12 px right of it", X + 12, Y + 1, -1, 0},
        {"far below", X, Y + 200, 0, -1},
    };
    for (const Case& c : cases) {
        ResetWorld();
        EnemyRecord& e = Fuzzball(EnemyTypeYellowFuzzball, EnemyStateMove, 5);
        e.E_X = c.x;
        e.E_Y = c.y;
        e.onGroundLine = 1;
        PlayerAt(3000, 0);
        YellowFuzzballAct(e);
        EXPECT_NEAR(e.E_DX, ApproachValue(0, c.targetX, 48), 1e-3) << c.name;
        if (c.targetY != 0) {
            EXPECT_NEAR(e.E_DY, ApproachValue(0, c.targetY, 48), 1e-3) << c.name;
        }
        EXPECT_EQ(e.onGroundLine, 0) << c.name;
        EXPECT_EQ(e.state, EnemyStateMove) << c.name;
    }
}

// The hop: away from the player by 1/480 of the distance, up at 1.25, with the flash; then it
// falls by 0.1 a frame (0.025 a slowed step) up to 4.
TEST_F(YellowFuzzballTest, HopAndFall)
{
    EnemyRecord& e = Hopping(0, 1);
    PlayerAt(240, 100);
    YellowFuzzballAttack(e);
    EXPECT_FLOAT_EQ(e.E_DX, -0.5f);
    EXPECT_FLOAT_EQ(e.E_DY, -1.25f + 0.1f);
    EXPECT_EQ(CountEffects(116), 1);
    EXPECT_EQ(e.guardFlash, -2);
    e.E_TIME = 2;
    SlowMotion = 8;
    SlowMotionPhase = 1;
    e.E_DY = 3.99f;
    YellowFuzzballAttack(e);
    EXPECT_FLOAT_EQ(e.E_DY, 4);
    e.E_DY = 1;
    YellowFuzzballAttack(e);
    EXPECT_FLOAT_EQ(e.E_DY, 1.025f);
    e.E_DY = 3.99f;
    SlowMotion = SlowMotionPhase = 0;
    YellowFuzzballAttack(e);
    EXPECT_FLOAT_EQ(e.E_DY, 4) << "capped";
}

// The fan: six sparks at 15, 45 .. 165 degrees, fast at first, slowed to 3 % at age 4, gone at 48.
TEST_F(YellowFuzzballTest, FanSparks)
{
    for (int pattern = 0; pattern < 6; pattern++) {
        ShotRecord& s = Shot(EnemyTypeYellowFuzzball, 6);
        YellowFuzzballShotInit(s, pattern);
        EXPECT_EQ(s.angle, 60 * pattern + 30);
        EXPECT_FLOAT_EQ(s.vy, 4 * NegSinTable[60 * pattern + 30]);
        EXPECT_EQ(s.piercing, 1);
        EXPECT_EQ(s.pointHit, 1);
    }
    ShotRecord& s = Shot(EnemyTypeYellowFuzzball, 6);
    YellowFuzzballShotInit(s, 0);
    float vx = s.vx;
    s.age = 4;
    YellowFuzzballShotMove(s);
    EXPECT_FLOAT_EQ(s.vx, vx * 0.03f);
    EXPECT_FLOAT_EQ(s.x, X + 4 * s.vx);
    s.age = 48;
    YellowFuzzballShotMove(s);
    EXPECT_EQ(s.active, 0);
}

// The aura rides the fuzzball while it is in the air and crackles on odd ticks near the screen;
// it ends when its fuzzball lands, is knocked back or is gone.
TEST_F(YellowFuzzballTest, AuraRidesTheAirborneFuzzball)
{
    struct Case {
        const char* name;
        uint8_t state, airborne;
        int32_t age;
        float cameraX;
        bool lives;
        int crackles;
    } cases[] = {
        {"odd tick on screen", EnemyStateMove, 1, 3, 600, true, 1},
        {"even tick", EnemyStateMove, 1, 4, 600, true, 0},
        {"odd tick, 8 px off screen", EnemyStateMove, 1, 3, 1018, true, 0},
        {"odd tick, 7 px off screen", EnemyStateMove, 1, 3, 1017, true, 1},
        {"landed", EnemyStateAttack, 0, 3, 600, false, 0},
        {"knocked back", EnemyStateKnockback, 1, 3, 600, false, 0},
        {"freed", EnemyStateFree, 1, 3, 600, false, 0},
    };
    for (const Case& c : cases) {
        ResetWorld();
        CameraX = c.cameraX;
        EnemyRecord& e = Fuzzball(EnemyTypeYellowFuzzball, c.state, 5);
        e.airborne = c.airborne;
        e.E_X = 1010;
        ShotRecord& s = Shot(EnemyTypeYellowFuzzball, 7);
        YellowFuzzballShotInit(s, 100);
        EXPECT_EQ(s.unmarkedGraze, 1);
        s.x = 1000;
        s.age = c.age;
        int64_t draws = Draws();
        YellowFuzzballShotMove(s);
        EXPECT_EQ(s.active != 0, c.lives) << c.name;
        EXPECT_EQ(CountEffects(75), c.crackles) << c.name;
        EXPECT_EQ(Draws() - draws, 5 * c.crackles) << c.name;
        if (c.lives) {
            EXPECT_FLOAT_EQ(s.x, 1010) << c.name;
        }
    }
}

// After its rest it sets off with its aura; at its post it hops when the player is below it:
// within 96 px across, from 64 above to 232 below.
TEST_F(YellowFuzzballTest, AuraAndTheHopWindow)
{
    EnemyRecord& e = Fuzzball(EnemyTypeYellowFuzzball, EnemyStateGround, 25);
    YellowFuzzballAct(e);
    EXPECT_EQ(e.state, EnemyStateMove);
    EXPECT_EQ(LiveShots(7), 1);
    struct Case {
        float dx, dy;
        bool hops;
    } cases[] = {{95, 0, true}, {-96, 0, false}, {0, -63, true}, {0, -64, false}, {0, 231, true}, {0, 232, false}};
    for (const Case& c : cases) {
        ResetWorld();
        EnemyRecord& y = Fuzzball(EnemyTypeYellowFuzzball, EnemyStateMove, 5);
        y.param = 3;
        PlayerAt(c.dx, c.dy);
        YellowFuzzballAct(y);
        EXPECT_EQ(y.state, c.hops ? EnemyStateAttack : EnemyStateMove) << c.dx << ", " << c.dy;
        EXPECT_EQ(y.param, 3);
    }
}

// A landing during frames 0..5 jumps to frame 6 and throws the fan; one after frame 5 throws none.
TEST_F(YellowFuzzballTest, LandingThrowsTheFan)
{
    for (int frame : {3, 5, 6, 8}) {
        memset(ShotArray, 0, sizeof ShotArray);
        EnemyRecord& e = Hopping(frame, 10);
        e.airborne = 0;
        e.E_DX = 0.5f;
        YellowFuzzballAttack(e);
        bool fan = frame < 6;
        EXPECT_EQ(LiveShots(6), fan ? 6 : 0) << frame;
        EXPECT_EQ(e.frame, fan ? 6 : frame) << frame;
        EXPECT_EQ(e.E_TIME, fan ? 0 : 10) << frame;
        EXPECT_FLOAT_EQ(e.E_DX, fan ? 0 : 0.5f) << frame;
    }
}
