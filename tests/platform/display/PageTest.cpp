// Pages, regions, data sets and repaint behaviour.
#include <QCheckBox>
#include <algorithm>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "DisplayFixture.h"
#include "platform/display/FontMap.h"

using namespace display_fixture;

namespace {

// The standard chart frame with a trend set of channels over span seconds.
struct Trend {
    DataSetHandle set = 0;
    DataSetHandle readouts = 0;
    int series = 0;
};

Trend BuildTrend(PanelHandle p, DrawContext dc, int channels, double span, double interval, int firstColour = 0)
{
    Trend t;
    std::vector<char> labels(std::size_t(channels) * 16, ' ');
    t.set = CreateDataSet("", channels, "", labels.data(), 200);
    t.readouts = CreateDataSet("", 30, "", nullptr, 0);
    SetPlotArea(p, dc, 0.032, 0.01, 0.32, 0.85, 0);
    SetChartBounds(p, 0.0, 0.0, span, 100.0);
    const int ts = CreateTimeScale(p, 120, 1, 3, 1, 0);
    const int cl = CreateTimeLabels(p, ts, 6, 1, 0, 10, 0, 0, 0, 0, 0, 0);
    const int vs = CreateValueScale(p, dc, 10.0, 1, 1);
    CreateTrendChart(p, dc, ts, vs, 0.0, 0.0, span, 100.0, -1, 0, 1, 0);
    std::vector<int> styles(std::size_t(channels), 0), widths(std::size_t(channels), 2), colours(std::size_t(channels), 0);
    for (int c = 0; c < channels; ++c) colours[std::size_t(c)] = (firstColour + c) % 20;
    t.series = CreateSeries(p, t.set, interval, 0.99, 1, 0, styles.data(), widths.data(), colours.data());
    AttachTimeLabels(p, cl, t.series);
    return t;
}

bool WaitFor(const std::function<bool()>& done, int ms = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) QTest::qWait(10);
    return done();
}

TEST(Page, FirstPaintsBuildThePageAndThePanelOutsideThePaint)
{
    App();
    PageObject object;
    int builtInsidePaint = -1;
    object.region.build = [&](PanelHandle p, DrawContext) {
        builtInsidePaint = display_test::RegionWidget(p)->paintingActive() ? 1 : 0;
        CreateButton(p, RecordState, 0, 0, 0.1, 0.1, 0.2, 0.2, RGB(0, 255, 0), "STEP", 0);
    };
    const PageHandle page =
        CreatePageWindow("PAGE7", nullptr, "PID : test", 0, 2, 8, 0x82C70000u, 2, 48, 27, 912, 513, &object);
    ASSERT_NE(page, 0);
    QWidget* w = display_test::PageWidget(page);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), QStringLiteral("PAGE7"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("PID : test"));
    EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(GetPageWindow(page), w);
    ASSERT_TRUE(WaitFor([&] { return object.region.builds > 0; }));
    EXPECT_EQ(object.creates, 1);
    EXPECT_EQ(object.region.builds, 1);
    EXPECT_EQ(builtInsidePaint, 0);
    // The region covers the page above its status bar, a normal one along the bottom edge
    // (empty until the program says something there), and follows the page's size.
    QWidget* region = display_test::RegionWidget(object.handle);
    const QWidget* bar = display_test::PageStatusBar(page);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GT(bar->height(), 0);
    EXPECT_EQ(display_test::PageStatusText(page), QString());
    EXPECT_EQ(region->geometry(), QRect(0, 0, w->width(), w->height() - bar->height()));
    w->resize(600, 400);
    EXPECT_EQ(region->geometry(), QRect(0, 0, 600, 400 - bar->height()));
    EXPECT_EQ(bar->geometry(), QRect(0, 400 - bar->height(), 600, bar->height()));
    SetPageStatusText(page, "said");
    EXPECT_EQ(display_test::PageStatusText(page), QStringLiteral("said"));
    SetPageStatusText(page, nullptr);
    EXPECT_EQ(display_test::PageStatusText(page), QString());
    // Only ClosePage closes it.
    w->close();
    EXPECT_EQ(IsPageValid(page), 1);
    ClosePage(page);
    EXPECT_EQ(IsPageValid(page), 0);
    EXPECT_EQ(GetPageWindow(page), nullptr);
    QTest::qWait(20);
    EXPECT_EQ(object.region.builds, 1);
}

// A page closed after its first paint but before the build that paint asked for has run: the
// build never comes, as the page object is deleted with the page (the shell's view deletes it
// right after closing the page). The object here outlives the page, so a late call shows.
TEST(Page, APageClosedBeforeItsBuildRanNeverCallsItsObject)
{
    App();
    PageObject object;
    const PageHandle page =
        CreatePageWindow("PAGE8", nullptr, "PID : test", 0, 2, 8, 0x82C70000u, 2, 48, 27, 912, 513, &object);
    ASSERT_NE(page, 0);
    QWidget* w = display_test::PageWidget(page);
    ASSERT_NE(w, nullptr);
    QPixmap drawn(w->size());
    w->render(&drawn);   // the first paint: the build is asked for, after this event
    ClosePage(page);
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(object.creates, 0);
    EXPECT_EQ(object.region.builds, 0);
}

TEST(Page, ClosingThePageFreesItsDataSets)
{
    Trend t;
    auto* page = new TestPage([&](PanelHandle p, DrawContext dc) { t = BuildTrend(p, dc, 3, 600, 1); });
    const double rec[3] = {1, 2, 3};
    PushRecord(t.set, rec, 0);
    EXPECT_EQ(display_test::DataSetSize(t.set), 1);
    delete page;   // ClosePage
    EXPECT_EQ(display_test::DataSetCapacity(t.set), 0);
    PushRecord(t.set, rec, 0);   // a stale handle does nothing
    EXPECT_EQ(display_test::DataSetSize(t.set), 0);
}

TEST(Page, TrendSetKeepsItsChartsWholeSpan)
{
    struct Case { double span, interval; int minimum; };
    for (const Case c : {Case{600, 1, 600}, Case{10800, 1, 10800}, Case{100, 1, 200}, Case{3600, 5, 720}}) {
        Trend t;
        TestPage page([&](PanelHandle p, DrawContext dc) { t = BuildTrend(p, dc, 4, c.span, c.interval); });
        EXPECT_GE(display_test::DataSetCapacity(t.set), c.minimum) << c.span;
        std::vector<double> rec(4, 50.0);
        for (int k = 0; k < c.minimum + 500; ++k) PushRecord(t.set, rec.data(), 0);
        EXPECT_GE(display_test::DataSetSize(t.set), c.minimum) << c.span;
    }
}

TEST(Page, ReadoutSetKeepsOneRecord)
{
    App();
    const DataSetHandle set = CreateDataSet("", 3, "", nullptr, 0);
    const double a[3] = {1, 2, 3}, b[3] = {4, 5, 6};
    PushRecord(set, a, 0);
    PushRecord(set, b, 0);
    EXPECT_EQ(display_test::DataSetSize(set), 1);
    EXPECT_EQ(display_test::DataSetCapacity(set), 1);
}

TEST(Page, UpdatesOnlyMarkThePanelAndOnePaintFollows)
{
    Trend t;
    int lamp = 0;
    std::vector<int> readouts;
    TestPage page([&](PanelHandle p, DrawContext dc) {
        t = BuildTrend(p, dc, 20, 600, 1);
        lamp = CreateButton(p, RecordState, 1, 0, 0.9, 0.9, 0.95, 0.95, RGB(204, 204, 255), "LAG", 0);
        for (int k = 0; k < 30; ++k)
            readouts.push_back(CreateReadout(p, t.readouts, k, 0.5 + 0.015 * (k % 10), 0.1 + 0.03 * (k / 10),
                                             0.514 + 0.015 * (k % 10), 0.125 + 0.03 * (k / 10), -1, 0, nullptr, 7, 1,
                                             6, 2, 0, 3));
    });
    ASSERT_TRUE(WaitFor([&] { return !display_test::IsDirty(page.Panel()); }));
    const int before = display_test::PaintCount(page.Panel());
    std::vector<double> rec(20, 42.0), values(30, 1.5);
    for (int k = 0; k < 2000; ++k) PushRecord(t.set, rec.data(), 0);
    PushRecord(t.readouts, values.data(), 0);
    SetControlColour(page.Panel(), lamp, RGB(255, 0, 0), 0);
    EXPECT_EQ(display_test::PaintCount(page.Panel()), before);
    EXPECT_TRUE(display_test::IsDirty(page.Panel()));
    ASSERT_TRUE(WaitFor([&] { return display_test::PaintCount(page.Panel()) > before; }));
    QTest::qWait(30);
    EXPECT_EQ(display_test::PaintCount(page.Panel()), before + 1);
}

TEST(Page, EditChartChangesRangeAndSeriesAndDisablesThePage)
{
    Trend t;
    TestPage page([&](PanelHandle p, DrawContext dc) { t = BuildTrend(p, dc, 3, 600, 1); });
    bool pageWasDisabled = false, answered = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dlg || answered) return;
        answered = true;
        pageWasDisabled = !display_test::PageWidget(page.page)->isEnabled();
        auto* top = dlg->findChild<QLineEdit*>(QStringLiteral("yMax"));
        top->selectAll();
        QTest::keyClicks(top, QStringLiteral("50"));
        dlg->findChild<QCheckBox*>(QStringLiteral("show1"))->setChecked(false);
        dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    poll.start(10);
    // A left double-click away from the controls opens the dialog.
    QTest::mouseDClick(page.Region(), Qt::LeftButton, Qt::NoModifier, QPoint(900, 500));
    ASSERT_TRUE(WaitFor([&] { return answered && display_test::PageWidget(page.page)->isEnabled(); }));
    EXPECT_TRUE(pageWasDisabled);
    EXPECT_TRUE(display_test::PageWidget(page.page)->isEnabled());
    double lo = -1, hi = -1;
    ASSERT_TRUE(display_test::ChartValueRange(page.Panel(), &lo, &hi));
    EXPECT_EQ(lo, 0.0);
    EXPECT_EQ(hi, 50.0);
    EXPECT_TRUE(display_test::SeriesChannelVisible(page.Panel(), t.series, 0));
    EXPECT_FALSE(display_test::SeriesChannelVisible(page.Panel(), t.series, 1));
    EXPECT_EQ(GetChartState()->mouseX, 900);
    EXPECT_EQ(GetChartState()->mouseY, 500);
}

// The chart frame of a 0..30 trend with a grid from the origin (0, origin), built with the one
// set of names or the other.
int FrameWithNames(bool otherNames, PanelHandle p, DrawContext dc, DataSetHandle set, double origin)
{
    SetPlotArea(p, dc, 0.032, 0.01, 0.32, 0.85, 0);
    const int styles[2] = {0, 1}, widths[2] = {3, 2}, colours[2] = {12, 14}, options[5] = {1, 0, 0, 0, 0};
    int ts = 0, vs = 0, cl = 0, series = 0;
    if (otherNames) {
        SetChartScale(p, 0.0, 0.0, 600.0, 30.0);
        SetAxisOrigin(p, 0.0, origin);
        SetChartStyle(p, dc, 0, 1, 12);
        ts = CreateTimeAxis(p, 60, 1, 3, 1, 0);
        cl = CreateClockLabels(p, ts, 6, 1, 0, 8, 30, 0, 0, 0, 0, 0);
        vs = CreateValueAxis(p, dc, 2.5, 1, 1);
        CreateTrendChart(p, dc, ts, vs, 0.0, 0.0, 600.0, 30.0, -1, 0, 1, 0);
        SetChartStyle(p, dc, 2, 0, 9);
        SetAxisStyle(p, ts, 0, 1);
        SetAxisStyle(p, vs, 0, 1);
        SetAxisLabelFormat(p, dc, vs, 1, 0, 1, 0, 0);
        series = SetSeriesStyle(p, set, 2.0, 0.99, 1, 0, styles, widths, colours);
        BindClockLabels(p, cl, series);
        EXPECT_GT(CreateTrendPlot(p, set, 5, 1, 1, 0, 0, 0, 0, 0, 0, 0), 0);
    } else {
        SetChartBounds(p, 0.0, 0.0, 600.0, 30.0);
        SetChartOrigin(p, 0.0, origin);
        SetChartGrid(p, dc, 0, 1, 12);
        ts = CreateTimeScale(p, 60, 1, 3, 1, 0);
        cl = CreateTimeLabels(p, ts, 6, 1, 0, 8, 30, 0, 0, 0, 0, 0);
        vs = CreateValueScale(p, dc, 2.5, 1, 1);
        CreateTrendChart(p, dc, ts, vs, 0.0, 0.0, 600.0, 30.0, -1, 0, 1, 0);
        SetChartGrid(p, dc, 2, 0, 9);
        ShowScale(p, ts, 0, 1);
        ShowScale(p, vs, 0, 1);
        SetScaleFont(p, dc, vs, 1, 0, 1, 0, 0);
        series = CreateSeries(p, set, 2.0, 0.99, 1, 0, styles, widths, colours);
        AttachTimeLabels(p, cl, series);
        EXPECT_GT(CreateTrendPlot(p, set, 5, 1, options, 0, 0, 0), 0);
    }
    return series;
}

QImage RenderFrame(bool otherNames, double origin, int records)
{
    DataSetHandle set = 0;
    TestPage page([&](PanelHandle p, DrawContext dc) {
        set = CreateDataSet("", 2, "", "one\0............two", 200);
        FrameWithNames(otherNames, p, dc, set, origin);
    });
    for (int k = 0; k < records; ++k) {
        const double rec[2] = {15.0 + 10.0 * std::sin(k / 20.0), 0.1 * k};
        PushRecord(set, rec, 0);
    }
    return display_test::RenderRegion(page.Panel());
}

TEST(Page, ChartCallsUnderTheirOtherNamesDrawTheSameChart)
{
    const QImage a = RenderFrame(false, 1.25, 250), b = RenderFrame(true, 1.25, 250);
    ASSERT_FALSE(a.isNull());
    EXPECT_TRUE(a == b);
}

TEST(Page, GridLinesCountFromTheOrigin)
{
    // 0..30 with a tick of 2.5: from origin 0 a grid line at 15 and none at 16.25; from
    // origin 1.25 the other way round. A grid line is a row that stands out from the row a
    // few pixels above it across the plot (no series drawn).
    auto gridAt = [](const QImage& img, double v) {
        const double top = std::lround(0.01 * 1026), bottom = std::lround(0.85 * 1026);
        const int y = int(std::lround(bottom - v / 30.0 * (bottom - top)));
        const int left = int(0.032 * 1824) + 5, right = int(0.32 * 1824) - 5;
        int lit = 0;
        for (int x = left; x < right; ++x) {
            const QColor above = img.pixelColor(x, y - 5);
            for (int dy = -1; dy <= 1; ++dy) {
                const QColor c = img.pixelColor(x, y + dy);
                if (std::abs(c.red() - above.red()) + std::abs(c.green() - above.green()) +
                        std::abs(c.blue() - above.blue()) > 30) {
                    ++lit;
                    break;
                }
            }
        }
        return lit > (right - left) * 8 / 10;
    };
    App();
    const QImage zero = RenderFrame(false, 0.0, 0), shifted = RenderFrame(false, 1.25, 0);
    EXPECT_TRUE(gridAt(zero, 15.0));
    EXPECT_FALSE(gridAt(zero, 16.25));
    EXPECT_TRUE(gridAt(shifted, 16.25));
    EXPECT_FALSE(gridAt(shifted, 15.0));
}

TEST(Page, ArialIsDrawnWithLiberationSans)
{
    // Metric-compatible, so texts keep the widths the panels were laid out for (the font
    // package is one of the project's setup packages).
    App();
    for (const char* face : {"Arial", " arial"})
        EXPECT_EQ(QFontInfo(kestrel::display::MapFont(QString::fromLatin1(face), 12, true)).family(),
                  QStringLiteral("Liberation Sans"))
            << face;
}

TEST(Page, EveryPaletteIndexStandsOutOnThePlot)
{
    // Draw each index as a thick flat line and look for it on the plot background.
    for (int index = 0; index < 20; ++index) {
        Trend t;
        TestPage page([&](PanelHandle p, DrawContext dc) {
            t = BuildTrend(p, dc, 1, 100, 1, index);
        });
        const double v = 50.0;
        for (int k = 0; k < 200; ++k) PushRecord(t.set, &v, 0);
        const QImage img = display_test::RenderRegion(page.Panel());
        // Plot area: x 0.032..0.32, y 0.01..0.85 of 1824 x 1026; the line lies at y of value 50.
        const int y = int(0.01 * 1026 + (0.84 * 1026) * 0.5);
        const QColor bg = img.pixelColor(300, 100);
        int best = 0;
        for (int dy = -4; dy <= 4; ++dy) {
            const QColor c = img.pixelColor(300, y + dy);
            best = std::max(best, std::abs(c.red() - bg.red()) + std::abs(c.green() - bg.green()) +
                                      std::abs(c.blue() - bg.blue()));
        }
        EXPECT_GT(best, 150) << "palette index " << index;
    }
}

TEST(Page, ValuesOutsideTheBoundsStayInsideTheFrame)
{
    Trend t;
    TestPage page([&](PanelHandle p, DrawContext dc) { t = BuildTrend(p, dc, 2, 100, 1); });
    const QImage before = display_test::RenderRegion(page.Panel());
    const double huge[2] = {1e12, -1e12};
    for (int k = 0; k < 50; ++k) PushRecord(t.set, huge, 0);
    const QImage after = display_test::RenderRegion(page.Panel());
    // The row just above the plot area and the column left of it are unchanged (the time
    // labels below move with the data).
    const int top = int(0.01 * 1026) - 4, left = int(0.032 * 1824) - 4;
    int changedOutside = 0, changedInside = 0;
    for (int x = 70; x < int(0.32 * 1824) - 5; ++x) {
        changedOutside += before.pixel(x, top) != after.pixel(x, top);
        changedInside += before.pixel(x, top + 8) != after.pixel(x, top + 8);
    }
    for (int y = 0; y < 1026; ++y) changedOutside += before.pixel(left, y) != after.pixel(left, y);
    EXPECT_EQ(changedOutside, 0);
    EXPECT_GT(changedInside, 0);   // the line runs along the frame's top edge
}

}  // namespace

// A value that prints as zero prints without a sign, on readouts and in the value column;
// one that prints as a number keeps its sign.
TEST(Page, ValuesThatPrintAsZeroHaveNoSign)
{
    struct Case {
        double value;
        int decimals;
        const char* shown;
    };
    const Case cases[] = {{-0.0, 2, "0.00"},  {-0.001, 2, "0.00"}, {-0.0004, 3, "0.000"}, {-0.4, 0, "0"},
                          {-0.02, 2, "-0.02"}, {-0.6, 0, "-1"},    {0.001, 2, "0.00"},    {-12.5, 1, "-12.5"}};
    const int n = int(std::size(cases));
    DataSetHandle set = 0;
    std::vector<int> ids;
    TestPage page([&](PanelHandle p, DrawContext) {
        set = CreateDataSet("", n, "", nullptr, 0);
        for (int k = 0; k < n; ++k)
            ids.push_back(CreateReadout(p, set, k, 0.5, 0.1 + 0.04 * k, 0.56, 0.13 + 0.04 * k, -1, 0, nullptr, 7, 1, 8,
                                        cases[k].decimals, 0, 3));
    });
    std::vector<double> values;
    for (const Case& c : cases) values.push_back(c.value);
    PushRecord(set, values.data(), 0);
    const auto items = display_test::PaintedItems(page.Panel());
    for (int k = 0; k < n; ++k) {
        const auto it = std::find_if(items.begin(), items.end(), [&](const display_test::PaintedItem& i) {
            return i.kind == display_test::PaintedItem::kReadout && i.id == ids[std::size_t(k)];
        });
        ASSERT_NE(it, items.end()) << k;
        EXPECT_EQ(it->label.toStdString(), cases[k].shown) << cases[k].value;
    }
}

// The trend's newest sample is labelled with the clock at which it was taken: the first
// sample after the labels start is their start time, each later one a sample interval on.
TEST(Page, NewestClockLabelIsTheTimeOfTheNewestSample)
{
    for (const double interval : {1.0, 10.0}) {
        Trend t;
        TestPage page([&](PanelHandle p, DrawContext dc) { t = BuildTrend(p, dc, 2, 600, interval); });
        double clock = 0.0;
        ASSERT_TRUE(display_test::TrendNewestClock(page.Panel(), &clock));
        EXPECT_EQ(clock, 36000.0) << "before any sample";
        const double rec[2] = {1.0, 2.0};
        PushRecord(t.set, rec, 0);
        ASSERT_TRUE(display_test::TrendNewestClock(page.Panel(), &clock));
        EXPECT_EQ(clock, 36000.0) << interval;
        for (int k = 0; k < 5; ++k) PushRecord(t.set, rec, 0);
        ASSERT_TRUE(display_test::TrendNewestClock(page.Panel(), &clock));
        EXPECT_EQ(clock, 36000.0 + 5 * interval) << interval;
    }
}
