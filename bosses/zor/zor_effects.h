// The stage-5 boss's own effect types: its sparks, flash and glow, the jagged bursts of its
// attacks and the motes and ribbons of its shots.
#pragma once
#include "render/effects/effect_drawing.h"

void EffectZorShotMoteDraw(const EffectDraw& d);
void EffectZorGlowDraw(const EffectDraw& d);
void EffectZorSpreadBurstDraw(const EffectDraw& d);
void EffectZorSparkDraw(const EffectDraw& d);
void EffectZorFlashDraw(const EffectDraw& d);
void EffectZorSparkSmallDraw(const EffectDraw& d);
void EffectZorShotTrackerDraw(const EffectDraw& d);

void EffectZorShotMoteUpdate(EffectRecord& e);
void EffectZorSpreadBurstUpdate(int index);
void EffectZorShotTrackerUpdate(int index);
