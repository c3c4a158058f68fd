// The cycle planner on hand-made libraries: every block holds Phi = I, and Gamma
// moves only what a case names, so the enumeration, its tests and its score can be
// followed by hand. Bed A starts from its estimate at the middle of the pressure range;
// the tank is held (Rate = RateRef) at its setpoints with no component A, so the score
// is the non-A product minus the purge gas over the trajectory.
#include "MldFixture.h"

#include <vector>

namespace {

constexpr int kG = 19, kW1 = 20, kW2 = 25;   // reduced-state entries of nine cells

// Gamma(index) of block (mode, d) = value (x d when perD); d 0: every duration.
struct GammaRule {
    int mode, d, index;
    double value;
    bool perD;
};

struct PlanCase {
    const char* name;
    int mode;                       // bed A's present mode
    std::vector<GammaRule> rules;
    int chosen[6];                  // 1..5; 99: no plan
    int command;
};

const PlanCase kPlanCases[] = {
    {"equal scores: the first wins, index 1 moves on", 3, {}, {0, 1, 6, 6, 6, 6}, 4},
    {"product favours a long production step", 3, {{4, 0, kW2, 1.0, true}}, {0, 1, 9, 6, 6, 6}, 4},
    {"a long pressurisation continues mode 3", 3, {{3, 0, kW2, 1.0, true}}, {0, 9, 6, 6, 6, 9}, 3},
    {"a pressure break rejects the whole subtree", 3,
     {{4, 6, kG, 1000.0, false}, {4, 6, kW2, 1e6, false}}, {0, 1, 7, 6, 6, 6}, 4},
    {"the feed limit rejects a production step", 3,
     {{4, 6, kW1, 70000.0, false}, {4, 6, kW2, 1e6, false}}, {0, 1, 7, 6, 6, 6}, 4},
    {"production from the lower half is rejected: no plan", 3, {{3, 0, kG, -10.0, false}}, {0, 99, 99, 99, 99, 99}, 0},
    {"mode 1 moves on to mode 4", 1, {}, {0, 1, 6, 6, 6, 6}, 4},
};

void HandMadeLibrary(cMLD& m, const std::vector<GammaRule>& rules)
{
    cMatrix& lib = m.ModelsA;
    lib.Fill(0.0);
    for (int mode = 1; mode <= 7; ++mode)
        for (int d = 1; d <= 20; ++d) {
            const unsigned row = m.BlockRow(mode, d);
            for (unsigned i = 0; i < 30; ++i)
                lib.At(row + i, i + 1) = 1.0;
            for (const GammaRule& r : rules)
                if (r.mode == mode && (r.d == 0 || r.d == d))
                    lib.At(row + unsigned(r.index) - 1, 31) += r.perD ? r.value * d : r.value;
        }
}

} // namespace

class MldPlannerTest : public MldTest {
protected:
    cMLD& Prepared(int mode, const std::vector<GammaRule>& rules)
    {
        cMLD& m = theApp.m_MLD;
        HandMadeLibrary(m, rules);
        m.InitCycleTables();
        m.Mode[A] = mode;
        m.KalmanA = true;
        m.Xhat[A].Fill(0.0);
        m.Xhat[A].At(kG) = (200.0 + 900.0) / 2;   // GPmid
        m.Rate = m.RateRef;
        m.TankY = 0.0;
        m.TankAmt = m.TankAmtSp = 1000.0;
        m.TankComp = m.TankCompSp = 0.0;
        m.tPred = 0.0;
        std::fill(std::begin(m.ModeCount[A]), std::end(m.ModeCount[A]), 0.0);
        return m;
    }
};

TEST_F(MldPlannerTest, EnumerationScoresAndDecisions)
{
    Select();
    for (const PlanCase& c : kPlanCases) {
        SCOPED_TRACE(c.name);
        cMLD& m = Prepared(c.mode, c.rules);
        m.Remaining[c.mode] = 5;
        m.PlanAndDecide();
        for (int p = 1; p <= 5; ++p)
            EXPECT_EQ(m.Chosen[p], c.chosen[p]) << "position " << p;
        EXPECT_EQ(m.ModeCommand[A], c.command);
        EXPECT_EQ(m.PlanValid[A], c.command != 0);
        EXPECT_EQ(m.NoPlan[A], c.command != 0 ? 0 : 99);
        if (c.command == 0) {
            EXPECT_EQ(m.PlanEndValues[1], 99.0);
            EXPECT_EQ(m.Remaining[c.mode], 0);
            continue;
        }
        EXPECT_EQ(m.DecisionInfo[A][0], 9);
        EXPECT_EQ(m.DecisionInfo[A][1], c.chosen[1]);
        EXPECT_EQ(m.DecisionInfo[A][2], c.mode);
        EXPECT_EQ(m.Plan[A][0], c.mode);
        const int row = c.command == c.mode ? 1 : 2;
        for (int p = 1; p <= 5; ++p)
            EXPECT_EQ(m.Plan[A][p], m.CycleTable[c.mode][row][p]);
        EXPECT_EQ(m.ModeCount[A][c.command], 1.0);
    }
}

TEST_F(MldPlannerTest, MoveOnNarrowsTheRangesAroundThePlan)
{
    Select();
    // (3, 4, 5, 7, 3) with indices (1, 9, 7, 6, 8): the later steps' products pull each index.
    cMLD& m = Prepared(3, {{4, 9, kW2, 5.0, false}, {5, 7, kW2, 5.0, false}, {7, 0, kW2, -1.0, true},
                           {3, 8, kW2, 1.0, false}, {3, 1, kW2, 3.0, false}});
    m.PlanAndDecide();
    const int expected[6] = {0, 1, 9, 7, 6, 8};
    for (int p = 1; p <= 5; ++p)
        ASSERT_EQ(m.Chosen[p], expected[p]) << p;
    ASSERT_EQ(m.ModeCommand[A], 4);
    EXPECT_EQ(m.DurRange[4].lo, 8);
    EXPECT_EQ(m.DurRange[4].hi, 10);
    EXPECT_EQ(m.DurRange[5].lo, 6);
    EXPECT_EQ(m.DurRange[5].hi, 8);
    EXPECT_EQ(m.DurRange[7].lo, 5);
    EXPECT_EQ(m.DurRange[7].hi, 7);
    EXPECT_EQ(m.DurRange[3].lo, 7);
    EXPECT_EQ(m.DurRange[3].hi, 9);
    EXPECT_EQ(m.Remaining[3], 10);
    EXPECT_EQ(m.DurHistory[1][1], 8);   // column of mode 3, newest first
    EXPECT_EQ(m.DurHistory[1][4], 9);

    // The next first range of a mode follows what it has left.
    struct {
        int remaining, lo, hi;
    } narrow[] = {{0, 1, 9}, {10, 8, 9}, {1, 1, 1}, {25, 20, 20}};
    for (const auto& n : narrow) {
        m.Mode[A] = 3;
        m.DurRange[3] = {6, 9, 0};
        m.Remaining[3] = n.remaining;
        m.NarrowFirstRange();
        EXPECT_EQ(m.FirstRange[3].lo, n.lo) << n.remaining;
        EXPECT_EQ(m.FirstRange[3].hi, n.hi) << n.remaining;
    }
}

TEST_F(MldPlannerTest, NoPlanLeavesTheValves)
{
    Select();
    cMLD& m = Prepared(3, {{3, 0, kG, 1000.0, false}});
    m.AutoA = true;
    m.ModeCommand[A] = 4;
    m.Valve[cMLD::VA1][0] = true;
    m.DecisionA();
    EXPECT_EQ(m.NoPlan[A], 99);
    EXPECT_EQ(m.ModeCommand[A], 0);
    EXPECT_TRUE(m.Valve[cMLD::VA1][0]);
    EXPECT_FALSE(m.Valve[cMLD::VA2P][0]);
}
