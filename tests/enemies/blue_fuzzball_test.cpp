#include "tests/enemies/fuzzball_fixture.h"

namespace {
struct BlueFuzzballTest : FuzzballTest {};
}   // namespace

// Well off screen it does nothing: no spray, no dart; within 60 px of the screen it wakes.
TEST_F(BlueFuzzballTest, AsleepOffScreen)
{
    struct Case {
        const char* name;
        float cameraX;
        bool awake;
    } cases[] = {{"on screen", 600, true}, {"60 px off", 1060, true}, {"61 px off", 1061, false}};
    for (const Case& c : cases) {
        ResetWorld();
        CameraX = c.cameraX;
        EnemyRecord& e = Fuzzball(EnemyTypeBlueFuzzball, EnemyStateMove, 1);
        PlayerAt(3000, 0);
        int64_t draws = Draws();
        BlueFuzzballAct(e);
        EXPECT_EQ(Draws() - draws, c.awake ? 3 : 0) << c.name << ": a drop's speed, angle and spin, or nothing";
    }
}

// The slow bob: once the vertical speed has settled to 0.05 or less it follows the step counter.
TEST_F(BlueFuzzballTest, SlowBob)
{
    struct Case {
        float dy;
        int32_t time;
        bool bobs;
    } cases[] = {{0, 10, true}, {0.05f, 7, true}, {-1, 7, false}};
    for (const Case& c : cases) {
        ResetWorld();
        EnemyRecord& e = Fuzzball(EnemyTypeBlueFuzzball, EnemyStateGround, c.time);
        e.E_DY = c.dy;
        BlueFuzzballAct(e);
        float eased = ApproachValue(c.dy, 0, 48);
        float expected = c.bobs ? 0.05f * NegSinTable[(c.time * 12) % 720] : eased;
        EXPECT_FLOAT_EQ(e.E_DY, expected) << c.dy;
        EXPECT_FLOAT_EQ(e.E_Y, Y + 4 * expected);
    }
}

// A drop: speed 2 .. 2.7 along 120 + 60 p + 0..60, two steps ahead, a spin drawn, never marking.
TEST_F(BlueFuzzballTest, SprayDropSetUp)
{
    for (int pattern : {0, 1}) {
        for (int seed = 1; seed <= 10; seed++) {
            SeedRandom(seed);
            ClearSoundEffectFlags();
            ShotRecord& s = Shot(EnemyTypeBlueFuzzball, 7);
            int64_t draws = Draws();
            BlueFuzzballShotInit(s, pattern);
            EXPECT_EQ(Draws() - draws, 3);
            EXPECT_GE(s.angle, 120 + 60 * pattern);
            EXPECT_LE(s.angle, 180 + 60 * pattern);
            EXPECT_GE(s.speed, 2.0f);
            EXPECT_LE(s.speed, 2.7001f);
            EXPECT_FLOAT_EQ(s.x, X + 2 * s.vx);
            EXPECT_LE(s.param, 24);
            EXPECT_EQ(s.unmarkedGraze, 1);
            EXPECT_TRUE(SoundEffectPlayedFlags[SoundAct01]);
        }
    }
}

// A drop slows sideways by 0.995 per quarter step and falls by 0.12 a frame (0.03 a slowed step),
// then moves; it ends at 96 steps, and on touching terrain splashes and ends.
TEST_F(BlueFuzzballTest, DropFlight)
{
    for (int slowed : {0, 1}) {
        SlowMotion = slowed ? 8 : 0;
        ShotRecord& s = Shot(EnemyTypeBlueFuzzball, 7);
        s.vx = 1;
        s.vy = -1;
        BlueFuzzballShotMove(s);
        float k = slowed ? 0.995f : 0.995f * 0.995f * 0.995f * 0.995f;
        float vy = slowed ? -0.97f : -0.88f;
        EXPECT_NEAR(s.vx, k, 1e-6) << slowed;
        EXPECT_FLOAT_EQ(s.vy, vy) << slowed;
        EXPECT_FLOAT_EQ(s.x, X + (slowed ? 1 : 4) * s.vx) << slowed;
        EXPECT_EQ(s.active, 1);
    }
    SlowMotion = 0;
    ShotRecord& s = Shot(EnemyTypeBlueFuzzball, 7);
    s.age = 96;
    BlueFuzzballShotMove(s);
    EXPECT_EQ(s.active, 0);
    for (uint8_t kind : {6, 7}) {
        ClearEffectRecords();
        ShotRecord& t = Shot(EnemyTypeBlueFuzzball, kind);
        t.active = 9;
        t.vx = 3;
        int64_t draws = Draws();
        BlueFuzzballShotMove(t);
        EXPECT_EQ(t.active, 0) << (int)kind;
        EXPECT_FLOAT_EQ(t.x, X) << "no move after the contact";
        EXPECT_EQ(CountEffects(43), 1) << (int)kind;
        EXPECT_EQ(Draws() - draws, 4);
    }
}

// The dart flies at 4 toward the player, trails droplets on odd ages (ticks only) and ends at 48.
TEST_F(BlueFuzzballTest, Dart)
{
    PlayerAt(-300, -300);
    ClearSoundEffectFlags();
    ShotRecord& s = Shot(EnemyTypeBlueFuzzball, 6);
    BlueFuzzballShotInit(s, 0);
    EXPECT_EQ(s.angle, 270);
    EXPECT_FLOAT_EQ(s.vx, 4 * CosTable[270]);
    EXPECT_TRUE(SoundEffectPlayedFlags[SoundAct12] && SoundEffectPlayedFlags[SoundShot07]);
    struct Case {
        int32_t age;
        int phase;
        int effects;
        uint8_t active;
    } cases[] = {{1, 0, 1, 1}, {2, 0, 0, 1}, {3, 2, 0, 1}, {47, 0, 1, 1}, {48, 0, 0, 0}};
    for (const Case& c : cases) {
        ClearEffectRecords();
        SlowMotion = c.phase ? 8 : 0;
        SlowMotionPhase = c.phase;
        s.active = 1;
        s.age = c.age;
        float x = s.x;
        BlueFuzzballShotMove(s);
        EXPECT_EQ(CountEffects(43), c.effects) << c.age;
        EXPECT_EQ(s.active, c.active) << c.age;
        EXPECT_FLOAT_EQ(s.x, x + (c.phase ? 1 : 4) * s.vx) << c.age;
    }
}

// The dart starts when the player is within 400 px and more than 60 px behind it; otherwise it
// sprays on steps 1, 4, 7 .. of the first 180 of every 300, the two patterns in turn.
TEST_F(BlueFuzzballTest, DartOrSpray)
{
    struct Case {
        const char* name;
        int32_t time;
        float dx, dy;
        bool darts;
        int drops;
    } cases[] = {
        {"61 px behind", 2, 61, 0, true, 0},
        {"60 px behind", 1, 60, 0, false, 1},
        {"in front", 1, -100, 0, false, 1},
        {"behind but 400 px away", 1, 320, 240, false, 1},
        {"behind, 399 px away", 2, 320, 239, true, 0},
        {"step 2", 2, -100, 0, false, 0},
        {"step 178", 178, -100, 0, false, 1},
        {"step 181", 181, -100, 0, false, 0},
        {"step 301", 301, -100, 0, false, 1},
    };
    for (const Case& c : cases) {
        ResetWorld();
        memset(ShotArray, 0, sizeof ShotArray);
        EnemyRecord& e = Fuzzball(EnemyTypeBlueFuzzball, EnemyStateMove, c.time);
        PlayerAt(c.dx, c.dy);
        BlueFuzzballAct(e);
        EXPECT_EQ(e.state, c.darts ? EnemyStateAttack : EnemyStateMove) << c.name;
        EXPECT_EQ(LiveShots(7), c.drops) << c.name;
    }
}

// The attack flashes on its first step and lets the dart go on frame 6.
TEST_F(BlueFuzzballTest, AttackFiresTheDart)
{
    EnemyRecord& e = Fuzzball(EnemyTypeBlueFuzzball, EnemyStateAttack, 1);
    e.action = 6;
    BlueFuzzballAttack(e);
    EXPECT_EQ(CountEffects(91), 1);
    e.frame = 6;
    BlueFuzzballAttack(e);
    EXPECT_EQ(LiveShots(6), 1);
}
