// The stage-3 boss's shots on the ground and around it: the slashes' splash rows, the rising
// pillars, the charged orb with its satellites, the falling bolts, the column beacons, the blast
// that rides on the boss and the ring strike. The spell's shots are in bep_shot_spells.cpp.
#include "bosses/bep/bep_shots.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "render/render.h"
#include "stage/gimmicks.h"
#include "stage/stage.h"

static bool Hard()
{
    return Difficulty == 1;
}

static bool AgeIs(const ShotRecord& shot, int32_t age)
{
    return IsTick() && shot.age == age;
}

// Only raises the shake, so a stronger shake already running is kept.
static void RaiseShake(int atLeast)
{
    if (ScreenShakeCounter < atLeast) ScreenShakeCounter = atLeast;
}

// Gives the boss-phase gauge slot's row, or -1 when that slot is not active.
int BepRunningRow()
{
    const GaugeSlot& slot = GaugeSlots[GaugeSlotBossPhase];
    return slot.active ? slot.row : -1;
}

// The satellite's work is an orb's record index. The orb counts as alive only if that index lies
// in the enemy shot range and the slot is still an active enemy shot of the same shooter type,
// which also catches a slot that has been reused.
bool BepOrbAlive(const ShotRecord& satellite)
{
    int orb = satellite.work;
    if (orb < EnemyShotFirst || orb >= ShotCapacity) return false;
    const ShotRecord& o = ShotArray[orb];
    return o.active != 0 && o.owner == ShotOwnerEnemy && o.shooterType == satellite.shooterType;
}

// Spray off the water surface the whole width of the arena, and the blur at the boss.
static void SplashRow(int shake)
{
    RaiseShake(shake);
    SpawnSplashRow();
    StartZoomBlur(4, 0, 24, BepBoss().E_X, BepBoss().E_Y);
}

void FireFromShot(const ShotRecord& shot, uint8_t action, int pattern)
{
    // Builds a copy of the boss for the action and moves it to the shot's position and facing. The
    // new shot then spawns from this shot, and the pattern picks the branch its init takes.
    EnemyRecord copy = ShotCopyOf(BepBoss(), action);
    copy.E_X = shot.x;
    copy.E_Y = shot.y;
    copy.facing = shot.facing;
    SpawnEnemyShot(copy, pattern, 0);
}

// ---- Set-up -------------------------------------------------------------------------------------

constexpr int PillarsOnNormal = 4, MorePillarsOnHard = 4;

static void InitPillar(ShotRecord& shot, int pattern)
{
    // The param keeps the pillar's index in the chain. Pillar 0 is raised to 16 above the boss,
    // and each pillar sits 32 forward of the shot that spawned it. Hard doubles the hit box, and
    // the angle is 135 or 225 depending on facing.
    shot.active = BepShotWaiting;
    shot.param = (int16_t)pattern;
    shot.angle = (uint16_t)(135 + 90 * shot.facing);
    if (pattern == 0) shot.y = BepBoss().E_Y - 16;
    shot.x += 32 * ShotForward(shot);
    if (Hard()) {
        shot.width = (uint16_t)(shot.width * 2);
        shot.height = (uint16_t)(shot.height * 2);
    }
    float c = CosTable[shot.angle], s = NegSinTable[shot.angle];
    for (int j = 0; j < 4; j++) {
        // Four puffs are spread 8 px apart along the pillar's angle, each faster than the last.
        int parameter = 42 - 8 * j + RandomInt(4);
        SpawnMovingFrontEffect(shot.angle, shot.x + 8.0f * (float)j * c, shot.y + 32 + 8.0f * (float)j * s,
                               0.1f + 0.5f * (float)j, EffectPuff, 24, parameter, RandomInt(255));
    }
    SpawnFrontEffect(0, shot.x, shot.y + 36, EffectBepShotFlash, 12, 0, shot.angle);
    int parameter = 16 + RandomInt(4);
    SpawnFrontEffect(0, shot.x, shot.y + 42, EffectPuff, 28, parameter, RandomInt(255));
    shot.piercing = 1;
    RaiseShake(16);
}

constexpr int OrbFirstPattern = 100, Satellites = 24;

static void InitOrb(ShotRecord& shot, int pattern)
{
    shot.active = BepShotWaiting;
    // The orb's width is (5*(pattern%100)+10)*8, so pattern 101 gives 120. MoveOrb grows it from
    // there.
    shot.width = (uint16_t)((5 * (pattern % 100) + 10) * 8);
    shot.angle = (uint16_t)RandomInt(719);
    StartZoomBlur(4, 0, 12, shot.x, shot.y);
}

// The orb's index comes through the boss's param.
static void InitSatellite(ShotRecord& shot, int pattern)
{
    // The orb's index arrives through the boss's param. Satellites 0 to 23 are spaced 30 apart in
    // angle, and each is placed one full orb width out when the orb is alive.
    shot.work = BepBoss().param;
    shot.angle = (uint16_t)WrapHalfDegree(30 * pattern);
    if (BepOrbAlive(shot)) {
        const ShotRecord& orb = ShotArray[shot.work];
        shot.x = orb.x + (float)orb.width * CosTable[shot.angle];
        shot.y = orb.y + (float)orb.width * NegSinTable[shot.angle];
    }
    shot.piercing = 1;
}

static void InitOrbOrSatellite(ShotRecord& shot, int pattern)
{
    // Pattern 100 and up makes the orb; lower patterns make its satellites.
    shot.param = (int16_t)pattern;
    shot.pointHit = 1;
    shot.unmarkedGraze = 1;
    if (pattern >= OrbFirstPattern) InitOrb(shot, pattern);
    else InitSatellite(shot, pattern);
}

constexpr float BoltsFrom = 100.0f;
constexpr int GlowRowsY[] = {460, 610, 760};

// The wait before falling is kept in param (48 plus up to 32). The work is 0 or 1 and picks the
// narrow 40 or wide 60 bolt. On normal, bolts step 240 apart in front of the boss. On hard they
// come in groups of four: pattern 5 has q 1, sits 220 to 310 out and starts 40 higher.
static void InitBolt(ShotRecord& shot, int pattern)
{
    const EnemyRecord& boss = BepBoss();
    shot.active = BepShotWaiting;
    shot.angle = (uint16_t)RandomInt(719);
    shot.param = (int16_t)(48 + RandomInt(32));
    shot.work = (int16_t)RandomInt(1);
    shot.width = shot.work == 1 ? 40 : 60;
    shot.pointHit = 1;
    shot.piercing = 1;
    if (Hard()) {
        int q = pattern / 4;
        shot.x = boss.E_X + (float)(180 * (pattern % 4) + RandomInt(90) + 40 * q) * ShotForward(shot);
        shot.y = BoltsFrom - (float)(40 * q);
    } else {
        shot.x = boss.E_X + (float)(RandomInt(120) + 240 * pattern) * ShotForward(shot);
        shot.y = BoltsFrom;
    }
    // Three glows mark the bolt's column, using the wait in param.
    for (int y : GlowRowsY) SpawnGlowEffect(shot.x, (float)y, shot.param, 48, 0);
}

static void InitBlast(ShotRecord& shot)
{
    shot.pointHit = 1;
    shot.x = BepBoss().E_X;
    shot.y = BepBoss().E_Y + 12;
    SpawnScreenEffect(shot.x, shot.y, ScreenEffectBossLens, 100);
}

static void PlayInitSound(const ShotRecord& shot)
{
    // The step and heavy slashes add two extra sounds only on the boss's last gauge row. The orb
    // and the volley stay silent.
    bool lastRow = BepRunningRow() == BepLastRow;
    switch (shot.kind) {
    case BepActionStepSlash:
    case BepActionHeavySlash:
        PlaySoundEffect(SoundAct00);
        if (lastRow) {
            PlaySoundEffect(SoundAct10);
            PlaySoundEffect(SoundShot04);
        }
        break;
    case BepActionBeacons: PlaySoundEffect(SoundShot06); break;
    case BepActionLunge:
    case BepActionFinishingCut:
        PlaySoundEffect(SoundAct01);
        PlaySoundEffect(SoundAct10);
        PlaySoundEffect(SoundShot04);
        break;
    case BepActionRingStrike: PlaySoundEffect(SoundAct18); break;
    case BepActionOrb:
    case BepActionVolley: break;
    default: PlaySoundEffect(SoundShot00); break;
    }
}

void BossBepShotInit(ShotRecord& shot, int pattern)
{
    switch (shot.kind) {
    case BepActionStepSlash:
        if (BepRunningRow() == BepLastRow) SplashRow(32);
        break;
    case BepActionRisingSlash: InitPillar(shot, pattern); break;
    case BepActionOrb: InitOrbOrSatellite(shot, pattern); break;
    case BepActionBolts: InitBolt(shot, pattern); break;
    case BepActionBeacons:
        shot.pointHit = 1;
        shot.piercing = 1;
        shot.param = (int16_t)pattern;
        break;
    case BepActionSpell: InitBlast(shot); break;
    case BepActionLunge: SplashRow(32); break;
    case BepActionFinishingCut:
        SplashRow(42);
        // The boss's param is set to 300 as the finishing cut spawns.
        BepBoss().param = 300;
        break;
    case BepActionRingStrike:
        shot.pointHit = 1;
        shot.piercing = 1;
        break;
    case BepActionSpinners: InitSpinnerOrTrail(shot, pattern); break;
    case BepActionFinisher: InitEmitterOrBolt(shot, pattern); break;
    case BepActionVolley: InitVolley(shot, pattern); break;
    default: break;
    }
    PlayInitSound(shot);
}

// ---- Flight -------------------------------------------------------------------------------------

static void MovePillar(ShotRecord& shot)
{
    // A pillar waits until age 3 and then hits with its age reset. Four updates later it spawns
    // the next pillar and ends. Each new pillar passes param+1 until index 3 (7 on hard), so 4 or
    // 8 pillars march forward 32 apart.
    if (shot.active == BepShotWaiting) {
        if (shot.age > 2) {
            shot.active = ActiveHitting;
            shot.age = 0;
        }
        return;
    }
    if (shot.age <= 4) return;
    if (shot.param < PillarsOnNormal - 1 + MorePillarsOnHard * (Hard() ? 1 : 0))
        FireFromShot(shot, BepActionRisingSlash, shot.param + 1);
    shot.active = 0;
}

constexpr int32_t OrbLife = 1200;

static void OrbSparks(const ShotRecord& shot)
{
    // One pass for the right rim (side 1) and one for the left (side -1). Chips fly from below
    // each rim, with a blink at the rim itself.
    for (int side = 1; side >= -1; side -= 2) {
        float rim = (float)(side * (shot.width / 2));
        int angle = 230 - 180 * RandomInt(1);
        angle += RandomInt(80);
        float x = shot.x + rim - 24 + (float)RandomInt(48);
        float speed = 0.3f + 0.02f * (float)RandomInt(48);
        SpawnMovingFrontEffect(angle, x, shot.y + 52, speed, EffectArcChip, 32, (shot.age / 3) % 2, RandomInt(719));
        SpawnFrontEffect(0, shot.x + rim, shot.y + 40, EffectBepShotBlink, 8, RandomInt(719), 1);
    }
}

static void MoveOrb(ShotRecord& shot)
{
    // At age 1 the orb fires its 24 satellites and passes them its own record index. Before age 24
    // it grows by 4*((24-age)/6)+1 each update, so 17 at age 0 and 1 at age 23. After that it
    // grows 1 on odd-age ticks.
    if (AgeIs(shot, 1)) {
        EnemyRecord& boss = BepBoss();
        for (int p = 0; p < Satellites; p++) FireShotPassing(boss, BepActionOrb, p, (int16_t)shot.recordIndex);
    }
    if (shot.age < 24) {
        int grow = (24 - shot.age) / 6;
        shot.width = (uint16_t)(shot.width + (IsSlowed() ? grow : 4 * grow) + 1);
    } else if (IsTick() && shot.age % 2 == 1) {
        shot.width++;
    }
    if (IsTick() && shot.age % 3 == 1) OrbSparks(shot);
    if (shot.age > OrbLife) shot.active = 0;
}

static void MoveSatellite(ShotRecord& shot)
{
    // A satellite ends with its orb or at the orb's lifetime. It circles at half the orb's current
    // width and turns 8 per update (2 when slowed).
    if (shot.age > OrbLife || !BepOrbAlive(shot)) {
        shot.active = 0;
        return;
    }
    const ShotRecord& orb = ShotArray[shot.work];
    shot.angle = (uint16_t)WrapHalfDegree(shot.angle + (IsSlowed() ? 2 : 8));
    float r = (float)(orb.width / 2);
    shot.x = orb.x + r * CosTable[shot.angle];
    shot.y = orb.y + r * NegSinTable[shot.angle];
    if (IsTick() && shot.age % 8 == 1) RaiseShake(8);
}

constexpr int32_t BoltFallTime = 90;
constexpr float BoltGravity = 0.4f, BoltFallCap = 3.5f;

// A bolt that met the ground or the player splashes and is gone.
static void BoltSplash(ShotRecord& shot)
{
    // The bolt ends at once and throws eight chips. Each chip's angle falls in its own half of the
    // circle, chosen by k.
    shot.active = 0;
    RaiseShake(16);
    SpawnHitSparkAtTarget(PointOf(shot), 0, 0);
    PlaySoundEffect(SoundShot04);
    for (int k = 0; k < 8; k++) {
        int angle = (RandomInt(179) + 180 * k) % 360;
        float speed = 0.5f + 0.015f * (float)RandomInt(48);
        SpawnMovingFrontEffect(angle, shot.x, shot.y + 16, speed, EffectArcChip, 32, 0, RandomInt(719));
    }
}

static void MoveBolt(ShotRecord& shot)
{
    // A bolt flagged by BoltHit splashes here. A waiting bolt hangs until its age reaches the wait
    // in param.
    if (shot.active == ActiveTouchedTerrain) {
        BoltSplash(shot);
        return;
    }
    if (shot.active == BepShotWaiting) {
        if (shot.age >= shot.param) {
            shot.active = ActiveHitting;
            shot.age = 0;
        }
        return;
    }
    // A falling bolt gains 0.4 speed per update (a quarter of that when slowed), capped at 3.5. It
    // is gone after age 90.
    shot.vy += IsSlowed() ? BoltGravity / 4 : BoltGravity;
    if (shot.vy > BoltFallCap) shot.vy = BoltFallCap;
    if (shot.age > BoltFallTime) shot.active = 0;
}

constexpr int32_t BeaconWaitNormal = 300, BeaconWaitHard = 600, BeaconFade = 8;
constexpr int BeaconSpinners = 5, SpinnerFirstPattern = 100;

static bool BossBurstsColumn(int column)
{
    const EnemyRecord& boss = BepBoss();
    // The column bursts only on the heavy slash's frame 5 at E_TIME 1 or less, when the boss's
    // subPattern matches the beacon's column.
    return boss.state == EnemyStateAttack && boss.attackNumber == BepAttackHeavySlash && boss.subPattern == column &&
           boss.frame == 5 && boss.E_TIME <= 1;
}

static void BurstBeacon(ShotRecord& shot)
{
    // The beacon throws five spinners (patterns 100 to 104), holds the boss and the screen in hit
    // stop, and then ends.
    for (int p = 0; p < BeaconSpinners; p++) FireFromShot(shot, BepActionSpinners, SpinnerFirstPattern + p);
    EnemyRecord& boss = BepBoss();
    if (boss.hitStop < 12) boss.hitStop = 12;
    if (GlobalHitStop < 16) GlobalHitStop = 16;
    RaiseShake(24);
    SpawnHitSparkAtTarget(PointOf(shot), 0, 0);
    StartZoomBlur(4, 0, 12, shot.x, shot.y);
    PlaySoundEffect(SoundHit01);
    shot.active = 0;
}

static void MoveBeacon(ShotRecord& shot)
{
    FlickerBepShot(shot);
    if (shot.active == BepShotWaiting) {
        if (shot.age >= BeaconFade) shot.active = 0;
        return;
    }
    // The beacon closes 1/60 of the gap to its column's x, MapHalfWidth-300+300*param, each
    // update. A gap of 120 gives vx 2, and speeds under 0.01 snap to zero.
    float vx = ((float)(MapHalfWidth - 300 + 300 * shot.param) - shot.x) / 60;
    shot.vx = vx < 0.01f && vx > -0.01f ? 0.0f : vx;
    if (BossBurstsColumn(shot.param)) {
        BurstBeacon(shot);
        return;
    }
    // Reaching the wait switches the beacon to the waiting state, where it fades for 8 and then
    // ends.
    if (shot.age >= (Hard() ? BeaconWaitHard : BeaconWaitNormal)) {
        shot.active = BepShotWaiting;
        shot.age = 0;
    }
}

static void MoveBlast(ShotRecord& shot)
{
    const EnemyRecord& boss = BepBoss();
    // The blast rides 12 below the boss until the finishing cut's frame 4 at E_TIME 1.
    shot.x = boss.E_X;
    shot.y = boss.E_Y + 12;
    if (boss.state == EnemyStateAttack && boss.attackNumber == BepAttackFinishingCut && boss.frame == 4 &&
        boss.E_TIME == 1)
        shot.active = 0;
}

bool BossBepShotMove(ShotRecord& shot)
{
    switch (shot.kind) {
    case BepActionRisingSlash: MovePillar(shot); break;
    case BepActionOrb:
        if (IsBepOrb(shot)) MoveOrb(shot);
        else MoveSatellite(shot);
        break;
    case BepActionBolts: MoveBolt(shot); break;
    case BepActionBeacons: MoveBeacon(shot); break;
    case BepActionSpell: MoveBlast(shot); break;
    case BepActionRingStrike:
        // The ring strike lasts 12 ticks of age.
        if (shot.age > 12) shot.active = 0;
        break;
    case BepActionSpinners: MoveSpinnerOrTrail(shot); break;
    case BepActionFinisher: MoveEmitterOrBolt(shot); break;
    case BepActionVolley: MoveVolley(shot); break;
    default: break;
    }
    // After each kind's own update, every shot is flown by its velocity. The return says whether
    // the shot is still active.
    FlyEnemyShotStraight(shot);
    return shot.active != 0;
}
