#include <cstring>
#include "enemies/enemy_types.h"
#include "tests/enemies/enemy_fixture.h"

namespace {
constexpr int Slot = 5;
constexpr int AttackAction = 7;   // attack 1

// A type without a module of its own (its Attack and ShotInit do nothing), given slot 5 whose
// attack 1 has two frames: 3 steps, then 2 steps with a shot at step 1.
struct EnemyAttackTest : EnemyLogicTest {
    void SetUp() override
    {
        EnemyLogicTest::SetUp();
        memset(ShotArray, 0, sizeof ShotArray);
        memset(ActionTable[Slot], 0, sizeof ActionTable[Slot]);
        memset(FrameTable[Slot], 0, sizeof FrameTable[Slot]);
        TypeSlotMap[EnemyTypeBlackFairy] = Slot;
        ActionTable[Slot][AttackAction].imageCount = 2;
        FrameTable[Slot][AttackAction][0].duration = 3;
        FrameTable[Slot][AttackAction][1].duration = 2;
        FrameTable[Slot][AttackAction][1].shotFlag = 1;
        FrameTable[Slot][AttackAction][1].shotStep = 1;
    }
    void TearDown() override { TypeSlotMap[EnemyTypeBlackFairy] = 0; }

    static EnemyRecord& Shooter(float x = 400, float y = 300)
    {
        EnemyRecord& e = Record(3);
        e.typeId = EnemyTypeBlackFairy;
        e.state = EnemyStateGround;
        e.index = 3;
        e.E_X = x;
        e.E_Y = y;
        e.E_LIFE = 10;
        return e;
    }
    // One frame of the attack state as the enemy update runs it: the step, then the count.
    static void Step(EnemyRecord& e)
    {
        RunEnemyAttack(e);
        if (SlowMotionPhase == 0 && e.hitStop == 0) e.E_TIME++;
    }
};
}   // namespace

// Starting keeps the motion, facing and airborne flag and resets the attack's own counters.
TEST_F(EnemyAttackTest, StartSetsOnlyTheAttackFields)
{
    EnemyRecord& e = Shooter();
    e.E_DX = 1.5f;
    e.E_DY = -0.5f;
    e.facing = 1;
    e.airborne = 1;
    e.E_TIME = 40;
    e.frame = 3;
    e.param = 7;
    e.subPattern = 2;
    e.jumpStarted = 1;
    StartEnemyAttack(e, 1);
    EXPECT_EQ(e.state, EnemyStateAttack);
    EXPECT_EQ(e.attackNumber, 1);
    EXPECT_EQ(e.action, AttackAction);
    EXPECT_EQ(e.E_TIME, 0);
    EXPECT_EQ(e.frame, 0);
    EXPECT_EQ(e.param, 0);
    EXPECT_EQ(e.subPattern, 0);
    EXPECT_EQ(e.jumpStarted, 0);
    EXPECT_FLOAT_EQ(e.E_DX, 1.5f);
    EXPECT_FLOAT_EQ(e.E_DY, -0.5f);
    EXPECT_EQ(e.facing, 1);
    EXPECT_EQ(e.airborne, 1);
}

// Started from an Act step the attack's E_TIME is already 1 on its first attack step. Frame 0
// lasts until E_TIME reaches 3; frame 1 fires at its step 1; the step that runs out of frames
// ends the attack without firing, as Ground or Air by the airborne flag.
TEST_F(EnemyAttackTest, FramesPlayFireAndEndByAirborne)
{
    for (uint8_t airborne = 0; airborne <= 1; airborne++) {
        SCOPED_TRACE(airborne);
        memset(ShotArray, 0, sizeof ShotArray);
        EnemyRecord& e = Shooter();
        e.airborne = airborne;
        e.noTerrainTimer = 100;   // no floor here: the terrain pass would make it airborne
        StartEnemyAttack(e, 1);
        e.E_TIME = 1;
        int framesSeen[8], shotsSeen[8];
        for (int i = 0; i < 8; i++) {
            Step(e);
            framesSeen[i] = e.state == EnemyStateAttack ? e.frame : -1;
            shotsSeen[i] = LiveEnemyShots();
        }
        // E_TIME 1, 2 on frame 0; 3 turns to frame 1 at 0; its step 1 fires; 2 ends the attack.
        const int frames[8] = {0, 0, 1, 1, -1, -1, -1, -1};
        const int shots[8] = {0, 0, 0, 1, 1, 1, 1, 1};
        for (int i = 0; i < 8; i++) {
            EXPECT_EQ(framesSeen[i], frames[i]) << "step " << i;
            EXPECT_EQ(shotsSeen[i], shots[i]) << "step " << i;
        }
        EXPECT_EQ(e.state, airborne ? EnemyStateAir : EnemyStateGround);
        EXPECT_EQ(e.action, airborne ? 2 : 0);
        EXPECT_EQ(e.frame, 0);
    }
}

// A shot at step 0 of frame 0 fires only for an attack that a step inside the attack started
// (E_TIME still 0); a harmless shot fires at the frame's chargeWindow when no real one is due.
TEST_F(EnemyAttackTest, StepZeroAndHarmlessShots)
{
    FrameTable[Slot][AttackAction][0].shotFlag = 1;
    FrameTable[Slot][AttackAction][0].shotStep = 0;
    FrameTable[Slot][AttackAction][0].chargeWindow = 2;
    struct Case {
        int32_t timeAtFirstStep;
        int shotsAfterFirst;
        int harmlessAfterSecond;
    } cases[] = {
        {0, 1, 0},   // chained: step 0 fires, then E_TIME 1 does nothing
        {1, 0, 1},   // from an Act: step 0 is missed, E_TIME 2 fires the harmless shot
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeAtFirstStep);
        memset(ShotArray, 0, sizeof ShotArray);
        EnemyRecord& e = Shooter();
        StartEnemyAttack(e, 1);
        e.E_TIME = c.timeAtFirstStep;
        Step(e);
        EXPECT_EQ(LiveEnemyShots(), c.shotsAfterFirst);
        Step(e);
        int harmless = 0;
        for (int i = EnemyShotFirst; i < ShotCapacity; i++) harmless += ShotArray[i].active && ShotArray[i].harmless;
        EXPECT_EQ(harmless, c.harmlessAfterSecond);
    }
}

// The frames of slow motion between ticks repeat E_TIME: the scheduled shot fires once.
TEST_F(EnemyAttackTest, SlowMotionFiresOnTicksOnly)
{
    EnemyRecord& e = Shooter();
    StartEnemyAttack(e, 1);
    e.frame = 1;
    e.E_TIME = 1;
    SlowMotion = 20;
    for (int phase : {1, 2, 3, 0, 1}) {
        SlowMotionPhase = phase;
        RunEnemyAttack(e);
    }
    EXPECT_EQ(LiveEnemyShots(), 1);
}

// Motion is the attack's own velocity, four quarter steps a frame, one in slow motion, halved in
// the slow-down states; a crawl below 0.05 stops. A frozen record moves and counts nothing.
TEST_F(EnemyAttackTest, MotionBySpeedAndFreeze)
{
    struct Case {
        const char* name;
        int slowMotion;
        int specialKind;   // -1 none
        int16_t hitStop;
        float dx, dy;
        float x, y;
    } cases[] = {
        {"normal", 0, -1, 0, 1.0f, -0.5f, 404, 298},
        {"slow motion", 10, -1, 0, 1.0f, -0.5f, 401, 299.5f},
        {"earth spirit slow-down", 0, SpecialKindEarthSpiritOne, 0, 1.0f, -0.5f, 402, 299},
        {"blue fairy slow-down", 10, SpecialKindBlueFairy, 0, 1.0f, -0.5f, 400.5f, 299.75f},
        {"other state", 0, SpecialKindRedGhost, 0, 1.0f, 0, 404, 300},
        {"crawl stops", 0, -1, 0, 0.04f, 0, 400, 300},
        {"hit stop", 0, -1, 3, 1.0f, -0.5f, 400, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyRecord& e = Shooter();
        StartEnemyAttack(e, 1);
        e.E_TIME = 1;
        e.E_DX = c.dx;
        e.E_DY = c.dy;
        e.hitStop = c.hitStop;
        SlowMotion = c.slowMotion;
        SpecialState.active = c.specialKind >= 0;
        SpecialState.type = (uint8_t)(c.specialKind >= 0 ? c.specialKind : 0);
        RunEnemyAttack(e);
        EXPECT_FLOAT_EQ(e.E_X, c.x);
        EXPECT_FLOAT_EQ(e.E_Y, c.y);
        if (c.hitStop != 0) {
            EXPECT_EQ(e.frame, 0);
        }
    }
}

// An action without frames ends on its first step; an action number past the table does too.
TEST_F(EnemyAttackTest, AttackWithoutFramesEndsAtOnce)
{
    for (uint8_t n : {3, 200}) {
        SCOPED_TRACE(n);
        EnemyRecord& e = Shooter();
        StartEnemyAttack(e, n);
        e.E_TIME = 1;
        RunEnemyAttack(e);
        EXPECT_EQ(e.state, EnemyStateGround);
        EXPECT_EQ(LiveEnemyShots(), 0);
    }
}

// A frame index written from outside the frame rows (a story pose up to 255) ends the attack on
// the step: the last table row's empty frame moves on past the cells, a frame past the table stops
// at 255 instead of wrapping to frame 0, where the attack would start over for good.
TEST_F(EnemyAttackTest, FrameWrittenPastTheRowsEnds)
{
    for (int frame : {2, ActionFrameCount - 1, ActionFrameCount, 254, 255}) {
        SCOPED_TRACE(frame);
        EnemyRecord& e = Shooter();
        e.noTerrainTimer = 100;
        StartEnemyAttack(e, 1);
        e.frame = (uint8_t)frame;
        e.E_TIME = 1;
        RunEnemyAttack(e);
        EXPECT_EQ(e.state, EnemyStateGround);
        EXPECT_EQ(e.frame, 0);
        EXPECT_EQ(LiveEnemyShots(), 0);
    }
}

// The shot takes its box from the shooter's frame row, its flight from the action row, both
// mirrored for a left-facing shooter; all 16 history entries start at the spawn point.
TEST_F(EnemyAttackTest, SpawnPlacesAndAimsByFacing)
{
    ActionRow& row = ActionTable[Slot][AttackAction];
    FrameRow& frame = FrameTable[Slot][AttackAction][1];
    frame.shotOffsetX = 30;
    frame.shotOffsetY = -10;
    frame.shotWidth = 24;
    frame.shotHeight = 16;
    row.shotMoves = 1;
    row.shotSpeed = 2.0f;
    struct Case {
        uint16_t angle;
        uint8_t facing;
        float x;
        uint16_t shotAngle;
    } cases[] = {
        {90, 0, 430, 90},
        {90, 1, 370, 270},
        {450, 1, 370, 630},
        {0, 1, 370, 360},
        {360, 1, 370, 0},
        {720 + 90, 0, 430, 90},   // a table value past a whole turn is taken modulo the turn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle * 10 + c.facing);
        memset(ShotArray, 0, sizeof ShotArray);
        row.shotAngle = c.angle;
        EnemyRecord& e = Shooter();
        e.facing = c.facing;
        e.action = AttackAction;
        e.frame = 1;
        SpawnEnemyShot(e, 0, 0);
        const ShotRecord& shot = ShotArray[EnemyShotFirst];
        ASSERT_EQ(shot.active, 1);
        EXPECT_EQ(shot.owner, ShotOwnerEnemy);
        EXPECT_EQ(shot.recordIndex, EnemyShotFirst);
        EXPECT_FLOAT_EQ(shot.x, c.x);
        EXPECT_FLOAT_EQ(shot.y, 290);
        EXPECT_EQ(shot.width, 24);
        EXPECT_EQ(shot.height, 16);
        EXPECT_EQ(shot.kind, AttackAction);
        EXPECT_EQ(shot.spawnFrame, 1);
        EXPECT_EQ(shot.shooterType, EnemyTypeBlackFairy);
        EXPECT_EQ(shot.shooterIndex, 3);
        EXPECT_EQ(shot.facing, c.facing);
        EXPECT_EQ(shot.angle, c.shotAngle);
        EXPECT_FLOAT_EQ(shot.vx, 2.0f * CosTable[c.shotAngle]);
        EXPECT_FLOAT_EQ(shot.vy, 2.0f * NegSinTable[c.shotAngle]);
        for (int i = 0; i < ShotHistoryLength; i++) {
            EXPECT_EQ(shot.xHistory[i], (int16_t)c.x);
            EXPECT_EQ(shot.yHistory[i], 290);
            EXPECT_EQ(shot.angleHistory[i], (int16_t)c.shotAngle);
        }
    }
}

// A shot that rides its shooter keeps no heading; a record left from an earlier shot is wiped.
TEST_F(EnemyAttackTest, SpawnWithoutMotionClearsTheRecord)
{
    ShotRecord& shot = ShotArray[EnemyShotFirst];
    shot.speed = 9;
    shot.angle = 100;
    shot.vx = 3;
    shot.age = 77;
    shot.hitFlags[4] = 1;
    EnemyRecord& e = Shooter();
    e.action = AttackAction;
    SpawnEnemyShot(e, 0, 5);
    EXPECT_EQ(shot.active, 1);
    EXPECT_EQ(shot.harmless, 1);
    EXPECT_EQ(shot.angle, 0);
    EXPECT_FLOAT_EQ(shot.speed, 0);
    EXPECT_FLOAT_EQ(shot.vx, 0);
    EXPECT_EQ(shot.age, 0);
    EXPECT_EQ(shot.hitFlags[4], 0);
}

// Enemy shots take the first free record of the enemy half; with all 512 live the shot is
// dropped and no player record is touched.
TEST_F(EnemyAttackTest, FullEnemyHalfDropsTheShot)
{
    EnemyRecord& e = Shooter();
    e.action = AttackAction;
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) ShotArray[i].active = 1;
    ShotArray[EnemyShotFirst + 7].active = 0;
    SpawnEnemyShot(e, 0, 0);
    EXPECT_EQ(ShotArray[EnemyShotFirst + 7].owner, ShotOwnerEnemy);
    EXPECT_EQ(ShotArray[EnemyShotFirst + 7].recordIndex, EnemyShotFirst + 7);
    ShotRecord before[ShotCapacity];
    memcpy(before, ShotArray, sizeof before);
    SpawnEnemyShot(e, 0, 0);
    EXPECT_EQ(memcmp(before, ShotArray, sizeof before), 0);
}

// The zone table at its band edges, for an enemy at (1000, 1000) facing right.
TEST_F(EnemyAttackTest, PlayerZonesByBand)
{
    struct Case {
        float dx, dy;
        uint8_t playerState;
        uint8_t stance;
        uint8_t playerFacing;
        uint8_t zone;
    } cases[] = {
        {391, 0, PlayerStateStand, 0, 0, 1},
        {-391, -161, PlayerStateStand, 0, 0, 2},
        {391, 161, PlayerStateStand, 0, 0, 3},
        {391, 160, PlayerStateStand, 0, 0, 1},
        {390, 0, PlayerStateStand, 0, 0, 4},     // 390 exactly is middle
        {200, -121, PlayerStateStand, 0, 0, 5},
        {200, 121, PlayerStateStand, 0, 0, 6},
        {200, 120, PlayerStateStand, 0, 0, 4},
        {200, 0, PlayerStateStand, 1, 1, 7},     // right of the enemy facing it, in the stance
        {200, 0, PlayerStateStand, 1, 0, 4},     // in the stance but facing away
        {-200, 0, PlayerStateAttack, 0, 1, 4},   // attacking does not change the middle band
        {140, 0, PlayerStateStand, 0, 0, 8},     // 140 exactly is near; in front of a right-facing enemy
        {140, 100, PlayerStateStand, 0, 0, 8},   // 100 exactly is level
        {0, -101, PlayerStateStand, 0, 0, 9},
        {0, 101, PlayerStateStand, 0, 0, 10},
        {-1, 0, PlayerStateStand, 0, 0, 12},     // behind
        {50, 0, PlayerStateAttack, 0, 0, 11},
        {50, 101, PlayerStateAirAttack, 0, 0, 11},
        {-50, 0, PlayerStateStand, 1, 0, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " state " << (int)c.playerState);
        EnemyRecord& e = Shooter(1000, 1000);
        Player.x = 1000 + c.dx;
        Player.y = 1000 + c.dy;
        Player.state = c.playerState;
        Player.skillStance = c.stance;
        Player.facing = c.playerFacing;
        e.playerZone = 0;
        ClassifyPlayerPosition(e, 1);
        EXPECT_EQ(e.playerZone, c.zone);
    }
    Player.skillStance = 0;
}

// A period above 1 classifies only on a tick whose G_TIME mod period is 1.
TEST_F(EnemyAttackTest, ZonePeriodWaitsForItsFrame)
{
    EnemyRecord& e = Shooter(1000, 1000);
    Player.x = 1500;
    Player.y = 1000;
    struct Case {
        int time, phase;
        uint8_t zone;
    } cases[] = {{6, 0, 0}, {9, 1, 0}, {9, 0, 1}};
    for (const Case& c : cases) {
        e.playerZone = 0;
        G_TIME = c.time;
        SlowMotionPhase = c.phase;
        ClassifyPlayerPosition(e, 4);
        EXPECT_EQ(e.playerZone, c.zone) << c.time << " phase " << c.phase;
    }
}
