// One KAL controller sample alone (its tick burst is in AppsBench.cpp): 3 x 24 x 40
// transitions of the estimator's model for the step responses, the model and gain build,
// and the LP, in AUTO with the LP correction on and a setpoint to reach.
#include <benchmark/benchmark.h>

#include "shell/kestrel.h"

namespace {

void BM_KalControllerSample(benchmark::State& state)
{
    cKAL& k = theApp.m_KAL;
    k.Start(false, true);
    theApp.m_bFirstStep = true;
    theApp.m_dTime = 10.0;
    k.Step();   // the linearisations and the move history's start
    k.dCsp = 1.3;
    for (auto _ : state)
        k.ControllerSample();
}

BENCHMARK(BM_KalControllerSample)->Unit(benchmark::kMicrosecond);

} // namespace
