// The green fairy: the plain fairy's hover and walk with a taller box and a tighter patrol, and a
// fast bolt that it aims at the player, showing the line with four glows before it fires.
#include "core/resources.h"
#include "core/sprite_sheets.h"
#include "enemies/enemy_shot_drawing.h"
#include "enemies/enemy_shots.h"
#include "enemies/enemy_types.h"
#include "platform/graphics.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"

// Attack 0, the bolt: it leaves on step 1 of frame 3 along the aim.
static const FairyAttackRow GreenFairyBoltRow = {
    8, 3, 3, 96, 48, 64, 42, 18, 160, 80, 1, 0, 1, 0, 6.0f, {8, 8, 64, 6, 6, 6, 6, 38}, 3, 1, 60, 16, -8, 64, 64};

static const FairyAttackRow* const GreenFairyAttacks[] = {&GreenFairyBoltRow, &FairyLookBackRow};

void GreenFairyDefineActions(int32_t slot)
{
    DefineFairyActions(slot, PlainFairyPoses, GreenFairyAttacks, 2);
}

void GreenFairyDefineFrames(int32_t slot)
{
    DefineFairyFrames(slot, PlainFairyPoses, GreenFairyAttacks, 2);
}

static const FairyActRule GreenFairyRule = {32, 300, 250, 0, 32, FairyChoiceWalk, 80, 100, 1, 0, 0};

void GreenFairyAct(EnemyRecord& e)
{
    RunFairyAct(e, GreenFairyRule);
}

// The aim keeps within 45 degrees of the facing direction.
static int ClampAim(int angle, uint8_t facing)
{
    if (facing == 1) return angle < 270 ? 270 : angle > 450 ? 450 : angle;
    if (angle > 90 && angle <= 360) return 90;
    if (angle > 360 && angle < 630) return 630;
    return angle;
}

// The aim line: four glows at 64, 192, 320 and 448 px, the nearer ones lasting longer.
static void Aim(EnemyRecord& e)
{
    int angle = AngleToPoint((int)e.E_X, (int)e.E_Y, (int)Player.x, (int)(Player.y - 12));
    e.angle = (int16_t)ClampAim(angle, e.facing);
    static const int Reach[4] = {64, 192, 320, 448};
    static const int LifeTotal[4] = {86, 74, 62, 50};
    for (int i = 0; i < 4; i++)
        SpawnGlowEffect(e.E_X + (float)Reach[i] * CosTable[e.angle], e.E_Y + (float)Reach[i] * NegSinTable[e.angle] - 12,
                        86, LifeTotal[i], e.index);
}

void GreenFairyAttack(EnemyRecord& e)
{
    if (e.attackNumber == 1) {
        RunFairyLookBack(e, 0);
        return;
    }
    if (e.attackNumber != 0) return;
    float forward = e.facing == 0 ? 1.0f : -1.0f;
    if (e.frame <= 2) e.guardFlash = -2;
    if (e.frame == 0 && e.E_TIME <= 1) e.E_DX = -1.75f * forward;
    if (e.frame == 1 && IsTick() && e.E_TIME == 1) {
        Aim(e);
        e.E_DX = -0.5f * forward;
        e.E_DY = 0;
    }
    if (e.frame == 2 && IsTick() && e.E_TIME == 38) SpawnFairyWindUp(e);
    e.E_DX = Damped(e.E_DX, 0.98f);
    e.E_DY = Damped(e.E_DY, 0.995f);
}

// The bolt: a streak along its heading with four fading copies at its last positions.
void GreenFairyShotDraw(ShotRecord& shot)
{
    int streak = SpriteSheetTable[Sheet_e_ef_37][0].handle;
    SetSamplingMode(SamplingBilinear);
    for (int i = 0; i < 4 && shot.age >= i + 1; i++) {
        ShotScreenPoint trail = ShotScreenPosition(shot.xHistory[4 * i], shot.yHistory[4 * i]);
        SetBlendMode(BlendAdd, 64 - 16 * i);
        DrawImageRotated(trail.x, trail.y, 1.2, ShotSpinRadians(shot.angleHistory[4 * i]), streak, 1, 0);
    }
    ShotScreenPoint at = ShotScreenPosition(shot.x, shot.y);
    SetBlendMode(BlendAlpha, 255);
    DrawImageRotated(at.x, at.y, 1.2, ShotSpinRadians(shot.angle), streak, 1, 0);
}

// The bolt flies along its shooter's heading.
void GreenFairyShotInit(ShotRecord& shot, int)
{
    int angle = shot.shooterIndex < EnemyRecordCount ? WrapHalfDegree(EnemyRecords[shot.shooterIndex].angle) : 0;
    shot.angle = (uint16_t)angle;
    shot.vx = shot.speed * CosTable[angle];
    shot.vy = shot.speed * NegSinTable[angle];
    PlaySoundEffect(SoundShot00);
}

// The bolt vanishes after 24 ticks or once its fairy was struck, and the step ends there.
bool GreenFairyShotMove(ShotRecord& shot)
{
    FlyEnemyShotStraight(shot);
    if (shot.age > 24 || ShooterOutOfPlay(shot)) {
        shot.active = 0;
        return false;
    }
    return true;
}

void GreenFairyShotHit(PlayerRecord& p, ShotRecord& shot)
{
    float away = p.facing == 1 ? 1.0f : -1.0f;
    if (PlayerIsDown(p)) {
        p.knockKind = 4;
        p.dx = 1.5f * away;
        p.dy = -2;
    } else if (p.state == PlayerStateHurt) {
        p.dx = 6 * away * (p.jumpf ? 0.75f : 1.0f);
    }
    SparkAndSound(p, shot);
}
