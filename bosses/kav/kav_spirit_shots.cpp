// The stage-4 boss's companion and its sixteen spirits. The companion is a harmless shot that
// rides the boss and, at the boss's sign, sweeps, gathers, streams bullets or sinks with it; the
// spirits swarm around it by its step and spray bullets outward while it gathers. The spirits
// find their companion by its shot index and end as soon as that record holds it no more; they
// stay enemy shots while they steer (the target is handed to the steering, not written into
// their owner byte).
#include "bosses/kav/kav_shots.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/render.h"
#include "stage/stage.h"

constexpr int CompanionPattern = 100, Spirits = 16;
constexpr float CompanionAbove = 12;
// The boss's subPattern once its companion has called up the spirits.
constexpr int16_t BossAfterCompanion = 9;

static void InitCompanion(ShotRecord& shot)
{
    EnemyRecord& boss = KavBoss();
    shot.active = KavShotSteering;
    shot.x = boss.E_X;
    shot.y = boss.E_Y - CompanionAbove;
    shot.param = KavCompanionRiding;
    shot.speed = shot.vx = shot.vy = 0;
    // The spirits learn their companion's index from the boss.
    boss.subPattern = (int16_t)shot.recordIndex;
    for (int p = 0; p < Spirits; p++) SpawnEnemyShot(ShotCopyOf(boss, KavActionGroupEntry), p, 0);
    boss.subPattern = BossAfterCompanion;
}

constexpr float SpiritLaunchSpeed = 2.0f;
constexpr int SpiritTrailLife = 960, SpiritTrailLength = 16;

// The spirits rise from below the floor in four rows, their look the trail that follows them.
static void InitSpirit(ShotRecord& shot, int pattern)
{
    shot.work = (int16_t)pattern;
    shot.param = KavBoss().subPattern;
    KavLaunch(shot, 170 + RandomInt(20), SpiritLaunchSpeed);
    shot.x = shot.x - 64 + (float)(64 * (pattern % 2) + RandomInt(64));
    shot.y = (float)(100 * (pattern % 4 + 6) + RandomInt(100));
    shot.unmarkedGraze = 1;
    shot.piercing = 1;
    SpawnFrontEffect(SpiritTrailLength, shot.x, shot.y, EffectKavShotTracker, SpiritTrailLife, shot.recordIndex, 0);
}

void KavInitCompanionOrSpirit(ShotRecord& shot, int pattern)
{
    if (pattern == CompanionPattern) InitCompanion(shot);
    else if (pattern >= 0 && pattern < Spirits) InitSpirit(shot, pattern);
}

// ---- The companion ------------------------------------------------------------------------------

static void TakeStep(ShotRecord& companion, int16_t step)
{
    companion.param = step;
    companion.age = 0;
}

static void StayAt(ShotRecord& shot, float x, float y)
{
    shot.x = x;
    shot.y = y;
    shot.vx = shot.vy = 0;
}

static void StayOnBoss(ShotRecord& shot)
{
    StayAt(shot, KavBoss().E_X, KavBoss().E_Y - CompanionAbove);
}

static bool BossRunsAttack(int attack)
{
    const EnemyRecord& boss = KavBoss();
    return boss.state == EnemyStateAttack && boss.attackNumber == attack;
}

static bool BossAt(int frame, int32_t time)
{
    return IsTick() && KavBoss().frame == frame && KavBoss().E_TIME == time;
}

constexpr int32_t SinksAfter = 30;

// Riding on the boss the companion waits for its sign: the sink of jump kind 5, or the kind of
// attack 7 the boss's subPattern names.
static void Ride(ShotRecord& shot)
{
    StayOnBoss(shot);
    const EnemyRecord& boss = KavBoss();
    if (boss.state == EnemyStateAir && boss.param == KavJumpSink && boss.airborne && boss.E_TIME > SinksAfter) {
        TakeStep(shot, KavCompanionSinking);
        shot.vx = boss.E_DX;
        shot.vy = boss.E_DY;
        return;
    }
    if (!BossRunsAttack(KavAttackCurse)) return;
    switch (boss.subPattern % 10) {
    case 1:
        if (BossAt(0, 36)) {
            int param = RandomInt(6);
            SpawnBackEffect(0, boss.E_X, boss.E_Y - CompanionAbove, EffectBossAttackFlash, 16, param, RandomInt(719));
        }
        if (BossAt(3, 1)) {
            TakeStep(shot, KavCompanionSweeping);
            PlaySoundEffect(SoundShot18);
        }
        break;
    case 2:
        if (BossAt(0, 12)) TakeStep(shot, KavCompanionGathering);
        break;
    case 3:
        if (BossAt(0, 4)) TakeStep(shot, KavCompanionStreaming);
        break;
    default: break;
    }
}

constexpr float SweepSpeed = 3.0f;
constexpr int SweepTurn = 3;
constexpr int32_t SweepTurnsFrom = 32, SweepLength = 240, RainFrom = 65, RainUntil = 209;
constexpr float RainFromY = -96;

// It loops out along the boss's facing; on hard bullets rain straight down from above it.
static void Sweep(ShotRecord& shot)
{
    const EnemyRecord& boss = KavBoss();
    if (KavAgeIs(shot, 1)) shot.angle = (uint16_t)(360 * boss.facing);
    int angle = shot.angle;
    if (shot.age >= SweepTurnsFrom) angle += boss.facing ? -SweepTurn : SweepTurn;
    KavLaunch(shot, angle, SweepSpeed);
    if (KavHard() && IsTick() && shot.age >= RainFrom && shot.age <= RainUntil && shot.age % 3 == 1) {
        int first = 520 + RandomInt(20);
        int second = 540 + RandomInt(20);
        KavFireFrom(KavActionCurse, shot.x, RainFromY, first);
        KavFireFrom(KavActionCurse, shot.x, RainFromY, second);
    }
    if (KavAgeIs(shot, SweepLength)) TakeStep(shot, KavCompanionRiding);
}

constexpr int32_t GatherLength = 360;

static void Gather(ShotRecord& shot)
{
    StayOnBoss(shot);
    if (KavAgeIs(shot, GatherLength)) TakeStep(shot, KavCompanionRiding);
}

constexpr int32_t StreamSoundAt = 16, StreamFrom = 97, StreamUntil = 239, StreamLength = 320;
constexpr float StreamAhead = 64;

static void StreamVolley(const ShotRecord& shot)
{
    int base = 360 * (KavBoss().facing + 2);
    if (!KavHard()) {
        int up = base + RandomInt(80);
        int down = base - RandomInt(80);
        KavFireFrom(KavActionCurse, shot.x, shot.y, WrapHalfDegree(up));
        KavFireFrom(KavActionCurse, shot.x, shot.y, WrapHalfDegree(down));
        return;
    }
    int s = (shot.age - 96) / 2 + 50;
    int headings[4];
    headings[0] = base + RandomInt(s);
    headings[1] = base - RandomInt(s);
    headings[2] = base + s + RandomInt(s);
    headings[3] = base - s - RandomInt(s);
    for (int h : headings) KavFireFrom(KavActionCurse, shot.x, shot.y, WrapHalfDegree(h));
}

// In front of the boss it streams bullets ahead, spreading wider on hard.
static void Stream(ShotRecord& shot)
{
    const EnemyRecord& boss = KavBoss();
    StayAt(shot, boss.E_X + StreamAhead - 2 * StreamAhead * (float)boss.facing, boss.E_Y - CompanionAbove);
    if (KavAgeIs(shot, StreamSoundAt)) PlaySoundEffect(SoundAct07);
    if (IsTick() && shot.age >= StreamFrom && shot.age <= StreamUntil && shot.age % 2 == 1) StreamVolley(shot);
    if (KavAgeIs(shot, StreamLength)) TakeStep(shot, KavCompanionRiding);
}

constexpr float SinkLevelY = 512, SinkGravity = 0.14f, SinkBelowMap = 96;
constexpr int32_t SinkShakesFrom = 61, SinkLength = 90;
constexpr float PillarAboveSink = 32;

// It falls with the boss through the floor, stops under the arena, raises a pillar and follows
// the boss's x under the floor until the boss rises again.
static void Sink(ShotRecord& shot)
{
    EnemyRecord& boss = KavBoss();
    if (shot.age < SinkLength) {
        if (shot.y > SinkLevelY) shot.vx = 0;
        float bottom = (float)MapHeight + SinkBelowMap;
        if (shot.y > bottom) {
            shot.y = bottom;
            shot.vx = shot.vy = 0;
        }
        if (shot.vx != 0) shot.vy += IsSlowed() ? SinkGravity / 4 : SinkGravity;
        if (IsTick() && shot.age >= SinkShakesFrom && shot.age % 4 == 1) RaiseScreenShake(8);
    } else {
        if (KavAgeIs(shot, SinkLength)) KavFireFrom(KavActionPillar, shot.x, shot.y - PillarAboveSink, KavPillarSource);
        StayAt(shot, boss.E_X, shot.y);
    }
    if (BossRunsAttack(KavAttackRise) && IsTick() && boss.E_TIME == 1) TakeStep(shot, KavCompanionRiding);
}

void KavMoveCompanion(ShotRecord& shot)
{
    switch (shot.param) {
    case KavCompanionRiding: Ride(shot); break;
    case KavCompanionSweeping: Sweep(shot); break;
    case KavCompanionGathering: Gather(shot); break;
    case KavCompanionStreaming: Stream(shot); break;
    case KavCompanionSinking: Sink(shot); break;
    default: break;
    }
}

// ---- The spirits --------------------------------------------------------------------------------

// The steering targets around the companion: a wide, a far and a near random point, and the orbit.
enum : uint8_t { AroundWide = 11, AroundFar = 12, AroundNear = 13, Orbit = 14 };

// How the spirits swarm in each of the companion's steps.
struct SwarmRule {
    uint8_t target;
    float speed;
};
static const SwarmRule SwarmRules[] = {
    {AroundWide, 1.5f},   // riding: a loose cloud (faster while the boss is in the air)
    {AroundFar, 3.0f},    // sweeping: strung out behind it
    {Orbit, 3.0f},        // gathering: the orbit that swings out and back
    {AroundNear, 0.75f},  // streaming: drawn in close
    {AroundWide, 3.0f},   // sinking: a loose cloud of its own radius
};

constexpr float RidingAirborneSpeed = 3.0f;
constexpr int SinkingRadius = 120;
constexpr int32_t SpiritsSteerFrom = 17, SpiritSteerAge = 960, SpiritAgeLoopsTo = 480;
constexpr int32_t GatherVolleysAfter = 160, GatherVolleyTurnsAfter = 240;

static int SwarmRadius(const ShotRecord& companion)
{
    return companion.param == KavCompanionSinking ? SinkingRadius : (20 + 5 * Difficulty) * 8;
}

static bool FartherThan(const ShotRecord& shot, const ShotRecord& companion, int radius)
{
    int64_t dx = WholePixels(shot.x) - WholePixels(companion.x);
    int64_t dy = WholePixels(shot.y) - WholePixels(companion.y);
    return dx * dx + dy * dy > (int64_t)radius * radius;
}

// While the companion gathers the spirits spray bullets outward from the boss, on hard in pairs
// that turn as the gathering goes on.
static void GatherVolley(const ShotRecord& shot, const ShotRecord& companion)
{
    if (companion.age <= GatherVolleysAfter || !IsTick() || shot.age % 3 != 1) return;
    const EnemyRecord& boss = KavBoss();
    int h = KavHeadingTo(boss.E_X, boss.E_Y - CompanionAbove, shot.x, shot.y);
    if (!KavHard()) {
        KavFireFrom(KavActionCurse, shot.x, shot.y, h);
        return;
    }
    if (companion.age > GatherVolleyTurnsAfter) h = WrapHalfDegree(h + 3 * (companion.age - GatherVolleyTurnsAfter));
    KavFireFrom(KavActionCurse, shot.x, shot.y, h);
    KavFireFrom(KavActionCurse, shot.x, shot.y, WrapHalfDegree(h + 30));
}

static void SteerAroundCompanion(ShotRecord& shot, const ShotRecord& companion, uint8_t target)
{
    if (target == Orbit) {
        if (shot.age >= SpiritsSteerFrom) SteerShotToTarget(shot, SpiritSteerAge, 1, 64, target);
        return;
    }
    if (FartherThan(shot, companion, SwarmRadius(companion))) {
        int spread = companion.param == KavCompanionSweeping ? RandomInt(120) + 660 : RandomInt(60) + 690;
        shot.angle = (uint16_t)WrapHalfDegree(KavHeadingTo(shot.x, shot.y, companion.x, companion.y) + spread);
    } else if (shot.age >= SpiritsSteerFrom) {
        SteerShotToTarget(shot, SpiritSteerAge, 16, 1, target);
    }
}

static void SpiritSparkles(const ShotRecord& shot)
{
    if (!IsTick()) return;
    int c = G_TIME + 137 * shot.recordIndex;
    if (c % 32 == 17) KavShotFlare(shot.x, shot.y);
    else if (c % 16 == 1) KavShotSpark(shot.x, shot.y);
}

void KavMoveSpirit(ShotRecord& shot)
{
    const ShotRecord* companion = KavCompanionOf(shot);
    if (!companion) {
        shot.active = 0;
        return;
    }
    int step = companion->param;
    const SwarmRule& rule = step >= 0 && step <= KavCompanionSinking ? SwarmRules[step] : SwarmRules[0];
    float speed = rule.speed;
    if (step == KavCompanionRiding && KavBoss().airborne) speed = RidingAirborneSpeed;
    if (step == KavCompanionGathering) GatherVolley(shot, *companion);
    shot.speed = speed;
    SteerAroundCompanion(shot, *companion, rule.target);
    KavLaunch(shot, shot.angle, speed);
    if (shot.active == KavShotWaiting && IsTick()) {
        if (shot.work > 0) shot.work--;
        if (shot.work == 0) shot.active = ActiveHitting;
    }
    SpiritSparkles(shot);
    // Spirits never expire by age: their life loops for as long as their companion lasts.
    if (shot.age > SpiritSteerAge) shot.age = SpiritAgeLoopsTo;
}
