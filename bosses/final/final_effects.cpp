// The final boss's own effect type: a pale red mote that swells and ebbs with its param's phase
// and turns with its angle.
#include "bosses/final/final_effects.h"

void EffectFinalMoteDraw(const EffectDraw& d)
{
    EffectTint(255, 128, 128);
    DrawMovePhaseMote(d, MovePhaseScale(d, d.P, 0.35, 1.25), TurnedBy(d.A));
}
