// The stage-2 boss's shot pictures by draw trace: which images each kind draws, how they blend
// and fade, how rings grow while they form, and when the flight body flashes red.
#include <vector>
#include "bosses/gol/gol_shots.h"
#include "core/resources.h"
#include "core/sprite_sheets.h"
#include "enemies/enemy_shots.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "render/render.h"
#include "tests/bosses/boss_shot_fixture.h"

namespace {

struct BossGolShotDrawingTest : BossShotTest {
    int32_t savedFrameCount = 0;

    void SetUp() override
    {
        BossFightTest::SetUp();
        EnterBossArena(2);
        RunFight(2);
        UseBossSteps(BossStandsStill, BossStandsStill);
        ClearAllShots();
        savedFrameCount = RealFrameCount;
        RealFrameCount = 0;   // no flicker: b = 0
    }
    void TearDown() override
    {
        RealFrameCount = savedFrameCount;
        SlowMotion = SlowMotionPhase = 0;
        BossShotTest::TearDown();
    }
    // A shot of the kind in the middle of the view, or off it by the distance given.
    static ShotRecord& Shot(uint8_t action, int pattern, float offView = 0)
    {
        EnemyRecord copy = ShotCopyOf(Boss(), action);
        copy.E_X = CameraX + 400 + offView;
        copy.E_Y = CameraY + 200;
        SpawnEnemyShot(copy, pattern, 0);
        for (int i = ShotCapacity - 1; i >= EnemyShotFirst; i--)
            if (ShotArray[i].active != 0) return ShotArray[i];
        return ShotArray[EnemyShotFirst];
    }
    static std::vector<DrawTraceEntry> Draws(ShotRecord& shot) { return BossShotTest::Draws(BossGolShotDraw, shot); }
    static int Cell(int sheet, int cell) { return SpriteSheetTable[sheet][cell].handle; }
};

// Opaque while it hurts; once harmless (age 65 on) it fades to nothing at 76.
TEST_F(BossGolShotDrawingTest, FansDrawOpaqueWhileHarmfulThenFade)
{
    struct Case {
        uint8_t action;
        int32_t age;
        uint8_t active;
        int blendMode, blend;
    } cases[] = {
        {GolActionFan, 10, ActiveHitting, BlendNone, 255},
        {GolActionFan, 64, ActiveHitting, BlendNone, 255},
        {GolActionFan, 65, ActiveFading, BlendAlpha, 233},
        {GolActionFan, 70, ActiveFading, BlendAlpha, 127},
        {GolActionFan, 76, ActiveFading, BlendAlpha, 0},
        {GolActionAimed, 40, ActiveHitting, BlendNone, 255},
    };
    for (const Case& c : cases) {
        ShotRecord& shot = Shot(c.action, 6);
        shot.age = c.age;
        shot.active = c.active;
        std::vector<DrawTraceEntry> draws = Draws(shot);
        ASSERT_EQ(draws.size(), 1u) << "age " << c.age;
        EXPECT_EQ(draws[0].image, Cell(Sheet_e_ef_45, 0));
        EXPECT_EQ(draws[0].blendMode, c.blendMode) << "age " << c.age;
        EXPECT_EQ(draws[0].blendParameter, c.blend) << "age " << c.age;
        EXPECT_EQ(draws[0].sampling, SamplingBilinear);
        EXPECT_DOUBLE_EQ(draws[0].scale, 1.0);
    }
}

// A ring is drawn at size 0 on its spawn tick and grows to full size by its eighth, when it turns
// harmful; its spark layer is turned by its own random value, not its heading.
TEST_F(BossGolShotDrawingTest, RingsGrowWhileTheyForm)
{
    struct Case {
        int32_t age;
        uint8_t active;
        double size;
    } cases[] = {{0, ActiveFading, 0.0}, {4, ActiveFading, 0.5}, {7, ActiveFading, 0.875}, {0, ActiveHitting, 1.0}};
    for (const Case& c : cases) {
        ShotRecord& ring = Shot(GolActionRing, 100);
        ring.age = c.age;
        ring.active = c.active;
        ring.param = 90;
        std::vector<DrawTraceEntry> draws = Draws(ring);
        ASSERT_EQ(draws.size(), 4u);
        EXPECT_EQ(draws[0].image, Cell(Sheet_e_ef_49, 3));
        EXPECT_NEAR(draws[0].scale, 0.85 * c.size, 1e-9) << "age " << c.age;
        EXPECT_EQ(draws[0].blendMode, BlendAlpha);
        EXPECT_EQ(draws[1].blendMode, BlendAdd);
        EXPECT_EQ(draws[2].image, Cell(Sheet_e_ef_50, 3));
        EXPECT_DOUBLE_EQ(draws[2].scale, 1.0) << "the spark layer never grows";
        EXPECT_NEAR(draws[2].angle, (720 - 90) * 3.14159265358979 / 360, 1e-6);
        int pulse = c.age % 4;
        EXPECT_EQ(draws[3].blendParameter, 16 * pulse) << "age " << c.age;
        EXPECT_NEAR(draws[3].scale, (0.85 + 0.1 * pulse) * c.size, 1e-9) << "age " << c.age;
    }
}

// The power orb, glow and look, only while it is live and within 100 px of the view.
TEST_F(BossGolShotDrawingTest, PowerOrbsDrawOnlyWhileLiveAndNearTheView)
{
    struct Case {
        uint8_t active;
        float offView;
        int pattern;
        size_t draws;
    } cases[] = {
        {ActiveHitting, 0, 0, 2}, {ActiveHitting, 0, 1, 2}, {ActiveFading, 0, 0, 0},
        {ActiveHitting, 480, 0, 2}, {ActiveHitting, 560, 0, 0},
    };
    for (const Case& c : cases) {
        ClearAllShots();
        Boss().state = EnemyStateAttack;
        Boss().attackNumber = GolAttackCharge;
        ShotRecord& orb = Shot(GolActionPowerOrb, c.pattern, c.offView);
        orb.active = c.active;
        std::vector<DrawTraceEntry> draws = Draws(orb);
        ASSERT_EQ(draws.size(), c.draws) << "active " << (int)c.active << " off " << c.offView;
        if (draws.empty()) continue;
        EXPECT_EQ(draws[0].image, Cell(Sheet_e_ef_48, 2));
        EXPECT_EQ(draws[0].blendMode, BlendAdd);
        EXPECT_EQ(draws[1].image, Cell(Sheet_e_ef_48, c.pattern)) << "one look per orb";
        EXPECT_EQ(draws[1].blendMode, BlendAlpha);
    }
}

// Fans and aimed shots are skipped beyond 48 px off the view; the flight body is drawn wherever
// the boss is.
TEST_F(BossGolShotDrawingTest, OnlyTheFlightBodyIsDrawnFarOffTheView)
{
    struct Case {
        uint8_t action;
        int pattern;
        float offView;
        size_t draws;
    } cases[] = {
        {GolActionFan, 0, 440, 1},   {GolActionFan, 0, 460, 0},    {GolActionAimed, 6, 460, 0},
        {GolActionFlightBody, 100, 2000, 2}, {GolActionFlightBody, 100, -2000, 2},
    };
    for (const Case& c : cases) {
        ClearAllShots();
        ShotRecord& shot = Shot(c.action, c.pattern, c.offView);
        shot.x = CameraX + 400 + c.offView;
        EXPECT_EQ(Draws(shot).size(), c.draws) << (int)c.action << " off " << c.offView;
    }
}

// The flight body flashes red on the frames of its period 8 / touched orbs, while the dance row
// runs; counts 5 to 8 give a period of 1 and no flash, larger counts none either.
TEST_F(BossGolShotDrawingTest, TheFlightBodyFlashesRedOnlyOnItsFrames)
{
    struct Case {
        int16_t touched;
        unsigned flashFrames;   // bit f: frame f of 0..15 flashes
    } cases[] = {
        {0, 0}, {1, 0x0202}, {2, 0x2222}, {3, 0xaaaa}, {4, 0xaaaa}, {5, 0}, {6, 0}, {7, 0}, {8, 0},
        {9, 0}, {10, 0}, {12, 0}, {16, 0}, {20, 0}, {-1, 0},
    };
    GaugeSlot& slot = PhaseSlot();
    for (int row = 2; row <= 4; row++)
        for (const Case& c : cases) {
            ClearAllShots();
            Boss().hidden = 1;
            ShotRecord& body = Shot(GolActionFlightBody, 100);
            Boss().param = c.touched;
            slot.active = 1;
            slot.row = (uint8_t)row;
            for (int f = 0; f < 16; f++) {
                RealFrameCount = f;
                std::vector<DrawTraceEntry> draws = Draws(body);
                ASSERT_EQ(draws.size(), 2u);
                bool red = draws[0].tintGreen == 0 && draws[0].tintRed == 255;
                bool expected = row == 3 && (c.flashFrames >> f & 1u);
                EXPECT_EQ(red, expected) << "touched " << c.touched << " row " << row << " frame " << f;
                EXPECT_EQ(draws[1].tintGreen, draws[0].tintGreen) << "the halo flashes with the body";
                EXPECT_EQ(draws[0].image, Cell(Sheet_e_ef_47, 0));
                EXPECT_EQ(draws[0].blendParameter, 224);
                EXPECT_EQ(draws[1].blendParameter, 32 + 8 * ((f / 2) % 2));
            }
            slot.active = 0;
            EXPECT_EQ(Draws(body)[0].tintGreen, 255) << "no row running: no flash";
        }
}

}  // namespace
