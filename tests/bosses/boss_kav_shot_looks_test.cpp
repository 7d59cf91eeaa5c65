// How the stage-4 boss's plainer shots look, read from the draw trace: the bolts' cell by kind, the
// bouncing fan's spinning layers and its colour by bounces, the curse bolt growing while it charges,
// and the bullets' purple glow under their core: each layer's blend, alpha, tint, scale and turn.
#include <cmath>
#include <vector>
#include "core/sprite_sheets.h"
#include "tests/bosses/boss_kav_shot_fixture.h"

namespace {

constexpr double Pi = 3.14159265358979;

struct BossKavShotLookTest : BossKavShotTest {
    void SetUp() override
    {
        BossKavShotTest::SetUp();
        ScreenShakeCounter = 0;
        RealFrameCount = 0;
        SlowMotion = SlowMotionPhase = 0;
        PlaceSummon(KavChainLead, 600, 300, 100);
    }
    static ShotRecord KavShot(uint8_t kind, uint8_t active, int32_t age)
    {
        ShotRecord s = {};
        s.shooterType = EnemyTypeBossKav;
        s.owner = ShotOwnerEnemy;
        s.kind = kind;
        s.active = active;
        s.age = age;
        s.x = CameraX + 400;
        s.y = CameraY + 200;
        s.angle = 100;
        s.recordIndex = EnemyShotFirst;
        return s;
    }
    static int Handle(int sheet, int cell) { return SpriteSheetTable[sheet][cell].handle; }
    // The draws of one call, then a probe draw that shows the tint the call left.
    static std::vector<DrawTraceEntry> Layers(ShotRecord s)
    {
        TestTraceDraws(1);
        BossKavShotDraw(s);
        DrawImageRotated(0, 0, 1.0, 0.0, Handle(Sheet_e_ef_50, 3), 1, 0);
        std::vector<DrawTraceEntry> draws;
        for (int i = 0; i < TestCountTracedDraws(); i++) draws.push_back(*TestTracedDraw(i));
        TestTraceDraws(0);
        return draws;
    }
    // A heading a as the kit's angle: the image's rightward axis along it.
    static double Turned(int a) { return (720 - a) * Pi / 360; }
};

struct Layer {
    int sheet, cell, blend, alpha;
    int red, green, blue;
    double scale, angle;
};

void ExpectLayers(const std::vector<DrawTraceEntry>& draws, const std::vector<Layer>& layers, const char* name)
{
    ASSERT_EQ(draws.size(), layers.size() + 1) << name << ": the layers, then the probe";
    for (size_t i = 0; i < layers.size(); i++) {
        const Layer& l = layers[i];
        const DrawTraceEntry& d = draws[i];
        EXPECT_EQ(d.image, SpriteSheetTable[l.sheet][l.cell].handle) << name << ", layer " << i;
        EXPECT_EQ(d.blendMode, l.blend) << name << ", layer " << i;
        EXPECT_EQ(d.blendParameter, l.alpha) << name << ", layer " << i;
        EXPECT_EQ(d.tintRed, l.red) << name << ", layer " << i;
        EXPECT_EQ(d.tintGreen, l.green) << name << ", layer " << i;
        EXPECT_EQ(d.tintBlue, l.blue) << name << ", layer " << i;
        EXPECT_NEAR(d.scale, l.scale, 1e-5) << name << ", layer " << i;
        EXPECT_NEAR(std::fmod(d.angle + 4 * Pi, 2 * Pi), std::fmod(l.angle + 4 * Pi, 2 * Pi), 1e-5)
            << name << ", layer " << i;
    }
    const DrawTraceEntry& probe = draws.back();
    EXPECT_EQ(probe.tintRed + probe.tintGreen + probe.tintBlue, 3 * 255) << name << ": the tint back to white";
}

TEST_F(BossKavShotLookTest, EachShotDrawsItsLayers)
{
    // The cells drawn are pictures of their own, so a handle names its cell.
    struct SheetCell {
        int sheet, cell;
    } used[] = {{Sheet_e_ef_45, 1}, {Sheet_e_ef_45, 2}, {Sheet_e_ef_48, 1}, {Sheet_e_ef_48, 2},
                {Sheet_e_ef_83, 0}, {Sheet_e_ef_83, 2}, {Sheet_e_ef_92, 0}};
    for (const SheetCell& a : used) {
        ASSERT_GT(Handle(a.sheet, a.cell), 0) << a.sheet << " " << a.cell;
        for (const SheetCell& b : used)
            if (&a != &b) {
                ASSERT_NE(Handle(a.sheet, a.cell), Handle(b.sheet, b.cell));
            }
    }
    constexpr int None = BlendNone, Alpha = BlendAlpha, Add = BlendAdd, Masked = BlendMultiplyMasked;
    int savedTime = G_TIME;
    G_TIME = 30;   // the curse bolt spins 36 a tick: 1080 mod 720 = 360, half a turn
    struct Case {
        const char* name;
        uint8_t kind, active;
        int32_t age;
        int16_t variant;   // the side bolt's segment
        uint8_t evenBounces;
        std::vector<Layer> layers;
    } cases[] = {
        // a bolt: one plain cell at 1.2 along its heading; a side bolt of the chain the other cell
        {"bolt", KavActionChainRide, ActiveHitting, 20, 0, 0, {{Sheet_e_ef_45, 1, None, 255, 255, 255, 255, 1.2, Turned(100)}}},
        {"side bolt", KavActionChainRide, ActiveHitting, 20, 5, 0,
         {{Sheet_e_ef_45, 2, None, 255, 255, 255, 255, 1.2, Turned(100)}}},
        // the fan spins 12 degrees a tick and pulses its glow every second tick; after an odd number of
        // bounces a dark under-layer, after an even number (none too) a red tint on its core
        {"fan, odd bounces, age 2", KavActionFan, ActiveHitting, 2, 1, 0,
         {{Sheet_e_ef_83, 2, Add, 255, 255, 255, 255, 1.0, 48 * Pi / 360},
          {Sheet_e_ef_83, 0, Masked, 128, 255, 255, 255, 1.0, 48 * Pi / 360},
          {Sheet_e_ef_83, 0, Alpha, 255, 255, 255, 255, 1.0, 48 * Pi / 360}}},
        {"fan, even bounces, age 40", KavActionFan, ActiveHitting, 40, 2, 1,
         {{Sheet_e_ef_83, 2, Add, 191, 255, 255, 255, 1.0, 240 * Pi / 360},
          {Sheet_e_ef_83, 0, Alpha, 255, 255, 128, 128, 1.0, 240 * Pi / 360}}},
        // the curse bolt: a dark purple pair, growing over its 48 charging ticks, then full size
        {"curse bolt charging", KavActionLunge, KavShotWaiting, 24, 0, 0,
         {{Sheet_e_ef_92, 0, Alpha, 128, 18, 0, 16, 0.5, Pi}, {Sheet_e_ef_92, 0, Alpha, 128, 18, 0, 16, 0.25, Pi}}},
        {"curse bolt flying", KavActionLunge, ActiveHitting, 3, 0, 0,
         {{Sheet_e_ef_92, 0, Alpha, 152, 18, 0, 16, 1.0, Pi}, {Sheet_e_ef_92, 0, Alpha, 152, 18, 0, 16, 0.5, Pi}}},
        // a bullet: a purple glow, then the plain core, both at 0.8 along its heading
        {"bullet", KavActionCurse, ActiveHitting, 10, 0, 0,
         {{Sheet_e_ef_48, 2, Add, 255, 128, 0, 128, 0.8, Turned(100)},
          {Sheet_e_ef_48, 1, Alpha, 255, 255, 255, 255, 0.8, Turned(100)}}},
    };
    for (const Case& c : cases) {
        ShotRecord s = KavShot(c.kind, c.active, c.age);
        s.param = c.variant;
        s.unmarkedGraze = c.evenBounces;
        ExpectLayers(Layers(s), c.layers, c.name);
    }
    G_TIME = savedTime;
}

}  // namespace
