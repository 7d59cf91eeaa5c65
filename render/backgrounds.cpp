// The stage backdrops: the parallax layers of each stage and area behind the terrain, and the
// turning sky dome of the final arena.
#include "bosses/bosses.h"
#include "core/resources.h"
#include "platform/graphics.h"
#include "platform/model.h"
#include "render/frame_chain.h"
#include "render/frame_passes.h"
#include "render/render.h"
#include "render/world_drawing.h"
#include "stage/stage.h"

// Indexes BackgroundLayers with no range check, so every layer number in the step tables and calls
// below must lie inside that table.
static ImageCell Layer(int n)
{
    return BackgroundLayers[n];
}

// Called before each opaque layer because several draws here switch to add, alpha or multiply
// blending, and that mode would otherwise carry over to the next picture.
static void Opaque()
{
    SetBlendMode(BlendNone, 255);
}

// A row of tiled copies; y is relative to the shake.
struct TiledStep {
    // Index passed to Layer, so it selects an entry of BackgroundLayers.
    int layer;
    // How many copies DrawTiledParallaxLayer lays side by side for this row.
    int count;
    float x0;
    float y;
    // The two factors go to DrawTiledParallaxLayer unchanged as its horizontal and vertical
    // factors.
    float factorX;
    float factorY;
};

// Draws the rows in array order, so later rows paint over earlier ones; shake is added to each
// row's y, and wrap is handed unchanged to every row.
static void DrawTiledSteps(const TiledStep* steps, int count, int shake, int wrap)
{
    for (int i = 0; i < count; i++) {
        const TiledStep& t = steps[i];
        DrawTiledParallaxLayer(t.count, Layer(t.layer), t.x0, (float)shake + t.y, t.factorX, t.factorY, wrap);
    }
}

// Also maps negative values into 0..modulus-1, because C++ % keeps the dividend's sign; e.g.
// TimeModulo(-3, 1000) = (-3 % 1000 + 1000) % 1000 = 997.
static int TimeModulo(int value, int modulus)
{
    return ((value % modulus) + modulus) % modulus;
}

// The sky of the storm areas flickers white on two frames of every eight, by the real frame count
// so that it keeps flickering through slow motion and hit-stop.
static unsigned int FlickerColour()
{
    // RealFrameCount 16 and 17 give white; 18 to 23 give the 240 grey.
    return RealFrameCount % 8 < 2 ? ColorWhite : MakeColor(240, 240, 240);
}

// Opaque runs before the switch, so area 3 or any unlisted area only resets the blend and draws no
// backdrop.
static void DrawStage0(int area, int shake)
{
    // The counts passed at each call (5, 7, 3, 3) are written by hand and must match these array
    // lengths, so a new row needs its call changed too.
    static const TiledStep Area0[] = {{3, 1, 0, 0, 0.65f, 0.2f},   {1, 6, 800, 0, 0.65f, 0.2f},
                                      {4, 5, 400, 0, 0.5f, 0.2f},  {5, 6, 550, 0, 0.4f, 0.2f},
                                      {9, 1, -189, 0, 0.4f, 0.2f}};
    static const TiledStep Area1[] = {{2, 1, -180, 0, 0.8f, 0.2f}, {3, 1, 680, 0, 0.8f, 0.2f},
                                      {1, 1, 1480, 0, 0.8f, 0.2f}, {4, 4, 0, 0, 0.7f, 0.2f},
                                      {5, 2, -727, 0, 0.4f, 0.2f}, {9, 1, 751, 0, 0.4f, 0.2f},
                                      {5, 3, 1490, 0, 0.4f, 0.2f}};
    static const TiledStep Area2[] = {{1, 5, 0, 0, 0.8f, 0.2f}, {4, 4, 0, 0, 0.7f, 0.2f}, {5, 6, 0, 0, 0.4f, 0.2f}};
    static const TiledStep Area4[] = {{1, 4, 0, -190, 0.8f, 0.2f}, {4, 3, 0, -190, 0.7f, 0.2f},
                                      {5, 3, 0, -190, 0.4f, 0.2f}};
    Opaque();
    switch (area) {
    case 0:
        DrawParallaxLayerFit(Layer(0), 0, 0, (float)shake);
        DrawTiledSteps(Area0, 5, shake, 0);
        break;
    case 1:
        DrawParallaxLayerFit(Layer(0), 0, 0, (float)shake);
        DrawTiledSteps(Area1, 7, shake, 0);
        break;
    case 2:
        // The storm areas replace the picture with a flat 800 x 450 fill in the flicker colour;
        // the fill is not offset by the shake, unlike the rows over it.
        DrawRectangle(0, 0, 800, 450, FlickerColour(), 1);
        DrawTiledSteps(Area2, 3, shake, 0);
        break;
    case 4:
        // Once the boss arena has been widened these layers repeat without end.
        DrawRectangle(0, 0, 800, 450, FlickerColour(), 1);
        DrawTiledSteps(Area4, 3, shake, ArenaWidened);
        break;
    }
}

static void DrawStage1(int area, int shake)
{
    static const TiledStep Area0[] = {{3, 1, 300, 440, 0.75f, 0.87f}, {3, 1, 1100, 440, 0.75f, 0.87f},
                                      {1, 1, -100, 420, 0.6f, 0.86f}, {1, 2, 1100, 420, 0.6f, 0.86f}};
    static const TiledStep Area2[] = {{3, 1, 300, 480, 0.65f, 0.8f}, {1, 1, -100, 500, 0.5f, 0.75f},
                                      {1, 2, 1100, 500, 0.5f, 0.75f}};
    static const TiledStep Area3[] = {{3, 1, 250, 510, 0.6f, 0.8f}, {3, 1, 800, 520, 0.6f, 0.8f},
                                      {2, 1, -100, 560, 0.5f, 0.75f}, {2, 1, 400, 600, 0.45f, 0.75f}};
    static const TiledStep Area4[] = {{3, 1, 50, 320, 0.65f, 0.4f}, {1, 1, -400, 300, 0.5f, 0.3f},
                                      {1, 1, 500, 300, 0.5f, 0.3f}};
    static const TiledStep Area5[] = {{3, 1, 50, 280, 0.65f, 0.4f}, {1, 1, -400, 260, 0.5f, 0.3f},
                                      {1, 1, 500, 260, 0.5f, 0.3f}};
    // The misty band over the bottom of every area.
    static const int BandTop[6] = {360, 380, 380, 380, 350, 350};
    static const int BandBottom[6] = {480, 480, 480, 480, 450, 450};
    // BandTop and BandBottom hold six entries indexed by area, so any area outside 0..5 returns
    // before drawing.
    if (area < 0 || area > 5) return;
    Opaque();
    switch (area) {
    case 0:
    case 1:
        // Areas 0 and 1 move the picture at 1/1.35 of the camera's vertical speed, truncated to
        // whole pixels; e.g. CameraY 270 gives 500 - 200 = 300.
        DrawParallaxLayerFit(Layer(0), 0, (float)(int)(500.0f - CameraY / 1.35f), (float)shake);
        DrawTiledSteps(Area0, 4, shake, 0);
        break;
    case 2:
        DrawParallaxLayerFit(Layer(0), 0, 0, (float)shake);
        DrawTiledSteps(Area2, 3, shake, 0);
        break;
    case 3:
        DrawParallaxLayerFit(Layer(0), 0, 0, (float)shake);
        DrawTiledSteps(Area3, 4, shake, 0);
        break;
    default:
        // Only areas 4 and 5 reach here because of the range check; the picture moves sideways
        // with the camera, e.g. CameraX 110 gives 200 - 100 = 100.
        DrawParallaxLayerFit(Layer(0), (float)(int)(200.0f - CameraX / 1.1f), 210, (float)shake);
        DrawTiledSteps(area == 4 ? Area4 : Area5, 3, shake, 0);
        break;
    }
    // The band is multiplied in at strength 108 after the rows, so it darkens the picture and the
    // rows alike; area 4 stretches layer 4 from y 350 to 450, plus the shake.
    SetBlendMode(BlendMultiplyMasked, 108);
    DrawImageStretched(0, shake + BandTop[area], 800, shake + BandBottom[area], Layer(4).handle, 1);
}

// The calm water surface seen from above: two scrolling strips at the surface line. Below the
// limit line the water redraw in front of the actors shows it instead.
static void DrawWaterSurface(int layer, int shake)
{
    if (!(water > WaterSurfaceLimit)) return;
    // If SlowMotionQuarter() returns 0, G_TIME 600 gives phases 600 for the first strip and 1200
    // mod 1000 = 200 for the second, so the two strips scroll at different speeds.
    float t = (float)G_TIME + SlowMotionQuarter();
    SetBlendMode(BlendAlpha, 72);
    // Both strips sit 16 px above the water line; the first is drawn at alpha 72, the second at
    // 64.
    DrawTiledParallaxQuads(Layer(layer), (float)(water - 16), shake, 0.0f, 0.0f, TimeModulo(G_TIME, 1000));
    SetBlendMode(BlendAlpha, 64);
    DrawTiledParallaxQuads(Layer(layer), (float)(water - 16), shake, 0.0f, 0.0f, TimeModulo((int)(2.0f * t), 1000));
}

static void DrawStage2(int area, int shake)
{
    // Steps has seven rows and is indexed by area, so areas outside 0..6 return before it is read.
    if (area < 0 || area > 6) return;
    const EnemyRecord& boss = EnemyRecords[0];
    int phaseSlot = GaugeSlots[GaugeSlotBossPhase].active;
    int lowerArena = area == 5 || area == 6;
    // The lower arenas (5 and 6) draw nothing while the boss phase slot is active and the boss's
    // phaseGroup is 1.
    if (lowerArena && phaseSlot && boss.phaseGroup == 1) return;
    float offsetX = 0, offsetY = -400;
    // Area 4's picture follows the camera at 1/2.5 speed; CameraY 250 gives -300 - 100 = -400, the
    // fixed offset used by the other areas.
    if (area == 4) offsetY = (float)(int)(-300.0f - CameraY / 2.5f);
    if (lowerArena) {
        offsetX = (float)(int)(0.0f - CameraX / 1.35f);
        offsetY = (float)(int)(0.0f - CameraY / 1.35f);
    }
    // During a declaration in the lower arenas the opaque pass is skipped, and only the added copy
    // below is drawn.
    if (!(lowerArena && IsDeclarationRunning())) {
        Opaque();
        DrawParallaxLayerFit(Layer(0), offsetX, offsetY, (float)shake);
    }
    // The same picture is then added over itself at a strength taken from NegSinTable at G_TIME
    // mod 360, so the pulse repeats every 360 steps of G_TIME.
    int glow = (int)(6.0f - 16.0f * NegSinTable[TimeModulo(G_TIME, 360)]);
    SetBlendMode(BlendAdd, glow);
    DrawParallaxLayerFit(Layer(0), offsetX, offsetY, (float)shake);
    static const TiledStep Steps[7] = {{1, 3, 0, -50, 0.5f, 0.55f}, {1, 4, 0, 0, 0.5f, 0.55f},
                                       {1, 4, 0, 0, 0.5f, 0.55f},   {1, 3, 0, 0, 0.5f, 0.7f},
                                       {1, 3, 0, -40, 0.5f, 0.4f},  {1, 3, 0, -120, 0.4f, 0.5f},
                                       {1, 3, 0, -120, 0.4f, 0.5f}};
    Opaque();
    // Passing a pointer into Steps with a count of 1 draws only this area's row.
    DrawTiledSteps(&Steps[area], 1, shake, 0);
    // Area 4 adds the water surface from layer 11, except while the blue-fairy special state is
    // active.
    if (area == 4 && !(SpecialState.active && SpecialState.type == SpecialKindBlueFairy)) DrawWaterSurface(11, shake);
}

// Each stage-3 area lays an opaque picture and a glow layer four times its size that pulses.
static void DrawStage3(int area, int shake)
{
    // Base 48, swinging by 24 × NegSinTable at 2·G_TIME mod 720, plus 3 when (RealFrameCount / 2)
    // is odd; e.g. RealFrameCount 2 or 3 adds 3, while 0 or 1 adds 0.
    int wobble = (int)(48.0f + 24.0f * NegSinTable[TimeModulo(2 * G_TIME, 720)]) + 3 * ((RealFrameCount / 2) % 2);
    int layer = 0;
    float offsetX = 0, offsetY = 0;
    switch (area) {
    case 0:
    case 1:
    case 5:
        layer = 1;
        break;
    case 2:
        layer = 1;
        offsetX = (float)(int)(-CameraX / 1.5f);
        // In area 2, once stage event 59 has an EVENT_TIME over 60, the picture slides down one
        // pixel per step past 60; e.g. EVENT_TIME 100 gives offsetY 40.
        if (StageEventId == 59 && EVENT_TIME > 60) offsetY = (float)(EVENT_TIME - 60);
        break;
    case 3:
    // Areas 3 and 6 keep layer 0 with no offset.
    case 6:
        break;
    case 4:
        offsetY = (float)(int)(350.0f - CameraY / 1.5f);
        wobble = (int)(96.0f + 48.0f * NegSinTable[TimeModulo(2 * G_TIME, 720)]) + 8 * ((RealFrameCount / 2) % 2);
        break;
    default:
        // Any other area returns before the blend is touched.
        return;
    }
    Opaque();
    DrawParallaxLayerFit(Layer(layer), offsetX, offsetY, (float)shake);
    SetBlendMode(BlendAdd, wobble);
    DrawParallaxLayerScaled(Layer(2), offsetX, offsetY, (float)shake, 4.0);
}

// The two tiled rows of the upper arenas of stages 4, 5 and 6.
static void DrawArenaRows(float backY, float frontY, float frontFactorX, int shake)
{
    Opaque();
    // Both rows are single copies starting at x -100, with layer 0 behind layer 1; only the
    // heights and the front row's horizontal factor differ between callers.
    DrawTiledParallaxLayer(1, Layer(0), -100, (float)shake + backY, 0.85f, 0.7f, 0);
    DrawTiledParallaxLayer(1, Layer(1), -100, (float)shake + frontY, frontFactorX, 0.4f, 0);
}

// Returns 1 when the row-4 declaration backdrop replaces the arena and hides the terrain.
static int DrawStage4(int area, int shake)
{
    Opaque();
    switch (area) {
    case 0:
    case 2:
        // Areas 0 and 2 share one rule; e.g. CameraY 175 gives 300 - 100 = 200.
        DrawParallaxLayerFit(Layer(0), 0, (float)(int)(300.0f - CameraY / 1.75f), (float)shake);
        break;
    case 1:
        DrawParallaxLayerFit(Layer(0), 0, (float)(int)(1100.0f - CameraY / 1.7f), (float)shake);
        break;
    case 3:
        DrawParallaxLayerFit(Layer(0), 0, (float)(int)(160.0f - CameraY / 1.8f), (float)shake);
        break;
    case 4:
        DrawParallaxLayerFit(Layer(0), 0, (float)(int)(250.0f - CameraY / 1.5f), (float)shake);
        DrawWaterSurface(8, shake);
        break;
    case 5:
        DrawArenaRows(-400, -60, 0.65f, shake);
        break;
    case 6:
        // When IsBossPhaseRow(4) holds, the row-4 backdrop replaces the arena rows, and 1 tells
        // the caller to skip the terrain; every other path returns 0.
        if (IsBossPhaseRow(4)) {
            DrawStage4Row4Backdrop(shake);
            return 1;
        }
        DrawArenaRows(-200, 60, 0.65f, shake);
        break;
    }
    return 0;
}

static void DrawStage5(int area, int shake)
{
    // Only areas 0 and 6 draw here; area 0 uses layer 2 rather than layer 0.
    if (area == 0) {
        Opaque();
        DrawParallaxLayerFit(Layer(2), 0, 0, (float)shake);
    } else if (area == 6) {
        DrawArenaRows(-320, 60, 0.75f, shake);
    }
}

// The final arena's sky: a dome that turns once every 1600 frames and sways, only while the
// last boss is on.
static void DrawSkyDome()
{
    const float pi = 3.14159265f;
    // k is G_TIME / 2 wrapped to 0..719, so the height sway and the tilt repeat every 1440 steps
    // of G_TIME.
    int k = TimeModulo(G_TIME / 2, 720);
    SetModelPosition(SkyDomeModel, Vector3{400.0f, -500.0f - 50.0f * NegSinTable[k], -200.0f});
    // Runs from 0 to just under 2·pi; e.g. G_TIME 400 gives pi/2, a quarter turn.
    float turn = pi * (float)TimeModulo(G_TIME, 1600) / 800.0f;
    // The z tilt is 15 × NegSinTable[k] degrees, converted to radians.
    SetModelRotation(SkyDomeModel, Vector3{-0.10471976f, turn, 15.0f * NegSinTable[k] * pi / 180.0f});
    SetModelScale(SkyDomeModel, Vector3{12.0f, 12.0f, 12.0f});
    DrawModelInstance(SkyDomeModel);
}

static void DrawStage6(int area, int shake)
{
    // Area 6 reuses stage 5's arena rows until either BOSS_BATTLETIME or BossIntroCounter is
    // nonzero, and then switches to the dome.
    if (area == 0 || area == 5) {
        Opaque();
        DrawParallaxLayerFit(Layer(0), 0, 0, (float)shake);
    } else if (area == 6) {
        if (BOSS_BATTLETIME == 0 && BossIntroCounter == 0) DrawStage5(6, shake);
        else DrawSkyDome();
    }
}

int DrawStageBackdrop(int shake)
{
    // Only stage 4 can set this; every other stage returns 0.
    int terrainSkip = 0;
    int area = AreaNumber;
    // Stages 7 and 8, and any other unlisted number, draw no backdrop.
    switch (StageNumber) {
    case 0: DrawStage0(area, shake); break;
    case 1: DrawStage1(area, shake); break;
    case 2: DrawStage2(area, shake); break;
    case 3: DrawStage3(area, shake); break;
    case 4: terrainSkip = DrawStage4(area, shake); break;
    case 5: DrawStage5(area, shake); break;
    case 6: DrawStage6(area, shake); break;
    case 9:
        // The prologue's picture hangs in the world with its corner at (300, 32).
        DrawImage(300 - (int)CameraX, shake - (int)CameraY + 32, Layer(0).handle, 1);
        break;
    }
    // Every path ends with bilinear sampling, including stages that drew nothing.
    SetSamplingMode(SamplingBilinear);
    return terrainSkip;
}
