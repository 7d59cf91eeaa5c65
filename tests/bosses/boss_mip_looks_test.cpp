// How the stage-0 boss looks in each of its states, read from the draw trace: the picture (the image
// file of an action and its cell) each state, frame and clock shows, and where it stands.
#include "bosses/mip/mip.h"
#include "bosses/bosses.h"
#include "enemies/enemies.h"
#include "platform/testing.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

struct BossMipLooksTest : BossFightTest {
    void SetUp() override
    {
        BossFightTest::SetUp();
        StartFight(0);
    }
};

// The pose table: which cell of which action's pictures each state shows.
TEST_F(BossMipLooksTest, EachStateShowsItsCell)
{
    struct Case {
        const char* name;
        uint8_t state, action, attack, frame;
        int32_t time;
        int16_t param;
        uint8_t airborne, landing;
        float dx;   // the boss faces right: negative is moving backward
        int shownAction, shownCell;
    } cases[] = {
        {"standing in battle", EnemyStateGround, 0, 0, 0, 9, 0, 0, 0, 0, 0, 12},
        {"landing, moving on", EnemyStateGround, 0, 0, 0, 0, 0, 0, 6, 1, 2, 21},
        {"landing, sliding back", EnemyStateGround, 0, 0, 0, 0, 0, 0, 6, -1, 18, 20},
        {"landing's first tick, sliding back", EnemyStateGround, 0, 0, 0, 0, 0, 0, 11, -1, 18, 18},
        {"walking", EnemyStateMove, 1, 0, 0, 13, 0, 0, 0, 1, 1, 3},
        {"flying row", EnemyStateAir, 2, 0, 0, 7, MipJumpFlying, 1, 0, 0, 18, 6},
        {"crouching to jump", EnemyStateAir, 2, 0, 0, 4, MipJumpForward, 0, 0, 0, 2, 1},
        {"crouching to jump back", EnemyStateAir, 2, 0, 0, 7, MipJumpBack, 0, 0, -1, 18, 2},
        {"rising on a forward jump", EnemyStateAir, 2, 0, 0, 3, MipJumpForward, 1, 0, 1, 2, 5},
        {"turning over a forward jump", EnemyStateAir, 2, 0, 0, 30, MipJumpForward, 1, 0, 1, 2, 10},
        {"falling from a forward jump", EnemyStateAir, 2, 0, 0, 60, MipJumpForward, 1, 0, 1, 2, 18},
        {"a back jump's turn", EnemyStateAir, 2, 0, 0, 12, MipJumpBack, 1, 0, -1, 18, 9},
        {"fan, firing", EnemyStateAttack, 7, 1, 4, 5, 0, 0, 0, 0, 7, 2},
        {"fan, after firing", EnemyStateAttack, 7, 1, 6, 5, 0, 0, 0, 0, 7, 6},
        {"group-one entry, late frame", EnemyStateAttack, 17, 11, 11, 1, 0, 0, 0, 0, 17, 9},
        {"strike, vanishing", EnemyStateAttack, 20, 14, 0, 7, 0, 0, 0, 0, 18, 2},
        {"strike, reappearing", EnemyStateAttack, 20, 14, 1, 9, 0, 1, 0, 0, 2, 11},
        {"knocked back, early", EnemyStateKnockback, 3, 0, 0, 8, 1, 0, 0, 0, 3, 4},
        {"knocked back, turning", EnemyStateKnockback, 3, 0, 0, 20, 1, 0, 0, 0, 3, 5},
        {"knocked back, late", EnemyStateKnockback, 3, 0, 0, 40, 1, 0, 0, 0, 3, 7},
        {"defeated, lying", EnemyStateDefeat, 4, 0, 0, 100, 0, 0, 0, 0, 4, 4},
        {"defeated, fading", EnemyStateDefeat, 4, 0, 0, 512, 0, 0, 0, 0, 4, 7},
    };
    for (const Case& c : cases) {
        EnemyRecord& boss = Boss();
        boss.state = c.state;
        boss.action = c.action;
        boss.attackNumber = c.attack;
        boss.frame = c.frame;
        boss.E_TIME = c.time;
        boss.param = c.param;
        boss.airborne = c.airborne;
        boss.landingTimer = c.landing;
        boss.E_DX = c.dx;
        boss.facing = 0;
        boss.hidden = 0;
        boss.jumpStarted = 0;
        boss.bounced = 0;
        std::vector<std::pair<int, int>> drawn = DrawnBossCells(BossMipSlot, BossMipActionCount);
        std::vector<std::pair<int, int>> expected = {{c.shownAction, c.shownCell}};
        EXPECT_EQ(drawn, expected) << c.name;
        EXPECT_EQ(boss.action, c.action) << c.name << ": the drawing leaves the boss's action as it was";
    }
}

// The boss stands with its pivot (64, 74 in a 112 px cell) on its position: facing left the cell is
// drawn as it is, facing right mirrored with the pivot mirrored inside it.
TEST_F(BossMipLooksTest, ThePictureStandsOnItsPivotAndMirrorsFacingRight)
{
    struct Case {
        uint8_t facing;
        int left;   // from the boss's screen x
        int operation;
    } cases[] = {
        {1, -64, TraceDrawImage},
        {0, 64 - 112, TraceDrawImageMirrored},
    };
    for (const Case& c : cases) {
        EnemyRecord& boss = Boss();
        boss.state = EnemyStateGround;
        boss.action = 0;
        boss.landingTimer = 0;
        boss.facing = c.facing;
        boss.hidden = 0;
        boss.jumpStarted = 0;
        int image = EnemyImages[BossMipSlot][0][12].handle;
        TestTraceDraws(1);
        DrawEnemies();
        const DrawTraceEntry* body = nullptr;
        for (int i = 0; i < TestCountTracedDraws(); i++)
            if (TestTracedDraw(i)->image == image) body = TestTracedDraw(i);
        ASSERT_NE(body, nullptr) << "facing " << (int)c.facing;
        int screenX = (int)boss.E_X - (int)CameraX;
        int screenY = (int)boss.E_Y - (int)CameraY + GetScreenShakeOffset();
        EXPECT_EQ(body->operation, c.operation) << "facing " << (int)c.facing;
        EXPECT_EQ((int)body->x[0], screenX + c.left) << "facing " << (int)c.facing;
        EXPECT_EQ((int)body->y[0], screenY - 74) << "facing " << (int)c.facing;
        TestTraceDraws(0);
    }
}

}  // namespace
