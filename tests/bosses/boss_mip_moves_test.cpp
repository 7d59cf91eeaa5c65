// Where the stage-0 boss goes against the player: the attack each ground row picks by where the
// player stands, the lunge driven at the player, the strike that reappears beside the player, the
// fan that turns into a lunge at a player who came too close, the chase that keeps ahead of the
// player and the circling over it.
#include "bosses/mip/mip.h"
#include <cmath>
#include "bosses/bosses.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

struct BossMipMoveTest : BossFightTest {
    void SetUp() override
    {
        BossFightTest::SetUp();
        StartFight(0);
        SlowMotion = 0;
        GlobalHitStop = 0;
        Stand();
    }
    void TearDown() override
    {
        Difficulty = 0;
        SpecialState.active = 0;
        BossMipGroup1Loops = BossMipLastLoops = 0;
        BossFightTest::TearDown();
    }
    // The boss standing still on its floor in the middle of the arena, out of any landing.
    static void Stand()
    {
        EnemyRecord& boss = Boss();
        boss.state = EnemyStateGround;
        boss.airborne = 0;
        boss.landingTimer = 0;
        boss.E_DX = boss.E_DY = 0;
        boss.hitStop = 0;
        boss.E_AMOR = 0;
        boss.E_X = (float)MapHalfWidth;
    }
};

// The ground rows classify the player on the loop's first tick and act on tick 24: far and level
// a walk, middle a fan (upward at a player well above), near a lunge, behind the boss a strike or
// a jump away; row 2 throws its bursting shot downward from afar. Each case is played with the
// player on either side, and the boss always ends up facing the player.
TEST_F(BossMipMoveTest, GroundRowsPickTheirMoveByWhereThePlayerStands)
{
    struct Case {
        void (*script)(EnemyRecord& boss);
        float ahead;      // the player's distance in x, in front of the boss (negative: behind it)
        float above;      // how far the player stands above the boss
        int attack;       // the attack started, -1 for none
        uint8_t state;    // the state the boss is left in
        int16_t jump;     // the jump kind when it jumps
    } cases[] = {
        {BossMipActGroup5, 500, 0, -1, EnemyStateMove, 0},
        {BossMipActGroup5, 200, 0, 1, EnemyStateAttack, 0},
        {BossMipActGroup5, 200, 130, 2, EnemyStateAttack, 0},
        {BossMipActGroup5, 60, 0, 3, EnemyStateAttack, 0},
        {BossMipActGroup3, 300, 0, 8, EnemyStateAttack, 0},
        {BossMipActGroup3, 200, 0, 6, EnemyStateAttack, 0},
        {BossMipActGroup3, 200, 130, 7, EnemyStateAttack, 0},
        {BossMipActGroup3, 60, 0, 3, EnemyStateAttack, 0},
        {BossMipActGroup3, -40, 0, 14, EnemyStateAttack, 0},
        {BossMipActGroup3, -100, 0, -1, EnemyStateAir, MipJumpBack},
    };
    for (const Case& c : cases)
        for (uint8_t facing = 0; facing <= 1; facing++) {
            Stand();
            EnemyRecord& boss = Boss();
            boss.facing = facing;
            float side = facing ? -1.0f : 1.0f;
            PlacePlayer(boss.E_X + side * c.ahead, boss.E_Y - c.above);
            ScriptTick(c.script, 1);
            // The first tick turns the boss to the player; the player behind it is meant to stay
            // behind, so the boss is turned back as it stood.
            boss.facing = facing;
            ScriptTick(c.script, 24);
            SCOPED_TRACE(testing::Message() << "ahead " << c.ahead << " above " << c.above << " facing "
                                            << (int)facing);
            EXPECT_EQ(boss.state, c.state);
            if (c.attack >= 0) {
                EXPECT_EQ(boss.attackNumber, c.attack);
            }
            if (c.jump) {
                EXPECT_EQ(boss.param, c.jump);
            }
            uint8_t towardPlayer = Player.x < boss.E_X ? 1 : 0;
            if (c.state != EnemyStateAir) {
                EXPECT_EQ(boss.facing, towardPlayer);
            }
            if (c.state == EnemyStateMove) {
                EXPECT_FLOAT_EQ(boss.E_DX, towardPlayer ? -1.25f : 1.25f);
            }
        }
}

// The lunge on its frame 4 drives the boss 4 px a quarter step toward its facing, at the player;
// on hard it first slides at 8 the other way round, past where the player stood, and so lunges
// back from the far side. Its blow lands ahead of the boss.
TEST_F(BossMipMoveTest, LungeDrivesAtThePlayer)
{
    struct Case {
        uint8_t difficulty;
        uint8_t facing;
        float slide;   // E_DX after the first tick, 0 for none
        float lunge;   // E_DX on frame 4's first tick
    } cases[] = {
        {0, 0, 0, 4.0f},
        {0, 1, 0, -4.0f},
        {1, 0, 8.0f, -4.0f},
        {1, 1, -8.0f, 4.0f},
    };
    for (const Case& c : cases) {
        Difficulty = c.difficulty;
        Stand();
        EnemyRecord& boss = Boss();
        boss.facing = c.facing;
        PlacePlayer(boss.E_X + (c.facing ? -60.0f : 60.0f), boss.E_Y);
        SCOPED_TRACE(testing::Message() << "difficulty " << (int)c.difficulty << " facing " << (int)c.facing);
        StepAt(BossMipAttack, Begin, 3, 0, 1);
        EXPECT_FLOAT_EQ(boss.E_DX, c.slide);
        StepAt(BossMipAttack, Begin, 3, 4, 1);
        EXPECT_FLOAT_EQ(boss.E_DX, c.lunge);
    }
}

// The lunge's blow comes out on its frame 5 ahead of the boss, on the side it faces (the
// player's), 24 px out and 26 px above its feet, riding along as the boss slides on.
TEST_F(BossMipMoveTest, LungeBlowLandsAheadOfTheBoss)
{
    for (uint8_t facing = 0; facing <= 1; facing++) {
        Stand();
        ClearShots();
        EnemyRecord& boss = Boss();
        boss.facing = facing;
        float s = facing ? -1.0f : 1.0f;
        PlacePlayer(boss.E_X + s * 300, boss.E_Y);
        Begin(3);
        const ShotRecord* blow = nullptr;
        float bossX = boss.E_X, bossY = boss.E_Y;
        for (int f = 0; f < 200 && !blow && boss.state == EnemyStateAttack; f++) {
            bossX = boss.E_X;
            bossY = boss.E_Y;
            RunFight(1);
            for (int i = EnemyShotFirst; i < ShotCapacity; i++)
                if (ShotArray[i].active && ShotArray[i].shooterType == boss.typeId &&
                    ShotArray[i].kind == MipActionLunge)
                    blow = &ShotArray[i];
        }
        SCOPED_TRACE(testing::Message() << "facing " << (int)facing);
        ASSERT_NE(blow, nullptr);
        EXPECT_EQ(boss.frame, 5);
        float ahead = (blow->x - bossX) * s;
        EXPECT_GT(ahead, 8.0f);
        EXPECT_LT(ahead, 48.0f);
        EXPECT_NEAR(blow->y - bossY, -26.0f, 4.0f);
        // A frame on, it has ridden along with the boss, still ahead of it.
        bossX = boss.E_X;
        RunFight(1);
        ASSERT_TRUE(blow->active);
        EXPECT_NEAR((blow->x - bossX) * s, 24.0f, 1e-3);
    }
}

// The teleport strike turns the boss round on tick 16 and puts it 38 px from the player on the
// side it now faces the player from, at 340 (380 on hard), whether the player stands or flies.
TEST_F(BossMipMoveTest, StrikeReappearsBesideThePlayer)
{
    struct Case {
        uint8_t difficulty;
        uint8_t facing;
        float playerY;
        float x;   // from the player
        float y;
    } cases[] = {
        {0, 0, 448, 38, 340},
        {0, 1, 448, -38, 340},
        {1, 0, 448, 38, 380},
        {0, 0, 200, 38, 340},
    };
    for (const Case& c : cases) {
        Difficulty = c.difficulty;
        Stand();
        EnemyRecord& boss = Boss();
        boss.facing = c.facing;
        PlacePlayer(boss.E_X - 300, c.playerY);
        SCOPED_TRACE(testing::Message() << "difficulty " << (int)c.difficulty << " facing " << (int)c.facing);
        StepAt(BossMipAttack, Begin, 14, 0, 16);
        EXPECT_EQ(boss.facing, 1 - c.facing);
        EXPECT_FLOAT_EQ(boss.E_X, Player.x + c.x);
        EXPECT_FLOAT_EQ(boss.E_Y, c.y);
        EXPECT_EQ(boss.facing, Player.x < boss.E_X ? 1 : 0) << "it faces the player";
        EXPECT_EQ(boss.hidden, 1);
    }
}

// A fan ends, on tick 4 of its last frame, in a lunge when the player stands within 64 px: the
// boss turns to the player and is pushed 3 px a quarter step away from it to lunge back.
TEST_F(BossMipMoveTest, FanTurnsIntoALungeAtACloseRunner)
{
    struct Case {
        int fan;
        float playerOffset;   // from the boss, which faces right
        bool lunges;
        float dx;
    } cases[] = {
        {1, 40, true, -3.0f},
        {1, -40, true, 3.0f},
        {2, -63, true, 3.0f},
        {1, 64, false, 0},
        {2, -100, false, 0},
    };
    for (const Case& c : cases) {
        Stand();
        EnemyRecord& boss = Boss();
        boss.facing = 0;
        PlacePlayer(boss.E_X + c.playerOffset, boss.E_Y);
        SCOPED_TRACE(testing::Message() << "fan " << c.fan << " player at " << c.playerOffset);
        StepAt(BossMipAttack, Begin, (uint8_t)c.fan, 8, 4);
        if (!c.lunges) {
            EXPECT_EQ(boss.attackNumber, c.fan);
            continue;
        }
        EXPECT_EQ(boss.attackNumber, 3);
        EXPECT_EQ(boss.facing, c.playerOffset < 0 ? 1 : 0);
        EXPECT_FLOAT_EQ(boss.E_DX, c.dx);
    }
}

// The chase keeps the boss ahead of the running player: from loop tick 49 a boss short of the
// player's x plus its lead (420, or 462 on loops 1, 2, 5, 6, ...; the sum truncated to a whole
// pixel) closes a sixtieth of the gap a quarter step, a hundred-and-sixtieth while a special state
// runs; a boss at or past that point keeps the speed it had, so it never turns back toward the player.
TEST_F(BossMipMoveTest, TheChaseKeepsAheadOfThePlayer)
{
    struct Case {
        int loops;
        int tick;
        float playerX;
        float bossAhead;   // the boss's x from the player's
        float dxBefore;
        bool special;
        float dx;
    } cases[] = {
        {0, 330, 800, 300, 0, false, 2.0f},
        {1, 330, 800, 300, 0, false, 2.7f},
        {2, 330, 800, 300, 0, false, 2.7f},
        {3, 330, 800, 300, 0, false, 2.0f},
        {5, 330, 800, 300, 0, false, 2.7f},
        {0, 330, 800.75f, 300, 0, false, 119.25f / 60},
        {0, 330, 800, -200, 0, false, 620.0f / 60},
        {0, 330, 800, 500, 0.7f, false, 0.7f},
        {0, 330, 800, 420, 0.25f, false, 0.25f},
        {0, 330, 800, 300, 0, true, 0.75f},
        {0, 48, 800, 300, 0.1f, false, 0.1f},
        {0, 49, 800, 300, 0, false, 2.0f},
    };
    for (const Case& c : cases) {
        EnemyRecord& boss = Boss();
        boss.state = EnemyStateAir;
        boss.facing = 1;
        boss.E_Y = 300;
        boss.E_X = c.playerX + c.bossAhead;
        boss.E_DX = c.dxBefore;
        PlacePlayer(c.playerX, 448);
        SpecialState.active = c.special ? 1 : 0;
        BossMipGroup1Loops = c.loops;
        ScriptTick(BossMipActGroup1, c.tick);
        SCOPED_TRACE(testing::Message() << "loop " << c.loops << " tick " << c.tick << " player " << c.playerX
                                        << " boss ahead " << c.bossAhead);
        EXPECT_NEAR(boss.E_DX, c.dx, 1e-5);
    }
}

// The dash-shot attack keeps the boss 462 px ahead through its first four frames, then throws the
// shot straight back at the player and sends the boss forward at 5 px a quarter step to the right,
// whichever way it faces, slowing by 2% a quarter step from that same step on.
TEST_F(BossMipMoveTest, TheDashShotAttackKeepsAheadThenDashesOn)
{
    constexpr float Dash = 5.0f * 0.98f * 0.98f * 0.98f * 0.98f;   // set, then slowed on the same step
    struct Case {
        uint8_t facing;
        int frame;
        int32_t time;
        float bossAhead;
        float dxBefore;
        float dx;
        int shots;
    } cases[] = {
        {1, 0, 1, 300, 0, 2.7f, 0},
        {1, 3, 5, 300, 0, 2.7f, 0},
        {1, 2, 3, 600, 0.4f, 0.4f, 0},
        {1, 4, 1, 300, 0, Dash, 1},
        {0, 4, 1, 300, 0, Dash, 1},
        {1, 5, 2, 300, 5.0f, Dash, 0},
    };
    for (const Case& c : cases) {
        ClearShots();
        EnemyRecord& boss = Boss();
        Begin(13);
        boss.airborne = 1;
        boss.facing = c.facing;
        PlacePlayer(800, 448);
        boss.E_X = 800 + c.bossAhead;
        boss.E_Y = 300;
        boss.E_DX = c.dxBefore;
        boss.frame = (uint8_t)c.frame;
        boss.E_TIME = c.time;
        BossMipAttack(boss);
        SCOPED_TRACE(testing::Message() << "facing " << (int)c.facing << " frame " << c.frame << " tick " << c.time);
        EXPECT_NEAR(boss.E_DX, c.dx, 1e-5);
        ASSERT_EQ(LiveShots(MipActionDashShot), c.shots);
        if (c.shots == 0) continue;
        for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
            const ShotRecord& shot = ShotArray[i];
            if (!shot.active || shot.kind != MipActionDashShot) continue;
            EXPECT_FLOAT_EQ(shot.vx, -4.0f) << "back toward the player";
            EXPECT_NEAR(shot.vy, 0.0f, 1e-5);
        }
    }
}

// The circling steers the boss a fortieth of the way a quarter step toward a point on an oval about
// the player: 480 px to either side at the height 448, 280 px above at the top, the side turning
// half a degree a tick from the right over the top to the left on even loops and back on odd ones;
// from tick 441 the oval narrows by 1.5 px a tick (to whole pixels). From tick 500 the boss sinks
// back to 448 and lets its sideways speed die away.
TEST_F(BossMipMoveTest, TheCirclingSweepsOverThePlayer)
{
    constexpr float PlayerX = 600;
    const double r455 = 457, r499 = 391;   // 480 - 1.5 x 15 and 480 - 1.5 x 59, truncated
    const double deg = 3.14159265358979 / 180;
    struct Case {
        int loops;
        int tick;
        float bossX, bossY;   // x from the player's
        float dxBefore;
        double dx, dy;
    } cases[] = {
        {0, 320, 0, 448, 0, 12.0, 0},
        {0, 410, 0, 448, 0, 0, -7.0},
        {0, 455, 0, 448, 0, r455 * std::cos(135 * deg) / 40, -280 * std::sin(135 * deg) / 40},
        {0, 499, 0, 448, 0, r499 * std::cos(179 * deg) / 40, -280 * std::sin(179 * deg) / 40},
        {1, 320, 0, 448, 0, -12.0, 0},
        {1, 410, 0, 448, 0, 0, -7.0},
        {1, 455, 0, 448, 0, r455 * std::cos(45 * deg) / 40, -280 * std::sin(45 * deg) / 40},
        {1, 499, 0, 448, 0, r499 * std::cos(1 * deg) / 40, -280 * std::sin(1 * deg) / 40},
        {2, 320, 100, 300, 0, 9.5, 3.7},
        {0, 520, 0, 300, 2.0f, 2.0 * std::pow(0.98, 4), 3.7},
    };
    for (const Case& c : cases) {
        EnemyRecord& boss = Boss();
        boss.state = EnemyStateAir;
        boss.E_X = PlayerX + c.bossX;
        boss.E_Y = c.bossY;
        boss.E_DX = c.dxBefore;
        boss.E_DY = 0;
        PlacePlayer(PlayerX, 448);
        BossMipLastLoops = c.loops;
        ScriptTick(BossMipActGroup1Last, c.tick);
        SCOPED_TRACE(testing::Message() << "loop " << c.loops << " tick " << c.tick);
        EXPECT_NEAR(boss.E_DX, c.dx, 1e-3);
        EXPECT_NEAR(boss.E_DY, c.dy, 1e-3);
    }
}

}  // namespace
