// MED's and OSP's shell slider rows (trend span, speed, log and step intervals), worked on the
// page as an operator works them: each row's readout shows the value its slider sets, and
// each slider reaches the application's own top and moves by its own step at a click on the
// track.
#include <QTest>
#include <QWidget>
#include <cmath>
#include <string>
#include <vector>

#include "MedFixture.h"
#include "OspFixture.h"

namespace {

// One row: its slider, what the readout beside it shows, the slider's top and its click step.
struct ShellRow {
    const char* name;
    int cStandardIds::*id;
    double CKestrelApp::*value;
    double top, step;
};

// The readout painted left of the slider, on its line; its text as a number (NaN: none).
double ReadoutBeside(PanelHandle panel, int id)
{
    const QRect slider = display_test::ControlRect(panel, id);
    const display_test::PaintedItem* best = nullptr;
    const std::vector<display_test::PaintedItem> items = display_test::PaintedItems(panel);
    for (const auto& item : items)
        if (item.kind == display_test::PaintedItem::kReadout && !item.label.isEmpty() &&
            item.box.center().y() >= slider.top() && item.box.center().y() <= slider.bottom() &&
            item.box.right() <= slider.left() + 3 && (!best || item.box.right() > best->box.right()))
            best = &item;
    bool ok = false;
    const double v = best ? best->label.trimmed().toDouble(&ok) : NAN;
    return ok ? v : NAN;
}

double SliderAt(PanelHandle panel, int id)
{
    double v = NAN;
    GetSliderValue(panel, id, &v);
    return v;
}

void ExpectOwnRows(shelltest::ShellHarness& h, cFourTankRig& rig, const std::vector<ShellRow>& rows)
{
    const PanelHandle panel = rig.m_hPanel;
    QWidget* region = display_test::RegionWidget(panel);
    ASSERT_NE(region, nullptr);
    // Values no other readout of the page shows.
    CKestrelApp& a = theApp;
    a.m_dTrendSpanReq = 170.0;
    a.m_dSpeed = 7.3;
    a.m_dLogInterval = 37.0;
    a.m_dStepInterval = 45.0;
    h.Tick();
    for (const ShellRow& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_DOUBLE_EQ(ReadoutBeside(panel, rig.m_ids.*r.id), a.*r.value) << "the row's readout";
    }
    for (const ShellRow& r : rows) {
        SCOPED_TRACE(r.name);
        const int id = rig.m_ids.*r.id;
        const QRect track = display_test::ControlRect(panel, id);
        // The thumb dragged past the track's right end: the top.
        const QPoint far(track.right() + 40, track.center().y());
        QTest::mousePress(region, Qt::LeftButton, Qt::NoModifier, display_test::SliderThumbRect(panel, id).center());
        QTest::mouseMove(region, far);
        QTest::mouseRelease(region, Qt::LeftButton, Qt::NoModifier, far);
        EXPECT_DOUBLE_EQ(SliderAt(panel, id), r.top) << "the top";
        EXPECT_DOUBLE_EQ(a.*r.value, r.top) << "the value the top sets";
        // Back to a value low on the track, then a click on the track right of the thumb.
        const double from = 10.0;
        SetSliderValue(panel, id, from);
        QTest::mouseClick(region, Qt::LeftButton, Qt::NoModifier, QPoint(track.right() - 2, track.center().y()));
        EXPECT_DOUBLE_EQ(SliderAt(panel, id), from + r.step) << "a click on the track";
    }
}

using MedRows = MedTest;
using OspRows = OspTest;

TEST_F(MedRows, ShellRowsShowTheirValuesAndKeepTheirEndsAndSteps)
{
    ExpectOwnRows(h, App(),
                  {{"trend span", &cStandardIds::trendSpan, &CKestrelApp::m_dTrendSpanReq, App().dSpanMax, 20.0},
                   {"speed", &cStandardIds::speed, &CKestrelApp::m_dSpeed, 50.0, 1.0},
                   {"log interval", &cStandardIds::logInterval, &CKestrelApp::m_dLogInterval, 1000.0, 10.0},
                   {"step interval", &cStandardIds::stepInterval, &CKestrelApp::m_dStepInterval, 1000.0, 10.0}});
}

TEST_F(OspRows, ShellRowsShowTheirValuesAndKeepTheirEndsAndSteps)
{
    ExpectOwnRows(h, App(),
                  {{"trend span", &cStandardIds::trendSpan, &CKestrelApp::m_dTrendSpanReq, App().dSpanMax, 20.0},
                   {"speed", &cStandardIds::speed, &CKestrelApp::m_dSpeed, 1000.0, 2.0},
                   {"log interval", &cStandardIds::logInterval, &CKestrelApp::m_dLogInterval, 1000.0, 10.0},
                   {"step interval", &cStandardIds::stepInterval, &CKestrelApp::m_dStepInterval, 1000.0, 10.0}});
}

} // namespace
