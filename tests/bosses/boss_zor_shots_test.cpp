// The stage-5 boss's shots in its arena, the boss itself held still: where the aura hits and when it
// carries the player, when the pillar turns harmful, how the fans come back, what the star's points
// and ray pieces do when the shot they follow is gone, and what each hit leaves on the player.
#include <cmath>
#include <cstring>
#include <string>
#include "bosses/zor/zor_shots.h"
#include "render/effects/effects.h"
#include "tests/bosses/boss_shot_fixture.h"

namespace {

constexpr float BossX = 600, BossY = 400;

struct BossZorShotTest : BossShotTest {
    void SetUp() override
    {
        SetUpShots(5);
        Hold();
    }
    // The boss standing at a known place in group 3, facing right, the player standing far off.
    static void Hold()
    {
        Quiet();
        EnemyRecord& b = Boss();
        b.state = EnemyStateGround;
        b.attackNumber = 0;
        b.param = 0;
        b.subPattern = 0;
        b.phaseGroup = 3;
        b.facing = 0;
        b.E_X = BossX;
        b.E_Y = BossY;
        b.E_DX = b.E_DY = 0;
        Player.state = PlayerStateStand;
        Player.tmp1 = 0;
        PlacePlayer(64, BossY);
    }
    // The boss caught at a step of an attack (its own steps stand still).
    static void BossAt(uint8_t attack, uint8_t frame, int32_t time)
    {
        EnemyRecord& b = Boss();
        b.state = EnemyStateAttack;
        b.attackNumber = attack;
        b.action = (uint8_t)(attack + 6);
        b.frame = frame;
        b.E_TIME = time;
    }
    // A shot as the boss fires it from where it stands.
    static ShotRecord* FireFromBoss(uint8_t action, int pattern)
    {
        return Fire(action, Boss().facing, pattern, Boss().E_X, Boss().E_Y);
    }
    // A fresh standing player at the point, open to a hit.
    static void StandReady(float x, float y)
    {
        PlacePlayer(x, y);
        Player.state = PlayerStateStand;
        Player.muteki = 0;
        Player.escape = 0;
        Player.crouching = 0;
        RecoveryGraceTime = 0;
        Player.LIFE = 9999;
    }
};

// The aura rides on the boss for good and hits inside its circle: radius 192 / 2 + 14 = 110 px about
// a point 12 px above the boss, in the last row (phaseGroup below 2) 160 / 2 + 14 = 94 px about a
// point 128 px above it. A hit leaves it in place.
TEST_F(BossZorShotTest, TheAuraHitsInsideItsCircleAboveTheBoss)
{
    struct Case {
        uint8_t group;
        float above;
        int radius;
    } cases[] = {{3, 12, 110}, {2, 12, 110}, {1, 128, 94}, {0, 128, 94}};
    for (const Case& c : cases)
        for (int outside = 0; outside <= 1; outside++) {
            Hold();
            Boss().phaseGroup = c.group;
            ShotRecord* aura = FireFromBoss(ZorActionQuake, 0);
            ASSERT_TRUE(aura);
            Boss().E_X += 40;   // it follows the boss
            float auraY = Boss().E_Y - c.above;
            // The player's hit centre stands 6 px above its feet; squared distances below r² hit.
            StandReady(Boss().E_X + (float)(c.radius - 1 + outside), auraY + 6);
            UpdateEnemyShots(*aura);
            std::string name = "group " + std::to_string(c.group) + (outside ? " outside" : " inside");
            EXPECT_FLOAT_EQ(aura->x, Boss().E_X) << name;
            EXPECT_FLOAT_EQ(aura->y, auraY) << name;
            EXPECT_EQ(Player.LIFE < 9999, outside == 0) << name;
            EXPECT_EQ(aura->active, ActiveHitting) << name;
        }
}

// A player the charge caught is held 64 px in front of the boss while an aura carries; when the
// charge frame ends the aura crashes (a child of action 19 at the aura) and rests 8 ticks. In the
// last row the aura never carries.
TEST_F(BossZorShotTest, AnAuraCarriesTheCaughtPlayerThroughTheChargeThenCrashes)
{
    struct Case {
        const char* name;
        uint8_t group;
        uint8_t state;
        int32_t tmp1;
        bool carries, held;
    } cases[] = {
        {"caught, group 3", 3, PlayerStateHurt, ZorPlayerCaught, true, true},
        {"caught, group 2", 2, PlayerStateKnockedDown, ZorPlayerCaught, true, true},
        {"hurt by something else", 3, PlayerStateHurt, 0, true, false},
        {"not hurt", 3, PlayerStateStand, ZorPlayerCaught, true, false},
        {"last row", 1, PlayerStateHurt, ZorPlayerCaught, false, false},
    };
    for (const Case& c : cases) {
        Hold();
        Boss().phaseGroup = c.group;
        Boss().facing = 1;
        ShotRecord* aura = FireFromBoss(ZorActionQuake, 0);
        ASSERT_TRUE(aura);
        BossAt(ZorAttackCharge, 1, 5);
        BossZorShotMove(*aura);
        EXPECT_EQ(aura->active, c.carries ? ZorAuraCarrying : ActiveHitting) << c.name;
        Player.state = c.state;
        Player.tmp1 = c.tmp1;
        Player.x = 100;
        Boss().E_X -= 24;   // the charge goes on
        BossZorShotMove(*aura);
        EXPECT_FLOAT_EQ(Player.x, c.held ? Boss().E_X - 64 : 100.0f) << c.name;
        Boss().frame = 2;   // the wall, or the charge's time run out
        aura->age = 30;
        BossZorShotMove(*aura);
        EXPECT_EQ(LiveShots(ZorActionCrash), c.carries ? 1 : 0) << c.name;
        if (!c.carries) continue;
        const ShotRecord* crash = FirstShot(ZorActionCrash, ActiveHitting);
        ASSERT_TRUE(crash);
        EXPECT_FLOAT_EQ(crash->x, aura->x) << c.name;
        EXPECT_FLOAT_EQ(crash->y, aura->y) << c.name;
        EXPECT_EQ(aura->active, ZorAuraCrashed) << c.name;
        Player.state = PlayerStateStand;
        PlacePlayer(64, BossY);   // out of the crash's reach
        EXPECT_EQ(AgeWhenStateChanges(*aura, 20), 9) << c.name;
        EXPECT_EQ(aura->active, ActiveHitting) << c.name;
    }
}

// The fans' tick rests the aura for 300 ticks (groups 2 and up only); the crash child ends after 8.
TEST_F(BossZorShotTest, TheFansRestTheAuraOutsideTheLastRow)
{
    struct Case {
        uint8_t group;
        int32_t time;
        bool rests;
    } cases[] = {{3, 48, true}, {2, 48, true}, {3, 47, false}, {3, 49, false}, {1, 48, false}};
    for (const Case& c : cases) {
        Hold();
        Boss().phaseGroup = c.group;
        ShotRecord* aura = FireFromBoss(ZorActionQuake, 0);
        ASSERT_TRUE(aura);
        aura->age = 77;
        BossAt(ZorAttackFan, 0, c.time);
        BossZorShotMove(*aura);
        EXPECT_EQ(aura->active, c.rests ? ZorAuraResting : ActiveHitting) << c.group << " tick " << c.time;
        EXPECT_EQ(aura->age, c.rests ? 0 : 77);
        if (!c.rests) continue;
        Boss().state = EnemyStateGround;
        EXPECT_EQ(AgeWhenStateChanges(*aura, 400), 301);
    }
    Hold();
    ShotRecord* crash = FireFromBoss(ZorActionCrash, 0);
    ASSERT_TRUE(crash);
    EXPECT_EQ(AgeWhenStateChanges(*crash, 20), 9);
    EXPECT_EQ(crash->active, 0);
}

// However many auras the quakes left, they all follow the boss through the row; the row's end turns
// every moving shot of the fight into pickup orbs, the auras with them, so none is left to outlast
// the defeated boss.
TEST_F(BossZorShotTest, TheAurasFollowTheBossUntilTheRowEnds)
{
    for (int k = 0; k < 3; k++) ASSERT_TRUE(FireFromBoss(ZorActionQuake, 0));
    RunFight(1500);
    EXPECT_EQ(LiveShots(ZorActionQuake), 3);
    for (int i = EnemyShotFirst; i < ShotCapacity; i++)
        if (ShotArray[i].active && ShotArray[i].kind == ZorActionQuake) {
            EXPECT_FLOAT_EQ(ShotArray[i].x, Boss().E_X);
        }
    PhaseSlot().active = 1;
    PhaseSlot().row = 3;
    Boss().phaseGroup = 1;
    EndRunningRow();
    EXPECT_EQ(LiveShots(ZorActionQuake), 0);
    for (int f = 0; f < 900 && Boss().state != EnemyStateFree; f++) RunFight(1);
    EXPECT_EQ(Boss().state, EnemyStateFree);
    EXPECT_EQ(LiveShots(ZorActionQuake), 0);
}

// The quake of attack 3 and attack 7 at its tick 64 each leave one aura on the boss: 12 px above it,
// 128 px above it in the last row.
TEST_F(BossZorShotTest, TheQuakeAndTheLastAttackLeaveAnAuraOnTheBoss)
{
    struct Case {
        uint8_t attack, group;
        float above;
    } cases[] = {{ZorAttackQuake, 3, 12}, {ZorAttackQuake, 2, 12}, {ZorAttackLast, 1, 128}};
    for (const Case& c : cases) {
        Hold();
        UseBossSteps(BossZorAct, BossZorAttack);
        PhaseSlot().active = 1;   // a row runs, so neither attack enters one
        Boss().phaseGroup = c.group;
        StartEnemyAttack(Boss(), c.attack);
        for (int f = 0; f < 200 && LiveShots(ZorActionQuake) == 0; f++) RunFight(1);
        RunFight(1);
        EXPECT_EQ(LiveShots(ZorActionQuake), 1) << (int)c.attack;
        ShotRecord* aura = FirstShot(ZorActionQuake, ActiveHitting);
        ASSERT_TRUE(aura) << (int)c.attack;
        BossZorShotMove(*aura);   // the shots step before the boss moves in a frame
        EXPECT_FLOAT_EQ(aura->x, Boss().E_X) << (int)c.attack;
        EXPECT_FLOAT_EQ(aura->y, Boss().E_Y - c.above) << (int)c.attack;
        UseBossSteps(BossStandsStill, BossStandsStill);
    }
}

// The pillar rises where the player stood when it was fired and is harmless for 43 ticks; then it
// throws sparks 64 px below it until age 84 (odd ticks on normal, every tick on hard), sinks from
// age 89 and ends after 96.
TEST_F(BossZorShotTest, ThePillarWarnsWhereThePlayerStoodThenThrowsSparks)
{
    struct Case {
        uint8_t difficulty;
        int sparks;   // ages 1..83: the odd ones, or all
    } cases[] = {{0, 42}, {1, 83}};
    for (const Case& c : cases) {
        Hold();
        Difficulty = c.difficulty;
        PlacePlayer(700, BossY);
        ShotRecord* pillar = FireFromBoss(ZorActionRisingCut, 0);
        ASSERT_TRUE(pillar);
        EXPECT_EQ(pillar->active, ZorPillarWarning);
        EXPECT_FLOAT_EQ(pillar->x, 700.0f);
        EXPECT_FLOAT_EQ(pillar->y, 480.0f);
        PlacePlayer(64, BossY);
        EXPECT_EQ(AgeWhenStateChanges(*pillar, 60), 43) << "harmless through age 42";
        EXPECT_EQ(pillar->active, ActiveHitting);
        EXPECT_FLOAT_EQ(pillar->x, 700.0f) << "it stays where it rose";
        log = {};
        RunFight(89);
        EXPECT_EQ(log.shotsByKind[ZorActionSparks], c.sparks) << (int)c.difficulty;
        EXPECT_FLOAT_EQ(pillar->vy, 6.0f) << "sinking";
        EXPECT_EQ(AgeWhenStateChanges(*pillar, 20), 97);
        EXPECT_EQ(pillar->active, 0);
    }
}

// The six fans fly out over the upper half, brake from age 16, turn about at 240 and speed back
// until they end at 300.
TEST_F(BossZorShotTest, FansTurnBackAtTwoFortyAndEndAtThreeHundred)
{
    for (int pattern = 0; pattern < 6; pattern++) {
        Hold();
        ShotRecord* fan = FireFromBoss(ZorActionFan, pattern);
        ASSERT_TRUE(fan);
        int angle = pattern * 60 + 30;
        EXPECT_EQ(fan->angle, angle);
        EXPECT_TRUE(fan->pointHit && fan->piercing);
        float c = CosTable[angle], s = NegSinTable[angle];
        int turnedAt = -1;
        float lastBack = 0;
        bool speedsBack = true;
        while (fan->active != 0 && fan->age < 400) {
            int32_t age = fan->age;
            RunFight(1);
            float along = fan->vx * c + fan->vy * s;
            if (turnedAt < 0 && along < 0) turnedAt = age;
            if (turnedAt >= 0 && fan->active != 0) {
                speedsBack = speedsBack && -along > lastBack;
                lastBack = -along;
            }
        }
        EXPECT_EQ(turnedAt, 240) << pattern;
        EXPECT_TRUE(speedsBack) << pattern;
        EXPECT_EQ(fan->active, 0) << pattern;
        EXPECT_EQ(fan->age, 300) << pattern << ": ended on the step of age 300";
    }
}

// Volley sparks: a ring of 16 at speed 4 on normal; on hard the ring turns with the loop clock and
// the later it comes the faster it flies: (BOSS_LOOPTIME - 140) x 0.04 + 2.
TEST_F(BossZorShotTest, HardVolleysFlyFasterLaterInThePhase)
{
    struct Case {
        uint8_t difficulty;
        uint16_t loop;
        int pattern;
        float speed;
        int angle;   // (pattern - 20) x 45, on hard + loop x 8, mod 720
    } cases[] = {
        {0, 300, 20, 4.0f, 0},      {0, 300, 23, 4.0f, 135},    {1, 140, 21, 2.0f, 445},
        {1, 200, 20, 4.4f, 160},    {1, 300, 22, 8.4f, 330},    {1, 330, 35, 9.6f, 435},
    };
    for (const Case& c : cases) {
        Hold();
        Difficulty = c.difficulty;
        BossLoopTime() = c.loop;
        TestClearSoundTrace();
        memset(SoundEffectPlayedFlags, 0, sizeof SoundEffectPlayedFlags);   // each case a frame of its own
        ShotRecord* spark = FireFromBoss(ZorActionSparks, c.pattern);
        ASSERT_TRUE(spark);
        std::string name =
            std::to_string(c.difficulty) + "/" + std::to_string(c.loop) + "/" + std::to_string(c.pattern);
        EXPECT_EQ(spark->angle, c.angle) << name;
        EXPECT_NEAR(std::hypot(spark->vx, spark->vy), c.speed, 1e-4f) << name;
        EXPECT_EQ(spark->work, ZorSparkVolley) << name;
        EXPECT_TRUE(SoundStarted(SoundShot19)) << name;
    }
}

// The core flies forward, up or down by the boss's subPattern (mirrored when it faces left), never
// hits, and on its first tick spreads five points 16 px out at 36 + 144 k half-degrees.
TEST_F(BossZorShotTest, TheStarsCoreSpreadsFivePointsAboutItself)
{
    struct Case {
        int16_t subPattern;
        uint8_t facing;
        int angle;
    } cases[] = {{0, 0, 0}, {0, 1, 360}, {1, 0, 60}, {1, 1, 300}, {2, 0, 660}, {2, 1, 420}, {7, 0, 0}};
    for (const Case& c : cases) {
        Hold();
        Boss().subPattern = c.subPattern;
        Boss().facing = c.facing;
        ShotRecord* core = FireFromBoss(ZorActionStar, ZorStarCore);
        ASSERT_TRUE(core);
        EXPECT_EQ(core->active, ZorStarCorePhase);
        EXPECT_EQ(core->angle, c.angle) << c.subPattern << "/" << (int)c.facing;
        EXPECT_EQ(LiveShots(ZorActionStar), 1);
    }
    Hold();
    Boss().param = 1234;
    ShotRecord* core = FireFromBoss(ZorActionStar, ZorStarCore);
    ASSERT_TRUE(core);
    RunFight(1);
    EXPECT_EQ(LiveShots(ZorActionStar, ActiveHitting), 0) << "not before its first tick";
    RunFight(1);
    EXPECT_EQ(Boss().param, 1234) << "the boss's param given back";
    int points = 0;
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        const ShotRecord& s = ShotArray[i];
        if (s.active != ActiveHitting || s.kind != ZorActionStar || IsZorRayPiece(s)) continue;
        EXPECT_EQ(s.work, core->recordIndex);
        EXPECT_EQ((s.angle - 36) % 144, 0) << s.angle;
        points++;
    }
    EXPECT_EQ(points, ZorStarPoints);
}

// A point follows its core only while that record is a live core of this boss; else it fades.
TEST_F(BossZorShotTest, APointFadesWhenItsCoreRecordIsNoLongerItsCore)
{
    struct Case {
        const char* name;
        void (*change)(ShotRecord& core);
        bool shines;
    } cases[] = {
        {"core live", [](ShotRecord&) {}, true},
        {"core freed", [](ShotRecord& s) { s.active = 0; }, false},
        {"record taken by a spiral", [](ShotRecord& s) { s.kind = ZorActionSpiral; }, false},
        {"record taken by a point", [](ShotRecord& s) { s.active = ActiveHitting; }, false},
        {"record taken by another boss", [](ShotRecord& s) { s.shooterType = EnemyTypeBossKav; }, false},
        {"record taken by a player object", [](ShotRecord& s) { s.owner = ShotOwnerPlayer; }, false},
    };
    for (const Case& c : cases) {
        Hold();
        ShotRecord* core = FireFromBoss(ZorActionStar, ZorStarCore);
        ASSERT_TRUE(core);
        RunFight(2);
        ShotRecord* point = FirstShot(ZorActionStar, ActiveHitting);
        ASSERT_TRUE(point);
        point->age = 50;
        c.change(*core);
        BossZorShotMove(*point);
        EXPECT_EQ(point->active, c.shines ? ActiveHitting : ZorPointFading) << c.name;
        EXPECT_EQ(point->age, c.shines ? 50 : 0) << c.name;
    }
    // A point lives 720 ticks, then fades for 16.
    Hold();
    ShotRecord* core = FireFromBoss(ZorActionStar, ZorStarCore);
    ASSERT_TRUE(core);
    RunFight(2);
    ShotRecord* point = FirstShot(ZorActionStar, ActiveHitting);
    ASSERT_TRUE(point);
    EXPECT_EQ(AgeWhenStateChanges(*point, 800), 721);
    EXPECT_EQ(point->active, ZorPointFading);
    EXPECT_EQ(AgeWhenStateChanges(*point, 40), 17);
    EXPECT_EQ(point->active, 0);
}

// A ray piece runs out along its point's ray while the point shines and its age is within the ray's
// length in ticks: 1 up to point age 8, 40 past 160, (age - 8) x 39 / 152 + 1 between.
TEST_F(BossZorShotTest, ARayPieceEndsWithItsPointOrPastTheRaysLength)
{
    struct Case {
        const char* name;
        uint8_t pointActive;
        int16_t pointWork;
        int32_t pointAge, pieceAge;
        bool lives;
    } cases[] = {
        {"young point, first tick", ActiveHitting, 300, 8, 1, true},
        {"young point, past its ray", ActiveHitting, 300, 8, 2, false},
        {"growing ray", ActiveHitting, 300, 100, 24, true},
        {"past the growing ray", ActiveHitting, 300, 100, 25, false},
        {"full ray", ActiveHitting, 300, 161, 40, true},
        {"past the full ray", ActiveHitting, 300, 161, 41, false},
        {"point fading", ZorPointFading, 300, 100, 5, false},
        {"point ended", 0, 300, 100, 5, false},
        {"record taken by a ray piece", ActiveHitting, ZorRayPieceMark, 100, 5, false},
    };
    for (const Case& c : cases) {
        Hold();
        ShotRecord* point = FireFromBoss(ZorActionStar, 0);
        ASSERT_TRUE(point);
        ShotRecord* piece = Fire(ZorActionStar, 0, point->recordIndex + ZorRayPieceFirstPattern, point->x, point->y);
        ASSERT_TRUE(piece);
        EXPECT_TRUE(IsZorRayPiece(*piece));
        EXPECT_EQ(piece->param, point->recordIndex);
        point->active = c.pointActive;
        point->work = c.pointWork;
        point->age = c.pointAge;
        point->angle = 100;
        piece->age = c.pieceAge;
        BossZorShotMove(*piece);
        EXPECT_EQ(piece->active != 0, c.lives) << c.name;
        if (!c.lives) continue;
        // Along the ray: 396 half-degrees on from the point's heading.
        float d = std::hypot(piece->x - point->x, piece->y - point->y);
        EXPECT_NEAR(d, 8 + 16, 0.01f) << c.name;
        EXPECT_EQ(piece->angle, (100 + 396) % 720) << c.name;
    }
}

// The blade rides 64 px ahead of the boss and 24 px above it, sheds sparks on odd ticks before age
// 52 (one a tick on normal, three on hard) and ends after 64; the boss's hit stop holds its age.
TEST_F(BossZorShotTest, TheBladeRidesAheadOfTheBossAndShedsSparks)
{
    struct Case {
        uint8_t difficulty, facing;
        int sparks;   // odd ages 1..51: 26 ticks
    } cases[] = {{0, 0, 26}, {0, 1, 26}, {1, 0, 78}};
    for (const Case& c : cases) {
        Hold();
        Difficulty = c.difficulty;
        Boss().facing = c.facing;
        ShotRecord* blade = FireFromBoss(ZorActionDash, 0);
        ASSERT_TRUE(blade);
        log = {};
        Boss().E_X = 500;
        RunFight(1);
        float forward = c.facing ? -1.0f : 1.0f;
        EXPECT_FLOAT_EQ(blade->x, 500 + 64 * forward);
        EXPECT_FLOAT_EQ(blade->y, BossY - 24);
        EXPECT_EQ(AgeWhenStateChanges(*blade, 80), 65);
        EXPECT_EQ(log.shotsByKind[ZorActionSparks], c.sparks) << (int)c.difficulty << "/" << (int)c.facing;
    }
    struct Freeze {
        int16_t hitStop;
        int32_t age;
        bool frozen;
    } freezes[] = {{5, 10, true}, {0, 10, false}, {5, 0, false}};
    for (const Freeze& f : freezes) {
        Hold();
        ShotRecord* blade = FireFromBoss(ZorActionDash, 0);
        ASSERT_TRUE(blade);
        blade->age = f.age;
        blade->x = 0;
        Boss().hitStop = f.hitStop;
        BossZorShotMove(*blade);
        EXPECT_EQ(blade->age, f.frozen ? f.age - 1 : f.age) << f.hitStop << "/" << f.age;
        EXPECT_EQ(blade->x == 0, f.frozen) << "a frozen blade stays where it was";
    }
}

// A laser's emitter stands about 128 px over the boss in its quarter of directions, warns until age
// 48 and then fires one beam piece each way every fourth tick through age 112; it ends after 128.
TEST_F(BossZorShotTest, LaserEmittersFirePiecesBothWaysAlongTheirLine)
{
    for (int pattern : {0, 1, 13, 33}) {
        Hold();
        ShotRecord* emitter = FireFromBoss(ZorActionLaser, pattern);
        ASSERT_TRUE(emitter);
        EXPECT_EQ(emitter->active, ZorLaserEmitter);
        int from = (pattern % 10) * 90;
        EXPECT_GE(emitter->angle, from) << pattern;
        EXPECT_LE(emitter->angle, from + 89) << pattern;
        EXPECT_LE(std::fabs(emitter->x - BossX), 64.0f);
        EXPECT_LE(std::fabs(emitter->y - (BossY - 128)), 64.0f);
        StartLog();
        RunFight(49);
        EXPECT_EQ(log.shotsByKind[ZorActionLaser], 0) << "only the warning line before age 49";
        RunFight(1);
        ASSERT_EQ(LiveShots(ZorActionLaser, ActiveHitting), 2);
        float back = 0, forth = 0;
        for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
            const ShotRecord& s = ShotArray[i];
            if (s.active != ActiveHitting || s.kind != ZorActionLaser) continue;
            float along = s.vx * CosTable[emitter->angle] + s.vy * NegSinTable[emitter->angle];
            (along > 0 ? forth : back) = along;
        }
        EXPECT_FLOAT_EQ(forth, 8.0f) << pattern;
        EXPECT_FLOAT_EQ(back, -8.0f) << pattern;
        RunFight(70);
        EXPECT_EQ(log.shotsByKind[ZorActionLaser], 32) << "ages 49, 53, ..., 109";
        EXPECT_EQ(AgeWhenStateChanges(*emitter, 40), 129);
    }
}

// A spiral leaves a ribbon of the tracker effect behind it and turns a half-degree a quarter step
// from age 5: up for patterns below 20, down from 20.
TEST_F(BossZorShotTest, SpiralsTurnByTheirPatternAndTrailARibbon)
{
    struct Case {
        int pattern;
        int turn;   // per frame at normal speed
    } cases[] = {{0, 4}, {13, 4}, {20, -4}, {33, -4}};
    for (const Case& c : cases) {
        Hold();
        ClearEffectRecords();
        ShotRecord* spiral = FireFromBoss(ZorActionSpiral, c.pattern);
        ASSERT_TRUE(spiral);
        int ribbon = 0;
        for (const EffectRecord& e : Effects)
            if (e.active && e.type == EffectZorShotTracker && e.param == spiral->recordIndex) ribbon++;
        EXPECT_EQ(ribbon, 1 + 16) << "the head and its chain of 16, pattern " << c.pattern;
        RunFight(6);
        int before = spiral->angle;
        RunFight(10);
        EXPECT_EQ((spiral->angle - before + 720) % 720, (10 * c.turn + 720) % 720) << c.pattern;
        EXPECT_NEAR(spiral->vx, spiral->speed * CosTable[spiral->angle], 1e-5f);
    }
}

// What each shot leaves on the player, by the player's state after the common hit: a shot facing
// right at x 300, the player 20 px right of it, facing right, moving at 0.5 both ways.
TEST_F(BossZorShotTest, HitsReactByThePlayersState)
{
    constexpr float Kept = 0.5f;
    struct Case {
        const char* name;
        uint8_t action, state;
        float px;   // 0: 20 px right of the shot
        uint8_t facing;
        float dx, dy;
        int stun, muteki, tmp1, bounced, globalHitStop, bossHitStop;
        int sound, secondSound;   // -1: none
    } cases[] = {
        {"blade, standing", ZorActionDash, PlayerStateStand, 0, 0, 1.5f, Kept, 8, 1, 0, 0, 2, 8, SoundHit03, -1},
        {"blade, hurt: faces back", ZorActionDash, PlayerStateHurt, 0, 1, 1.5f, Kept, 8, 1, 0, 0, 2, 8, SoundHit03, -1},
        {"blade, down", ZorActionDash, PlayerStateKnockedDown, 0, 1, 2.0f, Kept, 8, 1, 0, 0, 2, 8, SoundHit01,
         SoundHit03},
        {"pillar, hurt", ZorActionRisingCut, PlayerStateHurt, 0, 1, 0.25f, Kept, 8, 1, 0, 0, 2, 8, SoundHit03, -1},
        {"pillar, down", ZorActionRisingCut, PlayerStateKnockedDown, 0, 1, Kept, -3.5f, 8, 1, 0, 1, 2, 8, SoundHit01,
         SoundHit03},
        {"aura, standing", ZorActionQuake, PlayerStateStand, 0, 0, Kept, Kept, 16, 24, 0, 0, 2, 16, SoundHit01, -1},
        {"aura, hurt: thrown away", ZorActionQuake, PlayerStateHurt, 0, 1, 7.5f, Kept, 16, 0, 0, 0, 2, 16, SoundHit01,
         -1},
        {"aura, down", ZorActionQuake, PlayerStateKnockedDown, 0, 1, 1.5f, -3.0f, 16, 0, 0, 1, 2, 16, SoundHit01, -1},
        {"fan, hurt", ZorActionFan, PlayerStateHurt, 0, 1, 7.5f, Kept, 16, 0, 0, 0, 2, 16, SoundDamage, -1},
        {"fan, down", ZorActionFan, PlayerStateKnockedDown, 0, 1, 1.5f, -3.0f, 16, 0, 0, 1, 2, 16, SoundHit01, -1},
        {"fan, left of the shot", ZorActionFan, PlayerStateHurt, 280, 0, -7.5f, Kept, 16, 0, 0, 0, 2, 16, SoundDamage,
         -1},
        {"fan, under the shot", ZorActionFan, PlayerStateHurt, 300, 0, -7.5f, Kept, 16, 0, 0, 0, 2, 16, SoundDamage,
         -1},
        {"charge catches", ZorActionCharge, PlayerStateHurt, 0, 1, 0, 0, 96, 0, ZorPlayerCaught, 0, 8, 0, SoundHit00,
         -1},
        {"charge, standing", ZorActionCharge, PlayerStateStand, 0, 0, Kept, Kept, 0, 24, 0, 0, 8, 0, SoundHit00, -1},
        {"star, down", ZorActionStar, PlayerStateKnockedDown, 0, 0, Kept, Kept, 0, 1, 0, 0, 0, 5, SoundHit01, -1},
        {"star, standing", ZorActionStar, PlayerStateStand, 0, 0, Kept, Kept, 0, 1, 0, 0, 0, 5, SoundDamage, -1},
        {"spiral", ZorActionSpiral, PlayerStateHurt, 0, 0, Kept, Kept, 0, 1, 0, 0, 0, 5, SoundDamage, -1},
        {"spark, down", ZorActionSparks, PlayerStateKnockedDown, 0, 0, Kept, Kept, 0, 1, 0, 0, 0, 5, SoundHit01, -1},
        {"crash, standing", ZorActionCrash, PlayerStateStand, 0, 0, Kept, Kept, 0, 24, 0, 0, 12, 5, SoundDamage, -1},
        {"laser, down", ZorActionLaser, PlayerStateKnockedDown, 0, 0, Kept, Kept, 0, 0, 0, 1, 0, 5, SoundHit01, -1},
        {"laser, standing", ZorActionLaser, PlayerStateStand, 0, 0, Kept, Kept, 0, 24, 0, 0, 0, 5, SoundDamage, -1},
        {"a shot of no reaction", ZorActionHeldPose, PlayerStateHurt, 0, 0, Kept, Kept, 0, 0, 0, 0, 0, 5, SoundDamage,
         -1},
    };
    for (const Case& c : cases) {
        Hold();
        ShotRecord* shot = Fire(c.action, 0, 0, 300, 300);
        ASSERT_TRUE(shot) << c.name;
        shot->x = 300;
        shot->y = 300;
        PlayerRecord& p = Player;
        p.x = c.px != 0 ? c.px : shot->x + 20;
        p.y = 300;
        p.state = c.state;
        p.facing = 0;
        p.dx = p.dy = Kept;
        p.stun = 0;
        p.muteki = 0;
        p.tmp1 = 0;
        p.bounced = 0;
        Boss().hitStop = 5;
        GlobalHitStop = 0;
        TestClearSoundTrace();
        memset(SoundEffectPlayedFlags, 0, sizeof SoundEffectPlayedFlags);   // each case a frame of its own
        BossZorShotHit(p, *shot);
        EXPECT_EQ(p.facing, c.facing) << c.name;
        EXPECT_FLOAT_EQ(p.dx, c.dx) << c.name;
        EXPECT_FLOAT_EQ(p.dy, c.dy) << c.name;
        EXPECT_EQ(p.stun, c.stun) << c.name;
        EXPECT_EQ(p.muteki, c.muteki) << c.name;
        EXPECT_EQ(p.tmp1, c.tmp1) << c.name;
        EXPECT_EQ(p.bounced, c.bounced) << c.name;
        EXPECT_EQ(GlobalHitStop, c.globalHitStop) << c.name;
        EXPECT_EQ(Boss().hitStop, c.bossHitStop) << c.name;
        EXPECT_TRUE(SoundStarted(c.sound)) << c.name;
        if (c.secondSound >= 0) {
            EXPECT_TRUE(SoundStarted(c.secondSound)) << c.name;
        }
        GlobalHitStop = 0;
        SlowMotion = 0;
    }
}

// The crash throws a fallen player toward the arena's middle, in slow motion.
TEST_F(BossZorShotTest, TheCrashThrowsAFallenPlayerTowardTheMiddle)
{
    struct Case {
        float offset;   // from the middle
        uint8_t facing;
        float dx;
    } cases[] = {{-200, 1, 2.0f}, {-1, 1, 2.0f}, {0, 0, -2.0f}, {200, 0, -2.0f}};
    for (const Case& c : cases) {
        Hold();
        ShotRecord* crash = FireFromBoss(ZorActionCrash, 0);
        ASSERT_TRUE(crash);
        Player.x = (float)MapHalfWidth + c.offset;
        Player.state = PlayerStateKnockedDown;
        BossZorShotHit(Player, *crash);
        EXPECT_EQ(Player.facing, c.facing) << c.offset;
        EXPECT_FLOAT_EQ(Player.dx, c.dx) << c.offset;
        EXPECT_EQ(SlowMotion, 16);
    }
}

}  // namespace
