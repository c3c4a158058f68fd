// OSP's panel offscreen: a screenshot with New in AUTO after a few simulated minutes (look at
// the PNG: the Estart and Eend traces, the columns over the tanks and valves), controls apart;
// the range-following value axis and its slider; and the SETTINGS dialog of template 156 (a
// field that does not read stops the exchange there), with its screenshot.
#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <vector>

#include "OspFixture.h"
#include "apps/common/StandardPanel.h"
#include "apps/dmc_process/OSP_DlgSettings.h"
#include "platform/dialogs/DialogTest.h"
#include "tests/platform/display/PanelCheck.h"

namespace {

using OspPanel = OspTest;

TEST_F(OspPanel, ScreenshotWithNewInAuto)
{
    cOSP& o = App();
    if (QWidget* page = GetPageWindow(theApp.m_hPage)) {
        page->resize(1824, 1026);
        QCoreApplication::processEvents();
    }
    SetSpeed(20.0);
    Select(5);
    Mode(0);
    o.dLsp[0] = 70.0;
    o.dLsp[3] = 30.0;
    h.RunSeconds(15);   // five minutes at speed 20
    EXPECT_GT(theApp.m_dTime, 270.0);
    EXPECT_GT(o.sched.dEend, 0.0);

    const QImage page = display_test::RenderPage(theApp.m_hPage);
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(page.save(QString(KESTREL_SHOT_DIR "/osp_panel.png")));

    std::vector<int> ids = {o.idSelector, o.idAutoManual, o.idConstrained, o.idSettings, o.m_ids.source,
                            o.m_ids.reset, o.m_ids.exit, o.m_ids.step, o.m_ids.stepMode, o.m_ids.noFilter,
                            o.m_ids.trendRange};
    for (int i = 0; i < 4; ++i)
        ids.insert(ids.end(), {o.idL[i], o.idLsp[i], o.idX[i], o.idS[i]});
    display_check::ExpectNoOverlaps(o.m_hPanel, ids);
    display_check::ExpectPanelClear(theApp.m_hPage, o.m_hPanel, {}, display_check::StandardRows());
    EXPECT_EQ(display_test::ControlColour(o.m_hPanel, o.idSelector, 5), 0x96c8ffu);

    // Range 100: the value axis 0..100, the range slider from 300 down to 1.
    double bottom = 0, top = 0;
    ASSERT_TRUE(display_test::ChartValueRange(o.m_hPanel, &bottom, &top));
    EXPECT_EQ(bottom, 0.0);
    EXPECT_EQ(top, 100.0);
    EXPECT_EQ(RangeValueTick(100.0), 10.0);
}

// Template 156: the fields read in OSP's order (gains, suppressions, horizon, derivative
// times, integral times, weights); a field that does not read stops there, the fields before
// it are taken and those after it keep their values.
TEST_F(OspPanel, SettingsReadInTheirOrderAndStopAtABadField)
{
    cOSP& o = App();
    o.OpenSettings();
    kestrel::dialogs::CSettingsDialog* dlg = o.pSettingsDlg;
    ASSERT_NE(dlg, nullptr);
    auto field = [&](int id) { return dlg->findChild<QLineEdit*>(QString::number(id)); };
    auto type = [&](int id, const QString& text) {
        QLineEdit* e = field(id);
        ASSERT_NE(e, nullptr) << id;
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
    };
    EXPECT_EQ(field(294)->text(), "20");
    type(290, "11");    // Lam1, before the bad field
    type(277, "x");     // Td1, read after nopt
    type(306, "150");   // Ti4, after it
    type(294, "40");    // W3, after it
    QTest::mouseClick(dlg->findChild<QPushButton*>("133"), Qt::LeftButton);
    EXPECT_EQ(test_messages::Take(),
              std::vector<std::string>{"Please enter a number from 0 to 86400 for \"Td PID1\"."});
    EXPECT_EQ(o.dLam[0], 11.0);
    EXPECT_EQ(o.dTd[0], 0.1);
    EXPECT_EQ(o.dTi[3], 100.0);
    EXPECT_EQ(o.dW[2], 20.0);

    EXPECT_THAT(dialog_test::LayoutFaults(dlg), ::testing::IsEmpty());
    EXPECT_TRUE(dlg->grab().toImage().save(QString(KESTREL_SHOT_DIR "/osp_settings.png")));
    kestrel::dialogs::DestroySettingsDialog(o.pSettingsDlg);
}

// An hour through the shell's tick at top speed, every controller in turn.
TEST_F(OspPanel, AnHourThroughTheShellStaysFinite)
{
    cOSP& o = App();
    SetSpeed(100.0);
    Mode(0);
    for (int c : {0, 1, 2, 3, 4, 5}) {
        Select(c);
        h.RunSeconds(6);
    }
    EXPECT_GT(theApp.m_dTime, 3000.0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(std::isfinite(o.dL[i]));
        EXPECT_TRUE(std::isfinite(o.dX[i]));
    }
    EXPECT_TRUE(std::isfinite(o.sched.dEend));
}

} // namespace
