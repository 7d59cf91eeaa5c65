// What a boss's blow does to the player who stands in it, through the real enemy-shot step: the
// life it takes, the state it leaves, which way the player faces and is thrown, the invincibility
// it gives. The player stands fresh and open to a hit before every blow.
#pragma once
#include "enemies/enemies.h"
#include "tests/bosses/boss_shot_fixture.h"

// What one step of a shot left on the player.
struct BlowTaken {
    int lifeLost;
    uint8_t state, facing;
    float dx, dy;
    int muteki;
};

// A fresh standing player at (x, y) (its feet), open to a hit: no invincibility, stun or guard,
// life far above the knock-down mark, facing right.
inline void StandOpenToBlows(float x, float y)
{
    PlayerRecord& p = Player;
    p.x = x;
    p.y = y;
    p.dx = p.dy = 0;
    p.state = PlayerStateStand;
    p.facing = 0;
    p.muteki = 0;
    p.escape = 0;
    p.crouching = 0;
    p.jumpf = 0;
    p.stun = 0;
    p.stunTotal = 0;
    p.lowLife = 0;
    p.bounced = 0;
    p.guardAuraTime = 0;
    p.tmp1 = 0;
    p.LIFE = 9999;
    RecoveryGraceTime = 0;
    InputRoutingMode = 0;
}

// One step of the shot with the player standing open at (x, y), the stun of earlier hits as given.
inline BlowTaken TakeBlow(ShotRecord& shot, float x, float y, int16_t stunBefore = 0)
{
    StandOpenToBlows(x, y);
    Player.stunTotal = stunBefore;
    UpdateEnemyShots(shot);
    const PlayerRecord& p = Player;
    return {9999 - p.LIFE, p.state, p.facing, p.dx, p.dy, p.muteki};
}
