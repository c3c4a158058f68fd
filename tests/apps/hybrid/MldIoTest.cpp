// MLD's plant exchange, run log and trend record.
#include "MldFixture.h"

#include <cstdio>

TEST_F(MldTest, ExchangeScalesFiltersAndWritesTheFlowSettings)
{
    cMLD& m = Select();
    theApp.m_bFileIO = true;
    m.ManualFlow[1][A] = 60.0;
    m.ManualFlow[1][B] = 20.0;
    m.ManualFlow[3][A] = 30.0;
    m.ManualFlow[3][B] = 45.0;
    ASSERT_FALSE(m.Valve[cMLD::VA1][0]);
    struct {
        const char* name;
        bool idle, filter;
        // Each of the four targets is set to old before the exchange; expected is their value
        // after it, with every input at 0.5, which scales to 50.
        double old, expected;   // every target before and after, for input 0.5
    } cases[] = {
        // Configuring the boards zeroes the inputs; the first exchange takes that unfiltered.
        {"first exchange after PLANT f/b: unfiltered", true, true, 10.0, 0.0},
        {"later: 0.8 of the old value", false, true, 10.0, 0.8 * 10 + 0.2 * 50},
        {"DEFAULT CYCLE: unfiltered", false, false, 10.0, 50.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An idle exchange is the first after the boards were configured; it takes the input
        // unfiltered even with the filter on.
        theApp.m_bIOIdle = c.idle;
        theApp.m_bFilter = c.filter;
        for (int k = 0; k < 4; ++k)
            theApp.m_dIn[k] = 0.5;
        m.yProdEnd[A] = m.yFeedEnd[A] = m.yProdEnd[B] = m.yFeedEnd[B] = c.old;
        // Outputs are the flow settings divided by 100, in the order A1, B1, A3, B3: 60 becomes
        // 0.6, 45 becomes 0.45.
        m.ExchangeIO();
        for (double y : {m.yProdEnd[A], m.yFeedEnd[A], m.yProdEnd[B], m.yFeedEnd[B]})
            EXPECT_NEAR(y, c.expected, 1e-12);
        EXPECT_DOUBLE_EQ(theApp.m_dOut[0], 0.6);   // VA1 shut: the setting all the same
        EXPECT_DOUBLE_EQ(theApp.m_dOut[1], 0.2);
        EXPECT_DOUBLE_EQ(theApp.m_dOut[2], 0.3);
        EXPECT_DOUBLE_EQ(theApp.m_dOut[3], 0.45);
        EXPECT_EQ(theApp.m_nFileInputs, 4);
        EXPECT_EQ(theApp.m_nFileOutputs, 4);
    }
    // Separate inputs reach their own targets.
    theApp.m_bIOIdle = false;
    theApp.m_bFilter = false;
    // Distinct inputs 0.1 to 0.4 show the mapping: inputs 0 to 3 reach prodA, feedA, prodB, feedB,
    // each scaled by 100.
    for (int k = 0; k < 4; ++k)
        theApp.m_dIn[k] = 0.1 * (k + 1);
    m.ExchangeIO();
    EXPECT_NEAR(m.yProdEnd[A], 10.0, 1e-12);
    EXPECT_NEAR(m.yFeedEnd[A], 20.0, 1e-12);
    EXPECT_NEAR(m.yProdEnd[B], 30.0, 1e-12);
    EXPECT_NEAR(m.yFeedEnd[B], 40.0, 1e-12);
}

TEST_F(MldTest, LogHeaderAndLineByteForByte)
{
    cMLD& m = Select();
    theApp.m_nClockHour = 7;
    theApp.m_nClockMinute = 5;
    theApp.m_nClockSecond = 9;
    theApp.m_dTime = 1234.0;
    m.AutoA = true;
    m.BedP[A] = 2.3456;
    m.TotAds[A] = 28440.4;
    m.yFeedEnd[A] = 78.125;
    m.yMid[A] = 40.5;
    m.yProdEnd[A] = 3.14159;
    for (int k = 0; k < 8; ++k)
        m.Totals[A][k] = 4000.0 + 111.0 * k;
    m.TankYsp = 10.0;
    m.TankY = 12.345;
    m.TankLsp = 10000.0;
    m.TankL = 9876.0;
    m.Mode[A] = 4;
    m.NoPlan[A] = 99;

    // A temporary file takes the header and one line; ReadBack flushes and rewinds it to read all
    // of it.
    FILE* f = std::tmpfile();
    ASSERT_TRUE(f);
    m.PrintHeader(f);
    m.PrintLine(f);
    const std::string written = ReadBack(f);
    std::fclose(f);

    const std::string header =
        "  h   m   s  t_elapsed[s] autoA    PA      WA      YA4     YAm     YA2     wwA1    wwA2    wwA3    wwA4    "
        "WWA1    WWA2    WWA3    WWA4    T_C_SP  T_C     T_L_SP  T_L     ModeA   LPResA\n";
    char line[512];
    // The expected line uses the same widths; the eight totals 4000 + 111k run from 4000 to 4777,
    // and the auto flag prints as 1.
    std::snprintf(line, sizeof line,
                  "%3d %3d %3d %8.0f        %1d    %5.3f  %6.0f   %6.2f  %6.2f  %6.2f  %6.0f  %6.0f  %6.0f  %6.0f  "
                  "%6.0f  %6.0f  %6.0f  %6.0f  %6.2f  %6.2f  %6.0f  %6.0f  %6d  %6d  \n",
                  7, 5, 9, 1234.0, 1, 2.3456, 28440.4, 78.125, 40.5, 3.14159, 4000.0, 4111.0, 4222.0, 4333.0, 4444.0,
                  4555.0, 4666.0, 4777.0, 10.0, 12.345, 10000.0, 9876.0, 4, 99);
    EXPECT_EQ(written, header + line);
}

TEST_F(MldTest, ModeChannelsAndPredictionOverlays)
{
    cMLD& m = Select();
    m.Mode[A] = 3;
    m.Mode[B] = 5;
    m.AutoA = true;
    m.PlanValid[A] = false;
    // Channel 20 shows bed A's mode times 10, except in auto before a valid plan, where it shows
    // 0; channel 21 shows 50 for bed B's mode 5.
    m.UpdateTrends();
    EXPECT_EQ(m.TrendValues[20], 0.0) << "auto before the first plan";
    EXPECT_EQ(m.TrendValues[21], 50.0);
    m.AutoA = false;
    m.UpdateTrends();
    EXPECT_EQ(m.TrendValues[20], 30.0);

    // KALMAN preds drawn over bed A's channels from bed B's estimate.
    m.BedP[A] = 3.0;
    m.ValveFlow[1][A] = 60.0;
    m.FlowOut[A][0] = 12.0;
    m.KalmanPredPlots = true;
    m.PredPlotSwap = true;
    // With the swap set, Kalman predictions go onto bed A's channels, so channels 1 to 4 and 20
    // read 0 and the rest take bed B's values.
    m.UpdateTrends();
    for (int c : {1, 2, 3, 4, 20})
        EXPECT_EQ(m.TrendValues[c], 0.0) << c;
    // The expected value carries the same 1e-10 offset in its denominator, so EXPECT_DOUBLE_EQ
    // holds.
    const double D = 200.0 + 1e-10;
    EXPECT_DOUBLE_EQ(m.TrendValues[5], 100.0 * 158.0 / D);
    // 9 * 200 / 1800 = 1.0.
    EXPECT_DOUBLE_EQ(m.TrendValues[9], 9 * 200.0 / 1800.0);
    EXPECT_NEAR(m.TrendValues[8], m.TotAds[B] / 1000.0, 1e-9);

    // With a valid plan, the overlays read from the empty prediction record draw 0.
    m.PredPlotSwap = false;
    m.PlanValid[A] = true;
    theApp.m_dTime = 500.0;
    // Both overlay kinds are tried: every channel must stay finite, and the listed prediction
    // channels read 0.
    for (bool kalman : {true, false}) {
        m.KalmanPredPlots = kalman;
        m.LpPredPlots = !kalman;
        m.UpdateTrends();
        for (int c = 0; c < cMLD::kTrendChannels; ++c)
            EXPECT_TRUE(std::isfinite(m.TrendValues[c])) << c;
        for (int c : {10, 11, 16, 17, 18, 21})
            EXPECT_EQ(m.TrendValues[c], 0.0) << c;
    }
    m.KalmanPredPlots = true;
    m.LpPredPlots = false;
    m.UpdateTrends();
    // Channel 14 scales the tank level so that 10000 shows as 50; channel 15 shows the tank
    // composition as it is.
    EXPECT_DOUBLE_EQ(m.TrendValues[14], m.TankL * 50.0 / 10000.0);
    EXPECT_DOUBLE_EQ(m.TrendValues[15], m.TankY);
}
