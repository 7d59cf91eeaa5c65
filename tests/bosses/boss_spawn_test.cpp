// The stage's boss in its record: type, place, start group, camera and phase table per stage,
// for the battle and for the talk after it.
#include <cstring>
#include "tests/enemies/enemy_fixture.h"

namespace {

constexpr int TestMapWidth = 1600;      // camera targets: MapWidth - 800 = 800, MapHalfWidth - 400 = 400
constexpr float CameraUntouched = -1;

struct BossSpawnTest : EnemyLogicTest {
    void SetUp() override
    {
        EnemyLogicTest::SetUp();
        MapWidth = TestMapWidth;
        MapHalfWidth = TestMapWidth / 2;
        CameraMode = CameraFollow;
        CameraTargetX = CameraUntouched;
        memset(BossPhaseTable, 0, sizeof BossPhaseTable);
    }
    void TearDown() override
    {
        EnemyLogicTest::TearDown();
        StageNumber = 1;
    }
    // The record as the spawn must leave it apart from the fields a case names.
    static EnemyRecord Expected(const EnemyRecord& got)
    {
        EnemyRecord want{};
        want.typeId = got.typeId;
        want.E_X = got.E_X;
        want.E_Y = got.E_Y;
        want.facing = got.facing;
        want.airborne = got.airborne;
        want.phaseGroup = got.phaseGroup;
        want.phaseActive = got.phaseActive;
        want.E_LIFE = want.lifeMax = 1000;
        want.state = EnemyStateGround;
        want.index = got.index;
        return want;
    }
};

struct SpawnCase {
    int stage;
    int request;          // the argument: 0, or 9 for the stage-6 final form
    int defeatTimer;      // 0 the battle placement, 1 the talk after the defeat
    uint8_t type;
    float x, y;
    uint8_t facing, airborne, group;
    uint16_t cameraMode;
    float cameraTargetX;  // CameraUntouched: left alone
    int tableLife;        // row 0's life of the table written, 0 for none
};

const SpawnCase SpawnCases[] = {
    {0, 0, 0, EnemyTypeBossMip, 940, 200, 0, 0, 5, CameraFollow, CameraUntouched, 6000},
    {0, 0, 1, EnemyTypeBossMip, 780, 448, 1, 0, 5, CameraFollow, CameraUntouched, 6000},
    {1, 0, 0, EnemyTypeBossRax, 940, 200, 1, 0, 5, CameraFollow, CameraUntouched, 6800},
    {1, 0, 1, EnemyTypeBossRax, 1070, 448, 1, 1, 5, CameraFollowY, 800, 6800},   // MapWidth - 800
    {2, 0, 0, EnemyTypeBossGol, 940, 350, 1, 1, 5, CameraFollow, CameraUntouched, 8500},
    {2, 0, 1, EnemyTypeBossGol, 1000, 448, 1, 1, 5, CameraFollowY, 800, 8500},
    {3, 0, 0, EnemyTypeBossBep, 980, 448, 1, 0, 5, CameraFollow, CameraUntouched, 11000},
    {3, 0, 1, EnemyTypeBossBep, 900, 448, 1, 0, 5, CameraFollowY, 800, 11000},
    {4, 0, 0, EnemyTypeBossKav, 700, 512, 1, 0, 4, CameraFollow, CameraUntouched, 10000},
    {4, 0, 1, EnemyTypeBossKav, 350, 512, 0, 0, 4, CameraFollowY, 800, 10000},
    {5, 0, 0, EnemyTypeBossZor, 980, 512, 1, 0, 4, CameraFollow, CameraUntouched, 12000},
    {5, 0, 1, EnemyTypeBossZor, 700, 512, 1, 0, 4, CameraFollowY, 400, 12000},   // MapHalfWidth - 400
    // The first form stands for the opening talk with no phases but the final form's table.
    {6, 0, 0, EnemyTypeBossZor, 620, 512, 1, 0, 0, CameraFollowY, 400, 10000},
    {6, 0, 1, EnemyTypeBossZor, 620, 512, 1, 0, 0, CameraFollowY, 400, 10000},
    {6, 9, 0, EnemyTypeBossFinal, 700, 300, 1, 1, 2, CameraFollow, CameraUntouched, 10000},
    {6, 9, 1, EnemyTypeBossFinal, 700, 300, 1, 1, 2, CameraFollow, CameraUntouched, 10000},
    {9, 0, 0, EnemyTypeBossZor, 948, 416, 0, 0, 0, CameraFollow, CameraUntouched, 0},
    {9, 0, 1, EnemyTypeBossZor, 948, 416, 0, 0, 0, CameraFollow, CameraUntouched, 0},
    // No boss: the record is set up all the same, with type 0 and no table.
    {7, 0, 0, EnemyTypeNone, 0, 0, 0, 0, 0, CameraFollow, CameraUntouched, 0},
    {8, 0, 1, EnemyTypeNone, 0, 0, 0, 0, 0, CameraFollow, CameraUntouched, 0},
    // Outside the stages: the no-boss branch.
    {-1, 0, 0, EnemyTypeNone, 0, 0, 0, 0, 0, CameraFollow, CameraUntouched, 0},
    {10, 0, 0, EnemyTypeNone, 0, 0, 0, 0, 0, CameraFollow, CameraUntouched, 0},
};

TEST_F(BossSpawnTest, EachStagePlacesItsBossForTheBattleAndForTheTalk)
{
    for (const SpawnCase& c : SpawnCases) {
        SetUp();
        StageNumber = c.stage;
        BossDefeatTimer = c.defeatTimer;
        memset(&EnemyRecords[0], 0x5a, sizeof EnemyRecords[0]);   // whatever stood there is wiped
        SpawnStageBoss(c.request);
        const EnemyRecord& got = EnemyRecords[0];
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " request " << c.request << " defeat "
                                        << c.defeatTimer);
        EXPECT_EQ(got.typeId, c.type);
        EXPECT_EQ(got.E_X, c.x);
        EXPECT_EQ(got.E_Y, c.y);
        EXPECT_EQ(got.facing, c.facing);
        EXPECT_EQ(got.airborne, c.airborne);
        EXPECT_EQ(got.phaseGroup, c.group);
        EXPECT_EQ(got.phaseActive, 1);
        EXPECT_EQ(got.index, 0);
        EXPECT_EQ(CameraMode, c.cameraMode);
        EXPECT_EQ(CameraTargetX, c.cameraTargetX);
        EXPECT_EQ(BossPhaseTable[0].life, c.tableLife);
        EnemyRecord want = Expected(got);
        EXPECT_EQ(memcmp(&got, &want, sizeof want), 0) << "a field outside the placement is not zero";
    }
    BossDefeatTimer = 0;
}

TEST_F(BossSpawnTest, BossPracticeWritesNoTableAndRunsNoPhases)
{
    ExtraMode = ExtraModeBossPractice;
    StageNumber = 2;
    BossRaxPhaseTable();
    BossPhaseRow before[BossPhaseRowCount];
    memcpy(before, BossPhaseTable, sizeof before);
    SpawnStageBoss(0);
    EXPECT_EQ(EnemyRecords[0].typeId, EnemyTypeBossGol);
    EXPECT_EQ(EnemyRecords[0].phaseActive, 0);
    EXPECT_EQ(memcmp(before, BossPhaseTable, sizeof before), 0);
}

// A record other than 0 takes the boss but no phases; a record outside the array is refused.
TEST_F(BossSpawnTest, OnlyRecordZeroRunsPhasesAndOtherRecordsStayInBounds)
{
    StageNumber = 0;
    SpawnStageBoss(3);
    EXPECT_EQ(EnemyRecords[3].typeId, EnemyTypeBossMip);
    EXPECT_EQ(EnemyRecords[3].index, 3);
    EXPECT_EQ(EnemyRecords[3].phaseActive, 0);
    EXPECT_EQ(BossPhaseTable[0].life, 0);
    SpawnStageBoss(EnemyRecordCount);
    SpawnStageBoss(-1);
    EXPECT_EQ(EnemyRecords[0].state, EnemyStateFree);
}

}  // namespace

namespace {

using NoBossStageTest = EnemyPictureTest;

// Stages 7 and 8 leave a live record 0 of type 0: a frame of the enemies runs over it and draws
// nothing for it.
TEST_F(NoBossStageTest, TheEmptyBossRecordRunsAndDrawsNothing)
{
    StageNumber = 7;
    SpawnStageBoss(0);
    UpdateEnemies();
    TestTraceDraws(1);
    DrawEnemies();
    EXPECT_EQ(TestCountTracedDraws(), 0);
    TestTraceDraws(0);
    EXPECT_EQ(EnemyRecords[0].state, EnemyStateGround);
    StageNumber = 1;
}

}  // namespace
