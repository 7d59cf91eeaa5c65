// The stage-0 boss's shots: their set-up by the action they were fired as and their flight. Fans
// and satellite shots fly and speed off; seals drift and grow; bursting shots, mines and the dash
// shot fly harmlessly and burst into a harmful blast; the beam stands where it was fired.
#include "bosses/mip/mip.h"
#include "enemies/enemy_shots.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "render/render.h"

static void VelocityFromAngle(ShotRecord& shot)
{
    // The angle indexes both tables directly, so it must already lie in the wrapped range that
    // Head and RandomInt(719) keep it in.
    shot.vx = shot.speed * CosTable[shot.angle];
    shot.vy = shot.speed * NegSinTable[shot.angle];
}

static void Head(ShotRecord& shot, int angle)
{
    // Wrapping first keeps the value a valid table index before it is stored as a 16-bit angle.
    shot.angle = (uint16_t)WrapHalfDegree(angle);
    VelocityFromAngle(shot);
}

static int Facing(const ShotRecord& shot)
{
    // Facing as 0 or 1, so that (1 - 2f) gives +1 or -1 and (2 - f) * 360 gives 720 or 360 in the
    // heading sums below.
    return shot.facing ? 1 : 0;
}

static bool Hard()
{
    return Difficulty == 1;
}

static void MuzzleFlash(const ShotRecord& shot)
{
    SpawnFrontEffect(0, shot.x, shot.y, EffectSmallFlash, 8, WrapHalfDegree(720 - shot.angle), RandomInt(719));
}

static void TrailFlash(const ShotRecord& shot, int parameter)
{
    SpawnFrontEffect(0, shot.x, shot.y, EffectMipShotFlash, 24, parameter, 0);
}

// A shot that hurts by its round area and stays on after a hit.
static void MakeBlastLike(ShotRecord& shot, int pattern)
{
    shot.param = (int16_t)pattern;
    shot.pointHit = 1;
    shot.piercing = 1;
}

// A glow where a shot will come down, and eight more around it.
static void GlowRing(float x, float y, int life, int ringLife)
{
    SpawnGlowEffect(x, y, life, life, 0);
    // Eight ring glows at a = 0, 90, … 630, each 96 out from the centre; the centre glow uses life
    // for both of its times, and the ring glows use ringLife for the second.
    for (int a = 0; a < HalfDegreeTurn; a += 90)
        SpawnGlowEffect(x + 96 * CosTable[a], y + 96 * NegSinTable[a], life, ringLife, 0);
}

// ---- Set-up -------------------------------------------------------------------------------------

static void InitFan(ShotRecord& shot, int p)
{
    int f = Facing(shot);
    // Fan heading trace: facing 0, level fan, p = 0 gives spread -10 and heading 710; facing 1
    // gives 10 + 360 = 370, the mirror about 360. Each further p adds 16 to the spread, and the
    // upward fan starts at 60.
    int spread = shot.kind == MipActionFanLevel ? 16 * p - 10 : 16 * p + 60;
    Head(shot, (1 - 2 * f) * spread + (2 - f) * 360);
    MuzzleFlash(shot);
}

static int SealSpacing(int p)
{
    // Pattern 0 stays at the boss; on easy p = 1 and 2 sit 48 and 96 away, and hard doubles that
    // to 96 and 192.
    return Hard() ? 96 * p - 96 : 48 * p - 48;
}

static void InitSeal(ShotRecord& shot, int p)
{
    // The plain seal stacks its patterns downward in y; the aimed-down seal lays them across its
    // flight, along angle - 180.
    if (shot.kind == MipActionSeal) {
        shot.y += (float)SealSpacing(p);
    } else {
        int across = WrapHalfDegree(shot.angle - 180);
        shot.x += (float)SealSpacing(p) * CosTable[across];
        shot.y += (float)SealSpacing(p) * NegSinTable[across];
    }
    MakeBlastLike(shot, p);
}

constexpr int StandingBlast = 1, UpwardFanFirst = 10;

static int BurstHeading(const ShotRecord& shot, int p)
{
    int f = Facing(shot);
    // Headings before Head wraps them: BurstUp is 800 (80 after wrapping) for facing 0 or 280 for
    // facing 1; BurstDown is 630 or 450.
    if (shot.kind == MipActionBurstUp) return 800 - 520 * f;
    if (shot.kind == MipActionBurstDown) return 630 - 180 * f;
    if (p == 0) return 360 * f;
    // Patterns from 10 up form a fan with steps of 45: p = 10 gives 23 and p = 17 gives 338. These
    // come from the dash shot's splinters.
    if (p >= UpwardFanFirst) return 45 * p - 427;
    // Other patterns aim at a point 12 above the player and turn by 120p + 60, so p = 2 adds 300.
    int toPlayer = AngleToPoint((int)shot.x, (int)shot.y, (int)Player.x, (int)(Player.y - 12));
    return toPlayer + 120 * p + 60;
}

static void InitBurst(ShotRecord& shot, int p)
{
    // Burst pattern 1 is the standing blast: no flight, a random picture angle and an immediate
    // screen effect.
    if (shot.kind == MipActionBurst && p == StandingBlast) {
        shot.angle = (uint16_t)RandomInt(719);
        shot.vx = shot.vy = 0;
        SpawnScreenEffect(shot.x, shot.y, 0, 76);
    } else {
        // Every other burst starts as a harmless flier; MoveBurst makes it hurt when it bursts.
        shot.active = ActiveFading;
        Head(shot, BurstHeading(shot, p));
        MuzzleFlash(shot);
        TrailFlash(shot, WrapHalfDegree(1080 - shot.angle));
    }
    MakeBlastLike(shot, p);
}

static void InitSatellite(ShotRecord& shot, int p)
{
    int f = Facing(shot);
    // Hard satellites with facing 0 head to 610 for p = 0 and to 650 for p = 1, and facing 1
    // mirrors these about 360. Easy ones head to 630 or 450 by facing.
    Head(shot, Hard() ? (2 - f) * 360 - (1 - 2 * f) * (110 - 40 * p) : 630 - 180 * f);
    MuzzleFlash(shot);
}

constexpr float MineFlight = 2.0f;

static void InitMine(ShotRecord& shot, int p)
{
    int f = Facing(shot);
    shot.active = ActiveFading;
    MakeBlastLike(shot, p);
    if (Hard()) {
        // Hard speeds are 2.85, 2.15 and 1.45 for p = 0, 1 and 2; easy ones are 2.35, 1.55 and
        // 0.75.
        shot.speed = (float)(3 - p) * 0.7f + 0.75f;
        Head(shot, f ? 80 * p + 380 : 700 - 80 * p);
    } else {
        shot.speed = (float)(2 - p) * 0.8f + 0.75f;
        Head(shot, f ? 120 * p + 320 : 760 - 120 * p);
    }
    SpawnMovingBackEffect(WrapHalfDegree(shot.angle + RandomInt(180)), shot.x, shot.y, 3.0f, EffectShotTracker, 128, 1,
                          shot.recordIndex, 0);
    // The mine never flies. It is put straight where its velocity would take it in 2 * 16 * (p +
    // 6) frames (192 for p = 0), lifted 160 on hard or 40 otherwise, and stopped.
    float flight = MineFlight * 16.0f * (float)(p + 6);
    shot.x += shot.vx * flight;
    shot.y += shot.vy * flight - (Hard() ? 160.0f : 40.0f);
    shot.vx = shot.vy = 0;
    GlowRing(shot.x, shot.y, 96, 88);
}

constexpr float DashShotLowHover = 370.0f;

static void InitDashShot(ShotRecord& shot)
{
    shot.active = ActiveFading;
    Head(shot, 360);
    SpawnFrontEffect(0, shot.x, shot.y, EffectSmallFlash, 8, 360, RandomInt(719));
    TrailFlash(shot, 0);
    shot.pointHit = 1;
    shot.piercing = 1;
    // The boss's subPattern, which the chase sets as a target height, picks how far ahead of the
    // shot the glows appear, on the line at y 460 where the shot bursts.
    float u = EnemyRecords[0].subPattern < DashShotLowHover ? 64.0f : 124.0f;
    GlowRing(shot.x + u, 460.0f, 90, 82);
}

void BossMipShotInit(ShotRecord& shot, int pattern)
{
    switch (shot.kind) {
    case MipActionFanLevel:
    case MipActionFanUp: InitFan(shot, pattern); break;
    case MipActionSeal:
    case MipActionSealDown: InitSeal(shot, pattern); break;
    case MipActionBurst:
    case MipActionBurstUp:
    case MipActionBurstDown: InitBurst(shot, pattern); break;
    case MipActionBeam:
        shot.piercing = 1;
        if (Hard()) shot.height = 56;
        break;
    case MipActionSatellite: InitSatellite(shot, pattern); break;
    case MipActionMine: InitMine(shot, pattern); break;
    case MipActionDashShot: InitDashShot(shot); break;
    default: break;
    }
    // Sound is picked in a second pass after set-up; strikes are silent, and every kind not named
    // here gets SoundShot06.
    switch (shot.kind) {
    case MipActionFanLevel:
    case MipActionFanUp:
    case MipActionSatellite: PlaySoundEffect(SoundShot05); break;
    case MipActionBeam: PlaySoundEffect(SoundShot08); break;
    case MipActionStrike: break;
    default: PlaySoundEffect(SoundShot06); break;
    }
}

// ---- Flight -------------------------------------------------------------------------------------

static bool AgeIs(const ShotRecord& shot, int32_t age)
{
    // True only on a frame where IsTick holds and the age matches exactly, so an event keyed on it
    // waits for a tick at that age.
    return IsTick() && shot.age == age;
}

static void Damp(ShotRecord& shot, float factor)
{
    shot.vx = Damped(shot.vx, factor);
    shot.vy = Damped(shot.vy, factor);
}

static void MoveFan(ShotRecord& shot)
{
    if (shot.active == ActiveTouchedTerrain) {
        shot.active = 0;
        SpawnBackEffect(0, shot.x, shot.y, EffectBossShotSpark, 8, 0, RandomInt(719));
    }
    // Fans slow for their first 12 ages, jump to four times their speed at age 36, and are removed
    // after age 64.
    if (shot.age < 12) Damp(shot, 0.97f);
    if (AgeIs(shot, 36)) {
        shot.vx *= 4.0f;
        shot.vy *= 4.0f;
        SpawnFrontEffect(0, shot.x, shot.y, EffectShotGlow, 24, 720 - shot.angle, RandomInt(719));
    }
    if (shot.age > 64) shot.active = 0;
}

static void MoveSeal(ShotRecord& shot)
{
    // A seal that is no longer hitting lingers 16 ages as a fading picture and is then removed.
    if (shot.active != ActiveHitting) {
        if (shot.age > 16) shot.active = 0;
        return;
    }
    // Growth per tick is (growUntil - age) / k. An easy side seal (k = 4) gains 6 at age 0, 1 at
    // age 20 and nothing from age 21 on; the middle seal (k = 3) gains 8 at age 0.
    int k = shot.param == 1 ? 3 : 4;
    int growUntil = Hard() ? 32 : 24;
    if (shot.age < 24) Damp(shot, 0.965f);
    if (shot.age < growUntil && IsTick()) shot.width = (uint16_t)(shot.width + (growUntil - shot.age) / k);
    if (Hard() && shot.age > 420 && shot.age < 560) Damp(shot, 1.005f);
    // The age is reset so that the 16-age fade in the branch above counts from the end of the hit.
    if (shot.age > (Hard() ? 640 : 300)) {
        shot.active = ActiveFading;
        shot.age = 0;
    }
}

static void BurstEffects(const ShotRecord& shot, int spokes, uint8_t screenKind)
{
    int r = RandomInt(719);
    // 16 flares for each spoke, with the spokes spread evenly over 360 from a random start: with 3
    // spokes they sit at r, r + 120 and r + 240.
    for (int i = 0; i < 16; i++)
        for (int s = 0; s < spokes; s++)
            SpawnFrontEffect(0, shot.x, shot.y, EffectShotFlare, 24, i, WrapHalfDegree(r + s * 360 / spokes));
    SpawnScreenEffect(shot.x, shot.y, screenKind, 76);
    PlaySoundEffect(SoundShot07);
}

static void StartBlast(ShotRecord& shot)
{
    // Resetting the age makes the 64-age blast life count from the burst, not from the shot's
    // launch.
    shot.vx = shot.vy = 0;
    shot.active = ActiveHitting;
    shot.age = 0;
}

// A splinter is fired as if the boss stood at the burst, at the burst's own action.
static void Splinter(const ShotRecord& shot, int first, int count)
{
    EnemyRecord copy = ShotCopyOf(EnemyRecords[0], MipActionBurst);
    copy.E_X = shot.x;
    copy.E_Y = shot.y;
    copy.E_TIME = 0;
    // Splinter patterns start at 2 or 10, so their param is never 0 and they do not splinter
    // again.
    for (int p = first; p < first + count; p++) SpawnEnemyShot(copy, p, 0);
}

constexpr float BurstBelow = 460.0f;
constexpr int32_t BurstAge = 52, HomingUntilAge = 42;

static void Trail(const ShotRecord& shot)
{
    if (IsTick() && shot.age % 6 == 1)
        SpawnFrontEffect(0, shot.x, shot.y, EffectShotGlow, 24, 720 - shot.angle, RandomInt(719));
}

static void MoveBurst(ShotRecord& shot)
{
    if (shot.active == ActiveHitting) {
        if (shot.age > 64) shot.active = 0;
        return;
    }
    // A flying shot that grazed terrain flies on.
    shot.active = ActiveFading;
    // The flier slows for 8 ages and then speeds up until the burst age; from group 3 on, the
    // boss's bursts also home in until age 42.
    if (shot.age < 8) {
        shot.speed = Damped(shot.speed, 0.975f);
        VelocityFromAngle(shot);
    } else if (shot.age < BurstAge) {
        shot.speed = Damped(shot.speed, 1.01f);
        if (EnemyRecords[0].phaseGroup > 2 && shot.age > 8) SteerShotToTarget(shot, HomingUntilAge, 128, 1);
        VelocityFromAngle(shot);
    }
    // A flier bursts at age 52, when it falls below y 460, or when it comes within 24 of the
    // player, whichever happens first.
    if (AgeIs(shot, BurstAge) || shot.y > BurstBelow || WithinRadius(shot.x, shot.y, Player.x, Player.y, 24)) {
        StartBlast(shot);
        BurstEffects(shot, 2, 0);
        if (Hard() && shot.param == 0) Splinter(shot, 2, 6);
        return;
    }
    Trail(shot);
}

static void MoveBeam(ShotRecord& shot)
{
    const EnemyRecord& boss = EnemyRecords[0];
    int f = Facing(shot);
    if (IsTick()) {
        float x = boss.E_X + (float)(32 - 64 * f);
        // Flashes at the boss's muzzle every 6 ticks and every 4 ticks, while for the first 24
        // ages a glow runs out 64 further per age, from 96 to 1568 away.
        if (shot.age % 6 == 0) SpawnFrontEffect(0, x, shot.y, EffectMipShotFlash, 24, 360 - 360 * f, 0);
        if (shot.age % 4 == 0) SpawnFrontEffect(0, x, shot.y, EffectSmallFlash, 8, 360 * f, RandomInt(719));
        if (shot.age < 24)
            SpawnFrontEffect(0, boss.E_X + (float)((1 - 2 * f) * (64 * shot.age + 96)), shot.y, EffectShotGlow, 24,
                             360 * f, RandomInt(719));
    }
    // The beam hurts until age 36, then fades for 8 ages counted from a reset age.
    if (shot.active == ActiveHitting && shot.age > 36) {
        shot.active = ActiveFading;
        shot.age = 0;
    } else if (shot.active == ActiveFading && shot.age >= 8) {
        shot.active = 0;
    }
}

static void MoveMine(ShotRecord& shot)
{
    if (shot.active == ActiveHitting) {
        if (shot.age > 64) shot.active = 0;
        return;
    }
    // The mine waits the same 16 * (p + 6) frames that were used to place it: 96 for p = 0, 128
    // for p = 2.
    if (!AgeIs(shot, 16 * (shot.param + 6))) return;
    StartBlast(shot);
    BurstEffects(shot, 3, 1);
    ScreenShakeCounter = 32;
}

constexpr int DashShotOrbs = 16, DashShotOrbsLowGauge = 12, LowGauge = 500;

static void MoveDashShot(ShotRecord& shot)
{
    if (shot.active == ActiveHitting) {
        if (shot.age > 64) shot.active = 0;
        return;
    }
    if (shot.age < 8) {
        shot.speed = Damped(shot.speed, 0.975f);
        VelocityFromAngle(shot);
    } else if (shot.age < 96) {
        shot.speed = Damped(shot.speed, 1.005f);
        // Lowering the angle by 8 each frame, or by 2 when slowed, bends the path; Head wraps an
        // angle that drops below zero.
        Head(shot, shot.angle - (IsSlowed() ? 2 : 8));
    }
    if (shot.y > BurstBelow) {
        StartBlast(shot);
        BurstEffects(shot, 3, 1);
        ScreenShakeCounter = 48;
        // 16 orbs, or 28 while SkillGauge is below 500.
        int orbs = DashShotOrbs + (SkillGauge < LowGauge ? DashShotOrbsLowGauge : 0);
        for (int i = 0; i < orbs; i++) SpawnPickupOrb(shot.x, shot.y, 0);
        if (Hard() && shot.param == 0) Splinter(shot, 10, 8);
        return;
    }
    Trail(shot);
}

bool BossMipShotMove(ShotRecord& shot)
{
    switch (shot.kind) {
    case MipActionFanLevel:
    case MipActionFanUp:
    case MipActionSatellite: MoveFan(shot); break;
    case MipActionSeal:
    case MipActionSealDown: MoveSeal(shot); break;
    case MipActionBurst:
    case MipActionBurstUp:
    case MipActionBurstDown: MoveBurst(shot); break;
    case MipActionBeam: MoveBeam(shot); break;
    case MipActionMine: MoveMine(shot); break;
    case MipActionDashShot: MoveDashShot(shot); break;
    default: break;
    }
    // Every kind is then moved along its velocity, and the result tells whether the shot is still
    // active after its handler ran.
    FlyEnemyShotStraight(shot);
    return shot.active != 0;
}
