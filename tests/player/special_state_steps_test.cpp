// The running special state frame by frame: the water it moves and its caps, the lines laid on
// the water, the freeze, the pillars, the bosses' rules, the drifting weather and the end.
#include <map>
#include "tests/player/special_state_fixture.h"

namespace {
// Adds a count of live front-layer effects, which the freeze and weather tests use to see where
// new effects go.
struct SpecialStateStepTest : SpecialStateTest {
    // Counts active effects from FrontLayerRange.first to FrontLayerRange.last, both ends
    // included.
    static int LiveFront()
    {
        int n = 0;
        for (int i = FrontLayerRange.first; i <= FrontLayerRange.last; i++)
            if (Effects[i].active) n++;
        return n;
    }
};
}   // namespace

// The water moves by 32 minus the water change, one pixel on each tick t with t % 4 == 1 from tick
// 17. A change of 64 moves -32 in 32 steps, the last at 17 + 4 × 31 = 141. A change of 48 moves
// -16, the last at 17 + 4 × 15 = 77.
TEST_F(SpecialStateStepTest, TheWaterMovesAPixelEveryFourTicksUntilItsAmount)
{
    struct Case {
        int kind, waterChange;
        int firstTick, lastTick, moved;
    };
    const Case cases[] = {
        {SpecialKindBlueFuzzball, 64, 17, 141, -32},
        {SpecialKindWhiteFuzzball, 48, 17, 77, -16},
        {SpecialKindRedFuzzball, 16, 17, 77, 16},
        {SpecialKindRedGhost, 0, 17, 141, 32},
    };
    for (const Case& c : cases) {
        SetUp();
        // Water starts at 300 so moves either way stay visible; a later test shows that 0 means no
        // water.
        water = 300;
        Running(c.kind);
        SpecialState.waterChange = (uint8_t)c.waterChange;
        // first and last hold the times whose rules moved the water, and steps counts the moves.
        int first = -1, last = -1, steps = 0;
        while (SpecialState.active) {
            // t is read before the step, so it names the time whose rules ran.
            int t = SpecialState.time, before = water;
            Steps(1);
            // Frames that move nothing are skipped; only the moves are checked for size and tick.
            if (water == before) continue;
            EXPECT_EQ(abs(water - before), 1) << c.kind << " at " << t;
            EXPECT_EQ(t % 4, 1) << c.kind;
            if (first < 0) first = t;
            last = t;
            steps++;
        }
        EXPECT_EQ(first, c.firstTick) << c.kind;
        EXPECT_EQ(last, c.lastTick) << c.kind;
        EXPECT_EQ(water, 300 + c.moved) << c.kind;
        EXPECT_EQ(WaterShift, c.moved) << c.kind;
        EXPECT_EQ(steps, abs(c.moved)) << c.kind;
    }
}

// WaterShift keeps the total moved and is capped at 96 in size on stage 1 and at 48 on stage 2.
// From -32 on stage 2, a wanted rise of 32 stops after 16 at -48. Once the cap is reached the
// water stays put in both directions, and the state's water change falls back to 32.
TEST_F(SpecialStateStepTest, TheStatesMoveAnAreasWaterNoFurtherThanItsCap)
{
    struct Case {
        const char* name;
        int stage, shiftBefore, waterChange;
        int moved;
    };
    const Case cases[] = {
        {"the third rise reaches 96", 1, -64, 64, -32},
        {"a fourth rise moves nothing", 1, -96, 64, 0},
        {"nor does a sink after the cap", 1, -96, 0, 0},
        {"a sink from a risen surface", 1, -64, 0, 32},
        {"stage 2: a rise after a rise stops at 48", 2, -32, 48, -16},
        {"stage 2: the cap reached by a rise of 32", 2, -40, 64, -8},
        {"stage 2: no sink once capped", 2, -48, 16, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        StageNumber = c.stage;
        // shiftBefore stands for the moves of earlier states; water itself starts at 400
        // regardless.
        water = 400;
        WaterShift = (int8_t)c.shiftBefore;
        Running(SpecialKindWhiteGhost);
        SpecialState.waterChange = (uint8_t)c.waterChange;
        while (SpecialState.active) Steps(1);
        EXPECT_EQ(water, 400 + c.moved) << c.name;
        EXPECT_EQ(WaterShift, c.shiftBefore + c.moved) << c.name;
        // The cap applies to the size of the total shift, so -96 and -48 count as capped.
        bool capped = abs(c.shiftBefore + c.moved) >= (c.stage == 2 ? 48 : 96);
        EXPECT_EQ(SpecialState.waterChange, capped ? 32 : c.waterChange) << c.name;
    }
}

TEST_F(SpecialStateStepTest, WithoutWaterNothingMovesAndNoLineIsLaid)
{
    for (int kind : {SpecialKindBlueFuzzball, SpecialKindRedGhost, SpecialKindBlueFairy, SpecialKindVeteranFairyTwo}) {
        SetUp();
        Running(kind, 1000);
        // The red ghost gets 0, a sink, and the others 64, a rise, so both directions are tried.
        SpecialState.waterChange = kind == SpecialKindRedGhost ? 0 : 64;
        TerrainLine before64 = AreaTable[1].lines[64], before70 = AreaTable[1].lines[70];
        while (SpecialState.active) Steps(1);
        EXPECT_EQ(water, 0) << kind;
        EXPECT_EQ(WaterShift, 0) << kind;
        EXPECT_EQ(memcmp(&AreaTable[1].lines[64], &before64, sizeof before64), 0) << kind;
        EXPECT_EQ(memcmp(&AreaTable[1].lines[70], &before70, sizeof before70), 0) << kind;
    }
}

TEST_F(SpecialStateStepTest, OnStageTwoTheWaterSpeaksAsItStartsToMove)
{
    struct Case {
        int waterChange, flag;
    };
    for (Case c : {Case{64, 2}, Case{0, 3}}) {
        SetUp();
        StageNumber = 2;
        water = 300;
        Running(SpecialKindWhiteGhost);
        SpecialState.waterChange = (uint8_t)c.waterChange;
        // StepTo stops before the rules of 21 run, so the flag is still clear.
        StepTo(21);
        EXPECT_EQ(OneShotLineFlags[c.flag], 0);
        Steps(1);
        EXPECT_EQ(OneShotLineFlags[c.flag], 1) << c.waterChange;
        // 5 - flag is the other of flags 2 and 3.
        EXPECT_EQ(OneShotLineFlags[5 - c.flag], 0) << c.waterChange;
        EXPECT_EQ(ScenarioPart, 5);
    }
}

TEST_F(SpecialStateStepTest, TheBlueFairyLaysAWalkableSurfaceAndTakesItBack)
{
    struct Case {
        int stage, area, line;
        bool talks;
    };
    const Case cases[] = {{1, 1, 64, false}, {2, 1, 54, false}, {3, 3, 64, true}, {3, 2, 64, false}};
    for (const Case& c : cases) {
        SetUp();
        StageNumber = c.stage;
        AreaNumber = c.area;
        // The area is 3200 wide so the laid line's X2 differs from the default 2048.
        UseLines(c.area, 80, 3200);
        water = 352;
        Running(SpecialKindBlueFairy);
        // This step runs the rules of time 0, which leave the line at its UseLines height.
        Steps(1);
        TerrainLine& line = AreaTable[c.area].lines[c.line];
        EXPECT_EQ(line.Y1, 10 * c.line) << "not before time 1";
        Steps(1);
        EXPECT_EQ(line.X1, 0) << c.stage;
        EXPECT_EQ(line.Y1, 352) << c.stage;
        EXPECT_EQ(line.Y2, 352) << c.stage;
        EXPECT_EQ(line.X2, 3200) << c.stage;
        EXPECT_EQ(ScreenFlashFrames, 32);
        EXPECT_EQ(ScreenFlashLength, 56);
        EXPECT_EQ(OneShotLineFlags[1], c.talks ? 1 : 0) << c.stage << " area " << c.area;
        // The duration is 600, so the rules of 599 belong to the last tick and take the surface
        // back.
        StepTo(599);
        EXPECT_EQ(line.X2, 3200);
        Steps(1);
        EXPECT_EQ(line.X2, 16) << c.stage;
        EXPECT_EQ(line.Y1, 352) << "the stub stays at the water's height";
        EXPECT_EQ(ScreenFlashFrames, 16);
        EXPECT_EQ(ScreenFlashLength, 48);
    }
}

TEST_F(SpecialStateStepTest, TheVeteranFairyFreezesEveryEnemyInPlay)
{
    StageNumber = 3;
    AreaNumber = 2;
    UseLines(2, 80, 2560);
    water = 352;
    EnemyRecord& boss = PhaseBoss(EnemyTypeBossBep, 3000, 0, 1);
    boss.facing = 1;
    EnemyRecord& flyer = Enemy(3, 500, 200, 40, EnemyTypeBlueFairy);
    flyer.state = EnemyStateAttack;
    flyer.E_DX = 2;
    flyer.E_DY = -1;
    flyer.E_TIME = 33;
    flyer.onGroundLine = 1;
    // Freed so the freeze can be seen to skip enemies out of play.
    Enemy(4, 600, 200, 40).state = EnemyStateFree;
    Running(SpecialKindVeteranFairyTwo, 960);
    Steps(2);
    for (EnemyRecord* e : {&boss, &flyer}) {
        EXPECT_EQ(e->state, EnemyStateDefeat) << e->index;
        EXPECT_EQ(e->knockbackKind, 10);
        EXPECT_EQ(e->E_DX, 0);
        EXPECT_EQ(e->E_DY, 0);
        EXPECT_EQ(e->E_TIME, 0);
        EXPECT_EQ(e->airborne, 1);
        EXPECT_EQ(e->onGroundLine, 0);
    }
    EXPECT_EQ(EnemyRecords[4].state, EnemyStateFree);
    std::vector<const EffectRecord*> holds = EffectsOf(EffectEnemyHold);
    ASSERT_EQ(holds.size(), 2u);
    for (const EffectRecord* h : holds) {
        // A hold's param names the enemy it holds.
        const EnemyRecord& e = EnemyRecords[h->param];
        EXPECT_GE(h - Effects, FrontLayerRange.first);
        EXPECT_EQ(h->x, e.E_X);
        // The hold sits at the enemy's position, lowered by its type's hitOffsetY.
        EXPECT_EQ(h->y, e.E_Y + (float)EnemyTypeTable[e.typeId].hitOffsetY);
        EXPECT_EQ(h->life, 960);
        EXPECT_EQ(h->angle, e.facing);
    }
    EXPECT_TRUE(SoundEffectPlayedFlags[SoundFreeze]);
    EXPECT_EQ(ScreenFlashFrames, 32);
    EXPECT_EQ(AreaTable[2].lines[70].X2, 2560);
    StepTo(30);
    EXPECT_EQ(OneShotLineFlags[0], 0);
    Steps(1);
    EXPECT_EQ(OneShotLineFlags[0], 1) << "the stage-3 line at time 30";
    StepTo(959);
    Steps(1);
    EXPECT_EQ(AreaTable[2].lines[70].X2, 16);
    EXPECT_EQ(ScreenFlashLength, 48);
}

// With water 0, the freeze, its 32 of 56 flash and its sound still come. Only the line is skipped,
// so it keeps the X2 of 64 that UseLines gave it.
TEST_F(SpecialStateStepTest, TheFreezeFlashesAndSoundsEvenWithoutWater)
{
    Enemy(6, 500, 200, 40);
    Running(SpecialKindVeteranFairyTwo, 960);
    Steps(2);
    EXPECT_EQ(EnemyRecords[6].state, EnemyStateDefeat);
    EXPECT_EQ(ScreenFlashFrames, 32);
    EXPECT_EQ(ScreenFlashLength, 56);
    EXPECT_TRUE(SoundEffectPlayedFlags[SoundFreeze]);
    EXPECT_EQ(AreaTable[1].lines[70].X2, 64) << "no water, no line";
}

TEST_F(SpecialStateStepTest, LinesAreRewrittenOnlyWhenTheAreaHasThem)
{
    for (int kind : {SpecialKindBlueFairy, SpecialKindVeteranFairyTwo}) {
        for (int stage : {1, 2}) {
            SetUp();
            StageNumber = stage;
            UseLines(AreaNumber, 50);
            water = 300;
            Running(kind, 1000);
            while (SpecialState.active) Steps(1);
            // UseLines zeroed every line beyond the count, so any X2 other than 0 here means a
            // write.
            for (int i = 50; i < TerrainLineCapacity; i++)
                EXPECT_EQ(AreaTable[AreaNumber].lines[i].X2, 0) << kind << " line " << i;
            EXPECT_EQ(ScreenFlashLength, 48) << "the flashes still come";
        }
    }
}

// Counts attack objects of kind 85 after each time's rules. The yellow fuzzball raises one at 60.
// The other kind raises one each at 60, 72 and 84 and two at 96, five in all by 149. spawnCue is 1
// from the rules of 60 on.
TEST_F(SpecialStateStepTest, PillarsRiseOnTheirTicks)
{
    struct Case {
        int kind;
        std::map<int, int> risen;   // time -> pillars standing after its rules
    };
    const Case cases[] = {
        {SpecialKindYellowFuzzball, {{59, 0}, {60, 1}, {119, 1}}},
        {SpecialKindVeteranFairyOne, {{59, 0}, {60, 1}, {72, 2}, {84, 3}, {95, 3}, {96, 5}, {149, 5}}},
    };
    for (const Case& c : cases) {
        SetUp();
        Running(c.kind, c.kind == SpecialKindYellowFuzzball ? 120 : 150);
        // Sounds are cleared before each step, so the thunder check covers the rules of time 1
        // alone.
        Steps(1);
        Steps(1);
        EXPECT_TRUE(SoundEffectPlayedFlags[SoundThunder]) << c.kind;
        for (auto [time, pillars] : c.risen) {
            StepTo(time);
            // Before the rules of this time run, the cue is set only if the rules of 60 have
            // already run.
            EXPECT_EQ(SpecialState.spawnCue, time > 60 ? 1 : 0) << c.kind << " at " << time;
            Steps(1);
            EXPECT_EQ(CountAttackObjects(85), pillars) << c.kind << " at " << time;
            EXPECT_EQ(SpecialState.spawnCue, time >= 60 ? 1 : 0) << c.kind << " at " << time;
        }
    }
}

// The boss Mip is unhidden on the first frame only in phase group 1. On the state's ending frame
// it is hidden again only when its phase row is 5 and the boss-phase gauge slot is active. In
// group 2 it stays hidden throughout.
TEST_F(SpecialStateStepTest, TheBossMipReappearsAndHidesOnPhaseRowFiveAtTheEnd)
{
    struct Case {
        int group, row;
        bool slotActive;
        int hiddenDuring, hiddenAfter;
    };
    const Case cases[] = {{1, 5, true, 0, 1}, {1, 4, true, 0, 0}, {1, 5, false, 0, 0}, {2, 5, true, 1, 1}};
    for (const Case& c : cases) {
        SetUp();
        EnemyRecord& boss = PhaseBoss(EnemyTypeBossMip, 3000, c.row, c.group);
        GaugeSlots[GaugeSlotBossPhase].active = c.slotActive;
        boss.hidden = 1;
        Running(SpecialKindBossMip, 20);
        Steps(1);
        EXPECT_EQ(boss.hidden, c.hiddenDuring) << c.group << "/" << c.row;
        // Reset to the expected value so a miss above does not spread to the end check.
        boss.hidden = (uint8_t)c.hiddenDuring;
        // With duration 20 the state is still active when time reaches 20; the next frame ends it.
        StepTo(20);
        EXPECT_EQ(boss.hidden, c.hiddenDuring);
        Steps(1);
        EXPECT_EQ(SpecialState.active, 0);
        EXPECT_EQ(boss.hidden, c.hiddenAfter) << c.group << "/" << c.row << " on the last frame";
    }
}

// On each glow tick four glows are drawn in turn. Each takes an angle, a parameter, y from 60 and
// x within its own 800-pixel quarter of the 3200-wide area. There are none at time 0, four at time
// 1 and four more at time 9.
TEST_F(SpecialStateStepTest, TheBossGolsGlowsSpreadOverTheAreaTop)
{
    UseLines(AreaNumber, 80, 3200);
    Running(SpecialKindBossGol);
    Steps(1);
    EXPECT_TRUE(EffectsOf(EffectSpecialGlow).empty());
    // Seeding the same way before the draws and before the step lets the expected values follow
    // the game's draw order.
    SeedRandom(11);
    int expected[4][4];
    for (auto& e : expected)
        for (int& v : e) v = 0;
    for (int k = 0; k < 4; k++) {
        expected[k][0] = RandomInt(719);                 // angle
        expected[k][1] = RandomInt(719);                 // parameter
        expected[k][2] = 60 + RandomInt(100);            // y
        // k × 800 starts glow k's quarter at 0, 800, 1600 or 2400.
        expected[k][3] = k * 800 + RandomInt(800);       // x
    }
    SeedRandom(11);
    Steps(1);
    std::vector<const EffectRecord*> glows = EffectsOf(EffectSpecialGlow);
    ASSERT_EQ(glows.size(), 4u);
    for (int k = 0; k < 4; k++) {
        EXPECT_LT(glows[k] - Effects, FrontLayerRange.first) << "the back layer";
        EXPECT_EQ(glows[k]->angle, expected[k][0]) << k;
        EXPECT_EQ(glows[k]->param, expected[k][1]) << k;
        EXPECT_EQ(glows[k]->y, (float)expected[k][2]) << k;
        EXPECT_EQ(glows[k]->x, (float)expected[k][3]) << k;
        EXPECT_EQ(glows[k]->life, 24);
    }
    StepTo(9);
    Steps(1);
    EXPECT_EQ(EffectsOf(EffectSpecialGlow).size(), 8u) << "every 8 ticks";
}

// Slow motion 40 at phase 2 makes a frame without a tick, yet the hex timer is still cleared.
TEST_F(SpecialStateStepTest, TheBossKavLiftsTheHexEveryFrame)
{
    Player.hexTime = 300;
    Running(SpecialKindBossKav);
    SlowMotion = 40;
    SlowMotionPhase = 2;
    Steps(1);
    EXPECT_EQ(Player.hexTime, 0);
    EXPECT_EQ(SpecialState.time, 0) << "not a tick";
}

// After the rules of 200, time stays at 201 however many frames pass. Setting time near the 9999
// duration is undone back to 201, and the state stays active.
TEST_F(SpecialStateStepTest, TheFinalBattlesStateNeverEnds)
{
    Running(SpecialKindFinalBattle, 9999);
    StepTo(200);
    Steps(5);
    EXPECT_EQ(SpecialState.time, 201) << "held at 200 for the rules of every frame";
    SpecialState.time = 9999 - 16;   // as S7 and the stage events shorten a state
    // Twenty frames would carry time past 9999 if it kept counting.
    Steps(20);
    EXPECT_EQ(SpecialState.active, 1);
    EXPECT_EQ(SpecialState.time, 201);
}

// Under slow motion only phase 0 frames tick here. 37 frames cycling phases 0 to 3 hold ten
// phase-0 frames, so time reaches the duration of 10 by frame 36. The next frame, at phase 1,
// still ends the state and adds nothing to frameCount.
TEST_F(SpecialStateStepTest, TheLastFrameRunsTheRulesAndTimeCountsTicks)
{
    Running(SpecialKindWhiteGhost, 10);
    for (int frame = 0; frame < 37; frame++) {
        SlowMotion = 100;
        SlowMotionPhase = frame % 4;
        Steps(1);
    }
    EXPECT_EQ(SpecialState.time, 10);
    EXPECT_EQ(SpecialState.frameCount, 37);
    EXPECT_EQ(SpecialState.active, 1);
    SlowMotionPhase = 1;
    Steps(1);
    EXPECT_EQ(SpecialState.active, 0) << "the end comes on any frame once time has reached the duration";
    EXPECT_EQ(SpecialState.frameCount, 37);

    // Kind 1's water follows time, not frames.
    SetUp();
    water = 300;
    Running(SpecialKindBlueFuzzball);
    SpecialState.waterChange = 64;
    // 72 frames at one tick in four give 18 ticks, times 0 to 17, and the first water step falls
    // on 17.
    for (int frame = 0; frame < 4 * 18; frame++) {
        SlowMotion = 100;
        SlowMotionPhase = frame % 4;
        Steps(1);
    }
    EXPECT_EQ(SpecialState.time, 18);
    EXPECT_EQ(water, 299) << "one step, at tick 17";
}

// Each row lists the times whose rules spawn the effect type. Kind 0 spawns every 16 ticks from
// 15, kind 1 every 14 from 13, and kinds 5, 7 and 8 every 12 from 11. Kinds 11 and 21 spawn every
// 9 from 1, and kind 6 every 18 from 1. Kind 16 spawns falling motes every 24 and flares every 8;
// kind 17 spawns four wisps every 16 from 7.
TEST_F(SpecialStateStepTest, EachKindsWeatherDriftsOnItsScheduleOfTicks)
{
    struct Case {
        int kind;
        int type;
        std::map<int, int> spawns;   // time -> effects of the type spawned on its tick, times 0..72
    };
    const Case cases[] = {
        {0, EffectSpecialMote, {{15, 1}, {31, 1}, {47, 1}, {63, 1}}},
        {1, EffectSpecialMote, {{13, 1}, {27, 1}, {41, 1}, {55, 1}, {69, 1}}},
        {20, EffectSpecialMote, {{15, 1}, {31, 1}, {47, 1}, {63, 1}}},
        {5, EffectFallingMote, {{11, 1}, {23, 1}, {35, 1}, {47, 1}, {59, 1}, {71, 1}}},
        {7, EffectFallingMote, {{11, 1}, {23, 1}, {35, 1}, {47, 1}, {59, 1}, {71, 1}}},
        {8, EffectFallingMote, {{11, 1}, {23, 1}, {35, 1}, {47, 1}, {59, 1}, {71, 1}}},
        {10, EffectFallingMote, {{18, 2}, {35, 2}, {54, 2}, {71, 2}}},
        {11, EffectFallingMote, {{1, 1}, {10, 1}, {19, 1}, {28, 1}, {37, 1}, {46, 1}, {55, 1}, {64, 1}}},
        {21, EffectFallingMote, {{1, 1}, {10, 1}, {19, 1}, {28, 1}, {37, 1}, {46, 1}, {55, 1}, {64, 1}}},
        {6, EffectFallingMote, {{1, 1}, {19, 1}, {37, 1}, {55, 1}}},
        {16, EffectFallingMote, {{23, 1}, {47, 1}, {71, 1}}},
        {16, EffectSpecialFlare, {{7, 1}, {15, 1}, {23, 1}, {31, 1}, {39, 1}, {47, 1}, {55, 1}, {63, 1}, {71, 1}}},
        {17, EffectSpecialWisp, {{7, 4}, {23, 4}, {39, 4}, {55, 4}, {71, 4}}},
    };
    for (const Case& c : cases) {
        SetUp();
        Running(c.kind);
        // With no slow motion set, time must advance by one per step.
        for (int t = 0; t <= 72; t++) {
            ASSERT_EQ(SpecialState.time, t);
            size_t before = EffectsOf(c.type).size();
            int front = LiveFront();
            Steps(1);
            auto it = c.spawns.find(t);
            int want = it == c.spawns.end() ? 0 : it->second;
            EXPECT_EQ(EffectsOf(c.type).size() - before, (size_t)want) << "kind " << c.kind << " at " << t;
            // Kind 16 has a row for each of its two effect types, so the front-layer count is not
            // matched against either row alone.
            if (c.kind != 16) {
                EXPECT_EQ(LiveFront() - front, want) << "kind " << c.kind << " at " << t;
            }
        }
    }
    // Kinds 12 and 13 raise pillars, whose warning columns are effects of their own.
    for (int kind : {2, 3, 4, 9, 14, 15, 19, 22}) {
        SetUp();
        Running(kind);
        Steps(100);
        // No new front-layer effect over 100 ticks shows these kinds drift nothing there.
        EXPECT_EQ(LiveFront(), 0) << kind;
    }
}

// Each drift is checked against values drawn in a set order from a reseeded generator. The stored
// position is one step, at the effect's speed and along its motion angle, from the drawn start.
TEST_F(SpecialStateStepTest, TheDriftsDrawTheirValuesInTheGameOrder)
{
    // One move of the given speed along an angle, using the cosine and negated-sine tables.
    auto moved = [](float x, float y, float speed, int angle) {
        return EffectPoint{x + speed * CosTable[angle], y + speed * NegSinTable[angle]};
    };
    // Kind 0 at 15: the angle, the parameter, then x.
    Running(SpecialKindWhiteFuzzball);
    StepTo(15);
    // Seeded after StepTo so the rules of 15 make the first draws from it.
    SeedRandom(3);
    int angle = 500 + RandomInt(20), param = RandomInt(3);
    float x = CameraX + 250 + (float)RandomInt(100);
    SeedRandom(3);
    Steps(1);
    std::vector<const EffectRecord*> motes = EffectsOf(EffectSpecialMote);
    ASSERT_EQ(motes.size(), 1u);
    // Kind 0's mote starts 400 above the camera and moves 4.5 along its angle.
    EffectPoint at = moved(x, CameraY - 400, 4.5f, angle);
    EXPECT_EQ(motes[0]->angle, angle);
    EXPECT_EQ(motes[0]->param, param);
    EXPECT_FLOAT_EQ(motes[0]->x, at.x);
    EXPECT_FLOAT_EQ(motes[0]->y, at.y);
    EXPECT_EQ(motes[0]->life, 96);

    // Kind 16's flares: the angle, the drawing angle, the parameter, the speed, y, x.
    SetUp();
    Running(SpecialKindBossMip);
    StepTo(7);
    SeedRandom(5);
    angle = 400 + RandomInt(20);
    int drawAngle = RandomInt(719);
    param = RandomInt(719);
    float speed = 2.5f + 0.1f * (float)RandomInt(16);
    float y = CameraY + (float)RandomInt(250);
    x = CameraX + 200 + (float)RandomInt(700);
    SeedRandom(5);
    Steps(1);
    std::vector<const EffectRecord*> flares = EffectsOf(EffectSpecialFlare);
    ASSERT_EQ(flares.size(), 1u);
    at = moved(x, y, speed, angle);
    // The flare stores its drawing angle, not the angle it moved along.
    EXPECT_EQ(flares[0]->angle, drawAngle);
    EXPECT_EQ(flares[0]->param, param);
    EXPECT_FLOAT_EQ(flares[0]->speed, speed);
    EXPECT_FLOAT_EQ(flares[0]->x, at.x);
    EXPECT_FLOAT_EQ(flares[0]->y, at.y);
    EXPECT_EQ(flares[0]->life, 32);

    // Kind 17's wisps, one after another: the parameter, the angle, the speed, y, x.
    SetUp();
    Running(SpecialKindBossRax);
    StepTo(7);
    SeedRandom(9);
    EffectRecord want[4] = {};
    for (int k = 0; k < 4; k++) {
        want[k].param = RandomInt(16);
        // a is the motion angle only; wisps store 0 as their angle.
        int a = 160 - RandomInt(40);
        want[k].speed = 0.2f + 0.01f * (float)RandomInt(24);
        float wy = CameraY + 480 - (float)RandomInt(150);
        // Each of the four wisps starts one 300-pixel step further across, from 200 left of the
        // camera.
        float wx = CameraX - 200 + 300.0f * (float)k + (float)RandomInt(250);
        EffectPoint p = moved(wx, wy, want[k].speed, a);
        want[k].x = p.x;
        want[k].y = p.y;
    }
    SeedRandom(9);
    Steps(1);
    std::vector<const EffectRecord*> wisps = EffectsOf(EffectSpecialWisp);
    ASSERT_EQ(wisps.size(), 4u);
    for (int k = 0; k < 4; k++) {
        EXPECT_EQ(wisps[k]->param, want[k].param) << k;
        EXPECT_FLOAT_EQ(wisps[k]->speed, want[k].speed) << k;
        EXPECT_FLOAT_EQ(wisps[k]->x, want[k].x) << k;
        EXPECT_FLOAT_EQ(wisps[k]->y, want[k].y) << k;
        EXPECT_EQ(wisps[k]->angle, 0) << k;
        EXPECT_EQ(wisps[k]->life, 180) << k;
    }
}

// The gimmick cue comes with the rules of time 30 for the white fairy and earth spirit kinds, but
// not for the white ghost. The green fuzzball's twister sounds on ticks 1, 13, 25 and 37, every 12
// from 1. It does not sound on a slow-motion frame at time 49, where no tick runs.
TEST_F(SpecialStateStepTest, TheLiftCueAndTheTwisterComeOnTheirTicks)
{
    for (int kind : {SpecialKindWhiteFairy, SpecialKindEarthSpiritOne, SpecialKindWhiteGhost}) {
        SetUp();
        Running(kind);
        StepTo(30);
        EXPECT_EQ(SpecialState.gimmickCue, 0) << kind;
        Steps(1);
        EXPECT_EQ(SpecialState.gimmickCue, kind == SpecialKindWhiteGhost ? 0 : 1) << kind;
    }
    SetUp();
    Running(SpecialKindGreenFuzzball);
    for (int t = 0; t < 40; t++) {
        Steps(1);
        EXPECT_EQ(SoundEffectPlayedFlags[SoundTwister] != 0, t % 12 == 1) << t;
    }
    StepTo(49);
    SlowMotion = 100;
    SlowMotionPhase = 2;
    // Time 49 would be a sounding tick (49 % 12 == 1), so only the missing tick keeps it quiet.
    Steps(1);
    EXPECT_FALSE(SoundEffectPlayedFlags[SoundTwister]) << "not between ticks";
}
