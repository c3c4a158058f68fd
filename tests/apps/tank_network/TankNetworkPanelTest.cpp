// The tank-network panels through the shell, offscreen: the tick rules and the range slider,
// the initial states of a rebuilt panel, the display refresh (readout slots, one-tick flags,
// the speed under PLANT f/b, LOG released, element-window requests), and a screenshot of each
// panel after a solenoid opened (look at the PNGs).
#include <QCoreApplication>
#include <QWidget>
#include <initializer_list>
#include <vector>

#include "TankNetworkFixture.h"
#include "apps/common/StandardPanel.h"
#include "apps/tank_network/DFS.h"
#include "apps/tank_network/HHO.h"
#include "apps/tank_network/MTM.h"
#include "apps/tank_network/TankNetworkCallbacks.h"
#include "platform/display/DisplayTest.h"
#include "platform/display/Panel.h"
#include "tests/platform/display/PanelCheck.h"

namespace {

// Copies the three panel background pictures into the data area before each test, ahead of any
// Select the test makes.
class TankNetworkPanel : public TankNetworkTest {
protected:
    void SetUp() override
    {
        for (const char* picture :
             {"DFS_screen_background03.wmf", "HHO_screen_background01.wmf", "MTM_screen_background01.wmf"})
            shelltest::ShellHarness::CopyData(picture);
    }
};

// The colour a control shows when not selected or pressed; the selector and LOG checks compare
// against it.
constexpr COLORREF kNormal = RGB(255, 255, 204);
constexpr int kApps[] = {kDfs, kHho, kMtm};

double Slider(const cTankNetworkApp& a, int id)
{
    // −1 remains if GetSliderValue writes nothing, a value no slider in these tests expects.
    double v = -1.0;
    GetSliderValue(a.m_hPanel, id, &v);
    return v;
}

// A plain TEST, because the tick functions need no shell. With factor 3.8, the time tick moves up
// once the span reaches 3.8 times the mean of two neighbouring ticks. For example, 3.8 × (10 + 20)
// / 2 = 57, so a span of 56 keeps 10 and 57 takes 20; the last pair checks the same edge between
// 10800 and 14400.
TEST(TankNetworkTicks, TimeAndValueTicksAndTheRangeSliderEnds)
{
    struct TimeCase {
        double span, tick;
    } times[] = {{10, 10}, {56, 10}, {57, 20}, {180, 60}, {200, 60}, {400, 120}, {3600, 1200},
                 {3.8 * (10800 + 14400) / 2 - 1, 10800}, {3.8 * (10800 + 14400) / 2, 14400}};
    for (const TimeCase& c : times) EXPECT_EQ(TrendTimeTick(c.span, 3.8), c.tick) << c.span;

    struct ValueCase {
        double range, tick;
        int decimals;
    } values[] = {{12, 1, 1}, {100, 10, 0}, {30, 2, 1}, {50, 5, 0}, {1, 0.125, 2}};
    // Value ticks as listed: range 12 gets tick 1 and range 1 gets 0.125. Label decimals follow
    // the tick: 1 for ticks 1 and 2, 0 for 5 and 10, and 2 for 0.125.
    for (const ValueCase& c : values) {
        SCOPED_TRACE(c.range);
        EXPECT_EQ(RangeValueTick(c.range), c.tick);
        EXPECT_EQ(RangeLabelDecimals(c.tick), c.decimals);
    }
}

TEST_F(TankNetworkPanel, FirstTimeFrameAndRangeSlider)
{
    // After a fresh selection, every panel shows a 0 to 12 chart with its range slider at 12.
    for (int index : kApps) {
        SCOPED_TRACE(index);
        cTankNetworkApp& a = Select(index);
        double bottom = -1, top = -1;
        ASSERT_TRUE(display_test::ChartValueRange(a.m_hPanel, &bottom, &top));
        EXPECT_EQ(bottom, 0.0);
        EXPECT_EQ(top, 12.0);
        EXPECT_EQ(Slider(a, a.idPanel.trendRange), 12.0);
        // The span slider starts at the first-time span, above its end (180 after a restart).
        EXPECT_EQ(Slider(a, a.idStandard.trendSpan), index == kMtm ? 400.0 : 200.0);
    }
}

// Each row sets the source, controller flags and solenoids, then rebuilds the panel in place. The
// controls must show that state with its colours, while the speed, pace start and flags stay as
// set.
TEST_F(TankNetworkPanel, ARebuildShowsTheStateAndChangesNoneOfIt)
{
    cTankNetworkApp& a = Select(kDfs);
    struct Case {
        int source;                       // 0 MODEL, 1 ENTRY, 2 PLANT f/b
        COLORREF sourceColour;
        bool lc1, lc2, dmc, newControl;
        int selector;
        COLORREF selectorColour;
        bool s1, s2, s3;
    } cases[] = {
        {0, RGB(255, 255, 0), true, false, false, false, 0, RGB(255, 0, 102), true, false, true},
        {1, RGB(153, 102, 255), false, true, false, false, 1, RGB(51, 204, 51), false, true, false},
        {2, RGB(223, 88, 230), true, true, false, false, 2, RGB(80, 80, 255), false, false, true},
        {0, RGB(255, 255, 0), false, false, true, false, 3, RGB(255, 255, 102), true, true, true},
        {0, RGB(255, 255, 0), false, false, false, true, 4, RGB(255, 200, 150), false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        // Exactly one feedback flag is set, matching the source position the rebuilt control must
        // show.
        theApp.m_bModelFb = c.source == 0;
        theApp.m_bEntryFb = c.source == 1;
        theApp.m_bPlantFb = c.source == 2;
        theApp.m_dSpeed = 7.0;
        const wall_time_t pace = theApp.m_tPaceStart;
        a.LC1 = c.lc1;
        a.LC2 = c.lc2;
        a.DMC = c.dmc;
        a.NewControl = c.newControl;
        a.S1 = c.s1;
        a.S2 = c.s2;
        a.S3 = c.s3;
        // AUTO follows the ENTRY row only to vary it; the auto/manual control shows 0 for AUTO and
        // 1 for MANUAL.
        a.AUTO = c.source == 1;
        a.CreatePanel(a.m_hPanel, 0);   // as the shell's rebuild does, on the page's region
        EXPECT_EQ(GetControlState(a.m_hPanel, a.idStandard.source), c.source);
        EXPECT_EQ(display_test::ControlColour(a.m_hPanel, a.idStandard.source, c.source), c.sourceColour);
        // The panel leaves the speed alone: the shell holds the real plant at speed 1 once
        // a page's panel is built (the registered applications' test checks that).
        EXPECT_EQ(theApp.m_dSpeed, 7.0);
        EXPECT_EQ(theApp.m_tPaceStart, pace);
        EXPECT_EQ(GetControlState(a.m_hPanel, a.idPanel.selector), c.selector);
        EXPECT_EQ(display_test::ControlColour(a.m_hPanel, a.idPanel.selector, c.selector), c.selectorColour);
        EXPECT_EQ(GetControlState(a.m_hPanel, a.idPanel.autoManual), a.AUTO ? 0 : 1);
        const bool open[3] = {c.s1, c.s2, c.s3};
        for (int k = 0; k < 3; ++k) {
            // Position 0 is open and green, 1 is shut and red, as the switch callback leaves them.
            const int position = open[k] ? 0 : 1;
            EXPECT_EQ(GetControlState(a.m_hPanel, a.idPanel.solenoid[k]), position);
            EXPECT_EQ(display_test::ControlColour(a.m_hPanel, a.idPanel.solenoid[k], position),
                      open[k] ? RGB(50, 255, 50) : RGB(255, 50, 50));
        }
        EXPECT_EQ(a.S1, c.s1);
        EXPECT_EQ(a.LC1, c.lc1);
    }
}

// The range request raises EntriesChanged, and the page is rebuilt later while the run goes on.
// Afterwards the chart top is 25, the setpoint slider is still 9.5 and the time is past where it
// was.
TEST_F(TankNetworkPanel, ARangeRequestRebuildsThePageWithTheSameState)
{
    cTankNetworkApp& a = Select(kMtm);
    h.RunSeconds(3);
    a.L1sp = 9.5;
    double range = 25.0;
    a.idStandard.trendRange = a.idPanel.trendRange;
    cTankNetworkCallbacks<&CKestrelApp::m_MTM>::OnSetTrendRange(a.m_hPanel, a.idPanel.trendRange,
                                                                reinterpret_cast<std::intptr_t>(&range), 0);
    EXPECT_TRUE(a.EntriesChanged);
    const double t = theApp.m_dTime;
    h.RunSeconds(6);
    // Rebuilds the page, as the shell does after such a request.
    h.BuildPanel();
    EXPECT_EQ(theApp.m_dTrendRange, 25.0);
    double bottom = -1, top = -1;
    ASSERT_TRUE(display_test::ChartValueRange(a.m_hPanel, &bottom, &top));
    EXPECT_EQ(top, 25.0);
    EXPECT_EQ(a.L1sp, 9.5);
    EXPECT_GT(theApp.m_dTime, t);
    EXPECT_EQ(Slider(a, a.idPanel.setpoint[0]), 9.5);
}

// One value of readout set 2: its slot, the member it shows and what the test writes there
// first (kKept: the member's present value is left).
constexpr double kKept = -12345.0;
// Written before the refresh unless equal to kKept; then the member's present value is what the
// slot must show.
struct Set2Slot {
    int slot;
    double* member;
    double written;
};

// Writes the slots' members, refreshes the display and expects each slot to show its value.
void ExpectSet2(cTankNetworkApp& a, std::initializer_list<Set2Slot> set2)
{
    std::vector<double> expected;
    for (const Set2Slot& s : set2) {
        if (s.written != kKept)
            *s.member = s.written;
        // Expected values are taken before UpdateDisplay, so a member the refresh itself
        // recomputes would not match.
        expected.push_back(*s.member);
    }
    a.UpdateDisplay();
    std::size_t k = 0;
    // Set 2 begins at DisplayValues[32], so slot s is DisplayValues[32 + s].
    for (const Set2Slot& s : set2) EXPECT_EQ(a.DisplayValues[32 + s.slot], expected[k++]) << s.slot;
}

TEST_F(TankNetworkPanel, ReadoutSlotsFollowTheirTables)
{
    cDFS& d = theApp.m_DFS;
    Select(kDfs);
    d.L1sp = 6.25;
    ExpectSet2(d, {{1, &d.Frot, 1234.0}, {2, &d.Fprod2, 2.5}, {6, &d.F3sp, 3.5}, {7, &d.Ffeed, 4.5}});
    const double* s1 = d.DisplayValues;
    const double* s2 = d.DisplayValues + 32;
    // The rotameter setpoint goes to set 1 slot 13 and L1sp to slot 18. Set 2 slot 0 shows the
    // trend range request, and slot 3 shows 0.
    EXPECT_EQ(s1[13], d.Frotameter_sp);
    EXPECT_EQ(s1[18], 6.25);
    EXPECT_EQ(s2[0], theApp.m_dTrendRangeReq);
    EXPECT_EQ(s2[3], 0.0);

    cHHO& hh = theApp.m_HHO;
    Select(kHho);
    // 0.54 × (2.0 + 1.2854) is the flow the rotameter callback gives for reading 2.0, so after
    // this refresh FrotSlider holds 2.0.
    hh.Frotameter_sp = 0.54 * (2.0 + 1.2854);
    hh.PanelRefresh = true;
    ExpectSet2(hh, {{1, &hh.FfeedS1, 1.0}, {2, &hh.Gravity23, 2.0}, {3, &hh.FfeedS2, 3.0}, {4, &hh.Ffeed, 4.0},
                    {5, &hh.Gravity12, 5.0}, {6, &hh.Feed, 8.0}});
    // The rotameter reading is recomputed after the readouts were pushed: shown at the next tick.
    EXPECT_NEAR(hh.FrotSlider, 2.0, 1e-12);
    // The first refresh pushed slot 7 before FrotSlider became 2.0; this second one shows it.
    hh.UpdateDisplay();
    EXPECT_NEAR(hh.DisplayValues[32 + 7], 2.0, 1e-12);

    cMTM& m = theApp.m_MTM;
    Select(kMtm);
    // F1max and F2max are kept, so slots 6 and 7 show MTM's full flows unchanged.
    ExpectSet2(m, {{1, &m.Ffeed1, 1.0}, {2, &m.Ffeed2, 2.0}, {3, &m.FbypassT2, 3.0}, {4, &m.FsplitT1, 4.0},
                   {5, &m.Fprimary, 5.0}, {6, &m.F1max, kKept}, {7, &m.F2max, kKept}, {8, &m.LPx, 8.0},
                   {9, &m.LPy, 9.0}});
    EXPECT_EQ(m.DisplayValues[13], m.Valve_SplitT1);
    EXPECT_EQ(m.DisplayValues[14], m.Feed1sp);
}

TEST_F(TankNetworkPanel, SelectorLabelsShowWhole)
{
    const struct {
        int app;
        const char* line2;
    } cases[] = {{kDfs, "PID L2/F2sp"}, {kHho, "PID L2/F2sp"}, {kMtm, "PID L2/BypassT2sp"}};
    for (const auto& c : cases) {
        const cTankNetworkApp& a = Select(c.app);
        EXPECT_EQ(display_test::ControlLabel(a.m_hPanel, a.idPanel.selector, 1), c.line2) << c.app;
        EXPECT_EQ(display_test::ControlLabel(a.m_hPanel, a.idPanel.selector, 4), "New Control") << c.app;
    }
}

// ValvesChanged and PanelRefresh each push their controls once and are cleared by that refresh.
TEST_F(TankNetworkPanel, OneTickFlagsMoveSlidersAndSwitchesOnce)
{
    cDFS& d = theApp.m_DFS;
    Select(kDfs);
    d.AUTO = false;
    d.UpdateDisplay();
    // Any refresh request left by the selection is gone after the first update, so later moves
    // come from the flags set here.
    EXPECT_FALSE(d.PanelRefresh);
    // Without a request the flow sliders and switches stay where the user left them.
    SetSliderValue(d.m_hPanel, d.idPanel.flow[0], 4.0);
    d.S2 = true;
    d.UpdateDisplay();
    // The hand-moved slider and S2, set without a flag, stay as they were: the flow slider at 4
    // and switch 2 at position 1, shut.
    EXPECT_EQ(Slider(d, d.idPanel.flow[0]), 4.0);
    EXPECT_EQ(GetControlState(d.m_hPanel, d.idPanel.solenoid[1]), 1);
    // ValvesChanged moves flow slider 1 to F1sp and switch 2 to position 0, open, and is then
    // cleared.
    d.ValvesChanged = true;
    d.UpdateDisplay();
    EXPECT_FALSE(d.ValvesChanged);
    EXPECT_EQ(Slider(d, d.idPanel.flow[0]), d.F1sp);
    EXPECT_EQ(GetControlState(d.m_hPanel, d.idPanel.solenoid[1]), 0);
    // The setpoint sliders only on a refresh request.
    d.L2sp = 11.0;
    d.UpdateDisplay();
    // Without PanelRefresh, the setpoint slider does not take L2sp.
    EXPECT_NE(Slider(d, d.idPanel.setpoint[1]), 11.0);
    d.PanelRefresh = true;
    d.UpdateDisplay();
    EXPECT_EQ(Slider(d, d.idPanel.setpoint[1]), 11.0);
    EXPECT_FALSE(d.PanelRefresh);
}

// Under PLANT f/b a speed entry still raises EntriesChanged. Afterwards, though, the speed and its
// slider read 1, and simulated time keeps pace with the run: about 4 s in 4, within 1 s.
TEST_F(TankNetworkPanel, ASpeedNudgeUnderPlantFeedbackDoesNotStallTheRun)
{
    cTankNetworkApp& a = Select(kHho);
    SelectFeedbackSource(2);
    h.RunSeconds(3);
    const double before = theApp.m_dTime;
    double speed = 50.0;
    cTankNetworkCallbacks<&CKestrelApp::m_HHO>::OnSetSpeed(a.m_hPanel, a.idStandard.speed,
                                                           reinterpret_cast<std::intptr_t>(&speed), 0);
    EXPECT_TRUE(a.EntriesChanged);
    h.RunSeconds(4);
    EXPECT_EQ(theApp.m_dSpeed, 1.0);
    EXPECT_EQ(Slider(a, a.idStandard.speed), 1.0);
    EXPECT_NEAR(theApp.m_dTime - before, 4.0, 1.0);
}

TEST_F(TankNetworkPanel, LogReleasedOnceLoggingStopped)
{
    cTankNetworkApp& a = Select(kMtm);
    // LOG is held down in yellow while logging is off; the refresh restores its normal colour, and
    // its state stays 0.
    SetControlState(a.m_hPanel, a.idStandard.log, 0);
    SetControlColour(a.m_hPanel, a.idStandard.log, RGB(255, 255, 0), 0);
    theApp.m_bLogging = false;
    a.UpdateDisplay();
    EXPECT_EQ(GetControlState(a.m_hPanel, a.idStandard.log), 0);
    EXPECT_EQ(display_test::ControlColour(a.m_hPanel, a.idStandard.log, 0), kNormal);
}

TEST_F(TankNetworkPanel, WindowRequestsRunAtTheNextRefresh)
{
    cTankNetworkApp& a = Select(kDfs);
    // Request codes: 11 asks to open an element's window and becomes 1 once done; 10 asks to close
    // it and becomes 0. Element 3's request, handled on the first refresh, still reads 1 after the
    // second.
    a.ElementDisplayState[2] = 11;
    a.ElementDisplayState[3] = 11;
    a.UpdateDisplay();
    EXPECT_EQ(a.ElementDisplayState[2], 1);
    EXPECT_TRUE(a.Element(2)->DialogOpen);
    a.ElementDisplayState[2] = 10;
    a.UpdateDisplay();
    EXPECT_EQ(a.ElementDisplayState[2], 0);
    EXPECT_FALSE(a.Element(2)->DialogOpen);
    EXPECT_EQ(a.ElementDisplayState[3], 1);
    // Closes the dialogs this test opened, so none stay open after it.
    a.glue.CloseAllWindows();
}

// A page at the reference size, a solenoid opened, a minute run; the PNG, then the checks.
void Screenshot(shelltest::ShellHarness& h, cTankNetworkApp& a, PanelCallback solenoid, const char* file)
{
    // The page is resized to the reference size, and Qt processes the resize before the panel is
    // built, so the layout follows that size.
    if (QWidget* page = GetPageWindow(theApp.m_hPage)) {
        page->resize(1824, 1026);
        QCoreApplication::processEvents();
    }
    h.BuildPanel();
    // Moves switch 2 to position 0, which opens S2; the DFS call is checked after it returns.
    solenoid(a.m_hPanel, a.idPanel.solenoid[1], 0, 1);
    h.RunSeconds(12);
    // The rendered page is saved under KESTREL_SHOT_DIR before the layout checks, so a failing
    // layout still leaves its PNG.
    const QImage page = display_test::RenderPage(theApp.m_hPage);
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(page.save(QString(KESTREL_SHOT_DIR "/") + file));
    std::vector<int> ids;
    // Unused slots in the ID arrays hold 0 and are left out. The remaining controls, together with
    // the shared ones, must not overlap one another.
    for (int id : a.idPanel.flow) if (id) ids.push_back(id);
    for (int id : a.idPanel.level) if (id) ids.push_back(id);
    for (int id : a.idPanel.setpoint) if (id) ids.push_back(id);
    for (int id : a.idPanel.solenoid) if (id) ids.push_back(id);
    for (int id : {a.idPanel.trendRange, a.idPanel.autoManual, a.idPanel.selector, a.idPanel.settings,
                   a.idPanel.modelView, a.idStandard.source, a.idStandard.reset, a.idStandard.exit,
                   a.idStandard.step, a.idStandard.stepMode, a.idStandard.noFilter})
        ids.push_back(id);
    display_check::ExpectNoOverlaps(a.m_hPanel, ids);
    display_check::ExpectReadoutTextsClear(a.m_hPanel);
}

TEST_F(TankNetworkPanel, ScreenshotsAfterASolenoidOpened)
{
    Select(kDfs);
    // Only the DFS shot is followed by a state check: S2 opened by its solenoid callback.
    Screenshot(h, theApp.m_DFS, &cTankNetworkCallbacks<&CKestrelApp::m_DFS>::OnSolenoid<1>, "dfs_panel.png");
    EXPECT_TRUE(theApp.m_DFS.S2);
    Select(kHho);
    Screenshot(h, theApp.m_HHO, &cTankNetworkCallbacks<&CKestrelApp::m_HHO>::OnSolenoid<1>, "hho_panel.png");
    Select(kMtm);
    Screenshot(h, theApp.m_MTM, &cTankNetworkCallbacks<&CKestrelApp::m_MTM>::OnSolenoid<1>, "mtm_panel.png");
}

}  // namespace
