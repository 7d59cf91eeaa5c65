#include <cmath>
#include "platform/random.h"
#include "core/core.h"
#include "stage/gimmicks.h"
#include "tests/enemies/enemy_shot_fixture.h"
#include "tests/stage/map_fixture.h"

namespace {
struct WhiteFuzzballShotTest : EnemyShotTest {
    // The fuzzball in record 1 at (1000, 500) in its lunge, frame and step given.
    static EnemyRecord& Lunging(uint8_t frame, int32_t time)
    {
        EnemyRecord& e = Record(1);
        e = {};
        e.typeId = EnemyTypeWhiteFuzzball;
        e.index = 1;
        e.state = EnemyStateAttack;
        e.action = 6;
        e.frame = frame;
        e.E_TIME = time;
        e.E_X = 1000;
        e.E_Y = 500;
        return e;
    }
    // A hazard shot as the gimmicks fire it: from a scratch fuzzball, the gimmick's index as pattern.
    static ShotRecord& Hazard(uint8_t kind, float x, float y, int gimmick)
    {
        ShotRecord& s = Shot(EnemyTypeWhiteFuzzball, kind, x, y);
        const FrameRow& row = FrameTable[0][kind][0];
        s.width = row.shotWidth;
        s.height = row.shotHeight;
        WhiteFuzzballShotInit(s, gimmick);
        return s;
    }
};
}   // namespace

// Frame 2 step 1: the lunge at 1.5 toward a point 12 px above the player; from frame 2 on the
// fuzzball brakes by 0.985, and by 0.95 more once the player is within 32 px.
TEST_F(WhiteFuzzballShotTest, TheLunge)
{
    Player.x = 1300;
    Player.y = 512;
    EnemyRecord& e = Lunging(2, 1);
    e.guardFlash = 5;
    WhiteFuzzballAttack(e);
    int angle = AngleToPoint(1000, 500, 1300, 500);
    EXPECT_EQ(e.angle, angle);
    EXPECT_FLOAT_EQ(e.E_DX, 1.5f * CosTable[angle]);
    EXPECT_FLOAT_EQ(e.E_DY, 1.5f * NegSinTable[angle]);
    EXPECT_EQ(e.airborne, 1);
    EXPECT_EQ(e.param, 1);
    EXPECT_EQ(e.guardFlash, -2) << "it always guards";

    struct Case {
        const char* name;
        uint8_t frame;
        float playerX;
        float factor;
    } cases[] = {
        {"wind-up: no braking", 1, 1300, 1},
        {"after the lunge", 4, 1300, powf(0.985f, 4)},
        {"in the player's face", 4, 1020, powf(0.985f, 4) * powf(0.95f, 4)},
        {"in the face before the lunge", 0, 1020, powf(0.95f, 4)},
    };
    for (const Case& c : cases) {
        Player.x = c.playerX;
        Player.y = 500;
        EnemyRecord& b = Lunging(c.frame, 5);
        b.E_DX = 1;
        WhiteFuzzballAttack(b);
        EXPECT_FLOAT_EQ(b.E_DX, c.factor) << c.name;
    }
    EnemyRecord& sign = Lunging(3, 16);
    WhiteFuzzballAttack(sign);
    EXPECT_EQ(CountEffects(EffectEnemyAttackSign), 1);
    EnemyRecord& other = Lunging(2, 1);
    other.attackNumber = 1;
    WhiteFuzzballAttack(other);
    EXPECT_FLOAT_EQ(other.E_DX, 0) << "only attack 0 lunges";
}

// The harmless shot and the bite both stop the fuzzball; only the bite makes its sound.
TEST_F(WhiteFuzzballShotTest, BodyShotsStopTheLunge)
{
    for (uint8_t harmless : {1, 0}) {
        ClearSoundEffectFlags();
        EnemyRecord& e = Lunging(6, 1);
        e.E_DX = 1.2f;
        e.E_DY = -0.4f;
        ShotRecord& s = Shot(EnemyTypeWhiteFuzzball, 6, 1000, 500);
        s.moves = 0;
        s.shooterIndex = 1;
        s.harmless = harmless;
        WhiteFuzzballShotInit(s, 0);
        EXPECT_FLOAT_EQ(e.E_DX, 0);
        EXPECT_FLOAT_EQ(e.E_DY, 0);
        EXPECT_EQ(SoundEffectPlayedFlags[SoundAct12] != 0, harmless == 0);
    }
}

// The short-lived hazards: a trap bite and spears end at age 3 (the tutorial's spears at 121),
// the wave band follows the camera and ends at 8, debris ends at 25 before moving.
TEST_F(WhiteFuzzballShotTest, HazardLives)
{
    struct Case {
        const char* name;
        uint8_t kind;
        int stage;
        int32_t lastAge;   // still live after a step at this age
    } cases[] = {
        {"trap bite", 8, 1, 2},
        {"spears", 10, 1, 2},
        {"tutorial spears", 10, 0, 120},
        {"debris", 12, 1, 24},
        {"wave band", 13, 1, 7},
    };
    Player.x = 9000;
    for (const Case& c : cases) {
        StageNumber = c.stage;
        ShotRecord& s = Hazard(c.kind, 300, 300, 0);
        s.age = c.lastAge;
        WhiteFuzzballShotMove(s);
        EXPECT_EQ(s.active, 1) << c.name;
        s.age = c.lastAge + 1;
        WhiteFuzzballShotMove(s);
        EXPECT_EQ(s.active, 0) << c.name;
    }
    CameraX = 2000;
    ShotRecord& band = Hazard(13, 300, 300, 0);
    WhiteFuzzballShotMove(band);
    EXPECT_FLOAT_EQ(band.x, 2400);
    EXPECT_FLOAT_EQ(band.y, 300);
}

// A boulder gimmick of trait 9 holds its shot waiting and learns its record index; a pattern
// that names no gimmick is not touched.
TEST_F(WhiteFuzzballShotTest, BoulderSetUp)
{
    memset(GimmickTable, 0, sizeof GimmickTable);
    GimmickTable[5].link = 9;
    ShotRecord& s = Hazard(11, 300, 300, 5);
    EXPECT_EQ(s.active, 2);
    EXPECT_EQ(s.spawnFrame, 5);
    EXPECT_EQ(GimmickTable[5].param, EnemyShotFirst);
    EXPECT_EQ(s.pointHit, 1);
    EXPECT_EQ(s.piercing, 1);
    EXPECT_EQ(s.falling, 1);
    float y = s.y;
    WhiteFuzzballShotMove(s);
    EXPECT_FLOAT_EQ(s.y, y) << "waiting";
    GimmickTable[6].link = 3;
    EXPECT_EQ(Hazard(11, 300, 300, 6).active, 1);
    for (int bad : {-1, 64, 999}) EXPECT_EQ(Hazard(11, 300, 300, bad).active, 1) << bad;
}

// The boulder falls at 0.112 a frame; on a slope it rolls down ever faster, capped at eight
// times 0.25, rumbling every 30 steps; it is gone 128 px below the map.
TEST_F(WhiteFuzzballShotTest, BoulderFallsAndRolls)
{
    AreaTable[AreaNumber].SizeX = 100;
    AreaTable[AreaNumber].SizeY = 20;
    AddLine(AreaNumber, LineDown, 0, 100, 3200, 600, 999, 999);
    AddLine(AreaNumber, LineUp, 0, 600, 3200, 100, 999, 999);
    SetCurrentAreaFigures();
    ShotRecord& s = Hazard(11, 300, 300, 99);
    WhiteFuzzballShotMove(s);
    EXPECT_FLOAT_EQ(s.vy, 0.112f);
    EXPECT_FLOAT_EQ(s.y, 300 + 4 * 0.112f);
    struct Case {
        uint16_t line;
        int32_t age;
        float vx;
    } cases[] = {
        {0, 15, 0}, {0, 16, 0.25f}, {0, 24, 0.5f}, {0, 71, 1.75f}, {0, 72, 2.0f}, {0, 500, 2.0f}, {1, 40, -1.0f},
    };
    for (const Case& c : cases) {
        s.falling = 0;
        s.vx = 0;
        s.groundLine = c.line;
        s.age = c.age;
        WhiteFuzzballShotMove(s);
        EXPECT_FLOAT_EQ(s.vx, c.vx) << c.age;
        EXPECT_FLOAT_EQ(s.vy, 0);
    }
    ClearSoundEffectFlags();
    s.age = 31;
    WhiteFuzzballShotMove(s);
    EXPECT_TRUE(SoundEffectPlayedFlags[SoundAct11]);
    s.y = 640 + 127;
    s.vx = 0;
    WhiteFuzzballShotMove(s);
    EXPECT_EQ(s.active, 1);
    s.y = 640 + 128;
    WhiteFuzzballShotMove(s);
    EXPECT_EQ(s.active, 0);
}

// The debris's start is spread at random; it rises twice as fast in the special states that stoke
// the fires.
TEST_F(WhiteFuzzballShotTest, DebrisSetUp)
{
    for (int special : {-1, (int)SpecialKindWhiteFairy}) {
        SpecialState.active = special >= 0;
        SpecialState.type = (uint8_t)(special >= 0 ? special : 0);
        SeedRandom(7);
        ShotRecord& s = Hazard(12, 300, 300, 0);
        EXPECT_EQ(s.piercing, 1);
        EXPECT_LE(s.vy, special >= 0 ? -1.25f : -0.5f);
        EXPECT_GE(s.vy, special >= 0 ? -1.65f : -0.66f);
        EXPECT_GE(s.x, 292);
        EXPECT_LE(s.x, 308);
        EXPECT_GE(s.y, 292);
        EXPECT_LE(s.y, 300);
    }
}

// The hazards' own hit reactions on the player, after the common damage.
TEST_F(WhiteFuzzballShotTest, HazardHits)
{
    // The wave band: a defeat by it is the magma's, the stun is halved and a short muteki follows.
    Player.stun = 9;
    ShotRecord& band = Hazard(13, 1000, 500, 0);
    WhiteFuzzballShotHit(Player, band);
    EXPECT_EQ(Player.defeatCause, 2);
    EXPECT_EQ(Player.stun, 4);
    EXPECT_EQ(Player.muteki, 8);

    // Debris knocks a fallen player back with a ring and a big shake.
    SetUp();
    Player.state = PlayerStateKnockedDown;
    ShotRecord& debris = Hazard(12, 1010, 500, 0);
    debris.x = 1010;
    WhiteFuzzballShotHit(Player, debris);
    EXPECT_EQ(Player.facing, 0) << "the debris lies to the right";
    EXPECT_EQ(Player.knockKind, 4);
    EXPECT_FLOAT_EQ(Player.dx, -2);
    EXPECT_EQ(Player.stun, 12);
    EXPECT_EQ(ScreenShakeCounter, 48);
    SetUp();
    ShotRecord& light = Hazard(12, 1010, 500, 0);
    WhiteFuzzballShotHit(Player, light);
    EXPECT_EQ(Player.muteki, 8) << "standing";

    // The boulder throws a fallen player back; a standing one gets muteki 48.
    SetUp();
    Player.state = PlayerStateKnockedDown;
    ShotRecord& boulder = Hazard(11, 900, 500, 99);
    WhiteFuzzballShotHit(Player, boulder);
    EXPECT_EQ(Player.facing, 1) << "right of the boulder";
    EXPECT_FLOAT_EQ(Player.dx, 1.75f);
    EXPECT_FLOAT_EQ(Player.dy, -2.25f);
    SetUp();
    WhiteFuzzballShotHit(Player, Hazard(11, 900, 500, 99));
    EXPECT_EQ(Player.muteki, 48);
    EXPECT_TRUE(SoundEffectPlayedFlags[SoundHit01]);
}

// Through the whole update: a trap bite knocks the player down (reaction 5) for 96 of 120 damage.
TEST_F(WhiteFuzzballShotTest, TrapBiteThroughTheUpdate)
{
    ShotRecord& s = Hazard(8, 1000, 500, 0);
    UpdateEnemyShots(s);
    EXPECT_EQ(Player.LIFE, 300 - 96);
    EXPECT_EQ(Player.state, PlayerStateKnockedDown);
    EXPECT_EQ(Player.knockKind, 5);
    EXPECT_EQ(s.active, 0);
    EXPECT_TRUE(SoundEffectPlayedFlags[SoundDamage]);
}

// Every hazard the gimmicks fire, through their scratch shooter: the kind of its attack, no
// shooter record, the gimmick's index kept, and each hazard gone by its age (the boulder once it
// has fallen 128 px past the map).
TEST_F(WhiteFuzzballShotTest, GimmicksFireEveryHazardKind)
{
    MapHeight = 640;
    Player.x = 9000;
    struct Case {
        int attack;
        uint8_t kind;
        int32_t endAge;
    } cases[] = {{2, 8, 3}, {4, 10, 3}, {5, 11, -1}, {6, 12, 25}, {7, 13, 8}};
    for (const Case& c : cases) {
        memset(ShotArray, 0, sizeof ShotArray);
        memset(GimmickTable, 0, sizeof GimmickTable);
        GimmickRecord& g = GimmickTable[3];
        g.index = 3;
        g.x = 400;
        g.y = 300;
        SpawnGimmickEnemyShot(g, c.attack);
        ShotRecord& s = ShotArray[EnemyShotFirst];
        ASSERT_EQ(s.active, 1) << c.attack;
        EXPECT_EQ(s.kind, c.kind);
        EXPECT_EQ(s.shooterType, EnemyTypeWhiteFuzzball);
        EXPECT_EQ(s.shooterIndex, 999);
        EXPECT_EQ(s.spawnFrame, 3);
        EXPECT_EQ(s.width, FrameTable[0][c.kind][0].shotWidth);
        int steps = 0;
        while (s.active && steps < 1000) {
            UpdateEnemyShots(s);
            steps++;
        }
        EXPECT_EQ(s.active, 0) << (int)c.kind;
        // A shot ending at age N is updated N + 1 times (ages 0 to N).
        if (c.endAge >= 0) EXPECT_EQ(steps, c.endAge + 1) << (int)c.kind;
        else EXPECT_GE(s.y, 640 + 128);
    }
}
