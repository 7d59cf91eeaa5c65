// The stage-1 boss's own effect types: its charge of orbs, its aura, its great blast and the glows
// and motes of its shots.
#pragma once
#include "render/effects/effect_drawing.h"

void EffectRaxChargeDraw(const EffectDraw& d);
void EffectRaxAuraDraw(const EffectDraw& d);
void EffectRaxGrowthDraw(const EffectDraw& d);
void EffectRaxShotGlowDraw(const EffectDraw& d);
void EffectRaxShotMoteDraw(const EffectDraw& d);
void EffectRaxShotFlashDraw(const EffectDraw& d);
void EffectRaxBlastDraw(const EffectDraw& d);
void EffectRaxBlastPuffDraw(const EffectDraw& d);
void EffectRaxShotPuffDraw(const EffectDraw& d);
void EffectRaxAttackGlowDraw(const EffectDraw& d);
void EffectRaxHaloDraw(const EffectDraw& d);

void EffectRaxChargeUpdate(EffectRecord& e);
void EffectRaxAuraUpdate(EffectRecord& e);
void EffectRaxGrowthUpdate(EffectRecord& e);
void EffectRaxBlastUpdate(EffectRecord& e);
void EffectRaxHaloUpdate(EffectRecord& e);
