/*
 * Drives the boss-battle effect controllers through UpdateEffects and checks when and how they
 * fire. Each test places a record with Place, runs frames, and reads the results back through the
 * fixture's helpers: FireLives, Fires, ControllerFireCount and LiveOfType. The expected lives pin
 * exact timing against the record's life countdown. Difficulty, SpecialState, the boss's
 * EnemyRecords[0] and the boss-phase gauge slot are shared globals, so each looped case resets the
 * effect records and controller fires before it sets them.
 */
#include <cmath>
#include "core/resources.h"
#include "tests/render/controller_fixture.h"

namespace {

using BossControllerTest = ControllerTest;

// Counts the frames on which sound effect n started, running the record at index out.
static std::vector<int> SoundLives(int index, int sound, int frames)
{
    // Returns the life each time the sound was played, read before that frame's update. The loop
    // stops early once the record goes inactive.
    std::vector<int> lives;
    for (int f = 0; f < frames && Effects[index].active; f++) {
        // The played flags are cleared every frame, so a hit belongs to this update alone and not
        // to an earlier frame's sound.
        ClearSoundEffectFlags();
        int life = Effects[index].life;
        UpdateEffects();
        if (SoundEffectPlayedFlags[sound]) lives.push_back(life);
    }
    return lives;
}

TEST_F(BossControllerTest, MipShotEmitterVolleyByDifficultyAndSpecialState)
{
    struct Case {
        int difficulty;
        uint8_t special;
        int shots;
    } cases[] = {
        {0, 0, 11},   // lives 416, 400, ..., 256
        {1, 0, 22},   // pattern 1 joins every shot
        {0, 1, 0},    // a special state holds the fire
    };
    for (const Case& c : cases) {
        // The key difficulty * 10 + special gives 0, 10 and 1, so each case is told apart in a
        // failure message.
        SCOPED_TRACE(c.difficulty * 10 + c.special);
        ClearEffectRecords();
        ClearControllerFires();
        Difficulty = (uint8_t)c.difficulty;
        SpecialState.active = c.special;
        EffectRecord& e = Place(0, EffectMipShotEmitter, 448);
        e.facing = 1;
        std::vector<int> lives = FireLives(0);
        ASSERT_EQ((int)lives.size(), c.shots);
        if (c.shots == 0) continue;
        // The first and last shot lives are the same on both difficulties; hard only doubles the
        // count.
        EXPECT_EQ(lives.front(), 416);
        EXPECT_EQ(lives.back(), 256);
        for (const ControllerFire& f : Fires()) {
            EXPECT_EQ(f.action, 16);
            EXPECT_EQ(f.facing, 1);
            EXPECT_EQ(f.time, 0);
        }
        if (c.difficulty == 1) {
            // On hard, shots come in pairs and the second fire of the first pair carries pattern
            // 1.
            EXPECT_EQ(Fires()[1].pattern, 1);
        }
    }
}

TEST_F(BossControllerTest, MipShotEmitterLaunchAndRandomSkip)
{
    EffectRecord& e = Place(0, EffectMipShotEmitter, 500);
    EnemyRecords[0].facing = 1;
    G_TIME = 0;
    UpdateEffects();
    // Thrown from i = 0: s = -1, cos 1, -sin 0; gravity already applied on the same frame.
    EXPECT_FLOAT_EQ(e.vx, 0.3f - 1.0f);
    EXPECT_FLOAT_EQ(e.vy, -3.25f + 0.08f);
    while (e.life > 449) UpdateEffects();
    SeedRandom(0);
    int skip = RandomInt(16);
    // The generator is reseeded so UpdateEffects draws the same RandomInt(16) as skip. The life
    // then lands 1 + skip below 449, for example at 441 when skip is 7.
    SeedRandom(0);
    UpdateEffects();
    EXPECT_EQ(e.life, 448 - skip);
}

TEST_F(BossControllerTest, MipShotEmitterMembersFireOnceAt320)
{
    for (int angle : {0, 2}) {
        SCOPED_TRACE(angle);
        ClearEffectRecords();
        ClearControllerFires();
        Place(0, EffectMipShotEmitter, 500, 1, angle);
        std::vector<int> lives = FireLives(0);
        ASSERT_EQ(lives.size(), 1u);
        EXPECT_EQ(lives[0], 320);
        EXPECT_EQ(Fires()[0].action, 14);
    }
    // Once the boss is out, a member only fades.
    ClearEffectRecords();
    ClearControllerFires();
    EnemyRecords[0].state = EnemyStateDefeat;
    EffectRecord& e = Place(0, EffectMipShotEmitter, 400, 1);
    UpdateEffects();
    // With the boss in EnemyStateDefeat, one update takes a 400-life member straight to 23, and no
    // fire follows.
    EXPECT_EQ(e.life, 23);
    EXPECT_TRUE(FireLives(0).empty());
}

TEST_F(BossControllerTest, MipShotDropperDriftsCapsAndLoops)
{
    Player.x = 5000;
    Player.y = 400;
    PlayerMoveSpeed = 1.2f;
    EffectRecord& e = Place(0, EffectMipShotDropper, 9979);
    e.vx = 0;
    // cap = 1.2 x 0.8 = 0.96. After 200 frames the drift has reached it and stays there.
    float cap = PlayerMoveSpeed * 0.8f;
    for (int f = 0; f < 200; f++) UpdateEffects();
    EXPECT_FLOAT_EQ(e.vx, cap);
    EXPECT_FLOAT_EQ(e.y, 250.0f);
    // It fired every 8 ticks, action 12, pattern 1, and loops its life past 9860.
    for (const ControllerFire& f : Fires()) {
        EXPECT_EQ(f.action, 12);
        EXPECT_EQ(f.pattern, 1);
    }
    // Twenty-five fires in 200 frames is one every 8 updates.
    EXPECT_EQ(ControllerFireCount, 25);
    while (e.life > 9860) UpdateEffects();
    UpdateEffects();
    // After life 9860, one more update puts the life back at 9939, so the dropper keeps cycling
    // instead of running out.
    EXPECT_EQ(e.life, 9939);
    // Clearing the boss-phase gauge slot is what ends the dropper.
    GaugeSlots[GaugeSlotBossPhase].active = 0;
    UpdateEffects();
    EXPECT_FALSE(e.active);
}

TEST_F(BossControllerTest, MipPhaseEmitterRoundsAreShorterOnHard)
{
    struct Case {
        int difficulty;
        int shotsPerVolley;
        int roundFrames;
    } cases[] = {{0, 3, 350}, {1, 4, 201}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        ClearEffectRecords();
        ClearControllerFires();
        Difficulty = (uint8_t)c.difficulty;
        Place(0, EffectMipPhaseEmitter, 10000);
        std::vector<int> volleyFrames;
        for (int f = 0; f < 1400; f++) {
            int before = ControllerFireCount;
            UpdateEffects();
            if (ControllerFireCount > before) {
                EXPECT_EQ(ControllerFireCount - before, c.shotsPerVolley);
                volleyFrames.push_back(f);
            }
        }
        ASSERT_GE(volleyFrames.size(), 3u);
        EXPECT_EQ(volleyFrames[1] - volleyFrames[0], c.roundFrames);
        EXPECT_EQ(volleyFrames[2] - volleyFrames[1], c.roundFrames);
        // The sides alternate from round to round.
        std::vector<ControllerFire> fires = Fires();
        EXPECT_EQ(fires[0].facing, 0);
        // fires[shotsPerVolley] is the first shot of the second round, so it must face the other
        // way from round one.
        EXPECT_EQ(fires[c.shotsPerVolley].facing, 1);
        EXPECT_EQ(fires[0].action, 17);
    }
}

TEST_F(BossControllerTest, ShotTrackerEndsWithItsShotStage)
{
    ShotRecord& shot = ShotArray[300];
    shot.active = 2;
    shot.x = 500;
    shot.y = 200;
    shot.param = 0;   // a stage of (0 + 6) x 16 = 96 frames
    shot.age = 20;
    EffectRecord& e = Place(0, EffectShotTracker, 500, 300);
    UpdateEffects();
    EXPECT_GT(e.vx, 0.0f);   // it chases the shot
    // With age at the 96-frame stage length, the stage is spent and the tracker ends.
    shot.age = 96;           // the stage is over: k = 0
    UpdateEffects();
    EXPECT_FALSE(e.active);
    // The ending update must still leave a finite velocity even though the stage factor is zero.
    EXPECT_TRUE(std::isfinite(e.vx));
    EffectRecord& other = Place(1, EffectShotTracker, 500, 300);
    // A shot whose active value drops from 2 to 1 no longer keeps a new tracker alive.
    shot.active = 1;
    UpdateEffects();
    EXPECT_FALSE(other.active);
}

TEST_F(BossControllerTest, RaxChargeSoundsEverySixteenTicks)
{
    Place(0, EffectRaxCharge, 300);
    std::vector<int> lives = SoundLives(0, SoundAct05, 400);
    std::vector<int> expected;
    // Starting from life 300, the sound plays at 270, 254, ..., 126, which is ten plays 16 lives
    // apart.
    for (int l = 270; l >= 126; l -= 16) expected.push_back(l);
    EXPECT_EQ(lives, expected);
}

TEST_F(BossControllerTest, RaxBlastShakesCentresFlashesAndSlows)
{
    EffectRecord& e = Place(0, EffectRaxBlast, 161);
    // Updates until the life reaches the target and then once more, so whatever the effect does at
    // that exact life has happened.
    auto runTo = [&](int life) {
        while (e.life > life) UpdateEffects();
        UpdateEffects();
    };
    runTo(160);
    // At life 160 the blast shakes for 32 and centres the camera on the boss, with no puffs yet.
    EXPECT_EQ(ScreenShakeCounter, 32);
    EXPECT_EQ(CameraMode, CameraCentreBoss);
    EXPECT_EQ(LiveOfType(EffectRaxBlastPuff), 0);
    runTo(60);
    EXPECT_GT(LiveOfType(EffectRaxBlastPuff), 0);
    EXPECT_EQ(EnemyRecords[0].subPattern, 0);
    // By life 60 the puffs are out, the shake is raised to 48 and a 2-frame flash has started. The
    // boss's subPattern is still 0.
    EXPECT_EQ(ScreenFlashFrames, 2);
    EXPECT_EQ(ScreenShakeCounter, 48);
    runTo(52);
    // At life 52 the boss's subPattern becomes 3000 and 48 frames of slow motion begin.
    EXPECT_EQ(EnemyRecords[0].subPattern, 3000);
    EXPECT_EQ(ScreenFlashLength, 16);
    EXPECT_EQ(SlowMotion, 48);
    // The blast leaves SlowMotion at 48, so it is cleared here by hand.
    SlowMotion = 0;
}

// Children fire their emitters at lives two apart per row of four; hard children fire twice.
TEST_F(BossControllerTest, GolChildrenFireTheirEmittersByRow)
{
    struct Case {
        int difficulty;
        int param;
        std::vector<int> lives;
    } cases[] = {
        {0, 1, {60}}, {0, 2, {68}}, {0, 3, {76}}, {0, 4, {84}},
        {0, 5, {58}}, {0, 8, {82}}, {0, 9, {56}},
        {1, 1, {100, 52}}, {1, 6, {106, 58}},
    };
    for (const Case& c : cases) {
        // The key difficulty * 100 + param keeps every case distinct.
        SCOPED_TRACE(c.difficulty * 100 + c.param);
        ClearEffectRecords();
        Difficulty = (uint8_t)c.difficulty;
        EffectRecord& e = Place(0, EffectGolController, 180, c.param);
        std::vector<int> lives;
        while (e.active) {
            int life = e.life;
            int before = LiveOfType(EffectGolShotEmitter);
            UpdateEffects();
            // A fire is counted only when the emitter count rises across one update, and it is
            // recorded at the life read before that update.
            if (LiveOfType(EffectGolShotEmitter) > before) lives.push_back(life);
        }
        EXPECT_EQ(lives, c.lives);
    }
}

TEST_F(BossControllerTest, GolRootThrowsItsRingAndHidesTheBoss)
{
    Player.x = 800;
    Player.y = 200;
    for (int difficulty : {0, 1}) {
        ClearEffectRecords();
        Difficulty = (uint8_t)difficulty;
        Place(0, EffectGolController, 31, 0);
        UpdateEffects();
        UpdateEffects();
        // After two updates a root at life 31 with param 0 has thrown a ring of 16 controllers, or
        // 32 on hard, plus motes.
        EXPECT_EQ(LiveOfType(EffectGolController), 1 + (difficulty ? 32 : 16));   // the root and its ring
        EXPECT_GT(LiveOfType(EffectGolMote), 0);
    }
    ClearEffectRecords();
    EnemyRecords[0].hidden = 0;
    Place(0, EffectGolController, 121, 900);
    UpdateEffects();
    // With param 900 at life 121, the boss is not hidden on the first update but is on the second.
    EXPECT_EQ(EnemyRecords[0].hidden, 0);
    UpdateEffects();
    EXPECT_EQ(EnemyRecords[0].hidden, 1);
    // Knockback on the boss clears every Gol controller, the root included.
    EnemyRecords[0].state = EnemyStateKnockback;
    UpdateEffects();
    EXPECT_EQ(LiveOfType(EffectGolController), 0);
}

TEST_F(BossControllerTest, GolAnchorCallsItsAimersAndLoops)
{
    EffectRecord& e = Place(0, EffectGolController, 9801, 101);
    e.y = 600;
    std::vector<int> lives;
    for (int f = 0; f < 700; f++) {
        int life = e.life;
        int before = LiveOfType(EffectGolAimer);
        UpdateEffects();
        if (LiveOfType(EffectGolAimer) > before) lives.push_back(life);
    }
    // 9800 - 150 x 1, once per loop of 9801..9501.
    ASSERT_EQ(lives.size(), 2u);
    // From life 9801 the first aimer comes 151 frames in. With a 300-frame loop the next comes
    // about 300 later, and a third would fall past frame 700, so the count is exactly two.
    EXPECT_EQ(lives[0], 9650);
    EXPECT_EQ(lives[1], 9650);
    // Setting the boss's subPattern to 5 ends the anchor.
    EnemyRecords[0].subPattern = 5;
    UpdateEffects();
    EXPECT_FALSE(e.active);
}

TEST_F(BossControllerTest, AimedShotsLendTheBossTheirAngleForTheCall)
{
    struct Case {
        int type;
        int difficulty;
        int life;
        int param;
        std::vector<int> fireLives;
        int action;
        int pattern;
    } cases[] = {
        {EffectGolShotEmitter, 0, 64, 3, {16}, 11, 0},
        {EffectGolAimer, 0, 23, 2, {16}, 14, 102},
        {EffectGolAimer, 1, 23, 2, {16, 4}, 14, 102},
    };
    for (const Case& c : cases) {
        // Each case gets its own key from c.type * 10 + c.difficulty.
        SCOPED_TRACE(c.type * 10 + c.difficulty);
        ClearEffectRecords();
        ClearControllerFires();
        Difficulty = (uint8_t)c.difficulty;
        // The boss's own angle is 77 and the effect's is 250. Each fire must carry 250, and the
        // boss must be back at 77 once the call is done.
        EnemyRecords[0].angle = 77;
        Place(0, c.type, c.life, c.param, 250);
        EXPECT_EQ(FireLives(0), c.fireLives);
        for (const ControllerFire& f : Fires()) {
            EXPECT_EQ(f.angle, 250);
            EXPECT_EQ(f.action, c.action);
            EXPECT_EQ(f.pattern, c.pattern);
        }
        EXPECT_EQ(EnemyRecords[0].angle, 77);
    }
    // After all three cases the shake counter is expected to read 12.
    EXPECT_EQ(ScreenShakeCounter, 12);
}

TEST_F(BossControllerTest, GolBouncerEndsOrReflectsAtTheEdge)
{
    // On normal, a bouncer placed at x 1700 ends on its first update.
    Place(0, EffectGolBouncer, 100, 0, 1).x = 1700;
    UpdateEffects();
    EXPECT_FALSE(Effects[0].active);
    Difficulty = 1;
    EffectRecord& e = Place(0, EffectGolBouncer, 100, 0, 1);
    e.x = 1700;
    e.vx = 2;
    UpdateEffects();
    EXPECT_TRUE(e.active);
    EXPECT_FLOAT_EQ(e.vx, -2.0f);
    // On hard it turns back instead: vx flips from 2 to -2 and x is put at 1600 - 8 = 1592.
    EXPECT_FLOAT_EQ(e.x, 1600.0f - 8.0f);
    // Angle 0 fires two shots on odd lives; angle 1 leaves glows instead.
    ClearControllerFires();
    Place(1, EffectGolBouncer, 5);
    // With life 5 the bouncer fires two shots at each odd life, 5, 3 and 1.
    EXPECT_EQ(FireLives(1), (std::vector<int>{5, 5, 3, 3, 1, 1}));
}

TEST_F(BossControllerTest, GolHomingLeaderClosesOnTheBoss)
{
    EffectRecord& e = Place(0, EffectGolHoming, 72, 0, 0);
    e.x = 0;
    e.y = 244;
    for (int f = 0; f < 5; f++) UpdateEffects();
    EXPECT_GT(e.x, 100.0f);
    // In 5 frames the leader covers more than 100 pixels of x while its y stays within 8 of 244.
    EXPECT_NEAR(e.y, 244.0f, 8.0f);
    EffectRecord& trail = Place(1, EffectGolHoming, 72);
    // A member further down the chain, chainLength 2, has its own velocity zeroed.
    trail.chainLength = 2;
    trail.vx = 3;
    UpdateEffects();
    EXPECT_EQ(trail.vx, 0.0f);
}

TEST_F(BossControllerTest, KavShotEmitterFiresSixteenOnceThenCountsDown)
{
    EnemyRecords[0].E_X = 420;
    EnemyRecords[0].E_Y = 310;
    EffectRecord& e = Place(0, EffectKavShotEmitter, 17);
    // From life 17 nothing fires on the first update. All 16 fire on the second, leaving the life
    // at 15.
    UpdateEffects();
    EXPECT_EQ(ControllerFireCount, 0);
    UpdateEffects();
    ASSERT_EQ(ControllerFireCount, 16);
    EXPECT_EQ(e.life, 15);
    for (int k = 0; k < 16; k++) {
        // The 16 shots carry patterns 10 to 25 and all start at the boss's E_X.
        EXPECT_EQ(ControllerFires[k].pattern, 10 + k);
        EXPECT_EQ(ControllerFires[k].x, 420.0f);
        EXPECT_EQ(ControllerFires[k].action, 10);
    }
    EXPECT_EQ(ScreenShakeCounter, 12);
    UpdateEffects();
    // A third update adds nothing, so the volley is one-shot.
    EXPECT_EQ(ControllerFireCount, 16);
    // Here too, clearing the boss-phase gauge slot ends the emitter.
    GaugeSlots[GaugeSlotBossPhase].active = 0;
    UpdateEffects();
    EXPECT_FALSE(e.active);
}

// In slow motion every life-keyed action happens once, on the phase-0 frame of its life.
TEST_F(BossControllerTest, SlowMotionFiresOncePerLifeValue)
{
    Place(0, EffectMipShotEmitter, 448);
    SlowMotion = 100000;
    std::vector<int> lives;
    for (int f = 0; f < 4000 && Effects[0].active; f++) {
        // The phase cycles 0 to 3 as it would under slow motion.
        SlowMotionPhase = f % 4;
        int life = Effects[0].life;
        int before = ControllerFireCount;
        UpdateEffects();
        if (ControllerFireCount > before) lives.push_back(life);
    }
    // Both globals are cleared so the huge SlowMotion value does not outlive the test.
    SlowMotion = SlowMotionPhase = 0;
    // The count is the same 11 that the normal-speed case at life 448 fires, so slow motion does
    // not repeat an action.
    EXPECT_EQ(lives.size(), 11u);
}

}  // namespace
