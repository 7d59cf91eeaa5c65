// The final form's shots in flight: the hunt's marker that pulls the boss, the volleys that
// burst forward at age 32, the storm's sparks, the sweeps that sow mines across the arena, the
// mines and the storm's widening shots.
#include "bosses/final/final_shots.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"

// Holds only on a tick whose age matches, so a check made during slowed frames, where one age
// spans several frames, fires once.
static bool AgeIs(const ShotRecord& shot, int32_t age)
{
    return IsTick() && shot.age == age;
}

// The angle is wrapped before it is stored and used as a table index, so callers may pass sums or
// differences that fall outside the table, as the volley's turn does.
static void Head(ShotRecord& shot, int angle, float speed)
{
    shot.angle = (uint16_t)WrapHalfDegree(angle);
    shot.speed = speed;
    shot.vx = speed * CosTable[shot.angle];
    shot.vy = speed * NegSinTable[shot.angle];
}

static void Stop(ShotRecord& shot)
{
    shot.vx = shot.vy = 0;
}

// The child is a copy of the boss with the action set, moved to this shot's position. The sweep
// passes its mine pattern here, and the storm passes its own age.
void FireFromFinalShot(const ShotRecord& shot, uint8_t action, int pattern)
{
    EnemyRecord copy = ShotCopyOf(FinalBoss(), action);
    copy.E_X = shot.x;
    copy.E_Y = shot.y;
    SpawnEnemyShot(copy, pattern, 0);
}

// ---- Action 6: the marker and the volleys -------------------------------------------------------

constexpr int MarkerFarFrom = 250, MarkerFarSpread = 99, MarkerOffMiddle = 100, MarkerHeightSpread = 49;
// On the boss's third hunt round (subPattern 2), the marker takes the boss's own half instead of
// the opposite one.
constexpr int16_t MarkerOwnHalfRound = 2;
// The boss's velocity is the gap divided by this, so a marker 240 px to the right gives E_DX 1,
// and the pull weakens as the gap closes.
constexpr float MarkerPull = 240.0f;
constexpr int32_t MarkerLasts = 480;

constexpr float VolleySpeed = 3.5f;
constexpr float VolleyLead = 8.0f;   // quarter steps ahead of the boss
constexpr int VolleyGroupSpacing = 12, VolleyTurn = 30;
constexpr float VolleyDamping = 0.985f, VolleyBurst = 1.4f;
constexpr int32_t VolleyDampedBefore = 16, VolleyBurstAt = 32, VolleyTrailEvery = 12, VolleyLasts = 64;

// In the far half; above or below the middle, in the boss's own half on its third hunt round.
static void InitMarker(ShotRecord& shot)
{
    const EnemyRecord& boss = FinalBoss();
    shot.active = FinalMarkerWaiting;
    Stop(shot);
    int middle = MapHeight / 2;
    // A boss at the exact middle counts as on the left, so the marker goes right, at least 250 px
    // past the middle.
    if (boss.E_X <= (float)MapHalfWidth) shot.x = (float)(MapHalfWidth + MarkerFarFrom + RandomInt(MarkerFarSpread));
    else shot.x = (float)(MapHalfWidth - MarkerFarFrom - RandomInt(MarkerFarSpread));
    bool bossAbove = boss.E_Y <= (float)middle;
    bool above = boss.subPattern == MarkerOwnHalfRound ? bossAbove : !bossAbove;
    if (above) shot.y = (float)(middle - MarkerOffMiddle - RandomInt(MarkerHeightSpread));
    else shot.y = (float)(middle + MarkerOffMiddle + RandomInt(MarkerHeightSpread));
}

static void InitVolleyShot(ShotRecord& shot, int pattern)
{
    const EnemyRecord& boss = FinalBoss();
    // Patterns 0 to 9 are spaced 12 apart, and pattern / 10 * 5 adds five more spacings per group
    // of ten. Pattern 3 gives 36 and pattern 13 gives (13 + 5) * 12 = 216, which leaves a gap
    // between groups.
    int turn = (BossLoopTime() + (pattern + pattern / 10 * 5) * VolleyGroupSpacing + boss.angle + VolleyTurn);
    Head(shot, turn, VolleySpeed);
    // This starts the shot 8 velocity steps along its heading, 3.5 * 8 = 28 px from the spawn
    // point.
    shot.x += VolleyLead * shot.vx;
    shot.y += VolleyLead * shot.vy;
    PlaySoundEffect(SoundAct12);
}

// The marker moves the boss, not itself.
static void MoveMarker(ShotRecord& shot)
{
    EnemyRecord& boss = FinalBoss();
    boss.E_DX = (shot.x - boss.E_X) / MarkerPull;
    boss.E_DY = (shot.y - boss.E_Y) / MarkerPull;
    // Until age 480 the marker keeps steering the boss. After that it zeroes the boss's velocity
    // so the boss does not drift on, then retires.
    if (shot.age <= MarkerLasts) return;
    boss.E_DX = boss.E_DY = 0;
    shot.active = 0;
}

static void MoveVolleyShot(ShotRecord& shot)
{
    // The same helper slows the shot for its first 16 ticks with a factor below 1, and speeds it
    // up at age 32 with the factor 1.4.
    if (shot.age < VolleyDampedBefore) {
        shot.vx = Damped(shot.vx, VolleyDamping);
        shot.vy = Damped(shot.vy, VolleyDamping);
    }
    // Not limited to ticks: each slowed frame of age 32 bursts once, four in all.
    if (shot.age == VolleyBurstAt) {
        shot.vx = Damped(shot.vx, VolleyBurst);
        shot.vy = Damped(shot.vy, VolleyBurst);
    }
    // The trail spawns at ages 0, 12, 24 and so on, heading within 20 of the shot's own angle on
    // either side.
    if (IsTick() && shot.age % VolleyTrailEvery == 0) {
        int direction = WrapHalfDegree(shot.angle - 20 + RandomInt(40));
        float speed = 1.0f + 0.1f * (float)RandomInt(8);
        SpawnMovingBackEffect(direction, shot.x, shot.y, speed, EffectFlyingSpark, 16, 1, 0, 0);
    }
    if (shot.age > VolleyLasts) shot.active = 0;
}

// ---- Action 7: the storm's sparks ---------------------------------------------------------------

constexpr int32_t SparkHurtsFor = 300, SparkFades = 12;

static void InitSpark(ShotRecord& shot)
{
    // param is read back when the spark is drawn, where it sets the scale to 0.4 + 0.05 * param.
    int angle = RandomInt(719);
    float speed = 0.2f + 0.05f * (float)RandomInt(20);
    Head(shot, angle, speed);
    shot.param = (int16_t)RandomInt(4);
    shot.unmarkedGraze = 1;
}

static void MoveSpark(ShotRecord& shot)
{
    // The age is reset on entering the fade so that the 12-tick fade, and the drawing's fade-out,
    // count from zero.
    if (shot.active == ActiveHitting && shot.age > SparkHurtsFor) {
        shot.active = FinalSparkFading;
        shot.age = 0;
    } else if (shot.active == FinalSparkFading && shot.age > SparkFades) {
        shot.active = 0;
    }
}

// ---- Action 8: the sweeps and their mines -------------------------------------------------------

constexpr int SweepSpread = 100, SweepFrom = 50;
constexpr float SweepBack = 600.0f, SweepSpeed = 8.0f;
constexpr int32_t SweepDropEvery = 4, SweepLasts = 32;
constexpr int32_t MineGlowAt = 1, MineGlowLife = 48, MineWaits = 48, MineBurns = 48;
constexpr int MineWidest = 176, MineStep = 12, MineSizes = 10;

static void InitSweep(ShotRecord& shot)
{
    const EnemyRecord& boss = FinalBoss();
    shot.active = FinalSweepFlying;
    int angle = WrapHalfDegree(boss.angle);
    float x = (float)(MapHalfWidth - SweepFrom + RandomInt(SweepSpread));
    float y = (float)(MapHeight / 2 - SweepFrom + RandomInt(SweepSpread));
    // The sweep starts 600 px back along its heading from a random point near the arena centre, so
    // it flies in across that point.
    shot.x = x - SweepBack * CosTable[angle];
    shot.y = y - SweepBack * NegSinTable[angle];
    Head(shot, angle, SweepSpeed);
}

// The burst: a hit circle of a size drawn for each mine, 42 to 102 px in radius.
static void Burst(ShotRecord& shot)
{
    shot.active = ActiveHitting;
    int r = RandomInt(MineSizes);
    // r = 0 gives width 176, and r = 9 gives 176 - 108 = 68.
    shot.width = (uint16_t)(MineWidest - MineStep * r);
    // The flare shrinks with the hit size. r = 0 gives 80 - 10 = 70, and r = 9 gives 80 -
    // (int)32.5 = 48.
    SpawnFrontEffect(0, shot.x, shot.y, EffectAttackFlare, 64, 80 - (int)((float)(r + 4) * 2.5f), 0);
    PlaySoundEffect(SoundShot07);
    PlaySoundEffect(SoundShot06);
}

static void InitMine(ShotRecord& shot, int pattern)
{
    Stop(shot);
    shot.pointHit = 1;
    shot.piercing = 1;
    // Mines dropped by a sweep wait first. Any other pattern of action 8 bursts at once.
    if (pattern == FinalMinePattern) shot.active = FinalMineWaiting;
    else Burst(shot);
}

static void MoveSweep(ShotRecord& shot)
{
    // Drops happen at ages 1, 5, 9 and so on. Each one goes back through the init dispatch as a
    // mine, because its pattern is not the sweep pattern.
    if (IsTick() && shot.age % SweepDropEvery == 1) FireFromFinalShot(shot, FinalActionSweep, FinalMinePattern);
    if (shot.age > SweepLasts) shot.active = 0;
}

static void MoveMine(ShotRecord& shot)
{
    if (shot.active == FinalMineWaiting) {
        if (AgeIs(shot, MineGlowAt)) SpawnGlowEffect(shot.x, shot.y, MineGlowLife, MineGlowLife, 0);
        if (shot.age > MineWaits) {
            // Burst sets ActiveHitting, so the next call takes the burn branch. The age restarts
            // so the 48 ticks of burning count from the burst.
            Burst(shot);
            shot.age = 0;
        }
    } else if (shot.age > MineBurns) {
        shot.active = 0;
    }
}

// ---- Action 9: the storm's shots ----------------------------------------------------------------

constexpr int32_t StormLasts = 36, StormSparkEvery = 3;
constexpr int StormSparkShots = 8;

static void MoveStormShot(ShotRecord& shot)
{
    // The width grows by the boss's quarter steps on every frame, so a slowed storm shot still
    // widens at its slowed rate.
    shot.width = (uint16_t)(shot.width + (int)BossQuarterSteps());
    if (IsTick() && shot.recordIndex % 2 == 1 && shot.age % 2 == 1) {
        float x = shot.x - 12 + (float)RandomInt(24);
        float y = shot.y - 12 + (float)RandomInt(24);
        int param = RandomInt(719);
        SpawnBackEffect(0, x, y, EffectImpactGlow, 24, param, RandomInt(719));
    }
    // Only records whose index modulo 8 is 1 fire sparks, at ages 1, 4, 7 and so on.
    if (IsTick() && shot.recordIndex % StormSparkShots == 1 && shot.age % StormSparkEvery == 1)
        FireFromFinalShot(shot, FinalActionSpark, shot.age);
    if (shot.age > StormLasts) shot.active = 0;
}

// ---- Dispatch -----------------------------------------------------------------------------------

void BossFinalShotInit(ShotRecord& shot, int pattern)
{
    switch (shot.kind) {
    case FinalActionVolley:
        if (pattern == FinalMarkerPattern) InitMarker(shot);
        else InitVolleyShot(shot, pattern);
        break;
    case FinalActionSpark: InitSpark(shot); break;
    case FinalActionSweep:
        if (pattern == FinalSweepPattern) InitSweep(shot);
        else InitMine(shot, pattern);
        break;
    case FinalActionStorm:
        // Storm shots have no set-up of their own beyond this flag and their sounds.
        shot.pointHit = 1;
        PlaySoundEffect(SoundAct00);
        PlaySoundEffect(SoundAct03);
        break;
    default: break;
    }
}

bool BossFinalShotMove(ShotRecord& shot)
{
    switch (shot.kind) {
    case FinalActionVolley:
        // This relies on InitMarker having set the waiting phase, since the marker and the volley
        // shots share kind 6.
        if (IsFinalMarker(shot)) MoveMarker(shot);
        else MoveVolleyShot(shot);
        break;
    case FinalActionSpark: MoveSpark(shot); break;
    case FinalActionSweep:
        // Mines share kind 8 with the sweep but never enter FinalSweepFlying, so the phase alone
        // tells them apart.
        if (shot.active == FinalSweepFlying) MoveSweep(shot);
        else MoveMine(shot);
        break;
    case FinalActionStorm: MoveStormShot(shot); break;
    default: break;
    }
    // Every kind then moves by its velocity. The marker and the mines were stopped at set-up, so
    // they hold their place.
    FlyEnemyShotStraight(shot);
    // False tells the caller that the shot has retired.
    return shot.active != 0;
}
