/*
 * Tests the pickup orbs: their spawning from SpawnPickupOrb and from flying enemy shots,
 * collection through TryCollectOrb, and the per-frame work of UpdatePickupOrbs (homing, lifetime,
 * slow motion, sparkle effects and the pickup sound). PickupOrbTest resets the player, skill
 * gauge, points, extra mode and stage state before each test and puts the player at (400, 300), so
 * offsets in the cases are measured from there. Several tests reseed the random generator and
 * replay the same draws, to check both the values an orb got and how many draws the code used up.
 * PickupSoundTest starts the kit with a generated tone in sound effect slot 8 and reads the sound
 * trace to count starts.
 */
#include <gtest/gtest.h>
#include <cstring>
#include "tests/scratch_folder.h"
#include "bosses/bosses.h"
#include "core/core.h"
#include "core/resources.h"
#include "frontend/frontend.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "player/player.h"
#include "render/render.h"
#include "stage/stage.h"
#include "tests/stage/map_fixture.h"
#include "tools/sampledata/sample_sounds.h"

namespace {
struct PickupOrbTest : testing::Test {
    void SetUp() override
    {
        SetPlayerPhysics();
        Player = {};
        SkillGauge = 0;
        PointTotal = 0;
        ExtraMode = ExtraModeNone;
        ResetStageState();
        // The player at (400, 300) with an empty meter, away from any boss, at normal speed.
        Player.x = 400;
        Player.y = 300;
        PlayerMeter = 0;
        BOSS_BATTLETIME = 0;
        SlowMotion = SlowMotionPhase = 0;
    }
    // Walks the whole table rather than stopping at the first free slot, since a free slot can sit
    // between live ones.
    static int LiveOrbs()
    {
        int n = 0;
        for (const PickupOrbRecord& orb : PickupOrbTable) n += orb.active != 0;
        return n;
    }
    // A homing orb at an offset from the player, about to be tested for collection.
    static PickupOrbRecord& HomingOrbAt(int index, float dx, float dy, int kind = 0)
    {
        // Clearing the record first keeps a timer, trail or speed left by an earlier case from
        // changing the collection result.
        PickupOrbRecord& orb = PickupOrbTable[index];
        orb = {};
        orb.active = 1;
        orb.homing = 1;
        orb.kind = (int16_t)kind;
        orb.x = Player.x + dx;
        orb.y = Player.y + dy;
        return orb;
    }
};
}   // namespace

// Each kind is reseeded to 77 and then replayed, so matching values prove the draw order is speed,
// angle, turn. Slot 0 still holds the kind-0 orb when kind 1 spawns, so the second orb lands in
// slot 1, the first free one.
TEST_F(PickupOrbTest, SpawnDrawsSpeedThenAngleThenTurn)
{
    for (int kind = 0; kind <= 1; kind++) {
        SeedRandom(77);
        SpawnPickupOrb(100, 200, kind);
        const PickupOrbRecord& orb = PickupOrbTable[kind];
        SeedRandom(77);
        int speed = RandomInt(48);
        int angle = kind == 1 ? 120 + RandomInt(120) : 60 + RandomInt(240);
        int turn = RandomInt(1);
        EXPECT_EQ(orb.active, 1);
        // The speed draw scales by 0.03 on a base of 4.5, so a draw of 10 gives 4.8.
        EXPECT_FLOAT_EQ(orb.speed, 4.5f + 0.03f * (float)speed);
        EXPECT_EQ(orb.angle, angle);
        EXPECT_EQ(orb.turnDirection, turn);
        EXPECT_FLOAT_EQ(orb.dx, CosTable[angle] * orb.speed);
        // Both ends of the trail arrays hold the spawn point, so the trail starts collapsed onto
        // the orb.
        EXPECT_FLOAT_EQ(orb.trailX[63], 100);
        EXPECT_FLOAT_EQ(orb.trailY[0], 200);
        EXPECT_EQ(orb.homing, 0);
    }
}

// Neither refusal may consume a random number. The draw after the call must equal the first draw
// of a fresh seed 5, or later spawns would shift.
TEST_F(PickupOrbTest, FullGaugeOrFullTableSpawnsNothingAndDrawsNothing)
{
    struct Case {
        const char* name;
        uint16_t gauge;
        bool tableFull;
    } cases[] = {{"full gauge", 4500, false}, {"full table", 0, true}};
    for (const Case& c : cases) {
        memset(PickupOrbTable, 0, sizeof PickupOrbTable);
        if (c.tableFull)
            for (PickupOrbRecord& orb : PickupOrbTable) orb.active = 1;
        SkillGauge = c.gauge;
        SeedRandom(5);
        SpawnPickupOrb(10, 10, 0);
        EXPECT_EQ(LiveOrbs(), c.tableFull ? PickupOrbCapacity : 0) << c.name;
        int next = RandomInt(1000000);
        SeedRandom(5);
        EXPECT_EQ(next, RandomInt(1000000)) << c.name;
    }
}

// Only the active, moving enemy shot without noOrb becomes an orb, and it ends. The noOrb shot
// ends with no orb, and the still enemy hit box and the player shot stay active.
TEST_F(PickupOrbTest, FlyingEnemyShotsTurnIntoOrbs)
{
    struct Shot {
        int index;
        uint8_t owner, moves, noOrb;
        bool ends, givesOrb;
    } shots[] = {
        {300, ShotOwnerEnemy, 1, 0, true, true},   {301, ShotOwnerEnemy, 1, 1, true, false},
        {302, ShotOwnerEnemy, 0, 0, false, false}, // a melee hit box rides on its shooter
        {10, ShotOwnerPlayer, 1, 0, false, false},
    };
    for (const Shot& s : shots) {
        ShotRecord& shot = ShotArray[s.index];
        shot.active = 1;
        shot.owner = s.owner;
        shot.moves = s.moves;
        shot.noOrb = s.noOrb;
        shot.x = 50.0f + (float)s.index;
    }
    SpawnOrbsFromShots();
    EXPECT_EQ(LiveOrbs(), 1);
    // The orb starts at the shot's position: 50 + 300 = 350.
    EXPECT_FLOAT_EQ(PickupOrbTable[0].x, 350);
    for (const Shot& s : shots) EXPECT_EQ(ShotArray[s.index].active, s.ends ? 0 : 1) << s.index;
}

// The cases fit a test on truncated offsets with a squared sum below 24² = 576. (23, 6) gives 565
// and passes. (23.9, 6.9) truncates to the same 565, while unrounded it would be about 619. (16,
// 17) gives 545 and passes; (17, 17) gives 578 and fails.
TEST_F(PickupOrbTest, CollectedWithinTwentyFourWholePixels)
{
    struct Case {
        float dx, dy;
        bool collected;
    } cases[] = {
        {24, 0, false}, {0, -24, false}, {23, 6, true}, {23.9f, 6.9f, true}, {16, 17, true}, {17, 17, false},
    };
    for (const Case& c : cases) {
        PickupOrbRecord& orb = HomingOrbAt(0, c.dx, c.dy);
        EXPECT_EQ(TryCollectOrb(orb), c.collected ? 1 : 0) << c.dx << "," << c.dy;
        EXPECT_EQ(orb.active, c.collected ? 0 : 1);
    }
}

// A kind-0 orb is worth 15 and a kind-1 orb 25. In a boss battle the gauge gets one and a half
// times that, rounded down: 22 and 37. Points come only with ExtraModeNone, and the meter gains 4
// in every case.
TEST_F(PickupOrbTest, ValueGoesToPointsOnlyInTheStoryAndMoreToTheGaugeInBossBattles)
{
    struct Case {
        uint8_t extraMode;
        int bossBattle, kind;
        int points, gauge;
    } cases[] = {
        {ExtraModeNone, 0, 0, 15, 15}, {ExtraModeNone, 0, 1, 25, 25}, {ExtraModeNone, 1, 0, 15, 22},
        {ExtraModeNone, 1, 1, 25, 37}, {ExtraModeBossRush, 1, 0, 0, 22}, {ExtraModeScoreAttack, 0, 1, 0, 25},
    };
    for (const Case& c : cases) {
        ExtraMode = c.extraMode;
        BOSS_BATTLETIME = c.bossBattle;
        PointTotal = 0;
        SkillGauge = 1000;
        PlayerMeter = 0;
        ASSERT_EQ(TryCollectOrb(HomingOrbAt(0, 1, 1, c.kind)), 1);
        EXPECT_EQ(PointTotal, c.points);
        EXPECT_EQ(SkillGauge, 1000 + c.gauge);
        EXPECT_EQ(PlayerMeter, 4);
    }
    // Full gauge and meter stay full; the points still come.
    ExtraMode = ExtraModeNone;
    SkillGauge = 4490;
    PlayerMeter = 398;
    PlayerMeterMax = 4;
    PointTotal = 0;
    TryCollectOrb(HomingOrbAt(0, 1, 1));
    EXPECT_EQ(SkillGauge, 4500);
    EXPECT_EQ(PlayerMeter, 400);
    EXPECT_EQ(PointTotal, 15);
}

// Only standing or airborne with skill stance 0 turns an orb homing within 44 updates. Attack,
// dash, hurt or a skill stance leaves it drifting.
TEST_F(PickupOrbTest, OrbsHomeOnlyOnAFreePlayerAndVanishInTime)
{
    struct Case {
        uint8_t state, stance;
        bool homes;
    } cases[] = {
        {PlayerStateStand, 0, true},  {PlayerStateAir, 0, true},   {PlayerStateAttack, 0, false},
        {PlayerStateDash, 0, false},  {PlayerStateHurt, 0, false}, {PlayerStateStand, 1, false},
    };
    for (const Case& c : cases) {
        memset(PickupOrbTable, 0, sizeof PickupOrbTable);
        Player.state = c.state;
        Player.skillStance = c.stance;
        // At x 5000 no orb reaches the player, so only the lifetime can end it.
        Player.x = 5000;   // far away: nothing is collected
        SeedRandom(1);
        SpawnPickupOrb(100, 100, 0);
        for (int frame = 0; frame < 44; frame++) UpdatePickupOrbs();
        EXPECT_EQ(PickupOrbTable[0].homing, c.homes ? 1 : 0) << (int)c.state;
        // A homing orb that never reaches the player is gone after 128 frames, a drifting one
        // after 3600.
        int lifetime = c.homes ? 129 : 3600 - 44;
        // The drifting count of 3600 includes the 44 updates already run. The loop stops one
        // update short so the next update is shown to be the one that clears the orb.
        for (int frame = 0; frame < lifetime - 1; frame++) UpdatePickupOrbs();
        EXPECT_EQ(PickupOrbTable[0].active, 1) << (int)c.state;
        UpdatePickupOrbs();
        EXPECT_EQ(PickupOrbTable[0].active, 0) << (int)c.state;
    }
}

// All 512 effect slots are filled in the second pass, so the sparkle has no room. The random draw
// after the update must still match the empty pass, so the sparkle's random numbers are drawn
// whether or not it is placed.
TEST_F(PickupOrbTest, SparkleDrawsItsNumbersEvenWithTheBackLayerFull)
{
    int next[2];
    for (int full = 0; full <= 1; full++) {
        memset(PickupOrbTable, 0, sizeof PickupOrbTable);
        ClearEffectRecords();
        if (full)
            for (int i = 0; i <= 511; i++) Effects[i].active = 1;
        SeedRandom(9);
        SpawnPickupOrb(100, 100, 0);
        UpdatePickupOrbs();
        next[full] = RandomInt(1000000);
        int sparkles = 0;
        for (int i = 0; i <= 511; i++) sparkles += Effects[i].type == EffectOrbTrail;
        EXPECT_EQ(sparkles, full ? 0 : 1);
    }
    EXPECT_EQ(next[0], next[1]);
    EXPECT_EQ(ITEM, 1);
}

// With SlowMotion 4 on phase 2 the timer stays 0 after an update, while the y position still
// changes.
TEST_F(PickupOrbTest, OrbsFreezeTheirTimersOnLaterSlowMotionQuarters)
{
    SeedRandom(3);
    SpawnPickupOrb(100, 100, 0);
    SlowMotion = 4;
    SlowMotionPhase = 2;
    float y = PickupOrbTable[0].y;
    UpdatePickupOrbs();
    EXPECT_EQ(PickupOrbTable[0].timer, 0);
    EXPECT_NE(PickupOrbTable[0].y, y);   // they still move, a quarter step at a time
}

namespace {
// Writes a 0.1-second 440 Hz tone to the scratch folder and loads it into slot 8, the handle the
// pickup sound test looks for. TearDown stops the trace before deleting sounds and shutting down,
// the reverse of SetUp.
struct PickupSoundTest : ScratchFolderTest {
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        SetWindowed(1);
        ASSERT_EQ(InitializeKit(), 0);
        SetDataBlockDefaults();
        ASSERT_TRUE(WriteFileBytes("item.wav", MakeToneWav(440, 0, 0.1f, 1)));
        SoundEffectHandles[8] = LoadSoundFile("item.wav", 3, -1);
        ASSERT_GE(SoundEffectHandles[8], 0);
    }
    void TearDown() override
    {
        TestTraceSounds(0);
        DeleteAllSounds();
        ShutdownKit();
        ScratchFolderTest::TearDown();
    }
};
}   // namespace

// Three homing orbs on the player are all collected in one update, yet the slot-8 sound starts
// only once. The third orb's inactive state shows the one-sound limit does not stop collection.
TEST_F(PickupSoundTest, ThreeOrbsInOneFramePlayTheSoundOnce)
{
    Player = {};
    Player.x = 400;
    Player.y = 300;
    memset(PickupOrbTable, 0, sizeof PickupOrbTable);
    for (int i = 0; i < 3; i++) {
        PickupOrbRecord& orb = PickupOrbTable[i];
        orb.active = 1;
        orb.homing = 1;
        orb.x = 400;
        orb.y = 300;
    }
    ClearSoundEffectFlags();
    TestTraceSounds(1);
    UpdatePickupOrbs();
    SoundTraceEntry trace[32];
    int traced = TestReadSoundTrace(trace, 32), starts = 0;
    for (int i = 0; i < traced; i++) starts += trace[i].operation == SoundTraceStart && trace[i].handle == SoundEffectHandles[8];
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(PickupOrbTable[2].active, 0);
}
