// What the core's main loop and result tally call in the scenes above it: one frame of each scene,
// the result screen and its grading, and whether the pause menu holds the game. The scenes
// (frontend/) define them.
#pragma once
#include <cstdint>
#include "core/core.h"

// Scene handlers, one call per frame of their scene (inside the pause menu for the two that take
// a flag).
void RunTitleScene();
void RunLeaveStageScene();
void RunEndingScene();
void RunStaffRollScene();
void RunOpeningScene();
void RunFinalScoreScene();
void RunExtraMenuScene();
void RunRecordsScene();
void RunOptionsScene(int insidePauseMenu);
void RunKeyConfigScene(int insidePauseMenu);
void RunExtraResultScene();
void RunExtraRunResultScene();
void RunExtraRecordsScene();
void RunGalleryScene();
// Set while the pause menu holds the game.
extern uint8_t PauseMenuOpen;

// The result screen over the frozen stage picture.
void DrawStageResult();
// Grades item 0..9 of the stage just played (StageNumber) 0..3; with store set it also writes the
// item's points and keeps a better raw figure as the row's best. Items outside 0..9 grade 0.
uint8_t EvaluateScoreItem(StageRecordRow& row, int item, bool store);
