// The stage-1 boss's shot pictures through the draw trace: which cells and blends each shot draws,
// which shots draw nothing, and where the companion's slashes stand.
#include <vector>
#include "core/resources.h"
#include "core/sprite_sheets.h"
#include "platform/graphics.h"
#include "render/render.h"
#include "stage/stage.h"
#include "tests/bosses/boss_rax_shot_fixture.h"

namespace {

struct BossRaxShotDrawingTest : BossRaxShotTest {
    void SetUp() override
    {
        BossRaxShotTest::SetUp();
        ScreenShakeCounter = 0;
    }
    static std::vector<DrawTraceEntry> Draws(ShotRecord& shot) { return BossShotTest::Draws(BossRaxShotDraw, shot); }
    static int Handle(int sheet, int cell) { return SpriteSheetTable[sheet][cell].handle; }
};

// Ring, aimed and fan shots: four cells of their look, the second four from age 56 (when they turn
// or speed up); aimed shots (variant 1) and the fan use the second look.
TEST_F(BossRaxShotDrawingTest, FlyingShotsChangeCellsAtAge56)
{
    struct Case {
        uint8_t action;
        int pattern;
        int32_t age;
        int cell;
    } cases[] = {
        {RaxActionRing, 0, 0, 0},   {RaxActionRing, 0, 7, 3},    {RaxActionRing, 0, 55, 3},
        {RaxActionRing, 0, 56, 4},  {RaxActionRing, 0, 63, 7},   {RaxActionRing, 100, 2, 9},
        {RaxActionRing, 100, 57, 12}, {RaxActionFan, 0, 55, 11}, {RaxActionFan, 0, 56, 12},
    };
    for (const Case& c : cases) {
        Quiet();
        ShotRecord* shot = FireInView(c.action, c.pattern);
        ASSERT_TRUE(shot);
        shot->age = c.age;
        ASSERT_GE(Handle(Sheet_e_ef_15, c.cell), 0) << "the sheet has the cell";
        std::vector<DrawTraceEntry> draws = Draws(*shot);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].image, Handle(Sheet_e_ef_15, c.cell)) << (int)c.action << " age " << c.age;
        EXPECT_EQ(draws[0].blendMode, BlendNone);
        EXPECT_DOUBLE_EQ(draws[0].scale, 1.2);
    }
}

// The dash box, the slash boxes, the orbiting rings and the pillars have no picture of their own;
// of the centre spell only the live sparks are drawn.
TEST_F(BossRaxShotDrawingTest, BoxesRingsAndPillarsDrawNothing)
{
    struct Case {
        uint8_t action;
        int pattern;
        size_t draws;
    } cases[] = {
        {RaxActionHover, 0, 0},
        {RaxActionSlash, 3, 0},
        {RaxActionOrbit, 0, 0},
        {RaxActionCentreSpell, 100, 0},   // a pillar
        {RaxActionCentreSpell, 0, 1},     // a spark
        {RaxActionBeam, 0, 1},            // drawn while it still warns
    };
    for (const Case& c : cases) {
        Quiet();
        ShotRecord* shot = FireInView(c.action, c.pattern);
        ASSERT_TRUE(shot);
        shot->x = CameraX + 400;
        shot->y = CameraY + 200;
        EXPECT_EQ(Draws(*shot).size(), c.draws) << (int)c.action << "/" << c.pattern;
    }
}

// An emitter: its own image multiplied through its mask, then two additive rings that swell and
// fade; its fade scales all three alphas, and its jitter digits shift the point.
TEST_F(BossRaxShotDrawingTest, EmittersDrawMaskedWithTwoAdditiveRings)
{
    struct Case {
        uint8_t active;
        int32_t age;
        int16_t jitter;
        int alphas[3];
        double scales[3];
    } cases[] = {
        {RaxShotWaiting, 0, 22, {255, 96, 48}, {1.0, 1.0, 1.24}},       // u 0, w 16
        {RaxShotWaiting, 40, 0, {255, 72, 24}, {1.0, 1.08, 1.36}},      // u 8, w 24
        {RaxShotFading, 6, 33, {127, 39, 15}, {1.0, 1.06, 1.33}},       // k = 6 / 12: u 6, w 22
    };
    for (const Case& c : cases) {
        Quiet();
        ShotRecord* shot = FireInView(RaxActionEmitterSpell, 104);
        ASSERT_TRUE(shot);
        shot->active = c.active;
        shot->age = c.age;
        shot->work = c.jitter;
        std::vector<DrawTraceEntry> draws = Draws(*shot);
        ASSERT_EQ(draws.size(), 3u);
        int x = (int)shot->x - (int)CameraX + c.jitter / 10 - 2, y = (int)shot->y - (int)CameraY + c.jitter % 10 - 2;
        const int blends[3] = {BlendMultiplyMasked, BlendAdd, BlendAdd};
        for (int i = 0; i < 3; i++) {
            EXPECT_EQ(draws[i].image, Handle(Sheet_e_ef_22, 4)) << "the emitter's own cell";
            EXPECT_EQ(draws[i].blendMode, blends[i]) << "draw " << i;
            EXPECT_EQ(draws[i].blendParameter, c.alphas[i]) << "active " << (int)c.active << " age " << c.age << " draw " << i;
            EXPECT_NEAR(draws[i].scale, c.scales[i], 1e-6) << "draw " << i;
            EXPECT_FLOAT_EQ(draws[i].x[0], (float)x);
            EXPECT_FLOAT_EQ(draws[i].y[0], (float)y);
        }
    }
}

// The companion's cut: cells of its slash sheet in front of the boss's current place at the fixed
// world height, mirrored when the boss faces right, nearly black through the hit stop of a slash
// that knocked the player down.
TEST_F(BossRaxShotDrawingTest, SlashImagesStandInFrontOfTheBoss)
{
    struct Case {
        int16_t variant;
        int32_t age;
        uint8_t bossFacing;
        bool playerDown;
        int hitStop;
        int sheet;
        float ahead, height;
        std::vector<int> cells;
        std::vector<int> blends;
        bool dark;
    } cases[] = {
        {RaxCompanionFirstSlash, 90, 0, false, 0, Sheet_e_ef_30, 160, 225, {0}, {BlendAlpha}, false},
        {RaxCompanionFirstSlash, 95, 1, false, 0, Sheet_e_ef_30, -160, 225, {0, 1}, {BlendMultiplyMasked, BlendAlpha}, false},
        {RaxCompanionFirstSlash, 99, 0, true, 20, Sheet_e_ef_30, 160, 225, {1, 2}, {BlendAlpha, BlendMultiplyMasked}, true},
        {RaxCompanionFirstSlash, 99, 0, true, 0, Sheet_e_ef_30, 160, 225, {1, 2}, {BlendAlpha, BlendMultiplyMasked}, false},
        {RaxCompanionFirstSlash, 99, 0, false, 20, Sheet_e_ef_30, 160, 225, {1, 2}, {BlendAlpha, BlendMultiplyMasked}, false},
        {RaxCompanionFirstSlash, 119, 0, false, 0, Sheet_e_ef_30, 160, 225, {}, {}, false},
        {RaxCompanionSecondSlash, 96, 1, false, 0, Sheet_e_ef_31, -100, 265, {0, 1, 2}, {BlendMultiplyMasked, BlendAlpha, BlendAlpha}, false},
        {RaxCompanionSecondSlash, 120, 0, true, 9, Sheet_e_ef_31, 100, 265, {3}, {BlendMultiplyMasked}, true},
    };
    for (const Case& c : cases) {
        Quiet();
        EnemyRecord& boss = Boss();
        boss.facing = c.bossFacing;
        ShotRecord* shot = FireInView(RaxActionCompanion, 0);
        ASSERT_TRUE(shot);
        shot->param = c.variant;
        shot->age = c.age;
        shot->x = boss.E_X + 900;   // the companion itself has flown elsewhere
        shot->y = -100;
        Player.state = c.playerDown ? PlayerStateKnockedDown : PlayerStateStand;
        GlobalHitStop = c.hitStop;
        std::vector<DrawTraceEntry> draws = Draws(*shot);
        Player.state = PlayerStateStand;
        GlobalHitStop = 0;
        ASSERT_EQ(draws.size(), c.cells.size()) << "variant " << c.variant << " age " << c.age;
        for (size_t i = 0; i < draws.size(); i++) {
            const DrawTraceEntry& d = draws[i];
            EXPECT_EQ(d.image, Handle(c.sheet, c.cells[i])) << "age " << c.age << " draw " << i;
            EXPECT_EQ(d.blendMode, c.blends[i]) << "age " << c.age << " draw " << i;
            EXPECT_FLOAT_EQ(d.x[0], (float)((int)(boss.E_X + c.ahead) - (int)CameraX));
            EXPECT_FLOAT_EQ(d.y[0], (float)((int)c.height - (int)CameraY));
            EXPECT_EQ(d.mirror, c.bossFacing == 0 ? 1 : 0);
            EXPECT_DOUBLE_EQ(d.scale, 1.3);
            EXPECT_EQ(d.tintRed, c.dark ? 8 : 255) << "age " << c.age;
            EXPECT_EQ(d.tintGreen, c.dark ? 0 : 255);
        }
    }
}

// Before the cut the companion draws its glow, its light and the two squares about it.
TEST_F(BossRaxShotDrawingTest, TheCompanionGlowsInsideTwoSquares)
{
    for (int16_t variant : {RaxCompanionAppearing, RaxCompanionWaiting, RaxCompanionFirstSlash, RaxCompanionSecondSlash}) {
        Quiet();
        ShotRecord* shot = FireInView(RaxActionCompanion, 0);
        ASSERT_TRUE(shot);
        shot->param = variant;
        shot->age = 20;
        std::vector<DrawTraceEntry> draws = Draws(*shot);
        ASSERT_GE(draws.size(), 4u) << "variant " << variant;
        EXPECT_EQ(draws[0].image, Handle(Sheet_e_ef_08, 0));
        EXPECT_EQ(draws[0].blendMode, BlendAdd);
        EXPECT_EQ(draws[0].tintBlue, 255);
        EXPECT_EQ(draws[1].image, Handle(Sheet_e_ef_17, 0));
        for (size_t i = 2; i < draws.size(); i++) EXPECT_EQ(draws[i].image, Handle(Sheet_e_ef_34, 0));
    }
    Quiet();
    ShotRecord* shot = FireInView(RaxActionCompanion, 0);
    ASSERT_TRUE(shot);
    shot->param = 5;   // no such step
    EXPECT_TRUE(Draws(*shot).empty());
}

}  // namespace
