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

// Farther than 60 px off the screen the fairy waits: no bob, no motion, no draw, no attack.
TEST_F(BlueFairyTest, WaitsOffScreen)
{
    struct Case {
        const char* name;
        float x, y;
        bool acts;
    } cases[] = {
        {"on screen", 400, 200, true},
        {"right at the margin", 860, 200, true},
        {"past the right margin", 861, 200, false},
        {"past the left margin", -61, 200, false},
        {"above", 400, -61, false},
        {"below at the margin", 400, 510, true},
        {"below", 400, 511, false},
    };
    for (const Case& c : cases) {
        EnemyRecord& e = Fairy(EnemyTypeBlueFairy, EnemyStateGround, 35);
        CameraX = 500;
        CameraY = 100;
        e.E_X = 500 + c.x;
        e.E_Y = 100 + c.y;
        e.E_DX = 0.5f;
        Player.x = e.E_X + 30;   // in front, in fan range
        Player.y = e.E_Y;
        int64_t draws = TestCountRandomDraws();
        BlueFairyAct(e);
        EXPECT_EQ(e.E_DX, 0) << c.name;
        EXPECT_EQ(e.E_DY != 0, c.acts) << c.name << ": the bob";
        EXPECT_EQ(e.state == EnemyStateAttack, c.acts) << c.name;
        EXPECT_EQ(TestCountRandomDraws() - draws, 0) << c.name << ": an attack takes the hover's place";
    }
}

// From tick 24 of every hover the fairy answers a player in front within 350 and from 150 above
// to 300 below: with the fan inside 64 x 64, else with the ball.
TEST_F(BlueFairyTest, HoverAnswersByDistance)
{
    struct Case {
        const char* name;
        int32_t time;
        uint8_t facing;
        float dx, dy;
        int attack;
    } cases[] = {
        {"too early", 23, 0, 100, 0, -1},
        {"ball", 24, 0, 349, 0, 0},
        {"ball much later", 400, 1, -200, 299, 0},
        {"fan", 24, 0, 63, -63, 2},
        {"fan at its x", 30, 0, 0, 0, 2},
        {"ball beside the fan's reach", 30, 1, -64, 0, 0},
        {"too high", 30, 0, 100, -150, -1},
        {"too far", 30, 1, -350, 0, -1},
        {"behind", 30, 1, 100, 0, -1},
    };
    for (const Case& c : cases) {
        SeedRandom(3);
        EnemyRecord& e = Fairy(EnemyTypeBlueFairy, EnemyStateGround, c.time);
        CameraX = 600;
        CameraY = 300;
        e.facing = c.facing;
        PlayerAt(c.dx, c.dy);
        BlueFairyAct(e);
        if (c.attack < 0) {
            EXPECT_NE(e.state, EnemyStateAttack) << c.name;
        } else {
            EXPECT_EQ(e.state, EnemyStateAttack) << c.name;
            EXPECT_EQ(e.attackNumber, c.attack) << c.name;
        }
    }
}

// On a tick from step 24 a R(64) of 1 starts the look-back when the player is behind or far;
// otherwise the draw changes nothing. The blue fairy never walks.
TEST_F(BlueFairyTest, RandomLookBack)
{
    for (bool far : {true, false}) {
        SeedRandom(21);
        EnemyRecord& e = Fairy(EnemyTypeBlueFairy, EnemyStateGround, 24);
        CameraX = 600;
        CameraY = 300;
        e.facing = 1;
        PlayerAt(far ? -401 : -351, 0);   // in front, beyond the ball's reach
        int ones = 0;
        for (int frame = 0; frame < 2000 && e.state == EnemyStateGround; frame++) {
            int64_t before = TestCountRandomDraws();
            BlueFairyAct(e);
            EXPECT_EQ(TestCountRandomDraws() - before, 1);
            if (e.state == EnemyStateGround) e.E_TIME = 24;
            ones++;
        }
        EXPECT_EQ(e.state, far ? EnemyStateAttack : EnemyStateGround) << far;
        if (far) {
            EXPECT_EQ(e.attackNumber, 1);
        }
        EXPECT_GT(ones, 1);
    }
    EnemyRecord& e = Fairy(EnemyTypeBlueFairy, EnemyStateMove, 200);
    e.E_DX = 1;
    BlueFairyAct(e);
    EXPECT_EQ(e.state, EnemyStateMove);
    EXPECT_EQ(e.E_X, 1000) << "no walk";
}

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

// The fan attack recoils at 2.25 and fires four shots on step 1 of frame 3, which leave at 30 and
// 70 half-degrees either side of the facing direction.
TEST_F(BlueFairyTest, FanAttackAndAngles)
{
    TypeSlotMap[EnemyTypeBlueFairy] = 4;
    BlueFairyDefineActions(4);
    BlueFairyDefineFrames(4);
    for (uint8_t facing : {0, 1}) {
        memset(ShotArray, 0, sizeof ShotArray);
        EnemyRecord& e = Fairy(EnemyTypeBlueFairy, EnemyStateAttack, 0);
        e.attackNumber = 2;
        e.action = 8;
        e.facing = facing;
        BlueFairyAttack(e);
        EXPECT_NEAR(e.E_DX, (facing ? 2.25f : -2.25f) * std::pow(0.98f, 4), 1e-5);
        e.frame = 3;
        e.E_TIME = 1;
        BlueFairyAttack(e);
        const int right[4] = {30, 690, 70, 650}, left[4] = {390, 330, 430, 290};
        int n = 0;
        for (const ShotRecord& s : ShotArray) {
            if (!s.active) continue;
            ASSERT_LT(n, 4);
            int angle = facing ? left[n] : right[n];
            EXPECT_EQ(s.angle, angle) << (int)facing << " shot " << n;
            EXPECT_FLOAT_EQ(s.vx, 4.0f * CosTable[angle]);
            EXPECT_FLOAT_EQ(s.vy, 4.0f * NegSinTable[angle]);
            EXPECT_EQ(s.kind, 8);
            n++;
        }
        EXPECT_EQ(n, 4) << (int)facing;
    }
}

// The look-back returns to the hover after 120 steps, turning to a player within 224 px; a
// player in front is answered with the fan up close or the ball within 300, at any height.
TEST_F(BlueFairyTest, LookBack)
{
    struct Case {
        const char* name;
        int32_t time;
        float dx, dy;
        uint8_t state;
        int attack;
        uint8_t facing;
    } cases[] = {
        {"watching", 119, 100, 0, EnemyStateAttack, 1, 1},
        {"turns and answers at once", 120, 223, 0, EnemyStateAttack, 0, 0},
        {"back to the hover, not turned", 120, 224, 0, EnemyStateGround, -1, 1},
        {"back to the hover, player above", 120, 0, -500, EnemyStateGround, -1, 1},
        {"fan", 50, -63, 63, EnemyStateAttack, 2, 1},
        {"ball, far below", 50, -299, 1000, EnemyStateAttack, 0, 1},
        {"too far for the ball", 50, -300, 0, EnemyStateAttack, 1, 1},
    };
    for (const Case& c : cases) {
        EnemyRecord& e = Fairy(EnemyTypeBlueFairy, EnemyStateAttack, c.time);
        e.attackNumber = 1;
        e.action = 7;
        e.facing = 1;
        PlayerAt(c.dx, c.dy);
        BlueFairyAttack(e);
        EXPECT_EQ(e.state, c.state) << c.name;
        if (c.attack >= 0) {
            EXPECT_EQ(e.attackNumber, c.attack) << c.name;
        }
        EXPECT_EQ(e.facing, c.facing) << c.name;
    }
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
