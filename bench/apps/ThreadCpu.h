#pragma once
// CPU time of the calling thread, s: one tick's burst measured apart from the benchmark's mean.
#include <ctime>

inline double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}
