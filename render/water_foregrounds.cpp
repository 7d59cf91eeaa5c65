// The world pass's own front layers: the water and floor redraws of stages 2, 3 and 4 over the
// phase backdrops, the per-stage foregrounds in front of every actor, and the white flash.
#include "bosses/bosses.h"
#include "core/core.h"
#include "enemies/enemies.h"
#include "player/player.h"
#include "render/frame_chain.h"
#include "render/frame_passes.h"
#include "render/layer_drawing.h"
#include "render/render.h"
#include "render/world_drawing.h"
#include "stage/stage.h"

namespace {

ImageCell Layer(int n)
{
    return BackgroundLayers[n];
}

// Wraps any angle first, so a clock times a rate can be passed directly. A full turn is 720
// half-degrees.
float NegSinAt(int a)
{
    return NegSinTable[WrapHalfDegree(a)];
}

// The figures every drawing below reads: the shake, the smoothed clock, the water surface, the
// area's floor and the camera.
struct FrontFrame {
    // Every world y below becomes a screen y as y - cy + s. For example, a surface at W = 900 with
    // cy = 600 and no shake sits 300 px down.
    int s;
    // G_TIME with SlowMotionQuarter added; the second scroll pass of each layer reads it.
    float t;
    float W;
    float H;
    float cx;
    float cy;
};

// Built fresh on each call, so every drawing sees the water, camera and clock of this moment.
FrontFrame MakeFrame(int shake)
{
    return {shake, (float)G_TIME + SlowMotionQuarter(), (float)water, (float)MapHeight, CameraX, CameraY};
}

void Quads(const FrontFrame& f, int layer, float y0, int scroll)
{
    // Callers keep scroll within 0..999 by taking it modulo 1000.
    DrawTiledParallaxQuads(Layer(layer), y0, f.s, 0.0f, 0.0f, scroll);
}

void Chips(const FrontFrame& f, int fromLayer)
{
    // Subtracting the shake from the camera's y moves the chips down by s, as every other layer
    // here is moved.
    DrawMapChips((int)f.cx, (int)f.cy - f.s, 0, (uint8_t)fromLayer);
}

// The soft gradient band; drawn upside down when y1 lies below y2.
void Strip(int y1, int y2)
{
    // y1 and y2 are already screen rows, so callers add the shake themselves.
    DrawImageStretched(0, y1, 800, y2, SheetImage(Sheet_e_ef_25, 0), 1);
}

void WhiteBox(int y1, int y2)
{
    DrawRectangle(0, y1, 800, y2, ColorWhite, 1);
}

// The surface glow pulses once a second.
void SetSurfaceGlow()
{
    // The green swings between 168 and 216 over 180 frames. The added alpha starts at 144 at each
    // multiple of 60 frames and sinks to 128 by frame 16, where it stays.
    SetDrawTint(128, 192 - (int)(24 * NegSinAt(4 * G_TIME)), 255);
    int fade = 16 - G_TIME % 60;
    SetBlendMode(BlendAdd, 128 + (fade > 0 ? fade : 0));
}

int SpellOrDeclaration()
{
    return IsSpellRunning() || IsDeclarationRunning();
}

void SetDarkTint()
{
    // Grey during a spell or declaration. Otherwise the tint is cleared, so a tint left by earlier
    // drawing does not carry over.
    if (SpellOrDeclaration()) SetDrawTint(128, 128, 128);
    else ResetTint();
}

int SpecialStateOf(int kind)
{
    // True only while a special state is active and of exactly that kind.
    return SpecialState.active && SpecialState.type == kind;
}

// The risen water's upside-down blue glow from the floor of the area.
void SetRisenGlow(const FrontFrame& f)
{
    // The band's green swings between 24 and 72. It spans from the floor up to 198 px above it.
    // With y1 below y2 it is drawn flipped.
    SetDrawTint(24, 48 - (int)(-24 * NegSinAt(4 * G_TIME)), 255);
    SetBlendMode(BlendAdd, 255);
    DrawStretchedAtWorld(0, (int)(f.H - f.cy + f.s), 800, (int)(f.H - 198 - f.cy), SheetCell(Sheet_e_ef_25, 0), 1, 0);
}

// Stages 2 and 4, area 4: the lake. Its calm surface belongs to the backdrop until the water has
// risen to the limit line.
void DrawLakeRedraw(const FrontFrame& f, int surface, int body)
{
    // While the blue fairy state is active, the surface layer and eight body layers 16 px apart (W
    // + 8 to W + 120) cover the risen lake. Chip layers 0 and 1 go under and over the glowing
    // surface line.
    if (SpecialStateOf(SpecialKindBlueFairy)) {
        SetRisenGlow(f);
        SetBlendMode(BlendAlpha, 160);
        Quads(f, surface, f.W - 16, 0);
        for (int k = 0; k < 8; k++) Quads(f, body, f.W + 8 + 16 * k, 0);
        auto chipTint = [] {
            if (SpellOrDeclaration()) SetDrawTint(80, 80, 128);
            else SetDrawTint(160, 160, 255);
        };
        // SetSurfaceGlow changes the tint, so the chip tint is set again before each chip layer.
        chipTint();
        SetBlendMode(BlendNone, 255);
        Chips(f, 0);
        SetSurfaceGlow();
        WhiteBox((int)(f.W - 36 - f.cy + f.s), (int)(f.W - 4 - f.cy + f.s));
        chipTint();
        SetBlendMode(BlendNone, 255);
        Chips(f, 1);
    } else if (water <= WaterSurfaceLimit) {
        SetBlendMode(BlendAlpha, 72);
        Quads(f, surface, f.W - 16, G_TIME % 1000);
        SetBlendMode(BlendAlpha, 64);
        Quads(f, surface, f.W - 16, (int)(2 * f.t) % 1000);
        if (IsSpellRunning() || GaugeSlots[GaugeSlotBossPhase].active) SetDrawTint(128, 128, 128);
        SetBlendMode(BlendNone, 255);
        Chips(f, 1);
    }
    ResetTint();
}

// Stage 3, areas 3, 4 and 6: the magma floor.
void DrawMagmaRedraw(const FrontFrame& f)
{
    // Under the veteran fairy state, opaque layers 5, 7 and 7 sit at 120, 88 and 56 px above the
    // floor. Layers 6, 8 and 8 follow them at alpha 160.
    if (SpecialStateOf(SpecialKindVeteranFairyTwo)) {
        SetRisenGlow(f);
        SetBlendMode(BlendNone, 255);
        Quads(f, 5, f.H - 120, 0);
        Quads(f, 7, f.H - 88, 0);
        Quads(f, 7, f.H - 56, 0);
        SetBlendMode(BlendAlpha, 160);
        Quads(f, 6, f.H - 120, 0);
        Quads(f, 8, f.H - 88, 0);
        Quads(f, 8, f.H - 56, 0);
        ResetTint();
        SetDarkTint();
        SetBlendMode(BlendNone, 255);
        Chips(f, 0);
        SetSurfaceGlow();
        WhiteBox((int)(f.W - 36 - f.cy + f.s), (int)(f.W - 9 - f.cy + f.s));
        ResetTint();
        SetDarkTint();
        SetBlendMode(BlendNone, 255);
        Chips(f, 0);
    } else {
        // Otherwise layer 4 is added over the bottom 198 px, and layers 5 and 6 scroll at 1 and
        // 1.5 px per frame.
        SetBlendMode(BlendAdd, 255);
        DrawStretchedAtWorld(0, (int)(f.H - 198 - f.cy), 800, (int)(f.H - f.cy), Layer(4), 1, 0);
        SetBlendMode(BlendNone, 255);
        Quads(f, 5, f.H - 120, G_TIME % 1000);
        SetBlendMode(BlendAlpha, 160);
        Quads(f, 6, f.H - 120, (int)(1.5f * f.t) % 1000);
        SetDarkTint();
        SetBlendMode(BlendNone, 255);
        Chips(f, 0);
    }
    ResetTint();
}

// Twelve copies of layer 4 along the floor of the final arenas, 80 px apart.
void DrawFloorCopies(const FrontFrame& f, int above)
{
    // The copies sit at world x 0 to 880. With cx = 100 they are drawn at screen x -100 to 780.
    int y = (int)f.H - (int)f.cy + f.s - above;
    for (int x0 = 0; x0 <= 880; x0 += 80) DrawImage(x0 - (int)f.cx, y, Layer(4).handle, 1);
}

void DrawStage4Floor(const FrontFrame& f)
{
    SetBlendMode(BlendNone, 255);
    if (SpellOrDeclaration()) SetDrawTint(96, 96, 96);
    else SetDrawTint(176, 176, 176);
    // 192 px above the floor here. The foreground copies use 112, so they land 80 px lower, in
    // front of the actors.
    DrawFloorCopies(f, 192);
    Chips(f, 0);
    ResetTint();
}

// ---- Foregrounds --------------------------------------------------------------------------------

void DrawLakeFront(const FrontFrame& f, int body, float top, int alpha)
{
    // Under the blue fairy state the surface line glows between W - 4 and W + 8. Soft bands spread
    // 64 px above it and 120 px below it, white fills down to the floor, and a blue-white band
    // from the floor up to W - top waves by 24 px.
    if (SpecialStateOf(SpecialKindBlueFairy)) {
        int surface = (int)(f.W + 8 - f.cy + f.s);
        SetSurfaceGlow();
        WhiteBox((int)(f.W - 4 - f.cy + f.s), surface);
        SetBlendMode(BlendAdd, 48);
        Strip(surface, (int)(f.W - 56 - f.cy + f.s));
        Strip(surface, (int)(f.W + 128 - f.cy + f.s));
        WhiteBox(surface, (int)(f.H - f.cy));
        ResetTint();
        SetDrawTint(192, 192, 255);
        SetBlendMode(BlendAdd, 255);
        Strip((int)(f.H - f.cy), (int)(f.W - top + 24 * NegSinAt(G_TIME) - f.cy));
    } else {
        // Otherwise two scrolling passes of the body layer sit at W + 8, under a blue box from W +
        // 16 to the floor at the caller's alpha: 96 on stage 2 and 160 on stage 4.
        SetBlendMode(BlendAlpha, 72);
        Quads(f, body, f.W + 8, G_TIME % 1000);
        SetBlendMode(BlendAlpha, 64);
        Quads(f, body, f.W + 8, (int)(2 * f.t) % 1000);
        SetDrawTint(0, 144, 192);
        SetBlendMode(BlendAlpha, alpha);
        WhiteBox((int)(f.W + 16 - f.cy + f.s), (int)(f.H - f.cy + f.s));
    }
    ResetTint();
}

void DrawMagmaFront(const FrontFrame& f)
{
    if (SpecialStateOf(SpecialKindVeteranFairyTwo)) {
        int surface = (int)(f.W - f.cy + f.s);
        SetSurfaceGlow();
        WhiteBox((int)(f.W - 9 - f.cy + f.s), surface);
        SetBlendMode(BlendAdd, 48);
        Strip(surface, (int)(f.W - 56 - f.cy + f.s));
        WhiteBox(surface, (int)(f.H - f.cy));
        ResetTint();
        SetDrawTint(192, 192, 255);
        SetBlendMode(BlendAdd, 255);
        Strip((int)(f.H - f.cy), (int)(f.W - 24 + 24 * NegSinAt(G_TIME) - f.cy));
    } else {
        // Otherwise layers 7 and 8 scroll 88 px above the floor. A warm added glow fills the
        // bottom 50 px and waves up to about 124 px.
        SetBlendMode(BlendNone, 255);
        Quads(f, 7, f.H - 88, G_TIME % 1000);
        SetBlendMode(BlendAlpha, 160);
        Quads(f, 8, f.H - 88, (int)(1.5f * f.t) % 1000);
        SetDrawTint(255, 240, 180);
        SetBlendMode(BlendAdd, 255);
        WhiteBox((int)(f.H - 50 - f.cy), (int)(f.H - f.cy));
        Strip((int)(f.H - 50 - f.cy), (int)(f.H - 124 + 24 * NegSinAt(G_TIME) - f.cy));
    }
    ResetTint();
}

// A picture moving across the screen at 1.2 times the camera's speed.
void DrawFrontPicture(const FrontFrame& f, int layer, float x, float y, double scale)
{
    DrawRotatedAtWorldF(0, Layer(layer), x - 0.2f * f.cx, y + (float)f.s, 1, scale, 0.0);
}

void DrawStage0Front(const FrontFrame& f)
{
    struct Piece {
        int area, layer;
        float K;
    };
    // Each piece is drawn only in its area, at x = K + 2205, so layer 6 of area 0 sits at 2955.
    // The tint set during a spell stays on for the shadow strip too; DrawStageForeground resets it
    // afterwards.
    static const Piece Pieces[] = {{0, 6, 750}, {0, 7, 4600}, {1, 6, 4000}, {1, 7, -1800}, {2, 7, 2000}};
    if (IsSpellRunning()) SetDrawTint(24, 24, 24);
    SetBlendMode(BlendAlpha, 204);
    for (const Piece& p : Pieces)
        if (p.area == AreaNumber) DrawFrontPicture(f, p.layer, p.K + 2205, 450 - 0.1f * f.cy, 2.0);
    // Darkens the bottom 100 px of the screen.
    SetBlendMode(BlendMultiplyMasked, 32);
    Strip(f.s + 350, 450);
}

void DrawStage1Front(const FrontFrame& f)
{
    const EnemyRecord& boss = EnemyRecords[0];
    int a = 224;
    // In that attack the alpha follows param: at param 31 it is about 216, and it nears 0 at 60.
    if (IsBossPhaseRow(5) && boss.state == EnemyStateAttack && boss.param >= 31 && boss.param <= 60)
        a = (int)((60 - ((float)boss.param - SlowMotionQuarter())) * 224 / 30);
    if (IsSpellRunning()) SetDrawTint(36, 24, 24);
    else if (IsDeclarationRunning()) SetDrawTint(24, 24, 48);
    SetBlendMode(BlendAlpha, a);
    Chips(f, 1);
    SetBlendMode(BlendMultiplyMasked, 32);
    Strip(f.s + 350, 450);
    // The red band is drawn flipped, from s + 490 up to s + 240, and fades with SpecialStateFade.
    if (BOSS_BATTLETIME > 0 && SpecialState.active) {
        SetDrawTint(255, 32, 0);
        SetBlendMode(BlendAdd, (int)(190 * SpecialStateFade()));
        Strip(f.s + 490, f.s + 240);
    }
}

void DrawStage2Front(const FrontFrame& f)
{
    struct Tree {
        int area;
        float x, y, cameraShare;
        double scale;
    };
    // Each tree is layer 3, drawn only in its area. cameraShare sets how far it rises as the
    // camera's y grows.
    static const Tree Trees[] = {
        {0, 800, 452, 0.01f, 1.75},     {0, 6200, 400, 0.01f, 1.75},    {1, 1200, 480, 0.005f, 1.76},
        {1, 3200, 480, 0.005f, 1.76},   {1, 6800, 480, 0.005f, 1.76},   {1, 7850, 320, 0.005f, 1.76},
        {2, -230, 480, 0.0045f, 1.75},  {2, 2400, 480, 0.002f, 1.75},
    };
    SetBlendMode(BlendAlpha, 244);
    for (const Tree& t : Trees)
        if (t.area == AreaNumber) DrawFrontPicture(f, 3, t.x, t.y - t.cameraShare * f.cy, t.scale);
    // The lake front comes after the trees and before the shadow strips, so the strips darken it
    // as well.
    if (AreaNumber == 4) DrawLakeFront(f, 12, 64, 96);
    SetBlendMode(BlendMultiplyMasked, 32);
    // Flipped, it darkens the top 100 px.
    Strip(f.s + 100, 0);
    Strip(f.s + 350, 450);
}

void DrawStage3Front(const FrontFrame& f, int grabHold)
{
    int area = AreaNumber;
    if (area == 3 || area == 4 || area == 6) {
        SetBlendMode(BlendMultiplyMasked, 160);
        Strip(f.s + 150, f.s - 40);
        const GaugeSlot& slot = GaugeSlots[GaugeSlotBossPhase];
        // Red rises from below only once the boss phase slot is active at row 4 or later.
        if (slot.active && slot.row >= 4) {
            SetDrawTint(224, 24, 0);
            SetBlendMode(BlendAdd, 128);
            Strip(f.s + 460, f.s + 200);
            ResetTint();
        }
        // While grabHold is set the magma front is skipped, just as DrawWaterRedraws skips the
        // magma redraw.
        if (!grabHold) DrawMagmaFront(f);
    } else if (area <= 2 || area == 5) {
        SetBlendMode(BlendMultiplyMasked, 136);
        Strip(f.s + 350, f.s + 480);
        SetBlendMode(BlendMultiplyMasked, 160);
        Strip(f.s + 200, f.s - 40);
    }
}

// The floor of the final arenas in front of the actors, tinted by the phase.
void DrawFinalArenaFront(const FrontFrame& f)
{
    // With neither a spell nor a declaration running, the floor takes whatever tint is current.
    if (IsSpellRunning()) SetDrawTint(128, 128, 128);
    else if (IsDeclarationRunning()) SetDrawTint(144, 96, 144);
    SetBlendMode(BlendAlpha, 255);
    DrawFloorCopies(f, 112);
    ResetTint();
    SetBlendMode(BlendMultiplyMasked, 32);
    Strip(f.s + 380, 450);
}

}   // namespace

void DrawWaterRedraws(int shake, int grabHold)
{
    FrontFrame f = MakeFrame(shake);
    // At most one redraw runs per call. The lake uses layers 11 and 12 on stage 2 and 8 and 9 on
    // stage 4.
    if (StageNumber == 2 && AreaNumber == 4) DrawLakeRedraw(f, 11, 12);
    else if (StageNumber == 4 && AreaNumber == 4) DrawLakeRedraw(f, 8, 9);
    else if (StageNumber == 3 && (AreaNumber == 3 || AreaNumber == 4 || AreaNumber == 6) && !grabHold)
        DrawMagmaRedraw(f);
    else if (StageNumber == 4 && AreaNumber == 6 && !IsBossPhaseRow(4)) DrawStage4Floor(f);
}

// Stages 0 and 2 keep the editor's view clear of their foregrounds outside test play.
void DrawStageForeground(int shake, int grabHold)
{
    FrontFrame f = MakeFrame(shake);
    // Set only in the stage editor scene outside test play.
    int editorView = SceneNumber == SceneStageEditor && !EditorTestPlay;
    switch (StageNumber) {
    case 0:
        if (!editorView) DrawStage0Front(f);
        break;
    case 1: DrawStage1Front(f); break;
    case 2:
        if (!editorView) DrawStage2Front(f);
        break;
    case 3: DrawStage3Front(f, grabHold); break;
    case 4:
        if (AreaNumber == 0) {
            SetBlendMode(BlendMultiplyMasked, 32);
            Strip(f.s + 350, 450);
        } else if (AreaNumber == 4) {
            DrawLakeFront(f, 9, 24, 160);
        } else if (AreaNumber == 6 && !IsBossPhaseRow(4)) {
            // Pairs with DrawStage4Floor and has the same boss phase row 4 exception.
            SetDarkTint();
            SetBlendMode(BlendAlpha, 255);
            DrawFloorCopies(f, 112);
            ResetTint();
            SetBlendMode(BlendMultiplyMasked, 32);
            Strip(f.s + 380, 450);
        }
        break;
    case 5:
        if (AreaNumber == 0) {
            SetBlendMode(BlendMultiplyMasked, 128);
            Strip(f.s + 300, 0);
            SetBlendMode(BlendMultiplyMasked, 96);
            Strip(f.s + 380, 450);
        } else if (AreaNumber == 6) {
            DrawFinalArenaFront(f);
        }
        break;
    case 6:
        // Drawn only before the battle clock and the boss intro counter have started, both zero.
        if (AreaNumber == 6 && BOSS_BATTLETIME == 0 && BossIntroCounter == 0) DrawFinalArenaFront(f);
        break;
    default: break;
    }
    // Clears any tint a stage's drawing left on.
    ResetTint();
}

// A flash longer than its length is full white.
void DrawScreenFlash()
{
    if (ScreenFlashFrames <= 0) return;
    // A length of 0 or below gives full white rather than a division. For example, 15 frames left
    // of 30 gives 127.
    int strength = ScreenFlashFrames > ScreenFlashLength || ScreenFlashLength <= 0
                       ? 255
                       : ScreenFlashFrames * 255 / ScreenFlashLength;
    SetBlendMode(BlendAdd, strength);
    DrawRectangle(0, 0, 800, 600, ColorWhite, 1);
}
