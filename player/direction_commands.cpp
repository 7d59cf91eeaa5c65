// The direction command record: the last three direction taps, kept while taps follow each other
// within 12 frames, for the command attacks.
#include "core/core.h"
#include "player/player.h"
#include "player/player_clock.h"

enum Command : uint8_t { CommandNone = 0, CommandDown = 1, CommandLeft = 2, CommandRight = 3, CommandUp = 4 };
enum { CommandWindowFrames = 12 };

// A tap counts only when no other direction is pressed on the same frame, tested right, left,
// up, down: so of simultaneous presses down wins over up over left over right.
static uint8_t TappedCommand()
{
    bool down = GameInputDown == 1, up = GameInputUp == 1, left = GameInputLeft == 1, right = GameInputRight == 1;
    if (right && !left && !up && !down) return CommandRight;
    if (left && !up && !down) return CommandLeft;
    if (up && !down) return CommandUp;
    if (down) return CommandDown;
    return CommandNone;
}

static bool CommandHeld(uint8_t command, const PlayerRecord& p)
{
    switch (command) {
    case CommandDown: return GameInputDown >= 1;
    case CommandLeft: return GameInputLeft >= 1;
    case CommandRight: return GameInputRight >= 1;
    // A super jump takes the held up as its own.
    case CommandUp: return GameInputUp >= 1 && !p.superJump;
    default: return false;
    }
}

void RecordPlayerDirectionInput(PlayerRecord& p)
{
    uint8_t tapped = TappedCommand();
    if (tapped != CommandNone) {
        p.commands[2] = p.commands[1];
        p.commands[1] = p.commands[0];
        p.commands[0] = tapped;
        p.commandWindow = CommandWindowFrames;
    } else if (p.commandWindow == 0 && p.commands[1] == CommandNone && p.commands[2] == CommandNone &&
               !CommandHeld(p.commands[0], p)) {
        p.commands[0] = CommandNone;
    }
    CountDownOnTick(p.commandWindow);
    if (p.commandWindow == 0) p.commands[1] = p.commands[2] = CommandNone;
}
