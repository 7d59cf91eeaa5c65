#include "tests/enemies/fuzzball_fixture.h"

namespace {
struct RedFuzzballTest : FuzzballTest {
    static EnemyRecord& Striking(int frame, int32_t time)
    {
        EnemyRecord& e = Fuzzball(EnemyTypeRedFuzzball, EnemyStateAttack, time);
        e.action = 6;
        e.frame = (uint8_t)frame;
        return e;
    }
    static int Off(int angle, int centre) { return ((angle - centre) % 720 + 720 + 360) % 720 - 360; }
};
}   // namespace

// It drifts at 0.5 and, unlike the white one, aims at rest between the ticks of slow motion.
TEST_F(RedFuzzballTest, DriftSpeedAndRestBetweenTicks)
{
    SeedRandom(5);
    EnemyRecord& e = Fuzzball(EnemyTypeRedFuzzball, EnemyStateGround, 30);
    PlayerAt(3000, 0);
    for (int i = 0; i < 2000 && e.state == EnemyStateGround; i++) RedFuzzballAct(e);
    ASSERT_EQ(e.state, EnemyStateMove);
    EXPECT_FLOAT_EQ(e.speedParam, 0.5f);
    e.E_TIME = 2;
    e.E_DX = 0.5f;
    SlowMotion = 8;
    SlowMotionPhase = 1;
    RedFuzzballAct(e);
    EXPECT_FLOAT_EQ(e.E_DX, ApproachValue(0.5f, 0, 24));
    EXPECT_EQ(e.guardFlash, -2);
}

// The lunge on frame 2, step 1: hard at a player to its right or level, gently at one to its left,
// aimed 12 px above the player.
TEST_F(RedFuzzballTest, LungeSpeedBySide)
{
    struct Case {
        const char* name;
        float dx;
        float speed;
    } cases[] = {{"player right", 100, 2}, {"player level", 0, 2}, {"player left", -100, 0.25f}};
    for (const Case& c : cases) {
        ResetWorld();
        EnemyRecord& e = Striking(2, 1);
        PlayerAt(c.dx, 12);
        RedFuzzballAttack(e);
        int heading = AngleToPoint(1000, 500, (int)(1000 + c.dx), 500);
        EXPECT_EQ(e.angle, heading) << c.name;
        EXPECT_FLOAT_EQ(e.E_DX, c.speed * CosTable[heading]) << c.name;
        EXPECT_FLOAT_EQ(e.E_DY, c.speed * NegSinTable[heading]) << c.name;
        EXPECT_EQ(e.param, 1) << c.name;
        EXPECT_EQ(e.airborne, 1) << c.name;
    }
}

// Through frames 4..6 it homes on the player at 0.75 over 32 steps; elsewhere it brakes, and
// harder in frames 0..3 with the player within 32 px.
TEST_F(RedFuzzballTest, HomingAndBraking)
{
    struct Case {
        const char* name;
        int frame;
        float playerDx;
        bool homes;
        float brake;
    } cases[] = {
        {"frame 5 homes", 5, -200, true, 1},
        {"frame 7 brakes", 7, -200, false, 0.985f},
        {"frame 3, player far", 3, -200, false, 0.985f},
        {"frame 3, player close", 3, -20, false, 0.985f * 0.95f},
        {"frame 8, player close", 8, -20, false, 0.985f},
    };
    for (const Case& c : cases) {
        ResetWorld();
        EnemyRecord& e = Striking(c.frame, 10);
        e.E_DX = 1;
        e.E_DY = -1;
        PlayerAt(c.playerDx, 12);
        RedFuzzballAttack(e);
        if (c.homes) {
            int heading = WrapHalfDegree(e.angle);
            EXPECT_EQ(heading, 360) << c.name;
            EXPECT_FLOAT_EQ(e.E_DX, ApproachValue(1, 0.75f * CosTable[heading], 32)) << c.name;
            continue;
        }
        float k = c.brake * c.brake * c.brake * c.brake;
        EXPECT_NEAR(e.E_DX, k, 1e-5) << c.name;
        EXPECT_NEAR(e.E_DY, -k, 1e-5) << c.name;
    }
}

// The crosses of a volley: speed 1 along 180 p + 4 e + 90 (e the shooter's steps), set two steps
// ahead, with a mirror flag and a size drawn; the defeat burst's sixteen spread 45 half-degrees
// apart with up to 24 of scatter and a speed of 0.75 .. 1.07.
TEST_F(RedFuzzballTest, CrossesAndDefeatBurst)
{
    EnemyRecord& e = Fuzzball(EnemyTypeRedFuzzball, EnemyStateAttack, 9);
    for (int pattern = 0; pattern < 4; pattern++) {
        ShotRecord& s = Shot(EnemyTypeRedFuzzball, 7);
        int64_t draws = Draws();
        RedFuzzballShotInit(s, pattern);
        EXPECT_EQ(Draws() - draws, 2);
        EXPECT_EQ(s.angle, (180 * pattern + 4 * e.E_TIME + 90) % 720);
        EXPECT_FLOAT_EQ(s.speed, 1);
        EXPECT_FLOAT_EQ(s.vx, CosTable[s.angle]);
        EXPECT_FLOAT_EQ(s.x, X + 2 * s.vx) << "moved ahead two steps";
        EXPECT_FLOAT_EQ(s.y, Y + 2 * s.vy);
        EXPECT_LE(s.param, 1);
        EXPECT_LE(s.work, 8);
    }
    for (int seed = 1; seed <= 10; seed++) {
        SeedRandom(seed);
        for (int pattern = 100; pattern < 116; pattern++) {
            ShotRecord& s = Shot(EnemyTypeRedFuzzball, 7);
            int64_t draws = Draws();
            RedFuzzballShotInit(s, pattern);
            EXPECT_EQ(Draws() - draws, 4) << "speed, angle, mirror, size";
            int off = Off(s.angle, 45 * (pattern - 100));
            EXPECT_GE(off, 0);
            EXPECT_LE(off, 24);
            EXPECT_GE(s.speed, 0.75f);
            EXPECT_LE(s.speed, 1.0701f);
        }
    }
    // A scratch shooter has no steps of its own.
    ShotRecord& s = Shot(EnemyTypeRedFuzzball, 7);
    s.shooterIndex = 999;
    RedFuzzballShotInit(s, 1);
    EXPECT_EQ(s.angle, 270);
}

// Its death through the defeat step bursts into sixteen shots (action 7, patterns 100..115: one
// per 45 half-degrees) and then scores its row's 10 points; a white fuzzball's death fires nothing.
TEST_F(RedFuzzballTest, DeathBurstsThroughTheDefeatStep)
{
    for (uint8_t type : {EnemyTypeRedFuzzball, EnemyTypeWhiteFuzzball}) {
        memset(ShotArray, 0, sizeof ShotArray);
        PointTotal = 0;
        EnemyRecord& e = Fuzzball(type, EnemyStateDefeat, 0);
        e.E_LIFE = 0;
        RunEnemyDefeat(e, 0);
        EXPECT_EQ(e.state, EnemyStateFree) << (int)type;
        EXPECT_EQ(PointTotal, 10) << (int)type;
        ShotRecord* shots[16] = {};
        int n = LiveShots(7, shots, 16);
        if (type != EnemyTypeRedFuzzball) {
            EXPECT_EQ(n, 0);
            continue;
        }
        ASSERT_EQ(n, 16);
        EXPECT_EQ(e.action, 7);
        for (int k = 0; k < 16; k++) {
            EXPECT_EQ(shots[k]->shooterType, EnemyTypeRedFuzzball) << k;
            int off = Off(shots[k]->angle, 45 * k);
            EXPECT_GE(off, 0) << k;
            EXPECT_LE(off, 24) << k;
        }
    }
}

// The body shot sounds the strike; the harmless one is silent.
TEST_F(RedFuzzballTest, BodyShotSounds)
{
    for (int harmless : {0, 1}) {
        ClearSoundEffectFlags();
        ShotRecord& s = Shot(EnemyTypeRedFuzzball, 6);
        s.harmless = (uint8_t)harmless;
        RedFuzzballShotInit(s, 0);
        EXPECT_EQ(SoundEffectPlayedFlags[SoundAct12], !harmless);
        EXPECT_EQ(SoundEffectPlayedFlags[SoundShot09], !harmless);
    }
}

// Frame 6 fires a volley of four crosses 90 degrees apart on every fourth step (ticks only); each
// volley is turned 8 degrees further than the last.
TEST_F(RedFuzzballTest, VolleysTurn)
{
    EnemyRecord& e = Striking(6, 2);
    RedFuzzballAttack(e);
    EXPECT_EQ(LiveShots(7), 0);
    for (int32_t time : {1, 5}) {
        memset(ShotArray, 0, sizeof ShotArray);
        e.E_TIME = time;
        RedFuzzballAttack(e);
        ShotRecord* shots[4];
        ASSERT_EQ(LiveShots(7, shots, 4), 4) << time;
        for (int p = 0; p < 4; p++) {
            EXPECT_EQ(shots[p]->angle, (180 * p + 4 * time + 90) % 720) << time;
            EXPECT_EQ(shots[p]->moves, 1);
        }
    }
    memset(ShotArray, 0, sizeof ShotArray);
    SlowMotion = 8;
    SlowMotionPhase = 3;
    e.E_TIME = 9;
    RedFuzzballAttack(e);
    EXPECT_EQ(LiveShots(7), 0) << "between ticks";
}
