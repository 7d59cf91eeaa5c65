// How each screen effect looks in the two passes of the frame: pass 0 distorts the picture of the
// backdrop and terrain (read from StageTarget), pass 1 the picture with the actors and effects on
// it (read from WorkTargetA). Lenses pull the picture toward a point, warps sway, pinch or shake
// the whole frame, and fills, rings and flares are laid over it.
#include "bosses/bosses.h"
#include "core/eases.h"
#include "core/resources.h"
#include "core/sprite_sheets.h"
#include "platform/image_effects.h"
#include "player/player.h"
#include "render/effects/effect_drawing.h"
#include "render/effects/effect_rules.h"
#include "render/frame_chain.h"
#include "render/render.h"
#include "render/world_drawing.h"
#include "stage/stage.h"

namespace {

// One record's figures under the short names its looks use.
struct ScreenLook {
    // Points into ScreenEffects; a look is rebuilt for each record in each pass, so nothing in it
    // outlives one draw.
    const ScreenEffectRecord* e;
    int i;        // record index
    int t;        // timer
    double h;     // timer smoothed by the slow-motion quarter step
    double T;     // G_TIME, smoothed alike
    int q;        // flips every second frame
    int sx, sy;   // the point on screen, shake included
    int shake;
    int src;      // the pass's source picture
};

constexpr int ScreenWidth = 800;
constexpr int ScreenHeight = 450;
constexpr int WaterSpecialKind = 10;   // the walkable water surface hides the ripples

// Covers the whole frame from its centre. Every tremor here uses kind 3, the sway uses 4 and the
// pinch uses 7; amount sets how hard it moves.
void FullFrameWarp(const ScreenLook& s, int kind, double amount)
{
    DrawWarpGrid24(ScreenWidth / 2, ScreenHeight / 2, (float)ScreenWidth, (float)ScreenHeight, kind, (float)amount,
                   s.src);
}

// Centred on the record's screen point and used two ways: as a pull toward the point with inner,
// outer and strength and no jitter, or as a shaking disc of radius inner, with outer and strength
// at 0 and jitter as the shake.
void Lens(const ScreenLook& s, double inner, double outer, double strength, int jitter)
{
    DrawWarpGrid8(s.sx, s.sy, (float)inner, (float)outer, (float)strength, s.src, jitter);
}

void Box(unsigned int color)
{
    DrawRectangle(0, 0, ScreenWidth, ScreenHeight, color, 1);
}

// Passes the record's world x and y, with the shake added to y, rather than the camera-relative sx
// and sy that Lens uses.
void CircleAtPoint(const ScreenLook& s, int filled, int radius, unsigned int color)
{
    DrawCircleAtWorld(filled, radius, color, (int)s.e->x, (int)(s.e->y + (float)s.shake));
}

void ImageAtPoint(const ScreenLook& s, int sheet, double scale, double angle)
{
    EffectSpriteAt(s.e->x, s.e->y, s.shake, EffectCell(sheet, 0), scale, angle);
}

// ---- Shock rings -----------------------------------------------------------------------------

// The sizes that set the large ring apart from the small one.
struct ShockRingSize {
    int core;              // lens radius, plus q x wobble
    int wobble;
    double shrink;         // radius per tick of the last 12
    int ringBase;          // first of the four expanding rings
    double flareScale;     // "p_ef_18"
    double flareWobble;
    double pairGrowth;     // the pair of spinning flares
    double pairBase;
};
// Every field of LargeRing is SmallRing's times 1.5, for example 72 to 108, 74 to 111 and 0.645 to
// 0.9675.
constexpr ShockRingSize SmallRing = {72, 2, 6.0, 74, 0.645, 0.02, 0.05, 0.65};
constexpr ShockRingSize LargeRing = {108, 3, 9.0, 111, 0.9675, 0.03, 0.075, 0.975};

// Only the small ring has a pass-0 look; DrawPassZero has no case for the large one. The lens
// repeats SmallRing's core and wobble as literals and is skipped while the boss's phaseGroup is 1.
void ShockRingPassZero(const ScreenLook& s)
{
    if (Boss().phaseGroup != 1) {
        EffectBlend(BlendAlpha, 255);
        // Strength (h - 60) * 42 / 16 eases off as the timer falls: 42 at h = 76, about 2.6 at h =
        // 61, and no lens below t = 61.
        if (s.t > 60) Lens(s, 72 + 2 * ((s.t / 2) % 2), 160, (s.h - 60) * 42 / 16, 0);
    }
    if (s.t > 12) {
        EffectBlend(BlendAdd, (s.h - 12) * 255 / 64);
        // The outline radius shrinks in integer steps: 68 at t = 76, and 47 at t = 13 because 63 /
        // 3 = 21.
        CircleAtPoint(s, 0, 68 - (76 - s.t) / 3, ColorRed);
    }
}

// A red core that the lens shakes, fading over the last 12 ticks, with rings running out from
// it while it is young and a flare over it.
void ShockRingCore(const ScreenLook& s, const ShockRingSize& size)
{
    double alpha = 255;
    double k = 7;
    // Over the last 12 ticks, alpha and the lens shake k both fall in proportion to h; at h = 6
    // they are 127.5 and 3.5.
    if (s.t < 12) {
        alpha = 255 * s.h / 12;
        k = 7 * s.h / 12;
    }
    EffectBlend(BlendAlpha, alpha);
    int radius = size.core + size.wobble * s.q;
    // From t = 12 down, the radius is shrink * h, which runs from about the core size to 0; the
    // small ring gives 72 at h = 12 and 36 at h = 6.
    bool last = s.t <= 12;
    if (last) radius = (int)(size.shrink * s.h);
    // Jitter is 8 while the rings run (t >= 61); otherwise it is (int)k + 1, which is also 8 until
    // the last 12 ticks.
    Lens(s, radius, 0, 0, s.t >= 61 ? 8 : (int)k + 1);
    EffectBlend(BlendMultiplyMasked, 255);
    CircleAtPoint(s, 1, radius, ColorRed);
    if (s.t >= 61) {
        static const int Fades[4] = {255, 223, 191, 159};
        for (int n = 0; n < 4; n++) {
            EffectBlend(BlendAdd, (s.h - 60) * Fades[n] / 16);
            // Ring n has radius (76 - h) * n + ringBase. All four sit at ringBase when h = 76; at
            // h = 61 the small ring's fourth is 15 * 3 + 74 = 119. Each ring further out is added
            // a little dimmer.
            DrawCircleShape(s.sx, s.sy, (int)((76 - s.h) * n + size.ringBase), ColorRed, 0, 1);
        }
    }
    EffectBlend(BlendAdd, 255);
    EffectTint(255, 64, 64);
    // Over the last 12 ticks the flare shrinks with h toward 0; before that its scale steps by
    // flareWobble as q flips.
    double flare = last ? size.flareScale * s.h / 12 : size.flareScale + size.flareWobble * s.q;
    // The loop adds the same flare twice at the same spot, which stacks its light.
    for (int k2 = 0; k2 < 2; k2++) ImageAtPoint(s, Sheet_p_ef_18, flare, TurnedBy(0));
    if (s.t > 52) {
        EffectBlend(BlendAdd, (s.h - 52) * 224 / 24);
        // Half-degree angle (720 to a turn) advancing 48 per timer tick, offset by 96 per record
        // index so that neighbouring records spin out of step.
        int a = (int)(48 * s.h + 96 * s.i) % 720;
        // Grows as the timer falls: the small ring's pair is 0.65 at h = 76 and 1.85 at h = 52.
        double scale = size.pairGrowth * (76 - s.h) + size.pairBase;
        ImageAtPoint(s, Sheet_e_ef_06, scale, TurnedBy(a));
        ImageAtPoint(s, Sheet_e_ef_07, scale, ClockwiseBy(a));
    }
    ResetEffectTint();
}

void ShockRingLargePassOne(const ScreenLook& s)
{
    EffectBlend(BlendAlpha, 255);
    if (s.t > 60) Lens(s, 108 + 3 * s.q, 192, (s.h - 60) * 72 / 16, 0);
    if (s.t > 52) {
        EffectBlend(BlendAdd, (s.h - 52) * 128 / 24);
        // Same turn rate as the core's pair, but offset by 221 per record index, with the two
        // sheets' turning directions swapped.
        int z = (int)(221 * s.i + 48 * s.h) % 720;
        double scale = 0.2 * (76 - s.h) + 1.2;
        ImageAtPoint(s, Sheet_e_ef_06, scale, ClockwiseBy(z));
        ImageAtPoint(s, Sheet_e_ef_07, scale, TurnedBy(z));
    }
    if (s.t >= 13) {
        EffectBlend(BlendAdd, (s.h - 12) * 255 / 64);
        CircleAtPoint(s, 0, 102 - (76 - s.t) / 2, ColorRed);
    }
    ShockRingCore(s, LargeRing);
}

// ---- Lenses and bursts -----------------------------------------------------------------------

void PulseLens(const ScreenLook& s, double swing, double base)
{
    EffectBlend(BlendAlpha, 255);
    // The radius stays 64; the jitter is Ns of the phase 6 * T wrapped at 720, times swing, plus
    // base, plus one.
    Lens(s, 64, 0, 0, (int)(Ns((int)(6 * s.T) % 720) * swing + base) + 1);
}

void BurstPassZero(const ScreenLook& s, int outer)
{
    // Only t 13 to 23 draw, because DrawPassZero calls this for t <= 23 and it returns below 13.
    if (s.t < 13) return;
    EffectBlend(BlendAlpha, 255);
    // Strength (h - 12) * 72 / 12 is 72 at h = 24 and 6 at h = 13; outer is 160 or 190 depending
    // on the kind.
    Lens(s, 118, outer, (s.h - 12) * 72 / 12, 0);
}

// Two red wheels spinning out, a hot core and a fading ring.
void BurstPassOne(const ScreenLook& s)
{
    // n is h cubed over EaseCube24, so it changes fastest while h is high, and the wheels turn and
    // spread out most at the start.
    double n = s.h * s.h * s.h / EaseCube24;
    bool fading = s.t < 13;
    EffectBlend(BlendAdd, fading ? 255 * s.h / 12 : 255);
    EffectTint(255, 32, 0);
    ImageAtPoint(s, Sheet_p_ef_28, 1.4 - 0.5 * n, ClockwiseBy((int)(640 * n + s.e->angleA) % 720));
    EffectBlend(BlendAdd, fading ? 128 * s.h / 12 : 128);
    EffectTint(255, 0, 0);
    ImageAtPoint(s, Sheet_p_ef_28, 1.6 - 0.65 * n, ClockwiseBy((int)(480 * n + s.e->angleB) % 720));
    if (s.t > 12) {
        // c stays 0 (pure red) below t = 19, then rises as (h - 18) * 255 / 6 to 255 at h = 24, so
        // the core starts white and reddens.
        int c = s.t < 19 ? 0 : (int)((s.h - 18) * 255 / 6);
        EffectTint(255, c, c);
        EffectBlend(BlendAdd, 8 * (s.h - 12));
        // Core scale is 0.6 at h = 24 and 3.9 at h = 13.
        ImageAtPoint(s, Sheet_p_ef_33, (24 - s.h) * 0.3 + 0.6, ClockwiseBy((int)s.e->angleB));
    }
    EffectBlend(BlendAdd, 160 * s.h / 24);
    // d is 255 at t = 24 and 127 at t = 0, so the last flare reddens from white while its alpha
    // 160 * h / 24 fades.
    int d = 255 + (s.t - 24) * 128 / 24;
    EffectTint(255, d, d);
    ImageAtPoint(s, Sheet_p_ef_18, (24 - s.h) * 0.001 + 1, TurnedBy(0));
    ResetEffectTint();
}

void BossLensPassZero(const ScreenLook& s)
{
    double e = Ns((int)(12 * s.T) % 720) * 3.5 + 18.5;
    EffectBlend(BlendAlpha, 255);
    // At t 16 and below, the jitter is scaled by h / 16, so it dies away as the timer runs out.
    Lens(s, 128, 0, 0, (int)(s.t > 16 ? e : s.h * e / 16) + 1);
}

// A red glow and three shaking rings about the boss.
void BossLensPassOne(const ScreenLook& s)
{
    EffectTint(255, 16, 0);
    // Alpha 4 * h reaches 64 at h = 16, and holds at 64 before that.
    EffectBlend(BlendAdd, s.t < 17 ? 4 * s.h : 64);
    ImageAtPoint(s, Sheet_e_ef_08, 4, TurnedBy(0));
    // A 12-frame cycle: the ring's alpha falls from 96 to 8 while its scale grows from 1.1 to
    // 1.65, then the cycle starts over.
    int pulse = G_TIME % 12;
    EffectBlend(BlendAdd, 96 - 8 * pulse);
    ImageAtPoint(s, Sheet_p_ef_33, 1.1 + 0.05 * pulse, TurnedBy(0));
    float cx = s.e->x;
    float cy = s.e->y + (float)s.shake;
    int start = (64 * G_TIME) % 720;
    ImageCell strip = EffectCell(Sheet_p_ef_47, 0);
    EffectBlend(BlendAdd, 128);
    // All three strips share a start angle that advances 64 per G_TIME step. The first strip's
    // jitter climbs from 4 to 19 over each 30 steps; the other two stay at 32 and 24.
    DrawJitterStrip(cx, cy, 120, 144, start, 1, strip, 1, 4 + 16 * (G_TIME % 30) / 30);
    EffectBlend(BlendAdd, 36);
    DrawJitterStrip(cx, cy, 120, 144, start, 1, strip, 1, 32);
    EffectBlend(BlendAdd, 20);
    DrawJitterStrip(cx, cy, 130, 154, start, 1, strip, 1, 24);
    ResetEffectTint();
}

// ---- Fills and water -------------------------------------------------------------------------

void RedDissolve(const ScreenLook& s)
{
    EffectBlend(BlendAlpha, 224);
    FullFrameWarp(s, 3, 16 * s.h / 30 + 1);
    int pattern = DissolveImages[2];
    // When the pattern slot holds -1, only the warp above is drawn.
    if (pattern == -1) return;
    EffectBlend(BlendNone, 255);
    EffectTint(255, 0, 0);
    // The threshold (30 - h) * 255 / 30 climbs from 0 at h = 30 to 255 at h = 0, so the red
    // dissolve runs its full range over 30 ticks.
    DrawImageDissolve(0, 0, EffectCell(Sheet_fill, 0).handle, 1, pattern, (int)((30 - s.h) * 255 / 30), 255);
    ResetEffectTint();
}

// The ripple band under the surface and the surface strip over it.
void WaterBand(const ScreenLook& s)
{
    if (SpecialState.active && SpecialState.type == WaterSpecialKind) return;
    // Screen y of the water line: the world water level minus CameraY, plus the shake.
    float surface = (float)s.shake + (float)water - CameraY;
    int top = (int)(surface + 16);
    // Ripples start 16 px below the surface and are skipped when that point is off the bottom of
    // the screen.
    if (top < ScreenHeight) {
        SetClipRect(0, top, ScreenWidth, ScreenHeight);
        EffectBlend(BlendAlpha, 192);
        DrawWarpGrid24(ScreenWidth / 2, 370, (float)ScreenWidth, 160, 5, 2, s.src);
        // The clip is restored to the full frame so that the strip and any later looks are not cut
        // off.
        SetClipRect(0, 0, ScreenWidth, ScreenHeight);
    }
    EffectBlend(BlendAlpha, 128);
    ImageCell strip = BackgroundLayers[StageNumber == 4 ? 7 : 10];
    DrawImageStretched(0, (int)(surface + 2), ScreenWidth, (int)(surface + 30), strip.handle, 1);
}

// The frame trembles, darkens, goes black, a flare grows at the boss and a white flash fades.
void Blackout(const ScreenLook& s)
{
    int t = s.t;
    if (t > 180) {
        EffectBlend(BlendAlpha, 255);
        // Tremor (420 - h) * 12 / 240 + 1 grows from 1 at h = 420 to about 12.95 at h = 181.
        FullFrameWarp(s, 3, (420 - s.h) * 12 / 240 + 1);
        if (t <= 269) {
            // Black alpha (270 - h) * 255 / 90 climbs from 0 at h = 270 to about 252 at h = 181.
            EffectBlend(BlendMultiplyMasked, (270 - s.h) * 255 / 90);
            Box(ColorBlack);
        }
    } else if (t >= 37) {
        EffectBlend(BlendMultiplyMasked, 255);
        Box(ColorBlack);
        if (t > 44) return;
        const EnemyRecord& boss = Boss();
        EffectBlend(BlendAdd, 255);
        // Flare scale 44 - h grows from 0 at h = 44 to 7 at h = 37, drawn 12 px above the boss's
        // point.
        EffectSpriteAt(boss.E_X, boss.E_Y - 12, s.shake, EffectCell(Sheet_e_ef_47, 0), 44 - s.h, TurnedBy(0));
    } else {
        EffectBlend(BlendAdd, t >= 33 ? 255 : 255 * s.h / 32);
        Box(ColorWhite);
    }
}

// Two shaking side panels with a violet glow band over each.
void SidePanels(const ScreenLook& s)
{
    EffectBlend(BlendAlpha, 192);
    DrawWarpGrid24(140, ScreenHeight / 2, 280, ScreenHeight, 3, 8, s.src);
    DrawWarpGrid24(660, ScreenHeight / 2, 280, ScreenHeight, 3, 8, s.src);
    ImageCell band = EffectCell(Sheet_e_ef_25, 0);
    // Each band is laid twice: once with BlendMultiplyMasked, then added in violet, with the first
    // argument swapped between the two centres.
    EffectBlend(BlendMultiplyMasked, 160);
    DrawRotatedQuad(540, band, 200, 225, 450, 400, 0, 0);
    DrawRotatedQuad(180, band, 600, 225, 450, 400, 0, 0);
    EffectBlend(BlendAdd, 96);
    EffectTint(224, 0, 96);
    DrawRotatedQuad(180, band, 200, 225, 450, 400, 0, 0);
    DrawRotatedQuad(540, band, 600, 225, 450, 400, 0, 0);
    ResetEffectTint();
}

// ShockRingLarge, the pulse lenses, the fills, water, blackout and side panels have no case here
// and draw nothing in pass 0.
void DrawPassZero(const ScreenLook& s)
{
    switch (s.e->kind) {
    case ScreenEffectShockRing: ShockRingPassZero(s); break;
    case ScreenEffectSwayX:
        EffectBlend(BlendAlpha, 192);
        FullFrameWarp(s, 4, 24);
        break;
    case ScreenEffectPinch:
        EffectBlend(BlendAlpha, 224);
        FullFrameWarp(s, 7, 4);
        break;
    case ScreenEffectTremor:
        EffectBlend(BlendAlpha, 224);
        FullFrameWarp(s, 3, s.h * 12 / 60 + 1);
        break;
    case ScreenEffectTremorRise:
        EffectBlend(BlendAlpha, 255);
        FullFrameWarp(s, 3, (60 - s.h) * 12 / 60 + 1);
        break;
    case ScreenEffectBurst:
        if (s.t <= 23) BurstPassZero(s, 160);
        break;
    case ScreenEffectBurstWide:
        if (s.t <= 23) BurstPassZero(s, 190);
        break;
    case ScreenEffectBossLens: BossLensPassZero(s); break;
    case ScreenEffectFlashTremor:
        EffectBlend(BlendAlpha, 224);
        FullFrameWarp(s, 3, s.h * 12 / 60 + 1);
        if (s.t > 20) {
            EffectBlend(BlendAdd, (s.h - 20) * 255 / 40);
            Box(ColorWhite);
        }
        break;
    case ScreenEffectColumn:
        EffectBlend(BlendAlpha, 160);
        // The only kind here that follows a world x: the record's truncated x minus CameraX, with
        // y kept mid-screen.
        DrawWarpGrid24((int)((float)(int)s.e->x - CameraX), ScreenHeight / 2, 220, ScreenHeight, 3, 8, s.src);
        break;
    default: break;
    }
}

// SwayX, Pinch, Tremor, TremorRise, FlashTremor and Column have no case here and draw nothing in
// pass 1.
void DrawPassOne(const ScreenLook& s)
{
    switch (s.e->kind) {
    case ScreenEffectShockRing: ShockRingCore(s, SmallRing); break;
    case ScreenEffectShockRingLarge: ShockRingLargePassOne(s); break;
    case ScreenEffectPulseLens: PulseLens(s, 1.5, 4.5); break;
    case ScreenEffectPulseLensLarge: PulseLens(s, 2, 6); break;
    case ScreenEffectRedFade:
        EffectBlend(BlendAlpha, 224);
        // The tremor grows as the timer falls. The red box, drawn only below t = 120, thickens
        // from alpha 0 to 255 as the timer ends.
        FullFrameWarp(s, 3, (160 - s.h) * 12 / 130 + 1);
        if (s.t <= 119) {
            EffectBlend(BlendAlpha, (120 - s.h) * 255 / 120);
            Box(ColorRed);
        }
        break;
    case ScreenEffectRedDissolve: RedDissolve(s); break;
    case ScreenEffectBurst:
    case ScreenEffectBurstWide:
        if (s.t <= 23) BurstPassOne(s);
        break;
    case ScreenEffectBossLens: BossLensPassOne(s); break;
    case ScreenEffectWater: WaterBand(s); break;
    case ScreenEffectTremorShort:
        EffectBlend(BlendAlpha, 224);
        FullFrameWarp(s, 3, 12 * s.h / 30 + 1);
        break;
    case ScreenEffectBlackout: Blackout(s); break;
    case ScreenEffectSidePanels: SidePanels(s); break;
    default: break;
    }
}

}  // namespace

// Called once per pass; records are drawn in index order, each through that pass's switch. Any
// pass other than 0 reads WorkTargetA.
void DrawScreenEffects(int pass)
{
    int shake = GetScreenShakeOffset();
    // The quarter is subtracted from the falling timer and added to the rising G_TIME, so h and T
    // each move smoothly between ticks in their own direction.
    double quarter = SlowMotionQuarter();
    for (int i = 0; i < ScreenEffectCapacity; i++) {
        const ScreenEffectRecord& e = ScreenEffects[i];
        if (!e.active) continue;
        ScreenLook s;
        s.e = &e;
        s.i = i;
        s.t = e.timer;
        s.h = (double)e.timer - quarter;
        s.T = (double)G_TIME + quarter;
        s.q = (e.timer / 2) % 2;
        s.sx = (int)(e.x - CameraX);
        // Only sy carries the shake; sx does not.
        s.sy = (int)(e.y - CameraY + (float)shake);
        s.shake = shake;
        s.src = pass == 0 ? StageTarget : WorkTargetA;
        if (pass == 0) DrawPassZero(s);
        else DrawPassOne(s);
    }
}
