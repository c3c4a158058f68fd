// MLD through the shell's timer tick at speed 100, the panel's top, on a fake clock, bed A in
// its default cycle: one tick's burst with the page open (offscreen; the steps and the tick's
// UpdateDisplay: six readout pushes, switch and colour refresh) beside the same burst
// headless (no page). Also one UpdateDisplay alone with every switch redrawn, and the
// burst at 1000 with bed A's window open, and with both beds' windows and the model view
// open beside none (median and longest burst).
#include <benchmark/benchmark.h>

#include "BurstStats.h"
#include "ShellHarness.h"   // tests/shell
#include "apps/hybrid/MLD_Callbacks.h"
#include "shell/kestrel.h"

namespace {

constexpr int kMLD = 20;

struct PageRun {
    shelltest::ShellHarness h;
    explicit PageRun(bool page = true)
    {
        shelltest::ShellHarness::CopyData("MLD_screen_background02.wmf");
        if (page) {
            h.Select(kMLD);
        } else {
            theApp.SetAppIndex(kMLD);
            theApp.StartApp(false, true);
            theApp.m_bRunning = true;
        }
        theApp.m_bFilter = false;   // DEFAULT CYCLE: bed A cycles
        SetSpeed(100.0);
        h.RunSeconds(2);
    }
};

// Argument 1: the page open; 0: headless.
void BM_MldTick(benchmark::State& state)
{
    PageRun run(state.range(0) != 0);
    double simulated = 0;
    for (auto _ : state) {
        const double t0 = theApp.m_dTime;
        run.h.Advance(1);
        run.h.Tick();
        simulated += theApp.m_dTime - t0;
    }
    state.counters["sim_s_per_cpu_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["sim_s_per_tick"] = simulated / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MldTick)->ArgName("page")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One tick's burst at the shell's top speed, after one tick to settle (median and longest).
void TopSpeedBursts(PageRun& run, benchmark::State& state)
{
    SetSpeed(1000.0);
    run.h.Advance(1);
    run.h.Tick();
    BurstStats bursts;
    for (auto _ : state) {
        run.h.Advance(1);
        bursts.Start();
        run.h.Tick();
        bursts.Stop();
    }
    bursts.Report(state);
}

// The shell's top speed with bed A's element window open (element 2, "Ads1").
void BM_MldTickBedAWindow(benchmark::State& state)
{
    PageRun run;
    cMLD& m = theApp.m_MLD;
    m.ShowElementDialog(2);
    TopSpeedBursts(run, state);
    m.CloseElementDialog(2);
}
BENCHMARK(BM_MldTickBedAWindow)->Unit(benchmark::kMillisecond);

// The shell's top speed, bed A in its default cycle, with no window open (0) or with both
// beds' element windows and the model view open (1): what the open windows cost is showing
// their values once per tick, never a step of the plant.
void BM_MldTickWindows(benchmark::State& state)
{
    PageRun run;
    cMLD& m = theApp.m_MLD;
    const bool windows = state.range(0) != 0;
    if (windows) {
        mld::Shell::OnModelView(m.hPanel, 0, 1, 0);
        m.ShowElementDialog(2);
        m.ShowElementDialog(3);
    }
    TopSpeedBursts(run, state);
    m.Glue().CloseAllWindows();
}
BENCHMARK(BM_MldTickWindows)->ArgName("windows")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MldUpdateDisplay(benchmark::State& state)
{
    PageRun run;
    for (auto _ : state) {
        theApp.m_MLD.ValvesChanged = true;
        theApp.m_MLD.ValveStatesChanged = true;
        theApp.m_MLD.UpdateDisplay();
    }
}
BENCHMARK(BM_MldUpdateDisplay)->Unit(benchmark::kMicrosecond);

}  // namespace
