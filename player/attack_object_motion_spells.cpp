// The motion of the spells' objects: S1's thrown charge and its flame steps, S2's drifting orbs,
// S3's charged beam, S7's stop-and-go blade, S12's growing wave, the special states' pillars and
// S11's drop from above.
#include <initializer_list>
#include "platform/random.h"
#include "player/attack_object_motion.h"
#include "render/effects/effects.h"
#include "render/render.h"
#include "stage/stage.h"

enum {
    FlameBurstEffect = 72,     // spawns S1's hitting burst as its life passes 45
    FlameSparkEffect = 15,
    FlameEffect = 20,
    DustEffect = 74,
    BeamTrailEffect = 92,
    BeamHeadEffect = 94,
    BeamBodyEffect = 95,
    DropDebrisEffect = 134,
    DropRingEffect = 171,
    DropSplashEffect = 29,
};

// ---- S1: the thrown charge bursts into flames three times on its way down -----------------------

// The step n of 0..2: the burst that strikes, sparks thrown upward and a row of flames that
// widens with each step.
static void SpawnFlameStep(ShotRecord& o, int n)
{
    SpawnFrontEffect(0, o.x, o.y, FlameBurstEffect, 48, o.param + 2 * n, 0);
    float d = n == 1 ? 32.0f : 4.0f;
    for (int i = 0; i < 16; i++) {
        int drawAngle = RandomInt(719);
        int angle = (180 * i + RandomInt(179)) % 360;
        float speed = 1 + 0.025f * (float)RandomInt(48);
        SpawnMovingFrontEffect(angle, o.x, o.y + d, speed, FlameSparkEffect, 32, i / 8, drawAngle);
    }
    int w = 30 + 10 * n;
    for (int offset = -w; offset <= w; offset += 10) {
        if (offset == 0) continue;
        int drawAngle = RandomInt(719);
        // The outer flames drift outward, the inner ones stand.
        bool outer = offset <= -30 || offset >= 30;
        int q = outer ? 12 + RandomInt(4) : 8 + RandomInt(4);
        int angle = outer && offset < 0 ? 360 : 0;
        float speed = outer ? 0.2f : 0.0f;
        SpawnMovingFrontEffect(angle, o.x + (float)offset, o.y + 4, speed, FlameEffect, 24, q, drawAngle);
    }
    RaiseShake(16 + 6 * n);
}

static void MoveS1Charge(ShotRecord& o)
{
    if (o.active != 2) {
        EndAt(o, 4);
        return;
    }
    o.vy += PerFrame(0.12f, 0.03f);
    if (IsTick() && (o.age == 16 || o.age == 32 || o.age == 48)) SpawnFlameStep(o, o.age / 16 - 1);
    if (IsTick() && o.age >= 56) o.active = 0;
}

// ---- S2: orbs that slow, then speed away, shedding light ------------------------------------------

static void MoveS2Orb(ShotRecord& o)
{
    EndOffScreen(o, 64);
    if (o.age < 16) {
        ScalePerStep(o.vx, 0.99f);
        ScalePerStep(o.vy, 0.99f);
    } else if (o.age < 32) {
        ScalePerStep(o.vx, 1.02f);
        ScalePerStep(o.vy, 1.02f);
    }
    if (TickWithAgeMod(o, 4, 1)) {
        int parameter = 18 + RandomInt(16);
        SpawnBackEffect(0, o.x, o.y, 65, 24, parameter, RandomInt(719));
    }
    EndAfter(o, 48);
}

// ---- S3: the charge held in front of the player is released as a beam ----------------------------

static int BeamTrailAngle(const ShotRecord& o)
{
    return (RandomInt(20) + 710 - o.angle + HalfDegreeTurn) % HalfDegreeTurn;
}

static void ReleaseS3Beam(ShotRecord& o)
{
    PlayerRecord& p = Player;
    float s = FacingSign(o.facing);
    o.active = 1;
    o.age = 0;
    o.vx = 16 * s;
    ScreenShakeCounter = 48;
    GlobalHitStop = 24;
    p.hitBurstDone = 1;
    StartZoomBlur(4, 0, 12, (o.x + p.x) * 0.5f, (o.y + p.y) * 0.5f);
    SpawnHitBurstAtObject(PointOf(o), o.angle);
    SpawnBackEffect(0, o.x, o.y, BeamTrailEffect, 20, 0, BeamTrailAngle(o));
    PlaySoundEffect(SoundShot04);
    PlaySoundEffect(SoundHit00);
    ScreenFlashFrames = 8;
    ScreenFlashLength = 12;
    int head = 64032 + 1000 * RandomInt(12);
    SpawnFrontEffect(0, o.x, o.y, BeamHeadEffect, 26, head + RandomInt(24), o.angle);
    for (float ahead : {96.0f, 160.0f}) {
        int body = 48024 + 1000 * RandomInt(12);
        SpawnFrontEffect(0, o.x + ahead * s, o.y, BeamBodyEffect, 26, body + RandomInt(18), o.angle);
    }
}

static void MoveS3Beam(ShotRecord& o)
{
    if (o.active == 2) {
        if (o.age > 42) ReleaseS3Beam(o);
        return;
    }
    if (TickWithAgeMod(o, 3, 2)) SpawnBackEffect(0, o.x, o.y, BeamTrailEffect, o.age + 20, 0, BeamTrailAngle(o));
    if (TickAtAge(o, 20)) RaiseShake(24);
    EndAfter(o, 24);
}

// ---- S7: the blade stops where it strikes, then flies on and strikes again -----------------------

static void SpawnDust(const ShotRecord& o, int spread)
{
    int angle = RandomInt(719);
    int parameter = RandomInt(719);
    float dy = (float)RandomInt(2 * spread);
    float dx = (float)RandomInt(2 * spread);
    SpawnBackEffect(0, o.x - (float)spread + dx, o.y - (float)spread + dy, DustEffect, 24, parameter, angle);
}

static void MoveS7Blade(ShotRecord& o)
{
    // work counts the ticks of a stop that the blade's hit began.
    if (o.work > 0 && IsTick()) o.work--;
    if (o.work == 0) o.vx = FacingSign(o.facing) * o.speed;
    if (o.active == 1) {
        if (o.work > 0) {
            o.active = 2;
            o.vx = 0;
            o.age = 0;
        }
        EndAfter(o, 24);
    } else if (o.age > 6 || (o.age > 2 && SpecialStateRuns())) {
        o.active = 1;
        o.age = 0;
    }
    if (IsTick() && o.age % 2 == 1) {
        SpawnDust(o, 24);
        SpawnDust(o, 24);
    }
    if (IsTick()) SpawnTrailSpark(o);
}

// ---- S12: a wave that widens as it travels ------------------------------------------------------

static void MoveS12Wave(ShotRecord& o)
{
    o.width = (uint16_t)(o.width + PerFrame(4, 1));
    // Only the odd records raise dust, so a volley's dust stays sparse.
    if (IsTick() && o.age % 2 == 1 && o.recordIndex % 2 == 1) SpawnDust(o, 12);
    EndOffScreen(o, 64);
    EndAfter(o, 36);
}

// ---- The special states' pillars: a warning column that erupts after one tick --------------------

static void MovePillar(ShotRecord& o)
{
    if (o.active == 2) {
        if (o.age >= 1) {
            o.active = 1;
            o.age = 0;
            GlobalHitStop = 8;
            SlowMotion = 16;
            RaiseShake(24);
        }
        return;
    }
    if (o.age < 4) return;
    // The centre pillar sends a wave along the water surface as it ends.
    if (o.param == 0 && water > 0) SpawnFollowUpObject(o.kind, o.x, o.y, 9);
    o.active = 0;
}

// ---- S11: the body drops from above the player, lands and shows the player again -----------------

static void LandDrop(ShotRecord& o)
{
    SpawnFollowUpObject(AttackKindS11Impact, o.x, o.y, 0);
    o.vy = 0;
    o.active = 2;
    o.age = 0;
    ScreenFlashFrames = 8;
    ScreenFlashLength = 8;
    SlowMotion = 48;
    ScreenShakeCounter = 36;
    StartZoomBlur(5, 16, 96, o.x, o.y + 64);
    for (int i = 0; i < 32; i++) {
        // Debris thrown upward in rings that widen and speed up by groups.
        int a = (180 * i + RandomInt(179)) % 360;
        int drawAngle = RandomInt(719);
        int parameter = RandomInt(3);
        float speed = 0.05f * (float)RandomInt(48) + 0.25f * (float)(i / 4 + 1);
        float ry = (float)(RandomInt(16) + 8 * (i / 8) + 12);
        float rx = (float)(RandomInt(16) + 8 * (i / 8) + 12);
        SpawnMovingBackEffect(a, o.x + CosTable[a] * rx, o.y + NegSinTable[a] * ry, speed, DropDebrisEffect, 32, 1,
                              parameter, drawAngle);
    }
    for (int quarter = 0; quarter < 4; quarter++) {
        int angle = RandomInt(40) + 90 + 180 * quarter;
        SpawnFrontEffect(0, o.x, o.y + 64, DropRingEffect, 16, 120 + RandomInt(40), angle);
    }
}

// The mirrored pair of flames at the player's feet as the second drop comes down.
static void SpawnFeetFlames(float dx, float dy, float speed, int base)
{
    const PlayerRecord& p = Player;
    for (int side = 0; side < 2; side++) {
        int drawAngle = RandomInt(719);
        int parameter = base + RandomInt(4);
        float x = side == 0 ? p.x + dx : p.x - dx;
        SpawnMovingBackEffect(side == 0 ? 0 : 360, x, p.y + dy, speed, FlameEffect, 24, 1, parameter, drawAngle);
    }
}

static void MoveDrop(ShotRecord& o)
{
    PlayerRecord& p = Player;
    if (o.active == 1) {
        if (o.y >= p.y - 32) LandDrop(o);
    } else if (o.active == 2) {
        if (o.age >= 4) {
            o.active = 0;
            p.hidden = 0;
            ScreenFlashFrames = 8;
            ScreenFlashLength = 8;
        }
    } else if (o.active == 3 && o.y >= p.y) {
        o.active = 0;
        p.hidden = 0;
        SpawnFrontEffect(0, 0, 0, DropSplashEffect, 64, 1, 0);
        SpawnFeetFlames(10, 20, 0.2f, 24);
        SpawnFeetFlames(14, 18, 0.6f, 32);
        SpawnFeetFlames(16, 18, 0.8f, 32);
    }
    EndAt(o, 64);
}

void MoveSpellObject(ShotRecord& o)
{
    switch (o.kind) {
    case AttackKindS1: MoveS1Charge(o); break;
    case AttackKindS2: MoveS2Orb(o); break;
    case AttackKindS3: MoveS3Beam(o); break;
    case AttackKindS7: MoveS7Blade(o); break;
    case AttackKindS10: EndAt(o, 1); break;   // strikes for one tick
    case AttackKindS11:
    case AttackKindS11Impact: EndAt(o, 16); break;
    case AttackKindS12: MoveS12Wave(o); break;
    case AttackKindPillar: MovePillar(o); break;
    case AttackKindS11Drop: MoveDrop(o); break;
    default: break;
    }
}
