#include <cmath>
#include <string>
#include "tests/enemies/ufo_fixture.h"

namespace {
struct UfoShotsTest : UfoTest {
    // A shot of the kind and pattern fired by the saucer in record 1 at (1000, 300).
    static ShotRecord& Fire(uint8_t kind, int pattern)
    {
        ClearShots();
        EnemyRecord& e = Saucer(UfoHunter);
        e.action = kind;
        SpawnEnemyShot(e, pattern, 0);
        return FirstShot();
    }
    static bool Played(int sound) { return SoundEffectPlayedFlags[sound] != 0; }
};

constexpr float Slowed99 = 0.99f * 0.99f * 0.99f * 0.99f;
constexpr float Sped101 = 1.01f * 1.01f * 1.01f * 1.01f;
}   // namespace

// Each kind's set-up from the saucer's rows: the orb aimed at the player when fired (the hover's
// fans four half-degrees apart about the aim, shifted on hard) and charging; the lance keeping its
// pattern and piercing; bombs falling straight down, the carrier of pattern 1 never hitting.
TEST_F(UfoShotsTest, SetUpByKind)
{
    struct Case {
        const char* name;
        uint8_t kind;
        int pattern;
        uint8_t difficulty;
        int angle;
        uint8_t active;
        int16_t param;
        uint16_t width, height;
        float y;
    } cases[] = {
        {"aimed orb", UfoOrb, 0, 0, 540, 2, 0, 20, 20, 320},
        {"fan orb 1", UfoOrb, 1, 0, 538, 2, 0, 20, 20, 320},
        {"fan orb 2", UfoOrb, 2, 0, 542, 2, 0, 20, 20, 320},
        {"hard fan orb 1", UfoOrb, 1, 1, 534, 2, 0, 20, 20, 320},
        {"hard fan orb 4", UfoOrb, 4, 1, 546, 2, 0, 20, 20, 320},
        {"lance", UfoLance, 3, 0, 0, 2, 3, 18, 18, 320},
        {"bomb", UfoBomb, 0, 0, 540, 1, 0, 16, 24, 332},
        {"carrier", UfoBomb, 1, 0, 540, 2, 1, 16, 24, 332},
    };
    for (const Case& c : cases) {
        Difficulty = c.difficulty;
        ShotRecord& s = Fire(c.kind, c.pattern);
        EXPECT_EQ(s.kind, c.kind) << c.name;
        EXPECT_EQ(s.angle, c.angle) << c.name;
        EXPECT_EQ(s.active, c.active) << c.name;
        EXPECT_EQ(s.param, c.param) << c.name;
        EXPECT_EQ(s.width, c.width) << c.name;
        EXPECT_EQ(s.height, c.height) << c.name;
        EXPECT_FLOAT_EQ(s.x, 1000) << c.name;
        EXPECT_FLOAT_EQ(s.y, c.y) << c.name;
        EXPECT_EQ(s.piercing, c.kind == UfoLance) << c.name;
        EXPECT_EQ(s.shooterIndex, 1) << c.name;
        EXPECT_EQ(s.moves, 1) << c.name;
        float fall = c.kind == UfoBomb ? 8.0f : 0.0f;
        EXPECT_FLOAT_EQ(s.speed, fall) << c.name;
        EXPECT_NEAR(s.vx, 0, 1e-5) << c.name;
        EXPECT_FLOAT_EQ(s.vy, fall) << c.name;
    }
}

// The orb charges at the saucer for 18 ticks, then flies at 2.0 with the shot01 sound: slowing by
// 0.99 a quarter step up to age 11, speeding by 1.01 up to 35, steady after; gone after 90.
TEST_F(UfoShotsTest, OrbChargesThenFlies)
{
    ShotRecord& s = Fire(UfoOrb, 0);
    EnemyRecord& saucer = Record(1);
    saucer.E_X = 1200;
    saucer.E_Y = 100;
    s.age = 17;
    UfoShotMove(s);
    EXPECT_EQ(s.active, 2);
    EXPECT_FLOAT_EQ(s.x, 1200);
    EXPECT_FLOAT_EQ(s.y, 120) << "it rides 20 px under the saucer";
    EXPECT_FALSE(Played(SoundShot01));
    s.age = 18;
    UfoShotMove(s);
    EXPECT_EQ(s.active, 1);
    EXPECT_EQ(s.age, 0);
    EXPECT_FLOAT_EQ(s.speed, 2);
    EXPECT_EQ(s.angle, 540) << "aimed when fired, not at the launch";
    EXPECT_NEAR(s.vy, 2 * Slowed99, 1e-5);
    EXPECT_NEAR(s.y, 120 + 4 * s.vy, 1e-4);
    EXPECT_TRUE(Played(SoundShot01));

    struct Case {
        int32_t age;
        int slowPhase;
        float factor, steps;
        uint8_t active;
    } cases[] = {
        {11, 0, Slowed99, 4, 1},
        {11, 2, 0.99f, 1, 1},
        {12, 0, Sped101, 4, 1},
        {35, 0, Sped101, 4, 1},
        {36, 0, 1, 4, 1},
        {90, 0, 1, 4, 1},
        {91, 0, 1, 4, 0},
    };
    for (const Case& c : cases) {
        SlowMotion = c.slowPhase ? 1 : 0;
        SlowMotionPhase = c.slowPhase;
        s.active = 1;
        s.age = c.age;
        s.x = 500;
        s.y = 500;
        s.vx = 1;
        s.vy = -2;
        UfoShotMove(s);
        std::string name = "age " + std::to_string(c.age);
        EXPECT_FLOAT_EQ(s.vx, c.factor) << name;
        EXPECT_FLOAT_EQ(s.x, 500 + c.steps * s.vx) << name;
        EXPECT_FLOAT_EQ(s.y, 500 + c.steps * s.vy) << name;
        EXPECT_EQ(s.active, c.active) << name;
    }
}

// The lance waits where it was thrown for 24 ticks, then flies at 3.0 at the player, the lances
// of a throw turned by +60, -60, +90 and -90 half-degrees (taken back into 0..719), with two
// sounds; it ends after 120 ticks.
TEST_F(UfoShotsTest, LanceWaitsThenLunges)
{
    struct Case {
        int pattern;
        int angle;
    } cases[] = {{0, 0}, {1, 60}, {2, 660}, {3, 90}, {4, 630}};
    for (const Case& c : cases) {
        ClearSoundEffectFlags();
        Player.x = 1400;
        Player.y = 320;
        ShotRecord& s = Fire(UfoLance, c.pattern);
        Record(1).E_X = 700;   // the saucer flies off; the lance stays
        s.age = 23;
        UfoShotMove(s);
        EXPECT_EQ(s.active, 2) << c.pattern;
        EXPECT_FLOAT_EQ(s.x, 1000) << c.pattern;
        EXPECT_FALSE(Played(SoundShot00)) << c.pattern;
        s.age = 24;
        UfoShotMove(s);
        EXPECT_EQ(s.active, 1) << c.pattern;
        EXPECT_EQ(s.age, 0) << c.pattern;
        EXPECT_EQ(s.angle, c.angle) << c.pattern;
        EXPECT_FLOAT_EQ(s.vx, 3 * CosTable[c.angle]) << c.pattern;
        EXPECT_FLOAT_EQ(s.vy, 3 * NegSinTable[c.angle]) << c.pattern;
        EXPECT_FLOAT_EQ(s.x, 1000 + 4 * s.vx) << c.pattern;
        EXPECT_TRUE(Played(SoundShot00)) << c.pattern;
        EXPECT_TRUE(Played(SoundAct05)) << c.pattern;
        s.age = 120;
        UfoShotMove(s);
        EXPECT_EQ(s.active, 1) << c.pattern;
        s.age = 121;
        UfoShotMove(s);
        EXPECT_EQ(s.active, 0) << c.pattern;
    }
}

// Bombs fall under the saucer, following it across, and end after 24 ticks; the carrier after
// 240, flashing on odd ticks 53..231. Any of them ends at once when its saucer is gone, knocked
// back or defeated, or when the shot names no enemy record.
TEST_F(UfoShotsTest, BombsStayUnderTheSaucer)
{
    struct Case {
        const char* name;
        int pattern;
        int32_t age;
        uint8_t saucerState;
        uint16_t shooter;
        uint8_t active;
        bool flash;
    } cases[] = {
        {"bomb falling", 0, 24, EnemyStateGround, 1, 1, false},
        {"bomb spent", 0, 25, EnemyStateGround, 1, 0, false},
        {"carrier flashing", 1, 53, EnemyStateMove, 1, 2, true},
        {"carrier on an even tick", 1, 54, EnemyStateMove, 1, 2, false},
        {"carrier's last flash", 1, 231, EnemyStateAir, 1, 2, true},
        {"carrier past its flashes", 1, 233, EnemyStateAir, 1, 2, false},
        {"carrier at its end", 1, 240, EnemyStateGround, 1, 2, false},
        {"carrier spent", 1, 241, EnemyStateGround, 1, 0, false},
        {"saucer knocked back", 1, 60, EnemyStateKnockback, 1, 0, false},
        {"saucer defeated", 0, 5, EnemyStateDefeat, 1, 0, false},
        {"saucer gone", 0, 5, EnemyStateFree, 1, 0, false},
        {"no shooter", 1, 60, EnemyStateGround, 999, 0, false},
        {"shooter past the records", 0, 5, EnemyStateGround, 64, 0, false},
    };
    for (const Case& c : cases) {
        Fresh();
        ShotRecord& s = Fire(UfoBomb, c.pattern);
        EnemyRecord& saucer = Record(1);
        saucer.state = c.saucerState;
        saucer.E_X = 1100;
        s.shooterIndex = c.shooter;
        s.age = c.age;
        UfoShotMove(s);
        EXPECT_EQ(s.active, c.active) << c.name;
        EXPECT_EQ(CountEffects(EffectUfoFlash), c.flash ? 1 : 0) << c.name;
        if (!c.active) continue;
        EXPECT_FLOAT_EQ(s.x, 1100) << c.name;
        EXPECT_NEAR(s.y, 332 + 32, 1e-4) << c.name;
    }
}

// In a boss battle only the shots of the colour the boss calls (the orbs 0, the lances 1, the
// bombs 2) mark their saucer when grazed; outside one every graze marks.
TEST_F(UfoShotsTest, BossCallDecidesTheMark)
{
    struct Case {
        uint8_t kind;
        int16_t called;
        int32_t battle;
        uint8_t unmarked;
    } cases[] = {
        {UfoOrb, 0, 1, 0},   {UfoOrb, 1, 1, 1},   {UfoLance, 1, 1, 0}, {UfoLance, 2, 1, 1},
        {UfoBomb, 2, 1, 0},  {UfoBomb, 0, 1, 1},  {UfoOrb, 2, 0, 0},   {UfoBomb, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Fresh();
        Boss(EnemyStateAttack, c.called);
        BOSS_BATTLETIME = c.battle;
        ShotRecord& s = Fire(c.kind, 0);
        s.age = 3;
        UfoShotMove(s);
        EXPECT_EQ(s.unmarkedGraze, c.unmarked) << (int)c.kind << " called " << c.called;
    }
}

// A charging shot whose shooter index names no record stays where it is and still launches.
TEST_F(UfoShotsTest, ChargingWithoutASaucer)
{
    for (uint8_t kind : {UfoOrb, UfoLance}) {
        ShotRecord& s = Fire(kind, 0);
        s.shooterIndex = 64;
        s.age = 2;
        UfoShotMove(s);
        EXPECT_EQ(s.active, 2) << (int)kind;
        EXPECT_FLOAT_EQ(s.x, 1000) << (int)kind;
        EXPECT_FLOAT_EQ(s.y, 320) << (int)kind;
        s.age = 30;
        UfoShotMove(s);
        EXPECT_EQ(s.active, 1) << (int)kind;
    }
}
