// The stage-5 boss's shots that fill the air: the star of the rain (an unseen core, five points
// turning about it and the ray pieces that carry the hit of each point's ray), the spirals of the
// last phase, the sparks and rings of action 18 and the lasers with their emitters.
#include "bosses/boss_frame.h"
#include "bosses/zor/zor_shots.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "render/render.h"

// ---- The star -----------------------------------------------------------------------------------

constexpr float CoreSpeed = 4, PointStart = 16, PieceStart = 8, PieceGrowth = 4, PointGrowth = 0.6f;
// Five points 144 half degrees apart cover the full 720: pattern 0 at 36, pattern 2 at 324.
constexpr int PointSpread = 144, PointFirst = 36;
constexpr uint16_t PieceWidth = 20;
// The core's heading by the boss's subPattern, facing right and facing left.
constexpr uint16_t CoreAngles[3][2] = {{0, 360}, {60, 300}, {660, 420}};

int ZorRayTicks(int32_t pointAge)
{
    // Grows linearly from 1 tick at age 8 to 40 at age 160 with truncating division: age 84 gives
    // 76 * 39 / 152 = 19, plus 1, so 20.
    if (pointAge <= 8) return 1;
    if (pointAge > 160) return 40;
    return (pointAge - 8) * 39 / 152 + 1;
}

int ZorRayLength(int32_t pointAge)
{
    // The same shape from 4 to 700 pixels: age 84 gives 76 * 696 / 152 = 348, plus 4, so 352; age
    // 160 gives exactly 700, matching the cap above it.
    if (pointAge <= 8) return 4;
    if (pointAge > 160) return 700;
    return (pointAge - 8) * 696 / 152 + 4;
}

const ShotRecord* ZorStarCoreOf(const ShotRecord& point)
{
    // A point keeps its core's record in work, handed over through the boss's param when the core
    // fires it.
    const ShotRecord* core = ZorShotOfKind(point.work, ZorActionStar);
    return core && core->active == ZorStarCorePhase ? core : nullptr;
}

const ShotRecord* ZorRayPointOf(const ShotRecord& piece)
{
    // A piece keeps its point's record in param; the ray-piece mark excludes other pieces and
    // ActiveHitting excludes a fading point.
    const ShotRecord* point = ZorShotOfKind(piece.param, ZorActionStar);
    return point && point->active == ActiveHitting && !IsZorRayPiece(*point) ? point : nullptr;
}

void InitStarShot(ShotRecord& shot, int pattern)
{
    if (pattern == ZorStarCore) {
        const EnemyRecord& boss = ZorBoss();
        // A subPattern outside 0 to 2 falls back to row 0; with subPattern 1 and the boss facing
        // left the core heads at 300.
        int way = boss.subPattern >= 0 && boss.subPattern < 3 ? boss.subPattern : 0;
        shot.active = ZorStarCorePhase;
        shot.speed = CoreSpeed;
        shot.angle = CoreAngles[way][boss.facing ? 1 : 0];
        ZorAimVelocity(shot, CoreSpeed);
        return;
    }
    shot.piercing = 1;
    shot.pointHit = 1;
    // Points and pieces carry no velocity; their moves place them directly from the core or the
    // point on each call.
    shot.vx = shot.vy = 0;
    if (pattern < ZorRayPieceFirstPattern) {
        // The pattern stored in param is replaced by a random value on the point's first odd-age
        // tick.
        shot.param = (int16_t)pattern;
        // The boss's param here is the core's record, set by ZorFireChildPassing for the length of
        // the spawn.
        shot.work = ZorBoss().param;
        shot.speed = PointStart;
        shot.angle = (uint16_t)WrapHalfDegree(pattern * PointSpread + PointFirst);
        // The point starts 16 out from the core along its angle, the radius MovePoint then keeps
        // growing.
        shot.x += PointStart * CosTable[shot.angle];
        shot.y += PointStart * NegSinTable[shot.angle];
        return;
    }
    shot.speed = PieceStart;
    // A piece is fired with pattern point record + 10, so subtracting 10 gives back its point's
    // record.
    shot.param = (int16_t)(pattern - ZorRayPieceFirstPattern);
    shot.work = ZorRayPieceMark;
    shot.unmarkedGraze = 1;
    shot.width = PieceWidth;
}

constexpr int32_t CoreBrakesUntil = 30, CoreDriftsAt = 180, CoreSpeedsFrom = 301, CoreSpeedsUntil = 329;
constexpr int32_t CoreLife = 722, PointLife = 720, PointFade = 16;
constexpr int32_t PointSpreadsFrom = 9, PointSpreadsUntil = 159;
constexpr float CoreBrake = 0.95f, CoreDrift = 0.1f, CoreAcceleration = 1.01f;

static void MoveCore(ShotRecord& shot)
{
    // At age 1 the core fires its five points, passing its own record to each.
    if (ZorAgeIs(shot, 1))
        for (int p = 0; p < ZorStarPoints; p++) ZorFireChildPassing(shot, ZorActionStar, p);
    // The core brakes for its first 30 ages, is re-aimed at a slow 0.1 along its heading at 180,
    // then speeds up by 1.01 per quarter step from 301 to 329.
    if (shot.age < CoreBrakesUntil) ZorDamp(shot, CoreBrake);
    if (ZorAgeIs(shot, CoreDriftsAt)) ZorAimVelocity(shot, CoreDrift);
    if (shot.age >= CoreSpeedsFrom && shot.age <= CoreSpeedsUntil) ZorDamp(shot, CoreAcceleration);
    if (shot.age > CoreLife) shot.active = 0;
}

static void Fade(ShotRecord& shot)
{
    shot.active = ZorPointFading;
    shot.age = 0;
}

// A point turns and spreads about its core, shedding a ray piece every fourth tick. A point
// whose core record is gone or taken by another shot fades where it stands.
static void MovePoint(ShotRecord& shot)
{
    const ShotRecord* core = ZorStarCoreOf(shot);
    if (!core) {
        // Once the core is gone the point fades in place and fires no more pieces.
        Fade(shot);
        return;
    }
    if (ZorOddAgeTick(shot)) shot.param = (int16_t)RandomInt(719);
    // From age 9 to 159 the radius grows by 0.6 per quarter step, so the points spread out from
    // the core.
    if (shot.age >= PointSpreadsFrom && shot.age <= PointSpreadsUntil) shot.speed += PointGrowth * BossQuarterSteps();
    // Each odd-age tick turns the point one half degree about the core.
    if (ZorOddAgeTick(shot)) shot.angle = (uint16_t)WrapHalfDegree(shot.angle + 1);
    shot.x = core->x + shot.speed * CosTable[shot.angle];
    shot.y = core->y + shot.speed * NegSinTable[shot.angle];
    // A piece is fired on ages 1, 5, 9 and so on, its pattern carrying this point's record.
    if (IsTick() && shot.age % 4 == 1) ZorFireChild(shot, ZorActionStar, shot.recordIndex + ZorRayPieceFirstPattern, 0);
    // After age 720 the point fades, which in turn ends its pieces.
    if (shot.age > PointLife) Fade(shot);
}

// The pieces run out along the point's ray and carry its hit; they die with their point.
static void MoveRayPiece(ShotRecord& shot)
{
    const ShotRecord* point = ZorRayPointOf(shot);
    if (!point) {
        // The piece ends at once when its point fades, ends or its record holds another shot.
        shot.active = 0;
        return;
    }
    // The piece's distance out from the point starts at 8 and grows by 4 per quarter step along
    // the ray angle.
    shot.speed += PieceGrowth * BossQuarterSteps();
    shot.angle = (uint16_t)ZorRayAngle(*point);
    shot.x = point->x + shot.speed * CosTable[shot.angle];
    shot.y = point->y + shot.speed * NegSinTable[shot.angle];
    // An older point lets its pieces live longer: a point at age 84 ends its pieces after 20 ages,
    // the ray growing as the point ages.
    if (shot.age > ZorRayTicks(point->age)) shot.active = 0;
}

void MoveStarShot(ShotRecord& shot)
{
    // The core's phase is checked first, then fading, then the piece mark; any other star shot is
    // a point.
    if (shot.active == ZorStarCorePhase) MoveCore(shot);
    else if (shot.active == ZorPointFading) {
        // A fading point only waits out its 16 ages before ending.
        if (shot.age > PointFade) shot.active = 0;
    } else if (IsZorRayPiece(shot)) MoveRayPiece(shot);
    else MovePoint(shot);
}

// ---- The spirals --------------------------------------------------------------------------------

constexpr int SpiralTurnsDownFrom = 20;
constexpr int32_t SpiralTurnsFrom = 5, SpiralSpeedsUpUntil = 120, SpiralLife = 360;
constexpr float SpiralGrowth = 0.004f, SpiralLateGrowth = 0.002f;
constexpr int TrackerCopies = 16;

void InitSpiral(ShotRecord& shot, int pattern)
{
    // param keeps the pattern: below 20 the spiral turns one way, from 20 the other.
    shot.param = (int16_t)pattern;
    int draw = RandomInt(60);
    // A random draw of up to 60 plus 180 per unit of the pattern's last digit plus 60: pattern 12
    // starts at 420 plus the draw.
    shot.angle = (uint16_t)WrapHalfDegree(draw + (pattern % 10) * 180 + 60);
    ZorAimVelocity(shot, shot.speed);
    shot.piercing = 1;
    // The tracker effect is given the spiral's record and a life of 360, the spiral's own.
    SpawnFrontEffect(TrackerCopies, shot.x, shot.y, EffectZorShotTracker, SpiralLife, shot.recordIndex, 0);
}

void MoveSpiral(ShotRecord& shot)
{
    if (shot.age >= SpiralTurnsFrom) {
        int turn = (int)BossQuarterSteps();
        // From age 5 the angle turns by the quarter steps of each call: rising for param below 20,
        // falling otherwise.
        shot.angle = (uint16_t)WrapHalfDegree(shot.angle + (shot.param < SpiralTurnsDownFrom ? turn : -turn));
    }
    // Speed grows by 0.004 per quarter step until age 120 and by 0.002 after, and the velocity is
    // re-aimed on each call to follow the turning angle.
    shot.speed += (shot.age < SpiralSpeedsUpUntil ? SpiralGrowth : SpiralLateGrowth) * BossQuarterSteps();
    ZorAimVelocity(shot, shot.speed);
    if (shot.age > SpiralLife) shot.active = 0;
}

// ---- Sparks and rings ---------------------------------------------------------------------------

constexpr float SparkAhead = 32, SparkAbove = 24, SparkSpeed = 4;

static void InitBladeSpark(ShotRecord& shot, int pattern)
{
    const EnemyRecord& boss = ZorBoss();
    shot.work = ZorSparkBlade;
    shot.unmarkedGraze = 1;
    // The spawn position is overridden: a blade spark starts 32 ahead of the boss and 24 above it.
    shot.x = boss.E_X + SparkAhead * ShotForward(shot);
    shot.y = boss.E_Y - SparkAbove;
    if (ZorHard()) {
        shot.speed = SparkSpeed;
        // Hard aims by the boss's loop time: loop time 5 with pattern 1 gives (5 + 10) * 24 = 360.
        shot.angle = (uint16_t)WrapHalfDegree((BossLoopTime() + pattern * 10) * 24);
        ZorAimVelocity(shot, SparkSpeed);
    } else {
        // Straight up or straight down, still; they drift apart later.
        shot.angle = (uint16_t)WrapHalfDegree(pattern * 360 + 180);
        shot.vx = shot.vy = 0;
    }
}

static void InitPillarSpark(ShotRecord& shot, int pattern)
{
    shot.work = ZorSparkPillar;
    shot.unmarkedGraze = 1;
    // The spread is drawn wider on hard; even patterns go to one side of straight up and odd ones
    // to the other.
    int spread = RandomInt(ZorHard() ? 42 : 32);
    shot.angle = (uint16_t)WrapHalfDegree(180 + (pattern % 2 == 0 ? spread : -spread));
    // Speed is 3 plus 0.2 for each unit drawn.
    shot.speed = (float)RandomInt(16) * 0.2f + 3.0f;
    ZorAimVelocity(shot, shot.speed);
}

static void InitVolleySpark(ShotRecord& shot, int pattern)
{
    shot.work = ZorSparkVolley;
    // Each volley pattern is 45 half degrees on from the last.
    int angle = (pattern - ZorVolleyFirst) * 45;
    if (ZorHard()) {
        // The later in the phase, the faster the rings.
        shot.angle = (uint16_t)WrapHalfDegree(angle + BossLoopTime() * 8);
        // Example: loop time 190 gives (190 - 140) * 0.04 + 2 = 4.
        shot.speed = (float)(BossLoopTime() - 140) * 0.04f + 2.0f;
    } else {
        shot.angle = (uint16_t)WrapHalfDegree(angle);
        shot.speed = SparkSpeed;
    }
    ZorAimVelocity(shot, shot.speed);
}

static void InitRingSpark(ShotRecord& shot, int pattern)
{
    shot.work = ZorSparkRing;
    shot.unmarkedGraze = 1;
    shot.speed = SparkSpeed;
    // Each ring pattern is 16 half degrees on from the last.
    shot.angle = (uint16_t)WrapHalfDegree((pattern - ZorSparkRingFirst) * 16);
    ZorAimVelocity(shot, SparkSpeed);
}

void InitSpark(ShotRecord& shot, int pattern)
{
    // The thresholds are tried from the highest down, so each pattern goes to the first range
    // whose start it reaches.
    if (pattern >= ZorSparkRingFirst) InitRingSpark(shot, pattern);
    else if (pattern >= ZorVolleyFirst) InitVolleySpark(shot, pattern);
    else if (pattern >= ZorSparkPillarFirstPattern) InitPillarSpark(shot, pattern);
    else InitBladeSpark(shot, pattern);
    // param is cleared after the set-up; MoveSpark then redraws it on odd-age ticks.
    shot.param = 0;
    shot.piercing = 1;
    shot.pointHit = 1;
}

constexpr uint16_t SparkRising = 180;

static void MoveBladeSpark(ShotRecord& shot)
{
    if (shot.age < 96) {
        // Blade sparks brake until age 96; from 97 a normal spark is pushed further along its own
        // direction (up for the rising one, down otherwise), while a hard one speeds up by 1.05
        // per quarter step until 189.
        ZorDamp(shot, 0.95f);
    } else if (shot.age >= 97) {
        if (!ZorHard()) shot.vy += (shot.angle == SparkRising ? -0.005f : 0.005f) * BossQuarterSteps();
        else if (shot.age <= 189) ZorDamp(shot, 1.05f);
    }
    // Any blade spark ends after age 256.
    if (shot.age > 256) shot.active = 0;
}

static void MovePillarSpark(ShotRecord& shot)
{
    // From age 3 a pillar spark loses sideways speed and gains downward speed, so it arcs back
    // down; it ends after age 160.
    if (shot.age >= 3) {
        shot.vx = Damped(shot.vx, 0.99f);
        shot.vy += 0.02f * BossQuarterSteps();
    }
    if (shot.age > 160) shot.active = 0;
}

constexpr float AimAbovePlayer = 12;

// A volley spark slows, turns once toward the player and speeds after it.
static void MoveVolleySpark(ShotRecord& shot)
{
    if (shot.age < 16) ZorDamp(shot, 0.98f);
    if (ZorAgeIs(shot, 48)) {
        // At age 48 the spark is aimed once at a point 12 above the player with a speed of 0.1,
        // which then grows by 1.02 per quarter step from 49 to 87.
        shot.angle = (uint16_t)AngleToPoint((int)shot.x, (int)shot.y, (int)Player.x, (int)(Player.y - AimAbovePlayer));
        ZorAimVelocity(shot, 0.1f);
    }
    if (shot.age >= 49 && shot.age <= 87) ZorDamp(shot, 1.02f);
    if (shot.age > 192) shot.active = 0;
}

static void MoveRingSpark(ShotRecord& shot)
{
    // A ring spark slows only for its first 16 ages and then flies unchanged until age 600.
    if (shot.age < 16) ZorDamp(shot, 0.96f);
    if (shot.age > 600) shot.active = 0;
}

void MoveSpark(ShotRecord& shot)
{
    if (ZorOddAgeTick(shot)) shot.param = (int16_t)RandomInt(719);
    // Any work beyond the three named kinds moves as a ring spark.
    switch (shot.work) {
    case ZorSparkBlade: MoveBladeSpark(shot); break;
    case ZorSparkPillar: MovePillarSpark(shot); break;
    case ZorSparkVolley: MoveVolleySpark(shot); break;
    default: MoveRingSpark(shot); break;
    }
}

// ---- Lasers -------------------------------------------------------------------------------------

constexpr int EmitterScatter = 64;
constexpr float EmitterAbove = 128, BeamSpeed = 8;
constexpr int32_t EmitterFiresFrom = 48, EmitterFiresUntil = 112, EmitterLife = 128, BeamPieceLife = 16;

void InitLaser(ShotRecord& shot, int pattern)
{
    shot.unmarkedGraze = 1;
    shot.pointHit = 1;
    const EnemyRecord& boss = ZorBoss();
    if (pattern < ZorBeamPieceForward) {
        shot.active = ZorLaserEmitter;
        // An emitter is scattered about the boss by a random distance of up to 64 in each axis and
        // lifted 128 above it.
        float rx = (float)RandomInt(EmitterScatter);
        rx *= CosTable[RandomInt(719)];
        float ry = (float)RandomInt(EmitterScatter);
        ry *= NegSinTable[RandomInt(719)];
        shot.x = boss.E_X + rx;
        shot.y = boss.E_Y + ry - EmitterAbove;
        int draw = RandomInt(89);
        // A random draw of up to 89 plus a quarter turn per unit of the pattern's last digit:
        // pattern 3 starts at 270 plus the draw.
        shot.angle = (uint16_t)WrapHalfDegree(draw + (pattern % 10) * 90);
        return;
    }
    // One piece each way along the emitter's line.
    const ShotRecord* emitter = ZorShotOfKind(boss.param, ZorActionLaser);
    // The boss's param holds the emitter's record during the spawn; if that emitter is not found
    // the piece keeps the angle it was spawned with.
    int angle = emitter ? emitter->angle : shot.angle;
    // The backward piece adds 360, half a turn, so the pair leave in opposite directions.
    shot.angle = (uint16_t)WrapHalfDegree(angle + (pattern == ZorBeamPieceBackward ? 360 : 0));
    ZorAimVelocity(shot, BeamSpeed);
}

void MoveLaser(ShotRecord& shot)
{
    if (shot.active != ZorLaserEmitter) {
        // A beam piece ends after 16 ages.
        if (shot.age > BeamPieceLife) shot.active = 0;
        return;
    }
    // Pairs are fired on ages 49, 53 and so on up to 109, the last age in range where age % 4 ==
    // 1.
    if (shot.age > EmitterFiresFrom && shot.age <= EmitterFiresUntil && IsTick() && shot.age % 4 == 1) {
        ZorFireChildPassing(shot, ZorActionLaser, ZorBeamPieceForward);
        ZorFireChildPassing(shot, ZorActionLaser, ZorBeamPieceBackward);
    }
    // The sound and the shake come once at age 48, the age before the first pair.
    if (ZorAgeIs(shot, EmitterFiresFrom)) {
        PlaySoundEffect(SoundShot19);
        RaiseScreenShake(18);
    }
    // The emitter ends after age 128, fifteen ages after its last pair.
    if (shot.age > EmitterLife) shot.active = 0;
}
