#include "enemies/enemy_types.h"
#include "platform/random.h"
#include "tests/enemies/enemy_fixture.h"

namespace {
struct EnemyUpdateTest : EnemyLogicTest {
    // A live record of a type without a module: nothing but the framework moves it.
    static EnemyRecord& Inert(int i, float x = 400, float y = 300)
    {
        EnemyRecord& e = Record(i);
        e = {};
        e.typeId = EnemyTypeBlackFairy;
        e.state = EnemyStateGround;
        e.index = (int16_t)i;
        e.E_X = x;
        e.E_Y = y;
        e.E_LIFE = 10;
        return e;
    }
};
}   // namespace

TEST_F(EnemyUpdateTest, MapEditorSpawnsAndStepsNothing)
{
    SceneNumber = SceneStageEditor;
    Inert(0).E_TIME = 5;
    EnemyPlacementTable[AreaNumber][0] = {0, EnemyTypeWhiteFuzzball, 0, 0, 0, 0, 100000, 1, {}};
    UpdateEnemies();
    EXPECT_EQ(Record(0).E_TIME, 5);
    EXPECT_EQ(Record(1).state, EnemyStateFree);
}

// Rocks never count; the orb, which never acts, does.
TEST_F(EnemyUpdateTest, EnemyCountLeavesOutRocks)
{
    Inert(0);
    Inert(3).typeId = EnemyTypeBreakableRock;
    EnemyRecord& orb = Inert(5);
    orb.typeId = EnemyTypeYinYangOrb;
    orb.state = EnemyStateSpawned;
    orb.E_TIME = 50;
    UpdateEnemies();
    EXPECT_EQ(ENEMY, 2);
    EXPECT_EQ(orb.state, EnemyStateSpawned) << "the orb stays where it spawned";
    EXPECT_FLOAT_EQ(orb.E_X, 400);
}

// A frozen record keeps its step counter, guard and terrain timer; the life-drop and landing
// timers run on. Off-tick frames of slow motion count nothing.
TEST_F(EnemyUpdateTest, HitStopFreezesOnlyTheStepCounters)
{
    struct Case {
        const char* name;
        int16_t hitStop;
        int slowPhase;
        int16_t hitStopAfter;
        int32_t timeAfter;
        int16_t guardAfter, terrainAfter;
        int8_t dropAfter;
        uint8_t landingAfter;
    } cases[] = {
        {"running", 0, 0, 0, 11, 4, 2, 6, 2},
        {"frozen", 3, 0, 2, 10, 5, 3, 6, 2},
        {"off-tick slow frame", 3, 2, 3, 10, 5, 3, 7, 3},
    };
    for (const Case& c : cases) {
        ResetEnemyWorld();
        SlowMotion = c.slowPhase ? 8 : 0;
        SlowMotionPhase = c.slowPhase;
        EnemyRecord& e = Inert(0);
        e.hitStop = c.hitStop;
        e.E_TIME = 10;
        e.guardFlash = 5;
        e.noTerrainTimer = 3;
        e.lifeDropTimer = 7;
        e.landingTimer = 3;
        UpdateEnemies();
        EXPECT_EQ(e.hitStop, c.hitStopAfter) << c.name;
        EXPECT_EQ(e.E_TIME, c.timeAfter) << c.name;
        EXPECT_EQ(e.guardFlash, c.guardAfter) << c.name;
        EXPECT_EQ(e.noTerrainTimer, c.terrainAfter) << c.name;
        EXPECT_EQ(e.lifeDropTimer, c.dropAfter) << c.name;
        EXPECT_EQ(e.landingTimer, c.landingAfter) << c.name;
    }
    ResetEnemyWorld();
    Inert(0).guardFlash = -2;
    UpdateEnemies();
    EXPECT_EQ(Record(0).guardFlash, -1) << "a guard counts up toward 0";
}

// Entering or leaving the water, or swimming 40 px on, splashes: three front effects and
// fourteen random draws; the surface line itself is not under water.
TEST_F(EnemyUpdateTest, SplashesAtTheSurface)
{
    struct Case {
        const char* name;
        int stage;
        float y, x;
        uint8_t inWater;
        int32_t splashX;
        uint8_t inWaterAfter;
        int splashes;
    } cases[] = {
        {"dipping under", 1, 365, 400, 0, 0, 1, 1},
        {"at the surface", 1, 364, 400, 0, 0, 0, 0},
        {"coming out", 1, 363, 400, 1, 400, 0, 1},
        {"still at the surface", 1, 364, 400, 1, 400, 1, 0},
        {"swimming 41 px", 1, 380, 441, 1, 400, 1, 1},
        {"swimming 40 px", 1, 380, 440, 1, 400, 1, 0},
        {"the stage-3 lake", 3, 365, 400, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        ResetEnemyWorld();
        StageNumber = c.stage;
        water = 400;
        EnemyRecord& e = Inert(0, c.x, c.y);
        e.inWater = c.inWater;
        e.splashX = c.splashX;
        int64_t draws = TestCountRandomDraws();
        UpdateEnemies();
        EXPECT_EQ(e.inWater, c.inWaterAfter) << c.name;
        int type = c.stage == 3 ? EffectFallingSpark : EffectFallingSparkLong;
        EXPECT_EQ(CountEffects(type), 3 * c.splashes) << c.name;
        EXPECT_EQ(TestCountRandomDraws() - draws, 14 * c.splashes) << c.name;
        if (c.splashes && c.inWaterAfter) {
            EXPECT_EQ(e.splashX, (int)c.x) << c.name;
        }
    }
    ResetEnemyWorld();
    Inert(0).inWater = 1;
    UpdateEnemies();
    EXPECT_EQ(Record(0).inWater, 0) << "no water, no swimming";
}

// Below the map an enemy falls out, except in stage 3's other areas and in a boss battle; on the
// final stage it is thrown back up instead.
TEST_F(EnemyUpdateTest, FallingOutOfTheMap)
{
    struct Case {
        const char* name;
        int stage, area, battle;
        float y, dy;
        bool defeated;
        float dyAfter;
    } cases[] = {
        {"below the map", 1, 1, 0, 3233, 1, true, 1},
        {"on the edge", 1, 1, 0, 3232, 1, false, 1},
        {"stage 3 area 1", 3, 1, 0, 3300, 1, false, 1},
        {"stage 3 area 2", 3, 2, 0, 3300, 1, true, 1},
        {"boss battle", 1, 1, 1, 3300, 1, false, 1},
        {"final stage, falling", 6, 1, 0, 3300, 2, false, -12},
        {"final stage, rising", 6, 1, 0, 3300, -1, false, -1},
    };
    for (const Case& c : cases) {
        ResetEnemyWorld();
        StageNumber = c.stage;
        AreaNumber = c.area;
        BOSS_BATTLETIME = c.battle;
        EnemyRecord& e = Inert(0, 400, c.y);
        e.E_DY = c.dy;
        e.E_TIME = 3;
        UpdateEnemies();
        EXPECT_EQ(e.state == EnemyStateDefeat, c.defeated) << c.name;
        EXPECT_FLOAT_EQ(e.E_DY, c.dyAfter) << c.name;
        if (c.defeated) {
            EXPECT_EQ(e.E_LIFE, 0);
            EXPECT_EQ(e.action, 4);
            EXPECT_EQ(e.airborne, 1);
            EXPECT_EQ(e.E_TIME, 49) << "48, then the step's own count";
        }
    }
}

TEST_F(EnemyUpdateTest, ABossGuardEndingShowsTheMark)
{
    for (int16_t guard : {1, 0}) {
        ResetEnemyWorld();
        EnemyRecord& boss = Inert(0);
        boss.phaseActive = 1;
        boss.guardFlash = guard;
        boss.guardFlashPrev = 3;
        UpdateEnemies();
        EXPECT_EQ(CountEffects(EffectEnemyMark), guard == 0 ? 1 : 0) << guard;
        EXPECT_EQ(boss.guardFlashPrev, guard);
    }
}

// In boss practice nothing acts, but the histories still move on.
TEST_F(EnemyUpdateTest, BossPracticeStopsEveryAct)
{
    ExtraMode = ExtraModeBossPractice;
    EnemyRecord& e = Inert(0);
    e.typeId = EnemyTypeWhiteFuzzball;
    e.state = EnemyStateSpawned;
    e.E_TIME = 8;
    UpdateEnemies();
    EXPECT_EQ(e.state, EnemyStateSpawned);
    EXPECT_FLOAT_EQ(e.trailX[3], 400);
}

// A partial clear keeps the rocks and blows up only what lies within 800 px of the player.
TEST_F(EnemyUpdateTest, ClearingKeepsRocksUnlessAll)
{
    Player.x = 1000;
    Player.y = 1000;
    Inert(0, 1799, 1000);
    Inert(1, 1800, 1000);
    Inert(2, 1000, 1000).typeId = EnemyTypeBreakableRock;
    LockedEnemy = 4;
    ClearEnemies(0);
    EXPECT_EQ(Record(0).state, EnemyStateFree);
    EXPECT_EQ(Record(1).state, EnemyStateFree);
    EXPECT_EQ(Record(2).state, EnemyStateGround);
    EXPECT_EQ(LockedEnemy, 999);
    int exploded = 0;
    for (const EffectRecord& fx : Effects) exploded += fx.active != 0;
    EXPECT_GT(exploded, 0);

    ResetEnemyWorld();
    Player.x = Player.y = 0;
    Inert(0, 1000, 0);
    ClearEnemies(0);
    for (const EffectRecord& fx : Effects) EXPECT_EQ(fx.active, 0) << "nothing explodes 1000 px away";

    for (int i = 0; i < EnemyRecordCount; i++) Inert(i).typeId = EnemyTypeBreakableRock;
    EnemyCapacity = 10;
    ClearEnemies(1);
    for (const EnemyRecord& e : EnemyRecords) EXPECT_EQ(e.state, EnemyStateFree);
}

// Types 1..6 and the ghost and spirit that borrow it use the white fuzzball's pose; the types
// without a module, and ids outside 1..40, do nothing and show image 0.
TEST_F(EnemyUpdateTest, PosesAndActsByType)
{
    const uint8_t fuzzballPose[] = {1, 2, 3, 4, 5, 6, 15, 17};
    for (uint8_t type : fuzzballPose) {
        EnemyRecord& e = Inert(0);
        e.typeId = type;
        e.E_TIME = 13;
        EXPECT_EQ(GetEnemyPoseImage(e), 3) << (int)type;
        EXPECT_EQ(e.pose, 3);
        e.state = EnemyStateAttack;
        e.frame = 7;
        EXPECT_EQ(GetEnemyPoseImage(e), 7) << (int)type;
        e.state = EnemyStateKnockback;
        EXPECT_EQ(GetEnemyPoseImage(e), 0) << (int)type;
    }
    const uint8_t idle[] = {0, 12, 18, 20, 21, 22, 24, 25, 29, 41, 255};
    for (uint8_t type : idle) {
        EnemyRecord& e = Inert(0);
        e.typeId = type;
        e.E_TIME = 13;
        e.pose = 9;
        EXPECT_EQ(GetEnemyPoseImage(e), 0) << (int)type;
        EXPECT_EQ(e.pose, 0);
        EnemyRecord before = e;
        RunEnemyAct(e);
        RunEnemyAttackByType(e);
        EXPECT_EQ(e.state, before.state) << (int)type;
        EXPECT_FLOAT_EQ(e.E_X, before.E_X) << (int)type;
        EXPECT_EQ(e.E_TIME, before.E_TIME) << (int)type;
    }
}

// The shot set-ups written inline: the green fairy's shot flies along its shooter's heading, the
// oni's swing grazes without marking, the rabbit's shot hits by radius.
TEST_F(EnemyUpdateTest, InlineShotSetUps)
{
    Inert(4).angle = 180;
    ShotRecord shot = {};
    shot.shooterType = EnemyTypeGreenFairy;
    shot.shooterIndex = 4;
    shot.speed = 2;
    InitEnemyShotByType(shot, 0);
    EXPECT_EQ(shot.angle, 180);
    EXPECT_NEAR(shot.vx, 0, 1e-6);
    EXPECT_FLOAT_EQ(shot.vy, -2) << "180 half-degrees is straight up";

    shot = {};
    shot.shooterType = EnemyTypeGreenFairy;
    shot.shooterIndex = 999;   // a scratch shooter: no heading to follow
    shot.speed = 2;
    InitEnemyShotByType(shot, 0);
    EXPECT_FLOAT_EQ(shot.vx, 2);

    for (uint8_t kind : {6, 10, 7}) {
        shot = {};
        shot.shooterType = EnemyTypeOni;
        shot.kind = kind;
        InitEnemyShotByType(shot, 0);
        EXPECT_EQ(shot.unmarkedGraze, kind == 6 ? 1 : 0) << (int)kind;
    }
    shot = {};
    shot.shooterType = EnemyTypeYoukaiRabbit;
    InitEnemyShotByType(shot, 0);
    EXPECT_EQ(shot.pointHit, 1);
}

// The rock settles half a chip down and right on its first tick and then stands, guarding.
TEST_F(EnemyUpdateTest, RockSettlesOnItsFirstTick)
{
    EnemyRecord& rock = Inert(0, 100, 200);
    rock.typeId = EnemyTypeBreakableRock;
    rock.state = EnemyStateSpawned;
    RunEnemyAct(rock);
    EXPECT_EQ(rock.state, EnemyStateSpawned) << "tick 0 waits";
    EXPECT_EQ(rock.guardFlash, -2);
    rock.E_TIME = 1;
    RunEnemyAct(rock);
    EXPECT_EQ(rock.state, EnemyStateGround);
    EXPECT_EQ(rock.E_TIME, 0);
    EXPECT_FLOAT_EQ(rock.E_X, 116);
    EXPECT_FLOAT_EQ(rock.E_Y, 216);
    for (int i = 0; i < 5; i++) RunEnemyAct(rock);
    EXPECT_FLOAT_EQ(rock.E_X, 116);
}
