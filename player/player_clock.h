// The frame rules every player step shares: ticks, slow motion and the running special state.
#pragma once
#include "core/core.h"
#include "player/player.h"

// Frame-counted rules act on ticks only: every frame at normal speed, one in four in slow motion.
inline bool IsTick()
{
    return SlowMotionPhase == 0;
}

// A frame of slow motion applies a velocity once instead of four times.
inline bool IsSlowed()
{
    return SlowMotion > 0;
}

inline bool SpecialStateIs(SpecialStateKind kind)
{
    return SpecialState.active && SpecialState.type == kind;
}

// Dashes cost no meter in the red ghost's, the green fairy's and the yin-yang orb's special states.
inline bool DashIsFree()
{
    return SpecialStateIs(SpecialKindRedGhost) || SpecialStateIs(SpecialKindGreenFairy) ||
           SpecialStateIs(SpecialKindYinYangOrb);
}

// A dash may start while the dashes since the last standing are below the limit (two in the red
// fuzzball's special state) and the meter holds a whole hundred or the dash is free.
inline bool DashAffordable(const PlayerRecord& p)
{
    int limit = SpecialStateIs(SpecialKindRedFuzzball) ? 2 : 1;
    return p.airDashCount < limit && (PlayerMeter >= 100 || DashIsFree());
}

// The free states and the dash start one on the press of its button.
inline bool DashPressAllowed(const PlayerRecord& p)
{
    return GameInputButton3 == 1 && DashAffordable(p);
}

// A velocity damping factor acts once per quarter step: four times a frame, once in slow motion.
inline float Damped(float value, float factor)
{
    int steps = IsSlowed() ? 1 : 4;
    for (int i = 0; i < steps; i++) value *= factor;
    return value;
}

// An input copy counts the frames it has been held: 1 on its press frame.
inline bool Held(int counter)
{
    return counter >= 1;
}

// Timers that count down on ticks while they have time left.
template <typename T>
inline void CountDownOnTick(T& timer)
{
    if (timer != 0 && IsTick()) timer--;
}

// Histories of quarter steps. Normal speed: the four newest entries take the current value and
// every older group of four takes the entry just before it, so the history covers length / 4
// frames. Slow motion: one entry per frame.
template <typename T, typename V>
inline void ShiftQuarterStepHistory(T* history, int length, V current)
{
    if (!IsSlowed()) {
        for (int group = length / 4 - 1; group >= 1; group--) {
            T older = history[4 * group - 1];
            for (int i = 0; i < 4; i++) history[4 * group + i] = older;
        }
        for (int i = 0; i < 4; i++) history[i] = (T)current;
    } else {
        for (int i = length - 1; i >= 1; i--) history[i] = history[i - 1];
        history[0] = (T)current;
    }
}
