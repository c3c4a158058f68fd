// MLD over several simulated hours under MODEL f/b with DEFAULT CYCLE: bed A goes
// round its cycle and the run log stays finite.
#include "MldFixture.h"

#include <cstdio>
#include <vector>

TEST_F(MldTest, DefaultCycleRunsRoundAndStaysFinite)
{
    cMLD& m = Select();
    theApp.m_bFilter = false;   // DEFAULT CYCLE, bed A manual
    ASSERT_TRUE(theApp.m_bModelFb);
    FILE* log = std::tmpfile();
    ASSERT_TRUE(log);
    std::vector<int> modes;
    for (double t = 2.0; t <= 3 * 3600.0; t += 2.0) {
        StepAt(m, t);
        if (modes.empty() || modes.back() != m.Mode[A])
            modes.push_back(m.Mode[A]);
        if (std::fmod(t, 60.0) == 0.0) {
            m.UpdateTrends();
            m.PrintLine(log);
            ASSERT_GE(m.TankY, 0.0);
            ASSERT_LE(m.TankY, 100.0);
        }
    }
    const std::string text = ReadBack(log);
    std::fclose(log);
    EXPECT_EQ(text.find("nan"), std::string::npos);
    EXPECT_EQ(text.find("inf"), std::string::npos);
    for (double v : m.TrendValues)
        EXPECT_TRUE(std::isfinite(v));

    std::string seen;
    for (int mode : modes)
        seen += char('0' + mode);
    int rounds = 0;
    for (std::size_t p = seen.find("34573"); p != std::string::npos; p = seen.find("34573", p + 1))
        ++rounds;
    EXPECT_GE(rounds, 2) << "modes of bed A: " << seen;
}
