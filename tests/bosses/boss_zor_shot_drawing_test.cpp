// The stage-5 boss's shot pictures by draw trace: which shots show at all, the star points' rays
// growing and fading, the lasers' warning line and beam, the pillar's column and the sparks that
// grow in.
#include <cmath>
#include <vector>
#include "bosses/zor/zor_shots.h"
#include "core/sprite_sheets.h"
#include "enemies/enemy_shot_drawing.h"
#include "tests/enemies/shot_drawing_fixture.h"

namespace {

struct BossZorShotDrawingTest : ShotDrawingTest {
    int probe = 0;
    void SetUp() override
    {
        ShotDrawingTest::SetUp();
        FillSheets({Sheet_e_ef_100, Sheet_e_ef_101, Sheet_e_ef_110}, 4);
        probe = CreateImage(8, 8, 1);
        ScreenShakeCounter = 0;
    }
    void TearDown() override
    {
        SlowMotion = SlowMotionPhase = 0;
        ShotDrawingTest::TearDown();
    }
    static ShotRecord ZorShot(uint8_t kind, uint8_t active, int32_t age)
    {
        ShotRecord s = Shot(EnemyTypeBossZor, kind, active, age);
        s.recordIndex = 300;
        s.work = 301;   // a point's core
        s.param = 40;
        return s;
    }
    std::vector<DrawTraceEntry> Draws(const ShotRecord& s) { return Draw(BossZorShotDraw, s, probe); }
    static std::vector<DrawTraceEntry> OfSheet(const std::vector<DrawTraceEntry>& draws, int sheet)
    {
        std::vector<DrawTraceEntry> of;
        for (const DrawTraceEntry& d : draws)
            for (int cell = 0; cell < 4; cell++)
                if (d.image == SpriteSheetTable[sheet][cell].handle) of.push_back(d);
        return of;
    }
    static float Side(const DrawTraceEntry& quad, int a, int b)
    {
        return std::hypot(quad.x[b] - quad.x[a], quad.y[b] - quad.y[a]);
    }
};

// The probe after the call is the one draw of a shot that shows nothing.
TEST_F(BossZorShotDrawingTest, OnlyTheShotsWithALookOfTheirOwnAreDrawn)
{
    struct Case {
        const char* name;
        uint8_t kind, active;
        int16_t work;
        bool drawn;
    } cases[] = {
        {"star core", ZorActionStar, ZorStarCorePhase, 0, false},
        {"star point", ZorActionStar, ActiveHitting, 301, true},
        {"fading point", ZorActionStar, ZorPointFading, 301, true},
        {"ray piece", ZorActionStar, ActiveHitting, ZorRayPieceMark, false},
        {"blade", ZorActionDash, ActiveHitting, 0, false},
        {"pillar warning", ZorActionRisingCut, ZorPillarWarning, 0, false},
        {"pillar", ZorActionRisingCut, ActiveHitting, 0, true},
        {"aura", ZorActionQuake, ActiveHitting, 0, false},
        {"fan", ZorActionFan, ActiveHitting, 0, false},
        {"body blow", ZorActionCharge, ActiveHitting, 0, false},
        {"spiral", ZorActionSpiral, ActiveHitting, 0, true},
        {"spark", ZorActionSparks, ActiveHitting, ZorSparkVolley, true},
        {"crash", ZorActionCrash, ActiveHitting, 0, false},
        {"laser emitter", ZorActionLaser, ZorLaserEmitter, 0, true},
        {"beam piece", ZorActionLaser, ActiveHitting, 0, false},
    };
    for (const Case& c : cases) {
        ShotRecord s = ZorShot(c.kind, c.active, 8);
        s.work = c.work;
        EXPECT_EQ(Draws(s).size() > 1, c.drawn) << c.name;
    }
}

// A point: its orb, its blue halo, then its ray twice (96 and 108 px wide) with the beam texture of
// the age, 4 px long up to age 8, growing to 700 at 160: (age - 8) x 696 / 152 + 4.
TEST_F(BossZorShotDrawingTest, APointsRayGrowsWithItsAge)
{
    struct Case {
        int32_t age;
        float length;
    } cases[] = {{0, 4}, {8, 4}, {9, 8}, {84, 352}, {160, 700}, {400, 700}};
    for (const Case& c : cases) {
        std::vector<DrawTraceEntry> draws = Draws(ZorShot(ZorActionStar, ActiveHitting, c.age));
        std::vector<DrawTraceEntry> orbs = OfSheet(draws, Sheet_e_ef_100);
        ASSERT_EQ(orbs.size(), 2u) << c.age;
        EXPECT_EQ(orbs[0].blendParameter, 255);
        EXPECT_DOUBLE_EQ(orbs[0].scale, 1.0);
        EXPECT_EQ(orbs[1].tintRed, 0) << "a blue halo";
        EXPECT_EQ(orbs[1].tintBlue, 255);
        EXPECT_EQ(orbs[1].blendParameter, 48);
        EXPECT_DOUBLE_EQ(orbs[1].scale, 1.5);
        std::vector<DrawTraceEntry> rays = OfSheet(draws, Sheet_e_ef_101);
        ASSERT_EQ(rays.size(), 2u) << c.age;
        const float widths[] = {96, 108};
        for (int k = 0; k < 2; k++) {
            EXPECT_EQ(rays[k].image, SpriteSheetTable[Sheet_e_ef_101][(c.age / 2) % 4].handle) << c.age;
            EXPECT_EQ(rays[k].blendMode, BlendAdd);
            EXPECT_EQ(rays[k].blendParameter, 255);
            EXPECT_EQ(rays[k].tintRed, 255) << "the tint back to white";
            EXPECT_NEAR(Side(rays[k], 0, 1), c.length, 2.0f) << "age " << c.age;
            EXPECT_NEAR(Side(rays[k], 1, 2), widths[k], 2.0f) << "age " << c.age;
        }
    }
}

// A fading point draws one full-length ray that thins and dims over 16 ticks; the width runs on in
// quarter ticks through slow motion.
TEST_F(BossZorShotDrawingTest, AFadingPointsRayThinsAndDims)
{
    struct Case {
        int32_t age;
        int slowMotion, phase;
        int alpha;     // (16 - age) x 255 / 16
        float width;   // (16 - t) x 6
    } cases[] = {{0, 0, 0, 255, 96}, {8, 0, 0, 127, 48}, {8, 4, 2, 127, 45}, {16, 0, 0, 0, 0}, {17, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        SlowMotion = c.slowMotion;
        SlowMotionPhase = c.phase;
        std::vector<DrawTraceEntry> draws = Draws(ZorShot(ZorActionStar, ZorPointFading, c.age));
        EXPECT_TRUE(OfSheet(draws, Sheet_e_ef_100).empty()) << "no orb";
        std::vector<DrawTraceEntry> rays = OfSheet(draws, Sheet_e_ef_101);
        ASSERT_EQ(rays.size(), 1u) << c.age;
        EXPECT_EQ(rays[0].blendParameter, c.alpha) << c.age;
        EXPECT_NEAR(Side(rays[0], 0, 1), 700, 2.0f) << c.age;
        EXPECT_NEAR(Side(rays[0], 1, 2), c.width, 2.0f) << c.age << " phase " << c.phase;
    }
}

// An emitter draws its line 1600 px long twice, the second 1.2 times as thick: 8 px while it warns,
// 80 px while it fires (to age 111), then thinning: (128 - t) x 5.
TEST_F(BossZorShotDrawingTest, AnEmittersLineWarnsThenBurnsThenThins)
{
    struct Case {
        int32_t age;
        float thickness;
    } cases[] = {{0, 8}, {47, 8}, {48, 80}, {111, 80}, {112, 80}, {120, 40}, {128, 0}};
    for (const Case& c : cases) {
        ShotRecord s = ZorShot(ZorActionLaser, ZorLaserEmitter, c.age);
        s.angle = 45;
        std::vector<DrawTraceEntry> lines = OfSheet(Draws(s), Sheet_e_ef_101);
        ASSERT_EQ(lines.size(), 2u) << c.age;
        for (int k = 0; k < 2; k++) {
            EXPECT_EQ(lines[k].blendParameter, 255);
            EXPECT_NEAR(Side(lines[k], 0, 1), 1600, 2.0f) << c.age;
            EXPECT_NEAR(Side(lines[k], 1, 2), c.thickness * (k == 0 ? 1.0f : 1.2f), 2.0f) << c.age << " line " << k;
        }
    }
}

// The pillar's column: cell (age / 2) mod 4 of its sheet, plain alpha, 32 px below the shot; none
// far off the screen.
TEST_F(BossZorShotDrawingTest, ThePillarDrawsItsColumnBelowItself)
{
    for (int32_t age : {0, 3, 6, 9}) {
        ShotRecord pillar = ZorShot(ZorActionRisingCut, ActiveHitting, age);
        std::vector<DrawTraceEntry> draws = OfSheet(Draws(pillar), Sheet_e_ef_110);
        ASSERT_EQ(draws.size(), 1u) << age;
        EXPECT_EQ(draws[0].image, SpriteSheetTable[Sheet_e_ef_110][(age / 2) % 4].handle) << age;
        EXPECT_EQ(draws[0].blendMode, BlendAlpha);
        EXPECT_EQ(draws[0].blendParameter, 255);
        EXPECT_FLOAT_EQ(draws[0].y[0], 250 + 32) << "the shot stands at screen y 250";
    }
    ShotRecord far = ZorShot(ZorActionRisingCut, ActiveHitting, 4);
    far.x = CameraX + 2000;
    EXPECT_EQ(Draws(far).size(), 1u);
}

// A blade's spark grows in over its first 12 ticks (e = t / 12); the other sparks show whole at
// once: (((age / 2) mod 2) x 80 + 128) x e at scale 1.5 - e, then 48 x e at (age mod 4) x 0.1 + 0.6 + 1 - e.
TEST_F(BossZorShotDrawingTest, BladeSparksGrowInOverTwelveTicks)
{
    struct Case {
        int16_t work;
        int32_t age;
        int alphaA, alphaB;
        double scaleA, scaleB;
    } cases[] = {
        {ZorSparkBlade, 6, 104, 24, 1.0, 1.3},
        {ZorSparkBlade, 12, 128, 48, 0.5, 0.6},
        {ZorSparkVolley, 6, 208, 48, 0.5, 0.8},
        {ZorSparkRing, 1, 128, 48, 0.5, 0.7},
    };
    for (const Case& c : cases) {
        ShotRecord s = ZorShot(ZorActionSparks, ActiveHitting, c.age);
        s.work = c.work;
        std::vector<DrawTraceEntry> orbs = OfSheet(Draws(s), Sheet_e_ef_100);
        ASSERT_EQ(orbs.size(), 2u);
        EXPECT_EQ(orbs[0].blendParameter, c.alphaA) << c.work << " age " << c.age;
        EXPECT_EQ(orbs[1].blendParameter, c.alphaB) << c.work << " age " << c.age;
        EXPECT_NEAR(orbs[0].scale, c.scaleA, 1e-6) << c.work << " age " << c.age;
        EXPECT_NEAR(orbs[1].scale, c.scaleB, 1e-6) << c.work << " age " << c.age;
    }
}

}  // namespace
