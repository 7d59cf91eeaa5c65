// The stage-4 boss's shot pictures by draw trace, in its arena: which shots show at all, the side
// bolts' muzzle flash at the chain's head, the marks' beams cut off at the arena floor and drawn
// from the summon that bore them, the companion's glow on the boss, the heavy orb while it charges,
// and the sizes and alphas that step by quarter ticks in slow motion.
#include <vector>
#include "core/sprite_sheets.h"
#include "tests/bosses/boss_kav_shot_fixture.h"

namespace {

struct BossKavShotDrawingTest : BossKavShotTest {
    void SetUp() override
    {
        BossKavShotTest::SetUp();
        ScreenShakeCounter = 0;
        RealFrameCount = 0;
        CameraX = 100.7f;
        CameraY = 50.2f;
        PlaceSummon(KavChainLead, 600, 300, 100);
    }
    static ShotRecord KavShot(uint8_t kind, uint8_t active, int32_t age)
    {
        ShotRecord s = {};
        s.shooterType = EnemyTypeBossKav;
        s.owner = ShotOwnerEnemy;
        s.kind = kind;
        s.active = active;
        s.age = age;
        s.x = 400.9f;
        s.y = 300.6f;
        s.angle = 100;
        s.recordIndex = EnemyShotFirst;
        return s;
    }
    static const ImageCell& Cell(int sheet, int cell) { return SpriteSheetTable[sheet][cell]; }
    // The draws of one call, then one draw of a probe cell that shows the clip and tint it left.
    static std::vector<DrawTraceEntry> DrawsWithProbe(ShotRecord s)
    {
        TestTraceDraws(1);
        BossKavShotDraw(s);
        DrawImageRotated(0, 0, 1.0, 0.0, Cell(Sheet_e_ef_50, 3).handle, 1, 0);
        std::vector<DrawTraceEntry> draws;
        for (int i = 0; i < TestCountTracedDraws(); i++) draws.push_back(*TestTracedDraw(i));
        TestTraceDraws(0);
        return draws;
    }
    static std::vector<DrawTraceEntry> OfCell(const std::vector<DrawTraceEntry>& draws, int sheet, int cell)
    {
        std::vector<DrawTraceEntry> of;
        for (const DrawTraceEntry& d : draws)
            if (d.image == Cell(sheet, cell).handle) of.push_back(d);
        return of;
    }
    // The screen point of a world point, each value truncated before the camera is taken off.
    static float ScreenX(float x) { return (float)((int)x - (int)CameraX); }
    static float ScreenY(float y) { return (float)((int)y - (int)CameraY); }
};

// The probe after the call is the one draw of a shot that shows nothing of its own.
TEST_F(BossKavShotDrawingTest, OnlyTheShotsWithALookOfTheirOwnAreDrawn)
{
    struct Case {
        const char* name;
        uint8_t kind, active;
        int param;
        bool drawn;
    } cases[] = {
        {"bolt", KavActionChainRide, ActiveHitting, 0, true},
        {"side bolt waiting", KavActionChainRide, KavShotWaiting, 4, false},
        {"charge glow", KavActionCurseMark, KavShotSteering, 0, true},
        {"flying mark", KavActionCurseMark, KavShotWaiting, 0, true},
        {"erupting mark", KavActionCurseMark, ActiveHitting, 0, false},
        {"fan", KavActionFan, ActiveHitting, 0, true},
        {"landing strike", KavActionBackLeap, ActiveHitting, 0, false},
        {"curse bolt charging", KavActionLunge, KavShotWaiting, 0, true},
        {"slam", KavActionFormation, ActiveHitting, 0, false},
        {"companion", KavActionGroupEntry, KavShotSteering, 0, true},
        {"spirit", KavActionGroupEntry, ActiveHitting, 0, false},
        {"bullet", KavActionCurse, ActiveHitting, 0, true},
        {"body blow", KavActionRise, ActiveHitting, 0, false},
        {"detonating mark", KavActionLastPhase, ActiveHitting, 0, false},
        {"beam emitter", KavActionFloat, KavShotWaiting, 2, false},
        {"beam segment", KavActionFloat, ActiveHitting, 300, false},
        {"barrage shot", KavActionTurret, ActiveHitting, 3, true},
        {"heavy orb charging", KavActionTurret, KavShotWaiting, 20, true},
        {"turret shot of no kind", KavActionTurret, ActiveHitting, 30, false},
        {"pillar", KavActionPillar, ActiveHitting, 0, false},
        {"chain body", KavActionChainBody, ActiveHitting, 2, false},
        {"strike", KavActionSummonStrike, ActiveHitting, 5, false},
        {"guard", KavActionPillarGuard, ActiveHitting, 5, false},
        {"centre pillar", KavActionCentrePillar, ActiveHitting, 0, false},
    };
    for (const Case& c : cases) {
        ShotRecord s = KavShot(c.kind, c.active, 10);
        s.param = (int16_t)c.param;
        s.width = 40;
        EXPECT_EQ(DrawsWithProbe(s).size() > 1, c.drawn) << c.name;
    }
}

// The shots that come in numbers draw nothing well off the screen.
TEST_F(BossKavShotDrawingTest, BoltsBulletsAndTurretShotsOffTheScreenAreSkipped)
{
    struct Case {
        uint8_t kind, active;
        int param;
        float beyond;   // past the screen's right edge: inside the margin, then outside it
    } cases[] = {
        {KavActionChainRide, ActiveHitting, 0, 32},
        {KavActionCurse, ActiveHitting, 0, 100},
        {KavActionTurret, ActiveHitting, 3, 32},
        {KavActionTurret, KavShotWaiting, 20, 64},
    };
    for (const Case& c : cases)
        for (float past : {c.beyond, c.beyond + 2}) {
            ShotRecord s = KavShot(c.kind, c.active, 10);
            s.param = (int16_t)c.param;
            s.width = 40;
            s.x = CameraX + 800 + past;
            EXPECT_EQ(DrawsWithProbe(s).size() > 1, past == c.beyond) << (int)c.kind << " " << past;
        }
}

// A side bolt shows nothing while it waits on its segment; from its launch it shows its own cell,
// and for its first eight ticks the muzzle flash stands at the chain's head, not at the bolt.
TEST_F(BossKavShotDrawingTest, ASideBoltsFlashIsAtTheChainsHead)
{
    float headX = 600 + 28 * CosTable[100], headY = 300 + 28 * NegSinTable[100];
    struct Case {
        int param;
        int32_t age;
        int cell;
        bool flash;
    } cases[] = {{4, 0, 2, true}, {4, 7, 2, true}, {4, 8, 2, false}, {0, 3, 1, true}};
    for (const Case& c : cases) {
        ShotRecord s = KavShot(KavActionChainRide, ActiveHitting, c.age);
        s.param = (int16_t)c.param;
        std::vector<DrawTraceEntry> draws = DrawsWithProbe(s);
        std::vector<DrawTraceEntry> bolt = OfCell(draws, Sheet_e_ef_45, c.cell);
        ASSERT_EQ(bolt.size(), 1u) << c.param << "/" << c.age;
        EXPECT_FLOAT_EQ(bolt[0].x[0], ScreenX(s.x));
        EXPECT_DOUBLE_EQ(bolt[0].scale, 1.2);
        std::vector<DrawTraceEntry> flash = OfCell(draws, Sheet_e_ef_47, 0);
        ASSERT_EQ(flash.size(), c.flash ? 1u : 0u) << c.param << "/" << c.age;
        if (!c.flash) continue;
        EXPECT_FLOAT_EQ(flash[0].x[0], ScreenX(headX)) << "at the chain's head";
        EXPECT_FLOAT_EQ(flash[0].y[0], ScreenY(headY));
        EXPECT_EQ(flash[0].blendMode, BlendAdd);
        EXPECT_EQ(flash[0].blendParameter, (8 - c.age) * 12);
        EXPECT_EQ(flash[0].tintRed, 255);
        EXPECT_EQ(draws.back().tintGreen, 255) << "the tint restored";
    }
}

// A flying mark's beam is cut off at world y 544 wherever the camera stands, and the clip is the
// whole screen again after the mark, also once the beam has gone (at age 24).
TEST_F(BossKavShotDrawingTest, AMarksBeamIsClippedAtTheArenaFloor)
{
    struct Case {
        float cameraY;
        int32_t age;
        size_t beams;
        int clipBottom;   // min(int(544 - CameraY), 450), not below 0
    } cases[] = {
        {50.2f, 10, 3, 450},  {200.0f, 10, 3, 344}, {300.9f, 2, 3, 243}, {-40.0f, 23, 3, 450},
        {544.0f, 10, 3, 0},   {700.0f, 10, 3, 0},   {300.9f, 24, 0, 0},  {200.0f, 40, 0, 0},
    };
    for (const Case& c : cases) {
        CameraY = c.cameraY;
        std::vector<DrawTraceEntry> draws = DrawsWithProbe(KavShot(KavActionCurseMark, KavShotWaiting, c.age));
        std::vector<DrawTraceEntry> beams = OfCell(draws, Sheet_e_ef_81, 0);
        ASSERT_EQ(beams.size(), c.beams) << c.cameraY << " age " << c.age;
        for (const DrawTraceEntry& b : beams) {
            EXPECT_EQ(b.clipY2, c.clipBottom) << c.cameraY;
            EXPECT_EQ(b.clipX2, 800);
        }
        if (c.beams) {
            EXPECT_EQ(beams[0].blendMode, BlendAdd);
            EXPECT_EQ(beams[1].blendMode, BlendAlpha);
            EXPECT_EQ(beams[0].tintRed, 128);
            EXPECT_EQ(beams[2].tintRed, 12) << "the dark core";
        }
        EXPECT_EQ(draws.back().clipY2, 450) << "the clip restored: " << c.cameraY << " age " << c.age;
        EXPECT_EQ(draws.back().tintGreen, 255) << "the tint restored";
    }
}

// In the formation and the last row a mark's beam starts at the summon that bore it, wherever that
// record now stands; in the chain's ride a summon's mark starts 80 px over it, and others at the
// chain's head. The beam's middle lies (64 age - 214) / 2 along the mark's heading from there.
TEST_F(BossKavShotDrawingTest, AMarksBeamStartsAtTheSummonThatBoreIt)
{
    struct Case {
        const char* name;
        int row;
        int16_t param, work;
        float originX, originY;
    } cases[] = {
        {"formation", 2, 16, 1, 900, 180},
        {"last row", KavLastRow, 3, 0, 900, 180},
        {"chain ride, borne", 0, 1, 1, 900, 180 - 80},
        {"chain ride, from the head", 0, 0, 0, 600 + 28 * CosTable[100], 300 + 28 * NegSinTable[100]},
        {"between rows", -1, 3, 1, 600 + 28 * CosTable[100], 300 + 28 * NegSinTable[100]},
    };
    const int32_t age = 10;
    for (const Case& c : cases) {
        GaugeSlot& slot = GaugeSlots[GaugeSlotBossPhase];
        slot.active = c.row >= 0;
        slot.row = (uint8_t)(c.row >= 0 ? c.row : 0);
        // The summon the mark names, moved since it fired.
        if (c.param != 0) PlaceSummon(c.param, 900, 180);
        ShotRecord s = KavShot(KavActionCurseMark, KavShotWaiting, age);
        s.param = c.param;
        s.work = c.work;
        s.angle = 540;   // straight down
        std::vector<DrawTraceEntry> beams = OfCell(DrawsWithProbe(s), Sheet_e_ef_81, 0);
        ASSERT_EQ(beams.size(), 3u) << c.name;
        float cx = 0, cy = 0;
        for (int i = 0; i < 4; i++) {
            cx += beams[0].x[i] / 4;
            cy += beams[0].y[i] / 4;
        }
        float along = (64.0f * age - 214) / 2;
        EXPECT_NEAR(cx, c.originX - CameraX, 2.0f) << c.name;
        EXPECT_NEAR(cy, c.originY + along - CameraY, 2.0f) << c.name;
        PlaceSummon(KavChainLead, 600, 300, 100);
    }
}

// The companion's glow is drawn on the boss, 12 px above its feet, wherever the companion is.
TEST_F(BossKavShotDrawingTest, TheCompanionsGlowStaysOnTheBoss)
{
    for (float companionX : {400.9f, 1500.0f, -300.0f}) {
        ShotRecord s = KavShot(KavActionGroupEntry, KavShotSteering, 50);
        s.x = companionX;
        s.y = 900;
        std::vector<DrawTraceEntry> glow = OfCell(DrawsWithProbe(s), Sheet_e_ef_08, 0);
        ASSERT_EQ(glow.size(), 1u) << companionX;
        EXPECT_FLOAT_EQ(glow[0].x[0], ScreenX(Boss().E_X)) << companionX;
        EXPECT_FLOAT_EQ(glow[0].y[0], ScreenY(Boss().E_Y - 12)) << companionX;
        EXPECT_DOUBLE_EQ(glow[0].scale, 2.5);
        EXPECT_EQ(glow[0].blendMode, BlendAdd);
        EXPECT_EQ(glow[0].tintGreen, 0) << "purple";
    }
}

// The heavy orb is drawn while it charges too, its layers scaled with its hit area.
TEST_F(BossKavShotDrawingTest, TheHeavyOrbIsDrawnWhileItCharges)
{
    for (uint16_t width : {4, 68, 132}) {
        for (uint8_t active : {KavShotWaiting, ActiveHitting}) {
            ShotRecord s = KavShot(KavActionTurret, active, 8);
            s.param = KavHeavyOrbFirst;
            s.width = width;
            std::vector<DrawTraceEntry> draws = DrawsWithProbe(s);
            std::vector<DrawTraceEntry> body = OfCell(draws, Sheet_e_ef_49, 2);
            std::vector<DrawTraceEntry> spark = OfCell(draws, Sheet_e_ef_50, 2);
            ASSERT_EQ(body.size(), 1u) << width;
            ASSERT_EQ(spark.size(), 1u) << width;
            EXPECT_NEAR(body[0].scale, 0.85 * width * 0.01, 1e-5) << width;
            EXPECT_NEAR(spark[0].scale, 1.75 * width * 0.01, 1e-5) << width;
            EXPECT_EQ(OfCell(draws, Sheet_e_ef_49, 3).size(), 2u) << "the shadow and the pulse";
        }
    }
}

// In slow motion the drawing clock runs in quarter ticks: the muzzle flash fades and grows, and the
// heavy orb's pulse brightens and swells, a little on every slowed frame.
TEST_F(BossKavShotDrawingTest, SlowMotionStepsSizesAndAlphasByQuarterTicks)
{
    struct Case {
        int slowMotion, phase;
        int flashAlpha;       // age 2: (8 - t) x 12
        double flashScale;    // 0.25 + 0.1 t
        int pulseAlpha;       // age 5: 16 x (4 - 5 mod 4 + q)
        double pulseScale;    // (0.85 + 0.1 m) x 1.0 for a width of 100, m = 1 + q
    } cases[] = {
        {0, 0, 72, 0.45, 48, 0.95},
        {8, 0, 72, 0.45, 48, 0.95},
        {8, 1, 69, 0.475, 52, 0.975},
        {8, 2, 66, 0.50, 56, 1.0},
        {8, 3, 63, 0.525, 60, 1.025},
    };
    for (const Case& c : cases) {
        SlowMotion = c.slowMotion;
        SlowMotionPhase = c.phase;
        std::vector<DrawTraceEntry> flash = OfCell(DrawsWithProbe(KavShot(KavActionChainRide, ActiveHitting, 2)), Sheet_e_ef_47, 0);
        ASSERT_EQ(flash.size(), 1u);
        EXPECT_EQ(flash[0].blendParameter, c.flashAlpha) << "phase " << c.phase;
        EXPECT_NEAR(flash[0].scale, c.flashScale, 1e-5) << "phase " << c.phase;
        ShotRecord orb = KavShot(KavActionTurret, ActiveHitting, 5);
        orb.param = KavHeavyOrbFirst;
        orb.width = 100;
        std::vector<DrawTraceEntry> layers = OfCell(DrawsWithProbe(orb), Sheet_e_ef_49, 3);
        ASSERT_EQ(layers.size(), 2u);
        EXPECT_EQ(layers[1].blendParameter, c.pulseAlpha) << "phase " << c.phase;
        EXPECT_NEAR(layers[1].scale, c.pulseScale, 1e-5) << "phase " << c.phase;
    }
}

}  // namespace
