#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <vector>
#include "../platform/graphics_fixture.h"
#include "bosses/bosses.h"
#include "core/resources.h"
#include "gimmick_fixture.h"
#include "platform/graphics.h"
#include "platform/images.h"
#include "platform/testing.h"

namespace {

constexpr double Pi = 3.14159265358979;

// Every picture a gimmick draws is a small image of its own, so each draw names its picture.
struct GimmickDrawingTest : GraphicsTest {
    int target = -1;
    void SetUp() override
    {
        GraphicsTest::SetUp();
        ResetGimmickWorld();
        memset(BossPhaseTable, 0, sizeof BossPhaseTable);
        BOSS_BATTLETIME = 0;
        for (int sheet : {Sheet_trap00, Sheet_trap01, Sheet_trap03, Sheet_trap04, Sheet_trap05, Sheet_style00,
                          Sheet_font_26, Sheet_p_ef_39, Sheet_p_ef_40, Sheet_emo08})
            for (int cell = 0; cell < 6; cell++) SpriteSheetTable[sheet][cell] = {CreateImage(8, 8, 1), 8, 8};
        for (ImageCell& layer : BackgroundLayers) layer = {CreateImage(64, 128, 1), 64, 128};
        for (ImageCell& chip : ChipTable) chip = {CreateImage(32, 32, 1), 32, 32};
        target = CreateRenderTarget(800, 450, 1);
        SetRenderTarget(target);
        CameraX = 100;
        CameraY = 50;
        ScreenShakeCounter = 0;
    }
    std::vector<DrawTraceEntry> Draw(bool front)
    {
        TestTraceDraws(1);
        if (front) DrawGimmickFrontLayer();
        else DrawGimmicks();
        std::vector<DrawTraceEntry> draws;
        for (int i = 0; i < TestCountTracedDraws(); i++) draws.push_back(*TestTracedDraw(i));
        TestTraceDraws(0);
        return draws;
    }
    static GimmickRecord& Record(int type, float x, float y, int state = 1, int timer = 0)
    {
        GimmickRecord& g = GimmickTable[0];
        g = {};
        g.type = (int16_t)type;
        g.x = x;
        g.y = y;
        g.state = (int16_t)state;
        g.timer = timer;
        return g;
    }
    static int Cell(int sheet, int cell) { return SpriteSheetTable[sheet][cell].handle; }
};

// The snapped trap judders by a pixel on its first steps and again as it closes, and fades over
// its last 16 steps; a disarmed trap opens through trap01's cells.
TEST_F(GimmickDrawingTest, BearTrapJuddersAndFades)
{
    struct Case {
        int state, t, sheet, cell, dy, blend, alpha;
    } cases[] = {
        {1, 0, Sheet_trap00, 0, 0, BlendNone, 255},   {2, 0, Sheet_trap00, 1, 1, BlendAlpha, 255},
        {2, 2, Sheet_trap00, 1, 0, BlendAlpha, 255},  {2, 8, Sheet_trap00, 1, 0, BlendAlpha, 255},
        {2, 23, Sheet_trap00, 2, 0, BlendAlpha, 255}, {2, 28, Sheet_trap00, 3, 1, BlendAlpha, 255},
        {2, 38, Sheet_trap00, 3, 0, BlendAlpha, 255}, {2, 88, Sheet_trap00, 3, 0, BlendAlpha, 127},
        {3, 39, Sheet_trap01, 0, 0, BlendAlpha, 255}, {3, 45, Sheet_trap01, 2, 0, BlendAlpha, 255},
        {3, 90, Sheet_trap01, 5, 0, BlendAlpha, 95},
    };
    for (const Case& c : cases) {
        Record(GimmickBearTrap, 316, 300, c.state, c.t);
        std::vector<DrawTraceEntry> draws = Draw(false);
        ASSERT_EQ(draws.size(), 1u) << c.state << " " << c.t;
        EXPECT_EQ(draws[0].image, Cell(c.sheet, c.cell)) << c.state << " " << c.t;
        EXPECT_FLOAT_EQ(draws[0].x[0], 216);
        EXPECT_FLOAT_EQ(draws[0].y[0], 238 + c.dy) << c.state << " " << c.t;
        EXPECT_EQ(draws[0].blendMode, c.blend);
        EXPECT_EQ(draws[0].blendParameter, c.alpha) << c.state << " " << c.t;
        EXPECT_TRUE(Draw(true).empty());
    }
}

// The cage's back and front bars; its two pieces turn as they fade, the first at half speed.
TEST_F(GimmickDrawingTest, CagePiecesTurnAndFade)
{
    struct Case {
        int state, param, t, back, front;
        double angle;
        int alpha;
    } cases[] = {
        {1, 0, 0, 1, 0, 0, 255},   {2, 0, 5, 1, 0, 0, 255},
        {3, 0, 20, 5, 4, 10 * 0.0087266444, 191}, {3, 1, 20, 3, 2, 20 * 0.0087266444, 191},
        {4, 0, 16, 1, 0, 16 * 0.0087266444, 127},
    };
    for (const Case& c : cases) {
        GimmickRecord& g = Record(GimmickCage, 316, 300, c.state, c.t);
        g.param = (int16_t)c.param;
        for (int front = 0; front < 2; front++) {
            std::vector<DrawTraceEntry> draws = Draw(front);
            ASSERT_EQ(draws.size(), 1u);
            EXPECT_EQ(draws[0].image, Cell(Sheet_trap03, front ? c.front : c.back)) << c.state << " " << c.param;
            EXPECT_NEAR(draws[0].angle, c.angle, 1e-6);
            if (c.state >= 3) {
                EXPECT_EQ(draws[0].blendParameter, c.alpha);
            }
        }
    }
}

TEST_F(GimmickDrawingTest, SpearsByState)
{
    struct Case {
        int param, state, t, back, front;   // cells, -1 none
        int frontSheet;
    } cases[] = {
        {0, 1, 0, 0, -1, Sheet_trap04},  {0, 2, 27, 0, -1, Sheet_trap04}, {0, 2, 28, 1, -1, Sheet_trap04},
        {0, 2, 30, -1, 2, Sheet_trap04}, {0, 2, 32, -1, 3, Sheet_trap04}, {0, 3, 1, -1, 2, Sheet_trap04},
        {0, 3, 3, 1, -1, Sheet_trap04},  {0, 3, 6, 0, -1, Sheet_trap04},  {1, 1, 5, -1, 0, Sheet_trap05},
    };
    for (const Case& c : cases) {
        GimmickRecord& g = Record(GimmickBambooSpears, 316, 300, c.state, c.t);
        g.param = (int16_t)c.param;
        std::vector<DrawTraceEntry> back = Draw(false), front = Draw(true);
        ASSERT_EQ(back.size(), c.back >= 0 ? 1u : 0u) << c.state << " " << c.t;
        ASSERT_EQ(front.size(), c.front >= 0 ? 1u : 0u) << c.state << " " << c.t;
        if (c.back >= 0) {
            EXPECT_EQ(back[0].image, Cell(Sheet_trap04, c.back));
        }
        if (c.front >= 0) {
            EXPECT_EQ(front[0].image, Cell(c.frontSheet, c.front));
        }
    }
}

// Plank (layer 7) turned the other way round from the line's angle, its stand (layer 8) upright
// 40 px below the pivot, and the held seesaw's backdrop piece (layer 6) at a fixed world point.
TEST_F(GimmickDrawingTest, SeesawLayers)
{
    int k = GimmickTest::Line(LineSeesaw, 0, 0, 10, 0);
    GimmickTest::L(k).angle = 40;
    for (int facing : {0, 1}) {
        GimmickRecord& g = Record(GimmickSeesaw, 600, 376);
        g.link = (int16_t)k;
        g.facing = (uint8_t)facing;
        std::vector<DrawTraceEntry> draws = Draw(false);
        ASSERT_EQ(draws.size(), facing == 0 ? 3u : 2u);
        EXPECT_EQ(draws[0].image, BackgroundLayers[8].handle);
        EXPECT_FLOAT_EQ(draws[0].y[0], 376 + 40 - 50);
        EXPECT_DOUBLE_EQ(draws[0].angle, 0);
        EXPECT_EQ(draws[1].image, BackgroundLayers[7].handle);
        EXPECT_FLOAT_EQ(draws[1].y[0], 376 + 8 - 50);
        EXPECT_NEAR(draws[1].angle, 680 * Pi / 360, 1e-9);
        if (facing == 0) {
            EXPECT_EQ(draws[2].image, BackgroundLayers[6].handle);
            EXPECT_FLOAT_EQ(draws[2].x[0], 704 - 100);
            EXPECT_FLOAT_EQ(draws[2].y[0], 735 - 50);
        }
    }
    // The prompt sign joins the held seesaw whose prompt is shown.
    Player.nearSwitch = 1;
    Player.switchIndex = 0;
    GimmickTable[0].facing = 0;
    std::vector<DrawTraceEntry> draws = Draw(false);
    ASSERT_EQ(draws.size(), 7u);
    EXPECT_EQ(draws[3].image, Cell(Sheet_style00, 0));
    EXPECT_FLOAT_EQ(draws[3].x[0], 600 + 88 - 100);
    EXPECT_EQ(draws[3].tintGreen, 128);
    EXPECT_EQ(draws[6].image, Cell(Sheet_font_26, 1));
    EXPECT_EQ(draws[6].tintGreen, 255);
    EXPECT_EQ(draws[6].blendMode, BlendAdd);
}

TEST_F(GimmickDrawingTest, IslandIsLeftOutWhileTheBossHoldsThePlayer)
{
    int k = GimmickTest::Line(LineFloat, 0, 0, 10, 0);
    GimmickTest::L(k).angle = 1350;
    GimmickRecord& g = Record(GimmickFloatingIsland, 500, 600, 4);
    g.link = (int16_t)k;
    std::vector<DrawTraceEntry> draws = Draw(false);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].image, BackgroundLayers[9].handle);
    EXPECT_FLOAT_EQ(draws[0].y[0], 600 + 48 - 50);
    EXPECT_NEAR(draws[0].angle, 4050 * 2 * Pi / 5400, 1e-9);
    BOSS_BATTLETIME = 10;
    Player.state = PlayerStateKnockedDown;
    Player.knockKind = 16;
    Player.stun = 3;
    EXPECT_TRUE(Draw(false).empty());
    Player.stun = 0;
    EXPECT_EQ(Draw(false).size(), 1u);
}

// The stage-4 lift's front half goes in the back pass while the player is at or below its floor
// and in the front pass while above, so the player passes between the halves.
TEST_F(GimmickDrawingTest, Stage4LiftHalvesSplitByThePlayer)
{
    StageNumber = 4;
    int k = GimmickTest::Line(LineSeesaw, 0, 0, 10, 0);
    GimmickTest::L(k).nextLine = 3;
    struct Case {
        float playerY;
        size_t back, front;
    } cases[] = {{500, 2, 0}, {484, 2, 0}, {483, 1, 1}};
    for (const Case& c : cases) {
        GimmickRecord& g = Record(GimmickLift, 400, 500);
        g.link = (int16_t)k;
        Player.y = c.playerY;
        std::vector<DrawTraceEntry> back = Draw(false), front = Draw(true);
        ASSERT_EQ(back.size(), c.back) << c.playerY;
        ASSERT_EQ(front.size(), c.front) << c.playerY;
        EXPECT_FLOAT_EQ(back[0].x[0], 320 - 100);   // left edge of the part
        EXPECT_FLOAT_EQ(back[0].x[1], 404 - 50);
        EXPECT_FLOAT_EQ(back[0].y[2], 0);           // source row of the back half
        const DrawTraceEntry& half = c.back == 2 ? back[1] : front[0];
        EXPECT_FLOAT_EQ(half.y[2], 96);
    }
    // Lock code 1 shows the turning lock; a freed lift shows the open lock and fades it out.
    GimmickTest::L(k).nextLine = 1;
    GimmickTable[0].timer = 15;
    std::vector<DrawTraceEntry> front = Draw(true);
    ASSERT_EQ(front.size(), 2u);
    EXPECT_EQ(front[1].image, Cell(Sheet_emo08, 5));
    EXPECT_DOUBLE_EQ(front[1].scale, 0.75);
    GimmickTest::L(k).nextLine = 0;
    GimmickTable[0].timer = 168;
    front = Draw(true);
    ASSERT_EQ(front.size(), 2u);
    EXPECT_EQ(front[1].image, Cell(Sheet_emo08, 4));
    EXPECT_EQ(front[1].blendParameter, 127);
    GimmickTable[0].timer = 180;
    EXPECT_EQ(Draw(true).size(), 1u);
    // A lock code 2 lift flashes orange on two steps of every 24.
    GimmickTest::L(k).nextLine = 2;
    GimmickTable[0].timer = 49;
    EXPECT_EQ(Draw(false)[0].tintGreen, 128);
    GimmickTable[0].timer = 50;
    EXPECT_EQ(Draw(false)[0].tintGreen, 255);
}

TEST_F(GimmickDrawingTest, FallingBlockOnlyOnStages2And3)
{
    int k = GimmickTest::Line(LineTop, 0, 0, 10, 0);
    for (int stage : {0, 2, 3, 4}) {
        StageNumber = stage;
        GimmickRecord& g = Record(GimmickFallingBlock, 400, 400);
        g.link = (int16_t)k;
        std::vector<DrawTraceEntry> draws = Draw(false);
        ASSERT_EQ(draws.size(), stage == 2 || stage == 3 ? 9u : 0u) << stage;
        if (draws.empty()) continue;
        EXPECT_EQ(draws[0].image, ChipTable[154].handle);
        EXPECT_EQ(draws[4].image, ChipTable[240].handle);
        EXPECT_EQ(draws[8].image, ChipTable[221].handle);
        EXPECT_FLOAT_EQ(draws[8].x[0], 432 - 100);
        EXPECT_FLOAT_EQ(draws[8].y[0], 448 - 50);
        EXPECT_EQ(draws[0].tintRed, 240);
        EXPECT_EQ(draws[0].tintGreen, 210);
    }
}

// The lever of the switch's own group (rows 0 to 2) sits 9 px lower while that group is the
// selected one; group 0 draws nothing.
TEST_F(GimmickDrawingTest, GateSwitchLeverRows)
{
    struct Case {
        int link, selected;
        size_t draws;
        float sourceY, top;
    } cases[] = {{1, 1, 2, 0, 284 + 4}, {2, 1, 2, 32, 284 - 5}, {3, 3, 2, 64, 284 + 4}, {0, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        GimmickRecord& g = Record(GimmickGateSwitch, 316, 300);
        g.link = (int16_t)c.link;
        Player.gateGroup = (uint8_t)c.selected;
        std::vector<DrawTraceEntry> draws = Draw(false);
        ASSERT_EQ(draws.size(), c.draws) << c.link;
        if (draws.empty()) continue;
        EXPECT_EQ(draws[0].image, BackgroundLayers[12].handle);
        EXPECT_FLOAT_EQ(draws[0].y[2], c.sourceY);
        EXPECT_FLOAT_EQ(draws[0].x[1], c.top - 50);
        EXPECT_FLOAT_EQ(draws[1].y[2], 96);   // the base
    }
    // A gate hangs its picture below its lines.
    GimmickRecord& gate = Record(GimmickGate, 216, 300);
    gate.param = 128;
    std::vector<DrawTraceEntry> draws = Draw(false);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].image, BackgroundLayers[11].handle);
    EXPECT_FLOAT_EQ(draws[0].y[0], 300 + 128 + 80 - 50);
}

// A spell in use or a boss declaration dims every gimmick.
TEST_F(GimmickDrawingTest, DimmedWhileASpellOrDeclarationRuns)
{
    struct Case {
        int spell, phase, kind, tint;
    } cases[] = {{0, 0, 0, 255}, {1, 0, 0, 128}, {0, 1, PhaseKindPlain, 255}, {0, 1, PhaseKindTimed, 128}};
    for (const Case& c : cases) {
        Record(GimmickBearTrap, 316, 300);
        GaugeSlots[GaugeSlotSpell].active = (uint8_t)c.spell;
        GaugeSlots[GaugeSlotBossPhase].active = (uint8_t)c.phase;
        GaugeSlots[GaugeSlotBossPhase].row = 2;
        BossPhaseTable[2].kind = (uint8_t)c.kind;
        std::vector<DrawTraceEntry> draws = Draw(false);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].tintRed, c.tint);
        EXPECT_EQ(draws[0].tintBlue, c.tint);
    }
}

// The pillar over a ley line: a shade and a glow; while it pays out it widens and the glow doubles.
TEST_F(GimmickDrawingTest, LeyLinePillar)
{
    struct Case {
        int state, t;
        size_t draws;
        float left, top;   // screen corner of the pillar (no shake)
        int shade;
    } cases[] = {
        {1, 0, 2, 316 - 80 - 100, 316 - 128 - 50, 160},
        {3, 40, 3, 316 - 80 - 100 - 15, 316 - 128 - 50 - 120, 160},   // g = 1 - 64 / 256
        {3, 96, 3, 316 - 80 - 100 - 20, 316 - 128 - 50 - 160, 48},
    };
    ScreenShakeCounter = 30;
    for (const Case& c : cases) {
        Record(GimmickLeyLine, 316, 316, c.state, c.t);
        std::vector<DrawTraceEntry> draws = Draw(true);
        ASSERT_EQ(draws.size(), c.draws) << c.t;
        EXPECT_EQ(draws[0].image, Cell(Sheet_p_ef_40, 0));
        EXPECT_EQ(draws[0].operation, TraceDrawImageStretched);
        EXPECT_EQ(draws[0].blendMode, BlendMultiplyMasked);
        EXPECT_EQ(draws[0].blendParameter, c.shade);
        EXPECT_FLOAT_EQ(draws[0].x[0], c.left) << c.t;
        EXPECT_FLOAT_EQ(draws[0].y[0], c.top) << c.t;
        EXPECT_EQ(draws[1].image, Cell(Sheet_p_ef_39, 0));
        EXPECT_EQ(draws[1].blendMode, BlendAdd);
        EXPECT_TRUE(Draw(false).empty());
    }
}

// Prompts, fires, liquids, switches and rocks are seen through their effects and shots.
TEST_F(GimmickDrawingTest, InvisibleTypesDrawNothing)
{
    const int types[] = {GimmickNone,  GimmickCageSwitch, GimmickRockSwitch,        GimmickRollingRock,     GimmickWildfire,
                         GimmickWater, GimmickMagma,      GimmickWhirlwindPlatform, GimmickWhirlwindSwitch, 25};
    for (int type : types) {
        for (int state = 1; state <= 3; state++) {
            if (type == GimmickWhirlwindSwitch && state == 2) continue;
            Record(type, 316, 300, state);
            EXPECT_TRUE(Draw(false).empty()) << type;
            EXPECT_TRUE(Draw(true).empty()) << type;
        }
    }
    // The awake whirlwind switch shows its sign whether or not the player is near.
    Record(GimmickWhirlwindSwitch, 316, 300, 2);
    EXPECT_EQ(Draw(false).size(), 4u);
}

}   // namespace
