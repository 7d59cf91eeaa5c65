// The frame's own layers drawn one pass at a time: a started kit with the frame's targets, every
// record cleared, and small pictures given to the sheets a test draws from, so that each draw can
// be told apart by its image in the trace.
#pragma once
#include <gtest/gtest.h>
#include <cstring>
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
#include "player/player.h"
#include "render/render.h"
#include "stage/stage.h"
#include "stage/story/story.h"

// Every sprite and motion-image cell is reset to handle -1 with zero size, so a sheet a test never
// passes to Give has no picture and Cell returns -1 for it. The frame targets, colours and trig
// tables are built right after the base SetUp and before anything that draws. The fixture ends on
// WorkTargetA; a test that draws to the screen, as HudTest does, has to switch targets itself.
struct LayerTest : GraphicsTest {
    void SetUp() override
    {
        GraphicsTest::SetUp();
        CreateFrameTargets();
        MakeFrameColors();
        BuildTrigTables();
        for (auto& sheet : SpriteSheetTable)
            for (ImageCell& cell : sheet) cell = {-1, 0, 0};
        for (auto& action : PlayerMotionImages)
            for (ImageCell& cell : action) cell = {-1, 0, 0};
        // Background layers, dissolve images and both number-glyph sets each get a freshly created
        // image, so every draw from them carries its own handle in the trace.
        for (ImageCell& layer : BackgroundLayers) layer = {CreateImage(64, 32, 1), 64, 32};
        for (int& d : DissolveImages) d = CreateImage(32, 32, 0);
        for (ImageCell& g : NumberGlyphsLarge) g = {CreateImage(8, 8, 1), 8, 8};
        for (ImageCell& g : NumberGlyphsSmall) g = {CreateImage(8, 8, 1), 8, 8};
        // Each record is cleared bytewise, so no test starts with state that an earlier test left
        // behind.
        memset(&Player, 0, sizeof Player);
        memset(EnemyRecords, 0, sizeof EnemyRecords);
        memset(GaugeSlots, 0, sizeof GaugeSlots);
        memset(&SpecialState, 0, sizeof SpecialState);
        memset(BossPhaseTable, 0, sizeof BossPhaseTable);
        memset(AmbientEffects, 0, sizeof AmbientEffects);
        memset(PickupOrbTable, 0, sizeof PickupOrbTable);
        memset(Effects, 0, sizeof Effects);
        memset(EnemyTypeTable, 0, sizeof EnemyTypeTable);
        memset(AreaTable, 0, sizeof AreaTable);
        // The one area is filled in before SetCurrentAreaFigures runs, so it reads these sizes
        // rather than zeros.
        AreaCount = 1;
        AreaTable[0].SizeX = 60;
        AreaTable[0].SizeY = 15;
        SetCurrentAreaFigures();
        SceneNumber = SceneStage;
        StageNumber = 1;
        AreaNumber = 0;
        ExtraMode = ExtraModeNone;
        Difficulty = 0;
        // Fixed clocks make time-driven animations repeat exactly; the HUD tests' expected
        // strengths, such as the low-life pulse at G_TIME 100, depend on these two values.
        G_TIME = 100;
        RealFrameCount = 3;
        SlowMotion = SlowMotionPhase = 0;
        CameraX = CameraY = 0;
        LockedEnemy = 999;
        BOSS_BATTLETIME = BossIntroCounter = 0;
        BossDefeatTimer = PlayerDefeatTimer = StageClearTimer = CHAPTER_TIME = HudNoticeTimer = 0;
        LetterboxHeight = 0;
        BossTalkTimer = 0;
        ENBU = 0;
        GuardBreakWindow = GuardBreakBanner = 0;
        GuardBreakWindowLength = 360;
        BonusShowTime = BonusShown = 0;
        PhaseGrade = 0;
        PerfectPhaseCount = 0;
        CrackleTimer = 0;
        ScreenFlashFrames = ScreenFlashLength = 0;
        water = WaterSurfaceLimit = 0;
        ScenarioPart = 0;
        StageContinues = 0;
        RunJustStarted = 0;
        EditorTestPlay = 0;
        SkillGauge = 0;
        PlayerMeter = 0;
        PlayerMeterMax = 0;
        MeterShowTime = 0;
        GaugeFlashTimer = 0;
        HintPending = 0;
        HintTimer = 0;
        SetRenderTarget(WorkTargetA);
    }
    // Tracing is switched off before the base teardown, so no later test inherits an open trace.
    void TearDown() override
    {
        TestTraceDraws(0);
        GraphicsTest::TearDown();
    }
    // Gives the sheet its own small pictures (cells 0..count-1); returns the handle of cell 0.
    static int Give(int sheet, int count = 16, int width = 32, int height = 32)
    {
        for (int c = 0; c < count; c++) SpriteSheetTable[sheet][c] = {CreateImage(width, height, 1), width, height};
        return SpriteSheetTable[sheet][0].handle;
    }
    // The handle is read when Cell is called, so call it after Give; its result is compared with
    // DrawTraceEntry::image.
    static int Cell(int sheet, int cell)
    {
        return SpriteSheetTable[sheet][cell].handle;
    }
    // Tracing restarts here, and NumbersTest::Drawn relies on that to see only the draws made
    // since its last call; calling it before each DrawHud keeps one frame's draws apart from the
    // next.
    static void Trace()
    {
        TestTraceDraws(1);
    }
    // The traced draws, filter runs left out.
    static std::vector<DrawTraceEntry> Draws()
    {
        std::vector<DrawTraceEntry> draws;
        for (int i = 0; i < TestCountTracedDraws(); i++)
            if (TestTracedDraw(i)->operation != TraceFilterImage) draws.push_back(*TestTracedDraw(i));
        return draws;
    }
    // The matching draws are kept in the order they were traced, so index 0 is the first draw of
    // that image.
    static std::vector<DrawTraceEntry> DrawsOf(int image)
    {
        std::vector<DrawTraceEntry> out;
        for (const DrawTraceEntry& d : Draws())
            if (d.image == image) out.push_back(d);
        return out;
    }
    // The filter runs with their filter number and first parameters.
    static std::vector<DrawTraceEntry> Filters()
    {
        std::vector<DrawTraceEntry> out;
        for (int i = 0; i < TestCountTracedDraws(); i++)
            if (TestTracedDraw(i)->operation == TraceFilterImage) out.push_back(*TestTracedDraw(i));
        return out;
    }
    // The row is cast to uint8_t and then used as an index into BossPhaseTable, so it must be a
    // valid row of that table.
    static void StartDeclaration(int row, int kind)
    {
        GaugeSlots[GaugeSlotBossPhase].active = 1;
        GaugeSlots[GaugeSlotBossPhase].row = (uint8_t)row;
        BossPhaseTable[row].kind = (uint8_t)kind;
    }
};
