// The looks of the special states, the spells and the boss phases behind the actors: the tints
// over the stage picture, the spell and declaration backdrops and boss-state overlays of the
// world pass, the stage-4 row-4 arena and the auras of the lock-on, the spell and the boss.
#include "bosses/bosses.h"
#include "core/core.h"
#include "enemies/enemies.h"
#include "platform/image_effects.h"
#include "player/player.h"
#include "render/frame_chain.h"
#include "render/frame_passes.h"
#include "render/layer_drawing.h"
#include "render/render.h"
#include "render/world_drawing.h"
#include "stage/stage.h"

namespace {

// Radian constants of the tilted pictures, in the drawing's pi.
constexpr double Turn20 = 0.3490658;
// These are 20, 55, 305 and 340 degrees at pi = 3.141592; 305 and 340 are the turns of 55 and 20
// taken the other way round (6.283184 − 0.9599309 = 5.3232531), so a facing flip tilts the same
// picture the opposite way.
constexpr double Turn55 = 0.9599309;
constexpr double Turn305 = 5.3232531;
constexpr double Turn340 = 5.9341182;

// Background layer n, returned by value; the callers here pass only 3, 4, 5 and 9.
ImageCell Layer(int n)
{
    return BackgroundLayers[n];
}

// The half-degree count goes through WrapHalfDegree before indexing, so callers pass raw multiples
// of G_TIME; DrawBossPhaseAuras instead wraps by hand and reads NegSinTable directly.
float NegSinAt(int a)
{
    return NegSinTable[WrapHalfDegree(a)];
}

// ---- Special-state tints ----------------------------------------------------------------------

// The darkening of the stage picture per special-state kind, at its strength times the fade.
struct StateTintRow {
    int blend;     // 0: this kind leaves the picture alone
    // Alpha before the fade: DrawSpecialStateTints draws at strength times SpecialStateFade(), so
    // 96 at a half fade gives 48.
    int strength;
    int red, green, blue;
};

// Indexed by SpecialState.type; a type at or past the end of the table draws no tint.
const StateTintRow StateTints[] = {
    {BlendAlpha, 96, 0, 0, 16},            // 0 night blue
    {BlendAlpha, 96, 0, 0, 16},            // 1
    {0, 0, 0, 0, 0},                       // 2
    {0, 0, 0, 0, 0},                       // 3
    {BlendAlpha, 32, 0, 0, 0},             // 4 a little darker
    {0, 0, 0, 0, 0},                       // 5
    {BlendAlpha, 96, 0, 16, 0},            // 6 the whirlwind's green
    {0, 0, 0, 0, 0},                       // 7
    {0, 0, 0, 0, 0},                       // 8
    {0, 0, 0, 0, 0},                       // 9
    {BlendAlpha, 96, 0, 32, 160},          // 10 the risen water
    {BlendAlpha, 96, 0, 32, 160},          // 11
    {0, 0, 0, 0, 0},                       // 12
    {BlendMultiplyMasked, 96, 0, 0, 0},    // 13
    {0, 0, 0, 0, 0},                       // 14
    {BlendAlpha, 64, 32, 0, 32},           // 15 violet, with the weather glow
    {BlendAlpha, 96, 32, 0, 16},           // 16
    {BlendAlpha, 140, 32, 0, 0},           // 17 blood red
    {BlendAlpha, 64, 0, 0, 0},             // 18 dark, with the glow taken away
    {0, 0, 0, 0, 0},                       // 19
    {0, 0, 0, 0, 0},                       // 20
    {BlendAlpha, 96, 0, 0, 16},            // 21
    {0, 0, 0, 0, 0},                       // 22
};
constexpr int StateTintCount = sizeof StateTints / sizeof StateTints[0];

void DrawWeatherGlow(int shake, float f)
{
    int image = SheetImage(Sheet_wheather_01, 0);
    // The two passes are 360 half-degrees apart, so one brightens as the other dims; each runs
    // from 0 to 60 alpha for table values in −1..1, scaled by the fade.
    SetBlendMode(BlendAdd, (int)((30 * NegSinAt(4 * G_TIME) + 30) * f));
    DrawImageRotated(400, shake + 70, 2.0, 0.0, image, 1, 0);
    SetBlendMode(BlendAdd, (int)((30 * NegSinAt(4 * G_TIME + 360) + 30) * f));
    // The second copy differs only in the last argument, the slot other calls here fill with a
    // facing.
    DrawImageRotated(400, shake + 70, 2.0, 0.0, image, 1, 1);
}

void DrawSubtractedGlow(int shake, float f)
{
    int image = SheetImage(Sheet_e_ef_25, 0);
    // The first strip follows the camera at half its vertical speed; the second stays at a fixed
    // screen height.
    SetBlendMode(BlendSubtract, (int)(160 * f));
    DrawImageStretched(0, (int)(shake - 0.5f * CameraY), 800, (int)(300 - 0.5f * CameraY), image, 1);
    DrawImageStretched(0, shake + 550, 800, 350, image, 1);
}

// ---- Tile fields --------------------------------------------------------------------------------

enum TileScroll { TileRising, TileFastRising, TileSliding };

// A sheet tiled on a 180 x 104 grid, locked to the camera modulo the grid, scrolling by rule.
void DrawTileField(int sheet, int rule, int shake)
{
    int image = SheetImage(sheet, 0);
    // q is the slow-motion fraction, added to time so the scrolling moves between whole frames.
    float q = SlowMotionQuarter();
    float t = (float)G_TIME + q;
    int cx = (int)CameraX, cy = (int)CameraY;
    float dx = 0, dy = 0;
    switch (rule) {
    // Rising: dy grows by 1 each frame plus q and is subtracted from every row, so the grid
    // climbs; with CameraY 30 at G_TIME 100, (30 + 100) % 104 = 26 px.
    case TileRising:
        dx = (float)(cx % 180);
        dy = (float)((cy + G_TIME) % 104) + q;
        break;
    // Four pixels a frame, computed from t so q counts four times as well.
    case TileFastRising:
        dx = (float)(cx % 180);
        dy = (float)((int)(4 * t + CameraY) % 104);
        break;
    // TileSliding and any other rule: 16 px a frame to the left, with only the vertical lock to
    // the camera.
    default:
        dx = (float)((int)(16 * t + CameraX) % 180);
        dy = (float)(cy % 104);
        break;
    }
    // The grid's origin only moves within one 180 x 104 cell, so the 6 x 7 tiles, starting at y
    // −156, keep the same coverage however far the camera travels.
    for (int column = 0; column < 6; column++)
        for (int row = 0; row < 7; row++)
            DrawImageF((float)(180 * column) - dx, (float)(-156 + 104 * row) - dy + (float)shake, image, 1);
}

void StretchOverScreen(int sheet, int cell, int x1, int y1, int x2, int y2)
{
    // The image goes through SheetImage, so a sheet or cell outside the table draws nothing.
    DrawImageStretched(x1, y1, x2, y2, SheetImage(sheet, cell), 1);
}

void FilterWorld(int cb, int cr, int min, int max, int outMax)
{
    // WorkTargetA is filtered in place: first made mono with the tint cb, cr, then its levels are
    // mapped from min..max with outMax as the output's top. It acts on whatever has already been
    // drawn there.
    FilterImage(WorkTargetA, FilterMono, cb, cr);
    FilterImage(WorkTargetA, FilterLevel, min, max, 100, 0, outMax);
}

// ---- Spell backdrop -------------------------------------------------------------------------------

void DrawSpellBackdrop(int shake)
{
    // The picture is greyed, multiplied by dark blue at 208, then the sliding tile field is added
    // faintly.
    FilterWorld(16, 16, 90, 195, 235);
    unsigned int blue = MakeColor(12, 64, 128);
    SetBlendMode(BlendMultiplyMasked, 208);
    FullScreenBox(blue);
    SetBlendMode(BlendAdd, 28);
    DrawTileField(Sheet_spbg_00, TileSliding, shake);
    const PlayerRecord& p = Player;
    // The spell slot's row picks an extra; rows 5 and 7 repeat the blue multiply while the
    // player's flag is set, darkening the picture a second time.
    switch (GaugeSlots[GaugeSlotSpell].row) {
    case 5:
        if (p.tmp1 == 1) {
            SetBlendMode(BlendMultiplyMasked, 208);
            FullScreenBox(blue);
        }
        break;
    case 7:
        if (p.tmp2 > 0) {
            SetBlendMode(BlendMultiplyMasked, 208);
            FullScreenBox(blue);
        }
        break;
    case 6: {
        // The strike: the world goes dark and a beam narrows onto the player's height.
        int time = p.time;
        // Only player times 30 to 45 draw; the black multiply holds 255 through 37, then falls to
        // (46 − 45) * 255 / 8 = 31 at 45.
        if (time < 30 || time > 45) break;
        SetBlendMode(BlendMultiplyMasked, time < 38 ? 255 : (46 - time) * 255 / 8);
        FullScreenBox(ColorBlack);
        // The beam stops after time 41; its add alpha holds 255 through 35, then falls to 42 at
        // 41.
        if (time >= 42) break;
        SetBlendMode(BlendAdd, time < 36 ? 255 : (42 - time) * 255 / 6);
        // Green and blue fall as time rises (255 at 30, 127 at 36, 21 at 41), so the beam turns
        // red.
        int h = (42 - time) * 255 / 12;
        SetDrawTint(255, h, h);
        int y = (int)(p.y - CameraY);
        // At time 30 the box spans x 0..800 and y from p.y − 76 to p.y + 68 before shake; at 41 it
        // spans x −176..976 and y −10..+2, wider and flatter each frame.
        StretchOverScreen(Sheet_p_ef_74, 0, (30 - time) * 16, y + 6 * time + shake - 256, (time + 20) * 16,
                          y - 6 * time + shake + 248);
        ResetTint();
        break;
    }
    case 8:
        // A single frame's flash.
        if (p.time == 73) {
            SetBlendMode(BlendMultiplyMasked, 255);
            FullScreenBox(MakeColor(12, 12, 48));
        }
        break;
    default: break;
    }
}

// ---- Declaration backdrops ------------------------------------------------------------------

void DrawStage1Extras(int shake)
{
    const EnemyRecord& boss = EnemyRecords[0];
    float q = SlowMotionQuarter();
    int loop = GaugeSlots[GaugeSlotBossPhase].BOSS_LOOPTIME;
    if (boss.phaseGroup == 2 && boss.state < EnemyStateKnockback) {
        // Black rises 3 alpha per loop frame past 256, capped at 192 from loop 320.
        if (loop > 256) {
            SetBlendMode(BlendAlpha, 3 * (loop - 256) < 192 ? 3 * (loop - 256) : 192);
            FullScreenBox(ColorBlack);
        }
        if (loop > 460) {
            SetDrawTint(255, 32, 0);
            // The red strip reaches 192 sixty frames after 460, at 520; the tint reset keeps later
            // draws from staying red.
            SetBlendMode(BlendAdd, (loop - 460) * 192 / 60 < 192 ? (loop - 460) * 192 / 60 : 192);
            StretchOverScreen(Sheet_e_ef_25, 0, 0, (int)(shake - 0.5f * CameraY), 800, (int)(200 - 0.5f * CameraY));
            ResetTint();
        }
    }
    // In row 5's attack a white subtract at 144 always darkens the picture first.
    if (!IsBossPhaseRow(5) || boss.state != EnemyStateAttack) return;
    SetBlendMode(BlendSubtract, 144);
    FullScreenBox(ColorWhite);
    // Param 99 takes a heavier subtract and nothing more.
    if (boss.param == 99) {
        SetBlendMode(BlendSubtract, 224);
        FullScreenBox(ColorWhite);
        return;
    }
    if (boss.param < 1 || boss.param > 60) return;
    // Params 1 to 60 add white in proportion; 30 gives 127, 60 gives 255.
    SetBlendMode(BlendAdd, boss.param * 255 / 60);
    FullScreenBox(ColorWhite);
    if (boss.param != 54 && boss.param != 55) return;
    // Only at params 54 and 55 the shadow is multiplied in, at 64 and 128 less q * 64 in slow
    // motion.
    SetBlendMode(BlendMultiplyMasked, (int)(((float)boss.param - q - 53) * 64));
    ImageCell image = SheetCell(Sheet_e_ef_32, 0);
    // Frame 12 places the shadow tilted 240 px to the boss's side in world space; other frames
    // centre it on screen, flipped by facing.
    if (boss.frame == 12) {
        if (boss.facing) DrawRotatedAtWorldF(1, image, boss.E_X - 240, (float)(225 + shake), 1, 1.7, Turn20);
        else DrawRotatedAtWorldF(0, image, boss.E_X + 240, (float)(225 + shake), 1, 1.7, Turn340);
    } else {
        DrawImageRotated(400, shake + 205, 1.7, 0.0, image.handle, 1, boss.facing);
    }
}

void DrawStage2Flashes()
{
    const EnemyRecord& boss = EnemyRecords[0];
    float q = SlowMotionQuarter();
    if (!IsBossPhaseRow(3) || boss.state != EnemyStateAttack) return;
    if (boss.action == 14 && boss.param != 0) {
        // Above param 24 the flash is 224; below it scales down, param 12 giving 112.
        SetBlendMode(BlendAdd, boss.param > 24 ? 224 : (int)(((float)boss.param - q) * 224 / 24));
        FullScreenBox(ColorWhite);
    }
    if (boss.action == 11 && boss.subPattern == 5 && boss.E_TIME >= 180 && boss.E_TIME <= 223) {
        // Held at 160 through E_TIME 199, then (224 − E_TIME) * 160 / 24, so 212 gives 80.
        SetBlendMode(BlendAdd, boss.E_TIME < 200 ? 160 : (int)(((float)(224 - boss.E_TIME) + q) * 160 / 24));
        FullScreenBox(ColorWhite);
    }
}

// A glowing, smoking copy of the boss over a dark arena. The smoke lives in SmallTargetA, a
// quarter-scale picture of the arena fed back every frame: shifted up, blurred, faded, and the
// boss added again.
void DrawStage2Row5Composition(int shake)
{
    const EnemyRecord& boss = EnemyRecords[0];
    const PlayerRecord& p = Player;
    float g = (float)G_TIME;
    int mirror = boss.facing == 0;
    // The glow cell follows the boss's animation frame, and mirror is the inverse of facing.
    ImageCell glow = SheetCell(Sheet_e_ef_58, boss.frame);
    DrawImageAtWorld(Layer(4), 0, 0, 1);
    SetBlendMode(BlendAdd, 64 - (int)(-16 * NegSinAt(3 * G_TIME)));
    DrawTileField(Sheet_spbg_03, TileRising, shake);

    // Last frame's smoke is copied into the cleared SmallTargetB, shifted up 4 px (1 in slow
    // motion) plus a sine wobble of up to 3.25 px; this is the rising.
    SetRenderTarget(SmallTargetB);
    ClearRenderTarget();
    SetBlendMode(BlendNone, 255);
    DrawImageF(0, NegSinAt(8 * G_TIME) * 3.25f - (SlowMotion > 0 ? 1.0f : 4.0f), SmallTargetA, 0);
    SetRenderTarget(SmallTargetA);
    // The blurred copy replaces SmallTargetA, so the smoke spreads as well as rising.
    FilterImage(SmallTargetB, FilterGauss, 16, 200);
    DrawImage(0, 0, SmallTargetB, 0);
    // The black box at alpha 16 (4 in slow motion) fades older smoke each frame so it dies away.
    SetBlendMode(BlendAlpha, SlowMotion > 0 ? 4 : 16);
    DrawRectangle(0, 0, 272, 168, ColorBlack, 1);
    SetBlendMode(BlendAdd, 96);
    // The glow is added at quarter scale and quarter position, in the small target's coordinates.
    DrawRotatedAtWorldF(mirror, glow, 0.25f * boss.E_X, 0.25f * boss.E_Y - 32, 0, 0.25, 0.0);

    SetRenderTarget(WorkTargetC);
    ClearRenderTarget();
    SetBlendMode(BlendAdd, 255);
    // WorkTargetC gets the smoke scaled back up 4 times about the map centre, then the full-size
    // glow.
    DrawImageRotated((int)(MapHalfWidth - CameraX), (int)(336 - CameraY), 4.0, 0.0, SmallTargetA, 1, 0);
    DrawRotatedAtWorld(mirror, glow, 1, (int)boss.E_X, (int)(boss.E_Y - 128), 1, 1.0, 0.0);

    SetRenderTarget(AlphaTargetB);
    SetBlendMode(BlendNone, 255);
    // jx and jy mix time and positions into a jitter of a few pixels for layer 5 each frame.
    int jx = (((int)(g + p.x + boss.E_Y) * 113 + G_TIME * 133) % 10) - 5;
    int jy = (((int)(g + boss.E_X + p.y) * 117 + G_TIME * 157) % 10) - 5;
    DrawImage(jx, jy, Layer(5).handle, 1);
    SetBlendMode(BlendAdd, 24);
    // Layer 9 is drawn twice, turning opposite ways, once per 960 and once per 1200 frames.
    DrawImageRotated(400, 225, 2.0, (G_TIME % 960) * 2 * LayerPi / 960, Layer(9).handle, 1, 0);
    DrawImageRotated(400, 225, 2.0, (1200 - G_TIME % 1200) * 2 * LayerPi / 1200, Layer(9).handle, 1, 0);
    // AlphaTargetB and WorkTargetC are combined here, then both are laid over WorkTargetA.
    BlendImages(AlphaTargetB, WorkTargetC, 255, ImageBlendChannelSelect, 0, 1, 2, 4);

    // Drawing returns to WorkTargetA, the same target FilterWorld acts on.
    SetRenderTarget(WorkTargetA);
    SetBlendMode(BlendAdd, 160);
    DrawImage(0, 0, WorkTargetC, 1);
    SetBlendMode(BlendAlpha, 192);
    DrawImage(0, 0, AlphaTargetB, 1);
    int r1 = ((int)(p.y + g + boss.E_X) * 113 + G_TIME * 323) % 5;
    int r2 = ((int)(g + p.x + boss.E_Y) * 313 + G_TIME * 197) % 5;
    // Alpha swings between 82 and 166 for table values in −1..1; r1 and r2 shift the cell by up to
    // 4 px for non-negative sums.
    SetBlendMode(BlendAdd, (int)(42 * NegSinAt(8 * G_TIME) + 124));
    DrawRotatedAtWorld(mirror, SheetCell(Sheet_e_ef_57, boss.frame), 1, (int)(boss.E_X - 2 + r2),
                       (int)(boss.E_Y - 130 + r1), 1, 1.0, 0.0);
}

void DrawStage3Extras(int shake, int grabHold)
{
    const EnemyRecord& boss = EnemyRecords[0];
    // Only row 5's attack number 12 draws anything here.
    if (!IsBossPhaseRow(5) || boss.state != EnemyStateAttack || boss.attackNumber != 12) return;
    // n flips every real frame, so the level floor flickers by 12.
    int n = RealFrameCount % 2;
    int param = boss.param;
    if (param >= 0 && param <= 299) {
        // Floor param / 3 up to param 90, then 30; param 60 gives 20 or 32.
        int low = param >= 91 ? 30 + 12 * n : param / 3 + 12 * n;
        FilterImage(WorkTargetA, FilterLevel, low, 255, 100, 0, 255);
        SetBlendMode(BlendMultiplyMasked, param >= 91 ? 96 : param * 96 / 90);
        // The overlay steps through four cells, one every two real frames.
        StretchOverScreen(Sheet_t_ef_02, (RealFrameCount / 2) % 4, 0, shake - 30, 800, shake + 480);
        return;
    }
    // From param 300 on, only while the grab holds.
    if (param < 300 || !grabHold) return;
    // The grab's white-out: the boss's shadows printed over the white.
    SetBlendMode(BlendAdd, 255);
    FullScreenBox(ColorWhite);
    // k grows as stun counts down from 180; at stun 60, k is 120 and the tilted shadow scales to
    // 1.7 + 0.072 = 1.772.
    int k = 180 - Player.stun;
    // The silhouette joins only once stun is below 120.
    if (Player.stun < 120) {
        SetBlendMode(BlendMultiplyMasked, 128);
        DrawImageRotated(boss.facing ? 500 : 300, shake + 160, 1.7 + 0.0002 * k, 0.0, SheetImage(Sheet_e_ef_66, 0), 1,
                         boss.facing != 0);
    }
    int shadow = SheetImage(Sheet_e_ef_32, 0);
    SetBlendMode(BlendMultiplyMasked, 144);
    DrawImageRotated(400, shake + 325, 1.7 + 0.0006 * k, boss.facing ? Turn55 : Turn305, shadow, 1, boss.facing != 0);
    SetBlendMode(BlendMultiplyMasked, 48);
    if (boss.facing) DrawImageRotated(500, shake + 200, 2 + 0.0003 * k, 0.0, shadow, 1, 1);
    else DrawImageRotated(300, shake + 200, 1.7 + 0.0003 * k, 0.0, shadow, 1, 0);
}

void DrawDeclarationBackdrop(int shake, int grabHold)
{
    const EnemyRecord& boss = EnemyRecords[0];
    // StageNumber picks the backdrop; each one filters the already drawn picture, then lays its
    // tiles and pictures over it.
    switch (StageNumber) {
    case 0:
        FilterWorld(-12, 48, 50, 225, 225);
        SetBlendMode(BlendAlpha, 32);
        DrawTileField(Sheet_spbg_00, TileRising, shake);
        SetBlendMode(BlendMultiplyMasked, 128);
        StretchOverScreen(Sheet_spbg_01, 0, 0, shake - 30, 800, shake + 480);
        break;
    case 1:
        FilterWorld(32, -32, 100, 215, 205);
        SetBlendMode(BlendAlpha, 32);
        DrawTileField(Sheet_spbg_02, TileRising, shake);
        DrawStage1Extras(shake);
        break;
    case 2:
        // Stage 2 row 4 draws its picture opaque, hiding the world entirely.
        if (IsBossPhaseRow(4)) {
            SetBlendMode(BlendNone, 255);
            StretchOverScreen(Sheet_e_ef_54, 0, 0, 0, 800, 450);
            SetBlendMode(BlendAlpha, 12);
            DrawTileField(Sheet_spbg_03, TileRising, shake);
        } else if (IsBossPhaseRow(5)) {
            SetBlendMode(BlendNone, 255);
            // Row 5 is plain black except for attack 13, which builds the smoke composition.
            if (boss.attackNumber != 13) FullScreenBox(ColorBlack);
            else DrawStage2Row5Composition(shake);
        } else {
            FilterWorld(64, 42, 50, 205, 128);
            SetBlendMode(BlendAlpha, 48);
            DrawTileField(Sheet_spbg_03, TileRising, shake);
            DrawStage2Flashes();
        }
        break;
    case 3:
        // Stage 3's mono tint depends on whether phaseGroup is 1.
        FilterWorld(boss.phaseGroup == 1 ? 16 : -110, boss.phaseGroup == 1 ? 72 : 32, 24, 225, 245);
        SetBlendMode(BlendAlpha, 32);
        DrawTileField(Sheet_spbg_05, TileRising, shake);
        SetBlendMode(BlendAdd, 18);
        StretchOverScreen(Sheet_spbg_06, 0, 0, shake - 30, 800, shake + 480);
        DrawStage3Extras(shake, grabHold);
        break;
    case 4:
        if (IsBossPhaseRow(4)) break;   // the row-4 arena replaces the backdrop itself
        FilterWorld(36, -32, 50, 205, 255);
        SetBlendMode(BlendAlpha, 72);
        StretchOverScreen(Sheet_spbg_07, 0, -20, shake - 80, 820, shake + 460);
        SetBlendMode(BlendAlpha, 32);
        DrawTileField(Sheet_spbg_02, TileRising, shake);
        break;
    case 5:
        FilterWorld(32, 24, 50, 225, 225);
        SetBlendMode(BlendAlpha, 32);
        DrawTileField(Sheet_spbg_00, TileFastRising, shake);
        SetBlendMode(BlendMultiplyMasked, 128);
        StretchOverScreen(Sheet_spbg_01, 0, 0, shake - 30, 800, shake + 480);
        break;
    default: break;   // the final stages and the prologue have no declaration backdrop
    }
}

// ---- Boss-state overlays --------------------------------------------------------------------

void DrawBossStateOverlay()
{
    const EnemyRecord& boss = EnemyRecords[0];
    // The threshold 54 is the same one DrawPhaseBackdrops uses to drop the spell backdrop.
    if (boss.state == EnemyStateDefeat && BossTalkTimer >= 54) {
        // The actors are seen on black while the grade of the phase shows.
        SetBlendMode(BlendNone, 255);
        FullScreenBox(ColorBlack);
        if (BossTalkTimer >= 81 && BossTalkTimer <= 91) {
            SetBlendMode(BlendAdd, 128);
            // The grade image shrinks from 2.4 at timer 81 to 0.4 at 91.
            DrawImageRotated(400, 225, (92 - BossTalkTimer) * 0.2 + 0.2, 0.0, SheetImage(Sheet_tenkei06, 0), 1, 0);
        }
        return;
    }
    // States at or past EnemyStateKnockback draw nothing; after that only phaseGroup 1's attack 9
    // goes on.
    if (boss.state >= EnemyStateKnockback) return;
    if (boss.phaseGroup != 1 || boss.state != EnemyStateAttack || boss.attackNumber != 9) return;
    if (StageNumber == 1) {
        if (boss.subPattern != 0) {
            // Stage 1: black rises 224 / 64 alpha per subPattern step, capped at 224 from 64.
            SetBlendMode(BlendAlpha, boss.subPattern * 224 / 64 < 224 ? boss.subPattern * 224 / 64 : 224);
            FullScreenBox(ColorBlack);
        } else if (boss.frame > 0) {
            SetBlendMode(BlendAlpha, 255);
            FullScreenBox(ColorWhite);
        }
    } else if (StageNumber == 2) {
        if (boss.param < 210) return;
        // Stage 2: params 210 to 269 fade in, 240 giving 127; 270 on is opaque.
        if (boss.param < 270) SetBlendMode(BlendAlpha, (boss.param - 210) * 255 / 60);
        else SetBlendMode(BlendNone, 255);
        // Below two perfect phases the stage picture shows instead of black.
        if (PerfectPhaseCount < 2) {
            StretchOverScreen(Sheet_e_ef_54, 0, 0, 0, 800, 450);
            return;
        }
        FullScreenBox(ColorBlack);
        if (boss.param == 210) {
            // The smoke of the row-5 composition starts again from black.
            SetRenderTarget(SmallTargetA);
            ClearRenderTarget();
            // WorkTargetA becomes the target again so later drawing does not land in the smoke
            // target.
            SetRenderTarget(WorkTargetA);
        }
    }
}

// ---- Auras ------------------------------------------------------------------------------------

// The spell's ring about a point: while the declaration counts down it shrinks onto the point,
// then it shrinks as the slot's time runs out. A slot without time draws no ring.
void DrawPhaseRing(const GaugeSlot& slot, int countdownOffset, float x, float y, int shake)
{
    float b = 2.5f + 0.05f * NegSinAt(4 * G_TIME);
    // The offset lets a caller switch to the time ring earlier: the boss passes 32, so the last 32
    // countdown frames already show time.
    int c = slot.declarationCountdown - countdownOffset;
    double scale, angle;
    if (c > 0) {
        // Example: c 30 adds 2.7 to b, c 10 adds 0.1, so the ring closes fast at first.
        scale = b + 0.0001 * c * c * c;
        // Both branches spin 8 half-degrees (4 degrees) a frame, from different starting angles.
        angle = HalfDegreeRadians(255 - (8 * G_TIME) % 720);
    } else {
        if (slot.timeTotal == 0) return;
        // Half the time left gives about 1.25.
        scale = (double)b * slot.timeLeft / slot.timeTotal;
        angle = HalfDegreeRadians(719 - (8 * G_TIME) % 720);
    }
    DrawRotatedAtWorldF(0, SheetCell(Sheet_e_ef_09, 0), x, y + (float)shake, 1, scale, angle);
}

}   // namespace

void DrawSpecialStateTints(int shake)
{
    // An inactive state or a kind outside the table draws nothing.
    if (!SpecialState.active || SpecialState.type >= StateTintCount) return;
    int kind = SpecialState.type;
    const StateTintRow& row = StateTints[kind];
    if (!row.blend) return;
    float f = SpecialStateFade();
    SetBlendMode(row.blend, (int)(row.strength * f));
    FullScreenBox(MakeColor(row.red, row.green, row.blue));
    // These kinds add their glows at the same fade as the tint.
    if (kind == SpecialKindYoukaiRabbit) DrawWeatherGlow(shake, f);
    if (kind == SpecialKindBossGol) DrawSubtractedGlow(shake, f);
}

// One of three, in this order: the spell's backdrop (until the boss's hit reaction takes the
// screen), the declaration's, or the boss battle's own overlays.
void DrawPhaseBackdrops(int shake, int grabHold)
{
    // Once BossTalkTimer reaches 54 a running spell falls through to the declaration and boss
    // checks.
    if (IsSpellRunning() && BossTalkTimer < 54) DrawSpellBackdrop(shake);
    else if (IsDeclarationRunning()) DrawDeclarationBackdrop(shake, grabHold);
    else if (BOSS_BATTLETIME > 0) DrawBossStateOverlay();
}

// The arena of the stage-4 boss's row 4: black, a pulsing light, and the boss's four summons
// drawn as glowing statues.
void DrawStage4Row4Backdrop(int shake)
{
    SetBlendMode(BlendNone, 255);
    FullScreenBox(ColorBlack);
    SetBlendMode(BlendAlpha, 8);
    StretchOverScreen(Sheet_spbg_07, 0, -20, shake - 80, 820, shake + 460);
    // About 188 to 252 for table values in −1..1, plus a 4-point flicker; in the first 60 phase
    // frames it scales down, frame 30 halving it.
    int pulse = 220 + 4 * ((RealFrameCount / 2) % 2) - (int)(-28 * NegSinAt(3 * G_TIME));
    int frames = GaugeSlots[GaugeSlotBossPhase].phaseFrames;
    if (frames < 60) pulse = pulse * frames / 60;
    SetBlendMode(BlendAdd, pulse);
    DrawRotatedAtWorldF(0, Layer(3), (float)MapHalfWidth, (float)(shake + 280), 1, 2.5, 0.0);
    SetBlendMode(BlendAlpha, 4);
    DrawTileField(Sheet_spbg_02, TileRising, shake);
    int blink = (RealFrameCount / 2) % 2;
    // Records 1 to 4 are drawn as the statues, each swaying in its own phase from its index.
    for (int i = 1; i <= 4; i++) {
        const EnemyRecord& e = EnemyRecords[i];
        float w = NegSinAt(2 * (e.index * 45 + G_TIME));
        float va = 1, vb = 1;
        // Param 0 is the rise: va is 0 until E_TIME 90 and climbs by 1/90 a frame; vb is 0 until
        // 40 and reaches 1 at 50.
        if (e.param == 0) {
            va = e.E_TIME < 90 ? 0.0f : (float)(e.E_TIME - 90) / 90;
            vb = e.E_TIME < 40 ? 0.0f : e.E_TIME < 50 ? (float)(e.E_TIME - 40) / 10 : 1.0f;
        } else if (e.param == 9 && e.E_TIME > 30) {
            va = vb = (float)(120 - e.E_TIME) / 90;
        }
        // A nonzero subPattern tints the statue orange on alternate pairs of real frames; the tint
        // is reset at the end of each pass.
        if (e.subPattern != 0 && blink) SetDrawTint(255, 192, 160);
        // The pivot's x is 111, or 91 when facing is set.
        int x = (int)e.E_X, y = (int)e.E_Y + shake, pivotX = 111 - 20 * e.facing;
        SetBlendMode(BlendAlpha, (int)((32 * NegSinAt(e.index * 90 + 4 * G_TIME) + 180) * va));
        // Three layers: the base, the body, then a faint additive copy on blink frames.
        DrawRectRotatedAtWorld(e.facing, y, SheetCell(Sheet_e_ef_94, 0), x, pivotX, 117, 1 + 0.03 * w, 0.0);
        SetBlendMode(BlendAlpha, (int)(224 * vb));
        DrawRectRotatedAtWorld(e.facing, y, SheetCell(Sheet_e_ef_95, 0), x, pivotX, 117, 1 + 0.03 * w, 0.0);
        SetBlendMode(BlendAdd, (int)(blink * 12 * vb));
        DrawRectRotatedAtWorld(e.facing, y, SheetCell(Sheet_e_ef_95, 0), x, pivotX, 117, 1 + 0.01 * w, 0.0);
        ResetTint();
    }
    SetDrawTint(128, 0, 160);
    SetBlendMode(BlendAdd, 96);
    // A violet strip added along the map's bottom edge.
    StretchOverScreen(Sheet_e_ef_25, 0, 0, (int)(MapHeight - CameraY + shake), 800, (int)(MapHeight - 198 - CameraY));
    ResetTint();
}

void DrawBossPhaseAuras(int shake)
{
    // Wrapped into 0..719 by hand, a negative remainder included, so NegSinTable can be read
    // directly.
    int a = G_TIME % 720;
    if (a < 0) a += 720;
    // The lock-on ring is drawn only for an index inside the records and a shown enemy.
    if (LockedEnemy < EnemyRecordCount && !EnemyRecords[LockedEnemy].hidden) {
        EffectPoint centre = HitCentreOf(EnemyRecords[LockedEnemy]);
        // Alpha 40 to 104, scale 0.7 ± 0.02, turned by a half-degrees.
        SetBlendMode(BlendAdd, (int)(72 - 32 * NegSinTable[a]));
        DrawRotatedAtWorldF(0, SheetCell(Sheet_p_ef_17, 0), centre.x, centre.y + (float)shake, 1,
                            0.02 * NegSinTable[a] + 0.7, HalfDegreeRadians(a));
    }
    if (IsSpellRunning() && !Player.hidden) {
        SetBlendMode(BlendAdd, (int)(48 - 16 * NegSinTable[a]));
        // The player's ring sits 12 px above its origin, positions cut to whole pixels.
        DrawPhaseRing(GaugeSlots[GaugeSlotSpell], 0, (float)(int)Player.x, (float)(int)(Player.y - 12), shake);
    }
    const EnemyRecord& boss = EnemyRecords[0];
    // The boss auras are skipped while the grab holds, outside the battle, at no life, or when
    // hidden.
    if (IsGrabHeld() || BOSS_BATTLETIME <= 0 || boss.E_LIFE <= 0 || boss.hidden) return;
    EffectPoint centre = HitCentreOf(boss);
    if (GuardBreakWindow > 0) {
        int n = (RealFrameCount / 2) % 2;
        SetDrawTint(255, 0, 0);
        // The red pulse is 96 or 112 alpha on alternate real-frame pairs, ± 24 with the table.
        SetBlendMode(BlendAdd, (int)((6 + n) * 16 - 24 * NegSinTable[a]));
        DrawRotatedAtWorldF(0, SheetCell(Sheet_e_ef_08, 0), centre.x, centre.y + (float)shake, 1,
                            3 + 0.2 * NegSinAt(6 * G_TIME), 0.0);
        ResetTint();
    }
    if (GaugeSlots[GaugeSlotBossPhase].active) {
        SetBlendMode(BlendAdd, (int)(48 - 16 * NegSinTable[a]));
        // With offset 32 the boss ring shrinks by time for the countdown's last 32 frames.
        DrawPhaseRing(GaugeSlots[GaugeSlotBossPhase], 32, centre.x, centre.y, shake);
    }
}
