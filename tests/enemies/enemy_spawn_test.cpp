#include "platform/random.h"
#include "tests/enemies/enemy_fixture.h"

namespace {
struct EnemySpawnTest : EnemyLogicTest {
    static PlacementEntry& Place(int n, uint8_t type, int x, int y, int radius, uint8_t facing = 1, uint8_t trait = 0)
    {
        PlacementEntry& e = EnemyPlacementTable[AreaNumber][n];
        e = {};
        e.TYPE = type;
        e.trait = trait;
        e.X = x;
        e.Y = y;
        e.appearDistance = radius;
        e.facing = facing;
        return e;
    }
};
}   // namespace

TEST_F(EnemySpawnTest, FromArgumentsTheEnemyFacesThePlayerAndIsAlive)
{
    for (float playerX : {100.0f, 900.0f}) {
        ResetEnemyWorld();
        Player.x = playerX;
        int i = SpawnEnemy(EnemyTypeWhiteFuzzball, 1, 300.5f, 200, 0, 7, 0, 0);
        ASSERT_EQ(i, 0);
        const EnemyRecord& e = Record(0);
        EXPECT_FLOAT_EQ(e.E_X, 300.5f);
        EXPECT_FLOAT_EQ(e.E_Y, 200);
        EXPECT_EQ(e.param, 7);
        EXPECT_EQ(e.placementIndex, 999);
        EXPECT_EQ(e.facing, playerX < 300 ? 1 : 0) << "faces the player at " << playerX;
        EXPECT_EQ(e.state, EnemyStateSpawned);
        EXPECT_EQ(e.index, 0);
        EXPECT_EQ(e.E_LIFE, 25);
        EXPECT_EQ(e.lifeMax, 25);
        EXPECT_EQ(e.scripted, 0);
    }
}

// The placed enemy stands on its chip's centre, takes the trait as param and faces toward the
// player (facing 1) or away from it (facing 0).
TEST_F(EnemySpawnTest, FromAPlacementTheChipCentreTraitAndFacingRules)
{
    struct Case {
        uint8_t entryFacing;
        float playerX;
        uint8_t facing;
    } cases[] = {
        {1, 0, 1},      // player to the left: turn left toward it
        {1, 900, 0},
        {0, 0, 0},      // away from a player on the left: right
        {0, 900, 1},
    };
    for (const Case& c : cases) {
        ResetEnemyWorld();
        Player.x = c.playerX;
        Place(5, EnemyTypeBreakableRock, 400, 300, 100, c.entryFacing, 3);
        int i = SpawnEnemy(EnemyTypeWhiteFuzzball, 0, 0, 0, 5, 0, 0, 0);
        ASSERT_EQ(i, 0);
        const EnemyRecord& e = Record(0);
        EXPECT_EQ(e.typeId, EnemyTypeBreakableRock) << "the map entry's type rules";
        EXPECT_FLOAT_EQ(e.E_X, 416);
        EXPECT_FLOAT_EQ(e.E_Y, 316);
        EXPECT_EQ(e.param, 3);
        EXPECT_EQ(e.placementIndex, 5);
        EXPECT_EQ(e.facing, c.facing) << (int)c.entryFacing << " " << c.playerX;
    }
}

// Story actors and summons appear without the appear effect, and so do placements whose trigger
// radius is 600 px or more.
TEST_F(EnemySpawnTest, AppearEffectOnlyForUnregisteredSpawnsAndNearPlacements)
{
    struct Case {
        const char* name;
        uint8_t fromArgs, type;
        int registrySlot, radius;
        int effects;
    } cases[] = {
        {"wave enemy", 1, EnemyTypeWhiteFuzzball, 0, 0, 1},
        {"registered actor", 1, EnemyTypeActorPlo, 1, 0, 0},
        {"stage-2 summon", 1, EnemyTypeBossGolSummon, 0, 0, 0},
        {"stage-4 summon", 1, EnemyTypeBossKavSummon, 0, 0, 0},
        {"placement at 599", 0, EnemyTypeWhiteFuzzball, 0, 599, 1},
        {"placement at 600", 0, EnemyTypeWhiteFuzzball, 0, 600, 0},
    };
    for (const Case& c : cases) {
        ResetEnemyWorld();
        Place(0, c.type, 400, 300, c.radius);
        SpawnEnemy(c.type, c.fromArgs, 100, 100, 0, 0, c.registrySlot, 0);
        EXPECT_EQ(CountEffects(EffectEnemyAppear), c.effects) << c.name;
    }
}

// Hard difficulty doubles lives except the ufo's (x 1.3) and the stage-4 summons'; rocks of the
// later caves are doubled once more.
TEST_F(EnemySpawnTest, LivesByDifficultyAndTheStrengthenedRocks)
{
    struct Case {
        uint8_t type, difficulty;
        int stage, area, placement;
        int life;
    } cases[] = {
        {EnemyTypeGreenFairy, 1, 1, 1, 999, 1600},
        {EnemyTypeUfo, 1, 2, 1, 999, 130},
        {EnemyTypeBossKavSummon, 1, 4, 1, 999, 9000},
        {EnemyTypeWhiteFuzzball, 0, 1, 1, 999, 25},
        {EnemyTypeBreakableRock, 1, 3, 1, 999, 2000},   // 500 x 2 x 2
        {EnemyTypeBreakableRock, 0, 3, 0, 999, 1000},
        {EnemyTypeBreakableRock, 0, 2, 3, 999, 1000},
        {EnemyTypeBreakableRock, 0, 2, 2, 5, 1000},     // only its fifth placement in area 2
        {EnemyTypeBreakableRock, 0, 2, 2, 4, 500},
        {EnemyTypeBreakableRock, 0, 1, 3, 999, 500},
    };
    for (const Case& c : cases) {
        ResetEnemyWorld();
        Difficulty = c.difficulty;
        StageNumber = c.stage;
        AreaNumber = c.area;
        ASSERT_EQ(SpawnEnemy(c.type, 1, 100, 100, c.placement, 0, 0, 0), 0);
        EXPECT_EQ(Record(0).E_LIFE, c.life) << (int)c.type << " stage " << c.stage << " area " << c.area;
        EXPECT_EQ(Record(0).lifeMax, c.life);
    }
}

// The first free record is taken (record 0 too); a full array takes none; the registry names the
// record for slots 1 and 2 only; a spawn into the marked enemy's record clears the mark.
TEST_F(EnemySpawnTest, RecordsRegistryAndMark)
{
    Record(0).state = EnemyStateGround;
    Record(1).state = EnemyStateAir;
    Player.markedEnemy = 2;
    Player.markTime = 30;
    EXPECT_EQ(SpawnEnemy(EnemyTypeActorDax, 1, 0, 0, 0, 0, 2, 1), 2);
    EXPECT_EQ(EnemyRegistry[2], 2);
    EXPECT_EQ(Record(2).scripted, 1);
    EXPECT_EQ(Player.markedEnemy, 999);
    EXPECT_EQ(Player.markTime, 0);

    Player.markedEnemy = 0;
    Player.markTime = 30;
    for (int slot : {3, -1, 0}) {
        EnemyRegistry[1] = EnemyRegistry[2] = 77;
        int i = SpawnEnemy(EnemyTypeWhiteFuzzball, 1, 0, 0, 0, 0, slot, 0);
        EXPECT_GE(i, 3);
        EXPECT_EQ(EnemyRegistry[1], 77) << slot;
        EXPECT_EQ(EnemyRegistry[2], 77) << slot;
    }
    EXPECT_EQ(Player.markedEnemy, 0) << "a spawn elsewhere keeps the mark";

    Record(0).state = EnemyStateFree;
    EXPECT_EQ(SpawnEnemy(EnemyTypeWhiteFuzzball, 1, 0, 0, 0, 0, 0, 0), 0);
    for (EnemyRecord& e : EnemyRecords) e.state = EnemyStateGround;
    EXPECT_EQ(SpawnEnemy(EnemyTypeWhiteFuzzball, 1, 0, 0, 0, 0, 1, 0), -1);
    EnemyCapacity = 8;
    Record(20).state = EnemyStateFree;
    EXPECT_EQ(SpawnEnemy(EnemyTypeWhiteFuzzball, 1, 0, 0, 0, 0, 0, 0), -1) << "past the capacity";
}

// While every enemy is frozen a newcomer enters already struck down, held by effect 120.
TEST_F(EnemySpawnTest, DuringTheFreezeANewcomerEntersDefeated)
{
    SpecialState.active = 1;
    SpecialState.type = SpecialKindVeteranFairyTwo;
    Record(0).state = EnemyStateGround;
    int i = SpawnEnemy(EnemyTypePlainFairy, 1, 300, 200, 0, 0, 0, 0);
    ASSERT_EQ(i, 1);
    const EnemyRecord& e = Record(1);
    EXPECT_EQ(e.state, EnemyStateDefeat);
    EXPECT_EQ(e.knockbackKind, 10);
    EXPECT_EQ(e.airborne, 1);
    EXPECT_EQ(e.E_LIFE, 700) << "struck down with its life";
    int held = 0;
    for (int k = FrontLayerRange.first; k <= FrontLayerRange.last; k++) {
        const EffectRecord& fx = Effects[k];
        if (fx.active && fx.type == EffectEnemyHold) {
            held++;
            EXPECT_EQ(fx.param, 1);
            EXPECT_FLOAT_EQ(fx.y, 200 - 16) << "at the hit box's centre";
            EXPECT_EQ(fx.life, 960);
        }
    }
    EXPECT_EQ(held, 1);
}

// The trigger point is the player's x and the screen's middle; distances are squared in 64 bits.
TEST_F(EnemySpawnTest, ProximityRadiusTriggerPointAndCameraHold)
{
    struct Case {
        const char* name;
        int64_t dx, dy;
        int radius;
        uint16_t cameraMode;
        bool spawns;
    } cases[] = {
        {"exactly at the radius", 300, 400, 500, CameraFollow, true},
        {"one past it", 301, 400, 500, CameraFollow, false},
        {"radius 0", 0, 0, 0, CameraFollow, false},
        {"camera holding its x", 0, 0, 500, CameraFollowY, false},
        {"a radius whose square passes 32 bits", 49999, 0, 50000, CameraFollow, true},
        // Placed at INT_MIN on both axes: the squares of the distance would pass 63 bits.
        {"a placement at the far end of the integers", 1000 + 2147483647ll, 325 + 2147483647ll, 1 << 30, CameraFollow,
         false},
    };
    for (const Case& c : cases) {
        ResetEnemyWorld();
        CameraMode = c.cameraMode;
        CameraY = 100.9f;      // the trigger y is 325
        Player.y = -4000;      // the player's y plays no part
        Player.x = 1000.7f;
        Place(3, EnemyTypeWhiteFuzzball, (int)(1000 - c.dx), (int)(325 - c.dy), c.radius);
        SpawnPlacedEnemiesNearCamera();
        EXPECT_EQ(Record(0).state == EnemyStateSpawned, c.spawns) << c.name;
        EXPECT_EQ(EnemyPlacementTable[AreaNumber][3].spawned, c.spawns ? 1 : 0) << c.name;
    }
}

// A used-up entry never spawns twice; one that finds no free record or names no known type is
// used up all the same.
TEST_F(EnemySpawnTest, EntriesAreUsedUpEvenWhenNothingSpawns)
{
    Player.x = 0;
    CameraY = -225;
    Place(0, EnemyTypeWhiteFuzzball, 0, 0, 10);
    Place(1, 0, 0, 0, 10);
    Place(2, 41, 0, 0, 10);
    Place(3, 255, 0, 0, 10);
    SpawnPlacedEnemiesNearCamera();
    SpawnPlacedEnemiesNearCamera();
    int live = 0;
    for (const EnemyRecord& e : EnemyRecords) live += e.state != EnemyStateFree;
    EXPECT_EQ(live, 1);
    for (int n = 0; n < 4; n++) EXPECT_EQ(EnemyPlacementTable[AreaNumber][n].spawned, 1) << n;

    ResetEnemyWorld();
    Player.x = 0;
    CameraY = -225;
    for (EnemyRecord& e : EnemyRecords) e.state = EnemyStateGround;
    Place(0, EnemyTypeWhiteFuzzball, 0, 0, 10);
    SpawnPlacedEnemiesNearCamera();
    EXPECT_EQ(EnemyPlacementTable[AreaNumber][0].spawned, 1);
}
