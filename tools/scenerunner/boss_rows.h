// Later rows of a boss fight reached headless: every row before the chosen one is ended as a
// player ends it, and the boss goes on into the next row by its own path.
#pragma once

constexpr int BossRowLast = 5;   // group 1's last row, chosen after two perfect phases

// Called once a frame on the stage: while the stage's boss runs a row before `row` (1..5) and
// stands open to a hit, its armour and life are worn down and a finishing blow of the player's A1
// ends the row through the game's own hit code. A player heading for the boss's last row wins the
// earlier rows without a hit; one heading for any other row has taken one in each.
void EndBossRowsBefore(int row);
