// What every benchmark of a goal shares: the thread's and the process's CPU clocks (the wall clock
// is support/wall_clock.h), the unit of the drawing goals, and a ratio measured side by side
// several times, printed as its median, min and max.
#pragma once
#include <benchmark/benchmark.h>
#include <vector>

constexpr double FrameBudgetMicroseconds = 1e6 / 60;   // one frame at 60 per second

double BenchThreadCpuMicroseconds();    // the calling thread only
double BenchProcessCpuMicroseconds();   // every thread of the process

double MedianOf(std::vector<double> values);
// Counters name_median, name_min and name_max.
void ReportRatio(benchmark::State& state, const char* name, const std::vector<double>& ratios);
// Frame times of a logic bench (µs, any order): counters median_us, p99_us, worst_us and their
// shares of the 1 ms a boss fight's whole logic may take, median and worst frame alike.
void ReportLogicFrames(benchmark::State& state, std::vector<double> times);
// The median time of a plain full-screen copy drawn as a sprite (the unit of the drawing goals),
// over the given number of copies, each ending with a one-pixel read-back; the kit must be started.
double CopyPassMicroseconds(int copies);
