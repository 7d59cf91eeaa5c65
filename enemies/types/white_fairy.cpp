// The white fairy of the last caves: the fairy Act with a wide box, and a slow radial burst of
// shots that curve away after a while and speed up. A knocked-back one slides without slowing.
#include <cmath>
#include "core/resources.h"
#include "core/sprite_sheets.h"
#include "enemies/enemy_shot_drawing.h"
#include "enemies/enemy_types.h"
#include "platform/graphics.h"
#include "player/player_clock.h"
#include "render/world_drawing.h"

constexpr int BurstKind = 8;
constexpr int CurveFrom = 24;
constexpr int SpeedUpUntil = 128;
constexpr int BurstLife = 224;

// Attack 0 is never started; attack 2, the burst, spawns six volleys of 16 from its code.
static const FairyAttackRow WhiteFairyUnusedRow = {
    8, 3, 3, 96, 48, 64, 24, 18, 18, 8, 1, 0, 1, 0, 6.0f, {5, 5, 24, 6, 6, 6, 6, 38}, 3, 1, 60, 16, -8, 64, 160};
static const FairyAttackRow WhiteFairyBurstRow = {
    8, 4, 2, 96, 48, 64, 16, 12, 20, 10, 1, 0, 1, 1, 4.0f, {8, 8, 48, 3, 3, 90, 5, 5}, NoShotFrame, 0, 0, 16, -16, 20, 20};

static const FairyAttackRow* const WhiteFairyAttacks[] = {&WhiteFairyUnusedRow, &FairyLookBackRow,
                                                          &WhiteFairyBurstRow};

void WhiteFairyDefineActions(int32_t slot)
{
    DefineFairyActions(slot, PlainFairyPoses, WhiteFairyAttacks, 3);
}

void WhiteFairyDefineFrames(int32_t slot)
{
    DefineFairyFrames(slot, PlainFairyPoses, WhiteFairyAttacks, 3);
}

static const FairyActRule WhiteFairyRule = {32, 300, 250, 2, 32, FairyChoiceWalk, 80, 100, 0, 0, 1};

void WhiteFairyAct(EnemyRecord& e)
{
    RunFairyAct(e, WhiteFairyRule);
}

void WhiteFairyAttack(EnemyRecord& e)
{
    if (e.attackNumber == 1) {
        RunFairyLookBack(e, 2);
        return;
    }
    if (e.attackNumber != 2) return;
    if (e.frame < 5) e.guardFlash = -2;
    // Six volleys of 16, on steps 1, 7, 13, 19, 25 and 31 of the long frame.
    if (e.frame == 5 && IsTick() && e.E_TIME < 36 && e.E_TIME % 6 == 1)
        for (int p = 0; p < 16; p++) SpawnEnemyShot(e, p, 0);
    e.E_DX = Damped(e.E_DX, 0.98f);
    e.E_DY = Damped(e.E_DY, 0.98f);
}

// Two rings of eight, 45 degrees apart: the even ring turned forward by the frame count, the odd
// one backward, so every burst leaves at other angles.
void WhiteFairyShotInit(ShotRecord& shot, int pattern)
{
    if (shot.kind != BurstKind) return;
    shot.param = (int16_t)(pattern % 2);
    int a = WrapHalfDegree(45 * pattern + 2 * G_TIME);
    shot.angle = (uint16_t)(pattern % 2 == 0 ? a : (HalfDegreeTurn - a) % HalfDegreeTurn);
    shot.vx = shot.speed * CosTable[shot.angle];
    shot.vy = shot.speed * NegSinTable[shot.angle];
    PlaySoundEffect(SoundShot00);
}

bool WhiteFairyShotMove(ShotRecord& shot)
{
    if (shot.active == 9) {
        shot.active = 0;
        return true;
    }
    if (shot.age < CurveFrom) {
        shot.speed = Damped(shot.speed, 0.975f);
    } else {
        int turn = IsSlowed() ? 1 : 4;
        shot.angle = (uint16_t)WrapHalfDegree(shot.angle + (shot.param == 1 ? turn : -turn));
        if (shot.age < SpeedUpUntil) shot.speed = Damped(shot.speed, 1.005f);
    }
    shot.vx = shot.speed * CosTable[shot.angle];
    shot.vy = shot.speed * NegSinTable[shot.angle];
    float m = IsSlowed() ? 1.0f : 4.0f;
    shot.x += shot.vx * m;
    shot.y += shot.vy * m;
    if (shot.age >= BurstLife) shot.active = 0;
    return true;
}

// A burst shot: a turning star with four fading copies behind it.
void WhiteFairyShotDraw(ShotRecord& shot)
{
    float t = ShotSmoothAge(shot.age);
    const ImageCell* star = SpriteSheetTable[Sheet_e_ef_97];
    SetSamplingMode(SamplingBilinear);
    for (int i = 0; i < 4 && shot.age >= i + 1; i++) {
        ShotScreenPoint trail = ShotScreenPosition(shot.xHistory[4 * i], shot.yHistory[4 * i]);
        SetBlendMode(BlendAlpha, 96 - 24 * i);
        DrawImageRotated(trail.x, trail.y, 0.5 + 0.1 * (i + 1), ((int)((t - (float)i) * 28) % 720) * M_PI / 360,
                         star[1].handle, 1, 0);
    }
    if (!IsNearScreen((int)shot.y, (int)shot.x, 64)) return;
    ShotScreenPoint at = ShotScreenPosition(shot.x, shot.y);
    double turn = ((int)(t * 28) % 720) * M_PI / 360;
    SetBlendMode(BlendAlpha, 160);
    DrawImageRotated(at.x, at.y, 0.5, turn, star[2].handle, 1, 0);
    SetBlendMode(BlendAdd, 72);
    DrawImageRotated(at.x, at.y, 0.5, turn, star[0].handle, 1, 0);
}
