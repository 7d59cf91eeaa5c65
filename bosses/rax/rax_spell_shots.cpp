// The stage-1 boss's spell shots. Row 4: emitters that circle the boss and fire rings, aimed
// streams, orbiting rings and converging beams, each set fading after a while. Row 5: a companion
// that floats by the boss and cuts two slashes into its dashes, the second with a spray.
#include "bosses/rax/rax_shots.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "render/render.h"

// Not const: RingChild writes the boss's angle.
static EnemyRecord& Boss()
{
    return EnemyRecords[0];
}

// ---- Emitters and their children ----------------------------------------------------------------

constexpr int EmitterPatterns = 100;   // 100 and up are the emitters, below their children
// Children below 50 are ring children and 50..99 are spray children.
constexpr int SprayFirst = 50;
// An emitter fades at age 560, and the fade lasts FadeLife ages.
constexpr int32_t EmitterFadesAt = 560, FadeLife = 12;
constexpr int32_t RingChildLife = 96, SprayLife = 300, HardSprayLife = 600;

static void InitRingChild(ShotRecord& shot, int pattern)
{
    // Pattern 0 flies along the emitter's heading, pattern 1 opposite.
    shot.speed = 6.0f;
    shot.param = 0;
    // The heading comes from the boss's angle, which RingChild has set to the emitter's angle.
    // Pattern 1 adds half a turn.
    RaxHead(shot, 360 * pattern + Boss().angle);
}

static void InitSprayChild(ShotRecord& shot, int pattern)
{
    // a counts from 50, b = (a + 7) % 8 picks the spread step, and side alternates with a's
    // parity. Speed is 2 * (8 - b) plus random. Example: pattern 51 gives a 1, b 0 and speed
    // 16.0..17.5.
    int a = pattern - SprayFirst, b = (a + 7) % 8, side = 1 - 2 * (a % 2);
    shot.speed = 0.1f * (float)RandomInt(16) + 2.0f * (float)(8 - b);
    // Hard mode speeds up patterns 67 and above by half, which only the hard second slash's spray
    // reaches.
    if (RaxHard() && a - 1 >= 16) shot.speed *= 1.5f;
    int r = RandomInt(10);
    // Patterns 50..58 go out 60 px to the right around angle 120; the rest go 60 px left around
    // 240, mirrored.
    if (a - 1 < 8) {
        shot.x += 60;
        RaxHead(shot, r + 120 + 12 * side * b);
    } else {
        shot.x -= 60;
        RaxHead(shot, 240 - 12 * side * b - r);
    }
    shot.param = 1;
    shot.unmarkedGraze = 1;
}

void RaxInitEmitter(ShotRecord& shot, int pattern)
{
    // The emitter itself keeps its volley number (pattern % 100) in param, which RaxMoveEmitter
    // switches on.
    if (pattern >= EmitterPatterns) {
        shot.active = RaxShotWaiting;
        shot.param = (int16_t)(pattern % 100);
        shot.angle = 0;
        return;
    }
    if (pattern < SprayFirst) InitRingChild(shot, pattern);
    else InitSprayChild(shot, pattern);
    shot.pointHit = 1;
    shot.piercing = 1;
}

// The jitter of the emitter's picture: two digits of 0..3.
static void DrawJitter(ShotRecord& shot)
{
    int tens = RandomInt(4);
    shot.work = (int16_t)(10 * tens + RandomInt(4));
}

static void MoveChild(ShotRecord& shot)
{
    // Spray children are damped unevenly until age 36, then fall; in hard mode they fall more
    // slowly and live twice as long.
    if (shot.param == 1) {
        if (shot.age < 36) {
            shot.vx = Damped(shot.vx, 0.975f);
            shot.vy = Damped(shot.vy, 0.965f);
        } else {
            RaxGravity(shot, RaxHard() ? 0.0012f : 0.002f);
        }
        if (shot.age > (RaxHard() ? HardSprayLife : SprayLife)) shot.active = 0;
        return;
    }
    // Ring children brake until age 24 and end after 96.
    if (shot.age < 24) RaxBrake(shot, 0.965f);
    if (shot.age > RingChildLife) shot.active = 0;
}

// A ring child of the emitter: its heading reaches the child's set-up through the boss's angle.
static void RingChild(ShotRecord& emitter, int pattern)
{
    EnemyRecord& boss = Boss();
    // The boss's angle is swapped in only around the spawn. Without the restore the boss would
    // keep the emitter's angle.
    int16_t kept = boss.angle;
    boss.angle = (int16_t)emitter.angle;
    RaxFireFrom(RaxActionEmitterSpell, emitter.x, emitter.y, pattern);
    boss.angle = kept;
}

// Three streams from the emitter, ten patterns apart.
static void ThreeStreams(const ShotRecord& emitter, int base, int step)
{
    // Example: step 7 gives base + 7, 17 and 27. Base 100 makes re-aiming ring shots, base 0 makes
    // speeding-off ones.
    for (int i = 0; i < 3; i++) RaxFireFrom(RaxActionRing, emitter.x, emitter.y, base + (step + 10 * i) % 30);
}

static void Flash(const ShotRecord& emitter)
{
    SpawnBackEffect(0, emitter.x, emitter.y, EffectRaxShotFlash, 32, emitter.recordIndex, 0);
}

static void Turn(ShotRecord& shot, int slow, int fast, int32_t fastFrom)
{
    // Turns only on odd ages. Example: a step of 8 in slow motion turns by 2.
    if (shot.age % 2 == 0) return;
    int by = shot.age < fastFrom ? slow : fast;
    shot.angle = (uint16_t)WrapHalfDegree(shot.angle + (IsSlowed() ? by / 4 : by));
}

static float Cos(int angle)
{
    return CosTable[WrapHalfDegree(angle)];
}

static float NegSin(int angle)
{
    return NegSinTable[WrapHalfDegree(angle)];
}

// Volley 0: two emitters circle an ellipse 300 x 80 px centred 150 px above the boss.
static void MoveCircler(ShotRecord& shot)
{
    const EnemyRecord& boss = Boss();
    float d = 10;
    // Until age 90 the emitter holds angle 0 or 360 and closes in slowly with d 100; after that it
    // circles and follows closely with d 10.
    if (shot.age < 90) {
        shot.angle = (uint16_t)(360 * shot.param);
        d = 100;
    } else {
        Turn(shot, 8, 12, 96);
    }
    RaxApproach(shot, boss.E_X + 300 * Cos(shot.angle), boss.E_Y - 150 + 80 * NegSin(shot.angle), d);
    if (!IsTick() || shot.age < 140) return;
    int k = (shot.age - 140) % 60;
    // In each 60-age cycle from 140, hard fires every tick for the first 40, normal every third
    // age for the first 30.
    bool fires = RaxHard() ? k < 40 : k < 30 && shot.age % 3 == 1;
    if (fires) ThreeStreams(shot, 100, shot.age / 3);
}

// Spinner ages are measured in k = age - 64.
constexpr int SpinnerFirstOpen = 64, SpinnerRingsUntil = 200, SpinnerBackwardFrom = 300, SpinnerFlashAt = 252;

// Volley 1: three emitters turn about the boss and shed rings.
static void MoveSpinner(ShotRecord& shot)
{
    const EnemyRecord& boss = Boss();
    float radius = 250, d = 10;
    int k = shot.age - SpinnerFirstOpen;
    if (shot.age < SpinnerFirstOpen) {
        // Start angles are 240 apart by param, so the three spinners spread evenly.
        shot.angle = (uint16_t)WrapHalfDegree(240 * shot.param + 660);
        d = 100;
    } else {
        Turn(shot, 4, 8, 80);
        // The hard radius pulses by 80 about 200, then about 360 from k 270.
        if (RaxHard()) radius = (k < 270 ? 200.0f : 360.0f) + 80 * NegSin(12 * k);
    }
    RaxApproach(shot, boss.E_X + radius * Cos(shot.angle), boss.E_Y + radius * NegSin(shot.angle), d);
    if (!IsTick() || k < 0) return;
    if (k == SpinnerFlashAt) Flash(shot);
    int backward = k >= SpinnerBackwardFrom ? 1 : 0;
    if (!RaxHard()) {
        // On normal, every 8 ages: while k < 200 two forward children leave together; from k 300
        // one backward child leaves; between those, none.
        if (shot.age % 8 != 1) return;
        // While the first rings leave, two identical children leave together.
        if (k < SpinnerRingsUntil) RingChild(shot, 0);
        if (k < SpinnerRingsUntil || backward) RingChild(shot, backward);
    } else if (shot.age % 4 == 1) {
        RingChild(shot, 0);
    } else if (shot.age % 4 == 3) {
        RingChild(shot, backward);
    }
}

constexpr int OrbitRingCount = 48;
constexpr int32_t OrbitRingEffectLife = 312;

static void OrbitRings(ShotRecord& shot)
{
    // 48 rings at RaxInitOrbit's spacing of 15 cover a whole 720 turn.
    for (int p = 0; p < OrbitRingCount; p++)
        FireShotPassing(Boss(), RaxActionOrbit, p, (int16_t)shot.recordIndex);
    SpawnFrontEffect(0, shot.x, shot.y, EffectRaxGrowth, OrbitRingEffectLife, 0, 0);
}

static bool AgeAmong(int32_t age, const int32_t* ages, int count)
{
    for (int i = 0; i < count; i++)
        if (age == ages[i]) return true;
    return false;
}

// Hard mode fills in flashes and rings 110 ages apart between the normal ones.
static const int32_t RingerFlashes[] = {252}, HardRingerFlashes[] = {142, 252, 362};
static const int32_t RingerRings[] = {80, 300}, HardRingerRings[] = {80, 190, 300, 410};

// Volley 2: two emitters stand wide of the boss and throw out orbiting rings.
static void MoveRinger(ShotRecord& shot)
{
    // Until age 80 it slides 1/100 of the way toward 350 px to the side chosen by param parity; vy
    // is left unchanged.
    if (shot.age < 80) {
        shot.angle = (uint16_t)(360 * (shot.param % 2));
        shot.vx = (Boss().E_X + 350 * Cos(shot.angle) - shot.x) / 100;
    } else {
        shot.vx = shot.vy = 0;
    }
    if (!IsTick()) return;
    bool hard = RaxHard();
    if (hard ? AgeAmong(shot.age, HardRingerFlashes, 3) : AgeAmong(shot.age, RingerFlashes, 1)) Flash(shot);
    if (hard ? AgeAmong(shot.age, HardRingerRings, 4) : AgeAmong(shot.age, RingerRings, 2)) OrbitRings(shot);
}

constexpr int32_t BeamerStands = 96, BeamerUntil = 500;

// Volley 3, first emitter: above the boss, it calls pairs of converging beams.
static void MoveBeamer(ShotRecord& shot)
{
    const EnemyRecord& boss = Boss();
    if (shot.age < BeamerStands) {
        shot.angle = 360;
        RaxApproach(shot, boss.E_X, boss.E_Y - 100, 100);
    } else {
        shot.vx = shot.vy = 0;
    }
    // Beams fire only while the emitter stands, between ages 97 and 499.
    if (!IsTick() || shot.age >= BeamerUntil || shot.age <= BeamerStands) return;
    int since = shot.age - BeamerStands, every = RaxHard() ? 10 : 70;
    // Example: normal age 237 gives since 141, 141 % 70 = 1, pair 2, so patterns 4 and 5.
    if (since % every != 1) return;
    int pair = since / every;
    // Normal cycles through three leans; hard lets the lean keep growing with each pair.
    if (!RaxHard()) pair %= 3;
    RaxFireFrom(RaxActionBeam, shot.x, shot.y, 2 * pair);
    RaxFireFrom(RaxActionBeam, shot.x, shot.y, 2 * pair + 1);
}

// Volley 3, the other two: far to the sides, they fire three streams.
static void MoveStreamer(ShotRecord& shot)
{
    const EnemyRecord& boss = Boss();
    if (shot.age < BeamerStands) {
        shot.angle = (uint16_t)(360 * (shot.param % 2));
        // Streamers hold 450 px to either side and 150 px above, and fire nothing while getting
        // there.
        RaxApproach(shot, boss.E_X + 450 * Cos(shot.angle), boss.E_Y - 150, 100);
        return;
    }
    shot.vx = shot.vy = 0;
    // Hard fires every odd age, normal every fourth.
    bool fires = RaxHard() ? shot.age % 2 == 1 : shot.age % 4 == 1;
    if (IsTick() && fires) ThreeStreams(shot, 0, shot.age / 4);
}

void RaxMoveEmitter(ShotRecord& shot)
{
    // Only children are hitting; the emitters are waiting or fading.
    if (shot.active == ActiveHitting) {
        MoveChild(shot);
        return;
    }
    if (shot.active == RaxShotFading) {
        RaxBrake(shot, 0.98f);
        DrawJitter(shot);
        if (shot.age > FadeLife) shot.active = 0;
        return;
    }
    // Volleys 0..1 circle, 2..4 spin, 5..6 ring, 7 beams, and 8 and above stream.
    switch (shot.param) {
    case 0:
    case 1: MoveCircler(shot); break;
    case 2:
    case 3:
    case 4: MoveSpinner(shot); break;
    case 5:
    case 6: MoveRinger(shot); break;
    case 7: MoveBeamer(shot); break;
    default: MoveStreamer(shot); break;
    }
    DrawJitter(shot);
    // Age restarts, so FadeLife counts from the start of the fade.
    if (shot.age >= EmitterFadesAt) {
        shot.active = RaxShotFading;
        shot.age = 0;
    }
}

// ---- The row-5 companion ------------------------------------------------------------------------

constexpr int32_t CompanionAppears = 150, CompanionStepEnds = 150;
// While it reads 0 the companion holds its cut.
constexpr int16_t NoDashYet = 0;   // the boss's param until a dash of its dash loop starts

void RaxInitCompanion(ShotRecord& shot)
{
    const EnemyRecord& boss = Boss();
    // Stays waiting through every step, so the companion itself is never hit-tested.
    shot.active = RaxShotWaiting;
    shot.param = RaxCompanionAppearing;
    shot.work = 0;
    shot.x = boss.E_X;
    shot.y = boss.E_Y - 90;
    shot.pointHit = 1;
    shot.piercing = 1;
}

static void Sparkle(const ShotRecord& shot)
{
    // A puff every third tick. Random draws go angle, parameter, y, x, each within 12 px of the
    // centre.
    if (!IsTick() || shot.age % 3 != 2) return;
    int angle = RandomInt(719);
    int param = RandomInt(16);
    float y = shot.y - 12 + (float)RandomInt(24);
    float x = shot.x - 12 + (float)RandomInt(24);
    SpawnBackEffect(0, x, y, EffectRaxShotPuff, 24, param, angle);
}

static void EaseToward(ShotRecord& shot, float x, float y, int steps)
{
    // Targets are cut to whole pixels before easing.
    shot.x = ApproachValue(shot.x, (float)(int)x, steps);
    shot.y = ApproachValue(shot.y, (float)(int)y, steps);
}

// The companion's approach before a slash: it closes in, sparkles and the ground trembles.
static void Approach(ShotRecord& shot, float x, float y)
{
    EaseToward(shot, x, y, 48);
    Sparkle(shot);
    // The shake grows with the approach. Example: age 80 raises it to at least 5.
    if (IsTick() && shot.age % 4 == 1) RaxRaise(ScreenShakeCounter, shot.age / 16);
}

static void Slashes(int first, int last)
{
    const EnemyRecord& boss = Boss();
    // Boxes are placed by RaxInitSlash from the table, relative to the boss's current position.
    for (int n = first; n <= last; n++) RaxFireFrom(RaxActionSlash, boss.E_X, boss.E_Y, n);
}

constexpr int32_t SlashShake = 36, SlashSlowMotion = 24, SlashScreenLife = 60;
constexpr uint8_t SlashScreenKind = 7;

static void SlashImpact()
{
    RaxRaise(ScreenShakeCounter, SlashShake);
    RaxRaise(SlowMotion, SlashSlowMotion);
}

static bool BossInDashLoop()
{
    const EnemyRecord& boss = Boss();
    return boss.state == EnemyStateAttack && boss.attackNumber == RaxAttackSlashLoop;
}

static void FirstSlash(ShotRecord& shot)
{
    const EnemyRecord& boss = Boss();
    int forward = RaxForward(boss.facing);
    if (shot.age < 90) Approach(shot, boss.E_X + (float)(40 * forward), boss.E_Y - 152);
    // It holds its cut until the boss dashes.
    if (RaxAgeIs(shot, 90) && boss.param == NoDashYet) shot.age = 89;
    // Boxes 0..1 come at age 91, the other eight at 93 with the impact. The companion then jumps
    // 200 px ahead to y -100.
    if (RaxAgeIs(shot, 91)) Slashes(0, 1);
    if (RaxAgeIs(shot, 93)) {
        Slashes(2, 9);
        SlashImpact();
        SpawnScreenEffect(0, 0, SlashScreenKind, SlashScreenLife);
        shot.x = boss.E_X + (float)(200 * forward);
        shot.y = -100;
    }
    // In hard mode the boss's frame 7 cuts the step short.
    if (RaxHard() && boss.frame == 7) shot.age = CompanionStepEnds;
    if (RaxAgeIs(shot, CompanionStepEnds)) {
        shot.param = RaxCompanionSecondSlash;
        shot.age = 0;
    }
}

constexpr int SprayFirstPattern = 51, SprayLastPattern = 66, HardSprayLastPattern = 82;

static void SecondSlash(ShotRecord& shot)
{
    const EnemyRecord& boss = Boss();
    int forward = RaxForward(boss.facing);
    if (shot.age < 89) Approach(shot, boss.E_X, boss.E_Y - 190);
    // Hard mode skips from 76 straight to the cut; both modes then hold at 89 until the boss
    // dashes.
    if (RaxHard() && RaxAgeIs(shot, 76)) shot.age = 89;
    if (RaxAgeIs(shot, 89) && boss.param == NoDashYet) shot.age = 88;
    if (RaxAgeIs(shot, 90)) Slashes(10, 11);
    if (RaxAgeIs(shot, 92)) {
        SlashImpact();
        Slashes(12, 19);
        int last = RaxHard() ? HardSprayLastPattern : SprayLastPattern;
        // Patterns 51..66 give 16 spray children, hard 51..82 give 32. They fire from 115 px ahead
        // of and 96 px below the boss.
        for (int p = SprayFirstPattern; p <= last; p++)
            RaxFireFrom(RaxActionEmitterSpell, boss.E_X + (float)(115 * forward), boss.E_Y + 96, p);
        SpawnScreenEffect(0, 0, SlashScreenKind, SlashScreenLife);
        shot.x = boss.E_X + (float)(160 * forward);
        shot.y = 400;
    }
    // In hard mode, leaving the dash loop ends the step.
    if (RaxHard() && !BossInDashLoop()) shot.age = CompanionStepEnds;
    if (RaxAgeIs(shot, CompanionStepEnds)) {
        // Back to waiting, so the next frame 0 of the dash loop starts both slashes again.
        shot.param = RaxCompanionWaiting;
        shot.age = 0;
    }
}

void RaxMoveCompanion(ShotRecord& shot)
{
    const EnemyRecord& boss = Boss();
    // During the boss's hit stop nothing moves, and each tick's age gain is undone.
    if (boss.hitStop > 0) {
        // Frozen with the boss: the common raise is taken back.
        if (IsTick()) shot.age--;
        return;
    }
    // Only a waiting companion acts; its steps are kept in param.
    if (shot.active != RaxShotWaiting) return;
    if (IsTick()) shot.work++;
    switch (shot.param) {
    case RaxCompanionAppearing:
        Sparkle(shot);
        if (RaxAgeIs(shot, CompanionAppears)) {
            shot.param = RaxCompanionWaiting;
            shot.age = 0;
        }
        break;
    case RaxCompanionWaiting:
        // Starts the first slash only on the dash loop's frame 0.
        EaseToward(shot, boss.E_X, boss.E_Y - 150, 96);
        Sparkle(shot);
        if (BossInDashLoop() && boss.frame == 0) {
            shot.param = RaxCompanionFirstSlash;
            shot.age = 0;
        }
        break;
    case RaxCompanionFirstSlash: FirstSlash(shot); break;
    case RaxCompanionSecondSlash: SecondSlash(shot); break;
    default: break;
    }
}

// ---- Slash boxes --------------------------------------------------------------------------------

struct SlashBox {
    // Offset from the boss and box width.
    int16_t x, y, width;
};
// Along the arcs of the two slashes, ahead of the boss (mirrored when it faces left).
static const SlashBox SlashBoxes[20] = {
    {-140, 40, 48}, {-136, -10, 42}, {56, 52, 44}, {95, 32, 52}, {138, 2, 56},   // first slash
    {176, -34, 68}, {210, -84, 80}, {248, -140, 96}, {288, -208, 124}, {313, -290, 148},
    {10, -270, 48}, {62, -256, 48}, {94, -244, 48}, {121, -208, 56}, {144, -162, 62},   // second slash
    {153, -113, 73}, {154, -63, 90}, {142, -5, 105}, {154, 56, 113}, {67, 56, 113},
};
constexpr int32_t SlashBoxLife = 4;

void RaxInitSlash(ShotRecord& shot, int pattern)
{
    const EnemyRecord& boss = Boss();
    // Patterns outside 0..19 take box 0.
    const SlashBox& box = SlashBoxes[pattern < 0 || pattern >= 20 ? 0 : pattern];
    // Only x is mirrored by the facing; y is the same both ways.
    shot.x = boss.E_X + (float)(box.x * RaxForward(boss.facing));
    shot.y = boss.E_Y + (float)box.y;
    shot.width = (uint16_t)box.width;
    // The box moves with the dashing boss.
    shot.vx = boss.E_DX;
    shot.vy = boss.E_DY;
    // 0 for the first slash's boxes, 1 for the second's, which SlashHit reads.
    shot.param = (int16_t)(pattern / 10);
    shot.pointHit = 1;
    shot.piercing = 1;
}

void RaxMoveSlash(ShotRecord& shot)
{
    // Lives four ages.
    if (shot.age >= SlashBoxLife) shot.active = 0;
}

// ---- Converging beams ---------------------------------------------------------------------------

constexpr float BeamStartBack = 800.0f, BeamSpeed = 12.0f, BeamMoteBehind = 24.0f;
constexpr int32_t BeamWarning = 60, BeamLife = 36, BeamWarningLife = 96;

void RaxInitBeam(ShotRecord& shot, int pattern)
{
    shot.active = RaxShotWaiting;
    int p = pattern % 2;
    // Pairs mirrored about straight down, each further pair leaning further out.
    int lean = RaxHard() ? (pattern / 2 + 1) * (12 - 24 * p) : ((pattern / 2) % 3 + 1) * (50 - 100 * p);
    shot.angle = (uint16_t)WrapHalfDegree(lean + 540);
    // The start is moved 800 px back along the heading, so the beam flies in toward the firing
    // point.
    shot.x -= BeamStartBack * CosTable[shot.angle];
    shot.y -= BeamStartBack * NegSinTable[shot.angle];
    // The warning glow at the start outlives the 60-age wait.
    SpawnFrontEffect(0, shot.x, shot.y, EffectRaxShotGlow, BeamWarningLife, 0, shot.angle);
    shot.pointHit = 1;
    shot.piercing = 1;
}

static void BeamMote(float x, float y)
{
    int drawAngle = RandomInt(719);
    int param = RandomInt(24);
    int angle = RandomInt(719);
    float speed = 0.1f + 0.01f * (float)RandomInt(24);
    RaxParticle(x, y, EffectRaxShotMote, 32, angle, speed, param, drawAngle);
}

void RaxMoveBeam(ShotRecord& shot)
{
    if (shot.active == RaxShotWaiting) {
        // At age 60 the beam turns hitting, gets speed 12 and its velocity, and age restarts for
        // BeamLife.
        if (RaxAgeIs(shot, BeamWarning)) {
            shot.speed = BeamSpeed;
            shot.active = ActiveHitting;
            shot.age = 0;
            RaxVelocityFromAngle(shot);
        }
        return;
    }
    BeamMote(shot.x, shot.y);
    // The second mote trails 24 px behind the head.
    BeamMote(shot.x - BeamMoteBehind * CosTable[shot.angle], shot.y - BeamMoteBehind * NegSinTable[shot.angle]);
    if (shot.age > BeamLife) shot.active = 0;
}

// ---- Orbiting rings -----------------------------------------------------------------------------

// The record an orbiting ring turns about: its emitter's, by index, whatever it holds now. The last
// rings outlive their emitter; an ended record keeps its place, so they go on turning about the spot
// where the emitter stood, under the growing ring drawn there, until their own time is up.
static const ShotRecord* OrbitParent(const ShotRecord& orbit)
{
    // param holds a shot-array index; outside the enemy-shot range the ring ends on its next move.
    int index = orbit.param;
    if (index < EnemyShotFirst || index >= ShotCapacity) return nullptr;
    return &ShotArray[index];
}

static void PlaceOnOrbit(ShotRecord& shot, const ShotRecord& parent)
{
    // Here speed is the orbit radius, not a velocity.
    shot.x = parent.x + shot.speed * CosTable[shot.angle];
    shot.y = parent.y + shot.speed * NegSinTable[shot.angle];
}

constexpr float OrbitStartRadius = 4.0f;
constexpr int OrbitRingSpacing = 15;
constexpr int32_t OrbitLife = 300, OrbitOpening = 36;

void RaxInitOrbit(ShotRecord& shot, int pattern)
{
    shot.speed = OrbitStartRadius;
    shot.angle = (uint16_t)WrapHalfDegree(OrbitRingSpacing * pattern);
    shot.vx = shot.vy = 0;
    // The parent's index is taken from the boss's param at spawn time.
    shot.param = Boss().param;
    if (const ShotRecord* parent = OrbitParent(shot)) PlaceOnOrbit(shot, *parent);
    shot.pointHit = 1;
    shot.piercing = 1;
}

void RaxMoveOrbit(ShotRecord& shot)
{
    const ShotRecord* parent = OrbitParent(shot);
    if (!parent) {
        shot.active = 0;
        return;
    }
    float quarter = IsSlowed() ? 0.25f : 1.0f;
    // The ring opens fast, then keeps widening slowly.
    if (shot.age < OrbitOpening) shot.speed += 0.36f * quarter * (float)(37 - shot.age) + 0.11f;
    else shot.speed += 0.8f * quarter;
    // Turns 12 per step, 3 in slow motion.
    shot.angle = (uint16_t)WrapHalfDegree(shot.angle + (IsSlowed() ? 3 : 12));
    PlaceOnOrbit(shot, *parent);
    if (shot.age > OrbitLife) shot.active = 0;
}
