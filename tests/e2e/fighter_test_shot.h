// The boss fighter's and the shot-path tests: a square shot placed relative to the player, with
// its velocity per quarter step.
#pragma once
#include "player/player.h"

inline ShotRecord ShotNearPlayer(float x, float y, float vx, float vy, uint16_t size)
{
    ShotRecord shot = {};
    shot.x = Player.x + x;
    shot.y = Player.y + y;
    shot.vx = vx;
    shot.vy = vy;
    shot.width = shot.height = size;
    return shot;
}
