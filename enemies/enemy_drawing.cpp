// The enemies in the actors layer, in record order. The pictures face left, so an enemy facing
// right is drawn mirrored. Dying enemies blink, the marked one pulses, knocked-down ones spin,
// jumping ones leave after-images. Only pose and drawnAction change; the action a pose chose is
// for this drawing alone.
#include "bosses/bosses.h"
#include "core/resources.h"
#include "enemies/enemy_drawing.h"
#include "enemies/enemy_type_table.h"
#include "platform/graphics.h"
#include "player/player_clock.h"
#include "render/render.h"
#include "render/world_drawing.h"
#include "stage/stage.h"

// Draws every live, unhidden enemy record through its type module's draw step, working in whole
// screen pixels from the camera and vertical shake that DrawEnemies takes once into an EnemyView.
// Before each draw, RecordTint sets a tint and stores it in the view; after it, DrawEnemies resets
// the tint and clip, keeps the action the draw left as drawnAction and puts the saved action back.
// The body drawers share helpers that fetch cells, place them by their frame pivots and rotate
// them in half-degrees. They also read shared state: the player's mark and grab, the running
// special state, the boss phase slot, and record 0 as the stage boss.
constexpr int SheetGlow = 84;             // the round glow of the yellow aura and the ufo's aura
constexpr int SheetRock = 145;
constexpr int SheetSummonSegment = 150;
constexpr int SheetSummonSegmentB = 151;
constexpr int SheetSerpentHead = 154;
constexpr int SheetSerpentTail = 155;
constexpr int SheetSummonClaw = 165;
constexpr int SheetSummonGun = 166;
constexpr int SheetSummonGunRaised = 167;
constexpr int SheetUfo = 187;
constexpr int SheetFinalForm = 188;
constexpr int DefeatAction = 4;
constexpr int GrabReaction = 16;

// Converts half-degrees (720 to a turn) to radians; for example 720 - 540 = 180 half-degrees gives
// pi / 2.
static const double HalfDegreeRadians = 3.14159265358979323846 / 360.0;

static int ScreenX(const EnemyView& v, float x)
{
    return WholePixels(x) - v.cameraX;
}

static int ScreenY(const EnemyView& v, float y)
{
    // Shake moves only the vertical screen position; ScreenX has no shake term.
    return WholePixels(y) - v.cameraY + v.shake;
}

float SmoothTime(int time)
{
    // In slow motion a tick spans four frames, so SlowMotionPhase / 4 adds a fraction: time 10 at
    // phase 2 gives 10.5, and spins and sways keep moving between ticks.
    return (float)time + (IsSlowed() ? (float)SlowMotionPhase / 4 : 0.0f);
}

// The cell of an image of a slot's action, or none past the action's images.
static const ImageCell* EnemyCell(int slot, int action, int image)
{
    // The image must be below both the fixed cell count and the action's imageCount; every caller
    // checks for null before drawing.
    if (action >= EnemyActionCount || image >= EnemyImageCellCount || image >= ActionTable[slot][action].imageCount)
        return nullptr;
    return &EnemyImages[slot][action][image];
}

static ImageCell SheetCell(int sheet, int cell)
{
    return SpriteSheetTable[sheet][cell];
}

static void Rotated(const EnemyView& v, float x, float y, double scale, double halfDegrees, int image, int mirror)
{
    DrawImageRotated(ScreenX(v, x), ScreenY(v, y), scale, halfDegrees * HalfDegreeRadians, image, 1, mirror);
}

static void PulseTint(int index, int* red, int* green, int* blue)
{
    *red = *green = *blue = 255;
    // Only the marked enemy pulses, and only while markTime is non-zero; red stays 255. Where the
    // table gives 0, green is 64 and blue is 72.
    if (Player.markTime != 0 && Player.markedEnemy == index) {
        float s = NegSinTable[(8 * G_TIME) % 360];
        *green = (int)(64 - 127 * s);
        *blue = (int)(72 - 108 * s);
    }
}

// Dying enemies blink every other pair of ticks; else the marked enemy pulses.
static void RecordTint(const EnemyRecord& e, int index, EnemyView& v)
{
    // States from knock-back up (knock-back, defeat, inert) with no life left blink: E_TIME 0, 1,
    // 4, 5 draw pale red, and 2, 3, 6, 7 draw the normal or pulse tint.
    if (e.state >= EnemyStateKnockback && e.E_LIFE <= 0 && (e.E_TIME / 2) % 2 == 0) {
        v.red = 255;
        v.green = v.blue = 160;
    } else {
        PulseTint(index, &v.red, &v.green, &v.blue);
    }
    SetDrawTint(v.red, v.green, v.blue);
}

// The shake of the enemy whose strike started the running special state, while it is frozen.
static int SourceJitter(const EnemyRecord& e, int index)
{
    if (!SpecialState.active || SpecialState.sourceEnemy != index || e.hitStop == 0) return 0;
    int h = e.hitStop;
    // The side alternates with hitStop's parity and the size grows with it: hitStop 9 gives +3, 8
    // gives -3, 3 gives +1.
    return h % 2 != 0 ? h / 4 + 1 : -(h / 4 + 1);
}

// The spin of a knocked-down enemy in the air: 48 half-degrees a tick, the other way facing right.
static double SpinAngle(const EnemyRecord& e, float time)
{
    // For example time 20 gives 960 % 720 = 240, so a left-facing enemy is drawn at 240 and a
    // right-facing one at 480.
    int a = (int)(48 * time) % 720;
    return e.facing == 1 ? a : 720 - a;
}

static void DrawSpin(const EnemyView& v, const EnemyRecord& e, int slot, float time)
{
    if (const ImageCell* cell = EnemyCell(slot, DefeatAction, 0))
        Rotated(v, e.E_X, e.E_Y, 1, SpinAngle(e, time), cell->handle, e.facing == 0);
}

// A cell with its frame's pivot on the point; mirrored, the pivot mirrored inside the cell.
static void DrawAnchored(const EnemyView& v, int slot, int action, int image, float x, float y, int facing)
{
    // The pose indexes the frame row too, so the pivot comes from the frame row with the same
    // number as the image.
    const ImageCell* cell = EnemyCell(slot, action, image);
    if (!cell) return;
    const FrameRow& row = FrameTable[slot][action][image];
    int top = ScreenY(v, y) - row.pivotY;
    // Mirrored, the left edge moves so the pivot keeps its distance from the right edge: with
    // cellWidth 80 and pivotX 30, the unmirrored cell starts at x - 30 and the mirrored one at x -
    // 50.
    if (facing == 0) DrawImageMirrored(ScreenX(v, x) + row.pivotX - row.cellWidth, top, cell->handle, 1);
    else DrawImage(ScreenX(v, x) - row.pivotX, top, cell->handle, 1);
}

static void DrawYellowAura(const EnemyView& v, const EnemyRecord& e)
{
    // The aura shows only in action 2 or in the first six frames of an attack. The tint is reset
    // afterwards, but the subtractive blend stays until the body sets its own.
    if (!(e.action == 2 || (e.state == EnemyStateAttack && e.frame < 6))) return;
    SetDrawTint(192, 224, 255);
    SetBlendMode(BlendSubtract, 128);
    Rotated(v, e.E_X, e.E_Y, 0.75, 0, SheetCell(SheetGlow, 0).handle, 0);
    SetDrawTint(255, 255, 255);
}

void DrawYellowFuzzballBody(const EnemyView& v, EnemyRecord& e, int index)
{
    DrawYellowAura(v, e);
    DrawFuzzballBody(v, e, index);
}

// The red fuzzball spins through the frame of its attack that throws.
void DrawRedFuzzballBody(const EnemyView& v, EnemyRecord& e, int index)
{
    // Only frame 6 of an attack spins. At t = 10 the angle is 720 - 240 = 480.
    if (e.state != EnemyStateAttack || e.frame != 6) {
        DrawFuzzballBody(v, e, index);
        return;
    }
    SetBlendMode(BlendNone, 255);
    int slot = EnemyTypeSlot(e.typeId);
    if (const ImageCell* cell = EnemyCell(slot, e.action, GetEnemyPoseImage(e)))
        Rotated(v, e.E_X, e.E_Y, 1, 720 - (int)(24 * SmoothTime(e.E_TIME)) % 720, cell->handle, e.facing == 0);
}

void DrawFuzzballBody(const EnemyView& v, EnemyRecord& e, int index)
{
    int slot = EnemyTypeSlot(e.typeId);
    uint8_t pose = GetEnemyPoseImage(e);
    float t = SmoothTime(e.E_TIME);
    if (e.state == EnemyStateDefeat) {
        // Drawn with the blend mode the previous drawing left.
        if (e.airborne && e.hitStop == 0) {
            DrawSpin(v, e, slot, t);
        } else if (const ImageCell* cell = EnemyCell(slot, e.action, pose)) {
            Rotated(v, e.E_X + (float)SourceJitter(e, index), e.E_Y - 8, 1, 0, cell->handle, e.facing == 0);
        }
        return;
    }
    SetBlendMode(BlendNone, 255);
    const ImageCell* cell = EnemyCell(slot, e.action, pose);
    if (!cell) return;
    // Centred across whatever the pivot says.
    const FrameRow& row = FrameTable[slot][e.action][pose];
    // Horizontally the cell is centred on half its width, while the top still comes from pivotY.
    int left = ScreenX(v, e.E_X) - row.cellWidth / 2, top = ScreenY(v, e.E_Y) - row.pivotY;
    if (e.facing == 0) DrawImageMirrored(left, top, cell->handle, 1);
    else DrawImage(left, top, cell->handle, 1);
}

static void DrawAfterImages(const EnemyView& v, const EnemyRecord& e, int slot)
{
    static const struct {
        int entry, alpha;
    } Copies[4] = {{15, 10}, {11, 50}, {7, 90}, {3, 130}};
    SetDrawTint(224, 0, 64);
    for (const auto& copy : Copies) {
        SetBlendMode(BlendAlpha, copy.alpha);
        DrawAnchored(v, slot, e.drawnActionHist[copy.entry], e.poseHist[copy.entry], e.trailX[copy.entry],
                     e.trailY[copy.entry], e.facing);
    }
    SetDrawTint(255, 255, 255);
}

bool SetFigureBlend()
{
    // The figure is half transparent while the boss phase slot is on row 5 and a special state
    // runs. The result is always true, so the body is drawn.
    if (GaugeSlots[GaugeSlotBossPhase].active && GaugeSlots[GaugeSlotBossPhase].row == 5 && SpecialState.active)
        SetBlendMode(BlendAlpha, 128);
    else
        SetBlendMode(BlendNone, 255);
    return true;
}

// The blend of the body; false when the body is not drawn at all (a fading-in actor).
static bool FigureBlend(const EnemyRecord& e)
{
    const auto blend = EnemyModule(e.typeId).blend;
    // A type's own blend hook may return false to leave the body out.
    return blend ? blend(e) : SetFigureBlend();
}

void DrawFigureBody(const EnemyView& v, EnemyRecord& e, int)
{
    int slot = EnemyTypeSlot(e.typeId);
    uint8_t pose = GetEnemyPoseImage(e);
    const auto sinking = EnemyModule(e.typeId).sinking;
    // The clip ends where the world line y = 480 falls on screen, so a sinking body vanishes below
    // it. DrawEnemies resets the clip after each record.
    if (sinking && sinking(e)) SetClipRect(0, 0, 800, 480 - v.cameraY);
    if (e.state == EnemyStateDefeat && e.bounced) {
        SetBlendMode(BlendNone, 255);
        // Unlike the fuzzball spin, this spin uses the raw E_TIME, not SmoothTime.
        if (e.airborne && e.hitStop == 0) DrawSpin(v, e, slot, (float)e.E_TIME);
        else if (const ImageCell* cell = EnemyCell(slot, e.action, pose))
            Rotated(v, e.E_X, e.E_Y - 8, 1, 0, cell->handle, e.facing == 0);
        return;
    }
    // After-images are drawn before the grab tint below, so they keep their own colour.
    if (e.jumpStarted) DrawAfterImages(v, e, slot);
    // While the player is held by a grab reaction and stunned, the body is drawn black;
    // DrawEnemies resets the tint.
    if (Player.state >= PlayerStateKnockedDown && Player.knockKind == GrabReaction && Player.stun != 0)
        SetDrawTint(0, 0, 0);
    if (FigureBlend(e)) DrawAnchored(v, slot, e.action, pose, e.E_X, e.E_Y, e.facing);
}

void DrawUfoBody(const EnemyView& v, EnemyRecord& e, int index)
{
    // subPattern is clamped to colours 0..2, and each colour owns four cells that advance every 4
    // ticks, offset by index. For example colour 1, G_TIME 9 and index 3 give cell 4 + (12 / 4) %
    // 4 = 7.
    int colour = e.subPattern < 0 ? 0 : e.subPattern > 2 ? 2 : e.subPattern;
    int cell = 4 * colour + ((G_TIME + index) / 4) % 4;
    int image = SheetCell(SheetUfo, cell).handle;
    float t = SmoothTime(e.E_TIME);
    if (e.state == EnemyStateDefeat) {
        if (e.airborne && e.hitStop == 0) Rotated(v, e.E_X, e.E_Y, 1, SpinAngle(e, t), image, 0);
        else Rotated(v, e.E_X + (float)(colour + SourceJitter(e, index)), e.E_Y, 1, 0, image, 0);
        return;
    }
    bool battle = BOSS_BATTLETIME > 0;
    if (battle) {
        static const int AuraTints[3][3] = {{255, 0, 0}, {42, 100, 255}, {0, 192, 0}};
        SetDrawTint(AuraTints[colour][0], AuraTints[colour][1], AuraTints[colour][2]);
        // The additive glow takes the colour's tint and flickers between alpha 104 and 80 every
        // two real frames. The tint then goes back to the one RecordTint stored in the view.
        SetBlendMode(BlendAdd, (RealFrameCount / 2) % 2 != 0 ? 104 : 80);
        Rotated(v, e.E_X, e.E_Y, 1.5, 0, SheetCell(SheetGlow, 0).handle, 0);
        SetDrawTint(v.red, v.green, v.blue);
    }
    SetBlendMode(BlendNone, 255);
    float p = SmoothTime(33 * index + G_TIME);
    // The 33 * index offset puts each ufo's sway out of step. Adding 720 wraps a negative swing,
    // so -10 becomes 710.
    int sway = (720 + (int)(24 * NegSinTable[(int)(12 * p) % 720])) % 720;
    Rotated(v, e.E_X, e.E_Y, 1, sway, image, 0);
    // The ufo whose colour the boss calls glows.
    if (battle && EnemyRecords[0].subPattern == e.subPattern) {
        float q = SmoothTime(G_TIME);
        SetBlendMode(BlendAdd, (int)(192 * NegSinTable[360 + (int)(12 * q) % 360]));
        Rotated(v, e.E_X, e.E_Y, 1, sway, image, 0);
    }
}

void DrawRockBody(const EnemyView& v, EnemyRecord& e, int)
{
    SetBlendMode(BlendNone, 255);
    if (e.lifeMax >= 1000) SetDrawTint(240, 224, 228);   // the strengthened rocks
    // The expression makes param's parity non-negative even for negative param (-3 gives 1). It
    // picks which 64-pixel half of the 128 x 160 region to draw, with its top 96 px above E_Y.
    int half = ((e.param % 2) + 2) % 2;
    DrawImagePart(ScreenX(v, e.E_X) - 32, ScreenY(v, e.E_Y) - 96, 64 * half, 0, 64, 160,
                  SheetCell(SheetRock, 0).handle, 1);
    SetDrawTint(255, 255, 255);
}

// The final form grows out of and shrinks back into its core in one branch of its second group.
static double FinalFormScale(const EnemyRecord& e)
{
    // The scale changes only in phase group 2 with param 1. Branch 7 grows from 0.3 to 1 over loop
    // times 230..350, so loop 290 gives 0.65; the other branch shrinks over 60..180, so loop 120
    // gives 0.65.
    if (e.phaseGroup != 2 || e.param != 1) return 1.0;
    float loop = GaugeSlots[GaugeSlotBossPhase].BOSS_LOOPTIME;
    if (e.subPattern == 7) {
        if (loop < 230) return 0.3;
        if (loop < 350) return 0.3 + 0.7 * (loop - 230) / 120;
        return 1.0;
    }
    if (loop < 60) return 1.0;
    if (loop < 180) return 0.3 + 0.7 * (180 - loop) / 120;
    return 0.3;
}

void DrawFinalFormBody(const EnemyView& v, EnemyRecord& e, int)
{
    SetBlendMode(BlendNone, 255);
    // The form turns 36 half-degrees a tick, is drawn 4 px above E_Y, and always passes mirror 1.
    int a = (36 * G_TIME) % 720;
    Rotated(v, e.E_X, e.E_Y - 4, FinalFormScale(e), 720 - a, SheetCell(SheetFinalForm, 0).handle, 1);
}

static void FlashingTint()
{
    // Green and blue switch between 192 and 128 every two real frames.
    int g = (RealFrameCount / 2) % 2 != 0 ? 192 : 128;
    SetDrawTint(255, g, g);
}

static int Flicker(int time)
{
    // Returns +1 for times 0 and 1 and -1 for 2 and 3, a one-pixel shake.
    return 1 - 2 * ((time / 2) % 2);
}

// The stage-4 boss's limbs and guns (its row 2).
static void DrawSummonLimb(const EnemyView& v, const EnemyRecord& e, const EnemyRecord& boss)
{
    if (boss.param == 0) {
        // The faster a limb rises, the darker it is.
        int rise = (int)(-50 * e.E_DY);
        // A faster rise gives a darker limb: E_DY -1 gives rise 50 and grey 63 + 50 * 192 / 100 =
        // 159, and rise is clamped to 0..100.
        rise = rise < 0 ? 0 : rise > 100 ? 100 : rise;
        int g = 63 + (100 - rise) * 192 / 100;
        SetDrawTint(g, g, g);
    }
    SetBlendMode(BlendNone, 255);
    int p = e.param;
    float x = e.E_X;
    int y = WholePixels(e.E_Y) + v.shake;
    if (p == 15 || p == 21) {
        if (e.subPattern > 0 && e.subPattern < 280) {
            x += (float)Flicker(e.subPattern);
            if (e.subPattern > 40) FlashingTint();
        } else if (boss.param == 5) {
            x += (float)Flicker(e.E_TIME);
        }
        // Guns tilt only when the boss param is 7 or more, except param 8 after E_TIME 104. Part
        // 21 turns 180 half-degrees and part 15 turns 540.
        int r = boss.param >= 7 && !(boss.param == 8 && boss.E_TIME > 104) ? (p > 20 ? 180 : 540) : 0;
        double angle = (720 - r) * HalfDegreeRadians;
        if (boss.param == 5 || boss.param == 6)
            DrawRectRotatedAtWorld(e.facing, y, SheetCell(SheetSummonGunRaised, 0), WholePixels(x), 36 + 40 * e.facing,
                                   118, 1, angle);
        else
            DrawRectRotatedAtWorld(e.facing, y, SheetCell(SheetSummonGun, 0), WholePixels(x), 98 - 20 * e.facing, 28, 1,
                                   angle);
        return;
    }
    if (p == 4 || p == 9) {
        DrawRectRotatedAtWorld(e.facing, y - 3, SheetCell(SheetSummonClaw, 0), WholePixels(x), 76 - 8 * e.facing, 54, 1,
                               0);
        return;
    }
    bool segmentA = p == 2 || p == 7 || p == 13 || p == 19;
    // Among these parts only 13 and 19 reach 10 or more.
    if (segmentA && boss.param == 5 && p >= 10) x += (float)Flicker(e.E_TIME);
    int sheet = segmentA ? SheetSummonSegment : SheetSummonSegmentB;
    Rotated(v, x, e.E_Y, 1, 720 - e.angle, SheetCell(sheet, 0).handle, e.facing == 0);
}

// The stage-4 boss's serpent (its row 0): the head carries the boss's own picture.
static void DrawSummonSerpent(const EnemyView& v, const EnemyRecord& e, int index, const EnemyRecord& boss)
{
    if (boss.param == 2) FlashingTint();
    int b = boss.facing ? 1 : 0;
    // A left-facing boss adds a half turn to the segment angle.
    int a = (360 * b + e.angle) % 720;
    int x = WholePixels(e.E_X), y = WholePixels(e.E_Y) + v.shake;
    if (e.param == 15) {
        double angle = (720 - a) * HalfDegreeRadians;
        SetBlendMode(BlendNone, 255);
        DrawRectRotatedAtWorld(b, y, SheetCell(SheetSerpentTail, 0), x, 160 - 96 * b, 74, 1, angle);
        SetBlendMode(BlendAlpha, (RealFrameCount / 2) % 2 != 0 ? 255 : 128);
        DrawRectRotatedAtWorld(b, y, SheetCell(SheetSerpentTail, 1), x, 160 - 96 * b, 74, 1, angle);
        return;
    }
    if (e.param == 0) {
        if (boss.param == 0) a = 0;
        SetBlendMode(BlendNone, 255);
        DrawRectRotatedAtWorld(b, y, SheetCell(SheetSerpentHead, 0), x, 52 + 56 * b, 64, 1, (720 - a) * HalfDegreeRadians);
        int red, green, blue;
        // The pulse tint checks this summon record's own index, not the boss's.
        PulseTint(index, &red, &green, &blue);
        SetDrawTint(red, green, blue);
        SetBlendMode(BlendNone, 255);
        int slot = EnemyTypeSlot(EnemyTypeBossKav);
        // With boss param 0 the head shows image 0 of the boss's action; otherwise it shows the
        // next action, cycling four images every 4 E_TIME.
        const ImageCell* cell = boss.param == 0 ? EnemyCell(slot, boss.action, 0)
                                                : EnemyCell(slot, boss.action + 1, (boss.E_TIME / 4) % 4);
        if (cell) Rotated(v, boss.E_X, boss.E_Y, 1, boss.param == 0 ? 0 : 720 - a, cell->handle, b == 0);
        return;
    }
    SetBlendMode(BlendNone, 255);
    // The body segments alternate between two cells by param parity, made non-negative as for the
    // rocks.
    int cell = ((e.param % 2) + 2) % 2;
    Rotated(v, e.E_X, e.E_Y, 1, 720 - e.angle, SheetCell(SheetSummonSegment, cell).handle, e.facing == 0);
}

void DrawKavSummonBody(const EnemyView& v, EnemyRecord& e, int index)
{
    const EnemyRecord& boss = EnemyRecords[0];
    // Only phase rows 2 and 0 draw a summon; any other row draws nothing.
    int row = GaugeSlots[GaugeSlotBossPhase].row;
    if (row == 2) DrawSummonLimb(v, e, boss);
    else if (row == 0) DrawSummonSerpent(v, e, index, boss);
}

void DrawEnemies()
{
    EnemyView v;
    v.shake = GetScreenShakeOffset();
    v.cameraX = WholePixels(CameraX);
    v.cameraY = WholePixels(CameraY);
    // The loop never passes the record array, even if EnemyCapacity is larger.
    int capacity = EnemyCapacity < EnemyRecordCount ? EnemyCapacity : EnemyRecordCount;
    for (int i = 0; i < capacity; i++) {
        EnemyRecord& e = EnemyRecords[i];
        if (e.state == EnemyStateFree || e.hidden) continue;
        RecordTint(e, i, v);
        uint8_t action = e.action;
        if (const auto draw = EnemyModule(e.typeId).draw) draw(v, e, i);
        // The reset is needed because RecordTint, the grab tint and the auras leave their tint
        // set.
        SetDrawTint(255, 255, 255);
        e.drawnAction = e.action;
        e.action = action;
        SetClipRect(0, 0, 800, 450);
    }
}
