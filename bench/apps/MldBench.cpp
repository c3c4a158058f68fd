// MLD headless (no page) through the shell's timer tick on a fake clock. One iteration
// is one tick that finds one more wall second: at speed 100 (the panel's top) or 1000
// (the shell's) a burst of 200 or 2000 steps; the median and the longest burst beside
// the mean. Steady: bed A in automatic, a planning at each of its decision instants.
// Rate 99: DEFAULT CYCLE with the draw just below its reference, the product tank at
// its floor. Flow change: bed B's (case 1) or bed A's (case 3) flow setting changed
// before every controller interval, so that bed's library is rebuilt at each. Also one planning over the
// default ranges (at most 9 x 4^4 candidates).
#include <benchmark/benchmark.h>


#include "BurstStats.h"
#include "HeadlessRun.h"
#include "shell/kestrel.h"

namespace {

wall_time_t g_mldNow = 1709632800;
wall_time_t MldFakeNow() { return g_mldNow; }

// MLD started first time, headless.
struct MldRun {
    HeadlessRun run{20, MldFakeNow};
};

enum { kSteady, kRebuildEveryInterval, kRate99, kRebuildBedA };

void BM_MldTick(benchmark::State& state)
{
    MldRun run;
    cMLD& m = theApp.m_MLD;
    theApp.m_dSpeed = static_cast<double>(state.range(0));
    const int mode = static_cast<int>(state.range(1));
    if (mode == kRate99) {
        theApp.m_bFilter = false;   // DEFAULT CYCLE
        m.Rate = 99.0;
        // Past the tank's run-down to its floor (about 400 s).
        for (int k = 0; k < 600 / static_cast<int>(theApp.m_dSpeed) + 1; ++k) {
            ++g_mldNow;
            RunTimerTick();
        }
    } else {
        m.AutoA = true;
        RunTimerTick();
    }
    const bool drag = mode == kRebuildEveryInterval || mode == kRebuildBedA;
    // Bed B's flow: only its estimator reads its library; bed A's: the planner too.
    double& flow = m.ManualFlow[2][mode == kRebuildBedA ? cMLD::A : cMLD::B];

    double simulated = 0;
    BurstStats bursts;
    for (auto _ : state) {
        const double t0 = theApp.m_dTime;
        bursts.Start();
        if (drag) {
            // A new flow setting before every controller interval of the burst.
            const double end = t0 + theApp.m_dSpeed;
            while (theApp.m_dTime < end) {
                flow = flow == 40.0 ? 41.0 : 40.0;
                theApp.m_dTime += m.CtlInterval;
                m.Step();
            }
            theApp.m_dTime = end;
        }
        ++g_mldNow;
        RunTimerTick();
        bursts.Stop();
        simulated += theApp.m_dTime - t0;
    }
    state.counters["sim_s_per_cpu_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    bursts.Report(state);
}

BENCHMARK(BM_MldTick)
    ->ArgNames({"speed", "case"})
    ->ArgsProduct({{100, 1000}, {kSteady, kRebuildEveryInterval, kRate99, kRebuildBedA}})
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
