// The network flow solver on small named networks, checked by hand and against
// lp_solve solving the same program.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "apps/tank_network/NetworkFlow.h"
#include "numerics/LpSolve.h"
#include "numerics/Simplex.h"
#include "plant/Plant_MixSplit.h"
#include "plant/Plant_Tank.h"

namespace {

// A chain source -> middle -> sink; the middle element a junction or a tank.
// Flow data are set by hand (no CalcFlowLimits): every stream free of bounds and
// demand, with mode 0.1, unless the case says otherwise.
struct Chain {
    std::vector<std::unique_ptr<cPlantElement>> owned;
    cPlantElement* e[4] = {};
    explicit Chain(bool tankInMiddle)
    {
        cPlantElement::ResetElementCount();
        owned.emplace_back(new CPlantMixSplit);
        owned.emplace_back(tankInMiddle ? static_cast<cPlantElement*>(new CPlantTank) : new CPlantMixSplit);
        owned.emplace_back(new CPlantMixSplit);
        for (int i = 1; i <= 3; ++i)
            e[i] = owned[static_cast<size_t>(i - 1)].get();
        e[2]->ConnectInput(1, e[1], 1);
        e[3]->ConnectInput(1, e[2], 1);
        for (int i = 1; i <= 3; ++i) {
            e[i]->IsJunction = !(tankInMiddle && i == 2);
            e[i]->IsEmpty = false;
            for (int k = 0; k < cPlantElement::kFlowSlots; ++k) {
                e[i]->FlowMode[k] = CPlantMixSplit::kModeFree;
                e[i]->FlowHi[k] = e[i]->FlowLo[k] = e[i]->FlowDemand[k] = UNDEFINED;
                e[i]->FlowActual[k] = std::numeric_limits<double>::quiet_NaN();
            }
        }
    }
    // Streams: feed (source 0), source -> middle (source 1), middle -> sink (middle 1), product (sink 1).
    double& Mode(int elem, int k) { return e[elem]->FlowMode[k]; }
    double Flow(int elem, int k) const { return e[elem]->FlowActual[k]; }
    int Solve() { return SolveNetworkFlows(e, 3, "TEST"); }
};

struct ChainCase {
    const char* name;
    bool tank, empty;
    // demand, hi, lo and mode of the stream into the middle and of the stream out of it
    double inDemand, inHi, inLo, inMode;
    double outDemand, outHi, outLo, outMode;
    double expectIn, expectOut;
};

constexpr double U = UNDEFINED;
const ChainCase kChainCases[] = {
    {"pass-through 3", false, false, 3, U, U, 1, 3, U, U, 1, 3, 3},
    {"demand 5, free outflow", false, false, 5, U, U, 1, U, U, U, 0.1, 5, 5},
    {"empty tank: outflow 0", true, true, U, 0, 0, 3, 4, U, U, 5, 0, 0},
    {"tank with contents: outflow 4", true, false, U, 0, 0, 3, 4, U, U, 5, 0, 4},
    {"upper bound caps the demand", false, false, 8, 6, U, 1, U, U, U, 0.1, 6, 6},
    {"lower bound lifts the demand", false, false, 2, U, 3.5, 1, U, U, U, 0.1, 3.5, 3.5},
};

TEST(NetworkFlow, SmallNetworks)
{
    for (const ChainCase& c : kChainCases) {
        SCOPED_TRACE(c.name);
        Chain n(c.tank);
        n.e[2]->IsEmpty = c.empty;
        n.e[1]->FlowDemand[1] = c.inDemand;
        n.e[1]->FlowHi[1] = c.inHi;
        n.e[1]->FlowLo[1] = c.inLo;
        n.Mode(1, 1) = c.inMode;
        n.e[2]->FlowDemand[1] = c.outDemand;
        n.e[2]->FlowHi[1] = c.outHi;
        n.e[2]->FlowLo[1] = c.outLo;
        n.Mode(2, 1) = c.outMode;
        ASSERT_EQ(n.Solve(), cSimplex::kOptimal);
        EXPECT_NEAR(n.Flow(1, 1), c.expectIn, 1e-9);
        EXPECT_NEAR(n.Flow(2, 1), c.expectOut, 1e-9);
        // Every LP stream was given a flow, the feed of the source and the product of the sink too.
        EXPECT_NEAR(n.Flow(1, 0), n.Flow(1, 1), 1e-9);
        EXPECT_NEAR(n.Flow(3, 1), n.Flow(2, 1), 1e-9);
        // lp_solve finds the same cost.
        cNetworkFlowLp lp = NetworkFlowLp(n.e, 3);
        lp.lp.Normalise();
        const LpSolution a = lp.lp.SolveSimplex(1e-12), b = SolveLpSolve(lp.lp);
        ASSERT_EQ(b.status, LpStatus::Optimal);
        EXPECT_NEAR(a.z, b.z, 1e-9);
    }
}

TEST(NetworkFlow, RowsAndTheirNormalisation)
{
    Chain n(false);
    n.e[1]->FlowDemand[1] = 3.0;
    n.e[1]->FlowLo[1] = -10.0;   // at least -10: right-hand side -13
    n.e[2]->FlowDemand[1] = 2.0;
    n.e[2]->FlowHi[1] = 2.0;     // at most 2 with demand 2: right-hand side exactly 0
    cNetworkFlowLp lp = NetworkFlowLp(n.e, 3);
    EXPECT_EQ(lp.streams.size(), 4u);
    EXPECT_EQ(lp.lp.n, 8);
    EXPECT_EQ(lp.atMost, 1);
    EXPECT_EQ(lp.atLeast, 1);
    EXPECT_EQ(lp.equal, 3);
    ASSERT_EQ(lp.lp.rows.size(), 5u);
    const LpRow& lo = lp.lp.rows[1];
    EXPECT_EQ(lo.kind, LpRowKind::GreaterEq);
    EXPECT_DOUBLE_EQ(lo.b, -13.0);
    lp.lp.Normalise();
    EXPECT_EQ(lp.lp.rows[1].kind, LpRowKind::LessEq);   // -x+ + x- <= 13
    EXPECT_DOUBLE_EQ(lp.lp.rows[1].b, 13.0);
    EXPECT_DOUBLE_EQ(lp.lp.rows[1].a[2], -1.0);
    EXPECT_DOUBLE_EQ(lp.lp.rows[1].a[3], 1.0);
    EXPECT_EQ(lp.lp.rows[0].kind, LpRowKind::LessEq);   // the 0 right-hand side keeps its block
    EXPECT_DOUBLE_EQ(lp.lp.rows[0].b, 0.0);
    EXPECT_EQ(n.Solve(), cSimplex::kOptimal);
    EXPECT_LE(n.Flow(2, 1), 2.0 + 1e-9);   // the bound holds; the balance carries it through the chain
    EXPECT_NEAR(n.Flow(1, 1), n.Flow(2, 1), 1e-9);
}

// A source junction whose feed may take at most 10 ("FtotIN Max") feeds what its output takes, up to 10.
TEST(NetworkFlow, SourceFeedsWhatItsOutputTakesUpToItsMaximum)
{
    for (const double want : {6.0, 15.0}) {
        cPlantElement::ResetElementCount();
        CPlantMixSplit source, sink;
        sink.ConnectInput(1, &source, 1);
        source.SetSet(3, 10.0);
        source.SetOutStrProp(1, 2, want);
        cPlantElement* e[3] = {nullptr, &source, &sink};
        source.CalcFlowLimits(1.0);
        sink.CalcFlowLimits(1.0);
        ASSERT_EQ(SolveNetworkFlows(e, 2, "TEST"), cSimplex::kOptimal);
        EXPECT_NEAR(source.FlowActual[1], std::min(want, 10.0), 1e-9) << want;
        EXPECT_NEAR(source.FlowActual[0], source.FlowActual[1], 1e-9);
    }
}

TEST(NetworkFlow, AProgramWithoutOptimumHoldsEveryStreamAtZero)
{
    Chain n(false);
    n.e[1]->FlowLo[1] = 5.0;
    n.e[1]->FlowHi[1] = 4.0;
    n.e[2]->FlowDemand[1] = 3.0;
    EXPECT_EQ(n.Solve(), cSimplex::kInfeasible);
    for (const auto& [elem, k] : {std::pair{1, 0}, {1, 1}, {2, 1}, {3, 1}})
        EXPECT_EQ(n.Flow(elem, k), 0.0);
}

} // namespace
