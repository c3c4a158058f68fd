// The trend's value column and legend: values stay clear of a legend box laid over the
// column's edge, a legend label too long for its row is drawn smaller, never cut, and a
// column may show a set other than the one its series plots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>

#include "DisplayFixture.h"
#include "PanelCheck.h"

using namespace display_fixture;

namespace {

// Two channels: a short label and one that cannot fit the legend at its font.
struct ListPanel {
    DataSetHandle set = 0;
    void Build(PanelHandle p, DrawContext dc, double legendLeft, double legendRight)
    {
        char labels[2 * 16 + 1] = {};
        std::memcpy(labels, "Cond            F_bfw_TRIM+50   ", 32);
        set = CreateDataSet("", 2, "", labels, 200);
        SetPlotArea(p, dc, 0.03, 0.05, 0.30, 0.85, 0);
        SetChartBounds(p, 0.0, 0.0, 600.0, 100.0);
        const int timeScale = CreateTimeScale(p, 60.0, 1, 3, 1, 0);
        const int valueScale = CreateValueScale(p, dc, 10.0, 1, 1);
        CreateTrendChart(p, dc, timeScale, valueScale, 0.0, 0.0, 600.0, 100.0, -1, 0, 1, 0);
        const int series = CreateSeries(p, set, 1.0, 0.99, 1, 0, nullptr, nullptr, nullptr);
        DefineFont(0, "Arial", 9, 0);
        CreateReadout(p, set, -1, 0.32, 0.75, 0.37, 0.85, -1, 0, nullptr, 0, 0, 12, 2, series, 3);
        CreateLegendBox(p, legendLeft, 0.75, legendRight, 0.85, -1, 0, 15, 0, 0, 0, series, 1);
        const double values[2] = {14.99, 1234.56};
        PushRecord(set, values, 0);
    }
};

TEST(ListBoxes, ValuesStayClearOfALegendOverTheColumnsEdge)
{
    ListPanel list;
    // The legend starts 0.002 of the page inside the value column, as RTD's does.
    TestPage page([&](PanelHandle p, DrawContext dc) { list.Build(p, dc, 0.368, 0.44); });
    display_check::ExpectReadoutTextsClear(page.Panel());
    display_check::ExpectPageClear(page.page);
    int values = 0;
    for (const auto& item : display_test::PaintedItems(page.Panel()))
        if (item.kind == display_test::PaintedItem::kValueColumn && !item.text.isEmpty()) {
            ++values;
            EXPECT_TRUE(item.label == "14.99" || item.label == "1234.56") << item.label.toStdString();
        }
    EXPECT_EQ(values, 2);
}

TEST(ListBoxes, ALongLegendLabelIsDrawnWholeInsideItsBox)
{
    ListPanel list;
    TestPage page([&](PanelHandle p, DrawContext dc) { list.Build(p, dc, 0.37, 0.42); });
    int labels = 0;
    for (const auto& item : display_test::PaintedItems(page.Panel())) {
        if (item.kind != display_test::PaintedItem::kLegend || item.text.isEmpty()) continue;
        ++labels;
        EXPECT_TRUE(item.label == "Cond" || item.label == "F_bfw_TRIM+50") << item.label.toStdString();
        EXPECT_TRUE(item.box.contains(item.text)) << item.label.toStdString();
    }
    EXPECT_EQ(labels, 2);
}

// The column shows its own set's values (a set the series does not plot, e.g. the plotted
// channels in engineering units), each row in the colour the series gives its channel.
TEST(ListBoxes, ValueColumnShowsItsOwnSetInTheSeriesColours)
{
    const int colours[2] = {12, 9};   // palette indices: blue, red
    DataSetHandle plotted = 0, shown = 0;
    TestPage page([&](PanelHandle p, DrawContext dc) {
        char labels[2 * 16 + 1] = {};
        std::memcpy(labels, "pHtop           Level           ", 32);
        plotted = CreateDataSet("", 2, "", labels, 200);
        shown = CreateDataSet("", 2, "", labels, 200);
        SetPlotArea(p, dc, 0.03, 0.05, 0.30, 0.85, 0);
        SetChartBounds(p, 0.0, 6.5, 600.0, 7.5);
        const int timeScale = CreateTimeScale(p, 60.0, 1, 3, 1, 0);
        const int valueScale = CreateValueScale(p, dc, 0.1, 1, 1);
        CreateTrendChart(p, dc, timeScale, valueScale, 0.0, 6.5, 600.0, 7.5, -1, 0, 1, 0);
        const int series = CreateSeries(p, plotted, 1.0, 0.99, 1, 0, nullptr, nullptr, colours);
        DefineFont(0, "Arial", 12, 1);
        CreateReadout(p, shown, -1, 0.32, 0.55, 0.40, 0.85, -1, 0, nullptr, 0, 0, 12, 2, series, 3);
        const double onAxis[2] = {7.05, 6.875};
        const double engineering[2] = {7.05, 37.5};
        PushRecord(plotted, onAxis, 0);
        PushRecord(shown, engineering, 0);
    });
    const QImage image = display_test::RenderRegion(page.Panel());
    std::vector<std::string> texts;
    for (const auto& item : display_test::PaintedItems(page.Panel())) {
        if (item.kind != display_test::PaintedItem::kValueColumn || item.text.isEmpty()) continue;
        const std::size_t row = texts.size();
        texts.push_back(item.label.toStdString());
        ASSERT_LT(row, 2u);
        // Some pixel of the row's text is in the series' colour of that channel.
        const COLORREF c = display_test::PaletteColour(colours[row]);
        const QColor want(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff));
        bool found = false;
        const QRect t = item.text.intersected(image.rect());
        for (int y = t.top(); y <= t.bottom() && !found; ++y)
            for (int x = t.left(); x <= t.right() && !found; ++x) {
                found = image.pixelColor(x, y).rgb() == want.rgb();
            }
        EXPECT_TRUE(found) << "row " << row << " " << texts.back();
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"7.05", "37.50"}));
}

}  // namespace
