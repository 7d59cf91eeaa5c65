// Shared set-up of the effect controller tests: an empty pool and fire trace, the boss in a
// running phase, the normal difficulty, and helpers to place a controller and run its life out.
#pragma once
#include <vector>
#include "bosses/bosses.h"
#include "frontend/frontend.h"
#include "render/effects/effect_rules.h"
#include "stage/stage.h"
#include "stage/story/story.h"
#include "tests/render/effect_fixture.h"

struct ControllerTest : EffectTest {
    void SetUp() override
    {
        EffectTest::SetUp();
        ClearControllerFires();
        Difficulty = 0;
        ExtraMode = 0;
        BOSS_BATTLETIME = 0;
        StageNumber = 0;
        MapWidth = 1600;
        MapHalfWidth = 800;
        MosaicTimer = 0;
        CameraMode = 0;
        SlowMotion = 0;
        Config.seVolume = 10;
        ClearSoundEffectFlags();
        GaugeSlots[GaugeSlotBossPhase].active = 1;
    }
    void TearDown() override
    {
        Difficulty = 0;
        ExtraMode = 0;
        BOSS_BATTLETIME = 0;
        EffectTest::TearDown();
    }
    // A controller record placed by hand, as its spawner leaves it.
    static EffectRecord& Place(int index, int type, int life, int param = 0, int angle = 0)
    {
        EffectRecord& e = Effects[index];
        e = {};
        e.active = 1;
        e.type = (uint16_t)type;
        e.life = life;
        e.param = param;
        e.angle = (uint16_t)angle;
        e.x = 300;
        e.y = 200;
        return e;
    }
    // Runs frames until the record at index is freed (or the limit passes); returns the life
    // value at which each shot of the trace was fired, read from the record before each frame.
    static std::vector<int> FireLives(int index, int frames = 20000)
    {
        std::vector<int> lives;
        for (int f = 0; f < frames && Effects[index].active; f++) {
            int life = Effects[index].life;
            int before = ControllerFireCount;
            UpdateEffects();
            for (int k = before; k < ControllerFireCount; k++) lives.push_back(life);
        }
        return lives;
    }
    static std::vector<ControllerFire> Fires()
    {
        int n = ControllerFireCount < ControllerFireCapacity ? ControllerFireCount : ControllerFireCapacity;
        return std::vector<ControllerFire>(ControllerFires, ControllerFires + n);
    }
    static int LiveOfType(int type)
    {
        int n = 0;
        for (const EffectRecord& e : Effects) n += e.active && e.type == type;
        return n;
    }
};
