// DFS, HHO and MTM headless (no page) through the shell's timer tick at speed 1000 on a
// fake clock. One iteration is one tick that finds one more wall second: a burst of 2000
// steps and 1000 network flow programs, which must stay within a tenth of the 200 ms
// timer period. Modes: MANUAL; AUTO with New Control (MTM: its integer program every
// 60 s); AUTO with the DMC; the mean burst and the longest. Also the flow program alone
// per network and one MTM integer program from make_lp to delete_lp.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

#include "BurstStats.h"
#include "HeadlessRun.h"
#include "apps/tank_network/NetworkFlow.h"
#include "plant/PlantElement.h"
#include "shell/kestrel.h"
#include "ThreadCpu.h"

namespace {

wall_time_t g_tankNow = 1709632800;

wall_time_t TankFakeNow() { return g_tankNow; }

enum { kManual, kNewControl, kDmc };

cTankNetworkApp& App(int index)
{
    return index == 14 ? static_cast<cTankNetworkApp&>(theApp.m_DFS)
           : index == 18 ? static_cast<cTankNetworkApp&>(theApp.m_HHO)
                         : theApp.m_MTM;
}

void BM_TankNetworkTick(benchmark::State& state)
{
    const int index = static_cast<int>(state.range(0));
    HeadlessRun run(index, TankFakeNow);
    cTankNetworkApp& a = App(index);
    theApp.m_dSpeed = 1000.0;
    RunTimerTick();
    const int mode = static_cast<int>(state.range(1));
    a.AUTO = mode != kManual;
    a.MANUAL = !a.AUTO;
    a.NewControl = mode == kNewControl;
    a.DMC = mode == kDmc;
    a.S1 = true;

    double simulated = 0, longest = 0;
    for (auto _ : state) {
        const double t0 = theApp.m_dTime, cpu0 = ThreadCpuSeconds();
        ++g_tankNow;
        RunTimerTick();
        longest = std::max(longest, ThreadCpuSeconds() - cpu0);
        simulated += theApp.m_dTime - t0;
    }
    state.counters["sim_s_per_cpu_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    // The mean hides the ticks that hold one more integer program or DMC run: the longest one.
    state.counters["longest_burst_ms"] = 1000.0 * longest;
}

BENCHMARK(BM_TankNetworkTick)
    ->ArgNames({"app", "mode"})
    ->ArgsProduct({{14, 18, 19}, {kManual, kNewControl, kDmc}})
    ->Unit(benchmark::kMillisecond);

void BM_SolveNetworkFlows(benchmark::State& state)
{
    const int index = static_cast<int>(state.range(0));
    HeadlessRun run(index, TankFakeNow);
    cTankNetworkApp& a = App(index);
    for (int n = 1; n <= a.NElements; ++n)
        a.Elements[n]->CalcFlowLimits(a.PlantDt);
    for (auto _ : state)
        benchmark::DoNotOptimize(SolveNetworkFlows(a.Elements, a.NElements, "BENCH"));
}

BENCHMARK(BM_SolveNetworkFlows)->ArgName("app")->Arg(14)->Arg(18)->Arg(19)->Unit(benchmark::kMicrosecond);

void BM_MtmIntegerProgram(benchmark::State& state)
{
    cMTM& m = theApp.m_MTM;
    m.AUTO = true;
    m.NewControl = true;
    for (auto _ : state) {
        m.RunIntegerProgram();
        benchmark::DoNotOptimize(m.LPSolution[0]);
    }
}

BENCHMARK(BM_MtmIntegerProgram)->Unit(benchmark::kMicrosecond);

} // namespace
