// Flying attack objects filled by hand and run frame by frame, at normal speed or in slow motion
// (one tick in four frames), with the camera at the world's origin and the player at (100, 300)
// facing right. The player's tables stay empty, so a follow-up spawn lands exactly where its copy
// of the player stood.
#pragma once
#include "tests/player/attack_hit_fixture.h"

struct AttackMotionTest : AttackHitTest {
    int frame = 0;   // frames run since the slow motion was chosen
    void SetUp() override
    {
        AttackHitTest::SetUp();
        CameraX = CameraY = 0;
        LockedEnemy = 999;
        water = 0;
        frame = 0;
    }
    // A live flying object in record slot, at rest at (x, y).
    static ShotRecord& Flying(int slot, int kind, float x = 400, float y = 200, int active = 1)
    {
        ShotRecord& o = Object(slot, kind, x, y);
        o.active = (uint8_t)active;
        o.moves = 1;
        o.age = 0;
        return o;
    }
    // Normal speed, or slow motion from a tick on.
    void Slowed(bool slowed)
    {
        SlowMotion = slowed ? 1000 : 0;
        SlowMotionPhase = 0;
        frame = 0;
    }
    // One frame of the object through the driver's update (motion, hits, age), then the next
    // frame's slow-motion phase.
    void Update(ShotRecord& o)
    {
        ClearSoundEffectFlags();
        UpdatePlayerAttackObject(o);
        frame++;
        SlowMotionPhase = SlowMotion > 0 ? frame % 4 : 0;
    }
    // Frames until the object ends (its last update counted), at most limit.
    int UpdatesUntilEnd(ShotRecord& o, int limit)
    {
        for (int n = 1; n <= limit; n++) {
            Update(o);
            if (o.active == 0) return n;
        }
        return -1;
    }
    // Player records of the kind other than the one given.
    static int CountObjects(int kind, int except = -1)
    {
        int n = 0;
        for (int i = 0; i < PlayerShotCount; i++)
            if (i != except && ShotArray[i].active && ShotArray[i].kind == kind) n++;
        return n;
    }
};
