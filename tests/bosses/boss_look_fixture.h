// A boss alone on the stage with the draw trace at hand: its figure as the enemy drawing draws it,
// for the tests that read a boss's pose from what reaches the screen.
#pragma once
#include <set>
#include "enemies/enemy_drawing.h"
#include "platform/testing.h"
#include "render/render.h"
#include "tests/bosses/boss_fight_fixture.h"

struct BossLookFixture : BossFightTest {
    // Everything but the boss off the stage, so the trace holds the boss alone.
    static void LeaveTheBossAlone()
    {
        for (int r = 1; r < EnemyRecordCount; r++) EnemyRecords[r].state = EnemyStateFree;
    }
    void TearDown() override
    {
        TestTraceDraws(0);
        BossFightTest::TearDown();
    }
    static int Slot() { return EnemyTypeSlot(Boss().typeId); }
    static int Handle(int action, int cell) { return EnemyImages[Slot()][action][cell].handle; }
    // The boss's figure as the enemy drawing draws it this frame: the one traced draw of one of its
    // images, or null when there is none or more than one.
    static const DrawTraceEntry* DrawnFigure()
    {
        std::set<int> own;
        for (int a = 0; a < EnemyActionCount; a++)
            for (int c = 0; c < EnemyImageCellCount; c++)
                if (EnemyImages[Slot()][a][c].handle > 0) own.insert(EnemyImages[Slot()][a][c].handle);
        TestTraceDraws(1);
        DrawEnemies();
        const DrawTraceEntry* figure = nullptr;
        int found = 0;
        for (int i = 0; i < TestCountTracedDraws(); i++)
            if (own.count(TestTracedDraw(i)->image)) figure = TestTracedDraw(i), found++;
        return found == 1 ? figure : nullptr;
    }
};
