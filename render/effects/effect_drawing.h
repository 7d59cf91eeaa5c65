// What the two effect layer passes share: one record's figures under the short names its drawing
// rules use, the sprite, ribbon and actor look-ups, and the per-layer case tables.
#pragma once
#include <initializer_list>
#include "core/core.h"
#include "core/resources.h"
#include "enemies/enemies.h"
#include "platform/graphics.h"
#include "player/player.h"
#include "render/effects/effects.h"
#include "render/frame_chain.h"

struct EffectDraw {
    const EffectRecord* e;
    int i;       // record index
    int L;       // frames of life left
    double l;    // life, smoothed by a quarter frame per slow-motion frame
    int P;       // param
    int A;       // angle
    int V;       // variant
    int T;       // lifeTotal
    int s;       // the pass's vertical shake
    int b2;      // blink bit, flips every second frame
};

EffectDraw MakeEffectDraw(int index, int shake);

// A sheet cell, or a cell that draws nothing when the sheet or cell lies outside the table: cells
// chosen from record fields can carry any number.
ImageCell EffectCell(int sheet, int cell);
// Kit rotations for an image turned counter-clockwise, or clockwise, by half-degrees.
double TurnedBy(double halfDegrees);
double ClockwiseBy(double halfDegrees);
// The blend with its parameter truncated toward zero, as every alpha of the effect rules is.
void EffectBlend(int mode, double alpha);
void EffectTint(int red, int green, int blue);
void ResetEffectTint();
// cos and -sin of any half-degree count, reduced into the tables' range.
float Cs(int angle);
float Ns(int angle);
// The brightness of a special state's weather: 1, fading out over its last 32 frames.
double WeatherFade();

// The common sprite draw: the cell centred on the record (camera and shake applied), or on an
// actor's point in its place.
void EffectSprite(const EffectDraw& d, ImageCell image, double scale, double angle, int mirror = 0);
void EffectSpriteAt(float x, float y, int shake, ImageCell image, double scale, double angle, int mirror = 0);
void EffectSpriteNoShake(const EffectDraw& d, ImageCell image, double scale, double angle, int mirror = 0);
int EffectNear(const EffectDraw& d, int margin);
void EffectSquare(const EffectDraw& d, float y, int halfSize, int turn, int tilt, int spin, int look, int ortho,
                  ImageCell image);

// The actor records an effect carries the index of; null when the index names none.
const EnemyRecord* EffectEnemy(int index);
const ShotRecord* EffectShot(int index);

// Samples the record's chain and lays the ribbon along it; false (nothing drawn) when the chain is
// broken. The points are left in trail for an end image.
bool DrawEffectRibbon(const EffectDraw& d, int steps, int halfWidth, int triangles, ImageCell image,
                      TrailPoints* trail);

// The cases of each layer, one line per type: the shared families' types, then the bosses' own;
// false when the type has none there.
bool DrawBackEffectType(const EffectDraw& d);
bool DrawBackBossEffectType(const EffectDraw& d);
bool DrawFrontEffectType(const EffectDraw& d);
bool DrawFrontBossEffectType(const EffectDraw& d);

// ---- Looks that several types share ----------------------------------------------------------
inline double Cubed(double v)
{
    return v * v * v;
}
inline double Lesser(double a, double b)
{
    return a < b ? a : b;
}
// The smoke motes of "p_ef_30": the cell by the life left, the size by param and age.
int SmokeMoteCell(const EffectDraw& d);
double SmokeMoteScale(const EffectDraw& d);
// An alpha at full until the last 12 frames, then fading with the life.
double FadeBelow12(const EffectDraw& d, double full);
// Two squares of one picture, the second larger and fainter.
void DrawDoubleSquare(const EffectDraw& d, int sheet, double alpha1, double alpha2, double half1, double half2,
                      int turn, int tilt, int spin, int look, int ortho);
// The plain glow squares: a disc seen edge-on that shrinks as it spins back.
void DrawGlowSquare(const EffectDraw& d, int sheet, double half, int spinRate);
// A square while the angle field is set, else a flat sprite.
void DrawSquareOrSpriteFlash(const EffectDraw& d, int sheet, int addAlpha, double squareGrow, double squareBase,
                             int tilt, double spriteGrow, double spriteBase);
// A pair of pictures drawn twice, each spinning at its own rate.
void DrawSpinningSquarePair(const EffectDraw& d);
// A wide flat square of "e_ef_52" that fades over 16 frames, red mixed with green and blue.
void DrawFlatSquareFlash(const EffectDraw& d, int green, int blue);
void DrawMoveFlashBoth(const EffectDraw& d, int red, int green, int blue);
// The motes that fly with the moves: their size swells and ebbs with a phase; the caller tints.
void DrawMovePhaseMote(const EffectDraw& d, double scale, double angle);
double MovePhaseScale(const EffectDraw& d, int phase, double swing, double base);
// A blade that grows out from the record along its angle, pivoted on its left edge's middle.
void DrawShardBlade(const EffectDraw& d, int cell);
