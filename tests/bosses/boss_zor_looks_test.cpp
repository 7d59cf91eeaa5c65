// How the stage-5 boss looks on the screen, read from the draw trace: the cell its pose shows in
// each state, attack, frame and tick (of its own action's images, or of the row the pose names),
// and where that cell stands: its frame's pivot on the boss, mirrored when it faces right.
#include <set>
#include <string>
#include "bosses/zor/zor.h"
#include "enemies/enemy_drawing.h"
#include "platform/testing.h"
#include "render/render.h"
#include "tests/bosses/boss_look_fixture.h"

namespace {

constexpr float BossX = 600, BossY = 400;

struct BossZorLookTest : BossLookFixture {
    void SetUp() override
    {
        BossFightTest::SetUp();
        StartFight(5);
        LeaveTheBossAlone();
    }
};

// The cell for each case, from the pose rules (a/b truncates), and the pivot of that row's frames.
TEST_F(BossZorLookTest, EachPoseShowsItsCellWithItsPivotOnTheBoss)
{
    // Every cell of the rows drawn here is a picture of its own, so a handle names its cell.
    for (int action : {0, 1, 2, 3, 4, 7, 8, 9, 11, 12}) {
        std::set<int> handles;
        int cells = ActionTable[Slot()][action].imageCount;
        for (int c = 0; c < cells; c++) handles.insert(Handle(action, c));
        ASSERT_EQ((int)handles.size(), cells) << "action " << action;
        ASSERT_EQ(handles.count(0), 0u) << "action " << action;
    }
    struct Case {
        const char* name;
        uint8_t state, attack, frame;
        int32_t time;
        uint8_t airborne;
        int16_t param;
        float dx;              // the boss faces left: negative is forward
        uint8_t knockback;     // the reaction of the last hit
        bool slotActive;
        int action, cell;      // drawn
        int pivotX, pivotY;
    } cases[] = {
        {"ground", EnemyStateGround, 0, 0, 47, 0, 0, 0, 0, false, 0, 7, 32, 76},
        {"walk", EnemyStateMove, 0, 0, 30, 0, 0, 0, 0, false, 1, 1, 26, 76},
        {"crouch", EnemyStateAir, 0, 0, 5, 0, ZorJumpLeap, 0, 0, false, 2, 1, 36, 76},
        {"crouch held", EnemyStateAir, 0, 0, 40, 0, ZorJumpLeap, 0, 0, false, 2, 2, 36, 76},
        {"leap rises", EnemyStateAir, 0, 0, 8, 1, ZorJumpLeap, 0, 0, false, 2, 4, 36, 76},
        {"leap turns", EnemyStateAir, 0, 0, 20, 1, ZorJumpLeap, 0, 0, false, 2, 7, 36, 76},
        {"leap falls", EnemyStateAir, 0, 0, 40, 1, ZorJumpLeap, 0, 0, false, 2, 11, 36, 76},
        {"leap falls on", EnemyStateAir, 0, 0, 60, 1, ZorJumpLeap, 0, 0, false, 2, 15, 36, 76},
        {"hop falls", EnemyStateAir, 0, 0, 40, 1, ZorPatternHop, 0, 0, false, 2, 10, 36, 76},
        {"glide forward", EnemyStateAir, 0, 0, 20, 1, ZorJumpGlideNear, -1, 0, false, 11, 3, 36, 68},
        {"glide forward, starting", EnemyStateAir, 0, 0, 4, 1, ZorJumpGlideNear, -1, 0, false, 11, 1, 36, 68},
        {"glide backward", EnemyStateAir, 0, 0, 20, 1, ZorJumpGlideNear, 1, 0, false, 11, 11, 36, 68},
        {"glide backward, starting", EnemyStateAir, 0, 0, 4, 1, ZorJumpGlideNear, 1, 0, false, 11, 9, 36, 68},
        {"dash runs", EnemyStateAttack, ZorAttackDash, 5, 7, 0, 0, 0, 0, false, 7, 7, 108, 74},
        {"dash recovers", EnemyStateAttack, ZorAttackDash, 9, 20, 0, 0, 0, 0, false, 7, 9, 108, 74},
        {"dash winds up", EnemyStateAttack, ZorAttackDash, 2, 20, 0, 0, 0, 0, false, 7, 2, 108, 74},
        {"rising cut spins", EnemyStateAttack, ZorAttackRisingCut, 6, 10, 0, 0, 0, 0, false, 8, 9, 36, 74},
        {"quake trembles", EnemyStateAttack, ZorAttackQuake, 9, 30, 0, 0, 0, 0, false, 9, 5, 40, 74},
        {"fan raises", EnemyStateAttack, ZorAttackFan, 0, 12, 0, 0, 0, 0, false, 9, 2, 40, 74},
        {"fan holds", EnemyStateAttack, ZorAttackFan, 0, 100, 0, 0, 0, 0, false, 9, 5, 40, 74},
        {"fan lowers", EnemyStateAttack, ZorAttackFan, 0, 300, 0, 0, 0, 0, false, 9, 10, 40, 74},
        {"charge crouches", EnemyStateAttack, ZorAttackCharge, 0, 10, 0, 0, 0, 0, false, 11, 0, 36, 68},
        {"charge runs", EnemyStateAttack, ZorAttackCharge, 1, 10, 0, 0, 0, 0, false, 11, 4, 36, 68},
        {"charge rebounds", EnemyStateAttack, ZorAttackCharge, 2, 10, 1, 0, 0, 0, false, 11, 12, 36, 68},
        {"charge lands", EnemyStateAttack, ZorAttackCharge, 2, 47, 0, 0, 0, 0, false, 0, 7, 32, 76},
        {"rain", EnemyStateAttack, ZorAttackRain, 4, 10, 0, 0, 0, 0, false, 12, 4, 32, 68},
        {"last row rises", EnemyStateAttack, ZorAttackLast, 0, 20, 0, 0, 0, 0, false, 9, 3, 40, 74},
        {"last row loops", EnemyStateAttack, ZorAttackLast, 1, 20, 0, 0, 0, 0, false, 9, 9, 40, 74},
        {"knocked back", EnemyStateKnockback, 0, 0, 5, 0, 0, 0, 0, false, 3, 0, 32, 66},
        {"knocked back later", EnemyStateKnockback, 0, 0, 12, 0, 0, 0, 0, false, 3, 2, 32, 66},
        {"defeat, flying", EnemyStateDefeat, 0, 0, 20, 1, 0, 0, 0, false, 4, 2, 52, 76},
        {"defeat, thrown", EnemyStateDefeat, 0, 0, 20, 1, 0, 0, 4, false, 4, 0, 52, 76},
        {"defeat, lying", EnemyStateDefeat, 0, 0, 100, 0, 0, 0, 0, false, 4, 5, 52, 76},
        {"defeat, stirring", EnemyStateDefeat, 0, 0, 520, 0, 0, 0, 0, false, 4, 9, 52, 76},
        {"defeat, getting up", EnemyStateDefeat, 0, 0, 560, 0, 0, 0, 0, false, 4, 11, 52, 76},
        {"defeat mid-fight stays down", EnemyStateDefeat, 0, 0, 560, 0, 0, 0, 0, true, 4, 9, 52, 76},
    };
    for (const Case& c : cases) {
        EnemyRecord& b = Boss();
        b.state = c.state;
        b.attackNumber = c.attack;
        b.action = c.state == EnemyStateAttack ? (uint8_t)(c.attack + 6)
                   : c.state == EnemyStateAir  ? (uint8_t)ZorActionAir
                   : c.state == EnemyStateMove ? (uint8_t)ZorActionMove
                   : c.state == EnemyStateKnockback ? (uint8_t)ZorActionKnockback
                   : c.state == EnemyStateDefeat ? (uint8_t)ZorActionDefeat
                                                 : (uint8_t)ZorActionGround;
        b.frame = c.frame;
        b.E_TIME = c.time;
        b.airborne = c.airborne;
        b.param = c.param;
        b.E_DX = c.dx;
        b.E_DY = 0;
        b.knockbackKind = c.knockback;
        b.guardFlash = 0;
        PhaseSlot().active = c.slotActive ? 1 : 0;
        uint8_t own = b.action;
        // Facing left, the pictures' own way, the cell's width plays no part.
        ExpectFigureOnPivot(c.name, {c.action, c.cell, c.pivotX, c.pivotY, 0}, BossX, BossY, 1);
        EXPECT_EQ(b.action, own) << c.name << ": a row named for the pose is put back after the drawing";
    }
    PhaseSlot().active = 0;
}

// Facing right the cell is mirrored about its pivot: its left edge stands cellWidth - pivotX left of
// the boss, so the pivot stays on the boss.
TEST_F(BossZorLookTest, FacingRightMirrorsTheCellAboutItsPivot)
{
    EnemyRecord& b = Boss();
    b.state = EnemyStateAttack;
    b.attackNumber = ZorAttackDash;
    b.action = ZorActionDash;
    b.frame = 2;
    b.E_TIME = 3;
    b.guardFlash = 0;
    // The dash's cell is 152 wide with its pivot 108 in: mirrored, 108 px of it lie right of the boss.
    ExpectFigureOnPivot("dash winds up", {ZorActionDash, 2, 108, 74, 152}, BossX, BossY, 0);
}

}  // namespace
