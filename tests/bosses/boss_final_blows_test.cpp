// What the final form's blows do to the player who stands in them, through the real enemy-shot
// step: the life each takes, which ones only stun and which hurt or knock down, the way the
// player is thrown, and how far the storm shots' and the mines' hit circles reach.
#include <cmath>
#include "bosses/final/final_shots.h"
#include "tests/bosses/boss_blow_fixture.h"

namespace {

constexpr float BossX = 700, BossY = 300;

struct BossFinalBlowTest : BossShotTest {
    void SetUp() override
    {
        SetUpShots(6);
        Hold(0);
    }
    static void Hold(uint8_t facing)
    {
        Quiet();
        EnemyRecord& b = Boss();
        b.E_X = BossX;
        b.E_Y = BossY;
        b.E_DX = b.E_DY = 0;
        b.angle = 0;
        b.facing = facing;
        BossLoopTime() = 0;
    }
    static ShotRecord* FireAtBoss(uint8_t action, int pattern)
    {
        return Fire(action, Boss().facing, pattern, Boss().E_X, Boss().E_Y);
    }
};

// Each blow with the player `offset` px beside where the shot is after its step, level with it.
// Volley shots and sparks (reactParam 2) only take life and add stun until it reaches 100; the
// storm hurts; the mine's 100 stun knocks down at once and it throws 3 away from the blast.
TEST_F(BossFinalBlowTest, EachBlowTakesItsLifeAndThrowsThePlayerItsWay)
{
    // A volley shot of loop time 0 and aim 0 flies at 30 (15 degrees up from the right).
    const float c30 = std::cos(15 * 3.14159265f / 180), s30 = std::sin(15 * 3.14159265f / 180);
    struct Case {
        const char* name;
        int difficulty;
        uint8_t action;
        int pattern;
        uint8_t bossFacing;
        float offset;
        int16_t stunBefore;
        int life;
        uint8_t state, facing;
        float dx, dy;
    } cases[] = {
        // damage 10: life and 7 stun, the player keeps standing as it was
        {"volley", 0, FinalActionVolley, 0, 0, 10, 0, 8, PlayerStateStand, 0, 0, 0},
        {"volley, hard", 1, FinalActionVolley, 0, 0, 10, 0, 13, PlayerStateStand, 0, 0, 0},
        // the stun passes 100: down, then thrown 2 along the shot's flight
        {"volley, stun full", 0, FinalActionVolley, 0, 0, 10, 95, 8, PlayerStateKnockedDown, 1, 2 * c30, -2 * s30},
        // damage 25: life and 15 stun
        {"spark", 0, FinalActionSpark, 0, 0, 5, 0, 20, PlayerStateStand, 0, 0, 0},
        // damage 150 and 100 stun: down at once, thrown 3 straight away from the blast
        {"charge mine, right of it", 0, FinalActionSweep, FinalChargeMinePattern, 0, 30, 0, 120,
         PlayerStateKnockedDown, 1, 3.0f, 0},
        {"charge mine, left of it", 0, FinalActionSweep, FinalChargeMinePattern, 0, -30, 0, 120,
         PlayerStateKnockedDown, 0, -3.0f, 0},
        // damage 20, hurt: pushed on along the storm's flight, away from the boss
        {"storm, facing right", 0, FinalActionStorm, 250, 0, 20, 0, 16, PlayerStateHurt, 1, 0.4f, 0},
        {"storm, facing left", 0, FinalActionStorm, 250, 1, -20, 0, 16, PlayerStateHurt, 0, -0.4f, 0},
        {"storm, hard", 1, FinalActionStorm, 250, 0, 20, 0, 26, PlayerStateHurt, 1, 0.4f, 0},
    };
    for (const Case& c : cases) {
        Difficulty = (uint8_t)c.difficulty;
        Hold(c.bossFacing);
        ShotRecord* shot = FireAtBoss(c.action, c.pattern);
        ASSERT_TRUE(shot) << c.name;
        float x = shot->x + 4 * shot->vx, y = shot->y + 4 * shot->vy;
        // The mine throws from its centre toward the player's middle, 12 px above its feet.
        float feet = c.action == FinalActionSweep ? y + 12 : y + 6;
        BlowTaken t = TakeBlow(*shot, x + c.offset, feet, c.stunBefore);
        EXPECT_EQ(t.lifeLost, c.life) << c.name;
        EXPECT_EQ(t.state, c.state) << c.name;
        EXPECT_EQ(t.facing, c.facing) << c.name;
        EXPECT_NEAR(t.dx, c.dx, 1e-3) << c.name;
        EXPECT_NEAR(t.dy, c.dy, 1e-3) << c.name;
        GlobalHitStop = 0;
        SlowMotion = 0;
        ClearAllShots();
    }
}

// A storm shot's circle is 56 / 2 + 14 = 42 px when fired and widens 2 px a frame: after its first
// step it reaches 43 px and not 44. A mine's circle is its own drawn width / 2 + 14, from 42 to
// 102 px. Positions are compared in whole pixels.
TEST_F(BossFinalBlowTest, StormShotsAndMinesReachTheirCircles)
{
    for (int outside = 0; outside <= 1; outside++) {
        Hold(0);
        ShotRecord* storm = FireAtBoss(FinalActionStorm, 250);
        ASSERT_TRUE(storm);
        float x = std::floor(storm->x + 4 * storm->vx), y = std::floor(storm->y + 4 * storm->vy);
        BlowTaken t = TakeBlow(*storm, x + 43 + (float)outside + 0.5f, y + 6.25f);
        EXPECT_EQ(t.lifeLost > 0, outside == 0) << "storm, " << (outside ? "44 px" : "43 px");
        ClearAllShots();
    }
    for (int mine = 0; mine < 8; mine++)
        for (int outside = 0; outside <= 1; outside++) {
            Hold(0);
            ShotRecord* m = FireAtBoss(FinalActionSweep, FinalChargeMinePattern);
            ASSERT_TRUE(m);
            int radius = m->width / 2 + 14;
            EXPECT_GE(radius, 42);
            EXPECT_LE(radius, 102);
            float x = std::floor(m->x), y = std::floor(m->y);
            BlowTaken t = TakeBlow(*m, x - (float)(radius - 1 + outside) + 0.5f, y + 6.25f);
            EXPECT_EQ(t.lifeLost > 0, outside == 0) << "mine of radius " << radius << (outside ? ", at it" : ", inside");
            ClearAllShots();
        }
}

}  // namespace
