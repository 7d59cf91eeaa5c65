// The attack objects' hit steps at full load: all 256 player records live, drifting to and fro
// under 64 live enemies, half of them testing a 32-line area's terrain every frame. Case 0: none
// touches an enemy (the tests alone). Case 1: every object lies on an enemy and hits it, the
// objects and enemies placed afresh before each frame, so every timed frame carries 256 hits.
// The figure is the terrain and hit steps of every object per frame, set against the 1 ms that
// the whole logic of a boss fight may take.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstring>
#include <vector>
#include "bench/bench_ratio.h"
#include "core/core.h"
#include "enemies/enemies.h"
#include "platform/random.h"
#include "player/player.h"
#include "stage/stage.h"
#include "support/wall_clock.h"

namespace {
// Walls and ledges well away from the objects' band, so every test runs and none collides.
void BuildArea()
{
    memset(&AreaTable[0], 0, sizeof AreaTable[0]);
    AreaTable[0].SizeX = 100;
    AreaTable[0].SizeY = 30;
    for (int i = 0; i < 32; i++) {
        TerrainLine& line = AreaTable[0].lines[i];
        bool wall = i % 2 == 1;
        line.TYPE = wall ? LineLeft : LineTop;
        line.X1 = 3000 + 64 * i;
        line.X2 = wall ? line.X1 : line.X1 + 48;
        line.Y1 = wall ? 500 : 800;
        line.Y2 = 800;
        line.prevLine = line.nextLine = 255;
    }
    AreaTable[0].lineCount = 32;
    AreaCount = 1;
    AreaNumber = 0;
    SetCurrentAreaFigures();
}

constexpr float ClearOfObjectsY = 100, AmongObjectsY = 400;

void PlaceEnemies(float y)
{
    memset(EnemyRecords, 0, sizeof EnemyRecords);
    EnemyCapacity = EnemyRecordCount;
    for (int i = 0; i < EnemyRecordCount; i++) {
        EnemyRecord& e = EnemyRecords[i];
        e.typeId = EnemyTypeWhiteFuzzball;
        e.state = EnemyStateGround;
        e.E_X = 40.0f * (float)i;
        e.E_Y = y;
        e.E_LIFE = 100;
        e.index = (int16_t)i;
    }
}

// Case 1 lays the objects over the enemies' row, four to an enemy.
void PlaceObjects(bool onEnemies)
{
    memset(ShotArray, 0, sizeof ShotArray);
    for (int i = 0; i < PlayerShotCount; i++) {
        ShotRecord& o = ShotArray[i];
        o.active = 1;
        o.kind = (uint8_t)(8 + i % 69);
        o.x = onEnemies ? 40.0f * (float)(i % EnemyRecordCount) : 10.0f * (float)i;
        o.y = AmongObjectsY;
        o.vx = i % 3 == 0 ? 0.0f : 1.5f;
        o.width = o.height = 48;
        o.pointHit = (uint8_t)(i % 4 == 0);
        o.age = 5;
        o.facing = (uint8_t)(i % 2);
        o.groundLine = NoLine;
    }
}

void BM_AttackObjectHits(benchmark::State& state)
{
    BuildTrigTables();
    memset(&Player, 0, sizeof Player);
    Player.LIFE = 500;
    Player.x = 1000;
    Player.y = 400;
    for (int kind = 0; kind < PlayerActionCount; kind++) {
        Player.PlayerActionTable[kind].damage = 10;
        Player.PlayerActionTable[kind].shotHitsTerrain = (uint8_t)(kind % 2);
    }
    BuildArea();
    std::vector<double> times;
    times.reserve(3600);
    bool hitting = state.range(0) == 1;
    int hits = 0;
    long enemiesHit = 0;
    for (auto _ : state) {
        SeedRandom(0);
        PlaceEnemies(hitting ? AmongObjectsY : ClearOfObjectsY);
        PlaceObjects(hitting);
        times.clear();
        for (int frame = 0; frame < 3600; frame++) {
            if (hitting && frame > 0) {
                for (int i = 0; i < PlayerShotCount; i++) hits += ShotArray[i].active != 1;
                for (const EnemyRecord& e : EnemyRecords) enemiesHit += e.E_LIFE < 100;
                PlaceEnemies(AmongObjectsY);
                PlaceObjects(true);
            }
            // The objects sway by a few pixels, as riding objects follow their player.
            float sway = (float)((frame / 30) % 2 == 0 ? 2 : -2);
            for (int i = 0; i < PlayerShotCount; i++) {
                ShotRecord& o = ShotArray[i];
                o.xHistory[0] = (int16_t)o.x;
                o.yHistory[0] = (int16_t)o.y;
                o.x += sway;
            }
            double start = WallMicroseconds();
            for (int i = 0; i < PlayerShotCount; i++)
                if (ShotArray[i].active) RunPlayerAttackObjectHits(ShotArray[i]);
            times.push_back(WallMicroseconds() - start);
        }
        for (int i = 0; i < PlayerShotCount; i++) hits += ShotArray[i].active != 1;
    }
    ReportLogicFrames(state, times);
    state.counters["objects_stopped"] = hits;
    state.counters["enemies_hurt_per_frame"] = enemiesHit / 3600.0;
}
BENCHMARK(BM_AttackObjectHits)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
}   // namespace
