#include <cmath>
#include <string>
#include "core/sprite_sheets.h"
#include "enemies/enemy_types.h"
#include "enemies/types/ufo.h"
#include "tests/render/effect_layer_fixture.h"

namespace {
// The saucer's shot sheets with pictures, the camera at (600, 200), no shake; a saucer in
// record 1 at (1000, 300).
struct UfoShotDrawingTest : EffectLayerTest {
    void SetUp() override
    {
        EffectLayerTest::SetUp();
        for (int sheet : {Sheet_e_ef_28, Sheet_e_ef_45, Sheet_e_ef_47, Sheet_e_ef_55}) Load(sheet, 2);
        CameraX = 600;
        CameraY = 200;
        EnemyRecord& e = EnemyRecords[1];
        e.typeId = EnemyTypeUfo;
        e.state = EnemyStateGround;
        e.E_X = 1000;
        e.E_Y = 300;
    }
    static ShotRecord& Shot(uint8_t kind, uint8_t active, int32_t age, float x = 1000.7f, float y = 320.6f)
    {
        ShotRecord& s = ShotArray[300];
        s = {};
        s.shooterType = EnemyTypeUfo;
        s.owner = ShotOwnerEnemy;
        s.shooterIndex = 1;
        s.kind = kind;
        s.recordIndex = 300;
        s.active = active;
        s.age = age;
        s.x = x;
        s.y = y;
        return s;
    }
    static std::vector<DrawTraceEntry> Drawn()
    {
        TestTraceDraws(1);
        UfoShotDraw(ShotArray[300]);
        std::vector<DrawTraceEntry> draws;
        for (int i = 0; i < TestCountTracedDraws(); i++) draws.push_back(*TestTracedDraw(i));
        TestTraceDraws(0);
        return draws;
    }
    // The tint of a draw made after the shot's drawing: it must be neutral again.
    static int TintAfter()
    {
        TestTraceDraws(1);
        DrawRectangle(0, 0, 1, 1, 0, 1);
        int red = TestTracedDraw(0)->tintRed + TestTracedDraw(0)->tintGreen + TestTracedDraw(0)->tintBlue;
        TestTraceDraws(0);
        return red;
    }
};
}   // namespace

// The charge of an orb or a lance: a tinted, darkening (subtract) glow, then an added core, both
// fading in and shrinking as the charge fills (18 ticks for the orb, 24 for the lance); the tint
// is neutral again afterwards. Orbs well off the screen are not drawn.
TEST_F(UfoShotDrawingTest, Charges)
{
    struct Case {
        const char* name;
        uint8_t kind;
        int32_t age;
        int slowPhase;
        float x;
        int red, green, blue;
        int subtract, add;
        double outer, inner;
    } cases[] = {
        {"orb", UfoOrb, 9, 0, 1000.7f, 255, 160, 0, 80, 127, 9 * 1.7 / 18, 9 * 1.5 / 18},
        {"orb between slowed ticks", UfoOrb, 9, 2, 1000.7f, 255, 160, 0, 84, 134, 8.5 * 1.7 / 18, 8.5 * 1.5 / 18},
        {"orb off the screen", UfoOrb, 9, 0, 1600, 0, 0, 0, 0, 0, 0, 0},
        {"lance", UfoLance, 12, 0, 1000.7f, 0, 192, 255, 80, 127, 12 * 1.7 / 24, 12 * 1.5 / 24},
        {"lance off the screen", UfoLance, 0, 0, 1600, 0, 192, 255, 0, 0, 1.7, 1.5},
    };
    for (const Case& c : cases) {
        SlowMotion = c.slowPhase ? 1 : 0;
        SlowMotionPhase = c.slowPhase;
        ShotRecord& s = Shot(c.kind, 2, c.age, c.x);
        s.angle = 540;
        std::vector<DrawTraceEntry> d = Drawn();
        if (c.outer == 0) {
            EXPECT_TRUE(d.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(d.size(), 2u) << c.name;
        for (const DrawTraceEntry& e : d) {
            EXPECT_EQ(e.image, Handle(Sheet_e_ef_47, 0)) << c.name;
            EXPECT_EQ(e.tintRed, c.red) << c.name;
            EXPECT_EQ(e.tintGreen, c.green) << c.name;
            EXPECT_EQ(e.tintBlue, c.blue) << c.name;
            EXPECT_FLOAT_EQ(e.x[0], (int)c.x - 600) << c.name;
            EXPECT_FLOAT_EQ(e.y[0], 120) << c.name;
        }
        EXPECT_EQ(d[0].blendMode, BlendSubtract) << c.name;
        EXPECT_EQ(d[0].blendParameter, c.subtract) << c.name;
        EXPECT_NEAR(d[0].scale, c.outer, 1e-6) << c.name;
        EXPECT_EQ(d[1].blendMode, BlendAdd) << c.name;
        EXPECT_EQ(d[1].blendParameter, c.add) << c.name;
        EXPECT_NEAR(d[1].scale, c.inner, 1e-6) << c.name;
        EXPECT_EQ(TintAfter(), 3 * 255) << c.name;
    }
}

// A flying orb: after-images at history entries 0, 4, 8 and 12 (each once the orb has flown
// long enough), fainter further back, then the orb itself, opaque.
TEST_F(UfoShotDrawingTest, OrbTrail)
{
    struct Case {
        int32_t age;
        int trail;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {4, 4}, {50, 4}};
    static const int Alpha[4] = {64, 48, 32, 16};
    for (const Case& c : cases) {
        ShotRecord& s = Shot(UfoOrb, 1, c.age);
        s.angle = 100;
        for (int i = 0; i < ShotHistoryLength; i++) {
            s.xHistory[i] = (int16_t)(1000 - 2 * i);
            s.yHistory[i] = (int16_t)(320 + i);
        }
        std::vector<DrawTraceEntry> d = Drawn();
        ASSERT_EQ((int)d.size(), c.trail + 1) << c.age;
        for (int k = 0; k < c.trail; k++) {
            EXPECT_EQ(d[k].blendMode, BlendAlpha) << c.age;
            EXPECT_EQ(d[k].blendParameter, Alpha[k]) << c.age;
            EXPECT_FLOAT_EQ(d[k].x[0], 400 - 8 * k) << c.age;
            EXPECT_FLOAT_EQ(d[k].y[0], 120 + 4 * k) << c.age;
        }
        const DrawTraceEntry& orb = d.back();
        EXPECT_EQ(orb.blendMode, BlendNone) << c.age;
        EXPECT_EQ(orb.blendParameter, 255) << c.age;
        EXPECT_EQ(orb.image, Handle(Sheet_e_ef_45, 1)) << c.age;
        EXPECT_NEAR(orb.scale, 1.2, 1e-9) << c.age;
        EXPECT_NEAR(orb.angle, Turned(640), 1e-6) << c.age;
    }
}

// A flying lance: a beam with a head at its tip, darkening at width 18, then added at width 12;
// the beam reaches from t x 3 x speed behind the lance to t + 24 ahead of it.
TEST_F(UfoShotDrawingTest, LanceBeam)
{
    ShotRecord& s = Shot(UfoLance, 1, 10, 1000, 320);
    s.angle = 0;
    s.speed = 3;
    std::vector<DrawTraceEntry> d = Drawn();
    ASSERT_EQ(d.size(), 4u);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(d[i].image, Handle(Sheet_e_ef_28, 0)) << i;
        EXPECT_EQ(d[i].blendMode, i < 2 ? BlendSubtract : BlendAdd) << i;
        EXPECT_EQ(d[i].blendParameter, i < 2 ? 224 : 255) << i;
    }
    // The beam's quad spans x 1000 - 90 .. 1000 + 34 in the world, 18 then 12 high.
    for (int pass = 0; pass < 2; pass++) {
        const DrawTraceEntry& beam = d[2 * pass];
        float minX = beam.x[0], maxX = beam.x[0], minY = beam.y[0], maxY = beam.y[0];
        for (int i = 1; i < 4; i++) {
            minX = std::fmin(minX, beam.x[i]);
            maxX = std::fmax(maxX, beam.x[i]);
            minY = std::fmin(minY, beam.y[i]);
            maxY = std::fmax(maxY, beam.y[i]);
        }
        EXPECT_NEAR(minX, 910 - 600, 1.01) << pass;
        EXPECT_NEAR(maxX, 1034 - 600, 1.01) << pass;
        EXPECT_NEAR(maxY - minY, pass == 0 ? 18 : 12, 1.01) << pass;
        const DrawTraceEntry& tip = d[2 * pass + 1];
        float tipX = (tip.x[0] + tip.x[1] + tip.x[2] + tip.x[3]) / 4;
        EXPECT_NEAR(tipX, 1034 - 600, 1.01) << pass;
    }
}

// The carrier's bar hangs from 32 px under the saucer to 12 px under the carrier: a flickering
// thin guide at first, 32 wide through the run, narrowing at its end; bombs draw nothing, nor
// does a carrier whose shooter index names no record.
TEST_F(UfoShotDrawingTest, CarrierBar)
{
    struct Case {
        const char* name;
        int32_t age;
        int realFrame;
        int width, firstAlpha, secondAlpha;
    } cases[] = {
        {"guide", 30, 0, 2, 96, 48},
        {"guide flickering", 30, 2, 2, 128, 48},
        {"widening", 55, 0, 2 + (int)(3.75f * 7), 224, 72},
        {"full", 100, 0, 32, 224, 0},
        {"narrowing", 236, 0, 16, 224, 0},
    };
    for (const Case& c : cases) {
        RealFrameCount = c.realFrame;
        ShotRecord& s = Shot(UfoBomb, 2, c.age, 1000, 600);
        s.param = UfoCarrier;
        std::vector<DrawTraceEntry> d = Drawn();
        ASSERT_EQ(d.size(), 2u) << c.name;
        EXPECT_EQ(d[0].image, Handle(Sheet_e_ef_55, 0)) << c.name;
        EXPECT_EQ(d[0].blendMode, BlendAlpha) << c.name;
        EXPECT_EQ(d[0].blendParameter, c.firstAlpha) << c.name;
        EXPECT_EQ(d[1].blendMode, BlendAdd) << c.name;
        EXPECT_EQ(d[1].blendParameter, c.secondAlpha) << c.name;
        int count = 0;
        const TracedVertex* v = TestTracedVertices(0, &count);
        ASSERT_EQ(count, 4) << c.name;
        float minX = v[0].x, maxX = v[0].x, minY = v[0].y, maxY = v[0].y;
        for (int i = 1; i < 4; i++) {
            minX = std::fmin(minX, v[i].x);
            maxX = std::fmax(maxX, v[i].x);
            minY = std::fmin(minY, v[i].y);
            maxY = std::fmax(maxY, v[i].y);
        }
        // Points before the 3D camera: x less the camera, y upward from the screen's bottom.
        EXPECT_NEAR(maxX - minX, c.width, 1e-3) << c.name;
        EXPECT_NEAR((minX + maxX) / 2, 400, 1e-3) << c.name;
        EXPECT_NEAR(maxY, 200 + 450 - 332, 1e-3) << c.name;
        EXPECT_NEAR(minY, 200 + 450 - 612, 1e-3) << c.name;
    }
    ShotRecord& bomb = Shot(UfoBomb, 1, 30);
    EXPECT_TRUE(Drawn().empty()) << "bombs are not drawn";
    bomb.active = 2;
    bomb.param = UfoCarrier;
    bomb.shooterIndex = 64;
    EXPECT_TRUE(Drawn().empty()) << "a carrier without its saucer";
}
