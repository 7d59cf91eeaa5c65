#include "tools/sampledata/figure_pictures.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include "tools/sampledata/sample_canvas.h"

namespace {

// Used for the outlines drawn by Part and Blob, for the pupils drawn by Eyes and for the ring
// under the Fuzzball's tufts.
const uint32_t Ink = 0x1c1820;   // the outline of every figure

// EnemyFigureKind compares each prefix against the start of a folder name in table order, and the
// first match wins.
struct FamilyPrefix {
    const char* prefix;
    FigureKind kind;
};

// Picture folders by the family their figure shows.
const FamilyPrefix Families[] = {
    {"kd", FigureFuzzball},   // the six fuzzballs
    {"fa", FigureFairy},      // the fairies and the two veterans
    {"usa", FigureRabbit},    // the youkai rabbit
    {"oni", FigureOni},
    {"wen", FigureGhost},
    {"plo", FigureActor},     // the story's actors
    {"dax", FigureActor},
    {"n_", FigureActor},
};

// Where a figure stands in its cell: its centre, its half height r and its pose.
struct Pose {
    // x and y are absolute canvas coordinates, which are the cell's origin plus its clamped pivot.
    float x, y, r;
    float phase;       // turns through the cells, so that an animation moves
    // The cell's index in the sheet. Person uses it to step the striking arm's angle, and Saucer
    // uses it to alternate its lights.
    int cell;
    // Always false for the player unless its label is a striking motion. Every other kind gets it
    // on every fourth cell (3, 7, 11, ...).
    bool attacking;    // a limb thrown forward
    bool low;          // crouched or knocked down
};

// A limb or body part with its outline: the outline first, a little wider, then the colour.
void Part(SampleCanvas& c, float x0, float y0, float x1, float y1, float thickness, uint32_t colour)
{
    // The ink line is 2.5 wider and lies underneath, so about 1.25 pixels of outline show on each
    // side of the coloured stroke.
    c.Line(x0, y0, x1, y1, thickness + 2.5f, WithAlpha(Ink, 255));
    c.Line(x0, y0, x1, y1, thickness, WithAlpha(colour, 255));
}

// Works like Part for ellipses: an ink disc 1.3 larger under the coloured disc, both at the same
// alpha.
void Blob(SampleCanvas& c, float x, float y, float rx, float ry, uint32_t colour, int alpha = 255)
{
    c.Disc(x, y, rx + 1.3f, ry + 1.3f, WithAlpha(Ink, alpha));
    c.Disc(x, y, rx, ry, WithAlpha(colour, alpha));
}

// Eyes on the left of a head, the way the figure faces.
void Eyes(SampleCanvas& c, float x, float y, float size)
{
    // The white is offset left by size, and the pupil sits further left still, at 1.15 size, so
    // the gaze points the way the figure faces.
    c.Disc(x - size, y, size * 0.45f, size * 0.6f, WithAlpha(0xffffff, 255));
    c.Disc(x - size * 1.15f, y, size * 0.25f, size * 0.35f, WithAlpha(Ink, 255));
}

// A person: head, body, two arms and two legs; the front arm strikes forward while attacking.
void Person(SampleCanvas& c, const Pose& p, uint32_t body, uint32_t skin, uint32_t hair, bool cape)
{
    // swing runs from -0.55 to 0.55 with the phase. For example, with r = 20 and not low: hip = y
    // + 2, shoulder = y - 8.4, head = y - 14.4, foot = y + 19, limb = max(2, 2.6) = 2.6.
    float r = p.r, swing = 0.55f * std::sin(p.phase);
    float hip = p.y + (p.low ? 0.25f : 0.1f) * r, shoulder = p.y - (p.low ? 0.2f : 0.42f) * r;
    float head = shoulder - 0.3f * r, foot = p.y + r * 0.95f, limb = std::max(2.0f, 0.13f * r);
    // The cape is drawn first, so the legs, torso and arms all cover it.
    if (cape) Part(c, p.x + 0.1f * r, shoulder, p.x + 0.45f * r, foot - 0.1f * r, 0.5f * r, ScaleColour(body, 0.5f));
    // The far limbs darker, behind the body.
    uint32_t far = ScaleColour(body, 0.7f);
    // The order is far leg, far arm, torso, near leg, near arm, head. The two legs take opposite
    // swings, so they scissor as the phase turns.
    Part(c, p.x, hip, p.x + swing * r * 0.6f, foot, limb, far);
    Part(c, p.x, shoulder, p.x + swing * r * 0.5f, hip, limb * 0.9f, ScaleColour(skin, 0.8f));
    Part(c, p.x, shoulder, p.x, hip, 0.3f * r, body);
    Part(c, p.x, hip, p.x - swing * r * 0.6f, foot, limb, body);
    if (p.attacking) {
        // The striking arm reaches forward and sweeps from high to low through the cells.
        float angle = -0.6f + 0.3f * (float)(p.cell % 5);
        Part(c, p.x, shoulder, p.x - 0.85f * r * std::cos(angle), shoulder + 0.85f * r * std::sin(angle), limb, skin);
    } else {
        Part(c, p.x, shoulder, p.x - swing * r * 0.5f, hip, limb * 0.9f, skin);
    }
    Blob(c, p.x, head, 0.22f * r, 0.22f * r, skin);
    // The hair is set a little right of the head and above it, so it covers the back and top of
    // the head.
    c.Disc(p.x + 0.06f * r, head - 0.08f * r, 0.2f * r, 0.15f * r, WithAlpha(hair, 255));
    Eyes(c, p.x - 0.08f * r, head + 0.02f * r, 0.07f * r);
}

void Fairy(SampleCanvas& c, const Pose& p, uint32_t colour)
{
    // flap stays between 0.1 and 0.4 and beats at twice the phase's rate.
    float r = p.r, flap = 0.25f + 0.15f * std::sin(p.phase * 2);
    uint32_t wing = ScaleColour(colour, 0.5f) + 0x606060;
    // The translucent wings come first, so the body and head drawn after them hide their near
    // edges.
    c.Disc(p.x + 0.35f * r, p.y - 0.35f * r, 0.45f * r, flap * r * 1.6f, WithAlpha(wing, 150));
    c.Disc(p.x + 0.5f * r, p.y - 0.1f * r, 0.35f * r, flap * r * 1.2f, WithAlpha(wing, 150));
    Blob(c, p.x, p.y + 0.25f * r, 0.38f * r, 0.5f * r, colour);
    Blob(c, p.x - 0.05f * r, p.y - 0.4f * r, 0.3f * r, 0.3f * r, 0xf4dcc8);
    c.Disc(p.x + 0.05f * r, p.y - 0.55f * r, 0.3f * r, 0.18f * r, WithAlpha(ScaleColour(colour, 0.55f), 255));
    Eyes(c, p.x - 0.15f * r, p.y - 0.38f * r, 0.1f * r);
}

void Fuzzball(SampleCanvas& c, const Pose& p, uint32_t colour)
{
    // The puff is scaled to 0.8 of the pose's r, so its outer tufts stay within the figure's size.
    float r = p.r * 0.8f;
    // All twelve ink discs go down before any coloured disc, so no tuft's outline cuts across its
    // neighbour's colour. The ring turns by 0.2 of the phase per cell.
    for (int k = 0; k < 12; k++) {
        float a = 6.2831853f * (float)k / 12 + 0.2f * p.phase;
        c.Disc(p.x + r * 0.8f * std::cos(a), p.y + r * 0.8f * std::sin(a), r * 0.3f, r * 0.3f, WithAlpha(Ink, 255));
    }
    for (int k = 0; k < 12; k++) {
        float a = 6.2831853f * (float)k / 12 + 0.2f * p.phase;
        c.Disc(p.x + r * 0.8f * std::cos(a), p.y + r * 0.8f * std::sin(a), r * 0.25f, r * 0.25f, WithAlpha(colour, 255));
    }
    // The core has no outline of its own; it covers the inner halves of the tufts.
    c.Disc(p.x, p.y, r * 0.85f, r * 0.85f, WithAlpha(colour, 255));
    Eyes(c, p.x - 0.25f * r, p.y - 0.1f * r, 0.2f * r);
}

void Ghost(SampleCanvas& c, const Pose& p, uint32_t colour)
{
    float r = p.r, sway = 0.15f * r * std::sin(p.phase);
    // The tail is a translucent thick line whose lower end sways by up to 0.15 r.
    c.Line(p.x, p.y - 0.2f * r, p.x + 0.4f * r + sway, p.y + 0.8f * r, 0.6f * r, WithAlpha(colour, 170));
    c.Disc(p.x, p.y - 0.25f * r, 0.55f * r, 0.55f * r, WithAlpha(colour, 210));
    Eyes(c, p.x - 0.2f * r, p.y - 0.3f * r, 0.14f * r);
}

void Rabbit(SampleCanvas& c, const Pose& p, uint32_t colour)
{
    // hop lifts or drops every part together, by up to 0.1 r.
    float r = p.r, hop = 0.1f * r * std::sin(p.phase);
    uint32_t fur = ScaleColour(colour, 0.3f) + 0xa0a0a0;
    Part(c, p.x - 0.1f * r, p.y - 0.6f * r + hop, p.x - 0.2f * r, p.y - 1.0f * r + hop, 0.12f * r, fur);
    Part(c, p.x + 0.05f * r, p.y - 0.6f * r + hop, p.x + 0.15f * r, p.y - 0.98f * r + hop, 0.12f * r, fur);
    Blob(c, p.x + 0.05f * r, p.y + 0.35f * r + hop, 0.45f * r, 0.5f * r, fur);
    Blob(c, p.x - 0.1f * r, p.y - 0.35f * r + hop, 0.3f * r, 0.28f * r, fur);
    c.Disc(p.x + 0.05f * r, p.y + 0.35f * r + hop, 0.3f * r, 0.35f * r, WithAlpha(colour, 255));
    Eyes(c, p.x - 0.22f * r, p.y - 0.38f * r + hop, 0.09f * r);
}

void Oni(SampleCanvas& c, const Pose& p, uint32_t colour)
{
    // With low always false outside the player, Person's head centre lands at y - 0.72 r. The
    // horns start just above that point.
    Pose big = p;
    Person(c, big, ScaleColour(colour, 0.8f), colour, 0x302018, false);
    float head = p.y - 0.72f * p.r;
    Part(c, p.x - 0.12f * p.r, head - 0.1f * p.r, p.x - 0.2f * p.r, head - 0.4f * p.r, 0.07f * p.r, 0xf0e8c0);
    Part(c, p.x + 0.12f * p.r, head - 0.1f * p.r, p.x + 0.2f * p.r, head - 0.4f * p.r, 0.07f * p.r, 0xf0e8c0);
}

void Saucer(SampleCanvas& c, const Pose& p, uint32_t colour)
{
    float r = p.r;
    // The dome is translucent and drawn before the hull, so the hull covers its foot.
    Blob(c, p.x, p.y - 0.15f * r, 0.4f * r, 0.35f * r, 0xa0d8f0, 220);
    Blob(c, p.x, p.y + 0.1f * r, 0.95f * r, 0.28f * r, colour);
    // (k + cell) % 2 alternates along the row of five lights. Moving to the next cell swaps each
    // light's colour, which makes them blink.
    for (int k = -2; k <= 2; k++)
        c.Disc(p.x + (float)k * 0.35f * r, p.y + 0.12f * r, 0.07f * r, 0.07f * r,
               WithAlpha((k + p.cell) % 2 ? 0xfff080 : 0xff6040, 255));
}

void Summon(SampleCanvas& c, const Pose& p, uint32_t colour)
{
    float r = p.r;
    // The segments are drawn from the tail (t = 1, right, radius 0.2 r, darkest) to the head (t =
    // 0, left, radius 0.35 r). Each later segment overlaps the one before it, so the head lies on
    // top.
    for (int k = 4; k >= 0; k--) {
        float t = (float)k / 4;
        float x = p.x - 0.7f * r + 1.4f * r * t, y = p.y + 0.3f * r * std::sin(p.phase + 3 * t);
        Blob(c, x, y, (0.35f - 0.15f * t) * r, (0.35f - 0.15f * t) * r, ScaleColour(colour, 1.0f - 0.3f * t));
    }
    // The eyes use the wave's height at t = 0, so they ride on the head segment.
    Eyes(c, p.x - 0.75f * r, p.y + 0.3f * r * std::sin(p.phase) - 0.1f * r, 0.1f * r);
}

void DrawFigure(SampleCanvas& c, FigureKind kind, const Pose& p, uint32_t colour)
{
    // The player ignores the sheet colour and uses fixed colours. Actor and boss differ only in
    // the cape.
    switch (kind) {
    case FigurePlayer: Person(c, p, 0xd02838, 0xf6dcc4, 0x2a1c14, false); break;
    case FigureFairy: Fairy(c, p, colour); break;
    case FigureFuzzball: Fuzzball(c, p, colour); break;
    case FigureGhost: Ghost(c, p, colour); break;
    case FigureRabbit: Rabbit(c, p, colour); break;
    case FigureOni: Oni(c, p, colour); break;
    case FigureSaucer: Saucer(c, p, colour); break;
    case FigureSummon: Summon(c, p, colour); break;
    case FigureActor: Person(c, p, colour, 0xf0d8c0, ScaleColour(colour, 0.4f), false); break;
    case FigureBoss: Person(c, p, colour, 0xf0d8c0, ScaleColour(colour, 0.4f), true); break;
    }
}

// Motions whose pictures strike: the attacks, the charged attacks, the skills and the spells.
bool IsStrikingMotion(const char* name)
{
    // A null label counts as not striking. Otherwise the first letter alone decides it.
    return name && (name[0] == 'A' || name[0] == 'B' || name[0] == 'C' || name[0] == 'S' || name[0] == 'J') &&
           strcmp(name, "EMO") != 0;
}

bool IsLowMotion(const char* name)
{
    // Only these two labels crouch the player.
    return name && (strcmp(name, "PCRH") == 0 || strcmp(name, "PDWN") == 0);
}

}   // namespace

FigureKind EnemyFigureKind(const char* folder)
{
    // For example, "faa" gives a fairy and "kdc" a fuzzball. A folder matching no prefix is drawn
    // as a boss.
    for (const FamilyPrefix& family : Families)
        if (strncmp(folder, family.prefix, strlen(family.prefix)) == 0) return family.kind;
    return FigureBoss;
}

std::vector<uint8_t> MakeFigureSheetPng(const SampleSheet& sheet, FigureKind kind)
{
    SampleCanvas canvas(sheet.columns * sheet.cellWidth, sheet.rows * sheet.cellHeight);
    // The player is as tall as its 64-pixel body box; the others fill their cells.
    float most = kind == FigurePlayer ? 32.0f : 0.42f * (float)std::min(sheet.cellWidth, sheet.cellHeight);
    // Taking the label's SampleColour value modulo 7 gives a starting phase from 0 to 6, so
    // different sheets start at different poses. A null label is treated as an empty one.
    float phase0 = (float)(SampleColour(sheet.label ? sheet.label : "") % 7);
    // The loop stops at whichever is smaller, the cell count or the grid, so no cell is drawn
    // outside the canvas.
    for (int cell = 0; cell < sheet.cellCount && cell < sheet.columns * sheet.rows; cell++) {
        int x0 = (cell % sheet.columns) * sheet.cellWidth;
        int y0 = (cell / sheet.columns) * sheet.cellHeight;
        // When pivots are given, the array must hold an entry for every cell drawn.
        SamplePivot pivot = sheet.pivots ? sheet.pivots[cell] : SamplePivot{sheet.cellWidth / 2, sheet.cellHeight / 2};
        // std::clamp needs cellWidth - 4 to be at least 4, so cells narrower or shorter than 8
        // pixels break its precondition.
        pivot.x = std::clamp(pivot.x, 4, sheet.cellWidth - 4);
        pivot.y = std::clamp(pivot.y, 4, sheet.cellHeight - 4);
        // Kept inside the cell, so that no part of a figure shows in its neighbour.
        float room = (float)std::min(std::min(pivot.x, sheet.cellWidth - pivot.x), std::min(pivot.y, sheet.cellHeight - pivot.y));
        // r is the smaller of most and room - 3, but never below 4. In the 64 x 64 example, r =
        // min(26.88, 11) = 11. The phase advances 0.9 per cell.
        Pose pose = {(float)(x0 + pivot.x), (float)(y0 + pivot.y), std::max(4.0f, std::min(most, room - 3)),
                     phase0 + 0.9f * (float)cell, cell, kind == FigurePlayer ? IsStrikingMotion(sheet.label) : cell % 4 == 3,
                     kind == FigurePlayer && IsLowMotion(sheet.label)};
        DrawFigure(canvas, kind, pose, sheet.colour);
        // The mark is drawn after the figure, so it stays visible on top.
        if (sheet.pivots) DrawPivotMark(canvas, x0, y0, pivot);
    }
    return EncodeCanvasPng(canvas);
}
