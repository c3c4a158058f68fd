// Start of the tank networks: defaults, the networks built once, restart and rebuild.
#include "TankNetworkFixture.h"

#include <string>
#include <vector>

#include "tests/plant/ElementValuesList.h"
#include "tests/shell/AppLogLine.h"

namespace {

struct NetworkShape {
    int index;
    int elements;
    int columns;      // LP columns of the flow program
    int equalities;   // junction rows
    int tanks[3];     // element numbers of L1, L2, L3
};
const NetworkShape kShapes[] = {
    {kDfs, 7, 18, 5, {2, 3, 0}},
    {kHho, 5, 16, 2, {2, 3, 4}},
    {kMtm, 6, 22, 4, {5, 6, 0}},
};

TEST_F(TankNetworkTest, FirstSelectionBuildsTheNetworkOnce)
{
    for (const NetworkShape& s : kShapes) {
        SCOPED_TRACE(s.index);
        cTankNetworkApp& a = Select(s.index);
        ASSERT_EQ(a.NElements, s.elements);
        cPlantElement* first[8] = {};
        for (int n = 1; n <= a.NElements; ++n) {
            first[n] = a.Elements[n];
            EXPECT_EQ(a.Elements[n]->NProp, 5);
            EXPECT_EQ(a.Elements[n]->NSet, 5);
            for (int o = 1; o <= a.Elements[n]->NoutStr; ++o)
                EXPECT_EQ(a.Elements[n]->NOutStrProp[o], 5);
            EXPECT_EQ(a.ElementDisplayState[n], 0);
        }
        EXPECT_EQ(a.ElementDisplayState[a.NElements + 1], -1);
        // The application shows the restart levels; the tanks keep what the network was built with.
        EXPECT_EQ(a.L1, 7.0);
        // A second selection builds nothing.
        Select(s.index);
        ASSERT_EQ(a.NElements, s.elements);
        for (int n = 1; n <= a.NElements; ++n)
            EXPECT_EQ(a.Elements[n], first[n]);
    }
}

std::vector<double> ElementValues(const cTankNetworkApp& a) { return AllElementValues(a.Elements, a.NElements); }

// 1e308, -1 and 1e-320 in turn into every row of every element, through the elements' own
// setters.
void Poison(cTankNetworkApp& a)
{
    int k = 0;
    auto next = [&k] {
        const double v[3] = {1e308, -1.0, 1e-320};
        return v[k++ % 3];
    };
    for (int n = 1; n <= a.NElements; ++n) {
        cPlantElement& e = *a.Elements[n];
        for (int i = 1; i <= cPlantElement::kMaxValues; ++i) {
            e.SetSet(i, next());
            e.SetProp(i, next());
            for (int s = 1; s <= e.NoutStr; ++s)
                e.SetOutStrProp(s, i, next());
        }
    }
}

// A new selection gives back the network as it was built, whatever was typed into its
// elements; the plant then runs with numbers only.
TEST_F(TankNetworkTest, NewSelectionGivesBackTheBuiltNetwork)
{
    for (const NetworkShape& shape : kShapes) {
        SCOPED_TRACE(shape.index);
        cTankNetworkApp& a = Select(shape.index);
        const std::vector<double> built = ElementValues(a);
        Poison(a);
        RunTo(a, 30.0);
        theApp.StopApplication();
        Select(shape.index);
        EXPECT_EQ(ElementValues(a), built);
        RunTo(a, 180.0);
        for (double v : ElementValues(a))
            ASSERT_TRUE(std::isfinite(v));
        for (double v : {a.L1, a.L2, a.L3, a.mv[0], a.mv[1]})
            EXPECT_TRUE(std::isfinite(v));
        const std::string text = shelltest::LogLineOf(shape.index);
        EXPECT_EQ(text.find("nan"), std::string::npos) << text;
        EXPECT_EQ(text.find("inf"), std::string::npos) << text;
    }
}

// A tank "Area" of 1e-320 (a number, so no entry refuses it on the way in) is taken at the
// area floor: the levels stay numbers instead of alternating between inf and 0.
TEST_F(TankNetworkTest, ATinyTankAreaKeepsTheLevelsNumbers)
{
    for (const NetworkShape& shape : kShapes) {
        SCOPED_TRACE(shape.index);
        cTankNetworkApp& a = Select(shape.index);
        for (int tank : shape.tanks)
            if (tank > 0)
                a.Element(tank)->SetSet(5, 1e-320);
        a.S1 = a.S2 = a.S3 = true;   // flows run
        for (int step = 0; step < 240; ++step) {
            RunTo(a, theApp.m_dTime + theApp.m_dStep);
            ASSERT_TRUE(std::isfinite(a.L1) && std::isfinite(a.L2) && std::isfinite(a.L3)) << theApp.m_dTime;
        }
        const std::string text = shelltest::LogLineOf(shape.index);
        EXPECT_EQ(text.find("nan"), std::string::npos) << text;
        EXPECT_EQ(text.find("inf"), std::string::npos) << text;
    }
}

// RESET puts the application's restart values into the elements it exchanges with at once:
// a value typed into the feed's "FlowSP" and not yet taken by a plant step does not come
// back over them.
TEST_F(TankNetworkTest, ResetPutsTheRestartValuesIntoTheElements)
{
    cHHO& h = theApp.m_HHO;
    Select(kHho);
    RunTo(h, 10.0);
    cPlantElement* feed = h.Element(1);
    feed->SetOutStrProp(1, 2, 1e308);   // the rotameter line's "FlowSP", as a window types it
    h.glue.NoteUserEdit(&feed->OutStrProp[1][2]);
    h.Start(false, false);   // RESET
    const double restart = cHHO::FlowOf(h.FrotSlider);
    EXPECT_EQ(h.Frotameter_sp, restart);
    EXPECT_EQ(feed->GetOutStrProp(1, 2), restart);
    RunTo(h, 5.0);
    EXPECT_EQ(h.Frotameter_sp, restart);
    EXPECT_EQ(feed->GetOutStrProp(1, 2), restart);
    EXPECT_TRUE(std::isfinite(h.Feed) && std::isfinite(h.L1));
    shelltest::ShellHarness::DeliverLaterMessages();
    EXPECT_EQ(shelltest::Messages(), std::vector<std::string>{"\"1e+308\" for " + std::string(feed->OutStrPropNames[1][2]) +
                                                              " was not taken: RESET put back its restart value."});
}

TEST_F(TankNetworkTest, DfsFirstPlantStepReadsTheTankLevelBack)
{
    cTankNetworkApp& a = Select(kDfs);
    // Tank1 is built at the first-time level 5, and every selection gives it back.
    const double tank = TankLevel(a, 2);
    EXPECT_EQ(tank, 5.0);
    EXPECT_EQ(a.L1, 7.0);
    RunTo(a, 1.0);
    EXPECT_NEAR(a.L1, TankLevel(a, 2), 1e-12);
    EXPECT_LT(std::fabs(a.L1 - tank), 0.1);
}

TEST_F(TankNetworkTest, StepResponseMatrixAndHorizonSizes)
{
    cTankNetworkApp& a = Select(kDfs);
    ASSERT_EQ(a.dmc.mStepData.Cols(), 8u);
    for (unsigned i = 1; i <= 10; ++i) {
        EXPECT_EQ(a.dmc.mStepData.At(i, 7), 0.0);
        EXPECT_EQ(a.dmc.mStepData.At(i, 8), 0.0);
        EXPECT_DOUBLE_EQ(a.dmc.mStepData.At(i, 5), 0.1 * a.StepResp[0][1][i - 1]);
        EXPECT_DOUBLE_EQ(a.dmc.mStepData.At(i, 6), -0.3 * a.StepResp[1][1][i - 1]);
    }
    a.M = 2;
    a.Start(true, false);   // as Step does after the tuning check
    a.Start(false, false);  // RESET
    EXPECT_EQ(a.dmc.mA.Cols(), 4u);
    EXPECT_EQ(a.dmc.mR.Rows(), 4u);
    EXPECT_EQ(a.dmc.mK.Rows(), 4u);
    EXPECT_EQ(a.dmc.mK.Cols(), 20u);
    EXPECT_EQ(a.dmc.mDU.Rows(), 4u);
}

TEST_F(TankNetworkTest, RebuildKeepsTimeAndStateAndGivesTheSameGain)
{
    cTankNetworkApp& a = Select(kHho);
    RunTo(a, 30.0);
    const double t = theApp.m_dTime, L1 = a.L1, u1 = a.pid.loops[0].u1;
    const cMatrix K = a.dmc.mK;
    a.Start(true, false);
    EXPECT_EQ(theApp.m_dTime, t);
    EXPECT_EQ(a.L1, L1);
    EXPECT_EQ(a.pid.loops[0].u1, u1);
    ASSERT_EQ(a.dmc.mK.Rows(), K.Rows());
    for (unsigned i = 1; i <= K.Rows(); ++i)
        for (unsigned j = 1; j <= K.Cols(); ++j)
            EXPECT_EQ(a.dmc.mK.At(i, j), K.At(i, j));
}

TEST_F(TankNetworkTest, ResetValues)
{
    cDFS& d = theApp.m_DFS;
    Select(kDfs);
    d.S1 = d.S2 = d.S3 = true;
    RunTo(d, 5.0);
    d.Start(false, false);
    EXPECT_FALSE(d.S1);
    EXPECT_FALSE(d.S2);
    EXPECT_TRUE(d.S3);
    EXPECT_EQ(d.F1sp, 0.0);
    EXPECT_EQ(d.F2sp, 0.0);
    EXPECT_DOUBLE_EQ(d.F3sp, d.F3max * d.Frot / d.FrotFull);
    EXPECT_EQ(d.L1sp, 7.0);
    EXPECT_EQ(d.Frotameter_sp, 1000.0);
    EXPECT_EQ(theApp.m_dTime, 0.0);
}

TEST_F(TankNetworkTest, HhoFirstSelectionFeedsOneAndTheNominalFlowsAreFull)
{
    cHHO& hh = theApp.m_HHO;
    Select(kHho);
    EXPECT_NEAR(hh.Frotameter_sp, 1.0, 1e-12);
    EXPECT_NEAR(hh.Feed, 1.0, 1e-12);
    EXPECT_EQ(hh.F1nom, hh.F1max);
    EXPECT_EQ(hh.F2nom, hh.F2max);
    StepAt(hh, 0.5);
    ASSERT_EQ(hh.dmc.mCost.Rows(), 2u);
    EXPECT_DOUBLE_EQ(hh.dmc.mCost.At(1), 1.0 / hh.F1max);
    EXPECT_DOUBLE_EQ(hh.dmc.mCost.At(2), 1.0 / hh.F2max);
}

} // namespace
