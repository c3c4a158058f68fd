// MED's exchange with the rig (level transmitters, filter, solenoids in the order S4..S1,
// File-IO counts) and its run log (the exact header, a line of 6 + 8 + 36 fields).
#include <cstdio>
#include <string>

#include "MedFixture.h"

namespace {

using MedIo = MedTest;

TEST_F(MedIo, LevelsSolenoidsAndFilter)
{
    const ExchangeCase cases[] = {
        {"0.63 V reads 0", 0.063, false, false, 50.0, 0.0},
        {"1.49 V reads 100", 0.149, false, false, 50.0, 100.0},
        {"0 V reads below 0", 0.0, false, false, 50.0, -630.0 / 8.6},
        // Configuring clears the inputs; File-IO leaves them cleared. Raw, not blended.
        {"first exchange after configuration: raw", 0.106, true, true, 20.0, -630.0 / 8.6},
        {"filtered", 0.106, false, true, 20.0, 0.9 * 20.0 + 0.1 * 50.0},
    };
    ExpectExchange(cases, {true, false, false, true});
}

// Through the shell with File-IO: four values read, four written, S4 first.
TEST_F(MedIo, FileIOThroughTheShell)
{
    StartFileIO(0, "0.063 0.149 0.106 0.063\n");
    h.RunSeconds(3);
    EXPECT_EQ(theApp.m_dSpeed, 1.0);
    const auto out = h.ReadLines("FileOutput.txt");
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(std::stod(out[0]), 0.0);   // S4
    EXPECT_EQ(std::stod(out[3]), 1.0);   // S1, valve 1 fully open
}

TEST_F(MedIo, SolenoidLinesGoOnAcrossRestartAndHold)
{
    ExpectPulsesGoOnAcrossRestartAndHold();
}

TEST_F(MedIo, RunLogHeaderAndLine)
{
    cMED& m = App();
    ASSERT_NO_FATAL_FAILURE(app_test::OpenRunLogAtKnownClock());
    m.bAuto = true;
    m.bPid[1] = true;
    m.bS[2] = true;
    for (int i = 0; i < 4; ++i) {
        m.dX[i] = 10.0 + i;
        m.dL[i] = 20.5 + i;
        m.dLsp[i] = 30.25 + i;
        m.m_est.dEp[i] = -0.5 * i;
        for (int j = 0; j < 5; ++j)
            m.m_est.dCoef[i][j] = 0.001 * (i * 5 + j);
    }
    const auto lines = app_test::LogAfterOneLine(m, h);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              "   h    m    s  t_elapsed[s] AUTO DMC    C1  C2  C3  C4  S1  S2   S3   S4      X1          X2      "
              "    X3          X4          L1          L2          L3          L4          L1sp        L2sp        "
              "L3sp        L4sp        Ep1         Ep2         Ep3         Ep4         dEp1/dX1    dEp1/dX2     "
              "dEp1/dX3    dEp1/dX4    Ep1_offset  dEp2/dX1    dEp2/dX2    dEp2/dX3    dEp2/dX4    Ep2_offset  "
              "dEp3/dX1    dEp3/dX2    dEp3/dX3    dEp3/dX4    Ep3_offset  dEp4/dX1    dEp4/dX2    dEp4/dX3    "
              "dEp4/dX4    Ep4_offset");
    std::string expected;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%4d %4d %4d %8.0f       %1d    %1d   ", 9, 7, 3, 1234.0, 1, 0);
    expected += buf;
    for (int f : {0, 1, 0, 0, 0, 0, 1, 0}) {
        std::snprintf(buf, sizeof buf, "%4d", f);
        expected += buf;
    }
    auto add = [&](double v) {
        std::snprintf(buf, sizeof buf, " %11.3f", v);
        expected += buf;
    };
    for (const double* a : {m.dX, m.dL, m.dLsp, m.m_est.dEp})
        for (int i = 0; i < 4; ++i)
            add(a[i]);
    for (auto& row : m.m_est.dCoef)
        for (double c : row)
            add(c);
    EXPECT_EQ(lines[1], expected);
    EXPECT_EQ(h.Words(lines[1]).size(), 6u + 8u + 36u);
}

} // namespace

// MODEL f/b after an empty rig's readings: the feed of the first step is kept.
TEST_F(MedIo, ModelGoesOnFromAnEmptyRigWithoutLosingTheFeed)
{
    ExpectModelGoesOnFromAnEmptyRig(4, 5);   // the pipe to tank 2 and F6 leave tank 1
}
