// The metafile reader: draws a generated picture where it should and rejects damaged files.
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "DisplayFixture.h"
#include "WmfWriter.h"
#include "platform/display/WmfPicture.h"

using kestrel::display::WmfPicture;
using namespace display_fixture;

namespace {

// 200 x 100 logical units: a red square on the left, a blue ellipse on the right, a green
// triangle at the bottom middle and a black label on top.
WmfWriter Picture(bool placeable = true)
{
    WmfWriter w(200, 100, placeable);
    w.Pen(RGB(0, 0, 0), 0, 5);   // no outline
    w.Brush(RGB(255, 0, 0));
    w.Rect(10, 10, 90, 90);
    w.Brush(RGB(0, 0, 255));
    w.Ellipse(110, 10, 190, 90);
    w.Brush(RGB(0, 200, 0));
    w.Polygon({{95, 99}, {105, 99}, {100, 60}});
    w.Font(12, true);
    w.TextOut(92, 2, "TAG");
    return w;
}

QImage Draw(const WmfPicture& pic, QSize size = QSize(400, 200))
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    pic.Draw(p, QRectF(QPointF(0, 0), QSizeF(size)));
    return img;
}

void ExpectColour(const QImage& img, int x, int y, QColor want, const char* what)
{
    const QColor c = img.pixelColor(x, y);
    EXPECT_NEAR(c.red(), want.red(), 30) << what;
    EXPECT_NEAR(c.green(), want.green(), 30) << what;
    EXPECT_NEAR(c.blue(), want.blue(), 30) << what;
}

TEST(Wmf, DrawsShapesScaledToTheTarget)
{
    App();
    for (bool placeable : {true, false}) {
        QString error;
        auto pic = WmfPicture::Parse(Picture(placeable).Data(), &error);
        ASSERT_TRUE(pic) << error.toStdString();
        const QImage img = Draw(*pic);
        ExpectColour(img, 100, 100, Qt::red, "square centre");
        ExpectColour(img, 30, 30, Qt::red, "square corner");
        ExpectColour(img, 300, 100, Qt::blue, "ellipse centre");
        ExpectColour(img, 226, 26, Qt::white, "outside the ellipse, inside its box");
        ExpectColour(img, 200, 190, QColor(0, 200, 0), "triangle");
        ExpectColour(img, 200, 60, Qt::white, "above the triangle");
        int dark = 0;
        for (int y = 2; y < 20; ++y)
            for (int x = 182; x < 240; ++x) dark += img.pixelColor(x, y).lightness() < 100;
        EXPECT_GT(dark, 10) << "text";
    }
}

std::vector<std::string>& ReportedPictures()
{
    static std::vector<std::string> names;
    return names;
}

// A picture that cannot be drawn (missing or damaged) leaves the plain page and is named to
// the report, at each load; one drawn and a page without a picture are not.
TEST(Wmf, PagePictureComesFromTheCurrentDirectory)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());
    QFile f(QStringLiteral("T.wmf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Picture().Data());
    f.close();
    QFile bad(QStringLiteral("BAD.wmf"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(Picture().Data().left(40));
    bad.close();
    ReportedPictures().clear();
    SetPagePictureReport([](const char* file) { ReportedPictures().emplace_back(file); });
    for (const char* name : {"T.wmf", "MISSING.wmf", "BAD.wmf", "", "MISSING.wmf"}) {
        TestPage page([&](PanelHandle p, DrawContext dc) { LoadPagePicture(p, dc, 0.0, 0.0, 1.0, 1.0, name); });
        const QImage img = display_test::RenderRegion(page.Panel());
        const QColor c = img.pixelColor(int(0.25 * 1824), int(0.5 * 1026));
        if (QByteArray(name) == "T.wmf") ExpectColour(img, int(0.25 * 1824), int(0.5 * 1026), Qt::red, name);
        else EXPECT_EQ(c, img.pixelColor(5, 5)) << "no picture: plain page background";
    }
    SetPagePictureReport(nullptr);
    EXPECT_EQ(ReportedPictures(), (std::vector<std::string>{"MISSING.wmf", "BAD.wmf", "MISSING.wmf"}));
    QDir::setCurrent(old);
}

TEST(Wmf, ReadsTheDemoPictureOfTheWriterTool)
{
    App();
    QString error;
    auto pic = WmfPicture::Load(QStringLiteral(KESTREL_DATA_DIR "/DEMO.wmf"), &error);
    ASSERT_TRUE(pic) << error.toStdString();
    int kinds[10] = {};
    for (const auto& op : pic->Ops()) ++kinds[int(op.type)];
    using T = WmfPicture::OpType;
    for (T t : {T::Polyline, T::Polygon, T::PolyPolygon, T::Rect, T::RoundRect, T::Ellipse, T::Arc, T::Pie, T::Text})
        EXPECT_GT(kinds[int(t)], 0) << int(t);
    // The tank's body (RGB 190, 200, 210) fills it, x 940..1160, y 300..680: pictures draw no level.
    const QImage img = Draw(*pic, QSize(1824, 1026));
    ExpectColour(img, 1050, 600, QColor(190, 200, 210), "tank T1");
}

// What Place reports of one shape drawn into 400 x 200 (twice the picture's units): the area
// its brush fills and the band its pen strokes, each probed at points, and its extent.
TEST(WmfPlace, ReportsEachShapesFillAndStroke)
{
    App();
    struct Case {
        const char* what;
        std::function<void(WmfWriter&)> draw;
        std::vector<QPointF> filled, unfilled, stroked, unstroked;
        QRectF extent;   // empty: nothing placed
    };
    const QPointF centre(100, 70);
    const Case cases[] = {
        {"filled box, null pen: its fill, no edge",
         [](WmfWriter& w) { w.Pen(RGB(0, 0, 0), 0, 5); w.Brush(RGB(255, 0, 0)); w.Rect(10, 10, 90, 60); },
         {centre, {21, 21}}, {{19, 70}}, {}, {centre, {20, 70}, {100, 20}}, QRectF(20, 20, 160, 100)},
        {"hollow box with an edge 4 wide: the edge alone, its extent half the edge beyond the box",
         [](WmfWriter& w) { w.Pen(RGB(0, 0, 0), 2); w.Brush(RGB(0, 0, 0), 1); w.Rect(10, 10, 90, 60); },
         {}, {centre, {20, 70}}, {{20, 70}, {18.5, 70}, {21.5, 70}, {100, 20}, {180, 70}, {100, 120}},
         {centre, {23, 70}, {17, 70}, {100, 23}}, QRectF(18, 18, 164, 104)},
        {"hollow ellipse: its outline alone",
         [](WmfWriter& w) { w.Pen(RGB(0, 0, 0), 0); w.Brush(RGB(0, 0, 0), 1); w.Ellipse(10, 10, 90, 60); },
         {}, {centre}, {{20, 70}, {100, 20}, {180, 70}}, {centre, {23, 23}, {30, 70}}, QRectF(19.5, 19.5, 161, 101)},
        {"filled ellipse with an edge: both",
         [](WmfWriter& w) { w.Pen(RGB(0, 0, 0), 0); w.Brush(RGB(0, 0, 255)); w.Ellipse(10, 10, 90, 60); },
         {centre, {30, 70}}, {{23, 23}}, {{20, 70}}, {centre, {30, 70}, {23, 23}}, QRectF(19.5, 19.5, 161, 101)},
        {"a line: its stroke, no fill",
         [](WmfWriter& w) { w.Pen(RGB(0, 0, 0), 2); w.Polyline({{10, 50}, {150, 50}, {150, 90}}); },
         {}, {{200, 100}, {300, 150}}, {{200, 100}, {200, 101.5}, {300, 150}, {300, 100}}, {{200, 103}, {200, 96}, {296, 150}},
         QRectF(18, 98, 284, 84)},
        {"a line with a null pen: nothing",
         [](WmfWriter& w) { w.Pen(RGB(0, 0, 0), 2, 5); w.Polyline({{10, 50}, {190, 50}}); }, {}, {}, {}, {}, QRectF()},
        {"a dashed line: its whole length",
         [](WmfWriter& w) { w.Pen(RGB(0, 0, 0), 0, 1); w.Polyline({{10, 50}, {190, 50}}); },
         {}, {}, {{20, 100}, {101, 100}, {102.5, 100}, {104, 100}, {377, 100}}, {{200, 102}}, QRectF(19.5, 99.5, 361, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WmfWriter w(200, 100);
        c.draw(w);
        auto pic = WmfPicture::Parse(w.Data());
        ASSERT_TRUE(pic);
        const std::vector<WmfPicture::Placed> placed = pic->Place(QRectF(0, 0, 400, 200));
        if (c.extent.isEmpty()) {
            EXPECT_TRUE(placed.empty());
            continue;
        }
        ASSERT_EQ(placed.size(), 1u);
        const WmfPicture::Placed& p = placed[0];
        EXPECT_TRUE(p.text.isEmpty());
        for (QPointF at : c.filled) EXPECT_TRUE(p.fill.contains(at)) << "filled at " << at.x() << ", " << at.y();
        for (QPointF at : c.unfilled) EXPECT_FALSE(p.fill.contains(at)) << "unfilled at " << at.x() << ", " << at.y();
        for (QPointF at : c.stroked) EXPECT_TRUE(p.stroke.contains(at)) << "stroked at " << at.x() << ", " << at.y();
        for (QPointF at : c.unstroked)
            EXPECT_FALSE(p.stroke.contains(at)) << "unstroked at " << at.x() << ", " << at.y();
        EXPECT_NEAR(p.extent.left(), c.extent.left(), 0.6);
        EXPECT_NEAR(p.extent.top(), c.extent.top(), 0.6);
        EXPECT_NEAR(p.extent.right(), c.extent.right(), 0.6);
        EXPECT_NEAR(p.extent.bottom(), c.extent.bottom(), 0.6);
    }
}

// A line's band is as wide as its pen at the picture's scale, and never thinner than the pixel
// it is drawn with, however far the picture is scaled down.
TEST(WmfPlace, ReportsALineThinnerThanAPixelOnePixelWide)
{
    App();
    struct Case {
        int penUnits;     // the pen's width in the picture's 200 units
        double shown;     // the picture's width on screen, pixels
        double bandPx;    // max(1, penUnits * shown / 200)
    };
    const Case cases[] = {{1, 40, 1.0}, {3, 40, 1.0}, {4, 40, 1.0}, {10, 40, 2.0}, {2, 400, 4.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pen " << c.penUnits << " shown " << c.shown << " wide");
        WmfWriter w(200, 100);
        w.Pen(RGB(0, 0, 0), c.penUnits);
        w.Polyline({{20, 50}, {180, 50}});
        auto pic = WmfPicture::Parse(w.Data());
        ASSERT_TRUE(pic);
        const std::vector<WmfPicture::Placed> placed = pic->Place(QRectF(0, 0, c.shown, c.shown / 2));
        ASSERT_EQ(placed.size(), 1u);
        const QRectF band = placed[0].stroke.boundingRect();
        EXPECT_NEAR(band.height(), c.bandPx, 0.01);
        EXPECT_NEAR(band.center().y(), c.shown / 4, 0.01) << "about the line";
        const QPointF middle(c.shown / 2, c.shown / 4);
        EXPECT_TRUE(placed[0].stroke.contains(middle + QPointF(0, 0.45 * c.bandPx)));
        EXPECT_FALSE(placed[0].stroke.contains(middle + QPointF(0, 0.55 * c.bandPx)));
    }
}

// A text with a rectangle: clipped, its ink and its letters' outlines are cut to the rectangle;
// opaque, the rectangle is a fill placed before it.
TEST(WmfPlace, ReportsATextsInkAndBox)
{
    App();
    auto place = [](bool opaque, bool clipped) {
        WmfWriter w(200, 100);
        w.Font(20);
        w.ExtTextOut(10, 10, "WIDE TEXT", 10, 10, 40, 60, opaque, clipped);
        auto pic = WmfPicture::Parse(w.Data());
        return pic ? pic->Place(QRectF(0, 0, 400, 200)) : std::vector<WmfPicture::Placed>{};
    };
    const auto plain = place(false, false);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].text, QStringLiteral("WIDE TEXT"));
    EXPECT_GT(plain[0].extent.right(), 150) << "nine letters 40 high run well past the box";
    EXPECT_NEAR(plain[0].extent.left(), 20, 4);

    const auto clipped = place(false, true);
    ASSERT_EQ(clipped.size(), 1u);
    EXPECT_FALSE(clipped[0].extent.isEmpty());
    EXPECT_LE(clipped[0].extent.right(), 80.0);
    EXPECT_EQ(clipped[0].extent.left(), plain[0].extent.left());
    // The letters' outlines as drawn: cut to the box too, the letters left of it kept.
    EXPECT_FALSE(clipped[0].glyphs.isEmpty());
    EXPECT_LE(clipped[0].glyphs.boundingRect().right(), 80.0);
    EXPECT_GT(plain[0].glyphs.boundingRect().right(), 150.0);
    EXPECT_NEAR(clipped[0].glyphs.boundingRect().left(), plain[0].glyphs.boundingRect().left(), 0.01);

    const auto opaque = place(true, false);
    ASSERT_EQ(opaque.size(), 2u);
    EXPECT_TRUE(opaque[0].text.isEmpty());
    EXPECT_EQ(opaque[0].extent, QRectF(20, 20, 60, 100));
    EXPECT_TRUE(opaque[0].fill.contains(QPointF(79, 119)));
    EXPECT_FALSE(opaque[0].fill.contains(QPointF(81, 60)));
    EXPECT_TRUE(opaque[0].stroke.isEmpty()) << "a text's box has no edge";
    EXPECT_EQ(opaque[1].text, QStringLiteral("WIDE TEXT"));
    EXPECT_EQ(opaque[1].extent, plain[0].extent) << "opaque but not clipped: the ink runs on";
}

// Parses and, when accepted, draws: neither may crash or read outside the data.
bool Survives(const QByteArray& data)
{
    auto pic = WmfPicture::Parse(data);
    if (pic) Draw(*pic, QSize(64, 32));
    return pic != nullptr;
}

TEST(Wmf, RejectsTruncatedFiles)
{
    App();
    const QByteArray good = Picture().Data();
    ASSERT_TRUE(Survives(good));
    for (int n = 0; n < good.size(); ++n) EXPECT_FALSE(Survives(good.left(n))) << "cut at " << n;
}

TEST(Wmf, RejectsBadLengthsCountsAndObjectIndices)
{
    App();
    struct Case {
        const char* what;
        std::function<void(WmfWriter&)> spoil;
    };
    const Case cases[] = {
        {"select of a slot never created", [](WmfWriter& w) { w.Raw(0x012D, {7}); }},
        {"select beyond the object table", [](WmfWriter& w) { w.Raw(0x012D, {500}); }},
        {"delete beyond the object table", [](WmfWriter& w) { w.Raw(0x01F0, {9}); }},
        {"polygon count beyond its record", [](WmfWriter& w) { w.Raw(0x0324, {400, 1, 2, 3, 4}); }},
        {"negative point count", [](WmfWriter& w) { w.Raw(0x0325, {-3, 1, 2}); }},
        {"poly-polygon counts beyond its record", [](WmfWriter& w) { w.Raw(0x0538, {2, 3, 300, 0, 0, 1, 1, 2, 2}); }},
        {"text longer than its record", [](WmfWriter& w) { w.Raw(0x0521, {200, 0x4141, 0, 0}); }},
        {"short rectangle", [](WmfWriter& w) { w.Raw(0x041B, {1, 2}); }},
        {"short pen", [](WmfWriter& w) { w.Raw(0x02FA, {0}); }},
        {"more objects than declared", [](WmfWriter& w) {
             w.objects = 2;
             w.Brush(RGB(1, 2, 3));
         }},
    };
    for (const auto& c : cases) {
        WmfWriter w = Picture();
        c.spoil(w);
        EXPECT_FALSE(Survives(w.Data())) << c.what;
    }
    // A record whose size runs past the end of the file, or is shorter than its header.
    QByteArray big = Picture().Data();
    const int first = 22 + 18;   // first record after the two headers
    big[first + 2] = char(0x7f);
    EXPECT_FALSE(Survives(big)) << "oversized record";
    QByteArray tiny = Picture().Data();
    tiny[first] = 2;
    tiny[first + 1] = tiny[first + 2] = tiny[first + 3] = 0;
    EXPECT_FALSE(Survives(tiny)) << "record shorter than its header";
    QByteArray huge(int(WmfPicture::kMaxFileBytes) + 2, '\0');
    EXPECT_FALSE(Survives(huge)) << "file too large";
}

// A picture that uses every record the reader interprets, as the seed of the mutations below.
QByteArray EveryRecord()
{
    WmfWriter w = Picture();
    w.objects = 16;
    w.Raw(0x001E, {});                                   // save
    w.Raw(0x0106, {2});                                  // winding fill
    w.Raw(0x0102, {2});                                  // opaque background
    w.Raw(0x0201, {0x00ff, 0x00ff});                     // background colour
    w.Raw(0x0209, {0x0000, 0x0080});                     // text colour
    w.Raw(0x012E, {6 | 24});                             // centred on the baseline
    w.Pen(RGB(0, 0, 128), 3, 1);                         // dashed
    w.Brush(RGB(0, 128, 0), 2);                          // hatched
    w.Raw(0x0214, {50, 5});                              // move to
    w.Raw(0x0213, {60, 195});                            // line to
    w.Raw(0x0325, {3, 5, 5, 100, 50, 195, 5});           // polyline
    w.Raw(0x0538, {2, 3, 4, 10, 10, 40, 10, 25, 40, 50, 50, 90, 50, 90, 90, 50, 90});
    w.Raw(0x061C, {8, 8, 95, 195, 60, 120});             // round rectangle
    w.Raw(0x0817, {20, 150, 20, 170, 40, 180, 5, 140});  // arc
    w.Raw(0x081A, {70, 100, 70, 120, 95, 130, 55, 90});  // pie
    w.Raw(0x0830, {70, 40, 70, 60, 95, 70, 55, 30});     // chord
    w.Raw(0x0A32, {80, 20, 4, 6, 15, 75, 60, 90, 0x4241, 0x4443});   // clipped opaque "ABCD"
    w.Raw(0x0127, {-1});                                 // restore
    w.Raw(0x020F, {2, 2});                               // offset window origin
    w.Raw(0x0410, {1, 1, 1, 1});                         // scale window extent
    w.Raw(0x00F7, {0x0300, 0});                          // palette (a placeholder object)
    w.Raw(0x0626, {15, 0});                              // escape
    w.Raw(0x01F0, {0});                                  // delete
    w.Rect(0, 0, 20, 20);
    return w.Data();
}

// Offsets of the records after the headers (the end-of-file record included).
std::vector<int> RecordOffsets(const QByteArray& d)
{
    std::vector<int> at;
    int pos = 22 + 18;
    while (pos + 6 <= d.size()) {
        at.push_back(pos);
        const auto* p = reinterpret_cast<const unsigned char*>(d.constData() + pos);
        const quint32 words = p[0] | (p[1] << 8) | (p[2] << 16) | (quint32(p[3]) << 24);
        if (words < 3) break;
        pos += int(words * 2);
    }
    return at;
}

void Put16(QByteArray& d, int at, quint16 v)
{
    if (at < 0 || at + 2 > d.size()) return;
    d[at] = char(v & 0xff);
    d[at + 1] = char(v >> 8);
}

TEST(Wmf, SurvivesThousandsOfMutations)
{
    // Random bytes, interesting words at random places, damaged record sizes and first
    // parameters (counts, lengths, object indices), cuts and repeated records. Every file is
    // parsed and, when accepted, drawn; the sanitizer build catches any stray read.
    App();
    const QByteArray seed = EveryRecord();
    ASSERT_TRUE(Survives(seed));
    const std::vector<int> records = RecordOffsets(seed);
    ASSERT_GT(records.size(), 40u);
    const quint16 words[] = {0, 1, 2, 3, 4, 9, 15, 16, 255, 0x7ffe, 0x7fff, 0x8000, 0xfffe, 0xffff};
    std::mt19937 gen(20240611);
    auto pick = [&](std::size_t n) { return std::size_t(gen() % n); };
    auto word = [&] { return gen() % 4 ? words[pick(std::size(words))] : quint16(gen()); };
    int accepted = 0, rejected = 0;
    for (int k = 0; k < 4000; ++k) {
        QByteArray d = seed;
        const int rec = records[pick(records.size())];
        switch (k % 6) {
        case 0:   // a few random bytes
            for (int f = 1 + int(pick(6)); f > 0; --f) d[int(pick(std::size_t(d.size())))] = char(gen());
            break;
        case 1:   // an interesting word anywhere
            Put16(d, int(pick(std::size_t(d.size()))) & ~1, word());
            break;
        case 2:   // a record's size
            Put16(d, rec, word());
            Put16(d, rec + 2, gen() % 2 ? 0 : word());
            break;
        case 3:   // a record's first or second parameter
            Put16(d, rec + 6 + 2 * int(pick(2)), word());
            break;
        case 4:   // a cut
            d.truncate(int(pick(std::size_t(d.size()))));
            break;
        case 5: {   // a record repeated or a stretch of the file dropped
            const int other = records[pick(records.size())];
            if (gen() % 2) d.insert(other, d.mid(rec, 6 + 2 * int(pick(12))));
            else d.remove(std::min(rec, other), std::abs(rec - other));
            break;
        }
        }
        if (Survives(d)) ++accepted;
        else ++rejected;
    }
    EXPECT_GT(accepted, 100);
    EXPECT_GT(rejected, 100);
    for (int k = 0; k < 200; ++k) {   // garbage, half of it behind a placeable header
        QByteArray d(int(pick(600)), '\0');
        for (auto& ch : d) ch = char(gen());
        if (k % 2) d.replace(0, std::min<int>(4, d.size()), QByteArray::fromHex("d7cdc69a"));
        Survives(d);
    }
}

}  // namespace
