// The gimmicks in the frame: the back pass before the player and the front pass after the shots.
// Pictures come from the trap sheets, the prompt and pillar sheets, the stage's background layers
// and the map chips; the fires, liquids, switches and rocks are seen through their effects.
#include "bosses/bosses.h"
#include "core/core.h"
#include "core/resources.h"
#include "platform/graphics.h"
#include "player/player.h"
#include "render/render.h"
#include "render/world_drawing.h"
#include "stage/gimmicks.h"

static int PassShake;   // the screen shake, taken once per pass

constexpr double Pi = 3.14159265358979;
// The cage pieces turn by this factor per half-degree (pi taken as 3.141592).
constexpr double CageRadiansPerStep = 0.0087266444;

static double HalfDegreesToRadians(double angle)
{
    return angle * Pi / 360.0;
}

static ImageCell Sheet(int sheet, int cell)
{
    return SpriteSheetTable[sheet][cell];
}

static int ScreenX(float x)
{
    return WholePixels(x) - WholePixels(CameraX);
}

static int ScreenY(float y)
{
    return WholePixels(y) - WholePixels(CameraY) + PassShake;
}

static void DrawCentred(ImageCell image, float x, float y, double scale, double radians)
{
    DrawImageRotated(ScreenX(x), ScreenY(y), scale, radians, image.handle, 1, 0);
}

// A part of the picture with its top-left corner at the world point.
static void DrawPart(ImageCell image, float left, float top, int sourceX, int sourceY, int width, int height)
{
    DrawImagePart(ScreenX(left), ScreenY(top), sourceX, sourceY, width, height, image.handle, 1);
}

static void SetAlpha(int alpha)
{
    SetBlendMode(BlendAlpha, alpha < 0 ? 0 : alpha > 255 ? 255 : alpha);
}

// A spell in use or a boss declaration dims every gimmick.
static bool GimmicksDimmed()
{
    if (GaugeSlots[GaugeSlotSpell].active) return true;
    const GaugeSlot& phase = GaugeSlots[GaugeSlotBossPhase];
    return phase.active && phase.row < BossPhaseRowCount && BossPhaseTable[phase.row].kind > PhaseKindPlain;
}

static bool PromptShownFor(const GimmickRecord& g)
{
    return Player.nearSwitch && Player.switchIndex == g.index;
}

// The button prompt over a usable gimmick: a turning orange ring and a pulsing button picture.
static void DrawPromptSign(float x, float y)
{
    int f = RealFrameCount < 0 ? 0 : RealFrameCount;
    double turn = HalfDegreesToRadians(12 * (f % 60));
    SetDrawTint(255, 128, 0);
    SetBlendMode(BlendAdd, (15 - f % 15) * 64 / 15);
    DrawCentred(Sheet(Sheet_style00, 0), x, y, 0.2 + 0.01 * (f % 15), turn);
    SetBlendMode(BlendAlpha, 144);
    DrawCentred(Sheet(Sheet_style00, 0), x, y, 0.2, turn);
    SetDrawTint(255, 255, 255);
    SetBlendMode(BlendAlpha, 160 + (30 - f % 30) * 64 / 30);
    DrawCentred(Sheet(Sheet_font_26, 1), x, y, 1, 0);
    SetBlendMode(BlendAdd, (30 - f % 30) * 64 / 30);
    DrawCentred(Sheet(Sheet_font_26, 1), x, y, 1 + 0.05 * (f % 30), 0);
}

// ---- Traps ----------------------------------------------------------------------------------

// Snapped and disarmed traps fade over their last 16 steps.
static int TrapFade(int t)
{
    return t < 80 ? 255 : (96 - t) * 255 / 16;
}

void BearTrapDraw(GimmickRecord& g)
{
    int t = g.timer;
    if (g.state == 1) {
        DrawCentred(Sheet(Sheet_trap00, 0), g.x, g.y - 12, 1, 0);
    } else if (g.state == 2) {
        SetAlpha(TrapFade(t));
        int cell = t < 22 ? 1 : t < 26 ? 2 : 3;
        bool judder = (t < 8 || (t >= 26 && t < 38)) && (t / 2) % 2 == 0;   // the snap judders
        DrawCentred(Sheet(Sheet_trap00, cell), g.x, g.y - 12 + (judder ? 1 : 0), 1, 0);
    } else if (g.state == 3) {
        SetAlpha(TrapFade(t));
        int cell = t < 40 ? 0 : (t - 40) / 5 + 1;
        DrawCentred(Sheet(Sheet_trap01, cell > 5 ? 5 : cell), g.x, g.y - 12, 1, 0);
    }
}

// The cage is drawn as back bars and front bars around the player; pieces and the empty cage
// turn as they fade. cells: {back, front} for the whole cage, piece 0 and piece 1.
static void DrawCageLayer(const GimmickRecord& g, int layer)
{
    static const int WholeCells[2] = {1, 0}, PieceCells[2][2] = {{5, 4}, {3, 2}};
    int t = g.timer;
    ImageCell whole = Sheet(Sheet_trap03, WholeCells[layer]);
    if (g.state == 1 || g.state == 2) {
        DrawCentred(whole, g.x, g.y - 12, 1, 0);
    } else if (g.state == 3) {
        SetAlpha(t < 16 ? 255 : (32 - t) * 255 / 16);
        int piece = g.param == 0 ? 0 : 1;
        int turn = piece == 0 ? t / 2 : t;
        DrawCentred(Sheet(Sheet_trap03, PieceCells[piece][layer]), g.x, g.y - 12, 1, turn * CageRadiansPerStep);
    } else if (g.state == 4) {
        SetAlpha((32 - t) * 255 / 32);
        DrawCentred(whole, g.x, g.y - 12, 1, t * CageRadiansPerStep);
    }
}

void CageDraw(GimmickRecord& g)
{
    DrawCageLayer(g, 0);
}

void CageDrawFront(GimmickRecord& g)
{
    DrawCageLayer(g, 1);
}

// Triggered spears (param 0): the stalks behind, the points in front as they shoot up.
void BambooSpearsDraw(GimmickRecord& g)
{
    if (g.param != 0) return;
    int t = g.timer, cell = -1;
    if (g.state == 1) cell = 0;
    else if (g.state == 2) cell = t < 28 ? 0 : t < 30 ? 1 : -1;
    else if (g.state == 3) cell = t < 2 ? -1 : t < 6 ? 1 : 0;
    if (cell >= 0) DrawCentred(Sheet(Sheet_trap04, cell), g.x, g.y - 12, 1, 0);
}

void BambooSpearsDrawFront(GimmickRecord& g)
{
    if (g.param == 1) {
        DrawCentred(Sheet(Sheet_trap05, 0), g.x, g.y - 12, 1, 0);
        return;
    }
    int t = g.timer, cell = -1;
    if (g.state == 2) cell = t < 30 ? -1 : t < 32 ? 2 : 3;
    else if (g.state == 3 && t < 2) cell = 2;
    if (cell >= 0) DrawCentred(Sheet(Sheet_trap04, cell), g.x, g.y - 12, 1, 0);
}

// The pillar of light over a ley line, widening and fading as it pays out.
void LeyLineDrawFront(GimmickRecord& g)
{
    int t = g.timer, f = RealFrameCount < 0 ? 0 : RealFrameCount;
    float a = 0, b = 0;
    int shade = 160, glow = 128 + 24 * ((f / 2) % 2), glowDraws = 1;
    if (g.state == 3 && t >= 32) {
        float grow = t < 48 ? 1.0f - (float)((48 - t) * (48 - t)) / 256.0f : 1.0f;
        a = 20 * grow;
        b = 160 * grow;
        glow = 224 + 31 * ((f / 2) % 2);
        glowDraws = 2;
        if (t >= 84) {
            shade = (108 - t) * 96 / 24;
            glow = glow * (108 - t) / 24;
        }
    }
    int x1 = WholePixels(g.x - 80 - a) - WholePixels(CameraX), y1 = WholePixels(g.y - 128 - b) - WholePixels(CameraY);
    int x2 = WholePixels(g.x + 80 + a) - WholePixels(CameraX), y2 = WholePixels(g.y + 12) - WholePixels(CameraY);
    SetBlendMode(BlendMultiplyMasked, shade < 0 ? 0 : shade);
    DrawImageStretched(x1, y1, x2, y2, Sheet(Sheet_p_ef_40, 0).handle, 1);
    SetBlendMode(BlendAdd, glow < 0 ? 0 : glow);
    for (int i = 0; i < glowDraws; i++) DrawImageStretched(x1, y1, x2, y2, Sheet(Sheet_p_ef_39, 0).handle, 1);
}

// ---- Platforms ------------------------------------------------------------------------------

// The seesaw's fixed backdrop piece, drawn with a held seesaw.
constexpr float SeesawBackdropX = 704, SeesawBackdropY = 735;

void SeesawDraw(GimmickRecord& g)
{
    const TerrainLine* line = GimmickLine(g);
    if (!line) return;
    DrawCentred(BackgroundLayers[8], g.x, g.y + 40, 1, 0);
    DrawCentred(BackgroundLayers[7], g.x, g.y + 8, 1, HalfDegreesToRadians(720.0 - line->angle));
    if (g.facing == 0) DrawCentred(BackgroundLayers[6], SeesawBackdropX, SeesawBackdropY, 1, 0);
    if (g.state == 1 && PromptShownFor(g)) DrawPromptSign(g.x + 88, g.y - 78);
}

void FloatingIslandDraw(GimmickRecord& g)
{
    const TerrainLine* line = GimmickLine(g);
    if (!line) return;
    // While the boss holds the player the island is left out of the picture.
    bool held = BOSS_BATTLETIME > 0 && Player.state >= PlayerStateKnockedDown && Player.knockKind == 16 &&
                Player.stun > 0;
    if (held) return;
    DrawCentred(BackgroundLayers[9], g.x, g.y + 48, 1, (5400.0 - line->angle) * 2 * Pi / 5400.0);
}

void PendulumDraw(GimmickRecord& g)
{
    const TerrainLine* line = GimmickLine(g);
    if (!line) return;
    ImageCell image = BackgroundLayers[StageNumber == 3 ? 10 : 11];
    DrawRectRotatedAtWorld(0, WholePixels(g.y) + 8 + PassShake, image, WholePixels(g.x), 128, 32, 1,
                           HalfDegreesToRadians(720.0 - line->angle));
}

// The stage-4 lift with a lock code 2 flashes orange while it waits.
static void SetLiftFlash(const GimmickRecord& g, const TerrainLine* line)
{
    if (line->nextLine == 2 && g.timer % 24 < 2) SetDrawTint(255, 128, 0);
}

static void DrawStage4LiftFront(const GimmickRecord& g)
{
    DrawPart(BackgroundLayers[6], g.x - 80, g.y - 96, 0, 96, 160, 96);
}

// Elsewhere the lift is a wide floor drawn at two places, its back and front halves apart.
static void DrawRidingLiftHalf(const GimmickRecord& g, int sourceY)
{
    DrawPart(BackgroundLayers[13], g.x - 320, g.y - 80, 0, sourceY, 640, 96);
    DrawPart(BackgroundLayers[13], g.x - 942, g.y - 48, 0, sourceY, 640, 96);
}

void LiftDraw(GimmickRecord& g)
{
    const TerrainLine* line = GimmickLine(g);
    if (!line) return;
    if (StageNumber != 4) {
        DrawRidingLiftHalf(g, 0);
        return;
    }
    SetLiftFlash(g, line);
    DrawPart(BackgroundLayers[6], g.x - 80, g.y - 96, 0, 0, 160, 96);
    // The player at or below the floor walks in front of the lift's front half.
    if (Player.y >= g.y - 16) DrawStage4LiftFront(g);
    SetDrawTint(255, 255, 255);
}

void LiftDrawFront(GimmickRecord& g)
{
    const TerrainLine* line = GimmickLine(g);
    if (!line) return;
    if (StageNumber != 4) {
        DrawRidingLiftHalf(g, 96);
        return;
    }
    SetLiftFlash(g, line);
    if (Player.y < g.y - 16) DrawStage4LiftFront(g);
    SetDrawTint(255, 255, 255);
    int t = g.timer;
    if (line->nextLine == 1) {
        SetBlendMode(BlendNone, 255);
        DrawCentred(Sheet(Sheet_emo08, 3 + 2 * ((t / 15) % 2)), g.x, g.y - 96, 0.75, 0);
    } else if (line->nextLine == 0 && t < 180) {
        SetAlpha(t < 156 ? 255 : (180 - t) * 255 / 24);
        DrawCentred(Sheet(Sheet_emo08, 4), g.x, g.y - 96, 0.75, 0);
    }
}

// The falling block is nine map chips, three by three.
static const uint8_t FallingBlockChips[3][3] = {{154, 224, 155}, {170, 240, 171}, {218, 219, 221}};

void FallingBlockDraw(GimmickRecord& g)
{
    if (!GimmickLine(g) || (StageNumber != 2 && StageNumber != 3)) return;
    SetDrawTint(240, 210, 240);
    for (int row = 0; row < 3; row++)
        for (int column = 0; column < 3; column++)
            DrawCentred(ChipTable[FallingBlockChips[row][column]], g.x - 32 + 32 * (float)column,
                        g.y - 16 + 32 * (float)row, 1, 0);
    SetDrawTint(255, 255, 255);
}

// ---- Gates and switches ---------------------------------------------------------------------

void GateDraw(GimmickRecord& g)
{
    DrawCentred(BackgroundLayers[11], g.x - 8, g.y + (float)g.param + 80, 1, 0);
}

// The lever of the switch's own group (rows 0 to 2 of the picture for groups 1 to 3) sits 9 px
// lower while its group is the selected one; row 3 is the switch's base.
void GateSwitchDraw(GimmickRecord& g)
{
    if (g.link <= 0) return;
    int lever = g.link == Player.gateGroup ? 4 : -5;
    DrawPart(BackgroundLayers[12], g.x - 32, g.y - 16 + (float)lever, 0, (g.link - 1) * 32, 64, 32);
    DrawPart(BackgroundLayers[12], g.x - 32, g.y - 16, 0, 96, 64, 32);
    if (g.state == 1 && PromptShownFor(g)) DrawPromptSign(g.x, g.y - 32);
}

// An awake switch shows its sign whether or not the player is near enough to use it.
void WhirlwindSwitchDraw(GimmickRecord& g)
{
    if (g.state == 2) DrawPromptSign(g.x, g.y - 32);
}

// ---- The passes -----------------------------------------------------------------------------

static void DrawGimmickPass(bool front)
{
    PassShake = GetScreenShakeOffset();
    bool dim = GimmicksDimmed();
    for (GimmickRecord& g : GimmickTable) {
        if (g.state == 0 || g.type < 0 || g.type >= GimmickTypeCount) continue;
        GimmickStep draw = front ? GimmickTypeTable[g.type].drawFront : GimmickTypeTable[g.type].draw;
        if (!draw) continue;
        if (dim) SetDrawTint(128, 128, 128);
        else SetDrawTint(255, 255, 255);
        SetBlendMode(BlendNone, 255);
        draw(g);
    }
    SetDrawTint(255, 255, 255);
}

void DrawGimmicks()
{
    DrawGimmickPass(false);
}

void DrawGimmickFrontLayer()
{
    DrawGimmickPass(true);
}
