/*
 * Checks the draw passes for ambient records, pickup orbs, the player layer, the locked enemy's
 * life bar and the equipment pop-ups by recording each draw through the layer fixture's trace and
 * comparing images, tints, blend modes and vertex positions. Each fixture gives the sheets its
 * draws need in SetUp and puts the globals a pass reads into a known state. A test then calls
 * Trace to start recording, runs one pass and reads Draws or DrawsOf. Case tables list the inputs
 * beside the expected draw counts or values, so one loop covers each pass's thresholds.
 */
#include <algorithm>
#include <cmath>
#include "render/frame_passes.h"
#include "tests/render/layer_fixture.h"

namespace {

struct ActorLayersTest : LayerTest {
    void SetUp() override
    {
        LayerTest::SetUp();
        // The ambient and orb draws below are matched through Cell on these sheets, so each sheet
        // is given images before any test runs.
        for (int sheet : {Sheet_p_ef_22, Sheet_p_ef_30, Sheet_e_ef_16, Sheet_e_ef_53, Sheet_e_ef_92, Sheet_e_ef_103,
                          Sheet_e_ef_109, Sheet_spbg_04, Sheet_p_ef_24, Sheet_p_ef_11})
            Give(sheet);
    }
    // The whole slot is reset before type, active, life and position (300, 200) are set, so fields
    // such as lifeTotal or param left by an earlier case start at zero; the type is
    // AmbientTypeBase plus the kind.
    static EffectRecord& Ambient(int index, int kind, int life)
    {
        EffectRecord& e = AmbientEffects[index];
        e = {};
        e.type = (uint16_t)(AmbientTypeBase + kind);
        e.active = 1;
        e.life = life;
        e.x = 300;
        e.y = 200;
        return e;
    }
    // Starts a new trace and runs pass A for 0, or pass B for any other value, on layer 0,
    // returning how many draws were recorded.
    static int CountPass(int pass)
    {
        Trace();
        if (pass == 0) DrawAmbientPassA(0);
        else DrawAmbientPassB(0);
        return (int)Draws().size();
    }
};

// Pass A holds kinds 0, 5 and 7, pass B kinds 1 to 15 but 7; kind 5 shows in pass A during a
// declaration and in pass B on phase row 5, and a record is drawn only while active is exactly 1.
TEST_F(ActorLayersTest, AmbientPassesHoldTheirKindsAndOnlyActiveRecords)
{
    // row and phaseKind go to StartDeclaration; a phaseKind of -1 skips it, leaving the gauge
    // slots and phase table cleared.
    struct Case {
        int kind, life, row, phaseKind;
        bool inA, inB;
    } cases[] = {
        {0, 100, 0, 0, true, false},  {1, 12, 0, 0, false, true},   {2, 12, 0, 0, false, true},
        {3, 8000, 0, 0, false, true}, {4, 8000, 0, 0, false, true}, {5, 100, 5, 1, true, true},
        {5, 100, 4, 1, true, false},  {5, 100, 5, 0, false, true},  {5, 100, 0, -1, false, false},
        {6, 7000, 0, 0, false, true}, {7, 100, 0, 0, true, false},  {8, 12, 0, 0, false, true},
        {9, 8000, 0, 0, false, true}, {10, 100, 3, 0, false, true}, {10, 100, 0, -1, false, false},
        {11, 4, 0, 0, false, true},   {12, 100, 0, 0, false, true}, {13, 10, 0, 0, false, true},
        {14, 50, 0, 0, false, true},  {15, 50, 0, 0, false, true},
    };
    for (const Case& c : cases) {
        memset(GaugeSlots, 0, sizeof GaugeSlots);
        memset(BossPhaseTable, 0, sizeof BossPhaseTable);
        if (c.phaseKind >= 0) StartDeclaration(c.row, c.phaseKind);
        // The record sits in slot 7 with param 1; after both passes its active is set to 2, and
        // then neither pass may draw it.
        Ambient(7, c.kind, c.life).param = 1;
        EXPECT_EQ(CountPass(0) > 0, c.inA) << "kind " << c.kind << " row " << c.row;
        EXPECT_EQ(CountPass(1) > 0, c.inB) << "kind " << c.kind << " row " << c.row;
        AmbientEffects[7].active = 2;
        EXPECT_EQ(CountPass(0) + CountPass(1), 0) << "kind " << c.kind << " with active 2";
    }
}

// The envelopes: in over the first frames, a flicker around the peak, out over the last ones.
TEST_F(ActorLayersTest, AmbientEnvelopesFollowTheRecordsLife)
{
    // blends lists the expected blend parameter of each draw in order, empty when nothing is
    // drawn; 61 + 103 % 7 is 66, and the deep mote expects 146 twice.
    struct Case {
        const char* name;
        int kind, life, lifeTotal, pass;
        float y;
        std::vector<int> blends;
    } cases[] = {
        {"mote arriving", 0, 170, 0, 0, 200, {21}},
        {"mote holding", 0, 100, 0, 0, 3, {61 + 103 % 7}},
        {"mote leaving", 0, 30, 0, 0, 200, {32}},
        {"ember leaving", 7, 30, 0, 0, 200, {96, 16}},
        {"red ember", 7, 170, 1, 0, 200, {21}},
        {"drift arriving", 5, 280, 0, 0, 200, {80}},
        {"drift holding", 5, 150, 0, 0, 200, {160}},
        {"drift leaving", 5, 20, 0, 0, 200, {80}},
        {"drift too young", 5, 301, 0, 0, 200, {}},
        {"deep mote", 10, 100, 0, 1, 3, {141 + 103 % 7, 141 + 103 % 7}},
    };
    // One declaration on row 5 covers all cases, since kind 5 is shown in pass A only during a
    // declaration.
    StartDeclaration(5, PhaseKindTimed);
    for (const Case& c : cases) {
        Ambient(0, c.kind, c.life).lifeTotal = (uint16_t)c.lifeTotal;
        AmbientEffects[0].y = c.y;
        Trace();
        if (c.pass == 0) DrawAmbientPassA(0);
        else DrawAmbientPassB(0);
        std::vector<int> blends;
        for (const DrawTraceEntry& d : Draws()) blends.push_back(d.blendParameter);
        EXPECT_EQ(blends, c.blends) << c.name;
    }
    // The ember's colour fades to red over its last 60 frames.
    Ambient(0, 7, 30);
    Trace();
    DrawAmbientPassA(0);
    ASSERT_FALSE(Draws().empty());
    EXPECT_EQ(Draws()[0].tintGreen, 127);
    EXPECT_EQ(Draws()[0].tintBlue, 127);
}

// The story actors' bands (the mark stands up, the hold lies flat) open over their first 24
// frames, hold their full thickness and close over their last 24: never thicker than the peak
// nor turned inside out, whatever the life.
TEST_F(ActorLayersTest, ActorBandsOpenHoldAndCloseWithinTheirPeak)
{
    // peak is the band's full thickness in pixels; its length is expected near 512 at every life.
    struct Case {
        const char* name;
        int kind;
        float peak;
    } cases[] = {
        {"mark", 14, 256},
        {"hold", 15, 192},
    };
    for (const Case& c : cases) {
        float previous = 0;
        // Life runs from 100 down to 1: above 76 the band opens, from 25 to 76 it holds the peak,
        // and below 25 it closes; previous carries the last thickness so each step is compared
        // with 1 px of slack.
        for (int life = 100; life >= 1; life--) {
            Ambient(0, c.kind, life);
            Trace();
            DrawAmbientPassB(0);
            std::vector<DrawTraceEntry> draws = Draws();
            // Each life draws exactly two things, and the band's quad is the first.
            ASSERT_EQ(draws.size(), 2u) << c.name << " at life " << life;
            const DrawTraceEntry& quad = draws[0];
            // The extent is taken over the four corners so the check holds whether the band stands
            // up or lies flat: thickness is the smaller side and length the larger.
            float left = std::min({quad.x[0], quad.x[1], quad.x[2], quad.x[3]});
            float right = std::max({quad.x[0], quad.x[1], quad.x[2], quad.x[3]});
            float top = std::min({quad.y[0], quad.y[1], quad.y[2], quad.y[3]});
            float bottom = std::max({quad.y[0], quad.y[1], quad.y[2], quad.y[3]});
            float thickness = std::min(right - left, bottom - top), length = std::max(right - left, bottom - top);
            EXPECT_NEAR(length, 512, 2) << c.name << " at life " << life;
            EXPECT_LE(thickness, c.peak + 1) << c.name << " at life " << life;
            if (life >= 25 && life <= 76) {
                EXPECT_NEAR(thickness, c.peak, 1) << c.name << " at life " << life;
            }
            if (life > 76) {
                EXPECT_GE(thickness + 1, previous) << c.name << " opening at life " << life;
            }
            if (life < 25) {
                EXPECT_LE(thickness, previous + 1) << c.name << " closing at life " << life;
            }
            if (life == 100) {
                EXPECT_LT(thickness, 4) << c.name << " at its start";
            }
            previous = thickness;
        }
    }
}

// The boss's picture arrives and leaves as red, green and blue copies pulled apart.
TEST_F(ActorLayersTest, BossPictureArrivesAndLeavesSplitIntoThreeColours)
{
    // The blend parameter is expected at (int)(20.0f / 30 * 224) = 149 at life 8980 and
    // (int)(10.0f / 16 * 224) = 140 at life 10; param 0 is expected to mirror all three copies.
    for (int life : {8980, 10}) {
        Ambient(0, 3, life).param = 0;
        Trace();
        DrawAmbientPassB(0);
        std::vector<DrawTraceEntry> d = DrawsOf(Cell(Sheet_e_ef_16, 0));
        ASSERT_EQ(d.size(), 3u) << life;
        // The copies come red, green, blue in that order, with red left of green and blue right of
        // it.
        int tints[3][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
        for (int k = 0; k < 3; k++) {
            EXPECT_EQ(d[k].tintRed, tints[k][0]);
            EXPECT_EQ(d[k].tintGreen, tints[k][1]);
            EXPECT_EQ(d[k].tintBlue, tints[k][2]);
            EXPECT_EQ(d[k].blendMode, BlendAdd);
            EXPECT_EQ(d[k].mirror, 1) << "param 0 mirrors";
        }
        EXPECT_LT(d[0].x[0], d[1].x[0]);
        EXPECT_GT(d[2].x[0], d[1].x[0]);
        EXPECT_EQ(d[0].blendParameter, life == 8980 ? (int)(20.0f / 30 * 224) : (int)(10.0f / 16 * 224));
    }
}

TEST_F(ActorLayersTest, OrbsOfTheTwoKindsDrawTrailCoreAndHaloAndBlinkWhenOld)
{
    // Kinds 2 and -1 are never drawn; at timer 3500 and 3502 the orb is drawn and at 3504 it is
    // not.
    struct Case {
        int kind, timer;
        bool drawn;
    } cases[] = {{0, 100, true}, {1, 100, true}, {2, 100, false}, {-1, 100, false},
                 {0, 3502, true}, {0, 3504, false}, {0, 3500, true}};
    for (const Case& c : cases) {
        memset(PickupOrbTable, 0, sizeof PickupOrbTable);
        PickupOrbRecord& orb = PickupOrbTable[9];
        orb.active = 1;
        orb.kind = (int16_t)c.kind;
        orb.timer = c.timer;
        // The core is expected at exactly (120, 85) from (120.7, 80.2), so the position is cut to
        // whole pixels and the core placed 5 px lower.
        orb.x = 120.7f;
        orb.y = 80.2f;
        Trace();
        DrawPickupOrbs(5);
        std::vector<DrawTraceEntry> d = Draws();
        if (!c.drawn) {
            EXPECT_TRUE(d.empty()) << c.kind << " " << c.timer;
            continue;
        }
        ASSERT_EQ(d.size(), 3u) << c.kind << " " << c.timer;
        EXPECT_EQ(d[0].image, Cell(Sheet_p_ef_24, 0));
        EXPECT_EQ(d[0].blendParameter, 160);
        EXPECT_EQ(d[1].image, Cell(Sheet_p_ef_11, 1));
        EXPECT_EQ(d[1].blendParameter, 224);
        EXPECT_FLOAT_EQ(d[1].x[0], 120);
        EXPECT_FLOAT_EQ(d[1].y[0], 85);
        EXPECT_EQ(d[2].image, Cell(Sheet_p_ef_11, 0));
        EXPECT_EQ(d[2].blendParameter, 128);
    }
}

struct PlayerDrawingTest : LayerTest {
    void SetUp() override
    {
        LayerTest::SetUp();
        // Each of the 8 actions by 12 cells gets its own 16x16 image, so IsBody can tell a body
        // draw by its handle alone.
        for (int a = 0; a < 8; a++)
            for (int c = 0; c < 12; c++) PlayerMotionImages[a][c] = {CreateImage(16, 16, 1), 16, 16};
        for (int sheet : {Sheet_p_ef_19, Sheet_p_ef_22, Sheet_spef_00, Sheet_p_ef_47, Sheet_p_ef_02, Sheet_p_ef_18,
                          Sheet_emo01})
            Give(sheet);
        Player.state = PlayerStateStand;
        Player.x = 400;
        Player.y = 300;
        Player.facing = 1;
        Player.LIFE = 500;
        // Entries get distinct x (100 + e), y 200, action PMOV and pose e % 8, so each after-image
        // can be traced back to the entry it came from.
        for (int e = 0; e < PlayerHistoryLength; e++) {
            Player.px[e] = 100.0f + e;
            Player.py[e] = 200.0f;
            Player.actionHistory[e] = PlayerActionPMOV;
            Player.poseHistory[e] = (uint8_t)(e % 8);
        }
    }
    static bool IsBody(const DrawTraceEntry& d)
    {
        for (int a = 0; a < 8; a++)
            for (int c = 0; c < 12; c++)
                if (d.image == PlayerMotionImages[a][c].handle) return true;
        return false;
    }
    static std::vector<DrawTraceEntry> BodyDraws()
    {
        std::vector<DrawTraceEntry> out;
        for (const DrawTraceEntry& d : Draws())
            if (IsBody(d)) out.push_back(d);
        return out;
    }
};

// Eight copies from the oldest kept entry to the newest, the newest strongest; a dash copy turns
// about its centre. The grab hold blacks out the body alone.
TEST_F(PlayerDrawingTest, AfterImagesComeFromTheHistoryOldestFirstAndTheGrabBlacksOutOnlyTheBody)
{
    Player.trailAlways = 1;
    Player.actionHistory[7] = PlayerActionPBST;
    Trace();
    DrawPlayerLayer(0, 1);
    std::vector<DrawTraceEntry> d = BodyDraws();
    ASSERT_EQ(d.size(), 9u);
    for (int k = 0; k < 8; k++) {
        // Copy k comes from entry 31 - 4k (31, 27 ... 3) with blend 3 + 12k, from 3 for the oldest
        // up to 87 for the newest; entry 7 is the PBST one set above and is drawn rotated at y
        // 188, 12 px above the history's 200.
        int entry = 31 - 4 * k;
        EXPECT_EQ(d[k].blendMode, BlendAlpha);
        EXPECT_EQ(d[k].blendParameter, 3 + 12 * k);
        EXPECT_EQ(d[k].tintRed, 160);
        EXPECT_EQ(d[k].tintGreen, 192);
        if (entry == 7) {
            EXPECT_EQ(d[k].operation, TraceDrawImageRotated);
            EXPECT_EQ(d[k].image, PlayerMotionImages[PlayerActionPBST][7].handle);
            EXPECT_FLOAT_EQ(d[k].y[0], 188);
        } else {
            EXPECT_EQ(d[k].image, PlayerMotionImages[PlayerActionPMOV][entry % 8].handle) << entry;
            EXPECT_FLOAT_EQ(d[k].x[0], 100.0f + entry);
        }
    }
    // The ninth body draw is the grab's black copy with no blending; only this test passes 1 as
    // the layer call's second argument.
    EXPECT_EQ(d[8].tintRed, 0);
    EXPECT_EQ(d[8].tintGreen, 0);
    EXPECT_EQ(d[8].tintBlue, 0);
    EXPECT_EQ(d[8].blendMode, BlendNone);
}

// A hidden body keeps only the dash streak, the aim (and the pop-ups, drawn by their own pass).
TEST_F(PlayerDrawingTest, HiddenBodyKeepsOnlyTheStreakAndTheAim)
{
    // Every other feature is switched on, so the exact list proves a hidden body keeps only three
    // draws; Player.frame must also stay 6.
    Player.hidden = 1;
    Player.trailAlways = 1;
    Player.ringAura = 1;
    Player.switchBonusTime = 10;
    Player.escape = 20;
    Player.skillStance = 1;
    Player.skill = 64;
    Player.state = PlayerStateDash;
    Player.dashKind = 7;
    Player.jumpf = 1;
    Player.time = 10;
    Player.frame = 6;
    Trace();
    DrawPlayerLayer(0, 0);
    std::vector<int> images;
    for (const DrawTraceEntry& d : Draws()) images.push_back(d.image);
    int streak = Cell(Sheet_p_ef_22, (G_TIME / 4) % 3);
    std::vector<int> expected = {streak, Cell(Sheet_spef_00, (G_TIME / 2) % 8), Cell(Sheet_p_ef_19, (G_TIME / 4) % 3)};
    EXPECT_EQ(images, expected);
    EXPECT_EQ(Player.frame, 6);
}

// The crackle's strength divides in whole numbers: at 3 the outer ring keeps radius 120 on both
// edges while the middle one spreads to 119..121; jitter 2 and 3 move every point by -1.
TEST_F(PlayerDrawingTest, CrackleRingsUseWholeNumberDivisions)
{
    // With escape 3 the rings are the p_ef_47 cell 0 draws, found by index so their vertices can
    // be read; distances are measured from (299, 199), 1 px left of Player.x and 13 px above
    // Player.y.
    Player.escape = 3;
    Player.x = 300;
    Player.y = 212;
    Trace();
    DrawPlayerLayer(0, 0);
    std::vector<int> rings;
    for (int i = 0; i < TestCountTracedDraws(); i++)
        if (TestTracedDraw(i)->image == Cell(Sheet_p_ef_47, 0)) rings.push_back(i);
    ASSERT_EQ(rings.size(), 3u);
    const float expected[3][2] = {{120, 120}, {119, 121}, {120, 120}};
    for (int r = 0; r < 3; r++) {
        int count = 0;
        const TracedVertex* v = TestTracedVertices(rings[r], &count);
        ASSERT_GT(count, 0);
        float low = 1e9f, high = 0;
        for (int i = 0; i < count; i++) {
            float dist = std::hypot(v[i].x - 299, v[i].y - 199);
            low = std::min(low, dist);
            high = std::max(high, dist);
        }
        EXPECT_NEAR(low, expected[r][0], 0.01) << r;
        EXPECT_NEAR(high, expected[r][1], 0.01) << r;
    }
    EXPECT_EQ(TestTracedDraw(rings[0])->blendMode, BlendMultiplyMasked);
    EXPECT_EQ(TestTracedDraw(rings[2])->blendParameter, 28);
}

// The ring aura tells the life by its colour; it fades in from timer 630 unless a stage clear or
// the post-boss talk runs.
TEST_F(PlayerDrawingTest, RingAuraTintFollowsLifeAndFadesInFromItsTimer)
{
    // Lives 99, 249 and 399 give the red-to-yellow tints and 400 green; with the aura off, timer
    // 645 (15 past 630) expects blend 24, half the full 48, while timer 660, a stage clear or
    // scenario part 3 draws nothing; blend -1 marks no draw.
    struct Case {
        int life, ringAura, timer, clear, part;
        int blend, red, green;
    } cases[] = {
        {99, 1, 0, 0, 0, 48, 255, 16},    {249, 1, 0, 0, 0, 48, 255, 118}, {399, 1, 0, 0, 0, 48, 224, 222},
        {400, 1, 0, 0, 0, 48, 0, 255},    {400, 0, 645, 0, 0, 24, 0, 255}, {400, 0, 660, 0, 0, -1, 0, 0},
        {400, 0, 645, 1, 0, -1, 0, 0},    {400, 0, 645, 0, 3, -1, 0, 0},
    };
    for (const Case& c : cases) {
        Player.LIFE = (int16_t)c.life;
        Player.ringAura = (uint8_t)c.ringAura;
        Player.ringAuraTimer = (uint16_t)c.timer;
        StageClearTimer = c.clear;
        ScenarioPart = c.part;
        Trace();
        DrawPlayerLayer(0, 0);
        std::vector<DrawTraceEntry> d = DrawsOf(Cell(Sheet_p_ef_18, 0));
        if (c.blend < 0) {
            EXPECT_TRUE(d.empty()) << c.life << " " << c.timer;
            continue;
        }
        ASSERT_EQ(d.size(), 1u) << c.life;
        EXPECT_EQ(d[0].blendParameter, c.blend);
        EXPECT_EQ(d[0].tintRed, c.red);
        EXPECT_EQ(d[0].tintGreen, c.green);
    }
}

TEST_F(PlayerDrawingTest, TargetAuraNeedsTouchGroundMeterAndAGimmickOrGauge)
{
    // Each false case breaks one condition of the first true one: no touch, jumpf set, meter 99,
    // or no gimmick with a gauge of only 499; a gauge of 500 stands in for the gimmick.
    struct Case {
        int touch, jumpf, meter, gimmick, gauge;
        bool shown;
    } cases[] = {{1, 0, 100, 1, 0, true},  {1, 0, 100, 0, 500, true}, {1, 0, 100, 0, 499, false},
                 {0, 0, 100, 1, 0, false}, {1, 1, 100, 1, 0, false},  {1, 0, 99, 1, 0, false}};
    for (const Case& c : cases) {
        Player.targetTouch = (uint8_t)c.touch;
        Player.jumpf = (uint8_t)c.jumpf;
        PlayerMeter = (uint16_t)c.meter;
        Player.targetIsGimmick = (uint8_t)c.gimmick;
        SkillGauge = (uint16_t)c.gauge;
        Player.targetTouchTime = 30;
        Trace();
        DrawPlayerLayer(0, 0);
        EXPECT_EQ(DrawsOf(Cell(Sheet_p_ef_02, 0)).size(), c.shown ? 4u : 0u);
        std::vector<DrawTraceEntry> emote = DrawsOf(Cell(Sheet_emo01, 5));
        EXPECT_EQ(emote.size(), c.shown ? 1u : 0u);
    }
}

struct LockedBarTest : LayerTest {};

// The bar is for ordinary enemies: a boss battle hides it, and a broken record or life draws an
// empty bar, never beyond its 80 pixels.
TEST_F(LockedBarTest, BarHiddenInBossBattlesAndHeldWithinItsLength)
{
    // The third box is the yellow life box, 80 px when full: life 50 of 100 gives 40, a negative
    // life or a lifeMax of 0 gives 0, and life 500 is held at 80; locks 999 and 70 draw nothing.
    struct Case {
        int locked, battle, life, lifeMax;
        int rows;        // boxes drawn
        int width;       // of the yellow life box, -1 when it has none
    } cases[] = {{3, 0, 50, 100, 4, 40}, {3, 1, 50, 100, 0, -1}, {999, 0, 50, 100, 0, -1},
                 {70, 0, 50, 100, 0, -1}, {3, 0, -30, 100, 4, 0},  {3, 0, 50, 0, 4, 0},
                 {3, 0, 500, 100, 4, 80}};
    for (const Case& c : cases) {
        LockedEnemy = (uint16_t)c.locked;
        BOSS_BATTLETIME = c.battle;
        EnemyRecords[3].E_X = 200;
        EnemyRecords[3].E_Y = 300;
        EnemyRecords[3].E_LIFE = (int16_t)c.life;
        EnemyRecords[3].lifeMax = (int16_t)c.lifeMax;
        Trace();
        DrawLockedEnemyLifeBar(0);
        std::vector<DrawTraceEntry> d = Draws();
        ASSERT_EQ((int)d.size(), c.rows) << c.locked << " " << c.life;
        if (c.width >= 0) {
            EXPECT_FLOAT_EQ(d[2].x[1] - d[2].x[0], (float)c.width) << c.life;
        }
    }
}

struct PopupTest : LayerTest {
    void SetUp() override
    {
        LayerTest::SetUp();
        for (int sheet : {Sheet_style00, Sheet_style01, Sheet_style02, Sheet_status04, Sheet_font_26}) Give(sheet);
        Player.x = 400;
        Player.y = 300;
    }
};

// Over its 48 frames the slot pop-up spins two rings in, drops the icon in and frames it; the
// window pop-up turns its label in while shown and back out after.
TEST_F(PopupTest, SlotAndWindowPopupsFollowTheirTimers)
{
    // d is slotShowTime; the ring alpha runs 48, 96, 60, 24 at 44, 36, 20, 8, the icon is 6 px low
    // only at 44, and the flash turns additive at 8.
    struct Case {
        int d;
        int ringAlpha, iconDrop, flashBlend, flashParameter;
    } cases[] = {{44, 48, 6, BlendAlpha, 74}, {36, 96, 0, BlendAlpha, 224}, {20, 60, 0, BlendAlpha, 224},
                 {8, 24, 0, BlendAdd, 112}};
    for (const Case& c : cases) {
        Player.slotShowTime = (int16_t)c.d;
        Player.slot = 1;
        Trace();
        DrawEquipmentPopups();
        std::vector<DrawTraceEntry> rings = DrawsOf(Cell(Sheet_style00, 0));
        ASSERT_EQ(rings.size(), 2u) << c.d;
        EXPECT_EQ(rings[0].blendParameter, c.ringAlpha) << c.d;
        std::vector<DrawTraceEntry> icon = DrawsOf(Cell(Sheet_status04, 1));
        ASSERT_EQ(icon.size(), 2u) << c.d;
        // The icon is expected at x 401 and y 212 plus the drop, 1 px right of and 88 px above the
        // player's (400, 300).
        EXPECT_FLOAT_EQ(icon[0].x[0], 401);
        EXPECT_FLOAT_EQ(icon[0].y[0], 212.0f + c.iconDrop) << c.d;
        std::vector<DrawTraceEntry> flash = DrawsOf(Cell(Sheet_style01, 0));
        ASSERT_EQ(flash.size(), 1u);
        EXPECT_EQ(flash[0].blendMode, c.flashBlend) << c.d;
        EXPECT_EQ(flash[0].blendParameter, c.flashParameter) << c.d;
    }
    Player.slotShowTime = 0;
    // At window timer 3 the label is expected at scale 1.3 and alpha 144 while shown, and at 1.9
    // and 48 after; a timer of 0 draws no label.
    for (int shown : {1, 0}) {
        Player.windowPopupShown = (uint8_t)shown;
        Player.windowPopupTimer = 3;
        Trace();
        DrawEquipmentPopups();
        std::vector<DrawTraceEntry> label = DrawsOf(Cell(Sheet_font_26, 0));
        ASSERT_EQ(label.size(), 2u);
        EXPECT_DOUBLE_EQ(label[0].scale, shown ? 1.3 : 1.9) << shown;
        EXPECT_EQ(label[0].blendParameter, shown ? 144 : 48) << shown;
    }
    Player.windowPopupTimer = 0;
    Trace();
    DrawEquipmentPopups();
    EXPECT_TRUE(DrawsOf(Cell(Sheet_font_26, 0)).empty());
}

}   // namespace
