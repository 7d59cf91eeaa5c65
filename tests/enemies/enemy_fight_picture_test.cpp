// The fight on the sample data's stage 1, compared with reference pictures: a struck fuzzball
// flying back, a defeated one's explosion, the rolling boulder and the wildfire's debris.
#include "core/resources.h"
#include "enemies/enemy_types.h"
#include "tests/stage_picture_fixture.h"

namespace {
struct EnemyFightPictureTest : StagePictureTest {
    void SetUp() override
    {
        StagePictureTest::SetUp();
        StartSampleStage(1);
    }
    // The shot array's driver is not part of this picture: the test steps the enemy shots itself.
    static void RunFightFrames(int count)
    {
        for (int i = 0; i < count; i++) {
            RunMainLoopFrame();
            for (int s = EnemyShotFirst; s < ShotCapacity; s++)
                if (ShotArray[s].active && ShotArray[s].owner == ShotOwnerEnemy) UpdateEnemyShots(ShotArray[s]);
        }
    }
    static void Fuzzball(int index, float x, float y, uint8_t state, int16_t life)
    {
        EnemyRecord& e = EnemyRecords[index];
        e = {};
        e.typeId = EnemyTypeWhiteFuzzball;
        e.index = (int16_t)index;
        e.state = state;
        e.E_X = x;
        e.E_Y = y;
        e.E_LIFE = life;
        e.placementIndex = 999;
        e.airborne = 1;
        for (int i = 0; i < EnemyHistoryLength; i++) {
            e.trailX[i] = x;
            e.trailY[i] = y;
        }
    }
    static ShotRecord& Hazard(int record, uint8_t kind, float x, float y)
    {
        ShotRecord& s = ShotArray[record];
        s = {};
        s.owner = ShotOwnerEnemy;
        s.active = 1;
        s.shooterType = EnemyTypeWhiteFuzzball;
        s.kind = kind;
        s.x = x;
        s.y = y;
        s.moves = 1;
        s.shooterIndex = 999;
        s.recordIndex = (uint16_t)record;
        const FrameRow& row = FrameTable[TypeSlotMap[EnemyTypeWhiteFuzzball]][kind][0];
        s.width = row.shotWidth;
        s.height = row.shotHeight;
        WhiteFuzzballShotInit(s, 99);
        for (int i = 0; i < ShotHistoryLength; i++) {
            s.xHistory[i] = (int16_t)s.x;
            s.yHistory[i] = (int16_t)s.y;
        }
        return s;
    }
};
}   // namespace

TEST_F(EnemyFightPictureTest, KnockBackExplosionBoulderAndDebris)
{
    for (int s = EnemyShotFirst; s < ShotCapacity; s++) ShotArray[s].active = 0;
    for (int i = 1; i < EnemyRecordCount; i++) EnemyRecords[i].state = EnemyStateFree;
    Player.x = CameraX + 200;
    float floor = Player.y;
    // A fuzzball struck up and away, hanging for its first ticks; one dying on the ground.
    Fuzzball(1, Player.x + 60, floor - 40, EnemyStateKnockback, 20);
    EnemyRecords[1].knockbackKind = 1;
    EnemyRecords[1].E_DX = 0.8f;
    EnemyRecords[1].stunTime = 40;
    Fuzzball(2, Player.x + 420, floor - 80, EnemyStateDefeat, 0);
    EnemyRecords[2].E_TIME = 47;
    EnemyRecords[2].noTerrainTimer = 60;
    ShotRecord& boulder = Hazard(EnemyShotFirst, 11, Player.x + 300, floor - 220);
    boulder.vx = -0.5f;
    for (int i = 0; i < 4; i++) {
        ShotRecord& d = Hazard(EnemyShotFirst + 1 + i, 12, Player.x + 520 + 30 * i, floor);
        d.age = 4 * i;
    }
    RunFightFrames(6);
    EXPECT_EQ(EnemyRecords[1].state, EnemyStateKnockback);
    EXPECT_EQ(EnemyRecords[2].state, EnemyStateFree) << "exploded";
    EXPECT_EQ(ShotArray[EnemyShotFirst].active, 1);

    ExpectNextFrameMatches("enemy_fight_boulder.png", [] { RunFightFrames(1); });
}
