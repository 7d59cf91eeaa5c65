// The stage-4 boss's own effect types: the quake and summoning pillars of its fight, and the
// flashes, blinks, halos, ribbons and motes of its shots.
#pragma once
#include "render/effects/effect_drawing.h"

void EffectKavShotFlashDraw(const EffectDraw& d);
void EffectKavShotFlareDraw(const EffectDraw& d);
void EffectKavMoteDraw(const EffectDraw& d);
void EffectKavFlashDraw(const EffectDraw& d);
void EffectKavShotBlinkDraw(const EffectDraw& d);
void EffectKavAttackFlashDraw(const EffectDraw& d);
void EffectKavShotPuffDraw(const EffectDraw& d);
void EffectKavShotTrackerDraw(const EffectDraw& d);
void EffectKavShotMoteDraw(const EffectDraw& d);
void EffectKavShotFlashFrontDraw(const EffectDraw& d);
void EffectKavQuakeDraw(const EffectDraw& d);
void EffectKavSummonGlowDraw(const EffectDraw& d);
void EffectKavShotHaloDraw(const EffectDraw& d);
void EffectKavShotBlinkFrontDraw(const EffectDraw& d);
void EffectKavShotEmitterDraw(const EffectDraw& d);

void EffectKavShotTrackerUpdate(int index);
void EffectKavQuakeUpdate();
void EffectKavShotHaloUpdate(EffectRecord& e);
void EffectKavShotEmitterUpdate(EffectRecord& e);
