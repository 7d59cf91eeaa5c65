// The passes over the whole picture once the actors are drawn: the zoom blur, the screen zoom,
// and on ScreenTarget the bloom, the stage's colour wash, the filters of special states, boss
// phases and spells, the mosaic lens about the boss and the prologue's tint.
#include "bosses/bosses.h"
#include "core/resources.h"
#include "enemies/enemies.h"
#include "platform/graphics.h"
#include "platform/image_effects.h"
#include "render/frame_chain.h"
#include "render/render.h"
#include "stage/stage.h"

static void DrawSheetStretched(int sheet, int cell, int x1, int y1, int x2, int y2)
{
    // Draws the cell's handle from SpriteSheetTable stretched over the rectangle.
    DrawImageStretched(x1, y1, x2, y2, SpriteSheetTable[sheet][cell].handle, 1);
}

static void FullScreenBox(unsigned int colour)
{
    DrawRectangle(0, 0, 800, 450, colour, 1);
}

static void Level(int low, int high, int gamma, int outLow, int outHigh)
{
    // This filter and the three below work on ScreenTarget in place.
    FilterImage(ScreenTarget, FilterLevel, low, high, gamma, outLow, outHigh);
}

static void Mono(int cb, int cr)
{
    FilterImage(ScreenTarget, FilterMono, cb, cr);
}

static void Invert()
{
    FilterImage(ScreenTarget, FilterInvert);
}

static void Hsb(int hueMode, int hue, int saturation, int brightness)
{
    FilterImage(ScreenTarget, FilterHsb, hueMode, hue, saturation, brightness);
}

// ---- Zoom blur and screen zoom ---------------------------------------------------------------

int ZoomBlurRuns()
{
    int mode = ZoomBlurMode;
    // Returns 0 for no strength, for modes outside 0 to 5, and for mode 3.
    if (ZoomBlurStrength <= 0 || mode < 0 || mode > 5 || mode == 3) return 0;
    // The modes scaled by the duration have nothing to scale by without one.
    return !((mode == 1 || mode == 2 || mode == 5) && ZoomBlurDuration <= 0);
}

void DrawZoomBlur()
{
    if (!ZoomBlurRuns()) return;
    int strength = ZoomBlurStrength, mode = ZoomBlurMode, duration = ZoomBlurDuration;
    // Eight copies of SnapshotTarget, each a little larger than the last: scale 1.035 up to 1.28
    // before the mode's adjustment.
    for (int k = 1; k <= 8; k++) {
        int alpha = 0;
        double scale = 1.0 + 0.035 * k;
        float x = (float)ZoomBlurPointX, y = (float)ZoomBlurPointY;
        if (mode == 0) {
            // Strength 6 gives alpha 64 for the nearest copy and 8 for the farthest. The spread
            // shrinks as strength grows and disappears at strength 16.
            alpha = strength * (9 - k) * 8 / 6;
            scale = 1.0 + 0.035 * k * (16 - strength) / 12;
        } else if (mode == 4) {
            // Capped at 12, the same alpha formula as mode 0: at s = 12 the nearest copy has alpha
            // 128.
            int s = strength < 12 ? strength : 12;
            alpha = s * (72 - 8 * k) / 6;
            scale = 1.0 + 0.035 * k * (16 - s) / 12;
        } else {
            int s = strength < duration ? strength : duration;
            // Reaches full strength once strength reaches duration: the nearest copy then has
            // alpha 64.
            alpha = 8 * s * (9 - k) / duration;
            // Modes 1 and 2 blur about the zoom focus; mode 5 keeps the blur point.
            if (mode != 5) {
                x = (float)ZoomFocusX;
                y = (float)ZoomFocusY;
            }
        }
        SetBlendMode(BlendAlpha, alpha);
        // Mode 0 always scales about the screen centre.
        if (mode == 0) DrawImageRotated(400, 225, scale, 0.0, SnapshotTarget, 0, 0);
        else DrawImagePivotedF(x, y, x, y, scale, 0.0, SnapshotTarget, 0, 0);
    }
}

void DrawScreenZoom(int picture)
{
    SetRenderTarget(ScreenTarget);
    SetBlendMode(BlendNone, 255);
    // An exact zoom of 1 copies the picture unscaled and opaque.
    if (ScreenZoom == 1.0) {
        DrawImageRotated(400, 225, 1.0, 0.0, picture, 0, 0);
        return;
    }
    // A sharp picture under a soft edge: the nearest copy first, a bilinear one blended over it.
    float x = (float)ZoomFocusX, y = (float)ZoomFocusY;
    SetSamplingMode(SamplingNearest);
    DrawImagePivotedF(x, y, x, y, ScreenZoom, 0.0, picture, 0, 0);
    SetSamplingMode(SamplingBilinear);
    SetBlendMode(BlendAlpha, 180);
    // The sampling stays bilinear afterwards.
    DrawImagePivotedF(x, y, x, y, ScreenZoom, 0.0, picture, 1, 0);
}

// ---- Bloom -----------------------------------------------------------------------------------

struct BloomRow {
    // 255 or more turns the bloom off for the stage.
    int threshold;
    // Alpha of the added blur, before any boost.
    int strength;
    // The tint laid on the added blur.
    int red, green, blue;
};

static BloomRow StageBloom()
{
    switch (StageNumber) {
    case 0: return {235, 192, 192, 255, 245};
    case 1: return {245, 64, 224, 255, 255};
    case 2: return {245, 160, 255, 96, 0};
    case 3: return {180, 200, 255, 160, 16};
    case 4:
        // Stage 4 lowers the threshold to 30 in phase row 4.
        if (IsBossPhaseRow(4)) return {30, 128, 224, 160, 255};
        return {72, 96, 208, 224, 255};
    case 5:
        if (AreaNumber == 0) return {72, 192, 208, 224, 255};
        return {190, 210, 224, 224, 255};
    case 6:
        // Stage 6 uses the quieter row before the battle and its intro start.
        if (BOSS_BATTLETIME == 0 && BossIntroCounter == 0) return {190, 210, 224, 224, 255};
        return {235, 108, 255, 204, 255};
    }
    // Any other stage gets threshold 255, which means no bloom.
    return {255, 0, 255, 255, 255};
}

// The extra bloom of the bright special states; 0 when none runs. flag is set for the kinds that
// draw the second layer at all.
static float SpecialStateBoost(int* flag)
{
    *flag = 0;
    if (!SpecialState.active) return 0.0f;
    // The slow-motion fraction smooths the ramps between whole frames.
    float q = SlowMotionQuarter();
    int time = SpecialState.time;
    switch (SpecialState.type) {
    case SpecialKindBlueFuzzball:
    case SpecialKindRedFuzzball:
    case SpecialKindRedGhost:
    case SpecialKindBossRax:
    case SpecialKindBossZor:
        *flag = 1;
        return 60.0f * SpecialStateFade();
    case SpecialKindYellowFuzzball:
        *flag = 1;
        // Decays from about 60 at time 58 to about 1.9 at time 89.
        if (time >= 58 && time <= 89) return ((float)(90 - time) + q) * 60.0f / 32.0f;
        return 0.0f;
    case SpecialKindVeteranFairyOne: {
        *flag = 1;
        // Four windows ending at 90, 102, 114 and 126, so the boost jumps back to about 60 at
        // times 58, 70, 82 and 94. Time 69 gives about 39 and time 70 about 60.
        int m = time >= 94 && time <= 125 ? 126 : time >= 82 && time <= 93 ? 114 : time >= 70 && time <= 81 ? 102
                : time >= 58 && time <= 69 ? 90 : 0;
        if (m == 0) return 0.0f;
        return ((float)(m - time) + q) * 60.0f / 32.0f;
    }
    }
    return 0.0f;
}

// The stage-2 boss's charge floods the screen with its glow.
static int Stage2BossBloom(int strength)
{
    // The boss is always enemy slot 0.
    const EnemyRecord& boss = EnemyRecords[0];
    if (StageNumber != 2 || BOSS_BATTLETIME <= 0 || boss.phaseGroup != 1) return strength;
    if (boss.state == EnemyStateAttack && boss.attackNumber == 9 && PerfectPhaseCount < 2 && boss.param >= 90)
        return boss.param < 150 ? 96 + (boss.param - 90) * 159 / 60 : 255;
    int row = GaugeSlots[GaugeSlotBossPhase].row;
    // Gauge rows 4 and 5 flood the screen at full strength.
    if (row == 4 || row == 5) return 255;
    return strength;
}

// The bloom: the bright parts shrunk by the factor, blurred (width and strength) and added back.
// The clip and the shrink go as one pass: the clipped screen is never read at full size.
enum { BloomShrink = 8, BloomBlurWidth = 16, BloomBlurStrength = 200 };

void PrepareBloomPasses()
{
    // The same chain and targets as DrawBloom, but with 255 where DrawBloom passes the stage
    // threshold.
    PrepareImageFilterInto(ScreenTarget, ShrinkTargetA, FilterBrightDownScale, BloomShrink, 2, 255, 1, (int)ColorBlack,
                           255);
    PrepareImageFilterInto(ShrinkTargetA, ShrinkTargetB, FilterGauss, BloomBlurWidth, BloomBlurStrength);
}

static void DrawBloom(int grabHold)
{
    BloomRow bloom = StageBloom();
    // No bloom while grabbing or on a disabled stage; the tint is still reset to white so later
    // drawing is not coloured.
    if (grabHold || bloom.threshold >= 255) {
        SetDrawTint(255, 255, 255);
        return;
    }
    SetDrawTint(bloom.red, bloom.green, bloom.blue);
    // The bright parts of the screen go into ShrinkTargetA at 1/8 size and are blurred into
    // ShrinkTargetB. ShrinkTargetB is then stretched back over 800 x 450.
    FilterImageInto(ScreenTarget, ShrinkTargetA, FilterBrightDownScale, BloomShrink, 2, bloom.threshold, 1,
                    (int)ColorBlack, 255);
    FilterImageInto(ShrinkTargetA, ShrinkTargetB, FilterGauss, BloomBlurWidth, BloomBlurStrength);
    int flag = 0;
    float boost = SpecialStateBoost(&flag);
    int strength = bloom.strength + (int)boost;
    // The clamp comes before the stage-2 override, which may set 255 directly.
    if (strength > 255) strength = 255;
    strength = Stage2BossBloom(strength);
    SetBlendMode(BlendAdd, strength);
    DrawImageStretched(0, 0, 800, 450, ShrinkTargetB, 0);
    if (flag) {
        // With strength 255 and boost 60, the second layer has alpha 218.
        SetBlendMode(BlendAdd, (int)((float)strength * boost / 70.0f));
        DrawImageStretched(0, 0, 800, 450, ShrinkTargetB, 0);
        if (SpecialState.type == SpecialKindRedFuzzball || SpecialState.type == SpecialKindRedGhost) {
            // Boost 60 gives alpha 20 to the red overlay.
            SetBlendMode(BlendAdd, (int)(boost * 24.0f / 70.0f));
            DrawSheetStretched(Sheet_e_ef_25, 0, 0, 0, 800, 450);
        }
    }
    if (PlayerDefeatTimer > 0 && Player.knockKind != 16) {
        // Two more copies brighten toward alpha 255 at player time 100, except for knock kind 16.
        SetBlendMode(BlendAdd, Player.time * 255 / 100);
        DrawImageStretched(0, 0, 800, 450, ShrinkTargetB, 0);
        DrawImageStretched(0, 0, 800, 450, ShrinkTargetB, 0);
    }
    SetDrawTint(255, 255, 255);
}

// ---- Colour wash -----------------------------------------------------------------------------

struct WashRow {
    int alpha;
    int red, green, blue;
    int level;   // 0: no level filter
    int low, high, outLow, outHigh;
};

static void DrawColourWash()
{
    // No wash while a spell or its declaration runs.
    if (IsSpellRunning() || IsDeclarationRunning()) return;
    WashRow wash;
    switch (StageNumber) {
    case 0:
    // Stages 0 and 1 share the same faint green wash.
    case 1: wash = {16, 0, 128, 0, 0, 0, 0, 0, 0}; break;
    case 2: wash = {24, 255, 160, 0, 1, 16, 255, 0, 248}; break;
    case 3: wash = {12, 224, 128, 32, 0, 0, 0, 0, 0}; break;
    case 4: wash = {20, 16, 49, 138, 1, 32, 248, 0, 246}; break;
    case 5:
        if (AreaNumber == 0) wash = {12, 16, 49, 64, 1, 12, 248, 0, 224};
        else wash = {20, 16, 49, 138, 1, 32, 248, 0, 246};
        break;
    case 6: wash = {12, 16, 49, 138, 1, 16, 248, 0, 250}; break;
    default: return;
    }
    SetBlendMode(BlendAlpha, wash.alpha);
    unsigned int colour = MakeColor(wash.red, wash.green, wash.blue);
    // With a level row the fill and the filter go together, always at gamma 100.
    if (wash.level) FillAndFilterTarget(colour, FilterLevel, wash.low, wash.high, 100, wash.outLow, wash.outHigh);
    else FullScreenBox(colour);
}

// ---- Special-state filters -------------------------------------------------------------------

// The two-tone flash of the pulsing states.
static void PulseFlash()
{
    Mono(-192, 128);
    Level(64, 64, 100, 64, 255);
}

static void PulseRamp(float v)
{
    // v = 0 gives Level(64, 144, 100, 32, 255); v = 1 gives Level(24, 255, 100, 0, 207).
    Level(64 - (int)(40.0f * v), 144 + (int)(111.0f * v), 100, 32 - (int)(32.0f * v), 255 - (int)(48.0f * v));
}

// Kinds 12 and 13: darkening in, flashes with a ramp back after each, fading out at the end.
static void DrawPulseFilters(int pulses)
{
    int time = SpecialState.time, duration = SpecialState.duration;
    float q = SlowMotionQuarter();
    // Darkening in over the first 58 frames: time 0 leaves the levels untouched.
    if (time < 58) {
        float v = ((float)time + q) / 58.0f;
        Level((int)(24.0f * v), 255, 100, 0, 255 - (int)(64.0f * v));
        return;
    }
    // The fade-out covers the last 32 frames.
    if (time > duration - 33) {
        float v = SpecialStateFade();
        Level((int)(24.0f * v), 255, 100, 0, 255 - (int)(48.0f * v));
        return;
    }
    int start = 60;
    for (int p = 0; p < pulses; p++) {
        int flashAt = 58 + 12 * p;
        // Each flash lasts two frames, at 58 + 12p and the frame after.
        if (time == flashAt || time == flashAt + 1) {
            PulseFlash();
            return;
        }
        // The ramp restarts two frames after the latest flash. With 4 pulses, time 75 gives start
        // 72 and v = (3 + q) / 28.
        if (time >= flashAt + 2) start = flashAt + 2;
    }
    PulseRamp(((float)(time - start) + q) / 28.0f);
}

static void DrawSpecialStateFilters(int shake)
{
    if (!SpecialState.active) return;
    float f = SpecialStateFade();
    switch (SpecialState.type) {
    case SpecialKindRedFuzzball:
    case SpecialKindRedGhost:
        SetBlendMode(BlendAdd, (int)(96.0f * f));
        // An additive band of e_ef_25 stretched over the top of the screen, from shake - 40 down
        // to 150.
        DrawSheetStretched(Sheet_e_ef_25, 0, 0, shake - 40, 800, 150);
        Level((int)(16.0f * f), 255, 100, 0, 255);
        break;
    case SpecialKindWhiteGhost:
    case SpecialKindBlueFairy:
    case SpecialKindVeteranFairyTwo:
        // Saturation drops by up to 32 as the fade grows.
        Hsb(0, 0, (int)(-32.0f * f), 0);
        break;
    case SpecialKindYellowFuzzball:
        DrawPulseFilters(1);
        break;
    case SpecialKindVeteranFairyOne:
        DrawPulseFilters(4);
        break;
    case SpecialKindBossGol: {
        Level((int)(24.0f * f), 255 - (int)(48.0f * f), 100, 0, 255);
        // The double modulo keeps the table index between 0 and 719 even if the product is
        // negative.
        float wave = 24.0f * NegSinTable[(8 * G_TIME % 720 + 720) % 720] + 16.0f;
        Hsb(0, 0, (int)(-wave * f), 0);
        break;
    }
    }
}

// ---- Boss-phase filters ----------------------------------------------------------------------

static void DrawStage1BossFilters()
{
    const EnemyRecord& boss = EnemyRecords[0];
    // Only in phase row 5 while the boss attacks, with param 31 to 60.
    if (!IsBossPhaseRow(5) || boss.state != EnemyStateAttack || boss.param < 31 || boss.param > 60) return;
    // A player knocked down during hit stop gets a fixed grey freeze instead of the ramp.
    if (Player.state >= PlayerStateKnockedDown && GlobalHitStop > 0) {
        Mono(-64, 80);
        Level(64, 192, 100, 0, 255);
        return;
    }
    int p = boss.param;
    // Param 31 gives Level(2, 255); param 60 gives Level(64, 247).
    Level((p - 30) * 64 / 30, 255 - (p - 30) * 8 / 30, 100, 0, 255);
    // The inversion lasts one frame, at param 55, and not in slow motion.
    if (p == 55 && SlowMotionPhase == 0) Invert();
}

static void DrawStage2BossFilters()
{
    if (!IsBossPhaseRow(5)) return;
    // The gamma swings about 60 by up to 15 at 2 half-degrees a frame, one cycle every 360 frames.
    int gamma = 60 - (int)(-15.0f * NegSinTable[(2 * G_TIME % 720 + 720) % 720]);
    Level(0, 200, gamma, 0, 255);
    SetBlendMode(BlendAdd, 255);
    // Adds back the blurred bright picture that DrawBloom left in ShrinkTargetB.
    DrawImageStretched(0, 0, 800, 450, ShrinkTargetB, 0);
}

// The boss's shadow curtain: the animated band darkens the screen from the top.
static void DrawCurtain(int alpha, int shake)
{
    SetBlendMode(BlendSubtract, alpha);
    // The cells run 3, 2, 1, 0, one step every 2 real frames.
    DrawSheetStretched(Sheet_t_ef_02, 3 - ((RealFrameCount / 2) % 4), 0, shake - 30, 800, shake + 480);
}

static void DrawStage3Grab(int shake)
{
    const EnemyRecord& boss = EnemyRecords[0];
    int stun = Player.stun;
    // Above 179 the screen is inverted and grey.
    if (stun > 179) {
        Invert();
        Mono(-28, 160);
        Level(80, 200, 100, 0, 255);
    } else if (stun < 120) {
        SetBlendMode(BlendMultiplyMasked, 64);
        // At stun 0 the shadow scale is 1.844 and the level's low end is 34.
        double scale = 1.7 + (180 - stun) * 0.0008;
        DrawImageRotated(boss.facing ? 300 : 500, shake + 350, scale, 0.0, SpriteSheetTable[Sheet_e_ef_32][0].handle, 1,
                         boss.facing ? 0 : 1);
        Mono(-64, 80);
        Level(64 - (120 - stun) / 4, 180, 100, 0, 255);
    } else {
        Mono(-64, 80);
        Level(64, 200, 100, 0, 255);
    }
    // At stun 120 both the middle branch and this overlay apply. The overlay shrinks from scale
    // 1.1 at 120 to 1.01 at 0 and jitters 2 px on odd frames.
    if (stun <= 120) {
        SetBlendMode(BlendMultiplyMasked, 255);
        DrawImageRotated(400, 224 + 2 * (RealFrameCount % 2), 1.1 - (120 - stun) * 0.09 / 120, 0.0,
                         SpriteSheetTable[Sheet_e_ef_65][0].handle, 1, 0);
    }
}

static void DrawStage3BossFilters(int shake, int grabHold)
{
    const EnemyRecord& boss = EnemyRecords[0];
    // Only attack 12 in phase row 5.
    if (!IsBossPhaseRow(5) || boss.state != EnemyStateAttack || boss.attackNumber != 12) return;
    int p = boss.param;
    if (p < 300) {
        SetDrawTint(0, 255, 255);
        // The cyan curtain reaches alpha 48 by param 90.
        DrawCurtain(p > 90 ? 48 : p * 48 / 90, shake);
        SetDrawTint(255, 255, 255);
    } else if (grabHold) {
        DrawStage3Grab(shake);
    } else if (p <= 329) {
        // From param 300 to 329 the curtain fades as the levels clear. Param 300 gives alpha 48
        // with Level(64, 127, 100, 90, 255); param 329 gives alpha 1 with Level(2, 251, 100, 3,
        // 255).
        DrawCurtain((330 - p) * 48 / 30, shake);
        Level((330 - p) * 64 / 30, 255 - (330 - p) * 128 / 30, 100, 3 * (330 - p), 255);
    }
}

static void DrawBossPhaseFilters(int shake, int grabHold)
{
    // Only stages 1 to 3 have boss-phase filters.
    switch (StageNumber) {
    case 1: DrawStage1BossFilters(); break;
    case 2: DrawStage2BossFilters(); break;
    case 3: DrawStage3BossFilters(shake, grabHold); break;
    }
}

// ---- Spell filters and the target-move flash -------------------------------------------------

static void DrawSpellFilters()
{
    if (!IsSpellRunning()) return;
    const EnemyRecord& boss = EnemyRecords[0];
    // Skipped while the defeated boss talks during hit stop.
    if (boss.state == EnemyStateDefeat && BOSS_BATTLETIME > 0 && BossTalkTimer > 0 && GlobalHitStop > 0) return;
    int bannerQuiet = GuardBreakBanner < 40;
    // The spell gauge's row chooses the filter.
    switch (GaugeSlots[GaugeSlotSpell].row) {
    case 5:
        if (Player.tmp1 == 1 && bannerQuiet) {
            Invert();
            Mono(-36, 80);
            Level(72, 192, 100, 0, 255);
        }
        break;
    case 7:
        if (!bannerQuiet) break;
        // Player.tmp2 windows: 88 to 91 darken, 92 to 95 multiply with black, 96 to 191 invert.
        if (Player.tmp2 >= 88 && Player.tmp2 <= 91) {
            Level(16, 64, 100, 0, 255);
        } else if (Player.tmp2 >= 92 && Player.tmp2 <= 95) {
            SetBlendMode(BlendMultiplyMasked, 244);
            FullScreenBox(ColorBlack);
        } else if (Player.tmp2 >= 96 && Player.tmp2 <= 191) {
            Invert();
            Mono(-36, 80);
            Level(44, 196, 100, 0, 255);
        }
        break;
    case 8:
        // Row 8 flashes for one frame, at player time 73, whatever the banner.
        if (Player.time == 73) {
            Invert();
            Mono(-48, 118);
            Level(72, 200, 100, 0, 255);
        }
        break;
    }
}

// A contrast burst that fades as the target move's counter climbs.
static void DrawTargetMoveFlash()
{
    int n = Player.zoomTime;
    if (n < 1 || n > 31) return;
    // n = 1 gives Level(34, 209); n = 31 gives Level(1, 254).
    Level((32 - n) * 36 / 32, 255 + (3 * n - 96) / 2, 100, 0, 255);
}

// ---- Mosaic lens -----------------------------------------------------------------------------

// Blocks of 800 / n: coarser while the lens closes in (MosaicHold), finer while it opens.
int MosaicBlockSize()
{
    if (MosaicTimer == 0) return 20;
    // Timer 36 gives d = 19, so n is 1 while held and 20 otherwise. Timer 18 gives d = 9, so n is
    // 11 and 10.
    int d = MosaicTimer * 19 / 36;
    int n = MosaicHold ? 20 - d : d + 1;
    return n < 1 ? 1 : n > 20 ? 20 : n;
}

static void DrawMosaicLens()
{
    // Runs while the timer is positive or the hold is on.
    if (MosaicTimer <= 0 && !MosaicHold) return;
    int n = MosaicBlockSize();
    const EnemyRecord& boss = EnemyRecords[0];
    int x = (int)boss.E_X, y = (int)boss.E_Y;
    if (StageNumber == 2 && IsBossPhaseRow(5)) {
        // In stage 2, phase row 5, the centre moves 72 px toward the facing side and 246 px up.
        x = x + 144 * boss.facing - 72;
        y = y - 246;
    }
    int cx = x - (int)CameraX, cy = y - (int)CameraY;
    SetBlendMode(BlendNone, 255);
    SetRenderTarget(SnapshotTarget);
    // The screen is shrunk by n into the top-left corner of SnapshotTarget, which overwrites that
    // target.
    DrawImageStretched(0, 0, 800 / n, 450 / n, ScreenTarget, 0);
    SetRenderTarget(MaskSourceTarget);
    DrawImageStretched(0, 0, 512, 512, SpriteSheetTable[Sheet_e_ef_35][0].handle, 0);
    SetRenderTarget(MaskTarget);
    SetSamplingMode(SamplingNearest);
    // Nearest sampling stretches the small picture back to 800 x 450, shifted so the lens centre
    // lands at 256, 256 of MaskTarget.
    DrawImagePartStretched(256 - cx, 256 - cy, 1056 - cx, 706 - cy, 0, 0, 800 / n, 450 / n, SnapshotTarget, 0);
    // The lens keeps the blocky picture and takes its shape from the mask's red channel.
    BlendImages(MaskTarget, MaskSourceTarget, 255, ImageBlendChannelSelect, 0, 1, 2, 4);
    SetRenderTarget(ScreenTarget);
    // Offset by 256 so the mask's centre sits over the lens point. Sampling is set back to
    // bilinear below.
    DrawImage(cx - 256, cy - 256, MaskTarget, 1);
    SetSamplingMode(SamplingBilinear);
}

void DrawScreenFilters(int shake, int grabHold)
{
    // The bloom runs first because the stage-2 boss filter reuses its ShrinkTargetB.
    DrawBloom(grabHold);
    DrawColourWash();
    DrawSpecialStateFilters(shake);
    DrawBossPhaseFilters(shake, grabHold);
    DrawSpellFilters();
    DrawTargetMoveFlash();
    DrawMosaicLens();
    // Stage 9's hue and saturation change comes after every other pass.
    if (StageNumber == 9) Hsb(1, 25, -160, 32);
}
