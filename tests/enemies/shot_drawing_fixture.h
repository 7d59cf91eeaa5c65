// The enemy shot drawings' tests: a started kit that traces draws without rasterizing them, small
// pictures in the sheets a test fills, the camera at (100.7, 50.2) without shake, and a shot at
// (400.9, 300.6), heading 100, whose history steps back 10 px to the left and one half-degree per
// entry, so that it stands at (300, 250) on the screen.
#pragma once
#include <initializer_list>
#include <vector>
#include "core/resources.h"
#include "platform/graphics.h"
#include "tests/enemies/enemy_fixture.h"

struct ShotDrawingTest : GraphicsTest {
    void SetUp() override
    {
        GraphicsTest::SetUp();
        ResetEnemyWorld();
        TestSkipRasterizing(1);
        CameraX = 100.7f;
        CameraY = 50.2f;
    }
    void TearDown() override
    {
        TestSkipRasterizing(0);
        DeleteAllImages();
        GraphicsTest::TearDown();
    }
    static void FillSheets(std::initializer_list<int> sheets, int cells)
    {
        for (int sheet : sheets)
            for (int cell = 0; cell < cells; cell++) SpriteSheetTable[sheet][cell] = {CreateImage(8, 8, 1), 8, 8};
    }
    static ShotRecord Shot(uint8_t type, uint8_t kind, uint8_t active, int32_t age)
    {
        ShotRecord s = {};
        s.shooterType = type;
        s.owner = ShotOwnerEnemy;
        s.kind = kind;
        s.active = active;
        s.age = age;
        s.x = 400.9f;
        s.y = 300.6f;
        s.angle = 100;
        for (int i = 0; i < ShotHistoryLength; i++) {
            s.xHistory[i] = (int16_t)(400 - 10 * i);
            s.yHistory[i] = 300;
            s.angleHistory[i] = (int16_t)(100 + i);
        }
        return s;
    }
    // The draws of the call, filter runs left out; with a probe image, one plain draw of it after
    // the call shows the tint the call left behind.
    static std::vector<DrawTraceEntry> Draw(void (*draw)(ShotRecord&), ShotRecord s, int probe = 0)
    {
        TestTraceDraws(1);
        draw(s);
        if (probe) DrawImageRotated(0, 0, 1.0, 0.0, probe, 1, 0);
        std::vector<DrawTraceEntry> draws;
        for (int i = 0; i < TestCountTracedDraws(); i++)
            if (TestTracedDraw(i)->operation != TraceFilterImage) draws.push_back(*TestTracedDraw(i));
        TestTraceDraws(0);
        return draws;
    }
};
