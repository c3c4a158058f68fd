#pragma once
// CPU time of one tick's burst, and the median and the longest of a run's bursts:
// a mean hides the ticks that hold a rebuild or a planning.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "ThreadCpu.h"

class BurstStats
{
public:
    void Start() { cpu0 = ThreadCpuSeconds(); }
    void Stop() { bursts.push_back(ThreadCpuSeconds() - cpu0); }
    // Counters "median_burst_ms" and "longest_burst_ms".
    void Report(benchmark::State& state)
    {
        if (bursts.empty())
            return;
        std::sort(bursts.begin(), bursts.end());
        state.counters["median_burst_ms"] = 1000.0 * bursts[bursts.size() / 2];
        state.counters["longest_burst_ms"] = 1000.0 * bursts.back();
    }

private:
    double cpu0 = 0.0;
    std::vector<double> bursts;
};
