// Shared set-up of the effect tests: an empty pool, normal speed, and a boss of a known type.
#pragma once
#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include "core/core.h"
#include "enemies/enemies.h"
#include "platform/random.h"
#include "player/player.h"
#include "render/render.h"

// A damping factor per quarter step over the four quarter steps of a normal frame.
inline float P4(float d)
{
    return d * d * d * d;
}

struct EffectTest : testing::Test {
    void SetUp() override
    {
        BuildTrigTables();
        ClearEffectRecords();
        memset(AmbientEffects, 0, sizeof AmbientEffects);
        memset(EnemyRecords, 0, sizeof EnemyRecords);
        memset(ShotArray, 0, sizeof ShotArray);
        memset(GaugeSlots, 0, sizeof GaugeSlots);
        memset(&SpecialState, 0, sizeof SpecialState);
        Player = {};
        SlowMotion = SlowMotionPhase = GlobalHitStop = 0;
        ScreenShakeCounter = 0;
        savedRow = EnemyTypeTable[EnemyTypeBossGol];
        EnemyTypeTable[EnemyTypeBossGol].hitOffsetX = 10;
        EnemyTypeTable[EnemyTypeBossGol].hitOffsetY = -20;
        EnemyRecord& boss = EnemyRecords[0];
        boss.typeId = EnemyTypeBossGol;
        boss.state = EnemyStateGround;
        boss.E_X = 400;
        boss.E_Y = 300;
        SeedRandom(0);
    }
    void TearDown() override
    {
        EnemyTypeTable[EnemyTypeBossGol] = savedRow;
    }
    // Marks records first..last live as other modules would, by hand.
    static void MarkLive(int first, int last)
    {
        for (int i = first; i <= last; i++) Effects[i].active = 1;
    }
    static int LiveIn(EffectRange range)
    {
        int n = 0;
        for (int i = range.first; i <= range.last; i++) n += Effects[i].active != 0;
        return n;
    }
    // How many numbers run draws from the generator, seeded with 0 first.
    static int DrawsMadeBy(const std::function<void()>& run)
    {
        SeedRandom(0);
        run();
        int next[3] = {RandomInt(1 << 30), RandomInt(1 << 30), RandomInt(1 << 30)};
        SeedRandom(0);
        int window[3] = {RandomInt(1 << 30), RandomInt(1 << 30), RandomInt(1 << 30)};
        for (int draws = 0; draws < 10000; draws++) {
            if (window[0] == next[0] && window[1] == next[1] && window[2] == next[2]) return draws;
            window[0] = window[1];
            window[1] = window[2];
            window[2] = RandomInt(1 << 30);
        }
        return -1;
    }
    EnemyTypeRow savedRow;
};
