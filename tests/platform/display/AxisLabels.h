#pragma once
// The value axis of a standard trend frame as the region draws it: plot 0.032..0.32 x
// 0.01..0.85 of the region, a tick from 0 with one decimal, "Arial" 8, at lo..hi.
//
//   for (const axis_labels::Label& l : axis_labels::Drawn(-1e9, 1e9, 10.0, axis_labels::kSmallScreen)) ...
#include <QSize>
#include <algorithm>
#include <cmath>
#include <string>
#include <gtest/gtest.h>
#include <vector>

#include "DisplayFixture.h"

namespace axis_labels {

constexpr double kTop = 0.01, kBottom = 0.85, kLeft = 0.032;   // the plot's region fractions

// The region at the reference size, and about the region of the page at 1366 x 768 (the page
// 1297 x 729 with its status bar).
inline const QSize kReference(1824, 1026), kSmallScreen(1297, 707);

struct Label {
    double value;
    QRect ink;
    QString text;
    int pixels;   // its font's size
};

inline std::vector<Label> Drawn(double lo, double hi, double tick, QSize region = kReference)
{
    using namespace display_fixture;
    TestPage page(
        [&](PanelHandle p, DrawContext dc) {
            SetPlotArea(p, dc, kLeft, kTop, 0.32, kBottom, 0);
            SetChartBounds(p, 0.0, lo, 600.0, hi);
            SetChartOrigin(p, 0.0, 0.0);
            SetChartGrid(p, dc, 0, 1, 12);
            DefineFont(0, "Arial", 8, 0);
            const int ts = CreateTimeScale(p, 60, 1, 3, 1, 0);
            const int vs = CreateValueScale(p, dc, tick, 1, 1);
            CreateTrendChart(p, dc, ts, vs, 0.0, lo, 600.0, hi, -1, 0, 1, 0);
            ShowScale(p, vs, 0, 1);
            SetScaleFont(p, dc, vs, 1, 0, 1, 0, 0);
        },
        region.width(), region.height());
    std::vector<Label> out;
    for (const display_test::PaintedItem& item : display_test::PaintedItems(page.Panel())) {
        if (item.kind != display_test::PaintedItem::kAxisLabel) continue;
        bool ok = false;
        const double v = item.label.toDouble(&ok);
        EXPECT_TRUE(ok) << "label \"" << item.label.toStdString() << "\" is not a number";
        if (ok) out.push_back({v, item.text, item.label, item.pixels});
    }
    return out;
}

// lo..hi drawn with two labels or more that all differ, each no smaller than a plain axis's
// labels (0..100) or 8 px, wholly within the gutter left of the plot and off the region's edge.
inline void ExpectDrawnReadably(double lo, double hi, QSize region)
{
    const std::vector<Label> plain = Drawn(0, 100, 10.0, region);
    ASSERT_FALSE(plain.empty());
    const int readable = std::min(8, plain.front().pixels);
    const int plotLeft = int(kLeft * region.width());
    const std::vector<Label> labels = Drawn(lo, hi, 10.0, region);
    EXPECT_GE(labels.size(), 2u);
    for (std::size_t k = 0; k < labels.size(); ++k) {
        const Label& l = labels[k];
        const std::string name = "label \"" + l.text.toStdString() + "\"";
        EXPECT_GE(l.pixels, readable) << name;
        EXPECT_GE(l.ink.left(), 2) << name;
        EXPECT_LE(l.ink.right(), plotLeft) << name;
        EXPECT_TRUE(l.value >= lo - 1e-9 * std::abs(lo) && l.value <= hi + 1e-9 * std::abs(hi)) << name;
        for (std::size_t j = 0; j < k; ++j) EXPECT_NE(l.text, labels[j].text) << name << " twice";
    }
}

}  // namespace axis_labels
