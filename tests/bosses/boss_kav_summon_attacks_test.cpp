// The stage-4 boss's summon attacks: the chain of sixteen it rides (attack 0) and the formation
// of twenty-two it directs (attack 5); the records it fills, reads and commands, and the records
// it leaves alone when they hold no live summon.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include "render/effects/effects.h"
#include "tests/bosses/boss_kav_attack_fixture.h"

namespace {

struct BossKavSummonAttackTest : BossKavAttackTest {
    // One step of attack 0 at the tick, in the variant given.
    static void ChainAt(int32_t time, int16_t variant)
    {
        if (Boss().state != EnemyStateAttack || Boss().attackNumber != KavAttackChainRide) Begin(KavAttackChainRide);
        Boss().param = variant;
        StepAt(KavAttackChainRide, 0, time);
    }
    static void FillChain()
    {
        for (int k = 1; k <= KavChainLength; k++) Summon(k, 100.0f * k, 300, (int16_t)(KavChainLength - k));
    }
    static int Ambient509()
    {
        int n = 0;
        for (const EffectRecord& e : AmbientEffects) n += e.active && e.type == 509;
        return n;
    }
};

// The cycle start fills every free record of 1..16 with a summon of param 16 - k; a record
// another enemy holds keeps it. With no row running it enters row 0 and marks the cycle 9.
TEST_F(BossKavSummonAttackTest, ChainCycleStartFillsTheFreeRecords)
{
    struct Case {
        bool rowRunning;
        std::vector<int> taken;
    } cases[] = {
        {false, {}},
        {false, {3, 7}},
        {true, {1, 16}},
    };
    for (const Case& c : cases) {
        Quiet();
        if (c.rowRunning) RunRow(0);
        else NoRow(BossKavStartGroup);
        for (int k : c.taken) Stranger(k, 50, 50);
        StepAt(KavAttackChainRide, 0, 1);
        for (int k = 1; k <= KavChainLength; k++) {
            bool taken = std::find(c.taken.begin(), c.taken.end(), k) != c.taken.end();
            EXPECT_EQ(IsSummon(k), !taken) << "record " << k;
            if (taken) {
                EXPECT_EQ(EnemyRecords[k].typeId, EnemyTypeWhiteFuzzball);
            } else {
                EXPECT_EQ(EnemyRecords[k].param, KavChainLength - k) << "record " << k;
            }
        }
        EXPECT_FALSE(IsSummon(KavChainLength + 1));
        EXPECT_TRUE(PhaseSlot().active);
        EXPECT_EQ(PhaseSlot().row, 0);
        if (c.rowRunning) EXPECT_TRUE(Boss().param == 2 || Boss().param == 3) << Boss().param;
        else EXPECT_EQ(Boss().param, 9);
    }
}

// The variant each cycle takes from the param it came in with, and where the chain's lead (and
// for variant 3 its tail) starts; a draw of RandomInt(1) picks between two where the table has two.
TEST_F(BossKavSummonAttackTest, ChainVariantsAndTheirStarts)
{
    struct Case {
        int16_t param;
        float bossX, playerX;
        int draw;            // the RandomInt(1) the step makes, -1 when it makes none
        int16_t variant;
        uint8_t facing;
        float leadX, leadY;  // y relative to MapHeight when leadBelow
        bool leadBelow;
        float tailX;         // variant 3 only
    };
    const float W = (float)MapWidth, H = (float)MapHalfWidth;
    Case cases[] = {
        {9, H - 100, H, -1, 0, 0, 250, 0, true, 0},
        {9, H + 100, H, -1, 0, 1, W - 250, 0, true, 0},
        {0, H, H - 10, -1, 1, 1, W + 100, 200, false, 0},
        {0, H, H + 10, -1, 1, 0, -100, 200, false, 0},
        {1, H, 333, 0, 2, 7, 333, 0, true, 0},
        {1, H, H + 10, 1, 3, 1, W - 50, 100, true, 30},
        {1, H, H - 10, 1, 3, 0, 30, 100, true, W - 50},
        {2, H, H + 10, 0, 3, 1, W - 50, 100, true, 50},
        {2, H, H - 10, 1, 0, 1, W - 250, 0, true, 0},
        {2, H, H + 10, 1, 0, 0, 250, 0, true, 0},
        {3, H, H - 10, 0, 0, 1, W - 250, 0, true, 0},
        {3, H, 444, 1, 2, 7, 444, 0, true, 0},
    };
    for (const Case& c : cases) {
        for (int seed = 1; seed <= 40; seed++) {
            if (c.draw >= 0 && NextDraw(seed, 1) != c.draw) continue;
            Quiet();
            RunRow(0);
            FillChain();
            Boss().E_X = c.bossX;
            Boss().facing = 7;   // the variants that keep the facing leave this
            PlacePlayer(c.playerX, 400);
            Begin(KavAttackChainRide);
            Boss().facing = 7;
            Boss().param = c.param;
            StepAt(KavAttackChainRide, 0, 2);
            std::string at = "param " + std::to_string(c.param) + " draw " + std::to_string(c.draw);
            EXPECT_EQ(Boss().param, c.variant) << at;
            EXPECT_EQ(Boss().facing, c.facing) << at;
            EXPECT_EQ(Boss().hidden, 1) << at;
            EXPECT_EQ(Shots(KavActionChainBody), 1) << at;
            const EnemyRecord& lead = EnemyRecords[KavChainLead];
            EXPECT_FLOAT_EQ(lead.E_X, c.leadX) << at;
            EXPECT_FLOAT_EQ(lead.E_Y, c.leadBelow ? (float)MapHeight + c.leadY : c.leadY) << at;
            if (c.variant == 3) {
                EXPECT_FLOAT_EQ(EnemyRecords[KavChainTail].E_X, c.tailX) << at;
                EXPECT_FLOAT_EQ(EnemyRecords[KavChainTail].E_Y, (float)MapHeight + 100) << at;
            }
            break;
        }
    }
    // Params 4 to 8 change nothing.
    Quiet();
    RunRow(0);
    FillChain();
    Begin(KavAttackChainRide);
    Boss().param = 6;
    StepAt(KavAttackChainRide, 0, 2);
    EXPECT_EQ(Boss().param, 6);
    EXPECT_FLOAT_EQ(EnemyRecords[KavChainLead].E_X, 100.0f * KavChainLead);
}

// A struck summon freezes the chain and the boss's clock; another enemy in hit stop among the
// records does not, and a lead that is no summon is neither placed nor ridden.
TEST_F(BossKavSummonAttackTest, ChainHoldsForItsOwnSummonsOnly)
{
    struct Case {
        bool stranger;   // record 5 holds another enemy
        bool freezes;
    } cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        Quiet();
        RunRow(0);
        FillChain();
        if (c.stranger) Stranger(5, 500, 300);
        EnemyRecords[5].hitStop = 3;
        Begin(KavAttackChainRide);
        Boss().E_X = 10;
        Boss().E_Y = 20;
        Boss().facing = 0;
        StepAt(KavAttackChainRide, 0, 100);
        Boss().param = 0;
        StepAt(KavAttackChainRide, 0, 100);
        EXPECT_EQ(Boss().E_TIME, c.freezes ? 99 : 100) << "the tick counts it back to 100";
        if (c.freezes) {
            EXPECT_FLOAT_EQ(Boss().E_X, 10.0f) << "not ridden while frozen";
        } else {
            EXPECT_FLOAT_EQ(Boss().E_X, EnemyRecords[KavChainLead].E_X + 32);
        }
    }
    for (bool free : {true, false}) {
        Quiet();
        RunRow(0);
        FillChain();
        if (free) EnemyRecords[KavChainLead].state = EnemyStateFree;
        else Stranger(KavChainLead, 777, 333);
        Begin(KavAttackChainRide);
        Boss().E_X = 10;
        Boss().E_Y = 20;
        Boss().param = 9;
        StepAt(KavAttackChainRide, 0, 2);
        StepAt(KavAttackChainRide, 0, 80);
        EXPECT_FLOAT_EQ(Boss().E_X, 10.0f) << "nothing to ride";
        EXPECT_FLOAT_EQ(Boss().E_Y, 20.0f);
        EXPECT_EQ(Boss().hidden, 0) << "shown again all the same";
        if (!free) {
            EXPECT_FLOAT_EQ(EnemyRecords[KavChainLead].E_X, 777.0f) << "another enemy is not placed";
            EXPECT_FLOAT_EQ(EnemyRecords[KavChainLead].E_Y, 333.0f);
        }
    }
}

// The ride: on the lead's back in variant 0, else 64 px along its heading turned back by the
// facing.
TEST_F(BossKavSummonAttackTest, BossRidesTheLead)
{
    struct Case {
        int16_t variant;
        uint8_t facing;
        int16_t heading;
    } cases[] = {
        {0, 0, 100}, {0, 1, 100}, {1, 0, 90}, {2, 1, 540}, {3, 0, -20},
    };
    for (const Case& c : cases) {
        Quiet();
        RunRow(0);
        FillChain();
        EnemyRecord& lead = EnemyRecords[KavChainLead];
        lead.angle = c.heading;
        Begin(KavAttackChainRide);
        Boss().facing = c.facing;
        ChainAt(61, c.variant);
        float x = lead.E_X, y = lead.E_Y;
        if (c.variant == 0) {
            EXPECT_FLOAT_EQ(Boss().E_X, x + 32 - 64 * c.facing);
            EXPECT_FLOAT_EQ(Boss().E_Y, y - 52);
        } else {
            int a = ((int)(uint16_t)c.heading - 360 * c.facing + 900) % 720;
            EXPECT_NEAR(Boss().E_X, x + 64 * CosTable[a], 1e-3) << c.heading;
            EXPECT_NEAR(Boss().E_Y, y + 64 * NegSinTable[a], 1e-3) << c.heading;
        }
    }
}

// The early shake (ticks 21..59 on frames where G_TIME mod 8 is 1) comes in every variant but 1.
TEST_F(BossKavSummonAttackTest, ChainShakesEarlyExceptInVariantOne)
{
    for (int16_t variant = 0; variant <= 3; variant++) {
        for (int32_t t : {20, 21, 59}) {
            Quiet();
            RunRow(0);
            FillChain();
            Begin(KavAttackChainRide);
            Boss().param = variant;
            G_TIME = 17;
            StepAt(KavAttackChainRide, 0, t);
            bool shakes = variant != 1 && t > 20 && t < 60;
            EXPECT_EQ(ScreenShakeCounter >= 6, shakes) << "variant " << variant << " tick " << t;
        }
    }
}

// Variant 1's talk line at tick 210: once per stage load, not to a player in state 8 or more
// (the line then stays unplayed), and in the score attack the line is marked but not spoken.
TEST_F(BossKavSummonAttackTest, ChainTalkLineOncePerStageLoad)
{
    struct Case {
        uint8_t extraMode;
        uint8_t playerState;
        bool speaks;
        bool marked;
    } cases[] = {
        {0, PlayerStateStand, true, true},
        {0, PlayerStateHurt, false, false},
        {2, PlayerStateStand, false, true},
    };
    for (const Case& c : cases) {
        Quiet();
        ExtraMode = c.extraMode;
        RunRow(0);
        FillChain();
        Player.state = c.playerState;
        Begin(KavAttackChainRide);
        ChainAt(210, 1);
        EXPECT_EQ(TalkStarted(31), c.speaks) << (int)c.extraMode << " " << (int)c.playerState;
        EXPECT_EQ(OneShotLineFlags[0], c.marked ? 1 : 0);
        if (!c.speaks) continue;
        ScenarioPart = 0;
        StepAt(KavAttackChainRide, 0, 210);
        EXPECT_FALSE(TalkStarted(31)) << "never twice";
    }
}

// A cycle ends at the variant's last tick: the clock restarts, the free records are refilled
// (another enemy's record is left alone) and the variant it ends with picks the next.
TEST_F(BossKavSummonAttackTest, ChainRefillsAtEveryCycleStart)
{
    struct Case {
        int16_t variant;
        int32_t end;
    } cases[] = {{0, 540}, {1, 400}, {2, 588}, {3, 450}};
    for (const Case& c : cases) {
        Quiet();
        RunRow(0);
        FillChain();
        for (int k : {2, 9, 16}) EnemyRecords[k].state = EnemyStateFree;
        Stranger(9, 10, 10);
        Begin(KavAttackChainRide);
        ChainAt(c.end - 1, c.variant);
        EXPECT_EQ(SummonCount(KavChainLength), KavChainLength - 3) << "not before its end";
        StepAt(KavAttackChainRide, 0, c.end);
        EXPECT_EQ(Boss().E_TIME, 1) << c.variant;
        EXPECT_EQ(SummonCount(KavChainLength), KavChainLength - 1) << c.variant;
        EXPECT_EQ(EnemyRecords[2].param, KavChainLength - 2);
        EXPECT_EQ(EnemyRecords[9].typeId, EnemyTypeWhiteFuzzball);
        EXPECT_EQ(Boss().param, c.variant) << "the next variant follows from this one";
    }
}

// Travel and wait by variant: the chain's clock (subPattern) runs while it travels.
TEST_F(BossKavSummonAttackTest, ChainTravelsAndWaitsByItsSchedule)
{
    struct Case {
        int16_t variant;
        int32_t tick;
        bool travels;
    } cases[] = {
        {0, 121, true}, {0, 122, false}, {0, 301, false}, {0, 302, true},
        {1, 369, true}, {1, 370, false},
        {2, 107, false}, {2, 109, true}, {2, 257, true}, {2, 258, false}, {2, 318, true},
        {3, 89, true}, {3, 90, false}, {3, 359, false}, {3, 360, true},
    };
    for (const Case& c : cases) {
        Quiet();
        RunRow(0);
        FillChain();
        Begin(KavAttackChainRide);
        Boss().param = c.variant;
        Boss().subPattern = 40;
        StepAt(KavAttackChainRide, 0, c.tick);
        EXPECT_EQ(Boss().speedParam, c.travels ? 1.0f : 0.0f) << c.variant << " at " << c.tick;
        EXPECT_EQ(Boss().subPattern, c.travels ? 41 : 40) << c.variant << " at " << c.tick;
    }
}

// Attack 5's approach: the field at tick 24, then at tick 48 twenty-two summons into the free
// records with params k - 1 and row 2 entered while none runs.
TEST_F(BossKavSummonAttackTest, FormationApproachCallsTwentyTwo)
{
    for (bool rowRunning : {false, true}) {
        Quiet();
        for (EffectRecord& e : AmbientEffects) e.active = 0;
        if (rowRunning) RunRow(2);
        else NoRow(2);
        Stranger(10, 5, 5);
        StepAt(KavAttackFormation, 0, 24);
        EXPECT_EQ(Ambient509(), 1);
        StepAt(KavAttackFormation, 0, 48);
        EXPECT_EQ(SummonCount(KavFormationSize), KavFormationSize - 1);
        EXPECT_FALSE(IsSummon(KavFormationSize + 1));
        for (int k = 1; k <= KavFormationSize; k++) {
            if (k == 10) continue;
            EXPECT_EQ(EnemyRecords[k].param, k - 1) << k;
        }
        EXPECT_EQ(PhaseSlot().row, 2);
        EXPECT_EQ(Boss().param, 0);
    }
}

// The approach rises toward y 96 until tick 240, then falls and settles at y 222 with the shake,
// the slow motion and the formation held (the boss's and record 1's subPattern 100).
TEST_F(BossKavSummonAttackTest, FormationApproachRisesThenSettles)
{
    struct Case {
        int32_t tick;
        float y, dy;
        float dyAfter;
        bool settles;
    } cases[] = {
        {100, 256, -1, (96.0f - 256) / 80, false},
        {250, 200, 0.5f, 0.5f + 0.12f, false},   // 0.03 a quarter step
        {250, 223, 0.5f, 0, true},
        {250, 223, -0.5f, -0.5f, false},          // rising past it: no landing
    };
    for (const Case& c : cases) {
        Quiet();
        RunRow(2);
        Summon(1, 600, 600, 0);
        Begin(KavAttackFormation);
        Boss().E_Y = c.y;
        Boss().E_DY = c.dy;
        StepAt(KavAttackFormation, 0, c.tick);
        EXPECT_NEAR(Boss().E_DY, c.dyAfter, 1e-5) << c.tick << " " << c.y;
        EXPECT_EQ(Boss().subPattern == 100, c.settles);
        EXPECT_EQ(EnemyRecords[1].subPattern == 100, c.settles);
        if (!c.settles) continue;
        EXPECT_FLOAT_EQ(Boss().E_Y, 222.0f);
        EXPECT_EQ(ScreenShakeCounter, 20);
        EXPECT_EQ(SlowMotion, 36);
    }
}

// The strike steps' chain: gather into the pillar, the sweep into the slam, each back into the
// patrol at its resuming tick; the hard difficulty adds 128 spirit shots to the pillar and the slam.
TEST_F(BossKavSummonAttackTest, FormationStepsChainBackToThePatrol)
{
    struct Case {
        int16_t step;
        int32_t tick;
        int16_t next;
        int32_t timeAfter;
    } cases[] = {
        {5, 120, 6, 0}, {6, 128, 1, 134}, {7, 120, 8, 0}, {8, 128, 2, 14},
    };
    for (const Case& c : cases) {
        Quiet();
        RunRow(2);
        Begin(KavAttackFormation);
        Boss().param = c.step;
        StepAt(KavAttackFormation, 1, c.tick - 1);
        EXPECT_EQ(Boss().param, c.step);
        StepAt(KavAttackFormation, 1, c.tick);
        EXPECT_EQ(Boss().param, c.next) << c.step;
        EXPECT_EQ(Boss().E_TIME, c.timeAfter) << c.step;
    }
    struct Spray {
        int16_t step;
        uint8_t difficulty;
        int spirits;
    } sprays[] = {{6, 0, 0}, {6, 1, 128}, {8, 0, 0}, {8, 1, 128}};
    for (const Spray& c : sprays) {
        Difficulty = c.difficulty;
        Quiet();
        RunRow(2);
        Begin(KavAttackFormation);
        Boss().param = c.step;
        StepAt(KavAttackFormation, 1, 9);
        EXPECT_EQ(Shots(KavActionChainRide), c.spirits) << c.step << " " << (int)c.difficulty;
        EXPECT_GE(SlowMotion, c.step == 6 ? 24 : 48);
    }
}

// The patrol at its ticks 134 and 254: where the player stands decides the command.
TEST_F(BossKavSummonAttackTest, FormationCommandsBySummonThePlayerStandsBy)
{
    const float H = (float)MapHalfWidth;
    struct Case {
        const char* name;
        int32_t tick;
        float playerX, playerY;
        int16_t lifeHalves;   // 2: full life, 1: below half
        int16_t param;        // the step after: the patrol turns from 1 to 2 at both ticks
        int16_t arm16, arm22; // the arms' subPattern after
    };
    // Records 16 and 22 stand at x 200 and W - 200, records 5 and 10 at H - 300 and H + 300.
    const float W = (float)MapWidth;
    Case cases[] = {
        {"over the centre, high", 134, H + 100, 100, 2, 5, 0, 0},
        {"by the left arm", 134, 210, 400, 2, 2, 1, 0},
        {"by the right arm", 134, W - 190, 400, 2, 2, 0, 1},
        {"by post 5", 254, H - 300, 400, 2, 3, 0, 200},
        {"by post 10", 254, H + 290, 400, 2, 4, 200, 0},
        {"by the left wall", 254, 150, 400, 2, 2, 1, 200},
        {"by the right wall", 254, W - 150, 400, 2, 2, 200, 1},
        {"centre, level", 254, H, 230, 2, 5, 0, 0},
        {"centre, low, below half", 254, H, 430, 1, 7, 0, 0},
        {"centre, low, full, left", 254, H - 10, 430, 2, 2, 0, 200},
        {"centre, low, full, right", 254, H + 10, 430, 2, 2, 200, 0},
    };
    ASSERT_GE(MapWidth, 1280) << "the posts and arms stand apart";
    for (const Case& c : cases) {
        Quiet();
        RunRow(2);
        for (int k = 1; k <= KavFormationSize; k++) Summon(k, 600, 600, (int16_t)(k - 1));
        EnemyRecords[16].E_X = 200;
        EnemyRecords[22].E_X = W - 200;
        EnemyRecords[5].E_X = H - 300;
        EnemyRecords[10].E_X = H + 300;
        PlacePlayer(c.playerX, c.playerY);
        Begin(KavAttackFormation);
        Boss().E_Y = 222;
        Boss().lifeMax = 1000;
        Boss().E_LIFE = c.lifeHalves == 2 ? 1000 : 499;
        Boss().param = 1;
        StepAt(KavAttackFormation, 1, c.tick);
        EXPECT_EQ(Boss().param, c.param) << c.name;
        EXPECT_EQ(EnemyRecords[16].subPattern, c.arm16) << c.name;
        EXPECT_EQ(EnemyRecords[22].subPattern, c.arm22) << c.name;
    }
}

// Records 16, 22, 5 and 10 that hold no summon are neither commanded nor read.
TEST_F(BossKavSummonAttackTest, FormationLeavesStrangersAlone)
{
    Quiet();
    RunRow(2);
    for (int k = 1; k <= KavFormationSize; k++) Summon(k, 600, 600, (int16_t)(k - 1));
    for (int k : {5, 10, 16, 22}) Stranger(k, (float)MapHalfWidth, 400);
    PlacePlayer((float)MapHalfWidth, 430);
    Begin(KavAttackFormation);
    Boss().E_Y = 222;
    Boss().E_LIFE = Boss().lifeMax = 1000;
    Boss().param = 1;
    StepAt(KavAttackFormation, 1, 254);
    for (int k : {5, 10, 16, 22}) EXPECT_EQ(EnemyRecords[k].subPattern, 0) << k;
    EXPECT_EQ(Boss().param, 2) << "no strike at a post that is no summon";
}

// On the normal difficulty the boss itself fires nothing through the patrol; on the hard one
// its close flash brings the emitter only.
TEST_F(BossKavSummonAttackTest, FormationPatrolFiresNothingItself)
{
    Quiet();
    RunRow(2);
    for (int k = 1; k <= KavFormationSize; k++) Summon(k, 600, 2000, (int16_t)(k - 1));
    PlacePlayer(100, 2000);
    Begin(KavAttackFormation);
    Boss().param = 1;
    for (int32_t t = 1; t <= 253; t++) StepAt(KavAttackFormation, 1, t);
    EXPECT_EQ(AllShots(), 0);
    EXPECT_EQ(Boss().subPattern, 100);
    EXPECT_EQ(EnemyRecords[1].subPattern, 100);
}

// The strikes lean the formation toward the player beside the post: the boss's own lean for
// post 5, record 1's for post 10, none within 40 px.
TEST_F(BossKavSummonAttackTest, FormationStrikeLeans)
{
    struct Case {
        int16_t step;
        float dx;
        int16_t boss, base;
    } cases[] = {
        {3, 60, 75, 100}, {3, -60, 125, 100}, {3, 39, 100, 100},
        {4, 60, 100, 125}, {4, -60, 100, 75}, {4, -39, 100, 100},
    };
    for (const Case& c : cases) {
        Quiet();
        RunRow(2);
        for (int k = 1; k <= KavFormationSize; k++) Summon(k, 600, 600, (int16_t)(k - 1));
        EnemyRecords[1].subPattern = 100;
        int post = c.step == 3 ? 5 : 10;
        PlacePlayer(EnemyRecords[post].E_X + c.dx, 400);
        Begin(KavAttackFormation);
        Boss().param = c.step;
        Boss().subPattern = 100;
        StepAt(KavAttackFormation, 1, 1);
        EXPECT_EQ(Boss().subPattern, c.boss) << c.step << " " << c.dx;
        EXPECT_EQ(EnemyRecords[1].subPattern, c.base) << c.step << " " << c.dx;
        StepAt(KavAttackFormation, 1, 60);
        EXPECT_EQ(Shots(KavActionSummonStrike), 1);
        StepAt(KavAttackFormation, 1, 128);
        EXPECT_EQ(Boss().param, 1);
        EXPECT_EQ(Boss().E_TIME, 134);
    }
}

// The arena's size comes from the map file: the summon attacks and the last phase run a minute
// in shallow and narrow arenas without reading or writing out of place, and never end by
// themselves.
TEST_F(BossKavSummonAttackTest, SmallArenasRunAMinute)
{
    struct Case {
        int width, height;
    } arenas[] = {{1600, 160}, {96, 1200}};   // shallow, narrow
    struct Attack {
        uint8_t number;
        int row;
    } attacks[] = {{KavAttackChainRide, 0}, {KavAttackFormation, 2}, {KavAttackLastPhase, 4}};
    for (const Case& arena : arenas) {
        for (const Attack& a : attacks) {
            Quiet();
            Player.LIFE = 9999;
            Player.muteki = 30000;   // the minute is the boss's, not the player's defeat
            std::string at = std::to_string(arena.width) + " x " + std::to_string(arena.height);
            MapWidth = arena.width;
            MapHalfWidth = arena.width / 2;
            MapHeight = arena.height;
            RunRow(a.row);
            Begin(a.number);
            Boss().E_TIME = 1;
            // The player is held inside the small arena, where the floor lies below its edge.
            for (int f = 0; f < 3600; f++) {
                PlacePlayer((float)MapHalfWidth, (float)MapHeight / 2);
                RunFight(1);
            }
            ASSERT_GT(Player.LIFE, 0) << at;
            EXPECT_EQ(Boss().state, EnemyStateAttack) << at << ", attack " << (int)a.number;
            EXPECT_EQ(Boss().attackNumber, a.number) << at;
            EXPECT_GT(SummonCount(KavFormationSize), 0) << at << ", attack " << (int)a.number;
            for (int k = 1; k <= KavFormationSize; k++) {
                const EnemyRecord& e = EnemyRecords[k];
                EXPECT_TRUE(e.state == EnemyStateFree || e.typeId == EnemyTypeBossKavSummon) << at << ", record " << k;
            }
        }
    }
}

}  // namespace
