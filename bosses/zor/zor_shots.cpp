// The stage-5 boss's shots that ride on it or rise at the player: the dash blade, the pillar, the
// aura that follows the boss for good and carries the player its charge caught, the returning
// fans, the body blow of the charge and the crash. The star, the spirals, the lasers and the
// sparks are in zor_star_shots.cpp.
#include "bosses/zor/zor_shots.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "render/render.h"
#include "stage/stage.h"

const ShotRecord* ZorShotOfKind(int record, uint8_t kind)
{
    // The range check comes first so ShotArray is only indexed within
    // EnemyShotFirst..ShotCapacity-1; an out-of-range index, a free record, a shot of another
    // owner or shooter, or one of another kind all give null, so a record reused by a different
    // shot is not taken for the one it once held.
    if (record < EnemyShotFirst || record >= ShotCapacity) return nullptr;
    const ShotRecord& s = ShotArray[record];
    bool ours = s.active != 0 && s.owner == ShotOwnerEnemy && s.shooterType == EnemyTypeBossZor && s.kind == kind;
    return ours ? &s : nullptr;
}

bool ZorAgeIs(const ShotRecord& shot, int32_t age)
{
    // Requiring IsTick means a check on an age that holds its value across several calls fires
    // only on the call where IsTick is true.
    return IsTick() && shot.age == age;
}

bool ZorOddAgeTick(const ShotRecord& shot)
{
    return IsTick() && shot.age % 2 == 1;
}

bool ZorGameTickEvery(int period, int remainder)
{
    // Keyed to the game clock, not the shot's age: with period 3 and remainder 0 it holds at
    // G_TIME 0, 3, 6 and so on, on ticks only.
    return IsTick() && G_TIME % period == remainder;
}

void ZorFreeze(ShotRecord& shot)
{
    // Taking one off on each tick keeps the age where the hit stop found it, so the age-based
    // steps of the blade and the pillar wait for the stop to end.
    if (IsTick()) shot.age--;
}

bool ZorFrozen(const ShotRecord& shot)
{
    // The age > 0 test means a shot at age 0 is never frozen, so ZorFreeze cannot push an age
    // below zero.
    return ZorBoss().hitStop > 0 && shot.age > 0;
}

void ZorFireChild(const ShotRecord& shot, uint8_t action, int pattern, float below)
{
    // The child is spawned from a copy of the boss with the given action, so the boss record
    // itself is not moved; only the copy's position is set to the shot.
    EnemyRecord copy = ShotCopyOf(ZorBoss(), action);
    copy.E_X = shot.x;
    // below is added to y, so a positive value places the child lower; the pillar passes 64 so its
    // sparks start 64 below it.
    copy.E_Y = shot.y + below;
    SpawnEnemyShot(copy, pattern, 0);
}

void ZorFireChildPassing(const ShotRecord& shot, uint8_t action, int pattern)
{
    EnemyRecord& boss = ZorBoss();
    int16_t kept = boss.param;
    // The child's set-up reads ZorBoss().param while SpawnEnemyShot runs (the star points store it
    // in work, the beam pieces look up their emitter with it), so the record must be in place
    // before the call and restored only after it.
    boss.param = (int16_t)shot.recordIndex;
    ZorFireChild(shot, action, pattern, 0);
    boss.param = kept;
}

void ZorAimVelocity(ShotRecord& shot, float speed)
{
    // Angles are in half degrees indexing the tables; NegSinTable makes a larger angle point up
    // the screen, so angle 0 at speed 4 moves right and angle 180 moves up.
    shot.vx = speed * CosTable[shot.angle];
    shot.vy = speed * NegSinTable[shot.angle];
}

void ZorDamp(ShotRecord& shot, float factor)
{
    // A factor below 1 slows the shot and one above 1 speeds it; the fans' return and the star
    // core's late push use 1.03 and 1.01.
    shot.vx = Damped(shot.vx, factor);
    shot.vy = Damped(shot.vy, factor);
}

// The bursting particles that sit on the boss and its auras: the clock picks the colour band.
int ZorBurstParameter(int spread, int base)
{
    // Example: G_TIME 137, spread 45, base 24240 gives 137 % 60 = 17, 17 / 10 = 1, so 1000, plus
    // 137 % 45 = 2, so 25242; the thousands step every 10 ticks through six bands per 60.
    return (G_TIME % 60) / 10 * 1000 + G_TIME % spread + base;
}

void ZorBurstQuarters(float x, float y, int parameter)
{
    // Each quarter adds 180 half degrees (a quarter turn) to its own random draw, so the four
    // bursts are spread round the boss.
    for (int quarter = 0; quarter < 4; quarter++)
        SpawnBackEffect(0, x, y, EffectZorSpreadBurst, 16, parameter, RandomInt(179) + 180 * quarter);
}

static bool BossInAttack(int attack, int frame)
{
    const EnemyRecord& boss = ZorBoss();
    // True only on the exact frame, so the charge's aura and body blow keep going only while the
    // boss stays on frame 1 of that attack.
    return boss.state == EnemyStateAttack && boss.attackNumber == attack && boss.frame == frame;
}

// ---- Set-up -------------------------------------------------------------------------------------

constexpr float PillarFloor = 480;
// Fan pattern n is aimed at n * 60 + 30 half degrees: pattern 0 at 30, pattern 2 at 150.
constexpr int FanSpread = 60, FanFirst = 30;
constexpr float FanSpeed = 4;

static void InitFan(ShotRecord& shot, int pattern)
{
    shot.speed = FanSpeed;
    shot.angle = (uint16_t)WrapHalfDegree(pattern * FanSpread + FanFirst);
    ZorAimVelocity(shot, FanSpeed);
    shot.pointHit = 1;
    shot.piercing = 1;
}

static void PlayInitSound(const ShotRecord& shot)
{
    // Sounds follow the phase or work that the kind's set-up has just written, so of the star, the
    // sparks and the lasers only the core, the volleys and the emitters sound; the pillar sounds
    // later when it starts hitting, and kinds not listed, such as the charge and the spirals, take
    // the default sound.
    switch (shot.kind) {
    case ZorActionDash: PlaySoundEffect(SoundAct20); break;
    case ZorActionRisingCut: break;
    case ZorActionQuake:
    case ZorActionFan: PlaySoundEffect(SoundShot19); break;
    case ZorActionStar:
        if (shot.active == ZorStarCorePhase) PlaySoundEffect(SoundShot19);
        break;
    case ZorActionSparks:
        if (shot.work == ZorSparkVolley) PlaySoundEffect(SoundShot19);
        break;
    case ZorActionCrash: PlaySoundEffect(SoundAct09); break;
    case ZorActionLaser:
        if (shot.active == ZorLaserEmitter) PlaySoundEffect(SoundShot06);
        break;
    default: PlaySoundEffect(SoundShot06); break;
    }
}

void BossZorShotInit(ShotRecord& shot, int pattern)
{
    switch (shot.kind) {
    case ZorActionDash: shot.piercing = 1; break;
    case ZorActionRisingCut:
        // The pillar starts harmless at the player's x on the floor line and switches to hitting
        // in MovePillar.
        shot.active = ZorPillarWarning;
        shot.x = Player.x;
        shot.y = PillarFloor;
        shot.piercing = 1;
        break;
    case ZorActionQuake:
        shot.piercing = 1;
        shot.unmarkedGraze = 1;
        shot.pointHit = 1;
        break;
    case ZorActionFan: InitFan(shot, pattern); break;
    case ZorActionCharge:
    case ZorActionCrash: shot.pointHit = 1; break;
    case ZorActionStar: InitStarShot(shot, pattern); break;
    case ZorActionSpiral: InitSpiral(shot, pattern); break;
    case ZorActionSparks: InitSpark(shot, pattern); break;
    case ZorActionLaser: InitLaser(shot, pattern); break;
    default: break;
    }
    // The sound must come after the switch because PlayInitSound reads the phase and work set
    // there.
    PlayInitSound(shot);
}

// ---- Flight -------------------------------------------------------------------------------------

constexpr float BladeAhead = 64, BladeAbove = 24, BladeMoteAhead = 64;
constexpr int32_t BladeShedsUntil = 52, BladeLife = 64;

static void MoveBlade(ShotRecord& shot)
{
    // While frozen the blade neither follows the boss nor sheds sparks; it only keeps its age.
    if (ZorFrozen(shot)) {
        ZorFreeze(shot);
        return;
    }
    const EnemyRecord& boss = ZorBoss();
    // Re-placed from the boss on every call, 64 ahead of it in its facing and 24 above.
    shot.x = boss.E_X + BladeAhead * ShotForward(shot);
    shot.y = boss.E_Y - BladeAbove;
    if (ZorOddAgeTick(shot)) {
        SpawnFrontEffect(0, shot.x + BladeMoteAhead * ShotForward(shot), shot.y, EffectZorShotMote, 16, shot.facing,
                         (716 + RandomInt(8)) % HalfDegreeTurn);
        if (shot.age < BladeShedsUntil) {
            // Until age 52, on odd ages: hard fires patterns 0, 1 and 2 at once; otherwise (age /
            // 2) % 2 alternates, age 1 giving pattern 0 (straight up), age 3 pattern 1 (straight
            // down), age 5 pattern 0 again.
            if (ZorHard())
                for (int p = 0; p < 3; p++) ZorFireChild(shot, ZorActionSparks, p, 0);
            else
                ZorFireChild(shot, ZorActionSparks, (shot.age / 2) % 2, 0);
        }
    }
    // The blade is gone once its age passes 64.
    if (shot.age > BladeLife) shot.active = 0;
}

// From the start of hitting: sparks until age 84, sinking from 89, gone after 96; the warning
// lasts until its age passes 42.
constexpr int32_t PillarWarns = 42, PillarThrowsUntil = 84, PillarSinksFrom = 89, PillarLife = 96;
constexpr int PillarGlowLife = 48;
constexpr float PillarMotesAbove = 64, PillarSparksBelow = 64, PillarSinkSpeed = 6;

static void MovePillar(ShotRecord& shot)
{
    // The warning is handled before the freeze check, so a hit stop does not hold the warning
    // back; the age is reset when it ends, so every later age counts from the start of hitting.
    if (shot.active == ZorPillarWarning) {
        if (ZorAgeIs(shot, 1)) SpawnGlowEffect(shot.x, shot.y, PillarGlowLife, 0, 0);
        if (shot.age > PillarWarns) {
            shot.active = ActiveHitting;
            shot.age = 0;
            PlaySoundEffect(SoundAct20);
        }
        return;
    }
    if (ZorFrozen(shot)) {
        ZorFreeze(shot);
        return;
    }
    if (ZorOddAgeTick(shot))
        SpawnMovingFrontEffect(540, shot.x, shot.y - PillarMotesAbove, 3.0f, EffectZorShotMote, 16, shot.facing,
                               176 + RandomInt(8));
    if (IsTick() && shot.age < PillarThrowsUntil) {
        // Hard fires every tick, alternating patterns 10 and 11 by the parity of the age;
        // otherwise only odd ages fire, with (age / 2) % 2 giving 10 at age 1, 11 at age 3, 10 at
        // age 5, so the sparks go out to either side of straight up in turn.
        if (ZorHard())
            ZorFireChild(shot, ZorActionSparks, ZorSparkPillarFirstPattern + shot.age % 2, PillarSparksBelow);
        else if (shot.age % 2 == 1)
            ZorFireChild(shot, ZorActionSparks, ZorSparkPillarFirstPattern + (shot.age / 2) % 2, PillarSparksBelow);
    }
    // One shake of 8 every eighth age, at ages 1, 9, 17 and so on.
    if (IsTick() && shot.age % 8 == 1) RaiseScreenShake(8);
    // From age 89 the pillar is given a downward velocity of 6 on every call.
    if (shot.age >= PillarSinksFrom) shot.vy = PillarSinkSpeed;
    if (shot.age > PillarLife) shot.active = 0;
}

// ---- The aura -----------------------------------------------------------------------------------

constexpr float AuraAbove = 12, LastRowAuraAbove = 128;
constexpr uint16_t LastRowAuraWidth = 160;
constexpr int32_t AuraGathers = 60, AuraCrashRest = 8, AuraFanRest = 300;
constexpr int AuraEmbersBase = 18240, AuraBurstBase = 64040, CrashBurstParameter = 42270;
constexpr float CarryAhead = 64;
constexpr int32_t FansFlyOutAt = 48;

static bool InLastRows()
{
    // phaseGroup below 2 selects the last-rows behaviour.
    return ZorBoss().phaseGroup < 2;
}

static void Embers(const ShotRecord& shot)
{
    // One ember on every third game time, whatever the shot's age.
    if (ZorGameTickEvery(3, 0))
        SpawnBackEffect(0, shot.x, shot.y, EffectZorSpreadBurst, 16, ZorBurstParameter(90, AuraEmbersBase),
                        RandomInt(719));
}

// In the last rows the aura gathers over the boss for 60 ticks with a growing shake, then pulses.
static void LastRowParticles(const ShotRecord& shot)
{
    // The small sparks take min(age, 60) as their parameter, so it grows while the aura gathers
    // and then holds at 60.
    if (ZorGameTickEvery(2, 1))
        SpawnBackEffect(0, shot.x, shot.y, EffectZorSparkSmall, 8, shot.age < AuraGathers ? shot.age : AuraGathers,
                        RandomInt(719));
    Embers(shot);
    if (shot.age < AuraGathers) {
        // The shake counter grows with the age: age 1 gives 1, age 9 gives 3, age 57 gives 15.
        if (IsTick() && shot.age % 8 == 1) ScreenShakeCounter = shot.age / 4 + 1;
    } else if (ZorGameTickEvery(16, 1)) {
        ZorBurstQuarters(shot.x, shot.y, ZorBurstParameter(45, AuraBurstBase));
    }
}

static void FlashParticles(const ShotRecord& shot)
{
    if (ZorGameTickEvery(2, 1)) SpawnAmbientEffect(AmbientZorFlash, 0);
    Embers(shot);
}

static void MoveHarmfulAura(ShotRecord& shot)
{
    const EnemyRecord& boss = ZorBoss();
    // In the last rows the aura sits 128 above the boss, overriding the height MoveAura just set,
    // is widened to 160, and returns before the charge and fan checks, so it never carries or
    // rests there.
    if (InLastRows()) {
        shot.y = boss.E_Y - LastRowAuraAbove;
        shot.width = LastRowAuraWidth;
        LastRowParticles(shot);
        return;
    }
    FlashParticles(shot);
    // Charge frame 1 turns the aura into the carrier; the catch itself is made by the charge's
    // body blow.
    if (BossInAttack(ZorAttackCharge, 1)) shot.active = ZorAuraCarrying;
    if (boss.state == EnemyStateAttack && boss.attackNumber == ZorAttackFan && boss.E_TIME == FansFlyOutAt &&
        IsTick()) {
        // Resting starts on the tick the fan attack's E_TIME reaches 48; the age is reset so the
        // 300-age rest counts from here.
        shot.active = ZorAuraResting;
        shot.age = 0;
    }
}

static void Crash(ShotRecord& shot)
{
    shot.active = ZorAuraCrashed;
    // The age is reset so the 8-age rest after the crash counts from here.
    shot.age = 0;
    // The crash child is fired at the aura's place; it is the shot that throws a fallen player
    // toward the middle.
    ZorFireChild(shot, ZorActionCrash, 0, 0);
    SpawnBackEffect(0, shot.x, shot.y, EffectZorFlash, 16, RandomInt(1), RandomInt(719));
    ZorBurstQuarters(shot.x, shot.y, CrashBurstParameter);
}

static void MoveCarryingAura(ShotRecord& shot)
{
    FlashParticles(shot);
    const EnemyRecord& boss = ZorBoss();
    // Only a hurt player marked as caught by the body blow is moved, 64 ahead of the boss: to the
    // left when the boss's facing is nonzero.
    if (PlayerIsHurt(Player) && Player.tmp1 == ZorPlayerCaught)
        Player.x = boss.E_X + CarryAhead * (boss.facing ? -1.0f : 1.0f);
    // The crash follows on the first call after the boss leaves charge frame 1.
    if (!BossInAttack(ZorAttackCharge, 1)) Crash(shot);
}

static void MoveAura(ShotRecord& shot)
{
    const EnemyRecord& boss = ZorBoss();
    // The aura is placed on the boss before its phase is handled; no branch here clears active, so
    // it cycles hitting, carrying, crashed and back, or hitting, resting and back.
    shot.x = boss.E_X;
    shot.y = boss.E_Y - AuraAbove;
    switch (shot.active) {
    case ActiveHitting: MoveHarmfulAura(shot); break;
    case ZorAuraCarrying: MoveCarryingAura(shot); break;
    case ZorAuraCrashed:
        if (shot.age > AuraCrashRest) shot.active = ActiveHitting;
        break;
    case ZorAuraResting:
        if (shot.age > AuraFanRest) shot.active = ActiveHitting;
        break;
    default: break;
    }
}

constexpr int32_t FanBrakesFrom = 16, FanTurnsAt = 240, FanLife = 300;
constexpr float FanBrake = 0.97f, FanReturn = 1.03f, FanTurnSpeed = 0.01f;

static void MoveFan(ShotRecord& shot)
{
    if (ZorGameTickEvery(2, 1)) SpawnBackEffect(0, shot.x, shot.y, EffectZorSpark, 8, RandomInt(1), RandomInt(719));
    // From age 16 to 239 the fan is slowed by 0.97 per quarter step.
    if (shot.age >= FanBrakesFrom && shot.age < FanTurnsAt) {
        ZorDamp(shot, FanBrake);
    } else if (shot.age == FanTurnsAt) {
        // Turned about, it flies back toward where it came from.
        if (IsTick()) ZorAimVelocity(shot, -FanTurnSpeed);
    } else if (shot.age > FanTurnsAt) {
        // The reversed speed of 0.01 then grows by 1.03 per quarter step until the fan ends at age
        // 300.
        ZorDamp(shot, FanReturn);
    }
    if (shot.age >= FanLife) shot.active = 0;
}

static void MoveBodyBlow(ShotRecord& shot)
{
    shot.x = ZorBoss().E_X;
    shot.y = ZorBoss().E_Y - AuraAbove;
    // The body blow rides at the aura's spot and ends as soon as the boss leaves charge frame 1.
    if (!BossInAttack(ZorAttackCharge, 1)) shot.active = 0;
}

constexpr int32_t CrashLife = 8;

bool BossZorShotMove(ShotRecord& shot)
{
    switch (shot.kind) {
    case ZorActionDash: MoveBlade(shot); break;
    case ZorActionRisingCut: MovePillar(shot); break;
    case ZorActionQuake: MoveAura(shot); break;
    case ZorActionFan: MoveFan(shot); break;
    case ZorActionCharge: MoveBodyBlow(shot); break;
    case ZorActionStar: MoveStarShot(shot); break;
    case ZorActionSpiral: MoveSpiral(shot); break;
    case ZorActionSparks: MoveSpark(shot); break;
    case ZorActionCrash:
        // The crash hits for 8 ages and then ends.
        if (shot.age > CrashLife) shot.active = 0;
        break;
    case ZorActionLaser: MoveLaser(shot); break;
    default: break;
    }
    // Every kind then flies straight by its velocity, including shots that were just cleared; the
    // result tells the caller whether the shot is still live.
    FlyEnemyShotStraight(shot);
    return shot.active != 0;
}
