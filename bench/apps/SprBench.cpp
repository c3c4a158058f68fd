// SPR run headless (no page) through the shell's timer tick at its top speed, 2000, on a
// fake clock. One iteration is one tick that finds one more wall second: the burst of 4000
// steps (2000 simulated seconds, about 67 model sub-steps of 40 000 multiply-adds each) that
// must fit well inside the 200 ms timer period. The counter sim_s_per_cpu_s gives simulated
// seconds per CPU second; holding speed 2000 needs it well above 2000.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "shell/kestrel.h"

namespace {

wall_time_t g_sprNow = 1709632800;
wall_time_t SprFakeNow() { return g_sprNow; }

constexpr int kSPR = 6;
constexpr double kTopSpeed = 2000.0;

void BM_SprTickBurstAtSpeed2000(benchmark::State& state)
{
    const std::filesystem::path oldDir = std::filesystem::current_path();
    char pattern[] = "/tmp/kestrel-bench-spr-XXXXXX";
    const std::filesystem::path dir = mkdtemp(pattern);
    std::filesystem::copy_file(std::filesystem::path(KESTREL_DATA_DIR) / "Digester_Response.txt",
                               dir / "Digester_Response.txt");
    std::filesystem::current_path(dir);
    SetClock(SprFakeNow, UtcTime);
    theApp.SetAppIndex(kSPR);
    theApp.StartApp(false, true);
    theApp.m_dSpeed = kTopSpeed;
    theApp.m_bRunning = true;
    RunTimerTick();                       // the first step
    theApp.m_SPR.Kappa_sp = 70.0;         // the loop has work to do; noise and drift run

    double simulated = 0;
    for (auto _ : state) {
        const double t0 = theApp.m_dTime;
        ++g_sprNow;
        RunTimerTick();
        simulated += theApp.m_dTime - t0;
    }
    state.counters["sim_s_per_cpu_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["sim_s_per_tick"] = simulated / static_cast<double>(state.iterations());

    theApp.m_bRunning = false;
    theApp.SetAppIndex(0);
    SetClock(nullptr);
    std::filesystem::current_path(oldDir);
    std::filesystem::remove_all(dir);
}

BENCHMARK(BM_SprTickBurstAtSpeed2000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
