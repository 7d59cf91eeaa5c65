// The stage-4 boss's shots in its arena, the boss itself held still and its summons placed by hand
// (standing inert, so their own step does not move them): how each kind is set up by its pattern,
// when it turns harmful and ends, what the shots that ride a summon or a companion do when that
// record is gone, the spirits that stay enemy shots while they steer, and what each hit leaves on
// the player.
#include <cmath>
#include <cstring>
#include <string>
#include "stage/story/story.h"
#include "tests/bosses/boss_kav_shot_fixture.h"

namespace {

// Where each bolt of the chain ride starts, where it heads and how fast: from the chain's head
// (the lead's position 28 px along its heading) or its tail (80 px behind the tail), or from the
// boss or the floor in sixteen directions, every one moved one step (four quarter steps) ahead.
TEST_F(BossKavShotTest, BoltsStartByTheirPattern)
{
    enum From { FromHead, FromTail, FromBoss, FromFloor };
    struct Case {
        const char* name;
        int pattern;
        int16_t bossParam;
        int32_t bossTime;
        From from;
        int headingFrom, headingSpan;   // heading within [from, from + span], mod 720
        float slowest, fastest;
    } cases[] = {
        {"head", 0, 0, 0, FromHead, 100 + 690, 60, 5.0f, 5.0f},
        // Variant 3: (11 + (130 / 2) mod 2) x 60 = 720, turned back by (130 - 120) for a boss facing right.
        {"head, variant 3", 0, 3, 130, FromHead, 100 + 720 - 10, 60, 5.0f, 5.0f},
        {"tail, turned about", 100, 0, 0, FromTail, 100 + 690 + 360, 60, 5.0f, 5.0f},
        {"tail in variant 1", 100, 1, 0, FromTail, 100 + 690, 60, 5.0f, 5.0f},
        // 200 mod 16 = 8: 45 x 8 = 360; the first ring flies 6.0 .. 6.8 (0.05 x 0..16).
        {"boss ring 0", 200, 0, 0, FromBoss, 360, 44, 6.0f, 6.8f},
        // 217 mod 16 = 9, (217 - 200) / 16 = 1: half a pixel faster.
        {"boss ring 1", 217, 0, 0, FromBoss, 405, 44, 6.5f, 7.3f},
        {"floor ring 0", 400, 0, 0, FromFloor, 0, 44, 6.0f, 6.8f},
        // 409 mod 16 = 9: 405 + up to 44, folded into the upper half turn.
        {"floor, folded up", 409, 0, 0, FromFloor, 45, 44, 6.0f, 6.8f},
    };
    for (const Case& c : cases) {
        Quiet();
        PlaceChain();
        Boss().param = c.bossParam;
        Boss().E_TIME = c.bossTime;
        Boss().facing = 0;
        ShotRecord* bolt = Fire(KavActionChainRide, 0, c.pattern, Boss().E_X, Boss().E_Y);
        ASSERT_TRUE(bolt) << c.name;
        float ox = 0, oy = 0;
        switch (c.from) {
        case FromHead:
            ox = 600 + 28 * CosTable[100];
            oy = 300 + 28 * NegSinTable[100];
            break;
        case FromTail:
            ox = 300 - 80 * CosTable[200];
            oy = 400 - 80 * NegSinTable[200];
            break;
        case FromBoss:
            ox = Boss().E_X;
            oy = Boss().E_Y - 12;
            break;
        case FromFloor:
            ox = Boss().E_X;
            oy = 580 - 12;
            break;
        }
        EXPECT_NEAR(bolt->x - 4 * bolt->vx, ox, 0.01f) << c.name;
        EXPECT_NEAR(bolt->y - 4 * bolt->vy, oy, 0.01f) << c.name;
        EXPECT_LE(Offset(bolt->angle, c.headingFrom % 720), c.headingSpan) << c.name;
        float speed = std::hypot(bolt->vx, bolt->vy);
        EXPECT_GE(speed, c.slowest - 0.001f) << c.name;
        EXPECT_LE(speed, c.fastest + 0.001f) << c.name;
        EXPECT_EQ(bolt->active, ActiveHitting) << c.name;
    }
}

// A side bolt waits on its segment, standing across it to the left (even pattern) or the right
// (odd); after 23 ticks it launches at 3.0, except on hard from a segment low on the screen
// (E_Y above 470), where it vanishes instead.
TEST_F(BossKavShotTest, SideBoltsWaitAcrossTheirSegmentThenLaunch)
{
    for (int pattern : {2, 3, 28, 29}) {
        Quiet();
        ClearEffectRecords();
        PlaceSummon(pattern / 2, 500, 300, 50);
        ShotRecord* bolt = Fire(KavActionChainRide, 0, pattern, Boss().E_X, Boss().E_Y);
        ASSERT_TRUE(bolt) << pattern;
        EXPECT_EQ(bolt->active, KavShotWaiting) << pattern;
        EXPECT_EQ(bolt->param, pattern);
        EXPECT_FLOAT_EQ(bolt->x, 500);
        EXPECT_FLOAT_EQ(bolt->y, 300);
        EXPECT_EQ(bolt->angle, (50 + 180 + 360 * (pattern % 2)) % 720) << pattern;
        EXPECT_EQ(bolt->vx, 0);
        int flashes = 0;
        for (const EffectRecord& e : Effects)
            flashes += e.active && e.type == EffectKavShotFlash && e.param == pattern / 2;
        EXPECT_EQ(flashes, pattern % 2 == 0 ? 1 : 0) << "a flash for each pair: " << pattern;
    }
    struct Case {
        uint8_t difficulty;
        float segmentY;
        bool launches;
    } cases[] = {{0, 500, true}, {1, 300, true}, {1, 470, true}, {1, 471, false}};
    for (const Case& c : cases) {
        Quiet();
        Difficulty = c.difficulty;
        PlaceSummon(5, 500, c.segmentY, 90);
        ShotRecord* bolt = Fire(KavActionChainRide, 0, 10, Boss().E_X, Boss().E_Y);
        ASSERT_TRUE(bolt);
        EXPECT_EQ(AgeWhenStateChanges(*bolt, 40), 24) << c.segmentY;
        EXPECT_EQ(bolt->active, c.launches ? ActiveHitting : 0) << (int)c.difficulty << " " << c.segmentY;
        if (!c.launches) continue;
        EXPECT_NEAR(std::hypot(bolt->vx, bolt->vy), 3.0f, 0.001f);
        EXPECT_EQ(bolt->angle, (90 + 180) % 720);
    }
}

// Every bolt ends at age 65; a launched side bolt speeds up by 1.01 per quarter step from age 33.
TEST_F(BossKavShotTest, BoltsEndAtAgeSixtyFiveAndSideBoltsSpeedUp)
{
    PlaceSummon(KavChainLead, 600, 100, 180);
    ShotRecord* bolt = Fire(KavActionChainRide, 0, 0, Boss().E_X, Boss().E_Y);
    ASSERT_TRUE(bolt);
    EXPECT_EQ(AgeWhenStateChanges(*bolt, 100), 65);
    EXPECT_EQ(bolt->active, 0);
    Quiet();
    PlaceSummon(2, 500, 100, 0);   // its left-hand bolt flies straight up
    ShotRecord* side = Fire(KavActionChainRide, 0, 4, Boss().E_X, Boss().E_Y);
    ASSERT_TRUE(side);
    RunFight(25);
    ASSERT_EQ(side->active, ActiveHitting);
    for (int32_t age = side->age; age <= 33; age = side->age) {
        float before = std::hypot(side->vx, side->vy);
        RunFight(1);
        float factor = age > 32 ? std::pow(1.01f, 4) : 1.0f;
        EXPECT_NEAR(std::hypot(side->vx, side->vy), before * factor, 0.0001f) << "age " << age;
    }
    EXPECT_EQ(AgeWhenStateChanges(*side, 100), 65);
}

// The curse marks by row and pattern: in the last row each one rides its summon (pattern 10 k + r
// on record r), the first kind thrown forward, the others at the floor under the player; elsewhere
// pattern 1 is the chain's silent charge glow, the marks below 300 leave the chain's head forward
// or at a floor point 240 px apart, and from 300 on they drop from the summon they name.
TEST_F(BossKavShotTest, MarksAreSetUpByRowAndPattern)
{
    const float floorMarkX = 200;
    enum From { Record, RecordAbove, RecordBelow, FromHead };
    struct Case {
        const char* name;
        int row;
        uint8_t facing;
        int pattern;
        int record;          // the summon it rides; 0: none
        From from;
        int16_t param, work;
        int heading;         // -1: aimed at the target below
        float targetX;       // the floor point aimed at, y 540
    } cases[] = {
        {"last row, forward", KavLastRow, 0, 2, 2, Record, 2, 0, 625, 0},
        {"last row, forward, facing left", KavLastRow, 1, 3, 3, Record, 3, 0, 455, 0},
        {"last row, aimed", KavLastRow, 0, 14, 4, Record, 4, 1, -1, floorMarkX},
        {"chain head, forward", 0, 0, 5, 0, FromHead, 0, 0, 625, 0},
        {"chain head, forward, facing left", 0, 1, 99, 0, FromHead, 0, 0, 455, 0},
        {"chain head, floor point 2", 0, 0, 102, 0, FromHead, 0, 0, -1, 64 + 480},
        {"chain head, floor point 2 from the right", 0, 1, 202, 0, FromHead, 0, 0, -1, -(64 + 480)},
        {"summon 1, above", 0, 0, 300, 1, RecordAbove, 1, 1, -1, floorMarkX},
        {"summon 16, below", 2, 0, 315, 16, RecordBelow, 16, 1, -1, floorMarkX},
        {"summon 22, below", 2, 1, 321, 22, RecordBelow, 22, 1, -1, floorMarkX},
    };
    for (const Case& c : cases) {
        Quiet();
        ClearSummons();
        PlaceChain();
        if (c.record) PlaceSummon(c.record, 700, 200);
        Player.x = floorMarkX;
        if (c.row == KavLastRow || c.row == 2) InRow(c.row);
        else BetweenRows();
        NewSoundFrame();
        ShotRecord* mark = Fire(KavActionCurseMark, c.facing, c.pattern, Boss().E_X, Boss().E_Y);
        ASSERT_TRUE(mark) << c.name;
        EXPECT_EQ(mark->active, KavShotWaiting) << c.name;
        EXPECT_EQ(mark->pointHit, 1) << c.name;
        EXPECT_EQ(mark->param, c.param) << c.name;
        EXPECT_EQ(mark->work, c.work) << c.name;
        float x = mark->x, y = mark->y;
        float ex = 700, ey = 200;
        if (c.from == RecordAbove) ey = 200 - 80;
        if (c.from == RecordBelow) ey = 200 + 24;
        if (c.from == FromHead) {
            ex = 600 + 28 * CosTable[100];
            ey = 300 + 28 * NegSinTable[100];
        }
        EXPECT_NEAR(x, ex, 0.01f) << c.name;
        EXPECT_NEAR(y, ey, 0.01f) << c.name;
        float targetX = c.targetX < 0 ? (float)MapWidth + c.targetX : c.targetX;
        int heading = c.heading >= 0 ? c.heading : AngleToPoint((int)ex, (int)ey, (int)targetX, 540);
        EXPECT_EQ(mark->angle, heading) << c.name;
        EXPECT_NEAR(std::hypot(mark->vx, mark->vy), 12.0f, 0.001f) << c.name;
        EXPECT_TRUE(SoundStarted(SoundShot06)) << c.name;
    }
    // The charge glow: still, harmless and silent; in the last row pattern 1 is a mark on record 1.
    Quiet();
    PlaceChain();
    BetweenRows();
    NewSoundFrame();
    ShotRecord* glow = Fire(KavActionCurseMark, 0, 1, Boss().E_X, Boss().E_Y);
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->active, KavShotSteering);
    EXPECT_EQ(glow->vx, 0);
    EXPECT_EQ(glow->vy, 0);
    EXPECT_FALSE(SoundStarted(SoundShot06));
    Quiet();
    InRow(KavLastRow);
    NewSoundFrame();
    ShotRecord* onTail = Fire(KavActionCurseMark, 0, 1, Boss().E_X, Boss().E_Y);
    ASSERT_TRUE(onTail);
    EXPECT_EQ(onTail->active, KavShotWaiting);
    EXPECT_EQ(onTail->param, 1);
    EXPECT_TRUE(SoundStarted(SoundShot06));
}

// A falling mark stops on the floor line (y 544) and erupts once older than 36 ticks: it flies up
// at 5.0, hurts, shakes the screen and, in the last row, slows the game shortly, flashes and pays
// out eight orbs; elsewhere it slows the game longer (not on hard) and warps the screen.
TEST_F(BossKavShotTest, MarksStopOnTheFloorAndErupt)
{
    struct Case {
        int row;
        uint8_t difficulty;
        int slowMotion, flash, orbs, screenEffects;
    } cases[] = {
        {0, 0, 48, 0, 0, 1},
        {0, 1, 0, 0, 0, 1},
        {KavLastRow, 0, 16, 12, 8, 0},
        {KavLastRow, 1, 16, 12, 8, 0},
    };
    for (const Case& c : cases) {
        Quiet();
        ClearSummons();
        PlaceChain();
        PlaceSummon(2, 700, 200);
        Difficulty = c.difficulty;
        if (c.row == KavLastRow) InRow(c.row);
        else BetweenRows();
        ShotRecord* mark = Fire(KavActionCurseMark, 0, c.row == KavLastRow ? 2 : 5, Boss().E_X, Boss().E_Y);
        ASSERT_TRUE(mark);
        mark->y = 600;
        BossKavShotMove(*mark);
        EXPECT_FLOAT_EQ(mark->y, KavFloorY) << "stopped on the floor";
        EXPECT_EQ(mark->vy, 0);
        mark->age = 36;
        BossKavShotMove(*mark);
        EXPECT_EQ(mark->active, KavShotWaiting) << "not before 37 ticks";
        for (ScreenEffectRecord& s : ScreenEffects) s.active = 0;
        for (PickupOrbRecord& o : PickupOrbTable) o.active = 0;
        SkillGauge = 0;
        SlowMotion = 0;
        ScreenShakeCounter = ScreenFlashFrames = 0;
        mark->age = 37;
        BossKavShotMove(*mark);
        EXPECT_EQ(mark->active, ActiveHitting) << c.row;
        EXPECT_EQ(mark->age, 0);
        EXPECT_FLOAT_EQ(mark->vy, -5.0f);
        EXPECT_EQ(ScreenShakeCounter, 20);
        EXPECT_EQ(SlowMotion, c.slowMotion) << c.row << "/" << (int)c.difficulty;
        EXPECT_EQ(ScreenFlashFrames, c.flash);
        EXPECT_EQ(LiveOrbs(), c.orbs);
        int warps = 0;
        for (const ScreenEffectRecord& s : ScreenEffects) warps += s.active && s.kind == ScreenEffectFlashTremor;
        EXPECT_EQ(warps, c.screenEffects);
        SlowMotion = 0;
        mark->age = 24;
        BossKavShotMove(*mark);
        EXPECT_EQ(mark->active, ActiveHitting) << "the eruption lasts 25 ticks";
        mark->age = 25;
        BossKavShotMove(*mark);
        EXPECT_EQ(mark->active, 0);
    }
}

// A mark a summon bore never erupts: at age 24 it raises a pillar 80 px under itself, and it ends
// after 270 ticks; the pillar sends up pieces and pays out orbs.
TEST_F(BossKavShotTest, ASummonBorneMarkRaisesAPillarInstead)
{
    PlaceSummon(16, 700, 100);
    InRow(2);
    SkillGauge = 0;
    Player.x = 700;
    ShotRecord* mark = Fire(KavActionCurseMark, 0, 315, Boss().E_X, Boss().E_Y);
    ASSERT_TRUE(mark);
    PlacePlayer(64, Boss().E_Y);
    RunFight(24);
    EXPECT_EQ(LiveShots(KavActionPillar), 0);
    RunFight(1);
    ShotRecord* source = FirstShot(KavActionPillar, KavShotSteering);
    ASSERT_TRUE(source) << "the pillar's source";
    EXPECT_FLOAT_EQ(source->x, mark->x);
    EXPECT_FLOAT_EQ(source->y, mark->y + 80);
    EXPECT_EQ(AgeWhenStateChanges(*mark, 400), 271) << "the mark ends once older than 270";
    EXPECT_GT(LiveShots(KavActionPillar, ActiveHitting) + LiveOrbs(), 0) << "the pillar rose";
}

// The heavy orb hangs harmless under its turret, growing 4 px a tick for 32 ticks, then drops.
TEST_F(BossKavShotTest, TheHeavyOrbGrowsHarmlessThenDrops)
{
    struct Case {
        int pattern, turret;
        uint8_t facing;
        float drift;
    } cases[] = {{20, 16, 0, 0.5f}, {21, 22, 1, -0.5f}};
    for (const Case& c : cases) {
        Quiet();
        PlaceSummon(c.turret, 400, 100);
        ShotRecord* orb = Fire(KavActionTurret, 0, c.pattern, Boss().E_X, Boss().E_Y);
        ASSERT_TRUE(orb);
        EXPECT_EQ(orb->active, KavShotWaiting);
        EXPECT_EQ(orb->facing, c.facing);
        EXPECT_FLOAT_EQ(orb->x, 400);
        EXPECT_FLOAT_EQ(orb->y, 180);
        EXPECT_EQ(orb->width, 4);
        RunFight(40);
        EXPECT_EQ(orb->width, 4 + 4 * 32) << "32 ticks of growth";
        EXPECT_EQ(AgeWhenStateChanges(*orb, 40), 49);
        EXPECT_EQ(orb->active, ActiveHitting);
        EXPECT_FLOAT_EQ(orb->vx, c.drift);
    }
}

// A beam segment stands out from its emitter along the emitter's heading of the moment, 48 px a
// tick: turning the emitter bends the beam already out.
TEST_F(BossKavShotTest, BeamSegmentsFollowTheirEmittersTurn)
{
    PlaceSummon(2, 400, 200);
    ShotRecord* emitter = Fire(KavActionFloat, 0, 22, 400, 200);
    ASSERT_TRUE(emitter);
    EXPECT_EQ(emitter->active, KavShotWaiting);
    EXPECT_EQ(emitter->param, 2);
    int emitterIndex = emitter->recordIndex;
    RunFight(26);
    ShotRecord* segment = FirstShot(KavActionFloat, ActiveHitting);
    ASSERT_TRUE(segment) << "the emitter fires segments from age 24";
    EXPECT_EQ(segment->param, emitterIndex);
    for (int turn : {0, 90, 300}) {
        ShotArray[emitterIndex].angle = (uint16_t)turn;
        int32_t age = segment->age;
        BossKavShotMove(*segment);
        EXPECT_EQ(segment->angle, turn);
        EXPECT_NEAR(segment->x, 400 + 48 * (float)age * CosTable[turn], 0.01f) << turn;
        EXPECT_NEAR(segment->y, 200 + 48 * (float)age * NegSinTable[turn], 0.01f) << turn;
    }
}

// The companion rides the boss 12 px above its feet and calls up sixteen spirits that rise from
// below the floor, each naming the companion and carrying its own trail.
TEST_F(BossKavShotTest, TheCompanionCallsUpSixteenSpirits)
{
    ClearEffectRecords();
    Boss().subPattern = 0;
    EnemyRecord copy = ShotCopyOf(Boss(), KavActionGroupEntry);
    int index = FirstFreeShot();
    SpawnEnemyShot(copy, 100, 0);
    ShotRecord& companion = ShotArray[index];
    EXPECT_EQ(companion.active, KavShotSteering);
    EXPECT_FLOAT_EQ(companion.x, Boss().E_X);
    EXPECT_FLOAT_EQ(companion.y, Boss().E_Y - 12);
    EXPECT_EQ(Boss().subPattern, 9);
    EXPECT_EQ(LiveShots(KavActionGroupEntry, ActiveHitting), 16);
    int trails = 0;
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        const ShotRecord& s = ShotArray[i];
        if (s.active != ActiveHitting || s.kind != KavActionGroupEntry) continue;
        int p = s.work;
        EXPECT_EQ(s.param, index);
        EXPECT_GE(s.y, 100 * (p % 4 + 6)) << p;
        EXPECT_LE(s.y, 100 * (p % 4 + 6) + 100) << p;
        EXPECT_GE(s.x, Boss().E_X - 64 + 64 * (p % 2)) << p;
        EXPECT_LE(s.x, Boss().E_X + 64 * (p % 2)) << p;
        for (const EffectRecord& e : Effects)
            trails += e.active && !e.chainHidden && e.type == EffectKavShotTracker && e.param == i;
    }
    EXPECT_EQ(trails, 16);
}

// Spirits farther from their companion than the swarm radius (160 on normal, 200 on hard, 120
// while it sinks) turn back toward it within 30 half-degrees; nearer ones keep turning gently.
TEST_F(BossKavShotTest, SpiritsTurnBackBeyondTheSwarmRadius)
{
    struct Case {
        uint8_t difficulty;
        int16_t step;
        int radius;
    } cases[] = {{0, KavCompanionRiding, 160}, {1, KavCompanionRiding, 200}, {0, KavCompanionStreaming, 160},
                 {1, KavCompanionSinking, 120}};
    for (const Case& c : cases)
        for (int beyond : {-2, 2}) {
            Quiet();
            Difficulty = c.difficulty;
            ShotRecord* companion = Fire(KavActionGroupEntry, 0, 100, 400, 212);
            ASSERT_TRUE(companion);
            companion->param = c.step;
            ShotRecord* spirit = FirstShot(KavActionGroupEntry, ActiveHitting);
            ASSERT_TRUE(spirit);
            // Straight right of the companion, flying further right.
            spirit->x = companion->x + (float)(c.radius + beyond);
            spirit->y = companion->y;
            spirit->vx = 1;
            spirit->vy = 0;
            spirit->angle = 0;
            spirit->age = 100;
            BossKavShotMove(*spirit);
            int offset = Offset(spirit->angle, 360);
            bool backToward = offset <= 30 || offset >= 690;
            EXPECT_EQ(backToward, beyond > 0) << (int)c.difficulty << " step " << c.step << " " << beyond;
            EXPECT_EQ(spirit->owner, ShotOwnerEnemy);
        }
    // Their life loops: past 960 it goes back to 480.
    Quiet();
    ASSERT_TRUE(Fire(KavActionGroupEntry, 0, 100, 400, 212));
    ShotRecord* spirit = FirstShot(KavActionGroupEntry, ActiveHitting);
    ASSERT_TRUE(spirit);
    spirit->age = 961;
    BossKavShotMove(*spirit);
    EXPECT_EQ(spirit->age, 480);
}

// Over a minute of the companion's steps (attack 7 with each kind of sign, over and over), every
// spirit is an enemy shot after every run of the driver, keeps moving and still hits the player.
TEST_F(BossKavShotTest, SpiritsStayEnemyShotsThroughAMinuteOfSwarming)
{
    Player.x = 64;
    ASSERT_TRUE(Fire(KavActionGroupEntry, 0, 100, Boss().E_X, Boss().E_Y));
    ShotRecord* first = FirstShot(KavActionGroupEntry, ActiveHitting);
    ASSERT_TRUE(first);
    int spiritIndex = first->recordIndex;
    int owners = 0, still = 0;
    for (int f = 0; f < 3600; f++) {
        if (f % 600 == 0) {
            EnemyRecord& b = Boss();
            b.state = EnemyStateAttack;
            b.attackNumber = KavAttackCurse;
            b.action = KavActionCurse;
            b.frame = 0;
            b.E_TIME = 0;
            b.subPattern = (int16_t)(1 + (f / 600) % 3);
        }
        float x = ShotArray[spiritIndex].x, y = ShotArray[spiritIndex].y;
        Player.muteki = 1000;   // out of the spirits' reach until the end
        RunFight(1);
        for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
            const ShotRecord& s = ShotArray[i];
            if (s.active != 0 && s.kind == KavActionGroupEntry && s.owner != ShotOwnerEnemy) owners++;
        }
        if (ShotArray[spiritIndex].x == x && ShotArray[spiritIndex].y == y) still++;
    }
    EXPECT_EQ(owners, 0);
    EXPECT_EQ(LiveShots(KavActionGroupEntry, ActiveHitting), 16);
    EXPECT_LT(still, 10) << "the spirit keeps moving";
    // Stood in a spirit's way, the player is cursed by it.
    ShotRecord& spirit = ShotArray[spiritIndex];
    Player.hexTime = 0;
    Player.muteki = 0;
    Player.escape = 0;
    RecoveryGraceTime = 0;
    Player.state = PlayerStateStand;
    PlacePlayer(spirit.x, spirit.y + 6);
    RunFight(1);
    EXPECT_GT(Player.hexTime, 0);
}

// The shots that ride a record by its index end on their next step once that record no longer
// holds what they rode; the emitter fades out (harmless) instead.
TEST_F(BossKavShotTest, RidersEndWhenTheirRecordIsGone)
{
    enum Break { Freed, OtherType, Kept };
    struct Case {
        const char* name;
        uint8_t action;
        int pattern;
        int record;
        int row;
        Break how;
        uint8_t after;
    } cases[] = {
        {"side bolt, segment freed", KavActionChainRide, 6, 3, 0, Freed, 0},
        {"side bolt, another enemy", KavActionChainRide, 6, 3, 0, OtherType, 0},
        {"side bolt, segment kept", KavActionChainRide, 6, 3, 0, Kept, KavShotWaiting},
        {"last-row mark, summon freed", KavActionCurseMark, 2, 2, KavLastRow, Freed, 0},
        {"last-row mark, another enemy", KavActionCurseMark, 2, 2, KavLastRow, OtherType, 0},
        {"borne mark, summon freed", KavActionCurseMark, 304, 5, 2, Freed, 0},
        {"borne mark, kept", KavActionCurseMark, 304, 5, 2, Kept, KavShotWaiting},
        {"emitter, summon freed", KavActionFloat, 13, 3, KavLastRow, Freed, KavShotSteering},
        {"emitter, another enemy", KavActionFloat, 13, 3, KavLastRow, OtherType, KavShotSteering},
        {"chain body, freed", KavActionChainBody, 7, 7, 0, Freed, 0},
        {"chain body, another enemy", KavActionChainBody, 7, 7, 0, OtherType, 0},
        {"chain body, kept", KavActionChainBody, 7, 7, 0, Kept, ActiveHitting},
        {"strike, freed", KavActionSummonStrike, 3, 5, 2, Freed, 0},
        {"strike, another enemy", KavActionSummonStrike, 4, 10, 2, OtherType, 0},
        {"guard, freed", KavActionPillarGuard, 15, 15, 2, Freed, 0},
        {"guard, another enemy", KavActionPillarGuard, 21, 21, 2, OtherType, 0},
        {"guard, kept", KavActionPillarGuard, 21, 21, 2, Kept, ActiveHitting},
    };
    for (const Case& c : cases) {
        Quiet();
        ClearSummons();
        InRow(c.row);
        Boss().E_TIME = 50;
        EnemyRecord& summon = PlaceSummon(c.record, 500, 300);
        ShotRecord* shot = Fire(c.action, 0, c.pattern, Boss().E_X, Boss().E_Y);
        ASSERT_TRUE(shot) << c.name;
        if (c.how == Freed) summon = {};
        if (c.how == OtherType) summon.typeId = EnemyTypeBossKavSummon - 1;
        BossKavShotMove(*shot);
        EXPECT_EQ(shot->active, c.after) << c.name;
    }
    // The chain's body all goes when attack 0 starts its next cycle (the boss's E_TIME back to 2).
    Quiet();
    PlaceSummon(7, 500, 300);
    Boss().E_TIME = 50;
    ShotRecord* body = Fire(KavActionChainBody, 0, 7, Boss().E_X, Boss().E_Y);
    ASSERT_TRUE(body);
    EXPECT_FLOAT_EQ(body->y, 300 + 48);
    EXPECT_EQ(body->width, 96);
    Boss().E_TIME = 2;
    BossKavShotMove(*body);
    EXPECT_EQ(body->active, 0);
}

// A spirit ends on the step after its companion's record stops holding its companion: freed,
// taken by another kind or another enemy's shot, or by a player object.
TEST_F(BossKavShotTest, ASpiritEndsWithoutItsCompanion)
{
    struct Case {
        const char* name;
        uint8_t active, kind, owner;
        bool otherType;
        bool lives;
    } cases[] = {
        {"companion live", KavShotSteering, KavActionGroupEntry, ShotOwnerEnemy, false, true},
        {"companion freed", 0, KavActionGroupEntry, ShotOwnerEnemy, false, false},
        {"reused by a bullet", ActiveHitting, KavActionCurse, ShotOwnerEnemy, false, false},
        {"reused by a spirit", ActiveHitting, KavActionGroupEntry, ShotOwnerEnemy, false, false},
        {"reused by another enemy", KavShotSteering, KavActionGroupEntry, ShotOwnerEnemy, true, false},
        {"reused by a player object", KavShotSteering, KavActionGroupEntry, ShotOwnerPlayer, false, false},
    };
    for (const Case& c : cases) {
        Quiet();
        ShotRecord* companion = Fire(KavActionGroupEntry, 0, 100, 400, 212);
        ASSERT_TRUE(companion);
        ShotRecord* spirit = FirstShot(KavActionGroupEntry, ActiveHitting);
        ASSERT_TRUE(spirit);
        companion->active = c.active;
        companion->kind = c.kind;
        companion->owner = c.owner;
        if (c.otherType) companion->shooterType = EnemyTypeBossKav - 1;
        BossKavShotMove(*spirit);
        EXPECT_EQ(spirit->active != 0, c.lives) << c.name;
    }
    // A spirit whose index names no enemy shot at all.
    for (int16_t index : {-1, 0, 255, 768, 32767}) {
        Quiet();
        ASSERT_TRUE(Fire(KavActionGroupEntry, 0, 100, 400, 212));
        ShotRecord* spirit = FirstShot(KavActionGroupEntry, ActiveHitting);
        ASSERT_TRUE(spirit);
        spirit->param = index;
        BossKavShotMove(*spirit);
        EXPECT_EQ(spirit->active, 0) << index;
    }
}

// Story-driven attacks may fire any kind with any pattern: with no summon in the arena every shot
// that rides one ends at once, and a few seconds of all the others run clean.
TEST_F(BossKavShotTest, OddPatternsRunWithoutSummons)
{
    for (int row : {0, 2, KavLastRow})
        for (int pattern = -3; pattern <= 1000; pattern += 41) {
            Quiet();
            ClearSummons();
            InRow(row);
            for (uint8_t action = KavActionChainRide; action < BossKavActionCount; action++)
                Fire(action, (uint8_t)(pattern & 1), pattern, Boss().E_X, Boss().E_Y);
            for (uint8_t riding : {KavActionChainBody, KavActionSummonStrike, KavActionPillarGuard})
                EXPECT_EQ(LiveShots(riding), 0) << (int)riding << " pattern " << pattern;
            Player.muteki = 1000;   // the player stays up through the volleys
            RunFight(60);
            for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
                const ShotRecord& s = ShotArray[i];
                if (s.active == 0) continue;
                EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y)) << (int)s.kind << " pattern " << pattern;
            }
        }
}

// What each shot leaves on the player, by the player's state after the common hit, and the sounds.
TEST_F(BossKavShotTest, HitsReactByThePlayersState)
{
    struct Case {
        const char* name;
        uint8_t action;
        int pattern;
        int row;
        uint8_t state;
        float dx, dy;
        int muteki, bounced, stun;
        int sound, secondSound;   // -1: none
    } cases[] = {
        {"mark, standing", KavActionCurseMark, 5, 0, PlayerStateStand, 0, 0, 24, 0, 0, SoundDamage, SoundHit08},
        {"mark, down", KavActionCurseMark, 5, 0, PlayerStateKnockedDown, 1.5f, -3.0f, 0, 1, 0, SoundHit01, SoundHit08},
        {"landing strike, down", KavActionBackLeap, 0, 0, PlayerStateKnockedDown, 1.5f, -3.0f, 0, 1, 0, SoundHit01, -1},
        {"slam, down", KavActionFormation, 0, 0, PlayerStateBlownAway, 0.2f, -3.0f, 0, 1, 0, SoundHit01, -1},
        {"body blow, down", KavActionRise, 0, 0, PlayerStateKnockedDown, 0.2f, -4.0f, 0, 1, 0, SoundHit01, -1},
        {"body blow, standing", KavActionRise, 0, 0, PlayerStateStand, 0, 0, 24, 0, 0, SoundDamage, -1},
        {"curse bolt, hurt", KavActionLunge, 0, 0, PlayerStateHurt, 3.0f, 0, 0, 0, 0, SoundDamage, SoundHit08},
        {"fan", KavActionFan, 0, 0, PlayerStateStand, 0, 0, 2, 0, 0, SoundHit03, -1},
        {"turret shot", KavActionTurret, 3, 0, PlayerStateStand, 0, 0, 2, 0, 0, SoundDamage, -1},
        {"pillar piece, hurt", KavActionPillar, 0, 0, PlayerStateHurt, 0, -2.0f, 1, 0, 0, SoundDamage, -1},
        {"pillar piece, standing", KavActionPillar, 0, 0, PlayerStateStand, 0, 0, 3, 0, 0, SoundDamage, -1},
        {"chain tail body", KavActionChainBody, 1, 0, PlayerStateStand, 0, 0, 24, 0, 0, SoundDamage, SoundHit03},
        {"chain body, down", KavActionChainBody, 5, 0, PlayerStateKnockedDown, 1.5f, -3.0f, 0, 1, 0, SoundHit01, -1},
        {"strike, down", KavActionSummonStrike, 3, 2, PlayerStateKnockedDown, 0, 8.0f, 0, 0, 1, SoundHit01, -1},
        {"guard, hurt", KavActionPillarGuard, 5, 2, PlayerStateHurt, 8.0f, -1.0f, 0, 0, 1, SoundDamage, -1},
        {"guard, standing", KavActionPillarGuard, 5, 2, PlayerStateStand, 0, 0, 12, 0, 0, SoundDamage, -1},
        {"centre pillar, down", KavActionCentrePillar, 0, 2, PlayerStateKnockedDown, 0, 0, 0, 1, 0, SoundHit01, -1},
    };
    for (const Case& c : cases) {
        Quiet();
        ClearSummons();
        PlaceChain();
        PlaceSummon(5, 300, 300);
        PlaceSummon(10, 300, 300);
        InRow(c.row);
        Boss().E_TIME = 50;
        Boss().E_X = 200;
        CurseHintShown = 1;
        ShotRecord* shot = Fire(c.action, 0, c.pattern, 300, 300);
        ASSERT_TRUE(shot) << c.name;
        shot->x = 300;
        PlayerRecord& p = Player;
        p.x = (float)MapHalfWidth - 100;   // right of the shot and the boss, left of the centre
        if (p.x < 340) p.x = 340;
        p.state = c.state;
        p.facing = 1;
        p.dx = p.dy = 0;
        p.stun = 0;
        p.muteki = 0;
        p.bounced = 0;
        p.jumpf = 0;
        NewSoundFrame();
        BossKavShotHit(p, *shot);
        EXPECT_FLOAT_EQ(p.dx, c.dx) << c.name;
        EXPECT_FLOAT_EQ(p.dy, c.dy) << c.name;
        EXPECT_EQ(p.muteki, c.muteki) << c.name;
        EXPECT_EQ(p.bounced, c.bounced) << c.name;
        EXPECT_EQ(p.stun, c.stun) << c.name;
        EXPECT_TRUE(SoundStarted(c.sound)) << c.name;
        if (c.secondSound >= 0) {
            EXPECT_TRUE(SoundStarted(c.secondSound)) << c.name;
        }
        if (c.action == KavActionChainBody && c.secondSound < 0) {
            EXPECT_FALSE(SoundStarted(SoundHit03)) << c.name;
        }
    }
}

// The curse: every curse shot sets 1920 ticks of it; the first in a stage shows the hint (when
// hints are on) and speaks its line (not in extra modes 2 and up), once.
TEST_F(BossKavShotTest, TheFirstCurseOfAStageIsExplainedOnce)
{
    struct Case {
        uint8_t hints, extraMode, shownBefore;
        bool hint, talk;
    } cases[] = {
        {1, 0, 0, true, true},
        {0, 0, 0, false, true},
        {1, 2, 0, true, false},
        {1, 0, 1, false, false},
    };
    for (uint8_t action : {KavActionCurseMark, KavActionLunge, KavActionGroupEntry})
        for (const Case& c : cases) {
            Quiet();
            PlaceChain();
            ShotRecord* shot = Fire(action, 0, action == KavActionGroupEntry ? 100 : 5, 300, 300);
            ASSERT_TRUE(shot);
            if (action == KavActionGroupEntry) shot = FirstShot(KavActionGroupEntry, ActiveHitting);
            ASSERT_TRUE(shot);
            HintsEnabled = c.hints;
            ExtraMode = c.extraMode;
            CurseHintShown = c.shownBefore;
            HintPending = 0;
            ScenarioPart = 0;
            CurrentTalkBlock = -1;
            Player.hexTime = 0;
            Player.state = PlayerStateStand;
            NewSoundFrame();
            BossKavShotHit(Player, *shot);
            std::string name = std::to_string(action) + " hints " + std::to_string(c.hints) + " mode " +
                               std::to_string(c.extraMode) + " shown " + std::to_string(c.shownBefore);
            EXPECT_EQ(Player.hexTime, 1920) << name;
            EXPECT_TRUE(SoundStarted(SoundHit08)) << name;
            EXPECT_EQ(HintPending == 1 && HintNumber == 30, c.hint) << name;
            EXPECT_EQ(ScenarioPart == ScenarioPartTalkLine && CurrentTalkBlock == 30, c.talk) << name;
            EXPECT_EQ(CurseHintShown, 1) << name;
        }
}

// The spawn sounds by kind: each kind's own, none for the curse bolt and the spirits, the emitter's
// only for an emitter, the turret's only for a barrage shot, the pillar's by its part.
TEST_F(BossKavShotTest, EachKindStartsItsOwnSpawnSound)
{
    struct Case {
        const char* name;
        uint8_t action;
        int pattern;
        int sound, secondSound;   // -1: none
        int silent;               // a sound this case must not start, -1: none
    } cases[] = {
        {"bolt", KavActionChainRide, 0, SoundShot05, -1, -1},
        {"fan", KavActionFan, 0, SoundShot06, -1, -1},
        {"landing strike", KavActionBackLeap, 0, SoundAct01, SoundShot04, -1},
        {"curse bolt", KavActionLunge, 0, -1, -1, SoundShot06},
        {"slam", KavActionFormation, 0, SoundAct01, SoundShot04, -1},
        {"bullet", KavActionCurse, 0, SoundShot06, -1, -1},
        {"body blow", KavActionRise, 0, SoundAct01, SoundShot04, -1},
        {"detonating mark", KavActionLastPhase, 1, SoundShot06, -1, -1},
        {"emitter", KavActionFloat, 12, SoundAct05, -1, -1},
        {"segment", KavActionFloat, 0, -1, -1, SoundAct05},
        {"story pose", KavActionStoryPose, 0, SoundShot06, -1, -1},
        {"barrage", KavActionTurret, 4, SoundShot06, -1, -1},
        {"heavy orb", KavActionTurret, 20, -1, -1, SoundShot06},
        {"pillar source", KavActionPillar, 100, SoundAct07, -1, SoundShot06},
        {"pillar piece", KavActionPillar, 0, SoundShot06, -1, SoundAct07},
        {"chain body", KavActionChainBody, 2, SoundShot06, -1, -1},
        {"strike", KavActionSummonStrike, 3, SoundAct00, -1, -1},
        {"guard", KavActionPillarGuard, 2, SoundAct00, -1, -1},
        {"centre pillar", KavActionCentrePillar, 0, SoundAct01, SoundShot04, -1},
    };
    for (const Case& c : cases) {
        Quiet();
        ClearSummons();
        for (int r : {1, 2, 5, 10, 16, 22}) PlaceSummon(r, 400, 200);
        InRow(2);
        Boss().E_TIME = 50;
        NewSoundFrame();
        Fire(c.action, 0, c.pattern, 400, 200);
        if (c.sound >= 0) {
            EXPECT_TRUE(SoundStarted(c.sound)) << c.name;
        }
        if (c.secondSound >= 0) {
            EXPECT_TRUE(SoundStarted(c.secondSound)) << c.name;
        }
        if (c.silent >= 0) {
            EXPECT_FALSE(SoundStarted(c.silent)) << c.name;
        }
    }
    // The spirits and their companion start none: not a bolt's, a bullet's or an emitter's.
    Quiet();
    NewSoundFrame();
    Fire(KavActionGroupEntry, 0, 100, 400, 200);
    for (int sound : {SoundShot05, SoundShot06, SoundAct05, SoundAct01}) EXPECT_FALSE(SoundStarted(sound)) << sound;
}

}  // namespace
