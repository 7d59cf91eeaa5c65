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

// Kinds 33 and 37: the enemy flies off along an arc that opens with its distance.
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

static void ReactKind31(Hit& h)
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

static void ReactKind42(Hit& h)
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

static void ReactKind43(Hit& h)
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

static void ReactKind44(Hit& h)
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

static void ReactKind46(Hit& h)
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

static void ReactKind54(Hit& h)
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

static void ReactKind56(Hit& h)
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

static void ReactKind73(Hit& h)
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

static void ReactKind74(Hit& h)
{
    HoldInside(h, 2);
    if (h.o.param == 0) ExplodeAttackObject(h.o, 40, &h.e);
    if (h.e.E_LIFE < 1) {
        ThrowFromObject(h);
        h.e.E_DX = (float)(2 * h.e.facing - 1);
        h.e.E_DY = -2.0f;
    }
}

static void ReactKind75(Hit& h)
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

static void ReactKind83(Hit& h)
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

static void ReactKind84(Hit& h)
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

static void ReactKind85(Hit& h)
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

static void ReactKind88(Hit& h)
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

// The A moves, charged moves and B moves (kinds 8..35).
static void ReactMeleeKind(Hit& h)
{
    PlayerRecord& p = Player;
    int e;
    switch (h.o.kind) {
    case 8:
    case 9:
    case 13:
    case 18: Spark(h, 0, 0); break;
    case 10:
    case 21:
        Spark(h, 1, 0);
        if (h.unguarded) h.e.E_DX = Away(h, 0.3f);
        break;
    case 11:
    case 17:
    case 23:
    case 26:
    case 12:
        e = Spark(h, 0, 0);
        Burst(h, h.o.kind == 12 ? 180 : 360 * h.f);
        if (h.o.charged) AtLeast(ScreenShakeCounter, h.o.kind == 12 ? 20 : 27);
        Blur(e);
        break;
    case 14:
    case 19:
    case 25: ReactGroundFinisher(h); break;
    case 15:
        p.dx *= 0.5f;
        p.dy *= 0.5f;
        Spark(h, 0, 0);
        break;
    case 16:
        Spark(h, 0, 0);
        if (h.unguarded) h.e.E_DX = Away(h, 0.4f);
        break;
    case 20:
        Repeat(h);
        ScreenShakeCounter /= 2;
        Spark(h, 1, 0);
        if (h.unguarded) h.e.E_DX = Away(h, 0.3f);
        if (h.o.age > 3) SpawnPickupOrb(h.e.E_X, h.e.E_Y, 0);
        break;
    case 22:
        e = Spark(h, 0, 0);
        Burst(h, 360 * h.f);
        if (h.unguarded) {
            h.e.E_DX = h.s * (0.7f + (float)RandomInt(8) * 0.05f);
            h.e.E_DY = -2.5f - (float)RandomInt(8) * 0.1f;
        }
        Blur(e);
        break;
    case 24:
        e = Spark(h, 0, 0);
        Burst(h, 160 + 40 * h.f);
        if (h.unguarded) h.e.E_DX = 0.3f * h.s;
        AtLeast(ScreenShakeCounter, 28);
        Blur(e);
        AtLeast(GlobalHitStop, 24);
        p.launchHit = 0;
        break;
    case 27:
        if (h.unguarded) {
            Thrown(h);
            h.e.knockbackKind = 6;
            h.e.E_DX = p.dx;
            h.e.E_DY = p.dy;
        }
        CountPracticeStrike();
        Spark(h, 0, 0);
        break;
    case 28:
        Spark(h, 0, 0);
        if (h.unguarded) {
            h.e.E_DX = 0;
            h.e.E_DY = 6.0f;
        }
        break;
    case 29:
    case 34:
    case 32: {
        int a = h.o.kind == 32 ? 360 * h.f : 20 + 320 * h.f;
        e = Burst(h, a);
        Spark(h, h.o.kind == 32 ? 4 : 3, a);
        Blur(e);
        if (h.e.E_LIFE < 1) {
            Launched(h);
            SlowMotion = h.o.kind == 32 ? 16 : 8;
        }
        break;
    }
    case 30: {
        int a = 610 - 140 * h.f;
        {
            ShiftedX shift(h.e, (float)(24 * h.e.facing - 12));
            e = Burst(h, a);
            Spark(h, 3, a);
        }
        SlowMotion = 8;
        Blur(e);
        if (h.e.E_LIFE < 1) Launched(h);
        break;
    }
    case 31: ReactKind31(h); break;
    case 33:
        e = Spark(h, 0, 0);
        ArcAway(h, fabsf(h.e.E_X - p.x), h.o.param, 2.5f);
        Blur(e);
        break;
    case 35:
        e = Burst(h, 180);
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
        break;
    default: break;
    }
}

// The spells' objects (kinds 37..58).
static void ReactSpellKind(Hit& h)
{
    PlayerRecord& p = Player;
    int e;
    switch (h.o.kind) {
    case 37:
        e = Spark(h, 0, 0);
        ArcAway(h, fabsf(h.e.E_X - h.o.x), h.o.param & 1, 3.5f);
        Blur(e);
        break;
    case 38:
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
    case 39: {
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
    case 40:
    case 47:
        e = Spark(h, 0, 0);
        Burst(h, 180);
        Blur(e);
        if (!h.unguarded) break;
        p.tmp1 = h.index;
        if (h.o.kind == 47) {
            p.tmp2 = 1;
            AtLeast(GlobalHitStop, 4);
        }
        break;
    case 41:
        e = Spark(h, 0, 0);
        AtLeast(ScreenShakeCounter, 16);
        Blur(e);
        if (h.unguarded) {
            h.e.E_DX = 0;
            h.e.E_DY = 6.0f;
            p.dy = 6.0f;
        }
        break;
    case 42: ReactKind42(h); break;
    case 43: ReactKind43(h); break;
    case 44: ReactKind44(h); break;
    case 46: ReactKind46(h); break;
    case 48: Spark(h, 0, 0); break;
    case 54: ReactKind54(h); break;
    case 55: {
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
    case 56: ReactKind56(h); break;
    case 57:
        Spark(h, 0, 0);
        Burst(h, AngleToPoint((int)h.o.x, (int)h.o.y, (int)h.e.E_X, (int)h.e.E_Y));
        AtLeast(GlobalHitStop, 2);
        if (h.unguarded) {
            ThrowFromObject(h);
            h.e.E_DX = p.x <= h.e.E_X ? 1.5f : -1.5f;
            h.e.E_DY = -2.0f;
        }
        break;
    case 58:
        Spark(h, 1, 0);
        if (h.unguarded) {
            ThrowFromObject(h);
            h.e.E_DY = -2.0f;
        }
        break;
    default: break;
    }
}

// The skill shots (kinds 59..76).
static void ReactSkillKind(Hit& h)
{
    switch (h.o.kind) {
    case 64:
        AtTarget(h);
        Repeat(h);
        // Its target is down: the homing shot looks for the next one.
        if (h.e.E_LIFE < 1) h.o.active = 3;
        CutShort(h);
        break;
    case 65:
    case 66:
        AtTarget(h);
        CutShort(h);
        break;
    case 67:
        AtTarget(h);
        if (h.e.E_LIFE < 1) Blur(SpawnImpactRingFromEnemy(h.e, PointOf(h.o)));
        CutShort(h);
        break;
    case 69:
    case 70:
        Spark(h, 1, 0);
        AtTarget(h);
        h.e.hitStop = 2;
        h.o.active = 0;
        if (h.o.kind == 70) CutShort(h);
        break;
    case 71:
    case 72:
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
    case 73: ReactKind73(h); break;
    case 74:
    case 76: ReactKind74(h); break;
    case 75: ReactKind75(h); break;
    default:   // 59..63 and 68 end at their first hit
        AtTarget(h);
        h.o.active = 0;
        CutShort(h);
        break;
    }
}

// The scripted and gimmick-thrown kinds (77 and above).
static void ReactOtherKind(Hit& h)
{
    PlayerRecord& p = Player;
    switch (h.o.kind) {
    case 81:
        Spark(h, 0, 0);
        CutShort(h);
        break;
    case 83: ReactKind83(h); break;
    case 84: ReactKind84(h); break;
    case 85: ReactKind85(h); break;
    case 86:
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
    case 87:
        Blur(Spark(h, 0, 0));
        if (h.unguarded) {
            h.e.E_DX = 0;
            h.e.hitStop = 0;
            h.e.E_DY = 8.0f;
            AtLeast(GlobalHitStop, 4);
        }
        break;
    case 88: ReactKind88(h); break;
    default: break;
    }
}

// The hit sounds by kind; the first skill hit and the first plain hit of the opening area bring
// their hints.
static void PlayHitSound(int kind)
{
    bool skillSound = (kind >= 59 && kind <= 68) || (kind >= 74 && kind <= 76);
    bool plainSound = false;
    switch (kind) {
    case 29:
    case 30:
    case 34:
    case 42:
    case 43:
    case 72: PlaySoundEffect(SoundHit03); break;
    case 44:
        PlaySoundEffect(SoundHit03);
        PlaySoundEffect(SoundHit05);
        break;
    case 32: PlaySoundEffect(SoundHit05); break;
    case 46:
    case 86:
        PlaySoundEffect(SoundHit03);
        PlaySoundEffect(SoundHit01);
        break;
    case 11: case 12: case 14: case 17: case 19: case 22: case 23: case 24: case 25: case 26: case 33:
    case 37: case 39: case 40: case 47: case 55: case 56: case 73: case 83: case 85: case 88:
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
        case 8:
        case 10:
        case 18:
        case 21:
        case 30: h.e.param = 1; break;
        case 31: h.e.param = (int16_t)(1 - (h.o.param & 1)); break;
        case 38: h.e.param = (int16_t)(h.o.param & 1); break;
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
    if (kind <= 35) ReactMeleeKind(h);
    else if (kind <= 58) ReactSpellKind(h);
    else if (kind <= 76) ReactSkillKind(h);
    else ReactOtherKind(h);
    PlayHitSound(kind);
    ShowSwitchBonusHit(h);
    // Every B move but BD1 strikes for the special state the marked enemy holds.
    if (IsBMoveKind(kind) && kind != 33) StartSpecialState(enemy, TypeRowOf(enemy).specialKind);
    SetKnockBackVariant(h);
}
