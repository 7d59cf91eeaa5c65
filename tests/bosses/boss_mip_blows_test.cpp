// What the player meets from the stage-0 boss: the life each blow and shot takes, the way it throws
// the player, and the edges of the hit boxes, each shot or blow run through the real hit step.
#include "bosses/mip/mip.h"
#include "bosses/bosses.h"
#include "enemies/enemies.h"
#include "tests/bosses/boss_blow_fixture.h"
#include "tests/bosses/boss_shot_fixture.h"

namespace {

// Life a hit costs on normal (four fifths of the row's damage) and on hard (thirteen tenths).
constexpr int NormalLoss(int damage) { return damage * 8 / 10; }
constexpr int HardLoss(int damage) { return damage * 13 / 10; }

constexpr int FanDamage = 50, LungeDamage = 180, BurstDamage = 160, BeamDamage = 200, StrikeDamage = 180;
constexpr int SealDamage = 20, MineDamage = 200, DashShotDamage = 200, SatelliteDamage = 10;

struct BossMipBlowTest : BossShotTest {
    float floorY = 0;   // where the boss stands after its entrance

    void SetUp() override
    {
        SetUpShots(0);
        floorY = Boss().E_Y;
    }

    // A shot fired as the boss fires it and then held where it stands, so the hit step tests it there.
    static ShotRecord* FireHeld(uint8_t action, uint8_t facing, int pattern, float x, float y)
    {
        ShotRecord* shot = Fire(action, facing, pattern, x, y);
        if (!shot) return nullptr;
        shot->vx = shot->vy = 0;
        shot->noTerrain = 1;
        return shot;
    }
    // Frames of the boss's attack until the player loses life (or the attack ends); the frame it
    // did, 0 when it never did.
    int RunAttackUntilHurt(uint8_t attack, int limit)
    {
        UseBossSteps(BossStandsStill, BossMipAttack);
        Begin(attack);
        for (int f = 1; f <= limit && Boss().state == EnemyStateAttack; f++) {
            RunFight(1);
            if (LifeLost() > 0) return f;
        }
        return 0;
    }
};

// A fan shot stings: its 24 px box meets the player's 28 x 48 box only when they overlap, not when
// they touch. Its sting only adds to the stun, so a standing player keeps its feet.
TEST_F(BossMipBlowTest, FanShotsStingInsideTheirBoxOnly)
{
    struct Case {
        float ox, oy;   // the player's hit centre from the shot's
        bool hits;
    } cases[] = {
        {25, 0, true},  {26, 0, false}, {-25, 0, true}, {-26, 0, false},
        {0, 35, true},  {0, 36, false}, {0, -35, true}, {0, -36, false},
    };
    for (const Case& c : cases) {
        Quiet();
        ShotRecord* shot = FireHeld(MipActionFanLevel, 0, 0, 600, 300);
        ASSERT_TRUE(shot);
        // The player's hit centre is 6 px above its feet.
        ReadyPlayer(shot->x + c.ox, shot->y + 6 + c.oy, 0);
        UpdateEnemyShots(*shot);
        SCOPED_TRACE(testing::Message() << "player at " << c.ox << ", " << c.oy);
        EXPECT_EQ(LifeLost(), c.hits ? NormalLoss(FanDamage) : 0);
        EXPECT_EQ(Player.state, PlayerStateStand);
        EXPECT_FLOAT_EQ(Player.dx, 0.0f);
    }
}

// The blast of a bursting shot is round: it reaches 64 px plus the player's half width from the
// player's hit centre. It knocks the player down and throws it 3 px a quarter step away from the
// shot; the standing blast of pattern 1 always throws it to the right.
TEST_F(BossMipBlowTest, BlastsKnockDownWithinTheirRadiusAndThrowAway)
{
    struct Case {
        int pattern;
        float ox, oy;   // the player's hit centre from the blast's
        bool hits;
        float dx;
    } cases[] = {
        {1, 0, 77, true, 3.0f},    {1, 0, 78, false, 0},   {1, 0, -77, true, 3.0f},
        {1, -77, 0, true, 3.0f},   {1, 78, 0, false, 0},   {1, 54, 54, true, 3.0f},
        {1, 56, 56, false, 0},     {0, -40, 0, true, -3.0f}, {0, 40, 0, true, 3.0f},
    };
    for (const Case& c : cases) {
        Quiet();
        ShotRecord* shot = FireHeld(MipActionBurst, 0, c.pattern, 600, 300);
        ASSERT_TRUE(shot);
        if (c.pattern != 1) shot->active = ActiveHitting;   // a flying shot that has just burst
        ReadyPlayer(shot->x + c.ox, shot->y + 6 + c.oy, 1);
        UpdateEnemyShots(*shot);
        SCOPED_TRACE(testing::Message() << "pattern " << c.pattern << " player at " << c.ox << ", " << c.oy);
        if (!c.hits) {
            EXPECT_EQ(LifeLost(), 0);
            continue;
        }
        EXPECT_EQ(LifeLost(), NormalLoss(BurstDamage));
        EXPECT_EQ(Player.state, PlayerStateKnockedDown);
        EXPECT_FLOAT_EQ(Player.dx, c.dx);
    }
}

// A flying bursting shot that comes within 24 px of the player bursts there and then, and its
// blast catches the player on the same step.
TEST_F(BossMipBlowTest, AFlyingBurstCatchesThePlayerItReaches)
{
    ShotRecord* shot = FireHeld(MipActionBurst, 0, 0, 600, 300);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->active, ActiveFading) << "it flies harmless";
    ReadyPlayer(shot->x - 20, shot->y + 6, 0);
    UpdateEnemyShots(*shot);
    EXPECT_EQ(shot->active, ActiveHitting);
    EXPECT_EQ(LifeLost(), NormalLoss(BurstDamage));
    EXPECT_LT(Player.dx, 0.0f) << "thrown away from the burst";
}

// The beam runs 1600 px ahead of the boss from 32 px in front of it, 28 px thick (56 on hard); it
// never reaches behind the boss. It knocks the player down, throws it 3 px a quarter step away
// from the boss and stops the world for 16 frames.
TEST_F(BossMipBlowTest, TheBeamBurnsAheadOfTheBossAlongItsLength)
{
    struct Case {
        uint8_t difficulty;
        uint8_t facing;
        float ox, oy;   // the player's hit centre from the boss's x and the beam's line
        bool hits;
    } cases[] = {
        {0, 0, 20, 0, true},     {0, 0, 18, 0, false},    {0, 0, -20, 0, false},
        {0, 1, -20, 0, true},    {0, 1, 20, 0, false},    {0, 0, 1645, 0, true},
        {0, 0, 1646, 0, false},  {0, 0, 300, 37, true},   {0, 0, 300, 38, false},
        {0, 0, 300, -37, true},  {1, 0, 300, 51, true},   {1, 0, 300, 52, false},
        {1, 1, -300, -51, true},
    };
    for (const Case& c : cases) {
        Difficulty = c.difficulty;
        Quiet();
        EnemyRecord& boss = Boss();
        ShotRecord* shot = Fire(MipActionBeam, c.facing, 0, boss.E_X, boss.E_Y);
        ASSERT_TRUE(shot);
        float line = boss.E_Y - 28;
        ReadyPlayer(boss.E_X + c.ox, line + 6 + c.oy, c.facing);
        GlobalHitStop = 0;
        UpdateEnemyShots(*shot);
        SCOPED_TRACE(testing::Message() << "difficulty " << (int)c.difficulty << " facing " << (int)c.facing
                                        << " player at " << c.ox << ", " << c.oy);
        if (!c.hits) {
            EXPECT_EQ(LifeLost(), 0);
            continue;
        }
        EXPECT_EQ(LifeLost(), c.difficulty ? HardLoss(BeamDamage) : NormalLoss(BeamDamage));
        EXPECT_EQ(Player.state, PlayerStateKnockedDown);
        EXPECT_FLOAT_EQ(Player.dx, c.ox > 0 ? 3.0f : -3.0f) << "thrown away from the boss";
        EXPECT_EQ(GlobalHitStop, 16);
    }
    Difficulty = 0;
}

// The lunge's blow catches a player standing in front of the boss, knocks it down and lifts it
// away along the boss's facing; a player behind the boss is never touched.
TEST_F(BossMipBlowTest, TheLungeKnocksDownThePlayerInFrontOnly)
{
    struct Case {
        uint8_t facing;
        float ahead;   // the player's distance in front of the boss, negative behind it
        bool hits;
    } cases[] = {
        {0, 40, true},
        {1, 40, true},
        {0, -60, false},
        {1, -60, false},
    };
    for (const Case& c : cases) {
        Quiet();
        StandBossStill((float)MapHalfWidth, floorY, c.facing);
        EnemyRecord& boss = Boss();
        float s = c.facing ? -1.0f : 1.0f;
        ReadyPlayer(boss.E_X + s * c.ahead, boss.E_Y, 1 - c.facing);
        int frame = RunAttackUntilHurt(3, 200);
        SCOPED_TRACE(testing::Message() << "facing " << (int)c.facing << " player ahead " << c.ahead);
        if (!c.hits) {
            EXPECT_EQ(frame, 0);
            continue;
        }
        ASSERT_GT(frame, 0);
        EXPECT_EQ(boss.frame, 5) << "the blow comes out on frame 5";
        EXPECT_EQ(LifeLost(), NormalLoss(LungeDamage));
        EXPECT_EQ(Player.state, PlayerStateKnockedDown);
        // Thrown up and a little away from the boss, the way the blow faces.
        EXPECT_FLOAT_EQ(Player.dx, 0.125f * s);
        EXPECT_FLOAT_EQ(Player.dy, -2.875f);
    }
}

// The teleport strike reappears beside the player and its blow knocks the player down and throws
// it 2 px a quarter step away from the boss, on either side.
TEST_F(BossMipBlowTest, TheStrikeThrowsThePlayerAwayFromWhereTheBossReappears)
{
    for (float side : {-300.0f, 300.0f}) {
        Quiet();
        StandBossStill((float)MapHalfWidth, floorY, side > 0 ? 0 : 1);
        EnemyRecord& boss = Boss();
        ReadyPlayer(boss.E_X + side, boss.E_Y, 0);
        GlobalHitStop = 0;
        int frame = RunAttackUntilHurt(14, 300);
        SCOPED_TRACE(testing::Message() << "player at " << side);
        ASSERT_GT(frame, 0);
        // The blow comes out on frame 5 and lasts four ticks, catching the player as the boss sinks.
        EXPECT_TRUE(boss.frame == 5 || boss.frame == 6) << (int)boss.frame;
        EXPECT_EQ(LifeLost(), NormalLoss(StrikeDamage));
        EXPECT_EQ(Player.state, PlayerStateKnockedDown);
        float away = Player.x > boss.E_X ? 1.0f : -1.0f;
        EXPECT_FLOAT_EQ(Player.dx, 2.0f * away);
    }
}

// The seal hurts the player it meets and pushes it on the way the seal drifts: the player is turned
// to face the seal and sent 2 px a quarter step the other way. Each touch adds 10 to the stun, so the
// touch that brings it to 100 knocks the player down, thrown 2.5 px a quarter step and up.
TEST_F(BossMipBlowTest, TheSealPushesThePlayerOnTheWayItDrifts)
{
    struct Case {
        uint8_t difficulty;
        uint8_t facing;       // the seal's: 0 drifts right, 1 left
        int16_t stunBefore;   // stun left by earlier touches
        int lifeLost;
        uint8_t state;
        float dx, dy;
        int stun;
    } cases[] = {
        {0, 0, 0, NormalLoss(SealDamage), PlayerStateHurt, 2.0f, 0, 4},
        {0, 1, 0, NormalLoss(SealDamage), PlayerStateHurt, -2.0f, 0, 4},
        {1, 0, 0, HardLoss(SealDamage), PlayerStateHurt, 2.0f, 0, 4},
        {0, 0, 89, NormalLoss(SealDamage), PlayerStateHurt, 2.0f, 0, 4},
        {0, 0, 90, NormalLoss(SealDamage), PlayerStateKnockedDown, 2.5f, -1.375f, 24},
        {1, 1, 90, HardLoss(SealDamage), PlayerStateKnockedDown, -2.5f, -1.375f, 24},
    };
    for (const Case& c : cases) {
        Difficulty = c.difficulty;
        Quiet();
        ScreenShakeCounter = 0;
        ShotRecord* seal = Fire(MipActionSeal, c.facing, 1, 600, 300);
        ASSERT_TRUE(seal);
        float ahead = c.facing ? -8.0f : 8.0f;   // in its path, well inside its middle area
        BlowTaken blow = TakeBlow(*seal, seal->x + ahead, seal->y + 6, c.stunBefore);
        SCOPED_TRACE(testing::Message() << "difficulty " << (int)c.difficulty << " seal facing " << (int)c.facing
                                        << " stun before " << c.stunBefore);
        EXPECT_EQ(blow.lifeLost, c.lifeLost);
        EXPECT_EQ(blow.state, c.state);
        EXPECT_EQ(blow.facing, 1 - c.facing) << "turned to face the seal";
        EXPECT_FLOAT_EQ(blow.dx, c.dx);
        EXPECT_FLOAT_EQ(blow.dy, c.dy);
        EXPECT_EQ(Player.stun, c.stun);
        if (c.state == PlayerStateKnockedDown) {
            EXPECT_EQ(ScreenShakeCounter, 48);
        } else {
            EXPECT_EQ(blow.muteki, 1) << "open to the seal's next touch a tick later";
        }
        EXPECT_EQ(seal->active, ActiveHitting) << "the seal stays after a touch";
    }
}

// The seal is three round areas stacked 48 px apart (96 on hard) across its path, the middle one
// 32 px ahead of the boss's hand. Each starts 32 px across and grows on every tick of its first 24
// (32 on hard) by a part of the ticks left, a third for the middle area and a quarter for the outer
// ones, so the middle area grows the wider; it reaches the player's centre within half its width
// plus the player's half width.
TEST_F(BossMipBlowTest, TheSealsAreasReachFartherAsTheyGrow)
{
    struct Case {
        uint8_t difficulty;
        int pattern;
        int age;      // the seal's age on the step that meets the player
        int reach;    // the first distance of the player's centre that is missed
    } cases[] = {
        {0, 1, 0, 34},  {0, 1, 5, 50},   {0, 1, 100, 76}, {0, 0, 0, 33},   {0, 0, 100, 63},
        {0, 2, 100, 63}, {1, 1, 0, 35},  {1, 1, 24, 109}, {1, 1, 100, 112}, {1, 0, 100, 90},
        {1, 2, 100, 90},
    };
    constexpr float BossX = 600, BossY = 300;
    for (const Case& c : cases) {
        Difficulty = c.difficulty;
        Quiet();
        ShotRecord* seal = FireHeld(MipActionSeal, 0, c.pattern, BossX, BossY);
        ASSERT_TRUE(seal);
        for (int a = 0; a < c.age; a++) UpdateEnemyShots(*seal);   // the player far away
        const ShotRecord grown = *seal;
        int spacing = c.difficulty ? 96 : 48;
        float cx = BossX + 32, cy = BossY - 30 + (float)(spacing * (c.pattern - 1));
        struct Probe {
            float ox, oy;
            bool hits;
        } probes[] = {
            {(float)c.reach - 1, 0, true}, {(float)c.reach, 0, false},
            {0, 1.0f - (float)c.reach, true}, {0, -(float)c.reach, false},
        };
        for (const Probe& probe : probes) {
            *seal = grown;
            ReadyPlayer(cx + probe.ox, cy + 6 + probe.oy, 0);
            UpdateEnemyShots(*seal);
            EXPECT_EQ(LifeLost() > 0, probe.hits)
                << "difficulty " << (int)c.difficulty << " pattern " << c.pattern << " age " << c.age << " player at "
                << probe.ox << ", " << probe.oy;
        }
    }
}

// The seal aimed down lays its three areas across its slanting path, a quarter turn clockwise on the
// screen from its heading: the first area up and forward of the middle one, the last down and back.
TEST_F(BossMipBlowTest, TheDownwardSealLaysItsAreasAcrossItsPath)
{
    // Half-degree heading 465 (facing right) and 255 (facing left): cos 232.5 and 127.5 degrees.
    constexpr float Cos = -0.6087614f, Sin = 0.7933533f;
    struct Case {
        uint8_t difficulty;
        uint8_t facing;
        float ax, ay;   // the last area from the middle one
    } cases[] = {
        {0, 0, 48 * Cos, 48 * Sin},
        {0, 1, 48 * Cos, -48 * Sin},
        {1, 0, 96 * Cos, 96 * Sin},
    };
    constexpr float BossX = 600, BossY = 300;
    for (const Case& c : cases) {
        Difficulty = c.difficulty;
        Quiet();
        ShotRecord* area[3];
        for (int p = 0; p < 3; p++) {
            area[p] = FireHeld(MipActionSealDown, c.facing, p, BossX, BossY);
            ASSERT_TRUE(area[p]);
        }
        SCOPED_TRACE(testing::Message() << "difficulty " << (int)c.difficulty << " facing " << (int)c.facing);
        EXPECT_FLOAT_EQ(area[1]->x, BossX + (c.facing ? -32.0f : 32.0f));
        EXPECT_FLOAT_EQ(area[1]->y, BossY - 30);
        EXPECT_NEAR(area[2]->x - area[1]->x, c.ax, 1e-3);
        EXPECT_NEAR(area[2]->y - area[1]->y, c.ay, 1e-3);
        EXPECT_NEAR(area[0]->x - area[1]->x, -c.ax, 1e-3);
        EXPECT_NEAR(area[0]->y - area[1]->y, -c.ay, 1e-3);
    }
}

// The seal comes out on the first tick of the attack's frame 4, its middle area ahead of the boss on
// the side it faces and the outer ones 48 px above and below it, and the boss recoils 2 px a quarter
// step away from it; the hop's seal aimed down comes out after the hop's 28 ticks and the 62 of its
// next three frames, with a smaller recoil.
TEST_F(BossMipBlowTest, TheSealComesOutOnFrameFourAheadOfTheBoss)
{
    struct Case {
        int attack;
        uint8_t kind;
        uint8_t facing;
        int frames;     // the step that starts the attack, its frames before frame 4, then frame 4's first tick
        float recoil;   // E_DX of the boss facing right
    } cases[] = {
        {4, MipActionSeal, 0, 1 + 6 + 6 + 48 + 4 + 1, -2.0f},
        {4, MipActionSeal, 1, 1 + 6 + 6 + 48 + 4 + 1, -2.0f},
        {5, MipActionSealDown, 0, 1 + 28 + 12 + 48 + 2 + 1, -1.25f},
    };
    for (const Case& c : cases) {
        Quiet();
        StandBossStill((float)MapHalfWidth, floorY, c.facing);
        EnemyRecord& boss = Boss();
        Player.muteki = 30000;
        UseBossSteps(BossStandsStill, BossMipAttack);
        Begin((uint8_t)c.attack);
        int frames = 0;
        float bossX = boss.E_X, bossY = boss.E_Y;
        for (int f = 1; f <= 200 && frames == 0; f++) {
            bossX = boss.E_X;
            bossY = boss.E_Y;
            RunFight(1);
            if (LiveShots(c.kind) > 0) frames = f;
        }
        SCOPED_TRACE(testing::Message() << "attack " << c.attack << " facing " << (int)c.facing);
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(LiveShots(c.kind), 3);
        EXPECT_EQ(boss.frame, 4);
        float s = c.facing ? -1.0f : 1.0f;
        EXPECT_FLOAT_EQ(boss.E_DX, s * c.recoil) << "the recoil is away from the seal";
        if (c.kind != MipActionSeal) continue;
        // The middle area set out 32 px ahead of the hand and has drifted on since.
        const ShotRecord* middle = nullptr;
        for (int i = EnemyShotFirst; i < ShotCapacity; i++)
            if (ShotArray[i].active && ShotArray[i].kind == c.kind && ShotArray[i].param == 1) middle = &ShotArray[i];
        ASSERT_NE(middle, nullptr);
        float ahead = (middle->x - bossX) * s;
        EXPECT_GE(ahead, 32.0f);
        EXPECT_LE(ahead, 32.0f + 16.0f);
        EXPECT_FLOAT_EQ(middle->y, bossY - 30);
        for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
            const ShotRecord& area = ShotArray[i];
            if (area.active && area.kind == c.kind) {
                EXPECT_FLOAT_EQ(area.y - middle->y, 48.0f * (float)(area.param - 1));
            }
        }
    }
}

// The upward and downward bursting shots fly harmless; once burst, their round blast reaches 64 px
// plus the player's half width, knocks the player down and throws it 3 px a quarter step away from
// the blast, turned to face it. Only the level shot's standing blast throws every player to the
// right: a standing blast of these two kinds throws the player away from it like any other.
TEST_F(BossMipBlowTest, UpwardAndDownwardBurstsThrowThePlayerAwayFromTheBlast)
{
    struct Case {
        uint8_t action;
        uint8_t difficulty;
        int pattern;
        bool flying;    // still on its way, not yet burst
        float ox, oy;   // the player's hit centre from the shot's
        bool hits;
        uint8_t facing;
        float dx;
    } cases[] = {
        {MipActionBurstUp, 0, 0, false, -40, 0, true, 0, -3.0f},
        {MipActionBurstUp, 0, 0, false, 40, 0, true, 1, 3.0f},
        {MipActionBurstUp, 0, 0, false, 0, -77, true, 0, -3.0f},
        {MipActionBurstUp, 0, 0, false, 0, -78, false, 0, 0},
        {MipActionBurstUp, 1, 0, false, 77, 0, true, 1, 3.0f},
        {MipActionBurstUp, 0, 1, false, -40, 0, true, 0, -3.0f},
        {MipActionBurstDown, 0, 0, false, -60, 20, true, 0, -3.0f},
        {MipActionBurstDown, 0, 0, false, 54, 54, true, 1, 3.0f},
        {MipActionBurstDown, 0, 0, false, 56, 56, false, 0, 0},
        {MipActionBurstDown, 1, 0, false, -77, 0, true, 0, -3.0f},
        {MipActionBurstDown, 0, 1, false, -40, 0, true, 0, -3.0f},
        {MipActionBurstDown, 0, 0, true, 40, 0, false, 0, 0},
        {MipActionBurstUp, 0, 0, true, -40, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        Difficulty = c.difficulty;
        Quiet();
        ShotRecord* shot = FireHeld(c.action, 0, c.pattern, 600, 300);
        ASSERT_TRUE(shot);
        if (!c.flying) shot->active = ActiveHitting;   // burst where it stands
        shot->age = 0;
        BlowTaken blow = TakeBlow(*shot, shot->x + c.ox, shot->y + 6 + c.oy);
        SCOPED_TRACE(testing::Message() << "action " << (int)c.action << " difficulty " << (int)c.difficulty
                                        << " pattern " << c.pattern << (c.flying ? " flying" : " burst")
                                        << " player at " << c.ox << ", " << c.oy);
        if (!c.hits) {
            EXPECT_EQ(blow.lifeLost, 0);
            EXPECT_EQ(blow.state, PlayerStateStand);
            continue;
        }
        EXPECT_EQ(blow.lifeLost, c.difficulty ? HardLoss(BurstDamage) : NormalLoss(BurstDamage));
        EXPECT_EQ(blow.state, PlayerStateKnockedDown);
        EXPECT_EQ(blow.facing, c.facing) << "turned to face the blast";
        EXPECT_FLOAT_EQ(blow.dx, c.dx);
        EXPECT_FLOAT_EQ(blow.dy, -1.375f);
        EXPECT_EQ(Player.stun, 24);
        EXPECT_EQ(blow.muteki, 2);
    }
    Difficulty = 0;
}

// A mine's blast and the chase's dash shot, once burst, reach 96 px plus the player's half width. Both
// knock the player down and throw it away from the blast and turned to face it: the mine 3 px a
// quarter step, the dash shot 1 px and 3 px up in a bounce. Waiting or flying, they hurt no one.
TEST_F(BossMipBlowTest, MinesAndTheDashShotKnockDownAndThrowAway)
{
    struct Case {
        uint8_t action;
        uint8_t active;   // burst, or still waiting or flying
        float ox, oy;     // the player's hit centre from the shot's
        bool hits;
        float dx, dy;
    } cases[] = {
        {MipActionMine, ActiveHitting, 109, 0, true, 3.0f, -1.375f},
        {MipActionMine, ActiveHitting, 110, 0, false, 0, 0},
        {MipActionMine, ActiveHitting, -60, 0, true, -3.0f, -1.375f},
        {MipActionMine, ActiveHitting, 0, -109, true, -3.0f, -1.375f},
        {MipActionMine, ActiveFading, 0, 0, false, 0, 0},
        {MipActionDashShot, ActiveHitting, -109, 0, true, -1.0f, -3.0f},
        {MipActionDashShot, ActiveHitting, 0, 110, false, 0, 0},
        {MipActionDashShot, ActiveHitting, 60, 0, true, 1.0f, -3.0f},
        {MipActionDashShot, ActiveFading, 0, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        Quiet();
        ShotRecord* shot = FireHeld(c.action, 1, 0, 600, 300);
        ASSERT_TRUE(shot);
        shot->active = c.active;
        shot->age = 0;
        BlowTaken blow = TakeBlow(*shot, shot->x + c.ox, shot->y + 6 + c.oy);
        SCOPED_TRACE(testing::Message() << "action " << (int)c.action << " active " << (int)c.active << " player at "
                                        << c.ox << ", " << c.oy);
        if (!c.hits) {
            EXPECT_EQ(blow.lifeLost, 0);
            continue;
        }
        EXPECT_EQ(blow.lifeLost, NormalLoss(c.action == MipActionMine ? MineDamage : DashShotDamage));
        EXPECT_EQ(blow.state, PlayerStateKnockedDown);
        EXPECT_EQ(blow.facing, c.ox > 0 ? 1 : 0) << "turned to face the blast";
        EXPECT_FLOAT_EQ(blow.dx, c.dx);
        EXPECT_FLOAT_EQ(blow.dy, c.dy);
        EXPECT_EQ(Player.bounced, c.action == MipActionDashShot ? 1 : 0);
        EXPECT_EQ(Player.stun, 24);
    }
}

// The satellites' shots sting like the fans' inside the same 24 px box, for less life, and unlike a
// fan's sting they add nothing to the stun: however many meet the player, it keeps its feet.
TEST_F(BossMipBlowTest, SatelliteShotsStingWithoutBuildingStun)
{
    struct Case {
        uint8_t action;
        uint8_t difficulty;
        float ox, oy;   // the player's hit centre from the shot's
        int lifeLost;
        int stunGained;
    } cases[] = {
        {MipActionSatellite, 0, 25, 0, NormalLoss(SatelliteDamage), 0},
        {MipActionSatellite, 0, 26, 0, 0, 0},
        {MipActionSatellite, 0, 0, -35, NormalLoss(SatelliteDamage), 0},
        {MipActionSatellite, 0, 0, -36, 0, 0},
        {MipActionSatellite, 1, -25, 0, HardLoss(SatelliteDamage), 0},
        {MipActionFanLevel, 0, 25, 0, NormalLoss(FanDamage), 20},
    };
    for (const Case& c : cases) {
        Difficulty = c.difficulty;
        Quiet();
        ShotRecord* shot = FireHeld(c.action, 0, 0, 600, 300);
        ASSERT_TRUE(shot);
        BlowTaken blow = TakeBlow(*shot, shot->x + c.ox, shot->y + 6 + c.oy, 50);
        SCOPED_TRACE(testing::Message() << "action " << (int)c.action << " difficulty " << (int)c.difficulty
                                        << " player at " << c.ox << ", " << c.oy);
        EXPECT_EQ(blow.lifeLost, c.lifeLost);
        EXPECT_EQ(Player.stunTotal, 50 + c.stunGained);
        EXPECT_EQ(blow.state, PlayerStateStand);
        EXPECT_FLOAT_EQ(blow.dx, 0.0f);
    }
}

}  // namespace
