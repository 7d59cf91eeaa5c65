// The stage-1 boss's shots in its arena, the boss itself held still: shots fired as the boss fires
// them, from the action and at the place given, then stepped through the real frame.
#pragma once
#include <cstring>
#include "bosses/boss_rax_shots.h"
#include "platform/testing.h"
#include "tests/bosses/boss_fight_fixture.h"

inline void BossRaxStandStill(EnemyRecord&)
{
}

struct BossRaxShotTest : BossFightTest {
    static constexpr int BossSettles = 90;

    void SetUp() override
    {
        BossFightTest::SetUp();
        EnterBossArena(1);
        Player.LIFE = 9999;
        RunFight(BossSettles);
        UseBossSteps(BossRaxStandStill, BossRaxStandStill);
        Quiet();
    }
    void TearDown() override
    {
        Difficulty = 0;
        BossFightTest::TearDown();
    }
    // No shot left, no slow motion or hit stop, the player out of reach.
    static void Quiet()
    {
        ClearAllShots();
        SlowMotion = SlowMotionPhase = 0;
        GlobalHitStop = 0;
        Boss().hitStop = 0;
        PlacePlayer(Boss().E_X - 700, Boss().E_Y);
    }
    // A shot as the boss fires it from the action at the point, facing the way given; its record,
    // or null when none was placed.
    static ShotRecord* Fire(uint8_t action, int pattern, float x, float y, uint8_t facing = 0)
    {
        EnemyRecord copy = ShotCopyOf(Boss(), action);
        copy.facing = facing;
        copy.E_X = x;
        copy.E_Y = y;
        int index = FirstFreeShot();
        if (index < 0) return nullptr;
        SpawnEnemyShot(copy, pattern, 0);
        return ShotArray[index].active != 0 ? &ShotArray[index] : nullptr;
    }
    // A shot fired from where the boss stands, up in the air clear of terrain.
    static ShotRecord* FireHigh(uint8_t action, int pattern, uint8_t facing = 0)
    {
        return Fire(action, pattern, Boss().E_X, HighUp(), facing);
    }
    static float HighUp() { return Boss().E_Y - 200; }
    static int FirstFreeShot()
    {
        for (int i = EnemyShotFirst; i < ShotCapacity; i++)
            if (ShotArray[i].active == 0) return i;
        return -1;
    }
    static int LiveShots(int kind)
    {
        int n = 0;
        for (int i = EnemyShotFirst; i < ShotCapacity; i++)
            if (ShotArray[i].active != 0 && ShotArray[i].kind == kind) n++;
        return n;
    }
    static bool SoundStarted(int id)
    {
        static SoundTraceEntry trace[256];
        int traced = TestReadSoundTrace(trace, 256);
        for (int i = 0; i < traced; i++)
            if (trace[i].operation == SoundTraceStart && trace[i].handle >= 0 && trace[i].handle == SoundEffectHandles[id])
                return true;
        return false;
    }
};
