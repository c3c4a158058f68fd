// The chart's value axis at whatever range the user gives it (Edit chart takes -1e9..1e9): at
// least two labels, on round steps counted from 0, each at its value's height, none over
// another. Read back from what the region drew, checked against the plot's own geometry.
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "AxisLabels.h"
#include "DisplayFixture.h"
#include "platform/display/AxisSteps.h"
#include "platform/display/ChartEditDialog.h"

using namespace display_fixture;

namespace {

using axis_labels::kBottom;
using axis_labels::kTop;
using axis_labels::Label;

std::vector<Label> AxisLabels(double lo, double hi, double tick) { return axis_labels::Drawn(lo, hi, tick); }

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

namespace {

// Whatever its ends, the axis routine returns within a bounded count: ends a hair apart (a step
// finer than the ends' own digits), a span past the largest double, a denormal, a tick far
// finer than the span. At most 401 values, ascending, within the ends; labels that differ.
TEST(ChartAxis, ExtremeEndsGiveABoundedCountOfDistinctLabels)
{
    using kestrel::display::ValueAxisSteps;
    struct Case {
        double lo, hi, origin, tick;
        bool labelled;   // two labels or more
    };
    const Case cases[] = {
        {1, 1.000000000000001, 0, 10, false},
        {1e6, 1000000.0000000001, 0, 10, false},
        {-1e9, -999999999.9999999, 0, 10, false},
        {1, 1.0000000001, 0, 10, false},
        {1e16, 1e16 + 8, 0, 0.5, false},
        {0, 5e-324, 0, 10, false},
        {0, 1e-300, 0, 1e-301, false},
        {1e300, 1.0000000000000002e300, 0, 10, false},
        {-1e308, 1e308, 0, 10, false},
        {0, 1, 0, 1e-300, true},
        {-1e9, 1e9, 0, 10, true},
        {5, 5.002, 0, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::setprecision(17) << c.lo << " .. " << c.hi << ", tick " << c.tick);
        const kestrel::display::AxisSteps s = ValueAxisSteps(c.lo, c.hi, c.origin, c.tick, 1, 700, 12);
        EXPECT_LE(s.values.size(), 401u);
        EXPECT_EQ(s.values.size() >= 2, c.labelled) << s.values.size() << " values";
        std::vector<std::string> texts;
        for (std::size_t k = 0; k < s.values.size(); ++k) {
            const double v = s.values[k];
            EXPECT_TRUE(v >= c.lo - 1e-9 * std::abs(c.lo) && v <= c.hi + 1e-9 * std::abs(c.hi)) << v;
            if (k > 0) {
                EXPECT_GT(v, s.values[k - 1]);
            }
            char buf[400];
            std::snprintf(buf, sizeof buf, "%.*f", s.decimals, v);
            for (const std::string& t : texts) EXPECT_NE(t, buf) << "two labels alike";
            texts.push_back(buf);
        }
    }
    // The multiples of a step counted past 2^53, where a double count stands still.
    const std::vector<double> far = kestrel::display::axis_detail::Multiples(1e16, 1e16 + 8, 0.0, 0.5, 400);
    EXPECT_LE(far.size(), 402u);
    for (std::size_t k = 1; k < far.size(); ++k) EXPECT_GT(far[k], far[k - 1]);
}

// Every pair of ends an axis can label is drawn, on the reference page and on the page at
// 1366 x 768, with at least two labels that all differ, each no smaller than a plain axis's
// labels (0..100) or 8 px, wholly within the gutter left of the plot and off the region's edge.
TEST(ChartAxis, ReadableEndsAreDrawnWithDistinctLabelsOfAReadableSize)
{
    App();
    struct Case {
        double lo, hi;
    };
    const Case cases[] = {
        {-1e9, 1e9},   {-1e9, -999800000}, {-999990000, -999980000}, {999800000, 1e9}, {-99999, -99998},
        {0, 12},       {5, 5.002},         {49.999, 50},             {-0.000002, 0},   {-0.000015, -0.000013},
        {-1e9, -9e8},  {-3, 2500},
    };
    for (const QSize region : {axis_labels::kReference, axis_labels::kSmallScreen}) {
        SCOPED_TRACE(testing::Message() << "region " << region.width() << " x " << region.height());
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << std::setprecision(17) << c.lo << " .. " << c.hi);
            axis_labels::ExpectDrawnReadably(c.lo, c.hi, region);
        }
    }
}

// The ends an application gives its chart (its trend range, the RANGE sliders) and those Edit
// chart's choices bring go through the same bound: ends closer than the labels can tell apart
// keep their bottom and get the least top that gives two labels; any other pair is kept.
TEST(ChartAxis, EveryRoadToTheValueRangeGetsALabelledAxis)
{
    App();
    struct Case {
        double lo, hi;
        double top;   // the top the chart takes
    };
    const Case cases[] = {
        {0, 1e-9, 0.000002},    // a trend range shrunk by the RANGE slider, again and again
        {5, 5, 5.0002},         // flat
        {1, 1.0000000001, 1.0002},
        {-1e9, -999999999.9999999, -999800000},
        {99999.99, 99999.995, 100019.99},   // lo + 2 crosses 100000, where the step is 10: lo + 20
        {0, 12, 12},
        {49.999, 50, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::setprecision(17) << c.lo << " .. " << c.hi);
        // Edit chart's choices, as a dialog the program accepts itself gives them (a flat axis is
        // not taken there at all).
        if (c.lo < c.hi) {
            kestrel::display::Panel panel;
            kestrel::display::ChartEdit edit;
            edit.yMin = c.lo;
            edit.yMax = c.hi;
            kestrel::display::ApplyChartEdit(panel, edit);
            EXPECT_EQ(panel.chart.yMin, c.lo);
            EXPECT_NEAR(panel.chart.yMax, c.top, 1e-9 * std::max(1.0, std::abs(c.top))) << "ApplyChartEdit";
        }
        for (int road = 0; road < 2; ++road) {
            SCOPED_TRACE(road == 0 ? "SetChartBounds" : "CreateTrendChart");
            TestPage page([&](PanelHandle p, DrawContext dc) {
                SetPlotArea(p, dc, 0.032, 0.01, 0.32, 0.85, 0);
                if (road == 0) SetChartBounds(p, 0.0, c.lo, 600.0, c.hi);
                const int ts = CreateTimeScale(p, 60, 1, 3, 1, 0);
                const int vs = CreateValueScale(p, dc, 10, 1, 1);
                CreateTrendChart(p, dc, ts, vs, 0.0, road == 1 ? c.lo : 0.0, 600.0, road == 1 ? c.hi : 100.0, -1, 0,
                                 1, 0);
            });
            double lo = 0, hi = 0;
            ASSERT_TRUE(display_test::ChartValueRange(page.Panel(), &lo, &hi));
            EXPECT_EQ(lo, c.lo);
            EXPECT_NEAR(hi, c.top, 1e-9 * std::max(1.0, std::abs(c.top)));
            std::vector<std::string> texts;
            for (const display_test::PaintedItem& item : display_test::PaintedItems(page.Panel()))
                if (item.kind == display_test::PaintedItem::kAxisLabel) texts.push_back(item.label.toStdString());
            EXPECT_GE(texts.size(), 2u);
            for (std::size_t k = 1; k < texts.size(); ++k) EXPECT_NE(texts[k], texts[k - 1]);
        }
    }
}

}  // namespace

namespace {

// A label's text, fixed or short: worked examples, then every multiple of a range of steps read
// back from its short form to within a millionth of the step, neighbours never alike.
TEST(ChartAxis, LabelTextTellsMultiplesOfTheStepApart)
{
    using kestrel::display::AxisLabelText;
    struct Case {
        double v, step;
        int decimals;
        bool shortForm;
        const char* text;
    };
    const Case cases[] = {
        {-1e9, 5e8, 0, true, "-1e9"},          {2.5e8, 5e7, 0, true, "2.5e8"},
        {-999990000, 1e4, 0, true, "-9.9999e8"}, {0, 5e8, 0, true, "0"},
        {1e-9, 5e8, 0, true, "0"},             {-1.5e-5, 1e-6, 6, true, "-1.5e-5"},
        {100, 10, 0, true, "1e2"},             {5.0002, 1e-4, 4, false, "5.0002"},
        {-0.00001, 0.1, 1, false, "0.0"},      {-1e9, 5e8, 0, false, "-1000000000"},
        {12.5, 2.5, 1, false, "12.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(AxisLabelText(c.v, c.step, c.decimals, c.shortForm), c.text) << c.v;
    for (const double step : {1e-6, 2e-6, 5e-5, 0.001, 0.2, 1.0, 5.0, 20.0, 1e4, 5e7, 1e8}) {
        std::string before;
        for (int k = -2000; k <= 2000; k += 7) {
            const double v = k * step;
            const std::string t = AxisLabelText(v, step, 6, true);
            EXPECT_NEAR(std::strtod(t.c_str(), nullptr), v, step * 1e-6) << t;
            EXPECT_NE(t, before);
            before = t;
        }
    }
}

}  // namespace
