// The boss intro's picture: the still of the pre-boss talk, toned and blurred, splits into two
// slanted panels (the player's portrait on the left, the stage's boss on the right) that slide
// apart over a field of rings; the overlays follow, and a fade to white hands over to the battle.
// Every frame rebuilds each target it uses from scratch.
#include "bosses/boss_intro.h"
#include "bosses/bosses.h"
#include "core/core.h"
#include "core/sprite_sheets.h"
#include "platform/graphics.h"
#include "platform/image_effects.h"
#include "platform/images.h"
#include "render/layer_drawing.h"
#include "render/numbers.h"
#include "stage/stage.h"

namespace {

constexpr int PanelEaseFrames = 24;     // their slide apart eases over these frames
constexpr int StillDissolveFrames = 24; // the plain still melting into the toned one
constexpr int PanelFadeFrames = 40;     // the panels' contents fading in
constexpr int RingCount = 10;
constexpr int RingCycle = 20;           // frames for a ring to grow from nothing
constexpr int PlainEndFrame = 328;      // the other stages fade to white from here over 32 frames
constexpr int FinaleBurstFrame = 280;   // the final stage bursts from here ...
constexpr int FinaleWhiteFrame = 292;   // ... and is white from here

// A target that failed to be made at start-up would leave the passes drawing into the one before
// it; the intro then shows black rather than a half-built picture.
bool IntroTargetsReady()
{
    const int targets[] = {StageTarget, SnapshotTarget, WorkTargetC, AlphaTargetA, AlphaTargetB, ScreenTarget};
    int width, height;
    for (int target : targets)
        if (GetImageSize(target, &width, &height) != 0) return false;
    return true;
}

void DrawCentred(int image, double scale, unsigned transparent)
{
    DrawImageRotated(400, 225, scale, 0.0, image, (int)transparent, 0);
}

// The captured still into StageTarget, warm-toned and blurred more over the first frames.
void DrawToneStill(int t)
{
    SetBlendMode(BlendNone, 255);
    DrawCentred(CaptureImage.handle, 1.0, 1);
    int strength = (200 * t - 200) / StillDissolveFrames;
    FilterImage(StageTarget, FilterMono, -24, 26);
    FilterImage(StageTarget, FilterGauss, 8, strength < 200 ? strength : 200);
}

// Before the split the backdrop is the toned still, with the plain one dissolving into it.
void DrawStillBackdrop(int t)
{
    SetRenderTarget(SnapshotTarget);
    SetBlendMode(BlendNone, 255);
    DrawCentred(StageTarget, 1.0, 1);
    if (t > StillDissolveFrames) return;
    SetBlendMode(BlendAlpha, (StillDissolveFrames + 1 - t) * 255 / StillDissolveFrames);
    DrawCentred(CaptureImage.handle, 1.0, 1);
}

struct PanelSide {
    int direction;          // -1 the left panel, 1 the right one
    unsigned int wash;
    int portraitSheet;
    float portraitX, portraitY, portraitDrift;   // the portrait drifts a quarter pixel a frame
    int coverX;             // the screen edge the black beyond the panel's edge reaches
};

// One panel into WorkTargetC: the still zoomed and shifted, a tinted wash, the portrait fading in,
// everything beyond its slanted edge blacked out, the moving texture laid over.
void DrawPanel(const IntroFrame& f, const PanelSide& side)
{
    SetRenderTarget(WorkTargetC);
    SetBlendMode(BlendNone, 255);
    float middle = 400.0f + (float)side.direction * f.panel;
    DrawImageRotated((int)middle, 225, f.scale, 0.0, StageTarget, 1, 0);
    SetBlendMode(BlendAlpha, 24);
    FullScreenBox(side.wash);
    SetBlendMode(BlendAlpha, f.fade * 255 / PanelFadeFrames);
    DrawImageRotatedF(side.portraitX, side.portraitY + side.portraitDrift * (float)f.u, 1.0, 0.0,
                      SheetImage(side.portraitSheet, 0), 1, 0);
    SetBlendMode(BlendNone, 255);
    float c = CosTable[f.slant], n = NegSinTable[f.slant];
    DrawQuadShape((int)(middle + 300 * c), (int)(225 + 300 * n), side.coverX, 0, side.coverX, 450,
                  (int)(middle - 300 * c), (int)(225 - 300 * n), ColorBlack, 1);
    BlendImages(WorkTargetC, AlphaTargetB, 48 * f.fade / PanelFadeFrames, ImageBlendOverlay);
}

// The black cut into transparency, into AlphaTargetA. A filter pass replaces its whole
// destination, so the right panel first takes the left one in where its own black lies.
void CutPanelInto(bool keepLeft)
{
    if (keepLeft) {
        SetBlendMode(BlendAlpha, 255);
        DrawCentred(AlphaTargetA, 1.0, 1);
    }
    FilterImageInto(WorkTargetC, AlphaTargetA, FilterBrightClip, 2, 1, 0, (int)MakeColor(0, 0, 0), 255);
}

// Ten rings growing cubically over a 20-frame cycle, two frames apart, brightening as they grow.
void DrawRings(const IntroFrame& f)
{
    float growth = f.finale ? 0.00065f : 0.00025f;
    for (int i = 0; i < RingCount; i++) {
        int k = ((f.t + 2 * i) % RingCycle + RingCycle) % RingCycle;
        float s = growth * (float)(k * k * k);
        SetBlendMode(BlendAdd, s < 0.2f ? 8 * (int)(100 * s) : 160);
        DrawImageRotated(400, 225, s, HalfDegreeRadians(400 * i % 720), SheetImage(Sheet_tenkei05, i % 3), 1, 0);
    }
}

// After the split the backdrop is the two panels over a cream field of rings.
void DrawPanelBackdrop(const IntroFrame& f)
{
    SetRenderTarget(AlphaTargetA);
    ClearRenderTarget();
    SetRenderTarget(AlphaTargetB);
    SetBlendMode(BlendNone, 255);
    DrawImageStretched(0, 0, 800, 450, SheetImage(Sheet_bossev04, (f.t / 2) % 8), 0);
    DrawPanel(f, {-1, ColorRed, Sheet_bossface0a, 250, 275, -0.25f, 800});
    CutPanelInto(false);
    DrawPanel(f, {1, ColorBlue, Sheet_bossface00, 550, 175, 0.25f, 0});
    CutPanelInto(true);
    SetRenderTarget(SnapshotTarget);
    SetBlendMode(BlendNone, 255);
    FullScreenBox(MakeColor(255, 234, 204));
    SetBlendMode(BlendAlpha, 128);
    DrawCentred(SheetImage(Sheet_p_ef_10, 0), 2.0, 1);
    DrawRings(f);
    SetBlendMode(BlendNone, 255);
    DrawCentred(AlphaTargetA, 1.0, 1);
}

// The softened picture, then the name plates' solid layer over it.
void ComposeScreen()
{
    SetRenderTarget(ScreenTarget);
    SetSamplingMode(SamplingBilinear);
    SetBlendMode(BlendNone, 255);
    DrawCentred(SnapshotTarget, 1.0, 0);
    SetBlendMode(BlendNone, 255);
    DrawCentred(AlphaTargetA, 1.0, 1);
}

// The hand-over to the battle: a burst into white on the final stage, a 32-frame fade elsewhere.
void DrawIntroEnd(const IntroFrame& f)
{
    if (f.finale) {
        if (f.t < FinaleBurstFrame) return;
        SetBlendMode(BlendAdd, 255);
        if (f.t < FinaleWhiteFrame) DrawCentred(SheetImage(Sheet_e_ef_47, 0), 0.5 * (f.t - FinaleBurstFrame), 1);
        else FullScreenBox(ColorWhite);
        return;
    }
    if (f.t < PlainEndFrame) return;
    SetBlendMode(BlendAdd, 255 * (f.t - (PlainEndFrame - 1)) / 32);
    FullScreenBox(ColorWhite);
}

}  // namespace

IntroFrame MakeIntroFrame(int t, int stage)
{
    IntroFrame f = {};
    f.t = t;
    f.u = t - IntroSplitFrame;
    f.finale = stage == IntroFinalStage;
    float spread = f.finale ? 500.0f : 200.0f;
    constexpr float EaseCube = (float)(PanelEaseFrames * PanelEaseFrames * PanelEaseFrames);
    int left = IntroSplitFrame + PanelEaseFrames - t;
    if (t <= IntroSplitFrame) f.panel = 0;
    else if (left > 0) f.panel = spread - spread * (float)(left * left * left) / EaseCube;
    else f.panel = spread;
    f.fade = f.u < PanelFadeFrames ? f.u : PanelFadeFrames;
    f.scale = 1 + f.panel / 400;
    f.slant = ((130 + f.u / 4) % HalfDegreeTurn + HalfDegreeTurn) % HalfDegreeTurn;
    return f;
}

void DrawBossIntro()
{
    int t = BossIntroCounter;
    if (IntroTargetsReady()) {
        IntroFrame f = MakeIntroFrame(t, StageNumber);
        DrawToneStill(t);
        if (t <= IntroSplitFrame) DrawStillBackdrop(t);
        else DrawPanelBackdrop(f);
        DrawIntroOverlays(f);
        SetRenderTarget(AlphaTargetA);
        ClearRenderTarget();
        DrawIntroSolidPlates(f);
        ComposeScreen();
        DrawIntroEnd(f);
    } else if (SetRenderTarget(ScreenTarget) == 0) {
        ClearRenderTarget();
    }
    DrawNumber(790, 440, (uint64_t)CountFramesPerSecond(), 0, 4, 0);
}
