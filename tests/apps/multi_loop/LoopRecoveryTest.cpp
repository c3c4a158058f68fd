// Every loop of BPL, FFA and SCD recovers from Ti at 0: while Ti is 0 and after it is raised
// again, no output, history, faceplate readout or run-log field holds a value that is not a
// number (SCD's flow demand Fss among them).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/apps/multi_loop/MultiLoopTestSupport.h"
#include "tests/shell/ShellHarness.h"

namespace {

using shelltest::ShellHarness;

// Describes one application, with function pointers so that a single parametrised test can start,
// step, inspect and log any of the three.
struct AppUnderTest {
    const char* name;
    int index;
    const char* data;
    int loops;
    cMultiLoopPid& (*group)();
    void (*start)();
    void (*stepTo)(double t);
    void (*printLine)(FILE* log);
};

// Loop counts 6, 4 and 18 give 28 cases, one for each loop.
const AppUnderTest kApps[] = {
    {"BPL", 16, "Boiler_Response.txt", 6, [] () -> cMultiLoopPid& { return theApp.m_BPL.m_group; },
     [] { theApp.m_BPL.Start(false, true); }, [](double t) { multiloop_test::StepTo(theApp.m_BPL, t); },
     [](FILE* f) { theApp.m_BPL.PrintLine(f); }},
    {"FFA", 17, "Furnace_Response.txt", 4, [] () -> cMultiLoopPid& { return theApp.m_FFA.m_group; },
     [] { theApp.m_FFA.Start(false, true); }, [](double t) { multiloop_test::StepTo(theApp.m_FFA, t); },
     [](FILE* f) { theApp.m_FFA.PrintLine(f); }},
    {"SCD", 5, "Tank_Response.txt", 18, [] () -> cMultiLoopPid& { return theApp.m_SCD.m_group; },
     [] { theApp.m_SCD.Start(false, true); }, [](double t) { multiloop_test::StepTo(theApp.m_SCD, t); },
     [](FILE* f) { theApp.m_SCD.PrintLine(f); }},
};

struct Case {
    const AppUnderTest* app;
    int loop;
};

// Builds one case for each (application, loop) pair, in table order.
std::vector<Case> AllLoops()
{
    std::vector<Case> cases;
    for (const AppUnderTest& a : kApps)
        for (int k = 0; k < a.loops; ++k)
            cases.push_back({&a, k});
    return cases;
}

// Everything the group holds or writes, and the faceplate's readouts of the loop, are numbers.
void ExpectNumbers(cMultiLoopPid& g, int k, const char* when)
{
    // Every loop in the group is checked, not just loop k, together with the bound output and the
    // u1 and u2 history.
    for (int j = 0; j < g.nLoops; ++j) {
        EXPECT_TRUE(std::isfinite(g.outNow[j])) << when << ", loop " << j;
        EXPECT_TRUE(std::isfinite(*g.bind[j].out)) << when << ", loop " << j;
        EXPECT_TRUE(std::isfinite(g.loops[j].u1) && std::isfinite(g.loops[j].u2)) << when << ", loop " << j;
    }
    // Selecting and refreshing first makes readout slots 13..19 those of loop k.
    g.SelectLoop(k);
    g.RefreshFaceplateValues();
    double record[32] = {};
    g.FillFaceplateReadouts(record);
    for (int slot = 13; slot <= 19; ++slot)
        EXPECT_TRUE(std::isfinite(record[slot])) << when << ", readout " << slot;
}

std::string LogLine(const AppUnderTest& a)
{
    FILE* f = std::tmpfile();
    a.printLine(f);
    std::rewind(f);
    char buffer[1024] = {};
    // Reads at most 1023 bytes, so the buffer stays terminated.
    const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
    std::fclose(f);
    return std::string(buffer, n);
}

class TiZero : public testing::TestWithParam<Case> {
protected:
    ShellHarness h{false};
};

TEST_P(TiZero, LoopRecoversWhenTiIsRaisedAgain)
{
    const AppUnderTest& a = *GetParam().app;
    const int k = GetParam().loop;
    ShellHarness::CopyData(a.data);
    theApp.m_nApp = a.index;
    a.start();
    a.stepTo(2.0);
    cMultiLoopPid& g = a.group();
    // A loop that is not automatic is switched from MANUAL to AUTO L so that Ti acts on it.
    if (!g.IsAutomatic(k)) {
        g.SelectLoop(k);
        g.RefreshFaceplateValues();
        g.SetLoopMode(kAutoLocal, kManual);
    }
    ASSERT_TRUE(g.IsAutomatic(k));

    g.SelectLoop(k);
    // SetTi acts on the selected loop and takes effect at a later step, which the assertion after
    // stepTo checks.
    g.SetTi(0.0);
    a.stepTo(7.0);
    ASSERT_EQ(g.loops[k].Ti, 0.0) << "the tuning took effect";
    ExpectNumbers(g, k, "Ti 0");

    g.SetTi(100.0);
    a.stepTo(30.0);
    ASSERT_EQ(g.loops[k].Ti, 100.0);
    ExpectNumbers(g, k, "Ti 100");
    // SCD's flow demand is checked in every case, whichever application ran.
    EXPECT_TRUE(std::isfinite(theApp.m_SCD.Fss));
    const std::string line = LogLine(a);
    // The log is searched for the "nan" and "inf" spellings that printf uses.
    EXPECT_EQ(line.find("nan"), std::string::npos) << line;
    EXPECT_EQ(line.find("inf"), std::string::npos) << line;
}

// Cases are named like BPL_loop0.
INSTANTIATE_TEST_SUITE_P(MultiLoop, TiZero, testing::ValuesIn(AllLoops()), [](const auto& info) {
    return std::string(info.param.app->name) + "_loop" + std::to_string(info.param.loop);
});

} // namespace
