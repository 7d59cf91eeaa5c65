// The stage-1 boss's shots in its arena: their speeds and headings, how long each lives, the row-4
// emitters and their children, the row-5 companion's slashes, and what each does to the player.
#include <cmath>
#include <cstring>
#include <string>
#include "tests/bosses/boss_rax_shot_fixture.h"

namespace {

struct BossRaxShotsTest : BossRaxShotTest {
    static float Speed(const ShotRecord& shot) { return std::hypot(shot.vx, shot.vy); }
};

// Ring shots fly at the row's 6 per quarter step, slowed to 0.4 of it in the last group; on hard
// they take their own speeds: 5 and 2 in the last group, faster with each volley before it.
TEST_F(BossRaxShotsTest, RingShotSpeedsByGroupAndDifficulty)
{
    struct Case {
        uint8_t group, difficulty;
        int pattern;
        int16_t subPattern;
        float speed;
    } cases[] = {
        {5, 0, 0, 0, 6.0f},
        {1, 0, 0, 0, 2.4f},
        {1, 0, 100, 0, 2.4f},
        {1, 1, 101, 0, 5.0f},
        {1, 1, 1, 0, 2.0f},
        {5, 1, 0, 10, 0.5f},   // (10 / 2) x 0.3 - 1
        {5, 1, 0, 11, 0.5f},   // the volley count halves to whole numbers
        {5, 1, 0, 20, 2.0f},
    };
    for (const Case& c : cases) {
        Quiet();
        Difficulty = c.difficulty;
        Boss().phaseGroup = c.group;
        Boss().subPattern = c.subPattern;
        ShotRecord* shot = FireHigh(RaxActionRing, c.pattern);
        ASSERT_TRUE(shot);
        EXPECT_FLOAT_EQ(shot->speed, c.speed) << "group " << (int)c.group << " difficulty " << (int)c.difficulty;
        EXPECT_NEAR(Speed(*shot), std::fabs(c.speed), 1e-4) << "pattern " << c.pattern;
    }
}

// Thirty shots 12 degrees apart turning with the loop clock; on hard two spirals turning apart.
TEST_F(BossRaxShotsTest, RingShotHeadingsTurnWithTheLoopClock)
{
    struct Case {
        uint8_t difficulty;
        uint16_t loopTime;
        int pattern;
        int angle;
    } cases[] = {
        {0, 30, 2, 78},     // 30 + 48
        {0, 700, 1, 4},     // 724 wraps
        {0, 30, 102, 318},  // 30 + 2448 wraps
        {1, 30, 3, 132},    // odd: 2 x 30 + 72
        {1, 30, 4, 36},     // even: 96 - 2 x 30
        {1, 30, 104, 36},
    };
    for (const Case& c : cases) {
        Quiet();
        Difficulty = c.difficulty;
        Boss().phaseGroup = 5;
        BossLoopTime() = c.loopTime;
        ShotRecord* shot = FireHigh(RaxActionRing, c.pattern);
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->angle, c.angle) << "difficulty " << (int)c.difficulty << " pattern " << c.pattern;
        EXPECT_EQ(shot->unmarkedGraze, c.pattern < 100 ? 1 : 0) << "only the ring shots leave no mark";
    }
}

// The fan levels out at age 56, each half toward its side: 360 x ((half + boss facing) mod 2).
TEST_F(BossRaxShotsTest, FanShotsLevelOutAtAge56)
{
    struct Case {
        uint8_t difficulty, bossFacing;
        int pattern;
        int angle;
    } cases[] = {
        {0, 0, 0, 0},
        {0, 1, 0, 360},
        {0, 0, 12, 0},   // only hard splits the fan in halves
        {1, 0, 2, 0},
        {1, 0, 12, 360},
        {1, 1, 12, 0},
    };
    for (const Case& c : cases) {
        Quiet();
        Difficulty = c.difficulty;
        Boss().facing = c.bossFacing;
        BossLoopTime() = 50;
        ShotRecord* shot = FireHigh(RaxActionFan, c.pattern);
        ASSERT_TRUE(shot);
        RunFight(57);
        EXPECT_EQ(shot->angle, c.angle) << "difficulty " << (int)c.difficulty << " pattern " << c.pattern;
        EXPECT_NEAR(shot->vy, 0.0f, 1e-5);
        EXPECT_NEAR(std::fabs(shot->vx), 0.22f, 1e-5);
    }
}

// The hover's box rides ahead of the boss and hurts only while the boss dashes at 2 or more per
// quarter step; it ends with the attack.
TEST_F(BossRaxShotsTest, TheHoverBoxHurtsOnlyWhileTheBossDashes)
{
    struct Case {
        float bossDX;
        uint8_t bossState;
        uint8_t active;
    } cases[] = {
        {0.0f, EnemyStateAttack, RaxShotWaiting},
        {1.99f, EnemyStateAttack, RaxShotWaiting},
        {2.0f, EnemyStateAttack, ActiveHitting},
        {-2.0f, EnemyStateAttack, ActiveHitting},
        {-3.5f, EnemyStateAttack, ActiveHitting},
        {3.0f, EnemyStateGround, 0},
    };
    for (const Case& c : cases) {
        Quiet();
        Boss().facing = 1;
        ShotRecord* shot = Fire(RaxActionHover, 1, 0, Boss().E_X, Boss().E_Y);
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->active, RaxShotWaiting) << "harmless as it is placed";
        EXPECT_FLOAT_EQ(shot->x, Boss().E_X - 30);
        uint8_t state = Boss().state;
        Boss().state = c.bossState;
        Boss().E_DX = c.bossDX;
        BossRaxShotMove(*shot);
        Boss().state = state;
        Boss().E_DX = 0;
        EXPECT_EQ(shot->active, c.active) << "boss E_DX " << c.bossDX;
    }
}

// Arcing shots by their hundred: a short fan thrown up and forward, fast shots angled down ahead,
// and the hard landing's row of sixteen across the boss.
TEST_F(BossRaxShotsTest, ArcingShotsByVariant)
{
    struct Case {
        int pattern;
        uint8_t facing;
        float speed;          // 0: drawn at random, checked by range
        int angleFrom, angleTo;
        float xFromBoss;      // the variant-2 row's place; NAN where the shot keeps its spawn place
    } cases[] = {
        {0, 0, 2.0f, 192, 196, NAN},    // 180 + (12..16)
        {1, 0, 2.5f, 164, 168, NAN},    // 180 - (12..16)
        {2, 0, 4.5f, 192, 196, NAN},
        {3, 1, 5.0f, 192, 196, NAN},    // mirrored twice over: back and up
        {2, 1, 4.5f, 164, 168, NAN},
        {100, 0, 1.0f, 640, 640, NAN},
        {103, 1, 3.0f, 440, 440, NAN},
        {200, 0, 0.0f, 192, 208, -96.0f},
        {215, 1, 0.0f, 192, 208, 84.0f},   // odd and facing left: mirrored twice over
    };
    for (const Case& c : cases) {
        Quiet();
        ShotRecord* shot = FireHigh(RaxActionDash, c.pattern, c.facing);
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->param, c.pattern / 100);
        if (c.speed > 0) {
            EXPECT_FLOAT_EQ(shot->speed, c.speed) << "pattern " << c.pattern;
        } else {
            EXPECT_GE(shot->speed, 1.5f);
            EXPECT_LE(shot->speed, 2.1f);
        }
        EXPECT_GE(shot->angle, c.angleFrom) << "pattern " << c.pattern << " facing " << (int)c.facing;
        EXPECT_LE(shot->angle, c.angleTo) << "pattern " << c.pattern << " facing " << (int)c.facing;
        if (!std::isnan(c.xFromBoss)) {
            EXPECT_FLOAT_EQ(shot->x, Boss().E_X + c.xFromBoss);
        }
        EXPECT_EQ(shot->unmarkedGraze, 1);
    }
}

// An arcing shot lives to age 120 and ends on the step after, or on the step after terrain stops it.
TEST_F(BossRaxShotsTest, ArcingShotsLive121TicksOrUntilTerrain)
{
    ShotRecord* shot = FireHigh(RaxActionDash, 0);
    ASSERT_TRUE(shot);
    shot->noTerrain = 1;   // the age rule alone
    EXPECT_EQ(AgeWhenStateChanges(*shot, 200), 121);
    EXPECT_EQ(shot->active, RaxShotWaiting);
    RunFight(1);
    EXPECT_EQ(shot->active, 0);

    Quiet();
    shot = FireHigh(RaxActionDash, 0);
    ASSERT_TRUE(shot);
    RunFight(5);
    shot->active = ActiveTouchedTerrain;
    RunFight(1);
    EXPECT_EQ(shot->active, 0) << "stopped by terrain, it ends on its next step";
}

// Pillars stand 60 px steps less 30 from the boss, on alternate sides, a second row 32 px lower;
// columns fall 60 px steps out with up to 60 px of scatter, the middle hundred shifted 180 px.
TEST_F(BossRaxShotsTest, PillarsAndColumnsStandByTheirPattern)
{
    struct Case {
        uint8_t action;
        int pattern;
        float x, y;     // from the boss; y absolute for pillars, NAN for columns
        float scatter;
    } cases[] = {
        {RaxActionCentreSpell, 100, 90, 420, 0},
        {RaxActionCentreSpell, 101, -90, 420, 0},
        {RaxActionCentreSpell, 102, 270, 420, 0},
        {RaxActionCentreSpell, 104, 450, 452, 0},
        {RaxActionCentreSpell, 200, 30, 420, 0},
        {RaxActionCentreSpell, 203, -330, 420, 0},
        {RaxActionCentreSpell, 305, -510, 452, 0},
        {RaxActionColumn, 0, 180, NAN, 60},
        {RaxActionColumn, 1, -180, NAN, 60},
        {RaxActionColumn, 2, 540, NAN, 60},
        {RaxActionColumn, 100, 480, NAN, 60},
        {RaxActionColumn, 401, -480, NAN, 60},
        {RaxActionColumn, 203, -420, NAN, 60},
        {RaxActionColumn, 302, 540, NAN, 60},
    };
    for (const Case& c : cases) {
        Quiet();
        ShotRecord* shot = Fire(c.action, 0, c.pattern, Boss().E_X, Boss().E_Y);
        ASSERT_TRUE(shot);
        EXPECT_GE(shot->x, Boss().E_X + c.x - c.scatter) << (int)c.action << "/" << c.pattern;
        EXPECT_LE(shot->x, Boss().E_X + c.x + c.scatter) << (int)c.action << "/" << c.pattern;
        if (!std::isnan(c.y)) {
            EXPECT_FLOAT_EQ(shot->y, c.y);
            EXPECT_EQ(shot->active, RaxShotWaiting) << "pillars never hit";
        }
    }
}

// A column that terrain has stopped stays harmless where it rests, yet still fades after age 102
// and ends 16 ticks later.
TEST_F(BossRaxShotsTest, ColumnsStoppedByTerrainFadeAndEnd)
{
    ShotRecord* shot = Fire(RaxActionColumn, 0, 0, Boss().E_X, Boss().E_Y);
    ASSERT_TRUE(shot);
    EXPECT_FLOAT_EQ(shot->y, -64.0f) << "columns start above the area";
    // Come to rest on a ledge the way the terrain test leaves it.
    shot->x = Boss().E_X;
    shot->y = 300;
    shot->vx = shot->vy = 0;
    shot->active = ActiveTouchedTerrain;
    bool hurt = false;
    int f = 0;
    for (; f < 300 && shot->active != 0; f++) {
        RunFight(1);
        if (shot->active == ActiveHitting) hurt = true;
    }
    EXPECT_FALSE(hurt) << "a stopped column hurts no more";
    EXPECT_EQ(shot->active, 0) << "the column never ended";
    EXPECT_EQ(f, 103 + 17) << "it fades on its step at age 103 and ends on the step at age 16";
}

// Slash boxes: the table's offsets ahead of the boss (mirrored when it faces left), moving with the
// dashing boss, gone at age 4.
TEST_F(BossRaxShotsTest, SlashBoxesStandOnTheArcAndMoveWithTheBoss)
{
    struct Case {
        int pattern;
        uint8_t facing;
        float x, y;
        int width;
    } cases[] = {
        {0, 0, -140, 40, 48},  {0, 1, 140, 40, 48},    {9, 0, 313, -290, 148},
        {9, 1, -313, -290, 148}, {10, 0, 10, -270, 48}, {19, 1, -67, 56, 113},
    };
    for (const Case& c : cases) {
        Quiet();
        EnemyRecord& boss = Boss();
        boss.facing = c.facing;
        boss.E_DX = c.facing ? -2.5f : 2.5f;
        boss.E_DY = -0.5f;
        ShotRecord* shot = Fire(RaxActionSlash, c.facing, c.pattern, 0, 0);
        ASSERT_TRUE(shot);
        EXPECT_FLOAT_EQ(shot->x, boss.E_X + c.x) << "pattern " << c.pattern << " facing " << (int)c.facing;
        EXPECT_FLOAT_EQ(shot->y, boss.E_Y + c.y);
        EXPECT_EQ(shot->width, c.width);
        EXPECT_EQ(shot->param, c.pattern / 10) << "the slash it belongs to";
        EXPECT_EQ(shot->pointHit, 1);
        float x = shot->x, y = shot->y;
        boss.E_DX = boss.E_DY = 0;
        RunFight(4);
        EXPECT_FLOAT_EQ(shot->x, x + 4 * 4 * (c.facing ? -2.5f : 2.5f)) << "it keeps the boss's dash";
        EXPECT_FLOAT_EQ(shot->y, y + 4 * 4 * -0.5f);
        EXPECT_NE(shot->active, 0);
        RunFight(1);
        EXPECT_EQ(shot->active, 0);
    }
}

// Converging beams: pairs mirrored about straight down, placed 800 px back along their heading,
// harmless for 60 ticks, then 12 per quarter step until age 36.
TEST_F(BossRaxShotsTest, BeamsWarnThenFlyThroughTheEmitter)
{
    struct Case {
        uint8_t difficulty;
        int pattern;
        int angle;
    } cases[] = {
        {0, 0, 590}, {0, 1, 490}, {0, 2, 640}, {0, 5, 390}, {0, 6, 590},   // the third pair repeats the first
        {1, 0, 552}, {1, 3, 516}, {1, 81, 48},
    };
    for (const Case& c : cases) {
        Quiet();
        Difficulty = c.difficulty;
        float ex = Boss().E_X, ey = HighUp();
        ShotRecord* shot = Fire(RaxActionBeam, 0, c.pattern, ex, ey);
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->angle, c.angle) << "difficulty " << (int)c.difficulty << " pattern " << c.pattern;
        EXPECT_NEAR(std::hypot(shot->x - ex, shot->y - ey), 800.0f, 0.05f);
        EXPECT_NEAR(shot->x + 800 * CosTable[c.angle], ex, 0.05f) << "behind the emitter";
        RunFight(60);
        EXPECT_EQ(shot->active, RaxShotWaiting) << "still warning";
        RunFight(1);
        EXPECT_EQ(shot->active, ActiveHitting);
        EXPECT_NEAR(Speed(*shot), 12.0f, 1e-4);
        RunFight(36);
        EXPECT_EQ(shot->active, ActiveHitting) << "alive to age 36";
        RunFight(1);
        EXPECT_EQ(shot->active, 0);
    }
}

// Every set of emitters fades from age 560 and ends once its fade is past age 12.
TEST_F(BossRaxShotsTest, EmittersFadeFromAge560)
{
    for (int pattern : {100, 102, 105, 107, 108}) {
        Quiet();
        ShotRecord* emitter = FireHigh(RaxActionEmitterSpell, pattern);
        ASSERT_TRUE(emitter);
        EXPECT_EQ(emitter->active, RaxShotWaiting);
        EXPECT_EQ(emitter->param, pattern - 100);
        EXPECT_EQ(AgeWhenStateChanges(*emitter, 600), 560) << pattern;
        EXPECT_EQ(emitter->active, RaxShotFading);
        EXPECT_EQ(AgeWhenStateChanges(*emitter, 20), 13) << pattern;
        EXPECT_EQ(emitter->active, 0);
    }
}

// The spinning emitters (2 to 4) shed ring children through the boss's angle, which they give back
// with the rest of the boss's record; on easy two identical children leave together at first.
TEST_F(BossRaxShotsTest, SpinningEmittersShedRingsThroughTheBossAngle)
{
    struct Case {
        uint8_t difficulty;
        int32_t age;          // k = age - 64
        int children;
        int turn;             // each child's heading: the emitter's, or opposite (360)
    } cases[] = {
        {0, 65, 2, 0},        // k = 1: the pair
        {0, 257, 2, 0},       // k = 193
        {0, 265, 0, 0},       // k = 201: quiet
        {0, 66, 0, 0},        // not on age mod 8 = 1
        {0, 369, 1, 360},     // k = 305: backward
        {1, 65, 1, 0},
        {1, 67, 1, 0},
        {1, 367, 1, 360},     // k = 303
        {1, 365, 1, 0},       // age mod 4 = 1 stays forward
    };
    for (const Case& c : cases) {
        Quiet();
        Difficulty = c.difficulty;
        Boss().angle = 77;
        Boss().param = 5;
        ShotRecord* emitter = FireHigh(RaxActionEmitterSpell, 103);
        ASSERT_TRUE(emitter);
        emitter->age = c.age;
        emitter->angle = 250;
        unsigned char before[sizeof(EnemyRecord)];
        memcpy(before, &Boss(), sizeof before);
        BossRaxShotMove(*emitter);
        EXPECT_EQ(memcmp(before, &Boss(), sizeof before), 0) << "the boss's record is given back whole";
        int children = 0;
        for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
            const ShotRecord& s = ShotArray[i];
            if (s.active != ActiveHitting || s.kind != RaxActionEmitterSpell) continue;
            children++;
            EXPECT_EQ(s.angle, (emitter->angle + c.turn) % 720) << "age " << c.age;
            EXPECT_FLOAT_EQ(s.speed, 6.0f);
        }
        EXPECT_EQ(children, c.children) << "difficulty " << (int)c.difficulty << " age " << c.age;
    }
}

// The standing emitters (5, 6) throw out 48 orbiting rings that know their emitter by its index.
TEST_F(BossRaxShotsTest, OrbitingRingsKnowTheirEmitter)
{
    Boss().param = 5;
    ShotRecord* emitter = FireHigh(RaxActionEmitterSpell, 105);
    ASSERT_TRUE(emitter);
    emitter->age = 80;
    unsigned char before[sizeof(EnemyRecord)];
    memcpy(before, &Boss(), sizeof before);
    BossRaxShotMove(*emitter);
    EXPECT_EQ(memcmp(before, &Boss(), sizeof before), 0);
    EXPECT_EQ(LiveShots(RaxActionOrbit), 48);
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        const ShotRecord& s = ShotArray[i];
        if (s.active == 0 || s.kind != RaxActionOrbit) continue;
        EXPECT_EQ(s.param, emitter->recordIndex);
        EXPECT_NEAR(std::hypot(s.x - emitter->x, s.y - emitter->y), 4.0f, 0.01f) << "4 px out on its heading";
    }
}

// An orbiting ring follows its emitter's record whatever it holds: fading, ended (the record keeps
// the emitter's place) or taken by another shot; it ends only at age 300, or at once when its index
// lies outside the enemy shots.
TEST_F(BossRaxShotsTest, OrbitingRingsFollowTheirEmittersRecordToTheirOwnEnd)
{
    struct Case {
        const char* name;
        uint8_t active, shooterType, kind;
        int32_t ringAge;
        int16_t parentIndex;   // -1: the emitter's own
        bool follows;
    } cases[] = {
        {"emitting", RaxShotWaiting, EnemyTypeBossRax, RaxActionEmitterSpell, 100, -1, true},
        {"fading", RaxShotFading, EnemyTypeBossRax, RaxActionEmitterSpell, 100, -1, true},
        {"ended", 0, EnemyTypeBossRax, RaxActionEmitterSpell, 280, -1, true},
        {"ended, the ring at its last tick", 0, EnemyTypeBossRax, RaxActionEmitterSpell, 300, -1, true},
        {"ended, the ring past its time", 0, EnemyTypeBossRax, RaxActionEmitterSpell, 301, -1, false},
        {"another boss's shot", ActiveHitting, EnemyTypeBossGol, RaxActionEmitterSpell, 100, -1, true},
        {"another enemy's shot", ActiveHitting, 5, 7, 100, -1, true},
        {"another shot of this boss", ActiveHitting, EnemyTypeBossRax, RaxActionRing, 100, -1, true},
        {"a player's record", RaxShotWaiting, EnemyTypeBossRax, RaxActionEmitterSpell, 100, 10, false},
        {"past the shot array", RaxShotWaiting, EnemyTypeBossRax, RaxActionEmitterSpell, 100, ShotCapacity, false},
    };
    for (const Case& c : cases) {
        Quiet();
        ShotRecord* emitter = FireHigh(RaxActionEmitterSpell, 105);
        ASSERT_TRUE(emitter);
        FireShotPassing(Boss(), RaxActionOrbit, 3, (int16_t)emitter->recordIndex);
        ShotRecord* ring = &ShotArray[emitter->recordIndex + 1];
        ASSERT_EQ(ring->kind, RaxActionOrbit);
        emitter->active = c.active;
        emitter->shooterType = c.shooterType;
        emitter->kind = c.kind;
        emitter->x += 50;   // the emitter has moved on
        ring->age = c.ringAge;
        if (c.parentIndex >= 0) ring->param = c.parentIndex;
        BossRaxShotMove(*ring);
        EXPECT_EQ(ring->active != 0, c.follows) << c.name;
        if (c.follows) {
            EXPECT_NEAR(std::hypot(ring->x - emitter->x, ring->y - emitter->y), ring->speed, 0.01f) << c.name;
        }
    }
}

// The companion holds each cut (age 89 or 90 of the first slash, 88 or 89 of the second) until the
// boss's dash has started; then come the slash boxes, and with the second the spray.
TEST_F(BossRaxShotsTest, TheCompanionHoldsItsCutUntilTheBossDashes)
{
    struct Case {
        int16_t variant;
        int32_t startAge, heldAge;
        int slashes, spray;
    } cases[] = {
        {RaxCompanionFirstSlash, 80, 90, 10, 0},
        {RaxCompanionSecondSlash, 80, 89, 10, 16},
    };
    for (const Case& c : cases) {
        Quiet();
        ShotRecord* companion = Fire(RaxActionCompanion, 0, 0, Boss().E_X, Boss().E_Y);
        ASSERT_TRUE(companion);
        EXPECT_EQ(companion->param, RaxCompanionAppearing);
        companion->param = c.variant;
        companion->age = c.startAge;
        Boss().param = 0;
        log = {};
        RunFight(40);
        EXPECT_EQ(companion->age, c.heldAge) << "variant " << c.variant;
        EXPECT_EQ(log.shotsByKind[RaxActionSlash], 0);
        Boss().param = 99;   // a dash starts
        RunFight(12);
        EXPECT_EQ(log.shotsByKind[RaxActionSlash], c.slashes) << "variant " << c.variant;
        EXPECT_EQ(log.shotsByKind[RaxActionEmitterSpell], c.spray) << "variant " << c.variant;
        Boss().param = 0;
    }
}

// What each shot leaves on the player it hits, and the sound: 37 for a fallen player, else 39 for
// the box, arcing shots and columns and 7 for the rest.
TEST_F(BossRaxShotsTest, HitsReactByThePlayersState)
{
    struct Case {
        uint8_t action;
        int pattern;
        uint8_t state;
        uint8_t facing;        // the player's, before the hit
        int16_t mutekiBefore;
        uint8_t facingAfter;
        float dx, dy;
        int stun, muteki, knockKind, hitStop, sound;
    } cases[] = {
        {RaxActionRing, 0, PlayerStateStand, 0, 0, 0, 0, 0, 0, 0, 0, 0, SoundDamage},
        {RaxActionHover, 0, PlayerStateStand, 0, 0, 1, 0.25f, -3, 0, 0, 0, 0, SoundHit03},
        {RaxActionDash, 0, PlayerStateKnockedDown, 0, 0, 0, -2.5f, 0, 16, 4, 0, 0, SoundHit01},
        {RaxActionDash, 0, PlayerStateStand, 1, 0, 1, 2.0f, 0, 8, 4, 0, 0, SoundHit03},
        {RaxActionColumn, 0, PlayerStateBlownAway, 0, 0, 0, 0, 0, 8, 0, 0, 0, SoundHit01},
        {RaxActionColumn, 0, PlayerStateStand, 0, 0, 0, 0, 0, 0, 0, 0, 0, SoundHit03},
        {RaxActionCentreSpell, 0, PlayerStateKnockedDown, 0, 0, 1, 1.0f, -3, 12, 0, 4, 0, SoundHit01},
        {RaxActionCentreSpell, 0, PlayerStateHurt, 0, 0, 1, 0, -3, 0, 3, 0, 0, SoundDamage},
        {RaxActionCentreSpell, 0, PlayerStateStand, 0, 0, 0, 0, 0, 0, 3, 0, 0, SoundDamage},
        {RaxActionEmitterSpell, 0, PlayerStateKnockedDown, 0, 0, 0, 0, 0, 16, 8, 0, 0, SoundHit01},
        {RaxActionEmitterSpell, 0, PlayerStateStand, 0, 0, 0, 0, 0, 0, 8, 0, 0, SoundDamage},
        {RaxActionSlash, 0, PlayerStateStand, 0, 0, 1, 1.5f, 0, 2, 0, 0, 36, SoundDamage},
        {RaxActionSlash, 10, PlayerStateStand, 0, 0, 1, 1.5f, 5, 2, 0, 6, 36, SoundDamage},
        {RaxActionBeam, 0, PlayerStateStand, 0, 0, 0, 0, 0, 0, 0, 0, 16, SoundDamage},
        {RaxActionOrbit, 0, PlayerStateStand, 0, 0, 0, 0, 0, 0, 2, 0, 0, SoundDamage},
        {RaxActionOrbit, 0, PlayerStateStand, 0, 5, 0, 0, 0, 0, 5, 0, 0, SoundDamage},
    };
    for (const Case& c : cases) {
        Quiet();
        Boss().facing = 0;
        ShotRecord* shot = Fire(c.action, 0, c.pattern, 600, 300);
        ASSERT_TRUE(shot);
        PlayerRecord& p = Player;
        p.x = shot->x + 20;   // right of the shot
        p.y = shot->y;
        p.state = c.state;
        p.facing = c.facing;
        p.dx = p.dy = 0;
        p.stun = 0;
        p.muteki = c.mutekiBefore;
        p.knockKind = 0;
        p.jumpf = 0;
        p.slopef = 1;
        GlobalHitStop = 0;
        TestClearSoundTrace();
        memset(SoundEffectPlayedFlags, 0, sizeof SoundEffectPlayedFlags);   // each case a frame of its own
        BossRaxShotHit(p, *shot);
        std::string name = std::to_string(c.action) + "/" + std::to_string(c.pattern) + " state " + std::to_string(c.state);
        EXPECT_EQ(p.facing, c.facingAfter) << name;
        EXPECT_FLOAT_EQ(p.dx, c.dx) << name;
        EXPECT_FLOAT_EQ(p.dy, c.dy) << name;
        EXPECT_EQ(p.stun, c.stun) << name;
        EXPECT_EQ(p.muteki, c.muteki) << name;
        EXPECT_EQ(p.knockKind, c.knockKind) << name;
        EXPECT_EQ(GlobalHitStop, c.hitStop) << name;
        EXPECT_TRUE(SoundStarted(c.sound)) << name;
        if (c.state == PlayerStateHurt) {
            EXPECT_EQ(p.jumpf, 1) << "lifted off the ground";
        }
        GlobalHitStop = 0;
        SlowMotion = 0;
    }
}

}  // namespace
