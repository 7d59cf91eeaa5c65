// The effect types' own rules, run by the update once per live record between the chain step and
// the motion: one line per type, calling the type's rule in its family's file or its boss's room.
// Types without a rule keep their velocity and age out.
#include "bosses/bep/bep_effects.h"
#include "bosses/gol/gol_effects.h"
#include "bosses/kav/kav_effects.h"
#include "bosses/mip/mip_effects.h"
#include "bosses/rax/rax_effects.h"
#include "bosses/zor/zor_effects.h"
#include "render/effects/types/effect_type_phases.h"

// Dispatches on e.type alone, and a type with no case gets no rule this tick. Chain rules and a
// few controllers get the index, the rest a reference to the same record. Whatever a rule leaves
// in vx, vy, holdFrames and life takes effect at once: the update moves the record unless
// holdFrames is nonzero, then ages it. So a rule that sets life to 1 has the record freed in this
// same tick when SlowMotionPhase is 0.
void RunEffectTypeRule(int index)
{
    // A reference into Effects, so each rule given e changes the live record in place, with
    // nothing to write back.
    EffectRecord& e = Effects[index];
    switch (e.type) {
    // Sparks, debris and motes: damping, gravity, spins and counters.
    case EffectBurstStreak: EffectBurstStreakUpdate(e); break;
    case EffectShard: EffectShardUpdate(e); break;
    case EffectFlyingSpark: EffectFlyingSparkUpdate(e); break;
    case EffectDefeatDebris: EffectDefeatDebrisUpdate(e); break;
    case EffectDefeatRing: EffectDefeatRingUpdate(e); break;
    case EffectArcChip: EffectArcChipUpdate(e); break;
    // The attack and shot arc chips run the plain arc chip's rule; only the large arc chip has its
    // own.
    case EffectAttackArcChip: EffectArcChipUpdate(e); break;
    case EffectShotArcChip: EffectArcChipUpdate(e); break;
    case EffectArcChipLarge: EffectArcChipLargeUpdate(e); break;
    // During hit-stop the update returns before the rule for every other type, so this flash's
    // rule is the only one that runs while GlobalHitStop is above 0.
    case EffectSpecialStateFlash: EffectSpecialStateFlashUpdate(e); break;
    case EffectShotFlare: EffectShotFlareUpdate(e); break;
    case EffectAttackSpin: EffectAttackSpinUpdate(e); break;
    case EffectKnockdownSpin: EffectKnockdownSpinUpdate(e); break;
    case EffectBossOrbit: EffectBossOrbitUpdate(e); break;
    // The enemy mark shares the falling spark rule with both falling spark types below.
    case EffectEnemyMark: EffectFallingSparkUpdate(e); break;
    case EffectFallingSpark: EffectFallingSparkUpdate(e); break;
    case EffectFallingSparkLong: EffectFallingSparkUpdate(e); break;
    case EffectSpecialWisp: EffectSpecialWispUpdate(e); break;
    case EffectRisingMote: EffectRisingMoteUpdate(e); break;
    case EffectRisingSpray: EffectRisingSprayUpdate(e); break;
    case EffectAttackRing: EffectAttackRingUpdate(e); break;
    case EffectJitterMote: EffectJitterMoteUpdate(e); break;
    case EffectGimmickField: EffectGimmickFieldUpdate(e); break;
    // Chains: lines of nine and ribbons behind a shot.
    case EffectSpreadBurst: EffectSpreadBurstUpdate(index); break;
    case EffectSpreadBurstFlash: EffectSpreadBurstUpdate(index); break;
    case EffectSpreadBurstAttack: EffectSpreadBurstUpdate(index); break;
    case EffectRingSpread: EffectRingSpreadUpdate(index); break;
    case EffectRingSpreadWide: EffectRingSpreadUpdate(index); break;
    case EffectAttackTracker: EffectAttackTrackerUpdate(index); break;
    // Controllers of the player, the enemies, the special states and the story.
    case EffectGlow: EffectGlowUpdate(e); break;
    case EffectShotTracker: EffectShotTrackerUpdate(e); break;
    case EffectDelayedAttack: EffectDelayedAttackUpdate(e); break;
    case EffectDelayedPuff: EffectDelayedPuffUpdate(e); break;
    case EffectSpecialUpdraft: EffectSpecialUpdraftUpdate(e); break;
    case EffectMessageTrigger: EffectMessageTriggerUpdate(e); break;
    case EffectFairyEmitter: EffectFairyEmitterUpdate(e); break;
    case EffectFairyEmitterSlow: EffectFairyEmitterSlowUpdate(e); break;
    case EffectPlayerHold: EffectPlayerHoldUpdate(e); break;
    case EffectEnemyHold: EffectEnemyHoldUpdate(e); break;
    // The rising flare is the only type in this group whose rule gets the index.
    case EffectRisingFlare: EffectRisingFlareUpdate(index); break;
    case EffectStoryQuake: EffectStoryQuakeUpdate(e); break;
    case EffectStoryQuakeLoop: EffectStoryQuakeLoopUpdate(e); break;
    case EffectStoryDrift: EffectStoryDriftUpdate(e); break;
    case EffectMoveZoom: EffectMoveZoomUpdate(e); break;
    case EffectLockOnMark: EffectLockOnMarkUpdate(e); break;
    // The bosses' own types, in their rooms.
    case EffectMipAttackGlow: EffectMipAttackGlowUpdate(e); break;
    // Of Mip's types only the shot emitter's rule gets the index.
    case EffectMipShotEmitter: EffectMipShotEmitterUpdate(index); break;
    case EffectMipShotDropper: EffectMipShotDropperUpdate(e); break;
    case EffectMipPhaseEmitter: EffectMipPhaseEmitterUpdate(e); break;
    case EffectMipFallingMote: EffectMipFallingMoteUpdate(e); break;
    case EffectRaxCharge: EffectRaxChargeUpdate(e); break;
    case EffectRaxAura: EffectRaxAuraUpdate(e); break;
    case EffectRaxGrowth: EffectRaxGrowthUpdate(e); break;
    case EffectRaxBlast: EffectRaxBlastUpdate(e); break;
    case EffectRaxHalo: EffectRaxHaloUpdate(e); break;
    // Gol's shot tracker and controller get the index; the other Gol rules get the record.
    case EffectGolShotTracker: EffectGolShotTrackerUpdate(index); break;
    case EffectGolController: EffectGolControllerUpdate(index); break;
    case EffectGolAnchor: EffectGolAnchorUpdate(e); break;
    case EffectGolShotEmitter: EffectGolShotEmitterUpdate(e); break;
    case EffectGolBouncer: EffectGolBouncerUpdate(e); break;
    case EffectGolHoming: EffectGolHomingUpdate(e); break;
    case EffectGolAimer: EffectGolAimerUpdate(e); break;
    case EffectGolLongGlow: EffectGolLongGlowUpdate(e); break;
    case EffectGolOrbit: EffectGolOrbitUpdate(e); break;
    case EffectBepField: EffectBepFieldUpdate(e); break;
    case EffectKavShotTracker: EffectKavShotTrackerUpdate(index); break;
    // This rule gets neither the record nor its index; the record still moves by its velocity and
    // ages in the update after this returns.
    case EffectKavQuake: EffectKavQuakeUpdate(); break;
    case EffectKavShotHalo: EffectKavShotHaloUpdate(e); break;
    case EffectKavShotEmitter: EffectKavShotEmitterUpdate(e); break;
    case EffectZorShotMote: EffectZorShotMoteUpdate(e); break;
    case EffectZorSpreadBurst: EffectZorSpreadBurstUpdate(index); break;
    case EffectZorShotTracker: EffectZorShotTrackerUpdate(index); break;
    // EffectHitSpark, EffectImpactRing and every other type not listed above end here.
    default: break;
    }
}
