#include "tests/platform/display/PanelCheck.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainterPath>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>

#include "platform/display/Chart.h"
#include "platform/display/DisplayTest.h"
#include "platform/display/WmfPicture.h"

namespace display_check {

namespace {

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Boxes share pixels beyond a touching edge, or with a slack, more than that many.
bool Cover(const QRect& a, const QRect& b, int slackPx)
{
    if (slackPx == 0) return a.adjusted(1, 1, -1, -1).intersects(b.adjusted(1, 1, -1, -1));
    const QRect both = a.intersected(b);
    return !both.isEmpty() && both.width() > slackPx && both.height() > slackPx;
}

// Boxes laid into each other: sharing two pixels or more each way (one is an edge they may
// share). Only boxes stacked in one column, one over the other across the narrower one's whole
// width, may share up to `stackedSlackPx` rows: the standard rows lie into each other so.
bool LaidInto(const QRect& a, const QRect& b, int stackedSlackPx)
{
    const QRect both = a.intersected(b);
    if (both.width() < 2 || both.height() < 2) return false;
    const bool stacked = both.width() >= std::min(a.width(), b.width()) && both.height() < both.width();
    return !(stacked && both.height() <= stackedSlackPx);
}

testing::Message Where(const QRect& r)
{
    return testing::Message() << r.width() << " x " << r.height() << " at (" << r.x() << ", " << r.y() << ")";
}

// A box in a message: its kind and id, what it shows (a readout's text, a control's label, a
// switch's positions) and where it lies, so that one can tell it on the page.
testing::Message Named(PanelHandle panel, const std::vector<display_test::PaintedItem>& items,
                       display_test::PaintedItem::Kind kind, int id, const QRect& box)
{
    using display_test::PaintedItem;
    const bool slider = kind == PaintedItem::kControl && !display_test::SliderThumbRect(panel, id).isEmpty();
    const char* what = kind == PaintedItem::kReadout   ? "readout box "
                       : slider                        ? "slider "
                       : kind == PaintedItem::kControl ? "control "
                       : kind == PaintedItem::kChart   ? "the chart "
                       : kind == PaintedItem::kLegend  ? "legend "
                                                       : "value column ";
    QStringList shows;   // the trend's boxes hold many texts: their kind and place tell them
    const bool readout = kind == PaintedItem::kReadout;
    for (const PaintedItem& t : items)
        if (((readout && t.kind == kind && t.box == box) ||
             (kind == PaintedItem::kControl && t.kind == PaintedItem::kLabel)) &&
            t.id == id && !t.label.trimmed().isEmpty() && !shows.contains(t.label.trimmed()))
            shows << t.label.trimmed();
    testing::Message m;
    m << what << id;
    if (!shows.isEmpty()) m << " \"" << shows.join(QStringLiteral(" / ")).toStdString() << "\"";
    return m << ", " << Where(box);
}

testing::Message IntoEachOther(const QRect& a, const QRect& b)
{
    const QRect both = a.intersected(b);
    return testing::Message() << " lie " << both.width() << " x " << both.height() << " px into each other";
}

}  // namespace

std::vector<int> AllControls(const std::vector<display_test::PaintedItem>& items)
{
    std::vector<int> ids;
    for (const display_test::PaintedItem& item : items)
        if (item.kind == display_test::PaintedItem::kControl) ids.push_back(item.id);
    return ids;
}

void ExpectNoOverlaps(PanelHandle panel, const std::vector<int>& listed, const Overlap& allowed)
{
    using display_test::PaintedItem;
    const std::vector<PaintedItem> items = display_test::PaintedItems(panel);
    const std::vector<int> ids = listed.empty() ? AllControls(items) : listed;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        ASSERT_NE(ids[i], 0) << "control " << i;
        const QRect a = display_test::ControlRect(panel, ids[i]);
        EXPECT_FALSE(a.adjusted(1, 1, -1, -1).isEmpty()) << "control " << i;
        for (std::size_t j = i + 1; j < ids.size(); ++j) {
            if (Contains(allowed.stacked, ids[i]) && Contains(allowed.stacked, ids[j])) continue;
            const QRect b = display_test::ControlRect(panel, ids[j]);
            EXPECT_FALSE(LaidInto(a, b, allowed.slackPx))
                << Named(panel, items, PaintedItem::kControl, ids[i], a) << " and "
                << Named(panel, items, PaintedItem::kControl, ids[j], b) << IntoEachOther(a, b);
        }
    }
}

namespace {

// A frame in the picture: a filled rectangle, edges along the axes.
bool IsFrame(const display_test::PaintedItem& item, QRectF* frame)
{
    if (item.kind != display_test::PaintedItem::kPicture || !item.text.isEmpty() || item.area.isEmpty()) return false;
    const QRectF r = item.area.boundingRect();
    QPainterPath box;
    box.addRect(r);
    const int n = item.area.elementCount();
    if (n < 4 || n > 5 || r.width() < 4 || r.height() < 4) return false;
    for (int k = 0; k < n; ++k) {
        const QPainterPath::Element e = item.area.elementAt(k);
        const bool onX = std::abs(e.x - r.left()) < 0.01 || std::abs(e.x - r.right()) < 0.01;
        const bool onY = std::abs(e.y - r.top()) < 0.01 || std::abs(e.y - r.bottom()) < 0.01;
        if (!onX || !onY) return false;
    }
    *frame = r;
    return true;
}

}  // namespace

void ExpectNoStraddles(PanelHandle panel)
{
    using display_test::PaintedItem;
    const std::vector<PaintedItem> items = display_test::PaintedItems(panel);
    // Every filled box of the picture, in drawing order. A group's frame is one that holds a
    // slider and lies in one of the page's areas or over the edge between two of them: a
    // filled box that holds none is a shape of the process (a tank, perhaps with its element's
    // button), and the areas themselves (the page's columns and strips, side by side on its
    // background) are not groups.
    std::vector<QRectF> boxes;
    for (const PaintedItem& item : items)
        if (QRectF f; IsFrame(item, &f)) boxes.push_back(f);
    auto holdsASlider = [&](const QRectF& f) {
        for (const PaintedItem& c : items)
            if (c.kind == PaintedItem::kControl && f.contains(QRectF(c.box).adjusted(1, 1, -1, -1)) &&
                !display_test::SliderThumbRect(panel, c.id).isEmpty())
                return true;
        return false;
    };
    auto isGroup = [&](std::size_t i) {
        int holders = 0;   // boxes drawn before it that hold it: the background, an area
        for (std::size_t j = 0; j < i; ++j) {
            if (boxes[j] == boxes[i]) continue;
            if (boxes[j].contains(boxes[i])) ++holders;
            else if (boxes[j].intersects(boxes[i]) && !boxes[i].contains(boxes[j])) return true;   // laid over an edge
        }
        return holders >= 2;
    };
    // Two pixels each way for rounding and a bevel: an edge along the frame's is inside or outside.
    constexpr double kSlack = 2;
    const QWidget* widget = display_test::RegionWidget(panel);
    const QRectF page = widget ? QRectF(widget->rect()) : QRectF();
    // The page's areas: the boxes laid straight on its background (the first box, over the
    // whole region), side by side. A later box on the background that crosses an area's edge
    // is a group laid over the edge between two areas.
    std::vector<QRectF> areas;
    auto crossing = [](const QRectF& r, const QRectF& f) { return r.intersects(f) && !f.contains(r) && !r.contains(f); };
    auto where = [](const QRectF& r) {
        return testing::Message() << r.width() << " x " << r.height() << " at (" << r.x() << ", " << r.y() << ")";
    };
    // A large shape of another outline laid straight on the background (a process area cut
    // round the trend's strip) is an area too: what lies in it is not on the background, and
    // its outline bounds the picture like an area's.
    std::vector<QPainterPath> shapes;
    auto inAShape = [&](const QRectF& r) {
        const QRectF inner = r.adjusted(kSlack, kSlack, -kSlack, -kSlack);
        return std::any_of(shapes.begin(), shapes.end(), [&](const QPainterPath& s) { return s.contains(inner); });
    };
    if (!boxes.empty() && boxes[0].adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(page)) {
        std::size_t i = 0;   // the rectangles met so far, in drawing order
        for (const PaintedItem& item : items) {
            QRectF f;
            if (!IsFrame(item, &f)) {
                if (i == 0 || item.kind != PaintedItem::kPicture || !item.text.isEmpty() || item.area.isEmpty()) continue;
                const QRectF r = item.area.boundingRect();
                if (r.width() < page.width() / 5 || r.height() < page.height() / 5 || inAShape(r)) continue;
                bool held = false, into = false;
                for (std::size_t j = 1; j < i && !held; ++j) held = boxes[j].contains(r);
                for (const QRectF& area : areas) {
                    QPainterPath a;
                    a.addRect(area);
                    const QRectF both = item.area.intersected(a).boundingRect();
                    into = into || (both.width() > 1 && both.height() > 1);
                }
                if (!held && !into) shapes.push_back(item.area);
                continue;
            }
            if (i++ == 0) continue;   // the background
            const std::size_t k = i - 1;
            bool onBackground = !inAShape(boxes[k]);
            for (std::size_t j = 1; j < k && onBackground; ++j) onBackground = !boxes[j].contains(boxes[k]);
            if (!onBackground) continue;
            const QRectF inner = boxes[k].adjusted(kSlack, kSlack, -kSlack, -kSlack);
            bool across = false, into = false;
            for (const QRectF& area : areas) {
                across = across || crossing(inner, area);
                const QRectF both = area.intersected(boxes[k]);
                into = into || (both.width() > 1 && both.height() > 1);
            }
            // Areas lie side by side: one laid into another's edge by less than the slack is a
            // frame of that area standing out of it.
            if (!across && !into) {
                areas.push_back(boxes[k]);
                continue;
            }
            if (!across) continue;
            EXPECT_FALSE(holdsASlider(boxes[k])) << "the picture's frame " << where(boxes[k])
                                                 << " crosses the edge between two of the page's areas";
        }
    }
    // The picture's outer edge: round its areas (the page's, without them). A group's frame or
    // a box nearer to it than a few pixels, on it or beyond stands without a margin there: its
    // border runs into the edge's own line or is cut by it.
    QRectF outer;
    for (const QRectF& area : areas) outer = outer.united(area);
    for (const QPainterPath& shape : shapes) outer = outer.united(shape.boundingRect());
    if (outer.isEmpty()) outer = page;
    constexpr double kMargin = 4;
    const QRectF within = outer.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    // How far inside the outer edge each side of r lies: left, top, right, bottom.
    auto insets = [&](const QRectF& r) {
        return std::array<double, 4>{r.left() - outer.left(), r.top() - outer.top(), outer.right() - r.right(),
                                     outer.bottom() - r.bottom()};
    };
    for (std::size_t i = 1; i < boxes.size() && !outer.isEmpty(); ++i) {
        if (std::find(areas.begin(), areas.end(), boxes[i]) != areas.end() || !boxes[i].intersects(within)) continue;
        bool near = false;
        for (double d : insets(boxes[i])) near = near || d < kMargin;
        EXPECT_FALSE(near) << "the picture's frame " << where(boxes[i]) << " lies within " << kMargin
                           << " px of the picture's outer edge, " << where(outer);
    }
    for (const PaintedItem& c : items) {
        // The trend's chart, value column and legend are boxes too.
        const bool chartBox = (c.kind == PaintedItem::kChart || c.kind == PaintedItem::kValueColumn ||
                               c.kind == PaintedItem::kLegend) && c.text.isEmpty();
        const bool boxed = chartBox || c.kind == PaintedItem::kControl ||
                           (c.kind == PaintedItem::kReadout && c.box != c.text);
        if (!boxed) continue;
        // Whole on the page, its frame and bevel included: no closer to the page's edge than them.
        const char* what = c.kind == PaintedItem::kControl ? "control "
                           : c.kind == PaintedItem::kReadout ? "readout box "
                                                             : "the trend's box ";
        EXPECT_TRUE(page.isEmpty() || page.adjusted(kSlack, kSlack, -kSlack, -kSlack).contains(QRectF(c.box)))
            << what << c.id << ", " << where(QRectF(c.box)) << ", lies on the page's edge";
        // The trend's boxes hold their bevel, 2 px round them: it is their margin's first pixels.
        const double margin = chartBox ? kMargin - 2 : kMargin;
        const QRectF clear = outer.adjusted(margin, margin, -margin, -margin);
        EXPECT_TRUE(outer.isEmpty() || clear.contains(QRectF(c.box)) || !clear.intersects(QRectF(c.box)))
            << what << c.id << ", " << where(QRectF(c.box)) << ", lies within " << margin << " px of the picture's outer edge, "
            << where(outer);
        // Inside one area or wholly on the background: none over an area's edge, whether onto
        // the background or on into the next area.
        const QRectF r = QRectF(c.box).adjusted(kSlack, kSlack, -kSlack, -kSlack);
        for (std::size_t a = 0; a < areas.size() && !r.isEmpty(); ++a) {
            if (!crossing(r, areas[a])) continue;
            bool intoAnother = false;
            for (std::size_t b = 0; b < areas.size(); ++b) intoAnother = intoAnother || (b != a && r.intersects(areas[b]));
            ADD_FAILURE() << what << c.id << " \"" << c.label.toStdString() << "\", " << where(QRectF(c.box))
                          << ", lies over the edge of the page's area " << where(areas[a])
                          << (intoAnother ? ", across two areas" : ", onto the background");
            break;
        }
    }
    for (const PaintedItem& c : items) {
        // A readout drawn at a point is its text alone; a boxed one has a box round it.
        const bool box = c.kind == PaintedItem::kControl || (c.kind == PaintedItem::kReadout && c.box != c.text);
        if (!box) continue;
        const QRectF r = QRectF(c.box).adjusted(kSlack, kSlack, -kSlack, -kSlack);
        if (r.isEmpty()) continue;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const QRectF& f = boxes[i];
            // A group's frame is larger than what it holds; a smaller box is a symbol's.
            if (f.width() <= r.width() || f.height() <= r.height()) continue;
            const bool crosses = r.intersects(f) && !f.contains(r) && !r.contains(f);
            if (!crosses || !isGroup(i) || !holdsASlider(f)) continue;
            // A frame drawn later over that edge (a group laid across two areas) holds it whole.
            bool held = false;
            for (std::size_t j = i + 1; j < boxes.size() && !held; ++j) held = boxes[j].contains(r);
            EXPECT_TRUE(held) << (c.kind == PaintedItem::kControl ? "control " : "readout box ") << c.id << ", "
                              << c.box.width() << " x " << c.box.height() << " at (" << c.box.x() << ", "
                              << c.box.y() << "), crosses the edge of the picture's frame " << f.width() << " x "
                              << f.height() << " at (" << f.x() << ", " << f.y() << ")";
        }
    }
}

void ExpectBoxesApart(PanelHandle panel, const Overlap& allowed)
{
    using display_test::PaintedItem;
    const std::vector<PaintedItem> items = display_test::PaintedItems(panel);
    // Each box once (a list draws one text per row in it): the boxed readouts, the controls and
    // the trend's chart, value column and legend (their boxes with their bevels).
    std::vector<const PaintedItem*> boxes;
    for (const PaintedItem& b : items) {
        const bool trend = (b.kind == PaintedItem::kChart || b.kind == PaintedItem::kValueColumn ||
                            b.kind == PaintedItem::kLegend) && b.text.isEmpty();
        if (!trend && b.kind != PaintedItem::kControl && !(b.kind == PaintedItem::kReadout && b.box != b.text)) continue;
        const bool again = std::any_of(boxes.begin(), boxes.end(), [&](const PaintedItem* o) {
            return o->kind == b.kind && o->id == b.id && o->box == b.box;
        });
        if (!again) boxes.push_back(&b);
    }
    auto isTrend = [](const PaintedItem& b) { return b.kind != PaintedItem::kReadout && b.kind != PaintedItem::kControl; };
    auto name = [&](const PaintedItem& b) { return Named(panel, items, b.kind, b.id, b.box); };
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const PaintedItem& a = *boxes[i];
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const PaintedItem& b = *boxes[j];
            // Controls among themselves are ExpectNoOverlaps's; a control over the trend is not
            // looked at here.
            if (a.kind != PaintedItem::kReadout && b.kind != PaintedItem::kReadout && !(isTrend(a) && isTrend(b)))
                continue;
            if (!isTrend(a) && !isTrend(b)) {
                // Readouts stacked in one column (the standard rows) lie into each other by the
                // allowed slack; a readout beside another or over a control not at all.
                const bool readouts = a.kind == PaintedItem::kReadout && b.kind == PaintedItem::kReadout;
                EXPECT_FALSE(LaidInto(a.box, b.box, readouts ? allowed.slackPx : 0))
                    << name(a) << " and " << name(b) << IntoEachOther(a.box, b.box);
                continue;
            }
            // A trend box's bevel (2 px round it) may lie on what it touches, and two such
            // bevels on each other.
            int slack = isTrend(a) && isTrend(b) ? 4 : 2;
            // A legend may lie over the value column's right edge (the values end where it
            // begins), by no more than an eighth of the column.
            const PaintedItem* column = a.kind == PaintedItem::kValueColumn ? &a : b.kind == PaintedItem::kValueColumn ? &b : nullptr;
            const PaintedItem* legend = a.kind == PaintedItem::kLegend ? &a : b.kind == PaintedItem::kLegend ? &b : nullptr;
            if (column && legend && legend->box.left() > column->box.left())
                slack = std::max(slack, column->box.width() / 8);
            EXPECT_FALSE(Cover(a.box, b.box, slack)) << name(a) << " and " << name(b) << IntoEachOther(a.box, b.box);
        }
    }
}

void ExpectReadoutTextsClear(PanelHandle panel)
{
    using display_test::PaintedItem;
    const std::vector<PaintedItem> items = display_test::PaintedItems(panel);
    ASSERT_FALSE(items.empty());
    for (const PaintedItem& t : items) {
        const bool readoutText = !t.text.isEmpty() && (t.kind == PaintedItem::kReadout || t.kind == PaintedItem::kValueColumn);
        if (!readoutText) continue;
        for (const PaintedItem& b : items) {
            if (!b.text.isEmpty()) continue;   // boxes only; a text lies in its own box
            if (b.kind == PaintedItem::kPicture) continue;   // the picture lies under it
            if (b.kind == t.kind && b.id == t.id) continue;
            if (b.kind == PaintedItem::kReadout && t.kind == PaintedItem::kReadout && b.box == t.box) continue;
            EXPECT_FALSE(Cover(t.text, b.box, 0))
                << "text \"" << t.label.toStdString() << "\" of readout " << t.id << " at (" << t.text.x() << ", "
                << t.text.y() << ", " << t.text.width() << " x " << t.text.height() << ") under item " << b.id
                << " (kind " << b.kind << ") at (" << b.box.x() << ", " << b.box.y() << ", " << b.box.width() << " x "
                << b.box.height() << ")";
        }
    }
}

void ExpectControlLabelsFit(PanelHandle panel)
{
    using display_test::PaintedItem;
    for (const PaintedItem& t : display_test::PaintedItems(panel)) {
        if (t.kind != PaintedItem::kLabel) continue;
        // A line's descent may reach a little beyond; stacked lines may not.
        const int slack = t.label.contains(QLatin1Char('\n')) ? 1 : std::max(2, t.box.height() / 8);
        const bool across = t.text.left() >= t.box.left() && t.text.right() <= t.box.right();
        const bool down = t.text.top() >= t.box.top() - slack && t.text.bottom() <= t.box.bottom() + slack;
        EXPECT_TRUE(across && down) << "label \"" << t.label.toStdString() << "\" of control " << t.id << ": "
                                    << t.text.width() << " x " << t.text.height() << " at (" << t.text.x() << ", "
                                    << t.text.y() << ") in " << t.box.width() << " x " << t.box.height() << " at ("
                                    << t.box.x() << ", " << t.box.y() << ")";
    }
}

namespace {

using display_test::PaintedItem;

// A line's band and a text's letters touch when less than half a pixel lies between them: the
// smoothed edges of both then share a pixel, and the line reads as part of a letter. `band` is
// what of the line shows (fills over it already taken away).
bool TouchesGlyphs(const QPainterPath& band, const QPainterPath& glyphs)
{
    if (band.isEmpty() || glyphs.isEmpty()) return false;
    constexpr double kHalfPixel = 0.5;
    if (!band.boundingRect().adjusted(-1, -1, 1, 1).intersects(glyphs.boundingRect())) return false;
    QPainterPathStroker rim;
    rim.setWidth(2 * kHalfPixel);
    return band.united(rim.createStroke(band)).intersects(glyphs);
}

// The captions of a picture among what is drawn with it, in drawing order.
void ExpectTextsClear(const std::vector<PaintedItem>& items)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        const PaintedItem& t = items[i];
        if (t.kind != PaintedItem::kPicture || t.text.isEmpty()) continue;
        const std::string name = "picture text \"" + t.label.toStdString() + "\"";
        EXPECT_TRUE(t.box.contains(t.text)) << name << ", " << Where(t.text) << ", is cut by the region's edge, "
                                            << Where(t.box);
        // An ink pixel or two may touch what comes next (an edge, a bevel).
        const QRectF ink = QRectF(t.text).adjusted(1, 1, -1, -1);
        if (ink.isEmpty()) continue;
        QPainterPath inkArea;
        inkArea.addRect(ink);
        // A line drawn before it (an edge, a pipe, a signal line) cuts it where no shape filled
        // between them hides that line; a fill over all of it hides everything before.
        std::vector<const QPainterPath*> between;
        for (std::size_t j = i; j-- > 0;) {
            const PaintedItem& b = items[j];
            if (b.kind != PaintedItem::kPicture || !b.text.isEmpty()) continue;
            if (!b.stroke.isEmpty() && b.stroke.intersects(ink)) {
                QPainterPath seen = b.stroke.intersected(inkArea);
                for (const QPainterPath* fill : between) seen = seen.subtracted(*fill);
                const QRectF left = seen.boundingRect();
                EXPECT_FALSE(left.width() > 0.01 && left.height() > 0.01)
                    << name << ", " << Where(t.text) << ", lies across a line of picture item " << b.id << ", "
                    << Where(b.box);
            } else if (!b.stroke.isEmpty()) {   // along the ink's rim: does it touch a letter?
                QPainterPath seen = b.stroke;
                for (const QPainterPath* fill : between) seen = seen.subtracted(*fill);
                EXPECT_FALSE(TouchesGlyphs(seen, t.glyphs))
                    << name << ", " << Where(t.text) << ", is touched by a line of picture item " << b.id << ", "
                    << Where(b.box);
            }
            if (b.area.contains(ink)) break;
            if (b.area.intersects(ink)) between.push_back(&b.area);
        }
        // Anything drawn after it that marks its ink covers it: a fill, a line, a text, or any of
        // the panel's items, which lie over the picture.
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            const PaintedItem& b = items[j];
            if (b.kind == PaintedItem::kLabel) continue;   // inside its control's box
            bool covered = QRectF(b.box).intersects(ink);
            if (b.kind == PaintedItem::kPicture)
                covered = b.text.isEmpty() ? b.area.intersects(ink) || b.stroke.intersects(ink) ||
                                                 TouchesGlyphs(b.stroke, t.glyphs)
                                           : QRectF(b.text).intersects(ink);
            EXPECT_FALSE(covered) << name << ", " << Where(t.text) << ", lies under item " << b.id << " (kind "
                                  << b.kind << "), " << Where(b.box);
        }
    }
}

}  // namespace

void ExpectPictureTextsClear(PanelHandle panel) { ExpectTextsClear(display_test::PaintedItems(panel)); }

void ExpectPictureTextsClear(const kestrel::display::WmfPicture& picture, const QRectF& target,
                             const std::vector<QRect>& over, const std::vector<QPainterPath>& lines)
{
    std::vector<PaintedItem> items;
    const QRect room = target.toAlignedRect();
    int n = 0;
    for (const kestrel::display::WmfPicture::Placed& item : picture.Place(target)) {
        if (item.text.isEmpty())
            items.push_back({PaintedItem::kPicture, ++n, item.extent.toAlignedRect(), QRect(), QString(), item.fill,
                             item.stroke});
        else
            items.push_back({PaintedItem::kPicture, ++n, room, item.extent.toAlignedRect(), item.text, {}, {},
                             item.glyphs});
    }
    // A frame's edge is a line over the picture; a widget covers its whole box.
    for (const QPainterPath& line : lines)
        items.push_back({PaintedItem::kPicture, ++n, line.boundingRect().toAlignedRect(), QRect(), QString(),
                         QPainterPath(), line});
    int widget = 0;
    for (const QRect& box : over) items.push_back({PaintedItem::kControl, ++widget, box, QRect(), QString()});
    ExpectTextsClear(items);
}

QPainterPath LabelGlyphs(const QLabel& label)
{
    const QRectF room = QRectF(label.contentsRect()).translated(label.pos());
    const QFontMetricsF fm(label.font());
    const QRectF line = fm.boundingRect(room, int(label.alignment()), label.text());
    QPainterPath glyphs;
    glyphs.addText(QPointF(line.left(), line.top() + fm.ascent()), label.font(), label.text());
    return glyphs;
}

void ExpectCaptionsClearOfPictureLines(const kestrel::display::WmfPicture& picture, const QRectF& target,
                                       const std::vector<Caption>& captions, const std::vector<QPainterPath>& lines)
{
    const std::vector<kestrel::display::WmfPicture::Placed> placed = picture.Place(target);
    for (const Caption& c : captions) {
        const std::string name = "caption \"" + c.text.toStdString() + "\" at " +
                                 std::to_string(c.glyphs.boundingRect().x()) + ", " +
                                 std::to_string(c.glyphs.boundingRect().y());
        for (std::size_t j = 0; j < placed.size(); ++j) {
            if (placed[j].stroke.isEmpty()) continue;
            QPainterPath seen = placed[j].stroke;
            for (std::size_t k = j + 1; k < placed.size(); ++k)   // a later fill hides it
                if (!placed[k].fill.isEmpty()) seen = seen.subtracted(placed[k].fill);
            EXPECT_FALSE(TouchesGlyphs(seen, c.glyphs))
                << name << " is touched by a line of picture item " << j + 1 << ", "
                << Where(placed[j].extent.toAlignedRect());
        }
        for (const QPainterPath& line : lines)
            EXPECT_FALSE(TouchesGlyphs(line, c.glyphs))
                << name << " is touched by a frame's edge, " << Where(line.boundingRect().toAlignedRect());
    }
}

void ExpectCaptionBeside(PanelHandle panel, int readoutId, const std::string& caption)
{
    const std::vector<PaintedItem> items = display_test::PaintedItems(panel);
    const std::string name = "box " + std::to_string(readoutId) + " captioned \"" + caption + "\"";
    auto box = std::find_if(items.begin(), items.end(), [&](const PaintedItem& t) {
        return t.kind == PaintedItem::kReadout && t.id == readoutId;
    });
    ASSERT_NE(box, items.end()) << name << ": no such box";
    const QRect r = box->box;
    // The others: every box the panel draws over the picture but this one and the texts in boxes.
    auto crossesAnother = [&](const QRect& area) {
        for (const PaintedItem& b : items) {
            if (b.kind == PaintedItem::kPicture || b.kind == PaintedItem::kLabel || &b == &*box) continue;
            if (b.kind == PaintedItem::kReadout && b.id == readoutId) continue;
            if (area.intersects(b.box.adjusted(1, 1, -1, -1))) return true;
        }
        return false;
    };
    int beside = 0;
    testing::Message found;
    for (const PaintedItem& t : items) {
        if (t.kind != PaintedItem::kPicture || t.text.isEmpty() || t.label.trimmed().toStdString() != caption) continue;
        const QRect ink = t.text;
        const QPoint mid = ink.center();
        found << " \"" << caption << "\" " << Where(ink) << ";";
        QRect gap;   // between the caption and its box
        if (ink.right() <= r.left() + 1 && r.left() - ink.right() <= 3 * r.height() && mid.y() >= r.top() &&
            mid.y() <= r.bottom())
            gap = QRect(QPoint(ink.right() + 1, ink.top()), QPoint(r.left() - 1, ink.bottom()));
        else if (ink.bottom() <= r.top() + 1 && r.top() - ink.bottom() <= r.height() && mid.x() >= r.left() &&
                 mid.x() <= r.right())
            gap = QRect(QPoint(ink.left(), ink.bottom() + 1), QPoint(ink.right(), r.top() - 1));
        else
            continue;
        if (!crossesAnother(ink) && !crossesAnother(gap.normalized())) ++beside;
    }
    EXPECT_EQ(beside, 1) << name << ", " << Where(r) << ": its caption, left of it at its height or above it over "
                         << "its width, near, with nothing between; the picture has" << found;
}

void ExpectBoxClearOfPictureLines(PanelHandle panel, int readoutId)
{
    const std::vector<PaintedItem> items = display_test::PaintedItems(panel);
    auto box = std::find_if(items.begin(), items.end(), [&](const PaintedItem& t) {
        return t.kind == PaintedItem::kReadout && t.id == readoutId;
    });
    ASSERT_NE(box, items.end()) << "box " << readoutId << ": no such box";
    // Its inside: the picture's own frame round the box may touch its rim.
    QPainterPath inside;
    inside.addRect(QRectF(box->box.adjusted(2, 2, -2, -2)));
    for (std::size_t j = 0; j < items.size(); ++j) {
        const PaintedItem& b = items[j];
        if (b.kind != PaintedItem::kPicture || !b.text.isEmpty() || !b.stroke.intersects(inside)) continue;
        QPainterPath seen = b.stroke.intersected(inside);
        for (std::size_t k = j + 1; k < items.size(); ++k)   // a later fill hides it
            if (items[k].kind == PaintedItem::kPicture && items[k].text.isEmpty() && !items[k].area.isEmpty())
                seen = seen.subtracted(items[k].area);
        const QRectF left = seen.boundingRect();
        EXPECT_FALSE(left.width() > 0.01 && left.height() > 0.01)
            << "box " << readoutId << ", " << Where(box->box) << ", lies across a line of picture item " << b.id
            << ", " << Where(b.box);
    }
}

namespace {

template <class Check> void AtBothScreenSizes(PageHandle page, Check check)
{
    QWidget* w = GetPageWindow(page);
    ASSERT_NE(w, nullptr);
    const QSize before = w->size();
    for (QSize screen : {QSize(1920, 1080), QSize(1366, 768)}) {
        SCOPED_TRACE(testing::Message() << "screen " << screen.width() << " x " << screen.height());
        w->resize(screen * 0.95);
        QCoreApplication::processEvents();
        check();
    }
    w->resize(before);
    QCoreApplication::processEvents();
}

}  // namespace

void ExpectPanelClear(PageHandle page, PanelHandle panel, const std::vector<int>& ids, const Overlap& allowed)
{
    AtBothScreenSizes(page, [&] {
        ExpectNoOverlaps(panel, ids, allowed);
        ExpectNoStraddles(panel);
        ExpectReadoutTextsClear(panel);
        ExpectBoxesApart(panel, allowed);
        ExpectControlLabelsFit(panel);
    });
}

void ExpectPageClear(PageHandle page, const Overlap& allowed)
{
    AtBothScreenSizes(page, [&] {
        for (RegionHandle region : display_test::PageRegions(page)) {
            ExpectNoOverlaps(region, {}, allowed);
            ExpectNoStraddles(region);
            ExpectReadoutTextsClear(region);
            ExpectBoxesApart(region, allowed);
            ExpectControlLabelsFit(region);
        }
    });
}

}  // namespace display_check
