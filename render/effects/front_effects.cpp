// The front effect layer: every live record of the front range by its type, over the actors and
// their shots and under the screen effects. It only draws.
#include <cmath>
#include "render/effects/effect_drawing.h"
#include "render/render.h"
#include "render/world_drawing.h"
#include "stage/stage.h"

namespace {

int Min(int a, int b)
{
    return a < b ? a : b;
}

// The motes that fly with the moves: their size swells and ebbs with a phase, and they always
// point straight down the screen.
void MovePhaseMote(const EffectDraw& d, double scale, double angle)
{
    EffectBlend(BlendAdd, d.L > 20 ? (d.l - 20) * 12 + 180 : 180);
    EffectSprite(d, EffectCell(Sheet_p_ef_05, 2), scale, angle);
    ResetEffectTint();
}

double MovePhaseScale(const EffectDraw& d, int phase, double swing, double base)
{
    return (Ns(phase) * swing + base) * ((24 - d.l) * 4 + 48) / 48;
}

// The weather of a special state, fading with its last 32 frames; from stage 6 on the falling
// motes stay without one, at full brightness.
void WeatherDraw(const EffectDraw& d)
{
    bool falling = d.e->type == EffectFallingMote;
    bool lateStage = StageNumber >= 6;
    if (!SpecialState.active && !(falling && lateStage)) return;
    double k = falling && lateStage ? 1.0 : WeatherFade();
    EffectBlend(BlendAdd, k * (falling ? 48 : 96));
    EffectSprite(d, EffectCell(Sheet_wheather_00, d.P % 2), 2, TurnedBy((d.A + (d.P / 2) * 360) % 720));
}

// Neighbouring records spin opposite ways.
void ShotFlareDraw(const EffectDraw& d)
{
    double k = 1 + Ns(d.P + 180) / 4;
    if (d.L < 12) k = k * d.l / 12;
    EffectBlend(BlendAdd, 192 * k);
    DrawCircleAtWorld(1, (int)(16 * k), ColorRed, (int)d.e->x, (int)d.e->y + d.s);
    int sign = d.i % 2 != 0 ? -1 : 1;
    int spin = 601 * d.i - (((d.A + 4 * d.L) * sign) % 720) + 720;
    EffectBlend(BlendAdd, 224 * k);
    EffectSprite(d, EffectCell(Sheet_e_ef_11, 0), (24 - d.l) * 0.01 + 0.75, ClockwiseBy(spin));
}

// The emotion balloons over the player (type 29) or an actor (type 42).
void EmotionBalloonDraw(const EffectDraw& d)
{
    float x, y;
    if (d.e->type == EffectEventFlash) {
        x = Player.x;
        y = Player.y;
    } else {
        const EnemyRecord* actor = EffectEnemy(d.A);
        if (!actor) return;
        x = actor->E_X;
        y = actor->E_Y;
    }
    if (d.P < 0 || d.P > Sheet_emo08 - Sheet_emo01) return;
    double k = (64 - d.l) / 4;
    int cell;
    if (d.P == 1) {
        cell = k > 2 ? (d.L / 4) % 5 + 3 : (int)k;
    } else {
        double top = d.P == 4 ? 3 : 5;
        cell = (int)(k < top ? k : top);
    }
    if (d.L < 9) EffectBlend(BlendAlpha, 255 * d.l / 8);
    else EffectBlend(BlendNone, 255);
    EffectSpriteAt(x, y - 68, d.s, EffectCell(Sheet_emo01 + d.P, cell), 0.75, 0);
}

// An echo grows and fades over the first frames, the picture then holds and blinks, and at the
// end it swells and fades.
void PlayerAuraDraw(const EffectDraw& d)
{
    ImageCell image = EffectCell(Sheet_status09, 0);
    float y = Player.y - 72;
    if (d.L < 17) {
        EffectBlend(BlendAdd, 4 * d.l);
        EffectSpriteAt(Player.x, y, d.s, image, (16 - d.L) * 0.05 + 1, 0);
        return;
    }
    EffectBlend(BlendNone, 255);
    EffectSpriteAt(Player.x, y, d.s, image, 1, 0);
    EffectBlend(BlendAdd, 32 * ((d.L / 2) % 2));
    EffectSpriteAt(Player.x, y, d.s, image, 1, 0);
    if (d.L >= 109) {
        EffectBlend(BlendAlpha, (d.l - 108) * 10);
        EffectSpriteAt(Player.x, y, d.s, image, (116 - d.L) * 0.4 + 1, 0);
    }
}

void AttackFlareDraw(const EffectDraw& d)
{
    double l = d.l;
    int L = d.L;
    if (d.P == 100) {
        EffectTint(255, 64, 0);
        double c = 16 * ((L / 2) % 2) + 192;
        EffectBlend(BlendAdd, L < 25 ? c * l / 24 : c);
        double reach = 64 - l;
        DrawStretchedAtWorld((int)(d.e->x - 800), (int)(d.e->y - 160 - reach), (int)(d.e->x + 800),
                             (int)(d.e->y + 160 + reach), EffectCell(Sheet_p_ef_32, 0), 1, 1);
        ResetEffectTint();
    }
    ImageCell image = EffectCell(Sheet_p_ef_52, 0);
    double size = d.P / 100.0;
    double k = (0.05 * ((L / 2) % 2) + (60 - l) * 0.005 + 1) * size;
    EffectBlend(BlendAlpha, L < 25 ? 160 * l / 24 : 160);
    EffectSprite(d, image, 1.1 * k, TurnedBy((int)(24 * l) % 720));
    if (L < 24) k = (0.98 * l * l / 576 + 0.2) * size;
    double spin = ClockwiseBy((int)(18 * l) % 720);
    EffectBlend(BlendAdd, L < 25 ? 224 * l / 24 : 224);
    EffectSprite(d, image, k, spin);
    if (L >= 53) {
        double z = l - 52;
        EffectBlend(BlendAdd, 64 * z / 12);
        EffectSprite(d, image, (2 - z * z * z / 1728) * size, spin);
    }
}

void MoveFlashDraw(const EffectDraw& d)
{
    if (d.L > 6) return;
    float x = Player.x + 12 - 24 * Player.facing;
    float y = Player.y - 8;
    ImageCell image = EffectCell(Sheet_e_ef_61, 0);
    EffectBlend(BlendAdd, 255);
    EffectTint(255, 0, 0);
    EffectSpriteAt(x, y, d.s, image, 1.05 * d.l, (double)d.P);
    ResetEffectTint();
    EffectBlend(BlendAdd, 128 + (int)(127 * (6 - d.l) / 6));
    EffectSpriteAt(x, y, d.s, image, d.l, (double)d.P);
}

void MoveGlowLongDraw(const EffectDraw& d)
{
    double l = d.l;
    if (d.L > 28) {
        EffectBlend(BlendAdd, 192);
        EffectTint(255, 16, 8);
        EffectSprite(d, EffectCell(Sheet_e_ef_61, 0), (l - 28) * 0.9 + 0.2, (double)d.P);
        ResetEffectTint();
    } else if (d.L <= 16) {
        int c = (int)(10 * l);
        EffectBlend(BlendAdd, 255 * l / 16);
        EffectTint(255, c, c);
        EffectSprite(d, EffectCell(Sheet_e_ef_47, 0), l / 16, 0);
        EffectSprite(d, EffectCell(Sheet_e_ef_52, 0), (17 - l) * 0.5 + 0.1, TurnedBy(d.P));
        ResetEffectTint();
    }
}

void RisingFlareDraw(const EffectDraw& d)
{
    double l = d.l;
    int L = d.L;
    ImageCell image = EffectCell(Sheet_p_ef_30, (24 - L) / 2);
    double s = (d.P % 100) * 0.015 + 0.2 + (24 - l) * 0.02;
    double turn = TurnedBy(d.A);
    double a1 = L >= 19 ? (24 - l) * 192 / 5 : L >= 13 ? 192 : 16 * l;
    double a2 = L >= 19 ? (24 - l) * 192 / 5 : L >= 9 ? 192 : 24 * l;
    EffectTint(224 * L / 24, 0, 192 * L / 24);
    EffectBlend(BlendAlpha, a1);
    EffectSprite(d, image, 1.02 * s, turn);
    EffectSprite(d, image, 1.02 * s, turn);
    EffectTint(12, 0, 8);
    EffectBlend(BlendAlpha, a2);
    EffectSprite(d, image, s, turn);
    EffectSprite(d, image, s, turn);
    ResetEffectTint();
}

void KavFlashDraw(const EffectDraw& d)
{
    double l = d.l;
    if (d.L < 8) {
        EffectBlend(BlendAdd, 255);
        EffectTint(192, 120 - (int)(114 * l / 8), 120 - (int)(120 * l / 8));
    } else {
        EffectBlend(BlendAdd, (16 - l) * 255);
        EffectTint(192, 6, 0);
    }
    EffectSprite(d, EffectCell(Sheet_e_ef_61, 0), l / 4, TurnedBy(d.A));
    EffectTint(255, 160 - (int)(148 * l * l / 256), 160 - (int)(160 * l * l / 256));
    double open = (16 - l) * (16 - l) * (16 - l) / 4096;
    EffectSprite(d, EffectCell(Sheet_p_ef_18, 0), (1 - open) * 1.6, TurnedBy(d.A));
    ResetEffectTint();
}

// The stage-1 boss's orbiting picture trails four purple after-images on the side it turns from.
void GolOrbitDraw(const EffectDraw& d)
{
    int facing = EnemyRecords[0].facing;
    ImageCell image = EffectCell(Sheet_e_ef_93, 0);
    if (d.P == 1 || d.L > 20) {
        int step = 32 * facing - 16;
        EffectTint(128, 0, 128);
        for (int j = 1; j <= 4; j++) {
            EffectBlend(BlendAlpha, 120 - 24 * j);
            EffectSprite(d, image, 1, TurnedBy((d.A + j * step + 720) % 720), facing);
        }
        ResetEffectTint();
    }
    EffectBlend(BlendNone, 255);
    EffectSprite(d, image, 1, TurnedBy(d.A), facing);
}

void KavShotBlinkFrontDraw(const EffectDraw& d)
{
    double scale = (8 - d.l) * 0.05 + 0.25;
    EffectTint(224, 192, 255);
    EffectBlend(BlendMultiplyMasked, 20 * d.l);
    EffectSprite(d, EffectCell(Sheet_p_ef_01, 0), scale, TurnedBy(d.P));
    EffectBlend(BlendAdd, 255 * d.l / 8);
    EffectSprite(d, EffectCell(Sheet_p_ef_13, 0), scale, TurnedBy(d.P));
    ResetEffectTint();
}

// A four-picture cut-in beside the player; black while a finishing hit holds the locked enemy.
void MoveGlowFrontDraw(const EffectDraw& d)
{
    int F = Player.facing;
    float x = Player.x + 100 - 200 * F;
    float y = Player.y - 92;
    const EnemyRecord* locked = EffectEnemy(LockedEnemy);
    if (locked && locked->state >= 9 && GlobalHitStop > 0) EffectTint(8, 0, 0);
    int L = d.L;
    double l = d.l;
    struct Shown {
        bool on;
        bool fading;
        double fade;
    };
    const Shown pictures[4] = {
        {L > 24, L <= 30, 255 * (l - 24) / 6},
        {L >= 20 && L <= 30, L < 28, 255 * (l - 19) / 8},
        {L >= 17 && L <= 27, L < 25, 255 * (l - 16) / 8},
        {L <= 24, L < 22, 255 * l / 21},
    };
    for (int k = 0; k < 4; k++) {
        if (!pictures[k].on) continue;
        if (pictures[k].fading) EffectBlend(BlendAdd, pictures[k].fade);
        else EffectBlend(BlendAlpha, 255);
        EffectSpriteAt(x, y, d.s, EffectCell(Sheet_p_ef_59, k), 1.25, 0, 1 - F);
    }
    ResetEffectTint();
}

void LockOnMarkDraw(const EffectDraw& d)
{
    const EnemyRecord* locked = EffectEnemy(LockedEnemy);
    if (d.L > 96 || !locked) return;
    EffectTint(255, 0, 0);
    EffectBlend(BlendAdd, 32 * d.b2 + 108);
    EffectSpriteAt(locked->E_X, locked->E_Y - 12, d.s, EffectCell(Sheet_e_ef_08, 0), (96 - d.l) * 0.1 + 0.1, 0);
    ResetEffectTint();
}

// Fixed on the screen: it takes neither the camera nor the shake.
void StageGlowDraw(const EffectDraw& d)
{
    int L = d.L;
    EffectBlend(BlendAlpha, L < 13 ? 128 * L / 12 : L <= 28 ? 128 : (32 - L) * 32);
    ImageCell image = EffectCell(Sheet_font_32, StageNumber == 5 ? 1 : 0);
    DrawImageRotated((int)d.e->x, (int)d.e->y, -Ns(4 * L), 1.3962634, image.handle, 1, 0);
}

void HoldDraw(const EffectDraw& d, int mirror)
{
    ImageCell image = EffectCell(Sheet_e_ef_72, 2);
    EffectBlend(BlendAlpha, 160);
    EffectSprite(d, image, 1, 0, mirror);
    EffectBlend(BlendAdd, (d.L % 16) * 24 / 16 + 8);
    EffectSprite(d, image, 1, 0, mirror);
}

double MoveFlareAlpha(const EffectDraw& d)
{
    return d.L < 16 ? 245 * d.l / 16 : 245;
}

}  // namespace

void DrawFrontEffects()
{
    int shake = GetScreenShakeOffset();
    SetSamplingMode(SamplingBilinear);
    for (int i = FrontLayerRange.first; i <= FrontLayerRange.last; i++) {
        const EffectRecord& e = Effects[i];
        if (e.active != 1 || e.chainHidden != 0) continue;
        EffectDraw d = MakeEffectDraw(i, shake);
        if (!DrawFrontSpriteType(d)) DrawFrontShapeType(d);
    }
}

bool DrawFrontSpriteType(const EffectDraw& d)
{
    double l = d.l;
    int L = d.L;
    int P = d.P;
    double turn = TurnedBy(d.A);
    switch (d.e->type) {
    case EffectAttackMote: {
        if (!EffectNear(d, 16)) break;
        int q = SlowMotion > 0 ? G_TIME * 4 + SlowMotionPhase : G_TIME;
        EffectBlend(BlendAdd, l * (160 + 24 * (q % 4)) / 16);
        DrawRectRotatedAtWorld(0, (int)d.e->y + d.s, EffectCell(Sheet_p_ef_11, 1), (int)d.e->x, 16, 16, 0.8, turn);
        break;
    }
    case EffectArcChip:
        DrawArcChip(d, Sheet_p_ef_23);
        break;
    case EffectShotArcChip:
        DrawArcChip(d, Sheet_e_ef_71);
        break;
    case EffectMoveMote: {
        if (!EffectNear(d, 64)) break;
        ImageCell image = EffectCell(Sheet_p_ef_30, (24 - L) / 2);
        double scale = (24 - l) * 0.02 + P * 0.01 + 0.2;
        EffectTint(255, 24, 0);
        EffectBlend(BlendAlpha, L < 9 ? 8 * l : 64);
        EffectSprite(d, image, scale, turn);
        EffectBlend(BlendAdd, L < 9 ? 6 * l : 48);
        EffectSprite(d, image, scale, turn);
        ResetEffectTint();
        break;
    }
    case EffectPuff:
        DrawPuff(d);
        break;
    case EffectMipFlash:
        EffectBlend(BlendNone, 255);
        EffectTint(255, 0, 64);
        EffectSprite(d, EffectCell(Sheet_p_ef_33, 0), (16 - l) * 0.2 + 0.1, 0);
        ResetEffectTint();
        break;
    case EffectBossOrbit: {
        ImageCell image = EffectCell(Sheet_p_ef_13, 0);
        double s = (0.25 * d.b2 + 0.25) * (L < 12 ? l / 12 : 1);
        EffectBlend(BlendAdd, L < 8 ? 24 * l : 192);
        EffectSprite(d, image, s, turn);
        EffectBlend(BlendAdd, L < 8 ? 6 * l : 48);
        EffectSprite(d, image, 2.5 * s, turn);
        break;
    }
    case EffectEnemyMark:
        DrawEnemyMark(d, 120);
        break;
    case EffectShotHitMote:
        if (!EffectNear(d, 64)) break;
        EffectBlend(BlendAdd, L < 13 ? 16 * l : 192);
        EffectSprite(d, EffectCell(Sheet_e_ef_19, (25 - L) % 25), (25 - l) * 0.01 + 0.5 + P * 0.02, turn, P % 2 != 0);
        break;
    case EffectRaxShotMote:
        if (!EffectNear(d, 48)) break;
        EffectBlend(BlendAdd, L < 17 ? 255 * l / 16 : 255);
        EffectSprite(d, EffectCell(Sheet_e_ef_29, 0), (32 - l) * 0.01 + 0.6 + P * 0.02, turn, P % 2 != 0);
        break;
    case EffectSpecialWisp: {
        if (!EffectNear(d, 32)) break;
        double c = P % 32 + 160;
        EffectBlend(BlendAdd, L < 37 ? c * l / 36 : L <= 160 ? c : c * (180 - l) / 20);
        EffectSprite(d, EffectCell(Sheet_e_ef_21, 0), (P % 64) * 0.002 + 0.4, ClockwiseBy(20 - d.A - P % 40),
                     P % 2 != 0);
        break;
    }
    case EffectRaxHalo: {
        ImageCell image = EffectCell(Sheet_e_ef_08, 0);
        EffectBlend(BlendAdd, 20 * d.b2 + 56);
        EffectTint(128, 235, 255);
        EffectSprite(d, image, 0.75, 0);
        EffectSprite(d, image, 0.1, 0);
        ResetEffectTint();
        break;
    }
    case EffectAttackBlink: {
        ImageCell image = EffectCell(Sheet_p_ef_51, 0);
        EffectBlend(BlendAlpha, (4 - l) * 255 / 4);
        EffectSprite(d, image, 1, turn);
        EffectBlend(BlendAdd, l * 255 / 4);
        EffectSprite(d, image, 1, turn);
        EffectSprite(d, image, (4 - l) * 0.25 + 1, turn);
        break;
    }
    case EffectMoveFlare:
        EffectBlend(BlendAlpha, MoveFlareAlpha(d));
        EffectSprite(d, EffectCell(Sheet_p_ef_53, Min((48 - L) / 2, 2)), 1, 0, P);
        break;
    case EffectDelayedAttack: {
        // param carries the size step in its upper bits and the facing in its lowest.
        int size = P / 2;
        EffectBlend(BlendAlpha, MoveFlareAlpha(d));
        EffectSpriteAt(d.e->x, d.e->y - (13 * size + 50), d.s, EffectCell(Sheet_p_ef_55, Min((48 - L) / 2, 2)),
                       0.15 * size + 0.7, 0, 1 - P % 2);
        break;
    }
    case EffectGolMote:
        DrawGolMote(d, true);
        break;
    case EffectGolLongGlow: {
        double c = 24 * d.b2 + 96;
        EffectBlend(BlendAdd, L > 140 ? c * (160 - l) / 20 : L > 20 ? c : c * l / 20);
        EffectTint(255, 0, 0);
        EffectSprite(d, EffectCell(Sheet_e_ef_47, 0), 2.5, 0);
        ResetEffectTint();
        break;
    }
    case EffectMoveMoteFront:
        EffectTint(255, 128, 128);
        MovePhaseMote(d, MovePhaseScale(d, d.A, 0.5, 1.1), 3 * M_PI / 2);
        break;
    case EffectKavShotMote:
        EffectTint(128, 96, 255);
        MovePhaseMote(d, MovePhaseScale(d, d.A, 0.5, 1.1), 3 * M_PI / 2);
        break;
    case EffectFinalMote:
        EffectTint(255, 128, 128);
        MovePhaseMote(d, MovePhaseScale(d, P, 0.35, 1.25), turn);
        break;
    case EffectFallingSpark:
    case EffectFallingSparkLong: {
        if (!EffectNear(d, 120)) break;
        bool spark = d.e->type == EffectFallingSpark;
        EffectBlend(BlendAdd, spark ? 144 : 56);
        if (spark) EffectTint(255, 127 + (int)(3.2 * l), (int)(255 * l / 40));
        else EffectTint(192, 192 + (int)(63 * l / 40), 224);
        EffectSprite(d, EffectCell(spark ? Sheet_e_ef_62 : Sheet_e_ef_18, (40 - L) / 2), (40 - l) * 0.01 + 1 + P * 0.02,
                     turn);
        ResetEffectTint();
        break;
    }
    case EffectFairyShotMote: {
        if (!EffectNear(d, 64)) break;
        int a = Min(16 * P + 8, 96);
        EffectBlend(BlendAdd, L <= 8 ? a * l / 8 : a);
        EffectSprite(d, EffectCell(Sheet_p_ef_30, (24 - L) / 2), P * 0.01 + 0.5 + (24 - l) * 0.02, turn);
        break;
    }
    case EffectPlayerHold:
        HoldDraw(d, P);
        break;
    case EffectEnemyHold:
        HoldDraw(d, d.A);
        break;
    case EffectJitterMote: {
        int c = 255 * L / 24;
        EffectBlend(BlendAlpha, L >= 25 ? (32 - l) * 20 : L >= 13 ? 160 : 160 * l / 12);
        EffectTint(c, c, c);
        EffectSprite(d, EffectCell(Sheet_e_ef_82, P), (32 - l) * 0.02 + 1, turn);
        ResetEffectTint();
        break;
    }
    case EffectZorShotMote:
        // Two frames of every eight left out, offset by the record so neighbours flicker apart.
        if ((L + 7 * d.i) % 8 < 2) break;
        EffectBlend(BlendAdd, L < 9 ? 255 * l / 8 : 255);
        EffectSprite(d, EffectCell(Sheet_e_ef_102, 7 - (119 * d.i + L) % 8), (16 - l) * 0.1 + 0.1, turn, P);
        break;
    case EffectSpecialMote:
    case EffectFallingMote:
        WeatherDraw(d);
        break;
    case EffectShotFlare:
        ShotFlareDraw(d);
        break;
    case EffectEventFlash:
    case EffectActorGlow:
        EmotionBalloonDraw(d);
        break;
    case EffectPlayerAura:
        PlayerAuraDraw(d);
        break;
    case EffectAttackFlare:
        AttackFlareDraw(d);
        break;
    case EffectMoveFlash:
        MoveFlashDraw(d);
        break;
    case EffectMoveGlowLong:
        MoveGlowLongDraw(d);
        break;
    case EffectRisingFlare:
        RisingFlareDraw(d);
        break;
    case EffectKavFlash:
        KavFlashDraw(d);
        break;
    case EffectGolOrbit:
        GolOrbitDraw(d);
        break;
    case EffectKavShotBlinkFront:
        KavShotBlinkFrontDraw(d);
        break;
    case EffectMoveGlowFront:
        MoveGlowFrontDraw(d);
        break;
    case EffectLockOnMark:
        LockOnMarkDraw(d);
        break;
    case EffectStageGlow:
        StageGlowDraw(d);
        break;
    default:
        return false;
    }
    return true;
}
