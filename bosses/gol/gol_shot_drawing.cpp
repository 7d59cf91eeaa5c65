// The stage-2 boss's shot pictures: fans and aimed shots as small bolts, the glowing flight body
// with its faint halo (flashing red as the boss takes power orbs in the dance), rings that grow
// while they form and pulse, and the two-layer power orbs. Every other shot shows only through
// its effects and the boss's own picture.
#include "bosses/gol/gol_shots.h"
#include "core/resources.h"
#include "core/sprite_sheets.h"
#include "enemies/enemy_shot_drawing.h"
#include "enemies/enemy_shots.h"
#include "platform/graphics.h"
#include "render/world_drawing.h"

constexpr int BoltMargin = 48, RingMargin = 64, PowerOrbMargin = 100;
constexpr int RingCell = 3, PowerOrbGlowCell = 2, PowerOrbLooks = 2;
constexpr int DanceRow = 3;
constexpr int FastestFlash = 8;   // param counts of the touched orbs past this draw no flash

static void Image(const ShotRecord& shot, int sheet, int cell, double scale, int turn)
{
    ShotScreenPoint at = ShotScreenPosition(shot.x, shot.y);
    DrawImageRotated(at.x, at.y, scale, ShotSpinRadians(turn), SpriteSheetTable[sheet][cell].handle, 1, 0);
}

static bool NearScreen(const ShotRecord& shot, int margin)
{
    return IsNearScreen((int)shot.y, (int)shot.x, margin) != 0;
}

// Opaque while it hurts; a fan that turned harmless fades out by age 76.
static void DrawBolt(const ShotRecord& shot, float t)
{
    if (!NearScreen(shot, BoltMargin)) return;
    if (shot.active == ActiveHitting) {
        SetBlendMode(BlendNone, 255);
    } else {
        int alpha = (int)(((float)GolFanFadedAge - t) * 255.0f / 12.0f);
        SetBlendMode(BlendAlpha, alpha < 0 ? 0 : alpha > 255 ? 255 : alpha);
    }
    Image(shot, Sheet_e_ef_45, 0, 1.0, shot.angle);
}

// The faster the boss's touched orbs count, the faster the body flashes red, while the dance row
// runs; the count is a period divisor only for 1..8.
static bool FlightBodyFlashes()
{
    int touched = GolBoss().param;
    const GaugeSlot& slot = GaugeSlots[GaugeSlotBossPhase];
    if (touched < 1 || touched > FastestFlash || !slot.active || slot.row != DanceRow) return false;
    return RealFrameCount % (FastestFlash / touched) == 1;
}

static void DrawFlightBody(const ShotRecord& shot, int b)
{
    if (FlightBodyFlashes()) SetDrawTint(255, 0, 0);
    SetBlendMode(BlendAdd, 224);
    Image(shot, Sheet_e_ef_47, 0, 0.8 + 0.1 * b, shot.angle);
    SetBlendMode(BlendAdd, 32 + 8 * b);
    Image(shot, Sheet_e_ef_47, 0, 1.35 + 0.1 * b, shot.angle);
    SetDrawTint(255, 255, 255);
}

// A forming ring grows from nothing over its harmless ticks; a pulse swells every 4 ticks.
static void DrawRing(const ShotRecord& shot, float t, int b)
{
    if (!NearScreen(shot, RingMargin)) return;
    double u = shot.active == ActiveFading ? (double)t / GolRingFormingAge : 1.0;
    double c = ShotSmoothAge(shot.age % 4);
    double ball = (0.85 + 0.05 * b) * u;
    SetBlendMode(BlendAlpha, 160);
    Image(shot, Sheet_e_ef_49, RingCell, ball, shot.angle);
    SetBlendMode(BlendAdd, 128);
    Image(shot, Sheet_e_ef_49, RingCell, ball, shot.angle);
    SetBlendMode(BlendAdd, 224);
    Image(shot, Sheet_e_ef_50, RingCell, 1.0 + 0.15 * b, shot.param);
    SetBlendMode(BlendAdd, (int)(16 * c));
    Image(shot, Sheet_e_ef_49, RingCell, (0.85 + 0.05 * b + 0.1 * c) * u, shot.angle);
}

static void DrawPowerOrb(const ShotRecord& shot)
{
    if (shot.active != ActiveHitting || !NearScreen(shot, PowerOrbMargin)) return;
    SetBlendMode(BlendAdd, 255);
    Image(shot, Sheet_e_ef_48, PowerOrbGlowCell, 1.0, shot.angle);
    if (shot.param < 0 || shot.param >= PowerOrbLooks) return;
    SetBlendMode(BlendAlpha, 255);
    Image(shot, Sheet_e_ef_48, shot.param, 1.0, shot.angle);
}

void BossGolShotDraw(ShotRecord& shot)
{
    SetSamplingMode(SamplingBilinear);
    float t = ShotSmoothAge(shot.age);
    int b = (RealFrameCount / 2) % 2;
    switch (shot.kind) {
    case GolActionFan:
    case GolActionAimed: DrawBolt(shot, t); break;
    case GolActionFlightBody:
        // The body is drawn wherever the boss is; the emitters' bolts only near the screen.
        if (!IsEmitterBolt(shot) || NearScreen(shot, BoltMargin)) DrawFlightBody(shot, b);
        break;
    case GolActionRing: DrawRing(shot, t, b); break;
    case GolActionPowerOrb: DrawPowerOrb(shot); break;
    default: break;
    }
}
