// The final boss's own effect type: the motes that swell and ebb about it.
#pragma once
#include "render/effects/effect_drawing.h"

void EffectFinalMoteDraw(const EffectDraw& d);
