// The stage-0 boss.
#include "bosses/bosses.h"
#include "enemies/enemy_drawing.h"
#include "platform/graphics.h"

constexpr uint8_t FadeInAttack = 14;
constexpr uint8_t FadeInFrame = 1;
constexpr int FadeInTicks = 24;

bool BossMipBlend(const EnemyRecord& boss)
{
    // The fade applies only during the first 24 ticks of frame 1 of attack 14. In every other case
    // the figure's usual blend from SetFigureBlend decides the return value.
    bool fading = boss.state == EnemyStateAttack && boss.attackNumber == FadeInAttack && boss.frame == FadeInFrame &&
                  boss.E_TIME < FadeInTicks;
    if (!fading) return SetFigureBlend();
    SetBlendMode(BlendAlpha, (int)(SmoothTime(boss.E_TIME) * 255 / FadeInTicks));
    return true;
}
