#include <cstring>
#include "platform/random.h"
#include "tests/player/attack_fixture.h"

namespace {
// A copy of the player whose table rows a test may change; too large for the stack of a test.
PlayerRecord& CopyOfPlayer()
{
    static PlayerRecord copy;
    copy = Player;
    return copy;
}
}   // namespace

// A spawn takes the frame row's shot box ahead of the player (mirrored by facing) and the action
// row's flight; a rider keeps no speed of the record's last occupant, and the histories start at
// the spawn point. Only the first EnemyCapacity hit flags are cleared.
TEST_F(AttackTest, ASpawnFillsTheRecordFromTheRows)
{
    for (int facing : {0, 1}) {
        SetUp();
        ShotArray[0].speed = 5;
        ShotArray[0].vx = ShotArray[0].vy = 3;
        memset(ShotArray[0].hitFlags, 1, sizeof ShotArray[0].hitFlags);
        EnemyCapacity = 10;
        Player.facing = (uint8_t)facing;
        Player.move = PlayerMoveA1;
        Player.action = 8;
        Player.frame = 2;
        Player.chargeCount = 2;
        EXPECT_EQ(SpawnPlayerAttackObject(Player, 0), 0);
        const ShotRecord& o = ShotArray[0];
        EXPECT_EQ(o.active, 1);
        EXPECT_EQ(o.owner, ShotOwnerPlayer);
        EXPECT_EQ(o.x, facing ? 570 : 630);
        EXPECT_EQ(o.y, Player.y - 9);
        EXPECT_EQ(o.width, 80);
        EXPECT_EQ(o.height, 64);
        EXPECT_EQ(o.kind, 8);
        EXPECT_EQ(o.spawnFrame, 2);
        EXPECT_EQ(o.charged, 2);
        EXPECT_EQ(o.facing, facing);
        EXPECT_EQ(o.moves, 0);
        EXPECT_EQ(o.speed, 0);
        EXPECT_EQ(o.vx, 0);
        EXPECT_EQ(o.vy, 0);
        EXPECT_EQ(o.hitFlags[9], 0);
        EXPECT_EQ(o.hitFlags[10], 1);
        for (int i = 0; i < ShotHistoryLength; i++) {
            EXPECT_EQ(o.xHistory[i], (int16_t)o.x);
            EXPECT_EQ(o.yHistory[i], (int16_t)(int)o.y);
        }
        TearDown();
    }
}

// A flying object's heading is mirrored for a player facing left: a <= 360 becomes 360 - a, a
// larger one 1080 - a; its velocity follows the heading at the row's speed.
TEST_F(AttackTest, AFlyingObjectsHeadingIsMirroredByFacing)
{
    struct Case {
        int angle, facing, heading;
    } cases[] = {{100, 1, 260}, {400, 1, 680}, {360, 1, 0}, {0, 1, 360}, {100, 0, 100}, {690, 1, 390}};
    for (const Case& c : cases) {
        ClearAllShots();
        PlayerRecord& source = CopyOfPlayer();
        source.PlayerActionTable[47].shotAngle = (uint16_t)c.angle;
        source.facing = (uint8_t)c.facing;
        ASSERT_EQ(SpawnPlayerAttackObjectAs(source, 47, 0, 0, 0), 0);
        const ShotRecord& o = ShotArray[0];
        EXPECT_EQ(o.angle, c.heading) << c.angle << " facing " << c.facing;
        EXPECT_EQ(o.speed, 8);
        EXPECT_EQ(o.vx, 8 * CosTable[c.heading]);
        EXPECT_EQ(o.vy, 8 * NegSinTable[c.heading]);
        EXPECT_EQ(o.angleHistory[15], c.heading);
    }
}

// A spawn at a place, from the player's own tables, fills the record exactly as a spawn from a
// whole copy of the player standing there with that action, frame and charge: the kind's set-up
// (its random draws and what it does to the player) included. A move's rider, a flying object, a
// skill shot and spell objects, both ways facing.
TEST_F(AttackTest, ASpawnAtAPlaceEqualsASpawnFromACopyStandingThere)
{
    struct Case {
        uint8_t action, frame, charge, facing;
        float x, y;
        int32_t parameter;
    } cases[] = {
        {8, 2, 2, 0, 120.5f, 333.25f, 0},                  // A1's rider
        {47, 0, 0, 1, 900, 100, 0},                        // a flying object, mirrored
        {PlayerActionFirstMove + 60, 0, 0, 0, 50, 420, 1}, // a skill shot
        {AttackKindPillar, 0, 1, 1, 640, 380, 2},          // a special state's pillar
        {AttackKindS8Strike, 0, 0, 0, 300, 200, 0},        // a spell's strike
    };
    static PlayerRecord player, fromCopy, afterCopy;
    static ShotRecord shots[ShotCapacity];
    for (const Case& c : cases) {
        ClearAllShots();
        Player.facing = c.facing;
        player = Player;
        fromCopy = Player;
        fromCopy.x = c.x;
        fromCopy.y = c.y;
        fromCopy.action = c.action;
        fromCopy.frame = c.frame;
        fromCopy.chargeCount = c.charge;
        SeedRandom(7);
        ASSERT_EQ(SpawnPlayerAttackObject(fromCopy, c.parameter), 0) << (int)c.action;
        int nextDraw = RandomInt(1000000);
        memcpy(shots, ShotArray, sizeof shots);
        afterCopy = Player;
        Player = player;
        ClearAllShots();
        SeedRandom(7);
        ASSERT_EQ(SpawnPlayerAttackObjectAt(Player, c.x, c.y, c.action, c.frame, c.charge, c.parameter), 0);
        EXPECT_EQ(RandomInt(1000000), nextDraw) << (int)c.action;
        EXPECT_EQ(memcmp(shots, ShotArray, sizeof shots), 0) << (int)c.action;
        EXPECT_EQ(memcmp(&Player, &afterCopy, sizeof Player), 0) << (int)c.action;
    }
}

// The lowest free player record is taken; with all 256 live a spawn changes nothing and says so.
TEST_F(AttackTest, SpawnsTakeTheLowestFreeRecordUntilTheRangeIsFull)
{
    for (int i = 0; i < PlayerShotCount; i++) ShotArray[i].active = 1;
    ShotArray[9].active = 0;
    ShotArray[5].active = 0;
    Player.action = 8;
    EXPECT_EQ(SpawnPlayerAttackObject(Player, 0), 5);
    EXPECT_EQ(ShotArray[5].recordIndex, 5);
    EXPECT_EQ(SpawnPlayerAttackObject(Player, 0), 9);
    static ShotRecord before[ShotCapacity];
    memcpy(before, ShotArray, sizeof before);
    EXPECT_EQ(SpawnPlayerAttackObject(Player, 0), PlayerShotCount);
    EXPECT_EQ(memcmp(before, ShotArray, sizeof before), 0);
    EXPECT_EQ(ShotArray[EnemyShotFirst].active, 0) << "never into the enemies' range";
}

// A skill shot comes from frame 0 of its move's action, without the player's charge; a move past
// the table spawns nothing.
TEST_F(AttackTest, ASkillShotSpawnsFromItsMovesAction)
{
    Player.action = 8;
    Player.frame = 4;
    Player.chargeCount = 3;
    ASSERT_EQ(SpawnPlayerAttackObjectForMove(Player, 51, 0), 0);
    EXPECT_EQ(ShotArray[0].kind, 59);
    EXPECT_EQ(ShotArray[0].spawnFrame, 0);
    EXPECT_EQ(ShotArray[0].charged, 0);
    EXPECT_EQ(ShotArray[0].moves, 1);
    EXPECT_EQ(Player.action, 8) << "the player is left as it was";
    EXPECT_EQ(SpawnPlayerAttackObjectForMove(Player, 88, 0), PlayerShotCount);
    EXPECT_EQ(LivePlayerShots(), 1);
}

// The driver counts the live records of both owners and shifts each one's histories before its
// update: four entries a frame (the four newest equal), one in slow motion.
TEST_F(AttackTest, TheDriverCountsRecordsAndShiftsTheirHistories)
{
    for (bool slowed : {false, true}) {
        SetUp();
        SlowMotion = slowed ? 20 : 0;
        ShotRecord& shot = ShotArray[300];
        shot.active = 1;
        shot.owner = ShotOwnerEnemy;
        shot.x = 100.7f;
        shot.y = -3.5f;
        shot.angle = 90;
        for (int i = 0; i < ShotHistoryLength; i++) shot.xHistory[i] = (int16_t)i;
        ShotArray[700].active = 2;
        ShotArray[700].owner = 7;   // counted, never updated
        UpdateShotRecords();
        EXPECT_EQ(SHOT, 2);
        int step = slowed ? 1 : 4;
        for (int i = 0; i < ShotHistoryLength; i++) {
            EXPECT_EQ(shot.xHistory[i], i < step ? 100 : i - step) << i << (slowed ? " slowed" : "");
        }
        EXPECT_EQ(shot.yHistory[0], -3);
        EXPECT_EQ(shot.angleHistory[0], 90);
        EXPECT_EQ(SlowMotion, slowed ? 20 : 0) << "no request, no change";
        TearDown();
    }
    SlowMotion = 0;
}

// An object riding on the player is placed on the player's frame every frame, ends with the
// player's attack, and with shotLife 3 lives for ticks 0..3; its age counts ticks only.
TEST_F(AttackTest, ARiderFollowsThePlayerAndLivesItsFramesLife)
{
    Begin(PlayerMoveB3);
    Player.frame = 2;
    ASSERT_EQ(SpawnPlayerAttackObject(Player, 0), 0);
    ShotRecord& o = ShotArray[0];
    ASSERT_EQ(Player.PlayerFrameTable[31][2].shotLife, 3);
    Player.x = 500;
    UpdateShotRecords();
    EXPECT_EQ(o.x, 536);
    EXPECT_EQ(o.age, 1);
    SlowMotion = 20;
    SlowMotionPhase = 2;
    UpdateShotRecords();
    EXPECT_EQ(o.age, 1) << "between ticks";
    SlowMotion = SlowMotionPhase = 0;
    UpdateShotRecords();
    UpdateShotRecords();
    EXPECT_EQ(o.age, 3);
    EXPECT_EQ(o.active, 1);
    UpdateShotRecords();
    EXPECT_EQ(o.active, 0) << "freed as its age becomes 4";

    struct Case {
        const char* name;
        int state;
        bool airborne;
        bool lives;
    } cases[] = {
        {"attacking", PlayerStateAttack, false, true},
        {"attacking in the air", PlayerStateAirAttack, true, true},
        {"an air attack that has landed", PlayerStateAirAttack, false, false},
        {"standing", PlayerStateStand, false, false},
        {"dashing", PlayerStateDash, false, false},
    };
    for (const Case& c : cases) {
        ClearAllShots();
        Begin(PlayerMoveB3);
        Player.frame = 2;
        SpawnPlayerAttackObject(Player, 0);
        Player.state = (uint8_t)c.state;
        Player.jumpf = c.airborne;
        UpdateShotRecords();
        EXPECT_EQ(o.active != 0, c.lives) << c.name;
    }
}

TEST_F(AttackTest, ClearAllShotsFreesBothRanges)
{
    ShotArray[3].active = 1;
    ShotArray[400].active = 9;
    ShotArray[767].active = 2;
    ClearAllShots();
    UpdateShotRecords();
    EXPECT_EQ(SHOT, 0);
}
