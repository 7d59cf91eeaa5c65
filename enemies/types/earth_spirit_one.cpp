// The earth spirit: while the player is near it throws, every 300 ticks of a 720-tick round, two
// lines of eight slow shots 30 degrees either side of the player; its shots stop and fade where
// they meet the ground. Struck down (but not by a B move) it bursts into 16 shots that wait
// unseen for a moment before they fly.
#include "core/sprite_sheets.h"
#include "enemies/enemy_shot_drawing.h"
#include "enemies/enemy_shots.h"
#include "enemies/enemy_types.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "player/attack_hit_steps.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "render/layer_drawing.h"
#include "render/world_drawing.h"
#include "stage/stage.h"

enum EarthSpiritShotKind : uint8_t { VolleyKind = 6, BurstKind = 7 };
enum EarthSpiritShotActive : uint8_t { ShotFlying = 1, ShotFading = 2, ShotWaiting = 3, TouchedTerrain = 9 };

constexpr int VolleyCycle = 300;
constexpr int VolleyWindUp = 60;
constexpr int VolleyAt = 84;
constexpr int VolleyShots = 16;
constexpr int AimAbove = 12;               // aimed a little above the player's centre
constexpr int VolleySideTurn = 780;        // even patterns the aim + 60, odd ones the aim - 60
constexpr int VolleySideSpread = 120;
constexpr int BurstSideSpread = 20;
constexpr int VolleyFlight = 64;
constexpr int BurstFlight = 36;
constexpr int BurstWait = 24;
constexpr int FadeTicks = 8;
constexpr int DrawMargin = 24;
constexpr double ShotScale = 0.9;

static const GhostShotRow EarthSpiritShots[2] = {
    {6, 4, 14, 10, 2, 1, 0.0f, 20},    // 6 the volley
    {12, 4, 16, 10, 2, 1, 0.0f, 20},   // 7 the burst at its defeat
};

void EarthSpiritOneDefineActions(int32_t slot)
{
    DefineGhostActions(slot, EarthSpiritShots);
}

void EarthSpiritOneDefineFrames(int32_t slot)
{
    DefineGhostFrames(slot, EarthSpiritShots);
}

// The aim is taken when the volley leaves.
static void EarthSpiritOneFire(EnemyRecord& e)
{
    int q = e.E_TIME % VolleyCycle;
    if (q == VolleyWindUp) SpawnGhostWindUp(e);
    if (q != VolleyAt) return;
    e.angle = (int16_t)AngleToPoint(WholePixels(e.E_X), WholePixels(e.E_Y), WholePixels(Player.x),
                                    WholePixels(Player.y - AimAbove));
    FireGhostVolley(e, 0, VolleyShots);
}

static const GhostRule EarthSpiritOneRule = {600, 350, 650, 400, 1, EffectRisingMote, EffectRisingSpray,
                                             EarthSpiritOneFire};

void EarthSpiritOneAct(EnemyRecord& e)
{
    RunGhostAct(e, EarthSpiritOneRule);
}

void EarthSpiritOneShotInit(ShotRecord& shot, int pattern)
{
    PlaySoundEffect(SoundAct01);
    const EnemyRecord* shooter = EnemyShotShooter(shot);
    int aim = shooter ? WrapHalfDegree(shooter->angle) : 0;
    int side = pattern % 2 != 0 ? 1 : 0;
    if (shot.kind == VolleyKind) {
        // Each line spreads out along itself by the shots' speeds, 0.4 to 1.8.
        AimFuzzballShot(shot, 0.4f + 0.2f * (float)(pattern / 2), aim + VolleySideTurn - VolleySideSpread * side);
    } else if (shot.kind == BurstKind) {
        float speed = 0.8f + 0.4f * (float)(pattern / 4) + 0.08f * (float)RandomInt(16);
        int angle = aim + HalfDegreeTurn - BurstSideSpread * side + RandomInt(19);
        AimFuzzballShot(shot, speed, angle);
        shot.x += (float)(RandomInt(16) - 8);
        shot.y += (float)(RandomInt(16) - 8);
        shot.active = ShotWaiting;
        shot.unmarkedGraze = 1;
    }
}

static void StartFading(ShotRecord& shot)
{
    shot.active = ShotFading;
    shot.age = 0;
}

bool EarthSpiritOneShotMove(ShotRecord& shot)
{
    if (shot.kind != VolleyKind && shot.kind != BurstKind) return true;
    switch (shot.active) {
    case TouchedTerrain: StartFading(shot); break;   // it stops where it met the ground
    case ShotFlying:
        FlyEnemyShotStraight(shot);
        if (shot.age >= (shot.kind == VolleyKind ? VolleyFlight : BurstFlight)) StartFading(shot);
        break;
    case ShotWaiting:
        if (shot.age >= BurstWait) {
            shot.active = ShotFlying;
            shot.age = 0;
        }
        break;
    case ShotFading:
        if (shot.age >= FadeTicks) shot.active = 0;
        break;
    default: break;
    }
    return true;
}

// A waiting burst shot is not seen; a fading one glows out where it stopped.
void EarthSpiritOneShotDraw(ShotRecord& shot)
{
    if (shot.kind != VolleyKind && shot.kind != BurstKind) return;
    if (!IsNearScreen(WholePixels(shot.y), WholePixels(shot.x), DrawMargin)) return;
    int cell = shot.kind == VolleyKind ? 0 : 1;
    if (shot.active == ShotFlying) {
        DrawGhostShotTrail(shot, cell, ShotScale);
        return;
    }
    if (shot.active != ShotFading) return;
    int alpha = (int)((FadeTicks - ShotSmoothAge(shot.age)) * 16);
    if (alpha <= 0) return;
    SetBlendMode(BlendAdd, alpha);
    ShotScreenPoint at = ShotScreenPosition(shot.x, shot.y);
    DrawImageRotated(at.x, at.y, ShotScale, ShotSpinRadians(shot.angle), SheetImage(Sheet_e_ef_36, cell), 1, 0);
}

// Its parting volley at the player and a flash, unless a B move struck it down.
void EarthSpiritOneDefeat(const ShotRecord& blow, EnemyRecord& enemy)
{
    if (IsBMoveKind(blow.kind)) return;
    enemy.angle = (int16_t)AngleToPoint((int)enemy.E_X, (int)enemy.E_Y, (int)Player.x, (int)Player.y);
    FireDefeatVolley(enemy, 0);
    SpawnBackEffect(0, enemy.E_X, enemy.E_Y, EffectSkillFlash, 24, 0, 0);
}
