// What the player meets from the stage-1 boss: the life each shot and blow takes, the way it throws
// the player, and the edges of the hit boxes, each shot run through the real hit step.
#include <cmath>
#include "bosses/rax/rax.h"
#include "bosses/bosses.h"
#include "enemies/enemies.h"
#include "tests/bosses/boss_rax_shot_fixture.h"

namespace {

// Life a hit costs on normal: four fifths of the row's damage.
constexpr int NormalLoss(int damage) { return damage * 8 / 10; }

constexpr double Pi = 3.14159265358979;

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
    // A converging beam called from the emitter's point and stepped with the player away until its
    // warning is over and it flies; null when it never did.
    static ShotRecord* FlyingBeam(int pattern, uint8_t facing, float ex, float ey)
    {
        Boss().facing = facing;
        ShotRecord* beam = Fire(RaxActionBeam, facing, pattern, ex, ey);
        for (int step = 0; beam && beam->active == RaxShotWaiting && step < 100; step++) UpdateEnemyShots(*beam);
        return beam && beam->active == ActiveHitting ? beam : nullptr;
    }
    // An emitter of the standing volley (whose rings orbit it) held at the point, and one of its rings
    // opened to `radius` and turned to `angle`, long past its fast opening: its next step widens it by
    // 0.8 and turns it 12 half-degrees on.
    static ShotRecord* OrbitingRing(float ex, float ey, float radius, int angle)
    {
        ShotRecord* emitter = FireHigh(RaxActionEmitterSpell, 105);
        if (!emitter) return nullptr;
        emitter->x = ex;
        emitter->y = ey;
        emitter->vx = emitter->vy = 0;
        int index = FirstFreeShot();
        if (index < 0) return nullptr;
        FireShotPassing(Boss(), RaxActionOrbit, 0, (int16_t)emitter->recordIndex);
        ShotRecord& ring = ShotArray[index];
        if (ring.active != ActiveHitting || ring.kind != RaxActionOrbit) return nullptr;
        ring.age = 100;
        ring.speed = radius;
        ring.angle = (uint16_t)angle;
        return &ring;
    }
};

// Where a ring of OrbitingRing(ex, ey, OrbitRadius, OrbitAngle) stands after its step: 100.3 px right
// of its emitter, a whole 100 px once truncated for the hit test.
constexpr float OrbitRadius = 99.5f;
constexpr int OrbitAngle = 720 - 12;
constexpr float OrbitReach = 100;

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

// What the row-4 spell's shots take and how they throw the player: a beam knocks the player down,
// thrown a little the way the boss faces (the beam's own heading plays no part) and freezes the game
// a moment; the emitters' rings and the companion's spray hurt and push the player along their
// flight, which it turns to face, and leave it 8 ticks of safety; a ring that fills the stun knocks
// it down and up into the air; an orbiting ring only nicks it. Each is met where its own step takes
// it.
TEST_F(BossRaxBlowTest, SpellShotsTakeTheirDamageAndThrowThePlayerTheirWay)
{
    struct Case {
        const char* name;
        uint8_t action;
        int pattern;
        uint8_t bossFacing;
        int16_t bossAngle;    // the heading a ring child takes from its emitter
        int16_t stunBefore;
        int lost;
        uint8_t state, facing;   // the player's, facing right before the hit
        float dx, dy;
        int muteki, stun;
        int16_t hitStop;
        int32_t slowMotion;
        uint8_t bounced;
    } cases[] = {
        // Reaction 5: (1 - 2 x the boss's facing) x 0.05 across and 1.75 up; half its 20-tick stop as stun.
        {"beam, boss facing right", RaxActionBeam, 0, 0, 0, 0, NormalLoss(200), PlayerStateKnockedDown, 0, 0.05f, -1.75f, 0, 10, 16, 8, 1},
        {"beam, boss facing left", RaxActionBeam, 1, 1, 0, 0, NormalLoss(200), PlayerStateKnockedDown, 0, -0.05f, -1.75f, 0, 10, 16, 8, 1},
        // Hurt on the ground: pushed damage / 50 = 0.7 along the flight, stun half of the 12-tick stop.
        {"ring flying right", RaxActionEmitterSpell, 0, 0, 0, 0, NormalLoss(35), PlayerStateHurt, 1, 0.7f, 0, 8, 6, 0, 0, 0},
        {"ring flying left", RaxActionEmitterSpell, 0, 0, 360, 0, NormalLoss(35), PlayerStateHurt, 0, -0.7f, 0, 8, 6, 0, 0, 0},
        {"ring flying back along a left heading", RaxActionEmitterSpell, 1, 0, 360, 0, NormalLoss(35), PlayerStateHurt, 1, 0.7f, 0, 8, 6, 0, 0, 0},
        // 80 + 20 fills the stun: knocked down, thrown 1.25 across and 1.375 up as in the air.
        {"ring filling the stun", RaxActionEmitterSpell, 0, 0, 0, 80, NormalLoss(35), PlayerStateKnockedDown, 1, 1.25f, -1.375f, 8, 16, 0, 0, 0},
        // The spray's headings are its own: the boss's facing only moves where it starts.
        {"spray rising right", RaxActionEmitterSpell, 66, 0, 0, 0, NormalLoss(35), PlayerStateHurt, 1, 0.7f, 0, 8, 6, 0, 0, 0},
        {"spray rising right, boss facing left", RaxActionEmitterSpell, 66, 1, 0, 0, NormalLoss(35), PlayerStateHurt, 1, 0.7f, 0, 8, 6, 0, 0, 0},
        {"spray rising left", RaxActionEmitterSpell, 58, 0, 0, 0, NormalLoss(35), PlayerStateHurt, 0, -0.7f, 0, 8, 6, 0, 0, 0},
        // Only the stun gain, of 0: no reaction; a 1-tick stop gives no stun.
        {"orbiting ring", RaxActionOrbit, 0, 0, 0, 0, NormalLoss(6), PlayerStateStand, 0, 0, 0, 2, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Quiet();
        SCOPED_TRACE(c.name);
        Boss().facing = c.bossFacing;
        Boss().angle = c.bossAngle;
        ShotRecord* shot = nullptr;
        float x = 0, y = 0;   // where the shot's step takes it
        if (c.action == RaxActionBeam) {
            shot = FlyingBeam(c.pattern, c.bossFacing, OpenAirX, OpenAirY);
        } else if (c.action == RaxActionOrbit) {
            shot = OrbitingRing(OpenAirX, OpenAirY, OrbitRadius, OrbitAngle);
        } else {
            shot = Fire(c.action, c.bossFacing, c.pattern, OpenAirX, OpenAirY);
        }
        ASSERT_TRUE(shot);
        if (c.action == RaxActionOrbit) {
            x = OpenAirX + OrbitReach, y = OpenAirY;
        } else {
            // A beam flies on at 12 a quarter step; the children brake a little in the step, far
            // less than their circles' reach.
            x = shot->x + 4 * shot->vx, y = shot->y + 4 * shot->vy;
        }
        GlobalHitStop = 0;
        SlowMotion = 0;
        ReadyPlayer(x, y + 6, 0);
        Player.stunTotal = c.stunBefore;
        Player.bounced = 0;
        UpdateEnemyShots(*shot);
        EXPECT_EQ(LifeLost(), c.lost);
        EXPECT_EQ(Player.state, c.state);
        EXPECT_EQ(Player.facing, c.facing);
        EXPECT_FLOAT_EQ(Player.dx, c.dx);
        EXPECT_FLOAT_EQ(Player.dy, c.dy);
        EXPECT_EQ(Player.muteki, c.muteki);
        EXPECT_EQ(Player.stun, c.stun);
        EXPECT_EQ(GlobalHitStop, c.hitStop);
        EXPECT_EQ(SlowMotion, c.slowMotion);
        EXPECT_EQ(Player.bounced, c.bounced) << "a beam leaves a fallen player its bounce spent";
        EXPECT_FLOAT_EQ(Player.x, x) << "the burst is drawn beside the player; the player stays";
        EXPECT_NE(shot->active, 0) << "every spell shot pierces";
    }
    GlobalHitStop = 0;
    SlowMotion = 0;
}

// The circles of the spell shots, about the player's hit centre: a beam's 40 px box gives 20 + 14,
// an emitter's ring or spray child 28 + 14, an orbiting ring 18 + 14; the emitters' streams keep
// the square 20 px box of the ring barrage (10 + 14 across, 10 + 24 up and down), corners and all.
// A circle the player's centre only reaches misses.
TEST_F(BossRaxBlowTest, SpellShotsHitWithinTheirCirclesAndMissAtTheEdge)
{
    struct Case {
        uint8_t action;
        int pattern;
        int ox, oy;   // the player's hit centre from the shot's
        bool hits;
    } cases[] = {
        {RaxActionBeam, 0, 33, 0, true},            {RaxActionBeam, 0, 34, 0, false},
        {RaxActionBeam, 0, -24, 23, true},          {RaxActionBeam, 0, -24, 25, false},
        {RaxActionEmitterSpell, 0, 0, 41, true},    {RaxActionEmitterSpell, 0, 0, -42, false},
        {RaxActionEmitterSpell, 0, 29, 29, true},   {RaxActionEmitterSpell, 0, 30, -30, false},
        {RaxActionEmitterSpell, 60, -41, 0, true},  {RaxActionEmitterSpell, 60, -42, 0, false},
        {RaxActionOrbit, 0, 31, 0, true},           {RaxActionOrbit, 0, 0, 32, false},
        {RaxActionOrbit, 0, -22, -22, true},        {RaxActionOrbit, 0, -23, 23, false},
        {RaxActionRing, 100, 23, 0, true},          {RaxActionRing, 100, -24, 0, false},
        {RaxActionRing, 100, 0, 33, true},          {RaxActionRing, 100, 0, -34, false},
        {RaxActionRing, 100, -23, -33, true},
    };
    for (const Case& c : cases) {
        Quiet();
        Boss().phaseGroup = 1;   // the emitters' streams fly in the last group
        ShotRecord* shot = nullptr;
        float x = OpenAirX, y = OpenAirY;
        if (c.action == RaxActionBeam) {
            shot = FlyingBeam(c.pattern, 0, OpenAirX, OpenAirY);
        } else if (c.action == RaxActionOrbit) {
            shot = OrbitingRing(OpenAirX, OpenAirY, OrbitRadius, OrbitAngle);
            x += OrbitReach;
        } else {
            shot = Fire(c.action, 0, c.pattern, OpenAirX, OpenAirY);
        }
        ASSERT_TRUE(shot);
        if (c.action != RaxActionOrbit) {
            shot->x = x, shot->y = y;
            shot->vx = shot->vy = 0;
        }
        ReadyPlayer(x + (float)c.ox, y + 6 + (float)c.oy, 0);
        UpdateEnemyShots(*shot);
        EXPECT_EQ(LifeLost() > 0, c.hits) << (int)c.action << " pattern " << c.pattern << " player at " << c.ox << ", "
                                          << c.oy;
    }
    GlobalHitStop = 0;
    SlowMotion = 0;
}

// How long each spell shot can hurt, met on the step at its last age and the step after: an
// emitter's ring child to age 96, the spray to 300 (600 on hard), a flying beam to 36 past its
// warning, an orbiting ring to 300, an emitter's stream to 160.
TEST_F(BossRaxBlowTest, SpellShotsHurtUpToTheirLastAge)
{
    struct Case {
        const char* name;
        uint8_t action;
        int pattern;
        uint8_t difficulty;
        int32_t age;
        bool hits;
    } cases[] = {
        {"ring child", RaxActionEmitterSpell, 0, 0, 96, true},   {"ring child", RaxActionEmitterSpell, 0, 0, 97, false},
        {"spray", RaxActionEmitterSpell, 51, 0, 300, true},      {"spray", RaxActionEmitterSpell, 51, 0, 301, false},
        {"spray on hard", RaxActionEmitterSpell, 51, 1, 600, true}, {"spray on hard", RaxActionEmitterSpell, 51, 1, 601, false},
        {"beam", RaxActionBeam, 0, 0, 36, true},                  {"beam", RaxActionBeam, 0, 0, 37, false},
        {"orbiting ring", RaxActionOrbit, 0, 0, 300, true},       {"orbiting ring", RaxActionOrbit, 0, 0, 301, false},
        {"stream", RaxActionRing, 100, 0, 160, true},             {"stream", RaxActionRing, 100, 0, 161, false},
    };
    for (const Case& c : cases) {
        Quiet();
        Difficulty = c.difficulty;
        Boss().phaseGroup = 1;
        ShotRecord* shot = nullptr;
        float x = OpenAirX, y = OpenAirY;
        if (c.action == RaxActionBeam) {
            shot = FlyingBeam(c.pattern, 0, OpenAirX, OpenAirY);
        } else if (c.action == RaxActionOrbit) {
            shot = OrbitingRing(OpenAirX, OpenAirY, OrbitRadius, OrbitAngle);
            x += OrbitReach;
        } else {
            shot = Fire(c.action, 0, c.pattern, OpenAirX, OpenAirY);
        }
        ASSERT_TRUE(shot) << c.name;
        if (c.action != RaxActionOrbit) {
            shot->x = x, shot->y = y;
            shot->vx = shot->vy = 0;
        }
        shot->age = c.age;
        ReadyPlayer(x, y + 6, 0);
        UpdateEnemyShots(*shot);
        EXPECT_EQ(LifeLost() > 0, c.hits) << c.name << " at age " << c.age;
        GlobalHitStop = 0;
        SlowMotion = 0;
    }
}

// A beam warns for 60 ticks, then flies 48 px a tick from 800 px back: its 16th step brings it
// 32 px short of the emitter, inside the 34 px reach of a player standing there, on the 76th tick
// after it was called, whatever its heading. A player 60 px off its line is never touched.
TEST_F(BossRaxBlowTest, BeamsStrikeAtTheEmitter76TicksAfterTheCall)
{
    struct Case {
        uint8_t difficulty;
        int pattern;
        float across;   // the player's hit centre off the beam's line, through the emitter
        int hitAt;      // the tick the player is hit, 0 for never
    } cases[] = {
        {0, 0, 0, 76}, {0, 1, 0, 76}, {0, 4, 0, 76}, {0, 5, 0, 76},
        {1, 0, 0, 76}, {1, 81, 0, 76},
        {0, 2, 60, 0}, {0, 3, -60, 0}, {1, 6, 60, 0},
    };
    for (const Case& c : cases) {
        Quiet();
        Difficulty = c.difficulty;
        ShotRecord* beam = Fire(RaxActionBeam, 0, c.pattern, OpenAirX, OpenAirY);
        ASSERT_TRUE(beam);
        int a = beam->angle;
        // The beam's line runs along (cos, -sin) on screen; (sin, cos) crosses it.
        float px = OpenAirX - c.across * NegSinTable[a], py = OpenAirY + c.across * CosTable[a];
        int hitAt = 0;
        for (int tick = 1; tick <= 200 && beam->active != 0 && hitAt == 0; tick++) {
            ReadyPlayer(px, py + 6, 0);
            UpdateEnemyShots(*beam);
            if (LifeLost() > 0) hitAt = tick;
        }
        EXPECT_EQ(hitAt, c.hitAt) << "difficulty " << (int)c.difficulty << " pattern " << c.pattern << " across "
                                  << c.across;
        GlobalHitStop = 0;
        SlowMotion = 0;
    }
}

// Shots that reach the player together hurt once: the first of two ring children that an emitter
// sheds as a pair, or of two orbiting rings, leaves the player safe from the second; the first beam
// of a pair knocks the player down, past the reach of the second.
TEST_F(BossRaxBlowTest, ShotsThatArriveTogetherHurtOnce)
{
    struct Case {
        uint8_t action;
        int pattern;
        int lost;
    } cases[] = {
        {RaxActionEmitterSpell, 0, NormalLoss(35)},
        {RaxActionOrbit, 0, NormalLoss(6)},
        {RaxActionBeam, 0, NormalLoss(200)},
    };
    for (const Case& c : cases) {
        Quiet();
        Boss().angle = 0;
        ShotRecord* pair[2] = {};
        float x = OpenAirX, y = OpenAirY;
        for (ShotRecord*& shot : pair) {
            if (c.action == RaxActionBeam) shot = FlyingBeam(c.pattern, 0, OpenAirX, OpenAirY);
            else if (c.action == RaxActionOrbit) shot = OrbitingRing(OpenAirX, OpenAirY, OrbitRadius, OrbitAngle);
            else shot = Fire(c.action, 0, c.pattern, OpenAirX, OpenAirY);
            ASSERT_TRUE(shot);
            if (c.action == RaxActionOrbit) continue;
            shot->x = x, shot->y = y;
            shot->vx = shot->vy = 0;
        }
        if (c.action == RaxActionOrbit) x += OrbitReach;
        ReadyPlayer(x, y + 6, 0);
        for (ShotRecord* shot : pair) UpdateEnemyShots(*shot);
        EXPECT_EQ(LifeLost(), c.lost) << "action " << (int)c.action;
        GlobalHitStop = 0;
        SlowMotion = 0;
    }
}

// The spell's emitters, fading or not, the beams still warning and the row-5 companion pass through
// the player: a player standing on them takes nothing.
TEST_F(BossRaxBlowTest, EmittersWarningBeamsAndTheCompanionNeverHurt)
{
    struct Case {
        const char* name;
        uint8_t action;
        int pattern;
        uint8_t active;   // 0: as fired
    } cases[] = {
        {"circling emitter", RaxActionEmitterSpell, 100, 0},  {"spinning emitter", RaxActionEmitterSpell, 102, 0},
        {"standing emitter", RaxActionEmitterSpell, 105, 0},  {"beam emitter", RaxActionEmitterSpell, 107, 0},
        {"streaming emitter", RaxActionEmitterSpell, 108, 0}, {"fading emitter", RaxActionEmitterSpell, 100, RaxShotFading},
        {"warning beam", RaxActionBeam, 0, 0},                {"companion", RaxActionCompanion, 0, 0},
    };
    for (const Case& c : cases) {
        Quiet();
        ShotRecord* shot = FireHigh(c.action, c.pattern);
        ASSERT_TRUE(shot) << c.name;
        if (c.active) shot->active = c.active;
        int lost = 0;
        for (int tick = 0; tick < 30 && shot->active != 0; tick++) {
            ReadyPlayer(shot->x, shot->y + 6, 0);
            UpdateEnemyShots(*shot);
            lost += LifeLost();
        }
        EXPECT_EQ(lost, 0) << c.name;
    }
}

// The streams of the circling emitters leave 16 px above the emitter, spiral out and, at age 56,
// turn straight at the player wherever it stands, then speed up until they reach it.
TEST_F(BossRaxBlowTest, CirclingEmittersStreamsTurnOnThePlayerAndReachIt)
{
    struct Case {
        uint8_t difficulty;
        int pattern;
        float px, py;   // the player from the emitter
    } cases[] = {
        {0, 100, 400, 200}, {0, 100, -400, 200}, {0, 110, 0, 300}, {0, 125, 250, -150}, {1, 101, -300, 250},
    };
    const float ex = OpenAirX, ey = OpenAirY;
    for (const Case& c : cases) {
        Quiet();
        Difficulty = c.difficulty;
        Boss().phaseGroup = 1;
        BossLoopTime() = 0;
        ShotRecord* stream = Fire(RaxActionRing, 0, c.pattern, ex, ey);
        ASSERT_TRUE(stream);
        EXPECT_FLOAT_EQ(stream->x, ex);
        EXPECT_FLOAT_EQ(stream->y, ey - 16) << "it leaves from the frame's offset";
        ReadyPlayer(ex + c.px, ey + c.py, 0);
        int hitAge = -1;
        while (stream->active != 0 && hitAge < 0) {
            int32_t age = stream->age;
            UpdateEnemyShots(*stream);
            if (LifeLost() > 0) hitAge = age;
            if (age == 56) {
                double toPlayer = std::atan2(Player.y - stream->y, Player.x - stream->x);
                double heading = std::atan2(stream->vy, stream->vx);
                EXPECT_NEAR(std::remainder(heading - toPlayer, 2 * Pi), 0.0, Pi / 180)
                    << "pattern " << c.pattern << " player at " << c.px << ", " << c.py;
            }
        }
        EXPECT_GT(hitAge, 56) << "pattern " << c.pattern << " player at " << c.px << ", " << c.py;
    }
    GlobalHitStop = 0;
}

}  // namespace
