// The back effect layer: the player's target-move flash, then every live record of the back range
// by its type, over the enemies and behind the player. It only draws.
#include "render/effects/effect_drawing.h"
#include "render/render.h"
#include "render/world_drawing.h"

namespace {

const int ScreenWidth = 800;
const int ScreenHeight = 450;

void CoverScreen(int blend, int alpha, unsigned int color)
{
    SetBlendMode(blend, alpha);
    DrawRectangle(0, 0, ScreenWidth, ScreenHeight, color, 1);
}

void DrawFlashPicture(int sheet, int x, int y, double scale, int mirror = 0)
{
    DrawImageRotated(x, y, scale, 0.0, EffectCell(sheet, 0).handle, 1, mirror);
}

enum FlashPlace { FlashBand, FlashBeside, FlashCentre };
constexpr int GoldCover = -1;

struct FlashPoint {
    int x, y, mirror;
};

// The cut-in pictures of the target-move flash by the timer n, all added to the picture.
struct TargetFlashRow {
    int first, last;   // n
    int alpha;
    int sheet;         // or the gold cover over the whole target
    FlashPlace place;  // the band across the player, beside the player, or the screen centre
    double scale;
};

const TargetFlashRow TargetFlashRows[] = {
    {1, 2, 64, Sheet_tenkei01, FlashBand, 1},        // a faint band
    {3, 6, 255, Sheet_tenkei01, FlashBand, 1},       // the band at full strength
    {3, 6, 255, Sheet_tenkei02, FlashBeside, 1},     // and the mark beside the player
    {7, 8, 128, GoldCover, FlashBand, 1},            // a gold flash
    {7, 8, 128, Sheet_tenkei02, FlashBeside, 1},
    {9, 10, 255, Sheet_tenkei03, FlashBand, 1},      // the second band over fading echoes
    {9, 10, 32, Sheet_tenkei01, FlashBand, 1},
    {9, 10, 48, Sheet_tenkei02, FlashBeside, 1},
    {11, 12, 64, GoldCover, FlashBand, 1},           // a second, weaker gold flash
    {13, 14, 192, Sheet_tenkei03, FlashBand, 1},
    {15, 16, 255, Sheet_tenkei04, FlashCentre, 1},   // the whole-screen picture
    {19, 20, 64, Sheet_tenkei03, FlashBand, 1},      // the echoes of the band and the picture
    {21, 22, 32, Sheet_tenkei04, FlashCentre, 1.2},
};

// A target move or a spell start darkens the screen and cuts in its pictures over a few frames;
// the timer then runs back up from below zero while the darkness lifts.
void DrawTargetMoveFlash()
{
    int n = Player.zoomTime;
    if (n == 0) return;
    if (n < 0) {
        CoverScreen(BlendAlpha, (-192 * n) / 24, ColorBlack);
        return;
    }
    int px = (int)(Player.x - CameraX);
    int py = (int)(Player.y - CameraY);
    if (!GaugeSlots[GaugeSlotSpell].active) {
        CoverScreen(BlendAlpha, 192, ColorBlack);
        if (n >= 7 && n <= 22) {
            SetBlendMode(BlendAdd, (23 - n) * 255 / 16);
            DrawFlashPicture(Sheet_tenkei05, px, py - 128, 1 + 0.002 * (n - 7));
            SetBlendMode(BlendAdd, (23 - n) * 32 / 16);
            for (double k : {0.02, 0.04, 0.06, 0.08, 0.1}) DrawFlashPicture(Sheet_tenkei05, px, py - 128, 1 + k * (n - 7));
        }
    }
    const FlashPoint places[] = {{400, py - 40, 0}, {px - 128 * Player.facing + 64, py - 40, Player.facing}, {400, 225, 0}};
    for (const TargetFlashRow& row : TargetFlashRows) {
        if (n < row.first || n > row.last) continue;
        if (row.sheet == GoldCover) {
            CoverScreen(BlendAdd, row.alpha, MakeColor(255, 224, 32));
            continue;
        }
        const FlashPoint& at = places[row.place];
        SetBlendMode(BlendAdd, row.alpha);
        DrawFlashPicture(row.sheet, at.x, at.y, row.scale, at.mirror);
    }
}

// White turning orange as a spark dies.
void HitSparkTint(const EffectDraw& d)
{
    EffectTint(255, 160 + (int)(95 * d.l / 8), (int)(255 * d.l / 8));
}

struct SparkLayers {
    double glowBase, glowGrow;           // "p_ef_01" while bright
    double coreBase, coreGrow;           // "p_ef_00" [0] while bright
    double coreFade;                     // its scale per life in the last frames
    double ringAlpha, ringBase, ringGrow;
    double haloAlpha, haloBase, haloGrow;
};

// The common spark: a glow and a core while L >= 4, then the core shrinks and two rings open.
void DrawSparkLayers(const EffectDraw& d, const SparkLayers& k)
{
    double turn = TurnedBy(d.A);
    ImageCell glow = EffectCell(Sheet_p_ef_01, 0);
    ImageCell core = EffectCell(Sheet_p_ef_00, 0);
    ImageCell ring = EffectCell(Sheet_p_ef_00, 1);
    double glowScale = k.glowBase + k.glowGrow * (8 - d.l);
    if (d.L >= 4) {
        EffectBlend(BlendAlpha, 192);
        EffectSprite(d, glow, glowScale, turn);
        EffectBlend(BlendAdd, 255);
        EffectSprite(d, core, k.coreBase + k.coreGrow * (8 - d.l), turn);
        return;
    }
    EffectBlend(BlendAlpha, 48 * d.l);
    EffectSprite(d, glow, glowScale, turn);
    EffectBlend(BlendAdd, 255);
    EffectSprite(d, core, k.coreFade * d.l, turn);
    EffectBlend(BlendAdd, k.ringAlpha * d.l);
    EffectSprite(d, ring, k.ringBase + k.ringGrow * (4 - d.l), turn);
    EffectBlend(BlendAdd, k.haloAlpha * d.l);
    EffectSprite(d, ring, k.haloBase + k.haloGrow * (4 - d.l), turn);
}

const SparkLayers SparkLarge = {1, 0.015, 0.8, 0.03, 0.2, 85, 1, 0.3, 8, 0.5, 0.75};
const SparkLayers SparkMedium = {0.75, 0.01, 0.6, 0.02, 0.15, 63.75, 0.75, 0.2, 12, 0.4, 0.6};
const SparkLayers SparkBossShot = {0.5, 0.005, 0.4, 0.01, 0.1, 63.75, 0.5, 0.1, 12, 0.2, 0.4};

void HitSparkDraw(const EffectDraw& d)
{
    double turn = TurnedBy(d.A);
    switch (d.V) {
    case 0:
    case 1:
        HitSparkTint(d);
        DrawSparkLayers(d, d.V == 0 ? SparkLarge : SparkMedium);
        break;
    case 2: {
        int g = d.L > 6 ? 255 : (int)(255 * d.l / 7);
        EffectTint(255, g, g);
        if (d.L >= 4) {
            EffectBlend(BlendAlpha, 128);
            EffectSprite(d, EffectCell(Sheet_p_ef_01, 0), 0.33 + 0.015 * (8 - d.l), turn);
            EffectBlend(BlendAdd, 224);
            EffectSprite(d, EffectCell(Sheet_p_ef_13, 0), 0.3 + 0.03 * (8 - d.l), turn);
            EffectBlend(BlendAdd, 18 * (d.l - 4));
            EffectSprite(d, EffectCell(Sheet_p_ef_12, 0), 2 - 1.8 * (d.l - 4) * (d.l - 4) / 16, turn);
        } else {
            EffectBlend(BlendAdd, 8 * d.l);
            EffectSprite(d, EffectCell(Sheet_p_ef_13, 0), 0.4 + 0.2 * (6 - d.l), turn);
        }
        break;
    }
    case 3: {
        // The long slash: a dark band, a bright band while it is fresh, and a spinning flare.
        int x = (int)d.e->x;
        int y = (int)d.e->y + d.s;
        EffectBlend(BlendMultiplyMasked, 160 * d.l * d.l / 256);
        DrawRotatedQuad(d.A, EffectCell(Sheet_p_ef_29, 0), (float)x, (float)y, 2400, (float)(int)(8 * d.l), 0, 1);
        if (d.L >= 12) {
            HitSparkTint(d);
            EffectBlend(BlendAlpha, 192);
            EffectSprite(d, EffectCell(Sheet_p_ef_01, 0), 0.75 + 0.01 * (16 - d.l), turn);
            EffectBlend(BlendAdd, 255);
            EffectSprite(d, EffectCell(Sheet_p_ef_00, 0), 0.6 + 0.02 * (16 - d.l), turn);
            ResetEffectTint();
            EffectBlend(BlendAdd, 255);
            DrawRotatedQuad(d.A, EffectCell(Sheet_p_ef_27, 0), (float)x, (float)y, 2400, (float)(int)(24 * (d.l - 12)),
                            0, 1);
        } else if (d.L >= 8) {
            HitSparkTint(d);
            EffectBlend(BlendAdd, 255);
            EffectSprite(d, EffectCell(Sheet_p_ef_00, 0), 0.15 * (d.l - 8), turn);
            ResetEffectTint();
        }
        // The record index gives each slash its own spin.
        int spin = (((int)(d.l * d.l) * 960) / 256 + d.A * d.i) % 720;
        EffectBlend(BlendAdd, 255 * d.l / 8);
        EffectSprite(d, EffectCell(Sheet_p_ef_28, 0), 1.2 - 0.5 * d.l * d.l * d.l / 4096, ClockwiseBy(spin));
        break;
    }
    default:
        return;
    }
    ResetEffectTint();
}

// A blade that grows out from the record along its angle, pivoted on its left edge's middle.
void ShardDraw(const EffectDraw& d, int cell)
{
    DrawRectRotatedAtWorld(0, (int)d.e->y + d.s, EffectCell(Sheet_p_ef_04, cell), (int)d.e->x, 0, 128,
                           1 + 0.1 * (16 - d.l), TurnedBy(d.A));
}

void DefeatDebrisDraw(const EffectDraw& d)
{
    if (d.V == 0) {
        if (d.L <= 24 || !EffectNear(d, 48)) return;
        EffectBlend(BlendAdd, (d.l - 24) * 160 / 24);
        EffectSprite(d, EffectCell(Sheet_e_ef_00, 0), 1.5 - 0.03 * (48 - d.l), TurnedBy(d.A));
        return;
    }
    double f = d.l / 48;
    EffectBlend(BlendAdd, 32 * d.l / 48);
    EffectSprite(d, EffectCell(Sheet_e_ef_00, d.V), 3.5 - 0.1 * ((23 * d.i) % 16) - 3 * f * f * f, TurnedBy(d.A));
}

void EnemyAppearDraw(const EffectDraw& d)
{
    ImageCell image = EffectCell(Sheet_e_ef_01, d.V);
    double cube = d.l * d.l * d.l / 32768;
    EffectBlend(BlendAdd, d.l / 2);
    EffectSprite(d, image, 0.8 - 0.7 * cube, TurnedBy(d.A));
    EffectBlend(BlendAdd, 5 * d.l);
    EffectSprite(d, image, 1 - 0.8 * cube, TurnedBy(d.A));
}

void SpecialStateFlashDraw(const EffectDraw& d)
{
    double g = d.P + SlowMotionQuarter();
    ImageCell image = EffectCell(Sheet_p_ef_33, 0);
    EffectTint(255, 12, 0);
    EffectBlend(BlendAdd, (16 - g) * 255 / 3);
    EffectSprite(d, image, 0.5 + 0.3 * g, 0);
    EffectBlend(BlendAdd, (16 - g) * 16);
    EffectSprite(d, image, 0.5 + 0.15 * g, 0);
    ResetEffectTint();
}

// Two counter-rotating rings of the style mark and a twinkle, faded in over the first 8 frames
// after lifeTotal.
void GlowDraw(const EffectDraw& d)
{
    if (d.L > d.T) return;
    double g = 0;
    if (d.L > d.T - 8) {
        EffectBlend(BlendAdd, 16 * (d.T + 8 - d.l));
        g = (d.L - d.T + 8) / 8.0;
    } else {
        EffectBlend(BlendAdd, d.L > 12 ? 128 : 128 * d.l / 12);
    }
    int spin = (12 * RealFrameCount) % 720;
    ImageCell style = EffectCell(Sheet_style00, 0);
    EffectTint(255, 160, 0);
    EffectSprite(d, style, 0.35 + 0.25 * g, ClockwiseBy(spin));
    EffectSprite(d, style, 0.275 + 0.225 * g, ClockwiseBy(719 - spin));
    ResetEffectTint();
    EffectSprite(d, EffectCell(Sheet_e_ef_13, ((RealFrameCount / 2) % 4) / 3), 1, 0);
}

// Grows with the age of the shot it follows, toward the shot's full length.
void ShotTrackerDraw(const EffectDraw& d)
{
    const ShotRecord* shot = EffectShot(d.P);
    if (!shot) return;
    double a = shot->age + SlowMotionQuarter();
    double g = shot->param + 6.0;
    double r = a * a / (g * g * 256);
    double turn = ClockwiseBy((int)(60 * a) % 720);
    ImageCell image = EffectCell(Sheet_e_ef_12, 0);
    EffectBlend(BlendAdd, 72);
    EffectTint(255, 0, 8);
    EffectSprite(d, image, (1.5 * r + 0.05) * 1.2, turn);
    ResetEffectTint();
    EffectBlend(BlendAlpha, 224);
    EffectSprite(d, image, r + 0.05, turn);
}

void BossAuraDraw(const EffectDraw& d)
{
    ImageCell ring = EffectCell(Sheet_e_ef_23, 0);
    ImageCell glow = EffectCell(Sheet_e_ef_24, 0);
    double l = d.l;
    EffectBlend(BlendAlpha, d.L <= 24 ? 255 * l / 16 : 255);
    if (d.L > 56) EffectSprite(d, ring, 1.2 + 0.4 * (l - 56), 0);
    else if (d.L > 24) EffectSprite(d, ring, 1.2, 0);
    else EffectSprite(d, ring, 1.2 + 0.004 * (24 - l) * (24 - l), TurnedBy((int)(0.07 * (24 - l) * (24 - l) * (24 - l)) % 720));
    if (d.L > 32) {
        EffectBlend(BlendAlpha, d.L > 52 ? (64 - l) * 192 / 12 : 192);
        EffectSprite(d, glow, 1.6 - (64 - l) / 64, TurnedBy((int)(0.03 * (l - 32) * (l - 32) * (l - 32)) % 720));
    } else {
        EffectBlend(BlendAlpha, d.L > 16 ? 192 * l / 32 : 224 * l / 16);
        EffectSprite(d, glow, d.L <= 16 ? 1.1 + 0.2 * (16 - l) : 1.1, 0);
        EffectBlend(BlendAlpha, 2 * l);
        EffectSprite(d, glow, 1.1 + 0.02 * (32 - l), 0);
    }
}

void RaxShotFlashDraw(const EffectDraw& d)
{
    const ShotRecord* shot = EffectShot(d.P);
    if (!shot) return;
    EffectBlend(BlendAlpha, 7 * d.l);
    EffectSpriteAt(shot->x, shot->y, d.s, EffectCell(Sheet_e_ef_24, 0), 0.4 + 1.5 * d.l / 32, TurnedBy(24 * d.l));
}

void EnemyAttackSignDraw(const EffectDraw& d)
{
    const EnemyRecord* enemy = EffectEnemy(d.P);
    if (!enemy) return;
    ImageCell image = EffectCell(Sheet_e_ef_40, 0);
    double turn = TurnedBy((int)(233 * d.i + 48 * d.l) % 720);
    EffectTint(192, (int)(4 * d.l), 48);
    EffectBlend(BlendAdd, d.L >= 12 ? 4 * (16 - d.l) : 16);
    EffectSpriteAt(enemy->E_X, enemy->E_Y - d.A, d.s, image, d.l / 4, turn);
    EffectBlend(BlendAdd, d.L >= 12 ? 32 * (16 - d.l) : 128);
    EffectSpriteAt(enemy->E_X, enemy->E_Y - d.A, d.s, image, 0.15 * d.l, turn);
    ResetEffectTint();
}

void KavShotFlashDraw(const EffectDraw& d)
{
    const EnemyRecord* enemy = EffectEnemy(d.P);
    if (!enemy || !EffectNear(d, 48)) return;
    EffectTint(12 * (24 - d.L), 255, 12 * (24 - d.L));
    EffectBlend(BlendAdd, d.L <= 8 ? 255 : 32 + 223 * (24 - d.l) / 16);
    EffectSpriteAt(enemy->E_X, enemy->E_Y, d.s, EffectCell(Sheet_e_ef_35, 0), 0.1 * d.l + 0.15, 0);
    ResetEffectTint();
}

void ZorFlashDraw(const EffectDraw& d)
{
    ImageCell image = EffectCell(Sheet_e_ef_103, 0);
    int c = (int)(255 * d.l / 16);
    EffectTint(c, c, 255);
    EffectBlend(BlendAdd, 255 * d.l / 16);
    EffectSprite(d, image, 2 + 0.4 * (16 - d.l), TurnedBy(d.A), d.P);
    EffectBlend(BlendAdd, 4 * d.l);
    EffectSprite(d, image, 2.25 + 0.8 * (16 - d.l), TurnedBy(d.A / 2), d.P);
    EffectBlend(BlendAdd, 2 * d.l);
    EffectSprite(d, image, 2.5 + (16 - d.l), TurnedBy(d.A / 3), d.P);
    EffectBlend(BlendAdd, 6 * d.l);
    EffectSprite(d, EffectCell(Sheet_e_ef_52, 0), 0.25 + (16 - d.l), TurnedBy(d.A / 3));
    ResetEffectTint();
}

void SkillFlashTint(const EffectDraw& d)
{
    EffectTint(255, 204 * (24 - d.L) / 16, 192 * (24 - d.L) / 16);
}

// The player's aim point, 16 px along the skill's aim angle.
void SkillAimPoint(const EffectDraw& d, int* x, int* y)
{
    *x = (int)(16 * Cs(Player.KRAD) + (int)Player.aimX);
    *y = (int)(16 * Ns(Player.KRAD) + (int)Player.aimY + d.s);
}

void SkillGlowDraw(const EffectDraw& d)
{
    int x, y;
    SkillAimPoint(d, &x, &y);
    SkillFlashTint(d);
    EffectBlend(BlendAdd, d.L <= 8 ? 128 : 32 + 6 * (24 - d.l));
    EffectSpriteAt((float)x, (float)y, 0, EffectCell(Sheet_e_ef_35, 0), 0.2 * d.l + 0.2, 0);
    ResetEffectTint();
}

// The burst flashes at an actor: a hot core and a ring that opens, over 3 or 16 frames.
void BurstFlashDraw(const EffectDraw& d, int sx, int sy, int span)
{
    double l = d.l;
    double D = span;
    bool early = span == 3 ? d.L >= 3 : d.L >= 8;
    if (early) {
        EffectBlend(BlendAdd, (D - l) * 255);
        EffectTint(192, 6, 0);
    } else {
        EffectBlend(BlendAdd, 255);
        double k = span == 3 ? 1 : 0.25;
        EffectTint(192, 120 - (int)(57 * k * l), 120 - (int)(60 * k * l));
    }
    EffectSpriteAt((float)sx, (float)sy, 0, EffectCell(Sheet_e_ef_61, 0), span == 3 ? l : l / 4, TurnedBy(d.A));
    double q = l * l / (D * D);
    EffectTint(255, 160 - (int)(148 * q), 160 - (int)(160 * q));
    double open = (D - l) / D;
    EffectSpriteAt((float)sx, (float)sy, 0, EffectCell(Sheet_p_ef_18, 0), 1.6 * (1 - open * open * open), TurnedBy(d.A));
    ResetEffectTint();
}

// The actors' points are truncated after the shake is added.
void BurstFlashAtActor(const EffectDraw& d, float x, float y, int span)
{
    BurstFlashDraw(d, (int)x, (int)(y - 12 + d.s), span);
}

void BurstFlashByType(const EffectDraw& d)
{
    switch (d.e->type) {
    case EffectComboFlash:
        BurstFlashAtActor(d, Player.x, Player.y, 3);
        break;
    case EffectBossBlink:
    case EffectBossAttackFlash:
        BurstFlashAtActor(d, EnemyRecords[0].E_X, EnemyRecords[0].E_Y, d.e->type == EffectBossBlink ? 3 : 16);
        break;
    case EffectMoveBlinkBack:
        if (const EnemyRecord* enemy = EffectEnemy(LockedEnemy)) BurstFlashAtActor(d, enemy->E_X, enemy->E_Y, 3);
        break;
    default: {
        int x, y;
        SkillAimPoint(d, &x, &y);
        BurstFlashDraw(d, x, y, 16);
    }
    }
}

// The mote counter of the sparks: quarter frames in slow motion, so the flicker keeps its pace.
int SparkFlicker(int base, int step, int divide)
{
    int q = SlowMotion > 0 ? 4 * G_TIME + SlowMotionPhase : G_TIME;
    return base + step * ((q % 4) / divide);
}

}  // namespace

void DrawBackEffects()
{
    int shake = GetScreenShakeOffset();
    SetSamplingMode(SamplingBilinear);
    DrawTargetMoveFlash();
    for (int i = BackLayerRange.first; i <= BackLayerRange.last; i++) {
        const EffectRecord& e = Effects[i];
        if (e.active != 1 || e.chainHidden != 0) continue;
        EffectDraw d = MakeEffectDraw(i, shake);
        if (!DrawBackSpriteType(d) && !DrawBackShapeType(d)) DrawBackPhasedType(d);
    }
}

bool DrawBackSpriteType(const EffectDraw& d)
{
    double l = d.l;
    int L = d.L;
    double turn = TurnedBy(d.A);
    switch (d.e->type) {
    case EffectHitSpark:
        HitSparkDraw(d);
        break;
    case EffectBossShotSpark:
        HitSparkTint(d);
        DrawSparkLayers(d, SparkBossShot);
        ResetEffectTint();
        break;
    case EffectBurstFlash:
        EffectBlend(BlendAdd, L <= 3 ? 224 * l / 3 : 224);
        EffectTint(255, 180, 96);
        EffectSprite(d, EffectCell(Sheet_p_ef_05, 1), (8 - L) * 0.1 + 1.2, turn);
        ResetEffectTint();
        break;
    case EffectShard:
        EffectBlend(d.P == 0 ? BlendMultiplyMasked : BlendAdd, 255 * l / 16);
        ShardDraw(d, d.V);
        break;
    case EffectKavMote:
        EffectBlend(BlendMultiplyMasked, 255 * l / 16);
        EffectTint((int)(1.5 * l), 0, 42 + (int)(95 * l / 32));
        ShardDraw(d, d.P);
        ResetEffectTint();
        break;
    case 10:   // no spawner makes it
        EffectBlend(BlendAdd, 224);
        EffectSprite(d, EffectCell(Sheet_p_ef_08, d.V + 4 * d.T), 0.75 * l / 16, turn);
        break;
    case EffectFlyingSpark:
    case EffectSkillMote: {
        if (!EffectNear(d, 8)) break;
        int c = SparkFlicker(128, 48, 2);
        bool spark = d.e->type == EffectFlyingSpark;
        if (spark) EffectBlend(BlendAdd, L > 8 ? c : c * l / 8);
        else EffectBlend(BlendAdd, L >= 8 ? c * (16 - l) / 8 : c);
        EffectSprite(d, EffectCell(Sheet_p_ef_11, d.i % 2), 0.5 * d.P + (spark ? l : 16 - l) / 32, turn);
        break;
    }
    case EffectDefeatDebris:
        DefeatDebrisDraw(d);
        break;
    case EffectArcChip:
        DrawArcChip(d, Sheet_p_ef_23);
        break;
    case EffectAttackArcChip:
        DrawArcChip(d, Sheet_p_ef_41);
        break;
    case EffectArcChipLarge:
        EffectBlend(BlendAlpha, L < 8 ? 255 * l / 8 : 255);
        EffectSprite(d, EffectCell(d.P < 2 ? Sheet_e_ef_75 : Sheet_e_ef_76, d.P % 2), 1, turn);
        break;
    case EffectEnemyAppear:
        EnemyAppearDraw(d);
        break;
    case EffectMoveGlow: {
        int cell = (48 - L) / 2 < 2 ? (48 - L) / 2 : 2;
        EffectBlend(BlendAlpha, L < 16 ? 245 * l / 16 : 245);
        EffectSprite(d, EffectCell(Sheet_p_ef_20, cell), 1, 0);
        break;
    }
    case EffectOrbTrail:
        if (!EffectNear(d, 12)) break;
        EffectBlend(BlendAdd, L <= 8 ? 12 * l : 96);
        EffectSprite(d, EffectCell(Sheet_p_ef_11, d.i % 2), 0.75 * l / 16, turn);
        break;
    case EffectMoveMote:
    case EffectRisingMote:
    case EffectGhostMote:
    case EffectShotTrail:
    case EffectAttackPuff: {
        // The smoke motes: one cell run of "p_ef_30", each type its own colour and growth.
        int type = d.e->type;
        if (!EffectNear(d, type == EffectShotTrail ? 96 : 64)) break;
        double grow = type == EffectRisingMote || type == EffectGhostMote ? 0.005 : 0.02;
        if (type == EffectShotTrail) EffectBlend(BlendAlpha, L > 16 ? (24 - l) * 24 : L > 8 ? 192 : 24 * l);
        else if (type == EffectAttackPuff) EffectBlend(BlendAdd, L <= 8 ? 13.5 * l : 108);
        else EffectBlend(BlendAlpha, L <= 8 ? 8 * l : 64);
        switch (type) {
        case EffectMoveMote: case EffectAttackPuff: EffectTint(255, 32, 0); break;
        case EffectRisingMote: EffectTint(64, 8, 48); break;
        case EffectGhostMote: EffectTint(64, 12, 0); break;
        default: EffectTint(24, 8, 4); break;
        }
        EffectSprite(d, EffectCell(Sheet_p_ef_30, (24 - L) / 2), d.P * 0.01 + 0.2 + (24 - l) * grow, turn);
        ResetEffectTint();
        break;
    }
    case EffectPuff:
        DrawPuff(d);
        break;
    case EffectSpecialStateFlash:
        SpecialStateFlashDraw(d);
        break;
    case EffectGlow:
        GlowDraw(d);
        break;
    case EffectShotTracker:
        ShotTrackerDraw(d);
        break;
    case EffectEnemyMark:
        DrawEnemyMark(d, 64);
        break;
    case EffectBossAura:
        BossAuraDraw(d);
        break;
    case EffectRaxShotFlash:
        RaxShotFlashDraw(d);
        break;
    case EffectRaxShotPuff: {
        bool dark = !GaugeSlots[GaugeSlotBossPhase].active && EnemyRecords[0].subPattern == 0;
        EffectBlend(dark ? BlendSubtract : BlendAdd, 8 * l);
        EffectSprite(d, EffectCell(Sheet_e_ef_29, 0), 0.9 + 0.05 * d.P + 0.02 * (24 - l), turn);
        break;
    }
    case EffectRisingSpray:
    case EffectGhostMoteSmall:
        if (!EffectNear(d, 64)) break;
        EffectBlend(BlendAdd, L <= 8 ? 16 * l : 128);
        EffectTint(245, 204, d.e->type == EffectRisingSpray ? 235 : 204);
        EffectSprite(d, EffectCell(Sheet_e_ef_39, 0), (d.P * 0.01 + 0.5) * l / 24, turn);
        ResetEffectTint();
        break;
    case EffectDownFlash:
        EffectBlend(BlendAdd, 80 * l / 12);
        EffectSprite(d, EffectCell(Sheet_e_ef_40, 0), 0.7 + 0.04 * (12 - l), ClockwiseBy((int)(d.P + 24 * l)));
        break;
    case EffectGolMote:
        DrawGolMote(d, false);
        break;
    case EffectGolAnchor: {
        // Blinks red while the boss's count runs in its third phase row: faster as the count falls.
        const EnemyRecord& boss = EnemyRecords[0];
        int period = boss.param >= 1 ? 8 / boss.param : 0;
        bool red = boss.param >= 1 && GaugeSlots[GaugeSlotBossPhase].row == 3 && period != 0 &&
                   RealFrameCount % period == 1;
        EffectBlend(BlendAdd, L <= 10 ? 16 * l : 160);
        if (red) EffectTint(255, 0, 0);
        EffectSprite(d, EffectCell(Sheet_e_ef_46, d.P % 100), 0.5 + 0.2 * (12 - l), turn);
        if (red) ResetEffectTint();
        break;
    }
    case EffectGolSpark:
        EffectBlend(BlendAdd, L <= 5 ? 144 * l / 5 : 144);
        EffectTint(255, 32, 0);
        EffectSpriteNoShake(d, EffectCell(Sheet_p_ef_33, 0), 0.5 + 0.2 * (8 - l), turn);
        ResetEffectTint();
        break;
    case EffectFuzzballAttackGlow: {
        ImageCell image = EffectCell(Sheet_e_ef_17, 1);
        double spin = TurnedBy((int)(24 * l) % 720);
        EffectBlend(BlendAdd, L > 24 ? (48 - l) * 224 / 24 : 224);
        EffectSpriteNoShake(d, image, 0.07 * l, spin);
        EffectBlend(BlendAdd, L > 24 ? (48 - l) * 32 / 24 : 32);
        EffectSpriteNoShake(d, image, 0.12 * l, spin);
        break;
    }
    case EffectSkillFlash:
        if (!EffectNear(d, 64)) break;
        SkillFlashTint(d);
        EffectBlend(BlendAdd, L <= 8 ? 255 : 32 + 223 * (24 - l) / 16);
        EffectSprite(d, EffectCell(Sheet_e_ef_35, 0), 0.2 * l + 0.2, 0);
        ResetEffectTint();
        break;
    case EffectKavShotPuff:
        EffectBlend(BlendAdd, 2 * l);
        EffectSprite(d, EffectCell(Sheet_e_ef_83, 1), 1 + 0.02 * (24 - l), 0);
        break;
    case EffectBepAttackFlash:
        EffectBlend(BlendAdd, L <= 10 ? 9.6 * l : 96);
        EffectTint(255, 16 * L + 32, 128 * L / 12);
        EffectSprite(d, EffectCell(Sheet_e_ef_46, d.P), 0.5 + 0.5 * (12 - l), turn);
        ResetEffectTint();
        break;
    case EffectZorSpark:
    case EffectZorSparkSmall: {
        bool small = d.e->type == EffectZorSparkSmall;
        EffectBlend(BlendAdd, small ? 28 * l : 255 * l / 8);
        double scale = small ? (L < 6 ? 1.2 + 0.06 * (6 - l) : 1.2) * d.P / 60 : (L < 6 ? 0.75 + 0.04 * (6 - l) : 0.75);
        if (L < 6) EffectTint(0, 0, 255);
        EffectSprite(d, EffectCell(Sheet_e_ef_103, 0), scale, turn, small ? d.A % 2 : d.P);
        if (L < 6) ResetEffectTint();
        break;
    }
    case EffectZorFlash:
        ZorFlashDraw(d);
        break;
    case EffectStoryDrift:
        EffectBlend(BlendAlpha, 255);
        EffectSprite(d, EffectCell(Sheet_velta_ken, 0), 1, TurnedBy((36 * G_TIME) % 720), 1);
        break;
    case EffectEnemyAttackSign:
        EnemyAttackSignDraw(d);
        break;
    case EffectKavShotFlash:
        KavShotFlashDraw(d);
        break;
    case EffectSkillGlow:
        SkillGlowDraw(d);
        break;
    case EffectComboFlash:
    case EffectBossBlink:
    case EffectBossAttackFlash:
    case EffectSkillFlashSmall:
    case EffectMoveBlinkBack:
        BurstFlashByType(d);
        break;
    default:
        return false;
    }
    return true;
}
