// The final form's fight in pictures with the HUD's boss panel: the hunt's volleys, the centre's
// sweeps sowing mines under their glows, and the storm from the far half. The fight is driven to
// each part by setting the row's sub-state and loop time instead of waiting for the life to fall.
// A draw trace checks the turning body's size against the centre sub-state's loop.
#include <cmath>
#include "bosses/final/final.h"
#include "core/sprite_sheets.h"
#include "render/render.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

constexpr int RowZeroWithin = 200;
constexpr int VolleysOut = 110;       // loop ticks into the hunt: volleys since 65
constexpr int SweepsFrom = 230, SweepsShown = 75;   // the first sweep at 240, its mines bursting from 290
constexpr int StormFrom = 250, StormShown = 40;
constexpr int DefeatWithin = 1500, WhiteOutShown = 3;   // frames into the 16-frame flash

struct BossFinalPictureTest : BossPictureTest {
    void SetUp() override
    {
        BossPictureTest::SetUp();
        EnterFight(6);
        for (int f = 0; f < RowZeroWithin && !PhaseSlot().active; f++) RunMainLoopFrame();
        PhaseSlot().declarationCountdown = 0;
        Player.x = 300;
        Player.y = 380;
    }
    static void RunLoopUntil(int L)
    {
        for (int f = 0; f < 2 * L && BossLoopTime() < L; f++) RunMainLoopFrame();
    }
};

TEST_F(BossFinalPictureTest, TheHuntVolleysFromTheFarHalf)
{
    RunLoopUntil(VolleysOut);
    ExpectNextFrameMatches("boss_final_hunt.png", [] { RunMainLoopFrame(); });
}

TEST_F(BossFinalPictureTest, TheCentreSweepsSowMinesAcrossTheArena)
{
    Player.x = (float)MapHalfWidth - 150;   // the camera follows the player to the centre
    Boss().param = FinalCentre;
    Boss().E_X = (float)MapHalfWidth;
    Boss().E_Y = (float)MapHeight / 2;
    BossLoopTime() = SweepsFrom;
    RunFrames(SweepsShown);
    ExpectNextFrameMatches("boss_final_sweeps.png", [] { RunMainLoopFrame(); });
}

TEST_F(BossFinalPictureTest, TheStormBlowsFromTheFarHalf)
{
    EnemyRecord& b = Boss();
    b.phaseGroup = 1;
    EnterBoss(b, 1);
    PhaseSlot().declarationCountdown = 0;
    b.E_X = (float)MapHalfWidth + 400;
    b.E_Y = 200;
    b.facing = 1;
    Player.x = (float)MapHalfWidth + 100;   // in the storm's path, the camera on it
    BossLoopTime() = StormFrom;
    RunFrames(StormShown);
    ExpectNextFrameMatches("boss_final_storm.png", [] { RunMainLoopFrame(); });
}

// Row 1 used up: the defeat's white-out over the arena as the record is freed.
TEST_F(BossFinalPictureTest, TheDefeatWhitesOutTheArena)
{
    EnemyRecord& b = Boss();
    b.phaseGroup = 1;
    EnterBoss(b, 1);
    PhaseSlot().declarationCountdown = 0;
    BossFightTest::EndRunningRow();
    for (int f = 0; f < DefeatWithin && b.state != EnemyStateFree; f++) RunMainLoopFrame();
    ASSERT_EQ(b.state, EnemyStateFree);
    RunFrames(WhiteOutShown);
    ExpectNextFrameMatches("boss_final_defeat.png", [] { RunMainLoopFrame(); });
}

// The enemy drawing's turning body: full size in the hunt; in the centre sub-state it shrinks
// over L 60..180, and on the centre's seventh round it grows back over L 230..350.
TEST_F(BossFinalPictureTest, TheBodyShrinksAndGrowsWithTheCentreSubState)
{
    struct Case {
        int16_t param, round;
        int L;
        double scale;
    } cases[] = {{FinalHunt, 0, 120, 1.0},   {FinalCentre, 0, 30, 1.0},  {FinalCentre, 0, 120, 0.65},
                 {FinalCentre, 0, 200, 0.3}, {FinalCentre, 7, 200, 0.3}, {FinalCentre, 7, 290, 0.65},
                 {FinalCentre, 7, 400, 1.0}, {FinalChargeLoop, 0, 120, 1.0}};
    int body = SpriteSheetTable[Sheet_velta_ken][0].handle;
    for (const Case& c : cases) {
        Boss().param = c.param;
        Boss().subPattern = c.round;
        BossLoopTime() = (uint16_t)c.L;
        TestTraceDraws(1);
        DrawEnemies();
        double scale = -1;
        for (int i = 0; i < TestCountTracedDraws(); i++)
            if (TestTracedDraw(i)->image == body) scale = TestTracedDraw(i)->scale;
        TestTraceDraws(0);
        EXPECT_NEAR(scale, c.scale, 1e-6) << c.param << "/" << c.round << "@" << c.L;
    }
}

}  // namespace
