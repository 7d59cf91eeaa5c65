// The player in the actors layer: the dash streak and the skill aim, then (unless the body is
// hidden) the after-images, the hit-window glow, the body with its glows, the auras and the
// electric crackle.
#include "core/resources.h"
#include "platform/graphics.h"
#include "player/player.h"
#include "render/frame_passes.h"
#include "render/layer_drawing.h"
#include "render/render.h"
#include "render/world_drawing.h"
#include "stage/stage.h"
#include "stage/story/story.h"

namespace {

// One picture of the player: the cell of an action with its frame-table row, at a world point.
struct BodyPicture {
    // Looked up against PlayerMotionActionCount for the image but against PlayerActionCount for
    // the frame row, so each lookup checks its own bound.
    int action;
    // Column in both tables, valid from 0 to ActionFrameCount - 1; the after-images take it from
    // poseHistory.
    int cell;
    // World coordinates: ScreenX and ScreenY turn them into screen pixels.
    float x;
    float y;
};

// Out of range it gives the cell {-1, 0, 0}, and callers draw with whatever handle comes back.
ImageCell BodyImage(const BodyPicture& b)
{
    if (b.action < 0 || b.action >= PlayerMotionActionCount || b.cell < 0 || b.cell >= ActionFrameCount)
        return {-1, 0, 0};
    return PlayerMotionImages[b.action][b.cell];
}

// Null when out of range; the pivot draws then draw nothing, while DrawTurned never reads a row.
const FrameRow* BodyRow(const PlayerRecord& p, const BodyPicture& b)
{
    if (b.action < 0 || b.action >= PlayerActionCount || b.cell < 0 || b.cell >= ActionFrameCount) return nullptr;
    return &p.PlayerFrameTable[b.action][b.cell];
}

int ScreenX(float x)
{
    // The point and the camera are rounded to whole pixels separately, so the same world point
    // always lands on the same whole-pixel offset from the camera.
    return WholePixels(x) - WholePixels(CameraX);
}

int ScreenY(float y, int shake)
{
    // The shake is added after rounding and only vertically.
    return WholePixels(y) - WholePixels(CameraY) + shake;
}

// The dash picture turns about its centre by the dash angle; facing right it is mirrored.
void DrawTurned(const PlayerRecord& p, const BodyPicture& b, int shake, double scale, int angle)
{
    // Angles run 720 to a turn, as the % 720 wrapping in this file shows; the two facings differ
    // by 360, half a turn. Angle 90 gives 630 facing 0 and 270 otherwise.
    double radians = p.facing == 0 ? HalfDegreeRadians(720 - angle) : HalfDegreeRadians(360 - angle);
    // The centre sits 12 px above the body point, the same lift the auras and the crackle use.
    DrawImageRotated(ScreenX(b.x), ScreenY(b.y - 12, shake), scale, radians, BodyImage(b).handle, 1, p.facing == 0);
}

// The motion pictures face left: a player facing right is drawn mirrored, the pivot mirrored
// inside the cell.
void DrawAtPivot(const PlayerRecord& p, const BodyPicture& b, int shake)
{
    const FrameRow* row = BodyRow(p, b);
    if (!row) return;
    // Subtracting pivotY puts the pivot row on the body point.
    int x = ScreenX(b.x), y = ScreenY(b.y, shake) - row->pivotY;
    int image = BodyImage(b).handle;
    // Mirrored, the pivot lies cellWidth - pivotX from the left edge. With cellWidth 64 and pivotX
    // 20 the left edge is x - 44, which puts the pivot back on x.
    if (p.facing == 0) DrawImageMirrored(x + row->pivotX - row->cellWidth, y, image, 1);
    else DrawImage(x - row->pivotX, y, image, 1);
}

void DrawScaledAtPivot(const PlayerRecord& p, const BodyPicture& b, int shake, double scale)
{
    const FrameRow* row = BodyRow(p, b);
    if (!row) return;
    // The same mirrored pivot, handed to the pivoted draw so the scaling also happens about it.
    int pivotX = p.facing == 0 ? row->cellWidth - row->pivotX : row->pivotX;
    DrawImagePivoted(ScreenX(b.x), ScreenY(b.y, shake), pivotX, row->pivotY, scale, 0.0, BodyImage(b).handle, 1,
                     p.facing == 0);
}

void DrawDashStreak(const PlayerRecord& p, int shake)
{
    // Only for the dash of kind 7 with jumpf set.
    if (p.state != PlayerStateDash || p.dashKind != 7 || !p.jumpf) return;
    // Additive fade-in over the first four frames: time 0, 1, 2, 3 give alpha 0, 63, 127, 191;
    // from time 4 it is drawn opaque without blending.
    if (p.time < 4) SetBlendMode(BlendAdd, p.time * 255 / 4);
    else SetBlendMode(BlendNone, 255);
    // Three cells, each held for 4 frames of G_TIME, drawn 58 px below the player's point.
    DrawRotatedAtWorld(0, SheetCell(Sheet_p_ef_22, (G_TIME / 4) % 3), 1, (int)p.x, (int)p.y + 58 + shake, 1, 1.0, 0.0);
}

// The beam skills lay a thin red line 1,200 px long from the aim point along the aim.
void DrawSkillAim(const PlayerRecord& p, int shake)
{
    if (!p.skillStance || p.skill == 61) return;
    // The wrapped aim indexes CosTable and NegSinTable.
    int aim = WrapHalfDegree(p.KRAD);
    if (p.skill == 64 || p.skill == 65) {
        SetDrawTint(255, 8, 0);
        SetBlendMode(BlendAdd, 64);
        // The centre is placed 600 px out along the aim, so the 1,200 px quad starts at the aim
        // point. It is 4 px wide and cycles 8 cells, each held for 2 frames.
        DrawRotatedQuad((aim + 180) % 720, SheetCell(Sheet_spef_00, (G_TIME / 2) % 8), p.aimX + 600 * CosTable[aim],
                        p.aimY + 600 * NegSinTable[aim] + (float)shake, 4, 1200, 0, 1);
        ResetTint();
    }
    // The marker at the aim point is drawn for every stance except skill 61. Aim 0 gives (0 + 540)
    // % 720 = 540, and 720 - 540 = 180.
    SetBlendMode(BlendAlpha, 255);
    DrawImageRotated((int)p.aimX - (int)CameraX, (int)p.aimY - (int)CameraY + shake, 1.0,
                     HalfDegreeRadians(720 - (aim + 540) % 720), SheetImage(Sheet_p_ef_19, (G_TIME / 4) % 3), 1, 0);
}

void DrawAfterImages(const PlayerRecord& p, int shake)
{
    // The first test relies on the state values from Attack through Dash being consecutive.
    int trail = (p.state >= PlayerStateAttack && p.state <= PlayerStateDash) || p.trailAlways ||
                (p.flying && p.state < PlayerStateKnockedDown);
    if (!trail) return;
    // Red behind a dash, pale blue for every other trail.
    if (p.state == PlayerStateDash) SetDrawTint(255, 48, 48);
    else SetDrawTint(160, 192, 255);
    for (int k = 0; k < 8; k++) {
        // Entries 31, 27, ..., 3, so the history arrays must hold at least 32 entries.
        int entry = 31 - 4 * k;
        BodyPicture b = {p.actionHistory[entry], p.poseHistory[entry], p.px[entry], p.py[entry]};
        // Alpha climbs from 3 at entry 31 to 87 at entry 3, and the lower entries are drawn later,
        // on top.
        SetBlendMode(BlendAlpha, 3 + 12 * k);
        // Stored PBST pictures are turned by the current flightAngle, not the angle they had at
        // the time.
        if (b.action == PlayerActionPBST) DrawTurned(p, b, shake, 1.0, p.flightAngle);
        else DrawAtPivot(p, b, shake);
    }
    ResetTint();
}

// The halo of the hit window: four growing copies, the smallest strongest, pulsing every 2 frames.
void DrawHitWindowGlow(const PlayerRecord& p, const BodyPicture& body, int shake)
{
    // Only while switchBonusTime is positive.
    if (p.switchBonusTime <= 0) return;
    SetDrawTint(255, 48, 48);
    // n flips between 0 and 1 every 2 real frames, so the halo swells and shrinks.
    int n = (RealFrameCount / 2) % 2;
    for (int k = 4; k >= 1; k--) {
        SetBlendMode(BlendAdd, 16 * (5 - k));
        // The largest copy comes first, at k = 4: alpha 16, scale 1.4 (1.6 when n is 1). The last,
        // at k = 1, has alpha 64 and scale 1.1 (1.15).
        double scale = 1 + k * (0.1 + 0.05 * n);
        if (body.action == PlayerActionPBST) DrawTurned(p, body, shake, scale, p.flightAngle);
        else DrawScaledAtPivot(p, body, shake, scale);
    }
    ResetTint();
}

void DrawBodyPicture(const PlayerRecord& p, const BodyPicture& body, int shake)
{
    // A knocked-down player with jumpf set, no stun and a knockKind other than 4 turns by
    // flightAngle like the PBST picture.
    int tumbling = p.state >= PlayerStateKnockedDown && p.jumpf && p.stun == 0 && p.knockKind != 4;
    if (body.action == PlayerActionPBST || tumbling) DrawTurned(p, body, shake, 1.0, p.flightAngle);
    else DrawAtPivot(p, body, shake);
}

void DrawBody(const PlayerRecord& p, const BodyPicture& body, int shake, int grabHold)
{
    // While CrackleTimer runs, every fourth frame draws the body at alpha 192, which makes it
    // flicker. In the editor outside test play it is drawn faint.
    if (CrackleTimer > 0 && G_TIME % 4 == 0) SetBlendMode(BlendAlpha, 192);
    else if (SceneNumber == SceneStageEditor && !EditorTestPlay) SetBlendMode(BlendAlpha, 32);
    else SetBlendMode(BlendNone, 255);
    // A black tint turns the body into a silhouette; it is reset before the glows so they keep
    // their own colours.
    if (grabHold) SetDrawTint(0, 0, 0);
    DrawBodyPicture(p, body, shake);
    ResetTint();
    // 8 half-degrees a frame is one cycle every 90 frames. At pulse 1 the red layer's alpha is 240
    // and the violet's 144; at pulse -1 they are 80 and 48.
    float pulse = NegSinTable[WrapHalfDegree(8 * G_TIME)];
    // The power-up glow disappears once LIFE reaches 0.
    if (p.attackPowerUp > 0 && p.LIFE > 0) {
        SetDrawTint(255, 0, 0);
        SetBlendMode(BlendAdd, (int)(160 + 80 * pulse));
        DrawBodyPicture(p, body, shake);
    }
    if (p.violetGlow > 0) {
        SetDrawTint(144, 0, 128);
        SetBlendMode(BlendAlpha, (int)(96 + 48 * pulse));
        DrawBodyPicture(p, body, shake);
    }
    ResetTint();
}

// Two squares tilted to either side of the player, spinning about their centres.
void DrawSpinningPair(const PlayerRecord& p, int shake, float halfSize, int spinPerFrame)
{
    ImageCell image = SheetCell(Sheet_p_ef_02, 0);
    int spin = WrapHalfDegree(spinPerFrame * G_TIME);
    // Tilts of 90 and 270 put the two squares on either side. Both spin by angleC, 12 px above the
    // body point, in world coordinates.
    DrawProjectedSquare(p.x, p.y - 12, shake, halfSize, 0, 90, spin, 0, 0, image);
    DrawProjectedSquare(p.x, p.y - 12, shake, halfSize, 0, 270, spin, 0, 0, image);
}

int TargetAuraShows(const PlayerRecord& p)
{
    // State below 6, not airborne, meter at 100 or more, and either a gimmick target or a skill
    // gauge of 500 or more.
    return p.targetTouch && !p.jumpf && p.state < 6 && PlayerMeter >= 100 &&
           (p.targetIsGimmick == 1 || SkillGauge >= 500);
}

void DrawTargetAura(const PlayerRecord& p, int shake)
{
    if (TargetAuraShows(p)) {
        SetDrawTint(255, 32, 0);
        SetBlendMode(BlendAdd, 255);
        // A full-strength inner pair at half size 172 and a fainter outer pair at 258. Both spin
        // 20 half-degrees a frame, one turn every 36 frames.
        DrawSpinningPair(p, shake, 172, 20);
        SetBlendMode(BlendAdd, 108);
        DrawSpinningPair(p, shake, 258, 20);
        ResetTint();
        SetBlendMode(BlendNone, 255);
        // The sign's cell steps every 2 frames of touch and stops at 5: touch time 7 gives 3, and
        // 10 or more gives 5.
        int cell = p.targetTouchTime / 2 < 5 ? p.targetTouchTime / 2 : 5;
        DrawRotatedAtWorld(0, SheetCell(Sheet_emo01, cell), 1, (int)p.x, (int)(p.y - 68) + shake, 1, 0.75, 0.0);
        // While the target aura shows, the letterbox glow below is not drawn.
        return;
    }
    if (LetterboxHeight == 0) return;
    // During stage clear the glow grows with the letterbox; otherwise it fades as the letterbox
    // grows. Height 24 gives alpha 12 at clear and 0 otherwise, and height 12 gives 6 either way.
    float f = StageClearTimer > 0 ? LetterboxHeight / 24.0f : (24 - LetterboxHeight) / 24.0f;
    SetBlendMode(BlendAdd, (int)(12 * f));
    DrawSpinningPair(p, shake, 168, 8);
}

// The ring aura's colour tells the player's life at a glance.
void SetLifeTint(int life)
{
    // Below 100 red, 100 to 249 orange, 250 to 399 yellow, 400 and up green.
    if (life < 100) SetDrawTint(255, 16, 16);
    else if (life < 250) SetDrawTint(255, 118, 0);
    else if (life < 400) SetDrawTint(224, 222, 0);
    else SetDrawTint(0, 255, 0);
}

void DrawRingAura(const PlayerRecord& p, int shake)
{
    int timer = p.ringAuraTimer;
    if (p.ringAura) {
        SetBlendMode(BlendAdd, 48);
    } else if (timer >= 630 && timer <= 659 && StageClearTimer == 0 && ScenarioPart != 3) {
        SetBlendMode(BlendAdd, (660 - timer) * 48 / 30);
    } else {
        return;
    }
    SetLifeTint(p.LIFE);
    // The half size grows 2.5 px a frame past 630, so timer 659 gives 272.5; up to 630 it stays
    // 200.
    float half = 200 + (timer > 630 ? 2.5f * (float)(timer - 630) : 0.0f);
    int turn = WrapHalfDegree(2 * G_TIME);
    // The violet glow adds a jitter of -8 to +7 half-degrees.
    if (p.violetGlow > 0) turn = WrapHalfDegree(turn + (RealFrameCount * 37) % 16 - 8);
    DrawProjectedSquare(p.x, p.y - 12, shake, half, turn, 0, 0, 0, 0, SheetCell(Sheet_p_ef_18, 0));
    ResetTint();
}

// The crackle's strength is the larger of the escape and crackle counts, full from 32.
void DrawCrackle(const PlayerRecord& p, int shake)
{
    if (p.escape == 0 && CrackleTimer <= 0) return;
    // The larger of the two counts, capped at 32.
    int e = p.escape > CrackleTimer ? p.escape : CrackleTimer;
    if (p.escape >= 32 || CrackleTimer >= 32) e = 32;
    ImageCell image = SheetCell(Sheet_p_ef_47, 0);
    float cx = p.x, cy = p.y - 12 + (float)shake;
    SetDrawTint(128, 192, 255);
    SetBlendMode(BlendMultiplyMasked, 36);
    // At e = 32 the strips span 112 to 128, 108 to 132 and 112 to 128, with 25, 21 and 32 pieces.
    // Each strip spins at its own rate: 171, 64 and 37 half-degrees a frame.
    DrawJitterStrip(cx, cy, (float)(120 - e * 8 / 32), (float)(120 + e * 8 / 32), WrapHalfDegree(171 * G_TIME), 1.0f,
                    image, 1, (int)(e / 1.25));
    SetDrawTint(96, 160, 255);
    SetBlendMode(BlendAdd, 56);
    DrawJitterStrip(cx, cy, (float)(120 - e * 12 / 32), (float)(120 + e * 12 / 32), WrapHalfDegree(64 * G_TIME), 1.0f,
                    image, 1, (int)(e / 1.5));
    SetBlendMode(BlendAdd, 28);
    DrawJitterStrip(cx, cy, (float)(120 - e * 8 / 32), (float)(120 + e * 8 / 32), WrapHalfDegree(37 * G_TIME), 1.0f,
                    image, 1, e);
    ResetTint();
}

}   // namespace

// The pose may rewrite the action for good, but the frame only for this drawing: the logic
// never sees the pose's frame.
void DrawPlayerLayer(int shake, int grabHold)
{
    // A reference, because the player's frame field is written back below.
    PlayerRecord& p = Player;
    // The streak and the aim are drawn even when the body is hidden.
    DrawDashStreak(p, shake);
    DrawSkillAim(p, shake);
    if (p.hidden) return;
    // Saved before SelectPlayerPose and restored only after every body picture, before the
    // crackle.
    uint8_t frame = p.frame;
    uint8_t pose = SelectPlayerPose(p);
    // The clip ends 480 world px down, converted to screen rows by subtracting CameraY.
    if (p.clipToFloor) SetClipRect(0, 0, 800, 480 - (int)CameraY);
    DrawAfterImages(p, shake);
    BodyPicture body = {p.action, pose, p.x, p.y};
    DrawHitWindowGlow(p, body, shake);
    DrawBody(p, body, shake, grabHold);
    DrawTargetAura(p, shake);
    DrawRingAura(p, shake);
    // Reset to the full 800 x 450 screen whether or not a floor clip was set.
    SetClipRect(0, 0, 800, 450);
    p.frame = frame;
    DrawCrackle(p, shake);
}
