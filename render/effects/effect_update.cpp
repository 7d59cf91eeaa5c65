// One frame of every live effect: history, chain following, the type's rule, motion, ageing.
#include "core/core.h"
#include "render/effects/effect_rules.h"
#include "render/effects/effect_slots.h"
#include "render/effects/effects.h"

// The next record of e's chain when e may take its place from it: a chained, live record.
static const EffectRecord* FollowedRecord(const EffectRecord& e)
{
    if (!e.chained || e.detached || e.chainNext <= 0 || e.chainNext >= EffectCapacity) return nullptr;
    const EffectRecord& next = Effects[e.chainNext];
    return next.active && next.chained ? &next : nullptr;
}

// At normal speed the histories all hold the start of this frame and a follower lands where its
// successor is now; in slow motion they keep the last three quarter steps and a follower takes
// its successor's oldest one, so a trail keeps about the same length.
static void ShiftHistoryAndFollow(EffectRecord& e, bool slow)
{
    if (slow) {
        for (int k = EffectHistoryLength - 1; k > 0; k--) {
            e.historyX[k] = e.historyX[k - 1];
            e.historyY[k] = e.historyY[k - 1];
            e.historyZ[k] = e.historyZ[k - 1];
            e.historyAngle[k] = e.historyAngle[k - 1];
        }
    }
    for (int k = 0; k < (slow ? 1 : EffectHistoryLength); k++) {
        e.historyX[k] = e.x;
        e.historyY[k] = e.y;
        e.historyZ[k] = e.z;
        e.historyAngle[k] = e.angle;
    }
    const EffectRecord* next = FollowedRecord(e);
    if (!next) return;
    int oldest = EffectHistoryLength - 1;
    e.x = slow ? next->historyX[oldest] : next->x;
    e.y = slow ? next->historyY[oldest] : next->y;
    e.z = slow ? next->historyZ[oldest] : next->z;
    e.angle = slow ? next->historyAngle[oldest] : next->angle;
}

// A velocity is per quarter step: four of them make a normal frame, one a slowed frame.
static void MoveEffect(EffectRecord& e, bool slow)
{
    float steps = slow ? 1.0f : 4.0f;
    e.x += steps * e.vx;
    e.y += steps * e.vy;
}

// Lives count ticks, not frames. Only a life that reaches exactly 0 frees the record.
static void AgeEffect(EffectRecord& e)
{
    if (SlowMotionPhase == 0) e.life--;
    if (e.life != 0) return;
    e.active = 0;
    e.chainHidden = 0;
    e.chained = 0;
    e.historyFrozen = 0;
    e.detached = 0;
    e.holdFrames = 0;
}

static void UpdateEffectRecord(int index, bool slow)
{
    EffectRecord& e = Effects[index];
    // Hit-stop freezes everything but the special state's flash.
    if (GlobalHitStop > 0 && e.type != EffectSpecialStateFlash) return;
    EFFECT++;
    if (!e.historyFrozen) ShiftHistoryAndFollow(e, slow);
    RunEffectTypeRule(index);
    if (e.holdFrames == 0) MoveEffect(e, slow);
    AgeEffect(e);
}

void UpdateEffects()
{
    EFFECT = 0;
    bool slow = SlowMotion > 0;
    for (int i = 0; i < EffectCapacity; i++) {
        if (Effects[i].active) UpdateEffectRecord(i, slow);
        SyncEffectSlot(i);
    }
    if (GlobalHitStop > 0) return;
    for (EffectRecord& e : AmbientEffects) {
        if (!e.active) continue;
        RunAmbientKindRule(e);
        MoveEffect(e, slow);
        AgeEffect(e);
    }
}
