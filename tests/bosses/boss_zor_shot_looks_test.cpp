// How the stage-5 boss's orbs look, read from the draw trace: a spiral shot and a star point are an
// orb drawn additively at its own scale, turned by its spin, under a blue halo of 1.5 whose turn is
// the spin times the shot's record, so no two halos turn alike; the tint is white again after.
#include <vector>
#include "bosses/zor/zor_shots.h"
#include "core/sprite_sheets.h"
#include "tests/enemies/shot_drawing_fixture.h"

namespace {

constexpr double Pi = 3.14159265358979;

struct BossZorShotLookTest : ShotDrawingTest {
    int probe = 0;
    void SetUp() override
    {
        ShotDrawingTest::SetUp();
        FillSheets({Sheet_e_ef_100}, 1);
        probe = CreateImage(8, 8, 1);
        ScreenShakeCounter = 0;
    }
    // A heading a as the kit's angle: the image's rightward axis along it.
    static double Turned(int a) { return (720 - a) * Pi / 360; }
};

TEST_F(BossZorShotLookTest, OrbsGlowUnderATurningBlueHalo)
{
    struct Case {
        const char* name;
        uint8_t kind;
        int16_t spin;
        uint16_t record;
        double scale;
        int haloAlpha;
        int haloTurn;   // spin x record mod 720
    } cases[] = {
        {"spiral", ZorActionSpiral, 40, 300, 0.8, 64, 480},
        {"spiral, another record", ZorActionSpiral, 40, 301, 0.8, 64, 520},
        {"star point", ZorActionStar, 100, 7, 1.0, 48, 700},
    };
    for (const Case& c : cases) {
        ShotRecord s = Shot(EnemyTypeBossZor, c.kind, ActiveHitting, 20);
        s.param = c.spin;
        s.recordIndex = c.record;
        s.work = 0;
        std::vector<DrawTraceEntry> draws = Draw(BossZorShotDraw, s, probe);
        std::vector<DrawTraceEntry> orbs;
        for (const DrawTraceEntry& d : draws)
            if (d.image == SpriteSheetTable[Sheet_e_ef_100][0].handle) orbs.push_back(d);
        ASSERT_GE(orbs.size(), 2u) << c.name;
        EXPECT_EQ(orbs[0].blendMode, BlendAdd) << c.name;
        EXPECT_EQ(orbs[0].blendParameter, 255) << c.name;
        EXPECT_EQ(orbs[0].tintBlue + orbs[0].tintGreen + orbs[0].tintRed, 3 * 255) << c.name;
        EXPECT_NEAR(orbs[0].scale, c.scale, 1e-6) << c.name;
        EXPECT_NEAR(orbs[0].angle, Turned(c.spin), 1e-6) << c.name;
        EXPECT_EQ(orbs[1].blendMode, BlendAdd) << c.name;
        EXPECT_EQ(orbs[1].blendParameter, c.haloAlpha) << c.name;
        EXPECT_EQ(orbs[1].tintRed, 0) << c.name;
        EXPECT_EQ(orbs[1].tintGreen, 0) << c.name;
        EXPECT_EQ(orbs[1].tintBlue, 255) << c.name;
        EXPECT_NEAR(orbs[1].scale, 1.5, 1e-6) << c.name;
        EXPECT_NEAR(orbs[1].angle, Turned(c.haloTurn), 1e-6) << c.name;
        const DrawTraceEntry& after = draws.back();
        EXPECT_EQ(after.tintRed + after.tintGreen + after.tintBlue, 3 * 255) << c.name << ": white again";
    }
}

}  // namespace
