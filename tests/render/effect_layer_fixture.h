// Shared by the effect layer tests: a started kit with pictures given to the sheet cells a test
// names, an empty pool, and the draws of one pass read back from the trace.
#pragma once
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <vector>
#include "../platform/graphics_fixture.h"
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

inline double Turned(double x)
{
    return (720.0 - x) * M_PI / 360.0;
}

inline double Clockwise(double x)
{
    return x * M_PI / 360.0;
}

struct EffectLayerTest : GraphicsTest {
    void SetUp() override
    {
        GraphicsTest::SetUp();
        BuildTrigTables();
        memset(SpriteSheetTable, 0, sizeof SpriteSheetTable);
        ClearEffectRecords();
        memset(EnemyRecords, 0, sizeof EnemyRecords);
        memset(ShotArray, 0, sizeof ShotArray);
        memset(GaugeSlots, 0, sizeof GaugeSlots);
        memset(&SpecialState, 0, sizeof SpecialState);
        Player = {};
        LockedEnemy = 999;
        CameraX = CameraY = 0;
        ScreenShakeCounter = 0;
        SlowMotion = SlowMotionPhase = GlobalHitStop = 0;
        RealFrameCount = 0;
        G_TIME = 1;
        StageNumber = 0;
        Difficulty = 0;
        SetDrawTint(255, 255, 255);
    }
    void TearDown() override
    {
        // The kit's handles die with it; no later test may draw them.
        memset(SpriteSheetTable, 0, sizeof SpriteSheetTable);
        ClearEffectRecords();
        GraphicsTest::TearDown();
    }
    // Gives the first cells of a sheet pictures of their own; the rest stay empty, as past the
    // last cell a sheet loads.
    static void Load(int sheet, int cells)
    {
        for (int c = 0; c < cells; c++)
            if (SpriteSheetTable[sheet][c].handle <= 0) SpriteSheetTable[sheet][c] = {CreateImage(8, 8, 1), 8, 8};
    }
    static int Handle(int sheet, int cell) { return SpriteSheetTable[sheet][cell].handle; }
    static EffectRecord& Put(int index, int type, int life, int param = 0, int angle = 0, float x = 300, float y = 200)
    {
        EffectRecord& e = Effects[index];
        memset(&e, 0, sizeof e);
        e.active = 1;
        e.type = (uint16_t)type;
        e.life = life;
        e.param = param;
        e.angle = (uint16_t)angle;
        e.x = x;
        e.y = y;
        return e;
    }
    static std::vector<DrawTraceEntry> Draws(void (*pass)())
    {
        TestTraceDraws(1);
        pass();
        std::vector<DrawTraceEntry> draws;
        for (int i = 0; i < TestCountTracedDraws(); i++) draws.push_back(*TestTracedDraw(i));
        TestTraceDraws(0);
        return draws;
    }
    static std::vector<DrawTraceEntry> Back() { return Draws(DrawBackEffects); }
    static std::vector<DrawTraceEntry> Front() { return Draws(DrawFrontEffects); }
    static void Clear() { ClearEffectRecords(); }
};
