// The stage-3 boss's own effect types: its field, the beams and blinks of its shots and the glows
// of its attacks.
#pragma once
#include "render/effects/effect_drawing.h"

void EffectBepFieldDraw(const EffectDraw& d);
void EffectBepShotFlashDraw(const EffectDraw& d);
void EffectBepAttackGlowDraw(const EffectDraw& d);
void EffectBepShotBlinkDraw(const EffectDraw& d);
void EffectBepAttackFlashDraw(const EffectDraw& d);

void EffectBepFieldUpdate(EffectRecord& e);
