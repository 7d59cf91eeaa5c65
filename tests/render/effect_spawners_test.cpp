/*
 * Checks the effect spawners against the shared Effects table: which free record each takes from
 * the back range (records 0..511) or the front range (512..767), the fields it writes, and how
 * many random numbers it draws, as counted by DrawsMadeBy. Expected random values are rebuilt by
 * reseeding with 0 and drawing again in the spawner's own order, so any change to the count or
 * order of a spawner's draws fails here. ClearEffectRecords, MarkLive and hand-cleared active
 * flags set which records are free before each case. EnemyFacingLeft gives the one enemy whose hit
 * centre and index several spawners read.
 */
#include "tests/render/effect_fixture.h"

namespace {

struct EffectSpawnerTest : EffectTest {
    // An enemy of the boss's type at (100, 200) facing left: its hit centre is (90, 180).
    static EnemyRecord EnemyFacingLeft()
    {
        EnemyRecord enemy{};
        enemy.typeId = EnemyTypeBossGol;
        enemy.E_X = 100;
        enemy.E_Y = 200;
        enemy.facing = 1;
        // The index comes back as the param of the enemy mark effect in FixedSpawnersFields.
        enemy.index = 7;
        return enemy;
    }
};

// Every spark lands in record 0 of a cleared table and gets life 16 when stored as variant 3, else
// 8. The angle rule is Near for a jitter around the given angle, Exact for the angle as given, and
// Anywhere for a fresh draw that ignores it.
TEST_F(EffectSpawnerTest, HitSparksByVariant)
{
    enum Spawner { AtTarget, FromEnemy, Between };
    enum AngleRule { Near, Exact, Anywhere };
    // storedVariant differs from variant only where the enemy spawner turns variant 4 into a
    // fixed-angle variant 3.
    struct Case {
        Spawner spawner;
        int variant;
        int storedVariant;
        int life;
        AngleRule rule;
    } cases[] = {
        {AtTarget, 1, 1, 8, Near},
        {AtTarget, 3, 3, 16, Near},
        {AtTarget, 4, 4, 8, Anywhere},   // only the enemy spawner knows variant 4
        {AtTarget, 0, 0, 8, Anywhere},
        {FromEnemy, 1, 1, 8, Near},
        {FromEnemy, 4, 3, 16, Exact},    // the given angle, stored as variant 3
        {FromEnemy, 7, 7, 8, Anywhere},
        {Between, 3, 3, 16, Near},
        {Between, 4, 4, 8, Anywhere},
    };
    // Angles here run 0..719 for a whole turn, as the modulo 720 arithmetic below shows.
    const int angle = 100;
    EnemyRecord enemy = EnemyFacingLeft();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "spawner " << c.spawner << " variant " << c.variant);
        ClearEffectRecords();
        Effects[0].param = 55;   // a dead record's leftovers do not show through
        int result = 0;
        // The count is of random numbers drawn while the lambda runs; the spark takes one number
        // or none.
        int draws = DrawsMadeBy([&] {
            if (c.spawner == AtTarget) SpawnHitSparkAtTarget({30.5f, 40.5f}, c.variant, angle);
            // Toward a target straight right of the hit centre: 24 px right of it.
            if (c.spawner == FromEnemy) result = SpawnHitSparkFromEnemy(enemy, {190, 180}, c.variant, angle);
            // From the player toward a shot straight above it: 24 px up.
            if (c.spawner == Between) result = SpawnHitSparkBetween({0, 0}, {0, -100}, c.variant, angle);
        });
        const EffectRecord& e = Effects[0];
        EXPECT_EQ(result, 0);
        EXPECT_EQ(e.active, 1);
        EXPECT_EQ(e.type, EffectHitSpark);
        EXPECT_EQ(e.variant, c.storedVariant);
        EXPECT_EQ(e.life, c.life);
        // The spawner must write param and vx itself, or the 55 left in the dead record would
        // survive.
        EXPECT_EQ(e.param, 0);
        EXPECT_EQ(e.vx, 0.0f);
        SeedRandom(0);
        int expectedAngle = angle;
        // Near shifts by RandomInt(24) - 12 modulo 720: with a draw of 0, (0 + 100 + 708) % 720 =
        // 88.
        if (c.rule == Near) expectedAngle = (RandomInt(24) + angle + 708) % 720;
        if (c.rule == Anywhere) expectedAngle = RandomInt(719);
        EXPECT_EQ(e.angle, expectedAngle);
        // Exact keeps the given angle and so draws nothing; Near and Anywhere each draw once.
        EXPECT_EQ(draws, c.rule == Exact ? 0 : 1);
        // Indexed by Spawner: AtTarget keeps the given point, FromEnemy lands 24 px from the hit
        // centre (90 + 24 = 114), and Between lands 24 px from the player toward the shot (y =
        // -24).
        float x[] = {30.5f, 114, 0};
        float y[] = {40.5f, 180, -24};
        EXPECT_EQ(e.x, x[c.spawner]);
        EXPECT_EQ(e.y, y[c.spawner]);
    }
}

// The ring search draws one number up front and one for each record it looks at. It returns the
// first free back record, or NoEffectRecord once all 512 are live.
TEST_F(EffectSpawnerTest, ImpactRingDrawsOncePlusOncePerRecordLookedAt)
{
    struct Case {
        int liveBelow;       // records 0..liveBelow-1 are live
        int expectedIndex;
    } cases[] = {
        {0, 0},
        {5, 5},
        {511, 511},
        {512, NoEffectRecord},   // the back layer is full; the front layer is not looked at
    };
    EnemyRecord enemy = EnemyFacingLeft();
    for (const Case& c : cases) {
        for (int fromEnemy = 0; fromEnemy <= 1; fromEnemy++) {
            SCOPED_TRACE(testing::Message() << "live below " << c.liveBelow << " from enemy " << fromEnemy);
            ClearEffectRecords();
            // With liveBelow 0 the range is 0..-1, which these cases expect to mark nothing.
            MarkLive(0, c.liveBelow - 1);
            // Leftover param on the very record the spawner will take, so a missing reset would
            // show.
            if (c.liveBelow < 512) Effects[c.liveBelow].param = 33;
            int result = 0;
            int draws = DrawsMadeBy([&] {
                result = fromEnemy ? SpawnImpactRingFromEnemy(enemy, {190, 180}) : SpawnImpactRingBetween({0, 0}, {0, -100});
            });
            EXPECT_EQ(result, c.expectedIndex);
            // Example: liveBelow 5 takes record 5 after looking at records 0..5, so draws = 1 + 6
            // = 7.
            int examined = c.expectedIndex == NoEffectRecord ? 512 : c.expectedIndex + 1;
            EXPECT_EQ(draws, 1 + examined);
            EXPECT_EQ(LiveIn(FrontLayerRange), 0);
            if (result == NoEffectRecord) continue;
            const EffectRecord& e = Effects[result];
            EXPECT_EQ(e.type, EffectImpactRing);
            EXPECT_EQ(e.life, 32);
            EXPECT_EQ(e.angle, 0);
            EXPECT_EQ(e.param, 0);   // the ring's tilt never comes from a dead record
            EXPECT_EQ(e.x, fromEnemy ? 114.0f : 0.0f);
            EXPECT_EQ(e.y, fromEnemy ? 180.0f : -24.0f);
        }
    }
}

// A full burst is one ring, eight shards, eight streaks each with a copy, and one flash: 1 + 8 +
// 16 + 1 = 26 records in a row from record 0.
TEST_F(EffectSpawnerTest, FullHitBurstLaysOutTwentySixRecords)
{
    const int a = 90;
    int ring = -1;
    int draws = DrawsMadeBy([&] { ring = SpawnHitBurstBetween({100, 100}, {200, 100}, a); });
    EXPECT_EQ(ring, 0);
    EXPECT_EQ(LiveIn(BackLayerRange), 26);
    // Two numbers for each of the 26 records looked at (the streaks' copies included), three per
    // shard and one per streak.
    EXPECT_EQ(draws, 26 * 2 + 8 * 3 + 8);

    // The generator read back in the burst's order.
    SeedRandom(0);
    // The first record looked at draws a pair, bounded 72 and 12; only the second number is used,
    // for the ring's param.
    RandomInt(72);
    int rB0 = RandomInt(12);
    int rA1 = RandomInt(72);
    int rB1 = RandomInt(12);
    // Shard 1 then draws its three numbers, bounded 180, 56 and 5.
    RandomInt(180);   // shard 1 spins by r2 alone: r1 counts from the fourth shard on
    int r2 = RandomInt(56);
    int variant1 = RandomInt(5);

    // The burst centre is 24 px from the first point toward the second: (100 + 24, 100).
    const EffectPoint origin = {124, 100};
    EXPECT_EQ(Effects[0].type, EffectImpactRing);
    EXPECT_EQ(Effects[0].param, 148 - rB0);
    EXPECT_EQ(Effects[0].angle, 630);
    EXPECT_EQ(Effects[0].x, origin.x);
    EXPECT_EQ(Player.hitBurstDone, 0);   // this burst leaves the player's flag alone

    // Shard 1 flies to the odd side, with its spin from the two numbers drawn after placing it.
    const EffectRecord& shard = Effects[1];
    // The shard's heading is a minus the pair's first number: rA1 = 0 gives 90.
    int theta = (a - rA1 + 720) % 720;
    // Speed falls with the square of the second number: rB1 = 12 gives 3 - 0.02 x 144 = 0.12.
    float v = 3.0f - 0.02f * (float)rB1 * (float)rB1;
    EXPECT_EQ(shard.type, EffectShard);
    EXPECT_EQ(shard.angle, theta);
    EXPECT_EQ(shard.vx, v * CosTable[theta]);
    // Shards start 32 px out from the centre along their heading.
    EXPECT_EQ(shard.x, origin.x + 32.0f * CosTable[theta]);
    // lifeTotal holds the spin here: r2 = 0 gives (720 - 1) % 720 = 719.
    EXPECT_EQ(shard.lifeTotal, (720 - (r2 + 1)) % 720);
    EXPECT_EQ(shard.variant, variant1);
    EXPECT_EQ(shard.life, 16);
    for (int c = 1; c <= 8; c++) {
        EXPECT_EQ(Effects[c].type, EffectShard);
        // param splits the shards in two groups: 0 for records 1..4, 1 for records 5..8.
        EXPECT_EQ(Effects[c].param, (c - 1) / 4);
    }
    // Streaks with their copy right above them, the head held and detached.
    for (int c = 9; c <= 16; c++) {
        SCOPED_TRACE(c);
        int head = 9 + 2 * (c - 9);
        const EffectRecord& h = Effects[head];
        const EffectRecord& copy = Effects[head + 1];
        EXPECT_EQ(h.type, EffectBurstStreak);
        EXPECT_GE(h.life, 16);
        EXPECT_LE(h.life, 24);
        EXPECT_EQ(h.chainNext, head + 1);
        EXPECT_EQ(h.chainLength, 1);
        EXPECT_EQ(h.holdFrames, 8);
        EXPECT_EQ(h.detached, 1);
        EXPECT_EQ(h.chainHidden, 0);
        // The position history is filled with the start point, so a trail drawn from it begins
        // where the head is.
        EXPECT_EQ(h.historyX[2], h.x);
        EXPECT_EQ(copy.type, EffectBurstStreak);
        EXPECT_EQ(copy.chainLength, 0);
        EXPECT_EQ(copy.chainNext, 0);
        EXPECT_EQ(copy.chainHidden, 1);
        EXPECT_EQ(copy.chained, 1);
        EXPECT_EQ(copy.holdFrames, 0);
        EXPECT_EQ(copy.detached, 0);
        EXPECT_EQ(copy.life, h.life);
        EXPECT_EQ(copy.vx, h.vx);
    }
    const EffectRecord& flash = Effects[25];
    EXPECT_EQ(flash.type, EffectBurstFlash);
    EXPECT_EQ(flash.angle, a);
    EXPECT_EQ(flash.life, 8);
    // The flash moves 12 px per step along a and starts 48 px out.
    EXPECT_EQ(flash.vy, 12.0f * NegSinTable[a]);
    EXPECT_EQ(flash.y, origin.y + 48.0f * NegSinTable[a]);
}

// hitBurstDone makes the object and enemy spawners leave the ring out and sets the flag once a
// burst is placed. The between spawner always places the ring and leaves the flag as it finds it.
TEST_F(EffectSpawnerTest, BurstsAndTheRingShownFlag)
{
    enum Spawner { AtObject, FromEnemy, Between };
    struct Case {
        Spawner spawner;
        uint8_t ringShown;
        uint8_t shortBurst;
        int pieces;
        int firstType;
        uint8_t ringShownAfter;
    } cases[] = {
        {AtObject, 0, 0, 18, EffectImpactRing, 1},
        {AtObject, 1, 0, 17, EffectShard, 1},
        {FromEnemy, 0, 1, 9, EffectImpactRing, 1},
        {FromEnemy, 1, 1, 8, EffectShard, 1},
        {FromEnemy, 1, 0, 17, EffectShard, 1},
        {Between, 1, 0, 18, EffectImpactRing, 1},
        {Between, 0, 0, 18, EffectImpactRing, 0},
    };
    EnemyRecord enemy = EnemyFacingLeft();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "spawner " << c.spawner << " shown " << (int)c.ringShown << " short "
                                        << (int)c.shortBurst);
        ClearEffectRecords();
        Player.hitBurstDone = c.ringShown;
        int result = 0;
        if (c.spawner == AtObject) SpawnHitBurstAtObject({50, 60}, 0);
        if (c.spawner == FromEnemy) result = SpawnHitBurstFromEnemy(enemy, {190, 180}, 0, c.shortBurst);
        if (c.spawner == Between) result = SpawnHitBurstBetween({0, 0}, {0, -100}, 0);
        // Only the full burst of 17 or 18 pieces has streaks; the short burst is the ring and
        // shards alone.
        int streaks = c.pieces >= 17 ? 8 : 0;   // each brings a copy
        EXPECT_EQ(LiveIn(BackLayerRange), c.pieces + streaks);
        EXPECT_EQ(Effects[0].type, c.firstType);
        EXPECT_EQ(Player.hitBurstDone, c.ringShownAfter);
        if (c.spawner != AtObject) {
            // Those spawners return the ring's record index, so a skipped ring gives
            // NoEffectRecord even though shards were placed.
            EXPECT_EQ(result, c.firstType == EffectImpactRing ? 0 : NoEffectRecord);
        }
    }
}

// With records 0..511 live nothing is placed, yet the random draws still happen. A burst gives
// 1024, two numbers for each of the 512 records looked at, with no draws after that first failed
// search. The ring gives 1 + 512, the defeat explosion its base angle plus 1024, and the spark
// draws nothing.
TEST_F(EffectSpawnerTest, FullBackLayerPlacesNothingButStillDraws)
{
    EnemyRecord enemy = EnemyFacingLeft();
    struct Case {
        const char* name;
        std::function<int()> spawn;
        int draws;
    } cases[] = {
        {"burst between", [&] { return SpawnHitBurstBetween({0, 0}, {10, 0}, 0); }, 1024},
        {"burst from enemy", [&] { return SpawnHitBurstFromEnemy(enemy, {0, 0}, 0, 1); }, 1024},
        {"burst at object", [&] { SpawnHitBurstAtObject({0, 0}, 0); return (int)NoEffectRecord; }, 1024},
        {"ring", [&] { return SpawnImpactRingBetween({0, 0}, {10, 0}); }, 513},
        {"spark", [&] { return SpawnHitSparkBetween({0, 0}, {10, 0}, 1, 0); }, 0},
        {"defeat explosion", [&] { SpawnDefeatExplosion(enemy); return (int)NoEffectRecord; }, 1025},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearEffectRecords();
        MarkLive(0, 511);
        int result = 0;
        EXPECT_EQ(DrawsMadeBy([&] { result = c.spawn(); }), c.draws);
        EXPECT_EQ(result, NoEffectRecord);
        EXPECT_EQ(LiveIn(FrontLayerRange), 0);
        EXPECT_EQ(Player.hitBurstDone, 0);
    }
}

// The two live records are looked at as well, so 28 records draw their pair: 28 x 2 + 8 x 3 + 8.
TEST_F(EffectSpawnerTest, BurstPassesOverLiveRecordsDrawingForEach)
{
    // Records 1 and 3 are live: the burst takes 0, 2, 4, ... and draws for 1 and 3 as well.
    MarkLive(1, 1);
    MarkLive(3, 3);
    int draws = DrawsMadeBy([] { SpawnHitBurstBetween({0, 0}, {10, 0}, 0); });
    EXPECT_EQ(Effects[0].type, EffectImpactRing);
    EXPECT_EQ(Effects[2].type, EffectShard);
    EXPECT_EQ(Effects[4].type, EffectShard);
    EXPECT_EQ(LiveIn(BackLayerRange), 2 + 26);
    EXPECT_EQ(draws, 28 * 2 + 8 * 3 + 8);
}

// The head takes the layer's first free record and the copies take free back records from the top,
// even for a front head. If any copy has no record, neither the head nor any copy is placed.
TEST_F(EffectSpawnerTest, ChainsArePlacedWholeOrNotAtAll)
{
    struct Case {
        const char* name;
        bool front;
        int freeBack[4];        // free back records, the rest of the back layer live
        int freeCount;
        int copies;
        int head;               // NoEffectRecord: dropped with its chain
        int links[3];
    } cases[] = {
        {"back chain of three", false, {0, 509, 510, 511}, 4, 3, 0, {509, 510, 511}},
        {"back chain short of one", false, {0, 510, 511}, 3, 3, NoEffectRecord, {}},
        // Record 0 stays the end mark of every chain: copies never go there.
        {"front chain skips record 0", true, {0, 5, 6}, 3, 2, 512, {5, 6}},
        {"front chain short of one", true, {0, 5}, 2, 2, NoEffectRecord, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearEffectRecords();
        MarkLive(0, 511);
        // Everything is marked live first, then only the listed records are freed.
        for (int k = 0; k < c.freeCount; k++) Effects[c.freeBack[k]].active = 0;
        if (c.front) SpawnFrontEffect(c.copies, 10, 20, EffectMoveGlow, 30, 4, 90);
        else SpawnBackEffect(c.copies, 10, 20, EffectMoveGlow, 30, 4, 90);
        int expectedLive = c.head == NoEffectRecord ? 0 : c.copies + 1;
        // Placed records add copies + 1 to the live count: 512 - 4 + 4 = 512 for the back chain of
        // three.
        EXPECT_EQ(LiveIn(BackLayerRange) + LiveIn(FrontLayerRange), 512 - c.freeCount + expectedLive);
        if (c.head == NoEffectRecord) {
            EXPECT_EQ(Effects[c.front ? 512 : 0].active, 0);
            continue;
        }
        int r = c.head;
        for (int k = 0; k <= c.copies; k++) {
            const EffectRecord& e = Effects[r];
            EXPECT_EQ(e.active, 1);
            EXPECT_EQ(e.type, EffectMoveGlow);
            EXPECT_EQ(e.chained, 1);
            // chainLength counts the copies still behind a record: 3, 2, 1, 0 along a chain of
            // three copies.
            EXPECT_EQ(e.chainLength, c.copies - k);
            EXPECT_EQ(e.chainHidden, k == 0 ? 0 : 1);
            EXPECT_EQ(e.historyAngle[1], 90);
            EXPECT_EQ(e.x, 10.0f);
            // The last link ends with chainNext 0, which is why record 0 is never a copy.
            EXPECT_EQ(e.chainNext, k < c.copies ? c.links[k] : 0);
            r = e.chainNext;
        }
    }
}

TEST_F(EffectSpawnerTest, GenericSpawnersFillTheirLayer)
{
    SpawnBackEffect(0, 1.5f, 2.5f, EffectPuff, 20, -7, 700);
    SpawnFrontEffect(0, 3, 4, EffectStageGlow, 32, 9, 45);
    const EffectRecord& back = Effects[0];
    EXPECT_EQ(back.type, EffectPuff);
    EXPECT_EQ(back.x, 1.5f);
    EXPECT_EQ(back.param, -7);
    EXPECT_EQ(back.angle, 700);
    EXPECT_EQ(back.life, 20);
    EXPECT_EQ(back.chained, 0);
    const EffectRecord& front = Effects[FrontLayerRange.first];
    EXPECT_EQ(front.type, EffectStageGlow);
    EXPECT_EQ(front.life, 32);
    EXPECT_EQ(LiveIn(BackLayerRange), 1);

    // A full back layer does not push a back spawn into the front layer, nor the reverse.
    MarkLive(0, 767);
    // The front layer is full and only back record 511 is free.
    Effects[511].active = 0;
    SpawnFrontEffect(0, 0, 0, EffectStageGlow, 5, 0, 0);
    EXPECT_EQ(Effects[511].active, 0);
    SpawnBackEffect(0, 0, 0, EffectPuff, 5, 0, 0);
    EXPECT_EQ(Effects[511].type, EffectPuff);
}

// The moving back spawner starts 16 steps behind the target, or 2 px ahead when atStart is 1. The
// front spawner takes no atStart and always starts ahead.
TEST_F(EffectSpawnerTest, MovingSpawnersStartBehindOrOneQuarterStepAhead)
{
    struct Case {
        bool front;
        uint8_t atStart;
        float startX;
    } cases[] = {
        // 2 px per quarter step for 16 ticks of 4 quarter steps: 128 px back.
        {false, 0, 500.0f - 128.0f},
        {false, 1, 502.0f},
        {true, 0, 502.0f},   // the front spawner always starts ahead
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "front " << c.front << " atStart " << (int)c.atStart);
        ClearEffectRecords();
        if (c.front) SpawnMovingFrontEffect(0, 500, 300, 2.0f, EffectMoveMote, 16, 3, 45);
        else SpawnMovingBackEffect(0, 500, 300, 2.0f, EffectMoveMote, 16, c.atStart, 3, 45);
        const EffectRecord& e = Effects[c.front ? FrontLayerRange.first : 0];
        EXPECT_EQ(e.x, c.startX);
        EXPECT_EQ(e.y, 300.0f);
        EXPECT_EQ(e.vx, 2.0f);
        EXPECT_EQ(e.speed, 2.0f);
        EXPECT_EQ(e.angle, 45);
        EXPECT_EQ(e.param, 3);
    }
    // Flown at normal speed it reaches (500, 300) in the update that frees it.
    ClearEffectRecords();
    // A first argument of 540 puts the 128 px lead along y instead of x.
    SpawnMovingBackEffect(540, 500, 300, 2.0f, EffectMoveMote, 16, 0, 0, 0);
    EXPECT_EQ(Effects[0].y, 300.0f - 128.0f);
    // The record stays live through 15 updates; the 16th moves it onto (500, 300) and frees it.
    for (int frame = 0; frame < 16; frame++) {
        EXPECT_EQ(Effects[0].active, 1) << frame;
        UpdateEffects();
    }
    EXPECT_EQ(Effects[0].active, 0);
    EXPECT_EQ(Effects[0].y, 300.0f);
}

// The defeat explosion lays out two rings and sixteen pieces of debris in records 0..17, around
// the enemy's hit centre (90, 180).
TEST_F(EffectSpawnerTest, DefeatExplosionRingsAndDebris)
{
    EnemyRecord enemy = EnemyFacingLeft();
    int draws = DrawsMadeBy([&] { SpawnDefeatExplosion(enemy); });
    // The base angle, two per record looked at, three per ring and one per piece of debris.
    EXPECT_EQ(draws, 1 + 18 * 2 + 2 * 3 + 16);
    EXPECT_EQ(LiveIn(BackLayerRange), 18);

    SeedRandom(0);
    // One base angle is drawn first; every record then draws a pair bounded 7 and 16, and each
    // ring adds three more draws, bounded 32, 179 and 2.
    int base = RandomInt(719);
    RandomInt(7);
    RandomInt(16);
    int ringAngle = RandomInt(32);
    int ringSpin = RandomInt(179);
    int ringVariant = RandomInt(2);
    const EffectRecord& ring = Effects[0];
    EXPECT_EQ(ring.type, EffectDefeatRing);
    EXPECT_EQ(ring.angle, (ringAngle + base) % 720);
    EXPECT_EQ(ring.lifeTotal, ringSpin);
    EXPECT_EQ(ring.variant, ringVariant + 1);
    EXPECT_EQ(ring.x, 90.0f);
    EXPECT_EQ(ring.y, 180.0f);
    EXPECT_EQ(ring.life, 24);
    EXPECT_EQ(Effects[1].type, EffectDefeatRing);
    // The second ring's spin value is at least 180, apart from the first ring's single
    // RandomInt(179) draw.
    EXPECT_GE(Effects[1].lifeTotal, 180);

    // The ring's draws are taken; record 1's pair and the second ring's three come next.
    for (int k = 0; k < 2 + 3; k++) RandomInt(1);
    RandomInt(7);
    int r16 = RandomInt(16);
    // The + 360 - 360 cancels out, so theta is the draw itself.
    int theta = (RandomInt(90) + 360 - 360) % 720;
    // The debris speed comes from the pair's second number: r16 = 16 gives 0.125 + 0.4 = 0.525.
    float speed = 0.125f + 0.025f * (float)r16;
    const EffectRecord& debris = Effects[2];
    EXPECT_EQ(debris.type, EffectDefeatDebris);
    EXPECT_EQ(debris.angle, theta);
    EXPECT_EQ(debris.vx, speed * CosTable[theta]);
    EXPECT_EQ(debris.x, 90.0f + 24.0f * CosTable[theta]);
    EXPECT_EQ(debris.life, 48);
    // Pieces 8..13 are of variant 1 and start 16 velocities further out.
    for (int c = 2; c < 18; c++) EXPECT_EQ(Effects[c].variant, c >= 8 && c <= 13 ? 1 : 0) << c;
    const EffectRecord& outer = Effects[8];
    int outerTheta = outer.angle;
    // Pieces of variant 1 start 24 px out plus 16 times their velocity.
    EXPECT_EQ(outer.x, 90.0f + 24.0f * CosTable[outerTheta] + 16.0f * outer.vx);
}

// The five spawners fill records 0..4 in call order and overwrite the leftover variant and
// lifeTotal values. Only the appear and dash effects draw from the generator.
TEST_F(EffectSpawnerTest, FixedSpawnersFields)
{
    EnemyRecord enemy = EnemyFacingLeft();
    Player.x = 50;
    Player.y = 60;
    Player.flightAngle = 10;
    for (int i = 0; i < 4; i++) {
        Effects[i].variant = 9;   // leftovers of dead records
        Effects[i].lifeTotal = 9;
    }
    SeedRandom(0);
    SpawnEnemyAppearEffect(enemy);
    SpawnPlayerDashEffect(Player);
    SpawnGlowEffect(5, 6, 40, 0, 11);
    SpawnGlowEffect(5, 6, 40, 25, 11);
    SpawnEnemyMarkEffect(enemy);
    SeedRandom(0);
    int appearAngle = RandomInt(719);
    int dashTurn = RandomInt(64);

    struct Expect {
        int type;
        float x, y;
        int life, angle, param, variant, lifeTotal;
    } expected[] = {
        {EffectEnemyAppear, 90, 180, 32, appearAngle, 0, 0, 0},
        {EffectPlayerDash, 50, 54, 24, (dashTurn + 10 + 688) % 720, 630, 0, 0},
        {EffectGlow, 5, 6, 40, 0, 11, 0, 40},   // no sound point given: the whole life
        {EffectGlow, 5, 6, 40, 0, 11, 0, 25},
        {EffectEnemyMark, 100, 200, 12, 0, 7, 1, 0},
    };
    for (int i = 0; i < 5; i++) {
        SCOPED_TRACE(i);
        const EffectRecord& e = Effects[i];
        const Expect& x = expected[i];
        EXPECT_EQ(e.type, x.type);
        EXPECT_EQ(e.x, x.x);
        EXPECT_EQ(e.y, x.y);
        EXPECT_EQ(e.life, x.life);
        EXPECT_EQ(e.angle, x.angle);
        EXPECT_EQ(e.param, x.param);
        EXPECT_EQ(e.variant, x.variant);
        EXPECT_EQ(e.lifeTotal, x.lifeTotal);
        EXPECT_EQ(e.vx, 0.0f);
    }
}

// TakeFreeEffect returns the lowest free index and marks it live, so repeated calls move on.
// FindFreeEffect searches from the start it is given.
TEST_F(EffectSpawnerTest, FreeRecordsAreTakenLowestFirst)
{
    // Records marked live by hand are passed over; records the update frees are taken again.
    MarkLive(0, 2);
    EXPECT_EQ(TakeFreeEffect(BackLayerRange), 3);
    // A puff with life 1 expires on the next update, which makes record 1 free again.
    Effects[1].life = 1;
    Effects[1].type = EffectPuff;
    UpdateEffects();
    EXPECT_EQ(TakeFreeEffect(BackLayerRange), 1);
    EXPECT_EQ(TakeFreeEffect(BackLayerRange), 4);
    EXPECT_EQ(FindFreeEffect(BackLayerRange, 100), 100);
    EXPECT_EQ(FindFreeEffect(FrontLayerRange, 0), 512);
    // A layer cleared wholesale is free from its first record again.
    ClearEffectRecords();
    EXPECT_EQ(TakeFreeEffect(BackLayerRange), 0);
    MarkLive(512, 767);
    EXPECT_EQ(TakeFreeEffect(FrontLayerRange), NoEffectRecord);
}

}   // namespace
