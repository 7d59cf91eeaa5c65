// A boss's shots in its arena with the boss itself held still: shots fired as the boss fires
// them, from the action and at the place given, then stepped through the real frame.
#pragma once
#include <vector>
#include "enemies/enemy_shots.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "render/render.h"
#include "tests/bosses/boss_fight_fixture.h"

inline void BossStandsStill(EnemyRecord&)
{
}

struct BossShotTest : BossFightTest {
    static constexpr int BossSettles = 90;
    static constexpr float OpenAirX = 600, OpenAirY = 200;

    // The boss of the stage placed and settled, its own steps replaced by standing still, the
    // player unhurtable in practice, no shot left.
    void SetUpShots(int stage)
    {
        SetUpShots(stage, BossSettles);
    }
    // The same, the boss given its own number of frames to settle.
    void SetUpShots(int stage, int settles)
    {
        BossFightTest::SetUp();
        StartFight(stage, settles);
        UseBossSteps(BossStandsStill, BossStandsStill);
        Quiet();
    }
    void TearDown() override
    {
        Difficulty = 0;
        BossFightTest::TearDown();
    }
    // No shot left, no slow motion or hit stop, the player out of reach on the far side.
    static void Quiet()
    {
        ClearAllShots();
        SlowMotion = SlowMotionPhase = 0;
        GlobalHitStop = 0;
        Boss().hitStop = 0;
        PlacePlayer(64, Boss().E_Y);
    }
    // A shot as the boss fires it from the action at the point, facing the way given: the first
    // record the spawn placed, or null when none was placed.
    static ShotRecord* Fire(uint8_t action, uint8_t facing, int pattern, float x, float y)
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
    // The same from a point in the open air mid-arena, well above the floor.
    static ShotRecord* Fire(uint8_t action, uint8_t facing, int pattern)
    {
        return Fire(action, facing, pattern, OpenAirX, OpenAirY);
    }
    // A shot fired facing right in the middle of the view.
    static ShotRecord* FireInView(uint8_t action, int pattern)
    {
        return Fire(action, 0, pattern, CameraX + 400, CameraY + 200);
    }
    static int FirstFreeShot()
    {
        for (int i = EnemyShotFirst; i < ShotCapacity; i++)
            if (ShotArray[i].active == 0) return i;
        return -1;
    }
    // Live enemy shots, of one kind and one phase when given.
    static int LiveShots(int kind = -1, int active = -1)
    {
        int n = 0;
        for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
            const ShotRecord& s = ShotArray[i];
            if (s.active != 0 && (kind < 0 || s.kind == kind) && (active < 0 || s.active == active)) n++;
        }
        return n;
    }
    static ShotRecord* FirstShot(int kind, int active)
    {
        for (int i = EnemyShotFirst; i < ShotCapacity; i++)
            if (ShotArray[i].kind == kind && ShotArray[i].active == active) return &ShotArray[i];
        return nullptr;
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
    // The draws one call of the boss's shot drawing makes.
    static std::vector<DrawTraceEntry> Draws(void (*draw)(ShotRecord& shot), ShotRecord& shot)
    {
        TestTraceDraws(1);
        draw(shot);
        std::vector<DrawTraceEntry> draws;
        for (int i = 0; i < TestCountTracedDraws(); i++) draws.push_back(*TestTracedDraw(i));
        TestTraceDraws(0);
        return draws;
    }
    // Frames until the shot's phase leaves the one it has; the age it had on the frame it changed,
    // or -1 when it kept it through the limit.
    int AgeWhenStateChanges(ShotRecord& shot, int limit)
    {
        uint8_t state = shot.active;
        for (int f = 0; f < limit; f++) {
            int32_t age = shot.age;
            RunFight(1);
            if (shot.active != state) return age;
        }
        return -1;
    }
};
