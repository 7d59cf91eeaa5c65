// The stage-3 boss's shots in its arena, the boss itself held still: when each kind turns harmful
// and ends, what the boss's attacks do to the shots already out, what each hit leaves on the player.
#include <cmath>
#include <cstring>
#include <string>
#include "bosses/bep/bep_shots.h"
#include "platform/testing.h"
#include "render/render.h"
#include "tests/bosses/boss_shot_fixture.h"

namespace {

struct BossBepShotTest : BossShotTest {
    void SetUp() override
    {
        SetUpShots(3);
        Quiet();
    }
    // The boss standing, out of its attacks, as well.
    static void Quiet()
    {
        BossShotTest::Quiet();
        Boss().state = EnemyStateGround;
        Boss().attackNumber = 0;
        Boss().param = 0;
    }
    // The boss caught at the given step of an attack (its own steps stand still).
    static void BossAt(uint8_t attack, uint8_t frame, int32_t time, int16_t subPattern = 0)
    {
        EnemyRecord& b = Boss();
        b.state = EnemyStateAttack;
        b.attackNumber = attack;
        b.action = (uint8_t)(attack + 6);
        b.frame = frame;
        b.E_TIME = time;
        b.subPattern = subPattern;
    }
};

// The orb waits harmless the whole time; on its second tick it spreads 24 satellites round its
// rim, which hurt and circle it until it ends at age 1200.
TEST_F(BossBepShotTest, TheOrbNeverHurtsItsTwentyFourSatellitesDo)
{
    struct Case {
        int pattern;
        int width;
    } cases[] = {{100, 80}, {101, 120}, {102, 160}};
    for (const Case& c : cases) {
        Quiet();
        ShotRecord* orb = Fire(BepActionOrb, 0, c.pattern);
        ASSERT_TRUE(orb);
        EXPECT_EQ(orb->active, BepShotWaiting) << c.pattern;
        EXPECT_EQ(orb->width, c.width) << c.pattern;
        RunFight(2);
        EXPECT_EQ(LiveShots(BepActionOrb, ActiveHitting), 24) << c.pattern;
        EXPECT_EQ(orb->active, BepShotWaiting);
        EXPECT_GT(orb->width, c.width) << "the orb swells";
        ShotRecord* satellite = FirstShot(BepActionOrb, ActiveHitting);
        ASSERT_TRUE(satellite);
        EXPECT_EQ(satellite->work, orb->recordIndex);
        float r = std::hypot(satellite->x - orb->x, satellite->y - orb->y);
        EXPECT_NEAR(r, orb->width / 2, 1.0f) << "on the rim";
    }
    // The whole life, the player standing at the orb's centre.
    Quiet();
    ShotRecord* orb = Fire(BepActionOrb, 0, 100);
    ASSERT_TRUE(orb);
    int orbIndex = orb->recordIndex;
    RunFight(2);
    ShotRecord* satellite = FirstShot(BepActionOrb, ActiveHitting);
    ASSERT_TRUE(satellite);
    int lastAge = 0;
    for (int f = 0; f < 1300 && satellite->active == ActiveHitting; f++) {
        lastAge = satellite->age;
        RunFight(1);
    }
    EXPECT_EQ(lastAge, 1200) << "the satellites circle up to the orb's end";
    EXPECT_EQ(ShotArray[orbIndex].active, 0);
    EXPECT_EQ(LiveShots(BepActionOrb), 0);
}

// A satellite ends with its orb; a record the orb left and another shot of this boss took over
// keeps it circling, anything else ends it.
TEST_F(BossBepShotTest, ASatelliteEndsWhenItsOrbIsNoLongerThisBosssShot)
{
    struct Case {
        const char* name;
        uint8_t active;
        uint8_t owner;
        bool otherType;
        bool circles;
    } cases[] = {
        {"orb live", BepShotWaiting, ShotOwnerEnemy, false, true},
        {"orb ended", 0, ShotOwnerEnemy, false, false},
        {"another shot of this boss", ActiveHitting, ShotOwnerEnemy, false, true},
        {"another enemy's shot", ActiveHitting, ShotOwnerEnemy, true, false},
        {"a player object", ActiveHitting, ShotOwnerPlayer, false, false},
    };
    for (const Case& c : cases) {
        Quiet();
        ShotRecord* orb = Fire(BepActionOrb, 0, 100);
        ASSERT_TRUE(orb);
        RunFight(2);
        ShotRecord* satellite = FirstShot(BepActionOrb, ActiveHitting);
        ASSERT_TRUE(satellite);
        orb->active = c.active;
        orb->owner = c.owner;
        if (c.otherType) orb->shooterType = (uint8_t)(orb->shooterType - 1);
        BossBepShotMove(*satellite);
        EXPECT_EQ(satellite->active != 0, c.circles) << c.name;
    }
}

// A beacon bursts into five spinners only in the step in which the heavy slash of its column
// lands: attack 2 at frame 5 within its first tick, with subPattern naming the column.
TEST_F(BossBepShotTest, ABeaconBurstsOnlyForTheHeavySlashOfItsColumn)
{
    struct Case {
        const char* name;
        uint8_t attack, frame;
        int32_t time;
        int16_t column;
        uint8_t phase;
        bool bursts;
    } cases[] = {
        {"its column", BepAttackHeavySlash, 5, 1, 1, ActiveHitting, true},
        {"its column, tick 0", BepAttackHeavySlash, 5, 0, 1, ActiveHitting, true},
        {"another column", BepAttackHeavySlash, 5, 1, 2, ActiveHitting, false},
        {"a later tick", BepAttackHeavySlash, 5, 2, 1, ActiveHitting, false},
        {"an earlier frame", BepAttackHeavySlash, 4, 1, 1, ActiveHitting, false},
        {"another attack", BepAttackStepSlash, 5, 1, 1, ActiveHitting, false},
        {"fading out", BepAttackHeavySlash, 5, 1, 1, BepShotWaiting, false},
    };
    for (const Case& c : cases) {
        Quiet();
        ShotRecord* beacon = Fire(BepActionBeacons, 0, 1);
        ASSERT_TRUE(beacon);
        beacon->active = c.phase;
        BossAt(c.attack, c.frame, c.time, c.column);
        BossBepShotMove(*beacon);
        EXPECT_EQ(beacon->active == 0, c.bursts) << c.name;
        EXPECT_EQ(LiveShots(BepActionSpinners, BepShotSpinning), c.bursts ? 5 : 0) << c.name;
        EXPECT_EQ(GlobalHitStop >= 16, c.bursts) << c.name;
    }
}

// Unburst, a beacon drifts to the middle of its column, hurts there for 300 ticks (600 on hard)
// and fades for 8 more.
TEST_F(BossBepShotTest, AnUnburstBeaconWaitsInItsColumnThenFades)
{
    struct Case {
        uint8_t difficulty;
        int column;
        int hurtsUntil;
    } cases[] = {{0, 0, 300}, {0, 2, 300}, {1, 1, 600}};
    for (const Case& c : cases) {
        Quiet();
        Difficulty = c.difficulty;
        ShotRecord* beacon = Fire(BepActionBeacons, 0, c.column, (float)MapHalfWidth, Boss().E_Y - 28);
        ASSERT_TRUE(beacon);
        EXPECT_EQ(AgeWhenStateChanges(*beacon, 700), c.hurtsUntil) << c.column;
        EXPECT_EQ(beacon->active, BepShotWaiting);
        EXPECT_NEAR(beacon->x, MapHalfWidth - 300 + 300 * c.column, 2.0f) << c.column;
        EXPECT_EQ(AgeWhenStateChanges(*beacon, 20), 8) << "the fade";
        EXPECT_EQ(LiveShots(BepActionBeacons), 0);
    }
}

// A pillar rises where the last one stood and 32 px further on: four in a row, eight on hard.
TEST_F(BossBepShotTest, PillarsRiseInARowForward)
{
    struct Case {
        uint8_t difficulty;
        uint8_t facing;
        int pillars;
    } cases[] = {{0, 0, 4}, {0, 1, 4}, {1, 0, 8}};
    for (const Case& c : cases) {
        Quiet();
        Difficulty = c.difficulty;
        log = {};
        ShotRecord* first = Fire(BepActionRisingSlash, c.facing, 0, 400, 300);
        ASSERT_TRUE(first);
        float step = c.facing ? -32.0f : 32.0f;
        EXPECT_FLOAT_EQ(first->x, 400 + step);
        std::vector<float> xs{first->x};
        for (int f = 0; f < 200 && LiveShots(BepActionRisingSlash) > 0; f++) {
            RunFight(1);
            for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
                const ShotRecord& s = ShotArray[i];
                if (s.active != 0 && s.kind == BepActionRisingSlash && s.param == (int)xs.size()) xs.push_back(s.x);
            }
        }
        ASSERT_EQ((int)xs.size(), c.pillars) << (int)c.difficulty;
        for (size_t i = 1; i < xs.size(); i++) EXPECT_FLOAT_EQ(xs[i] - xs[i - 1], step) << i;
    }
}

// Bolts wait under their warning glows, then fall for at most 90 ticks; where they start depends on
// the difficulty.
TEST_F(BossBepShotTest, BoltsStartOverTheirPlaceAndFallAfterTheirWarning)
{
    struct Case {
        uint8_t difficulty;
        int pattern;
        float nearest, farthest, y;   // ahead of the boss
    } cases[] = {
        {0, 0, 0, 120, 100},
        {0, 2, 480, 600, 100},
        {1, 1, 180, 270, 100},
        {1, 6, 400, 490, 60},
    };
    for (const Case& c : cases) {
        Quiet();
        Difficulty = c.difficulty;
        Boss().facing = 1;
        Boss().E_X = 900;
        EnemyRecord copy = ShotCopyOf(Boss(), BepActionBolts);
        SpawnEnemyShot(copy, c.pattern, 0);
        ShotRecord* bolt = FirstShot(BepActionBolts, BepShotWaiting);
        ASSERT_TRUE(bolt);
        float ahead = Boss().E_X - bolt->x;
        EXPECT_GE(ahead, c.nearest) << (int)c.difficulty << "/" << c.pattern;
        EXPECT_LE(ahead, c.farthest) << (int)c.difficulty << "/" << c.pattern;
        EXPECT_FLOAT_EQ(bolt->y, c.y);
        EXPECT_GE(bolt->param, 48);
        EXPECT_LE(bolt->param, 80);
        bolt->y = -1400;   // high enough to fall its whole time in the air
        int warning = bolt->param;
        EXPECT_EQ(AgeWhenStateChanges(*bolt, 200), warning);
        EXPECT_EQ(bolt->active, ActiveHitting);
        EXPECT_EQ(AgeWhenStateChanges(*bolt, 200), 91) << "ends after 90 ticks of falling";
    }
}

// Emitters stand outside the arena and never hurt; from age 97 each fires bolts across it on the
// ticks of its own height, and they stop only when the defeated boss's shots all end.
TEST_F(BossBepShotTest, EmittersNeverHurtAndFireBoltsUntilTheBossFalls)
{
    Quiet();
    Boss().facing = 1;
    for (int p = 100; p <= 102; p++) SpawnEnemyShot(ShotCopyOf(Boss(), BepActionFinisher), p, 0);
    ASSERT_EQ(LiveShots(BepActionFinisher, BepShotWaiting), 3);
    ShotRecord* emitter = FirstShot(BepActionFinisher, BepShotWaiting);
    EXPECT_FLOAT_EQ(emitter->x, (float)(2 * MapHalfWidth + 64)) << "behind a boss facing left";
    EXPECT_FLOAT_EQ(emitter->y, 700.0f);
    RunFight(97);
    EXPECT_EQ(LiveShots(BepActionFinisher, ActiveHitting), 0) << "no bolt before age 97";
    RunFight(9);
    EXPECT_EQ(LiveShots(BepActionFinisher, ActiveHitting), 3) << "one bolt for each height in nine ticks";
    const ShotRecord* bolt = FirstShot(BepActionFinisher, ActiveHitting);
    EXPECT_LT(bolt->vx, -9.0f) << "across the arena, away from the emitters";
    RunFight(2000);
    EXPECT_EQ(LiveShots(BepActionFinisher, BepShotWaiting), 3) << "never end by themselves";
    // Their defeated boss takes them with it.
    GaugeSlot& slot = PhaseSlot();
    slot.row = 5;
    Boss().phaseGroup = 1;
    EndRunningRow();
    for (int f = 0; f < 900 && Boss().state != EnemyStateFree; f++) RunFight(1);
    ASSERT_EQ(Boss().state, EnemyStateFree);
    EXPECT_EQ(LiveShots(BepActionFinisher), 0);
}

// The volleys hang harmless until a string arms them: the stepping slash the later volleys, the
// lunge those up to 14, each with a countdown that brings the later ones in first.
TEST_F(BossBepShotTest, VolleysWaitUntilTheirStringArmsThem)
{
    struct Case {
        int volley;
        uint8_t attack, frame;
        int32_t time;
        int countdown;   // 0: not armed
    } cases[] = {
        {20, BepAttackStepSlash, 5, 1, 44},
        {15, BepAttackStepSlash, 5, 1, 54},
        {40, BepAttackStepSlash, 5, 1, 4},
        {14, BepAttackStepSlash, 5, 1, 0},
        {14, BepAttackLunge, 5, 1, 4},
        {0, BepAttackLunge, 5, 1, 32},
        {15, BepAttackLunge, 5, 1, 0},
        {20, BepAttackStepSlash, 4, 1, 0},
        {20, BepAttackStepSlash, 5, 2, 0},
        {20, BepAttackHeavySlash, 5, 1, 0},
    };
    for (uint8_t difficulty : {0, 1})
        for (const Case& c : cases) {
            Quiet();
            Difficulty = difficulty;
            int perVolley = difficulty ? 12 : 8;
            ShotRecord* shot = Fire(BepActionVolley, 0, perVolley * c.volley + 1);
            ASSERT_TRUE(shot);
            EXPECT_EQ(shot->param, c.volley);
            BossAt(c.attack, c.frame, c.time);
            BossBepShotMove(*shot);
            Boss().state = EnemyStateGround;
            int ticks = 0;
            while (shot->active == BepShotWaiting && ticks < 100) {
                BossBepShotMove(*shot);
                ticks++;
            }
            if (c.countdown == 0) {
                EXPECT_EQ(shot->active, BepShotWaiting) << c.volley << " attack " << (int)c.attack;
            } else {
                EXPECT_EQ(shot->active, ActiveHitting) << c.volley << " attack " << (int)c.attack;
                EXPECT_EQ(ticks + 1, c.countdown) << c.volley << " attack " << (int)c.attack;
            }
        }
}

// An unarmed volley ends after 900 ticks; an armed one hurts for 90 and fades in 12.
TEST_F(BossBepShotTest, VolleysEndUnarmedOrAfterTheirHarmfulTime)
{
    ShotRecord* unarmed = Fire(BepActionVolley, 0, 0);
    ASSERT_TRUE(unarmed);
    EXPECT_EQ(AgeWhenStateChanges(*unarmed, 1000), 901);
    EXPECT_EQ(unarmed->active, 0);
    Quiet();
    ShotRecord* armed = Fire(BepActionVolley, 0, 0);
    ASSERT_TRUE(armed);
    armed->angle = 1;
    EXPECT_EQ(AgeWhenStateChanges(*armed, 10), 0);
    EXPECT_EQ(armed->active, ActiveHitting);
    EXPECT_EQ(AgeWhenStateChanges(*armed, 200), 90);
    EXPECT_EQ(armed->active, BepShotEnding);
    EXPECT_EQ(AgeWhenStateChanges(*armed, 20), 12);
}

// The blast rides on the boss until the finishing cut strikes, or its first hit.
TEST_F(BossBepShotTest, TheBlastRidesOnTheBossUntilTheStrikeOrItsHit)
{
    struct Case {
        const char* name;
        uint8_t attack, frame;
        int32_t time;
        bool ends;
    } cases[] = {
        {"the strike", BepAttackFinishingCut, 4, 1, true},
        {"the cut's wind-up", BepAttackFinishingCut, 3, 1, false},
        {"the cut's next tick", BepAttackFinishingCut, 4, 2, false},
        {"the lunge", BepAttackLunge, 4, 1, false},
    };
    for (const Case& c : cases) {
        Quiet();
        ShotRecord* blast = Fire(BepActionSpell, 0, 0, Boss().E_X, Boss().E_Y);
        ASSERT_TRUE(blast);
        Boss().E_X += 50;
        BossBepShotMove(*blast);
        EXPECT_FLOAT_EQ(blast->x, Boss().E_X) << c.name;
        EXPECT_FLOAT_EQ(blast->y, Boss().E_Y + 12) << c.name;
        BossAt(c.attack, c.frame, c.time);
        BossBepShotMove(*blast);
        EXPECT_EQ(blast->active == 0, c.ends) << c.name;
    }
    // Its hit through the shot driver: the point of life comes back after the damage (at least 1 on
    // normal, none on hard) and the blast is gone.
    struct Driven {
        uint8_t difficulty;
        int16_t lifeAfter;
    } driven[] = {{0, 300}, {1, 301}};
    for (const Driven& d : driven) {
        Quiet();
        Difficulty = d.difficulty;
        ShotRecord* blast = Fire(BepActionSpell, 0, 0, Boss().E_X, Boss().E_Y);
        ASSERT_TRUE(blast);
        Player.LIFE = 300;
        Player.regenTime = 0;   // no life comes back by itself in this frame
        Player.muteki = 0;
        PlacePlayer(Boss().E_X, Boss().E_Y + 12);
        RunFight(1);
        EXPECT_EQ(blast->active, 0) << (int)d.difficulty;
        EXPECT_EQ(Player.LIFE, d.lifeAfter) << (int)d.difficulty;
    }
}

// What each shot leaves on the player, by the player's state after the common hit.
TEST_F(BossBepShotTest, HitsReactByThePlayersState)
{
    struct Case {
        uint8_t action;
        uint8_t state;
        float dx;
        int stun, muteki, sound;
    } cases[] = {
        {BepActionRisingSlash, PlayerStateKnockedDown, 2.0f, 0, 4, SoundHit01},
        {BepActionRisingSlash, PlayerStateHurt, 3.0f, 0, 4, SoundHit00},
        {BepActionRisingSlash, PlayerStateStand, 0.0f, 0, 4, SoundHit00},
        {BepActionBolts, PlayerStateHurt, 4.0f, 0, 0, SoundHit00},
        {BepActionBolts, PlayerStateKnockedDown, 0.0f, 0, 0, SoundHit01},
        {BepActionBeacons, PlayerStateStand, 0.0f, 0, 16, SoundHit00},
        {BepActionBeacons, PlayerStateHurt, 3.0f, 28, 0, SoundHit00},
        {BepActionRingStrike, PlayerStateHurt, 6.0f, 0, 8, SoundHit03},
        {BepActionRingStrike, PlayerStateKnockedDown, 6.0f, 0, 8, SoundHit01},
        {BepActionSpinners, PlayerStateHurt, 4.0f, 0, 6, SoundHit00},
        {BepActionFinisher, PlayerStateStand, 0.0f, 4, 4, SoundHit00},
        {BepActionFinisher, PlayerStateHurt, 0.0f, 4, 4, SoundHit00},
        {BepActionFinisher, PlayerStateKnockedDown, 1.0f, 12, 0, SoundHit01},
        {BepActionVolley, PlayerStateStand, 0.0f, 0, 12, SoundHit00},
        {BepActionFinishingCut, PlayerStateKnockedDown, 0.0f, 180, 0, SoundHit06},
    };
    for (const Case& c : cases) {
        Quiet();
        ShotRecord* shot = Fire(c.action, 0, 0, 300, 300);
        ASSERT_TRUE(shot);
        shot->x = 300;
        Boss().E_X = 200;   // behind the shot: a push away from the boss is one to the right
        PlayerRecord& p = Player;
        p.x = shot->x + 20;   // right of a shot that faces right: pushed further right
        p.state = c.state;
        p.facing = 1;
        p.dx = 0;
        p.stun = 0;
        p.muteki = 0;
        p.jumpf = 0;
        TestClearSoundTrace();
        memset(SoundEffectPlayedFlags, 0, sizeof SoundEffectPlayedFlags);   // each case a frame of its own
        BossBepShotHit(p, *shot);
        std::string name = std::to_string(c.action) + " state " + std::to_string(c.state);
        EXPECT_FLOAT_EQ(p.dx, c.dx) << name;
        EXPECT_EQ(p.stun, c.stun) << name;
        EXPECT_EQ(p.muteki, c.muteki) << name;
        EXPECT_TRUE(SoundStarted(c.sound)) << name;
    }
}

// A hurt player the spell throws is lifted and thrown toward the arena's middle above the boss;
// one held by the blast is thrown a fifth as far and held down.
TEST_F(BossBepShotTest, VolleysThrowAHurtPlayerTowardTheMiddle)
{
    struct Case {
        int tmp2;
        float dxFactor;
        uint16_t hurtHold;
    } cases[] = {{0, 1.0f, 0}, {BepBlastMarked, 0.2f, 300}};
    for (const Case& c : cases) {
        Quiet();
        ShotRecord* shot = Fire(BepActionVolley, 0, 0, 300, 300);
        ASSERT_TRUE(shot);
        PlayerRecord& p = Player;
        p.x = (float)MapHalfWidth - 200;
        p.y = Boss().E_Y - 32;
        p.state = PlayerStateHurt;
        p.jumpf = 0;
        p.tmp2 = c.tmp2;
        p.hurtKnockTime = 0;
        BossBepShotHit(p, *shot);
        EXPECT_EQ(p.jumpf, 1);
        EXPECT_NEAR(p.dx, 6.0f * c.dxFactor, 0.05f) << c.tmp2;
        EXPECT_NEAR(p.dy, 0.0f, 0.05f) << "level with the aim";
        EXPECT_EQ(p.hurtKnockTime, c.hurtHold);
        EXPECT_EQ(p.facing, 1) << "left of the middle";
    }
}

// The blast's hit holds a hurt player for the cut; the cut's hit stops the screen on the boss.
TEST_F(BossBepShotTest, TheBlastMarksAHurtPlayerAndTheCutFocusesTheBoss)
{
    struct Case {
        uint8_t state;
        int16_t life;
        int16_t lifeAfter;
        int tmp2;
    } cases[] = {
        {PlayerStateStand, 200, 201, 0},
        {PlayerStateHurt, 200, 201, BepBlastMarked},
        {PlayerStateHurt, 500, 500, BepBlastMarked},
    };
    for (const Case& c : cases) {
        Quiet();
        ShotRecord* blast = Fire(BepActionSpell, 0, 0);
        ASSERT_TRUE(blast);
        Player.state = c.state;
        Player.LIFE = c.life;
        Player.tmp2 = 0;
        BossBepShotHit(Player, *blast);
        EXPECT_EQ(Player.LIFE, c.lifeAfter) << (int)c.state;
        EXPECT_EQ(Player.tmp2, c.tmp2) << (int)c.state;
    }
    struct Focus {
        uint16_t locked;
        int focus;
    } focuses[] = {{999, 0}, {3, 3}};
    for (const Focus& f : focuses) {
        Quiet();
        ShotRecord* cut = Fire(BepActionFinishingCut, 0, 0);
        ASSERT_TRUE(cut);
        LockedEnemy = f.locked;
        ZoomFocusEnemy = 5;
        SlowMotion = 10;
        BossBepShotHit(Player, *cut);
        EXPECT_EQ(ZoomFocusEnemy, f.focus) << f.locked;
        EXPECT_EQ(ZoomFocusMode, 1);
        EXPECT_EQ(Boss().hitStop, 180);
        EXPECT_EQ(SlowMotion, 0);
    }
}

}  // namespace
