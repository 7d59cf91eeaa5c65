/*
 * Checks the phase overlay, water, foreground and late-overlay passes by setting global state,
 * running one draw function and comparing what it traced or drew. Three fixtures built on
 * LayerTest give the sheets each group of passes draws from. Most tests walk a table of cases,
 * writing globals such as StageNumber, GaugeSlots, SpecialState or EnemyRecords, then calling
 * Trace, the pass, and Draws or Filters. The cases share these globals, so each row sets every
 * field it relies on, and several clear GaugeSlots first so a spell slot from one row cannot reach
 * the next. One test reads pixels from a render target instead of the trace.
 */
#include <cmath>
#include "platform/image_effects.h"
#include "render/frame_passes.h"
#include "tests/render/layer_fixture.h"

namespace {

struct PhaseOverlaysTest : LayerTest {
    void SetUp() override
    {
        LayerTest::SetUp();
        // Every sheet that the special-state tints, phase backdrops, row-4 backdrop and boss auras
        // are checked against goes through Give here, before any test draws.
        for (int sheet : {Sheet_wheather_01, Sheet_e_ef_25, Sheet_spbg_00, Sheet_spbg_01, Sheet_spbg_02, Sheet_spbg_03,
                          Sheet_spbg_05, Sheet_spbg_06, Sheet_spbg_07, Sheet_e_ef_54, Sheet_e_ef_57, Sheet_e_ef_58,
                          Sheet_tenkei06, Sheet_p_ef_17, Sheet_e_ef_09, Sheet_e_ef_08, Sheet_e_ef_94, Sheet_e_ef_95})
            Give(sheet);
    }
    // Puts SpecialState into an active run of the given kind. Time 100 of 300 is past the fade-in
    // that the end of SpecialStateTintsByKind exercises at time 8, so the table rows see each
    // kind's full strength.
    static void RunSpecialState(int kind)
    {
        SpecialState.active = 1;
        SpecialState.type = (uint8_t)kind;
        SpecialState.time = 100;
        SpecialState.duration = 300;
    }
};

// Each kind with a row darkens the stage picture its own way; the others leave it alone.
TEST_F(PhaseOverlaysTest, SpecialStateTintsByKind)
{
    // A row gives the expected blend and strength of the first rectangle and how many draws there
    // are in all. A blend of -1 with 0 draws marks a kind that leaves the picture alone (2, 22 and
    // 40 here). Kinds 15 and 18 draw three times.
    struct Case {
        int kind;
        int blend, strength, draws;
    } cases[] = {{0, BlendAlpha, 96, 1},          {1, BlendAlpha, 96, 1},  {2, -1, 0, 0},
                 {4, BlendAlpha, 32, 1},          {10, BlendAlpha, 96, 1}, {13, BlendMultiplyMasked, 96, 1},
                 {15, BlendAlpha, 64, 3},         {17, BlendAlpha, 140, 1}, {18, BlendAlpha, 64, 3},
                 {21, BlendAlpha, 96, 1},         {22, -1, 0, 0},          {40, -1, 0, 0}};
    for (const Case& c : cases) {
        RunSpecialState(c.kind);
        Trace();
        DrawSpecialStateTints(0);
        std::vector<DrawTraceEntry> d = Draws();
        ASSERT_EQ((int)d.size(), c.draws) << c.kind;
        // Kinds with no draws have no first entry to inspect.
        if (c.draws == 0) continue;
        EXPECT_EQ(d[0].operation, TraceDrawRectangle);
        EXPECT_EQ(d[0].blendMode, c.blend) << c.kind;
        EXPECT_EQ(d[0].blendParameter, c.strength) << c.kind;
    }
    // Over the state's first ticks the tint fades in.
    RunSpecialState(0);
    // Eight ticks in, kind 0 gives 24, a quarter of the 96 it reaches at time 100.
    SpecialState.time = 8;
    Trace();
    DrawSpecialStateTints(0);
    EXPECT_EQ(Draws()[0].blendParameter, 24);
}

// The first filter run tells the branch: the spell's (16, 16), a declaration's by stage, or none
// for the boss's own overlays; the spell gives way once the boss's hit reaction takes the screen.
TEST_F(PhaseOverlaysTest, SpellBeforeDeclarationBeforeBossState)
{
    // A row gives the inputs to the branch and what the first mono filter should carry. The spell
    // cases differ only in BossTalkTimer: 53 keeps the spell's 16, and 54 falls back to the
    // declaration's -12. Stage 6 and stage 9 have no filter even with a declaration. blackBox
    // expects a BlendNone black rectangle, and only the defeated-boss row inside a battle sets it.
    struct Case {
        const char* name;
        int spell, talk, declarationKind, stage, battle, defeat;
        int monoCb;   // first filter's first parameter, 999 for no filter
        bool blackBox;
    } cases[] = {
        {"spell", 1, 53, 1, 0, 1, 0, 16, false},
        {"spell gives way", 1, 54, 1, 0, 1, 0, -12, false},
        {"declaration", 0, 0, 1, 0, 1, 0, -12, false},
        {"plain row", 0, 0, 0, 0, 1, 0, 999, false},
        {"stage 1", 0, 0, 2, 1, 1, 0, 32, false},
        {"stage 6 has none", 0, 0, 1, 6, 1, 0, 999, false},
        {"prologue has none", 0, 0, 1, 9, 1, 0, 999, false},
        {"boss defeated", 0, 60, 0, 0, 1, 1, 999, true},
        {"outside a battle", 0, 60, 0, 0, 0, 1, 999, false},
    };
    for (const Case& c : cases) {
        // Clearing every slot keeps the spell slot of an earlier row from leaking in when this row
        // has spell 0.
        memset(GaugeSlots, 0, sizeof GaugeSlots);
        GaugeSlots[GaugeSlotSpell].active = (uint8_t)c.spell;
        StartDeclaration(3, c.declarationKind);
        BossTalkTimer = c.talk;
        StageNumber = c.stage;
        BOSS_BATTLETIME = c.battle;
        // Only the defeated row and the row outside a battle put the boss record into
        // EnemyStateDefeat. The others leave it on the ground.
        EnemyRecords[0].state = c.defeat ? EnemyStateDefeat : EnemyStateGround;
        Trace();
        DrawPhaseBackdrops(0, 0);
        std::vector<DrawTraceEntry> f = Filters();
        if (c.monoCb == 999) {
            EXPECT_TRUE(f.empty()) << c.name;
        } else {
            ASSERT_FALSE(f.empty()) << c.name;
            EXPECT_EQ(f[0].color, (unsigned)FilterMono) << c.name;
            EXPECT_FLOAT_EQ(f[0].x[0], (float)c.monoCb) << c.name;
        }
        // Any draw that matches the rectangle, BlendNone and black counts as the black box,
        // whatever its position.
        bool black = false;
        for (const DrawTraceEntry& d : Draws())
            if (d.operation == TraceDrawRectangle && d.blendMode == BlendNone && d.color == ColorBlack) black = true;
        EXPECT_EQ(black, c.blackBox) << c.name;
    }
}

// The tiles stay locked to the camera modulo the 180 x 104 grid and scroll by their rule.
TEST_F(PhaseOverlaysTest, TileFieldsScrollByTheirRules)
{
    // The fractional camera checks that the tiles use whole-number parts. (int)(160 + 200.5) is
    // 360, and 360 % 180 gives 0 for the sliding row.
    CameraX = 200.5f;
    CameraY = 30.7f;
    G_TIME = 10;
    struct Case {
        const char* name;
        int stage, spell, sheet;
        // Worked rows: rising gives y = -156 - 40 + 3 = -193. Fast rising on stage 5 adds the
        // camera's y, giving -156 - 70 + 3 = -223. Sliding gives x = -0 and y = -156 - 30 + 3 =
        // -183.
        float x, y;
    } cases[] = {
        {"rising", 0, 0, Sheet_spbg_00, -20, -156 - 40 + 3},
        {"fast rising", 5, 0, Sheet_spbg_00, -20, -156 - (int)(40 + 30.7f) + 3},
        {"sliding", 0, 1, Sheet_spbg_00, -(float)((int)(160 + 200.5f) % 180), -156 - 30 + 3},
    };
    for (const Case& c : cases) {
        memset(GaugeSlots, 0, sizeof GaugeSlots);
        GaugeSlots[GaugeSlotSpell].active = (uint8_t)c.spell;
        StartDeclaration(3, PhaseKindTimed);
        StageNumber = c.stage;
        Trace();
        DrawPhaseBackdrops(3, 0);
        std::vector<DrawTraceEntry> tiles = DrawsOf(Cell(c.sheet, 0));
        // 42 tiles form a 6 by 7 grid: the last tile sits 900 = 5 × 180 to the right and 624 = 6 ×
        // 104 lower than the first.
        ASSERT_EQ(tiles.size(), 42u) << c.name;
        EXPECT_FLOAT_EQ(tiles[0].x[0], c.x) << c.name;
        EXPECT_FLOAT_EQ(tiles[0].y[0], c.y) << c.name;
        EXPECT_FLOAT_EQ(tiles[41].x[0], c.x + 900) << c.name;
        EXPECT_FLOAT_EQ(tiles[41].y[0], c.y + 624) << c.name;
    }
}

// The smoke of the stage-2 row-5 attack lives in SmallTargetA from frame to frame, fading a little
// each frame; the attack-9 overlay of a perfect run starts it again from black.
TEST_F(PhaseOverlaysTest, Stage2SmokeIsKeptAcrossFramesUntilClearedAgain)
{
    // Stage 2 with row 5 and boss attack 13 selects the smoke pass.
    StageNumber = 2;
    StartDeclaration(5, PhaseKindTimed);
    EnemyRecords[0].attackNumber = 13;
    // SmallTargetA is filled white so the first pass's fade can be measured from full brightness.
    // The render target is then set back to WorkTargetA, so the smoke must persist in SmallTargetA
    // itself between calls.
    SetRenderTarget(SmallTargetA);
    SetBlendMode(BlendNone, 255);
    DrawRectangle(0, 0, 272, 168, ColorWhite, 1);
    SetRenderTarget(WorkTargetA);
    DrawPhaseBackdrops(0, 0);
    // One pass darkens the white only a little, to between 200 and 250.
    std::vector<uint8_t> once = Pixel(SmallTargetA, 136, 60);
    EXPECT_GT(once[0], 200);
    EXPECT_LT(once[0], 250);
    // Twenty more frames darken it further but never to black, which shows the smoke builds up
    // over frames rather than being redrawn from scratch.
    for (int frame = 0; frame < 20; frame++) DrawPhaseBackdrops(0, 0);
    std::vector<uint8_t> later = Pixel(SmallTargetA, 136, 60);
    EXPECT_LT(later[0], once[0]);
    EXPECT_GT(later[0], 0);
    // Switching to the attack-9 overlay: the boss battle, phase group 1, the attack state, param
    // 210 and two perfect phases together are what this case sets, and after one pass the sampled
    // pixel is 0.
    memset(GaugeSlots, 0, sizeof GaugeSlots);
    BOSS_BATTLETIME = 1;
    EnemyRecords[0].phaseGroup = 1;
    EnemyRecords[0].state = EnemyStateAttack;
    EnemyRecords[0].attackNumber = 9;
    EnemyRecords[0].param = 210;
    PerfectPhaseCount = 2;
    DrawPhaseBackdrops(0, 0);
    EXPECT_EQ(Pixel(SmallTargetA, 136, 60)[0], 0);
}

// Four summon records, 1 to 4, give one e_ef_94 draw each and two e_ef_95 draws each, so every
// summon is drawn three times. The first statue draw uses blend parameter 224.
TEST_F(PhaseOverlaysTest, Row4BackdropDrawsTheFourSummonsThreeTimesEach)
{
    for (int i = 1; i <= 4; i++) {
        EnemyRecords[i].E_X = 100.0f * i;
        EnemyRecords[i].E_Y = 200;
        EnemyRecords[i].param = 0;
        EnemyRecords[i].E_TIME = 100;
    }
    Trace();
    DrawStage4Row4Backdrop(0);
    EXPECT_EQ(DrawsOf(Cell(Sheet_e_ef_94, 0)).size(), 4u);
    EXPECT_EQ(DrawsOf(Cell(Sheet_e_ef_95, 0)).size(), 8u);
    std::vector<DrawTraceEntry> statue = DrawsOf(Cell(Sheet_e_ef_95, 0));
    EXPECT_EQ(statue[0].blendParameter, 224);
}

// The reticle skips a vanished record, the spell ring a hidden player and the boss aura the grab;
// the spell ring's angle jumps when its declaration countdown reaches 0, and a slot without
// time has no ring at all.
TEST_F(PhaseOverlaysTest, AurasRespectHidingAndTheGrabAndTheRingAngleJumpsAtZero)
{
    // LockedEnemy picks the record the reticle (p_ef_17) is drawn on. A hidden record gets no
    // reticle.
    G_TIME = 10;
    LockedEnemy = 5;
    for (int hidden : {0, 1}) {
        EnemyRecords[5].hidden = (uint8_t)hidden;
        Trace();
        DrawBossPhaseAuras(0);
        EXPECT_EQ(DrawsOf(Cell(Sheet_p_ef_17, 0)).size(), hidden ? 0u : 1u);
    }
    // 999 moves the lock off record 5, so the reticle stays out of the ring draws below.
    LockedEnemy = 999;
    GaugeSlot& spell = GaugeSlots[GaugeSlotSpell];
    spell.active = 1;
    spell.timeTotal = 600;
    spell.timeLeft = 300;
    // With 300 of 600 time left, countdown 1 expects the angle (255 - 80) · π/360 and countdown 0
    // expects (719 - 80) · π/360. A total of 0 removes the ring, and so does a hidden player.
    struct Case {
        int countdown, total, hidden;
        double angle;   // -1: no ring
    } cases[] = {{1, 600, 0, (255 - 80) * 3.141592 / 360},
                 {0, 600, 0, (719 - 80) * 3.141592 / 360},
                 {0, 0, 0, -1},
                 {0, 600, 1, -1}};
    for (const Case& c : cases) {
        spell.declarationCountdown = (uint16_t)c.countdown;
        spell.timeTotal = (uint16_t)c.total;
        Player.hidden = (uint8_t)c.hidden;
        Trace();
        DrawBossPhaseAuras(0);
        std::vector<DrawTraceEntry> ring = DrawsOf(Cell(Sheet_e_ef_09, 0));
        if (c.angle < 0) {
            EXPECT_TRUE(ring.empty()) << c.countdown << " " << c.total;
            continue;
        }
        ASSERT_EQ(ring.size(), 1u);
        EXPECT_NEAR(ring[0].angle, c.angle, 1e-6) << c.countdown;
    }
    // The spell is turned off and the boss set in battle with life and a guard-break window, so
    // only the grab decides whether the boss aura (e_ef_08) is drawn.
    spell.active = 0;
    BOSS_BATTLETIME = 1;
    EnemyRecords[0].E_LIFE = 100;
    GuardBreakWindow = 10;
    for (int grab : {0, 1}) {
        // The grab is the knocked-down state with knockKind 16 and stun set. The standing case
        // keeps the same knock fields, so the state alone makes the difference.
        Player.state = grab ? PlayerStateKnockedDown : PlayerStateStand;
        Player.knockKind = 16;
        Player.stun = 10;
        Trace();
        DrawBossPhaseAuras(0);
        EXPECT_EQ(DrawsOf(Cell(Sheet_e_ef_08, 0)).size(), grab ? 0u : 1u);
    }
}

struct WaterFrontTest : LayerTest {
    void SetUp() override
    {
        LayerTest::SetUp();
        Give(Sheet_e_ef_25);
        // A fixed MapHeight keeps the water and foreground checks independent of any map.
        MapHeight = 480;
    }
    // Counts traced draws whose image is the given background layer's handle.
    static size_t LayerDraws(int layer)
    {
        return DrawsOf(BackgroundLayers[layer].handle).size();
    }
};

// The calm lake surface belongs to the backdrop until the water has risen to the limit line; the
// risen water of special state 10 has its own redraw. The magma floor is left out under the grab.
TEST_F(WaterFrontTest, RedrawsByStageAreaAndState)
{
    // A water value equal to the limit counts as risen; 301 against 300 is below the line and is
    // not drawn. Special state 10 draws stage 2's layer 11 anyway. The grab flag, passed straight
    // to DrawWaterRedraws, suppresses only the stage 3 magma layer here.
    struct Case {
        const char* name;
        int stage, area, water, limit, special, grab;
        int layer;
        bool drawn;
    } cases[] = {
        {"stage 2 lake risen to the line", 2, 4, 300, 300, -1, 0, 11, true},
        {"stage 2 lake below the line", 2, 4, 301, 300, -1, 0, 11, false},
        {"stage 2 risen water", 2, 4, 301, 300, 10, 0, 11, true},
        {"stage 4 lake", 4, 4, 300, 400, -1, 0, 8, true},
        {"stage 2 other area", 2, 3, 300, 400, -1, 0, 11, false},
        {"stage 3 magma", 3, 6, 300, 400, -1, 0, 5, true},
        {"stage 3 magma under the grab", 3, 6, 300, 400, -1, 1, 5, false},
        {"stage 4 floor", 4, 6, 300, 400, -1, 0, 4, true},
    };
    for (const Case& c : cases) {
        StageNumber = c.stage;
        AreaNumber = c.area;
        water = c.water;
        WaterSurfaceLimit = c.limit;
        // Rows with special -1 leave the state inactive with type 0.
        SpecialState.active = c.special >= 0;
        SpecialState.type = (uint8_t)(c.special >= 0 ? c.special : 0);
        SpecialState.duration = 300;
        Trace();
        DrawWaterRedraws(0, c.grab);
        EXPECT_EQ(LayerDraws(c.layer) > 0, c.drawn) << c.name;
    }
}

TEST_F(WaterFrontTest, ForegroundsByStageAndAreaAndTheEditorView)
{
    // In the editor scene stage 0 and stage 2 draw no foreground unless EditorTestPlay is set, and
    // stage 1 still does. Stage 4 area 6 loses it while row 4 is declared, and stage 4 area 2 has
    // none.
    struct Case {
        const char* name;
        int stage, area, scene, testPlay, row4;
        bool drawn;
    } cases[] = {
        {"stage 0 area 0", 0, 0, SceneStage, 0, 0, true},
        {"stage 0 in the editor", 0, 0, SceneStageEditor, 0, 0, false},
        {"stage 0 in test play", 0, 0, SceneStageEditor, 1, 0, true},
        {"stage 2 in the editor", 2, 0, SceneStageEditor, 0, 0, false},
        {"stage 1 in the editor", 1, 0, SceneStageEditor, 0, 0, true},
        {"stage 4 area 6", 4, 6, SceneStage, 0, 0, true},
        {"stage 4 area 6 on row 4", 4, 6, SceneStage, 0, 1, false},
        {"stage 4 area 2", 4, 2, SceneStage, 0, 0, false},
        {"stage 6 area 6", 6, 6, SceneStage, 0, 0, true},
    };
    for (const Case& c : cases) {
        StageNumber = c.stage;
        AreaNumber = c.area;
        SceneNumber = c.scene;
        EditorTestPlay = (uint8_t)c.testPlay;
        // Slots are cleared every row so only the row-4 case has a declaration.
        memset(GaugeSlots, 0, sizeof GaugeSlots);
        if (c.row4) StartDeclaration(4, PhaseKindTimed);
        Trace();
        DrawStageForeground(0, 0);
        EXPECT_EQ(!Draws().empty(), c.drawn) << c.name;
    }
}

TEST_F(WaterFrontTest, FlashIsFullWhiteBeyondItsLength)
{
    // Strength is 255 × frames / length while frames is under the length: 10 of 20 gives 127. From
    // frames == length on, and with a length of 0, it is 255. Zero frames draw nothing.
    struct Case {
        int frames, length, strength;
    } cases[] = {{10, 20, 127}, {30, 20, 255}, {20, 20, 255}, {5, 0, 255}, {0, 20, -1}};
    for (const Case& c : cases) {
        ScreenFlashFrames = c.frames;
        ScreenFlashLength = c.length;
        Trace();
        DrawScreenFlash();
        std::vector<DrawTraceEntry> d = Draws();
        if (c.strength < 0) {
            EXPECT_TRUE(d.empty());
            continue;
        }
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d[0].blendParameter, c.strength) << c.frames << " " << c.length;
    }
}

struct LateOverlaysTest : LayerTest {
    void SetUp() override
    {
        LayerTest::SetUp();
        for (int sheet : {Sheet_font_04, Sheet_font_05, Sheet_r_window01, Sheet_r_window02, Sheet_font_08,
                          Sheet_fade00, Sheet_fade01, Sheet_fade02, Sheet_fade03, Sheet_fade05, Sheet_fade06,
                          Sheet_bossev04, Sheet_font_06, Sheet_font_34, Sheet_font_35, Sheet_font_36, Sheet_font_37,
                          Sheet_font_38})
            Give(sheet);
        // A 32 by 32 capture image stands ready for the boss-rush rows, and the screen target is
        // the one the late overlays draw onto.
        CaptureImage = {CreateImage(32, 32, 0), 32, 32};
        SetRenderTarget(ScreenTarget);
    }
};

TEST_F(LateOverlaysTest, ChapterCardOnlyOnTheStoryStagesWithItsGlyphs)
{
    CHAPTER_TIME = 150;
    // Stage 5 expects glyphs 7, 8 and 9. Stages under 6 expect 0, stage + 1 and 9, so stage 3
    // gives 0, 4 and 9. Stages 6 and 9 expect no glyphs and no font_05 title cell.
    for (int stage : {0, 3, 5, 6, 9}) {
        StageNumber = stage;
        Trace();
        DrawLateOverlays();
        std::vector<int> glyphs;
        for (const DrawTraceEntry& d : Draws())
            for (int cell = 0; cell < 16; cell++)
                if (d.image == Cell(Sheet_font_04, cell)) glyphs.push_back(cell);
        std::vector<int> expected;
        if (stage == 5) expected = {7, 8, 9};
        else if (stage < 6) expected = {0, stage + 1, 9};
        EXPECT_EQ(glyphs, expected) << stage;
        EXPECT_EQ(DrawsOf(Cell(Sheet_font_05, stage < 16 ? stage : 0)).size(), stage < 6 ? 1u : 0u) << stage;
    }
}

// The picture the run starts from: by mode and continues, the boss rush's capture after its first
// stage, none in the score attack; whole for 12 frames, then dissolved over 60.
TEST_F(LateOverlaysTest, RunStartDissolveByMode)
{
    // picture names the sheet expected at G_TIME 12 and 40. -1 means the capture image, and -2
    // means no picture at all.
    struct Case {
        const char* name;
        int mode, stage, continues, fresh, picture;
    } cases[] = {
        {"story", 0, 1, 0, 0, Sheet_fade01},         {"story continued", 0, 1, 1, 1, Sheet_fade00},
        {"story run start", 0, 1, 0, 1, Sheet_fade03}, {"practice", 1, 2, 0, 0, Sheet_fade03},
        {"rush first stage", 3, 0, 0, 0, Sheet_fade05}, {"hard rush first stage", 4, 0, 0, 0, Sheet_fade06},
        {"rush later stage", 3, 2, 0, 0, -1},           {"score attack", 2, 5, 0, 0, -2},
    };
    for (const Case& c : cases) {
        ExtraMode = (uint8_t)c.mode;
        StageNumber = c.stage;
        StageContinues = c.continues;
        RunJustStarted = (uint8_t)c.fresh;
        ENBU = 0;
        // The case's picture code is turned into the handle to look for.
        int picture = c.picture == -1 ? CaptureImage.handle : c.picture == -2 ? -2 : Cell(c.picture, 0);
        for (int time : {12, 40, 72}) {
            G_TIME = time;
            Trace();
            DrawLateOverlays();
            std::vector<DrawTraceEntry> d = DrawsOf(picture);
            // At 72 the dissolve is over and, like the score attack, nothing from the fade sheets
            // or the capture is drawn.
            if (c.picture == -2 || time == 72) {
                for (int sheet : {Sheet_fade00, Sheet_fade01, Sheet_fade03, Sheet_fade05})
                    EXPECT_TRUE(DrawsOf(Cell(sheet, 0)).empty()) << c.name;
                EXPECT_TRUE(DrawsOf(CaptureImage.handle).empty()) << c.name;
                continue;
            }
            ASSERT_EQ(d.size(), 1u) << c.name << " " << time;
            // At 12 the picture is whole (a rotated image draw). At 40 it is dissolving.
            EXPECT_EQ(d[0].operation, time == 12 ? TraceDrawImageRotated : TraceDrawImageDissolve) << c.name;
        }
    }
}

TEST_F(LateOverlaysTest, DefeatTintGoesBlackInTheExtraModesAndTheCountdownClockHoldsAtZero)
{
    // With the defeat timer running in boss rush, the last draw is expected to be a fully opaque
    // black rectangle.
    PlayerDefeatTimer = 120;
    ExtraMode = ExtraModeBossRush;
    G_TIME = 100;
    Trace();
    DrawLateOverlays();
    std::vector<DrawTraceEntry> d = Draws();
    ASSERT_FALSE(d.empty());
    EXPECT_EQ(d.back().operation, TraceDrawRectangle);
    EXPECT_EQ(d.back().color, ColorBlack);
    EXPECT_EQ(d.back().blendParameter, 255);
    PlayerDefeatTimer = 0;
    ExtraMode = ExtraModeScoreAttack;
    // A negative ENBU in score attack must not show a negative clock.
    ENBU = -40;
    Trace();
    DrawLateOverlays();
    // 0 seconds and 0 sixtieths: four zero digits.
    EXPECT_EQ(DrawsOf(NumberGlyphsLarge[0].handle).size(), 4u);
    EXPECT_EQ(DrawsOf(Cell(Sheet_font_36, 0)).size(), 2u);
}

TEST_F(LateOverlaysTest, PhaseBonusBannerZoomsInGlintsAndFades)
{
    BonusShown = 1234;
    // A row gives the banner's blend at a BonusShowTime and how many small-digit draws there are.
    // 104 is fully transparent, 100 and 4 half. 52 and 50 are opaque, and at 50 the digits are
    // drawn twice over (14 instead of 7). 105 shows nothing.
    struct Case {
        int P;
        int blend, parameter;
        size_t numberCopies;
    } cases[] = {{104, BlendAlpha, 0, 7}, {100, BlendAlpha, 127, 7}, {52, BlendNone, 255, 7},
                 {50, BlendNone, 255, 14}, {4, BlendAlpha, 127, 7},   {105, -1, 0, 0}};
    for (const Case& c : cases) {
        BonusShowTime = c.P;
        Trace();
        DrawPhaseBonusBanner();
        std::vector<DrawTraceEntry> image = DrawsOf(Cell(Sheet_font_06, 0));
        // Every draw of any of the ten small digit images counts, wherever it is placed.
        size_t digits = 0;
        for (const DrawTraceEntry& d : Draws())
            for (int k = 0; k < 10; k++)
                if (d.image == NumberGlyphsSmall[k].handle) digits++;
        if (c.blend < 0) {
            EXPECT_TRUE(image.empty());
            continue;
        }
        ASSERT_EQ(image.size(), 1u) << c.P;
        EXPECT_EQ(image[0].blendMode, c.blend) << c.P;
        EXPECT_EQ(image[0].blendParameter, c.parameter) << c.P;
        EXPECT_EQ(digits, c.numberCopies) << c.P;
    }
}

}   // namespace
