// The enemy half of the shot array full: 512 live shots (a third riding on attacking fuzzballs, a
// third flying straight, a third falling and rolling on the terrain) stepped by UpdateEnemyShots
// against a player standing among them, for a minute of frames. Shots that end are refilled
// outside the timed part. It is set against the 1 ms that the whole logic of a boss fight may take.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <vector>
#include "bench/bench_ratio.h"
#include "bench/data_folder.h"
#include "core/core.h"
#include "enemies/enemy_types.h"
#include "platform/random.h"
#include "player/player.h"
#include "stage/stage.h"
#include "support/wall_clock.h"
#include "tools/scenerunner/scene_runner.h"

namespace {
void MakeShooters()
{
    for (int i = 0; i < EnemyRecordCount; i++) {
        EnemyRecord& e = EnemyRecords[i];
        e = {};
        e.typeId = EnemyTypeWhiteFuzzball;
        e.index = (int16_t)i;
        e.state = EnemyStateAttack;
        e.action = 6;
        e.frame = 6;
        e.E_X = Player.x - 320 + 10.0f * (float)i;
        e.E_Y = Player.y - 40;
    }
}

void FillShot(int record)
{
    ShotRecord& s = ShotArray[record];
    int n = record - EnemyShotFirst;
    s = {};
    s.owner = ShotOwnerEnemy;
    s.active = 1;
    s.recordIndex = (uint16_t)record;
    s.shooterIndex = 999;
    s.width = s.height = 40;
    s.moves = 1;
    switch (n % 3) {
    case 0:   // the bite riding on a lunging fuzzball
        s.shooterType = EnemyTypeWhiteFuzzball;
        s.kind = 6;
        s.moves = 0;
        s.shooterIndex = (uint16_t)(n / 3 % EnemyRecordCount);
        s.spawnFrame = 6;
        break;
    case 1: {   // a small shot flying straight
        s.shooterType = EnemyTypeRedFuzzball;
        s.kind = 7;
        s.width = s.height = 16;
        int angle = (n * 37) % HalfDegreeTurn;
        s.angle = (uint16_t)angle;
        s.vx = CosTable[angle];
        s.vy = NegSinTable[angle];
        s.x = Player.x + (float)(n % 40) * 10 - 200;
        s.y = Player.y - 150 + (float)(n % 13) * 20;
        break;
    }
    default:   // a boulder falling onto the floor and rolling along it
        s.shooterType = EnemyTypeWhiteFuzzball;
        s.kind = 11;
        s.width = s.height = 128;
        s.pointHit = s.piercing = s.falling = 1;
        s.vx = (n % 2) ? 0.5f : -0.5f;
        s.x = Player.x - 400 + (float)(n % 50) * 16;
        s.y = Player.y - 200;
        break;
    }
    for (int i = 0; i < ShotHistoryLength; i++) {
        s.xHistory[i] = (int16_t)s.x;
        s.yHistory[i] = (int16_t)s.y;
    }
}

void BM_FullEnemyShots(benchmark::State& state)
{
    if (!StartUnrasterizedGame(state)) return;
    std::vector<double> times;
    times.reserve(3600);
    for (auto _ : state) {
        StartStageRun(1, 1);
        RunMainLoopFrame();   // the stage's first frame reads the area and places the player
        SeedRandom(0);
        MakeShooters();
        times.clear();
        for (int frame = 0; frame < 3600; frame++) {
            for (int r = EnemyShotFirst; r < ShotCapacity; r++)
                if (ShotArray[r].active == 0) FillShot(r);
            // The player stays open to hits so every frame runs the damage and reactions too.
            Player.LIFE = 500;
            Player.muteki = 0;
            Player.state = PlayerStateStand;
            G_TIME++;
            double start = WallMicroseconds();
            for (int r = EnemyShotFirst; r < ShotCapacity; r++) {
                ShotRecord& s = ShotArray[r];
                if (s.active == 0) continue;
                for (int i = ShotHistoryLength - 1; i >= 4; i--) {
                    s.xHistory[i] = s.xHistory[i - 4];
                    s.yHistory[i] = s.yHistory[i - 4];
                }
                for (int i = 0; i < 4; i++) {
                    s.xHistory[i] = (int16_t)s.x;
                    s.yHistory[i] = (int16_t)s.y;
                }
                UpdateEnemyShots(s);
            }
            times.push_back(WallMicroseconds() - start);
        }
    }
    ReportLogicFrames(state, times);
    EndUnrasterizedGame();
}
BENCHMARK(BM_FullEnemyShots)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
}   // namespace
