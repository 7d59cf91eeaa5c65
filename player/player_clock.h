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

// Timers that count down on ticks while they have time left.
template <typename T>
inline void CountDownOnTick(T& timer)
{
    if (timer != 0 && IsTick()) timer--;
}
