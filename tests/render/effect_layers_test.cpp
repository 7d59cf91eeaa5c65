// The effect layer passes through the draw trace: which records are drawn, in what order, and
// what each type's rule asks of the kit at chosen points of its life.
#include "tests/render/effect_layer_fixture.h"

namespace {

// Only live records that are not hidden chain copies are drawn, each by its own layer's cases,
// in index order; the two passes never share a record.
TEST_F(EffectLayerTest, PassesDrawLiveRecordsOfTheirRangeInIndexOrder)
{
    Load(Sheet_p_ef_23, 4);
    Load(Sheet_p_ef_13, 1);
    Load(Sheet_p_ef_30, 11);
    Load(Sheet_e_ef_51, 1);
    Put(3, EffectArcChip, 20, 1, 0, 100, 50);
    Put(4, EffectArcChip, 20, 1).chainHidden = 1;
    Put(5, EffectArcChip, 20, 1).active = 2;
    // Spawned into the back range, these have no back case and never show there.
    const int noBackCase[] = {EffectSmallFlash, EffectMipShotDropper, EffectGolBouncer, EffectDelayedPuff,
                              EffectSpecialUpdraft, EffectFairyShotMote};
    for (int k = 0; k < 6; k++) Put(6 + k, noBackCase[k], 20, 1);
    Put(511, EffectArcChip, 20, 2, 0, 200, 60);
    Put(512, EffectArcChip, 20, 3, 0, 300, 70);
    std::vector<DrawTraceEntry> back = Back();
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].image, Handle(Sheet_p_ef_23, 1));
    EXPECT_EQ(back[1].image, Handle(Sheet_p_ef_23, 2));
    for (const DrawTraceEntry& d : back) EXPECT_EQ(d.sampling, SamplingBilinear);
    std::vector<DrawTraceEntry> front = Front();
    ASSERT_EQ(front.size(), 1u);
    EXPECT_EQ(front[0].image, Handle(Sheet_p_ef_23, 3));
    EXPECT_EQ(front[0].sampling, SamplingBilinear);
}

// The shake is taken once per pass and added to y, except by the types whose rule leaves it
// out; type 172 is fixed to the screen, camera and shake alike.
TEST_F(EffectLayerTest, ShakeAddedWhereTheRuleSaysAndStageGlowFixedOnScreen)
{
    Load(Sheet_p_ef_23, 1);
    Load(Sheet_p_ef_33, 1);
    Load(Sheet_font_32, 2);
    CameraX = 40.6f;
    CameraY = 10.2f;
    ScreenShakeCounter = 6;   // +3 px this frame
    Put(0, EffectArcChip, 20, 0, 0, 300.7f, 200.9f);
    Put(1, EffectGolSpark, 20, 0, 0, 300.7f, 200.9f);
    Put(600, EffectStageGlow, 20, 0, 0, 120.5f, 80.5f);
    std::vector<DrawTraceEntry> back = Back();
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].x[0], 300 - 40);
    EXPECT_EQ(back[0].y[0], 200 + 3 - 10);
    EXPECT_EQ(back[1].y[0], 200 - 10) << "type 90 keeps still while the screen shakes";
    std::vector<DrawTraceEntry> front = Front();
    ASSERT_EQ(front.size(), 1u);
    EXPECT_EQ(front[0].x[0], 120);
    EXPECT_EQ(front[0].y[0], 80);
    EXPECT_EQ(front[0].image, Handle(Sheet_font_32, 0));
    EXPECT_NEAR(front[0].scale, -NegSinTable[80], 1e-6);
    EXPECT_EQ(front[0].blendParameter, 128);
}

// One draw per row: the blend, parameter, tint, scale and turn the rule gives at a point of the
// record's life, slow motion included.
TEST_F(EffectLayerTest, SpriteRowsAtChosenLives)
{
    const int sheets[] = {Sheet_p_ef_23, Sheet_p_ef_30, Sheet_p_ef_05, Sheet_e_ef_40, Sheet_p_ef_20, Sheet_p_ef_11,
                          Sheet_e_ef_46, Sheet_e_ef_18, Sheet_e_ef_19, Sheet_p_ef_53, Sheet_e_ef_102};
    for (int sheet : sheets) Load(sheet, sheet == Sheet_p_ef_30 ? 11 : 8);
    struct Row {
        const char* what;
        bool front;
        int type, life, slowPhase, param, angle;
        int sheet, cell, blend, alpha, red, green, blue;
        double scale, angleRad;
    } rows[] = {
        // 255 x 3.5 / 8 = 111.56: the fade moves a quarter step on each slow frame.
        {"arc chip slowed", false, EffectArcChip, 4, 2, 2, 90, Sheet_p_ef_23, 2, BlendAlpha, 111, 255, 255, 255, 1,
         Turned(90)},
        {"arc chip front", true, EffectArcChip, 12, 0, 1, 0, Sheet_p_ef_23, 1, BlendAlpha, 255, 255, 255, 255, 1,
         Turned(0)},
        // (24 - 4) / 2 = cell 10, alpha 8 x 4, scale 0.03 + 0.2 + 20 x 0.02.
        {"move mote", false, EffectMoveMote, 4, 0, 3, 10, Sheet_p_ef_30, 10, BlendAlpha, 32, 255, 32, 0, 0.63,
         Turned(10)},
        {"burst flash", false, EffectBurstFlash, 2, 0, 0, 0, Sheet_p_ef_05, 1, BlendAdd, 149, 255, 180, 96, 1.8,
         Turned(0)},
        // Clockwise by trunc(P + 24 x l) = 5 + 240.
        {"down flash", false, EffectDownFlash, 10, 0, 5, 0, Sheet_e_ef_40, 0, BlendAdd, 66, 255, 255, 255, 0.78,
         Clockwise(245)},
        // min((48 - 47) / 2, 2) = 0; later frames hold cell 2.
        {"move glow", false, EffectMoveGlow, 47, 0, 0, 0, Sheet_p_ef_20, 0, BlendAlpha, 245, 255, 255, 255, 1, 0},
        {"move glow late", false, EffectMoveGlow, 8, 0, 0, 0, Sheet_p_ef_20, 2, BlendAlpha, 122, 255, 255, 255, 1, 0},
        // G_TIME 1: c = 128 + 48 x ((1 mod 4) / 2) = 128; L 4: 128 x 4 / 8.
        {"flying spark", false, EffectFlyingSpark, 4, 0, 1, 0, Sheet_p_ef_11, 0, BlendAdd, 64, 255, 255, 255, 0.625,
         Turned(0)},
        {"enemy mark front", true, EffectEnemyMark, 40, 0, 0, 0, Sheet_e_ef_18, 0, BlendAdd, 96, 255, 255, 255, 1,
         Turned(0)},
        {"shot hit mote", true, EffectShotHitMote, 20, 0, 0, 0, Sheet_e_ef_19, 5, BlendAdd, 192, 255, 255, 255, 0.55,
         Turned(0)},
        {"move flare", true, EffectMoveFlare, 8, 0, 1, 0, Sheet_p_ef_53, 2, BlendAlpha, 122, 255, 255, 255, 1, 0},
        // Record 512 with L 5: (5 + 7 x 512) mod 8 = 5, shown; cell 7 - ((119 x 512 + 5) mod 8) = 2.
        {"zor shot mote", true, EffectZorShotMote, 5, 0, 0, 0, Sheet_e_ef_102, 2, BlendAdd, 159, 255, 255, 255, 1.2,
         Turned(0)},
    };
    for (const Row& r : rows) {
        Clear();
        SlowMotion = r.slowPhase ? 4 : 0;
        SlowMotionPhase = r.slowPhase;
        Put(r.front ? 512 : 0, r.type, r.life, r.param, r.angle);
        std::vector<DrawTraceEntry> draws = r.front ? Front() : Back();
        ASSERT_GE(draws.size(), 1u) << r.what;
        const DrawTraceEntry& d = draws[0];
        EXPECT_EQ(d.image, Handle(r.sheet, r.cell)) << r.what;
        EXPECT_EQ(d.blendMode, r.blend) << r.what;
        EXPECT_EQ(d.blendParameter, r.alpha) << r.what;
        EXPECT_EQ(d.tintRed, r.red) << r.what;
        EXPECT_EQ(d.tintGreen, r.green) << r.what;
        EXPECT_EQ(d.tintBlue, r.blue) << r.what;
        EXPECT_NEAR(d.scale, r.scale, 1e-6) << r.what;
        EXPECT_NEAR(d.angle, r.angleRad, 1e-9) << r.what;
    }
}

// The "p_ef_30" motes show nothing in their last two frames: cell 11 of an 11-cell sheet.
TEST_F(EffectLayerTest, MotesVanishPastTheLastCellAndTintsEndNeutral)
{
    Load(Sheet_p_ef_30, 11);
    const int types[] = {EffectMoveMote, EffectPuff, EffectShotTrail, EffectRisingMote, EffectAttackPuff,
                         EffectGolMote, EffectGhostMote};
    for (int type : types) {
        for (int life : {1, 2, 3}) {
            Clear();
            Put(0, type, life, 1);
            std::vector<DrawTraceEntry> draws = Back();
            EXPECT_EQ(draws.empty(), life < 3) << type << " at " << life;
        }
        TestTraceDraws(1);
        DrawRectangle(0, 0, 1, 1, ColorWhite, 1);
        EXPECT_EQ(TestTracedDraw(0)->tintGreen, 255) << "type " << type << " left its tint set";
        TestTraceDraws(0);
    }
}

// A spark's long slash spins by A x i; the shot flares spin one way on even records and the
// other on odd ones.
TEST_F(EffectLayerTest, SpinsTakeTheRecordIndex)
{
    Load(Sheet_p_ef_28, 1);
    Load(Sheet_p_ef_29, 1);
    Load(Sheet_e_ef_11, 1);
    for (int index : {2, 3}) {
        Clear();
        Put(index, EffectHitSpark, 4, 0, 100).variant = 3;
        std::vector<DrawTraceEntry> draws = Back();
        ASSERT_EQ(draws.back().image, Handle(Sheet_p_ef_28, 0));
        // trunc(4 x 4) x 960 / 256 = 60; plus 100 x i.
        EXPECT_NEAR(draws.back().angle, Clockwise((60 + 100 * index) % 720), 1e-9) << index;
    }
    for (int index : {600, 601}) {
        Clear();
        Put(index, EffectShotFlare, 20, 0, 30);
        std::vector<DrawTraceEntry> draws = Front();
        ASSERT_EQ(draws.size(), 2u);
        EXPECT_EQ(draws[0].operation, TraceDrawCircleShape);
        int spin = index % 2 ? 601 * index + 110 + 720 : 601 * index - 110 + 720;
        EXPECT_NEAR(draws[1].angle, Clockwise(spin), 1e-6) << index;
    }
}

// Type 79 blinks red with a period of 8 / the boss's count while the boss runs phase row 3:
// never once the count is above 8 (period 0), nor with a period of 1.
TEST_F(EffectLayerTest, GolAnchorBlinksByTheBossCount)
{
    Load(Sheet_e_ef_46, 8);
    GaugeSlots[GaugeSlotBossPhase].row = 3;
    struct Case {
        int bossParam, frame, red;
    } cases[] = {{2, 5, 1}, {2, 6, 0}, {4, 3, 1}, {4, 4, 0}, {8, 1, 0}, {9, 1, 0}, {9, 2, 0}, {0, 1, 0}};
    for (const Case& c : cases) {
        Clear();
        EnemyRecords[0].param = (int16_t)c.bossParam;
        RealFrameCount = c.frame;
        Put(0, EffectGolAnchor, 20, 103);
        std::vector<DrawTraceEntry> draws = Back();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].image, Handle(Sheet_e_ef_46, 3));
        EXPECT_EQ(draws[0].tintGreen, c.red ? 0 : 255) << c.bossParam << " at " << c.frame;
    }
}

// The special-state weather: 22 only in a special state, 38 also without one from stage 6 on;
// both fade over the state's last 32 frames, 38 only below stage 6.
TEST_F(EffectLayerTest, WeatherFollowsTheSpecialStateAndTheStage)
{
    Load(Sheet_wheather_00, 2);
    struct Case {
        int type, active, left, stage, alpha;   // -1: not drawn
    } cases[] = {
        {EffectSpecialMote, 0, 0, 0, -1},  {EffectSpecialMote, 1, 200, 0, 96}, {EffectSpecialMote, 1, 20, 0, 60},
        {EffectFallingMote, 0, 0, 0, -1},  {EffectFallingMote, 0, 0, 6, 48},   {EffectFallingMote, 1, 20, 0, 30},
        {EffectFallingMote, 1, 20, 6, 48},
    };
    for (const Case& c : cases) {
        Clear();
        SpecialState.active = (uint8_t)c.active;
        SpecialState.duration = 300;
        SpecialState.time = (uint16_t)(300 - c.left);
        StageNumber = c.stage;
        Put(520, c.type, 50, 3, 10);
        std::vector<DrawTraceEntry> draws = Front();
        if (c.alpha < 0) {
            EXPECT_TRUE(draws.empty()) << c.type;
            continue;
        }
        ASSERT_EQ(draws.size(), 1u) << c.type;
        EXPECT_EQ(draws[0].blendParameter, c.alpha) << c.type << " stage " << c.stage;
        EXPECT_EQ(draws[0].image, Handle(Sheet_wheather_00, 1));
        EXPECT_NEAR(draws[0].angle, Turned(370), 1e-9) << "a half-turn more for P / 2 odd";
    }
}

// The target-move flash by the player's timer: the black cover fading back in from -24, the
// whole screen of "tenkei04" at 15, and the rings only without a spell.
TEST_F(EffectLayerTest, TargetMoveFlashByTheTimer)
{
    for (int sheet = Sheet_tenkei01; sheet <= Sheet_tenkei05; sheet++) Load(sheet, 1);
    Player.x = 300;
    Player.y = 300;
    Player.zoomTime = -24;
    std::vector<DrawTraceEntry> draws = Back();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].operation, TraceDrawRectangle);
    EXPECT_EQ(draws[0].blendParameter, 192);
    Player.zoomTime = -6;
    EXPECT_EQ(Back()[0].blendParameter, 48);
    // Without a spell: the cover, six rings 128 px over the player, then the picture.
    Player.zoomTime = 15;
    draws = Back();
    ASSERT_EQ(draws.size(), 8u);
    EXPECT_EQ(draws[0].operation, TraceDrawRectangle);
    for (int k = 1; k <= 6; k++) {
        EXPECT_EQ(draws[k].image, Handle(Sheet_tenkei05, 0));
        EXPECT_EQ(draws[k].x[0], 300);
        EXPECT_EQ(draws[k].y[0], 172);
        EXPECT_EQ(draws[k].blendParameter, k == 1 ? 127 : 16) << k;   // (23 - 15) x 255 / 16, x 32 / 16
    }
    EXPECT_NEAR(draws[1].scale, 1.016, 1e-9);
    EXPECT_NEAR(draws[6].scale, 1.8, 1e-9);
    const DrawTraceEntry& picture = draws[7];
    EXPECT_EQ(picture.image, Handle(Sheet_tenkei04, 0));
    EXPECT_EQ(picture.blendMode, BlendAdd);
    EXPECT_EQ(picture.blendParameter, 255);
    EXPECT_EQ(picture.x[0], 400);
    EXPECT_EQ(picture.y[0], 225);
    // At 4 the band across the player and the mark beside it, on the side the player faces.
    Player.zoomTime = 4;
    Player.facing = 1;
    draws = Back();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[1].image, Handle(Sheet_tenkei01, 0));
    EXPECT_EQ(draws[1].x[0], 400);
    EXPECT_EQ(draws[1].y[0], 260);
    EXPECT_EQ(draws[2].image, Handle(Sheet_tenkei02, 0));
    EXPECT_EQ(draws[2].x[0], 300 - 128 + 64);
    EXPECT_EQ(draws[2].mirror, 1);
    Player.zoomTime = 15;
    // With a spell in use only the picture; past 22 no rings either.
    GaugeSlots[GaugeSlotSpell].active = 1;
    draws = Back();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].image, Handle(Sheet_tenkei04, 0));
    GaugeSlots[GaugeSlotSpell].active = 0;
    Player.zoomTime = 23;
    draws = Back();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].operation, TraceDrawRectangle);
}

}  // namespace
