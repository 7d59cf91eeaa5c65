// Pickup orbs: they burst out, drift and wobble for a moment, then home in on the player, who
// collects them by touch for points (story only), the skill gauge and the meter.
#include <cstring>
#include "bosses/bosses.h"
#include "core/core.h"
#include "frontend/frontend.h"
#include "platform/random.h"
#include "player/player.h"
#include "render/render.h"
#include "stage/stage.h"

enum {
    GaugeFull = 4500,
    OrbHomingDelay = 42,
    OrbHomingLife = 128,
    OrbDriftLife = 3599,
    OrbCollectRadiusSquared = 576,   // within 24 pixels
    OrbSparkleLife = 16,
};

static float Pow4(float v)
{
    return v * v * v * v;
}

void SpawnPickupOrb(float x, float y, int kind)
{
    if (SkillGauge >= GaugeFull) return;
    PickupOrbRecord* orb = nullptr;
    for (PickupOrbRecord& candidate : PickupOrbTable)
        if (candidate.active == 0) {
            orb = &candidate;
            break;
        }
    if (!orb) return;
    memset(orb, 0, sizeof *orb);
    orb->x = x;
    orb->y = y;
    orb->active = 1;
    orb->speed = 4.5f + 0.03f * (float)RandomInt(48);
    // Large orbs leave in a steep cone straight up; small ones fan out wider.
    orb->angle = (uint16_t)(kind == 1 ? 120 + RandomInt(120) : 60 + RandomInt(240));
    orb->kind = (int16_t)kind;
    orb->dx = CosTable[orb->angle] * orb->speed;
    orb->dy = NegSinTable[orb->angle] * orb->speed;
    orb->turnDirection = RandomInt(1) != 0 ? 1 : 0;
    for (int i = 0; i < OrbTrailLength; i++) {
        orb->trailX[i] = x;
        orb->trailY[i] = y;
        orb->trailAngle[i] = (int16_t)orb->angle;
    }
}

void SpawnOrbsFromShots()
{
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        ShotRecord& shot = ShotArray[i];
        if (!shot.active || shot.owner == ShotOwnerPlayer || !shot.moves) continue;
        // Melee hit boxes ride on their shooter and stay.
        if (!shot.noOrb) SpawnPickupOrb(shot.x, shot.y, 0);
        shot.active = 0;
    }
}

int TryCollectOrb(PickupOrbRecord& orb)
{
    int ddx = WholePixels(orb.x) - WholePixels(Player.x);
    int ddy = WholePixels(orb.y) - WholePixels(Player.y);
    if ((int64_t)ddx * ddx + (int64_t)ddy * ddy >= OrbCollectRadiusSquared) return 0;
    orb.active = 0;
    PlaySoundEffect(SoundItem);
    int value = orb.kind == 1 ? 25 : 15;
    if (ExtraMode == ExtraModeNone) PointTotal += value;
    // Orbs caught in a boss battle fill the gauge half as much again.
    if (BOSS_BATTLETIME > 0) value = (int)((float)value * 1.5f);
    SkillGauge = (uint16_t)(SkillGauge + value > GaugeFull ? GaugeFull : SkillGauge + value);
    int meter = PlayerMeter + 4, meterMax = PlayerMeterMax * 100;
    PlayerMeter = (uint16_t)(meter > meterMax ? meterMax : meter);
    SpawnBackEffect(0, Player.x, Player.y, EffectSmallFlash, 12, 0, 0);
    return 1;
}

static void ShiftTrail(PickupOrbRecord& orb, int steps)
{
    memmove(orb.trailX + steps, orb.trailX, sizeof(float) * (OrbTrailLength - steps));
    memmove(orb.trailY + steps, orb.trailY, sizeof(float) * (OrbTrailLength - steps));
    memmove(orb.trailAngle + steps, orb.trailAngle, sizeof(int16_t) * (OrbTrailLength - steps));
    for (int i = 0; i < steps; i++) {
        orb.trailX[i] = orb.x;
        orb.trailY[i] = orb.y;
        orb.trailAngle[i] = (int16_t)orb.angle;
    }
}

static void SetOrbVelocity(PickupOrbRecord& orb)
{
    orb.dx = CosTable[orb.angle] * orb.speed;
    orb.dy = NegSinTable[orb.angle] * orb.speed;
}

static void DriftOrb(PickupOrbRecord& orb, bool slow)
{
    if (orb.timer < 32) {
        orb.speed *= slow ? 0.987f : Pow4(0.987f);
        int wobble = slow ? RandomInt(10) - 5 : RandomInt(40) - 20;
        orb.angle = (uint16_t)WrapHalfDegree(orb.angle + wobble);
    } else {
        // The speed first sinks, then swells again as the wave turns.
        int w = WrapHalfDegree(orb.timer - 128);
        orb.speed -= (slow ? 0.002f : 0.008f) * NegSinTable[w];
        int turn = slow ? RandomInt(3) : RandomInt(12);
        orb.angle = (uint16_t)WrapHalfDegree(orb.turnDirection == 0 ? orb.angle + turn : orb.angle - turn);
    }
    SetOrbVelocity(orb);
    if (Player.state < PlayerStateAttack && Player.skillStance == 0 && orb.timer > OrbHomingDelay) {
        orb.homing = 1;
        orb.timer = 0;
        orb.speed *= 0.25f;
    }
}

// A homing orb turns ever tighter toward the player; false when it vanished.
static bool HomeOrb(PickupOrbRecord& orb, bool slow)
{
    orb.speed += slow ? 0.035f : 0.14f;
    if (orb.timer >= 5) {
        int weight = 48 - orb.timer;
        SteerOrbToPlayer(orb, (int16_t)((weight > 0 ? weight : 0) + 1));
    }
    SetOrbVelocity(orb);
    if (Player.state == PlayerStateBlownAway || orb.timer > OrbHomingLife) {
        orb.active = 0;
        return false;
    }
    return true;
}

// The sparkle draws its random numbers even when the back layer is full, so the sequence of
// every later draw stays the same.
static void SpawnOrbSparkle(const PickupOrbRecord& orb)
{
    float speed = 0.5f + 0.025f * (float)RandomInt(8);
    int heading = (orb.angle + 690 + RandomInt(60)) % HalfDegreeTurn;
    int index = TakeFreeEffect(BackLayerRange);
    if (index == NoEffectRecord) return;
    EffectRecord& e = Effects[index];
    e.type = EffectOrbTrail;
    e.life = OrbSparkleLife;
    e.speed = speed;
    e.angle = (uint16_t)heading;
    e.vx = speed * CosTable[heading];
    e.vy = speed * NegSinTable[heading];
    e.x = orb.x + e.vx;
    e.y = orb.y + e.vy;
}

void UpdatePickupOrbs()
{
    ITEM = 0;
    bool slow = SlowMotion > 0;
    for (PickupOrbRecord& orb : PickupOrbTable) {
        if (!orb.active) continue;
        ITEM++;
        ShiftTrail(orb, slow ? 1 : 4);
        if (orb.homing == 0) DriftOrb(orb, slow);
        else if (!HomeOrb(orb, slow)) continue;
        if (SlowMotionPhase == 0 && orb.timer % 2 == 0) SpawnOrbSparkle(orb);
        float steps = slow ? 1.0f : 4.0f;
        orb.x += steps * orb.dx;
        orb.y += steps * orb.dy;
        if (orb.homing == 1 && TryCollectOrb(orb)) continue;
        if (SlowMotionPhase == 0) orb.timer++;
        if (orb.timer > OrbDriftLife) orb.active = 0;
    }
}
