// What the stage-1 boss's shots do to the player they hit. Most knock a fallen player further
// and give a standing one a moment of invulnerability; the slashes and beams stop the whole game
// for a heavy hit.
#include "bosses/rax/rax_shots.h"
#include "platform/random.h"
#include "render/effects/effects.h"
#include "render/render.h"

// Variants handed to SpawnHitSparkBetween. RingHit, ArcingHit, EmitterChildHit and OrbitHit use
// SparkShot, HoverBoxHit and PillarHit use SparkPlain, and only HeavyBurst uses SparkHeavy.
constexpr int SparkPlain = 0, SparkShot = 2, SparkHeavy = 3;
// Assigned straight to ScreenShakeCounter when a downed player is hit by an arcing, column or
// pillar shot. Unlike RaxRaise, this also cuts a longer shake that is already running.
constexpr int FallenShake = 48;

// Returns the spawned effect's index so callers can blur at it. The last argument is always 0
// here, unlike HeavyBurst, which passes an angle.
static int Spark(const PlayerRecord& p, const ShotRecord& shot, int variant)
{
    return SpawnHitSparkBetween(PointOf(p), PointOf(shot), variant, 0);
}

static int Ring(const PlayerRecord& p, const ShotRecord& shot)
{
    return SpawnImpactRingBetween(PointOf(p), PointOf(shot));
}

// Away from where the player faces: a player facing left is pushed right.
static float Backward(const PlayerRecord& p, float push)
{
    // Example: a player with facing 1 and push 2.0 gets dx +2.0.
    return p.facing ? push : -push;
}

static void RingHit(PlayerRecord& p, const ShotRecord& shot)
{
    Spark(p, shot, SparkShot);
}

static void HoverBoxHit(PlayerRecord& p, const ShotRecord& shot)
{
    Spark(p, shot, SparkPlain);
    int ring = Ring(p, shot);
    // Opposite to the box's facing, because the box sits ahead of the boss on the boss's facing
    // side.
    p.facing = shot.facing == 0 ? 1 : 0;   // turned toward the box's boss
    // A small backward nudge, the same sign Backward(p, 0.25f) would give for the facing just set,
    // together with an upward kick of 3.
    p.dx = p.facing ? 0.25f : -0.25f;
    p.dy = -3.0f;
    // Blurs at the ring's effect, not at the spark's.
    BlurAtEffect(ring);
}

// Dust thrown up about the player.
static void ArcingDust(const PlayerRecord& p)
{
    // The three tables are read at the same index, so particle i takes its base angle, base speed
    // and parameter range together.
    static const int Angles[3] = {170, 110, 230};
    static const float Speeds[3] = {0.7f, 0.4f, 0.4f};
    static const int ParamRanges[3] = {8, 16, 16};
    for (int i = 0; i < 3; i++) {
        // The random draws go parameter, angle, speed, the order RaxParticle asks for; the draw
        // angle is 0, so it takes no draw.
        int param = 12 + RandomInt(ParamRanges[i]);
        int angle = Angles[i] + RandomInt(20);
        float speed = Speeds[i] + 0.02f * (float)RandomInt(16);
        RaxParticle(p.x, p.y, EffectEnemyMark, 40, angle, speed, param, 0);
    }
}

static void ArcingHit(PlayerRecord& p, const ShotRecord& shot)
{
    Spark(p, shot, SparkShot);
    // Every arcing hit gives 4 frames of invulnerability, down or not; only the push, stun and
    // shake depend on the branch.
    p.muteki = 4;
    // A downed player gets the impact ring, a harder push (2.5 against 2.0), twice the stun (16
    // against 8) and the screen shake.
    if (PlayerIsDown(p)) {
        Ring(p, shot);
        p.dx = Backward(p, 2.5f);
        p.stun = 16;
        ScreenShakeCounter = FallenShake;
    } else {
        p.dx = Backward(p, 2.0f);
        p.stun = 8;
    }
    ArcingDust(p);
}

static void ColumnHit(PlayerRecord& p, const ShotRecord& shot)
{
    // Only a downed player is knocked about; a standing one gets only the two motes below, with no
    // spark.
    if (PlayerIsDown(p)) {
        Ring(p, shot);
        p.stun = 8;
        ScreenShakeCounter = FallenShake;
    }
    // The midpoint of player and shot, raised 16 px. Example: player (100, 200) and shot (120,
    // 180) give (110, 174).
    float x = (p.x + shot.x) / 2, y = (p.y + shot.y) / 2 - 16;
    // Drawn once, so both motes share the angle 170 + r and the draw angle r - 10; only their
    // parameters differ.
    int r = RandomInt(20);
    for (int i = 0; i < 2; i++) {
        int param = 16 + RandomInt(4);
        RaxParticle(x, y, EffectShotHitMote, 25, 170 + r, 0.2f, param, r - 10);
    }
}

static void PillarHit(PlayerRecord& p, const ShotRecord& shot)
{
    // Kept so the blur at the end falls on this spark in all three branches.
    int spark = Spark(p, shot, SparkPlain);
    if (PlayerIsDown(p)) {
        FaceShot(p, shot);
        p.knockKind = 4;
        Ring(p, shot);
        p.dx = Backward(p, 1.0f);
        p.stun = 12;
        p.dy = -3.0f;
        ScreenShakeCounter = FallenShake;
    } else if (p.state == PlayerStateHurt) {
        // Lifted off the ground where it stood.
        FaceShot(p, shot);
        // A player already airborne keeps its jump state; a grounded one is marked as jumping and
        // taken off any slope, so the upward dy lifts it.
        if (p.jumpf == 0) {
            p.jumpf = 1;
            p.slopef = 0;
        }
        p.dx = 0;
        p.muteki = 3;
        p.dy = -3.0f;
    } else {
        // Neither down nor hurt: only a short invulnerability, with no push.
        p.muteki = 3;
    }
    BlurAtEffect(spark);
}

static void EmitterChildHit(PlayerRecord& p, const ShotRecord& shot)
{
    Spark(p, shot, SparkShot);
    // Eight frames of invulnerability on every hit; the ring and stun come only when the player is
    // down.
    p.muteki = 8;
    if (PlayerIsDown(p)) {
        Ring(p, shot);
        p.stun = 16;
    }
}

// The heavy hits draw their burst and spark from a point 12 px to the player's back.
static int HeavyBurst(const PlayerRecord& p, const ShotRecord& shot, int angle)
{
    // Works on a copy, so the player's real x is never moved.
    PlayerRecord moved = p;
    // With facing 0 the offset is -12 and with facing 1 it is +12, which is always to the player's
    // back as Backward reckons it.
    moved.x += (float)(24 * p.facing - 12);
    int burst = SpawnHitBurstBetween(PointOf(moved), PointOf(shot), angle);
    SpawnHitSparkBetween(PointOf(moved), PointOf(shot), SparkHeavy, angle);
    return burst;
}

// Raised, never lowered, into GlobalHitStop, so an ongoing longer stop is kept.
constexpr int16_t SlashHitStop = 36, BeamHitStop = 16;
constexpr int32_t HeavySlowMotion = 8;
// Set as knockKind only by the second slash's boxes.
constexpr uint8_t SlammedToTheFloor = 6;

static void SlashHit(PlayerRecord& p, const ShotRecord& shot)
{
    p.stun = 2;
    // The burst angle is 124 less a random draw of up to RandomInt(36).
    int r = 124 - RandomInt(36);
    // Facing is set before HeavyBurst and Backward, so both the burst point and the push use the
    // new facing.
    p.facing = EnemyRecords[0].facing ? 0 : 1;   // toward the boss
    int burst = HeavyBurst(p, shot, r);
    p.dx = Backward(p, 1.5f);
    // RaxInitSlash sets param to pattern / 10, so boxes 10..19, the second slash, send the player
    // down with dy 5.
    if (shot.param == 1) {
        p.dy = 5.0f;
        p.knockKind = SlammedToTheFloor;
    }
    // Cleared before SlowMotion is raised, so every slash starts its slow motion from phase 0.
    SlowMotionPhase = 0;
    RaxRaise(GlobalHitStop, SlashHitStop);
    RaxRaise(SlowMotion, HeavySlowMotion);
    BlurAtEffect(burst);
}

static void BeamHit(PlayerRecord& p, const ShotRecord& shot)
{
    // The burst scatters over a random 64 around the beam's own heading plus 688, wrapped into one
    // turn.
    int a = WrapHalfDegree(RandomInt(64) + shot.angle + 688);
    int burst = HeavyBurst(p, shot, a);
    // Only a downed player is marked bounced; a standing one gets only the burst, the stop and the
    // slow motion.
    if (PlayerIsDown(p)) p.bounced = 1;
    RaxRaise(GlobalHitStop, BeamHitStop);
    RaxRaise(SlowMotion, HeavySlowMotion);
    BlurAtEffect(burst);
}

static void OrbitHit(PlayerRecord& p, const ShotRecord& shot)
{
    Spark(p, shot, SparkShot);
    // Grants 2 frames only when none are running, so it never shortens a longer invulnerability.
    if (p.muteki == 0) p.muteki = 2;
}

void BossRaxShotHit(PlayerRecord& p, ShotRecord& shot)
{
    // Kinds not listed here, such as the companion, get no effect, but the sound below still plays
    // for them.
    switch (shot.kind) {
    case RaxActionRing:
    case RaxActionFan: RingHit(p, shot); break;
    case RaxActionHover: HoverBoxHit(p, shot); break;
    case RaxActionDash: ArcingHit(p, shot); break;
    case RaxActionColumn: ColumnHit(p, shot); break;
    case RaxActionCentreSpell: PillarHit(p, shot); break;
    case RaxActionEmitterSpell: EmitterChildHit(p, shot); break;
    case RaxActionSlash: SlashHit(p, shot); break;
    case RaxActionBeam: BeamHit(p, shot); break;
    case RaxActionOrbit: OrbitHit(p, shot); break;
    default: break;
    }
    // Here "heavy" covers only the hover box, the arcing dash and the column. The slash and the
    // beam count as plain hits for the sound, and PlayerIsDown is read after the handler has run.
    bool heavy = shot.kind == RaxActionHover || shot.kind == RaxActionDash || shot.kind == RaxActionColumn;
    PlaySoundEffect(PlayerIsDown(p) ? SoundHit01 : heavy ? SoundHit03 : SoundDamage);
}
