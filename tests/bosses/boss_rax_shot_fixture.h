// The stage-1 boss's shots in its arena, the boss itself held still: shots fired as the boss fires
// them, from the action and at the place given, then stepped through the real frame.
#pragma once
#include "bosses/rax/rax_shots.h"
#include "tests/bosses/boss_shot_fixture.h"

struct BossRaxShotTest : BossShotTest {
    void SetUp() override
    {
        SetUpShots(1);
        Quiet();
    }
    // The player out of reach far behind the boss.
    static void Quiet()
    {
        BossShotTest::Quiet();
        PlacePlayer(Boss().E_X - 700, Boss().E_Y);
    }
    // A shot fired from where the boss stands, up in the air clear of terrain.
    static ShotRecord* FireHigh(uint8_t action, int pattern, uint8_t facing = 0)
    {
        return Fire(action, facing, pattern, Boss().E_X, HighUp());
    }
    static float HighUp() { return Boss().E_Y - 200; }
};
