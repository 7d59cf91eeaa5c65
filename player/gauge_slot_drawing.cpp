// The declarations over the finished frame: a spell's (slot 0) with the player's cut-ins and the
// spell's name, or a timed boss phase's (slot 2) with its banner, the stage's cut-ins and the
// phase title. t counts the frames since the declaration opened and stays at its length after.
#include <initializer_list>
#include "bosses/bosses.h"
#include "core/resources.h"
#include "enemies/enemies.h"
#include "platform/graphics.h"
#include "player/player.h"
#include "render/layer_drawing.h"
#include "stage/stage.h"

namespace {

enum {
    SpellDeclarationLength = 92,
    PhaseDeclarationLength = 142,
    BandHalfHeight = 13,
    SpellCutInA = 0,           // CutInImages: the lettered pictures, then the spells' names
    SpellCutInB = 1,
    SpellCutInC = 2,
    SpellNameFirst = 3,
    StageCutInA = 0,           // StageCutInImages: the lettered pictures, the phase titles from cell 2
    StageCutInB = 1,
    StageCutInC = 7,
    PhaseTitleFirst = 2,
    LastStageWithCutIns = 5,
};

unsigned int Black()
{
    return MakeColor(0, 0, 0);
}

unsigned int White()
{
    return MakeColor(255, 255, 255);
}

int CutInImage(int index)
{
    return index >= 0 && index < CutInImageCount ? CutInImages[index].handle : -1;
}

int StageCutInImage(int index)
{
    return index >= 0 && index < StageCutInCount ? StageCutInImages[index].handle : -1;
}

void DrawCentred(int image, double scale)
{
    DrawImageRotated(400, 225, scale, 0.0, image, 1, 0);
}

void DrawBox(int y1, int y2, unsigned int colour)
{
    DrawRectangle(0, y1, 800, y2, colour, 1);
}

// The top bar (0, 0)-(800, h) and the bottom bar (0, 450 - h)-(800, 450).
void DrawScreenBars(int h, unsigned int colour)
{
    DrawBox(0, h, colour);
    DrawBox(450 - h, 450, colour);
}

// The band picture laid along two horizontal edges, centred on each.
void DrawBandEdges(int y1, int y2)
{
    int band = SheetImage(Sheet_spef_02, 0);
    SetBlendMode(BlendAlpha, 255);
    for (int y : {y1, y2}) DrawImageStretched(0, y - BandHalfHeight, 800, y + BandHalfHeight, band, 1);
}

// The bars that close a declaration's screen: from the whole height 8 frames before the end down
// to a few pixels on its last frame.
int ClosingBarHeight(int t, int end)
{
    return (end - t) * (end - t) * 225 / 64;
}

// Two cut-ins fly in from large over the 12 frames before hold: a drawn plain, b as a shadow that
// darkens what lies under it.
void DrawCutInsFlyingIn(int a, int b, int t, int hold, int alphaA, int alphaB)
{
    SetBlendMode(BlendAlpha, alphaA);
    DrawCentred(a, 1 + 0.25 * (hold - t));
    SetBlendMode(BlendMultiplyMasked, alphaB);
    DrawCentred(b, 2 + 0.5 * (hold - t));
}

// The last 16 frames: the pictures fade and the glow picture swells in an additive copy.
void DrawCutInsFadingOut(std::initializer_list<int> images, int glow, int t, int end, double scale)
{
    SetBlendMode(BlendAlpha, (end - t) * 255 / 16);
    for (int image : images) DrawCentred(image, scale);
    SetBlendMode(BlendAdd, (end - t) * 4);
    DrawCentred(glow, scale + 0.02 * (t - (end - 16)));
}

// A name or title held at scale 1 from its first frame, with three widening additive echoes over
// its first 16 frames.
void DrawNameWithEchoes(int image, int t, int first)
{
    SetBlendMode(BlendAlpha, 255);
    DrawCentred(image, 1.0);
    int left = first + 16 - t;
    if (left <= 0) return;
    const int alphas[3] = {left * 6, left * 9 / 2, left * 3};
    for (int k = 0; k < 3; k++) {
        SetBlendMode(BlendAdd, alphas[k]);
        DrawCentred(image, 1 + 0.01 * (k + 1) * (t - first));
    }
}

void DrawNameFadingOut(int image, int t, int end)
{
    SetBlendMode(BlendAlpha, (end - t) * 8);
    DrawCentred(image, 1.0);
}

// The spell's screen: a darkened inverted picture that parts as bars, the wavering overlay, the
// player's cut-ins and the spell's name, which stays faintly for as long as the spell runs.
void DrawSpellScreen(int t)
{
    if (t >= 32 && t <= 79) {
        SetBlendMode(BlendAlpha, 96);
        DrawBox(0, 450, Black());
        SetBlendMode(BlendInvert, 255);
        DrawBox(0, 450, White());
    } else if (t >= 80 && t <= 87) {
        int h = ClosingBarHeight(t, 88);
        SetBlendMode(BlendAlpha, 96);
        DrawScreenBars(h, Black());
        SetBlendMode(BlendInvert, 255);
        DrawScreenBars(h, White());
        DrawBandEdges(h, 450 - h);
    }
}

void DrawSpellOverlay(int t, int countdown)
{
    if (t < 0 || t > 83) return;
    SetBlendMode(BlendMultiplyMasked, t < 48 ? t * 32 / 48 : 32);
    DrawImageStretched(0, 0, 800, 450, SheetImage(Sheet_spef_00, (countdown / 2) % 8), 1);
}

void DrawSpellCutIns(int t)
{
    int a = CutInImage(SpellCutInA), b = CutInImage(SpellCutInB), c = CutInImage(SpellCutInC);
    double held = 1 + 0.0005 * (t - 32);
    if (t >= 20 && t <= 31) {
        DrawCutInsFlyingIn(a, b, t, 32, (t - 20) * (t - 20) * 255 / 144, (t - 20) * 255 / 12);
    } else if (t >= 32 && t <= 47) {
        SetBlendMode(BlendAlpha, 255);
        DrawCentred(a, held);
        SetBlendMode(BlendMultiplyMasked, (48 - t) * 255 / 16);
        DrawCentred(b, 2 + 0.001 * (t - 32));
    } else if (t >= 48 && t <= 75) {
        SetBlendMode(BlendAlpha, 255);
        DrawCentred(c, held);
        SetBlendMode(BlendAlpha, (76 - t) * 255 / 28);
        DrawCentred(a, held);
    } else if (t >= 76 && t <= 91) {
        DrawCutInsFadingOut({c}, c, t, 92, held);
    }
}

void DrawSpellName(const GaugeSlot& slot, int t)
{
    int name = slot.row < SpellCount ? CutInImage(SpellNameFirst + slot.row) : -1;
    if (t >= 32 && t <= 75) DrawNameWithEchoes(name, t, 32);
    else if (t >= 76 && t <= 91) DrawNameFadingOut(name, t, 92);
    if (slot.declarationCountdown <= 15) {
        SetBlendMode(BlendAlpha, 12);
        DrawCentred(name, 1.0);
    }
}

void DrawSpellDeclaration(const GaugeSlot& slot)
{
    int t = SpellDeclarationLength - slot.declarationCountdown;
    DrawSpellScreen(t);
    DrawSpellOverlay(t, slot.declarationCountdown);
    DrawSpellCutIns(t);
    DrawSpellName(slot, t);
}

// The phase banner's word cells, by stage and row; the boss's last rows read as one word more.
struct BannerWords {
    int count;
    int cells[4];
};
const BannerWords BannerPlain = {3, {0, 0, 0}};
const BannerWords BannerFirst = {3, {0, 1, 2}};
const BannerWords BannerSecond = {3, {0, 1, 3}};
const BannerWords BannerThird = {3, {0, 1, 4}};
const BannerWords BannerLast = {3, {7, 8, 0}};
const BannerWords BannerFinal = {4, {9, 7, 8, 0}};

constexpr int BannerStageCount = 7;
constexpr int BannerRowCount = 6;
const BannerWords* const StageBanners[BannerStageCount][BannerRowCount] = {
    // rows 0..5
    {&BannerPlain, &BannerFirst, &BannerPlain, &BannerSecond, &BannerLast, &BannerFinal},   // stage 0
    {&BannerPlain, &BannerFirst, &BannerPlain, &BannerSecond, &BannerLast, &BannerFinal},   // stage 1
    {&BannerPlain, &BannerFirst, &BannerPlain, &BannerSecond, &BannerLast, &BannerFinal},   // stage 2
    {&BannerPlain, &BannerFirst, &BannerSecond, &BannerPlain, &BannerLast, &BannerFinal},   // stage 3
    {&BannerFirst, &BannerPlain, &BannerSecond, &BannerLast, &BannerFinal, &BannerPlain},   // stage 4
    {&BannerFirst, &BannerSecond, &BannerThird, &BannerLast, &BannerFinal, &BannerPlain},   // stage 5
    {&BannerFirst, &BannerLast, &BannerPlain, &BannerPlain, &BannerPlain, &BannerPlain},    // stage 6
};

const BannerWords& BannerOf(int stage, int row)
{
    if (stage < 0 || stage >= BannerStageCount || row < 0 || row >= BannerRowCount) return BannerPlain;
    return *StageBanners[stage][row];
}

void DrawInvertedBand(int y1, int y2, bool edges)
{
    SetBlendMode(BlendInvert, 255);
    DrawBox(y1, y2, White());
    if (edges) DrawBandEdges(y1, y2);
}

// The phase's screen: the picture inverted in a band that opens from the middle, fills the
// screen and leaves as two bars, under a darkening that lifts before the bars go.
void DrawPhaseScreen(int t)
{
    if (t >= 48 && t <= 133) {
        SetBlendMode(BlendMultiplyMasked, t <= 107 ? 255 : (134 - t) * 255 / 12);
        DrawBox(0, 450, Black());
    }
    if (t >= 0 && t <= 7) {
        int h = (8 - t) * (8 - t) * 25 / 64;
        DrawInvertedBand(200 + h, 250 - h, true);
    } else if (t >= 8 && t <= 31) {
        DrawInvertedBand(200, 250, true);
    } else if (t >= 32 && t <= 39) {
        int h = (40 - t) * (40 - t) * 200 / 64;
        DrawInvertedBand(h, 450 - h, true);
    } else if (t >= 40 && t <= 133) {
        DrawInvertedBand(0, 450, false);
    } else if (t >= 134 && t <= 141) {
        int h = ClosingBarHeight(t, 142);
        SetBlendMode(BlendInvert, 255);
        DrawScreenBars(h, White());
        DrawBandEdges(h, 450 - h);
    }
}

void DrawPhaseBanner(int t, int row)
{
    int alpha;
    double scale;
    if (t >= 0 && t <= 7) {
        alpha = t * 255 / 8;
        scale = 1 + 0.2 * (8 - t);
    } else if (t >= 8 && t <= 39) {
        alpha = t <= 31 ? 255 : (40 - t) * 255 / 8;
        scale = 1 + 0.01 * (t - 8);
    } else {
        return;
    }
    const BannerWords& words = BannerOf(StageNumber, row);
    int left = words.count == 4 ? 280 : 320;
    SetBlendMode(BlendAlpha, alpha);
    for (int k = 0; k < words.count; k++)
        DrawImageRotated(left + 80 * k, 225, scale, 0.0, SheetImage(Sheet_spef_01, words.cells[k]), 1, 0);
}

void DrawStageCutIns(int t)
{
    if (StageNumber < 0 || StageNumber > LastStageWithCutIns) return;
    int a = StageCutInImage(StageCutInA), b = StageCutInImage(StageCutInB), c = StageCutInImage(StageCutInC);
    double held = 1 + 0.0005 * (t - 48);
    if (t >= 36 && t <= 47) {
        int alpha = (t - 36) * 255 / 12;
        DrawCutInsFlyingIn(a, b, t, 48, alpha, alpha);
    } else if (t >= 48 && t <= 125) {
        SetBlendMode(BlendAlpha, 255);
        DrawCentred(a, held);
        if (t >= 65) {
            SetBlendMode(BlendAlpha, t >= 110 ? 255 : (t - 64) * 255 / 46);
            DrawCentred(c, held);
        }
        if (t < 80) {
            SetBlendMode(BlendMultiplyMasked, (80 - t) * 255 / 32);
            DrawCentred(b, 2 + 0.001 * (t - 48));
        }
    } else if (t >= 126 && t <= 141) {
        DrawCutInsFadingOut({a, c}, c, t, 142, held);
    }
}

void DrawPhaseTitle(int t, const BossPhaseRow& row)
{
    int title = StageCutInImage(PhaseTitleFirst + row.titleImage);
    if (t >= 48 && t <= 125) DrawNameWithEchoes(title, t, 48);
    else if (t >= 126 && t <= 141) DrawNameFadingOut(title, t, 142);
}

void DrawPhaseDeclaration(const GaugeSlot& slot, const BossPhaseRow& row)
{
    int t = PhaseDeclarationLength - slot.declarationCountdown;
    DrawPhaseScreen(t);
    DrawPhaseBanner(t, slot.row);
    DrawStageCutIns(t);
    DrawPhaseTitle(t, row);
}

}  // namespace

// A running spell's declaration hides the boss phase's.
void DrawGaugeSlots()
{
    const GaugeSlot& spell = GaugeSlots[GaugeSlotSpell];
    if (spell.active) {
        DrawSpellDeclaration(spell);
        return;
    }
    const GaugeSlot& phase = GaugeSlots[GaugeSlotBossPhase];
    if (!phase.active || phase.row >= BossPhaseRowCount) return;
    const BossPhaseRow& row = BossPhaseTable[phase.row];
    if (row.kind != PhaseKindPlain) DrawPhaseDeclaration(phase, row);
}
