// The plain fairy, first of the fairy family: it hovers with a slight bob, watches the space in
// front of it, lets a slow orb drift at a player who comes into that space, now and then looks
// behind it or patrols around its post. What the fairies share is in fairy_parts.cpp.
#include <cmath>
#include "core/resources.h"
#include "core/sprite_sheets.h"
#include "enemies/enemy_shot_drawing.h"
#include "enemies/enemy_shots.h"
#include "enemies/enemy_types.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "render/render.h"
#include "stage/stage.h"

constexpr int16_t Guarding = -2;

// Cells of the pose rows: 0 hover, 1 walk, 2 air, 3 knock-back, 4 defeat, 5 spare.
const FairyPoseRow PlainFairyPoses[6] = {
    {12, 6, 2, 96, 48},   // 0 hover
    {12, 3, 4, 96, 48},   // 1 walk
    {12, 6, 2, 96, 48},   // 2 air
    {6, 3, 2, 96, 48},    // 3 knock-back
    {28, 4, 7, 96, 48},   // 4 defeat
    {1, 1, 1, 96, 48},    // 5 spare
};

// Attack 0, the orb: it leaves on step 1 of frame 3 and drifts straight ahead.
static const FairyAttackRow PlainFairyOrbRow = {
    8, 3, 3, 96, 48, 64, 16, 12, 72, 30, 1, 0, 1, 0, 1.5f, {8, 8, 32, 6, 6, 6, 6, 38}, 3, 1, 60, 16, -8, 32, 32};

static const FairyAttackRow* const PlainFairyAttacks[] = {&PlainFairyOrbRow, &FairyLookBackRow};

void PlainFairyDefineActions(int32_t slot)
{
    DefineFairyActions(slot, PlainFairyPoses, PlainFairyAttacks, 2);
}

void PlainFairyDefineFrames(int32_t slot)
{
    DefineFairyFrames(slot, PlainFairyPoses, PlainFairyAttacks, 2);
}

static const FairyActRule PlainFairyRule = {24, 300, 96, 0, 32, FairyChoiceWalk, 80, 200, 0, 0, 0};

void PlainFairyAct(EnemyRecord& e)
{
    RunFairyAct(e, PlainFairyRule);
}

void PlainFairyAttack(EnemyRecord& e)
{
    if (e.attackNumber == 1) {
        RunFairyLookBack(e, 0);
        return;
    }
    if (e.attackNumber != 0) return;
    // The fairy guards while it winds up.
    if (e.frame <= 2) e.guardFlash = Guarding;
    if (e.frame == 0 && e.E_TIME <= 1) {
        e.E_DX = -1.75f * FairyForward(e);
        e.E_DY = 0;
    }
    if (e.frame == 1 && IsTick() && e.E_TIME == 1) {
        e.E_DX = -0.5f * FairyForward(e);
        e.E_DY = 0;
    }
    if (e.frame == 2 && IsTick() && e.E_TIME == 6) SpawnFairyWindUp(e);
    e.E_DX = Damped(e.E_DX, 0.98f);
    e.E_DY = Damped(e.E_DY, 0.995f);
}

uint8_t PlainFairyPose(EnemyRecord& e)
{
    return FairyPose(e, 12, false);
}

// The orb: a fading trail of four glows behind a dark-rimmed core; a fading orb dims over its 8 ticks.
void PlainFairyShotDraw(ShotRecord& shot)
{
    float k = shot.active == 2 ? (float)(8 - shot.age) / 16.0f : 1.0f;
    int glow = SpriteSheetTable[Sheet_e_ef_02][0].handle, rim = SpriteSheetTable[Sheet_e_ef_03][0].handle;
    double r1 = (double)((shot.age * 4) % 256) * M_PI / 128, r2 = (double)((shot.age * 16) % 256) * M_PI / 128;
    SetSamplingMode(SamplingBilinear);
    for (int i = 0; i < 4 && shot.age >= i + 1; i++) {
        ShotScreenPoint trail = ShotScreenPosition(shot.xHistory[4 * i], shot.yHistory[4 * i]);
        SetBlendMode(BlendAdd, (int)(k * 42.0f * (float)(16 - 4 * i) / 16.0f));
        DrawImageRotated(trail.x, trail.y, 0.25 + 0.04 * i, r1, glow, 1, 1);
    }
    ShotScreenPoint at = ShotScreenPosition(shot.x, shot.y);
    SetBlendMode(BlendMultiplyMasked, (int)(k * 128.0f));
    DrawImageRotated(at.x, at.y, 0.5, r1, rim, 1, 1);
    SetBlendMode(BlendAlpha, (int)(k * 224.0f));
    DrawImageRotated(at.x, at.y, 0.45, r1, rim, 1, 1);
    SetBlendMode(BlendAdd, (int)(k * 72.0f));
    DrawImageRotated(at.x, at.y, 0.23, r2, glow, 1, 1);
}

void PlainFairyShotInit(ShotRecord&, int)
{
    PlaySoundEffect(SoundShot00);
}

// The orb drifts straight; one flown long enough, or whose fairy was struck, fades at half speed
// and ends the step there.
bool PlainFairyShotMove(ShotRecord& shot)
{
    FlyEnemyShotStraight(shot);
    if (shot.active != ActiveHitting) {
        if (shot.age >= 8) shot.active = 0;
        return true;
    }
    if (shot.age > 42 || ShooterOutOfPlay(shot)) {
        shot.active = ActiveFading;
        shot.age = 0;
        shot.vx *= 0.5f;
        shot.vy *= 0.5f;
        return false;
    }
    return true;
}
