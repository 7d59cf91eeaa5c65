// The stage-0 boss's own effect types: its doubles, its volley emitters and its banded glow.
#pragma once
#include "render/effects/effect_drawing.h"

void EffectMipAttackGlowDraw(const EffectDraw& d);
void EffectMipShotEmitterDraw(const EffectDraw& d);
void EffectMipShotFlashDraw(const EffectDraw& d);
void EffectMipPhaseEmitterDraw(const EffectDraw& d);
void EffectMipFlashDraw(const EffectDraw& d);
void EffectMipFallingMoteDraw(const EffectDraw& d);

void EffectMipAttackGlowUpdate(EffectRecord& e);
void EffectMipShotEmitterUpdate(int index);
void EffectMipShotDropperUpdate(EffectRecord& e);
void EffectMipPhaseEmitterUpdate(EffectRecord& e);
void EffectMipFallingMoteUpdate(EffectRecord& e);
