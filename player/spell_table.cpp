// The twelve spells: what each costs in gauge, its duration, how hard its objects wear down
// armour, and its price in the shop.
#include "player/player.h"

namespace {

// cost is in units of 500 gauge; a price of 0 means the spell is owned from the start.
constexpr SpellRow SpellRows[SpellCount] = {
    // cost duration armour% price number
    {3, 128, 50, 0, 0, {}},
    {3, 128, 50, 0, 1, {}},
    {3, 128, 80, 7000, 2, {}},
    {4, 128, 170, 10000, 3, {}},
    {4, 128, 50, 10000, 4, {}},
    {4, 128, 90, 10000, 5, {}},
    {4, 128, 40, 10000, 6, {}},
    {5, 128, 80, 18000, 7, {}},
    {5, 128, 0, 18000, 8, {}},
    {5, 128, 40, 18000, 9, {}},
    {6, 128, 500, 22000, 10, {}},
    {6, 128, 20, 22000, 11, {}},
};

}  // namespace

void DefineSpellTable()
{
    for (int spell = 0; spell < SpellCount; spell++)
        SpellTable[spell] = SpellRows[spell];
}
