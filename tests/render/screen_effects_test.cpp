/*
 * Tests the screen effect records in two groups. ScreenEffectTest drives SpawnScreenEffect and
 * UpdateScreenEffects on the shared ScreenEffects array, and ScreenEffectDrawTest traces what
 * DrawScreenEffects emits for pass 0 and pass 1. Spawning fills the first inactive record.
 * Updating counts timers down, holds or ends kinds by the state they watch, and pauses under slow
 * motion. Drawing picks the source picture, blend and geometry by kind and timer. Both fixtures
 * clear ScreenEffects and water in SetUp and TearDown because these globals outlive a test, and
 * the draw fixture also fixes the camera at (100, 50).
 */
#include <cstdlib>
#include <cstring>
#include <vector>
#include "../platform/graphics_fixture.h"
#include "core/resources.h"
#include "core/sprite_sheets.h"
#include "platform/graphics.h"
#include "platform/images.h"
#include "platform/testing.h"
#include "tests/render/controller_fixture.h"

namespace {

struct ScreenEffectTest : ControllerTest {
    void SetUp() override
    {
        ControllerTest::SetUp();
        // Records left active by another test would take the slots these tests expect to be free.
        memset(ScreenEffects, 0, sizeof ScreenEffects);
        water = 0;
    }
    void TearDown() override
    {
        memset(ScreenEffects, 0, sizeof ScreenEffects);
        water = 0;
        ControllerTest::TearDown();
    }
};

TEST_F(ScreenEffectTest, SpawnTakesTheFirstFreeRecordFromZero)
{
    // Record 0 is busy and record 1 holds stale angles, so the spawn must land in 1 and reset
    // angleA to 0.
    ScreenEffects[0].active = 1;
    ScreenEffects[1].angleA = 300;   // an earlier burst's angles
    SpawnScreenEffect(10, 20, ScreenEffectBurstWide, 25);
    const ScreenEffectRecord& e = ScreenEffects[1];
    EXPECT_EQ(e.active, 1);
    EXPECT_EQ(e.kind, ScreenEffectBurstWide);
    EXPECT_EQ(e.x, 10.0f);
    EXPECT_EQ(e.timer, 25);
    EXPECT_EQ(e.angleA, 0.0f);
    // With all records active the spawn is dropped: record 5 keeps its tremor kind instead of
    // being overwritten.
    for (ScreenEffectRecord& r : ScreenEffects) r.active = 1;
    ScreenEffects[5].kind = ScreenEffectTremor;
    SpawnScreenEffect(0, 0, ScreenEffectPinch, 100);
    EXPECT_EQ(ScreenEffects[5].kind, ScreenEffectTremor);
}

TEST_F(ScreenEffectTest, TimersCountTicksAndEndedRecordsWaitForTheNextTick)
{
    SpawnScreenEffect(0, 0, ScreenEffectTremor, 3);
    UpdateScreenEffects();
    EXPECT_EQ(ScreenEffects[0].timer, 2);
    // During slow motion, phase 1 does not count the tremor down.
    SlowMotion = 10;
    SlowMotionPhase = 1;
    UpdateScreenEffects();
    EXPECT_EQ(ScreenEffects[0].timer, 2);
    // A rule ends a shock ring in slow motion: it stays live and drawn until the next phase 0.
    SlowMotionPhase = 0;
    // The ring lands in record 1. With the boss-phase slot inactive, its rule ends it during phase
    // 2, but it stays active with timer 1 until a phase-0 update.
    SpawnScreenEffect(0, 0, ScreenEffectShockRing, 76);
    GaugeSlots[GaugeSlotBossPhase].active = 0;
    SlowMotionPhase = 2;
    UpdateScreenEffects();
    EXPECT_EQ(ScreenEffects[1].active, 1);
    EXPECT_EQ(ScreenEffects[1].timer, 1);
    SlowMotionPhase = 0;
    UpdateScreenEffects();
    EXPECT_EQ(ScreenEffects[1].active, 0);
    // 3 became 2 on the first update and 1 on the last, with the two slow-motion updates in
    // between skipped.
    EXPECT_EQ(ScreenEffects[0].timer, 1);   // the tremor counted only the phase-0 frames
    SlowMotion = SlowMotionPhase = 0;
}

// The kinds that a rule holds live as long as what they watch.
TEST_F(ScreenEffectTest, HeldKindsLiveWhileTheirStateLasts)
{
    // hold sets the state that keeps the kind alive and release clears it. While held, the short
    // kinds sit at 99 (one tick below 100). Column and side panels stay within 4999 to 7999, so
    // they wrap back rather than run out.
    struct Case {
        uint8_t kind;
        int timer;
        void (*hold)();
        void (*release)();
        int low, high;   // the timer's range while held
    } cases[] = {
        {ScreenEffectSwayX, 100, [] { GaugeSlots[GaugeSlotBossPhase].active = 1; },
         [] { GaugeSlots[GaugeSlotBossPhase].active = 0; }, 99, 99},
        {ScreenEffectPinch, 100, [] { GaugeSlots[GaugeSlotBossPhase].active = 1; },
         [] { GaugeSlots[GaugeSlotBossPhase].active = 0; }, 99, 99},
        {ScreenEffectPulseLens, 100, [] { GaugeSlots[GaugeSlotBossPhase].active = 1; },
         [] { GaugeSlots[GaugeSlotBossPhase].active = 0; }, 99, 99},
        {ScreenEffectBossLens, 100, [] { GaugeSlots[GaugeSlotBossPhase].active = 1; },
         [] { GaugeSlots[GaugeSlotBossPhase].active = 0; }, 99, 99},
        {ScreenEffectWater, 100, [] { water = 500; }, [] { water = 0; }, 99, 99},
        {ScreenEffectColumn, 4999, [] { EnemyRecords[0].state = EnemyStateGround; },
         [] { EnemyRecords[0].state = EnemyStateKnockback; }, 4999, 7999},
        {ScreenEffectSidePanels, 4999, [] { BOSS_BATTLETIME = 0; }, [] { BOSS_BATTLETIME = 1; }, 4999, 7999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        memset(ScreenEffects, 0, sizeof ScreenEffects);
        c.hold();
        SpawnScreenEffect(0, 0, c.kind, c.timer);
        // Long enough for the long holds to bounce back from 5000 once.
        for (int f = 0; f < 3100; f++) {
            UpdateScreenEffects();
            ASSERT_EQ(ScreenEffects[0].active, 1);
            ASSERT_GE(ScreenEffects[0].timer, c.low);
            ASSERT_LE(ScreenEffects[0].timer, c.high);
        }
        // One update after release removes the record.
        c.release();
        UpdateScreenEffects();
        EXPECT_EQ(ScreenEffects[0].active, 0);
    }
}

TEST_F(ScreenEffectTest, PulseLensAndBossLensFollowTheBoss)
{
    EnemyRecord& boss = EnemyRecords[0];
    SpawnScreenEffect(0, 0, ScreenEffectPulseLens, 100);
    SpawnScreenEffect(0, 0, ScreenEffectBossLens, 100);
    UpdateScreenEffects();
    // Both lenses track the fixture's boss position each update. The boss lens sits 32 lower than
    // the pulse lens.
    EXPECT_EQ(ScreenEffects[0].x, 410.0f);   // E_X + hitOffsetX, not mirrored
    EXPECT_EQ(ScreenEffects[0].y, 280.0f);
    EXPECT_EQ(ScreenEffects[1].y, 312.0f);
    // At attack 12, frame 4, E_TIME 1 the boss lets the lens go: it stays and counts from 16.
    boss.attackNumber = 12;
    boss.frame = 4;
    boss.E_TIME = 1;
    UpdateScreenEffects();
    EXPECT_EQ(ScreenEffects[1].timer, 15);
    boss.E_TIME = 2;
    boss.E_X = 900;
    UpdateScreenEffects();
    EXPECT_EQ(ScreenEffects[1].timer, 14);
    EXPECT_EQ(ScreenEffects[1].x, 900.0f);   // still follows, but no longer held
}

TEST_F(ScreenEffectTest, RedFadeEndsWhenTheBossLeavesItsAttack)
{
    EnemyRecords[0].state = EnemyStateAttack;
    SpawnScreenEffect(0, 0, ScreenEffectRedFade, 160);
    UpdateScreenEffects();
    EXPECT_EQ(ScreenEffects[0].timer, 159);
    // Leaving the attack state ends the fade at once, even with 159 ticks left.
    EnemyRecords[0].state = EnemyStateGround;
    UpdateScreenEffects();
    EXPECT_EQ(ScreenEffects[0].active, 0);
}

TEST_F(ScreenEffectTest, BurstTakesItsAnglesAtTwentyFour)
{
    SpawnScreenEffect(0, 0, ScreenEffectBurst, 25);
    SpawnScreenEffect(0, 0, ScreenEffectBurstWide, 25);
    // This first update takes the timer from 25 to 24, and the angles are still 0.
    UpdateScreenEffects();
    EXPECT_EQ(ScreenEffects[0].angleA, 0.0f);
    // Reseeding with 9 before the update replays the same two RandomInt(719) values the update
    // draws, so a and b are the angles expected.
    SeedRandom(9);
    float a = (float)RandomInt(719), b = (float)RandomInt(719);
    SeedRandom(9);
    UpdateScreenEffects();
    EXPECT_EQ(ScreenEffects[0].angleA, a);
    EXPECT_EQ(ScreenEffects[0].angleB, b);
    // The wide burst's angles stay 0.
    EXPECT_EQ(ScreenEffects[1].angleA, 0.0f);
}

TEST_F(ScreenEffectTest, HostileKindsAndTimersStayInRange)
{
    // An unknown kind 30 still counts down like any timer, and kind 255 with timer 0 is removed in
    // the first update.
    SpawnScreenEffect(0, 0, 30, 5);
    SpawnScreenEffect(0, 0, 255, 0);
    UpdateScreenEffects();
    EXPECT_EQ(ScreenEffects[0].timer, 4);
    EXPECT_EQ(ScreenEffects[1].active, 0);   // a record with no time goes at once
}

// ---- Drawing ---------------------------------------------------------------------------------

struct ScreenEffectDrawTest : GraphicsTest {
    void SetUp() override
    {
        GraphicsTest::SetUp();
        // The trig tables, frame targets and frame colors are set up before any effect is drawn.
        BuildTrigTables();
        CreateFrameTargets();
        MakeFrameColors();
        memset(ScreenEffects, 0, sizeof ScreenEffects);
        memset(EnemyRecords, 0, sizeof EnemyRecords);
        memset(GaugeSlots, 0, sizeof GaugeSlots);
        memset(&SpecialState, 0, sizeof SpecialState);
        // With the camera at (100, 50), the default spawn point (300, 250) lands on screen at
        // (200, 200).
        CameraX = 100;
        CameraY = 50;
        G_TIME = 10;
        SlowMotion = SlowMotionPhase = 0;
        ScreenShakeCounter = 0;
        StageNumber = 0;
        water = 0;
        SetRenderTarget(WorkTargetA);
        TestTraceDraws(1);
    }
    void TearDown() override
    {
        TestTraceDraws(0);
        memset(ScreenEffects, 0, sizeof ScreenEffects);
        water = 0;
        G_TIME = 0;
        CameraX = CameraY = 0;
        GraphicsTest::TearDown();
    }
    static void Spawn(uint8_t kind, int timer, float x = 300, float y = 250)
    {
        SpawnScreenEffect(x, y, kind, timer);
    }
    // Runs one pass with tracing on and keeps every traced entry except filter images, so counts
    // and indices refer to draws only.
    static std::vector<DrawTraceEntry> Draw(int pass)
    {
        TestTraceDraws(1);
        DrawScreenEffects(pass);
        std::vector<DrawTraceEntry> out;
        for (int i = 0; i < TestCountTracedDraws(); i++) {
            const DrawTraceEntry* e = TestTracedDraw(i);
            if (e->operation != TraceFilterImage) out.push_back(*e);
        }
        return out;
    }
    // Counts the entries of one trace operation.
    static int CountOf(const std::vector<DrawTraceEntry>& draws, int operation)
    {
        int n = 0;
        for (const DrawTraceEntry& d : draws) n += d.operation == operation;
        return n;
    }
    // The x of the first vertex of traced draw k: for a lens, the radius it starts at.
    static float FirstVertexX(int k)
    {
        // Reads vertices by raw trace index and gives -1 when the draw has none.
        int count = 0;
        const TracedVertex* v = TestTracedVertices(k, &count);
        return count > 0 ? v[0].x : -1.0f;
    }
};

// Full-frame warps: the kind, the pass and the blend of each.
TEST_F(ScreenEffectDrawTest, FullFrameWarpsDrawInTheirPass)
{
    // Each kind draws one indexed primitive with BlendAlpha at the row's alpha in its own pass and
    // nothing in the other pass. Pass 0 reads StageTarget and pass 1 reads WorkTargetA.
    // TremorShort and RedFade are the two pass-1 kinds here.
    struct Case {
        uint8_t kind;
        int timer;
        int pass;
        int alpha;
    } cases[] = {
        {ScreenEffectSwayX, 100, 0, 192},       {ScreenEffectPinch, 100, 0, 224},
        {ScreenEffectTremor, 60, 0, 224},       {ScreenEffectTremorRise, 60, 0, 255},
        {ScreenEffectFlashTremor, 10, 0, 224},  {ScreenEffectTremorShort, 30, 1, 224},
        {ScreenEffectRedFade, 160, 1, 224},     {ScreenEffectColumn, 9999, 0, 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        memset(ScreenEffects, 0, sizeof ScreenEffects);
        Spawn(c.kind, c.timer);
        std::vector<DrawTraceEntry> own = Draw(c.pass);
        ASSERT_EQ(CountOf(own, TraceDrawPrimitivesIndexed), 1);
        EXPECT_EQ(own[0].image, c.pass == 0 ? StageTarget : WorkTargetA);
        EXPECT_EQ(own[0].blendMode, BlendAlpha);
        EXPECT_EQ(own[0].blendParameter, c.alpha);
        EXPECT_TRUE(Draw(1 - c.pass).empty());
    }
}

TEST_F(ScreenEffectDrawTest, ShockRingLensAndCirclesByTimer)
{
    // Phase group 0 keeps the lens. At timer 70 there are two lens primitives, starting at radius
    // 160 and at radius 74, and one unfilled circle of scale 68 - (76 - 70) / 3 = 66.
    EnemyRecords[0].phaseGroup = 0;
    Spawn(ScreenEffectShockRing, 70);   // t 70: q = 1
    std::vector<DrawTraceEntry> zero = Draw(0);
    ASSERT_EQ(CountOf(zero, TraceDrawPrimitivesIndexed), 2);
    // The lens's ring starts at the outer radius 160 about the point on screen (200, 200).
    EXPECT_FLOAT_EQ(FirstVertexX(0), 200.0f + 160.0f);
    EXPECT_FLOAT_EQ(FirstVertexX(1), 200.0f + 74.0f);
    ASSERT_EQ(CountOf(zero, TraceDrawCircleShape), 1);
    EXPECT_EQ(zero.back().scale, 68 - (76 - 70) / 3);
    EXPECT_EQ(zero.back().filled, 0);
    // Phase group 1: no lens, but the circle.
    EnemyRecords[0].phaseGroup = 1;
    zero = Draw(0);
    EXPECT_EQ(CountOf(zero, TraceDrawPrimitivesIndexed), 0);
    EXPECT_EQ(CountOf(zero, TraceDrawCircleShape), 1);
    // Pass 1 while young: the jittered core, a filled circle and four rings.
    std::vector<DrawTraceEntry> one = Draw(1);
    EXPECT_EQ(CountOf(one, TraceDrawPrimitivesIndexed), 2);
    EXPECT_EQ(CountOf(one, TraceDrawCircleShape), 5);
    // In its last 12 ticks the core shrinks with the timer.
    ScreenEffects[0].timer = 10;
    one = Draw(1);
    bool shrunk = false;
    for (const DrawTraceEntry& d : one)
        if (d.operation == TraceDrawCircleShape && d.filled && d.scale == 60) shrunk = true;
    EXPECT_TRUE(shrunk);
}

TEST_F(ScreenEffectDrawTest, BurstsWaitAFrameAndLensOnlyWhileStrong)
{
    for (uint8_t kind : {ScreenEffectBurst, ScreenEffectBurstWide}) {
        SCOPED_TRACE(kind);
        memset(ScreenEffects, 0, sizeof ScreenEffects);
        // A burst spawned at 24 draws nothing in pass 0. At 20 it lenses with an outer radius of
        // 160, or 190 for the wide kind, and at 12 the lens is gone.
        Spawn(kind, 24);
        EXPECT_TRUE(Draw(0).empty());
        ScreenEffects[0].timer = 20;
        std::vector<DrawTraceEntry> zero = Draw(0);
        ASSERT_EQ(CountOf(zero, TraceDrawPrimitivesIndexed), 2);
        EXPECT_FLOAT_EQ(FirstVertexX(0), 200.0f + (kind == ScreenEffectBurst ? 160.0f : 190.0f));
        ScreenEffects[0].timer = 12;
        EXPECT_TRUE(Draw(0).empty());
    }
}

TEST_F(ScreenEffectDrawTest, WaterBandIsClippedBelowTheSurface)
{
    // Layer 10 gets a 64 by 16 image as the strip's picture for this test only, and it is deleted
    // at the end.
    BackgroundLayers[10] = {CreateImage(64, 16, 1), 64, 16};
    SetDrawTint(255, 255, 255);
    Spawn(ScreenEffectWater, 100);
    // The band's primitive is clipped from row 266 down, and the stretched strip's y is 252.
    water = 300;   // the row 16 px below it is screen row 300 + 16 - 50 = 266
    std::vector<DrawTraceEntry> one = Draw(1);
    ASSERT_EQ(CountOf(one, TraceDrawPrimitivesIndexed), 1);
    EXPECT_EQ(one[0].clipY1, 266);
    ASSERT_EQ(CountOf(one, TraceDrawImageStretched), 1);
    EXPECT_EQ(one[1].y[0], 252.0f);
    // With the surface below the screen only the strip is drawn, and special state 10 suppresses
    // both.
    water = 600;   // below the screen: only the strip
    one = Draw(1);
    EXPECT_EQ(CountOf(one, TraceDrawPrimitivesIndexed), 0);
    EXPECT_EQ(CountOf(one, TraceDrawImageStretched), 1);
    SpecialState.active = 1;
    SpecialState.type = 10;
    EXPECT_TRUE(Draw(1).empty());
    DeleteImage(BackgroundLayers[10].handle);
    BackgroundLayers[10] = {};
}

TEST_F(ScreenEffectDrawTest, RedDissolveNeedsItsPattern)
{
    Spawn(ScreenEffectRedDissolve, 30);
    // The red dissolve draws only when DissolveImages[2] is a real image. The fill cell and
    // dissolve slot are saved and restored around the test.
    int kept = DissolveImages[2];
    ImageCell fill = SpriteSheetTable[Sheet_fill][0];
    SpriteSheetTable[Sheet_fill][0] = {CreateImage(800, 450, 1), 800, 450};
    DissolveImages[2] = -1;
    EXPECT_EQ(CountOf(Draw(1), TraceDrawImageDissolve), 0);
    DissolveImages[2] = CreateImage(800, 450, 1);
    EXPECT_EQ(CountOf(Draw(1), TraceDrawImageDissolve), 1);
    DeleteImage(DissolveImages[2]);
    DeleteImage(SpriteSheetTable[Sheet_fill][0].handle);
    DissolveImages[2] = kept;
    SpriteSheetTable[Sheet_fill][0] = fill;
}

TEST_F(ScreenEffectDrawTest, BlackoutGoesDarkThenFlashesWhite)
{
    // The blackout is checked at five points as its timer falls from 420. At 300 there is only the
    // warp. At 250 a black multiply box joins it. At 100 the box is alone, and by 34 it has turned
    // into an additive white box.
    struct Case {
        int timer;
        int warps;
        int boxes;
        int blend;
        unsigned int color;
    } cases[] = {
        {300, 1, 0, BlendAlpha, 0},
        {250, 1, 1, BlendMultiplyMasked, ColorBlack},
        {100, 0, 1, BlendMultiplyMasked, ColorBlack},
        {34, 0, 1, BlendAdd, ColorWhite},
        {16, 0, 1, BlendAdd, ColorWhite},
    };
    Spawn(ScreenEffectBlackout, 420);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        ScreenEffects[0].timer = c.timer;
        std::vector<DrawTraceEntry> one = Draw(1);
        EXPECT_EQ(CountOf(one, TraceDrawPrimitivesIndexed), c.warps);
        EXPECT_EQ(CountOf(one, TraceDrawRectangle), c.boxes);
        if (c.boxes == 0) continue;
        EXPECT_EQ(one.back().blendMode, c.blend);
        EXPECT_EQ(one.back().color, c.color);
    }
}

TEST_F(ScreenEffectDrawTest, SidePanelsShakeBothSidesUnderAGlow)
{
    // The two grids start near x 0 and x 520, within the shake allowance of 8 pixels.
    Spawn(ScreenEffectSidePanels, 9000);
    std::vector<DrawTraceEntry> one = Draw(1);
    EXPECT_EQ(CountOf(one, TraceDrawPrimitivesIndexed), 2);
    // Each grid covers its side, shaken by up to the warp's amount.
    EXPECT_NEAR(FirstVertexX(0), 140.0f - 140.0f, 8.0f);
    EXPECT_NEAR(FirstVertexX(1), 660.0f - 140.0f, 8.0f);
}

// Pass 0 distorts the stage picture, pass 1 the world picture.
TEST_F(ScreenEffectDrawTest, EachPassReadsItsOwnPicture)
{
    // StageTarget gets vertical black and white stripes 16 px wide, and WorkTargetA is filled
    // green, so the colour of any output pixel shows which picture a pass sampled.
    Picture bars = MakeSolidPicture(800, 450, 0, 0, 0, 255);
    for (int y = 0; y < 450; y++)
        for (int x = 0; x < 800; x++)
            if ((x / 16) % 2) memset(bars.At(x, y), 255, 4);
    int stripes = LoadPicture("stripes.png", EncodePng(bars));
    SetRenderTarget(StageTarget);
    SetBlendMode(BlendNone, 255);
    DrawImage(0, 0, stripes, 0);
    SetRenderTarget(WorkTargetA);
    DrawRectangle(0, 0, 800, 450, MakeColor(0, 255, 0), 1);
    Spawn(ScreenEffectSwayX, 100);
    int out = CreateRenderTarget(800, 450, 0);
    SetRenderTarget(out);
    ClearRenderTarget();
    G_TIME = 20;
    DrawScreenEffects(0);
    Picture source = ReadAll(StageTarget, 800, 450);
    Picture swayed = ReadAll(out, 800, 450);
    int samples = 0, moved = 0, grey = 0, bright = 0;
    // One sample every 7 pixels along row 225 gives 115 samples.
    for (int x = 0; x < 800; x += 7, samples++) {
        const uint8_t* s = source.At(x, 225);
        const uint8_t* d = swayed.At(x, 225);
        moved += abs(s[0] - d[0]) > 96;
        grey += abs(d[0] - d[1]) < 8 && abs(d[1] - d[2]) < 8;
        bright += d[0] > 100;
    }
    EXPECT_GT(moved, 5);   // the stripes sway
    // Yet every pixel is the stage picture's, none the world picture's green.
    EXPECT_EQ(grey, samples);
    EXPECT_GT(bright, 10);
    memset(ScreenEffects, 0, sizeof ScreenEffects);
    // The pass-1 tremor's output at the centre is green with little red, so pass 1 reads
    // WorkTargetA.
    Spawn(ScreenEffectTremorShort, 30);
    ClearRenderTarget();
    DrawScreenEffects(1);
    std::vector<uint8_t> p = Pixel(out, 400, 225);
    EXPECT_GT(p[1], 150);
    EXPECT_LT(p[0], 60);
    DeleteImage(out);
}

}  // namespace
