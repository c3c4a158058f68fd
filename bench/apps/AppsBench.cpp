// Every application run headless (no page) through the shell's timer tick at its top speed
// (the speed slider's upper end; SCD, which has no speed slider, at its own speed) on a fake
// clock. One iteration is one tick that finds one more wall second: the burst of steps that
// must fit well inside the 200 ms timer period. The counter sim_s_per_cpu_s gives simulated
// seconds per CPU second; sim_s_per_tick the simulated seconds of one burst; median_burst_ms
// and longest_burst_ms the CPU time of the median and the longest tick (a tick holding one
// more LP or schedule computation).
// BM_CatchUpAfterStall: the ticks that make up a stall of the timer, each burst alone.
#include <benchmark/benchmark.h>

#include <string>

#include "shell/kestrel.h"
#include "BurstStats.h"
#include "HeadlessRun.h"
#include "ThreadCpu.h"

namespace {

wall_time_t g_now = 1709632800;
wall_time_t FakeNow() { return g_now; }

// A practical in AUTO with its DMC selected, the LP on, logging every logInterval s.
template <class App>
void PracticalWork(App& x, int dmcPosition, double logInterval, int horizon = 1)
{
    x.nM = horizon;
    x.bAuto = true;
    x.Select(App::Table(), dmcPosition);
    x.m_dmc.bLpOff = false;
    theApp.m_dLogInterval = logInterval;
    theApp.m_bLogging = true;
    theApp.OpenRunLog();
}

struct AppCase {
    const char* code;
    int index;
    double topSpeed;             // 0: the application's own speed
    void (*giveWork)();          // a setpoint step, so the loops have work to do
};

// MED's DMC in AUTO with the LP on; the model-error detection re-runs the rig every model step.
void MedDmcConstrained()
{
    cMED& m = theApp.m_MED;
    m.bAuto = m.bDmc = true;
    m.bManual = false;
    m.m_dmc.bLpOff = false;
}

const AppCase kApps[] = {
    // The dTA setpoint step is larger than one sample's ramp: the LP corrects the first moves.
    {"DMC", 1, 1000, [] { theApp.m_DMC.dTAsp += 5.0; }},
    {"DMC M 3", 1, 1000, [] { theApp.m_DMC.dTAsp += 5.0; theApp.m_DMC.nMSet = 3; }},
    {"PID", 2, 1000, [] { theApp.m_PID.setpoint[0] += 5.0; theApp.m_PID.dist += 10.0; }},
    {"VPC", 3, 1000, nullptr},
    {"ALC", 4, 1000, nullptr},
    {"SCD", 5, 0, nullptr},
    {"SPR", 6, 2000, [] { theApp.m_SPR.Kappa_sp = 70.0; }},
    {"PSH", 8, 100, nullptr},
    {"PII", 9, 1000, [] { theApp.m_PII.setpoint[0] += 5.0; theApp.m_PII.dist += 10.0; }},
    {"RTD", 10, 1000, nullptr},
    {"FRP", 11, 100, nullptr},
    {"TIS", 15, 1000, [] { cTIS& t = theApp.m_TIS; t.bAuto = t.bDmc = true; t.bLoop1 = false; t.nM = 3; t.dC2sp = 65.0; t.dVS1Ramp = 3.0; }},
    {"BPL", 16, 1000, nullptr},
    {"FFA", 17, 1000, nullptr},
    {"CRA", 21, 1000, [] { cCRA& c = theApp.m_CRA; c.bAuto[0] = c.bAuto[1] = true; c.dPHtop = 7.05; c.dPHbot = 7.1; }},
    {"KAL", 7, 2000, [] { theApp.m_KAL.dCsp = 1.3; }},
    {"KAL M 3", 7, 2000, [] { theApp.m_KAL.dCsp = 1.3; theApp.m_KAL.nMSet = 3; }},
    {"MED", 22, 50, &MedDmcConstrained},
    {"MED/speed 1000", 22, 1000, &MedDmcConstrained},
    // The practicals in AUTO with the DMC, the LP on and LOG on (every 5 simulated s).
    {"LLE", 12, 1000, [] { PracticalWork(theApp.m_LLE, 2, 5.0); theApp.m_LLE.dHupsp = 45.0; }},
    {"STR", 13, 1000, [] { PracticalWork(theApp.m_STR, 3, 10.0); theApp.m_STR.dL1sp = 65.0; }},
    {"SRE", 24, 1000, [] { PracticalWork(theApp.m_SRE, 1, 5.0); theApp.m_SRE.dF5sp = 60.0; }},
    {"SRE dt 1", 24, 1000, [] { PracticalWork(theApp.m_SRE, 1, 5.0); theApp.m_SRE.dF5sp = 60.0; theApp.m_SRE.dT = 1.0; }},
    // The worst the dialogs allow: the shortest interval (1 s) and the longest horizon (3).
    {"LLE M 3", 12, 1000, [] { PracticalWork(theApp.m_LLE, 2, 5.0, 3); theApp.m_LLE.dHupsp = 45.0; }},
    {"STR dt 1", 13, 1000, [] { PracticalWork(theApp.m_STR, 3, 10.0); theApp.m_STR.dL1sp = 65.0; theApp.m_STR.dT = 1.0; }},
    {"STR dt 1 M 3", 13, 1000, [] { PracticalWork(theApp.m_STR, 3, 10.0, 3); theApp.m_STR.dL1sp = 65.0; theApp.m_STR.dT = 1.0; }},
    {"SRE dt 1 M 3", 24, 1000, [] { PracticalWork(theApp.m_SRE, 1, 5.0, 3); theApp.m_SRE.dF5sp = 60.0; theApp.m_SRE.dT = 1.0; }},
    // OSP's New in AUTO: one schedule computation every 20 simulated seconds.
    {"OSP", 23, 1000, [] { cOSP& o = theApp.m_OSP; o.bAuto = o.bNewC = true; o.bManual = false; o.dLsp[0] = 70.0; o.dLsp[3] = 30.0; }},
};

// The application headless with every data file, at its top speed, run to its first step and
// given its work.
struct AppRun {
    explicit AppRun(const AppCase& c) : run(c.index, FakeNow, KESTREL_DATA_DIR)
    {
        if (c.topSpeed > 0) theApp.m_dSpeed = c.topSpeed;
        RunTimerTick();   // the first step
        if (c.giveWork) c.giveWork();
    }
    HeadlessRun run;
};

void TickBurst(benchmark::State& state, const AppCase& c)
{
    AppRun run(c);
    BurstStats bursts;
    double simulated = 0;
    for (auto _ : state) {
        const double t0 = theApp.m_dTime;
        ++g_now;
        bursts.Start();
        RunTimerTick();
        bursts.Stop();
        simulated += theApp.m_dTime - t0;
    }
    bursts.Report(state);
    state.counters["sim_s_per_cpu_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["sim_s_per_tick"] = simulated / static_cast<double>(state.iterations());
    state.counters["speed"] = theApp.m_dSpeed;
}

// One iteration is a stall of the timer for kStall wall seconds and the ticks that follow
// within the same second until simulated time has caught up: the bursts of those ticks.
void CatchUpBurst(benchmark::State& state, const AppCase& c)
{
    constexpr int kStall = 6;
    AppRun run(c);
    BurstStats bursts;
    double ticks = 0;
    for (auto _ : state) {
        g_now += kStall;
        for (int k = 0; k < 2 * kStall; ++k) {
            bursts.Start();
            RunTimerTick();
            bursts.Stop();
            ++ticks;
            if (static_cast<double>(g_now - theApp.m_tPaceStart) * theApp.m_dSpeed < theApp.m_dTime) break;
        }
    }
    bursts.Report(state);
    state.counters["ticks_per_stall"] = ticks / static_cast<double>(state.iterations());
}

// The heaviest ticks: a catch-up tick holds no more than one of them.
const char* const kCatchUpCases[] = {"OSP", "STR dt 1 M 3", "MED/speed 1000"};

const bool g_registered = [] {
    for (const AppCase& c : kApps)
        if (FindAppRow(c.index))
            benchmark::RegisterBenchmark((std::string("BM_TickBurstAtTopSpeed/") + c.code).c_str(),
                                         [&c](benchmark::State& s) { TickBurst(s, c); })
                ->Unit(benchmark::kMillisecond)
                ->MinTime(1.0);
    for (const char* code : kCatchUpCases)
        for (const AppCase& c : kApps)
            if (std::string(c.code) == code && FindAppRow(c.index))
                benchmark::RegisterBenchmark((std::string("BM_CatchUpAfterStall/") + c.code).c_str(),
                                             [&c](benchmark::State& s) { CatchUpBurst(s, c); })
                    ->Unit(benchmark::kMillisecond)
                    ->MinTime(1.0);
    return true;
}();

} // namespace

BENCHMARK_MAIN();
