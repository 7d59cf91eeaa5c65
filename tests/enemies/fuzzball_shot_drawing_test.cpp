#include "core/sprite_sheets.h"
#include "enemies/enemy_types.h"
#include "tests/render/effect_layer_fixture.h"

namespace {
// The fuzzballs' shot sheets with pictures, the camera at (600, 200), no shake.
struct FuzzballShotDrawingTest : EffectLayerTest {
    void SetUp() override
    {
        EffectLayerTest::SetUp();
        for (int sheet : {Sheet_p_ef_33, Sheet_e_ef_17, Sheet_e_ef_19, Sheet_e_ef_59, Sheet_e_ef_60, Sheet_e_ef_73})
            Load(sheet, 25);
        CameraX = 600;
        CameraY = 200;
    }
    static ShotRecord& Shot(uint8_t type, uint8_t kind, int32_t age, float x = 1000.7f, float y = 500.6f)
    {
        ShotRecord& s = ShotArray[300];
        s = {};
        s.shooterType = type;
        s.owner = ShotOwnerEnemy;
        s.kind = kind;
        s.recordIndex = 300;
        s.active = 1;
        s.age = age;
        s.x = x;
        s.y = y;
        return s;
    }
    static std::vector<DrawTraceEntry> Drawn(void (*draw)(ShotRecord&))
    {
        TestTraceDraws(1);
        draw(ShotArray[300]);
        std::vector<DrawTraceEntry> draws;
        for (int i = 0; i < TestCountTracedDraws(); i++) draws.push_back(*TestTracedDraw(i));
        TestTraceDraws(0);
        return draws;
    }
};
}   // namespace

// A cross: cell age mod 25 of its sheet at the truncated screen point, added with the puff fade
// of 224, along its heading, mirrored by its flag; not drawn once it stops hurting or 80 px off.
TEST_F(FuzzballShotDrawingTest, RedCross)
{
    struct Case {
        const char* name;
        int32_t age;
        uint8_t active;
        float x;
        int16_t mirror;
        int draws, alpha;
    } cases[] = {
        {"young", 10, 1, 1000.7f, 0, 1, 224},
        {"fading", 20, 1, 1000.7f, 1, 1, 124},
        {"no longer hurting", 10, 2, 1000.7f, 0, 0, 0},
        {"80 px off screen", 10, 1, 520, 0, 1, 224},
        {"81 px off screen", 10, 1, 519, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ShotRecord& s = Shot(EnemyTypeRedFuzzball, 7, c.age, c.x);
        s.active = c.active;
        s.angle = 90;
        s.param = c.mirror;
        s.work = 4;
        std::vector<DrawTraceEntry> d = Drawn(RedFuzzballShotDraw);
        ASSERT_EQ((int)d.size(), c.draws) << c.name;
        if (!c.draws) continue;
        EXPECT_EQ(d[0].image, Handle(Sheet_e_ef_19, c.age % 25)) << c.name;
        EXPECT_EQ(d[0].blendMode, BlendAdd) << c.name;
        EXPECT_EQ(d[0].blendParameter, c.alpha) << c.name;
        EXPECT_EQ(d[0].mirror, c.mirror) << c.name;
        EXPECT_FLOAT_EQ(d[0].x[0], (int)c.x - 600) << c.name;
        EXPECT_FLOAT_EQ(d[0].y[0], 300) << c.name;
        EXPECT_NEAR(d[0].scale, 0.75 + 0.08 + 0.01 * c.age, 1e-6) << c.name;
        EXPECT_NEAR(d[0].angle, Turned(630), 1e-6) << c.name;
    }
    Shot(EnemyTypeRedFuzzball, 6, 10);
    EXPECT_TRUE(Drawn(RedFuzzballShotDraw).empty()) << "the body shot is never seen";
}

// The burst: a ring in green between its radii, then the core, and below age 12 the core's flash;
// alpha 224 up to age 8, then 14 per step left; the tint is white again afterwards.
TEST_F(FuzzballShotDrawingTest, GreenBurst)
{
    struct Case {
        int32_t age;
        int draws, alpha, flashAlpha;
    } cases[] = {{2, 3, 224, 160}, {10, 3, 196, 32}, {12, 2, 168, 0}, {23, 2, 14, 0}};
    for (const Case& c : cases) {
        ShotRecord& s = Shot(EnemyTypeGreenFuzzball, 6, c.age);
        s.active = c.age < 8 ? 1 : 2;
        std::vector<DrawTraceEntry> d = Drawn(GreenFuzzballShotDraw);
        ASSERT_EQ((int)d.size(), c.draws) << c.age;
        EXPECT_EQ(d[0].image, Handle(Sheet_e_ef_60, 0)) << c.age;
        EXPECT_EQ(d[0].tintGreen, 224);
        EXPECT_EQ(d[0].tintRed, 0);
        EXPECT_EQ(d[0].blendParameter, c.alpha) << c.age;
        EXPECT_EQ(d[1].image, Handle(Sheet_p_ef_33, 0));
        EXPECT_NEAR(d[1].scale, 0.5 + 0.05 * c.age, 1e-6);
        if (c.draws == 3) {
            EXPECT_EQ(d[2].blendParameter, c.flashAlpha) << c.age;
            EXPECT_NEAR(d[2].scale, 0.2 + 0.2 * c.age, 1e-6);
        }
    }
    TestTraceDraws(1);
    DrawRectangle(0, 0, 1, 1, 0, 1);
    EXPECT_EQ(TestTracedDraw(0)->tintRed, 255);
    TestTraceDraws(0);
}

// The aura's two added layers hold; a puff's alpha-blended and added layers fade after age 16,
// both growing; each cycles its sheet from a cell of its own.
TEST_F(FuzzballShotDrawingTest, GreenAuraAndPuffs)
{
    struct Case {
        const char* name;
        int16_t work, param;
        int32_t age;
        int firstMode, firstAlpha, secondAlpha;
        double firstScale, secondScale;
    } cases[] = {
        {"aura", 1, 8, 10, BlendAdd, 48, 108, 0.66, 0.76},
        {"young puff", 0, 12, 10, BlendAlpha, 48, 80, 0.84, 0.84},
        {"fading puff", 0, 12, 20, BlendAlpha, 35, 53, 0.94, 0.94},
    };
    for (const Case& c : cases) {
        ShotRecord& s = Shot(EnemyTypeGreenFuzzball, 7, c.age);
        s.work = c.work;
        s.param = c.param;
        s.active = c.age >= 16 ? 2 : 1;
        std::vector<DrawTraceEntry> d = Drawn(GreenFuzzballShotDraw);
        ASSERT_EQ((int)d.size(), 2) << c.name;
        EXPECT_EQ(d[0].image, Handle(Sheet_e_ef_59, (300 * 7 + c.age) % 16)) << c.name;
        EXPECT_EQ(d[0].blendMode, c.firstMode) << c.name;
        EXPECT_EQ(d[0].blendParameter, c.firstAlpha) << c.name;
        EXPECT_EQ(d[1].blendMode, BlendAdd) << c.name;
        EXPECT_EQ(d[1].blendParameter, c.secondAlpha) << c.name;
        EXPECT_NEAR(d[0].scale, c.firstScale, 1e-6) << c.name;
        EXPECT_NEAR(d[1].scale, c.secondScale, 1e-6) << c.name;
    }
    Shot(EnemyTypeGreenFuzzball, 7, 10, 1481);
    EXPECT_TRUE(Drawn(GreenFuzzballShotDraw).empty()) << "81 px right of the screen";
}

// The dart draws its four after-images from its history (as many as its age allows) and, near the
// screen, its rim and core; a drop only the rim and core, smaller.
TEST_F(FuzzballShotDrawingTest, BlueDartAndDrops)
{
    struct Case {
        const char* name;
        uint8_t kind;
        int32_t age;
        float x;
        int afterImages, bodies;
        double scale;
    } cases[] = {
        {"dart, old", 6, 10, 1000, 4, 2, 0.75},
        {"dart, age 2", 6, 2, 1000, 2, 2, 0.75},
        {"dart, 65 px off", 6, 10, 1465, 4, 0, 0},
        {"drop", 7, 10, 1000, 0, 2, 0.3},
        {"drop, 64 px off", 7, 10, 1464, 0, 2, 0.3},
    };
    for (const Case& c : cases) {
        ShotRecord& s = Shot(EnemyTypeBlueFuzzball, c.kind, c.age, c.x);
        for (int i = 0; i < ShotHistoryLength; i++) {
            s.xHistory[i] = (int16_t)(900 - i);
            s.yHistory[i] = 400;
        }
        s.param = 20;
        std::vector<DrawTraceEntry> d = Drawn(BlueFuzzballShotDraw);
        ASSERT_EQ((int)d.size(), c.afterImages + c.bodies) << c.name;
        for (int i = 0; i < c.afterImages; i++) {
            EXPECT_EQ(d[i].image, Handle(Sheet_e_ef_17, 1)) << c.name;
            EXPECT_EQ(d[i].blendParameter, 96 - 24 * i) << c.name;
            EXPECT_FLOAT_EQ(d[i].x[0], 300 - 4 * i) << c.name;
        }
        if (!c.bodies) continue;
        const DrawTraceEntry& rim = d[c.afterImages];
        const DrawTraceEntry& core = d[c.afterImages + 1];
        EXPECT_EQ(rim.image, Handle(Sheet_e_ef_17, 2)) << c.name;
        EXPECT_EQ(rim.blendMode, BlendAlpha) << c.name;
        EXPECT_EQ(core.image, Handle(Sheet_e_ef_17, 0)) << c.name;
        EXPECT_EQ(core.blendParameter, 192) << c.name;
        EXPECT_NEAR(core.scale, c.scale, 1e-6) << c.name;
        EXPECT_NEAR(core.angle, Turned((c.age * 8) % 720), 1e-6) << c.name;
    }
}

// The yellow sparks are never culled; every other pair of steps they flare and show mirrored.
TEST_F(FuzzballShotDrawingTest, YellowFlicker)
{
    struct Case {
        uint8_t kind;
        int32_t age;
        int alpha, mirror;
        double scale;
        int spin;
    } cases[] = {
        {7, 1, 16, 0, 1.25, 531}, {7, 2, 80, 1, 1.25, 1062 % 720},
        {6, 3, 112, 1, 0.75, 531 * 300 * 3 % 720}, {6, 4, 64, 0, 0.75, 531 * 300 * 4 % 720},
    };
    for (const Case& c : cases) {
        Shot(EnemyTypeYellowFuzzball, c.kind, c.age, 5000, 5000);
        std::vector<DrawTraceEntry> d = Drawn(YellowFuzzballShotDraw);
        ASSERT_EQ((int)d.size(), 1) << c.age;
        EXPECT_EQ(d[0].image, Handle(Sheet_e_ef_73, 0));
        EXPECT_EQ(d[0].blendMode, BlendAdd);
        EXPECT_EQ(d[0].blendParameter, c.alpha) << c.age;
        EXPECT_EQ(d[0].mirror, c.mirror) << c.age;
        EXPECT_NEAR(d[0].scale, c.scale, 1e-6);
        EXPECT_NEAR(d[0].angle, Turned(c.spin), 1e-6) << c.age;
    }
}
