// Where the final form's charge goes against the player: it aims while the player moves, holds
// still, then flies at 16 px a frame at where the player stood when it stopped aiming.
#include <cmath>
#include "bosses/final/final.h"
#include "tests/bosses/boss_shot_fixture.h"

namespace {

struct BossFinalMoveTest : BossShotTest {
    void SetUp() override
    {
        SetUpShots(6);
        EnemyRecord& b = Boss();
        PhaseSlot().declarationCountdown = 0;
        b.state = EnemyStateGround;
        b.hitStop = 0;
        Quiet();
    }
    static void AttackAt(int32_t t)
    {
        Boss().E_TIME = t;
        BossFinalAttack(Boss());
    }
};

// With the player in each quarter around the boss, the launch on tick 64 flies at 4 a quarter
// step straight at where the player stood on the last aiming tick, not where it went after.
TEST_F(BossFinalMoveTest, ChargeFliesAtWhereThePlayerStood)
{
    struct Case {
        float dx, dy;   // the player from the boss while it aims
    } cases[] = {{-300, -200}, {300, -200}, {-300, 200}, {300, 200}, {-400, 0}};
    for (const Case& c : cases) {
        EnemyRecord& b = Boss();
        b.E_X = (float)MapHalfWidth;
        b.E_Y = 400;
        b.E_DX = b.E_DY = 0;
        b.param = FinalChargeLoop;
        StartBossAttackKeeping(b, FinalAttackCharge);
        PlacePlayer(b.E_X + c.dx, b.E_Y + c.dy);
        AttackAt(31);
        PlacePlayer(b.E_X - c.dx, b.E_Y - c.dy);   // gone to the other side after the aim
        AttackAt(40);
        AttackAt(64);
        SCOPED_TRACE(testing::Message() << "player at " << c.dx << ", " << c.dy);
        float speed = std::sqrt(b.E_DX * b.E_DX + b.E_DY * b.E_DY);
        EXPECT_NEAR(speed, 4.0f, 1e-3);
        float length = std::sqrt(c.dx * c.dx + c.dy * c.dy);
        float along = (b.E_DX * c.dx + b.E_DY * c.dy) / (speed * length);
        EXPECT_GT(along, 0.99f) << "heading " << b.E_DX << ", " << b.E_DY;
    }
}

}  // namespace
