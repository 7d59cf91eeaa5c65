#include "render/render.h"
#include "tests/enemies/fuzzball_fixture.h"

namespace {
struct GreenFuzzballTest : FuzzballTest {
    static EnemyRecord& Bobbing(int32_t time, int16_t trait)
    {
        EnemyRecord& e = Fuzzball(EnemyTypeGreenFuzzball, EnemyStateMove, time);
        e.param = trait;
        return e;
    }
};
}   // namespace

// The bob turns once the fuzzball strays further than its trait from its home's height (the
// placement's corner, not its spawn point), and eases toward 1.5 over 96 steps.
TEST_F(GreenFuzzballTest, BobTurnsAtTheTrait)
{
    struct Case {
        const char* name;
        int16_t trait;
        float y;
        int16_t direction, directionAfter;
    } cases[] = {
        {"below the band turns up", 32, HomeY + 33, 0, 1},
        {"on the lower edge keeps going", 32, HomeY + 32, 0, 0},
        {"above the band turns down", 64, HomeY - 65, 1, 0},
        {"inside keeps going up", 64, HomeY, 1, 1},
        {"trait 0 turns at once", 0, HomeY + 1, 0, 1},
    };
    for (const Case& c : cases) {
        ResetWorld();
        EnemyRecord& e = Bobbing(2, c.trait);
        e.E_Y = c.y;
        e.subPattern = c.direction;
        GreenFuzzballAct(e);
        EXPECT_EQ(e.subPattern, c.directionAfter) << c.name;
        float target = c.directionAfter == 1 ? -1.5f : 1.5f;
        EXPECT_FLOAT_EQ(e.E_DY, ApproachValue(0, target, 96)) << c.name;
        EXPECT_FLOAT_EQ(e.E_Y, c.y + 4 * e.E_DY) << c.name;
        EXPECT_EQ(e.param, c.trait) << c.name;
        EXPECT_EQ(e.action, 2);
        EXPECT_EQ(e.guardFlash, -2);
    }
}

// A fuzzball without a placement (made by code, or an index past the area's entries) bobs about
// the point where it entered play; its trait is read as given.
TEST_F(GreenFuzzballTest, HomeWithoutAPlacement)
{
    for (uint16_t placement : {(uint16_t)999, (uint16_t)5, (uint16_t)63}) {
        ResetWorld();
        EnemyRecord& e = Bobbing(2, 16);
        e.placementIndex = placement;
        e.spawnY = 700;
        e.E_Y = 683;
        e.subPattern = 1;
        GreenFuzzballAct(e);
        EXPECT_EQ(e.subPattern, 0) << placement << ": 17 above the spawn point";
    }
}

// The motion is halved while a slow-down special state runs; facing never changes.
TEST_F(GreenFuzzballTest, SlowDownHalvesTheMotion)
{
    for (int kind : {SpecialKindEarthSpiritOne, SpecialKindBlueFairy}) {
        ResetWorld();
        SpecialState.active = 1;
        SpecialState.type = (uint8_t)kind;
        EnemyRecord& e = Fuzzball(EnemyTypeGreenFuzzball, EnemyStateGround, 2);
        e.E_DX = 1;
        GreenFuzzballAct(e);
        EXPECT_FLOAT_EQ(e.E_X, X + 2 * e.E_DX) << kind;
        EXPECT_EQ(e.facing, 1) << kind;
    }
}

// The burst shakes the screen (never less), blurs about its centre, hits as a circle and passes
// through the player.
TEST_F(GreenFuzzballTest, BurstSetUp)
{
    for (int shake : {0, 40}) {
        ResetWorld();
        ClearSoundEffectFlags();
        ScreenShakeCounter = shake;
        ShotRecord& s = Shot(EnemyTypeGreenFuzzball, 6);
        s.vx = 1;
        GreenFuzzballShotInit(s, 0);
        EXPECT_EQ(ScreenShakeCounter, shake > 16 ? shake : 16);
        EXPECT_EQ(ZoomBlurMode, 4);
        EXPECT_EQ(ZoomBlurStrength, 12);
        EXPECT_EQ(s.pointHit, 1);
        EXPECT_EQ(s.piercing, 1);
        EXPECT_FLOAT_EQ(s.vx, 0);
        EXPECT_TRUE(SoundEffectPlayedFlags[SoundAct12] && SoundEffectPlayedFlags[SoundShot07]);
    }
}

// The aura and the puffs: never marking when grazed, a random angle; the aura pierces and keeps
// size 8, a puff's size grows with its pattern.
TEST_F(GreenFuzzballTest, AuraAndPuffSetUp)
{
    struct Case {
        int pattern;
        int draws;
        int paramLow, paramHigh;
        int16_t work;
        uint8_t piercing;
    } cases[] = {{100, 1, 8, 8, 1, 1}, {0, 2, 0, 8, 0, 0}, {1, 2, 8, 16, 0, 0}};
    for (const Case& c : cases) {
        ShotRecord& s = Shot(EnemyTypeGreenFuzzball, 7);
        int64_t draws = Draws();
        GreenFuzzballShotInit(s, c.pattern);
        EXPECT_EQ(Draws() - draws, c.draws) << c.pattern;
        EXPECT_EQ(s.unmarkedGraze, 1) << c.pattern;
        EXPECT_GE(s.param, c.paramLow) << c.pattern;
        EXPECT_LE(s.param, c.paramHigh) << c.pattern;
        EXPECT_EQ(s.work, c.work) << c.pattern;
        EXPECT_EQ(s.piercing, c.piercing) << c.pattern;
        EXPECT_LE(s.angle, 719);
    }
}

// The aura rides its fuzzball and dies with its knock-back, defeat or freeing.
TEST_F(GreenFuzzballTest, AuraRidesItsShooter)
{
    struct Case {
        uint8_t state;
        bool lives;
    } cases[] = {{EnemyStateMove, true}, {EnemyStateAttack, true}, {EnemyStateKnockback, false},
                 {EnemyStateDefeat, false}, {EnemyStateFree, false}};
    for (const Case& c : cases) {
        EnemyRecord& e = Fuzzball(EnemyTypeGreenFuzzball, c.state, 5);
        e.E_X = 1234;
        ShotRecord& s = Shot(EnemyTypeGreenFuzzball, 7);
        GreenFuzzballShotInit(s, 100);
        GreenFuzzballShotMove(s);
        EXPECT_EQ(s.active != 0, c.lives) << (int)c.state;
        if (c.lives) {
            EXPECT_FLOAT_EQ(s.x, 1234);
        }
    }
    ShotRecord& s = Shot(EnemyTypeGreenFuzzball, 7);
    GreenFuzzballShotInit(s, 100);
    s.shooterIndex = 999;
    GreenFuzzballShotMove(s);
    EXPECT_EQ(s.active, 0) << "no shooter to ride";
}

// The ring and the puffs stop hurting on a tick at their silent age and end at their life.
TEST_F(GreenFuzzballTest, BurstAndPuffLifetimes)
{
    struct Case {
        uint8_t kind;
        int pattern;
        int32_t age;
        int phase;
        uint8_t activeAfter;
    } cases[] = {
        {6, 0, 7, 0, 1}, {6, 0, 8, 0, 2}, {6, 0, 8, 2, 1}, {6, 0, 23, 0, 1}, {6, 0, 24, 0, 0},
        {7, 0, 15, 0, 1}, {7, 1, 16, 0, 2}, {7, 0, 24, 0, 1}, {7, 0, 25, 0, 0},
    };
    for (const Case& c : cases) {
        ResetWorld();
        SlowMotion = c.phase ? 8 : 0;
        SlowMotionPhase = c.phase;
        ShotRecord& s = Shot(EnemyTypeGreenFuzzball, c.kind);
        GreenFuzzballShotInit(s, c.pattern);
        s.age = c.age;
        GreenFuzzballShotMove(s);
        EXPECT_EQ(s.active, c.activeAfter) << (int)c.kind << " at " << c.age << " phase " << c.phase;
        EXPECT_FLOAT_EQ(s.x, X);
    }
}

// Out of its spawn wait it puts on its aura; bobbing, it leaves a puff every fourth step, the
// two patterns in turn; past 60 steps a player within 120 px sets off the burst, which keeps the
// trait and the bob's direction.
TEST_F(GreenFuzzballTest, AuraPuffsAndTheBurstStart)
{
    EnemyRecord& e = Fuzzball(EnemyTypeGreenFuzzball, EnemyStateSpawned, 8);
    GreenFuzzballAct(e);
    ShotRecord* shots[2];
    ASSERT_EQ(LiveShots(7, shots, 2), 1);
    EXPECT_EQ(shots[0]->work, 1) << "the aura";
    EXPECT_EQ(e.state, EnemyStateGround);
    EXPECT_EQ(e.E_TIME, 24);

    struct Case {
        int32_t time;
        float dx;
        int puffs;
        int paramLow;
        bool bursts;
    } cases[] = {
        {1, 300, 1, 0, false}, {5, 300, 1, 8, false}, {6, 300, 0, 0, false},
        {60, 100, 0, 0, false}, {61, 119, 1, 8, true}, {61, 120, 1, 8, false},
    };
    for (const Case& c : cases) {
        ResetWorld();
        memset(ShotArray, 0, sizeof ShotArray);
        EnemyRecord& g = Bobbing(c.time, 32);
        g.subPattern = 1;
        g.E_Y = HomeY;
        PlayerAt(c.dx, HomeY - Y);   // level with it
        int64_t draws = Draws();
        GreenFuzzballAct(g);
        EXPECT_EQ(Draws() - draws, 2 * c.puffs) << c.time << ": a puff's angle and size";
        ASSERT_EQ(LiveShots(7, shots, 2), c.puffs) << c.time;
        if (c.puffs) {
            EXPECT_GE(shots[0]->param, c.paramLow) << c.time;
            EXPECT_EQ(shots[0]->work, 0);
            EXPECT_EQ(shots[0]->unmarkedGraze, 1);
        }
        EXPECT_EQ(g.state, c.bursts ? EnemyStateAttack : EnemyStateMove) << c.time << " " << c.dx;
        EXPECT_EQ(g.param, 32);
        EXPECT_EQ(g.subPattern, 1);
    }
}

// The attack flashes on frame 3 and bursts on frame 6, braking all the while.
TEST_F(GreenFuzzballTest, AttackFlashesAndBursts)
{
    EnemyRecord& e = Fuzzball(EnemyTypeGreenFuzzball, EnemyStateAttack, 6);
    e.action = 6;
    e.frame = 3;
    e.E_DX = 1;
    GreenFuzzballAttack(e);
    EXPECT_EQ(CountEffects(116), 1);
    EXPECT_NEAR(e.E_DX, 0.95f * 0.95f * 0.95f * 0.95f, 1e-6);
    e.frame = 6;
    e.E_TIME = 1;
    GreenFuzzballAttack(e);
    ShotRecord* shots[1] = {};
    ASSERT_EQ(LiveShots(6, shots, 1), 1);
    EXPECT_EQ(shots[0]->width, 240);
    EXPECT_EQ(shots[0]->pointHit, 1);
}
