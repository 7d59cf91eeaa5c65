// The sample data in a scratch folder of its own, made once per benchmark run; the game runs in
// it windowed.
#pragma once
#include <benchmark/benchmark.h>

void EnterDataFolder();
// A second folder of the sample data, where this process never starts the game: the fresh
// processes of the start-up benchmark start there, beside a folder this process holds.
void EnterFreshStartFolder();
// The game started in the data folder, paced and drawn as in play; false, with the benchmark
// skipped, when the kit does not start.
bool StartSampleGame(benchmark::State& state);
// The game started in the data folder on the manual clock (no pacing), drawing with the rasteriser
// switched off; false, with the benchmark skipped, when the kit does not start.
bool StartUnrasterizedGame(benchmark::State& state);
void EndUnrasterizedGame();
