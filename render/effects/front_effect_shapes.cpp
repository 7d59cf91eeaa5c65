// The front layer's shapes: squares turned in three dimensions, ribbons along chains of copies,
// rings, beams, bands and a pillar of light.
#include "render/effects/effect_drawing.h"
#include "frontend/frontend.h"
#include "render/render.h"
#include "render/world_drawing.h"

namespace {

// Gives the cubic shrink of the large squares: 500 - 0.02 * Cube(10) is 480.
double Cube(double v)
{
    return v * v * v;
}

// Caps a ribbon's width as l grows: 4 * Lesser(l, 8) stops at 32 once l passes 8.
double Lesser(double a, double b)
{
    return a < b ? a : b;
}

// A pair of pictures drawn twice, each spinning at its own rate.
void MipShotFlashDraw(const EffectDraw& d)
{
    double l = d.l;
    // A half size of 256 at l 0, falling with l squared: l 10 gives 216.
    double s = 256 - 0.4 * l * l;
    // Fades in while d.L is below 12; an l of 6 gives an alpha of 127.5.
    EffectBlend(BlendAdd, d.L < 12 ? 255 * l / 12 : 255);
    // The loop draws the same pair twice at the same settings, which doubles their weight under
    // the add blend.
    for (int k = 0; k < 2; k++) {
        // The inner square is 0.8 of s and spins by 2.5 l squared, a little faster than the outer
        // one's 2 l squared. Both angles wrap at 720.
        EffectSquare(d, d.e->y, (int)(0.8 * s), d.P, 150, (int)(4 * d.i + 2.5 * l * l) % 720, 0, 1,
                     EffectCell(Sheet_e_ef_07, 0));
        EffectSquare(d, d.e->y, (int)s, d.P, 150, (int)(4 * d.i + 2 * l * l) % 720, 0, 1, EffectCell(Sheet_e_ef_06, 0));
    }
}

// Draws one square twice, with the sheet's cell 0 and whatever blend and tint are already set.
void SquareTwice(const EffectDraw& d, int sheet, int half, int turn, int tilt, int spin, int look, int ortho)
{
    for (int k = 0; k < 2; k++) EffectSquare(d, d.e->y, half, turn, tilt, spin, look, ortho, EffectCell(sheet, 0));
}

void GolFlashDraw(const EffectDraw& d)
{
    double l = d.l;
    ImageCell image = EffectCell(Sheet_e_ef_52, 0);
    // The tint scales with d.L / 24 in integer steps: d.L 12 gives (21, 0, 24).
    EffectTint(42 * d.L / 24, 0, 48 * d.L / 24);
    // Three layers at y, y - 40 and y - 80. Their halves shrink by cubic terms: at l 10 they are
    // 480, 285 and 190. Their alphas are 255 l / 8, 12 l and 8 l.
    EffectBlend(BlendAlpha, 255 * l / 8);
    EffectSquare(d, d.e->y, (int)(500 - 0.02 * Cube(l)), d.A, 170, d.P, 1, 0, image);
    EffectBlend(BlendAlpha, 12 * l);
    EffectSquare(d, d.e->y - 40, (int)(300 - 0.015 * Cube(l)), d.A, 170, d.P, 1, 0, image);
    EffectBlend(BlendAlpha, 8 * l);
    EffectSquare(d, d.e->y - 80, (int)(200 - 0.01 * Cube(l)), d.A, 170, d.P, 1, 0, image);
    // Undoes the tint set above so it does not carry into the next draw.
    ResetEffectTint();
}

void GolFrontGlowDraw(const EffectDraw& d)
{
    double l = d.l;
    ImageCell image = EffectCell(Sheet_e_ef_52, 0);
    // The colour follows subPattern of EnemyRecords[0]: 0 gives red-orange, 2 gives green, and any
    // other value gives blue.
    switch (EnemyRecords[0].subPattern) {
    case 0: EffectTint(255, 32, 0); break;
    case 2: EffectTint(0, 255, 0); break;
    default: EffectTint(0, 32, 255); break;
    }
    // Ramps as 14 l while d.L is below 17, then holds 224. The wider square under it ramps as 4 l,
    // then holds 64.
    EffectBlend(BlendAlpha, d.L < 17 ? 14 * l : 224);
    // At l 10 the halves are 470 and 550.
    EffectSquare(d, d.e->y, (int)(500 - 0.03 * Cube(l)), d.A, 100, d.P, 0, 1, image);
    EffectBlend(BlendAlpha, d.L < 17 ? 4 * l : 64);
    EffectSquare(d, d.e->y, (int)(600 - 0.05 * Cube(l)), d.A, 100, d.P, 0, 1, image);
    ResetEffectTint();
}

// Two squares of the mote picture, the lower one larger and fainter.
void MoteSquares(const EffectDraw& d, int sheet, float y1, double alpha1, double half1, float y2, double alpha2,
                 double half2, int turn, int spin)
{
    ImageCell image = EffectCell(sheet, 0);
    EffectBlend(BlendAdd, alpha1);
    // Both squares share turn, a tilt of 150 and spin, and are drawn with look 1 and ortho 0.
    EffectSquare(d, y1, (int)half1, turn, 150, spin, 1, 0, image);
    EffectBlend(BlendAdd, alpha2);
    EffectSquare(d, y2, (int)half2, turn, 150, spin, 1, 0, image);
}

void FollowUpMoteDraw(const EffectDraw& d, bool gimmick)
{
    double l = d.l;
    // p is 90 percent of d.P in integer division: a d.P of 100 gives 90.
    int p = d.P * 90 / 100;
    int spin = (int)(48 * l + d.A) % 720;
    float y = d.e->y;
    // The gimmick version draws smaller and lower. At l 8 with p 90 its halves are 52 and 39,
    // against 169 and 130 for the follow-up mote.
    if (gimmick) {
        EffectTint(204, 245, 204);
        MoteSquares(d, Sheet_e_ef_70, y + 16, 56, (48 - l + p) * 0.4, y + 24, 144, (p + 48 - l) * 0.3, 150, spin);
    } else {
        EffectTint(224, 255, 224);
        MoteSquares(d, Sheet_e_ef_70, y + 8, 64, (48 - l + p) * 1.3, y, 144, p + 48 - l, 150, spin);
    }
    ResetEffectTint();
}

// A square while the angle field is set, else a flat sprite.
void SquareOrSpriteFlash(const EffectDraw& d, int sheet, int addAlpha, double squareGrow, double squareBase, int tilt,
                         double spriteGrow, double spriteBase)
{
    // a grows as l falls, so the flash widens as it fades: l 4 gives 4.
    double a = 8 - d.l;
    // While d.L is below 5 the alpha blend uses 32 l. After that the add blend uses the caller's
    // fixed alpha.
    if (d.L < 5) EffectBlend(BlendAlpha, 32 * d.l);
    else EffectBlend(BlendAdd, addAlpha);
    ImageCell image = EffectCell(sheet, 0);
    // The square has a fixed turn of 540 and spins by d.P. For the UFO flash at l 4 its half is 4
    // * 5 + 38 = 58; without the angle the sprite scale is 4 * 0.06 + 0.3 = 0.54.
    if (d.A != 0) EffectSquare(d, d.e->y, (int)(a * squareGrow + squareBase), 540, tilt, d.P, 0, 1, image);
    else EffectSprite(d, image, a * spriteGrow + spriteBase, TurnedBy(d.P));
}

void KavShotBlinkDraw(const EffectDraw& d)
{
    double a = 8 - d.l;
    ImageCell image = EffectCell(Sheet_e_ef_77, 0);
    // The sizes are cut to whole numbers before widening to float. At l 8 (a 0) they are 80 by 150
    // and 100 by 160.
    const float sizes[2][2] = {{(float)(int)(60 * a + 80), (float)(int)(120 * a + 150)},
                               {(float)(int)(80 * a + 100), (float)(int)(150 * a + 160)}};
    for (int k = 0; k < 2; k++) {
        // The first rectangle fades from 255 and the second from 224, both in proportion to l / 8.
        EffectBlend(BlendAdd, (k == 0 ? 255 : 224) * d.l / 8);
        // Each rectangle is drawn at turns 0 and 360.
        for (int turn : {0, 360})
            DrawProjectedRect(d.e->x, d.e->y, d.s, sizes[k][0], sizes[k][1], turn, k == 0 ? 160 : 150, 1, 1, 0, 0,
                              image);
    }
}

// The fairy's emitter: a large square at the record and a smaller one toward the fairy's facing.
void FairyEmitterDraw(const EffectDraw& d)
{
    const EnemyRecord* fairy = EffectEnemy(d.P);
    // An emitter whose d.P names no enemy draws nothing.
    if (!fairy) return;
    int Fe = fairy->facing;
    double L = d.L;
    double s = 1, w = 0;
    // Past d.L 152, s shrinks and w grows: d.L 176 gives s 0 and w 1. Below 16, w grows toward 1
    // at d.L 0. Between the two, s is 1 and w is 0.
    if (L > 152) {
        s = 1 - (L - 128) * (L - 128) / 2304;
        w = (L - 152) * (L - 152) / 576;
    } else if (L < 16) {
        w = (16 - L) * (16 - L) / 256;
    }
    ImageCell image = EffectCell(Sheet_e_ef_24, 0);
    // Facing 0 gives a turn of 360 and facing 1 a turn of 0.
    int turn = 360 - 360 * Fe;
    EffectTint(224, 224, 255);
    // Both squares are drawn once under the alpha blend and again under the add blend, each at
    // 255.
    for (int blend : {BlendAlpha, BlendAdd}) {
        EffectBlend(blend, 255);
        EffectSquare(d, d.e->y, (int)(192 * w + 128), turn, 150, (int)(12 * d.l) % 720, 1, 0, image);
        // The smaller square sits 32 px to the side, at 32 - 64 Fe, scaled by s. So it slides back
        // onto the record as s reaches 0.
        DrawProjectedSquare((float)(d.e->x + (32 - 64 * Fe) * s), d.e->y, d.s, (float)(int)(128 * w + 80), turn, 150,
                            (int)(16 * d.l) % 720, 1, 0, image);
    }
    ResetEffectTint();
}

int ParitySheet(const EffectDraw& d)
{
    // Even d.i picks sheet p_ef_56 and odd picks p_ef_57, so neighbouring records alternate
    // pictures.
    return d.i % 2 == 0 ? Sheet_p_ef_56 : Sheet_p_ef_57;
}

void RingSpreadDraw(const EffectDraw& d, double alpha)
{
    // Blinks: drawn only for d.L at most 15 with d.L % 6 from 2 to 5, that is 2 to 5, 8 to 11, 14
    // and 15.
    if (!(d.L <= 15 && d.L % 6 >= 2)) return;
    EffectBlend(BlendAdd, alpha * d.l / 16);
    // The green channel rises with l, by 3 per unit.
    EffectTint(255, (int)(3 * d.l), 0);
    TrailPoints trail;
    DrawEffectRibbon(d, 8, (int)(4 * Lesser(d.l, 8)), 16, EffectCell(ParitySheet(d), 0), &trail);
    ResetEffectTint();
}

void KavShotTrackerDraw(const EffectDraw& d)
{
    // Hidden from d.L 960 upward, and whenever d.P names no shot.
    if (d.L >= 960) return;
    const ShotRecord* shot = EffectShot(d.P);
    if (!shot) return;
    // At most 10 wide, once l reaches 8.
    int w = (int)(1.25 * Lesser(d.l, 8));
    double endAngle = TurnedBy(shot->angle);
    TrailPoints trail;
    // Two ribbons share a cycle of RealFrameCount / 2 taken modulo 4. At 0 only the tinted one is
    // drawn, at 2 both are, and at 1 and 3 only the plain one.
    if ((RealFrameCount / 2) % 2 == 0) {
        float s = Ns((32 * d.i + 6 * G_TIME) % 720);
        // Both the blue and green terms are 63 + 192 s, so s 0 gives (192, 63, 63) and s 1 gives
        // (129, 255, 255).
        EffectTint(192 - (int)(63 * s), 63 - (int)(-192 * s), 63 - (int)(-192 * s));
        EffectBlend(BlendAlpha, 192 + 63 * ((RealFrameCount / 4) % 2));
        // The end sprite goes at trail entry 0, the chain's far end, turned to the shot's angle.
        // It is drawn only when the ribbon call returns true.
        if (DrawEffectRibbon(d, 16, w, 32, EffectCell(Sheet_e_ef_88, 0), &trail))
            EffectSpriteAt(trail.x[0], trail.y[0], d.s, EffectCell(Sheet_e_ef_86, 0), 0.8, endAngle);
        ResetEffectTint();
    }
    if ((RealFrameCount / 2) % 4 != 0) {
        EffectBlend(BlendAlpha, 255);
        if (DrawEffectRibbon(d, 16, w, 32, EffectCell(Sheet_e_ef_87, 0), &trail))
            EffectSpriteAt(trail.x[0], trail.y[0], d.s, EffectCell(Sheet_e_ef_85, 0), 0.8, endAngle);
    }
}

// Only the 12 segments nearest the far end of the 16-step chain are covered.
void AttackTrackerDraw(const EffectDraw& d)
{
    if (d.L >= 360) return;
    double l = d.l;
    // v follows l up to 16, holds 16, and past l 352 falls as 2 (360 - l), reaching 0 at 360. l
    // 356 gives 8, so the alpha runs from 0 up to 192.
    double v = l > 352 ? 2 * (360 - l) : l > 16 ? 16 : l;
    EffectBlend(BlendAdd, 12 * v);
    TrailPoints trail;
    DrawEffectRibbon(d, 16, 24, 24, EffectCell(Sheet_p_ef_58, 0), &trail);
}

void RaxGrowthDraw(const EffectDraw& d)
{
    float speed = d.e->speed;
    // Only speed above 44 widens the strip: a speed of 60 gives 16. While d.L is below 13 up to 80
    // more is added, all 80 at l 0.
    double w = speed - 44 > 0 ? speed - 44 : 0;
    if (d.L < 13) {
        EffectBlend(BlendAdd, 224 * d.l / 12);
        w += (12 - d.l) * 80 / 12;
    } else {
        EffectBlend(BlendAdd, 224);
    }
    DrawJitterStrip(d.e->x, d.e->y + d.s, (float)w, speed + 36, (int)(16 * d.l) % 720, 1, EffectCell(Sheet_e_ef_26, 0),
                    1, 0);
}

void AttackRingDraw(const EffectDraw& d)
{
    // q grows as l squared over 4. At l 8 with d.P 100 the inner strip gets 84 and 100, and the
    // outer copy 1.3 times those, 109.2 and 130.
    double q = d.l * d.l / 4;
    int start = (int)(16 * d.l) % 720;
    ImageCell image = EffectCell(Sheet_p_ef_48, 0);
    float cy = d.e->y + d.s;
    EffectTint(255, 16, 12);
    EffectBlend(BlendAdd, 10 * d.l);
    DrawJitterStrip(d.e->x, cy, (float)(d.P - q), (float)d.P, start, 1, image, 1, 0);
    EffectBlend(BlendAdd, 2 * d.l);
    DrawJitterStrip(d.e->x, cy, (float)(1.3 * (d.P - q)), (float)(1.3 * d.P), start, 1, image, 1, 0);
    ResetEffectTint();
}

// A 1536-px scrolling band to the right (P 0) or, mirrored, to the left (P 1).
void MipAttackGlowDraw(const EffectDraw& d)
{
    int L = d.L;
    // k ramps the band's height in over the first 12 values of d.L.
    double k = L < 12 ? d.l / 12 : 1;
    bool hard = Difficulty == 1;
    double h = (hard ? 52 : 24) * k;
    int u = (int)(48 * d.l) % 512;
    // dir is +1 for P 0 and -1 for P 1, so the three 512-px segments run from the record one way
    // or the other.
    int dir = 1 - 2 * d.P;
    int x = (int)d.e->x;
    ImageCell image = EffectCell(Sheet_e_ef_10, 0);
    // The bright core narrows in steps of d.L % 4. On the hard difficulty it runs 76 down to 58;
    // otherwise 40 down to 28.
    int core = hard ? 76 - 6 * (L % 4) : 4 * (10 - L % 4);
    for (int j = 0; j < 3; j++) {
        int x1 = x + 512 * j * dir;
        int x2 = x + 512 * (j + 1) * dir;
        EffectBlend(BlendAlpha, 224);
        DrawRectStretchedAtWorld(x1, (int)(d.e->y - h) + d.s, x2, (int)(d.e->y + h) + d.s, u, image);
        // The core is added only from d.L 12, and its add alpha cycles 24, 72, 120, 168.
        if (L >= 12) {
            EffectBlend(BlendAdd, (L % 4) * 48 + 24);
            DrawRectStretchedAtWorld(x1, (int)(d.e->y - core) + d.s, x2, (int)(d.e->y + core) + d.s, u, image);
        }
    }
}

void RaxShotGlowDraw(const EffectDraw& d)
{
    double l = d.l;
    // Full width up to d.L 32, narrowing through 40, then a thin 0.1 line. l 36 gives k 0.55.
    double k = d.L >= 41 ? 0.1 : d.L >= 33 ? (40 - l) * 0.9 / 8 + 0.1 : 1;
    EffectBlend(BlendAdd, d.L < 13 ? 224 * l / 12 : 224);
    // The centre is offset by 800 times Cs and Ns of d.A, half of the quad's 1600 length.
    DrawRotatedQuad(d.A, EffectCell(Sheet_e_ef_27, 0), d.e->x + 800 * Cs(d.A), d.e->y + 800 * Ns(d.A) + d.s, 1600,
                    (float)(56 * k), 0, 1);
}

// A beam that grows out ahead of the record; on the hard difficulty twice as long.
void BepShotFlashDraw(const EffectDraw& d)
{
    double l = d.l;
    bool hard = Difficulty == 1;
    double behind = hard ? 48 : 24;
    // At l 12 the beam reaches 64 ahead on the hard difficulty and 32 otherwise. At l 0 it reaches
    // 928 and 464.
    double ahead = hard ? (12 - l) * 72 + 64 : (12 - l) * 36 + 32;
    // The green and blue channels fade with l, so the beam reddens as it fades.
    int c = (int)(255 * l / 12);
    EffectTint(255, c, c);
    EffectBlend(BlendAdd, 224 * l / 12);
    float cx = Cs(d.A), cy = Ns(d.A);
    DrawBeamBetween((float)(d.e->x - behind * cx), (float)(d.e->y - behind * cy), (float)(d.e->x + ahead * cx),
                    (float)(d.e->y + ahead * cy), (float)(14 * l), d.A, EffectCell(Sheet_e_ef_64, 0), 1);
    ResetEffectTint();
}

void MoveMoteShortDraw(const EffectDraw& d)
{
    double l = d.l;
    // At l 12, hw is 64 and hh is 32; at l 0, hw is 0 and hh is 800. For d.P 1, hw is negative, so
    // the left and right edges passed are swapped.
    double hw = (1 - 2 * d.P) * l * l * 64 / 144;
    double hh = (12 - l) * 64 + 32;
    // World position less the camera, with d.s added to y, since DrawImageStretched takes screen
    // coordinates.
    int X = (int)d.e->x - (int)CameraX;
    int Y = (int)d.e->y - (int)CameraY + d.s;
    EffectBlend(BlendAdd, 255 * l / 12);
    DrawImageStretched(X - (int)hw, Y - (int)hh, X + (int)hw, Y + (int)hh, EffectCell(Sheet_p_ef_61, 0).handle, 1);
}

void PillarRect(const EffectDraw& d, double halfWidth, double top)
{
    // The column spans twice halfWidth, from top above the record down to 12 below it.
    DrawStretchedAtWorld((int)(d.e->x - halfWidth), (int)(d.e->y - top) + d.s, (int)(d.e->x + halfWidth),
                         (int)(d.e->y + 12) + d.s, EffectCell(Sheet_p_ef_39, 0), 1, 1);
}

// A short glow that widens, then an outer glow rising and spreading about a fixed core column.
void MoveAuraDraw(const EffectDraw& d)
{
    double l = d.l;
    double m = 114 - l;
    // Each of the two brightness levels rises by 24 per unit of d.b2.
    int c1 = 192 + 24 * d.b2;
    int c2 = 108 + 24 * d.b2;
    double fade = d.L < 17 ? l / 16 : 1;
    EffectTint(255, 0, 0);
    // From d.L 115 only the core is drawn, narrowing from 126 - l. From 107 to 114 the outer glow
    // is added and widens with m: l 107 gives 94.5. Below that the outer glow holds at 108 and
    // fades in over d.L below 17.
    if (d.L >= 115) {
        EffectBlend(BlendAdd, c1);
        PillarRect(d, (126 - l) * 4 + 80, 96);
    } else if (d.L >= 107) {
        EffectBlend(BlendAdd, c1);
        // m is 114 - l: l 110 gives a core half width of 134 and a top of 128.
        PillarRect(d, m * 1.5 + 128, m * 8 + 96);
        EffectBlend(BlendAdd, c2);
        PillarRect(d, m * 13.5, 256);
    } else {
        EffectBlend(BlendAdd, c1 * fade);
        PillarRect(d, m * 1.5 + 128, m * 8 + 96);
        EffectBlend(BlendAdd, c2 * fade);
        PillarRect(d, 108, 256);
    }
    ResetEffectTint();
}

}  // namespace

bool DrawFrontShapeType(const EffectDraw& d)
{
    double l = d.l;
    int L = d.L;
    // Only the fast move mote reads the player's facing: facing 0 gives a turn of 140 and facing 1
    // a turn of 220.
    int F = Player.facing;
    switch (d.e->type) {
    case EffectMipShotFlash:
        MipShotFlashDraw(d);
        break;
    // The MipShotFlash shapes, tinted yellow.
    case EffectAttackGlow:
        EffectTint(255, 255, 0);
        MipShotFlashDraw(d);
        ResetEffectTint();
        break;
    case EffectSmallFlash:
        // Fades in over d.L below 4 while the half shrinks as 96 - 6 l.
        EffectBlend(BlendAdd, L < 4 ? 255 * l / 4 : 255);
        SquareTwice(d, Sheet_p_ef_13, (int)(96 - 6 * l), d.P, 130, d.A, 1, 0);
        break;
    case EffectShotGlow:
        EffectBlend(BlendAdd, L < 12 ? 255 * l / 12 : 255);
        SquareTwice(d, Sheet_e_ef_11, (int)(64 - 0.075 * l * l), d.P, 130, (int)(d.A + 2 * l * l) % 720, 0, 1);
        break;
    case EffectSpecialFlare: {
        // Not drawn outside the special state. The alpha peaks at 96 times WeatherFade at l 24 and
        // falls to 0 at l 32.
        if (!SpecialState.active) break;
        double k = WeatherFade();
        EffectBlend(BlendAdd, k * (l > 24 ? (32 - l) / 8 : l / 24) * 96);
        EffectTint(255, 0, 0);
        // The spin is 719 minus a wrapped 18 l, so it turns against the other squares.
        EffectSquare(d, d.e->y, (int)(256 - 0.003 * Cube(l)), d.A, d.P, 719 - ((int)(18 * l) % 720), 1, 0,
                     EffectCell(Sheet_p_ef_09, 0));
        ResetEffectTint();
        break;
    }
    case EffectGolFlash:
        GolFlashDraw(d);
        break;
    case EffectGolFrontGlow:
        GolFrontGlowDraw(d);
        break;
    case EffectMoveFlashBoth:
        // One helper for both types; only the tint passed differs.
        DrawMoveFlashBoth(d, 255, 128, 128);
        break;
    case EffectKavShotFlashFront:
        DrawMoveFlashBoth(d, 128, 96, 255);
        break;
    case EffectMoveMoteFast: {
        // grow is (24 - l) * 8, so l 16 adds 64 to both halves.
        double grow = (24 - l) * 8;
        EffectTint(255, 128, 128);
        MoteSquares(d, Sheet_e_ef_07, d.e->y + 8, 96, (grow + d.P) * 1.2, d.e->y, 255, d.P + grow, 80 * F + 140,
                    (int)(d.A + 28 * l) % 720);
        ResetEffectTint();
        break;
    }
    case EffectBepAttackGlow:
        // Ramps up over d.L below 24, holds 224 through 55, then falls as (64 - l) * 28, which is
        // 224 at l 56 and 0 at 64.
        EffectBlend(BlendAdd, L < 24 ? 224 * l / 24 : L <= 55 ? 224 : (64 - l) * 28);
        EffectSquare(d, d.e->y + 8, (int)(32 * l), d.A, d.P, (72 * d.i) % 720, 1, 0, EffectCell(Sheet_e_ef_67, 0));
        break;
    case EffectFollowUpMote:
        FollowUpMoteDraw(d, false);
        break;
    case EffectGimmickMote:
        FollowUpMoteDraw(d, true);
        break;
    case EffectKavShotFlare:
        // A multiply-masked blend, with a tint that deepens as d.L grows.
        EffectBlend(BlendMultiplyMasked, 255 * l / 16);
        EffectTint(3 * L, 0, 42 * L / 16);
        EffectSquare(d, d.e->y, (int)(500 - 0.08 * Cube(l)), d.A, 160, d.P, 1, 0, EffectCell(Sheet_e_ef_52, 0));
        ResetEffectTint();
        break;
    case EffectAttackFlashFront:
    case EffectKavShotEmitter: {
        bool emitter = d.e->type == EffectKavShotEmitter;
        // The emitter draws only while d.L is at most 16; the front attack flash has no such
        // limit.
        if (emitter && L > 16) break;
        EffectBlend(BlendAdd, 255 * l / 16);
        EffectTint(255, emitter ? 16 : 32, emitter ? 32 : 4);
        EffectSquare(d, d.e->y, (int)(450 - 0.075 * Cube(l)), d.A, d.P, 0, 1, 0, EffectCell(Sheet_e_ef_52, 0));
        ResetEffectTint();
        break;
    }
    case EffectUfoFlash:
        SquareOrSpriteFlash(d, Sheet_e_ef_56, 224, 5, 38, 120, 0.06, 0.3);
        break;
    case EffectBepShotBlink:
        SquareOrSpriteFlash(d, Sheet_e_ef_77, 214, 7, 50, 140, 0.8, 0.4);
        break;
    case EffectKavShotBlink:
        KavShotBlinkDraw(d);
        break;
    case EffectFairyEmitter:
    case EffectFairyEmitterSlow:
        FairyEmitterDraw(d);
        break;
    case EffectSpreadBurst:
        DrawSpreadBurst(d, 255, (int)(255 * l / 16));
        break;
    case EffectSpreadBurstFlash:
        DrawSpreadBurst(d, (int)(10 * l), (int)(10 * l));
        break;
    case EffectRingSpread:
        RingSpreadDraw(d, 255);
        break;
    case EffectRingSpreadWide:
        RingSpreadDraw(d, 64);
        break;
    case EffectSpreadBurstAttack: {
        // Blinks like the ring spreads, for d.L below 24. The width stops at 24 once l reaches 12.
        if (!(L < 24 && L % 6 >= 2)) break;
        EffectBlend(BlendAdd, L < 17 ? 255 * l / 16 : 255);
        EffectTint(255, 255, (int)(255 * l / 24));
        TrailPoints trail;
        DrawEffectRibbon(d, 8, (int)(2 * Lesser(l, 12)), 16, EffectCell(ParitySheet(d), 0), &trail);
        ResetEffectTint();
        break;
    }
    case EffectZorShotTracker: {
        // Hidden from d.L 960 upward. The sheet steps through e_ef_104 to e_ef_107, one step each
        // time d.L moves by 2.
        if (L >= 960) break;
        EffectBlend(BlendAdd, 180 + 64 * d.b2);
        TrailPoints trail;
        DrawEffectRibbon(d, 16, (int)(6 * Lesser(l, 8)), 32, EffectCell(Sheet_e_ef_104 + (L / 2) % 4, 0), &trail);
        break;
    }
    case EffectAttackTracker:
        AttackTrackerDraw(d);
        break;
    case EffectGolShotTracker:
        DrawGolShotTracker(d);
        break;
    case EffectKavShotTracker:
        KavShotTrackerDraw(d);
        break;
    case EffectRaxGrowth:
        RaxGrowthDraw(d);
        break;
    case EffectAttackRing:
        AttackRingDraw(d);
        break;
    case EffectMipAttackGlow:
        MipAttackGlowDraw(d);
        break;
    case EffectRaxShotGlow:
        RaxShotGlowDraw(d);
        break;
    case EffectMoveBlink:
        EffectBlend(BlendAdd, 204);
        // A quad whose length is d.P + 128 and whose width is 16 l.
        DrawRotatedQuad(d.A, EffectCell(Sheet_p_ef_43, 0), (float)(int)d.e->x, (float)((int)d.e->y + d.s),
                        (float)(d.P + 128), (float)(16 * l), 1, 1);
        break;
    case EffectBepShotFlash:
        BepShotFlashDraw(d);
        break;
    case EffectMoveMoteShort:
        MoveMoteShortDraw(d);
        break;
    case EffectMoveAura:
        MoveAuraDraw(d);
        break;
    default:
        // False tells the caller this type has no front shape here.
        return false;
    }
    return true;
}
