// What the saucer's act and its shots share: the shot kinds it fires (its actions 6..8) and its
// attack patterns, chosen by its spawn param.
#pragma once
#include <cstdint>

enum UfoShotKind : uint8_t {
    UfoOrb = 6,        // charges at the saucer, then flies at the player
    UfoLance = 7,      // waits where it was thrown, then lunges at the player
    UfoBomb = 8,       // falls under the saucer; pattern 1 is the beam carrier
};

enum UfoPattern : int16_t {
    UfoHunter = 0,
    UfoDasher = 1,
    UfoTurningBomber = 2,
    UfoBomber = 3,
};

// A bomb shot's param: the carrier that draws the beam, or one of the bombs it drops.
constexpr int16_t UfoCarrier = 1;
