// KAL run headless (no page) through the shell's timer tick at its top speed, 2000, in AUTO
// with the LP correction on, on a fake clock: one iteration is one tick that finds one more
// wall second (200 steps of 10 s, 133 fine steps of plant and filter, three or four
// controller samples). And one controller sample alone: 3 x 24 x 40 transitions of the
// estimator's model, the model and gain build, and the LP.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "shell/kestrel.h"

namespace {

wall_time_t g_kalNow = 1709424000;   // a Sunday midnight (UTC)
wall_time_t KalFakeNow() { return g_kalNow; }

constexpr int kKAL = 7;

struct KalRun {
    std::filesystem::path oldDir, dir;
    KalRun()
    {
        oldDir = std::filesystem::current_path();
        char pattern[] = "/tmp/kestrel-bench-kal-XXXXXX";
        dir = mkdtemp(pattern);
        std::filesystem::current_path(dir);
        SetClock(KalFakeNow, UtcTime);
        theApp.SetAppIndex(kKAL);
        theApp.StartApp(false, true);
        theApp.m_dSpeed = 2000.0;
        theApp.m_bRunning = true;
        RunTimerTick();
        theApp.m_KAL.dCsp = 1.3;   // the controller has work to do
    }
    ~KalRun()
    {
        theApp.m_bRunning = false;
        theApp.SetAppIndex(0);
        SetClock(nullptr);
        std::filesystem::current_path(oldDir);
        std::filesystem::remove_all(dir);
    }
};

void BM_KalTickBurstAtSpeed2000(benchmark::State& state)
{
    KalRun run;
    double simulated = 0;
    for (auto _ : state) {
        const double t0 = theApp.m_dTime;
        ++g_kalNow;
        RunTimerTick();
        simulated += theApp.m_dTime - t0;
    }
    state.counters["sim_s_per_cpu_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["sim_s_per_tick"] = simulated / static_cast<double>(state.iterations());
}

void BM_KalControllerSample(benchmark::State& state)
{
    KalRun run;
    for (auto _ : state)
        theApp.m_KAL.ControllerSample();
}

BENCHMARK(BM_KalTickBurstAtSpeed2000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_KalControllerSample)->Unit(benchmark::kMicrosecond);

} // namespace
