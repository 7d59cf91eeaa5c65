// The stage-4 boss's summons on the sample data, compared with reference pictures: the serpent
// of its first row swimming in a wave, and the frame of limbs of its third row assembling. The
// test holds the boss in place (its own steps would ride and command the summons) and drives its
// phase by hand.
#include <cstring>
#include "bosses/bosses.h"
#include "enemies/enemy_type_table.h"
#include "enemies/enemy_types.h"
#include "tests/stage_picture_fixture.h"

namespace {
void HoldStill(EnemyRecord&)
{
}

struct BossSummonPictureTest : StagePictureTest {
    EnemyTypeModule bossModule{};

    void SetUp() override
    {
        StagePictureTest::SetUp();
        bossModule = EnemyTypeModules[EnemyTypeBossKav];
        EnemyTypeModules[EnemyTypeBossKav].act = HoldStill;
        EnemyTypeModules[EnemyTypeBossKav].attack = HoldStill;
        StartSampleStage(4);
        for (int i = 0; i < EnemyRecordCount; i++) EnemyRecords[i].state = EnemyStateFree;
        // Only a boss spawn writes the phase rows; these pictures show the summons without a
        // declaration's backdrop or title, whatever boss an earlier test in the process spawned.
        memset(BossPhaseTable, 0, sizeof BossPhaseTable);
    }
    void TearDown() override
    {
        EnemyTypeModules[EnemyTypeBossKav] = bossModule;
        StagePictureTest::TearDown();
    }
    // The boss at the middle of the view, on its phase row, its summons cleared.
    static EnemyRecord& Boss(uint8_t row, uint8_t phaseGroup, int16_t param)
    {
        GaugeSlots[GaugeSlotBossPhase].active = 1;
        GaugeSlots[GaugeSlotBossPhase].row = row;
        EnemyRecord& boss = EnemyRecords[0];
        boss = {};
        boss.typeId = EnemyTypeBossKav;
        boss.state = EnemyStateGround;
        boss.phaseGroup = phaseGroup;
        boss.param = param;
        boss.speedParam = 1;
        boss.E_TIME = 60;
        boss.E_X = CameraX + 400;
        boss.E_Y = CameraY + 200;
        boss.E_LIFE = 9000;
        boss.placementIndex = 999;
        return boss;
    }
    static void Summon(int index, int16_t param, float x, float y)
    {
        EnemyRecord& e = EnemyRecords[index];
        e = {};
        e.typeId = EnemyTypeBossKavSummon;
        e.index = (int16_t)index;
        e.state = EnemyStateSpawned;
        e.param = param;
        e.E_X = x;
        e.E_Y = y;
        e.E_LIFE = 9000;
        e.placementIndex = 999;
    }
    static void Frames(int count)
    {
        for (int i = 0; i < count; i++) {
            EnemyRecords[0].E_TIME = EnemyRecords[0].E_TIME < 60 ? 60 : EnemyRecords[0].E_TIME;
            RunMainLoopFrame();
        }
    }
};
}   // namespace

TEST_F(BossSummonPictureTest, SerpentWavesAndLimbsAssemble)
{
    // The head swims up its wave from low in the view; the body hangs below it.
    EnemyRecord& boss = Boss(0, 4, 0);
    boss.E_Y = CameraY + 260;
    for (int k = 1; k <= 16; k++) Summon(k, (int16_t)(16 - k), boss.E_X - 40.0f * (16 - k), boss.E_Y);
    Frames(12);
    EXPECT_EQ(EnemyRecords[16].state, EnemyStateGround) << "settled";
    EXPECT_EQ(EnemyRecords[1].subPattern, 12 * 15);
    for (int k = 1; k < 16; k++) {
        float dx = EnemyRecords[k].E_X - EnemyRecords[k + 1].E_X, dy = EnemyRecords[k].E_Y - EnemyRecords[k + 1].E_Y;
        EXPECT_NEAR(dx * dx + dy * dy, 96.0f * 96.0f, 1.0f) << k;
    }
    ExpectNextFrameMatches("boss_summon_serpent.png", [] { RunMainLoopFrame(); });

    for (int i = 0; i < EnemyRecordCount; i++) EnemyRecords[i].state = EnemyStateFree;
    EnemyRecord& frame = Boss(2, 2, 1);
    for (int k = 1; k <= 22; k++) Summon(k, (int16_t)(k - 1), frame.E_X, frame.E_Y + 120);
    Frames(90);
    EXPECT_EQ(EnemyRecords[22].frame, 64);
    ExpectNextFrameMatches("boss_summon_limbs.png", [] { RunMainLoopFrame(); });
}
