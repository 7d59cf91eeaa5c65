#include "tests/enemies/ghost_fixture.h"

namespace {
const float Drift4 = 0.95f * 0.95f * 0.95f * 0.95f;

int CountNewShots(EnemyRecord& e)
{
    int before = GhostTest::LiveEnemyShots();
    GhostTest::Step(e);
    return GhostTest::LiveEnemyShots() - before;
}
}   // namespace

// Every builder fills the slot it is given (the earth spirit's too): the fuzzballs' pose rows, the
// two shot actions with their hit values, and nothing past action 7.
TEST_F(GhostTest, ShotActionsAndPoseRows)
{
    struct Case {
        uint8_t type;
        int action;
        int hitStun, hitStopTime, damage, hitGain, reactParam, terrain;
        float speed;
        int box;
    } cases[] = {
        {EnemyTypeWhiteGhost, 6, 6, 4, 16, 10, 2, 0, 0.0f, 28},     // through walls
        {EnemyTypeWhiteGhost, 7, 12, 4, 8, 8, 2, 0, 0.0f, 16},
        {EnemyTypeRedGhost, 6, 6, 4, 16, 10, 1, 1, 3.0f, 28},       // the spiral's speed
        {EnemyTypeRedGhost, 7, 12, 4, 8, 8, 2, 1, 2.0f, 16},
        {EnemyTypeEarthSpiritOne, 6, 6, 4, 14, 10, 2, 1, 0.0f, 20},
        {EnemyTypeEarthSpiritOne, 7, 12, 4, 16, 10, 2, 1, 0.0f, 20},   // the death burst
    };
    for (const Case& c : cases) {
        for (int slot : {TypeSlotMap[c.type], 13}) {
            memset(ActionTable[slot], 0xff, sizeof ActionTable[slot]);   // leftovers of another stage
            memset(FrameTable[slot], 0xff, sizeof FrameTable[slot]);
            DefineEnemyTypeTables(c.type, slot);
            const ActionRow& row = ActionTable[slot][c.action];
            std::string name = std::to_string(c.type) + " action " + std::to_string(c.action) + " slot " +
                               std::to_string(slot);
            EXPECT_EQ(row.archive, 0) << name;
            EXPECT_EQ(row.imageCount, 10) << name;
            EXPECT_EQ(row.columns, 10) << name;
            EXPECT_EQ(row.rows, 1) << name;
            EXPECT_EQ(row.hitStun, c.hitStun) << name;
            EXPECT_EQ(row.hitStopTime, c.hitStopTime) << name;
            EXPECT_EQ(row.damage, c.damage) << name;
            EXPECT_EQ(row.hitGain, c.hitGain) << name;
            EXPECT_EQ(row.reactParam, c.reactParam) << name;
            EXPECT_EQ(row.spareWord, 1) << name;
            EXPECT_EQ(row.hitReaction, 0) << name;
            EXPECT_EQ(row.shotMoves, 1) << name;
            EXPECT_EQ(row.shotHitsTerrain, c.terrain) << name;
            EXPECT_EQ(row.shotAngle, 0) << name;
            EXPECT_FLOAT_EQ(row.shotSpeed, c.speed) << name;
            for (int f = 0; f < 11; f++) {
                const FrameRow& frame = FrameTable[slot][c.action][f];
                EXPECT_EQ(frame.cellWidth, 80) << name << " frame " << f;
                EXPECT_EQ(frame.cellHeight, 80) << name;
                EXPECT_EQ(frame.pivotX, 40) << name;
                EXPECT_EQ(frame.pivotY, 40) << name;
                EXPECT_EQ(frame.shotOffsetX, 0) << name << ": every shot starts at the centre";
                EXPECT_EQ(frame.shotOffsetY, 0) << name;
                EXPECT_EQ(frame.shotWidth, c.box) << name;
                EXPECT_EQ(frame.shotHeight, c.box) << name;
            }
            EXPECT_EQ(FrameTable[slot][c.action][11].cellWidth, 0) << name;
            for (int a = 0; a < 6; a++) {
                const ActionRow& pose = ActionTable[slot][a];
                EXPECT_EQ(pose.imageCount, a < 3 ? 6 : 1) << name << " pose " << a;
                EXPECT_EQ(pose.hitStun, 24) << name;
                EXPECT_EQ(pose.hitStopTime, 2) << name;
                EXPECT_EQ(pose.damage, 4) << name;
                EXPECT_EQ(pose.reactParam, 3) << name;
                EXPECT_EQ(pose.shotMoves, 0) << name;
                const FrameRow& frame = FrameTable[slot][a][0];
                EXPECT_EQ(frame.duration, 1) << name;
                EXPECT_EQ(frame.cellWidth, 48) << name;
                EXPECT_EQ(frame.pivotX, 24) << name;
                EXPECT_EQ(frame.shotOffsetX, 32) << name;
                EXPECT_EQ(frame.shotWidth, 32) << name;
            }
            const ActionRow empty = {};
            for (int a = 8; a < EnemyActionCount; a++)
                EXPECT_EQ(memcmp(&ActionTable[slot][a], &empty, sizeof empty), 0) << name << " action " << a;
        }
    }
}

// 42 ticks in the spawn wait, then the trait becomes the variant and param the wake flag; the
// spirit guards and floats in every state its Act runs in.
TEST_F(GhostTest, SpawnWaitThenFloat)
{
    for (uint8_t type : {EnemyTypeWhiteGhost, EnemyTypeRedGhost, EnemyTypeEarthSpiritOne}) {
        EnemyRecord& e = Ghost(type, EnemyStateSpawned, 41);
        e.param = 3;   // the placement's trait
        Step(e);
        EXPECT_EQ(e.state, EnemyStateSpawned) << (int)type;
        EXPECT_EQ(e.guardFlash, -2);
        EXPECT_EQ(e.airborne, 1);
        SlowMotion = 10;
        SlowMotionPhase = 2;
        Step(e);
        EXPECT_EQ(e.state, EnemyStateSpawned) << "only on a tick";
        SlowMotion = SlowMotionPhase = 0;
        Step(e);
        EXPECT_EQ(e.state, EnemyStateGround) << (int)type;
        EXPECT_EQ(e.E_TIME, 24 + 1);
        EXPECT_EQ(e.subPattern, 3);
        EXPECT_EQ(e.param, 0);
        EXPECT_EQ(e.action, 0);
        e.state = EnemyStateInert;
        e.guardFlash = 5;
        e.airborne = 0;
        Step(e);
        EXPECT_EQ(e.guardFlash, -2) << "inert too";
        EXPECT_EQ(e.airborne, 1);
    }
}

// The drift of a knock-back dies away by 0.95^4 a frame; the bob turns once in 90 ticks; the red
// ghost and the earth spirit rise 1 px a frame from variant 2. A special state's slow-down leaves
// them at full speed; slow motion moves them once a frame.
TEST_F(GhostTest, DriftBobAndRise)
{
    struct Case {
        const char* name;
        uint8_t type;
        uint8_t state;
        int16_t subPattern;
        int32_t time;
        bool slow;
        float dxAfter, dyAfter;
    } cases[] = {
        // (8 x 24 + 540) mod 720 = 12: -sin 6 degrees
        {"white bob", EnemyTypeWhiteGhost, EnemyStateGround, 0, 24, false, 2 * Drift4, 0.07f * NegSinTable[12]},
        {"white never rises", EnemyTypeWhiteGhost, EnemyStateAir, 2, 0, false, 2 * Drift4, 0.07f * NegSinTable[540]},
        {"red bobs with trait 1", EnemyTypeRedGhost, EnemyStateMove, 1, 45, false, 2 * Drift4, 0.07f * NegSinTable[180]},
        {"red rises with trait 3", EnemyTypeRedGhost, EnemyStateGround, 3, 45, false, 2 * Drift4, -0.25f},
        {"earth rises with trait 2", EnemyTypeEarthSpiritOne, EnemyStateAir, 2, 7, false, 2 * Drift4, -0.25f},
        {"slow motion", EnemyTypeEarthSpiritOne, EnemyStateGround, 0, 90, true, 2 * 0.95f, 0.07f * NegSinTable[540]},
    };
    for (const Case& c : cases) {
        EnemyRecord& e = Ghost(c.type, c.state, c.time, c.subPattern);
        e.E_DX = 2;
        e.E_DY = 1;
        SpecialState.active = 1;
        SpecialState.type = SpecialKindEarthSpiritOne;   // slows the other enemies
        SlowMotion = c.slow ? 10 : 0;
        RunEnemyAct(e);
        EXPECT_FLOAT_EQ(e.E_DX, c.dxAfter) << c.name;
        EXPECT_FLOAT_EQ(e.E_DY, c.dyAfter) << c.name;
        float m = c.slow ? 1.0f : 4.0f;
        EXPECT_FLOAT_EQ(e.E_X, 1000 + m * c.dxAfter) << c.name;
        EXPECT_FLOAT_EQ(e.E_Y, 500 + m * c.dyAfter) << c.name;
    }
}

// A rising spirit passes the top of the map (no terrain pass holds it) and is released once above
// y -96; the red ghost's and the earth spirit's clocks run in rounds of 720, the white ghost's on.
TEST_F(GhostTest, RisingAndTheClockRound)
{
    EnemyRecord& e = Ghost(EnemyTypeRedGhost, EnemyStateGround, 100, 2);
    e.E_Y = 40;
    int frames = 0;
    while (e.state != EnemyStateFree && frames < 1000) {
        Step(e);
        frames++;
    }
    // Above -96 after 137 frames of 1 px; released on the next.
    EXPECT_EQ(frames, 138);
    EXPECT_FLOAT_EQ(e.E_Y, -98);

    struct Case {
        uint8_t type;
        bool tick;
        int32_t after;
    } cases[] = {{EnemyTypeRedGhost, true, 0}, {EnemyTypeEarthSpiritOne, true, 0},
                 {EnemyTypeEarthSpiritOne, false, 720}, {EnemyTypeWhiteGhost, true, 720}};
    for (const Case& c : cases) {
        EnemyRecord& g = Ghost(c.type, EnemyStateGround, 720);
        SlowMotion = c.tick ? 0 : 10;
        SlowMotionPhase = c.tick ? 0 : 1;
        RunEnemyAct(g);
        EXPECT_EQ(g.E_TIME, c.after) << (int)c.type << " tick " << c.tick;
    }
}

// Wake inside the wake box, rest only beyond both rest distances; nothing fires on the frame the
// flag turns. The red ghost fires a pair on every fourth tick while awake.
TEST_F(GhostTest, WakeAndRestWithHysteresis)
{
    struct Case {
        const char* name;
        uint8_t type;
        int16_t awake;
        float dx, dy;
        int16_t awakeAfter;
        int shots;   // fired in the frame (the red ghost at E_TIME 1 fires a pair when awake)
    } cases[] = {
        {"white wakes", EnemyTypeWhiteGhost, 0, -499, 299, 1, 0},
        {"white: 500 is not inside", EnemyTypeWhiteGhost, 0, 500, 0, 0, 0},
        {"white: 300 is not inside", EnemyTypeWhiteGhost, 0, 0, -300, 0, 0},
        {"white rests beyond both", EnemyTypeWhiteGhost, 1, 551, -351, 0, 0},
        {"white stays awake while level", EnemyTypeWhiteGhost, 1, 5000, 349, 1, 0},
        {"white stays awake below it", EnemyTypeWhiteGhost, 1, 549, 3000, 1, 0},
        {"red wakes", EnemyTypeRedGhost, 0, 599, -349, 1, 0},
        {"red stays at rest", EnemyTypeRedGhost, 0, 600, 0, 0, 0},
        {"red fires while awake", EnemyTypeRedGhost, 1, 640, 390, 1, 2},
        {"red rests", EnemyTypeRedGhost, 1, -651, 401, 0, 0},
        {"earth wakes", EnemyTypeEarthSpiritOne, 0, 0, 349, 1, 0},
        {"earth rests", EnemyTypeEarthSpiritOne, 1, 651, 401, 0, 0},
    };
    for (const Case& c : cases) {
        memset(ShotArray, 0, sizeof ShotArray);
        EnemyRecord& e = Ghost(c.type, EnemyStateGround, 1, 0, c.awake);
        PlayerAt(c.dx, c.dy);
        EXPECT_EQ(CountNewShots(e), c.shots) << c.name;
        EXPECT_EQ(e.param, c.awakeAfter) << c.name;
        EXPECT_EQ(e.action, 0) << c.name << ": the shots' action is put back";
    }
}

// Woken inside its window, a white ghost fires the rest of it: the bursts of 142, 145, ..., 169.
TEST_F(GhostTest, WakingInsideAWindowFiresTheRest)
{
    EnemyRecord& e = Ghost(EnemyTypeWhiteGhost, EnemyStateGround, 140);
    PlayerAt(300, 0);
    int bursts = 0;
    for (int frame = 0; frame < 40; frame++) bursts += CountNewShots(e) == 3;
    EXPECT_EQ(bursts, 10);
    EXPECT_EQ(LiveEnemyShots(), 30);
}

// The cloud: two particles on the ticks with E_TIME mod 4 = 1, one on those with 3, in the spawn
// wait too, at rest or awake; the draws come parameter, a skipped one, angle, y, x.
TEST_F(GhostTest, ParticlesOnTicks)
{
    struct Case {
        uint8_t type;
        int first, second;
    } cases[] = {{EnemyTypeWhiteGhost, 60, 61}, {EnemyTypeRedGhost, 121, 122}, {EnemyTypeEarthSpiritOne, 60, 61}};
    for (const Case& c : cases) {
        for (uint8_t state : {EnemyStateSpawned, EnemyStateGround}) {
            for (int32_t time = 0; time < 8; time++) {
                for (uint8_t phase : {0, 1}) {
                    ClearEffectRecords();
                    EnemyRecord& e = Ghost(c.type, state, time);
                    SlowMotion = phase ? 10 : 0;
                    SlowMotionPhase = phase;
                    RunEnemyAct(e);
                    bool tick = phase == 0;
                    EXPECT_EQ(CountEffects(c.first), tick && time % 4 == 1) << (int)c.type << " time " << time;
                    EXPECT_EQ(CountEffects(c.second), tick && time % 2 == 1) << (int)c.type << " time " << time;
                }
            }
        }
        SlowMotion = SlowMotionPhase = 0;
        SeedRandom(77);
        int draws[2][5];
        for (auto& d : draws) {
            d[0] = RandomInt(255);
            d[1] = RandomInt(&d == &draws[0] ? 6 : 12);
            d[2] = RandomInt(719);
            d[3] = RandomInt(16);
            d[4] = RandomInt(16);
        }
        SeedRandom(77);
        ClearEffectRecords();
        EnemyRecord& e = Ghost(c.type, EnemyStateGround, 5);
        RunEnemyAct(e);
        for (int k = 0; k < 2; k++) {
            const EffectRecord* p = nullptr;
            for (const EffectRecord& r : Effects)
                if (r.active && r.type == (k == 0 ? c.first : c.second)) p = &r;
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->param, draws[k][0]);
            EXPECT_EQ(p->life, 24);
            EXPECT_FLOAT_EQ(p->speed, 0.1f);
            EXPECT_FLOAT_EQ(p->vx, 0.1f * CosTable[draws[k][2]]);
            EXPECT_FLOAT_EQ(p->vy, 0.1f * NegSinTable[draws[k][2]]);
            // Placed at the start: one quarter step ahead of its point.
            EXPECT_FLOAT_EQ(p->y, e.E_Y - 8 + (float)draws[k][3] + p->vy);
            EXPECT_FLOAT_EQ(p->x, e.E_X - 8 + (float)draws[k][4] + p->vx);
        }
    }
}

// A placement's trait becomes the variant, whatever the map holds: the white ghost's bursts, its
// ring, or silence; the red ghost turns by the trait's parity and rises from 2 on; the earth
// spirit rises from 2 on.
TEST_F(GhostTest, PlacementTraitsChooseTheVariant)
{
    struct Case {
        uint8_t type, trait;
        bool fires, rises;
    } cases[] = {
        {EnemyTypeWhiteGhost, 0, true, false},   {EnemyTypeWhiteGhost, 1, true, false},
        {EnemyTypeWhiteGhost, 2, false, false},  {EnemyTypeWhiteGhost, 255, false, false},
        {EnemyTypeRedGhost, 0, true, false},     {EnemyTypeRedGhost, 1, true, false},
        {EnemyTypeRedGhost, 3, true, true},      {EnemyTypeRedGhost, 254, true, true},
        {EnemyTypeEarthSpiritOne, 0, true, false}, {EnemyTypeEarthSpiritOne, 2, true, true},
        {EnemyTypeEarthSpiritOne, 255, true, true},
    };
    for (const Case& c : cases) {
        memset(EnemyRecords, 0, sizeof EnemyRecords);
        memset(ShotArray, 0, sizeof ShotArray);
        PlacementEntry& entry = EnemyPlacementTable[AreaNumber][0];
        entry = {};
        entry.TYPE = c.type;
        entry.trait = c.trait;
        entry.X = 984;
        entry.Y = 2984;
        entry.appearDistance = 500;
        entry.facing = 1;
        EnemyPlacementCount[AreaNumber] = 1;
        Player.x = 1000;
        Player.y = 3000;
        CameraY = 3000 - 225;
        SpawnPlacedEnemiesNearCamera();
        int record = 0;
        while (record < EnemyRecordCount && EnemyRecords[record].state == EnemyStateFree) record++;
        ASSERT_LT(record, EnemyRecordCount) << (int)c.type << " trait " << (int)c.trait;
        EnemyRecord& e = EnemyRecords[record];
        int shots = 0;
        for (int frame = 0; frame < 460; frame++) shots += CountNewShots(e);
        std::string name = std::to_string(c.type) + " trait " + std::to_string(c.trait);
        EXPECT_EQ(e.subPattern, c.trait) << name;
        EXPECT_EQ(shots > 0, c.fires) << name;
        EXPECT_EQ(e.E_Y < 3000 - 300, c.rises) << name;
        if (c.type == EnemyTypeRedGhost) {
            // It wakes at E_TIME 25, its first Ground frame, and fires its first pair at 29, turned
            // 58 half-degrees (mirrored when odd).
            EXPECT_EQ(EnemyShot(0).angle, c.trait % 2 ? 662 : 58) << name;
        }
    }
    CameraY = 0;
}
