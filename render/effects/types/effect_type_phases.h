// Every effect type's own functions outside the bosses' rooms, by family: each switch over the
// effect types calls them, one line per type. Types drawn in both layers have a DrawBack and a
// DrawFront where the layers differ.
#pragma once
#include "render/effects/effect_drawing.h"

// ---- sparks (types/sparks.cpp)
void EffectHitSparkDraw(const EffectDraw& d);
void EffectBossShotSparkDraw(const EffectDraw& d);
void EffectBurstFlashDraw(const EffectDraw& d);
void UnspawnedSparkCellsDraw(const EffectDraw& d);
void EffectFlyingSparkDraw(const EffectDraw& d);
void EffectSkillMoteDraw(const EffectDraw& d);
void EffectBurstStreakDraw(const EffectDraw& d);
void EffectImpactRingDraw(const EffectDraw& d);
void UnspawnedGlowSquareDraw(const EffectDraw& d);
void EffectImpactGlowDraw(const EffectDraw& d);
void EffectHitFlashDraw(const EffectDraw& d);
void EffectFallingSparkDraw(const EffectDraw& d);
void EffectFallingSparkLongDraw(const EffectDraw& d);
void EffectFlyingSparkUpdate(EffectRecord& e);
void EffectBurstStreakUpdate(EffectRecord& e);
void EffectFallingSparkUpdate(EffectRecord& e);

// ---- debris (types/debris.cpp)
void EffectShardDraw(const EffectDraw& d);
// Variant 0 shows only once L is past 24 and the record is within 48 px of the screen. Other
// variants shrink with the cube of l/48, so most of the shrinking comes near the end.
void EffectDefeatDebrisDraw(const EffectDraw& d);
// While L is above 16, a subtractive sprite dims the screen, shrinking as l falls toward 16. The
// ring square grows with the cube of l and turns by d.T, which EffectDefeatRingUpdate keeps
// turning.
void EffectDefeatRingDraw(const EffectDraw& d);
// The three small chip kinds share one helper and differ only in their sheet. Param picks the
// cell, and alpha falls off over the last 8 values of L.
void EffectArcChipDraw(const EffectDraw& d);
void EffectAttackArcChipDraw(const EffectDraw& d);
void EffectShotArcChipDraw(const EffectDraw& d);
// Param picks both sheet and cell. Params 0 and 1 use cells 0 and 1 of e_ef_75, and params 2 and 3
// use the same cells of e_ef_76; param 3 gives e_ef_76, cell 1.
void EffectArcChipLargeDraw(const EffectDraw& d);
void EffectEnemyAppearDraw(const EffectDraw& d);
void EffectShardUpdate(EffectRecord& e);
void EffectDefeatDebrisUpdate(EffectRecord& e);
// Here lifeTotal is not a life but an angle. Each frame, variant times the quarter steps is added
// to it, then it is wrapped into 0..719.
void EffectDefeatRingUpdate(EffectRecord& e);
// Both arc chips lose speed sideways, gain 0.12 per frame downward, and get a one-time upward kick
// of 2 at their kick life.
void EffectArcChipUpdate(EffectRecord& e);
void EffectArcChipLargeUpdate(EffectRecord& e);

// ---- motes (types/motes.cpp)
void EffectAttackMoteDraw(const EffectDraw& d);
void EffectOrbTrailDraw(const EffectDraw& d);
void EffectMoveMoteDrawBack(const EffectDraw& d);
void EffectMoveMoteDrawFront(const EffectDraw& d);
void EffectRisingMoteDraw(const EffectDraw& d);
void EffectGhostMoteDraw(const EffectDraw& d);
void EffectShotTrailDraw(const EffectDraw& d);
void EffectAttackPuffDraw(const EffectDraw& d);
void EffectPuffDraw(const EffectDraw& d);
void EffectRisingSprayDraw(const EffectDraw& d);
void EffectGhostMoteSmallDraw(const EffectDraw& d);
void EffectShotHitMoteDraw(const EffectDraw& d);
void EffectFairyShotMoteDraw(const EffectDraw& d);
void EffectJitterMoteDraw(const EffectDraw& d);
void EffectMoveMoteFrontDraw(const EffectDraw& d);
void EffectSpecialWispDraw(const EffectDraw& d);
void EffectSpecialMoteDraw(const EffectDraw& d);
void EffectFallingMoteDraw(const EffectDraw& d);
void EffectFollowUpMoteDraw(const EffectDraw& d);
void EffectGimmickMoteDraw(const EffectDraw& d);
void EffectMoveMoteFastDraw(const EffectDraw& d);
void EffectMoveMoteShortDraw(const EffectDraw& d);
void EffectRisingFlareDraw(const EffectDraw& d);
void EffectRisingMoteUpdate(EffectRecord& e);
void EffectRisingSprayUpdate(EffectRecord& e);
void EffectJitterMoteUpdate(EffectRecord& e);
void EffectSpecialWispUpdate(EffectRecord& e);
// Takes a slot index rather than a record, like 673, 705 and 706.
void EffectRisingFlareUpdate(int index);

// ---- flashes (types/flashes.cpp)
void EffectComboFlashDraw(const EffectDraw& d);
void EffectBossBlinkDraw(const EffectDraw& d);
void EffectBossAttackFlashDraw(const EffectDraw& d);
void EffectMoveBlinkBackDraw(const EffectDraw& d);
void EffectSkillFlashSmallDraw(const EffectDraw& d);
void EffectSkillFlashDraw(const EffectDraw& d);
void EffectSkillGlowDraw(const EffectDraw& d);
void EffectSpecialStateFlashDraw(const EffectDraw& d);
void EffectDownFlashDraw(const EffectDraw& d);
void EffectDownPuffDraw(const EffectDraw& d);
void EffectEnemyAttackSignDraw(const EffectDraw& d);
void EffectSmallFlashDraw(const EffectDraw& d);
void EffectShotGlowDraw(const EffectDraw& d);
void EffectShotFlareDraw(const EffectDraw& d);
void EffectAttackBlinkDraw(const EffectDraw& d);
void EffectAttackFlashFrontDraw(const EffectDraw& d);
void EffectSpecialGlowDraw(const EffectDraw& d);
void EffectSpecialFlareDraw(const EffectDraw& d);
void EffectBossAttackGlowDraw(const EffectDraw& d);
void EffectAttackStartDraw(const EffectDraw& d);
void EffectAimFlashDraw(const EffectDraw& d);
void EffectUfoFlashDraw(const EffectDraw& d);
void EffectFuzzballAttackGlowDraw(const EffectDraw& d);
void EffectStageGlowDraw(const EffectDraw& d);
void EffectSpecialStateFlashUpdate(EffectRecord& e);
void EffectShotFlareUpdate(EffectRecord& e);

// ---- player moves (types/player_moves.cpp)
void EffectPlayerDashDraw(const EffectDraw& d);
void EffectPlayerAuraDraw(const EffectDraw& d);
void EffectMoveGlowDraw(const EffectDraw& d);
void EffectMoveGlowLongDraw(const EffectDraw& d);
void EffectMoveGlowBackDraw(const EffectDraw& d);
void EffectMoveGlowFrontDraw(const EffectDraw& d);
void EffectMoveFlashDraw(const EffectDraw& d);
void EffectMoveFlashBackDraw(const EffectDraw& d);
void EffectMoveFlashBothDraw(const EffectDraw& d);
void EffectMoveFlareDraw(const EffectDraw& d);
void EffectMoveBlinkDraw(const EffectDraw& d);
void EffectMoveAuraDraw(const EffectDraw& d);
void EffectMoveZoomDraw(const EffectDraw& d);
void EffectAttackSpinDraw(const EffectDraw& d);
void EffectAttackRingDraw(const EffectDraw& d);
void EffectAttackFlareDraw(const EffectDraw& d);
void EffectAttackGlowDraw(const EffectDraw& d);
void EffectAttackTrackerDraw(const EffectDraw& d);
void EffectDelayedAttackDraw(const EffectDraw& d);
void EffectLockOnMarkDraw(const EffectDraw& d);
void EffectKnockdownSpinDraw(const EffectDraw& d);
void EffectMoveZoomUpdate(EffectRecord& e);
void EffectAttackSpinUpdate(EffectRecord& e);
void EffectAttackRingUpdate(EffectRecord& e);
void EffectAttackTrackerUpdate(int index);
void EffectDelayedAttackUpdate(EffectRecord& e);
void EffectLockOnMarkUpdate(EffectRecord& e);
void EffectKnockdownSpinUpdate(EffectRecord& e);

// ---- actor effects (types/actor_effects.cpp)
void EffectGlowDraw(const EffectDraw& d);
// Scale is r = a²/(g²·256) with g = param + 6. For param 2 at age 32, with the slow-motion term at
// 0, that gives 1024/16384 = 0.0625.
void EffectShotTrackerDraw(const EffectDraw& d);
// The back layer needs the mark within 64 px of the screen, the front within 120.
void EffectEnemyMarkDrawBack(const EffectDraw& d);
void EffectEnemyMarkDrawFront(const EffectDraw& d);
void EffectBossOrbitDraw(const EffectDraw& d);
void EffectBossAuraDraw(const EffectDraw& d);
// Param 1 cycles cells 3 to 7 once k passes 2. Param 4 stops at cell 3, and every other param
// stops at cell 5.
void EffectEventFlashDraw(const EffectDraw& d);
void EffectActorGlowDraw(const EffectDraw& d);
void EffectPlayerHoldDraw(const EffectDraw& d);
void EffectEnemyHoldDraw(const EffectDraw& d);
// Each square is drawn twice, first alpha, then additive. Above L 152 the small square pulls
// toward the record and both widen.
void EffectFairyEmitterDraw(const EffectDraw& d);
// The glow ends at once when the boss battle runs with no phase gauge, or when its enemy has no
// life. Knocked back before L reaches lifeTotal, it is cut to at most 12 lives. The sound plays
// when the low 16 bits of life and lifeTotal match.
void EffectGlowUpdate(EffectRecord& e);
// k = 1 − age/((param + 6)·16). For param 2 at age 64, k is 0.5, so the target step is the gap
// over 64 and the blend weight is 48.
void EffectShotTrackerUpdate(EffectRecord& e);
// Ends with the boss. After the first 8 lives, the angle in param advances 6 per quarter step, and
// its sign is set by the boss's facing.
void EffectBossOrbitUpdate(EffectRecord& e);
// Once the player is no longer hurt with knock kind 10, the hold throws 32 chips and ends. Each
// tick with life % 8 == 1 adds a mote.
void EffectPlayerHoldUpdate(EffectRecord& e);
// Like the player's hold, but it throws only 16 chips, and only when within 64 px of the screen.
void EffectEnemyHoldUpdate(EffectRecord& e);
// Volleys fire only for lives 33 to 111, two shots each, with the fairy's E_TIME briefly set to
// the life. Period 2 fires 40 volleys; period 16 fires at 33, 49, 65, 81 and 97.
void EffectFairyEmitterUpdate(EffectRecord& e);
void EffectFairyEmitterSlowUpdate(EffectRecord& e);
// Its only act is spawning one back-layer impact ring on the tick its life is 2.
void EffectDelayedPuffUpdate(EffectRecord& e);

// ---- lines of nine (types/lines_of_nine.cpp)
void EffectSpreadBurstDraw(const EffectDraw& d);
void EffectSpreadBurstFlashDraw(const EffectDraw& d);
void EffectSpreadBurstAttackDraw(const EffectDraw& d);
void EffectRingSpreadDraw(const EffectDraw& d);
void EffectRingSpreadWideDraw(const EffectDraw& d);
void EffectSpreadBurstUpdate(int index);
void EffectRingSpreadUpdate(int index);

// ---- stage effects (types/stage_effects.cpp)
void EffectStoryDriftDraw(const EffectDraw& d);
void EffectGimmickFieldDraw(const EffectDraw& d);
void EffectStoryQuakeUpdate(EffectRecord& e);
void EffectStoryQuakeLoopUpdate(EffectRecord& e);
void EffectStoryDriftUpdate(EffectRecord& e);
void EffectMessageTriggerUpdate(EffectRecord& e);
void EffectSpecialUpdraftUpdate(EffectRecord& e);
void EffectGimmickFieldUpdate(EffectRecord& e);
