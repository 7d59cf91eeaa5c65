// The final form's shot pictures by draw trace: only the volley shots and the sparks have a look
// of their own, each a dark print under a bright one, pulsing and fading by quarter ticks in slow
// motion.
#include <vector>
#include "bosses/final/final_shots.h"
#include "core/sprite_sheets.h"
#include "enemies/enemy_shot_drawing.h"
#include "tests/enemies/shot_drawing_fixture.h"

namespace {

struct BossFinalShotDrawingTest : ShotDrawingTest {
    void SetUp() override
    {
        ShotDrawingTest::SetUp();
        FillSheets({Sheet_p_ef_45, Sheet_p_ef_46, Sheet_p_ef_49}, 1);
        ScreenShakeCounter = 0;
    }
    void TearDown() override
    {
        SlowMotion = SlowMotionPhase = 0;
        ShotDrawingTest::TearDown();
    }
    static int Image(int sheet) { return SpriteSheetTable[sheet][0].handle; }
};

TEST_F(BossFinalShotDrawingTest, OnlyVolleyShotsAndSparksAreDrawn)
{
    struct Case {
        const char* name;
        uint8_t kind, active;
        bool drawn;
    } cases[] = {
        {"marker", FinalActionVolley, FinalMarkerWaiting, false},
        {"volley", FinalActionVolley, ActiveHitting, true},
        {"spark", FinalActionSpark, ActiveHitting, true},
        {"fading spark", FinalActionSpark, FinalSparkFading, true},
        {"sweep", FinalActionSweep, FinalSweepFlying, false},
        {"waiting mine", FinalActionSweep, FinalMineWaiting, false},
        {"burst mine", FinalActionSweep, ActiveHitting, false},
        {"storm", FinalActionStorm, ActiveHitting, false},
    };
    for (const Case& c : cases) {
        std::vector<DrawTraceEntry> draws = Draw(BossFinalShotDraw, Shot(EnemyTypeBossFinal, c.kind, c.active, 0));
        EXPECT_EQ(draws.size(), c.drawn ? 2u : 0u) << c.name;
    }
}

// Masked multiply of the dark core, then the bright one added, both at 0.6 turned by the heading;
// the pair steps 160/224 and 224/240 every two frames, quarter frames in slow motion.
TEST_F(BossFinalShotDrawingTest, AVolleyShotPulsesDarkUnderBright)
{
    struct Case {
        int age, slow, phase, dark, bright;
    } cases[] = {{0, 0, 0, 160, 224}, {1, 0, 0, 160, 224}, {2, 0, 0, 224, 240}, {3, 0, 0, 224, 240},
                 {4, 0, 0, 160, 224}, {5, 10, 1, 160, 224}, {5, 10, 2, 224, 240}, {5, 10, 3, 224, 240}};
    for (const Case& c : cases) {
        SlowMotion = c.slow;
        SlowMotionPhase = c.phase;
        std::vector<DrawTraceEntry> draws =
            Draw(BossFinalShotDraw, Shot(EnemyTypeBossFinal, FinalActionVolley, ActiveHitting, c.age));
        ASSERT_EQ(draws.size(), 2u) << c.age;
        EXPECT_EQ(draws[0].image, Image(Sheet_p_ef_46)) << c.age;
        EXPECT_EQ(draws[0].blendMode, BlendMultiplyMasked) << c.age;
        EXPECT_EQ(draws[0].blendParameter, c.dark) << c.age << "/" << c.phase;
        EXPECT_EQ(draws[1].image, Image(Sheet_p_ef_45)) << c.age;
        EXPECT_EQ(draws[1].blendMode, BlendAdd) << c.age;
        EXPECT_EQ(draws[1].blendParameter, c.bright) << c.age << "/" << c.phase;
        for (const DrawTraceEntry& d : draws) {
            EXPECT_DOUBLE_EQ(d.scale, 0.6) << c.age;
            EXPECT_DOUBLE_EQ(d.angle, ShotSpinRadians(100)) << c.age;
            EXPECT_EQ(d.sampling, SamplingBilinear) << c.age;
        }
    }
}

// A spark's size comes from its variant; its fade over 12 ticks scales both prints, smoothly by
// quarter ticks in slow motion.
TEST_F(BossFinalShotDrawingTest, ASparkPrintsDarkThenBrightAndFadesOverTwelveTicks)
{
    struct Case {
        uint8_t active;
        int age, variant, slow, phase, dark, bright;
        double scale;
    } cases[] = {
        {ActiveHitting, 0, 0, 0, 0, 80, 240, 0.4},      {ActiveHitting, 2, 4, 0, 0, 80, 255, 0.6},
        {FinalSparkFading, 0, 2, 0, 0, 80, 240, 0.5},   {FinalSparkFading, 3, 2, 0, 0, 60, 191, 0.5},
        {FinalSparkFading, 2, 2, 0, 0, 66, 212, 0.5},   {FinalSparkFading, 3, 2, 10, 2, 56, 180, 0.5},
        {FinalSparkFading, 12, 2, 0, 0, 0, 0, 0.5},
    };
    for (const Case& c : cases) {
        SlowMotion = c.slow;
        SlowMotionPhase = c.phase;
        ShotRecord s = Shot(EnemyTypeBossFinal, FinalActionSpark, c.active, c.age);
        s.param = (int16_t)c.variant;
        std::vector<DrawTraceEntry> draws = Draw(BossFinalShotDraw, s);
        ASSERT_EQ(draws.size(), 2u) << c.age;
        EXPECT_EQ(draws[0].blendMode, BlendMultiplyMasked);
        EXPECT_EQ(draws[0].blendParameter, c.dark) << (int)c.active << "/" << c.age;
        EXPECT_EQ(draws[1].blendMode, BlendAdd);
        EXPECT_EQ(draws[1].blendParameter, c.bright) << (int)c.active << "/" << c.age;
        for (const DrawTraceEntry& d : draws) {
            EXPECT_EQ(d.image, Image(Sheet_p_ef_49));
            EXPECT_NEAR(d.scale, c.scale, 1e-9) << c.variant;
            EXPECT_DOUBLE_EQ(d.angle, ShotSpinRadians(100));
        }
    }
}

}  // namespace
