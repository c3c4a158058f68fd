// The step cycle: sub-clocks, the solenoid rules, the measurement sources, the
// volume balance of the plant, and a simulated day through the shell.
#include "TankNetworkFixture.h"

#include <vector>

#include "apps/tank_network/NetworkFlow.h"
#include "numerics/LpSolve.h"
#include "plant/ui/ModelViewGlue.h"

namespace {

// What an element window's Update does to one stream property of an element of a: the value
// written and noted by a's glue as the user's.
void WindowWrite(cTankNetworkApp& a, cPlantElement* e, int s, int j, double v)
{
    e->SetOutStrProp(s, j, v);
    a.glue.NoteUserEdit(&e->OutStrProp[s][j]);
}

TEST_F(TankNetworkTest, SubClocksRunOncePerPeriodAndAtOnceOnResync)
{
    cTankNetworkApp& a = Select(kDfs);
    StepAt(a, 0.5);
    struct Case {
        const char* name;
        double last;   // last-run time of every clock before the Step at t
        bool resync;
        double pidAfter, otherAfter;
    };
    const double t = 1000.0;
    const Case cases[] = {
        {"resync", 990.0, true, t, t},
        {"two PID periods", t - 4.0, false, t, t - 4.0},
        {"exactly one period", t - 2.0, false, t, t - 2.0},
        {"two and a half", t - 5.0, false, t - 1.0, t - 5.0},
        {"two DMC periods", t - 120.0, false, t, t},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        a.pidClock.tc = a.tDMC = a.newControlClock.tc = c.last;
        theApp.m_bResync = c.resync;
        theApp.m_dModelTime = t;
        StepAt(a, t);
        EXPECT_EQ(a.pidClock.tc, c.pidAfter);
        EXPECT_EQ(a.tDMC, c.otherAfter);
        EXPECT_EQ(a.newControlClock.tc, c.otherAfter);
        EXPECT_FALSE(theApp.m_bResync);
        EXPECT_FALSE(a.PIDResync || a.DMCResync || a.NewControlResync);
    }
}

// Whatever the loops and the DMC write, each solenoid line carries 0 or its full flow after every Step.
TEST_F(TankNetworkTest, SolenoidLinesCarryOnlyZeroOrFullFlow)
{
    for (const int index : {kDfs, kHho, kMtm}) {
        SCOPED_TRACE(index);
        cTankNetworkApp& a = Select(index);
        a.AUTO = true;
        a.MANUAL = false;
        a.NewControl = false;
        a.LC1 = a.LC2 = true;
        a.S1 = true;
        a.L1sp = 2.0;   // loop 1 wants to move its flow
        for (int k = 0; k < 400; ++k) {
            StepAt(a, theApp.m_dTime + 0.5);
            if (k == 200) {
                a.LC1 = a.LC2 = false;
                a.DMC = true;
            }
            ASSERT_EQ(a.mv[0], a.S1 ? a.F1max : 0.0) << k;
            ASSERT_EQ(a.mv[1], a.S2 ? a.F2max : 0.0) << k;
        }
    }
}

TEST_F(TankNetworkTest, EnteredLevelReachesItsTank)
{
    cTankNetworkApp& a = Select(kHho);
    SelectFeedbackSource(1);
    a.L1 = 3.25;
    a.L3 = 9.5;
    const double gravity = theApp.m_HHO.Gravity12;
    RunTo(a, 2.0);
    EXPECT_EQ(TankLevel(a, 2), 3.25);
    EXPECT_EQ(TankLevel(a, 4), 9.5);
    EXPECT_EQ(theApp.m_HHO.Gravity12, gravity);   // no read-back outside MODEL f/b
}

// A solenoid line's boxes take 0 or its full flow (any other number is refused there): 0
// shuts the line, the full flow opens it, and "Flow Max" follows at once.
TEST_F(TankNetworkTest, DfsSolenoidDialogZeroShutsTheLine)
{
    cDFS& d = theApp.m_DFS;
    Select(kDfs);
    d.S1 = true;
    RunTo(d, 1.0);
    ASSERT_EQ(d.F1sp, d.F1max);
    cPlantElement* solenoid1 = d.Element(4);
    EXPECT_EQ(solenoid1->GetOutStrProp(1, 2), d.F1max);   // pushed
    EXPECT_EQ(solenoid1->GetOutStrProp(1, 3), 99999.0);
    WindowWrite(d, solenoid1, 1, 2, 0.0);
    RunTo(d, 2.0);
    EXPECT_FALSE(d.S1);
    EXPECT_EQ(d.F1sp, 0.0);
    EXPECT_TRUE(d.PanelRefresh);
    EXPECT_EQ(solenoid1->GetOutStrProp(1, 3), 0.0);
    WindowWrite(d, solenoid1, 1, 2, d.F1max);
    RunTo(d, 3.0);
    EXPECT_TRUE(d.S1);
    EXPECT_EQ(d.F1sp, d.F1max);
    EXPECT_EQ(solenoid1->GetOutStrProp(1, 3), 99999.0) << "open in the step that took it";
    RunTo(d, 4.0);
    EXPECT_EQ(solenoid1->GetOutStrProp(1, 2), d.F1max);
}

TEST_F(TankNetworkTest, PulledPositiveFlowOpensAnHhoOrMtmLine)
{
    struct Case {
        int index, element, output;
    };
    for (const Case c : {Case{kHho, 1, 2}, Case{kMtm, 1, 1}}) {
        SCOPED_TRACE(c.index);
        cTankNetworkApp& a = Select(c.index);
        RunTo(a, 1.0);
        ASSERT_FALSE(a.S1);
        WindowWrite(a, a.Element(c.element), c.output, 2, 0.7);
        RunTo(a, 2.0);
        EXPECT_TRUE(a.S1);
        EXPECT_EQ(a.mv[0], a.F1max);
        WindowWrite(a, a.Element(c.element), c.output, 2, 0.0);
        RunTo(a, 3.0);
        EXPECT_FALSE(a.S1);
        EXPECT_EQ(a.mv[0], 0.0);
    }
}

// Sum of area x level change = step x (feeds - products) at every plant step while no tank runs dry.
TEST_F(TankNetworkTest, VolumeBalanceOverLongRuns)
{
    for (const int index : {kDfs, kHho, kMtm}) {
        SCOPED_TRACE(index);
        cTankNetworkApp& a = Select(index);
        a.AUTO = true;
        a.MANUAL = false;
        a.S1 = a.S2 = a.S3 = true;
        for (int k = 0; k < 3000; ++k) {
            if (k % 400 == 0) {   // the solenoids move now and then
                a.S1 = !a.S1;
                a.S2 = (k / 400) % 3 != 0;
            }
            std::vector<double> before;
            for (int n = 1; n <= a.NElements; ++n)
                before.push_back(a.Elements[n]->IsJunction ? 0.0 : TankLevel(a, n));
            StepAt(a, theApp.m_dTime + 0.5);
            StepAt(a, theApp.m_dTime + 0.5);   // one plant step
            double stored = 0.0, net = 0.0;
            bool dry = false;
            for (int n = 1; n <= a.NElements; ++n) {
                cPlantElement* e = a.Elements[n];
                if (!e->IsJunction) {
                    stored += e->GetSet(5) * (TankLevel(a, n) - before[static_cast<size_t>(n - 1)]);
                    dry = dry || e->IsEmpty || TankLevel(a, n) <= 0.0;
                }
                if (e->NinStr == 0)
                    net += e->FlowActual[0];
                if (e->NoutStr == 0)
                    net -= e->FlowActual[1];
            }
            ASSERT_TRUE(std::isfinite(stored));
            if (!dry) {
                ASSERT_NEAR(stored, net * a.PlantDt, 1e-6 * (1.0 + std::fabs(net))) << "plant step " << k;
            }
        }
        EXPECT_EQ(a.FlowFailures, 0);
    }
}

TEST_F(TankNetworkTest, ForcedNonOptimumGivesZeroFlowsAndOneReport)
{
    cTankNetworkApp& a = Select(kMtm);
    RunTo(a, 2.0);
    shelltest::Messages().clear();
    for (int k = 0; k < 2; ++k) {
        for (int n = 1; n <= a.NElements; ++n)
            a.Elements[n]->CalcFlowLimits(a.PlantDt);
        a.Element(1)->FlowLo[1] = 6.0;   // Feed1's line at least 6 and at most 5
        a.Element(1)->FlowHi[1] = 5.0;
        a.SolveNetworkFlows();
    }
    EXPECT_EQ(a.FlowFailures, 2);
    EXPECT_EQ(shelltest::Messages(), std::vector<std::string>{}) << "said after the event";
    h.DeliverLaterMessages();
    ASSERT_EQ(shelltest::Messages().size(), 1u);
    EXPECT_NE(shelltest::Messages()[0].find("MTM"), std::string::npos);
    for (const cFlowStream& f : NetworkFlowLp(a.Elements, a.NElements).streams)
        EXPECT_EQ(f.element->FlowActual[f.index], 0.0);
    a.Start(false, false);
    EXPECT_EQ(a.FlowFailures, 0);
}

// Feed1's line at least 6 and at most 5: the program has no solution.
int SolveWithoutSolution(cPlantElement* const* elements, int n, const char* source)
{
    elements[1]->FlowLo[1] = 6.0;
    elements[1]->FlowHi[1] = 5.0;
    return SolveNetworkFlows(elements, n, source);
}

// A flow program without a solution inside a tick is said once that tick has finished, in one
// box whose own event loop runs the timer: simulated time goes on under it, none dropped (a box
// inside the tick held the plant, and what it stayed open beyond the catch-up was lost).
TEST_F(TankNetworkTest, AStepWithoutAFlowSolutionIsSaidAfterTheTick)
{
    cTankNetworkApp& a = Select(kMtm);
    h.RunSeconds(2);
    struct Box {
        double opened, closed;
    };
    static std::vector<Box> boxes;
    static shelltest::ShellHarness* harness;
    boxes.clear();
    harness = &h;
    SetMessageBoxHandler([](const char* text) {
        test_messages::OpenBox box(text);
        const double opened = theApp.m_dTime;
        harness->RunSeconds(static_cast<int>(kMaxCatchUpSeconds) + 3);
        boxes.push_back({opened, theApp.m_dTime});
    });
    struct SolverBack {
        ~SolverBack() { SetNetworkSolver(nullptr); }
    } back;
    SetNetworkSolver(SolveWithoutSolution);
    const double before = theApp.m_dTime;
    const wall_time_t wallBefore = shelltest::FakeTime();
    h.RunSeconds(1);
    ASSERT_GT(a.FlowFailures, 0);
    EXPECT_TRUE(boxes.empty()) << "no box inside the tick";
    EXPECT_EQ(test_messages::Recorded(), std::vector<std::string>{});

    h.DeliverLaterMessages();
    h.RunSeconds(2);
    h.DeliverLaterMessages();
    const std::vector<std::string> said = test_messages::Take();
    ASSERT_EQ(said.size(), 1u) << "once while it lasts";
    EXPECT_EQ(said[0].rfind("MTM: the network flows have no solution", 0), 0u) << said[0];
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_GT(boxes[0].closed, boxes[0].opened) << "the plant ran under the box";
    const double wall = static_cast<double>(shelltest::FakeTime() - wallBefore);
    EXPECT_NEAR(theApp.m_dTime - before, wall * theApp.m_dSpeed, theApp.m_dStep + theApp.m_dSpeed)
        << "simulated seconds in " << wall << " wall seconds at speed " << theApp.m_dSpeed;
    SetMessageBoxHandler(shelltest::RecordMessage);
}

// The three flow programs have their sizes, and in random states lp_solve finds the same cost.
TEST_F(TankNetworkTest, FlowProgramsAgreeWithLpSolve)
{
    struct Shape {
        int index, columns, equalities;
    };
    for (const Shape s : {Shape{kDfs, 18, 5}, Shape{kHho, 16, 2}, Shape{kMtm, 22, 4}}) {
        SCOPED_TRACE(s.index);
        cTankNetworkApp& a = Select(s.index);
        unsigned seed = 12345u + static_cast<unsigned>(s.index);
        auto next = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return static_cast<double>((seed >> 8) % 10000u) / 10000.0;
        };
        for (int trial = 0; trial < 40; ++trial) {
            for (int n = 1; n <= a.NElements; ++n)
                if (!a.Elements[n]->IsJunction)
                    a.Elements[n]->SetProp(5, trial % 7 == 0 ? 0.0 : 12.0 * next());
            a.S1 = next() < 0.5;
            a.S2 = next() < 0.5;
            a.S3 = next() < 0.5;
            StepAt(a, theApp.m_dTime + 0.5);   // the solenoids reach the elements at the next push
            for (int n = 1; n <= a.NElements; ++n)
                a.Elements[n]->CalcFlowLimits(a.PlantDt);
            cNetworkFlowLp lp = NetworkFlowLp(a.Elements, a.NElements);
            ASSERT_EQ(lp.lp.n, s.columns);
            ASSERT_EQ(lp.equal, s.equalities);
            lp.lp.Normalise();
            const LpSolution mine = lp.lp.SolveSimplex(1e-12), second = SolveLpSolve(lp.lp);
            ASSERT_EQ(mine.status, LpStatus::Optimal) << trial;
            ASSERT_EQ(second.status, LpStatus::Optimal) << trial;
            EXPECT_NEAR(mine.z, second.z, 1e-7 * (1.0 + std::fabs(second.z))) << trial;
        }
    }
}

// DFS with the feed shut and both products open drains both tanks: their levels, and the
// application's readings of them, come to exactly 0 (they once ran down to 5e-324 and stayed).
TEST_F(TankNetworkTest, DfsDrainedTanksReadExactlyZero)
{
    cDFS& d = theApp.m_DFS;
    Select(kDfs);
    d.S1 = d.S2 = true;
    d.S3 = false;
    RunTo(d, 3000.0);
    EXPECT_EQ(TankLevel(d, 2), 0.0);
    EXPECT_EQ(TankLevel(d, 3), 0.0);
    EXPECT_EQ(d.L1, 0.0);
    EXPECT_EQ(d.L2, 0.0);
    EXPECT_TRUE(d.Element(2)->IsEmpty);
    EXPECT_TRUE(d.Element(3)->IsEmpty);
}

// A simulated day of each application through the shell's tick at speed 1000: no NaN anywhere.
TEST_F(TankNetworkTest, SimulatedDayThroughTheShell)
{
    struct Mode {
        bool dmc, newControl;
    };
    for (const int index : {kDfs, kHho, kMtm}) {
        for (const Mode m : {Mode{false, true}, Mode{true, false}}) {
            SCOPED_TRACE(index);
            cTankNetworkApp& a = Select(index);
            SetSpeed(1000.0);
            a.AUTO = true;
            a.MANUAL = false;
            a.NewControl = m.newControl;
            a.DMC = m.dmc;
            a.S1 = true;
            h.RunSeconds(90);
            EXPECT_GE(theApp.m_dTime, 86400.0);
            for (const double v : {a.L1, a.L2, a.L3, a.mv[0], a.mv[1], a.dist, a.LPCorrection})
                EXPECT_TRUE(std::isfinite(v)) << v;
            for (const cFlowStream& f : NetworkFlowLp(a.Elements, a.NElements).streams)
                ASSERT_TRUE(std::isfinite(f.element->FlowActual[f.index]));
            EXPECT_EQ(a.FlowFailures, 0);
        }
    }
}

} // namespace
