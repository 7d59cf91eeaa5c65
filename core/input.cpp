/*
 * Reads one word of pad bits each frame, either live or from a playing replay, and turns it into
 * held-frame counters for the four directions and seven bindings. The routing mode decides which
 * of each counter's two slots counts, and whether the counter is silenced. The game reads slot 0
 * through the GameInput copies. In talk routing slot 1 counts and slot 0 is zeroed, so the game
 * sees nothing while the talk code reads slot 1.
 */
#include "core/core.h"
#include "platform/input.h"
#include "platform/window.h"

int InputWord;
int InputRoutingMode;
HeldFrameCounter HeldDown, HeldUp, HeldLeft, HeldRight;
HeldFrameCounter HeldButton0, HeldButton1, HeldButton2, HeldButton3, HeldButton4, HeldButton5, HeldButton6;
int GameInputDown, GameInputUp, GameInputLeft, GameInputRight;
int GameInputButton0, GameInputButton1, GameInputButton2, GameInputButton3, GameInputButton4, GameInputButton5,
    GameInputButton6;

static HeldFrameCounter* const Directions[4] = {&HeldDown, &HeldUp, &HeldLeft, &HeldRight};
static const int DirectionBits[4] = {PadDown, PadUp, PadLeft, PadRight};
static HeldFrameCounter* const Buttons[BindingCount] = {
    &HeldButton0, &HeldButton1, &HeldButton2, &HeldButton3, &HeldButton4, &HeldButton5, &HeldButton6,
};
static int* const DirectionCopies[4] = {&GameInputDown, &GameInputUp, &GameInputLeft, &GameInputRight};
static int* const ButtonCopies[BindingCount] = {
    &GameInputButton0, &GameInputButton1, &GameInputButton2, &GameInputButton3,
    &GameInputButton4, &GameInputButton5, &GameInputButton6,
};

// Held frames: a press held three frames reads 1, 2, 3, and the first released frame resets it to
// 0.
static void Count(HeldFrameCounter* counter, int slot, int down)
{
    counter->slot[slot] = down ? counter->slot[slot] + 1 : 0;
}

// The replayed word stands in for the live one while the replay still has words; past its end
// the frame reads no input rather than a word beyond the buffer.
static int ReplayWord(int live)
{
    const int interruptMask = Keys.masks[Binding0] | Keys.masks[Binding1] | Keys.masks[Binding2] | Keys.masks[Binding3];
    // Pressing any of bindings 0–3 after game time 120 ends the replay's continuation, though this
    // frame still plays the recorded word.
    if ((live & interruptMask) && G_TIME > 120) ReplayContinues = 0;
    if (ReplayBuffer && ReplayPosition >= 0 && ReplayPosition < ReplayFrameCount) return ReplayBuffer[ReplayPosition];
    return 0;
}

void PollInput()
{
    // An inactive window reads as no input, so every counter drops to 0 while focus is elsewhere.
    int word = IsWindowActive() == 1 ? ReadPadState(PadInputKeyAndPad1) : 0;
    if (ReplayMode == ReplayPlay) word = ReplayWord(word);
    InputWord = word;

    int mode = InputRoutingMode;
    // Out-of-range modes act as normal routing.
    if (mode < RoutingNormal || mode > RoutingHidden) mode = RoutingNormal;
    int counted = mode == RoutingTalk ? 1 : 0;
    int zeroed = 1 - counted;
    // Blocked and pause-only routing reset the counting slot instead of counting, so no press
    // carries over when routing returns.
    bool silent = mode == RoutingBlocked || mode == RoutingPauseOnly;

    for (int i = 0; i < 4; i++) {
        Directions[i]->slot[zeroed] = 0;
        if (silent) Directions[i]->slot[counted] = 0;
        else Count(Directions[i], counted, word & DirectionBits[i]);
    }
    for (int b = 0; b < BindingCount; b++) {
        Buttons[b]->slot[zeroed] = 0;
        // In pause-only routing binding 6 keeps counting, so the pause can still be pressed.
        bool pauseStaysAlive = mode == RoutingPauseOnly && b == Binding6;
        if (silent && !pauseStaysAlive) Buttons[b]->slot[counted] = 0;
        else Count(Buttons[b], counted, word & Keys.masks[b]);
    }

    // Hidden routing still counts in slot 0 but hands the game zeros.
    for (int i = 0; i < 4; i++) *DirectionCopies[i] = mode == RoutingHidden ? 0 : Directions[i]->slot[0];
    for (int b = 0; b < BindingCount; b++) *ButtonCopies[b] = mode == RoutingHidden ? 0 : Buttons[b]->slot[0];
}
