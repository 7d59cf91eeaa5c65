// How the stage-4 boss looks on the screen, read from the draw trace: the cell its pose shows, of
// its own action or of the row the pose names (the landing images of the air row, the floating
// images), and where the cell stands: its frame's pivot on the boss, so the lunge's wind-up slides
// the figure forward frame by frame.
#include <set>
#include <string>
#include "bosses/kav/kav.h"
#include "enemies/enemy_drawing.h"
#include "platform/testing.h"
#include "render/render.h"
#include "tests/bosses/boss_look_fixture.h"

namespace {

constexpr float BossX = 600, BossY = 400;

struct BossKavLookTest : BossLookFixture {
    void SetUp() override
    {
        BossFightTest::SetUp();
        EnterBossArena(4);
        LeaveTheBossAlone();
    }
};

TEST_F(BossKavLookTest, EachPoseShowsItsCellWithItsPivotOnTheBoss)
{
    for (int action : {0, 2, 3, 10, 16}) {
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
        uint8_t airborne, landing;
        int16_t param;
        int action, cell;   // drawn
        int pivotX, pivotY;
    } cases[] = {
        {"standing", EnemyStateGround, 0, 0, 47, 0, 0, 0, KavActionGround, 5, 48, 59},
        {"landing", EnemyStateGround, 0, 0, 5, 0, 12, 0, KavActionAir, 14, 48, 59},
        {"landing settles", EnemyStateGround, 0, 0, 5, 0, 3, 0, KavActionAir, 17, 48, 59},
        {"floating", EnemyStateAir, 0, 0, 10, 1, 0, KavJumpHeld, KavActionFloat, 4, 48, 66},
        {"lunge winds up", EnemyStateAttack, KavAttackLunge, 0, 3, 0, 0, 0, KavActionLunge, 0, 64, 59},
        {"lunge slides", EnemyStateAttack, KavAttackLunge, 2, 3, 0, 0, 0, KavActionLunge, 2, 60, 59},
        {"lunge slides on", EnemyStateAttack, KavAttackLunge, 4, 3, 0, 0, 0, KavActionLunge, 4, 52, 59},
        {"lunge strikes", EnemyStateAttack, KavAttackLunge, 6, 3, 0, 0, 0, KavActionLunge, 6, 48, 59},
        {"lunge holds", EnemyStateAttack, KavAttackLunge, 8, 32, 0, 0, 0, KavActionLunge, 5, 48, 59},
        {"backward leap lands", EnemyStateAttack, KavAttackBackLeap, 8, 30, 0, 0, 0, KavActionAir, 15, 48, 59},
        {"rising from below", EnemyStateAttack, KavAttackRise, 0, 12, 0, 0, 0, KavActionAir, 10, 48, 59},
        {"last phase falls", EnemyStateAttack, KavAttackLastPhase, 2, 13, 1, 0, 0, KavActionKnockback, 0, 48, 58},
        {"last phase lies", EnemyStateAttack, KavAttackLastPhase, 2, 100, 0, 0, 0, KavActionFloat, 4, 48, 66},
        {"knocked back", EnemyStateKnockback, 0, 0, 21, 0, 0, 0, KavActionKnockback, 1, 48, 58},
    };
    for (const Case& c : cases) {
        EnemyRecord& b = Boss();
        b.state = c.state;
        b.attackNumber = c.attack;
        b.action = c.state == EnemyStateAttack      ? (uint8_t)(c.attack + 6)
                   : c.state == EnemyStateAir       ? (uint8_t)KavActionAir
                   : c.state == EnemyStateKnockback ? (uint8_t)KavActionKnockback
                                                    : (uint8_t)KavActionGround;
        b.frame = c.frame;
        b.E_TIME = c.time;
        b.airborne = c.airborne;
        b.landingTimer = c.landing;
        b.param = c.param;
        b.guardFlash = 0;
        // Facing left, the pictures' own way, the cell's width plays no part.
        ExpectFigureOnPivot(c.name, {c.action, c.cell, c.pivotX, c.pivotY, 0}, BossX, BossY, 1);
    }
}

// Facing right the lunge's cell is mirrored about its pivot, so its wind-up slides the figure the
// other way: frame 4's cell (96 wide, pivot 52 in) has its left edge 96 - 52 = 44 px left of the boss.
TEST_F(BossKavLookTest, FacingRightTheLungeSlidesTheOtherWay)
{
    EnemyRecord& b = Boss();
    b.state = EnemyStateAttack;
    b.attackNumber = KavAttackLunge;
    b.action = KavActionLunge;
    b.frame = 4;
    b.E_TIME = 3;
    b.guardFlash = 0;
    ExpectFigureOnPivot("lunge slides on", {KavActionLunge, 4, 52, 59, 96}, BossX, BossY, 0);
}

}  // namespace
