// The start-up benchmark times fresh processes of the benchmark program itself: started with this
// switch and the number of a pipe's write end, the program starts the game, runs its first frame,
// reports into the pipe and ends, instead of running benchmarks.
#pragma once

inline const char* const StartUpProbeSwitch = "--start-up-probe";

// The program's exit status.
int RunStartUpProbe(const char* writeEnd);
