/*
 * Tests the update rules of chain-building effect types: spread bursts that lay a jagged chain of
 * nine, ring spreads that lay a straight line and scatter late in life, shot trackers that ride a
 * shot and end with it, and records holding out-of-range numbers. Each case spawns or places a
 * back-layer record, runs UpdateEffects, and checks positions, links and life against values
 * recomputed from the trig tables. The generator is reseeded with 0 first, so DrawsMadeBy can
 * count how many numbers one update consumes and show which records moved at random on a given
 * life.
 */
#include <cmath>
#include "tests/render/effect_fixture.h"

namespace {

struct EffectChainTypeTest : EffectTest {
    // Straight-line distance between two records' positions, used to bound how far apart chain
    // neighbours sit.
    static float Distance(const EffectRecord& a, const EffectRecord& b)
    {
        return std::hypot(a.x - b.x, a.y - b.y);
    }
    // A live shot of the shooter type and kind at (500, 200) flying at angle 100.
    static ShotRecord& ShotAt(int index, uint8_t shooterType, uint8_t kind)
    {
        ShotRecord& shot = ShotArray[index];
        shot.active = 1;
        // A shooter type of 0 marks a player-side shot; any other value marks an enemy shot.
        shot.owner = shooterType == 0 ? ShotOwnerPlayer : ShotOwnerEnemy;
        shot.shooterType = shooterType;
        shot.kind = kind;
        shot.x = 500;
        shot.y = 200;
        shot.angle = 100;
        return shot;
    }
};

TEST_F(EffectChainTypeTest, SpreadBurstLaysAJaggedLineOfNine)
{
    for (uint16_t type : {EffectSpreadBurst, EffectSpreadBurstFlash, EffectSpreadBurstAttack, EffectZorSpreadBurst}) {
        SCOPED_TRACE(type);
        ClearEffectRecords();
        // Radius 24, arc 60, an even life so the first update does not jitter.
        SpawnBackEffect(0, 100, 100, type, 30, 24 * 1000 + 60, 0);
        // Reseeding before the update lets the test replay the same draws below to predict member
        // 1 exactly.
        SeedRandom(0);
        UpdateEffects();
        EXPECT_EQ(LiveIn(BackLayerRange), 9);
        SeedRandom(0);
        // Replays member 1's draws: a turn of RandomInt(60) - 30 folded into 0..719, then the 24
        // px radius scaled by 1 plus a tenth of a second draw.
        int angle1 = (RandomInt(60) - 30 + 720) % 720;
        float x1 = 100 + ((float)RandomInt(8) * 0.1f + 1.0f) * 24.0f * CosTable[angle1];
        EXPECT_EQ(Effects[1].angle, angle1);
        EXPECT_EQ(Effects[1].x, x1);
        for (int k = 0; k < 9; k++) {
            SCOPED_TRACE(k);
            const EffectRecord& e = Effects[k];
            EXPECT_EQ(e.chained, 1);
            EXPECT_EQ(e.historyFrozen, 1);
            EXPECT_EQ(e.life, 29);
            // Links run 0 to 1 to 8, and the last member's link of 0 ends the chain.
            EXPECT_EQ(e.chainNext, k < 8 ? k + 1 : 0);
            if (k == 0) continue;
            const EffectRecord& prev = Effects[k - 1];
            // Neighbours sit 24 to 43.2 px apart, the radius scaled by 1 up to 1.8.
            EXPECT_GE(Distance(e, prev), 24.0f - 1e-3f);
            EXPECT_LE(Distance(e, prev), 43.2f + 1e-3f);
            // Folds the angle difference into -360..359 so a wrap past 0 counts as a small turn:
            // 710 to 10 gives (10 - 710 + 1080) % 720 - 360 = 20.
            int turn = (e.angle - prev.angle + 720 + 360) % 720 - 360;
            EXPECT_GE(turn, -30);
            EXPECT_LE(turn, 30);
        }
        // The head stays at its spawn point; only the copies are offset.
        EXPECT_EQ(Effects[0].x, 100.0f);

        // On odd lives every point jitters by up to 3 px, each drawing two numbers.
        float x[9];
        for (int k = 0; k < 9; k++) x[k] = Effects[k].x;
        // 18 numbers are drawn, two for each of the nine members.
        EXPECT_EQ(DrawsMadeBy([] { UpdateEffects(); }), 18);
        for (int k = 0; k < 9; k++) EXPECT_LE(std::fabs(Effects[k].x - x[k]), 3.0f) << k;
    }
}

TEST_F(EffectChainTypeTest, SpreadBurstWithoutRoomForItsCopiesEndsAtOnce)
{
    MarkLive(8, 511);   // record 0 for the head and only 7 for the copies
    SpawnBackEffect(0, 100, 100, EffectSpreadBurst, 30, 24060, 0);
    UpdateEffects();
    // A burst that cannot place its copies frees the head without setting the chain flags, so
    // nothing is left half-linked.
    EXPECT_EQ(Effects[0].active, 0);
    EXPECT_EQ(Effects[0].chained, 0);
    EXPECT_EQ(Effects[0].historyFrozen, 0);
    // Only the 504 records marked by hand, 8..511, remain live.
    EXPECT_EQ(LiveIn(BackLayerRange), 512 - 8);
}

TEST_F(EffectChainTypeTest, RingSpreadLaysAStraightLineThenScatters)
{
    for (uint16_t type : {EffectRingSpread, EffectRingSpreadWide}) {
        SCOPED_TRACE(type);
        ClearEffectRecords();
        SpawnBackEffect(0, 100, 100, type, 40, 10 * 1000 + 60, 180);   // straight up, 10 px apart
        // Laying the straight line draws no random numbers.
        EXPECT_EQ(DrawsMadeBy([] { UpdateEffects(); }), 0);
        for (int k = 0; k < 9; k++) {
            EXPECT_EQ(Effects[k].x, 100.0f) << k;
            // Member k sits 10 k px higher, since angle 180 points straight up; the param packs
            // the spacing times 1000 plus the arc, 10060 here.
            EXPECT_EQ(Effects[k].y, 100.0f - 10.0f * (float)k) << k;
            EXPECT_EQ(Effects[k].angle, 180) << k;
        }
        // In the last 17 ticks, on odd lives, each point turns and moves within the arc.
        for (int k = 0; k < 9; k++) Effects[k].life = 18;
        // Life 18 is still outside the scatter window, so nothing is drawn.
        EXPECT_EQ(DrawsMadeBy([] { UpdateEffects(); }), 0);
        for (int k = 0; k < 9; k++) Effects[k].life = 17;
        // Inside the window each of the nine members draws three numbers, 27 in all.
        EXPECT_EQ(DrawsMadeBy([] { UpdateEffects(); }), 27);
        for (int k = 0; k < 9; k++) {
            EXPECT_LE(std::fabs(Effects[k].x - 100.0f), 30.0f) << k;
            int turn = Effects[k].angle - 180;
            EXPECT_GE(turn, -5);
            EXPECT_LE(turn, 5);
        }
        SlowMotion = 4;
        SlowMotionPhase = 1;
        for (int k = 0; k < 9; k++) Effects[k].life = 15;
        EXPECT_EQ(DrawsMadeBy([] { UpdateEffects(); }), 0);   // between ticks
        // Slow motion is reset so later types in the loop update on every call.
        SlowMotion = SlowMotionPhase = 0;
    }
}

TEST_F(EffectChainTypeTest, ShotTrackerLeadsOnItsShotTrailsBehindAndEndsWithIt)
{
    struct Case {
        const char* name;
        uint16_t type;
        uint8_t shooterType;
        uint8_t kind;
        bool lastGolPhase;
        bool slow;
        int wobble;     // 0: none
        int spacing;    // 0: the chain step lays the trail
        int loopLife;   // 0: no loop
    } cases[] = {
        {"gol", EffectGolShotTracker, EnemyTypeBossGol, 7, false, false, 48, 6, 0},
        {"gol kind 21", EffectGolShotTracker, EnemyTypeBossGol, 21, false, false, 48, 6, 0},
        {"gol in its last phase", EffectGolShotTracker, EnemyTypeBossGol, 7, true, false, 64, 6, 0},
        {"kav", EffectKavShotTracker, EnemyTypeBossKav, 12, false, false, 96, 3, 496},
        {"kav slowed", EffectKavShotTracker, EnemyTypeBossKav, 12, false, true, 96, 12, 496},
        {"zor", EffectZorShotTracker, EnemyTypeBossZor, 13, false, false, 0, 2, 328},
        {"zor slowed", EffectZorShotTracker, EnemyTypeBossZor, 13, false, true, 0, 8, 328},
        {"attack object", EffectAttackTracker, 0, 64, false, false, 0, 0, 328},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearEffectRecords();
        memset(ShotArray, 0, sizeof ShotArray);
        // A phase group of 1 marks the Gol's last phase, which widens its wobble from 48 to 64.
        EnemyRecords[0].phaseGroup = c.lastGolPhase ? 1 : 3;
        GaugeSlots[GaugeSlotBossPhase].row = 5;
        SlowMotion = c.slow ? 8 : 0;
        ShotRecord& shot = ShotAt(300, c.shooterType, c.kind);
        // The param names the shot at record 300, and angle 100 matches the shot's flight.
        SpawnBackEffect(3, 480, 190, c.type, 100, 300, 100);
        UpdateEffects();
        const EffectRecord& leader = Effects[3];
        EXPECT_EQ(leader.chainLength, 0);
        EXPECT_EQ(leader.x, 500.0f);
        EXPECT_EQ(leader.y, 200.0f);
        int angle = 100;
        // The leader turns by trunc(-48 x cos) read at wobble x 100 folded into the table; wobble
        // 48 reads CosTable[4800 % 720 = 480].
        if (c.wobble) angle = (100 - (int)(-48.0f * CosTable[(c.wobble * 100) % 720]) + 720) % 720;
        EXPECT_EQ(leader.angle, angle);
        // The record behind the leader took its old place and angle, then keeps its spacing.
        const EffectRecord& behind = Effects[2];
        EXPECT_EQ(behind.angle, 100);
        // The trailing record stepped back by the case's spacing along angle 100 from the spawn
        // point; spacing 0 leaves it in place for the chain step.
        EXPECT_EQ(behind.x, 480.0f - (float)c.spacing * CosTable[100]);
        EXPECT_EQ(behind.y, 190.0f - (float)c.spacing * NegSinTable[100]);
        EXPECT_EQ(behind.vx, 0.0f);

        // A looping ribbon lasts as long as its shot.
        SlowMotion = 0;
        for (int k = 0; k < 4; k++) Effects[k].life = 16;
        UpdateEffects();
        // Looping types reset life to loopLife before the frame's decrement, so they read loopLife
        // - 1; the rest simply age to 15.
        for (int k = 0; k < 4; k++) EXPECT_EQ(Effects[k].life, c.loopLife ? c.loopLife - 1 : 15) << k;

        // A shot of another shooter in the same record ends the whole ribbon in that update.
        shot.shooterType = (uint8_t)(c.shooterType + 1);
        shot.owner = ShotOwnerEnemy;
        UpdateEffects();
        EXPECT_EQ(LiveIn(BackLayerRange), 0);
    }
}

TEST_F(EffectChainTypeTest, HostileRecordsRunClean)
{
    struct Case {
        const char* name;
        uint16_t type;
        int life;
        int param;
        int chainNext;
        float expectedX;
        float expectedVy;
    } cases[] = {
        // Indices out of range: the rule does nothing and the record ages out.
        {"tracker shot 5000", EffectGolShotTracker, 20, 5000, 0, 10, 0},
        {"tracker shot -3", EffectKavShotTracker, 20, -3, 0, 10, 0},
        {"halo shot 5000", EffectKavShotHalo, 40, 5000, 0, 10, 0},
        {"link past the pool", EffectPuff, 20, 0, 900, 10, 0},
        {"negative link", EffectPuff, 20, 0, -1, 10, 0},
        {"type 999", 999, 20, 0, 0, 10, 0},
        // 45 x 70000 lies on a whole turn: launched straight right.
        {"flare with a huge param", EffectShotFlare, 24, 70000, 0, 10 + 4 * 4 * P4(0.97f), 0},
        // (190 x 360) / 95 = 720 and (-5 x 360) / 95 = -18 fold into the table.
        {"gol orbit at life 190", EffectGolOrbit, 190, 1, 0, 10, 2},
        {"gol orbit at life -5", EffectGolOrbit, -5, 1, 0, 10, 2 * CosTable[702]},
        {"boss orbit param -800", EffectBossOrbit, 20, -800, 0, 400 + 64 * CosTable[664], 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearEffectRecords();
        EffectRecord& e = Effects[1];
        e.active = 1;
        e.type = c.type;
        e.life = c.life;
        e.param = c.param;
        // Marking the record chained makes the update read its link, which is what the link cases
        // probe.
        e.chained = 1;
        e.chainNext = c.chainNext;
        e.x = 10;
        UpdateEffects();
        EXPECT_EQ(e.x, c.expectedX);
        EXPECT_EQ(e.vy, c.expectedVy);
        // Every case, harmless or not, still ages by exactly one frame.
        EXPECT_EQ(e.life, c.life - 1);
    }
}



}   // namespace
