// What every benchmark of a goal shares: a monotonic clock, the thread's and the process's CPU
// clocks, and a ratio measured side by side several times, printed as its median, min and max.
#pragma once
#include <benchmark/benchmark.h>
#include <vector>

double BenchWallMicroseconds();
double BenchThreadCpuMicroseconds();    // the calling thread only
double BenchProcessCpuMicroseconds();   // every thread of the process

double MedianOf(std::vector<double> values);
// Counters name_median, name_min and name_max.
void ReportRatio(benchmark::State& state, const char* name, const std::vector<double>& ratios);
