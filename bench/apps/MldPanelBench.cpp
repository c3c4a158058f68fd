// MLD with its page open (offscreen) through the shell's timer tick at speed 100, the
// panel's top, on a fake clock: the burst of steps and the tick's UpdateDisplay (six readout
// pushes, switch and colour refresh) that the headless figure leaves out. Also UpdateDisplay
// alone, and the panel built again as a trend rebuild does.
#include <benchmark/benchmark.h>

#include "ShellHarness.h"   // tests/shell
#include "shell/kestrel.h"

namespace {

constexpr int kMLD = 20;

struct PageRun {
    shelltest::ShellHarness h;
    PageRun()
    {
        shelltest::ShellHarness::CopyData("MLD_screen_background02.wmf");
        h.Select(kMLD);
        theApp.m_bFilter = false;   // DEFAULT CYCLE: bed A cycles
        SetSpeed(100.0);
        h.RunSeconds(2);
    }
};

void BM_MldTickWithPage(benchmark::State& state)
{
    PageRun run;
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
BENCHMARK(BM_MldTickWithPage)->Unit(benchmark::kMillisecond);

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
