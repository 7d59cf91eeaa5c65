#include "tests/enemies/fairy_fixture.h"

namespace {
struct WhiteFairyTest : FairyTest {
    static ShotRecord& BurstShot(int pattern)
    {
        ShotRecord& s = FairyShot(EnemyTypeWhiteFairy, 8, 4.0f, 260 + pattern);
        WhiteFairyShotInit(s, pattern);
        return s;
    }
};
const float Grow4 = 1.005f * 1.005f * 1.005f * 1.005f;
const float Slow4 = 0.975f * 0.975f * 0.975f * 0.975f;
}   // namespace

// The burst: the fairy guards until frame 5 and fires a volley of 16 on steps 1, 7, ..., 31 of
// that frame, 96 shots in all, only on ticks.
TEST_F(WhiteFairyTest, BurstOfSixVolleys)
{
    TypeSlotMap[EnemyTypeWhiteFairy] = 5;
    WhiteFairyDefineActions(5);
    WhiteFairyDefineFrames(5);
    EnemyRecord& e = Fairy(EnemyTypeWhiteFairy, EnemyStateAttack, 0);
    e.attackNumber = 2;
    e.action = 8;
    e.frame = 4;
    WhiteFairyAttack(e);
    EXPECT_EQ(e.guardFlash, -2);
    e.guardFlash = 0;
    e.frame = 5;
    int volleys = 0;
    for (int32_t t = 0; t < 90; t++) {
        for (uint8_t phase = 0; phase < 2; phase++) {
            SlowMotion = phase ? 10 : 0;
            SlowMotionPhase = phase;
            int before = LiveShots();
            e.E_TIME = t;
            WhiteFairyAttack(e);
            int fired = LiveShots() - before;
            bool volley = phase == 0 && t < 36 && t % 6 == 1;
            EXPECT_EQ(fired, volley ? 16 : 0) << "step " << t << " phase " << (int)phase;
            volleys += fired == 16;
        }
    }
    EXPECT_EQ(volleys, 6);
    EXPECT_EQ(LiveShots(), 96);
    EXPECT_EQ(e.guardFlash, 0) << "open while it fires";
}

// Two rings of eight: the even patterns at 45 p + 2 G_TIME, the odd ones mirrored, so the rings
// turn with the frame count; the odd ring curves one way, the even one the other.
TEST_F(WhiteFairyTest, RingAnglesFollowTheFrameCount)
{
    struct Case {
        int gTime, pattern;
        uint16_t angle;
        int16_t param;
    } cases[] = {
        {0, 0, 0, 0},   {0, 1, 675, 1}, {0, 2, 90, 0},   {0, 15, 45, 1},
        {10, 0, 20, 0}, {10, 1, 655, 1}, {400, 0, 80, 0}, {400, 3, 505, 1},
    };
    for (const Case& c : cases) {
        G_TIME = c.gTime;
        ShotRecord& s = BurstShot(c.pattern);
        EXPECT_EQ(s.angle, c.angle) << c.gTime << " " << c.pattern;
        EXPECT_EQ(s.param, c.param);
        EXPECT_FLOAT_EQ(s.vx, 4.0f * CosTable[c.angle]);
        EXPECT_FLOAT_EQ(s.vy, 4.0f * NegSinTable[c.angle]);
    }
}

// The burst shots slow down for 24 ticks, then curve by 4 half-degrees a frame (1 in slow motion)
// and speed up until age 128; they end at 224 or on terrain.
TEST_F(WhiteFairyTest, CurvingFlight)
{
    struct Case {
        const char* name;
        int pattern;
        int32_t age;
        uint16_t angle;
        bool slow;
        uint16_t angleAfter;
        float speedFactor;
        uint8_t activeAfter;
    } cases[] = {
        {"slowing", 0, 23, 100, false, 100, Slow4, 1},
        {"curving clockwise", 0, 24, 2, false, 718, Grow4, 1},
        {"curving the other way", 1, 24, 718, false, 2, Grow4, 1},
        {"slow motion", 1, 50, 100, true, 101, 1.005f, 1},
        {"no more speed-up", 0, 128, 100, false, 96, 1.0f, 1},
        {"spent", 0, 224, 100, false, 96, 1.0f, 0},
    };
    for (const Case& c : cases) {
        ShotRecord& s = BurstShot(c.pattern);
        s.age = c.age;
        s.angle = c.angle;
        SlowMotion = c.slow ? 10 : 0;
        WhiteFairyShotMove(s);
        EXPECT_EQ(s.angle, c.angleAfter) << c.name;
        EXPECT_FLOAT_EQ(s.speed, 4.0f * c.speedFactor) << c.name;
        EXPECT_FLOAT_EQ(s.vx, s.speed * CosTable[s.angle]) << c.name;
        EXPECT_FLOAT_EQ(s.x, 1000 + (c.slow ? 1 : 4) * s.vx) << c.name;
        EXPECT_EQ(s.active, c.activeAfter) << c.name;
    }
    ShotRecord& s = BurstShot(0);
    s.active = 9;
    WhiteFairyShotMove(s);
    EXPECT_EQ(s.active, 0) << "ends on terrain";
    EXPECT_EQ(s.x, 1000);
}
