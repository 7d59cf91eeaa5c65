// The drawing of the player's attack objects by kind. Only some kinds have a picture of their own:
// the sweeps of the charged and aerial moves, the spells' blades, beams, doubles and drops, and the
// skill shots. The others (the impacts, the S1 bursts, the invisible hit boxes of the swings) show
// only through the effects their creation and motion spawn, so they draw nothing here.
#include "player/attack_object_drawing.h"
#include <numbers>
#include "render/layer_drawing.h"
#include "render/render.h"
#include "render/world_drawing.h"
#include "stage/stage.h"

ObjectDrawState BeginObjectDrawing(const ShotRecord& object)
{
    SetBilinearDrawMode();
    ObjectDrawState d;
    d.shake = GetScreenShakeOffset();
    bool slowed = SlowMotion > 0;
    d.t = (float)object.age + (slowed ? 0.25f * (float)SlowMotionPhase : 0.0f);
    d.flicker = slowed ? SlowMotionPhase / 2 : (object.age % 4 + 4) % 4 / 2;
    d.cameraX = WholePixels(CameraX);
    d.cameraY = WholePixels(CameraY);
    return d;
}

int ObjectScreenX(const ObjectDrawState& d, const ShotRecord& object)
{
    return WholePixels(object.x) - d.cameraX;
}

int ObjectScreenY(const ObjectDrawState& d, const ShotRecord& object)
{
    return WholePixels(object.y) - d.cameraY + d.shake;
}

int HistoryScreenX(const ObjectDrawState& d, const ShotRecord& object, int entry)
{
    return object.xHistory[entry] - d.cameraX;
}

int HistoryScreenY(const ObjectDrawState& d, const ShotRecord& object, int entry)
{
    return object.yHistory[entry] - d.cameraY + d.shake;
}

double HeadingRadians(int heading)
{
    return (HalfDegreeTurn - WrapHalfDegree(heading)) * std::numbers::pi / 360.0;
}

double SpinRadians(int halfDegrees)
{
    return WrapHalfDegree(halfDegrees) * std::numbers::pi / 360.0;
}

float SizePulseTerm(const ShotRecord& object)
{
    return 0.1f * (float)(1 - 2 * object.facing) * CosTable[WrapHalfDegree(object.param)];
}

int ThreeCellFrame(const ShotRecord& object, int n)
{
    return (object.age / n % 3 + 3) % 3;
}

void DrawObjectQuad(const ShotRecord& object, const ObjectDrawState& d, int heading, ImageCell image, float w,
                    float h, int reversed)
{
    DrawRotatedQuad(WrapHalfDegree(heading), image, (float)WholePixels(object.x), (float)(WholePixels(object.y) + d.shake), w,
                    h, reversed, 1);
}

void DrawHistoryQuad(const ShotRecord& object, const ObjectDrawState& d, int entry, ImageCell image, float w,
                     float h, int reversed)
{
    DrawRotatedQuad(object.angleHistory[entry], image, (float)object.xHistory[entry],
                    (float)(object.yHistory[entry] + d.shake), w, h, reversed, 1);
}

namespace {

const uint8_t SweepAfterAlpha[4] = {128, 96, 64, 32};

// The orbiting flames of A3 and A3C: two red after-images of the reticle flame, then the flame
// itself. The A3C carrier (active 2) is not seen.
void DrawA3Flame(const ShotRecord& object, const ObjectDrawState& d)
{
    if (object.active == 2) return;
    static const uint8_t alpha[2] = {128, 64};
    int image = SheetImage(Sheet_p_ef_19, ThreeCellFrame(object, 4));
    SetDrawTint(255, 24, 0);
    DrawAfterImages(object, alpha, 2, 2, [&](int, int entry) {
        DrawImageRotated(HistoryScreenX(d, object, entry), HistoryScreenY(d, object, entry), 1, 0, image, 1, 0);
    });
    ResetTint();
    SetBlendMode(BlendNone, 255);
    DrawImageRotated(ObjectScreenX(d, object), ObjectScreenY(d, object), 1, 0, image, 1, 0);
}

// The sweeps of A4, JA3, AD2, JAD2 and their charged forms: a red trail and the arc turned to the
// sweep's heading. The arc picture is offset by half a turn per row of the sweep; the rising
// sweeps of AD2 and AD2C facing left mirror it instead. The charged sweeps glow red once more.
void DrawSweep(const ShotRecord& object, const ObjectDrawState& d)
{
    int row = (object.param % 3 + 3) % 3;
    int offset = 360 - 360 * row;
    double scale = object.param == 5 ? 1.5 : 1;
    int mirror = 0;
    if ((object.param == 5 || object.param == 2) && object.facing == 1) {
        offset = 0;
        mirror = 1;
    }
    int image = SheetImage(Sheet_p_ef_21, ThreeCellFrame(object, 4));
    SetDrawTint(255, 24, 0);
    DrawAfterImages(object, SweepAfterAlpha, 4, 1, [&](int, int entry) {
        DrawImageRotated(HistoryScreenX(d, object, entry), HistoryScreenY(d, object, entry), scale,
                         HeadingRadians(object.angleHistory[entry] + offset), image, 1, mirror);
    });
    ResetTint();
    SetBlendMode(BlendNone, 255);
    int x = ObjectScreenX(d, object), y = ObjectScreenY(d, object);
    double heading = HeadingRadians(object.angle + offset);
    DrawImageRotated(x, y, scale, heading, image, 1, mirror);
    if (object.param == 3 || object.param == 4) {
        SetDrawTint(255, 0, 0);
        SetBlendMode(BlendAdd, 224);
        DrawImageRotated(x, y, scale, heading, image, 1, mirror);
        ResetTint();
    }
}

// A2C and A3_2C: the spinning cut, mirrored with the player's facing at the spawn, 2 px above.
void DrawSpinCut(const ShotRecord& object, const ObjectDrawState& d)
{
    SetBlendMode(BlendNone, 255);
    DrawImageRotated(ObjectScreenX(d, object), ObjectScreenY(d, object) - 2, 1, 0,
                     SheetImage(Sheet_p_ef_54, ThreeCellFrame(object, 2)), 1, object.facing == 1);
}

// JAD2C: the downward sweep, half a turn round and 32 px above its point, with its red trail.
void DrawJAD2CSweep(const ShotRecord& object, const ObjectDrawState& d)
{
    int image = SheetImage(Sheet_p_ef_21, ThreeCellFrame(object, 4));
    SetDrawTint(255, 24, 0);
    DrawAfterImages(object, SweepAfterAlpha, 4, 1, [&](int, int entry) {
        DrawImageRotated(HistoryScreenX(d, object, entry), HistoryScreenY(d, object, entry) - 32, 1.5,
                         HeadingRadians(object.angleHistory[entry] + 540), image, 1, 0);
    });
    ResetTint();
    SetBlendMode(BlendNone, 255);
    DrawImageRotated(ObjectScreenX(d, object), ObjectScreenY(d, object) - 32, 1.5, HeadingRadians(object.angle + 540),
                     image, 1, 0);
}

// S2 and S12: a blade that darkens, then lights, what it crosses; param grows it.
void DrawSpellBlade(const ShotRecord& object, const ObjectDrawState& d)
{
    int x = ObjectScreenX(d, object), y = ObjectScreenY(d, object);
    double scale = 0.7 + 0.05 * object.param;
    double heading = HeadingRadians(object.angle);
    int image = SheetImage(Sheet_p_ef_49, 0);
    SetBlendMode(BlendMultiplyMasked, 80);
    DrawImageRotated(x, y, scale, heading, image, 1, 0);
    SetBlendMode(BlendAdd, 255);
    DrawImageRotated(x, y, scale, heading, image, 1, 0);
}

// S3: while charging, a wide thin flash that narrows and thickens over 8 ticks, then the held
// flame; once released, a beam from beyond the object back to the middle between it and the
// player.
void DrawS3Beam(const ShotRecord& object, const ObjectDrawState& d)
{
    int f = object.facing;
    if (object.active == 2) {
        ImageCell image = SheetCell(Sheet_p_ef_21, ThreeCellFrame(object, 4));
        int heading = object.angle + 540;
        if (object.age < 8) {
            SetBlendMode(BlendAlpha, (int)(255 * d.t / 8));
            DrawObjectQuad(object, d, heading, image, 64 * (8 - d.t) + 112, 13 * d.t, 0);
        } else {
            SetBlendMode(BlendNone, 255);
            DrawImageRotated(ObjectScreenX(d, object), ObjectScreenY(d, object), 1, HeadingRadians(heading),
                             image.handle, 1, 0);
        }
        return;
    }
    if (object.active != 1) return;
    SetBlendMode(BlendAlpha, 255);
    int beamY = WholePixels(object.y) + d.shake;
    float ax = (float)(WholePixels(object.x) + 64 - 128 * f);
    float bx = (float)(WholePixels(object.x + Player.x) / 2 + 128 * f - 64);
    DrawBeamBetween(ax, (float)beamY, bx, (float)beamY, 160, 360 * f, SheetCell(Sheet_p_ef_50, 0), 0);
}

// S7: the wave, while it can hit: a dark band under a bright one.
void DrawS7Wave(const ShotRecord& object, const ObjectDrawState& d)
{
    if (object.active != 1) return;
    SetBlendMode(BlendMultiplyMasked, 80);
    DrawObjectQuad(object, d, object.angle, SheetCell(Sheet_p_ef_44, 0), 256, 96, 0);
    SetBlendMode(BlendAdd, 255);
    DrawObjectQuad(object, d, object.angle, SheetCell(Sheet_p_ef_43, 0), 256, 96, 0);
}

// The player's jump picture as the player's own body is drawn: the pictures face left, so while
// the live player faces right it is mirrored, the pivot mirrored inside the cell. The doubles
// follow the live player's facing, not the one they were spawned with.
void DrawPlayerDouble(const ShotRecord& object, const ObjectDrawState& d, int cell, int rise)
{
    ImageCell picture = PlayerMotionImages[PlayerActionPJMP][cell];
    const FrameRow& row = Player.PlayerFrameTable[PlayerActionPJMP][cell];
    float x = (float)WholePixels(object.x);
    float y = (float)(WholePixels(object.y) - rise - row.pivotY + d.shake);
    if (Player.facing == 1) DrawImageAtWorld(picture, x - row.pivotX, y, 1);
    else DrawMirroredAtWorld(picture, x + row.pivotX - row.cellWidth, y);
}

// S11: a double of the player in mid-air, lit red.
void DrawS11Double(const ShotRecord& object, const ObjectDrawState& d)
{
    int cell = object.age / 3 % 3 + 3;
    SetBlendMode(BlendNone, 255);
    DrawPlayerDouble(object, d, cell, 0);
    SetDrawTint(255, 0, 0);
    SetBlendMode(BlendAdd, 128);
    DrawPlayerDouble(object, d, cell, 0);
    ResetTint();
}

// S4: the shard's streak, a ribbon along its last 16 points that thins to nothing over 8 ticks.
void DrawS4Streak(const ShotRecord& object, const ObjectDrawState& d)
{
    SetBlendMode(BlendAlpha, 255);
    if (object.age < 4 || object.age >= 12) return;
    float u = d.t - 4;
    float halfWidth = 38 - 4.75f * u;
    DrawTrailRibbon16(object, d.shake, (int)(halfWidth > 0 ? halfWidth : 0), SheetCell(Sheet_p_ef_50, 0));
}

// Skill 55: a reversed streak that grows; its glow turns red from age 4.
void DrawSkill55Streak(const ShotRecord& object, const ObjectDrawState& d)
{
    float s = 1 + SizePulseTerm(object);
    float w = s * (64 + 16 * d.t), h = 64 * s;
    SetBlendMode(BlendMultiplyMasked, 160 + 64 * d.flicker);
    DrawObjectQuad(object, d, object.angle, SheetCell(Sheet_p_ef_46, 0), w, h, 1);
    int fade = 255 * (4 - object.age);
    fade = fade < 0 ? 0 : fade > 255 ? 255 : fade;
    SetDrawTint(255, fade, fade);
    SetBlendMode(BlendAdd, 16 * (14 + d.flicker));
    DrawObjectQuad(object, d, object.angle, SheetCell(Sheet_p_ef_45, 0), w, h, 1);
    ResetTint();
}

// Skill 56, the orb: it pulses every second tick and is drawn at its random turn (work).
void DrawOrb(const ShotRecord& object, const ObjectDrawState& d)
{
    int x = ObjectScreenX(d, object), y = ObjectScreenY(d, object);
    double scale = 0.3 + 0.05 * (object.age / 2 % 2 != 0);
    double heading = HeadingRadians(object.work);
    SetBlendMode(BlendMultiplyMasked, 128 + 48 * d.flicker);
    DrawImageRotated(x, y, scale, heading, SheetImage(Sheet_p_ef_01, 0), 1, 0);
    SetBlendMode(BlendAdd, 16 * (14 + d.flicker));
    DrawImageRotated(x, y, scale, heading, SheetImage(Sheet_p_ef_13, 0), 1, 0);
}

// Skills 67 and 68: a spinning ember with an orange trail and a spark on its heading; the bomb's
// fuse blinks over its last ticks. Once exploded the burst is all effects.
void DrawBomb(const ShotRecord& object, const ObjectDrawState& d)
{
    if (object.param == 1) return;
    static const uint8_t alpha[4] = {64, 48, 32, 16};
    int ember = SheetImage(Sheet_p_ef_07, 0);
    SetDrawTint(255, 48, 0);
    DrawAfterImages(object, alpha, 4, 1, [&](int j, int entry) {
        DrawImageRotated(HistoryScreenX(d, object, entry), HistoryScreenY(d, object, entry), 0.5,
                         SpinRadians(24 * (object.age - j - 1)), ember, 1, 0);
    });
    int x = ObjectScreenX(d, object), y = ObjectScreenY(d, object);
    double spin = SpinRadians(24 * object.age);
    SetBlendMode(BlendMultiplyMasked, 160 + 64 * d.flicker);
    DrawImageRotated(x, y, 0.5, spin, ember, 1, 0);
    if (object.kind == AttackKindSkill67 && object.age > 96 && object.age / 2 % 3 == 1) SetDrawTint(255, 224, 224);
    SetBlendMode(BlendAdd, 16 * (12 + d.flicker));
    DrawImageRotated(x, y, 0.5, spin, ember, 1, 0);
    ResetTint();
    DrawImageRotated(x, y, 0.1, HeadingRadians(object.angle), SheetImage(Sheet_p_ef_07, 1), 1, 0);
}

// S11's drop: the player's double rides 48 px above a falling flame that trails red copies, and
// lights up once it lands. The second drop is the double alone.
void DrawDrop(const ShotRecord& object, const ObjectDrawState& d)
{
    int cell = object.age / 3 % 3 + 8;
    SetBlendMode(BlendNone, 255);
    if (object.active == 3) {
        DrawPlayerDouble(object, d, cell, 0);
        return;
    }
    DrawPlayerDouble(object, d, cell, 48);
    SetDrawTint(255, 0, 0);
    DrawAfterImages(object, SweepAfterAlpha, 4, 1, [&](int j, int entry) {
        int flame = SheetImage(Sheet_p_ef_62, (object.age - j - 1) / 4 % 3);
        DrawImageRotated(HistoryScreenX(d, object, entry), HistoryScreenY(d, object, entry), 1.5, 0, flame, 1, 0);
    });
    ResetTint();
    SetBlendMode(object.active == 1 ? BlendAlpha : BlendAdd, 255);
    DrawImageRotated(ObjectScreenX(d, object), ObjectScreenY(d, object), 1.5, 0,
                     SheetImage(Sheet_p_ef_62, ThreeCellFrame(object, 4)), 1, 0);
}

}  // namespace

void DrawPlayerAttackObject(ShotRecord& object)
{
    ObjectDrawState d = BeginObjectDrawing(object);
    if (DrawSkillShot(object, d)) return;
    switch (object.kind) {
    case AttackKindA3:
    case AttackKindA3C:
        DrawA3Flame(object, d);
        break;
    case AttackKindJAD2:
    case AttackKindSweep:
        DrawSweep(object, d);
        break;
    case AttackKindA2C:
    case AttackKindA3_2C:
        DrawSpinCut(object, d);
        break;
    case AttackKindJAD2C:
        DrawJAD2CSweep(object, d);
        break;
    case AttackKindS2:
    case AttackKindS12:
        DrawSpellBlade(object, d);
        break;
    case AttackKindS3:
        DrawS3Beam(object, d);
        break;
    case AttackKindS7:
        DrawS7Wave(object, d);
        break;
    case AttackKindS11:
        DrawS11Double(object, d);
        break;
    case AttackKindS4Shard:
        DrawS4Streak(object, d);
        break;
    case AttackKindSkill55:
        DrawSkill55Streak(object, d);
        break;
    case AttackKindSkill56:
        DrawOrb(object, d);
        break;
    case AttackKindSkill67:
    case AttackKindSkill68:
        DrawBomb(object, d);
        break;
    case AttackKindS11Drop:
        DrawDrop(object, d);
        break;
    default:   // seen only through their effects, or never
        break;
    }
}
