// The red fuzzball: drifts like the white one but faster, homes in on the player during its strike
// and throws volleys of four rotating crosses; dying, it bursts into sixteen of them.
#include "core/sprite_sheets.h"
#include "enemies/enemy_shot_drawing.h"
#include "enemies/enemy_shots.h"
#include "enemies/enemy_types.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "render/effects/effects.h"
#include "render/layer_drawing.h"
#include "render/world_drawing.h"
#include "player/player_clock.h"
#include "stage/stage.h"

constexpr int16_t GuardingFlash = -2;
constexpr int DefeatBurstPattern = 100;   // patterns 100..115: the burst of a dying red fuzzball
constexpr int DefeatBurstBefore = 48;     // struck down before its attack's 48th step, it bursts

static const FuzzballActionRow RedFuzzballRows[] = {
    // 6 attack 0: the strike, riding on the body
    {120, 60, 24, 16, 0, 0, 0, 0, 0, 40, 40, 0, {6, 4, 4, 42, 2, 2, 160, 4, 6, 6}, 156},
    // 7 its crosses, and attack 1, which its act never starts
    {8, 8, 12, 4, 1, 0, 1, 0, 0, 16, 16, 0, {4, 4, 4, 24, 2, 2, 160, 4, 6, 6}, 156},
};
constexpr int RedFuzzballRowCount = sizeof RedFuzzballRows / sizeof RedFuzzballRows[0];

static const DriftingFuzzballRule RedFuzzballDrift = {0.5f, 280, 240, 280, 240, 180, 160, 360, 300, 0, 0};

void RedFuzzballDefineActions(int32_t slot)
{
    DefineFuzzballActions(slot, RedFuzzballRows, RedFuzzballRowCount);
}

void RedFuzzballDefineFrames(int32_t slot)
{
    DefineFuzzballFrames(slot, RedFuzzballRows, RedFuzzballRowCount);
}

void RedFuzzballAct(EnemyRecord& e)
{
    RunDriftingFuzzball(e, RedFuzzballDrift);
}

// The strike: it lunges hard at a player to its right (or level) and only drifts toward one to
// its left, homes in through frames 4..6 and fires a volley every fourth step of frame 6.
void RedFuzzballAttack(EnemyRecord& e)
{
    e.guardFlash = GuardingFlash;
    if (e.attackNumber != 0) return;
    if (e.frame >= 2)
        e.angle = (int16_t)AngleToPoint(WholePixels(e.E_X), WholePixels(e.E_Y), WholePixels(Player.x),
                                        WholePixels(Player.y - 12));
    int heading = WrapHalfDegree(e.angle);
    if (e.frame >= 4 && e.frame <= 6) {
        e.E_DX = ApproachValue(e.E_DX, 0.75f * CosTable[heading], 32);
        e.E_DY = ApproachValue(e.E_DY, 0.75f * NegSinTable[heading], 32);
    } else {
        BrakeFuzzball(e, 0.985f);
    }
    if (e.frame <= 3 && FuzzballDistanceSquared(e, Player.x, Player.y) < 1024) BrakeFuzzball(e, 0.95f);
    if (!IsTick()) return;
    if (e.frame == 3 && e.E_TIME == 16) FlashFuzzballStrike(e);
    if (e.frame == 2 && e.E_TIME == 1) {
        float speed = e.E_X <= Player.x ? 2.0f : 0.25f;
        e.E_DX = speed * CosTable[heading];
        e.E_DY = speed * NegSinTable[heading];
        e.airborne = 1;
        e.param = 1;
    }
    if (e.frame == 6 && e.E_TIME % 4 == 1)
        for (int p = 0; p < 4; p++) FireFuzzballCopyShot(e, p);
}

// The crosses: a volley's four fly 90 degrees apart and each volley turns 8 degrees further, by
// the shooter's step count; the burst's sixteen spread 22.5 degrees apart with a little scatter.
void RedFuzzballShotInit(ShotRecord& shot, int pattern)
{
    if (shot.kind == 6) {
        if (shot.harmless) return;
        PlaySoundEffect(SoundAct12);
        PlaySoundEffect(SoundShot09);
        return;
    }
    if (shot.kind != 7) return;
    if (pattern < DefeatBurstPattern) {
        const EnemyRecord* shooter = FuzzballShotShooter(shot);
        int steps = shooter ? shooter->E_TIME % 180 : 0;   // 4 x 180 is a whole turn
        AimFuzzballShot(shot, 1.0f, 180 * pattern + 4 * steps + 90);
    } else {
        float speed = 0.75f + 0.02f * (float)RandomInt(16);
        AimFuzzballShot(shot, speed, 45 * (pattern - DefeatBurstPattern) + RandomInt(24));
    }
    shot.param = (int16_t)RandomInt(1);
    shot.work = (int16_t)RandomInt(8);
    shot.x += 2 * shot.vx;
    shot.y += 2 * shot.vy;
}

// A cross spins through its sheet's 25 cells along its heading, growing and fading as it ages.
void RedFuzzballShotDraw(ShotRecord& shot)
{
    if (shot.kind != 7 || shot.active != 1) return;
    if (!IsNearScreen(WholePixels(shot.y), WholePixels(shot.x), 80)) return;
    float t = ShotSmoothAge(shot.age);
    ShotScreenPoint at = ShotScreenPosition(shot.x, shot.y);
    SetBlendMode(BlendAdd, (int)ShotPuffAlpha(t, 224, 224));
    double scale = 0.75 + 0.02 * shot.work + 0.01 * t;
    DrawImageRotated(at.x, at.y, scale, ShotHeadingRadians(shot.angle), SheetImage(Sheet_e_ef_19, shot.age % 25), 1,
                     shot.param == 1);
}

// The small shots leave a puff early in their short flight.
bool RedFuzzballShotMove(ShotRecord& shot)
{
    FlyEnemyShotStraight(shot);
    if (IsTick() && shot.age == 6) {
        int param = 8 + RandomInt(4);
        SpawnMovingBackEffect(shot.angle, shot.x, shot.y, 0.75f, EffectShotTrail, 24, 1, param, RandomInt(255));
    }
    if (shot.age >= 25) shot.active = 0;
    return true;
}

void RedFuzzballShotHit(PlayerRecord& p, ShotRecord& shot)
{
    if (ShotIsAttached(shot)) {
        SparkAndSound(p, shot);
        return;
    }
    int r = RandomInt(20);
    int param = 16 + RandomInt(4);
    SpawnMovingFrontEffect(170 + r, (p.x + shot.x) / 2, (p.y + shot.y) / 2 - 16, 0.2f, EffectShotHitMote, 25, param,
                           r - 10);
    PlaySoundEffect(SoundDamage);
}

// The burst of a red fuzzball struck down early in its attack.
void RedFuzzballDefeat(const ShotRecord&, EnemyRecord& enemy)
{
    if (enemy.E_TIME < DefeatBurstBefore) FireDefeatVolley(enemy, DefeatBurstPattern);
}

// Whenever it explodes it bursts once more.
void RedFuzzballExplode(EnemyRecord& enemy)
{
    FireDefeatVolley(enemy, DefeatBurstPattern);
}
