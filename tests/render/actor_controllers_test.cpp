/*
 * Drives effect controllers through the controller fixture's Place, UpdateEffects and
 * fire-recording helpers, and checks how each effect type reacts to the enemy, player, boss and
 * story state around it. Each test sets the globals a controller reads, places a record and steps
 * UpdateEffects. It then reads the record's own fields, the sound flags, the count of live records
 * of a type, or the fires the fixture captured. Tests that change shared globals such as
 * StageNumber, LockedEnemy, ZoomBlurStrength or GameInputButton2 set them back at the end, so
 * later tests start from the same values.
 */
#include "tests/render/controller_fixture.h"

namespace {

using ActorControllerTest = ControllerTest;

TEST_F(ActorControllerTest, GlowSoundsAtItsPointOrEndsWithItsEnemy)
{
    // Slot 5 matches the last Place argument of every glow below; the enemy is alive and grounded,
    // so only the knockback and boss-phase steps can end a glow early.
    EnemyRecord& enemy = EnemyRecords[5];
    enemy.E_LIFE = 10;
    enemy.state = EnemyStateGround;
    // Alive: the sound plays once, at lifeTotal.
    EffectRecord& e = Place(0, EffectGlow, 20, 5);
    e.lifeTotal = 12;
    int played = 0;
    // Each pass clears the sound flags and keeps the life from before the update, so a hit records
    // the life at which the sound fired; the loop lets the glow run until it ends by itself.
    while (e.active) {
        ClearSoundEffectFlags();
        int life = e.life;
        UpdateEffects();
        if (SoundEffectPlayedFlags[SoundAct05]) {
            played++;
            EXPECT_EQ(life, 12);
        }
    }
    EXPECT_EQ(played, 1);
    // Knocked back before it showed: it ends at once; after: it fades within 12 ticks.
    enemy.state = EnemyStateKnockback;
    EffectRecord& early = Place(1, EffectGlow, 40, 5);
    early.lifeTotal = 30;
    UpdateEffects();
    EXPECT_FALSE(early.active);
    EffectRecord& late = Place(2, EffectGlow, 25, 5);
    late.lifeTotal = 30;
    UpdateEffects();
    EXPECT_EQ(late.life, 11);
    // A boss battle between phases ends it too.
    enemy.state = EnemyStateGround;
    // A battle time above zero with the boss-phase gauge slot inactive is the between-phases case;
    // the enemy is grounded again, so only this condition can end the third glow.
    BOSS_BATTLETIME = 5;
    GaugeSlots[GaugeSlotBossPhase].active = 0;
    EffectRecord& between = Place(3, EffectGlow, 25, 5);
    UpdateEffects();
    EXPECT_FALSE(between.active);
}

TEST_F(ActorControllerTest, DelayedAttackFiresAPlayerCopyOnlyWithAngleZero)
{
    // Player.x stays 10 while the fire is expected at x 640, the first record's own x, so the copy
    // takes the record's position and the player is not moved.
    Player.x = 10;
    Player.facing = 1;
    Place(0, EffectDelayedAttack, 48, 7, 0).x = 640;
    Place(1, EffectDelayedAttack, 48, 7, 1);
    // Record 0 fires once, at life 45, with pattern 7 and the player's facing; record 1 differs
    // only in its last Place argument and never fires.
    EXPECT_EQ(FireLives(0), std::vector<int>{45});
    ASSERT_EQ(ControllerFireCount, 1);
    const ControllerFire& f = ControllerFires[0];
    EXPECT_EQ(f.playerObject, 1);
    EXPECT_EQ(f.pattern, 7);
    EXPECT_EQ(f.x, 640.0f);
    EXPECT_EQ(f.facing, 1);
    EXPECT_EQ(Player.x, 10.0f);
    EXPECT_TRUE(FireLives(1).empty());
}

TEST_F(ActorControllerTest, DelayedPuffLeavesARingAtTheEnd)
{
    // With life 3 the first update leaves no impact ring and the second makes exactly one,
    // carrying the puff's angle 90 and a param between 157 and 164.
    Place(0, EffectDelayedPuff, 3, 0, 90);
    UpdateEffects();
    EXPECT_EQ(LiveOfType(EffectImpactRing), 0);
    UpdateEffects();
    ASSERT_EQ(LiveOfType(EffectImpactRing), 1);
    for (const EffectRecord& r : Effects) {
        if (r.type != EffectImpactRing || !r.active) continue;
        EXPECT_GE(r.param, 157);
        EXPECT_LE(r.param, 164);
        EXPECT_EQ(r.angle, 90);
    }
}

TEST_F(ActorControllerTest, UpdraftCarriesAJumpingPlayerWhileTheWhirlwindRuns)
{
    SpecialState.active = 1;
    SpecialState.type = SpecialKindGreenFuzzball;
    Player.state = PlayerStateAir;
    Player.x = 350;
    Player.y = 100;
    GameInputButton2 = 3;
    EffectRecord& e = Place(0, EffectSpecialUpdraft, 9999);
    // The first update gives riseTime 12 and one follow-up mote; with the player 200 px away no
    // rise is given, and switching to another special type ends the updraft.
    UpdateEffects();
    EXPECT_EQ(Player.riseTime, 12);
    EXPECT_EQ(LiveOfType(EffectFollowUpMote), 1);
    Player.riseTime = 0;
    Player.x = 500;   // 200 px away
    UpdateEffects();
    EXPECT_EQ(Player.riseTime, 0);
    SpecialState.type = SpecialKindBlueFairy;
    UpdateEffects();
    EXPECT_FALSE(e.active);
    // Button 2 is released so the held input does not reach later tests.
    GameInputButton2 = 0;
}

TEST_F(ActorControllerTest, MessageTriggerStartsItsLineOnceAndSetsTheFlagAnyway)
{
    // Each case runs the trigger until it ends, then checks whether ScenarioPart reached 5 and
    // whether one-shot flag 4 was set; every case expects a spread burst.
    struct Case {
        int stage;
        int extraMode;
        int angle;
        bool lineStarts;
        bool flagSet;
    } cases[] = {
        {2, 0, 0, true, true},
        {2, 2, 0, false, true},     // the flag is set although the line is not started
        {2, 0, 360, false, false},  // the leftward record never does
        {1, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        // The trace packs the case as stage * 1000 + extraMode * 100 + angle, e.g. 2200 for stage
        // 2 in extra mode 2.
        SCOPED_TRACE(c.stage * 1000 + c.extraMode * 100 + c.angle);
        ClearEffectRecords();
        StageNumber = c.stage;
        ExtraMode = (uint8_t)c.extraMode;
        // The flag and ScenarioPart are cleared per case, so a line started by an earlier case is
        // not counted for this one.
        OneShotLineFlags[4] = 0;
        ScenarioPart = 0;
        EffectRecord& e = Place(600, EffectMessageTrigger, 16, 0, c.angle);
        while (e.active) UpdateEffects();
        EXPECT_EQ(ScenarioPart == 5, c.lineStarts);
        EXPECT_EQ(OneShotLineFlags[4] == 1, c.flagSet);
        EXPECT_GT(LiveOfType(EffectSpreadBurst), 0);
    }
    // Both globals go back to zero for later tests.
    StageNumber = 0;
    OneShotLineFlags[4] = 0;
}

TEST_F(ActorControllerTest, FairyEmittersFireFromTheEnemyOnTheirClock)
{
    // The emitter must fire 2 * pairs times; firstLives gives its first four lives, and the last
    // fire is expected at life 33 for both types.
    struct Case {
        int type;
        int pairs;
        std::vector<int> firstLives;
    } cases[] = {
        {EffectFairyEmitter, 40, {111, 111, 109, 109}},
        {EffectFairyEmitterSlow, 5, {97, 97, 81, 81}},
    };
    EnemyRecord& fairy = EnemyRecords[9];
    fairy.state = EnemyStateAttack;
    fairy.E_X = 100;
    fairy.E_Y = 200;
    fairy.facing = 1;
    // E_TIME 1234 lets the test see that the life is put into the enemy's clock for the fire call
    // (the first fire's time equals the first life) and 1234 is given back afterwards.
    fairy.E_TIME = 1234;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ClearEffectRecords();
        ClearControllerFires();
        EffectRecord& e = Place(0, c.type, 176, 9);
        std::vector<int> lives = FireLives(0);
        ASSERT_EQ((int)lives.size(), 2 * c.pairs);
        EXPECT_EQ(std::vector<int>(lives.begin(), lives.begin() + 4), c.firstLives);
        EXPECT_EQ(lives.back(), 33);
        // The enemy's own clock carries the life for the call and is given back.
        EXPECT_EQ(ControllerFires[0].time, c.firstLives[0]);
        EXPECT_EQ(ControllerFires[1].pattern, 1);
        EXPECT_EQ(fairy.E_TIME, 1234);
        // With facing 1 the emitter stands 32 px left of the enemy's x 100.
        EXPECT_EQ(e.x, 100.0f - 32.0f);
    }
    // Knocked back: it ends without firing.
    ClearControllerFires();
    fairy.state = EnemyStateKnockback;
    Place(0, EffectFairyEmitter, 60, 9);
    EXPECT_TRUE(FireLives(0).empty());
}

TEST_F(ActorControllerTest, PlayerHoldLetsGoWithChipsAndALastMote)
{
    // Hurt with knockKind 10 keeps the hold, at 16 px above the player (300 gives 284); standing
    // again lets go, ending the record with 32 arc chips and one fairy mote.
    Player.state = PlayerStateHurt;
    Player.knockKind = 10;
    Player.x = 400;
    Player.y = 300;
    EffectRecord& e = Place(600, EffectPlayerHold, 300);
    UpdateEffects();
    EXPECT_EQ(e.y, 284.0f);
    EXPECT_EQ(LiveOfType(EffectShotArcChip), 0);
    Player.state = PlayerStateStand;
    UpdateEffects();
    EXPECT_FALSE(e.active);
    EXPECT_EQ(LiveOfType(EffectShotArcChip), 32);
    EXPECT_EQ(LiveOfType(EffectFairyShotMote), 1);   // life 1 passes the mod-8 test
}

TEST_F(ActorControllerTest, EnemyHoldThrowsChipsOnlyNearTheScreen)
{
    // The camera sits at the origin, so E_X 400 is near the screen and E_X 2000 is not.
    CameraX = CameraY = 0;
    EnemyRecord& held = EnemyRecords[4];
    held.typeId = EnemyTypeBossGol;
    held.state = EnemyStateDefeat;
    held.knockbackKind = 10;
    held.E_X = 400;
    held.E_Y = 300;
    // While the boss is defeated with knockbackKind 10 the hold sits 20 px above E_Y 300; once the
    // boss is grounded the next update throws 16 chips.
    EffectRecord& e = Place(600, EffectEnemyHold, 960, 4);
    UpdateEffects();
    EXPECT_EQ(e.y, 280.0f);   // the type's hit offset
    held.state = EnemyStateGround;
    UpdateEffects();
    EXPECT_EQ(LiveOfType(EffectShotArcChip), 16);
    ClearEffectRecords();
    held.state = EnemyStateGround;
    held.E_X = 2000;   // far off screen
    EffectRecord& far = Place(600, EffectEnemyHold, 960, 4);
    UpdateEffects();
    EXPECT_FALSE(far.active);
    EXPECT_EQ(LiveOfType(EffectShotArcChip), 0);
}

TEST_F(ActorControllerTest, RisingFlareThrowsItsMoteAtAnIndexedLife)
{
    // The expected throw life is 16 - (7 * index) % 12: 16 for index 0, 9 for 1, and 5 for 5
    // because 35 % 12 is 11.
    for (int index : {0, 1, 5}) {
        SCOPED_TRACE(index);
        ClearEffectRecords();
        EffectRecord& e = Place(index, EffectRisingFlare, 24);
        int thrownAt = -1;
        // thrownAt keeps the life from before the update in which the jitter-mote count grew.
        while (e.active) {
            int life = e.life;
            int before = LiveOfType(EffectJitterMote);
            UpdateEffects();
            if (LiveOfType(EffectJitterMote) > before) thrownAt = life;
        }
        EXPECT_EQ(thrownAt, 16 - (7 * index) % 12);
    }
}

TEST_F(ActorControllerTest, StoryQuakeGrowsThenHolds)
{
    EffectRecord& e = Place(600, EffectStoryQuake, 150);
    ClearSoundEffectFlags();
    UpdateEffects();
    EXPECT_EQ(SoundEffectPlayedFlags[SoundQuake], 1);
    std::vector<int> shakes;
    // The counter is set to -1 before each update, so a sample shows what that update wrote;
    // sampling where the life before the update is 1 mod 4 gives lives 149, 145, down to 101,
    // thirteen samples.
    while (e.life > 100) {
        int life = e.life;
        ScreenShakeCounter = -1;
        UpdateEffects();
        if (life % 4 == 1) shakes.push_back(ScreenShakeCounter);
    }
    std::vector<int> expected = {0, 0, 1, 2, 2, 3, 4, 4, 5, 6, 6, 7, 7};   // lives 149 .. 101
    EXPECT_EQ(shakes, expected);
}

TEST_F(ActorControllerTest, StoryLoopsLastUntilTheBattle)
{
    // Both start at life 101 yet stand at 899 after two updates, so they do not end where a count
    // down from 101 would; the drift moves right and down, and a battle time of 1 ends both.
    EffectRecord& quake = Place(600, EffectStoryQuakeLoop, 101);
    EffectRecord& drift = Place(0, EffectStoryDrift, 101);
    drift.x = 0;
    drift.y = 40;
    UpdateEffects();
    UpdateEffects();
    EXPECT_EQ(quake.life, 899);
    EXPECT_EQ(drift.life, 899);
    EXPECT_GT(drift.x, 0.0f);
    EXPECT_GT(drift.y, 40.0f);
    BOSS_BATTLETIME = 1;
    UpdateEffects();
    EXPECT_FALSE(quake.active);
    EXPECT_FALSE(drift.active);
}

TEST_F(ActorControllerTest, MoveZoomBlursAndThrowsShardsOnEveryFourthFrame)
{
    // Frames 85 and 89 throw four shards and 90 and 157 none; blur shows only at 89 and 157.
    struct Case {
        int tmp2;
        bool blur;
        int shards;
    } cases[] = {{85, false, 4}, {89, true, 4}, {90, false, 0}, {157, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tmp2);
        ClearEffectRecords();
        ZoomBlurStrength = 0;
        Player.tmp2 = c.tmp2;
        Place(0, EffectMoveZoom, 96);
        UpdateEffects();
        EXPECT_EQ(ZoomBlurStrength > 0, c.blur);
        EXPECT_EQ(LiveOfType(EffectShard), c.shards);
    }
    ZoomBlurStrength = 0;
}

TEST_F(ActorControllerTest, LockOnMarkEndsWithTheSpellOrTheLock)
{
    // The mark lives only with the spell slot active, tmp2 10 and LockedEnemy 7, the last Place
    // argument; each other case changes exactly one of these.
    struct Case {
        uint8_t spell;
        int tmp2;
        uint16_t locked;
        bool lives;
    } cases[] = {{1, 10, 7, true}, {0, 10, 7, false}, {1, 97, 7, false}, {1, 10, 8, false}};
    for (const Case& c : cases) {
        ClearEffectRecords();
        GaugeSlots[GaugeSlotSpell].active = c.spell;
        Player.tmp2 = c.tmp2;
        LockedEnemy = c.locked;
        EffectRecord& e = Place(600, EffectLockOnMark, 128, 7);
        UpdateEffects();
        EXPECT_EQ(e.active != 0, c.lives);
    }
    // 999 is also the lock value for which the locked-bar test expects no bar.
    LockedEnemy = 999;
}

}  // namespace
