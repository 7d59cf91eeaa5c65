#include <algorithm>
#include <string>
#include "render/frame_passes.h"
#include "render/hud.h"
#include "tests/render/layer_fixture.h"

namespace {

struct HudTest : LayerTest {
    void SetUp() override
    {
        LayerTest::SetUp();
        for (int sheet : {Sheet_status00, Sheet_status01, Sheet_status02, Sheet_status03, Sheet_status04,
                          Sheet_status05, Sheet_status06, Sheet_status07, Sheet_status10, Sheet_status11,
                          Sheet_status13, Sheet_status14, Sheet_status15, Sheet_p_ef_16, Sheet_bossgauge00,
                          Sheet_bossgauge01, Sheet_bossgauge02, Sheet_spef_03, Sheet_spef_04, Sheet_spnp, Sheet_spn,
                          Sheet_font_12, Sheet_font_13, Sheet_font_30, Sheet_font_31, Sheet_e_ef_25, Sheet_p_ef_35,
                          Sheet_p_ef_34, Sheet_p_ef_18, Sheet_font_01, Sheet_p_ef_38, Sheet_p_ef_37, Sheet_p_ef_07,
                          Sheet_p_ef_31, Sheet_p_ef_12, Sheet_p_ef_08, Sheet_p_ef_32, Sheet_p_ef_42, Sheet_fade00,
                          Sheet_tit01, Sheet_font_39, Sheet_tenkei00, Sheet_p_ef_10})
            Give(sheet, 32);
        SpriteSheetTable[Sheet_bossgauge00][0] = {CreateImage(296, 45, 1), 296, 45};
        Player.LIFE = 500;
        EquippedSkills[0] = 51;
        SetRenderTarget(ScreenTarget);
    }
    // The HUD's inputs that the tables of cases change, as SetUp leaves them.
    static void Calm()
    {
        memset(GaugeSlots, 0, sizeof GaugeSlots);
        memset(&SpecialState, 0, sizeof SpecialState);
        memset(BossPhaseTable, 0, sizeof BossPhaseTable);
        memset(&ExtraRunRecord, 0, sizeof ExtraRunRecord);
        memset(&ExtraRunStats, 0, sizeof ExtraRunStats);
        Player.LIFE = 500;
        Player.zoomTime = 0;
        ExtraMode = ExtraModeNone;
        Difficulty = 0;
        StageNumber = 1;
        PointTotal = 0;
        ComboDamage = ComboHits = 0;
        ComboDamageShown = ComboHitsShown = 0;
        EquippedSkills[0] = 51;
        EquippedSpells[0] = 0;
    }
    static std::vector<DrawTraceEntry> HudOf(int sheet, int cell = 0)
    {
        Trace();
        DrawHud();
        return DrawsOf(Cell(sheet, cell));
    }
    // The cells of the small digit sheet that were drawn, as "cell@x,y", left to right in draw order.
    static std::vector<std::string> SmallDigitsDrawn()
    {
        std::vector<std::string> cells;
        for (const DrawTraceEntry& d : Draws())
            for (int i = 0; i < NumberGlyphsSmallCount; i++)
                if (d.image == NumberGlyphsSmall[i].handle)
                    cells.push_back(std::to_string(i) + "@" + std::to_string((int)d.x[0]) + "," +
                                    std::to_string((int)d.y[0]));
        std::sort(cells.begin(), cells.end());
        return cells;
    }
    // What a number shows: its digits in the glyph row, the last one centred at x, step pixels apart.
    static std::vector<std::string> Shown(const std::string& digits, int glyphRow, int x, int y, int step)
    {
        std::vector<std::string> cells;
        int n = (int)digits.size();
        for (int i = 0; i < n; i++)
            cells.push_back(std::to_string(13 * glyphRow + digits[i] - '0') + "@" +
                            std::to_string(x - (n - 1 - i) * step) + "," + std::to_string(y));
        return cells;
    }
};

TEST_F(HudTest, SlideOffsetsFollowTheFirstRuleThatApplies)
{
    struct Case {
        const char* name;
        int clear, letterbox, enbu;
        int dx, dy, bars;
    } cases[] = {
        {"stage clear", 1, 0, 0, 115, 144, 0},       {"letterbox full", 0, 24, 0, 115, 144, 1},
        {"letterbox half", 0, 12, 0, 28, 36, 1},     {"letterbox in the slide", 0, 24, 720, 115, 144, 0},
        {"countdown above 720", 0, 0, 800, 115, 144, 0}, {"countdown slide", 0, 0, 708, 28, 36, 0},
        {"countdown 696", 0, 0, 696, 0, 0, 0},       {"nothing", 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        StageClearTimer = c.clear;
        LetterboxHeight = c.letterbox;
        ENBU = c.enbu;
        HudSlide s = ComputeHudSlide();
        EXPECT_EQ(s.dx, c.dx) << c.name;
        EXPECT_EQ(s.dy, c.dy) << c.name;
        EXPECT_EQ(s.letterbox, c.bars) << c.name;
    }
    LetterboxHeight = 24;
    ENBU = 0;
    std::vector<DrawTraceEntry> frame = HudOf(Sheet_status10);
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_FLOAT_EQ(frame[0].x[0], 24 - 115);
    EXPECT_FLOAT_EQ(frame[1].x[0], 776 + 115);
    EXPECT_EQ(DrawsOf(Cell(Sheet_tit01, 0)).size(), 1u);
}

// After the boss's defeat the story and the practice modes show nothing of the HUD but its last
// step; the boss rush shows its clear banner.
TEST_F(HudTest, AfterABossDefeatOnlyTheLastStepOrTheRushBanner)
{
    BossDefeatTimer = 100;
    for (int mode : {0, 1, 2, 3}) {
        ExtraMode = (uint8_t)mode;
        Trace();
        DrawHud();
        EXPECT_TRUE(DrawsOf(Cell(Sheet_status00, 0)).empty()) << mode;
        EXPECT_EQ(DrawsOf(Cell(Sheet_font_30, 0)).size() + DrawsOf(Cell(Sheet_font_30, 1)).size() > 0, mode == 3)
            << mode;
    }
    // Stage 5's banner spells its own three letters and subtitle.
    StageNumber = 5;
    BossDefeatTimer = 200;
    Trace();
    DrawHud();
    for (int cell : {7, 8, 9}) EXPECT_FALSE(DrawsOf(Cell(Sheet_font_30, cell)).empty()) << cell;
    EXPECT_EQ(DrawsOf(Cell(Sheet_font_31, 1)).size(), 1u);
    EXPECT_TRUE(DrawsOf(Cell(Sheet_font_31, 0)).empty());
}

// A full gauge shows level 9, flashing, with an empty progress bar.
TEST_F(HudTest, FullGaugeShowsLevelNineFlashingWithAnEmptyBar)
{
    SkillGauge = 4500;
    for (int frame : {2, 4}) {
        RealFrameCount = frame;
        Trace();
        DrawHud();
        int bars = 0, flash = -1;
        for (const DrawTraceEntry& d : Draws())
            if (d.operation == TraceDrawRectangle && d.color == ColorRed) {
                bars++;
                flash = d.blendParameter;
            }
        EXPECT_EQ(bars, 1) << "no partial bar";
        EXPECT_EQ(flash, frame == 2 ? 255 : 207);
        EXPECT_EQ(DrawsOf(Cell(Sheet_status02, 9)).size(), 1u);
        EXPECT_EQ(DrawsOf(Cell(Sheet_status13, 0)).size(), 1u);
    }
}

TEST_F(HudTest, MeterOrbsFillInOrderAndStopAfterThePartOne)
{
    PlayerMeter = 250;
    PlayerMeterMax = 4;
    std::vector<DrawTraceEntry> orbs = HudOf(Sheet_p_ef_16, 0);
    ASSERT_EQ(orbs.size(), 3u);
    EXPECT_DOUBLE_EQ(orbs[0].scale, 0.5);
    EXPECT_DOUBLE_EQ(orbs[1].scale, 0.5);
    EXPECT_DOUBLE_EQ(orbs[2].scale, 0.25);
    EXPECT_EQ(orbs[0].blendParameter, 192);
    EXPECT_EQ(orbs[2].blendParameter, 64);
    EXPECT_FLOAT_EQ(orbs[2].x[0], 469);
}

// The practice and score-attack modes show their own counters, not the boss's panel.
TEST_F(HudTest, BossPanelInTheStoryAndTheRushOnly)
{
    BOSS_BATTLETIME = 10;
    EnemyRecords[0].E_LIFE = 500;
    EnemyRecords[0].lifeMax = 1000;
    EnemyRecords[0].E_AMOR = 10;
    EnemyRecords[0].amorMax = 0;
    for (int mode : {0, 1, 2, 3, 4}) {
        ExtraMode = (uint8_t)mode;
        std::vector<DrawTraceEntry> rows = HudOf(Sheet_bossgauge00);
        bool shown = mode == 0 || mode >= 3;
        if (!shown) {
            EXPECT_TRUE(rows.empty()) << mode;
            continue;
        }
        // The back row and the life row twice; a broken armour divisor draws no armour row.
        ASSERT_EQ(rows.size(), 3u) << mode;
        EXPECT_FLOAT_EQ(rows[1].x[3], 148) << "half the life";
    }
}

// The spell's name slides in by quarter steps in slow motion; the phase plate mirrors it.
TEST_F(HudTest, PlatesSlideInAndTheSpellOneByQuarterSteps)
{
    GaugeSlot& spell = GaugeSlots[GaugeSlotSpell];
    spell.active = 1;
    spell.row = 3;
    spell.phaseFrames = 12;
    SlowMotion = 10;
    SlowMotionPhase = 2;
    std::vector<DrawTraceEntry> name = HudOf(Sheet_spnp, 3);
    ASSERT_EQ(name.size(), 1u);
    float u = 24 - 12.5f;
    EXPECT_FLOAT_EQ(name[0].x[0], 133 - u * u * 128 / 576);
    EXPECT_EQ(name[0].blendParameter, 127);
    spell.active = 0;
    SlowMotion = SlowMotionPhase = 0;
    StartDeclaration(2, PhaseKindTimed);
    BossPhaseTable[2].titleImage = 4;
    GaugeSlots[GaugeSlotBossPhase].phaseFrames = 12;
    name = HudOf(Sheet_spn, 4);
    ASSERT_EQ(name.size(), 1u);
    EXPECT_FLOAT_EQ(name[0].x[0], 667 + 144.0f * 128 / 576);
    BossPhaseTable[2].kind = PhaseKindPlain;
    EXPECT_TRUE(HudOf(Sheet_spn, 4).empty());
}

// Steady, the ring shows the neighbours' cooldowns; over the 12 frames of a change it turns over
// to the new slot, the old icons fading out beside it.
TEST_F(HudTest, EquipmentRingSteadyAndChanging)
{
    Player.slot = 1;
    Player.previousSlot = 0;
    Player.slotCooldown[2] = 0;
    Player.slotCooldown[0] = 480;
    Player.slotShowTime = 0;
    std::vector<DrawTraceEntry> gauges = HudOf(Sheet_status14);
    ASSERT_EQ(gauges.size(), 2u);
    EXPECT_EQ(gauges[0].tintGreen, 96) << "a ready neighbour";
    EXPECT_EQ(gauges[1].tintGreen, 0) << "a cooling neighbour";
    std::vector<DrawTraceEntry> current = DrawsOf(Cell(Sheet_status04, 1));
    ASSERT_EQ(current.size(), 1u);
    EXPECT_FLOAT_EQ(current[0].x[0], 400);
    Player.slotShowTime = 42;
    HudOf(Sheet_status04);
    int i = 6 * 6 * 16 / 144;
    current = DrawsOf(Cell(Sheet_status04, 1));
    std::vector<DrawTraceEntry> previous = DrawsOf(Cell(Sheet_status04, 0));
    ASSERT_FALSE(current.empty());
    EXPECT_FLOAT_EQ(current.back().x[0], (float)(400 - i));
    EXPECT_EQ(current.back().blendParameter, 6 * 192 / 12);
    ASSERT_FALSE(previous.empty());
    EXPECT_FLOAT_EQ(previous.back().x[0], (float)(416 - i));
    StageNumber = 0;
    Player.slotShowTime = 0;
    EXPECT_TRUE(HudOf(Sheet_status14).empty()) << "no cooldowns on stage 0";
}

// The grade of a finished phase and the armour banner never share a frame: the grade wins.
TEST_F(HudTest, PhaseGradeWinsOverTheArmourBanner)
{
    GuardBreakBanner = 50;
    EXPECT_EQ(HudOf(Sheet_p_ef_38).size(), 1u);
    BOSS_BATTLETIME = 5;
    EnemyRecords[0].state = EnemyStateDefeat;
    BossTalkTimer = 60;
    PhaseGrade = 1;
    std::vector<DrawTraceEntry> grade = HudOf(Sheet_font_01, 2);
    EXPECT_EQ(grade.size(), 2u);
    EXPECT_EQ(DrawsOf(Cell(Sheet_font_01, 3)).size(), 2u);
    EXPECT_TRUE(DrawsOf(Cell(Sheet_p_ef_38, 0)).empty());
}

TEST_F(HudTest, EnemyMarkCellsFollowItsTimer)
{
    Player.markedEnemy = 4;
    EnemyRecords[4].E_X = 300;
    EnemyRecords[4].E_Y = 200;
    struct Case {
        int m, sheet, cell, count;
    } cases[] = {{50, Sheet_p_ef_35, 10, 1}, {30, Sheet_p_ef_35, 0, 3}, {35, Sheet_p_ef_34, 2, 1},
                 {5, Sheet_p_ef_35, 9, 1}};
    for (const Case& c : cases) {
        Player.markShowTime = (int16_t)c.m;
        std::vector<DrawTraceEntry> d = HudOf(c.sheet, c.cell);
        ASSERT_EQ((int)d.size(), c.count) << c.m;
        EXPECT_FLOAT_EQ(d[0].x[0], 300) << c.m;
        EXPECT_EQ(DrawsOf(Cell(Sheet_p_ef_18, 0)).size(), 2u);
    }
}

// The special state's display: the emblem zooms in, the time ring follows the state's time left
// (not its shown frames), the icons slide in from the left.
TEST_F(HudTest, SpecialStateDisplayShowsEmblemRingAndIcons)
{
    SpecialState.active = 1;
    SpecialState.type = 10;
    SpecialState.duration = 600;
    SpecialState.time = 150;
    struct Case {
        int shown;
        size_t emblems, rings, icons;
    } cases[] = {{2, 0, 0, 0}, {10, 3, 0, 0}, {40, 5, 2, 0}, {100, 1, 2, 3}, {200, 1, 2, 3}};
    for (const Case& c : cases) {
        SpecialState.frameCount = (uint16_t)c.shown;
        Trace();
        DrawHud();
        EXPECT_EQ(DrawsOf(Cell(Sheet_p_ef_31, 10)).size(), c.emblems) << c.shown;
        std::vector<DrawTraceEntry> rings = DrawsOf(Cell(Sheet_p_ef_12, 0));
        EXPECT_EQ(rings.size(), c.rings) << c.shown;
        size_t icons = 0;
        for (int cell : {13, 14, 23}) icons += DrawsOf(Cell(Sheet_p_ef_42, cell)).size();
        EXPECT_EQ(icons, c.icons) << c.shown;
    }
}

// The notice closes over its first 30 frames, holds, opens again from 30 down (a border of 255
// shows nothing of the cover); nothing shows above 179.
TEST_F(HudTest, NoticeDissolvesInHoldsAndDissolvesOut)
{
    struct Case {
        int n, border;
    } cases[] = {{179, 246}, {150, 0}, {100, 0}, {60, -1}, {45, 127}, {30, 0}, {29, 8}, {1, 246},
                 {180, -1}, {0, -1}};
    for (const Case& c : cases) {
        HudNoticeTimer = c.n;
        std::vector<DrawTraceEntry> d = HudOf(Sheet_fade00);
        std::vector<DrawTraceEntry> cover;
        for (const DrawTraceEntry& e : d)
            if (e.operation == TraceDrawImageDissolve) cover.push_back(e);
        if (c.border < 0) {
            EXPECT_TRUE(cover.empty()) << c.n;
            continue;
        }
        ASSERT_EQ(cover.size(), 1u) << c.n;
        EXPECT_FLOAT_EQ(cover[0].x[1], (float)c.border) << c.n;
    }
}

// Hostile values carried in records and files draw nothing out of range.
TEST_F(HudTest, HostileIndicesDrawWithinRange)
{
    for (int sheet : {Sheet_p_ef_17, Sheet_e_ef_09, Sheet_e_ef_08, Sheet_spbg_04}) Give(sheet);
    LockedEnemy = 70;
    Player.markedEnemy = -1;
    Player.markShowTime = 40;
    SpecialState.active = 1;
    SpecialState.type = 40;
    SpecialState.duration = 0;
    GaugeSlots[GaugeSlotSpell].active = 1;
    GaugeSlots[GaugeSlotSpell].row = 200;
    GaugeSlots[GaugeSlotBossPhase].active = 1;
    GaugeSlots[GaugeSlotBossPhase].row = 200;
    PhaseGrade = 5;
    BOSS_BATTLETIME = 3;
    EnemyRecords[0].state = EnemyStateDefeat;
    EnemyRecords[0].E_LIFE = -30;
    EnemyRecords[0].lifeMax = 0;
    EnemyRecords[0].amorMax = 0;
    BossTalkTimer = 70;
    Trace();
    DrawHud();
    DrawBossPhaseAuras(0);
    DrawLockedEnemyLifeBar(0);
    DrawSpecialStateTints(0);
    DrawAmbientPassA(0);
    DrawEquipmentPopups();
    Player.markedEnemy = 64;
    DrawHud();
    for (const DrawTraceEntry& d : Draws()) {
        EXPECT_NE(d.image, Cell(Sheet_p_ef_35, 0));
        EXPECT_NE(d.image, Cell(Sheet_p_ef_17, 0));
        EXPECT_NE(d.image, Cell(Sheet_p_ef_07, 0));
        EXPECT_NE(d.image, Cell(Sheet_font_01, 10));
    }
    SpecialState.type = 10;
    Trace();
    DrawHud();
    EXPECT_TRUE(DrawsOf(Cell(Sheet_p_ef_12, 0)).empty()) << "no ring without a duration";
}

// The right-hand corner in every mode, read back as the digit cells actually drawn: the story's
// points and the phase bonus in the points' glyph row 3 (style 3, 14 px), the practice figures in
// row 0 (styles 2, 0 and 3), the rush time in row 4 (style 1: hours, minutes and seconds 33 px
// apart) with its two separators, the sheet's last cell.
TEST_F(HudTest, RightHandCountersDrawTheirDigitsInEveryMode)
{
    auto join = [](std::vector<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        std::sort(all.begin(), all.end());
        return all;
    };
    const std::string separators[2] = {"66@733,15", "66@766,15"};
    struct Case {
        const char* name;
        void (*set)();
        std::vector<std::string> cells;
    } cases[] = {
        {"story: points x 10", [] { PointTotal = 1234; }, join({Shown("12340", 3, 787, 16, 14)})},
        {"story: no points", [] { PointTotal = 0; }, join({Shown("0", 3, 787, 16, 14)})},
        {"timed phase: its bonus x 10 instead of the points",
         [] {
             PointTotal = 1234;
             StartDeclaration(2, PhaseKindTimed);
             GaugeSlots[GaugeSlotBossPhase].bonusLeft = 75;
             GaugeSlots[GaugeSlotBossPhase].phaseFrames = 30;
         },
         join({Shown("750", 3, 782, 40, 14)})},
        {"boss practice between combos: the last combo's figures",
         [] {
             ExtraMode = ExtraModeBossPractice;
             ExtraRunStats.lastHitDamage = 57;
             ComboDamage = ComboHits = 0;
             ComboDamageShown = 321;
             ComboHitsShown = 9;
         },
         join({Shown("57", 0, 787, 17, 16), Shown("321", 0, 787, 41, 10), Shown("9", 0, 787, 65, 14)})},
        {"score attack in a combo: the running combo's figures",
         [] {
             ExtraMode = ExtraModeScoreAttack;
             ExtraRunStats.lastHitDamage = 8;
             ComboDamage = 45;
             ComboHits = 3;
             ComboDamageShown = 321;
             ComboHitsShown = 9;
         },
         join({Shown("8", 0, 787, 17, 16), Shown("45", 0, 787, 41, 10), Shown("3", 0, 787, 65, 14)})},
        {"boss rush: 1 minute 2 seconds",
         [] {
             ExtraMode = ExtraModeBossRush;
             ExtraRunRecord.rushTime[0] = 3725;
         },
         join({Shown("00", 4, 787 - 66, 16, 11), Shown("01", 4, 787 - 33, 16, 11), Shown("02", 4, 787, 16, 11),
               {separators[0], separators[1]}})},
        {"hard boss rush: the hard run's time",
         [] {
             ExtraMode = ExtraModeBossRushHard;
             Difficulty = 1;
             ExtraRunRecord.rushTime[0] = 3725;
             ExtraRunRecord.rushTime[1] = 3600 * 60 + 3 * 60;   // 1 hour 3 seconds
         },
         join({Shown("01", 4, 787 - 66, 16, 11), Shown("00", 4, 787 - 33, 16, 11), Shown("03", 4, 787, 16, 11),
               {separators[0], separators[1]}})},
    };
    for (const Case& c : cases) {
        Calm();
        c.set();
        Trace();
        DrawHud();
        EXPECT_EQ(SmallDigitsDrawn(), c.cells) << c.name;
    }
    Calm();
}

// The overlays of the HUD, one row each: the low-life vignette, the zoom frame of a spell and of a
// target move (a second copy glints every fourth frame), the special state's glow, the equipment
// plate (not while a spell runs) and stage 6's own pair of labels.
TEST_F(HudTest, OverlaysByTheirConditions)
{
    struct Case {
        const char* name;
        void (*set)();
        int sheet, cell;
        std::vector<int> strengths;   // the blend parameter of each draw, in order; none drawn when empty
        float x, y;                   // of the first draw
    } cases[] = {
        // 160 - (100 mod 56) x 48 / 56 at G_TIME 100
        {"life below 100 pulses", [] { Player.LIFE = 99; }, Sheet_p_ef_10, 0, {123}, 400, 225},
        {"life 100..129 fades", [] { Player.LIFE = 115; }, Sheet_p_ef_10, 0, {45}, 400, 225},   // (130 - 115) x 90 / 30
        {"life 130: no vignette", [] { Player.LIFE = 130; }, Sheet_p_ef_10, 0, {}, 0, 0},
        // a = 12 / 24: 255 a, and 12 a on a frame with RealFrameCount mod 4 = 3
        {"spell's zoom frame",
         [] {
             GaugeSlots[GaugeSlotSpell].active = 1;
             GaugeSlots[GaugeSlotSpell].timeLeft = 12;
         },
         Sheet_tenkei00, 0, {127, 6}, 400, 225},
        {"spell at its end: no zoom frame",
         [] {
             GaugeSlots[GaugeSlotSpell].active = 1;
             GaugeSlots[GaugeSlotSpell].timeLeft = 0;
         },
         Sheet_tenkei00, 0, {}, 0, 0},
        {"target move, glint frame", [] { Player.zoomTime = 11; }, Sheet_tenkei00, 0, {255, 64}, 400, 225},
        // a = (48 - 30) / 24 = 0.75, c mod 4 = 2: no glint
        {"target move fading", [] { Player.zoomTime = 30; }, Sheet_tenkei00, 0, {191, 0}, 400, 225},
        {"target move over", [] { Player.zoomTime = 48; }, Sheet_tenkei00, 0, {}, 0, 0},
        // 191 + 64 x NegSin(8 x 15 = 120 half-degrees, -0.866)
        {"special state glow",
         [] {
             SpecialState.active = 1;
             SpecialState.frameCount = 15;
         },
         Sheet_status05, 0, {135}, 400, 64},
        {"no special state: no glow", [] {}, Sheet_status05, 0, {}, 0, 0},
        {"equipment plate, skill row", [] {}, Sheet_status11, 0, {224}, 16, 15},
        {"equipment plate, spell row", [] {}, Sheet_status11, 1, {224}, 17, 32},
        {"no equipment plate over a spell", [] { GaugeSlots[GaugeSlotSpell].active = 1; }, Sheet_status11, 0, {}, 0,
         0},
        {"stage 1: the slot's skill name",
         [] {
             EquippedSkills[0] = 54;
             EquippedSpells[0] = 7;
         },
         Sheet_font_12, 3, {96}, 87, 16},
        {"stage 1: the slot's spell name", [] { EquippedSpells[0] = 7; }, Sheet_font_13, 7, {96}, 100, 32},
        {"stage 6: its own skill label",
         [] {
             StageNumber = 6;
             EquippedSkills[0] = 54;
         },
         Sheet_font_12, 2, {96}, 87, 16},
        {"stage 6: its own spell label",
         [] {
             StageNumber = 6;
             EquippedSpells[0] = 7;
         },
         Sheet_font_13, 11, {96}, 100, 32},
    };
    for (const Case& c : cases) {
        Calm();
        c.set();
        std::vector<DrawTraceEntry> d = HudOf(c.sheet, c.cell);
        ASSERT_EQ(d.size(), c.strengths.size()) << c.name;
        for (size_t i = 0; i < d.size(); i++) EXPECT_EQ(d[i].blendParameter, c.strengths[i]) << c.name << " " << i;
        if (!d.empty()) {
            EXPECT_FLOAT_EQ(d[0].x[0], c.x) << c.name;
            EXPECT_FLOAT_EQ(d[0].y[0], c.y) << c.name;
        }
    }
}

}   // namespace
