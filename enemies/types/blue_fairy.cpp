// The blue fairy: it never walks, and waits off screen until the camera comes near. A player in
// front of it gets a ball that forms above its head and is lobbed to explode where it lands, or,
// at close range, a fan of four quick shots.
#include <cmath>
#include "core/resources.h"
#include "core/sprite_sheets.h"
#include "enemies/enemy_shot_drawing.h"
#include "enemies/enemy_shots.h"
#include "enemies/enemy_types.h"
#include "frontend/frontend.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "render/render.h"
#include "render/world_drawing.h"
#include "stage/stage.h"
#include "stage/story/story.h"

constexpr int ScreenMargin = 60;           // the fairy waits while this far off the screen
constexpr int WatchFrom = 24;
constexpr int FanReach = 64;               // within 64 x 64 the fairy answers with the fan
constexpr int BallLineFlag = 5;            // once-only flag of the stage-2 line about the ball
constexpr int BallLineBlock = 17;
constexpr int ShotMote = 112;
constexpr int ExplosionShard = 115;
constexpr int FormingTicks = 60;
constexpr int FlightTicks = 72;
constexpr float FallLimit = 6.0f;
constexpr int BallKind = 6;
constexpr int FanKind = 8;

// Attack 0, the ball: formed by the table's shot, 96 px above the fairy and 2 px forward.
static const FairyAttackRow BlueFairyBallRow = {
    8, 4, 2, 96, 48, 64, 24, 20, 180, 100, 1, 5, 1, 1, 0.0f, {8, 8, 64, 3, 3, 38, 6, 6}, 2, 8, 60, 2, -96, 96, 96};
// Attack 2, the fan: four shots that the Attack spawns on step 1 of frame 3.
static const FairyAttackRow BlueFairyFanRow = {
    8, 3, 3, 96, 48, 64, 24, 12, 70, 40, 1, 0, 1, 0, 4.0f, {8, 8, 32, 6, 6, 6, 6, 38}, NoShotFrame, 0, 0, 16, -8, 48, 48};

static const FairyAttackRow* const BlueFairyAttacks[] = {&BlueFairyBallRow, &FairyLookBackRow, &BlueFairyFanRow};

void BlueFairyDefineActions(int32_t slot)
{
    DefineFairyActions(slot, PlainFairyPoses, BlueFairyAttacks, 3);
}

void BlueFairyDefineFrames(int32_t slot)
{
    DefineFairyFrames(slot, PlainFairyPoses, BlueFairyAttacks, 3);
}

static bool OffScreen(const EnemyRecord& e)
{
    return e.E_X < CameraX - ScreenMargin || e.E_X > CameraX + 800 + ScreenMargin || e.E_Y < CameraY - ScreenMargin ||
           e.E_Y > CameraY + 450 + ScreenMargin;
}

// The fan at close range, else the ball (farther only when the caller allows it).
static void AnswerPlayer(EnemyRecord& e, float ballReach)
{
    float dx = std::fabs(Player.x - e.E_X), dy = std::fabs(Player.y - e.E_Y);
    if (dx < FanReach && dy < FanReach) StartEnemyAttack(e, 2);
    else if (dx < ballReach) StartEnemyAttack(e, 0);
}

// The blue fairy ignores the special state's slowing, in the hover and in the air.
static void Hover(EnemyRecord& e)
{
    e.E_DX = 0;
    if (OffScreen(e)) return;
    BobFairy(e);
    e.action = 0;
    MoveFairy(e, false);
    float dx = Player.x - e.E_X, dy = Player.y - e.E_Y;
    if (e.E_TIME >= WatchFrom && FairyPlayerInFront(e) && std::fabs(dx) < 350 && dy > -150 && dy < 300)
        AnswerPlayer(e, 350);
    if (IsTick() && e.E_TIME >= WatchFrom && RandomInt(64) == 1 &&
        (FairyPlayerBehind(e) || std::fabs(dx) > 400 || std::fabs(dy) > 300))
        StartEnemyAttack(e, 1);
    CollideFairyWithTerrain(e);
}

void BlueFairyAct(EnemyRecord& e)
{
    e.airborne = 1;
    e.skipGroundOnce = 1;
    switch (e.state) {
    case EnemyStateSpawned: FairySpawnWait(e); break;
    case EnemyStateGround: Hover(e); break;
    case EnemyStateAir: FairyAirDrift(e, false); break;
    default: break;   // the blue fairy never walks
    }
}

// The first ball on stage 2's first area brings the situation line about it, in the story and in
// boss practice; the flag is set in every mode so that no later ball brings it.
static void ShowBallLineOnce()
{
    if (StageNumber != 2 || AreaNumber != 0 || OneShotLineFlags[BallLineFlag] != 0) return;
    if (ExtraMode < ExtraModeScoreAttack && ScenarioPart == 0) {
        StartTalkLine(BallLineBlock);
    }
    OneShotLineFlags[BallLineFlag] = 1;
}

void BlueFairyAttack(EnemyRecord& e)
{
    float backward = e.facing == 0 ? -1.0f : 1.0f;
    switch (e.attackNumber) {
    case 0:
        if (e.frame <= 2) {
            e.guardFlash = -2;
            FairyTurnToPlayer(e);
        }
        if (e.frame == 2 && IsTick() && e.E_TIME == 38) {
            SpawnFairyWindUp(e);
            ShowBallLineOnce();
        }
        break;
    case 1:
        if (e.frame == 0 && e.E_TIME >= 120) {
            FairyBackToHover(e);
            if (std::fabs(Player.x - e.E_X) < 224) FairyTurnToPlayer(e);
        }
        if (FairyPlayerInFront(e)) AnswerPlayer(e, 300);
        break;
    case 2:
        if (e.frame <= 2) e.guardFlash = -2;
        if (e.frame == 0 && e.E_TIME <= 1) {
            e.E_DX = 2.25f * backward;
            e.E_DY = 0;
        }
        if (e.frame == 2 && IsTick() && e.E_TIME == 6) SpawnFairyWindUp(e);
        if (e.frame == 3 && IsTick() && e.E_TIME == 1)
            for (int p = 0; p < 4; p++) SpawnEnemyShot(e, p, 0);
        break;
    default: break;
    }
    // The fairy hangs still in height while it attacks.
    e.E_DX = Damped(e.E_DX, 0.98f);
    e.E_DY = Damped(e.E_DY, 0.1f);
}

void BlueFairyShotInit(ShotRecord& shot, int pattern)
{
    if (shot.kind == BallKind) {
        // The ball forms in place and cannot hit until it is lobbed.
        shot.active = 2;
        shot.pointHit = 1;
        shot.piercing = 1;
    } else if (shot.kind == FanKind) {
        // 30 and 70 half-degrees either side of the facing direction.
        int side = pattern % 2 == 0 ? 1 : -1;
        int step = pattern / 2;
        shot.angle = (uint16_t)WrapHalfDegree((shot.facing + 2) * 360 + side * (40 * step + 30));
        shot.vx = shot.speed * CosTable[shot.angle];
        shot.vy = shot.speed * NegSinTable[shot.angle];
    }
    PlaySoundEffect(SoundShot00);
}

static float FrameSteps()
{
    return IsSlowed() ? 1.0f : 4.0f;
}

static bool ShooterGone(const ShotRecord& shot)
{
    if (shot.shooterIndex >= EnemyRecordCount) return true;
    const EnemyRecord& shooter = EnemyRecords[shot.shooterIndex];
    return shooter.state == EnemyStateFree || shooter.state >= EnemyStateKnockback;
}

// The forming ball throws motes every fourth tick of its first 36, alternately in front of and
// behind the actors.
static void ThrowFormingMotes(const ShotRecord& shot)
{
    if (!IsTick() || shot.age >= 36 || shot.age % 4 != 1) return;
    for (int k = 0; k < 4; k++) {
        int drawAngle = RandomInt(255);
        int param = 48 + RandomInt(4);
        int angle = 180 * k + RandomInt(179);
        float speed = 0.75f + 0.05f * (float)shot.age + 0.1f * (float)RandomInt(16);
        if (shot.age % 8 == 1) SpawnMovingFrontEffect(angle, shot.x, shot.y, speed, ShotMote, 24, param, drawAngle);
        else SpawnMovingBackEffect(angle, shot.x, shot.y, speed, ShotMote, 24, 1, param, drawAngle);
    }
}

static void Launch(ShotRecord& shot, const FormingBallRule& rule)
{
    shot.active = 1;
    shot.age = 0;
    if (!rule.launchesAtPlayer) return;
    // A player to the left is lobbed at more gently: three quarters of the way in the same time.
    float dx = Player.x - shot.x;
    shot.vx = dx / (Player.x > shot.x ? 120.0f : 160.0f);
    shot.vy = -3.0f;
    PlaySoundEffect(SoundAct01);
}

static void Explode(ShotRecord& shot, const FormingBallRule& rule)
{
    for (int i = 0; i < 16; i++) {
        int angle = WrapHalfDegree(180 * i + RandomInt(179));
        float speed = 0.7f + 0.02f * (float)RandomInt(48);
        SpawnMovingFrontEffect(angle, shot.x, shot.y, speed, ExplosionShard, 32, i % 10, 0);
    }
    if (ScreenShakeCounter < 24) ScreenShakeCounter = 24;
    PlaySoundEffect(rule.explosionSound);
    shot.active = 0;
}

void RunFormingBall(ShotRecord& shot, const FormingBallRule& rule)
{
    if (shot.active == 2) {
        ThrowFormingMotes(shot);
        if (shot.age >= FormingTicks) Launch(shot, rule);
    } else if (shot.active == 1) {
        if (ShooterGone(shot)) {
            shot.active = 9;   // it explodes on the next frame
        } else {
            shot.vy += IsSlowed() ? rule.gravity / 4 : rule.gravity;
            if (shot.vy > FallLimit) shot.vy = FallLimit;
            shot.x += shot.vx * FrameSteps();
            shot.y += shot.vy * FrameSteps();
            if (shot.age >= FlightTicks) shot.active = 0;
        }
    } else if (shot.active == 9) {
        Explode(shot, rule);
    }
    if (IsTick() && shot.age % 8 == 1) {
        int angle = RandomInt(255);
        int param = 32 + RandomInt(4);
        float y = shot.y - 48 + (float)RandomInt(96);
        float x = shot.x - 48 + (float)RandomInt(96);
        SpawnFrontEffect(0, x, y, ShotMote, 24, param, angle);
    }
}

static const FormingBallRule BlueFairyBall = {1, 0.2f, SoundShot04};

static void MoveFanShot(ShotRecord& shot)
{
    if (shot.active == 1) {
        if (shot.age >= 8 && shot.age < 16) {
            shot.vx = Damped(shot.vx, 0.9f);
            shot.vy = Damped(shot.vy, 0.9f);
        }
        shot.x += shot.vx * FrameSteps();
        shot.y += shot.vy * FrameSteps();
        if (shot.age >= 48) {
            shot.active = 2;
            shot.age = 0;
        }
    } else if (shot.active == 2 && shot.age >= 8) {
        shot.active = 0;
    }
}

bool BlueFairyShotMove(ShotRecord& shot)
{
    if (shot.kind == BallKind) RunFormingBall(shot, BlueFairyBall);
    else if (shot.kind == FanKind) MoveFanShot(shot);
    return true;
}

// A fan shot: a spinning star with a trail; it shrinks and its trail fades while it fades.
static void DrawFanShot(const ShotRecord& shot)
{
    int f = shot.active == 2 ? shot.age : 0;
    float t = ShotSmoothAge(shot.age);
    const ImageCell* star = SpriteSheetTable[Sheet_e_ef_17];
    for (int i = 0; i < 4 && shot.age >= i + 1; i++) {
        ShotScreenPoint trail = ShotScreenPosition(shot.xHistory[4 * i], shot.yHistory[4 * i]);
        SetBlendMode(BlendAlpha, (96 - 24 * i) * (8 - f) / 8);
        DrawImageRotated(trail.x, trail.y, 0.75 + 0.1 * (i + 1), ShotSpinRadians((int)((t - (float)i) * 32)),
                         star[1].handle, 1, 0);
    }
    if (!IsNearScreen((int)shot.y, (int)shot.x, 64)) return;
    ShotScreenPoint at = ShotScreenPosition(shot.x, shot.y);
    double scale = 0.75 * (8 - f) / 8;
    double spin = ShotSpinRadians((int)(t * 42));
    SetBlendMode(BlendAlpha, 160);
    DrawImageRotated(at.x, at.y, scale, spin, star[2].handle, 1, 0);
    SetBlendMode(BlendAdd, 128);
    DrawImageRotated(at.x, at.y, scale, spin, star[0].handle, 1, 0);
}

// The ball grows through three cells while it forms and pulses; in flight it trails four glows.
void DrawFormingBall(const ShotRecord& shot)
{
    const ImageCell* ball = SpriteSheetTable[Sheet_e_ef_72];
    int cell = 2;
    if (shot.active == 2) {
        cell = shot.age / 6 < 2 ? shot.age / 6 : 2;
    } else {
        for (int i = 0; i < 4 && shot.age >= i + 1; i++) {
            ShotScreenPoint trail = ShotScreenPosition(shot.xHistory[4 * i], shot.yHistory[4 * i]);
            SetBlendMode(BlendAdd, 64 - 16 * i);
            DrawImageRotated(trail.x, trail.y, 1.0, 0, ball[2].handle, 1, 0);
        }
    }
    ShotScreenPoint at = ShotScreenPosition(shot.x, shot.y);
    SetBlendMode(BlendAlpha, 192);
    DrawImageRotated(at.x, at.y, 1.0, 0, ball[cell].handle, 1, 0);
    SetBlendMode(BlendAdd, (16 - shot.age % 16) * 24 / 16 + 8);
    DrawImageRotated(at.x, at.y, 1.0, 0, ball[cell].handle, 1, 0);
}

void BlueFairyShotDraw(ShotRecord& shot)
{
    if (shot.kind == FanKind) DrawFanShot(shot);
    else if (shot.kind == BallKind) DrawFormingBall(shot);
}

// The ball stops on the player; the fan's shots only spark.
void BlueFairyShotHit(PlayerRecord& p, ShotRecord& shot)
{
    if (shot.kind == BallKind) StopOnPlayer(p, shot, SoundShot04);
    else SparkAndSound(p, shot);
}

// The pose of the plain fairy, except that attack 2 shows its frame like attack 0.
uint8_t BlueFairyPose(EnemyRecord& e)
{
    return FairyPose(e, 12, true);
}
