// MLD over several simulated hours under MODEL f/b with DEFAULT CYCLE: bed A goes
// round its cycle and the run log stays finite.
#include "MldFixture.h"

#include <algorithm>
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

// Bed A's lowest pressure ("Pmin", which the linear model of bed A's purge is taken about)
// at each end of the range a user may type and at the start value: through two rounds of the
// default cycle the totals stay of the start value's order and every log line keeps its
// columns. 0 (no gas left to have a composition: the purge's A flows ran to 1e13) is refused.
TEST_F(MldTest, BedPurgePressureAtItsRangeEndsGivesSoundTotals)
{
    const cValueRange range = Select().pAds1->SetRange(12);
    EXPECT_FALSE(range.Contains(0.0));
    theApp.m_bExitRequest = true;
    h.Tick();
    auto run = [&](double pmin, std::string* header) {
        cMLD& m = Select();
        theApp.m_bFilter = false;   // DEFAULT CYCLE, bed A manual
        m.pAds1->SetSet(12, pmin);
        FILE* log = std::tmpfile();
        m.PrintHeader(log);
        double largest = 0.0;
        std::string modes;
        for (double t = 2.0; t <= 2.5 * 3600.0; t += 2.0) {
            StepAt(m, t);
            for (double v : m.Totals[A]) largest = std::max(largest, std::fabs(v));
            if (modes.empty() || modes.back() != char('0' + m.Mode[A])) modes += char('0' + m.Mode[A]);
            if (std::fmod(t, 60.0) == 0.0) m.PrintLine(log);
        }
        const std::string text = ReadBack(log);
        std::fclose(log);
        *header = text.substr(0, text.find('\n'));
        for (std::size_t p = text.find('\n') + 1, q; (q = text.find('\n', p)) != std::string::npos; p = q + 1)
            EXPECT_LE(q - p, header->size()) << "Pmin " << pmin << ": " << text.substr(p, q - p);
        // (At a purge pressure above the feed's the bed cannot let gas out: it never purges.)
        if (pmin <= 1.0) {
            EXPECT_NE(modes.find("57"), std::string::npos) << "Pmin " << pmin << ": bed A never purged: " << modes;
        }
        theApp.m_bExitRequest = true;
        h.Tick();
        return largest;
    };
    std::string header;
    const double nominal = run(1.0, &header);
    for (double pmin : {range.lo, range.hi}) {
        const double largest = run(pmin, &header);
        EXPECT_TRUE(std::isfinite(largest)) << pmin;
        EXPECT_LT(largest, 10.0 * nominal) << "Pmin " << pmin;
    }
}
