// CRA's panel offscreen: a screenshot with the three loops in AUTO (look at the PNG), the pH
// axis and the trend records, the column of engineering values beside the chart, the
// measurement sliders under ENTRY and PLANT f/b, and RESET moving every process slider.
#include <QCoreApplication>
#include <QWidget>
#include <string>
#include <vector>

#include "CraFixture.h"
#include "apps/common/StandardPanel.h"
#include "platform/display/DisplayTest.h"
#include "tests/platform/display/PanelCheck.h"

namespace {

using CraPanel = CraTest;

double Slider(PanelHandle p, int id)
{
    double v = -1.0;
    GetSliderValue(p, id, &v);
    return v;
}

TEST_F(CraPanel, ScreenshotWithTheThreeLoopsInAuto)
{
    cCRA& c = App();
    if (QWidget* page = GetPageWindow(theApp.m_hPage)) {
        page->resize(1824, 1026);
        QCoreApplication::processEvents();
    }
    c.dLevel = 60.0;
    c.dPHtop = 7.05;
    c.dPHbot = 7.1;
    Mode(0, 0);
    Mode(1, 0);
    h.RunSeconds(12);   // two minutes at speed 10
    EXPECT_GT(c.dVNH3, 0.0);
    EXPECT_GT(c.dVCO2, 0.0);

    const QImage page = display_test::RenderPage(theApp.m_hPage);
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(page.save(QString(KESTREL_SHOT_DIR "/cra_panel.png")));

    std::vector<int> ids = {c.idVNH3, c.idVCO2, c.idPHtop, c.idPHtopSP, c.idVrecycle, c.idVbot, c.idVstirrer,
                            c.idPHbot, c.idPHbotSP, c.idLevel, c.idLevelSP, c.idAutoManual[0], c.idAutoManual[1],
                            c.idAutoManual[2], c.idSettings, c.m_ids.source, c.m_ids.reset, c.m_ids.exit,
                            c.m_ids.noFilter, c.m_ids.lag, c.m_ids.log, c.m_ids.trendSpan, c.m_ids.speed,
                            c.m_ids.logInterval, c.m_ids.stepInterval};
    display_check::ExpectNoOverlaps(c.m_hPanel, ids);
    display_check::ExpectPanelClear(theApp.m_hPage, c.m_hPanel, {}, display_check::StandardRows());
    EXPECT_EQ(c.m_ids.step, 0);
    EXPECT_EQ(c.m_ids.stepMode, 0);

    double bottom = 0, top = 0;
    ASSERT_TRUE(display_test::ChartValueRange(c.m_hPanel, &bottom, &top));
    EXPECT_EQ(bottom, 6.5);
    EXPECT_EQ(top, 7.5);
    for (int l = 0; l < 3; ++l)
        EXPECT_EQ(display_test::ControlColour(c.m_hPanel, c.idAutoManual[l], 0), RGB(255, 153, 102));
}

// Per cent on the pH axis: 50 % at 7.0, loop 2's AUTO flag (30) at 6.8; the second set holds
// the engineering values, and the column beside the chart shows them.
TEST_F(CraPanel, TrendRecordsAndTheColumnOfEngineeringValues)
{
    cCRA& c = App();
    c.dVrecycle = 50.0;
    c.dLevelSP = 75.0;
    c.UpdateTrends();
    EXPECT_DOUBLE_EQ(c.dTrend[8], 7.0);
    EXPECT_DOUBLE_EQ(c.dTrend[13], 6.8);
    EXPECT_DOUBLE_EQ(c.dTrend[7], 7.25);
    EXPECT_EQ(c.dTrend[11], 6.5) << "loop 0 in MANUAL";
    EXPECT_EQ(c.dTrend[2], c.dPHtop);
    EXPECT_EQ(c.dTrendRaw[8], 50.0);
    EXPECT_EQ(c.dTrendRaw[7], 75.0);
    EXPECT_EQ(c.dTrendRaw[13], 30.0);
    EXPECT_EQ(c.dTrendRaw[11], 0.0);

    std::vector<std::string> column;
    for (const auto& item : display_test::PaintedItems(c.m_hPanel))
        if (item.kind == display_test::PaintedItem::kValueColumn && !item.text.isEmpty())
            column.push_back(item.label.toStdString());
    ASSERT_EQ(column.size(), 14u);
    EXPECT_EQ(column[7], "75.00");
    EXPECT_EQ(column[8], "50.00");
    EXPECT_EQ(column[13], "30.00");
}

TEST_F(CraPanel, MeasurementSlidersStayUnderEntryAndFollowUnderPlant)
{
    cCRA& c = App();
    c.UpdateDisplay();   // the restart's redraw
    SelectFeedbackSource(1);
    SetSliderValue(c.m_hPanel, c.idPHtop, 7.3);
    c.dPHtop = 6.9;
    c.dLevel = 33.0;
    c.UpdateDisplay();
    EXPECT_EQ(Slider(c.m_hPanel, c.idPHtop), 7.3);
    EXPECT_EQ(Slider(c.m_hPanel, c.idLevel), 0.0);
    SelectFeedbackSource(2);
    c.UpdateDisplay();
    EXPECT_EQ(Slider(c.m_hPanel, c.idPHtop), 6.9);
    EXPECT_EQ(Slider(c.m_hPanel, c.idLevel), 33.0);
    EXPECT_EQ(theApp.m_dSpeed, 1.0);

    // A valve follows its loop in AUTO only.
    c.dVNH3 = 44.0;
    c.dVbot = 22.0;
    c.UpdateDisplay();
    EXPECT_EQ(Slider(c.m_hPanel, c.idVNH3), 0.0);
    EXPECT_EQ(Slider(c.m_hPanel, c.idVbot), 22.0);
}

// RESET puts every process value back, the recycle valve and the stirrer too: the next
// display shows all eleven sliders at the restart values.
TEST_F(CraPanel, ResetMovesAllElevenProcessSliders)
{
    cCRA& c = App();
    c.UpdateDisplay();
    SelectFeedbackSource(1);
    struct Moved {
        int id;
        double value;
        double restart;
    };
    const Moved moved[] = {
        {c.idPHtop, 7.4, 7.0},   {c.idPHtopSP, 7.2, 7.15}, {c.idVNH3, 20, 0},     {c.idPHbot, 6.6, 7.0},
        {c.idPHbotSP, 6.9, 7.0}, {c.idVCO2, 30, 0},        {c.idLevel, 60, 0},    {c.idLevelSP, 40, 75},
        {c.idVbot, 10, 50},      {c.idVrecycle, 20, 50},   {c.idVstirrer, 80, 50},
    };
    for (const Moved& m : moved)
        SetSliderValue(c.m_hPanel, m.id, m.value);
    c.dVrecycle = 20.0;
    c.dVstirrer = 80.0;
    using Std = cStandardCallbacks<&CKestrelApp::m_CRA, RGB(221, 221, 221)>;
    Std::OnReset(c.m_hPanel, c.m_ids.reset, 1, 0);
    c.UpdateDisplay();
    for (const Moved& m : moved) {
        SCOPED_TRACE(m.id);
        EXPECT_EQ(Slider(c.m_hPanel, m.id), m.restart);
    }
    EXPECT_EQ(c.dVrecycle, 50.0);
    EXPECT_EQ(c.dVstirrer, 50.0);
}

} // namespace
