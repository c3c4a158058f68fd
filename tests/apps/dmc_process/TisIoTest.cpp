// TIS's exchange with the plant (calibrations, filter, outputs, File-IO counts) and its run
// log (the exact header and a line against the log's column layout).
#include <cmath>
#include <cstdio>
#include <string>

#include "TisFixture.h"

namespace {

using TisIo = TisTest;

// One exchange with File-IO on (the boards left alone), the boards already configured.
TEST_F(TisIo, ChannelsCalibrationsAndFilter)
{
    struct Case {
        const char* what;
        double in[4];
        bool filter;
        double before[3];   // C1, C2, C3 before the exchange
        double after[3];
    };
    const double c2Zero = -0.06951871657754011 * 100, c3Zero = -0.07411385606874328 * 100;
    const Case cases[] = {
        {"zero points", {0.9, 0.065, 0.069, 0.7}, false, {50, 50, 50}, {0, 0, 0}},
        {"full scale", {0.0, 1.0, 1.0, 1.0}, false, {50, 50, 50}, {0, 100, 100}},
        {"no signal reads below 0", {0.0, 0.0, 0.0, 0.0}, false, {50, 50, 50}, {0, c2Zero, c3Zero}},
        {"filtered", {0.0, 0.5, 0.5, 0.5}, true, {40, 50, 60},
         {0.95 * 40, 0.95 * 50 + 0.05 * (0.5 - 0.065) / 0.935 * 100, 0.95 * 60 + 0.05 * (0.5 - 0.069) / 0.931 * 100}},
    };
    cTIS& t = App();
    theApp.m_bFileIO = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        theApp.m_bIOIdle = false;
        theApp.m_bFilter = c.filter;
        for (int i = 0; i < 4; ++i)
            theApp.m_dIn[i] = c.in[i];
        t.dC1 = c.before[0];
        t.dC2 = c.before[1];
        t.dC3 = c.before[2];
        t.ExchangeIO();
        EXPECT_NEAR(t.dC1, c.after[0], 1e-9);
        EXPECT_NEAR(t.dC2, c.after[1], 1e-9);
        EXPECT_NEAR(t.dC3, c.after[2], 1e-9);
        EXPECT_EQ(theApp.m_nFileInputs, 4);
        EXPECT_EQ(theApp.m_nFileOutputs, 2);
    }

    struct Out {
        double vs1, vs2, out0, out1;
    };
    for (const Out o : {Out{100, 100, 0.5, 0.7}, Out{50, 0, 0.25, 0}, Out{120, -10, 0.6, -0.07}}) {
        t.dVS1 = o.vs1;
        t.dVS2 = o.vs2;
        t.ExchangeIO();
        EXPECT_NEAR(theApp.m_dOut[0], o.out0, 1e-12);
        EXPECT_NEAR(theApp.m_dOut[1], o.out1, 1e-12);
    }
}

// Through the shell: the first exchange after configuration takes the raw value, later ones
// blend; C1 decays towards 0 by 0.95 per exchange; four values are read, two written.
TEST_F(TisIo, FileIOThroughTheShell)
{
    cTIS& t = App();
    h.RunSeconds(1);
    theApp.m_bFileIO = true;
    h.WriteFile("FileInput.txt", "0.3 0.5 0.5 0.8\n");
    SelectFeedbackSource(2);
    t.dC1 = 40.0;
    h.RunSeconds(1);   // first exchange: configured, inputs cleared, raw
    EXPECT_EQ(t.dC1, 0.0);
    EXPECT_NEAR(t.dC2, -0.06951871657754011 * 100, 1e-9);
    t.dC1 = 40.0;
    h.RunSeconds(3);
    EXPECT_NEAR(t.dC1, 38.0, 1e-9);
    EXPECT_NEAR(t.dC2, 0.95 * -6.951871657754011 + 0.05 * (0.5 - 0.065) / 0.935 * 100, 1e-5);
    h.RunSeconds(3);
    EXPECT_NEAR(t.dC1, 0.95 * 38.0, 1e-9);
    const auto out = h.ReadLines("FileOutput.txt");
    EXPECT_EQ(out.size(), 2u);
}

TEST_F(TisIo, RunLogHeaderAndLine)
{
    cTIS& t = App();
    ASSERT_NO_FATAL_FAILURE(app_test::OpenRunLogAtKnownClock());
    t.bAuto = true;
    Select(3);
    t.dC1 = 12.3456;
    t.dC2 = -6.9518;
    t.dC3 = 100.0;
    t.dVS1 = 120.25;
    t.dVS2 = 0.25;
    t.dVW = 50.0;
    t.dC1sp = 1.0;
    t.dC2sp = 60.0;
    t.dC3sp = 45.5;
    const auto lines = app_test::LogAfterOneLine(t, h);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "   h    m    s  t_elapsed[s] AUTO LC1 LC2 DMC      C1          C2          C3          VS1"
                        "          VS2          VW          C1sp          C2sp        C3sp");
    char expected[256];
    std::snprintf(expected, sizeof expected,
                  "%4d %4d %4d %8.0f       %1d    %1d   %1d   %1d%11.3f %11.3f %11.3f %11.3f %11.3f %11.3f %11.3f "
                  "%11.3f %11.3f",
                  9, 7, 3, 1234.0, 1, 0, 0, 1, 12.3456, -6.9518, 100.0, 120.25, 0.25, 50.0, 1.0, 60.0, 45.5);
    EXPECT_EQ(lines[1], expected);
}

} // namespace
