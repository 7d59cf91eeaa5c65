// The stage-2 boss's own effect types: the controllers that throw its motes, children, lasers and
// bouncers, and the glows, flashes, ribbons and orbiting picture of its fight.
#pragma once
#include "render/effects/effect_drawing.h"

void EffectGolShotTrackerDraw(const EffectDraw& d);
void EffectGolMoteDrawBack(const EffectDraw& d);
void EffectGolMoteDrawFront(const EffectDraw& d);
void EffectGolAnchorDraw(const EffectDraw& d);
void EffectGolShotEmitterDraw(const EffectDraw& d);
void EffectGolHomingDraw(const EffectDraw& d);
void EffectGolFlashDraw(const EffectDraw& d);
void EffectGolAimerDraw(const EffectDraw& d);
void EffectGolFrontGlowDraw(const EffectDraw& d);
void EffectGolBackFlashDraw(const EffectDraw& d);
void EffectGolLongGlowDraw(const EffectDraw& d);
void EffectGolSparkDraw(const EffectDraw& d);
void EffectGolOrbitDraw(const EffectDraw& d);

void EffectGolShotTrackerUpdate(int index);
void EffectGolControllerUpdate(int index);
void EffectGolAnchorUpdate(EffectRecord& e);
void EffectGolShotEmitterUpdate(EffectRecord& e);
void EffectGolBouncerUpdate(EffectRecord& e);
void EffectGolHomingUpdate(EffectRecord& e);
void EffectGolAimerUpdate(EffectRecord& e);
void EffectGolLongGlowUpdate(EffectRecord& e);
void EffectGolOrbitUpdate(EffectRecord& e);
