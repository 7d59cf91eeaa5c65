/*
 * Tests how ambient records are spawned, scheduled and run. SpawnAmbientEffect places a record of
 * a kind with its start life, position and random start values. UpdateStageAmbientEffects decides
 * from stage, area, G_TIME, the chapter clock and the battle state what to spawn on a frame.
 * UpdateEffects runs each live record against the enemy, player or boss it follows. The fixture
 * clears the enemy registry and gimmick table and fixes the map size, camera and clocks so
 * positions and schedules can be predicted; TearDown sets G_TIME and AreaNumber back for later
 * tests.
 */
#include <cstring>
#include "tests/render/controller_fixture.h"

namespace {

struct AmbientTest : ControllerTest {
    void SetUp() override
    {
        ControllerTest::SetUp();
        AreaNumber = 0;
        // G_TIME 17 is the base clock; the schedule tests change it per case.
        G_TIME = 17;
        CHAPTER_TIME = 0;
        MapWidth = 3200;
        MapHalfWidth = 1600;
        MapHeight = 960;
        CameraX = CameraY = 0;
        memset(EnemyRegistry, 0, sizeof EnemyRegistry);
        memset(GimmickTable, 0, sizeof GimmickTable);
    }
    void TearDown() override
    {
        G_TIME = 0;
        AreaNumber = 0;
        ControllerTest::TearDown();
    }
    static std::vector<const EffectRecord*> LiveOfKind(int kind)
    {
        std::vector<const EffectRecord*> out;
        for (const EffectRecord& e : AmbientEffects)
            if (e.active && e.type == AmbientTypeBase + kind) out.push_back(&e);
        return out;
    }
    static int LiveAmbient()
    {
        int n = 0;
        for (const EffectRecord& e : AmbientEffects) n += e.active != 0;
        return n;
    }
    // Spawns with a second argument of 0, takes the last live record of the kind in array order
    // and overrides its life; the const_cast only undoes LiveOfKind's const view of the writable
    // array.
    static EffectRecord& PlaceAmbient(int kind, int life)
    {
        SpawnAmbientEffect(kind, 0);
        EffectRecord& e = *const_cast<EffectRecord*>(LiveOfKind(kind).back());
        e.life = life;
        return e;
    }
    // True when a gimmick with nonzero state, this type and this param exists.
    static bool GimmickOfType(int type, int param)
    {
        for (const GimmickRecord& g : GimmickTable)
            if (g.state != 0 && g.type == type && g.param == param) return true;
        return false;
    }
};

TEST_F(AmbientTest, EveryKindStartsWithItsLife)
{
    // Side drift is the only kind that starts within a range, 300 to 364; the other kinds start at
    // one fixed life.
    struct Case {
        int kind;
        int lifeLow, lifeHigh;
    } cases[] = {
        {AmbientRisingMote, 384, 384}, {AmbientJumpRing, 24, 24},      {AmbientEnemySpark, 24, 24},
        {AmbientRaxLower, 9000, 9000}, {AmbientRaxUpper, 9000, 9000},  {AmbientSideDrift, 300, 364},
        {AmbientGolRing, 10000, 10000}, {AmbientParallaxMote, 384, 384}, {AmbientGimmickBurst, 36, 36},
        {AmbientKavField, 9024, 9024}, {AmbientDeepMote, 384, 384},    {AmbientZorFlash, 8, 8},
        {AmbientCentreMote, 180, 180}, {AmbientBackdrop, 10000, 10000}, {AmbientActorMark, 100, 100},
        {AmbientActorHold, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        memset(AmbientEffects, 0, sizeof AmbientEffects);
        SpawnAmbientEffect(c.kind, 1);
        ASSERT_EQ(LiveOfKind(c.kind).size(), 1u);
        const EffectRecord& e = *LiveOfKind(c.kind)[0];
        EXPECT_GE(e.life, c.lifeLow);
        EXPECT_LE(e.life, c.lifeHigh);
    }
}

// The kinds kept by an actor start where it stands: the rings under the stage-1 boss 400 and 300 px
// down the area at its x, the ring of the stage-2 boss on its hit centre (no offset outside the
// type table), the flash 12 px over the boss, the jump ring 58 px under the player's point, the
// gimmick burst 260 px over it, an actor's mark 16 px over its enemy and a hold 32 px under the
// boss (variant 0) or the player.
TEST_F(AmbientTest, KeptKindsStartWhereTheirOwnerStands)
{
    EnemyRecords[0].E_X = 700;
    EnemyRecords[0].E_Y = 300;
    EnemyRecords[0].typeId = 255;
    EnemyRecords[3].E_X = 500;
    EnemyRecords[3].E_Y = 200;
    Player.x = 300;
    Player.y = 400;
    // a is the spawn's second argument; worked from the setup, the jump ring is at 400 + 58 = 458,
    // the burst at 400 - 260 = 140, the mark at 200 - 16 = 184, the flash at 300 - 12 = 288, and
    // the holds at 300 + 32 and 400 + 32.
    struct Case {
        int kind, a;
        float x, y;
    } cases[] = {
        {AmbientRaxLower, 1, 700, 400},  {AmbientRaxUpper, 1, 700, 300},    {AmbientGolRing, 0, 700, 300},
        {AmbientZorFlash, 0, 700, 288},  {AmbientJumpRing, 0, 300, 458},    {AmbientGimmickBurst, 0, 300, 140},
        {AmbientActorMark, 3, 500, 184}, {AmbientActorHold, 0, 700, 332},  {AmbientActorHold, 1, 300, 432},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " a " << c.a);
        memset(AmbientEffects, 0, sizeof AmbientEffects);
        SpawnAmbientEffect(c.kind, c.a);
        ASSERT_EQ(LiveOfKind(c.kind).size(), 1u);
        EXPECT_EQ(LiveOfKind(c.kind)[0]->x, c.x);
        EXPECT_EQ(LiveOfKind(c.kind)[0]->y, c.y);
    }
}

// The draws decide the replayed random sequence, so their order is part of the rule.
TEST_F(AmbientTest, StartValuesDrawInTheirOrder)
{
    // Kind 0: speed, heading, x, y, variant.
    SeedRandom(5);
    // The same seed and draw order reproduce the spawn's values, so any reordering of draws inside
    // the spawn breaks these checks; the speed draw becomes (speed * 0.02 + 0.5) * 0.125, the
    // heading gets 156 added, and y is 720 minus its draw.
    int speed = RandomInt(8), heading = RandomInt(48), x = RandomInt(799), y = RandomInt(300), variant = RandomInt(16);
    SeedRandom(5);
    SpawnAmbientEffect(AmbientRisingMote, 2);
    const EffectRecord& mote = *LiveOfKind(AmbientRisingMote)[0];
    EXPECT_FLOAT_EQ(mote.speed, ((float)speed * 0.02f + 0.5f) * 0.125f);
    EXPECT_EQ(mote.angle, heading + 156);
    EXPECT_EQ(mote.x, (float)(x + 1600));
    EXPECT_EQ(mote.y, (float)(720 - y));
    EXPECT_EQ(mote.variant, variant);
    // Kind 2: the fall, the angle, the param, then the position around the enemy.
    EnemyRecords[3].E_X = 500;
    EnemyRecords[3].E_Y = 200;
    SeedRandom(5);
    // The spark sits 8 px left of and above the enemy's (500, 200), plus its dx and dy draws; its
    // param is its draw plus 24.
    int fall = RandomInt(8), angle = RandomInt(719), param = RandomInt(12), dx = RandomInt(16), dy = RandomInt(16);
    SeedRandom(5);
    SpawnAmbientEffect(AmbientEnemySpark, 3);
    const EffectRecord& spark = *LiveOfKind(AmbientEnemySpark)[0];
    EXPECT_FLOAT_EQ(spark.vy, -1.0f - (float)fall * 0.02f);
    EXPECT_EQ(spark.angle, angle);
    EXPECT_EQ(spark.param, param + 24);
    EXPECT_EQ(spark.x, 492.0f + (float)dx);
    EXPECT_EQ(spark.y, 192.0f + (float)dy);
}

TEST_F(AmbientTest, StageZeroMotesRiseInFourBands)
{
    // One mote per 800 px band across the 3200 px map, each between y 420 and 720.
    StageNumber = 0;
    UpdateStageAmbientEffects();
    std::vector<const EffectRecord*> motes = LiveOfKind(AmbientRisingMote);
    ASSERT_EQ(motes.size(), 4u);
    for (int a = 0; a < 4; a++) {
        EXPECT_GE(motes[a]->x, 800.0f * (float)a);
        EXPECT_LE(motes[a]->x, 800.0f * (float)a + 799.0f);
        EXPECT_GE(motes[a]->y, 420.0f);
        EXPECT_LE(motes[a]->y, 720.0f);
    }
    // At the start the chapter card's clock decides, not G_TIME.
    memset(AmbientEffects, 0, sizeof AmbientEffects);
    // G_TIME 2 with CHAPTER_TIME 17 still spawns four motes and CHAPTER_TIME 18 none, so at this
    // point the chapter clock stands where G_TIME 17 stood in the first call.
    G_TIME = 2;
    CHAPTER_TIME = 17;
    UpdateStageAmbientEffects();
    EXPECT_EQ(LiveOfKind(AmbientRisingMote).size(), 4u);
    memset(AmbientEffects, 0, sizeof AmbientEffects);
    CHAPTER_TIME = 18;
    UpdateStageAmbientEffects();
    EXPECT_EQ(LiveAmbient(), 0);
}

TEST_F(AmbientTest, StageThreeParallaxMotesShareTheThirdBand)
{
    StageNumber = 3;
    UpdateStageAmbientEffects();
    std::vector<const EffectRecord*> motes = LiveOfKind(AmbientParallaxMote);
    ASSERT_EQ(motes.size(), 4u);
    // The fourth mote shares band 2, so both of the last two fall between 640 and 839.
    const int bands[4] = {0, 1, 2, 2};
    for (int k = 0; k < 4; k++) {
        EXPECT_GE(motes[k]->y, 240.0f + 200.0f * (float)bands[k]);
        EXPECT_LE(motes[k]->y, 240.0f + 200.0f * (float)bands[k] + 199.0f);
    }
}

// Which G_TIME values of a 256-frame cycle spawn side drifts, by the boss's phase group.
TEST_F(AmbientTest, StageTwoSideDriftsFollowThePhaseGroup)
{
    StageNumber = 2;
    BOSS_BATTLETIME = 10;
    for (int group : {1, 2}) {
        SCOPED_TRACE(group);
        EnemyRecords[0].phaseGroup = (uint8_t)group;
        std::vector<int> times;
        // G_TIME runs from 3 to 258, a full 256-frame cycle, and times keeps it mod 256, so 257
        // shows as 1; each spawning frame must make exactly two drifts.
        for (G_TIME = 3; G_TIME < 259; G_TIME++) {
            memset(AmbientEffects, 0, sizeof AmbientEffects);
            UpdateStageAmbientEffects();
            if (LiveAmbient() > 0) {
                EXPECT_EQ(LiveOfKind(AmbientSideDrift).size(), 2u);
                times.push_back(G_TIME % 256);
            }
        }
        std::vector<int> expected = group == 1 ? std::vector<int>{64, 128, 192, 1} : std::vector<int>{128, 1};
        EXPECT_EQ(times, expected);
    }
}

TEST_F(AmbientTest, SchedulesByStageAreaAndBattle)
{
    struct Case {
        const char* name;
        int stage, area, time, battle, extra;
        uint8_t slotActive, slotRow;
        int kind;       // ambient kind expected, -1 none
        int count;
    } cases[] = {
        {"stage 4 deep motes on row 4", 4, 0, 33, 5, 0, 1, 4, AmbientDeepMote, 4},
        {"stage 4 not on another row", 4, 0, 33, 5, 0, 1, 3, -1, 0},
        {"stage 5 centre motes every 8", 5, 6, 9, 0, 0, 0, 0, AmbientCentreMote, 4},
        {"stage 5 backdrop at the start", 5, 6, 2, 0, 0, 0, 0, AmbientBackdrop, 1},
        {"stage 5 nothing in extra mode", 5, 6, 9, 0, 1, 0, 0, -1, 0},
        {"stage 5 nothing in another area", 5, 5, 9, 0, 0, 0, 0, -1, 0},
        {"stage 6 centre motes before the battle", 6, 6, 9, 0, 0, 0, 0, AmbientCentreMote, 4},
        {"stage 6 no backdrop in extra mode", 6, 6, 2, 0, 1, 0, 0, -1, 0},
        {"stage 1 nothing", 1, 0, 17, 0, 0, 0, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        memset(AmbientEffects, 0, sizeof AmbientEffects);
        StageNumber = c.stage;
        AreaNumber = c.area;
        G_TIME = c.time;
        BOSS_BATTLETIME = c.battle;
        ExtraMode = (uint8_t)c.extra;
        // slotActive and slotRow set the boss-phase gauge slot that the stage 4 cases depend on.
        GaugeSlots[GaugeSlotBossPhase].active = c.slotActive;
        GaugeSlots[GaugeSlotBossPhase].row = c.slotRow;
        UpdateStageAmbientEffects();
        EXPECT_EQ(LiveAmbient(), c.count);
        if (c.kind >= 0) {
            EXPECT_EQ((int)LiveOfKind(c.kind).size(), c.count);
        }
    }
}

TEST_F(AmbientTest, FallingMotesOfStagesSixAndNine)
{
    struct Case {
        int stage, time, battle;
        int motes;
    } cases[] = {{6, 19, 5, 1}, {6, 20, 5, 0}, {9, 18, 0, 1}, {9, 35, 0, 1}, {9, 36, 0, 0}};
    AreaNumber = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage * 100 + c.time);
        ClearEffectRecords();
        StageNumber = c.stage;
        G_TIME = c.time;
        BOSS_BATTLETIME = c.battle;
        UpdateStageAmbientEffects();
        EXPECT_EQ(LiveOfType(EffectFallingMote), c.motes);
    }
}

TEST_F(AmbientTest, GimmicksSpawnAtTheStart)
{
    struct Case {
        int stage, area, type, param;
    } cases[] = {{2, 4, 13, 672}, {3, 3, 14, 1248}, {3, 4, 14, 896}, {3, 6, 14, 1280}, {4, 4, 13, 640}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage * 10 + c.area);
        memset(GimmickTable, 0, sizeof GimmickTable);
        StageNumber = c.stage;
        AreaNumber = c.area;
        // G_TIME 3 places nothing and G_TIME 2 places the gimmick, so in these cases gimmicks come
        // only on that start frame.
        G_TIME = 3;
        UpdateStageAmbientEffects();
        EXPECT_FALSE(GimmickOfType(c.type, c.param));
        G_TIME = 2;
        UpdateStageAmbientEffects();
        EXPECT_TRUE(GimmickOfType(c.type, c.param));
    }
}

TEST_F(AmbientTest, RisingMotesStayWithinTheirHeadings)
{
    EffectRecord& e = PlaceAmbient(AmbientRisingMote, 300);
    // Starting at 131, next to the low edge, the heading must stay within 130 to 290 for 200
    // updates, and vx must equal speed times CosTable at the current heading.
    e.angle = 131;
    for (int f = 0; f < 200; f++) UpdateEffects();
    EXPECT_GE(e.angle, 130);
    EXPECT_LE(e.angle, 290);
    EXPECT_FLOAT_EQ(e.vx, e.speed * CosTable[e.angle]);
    EffectRecord& centre = PlaceAmbient(AmbientCentreMote, 300);
    centre.angle = 229;
    for (int f = 0; f < 200; f++) UpdateEffects();
    EXPECT_LE(centre.angle, 230);
    // Stage 6 in battle ends both the centre mote and the backdrop on their next update.
    StageNumber = 6;
    BOSS_BATTLETIME = 1;
    EffectRecord& backdrop = PlaceAmbient(AmbientBackdrop, 300);
    UpdateEffects();
    EXPECT_FALSE(centre.active);
    EXPECT_FALSE(backdrop.active);
}

TEST_F(AmbientTest, JumpRingFollowsOrHolds)
{
    Player.x = 100;
    Player.y = 200;
    SpawnAmbientEffect(AmbientJumpRing, 0);
    EffectRecord& follow = *const_cast<EffectRecord*>(LiveOfKind(AmbientJumpRing)[0]);
    // While jumpSquat is set the ring takes the player's x; at 0 it keeps 130. The ring spawned
    // with argument 1 goes from life 10 to 19 on landing.
    Player.jumpSquat = 3;
    Player.x = 130;
    UpdateEffects();
    EXPECT_EQ(follow.x, 130.0f);
    Player.jumpSquat = 0;
    Player.x = 160;
    UpdateEffects();
    EXPECT_EQ(follow.x, 130.0f);
    SpawnAmbientEffect(AmbientJumpRing, 1);
    EffectRecord& hold = *const_cast<EffectRecord*>(LiveOfKind(AmbientJumpRing)[1]);
    hold.life = 10;
    Player.k_landf = 1;
    UpdateEffects();
    EXPECT_EQ(hold.life, 19);
}

TEST_F(AmbientTest, RaxRingsFollowTheBossState)
{
    EnemyRecord& boss = EnemyRecords[0];
    struct Case {
        uint8_t state;
        float dy;
        int life;
        int after;
    } cases[] = {
        {EnemyStateAir, -2.0f, 500, 15},
        {EnemyStateAir, 0.0f, 500, 499},
        {EnemyStateAttack, 0.0f, 100, 8999},
        {EnemyStateGround, 0.0f, 500, 15},
        {EnemyStateGround, 0.0f, 15, 14},   // fading: nothing more happens
    };
    for (const Case& c : cases) {
        memset(AmbientEffects, 0, sizeof AmbientEffects);
        boss.state = c.state;
        boss.E_DY = c.dy;
        boss.facing = 1;
        EffectRecord& e = PlaceAmbient(AmbientRaxUpper, c.life);
        UpdateEffects();
        EXPECT_EQ(e.life, c.after);
        if (c.state == EnemyStateAttack) {
            EXPECT_EQ(e.y, boss.E_Y + 30.0f);
            EXPECT_EQ(e.param, 1);
        }
    }
}

TEST_F(AmbientTest, GolRingBreathesSpinsUpAndPulses)
{
    EnemyRecord& boss = EnemyRecords[0];
    boss.E_LIFE = 500;
    // While the ring lives it rewrites Gol's hit box in EnemyTypeTable (halfHeight 108, halfWidth
    // from NegSinTable[181]), and the end of the test expects the initial box back after defeat.
    EffectRecord& e = PlaceAmbient(AmbientGolRing, 10000);
    UpdateEffects();
    EXPECT_EQ(e.angle, 1);
    EXPECT_EQ(EnemyTypeTable[EnemyTypeBossGol].halfHeight, 108);
    EXPECT_EQ(EnemyTypeTable[EnemyTypeBossGol].halfWidth, (int)(12.0f - 36.0f * NegSinTable[181]));
    EXPECT_EQ(e.y, 280.0f);
    // A hit shows as a flash.
    boss.E_LIFE = 480;
    UpdateEffects();
    EXPECT_EQ(e.lifeTotal, 23);
    // E_TIME 900: sound 17 and the spin-up from 5180.
    boss.E_TIME = 900;
    ClearSoundEffectFlags();
    UpdateEffects();
    EXPECT_EQ(e.life, 5179);
    EXPECT_EQ(SoundEffectPlayedFlags[SoundAct07], 1);
    boss.E_TIME = 0;
    int angle = e.angle;
    UpdateEffects();   // life 5179: (5180 - 5179) / 4 = 0, plus the tick's 1
    EXPECT_EQ(e.angle, angle + 1);
    while (e.life > 5061) UpdateEffects();
    angle = e.angle;
    UpdateEffects();   // life 5061: 119 / 4 = 29
    EXPECT_EQ(e.angle, (angle + 1 + 29) % 720);
    angle = e.angle;
    UpdateEffects();   // life 5060: (5060 - 5000) / 2 = 30
    EXPECT_EQ(e.angle, (angle + 1 + 30) % 720);
    while (e.life >= 5000) UpdateEffects();
    UpdateEffects();
    // Once the spin-up passes 5000 the life jumps to 9499.
    EXPECT_EQ(e.life, 9499);
    // The mosaic pulse at life mod 300 = 200, and a frozen clock in the boss's hit-stop.
    while (e.life % 300 != 200) UpdateEffects();
    // During hitStop 3 the mosaic timer is set to 24 while the life stays frozen at 200 mod 300.
    MosaicTimer = 0;
    boss.hitStop = 3;
    UpdateEffects();
    EXPECT_EQ(MosaicTimer, 24);
    EXPECT_EQ(e.life % 300, 200);
    // When the boss goes down the ring ends and the hit box is the type's own again.
    boss.state = EnemyStateDefeat;
    UpdateEffects();
    EXPECT_FALSE(e.active);
    EXPECT_EQ(EnemyTypeTable[EnemyTypeBossGol].halfWidth, EnemyTypeTableInitial[EnemyTypeBossGol].halfWidth);
    EXPECT_EQ(EnemyTypeTable[EnemyTypeBossGol].halfHeight, EnemyTypeTableInitial[EnemyTypeBossGol].halfHeight);
}

TEST_F(AmbientTest, GimmickBurstRisesThenThrowsChips)
{
    Player.x = 200;
    Player.y = 660;   // spawned at y 400
    SpawnAmbientEffect(AmbientGimmickBurst, 300);
    EffectRecord& e = *const_cast<EffectRecord*>(LiveOfKind(AmbientGimmickBurst)[0]);
    ASSERT_EQ(e.y, 400.0f);
    while (e.life > 8) UpdateEffects();
    EXPECT_EQ(e.y, 400.0f);
    for (int f = 0; f < 7; f++) UpdateEffects();
    EXPECT_EQ(LiveOfType(EffectArcChip), 0);
    UpdateEffects();
    EXPECT_FALSE(e.active);
    EXPECT_NEAR(e.y, 300.0f, 0.01f);
    EXPECT_EQ(LiveOfType(EffectArcChip), 32);
    EXPECT_EQ(ScreenShakeCounter, 18);
}

TEST_F(AmbientTest, KeptKindsLiveAsLongAsTheirOwner)
{
    // The field jumps from 1800 to 8999 while enemy 0 lives and ends when that enemy goes inert;
    // the hold follows registry slot 2 (enemy 7), with param 0 raising 60 to 63 and param 3
    // lowering 63 to 47.
    EffectRecord& field = PlaceAmbient(AmbientKavField, 1800);
    UpdateEffects();
    EXPECT_EQ(field.life, 8999);
    EnemyRecords[7].param = 0;
    EnemyRegistry[2] = 7;
    EffectRecord& hold = PlaceAmbient(AmbientActorHold, 60);
    UpdateEffects();
    EXPECT_EQ(hold.life, 63);
    EnemyRecords[7].param = 3;
    UpdateEffects();
    EXPECT_EQ(hold.life, 47);
    EnemyRecords[0].state = EnemyStateInert;
    UpdateEffects();
    EXPECT_FALSE(field.active);
}

// Values that only a damaged file or a wrong caller would produce stay inside the arrays.
TEST_F(AmbientTest, HostileValuesStayInRange)
{
    // Kinds 40 and -1, and the arguments 70, -1 and 64 for the spark and the mark, spawn nothing.
    SpawnAmbientEffect(40, 0);
    SpawnAmbientEffect(-1, 0);
    for (int kind : {AmbientEnemySpark, AmbientActorMark})
        for (int a : {70, -1, 64}) SpawnAmbientEffect(kind, a);
    EXPECT_EQ(LiveAmbient(), 0);
    // A registry entry of -1 at spawn and 1000 during the update still gives 63, the same life as
    // an owner with param 0.
    EnemyRegistry[2] = -1;
    EffectRecord& hold = PlaceAmbient(AmbientActorHold, 60);
    EnemyRegistry[2] = 1000;
    UpdateEffects();
    EXPECT_EQ(hold.life, 63);
    // A full array drops the spawn.
    for (EffectRecord& e : AmbientEffects) e.active = 1;
    SpawnAmbientEffect(AmbientRisingMote, 0);
    EXPECT_EQ(LiveOfKind(AmbientRisingMote).size(), 0u);
}

}  // namespace
