// Single-loop applications run headless (no page) through the shell's timer tick at speed
// 1000 on a fake clock. One iteration is one tick that finds one more wall second: the burst
// of 2000 steps (1000 simulated seconds) that must fit well inside the 200 ms timer period.
// The counter sim_s_per_cpu_s gives simulated seconds per CPU second.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "shell/kestrel.h"

namespace {

wall_time_t g_now = 1709632800;
wall_time_t FakeNow() { return g_now; }

// A working folder with the response files, the application selected without a page.
struct Headless {
    std::filesystem::path oldDir, dir;
    explicit Headless(int index)
    {
        oldDir = std::filesystem::current_path();
        char pattern[] = "/tmp/kestrel-bench-XXXXXX";
        dir = mkdtemp(pattern);
        for (const char* f : {"Tank_Response.txt", "Compressor_Response.txt"})
            std::filesystem::copy_file(std::filesystem::path(KESTREL_DATA_DIR) / f, dir / f);
        std::filesystem::current_path(dir);
        SetClock(FakeNow, UtcTime);
        theApp.SetAppIndex(index);
        theApp.StartApp(false, true);
        theApp.m_dSpeed = 1000.0;
        theApp.m_bRunning = true;
        RunTimerTick();                               // the first step
    }
    ~Headless()
    {
        theApp.m_bRunning = false;
        theApp.SetAppIndex(0);
        SetClock(nullptr);
        std::filesystem::current_path(oldDir);
        std::filesystem::remove_all(dir);
    }
};

template <class App>
void RunBurst(benchmark::State& state, int index, App& app)
{
    Headless h(index);
    app.setpoint[0] += 5.0;                           // the loops have work to do
    app.dist += 10.0;
    double simulated = 0;
    for (auto _ : state) {
        const double t0 = theApp.m_dTime;
        ++g_now;
        RunTimerTick();
        simulated += theApp.m_dTime - t0;
    }
    state.counters["sim_s_per_cpu_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["sim_s_per_tick"] = simulated / static_cast<double>(state.iterations());
}

void BM_PidTickBurstAtSpeed1000(benchmark::State& state) { RunBurst(state, 2, theApp.m_PID); }
void BM_PiiTickBurstAtSpeed1000(benchmark::State& state) { RunBurst(state, 9, theApp.m_PII); }

BENCHMARK(BM_PidTickBurstAtSpeed1000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PiiTickBurstAtSpeed1000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
