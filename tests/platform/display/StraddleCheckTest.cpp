// The layout check's frame rule on a tiny page: a button or a boxed readout that crosses the
// edge of a group's frame in the picture is found (the "f Hz" box 3 px over its group's left
// edge, a button on a group's top edge); one inside, one outside, one whose edge lies along the
// frame's, one over the whole frame and one across a tank (a filled box holding no slider) are
// clear. The page's edges and areas: a box on the page's edge (cut by it, its top border
// gone), one hanging over an area's edge onto the page's background, and a group's frame laid
// over the edge between two areas (a group 7 px left of its area) are found; a box laid
// across two areas, from one into the other, is not.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <string>

#include "DisplayFixture.h"
#include "WmfWriter.h"
#include "tests/platform/display/PanelCheck.h"

using namespace display_fixture;

namespace {

int Noop(PanelHandle, int, std::intptr_t, int) { return 1; }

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
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());
    {
        QFile f(QStringLiteral("FRAME.wmf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(FramePicture());
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int n = Findings(QStringLiteral("FRAME.wmf"), c.readout, c.x1, c.y1, c.x2, c.y2);
        if (c.found) EXPECT_GT(n, 0);
        else EXPECT_EQ(n, 0);
    }
    QDir::setCurrent(old);
}

TEST(StraddleCheck, FindsAGroupFrameAcrossTheEdgeBetweenTwoAreas)
{
    App();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());
    for (bool strip : {false, true}) {
        QFile f(QStringLiteral("FRAME%1.wmf").arg(strip));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(FramePicture(strip));
    }
    // The same readout inside the group, on the picture with one area and on the one with two.
    EXPECT_EQ(Findings(QStringLiteral("FRAME0.wmf"), true, 0.3, 0.5, 0.34, 0.53), 0);
    EXPECT_GT(Findings(QStringLiteral("FRAME1.wmf"), true, 0.3, 0.5, 0.34, 0.53), 0) << "the group's frame over the edge";
    // A button from the strip into the area beside it, on the picture with two areas: laid across
    // both (as the standard rows are), not hanging off one; only the group's frame is found.
    EXPECT_EQ(Findings(QStringLiteral("FRAME1.wmf"), false, 0.1, 0.85, 0.3, 0.9), 1);
    QDir::setCurrent(old);
}

}  // namespace
