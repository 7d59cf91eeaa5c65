// The skill shots as a volley fires them: each placed about the skill's aim point A (aimX, aimY)
// or at its tip, 20 px out along the aim K (KRAD), and flown at its row's speed. Shots that
// weave start on a small ellipse about A turned by their heading, at an ellipse angle that runs
// with the stance time n, so the volleys of a held stance ripple; q is the shot's place in its
// volley, so two shots of one volley differ only by q.
#include <initializer_list>
#include "core/core.h"
#include "enemies/enemies.h"
#include "platform/random.h"
#include "player/attack_hit_steps.h"
#include "player/attack_object_init.h"
#include "render/effects/effects.h"
#include "render/render.h"
#include "stage/stage.h"

enum {
    MuzzleLife = 16,
    SparkLife = 16,
    TrackerChain = 16,
    TrackerLife = 360,
    FinalStage = 6,
};

// The aim angle, kept in the tables' range.
static int Aim()
{
    return WrapHalfDegree(Player.KRAD);
}

static void AtAimTip(ShotRecord& o)
{
    int k = Aim();
    o.x = Player.aimX + 20 * CosTable[k];
    o.y = Player.aimY + 20 * NegSinTable[k];
}

// On the weave ellipse (rx, ry, shifted cx ahead) about the aim point, turned by the heading.
static void OnAimEllipse(ShotRecord& o, int e, float rx, float ry, float cx, int heading)
{
    PlaceOnTurnedEllipse(o, e, rx, ry, cx, heading, Player.aimX, Player.aimY);
}

static void MuzzleFlash(const ShotRecord& o)
{
    SpawnMovingFrontEffect(o.angle, o.x, o.y, 0, EffectAttackMote, MuzzleLife, 0, 0);
}

// A weaving shot: ellipse angle e kept in param, flown along the heading from the ellipse
// (6, ry) turned by that heading.
static void WeaveShot(ShotRecord& o, int e, float ry, int heading)
{
    o.param = (int16_t)WrapHalfDegree(e);
    FlyAlong(o, heading);
    OnAimEllipse(o, o.param, 6, ry, 10, o.angle);
    MuzzleFlash(o);
}

// Sparks peeling off both sides of a shot's path; each draws its angle, then its speed.
static void SideSparks(const ShotRecord& o, int speedSteps)
{
    for (int side : {600, 60}) {
        int angle = (RandomInt(60) + o.angle + side) % 720;
        float speed = 1 + 0.2f * (float)RandomInt(speedSteps);
        SpawnMovingBackEffect(angle, o.x, o.y, speed, EffectFlyingSpark, SparkLife, 1, 0, 0);
    }
}

// A heading bent away from the aim by a whole number of half-degrees.
static int Bent(int heading, float bend)
{
    return WrapHalfDegree(heading - (int)bend);
}

// Skill 53 aims itself at the final boss while the player holds its mark.
static int Skill53Heading()
{
    if (StageNumber != FinalStage || Player.markTime == 0) return Aim();
    const EnemyRecord& boss = EnemyRecords[0];
    return AngleToPoint((int)Player.aimX, (int)Player.aimY, (int)boss.E_X, (int)boss.E_Y);
}

// Skill 54 fans its pair of homing shots; aimed level on the ground the fan is tilted 60
// half-degrees up so that it does not run into the floor.
static int Skill54Heading(const ShotRecord& o)
{
    int k = Aim();
    int w = (int)(NegSinTable[o.param] * 80);
    if (k % 360 == 0 && Player.jumpf == 0) return WrapHalfDegree(k + 780 - 120 * o.facing - w);
    return WrapHalfDegree(k - w);
}

// Skill 59's beam is thick while held, and thins in its last 36 steps.
static int Skill59Thickness(int n)
{
    if (n < 88) return 18 + 4 * ((n / 2) % 2);
    int left = 124 - n;
    return left * left * left * 20 / 46656;
}

// Skill 61 rings the player, 64 px out, lower while it crouches or hovers.
static void PlaceOnPlayerRing(ShotRecord& o, int heading)
{
    const PlayerRecord& p = Player;
    o.x = p.x + 64 * CosTable[heading];
    o.y = p.y + 64 * NegSinTable[heading] + (p.crouching || p.k_landf ? 6.0f : -12.0f);
}

// Skill 68's grenade is lobbed: up and a little ahead of the aim.
static void InitGrenade(ShotRecord& o)
{
    int k = Aim();
    float s = FacingSign(o.facing);
    o.angle = (uint16_t)k;
    o.vx = o.speed * CosTable[k] + 0.35f * s;
    o.vy = o.speed * NegSinTable[k] - 3.5f;
    AtAimTip(o);
    MuzzleFlash(o);
}

// A fragment of an exploded grenade is an explosion from the start.
static CreationEnd InitGrenadeFragment(ShotRecord& o)
{
    o.vx = o.vy = 0;
    o.param = 1;
    o.work = 1;
    o.width = 72;
    o.noTerrain = 1;
    o.pointHit = 1;
    RaiseCreationShake(16);
    SpawnHitSparkAtTarget(PointOf(o), 0, 0);
    SpawnFrontEffect(0, o.x, o.y, EffectAttackRing, 16, 0, 0);
    SpawnFrontEffect(0, o.x, o.y, EffectAttackFlare, 48, 25, 0);
    PlaySoundEffect(SoundAct03);
    PlaySoundEffect(SoundShot07);
    return CreationReturns;
}

// A plain shot from the aim tip along the aim.
static void InitStraightShot(ShotRecord& o)
{
    FlyAlong(o, Aim());
    AtAimTip(o);
    MuzzleFlash(o);
}

CreationEnd InitSkillAttackObject(int32_t q, ShotRecord& o)
{
    PlayerRecord& p = Player;
    int n = p.stanceTime;
    int k = Aim();
    switch (o.kind) {
    case AttackKindSkill51: WeaveShot(o, 16 * (n + 20 * q), 20, k); break;
    case AttackKindSkill52: WeaveShot(o, 16 * (n + 15 * q), 28, k); break;
    case AttackKindSkill53: WeaveShot(o, 16 * (n + 25 * q), 16, Skill53Heading()); break;
    case AttackKindSkill54:
        o.param = (int16_t)WrapHalfDegree(4 * (n + 90 * q) + 180);
        FlyAlong(o, Skill54Heading(o));
        AtAimTip(o);
        MuzzleFlash(o);
        break;
    case AttackKindSkill55:
        o.param = (int16_t)WrapHalfDegree(16 * (n + 20 * q));
        OnAimEllipse(o, o.param, 6, 25, 6, k);
        FlyAlong(o, Bent(k, NegSinTable[o.param] * -18));
        MuzzleFlash(o);
        break;
    case AttackKindSkill56:                             // the orbs, followed by a tracker
        o.param = (int16_t)q;
        FlyAlong(o, k + 8 * (5 * q + 85));
        AtAimTip(o);
        MuzzleFlash(o);
        SpawnFrontEffect(TrackerChain, o.x, o.y, EffectAttackTracker, TrackerLife, o.recordIndex, 0);
        break;
    case AttackKindSkill57: WeaveShot(o, 16 * n + 220 * q, 18, k); break;
    case AttackKindSkill58:                             // a stream that sways
        FlyAlong(o, Bent(k, NegSinTable[WrapHalfDegree(12 * n)] * -8));
        AtAimTip(o);
        o.pointHit = 1;
        SideSparks(o, 16);
        MuzzleFlash(o);
        break;
    case AttackKindSkill59: {                           // the beam
        float s = FacingSign(o.facing);
        o.param = (int16_t)Skill59Thickness(n);
        FlyAlong(o, k);
        AtAimTip(o);
        SideSparks(o, 28);
        MuzzleFlash(o);
        if (n % 4 == 1) {
            int h = (RandomInt(80) + o.angle + 680) % 720;
            float speed = 2.5f + 0.1f * (float)RandomInt(8);
            SpawnMovingBackEffect(h, o.x - 32 * s, o.y, speed, EffectShard, SparkLife, 1, 99, h);
        }
        o.guardPiercing = 1;
        break;
    }
    case AttackKindSkill60: {                           // the weave bends its heading
        int e = WrapHalfDegree(360 * q + 16 * n + 180);
        WeaveShot(o, e, 20, Bent(k, NegSinTable[e] * 60));
        break;
    }
    case AttackKindSkill61: {                           // a ring of sixteen about the player
        int heading = WrapHalfDegree(45 * q + 2 * n);
        FlyAlong(o, heading);
        PlaceOnPlayerRing(o, heading);
        break;
    }
    case AttackKindSkill62: {                           // a spray at random speeds
        o.speed = 3 + 0.4f * (float)RandomInt(10);
        int spread = RandomInt(20);
        WeaveShot(o, 45 * q + n, 30, (q % 2 ? -spread : spread) + k);
        break;
    }
    case AttackKindSkill63:
    case AttackKindSkill66: InitStraightShot(o); break;
    case AttackKindSkill64:
        InitStraightShot(o);
        RaiseCreationShake(16);
        break;
    case AttackKindSkill65:                             // a blast with recoil
        InitStraightShot(o);
        o.guardPiercing = 1;
        if (p.jumpf == 0) p.dx = -2.0f * (float)(1 - 2 * p.facing);
        p.hitBurstDone = 0;
        RaiseCreationShake(24);
        SpawnFrontEffect(0, o.x, o.y, EffectAttackGlow, 24, (720 - o.angle) % 720, 0);
        break;
    case AttackKindSkill67:                             // a bomb on a fuse
        o.active = 2;
        InitStraightShot(o);
        break;
    case AttackKindSkill68:
        if (q != 0) return InitGrenadeFragment(o);
        InitGrenade(o);
        break;
    default: break;
    }
    return CreationSounds;
}
