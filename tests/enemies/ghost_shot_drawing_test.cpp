#include <cmath>
#include <vector>
#include "core/resources.h"
#include "core/sprite_sheets.h"
#include "enemies/enemy_types.h"
#include "platform/graphics.h"
#include "tests/enemies/shot_drawing_fixture.h"

namespace {
const double HalfDegree = 3.14159265358979323846 / 360.0;

// Small pictures in "e_ef_36"; cell 3 is the probe that shows the tint a drawing leaves.
struct GhostShotDrawingTest : ShotDrawingTest {
    void SetUp() override
    {
        ShotDrawingTest::SetUp();
        FillSheets({Sheet_e_ef_36}, 4);
    }
    static std::vector<DrawTraceEntry> Draw(void (*draw)(ShotRecord&), ShotRecord s)
    {
        return ShotDrawingTest::Draw(draw, s, SpriteSheetTable[Sheet_e_ef_36][3].handle);
    }
};

struct Expected {
    int cell;
    int blend, alpha;
    float x;
    double scale;
    int angle;   // the HalfDegree heading drawn
};

void ExpectDraws(const std::string& name, const std::vector<DrawTraceEntry>& draws,
                 const std::vector<Expected>& expected, int tintGreen = 255)
{
    ASSERT_EQ(draws.size(), expected.size() + 1) << name;
    for (size_t i = 0; i < expected.size(); i++) {
        const DrawTraceEntry& d = draws[i];
        const Expected& e = expected[i];
        EXPECT_EQ(d.image, SpriteSheetTable[Sheet_e_ef_36][e.cell].handle) << name << " draw " << i;
        EXPECT_EQ(d.blendMode, e.blend) << name << " draw " << i;
        EXPECT_EQ(d.blendParameter, e.alpha) << name << " draw " << i;
        EXPECT_EQ(d.x[0], e.x) << name << " draw " << i;
        EXPECT_EQ(d.y[0], 250) << name << " draw " << i;
        EXPECT_NEAR(d.scale, e.scale, 1e-9) << name << " draw " << i;
        EXPECT_NEAR(d.angle, (720 - e.angle) * HalfDegree, 1e-9) << name << " draw " << i;
        EXPECT_EQ(d.transparent, 1) << name << " draw " << i;
        EXPECT_EQ(d.mirror, 0) << name << " draw " << i;
        EXPECT_EQ(d.tintRed, 255) << name << " draw " << i;
        EXPECT_EQ(d.tintGreen, tintGreen) << name << " draw " << i;
        EXPECT_EQ(d.tintBlue, tintGreen) << name << " draw " << i;
    }
    EXPECT_EQ(draws.back().tintGreen, 255) << name << ": the tint is put back";
}

// The trail: up to four copies at history entries 0, 4, 8, 12, fading 64 to 16, as far as the
// shot's age reaches; then the core, alpha and then additive.
std::vector<Expected> TrailAndCore(int cell, double scale, int copies)
{
    std::vector<Expected> draws;
    for (int i = 0; i < copies; i++) draws.push_back({cell, BlendAlpha, 64 - 16 * i, 300.0f - 40 * i, scale, 100 + 4 * i});
    draws.push_back({cell, BlendAlpha, 224, 300, scale, 100});
    draws.push_back({cell, BlendAdd, 128, 300, scale, 100});
    return draws;
}
}   // namespace

// The white ghost's shot: cell 0 at 0.8, only while it can hit and near the screen (32 px).
TEST_F(GhostShotDrawingTest, WhiteGhostShot)
{
    ExpectDraws("age 6", Draw(WhiteGhostShotDraw, Shot(15, 6, 1, 6)), TrailAndCore(0, 0.8, 4));
    ExpectDraws("age 2", Draw(WhiteGhostShotDraw, Shot(15, 6, 1, 2)), TrailAndCore(0, 0.8, 2));
    ExpectDraws("age 0", Draw(WhiteGhostShotDraw, Shot(15, 6, 1, 0)), TrailAndCore(0, 0.8, 0));
    ExpectDraws("not hitting", Draw(WhiteGhostShotDraw, Shot(15, 6, 2, 6)), {});
    ExpectDraws("another kind", Draw(WhiteGhostShotDraw, Shot(15, 7, 1, 6)), {});
    ShotRecord near = Shot(15, 6, 1, 0);
    near.x = 100.7f + 800 + 31;
    EXPECT_EQ(Draw(WhiteGhostShotDraw, near).size(), 3u) << "within the margin";
    near.x = 100.7f + 800 + 33;
    EXPECT_EQ(Draw(WhiteGhostShotDraw, near).size(), 1u) << "past it";
}

// The red ghost's shots that can mark it are big (cell 0 at 1.5); the unmarkable ones are smaller
// (cell 1 at 1.0) and tinted red, and the tint is put back.
TEST_F(GhostShotDrawingTest, RedGhostShot)
{
    ExpectDraws("marking", Draw(RedGhostShotDraw, Shot(16, 6, 1, 6)), TrailAndCore(0, 1.5, 4));
    ShotRecord unmarkable = Shot(16, 6, 1, 3);
    unmarkable.unmarkedGraze = 1;
    ExpectDraws("unmarkable", Draw(RedGhostShotDraw, unmarkable), TrailAndCore(1, 1.0, 3), 128);
    ExpectDraws("touched terrain", Draw(RedGhostShotDraw, Shot(16, 6, 9, 6)), {});
}

// The earth spirit's volley shot (cell 0) and burst shot (cell 1) at 0.9 while flying; a fading
// one glows out additively by (8 - t) x 16 with the slowed frames in between; a waiting burst shot
// is not drawn; the margin is 24 px.
TEST_F(GhostShotDrawingTest, EarthSpiritShot)
{
    ExpectDraws("volley", Draw(EarthSpiritOneShotDraw, Shot(17, 6, 1, 6)), TrailAndCore(0, 0.9, 4));
    ExpectDraws("burst", Draw(EarthSpiritOneShotDraw, Shot(17, 7, 1, 1)), TrailAndCore(1, 0.9, 1));
    ExpectDraws("fading", Draw(EarthSpiritOneShotDraw, Shot(17, 6, 2, 3)), {{0, BlendAdd, 80, 300, 0.9, 100}});
    SlowMotion = 10;
    SlowMotionPhase = 2;
    ExpectDraws("fading, slowed", Draw(EarthSpiritOneShotDraw, Shot(17, 7, 2, 3)), {{1, BlendAdd, 72, 300, 0.9, 100}});
    SlowMotion = SlowMotionPhase = 0;
    ExpectDraws("faded out", Draw(EarthSpiritOneShotDraw, Shot(17, 6, 2, 8)), {});
    ExpectDraws("waiting", Draw(EarthSpiritOneShotDraw, Shot(17, 7, 3, 10)), {});
    ShotRecord near = Shot(17, 6, 1, 0);
    near.x = 100.7f + 800 + 23;
    EXPECT_EQ(Draw(EarthSpiritOneShotDraw, near).size(), 3u) << "within the margin";
    near.x = 100.7f + 800 + 25;
    EXPECT_EQ(Draw(EarthSpiritOneShotDraw, near).size(), 1u) << "past it";
}
