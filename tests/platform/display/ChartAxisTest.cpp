// The chart's value axis at whatever range the user gives it (Edit chart takes -1e9..1e9): at
// least two labels, on round steps counted from 0, each at its value's height, none over
// another. Read back from what the region drew, checked against the plot's own geometry.
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "DisplayFixture.h"
#include "platform/display/AxisSteps.h"

using namespace display_fixture;

namespace {

constexpr double kTop = 0.01, kBottom = 0.85;   // the plot's page fractions, as the standard frame

struct Label {
    double value;
    QRect ink;
};

// A standard trend frame (tick 10 from 0, one decimal) at lo..hi: the value axis's labels.
std::vector<Label> AxisLabels(double lo, double hi, double tick)
{
    TestPage page([&](PanelHandle p, DrawContext dc) {
        SetPlotArea(p, dc, 0.032, kTop, 0.32, kBottom, 0);
        SetChartBounds(p, 0.0, lo, 600.0, hi);
        SetChartOrigin(p, 0.0, 0.0);
        SetChartGrid(p, dc, 0, 1, 12);
        DefineFont(0, "Arial", 8, 0);
        const int ts = CreateTimeScale(p, 60, 1, 3, 1, 0);
        const int vs = CreateValueScale(p, dc, tick, 1, 1);
        CreateTrendChart(p, dc, ts, vs, 0.0, lo, 600.0, hi, -1, 0, 1, 0);
        ShowScale(p, vs, 0, 1);
        SetScaleFont(p, dc, vs, 1, 0, 1, 0, 0);
    });
    std::vector<Label> out;
    for (const display_test::PaintedItem& item : display_test::PaintedItems(page.Panel())) {
        if (item.kind != display_test::PaintedItem::kAxisLabel) continue;
        bool ok = false;
        const double v = item.label.toDouble(&ok);
        EXPECT_TRUE(ok) << "label \"" << item.label.toStdString() << "\" is not a number";
        if (ok) out.push_back({v, item.text});
    }
    return out;
}

// 1, 2 or 5 times a power of ten.
bool Round(double step)
{
    const double m = step / std::pow(10.0, std::floor(std::log10(step)));
    return std::abs(m - 1) < 1e-6 || std::abs(m - 2) < 1e-6 || std::abs(m - 5) < 1e-6 || std::abs(m - 10) < 1e-6;
}

TEST(ChartAxis, LabelledAtEveryRangeIncludingBottomMinus100000)
{
    App();
    struct Case {
        const char* what;
        double lo, hi;
        double step;   // the step the labels must show, or 0: any round one
    };
    const Case cases[] = {
        {"Bottom -100000, Top 100", -100000, 100, 0},
        {"tiny at 0", 0, 0.001, 0},
        {"tiny away from 0", 5, 5.002, 0},
        {"huge", -1e9, 1e9, 0},
        {"all negative", -250, -190, 0},
        {"asymmetric", -3, 2500, 0},
        {"narrow across 0", -0.05, 0.03, 0},
        {"the application's own tick", 0, 100, 10},
        {"a user's range on round ends", -2000, 3000, 0},
    };
    const double top = std::lround(kTop * 1026), bottom = std::lround(kBottom * 1026);
    const int plotLeft = int(0.032 * 1824);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Label> labels = AxisLabels(c.lo, c.hi, 10.0);
        if (labels.size() < 2) {
            ADD_FAILURE() << labels.size() << " labels";
            continue;
        }
        const double step = labels[1].value - labels[0].value;
        EXPECT_GT(step, 0.0);
        EXPECT_TRUE(Round(step)) << "step " << step;
        if (c.step > 0) {
            EXPECT_NEAR(step, c.step, 1e-9);
        }
        // An end on a step is labelled, the top as the bottom.
        const double topSteps = c.hi / step, bottomSteps = c.lo / step;
        if (std::abs(topSteps - std::round(topSteps)) < 1e-6) {
            EXPECT_NEAR(labels.back().value, c.hi, 1e-9 * (c.hi - c.lo)) << "the top end";
        }
        if (std::abs(bottomSteps - std::round(bottomSteps)) < 1e-6) {
            EXPECT_NEAR(labels.front().value, c.lo, 1e-9 * (c.hi - c.lo)) << "the bottom end";
        }
        for (std::size_t k = 0; k < labels.size(); ++k) {
            const Label& l = labels[k];
            const std::string name = "label " + std::to_string(l.value);
            EXPECT_GE(l.value, c.lo - 1e-9 * (c.hi - c.lo)) << name;
            EXPECT_LE(l.value, c.hi + 1e-9 * (c.hi - c.lo)) << name;
            EXPECT_NEAR(l.value / step, std::round(l.value / step), 1e-6) << name << ": counted from 0";
            if (k > 0) {
                EXPECT_NEAR(l.value - labels[k - 1].value, step, 1e-6 * step) << name << ": evenly spaced";
            }
            // At its value's height, left of the plot, inside the region.
            const double y = bottom - (l.value - c.lo) / (c.hi - c.lo) * (bottom - top);
            EXPECT_NEAR(l.ink.center().y(), y, 3.0) << name;
            EXPECT_GE(l.ink.left(), 0) << name;
            EXPECT_LE(l.ink.right(), plotLeft) << name;
            for (std::size_t j = 0; j < k; ++j)
                EXPECT_FALSE(l.ink.intersects(labels[j].ink)) << name << " over label " << labels[j].value;
        }
    }
}

// The step a range gets where the application's tick does not fit: of 1, 2 and 5 times a power
// of ten, the finest whose labels stand a label's height apart (400 px, labels 40 px apart: ten
// steps at most), or, where that leaves fewer than two labels, the next finer that gives two;
// the labels run from end to end, both ends labelled where they fall on a step.
TEST(ChartAxis, TakesTheFinestRoundStepTheHeightHoldsAndLabelsBothEnds)
{
    using kestrel::display::ValueAxisSteps;
    struct Case {
        double lo, hi, pixels;
        double step;
        int decimals;
    };
    const Case cases[] = {
        {0, 10, 400, 1, 0},       // ten steps of 1 fit exactly
        {0, 20, 400, 2, 0},       // 1 would be twenty
        {0, 15, 400, 2, 0},       // 1.5 a step at least: 2, not 5
        {0, 50, 400, 5, 0},       // 5, not 10
        {0, 30, 400, 5, 0},       // 3 a step at least: 5, not 10
        {0, 70, 400, 10, 0},      // 7: 10
        {-0.3, 0.3, 400, 0.1, 1}, // the top at 3 x 0.1, a hair above 0.3 in a double
        {-200, 800, 400, 100, 0},
        {1, 9, 40, 2, 0},         // two labels: 10 gives none, 5 one, 2 four
        {1.1, 1.9, 40, 0.2, 1},   // 1 none, 0.5 one, 0.2 four
        {0.3, 1.2, 40, 0.5, 1},   // 1 one, 0.5 two
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lo << " .. " << c.hi << " over " << c.pixels << " px");
        // No tick of the application's (0): the axis's own step.
        const kestrel::display::AxisSteps s = ValueAxisSteps(c.lo, c.hi, 0.0, 0.0, 3, c.pixels, 40.0);
        ASSERT_GE(s.values.size(), 2u);
        EXPECT_NEAR(s.values[1] - s.values[0], c.step, 1e-9 * c.step);
        EXPECT_EQ(s.decimals, c.decimals);
        const double first = std::ceil(c.lo / c.step - 1e-9) * c.step, last = std::floor(c.hi / c.step + 1e-9) * c.step;
        EXPECT_NEAR(s.values.front(), first, 1e-9 * c.step) << "the lowest step within the range";
        EXPECT_NEAR(s.values.back(), last, 1e-9 * c.step) << "the highest step within the range";
        EXPECT_EQ(int(s.values.size()), int(std::lround((last - first) / c.step)) + 1);
    }
}

}  // namespace
