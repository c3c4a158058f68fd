// MLD's mode library and Kalman estimators.
#include "MldFixture.h"

#include <cstring>

#include "../../plant/ColumnSetup.h"   // RelativeDifference

namespace {

// The first controller interval builds both libraries; afterwards nothing is stale.
cMLD& AfterFirstInterval(MldTest& t, cMLD& m)
{
    (void)t;
    m.TankY = 20.0;
    m.ControllerInterval();
    EXPECT_FALSE(m.RebuildA);
    EXPECT_FALSE(m.RebuildB);
    return m;
}

} // namespace

TEST_F(MldTest, TankDriftOfOnePointRebuildsNothing)
{
    cMLD& m = AfterFirstInterval(*this, Select());
    EXPECT_TRUE(m.ModelsStale[A]);
    EXPECT_TRUE(m.ModelsStale[B]);
    EXPECT_EQ(m.ShadowY3, 20.0);

    m.TankY = 21.0;
    m.ControllerInterval();
    EXPECT_FALSE(m.ModelsStale[A]);
    EXPECT_FALSE(m.ModelsStale[B]);

    m.TankY = 21.0 + 1.01;
    m.ControllerInterval();
    EXPECT_TRUE(m.ModelsStale[A]);
    EXPECT_TRUE(m.ModelsStale[B]);

    m.ManualFlow[4][B] = 41.0;   // one bed's flow: that bed only
    m.ControllerInterval();
    EXPECT_FALSE(m.ModelsStale[A]);
    EXPECT_TRUE(m.ModelsStale[B]);
}

TEST_F(MldTest, LibraryBlockIsTheElementsOwnPowerAndResponse)
{
    cMLD& m = AfterFirstInterval(*this, Select());
    // Bed B, mode 5 (valve 4 at Pmid), duration index 3: 3 x 10 controller intervals.
    CPlantBlock& e = *m.pAds2;
    e.SetProp(1, m.Pmid);
    for (int v = 1; v <= 4; ++v)
        e.SetSet(3 + v, v == 4 ? m.ManualFlow[4][B] : 0.0);
    e.SetSet(16, 0.0);
    e.Simulate(-m.PlantDt);
    ASSERT_EQ(e.GetProp(15), 5.0);
    const cMatrix phi = e.GetTransitionPower(5, 3 * 10);
    const cMatrix gam = e.GetForcedResponse(5, 3 * 10);
    const unsigned row = m.BlockRow(5, 3);
    EXPECT_LT(RelativeDifference(m.ModelsB.SubMatrix(row, row + 29, 1, 30), phi), 1e-12);
    EXPECT_LT(RelativeDifference(m.ModelsB.SubMatrix(row, row + 29, 31, 31), gam), 1e-12);
    // The block layout: mode 5 of duration 3 lies after 2 x 7 + 4 blocks.
    EXPECT_EQ(row, (2u * 7 + 4) * 30 + 1);
}

TEST_F(MldTest, ClosedFeedReportsTheModeMismatchOnceAndBuildsOn)
{
    cMLD& m = AfterFirstInterval(*this, Select());
    m.ManualFlow[1][A] = 0.0;
    testing::internal::CaptureStderr();
    m.ControllerInterval();
    m.ControllerInterval();   // no change: no rebuild, no report
    const std::string reports = testing::internal::GetCapturedStderr();
    auto count = [&](const std::string& s) {
        int n = 0;
        for (std::size_t p = reports.find(s); p != std::string::npos; p = reports.find(s, p + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("Mode of the mode model == 3"), 1) << reports;
    EXPECT_EQ(count("Mode of the mode model == 5"), 0) << reports;
    // The modes after mode 3 were built all the same.
    const unsigned row = m.BlockRow(7, 20);
    EXPECT_NE(m.ModelsA.At(row, 1), 0.0);
}

TEST_F(MldTest, ModeOneCorrectsByPressureOnly)
{
    cMLD& m = AfterFirstInterval(*this, Select());
    auto estimate = [&](double yEnds, double p, int mode = 1) {
        m.Mode[B] = mode;
        m.BedP[B] = p;
        m.Xhat[B] = m.Xhat[A];
        m.Pk[B].Diagonal(30, 0.1, 0.0);
        m.pAds2->SetOutStrProp(1, 3, yEnds);
        m.pAds2->SetOutStrProp(9, 3, yEnds);
        m.UpdateEstimator(B);
        return m.Xhat[B];
    };
    const cMatrix lean = estimate(0.1, 1.0), rich = estimate(0.9, 1.0), pressed = estimate(0.1, 2.0);
    EXPECT_LT(RelativeDifference(lean, rich), 1e-6);
    EXPECT_GT(RelativeDifference(lean, pressed), 1e-3);
    // Mode 5 lets cell 1's composition in.
    const cMatrix lean5 = estimate(0.1, 1.0, 5), rich5 = estimate(0.9, 1.0, 5);
    EXPECT_GT(rich5.At(1) - lean5.At(1), 1.0);
}

// A stale bed rebuilds only the modes whose one-step model changed; the library must
// come out exactly as a rebuild of every mode would make it.
TEST_F(MldTest, PartialRebuildEqualsAFullOne)
{
    cMLD& m = Select();
    RunTo(m, 2000.0);   // the default cycle moves the beds' state away from the start
    for (int bed : {A, B}) {
        m.ManualFlow[2][bed] += 1.0;   // modes 3 and 4 open valve 2
        m.CheckModels(bed);
        ASSERT_TRUE(m.ModelsStale[bed]);
        const cMatrix partial = m.Models(bed);
        m.Rebuild(bed) = true;
        m.CheckModels(bed);
        const cMatrix& full = m.Models(bed);
        ASSERT_EQ(partial.Rows(), full.Rows());
        EXPECT_EQ(std::memcmp(partial.Data(), full.Data(), sizeof(double) * full.Rows() * full.Cols()), 0)
            << "bed " << bed;
    }
}
