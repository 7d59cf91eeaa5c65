// The stage-2 boss.
#include "bosses/bosses.h"
#include "enemies/enemy_shots.h"

// Its bouncing shots (action 7) spring back up off the ground at the speed they fell.
void BossGolShotTerrain(ShotRecord& shot, float, float vyBefore)
{
    if (shot.kind != 7) return;
    shot.active = ActiveHitting;
    shot.vy = -vyBefore;
}
