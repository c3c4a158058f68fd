// MLD's Step: intervals, the valve interlock, the default cycle, the plant interval
// and the product tank.
#include "MldFixture.h"

#include <cmath>
#include <initializer_list>
#include <tuple>

#include "plant/ui/ModelViewGlue.h"

using V = cMLD::ValveSetting;

TEST_F(MldTest, CatchUpRunsControllerIntervalsBeforeThePlant)
{
    cMLD& m = Select();
    theApp.m_bFilter = false;   // DEFAULT CYCLE: bed A leaves mode 1 at the first decision
    StepAt(m, 25.0);
    EXPECT_EQ(m.tCtl, 20.0);
    EXPECT_EQ(theApp.m_dModelTime, 24.0);
    // The first interval commanded mode 3; the plant ran with VA1 open from its first interval.
    EXPECT_TRUE(m.Valve[V::VA1][0]);
    EXPECT_EQ(m.Mode[A], 3);
    EXPECT_GT(m.Totals[A][0] + m.Totals[A][4], 8000.0 + 60.0 * 2 * 12 * 0.99);
}

struct InterlockCase {
    const char* name;
    std::initializer_list<V> before;   // on, and on at the previous interval
    V turnOn;
    std::initializer_list<V> after;    // every setting on afterwards
    double pholdA, pholdB;
};

const InterlockCase kInterlockCases[] = {
    {"VA2:P while VA2 open", {V::VA2}, V::VA2P, {V::VA2P}, 1, 0},
    {"VA3 closes feed, product, VAB and hold", {V::VA1, V::VA2P, V::VAB, V::VB1}, V::VA3, {V::VA3, V::VB1}, 0, 0},
    {"VA1 closes the purge side", {V::VA3, V::VA4P}, V::VA1, {V::VA1}, 0, 0},
    {"VA4:P", {V::VA1, V::VA2, V::VA2P, V::VA3}, V::VA4P, {V::VA3, V::VA4P}, 2, 0},
    {"VB4:P", {V::VB1, V::VB2P, V::VB3, V::VA1}, V::VB4P, {V::VB3, V::VB4P, V::VA1}, 0, 2},
    {"VB3 closes VAB", {V::VB1, V::VB2, V::VAB}, V::VB3, {V::VB3}, 0, 0},
    {"VAB turns nothing off", {V::VA1, V::VB2}, V::VAB, {V::VA1, V::VB2, V::VAB}, 0, 0},
};

TEST_F(MldTest, ValveInterlockTable)
{
    cMLD& m = Select();
    for (const InterlockCase& c : kInterlockCases) {
        SCOPED_TRACE(c.name);
        for (auto& v : m.Valve)
            v[0] = v[1] = false;
        for (V s : c.before)
            m.Valve[s][0] = m.Valve[s][1] = true;
        m.ValveInterlock();
        m.ValveStatesChanged = false;
        m.Valve[c.turnOn][0] = true;
        m.ValveInterlock();
        EXPECT_EQ(m.ValveStatesChanged, c.turnOn != V::VAB) << "VAB has no row of its own";
        for (int s = 0; s < cMLD::kValveSettings; ++s) {
            bool expected = false;
            for (V a : c.after)
                expected = expected || a == s;
            EXPECT_EQ(m.Valve[s][0], expected) << "setting " << s;
        }
        EXPECT_EQ(m.Phold[A], c.pholdA);
        EXPECT_EQ(m.Phold[B], c.pholdB);
        // A setting turned off by a later row is taken in at the next pass, which turns nothing off.
        m.ValveInterlock();
        for (int s = 0; s < cMLD::kValveSettings; ++s) {
            bool expected = false;
            for (V a : c.after)
                expected = expected || a == s;
            EXPECT_EQ(m.Valve[s][0], expected) << "setting " << s;
            if (s != V::VAB) {
                EXPECT_EQ(m.Valve[s][1], expected) << "setting " << s;
            }
        }
    }
}

TEST_F(MldTest, DefaultCycleNextMode)
{
    cMLD& m = Select();
    struct Case {
        int mode;
        double p, fed, purged;
        int next;
    } cases[] = {
        {1, 1.0, 0, 0, 3},        {1, 4.4, 0, 0, 4},        {3, 4.2, 0, 0, 3},      {3, 4.3, 70000, 0, 5},
        {2, 2.0, 0, 0, 5},        {5, 1.1, 0, 20000, 3},    {6, 1.0, 0, 0, 3},      {7, 1.0, 0, 9000, 7},
        {4, 4.0, 60000, 0, 4},    {4, 4.0, 60001, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " P " << c.p);
        m.Mode[A] = c.mode;
        m.BedP[A] = c.p;
        std::fill(std::begin(m.Totals[A]), std::end(m.Totals[A]), 0.0);
        m.SawA[0] = m.SawA[1] = 0.0;
        m.Totals[A][0] = c.fed;
        m.Totals[A][6] = c.purged;
        EXPECT_EQ(m.RuleNextMode(), c.next);
    }

    // The decision instant with DEFAULT CYCLE pressed sets bed A's valves for the mode.
    theApp.m_bFilter = false;
    m.AutoA = false;
    m.Mode[A] = 1;
    m.BedP[A] = 4.4;
    std::fill(std::begin(m.Totals[A]), std::end(m.Totals[A]), 0.0);
    m.DecisionA();
    EXPECT_TRUE(m.Valve[V::VA1][0]);
    EXPECT_TRUE(m.Valve[V::VA2P][0]);
    EXPECT_FALSE(m.Valve[V::VA2][0]);
    EXPECT_DOUBLE_EQ(m.ModeCount[A][4], 1.0 / 8);
}

TEST_F(MldTest, ProductTankHeldOrFilled)
{
    cMLD& m = Select();
    const double delivered[2] = {300.0, 500.0};   // w2tot, W2tot increase
    for (double rate : {100.0, 0.0}) {
        SCOPED_TRACE(rate);
        m.Rate = rate;
        m.TankL = 10000.0;
        m.TankY = 20.0;
        m.PrevW2[0] = m.Totals[A][1] = 4000.0;
        m.PrevW2[1] = m.Totals[A][5] = 4000.0;
        m.Totals[A][1] += delivered[0];
        m.Totals[A][5] += delivered[1];
        m.UpdateProductTank();
        EXPECT_DOUBLE_EQ(m.TankL, rate == m.RateRef ? 10000.0 : 10800.0);
        const double comp = rate == m.RateRef ? 2000.0 + 300 - 800 * 0.2 : 2000.0 + 300;
        EXPECT_DOUBLE_EQ(m.TankY, 100.0 * comp / m.TankL);
        EXPECT_EQ(m.PrevW2[0], 4300.0);
    }
}

TEST_F(MldTest, EmptyTankKeepsItsCompositionInRange)
{
    cMLD& m = Select();
    m.Rate = 150.0;   // draws more than bed A delivers
    m.TankL = 250.0;
    m.TankY = 50.0;
    for (int k = 0; k < 20; ++k) {
        m.PrevW2[0] = m.Totals[A][1];
        m.PrevW2[1] = m.Totals[A][5];
        m.Totals[A][1] += 40.0;   // component A keeps arriving
        m.Totals[A][5] += 1.0;
        m.UpdateProductTank();
        ASSERT_GE(m.TankL, 1e-10);
        ASSERT_GE(m.TankY, 0.0) << k;
        ASSERT_LE(m.TankY, 100.0) << k;
    }
    EXPECT_EQ(m.TankL, 1e-10);
}

// Rate just below its reference, default cycle: the tank runs to its floor while bed A
// delivers less than the draw. From there it passes what arrives through (its
// composition is the arriving gas's, held while nothing arrives), so "y3" of the
// beds does not swing and the libraries are not rebuilt at every controller interval.
TEST_F(MldTest, TankAtItsFloorPassesTheArrivingGasThrough)
{
    cMLD& m = Select();
    theApp.m_bFilter = false;
    m.Rate = 99.0;
    int atFloor = 0, stale = 0, intervals = 0;
    for (double t = 2.0; t <= 1200.0; t += 2.0) {
        const double w2 = m.Totals[A][1], W2 = m.Totals[A][5], yBefore = m.TankY;
        const bool control = std::fmod(t, m.CtlInterval) == 0.0;
        StepAt(m, t);
        if (control && t > 600.0) {
            ++intervals;
            stale += m.ModelsStale[A] || m.ModelsStale[B];
        }
        ASSERT_GE(m.TankY, 0.0);
        ASSERT_LE(m.TankY, 100.0);
        if (m.TankL != 1e-10)
            continue;
        ++atFloor;
        const double in = (m.Totals[A][1] - w2) + (m.Totals[A][5] - W2);
        if (in > 1e-10)
            ASSERT_NEAR(m.TankY, 100.0 * (m.Totals[A][1] - w2) / in, 1e-9) << "t " << t;
        else
            ASSERT_EQ(m.TankY, yBefore) << "t " << t;
    }
    EXPECT_GT(atFloor, 100);
    EXPECT_LT(stale, intervals / 4) << "libraries rebuilt at " << stale << " of " << intervals << " intervals";
}

// A draw larger than the tank holds takes the rest from the arriving gas, and what is
// left is arriving gas; up to the content the draw has the tank's composition.
TEST_F(MldTest, DrawBeyondTheContentLeavesArrivingGas)
{
    cMLD& m = Select();
    struct Case {
        const char* name;
        double amount, y, rate, inA, inNonA;
        double amountAfter, yAfter;
    } cases[] = {
        {"within the content", 1000.0, 20.0, 50.0, 30.0, 70.0, 1000.0, 100.0 * (200 - 20 + 30) / 1000},
        {"beyond it, still above the floor", 50.0, 100.0, 50.0, 5.0, 95.0, 50.0, 5.0},
        {"to the floor", 50.0, 100.0, 99.0, 5.0, 95.0, 1e-10, 5.0},
        {"to the floor, nothing arriving", 50.0, 30.0, 99.0, 0.0, 0.0, 1e-10, 30.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.Rate = c.rate;
        m.TankL = c.amount;
        m.TankY = c.y;
        m.PrevW2[0] = m.Totals[A][1] = 4000.0;
        m.PrevW2[1] = m.Totals[A][5] = 4000.0;
        m.Totals[A][1] += c.inA;
        m.Totals[A][5] += c.inNonA;
        m.UpdateProductTank();
        EXPECT_DOUBLE_EQ(m.TankL, c.amountAfter);
        EXPECT_NEAR(m.TankY, c.yAfter, 1e-12);
        // The draw's A: the content's, then the rest of the draw at the arriving composition.
        const double draw = c.rate * m.PlantDt;
        const double drawA = draw <= c.amount ? draw * c.y / 100 : c.amount * c.y / 100 + (draw - c.amount) * c.yAfter / 100;
        EXPECT_NEAR(m.TankCompDraw, drawA, 1e-9);
    }
}

TEST_F(MldTest, ElementEditOfEitherBedIsTaken)
{
    cMLD& m = Select();
    struct Case {
        const char* name;
        double ads1y1, ads2y1, ads1y3, ads2y3;
        double feedY1, feedY3;
    } cases[] = {
        {"Ads1 edited", 0.5, 0.79, 0.05, 0.05, 50.0, 5.0},
        {"Ads2 edited", 0.79, 0.6, 0.05, 0.07, 60.0, 7.0},
        {"both: Ads1 first", 0.4, 0.6, 0.02, 0.09, 40.0, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.FeedY1 = 79.0;
        m.FeedY3 = 5.0;
        // What the element windows' Update does: the values written and noted as the user's.
        for (auto [bed, i, v] : {std::tuple{m.pAds1, 8, c.ads1y1}, std::tuple{m.pAds2, 8, c.ads2y1},
                                 std::tuple{m.pAds1, 9, c.ads1y3}, std::tuple{m.pAds2, 9, c.ads2y3}}) {
            bed->SetSet(i, v);
            m.Glue().NoteUserEdit(&bed->Set[i]);
        }
        m.PlantInterval();
        EXPECT_NEAR(m.FeedY1, c.feedY1, 1e-12);
        EXPECT_NEAR(m.FeedY3, c.feedY3, 1e-12);
        EXPECT_TRUE(m.PanelRefresh);
        EXPECT_FALSE(m.Glue().IsUserEdit(&m.pAds1->Set[8])) << "taken";
        m.PlantInterval();   // the application's values go back to both elements
        EXPECT_NEAR(m.pAds2->GetSet(8), c.feedY1 / 100, 1e-15);
        EXPECT_NEAR(m.pAds1->GetSet(8), c.feedY1 / 100, 1e-15);
    }
}

TEST_F(MldTest, EditedCellCountIsPutBackBeforeTheNextRebuild)
{
    cMLD& m = Select();
    StepAt(m, 10.0);
    m.pAds1->SetSet(1, 15.0);   // "N" edited in the model view
    m.pAds2->SetSet(1, 12.0);
    m.Glue().NoteUserEdit(&m.pAds1->Set[1]);
    m.Glue().NoteUserEdit(&m.pAds2->Set[1]);
    m.ManualFlow[2][A] = 45.0;  // the next controller interval rebuilds bed A
    StepAt(m, 20.0);
    EXPECT_EQ(m.pAds1->GetSet(1), 9.0);
    EXPECT_EQ(m.pAds2->GetSet(1), 9.0);
    EXPECT_FALSE(m.RebuildA);
    EXPECT_EQ(m.ModelsA.Rows(), 7u * 20 * 30);

    // Edited after the plant interval: the overlay of bed B's estimate stays within its cells.
    m.pAds2->SetSet(1, 100.0);
    m.KalmanPredPlots = m.PredPlotSwap = true;
    m.UpdateTrends();
    EXPECT_TRUE(std::isfinite(m.TrendValues[6]));
}
