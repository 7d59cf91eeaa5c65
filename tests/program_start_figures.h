// The figures a test program's earlier tests may have left behind, set back to what a program
// starts with, for the fixtures that start the game without going through the title.
#pragma once
#include "core/run_state.h"
#include "player/player.h"
#include "stage/story/story.h"

inline void ResetProgramStartFigures()
{
    // The extent the message window grows from at its first page, and the gauge a new game's
    // stage start fills when empty.
    MessageRows = MessageColumns = MessageRowsBefore = MessageColumnsBefore = 0;
    SkillGauge = 0;
    // Run figures only the title sets, which a retry or an extra-mode start keeps: the points
    // the HUD shows and the hints switch.
    PointTotal = 0;
    HintsEnabled = 0;
}
