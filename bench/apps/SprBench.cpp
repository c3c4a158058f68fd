// SPR run headless (no page) through the shell's timer tick at its top speed, 2000, on a
// fake clock. One iteration is one tick that finds one more wall second: the burst of 4000
// steps (2000 simulated seconds, about 67 model sub-steps of 40 000 multiply-adds each) that
// must fit well inside the 200 ms timer period. The counter sim_s_per_cpu_s gives simulated
// seconds per CPU second; holding speed 2000 needs it well above 2000.
#include "bench/apps/HeadlessTick.h"

namespace {

constexpr int kSPR = 6;
constexpr double kTopSpeed = 2000.0;

void BM_SprTickBurstAtSpeed2000(benchmark::State& state)
{
    bench_apps::cHeadlessRun run(kSPR, {"Digester_Response.txt"}, kTopSpeed);
    theApp.m_SPR.Kappa_sp = 70.0;         // the loop has work to do; noise and drift run
    bench_apps::cHeadlessRun::Ticks(state);
}

BENCHMARK(BM_SprTickBurstAtSpeed2000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
