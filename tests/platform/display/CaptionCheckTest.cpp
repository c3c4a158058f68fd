// The caption check on tiny pictures: a line across a caption, drawn before or after it, and
// the edge of a hollow box or ellipse drawn after it are found; a caption with lines merely
// near it, inside a hollow frame or over a line that a fill hides, is clear. A line touching a
// letter is found, in the picture's own captions and in a dialog's labels over the picture; a
// line across the letters a clipped caption cuts away is not.
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "DisplayFixture.h"
#include "WmfWriter.h"
#include "platform/display/WmfPicture.h"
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

// Writes the picture into the current folder and counts the check's findings on it.
int FaultsFoundIn(const WmfWriter& w, const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly)) return -1;
    f.write(w.Data());
    f.close();
    return FaultsFound(file);
}

// A picture of width x height units as draw makes it, and whether the check finds its caption
// crossed.
struct Drawn {
    const char* what;
    std::function<void(WmfWriter&)> draw;
    bool found;
};

// Each picture written into a folder of its own, named prefix and its index, and checked.
void ExpectFindings(const std::vector<Drawn>& cases, int width, int height, const char* prefix)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());
    int index = 0;
    for (const Drawn& c : cases) {
        SCOPED_TRACE(c.what);
        WmfWriter w(width, height);
        c.draw(w);
        const int faults = FaultsFoundIn(w, QStringLiteral("%1%2.wmf").arg(QLatin1String(prefix)).arg(index++));
        if (c.found) EXPECT_GT(faults, 0);
        else EXPECT_EQ(faults, 0);
    }
    QDir::setCurrent(old);
}

TEST(CaptionCheck, FindsWhatCrossesACaptionAndPassesWhatLiesNear)
{
    App();
    ExpectFindings({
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
    }, 200, 100, "C");
}

// A caption drawn on a fine grid (8000 x 4000 units over the 1824 x 1026 region, about a
// quarter pixel a unit), so a line can stand a fraction of a pixel from its letters.
struct FinePicture {
    static constexpr double kPxPerUnitY = 1026.0 / 4000.0;
    static void Caption(WmfWriter& w)
    {
        w.Font(480, true);
        w.TextOut(3200, 1600, "CAPTION");
    }
    // The caption's ink as the check sees it and the outline of its letters, in pixels.
    QRectF ink;
    QRectF letters;
    FinePicture()
    {
        WmfWriter w(8000, 4000);
        Caption(w);
        auto pic = kestrel::display::WmfPicture::Parse(w.Data());
        EXPECT_TRUE(pic);
        if (!pic) return;
        for (const auto& item : pic->Place(QRectF(0, 0, 1824, 1026)))
            if (!item.text.isEmpty()) ink = QRectF(item.extent.toAlignedRect()), letters = item.glyphs.boundingRect();
    }
    static int UnitY(double px) { return int(std::lround(px / kPxPerUnitY)); }
};

// A line along the foot or the top of the letters, inside the ink's outer pixel that the check
// lets pass as a rim, touches them (the limit line under "L2"); a pixel and a half off it does not.
TEST(CaptionCheck, FindsALineThatTouchesALetterAtTheInksRim)
{
    App();
    const FinePicture fine;
    ASSERT_FALSE(fine.letters.isEmpty());
    // A one-pixel line's centre: between the rim the old rule let pass and half a pixel from the
    // letters, or a pixel and a half clear of them.
    const double footTouching = ((fine.ink.bottom() - 1) + (fine.letters.bottom() + 0.5)) / 2 + 0.5;
    const double topTouching = ((fine.ink.top() + 1) + (fine.letters.top() - 0.5)) / 2 - 0.5;
    struct Case {
        const char* what;
        double centrePx;
        bool after;
        bool found;
    };
    const Case cases[] = {
        {"along the letters' foot, drawn before", footTouching, false, true},
        {"along the letters' foot, drawn after", footTouching, true, true},
        {"along the letters' top, drawn before", topTouching, false, true},
        {"along the letters' top, drawn after", topTouching, true, true},
        {"a pixel and a half under them", fine.letters.bottom() + 2.0, false, false},
        {"a pixel and a half over them, drawn after", fine.letters.top() - 2.0, true, false},
    };
    std::vector<Drawn> drawn;
    for (const Case& c : cases)
        drawn.push_back({c.what, [c](WmfWriter& w) {
                             const int y = FinePicture::UnitY(c.centrePx);
                             auto line = [&] {
                                 w.Pen(RGB(200, 0, 0), 0);   // a pixel wide
                                 w.Polyline({{2800, y}, {6400, y}});
                             };
                             if (!c.after) line();
                             FinePicture::Caption(w);
                             if (c.after) line();
                         }, c.found});
    ExpectFindings(drawn, 8000, 4000, "T");
}

// A dialog's own label over its picture: a line of the picture through it or touching a letter
// is found, unless a fill drawn after the line hides it there; a line clear of it, or a frame's
// edge clear of it, passes. The label's letters as the check takes them are where Qt paints them.
TEST(CaptionCheck, FindsAPictureLineTouchingALabelOverIt)
{
    App();
    QWidget dialog;
    dialog.resize(400, 200);
    auto* label = new QLabel(QStringLiteral("R ramp:"), &dialog);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setGeometry(100, 50, QFontMetrics(label->font()).horizontalAdvance(label->text()) + 2,
                       QFontMetrics(label->font()).height() + 4);
    const QPainterPath glyphs = display_check::LabelGlyphs(*label);
    const QRectF letters = glyphs.boundingRect();
    {
        // Where the letters really are: the dark pixels of the label painted on white.
        QImage shot(label->size(), QImage::Format_ARGB32);
        shot.fill(Qt::white);
        label->render(&shot);
        QRect dark;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (qGray(shot.pixel(x, y)) < 160) dark |= QRect(x, y, 1, 1);
        ASSERT_FALSE(dark.isEmpty());
        dark.translate(label->pos());
        EXPECT_NEAR(letters.left(), dark.left(), 1.5);
        EXPECT_NEAR(letters.right(), dark.right() + 1, 1.5);
        EXPECT_NEAR(letters.top(), dark.top(), 1.5);
        EXPECT_NEAR(letters.bottom(), dark.bottom() + 1, 1.5);
    }
    struct Case {
        const char* what;
        std::function<void(WmfWriter&)> draw;   // a picture of 400 x 200 units shown one unit a pixel
        std::vector<QPainterPath> frames;
        bool found;
    };
    const int foot = int(std::lround(letters.bottom() + 0.5));   // a 2-pixel line from the letters' foot down
    const int below = int(std::lround(letters.bottom() + 3));
    const int mid = int(std::lround(letters.center().x()));
    QPainterPath touchingFrame, clearFrame;
    touchingFrame.addRect(QRectF(60, letters.bottom() + 0.2, 300, 1));
    clearFrame.addRect(QRectF(60, letters.bottom() + 2, 300, 1));
    const Case cases[] = {
        {"a limit line across it", [&](WmfWriter& w) { w.Pen(RGB(210, 0, 0), 2); w.Polyline({{mid, 10}, {mid, 190}}); },
         {}, true},
        {"a limit line along its letters' foot", [&](WmfWriter& w) {
             w.Pen(RGB(210, 0, 0), 2);
             w.Polyline({{60, foot}, {360, foot}});
         }, {}, true},
        {"a limit line across it, hidden there by a patch drawn after", [&](WmfWriter& w) {
             w.Pen(RGB(210, 0, 0), 2);
             w.Polyline({{mid, 10}, {mid, 190}});
             w.Pen(RGB(0, 0, 0), 0, 5);
             w.Brush(RGB(255, 255, 255));
             w.Rect(90, 40, 200, 80);
         }, {}, false},
        {"a limit line three pixels under it", [&](WmfWriter& w) {
             w.Pen(RGB(210, 0, 0), 2);
             w.Polyline({{60, below + 1}, {360, below + 1}});
         }, {}, false},
        {"a frame's edge touching its foot", [](WmfWriter&) {}, {touchingFrame}, true},
        {"a frame's edge clear of it", [](WmfWriter&) {}, {clearFrame}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WmfWriter w(400, 200);
        c.draw(w);
        auto pic = kestrel::display::WmfPicture::Parse(w.Data());
        ASSERT_TRUE(pic);
        testing::TestPartResultArray results;
        {
            testing::ScopedFakeTestPartResultReporter reporter(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            display_check::ExpectCaptionsClearOfPictureLines(*pic, QRectF(0, 0, 400, 200),
                                                             {{label->text(), glyphs}}, c.frames);
        }
        int found = 0;
        for (int k = 0; k < results.size(); ++k)
            found += std::string(results.GetTestPartResult(k).message()).find("R ramp:") != std::string::npos;
        if (c.found) EXPECT_GT(found, 0);
        else EXPECT_EQ(found, 0);
    }
}

// A caption clipped to a box shows only the letters inside it: a line across the letters cut
// away, drawn before or after it, crosses nothing the user sees; a line across the letters
// that show is found.
TEST(CaptionCheck, SeesOnlyTheLettersOfAClippedCaptionThatShow)
{
    App();
    auto clipped = [](WmfWriter& w) {
        w.Font(12, true);
        w.ExtTextOut(80, 40, "CAPTION", 78, 38, 104, 56, false, true);   // "CAP" shows, "TION" is cut
    };
    ExpectFindings({
        {"a line across the cut letters, drawn after", [&](WmfWriter& w) {
             clipped(w);
             w.Pen(RGB(0, 0, 0), 1);
             w.Polyline({{125, 20}, {125, 80}});
         }, false},
        {"a line across the cut letters, drawn before", [&](WmfWriter& w) {
             w.Pen(RGB(0, 0, 0), 1);
             w.Polyline({{112, 46}, {180, 46}});
             clipped(w);
         }, false},
        {"a line across the letters that show, drawn after", [&](WmfWriter& w) {
             clipped(w);
             w.Pen(RGB(0, 0, 0), 1);
             w.Polyline({{90, 20}, {90, 80}});
         }, true},
    }, 200, 100, "K");
}

}  // namespace
