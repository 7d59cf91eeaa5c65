// What the stage-4 boss's blows do to the player who stands in them, through the real enemy-shot
// step: the life each takes, the knock-down, the way the player faces and is thrown, the curse,
// and where the backward leap's landing strike, the rise's body blow and the floor slam reach.
#include <string>
#include "tests/bosses/boss_blow_fixture.h"
#include "tests/bosses/boss_kav_shot_fixture.h"

namespace {

constexpr float BossX = 600, BossY = 512;

struct BossKavBlowTest : BossKavShotTest {
    void SetUp() override
    {
        BossKavShotTest::SetUp();
        Hold(0);
    }
    // The boss standing at (600, 512) facing as given, well into its chain cycle, the player far off.
    static void Hold(uint8_t facing)
    {
        Quiet();
        ClearSummons();
        EnemyRecord& b = Boss();
        b.state = EnemyStateGround;
        b.attackNumber = 0;
        b.facing = facing;
        b.E_X = BossX;
        b.E_Y = BossY;
        b.E_DX = b.E_DY = 0;
        b.E_TIME = 100;
        Player.muteki = 1000;
    }
    // The boss in its rise from below, where the body blow rides on it.
    static void InRise()
    {
        EnemyRecord& b = Boss();
        b.state = EnemyStateAttack;
        b.attackNumber = KavAttackRise;
        b.action = KavActionRise;
        b.frame = 0;
    }
    static ShotRecord* FireFromBoss(uint8_t action, int pattern)
    {
        return Fire(action, Boss().facing, pattern, Boss().E_X, Boss().E_Y);
    }
    // Steps until the shot hits (its waiting or charging phase over), the player out of reach.
    static void UntilItHits(ShotRecord& shot)
    {
        Player.muteki = 1000;
        for (int step = 0; step < 100 && shot.active != ActiveHitting; step++) UpdateEnemyShots(shot);
        ASSERT_EQ(shot.active, ActiveHitting);
    }
};

enum BlowPlace { Plain, Rise, GuardRight, GuardLeft, ChainSegment };

// Each blow with the player `ox`, `oy` from where the shot stands after its step (its feet 6 px
// below the shot's centre when oy is 0). The row's damage is taken four fifths on normal (at
// least 1), thirteen tenths on hard; then the boss's own reaction throws the player.
TEST_F(BossKavBlowTest, EachBlowTakesItsLifeAndThrowsThePlayerItsWay)
{
    const float H = (float)MapHalfWidth;
    struct Case {
        const char* name;
        int difficulty;
        uint8_t action;
        int pattern;
        BlowPlace setup;
        float ox, oy;
        int life;
        uint8_t state, facing;
        float dx, dy;
        int muteki;
        bool cursed;
    } cases[] = {
        // damage 200, reaction 5: down, turned to the boss and thrown away from it
        {"landing strike", 0, KavActionBackLeap, 0, Plain, 20, 0, 160, PlayerStateKnockedDown, 1, 1.5f, -3.0f, 0,
         false},
        {"landing strike, hard", 1, KavActionBackLeap, 0, Plain, 20, 0, 260, PlayerStateKnockedDown, 1, 1.5f, -3.0f,
         0, false},
        // damage 1, reactParam 0: one life, sixty ticks of invincibility, the curse, thrown 3 away
        {"lunge bolt", 0, KavActionLunge, 0, Plain, 20, 0, 1, PlayerStateHurt, 1, 3.0f, 0, 60, true},
        {"lunge bolt, hard", 1, KavActionLunge, 0, Plain, 20, 0, 1, PlayerStateHurt, 1, 3.0f, 0, 60, true},
        // damage 30, hurt: pushed on along the fan shot's flight, up and right
        {"fan", 0, KavActionFan, 0, Plain, 20, 0, 24, PlayerStateHurt, 1, 0.6f, 0, 2, false},
        // damage 250, reaction 4: down, thrown up and a little away
        {"rise body blow", 0, KavActionRise, 0, Rise, 30, 0, 200, PlayerStateKnockedDown, 1, 0.2f, -4.0f, 0, false},
        {"rise body blow, behind", 0, KavActionRise, 0, Rise, -30, 0, 200, PlayerStateKnockedDown, 0, -0.2f, -4.0f, 0,
         false},
        // damage 260, reaction 4, the whole floor: down, thrown up and a little away from the middle
        {"floor slam", 0, KavActionFormation, 0, Plain, -500, 32, 208, PlayerStateKnockedDown, 0, -0.2f, -3.0f, 0,
         false},
        // damage 300, reaction 4: down and put at the middle, facing away from where it stood
        {"centre pillar", 0, KavActionCentrePillar, 0, Plain, 30, 260, 240, PlayerStateKnockedDown, 1, 0, 0, 0, false},
        // damage 0, hurt: one life, turned away from the middle and pushed 8 toward it (a guard is
        // fired on its summon and stands 100 px out from it from its first step)
        {"pillar guard, right", 0, KavActionPillarGuard, 15, GuardRight, 120, 0, 1, PlayerStateHurt, 0, -8.0f, -1.0f, 0,
         false},
        {"pillar guard, left", 0, KavActionPillarGuard, 21, GuardLeft, -120, 0, 1, PlayerStateHurt, 1, 8.0f, -1.0f, 0,
         false},
        // damage 220, reaction 5: down, turned to the segment and thrown away from it
        {"chain body", 0, KavActionChainBody, 5, ChainSegment, 30, 0, 176, PlayerStateKnockedDown, 1, 1.5f, -3.0f, 0,
         false},
    };
    for (const Case& c : cases) {
        Difficulty = (uint8_t)c.difficulty;
        Hold(0);
        if (c.setup == Rise) InRise();
        if (c.setup == GuardRight) PlaceSummon(15, H + 100, 400);
        if (c.setup == GuardLeft) PlaceSummon(21, H - 100, 400);
        if (c.setup == ChainSegment) PlaceSummon(5, BossX, 300);
        ShotRecord* shot = FireFromBoss(c.action, c.pattern);
        ASSERT_TRUE(shot) << c.name;
        UntilItHits(*shot);
        Player.hexTime = 0;
        float x = shot->x + 4 * shot->vx, y = shot->y + 4 * shot->vy;
        BlowTaken t = TakeBlow(*shot, x + c.ox, y + 6 + c.oy);
        EXPECT_EQ(t.lifeLost, c.life) << c.name;
        EXPECT_EQ(t.state, c.state) << c.name;
        EXPECT_EQ(t.facing, c.facing) << c.name;
        EXPECT_NEAR(t.dx, c.dx, 1e-4) << c.name;
        EXPECT_NEAR(t.dy, c.dy, 1e-4) << c.name;
        EXPECT_EQ(t.muteki, c.muteki) << c.name;
        EXPECT_EQ(Player.hexTime, c.cursed ? 1920 : 0) << c.name;
        if (c.setup == Plain && c.action == KavActionCentrePillar) {
            EXPECT_FLOAT_EQ(Player.x, H) << c.name;
        }
        GlobalHitStop = 0;
        SlowMotion = 0;
        ClearAllShots();
    }
}

// Where the blows reach, the player's box being 28 x 48 about a point 6 px above its feet (boxes
// that only touch miss): the landing strike's 128 x 160 box stands 100 px ahead of the boss and
// 80 px below it, so it misses a player hugging the boss and reaches 177 px out; the body blow's
// 48 x 56 box rides on the boss; the slam's 1600 x 64 box lies 32 px above the floor (y 512), so a
// jump 82 px high clears it.
TEST_F(BossKavBlowTest, TheBlowsReachAsFarAsTheirBoxes)
{
    struct Case {
        const char* name;
        uint8_t action;
        bool rise;
        float ahead, below;   // the player's feet from the boss (ahead along its facing)
        bool hit;
    } cases[] = {
        {"strike, near edge", KavActionBackLeap, false, 23, 0, true},
        {"strike, hugging the boss", KavActionBackLeap, false, 22, 0, false},
        {"strike, far edge", KavActionBackLeap, false, 177, 0, true},
        {"strike, beyond", KavActionBackLeap, false, 178, 0, false},
        {"strike, from above", KavActionBackLeap, false, 100, -17, true},
        {"strike, higher", KavActionBackLeap, false, 100, -18, false},
        {"body blow, in front", KavActionRise, true, 37, 0, true},
        {"body blow, beyond", KavActionRise, true, 38, 0, false},
        {"body blow, behind", KavActionRise, true, -37, 0, true},
        {"body blow, behind beyond", KavActionRise, true, -38, 0, false},
        {"body blow, above", KavActionRise, true, 0, -45, true},
        {"body blow, higher", KavActionRise, true, 0, -46, false},
    };
    for (uint8_t facing = 0; facing <= 1; facing++)
        for (const Case& c : cases) {
            Hold(facing);
            if (c.rise) InRise();
            ShotRecord* shot = FireFromBoss(c.action, 0);
            ASSERT_TRUE(shot) << c.name;
            UntilItHits(*shot);
            float ahead = facing == 0 ? c.ahead : -c.ahead;
            BlowTaken t = TakeBlow(*shot, BossX + ahead, BossY + c.below);
            EXPECT_EQ(t.lifeLost > 0, c.hit) << c.name << ", facing " << (int)facing;
            GlobalHitStop = 0;
            ClearAllShots();
        }
    const float H = (float)MapHalfWidth;
    struct Slam {
        float x, feet;
        bool hit;
    } slams[] = {{H - 813, 544, true}, {H - 814, 544, false}, {H + 813, 544, true},
                 {H, 463, true},       {H, 462, false},       {H, 567, true}};
    for (const Slam& s : slams) {
        Hold(0);
        ShotRecord* slam = FireFromBoss(KavActionFormation, 0);
        ASSERT_TRUE(slam);
        BlowTaken t = TakeBlow(*slam, s.x, s.feet);
        EXPECT_EQ(t.lifeLost > 0, s.hit) << "slam at " << s.x - H << " from the middle, feet at " << s.feet;
        ClearAllShots();
    }
}

}  // namespace
