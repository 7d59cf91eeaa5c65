// The stage-1 boss's shots of its ordinary attacks: ring barrages that slow and speed off, the
// hover's contact box, arcing shots, the aimed fan that levels out, falling columns and the
// centre spell's ground pillars with their sparks. The set-up and flight dispatch is here too.
#include "bosses/rax/rax_shots.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "render/render.h"

// Only Difficulty 1 counts as hard; every other value takes the normal branches.
bool RaxHard()
{
    return Difficulty == 1;
}

// Facing 0 gives +1 and any nonzero facing gives -1.
int RaxForward(uint8_t facing)
{
    return facing ? -1 : 1;
}

// On a frame that is not a tick this is false even at the matching age.
bool RaxAgeIs(const ShotRecord& shot, int32_t age)
{
    return IsTick() && shot.age == age;
}

// The unsigned angle is taken modulo HalfDegreeTurn to index both tables, and the current speed
// scales them. Callers must therefore set speed before calling.
void RaxVelocityFromAngle(ShotRecord& shot)
{
    shot.vx = shot.speed * CosTable[shot.angle % HalfDegreeTurn];
    shot.vy = shot.speed * NegSinTable[shot.angle % HalfDegreeTurn];
}

// Wraps the angle first, then rebuilds vx and vy from the speed already stored, which is why the
// ring and the fan set speed 0.22 before turning.
void RaxHead(ShotRecord& shot, int angle)
{
    shot.angle = (uint16_t)WrapHalfDegree(angle);
    RaxVelocityFromAngle(shot);
}

void RaxBrake(ShotRecord& shot, float factor)
{
    shot.vx = Damped(shot.vx, factor);
    shot.vy = Damped(shot.vy, factor);
}

// Example: g 0.08 adds 0.02 per frame in slow motion.
void RaxGravity(ShotRecord& shot, float g)
{
    shot.vy += IsSlowed() ? g / 4 : g;
}

// The target is cut to whole pixels before the difference is taken. Example: tx 100.7, x 40 and d
// 10 give vx 6.0.
void RaxApproach(ShotRecord& shot, float tx, float ty, float d)
{
    shot.vx = ((float)(int)tx - shot.x) / d;
    shot.vy = ((float)(int)ty - shot.y) / d;
}

// Both the flight angle and the draw angle are wrapped, so callers may pass sums such as 170 + r
// or r - 110.
void RaxParticle(float x, float y, int type, int life, int angle, float speed, int param, int drawAngle)
{
    SpawnMovingFrontEffect(WrapHalfDegree(angle), x, y, speed, type, life, param, WrapHalfDegree(drawAngle));
}

// Every field other than the position comes from the boss record through ShotCopyOf, including its
// facing, angle and param. RingChild and RaxInitOrbit rely on those fields.
void RaxFireFrom(uint8_t action, float x, float y, int pattern)
{
    EnemyRecord copy = ShotCopyOf(EnemyRecords[0], action);
    copy.E_X = x;
    copy.E_Y = y;
    SpawnEnemyShot(copy, pattern, 0);
}

// Only lengthens a timer. Example: timer 20 and value 36 give 36; timer 40 stays 40.
void RaxRaise(int32_t& timer, int32_t value)
{
    if (timer < value) timer = value;
}

static const EnemyRecord& Boss()
{
    return EnemyRecords[0];
}

static int LoopTime()
{
    return BossLoopTime();
}

// ---- Ring and aimed shots ------------------------------------------------------------------------

constexpr float RingSlowInLastGroup = 0.4f;
// Shared by the rings and the fan: they brake before this age, turn at it, and speed up after it.
constexpr int32_t RingTurnAge = 56;

static void RaxInitRing(ShotRecord& shot, int pattern)
{
    const EnemyRecord& boss = Boss();
    // This cut only lasts on normal difficulty, because the hard branch below overwrites speed.
    if (boss.phaseGroup == 1) shot.speed *= RingSlowInLastGroup;
    // The hundreds of the pattern choose the ring's behaviour at RingTurnAge; param 0 speeds off
    // along its heading, any other value re-aims at the player.
    shot.param = (int16_t)(pattern / 100);
    int lt = LoopTime();
    if (!RaxHard()) {
        // Rings are spaced 24 apart by pattern, and the whole ring turns with the loop time.
        // Example: loop time 10 and pattern 3 give 802 before wrapping.
        shot.angle = (uint16_t)WrapHalfDegree(lt + 24 * pattern + 720);
    } else {
        // The pattern's place within its hundred, used for the spacing and to split odd from even.
        int t = pattern - 100 * shot.param;
        // Two spirals turning opposite ways.
        shot.angle = (uint16_t)WrapHalfDegree(t % 2 ? 2 * lt + 24 * t + 720 : 24 * t + 720 - (2 * lt) % 720);
        // In phase group 1, param-1 rings fly at 5.0 and the others at 2.0.
        if (boss.phaseGroup == 1) shot.speed = shot.param == 1 ? 5.0f : 2.0f;
        else shot.speed = (float)(boss.subPattern / 2) * 0.3f - 1.0f;   // later volleys fly faster
    }
    RaxVelocityFromAngle(shot);
    // Only the speeding-off rings, param 0, carry unmarkedGraze.
    if (shot.param == 0) shot.unmarkedGraze = 1;
}

static void RaxMoveRing(ShotRecord& shot)
{
    if (shot.age < RingTurnAge) RaxBrake(shot, 0.97f);
    if (shot.param == 0) {
        // Param 0 rings speed up by 2.5% from age 56 through 119, after braking since spawn.
        if (shot.age >= RingTurnAge && shot.age <= 119) RaxBrake(shot, 1.025f);
    } else {
        // At age 56 the shot slows to 0.22 and turns toward the player's current whole-pixel
        // position, then speeds up by 2% from 57 through 89.
        if (RaxAgeIs(shot, RingTurnAge)) {
            shot.speed = 0.22f;
            RaxHead(shot, AngleToPoint((int)shot.x, (int)shot.y, (int)Player.x, (int)Player.y));
        }
        if (shot.age >= 57 && shot.age <= 89) RaxBrake(shot, 1.02f);
    }
    // Every ring ends after age 160, whatever its param.
    if (shot.age > 160) shot.active = 0;
}

// ---- The hover's contact box ---------------------------------------------------------------------

constexpr float HoverBoxAhead = 30.0f, HoverBoxBelow = 35.0f;
// Only a dashing boss hurts: the hover itself is harmless.
constexpr float HoverBoxHurtsFrom = 2.0f;

static void PlaceHoverBox(ShotRecord& shot)
{
    const EnemyRecord& boss = Boss();
    // The box sits 30 px on the forward side of the boss and 35 px below its point, mirrored with
    // the facing.
    shot.x = boss.E_X + HoverBoxAhead * (float)RaxForward(shot.facing);
    shot.y = boss.E_Y + HoverBoxBelow;
}

static void RaxInitHoverBox(ShotRecord& shot)
{
    PlaceHoverBox(shot);
    shot.piercing = 1;
    // The box starts out waiting, so it is not hit-tested until the boss moves fast enough.
    shot.active = RaxShotWaiting;
}

static void RaxMoveHoverBox(ShotRecord& shot)
{
    const EnemyRecord& boss = Boss();
    // Facing is copied first, so PlaceHoverBox mirrors to the boss's current facing.
    shot.facing = boss.facing;
    PlaceHoverBox(shot);
    // The absolute horizontal speed. Example: E_DX -2.5 gives 2.5, which hurts.
    float speed = boss.E_DX < 0 ? -boss.E_DX : boss.E_DX;
    shot.active = speed >= HoverBoxHurtsFrom ? ActiveHitting : RaxShotWaiting;
    // Checked last, so a boss that has left its attack state ends the box even while it is moving
    // fast.
    if (boss.state != EnemyStateAttack) shot.active = 0;
}

// ---- Arcing shots --------------------------------------------------------------------------------

static void RaxInitArcing(ShotRecord& shot, int pattern)
{
    // p is the pattern's parity, which flips the arc's side or offset; forward is the facing sign.
    int p = pattern % 2, forward = RaxForward(shot.facing);
    shot.param = (int16_t)(pattern / 100);
    // Param 0 (patterns below 100) leans 12..15 off 180, mirrored by parity. Speed is 2.0, plus
    // 0.5 for odd patterns, plus 2.5 per pattern pair. Example: pattern 3 gives 5.0.
    if (shot.param == 0) {
        shot.angle = (uint16_t)WrapHalfDegree((RandomInt(4) + 12) * forward * (1 - 2 * p) + 180);
        shot.speed = 2.0f + 0.5f * (float)p + 2.5f * (float)(pattern / 2);
    } else if (shot.param == 1) {
        // Param 1: the angle is 640 for facing 0 and 440 for facing 1. Speed is 1, 3, 5 and so on
        // by pair. Example: pattern 103 gives 3.
        shot.angle = (uint16_t)WrapHalfDegree(640 - 200 * shot.facing);
        shot.speed = (float)(2 * ((pattern - 100) / 2) + 1);
        // Even patterns start 28..35 px forward, odd ones 13..20 px back. The odd ones also start
        // 16 px lower.
        shot.x += (float)((RandomInt(8) + 28 - 48 * p) * forward);
        shot.y += (float)(RandomInt(8) + 16 * p - 4);
    } else {
        shot.angle = (uint16_t)WrapHalfDegree((RandomInt(16) + 12) * forward * (1 - 2 * p) + 180);
        shot.speed = 1.5f + 0.05f * (float)RandomInt(12);
        // Spread in 12 px steps from 96 px before the boss. Example: pattern 208 lands on the
        // boss's x.
        shot.x = Boss().E_X - 96.0f + 12.0f * (float)(pattern % 100);
    }
    RaxVelocityFromAngle(shot);
    shot.unmarkedGraze = 1;
}

constexpr int32_t ArcingLife = 120;

static void RaxMoveArcing(ShotRecord& shot)
{
    // Any state other than hitting, including the RaxShotWaiting set at the end of life below,
    // makes a puff 16 px down and ends the shot on that step.
    if (shot.active != ActiveHitting) {
        // Stopped by terrain or spent: a puff where it ends.
        int drawAngle = RandomInt(719);
        int param = 12 + RandomInt(8);
        int angle = 170 + RandomInt(20);
        float speed = 0.5f + 0.02f * (float)RandomInt(16);
        RaxParticle(shot.x, shot.y + 16, EffectEnemyMark, 40, angle, speed, param, drawAngle);
        shot.active = 0;
        return;
    }
    // Param 1 shots speed up 1% per quarter step and never fall; the others fall under gravity
    // 0.08.
    if (shot.param == 1) RaxBrake(shot, 1.01f);
    else RaxGravity(shot, 0.08f);
    if (shot.age > ArcingLife) {
        shot.active = RaxShotWaiting;
        shot.age = 0;
    }
}

// ---- Aimed fan -----------------------------------------------------------------------------------

static void RaxInitFan(ShotRecord& shot, int pattern)
{
    // g is the tens digit; g 1 sends the shot to the other side through the (1 - 2g) sign.
    int lt = LoopTime(), g = pattern / 10;
    float h = 128.0f * (float)(RaxForward(shot.facing) * (1 - 2 * g));
    // The horizontal aim is 128 px to one side, wobbling by up to 16 px with pattern and loop
    // time.
    int dx = (int)(h + 16.0f * CosTable[WrapHalfDegree(12 * (15 * (pattern + 4) + lt))]);
    // The vertical aim scales with (2 * lt - 80). At loop time 40 it is 0, so the whole fan aims
    // level.
    int dy = (int)(NegSinTable[WrapHalfDegree(12 * (15 * (pattern - 10 * g + 4) + lt))] * (float)(2 * lt - 80));
    shot.angle = (uint16_t)AngleToPoint(0, 0, dx, dy);
    if (RaxHard()) {
        shot.x = Boss().E_X;
        // Hard speed grows with the squared aim distance. Example: dx 128 and dy 0 give about 4.9.
        // The shot also starts at the boss's x, and work keeps the side for the levelling at
        // RingTurnAge.
        shot.speed = (float)(dx * dx + dy * dy) * 0.0003f;
        shot.work = (int16_t)g;
    }
    RaxVelocityFromAngle(shot);
    shot.param = 1;
    // One step is applied at once, so the fan starts clear of its firing point.
    shot.x += shot.vx;
    shot.y += shot.vy;
}

static void RaxMoveFan(ShotRecord& shot)
{
    if (shot.age < RingTurnAge) RaxBrake(shot, 0.97f);
    if (RaxAgeIs(shot, RingTurnAge)) {
        // The fan levels out, each half toward its own side.
        shot.speed = 0.22f;
        // Heading 0 or 360, chosen by the parity of work plus the boss's facing.
        RaxHead(shot, 360 * ((shot.work + Boss().facing) % 2));
    }
    // Speeds up through age 95, six ages longer than the re-aimed rings.
    if (shot.age >= 57 && shot.age <= 95) RaxBrake(shot, 1.02f);
    if (shot.age > 160) shot.active = 0;
}

// ---- Falling columns -----------------------------------------------------------------------------

// Column places by pattern hundred: 60 px steps from the boss, on both sides.
static const int ColumnSteps[3][2] = {
    {3, 9},   // 0..99: 180 and 540 px
    {5, 7},   // 100..199: 300 and 420 px, shifted 180 px to one side
    {1, 7},   // 200..299: 60 and 420 px
};
constexpr float ColumnShift = 180.0f;
constexpr float ColumnLandsBelow = 400.0f;
constexpr int32_t ColumnFallAge = 102, ColumnFadeAge = 16;

static void RaxInitColumn(ShotRecord& shot, int pattern)
{
    // Every column starts at y -64 and falls at 1.0 plus up to 0.15.
    shot.y = -64.0f;   // above the top of the area
    shot.vx = 0;
    shot.vy = 1.0f + 0.01f * (float)RandomInt(16);
    shot.param = (int16_t)RandomInt(1);
    shot.unmarkedGraze = 1;
    // a folds patterns 300 and up onto the first three bands. a2 is the place within the hundred,
    // band the hundreds digit. a2's parity picks the side, and (a2 / 2) % 2 picks the step.
    int a = pattern % 300, a2 = a % 100, band = a / 100;
    float x = Boss().E_X + 60.0f * (float)((1 - 2 * (a2 % 2)) * ColumnSteps[band][(a2 / 2) % 2]);
    // Example: pattern 102 is band 1, side +1 and step 7, giving 420 + 180 = 600 px. Pattern 400
    // shifts the same way by -180 instead.
    if (band == 1) x += pattern >= 300 ? -ColumnShift : ColumnShift;
    // Then scattered by -60..+59 px.
    shot.x = x + (float)(RandomInt(120) - 60);
}

static void RaxMoveColumn(ShotRecord& shot)
{
    // The fade after landing: brakes by 2% and ends after 16 ages.
    if (shot.active == RaxShotWaiting) {
        RaxBrake(shot, 0.98f);
        if (shot.age >= ColumnFadeAge) shot.active = 0;
        return;
    }
    // On every fourth age on ticks, vx gains a random -0.008..+0.007.
    if (IsTick() && shot.age % 4 == 1) shot.vx += 0.001f * (float)RandomInt(16) - 0.008f;   // a slow drift
    // Past age 102 or below y 400 the column turns to its fade, and age restarts so ColumnFadeAge
    // counts from landing.
    if (shot.age > ColumnFallAge || shot.y > ColumnLandsBelow) {
        shot.active = RaxShotWaiting;
        shot.age = 0;
        // The fade no longer meets terrain, which would mark it stopped again.
        shot.noTerrain = 1;
    }
}

// ---- Ground pillars and their sparks -------------------------------------------------------------

constexpr int PillarPatterns = 100;
// Pillar places by pattern hundred: 60 px steps, less 30, on both sides.
static const int PillarSteps[3][3] = {
    {2, 5, 8},   // 100..105: 90, 270 and 450 px
    {1, 6, 7},   // 200..205: 30, 330 and 390 px
    {3, 4, 9},   // 300..305: 150, 210 and 510 px
};
constexpr int32_t PillarLife = 600, SparkLife = 25;
constexpr int32_t PillarSparksFrom = 128, PillarSecondSparksFrom = 140;
constexpr int PillarSparkPatterns = 96;

static void RaxInitPillar(ShotRecord& shot, int pattern)
{
    shot.piercing = 1;
    const EnemyRecord& boss = Boss();
    // Patterns 100 and up are the pillar itself, which waits; patterns below are its sparks.
    if (pattern >= PillarPatterns) {
        shot.active = RaxShotWaiting;
        // a is the place within the hundred; band comes from the hundreds, cycling past 300.
        int a = pattern % 100, band = (pattern / 100 - 1) % 3;
        int step = PillarSteps[band][(a / 2) % 3];
        // a's parity picks the side, and every four patterns set the pillar 32 px lower. Example:
        // pattern 203 gives E_X - 330 at y 420.
        shot.x = boss.E_X + (float)((60 * step - 30) * (1 - 2 * (a % 2)));
        shot.y = (float)(32 * (a / 4) + 420);
        // Only the pillar with param 0 plays the repeating sound in RaxMovePillar.
        shot.param = (int16_t)a;
        return;
    }
    // Sparks are stacked by k, 36 px apart, starting 16 px above the firing point, and drift by
    // small random velocities.
    int k = pattern % 12;
    shot.vy = 0.005f * (float)RandomInt(16) - 0.25f;
    shot.vx = 0.01f * (float)RandomInt(20) - 0.1f;
    shot.y -= (float)(36 * k + 16);
    shot.param = (int16_t)RandomInt(1);
    shot.work = (int16_t)RandomInt(8);
    if (RaxHard()) {
        shot.work = (int16_t)(shot.work + 2 * k);
        // In hard mode the x scatter widens with k. Example: k 3 gives -12..+11 px.
        shot.x += (float)(RandomInt(8 * k) - 4 * k);
    }
}

// A mote rising from the pillar's foot.
static void PillarMote(float x, float y, int angle, int drawAngle)
{
    int param = 12 + RandomInt(6);
    RaxParticle(x, y, EffectShotHitMote, 25, angle, 0.1f, param, drawAngle);
}

static void PillarMotes(const ShotRecord& shot)
{
    // In each 12-age cycle, age 1 sends two motes from ±24 px and age 4 two from ±16 px.
    if (shot.age % 12 == 1) {
        int r = RandomInt(10);
        PillarMote(shot.x + 24, shot.y + 4, r + 70, r - 110);
        r = RandomInt(10);
        PillarMote(shot.x - 24, shot.y + 4, r + 280, r + 100);
    } else if (shot.age % 12 == 4) {
        int r = RandomInt(10);
        PillarMote(shot.x + 16, shot.y - 4, r + 130, r - 50);
        r = RandomInt(10);
        PillarMote(shot.x - 16, shot.y - 4, r + 220, r + 40);
    }
}

static const int PillarGlowHeights[4] = {64, 160, 256, 352};
static const int PillarGlowLives[4] = {98, 82, 66, 50};
constexpr int PillarGlowSoundAt = 98;

static void RaxMovePillar(ShotRecord& shot)
{
    // A record not waiting is a spark, and it ends at SparkLife.
    if (shot.active != RaxShotWaiting) {
        if (shot.age >= SparkLife) shot.active = 0;
        return;
    }
    if (IsTick()) {
        // At age 16, four glows go up the pillar; the higher ones live shorter, from 98 at 64 px
        // to 50 at 352 px.
        if (shot.age == 16)
            for (int i = 0; i < 4; i++)
                SpawnGlowEffect(shot.x, shot.y - (float)PillarGlowHeights[i], PillarGlowLives[i], PillarGlowSoundAt, 0);
        // The sparks take the pillar's own action, whatever the boss does by then.
        if (shot.age % 2 == 1 && shot.age > PillarSparksFrom)
            RaxFireFrom(shot.kind, shot.x, shot.y, ((shot.age - PillarSparksFrom) / 2) % PillarSparkPatterns);
        // From age 141, a second stream starts its patterns over, so every odd tick fires two
        // sparks. Example: age 141 gives patterns 6 and 0.
        if (shot.age % 2 == 1 && shot.age > PillarSecondSparksFrom)
            RaxFireFrom(shot.kind, shot.x, shot.y, ((shot.age - PillarSecondSparksFrom) / 2) % PillarSparkPatterns);
        PillarMotes(shot);
        // One sound every 30 ages from age 128, and only from the param-0 pillar.
        if (shot.age >= PillarSparksFrom && shot.age % 30 == 8 && shot.param == 0) PlaySoundEffect(SoundShot09);
    }
    if (shot.age > PillarLife) shot.active = 0;
}

// ---- Dispatch ------------------------------------------------------------------------------------

void BossRaxShotInit(ShotRecord& shot, int pattern)
{
    // Set-up runs before the sound is chosen, because the centre spell's sound reads the active
    // state that set-up left.
    switch (shot.kind) {
    case RaxActionRing: RaxInitRing(shot, pattern); break;
    case RaxActionHover: RaxInitHoverBox(shot); break;
    case RaxActionDash: RaxInitArcing(shot, pattern); break;
    case RaxActionFan: RaxInitFan(shot, pattern); break;
    case RaxActionColumn: RaxInitColumn(shot, pattern); break;
    case RaxActionCentreSpell: RaxInitPillar(shot, pattern); break;
    case RaxActionEmitterSpell: RaxInitEmitter(shot, pattern); break;
    case RaxActionCompanion: RaxInitCompanion(shot); break;
    case RaxActionSlash: RaxInitSlash(shot, pattern); break;
    case RaxActionBeam: RaxInitBeam(shot, pattern); break;
    case RaxActionOrbit: RaxInitOrbit(shot, pattern); break;
    default: break;
    }
    switch (shot.kind) {
    case RaxActionRing: PlaySoundEffect(SoundShot05); break;
    case RaxActionHover:
    case RaxActionColumn: break;
    case RaxActionCentreSpell:
        // Only the waiting pillar sounds; its sparks are silent. Each kind that falls to the
        // default sounds per record, so each of the 48 orbiting rings plays SoundShot06.
        if (shot.active == RaxShotWaiting) PlaySoundEffect(SoundShot06);
        break;
    case RaxActionSlash: PlaySoundEffect(SoundAct09); break;
    default: PlaySoundEffect(SoundShot06); break;
    }
}

bool BossRaxShotMove(ShotRecord& shot)
{
    // The kind's own motion runs before FlyEnemyShotStraight, and the result reports whether the
    // record is still active after both.
    switch (shot.kind) {
    case RaxActionRing: RaxMoveRing(shot); break;
    case RaxActionHover: RaxMoveHoverBox(shot); break;
    case RaxActionDash: RaxMoveArcing(shot); break;
    case RaxActionFan: RaxMoveFan(shot); break;
    case RaxActionColumn: RaxMoveColumn(shot); break;
    case RaxActionCentreSpell: RaxMovePillar(shot); break;
    case RaxActionEmitterSpell: RaxMoveEmitter(shot); break;
    case RaxActionCompanion: RaxMoveCompanion(shot); break;
    case RaxActionSlash: RaxMoveSlash(shot); break;
    case RaxActionBeam: RaxMoveBeam(shot); break;
    case RaxActionOrbit: RaxMoveOrbit(shot); break;
    default: break;
    }
    FlyEnemyShotStraight(shot);
    return shot.active != 0;
}

// A shot stopped by terrain stays stopped and goes on ageing: an arcing shot ends on its next step,
// a column falls on harmlessly until its landing rule makes it fade.
void BossRaxShotTerrain(ShotRecord&, float, float)
{
}
