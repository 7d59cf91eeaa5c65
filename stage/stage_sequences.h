// The stage frame's end sequences and extra-mode clocks, run from its countdown step.
#pragma once

void RunStageClearSequence();
void RunBossDefeatSequence();
void RunPlayerDefeatSequence();
void RunExtraModeClocks();
// The music at remaining / length of the setting's volume.
void FadeStageBgm(int remaining, int length);
// A player held hovering by a script lands or falls free again.
void ReleaseHeldPlayer();
