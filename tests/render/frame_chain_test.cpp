/*
 * Tests the frame-drawing chain by tracing its draws or reading back pixels. The fixture resets
 * the player, the boss phase and area tables, the backdrop layers and the pause, replay and
 * slow-motion state, then turns tracing on. Each test sets globals, calls one of DrawGameScreen,
 * DrawStageBackdrop, DrawZoomBlur, DrawScreenZoom or DrawScreenFilters, and checks targets,
 * operations, blend modes, parameters and tints in the trace, or pixel values. Helpers turn the
 * trace into vectors, filter it by source image, or reduce the backdrop to a string of words. Some
 * tests restore the globals they changed before returning.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>
#include "../platform/graphics_fixture.h"
#include "bosses/bosses.h"
#include "core/core.h"
#include "core/resources.h"
#include "enemies/enemies.h"
#include "frontend/frontend.h"
#include "platform/graphics.h"
#include "platform/images.h"
#include "platform/testing.h"
#include "render/frame_chain.h"
#include "render/render.h"
#include "stage/stage.h"

namespace {

struct FrameChainTest : GraphicsTest {
    void SetUp() override
    {
        // The base setup runs first; the frame targets and colours are made after it.
        GraphicsTest::SetUp();
        CreateFrameTargets();
        MakeFrameColors();
        SetPlayerPhysics();
        memset(&Player, 0, sizeof Player);
        memset(BossPhaseTable, 0, sizeof BossPhaseTable);
        memset(AreaTable, 0, sizeof AreaTable);
        LockedEnemy = 999;   // nothing locked on, so no life bar joins the frame's drawings
        AreaCount = 1;
        AreaTable[0].SizeX = 60;
        AreaTable[0].SizeY = 15;
        // Every layer gets its own image handle, so BackdropWords can tell the layers apart by the
        // source image of a draw.
        for (int i = 0; i < BackgroundLayerCount; i++) BackgroundLayers[i] = {CreateImage(1024, 512, 1), 1024, 512};
        SceneNumber = SceneStage;
        StageNumber = AreaNumber = 0;
        ResetStageState();
        // A few frames into stage 0, unpaused and away from any boss, no replay ending it.
        BOSS_BATTLETIME = 0;
        SetPauseState(1);
        PausePage = PauseMain;
        ReplayContinues = 1;
        FastForward = 0;
        StillCaptureTimer = 0;
        TerrainSinkFlag = 0;
        WaterSurfaceLimit = 0;
        G_TIME = 10;
        RealFrameCount = 3;
        SlowMotion = SlowMotionPhase = 0;
        CameraX = CameraY = 0;
        // The stage target is cleared before tracing starts, so the clear is not among the
        // recorded draws. Tests call TestTraceDraws(1) again before each case whose draws they
        // inspect.
        SetRenderTarget(StageTarget);
        ClearRenderTarget();
        TestTraceDraws(1);
    }
    // Copies every traced entry, in the order recorded, so tests can index and filter them.
    std::vector<DrawTraceEntry> Draws()
    {
        std::vector<DrawTraceEntry> draws;
        for (int i = 0; i < TestCountTracedDraws(); i++) draws.push_back(*TestTracedDraw(i));
        return draws;
    }
    // Keeps the draws whose source is the given handle. Targets are passed here as images, so
    // DrawsOf(StageTarget) lists what read the stage picture. TraceFilterImage entries are
    // dropped, so a filter run on that image is not counted as a read of it.
    std::vector<DrawTraceEntry> DrawsOf(int image)
    {
        std::vector<DrawTraceEntry> out;
        for (const DrawTraceEntry& d : Draws())
            if (d.image == image && d.operation != TraceFilterImage) out.push_back(d);
        return out;
    }
    // The backdrop as a word per draw: the layer index, R for a box, M for the sky dome.
    std::string BackdropWords()
    {
        std::string words;
        std::string last;
        // A rectangle or a model draw becomes R or M before any layer is matched. Draws that match
        // nothing are skipped, and a word equal to the one before it is dropped, so a tiled row of
        // many draws is one word. For example, layer 0, layer 0, a box, then layer 3 gives "0 R
        // 3". A word can still come back after a different one, as in "0 3 0".
        for (const DrawTraceEntry& d : Draws()) {
            std::string word;
            if (d.operation == TraceDrawRectangle) word = "R";
            else if (d.operation == TraceDrawModel) word = "M";
            for (int i = 0; i < BackgroundLayerCount && word.empty(); i++)
                if (d.image == BackgroundLayers[i].handle) word = std::to_string(i);
            if (word.empty() || word == last) continue;
            words += (words.empty() ? "" : " ") + word;
            last = word;
        }
        return words;
    }
};

// A whole-picture copy: a rotated-image draw centred at (400, 225), the middle of an 800 by 450
// picture, at scale 1 and angle 0, with no blending and no transparency, onto the given target.
void ExpectPlainCopy(const DrawTraceEntry& d, int target)
{
    EXPECT_EQ(d.target, target);
    EXPECT_EQ(d.operation, TraceDrawImageRotated);
    EXPECT_EQ(d.blendMode, BlendNone);
    EXPECT_FLOAT_EQ(d.x[0], 400);
    EXPECT_FLOAT_EQ(d.y[0], 225);
    EXPECT_DOUBLE_EQ(d.scale, 1.0);
    EXPECT_DOUBLE_EQ(d.angle, 0.0);
    EXPECT_EQ(d.transparent, 0);
}

TEST_F(FrameChainTest, TargetsFollowTheChainCopyingOnlyForThePassesThatReadThePicture)
{
    // The snapshot is copied for the screen effects' second pass and the zoom blur, the second work
    // target for the zoom blur alone; otherwise the world picture goes straight to the screen. The
    // stage picture has a target of its own only for those passes and the screen zoom; otherwise
    // it is drawn straight under the world.
    struct Case {
        const char* name;
        int screenEffect, zoomBlur;
        double zoom;
        std::vector<int> order;
    } cases[] = {
        {"neither", 0, 0, 1.0, {WorkTargetA, ScreenTarget}},
        {"the screen zoom", 0, 0, 1.5, {StageTarget, WorkTargetA, ScreenTarget}},
        {"a screen effect", 1, 0, 1.0, {StageTarget, WorkTargetA, SnapshotTarget, ScreenTarget}},
        {"the zoom blur", 0, 1, 1.0, {StageTarget, WorkTargetA, SnapshotTarget, WorkTargetB, ScreenTarget}},
        {"both", 1, 1, 1.0, {StageTarget, WorkTargetA, SnapshotTarget, WorkTargetB, ScreenTarget}},
    };
    // Each case clears every screen effect, then turns on only slot 3. It uses zoom blur mode 0 at
    // strength 8 or 0, and sets the screen zoom.
    for (const Case& c : cases) {
        memset(ScreenEffects, 0, sizeof ScreenEffects);
        ScreenEffects[3].active = (uint16_t)c.screenEffect;
        ZoomBlurMode = 0;
        ZoomBlurStrength = c.zoomBlur ? 8 : 0;
        ScreenZoom = c.zoom;
        SetRenderTarget(StageTarget);
        TestTraceDraws(1);
        DrawGameScreen();
        std::vector<int> order;
        // Runs of draws on the same target collapse into one entry. In the "neither" case this
        // leaves WorkTargetA, where the world is drawn, followed by ScreenTarget.
        for (const DrawTraceEntry& d : Draws())
            if (order.empty() || order.back() != d.target) order.push_back(d.target);
        EXPECT_EQ(order, c.order) << c.name;
        // Each target but the screen is copied on once, whole, into the next one of the chain,
        // first; the screen effect's look then reads its pass's source again.
        for (size_t i = 0; i + 1 < c.order.size(); i++) {
            std::vector<DrawTraceEntry> copies = DrawsOf(c.order[i]);
            // Most targets are read once. When the zoom blur is on, the snapshot is read 9 times:
            // once by the copy and 8 times by the blur's layered copies.
            size_t expected = c.order[i] == SnapshotTarget && c.zoomBlur ? 9u : 1u;   // and the blur's 8
            // With the zoom away from 1, the source of the screen is read twice, as the ScreenZoom
            // test below checks in detail.
            if (c.order[i + 1] == ScreenTarget && c.zoom != 1.0) expected = 2;   // a sharp and a soft copy
            // The screen effects read the stage target and the first work target again, so for
            // those targets only a lower bound on the count holds.
            bool effectSource = c.screenEffect && (c.order[i] == StageTarget || c.order[i] == WorkTargetA);
            if (effectSource) {
                ASSERT_GE(copies.size(), expected) << c.name;
            } else {
                ASSERT_EQ(copies.size(), expected) << c.name;
            }
            // Under the screen zoom the copy onto the screen is scaled, so only the other copies
            // are checked as plain copies.
            if (c.order[i + 1] != ScreenTarget || c.zoom == 1.0) ExpectPlainCopy(copies[0], c.order[i + 1]);
        }
    }
    // These globals are shared with later tests, so they are put back.
    ScreenZoom = 1.0;
    memset(ScreenEffects, 0, sizeof ScreenEffects);
}

// Reading the table: the main pause page is drawn only on the page's first frame, and the
// equipment page and the closing page are never drawn. The prompt, give-up and retry pages are
// drawn. The result scene is not drawn. A boss intro is drawn only when its counter is 1.
TEST_F(FrameChainTest, SkipRules)
{
    struct Case {
        const char* name;
        uint8_t pauseOpen;
        uint8_t page;
        int pageFrames;
        int scene;
        int bossIntro;
        bool drawn;
    } cases[] = {
        {"no pause", 0, PauseMain, 5, SceneStage, 0, true},
        {"pause opens", 1, PauseMain, 0, SceneStage, 0, true},
        {"pause main later", 1, PauseMain, 1, SceneStage, 0, false},
        {"pause equipment", 1, PauseEquipment, 0, SceneStage, 0, false},
        {"continue prompt", 1, PauseContinuePrompt, 40, SceneStage, 0, true},
        {"give up", 1, PauseGiveUp, 40, SceneStage, 0, true},
        {"retry", 1, PauseRetry, 40, SceneStage, 0, true},
        {"closing", 1, PauseClosing, 0, SceneStage, 0, false},
        {"result", 0, PauseMain, 0, SceneStageResult, 0, false},
        {"intro starts", 0, PauseMain, 0, SceneStage, 1, true},
        {"intro runs", 0, PauseMain, 0, SceneStage, 2, false},
    };
    for (const Case& c : cases) {
        PauseMenuOpen = c.pauseOpen;
        PausePage = c.page;
        PausePageFrames = c.pageFrames;
        SceneNumber = c.scene;
        BossIntroCounter = c.bossIntro;
        TestTraceDraws(1);
        DrawGameScreen();
        // The chain draws the world in the first work target; the intro draws a picture of its
        // own and never touches that target.
        bool drawn = false;
        // The frame counts as drawn if any traced draw lands on WorkTargetA.
        for (const DrawTraceEntry& d : Draws()) drawn |= d.target == WorkTargetA;
        EXPECT_EQ(drawn, c.drawn) << c.name;
        // Skipping a frame must leave the scene unchanged.
        EXPECT_EQ(SceneNumber, c.scene) << c.name;
    }
}

// The shake counts down once a tick: never while the pause menu is open, and in slow motion only
// on the frame that begins a group of four.
TEST_F(FrameChainTest, ScreenShakeCountsDownOnTicksOutsideThePause)
{
    struct Case {
        const char* name;
        uint8_t pauseOpen;
        int slowMotion, phase;
        int after;
    } cases[] = {
        {"playing", 0, 0, 0, 9},
        {"pause menu open", 1, 0, 0, 10},
        {"pause menu open in slow motion", 1, 8, 0, 10},
        {"slow motion, first frame of four", 0, 8, 0, 9},
        {"slow motion, second frame", 0, 8, 1, 10},
        {"slow motion, last frame", 0, 8, 3, 10},
    };
    for (const Case& c : cases) {
        PauseMenuOpen = c.pauseOpen;
        PausePage = PauseMain;
        PausePageFrames = 0;
        SlowMotion = c.slowMotion;
        SlowMotionPhase = c.phase;
        // Starts each case at 10, so one call shows whether the counter moved. For example, slow
        // motion 8 at phase 0 gives 9, while phase 1 keeps 10.
        ScreenShakeCounter = 10;
        DrawGameScreen();
        EXPECT_EQ(ScreenShakeCounter, c.after) << c.name;
    }
    PauseMenuOpen = 0;
    SlowMotion = SlowMotionPhase = 0;
    ScreenShakeCounter = 0;
}

TEST_F(FrameChainTest, LeaveRequestWinsOverThePauseSkipAndResetsTheRun)
{
    // The state is a pause on the equipment page, which SkipRules shows is never drawn. The leave
    // request must still be handled and must clear every counter listed below.
    for (uint8_t mode : {ExtraModeNone, ExtraModeScoreAttack}) {
        ExtraMode = mode;
        SceneNumber = SceneStage;
        PauseMenuOpen = 1;
        PausePage = PauseEquipment;
        LeaveStageRequest = 1;
        G_TIME = 400;
        GlobalHitStop = 3;
        BOSS_BATTLETIME = 90;
        BossIntroCounter = 5;
        InputRoutingMode = RoutingTalk;
        ReplayFinished = 0;
        FastForward = 1;
        TestTraceDraws(1);
        DrawGameScreen();
        // A nonzero extra mode leads to the extra menu; otherwise the game goes to the title.
        EXPECT_EQ(SceneNumber, mode ? SceneExtraMenu : SceneTitle);
        EXPECT_EQ(G_TIME, 0);
        EXPECT_EQ(GlobalHitStop, 0);
        EXPECT_EQ(BOSS_BATTLETIME, 0);
        EXPECT_EQ(BossIntroCounter, 0);
        EXPECT_EQ(InputRoutingMode, RoutingNormal);
        // ReplayContinues stays at the 1 set in SetUp, while ReplayFinished goes from 0 to 1.
        EXPECT_EQ(ReplayContinues, 1);
        EXPECT_EQ(ReplayFinished, 1);
        EXPECT_EQ(FastForward, 0);
        EXPECT_EQ(LeaveStageRequest, 0);
        EXPECT_EQ(PauseMenuOpen, 0);
        std::vector<DrawTraceEntry> draws = Draws();
        ASSERT_FALSE(draws.empty());
        // A frame that leaves starts with a black box rather than the world.
        EXPECT_EQ(draws[0].operation, TraceDrawRectangle);
        EXPECT_EQ(draws[0].color, ColorBlack);
    }
    ExtraMode = ExtraModeNone;
}

TEST_F(FrameChainTest, StillCaptureStandsInAndCountsDown)
{
    // The capture is screen-sized. With the timer at 2, one frame draws it once, transparent, on
    // the screen, and the timer drops to 1.
    CaptureImage = {CreateImage(800, 450, 0), 800, 450};
    StillCaptureTimer = 2;
    DrawGameScreen();
    std::vector<DrawTraceEntry> still = DrawsOf(CaptureImage.handle);
    ASSERT_EQ(still.size(), 1u);
    EXPECT_EQ(still[0].target, ScreenTarget);
    EXPECT_EQ(still[0].transparent, 1);
    EXPECT_EQ(StillCaptureTimer, 1);
}

// Rows are stages 0 to 9 and columns are areas 0 to 7, written in BackdropWords' code. An empty
// string means no layer, box or model was drawn.
TEST_F(FrameChainTest, BackdropLayersByStageAndArea)
{
    // Camera at the origin: tiled rows that start at or right of the screen's edge are left out.
    const char* expected[10][8] = {
        {"0 3 4 5 9", "0 2 3 4 5 9", "R 1 4 5", "", "R 1 4 5", "", "", ""},
        {"0 3 1 4", "0 3 1 4", "0 3 1 4", "0 3 2 4", "0 3 1 4", "0 3 1 4", "", ""},
        {"0 1", "0 1", "0 1", "0 1", "0 1", "0 1", "0 1", ""},
        {"1 2", "1 2", "1 2", "0 2", "0 2", "1 2", "0 2", ""},
        {"0", "0", "0", "0", "0", "0 1", "0 1", ""},
        {"2", "", "", "", "", "", "0 1", ""},
        {"0", "", "", "", "", "0", "0 1", ""},
        {"", "", "", "", "", "", "", ""},
        {"", "", "", "", "", "", "", ""},
        {"0", "0", "0", "0", "0", "0", "0", "0"},
    };
    for (int stage = 0; stage <= 9; stage++)
        for (int area = 0; area < 8; area++) {
            StageNumber = stage;
            AreaNumber = area;
            TestTraceDraws(1);
            // In all 80 combinations the return value is 0; the Stage4Row4 test shows the only
            // case checked here that returns 1.
            EXPECT_EQ(DrawStageBackdrop(0), 0);
            EXPECT_EQ(BackdropWords(), expected[stage][area]) << "stage " << stage << " area " << area;
        }
}

// Stage 0 comes from SetUp, and area 2 is the storm.
TEST_F(FrameChainTest, StormSkyFlickersByTheRealFrameCount)
{
    AreaNumber = 2;
    for (int frame = 0; frame < 16; frame++) {
        RealFrameCount = frame;
        TestTraceDraws(1);
        DrawStageBackdrop(0);
        std::vector<DrawTraceEntry> draws = Draws();
        ASSERT_FALSE(draws.empty());
        // The sky is white on the first two of each eight frames and light grey otherwise. For
        // example, frame 9 gives 9 % 8 = 1, which is white, and frame 10 gives grey.
        unsigned int sky = frame % 8 < 2 ? ColorWhite : MakeColor(240, 240, 240);
        EXPECT_EQ(draws[0].operation, TraceDrawRectangle);
        EXPECT_EQ(draws[0].color, sky) << "frame " << frame;
    }
}

TEST_F(FrameChainTest, Stage2LowerArenaLosesItsBackdropToTheBoss)
{
    StageNumber = 2;
    AreaNumber = 5;
    GaugeSlots[GaugeSlotBossPhase].active = 1;
    GaugeSlots[GaugeSlotBossPhase].row = 3;
    BossPhaseTable[3].kind = PhaseKindTimed;
    EnemyRecords[0].phaseGroup = 1;
    DrawStageBackdrop(0);
    EXPECT_EQ(BackdropWords(), "");

    // A declaration leaves out only the opaque base: the glow is the first draw.
    EnemyRecords[0].phaseGroup = 2;
    TestTraceDraws(1);
    DrawStageBackdrop(0);
    std::vector<DrawTraceEntry> draws = Draws();
    ASSERT_GE(draws.size(), 2u);
    EXPECT_EQ(draws[0].image, BackgroundLayers[0].handle);
    EXPECT_EQ(draws[0].blendMode, BlendAdd);

    BossPhaseTable[3].kind = PhaseKindPlain;
    TestTraceDraws(1);
    DrawStageBackdrop(0);
    draws = Draws();
    ASSERT_GE(draws.size(), 3u);
    EXPECT_EQ(draws[0].blendMode, BlendNone);
    EXPECT_EQ(draws[1].blendMode, BlendAdd);
}

TEST_F(FrameChainTest, FinalArenaTurnsTheSkyDomeOnlyWithTheBoss)
{
    SkyDomeModel = -1;
    StageNumber = 6;
    AreaNumber = 6;
    // Without the boss timer the final arena draws layer 0, then layer 1.
    DrawStageBackdrop(0);
    EXPECT_EQ(BackdropWords(), "0 1");
    // With the boss on, the dome replaces the rows (the model itself is not loaded here).
    BOSS_BATTLETIME = 1;
    TestTraceDraws(1);
    DrawStageBackdrop(0);
    EXPECT_EQ(BackdropWords(), "");
}

// With the boss phase gauge active in stage 4, area 6, the backdrop returns 1 for row 4 and 0 for
// row 3.
TEST_F(FrameChainTest, Stage4Row4DeclarationSkipsTheFirstTerrainPass)
{
    StageNumber = 4;
    AreaNumber = 6;
    GaugeSlots[GaugeSlotBossPhase].active = 1;
    GaugeSlots[GaugeSlotBossPhase].row = 4;
    EXPECT_EQ(DrawStageBackdrop(0), 1);
    GaugeSlots[GaugeSlotBossPhase].row = 3;
    EXPECT_EQ(DrawStageBackdrop(0), 0);
}

TEST_F(FrameChainTest, TerrainIsOpaqueWhateverBlendTheAmbientPassLeft)
{
    ImageCell chip = {CreateImage(32, 32, 1), 32, 32};
    ChipTable[0] = chip;
    // Fills row 12, columns 0 to 24, of area 0 with chip 1, so the terrain pass draws the chip
    // image across the screen.
    for (int column = 0; column < 25; column++) AreaTable[0].chips[12][column] = 1;
    // A rising mote at the end of its life leaves an all but empty additive blend behind it.
    EffectRecord& mote = AmbientEffects[0];
    mote = {};
    mote.type = (uint16_t)(AmbientTypeBase + AmbientRisingMote);
    mote.active = 1;
    mote.life = 1;
    BackgroundLayers[8] = {CreateImage(64, 64, 1), 64, 64};
    DrawGameScreen();
    // The mote and the chip are removed after the frame, so later tests do not see them.
    mote.active = 0;
    ChipTable[0] = {-1, 0, 0};
    std::vector<DrawTraceEntry> chips = DrawsOf(chip.handle);
    ASSERT_FALSE(chips.empty());
    // Every chip draw must be opaque with parameter 255, even though the ambient pass ran just
    // before with an additive blend.
    for (const DrawTraceEntry& d : chips) {
        EXPECT_EQ(d.blendMode, BlendNone);
        EXPECT_EQ(d.blendParameter, 255);
    }
}

TEST_F(FrameChainTest, ZoomBlurCopiesByMode)
{
    // Mode 0 at strength 8 expects eight copies: the first at alpha 85 and scale 1 + 0.035 × 8 /
    // 12 ≈ 1.0233, the last at alpha 10. Modes 1, 2 and 5 with a positive duration scale by 1.035.
    // Mode 3, strength 0, or a duration of zero or below in modes 1 and 5 draws nothing.
    struct Case {
        int mode, strength, duration;
        int alpha1, alpha8;     // of copies 1 and 8; -1: nothing drawn
        double scale1;
    } cases[] = {
        {0, 8, 0, 85, 10, 1.0 + 0.035 * 8 / 12},
        {0, 0, 0, -1, 0, 0},
        {1, 30, 24, 64, 8, 1.035},
        {2, 12, 24, 32, 4, 1.035},
        {1, 10, 0, -1, 0, 0},     // no duration, nothing to scale by
        {5, 10, -4, -1, 0, 0},
        {3, 10, 24, -1, 0, 0},
        {4, 20, 0, 128, 16, 1.0 + 0.035 * 4 / 12},
        {5, 16, 16, 64, 8, 1.035},
    };
    for (const Case& c : cases) {
        ZoomBlurMode = c.mode;
        ZoomBlurStrength = c.strength;
        ZoomBlurDuration = c.duration;
        // The blur reads the snapshot and draws onto WorkTargetB, which is why the draws are
        // filtered by SnapshotTarget and checked for that target.
        SetRenderTarget(WorkTargetB);
        TestTraceDraws(1);
        DrawZoomBlur();
        std::vector<DrawTraceEntry> draws = DrawsOf(SnapshotTarget);
        if (c.alpha1 < 0) {
            EXPECT_TRUE(draws.empty()) << "mode " << c.mode << " strength " << c.strength;
            continue;
        }
        ASSERT_EQ(draws.size(), 8u) << "mode " << c.mode;
        EXPECT_EQ(draws[0].blendMode, BlendAlpha);
        EXPECT_EQ(draws[0].blendParameter, c.alpha1) << "mode " << c.mode;
        EXPECT_EQ(draws[7].blendParameter, c.alpha8) << "mode " << c.mode;
        EXPECT_NEAR(draws[0].scale, c.scale1, 1e-9) << "mode " << c.mode;
        EXPECT_EQ(draws[0].target, WorkTargetB);
        EXPECT_EQ(draws[0].transparent, 0);
    }
}

TEST_F(FrameChainTest, ScreenZoomExactlyOneIsAPlainCopy)
{
    ZoomFocusX = 300;
    ZoomFocusY = 200;
    // A zoom of exactly 1 makes one plain copy onto the screen, whatever the focus.
    DrawScreenZoom(WorkTargetB);
    ASSERT_EQ(DrawsOf(WorkTargetB).size(), 1u);
    ExpectPlainCopy(DrawsOf(WorkTargetB)[0], ScreenTarget);

    // A value just above 1 gives two draws. The first is an opaque, nearest-sampled pivoted draw.
    // The second is a bilinear, transparent draw at alpha 180, placed at focus x 300.
    ScreenZoom = 1.0000001;
    TestTraceDraws(1);
    DrawScreenZoom(WorkTargetB);
    std::vector<DrawTraceEntry> draws = DrawsOf(WorkTargetB);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].operation, TraceDrawImagePivotedF);
    EXPECT_EQ(draws[0].sampling, SamplingNearest);
    EXPECT_EQ(draws[0].blendMode, BlendNone);
    EXPECT_EQ(draws[1].sampling, SamplingBilinear);
    EXPECT_EQ(draws[1].blendMode, BlendAlpha);
    EXPECT_EQ(draws[1].blendParameter, 180);
    EXPECT_EQ(draws[1].transparent, 1);
    EXPECT_FLOAT_EQ(draws[1].x[0], 300);
}

TEST_F(FrameChainTest, BloomStrengthAndTintByStage)
{
    struct Case {
        int stage, area, phaseRow;
        int strength;   // -1: skipped
        int red, green, blue;
    } cases[] = {
        {0, 0, -1, 192, 192, 255, 245}, {1, 0, -1, 64, 224, 255, 255},  {2, 0, -1, 160, 255, 96, 0},
        {3, 0, -1, 200, 255, 160, 16},  {4, 0, 4, 128, 224, 160, 255},  {4, 0, -1, 96, 208, 224, 255},
        {5, 0, -1, 192, 208, 224, 255}, {5, 3, -1, 210, 224, 224, 255}, {6, 0, -1, 210, 224, 224, 255},
        {7, 0, -1, -1, 0, 0, 0},        {9, 0, -1, -1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        StageNumber = c.stage;
        AreaNumber = c.area;
        // A phaseRow of -1 turns the boss phase gauge off and sets its row to 0.
        GaugeSlots[GaugeSlotBossPhase].active = c.phaseRow >= 0;
        GaugeSlots[GaugeSlotBossPhase].row = c.phaseRow >= 0 ? c.phaseRow : 0;
        SetRenderTarget(ScreenTarget);
        TestTraceDraws(1);
        DrawScreenFilters(0, 0);
        // The bloom is the single draw that reads ShrinkTargetB.
        std::vector<DrawTraceEntry> bloom = DrawsOf(ShrinkTargetB);
        if (c.strength < 0) {
            EXPECT_TRUE(bloom.empty()) << "stage " << c.stage;
            continue;
        }
        ASSERT_EQ(bloom.size(), 1u) << "stage " << c.stage;
        EXPECT_EQ(bloom[0].blendMode, BlendAdd);
        EXPECT_EQ(bloom[0].blendParameter, c.strength) << "stage " << c.stage;
        EXPECT_EQ(bloom[0].tintRed, c.red);
        EXPECT_EQ(bloom[0].tintGreen, c.green);
        EXPECT_EQ(bloom[0].tintBlue, c.blue);
    }
}

TEST_F(FrameChainTest, GrabHoldSkipsTheBloomAndASpecialStateAddsASecondLayer)
{
    // A knocked-down player with knock kind 16 and stun 40 counts as held by a grab. Passed as the
    // second argument, this drops the bloom.
    Player.state = PlayerStateKnockedDown;
    Player.knockKind = 16;
    Player.stun = 40;
    ASSERT_TRUE(IsGrabHeld());
    DrawScreenFilters(0, IsGrabHeld());
    EXPECT_TRUE(DrawsOf(ShrinkTargetB).empty());

    memset(&Player, 0, sizeof Player);
    // Special state 1 adds a second bloom draw. The first is raised from 192 to 252, and the
    // second is 252 × 60 / 70 = 216.
    SpecialState.active = 1;
    SpecialState.type = 1;
    SpecialState.time = 100;
    SpecialState.duration = 600;
    TestTraceDraws(1);
    DrawScreenFilters(0, 0);
    std::vector<DrawTraceEntry> bloom = DrawsOf(ShrinkTargetB);
    ASSERT_EQ(bloom.size(), 2u);
    EXPECT_EQ(bloom[0].blendParameter, 252);             // 192 + 60, under the cap
    EXPECT_EQ(bloom[1].blendParameter, 252 * 60 / 70);
}

TEST_F(FrameChainTest, MosaicBlockSizes)
{
    struct Case {
        int timer;
        uint8_t hold;
        int size;
    } cases[] = {
        {0, 1, 20}, {36, 1, 1}, {36, 0, 20}, {18, 0, 10}, {18, 1, 11}, {1, 0, 1}, {40, 1, 1}, {200, 0, 20},
    };
    for (const Case& c : cases) {
        MosaicTimer = c.timer;
        MosaicHold = c.hold;
        EXPECT_EQ(MosaicBlockSize(), c.size) << "timer " << c.timer << " hold " << (int)c.hold;
    }
}

TEST_F(FrameChainTest, MosaicLensDrawsTheBlockyPictureAroundTheBoss)
{
    MosaicTimer = 18;   // blocks of 800 / 10
    EnemyRecords[0].E_X = 500;
    EnemyRecords[0].E_Y = 300;
    CameraX = 100;
    CameraY = 50;
    StageNumber = 7;    // no bloom or wash in the way
    // The screen is shrunk into the snapshot at a tenth of its size, 80 by 45. The lens then draws
    // from the mask onto the screen at the boss's screen position: (500 − 100, 300 − 50) = (400,
    // 250), offset by 256 on each side.
    DrawScreenFilters(0, 0);
    std::vector<DrawTraceEntry> shrink = DrawsOf(ScreenTarget);
    ASSERT_EQ(shrink.size(), 1u);
    EXPECT_EQ(shrink[0].target, SnapshotTarget);
    EXPECT_FLOAT_EQ(shrink[0].x[2], 80);   // the corners, bottom-right third
    EXPECT_FLOAT_EQ(shrink[0].y[2], 45);
    std::vector<DrawTraceEntry> lens = DrawsOf(MaskTarget);
    ASSERT_EQ(lens.size(), 1u);
    EXPECT_EQ(lens[0].target, ScreenTarget);
    EXPECT_FLOAT_EQ(lens[0].x[0], 400 - 256);
    EXPECT_FLOAT_EQ(lens[0].y[0], 250 - 256);
}

// A bright square on black: the bloom spreads its light into the dark around it, which the grab
// hold leaves dark.
TEST_F(FrameChainTest, BloomGlowsAroundABrightSquare)
{
    StageNumber = 0;
    // A white 80 by 80 square in the middle of the black screen.
    auto paint = [] {
        SetRenderTarget(ScreenTarget);
        ClearRenderTarget();
        SetBlendMode(BlendNone, 255);
        DrawRectangle(360, 185, 440, 265, MakeColor(255, 255, 255), 1);
    };
    paint();
    // A second argument of 1 skips the bloom, giving the plain picture to compare against.
    DrawScreenFilters(0, 1);
    // The sample is 12 pixels right of the square's edge. Bytes 0 to 2 are red, green and blue.
    std::vector<uint8_t> plain = Pixel(ScreenTarget, 452, 225);
    paint();
    DrawScreenFilters(0, 0);
    std::vector<uint8_t> glow = Pixel(ScreenTarget, 452, 225);
    std::vector<uint8_t> far = Pixel(ScreenTarget, 20, 20);
    EXPECT_GT(glow[1], plain[1] + 20);
    EXPECT_GT(glow[2], plain[2] + 20);
    // The stage-0 tint lets less red through than green.
    EXPECT_LT(glow[0] - plain[0], glow[1] - plain[1]);
    // Far from the square, the bloom must leave the picture within 2 of the plain one.
    EXPECT_NEAR(far[1], plain[1], 2);
}


TEST_F(FrameChainTest, DebugDisplayOutlinesEveryLiveShot)
{
    // Four shots at indices 3, 4, 300 and 301. Owner, active and pointHit choose the colour and
    // shape: a player shot with active 1 is a magenta box, a round enemy shot is a red circle, and
    // active values of 2 or 9 give a yellow box.
    memset(ShotArray, 0, sizeof ShotArray);
    struct Case {
        int index;
        uint8_t owner, active, round;
        unsigned int colour;
        int operation;
    } cases[] = {
        {3, ShotOwnerPlayer, 1, 0, ColorMagenta, TraceDrawRectangle},
        {300, ShotOwnerEnemy, 1, 1, ColorRed, TraceDrawCircleShape},
        {301, ShotOwnerEnemy, 2, 0, ColorYellow, TraceDrawRectangle},
        {4, ShotOwnerPlayer, 9, 0, ColorYellow, TraceDrawRectangle},
    };
    for (const Case& c : cases) {
        ShotRecord& shot = ShotArray[c.index];
        shot.owner = c.owner;
        shot.active = c.active;
        shot.pointHit = c.round;
        shot.x = 200;
        shot.y = 100;
        shot.width = 40;
        shot.height = 20;
    }
    DebugDisplay = 1;
    DrawGameScreen();
    DebugDisplay = 0;
    std::vector<DrawTraceEntry> boxes;
    // Outlines carry image 0 and land on WorkTargetA. They are unfilled, opaque, and come in array
    // index order.
    for (const DrawTraceEntry& d : DrawsOf(0))
        if (d.target == WorkTargetA && (d.operation == TraceDrawRectangle || d.operation == TraceDrawCircleShape))
            boxes.push_back(d);
    // In index order: 3, 4, 300, 301.
    ASSERT_EQ(boxes.size(), 4u);
    const Case* order[4] = {&cases[0], &cases[3], &cases[1], &cases[2]};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(boxes[i].color, order[i]->colour) << "shot " << order[i]->index;
        EXPECT_EQ(boxes[i].operation, order[i]->operation) << "shot " << order[i]->index;
        EXPECT_EQ(boxes[i].blendMode, BlendNone);
        EXPECT_EQ(boxes[i].filled, 0);
    }
    // Shots are cleared so later frames do not draw them.
    memset(ShotArray, 0, sizeof ShotArray);
}


TEST_F(FrameChainTest, ColourWashByStageAndItsAbsenceInSpellsAndDeclarations)
{
    struct Case {
        int stage, area;
        bool spell, declaration;
        int alpha;   // -1: no wash
        int red, green, blue;
    } cases[] = {
        {0, 0, false, false, 16, 0, 128, 0},    {1, 3, false, false, 16, 0, 128, 0},
        {2, 0, false, false, 24, 255, 160, 0},  {3, 0, false, false, 12, 224, 128, 32},
        {4, 0, false, false, 20, 16, 49, 138},  {5, 0, false, false, 12, 16, 49, 64},
        {5, 2, false, false, 20, 16, 49, 138},  {6, 6, false, false, 12, 16, 49, 138},
        {9, 0, false, false, -1, 0, 0, 0},      {2, 0, true, false, -1, 0, 0, 0},
        {2, 0, false, true, -1, 0, 0, 0},
    };
    // Row 2 is a timed phase. An active spell gauge, or an active boss phase gauge on that row,
    // removes the wash.
    BossPhaseTable[2].kind = PhaseKindTimed;
    for (const Case& c : cases) {
        StageNumber = c.stage;
        AreaNumber = c.area;
        GaugeSlots[GaugeSlotSpell].active = c.spell;
        GaugeSlots[GaugeSlotBossPhase].active = c.declaration;
        GaugeSlots[GaugeSlotBossPhase].row = 2;
        SetRenderTarget(ScreenTarget);
        TestTraceDraws(1);
        // The second argument of 1 skips the bloom, so the wash is the only rectangle drawn.
        DrawScreenFilters(0, 1);
        std::vector<DrawTraceEntry> boxes;
        for (const DrawTraceEntry& d : Draws())
            if (d.operation == TraceDrawRectangle) boxes.push_back(d);
        if (c.alpha < 0) {
            EXPECT_TRUE(boxes.empty()) << "stage " << c.stage;
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u) << "stage " << c.stage;
        EXPECT_EQ(boxes[0].blendMode, BlendAlpha);
        EXPECT_EQ(boxes[0].blendParameter, c.alpha) << "stage " << c.stage;
        EXPECT_EQ(boxes[0].color, MakeColor(c.red, c.green, c.blue)) << "stage " << c.stage;
    }
}

// Filters work on the finished picture: a special state of kind 4 drains its colour as it fades
// in, and the prologue's tint turns every hue to a brightened sepia.
TEST_F(FrameChainTest, ScreenFiltersChangeThePicture)
{
    auto paint = [](int r, int g, int b) {
        SetRenderTarget(ScreenTarget);
        SetBlendMode(BlendNone, 255);
        DrawRectangle(0, 0, 800, 450, MakeColor(r, g, b), 1);
    };
    StageNumber = 7;   // no bloom, no wash
    SpecialState.active = 1;
    SpecialState.type = 4;
    SpecialState.duration = 600;
    SpecialState.time = 300;
    // The pixel starts 120 apart in red and green. When fully faded in, the state must narrow that
    // gap more than at time 8, and even at time 8 the gap must shrink below 120.
    paint(200, 80, 80);
    DrawScreenFilters(0, 0);
    std::vector<uint8_t> full = Pixel(ScreenTarget, 100, 100);
    SpecialState.time = 8;   // a quarter faded in
    paint(200, 80, 80);
    DrawScreenFilters(0, 0);
    std::vector<uint8_t> quarter = Pixel(ScreenTarget, 100, 100);
    EXPECT_LT(full[0] - full[1], quarter[0] - quarter[1]);
    EXPECT_LT(quarter[0] - quarter[1], 120);

    SpecialState.active = 0;
    // Stage 9 is the prologue tint. A blue picture must come out with more red than blue.
    StageNumber = 9;
    paint(80, 80, 200);
    DrawScreenFilters(0, 0);
    std::vector<uint8_t> prologue = Pixel(ScreenTarget, 100, 100);
    EXPECT_GT(prologue[0], prologue[2]);   // the blue has turned warm
}

}  // namespace
