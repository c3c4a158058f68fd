// PID tracking, the New Control bands, the DMC loop's bookkeeping and MTM's integer program.
#include "TankNetworkFixture.h"

#include <algorithm>

namespace {

void Auto(cTankNetworkApp& a, bool on)
{
    a.AUTO = on;
    a.MANUAL = !on;
}

TEST_F(TankNetworkTest, ManualPidRunsTrackTheMeasurement)
{
    cTankNetworkApp& a = Select(kDfs);
    Auto(a, false);
    a.LC1 = a.LC2 = true;
    a.S1 = true;
    RunTo(a, 4.0);
    for (int j = 0; j < 2; ++j) {
        const cPidLoop& l = a.pid.loops[j];
        const double y = j == 0 ? a.L1 : a.L2;
        for (const double v : {l.r0, l.r1, l.r2, l.y0, l.y1, l.y2})
            EXPECT_NEAR(v, y, 0.05);   // the last run saw the level of one plant step earlier
        EXPECT_EQ(l.u1, a.mv[j]);
    }
}

struct BandCase {
    const char* name;
    int index;
    bool autoOn;
    double L1, L2, L3;   // above the setpoints (7)
    bool S1, S2, S3;     // before
    bool expectS1, expectS2, expectS3;
};

const BandCase kBandCases[] = {
    {"DFS L1 at the band's edge", kDfs, true, 2.0, 0.0, 0.0, false, false, false, false, false, false},
    {"DFS L1 beyond the band", kDfs, true, 2.01, 0.0, 0.0, false, false, false, false, true, false},
    {"DFS L1 below the band", kDfs, true, -2.01, 0.0, 0.0, false, true, false, false, false, false},
    {"DFS L2 high opens the feed", kDfs, true, 0.0, 2.5, 0.0, false, false, false, false, false, true},
    {"DFS MANUAL changes nothing", kDfs, false, 2.5, 2.5, 0.0, false, false, false, false, false, false},
    {"HHO L1 low, L3 high: S1 shut", kHho, true, -0.3, 0.0, 0.3, true, false, false, false, false, false},
    {"HHO L2 low opens S2", kHho, true, 0.0, -0.21, 0.0, false, false, false, false, true, false},
    {"HHO L2 high shuts S2", kHho, true, 0.0, 0.21, 0.0, false, true, false, false, false, false},
};

TEST_F(TankNetworkTest, NewControlBands)
{
    for (const BandCase& c : kBandCases) {
        SCOPED_TRACE(c.name);
        cTankNetworkApp& a = Select(c.index);
        SelectFeedbackSource(1);   // the levels stay as entered
        Auto(a, c.autoOn);
        StepAt(a, 0.5);
        a.L1 = a.L1sp + c.L1;
        a.L2 = a.L2sp + c.L2;
        a.L3 = a.L3sp + c.L3;
        a.S1 = c.S1;
        a.S2 = c.S2;
        a.S3 = c.S3;
        theApp.m_bResync = true;
        StepAt(a, 1.0);
        EXPECT_EQ(a.newControlClock.tc, 1.0);
        EXPECT_EQ(a.S1, c.expectS1);
        EXPECT_EQ(a.S2, c.expectS2);
        if (c.index == kDfs) {
            EXPECT_EQ(a.S3, c.expectS3);
        }
        EXPECT_EQ(a.mv[1], c.expectS2 ? a.F2max : 0.0);   // the same Step
    }
}

TEST_F(TankNetworkTest, DmcBookkeepingInEveryMode)
{
    cTankNetworkApp& a = Select(kMtm);
    SelectFeedbackSource(1);
    Auto(a, false);
    RunTo(a, 1.0);
    a.S2 = true;   // input 2 moves by its full flow before the first DMC interval
    RunTo(a, 60.0);
    ASSERT_EQ(a.tDMC, 60.0);
    const unsigned last = 28;   // block 10, input 1
    EXPECT_EQ(a.dmc.mHist.At(last), 0.0);
    EXPECT_EQ(a.dmc.mHist.At(last + 1), a.F2max);
    EXPECT_EQ(a.Yerr.At(1), -9999.0);   // untouched outside DMC mode
    EXPECT_EQ(a.LPCorrection, 0.0);
    RunTo(a, 120.0);
    EXPECT_EQ(a.dmc.mHist.At(last - 2), a.F2max);   // shifted one block towards the front
    EXPECT_EQ(a.dmc.mHist.At(last + 1), 0.0);
}

TEST_F(TankNetworkTest, DmcDriftRatioBoundsAndCorrection)
{
    cTankNetworkApp& a = Select(kDfs);
    SelectFeedbackSource(1);
    Auto(a, true);
    a.NewControl = false;
    a.DMC = true;
    RunTo(a, 60.0);
    for (unsigned r = 1; r <= 20; ++r)
        EXPECT_EQ(a.Ydrift.At(r), 0.0);
    EXPECT_NE(a.Yerr.At(1), -9999.0);
    RunTo(a, 120.0);   // nothing moved: the model error is unchanged
    for (unsigned r = 1; r <= 20; ++r)
        EXPECT_EQ(a.Ydrift.At(r), 0.0);
    EXPECT_DOUBLE_EQ(a.dmc.mRatioMax.At(1), a.F1nom);
    EXPECT_DOUBLE_EQ(a.dmc.mRatioMin.At(1), -a.F1nom);
    EXPECT_DOUBLE_EQ(a.dmc.mRatioMax.At(2), a.F2nom);
    EXPECT_DOUBLE_EQ(a.dmc.mRatioMin.At(2), -a.F2nom);
    EXPECT_TRUE(std::isfinite(a.LPCorrection));
    // Without the LP the applied move is the unconstrained one: no correction.
    a.LPOff = true;
    a.L1sp = 4.0;
    RunTo(a, 180.0);
    EXPECT_EQ(a.dmc.mDULP.At(1), a.dmc.mDU.At(1));
    EXPECT_EQ(a.LPCorrection, 0.0);
    EXPECT_FALSE(a.Constrained);
    EXPECT_FALSE(a.NoSolution);
}

// The integer program by enumeration over the integer x: y as large as the rows allow.
void Enumerate(double& bestX, double& bestY)
{
    double best = -1.0;
    for (int x = 0; x <= 75; ++x) {
        const double y = std::min({(15000.0 - 120.0 * x) / 210.0, (4000.0 - 110.0 * x) / 30.0, 75.0 - x});
        if (y < 0.0)
            continue;
        const double z = 143.0 * x + 60.0 * y;
        if (z > best) {
            best = z;
            bestX = x;
            bestY = y;
        }
    }
}

// A new MTM shows 0 in all three until its first New Control run: the status and solution
// start at 0 and Start leaves them.
TEST_F(TankNetworkTest, MtmShowsZeroUntilItsFirstProgramRun)
{
    Select(kMtm);
    ASSERT_TRUE(theApp.m_bModelFb);
    cMTM fresh;
    fresh.Construct();
    fresh.Start(false, true);
    fresh.FOverflow = fresh.LPx = fresh.LPy = -1.0;
    fresh.PlantStep();
    EXPECT_EQ(fresh.FOverflow, 0.0);
    EXPECT_EQ(fresh.LPx, 0.0);
    EXPECT_EQ(fresh.LPy, 0.0);
}

TEST_F(TankNetworkTest, MtmIntegerProgramThroughLpSolve)
{
    cMTM& m = theApp.m_MTM;
    Select(kMtm);
    Auto(m, true);
    m.NewControl = true;
    theApp.m_bResync = true;
    StepAt(m, 0.5);
    EXPECT_EQ(m.LPStatus, 0);
    StepAt(m, 1.0);   // the next plant step shows it
    double x = -1.0, y = -1.0;
    Enumerate(x, y);
    EXPECT_EQ(m.FOverflow, 0.0);
    EXPECT_NEAR(m.LPx, x, 1e-9);
    EXPECT_NEAR(m.LPy, y, 1e-9);
    EXPECT_NEAR(m.LPx, 22.0, 1e-9);
    EXPECT_NEAR(m.LPy, 158.0 / 3.0, 1e-9);

    // ENTRY f/b: the shown values stay although the program runs again.
    SelectFeedbackSource(1);
    Auto(m, false);
    RunTo(m, 62.0);
    EXPECT_EQ(m.LPStatus, 98);
    EXPECT_EQ(m.FOverflow, 0.0);
    EXPECT_NEAR(m.LPx, 22.0, 1e-9);

    // MANUAL under MODEL f/b: 98 everywhere after the next run and plant step.
    SelectFeedbackSource(0);
    RunTo(m, 122.0);
    EXPECT_EQ(m.FOverflow, 98.0);
    EXPECT_EQ(m.LPx, 98.0);
    EXPECT_EQ(m.LPy, 98.0);
}

} // namespace
