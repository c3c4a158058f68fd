// MLD's panel offscreen: the page after about a simulated hour of DEFAULT CYCLE (look at the
// PNG), controls apart and readout texts clear; rebuilds that show the state they find; the
// valve switches following Step at the next tick.
#include <QCoreApplication>
#include <QWidget>
#include <cmath>
#include <utility>
#include <vector>

#include "MldPanelFixture.h"
#include "plant/PlantElement.h"
#include "plant/ui/DlgModelView.h"
#include "plant/ui/ElementDialog.h"
#include "plant/ui/ElementDialogHook.h"
#include "platform/dialogs/DialogTest.h"
#include "tests/platform/display/PanelCheck.h"

namespace {

using namespace mld;

// The trend span changed on the panel and 4 s gone: the shell opens a new page, whose panel
// is built from the state as `before` leaves it.
void RebuildPage(shelltest::ShellHarness& h, void (*before)() = [] {})
{
    theApp.m_dTrendSpanReq = theApp.m_dTrendSpan + 60.0;
    theApp.m_dTrendSpanStamp = theApp.m_dWallElapsed;
    h.RunSeconds(6);
    before();
    h.BuildPanel();
}

TEST_F(MldPanelTest, ScreenshotAfterAnHourOfDefaultCycle)
{
    if (QWidget* page = GetPageWindow(theApp.m_hPage)) {
        page->resize(1824, 1026);
        QCoreApplication::processEvents();
    }
    // DEFAULT CYCLE pressed, bed A in manual: the rule-based cycle drives bed A.
    SetControlState(Panel(), 0, 0);
    mld::Shell::OnNoFilter(Panel(), 0, 1, 0);
    ASSERT_FALSE(theApp.m_bFilter);
    theApp.m_dSpeed = 100.0;
    SetSpeed(100.0);
    h.RunSeconds(36);   // 3600 simulated seconds
    EXPECT_GE(theApp.m_dTime, 3500.0);

    const QImage page = display_test::RenderPage(theApp.m_hPage);
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(page.save(QString(KESTREL_SHOT_DIR "/mld_panel.png")));
    // The plan column and the right column at full size.
    EXPECT_TRUE(page.copy(1420, 280, 404, 746).save(QString(KESTREL_SHOT_DIR "/mld_panel_columns.png")));
    display_check::ExpectPanelClear(theApp.m_hPage, Panel(), {}, display_check::StandardRows());

    // Ads1's window (e2) and the model view, refreshed by the next plant intervals.
    mld::Shell::OnElement<2>(Panel(), 0, 1, 0);
    mld::Shell::OnModelView(Panel(), 0, 1, 0);
    h.RunSeconds(1);
    for (const auto& [widget, file] : {std::pair{static_cast<QWidget*>(kestrel::plant_ui::ElementDialogWindow(*App().Elements[2])), "mld_ads1.png"},
                                       std::pair{static_cast<QWidget*>(App().ModelView()), "mld_model_view.png"}}) {
        ASSERT_NE(widget, nullptr) << file;
        EXPECT_TRUE(dialog_test::LayoutFaults(widget).empty()) << file;
        EXPECT_TRUE(widget->grab().toImage().save(QString(KESTREL_SHOT_DIR "/") + file));
    }
}

TEST_F(MldPanelTest, RebuildUnderPlantShowsPlantAndSpeedOne)
{
    SelectFeedbackSource(2);
    const PanelHandle before = Panel();
    RebuildPage(h, [] { theApp.m_dSpeed = 40.0; });
    ASSERT_NE(Panel(), before);
    EXPECT_EQ(theApp.m_dSpeed, 1.0) << "the build sets it";
    const int source = ControlAt(0.95, 0.345);
    ASSERT_NE(source, 0);
    EXPECT_EQ(GetControlState(Panel(), source), 2);
    EXPECT_EQ(Colour(source, 2), RGB(223, 88, 230));
    h.Tick();
    EXPECT_EQ(theApp.m_dSpeed, 1.0);
    double shown = 0;
    GetSliderValue(Panel(), Id(kIdSpeed), &shown);
    EXPECT_EQ(shown, 1.0);
}

TEST_F(MldPanelTest, RebuildShowsDefaultCyclePressed)
{
    theApp.m_bFilter = false;
    RebuildPage(h);
    const int defaultCycle = ControlAt(0.87, 0.305);
    ASSERT_NE(defaultCycle, 0);
    EXPECT_EQ(GetControlState(Panel(), defaultCycle), 1);
    EXPECT_EQ(Colour(defaultCycle, 0), RGB(255, 102, 255));
    // RESET sets the filter again and leaves the button as it is until it is used.
    mld::Shell::OnReset(Panel(), 0, 1, 0);
    EXPECT_TRUE(theApp.m_bFilter);
    EXPECT_EQ(GetControlState(Panel(), defaultCycle), 1);
}

TEST_F(MldPanelTest, ValveSwitchesFollowStepsModeCommandsAtTheNextTick)
{
    cMLD& m = App();
    auto shown = [&] {
        std::vector<int> positions;
        for (int k = 0; k < 9; ++k) positions.push_back(GetControlState(Panel(), PanelIdOf(m, PanelId(kIdVA1 + k))));
        return positions;
    };
    auto states = [&] {
        std::vector<int> positions;
        for (const cValveSwitch& v : kValveSwitches)
            positions.push_back(ValvePosition(m.Valve[v.valve][0], v.hold >= 0 && m.Valve[v.hold][0]));
        return positions;
    };
    // DEFAULT CYCLE: bed A's valves follow the rule-based cycle, commanded by Step.
    theApp.m_bFilter = false;
    const std::vector<int> first = shown();
    int changes = 0;
    for (int s = 0; s < 40; ++s) {
        const std::vector<int> before = states();
        h.RunSeconds(1);
        if (states() != before) ++changes;
        EXPECT_EQ(shown(), states()) << "after second " << s;
    }
    EXPECT_GT(changes, 0);
    EXPECT_NE(shown(), first);
}

}  // namespace
