// Single-loop applications run headless (no page) through the shell's timer tick at speed
// 1000 on a fake clock. One iteration is one tick that finds one more wall second: the burst
// of 2000 steps (1000 simulated seconds) that must fit well inside the 200 ms timer period.
// The counter sim_s_per_cpu_s gives simulated seconds per CPU second.
#include "bench/apps/HeadlessTick.h"

namespace {

template <class App>
void RunBurst(benchmark::State& state, int index, App& app)
{
    bench_apps::cHeadlessRun run(index, {"Tank_Response.txt", "Compressor_Response.txt"}, 1000.0);
    app.setpoint[0] += 5.0;                           // the loops have work to do
    app.dist += 10.0;
    bench_apps::cHeadlessRun::Ticks(state);
}

void BM_PidTickBurstAtSpeed1000(benchmark::State& state) { RunBurst(state, 2, theApp.m_PID); }
void BM_PiiTickBurstAtSpeed1000(benchmark::State& state) { RunBurst(state, 9, theApp.m_PII); }

BENCHMARK(BM_PidTickBurstAtSpeed1000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PiiTickBurstAtSpeed1000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
