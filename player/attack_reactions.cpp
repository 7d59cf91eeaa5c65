// Each kind of attack object answers its hit in its own way: where the spark and burst show,
// whether the screen blurs, how the struck enemy flies, whether the object lives on, and how it
// sounds. It runs after the common damage and knock-back, so its velocities replace theirs; a
// guarded blow keeps the enemy's velocities but still sparks and freezes. Velocities are per
// quarter step, and a row draws its random numbers in the order it names them.
#include <cmath>
#include "core/core.h"
#include "frontend/frontend.h"
#include "platform/random.h"
#include "player/attack_hit_steps.h"
#include "render/effects/effects.h"
#include "render/render.h"
#include "stage/stage.h"
#include "stage/story/story.h"

enum {
    CutShortTime = 48,         // a finished enemy's fall is cut to its last frames
    HintSkillFlag = 2,         // HintShownFlags entries of the first skill hit and the first plain hit
    HintPlainFlag = 3,
    HintSkill = 11,
    HintPlain = 12,
    HintSplitX = 3000,
    SwitchBonusSparks = 8,
};

// Everything a row reads of one hit.
struct Hit {
    ShotRecord& o;
    EnemyRecord& e;
    int index;                 // the enemy's record
    float s;                   // +1 when the object faces right, -1 when left
    int f;                     // the object's facing
    bool unguarded;            // the enemy's guard did not take the blow
};

static int Spark(Hit& h, int variant, int angle)
{
    return SpawnHitSparkFromEnemy(h.e, PointOf(h.o), variant, angle);
}

static int Burst(Hit& h, int angle, uint8_t flag = 0)
{
    return SpawnHitBurstFromEnemy(h.e, PointOf(h.o), angle, flag);
}

static void BlurAt(float x, float y)
{
    StartZoomBlur(4, 0, 12, x, y);
}

static void Blur(int effect)
{
    if (effect >= 0 && effect < EffectCapacity) BlurAt(Effects[effect].x, Effects[effect].y);
}

static void AtTarget(Hit& h)
{
    SpawnHitSparkAtTarget(PointOf(h.o), 0, 0);
}

static void AtLeast(int32_t& value, int32_t floor)
{
    if (value < floor) value = floor;
}

// Knocked out and flying.
static void Thrown(Hit& h)
{
    h.e.state = EnemyStateDefeat;
    h.e.airborne = 1;
    h.e.onGroundLine = 0;
}

// Thrown back the way it faces, over the player's shoulder.
static void Launched(Hit& h)
{
    Thrown(h);
    h.e.knockbackKind = 7;
    h.e.E_DX = 2.0f * (float)(2 * h.e.facing - 1);
    h.e.E_DY = -2.0f;
}

// The enemy turns toward where the object came from.
static void FaceOrigin(Hit& h)
{
    h.e.facing = h.f == 0 ? 1 : 0;
}

// Lasting objects may hit the same enemy again on a later frame.
static void Repeat(Hit& h)
{
    h.o.hitFlags[h.index] = 0;
}

static void CutShort(Hit& h)
{
    if (!h.e.phaseActive && h.e.E_LIFE < 1 && h.e.state == EnemyStateDefeat) h.e.E_TIME = CutShortTime;
}

// Away from the player: -v for an enemy facing right, +v facing left.
static float Away(const Hit& h, float v)
{
    return h.e.facing == 0 ? -v : v;
}

// Effects placed as if the enemy stood a little to one side, then the enemy is put back.
struct ShiftedX {
    EnemyRecord& e;
    float x;
    ShiftedX(EnemyRecord& enemy, float by) : e(enemy), x(enemy.E_X) { e.E_X += by; }
    ~ShiftedX() { e.E_X = x; }
};

// BD1 and S1: the enemy flies off along an arc that opens with its distance.
static void ArcAway(Hit& h, float distance, int side, float speed)
{
    int a = WrapHalfDegree(180 - (1 - 2 * side) * (32 + (int)(distance / 2)));
    Burst(h, a);
    if (!h.unguarded) return;
    h.e.E_DX = speed * CosTable[a];
    h.e.E_DY = speed * NegSinTable[a];
    h.e.bounced = 1;
}

// A heavy finisher of the ground: the enemy bounces off, higher for a charged blow.
static void ReactGroundFinisher(Hit& h)
{
    PlayerRecord& p = Player;
    int e = Spark(h, 0, 0);
    Burst(h, 550 - 20 * h.f);
    Blur(e);
    if (p.jumpf) {
        AtLeast(GlobalHitStop, 4);
        p.tmp1 = 1;
        p.dy = -1.5f;
        return;
    }
    if (!h.unguarded) return;
    AtLeast(GlobalHitStop, 8);
    h.e.bounced = 1;
    if (!p.chargeCount) {
        h.e.E_DY = (float)RandomInt(8) * 0.05f - 2.0f;
        h.e.E_DX = Away(h, 0.5f + (float)RandomInt(16) * 0.05f);
        p.launchHit = 0;
    } else {
        h.e.E_DY = (float)RandomInt(8) * 0.05f - 3.0f;
        h.e.E_DX = Away(h, (float)RandomInt(16) * 0.02f);
        AtLeast(ScreenShakeCounter, 27);
    }
}

static void ReactB3(Hit& h)
{
    PlayerRecord& p = Player;
    p.hitBurstDone = 1;
    int r = RandomInt(90);
    int a = (h.o.param == 0 ? (h.f == 0 ? 45 : 225) : (h.f == 0 ? 585 : 405)) + r;
    int e;
    {
        ShiftedX shift(h.e, (float)(24 * h.e.facing - 12));
        e = Spark(h, 3, a);
    }
    p.stun /= 2;
    h.e.hitStop = (int16_t)(h.e.hitStop * 4);
    if (GlobalHitStop < 3) GlobalHitStop = 0;
    Blur(e);
}

// An angle drawn on the object's side: 330..349 facing left, 10..29 facing right.
static int SideAngle(int f)
{
    return f == 1 ? 330 + RandomInt(20) : 10 + RandomInt(20);
}

static void ReactS6(Hit& h)
{
    Burst(h, SideAngle(h.f), 1);
    for (int k = 0; k < 2; k++) {
        int angle = RandomInt(719);
        int parameter = RandomInt(719);
        float y = h.e.E_Y - 24 + (float)RandomInt(48);
        float x = h.e.E_X - 24 + (float)RandomInt(48);
        SpawnBackEffect(0, x, y, EffectImpactGlow, 24, parameter, angle);
    }
    int e = Spark(h, 3, SideAngle(h.f));
    Blur(e);
    h.e.hitStop = 16;
    if (h.unguarded) Player.tmp1 = 1;
    AtLeast(ScreenShakeCounter, 40);
    if (h.e.E_LIFE < 1) Launched(h);
}

static void ReactS7(Hit& h)
{
    Burst(h, h.f == 1 ? 350 + RandomInt(20) : (710 + RandomInt(20)) % 720, 1);
    int e = Spark(h, 3, SideAngle(h.f));
    Blur(e);
    h.e.hitStop = 16;
    Repeat(h);
    if (h.o.work == 0) {
        h.o.param++;
        h.o.work = 6;
    }
    AtLeast(ScreenShakeCounter, 24);
    if (h.e.E_LIFE < 1) {
        Thrown(h);
        h.e.knockbackKind = 7;
        h.e.E_DX = (float)(2 * h.e.facing - 1);
        h.e.E_DY = -3.0f;
    }
}

static void ReactS8(Hit& h)
{
    PlayerRecord& p = Player;
    int e = Burst(h, 180);
    Spark(h, 4, 210 - 60 * h.f);
    Blur(e);
    if (!h.unguarded) return;
    p.tmp1 = h.index;
    h.e.E_DY = -2.5f;
    p.tmp2 = 1;
    AtLeast(GlobalHitStop, 16);
    if (LockedEnemy < EnemyRecordCount) {
        const EnemyRecord& locked = EnemyRecords[LockedEnemy];
        SpawnFrontEffect(0, locked.E_X, locked.E_Y, EffectLockOnMark, 128, p.tmp1, 0);
    }
}

static void ReactS10(Hit& h)
{
    h.e.hitStop = 8;
    h.e.guardFlash = 64;
    int r = RandomInt(36);
    int e;
    {
        ShiftedX shift(h.e, (float)(12 - 24 * h.f));
        e = Burst(h, 124 - r);
        Spark(h, 3, 124 - r);
    }
    if (h.e.state == EnemyStateKnockback || h.e.state == EnemyStateDefeat) {
        FaceOrigin(h);
        h.e.knockbackKind = 6;
        h.e.E_DX = -1.5f * (float)(1 - 2 * h.e.facing);
        h.e.E_DY = 5.0f;
        CountPracticeStrike();
    }
    SlowMotionPhase = 0;
    AtLeast(GlobalHitStop, 36);
    AtLeast(SlowMotion, 8);
    Blur(e);
}

static void ReactSweep(Hit& h)
{
    const PlayerRecord& p = Player;
    Spark(h, 0, 0);
    if (!h.unguarded) return;
    if (h.e.state == EnemyStateKnockback) h.e.state = EnemyStateDefeat;
    int ahead = 360 * h.f;
    float tx = p.x + 128 * CosTable[ahead], ty = p.y + 128 * NegSinTable[ahead] - 16;
    int angle = AngleToPoint((int)h.e.E_X, (int)h.e.E_Y, (int)tx, (int)ty);
    h.e.angle = (int16_t)angle;
    h.e.E_DX = 4.0f * CosTable[angle];
    h.e.E_DY = 3.0f * NegSinTable[angle];
}

static void ReactLandingImpact(Hit& h)
{
    Spark(h, 0, 0);
    int a = AngleToPoint((int)h.o.x, (int)(h.o.y + 90), (int)h.e.E_X, (int)h.e.E_Y);
    Burst(h, Player.hitBurstDone ? a : 180);
    if (h.unguarded) {
        h.e.E_DX = (2.7f + (float)RandomInt(16) * 0.03f) * CosTable[a];
        h.e.bounced = 1;
        h.e.E_DY = (2.9f + (float)RandomInt(16) * 0.03f) * NegSinTable[a];
    }
    BlurAt(h.o.x, h.o.y);
}

static void ReactSkill65(Hit& h)
{
    h.e.hitStop = 10;
    int e = Spark(h, 0, 0);
    Burst(h, h.o.angle);
    int a = h.o.angle;
    if (h.unguarded && a >= 91 && a <= 269) {
        h.e.knockbackKind = 4;
        h.e.E_DY = -3.0f;
        h.e.bounced = 1;
        h.e.E_DX = 0.75f * h.s;
    } else if (h.unguarded && a >= 451 && a <= 629) {
        h.e.knockbackKind = 6;
        h.e.E_DY = 6.0f;
        h.e.E_DX = 0.75f * h.s;
    }
    if (h.o.charged) AtLeast(ScreenShakeCounter, 27);
    Blur(e);
}

// The finishing throw of the lasting skill shots.
static void ThrowFromObject(Hit& h)
{
    Thrown(h);
    h.e.bounced = 1;
    FaceOrigin(h);
}

// The lasting skill shots hold the enemy inside them, slowed, hitting it frame after frame.
static void HoldInside(Hit& h, int sparkVariant)
{
    Spark(h, sparkVariant, 0);
    Repeat(h);
    if (!h.unguarded) return;
    h.e.E_DX *= 0.3f;
    h.e.E_DY *= 0.4f;
}

static void ReactSkill66(Hit& h)
{
    HoldInside(h, 2);
    if (h.o.param == 0) ExplodeAttackObject(h.o, 40, &h.e);
    if (h.e.E_LIFE < 1) {
        ThrowFromObject(h);
        h.e.E_DX = (float)(2 * h.e.facing - 1);
        h.e.E_DY = -2.0f;
    }
}

static void ReactSkill67(Hit& h)
{
    HoldInside(h, 0);
    if (h.e.E_LIFE < 1) {
        ThrowFromObject(h);
        int a = AngleToPoint((int)h.o.x, (int)(h.o.y + 128), (int)h.e.E_X, (int)h.e.E_Y);
        h.e.E_DX = 3.0f * CosTable[a];
        // The fall turns upward for angles past a half turn, reachable only far below a blast.
        h.e.E_DY = 3.0f * NegSinTable[a % 360];
    }
}

static void ReactRollingRock(Hit& h)
{
    if (h.e.state == EnemyStateDefeat) {
        h.e.facing = h.e.E_X > h.o.x ? 1 : 0;
        h.e.bounced = 1;
        h.e.E_DX = 1.75f * (float)(2 * h.e.facing - 1);
        h.e.E_DY = -2.25f;
    }
    int a = 244 - 128 * h.e.facing;
    Spark(h, 0, 0);
    Blur(Burst(h, a));
}

static void ReactMagma(Hit& h)
{
    for (int k = 0; k < 2; k++) {
        int parameter = 24 + RandomInt(4);
        int r = RandomInt(20);
        float x = k == 0 ? h.e.E_X - (float)RandomInt(24) : h.e.E_X + (float)RandomInt(24);
        float y = (h.o.y + h.e.E_Y) / 2 + 12 - (float)RandomInt(48);
        SpawnMovingFrontEffect(170 + r, x, y, 0.2f, EffectShotHitMote, 25, parameter, WrapHalfDegree(r - 10));
    }
    if (h.e.state != EnemyStateDefeat) {
        h.e.hitStop /= 2;
    } else {
        h.e.facing = h.e.E_X < h.o.x ? 1 : 0;
        h.e.E_DX = h.e.phaseActive ? -1.5f * (float)(1 - 2 * h.e.facing) : (float)RandomInt(10) * 0.2f - 1.0f;
        h.e.bounced = 1;
        h.e.noTerrainTimer = 24;
        h.e.E_DY = -2.5f;
        // The object's param names the gimmick that threw it; one from a broken record names none.
        if (h.o.param >= 0 && h.o.param < GimmickCapacity) {
            GimmickTable[h.o.param].state = 2;
            GimmickTable[h.o.param].timer = 0;
        }
        Blur(Spark(h, 0, 0));
    }
    PlaySoundEffect(SoundDamage);
}

static void ReactPillar(Hit& h)
{
    int a = 180;
    if (h.e.state == EnemyStateDefeat) {
        h.e.facing = h.e.E_X > h.o.x ? 1 : 0;
        a = 180 + (24 + RandomInt(36)) * (1 - 2 * h.e.facing);
        float speed = 3.0f + (float)RandomInt(10) * 0.05f;
        h.e.E_DX = speed * CosTable[a];
        h.e.E_DY = speed * NegSinTable[a];
    }
    float x = h.o.x, y = h.o.y;
    uint8_t burstDone = Player.hitBurstDone;
    h.o.x = h.e.E_X;
    h.o.y = h.e.E_Y + 16;
    Player.hitBurstDone = 1;
    Spark(h, 0, 0);
    Blur(Burst(h, a));
    h.o.x = x;
    h.o.y = y;
    Player.hitBurstDone = burstDone;
}

static void ReactS11Impact(Hit& h)
{
    Spark(h, 0, 0);
    Burst(h, AngleToPoint((int)h.o.x, (int)h.o.y, (int)h.e.E_X, (int)h.e.E_Y));
    AtLeast(GlobalHitStop, 16);
    if (!h.unguarded) return;
    ThrowFromObject(h);
    float push = 1.0f + (float)RandomInt(16) * 0.05f;
    h.e.E_DX = h.o.x <= h.e.E_X ? push : -push;
    h.e.E_DY = -2.0f - (float)RandomInt(16) * 0.1f;
}

// The A moves, charged moves and B moves (A1 to JBD1).
// The charged upswing's follow-up: the enemy tossed forward and up by a random amount.
static void ReactA3_2C(Hit& h)
{
    int e = Spark(h, 0, 0);
    Burst(h, 360 * h.f);
    if (h.unguarded) {
        h.e.E_DX = h.s * (0.7f + (float)RandomInt(8) * 0.05f);
        h.e.E_DY = -2.5f - (float)RandomInt(8) * 0.1f;
    }
    Blur(e);
}

// The charged rising blow: a long freeze, and the player's launch is spent.
static void ReactAF1C(Hit& h)
{
    int e = Spark(h, 0, 0);
    Burst(h, 160 + 40 * h.f);
    if (h.unguarded) h.e.E_DX = 0.3f * h.s;
    AtLeast(ScreenShakeCounter, 28);
    Blur(e);
    AtLeast(GlobalHitStop, 24);
    Player.launchHit = 0;
}

// The charged air dive carries the enemy along at the player's own speed.
static void ReactJAD1C(Hit& h)
{
    PlayerRecord& p = Player;
    if (h.unguarded) {
        Thrown(h);
        h.e.knockbackKind = 6;
        h.e.E_DX = p.dx;
        h.e.E_DY = p.dy;
    }
    CountPracticeStrike();
    Spark(h, 0, 0);
}

// B1, JB1 and B3_2: a burst and spark, and a finished enemy launched in slow motion.
static void ReactB1(Hit& h)
{
    int a = h.o.kind == AttackKindB3_2 ? 360 * h.f : 20 + 320 * h.f;
    int e = Burst(h, a);
    Spark(h, h.o.kind == AttackKindB3_2 ? 4 : 3, a);
    Blur(e);
    if (h.e.E_LIFE < 1) {
        Launched(h);
        SlowMotion = h.o.kind == AttackKindB3_2 ? 16 : 8;
    }
}

// B2's burst and spark show a little to the enemy's side.
static void ReactB2(Hit& h)
{
    int a = 610 - 140 * h.f;
    int e;
    {
        ShiftedX shift(h.e, (float)(24 * h.e.facing - 12));
        e = Burst(h, a);
        Spark(h, 3, a);
    }
    SlowMotion = 8;
    Blur(e);
    if (h.e.E_LIFE < 1) Launched(h);
}

// The air slam drives the enemy and the player straight down.
static void ReactJBD1(Hit& h)
{
    PlayerRecord& p = Player;
    int e = Burst(h, 180);
    Spark(h, 3, 180);
    Blur(e);
    if (h.unguarded) {
        Thrown(h);
        h.e.knockbackKind = 6;
        h.e.E_DX = 0;
        h.e.E_DY = 8.0f;
        h.e.bounced = 1;
    }
    p.dy = 8.0f;
    p.tmp1 = 1;
    CountPracticeStrike();
}

static void ReactMeleeKind(Hit& h)
{
    PlayerRecord& p = Player;
    int e;
    switch (h.o.kind) {
    case AttackKindA1:
    case AttackKindA2:
    case AttackKindAD1:
    case AttackKindJAD1: Spark(h, 0, 0); break;
    case AttackKindA3:
    case AttackKindA3C:
        Spark(h, 1, 0);
        if (h.unguarded) h.e.E_DX = Away(h, 0.3f);
        break;
    case AttackKindA4:
    case AttackKindJA3:
    case AttackKindA4C:
    case AttackKindJA3C:
    case AttackKindAF1:
        e = Spark(h, 0, 0);
        Burst(h, h.o.kind == AttackKindAF1 ? 180 : 360 * h.f);
        if (h.o.charged) AtLeast(ScreenShakeCounter, h.o.kind == AttackKindAF1 ? 20 : 27);
        Blur(e);
        break;
    case AttackKindAD2:
    case AttackKindJAD2:
    case AttackKindAD2C: ReactGroundFinisher(h); break;
    case AttackKindJA1:
        p.dx *= 0.5f;
        p.dy *= 0.5f;
        Spark(h, 0, 0);
        break;
    case AttackKindJA2:
        Spark(h, 0, 0);
        if (h.unguarded) h.e.E_DX = Away(h, 0.4f);
        break;
    case AttackKindA2C:
        Repeat(h);
        ScreenShakeCounter /= 2;
        Spark(h, 1, 0);
        if (h.unguarded) h.e.E_DX = Away(h, 0.3f);
        if (h.o.age > 3) SpawnPickupOrb(h.e.E_X, h.e.E_Y, 0);
        break;
    case AttackKindA3_2C: ReactA3_2C(h); break;
    case AttackKindAF1C: ReactAF1C(h); break;
    case AttackKindJAD1C: ReactJAD1C(h); break;
    case AttackKindJAD2C:
        Spark(h, 0, 0);
        if (h.unguarded) {
            h.e.E_DX = 0;
            h.e.E_DY = 6.0f;
        }
        break;
    case AttackKindB1:
    case AttackKindJB1:
    case AttackKindB3_2: ReactB1(h); break;
    case AttackKindB2: ReactB2(h); break;
    case AttackKindB3: ReactB3(h); break;
    case AttackKindBD1:
        e = Spark(h, 0, 0);
        ArcAway(h, fabsf(h.e.E_X - p.x), h.o.param, 2.5f);
        Blur(e);
        break;
    case AttackKindJBD1: ReactJBD1(h); break;
    default: break;
    }
}

// The spells' objects, the sweeps and the follow-ups.
static void ReactSpellKind(Hit& h)
{
    PlayerRecord& p = Player;
    int e;
    switch (h.o.kind) {
    case AttackKindS1:
        e = Spark(h, 0, 0);
        ArcAway(h, fabsf(h.e.E_X - h.o.x), h.o.param & 1, 3.5f);
        Blur(e);
        break;
    case AttackKindS2:
        AtTarget(h);
        if (h.o.work != 1) break;
        Blur(Spark(h, 0, 0));
        AtLeast(GlobalHitStop, 4);
        AtLeast(ScreenShakeCounter, 24);
        if (h.unguarded) {
            h.e.E_DX = (0.45f + (float)RandomInt(8) * 0.04f) * (float)(2 * h.e.facing - 1);
            h.e.bounced = 1;
            h.e.E_DY = -2.3f - (float)RandomInt(8) * 0.04f;
        }
        break;
    case AttackKindS3: {
        e = Spark(h, 0, 0);
        Spark(h, 1, 0);
        int a = WrapHalfDegree(180 - (int)h.s * (RandomInt(32) + 4));
        p.hitBurstDone = 1;
        Burst(h, a);
        if (h.unguarded) {
            h.e.hitStop = 48;
            h.e.E_DX = 3.5f * CosTable[a];
            h.e.E_DY = 3.5f * NegSinTable[a];
            h.e.bounced = 1;
        }
        Blur(e);
        break;
    }
    case AttackKindS4:
    case AttackKindS11:
        e = Spark(h, 0, 0);
        Burst(h, 180);
        Blur(e);
        if (!h.unguarded) break;
        p.tmp1 = h.index;
        if (h.o.kind == AttackKindS11) {
            p.tmp2 = 1;
            AtLeast(GlobalHitStop, 4);
        }
        break;
    case AttackKindS5:
        e = Spark(h, 0, 0);
        AtLeast(ScreenShakeCounter, 16);
        Blur(e);
        if (h.unguarded) {
            h.e.E_DX = 0;
            h.e.E_DY = 6.0f;
            p.dy = 6.0f;
        }
        break;
    case AttackKindS6: ReactS6(h); break;
    case AttackKindS7: ReactS7(h); break;
    case AttackKindS8: ReactS8(h); break;
    case AttackKindS10: ReactS10(h); break;
    case AttackKindS12: Spark(h, 0, 0); break;
    case AttackKindSweep: ReactSweep(h); break;
    case AttackKindJAD1CFollowUp: {
        e = Spark(h, 0, 0);
        int a = WrapHalfDegree(180 - (int)h.s * (RandomInt(8) + 8));
        Burst(h, a);
        if (h.unguarded) {
            h.e.E_DX = 3.0f * CosTable[a];
            h.e.E_DY = 3.0f * NegSinTable[a];
            p.superJump = 0;
        }
        AtLeast(GlobalHitStop, 8);
        AtLeast(ScreenShakeCounter, 27);
        Blur(e);
        break;
    }
    case AttackKindLandingImpact: ReactLandingImpact(h); break;
    case AttackKindS4Shard:
        Spark(h, 0, 0);
        Burst(h, AngleToPoint((int)h.o.x, (int)h.o.y, (int)h.e.E_X, (int)h.e.E_Y));
        AtLeast(GlobalHitStop, 2);
        if (h.unguarded) {
            ThrowFromObject(h);
            h.e.E_DX = p.x <= h.e.E_X ? 1.5f : -1.5f;
            h.e.E_DY = -2.0f;
        }
        break;
    case AttackKindS5Shot:
        Spark(h, 1, 0);
        if (h.unguarded) {
            ThrowFromObject(h);
            h.e.E_DY = -2.0f;
        }
        break;
    default: break;
    }
}

// The skill shots.
static void ReactSkillKind(Hit& h)
{
    switch (h.o.kind) {
    case AttackKindSkill56:
        AtTarget(h);
        Repeat(h);
        // Its target is down: the homing shot looks for the next one.
        if (h.e.E_LIFE < 1) h.o.active = 3;
        CutShort(h);
        break;
    case AttackKindSkill57:
    case AttackKindSkill58:
        AtTarget(h);
        CutShort(h);
        break;
    case AttackKindSkill59:
        AtTarget(h);
        if (h.e.E_LIFE < 1) Blur(SpawnImpactRingFromEnemy(h.e, PointOf(h.o)));
        CutShort(h);
        break;
    case AttackKindSkill61:
    case AttackKindSkill62:
        Spark(h, 1, 0);
        AtTarget(h);
        h.e.hitStop = 2;
        h.o.active = 0;
        if (h.o.kind == AttackKindSkill62) CutShort(h);
        break;
    case AttackKindSkill63:
    case AttackKindSkill64:
        Spark(h, 1, 0);
        AtTarget(h);
        h.e.hitStop = 2;
        if (h.e.E_LIFE < 1) {
            Thrown(h);
            h.e.knockbackKind = 7;
            FaceOrigin(h);
            h.e.E_DX = (float)(2 * h.e.facing - 1);
            h.e.E_DY = -2.0f;
        }
        break;
    case AttackKindSkill65: ReactSkill65(h); break;
    case AttackKindSkill66:
    case AttackKindSkill68: ReactSkill66(h); break;
    case AttackKindSkill67: ReactSkill67(h); break;
    default:   // skills 51..55 and 60 end at their first hit
        AtTarget(h);
        h.o.active = 0;
        CutShort(h);
        break;
    }
}

// The scripted and gimmick-thrown kinds.
static void ReactOtherKind(Hit& h)
{
    PlayerRecord& p = Player;
    switch (h.o.kind) {
    case AttackKindBambooSpears:
        Spark(h, 0, 0);
        CutShort(h);
        break;
    case AttackKindRollingRock: ReactRollingRock(h); break;
    case AttackKindMagma: ReactMagma(h); break;
    case AttackKindPillar: ReactPillar(h); break;
    case AttackKindS8Strike:
        Spark(h, 0, 0);
        Burst(h, RandomInt(719));
        p.stun = 0;
        AtLeast(GlobalHitStop, 2);
        if (h.unguarded) {
            Thrown(h);
            h.e.E_DX = 0;
            h.e.E_DY = -2.0f;
            FaceOrigin(h);
            h.e.hitStop = 24;
        }
        break;
    case AttackKindS11Drop:
        Blur(Spark(h, 0, 0));
        if (h.unguarded) {
            h.e.E_DX = 0;
            h.e.hitStop = 0;
            h.e.E_DY = 8.0f;
            AtLeast(GlobalHitStop, 4);
        }
        break;
    case AttackKindS11Impact: ReactS11Impact(h); break;
    default: break;
    }
}

// The hit sounds by kind; the first skill hit and the first plain hit of the opening area bring
// their hints.
static void PlayHitSound(int kind)
{
    bool skillSound = (kind >= AttackKindSkill51 && kind <= AttackKindSkill60)
        || (kind >= AttackKindSkill66 && kind <= AttackKindSkill68);
    bool plainSound = false;
    switch (kind) {
    case AttackKindB1:
    case AttackKindB2:
    case AttackKindJB1:
    case AttackKindS6:
    case AttackKindS7:
    case AttackKindSkill64: PlaySoundEffect(SoundHit03); break;
    case AttackKindS8:
        PlaySoundEffect(SoundHit03);
        PlaySoundEffect(SoundHit05);
        break;
    case AttackKindB3_2: PlaySoundEffect(SoundHit05); break;
    case AttackKindS10:
    case AttackKindS8Strike:
        PlaySoundEffect(SoundHit03);
        PlaySoundEffect(SoundHit01);
        break;
    case AttackKindA4: case AttackKindAF1: case AttackKindAD2: case AttackKindJA3: case AttackKindJAD2:
    case AttackKindA3_2C: case AttackKindA4C: case AttackKindAF1C: case AttackKindAD2C: case AttackKindJA3C:
    case AttackKindBD1: case AttackKindS1: case AttackKindS3: case AttackKindS4: case AttackKindS11:
    case AttackKindJAD1CFollowUp: case AttackKindLandingImpact: case AttackKindSkill65: case AttackKindRollingRock:
    case AttackKindPillar: case AttackKindS11Impact:
        PlaySoundEffect(SoundHit01);
        break;
    default:
        if (skillSound) {
            PlaySoundEffect(SoundHit04);
        } else {
            PlaySoundEffect(SoundHit00);
            plainSound = true;
        }
        break;
    }
    if (StageNumber != 0 || AreaNumber != 0) return;
    bool west = Player.x <= (float)HintSplitX;
    int flag = skillSound && west ? HintSkillFlag : plainSound && !west ? HintPlainFlag : -1;
    if (flag < 0 || HintShownFlags[flag]) return;
    HintShownFlags[flag] = 1;
    RequestHintCutIn(0, flag == HintSkillFlag ? HintSkill : HintPlain);
}

// A hit in the switch bonus: the first counts for the stage result, every one flashes.
static void ShowSwitchBonusHit(const Hit& h)
{
    PlayerRecord& p = Player;
    if (p.switchBonusTime <= 0) return;
    if (!p.switchBonusUsed) {
        WindowHitCount++;
        p.switchBonusUsed = 1;
    }
    int parameter = 580 + RandomInt(60);
    int angle = RandomInt(719);
    SpawnBackEffect(0, h.e.E_X, h.e.E_Y + (float)TypeRowOf(h.e).hitOffsetY, EffectHitFlash, 12, parameter, angle);
    int sparks = h.o.moves ? 1 : SwitchBonusSparks;
    for (int k = 0; k < sparks; k++) {
        int direction = RandomInt(719);
        float speed = 2.0f + (float)RandomInt(24) * 0.1f;
        SpawnMovingBackEffect(direction, h.e.E_X, h.e.E_Y, speed, EffectFlyingSpark, 16, 1, 1, direction);
    }
}

// Which way a knock-back or its recovery goes, read by the enemy's knock-back and defeat steps.
static void SetKnockBackVariant(const Hit& h)
{
    if (h.e.state == EnemyStateKnockback) {
        switch (h.o.kind) {
        case AttackKindA1:
        case AttackKindA3:
        case AttackKindJAD1:
        case AttackKindA3C:
        case AttackKindB2: h.e.param = 1; break;
        case AttackKindB3: h.e.param = (int16_t)(1 - (h.o.param & 1)); break;
        case AttackKindS2: h.e.param = (int16_t)(h.o.param & 1); break;
        default: h.e.param = 0; break;
        }
    } else if (h.e.state == EnemyStateDefeat && h.e.E_LIFE > 0) {
        h.e.param = 0;
    }
}

void HitPlayerAttackObject(ShotRecord& object, EnemyRecord& enemy)
{
    int index = (int)(&enemy - EnemyRecords);
    if (index < 0 || index >= EnemyRecordCount) return;
    Hit h = {object, enemy, index, FacingSign(object.facing), object.facing ? 1 : 0, enemy.guardFlash == 0};
    int kind = object.kind;
    if (kind <= AttackKindJBD1) ReactMeleeKind(h);
    else if (kind <= AttackKindS5Shot) ReactSpellKind(h);
    else if (kind <= AttackKindSkill68) ReactSkillKind(h);
    else ReactOtherKind(h);
    PlayHitSound(kind);
    ShowSwitchBonusHit(h);
    // Every B move but BD1 strikes for the special state the marked enemy holds.
    if (IsBMoveKind(kind) && kind != AttackKindBD1) StartSpecialState(enemy, TypeRowOf(enemy).specialKind);
    SetKnockBackVariant(h);
}
