// A boss alone on the stage with the draw trace at hand: its figure as the enemy drawing draws it,
// for the tests that read a boss's pose from what reaches the screen.
#pragma once
#include <initializer_list>
#include <set>
#include <string>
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
    // The stage's boss area entered with the boss alone on the stage.
    void EnterArenaAlone(int stage)
    {
        EnterBossArena(stage);
        LeaveTheBossAlone();
    }
    // Every cell of each action given is a picture of its own, so a drawn handle names its cell.
    static void ExpectEachCellItsOwnPicture(std::initializer_list<int> actions)
    {
        for (int action : actions) {
            std::set<int> handles;
            int cells = ActionTable[Slot()][action].imageCount;
            for (int c = 0; c < cells; c++) handles.insert(Handle(action, c));
            ASSERT_EQ((int)handles.size(), cells) << "action " << action << ": a handle names its cell";
            ASSERT_EQ(handles.count(0), 0u) << "action " << action << ": every cell has its picture";
        }
    }
    // The action the framework runs in a state: 0 ground, 1 move, 2 air, 3 knockback, 4 defeat, and
    // attack n in action n + 6.
    static uint8_t StateAction(uint8_t state, uint8_t attack)
    {
        switch (state) {
        case EnemyStateMove: return 1;
        case EnemyStateAir: return 2;
        case EnemyStateKnockback: return 3;
        case EnemyStateDefeat: return 4;
        case EnemyStateAttack: return (uint8_t)(attack + 6);
        default: return 0;
        }
    }
    // A cell of an action's picture and its frame's anchor: the pivot and the cell's width.
    struct Anchored {
        int action, cell;
        int pivotX, pivotY, cellWidth;
    };
    // What a pose is chosen from; fields left out are 0.
    struct BossPose {
        uint8_t state = 0, attack = 0, frame = 0;
        int32_t time = 0;
        int16_t param = 0, subPattern = 0;
        uint8_t airborne = 0, landing = 0;
        float heading = 0;   // the speed along the facing: negative is backward
        float dy = 0;
    };
    // A pose and the cell it shows on its pivot.
    struct PoseCase {
        const char* name;
        BossPose pose;
        Anchored drawn;
    };
    // The boss set in the pose, in the action its state runs, facing as given.
    static void PoseBoss(const BossPose& p, uint8_t facing)
    {
        EnemyRecord& b = Boss();
        b.state = p.state;
        b.attackNumber = p.attack;
        b.action = StateAction(p.state, p.attack);
        b.frame = p.frame;
        b.E_TIME = p.time;
        b.param = p.param;
        b.subPattern = p.subPattern;
        b.airborne = p.airborne;
        b.landingTimer = p.landing;
        b.knockbackKind = 0;
        b.noTerrainTimer = 0;
        b.facing = facing;
        b.E_DX = facing ? -p.heading : p.heading;
        b.E_DY = p.dy;
    }
    // Each pose, facing left and facing right in turn, shows its cell on its pivot at (x, y).
    static void ExpectEachPoseOnItsPivot(std::initializer_list<PoseCase> cases, float x, float y)
    {
        for (const PoseCase& c : cases)
            for (uint8_t facing : {1, 0}) {
                PoseBoss(c.pose, facing);
                ExpectFigureOnPivot(c.name, c.drawn, x, y, facing);
            }
    }
    // The boss, posed by the caller, placed at (x, y) facing as given with no after-images and no
    // shake: its figure is the cell given, facing left drawn as it is with its pivot on the point,
    // facing right mirrored with the pivot mirrored inside the cell (its left edge cellWidth -
    // pivotX left of the point).
    static void ExpectFigureOnPivot(const std::string& name, const Anchored& a, float x, float y, uint8_t facing)
    {
        EnemyRecord& b = Boss();
        b.facing = facing;
        b.E_X = x;
        b.E_Y = y;
        b.hidden = 0;
        b.jumpStarted = 0;
        b.bounced = 0;
        ScreenShakeCounter = 0;
        std::string what = name + (facing ? ", facing left" : ", facing right");
        const DrawTraceEntry* figure = DrawnFigure();
        ASSERT_TRUE(figure) << what << ": the boss drawn once";
        EXPECT_EQ(figure->image, Handle(a.action, a.cell))
            << what << ": expected action " << a.action << " cell " << a.cell;
        int left = facing ? (int)x - (int)CameraX - a.pivotX : (int)x - (int)CameraX + a.pivotX - a.cellWidth;
        EXPECT_EQ((int)figure->x[0], left) << what;
        EXPECT_EQ((int)figure->y[0], (int)y - (int)CameraY - a.pivotY) << what;
        EXPECT_EQ(figure->mirror != 0, facing == 0) << what;
    }
};
