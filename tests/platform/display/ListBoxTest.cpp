// The trend's value column and legend: values stay clear of a legend box laid over the
// column's edge, and a legend label too long for its row is drawn smaller, never cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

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

}  // namespace
