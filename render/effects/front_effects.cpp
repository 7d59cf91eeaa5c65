// The front effect layer: every live record of the front range by its type, over the actors and
// their shots and under the screen effects. It only draws; each type's look is its own function,
// in its family's file or its boss's room.
#include "bosses/bep/bep_effects.h"
#include "bosses/final/final_effects.h"
#include "bosses/gol/gol_effects.h"
#include "bosses/kav/kav_effects.h"
#include "bosses/mip/mip_effects.h"
#include "bosses/rax/rax_effects.h"
#include "bosses/zor/zor_effects.h"
#include "render/effects/effect_drawing.h"
#include "render/effects/types/effect_type_phases.h"
#include "render/render.h"

// Records are drawn in index order, so a later record in the front range lands over an earlier
// one. Each record that passes the checks is wrapped once by MakeEffectDraw with its index and the
// frame's shake. It goes to the shared switch first, and to the boss switch only if the shared one
// declines it.
void DrawFrontEffects()
{
    // Read once per frame, so every front record is offset by the same shake.
    int shake = GetScreenShakeOffset();
    // Set once before the walk, ahead of every type's draw inside it.
    SetSamplingMode(SamplingBilinear);
    // Both ends of FrontLayerRange are inclusive, so the record at last is drawn too.
    for (int i = FrontLayerRange.first; i <= FrontLayerRange.last; i++) {
        const EffectRecord& e = Effects[i];
        // Only active == 1 draws; any other value, not just zero, is skipped. A nonzero
        // chainHidden skips the record even while it is active.
        if (e.active != 1 || e.chainHidden != 0) continue;
        // The draw context is built before the type is looked at, so it is made once per record
        // even when neither switch knows the type.
        EffectDraw d = MakeEffectDraw(i, shake);
        // The boss switch's result is ignored: a type missing from both switches simply draws
        // nothing this frame.
        if (!DrawFrontEffectType(d)) DrawFrontBossEffectType(d);
    }
}

// The shared families' types in the front layer.
bool DrawFrontEffectType(const EffectDraw& d)
{
    // Each case calls one look and breaks to return true. A type matched here never reaches the
    // boss switch, so for such a type only this look is used.
    switch (d.e->type) {
    case EffectAttackMote: EffectAttackMoteDraw(d); break;
    case EffectArcChip: EffectArcChipDraw(d); break;
    case EffectShotArcChip: EffectShotArcChipDraw(d); break;
    // EffectMoveMote goes to its DrawFront variant rather than a plain Draw; EnemyMark below does
    // the same.
    case EffectMoveMote: EffectMoveMoteDrawFront(d); break;
    case EffectPuff: EffectPuffDraw(d); break;
    case EffectBossOrbit: EffectBossOrbitDraw(d); break;
    case EffectEnemyMark: EffectEnemyMarkDrawFront(d); break;
    case EffectShotHitMote: EffectShotHitMoteDraw(d); break;
    case EffectSpecialWisp: EffectSpecialWispDraw(d); break;
    case EffectAttackBlink: EffectAttackBlinkDraw(d); break;
    case EffectMoveFlare: EffectMoveFlareDraw(d); break;
    case EffectDelayedAttack: EffectDelayedAttackDraw(d); break;
    // EffectMoveMoteFront is a separate type with its own look, apart from EffectMoveMote's front
    // variant above.
    case EffectMoveMoteFront: EffectMoveMoteFrontDraw(d); break;
    case EffectFallingSpark: EffectFallingSparkDraw(d); break;
    case EffectFallingSparkLong: EffectFallingSparkLongDraw(d); break;
    case EffectFairyShotMote: EffectFairyShotMoteDraw(d); break;
    case EffectPlayerHold: EffectPlayerHoldDraw(d); break;
    case EffectEnemyHold: EffectEnemyHoldDraw(d); break;
    case EffectJitterMote: EffectJitterMoteDraw(d); break;
    case EffectSpecialMote: EffectSpecialMoteDraw(d); break;
    case EffectFallingMote: EffectFallingMoteDraw(d); break;
    case EffectShotFlare: EffectShotFlareDraw(d); break;
    case EffectEventFlash: EffectEventFlashDraw(d); break;
    case EffectActorGlow: EffectActorGlowDraw(d); break;
    case EffectPlayerAura: EffectPlayerAuraDraw(d); break;
    case EffectAttackFlare: EffectAttackFlareDraw(d); break;
    case EffectMoveFlash: EffectMoveFlashDraw(d); break;
    case EffectMoveGlowLong: EffectMoveGlowLongDraw(d); break;
    case EffectRisingFlare: EffectRisingFlareDraw(d); break;
    case EffectMoveGlowFront: EffectMoveGlowFrontDraw(d); break;
    case EffectLockOnMark: EffectLockOnMarkDraw(d); break;
    case EffectStageGlow: EffectStageGlowDraw(d); break;
    case EffectAttackGlow: EffectAttackGlowDraw(d); break;
    case EffectSmallFlash: EffectSmallFlashDraw(d); break;
    case EffectShotGlow: EffectShotGlowDraw(d); break;
    case EffectSpecialFlare: EffectSpecialFlareDraw(d); break;
    case EffectMoveFlashBoth: EffectMoveFlashBothDraw(d); break;
    case EffectMoveMoteFast: EffectMoveMoteFastDraw(d); break;
    case EffectFollowUpMote: EffectFollowUpMoteDraw(d); break;
    case EffectGimmickMote: EffectGimmickMoteDraw(d); break;
    case EffectAttackFlashFront: EffectAttackFlashFrontDraw(d); break;
    case EffectUfoFlash: EffectUfoFlashDraw(d); break;
    case EffectFairyEmitter: EffectFairyEmitterDraw(d); break;
    // The slow emitter has no look of its own and shares EffectFairyEmitterDraw with the normal
    // emitter.
    case EffectFairyEmitterSlow: EffectFairyEmitterDraw(d); break;
    case EffectSpreadBurst: EffectSpreadBurstDraw(d); break;
    case EffectSpreadBurstFlash: EffectSpreadBurstFlashDraw(d); break;
    case EffectRingSpread: EffectRingSpreadDraw(d); break;
    case EffectRingSpreadWide: EffectRingSpreadWideDraw(d); break;
    case EffectSpreadBurstAttack: EffectSpreadBurstAttackDraw(d); break;
    case EffectAttackTracker: EffectAttackTrackerDraw(d); break;
    case EffectAttackRing: EffectAttackRingDraw(d); break;
    case EffectMoveBlink: EffectMoveBlinkDraw(d); break;
    case EffectMoveMoteShort: EffectMoveMoteShortDraw(d); break;
    case EffectMoveAura: EffectMoveAuraDraw(d); break;
    // False sends the record on to DrawFrontBossEffectType.
    default: return false;
    }
    return true;
}

// The bosses' own types in the front layer, each in its boss's room.
bool DrawFrontBossEffectType(const EffectDraw& d)
{
    // Same shape as the shared switch, reached only for types that the shared one rejected.
    switch (d.e->type) {
    case EffectMipFlash: EffectMipFlashDraw(d); break;
    case EffectRaxShotMote: EffectRaxShotMoteDraw(d); break;
    case EffectRaxHalo: EffectRaxHaloDraw(d); break;
    // The Gol mote uses its front variant here, as MoveMote and EnemyMark do in the shared switch.
    case EffectGolMote: EffectGolMoteDrawFront(d); break;
    case EffectGolLongGlow: EffectGolLongGlowDraw(d); break;
    case EffectKavShotMote: EffectKavShotMoteDraw(d); break;
    case EffectFinalMote: EffectFinalMoteDraw(d); break;
    case EffectZorShotMote: EffectZorShotMoteDraw(d); break;
    case EffectKavFlash: EffectKavFlashDraw(d); break;
    case EffectGolOrbit: EffectGolOrbitDraw(d); break;
    case EffectKavShotBlinkFront: EffectKavShotBlinkFrontDraw(d); break;
    case EffectMipShotFlash: EffectMipShotFlashDraw(d); break;
    case EffectGolFlash: EffectGolFlashDraw(d); break;
    case EffectGolFrontGlow: EffectGolFrontGlowDraw(d); break;
    case EffectKavShotFlashFront: EffectKavShotFlashFrontDraw(d); break;
    case EffectBepAttackGlow: EffectBepAttackGlowDraw(d); break;
    case EffectKavShotFlare: EffectKavShotFlareDraw(d); break;
    case EffectKavShotEmitter: EffectKavShotEmitterDraw(d); break;
    case EffectBepShotBlink: EffectBepShotBlinkDraw(d); break;
    case EffectKavShotBlink: EffectKavShotBlinkDraw(d); break;
    case EffectZorShotTracker: EffectZorShotTrackerDraw(d); break;
    case EffectGolShotTracker: EffectGolShotTrackerDraw(d); break;
    case EffectKavShotTracker: EffectKavShotTrackerDraw(d); break;
    case EffectRaxGrowth: EffectRaxGrowthDraw(d); break;
    case EffectMipAttackGlow: EffectMipAttackGlowDraw(d); break;
    case EffectRaxShotGlow: EffectRaxShotGlowDraw(d); break;
    case EffectBepShotFlash: EffectBepShotFlashDraw(d); break;
    // False goes back to DrawFrontEffects, which ignores it, so the record is passed over without
    // effect.
    default: return false;
    }
    return true;
}
