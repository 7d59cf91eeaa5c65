// The effect layers' shapes, chains and phased effects through the draw trace, and records that
// carry numbers from outside (scripts, placements) drawn without reading out of range.
#include "render/effects/effects.h"
#include "tests/render/effect_layer_fixture.h"

namespace {

// A chain of copies along x: member k at x 100 + 10 k, angle 0; the head is record first.
void MakeChain(int first, int members)
{
    for (int k = 0; k < members; k++) {
        EffectRecord& e = Effects[first + k];
        memset(&e, 0, sizeof e);
        e.active = 1;
        e.chainHidden = k > 0;
        e.x = 100.0f + 10 * k;
        e.y = 200;
        e.chainNext = k + 1 < members ? first + k + 1 : 0;
    }
}

// The least and greatest x (or y) of a traced draw's vertices.
void VertexSpan(int draw, bool vertical, float* least, float* greatest)
{
    int count = 0;
    const TracedVertex* v = TestTracedVertices(draw, &count);
    ASSERT_GT(count, 0);
    *least = 1e9f;
    *greatest = -1e9f;
    for (int k = 0; k < count; k++) {
        float c = vertical ? v[k].y : v[k].x;
        *least = std::fmin(*least, c);
        *greatest = std::fmax(*greatest, c);
    }
}

struct QuadSize {
    float width, height, centreX, centreY;
};

// The corners of a traced warped quad drawn with angle 0 or 180.
QuadSize SizeOf(const DrawTraceEntry& d)
{
    float minX = d.x[0], maxX = d.x[0], minY = d.y[0], maxY = d.y[0];
    for (int k = 1; k < 4; k++) {
        minX = std::fmin(minX, d.x[k]);
        maxX = std::fmax(maxX, d.x[k]);
        minY = std::fmin(minY, d.y[k]);
        maxY = std::fmax(maxY, d.y[k]);
    }
    return {maxX - minX, maxY - minY, (minX + maxX) / 2, (minY + maxY) / 2};
}

// Entry n is the head, 0 the far end; a chain shorter than the sample holds its last point; an
// inactive member or a link out of the pool breaks it.
TEST_F(EffectLayerTest, TrailSampleWalksTheChainFromTheHead)
{
    MakeChain(10, 4);
    TrailPoints t = SampleEffectTrail(8, 10);
    EXPECT_EQ(t.broken, 0);
    // Entries 8..5 are members 0..3; 4..0 repeat member 3.
    for (int j = 0; j <= 8; j++) EXPECT_EQ(t.x[j], j >= 5 ? 100.0f + 10 * (8 - j) : 130.0f) << j;
    EXPECT_EQ(t.x[9], 0.0f) << "entries past n stay zero";
    Effects[12].active = 0;
    EXPECT_EQ(SampleEffectTrail(8, 10).broken, 1);
    Effects[12].active = 1;
    Effects[11].chainNext = 900;
    EXPECT_EQ(SampleEffectTrail(8, 10).broken, 1);
}

// A broken ribbon draws nothing and leaves the tint neutral; type 163 covers only the 12
// segments nearest the far end of its 16-step chain.
TEST_F(EffectLayerTest, RibbonsFollowTheirChains)
{
    Load(Sheet_p_ef_56, 1);
    Load(Sheet_p_ef_57, 1);
    Load(Sheet_p_ef_58, 1);
    MakeChain(20, 9);
    Effects[20].type = EffectSpreadBurst;
    Effects[20].life = 10;
    Effects[24].active = 0;
    std::vector<DrawTraceEntry> draws = Back();
    EXPECT_TRUE(draws.empty());
    TestTraceDraws(1);
    DrawRectangle(0, 0, 1, 1, ColorWhite, 1);
    EXPECT_EQ(TestTracedDraw(0)->tintBlue, 255);
    TestTraceDraws(0);
    Effects[24].active = 1;
    TestTraceDraws(1);
    DrawBackEffects();
    ASSERT_EQ(TestCountTracedDraws(), 1);
    EXPECT_EQ(TestTracedDraw(0)->image, Handle(Sheet_p_ef_56, 0)) << "an even record takes the left half";
    EXPECT_EQ(TestTracedDraw(0)->tintBlue, 159);   // 255 x 10 / 16
    TestTraceDraws(0);
    Clear();
    MakeChain(600, 17);
    Effects[600].type = EffectAttackTracker;
    Effects[600].life = 100;
    TestTraceDraws(1);
    DrawFrontEffects();
    ASSERT_EQ(TestCountTracedDraws(), 1);
    EXPECT_EQ(TestTracedDraw(0)->blendParameter, 192);   // 12 x 16
    float minX, maxX;
    VertexSpan(0, false, &minX, &maxX);
    TestTraceDraws(0);
    // Entries 12..0 are members 4..16.
    EXPECT_NEAR(minX, 140, 0.5);
    EXPECT_NEAR(maxX, 260, 0.5);
}

// Type 142 lays its beam from the record 1280 px along its shot's current angle.
TEST_F(EffectLayerTest, ShotHaloFollowsItsShotsAngle)
{
    Load(Sheet_e_ef_96, 1);
    ShotArray[40].angle = 180;   // straight up
    Put(5, EffectKavShotHalo, 50, 40, 0, 300, 1400);
    std::vector<DrawTraceEntry> draws = Back();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].blendMode, BlendMultiplyMasked);
    TestTraceDraws(1);
    DrawBackEffects();
    float minY, maxY;
    VertexSpan(0, true, &minY, &maxY);
    TestTraceDraws(0);
    EXPECT_NEAR(maxY, 1400, 1);
    EXPECT_NEAR(minY, 120, 1);
}

// The stage-0 boss's double: frame 5 of action 2 on its first three frames, its pivot on the
// record mirrored or not, and a flat streak 112 px wide at L 12.
TEST_F(EffectLayerTest, MipDoubleKeepsThePivotOnTheRecord)
{
    int slot = 3;
    TypeSlotMap[EnemyTypeBossMip] = slot;
    ImageCell step = {CreateImage(8, 8, 1), 8, 8};
    ImageCell flat = {CreateImage(8, 8, 1), 8, 8};
    EnemyImages[slot][2][5] = step;
    EnemyImages[slot][4][1] = flat;
    FrameTable[slot][2][5].cellWidth = 64;
    FrameTable[slot][2][5].pivotX = 20;
    FrameTable[slot][2][5].pivotY = 50;
    CameraX = 10.5f;
    for (int life : {500, 499, 498}) {
        for (int facing : {0, 1}) {
            Clear();
            Put(0, EffectMipShotEmitter, life, 0, 0, 300.7f, 200.2f).facing = (uint8_t)facing;
            std::vector<DrawTraceEntry> draws = Back();
            ASSERT_EQ(draws.size(), 1u) << life;
            EXPECT_EQ(draws[0].image, step.handle) << life;
            EXPECT_EQ(draws[0].operation, facing ? TraceDrawImage : TraceDrawImageMirrored);
            EXPECT_EQ(draws[0].x[0], facing ? 300 - 20 - 10 : 300 + 20 - 64 - 10);
            EXPECT_EQ(draws[0].y[0], 150);
        }
    }
    Clear();
    Put(0, EffectMipShotEmitter, 12, 0, 0, 300, 200);
    std::vector<DrawTraceEntry> draws = Back();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].image, flat.handle);
    EXPECT_NEAR(SizeOf(draws[0]).width, 112, 1);
    EXPECT_NEAR(SizeOf(draws[0]).height, 112, 1);
    memset(EnemyImages[slot], 0, sizeof EnemyImages[slot]);
    memset(FrameTable[slot], 0, sizeof FrameTable[slot]);
    TypeSlotMap[EnemyTypeBossMip] = 0;
}

// Phases keyed to the remaining life: copies that spread and close, orbs that come in one by one,
// an aura that shrinks onto the boss, a glow that fades out and back, a laser that narrows.
TEST_F(EffectLayerTest, PhasedEffectsChangeWithLife)
{
    Load(Sheet_e_ef_38, 3);
    Load(Sheet_e_ef_22, 10);
    Load(Sheet_e_ef_23, 1);
    Load(Sheet_e_ef_06, 1);
    Load(Sheet_e_ef_27, 1);
    Load(Sheet_p_ef_74, 1);
    // 29 frames from the start of the spread: copies at +-29 x (0.25, 0.75, 1.25, 1.75).
    Put(0, EffectMipPhaseEmitter, 9601, 0, 0, 300, 200);
    std::vector<DrawTraceEntry> draws = Back();
    ASSERT_EQ(draws.size(), 8u);
    const int xs[8] = {307, 321, 336, 350, 292, 278, 263, 249};
    for (int k = 0; k < 8; k++) EXPECT_EQ(draws[k].x[0], xs[k]) << k;
    Effects[0].life = 9570;
    draws = Back();
    ASSERT_EQ(draws.size(), 8u);
    for (const DrawTraceEntry& d : draws) EXPECT_EQ(d.x[0], 300) << "the copies meet again";
    Effects[0].life = 9569;
    EXPECT_EQ(Back().size(), 1u);
    struct Orbs {
        int life, draws;
    } orbs[] = {{271, 0}, {270, 2}, {255, 3}, {254, 5}, {127, 27}, {126, 29}};
    for (const Orbs& o : orbs) {
        Clear();
        Put(0, EffectRaxCharge, o.life);
        EXPECT_EQ((int)Back().size(), o.draws) << o.life;
    }
    Clear();
    Put(0, EffectRaxAura, 9008);
    EXPECT_NEAR(Back()[0].scale, 8.9, 1e-9);
    Effects[0].life = 9000;
    EXPECT_NEAR(Back()[0].scale, 2.5, 1e-9);
    struct Glow {
        int life, alpha;
    } glows[] = {{24, 160}, {18, 80}, {12, 0}, {11, 160}};
    for (const Glow& g : glows) {
        Clear();
        Put(0, EffectBossAttackGlow, g.life);
        std::vector<DrawTraceEntry> d = Back();
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d[0].blendParameter, g.alpha) << g.life;
    }
    struct Laser {
        int type, life;
        float thickness;
    } lasers[] = {{EffectGolAimer, 30, 5.6f}, {EffectGolAimer, 17, 49.7f}, {EffectGolAimer, 16, 28},
                  {EffectGolShotEmitter, 16, 56}};
    for (const Laser& l : lasers) {
        Clear();
        Put(0, l.type, l.life, 0, 0, 300, 200);
        std::vector<DrawTraceEntry> d = Back();
        ASSERT_EQ(d.size(), 1u);
        EXPECT_NEAR(SizeOf(d[0]).height, l.thickness, 1.01) << l.type << " at " << l.life;
        EXPECT_NEAR(SizeOf(d[0]).width, 1600, 1.01);
    }
    // The pillar stands at the arena's middle wherever the record lies.
    MapHalfWidth = 1000;
    Clear();
    Put(0, EffectKavAttackFlash, 6, 0, 0, 50, 900);
    draws = Back();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_NEAR(SizeOf(draws[0]).centreX, 1000, 1);
    EXPECT_NEAR(SizeOf(draws[0]).centreY, 280, 1);
    EXPECT_NEAR(SizeOf(draws[0]).height, 1200, 1);
}

// The burst flashes draw a core and a ring at their actor: the boss for type 105 over 16 frames,
// white-hot turning red as the ring opens.
TEST_F(EffectLayerTest, BurstFlashAtTheBoss)
{
    Load(Sheet_e_ef_61, 1);
    Load(Sheet_p_ef_18, 1);
    EnemyRecords[0].E_X = 500.6f;
    EnemyRecords[0].E_Y = 300.4f;
    ScreenShakeCounter = 4;   // +2 px
    Put(0, EffectBossAttackFlash, 4, 0, 0, 10, 10);
    std::vector<DrawTraceEntry> draws = Back();
    ASSERT_EQ(draws.size(), 2u);
    for (const DrawTraceEntry& d : draws) {
        EXPECT_EQ(d.x[0], 500);
        EXPECT_EQ(d.y[0], 290);   // trunc(300.4 - 12 + 2)
        EXPECT_EQ(d.blendMode, BlendAdd);
        EXPECT_EQ(d.blendParameter, 255);
    }
    EXPECT_EQ(draws[0].image, Handle(Sheet_e_ef_61, 0));
    EXPECT_NEAR(draws[0].scale, 1, 1e-9);   // l / 4
    EXPECT_EQ(draws[0].tintGreen, 63);      // 120 - trunc(14.25 x 4)
    EXPECT_EQ(draws[0].tintBlue, 60);
    EXPECT_EQ(draws[1].image, Handle(Sheet_p_ef_18, 0));
    EXPECT_EQ(draws[1].tintGreen, 151);     // 160 - trunc(148 x 16 / 256)
    EXPECT_EQ(draws[1].tintBlue, 150);
    EXPECT_NEAR(draws[1].scale, 1.6 * (1 - 1728.0 / 4096), 1e-9);
}

// Types 86 and 124 draw a turned square while the angle field is set, else a flat sprite.
TEST_F(EffectLayerTest, SquareOrSpriteByTheAngleField)
{
    Load(Sheet_e_ef_56, 1);
    Load(Sheet_e_ef_77, 1);
    for (int type : {EffectUfoFlash, EffectBepShotBlink}) {
        for (int angle : {0, 1}) {
            Clear();
            Put(520, type, 6, 30, angle);
            std::vector<DrawTraceEntry> draws = Front();
            ASSERT_EQ(draws.size(), 1u) << type;
            EXPECT_EQ(draws[0].operation, angle ? TraceDrawTrianglesIndexed3D : TraceDrawImageRotated) << type;
            EXPECT_EQ(draws[0].blendMode, BlendAdd);
            EXPECT_EQ(draws[0].blendParameter, type == EffectUfoFlash ? 224 : 214);
        }
    }
}

// Numbers from scripts and placements reach the drawing through records: indices out of range
// draw nothing, angles wrap, and nothing reads outside its table.
TEST_F(EffectLayerTest, HostileRecordsDrawNothingOutOfRange)
{
    const int sheets[] = {Sheet_p_ef_23, Sheet_e_ef_12, Sheet_e_ef_24, Sheet_e_ef_40, Sheet_e_ef_46, Sheet_p_ef_08,
                          Sheet_e_ef_11, Sheet_p_ef_05, Sheet_font_32, Sheet_p_ef_56, Sheet_p_ef_57, Sheet_e_ef_61,
                          Sheet_p_ef_18, Sheet_e_ef_08, Sheet_e_ef_71, Sheet_e_ef_82};
    for (int sheet : sheets) Load(sheet, 8);
    for (int sheet = Sheet_emo01; sheet <= Sheet_emo08; sheet++) Load(sheet, 8);
    struct Case {
        const char* what;
        bool front;
        int type, life, param, angle, lifeTotal;
        bool draws;
    } cases[] = {
        {"cell 999", false, EffectArcChip, 20, 999, 0, 0, false},
        {"front cell 999", true, EffectShotArcChip, 20, 999, 0, 0, false},
        {"jitter cell 999", true, EffectJitterMote, 20, 999, 0, 0, false},
        {"emotion 999", true, EffectEventFlash, 20, 999, 0, 0, false},
        {"emotion -5", true, EffectEventFlash, 20, -5, 0, 0, false},
        {"actor emotion 999", true, EffectActorGlow, 20, 999, 3, 0, false},
        {"actor 5000", true, EffectActorGlow, 20, 2, 5000, 0, false},
        {"shot 999", false, EffectShotTracker, 20, 999, 0, 0, false},
        {"shot flash 999", false, EffectRaxShotFlash, 20, 999, 0, 0, false},
        {"enemy 999", false, EffectEnemyAttackSign, 20, 999, 0, 0, false},
        {"fairy 999", true, EffectFairyEmitter, 20, 999, 0, 0, false},
        {"anchor 999", false, EffectGolAnchor, 20, 999, 0, 0, false},
        {"large T", false, 10, 20, 0, 0, 60000, false},
        {"flare A 5000", true, EffectShotFlare, 20, 0, 5000, 0, true},
        {"flare P 5000", true, EffectShotFlare, 20, 5000, 0, 0, true},
        {"flare P -5", true, EffectShotFlare, 20, -5, 0, 0, true},
        {"mote A 5000", true, EffectMoveMoteFront, 20, 0, 5000, 0, true},
        {"mote A -5", true, EffectKavShotMote, 20, 0, -5, 0, true},
        {"final P 5000", true, EffectFinalMote, 20, 5000, 0, 0, true},
        {"final P -5", true, EffectFinalMote, 20, -5, 0, 0, true},
        {"stage glow L 500", true, EffectStageGlow, 500, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        Clear();
        Put(c.front ? 600 : 0, c.type, c.life, c.param, c.angle).lifeTotal = (uint16_t)c.lifeTotal;
        std::vector<DrawTraceEntry> draws = c.front ? Front() : Back();
        EXPECT_EQ(!draws.empty(), c.draws) << c.what;
    }
    // A chain link out of the pool breaks the ribbon.
    Clear();
    Put(0, EffectSpreadBurst, 10).chainNext = 900;
    EXPECT_TRUE(Back().empty());
    // No locked enemy, or an index past the enemy records: no flash and no mark.
    for (int locked : {999, 70}) {
        LockedEnemy = (uint16_t)locked;
        Clear();
        Put(0, EffectMoveBlinkBack, 2);
        Put(600, EffectLockOnMark, 50);
        EXPECT_TRUE(Back().empty()) << locked;
        EXPECT_TRUE(Front().empty()) << locked;
    }
    LockedEnemy = 5;
    Clear();
    Put(0, EffectMoveBlinkBack, 2);
    Put(600, EffectLockOnMark, 50);
    EXPECT_EQ(Back().size(), 2u);
    EXPECT_EQ(Front().size(), 1u);
}

}  // namespace
