// The tank-network panel callbacks through the shell: flow setpoints at the threshold,
// solenoid switches, the controller selector, the speed and source re-bases, RESET in step
// mode, LOG and EXIT, the HHO rotameter, and the element buttons.
#include <cstdint>
#include <string>

#include "TankNetworkFixture.h"
#include "apps/tank_network/DFS.h"
#include "apps/tank_network/HHO.h"
#include "apps/tank_network/MTM.h"
#include "apps/tank_network/TankNetworkCallbacks.h"
#include "apps/tank_network/TankNetworkPanel.h"
#include "platform/display/DisplayTest.h"
#include "platform/display/Panel.h"

namespace {

using TankNetworkCallback = TankNetworkTest;
using Dfs = cTankNetworkCallbacks<&CKestrelApp::m_DFS>;
using Hho = cTankNetworkCallbacks<&CKestrelApp::m_HHO>;
using Mtm = cTankNetworkCallbacks<&CKestrelApp::m_MTM>;

// Numeric callbacks get their value as the address of a double passed in the intptr_t argument.
// The double must outlive the call, so each case passes a local.
std::intptr_t Ptr(double& v) { return reinterpret_cast<std::intptr_t>(&v); }

// Each entry sets the flow and the solenoid together. A value above the threshold opens the valve
// and sets the setpoint to the line's full flow; anything else shuts it and sets 0. Flow 0 stays
// shut at 1e-10 and opens at 2e-10, while flows 1 and 2 open at 1e-10.
TEST_F(TankNetworkCallback, FlowSetpointsOpenAboveOrAtTheThreshold)
{
    cDFS& d = theApp.m_DFS;
    Select(kDfs);
    struct Case {
        PanelCallback cb;
        double value;
        double* flow;
        bool* open;
        double full;
        bool expectOpen;
    } cases[] = {
        {&Dfs::OnSetFlow<0>, 0.0, &d.F1sp, &d.S1, d.F1max, false},
        {&Dfs::OnSetFlow<0>, 1e-10, &d.F1sp, &d.S1, d.F1max, false},
        {&Dfs::OnSetFlow<0>, 2e-10, &d.F1sp, &d.S1, d.F1max, true},
        {&Dfs::OnSetFlow<1>, 0.0, &d.F2sp, &d.S2, d.F2max, false},
        {&Dfs::OnSetFlow<1>, 1e-10, &d.F2sp, &d.S2, d.F2max, true},
        {&Dfs::OnSetFlow<2>, 1e-10, &d.F3sp, &d.S3, d.FeedLineFull(), true},
        {&Dfs::OnSetFlow<2>, 0.0, &d.F3sp, &d.S3, d.FeedLineFull(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Both flags are cleared so each row shows that this callback raised them.
        d.EntriesChanged = d.ValvesChanged = false;
        double v = c.value;
        c.cb(d.m_hPanel, 0, Ptr(v), 0);
        EXPECT_EQ(*c.open, c.expectOpen);
        EXPECT_EQ(*c.flow, c.expectOpen ? c.full : 0.0);
        EXPECT_TRUE(d.EntriesChanged);
        EXPECT_TRUE(d.ValvesChanged);
    }
}

// Switch position 0 is open, lit green, with position 1 normal; position 1 is shut and red.
// Opening sets Feed1sp to F1max and shutting sets it to 0. Both raise ValvesChanged but not
// EntriesChanged.
TEST_F(TankNetworkCallback, ASolenoidSwitchRaisesOnlyValvesChanged)
{
    cMTM& m = theApp.m_MTM;
    Select(kMtm);
    const int id = m.idPanel.solenoid[0];
    m.EntriesChanged = m.ValvesChanged = false;
    Mtm::OnSolenoid<0>(m.m_hPanel, id, 0, 1);
    EXPECT_TRUE(m.S1);
    EXPECT_EQ(m.Feed1sp, m.F1max);
    EXPECT_TRUE(m.ValvesChanged);
    EXPECT_FALSE(m.EntriesChanged);
    EXPECT_EQ(display_test::ControlColour(m.m_hPanel, id, 0), RGB(50, 255, 50));
    EXPECT_EQ(display_test::ControlColour(m.m_hPanel, id, 1), RGB(255, 255, 204));
    Mtm::OnSolenoid<0>(m.m_hPanel, id, 1, 0);
    EXPECT_FALSE(m.S1);
    EXPECT_EQ(m.Feed1sp, 0.0);
    EXPECT_EQ(display_test::ControlColour(m.m_hPanel, id, 1), RGB(255, 50, 50));
}

// Positions 0 to 4 select LC1, LC2, both LCs, DMC and New Control, and position 7 is taken as 4.
// Only the shown position has a colour other than RGB(255, 255, 204).
TEST_F(TankNetworkCallback, TheSelectorSetsExactlyItsFlags)
{
    cHHO& a = theApp.m_HHO;
    Select(kHho);
    struct Case {
        int position;
        bool lc1, lc2, dmc, newControl;
        int shown;
    } cases[] = {{3, false, false, true, false, 3}, {4, false, false, false, true, 4}, {0, true, false, false, false, 0},
                 {1, false, true, false, false, 1}, {2, true, true, false, false, 2}, {7, false, false, false, true, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        Hho::OnControllerSelect(a.m_hPanel, a.idPanel.selector, c.position, 0);
        EXPECT_EQ(a.LC1, c.lc1);
        EXPECT_EQ(a.LC2, c.lc2);
        EXPECT_EQ(a.DMC, c.dmc);
        EXPECT_EQ(a.NewControl, c.newControl);
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(display_test::ControlColour(a.m_hPanel, a.idPanel.selector, k) == RGB(255, 255, 204), k != c.shown);
    }
    // Position 0 is AUTO and 1 is MANUAL; each press sets one flag and clears the other.
    Hho::OnAutoManual(a.m_hPanel, a.idPanel.autoManual, 0, 1);
    EXPECT_TRUE(a.AUTO);
    EXPECT_FALSE(a.MANUAL);
    Hho::OnAutoManual(a.m_hPanel, a.idPanel.autoManual, 1, 0);
    EXPECT_FALSE(a.AUTO);
    EXPECT_TRUE(a.MANUAL);
}

TEST_F(TankNetworkCallback, SpeedAndPlantSourceRebaseThePacingClock)
{
    cDFS& d = theApp.m_DFS;
    Select(kDfs);
    // A speed change re-bases the pace start on the new speed: 1000 s of simulated time at speed
    // 100 puts it 1000 / 100 = 10 s before now.
    theApp.m_dSpeed = 10.0;
    theApp.m_dTime = 1000.0;
    double speed = 100.0;
    Dfs::OnSetSpeed(d.m_hPanel, d.idStandard.speed, Ptr(speed), 0);
    EXPECT_EQ(theApp.m_dSpeed, 100.0);
    EXPECT_EQ(theApp.m_tPaceStart, shelltest::FakeNow() - 10);
    EXPECT_TRUE(d.EntriesChanged);

    // PLANT f/b forces speed 1 and re-bases at that speed. 1234.6 s puts the pace start 1234 whole
    // seconds back, dropping the fraction.
    theApp.m_dTime = 1234.6;
    Dfs::OnFeedbackSource(d.m_hPanel, d.idStandard.source, 2, 0);
    EXPECT_TRUE(theApp.m_bPlantFb);
    EXPECT_EQ(theApp.m_dSpeed, 1.0);
    EXPECT_EQ(theApp.m_tPaceStart, shelltest::FakeNow() - 1234);
}

TEST_F(TankNetworkCallback, ResetInStepModeRestartsOnceAndHoldsTwice)
{
    cMTM& m = theApp.m_MTM;
    Select(kMtm);
    // Step mode is switched on, then two seconds run so the time and hold have values to move
    // from.
    Mtm::OnStepMode(m.m_hPanel, m.idStandard.stepMode, 1, 0);
    h.RunSeconds(2);
    m.L1sp = 3.0;
    // The press restarts the application, bringing L1sp back to 7.0, and sets the hold one step
    // interval ahead. The release leaves the setpoint and hold alone and sets m_bResync.
    Mtm::OnReset(m.m_hPanel, m.idStandard.reset, 1, 0);
    EXPECT_EQ(m.L1sp, 7.0);   // restarted
    const double hold = theApp.m_dHold;
    EXPECT_EQ(hold, theApp.m_dTime + theApp.m_dStepInterval);
    m.L1sp = 3.0;
    Mtm::OnReset(m.m_hPanel, m.idStandard.reset, 0, 1);
    EXPECT_EQ(m.L1sp, 3.0);   // the release does not restart
    EXPECT_EQ(theApp.m_dHold, hold);
    EXPECT_TRUE(theApp.m_bResync);
}

TEST_F(TankNetworkCallback, LogThenExitClosesTheLogOnceAndExitNeedsState1)
{
    cHHO& a = theApp.m_HHO;
    Select(kHho);
    // A press opens the log and a release closes it. EXIT with state 2 does nothing; state 1
    // requests exit and closes the element dialog and model view opened before it.
    Hho::OnLog(a.m_hPanel, a.idStandard.log, 1, 0);
    ASSERT_NE(theApp.m_pLog, nullptr);
    Hho::OnLog(a.m_hPanel, a.idStandard.log, 0, 1);
    EXPECT_EQ(theApp.m_pLog, nullptr);
    Hho::OnExit(a.m_hPanel, a.idStandard.exit, 2, 0);
    EXPECT_FALSE(theApp.m_bExitRequest);
    a.glue.ShowElementDialog(2);
    Hho::OnModelView(a.m_hPanel, a.idPanel.modelView, 1, 0);
    EXPECT_TRUE(theApp.m_bModelViewOpen);
    Hho::OnExit(a.m_hPanel, a.idStandard.exit, 1, 0);
    EXPECT_TRUE(theApp.m_bExitRequest);
    EXPECT_EQ(theApp.m_pLog, nullptr);
    EXPECT_FALSE(a.Element(2)->DialogOpen);
    EXPECT_FALSE(theApp.m_bModelViewOpen);
}

TEST_F(TankNetworkCallback, TheRotameterReadingSetsTheRotameterLine)
{
    cHHO& a = theApp.m_HHO;
    Select(kHho);
    struct Case {
        double reading, flow;
    } cases[] = {{0.0, 0.694116}, {10.0, 6.094116}};
    // The reading maps to flow = 0.54 × (reading + 1.2854): 0 gives 0.694116, and 10 gives 0.54 ×
    // 11.2854 = 6.094116. FrotSlider keeps the reading itself.
    for (const Case& c : cases) {
        double v = c.reading;
        a.EntriesChanged = false;
        HhoOnSetRotameter(a.m_hPanel, a.idPanel.flow[3], Ptr(v), 0);
        EXPECT_EQ(a.FrotSlider, c.reading);
        EXPECT_NEAR(a.Frotameter_sp, c.flow, 1e-12);
        EXPECT_TRUE(a.EntriesChanged);
    }
}

// Elements 6 and 7 are the DFS products; state 1 opens the element's dialog and state 0 closes it.
TEST_F(TankNetworkCallback, ElementButtonsSixAndSevenOpenTheProducts)
{
    cDFS& d = theApp.m_DFS;
    Select(kDfs);
    for (int k : {6, 7}) {
        SCOPED_TRACE(k);
        cPlantElement* e = d.Element(k);
        EXPECT_STREQ(std::string(e->ElementName).substr(0, 8).c_str(), k == 6 ? "Product1" : "Product2");
        const PanelCallback cb = k == 6 ? &Dfs::OnElement<6> : &Dfs::OnElement<7>;
        cb(d.m_hPanel, 0, 1, 0);
        EXPECT_TRUE(e->DialogOpen);
        cb(d.m_hPanel, 0, 0, 1);
        EXPECT_FALSE(e->DialogOpen);
    }
    // HHO has no element 6: nothing opens.
    Select(kHho);
    // No expectation follows: for HHO, these calls only have to return.
    Hho::OnElement<6>(theApp.m_HHO.m_hPanel, 0, 1, 0);
    Hho::OnElement<6>(theApp.m_HHO.m_hPanel, 0, 0, 1);
}

}  // namespace
