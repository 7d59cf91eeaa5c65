/*
 * Checks the fairy shot drawing routines against recorded draw calls. SetUp fills the shot sheets
 * these routines read. Each test builds a shot with Shot(...), runs a draw routine through the
 * fixture's Draw and passes the trace to ExpectDraws. ExpectDraws compares the trace, in order,
 * with a list of expected draws: the image handle taken from SpriteSheetTable, blend mode and
 * parameter, position, scale, angle, mirror, transparency and, optionally, sampling.
 */
#include <cmath>
#include <vector>
#include "core/resources.h"
#include "core/sprite_sheets.h"
#include "enemies/enemy_types.h"
#include "platform/graphics.h"
#include "tests/enemies/shot_drawing_fixture.h"

namespace {
// Pi/360 radians, so n * HalfDegree is n half-degrees; for example, 620 * HalfDegree is 310
// degrees.
const double HalfDegree = 3.14159265358979323846 / 360.0;
// One step of a 256-step circle; for example, 24 steps are 33.75 degrees.
const double Step256 = 3.14159265358979323846 / 128.0;

// Small pictures in the shot sheets.
struct FairyShotDrawingTest : ShotDrawingTest {
    void SetUp() override
    {
        // The base set-up must run before the sheets are filled, so the filled sheets are what the
        // draws below look up.
        ShotDrawingTest::SetUp();
        FillSheets({Sheet_e_ef_02, Sheet_e_ef_03, Sheet_e_ef_17, Sheet_e_ef_19, Sheet_e_ef_37, Sheet_e_ef_72,
                    Sheet_e_ef_97},
                   25);
    }
};

// One expected draw. Sheet and cell give the image through SpriteSheetTable, alpha is the trace's
// blend parameter, angle is in radians and mirror is the trace's flag.
struct Expected {
    int sheet, cell;
    int blend, alpha;
    float x, y;
    double scale, angle;
    int mirror;
};

// A sampling of -1 skips the sampling check. The ASSERT on size ends the check before indexing if
// the counts differ. Positions are compared exactly as floats, so the expected x and y must be
// exactly what the routine computes, while scale and angle allow 1e-6.
void ExpectDraws(const char* name, const std::vector<DrawTraceEntry>& draws, const std::vector<Expected>& expected,
                 int sampling = -1)
{
    ASSERT_EQ(draws.size(), expected.size()) << name;
    for (size_t i = 0; i < draws.size(); i++) {
        const DrawTraceEntry& d = draws[i];
        const Expected& e = expected[i];
        EXPECT_EQ(d.image, SpriteSheetTable[e.sheet][e.cell].handle) << name << " draw " << i;
        EXPECT_EQ(d.blendMode, e.blend) << name << " draw " << i;
        EXPECT_EQ(d.blendParameter, e.alpha) << name << " draw " << i;
        EXPECT_EQ(d.x[0], e.x) << name << " draw " << i;
        EXPECT_EQ(d.y[0], e.y) << name << " draw " << i;
        EXPECT_NEAR(d.scale, e.scale, 1e-6) << name << " draw " << i;
        EXPECT_NEAR(d.angle, e.angle, 1e-6) << name << " draw " << i;
        EXPECT_EQ(d.mirror, e.mirror) << name << " draw " << i;
        // Every draw is expected to be drawn as transparent.
        EXPECT_EQ(d.transparent, 1) << name << " draw " << i;
        if (sampling >= 0) {
            EXPECT_EQ(d.sampling, sampling) << name << " draw " << i;
        }
    }
}
}   // namespace

// The orb: trail glows for the ages it has lived, then the rim, its fill and the core; a fading
// orb scales every alpha by (8 - age) / 16 in floats, so it stays visible.
TEST_F(FairyShotDrawingTest, PlainOrb)
{
    // The expected turns are 4 and 16 steps per unit of age: 24 and 96 at age 6 here, and 8 and 32
    // at age 2 below.
    double r1 = 24 * Step256, r2 = 96 * Step256;
    ExpectDraws("live, age 6", Draw(PlainFairyShotDraw, Shot(8, 6, 1, 6)),
                {{Sheet_e_ef_02, 0, BlendAdd, 42, 300, 250, 0.25, r1, 1},
                 {Sheet_e_ef_02, 0, BlendAdd, 31, 260, 250, 0.29, r1, 1},
                 {Sheet_e_ef_02, 0, BlendAdd, 21, 220, 250, 0.33, r1, 1},
                 {Sheet_e_ef_02, 0, BlendAdd, 10, 180, 250, 0.37, r1, 1},
                 {Sheet_e_ef_03, 0, BlendMultiplyMasked, 128, 300, 250, 0.5, r1, 1},
                 {Sheet_e_ef_03, 0, BlendAlpha, 224, 300, 250, 0.45, r1, 1},
                 {Sheet_e_ef_02, 0, BlendAdd, 72, 300, 250, 0.23, r2, 1}},
                SamplingBilinear);
    r1 = 8 * Step256;
    r2 = 32 * Step256;
    // The fading alphas are the live ones scaled by k = (8 - 2) / 16 = 0.375 and truncated: 42
    // gives 15, 31 gives 11 and 224 gives 84. At age 2 only two trail glows are expected, and
    // sampling is not checked.
    ExpectDraws("fading, age 2: k = 0.375", Draw(PlainFairyShotDraw, Shot(8, 6, 2, 2)),
                {{Sheet_e_ef_02, 0, BlendAdd, 15, 300, 250, 0.25, r1, 1},
                 {Sheet_e_ef_02, 0, BlendAdd, 11, 260, 250, 0.29, r1, 1},
                 {Sheet_e_ef_03, 0, BlendMultiplyMasked, 48, 300, 250, 0.5, r1, 1},
                 {Sheet_e_ef_03, 0, BlendAlpha, 84, 300, 250, 0.45, r1, 1},
                 {Sheet_e_ef_02, 0, BlendAdd, 27, 300, 250, 0.23, r2, 1}});
}

// The bolt: two fading copies along its recorded headings, then the bolt itself.
TEST_F(FairyShotDrawingTest, GreenBolt)
{
    ScreenShakeCounter = 6;   // the shake moves every draw by -3 or 3
    // The offset is read from the same function the drawing uses, so the expected y follows
    // whichever sign the shake takes. Only y moves; x stays at 300.
    int shake = GetScreenShakeOffset();
    // The two copies fade from alpha 64 to 48, and the older copy uses the earlier heading, 616
    // half-degrees against 620.
    ExpectDraws("age 2", Draw(GreenFairyShotDraw, Shot(9, 6, 1, 2)),
                {{Sheet_e_ef_37, 0, BlendAdd, 64, 300, 250.0f + shake, 1.2, 620 * HalfDegree, 0},
                 {Sheet_e_ef_37, 0, BlendAdd, 48, 260, 250.0f + shake, 1.2, 616 * HalfDegree, 0},
                 {Sheet_e_ef_37, 0, BlendAlpha, 255, 300, 250.0f + shake, 1.2, 620 * HalfDegree, 0}},
                SamplingBilinear);
    EXPECT_NE(shake, 0);
}

// The blue fan shot spins and trails; fading, it shrinks and its trail thins; off the screen
// only its trail is drawn. The ball grows through three cells while it forms, pulses, and trails
// once it flies.
TEST_F(FairyShotDrawingTest, BlueFanAndBall)
{
    // Turns an angle the other way round the circle in half-degrees; for example, spin(96) is 624
    // half-degrees, or 312 degrees.
    auto spin = [](double a) { return (720 - std::fmod(a, 720)) * HalfDegree; };
    // The body turns 42 half-degrees per unit of age (126 at age 3, 168 at age 4). Its trail
    // copies step back by 32, grow by 0.1 in scale and lose 24 in alpha each. Here the number of
    // copies equals the age.
    ExpectDraws("fan, age 3", Draw(BlueFairyShotDraw, Shot(10, 8, 1, 3)),
                {{Sheet_e_ef_17, 1, BlendAlpha, 96, 300, 250, 0.85, spin(96), 0},
                 {Sheet_e_ef_17, 1, BlendAlpha, 72, 260, 250, 0.95, spin(64), 0},
                 {Sheet_e_ef_17, 1, BlendAlpha, 48, 220, 250, 1.05, spin(32), 0},
                 {Sheet_e_ef_17, 2, BlendAlpha, 160, 300, 250, 0.75, spin(126), 0},
                 {Sheet_e_ef_17, 0, BlendAdd, 128, 300, 250, 0.75, spin(126), 0}});
    // Fading halves each trail alpha (96 becomes 48) and halves the body's scale from 0.75 to
    // 0.375.
    ExpectDraws("fan fading, age 4", Draw(BlueFairyShotDraw, Shot(10, 8, 2, 4)),
                {{Sheet_e_ef_17, 1, BlendAlpha, 48, 300, 250, 0.85, spin(128), 0},
                 {Sheet_e_ef_17, 1, BlendAlpha, 36, 260, 250, 0.95, spin(96), 0},
                 {Sheet_e_ef_17, 1, BlendAlpha, 24, 220, 250, 1.05, spin(64), 0},
                 {Sheet_e_ef_17, 1, BlendAlpha, 12, 180, 250, 1.15, spin(32), 0},
                 {Sheet_e_ef_17, 2, BlendAlpha, 160, 300, 250, 0.375, spin(168), 0},
                 {Sheet_e_ef_17, 0, BlendAdd, 128, 300, 250, 0.375, spin(168), 0}});
    ShotRecord off = Shot(10, 8, 1, 1);
    off.x = 2000;
    // At x = 2000 the body is skipped and only the single trail copy of age 1 is drawn.
    ExpectDraws("fan off the screen", Draw(BlueFairyShotDraw, off),
                {{Sheet_e_ef_17, 1, BlendAlpha, 96, 300, 250, 0.85, spin(32), 0}});
    // While forming, the cell is 1 at age 7 and 2 at age 40. The additive pulse's alpha changes
    // with age, 21 against 20.
    ExpectDraws("ball forming, age 7", Draw(BlueFairyShotDraw, Shot(10, 6, 2, 7)),
                {{Sheet_e_ef_72, 1, BlendAlpha, 192, 300, 250, 1.0, 0, 0},
                 {Sheet_e_ef_72, 1, BlendAdd, 21, 300, 250, 1.0, 0, 0}});
    ExpectDraws("ball forming, age 40", Draw(BlueFairyShotDraw, Shot(10, 6, 2, 40)),
                {{Sheet_e_ef_72, 2, BlendAlpha, 192, 300, 250, 1.0, 0, 0},
                 {Sheet_e_ef_72, 2, BlendAdd, 20, 300, 250, 1.0, 0, 0}});
    // In flight, two additive trail copies come first, then the body and its pulse.
    ExpectDraws("ball flying, age 2", Draw(BlueFairyShotDraw, Shot(10, 6, 1, 2)),
                {{Sheet_e_ef_72, 2, BlendAdd, 64, 300, 250, 1.0, 0, 0},
                 {Sheet_e_ef_72, 2, BlendAdd, 48, 260, 250, 1.0, 0, 0},
                 {Sheet_e_ef_72, 2, BlendAlpha, 192, 300, 250, 1.0, 0, 0},
                 {Sheet_e_ef_72, 2, BlendAdd, 29, 300, 250, 1.0, 0, 0}});
}

// The white burst turns with its age; slowed frames draw between the ticks.
TEST_F(FairyShotDrawingTest, WhiteBurst)
{
    // The burst turns 28 half-degrees per unit of time. In slow motion, t = 30.5 gives 854 mod 720
    // = 134, and each trail copy is 28 behind.
    ExpectDraws("age 1", Draw(WhiteFairyShotDraw, Shot(11, 8, 1, 1)),
                {{Sheet_e_ef_97, 1, BlendAlpha, 96, 300, 250, 0.6, 28 * HalfDegree, 0},
                 {Sheet_e_ef_97, 2, BlendAlpha, 160, 300, 250, 0.5, 28 * HalfDegree, 0},
                 {Sheet_e_ef_97, 0, BlendAdd, 72, 300, 250, 0.5, 28 * HalfDegree, 0}},
                SamplingBilinear);
    SlowMotion = 10;
    SlowMotionPhase = 2;
    ExpectDraws("age 30 in slow motion: t 30.5", Draw(WhiteFairyShotDraw, Shot(11, 8, 1, 30)),
                {{Sheet_e_ef_97, 1, BlendAlpha, 96, 300, 250, 0.6, 134 * HalfDegree, 0},
                 {Sheet_e_ef_97, 1, BlendAlpha, 72, 260, 250, 0.7, 106 * HalfDegree, 0},
                 {Sheet_e_ef_97, 1, BlendAlpha, 48, 220, 250, 0.8, 78 * HalfDegree, 0},
                 {Sheet_e_ef_97, 1, BlendAlpha, 24, 180, 250, 0.9, 50 * HalfDegree, 0},
                 {Sheet_e_ef_97, 2, BlendAlpha, 160, 300, 250, 0.5, 134 * HalfDegree, 0},
                 {Sheet_e_ef_97, 0, BlendAdd, 72, 300, 250, 0.5, 134 * HalfDegree, 0}});
}

// The veterans draw only their stream sparks and their meteors: a spark grows with its size and
// fades after age 17, mirrored by its own flag; the bomb and the lobs show only through effects.
TEST_F(FairyShotDrawingTest, VeteranShots)
{
    ShotRecord spark = Shot(13, 6, 1, 10);
    // Param sets the spark's size. Work is the mirror flag, so work 1 is expected to draw
    // mirrored.
    spark.param = 20;
    spark.work = 1;
    // At age 10 the cell equals the age, and the scale is 0.5 + 0.15 + 0.4.
    ExpectDraws("spark, age 10", Draw(VeteranFairyOneShotDraw, spark),
                {{Sheet_e_ef_19, 10, BlendAdd, 192, 300, 250, 0.5 + 0.15 + 0.4, 620 * HalfDegree, 1}}, SamplingBilinear);
    spark.age = 20;
    spark.active = 2;
    spark.work = 0;
    // Past age 17, age 20 draws cell 20 with alpha 120 and its scale term falls to 0.05.
    ExpectDraws("spark fading, age 20", Draw(VeteranFairyOneShotDraw, spark),
                {{Sheet_e_ef_19, 20, BlendAdd, 120, 300, 250, 0.5 + 0.05 + 0.4, 620 * HalfDegree, 0}});
    spark.x = -100;
    ExpectDraws("spark off the screen", Draw(VeteranFairyOneShotDraw, spark), {});
    // The bomb and the lob each produce no draw at all.
    ExpectDraws("bomb", Draw(VeteranFairyOneShotDraw, Shot(13, 8, 1, 10)), {});
    ExpectDraws("lob", Draw(VeteranFairyTwoShotDraw, Shot(14, 6, 1, 10)), {});
    // Nearest sampling is set first, so the meteor's bilinear check shows that the draw sets the
    // mode itself.
    SetSamplingMode(SamplingNearest);
    ExpectDraws("meteor forming", Draw(VeteranFairyTwoShotDraw, Shot(14, 8, 2, 0)),
                {{Sheet_e_ef_72, 0, BlendAlpha, 192, 300, 250, 1.0, 0, 0},
                 {Sheet_e_ef_72, 0, BlendAdd, 32, 300, 250, 1.0, 0, 0}},
                SamplingBilinear);
}
