// What the player meets from the stage-1 boss: the life each shot and blow takes, the way it throws
// the player, and the edges of the hit boxes, each shot run through the real hit step.
#include "bosses/rax/rax.h"
#include "bosses/bosses.h"
#include "enemies/enemies.h"
#include "tests/bosses/boss_rax_shot_fixture.h"

namespace {

// Life a hit costs on normal: four fifths of the row's damage.
constexpr int NormalLoss(int damage) { return damage * 8 / 10; }

struct BossRaxBlowTest : BossRaxShotTest {
    void TearDown() override
    {
        Boss().facing = 0;
        BossRaxShotTest::TearDown();
    }
    // A shot fired high above the boss, the boss facing as given, held where it stands (its own
    // motion still runs) so the hit step tests it there.
    static ShotRecord* FireHeld(uint8_t action, int pattern, uint8_t facing)
    {
        Boss().facing = facing;
        ShotRecord* shot = FireHigh(action, pattern, facing);
        if (!shot) return nullptr;
        shot->vx = shot->vy = 0;
        shot->noTerrain = 1;
        return shot;
    }
    // The ready player with its hit centre (6 px above its feet) at the offset from the shot's centre.
    static void ReadyAt(const ShotRecord& shot, float ox, float oy, uint8_t facing = 0)
    {
        ReadyPlayer(shot.x + ox, shot.y + 6 + oy, facing);
    }
};

// What each shot takes and how it throws a player standing on it. The arcing shots push the player
// along their flight; the slashes throw it the way the boss faces, the second one down onto the
// floor; the dash's body box lifts it off along the dash; the small shots only add to the stun.
TEST_F(BossRaxBlowTest, EachShotTakesItsDamageAndThrowsThePlayerItsWay)
{
    struct Case {
        const char* name;
        uint8_t action;
        int pattern;
        uint8_t facing;   // the boss's
        float vx;         // the shot's flight, for the shots that push along it
        int lost;
        uint8_t state;
        float dx, dy;
    } cases[] = {
        {"ring", RaxActionRing, 0, 0, 0, NormalLoss(10), PlayerStateStand, 0, 0},
        {"aimed fan", RaxActionFan, 0, 0, 0, NormalLoss(10), PlayerStateStand, 0, 0},
        {"column", RaxActionColumn, 0, 0, 0, NormalLoss(24), PlayerStateStand, 0, 0},
        {"arc flying right", RaxActionDash, 0, 0, 0.5f, NormalLoss(100), PlayerStateHurt, 2.0f, 0},
        {"arc flying left", RaxActionDash, 0, 0, -0.5f, NormalLoss(100), PlayerStateHurt, -2.0f, 0},
        {"first slash, boss facing right", RaxActionSlash, 2, 0, 0, NormalLoss(510), PlayerStateKnockedDown, 1.5f, -2.875f},
        {"first slash, boss facing left", RaxActionSlash, 2, 1, 0, NormalLoss(510), PlayerStateKnockedDown, -1.5f, -2.875f},
        {"second slash, boss facing left", RaxActionSlash, 12, 1, 0, NormalLoss(510), PlayerStateKnockedDown, -1.5f, 5.0f},
        {"dash body, boss facing right", RaxActionHover, 0, 0, 0, NormalLoss(180), PlayerStateKnockedDown, 0.25f, -3.0f},
        {"dash body, boss facing left", RaxActionHover, 0, 1, 0, NormalLoss(180), PlayerStateKnockedDown, -0.25f, -3.0f},
    };
    for (const Case& c : cases) {
        Quiet();
        EnemyRecord& boss = Boss();
        boss.state = EnemyStateAttack;   // the dash body lives only while the boss attacks
        boss.E_DX = c.facing ? -2.5f : 2.5f;
        ShotRecord* shot = FireHeld(c.action, c.pattern, c.facing);
        ASSERT_TRUE(shot) << c.name;
        shot->vx = c.vx;
        shot->x -= 4 * c.vx;   // the step's flight brings it back onto the player
        GlobalHitStop = 0;
        ReadyAt(*shot, 4 * c.vx, 0, c.facing);
        if (c.action == RaxActionHover) ReadyPlayer(boss.E_X + (c.facing ? -30.0f : 30.0f), boss.E_Y + 35 + 6, 0);
        UpdateEnemyShots(*shot);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LifeLost(), c.lost);
        EXPECT_EQ(Player.state, c.state);
        EXPECT_FLOAT_EQ(Player.dx, c.dx);
        EXPECT_FLOAT_EQ(Player.dy, c.dy);
        if (c.action == RaxActionSlash) {
            EXPECT_GE(GlobalHitStop, 36) << "a slash stops the world";
        }
    }
}

// The edges of the boxes: an arcing shot's 28 px square, a slash's circle (its width's half plus
// the player's half width from the player's hit centre) and the dash body's 128 x 36 box. Boxes
// that only touch the player's 28 x 48 box miss.
TEST_F(BossRaxBlowTest, ShotsHitInsideTheirBoxesAndMissAtTheEdge)
{
    struct Case {
        uint8_t action;
        int pattern;
        float ox, oy;   // the player's hit centre from the shot's
        bool hits;
    } cases[] = {
        {RaxActionDash, 0, 27, 0, true},     {RaxActionDash, 0, 28, 0, false},
        {RaxActionDash, 0, 0, -37, true},    {RaxActionDash, 0, 0, -38, false},
        {RaxActionSlash, 2, 35, 0, true},    {RaxActionSlash, 2, 36, 0, false},
        {RaxActionSlash, 2, -25, 25, true},  {RaxActionSlash, 2, -26, 26, false},
        {RaxActionSlash, 9, 87, 0, true},    {RaxActionSlash, 9, 88, 0, false},
        {RaxActionHover, 0, 77, 0, true},    {RaxActionHover, 0, 78, 0, false},
        {RaxActionHover, 0, -77, 41, true},  {RaxActionHover, 0, 0, 42, false},
    };
    for (const Case& c : cases) {
        Quiet();
        Boss().state = EnemyStateAttack;
        Boss().E_DX = 2.5f;
        ShotRecord* shot = FireHeld(c.action, c.pattern, 0);
        ASSERT_TRUE(shot);
        float x = shot->x, y = shot->y;
        // The dash body rides the boss: it stands where its own step puts it.
        if (c.action == RaxActionHover) x = Boss().E_X + 30, y = Boss().E_Y + 35;
        ReadyPlayer(x + c.ox, y + 6 + c.oy, 0);
        UpdateEnemyShots(*shot);
        EXPECT_EQ(LifeLost() > 0, c.hits) << (int)c.action << " pattern " << c.pattern << " player at " << c.ox
                                          << ", " << c.oy;
    }
}

// The dash body only hurts while the boss dashes, at 2 px a quarter step or more either way; a
// hovering or braking boss passes through the player.
TEST_F(BossRaxBlowTest, TheDashBodyHurtsOnlyAtDashingSpeed)
{
    struct Case {
        float bossDx;
        bool hits;
    } cases[] = {{2.0f, true}, {-2.0f, true}, {1.9f, false}, {-1.9f, false}, {0.0f, false}, {3.5f, true}};
    for (const Case& c : cases) {
        Quiet();
        EnemyRecord& boss = Boss();
        boss.state = EnemyStateAttack;
        boss.E_DX = c.bossDx;
        ShotRecord* shot = FireHeld(RaxActionHover, 0, 0);
        ASSERT_TRUE(shot);
        ReadyPlayer(boss.E_X + 30, boss.E_Y + 35 + 6, 0);
        UpdateEnemyShots(*shot);
        EXPECT_EQ(LifeLost() > 0, c.hits) << "boss moving " << c.bossDx;
    }
}

}  // namespace
