#include <cmath>
#include <vector>
#include "tests/enemies/fairy_fixture.h"

namespace {
struct BlueFairyTest : FairyTest {
    void SetUp() override
    {
        FairyTest::SetUp();
        Config.seVolume = 10;
        ClearSoundEffectFlags();
    }
    static ShotRecord& Shot(uint8_t kind, float speed = 0)
    {
        return FairyShot(EnemyTypeBlueFairy, kind, speed);
    }
    static int Count(int type, EffectRange range)
    {
        int n = 0;
        for (int i = range.first; i <= range.last; i++) n += Effects[i].active && Effects[i].type == type;
        return n;
    }
};
}   // namespace

// The ball attack guards and turns to the player through frames 0..2; the wind-up at frame 2,
// step 38 brings the stage-2 line about the ball once, only in the story and boss practice and
// only while no other talk runs; its flag is set in every mode.
TEST_F(BlueFairyTest, BallAttackAndItsLineOnce)
{
    struct Case {
        const char* name;
        int stage, area;
        uint8_t extraMode;
        int scenarioPart;
        uint8_t flagBefore;
        bool opens;
        uint8_t flagAfter;
    } cases[] = {
        {"story", 2, 0, ExtraModeNone, 0, 0, true, 1},
        {"boss practice", 2, 0, ExtraModeBossPractice, 0, 0, true, 1},
        {"score attack: silently", 2, 0, ExtraModeScoreAttack, 0, 0, false, 1},
        {"another talk runs", 2, 0, ExtraModeNone, 5, 0, false, 1},
        {"shown before", 2, 0, ExtraModeNone, 0, 1, false, 1},
        {"another area", 2, 1, ExtraModeNone, 0, 0, false, 0},
        {"another stage", 3, 0, ExtraModeNone, 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        StageNumber = c.stage;
        AreaNumber = c.area;
        ExtraMode = c.extraMode;
        ScenarioPart = c.scenarioPart;
        OneShotLineFlags[5] = c.flagBefore;
        ClearEffectRecords();
        EnemyRecord& e = Fairy(EnemyTypeBlueFairy, EnemyStateAttack, 38);
        e.attackNumber = 0;
        e.action = 6;
        e.frame = 2;
        PlayerAt(-50, 0);
        BlueFairyAttack(e);
        EXPECT_EQ(e.facing, 1) << c.name;
        EXPECT_EQ(e.guardFlash, -2) << c.name;
        EXPECT_EQ(CountEffects(116), 1) << c.name;
        EXPECT_EQ(ScenarioPart, c.opens ? 5 : c.scenarioPart) << c.name;
        EXPECT_EQ(OneShotLineFlags[5], c.flagAfter) << c.name;
    }
    ExtraMode = ExtraModeNone;
}

// The forming ball stays put and throws four motes every fourth tick of its first 36, in front of
// the actors on ages 1, 9, ... and behind them on 5, 13, ...; each mote draws its picture angle,
// parameter, direction and speed in that order.
TEST_F(BlueFairyTest, FormingBallMotes)
{
    struct Case {
        int32_t age;
        uint8_t slowPhase;
        int front, back;
    } cases[] = {
        {1, 0, 4 + 1, 0},   // with the ball's own mote of every eighth tick
        {5, 0, 0, 4},
        {33, 0, 4 + 1, 0},
        {37, 0, 0, 0},
        {41, 0, 1, 0},
        {2, 0, 0, 0},
        {1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        ClearEffectRecords();
        ShotRecord& s = Shot(6);
        BlueFairyShotInit(s, 0);
        EXPECT_EQ(s.active, 2);
        EXPECT_EQ(s.pointHit, 1);
        EXPECT_EQ(s.piercing, 1);
        s.age = c.age;
        SlowMotion = c.slowPhase ? 10 : 0;
        SlowMotionPhase = c.slowPhase;
        BlueFairyShotMove(s);
        EXPECT_EQ(Count(112, FrontLayerRange), c.front) << c.age;
        EXPECT_EQ(Count(112, BackLayerRange), c.back) << c.age;
        EXPECT_EQ(s.x, 1000);
        EXPECT_EQ(s.y, 400);
    }
    SlowMotion = SlowMotionPhase = 0;
    SeedRandom(4);
    ClearEffectRecords();
    ShotRecord& s = Shot(6);
    s.active = 2;
    s.age = 5;
    BlueFairyShotMove(s);
    SeedRandom(4);
    for (int k = 0; k < 4; k++) {
        int drawAngle = RandomInt(255), param = 48 + RandomInt(4), angle = 180 * k + RandomInt(179);
        float speed = 0.75f + 0.05f * 5 + 0.1f * (float)RandomInt(16);
        const EffectRecord& m = Effects[k];
        EXPECT_EQ(m.angle, drawAngle) << k;
        EXPECT_EQ(m.param, param) << k;
        EXPECT_FLOAT_EQ(m.speed, speed) << k;
        EXPECT_FLOAT_EQ(m.vx, speed * CosTable[angle]) << k;
        EXPECT_EQ(m.life, 24);
    }
}

// After 60 ticks the ball is lobbed: it reaches a player to the right in 30 frames, one as far to
// the left only three quarters of the way; it falls at 0.2 per frame up to 6 and vanishes after
// 72 ticks of flight.
TEST_F(BlueFairyTest, BallLaunchAndFlight)
{
    for (float dx : {240.0f, -240.0f, 0.0f}) {
        ShotRecord& s = Shot(6);
        BlueFairyShotInit(s, 0);
        s.age = 59;
        Player.x = 1000 + dx;
        BlueFairyShotMove(s);
        EXPECT_EQ(s.active, 2) << "still forming at 59";
        s.age = 60;
        ClearSoundEffectFlags();
        BlueFairyShotMove(s);
        EXPECT_EQ(s.active, 1);
        EXPECT_EQ(s.age, 0);
        EXPECT_FLOAT_EQ(s.vx, dx / (dx > 0 ? 120.0f : 160.0f)) << dx;
        EXPECT_FLOAT_EQ(s.vy, -3.0f);
        EXPECT_EQ(SoundEffectPlayedFlags[SoundAct01], 1);
        Fairy(EnemyTypeBlueFairy, EnemyStateAir, 0);
        for (int f = 0; f < 30; f++) BlueFairyShotMove(s);
        EXPECT_NEAR(s.x, 1000 + (dx > 0 ? dx : 0.75f * dx), 1e-3) << dx;
    }
    ShotRecord& s = Shot(6);
    s.vy = 5.9f;
    s.age = 10;
    BlueFairyShotMove(s);
    EXPECT_FLOAT_EQ(s.vy, 6.0f);
    EXPECT_FLOAT_EQ(s.y, 424);
    s.age = 71;
    BlueFairyShotMove(s);
    EXPECT_EQ(s.active, 1);
    s.age = 72;
    BlueFairyShotMove(s);
    EXPECT_EQ(s.active, 0) << "vanishes without exploding";
    EXPECT_EQ(CountEffects(115), 0);
}

// A ball in flight whose fairy is knocked back, defeated or gone explodes on the next frame:
// sixteen shards, a shake of at least 24 and its sound.
TEST_F(BlueFairyTest, BallExplodes)
{
    for (uint8_t state : {EnemyStateKnockback, EnemyStateDefeat, EnemyStateFree}) {
        ClearEffectRecords();
        ClearSoundEffectFlags();
        Fairy(EnemyTypeBlueFairy, state, 0);
        ShotRecord& s = Shot(6);
        s.vx = 1;
        BlueFairyShotMove(s);
        EXPECT_EQ(s.active, 9) << (int)state;
        EXPECT_EQ(s.x, 1000) << "it does not move on";
        ScreenShakeCounter = state == EnemyStateFree ? 40 : 3;
        BlueFairyShotMove(s);
        EXPECT_EQ(s.active, 0);
        EXPECT_EQ(Count(115, FrontLayerRange), 16);
        EXPECT_EQ(ScreenShakeCounter, state == EnemyStateFree ? 40 : 24);
        EXPECT_EQ(SoundEffectPlayedFlags[SoundShot04], 1);
    }
    ShotRecord& s = Shot(6);
    s.shooterIndex = 999;
    BlueFairyShotMove(s);
    EXPECT_EQ(s.active, 9) << "a ball without a fairy";
}

// The fan shots slow down between ages 8 and 16, fade in place at 48 and are freed 8 ticks later.
TEST_F(BlueFairyTest, FanShotFlight)
{
    ShotRecord& s = Shot(8, 4.0f);
    BlueFairyShotInit(s, 0);
    float vx = s.vx;
    s.age = 7;
    BlueFairyShotMove(s);
    EXPECT_FLOAT_EQ(s.vx, vx);
    s.age = 8;
    BlueFairyShotMove(s);
    EXPECT_FLOAT_EQ(s.vx, vx * 0.9f * 0.9f * 0.9f * 0.9f);
    s.age = 16;
    BlueFairyShotMove(s);
    EXPECT_FLOAT_EQ(s.vx, vx * 0.9f * 0.9f * 0.9f * 0.9f);
    s.age = 48;
    BlueFairyShotMove(s);
    EXPECT_EQ(s.active, 2);
    EXPECT_EQ(s.age, 0);
    float x = s.x;
    s.age = 7;
    BlueFairyShotMove(s);
    EXPECT_EQ(s.active, 2);
    EXPECT_EQ(s.x, x) << "fading in place";
    s.age = 8;
    BlueFairyShotMove(s);
    EXPECT_EQ(s.active, 0);
}
