// Actors the frame draws itself: the pickup orbs, the life bar of the locked enemy, and the
// pop-ups over the player's head at a slot change and in the hit window.
#include "bosses/bosses.h"
#include "core/core.h"
#include "enemies/enemies.h"
#include "player/player.h"
#include "render/frame_passes.h"
#include "render/layer_drawing.h"
#include "render/render.h"
#include "render/world_drawing.h"
#include "stage/stage.h"

// Only the small and large orbs are drawn; an old orb blinks every 2 frames before it goes.
void DrawPickupOrbs(int shake)
{
    ImageCell trail = SheetCell(Sheet_p_ef_24, 0);
    ImageCell core = SheetCell(Sheet_p_ef_11, 1);
    ImageCell halo = SheetCell(Sheet_p_ef_11, 0);
    for (const PickupOrbRecord& orb : PickupOrbTable) {
        if (!orb.active || orb.kind < 0 || orb.kind > 1) continue;
        if (orb.timer > 3500 && (orb.timer / 2) % 2 == 0) continue;
        SetBlendMode(BlendAdd, 160);
        DrawTrailRibbonByHistory(orb, shake, trail);
        int x = (int)orb.x, y = (int)orb.y + shake;
        double angle = RecordAngleRadians(orb.angle);
        SetBlendMode(BlendAdd, 224);
        DrawRotatedAtWorld(0, core, 1, x, y, 1, 1.5, angle);
        SetBlendMode(BlendAdd, 128);
        DrawRotatedAtWorld(0, halo, 1, x, y, 1, 2.2 + 0.2 * NegSinTable[WrapHalfDegree(16 * orb.timer)], angle);
    }
    SetBlendMode(BlendNone, 255);
    SetSamplingMode(SamplingBilinear);
}

// A bar of the given length (of 80) in the bar's row above the enemy.
static void DrawBarRow(int ex, int ey, int length, unsigned int color)
{
    DrawRectangle(ex - 40, ey - 64, ex - 40 + length, ey - 60, color, 1);
}

static void DrawBarLine(int ex, int ey, int length, unsigned int color)
{
    DrawRectangle(ex - 40, ey - 61, ex - 40 + length, ey - 60, color, 1);
}

// A share of a whole as a length of full; nothing of an empty or broken whole.
static int BarLength(int part, int whole, int full)
{
    if (whole <= 0) return 0;
    if (part < 0) part = 0;
    if (part > whole) part = whole;
    return part * full / whole;
}

// The boss has its own panel in the HUD, so the bar is left out in boss battles.
void DrawLockedEnemyLifeBar(int shake)
{
    if (LockedEnemy >= EnemyRecordCount || BOSS_BATTLETIME > 0) return;
    const EnemyRecord& e = EnemyRecords[LockedEnemy];
    int ex = (int)(e.E_X - CameraX), ey = (int)(e.E_Y - CameraY) + shake;
    SetBlendMode(BlendAlpha, 160);
    DrawBarRow(ex, ey, 80, ColorRed);
    DrawBarLine(ex, ey, 80, MakeColor(160, 0, 0));
    if (GuardBreakWindow > 0) {
        SetBlendMode(BlendAlpha, (RealFrameCount / 2) % 2 ? 224 : 64);
        DrawBarRow(ex, ey, BarLength(GuardBreakWindowLength - GuardBreakWindow, GuardBreakWindowLength, 80),
                   ColorYellow);
        return;
    }
    SetBlendMode(BlendAlpha, RealFrameCount % 30 < 14 ? 192 : 255);
    int length = BarLength(e.E_LIFE, e.lifeMax, 80);
    DrawBarRow(ex, ey, length, ColorYellow);
    DrawBarLine(ex, ey, length, MakeColor(192, 128, 0));
}

static void DrawAtPoint(int x, int y, int sheet, int cell, double scale, double halfDegrees)
{
    DrawImageRotated(x, y, scale, HalfDegreeRadians(halfDegrees), SheetImage(sheet, cell), 1, 0);
}

// 48 frames after a slot change: two rings spin in and settle, the slot's icon drops in and
// glows out, and a flash frames it.
static void DrawSlotPopup(const PlayerRecord& p, int px, int py)
{
    int d = p.slotShowTime;
    SetDrawTint(255, 96, 64);
    int b = p.slot % 2 == 0 ? 90 : 0;
    if (d > 32) {
        int e = (d - 32) * (d - 32) * (d - 32) / 8;
        SetBlendMode(BlendAlpha, d > 40 ? (48 - d) * 96 / 8 : 96);
        DrawAtPoint(px, py, Sheet_style00, 0, 0.25, e + b);
        DrawAtPoint(px, py, Sheet_style00, 0, 0.3, (810 - e - b) % 720);
    } else {
        SetBlendMode(BlendAlpha, d * 96 / 32);
        DrawAtPoint(px, py, Sheet_style00, 0, 0.25, b);
        DrawAtPoint(px, py, Sheet_style00, 0, 0.3, b + 90);
    }
    ResetTint();
    if (d > 8) {
        int o = d >= 32 ? (d - 32) * (d - 32) * 12 / 256 : 0;
        SetBlendMode(BlendAlpha, 192);
        DrawAtPoint(px + 1, py + o, Sheet_status04, p.slot, 1.0, 0);
        SetBlendMode(BlendAdd, (3 * d - 24) * 32 / 40);
        DrawAtPoint(px + 1, py + o, Sheet_status04, p.slot, 1.0, 0);
    } else {
        SetBlendMode(BlendAdd, 12 * d);
        DrawAtPoint(px + 1, py, Sheet_status04, p.slot, 1.0, 0);
        SetBlendMode(BlendAdd, 16 * d);
        DrawAtPoint(px + 1, py, Sheet_status04, p.slot, 1 + 0.1 * (8 - d), 0);
    }
    if (d > 36) SetBlendMode(BlendAlpha, (48 - d) * 224 / 12);
    else if (d >= 17) SetBlendMode(BlendAlpha, 224);
    else SetBlendMode(BlendAdd, d * 224 / 16);
    DrawAtPoint(px, py, Sheet_style01, 0, 1.05 - 0.002 * (48 - d), 0);
}

// The hit-window label turns in while the window opens and turns back out as it closes.
static void DrawWindowPopup(const PlayerRecord& p, int px, int py)
{
    int w = p.windowPopupTimer;
    float u;
    double labelScale, labelAngle, ringScale;
    if (p.windowPopupShown) {
        u = (float)(12 - w) / 12;
        labelScale = 1 + 0.1 * w;
        labelAngle = 720 * u;
        ringScale = 1 + 0.02 * w;
    } else {
        if (w <= 0) return;
        u = (float)w / 12;
        labelScale = 1 + 0.1 * (12 - w);
        labelAngle = 720 - 720 * u;
        ringScale = 1 + 0.02 * (12 - w);
    }
    SetBlendMode(BlendAlpha, (int)(192 * u));
    DrawAtPoint(px + 1, py, Sheet_font_26, 0, labelScale, labelAngle);
    SetBlendMode(BlendAdd, (int)(u * (48 * (15 - RealFrameCount % 15) / 15)));
    DrawAtPoint(px + 1, py, Sheet_font_26, 0, labelScale, labelAngle);
    SetBlendMode(BlendAlpha, (int)(u * (224 * (30 - RealFrameCount % 30) / 30)));
    DrawAtPoint(px, py, Sheet_style02, 0, ringScale, 0);
}

// Both pop-ups stand above the player's head, without the shake.
void DrawEquipmentPopups()
{
    const PlayerRecord& p = Player;
    int px = (int)p.x - (int)CameraX, py = (int)(p.y - 88) - (int)CameraY;
    if (p.slotShowTime > 0) DrawSlotPopup(p, px, py);
    DrawWindowPopup(p, px, py);
}
