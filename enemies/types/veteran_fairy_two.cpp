// The second veteran fairy: it guards while it hovers or walks, dashes back toward its post and
// lobs fireballs that bounce off walls and hold a hurt player down, or calls four meteors that
// form above the player and fall on it.
#include <cmath>
#include "enemies/enemy_shots.h"
#include "enemies/enemy_types.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "stage/stage.h"

constexpr int LobKind = 6;
constexpr int MeteorKind = 8;
constexpr int LobEmitter = 118;
constexpr int EmitterLife = 176;
constexpr int PostReach = 200;
constexpr int LobLife = 192;
constexpr int MeteorHeight = 256;
constexpr int16_t Guarding = -2;

// Attack 0, the dash with the lobs that the emitter effect fires; attack 2, the meteors.
static const FairyAttackRow LobRow = {
    8, 3, 3, 128, 64, 64, 24, 12, 80, 10, 0, 10, 1, 1, 3.0f, {8, 8, 64, 4, 4, 4, 4, 128}, NoShotFrame, 0, 0, 38, -16, 24, 24};
static const FairyAttackRow MeteorRow = {
    8, 4, 2, 128, 64, 64, 24, 20, 180, 100, 0, 5, 1, 1, 0.0f, {8, 8, 16, 3, 3, 180, 6, 6}, NoShotFrame, 0, 0, 2, -96, 96, 96};

static const FairyAttackRow* const VeteranFairyTwoAttacks[] = {&LobRow, &FairyLookBackRow, &MeteorRow};

void VeteranFairyTwoDefineActions(int32_t slot)
{
    DefineFairyActions(slot, VeteranFairyPoses, VeteranFairyTwoAttacks, 3);
}

void VeteranFairyTwoDefineFrames(int32_t slot)
{
    DefineFairyFrames(slot, VeteranFairyPoses, VeteranFairyTwoAttacks, 3);
}

static const FairyActRule VeteranFairyTwoRule = {32, 160, 100, 0, 24, FairyChoiceByLife, 90, 350, 0, 1, 0};

void VeteranFairyTwoAct(EnemyRecord& e)
{
    RunFairyAct(e, VeteranFairyTwoRule);
}

// More than 200 px from its post the fairy dashes back toward it; otherwise, and without a post,
// it dashes backward.
static void DashTowardPost(EnemyRecord& e)
{
    const PlacementEntry* post = FairyPost(e);
    float p = post ? e.E_X - (float)post->X : 0.0f;
    if (post && p < -PostReach) {
        e.facing = 1;
        e.E_DX = 4.0f;
    } else if (post && p > PostReach) {
        e.facing = 0;
        e.E_DX = -4.0f;
    } else {
        e.E_DX = e.facing == 0 ? -2.5f : 2.5f;
    }
}

static void DashAndLob(EnemyRecord& e)
{
    e.guardFlash = Guarding;
    if (e.frame == 0 && e.E_TIME <= 1) DashTowardPost(e);
    if (e.frame == 2 && IsTick() && e.E_TIME == 1) SpawnFrontEffect(0, e.E_X, e.E_Y, LobEmitter, EmitterLife, e.index, 0);
    if (e.frame == 2 && IsTick() && e.E_TIME == 32) SpawnFairyWindUp(e);
    e.E_DX = Damped(e.E_DX, 0.99f);
    e.E_DY = Damped(e.E_DY, 0.995f);
}

// Four meteors at steps 1, 31, 61 and 91 of the long frame; a weakened fairy, or one whose player
// is hurt, follows up at once with the lobs.
static void CallMeteors(EnemyRecord& e)
{
    if (e.frame <= 2) {
        e.guardFlash = Guarding;
        FairyTurnToPlayer(e);
    }
    if (e.frame == 5 && IsTick() && e.E_TIME % 30 == 1 && e.E_TIME < 120) SpawnEnemyShot(e, e.E_TIME / 30, 0);
    if (e.frame == 7 && IsTick() && e.E_TIME == 5 && (e.E_LIFE <= e.lifeMax / 2 || Player.state >= PlayerStateHurt))
        StartEnemyAttack(e, 0);
    e.E_DX = Damped(e.E_DX, 0.98f);
    e.E_DY = Damped(e.E_DY, 0.1f);
}

void VeteranFairyTwoAttack(EnemyRecord& e)
{
    switch (e.attackNumber) {
    case 0: DashAndLob(e); break;
    case 1: RunFairyLookBack(e, 0); break;
    case 2: CallMeteors(e); break;
    default: break;
    }
}

// Both lobs of a pair leave the same way, up and forward, at half the vertical speed.
static void InitLob(ShotRecord& shot)
{
    int heading = shot.facing == 0 ? 110 : 250;
    shot.angle = (uint16_t)heading;
    shot.vx = shot.speed * CosTable[heading];
    shot.vy = shot.speed * NegSinTable[heading] * 0.5f;
}

// A meteor forms above where the player stands when it is called, harmless until it falls.
static void InitMeteor(ShotRecord& shot)
{
    shot.x = Player.x;
    shot.y = Player.y - MeteorHeight;
    shot.active = 2;
    shot.pointHit = 1;
    shot.piercing = 1;
}

void VeteranFairyTwoShotInit(ShotRecord& shot, int)
{
    if (shot.kind == LobKind) InitLob(shot);
    else if (shot.kind == MeteorKind) InitMeteor(shot);
    PlaySoundEffect(SoundShot00);
}

// A lob that touched terrain other than a wall (the wall bounce is the shot update's) ends here;
// one that reaches the water surface is doused.
static void MoveLob(ShotRecord& shot)
{
    shot.vy += IsSlowed() ? 0.04f : 0.16f;
    float m = IsSlowed() ? 1.0f : 4.0f;
    shot.x += shot.vx * m;
    shot.y += shot.vy * m;
    if (shot.active == 9) {
        shot.active = 0;
    } else if (water > 0 && shot.y >= (float)water) {
        shot.active = 0;
    } else if (IsTick() && shot.age % 4 == 1) {
        int angle = RandomInt(255);
        int param = 32 + RandomInt(4);
        float y = shot.y - 16 + (float)RandomInt(32);
        float x = shot.x - 16 + (float)RandomInt(32);
        SpawnFrontEffect(0, x, y, 112, 24, param, angle);
    }
    if (shot.age >= LobLife) shot.active = 0;
}

static const FormingBallRule Meteor = {0, 0.16f, SoundAct01};

bool VeteranFairyTwoShotMove(ShotRecord& shot)
{
    if (shot.kind == LobKind) MoveLob(shot);
    else if (shot.kind == MeteorKind) RunFormingBall(shot, Meteor);
    return true;
}

// Only the meteors are drawn, as the blue fairy's ball; the lobs show only through their sparks.
void VeteranFairyTwoShotDraw(ShotRecord& shot)
{
    if (shot.kind != MeteorKind) return;
    SetSamplingMode(SamplingBilinear);
    DrawFormingBall(shot);
}

void VeteranFairyTwoShotHit(PlayerRecord& p, ShotRecord& shot)
{
    if (shot.kind == 8) {
        StopOnPlayer(p, shot, SoundAct01);
        return;
    }
    if (shot.kind != 6) return;
    // The binding shot holds the player for five seconds.
    if (PlayerIsHurt(p)) {
        p.muteki = 36;
        p.hurtKnockTime = 300;
        SpawnFrontEffect(0, p.x, p.y - 16, EffectPlayerHold, 300, p.facing, 0);
    } else {
        p.muteki = 24;
    }
    SparkAndSound(p, shot);
}

// The lob bounces off a wall: the collision turned its vx around.
void VeteranFairyTwoShotTerrain(ShotRecord& shot, float vxBefore, float)
{
    if (shot.kind != LobKind || shot.vx == vxBefore) return;
    shot.active = ActiveHitting;
    shot.falling = 1;
    shot.onGround = 0;
    shot.vy = 5 * NegSinTable[shot.angle % HalfDegreeTurn];
}
