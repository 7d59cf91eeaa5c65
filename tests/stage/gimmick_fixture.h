// A bare area with the game's records cleared, for the gimmick tests: placements are added to
// area 0, built, and stepped frame by frame with the player placed as data.
#pragma once
#include <gtest/gtest.h>
#include <cstring>
#include "core/core.h"
#include "core/resources.h"
#include "enemies/enemies.h"
#include "frontend/frontend.h"
#include "map_fixture.h"
#include "player/player.h"
#include "render/render.h"
#include "stage/gimmicks.h"
#include "stage/stage.h"
#include "stage/story/story.h"

// The records and clocks the gimmicks read, cleared, with a 200 x 40 chip area 0 current.
inline void ResetGimmickWorld()
{
    SetPlayerPhysics();
    ClearMapTables();
    memset(&Player, 0, sizeof Player);
    memset(OneShotLineFlags, 0, sizeof OneShotLineFlags);
    memset(CollectibleFlags, 0, sizeof CollectibleFlags);
    memset(GimmickTable, 0, sizeof GimmickTable);
    SceneNumber = SceneStage;
    ExtraMode = ExtraModeNone;
    HintsEnabled = 0;
    PointTotal = 0;
    SkillGauge = 0;   // a full gauge spawns no orbs
    ResetStageState();
    // Past the stage's intro at normal speed, the player in the air at the map's corner.
    InputRoutingMode = RoutingNormal;
    SlowMotion = SlowMotionPhase = 0;
    G_TIME = 100;
    RealFrameCount = 0;
    CameraX = CameraY = 0;
    WaterSurfaceLimit = 0;
    TerrainSinkFlag = 0;
    GimmickHitBoxCount = 0;
    Player.x = Player.y = 0;
    Player.slopenum = 255;
    Player.jumpf = 1;
    AreaTable[0].SizeX = 200;
    AreaTable[0].SizeY = 40;
    SetCurrentAreaFigures();
}

struct GimmickTest : testing::Test {
    void SetUp() override { ResetGimmickWorld(); }
    // Adds a placement to area 0; returns its record index.
    static int Place(int type, int trait, int x, int y, int facing = 0)
    {
        int i = GimmickPlacementCount[0]++;
        GimmickPlacementTable[0][i] = {(uint8_t)type, (uint8_t)trait, {0, 0}, x, y, (uint8_t)facing, {0, 0, 0}};
        return i;
    }
    static int Line(int type, int x1, int y1, int x2, int y2)
    {
        int index = AddLine(0, type, x1, y1, x2, y2, 255, 255);
        SetCurrentAreaFigures();
        return index;
    }
    static void Build()
    {
        SetCurrentAreaFigures();
        BuildAreaGimmicks(0);
    }
    // Frames at normal speed: every one is a step.
    static void Frames(int n)
    {
        for (int i = 0; i < n; i++) {
            UpdateGimmicks();
            G_TIME++;
        }
    }
    // The player's feet on line k at x, standing.
    static void StandOn(int k, float x, float y)
    {
        Player.x = x;
        Player.y = y;
        Player.jumpf = 0;
        Player.slopef = 1;
        Player.slopenum = (uint16_t)k;
    }
    static void InAir()
    {
        Player.jumpf = 1;
        Player.slopef = 0;
        Player.slopenum = 255;
    }
    static int HitBoxes(int kind, int number)
    {
        int n = 0;
        for (int i = 0; i < GimmickHitBoxCount && i < GimmickHitBoxTraceLength; i++)
            n += GimmickHitBoxTrace[i].kind == kind && GimmickHitBoxTrace[i].number == number;
        return n;
    }
    static TerrainLine& L(int k) { return AreaTable[0].lines[k]; }
};
