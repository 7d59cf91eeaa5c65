// The first veteran fairy: it guards while it hovers or walks, dashes away from the screen's edge
// when the player comes in front, and once below half life sets up a sweeping double stream of
// short-lived sparks. Its other attack is a fire bomb that lights a wildfire where it lands.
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
#include "render/world_drawing.h"
#include "stage/stage.h"

constexpr int StreamKind = 6;
constexpr int BombKind = 8;
constexpr int StreamEmitter = 117;
constexpr int EmitterLife = 176;
constexpr int StreamHarmlessAt = 22;
constexpr int StreamLife = 25;
constexpr int16_t Guarding = -2;

// The pose rows of both veterans: wider hover and air cells, wider still when they fall.
const FairyPoseRow VeteranFairyPoses[6] = {
    {10, 5, 2, 112, 56},   // 0 hover
    {12, 3, 4, 96, 48},    // 1 walk
    {10, 5, 2, 112, 56},   // 2 air
    {6, 3, 2, 96, 48},     // 3 knock-back
    {28, 4, 7, 128, 64},   // 4 defeat
    {1, 1, 1, 96, 48},     // 5 spare
};

// Attack 0, the dash with the stream that the emitter effect fires; attack 2, the fire bomb.
static const FairyAttackRow StreamRow = {
    8, 3, 3, 128, 64, 64, 24, 12, 20, 8, 2, 0, 1, 0, 3.0f, {8, 8, 64, 4, 4, 4, 4, 128}, NoShotFrame, 0, 0, 38, -16, 24, 24};
static const FairyAttackRow BombRow = {
    8, 4, 2, 128, 56, 64, 24, 16, 160, 80, 0, 0, 1, 1, 2.0f, {8, 8, 48, 3, 3, 36, 5, 6}, NoShotFrame, 0, 0, 8, -32, 24, 24};

static const FairyAttackRow* const VeteranFairyOneAttacks[] = {&StreamRow, &FairyLookBackRow, &BombRow};

void VeteranFairyOneDefineActions(int32_t slot)
{
    DefineFairyActions(slot, VeteranFairyPoses, VeteranFairyOneAttacks, 3);
}

void VeteranFairyOneDefineFrames(int32_t slot)
{
    DefineFairyFrames(slot, VeteranFairyPoses, VeteranFairyOneAttacks, 3);
}

static const FairyActRule VeteranFairyOneRule = {32, 160, 100, 0, 24, FairyChoiceBomb, 90, 100, 0, 1, 0};

void VeteranFairyOneAct(EnemyRecord& e)
{
    RunFairyAct(e, VeteranFairyOneRule);
}

// Near the screen's left edge the fairy dashes right, near the right edge left, else backward.
static void DashFromEdge(EnemyRecord& e)
{
    if (e.E_X < CameraX + 200) {
        e.facing = 1;
        e.E_DX = 4.0f;
    } else if (e.E_X > CameraX + 600) {
        e.facing = 0;
        e.E_DX = -4.0f;
    } else {
        e.E_DX = e.facing == 0 ? -2.5f : 2.5f;
    }
}

// A healthy fairy's attack 0 is a dodge only (param 1); below half life it fires the stream.
static void DashAndStream(EnemyRecord& e)
{
    if (e.frame <= 2) e.guardFlash = Guarding;
    if (e.frame == 0 && e.E_TIME <= 1) {
        DashFromEdge(e);
        e.param = e.E_LIFE >= e.lifeMax / 2 ? 1 : 0;
    }
    if (e.frame == 2 && IsTick()) {
        if (e.param == 1 && e.E_TIME == 48) {
            e.state = EnemyStateGround;
            e.E_TIME = 0;
        } else if (e.param == 0 && e.E_TIME == 1) {
            SpawnFrontEffect(0, e.E_X, e.E_Y, StreamEmitter, EmitterLife, e.index, 0);
        } else if (e.param == 0 && e.E_TIME == 32) {
            SpawnFairyWindUp(e);
        }
    }
    e.E_DX = Damped(e.E_DX, 0.99f);
    e.E_DY = Damped(e.E_DY, 0.995f);
}

static void ThrowBomb(EnemyRecord& e)
{
    if (e.frame <= 4) e.guardFlash = Guarding;
    if (e.frame == 4 && IsTick() && e.E_TIME == 1) {
        SpawnEnemyShot(e, 0, 0);
        e.E_DX = e.facing == 0 ? -2.0f : 2.0f;
    }
    if (e.frame == 7 && e.E_TIME >= 5) StartFairyWalk(e);
    e.E_DX = Damped(e.E_DX, 0.98f);
    e.E_DY = Damped(e.E_DY, 0.98f);
}

void VeteranFairyOneAttack(EnemyRecord& e)
{
    switch (e.attackNumber) {
    case 0: DashAndStream(e); break;
    case 1: RunFairyLookBack(e, 0); break;
    case 2: ThrowBomb(e); break;
    default: break;
    }
}

// The two streams sweep up and down 40 degrees either side of the facing direction, mirror
// images of each other; the emitter's life, standing in for E_TIME, sets the phase of the sweep.
static void InitStreamShot(ShotRecord& shot, int pattern)
{
    int s = 1 - 2 * pattern;
    shot.piercing = 1;
    int32_t life = shot.shooterIndex < EnemyRecordCount ? EnemyRecords[shot.shooterIndex].E_TIME : 0;
    int q = WrapHalfDegree(16 * life);
    shot.param = (int16_t)(int)(24.0f * (float)s * CosTable[q] + 32.0f);
    shot.work = (int16_t)RandomInt(1);
    float sine = -NegSinTable[q];
    int heading = WrapHalfDegree((shot.facing + 2) * 360 - s * (int)(80.0f * sine));
    shot.vx = shot.speed * CosTable[heading];
    shot.vy = shot.speed * NegSinTable[heading];
    shot.angle = (uint16_t)((heading + 540) % HalfDegreeTurn);
}

// The bomb leaves 45 degrees up and forward; a dash through it does not tag the fairy.
static void InitBombShot(ShotRecord& shot)
{
    shot.speed = 2.0f;
    shot.piercing = 1;
    shot.unmarkedGraze = 1;
    shot.angle = shot.facing == 0 ? 90 : 270;
    shot.vx = shot.speed * CosTable[shot.angle];
    shot.vy = shot.speed * NegSinTable[shot.angle];
}

void VeteranFairyOneShotInit(ShotRecord& shot, int pattern)
{
    if (shot.kind == StreamKind) InitStreamShot(shot, pattern);
    else if (shot.kind == BombKind) InitBombShot(shot);
    PlaySoundEffect(SoundShot00);
}

static void MoveStraight(ShotRecord& shot)
{
    float m = IsSlowed() ? 1.0f : 4.0f;
    shot.x += shot.vx * m;
    shot.y += shot.vy * m;
}

// Sparks fly off along the heading at ages 9 and 17, and at age 1 from every third record.
static void MoveStreamShot(ShotRecord& shot)
{
    MoveStraight(shot);
    if (shot.age >= StreamHarmlessAt) shot.active = 2;
    if (shot.age >= StreamLife) shot.active = 0;
    bool sparkAge = (shot.age == 1 && shot.recordIndex % 3 == 1) || shot.age == 9 || shot.age == 17;
    if (!IsTick() || !sparkAge) return;
    int drawAngle = RandomInt(255);
    int param = 30 + shot.age + RandomInt(12);
    float speed = 0.6f + 0.01f * (float)RandomInt(20);
    SpawnMovingBackEffect((shot.angle + 180) % HalfDegreeTurn, shot.x, shot.y, speed, 56, 24, 1, param, drawAngle);
}

// The bomb falls in an arc trailing flames and smoke, with no time limit of its own; where it
// touches the ground it lights a wildfire.
static void MoveBombShot(ShotRecord& shot)
{
    if (shot.active == 9) {
        SpawnGimmickObject(GimmickWildfire, shot.recordIndex, 9);
        shot.active = 0;
        return;
    }
    shot.vy += IsSlowed() ? 0.02f : 0.08f;
    shot.angle = (uint16_t)AngleToPoint(0, 0, (int)(1000.0f * shot.vx), (int)(1000.0f * shot.vy));
    if (IsTick() && shot.age % 3 == 1) {
        int a = WrapHalfDegree(shot.angle + 340 + RandomInt(40));
        int param = 24 + RandomInt(12);
        float speed = 0.4f + 0.01f * (float)RandomInt(8);
        SpawnMovingFrontEffect(a, shot.x, shot.y, speed, 45, 25, param, (a + 540) % HalfDegreeTurn);
    }
    if (IsTick() && shot.age % 4 == 1) {
        int drawAngle = RandomInt(255);
        int param = 30 + RandomInt(24);
        SpawnMovingBackEffect((shot.angle + 360) % HalfDegreeTurn, shot.x, shot.y, 0.5f, 56, 24, 1, param, drawAngle);
    }
    MoveStraight(shot);
}

bool VeteranFairyOneShotMove(ShotRecord& shot)
{
    if (shot.kind == StreamKind) MoveStreamShot(shot);
    else if (shot.kind == BombKind) MoveBombShot(shot);
    return true;
}

// Only the stream is drawn: sparks that grow as they leave and fade over their last 8 ticks. The
// bomb shows only through its flames and smoke.
void VeteranFairyOneShotDraw(ShotRecord& shot)
{
    if (shot.kind != StreamKind || !IsNearScreen((int)shot.y, (int)shot.x, 64)) return;
    float t = ShotSmoothAge(shot.age);
    SetBlendMode(BlendAdd, shot.age < 17 ? 192 : (int)((25.0f - t) * 24.0f));
    SetSamplingMode(SamplingBilinear);
    double scale = 0.5 + 0.01 * (25.0f - t) + 0.02 * shot.param;
    ShotScreenPoint at = ShotScreenPosition(shot.x, shot.y);
    DrawImageRotated(at.x, at.y, scale, ShotSpinRadians(shot.angle), SpriteSheetTable[Sheet_e_ef_19][shot.age % 25].handle,
                     1, shot.work);
}

// The stream's shots leave the player a step of invulnerability.
void VeteranFairyOneShotHit(PlayerRecord& p, ShotRecord& shot)
{
    if (shot.kind == StreamKind) p.muteki = 1;
    if (shot.kind == StreamKind || shot.kind == BombKind) SparkAndSound(p, shot);
}

// The dash of a healthy first veteran shows cells 6..11 of the walk. The enemy drawing restores
// the action after the pose, so the switch to the walk row stays a picture: the dodge plays out
// in action 6 and its own end at frame 2, step 48 brings the fairy back to the hover.
uint8_t VeteranFairyOnePose(EnemyRecord& e)
{
    if (e.state == EnemyStateAttack && e.attackNumber == 0 && e.param == 1) {
        e.action = 1;
        return (uint8_t)((e.E_TIME / 4) % 6 + 6);
    }
    return FairyPose(e, 10, true);
}
