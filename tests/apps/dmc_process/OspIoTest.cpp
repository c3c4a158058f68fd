// OSP's exchange with the rig (level transmitters 0.64..1.48 V unclamped, filter 0.95,
// solenoids S4..S1, File-IO counts) and its run log (the exact header, a line whose fields
// match its columns).
#include <cstdio>
#include <string>

#include "OspFixture.h"

namespace {

using OspIo = OspTest;

TEST_F(OspIo, LevelsSolenoidsAndFilter)
{
    const ExchangeCase cases[] = {
        {"0.64 V reads 0", 0.064, false, false, 50.0, 0.0},
        {"1.48 V reads 100", 0.148, false, false, 50.0, 100.0},
        {"0 V reads -76.19, not clamped", 0.0, false, false, 50.0, -640.0 / 8.4},
        // Configuring clears the inputs; File-IO leaves them cleared. Raw, not blended.
        {"first exchange after configuration: raw", 0.106, true, true, 20.0, -640.0 / 8.4},
        {"filtered", 0.106, false, true, 20.0, 0.95 * 20.0 + 0.05 * 50.0},
    };
    EXPECT_NEAR(-640.0 / 8.4, -76.19, 0.005);
    ExpectExchange(cases, {true, true, false, false});
}

// Through the shell with File-IO: the first exchange raw, then blended 0.95 / 0.05.
TEST_F(OspIo, FileIOThroughTheShell)
{
    const cOSP& o = App();
    StartFileIO(3, "0.064 0.148 0.106 0.064\n");
    h.RunSeconds(1);
    EXPECT_NEAR(o.dL[0], -640.0 / 8.4, 1e-9) << "first exchange after configuration: cleared inputs, raw";
    h.RunSeconds(1);
    EXPECT_NEAR(o.dL[1], 0.95 * (-640.0 / 8.4) + 0.05 * 100.0, 1e-6);
    const auto out = h.ReadLines("FileOutput.txt");
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(std::stod(out[0]), 1.0);   // S4, valve 4 fully open
    EXPECT_EQ(std::stod(out[3]), 0.0);   // S1
}

TEST_F(OspIo, SolenoidLinesGoOnAcrossRestartAndHold)
{
    ExpectPulsesGoOnAcrossRestartAndHold();
}

TEST_F(OspIo, RunLogHeaderAndLine)
{
    cOSP& o = App();
    ASSERT_NO_FATAL_FAILURE(app_test::OpenRunLogAtKnownClock());
    o.bAuto = true;
    o.bPid[2] = true;
    o.bS[0] = o.bS[3] = true;
    for (int i = 0; i < 4; ++i) {
        o.dX[i] = 100.0 * (i % 2);
        o.dL[i] = -76.19 + 40.5 * i;
        o.dLsp[i] = 30.25 + i;
    }
    const auto lines = app_test::LogAfterOneLine(o, h);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "   h    m    s  t_elapsed[s] AUTO DMC  C1  C2  C3  C4  S1  S2  S3  S4       X1          X2"
                        "          X3           X4          L1          L2          L3          L4        L1sp       "
                        "L2sp        L3sp        L4sp");
    std::string expected;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%4d %4d %4d %8.0f       %1d    %1d", 9, 7, 3, 1234.0, 1, 0);
    expected += buf;
    for (int f : {0, 0, 1, 0, 1, 0, 0, 1}) {
        std::snprintf(buf, sizeof buf, "%4d", f);
        expected += buf;
    }
    for (const double* a : {o.dX, o.dL, o.dLsp})
        for (int i = 0; i < 4; ++i) {
            std::snprintf(buf, sizeof buf, " %11.3f", a[i]);
            expected += buf;
        }
    EXPECT_EQ(lines[1], expected);
    EXPECT_EQ(h.Words(lines[1]).size(), h.Words(lines[0]).size());
}

} // namespace

// MODEL f/b after an empty rig's readings (-76.19): the feed of the first step is kept.
TEST_F(OspIo, ModelGoesOnFromAnEmptyRigWithoutLosingTheFeed)
{
    ExpectModelGoesOnFromAnEmptyRig(1, -1);   // F2 leaves tank 1
}
