#include "tests/enemies/brawler_fixture.h"

namespace {
constexpr int RabbitSlot = 2;   // the stage-0 roster's slot

struct YoukaiRabbitTest : BrawlerTest {
    void SetUp() override
    {
        BrawlerTest::SetUp();
        UseType(EnemyTypeYoukaiRabbit, RabbitSlot);
    }
    EnemyRecord& Rabbit(uint8_t state, int32_t time, float dx = 3000, float dy = 0)
    {
        return Brawler(state, time, dx, dy);
    }
};
}   // namespace

// The pose strips, the four attack rows with their hit values, and the blow's shot: spawned on
// frame 5 alone, but riding on every frame's offset.
TEST_F(YoukaiRabbitTest, TablesAsTheRabbitIsDrawnAndStrikes)
{
    struct Strip {
        int action, cells, columns, rows, width, height, pivotX, pivotY, duration;
    } strips[] = {
        {0, 10, 10, 1, 80, 80, 40, 48, 1},     {1, 8, 8, 1, 80, 96, 40, 64, 1},
        {2, 11, 11, 1, 64, 112, 32, 80, 1},    {3, 3, 3, 1, 80, 80, 40, 48, 1},
        {4, 17, 6, 3, 96, 96, 48, 64, 1},      {5, 1, 1, 1, 96, 96, 48, 64, 1},
        {6, 19, 7, 3, 160, 160, 80, 113, 4},   {7, 6, 6, 1, 80, 80, 40, 80, 4},
        {8, 8, 8, 1, 64, 80, 32, 48, 4},       {9, 5, 5, 1, 96, 96, 48, 58, 12},
    };
    for (const Strip& s : strips) {
        const ActionRow& row = ActionTable[RabbitSlot][s.action];
        const FrameRow& first = FrameTable[RabbitSlot][s.action][0];
        EXPECT_EQ(row.imageCount, s.cells) << s.action;
        EXPECT_EQ(row.columns, s.columns) << s.action;
        EXPECT_EQ(row.rows, s.rows) << s.action;
        EXPECT_EQ(row.spareWord, 1) << s.action;
        EXPECT_EQ(row.shotMoves, 0) << s.action;
        EXPECT_EQ(first.cellWidth, s.width) << s.action;
        EXPECT_EQ(first.cellHeight, s.height) << s.action;
        EXPECT_EQ(first.pivotX, s.pivotX) << s.action;
        EXPECT_EQ(first.pivotY, s.pivotY) << s.action;
        EXPECT_EQ(first.duration, s.duration) << s.action;
        EXPECT_EQ(FrameTable[RabbitSlot][s.action][s.cells].cellWidth, 0) << "no frame past the cells " << s.action;
    }
    // The air strip stands higher from cell 2 on; the defeat strip lies lower in cells 7..11.
    EXPECT_EQ(FrameTable[RabbitSlot][2][1].pivotY, 80);
    EXPECT_EQ(FrameTable[RabbitSlot][2][2].pivotY, 72);
    EXPECT_EQ(FrameTable[RabbitSlot][2][10].pivotY, 72);
    for (int f = 0; f < 17; f++)
        EXPECT_EQ(FrameTable[RabbitSlot][4][f].pivotY, f >= 7 && f <= 11 ? 56 : 64) << f;

    struct Hit {
        int action, damage, hitStun, hitStopTime, hitGain, reactParam, hitReaction;
    } hits[] = {
        {0, 4, 24, 2, 0, 3, 0}, {6, 150, 26, 20, 100, 1, 6}, {7, 72, 16, 12, 30, 2, 6},
        {8, 72, 16, 12, 30, 2, 6}, {9, 72, 16, 12, 30, 2, 6},
    };
    for (const Hit& h : hits) {
        const ActionRow& row = ActionTable[RabbitSlot][h.action];
        EXPECT_EQ(row.damage, h.damage) << h.action;
        EXPECT_EQ(row.hitStun, h.hitStun) << h.action;
        EXPECT_EQ(row.hitStopTime, h.hitStopTime) << h.action;
        EXPECT_EQ(row.hitGain, h.hitGain) << h.action;
        EXPECT_EQ(row.reactParam, h.reactParam) << h.action;
        EXPECT_EQ(row.hitReaction, h.hitReaction) << h.action;
    }

    const int blowDurations[19] = {4, 4, 4, 16, 3, 2, 2, 2, 32, 4, 4, 4, 4, 4, 6, 3, 3, 4, 200};
    const int offsets[19][2] = {{48, -4}, {48, -4}, {48, -4}, {48, -4}, {48, -4}, {8, -56}, {36, -8},
                                {36, -8}, {36, -4}, {48, -4}, {48, -4}, {48, -4}, {48, -4}, {48, -4},
                                {48, -4}, {36, -40}, {12, 0}, {0, 40}, {48, -4}};
    for (int f = 0; f < 19; f++) {
        const FrameRow& row = FrameTable[RabbitSlot][6][f];
        EXPECT_EQ(row.duration, blowDurations[f]) << f;
        EXPECT_EQ(row.shotOffsetX, offsets[f][0]) << f;
        EXPECT_EQ(row.shotOffsetY, offsets[f][1]) << f;
        EXPECT_EQ(row.shotFlag, f == 5 ? 1 : 0) << f;
    }
    const FrameRow& swing = FrameTable[RabbitSlot][6][5];
    EXPECT_EQ(swing.shotStep, 0);
    EXPECT_EQ(swing.shotLife, 6);
    EXPECT_EQ(swing.shotWidth, 88);
    EXPECT_EQ(swing.shotHeight, 88);
    const int followUp[5] = {12, 6, 6, 6, 56};
    for (int f = 0; f < 5; f++) EXPECT_EQ(FrameTable[RabbitSlot][9][f].duration, followUp[f]) << f;
    for (int a = 7; a <= 9; a++)
        for (int f = 0; f < ActionFrameCount; f++) EXPECT_EQ(FrameTable[RabbitSlot][a][f].shotFlag, 0) << a;
}

// The builders fill the slot they are passed, and nothing outside the table.
TEST_F(YoukaiRabbitTest, BuildersHonourTheSlotPassed)
{
    memset(ActionTable, 0, sizeof ActionTable);
    memset(FrameTable, 0, sizeof FrameTable);
    YoukaiRabbitDefineActions(5);
    YoukaiRabbitDefineFrames(5);
    EXPECT_EQ(ActionTable[5][6].imageCount, 19);
    EXPECT_EQ(FrameTable[5][6][5].shotFlag, 1);
    EXPECT_EQ(ActionTable[RabbitSlot][6].imageCount, 0);
    EXPECT_EQ(FrameTable[RabbitSlot][6][0].cellWidth, 0);
    for (int bad : {-1, TypeSlotCount}) {
        YoukaiRabbitDefineActions(bad);
        YoukaiRabbitDefineFrames(bad);
    }
    EXPECT_EQ(ActionTable[0][0].imageCount, 0);
}

// A watching rabbit is alerted by the player in front inside 300 x 120 (E_TIME 0), or by a hit
// in the last 8 ticks with the player inside 500 x 300 anywhere (E_TIME 1, turned toward it);
// either shows the alert sign over it.
TEST_F(YoukaiRabbitTest, AlertedBySightOrByAHit)
{
    const AlertCase cases[] = {
        {"in front, inside", -299, 119, 0, 1, 0, 1},
        {"in front, on the x edge", -300, 0, 0, 0, 10, 1},
        {"in front, on the y edge", -100, -120, 0, 0, 10, 1},
        {"behind, close", 50, 0, 0, 0, 10, 1},
        {"hit, behind", 499, 299, 41, 1, 1, 0},
        {"hit, in front beyond sight", -450, 0, 41, 1, 1, 1},
        {"hit too long ago", 100, 0, 40, 0, 10, 1},
        {"hit, too far", 500, 0, 48, 0, 10, 1},
    };
    for (const AlertCase& c : cases) CheckAlert(c, YoukaiRabbitAct, 10, 0);
}

// On its tick at E_TIME 1 an alerted rabbit gives up unless the player is in front inside
// 360 x 160; between ticks nothing is tested.
TEST_F(YoukaiRabbitTest, GivesUpOnTheTickAtOne)
{
    struct Case {
        const char* name;
        float dx, dy;
        int phase;
        int16_t alertedAfter;
    } cases[] = {
        {"in front inside", -359, 159, 0, 1},
        {"in front beyond x", -360, 0, 0, 0},
        {"behind", 100, 0, 0, 0},
        {"behind, between ticks", 100, 0, 2, 1},
    };
    for (const Case& c : cases) {
        EnemyRecord& e = Rabbit(EnemyStateGround, 1, c.dx, c.dy);
        e.subPattern = 1;
        SlowMotion = c.phase ? 4 : 0;
        SlowMotionPhase = c.phase;
        YoukaiRabbitAct(e);
        EXPECT_EQ(e.subPattern, c.alertedAfter) << c.name;
        EXPECT_EQ(e.state, EnemyStateGround) << c.name;
    }
}

// Standing ready it strikes at once between E_TIME 2 and 12 with the player in front inside
// 120 x 90; from 24 on an R(8) of 1 starts the chase at 1.25 the way it faces, and it turns to
// the player only after.
TEST_F(YoukaiRabbitTest, StandingReadyStrikesOrChases)
{
    struct Case {
        const char* name;
        int32_t time;
        float dx, dy;
        uint8_t state;
    } cases[] = {
        {"first chance", 2, -119, 89, EnemyStateAttack},
        {"last chance", 12, -50, 0, EnemyStateAttack},
        {"too late", 13, -50, 0, EnemyStateGround},
        {"too far", 5, -120, 0, EnemyStateGround},
        {"behind", 5, 50, 0, EnemyStateGround},
    };
    for (const Case& c : cases) {
        EnemyRecord& e = Rabbit(EnemyStateGround, c.time, c.dx, c.dy);
        e.subPattern = 1;
        int64_t draws = TestCountRandomDraws();
        YoukaiRabbitAct(e);
        EXPECT_EQ(e.state, c.state) << c.name;
        EXPECT_EQ(TestCountRandomDraws(), draws) << c.name;
        if (c.state != EnemyStateAttack) continue;
        EXPECT_EQ(e.attackNumber, 0) << c.name;
        EXPECT_EQ(e.param, 0) << "a ground blow";
        EXPECT_EQ(e.subPattern, 1) << c.name;
    }

    ASSERT_TRUE(SeedForDraws({{8, 1}}));
    EnemyRecord& e = Rabbit(EnemyStateGround, 24, 400, 0);   // behind it, facing left
    e.subPattern = 1;
    YoukaiRabbitAct(e);
    EXPECT_EQ(e.state, EnemyStateMove);
    EXPECT_EQ(e.E_TIME, 0);
    EXPECT_FLOAT_EQ(e.E_DX, -1.25f) << "sets off the way it faced";
    EXPECT_EQ(e.facing, 0) << "then turns to the player";
    EXPECT_FLOAT_EQ(e.E_X, 995);

    ASSERT_TRUE(SeedForDraws({{8, 0}}));
    EnemyRecord& waits = Rabbit(EnemyStateGround, 24, 400, 0);
    waits.subPattern = 1;
    YoukaiRabbitAct(waits);
    EXPECT_EQ(waits.state, EnemyStateGround);
}

// Watching, it sets off wandering on R(16) = 1 from E_TIME 64; wandering, it is alerted on
// R(8) = 1 past 24 with the player in front inside 300 x 80 (standing still at once), and stops
// on E_TIME >= 60 + R(120), drawn afresh on every call.
TEST_F(YoukaiRabbitTest, WanderStartsAlertsAndStops)
{
    ASSERT_TRUE(SeedForDraws({{16, 1}}));
    EnemyRecord& e = Rabbit(EnemyStateGround, 64);
    YoukaiRabbitAct(e);
    EXPECT_EQ(e.state, EnemyStateMove);
    EXPECT_FLOAT_EQ(e.E_DX, -0.75f);
    int64_t draws = TestCountRandomDraws();
    EnemyRecord& early = Rabbit(EnemyStateGround, 63);
    YoukaiRabbitAct(early);
    EXPECT_EQ(TestCountRandomDraws(), draws) << "no draw before 64";
    EXPECT_EQ(early.state, EnemyStateGround);

    ASSERT_TRUE(SeedForDraws({{8, 1}}));
    EnemyRecord& sees = Rabbit(EnemyStateMove, 25, -299, 79);
    sees.E_DX = -0.75f;
    YoukaiRabbitAct(sees);
    EXPECT_EQ(sees.state, EnemyStateGround);
    EXPECT_EQ(sees.subPattern, 1);
    EXPECT_EQ(sees.E_TIME, 0);
    EXPECT_FLOAT_EQ(sees.E_DX, -0.3f);
    EXPECT_FLOAT_EQ(sees.E_X, 1000) << "nothing more that call";
    EXPECT_GE(FirstEffect(42), 0);

    struct Stop {
        int32_t time;
        int draw;
        bool stops;
    } stops[] = {{100, 40, true}, {100, 41, false}, {24, 0, false}};
    for (const Stop& s : stops) {
        // Past 24 the alert draw R(8) comes first; the player is too far for it to matter.
        if (s.time > 24) ASSERT_TRUE(SeedForDraws({{8, 0}, {120, s.draw}}));
        else ASSERT_TRUE(SeedForDraws({{120, s.draw}}));
        EnemyRecord& w = Rabbit(EnemyStateMove, s.time);
        w.E_DX = -0.75f;
        w.onGroundLine = 1;
        draws = TestCountRandomDraws();
        YoukaiRabbitAct(w);
        EXPECT_EQ(TestCountRandomDraws() - draws, s.time > 24 ? 2 : 1) << s.time;
        EXPECT_EQ(w.state, s.stops ? EnemyStateGround : EnemyStateMove) << s.time << " " << s.draw;
        EXPECT_FLOAT_EQ(w.E_DX, s.stops ? -0.3f : -0.75f) << s.time << " " << s.draw;
    }
}

// A wanderer that made no headway over the last frame turns about and stops; one that runs out
// of floor off its ground line turns back; a chaser in the same place leaps the gap.
TEST_F(YoukaiRabbitTest, WandererTurnsAtWallsAndLedgesChaserLeaps)
{
    EnemyRecord& stuck = Rabbit(EnemyStateMove, 9);
    stuck.E_DX = -0.75f;
    stuck.onGroundLine = 1;
    stuck.trailX[4] = stuck.E_X;
    YoukaiRabbitAct(stuck);
    EXPECT_EQ(stuck.state, EnemyStateGround);
    EXPECT_EQ(stuck.facing, 0);
    EXPECT_FLOAT_EQ(stuck.E_DX, 0.3f);

    EnemyRecord& soon = Rabbit(EnemyStateMove, 8);
    soon.E_DX = -0.75f;
    soon.onGroundLine = 1;
    soon.trailX[4] = soon.E_X;
    YoukaiRabbitAct(soon);
    EXPECT_EQ(soon.state, EnemyStateMove) << "not before E_TIME 9";

    FloorTo(1000);   // the floor ends under the rabbit: 24 px ahead to the right there is none
    struct Case {
        const char* name;
        int16_t alerted;
        uint8_t facing, onGroundLine;
        uint8_t state, facingAfter;
        float dxAfter;
    } cases[] = {
        {"wanderer at the ledge", 0, 0, 0, EnemyStateMove, 1, -0.75f},
        {"wanderer with floor ahead", 0, 1, 0, EnemyStateMove, 1, -0.75f},
        {"wanderer still on its line", 0, 0, 1, EnemyStateMove, 0, 0.75f},
        {"chaser at the ledge", 1, 0, 0, EnemyStateAir, 0, 0},
        {"chaser with floor ahead", 1, 1, 0, EnemyStateMove, 1, -0.75f},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(SeedForDraws({{120, 120}}));
        EnemyRecord& e = Rabbit(EnemyStateMove, 10);
        e.subPattern = c.alerted;
        e.facing = c.facing;
        e.onGroundLine = c.onGroundLine;
        e.E_DX = c.facing ? -0.75f : 0.75f;
        YoukaiRabbitAct(e);
        EXPECT_EQ(e.state, c.state) << c.name;
        EXPECT_EQ(e.facing, c.facingAfter) << c.name;
        EXPECT_FLOAT_EQ(e.E_DX, c.dxAfter) << c.name;
        if (c.state == EnemyStateAir) {
            EXPECT_EQ(e.param, 1) << c.name;
        }
    }
}

// A placed wanderer keeps within 1200 px of its placement's X; one spawned by an event, a bad
// placement index and a chaser have no leash.
TEST_F(YoukaiRabbitTest, LeashOnlyForPlacedWanderers)
{
    struct Case {
        const char* name;
        uint16_t placement;
        int area;
        int16_t alerted;
        float x;
        uint8_t facing;
        uint8_t facingAfter;
    } cases[] = {
        {"placed, far right", 0, 1, 0, 2201, 0, 1},
        {"placed, on the leash", 0, 1, 0, 2200, 0, 0},
        {"placed, far left", 0, 1, 0, -201, 1, 0},
        {"placed, far right coming back", 0, 1, 0, 2300, 1, 1},
        {"from an event", 999, 1, 0, 2300, 0, 0},
        {"placement index past the table", 64, 1, 0, 2300, 0, 0},
        {"area outside the table", 0, 9, 0, 2300, 0, 0},
        {"chasing", 0, 1, 1, 2300, 0, 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(SeedForDraws({{120, 120}}));
        AreaNumber = 1;
        EnemyRecord& e = Rabbit(EnemyStateMove, 10, 0, 5000);
        AreaNumber = c.area;
        e.placementIndex = c.placement;
        e.subPattern = c.alerted;
        e.E_X = c.x;
        e.facing = c.facing;
        e.onGroundLine = 1;
        e.E_DX = c.facing ? -0.75f : 0.75f;
        YoukaiRabbitAct(e);
        EXPECT_EQ(e.facing, c.facingAfter) << c.name;
        EXPECT_FLOAT_EQ(e.E_DX, c.alerted ? e.E_DX : (c.facingAfter ? -0.75f : 0.75f)) << c.name;
    }
}

// The rabbit's own motion is four velocities a frame, one in slow motion, and half of either in
// the special states that slow enemies.
TEST_F(YoukaiRabbitTest, MotionHalvedInSlowingSpecialStates)
{
    struct Case {
        const char* name;
        int slowMotion;
        int special;
        float moved, gravity;
    } cases[] = {
        {"normal", 0, 0, 4, 0.14f},
        {"slow motion", 4, 0, 1, 0.035f},
        {"earth spirit's state", 0, SpecialKindEarthSpiritOne, 2, 0.14f},
        {"blue fairy's state, slow motion", 4, SpecialKindBlueFairy, 0.5f, 0.035f},
        {"another special state", 0, SpecialKindRedGhost, 4, 0.14f},
    };
    for (const Case& c : cases) {
        EnemyRecord& e = Rabbit(EnemyStateAir, 30);
        e.airborne = 1;
        e.E_DX = 1;
        SlowMotion = c.slowMotion;
        SpecialState.active = c.special != 0;
        SpecialState.type = (uint8_t)c.special;
        YoukaiRabbitAct(e);
        EXPECT_FLOAT_EQ(e.E_DY, c.gravity) << c.name;
        EXPECT_FLOAT_EQ(e.E_X, 1000 + c.moved) << c.name;
        EXPECT_FLOAT_EQ(e.E_Y, 383 + c.moved * c.gravity) << c.name;
    }
}

// After a 16-tick crouch the leap: high at a player more than 100 above or 220 away, else short
// (param 2); the run-up is capped at 1.5 the way it faces. The take-off kicks up three puffs,
// each drawing its angle before its size, and plays the jump sound.
TEST_F(YoukaiRabbitTest, LeapsHighOrShortAfterTheCrouch)
{
    struct Case {
        const char* name;
        float dx, dy;
        uint8_t facing;
        float rise, run;
        int16_t param;
    } cases[] = {
        {"far to the left", -221, 0, 1, -2.75f, -221.0f / 184, 1},
        {"high above", -100, -101, 1, -2.75f, -100.0f / 184, 1},
        {"near", 220, -100, 0, -2.0f, 220.0f / 168, 2},
        {"far past the cap, behind", 400, 0, 1, -2.75f, -1.5f, 1},
    };
    for (const Case& c : cases) {
        Restart();
        SeedRandom(5);
        EnemyRecord& e = Rabbit(EnemyStateAir, 16, c.dx, c.dy);
        e.param = 1;
        e.facing = c.facing;
        e.onGroundLine = 1;
        YoukaiRabbitAct(e);
        EXPECT_EQ(e.airborne, 1) << c.name;
        EXPECT_EQ(e.onGroundLine, 0) << c.name;
        EXPECT_EQ(e.E_TIME, 0) << c.name;
        EXPECT_EQ(e.param, c.param) << c.name;
        EXPECT_FLOAT_EQ(e.E_DX, c.run) << c.name;
        float gravity = c.param == 1 ? 0.1f : 0.072f;   // the flight begins in the same call
        EXPECT_FLOAT_EQ(e.E_DY, c.rise + gravity) << c.name;
        EXPECT_TRUE(SoundEffectPlayedFlags[SoundJump]) << c.name;
        SeedRandom(5);
        int puffs = 0;
        for (const EffectRecord& fx : Effects) {
            if (!fx.active || fx.type != 20) continue;
            int angle = RandomInt(255);
            int size = 8 + RandomInt(4);
            EXPECT_EQ(fx.angle, angle) << c.name << " puff " << puffs;
            EXPECT_EQ(fx.param, size) << c.name << " puff " << puffs;
            EXPECT_FLOAT_EQ(fx.y, 383 + 30) << c.name;
            puffs++;
        }
        EXPECT_EQ(puffs, 3) << c.name;
    }
    // Before tick 16, or between ticks, it stays crouched and slows by 0.92 a quarter step.
    for (int phase : {0, 1}) {
        EnemyRecord& e = Rabbit(EnemyStateAir, phase ? 16 : 15);
        e.param = 1;
        e.E_DX = 1;
        e.noTerrainTimer = 5;   // no floor here: the crouch alone must not lift it
        SlowMotion = phase ? 4 : 0;
        SlowMotionPhase = phase;
        YoukaiRabbitAct(e);
        EXPECT_EQ(e.airborne, 0) << phase;
        EXPECT_FLOAT_EQ(e.E_DX, phase ? 0.92f : 0.92f * 0.92f * 0.92f * 0.92f) << phase;
    }
}

// In flight: the high leap glints at tick 5 and strikes at 16, the short one at 1 and 12, each
// turning into the air blow (param 1); falls are capped at 2.75 and 2.0; a rising jump leaves a
// puff on its even ticks below 16.
TEST_F(YoukaiRabbitTest, FlightGlintsStrikesAndFalls)
{
    struct Case {
        const char* name;
        int16_t param;
        int32_t time;
        float dy, dyAfter;
        bool flash, strikes, dust;
    } cases[] = {
        {"high, tick 5", 1, 5, 0.5f, 0.6f, true, false, false},
        {"high, tick 16", 1, 16, 2.7f, 2.75f, false, true, false},
        {"short, tick 1", 2, 1, -1.0f, -0.928f, true, false, false},
        {"short, tick 12", 2, 12, 1.95f, 2.0f, false, true, false},
        {"short, tick 16", 2, 16, 1.0f, 1.072f, false, false, false},
        {"entry hop", 0, 12, 1.9f, 2.0f, false, false, false},
        {"rising, tick 4", 0, 4, -1.0f, -0.86f, false, false, true},
        {"rising, tick 5", 0, 5, -1.0f, -0.86f, false, false, false},
        {"rising, tick 16", 1, 16, -1.0f, -0.9f, false, true, false},
    };
    for (const Case& c : cases) {
        Restart();
        EnemyRecord& e = Rabbit(EnemyStateAir, c.time);
        e.airborne = 1;
        e.param = c.param;
        e.E_DY = c.dy;
        YoukaiRabbitAct(e);
        EXPECT_FLOAT_EQ(e.E_DY, c.dyAfter) << c.name;
        int flash = FirstEffect(116);
        EXPECT_EQ(flash >= 0, c.flash) << c.name;
        if (flash >= 0) {
            EXPECT_LT(flash, 511) << "back layer";
            EXPECT_EQ(Effects[flash].param, 3) << c.name;
            EXPECT_EQ(Effects[flash].angle, 16) << c.name;
        }
        int dust = FirstEffect(20);
        EXPECT_EQ(dust >= 0, c.dust) << c.name;
        if (dust >= 0) {
            EXPECT_EQ(Effects[dust].param, 6) << c.name;
        }
        EXPECT_EQ(e.state, c.strikes ? EnemyStateAttack : EnemyStateAir) << c.name;
        if (!c.strikes) continue;
        EXPECT_EQ(e.param, 1) << "an air blow";
        EXPECT_EQ(e.subPattern, 1) << c.name;
    }
}

// Spawned: param 1 asks for the entry hop; a placed rabbit above the floor falls by its trait,
// so trait 2 falls as a short leap and glints at tick 1.
TEST_F(YoukaiRabbitTest, EntryHopAndPlacementTraits)
{
    EnemyRecord& hop = Rabbit(EnemyStateSpawned, 0);
    hop.param = 1;
    hop.noTerrainTimer = 5;   // no floor here: the hop alone must not lift it
    YoukaiRabbitAct(hop);
    EXPECT_EQ(hop.state, EnemyStateAir);
    EXPECT_EQ(hop.param, 0);
    EXPECT_FLOAT_EQ(hop.E_DX, -1.25f);
    EXPECT_FLOAT_EQ(hop.E_DY, -0.75f);
    EXPECT_EQ(hop.airborne, 0) << "the terrain step, not the hop, lifts it";

    EnemyRecord& stands = Rabbit(EnemyStateSpawned, 12);
    YoukaiRabbitAct(stands);
    EXPECT_EQ(stands.state, EnemyStateGround);
    EXPECT_EQ(stands.E_TIME, 0);

    struct Case {
        int16_t trait;
        float dy;
        bool flash;
    } cases[] = {{0, 0.14f, false}, {1, -0.61f, false}, {2, 0.072f, true}, {3, 0.14f, false}};
    for (const Case& c : cases) {
        ClearEffectRecords();
        EnemyRecord& e = Rabbit(EnemyStateSpawned, 1);
        e.param = c.trait;
        e.airborne = 1;
        YoukaiRabbitAct(e);
        EXPECT_FLOAT_EQ(e.E_DY, c.dy) << c.trait;
        EXPECT_EQ(FirstEffect(116) >= 0, c.flash) << c.trait;
    }
}

// The ground blow: the glint on its first tick, guarding through frames 0..7, the lunge of 2.0 at
// frame 4; 4 ticks into frame 14 it ends, or follows with attack 3 over a player lying down.
TEST_F(YoukaiRabbitTest, GroundBlowSteps)
{
    struct Case {
        const char* name;
        uint8_t frame;
        int32_t time;
        uint8_t playerState;
        int16_t guard;
        float dx;
        bool flash;
        uint8_t state, action;
    } cases[] = {
        {"glint", 0, 1, PlayerStateStand, -2, 0, true, EnemyStateAttack, 6},
        {"lunge", 4, 1, PlayerStateStand, -2, -2.0f, false, EnemyStateAttack, 6},
        {"last guarded frame", 7, 3, PlayerStateStand, -2, 0, false, EnemyStateAttack, 6},
        {"open", 8, 3, PlayerStateStand, 0, 0, false, EnemyStateAttack, 6},
        {"frame 14 early", 14, 3, PlayerStateStand, 0, 0, false, EnemyStateAttack, 6},
        {"frame 14, player up", 14, 4, PlayerStateHurt, 0, 0, false, EnemyStateGround, 0},
        {"frame 14, player down", 14, 4, PlayerStateKnockedDown, 0, 0, false, EnemyStateAttack, 9},
        {"frame 14, player blown away", 14, 9, PlayerStateBlownAway, 0, 0, false, EnemyStateAttack, 9},
    };
    for (const Case& c : cases) {
        ClearEffectRecords();
        EnemyRecord& e = Rabbit(EnemyStateAttack, c.time);
        e.action = 6;
        e.frame = c.frame;
        e.subPattern = 1;
        Player.state = c.playerState;
        YoukaiRabbitAttack(e);
        EXPECT_EQ(e.guardFlash, c.guard) << c.name;
        EXPECT_FLOAT_EQ(e.E_DX, c.dx) << c.name;
        EXPECT_EQ(FirstEffect(116) >= 0, c.flash) << c.name;
        EXPECT_EQ(e.state, c.state) << c.name;
        EXPECT_EQ(e.action, c.action) << c.name;
        if (c.action == 9) {
            EXPECT_EQ(e.subPattern, 1) << c.name;
        }
        if (c.state == EnemyStateGround) {
            EXPECT_EQ(e.E_TIME, 0) << c.name;
        }
    }
}

// The air blow falls at 0.1 a frame up to 3.0; the crouch is cut to five ticks and the swing
// skips to frame 15; landed, it holds frame 18 from 170.
TEST_F(YoukaiRabbitTest, AirBlowSteps)
{
    struct Case {
        const char* name;
        uint8_t airborne, frame;
        int32_t time;
        float dy;
        uint8_t frameAfter;
        int32_t timeAfter;
        float dyAfter;
    } cases[] = {
        {"falling", 1, 2, 1, 2.95f, 2, 1, 3.0f},
        {"crouch, tick 4", 1, 3, 4, 0, 3, 4, 0.1f},
        {"crouch cut", 1, 3, 5, 0, 4, 0, 0.1f},
        {"swing skips", 1, 6, 0, 0, 15, 0, 0.1f},
        {"landed early", 0, 1, 2, 0, 18, 170, 0},
        {"landed late", 0, 18, 185, 0, 18, 185, 0},
    };
    for (const Case& c : cases) {
        EnemyRecord& e = Rabbit(EnemyStateAttack, c.time);
        e.action = 6;
        e.param = 1;
        e.airborne = c.airborne;
        e.frame = c.frame;
        e.E_DY = c.dy;
        YoukaiRabbitAttack(e);
        EXPECT_EQ(e.frame, c.frameAfter) << c.name;
        EXPECT_EQ(e.E_TIME, c.timeAfter) << c.name;
        EXPECT_FLOAT_EQ(e.E_DY, c.dyAfter) << c.name;
        EXPECT_EQ(e.guardFlash, 0) << "no guard in the air blow";
    }
}

// The whole ground blow through the framework: 37 ticks of guard, one shot on frame 5 with its
// circle test and the blow's sound, and the end 4 ticks into frame 14 over a standing player.
TEST_F(YoukaiRabbitTest, GroundBlowPlaysThroughTheFramework)
{
    FloorTo(3000);
    EnemyRecord& e = Rabbit(EnemyStateGround, 4, -100, 0);
    e.subPattern = 1;
    e.onGroundLine = 1;
    Frames(1);
    ASSERT_EQ(e.state, EnemyStateAttack);
    ASSERT_EQ(e.E_TIME, 1);
    int guarded = 0, frames = 0, lastFrame = 0;
    bool shot = false;
    while (e.state == EnemyStateAttack && frames < 400) {
        Frames(1);
        frames++;
        if (e.state == EnemyStateAttack) lastFrame = e.frame;
        guarded += e.guardFlash < 0;   // -2 from the step, one tick worn off by the update
        if (!shot && LiveEnemyShots() == 1) {
            shot = true;
            const ShotRecord& s = ShotArray[256];
            EXPECT_EQ(e.frame, 5);
            EXPECT_EQ(s.kind, 6);
            EXPECT_EQ(s.pointHit, 1);
            EXPECT_EQ(s.width, 88);
            EXPECT_NEAR(s.y, e.E_Y - 56, 2) << "the swing starts overhead";
            EXPECT_TRUE(SoundEffectPlayedFlags[SoundAct00]);
        }
    }
    EXPECT_TRUE(shot);
    EXPECT_EQ(e.state, EnemyStateGround);
    EXPECT_EQ(lastFrame, 14) << "frames 15..18 never play";
    EXPECT_EQ(e.action, 0);
    EXPECT_EQ(guarded, 37);
    EXPECT_EQ(frames, 89 + 4) << "frames 0..13 play out, then 4 ticks of frame 14";
}

// An air blow that lands within its first five frames never strikes: it holds frame 18 for 30
// ticks and stands again, alerted.
TEST_F(YoukaiRabbitTest, AirBlowLandingEarlyNeverStrikes)
{
    FloorTo(3000);
    EnemyRecord& e = Rabbit(EnemyStateAttack, 0);
    e.onGroundLine = 1;
    StartEnemyAttack(e, 0);
    e.param = 1;
    e.subPattern = 1;
    e.airborne = 0;
    int frames = 0;
    while (e.state == EnemyStateAttack && frames < 400) {
        Frames(1);
        frames++;
    }
    EXPECT_EQ(LiveEnemyShots(), 0);
    EXPECT_EQ(frames, 31);
    EXPECT_EQ(e.state, EnemyStateGround);
    EXPECT_EQ(e.subPattern, 1);
}

// The pose of every state, with the strip a pose borrows for the drawing and the clamps of
// each range.
TEST_F(YoukaiRabbitTest, PosesByStateAndTime)
{
    struct Case {
        const char* name;
        uint8_t state, airborne, frame, knockbackKind;
        int16_t param;
        int32_t time;
        int pose, action;
    } cases[] = {
        {"spawned", EnemyStateSpawned, 0, 0, 0, 0, 13, 2, 0},
        {"ground wraps", EnemyStateGround, 0, 0, 0, 0, 61, 0, 0},
        {"move wraps", EnemyStateMove, 0, 0, 0, 0, 44, 0, 1},
        {"crouch", EnemyStateAir, 0, 0, 0, 1, 7, 1, 2},
        {"crouch held", EnemyStateAir, 0, 0, 0, 1, 15, 1, 2},
        {"leap", EnemyStateAir, 1, 0, 0, 1, 30, 7, 2},
        {"leap capped", EnemyStateAir, 1, 0, 0, 2, 54, 10, 2},
        {"fall without a leap, uncapped", EnemyStateAir, 1, 0, 0, 0, 54, 11, 2},
        {"ground blow", EnemyStateAttack, 0, 9, 0, 0, 3, 9, 6},
        {"air blow landed", EnemyStateAttack, 0, 18, 0, 1, 170, 11, 6},
        {"air blow landed later", EnemyStateAttack, 0, 18, 0, 1, 183, 13, 6},
        {"air blow landed, held", EnemyStateAttack, 0, 18, 0, 1, 199, 14, 6},
        {"air blow tumbling", EnemyStateAttack, 1, 18, 0, 1, 10, 8, 2},
        {"air blow, frame 18 start", EnemyStateAttack, 1, 18, 0, 1, 4, 18, 6},
        {"air blow swing", EnemyStateAttack, 1, 15, 0, 1, 2, 15, 6},
        {"knock-back", EnemyStateKnockback, 0, 0, 0, 0, 5, 1, 3},
        {"knock-back held", EnemyStateKnockback, 0, 0, 0, 0, 30, 2, 3},
        {"lying", EnemyStateDefeat, 0, 0, 0, 0, 499, 7, 4},
        {"getting up", EnemyStateDefeat, 0, 0, 0, 0, 512, 9, 4},
        {"getting up, held", EnemyStateDefeat, 0, 0, 0, 0, 535, 9, 4},
        {"vanishing", EnemyStateDefeat, 0, 0, 0, 0, 545, 13, 4},
        {"vanishing, held", EnemyStateDefeat, 1, 0, 6, 0, 600, 16, 4},
        {"launched, early", EnemyStateDefeat, 1, 0, 4, 0, 20, 1, 4},
        {"launched", EnemyStateDefeat, 1, 0, 14, 0, 35, 2, 4},
        {"launched, late", EnemyStateDefeat, 1, 0, 4, 0, 45, 4, 4},
        {"kind 7 start", EnemyStateDefeat, 1, 0, 7, 0, 1, 0, 4},
        {"kind 7 spin", EnemyStateDefeat, 1, 0, 7, 0, 19, 1, 8},
        {"kind 7 after", EnemyStateDefeat, 1, 0, 7, 0, 37, 3, 4},
        {"other kind", EnemyStateDefeat, 1, 0, 0, 0, 12, 0, 4},
        {"other kind, late", EnemyStateDefeat, 1, 0, 0, 0, 31, 4, 4},
        {"inert", EnemyStateInert, 0, 0, 0, 0, 31, 0, 0},
    };
    for (const Case& c : cases) {
        EnemyRecord& e = Rabbit(c.state, c.time);
        e.airborne = c.airborne;
        e.frame = c.frame;
        e.knockbackKind = c.knockbackKind;
        e.param = c.param;
        e.action = c.state == EnemyStateAttack ? 6 : c.state == EnemyStateDefeat ? 4 : c.state == EnemyStateKnockback ? 3 : c.state == EnemyStateAir ? 2 : c.state == EnemyStateMove ? 1 : 0;
        EXPECT_EQ(YoukaiRabbitPose(e), c.pose) << c.name;
        EXPECT_EQ(e.action, c.action) << c.name;
    }
}

namespace {
// Stage 0's roster with the sample pictures: the rabbit's strips in slot 2.
struct YoukaiRabbitPictureTest : EnemyPictureTest {
    void SetUp() override
    {
        EnemyPictureTest::SetUp();
        StageNumber = 0;
        LoadStageEnemyTypes();
        TestSkipRasterizing(1);
    }
    void TearDown() override
    {
        TestSkipRasterizing(0);
        EnemyPictureTest::TearDown();
    }
};
}   // namespace

// A fall without a leap counts its pose on past the air strip's 11 cells and draws nothing
// there; the tumble of an air blow still falling borrows the air strip for the drawing alone.
TEST_F(YoukaiRabbitPictureTest, LongFallDrawsBlankAndTumbleBorrowsTheAirStrip)
{
    struct Case {
        const char* name;
        uint8_t state, frame;
        int16_t param;
        int32_t time;
        int pose, drawnAction;
        bool drawn;
    } cases[] = {
        {"last air cell", EnemyStateAir, 0, 0, 53, 10, 2, true},
        {"past the strip", EnemyStateAir, 0, 0, 54, 11, 2, false},
        {"far past the strip", EnemyStateAir, 0, 0, 400, 68, 2, false},
        {"tumbling", EnemyStateAttack, 18, 1, 9, 8, 2, true},
    };
    for (const Case& c : cases) {
        EnemyRecord& e = EnemyRecords[1];
        e = {};
        e.typeId = EnemyTypeYoukaiRabbit;
        e.state = c.state;
        e.action = c.state == EnemyStateAttack ? 6 : 2;
        e.frame = c.frame;
        e.param = c.param;
        e.E_TIME = c.time;
        e.airborne = 1;
        e.E_X = 400;
        e.E_Y = 200;
        e.facing = 1;
        e.index = 1;
        TestTraceDraws(1);
        DrawEnemies();
        int draws = 0, image = 0;
        for (int i = 0; i < TestCountTracedDraws(); i++) {
            if (TestTracedDraw(i)->operation == TraceFilterImage) continue;
            draws++;
            image = TestTracedDraw(i)->image;
        }
        TestTraceDraws(0);
        EXPECT_EQ(e.pose, c.pose) << c.name;
        EXPECT_EQ(e.drawnAction, c.drawnAction) << c.name;
        EXPECT_EQ(e.action, c.state == EnemyStateAttack ? 6 : 2) << "the drawing puts the action back: " << c.name;
        EXPECT_EQ(draws, c.drawn ? 1 : 0) << c.name;
        if (c.drawn) {
            EXPECT_EQ(image, EnemyImages[RabbitSlot][2][c.pose].handle) << c.name;
        }
    }
}
