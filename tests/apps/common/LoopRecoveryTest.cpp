// Every PID loop of every application with Ti at 0: the loop in AUTO, near rest, takes Ti 0
// and then its Ti back. While Ti is 0 the loop has no integral action: its output stays a
// number, does not jump when Ti changes and does not bang between its limits; once Ti is
// back the integral action is back. The multi-loop groups (BPL, FFA, SCD) also keep their
// faceplate readouts and SCD its flow demand numbers. Run log lines hold no "nan" or "inf".
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/kestrel.h"
#include "tests/shell/AppLogLine.h"
#include "tests/shell/ShellHarness.h"

namespace {

using shelltest::ShellHarness;

// One loop of an application: the loop, where its entered Ti lives and, where the loop's
// history is not its output (PSH's level loop tracks the blend flow reached), its output.
struct LoopAccess {
    cPidLoop* loop;
    double* ti;
    const double* out = nullptr;
};

struct AppUnderTest {
    const char* code;
    int index;
    int loops;
    LoopAccess (*access)(int k);
    // Loop k in AUTO (with what it needs: its controller selected, its masters' modes).
    void (*prepare)(int k);
};

cMultiLoopPid* GroupOf(int index)
{
    switch (index) {
    case 16: return &theApp.m_BPL.m_group;
    case 17: return &theApp.m_FFA.m_group;
    case 5: return &theApp.m_SCD.m_group;
    default: return nullptr;
    }
}

void GroupLoopInAuto(int index, int k)
{
    cMultiLoopPid& g = *GroupOf(index);
    if (!g.IsAutomatic(k)) {
        g.SelectLoop(k);
        g.RefreshFaceplateValues();
        g.SetLoopMode(kAutoLocal, kManual);
    }
}

// The four-tank rigs and the tank networks: AUTO with every PID loop selected.
void RigPidsInAuto(cFourTankRig& x)
{
    x.bAuto = true;
    x.bManual = x.bDmc = x.bNewC = false;
    for (bool& b : x.bPid) b = true;
}

void NetworkPidsInAuto(cTankNetworkApp& x)
{
    x.AUTO = true;
    x.MANUAL = x.DMC = x.NewControl = false;
    x.LC1 = x.LC2 = true;
}

template <class App> LoopAccess ModelLoops(App& a, int k) { return {&a.pid.loops[k], &a.Ti[k]}; }

const AppUnderTest kApps[] = {
    {"PID", 2, 2, [](int k) { return ModelLoops(theApp.m_PID, k); },
     [](int) { theApp.m_PID.autoMode[0] = theApp.m_PID.autoMode[1] = true; }},
    {"PII", 9, 2, [](int k) { return ModelLoops(theApp.m_PII, k); },
     [](int) { theApp.m_PII.autoMode[0] = theApp.m_PII.autoMode[1] = true; }},
    {"VPC", 3, 2, [](int k) { return ModelLoops(theApp.m_VPC, k); },
     [](int) { theApp.m_VPC.autoMode[0] = theApp.m_VPC.autoMode[1] = true; }},
    {"ALC", 4, 2, [](int k) { return ModelLoops(theApp.m_ALC, k); },
     [](int) {
         theApp.m_ALC.autoMode[0] = theApp.m_ALC.autoMode[1] = true;
         theApp.m_ALC.lcByAlc = false;   // "LC by PID"
     }},
    {"FRP", 11, 1, [](int) { return LoopAccess{&theApp.m_FRP.pid.loops[0], &theApp.m_FRP.Ti}; },
     [](int) { theApp.m_FRP.autoMode = true; }},
    {"PSH", 8, 2,
     [](int k) {
         cPSH& x = theApp.m_PSH;
         return LoopAccess{&x.pid.loops[k], &x.Ti[k], k == 0 ? &x.fsp : &x.Fdil};
     },
     [](int) { theApp.m_PSH.autoMode[0] = theApp.m_PSH.autoMode[1] = true; }},
    {"SPR", 6, 1, [](int) { return LoopAccess{&theApp.m_SPR.pid.loops[0], &theApp.m_SPR.Ti}; },
     [](int) { theApp.m_SPR.autoMode = true; }},
    {"BPL", 16, 6, [](int k) { return LoopAccess{&theApp.m_BPL.m_group.loops[k], &theApp.m_BPL.m_group.Ti[k]}; },
     [](int k) { GroupLoopInAuto(16, k); }},
    {"FFA", 17, 4, [](int k) { return LoopAccess{&theApp.m_FFA.m_group.loops[k], &theApp.m_FFA.m_group.Ti[k]}; },
     [](int k) { GroupLoopInAuto(17, k); }},
    {"SCD", 5, 18, [](int k) { return LoopAccess{&theApp.m_SCD.m_group.loops[k], &theApp.m_SCD.m_group.Ti[k]}; },
     [](int k) { GroupLoopInAuto(5, k); }},
    // LLE's two loops hold the same output: one at a time, as its selector has them.
    {"LLE", 12, 2, [](int k) { return LoopAccess{&theApp.m_LLE.m_pid.loops[k], &theApp.m_LLE.dTi[k]}; },
     [](int k) {
         cLLE& x = theApp.m_LLE;
         x.bAuto = true;
         x.bDmc = false;
         x.bLoop[0] = k == 0;
         x.bLoop[1] = k == 1;
     }},
    {"STR", 13, 2, [](int k) { return LoopAccess{&theApp.m_STR.m_pid.loops[k], &theApp.m_STR.dTi[k]}; },
     [](int) {
         cSTR& x = theApp.m_STR;
         x.bAuto = true;
         x.bDmc = false;
         x.bLoop[0] = x.bLoop[1] = true;
     }},
    {"SRE", 24, 1, [](int) { return LoopAccess{&theApp.m_SRE.m_pid.loops[0], &theApp.m_SRE.dTi[0]}; },
     [](int) {
         cSRE& x = theApp.m_SRE;
         x.bAuto = true;
         x.bDmc = false;
         x.bLoop[0] = true;
     }},
    {"TIS", 15, 2, [](int k) { return LoopAccess{&theApp.m_TIS.pid.loops[k], &theApp.m_TIS.dTi[k]}; },
     [](int) {
         cTIS& x = theApp.m_TIS;
         x.bAuto = true;
         x.bDmc = false;
         x.bLoop1 = x.bLoop2 = true;
     }},
    {"CRA", 21, 3, [](int k) { return LoopAccess{&theApp.m_CRA.pid.loops[k], &theApp.m_CRA.dTi[k]}; },
     [](int) {
         for (bool& b : theApp.m_CRA.bAuto) b = true;
     }},
    {"MED", 22, 4, [](int k) { return LoopAccess{&theApp.m_MED.pid.loops[k], &theApp.m_MED.dTi[k]}; },
     [](int) { RigPidsInAuto(theApp.m_MED); }},
    {"OSP", 23, 4, [](int k) { return LoopAccess{&theApp.m_OSP.pid.loops[k], &theApp.m_OSP.dTi[k]}; },
     [](int) { RigPidsInAuto(theApp.m_OSP); }},
    {"DFS", 14, 2, [](int k) { return ModelLoops(theApp.m_DFS, k); },
     [](int) { NetworkPidsInAuto(theApp.m_DFS); }},
    {"HHO", 18, 2, [](int k) { return ModelLoops(theApp.m_HHO, k); },
     [](int) { NetworkPidsInAuto(theApp.m_HHO); }},
    {"MTM", 19, 2, [](int k) { return ModelLoops(theApp.m_MTM, k); },
     [](int) { NetworkPidsInAuto(theApp.m_MTM); }},
};

struct Case {
    const AppUnderTest* app;
    int loop;
};

std::vector<Case> AllLoops()
{
    std::vector<Case> cases;
    for (const AppUnderTest& a : kApps)
        for (int k = 0; k < a.loops; ++k)
            cases.push_back({&a, k});
    return cases;
}

// Steps for `seconds`; the loop's output after each step into `outputs` (the output as
// the loop last took it, or the application's member).
void StepFor(double seconds, std::vector<double>* outputs = nullptr, const LoopAccess* l = nullptr)
{
    const double end = theApp.m_dTime + seconds;
    while (theApp.m_dTime < end - 1e-9) {
        theApp.m_dTime += theApp.m_dStep;
        theApp.StepApp();
        if (outputs) outputs->push_back(l->out ? *l->out : l->loop->u1);
    }
}

// The output's change per sample after a long constant error, on a copy of the loop as the
// application tuned it: 0 without integral action, Kc T/Ti e with it.
double RampPerSample(const cPidLoop& tuned)
{
    cPidLoop probe = tuned;
    double u = 50.0;
    probe.Track(40.0, u);
    double last = u;
    for (int k = 0; k < 400; ++k) {
        last = u;
        u = probe.Update(41.0, 40.0, u);
    }
    return u - last;
}

double LargestJump(const std::vector<double>& v, std::size_t from, std::size_t to)
{
    double jump = 0.0;
    for (std::size_t i = from + 1; i < to && i < v.size(); ++i)
        jump = std::max(jump, std::fabs(v[i] - v[i - 1]));
    return jump;
}

// The group's outputs, histories and faceplate readouts of loop k are numbers.
void ExpectGroupNumbers(cMultiLoopPid& g, int k, const char* when)
{
    for (int j = 0; j < g.nLoops; ++j) {
        EXPECT_TRUE(std::isfinite(g.outNow[j])) << when << ", loop " << j;
        EXPECT_TRUE(std::isfinite(*g.bind[j].out)) << when << ", loop " << j;
        EXPECT_TRUE(std::isfinite(g.loops[j].u1) && std::isfinite(g.loops[j].u2)) << when << ", loop " << j;
    }
    g.SelectLoop(k);
    g.RefreshFaceplateValues();
    double record[32] = {};
    g.FillFaceplateReadouts(record);
    for (int slot = 13; slot <= 19; ++slot)
        EXPECT_TRUE(std::isfinite(record[slot])) << when << ", readout " << slot;
}

class TiZero : public testing::TestWithParam<Case> {
protected:
    ShellHarness h{false};
};

TEST_P(TiZero, NoIntegralActionWhileZeroAndBackAfter)
{
    const AppUnderTest& a = *GetParam().app;
    const int k = GetParam().loop;
    for (const auto& file : std::filesystem::directory_iterator(shelltest::DataDir()))
        ShellHarness::CopyData(file.path().filename().string());
    theApp.m_nApp = a.index;
    theApp.StartApp(false, true);
    a.prepare(k);
    const LoopAccess l = a.access(k);
    const double ti = *l.ti;
    ASSERT_GT(ti, 0.0) << "the loop starts with integral action";

    // Near rest in AUTO, then Ti 0, then Ti back.
    std::vector<double> u;
    StepFor(600.0);
    StepFor(300.0, &u, &l);
    const std::size_t zeroFrom = u.size();
    const double before = u.back();
    const double normalJump = LargestJump(u, 0, zeroFrom);
    *l.ti = 0.0;
    StepFor(300.0, &u, &l);
    ASSERT_EQ(l.loop->Ti, 0.0) << "the tuning took effect";
    const double rounding = 1e-12 * (1 + std::fabs(l.loop->Kc));
    EXPECT_NEAR(RampPerSample(*l.loop), 0.0, rounding) << "no integral action";
    const std::size_t backFrom = u.size();
    *l.ti = ti;
    StepFor(60.0, &u, &l);
    ASSERT_EQ(l.loop->Ti, ti);
    EXPECT_GT(RampPerSample(*l.loop) * (l.loop->Kc > 0 ? 1 : -1), 1e3 * rounding) << "integral action is back";

    for (double v : u)
        ASSERT_TRUE(std::isfinite(v));
    // No jump and no bang-bang: while Ti is 0 and when it comes back, the output moves no
    // more from one step to the next than it did near rest with its tuning (P and D act on
    // the same small deviations, less the integral action), give or take 5 % of its value.
    const double allowed = 2 * normalJump + 0.05 * (1 + std::fabs(before));
    EXPECT_LE(LargestJump(u, zeroFrom - 1, backFrom), allowed) << "Ti 0; output before " << before;
    EXPECT_LE(LargestJump(u, backFrom - 1, u.size()), allowed) << "Ti back; output before " << before;

    if (cMultiLoopPid* g = GroupOf(a.index)) {
        ExpectGroupNumbers(*g, k, "Ti back");
        EXPECT_TRUE(std::isfinite(theApp.m_SCD.Fss));
    }
    const std::string line = shelltest::LogLineOf(a.index);
    EXPECT_EQ(line.find("nan"), std::string::npos) << line;
    EXPECT_EQ(line.find("inf"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(EveryApplication, TiZero, testing::ValuesIn(AllLoops()), [](const auto& info) {
    return std::string(info.param.app->code) + "_loop" + std::to_string(info.param.loop);
});

} // namespace
