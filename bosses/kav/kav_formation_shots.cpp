// The stage-4 boss's formation and last-row shots: the turrets' barrages and heavy orbs, the
// strikes that ride a summon down, the guards beside the centre pillar and the pillar itself, and
// the beams the last row's summons sweep across the arena, built anew from their emitter on every
// step.
#include "bosses/kav/kav_shots.h"
#include "enemies/enemy_shot_drawing.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/render.h"
#include "stage/stage.h"

// ---- The last row's beams -----------------------------------------------------------------------

constexpr int EmitterPatterns = 10;
// A summon whose param is 9 is treated as dying, and its emitter starts to fade.
constexpr int16_t SummonDying = 9;
// Beams begin at age 24. A fast emitter fades after age 84. Fading takes 25 steps, with blinks on
// odd tick ages below 12.
constexpr int32_t BeamFrom = 24, EmitterLastsAfterBeam = 84, EmitterFade = 25, EmitterFlickerUntil = 12;
constexpr int32_t SegmentLife = 25;
// Each segment moves out 48 px times its smoothed age from the emitter.
constexpr float SegmentStep = 48;

void KavInitBeam(ShotRecord& shot, int pattern)
{
    const EnemyRecord& boss = KavBoss();
    // A segment: its emitter handed it its heading and its own index through the boss.
    if (pattern < EmitterPatterns) {
        // Segments read what FireSegment wrote into the boss just before firing: the emitter's
        // heading, and its record index in param.
        shot.angle = (uint16_t)WrapHalfDegree(boss.angle);
        shot.param = boss.param;
        return;
    }
    // For an emitter, pattern % 10 is the summon record and pattern / 10 the fan step k.
    shot.param = (int16_t)(pattern % EmitterPatterns);
    int k = pattern / EmitterPatterns;
    shot.work = (int16_t)k;
    const EnemyRecord* summon = KavLiveSummon(shot.param);
    if (!summon) {
        shot.active = 0;
        return;
    }
    shot.active = KavShotWaiting;
    shot.x = summon->E_X;
    shot.y = summon->E_Y;
    shot.vx = shot.vy = 0;
    // Each step of k turns the start by 240, or by 144 on hard. With k 2 and facing 0 on normal,
    // 516 + 240 = 756 wraps to 36.
    int fan = (KavHard() ? 144 : 240) * (k - 1);
    shot.angle = (uint16_t)WrapHalfDegree(48 * shot.facing + 516 + fan);
}

static void FireSegment(const ShotRecord& emitter)
{
    EnemyRecord& boss = KavBoss();
    // The boss's angle and param are borrowed to hand heading and index to KavInitBeam. They must
    // be restored after KavFireFrom, or the boss keeps the emitter's values.
    int16_t angle = boss.angle, param = boss.param;
    boss.angle = (int16_t)emitter.angle;
    boss.param = (int16_t)emitter.recordIndex;
    KavFireFrom(KavActionFloat, emitter.x, emitter.y, 0);
    boss.angle = angle;
    boss.param = param;
    SpawnFrontEffect(0, emitter.x, emitter.y, EffectKavShotBlinkFront, 8, 0, emitter.angle);
}

// The emitter sits on its summon and sweeps its beam round; alone it turns slowly and lasts as
// long as its summon, else it sweeps fast and fades after a while.
static void RunEmitter(ShotRecord& shot)
{
    const EnemyRecord* summon = KavLiveSummon(shot.param);
    // When the summon is gone or dying, the emitter switches to fading with a fresh age.
    if (!summon || summon->param == SummonDying) {
        shot.active = KavShotSteering;
        shot.age = 0;
        return;
    }
    shot.x = summon->E_X;
    shot.y = summon->E_Y;
    if (KavAgeIs(shot, 1)) {
        // At age 1 the kind is set. With boss param below 2 it is slow and lasting (work 1),
        // otherwise fast (work 0). The halo gets work as its angle and the emitter's index as its
        // param.
        shot.work = KavBoss().param < 2 ? 1 : 0;
        SpawnBackEffect(0, shot.x, shot.y, EffectKavShotHalo, 108, shot.recordIndex, shot.work);
    }
    if (shot.age >= BeamFrom) {
        // The beam turns 1 unit per step when slow or slowed, else 4. Facing sets the direction.
        int turn = shot.work == 1 || IsSlowed() ? 1 : 4;
        shot.angle = (uint16_t)WrapHalfDegree(shot.angle + (shot.facing ? -turn : turn));
    }
    if (KavAgeIs(shot, BeamFrom)) PlaySoundEffect(SoundShot08);
    // A segment comes on each odd tick age from 24.
    if (IsTick() && shot.age >= BeamFrom && shot.age % 2 == 1) FireSegment(shot);
    // Only fast emitters time out; a slow one lasts until its summon dies.
    if (shot.work == 0 && shot.age > EmitterLastsAfterBeam) {
        shot.active = KavShotSteering;
        shot.age = 0;
    }
}

static void FadeEmitter(ShotRecord& shot)
{
    if (IsTick() && shot.age < EmitterFlickerUntil && shot.age % 2 == 1)
        SpawnFrontEffect(0, shot.x, shot.y, EffectKavShotBlinkFront, 8, 0, shot.angle);
    if (shot.age >= EmitterFade) shot.active = 0;
}

// A segment stands out along its emitter's heading as it is now, so a turning emitter bends the
// beam behind it.
static void PlaceSegment(ShotRecord& shot)
{
    const ShotRecord* emitter = KavEmitterOf(shot);
    if (!emitter) {
        shot.active = 0;
        return;
    }
    // The angle is re-read from the emitter each step, so older segments swing with it.
    float t = ShotSmoothAge(shot.age);
    shot.angle = emitter->angle;
    shot.x = emitter->x + SegmentStep * t * CosTable[shot.angle];
    shot.y = emitter->y + SegmentStep * t * NegSinTable[shot.angle];
    shot.vx = shot.vy = 0;
    // Segments retire at age 25 or once below the floor.
    if (shot.age >= SegmentLife || shot.y > KavFloorY) shot.active = 0;
}

void KavMoveBeam(ShotRecord& shot)
{
    // The active state picks the role: waiting is a live emitter, steering is a fading emitter,
    // anything else is a segment.
    switch (shot.active) {
    case KavShotWaiting: RunEmitter(shot); break;
    case KavShotSteering: FadeEmitter(shot); break;
    default: PlaceSegment(shot); break;
    }
}

// ---- Turrets ------------------------------------------------------------------------------------

constexpr int TurretA = 16, TurretB = 22;
constexpr int BarrageShots = 10;
constexpr float BarrageSpeed = 4.0f;
constexpr uint16_t BarrageWidth = 24, HeavyOrbWidth = 4;
constexpr float HeavyOrbBelow = 80;

static void InitBarrageShot(ShotRecord& shot, int pattern)
{
    int p = pattern % BarrageShots;
    int heading;
    if (pattern < BarrageShots) {
        const EnemyRecord& turret = EnemyRecords[TurretA];
        // Turret A's ten shots stand 16 px apart from x − 75, stepping 1 px lower each.
        shot.x = turret.E_X - 75 + (float)(16 * p);
        shot.y = turret.E_Y + 64 + (float)p;
        // Patterns 0..9 head 480..615 in steps of 15.
        heading = (pattern + 32) * 15;
    } else {
        const EnemyRecord& turret = EnemyRecords[TurretB];
        shot.x = turret.E_X - 53 + (float)(16 * p);
        // Turret B's shots start at x − 53 and climb from 7 px down to 2 px up. Patterns 10..19
        // give headings 480..615, the same as turret A.
        shot.y = turret.E_Y + 64 + (float)(17 - pattern);
        heading = (pattern + 22) * 15;
    }
    shot.param = (int16_t)p;
    KavLaunch(shot, heading, BarrageSpeed);
    shot.pointHit = 1;
    shot.unmarkedGraze = 1;
    shot.width = BarrageWidth;
}

// The heavy orb hangs under its turret, growing harmless, before it drops.
static void InitHeavyOrb(ShotRecord& shot, int pattern)
{
    bool second = pattern == KavHeavyOrbLast;
    const EnemyRecord& turret = EnemyRecords[second ? TurretB : TurretA];
    shot.facing = second ? 1 : 0;
    shot.active = KavShotWaiting;
    shot.x = turret.E_X;
    shot.y = turret.E_Y + HeavyOrbBelow;
    // The second orb faces 1 and starts half a turn round.
    shot.angle = second ? 360 : 0;
    shot.param = (int16_t)pattern;
    shot.speed = shot.vx = shot.vy = 0;
    shot.pointHit = 1;
    shot.piercing = 1;
    shot.unmarkedGraze = 1;
    shot.noTerrain = 1;
    shot.width = HeavyOrbWidth;
}

void KavInitTurretShot(ShotRecord& shot, int pattern)
{
    // Patterns outside 0..19 and the two heavy orbs initialise nothing here.
    if (pattern >= 0 && pattern < 2 * BarrageShots) InitBarrageShot(shot, pattern);
    else if (pattern == KavHeavyOrbFirst || pattern == KavHeavyOrbLast) InitHeavyOrb(shot, pattern);
}

constexpr int32_t BarrageLife = 33, OrbGrowsUntil = 32, OrbDropsAfter = 48;
constexpr float OrbDropSpeed = 3.0f, OrbDrift = 0.5f, OrbHighPlayerY = 320, OrbLeavesBeyond = 90;

static void MoveHeavyOrb(ShotRecord& shot)
{
    if (IsTick()) {
        shot.angle = (uint16_t)RandomInt(719);
        shot.work = (int16_t)RandomInt(719);
    }
    if (shot.active == KavShotWaiting) {
        // The orb widens 4 per step, or 1 while slowed, until age 32.
        if (shot.age < OrbGrowsUntil) shot.width = (uint16_t)(shot.width + (IsSlowed() ? 1 : 4));
        // After age 48 it starts hitting. Its age is reset and it falls at 3, drifting +0.5 with
        // facing 0 or −0.5 with facing 1.
        if (shot.age > OrbDropsAfter) {
            shot.active = ActiveHitting;
            shot.age = 0;
            shot.vx = OrbDrift * (float)(1 - 2 * shot.facing);
            shot.vy = OrbDropSpeed;
            PlaySoundEffect(SoundShot06);
        }
        return;
    }
    // It drops, slows, then rides a wave that climbs a little while the player stands high.
    if (shot.age < OrbDropsAfter) shot.vy = Damped(shot.vy, 0.98f);
    // shot.speed is reused as a flag here: 1 when the player is above y 320 at that moment.
    if (KavAgeIs(shot, OrbDropsAfter)) shot.speed = Player.y < OrbHighPlayerY ? 1.0f : 0.0f;
    // Ages past 48 follow a sine of period 90 ages. The flag subtracts 0.25, making it climb. At
    // age 49 the index is 8.
    if (shot.age > OrbDropsAfter) shot.vy = NegSinTable[WrapHalfDegree(8 * shot.age - 384)] - 0.25f * shot.speed;
    // The orb leaves only when it is more than 90 px beyond either side edge.
    if (shot.x < -OrbLeavesBeyond || shot.x > (float)MapWidth + OrbLeavesBeyond) shot.active = 0;
}

void KavMoveTurretShot(ShotRecord& shot)
{
    if (shot.active == ActiveTouchedTerrain) {
        KavShotPuff(shot);
        return;
    }
    if (IsKavHeavyOrb(shot)) MoveHeavyOrb(shot);
    else if (shot.age >= BarrageLife) shot.active = 0;
}

// ---- Strikes, guards and the centre pillar ------------------------------------------------------

constexpr int StrikeOnFive = 3;
constexpr float StrikeBelow = 48, StrikeDustBelow = 30;
constexpr int32_t StrikeLife = 8;

void KavInitStrike(ShotRecord& shot, int pattern)
{
    // Pattern 3 gets param 5; every other pattern gets 10.
    shot.param = pattern == StrikeOnFive ? 5 : 10;
    shot.piercing = 1;
    KavRideSummon(shot, 0, StrikeBelow);
}

void KavMoveStrike(ShotRecord& shot)
{
    // While it rides, the strike lasts through age 8 and then ends in dust.
    if (!KavRideSummon(shot, 0, StrikeBelow) || shot.age <= StrikeLife) return;
    shot.active = 0;
    // Distances 8, 24, 40 and 56 on each side make eight puffs, 30 px below the strike.
    for (int d = 8; d <= 56; d += 16)
        for (int side = -1; side <= 1; side += 2) {
            int param = 8 + RandomInt(4);
            float x = shot.x + (float)(side * d);
            SpawnBackEffect(0, x, shot.y + StrikeDustBelow, EffectPuff, 24, param, RandomInt(255));
        }
}

constexpr float GuardAbove = 32, GuardAside = 100;
constexpr int GuardsFacingLeftFrom = 20;
constexpr int32_t GuardLife = 8;

void KavInitGuard(ShotRecord& shot, int pattern)
{
    shot.param = (int16_t)pattern;
    // Patterns 20 and up face 1, which puts them 100 px to the summon's left in KavMoveGuard.
    if (pattern >= GuardsFacingLeftFrom) shot.facing = 1;
    KavRideSummon(shot, 0, -GuardAbove);
}

void KavMoveGuard(ShotRecord& shot)
{
    // Guards ride 32 px above the summon, 100 px to the side their facing picks.
    if (!KavRideSummon(shot, shot.facing ? -GuardAside : GuardAside, -GuardAbove)) return;
    if (shot.age >= GuardLife) shot.active = 0;
}

constexpr float CentrePillarY = 252;

void KavInitCentrePillar(ShotRecord& shot)
{
    // The pillar always stands at the arena's centre x, at y 252.
    shot.x = (float)MapHalfWidth;
    shot.y = CentrePillarY;
    // Five sparks run 24 px apart, from 48 px above to 48 px below.
    for (int k = -2; k <= 2; k++)
        SpawnBackEffect(0, shot.x, shot.y + (float)(24 * k), EffectBossShotSpark, 8, 0, RandomInt(719));
    SpawnFrontEffect(0, shot.x, shot.y, EffectKavShotBlink, 8, 0, 0);
    StartZoomBlur(4, 0, 12, shot.x, shot.y);
}
