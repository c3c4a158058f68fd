// TIS run headless through the shell's timer tick at speed 1000: DMC in AUTO with the LP on
// and control horizon 3, a setpoint change pending, so each burst of 1000 simulated seconds
// holds 25 LPs, 250 fine steps (2 x 300 products each) and 500 PID passes.
#include "bench/apps/HeadlessTick.h"

namespace {

void BM_TisTickBurstAtSpeed1000(benchmark::State& state)
{
    bench_apps::cHeadlessRun run(15, {}, 1000.0);
    cTIS& t = theApp.m_TIS;
    t.bAuto = true;
    t.bDmc = true;
    t.bLoop1 = t.bLoop2 = false;
    t.nM = 3;
    t.dC2sp = 65.0;
    t.dVS1Ramp = 3.0;   // the LP has something to correct
    bench_apps::cHeadlessRun::Ticks(state);
}

BENCHMARK(BM_TisTickBurstAtSpeed1000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
