// The layout check's frame rule on a tiny page: a button or a boxed readout that crosses the
// edge of a group's frame in the picture is found (the "f Hz" box 3 px over its group's left
// edge, a button on a group's top edge); one inside, one outside, one whose edge lies along the
// frame's, one over the whole frame and one across a tank (a filled box holding no slider) are
// clear. The page's edges and areas: a box on the page's edge (cut by it, its top border
// gone), one hanging over an area's edge onto the page's background, and a group's frame laid
// over the edge between two areas (a group 7 px left of its area) are found, and so is a box
// laid across two areas, from one into the other. The picture's outer edge: a box or a group's
// frame on it, along it (its border on the edge's own line), within 4 px of it (a readout 3 px
// inside) or standing a pixel or two out of its area is found; one 5 px inside is not; and so
// in an area of another outline than a rectangle (a box or a frame in it near the edge). Boxes apart, on the
// demo panel: a boxed readout over the chart's edge, the value column, the legend, another
// readout or a button, and a second legend over the value column are found; a readout beside
// the chart, clear of its bevel, is not. A readout 2 or 3 px into another's side, 3 px into a
// button's side or top, or 5 px into the foot of one half beside it is found; one sharing an
// edge, or 5 px into the one below it in its column (as the standard rows lie), is not. PSH's
// r3 lamps and limit readouts over its slider are found at both screen sizes; each finding
// names both boxes by what they show.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "DemoPanel.h"
#include "DisplayFixture.h"
#include "WmfWriter.h"
#include "tests/platform/display/PanelCheck.h"

using namespace display_fixture;

namespace {

int Noop(PanelHandle, int, std::intptr_t, int) { return 1; }

// A temporary folder holding the named pictures, the working folder while it lives.
class PictureFolder {
public:
    explicit PictureFolder(const std::vector<std::pair<QString, QByteArray>>& pictures) : old_(QDir::currentPath())
    {
        ok_ = dir_.isValid() && QDir::setCurrent(dir_.path());
        for (const auto& [name, data] : pictures) {
            QFile f(name);
            ok_ = ok_ && f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
        }
    }
    ~PictureFolder() { QDir::setCurrent(old_); }
    bool Ok() const { return ok_; }

private:
    QTemporaryDir dir_;
    QString old_;
    bool ok_ = false;
};

// The group's frame: a filled box over x 0.25..0.75, y 0.2..0.8 of the page (200 x 100
// units) in the page's one area, holding a slider; a tank over x 0.8..0.975, y 0.1..0.4.
// With `strip`, a second area beside the first, x 0.01..0.2 (the first then from 0.21), and
// the group's frame from x 0.18, over the edge between them.
QByteArray FramePicture(bool strip = false)
{
    WmfWriter w(200, 100);
    w.Pen(RGB(0, 0, 0), 0, 5);
    w.Brush(RGB(226, 228, 222));   // the page
    w.Rect(0, 0, 201, 101);
    w.Brush(RGB(236, 238, 232));   // the area the group lies in
    w.Rect(strip ? 42 : 2, 2, 198, 98);
    if (strip) w.Rect(2, 2, 40, 98);
    w.Pen(RGB(90, 90, 90), 1);
    w.Brush(RGB(222, 230, 222));
    w.Rect(strip ? 36 : 50, 20, 150, 80);
    w.Brush(RGB(190, 200, 210));
    w.Rect(160, 10, 195, 40);
    return w.Data();
}

// The check's findings on a page with the frame and one button (or boxed readout) at r.
int Findings(const QString& file, bool readout, double x1, double y1, double x2, double y2)
{
    DataSetHandle set = 0;
    TestPage page([&](PanelHandle p, DrawContext dc) {
        LoadPagePicture(p, dc, 0.0, 0.0, 1.0, 1.0, file.toLatin1().constData());
        CreateSlider(p, Noop, 0.6, 0.3, 0.62, 0.7, RGB(0, 255, 0), 100.0, 0.0, 1.0, 10.0, 50.0);
        if (readout) {
            set = CreateDataSet("", 1, "", nullptr, 0);
            CreateReadout(p, set, 0, x1, y1, x2, y2, -1, 0, nullptr, 7, 1, 5, 2, 0, 3);
        } else {
            CreateButton(p, Noop, 0, 0, x1, y1, x2, y2, RGB(234, 234, 234), "NO FILTER", 0);
        }
    });
    testing::TestPartResultArray results;
    {
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        display_check::ExpectNoStraddles(page.Panel());
    }
    return results.size();
}

TEST(StraddleCheck, FindsABoxAcrossAGroupFramesEdge)
{
    App();
    struct Case {
        const char* what;
        bool readout;
        double x1, y1, x2, y2;
        bool found;
    };
    // 0.002 of the page is about 3.6 pixels across, 2 down.
    const Case cases[] = {
        {"a readout 3 px over the left edge", true, 0.248, 0.5, 0.28, 0.53, true},
        {"a readout over the right edge", true, 0.73, 0.5, 0.77, 0.53, true},
        {"a button on the top edge", false, 0.4, 0.18, 0.45, 0.22, true},
        {"a button across the bottom edge", false, 0.4, 0.78, 0.45, 0.83, true},
        {"a button over a corner", false, 0.72, 0.75, 0.78, 0.85, true},
        {"a readout inside", true, 0.3, 0.5, 0.34, 0.53, false},
        {"a button outside, above", false, 0.4, 0.1, 0.45, 0.15, false},
        {"a button outside, beside", false, 0.8, 0.5, 0.85, 0.55, false},
        {"a button whose top lies along the frame's", false, 0.4, 0.2, 0.45, 0.25, false},
        {"a button over the whole frame", false, 0.2, 0.15, 0.8, 0.85, false},
        {"a readout across the tank's edge", true, 0.78, 0.2, 0.82, 0.23, false},
        {"a button over the edge of the page's area, onto the background", false, 0.97, 0.85, 0.995, 0.9, true},
        {"a readout on the page's top edge, its top border cut", true, 0.4, 0.0, 0.44, 0.05, true},
        {"a button on the page's right edge", false, 0.95, 0.5, 1.0, 0.55, true},
    };
    const PictureFolder folder({{QStringLiteral("FRAME.wmf"), FramePicture()}});
    ASSERT_TRUE(folder.Ok());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int n = Findings(QStringLiteral("FRAME.wmf"), c.readout, c.x1, c.y1, c.x2, c.y2);
        if (c.found) EXPECT_GT(n, 0);
        else EXPECT_EQ(n, 0);
    }
}

TEST(StraddleCheck, FindsAGroupFrameAcrossTheEdgeBetweenTwoAreas)
{
    App();
    const PictureFolder folder(
        {{QStringLiteral("FRAME0.wmf"), FramePicture(false)}, {QStringLiteral("FRAME1.wmf"), FramePicture(true)}});
    ASSERT_TRUE(folder.Ok());
    // The same readout inside the group, on the picture with one area and on the one with two.
    EXPECT_EQ(Findings(QStringLiteral("FRAME0.wmf"), true, 0.3, 0.5, 0.34, 0.53), 0);
    EXPECT_GT(Findings(QStringLiteral("FRAME1.wmf"), true, 0.3, 0.5, 0.34, 0.53), 0) << "the group's frame over the edge";
    // A button from the strip into the area beside it, on the picture with two areas: found as
    // well as the group's frame.
    EXPECT_EQ(Findings(QStringLiteral("FRAME1.wmf"), false, 0.1, 0.85, 0.3, 0.9), 2);
}

// Two areas side by side (a strip x 0.01..0.2, the other from 0.21, both y 0.02..0.98), finer
// units (a unit about 0.6 px) so an edge can lie within a pixel of the outer edge; the group's
// frame (holding the slider) in the second area, its top at `groupTop` of 1600.
// The background and the strip; the pen and brush of the next area.
void StripOnBackground(WmfWriter& w)
{
    w.Pen(RGB(0, 0, 0), 0, 5);
    w.Brush(RGB(226, 228, 222));
    w.Rect(0, 0, 3201, 1601);
    w.Pen(RGB(60, 60, 60), 3);
    w.Brush(RGB(236, 238, 232));
    w.Rect(32, 32, 640, 1568);
}

// The frame (x1, y1)..(x2, y2) in a frame's pen and brush: the picture done.
QByteArray WithFrame(WmfWriter& w, int x1, int y1, int x2, int y2)
{
    w.Pen(RGB(90, 90, 90), 1);
    w.Brush(RGB(222, 230, 222));
    w.Rect(x1, y1, x2, y2);
    return w.Data();
}

QByteArray TwoAreasPicture(int groupTop)
{
    WmfWriter w(3200, 1600);
    StripOnBackground(w);
    w.Rect(672, 32, 3168, 1568);
    return WithFrame(w, 800, groupTop, 2400, 1280);
}

// The strip and, beside it, a process area of another outline (cut round the strip's foot:
// x 0.21..0.99 above y 0.5, from 0.375 below), its right edge the picture's outer edge; a
// frame in it at x 0.8125 .. frameRight of 3200, y 0.2 .. 0.8.
QByteArray PolygonAreaPicture(int frameRight)
{
    WmfWriter w(3200, 1600);
    StripOnBackground(w);
    w.Polygon({{672, 32}, {3168, 32}, {3168, 1568}, {1200, 1568}, {1200, 800}, {672, 800}});
    return WithFrame(w, 2600, 320, frameRight, 1280);
}

TEST(StraddleCheck, FindsABoxAcrossTwoAreasOrOnThePicturesOuterEdge)
{
    App();
    // The group well inside its area, 1 unit (under a pixel) below the outer edge, along it, 2
    // units (1.3 px) below it, 3 units above it (out of its area) and 8 units (5 px) below it.
    const PictureFolder folder({{QStringLiteral("AREAS.wmf"), TwoAreasPicture(320)},
                                {QStringLiteral("CUT.wmf"), TwoAreasPicture(33)},
                                {QStringLiteral("ALONG.wmf"), TwoAreasPicture(32)},
                                {QStringLiteral("NEAR.wmf"), TwoAreasPicture(34)},
                                {QStringLiteral("OUT.wmf"), TwoAreasPicture(29)},
                                {QStringLiteral("CLEAR.wmf"), TwoAreasPicture(40)},
                                {QStringLiteral("POLYGON.wmf"), PolygonAreaPicture(3000)},
                                {QStringLiteral("POLYGON-EDGE.wmf"), PolygonAreaPicture(3168)},
                                {QStringLiteral("POLYGON-NEAR.wmf"), PolygonAreaPicture(3163)}});
    ASSERT_TRUE(folder.Ok());
    struct Case {
        const char* what;
        const char* file;
        bool readout;
        double x1, y1, x2, y2;
        bool found;
    };
    const Case cases[] = {
        {"a readout inside the strip", "AREAS.wmf", true, 0.05, 0.5, 0.15, 0.53, false},
        {"a readout inside the second area, beside the group", "AREAS.wmf", true, 0.8, 0.5, 0.9, 0.53, false},
        {"a readout from the strip into the second area", "AREAS.wmf", true, 0.18, 0.5, 0.24, 0.53, true},
        {"a button from the second area into the strip", "AREAS.wmf", false, 0.15, 0.85, 0.3, 0.9, true},
        {"a readout whose bottom lies on the outer edge", "AREAS.wmf", true, 0.8, 0.94, 0.9, 0.98, true},
        {"a readout a few pixels above the outer edge", "AREAS.wmf", true, 0.8, 0.93, 0.9, 0.97, false},
        {"a button whose left lies on the outer edge", "AREAS.wmf", false, 0.01, 0.5, 0.05, 0.55, true},
        {"a readout 1.4 px above the outer edge", "AREAS.wmf", true, 0.8, 0.94, 0.9, 0.9786, true},
        {"a group's frame on the outer edge", "CUT.wmf", true, 0.8, 0.5, 0.9, 0.53, true},
        {"a group's frame along the outer edge, sharing its line", "ALONG.wmf", true, 0.8, 0.5, 0.9, 0.53, true},
        {"a group's frame 1.3 px inside the outer edge", "NEAR.wmf", true, 0.8, 0.5, 0.9, 0.53, true},
        {"a group's frame standing 2 px out of its area", "OUT.wmf", true, 0.8, 0.5, 0.9, 0.53, true},
        {"a group's frame 5 px inside the outer edge", "CLEAR.wmf", true, 0.8, 0.5, 0.9, 0.53, false},
        // The outer edge 1005.5 px down, 1805.8 px across.
        {"a readout 3 px above the outer edge", "AREAS.wmf", true, 0.8, 0.94, 0.9, 0.9771, true},
        {"a readout 5 px above the outer edge", "AREAS.wmf", true, 0.8, 0.94, 0.9, 0.9752, false},
        {"a readout in the other area, clear of its edges", "POLYGON.wmf", true, 0.8, 0.85, 0.9, 0.88, false},
        {"a readout in the other area 3 px left of the outer edge", "POLYGON.wmf", true, 0.95, 0.85, 0.9884, 0.88, true},
        {"a readout in the other area 5 px left of the outer edge", "POLYGON.wmf", true, 0.95, 0.85, 0.9873, 0.88, false},
        {"a frame in the other area along the outer edge", "POLYGON-EDGE.wmf", true, 0.8, 0.85, 0.9, 0.88, true},
        {"a frame in the other area 3 px inside the outer edge", "POLYGON-NEAR.wmf", true, 0.8, 0.85, 0.9, 0.88, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int n = Findings(QString::fromLatin1(c.file), c.readout, c.x1, c.y1, c.x2, c.y2);
        if (c.found) EXPECT_GT(n, 0);
        else EXPECT_EQ(n, 0);
    }
}

// The demo panel (chart x 0.032..0.32, y 0.01..0.85; value column x 0.322..0.358 and legend x
// 0.358..0.406, both from y 0.6; readouts at x 0.85..0.9 from y 0.58, 0.03 apart; RESET at
// x 0.923..0.994, y 0.122..0.182) with one more boxed readout, or a second legend, at r: the
// boxes check's findings.
int BoxFindings(bool legend, double x1, double y1, double x2, double y2)
{
    demo_panel::Handles h;
    DataSetHandle set = 0;
    TestPage page([&](PanelHandle p, DrawContext dc) {
        demo_panel::Build(p, dc, {}, &h);
        if (legend) {
            CreateLegendBox(p, x1, y1, x2, y2, -1, 0, 15, 0, 0, 0, h.series, 1);
        } else {
            set = CreateDataSet("", 1, "", nullptr, 0);
            CreateReadout(p, set, 0, x1, y1, x2, y2, -1, 0, nullptr, 7, 1, 5, 2, 0, 3);
        }
    });
    demo_panel::Feed(h, 10);
    testing::TestPartResultArray results;
    {
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        display_check::ExpectBoxesApart(page.Panel(), display_check::StandardRows());
    }
    return results.size();
}

TEST(BoxesApartCheck, FindsAReadoutOverAnotherBox)
{
    App();
    const QString old = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QStringLiteral(KESTREL_DATA_DIR)));
    struct Case {
        const char* what;
        bool legend;
        double x1, y1, x2, y2;
        bool found;
    };
    const Case cases[] = {
        {"a readout beside the chart, clear of its bevel", false, 0.324, 0.3, 0.36, 0.33, false},
        {"a readout on the picture, clear of every box", false, 0.5, 0.3, 0.54, 0.33, false},
        {"a readout over the chart's right edge", false, 0.3, 0.3, 0.34, 0.33, true},
        {"a readout over the value column", false, 0.325, 0.7, 0.355, 0.73, true},
        {"a readout over the legend", false, 0.37, 0.7, 0.4, 0.73, true},
        {"a readout half over another", false, 0.85, 0.595, 0.9, 0.62, true},
        {"a readout at another's place", false, 0.85, 0.58, 0.9, 0.605, true},
        {"a readout over a button", false, 0.93, 0.14, 0.97, 0.17, true},
        {"a legend over the value column", true, 0.335, 0.6, 0.383, 0.85, true},
        // Pixels on the 1824 x 1026 page: the readouts' column ends at pixel 1641, its first
        // box starts at row 595; RESET spans pixels 1683.. across and rows 125..186.
        {"a readout 3 px into another's side", false, 0.8988, 0.58, 0.94, 0.605, true},
        {"a readout 2 px into another's side", false, 0.8993, 0.58, 0.94, 0.605, true},
        {"a readout on another's side, sharing its edge", false, 0.9, 0.58, 0.94, 0.605, false},
        {"a readout 3 px into RESET's side", false, 0.88, 0.125, 0.9241, 0.155, true},
        {"a readout 3 px into RESET's top, in its column", false, 0.93, 0.1135, 0.98, 0.1244, true},
        {"a readout 5 px into the one below it, in its column (as the standard rows lie)", false, 0.85, 0.56,
         0.9, 0.5845, false},
        {"a readout 5 px into the one below it, half beside it", false, 0.875, 0.56, 0.925, 0.5845, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int n = BoxFindings(c.legend, c.x1, c.y1, c.x2, c.y2);
        if (c.found) EXPECT_GT(n, 0);
        else EXPECT_EQ(n, 0);
    }
    QDir::setCurrent(old);
}

// The failures the boxes check and the controls check report on a page, the standard rows'
// slack allowed as on every page.
std::vector<std::string> BoxesAndControlsFindings(PanelHandle panel)
{
    testing::TestPartResultArray results;
    {
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        display_check::ExpectNoOverlaps(panel, {}, display_check::StandardRows());
        display_check::ExpectBoxesApart(panel, display_check::StandardRows());
    }
    std::vector<std::string> messages;
    for (int i = 0; i < results.size(); ++i) messages.emplace_back(results.GetTestPartResult(i).message());
    return messages;
}

// PSH's r3 column: its slider, and beside it the HIGH lamp, the two limit readouts and the LOW
// lamp at x 0.968..0.993; the slider from x 0.955 as the page had it (the lamps and readouts
// 3 to 5 px over it, its thumb on the LOW lamp at its bottom) or from 0.953, clear of them.
TEST(BoxesApartCheck, FindsPshsR3LampsAndLimitsOverItsSlider)
{
    struct Case {
        const char* what;
        double sliderLeft;
        int width, height;   // the page's region at 1920 x 1080 and at 1366 x 768
        bool found;
    };
    const Case cases[] = {
        {"the slider from 0.955, at 1920 x 1080", 0.955, 1824, 1004, true},
        {"the slider from 0.955, at 1366 x 768", 0.955, 1298, 708, true},
        {"the slider from 0.953, at 1920 x 1080", 0.953, 1824, 1004, false},
        {"the slider from 0.953, at 1366 x 768", 0.953, 1298, 708, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestPage page(
            [&](PanelHandle p, DrawContext) {
                const DataSetHandle limits = CreateDataSet("", 2, "", nullptr, 0);
                CreateSlider(p, Noop, c.sliderLeft, 0.59, c.sliderLeft + 0.015, 0.695, RGB(255, 153, 255), 40.0, 0.0,
                             0.1, 1.0, 5.0);
                CreateButton(p, Noop, 1, 0, 0.968, 0.59, 0.993, 0.615, RGB(204, 255, 255), "HIGH", 0);
                CreateReadout(p, limits, 0, 0.968, 0.615, 0.993, 0.64, -1, 0, nullptr, 7, 1, 5, 1, 0, 3);
                CreateReadout(p, limits, 1, 0.968, 0.645, 0.993, 0.67, -1, 0, nullptr, 7, 1, 5, 1, 0, 3);
                CreateButton(p, Noop, 1, 0, 0.968, 0.67, 0.993, 0.695, RGB(204, 255, 255), "LOW", 0);
                const double values[2] = {40.0, 10.0};
                PushRecord(limits, values, 0);
            },
            c.width, c.height);
        const std::vector<std::string> found = BoxesAndControlsFindings(page.Panel());
        if (c.found) EXPECT_EQ(found.size(), 4u) << "the two lamps and the two limit readouts";
        else EXPECT_TRUE(found.empty()) << testing::PrintToString(found);
    }
}

// SPR's LAB ERROR pair, "80.0" and "2000", the second 3 px into the first's side, and two
// buttons side by side, LOG 3 px into LAG: each finding names both boxes by what they show.
TEST(BoxesApartCheck, NamesBothBoxes)
{
    TestPage page([&](PanelHandle p, DrawContext) {
        const DataSetHandle set = CreateDataSet("", 2, "", nullptr, 0);
        CreateReadout(p, set, 0, 0.5, 0.5, 0.54, 0.53, -1, 0, nullptr, 7, 1, 5, 1, 0, 3);
        CreateReadout(p, set, 1, 0.5386, 0.5, 0.58, 0.53, -1, 0, nullptr, 7, 1, 4, 0, 0, 3);
        const double values[2] = {80.0, 2000.0};
        PushRecord(set, values, 0);
        CreateButton(p, Noop, 1, 0, 0.3, 0.2, 0.33, 0.23, RGB(204, 204, 255), "LAG", 0);
        CreateButton(p, Noop, 1, 0, 0.3286, 0.2, 0.36, 0.23, RGB(204, 204, 255), "LOG", 0);
    });
    const std::vector<std::string> found = BoxesAndControlsFindings(page.Panel());
    ASSERT_EQ(found.size(), 2u) << testing::PrintToString(found);
    auto names = [&](const char* a, const char* b) {
        return std::any_of(found.begin(), found.end(), [&](const std::string& m) {
            return m.find(a) != std::string::npos && m.find(b) != std::string::npos &&
                   m.find(" 3 x ") != std::string::npos;
        });
    };
    EXPECT_TRUE(names("\"LAG\"", "\"LOG\"")) << testing::PrintToString(found);
    EXPECT_TRUE(names("\"80.0\"", "\"2000\"")) << testing::PrintToString(found);
}

}  // namespace
