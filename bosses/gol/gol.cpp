// The stage-2 boss.
#include "bosses/gol/gol.h"
#include "bosses/bosses.h"
#include "enemies/enemy_shots.h"

// Its homing orbs spring back up off the ground at the speed they fell. The orb flies along its
// heading, so the heading turns with the bounce; an orb resting after a player bounced it off
// keeps resting.
void BossGolShotTerrain(ShotRecord& shot, float, float vyBefore)
{
    if (shot.kind != GolActionHomingOrb) return;
    shot.active = shot.work > 0 ? ActiveFading : ActiveHitting;
    shot.vy = -vyBefore;
    shot.angle = (uint16_t)GolHeadingOf(shot.vx, shot.vy);
}
