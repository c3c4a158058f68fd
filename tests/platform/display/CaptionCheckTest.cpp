// The caption check on tiny pictures: a line across a caption, drawn before or after it, and
// the edge of a hollow box or ellipse drawn after it are found; a caption with lines merely
// near it, inside a hollow frame or over a line that a fill hides, is clear.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <string>

#include "DisplayFixture.h"
#include "WmfWriter.h"
#include "tests/platform/display/PanelCheck.h"

using namespace display_fixture;

namespace {

// 200 x 100 units over the 1824 x 1026 region: the caption's ink spans about x 80..135,
// y 41..52.
void Caption(WmfWriter& w)
{
    w.Font(12, true);
    w.TextOut(80, 40, "CAPTION");
}

void HollowBrush(WmfWriter& w) { w.Brush(RGB(0, 0, 0), 1); }

// The check's failures that name the caption.
int FaultsFound(const QString& file)
{
    TestPage page([&](PanelHandle p, DrawContext dc) {
        LoadPagePicture(p, dc, 0.0, 0.0, 1.0, 1.0, file.toLatin1().constData());
    });
    testing::TestPartResultArray results;
    {
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        display_check::ExpectPictureTextsClear(page.Panel());
    }
    int n = 0;
    for (int k = 0; k < results.size(); ++k)
        n += std::string(results.GetTestPartResult(k).message()).find("CAPTION") != std::string::npos;
    return n;
}

TEST(CaptionCheck, FindsWhatCrossesACaptionAndPassesWhatLiesNear)
{
    App();
    struct Case {
        const char* what;
        std::function<void(WmfWriter&)> draw;
        bool found;
    };
    const Case cases[] = {
        {"a pipe across it, drawn before", [](WmfWriter& w) {
             w.Pen(RGB(0, 0, 0), 1);
             w.Polyline({{60, 46}, {160, 46}});
             Caption(w);
         }, true},
        {"a signal line across it, drawn after", [](WmfWriter& w) {
             Caption(w);
             w.Pen(RGB(0, 0, 0), 0, 1);
             w.Polyline({{100, 20}, {100, 80}});
         }, true},
        {"a hollow box's edge across it, drawn after", [](WmfWriter& w) {
             Caption(w);
             w.Pen(RGB(0, 0, 0), 0);
             HollowBrush(w);
             w.Rect(100, 30, 180, 80);
         }, true},
        {"a hollow ellipse's edge across it, drawn after", [](WmfWriter& w) {
             Caption(w);
             w.Pen(RGB(0, 0, 0), 0);
             HollowBrush(w);
             w.Ellipse(100, 20, 190, 90);
         }, true},
        {"a box's edge across it, drawn before", [](WmfWriter& w) {
             w.Pen(RGB(0, 0, 0), 0);
             w.Brush(RGB(200, 200, 200));
             w.Rect(100, 30, 180, 80);
             Caption(w);
         }, true},
        {"lines near it, before and after", [](WmfWriter& w) {
             w.Pen(RGB(0, 0, 0), 1);
             w.Polyline({{60, 60}, {160, 60}});
             w.Polyline({{70, 30}, {70, 70}});
             Caption(w);
             w.Polyline({{60, 35}, {160, 35}});
             w.Polyline({{145, 30}, {145, 70}});
         }, false},
        {"inside a hollow frame drawn after it", [](WmfWriter& w) {
             Caption(w);
             w.Pen(RGB(0, 0, 0), 1);
             HollowBrush(w);
             w.Rect(60, 25, 160, 75);
             w.Ellipse(40, 10, 180, 90);
         }, false},
        {"over a line a filled box between them hides", [](WmfWriter& w) {
             w.Pen(RGB(0, 0, 0), 1);
             w.Polyline({{60, 46}, {160, 46}});
             w.Brush(RGB(200, 200, 200));
             w.Rect(60, 25, 160, 75);
             Caption(w);
         }, false},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WmfWriter w(200, 100);
        c.draw(w);
        const QString file = QStringLiteral("C%1.wmf").arg(index++);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(w.Data());
        f.close();
        const int faults = FaultsFound(file);
        if (c.found) EXPECT_GT(faults, 0);
        else EXPECT_EQ(faults, 0);
    }
    QDir::setCurrent(old);
}

}  // namespace
