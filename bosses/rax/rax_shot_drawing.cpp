// The stage-1 boss's shot pictures. Flying shots turn and flicker through their cells; the row-4
// emitters pulse with two swelling rings; the row-5 companion glows inside two turning squares
// that swing into line before each slash, then the slash itself is drawn in front of the boss.
// The dash box, the slash boxes, the orbiting rings and the pillars show only through the boss's
// own picture and their effects.
#include "bosses/rax/rax_shots.h"
#include "core/resources.h"
#include "core/sprite_sheets.h"
#include "enemies/enemy_shot_drawing.h"
#include "platform/graphics.h"
#include "render/world_drawing.h"

constexpr double HalfDegreeRadians = 3.14159265358979323846 / 360.0;

// The smooth clocks: a slow-motion frame draws a quarter tick further.
static float QuarterTick()
{
    return IsSlowed() ? (float)SlowMotionPhase / 4 : 0.0f;
}

static int Cell(int sheet, int cell)
{
    return cell >= 0 && cell < SheetCellCapacity ? SpriteSheetTable[sheet][cell].handle : -1;
}

// Turned counter-clockwise on screen by the angle.
static double Turned(int angle)
{
    return ShotSpinRadians(angle);
}

static double Clockwise(int angle)
{
    return WrapHalfDegree(angle) * HalfDegreeRadians;
}

static void DrawAt(float x, float y, double scale, double radians, int image, int mirror = 0)
{
    ShotScreenPoint at = ShotScreenPosition(x, y);
    DrawImageRotated(at.x, at.y, scale, radians, image, 1, mirror);
}

// ---- Flying shots --------------------------------------------------------------------------------

constexpr int32_t SecondLookAge = 56;

// Two looks of eight cells each: four slow ones, then four fast ones once the shot turns.
static void DrawRingOrFan(const ShotRecord& shot)
{
    if (!IsNearScreen((int)shot.y, (int)shot.x, 48)) return;
    int cell = (shot.age / 2) % 4 + (shot.age >= SecondLookAge ? 4 : 0) + (shot.param == 1 ? 8 : 0);
    SetBlendMode(BlendNone, 255);
    DrawAt(shot.x, shot.y, 1.2, ShotHeadingRadians(shot.angle), Cell(Sheet_e_ef_15, cell));
}

static const int ArcTrailAlpha[4] = {96, 72, 48, 24};
static const double ArcTrailScale[4] = {0.6, 0.7, 0.8, 0.9};

static void DrawArcing(const ShotRecord& shot)
{
    float t = (float)shot.age + QuarterTick();
    for (int k = 0; k < 4; k++) {
        if (shot.age < k + 1) continue;
        SetBlendMode(BlendAlpha, ArcTrailAlpha[k]);
        DrawAt(shot.xHistory[4 * k], shot.yHistory[4 * k], ArcTrailScale[k], Turned((int)(28 * (t - (float)k))),
               Cell(Sheet_e_ef_17, 1));
    }
    double turn = Turned((int)(28 * t));
    SetBlendMode(BlendAlpha, 128);
    DrawAt(shot.x, shot.y, 0.5, turn, Cell(Sheet_e_ef_17, 2));
    SetBlendMode(BlendAdd, 192);
    DrawAt(shot.x, shot.y, 0.5, turn, Cell(Sheet_e_ef_17, 0));
}

static void DrawColumn(const ShotRecord& shot)
{
    if (!IsNearScreen((int)shot.y, (int)shot.x, 28)) return;
    float t = (float)shot.age + QuarterTick();
    float k = shot.active == RaxShotWaiting ? (16 - t) / 16 : 1.0f;   // the fade after landing
    int spin = (int)(48 * t);
    SetBlendMode(BlendAdd, 224);
    if (shot.param == 0) DrawAt(shot.x, shot.y, 0.7 * k, Turned(spin), Cell(Sheet_e_ef_20, 0));
    else DrawAt(shot.x, shot.y, 0.7 * k, Clockwise(spin), Cell(Sheet_e_ef_20, 0), 1);
}

static void DrawSpark(const ShotRecord& shot)
{
    if (!IsNearScreen((int)shot.y, (int)shot.x, 100) || shot.active != ActiveHitting) return;
    float t = (float)shot.age + QuarterTick();
    SetBlendMode(BlendAdd, 224);
    DrawAt(shot.x, shot.y, 1.5 + 0.02 * shot.work + 0.01 * t, 0, Cell(Sheet_e_ef_19, shot.age / 25),
           shot.param != 0 ? 1 : 0);
}

// ---- Emitters and their children -----------------------------------------------------------------

static void DrawEmitter(const ShotRecord& shot)
{
    // The move code draws new jitter digits every tick.
    float x = shot.x + (float)(shot.work / 10 - 2), y = shot.y + (float)(shot.work % 10 - 2);
    float s = QuarterTick(), t = (float)shot.age + s;
    float k = shot.active == RaxShotFading ? (12 - t) / 12 : 1.0f;
    int u = shot.age % 32, w = (shot.age + 16) % 32;
    int image = Cell(Sheet_e_ef_22, shot.param);
    SetBlendMode(BlendMultiplyMasked, (int)(255 * k));
    DrawAt(x, y, 1.0, 0, image);
    // Two rings that swell and fade, half a period apart.
    SetBlendMode(BlendAdd, (int)((32 - (float)u + s) * 96 * k / 32));
    DrawAt(x, y, ((float)u + s) * 0.01 + 1, 0, image);
    SetBlendMode(BlendAdd, (int)((32 - (float)w + s) * 96 * k / 32));
    DrawAt(x, y, ((float)w + s) * 0.015 + 1, 0, image);
}

static void DrawEmitterChild(const ShotRecord& shot)
{
    if (!IsNearScreen((int)shot.y, (int)shot.x, 64)) return;
    float t = (float)shot.age + QuarterTick();
    float a = 96, k = 1;
    if (shot.param == 0) {
        if (shot.age >= 89) k = (96 - t) / 8;
    } else {
        int life = RaxHard() ? 600 : 300;
        if (shot.age >= life - 7) k = ((float)life - t) / 8;
        if (shot.age < 4) a = 0;
        else if (shot.age < 6) a = (t - 4) * 48;   // the spray fades in
    }
    SetBlendMode(BlendAlpha, (int)a);
    DrawAt(shot.x, shot.y, k, Clockwise((int)(32 * t)), Cell(Sheet_e_ef_17, 2));
    SetBlendMode(BlendAdd, (int)(2 * a));
    DrawAt(shot.x, shot.y, k, Clockwise((int)(48 * t)), Cell(Sheet_e_ef_17, 0));
}

// ---- The row-5 companion -------------------------------------------------------------------------

constexpr int32_t CompanionCutAge = 90, SquaresSwingIn = 12;
// The cuts stand in front of the boss at fixed heights.
constexpr float FirstCutAhead = 160.0f, FirstCutHeight = 225.0f;
constexpr float SecondCutAhead = 100.0f, SecondCutHeight = 265.0f;
constexpr float FirstSquareHalf = 180, SecondSquareHalf = 150, FirstSquareDistance = 36;

static void Square(float x, float y, float half, int turn, int tilt, int spin)
{
    DrawProjectedSquare(x, y, GetScreenShakeOffset(), half, WrapHalfDegree(turn), WrapHalfDegree(tilt),
                        WrapHalfDegree(spin), 0, 0, SpriteSheetTable[Sheet_e_ef_34][0]);
}

// The two squares about the companion: turning and tilting at rest, swung into the slash's line
// (and the larger one pushed off centre) as a slash comes.
static void DrawSquares(const ShotRecord& shot, bool slashing)
{
    float s = QuarterTick(), t = (float)shot.age + s, c = (float)shot.work + s, g = (float)G_TIME + s;
    SetBlendMode(BlendAdd, (int)(160 - ((float)(shot.work % 60) + s) * 64 / 60));
    int spin = (int)(18 * g);
    int turn1 = WrapHalfDegree((int)(c + 90)), turn2 = WrapHalfDegree((int)(c + 270));
    int tilt = WrapHalfDegree((int)(6 * c));
    if (!slashing) {
        Square(shot.x, shot.y, FirstSquareHalf, turn1, tilt, spin);
        Square(shot.x, shot.y, SecondSquareHalf, turn2, tilt, spin);
        return;
    }
    int f = EnemyRecords[0].facing;
    bool first = shot.param == RaxCompanionFirstSlash;
    int target = (first ? 630 : 270) - 180 * f, direction = (first ? 90 : 450) + 180 * f, targetTilt = 120;
    float distance = FirstSquareDistance;
    if (shot.age < SquaresSwingIn) {
        float rest = (12 - t) / 12, go = t / 12;
        turn1 = (int)((float)turn1 * rest + (float)target * go);
        turn2 = (int)((float)turn2 * rest + (float)target * go);
        tilt = (int)((float)tilt * rest + (float)targetTilt * go);
        distance = FirstSquareDistance * (1 - rest * rest);
    } else {
        turn1 = turn2 = target;
        tilt = targetTilt;
    }
    int heading = WrapHalfDegree(direction);
    float x = shot.x + distance * CosTable[heading], y = shot.y + distance * NegSinTable[heading];
    Square(x, y, FirstSquareHalf, turn1, tilt, spin);
    Square(shot.x, shot.y, SecondSquareHalf, turn2, tilt, spin);
}

static void DrawCompanionBody(const ShotRecord& shot, bool slashing)
{
    float t = (float)shot.age + QuarterTick();
    float n = NegSinTable[WrapHalfDegree(4 * G_TIME)];
    SetBlendMode(BlendAdd, ((shot.age / 2) % 2 + 3) * 32);
    SetDrawTint((int)(48 + 48 * n), (int)(160 + 32 * n), 255);
    DrawAt(shot.x, shot.y, slashing ? 1.2 - 0.01 * t : 1.2, 0, Cell(Sheet_e_ef_08, 0));
    SetDrawTint(255, 255, 255);
    if (slashing) SetBlendMode(BlendAdd, (int)(192 + t / 2));
    else SetBlendMode(BlendAdd, (int)(96 - 96 * NegSinTable[(6 * shot.work % 360 + 360) % 360]));
    DrawAt(shot.x, shot.y, slashing ? 0.5 - 0.001 * t : 0.5, Turned((int)(48 * t)), Cell(Sheet_e_ef_17, 0));
    DrawSquares(shot, slashing);
}

// One cell of a cut: solid, then fading out over its last ticks.
struct SlashCell {
    int32_t from, until;     // ages drawn, both included
    int32_t solidBelow;      // drawn opaque below this age
    int fadeBlend;
    int32_t fadeEnd, fadeSpan;   // alpha (fadeEnd - t) x 255 / fadeSpan
};

static const SlashCell FirstCut[] = {
    {90, 98, 93, BlendMultiplyMasked, 99, 6},
    {93, 99, 96, BlendAlpha, 100, 4},
    {96, 118, 99, BlendMultiplyMasked, 119, 20},
};
static const SlashCell SecondCut[] = {
    {90, 97, 92, BlendMultiplyMasked, 98, 6},
    {92, 98, 95, BlendAlpha, 99, 4},
    {95, 101, 98, BlendMultiplyMasked, 102, 4},
    {98, 120, 101, BlendMultiplyMasked, 121, 20},
};

// The cut stands in front of the boss's current place, wherever the companion has gone.
static void DrawCut(const ShotRecord& shot, int sheet, const SlashCell* cells, int count, float ahead, float height)
{
    const EnemyRecord& boss = EnemyRecords[0];
    float t = (float)shot.age + QuarterTick();
    float x = boss.E_X + ahead * (float)RaxForward(boss.facing);
    // A slash that knocked the player down is drawn nearly black through the hit stop.
    bool struck = PlayerIsDown(Player) && GlobalHitStop > 0;
    if (struck) SetDrawTint(8, 0, 0);
    for (int i = 0; i < count; i++) {
        const SlashCell& cell = cells[i];
        if (shot.age < cell.from || shot.age > cell.until) continue;
        if (shot.age < cell.solidBelow) SetBlendMode(BlendAlpha, 255);
        else SetBlendMode(cell.fadeBlend, (int)(((float)cell.fadeEnd - t) * 255 / (float)cell.fadeSpan));
        DrawAt(x, height, 1.3, 0, Cell(sheet, i), boss.facing == 0 ? 1 : 0);
    }
    if (struck) SetDrawTint(255, 255, 255);
}

static void DrawCompanion(const ShotRecord& shot)
{
    switch (shot.param) {
    case RaxCompanionAppearing:
    case RaxCompanionWaiting: DrawCompanionBody(shot, false); break;
    case RaxCompanionFirstSlash:
        if (shot.age < CompanionCutAge) DrawCompanionBody(shot, true);
        else DrawCut(shot, Sheet_e_ef_30, FirstCut, 3, FirstCutAhead, FirstCutHeight);
        break;
    case RaxCompanionSecondSlash:
        if (shot.age < CompanionCutAge) DrawCompanionBody(shot, true);
        else DrawCut(shot, Sheet_e_ef_31, SecondCut, 4, SecondCutAhead, SecondCutHeight);
        break;
    default: break;
    }
}

static void DrawBeam(const ShotRecord& shot)
{
    SetBlendMode(BlendAdd, 255);
    DrawAt(shot.x, shot.y, 1.1, Turned(shot.angle), Cell(Sheet_e_ef_28, 0));
}

void BossRaxShotDraw(ShotRecord& shot)
{
    SetSamplingMode(SamplingBilinear);
    switch (shot.kind) {
    case RaxActionRing:
    case RaxActionFan: DrawRingOrFan(shot); break;
    case RaxActionDash: DrawArcing(shot); break;
    case RaxActionColumn: DrawColumn(shot); break;
    case RaxActionCentreSpell: DrawSpark(shot); break;   // the pillars show through their glows
    case RaxActionEmitterSpell:
        if (shot.active == ActiveHitting) DrawEmitterChild(shot);
        else DrawEmitter(shot);
        break;
    case RaxActionCompanion: DrawCompanion(shot); break;
    case RaxActionBeam: DrawBeam(shot); break;
    default: break;   // the dash box, the slash boxes and the orbiting rings have no picture
    }
}
