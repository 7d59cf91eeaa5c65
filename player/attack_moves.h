// What the attack start, the combo table, the attack step and the move behaviours share: the move
// requests, the shop moves, the meter a B move pays and the current frame row.
#pragma once
#include "player/player.h"

// The requests StartPlayerAttack takes besides a move number (and NoMoveRequest).
enum MoveRequest : uint16_t {
    AAttackRequest = 0,        // the A attack chosen by state and directions
    MeterAttackRequest = 100,  // the B attack, paid with a meter level
    SpellRequest = 555,        // the spell of the current slot
};

// The twelve moves of the shop, owned through UnlockFlags bytes 18..29.
enum ShopMove {
    ShopMoveBDown = 0,         // BD1
    ShopMoveAirBDown = 1,      // JBD1
    ShopMoveB3 = 2,
    ShopMoveA2C = 3,
    ShopMoveA3_2C = 4,
    ShopMoveA3C = 5,
    ShopMoveA4C = 6,
    ShopMoveAD2C = 7,
    ShopMoveAF1C = 8,
    ShopMoveJA3C = 9,
    ShopMoveJAD1C = 10,
    ShopMoveJAD2C = 11,
};

// A saved byte that is not 0 owns the move.
bool OwnsShopMove(int move);
// The meter as the B moves see it: 100 higher while the meter is free.
int PlayerMeterValue();
// A B move's level, unless the meter is free.
void PayMoveMeter();

// The row of the running move's current frame; an action or frame outside the table reads an
// empty row (no duration, no shot, no windows).
inline const FrameRow& CurrentFrameRow(const PlayerRecord& p)
{
    static const FrameRow NoFrame = {};
    if (p.action >= PlayerActionCount || p.frame >= ActionFrameCount) return NoFrame;
    return p.PlayerFrameTable[p.action][p.frame];
}
