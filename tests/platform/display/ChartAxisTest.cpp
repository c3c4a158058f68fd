// The chart's value axis at whatever range the user gives it (Edit chart takes -1e9..1e9): at
// least two labels, on round steps counted from 0, each at its value's height, none over
// another. Read back from what the region drew, checked against the plot's own geometry.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <limits>
#include <sstream>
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
        {0, 10.5, 400, 2, 0},     // 1.05 a step at least: 1 would put 10.5 steps in a height of ten
        {5.00005, 5.00025, 40, 0.0001, 4},   // 0.0002 one label (5.0002), the least step 0.0001 two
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

// An application's tick counted from an origin far from the ends (a clock's origin of 1e15, one
// below the ends): the tick is kept, its values step evenly, within the ends, on the origin's
// grid. Counted from the origin itself each value would keep only the origin's digits (1e15
// holds eighths: steps of 0.25 and 0.375 for 0.3, a value below the bottom). Past a double's
// digits at the ends' own size (0.1 at 9e14) the values still ascend, none alike.
TEST(ChartAxis, TicksFromAnOriginFarFromTheEndsStepEvenlyWithinThem)
{
    using kestrel::display::ValueAxisSteps;
    struct Case {
        double lo, hi, origin, tick;
    };
    const Case cases[] = {
        {0, 100, 1e15, 0.3},
        {0, 100, -1e15, 0.3},
        {0, 100, 2.5e15 + 0.5, 0.3},
        {0.5, 10, 1e14 + 0.1, 0.03},
        {-50, 50, 3e14, 0.7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::setprecision(17) << c.lo << " .. " << c.hi << ", tick " << c.tick
                                        << " from " << c.origin);
        // 4000 px, labels 10 px apart: the tick's lines stand far enough apart to be kept.
        const kestrel::display::AxisSteps s = ValueAxisSteps(c.lo, c.hi, c.origin, c.tick, 1, 4000, 10);
        ASSERT_EQ(s.step, c.tick);
        const double steps = (c.hi - c.lo) / c.tick;
        EXPECT_GE(double(s.values.size()), std::floor(steps));
        EXPECT_LE(double(s.values.size()), std::floor(steps) + 1);
        int outside = 0, uneven = 0, offGrid = 0;
        for (std::size_t k = 0; k < s.values.size(); ++k) {
            const double v = s.values[k];
            outside += !(v >= c.lo && v <= c.hi);
            uneven += k > 0 && !(std::abs(v - s.values[k - 1] - c.tick) <= 1e-9 * c.tick);
            // On the origin's grid, reckoned in a wider type where there is one.
            if constexpr (std::numeric_limits<long double>::digits >= 64) {
                const long double q = ((long double)v - (long double)c.origin) / (long double)c.tick;
                offGrid += !(std::abs(double(q - std::round(q))) <= 1e-3);
            }
        }
        EXPECT_EQ(outside, 0) << "values outside the ends";
        EXPECT_EQ(uneven, 0) << "values not a tick apart";
        EXPECT_EQ(offGrid, 0) << "values off the origin's grid";
    }
    const std::vector<double> dense = kestrel::display::axis_detail::Multiples(9e14, 9e14 + 1, 0.0, 0.1, 400);
    EXPECT_GE(dense.size(), 2u);
    for (std::size_t k = 0; k < dense.size(); ++k) {
        EXPECT_TRUE(dense[k] >= 9e14 && dense[k] <= 9e14 + 1) << std::setprecision(17) << dense[k];
        if (k > 0) {
            EXPECT_GT(dense[k], dense[k - 1]);
        }
    }
}

// Whatever pair of ends, height, label gap, origin and tick: only finite values, ascending,
// within the ends, at most kAxisMostSteps + 1 of them, a step apart; readable ends (every pair
// the chart can be given, from 1e-300 to the largest double, and the closest readable pairs
// there are) get two or more, whose outer labels differ, on a plot of 20 px as of 4000 label
// gaps.
TEST(ChartAxis, ReadableEndsGetTwoValuesWithinThemWhateverTheHeightOriginAndTick)
{
    using namespace kestrel::display;
    const double big = std::numeric_limits<double>::max(), inf = std::numeric_limits<double>::infinity();
    std::vector<double> ends;
    for (const double m : {0.0, 1e-300, 3e-7, 0.7, 1.0003, 5.00005, 99999.99, 1e9, 1e16, 1e300, 1.7e308, big}) {
        ends.push_back(m);
        if (m > 0) ends.push_back(-m);
    }
    std::vector<std::pair<double, double>> pairs;
    for (const double lo : ends)
        for (const double hi : ends) pairs.emplace_back(lo, hi);
    // The closest readable pairs: two neighbouring multiples of the least step, and an end with
    // the least readable top above it.
    for (const double x : ends) {
        const double least = LeastAxisStep(x, x), m = std::ceil(x / least) * least;
        pairs.emplace_back(m, m + least);
        pairs.emplace_back(x, ReadableAxisTop(x, x));
    }
    for (const double x : {std::nan(""), inf, -inf}) {
        pairs.emplace_back(x, 1.0);
        pairs.emplace_back(-1.0, x);
    }
    int readable = 0, checked = 0;
    std::vector<std::string> problems;
    for (const auto& [lo, hi] : pairs) {
        const bool labelled = AxisReadable(lo, hi);
        readable += labelled;
        const double least = LeastAxisStep(lo, hi);
        for (const double pixels : {20.0, 400.0, 4000.0})
            for (const double gap : {1.0, 12.0})
                for (const double origin : {0.0, lo, 1e15 + 0.3, -1e300, big})
                    for (const double tick : {0.0, least, 1.0, 10.0, 1e300}) {
                        ++checked;
                        const AxisSteps s = ValueAxisSteps(lo, hi, origin, tick, 1, pixels, gap);
                        const std::vector<double>& v = s.values;
                        std::string what;
                        if (labelled && v.size() < 2) what = std::to_string(v.size()) + " values";
                        if (v.size() > std::size_t(kAxisMostSteps) + 1) what = std::to_string(v.size()) + " values";
                        for (std::size_t k = 0; k < v.size() && what.empty(); ++k) {
                            if (!std::isfinite(v[k]) || v[k] < lo || v[k] > hi) what = "a value outside the ends";
                            else if (k > 0 && !(v[k] > v[k - 1])) what = "values not ascending";
                            else if (k > 0 && !(std::abs(v[k] - v[k - 1] - s.step) <= 1e-6 * s.step))
                                what = "values not a step apart";
                        }
                        if (what.empty() && v.size() >= 2) {
                            const std::size_t n = v.size();
                            if (AxisLabelText(v[0], s.step, s.decimals, true) ==
                                    AxisLabelText(v[1], s.step, s.decimals, true) ||
                                AxisLabelText(v[n - 2], s.step, s.decimals, true) ==
                                    AxisLabelText(v[n - 1], s.step, s.decimals, true))
                                what = "two labels alike";
                        }
                        if (!what.empty() && problems.size() < 10) {
                            std::ostringstream o;
                            o << std::setprecision(17) << lo << " .. " << hi << " over " << pixels << " px, gap "
                              << gap << ", tick " << tick << " from " << origin << ": " << what;
                            problems.push_back(o.str());
                        }
                    }
    }
    EXPECT_GE(readable, 200) << "of " << pairs.size() << " pairs";
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems) << " (" << checked << " checked)";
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

// The roads by which an application hands its chart a value range.
enum class Road { kSetChartBounds, kCreateTrendChart };

// What a chart shows once lo..hi came by road: its value range and its axis's labels.
struct ShownRange {
    bool present = false;
    double lo = 0, hi = 0;
    std::vector<std::string> labels;
};

ShownRange ThroughRoad(Road road, double lo, double hi)
{
    const bool bounds = road == Road::kSetChartBounds;
    TestPage page([&](PanelHandle p, DrawContext dc) {
        SetPlotArea(p, dc, 0.032, 0.01, 0.32, 0.85, 0);
        if (bounds) SetChartBounds(p, 0.0, lo, 600.0, hi);
        const int ts = CreateTimeScale(p, 60, 1, 3, 1, 0);
        const int vs = CreateValueScale(p, dc, 10, 1, 1);
        CreateTrendChart(p, dc, ts, vs, 0.0, bounds ? 0.0 : lo, 600.0, bounds ? 100.0 : hi, -1, 0, 1, 0);
    });
    ShownRange out;
    out.present = display_test::ChartValueRange(page.Panel(), &out.lo, &out.hi);
    for (const display_test::PaintedItem& item : display_test::PaintedItems(page.Panel()))
        if (item.kind == display_test::PaintedItem::kAxisLabel) out.labels.push_back(item.label.toStdString());
    return out;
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
        for (const Road road : {Road::kSetChartBounds, Road::kCreateTrendChart}) {
            SCOPED_TRACE(road == Road::kSetChartBounds ? "SetChartBounds" : "CreateTrendChart");
            const ShownRange shown = ThroughRoad(road, c.lo, c.hi);
            ASSERT_TRUE(shown.present);
            EXPECT_EQ(shown.lo, c.lo);
            EXPECT_NEAR(shown.hi, c.top, 1e-9 * std::max(1.0, std::abs(c.top)));
            const std::vector<std::string>& texts = shown.labels;
            EXPECT_GE(texts.size(), 2u);
            for (std::size_t k = 1; k < texts.size(); ++k) EXPECT_NE(texts[k], texts[k - 1]);
        }
    }
}

// Ends an application hands its chart that the chart cannot draw as they are are mended, by
// SetChartBounds and CreateTrendChart alike, the chart's ends 0..100 before: an end that is no
// finite number keeps the chart's, ends upside down are swapped, equal ends get two least steps
// more (at 0 steps of 10^-6), ends further apart than a double holds keep their bottom and get
// the least readable top, ends at the largest double keep their top. Ends one least step apart
// are readable and kept. Each is drawn with two labels or more that differ, within the ends.
// ApplyChartEdit (a dialog the program accepted itself) leaves the chart's range for ends upside
// down, equal or not finite, and keeps the readable ones.
TEST(ChartAxis, EveryRoadMendsEndsItCannotDraw)
{
    App();
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    const double big = std::numeric_limits<double>::max();
    struct Case {
        double lo, hi;
        double bottom, top;   // the chart's
        bool edited;          // taken by ApplyChartEdit
    };
    const Case cases[] = {
        {100, 0, 0, 100, false},
        {12, -5, -5, 12, false},
        {5, 5, 5, 5.0002, false},
        {0, 0, 0, 0.000002, false},
        {-0.7, -0.7, -0.7, -0.69998, false},
        {nan, 50, 0, 50, false},
        {-inf, 50, 0, 50, false},
        {10, inf, 10, 100, false},
        {200, nan, 100, 200, false},
        {nan, nan, 0, 100, false},
        {inf, -inf, 0, 100, false},
        {-1e308, 1e308, -1e308, -1e308 + 2e304, true},
        {big, big, big - 2e304, big, false},
        {1.0003, 1.0004, 1.0003, 1.0004, true},
        {0.7, 0.70001, 0.7, 0.70001, true},
        {2, 2.0001, 2, 2.0001, true},
        {-2.0001, -2, -2.0001, -2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::setprecision(17) << c.lo << " .. " << c.hi);
        const double tolerance = 1e-12 * std::max(1.0, std::abs(c.top));
        {
            kestrel::display::Panel panel;
            panel.chart.yMin = 0.0;
            panel.chart.yMax = 12.0;
            kestrel::display::ChartEdit edit;
            edit.yMin = c.lo;
            edit.yMax = c.hi;
            kestrel::display::ApplyChartEdit(panel, edit);
            EXPECT_EQ(panel.chart.boundsSet, c.edited) << "ApplyChartEdit";
            EXPECT_EQ(panel.chart.yMin, c.edited ? c.bottom : 0.0) << "ApplyChartEdit";
            EXPECT_NEAR(panel.chart.yMax, c.edited ? c.top : 12.0, tolerance) << "ApplyChartEdit";
        }
        for (const Road road : {Road::kSetChartBounds, Road::kCreateTrendChart}) {
            SCOPED_TRACE(road == Road::kSetChartBounds ? "SetChartBounds" : "CreateTrendChart");
            const ShownRange shown = ThroughRoad(road, c.lo, c.hi);
            ASSERT_TRUE(shown.present);
            const double lo = shown.lo, hi = shown.hi;
            EXPECT_EQ(lo, c.bottom);
            EXPECT_NEAR(hi, c.top, tolerance);
            std::vector<std::string> texts, outside;
            bool alike = false;
            for (const std::string& t : shown.labels) {
                const double v = std::strtod(t.c_str(), nullptr);
                // Within the ends as the label tells it (a label rounds to the step's digits).
                if (!(v >= lo - 1e-6 * (hi - lo) && v <= hi + 1e-6 * (hi - lo))) outside.push_back(t);
                alike = alike || std::find(texts.begin(), texts.end(), t) != texts.end();
                texts.push_back(t);
            }
            EXPECT_GE(texts.size(), 2u);
            EXPECT_TRUE(outside.empty()) << "labels outside the ends: " << testing::PrintToString(outside);
            EXPECT_FALSE(alike) << "two labels alike: " << testing::PrintToString(texts);
        }
    }
}

// The value labels end together beside the plot, right-aligned in the gutter, as they are seen:
// each label's rightmost inked column, read from the rendered region, within a pixel of every
// other's and a few pixels left of the plot, however wide the label.
TEST(ChartAxis, ValueLabelsEndTogetherBesideThePlot)
{
    App();
    TestPage page(
        [](PanelHandle p, DrawContext dc) {
            SetPlotArea(p, dc, axis_labels::kLeft, kTop, 0.32, kBottom, 0);
            SetChartBounds(p, 0.0, -3.0, 600.0, 2500.0);
            const int ts = CreateTimeScale(p, 60, 1, 3, 1, 0);
            const int vs = CreateValueScale(p, dc, 10, 1, 1);
            CreateTrendChart(p, dc, ts, vs, 0.0, -3.0, 600.0, 2500.0, -1, 0, 1, 0);
        },
        axis_labels::kReference.width(), axis_labels::kReference.height());
    const QImage image = display_test::RenderRegion(page.Panel());
    const int plotLeft = int(std::lround(axis_labels::kLeft * image.width()));
    std::vector<int> rights;
    std::vector<std::size_t> widths;
    for (const display_test::PaintedItem& item : display_test::PaintedItems(page.Panel())) {
        if (item.kind != display_test::PaintedItem::kAxisLabel) continue;
        int right = -1;
        for (int y = std::max(0, item.text.top()); y <= std::min(image.height() - 1, item.text.bottom()); ++y)
            for (int x = 0; x < plotLeft - 3; ++x)
                if (qGray(image.pixel(x, y)) < 128) right = std::max(right, x);
        rights.push_back(right);
        widths.push_back(std::size_t(item.label.size()));
    }
    ASSERT_GE(rights.size(), 3u);
    EXPECT_NE(*std::min_element(widths.begin(), widths.end()), *std::max_element(widths.begin(), widths.end()))
        << "labels of different widths";
    const auto [first, last] = std::minmax_element(rights.begin(), rights.end());
    EXPECT_GE(*first, plotLeft - 12) << "beside the plot: " << testing::PrintToString(rights);
    EXPECT_LE(*last - *first, 1) << "ending together: " << testing::PrintToString(rights);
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
