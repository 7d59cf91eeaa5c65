// The stage-3 boss's shot pictures by draw trace: which shots show at all, the orb's lightning
// rings cut off at the arena floor, the slashes' fading copies, and the pulse and flash that step
// by quarter ticks in slow motion.
#include <vector>
#include "bosses/bep/bep_shots.h"
#include "core/sprite_sheets.h"
#include "enemies/enemy_shot_drawing.h"
#include "tests/enemies/shot_drawing_fixture.h"

namespace {

struct BossBepShotDrawingTest : ShotDrawingTest {
    int probe = 0;
    void SetUp() override
    {
        ShotDrawingTest::SetUp();
        FillSheets({Sheet_e_ef_14, Sheet_e_ef_26, Sheet_e_ef_49, Sheet_e_ef_50, Sheet_e_ef_52, Sheet_e_ef_68,
                    Sheet_e_ef_75},
                   4);
        probe = CreateImage(8, 8, 1);
        ScreenShakeCounter = 0;
        RealFrameCount = 0;
    }
    void TearDown() override
    {
        SlowMotion = SlowMotionPhase = 0;
        ShotDrawingTest::TearDown();
    }
    static ShotRecord BepShot(uint8_t kind, uint8_t active, int32_t age)
    {
        ShotRecord s = Shot(EnemyTypeBossBep, kind, active, age);
        s.width = 80;
        return s;
    }
    std::vector<DrawTraceEntry> Draws(const ShotRecord& s) { return Draw(BossBepShotDraw, s, probe); }
    // The draws of one cell of a sheet.
    static std::vector<DrawTraceEntry> OfCell(const std::vector<DrawTraceEntry>& draws, int sheet, int cell)
    {
        std::vector<DrawTraceEntry> of;
        for (const DrawTraceEntry& d : draws)
            if (d.image == SpriteSheetTable[sheet][cell].handle) of.push_back(d);
        return of;
    }
};

// The probe after the call is the one draw of a shot that shows nothing.
TEST_F(BossBepShotDrawingTest, OnlyTheShotsWithALookOfTheirOwnAreDrawn)
{
    struct Case {
        const char* name;
        uint8_t kind, active;
        int param;
        bool drawn;
    } cases[] = {
        {"orb", BepActionOrb, BepShotWaiting, 100, true},
        {"satellite", BepActionOrb, ActiveHitting, 3, false},
        {"pillar", BepActionRisingSlash, ActiveHitting, 0, false},
        {"blast", BepActionSpell, ActiveHitting, 0, false},
        {"lunge", BepActionLunge, ActiveHitting, 0, false},
        {"finishing cut", BepActionFinishingCut, ActiveHitting, 0, false},
        {"ring strike", BepActionRingStrike, ActiveHitting, 0, false},
        {"spinner", BepActionSpinners, BepShotSpinning, 300, false},
        {"trail piece", BepActionSpinners, ActiveHitting, 300, true},
        {"emitter", BepActionFinisher, BepShotWaiting, 1, false},
        {"emitter bolt", BepActionFinisher, ActiveHitting, 12, true},
        {"slash", BepActionStepSlash, ActiveHitting, 0, true},
        {"heavy slash", BepActionHeavySlash, ActiveHitting, 0, true},
        {"bolt", BepActionBolts, BepShotWaiting, 60, true},
        {"beacon", BepActionBeacons, ActiveHitting, 1, true},
        {"volley", BepActionVolley, BepShotWaiting, 3, true},
    };
    for (const Case& c : cases) {
        ShotRecord s = BepShot(c.kind, c.active, 8);
        s.param = (int16_t)c.param;
        EXPECT_EQ(Draws(s).size() > 1, c.drawn) << c.name;
    }
}

// Far off the screen the shots that can be many draw nothing.
TEST_F(BossBepShotDrawingTest, ShotsOffTheScreenAreSkipped)
{
    struct Case {
        uint8_t kind, active;
    } cases[] = {
        {BepActionStepSlash, ActiveHitting}, {BepActionBeacons, ActiveHitting}, {BepActionSpinners, ActiveHitting},
        {BepActionFinisher, ActiveHitting},  {BepActionVolley, ActiveHitting},
    };
    for (const Case& c : cases) {
        ShotRecord s = BepShot(c.kind, c.active, 8);
        s.x = CameraX + 2000;
        EXPECT_EQ(Draws(s).size(), 1u) << (int)c.kind;
    }
}

// Both lightning rings are cut at world y 478, wherever the camera stands, and the clip is the
// whole screen again after the orb.
TEST_F(BossBepShotDrawingTest, TheOrbsRingsAreClippedAtTheArenaFloor)
{
    struct Case {
        float cameraY;
        int clipBottom;
    } cases[] = {{50.2f, 428}, {0.0f, 450}, {-40.0f, 450}, {300.9f, 178}, {478.0f, 0}, {600.0f, 0}};
    for (const Case& c : cases) {
        CameraY = c.cameraY;
        ShotRecord orb = BepShot(BepActionOrb, BepShotWaiting, 40);
        orb.param = 100;
        std::vector<DrawTraceEntry> draws = Draws(orb);
        std::vector<DrawTraceEntry> inner = OfCell(draws, Sheet_e_ef_26, 0);
        std::vector<DrawTraceEntry> outer = OfCell(draws, Sheet_e_ef_68, 0);
        ASSERT_EQ(inner.size(), 1u) << c.cameraY;
        ASSERT_EQ(outer.size(), 1u) << c.cameraY;
        for (const DrawTraceEntry* ring : {&inner[0], &outer[0]}) {
            EXPECT_EQ(ring->clipY2, c.clipBottom) << c.cameraY;
            EXPECT_EQ(ring->clipX2, 800);
            EXPECT_EQ(ring->blendMode, BlendAdd);
            EXPECT_EQ(ring->blendParameter, 224);
        }
        EXPECT_EQ(inner[0].tintGreen, 128) << "the orange ring";
        EXPECT_EQ(outer[0].tintGreen, 255);
        EXPECT_EQ(draws.back().clipY2, 450) << "the clip restored";
        EXPECT_EQ(draws.back().tintBlue, 255) << "the tint restored";
    }
}

// A slash: four additive red copies along its path, fainter with distance, each once the shot is
// old enough to have left it, then the slash itself drawn plain.
TEST_F(BossBepShotDrawingTest, SlashesDrawTheirFadingCopiesThenTheSlash)
{
    const int alphas[] = {64, 48, 32, 16};
    for (uint8_t kind : {BepActionStepSlash, BepActionHeavySlash})
        for (int age = 0; age <= 5; age++) {
            std::vector<DrawTraceEntry> draws = OfCell(Draws(BepShot(kind, ActiveHitting, age)), Sheet_e_ef_14, 0);
            int copies = age < 4 ? age : 4;
            ASSERT_EQ((int)draws.size(), copies + 1) << "age " << age;
            for (int j = 0; j < copies; j++) {
                EXPECT_EQ(draws[j].blendMode, BlendAdd) << "age " << age << " copy " << j;
                EXPECT_EQ(draws[j].blendParameter, alphas[j]) << "age " << age << " copy " << j;
                EXPECT_EQ(draws[j].tintGreen, 0) << "the copies are red";
                EXPECT_FLOAT_EQ(draws[j].x[0], (float)(400 - 40 * j - 100)) << "copy " << j << " along the path";
            }
            EXPECT_EQ(draws.back().blendMode, BlendNone);
            EXPECT_EQ(draws.back().tintGreen, 255);
        }
}

// In slow motion the drawing clock runs on in quarter ticks between the steps: the beacon's pulse
// and the orb's opening flash fade a little on every slowed frame.
TEST_F(BossBepShotDrawingTest, SlowMotionStepsThePulseAndTheFlashByQuarterTicks)
{
    struct Case {
        int slowMotion, phase;
        int pulseAlpha, flashAlpha;   // age 5: (4 - t mod 4) x 16 and (16 - t) x 10
    } cases[] = {
        {0, 0, 48, 110},
        {8, 0, 48, 110},
        {8, 1, 44, 107},
        {8, 2, 40, 105},
        {8, 3, 36, 102},
    };
    for (const Case& c : cases) {
        SlowMotion = c.slowMotion;
        SlowMotionPhase = c.phase;
        std::vector<DrawTraceEntry> beacon =
            OfCell(Draws(BepShot(BepActionBeacons, ActiveHitting, 5)), Sheet_e_ef_49, 0);
        ASSERT_EQ(beacon.size(), 2u) << "core and pulse";
        EXPECT_EQ(beacon[1].blendParameter, c.pulseAlpha) << "phase " << c.phase;
        ShotRecord orb = BepShot(BepActionOrb, BepShotWaiting, 5);
        orb.param = 100;
        std::vector<DrawTraceEntry> flash = OfCell(Draws(orb), Sheet_e_ef_52, 0);
        ASSERT_EQ(flash.size(), 1u);
        EXPECT_EQ(flash[0].blendParameter, c.flashAlpha) << "phase " << c.phase;
        EXPECT_EQ(flash[0].tintGreen, 0) << "a red flash";
    }
}

// The volleys wait as a small spark and burn as a ball, all in the cell of their string: the
// slash's volleys (above 14) in cell 1, the lunge's in cell 0.
TEST_F(BossBepShotDrawingTest, VolleysShowTheCellOfTheStringThatArmsThem)
{
    struct Case {
        int volley;
        uint8_t active;
        int cell;
        size_t sparks, balls;   // draws of sheet e_ef_50, of sheet e_ef_49
    } cases[] = {
        {14, BepShotWaiting, 0, 1, 0},
        {15, BepShotWaiting, 1, 1, 0},
        {3, ActiveHitting, 0, 1, 3},
        {30, ActiveHitting, 1, 1, 3},
        {30, BepShotEnding, 1, 1, 3},
    };
    for (const Case& c : cases) {
        ShotRecord s = BepShot(BepActionVolley, c.active, 4);
        s.param = (int16_t)c.volley;
        std::vector<DrawTraceEntry> draws = Draws(s);
        EXPECT_EQ(OfCell(draws, Sheet_e_ef_50, c.cell).size(), c.sparks) << c.volley;
        EXPECT_EQ(OfCell(draws, Sheet_e_ef_49, c.cell).size(), c.balls) << c.volley;
        EXPECT_EQ(draws.size(), c.sparks + c.balls + 1) << "nothing of the other cell";
    }
}

}  // namespace
