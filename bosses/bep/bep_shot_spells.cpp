// The stage-3 boss's spell shots: the spinners a burst beacon throws and the trail of glowing balls
// they leave, which wake and drift off; the row-4 emitters beside the arena and the bolts they fire
// across it; the volleys of the spell, which hang in the air until the boss's strings arm them.
#include "bosses/bep/bep_shots.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "render/render.h"
#include "stage/stage.h"

// The result stays in [0, m) even for negative values. Modulo(-10, 340) is ((-10 % 340) + 340) %
// 340 = 330.
static int Modulo(int value, int m)
{
    return (value % m + m) % m;
}

// Only difficulty 1 counts as hard.
static bool Hard()
{
    return Difficulty == 1;
}

// Tied to IsTick, so an action keyed to one exact age runs only on a tick update.
static bool AgeIs(const ShotRecord& shot, int32_t age)
{
    return IsTick() && shot.age == age;
}

// Replaces the velocity outright with speed times the cosine and negated sine tables at the
// wrapped angle.
static void Head(ShotRecord& shot, int angle, float speed)
{
    int a = WrapHalfDegree(angle);
    shot.vx = speed * CosTable[a];
    shot.vy = speed * NegSinTable[a];
}

// Pushes the shot forward by whole velocity steps. Init uses it to start a new shot clear of the
// thing that spawned it.
static void StepAhead(ShotRecord& shot, int steps)
{
    shot.x += (float)steps * shot.vx;
    shot.y += (float)steps * shot.vy;
}

// On each tick, the angle and work both get random values in 0..719. The drawing uses them as the
// sprite and spark turn, which makes them jitter.
void FlickerBepShot(ShotRecord& shot)
{
    if (!IsTick()) return;
    shot.angle = (uint16_t)RandomInt(719);
    shot.work = (int16_t)RandomInt(719);
}

// ---- Spinners and their trails ------------------------------------------------------------------

constexpr int SpinnerFirstPattern = 100;
constexpr float SpinnerSpeed = 4.0f;

// Patterns 100 and up come from the beacon burst. The heading is 145 times pattern%100 added to
// the angle toward the player, so pattern 102 starts 290 half-degrees past the player's direction.
// The heading is kept in both param (the path) and angle (the spin).
static void InitSpinner(ShotRecord& shot, int pattern)
{
    shot.active = BepShotSpinning;
    shot.speed = SpinnerSpeed;
    int toPlayer = AngleToPoint((int)shot.x, (int)shot.y, (int)Player.x, (int)Player.y);
    int heading = WrapHalfDegree(145 * (pattern % 100) + toPlayer);
    shot.param = (int16_t)heading;
    shot.angle = (uint16_t)heading;
    Head(shot, heading, shot.speed);
    StepAhead(shot, 2);
}

// The spinner hands its spin and heading through the boss's angle and param.
static void InitTrail(ShotRecord& shot, int pattern)
{
    // Reads the spinner's spin and heading, which DropTrailPiece has placed in the boss's angle
    // and param just for this call. The piece sits 4*pattern+24 out along the spin with a few
    // pixels of jitter, and its width is 4*pattern+32. Pattern 11 gives 68 out and width 76.
    const EnemyRecord& boss = BepBoss();
    shot.active = BepShotWaiting;
    shot.angle = (uint16_t)WrapHalfDegree(boss.angle);
    float out = (float)(4 * pattern + 24);
    shot.x += out * CosTable[shot.angle];
    shot.y += out * NegSinTable[shot.angle];
    shot.x += (float)(RandomInt(8) - 4);
    shot.y += (float)(RandomInt(8) - 4);
    shot.width = (uint16_t)(4 * pattern + 32);
    shot.param = boss.param;
}

void InitSpinnerOrTrail(ShotRecord& shot, int pattern)
{
    if (pattern >= SpinnerFirstPattern) InitSpinner(shot, pattern);
    else InitTrail(shot, pattern);
    // Both spinners and trail pieces get these flags.
    shot.pointHit = 1;
    shot.piercing = 1;
    shot.unmarkedGraze = 1;
}

constexpr int32_t SpinnerLife = 64;

static void DropTrailPiece(const ShotRecord& spinner)
{
    EnemyRecord& boss = BepBoss();
    // Saves the boss's angle and param, sets them to the spinner's for InitTrail, and then
    // restores them. Without the restore, the boss would keep the spinner's values.
    int16_t keptAngle = boss.angle, keptParam = boss.param;
    boss.angle = (int16_t)spinner.angle;
    boss.param = spinner.param;
    FireFromShot(spinner, BepActionSpinners, spinner.age / 3);
    boss.angle = keptAngle;
    boss.param = keptParam;
}

static void MoveSpinner(ShotRecord& shot)
{
    bool slowed = IsSlowed();
    // Each update the spinner's sprite turns 48 and its heading 4 (12 and 1 when slowed), so its
    // path curls. On odd-age ticks it drops a trail piece whose pattern is age/3. Later pieces
    // therefore sit farther out and are larger.
    shot.angle = (uint16_t)WrapHalfDegree(shot.angle + (slowed ? 12 : 48));
    shot.param = (int16_t)WrapHalfDegree(shot.param + (slowed ? 1 : 4));
    Head(shot, shot.param, SpinnerSpeed);
    if (IsTick() && shot.age % 2 == 1) DropTrailPiece(shot);
    if (shot.age >= SpinnerLife) shot.active = 0;
}

constexpr int32_t TrailWakes = 64, TrailDriftsAt = 128, TrailSpeedsUntil = 192, TrailHurtsFor = 330;
constexpr int32_t TrailFade = 8;
constexpr float TrailDriftStart = 0.01f, TrailDriftGrowth = 1.02f;

// Each trail piece steps through four states. Waiting lasts until age 64, then it hits with its
// age reset. At hitting age 128 it heads along the spinner's heading at 0.01, and its velocity
// goes through Damped with 1.02 until age 192. At age 330 it starts ending, and 8 later it is
// gone.
static void MoveTrail(ShotRecord& shot)
{
    FlickerBepShot(shot);
    if (shot.active == BepShotWaiting) {
        if (shot.age >= TrailWakes) {
            shot.active = ActiveHitting;
            shot.age = 0;
            PlaySoundEffect(SoundShot05);
        }
    } else if (shot.active == ActiveHitting) {
        if (AgeIs(shot, TrailDriftsAt)) Head(shot, shot.param, TrailDriftStart);
        if (shot.age > TrailDriftsAt && shot.age < TrailSpeedsUntil) {
            shot.vx = Damped(shot.vx, TrailDriftGrowth);
            shot.vy = Damped(shot.vy, TrailDriftGrowth);
        }
        if (shot.age >= TrailHurtsFor) {
            shot.active = BepShotEnding;
            shot.age = 0;
        }
    } else if (shot.age >= TrailFade) {
        shot.active = 0;
    }
}

void MoveSpinnerOrTrail(ShotRecord& shot)
{
    // Only the spinner is in the spinning state; any other state is a trail piece.
    if (shot.active == BepShotSpinning) MoveSpinner(shot);
    else MoveTrail(shot);
}

// ---- Emitters and their bolts -------------------------------------------------------------------

constexpr int EmitterFirstPattern = 100;
constexpr float EmitterOutside = 64.0f;

static void InitEmitter(ShotRecord& shot, int pattern)
{
    // The level is pattern%100. The emitter waits 64 px beyond the map's right edge when facing,
    // or 64 left of zero otherwise, at y = (level+7)*100, so level 2 sits at 900.
    int level = pattern % 100;
    shot.active = BepShotWaiting;
    shot.param = (int16_t)level;
    shot.x = shot.facing ? (float)(2 * MapHalfWidth) + EmitterOutside : -EmitterOutside;
    shot.y = (float)((level + 7) * 100);
}

static void InitEmitterBolt(ShotRecord& shot, int pattern)
{
    // The bolt starts up to 50 above or below its emitter, at a speed of 10 to about 12. Its angle
    // is 714 plus a small random amount, with 360 added when facing, wrapped by HalfDegreeTurn.
    shot.y += (float)(RandomInt(100) - 50);
    shot.speed = 10.0f + 0.1f * (float)RandomInt(20);
    shot.angle = (uint16_t)((714 + RandomInt(12) + 360 * shot.facing) % HalfDegreeTurn);
    Head(shot, shot.angle, shot.speed);
    shot.param = (int16_t)pattern;
}

void InitEmitterOrBolt(ShotRecord& shot, int pattern)
{
    if (pattern >= EmitterFirstPattern) InitEmitter(shot, pattern);
    else InitEmitterBolt(shot, pattern);
    shot.pointHit = 1;
    shot.piercing = 1;
}

constexpr int32_t EmitterGlowsAt = 16, EmitterFiresFrom = 97, EmitterBoltLife = 64;
constexpr int EmitterGlows = 8, EmitterGlowStep = 180;

// Never ends by itself: the defeat of the boss ends it with the boss's other shots.
static void MoveEmitter(ShotRecord& shot)
{
    // At age 16 eight glows line up into the arena, 180 apart. Their second value falls from 96
    // down to 40.
    if (AgeIs(shot, EmitterGlowsAt)) {
        int step = shot.facing ? -EmitterGlowStep : EmitterGlowStep;
        for (int n = 1; n <= EmitterGlows; n++)
            SpawnGlowEffect(shot.x + (float)(step * n), shot.y, 96, 96 - 8 * (n - 1), 0);
    }
    // The emitter fires on ages where age%9 equals 3*level+1, so levels 0, 1 and 2 fire on
    // residues 1, 4 and 7 and their rows alternate. Levels 3 and up give 10 or more, so they never
    // match. The pattern (age/8)%100 is under 100, which makes the new shot a bolt.
    if (IsTick() && shot.age >= EmitterFiresFrom && shot.age % 9 == 3 * shot.param + 1)
        FireFromShot(shot, BepActionFinisher, (shot.age / 8) % 100);
}

void MoveEmitterOrBolt(ShotRecord& shot)
{
    // A waiting shot is the emitter itself. Any other state is a bolt, which flickers and ends
    // after age 64.
    if (shot.active == BepShotWaiting) {
        MoveEmitter(shot);
        return;
    }
    FlickerBepShot(shot);
    if (shot.age > EmitterBoltLife) shot.active = 0;
}

// ---- Volleys ------------------------------------------------------------------------------------

// The heading of pattern p: an upward fan of 8 (12 on hard) shots that turns by 12 per volley.
static int VolleyHeading(int p, int volley)
{
    // Each pattern index is paired with the one 4 (6 on hard) later: one turns by -12 per volley
    // and the other by +12. On normal, p 0 at volley 0 gives 340 plus a small random amount, which
    // Modulo brings to a few units and then +10, so the result always falls in 10..349.
    if (Hard()) {
        int a = p % 12 < 6 ? RandomInt(6) + 85 * (p + 6) - 12 * volley : RandomInt(6) + 12 * volley + 85 * p;
        return (Modulo(a, 510) + 645) % HalfDegreeTurn;
    }
    int a = p % 8 < 4 ? RandomInt(4) + 85 * (p + 4) - 12 * volley : RandomInt(4) + 12 * volley + 85 * p;
    return Modulo(a, 340) + 10;
}

void InitVolley(ShotRecord& shot, int pattern)
{
    // A negative pattern is treated as 0. The volley is p/8 (p/12 on hard), so pattern 19 on
    // normal belongs to volley 2.
    int p = pattern < 0 ? 0 : pattern;
    int volley = p / (Hard() ? 12 : 8);
    int a = VolleyHeading(p, volley);
    shot.active = BepShotWaiting;
    shot.pointHit = 1;
    shot.piercing = 1;
    shot.unmarkedGraze = 1;
    shot.param = (int16_t)volley;
    // The speed grows with the volley: volley 0 gives 0.07*34 = 2.38. The horizontal part is
    // scaled up by 1.2.
    float s = 0.07f * (float)(2 * volley + 34);
    shot.vx = 1.2f * s * CosTable[a];
    shot.vy = s * NegSinTable[a];
    // An angle of 0 marks the volley as unarmed. Only ArmingCountdown makes it nonzero.
    shot.angle = 0;
    StepAhead(shot, 4);
}

constexpr int32_t VolleySlowsFrom = 16, VolleyTurnsAt = 128, VolleyTurnsUntil = 160, VolleyUnarmedLife = 900;
constexpr int32_t VolleyHurtsFor = 90, VolleyFade = 12;
constexpr float VolleyBrake = 0.95f, VolleyReturn = 0.007f, VolleyReturnGrowth = 1.01f;

// The countdown a string sets on the shot's angle: the later volleys wake first.
static int ArmingCountdown(const ShotRecord& shot)
{
    // A string arms volleys only on the boss's attack frame 5 at E_TIME 1. The step slash arms
    // volleys past BepLastVolleyOfTheLunge with 2*(42-volley), and the lunge arms the rest with
    // 2*(16-volley), so a higher volley counts down from fewer.
    const EnemyRecord& boss = BepBoss();
    if (boss.state != EnemyStateAttack || boss.frame != 5 || boss.E_TIME != 1) return 0;
    int volley = shot.param;
    if (boss.attackNumber == BepAttackStepSlash && volley > BepLastVolleyOfTheLunge) return 2 * (42 - volley);
    if (boss.attackNumber == BepAttackLunge && volley <= BepLastVolleyOfTheLunge) return 2 * (16 - volley);
    return 0;
}

static void MoveWaitingVolley(ShotRecord& shot)
{
    const EnemyRecord& boss = BepBoss();
    if (IsTick()) shot.work = (int16_t)RandomInt(719);
    // The volley brakes between ages 16 and 127. At 128 it turns toward the boss at 0.007, and its
    // velocity goes through Damped with 1.01 until age 160.
    if (shot.age >= VolleySlowsFrom && shot.age < VolleyTurnsAt) {
        shot.vx = Damped(shot.vx, VolleyBrake);
        shot.vy = Damped(shot.vy, VolleyBrake);
    }
    if (AgeIs(shot, VolleyTurnsAt))
        Head(shot, AngleToPoint((int)shot.x, (int)shot.y, (int)boss.E_X, (int)boss.E_Y), VolleyReturn);
    if (shot.age > VolleyTurnsAt && shot.age < VolleyTurnsUntil) {
        shot.vx = Damped(shot.vx, VolleyReturnGrowth);
        shot.vy = Damped(shot.vy, VolleyReturnGrowth);
    }
    int countdown = ArmingCountdown(shot);
    // While the boss's arming frame holds, the countdown is written again on each call. Every tick
    // it drops by one with a sound, and at zero the volley starts hitting with its age reset.
    if (countdown > 0) shot.angle = (uint16_t)countdown;
    if (shot.angle != 0) {
        // Off-tick updates of an armed volley stop here, before the unarmed-life check.
        if (!IsTick()) return;
        shot.angle--;
        PlaySoundEffect(SoundShot07);
        if (shot.angle == 0) {
            shot.active = ActiveHitting;
            shot.age = 0;
        }
    } else if (shot.age > VolleyUnarmedLife) {
        shot.active = 0;
    }
}

void MoveVolley(ShotRecord& shot)
{
    if (shot.active == BepShotWaiting) {
        MoveWaitingVolley(shot);
        return;
    }
    FlickerBepShot(shot);
    // An armed volley hits for 90, fades for 12 and is then gone.
    if (shot.active == ActiveHitting && shot.age >= VolleyHurtsFor) {
        shot.active = BepShotEnding;
        shot.age = 0;
    } else if (shot.active == BepShotEnding && shot.age >= VolleyFade) {
        shot.active = 0;
    }
}
