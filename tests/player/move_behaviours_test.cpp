#include <vector>
#include "player/player_clock.h"
#include "tests/player/attack_fixture.h"

namespace {
std::vector<ShotRecord> LiveShots()
{
    std::vector<ShotRecord> shots;
    for (int i = 0; i < PlayerShotCount; i++)
        if (ShotArray[i].active) shots.push_back(ShotArray[i]);
    return shots;
}
}   // namespace

// A1 slides to stand 24 px before a locked enemy that is also the nearest within 224; without
// such a lock it lunges at 2 px per quarter step on its first tick.
TEST_F(AttackTest, A1SlidesToTheLockedEnemyOrLunges)
{
    struct Case {
        const char* name;
        float enemyX;
        int lock;
        int facing;
        bool slides;
    } cases[] = {
        {"locked and nearest", 700, 3, 0, true},
        {"locked and nearest, facing left", 500, 3, 1, true},
        {"locked beyond 224", 900, 3, 0, false},
        {"no lock", 700, 999, 0, false},
        {"another enemy locked", 700, 4, 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        Enemy(3, c.enemyX, Player.y);
        Player.facing = (uint8_t)c.facing;
        LockedEnemy = (uint16_t)c.lock;
        BehaveAt(PlayerMoveA1, 0, 1);
        float fwd = c.facing ? -1.0f : 1.0f;
        float expected = c.slides ? ApproachValue(0, (c.enemyX - 24 * fwd - 600) / 14, 4) : 2 * fwd;
        EXPECT_EQ(Player.dx, expected) << c.name;
        TearDown();
    }
}

// A3 spawns five objects of its kind with parameters 0..4 at its counts 2, 6, 10, 14 and 18.
TEST_F(AttackTest, A3SpawnsFiveObjectsOnItsCount)
{
    std::vector<int> countsAtSpawn;
    Begin(PlayerMoveA3);
    for (int i = 0; i < 60 && Player.state == PlayerStateAttack; i++) {
        int before = LivePlayerShots(10);
        StepPlayerAttackState(Player);
        if (LivePlayerShots(10) > before) countsAtSpawn.push_back(Player.tmp1);
    }
    EXPECT_EQ(countsAtSpawn, (std::vector<int>{2, 6, 10, 14, 18}));
    for (const ShotRecord& shot : LiveShots()) EXPECT_EQ(shot.kind, 10);
}

// The objects the behaviours spawn, by move: their kind, count and the charge they carry.
TEST_F(AttackTest, MovesSpawnTheirObjectsByKind)
{
    struct Case {
        const char* name;
        uint8_t move;
        int kind, count;
        bool air;
    } cases[] = {
        {"A4: two of kind 54", PlayerMoveA4, 54, 2, false},
        {"JA3: two of kind 54", PlayerMoveJA3, 54, 2, true},
        {"AD2: one of kind 54", PlayerMoveAD2, 54, 1, false},
        {"A4C: two of kind 54", PlayerMoveA4C, 54, 2, false},
        {"AD2C: one of kind 54", PlayerMoveAD2C, 54, 1, false},
        {"A3C: one of its own kind", PlayerMoveA3C, 21, 1, false},
        {"JAD2: one of its own kind", PlayerMoveJAD2, 19, 1, true},
        {"JAD2C: one of its own kind", PlayerMoveJAD2C, 28, 1, true},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.air) Airborne(100);
        Player.chargeCount = 3;
        int frame = c.move == PlayerMoveJAD2 || c.move == PlayerMoveJAD2C ? 4 : 3;
        BehaveAt(c.move, frame, 1);
        std::vector<ShotRecord> shots = LiveShots();
        ASSERT_EQ((int)shots.size(), c.count) << c.name;
        for (const ShotRecord& shot : shots) {
            EXPECT_EQ(shot.kind, c.kind) << c.name;
            EXPECT_EQ(shot.charged, 3) << c.name << ": the player's charge";
            if (c.kind == 54) {
                EXPECT_EQ(shot.spawnFrame, 0) << c.name;
            }
        }
        TearDown();
    }
    // JAD1C's follow-up at frame 8.
    Airborne(100);
    Player.jumpf = 1;
    BehaveAt(PlayerMoveJAD1C, 8, 1);
    ASSERT_EQ(LivePlayerShots(55), 1);
}

// AF1's slam at frame 3: a glow, 16 chips and a row of four puffs 42 px ahead, a shake and its sound.
TEST_F(AttackTest, AF1SlamsTheGroundAtFrame3)
{
    ClearSoundEffectFlags();
    BehaveAt(PlayerMoveAF1, 2, 1);
    EXPECT_EQ(Player.dx, -5.5f);
    int64_t draws = TestCountRandomDraws();
    BehaveAt(PlayerMoveAF1, 3, 1);
    EXPECT_EQ(TestCountRandomDraws() - draws, 16 * 3 + 4 * 2);
    EXPECT_EQ(CountEffects(EffectMoveGlow), 1);
    EXPECT_EQ(CountEffects(EffectArcChip), 16);
    EXPECT_EQ(CountEffects(EffectPuff), 4);
    for (const EffectRecord& e : Effects)
        if (e.active && e.type == EffectMoveGlow) {
            EXPECT_EQ(e.x, 642);
        }
    EXPECT_EQ(ScreenShakeCounter, 16);
    EXPECT_EQ(SoundEffectPlayedFlags[SoundShot04], 1);
}

// JAD1 hangs in the air on frames 0..2, dives at frame 3, and jumps to frame 7 once it lands; a
// landing before frame 3 skips the dive.
TEST_F(AttackTest, JAD1HangsDivesAndSkipsToItsLanding)
{
    Airborne(100);
    Player.dx = 1;
    Player.dy = 1;
    BehaveAt(PlayerMoveJAD1, 1, 2);
    EXPECT_EQ(Player.dx, 0);
    EXPECT_EQ(Player.dy, 0);
    BehaveAt(PlayerMoveJAD1, 3, 1);
    EXPECT_EQ(Player.dx, 2.5f);
    EXPECT_EQ(Player.dy, 10);
    BehaveAt(PlayerMoveJAD1C, 3, 1);
    EXPECT_EQ(Player.dx, 3.125f);
    EXPECT_EQ(Player.dy, 12.5f);
    EXPECT_EQ(Player.muteki, 4);
    Player.jumpf = 0;
    BehaveAt(PlayerMoveJAD1, 1, 2);
    EXPECT_EQ(Player.frame, 7);
    EXPECT_EQ(Player.time, 0);
}

// B3 spawns eight objects of its kind, parameters 0 and 1 in turn, then chains into B3_2 at
// frame 2, t 48, before the frame's 64 steps run out.
TEST_F(AttackTest, B3SpawnsEightObjectsAndChainsIntoB3_2)
{
    Begin(PlayerMoveB3);
    Player.frame = 2;
    Player.time = 0;
    std::vector<int> spawnTimes;
    for (int i = 0; i < 60 && Player.move == PlayerMoveB3; i++) {
        int before = LivePlayerShots(31);
        StepPlayerAttackState(Player);
        if (LivePlayerShots(31) > before) spawnTimes.push_back(Player.time - 1);
    }
    EXPECT_EQ(spawnTimes, (std::vector<int>{1, 6, 11, 16, 21, 26, 31, 36}));
    EXPECT_EQ(Player.move, PlayerMoveB3_2);
    EXPECT_EQ(Player.frame, 0);
}

// BD1 slams both sides and spawns two objects; started by a gimmick it only shakes and sounds,
// spawns nothing and clears its mark at frame 5.
TEST_F(AttackTest, BD1StartedByAGimmickSpawnsNothing)
{
    for (bool gimmick : {false, true}) {
        SetUp();
        Player.tmp1 = gimmick ? 999 : 0;
        BehaveAt(PlayerMoveBD1, 4, 1);
        EXPECT_EQ(ScreenShakeCounter, 16) << gimmick;
        EXPECT_EQ(CountEffects(EffectMoveFlare), gimmick ? 0 : 2) << gimmick;
        EXPECT_EQ(CountEffects(EffectArcChip), gimmick ? 0 : 32) << gimmick;
        BehaveAt(PlayerMoveBD1, 5, 1);
        EXPECT_EQ(LivePlayerShots(33), gimmick ? 0 : 2) << gimmick;
        EXPECT_EQ(Player.tmp1, 0) << gimmick;
        EXPECT_EQ(Player.muteki, 2) << gimmick;
        TearDown();
    }
}

// JBD1's plunge lands on frame 5 with a shake, and a slow motion when its object has hit.
TEST_F(AttackTest, JBD1LandsWithAShake)
{
    Airborne(100);
    BehaveAt(PlayerMoveJBD1, 4, 1);
    EXPECT_EQ(Player.dy, 8);
    EXPECT_EQ(Player.tmp1, 0);
    Player.jumpf = 0;
    Player.tmp1 = 1;
    BehaveAt(PlayerMoveJBD1, 4, 3);
    EXPECT_EQ(Player.frame, 5);
    EXPECT_EQ(SlowMotion, 8);
    EXPECT_EQ(ScreenShakeCounter, 24);
    EXPECT_EQ(CountEffects(EffectPuff), 6);
    EXPECT_EQ(CountEffects(EffectMoveFlashBoth), 2);
    SlowMotion = 0;
}

// The B moves' blade trails stay off in the first room of the first stage; their motion does not.
TEST_F(AttackTest, BladeTrailsStayOffInTheFirstRoom)
{
    struct Case {
        int stage, area;
        bool trails;
    } cases[] = {{0, 0, false}, {0, 1, true}, {1, 0, true}};
    for (const Case& c : cases) {
        for (uint8_t move : {PlayerMoveB1, PlayerMoveB2, PlayerMoveJB1, PlayerMoveB3_2}) {
            SetUp();
            StageNumber = c.stage;
            AreaNumber = c.area;
            for (int frame = 2; frame <= 5; frame++)
                for (int t = 1; t <= 7; t++) BehaveAt(move, frame, t);
            EXPECT_EQ(CountEffects(EffectMoveMote) > 0, c.trails) << (int)move << " stage " << c.stage;
            if (move == PlayerMoveB3_2) {
                EXPECT_EQ(Player.dx, 5) << "stage " << c.stage;
            }
            TearDown();
        }
    }
}

// In slow motion the timed events wait for the tick while the dampings act on every frame.
TEST_F(AttackTest, SlowMotionKeepsEventsToTicksAndDampsEveryFrame)
{
    Airborne(100);
    SlowMotion = 40;
    Player.dx = 1;
    Player.dy = 1;
    for (int phase : {1, 2, 3}) {
        SlowMotionPhase = phase;
        BehaveAt(PlayerMoveJA1, 0, 1);
    }
    EXPECT_FLOAT_EQ(Player.dx, 0.98f * 0.98f * 0.98f);
    SlowMotionPhase = 1;
    Player.dy = 0.5f;
    BehaveAt(PlayerMoveJBD1, 4, 1);
    EXPECT_EQ(Player.dy, 0.5f) << "the plunge waits for the tick";
    SlowMotionPhase = 0;
    BehaveAt(PlayerMoveJBD1, 4, 1);
    EXPECT_EQ(Player.dy, 8);
    SlowMotion = 0;
}
