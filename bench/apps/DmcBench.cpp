// DMC run headless (no page) through the shell's timer tick at speed 1000, in AUTO with the
// LP on, on a fake clock. One iteration is one tick that finds one more wall second: 2000
// steps (1000 simulated seconds: one or two controller samples with their LP and about 67
// fine steps of a 2 x 2880 product) that must fit well inside the 200 ms timer period. The
// dTA setpoint swings by 5 every tick, so the ramps bind and the LP corrects at every sample.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "shell/kestrel.h"

namespace {

wall_time_t g_dmcNow = 1709632800;
wall_time_t DmcFakeNow() { return g_dmcNow; }

constexpr int kDMC = 1;

void BM_DmcTickBurstAtSpeed1000(benchmark::State& state)
{
    const std::filesystem::path oldDir = std::filesystem::current_path();
    char pattern[] = "/tmp/kestrel-bench-dmc-XXXXXX";
    const std::filesystem::path dir = mkdtemp(pattern);
    std::filesystem::copy_file(std::filesystem::path(KESTREL_DATA_DIR) / "Column_Response.txt",
                               dir / "Column_Response.txt");
    std::filesystem::current_path(dir);
    SetClock(DmcFakeNow, UtcTime);
    theApp.SetAppIndex(kDMC);
    theApp.StartApp(false, true);
    theApp.m_dSpeed = 1000.0;
    theApp.m_bRunning = true;
    RunTimerTick();   // the first step
    cDMC& d = theApp.m_DMC;
    const double sp0 = d.dTAsp;

    double simulated = 0;
    int corrected = 0;
    for (auto _ : state) {
        d.dTAsp = d.dTAsp > sp0 ? sp0 - 5.0 : sp0 + 5.0;
        const double t0 = theApp.m_dTime;
        ++g_dmcNow;
        RunTimerTick();
        simulated += theApp.m_dTime - t0;
        corrected += d.m_dmc.bLpCorrected ? 1 : 0;
    }
    state.counters["sim_s_per_cpu_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["sim_s_per_tick"] = simulated / static_cast<double>(state.iterations());
    state.counters["lp_corrected_ticks"] = corrected;

    theApp.m_bRunning = false;
    theApp.SetAppIndex(0);
    SetClock(nullptr);
    std::filesystem::current_path(oldDir);
    std::filesystem::remove_all(dir);
}

BENCHMARK(BM_DmcTickBurstAtSpeed1000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
