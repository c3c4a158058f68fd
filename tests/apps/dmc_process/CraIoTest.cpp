// CRA's exchange with the rig (conversions, per-channel filter, pulse-width valves, File-IO
// counts) and its run log (the exact header and a line against the log's column layout).
#include <cstdio>
#include <filesystem>
#include <string>

#include "CraFixture.h"

namespace {

using CraIo = CraTest;

// The transmitters at 10 V.
constexpr double top10 = 9.5446116504854369, bot10 = 9.7870588235294118;

// The transmitters at 0 V and 10 V, and the filter: 0.8 of the old pH, 0.9 of the old level.
TEST_F(CraIo, ConversionsAndFilterWeights)
{
    struct Case {
        const char* what;
        double in[3];        // level, pH top, pH bottom (fractions of 10 V)
        bool filter;
        bool idle;           // first exchange after configuration
        double before[3];    // pH top, pH bottom, level
        double after[3];
        double tolerance;
    };
    const Case cases[] = {
        {"0 V", {0.0, 0.0, 0.0}, false, false, {7, 7, 50}, {-4.096, -3.742, 0.0}, 1e-3},
        {"10 V", {1.0, 1.0, 1.0}, false, false, {7, 7, 50}, {9.545, 9.787, 300.0}, 1e-3},
        // Configuring clears the inputs: the first reading is 0 V, stored unblended.
        {"first after configuration", {1.0, 1.0, 1.0}, true, true, {7, 7, 50},
         {-4.0961650485436893, -3.7423529411764695, 0.0}, 1e-12},
        {"filtered", {1.0, 1.0, 1.0}, true, false, {7, 7, 50},
         {0.8 * 7 + 0.2 * top10, 0.8 * 7 + 0.2 * bot10, 0.9 * 50 + 0.1 * 300.0}, 1e-9},
    };
    cCRA& c = App();
    theApp.m_bFileIO = true;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        theApp.m_bIOIdle = k.idle;
        theApp.m_bFilter = k.filter;
        for (int i = 0; i < 3; ++i)
            theApp.m_dIn[i] = k.in[i];
        c.dPHtop = k.before[0];
        c.dPHbot = k.before[1];
        c.dLevel = k.before[2];
        c.ExchangeIO();
        EXPECT_NEAR(c.dPHtop, k.after[0], k.tolerance);
        EXPECT_NEAR(c.dPHbot, k.after[1], k.tolerance);
        EXPECT_NEAR(c.dLevel, k.after[2], k.tolerance);
        EXPECT_EQ(theApp.m_nFileInputs, 3);
        EXPECT_EQ(theApp.m_nFileOutputs, 4);
    }
}

// Each valve as an on/off output over eight exchanges (two 4 s periods): at its span on at
// every exchange, at 0 off, half open on for half of them; the bottom valve inverted.
TEST_F(CraIo, ValvesAsPulseWidthOutputs)
{
    struct Case {
        const char* what;
        double recycle, bottom, nh3, co2;
        int on[4];           // exchanges with each D/A channel on, of eight
    };
    const Case cases[] = {
        {"at the ends", 100, 0, 100, 0, {8, 8, 8, 0}},
        {"the other ends", 0, 100, 0, 100, {0, 0, 0, 8}},
        {"half", 50, 50, 50, 50, {4, 4, 4, 4}},
    };
    cCRA& c = App();
    theApp.m_bFileIO = true;
    theApp.m_bIOIdle = false;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        for (cPulseWidthOutput& p : c.pulse)
            p.Reset();
        c.dVrecycle = k.recycle;
        c.dVbot = k.bottom;
        c.dVNH3 = k.nh3;
        c.dVCO2 = k.co2;
        int on[4] = {};
        for (int n = 0; n < 8; ++n) {
            c.ExchangeIO();
            for (int ch = 0; ch < 4; ++ch) {
                const double v = theApp.m_dOut[ch];
                ASSERT_TRUE(v == 0.0 || v == 1.0) << v;
                on[ch] += v == 1.0;
            }
        }
        for (int ch = 0; ch < 4; ++ch)
            EXPECT_EQ(on[ch], k.on[ch]) << "D/A " << ch;
    }
}

// Through the shell: nothing is written outside PLANT f/b; under it three values are read
// and four written at every exchange, and the filtered readings settle on the file's.
TEST_F(CraIo, FileIOThroughTheShell)
{
    cCRA& c = App();
    theApp.m_bFileIO = true;
    h.WriteFile("FileInput.txt", "0.25 1.0 1.0\n");
    h.RunSeconds(2);
    EXPECT_FALSE(std::filesystem::exists("FileOutput.txt"));
    EXPECT_EQ(c.dPHtop, 7.0);

    SelectFeedbackSource(2);
    h.RunSeconds(2);
    EXPECT_EQ(theApp.m_nFileInputs, 3);
    EXPECT_EQ(h.ReadLines("FileOutput.txt").size(), 4u);
    h.RunSeconds(150);
    EXPECT_NEAR(c.dLevel, 75.0, 1e-4);
    EXPECT_NEAR(c.dPHtop, top10, 1e-4);
    EXPECT_NEAR(c.dPHbot, bot10, 1e-4);
}

TEST_F(CraIo, RunLogHeaderAndLine)
{
    cCRA& c = App();
    ASSERT_NO_FATAL_FAILURE(app_test::OpenRunLogAtKnownClock());
    c.bAuto[0] = true;
    c.bAuto[1] = false;
    c.bAuto[2] = true;
    c.dPHtop = 7.0125;
    c.dPHbot = -3.742;
    c.dLevel = 42.4242;
    c.dVNH3 = 100.0;
    c.dVCO2 = 0.5;
    c.dVbot = 12.3456;
    const auto lines = app_test::LogAfterOneLine(c, h);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0] + "\n",
              "   h    m    s  t_elapsed[s] auto0 auto1 auto2      pHtop     pHtop_sp   pHbot      pHbot_sp   Level      "
              "Level_sp   VNH3       VCO2       Vrecycle   Vbot       Vstirrer\n");
    char expected[512];
    std::snprintf(expected, sizeof expected,
                  "%4d %4d %4d %8.0f       %1d    %1d    %1d %10.3f %10.3f %10.3f %10.3f %10.3f %10.3f %10.3f %10.3f "
                  "%10.3f %10.3f %10.3f",
                  9, 7, 3, 1234.0, 1, 0, 1, 7.0125, 7.15, -3.742, 7.0, 42.4242, 75.0, 100.0, 0.5, 50.0, 12.3456, 50.0);
    EXPECT_EQ(lines[1], expected);
}

} // namespace
