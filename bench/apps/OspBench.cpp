// One OSP schedule computation alone (its tick burst, New in AUTO at speed 1000, is the OSP
// row of AppsBench.cpp): 500 candidates of up to 80 one-second steps of the rig's model, four
// square roots each. The counter model_steps_per_s gives the prediction's rate. The levels
// are the same at every computation, not those the last one predicted, so nothing is taken
// on from it (the tick case has that).
#include <benchmark/benchmark.h>

#include "apps/dmc_process/OspScheduler.h"

namespace {

void BM_OspScheduleComputation(benchmark::State& state)
{
    // Levels near the middle, setpoints apart: most candidates run their four periods.
    const double L[4] = {50, 50, 48.5451, 50}, Lsp[4] = {60, 40, 40, 55};
    const double W[4] = {7, 18, 20, 7};
    const double Lmin[4] = {0, 0, 0, 0}, Lmax[4] = {100, 100, 100, 100};
    const cOspRig rig;
    cOspScheduler s;
    s.Compute(rig, {L, Lsp, W, Lmin, Lmax}, 1765000000u);
    const auto steps0 = s.nModelSteps;
    for (auto _ : state) {
        s.Compute(rig, {L, Lsp, W, Lmin, Lmax}, 0u);
        benchmark::DoNotOptimize(s.dEend);
    }
    state.counters["model_steps_per_s"] =
        benchmark::Counter(static_cast<double>(s.nModelSteps - steps0), benchmark::Counter::kIsRate);
    state.counters["model_steps_per_computation"] =
        static_cast<double>(s.nModelSteps - steps0) / static_cast<double>(state.iterations());
}

BENCHMARK(BM_OspScheduleComputation)->Unit(benchmark::kMicrosecond);

} // namespace
