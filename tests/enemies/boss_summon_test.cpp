#include <cmath>
#include "bosses/kav/kav_summon.h"
#include "tests/enemies/brawler_fixture.h"

namespace {
constexpr int GolSummonSlot = 10, KavSummonSlot = 14;

struct BossSummonTest : BrawlerTest {
    void SetUp() override
    {
        BrawlerTest::SetUp();
        UseType(EnemyTypeBossKavSummon, KavSummonSlot);
        TypeSlotMap[EnemyTypeBossGolSummon] = GolSummonSlot;
        DefineEnemyTypeTables(EnemyTypeBossGolSummon, GolSummonSlot);
        LockedEnemy = 999;
    }
    // The boss in record 0, at rest and in play, counting `count` summons.
    static EnemyRecord& Boss(uint8_t type, uint8_t phaseGroup, int16_t param)
    {
        EnemyRecord& boss = Record(0);
        boss = {};
        boss.typeId = type;
        boss.state = EnemyStateGround;
        boss.phaseGroup = phaseGroup;
        boss.param = param;
        boss.E_X = 1000;
        boss.E_Y = 300;
        return boss;
    }
    static EnemyRecord& Summon(int index, uint8_t type, int16_t param)
    {
        EnemyRecord& e = Record(index);
        e = {};
        e.index = (uint8_t)index;
        e.typeId = type;
        e.state = EnemyStateGround;
        e.param = param;
        e.E_LIFE = 9000;
        return e;
    }
    static int LiveEffects()
    {
        int n = 0;
        for (const EffectRecord& e : Effects) n += e.active != 0;
        return n;
    }
    static int ShotsOfKind(int kind)
    {
        int n = 0;
        for (int i = EnemyShotFirst; i < ShotCapacity; i++) n += ShotArray[i].active && ShotArray[i].kind == kind;
        return n;
    }
};
}   // namespace

// Both summons build the same placeholder tables, in the slot they are passed.
TEST_F(BossSummonTest, PlaceholderTablesGiveTheFrameworkFramesToStep)
{
    for (int slot : {GolSummonSlot, KavSummonSlot, 3}) {
        if (slot == 3) {
            BossKavSummonDefineActions(3);
            BossKavSummonDefineFrames(3);
        }
        for (int a = 0; a < 6; a++) {
            EXPECT_EQ(ActionTable[slot][a].imageCount, a < 3 ? 6 : 1) << slot << " " << a;
            EXPECT_EQ(ActionTable[slot][a].hitStun, 24);
            EXPECT_EQ(ActionTable[slot][a].spareWord, 1);
            const FrameRow& f = FrameTable[slot][a][0];
            EXPECT_EQ(f.cellWidth, 48);
            EXPECT_EQ(f.pivotX, 24);
            EXPECT_EQ(f.duration, 1);
        }
        EXPECT_EQ(ActionTable[slot][6].imageCount, 0) << "no attack rows";
    }
}

// The stage-2 boss's rider sits on its shot and ends with it; every end from its own step counts
// the boss's param down while it is positive.
TEST_F(BossSummonTest, GolSummonRidesItsShotAndEndsWithIt)
{
    struct Case {
        const char* name;
        int16_t param;
        uint8_t shooter, active;
        int16_t bossParam;
        bool freed, explodes;
        int16_t bossParamAfter;
    } cases[] = {
        {"riding", 300, EnemyTypeBossGol, 1, 3, false, false, 3},
        {"shot gone", 300, EnemyTypeBossGol, 0, 3, true, true, 2},
        {"no carrier", 999, EnemyTypeBossGol, 1, 3, true, false, 2},
        {"record reused", 300, EnemyTypeWhiteFuzzball, 1, 3, true, false, 2},
        {"param out of range", -5, EnemyTypeBossGol, 1, 3, true, false, 2},
        {"count already spent", 300, EnemyTypeBossGol, 0, 0, true, true, 0},
    };
    for (const Case& c : cases) {
        Restart();
        LockedEnemy = 5;
        Boss(EnemyTypeBossGol, 1, c.bossParam);
        ShotRecord& shot = ShotArray[300];
        shot = {};
        shot.shooterType = c.shooter;
        shot.active = c.active;
        shot.x = 640;
        shot.y = 200;
        EnemyRecord& e = Summon(5, EnemyTypeBossGolSummon, c.param);
        e.state = EnemyStateSpawned;
        BossGolSummonAct(e);
        EXPECT_EQ(e.guardFlash, -2) << c.name;
        EXPECT_EQ(e.state, c.freed ? EnemyStateFree : EnemyStateGround) << c.name;
        EXPECT_EQ(LiveEffects() > 0, c.explodes) << c.name;
        EXPECT_EQ(LockedEnemy, c.explodes ? 999 : 5) << c.name;
        EXPECT_EQ(Record(0).param, c.bossParamAfter) << c.name;
        if (!c.freed) {
            EXPECT_FLOAT_EQ(e.E_X, 640) << c.name;
            EXPECT_FLOAT_EQ(e.E_Y, 200) << c.name;
        }
    }
}

// One tick after it appears a Kav summon takes its place by the running phase row; it goes down
// with a boss knocked back or defeated.
TEST_F(BossSummonTest, KavSummonSettlesByThePhaseRowAndFallsWithTheBoss)
{
    struct Case {
        uint8_t row;
        int16_t subPattern, param;
        uint8_t frame;
    } cases[] = {{0, 36, 3, 96}, {2, 36, 3, 64}, {4, 0, 0, 96}, {1, 0, 3, 0}};
    for (const Case& c : cases) {
        Restart();
        Boss(EnemyTypeBossKav, 4, 0);   // the serpent, still: nothing but the settling runs
        GaugeSlots[GaugeSlotBossPhase].active = 1;
        GaugeSlots[GaugeSlotBossPhase].row = c.row;
        EnemyRecord& e = Summon(2, EnemyTypeBossKavSummon, 3);
        e.state = EnemyStateSpawned;
        e.E_TIME = 1;
        SlowMotion = 4;
        SlowMotionPhase = 2;
        BossKavSummonAct(e);
        EXPECT_EQ(e.state, EnemyStateSpawned) << "only on a tick, row " << +c.row;
        SlowMotion = SlowMotionPhase = 0;
        BossKavSummonAct(e);
        EXPECT_EQ(e.state, EnemyStateGround) << +c.row;
        EXPECT_EQ(e.E_TIME, 0) << +c.row;
        EXPECT_EQ(e.subPattern, c.subPattern) << +c.row;
        EXPECT_EQ(e.param, c.param) << +c.row;
        EXPECT_EQ(e.frame, c.frame) << +c.row;
    }

    for (uint8_t state : {EnemyStateKnockback, EnemyStateDefeat, EnemyStateInert}) {
        Restart();
        Boss(EnemyTypeBossKav, 4, 2).state = state;
        LockedEnemy = 2;
        EnemyRecord& e = Summon(2, EnemyTypeBossKavSummon, 3);
        BossKavSummonAct(e);
        EXPECT_EQ(e.state, EnemyStateFree) << +state;
        EXPECT_EQ(LockedEnemy, 999) << +state;
        EXPECT_GT(LiveEffects(), 0) << +state;
        EXPECT_EQ(Record(0).param, 2) << "the boss's own end does not count it down";
    }
}

// The serpent: records 16 (head) down to 1. Each segment is placed 96 px behind the one before,
// opposite that one's heading; nothing swims until the boss is ready and unfrozen.
TEST_F(BossSummonTest, SerpentHeadDragsTheChainBehindIt)
{
    auto setUp = [&](int16_t swim, uint8_t facing) {
        Restart();
        EnemyRecord& boss = Boss(EnemyTypeBossKav, 4, swim);
        boss.speedParam = 1;
        boss.E_TIME = 60;
        boss.facing = facing;
        boss.subPattern = 20;
        for (int k = 1; k <= 16; k++) {
            EnemyRecord& s = Summon(k, EnemyTypeBossKavSummon, (int16_t)(16 - k));
            s.subPattern = (int16_t)(12 * s.param);
            s.E_X = 500 + 10 * k;
            s.E_Y = 100;
        }
    };
    setUp(0, 0);
    for (int k = 16; k >= 1; k--) BossKavSummonAct(Record(k));
    EnemyRecord& head = Record(16);
    int a = (12 * 20) % 720;
    EXPECT_EQ(head.angle, 200 - (int)(80 * CosTable[a]));
    for (int k = 15; k >= 1; k--) {
        const EnemyRecord& leader = Record(k + 1);
        const EnemyRecord& s = Record(k);
        // The tail segments only turn on their own steps; the head placed each of them.
        float gap = hypotf(s.E_X - leader.E_X, s.E_Y - leader.E_Y);
        EXPECT_NEAR(gap, 96, 0.01f) << k;
    }
    EXPECT_NEAR(head.E_X, 660 + 8 * CosTable[head.angle], 1e-3f) << "2.0 a quarter step, four a frame";

    // Not ready: no speed, too early, the boss or the head frozen.
    for (int which = 0; which < 4; which++) {
        setUp(0, 0);
        EnemyRecord& boss = Record(0);
        if (which == 0) boss.speedParam = 0;
        if (which == 1) boss.E_TIME = 59;
        if (which == 2) boss.hitStop = 3;
        if (which == 3) Record(16).hitStop = 3;
        BossKavSummonAct(Record(16));
        EXPECT_FLOAT_EQ(Record(16).E_X, 660) << which;
        EXPECT_FLOAT_EQ(Record(15).E_X, 650) << which;
    }
}

// The circle keeps the stored 16-bit angle: a negative heading read back unsigned lands 16
// half-degrees from the true turn, and the chain places its follower by it.
TEST_F(BossSummonTest, SerpentCircleKeepsTheSixteenBitWrap)
{
    Restart();
    EnemyRecord& boss = Boss(EnemyTypeBossKav, 4, 1);
    boss.speedParam = 1;
    boss.E_TIME = 60;
    boss.facing = 1;
    boss.subPattern = 0;
    EnemyRecord& tail = Summon(15, EnemyTypeBossKavSummon, 1);
    tail.subPattern = 200;   // 2 x (0 - 200) + 300 = -100
    EnemyRecord& head = Summon(16, EnemyTypeBossKavSummon, 0);
    head.E_X = 800;
    head.E_Y = 300;
    BossKavSummonAct(tail);
    EXPECT_EQ(tail.angle, -100);
    // The head's step places the chain: record 14 behind record 15 by 15's stored angle, read
    // (65436 + 360) mod 720 = 276, not (-100 + 360) = 260.
    EnemyRecord& follower = Summon(14, EnemyTypeBossKavSummon, 2);
    BossKavSummonAct(head);
    EXPECT_EQ(head.angle, 300);
    EXPECT_NEAR(follower.E_X, tail.E_X + 96 * CosTable[276], 1e-3f);
    EXPECT_NEAR(follower.E_Y, tail.E_Y + 96 * NegSinTable[276], 1e-3f);

    // Past 310 the circle holds its headings.
    boss.subPattern = 310;
    tail.angle = 7;
    BossKavSummonAct(tail);
    EXPECT_EQ(tail.angle, 7);
}

// A segment in the water band kicks up spray every 8 frames and the sound every 16.
TEST_F(BossSummonTest, SerpentSplashesInTheWaterBand)
{
    Config.seVolume = 10;
    struct Case {
        float y;
        int32_t time;
        bool splash, sound;
    } cases[] = {{500, 17, true, true}, {639, 9, true, false}, {640, 17, false, false}, {499, 17, false, false},
                 {550, 10, false, false}};
    for (const Case& c : cases) {
        Restart();
        Boss(EnemyTypeBossKav, 4, 0);
        EnemyRecord& s = Summon(3, EnemyTypeBossKavSummon, 13);
        s.E_X = 900;
        s.E_Y = c.y;
        G_TIME = c.time;
        ScreenShakeCounter = 0;
        ClearSoundEffectFlags();
        RunKavSerpent(s);
        EXPECT_EQ(ScreenShakeCounter, c.splash ? 12 : 0) << c.y << " " << c.time;
        EXPECT_EQ(CountEffects(15), c.splash ? 2 : 0) << c.y << " " << c.time;
        EXPECT_EQ(SoundEffectPlayedFlags[SoundAct25] != 0, c.sound) << c.y << " " << c.time;
    }
}

// The limbs: each record flies to its pose entry relative to its limb's anchor. In the assembly a
// slot waits for its delay, then flies in over 90 without the boss's motion; the legs snap onto
// the standing pose only with the boss exactly at its rest height.
TEST_F(BossSummonTest, LimbsFlyToTheirPoseEntries)
{
    auto limbAt = [&](int index, int16_t slot, int16_t pose, int32_t bossTime) -> EnemyRecord& {
        Restart();
        EnemyRecord& boss = Boss(EnemyTypeBossKav, 2, pose);
        boss.E_TIME = bossTime;
        boss.E_DX = 0.5f;
        boss.E_DY = -0.25f;
        boss.subPattern = 100;
        Record(1).subPattern = 100;
        EnemyRecord& e = Summon(index, EnemyTypeBossKavSummon, slot);
        e.E_X = 1000;
        e.E_Y = 300;
        return e;
    };
    // Record 12 (upper left limb, anchor -74, -40), slot 11, waits 12 x 11 - 120 = 12 ticks.
    EnemyRecord& waiting = limbAt(12, 11, 0, 100);
    waiting.E_TIME = 11;   // slot 11 waits 12 ticks
    waiting.E_DX = 0.3f;
    BossKavSummonAct(waiting);
    EXPECT_FLOAT_EQ(waiting.E_X, 1000) << "keeps its spawn position";
    EXPECT_FLOAT_EQ(waiting.E_DX, 0.3f) << "and its velocity";

    EnemyRecord& flying = limbAt(12, 11, 0, 100);
    flying.E_TIME = 12;
    BossKavSummonAct(flying);
    float anchorX = 1000 - 74, anchorY = 300 - 40;
    EXPECT_FLOAT_EQ(flying.E_DX, ((float)SummonLimbTable[0][11].x - (1000 - anchorX)) / 90);
    EXPECT_FLOAT_EQ(flying.E_DY, ((float)SummonLimbTable[0][11].y - (300 - anchorY)) / 90);
    EXPECT_EQ(flying.facing, 0);

    // The legs snap at E_Y exactly 222; at 222.5 they fly over 90 with the boss's motion.
    for (float bossY : {222.0f, 222.5f}) {
        EnemyRecord& leg = limbAt(7, 6, 0, 241);
        Record(0).E_Y = bossY;
        leg.E_TIME = 100;
        BossKavSummonAct(leg);
        const LimbEntry& entry = SummonLimbTable[1][6];
        float legAnchorX = 1000 + 48, legAnchorY = bossY + 56;
        if (bossY == 222.0f) {
            EXPECT_FLOAT_EQ(leg.E_X, legAnchorX + entry.x);
            EXPECT_FLOAT_EQ(leg.E_Y, legAnchorY + entry.y);
            EXPECT_FLOAT_EQ(leg.E_DX, 0);
        } else {
            EXPECT_FLOAT_EQ(leg.E_DX, ((float)entry.x - (1000 - legAnchorX)) / 90 + 0.5f);
        }
        EXPECT_EQ(leg.facing, 1);
    }

    // Poses 1..4 scale the lower limbs' x by the boss's (left) and record 1's (right) percent.
    EnemyRecord& knee = limbAt(3, 2, 1, 10);
    Record(0).subPattern = 50;
    BossKavSummonAct(knee);
    float kneeAnchorX = 1000 - 48, kneeAnchorY = 300 + 56;
    float wantDy = ((float)SummonLimbTable[1][2].y - (300 - kneeAnchorY)) / 540 - 0.25f;
    EXPECT_FLOAT_EQ(knee.E_DX, ((float)(SummonLimbTable[1][2].x * 50 / 100) - (1000 - kneeAnchorX)) / 540 + 0.5f);
    EXPECT_FLOAT_EQ(knee.E_DY, wantDy * 0.75f) << "slot 2 keeps three quarters of its fall";
}

// A limb index or pose no table has: the summon sits the step out.
TEST_F(BossSummonTest, LimbsOutsideTheTableSitStill)
{
    struct Case {
        int index;
        int16_t slot, pose;
    } cases[] = {{23, 3, 1}, {5, 22, 1}, {5, -1, 1}, {5, 3, 9}, {5, 3, -2}};
    for (const Case& c : cases) {
        Restart();
        Boss(EnemyTypeBossKav, 2, c.pose).E_TIME = 300;
        EnemyRecord& e = Summon(c.index, EnemyTypeBossKavSummon, c.slot);
        e.E_X = 700;
        e.E_DX = 1;
        BossKavSummonAct(e);
        EXPECT_FLOAT_EQ(e.E_X, 700) << c.index << " " << c.slot << " " << c.pose;
    }
}

// The arm tips fire on their clock: nine shots of action 18 between 80 and 169, the slow cycle
// from 200 with one shot at 230 (five on hard), and the clock stops at 200 and 480.
TEST_F(BossSummonTest, ArmTipsFireOnTheirClock)
{
    struct Case {
        int index;
        int16_t start;
        int ticks;
        uint8_t difficulty;
        int shots18, shots7;
        int16_t clockAfter;
    } cases[] = {
        {16, 1, 199, 0, 9, 0, 0},
        {22, 1, 199, 0, 9, 0, 0},
        {16, 1, 199, 1, 9, 1, 0},
        {16, 200, 280, 0, 1, 0, 0},
        {16, 200, 280, 1, 5, 0, 0},
        {16, 0, 50, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Restart();
        Difficulty = c.difficulty;
        Boss(EnemyTypeBossKav, 2, 3).E_TIME = 10;
        EnemyRecord& tip = Summon(c.index, EnemyTypeBossKavSummon, (int16_t)(c.index == 16 ? 15 : 21));
        tip.subPattern = c.start;
        for (int t = 0; t < c.ticks; t++) RunKavLimbTip(tip);
        EXPECT_EQ(ShotsOfKind(18), c.shots18) << c.index << " from " << c.start << " hard " << +c.difficulty;
        EXPECT_EQ(ShotsOfKind(7), c.shots7) << c.index << " from " << c.start << " hard " << +c.difficulty;
        EXPECT_EQ(tip.subPattern, c.clockAfter) << c.index << " from " << c.start;
    }
    Difficulty = 0;
}

// Guns fire by mode; one brought to 6400 life dies over 120 ticks, untouchable, shedding orbs, and
// counts the boss down as it goes.
TEST_F(BossSummonTest, GunsFireByModeAndDieAtTheLifeFloor)
{
    struct Case {
        int16_t mode;
        uint8_t difficulty;
        int frames;
        int shots16, shots7;
    } cases[] = {
        {2, 0, 30, 0, 1}, {3, 0, 30, 1, 0}, {4, 0, 30, 0, 1},
        {5, 0, 310, 3, 1}, {5, 1, 310, 5, 1}, {1, 0, 300, 0, 0},
    };
    for (const Case& c : cases) {
        Restart();
        Difficulty = c.difficulty;
        Boss(EnemyTypeBossKav, 1, 4);
        EnemyRecord& gun = Summon(2, EnemyTypeBossKavSummon, c.mode);
        for (int f = 0; f < c.frames; f++) {
            RunKavGun(gun);
            gun.E_TIME++;
        }
        EXPECT_EQ(ShotsOfKind(16), c.shots16) << "mode " << c.mode << " hard " << +c.difficulty;
        EXPECT_EQ(ShotsOfKind(7), c.shots7) << "mode " << c.mode << " hard " << +c.difficulty;
    }
    Difficulty = 0;

    // The battery's cycle: back to 30 at 600, to 130 at 320 on hard.
    for (uint8_t hard : {0, 1}) {
        Restart();
        Difficulty = hard;
        Boss(EnemyTypeBossKav, 1, 4);
        EnemyRecord& gun = Summon(2, EnemyTypeBossKavSummon, 5);
        gun.E_TIME = hard ? 320 : 600;
        RunKavGun(gun);
        EXPECT_EQ(gun.E_TIME, hard ? 130 : 30);
    }
    Difficulty = 0;

    Restart();
    Config.seVolume = 10;
    Boss(EnemyTypeBossKav, 1, 4);
    LockedEnemy = 2;
    EnemyRecord& gun = Summon(2, EnemyTypeBossKavSummon, 2);
    gun.E_LIFE = 6000;
    gun.E_TIME = 77;
    RunKavGun(gun);
    EXPECT_EQ(gun.param, 9);
    EXPECT_EQ(gun.E_LIFE, 6400);
    EXPECT_EQ(gun.guardFlash, 2);
    EXPECT_EQ(LockedEnemy, 999);
    int frames = 0;
    while (gun.state != EnemyStateFree && frames < 200) {
        gun.E_TIME++;
        ClearSoundEffectFlags();
        RunKavGun(gun);
        if (gun.state != EnemyStateFree) {
            EXPECT_EQ(gun.guardFlash, 2);
        }
        frames++;
    }
    EXPECT_EQ(frames, 120);
    EXPECT_EQ(Record(0).param, 3);
    EXPECT_EQ(Record(0).E_TIME, 0);
}
