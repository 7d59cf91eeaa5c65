#include <cmath>
#include "tests/enemies/fairy_fixture.h"

namespace {
using AttackStep = void (*)(EnemyRecord&);
struct VeteranFairyTest : FairyTest {
    void SetUp() override
    {
        FairyTest::SetUp();
        memset(GimmickTable, 0, sizeof GimmickTable);
        Config.seVolume = 10;
        ClearSoundEffectFlags();
        TypeSlotMap[EnemyTypeVeteranFairyOne] = 6;
        TypeSlotMap[EnemyTypeVeteranFairyTwo] = 7;
        VeteranFairyOneDefineActions(6);
        VeteranFairyOneDefineFrames(6);
        VeteranFairyTwoDefineActions(7);
        VeteranFairyTwoDefineFrames(7);
    }
    static ShotRecord& Shot(uint8_t type, uint8_t kind, float speed)
    {
        return FairyShot(type, kind, speed, 301);
    }
};
}   // namespace

// The veterans guard on every step of their Acts, and in their attacks only while they wind up:
// the first is open while its stream or its bomb flies, the look-back sets nothing.
TEST_F(VeteranFairyTest, GuardWindows)
{
    struct Case {
        const char* name;
        AttackStep attack;
        int number;
        uint8_t frame;
        int16_t guard;
    } cases[] = {
        {"one, stream wind-up", VeteranFairyOneAttack, 0, 2, -2},
        {"one, stream flowing", VeteranFairyOneAttack, 0, 3, 0},
        {"one, bomb wind-up", VeteranFairyOneAttack, 2, 4, -2},
        {"one, bomb thrown", VeteranFairyOneAttack, 2, 5, 0},
        {"one, look-back", VeteranFairyOneAttack, 1, 0, 0},
        {"two, lobs throughout", VeteranFairyTwoAttack, 0, 7, -2},
        {"two, meteor wind-up", VeteranFairyTwoAttack, 2, 2, -2},
        {"two, meteors falling", VeteranFairyTwoAttack, 2, 5, 0},
    };
    for (const Case& c : cases) {
        EnemyRecord& e = Attacking(EnemyTypeVeteranFairyOne, c.number, c.frame, 50);
        PlayerAt(-100, 0);   // behind: the look-back keeps watching
        c.attack(e);
        EXPECT_EQ(e.guardFlash, c.guard) << c.name;
    }
    for (uint8_t state : {EnemyStateSpawned, EnemyStateGround, EnemyStateMove, EnemyStateAir}) {
        EnemyRecord& e = Fairy(EnemyTypeVeteranFairyTwo, state, 3);
        e.E_DX = 0.4f;
        VeteranFairyTwoAct(e);
        EXPECT_EQ(e.guardFlash, -2) << (int)state;
        EnemyRecord& f = Fairy(EnemyTypePlainFairy, state, 3);
        PlainFairyAct(f);
        EXPECT_EQ(f.guardFlash, 0) << "the plain fairy's hover is open";
    }
}

// Attack 0 of the first fairy dashes by its screen position and notes its health; a weakened
// fairy sets up the stream emitter (front effect 117, life 176) and the wind-up.
TEST_F(VeteranFairyTest, FirstDashAndStreamEmitter)
{
    struct Case {
        const char* name;
        float x;
        uint8_t facing;
        int16_t life;
        uint8_t facingAfter;
        float dx;
        int16_t param;
    } cases[] = {
        {"near the left edge", 799, 0, 2000, 1, 4.0f, 1},
        {"near the right edge", 1201, 1, 1000, 0, -4.0f, 1},
        {"mid screen, facing right", 1000, 0, 999, 0, -2.5f, 0},
        {"mid screen, facing left", 1200, 1, 2000, 1, 2.5f, 1},
    };
    for (const Case& c : cases) {
        EnemyRecord& e = Attacking(EnemyTypeVeteranFairyOne, 0, 0, 1);
        CameraX = 600;
        e.E_X = c.x;
        e.facing = c.facing;
        e.E_LIFE = c.life;
        VeteranFairyOneAttack(e);
        EXPECT_EQ(e.facing, c.facingAfter) << c.name;
        EXPECT_NEAR(e.E_DX, c.dx * std::pow(0.99f, 4), 1e-5) << c.name;
        EXPECT_EQ(e.param, c.param) << c.name;
    }
    for (int32_t time : {1, 32}) {
        ClearEffectRecords();
        EnemyRecord& e = Attacking(EnemyTypeVeteranFairyOne, 0, 2, time);
        e.param = 0;
        VeteranFairyOneAttack(e);
        EXPECT_EQ(CountEffects(117), time == 1 ? 1 : 0) << time;
        EXPECT_EQ(CountEffects(116), time == 32 ? 1 : 0) << time;
        for (const EffectRecord& fx : Effects) {
            if (!fx.active || fx.type != 117) continue;
            EXPECT_EQ(fx.life, 176);
            EXPECT_EQ(fx.param, 1);
            EXPECT_GE(&fx - Effects, 511) << "in the front layer";
        }
    }
    ClearEffectRecords();
    EnemyRecord& e = Attacking(EnemyTypeVeteranFairyOne, 0, 2, 1);
    e.param = 1;
    VeteranFairyOneAttack(e);
    EXPECT_EQ(CountEffects(117), 0) << "a healthy fairy only dodges";
}

// The stream's shots: the emitter's life stands in for E_TIME and sets the sweep; the two of a
// pair are mirror images. At life 111: q = 1776 mod 720 = 336 (168 degrees), cos -0.978,
// sin 0.208, so the sizes are 8 and 55 and the headings 720 - 16 and 16.
TEST_F(VeteranFairyTest, StreamShotsSweep)
{
    struct Case {
        uint8_t facing;
        int pattern;
        int16_t param;
        int heading;
    } cases[] = {
        {0, 0, 8, 704},
        {0, 1, 55, 16},
        {1, 0, 8, 344},
        {1, 1, 55, 376},
    };
    for (const Case& c : cases) {
        EnemyRecord& e = Fairy(EnemyTypeVeteranFairyOne, EnemyStateAttack, 111);
        e.facing = c.facing;
        ShotRecord& s = Shot(EnemyTypeVeteranFairyOne, 6, 3.0f);
        s.facing = c.facing;
        VeteranFairyOneShotInit(s, c.pattern);
        EXPECT_EQ(s.param, c.param) << c.pattern;
        EXPECT_FLOAT_EQ(s.vx, 3.0f * CosTable[c.heading]) << c.pattern;
        EXPECT_FLOAT_EQ(s.vy, 3.0f * NegSinTable[c.heading]) << c.pattern;
        EXPECT_EQ(s.angle, (c.heading + 540) % 720) << c.pattern;
        EXPECT_EQ(s.piercing, 1);
        EXPECT_LE(s.work, 1);
    }
}

// A stream spark turns harmless at 22 and ends at 25; it throws off a spark at ages 9 and 17,
// and at age 1 from every third record.
TEST_F(VeteranFairyTest, StreamShotLife)
{
    struct Case {
        int32_t age;
        uint16_t record;
        uint8_t active;
        int sparks;
    } cases[] = {
        {1, 301, 1, 1}, {1, 300, 1, 0}, {9, 300, 1, 1}, {17, 302, 1, 1},
        {10, 301, 1, 0}, {22, 301, 2, 0}, {25, 301, 0, 0},
    };
    for (const Case& c : cases) {
        ClearEffectRecords();
        ShotRecord& s = Shot(EnemyTypeVeteranFairyOne, 6, 3.0f);
        s.recordIndex = c.record;
        s.age = c.age;
        s.vx = 3;
        VeteranFairyOneShotMove(s);
        EXPECT_EQ(s.active, c.active) << c.age << " " << c.record;
        EXPECT_EQ(CountEffects(56), c.sparks) << c.age << " " << c.record;
        EXPECT_FLOAT_EQ(s.x, 1012);
    }
}

// The bomb: thrown at 45 degrees up and forward, it falls ever faster with no time limit, trails
// flames every third tick and smoke every fourth, and lights a wildfire where it lands.
TEST_F(VeteranFairyTest, FireBomb)
{
    ShotRecord& s = Shot(EnemyTypeVeteranFairyOne, 8, 2.0f);
    s.facing = 1;
    VeteranFairyOneShotInit(s, 0);
    EXPECT_EQ(s.angle, 270);
    EXPECT_EQ(s.piercing, 1);
    EXPECT_EQ(s.unmarkedGraze, 1);
    EXPECT_FLOAT_EQ(s.vx, 2.0f * CosTable[270]);
    EXPECT_FLOAT_EQ(s.vy, 2.0f * NegSinTable[270]);
    struct Case {
        int32_t age;
        int flames, smoke;
    } cases[] = {{1, 1, 1}, {4, 1, 0}, {5, 0, 1}, {6, 0, 0}};
    for (const Case& c : cases) {
        ClearEffectRecords();
        s.age = c.age;
        VeteranFairyOneShotMove(s);
        EXPECT_EQ(CountEffects(45), c.flames) << c.age;
        EXPECT_EQ(CountEffects(56), c.smoke) << c.age;
    }
    EXPECT_NEAR(s.vy, 2.0f * NegSinTable[270] + 4 * 0.08f, 1e-5);
    s.vx = -1;
    s.vy = 1;
    s.age = 100000;
    VeteranFairyOneShotMove(s);
    EXPECT_EQ(s.active, 1) << "no time limit";
    EXPECT_EQ(s.angle, AngleToPoint(0, 0, -1000, 1080)) << "heading down and left";
    s.active = 9;
    VeteranFairyOneShotMove(s);
    EXPECT_EQ(s.active, 0);
    int fires = 0;
    for (const GimmickRecord& g : GimmickTable) {
        if (g.state == 0 || g.type != GimmickWildfire) continue;
        fires++;
        EXPECT_EQ(g.link, 301);
    }
    EXPECT_EQ(fires, 1);
}

// The bomb leaves on step 1 of frame 4 with a push backward, and a walk follows the attack.
TEST_F(VeteranFairyTest, BombAttackThrowsThenWalks)
{
    EnemyRecord& e = Attacking(EnemyTypeVeteranFairyOne, 2, 4, 1);
    VeteranFairyOneAttack(e);
    EXPECT_NEAR(e.E_DX, -2.0f * std::pow(0.98f, 4), 1e-5);
    EXPECT_EQ(LiveShots(), 1);
    EXPECT_EQ(ShotArray[256].kind, 8);
    e.frame = 7;
    e.E_TIME = 5;
    VeteranFairyOneAttack(e);
    EXPECT_EQ(e.state, EnemyStateMove);
    EXPECT_NEAR(e.E_DX, 0.4f * std::pow(0.98f, 4), 1e-5);
}

// The second fairy dashes back toward its post from more than 200 px away, else backward, and
// always backward without a post; its emitter is effect 118.
TEST_F(VeteranFairyTest, SecondDashTowardItsPost)
{
    struct Case {
        const char* name;
        float x;
        bool placed;
        uint8_t facing;
        uint8_t facingAfter;
        float dx;
    } cases[] = {
        {"far left of the post", 799, true, 0, 1, 4.0f},
        {"far right of the post", 1201, true, 1, 0, -4.0f},
        {"near the post", 1200, true, 0, 0, -2.5f},
        {"no post", 200, false, 1, 1, 2.5f},
    };
    for (const Case& c : cases) {
        EnemyRecord& e = Attacking(EnemyTypeVeteranFairyTwo, 0, 0, 0);
        e.placementIndex = c.placed ? 0 : 999;
        e.E_X = c.x;
        e.facing = c.facing;
        VeteranFairyTwoAttack(e);
        EXPECT_EQ(e.facing, c.facingAfter) << c.name;
        EXPECT_NEAR(e.E_DX, c.dx * std::pow(0.99f, 4), 1e-5) << c.name;
    }
    EnemyRecord& e = Attacking(EnemyTypeVeteranFairyTwo, 0, 2, 1);
    VeteranFairyTwoAttack(e);
    EXPECT_EQ(CountEffects(118), 1);
}

// The lobs: up and forward at half the vertical speed, falling at 0.16 a frame; doused at the
// water's surface, ended by terrain (the wall bounce is the shot update's) or after 192 ticks.
TEST_F(VeteranFairyTest, Lobs)
{
    for (uint8_t facing : {0, 1}) {
        ShotRecord& s = Shot(EnemyTypeVeteranFairyTwo, 6, 3.0f);
        s.facing = facing;
        VeteranFairyTwoShotInit(s, 1);
        int h = facing ? 250 : 110;
        EXPECT_EQ(s.angle, h);
        EXPECT_FLOAT_EQ(s.vx, 3.0f * CosTable[h]);
        EXPECT_FLOAT_EQ(s.vy, 1.5f * NegSinTable[h]);
    }
    struct Case {
        const char* name;
        uint8_t active;
        int32_t age;
        int waterY;
        uint8_t activeAfter;
        int sparks;
    } cases[] = {
        {"flying", 1, 5, 0, 1, 1},
        {"no spark", 1, 6, 0, 1, 0},
        {"doused", 1, 5, 404, 0, 0},
        {"above the water", 1, 5, 405, 1, 1},
        {"touched terrain", 9, 5, 0, 0, 0},
        {"spent", 1, 192, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ClearEffectRecords();
        ShotRecord& s = Shot(EnemyTypeVeteranFairyTwo, 6, 3.0f);
        s.active = c.active;
        s.age = c.age;
        s.vy = 0.84f;
        water = c.waterY;
        VeteranFairyTwoShotMove(s);
        EXPECT_FLOAT_EQ(s.vy, 1.0f) << c.name;
        EXPECT_FLOAT_EQ(s.y, 404) << c.name;
        EXPECT_EQ(s.active, c.activeAfter) << c.name;
        EXPECT_EQ(CountEffects(112), c.sparks) << c.name;
    }
    water = 0;
}

// The meteors: called at steps 1, 31, 61 and 91 of frame 5 above where the player stands at each
// call; they form like the blue fairy's ball, then fall from rest at 0.16 a frame up to 6 and
// explode with their own sound.
TEST_F(VeteranFairyTest, Meteors)
{
    EnemyRecord& e = Attacking(EnemyTypeVeteranFairyTwo, 2, 5, 0);
    for (int32_t t = 0; t < 180; t++) {
        Player.x = 300 + (float)t;
        Player.y = 600;
        e.E_TIME = t;
        VeteranFairyTwoAttack(e);
    }
    ASSERT_EQ(LiveShots(), 4);
    for (int k = 0; k < 4; k++) {
        const ShotRecord& m = ShotArray[256 + k];
        EXPECT_EQ(m.x, 300 + 1 + 30 * k) << k;
        EXPECT_EQ(m.y, 600 - 256) << k;
        EXPECT_EQ(m.active, 2);
        EXPECT_EQ(m.pointHit, 1);
        EXPECT_EQ(m.piercing, 1);
    }
    ShotRecord& m = ShotArray[256];
    Fairy(EnemyTypeVeteranFairyTwo, EnemyStateAttack, 0);
    m.age = 60;
    ClearSoundEffectFlags();
    VeteranFairyTwoShotMove(m);
    EXPECT_EQ(m.active, 1);
    EXPECT_EQ(m.vx, 0);
    EXPECT_EQ(m.vy, 0) << "from rest";
    EXPECT_EQ(SoundEffectPlayedFlags[SoundAct01], 0) << "a silent launch";
    VeteranFairyTwoShotMove(m);
    EXPECT_FLOAT_EQ(m.vy, 0.16f);
    m.vy = 5.9f;
    VeteranFairyTwoShotMove(m);
    EXPECT_FLOAT_EQ(m.vy, 6.0f);
    m.active = 9;
    VeteranFairyTwoShotMove(m);
    EXPECT_EQ(m.active, 0);
    EXPECT_EQ(CountEffects(115), 16);
    EXPECT_EQ(SoundEffectPlayedFlags[SoundAct01], 1);
    EXPECT_EQ(SoundEffectPlayedFlags[SoundShot04], 0);
}

// The meteor attack turns to the player while it winds up; at frame 7, step 5 a weakened fairy,
// or one whose player is hurt, chains straight into the lobs.
TEST_F(VeteranFairyTest, MeteorsChainIntoLobs)
{
    struct Case {
        const char* name;
        int16_t life;
        uint8_t playerState;
        bool chains;
    } cases[] = {
        {"healthy, player standing", 1001, PlayerStateStand, false},
        {"weakened", 1000, PlayerStateStand, true},
        {"player hurt", 2000, PlayerStateHurt, true},
    };
    for (const Case& c : cases) {
        EnemyRecord& e = Attacking(EnemyTypeVeteranFairyTwo, 2, 7, 5);
        e.E_LIFE = c.life;
        Player.state = c.playerState;
        VeteranFairyTwoAttack(e);
        EXPECT_EQ(e.attackNumber, c.chains ? 0 : 2) << c.name;
    }
    Player.state = PlayerStateStand;
    EnemyRecord& e = Attacking(EnemyTypeVeteranFairyTwo, 2, 1, 5);
    PlayerAt(-10, 0);
    VeteranFairyTwoAttack(e);
    EXPECT_EQ(e.facing, 1);
}
