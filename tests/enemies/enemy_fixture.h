// The enemy world reset for a test: empty records and placements, the stage-load type table, the
// player far off, normal speed, no special state, stage 1 area 1 in a wide, tall map without lines. The drawing and
// loading tests add a started kit with the sample data's stage-1 roster loaded.
#pragma once
#include <gtest/gtest.h>
#include <cstring>
#include "bosses/bosses.h"
#include "enemies/enemies.h"
#include "frontend/frontend.h"
#include "platform/images.h"
#include "platform/testing.h"
#include "player/player.h"
#include "render/render.h"
#include "stage/stage.h"
#include "tests/log_text.h"
#include "tests/platform/graphics_fixture.h"
#include "tests/sample_data_fixture.h"

inline void ResetEnemyWorld()
{
    BuildTrigTables();
    memset(EnemyRecords, 0, sizeof EnemyRecords);
    memset(EnemyPlacementTable, 0, sizeof EnemyPlacementTable);
    memset(EnemyPlacementCount, 0, sizeof EnemyPlacementCount);
    memset(EnemyRegistry, 0, sizeof EnemyRegistry);
    memcpy(EnemyTypeTable, EnemyTypeTableInitial, sizeof EnemyTypeTable);
    EnemyCapacity = EnemyRecordCount;
    ENEMY = 0;
    ClearEffectRecords();
    memset(&SpecialState, 0, sizeof SpecialState);
    memset(GaugeSlots, 0, sizeof GaugeSlots);
    Player.x = 5000;
    Player.y = 5000;
    Player.state = PlayerStateStand;
    Player.markTime = 0;
    Player.markedEnemy = 999;
    Player.knockKind = 0;
    Player.stun = 0;
    LockedEnemy = 0;
    Difficulty = 0;
    ExtraMode = ExtraModeNone;
    SceneNumber = SceneStage;
    StageNumber = 1;
    AreaNumber = 1;
    MapHeight = 3200;
    MapWidth = 6400;
    TerrainLineCount = 0;   // no terrain lines: the terrain pass keeps the records inside the map
    StageEventId = 0;
    EVENT_TIME = 0;
    water = 0;
    BOSS_BATTLETIME = 0;
    CameraMode = CameraFollow;
    CameraX = CameraY = 0;
    ScreenShakeCounter = 0;
    SlowMotion = SlowMotionPhase = 0;
    G_TIME = 1;
}

struct EnemyLogicTest : testing::Test {
    void SetUp() override { ResetEnemyWorld(); }
    // The fights leave the frame clock slowed, stopped or in a defeat; the next test starts clean.
    void TearDown() override
    {
        SlowMotion = SlowMotionPhase = 0;
        GlobalHitStop = 0;
        PlayerDefeatTimer = BossDefeatTimer = StageClearTimer = 0;
        InputRoutingMode = RoutingNormal;
        BOSS_BATTLETIME = 0;
    }
    static EnemyRecord& Record(int i) { return EnemyRecords[i]; }
    // Record `index` wiped and made a live enemy of the type, in a state at a time, at (x, y), with
    // the type's full life.
    static EnemyRecord& TestEnemy(int index, uint8_t type, uint8_t state, int32_t time, float x, float y)
    {
        EnemyRecord& e = EnemyRecords[index];
        e = {};
        e.typeId = type;
        e.index = (int16_t)index;
        e.state = state;
        e.E_TIME = time;
        e.E_X = x;
        e.E_Y = y;
        e.E_LIFE = e.lifeMax = (int16_t)EnemyTypeTable[type].life;
        return e;
    }
    // One frame of the framework's act: the act step, then the tick's E_TIME count.
    static void Step(EnemyRecord& e)
    {
        RunEnemyAct(e);
        if (SlowMotionPhase == 0 && e.hitStop == 0) e.E_TIME++;
    }
    static int LiveEnemyShots()
    {
        int n = 0;
        for (int i = EnemyShotFirst; i < ShotCapacity; i++) n += ShotArray[i].active != 0;
        return n;
    }
    static int CountEffects(int type)
    {
        int n = 0;
        for (const EffectRecord& e : Effects) n += e.active && e.type == type;
        return n;
    }
};

// A started kit with the sample data, stage 1's roster loaded (slot 0: the white fuzzball).
struct EnemyPictureTest : GraphicsTest {
    void SetUp() override
    {
        GraphicsTest::SetUp();
        TestRestartLog();   // the log of this test's folder
        InstallSampleData();
        ResetEnemyWorld();
        LoadStageEnemyTypes();
    }
    void TearDown() override
    {
        DeleteAllImages();
        GraphicsTest::TearDown();
    }
};
