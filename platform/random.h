// The game's only source of randomness: MT19937 as in its authors' 1998 reference code.
// Replays and every stage start depend on this exact sequence.
#pragma once

void SeedRandom(int seed);
int RandomInt(int max);   // 0..max inclusive: the high 32 bits of next output x (max + 1)
