// MLD headless (no page) through the shell's timer tick on a fake clock. One iteration
// is one tick that finds one more wall second: at speed 100 (the panel's top) or 1000
// (the shell's) a burst of 200 or 2000 steps. Steady: bed A in automatic, a planning at
// each of its decision instants. Worst case: one bed's library rebuilt at every
// controller interval, as while a flow gauge is dragged. Also one planning over the
// default ranges (at most 9 x 4^4 candidates).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "shell/kestrel.h"

namespace {

wall_time_t g_mldNow = 1709632800;
wall_time_t MldFakeNow() { return g_mldNow; }

struct MldRun {
    std::filesystem::path oldDir, dir;
    MldRun()
    {
        oldDir = std::filesystem::current_path();
        char pattern[] = "/tmp/kestrel-bench-mld-XXXXXX";
        dir = mkdtemp(pattern);
        std::filesystem::current_path(dir);
        SetClock(MldFakeNow, UtcTime);
        theApp.SetAppIndex(20);
        theApp.StartApp(false, true);
        theApp.m_bRunning = true;
    }
    ~MldRun()
    {
        theApp.m_bRunning = false;
        theApp.SetAppIndex(0);
        SetClock(nullptr);
        std::filesystem::current_path(oldDir);
        std::filesystem::remove_all(dir);
    }
};

enum { kSteady, kRebuildEveryInterval };

void BM_MldTick(benchmark::State& state)
{
    MldRun run;
    cMLD& m = theApp.m_MLD;
    theApp.m_dSpeed = static_cast<double>(state.range(0));
    m.AutoA = true;
    RunTimerTick();
    const bool drag = state.range(1) == kRebuildEveryInterval;

    double simulated = 0;
    int plannings = 0;
    for (auto _ : state) {
        const double t0 = theApp.m_dTime;
        if (drag) {
            // A new flow setting before every controller interval of the burst.
            const double end = t0 + theApp.m_dSpeed;
            while (theApp.m_dTime < end) {
                m.ManualFlow[2][cMLD::B] = m.ManualFlow[2][cMLD::B] == 40.0 ? 41.0 : 40.0;
                theApp.m_dTime += m.CtlInterval;
                m.Step();
            }
            theApp.m_dTime = end;
            ++g_mldNow;
            RunTimerTick();
        } else {
            ++g_mldNow;
            RunTimerTick();
        }
        simulated += theApp.m_dTime - t0;
        plannings += m.PlanValid[cMLD::A] || m.NoPlan[cMLD::A] == 99;
    }
    state.counters["sim_s_per_cpu_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_MldTick)
    ->ArgNames({"speed", "case"})
    ->ArgsProduct({{100, 1000}, {kSteady, kRebuildEveryInterval}})
    ->Unit(benchmark::kMillisecond);

void BM_MldPlanning(benchmark::State& state)
{
    MldRun run;
    cMLD& m = theApp.m_MLD;
    theApp.m_dTime = 10.0;
    m.Step();   // both libraries and the tank's working values
    m.InitCycleTables();
    m.Mode[cMLD::A] = 3;
    m.NarrowFirstRange();
    for (auto _ : state) {
        m.PlanAndDecide();
        m.InitCycleTables();
    }
}

BENCHMARK(BM_MldPlanning)->Unit(benchmark::kMillisecond);

} // namespace
