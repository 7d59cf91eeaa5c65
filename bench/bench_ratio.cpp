#include "bench/bench_ratio.h"
#include <time.h>
#include <algorithm>
#include <string>

static double MicrosecondsOf(clockid_t clock)
{
    struct timespec now;
    clock_gettime(clock, &now);
    return (double)now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

double BenchWallMicroseconds()
{
    return MicrosecondsOf(CLOCK_MONOTONIC);
}

double BenchThreadCpuMicroseconds()
{
    return MicrosecondsOf(CLOCK_THREAD_CPUTIME_ID);
}

double BenchProcessCpuMicroseconds()
{
    return MicrosecondsOf(CLOCK_PROCESS_CPUTIME_ID);
}

double MedianOf(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void ReportRatio(benchmark::State& state, const char* name, const std::vector<double>& ratios)
{
    if (ratios.empty()) return;
    std::string base = name;
    state.counters[base + "_median"] = MedianOf(ratios);
    state.counters[base + "_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters[base + "_max"] = *std::max_element(ratios.begin(), ratios.end());
}
