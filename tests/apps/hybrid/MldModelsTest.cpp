// MLD's mode library and Kalman estimators.
#include "MldFixture.h"

#include <cstring>
#include <iterator>
#include <vector>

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
    // The model check's settings, which it gives its own copy of the bed.
    e.SetSet(8, m.FeedY1 / 100.0);
    e.SetSet(9, m.FeedY3 / 100.0);
    e.SetSet(11, 1.0);
    e.SetProp(1, m.Pmid);
    for (int v = 1; v <= 4; ++v)
        e.SetSet(3 + v, v == 4 ? m.ManualFlow[4][B] : 0.0);
    e.SetSet(16, 0.0);
    e.Simulate(-m.PlantDt);
    ASSERT_EQ(e.GetProp(15), 5.0);
    const cMatrix phi = e.GetTransitionPower(5, 3 * 10);
    const cMatrix gam = e.GetForcedResponse(5, 3 * 10);
    const unsigned row = m.BlockRow(5, 3);
    const cMatrix& lib = m.Library(B);
    EXPECT_LT(RelativeDifference(lib.SubMatrix(row, row + 29, 1, 30), phi), 1e-12);
    EXPECT_LT(RelativeDifference(lib.SubMatrix(row, row + 29, 31, 31), gam), 1e-12);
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
    EXPECT_NE(m.Library(A).At(row, 1), 0.0);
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
        const cMatrix partial = m.Library(bed);
        m.Rebuild(bed) = true;
        m.CheckModels(bed);
        const cMatrix& full = m.Library(bed);
        ASSERT_EQ(partial.Rows(), full.Rows());
        EXPECT_EQ(std::memcmp(partial.Data(), full.Data(), sizeof(double) * full.Rows() * full.Cols()), 0)
            << "bed " << bed;
    }
}

// Bed A's element refuses the prediction steps (its "Tau" edited to 0) while the bed is
// stale: every mode keeps its blocks, and the modes are rebuilt, as a full rebuild makes
// them, once the element accepts steps again.
TEST_F(MldTest, RefusedPredictionKeepsTheBlocksUntilStepsAreAcceptedAgain)
{
    cMLD& m = AfterFirstInterval(*this, Select());
    const cMatrix before = m.Library(A);
    m.pAds1->SetSet(10, 0.0);
    m.ManualFlow[2][A] += 1.0;   // stale: modes 3 and 4 would change
    testing::internal::CaptureStderr();
    m.ControllerInterval();
    m.ControllerInterval();
    const std::string reports = testing::internal::GetCapturedStderr();
    EXPECT_EQ(reports, "#### INTERNAL CHECK FAILED : Plant_Block : Tau != 0 ####\n");
    EXPECT_EQ(std::memcmp(before.Data(), m.Library(A).Data(), sizeof(double) * before.Rows() * before.Cols()), 0);
    EXPECT_TRUE(m.ModelsStale[A]);

    m.pAds1->SetSet(10, 1e8);
    m.ControllerInterval();
    EXPECT_TRUE(m.ModelsStale[A]);
    const cMatrix rebuilt = m.Library(A);
    m.ControllerInterval();
    EXPECT_FALSE(m.ModelsStale[A]);   // nothing pending any more
    m.Rebuild(A) = true;
    m.CheckModels(A);
    EXPECT_EQ(std::memcmp(rebuilt.Data(), m.Library(A).Data(), sizeof(double) * rebuilt.Rows() * rebuilt.Cols()), 0);
    EXPECT_NE(std::memcmp(before.Data(), rebuilt.Data(), sizeof(double) * before.Rows() * before.Cols()), 0);
}

namespace {

// Every value of a matrix finite.
bool Finite(const cMatrix& a)
{
    for (std::size_t i = 0; i < std::size_t(a.Rows()) * a.Cols(); ++i)
        if (!std::isfinite(a.Data()[i]))
            return false;
    return true;
}

} // namespace

// Values far outside any sense that reach a bed's element (as an element window's Update
// writes them) do not carry infinities or NaN into the run: refused steps keep the bed's
// state, the library keeps finite blocks, the tank and the estimates stay finite.
TEST_F(MldTest, AbsurdBedValuesLeaveTheRunFinite)
{
    struct Case {
        const char* name;
        int bed;
        int set;      // Set index, or 0 for cell 5's "y"
        double value;
    } cases[] = {
        {"A F1 1e308", A, 4, 1e308},   {"A F2 1e308", A, 5, 1e308},   {"A F4 1e308", A, 7, 1e308},
        {"A k 1e308", A, 3, 1e308},    {"A y1 1e308", A, 8, 1e308},   {"A Pmin 1e308", A, 12, 1e308},
        {"A Pmax 1e308", A, 13, 1e308}, {"A cell y 1e308", A, 0, 1e308}, {"A Tau 1e-320", A, 10, 1e-320},
        {"B k -1", B, 3, -1.0},        {"A Phold 3e9", A, 16, 3e9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cMLD& m = Select();
        m.ConfigurePlant();   // the elements outlive a selection: start from their defaults
        theApp.m_bFilter = false;
        m.KalmanA = m.KalmanB = true;
        FILE* log = std::tmpfile();
        ASSERT_TRUE(log);
        testing::internal::CaptureStderr();
        for (double t = 2.0; t <= 900.0; t += 2.0) {
            if (t == 300.0) {
                CPlantBlock& e = *m.Bed(c.bed);
                if (c.set)
                    e.SetSet(c.set, c.value);
                else
                    e.SetOutStrProp(5, 3, c.value);
                m.Glue().NoteUserEdit(c.set ? &e.Set[c.set] : &e.OutStrProp[5][3]);
            }
            StepAt(m, t);
            if (std::fmod(t, 20.0) == 0.0) {
                m.UpdateTrends();
                m.PrintLine(log);
                for (double v : m.TrendValues)
                    ASSERT_TRUE(std::isfinite(v)) << "t " << t;
            }
        }
        testing::internal::GetCapturedStderr();
        const std::string text = ReadBack(log);
        std::fclose(log);
        EXPECT_EQ(text.find("nan"), std::string::npos);
        EXPECT_EQ(text.find("inf"), std::string::npos);
        for (int b : {A, B}) {
            EXPECT_TRUE(Finite(m.Library(b))) << "bed " << b;
            EXPECT_TRUE(Finite(m.Xhat[b])) << "bed " << b;
            EXPECT_TRUE(Finite(m.Pk[b])) << "bed " << b;
            EXPECT_TRUE(std::isfinite(m.BedP[b]) && std::isfinite(m.yProdEnd[b]) && std::isfinite(m.yFeedEnd[b]));
        }
        EXPECT_TRUE(std::isfinite(m.TankL) && std::isfinite(m.TankY) && std::isfinite(m.FeedY1) &&
                    std::isfinite(m.FeedY3));
        m.ConfigurePlant();
    }
}

// The model check predicts every mode of a stale bed on a copy: a controller interval leaves
// both beds' values bit for bit as the plant's step and the user left them, the values the
// predictions set ("N", "F1".."F4", "y1", "y3", "Lin", "Phold", "P") and every other.
TEST_F(MldTest, ControllerIntervalLeavesTheBedsAsTheyWere)
{
    cMLD& m = Select();
    theApp.m_bFilter = false;   // DEFAULT CYCLE: the beds move through their modes
    RunTo(m, 300.0);
    // A value of each kind a user could have confirmed since the last plant interval.
    const struct {
        const char* name;
        int set;   // 0: Prop 1, "P"
        double value;
    } values[] = {{"N", 1, 7.0},  {"F1", 4, 55.0}, {"F2", 5, 33.0}, {"F3", 6, 22.0},  {"F4", 7, 44.0},
                  {"y1", 8, 0.5}, {"y3", 9, 0.37}, {"Lin", 11, 0.0}, {"Phold", 16, 1.0}, {"P", 0, 2.5}};
    for (int bed : {A, B}) {
        CPlantBlock& e = *m.Bed(bed);
        for (const auto& v : values)
            (v.set ? e.Set[v.set] : e.Prop[1]) = v.value + bed;
    }
    const auto bits = [](const CPlantBlock& e) {
        std::vector<double> v(std::begin(e.Set), std::end(e.Set));
        v.insert(v.end(), std::begin(e.Prop), std::end(e.Prop));
        for (const auto& stream : e.OutStrProp)
            v.insert(v.end(), std::begin(stream), std::end(stream));
        return v;
    };
    const std::vector<double> before[2] = {bits(*m.pAds1), bits(*m.pAds2)};
    // Both beds stale (every mode predicted), then neither.
    for (bool stale : {true, false}) {
        SCOPED_TRACE(stale ? "stale" : "nothing stale");
        m.RebuildA = m.RebuildB = stale;
        m.TankY = m.ShadowY3;
        m.ControllerInterval();
        ASSERT_EQ(m.ModelsStale[A], stale);
        for (int bed : {A, B}) {
            const CPlantBlock& e = *m.Bed(bed);
            for (const auto& v : values)
                EXPECT_EQ(v.set ? e.Set[v.set] : e.Prop[1], v.value + bed) << v.name << " of bed " << bed;
            EXPECT_EQ(std::memcmp(bits(e).data(), before[bed].data(), sizeof(double) * before[bed].size()), 0)
                << "bed " << bed;
        }
    }
}
