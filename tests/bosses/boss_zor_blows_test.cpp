// What the stage-5 boss's blows do to the player who stands in them, through the real enemy-shot
// step: the life each takes on each difficulty, whether it knocks the player down, which way the
// player ends up facing and thrown, the invincibility left, and where the dash blade's box ends.
#include <string>
#include "bosses/zor/zor_shots.h"
#include "tests/bosses/boss_blow_fixture.h"

namespace {

constexpr float BossX = 600, BossY = 400;

struct BossZorBlowTest : BossShotTest {
    void SetUp() override
    {
        SetUpShots(5);
        Hold(BossX, 0);
    }
    // The boss standing at x in group 3 facing as given, the player far off.
    static void Hold(float x, uint8_t facing)
    {
        Quiet();
        EnemyRecord& b = Boss();
        b.state = EnemyStateGround;
        b.attackNumber = 0;
        b.param = 0;
        b.subPattern = 0;
        b.phaseGroup = 3;
        b.facing = facing;
        b.E_X = x;
        b.E_Y = BossY;
        b.E_DX = b.E_DY = 0;
        PlacePlayer(64, BossY);
    }
    // The boss caught in its charge's run, where the body blow rides on it.
    static void InChargeRun()
    {
        EnemyRecord& b = Boss();
        b.state = EnemyStateAttack;
        b.attackNumber = ZorAttackCharge;
        b.action = ZorActionCharge;
        b.frame = 1;
        b.E_TIME = 5;
    }
    static ShotRecord* FireFromBoss(uint8_t action, int pattern)
    {
        return Fire(action, Boss().facing, pattern, Boss().E_X, Boss().E_Y);
    }
};

// Each blow with the player standing level with it, `offset` px beside where the shot is after
// its step (right when positive). Damage is the row's, four fifths on normal (at least 1) and
// thirteen tenths on hard; reactions 0 with reactParam 1 hurt, 5 knock down, reactParam 2 only
// adds stun; then the boss's own reaction throws the player.
TEST_F(BossZorBlowTest, EachBlowTakesItsLifeAndThrowsThePlayerItsWay)
{
    const float H = (float)MapHalfWidth;
    struct Case {
        const char* name;
        int difficulty;
        uint8_t action;
        int pattern;
        float bossX;
        uint8_t bossFacing;
        bool inCharge;
        float offset;
        int life;
        uint8_t state, facing;
        float dx, dy;
        int muteki;
    } cases[] = {
        // damage 50, hurt: faces back at the boss, carried on along the blade's way
        {"dash blade, in front", 0, ZorActionDash, 0, BossX, 0, false, 20, 40, PlayerStateHurt, 1, 1.5f, 0, 1},
        {"dash blade, facing left", 0, ZorActionDash, 0, BossX, 1, false, -20, 40, PlayerStateHurt, 0, -1.5f, 0, 1},
        {"dash blade, hard", 1, ZorActionDash, 0, BossX, 0, false, 20, 65, PlayerStateHurt, 1, 1.5f, 0, 1},
        // damage 100, reactParam 0: sixty ticks of invincibility; thrown 7.5 away from the boss
        {"aura, left of it", 0, ZorActionQuake, 0, BossX, 0, false, -40, 80, PlayerStateHurt, 0, -7.5f, 0, 60},
        {"aura, right of it", 0, ZorActionQuake, 0, BossX, 0, false, 40, 80, PlayerStateHurt, 1, 7.5f, 0, 60},
        {"aura, hard", 1, ZorActionQuake, 0, BossX, 0, false, 40, 130, PlayerStateHurt, 1, 7.5f, 0, 60},
        // damage 200, reaction 5: down, bounced up and away
        {"fan", 0, ZorActionFan, 0, BossX, 0, false, 20, 160, PlayerStateKnockedDown, 1, 1.5f, -3.0f, 0},
        // damage 0: still one life on normal, none on hard, and the player is caught where it stands
        {"charge body blow", 0, ZorActionCharge, 0, BossX, 0, true, 30, 1, PlayerStateHurt, 1, 0, 0, 0},
        {"charge body blow, hard", 1, ZorActionCharge, 0, BossX, 0, true, 30, 0, PlayerStateHurt, 1, 0, 0, 0},
        // damage 300, reaction 5: down and thrown toward the arena's middle, whichever side
        {"crash, left half", 0, ZorActionCrash, 0, H - 300, 0, false, 20, 240, PlayerStateKnockedDown, 1, 2.0f, -4.0f,
         0},
        {"crash, right half", 0, ZorActionCrash, 0, H + 300, 1, false, -20, 240, PlayerStateKnockedDown, 0, -2.0f,
         -4.0f, 0},
        // damage 90, hurt: pushed along the spiral's flight (up and right)
        {"spiral", 0, ZorActionSpiral, 0, BossX, 0, false, 20, 72, PlayerStateHurt, 1, 1.8f, 0, 1},
        // damage 30, reactParam 2: life and stun only, the player keeps standing
        {"volley spark", 0, ZorActionSparks, ZorVolleyFirst, BossX, 0, false, 20, 24, PlayerStateStand, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        Difficulty = (uint8_t)c.difficulty;
        Hold(c.bossX, c.bossFacing);
        if (c.inCharge) InChargeRun();
        ShotRecord* shot = FireFromBoss(c.action, c.pattern);
        ASSERT_TRUE(shot) << c.name;
        float x = shot->x + 4 * shot->vx, y = shot->y + 4 * shot->vy;
        BlowTaken t = TakeBlow(*shot, x + c.offset, y + 6);
        EXPECT_EQ(t.lifeLost, c.life) << c.name;
        EXPECT_EQ(t.state, c.state) << c.name;
        EXPECT_EQ(t.facing, c.facing) << c.name;
        EXPECT_NEAR(t.dx, c.dx, 1e-4) << c.name;
        EXPECT_NEAR(t.dy, c.dy, 1e-4) << c.name;
        EXPECT_EQ(t.muteki, c.muteki) << c.name;
        GlobalHitStop = 0;
        SlowMotion = 0;
        ClearAllShots();
    }
}

// The dash blade is a 160 x 64 box 64 px ahead of the boss and 24 px above it; the player's box is
// 28 x 48 about a point 6 px above its feet, and boxes that only touch miss. So the player is hit
// from 29 px behind the boss to 157 px in front, and from 73 px above to 37 px below its feet.
TEST_F(BossZorBlowTest, TheDashBladeReachesFromJustBehindTheBossToFarInFront)
{
    struct Case {
        float dx, dy;   // the player's feet from the boss's
        bool hit;
    } cases[] = {{157, 0, true},  {158, 0, false}, {-29, 0, true},  {-30, 0, false},
                 {80, 37, true},  {80, 38, false}, {80, -73, true}, {80, -74, false}};
    for (uint8_t facing = 0; facing <= 1; facing++)
        for (const Case& c : cases) {
            Hold(BossX, facing);
            ShotRecord* blade = FireFromBoss(ZorActionDash, 0);
            ASSERT_TRUE(blade);
            float ahead = facing == 0 ? c.dx : -c.dx;
            BlowTaken t = TakeBlow(*blade, BossX + ahead, BossY + c.dy);
            std::string name = "facing " + std::to_string(facing) + " at " + std::to_string((int)c.dx) + ", " +
                               std::to_string((int)c.dy);
            EXPECT_EQ(t.lifeLost > 0, c.hit) << name;
            ClearAllShots();
        }
}

// The aura's sixty ticks of invincibility: on the next step the player still stands in it and
// loses nothing more. The pillar hurts nobody while it only marks the place.
TEST_F(BossZorBlowTest, InvincibilityAndTheWarningKeepTheLifeWhereItIs)
{
    ShotRecord* aura = FireFromBoss(ZorActionQuake, 0);
    ASSERT_TRUE(aura);
    BlowTaken first = TakeBlow(*aura, BossX + 40, BossY - 6);
    EXPECT_EQ(first.lifeLost, 80);
    Player.state = PlayerStateStand;
    UpdateEnemyShots(*aura);
    EXPECT_EQ(Player.LIFE, 9999 - 80) << "the second step of the aura takes nothing";

    ClearAllShots();
    StandOpenToBlows(BossX - 200, BossY);
    ShotRecord* pillar = FireFromBoss(ZorActionRisingCut, 0);
    ASSERT_TRUE(pillar);
    ASSERT_EQ(pillar->active, ZorPillarWarning);
    float x = pillar->x, y = pillar->y;
    int warned = 0;
    BlowTaken t{};
    for (int step = 0; step < 100; step++) {
        t = TakeBlow(*pillar, x, y + 6);
        if (pillar->active != ZorPillarWarning) break;
        EXPECT_EQ(t.lifeLost, 0) << "warning tick " << warned;
        warned++;
    }
    EXPECT_EQ(warned, 43) << "the warning lasts 43 ticks";
    // Then it strikes where the player stood when it was fired: damage 50, hurt, carried on along
    // its facing.
    EXPECT_EQ(t.lifeLost, 40);
    EXPECT_EQ(t.state, PlayerStateHurt);
    EXPECT_EQ(t.facing, 1);
    EXPECT_NEAR(t.dx, 0.25f, 1e-4);
}

}  // namespace
