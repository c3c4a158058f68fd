// Drawing of a chart region: picture, trend chart, value column, legend, readouts, controls.
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <unordered_map>

#include "platform/display/AxisSteps.h"
#include "platform/display/FontMap.h"
#include "platform/display/Palette.h"
#include "platform/display/ReadoutLook.h"
#include "platform/display/Registry.h"
#include "platform/display/RegionWidget.h"
#include "platform/display/SliderMath.h"
#include "platform/display/WmfPicture.h"

namespace kestrel::display {

namespace {

const QColor kPageColour(212, 214, 208);
const QColor kInk(24, 26, 34);

QRect Snap(const QRectF& r) { return QRect(QPoint(int(std::lround(r.left())), int(std::lround(r.top()))),
                                          QPoint(int(std::lround(r.right())) - 1, int(std::lround(r.bottom())) - 1)); }

double Luma(const QColor& c) { return 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue(); }

QColor TextOn(const QColor& face) { return Luma(face) > 110 ? QColor(10, 10, 14) : QColor(250, 250, 250); }

// t-pixel bevel inside r: light top-left and dark bottom-right when raised.
void Bevel(QPainter& p, const QRect& r, bool raised, const QColor& light, const QColor& dark, int t)
{
    const QColor& tl = raised ? light : dark;
    const QColor& br = raised ? dark : light;
    for (int k = 0; k < t; ++k) {
        const QRect q = r.adjusted(k, k, -k, -k);
        if (q.width() < 2 || q.height() < 2) break;
        p.fillRect(QRect(q.left(), q.top(), q.width(), 1), tl);
        p.fillRect(QRect(q.left(), q.top(), 1, q.height()), tl);
        p.fillRect(QRect(q.left(), q.bottom(), q.width(), 1), br);
        p.fillRect(QRect(q.right(), q.top(), 1, q.height()), br);
    }
}

// Width of text's widest line and height of its lines.
QSizeF TextSize(const QFontMetricsF& fm, const QString& text)
{
    double w = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& line : lines) w = std::max(w, fm.horizontalAdvance(line));
    return {w, fm.height() * double(lines.size())};
}

// The font shrunk until text (one line or several) fits width and height. Results are
// remembered: every new pixel size costs a font engine, and the same boxes ask the same
// question on every paint.
QFont Fit(QFont f, const QString& text, double w, double h)
{
    struct Key {
        QString family, text;
        int px, w, h, stretch;
        bool bold;
        bool operator==(const Key& o) const
        {
            return px == o.px && w == o.w && h == o.h && stretch == o.stretch && bold == o.bold && family == o.family &&
                   text == o.text;
        }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const
        {
            return qHash(k.family) ^ (qHash(k.text) << 1) ^
                   (size_t(k.px) * 131 + size_t(k.w) * 7919 + size_t(k.h) * 104729 + size_t(k.stretch) * 31 + size_t(k.bold));
        }
    };
    static std::unordered_map<Key, int, KeyHash> memo;
    // Whole pixels: the remembered answer holds for every box of the same key.
    w = std::floor(std::min(w, 1e6));
    h = std::floor(std::min(h, 1e6));
    const Key key{f.family(), text, f.pixelSize(), int(w), int(h), f.stretch(), f.bold()};
    if (auto it = memo.find(key); it != memo.end()) {
        f.setPixelSize(it->second);
        return f;
    }
    const int own = f.pixelSize();
    // A line may reach a little into the box's margin (its descent is mostly empty); lines
    // stacked on each other may not.
    const double room = text.contains(QLatin1Char('\n')) ? h : h * 1.08;
    auto fits = [&](const QFont& g) {
        const QSizeF size = TextSize(QFontMetricsF(g), text);
        return size.width() <= w && size.height() <= room;
    };
    for (int k = 0; k < 12; ++k) {
        const QSizeF size = TextSize(QFontMetricsF(f), text);
        if ((size.width() <= w && size.height() <= room) || f.pixelSize() <= 5) break;
        const double sx = w / std::max(1.0, size.width());
        const double sy = room / std::max(1.0, size.height());
        f.setPixelSize(std::max(5, int(f.pixelSize() * std::min({sx, sy, 0.94}))));
    }
    // The steps round down: take back the whole pixels that still fit.
    for (QFont g = f; f.pixelSize() < own && fits(f);) {
        g.setPixelSize(f.pixelSize() + 1);
        if (!fits(g)) break;
        f = g;
    }
    if (memo.size() > 20000) memo.clear();
    memo.emplace(key, f.pixelSize());
    return f;
}

// Pixel size below which text is no longer read at a glance.
constexpr int kMinReadablePx = 8;
// Pixels between the region's left edge and the value axis's labels.
constexpr double kLabelMargin = 3;

// Text drawn whole in box: its font shrunk until it fits, down to the readable minimum;
// text still too long there loses whole characters at its end ("..."), never half of one.
// Returns what was drawn.
QString DrawFitted(QPainter& p, const QFont& font, const QRectF& box, int align, const QString& text)
{
    QFont f = Fit(font, text, box.width(), box.height());
    if (f.pixelSize() < kMinReadablePx) f.setPixelSize(std::min(kMinReadablePx, std::max(font.pixelSize(), 1)));
    p.setFont(f);
    const QFontMetricsF fm(f);
    const QString shown = fm.horizontalAdvance(text) <= box.width() ? text : fm.elidedText(text, Qt::ElideRight, box.width());
    p.drawText(box, align, shown);
    return shown;
}

QString FormatValue(double v, int width, int decimals)
{
    char buf[64];
    decimals = std::clamp(decimals, 0, 6);
    width = std::clamp(width, 0, 30);
    if (!std::isfinite(v)) return QStringLiteral("----");
    if (std::abs(v) >= 1e15) std::snprintf(buf, sizeof buf, "%.*e", std::min(decimals, 3), v);
    else std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, v);
    // A value that prints as zero ("-0", "-0.00") prints without a sign.
    char* minus = std::strchr(buf, '-');
    if (minus && !std::strpbrk(buf, "123456789")) *minus = ' ';
    return QString::fromLatin1(buf).trimmed();
}

Qt::PenStyle SeriesStyle(int s)
{
    switch (s) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

QColor FromRef(COLORREF c) { return ToQColor(c); }

QString ClockText(long long seconds, bool withSeconds)
{
    seconds %= 86400;
    if (seconds < 0) seconds += 86400;
    char buf[16];
    if (withSeconds)
        std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", seconds / 3600, (seconds / 60) % 60, seconds % 60);
    else
        std::snprintf(buf, sizeof buf, "%02lld:%02lld", seconds / 3600, (seconds / 60) % 60);
    return QString::fromLatin1(buf);
}

}  // namespace

void RegionWidget::Note(display_test::PaintedItem::Kind kind, int id, const QRectF& box)
{
    if (record_) record_->push_back({kind, id, box.toAlignedRect(), QRect(), QString()});
}

void RegionWidget::NoteText(display_test::PaintedItem::Kind kind, int id, const QRectF& box, const QPainter& p,
                            const QRectF& textBox, int flags, const QString& text)
{
    if (!record_ || text.isEmpty()) return;
    const QRectF extent = QFontMetricsF(p.font()).boundingRect(textBox, flags, text);
    record_->push_back({kind, id, box.toAlignedRect(), extent.toAlignedRect(), text});
}

void RegionWidget::Render(QPainter& p)
{
    PaintBackground(p);
    if (record_ && panel_.picture) {
        const QRectF target = Px(panel_.pictureFrac);
        const QRect room = target.toAlignedRect() & rect();
        int n = 0;
        for (const WmfPicture::Placed& item : panel_.picture->Place(target)) {
            const QRect extent = item.extent.toAlignedRect();
            if (item.text.isEmpty())
                record_->push_back({display_test::PaintedItem::kPicture, ++n, extent, QRect(), QString(), item.fill,
                                    item.stroke});
            else
                record_->push_back({display_test::PaintedItem::kPicture, ++n, room, extent, item.text, {}, {},
                                    item.glyphs});
        }
    }
    PaintChart(p);
    for (const auto& r : panel_.readouts) {
        if (r.index < 0) PaintValueColumn(p, r);
        else PaintReadout(p, r);
    }
    for (const auto& l : panel_.legends) PaintLegend(p, l);
    for (const auto& c : panel_.controls) {
        Note(display_test::PaintedItem::kControl, c->id, ControlRect(*c));
        switch (c->kind) {
        case ControlKind::Button: PaintButton(p, *c); break;
        case ControlKind::Switch: PaintSwitch(p, *c); break;
        case ControlKind::Slider: PaintSlider(p, *c); break;
        case ControlKind::Entry: break;   // a child line edit
        }
    }
}

void RegionWidget::PaintBackground(QPainter& p)
{
    const qreal dpr = devicePixelRatioF();
    if (background_.isNull() || background_.size() != size() * dpr) {
        background_ = QPixmap(size() * dpr);
        background_.setDevicePixelRatio(dpr);
        background_.fill(kPageColour);
        if (panel_.picture) {
            QPainter bp(&background_);
            panel_.picture->Draw(bp, Px(panel_.pictureFrac));
        }
    }
    p.drawPixmap(0, 0, background_);
}

void RegionWidget::PaintChart(QPainter& p)
{
    const ChartFrame& ch = panel_.chart;
    if (!ch.present) return;
    const QRect P = Snap(Px(ch.plot));
    if (P.width() < 4 || P.height() < 4) return;
    const QRectF PF(P);
    const double span = ch.xMax - ch.xMin > 0 ? ch.xMax - ch.xMin : 1.0;
    const double yRange = ch.yMax - ch.yMin != 0 ? ch.yMax - ch.yMin : 1.0;
    const Scale* vScale = panel_.FindScale(ch.valueScale);
    const Scale* tScale = panel_.FindScale(ch.timeScale);

    p.fillRect(P, ChartBackground());
    Note(display_test::PaintedItem::kChart, 0, P.adjusted(-2, -2, 2, 2));   // with its bevel

    // Newest sample time (clock of day) from labels attached to a series.
    double newest = span;
    const ClockLabels* labels = NewestSampleClock(newest);

    // Grid: the value axis's steps fit its height and its labels' font.
    const double tTick = tScale && tScale->tick > 0 ? tScale->tick : span / 6.0;
    std::vector<double> vTicks, tTicks;   // pixel positions
    std::vector<double> tValues;
    const QFont valueFont = vScale ? Font(vScale->font) : p.font();
    const AxisSteps vSteps = ValueAxisSteps(
        std::min(ch.yMin, ch.yMax), std::max(ch.yMin, ch.yMax), ch.yOrigin,
        vScale && vScale->tick > 0 ? vScale->tick : yRange / 10.0, vScale ? vScale->decimals : 0, PF.height(),
        QFontMetricsF(valueFont).height() * 0.9);
    const std::vector<double>& vValues = vSteps.values;
    for (double v : vValues) vTicks.push_back(PF.bottom() - (v - ch.yMin) / yRange * PF.height());
    if (labels) {   // on whole multiples of the tick of the clock of day
        tValues = axis_detail::Multiples(newest - span, newest, 0.0, tTick, 400);
        for (double t : tValues) tTicks.push_back(PF.right() - (newest - t) / span * PF.width());
    } else {
        tValues = axis_detail::Multiples(ch.xMin, ch.xMin + span, ch.xOrigin, tTick, 400);
        for (double t : tValues) tTicks.push_back(PF.left() + (t - ch.xMin) / span * PF.width());
    }
    if (ch.grid) {
        // Faint lines in an opaque mix with the background: blended one-pixel columns take
        // the rasterizer's slow path (milliseconds for a dozen lines).
        const QColor g = PaletteColor(ch.gridColour), b = ChartBackground();
        const QColor faint((g.red() * 3 + b.red() * 13) / 16, (g.green() * 3 + b.green() * 13) / 16,
                           (g.blue() * 3 + b.blue() * 13) / 16);
        for (double y : vTicks) {
            const int yy = int(std::round(y));
            if (yy > P.top() && yy < P.bottom()) p.fillRect(QRect(P.left() + 1, yy, P.width() - 2, 1), faint);
        }
        for (double x : tTicks) {
            const int xx = int(std::round(x));
            if (xx > P.left() && xx < P.right()) p.fillRect(QRect(xx, P.top() + 1, 1, P.height() - 2), faint);
        }
    }

    // Series, clipped at the frame.
    p.save();
    p.setClipRect(P.adjusted(1, 1, -1, -1));
    for (const auto& s : panel_.series) PaintSeries(p, s, PF);
    p.restore();

    // Frame: a thin line in the frame colour inside a sunken bevel.
    p.setPen(QPen(PaletteColor(ch.frameColour), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(P.adjusted(0, 0, -1, -1));
    Bevel(p, P.adjusted(-2, -2, 2, 2), false, QColor(250, 250, 250), QColor(90, 92, 98), 2);

    // Scales. The value labels take the scale's font, shrunk to the gutter left of the plot
    // but never below a readable size; where the fixed form does not fit at that size, the short
    // one ("-1e9", "2.5e8") does. A margin keeps a sign off the region's edge.
    if (vScale && vScale->shown) {
        const double room = std::max(4.0, PF.left() - 6 - kLabelMargin);
        const int least = std::min(kMinReadablePx, std::max(valueFont.pixelSize(), 1));
        const auto widest = [&](bool shortForm) {
            const QFontMetricsF m(valueFont);
            QString w;
            for (double v : vValues) {
                const QString t = QString::fromStdString(AxisLabelText(v, vSteps.step, vSteps.decimals, shortForm));
                if (w.isEmpty() || m.horizontalAdvance(t) > m.horizontalAdvance(w)) w = t;
            }
            return w;
        };
        bool shortForm = false;
        QFont f = valueFont;
        if (const QString w = widest(false); !w.isEmpty()) f = Fit(valueFont, w, room, 1e6);
        if (f.pixelSize() < least) {
            const QFont g = Fit(valueFont, widest(true), room, 1e6);
            if (g.pixelSize() > f.pixelSize()) {
                f = g;
                shortForm = true;
            }
            f.setPixelSize(std::max(f.pixelSize(), least));
        }
        p.setFont(f);
        p.setPen(kInk);
        const QFontMetricsF fm(f);
        const double minGap = fm.height() * 0.9;
        double last = 1e18;
        for (std::size_t k = 0; k < vTicks.size(); ++k) {
            const double y = vTicks[k];
            const int yy = int(std::round(y));
            if (yy > P.top() && yy < P.bottom()) p.fillRect(QRect(P.left() + 1, yy, 5, 1), QColor(150, 156, 166));
            if (std::abs(last - y) < minGap) continue;
            last = y;
            const QString t =
                QString::fromStdString(AxisLabelText(vValues[k], vSteps.step, vSteps.decimals, shortForm));
            const QRectF box(kLabelMargin, y - fm.height() / 2, room, fm.height());
            p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, t);
            if (record_) {
                const QRect ink = fm.boundingRect(box, Qt::AlignRight | Qt::AlignVCenter, t).toAlignedRect();
                record_->push_back({display_test::PaintedItem::kAxisLabel, int(k), ink, ink, t, {}, {}, {},
                                    f.pixelSize()});
            }
        }
    }
    if (tScale && tScale->shown) {
        const FontDef def = labels ? labels->font : tScale->font;
        QFont f = Font(def);
        p.setFont(f);
        p.setPen(kInk);
        const QFontMetricsF fm(f);
        const bool withSeconds = std::fmod(tTick, 60.0) != 0.0;
        double lastRight = -1e18;
        for (std::size_t k = 0; k < tTicks.size(); ++k) {
            const double x = tTicks[k];
            p.drawLine(QPointF(std::round(x) + 0.5, PF.bottom() + 2), QPointF(std::round(x) + 0.5, PF.bottom() + 5));
            const QString t = labels ? ClockText(std::llround(tValues[k]), withSeconds)
                                     : FormatValue(tValues[k], 0, 0);
            const double w = fm.horizontalAdvance(t);
            double left = x - w / 2;
            left = std::clamp(left, 0.0, double(width()) - w);
            if (left < lastRight + fm.averageCharWidth()) continue;
            lastRight = left + w;
            p.drawText(QPointF(left, PF.bottom() + 5 + fm.ascent()), t);
        }
    }
}

const ClockLabels* RegionWidget::NewestSampleClock(double& seconds) const
{
    for (const auto& l : panel_.clockLabels) {
        if (!l.series) continue;
        const auto s = std::find_if(panel_.series.begin(), panel_.series.end(),
                                    [&](const Series& x) { return x.id == l.series; });
        const DataSet* d = s != panel_.series.end() ? FindSet(s->set) : nullptr;
        if (!d) continue;
        // The first sample after the labels start is taken at their start (the shell's first
        // trend record falls in the first step), each later one a sample interval on.
        const std::int64_t taken = d->Pushes() - l.pushesAtAttach;
        seconds = l.secondsOfDay + double(std::max<std::int64_t>(taken - 1, 0)) * s->interval;
        return &l;
    }
    return nullptr;
}

void RegionWidget::PaintSeries(QPainter& p, const Series& s, const QRectF& P)
{
    const DataSet* d = FindSet(s.set);
    if (!d || d->Size() == 0) return;
    const ChartFrame& ch = panel_.chart;
    const double span = ch.xMax - ch.xMin > 0 ? ch.xMax - ch.xMin : 1.0;
    const double yRange = ch.yMax - ch.yMin != 0 ? ch.yMax - ch.yMin : 1.0;
    const double interval = s.interval > 0 ? s.interval : 1.0;
    const double dx = interval / span * P.width();   // pixels per sample, newest at the right
    const int n = std::min(d->Size(), int(std::ceil(span / interval)) + 2);
    const int channels = d->Count();
    const double yTop = P.top() - 2 * P.height(), yBottom = P.bottom() + 2 * P.height();
    auto yOf = [&](double v) { return std::clamp(P.bottom() - (v - ch.yMin) / yRange * P.height(), yTop, yBottom); };

    struct Look {
        bool shown;
        QColor colour;
        double w;
        Qt::PenStyle style;
        bool halo;
    };
    static std::vector<Look> looks;
    looks.resize(std::size_t(channels));
    for (int c = 0; c < channels; ++c) {
        Look& l = looks[std::size_t(c)];
        const std::size_t k = std::size_t(c);
        l.shown = !(k < s.visible.size() && !s.visible[k]);
        l.colour = PaletteColor(k < s.colours.size() ? s.colours[k] : c);
        l.w = std::max(1.0, (k < s.widths.size() ? s.widths[k] : 1) * ScaleFactor());
        l.style = SeriesStyle(k < s.styles.size() ? s.styles[k] : 0);
        l.halo = NeedsHalo(l.colour);
    }

    if (dx >= 1.0) {
        // Few samples: antialiased lines, drawn as separate square-capped segments (one long
        // wide polyline costs the rasterizer tens of milliseconds).
        static std::vector<QPointF> pts;
        static std::vector<QLineF> segs;
        p.setRenderHint(QPainter::Antialiasing, true);
        for (int c = 0; c < channels; ++c) {
            const Look& l = looks[std::size_t(c)];
            if (!l.shown) continue;
            pts.clear();
            auto flush = [&] {
                if (pts.size() >= 2) {
                    segs.clear();
                    for (std::size_t k = 1; k < pts.size(); ++k) segs.emplace_back(pts[k - 1], pts[k]);
                    if (l.halo) {
                        p.setPen(QPen(QColor(170, 178, 190), l.w + 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
                        p.drawLines(segs.data(), int(segs.size()));
                    }
                    if (l.style == Qt::SolidLine) {
                        p.setPen(QPen(l.colour, l.w, l.style, Qt::SquareCap, Qt::BevelJoin));
                        p.drawLines(segs.data(), int(segs.size()));
                    } else {   // dashes need one continuous pattern along the line
                        p.setPen(QPen(l.colour, l.w, l.style, Qt::FlatCap, Qt::BevelJoin));
                        p.drawPolyline(pts.data(), int(pts.size()));
                    }
                } else if (pts.size() == 1) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(l.colour);
                    p.drawEllipse(pts[0], l.w / 2 + 0.5, l.w / 2 + 0.5);
                    p.setBrush(Qt::NoBrush);
                }
                pts.clear();
            };
            for (int k = 0; k < n; ++k) {
                const double v = d->Record(k)[c];
                if (!std::isfinite(v)) {
                    flush();
                    continue;
                }
                pts.emplace_back(P.right() - k * dx, yOf(v));
            }
            flush();
        }
        p.setRenderHint(QPainter::Antialiasing, false);
        return;
    }

    // Several samples per pixel column: one pass over the records gives each channel, per
    // column, a vertical bar over its values' range joined to the neighbouring column. The
    // bars are whole-pixel rectangles filled without antialiasing or clip, which is fast.
    struct Acc {
        double lo, hi, oldest, joinY;
        bool any, joined;
    };
    static std::vector<Acc> acc;
    static std::vector<std::vector<QRect>> bars;
    acc.assign(std::size_t(channels), Acc{0, 0, 0, 0, false, false});
    bars.resize(std::size_t(channels));
    for (auto& b : bars) b.clear();
    const QRect inner(QPoint(int(std::ceil(P.left())) + 1, int(std::ceil(P.top())) + 1),
                      QPoint(int(std::floor(P.right())) - 2, int(std::floor(P.bottom())) - 2));
    int col = -1;
    auto close = [&](int c) {
        Acc& a = acc[std::size_t(c)];
        if (!a.any) return;
        const double half = looks[std::size_t(c)].w / 2;
        double y1 = yOf(a.hi), y2 = yOf(a.lo);
        if (a.joined) {   // reach the newer neighbour's oldest value
            y1 = std::min(y1, a.joinY);
            y2 = std::max(y2, a.joinY);
        }
        const int x = int(std::lround(P.right() - col - half));
        const int top = std::max(int(std::lround(y1 - half)), inner.top());
        const int bottom = std::min(int(std::lround(y2 + half)), inner.bottom());
        const int left = std::max(x, inner.left());
        const int right = std::min(x + std::max(1, int(std::lround(2 * half))) - 1, inner.right());
        if (bottom >= top && right >= left) bars[std::size_t(c)].emplace_back(QPoint(left, top), QPoint(right, bottom));
        a.joinY = yOf(a.oldest);
        a.joined = true;
        a.any = false;
    };
    for (int k = 0; k < n; ++k) {
        const double* rec = d->Record(k);
        const int kc = int(k * dx);
        if (kc != col) {
            for (int c = 0; c < channels; ++c) close(c);
            col = kc;
        }
        for (int c = 0; c < channels; ++c) {
            Acc& a = acc[std::size_t(c)];
            const double v = rec[c];
            if (!std::isfinite(v)) {
                close(c);
                a.joined = false;
                continue;
            }
            if (!a.any) {
                a.lo = a.hi = v;
                a.any = true;
            } else {
                a.lo = std::min(a.lo, v);
                a.hi = std::max(a.hi, v);
            }
            a.oldest = v;
        }
    }
    for (int c = 0; c < channels; ++c) close(c);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setClipping(false);
    p.setPen(Qt::NoPen);
    for (int c = 0; c < channels; ++c) {
        const Look& l = looks[std::size_t(c)];
        auto& b = bars[std::size_t(c)];
        if (!l.shown || b.empty()) continue;
        if (l.halo) {
            for (auto& r : b) r.adjust(-1, -1, 1, 1);
            p.setBrush(QColor(170, 178, 190));   // opaque: blended columns are slow
            p.drawRects(b.data(), int(b.size()));
            for (auto& r : b) r.adjust(1, 1, -1, -1);
        }
        p.setBrush(l.colour);
        p.drawRects(b.data(), int(b.size()));
    }
    p.setBrush(Qt::NoBrush);
    p.setClipping(true);
}

double RegionWidget::PaintListBox(QPainter& p, const QRectF& frac, const FontDef& font, const DataSet* d, QRect& R)
{
    R = Snap(Px(frac));
    if (R.width() < 4 || R.height() < 4) return 0.0;
    p.fillRect(R, ChartBackground());
    Bevel(p, R.adjusted(-2, -2, 2, 2), false, QColor(250, 250, 250), QColor(90, 92, 98), 2);
    if (!d) return 0.0;
    const double rowH = double(R.height()) / d->Count();
    QFont f = Font(font);
    if (QFontMetricsF(f).height() > rowH) f.setPixelSize(std::max(5, int(rowH * 0.8)));
    p.setFont(f);
    return rowH;
}

void RegionWidget::PaintValueColumn(QPainter& p, const Readout& r)
{
    // The values come from the readout's own set; the series gives only colours and visibility.
    const Series* s = panel_.FindSeries(r.series);
    const DataSet* d = FindSet(r.set);
    if (!d && s) d = FindSet(s->set);
    QRect R;
    const double rowH = PaintListBox(p, r.frac, r.font, d, R);
    Note(display_test::PaintedItem::kValueColumn, r.id, R.adjusted(-2, -2, 2, 2));   // with its bevel
    if (rowH <= 0.0) return;
    // A legend box drawn over the column's right edge would hide the last digits of the
    // right-aligned values: the values end where the first such box (with its bevel) begins.
    int right = R.right();
    for (const Legend& l : panel_.legends) {
        const QRect L = Snap(Px(l.frac)).adjusted(-2, -2, 2, 2);
        if (L.top() <= R.bottom() && L.bottom() >= R.top() && L.left() > R.left() && L.left() <= R.right() + 2)
            right = std::min(right, L.left() - 1);
    }
    const QFont columnFont = p.font();
    const int n = d->Count();
    for (int c = 0; c < n; ++c) {
        if (s && c < int(s->visible.size()) && !s->visible[std::size_t(c)]) continue;
        const QColor colour = PaletteColor(s && c < int(s->colours.size()) ? s->colours[std::size_t(c)] : c);
        const QRectF row(R.left() + 1, R.top() + c * rowH, right - R.left(), rowH);
        if (NeedsHalo(colour)) p.fillRect(row.adjusted(1, 0.5, -1, -0.5), QColor(200, 208, 220));
        p.setPen(colour);
        const QString t = d->Size() ? FormatValue(d->Value(c), 0, r.decimals) : QString();
        const QRectF text = row.adjusted(2, 0, -3, 0);
        p.setFont(Fit(columnFont, t, text.width(), rowH));
        p.drawText(text, Qt::AlignRight | Qt::AlignVCenter, t);
        NoteText(display_test::PaintedItem::kValueColumn, r.id, R.adjusted(-2, -2, 2, 2), p, text, Qt::AlignRight | Qt::AlignVCenter, t);
    }
}

void RegionWidget::PaintLegend(QPainter& p, const Legend& l)
{
    const Series* s = panel_.FindSeries(l.series);
    const DataSet* d = s ? FindSet(s->set) : nullptr;
    QRect R;
    const double rowH = PaintListBox(p, l.frac, l.font, d, R);
    Note(display_test::PaintedItem::kLegend, l.id, R.adjusted(-2, -2, 2, 2));   // with its bevel
    if (rowH <= 0.0) return;
    const QFont legendFont = p.font();
    const int n = d->Count();
    for (int c = 0; c < n; ++c) {
        const QColor colour = PaletteColor(c < int(s->colours.size()) ? s->colours[std::size_t(c)] : c);
        const QRectF row(R.left() + 1, R.top() + c * rowH, R.width() - 2, rowH);
        const bool hidden = c < int(s->visible.size()) && !s->visible[std::size_t(c)];
        if (NeedsHalo(colour)) p.fillRect(row.adjusted(1, 0.5, -1, -0.5), QColor(200, 208, 220));
        // A short line sample in the series' width, then the name.
        const double w = std::max(1.0, (c < int(s->widths.size()) ? s->widths[std::size_t(c)] : 1) * ScaleFactor());
        const double sample = std::min(row.width() * 0.18, 14.0);
        if (!hidden) p.fillRect(QRectF(row.left() + 2, row.center().y() - w / 2, sample, w), colour);
        p.setPen(hidden ? QColor(110, 110, 110) : colour);
        const QRectF text = row.adjusted(sample + 5, 0, -2, 0);
        const QString shown = DrawFitted(p, legendFont, text, Qt::AlignLeft | Qt::AlignVCenter, d->Label(c));
        NoteText(display_test::PaintedItem::kLegend, l.id, R.adjusted(-2, -2, 2, 2), p, text, Qt::AlignLeft | Qt::AlignVCenter, shown);
    }
}

void RegionWidget::PaintReadout(QPainter& p, const Readout& r)
{
    const DataSet* d = FindSet(r.set);
    const ReadoutLook look = LookOf(r.style, r.cls);
    const QString text = d && d->Size() > 0 ? FormatValue(d->Value(r.index), r.width, r.decimals)
                                            : FormatValue(0.0, r.width, r.decimals);
    const QRectF RF = Px(r.frac);
    const bool point = RF.width() <= 1.0 || RF.height() <= 1.0;
    QFont f = Font(r.font);
    if (r.frame == 0 && point) {
        p.setFont(f);
        p.setPen(look.text);
        p.drawText(QPointF(RF.left(), RF.top() + QFontMetricsF(f).ascent()), text);
        if (record_) {
            const QFontMetricsF fm(f);
            const QRectF extent(RF.left(), RF.top(), fm.horizontalAdvance(text), fm.height());
            NoteText(display_test::PaintedItem::kReadout, r.id, extent, p, extent, Qt::AlignLeft | Qt::AlignTop, text);
        }
        return;
    }
    const QRect R = Snap(RF);
    if (R.width() < 3 || R.height() < 3) return;
    const bool boxed = r.frame != 0;
    if (boxed) {
        p.fillRect(R, look.fill);
        Bevel(p, R, false, QColor(255, 255, 255), QColor(96, 98, 104), R.height() >= 18 ? 2 : 1);
    } else {
        p.fillRect(R, look.fill);
        p.setPen(QPen(QColor(120, 122, 128), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(R.adjusted(0, 0, -1, -1));
    }
    const double pad = boxed ? 3.0 : 2.0;
    // Fit the field's full width in characters, not just the current text (cached per size).
    const int chars = std::max(r.width, int(text.size()));
    if (r.fitFor != R.size() || r.fitChars != chars) {
        r.fitted = Fit(f, QString(chars, QLatin1Char('8')), R.width() - 2 * pad, R.height() - 2);
        r.fitFor = R.size();
        r.fitChars = chars;
    }
    p.setFont(r.fitted);
    p.setPen(look.text);
    p.drawText(QRectF(R).adjusted(pad, 0, -pad, 0), Qt::AlignRight | Qt::AlignVCenter, text);
    NoteText(display_test::PaintedItem::kReadout, r.id, R, p, QRectF(R).adjusted(pad, 0, -pad, 0),
             Qt::AlignRight | Qt::AlignVCenter, text);
}

QRect RegionWidget::SwitchCell(const Control& c, int position) const
{
    QRect cell = Snap(PositionRect(c, position)).adjusted(1, 1, -1, -1);
    if (c.layout == 1 && position > 0) cell.adjust(1, 0, 0, 0);
    if (c.layout != 1 && position > 0) cell.adjust(0, 1, 0, 0);
    return cell;
}

namespace {
// A selected switch position in a cell below that height keeps its room for the label: its
// rim and colour mark it, without a notch, and its label is not set in bold, which at such
// sizes runs together.
constexpr int kMarkedCellHeight = 14;
// The notch marking a selected switch position: its size in a cell, and whether the cell has
// room for it beside a label.
int NotchSize(const QRect& cell) { return std::max(3, std::min(cell.height(), cell.width()) / 5); }
bool HasNotch(const QRect& cell) { return cell.height() >= kMarkedCellHeight && cell.width() > 3 * NotchSize(cell) + 20; }
// The bevel of a face that high.
int BevelWidth(const QRect& face, bool isSwitch) { return face.height() >= (isSwitch ? 20 : 22) ? 2 : 1; }

// label with its words on two lines, broken at the space that makes the longer line shortest;
// empty without a space.
QString TwoLines(const QString& label)
{
    const QString text = label.simplified();
    int best = -1, bestLonger = 0;
    for (int i = text.indexOf(QLatin1Char(' ')); i >= 0; i = text.indexOf(QLatin1Char(' '), i + 1)) {
        const int longer = std::max(i, int(text.size()) - i - 1);
        if (best < 0 || longer < bestLonger) best = i, bestLonger = longer;
    }
    if (best < 0) return {};
    return text.left(best) + QLatin1Char('\n') + text.mid(best + 1);
}
}  // namespace

QRectF RegionWidget::LabelBox(const Control& c, int position) const
{
    // Inside the face, one pixel short at the right (and bottom) where a pressed button or a
    // selected switch position shifts its label.
    if (c.kind != ControlKind::Switch) return QRectF(Snap(ControlRect(c))).adjusted(3, 1, -4, -1);
    // Its lines' full height within the cell: letters and digits keep clear of the bevel.
    const QRect cell = SwitchCell(c, position);
    QRectF box = QRectF(cell).adjusted(3, 0, -3, 0);
    if (position == c.position) {
        box.adjust(0, 0, -1, -1);
        // Past the notch, which is drawn from two pixels inside the bevel.
        if (HasNotch(cell)) box.setLeft(std::max(box.left(), double(cell.left() + BevelWidth(cell, true) + 3 + NotchSize(cell))));
    }
    return box;
}

RegionWidget::LabelLayout RegionWidget::LabelFit(const Control& c, int position) const
{
    const QString& label = c.kind == ControlKind::Switch ? c.labels[std::size_t(position)] : c.label;
    QFont f = Font(c.font);
    // The selected position of a switch reads in bold, where its cell is not small.
    if (c.kind == ControlKind::Switch && position == c.position && SwitchCell(c, position).height() >= kMarkedCellHeight)
        f.setBold(true);
    LabelLayout out{LabelBox(c, position), f, label};
    const QRectF& box = out.box;
    if (label.isEmpty() || box.width() < 1 || box.height() < 1) return out;
    const QRect face = c.kind == ControlKind::Switch ? SwitchCell(c, position) : Snap(ControlRect(c));
    const bool rim = c.kind == ControlKind::Switch && position == c.position;
    QString key = label + QLatin1Char('|') + f.key() + QLatin1Char('|');
    for (const double v : {double(c.font.points), box.x(), box.y(), box.width(), box.height(), double(face.x()),
                           double(face.y()), double(face.width()), double(face.height()), double(int(c.kind) * 2 + rim)})
        key += QString::number(v) + QLatin1Char(',');
    if (const auto it = labelFits_.constFind(key); it != labelFits_.constEnd()) return *it;
    if (labelFits_.size() > 4096) labelFits_.clear();
    out = LabelFitUncached(c, f, out, face, rim);
    labelFits_.insert(key, out);
    return out;
}

RegionWidget::LabelLayout RegionWidget::LabelFitUncached(const Control& c, QFont f, LabelLayout out, const QRect& face,
                                                         bool rim) const
{
    const QString label = out.text;
    const QRectF& box = out.box;
    // Faces below 8 points were chosen to squeeze a label into a small control; where the
    // control has room they read as specks, so such a label grows toward filling the control
    // (to at most twice its face, so a roomy control keeps a label, not a banner) and the fit
    // below brings it down to what the control holds.
    if (c.font.points < kGrowLabelsBelowPoints)
        f.setPixelSize(std::max(f.pixelSize(), std::min(int(box.height()), 2 * f.pixelSize())));
    // The largest size among one line and two, in the face's own width, then condensed where
    // that stays below reading size. Ties keep one line and the own width. A pixel of the
    // width is kept for the text's placement on whole pixels.
    const double w = box.width() - 1, h = box.height();
    // Two lines keep inside the bevel (and a selected position's rim) as well.
    const double h2 = std::min(h, double(face.height() - 2 * (BevelWidth(face, c.kind == ControlKind::Switch) + (rim ? 1 : 0)) - 1));
    const QString twoLines = TwoLines(label);
    int bestPx = 0;
    for (int stretch : {100, 85, 70}) {
        for (const QString& text : {label, twoLines}) {
            if (text.isEmpty()) continue;
            QFont g = f;
            if (stretch != 100) g.setStretch(stretch);
            const bool stacked = text != label;
            g = Fit(g, text, w, stacked ? h2 : h);
            const QSizeF size = TextSize(QFontMetricsF(g), text);
            const bool fits = size.width() <= w && (!stacked || size.height() <= h2);
            if (fits && g.pixelSize() > bestPx) bestPx = g.pixelSize(), out.font = g, out.text = text;
        }
        if (bestPx >= kMinReadablePx) break;
    }
    if (bestPx == 0) {
        // Not even the smallest size fits: the one line at that size, condensed to the width.
        QFont g = Fit(f, label, w, h);
        const double needed = QFontMetricsF(g).horizontalAdvance(label);
        g.setStretch(std::clamp(int(std::floor(100.0 * w / std::max(1.0, needed))), 1, 100));
        while (g.stretch() > 1 && QFontMetricsF(g).horizontalAdvance(label) > w) g.setStretch(g.stretch() - 1);
        out.font = g;
        out.text = label;
    }
    return out;
}

void RegionWidget::PaintButton(QPainter& p, const Control& c)
{
    const QRect R = Snap(ControlRect(c));
    if (R.width() < 3 || R.height() < 3) return;
    const QColor face = FromRef(c.colours[0]);
    const bool down = c.pressed;
    if (c.lamp) {
        // A lamp behind a dark bezel: the colour glows, pressed sinks it in.
        p.setRenderHint(QPainter::Antialiasing, true);
        const double rad = std::min(R.width(), R.height()) * 0.22;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(48, 50, 56));
        p.drawRoundedRect(QRectF(R), rad, rad);
        const QRectF in = QRectF(R).adjusted(2.5, 2.5, -2.5, -2.5);
        QRadialGradient g(in.center(), std::max(in.width(), in.height()) * 0.65);
        g.setColorAt(0.0, face.lighter(down ? 115 : 140));
        g.setColorAt(0.55, face);
        g.setColorAt(1.0, face.darker(down ? 150 : 125));
        p.setBrush(g);
        p.drawRoundedRect(in, rad * 0.8, rad * 0.8);
        if (down) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(0, 0, 0, 110), 2));
            p.drawRoundedRect(in.adjusted(1, 1, -1, -1), rad * 0.7, rad * 0.7);
        }
        p.setRenderHint(QPainter::Antialiasing, false);
    } else {
        p.fillRect(R, QColor(30, 30, 34));
        const QRect in = R.adjusted(1, 1, -1, -1);
        QLinearGradient g(in.topLeft(), in.bottomLeft());
        g.setColorAt(0, down ? face.darker(118) : face.lighter(112));
        g.setColorAt(1, down ? face.darker(104) : face.darker(106));
        p.fillRect(in, g);
        const int t = in.height() >= 22 ? 2 : 1;
        Bevel(p, in, !down, face.lighter(165).lighter(110), face.darker(190), t);
    }
    if (c.label.isEmpty()) return;
    const LabelLayout label = LabelFit(c, 0);
    const QRectF tr = label.box.translated(down ? 1 : 0, down ? 1 : 0);
    p.setFont(label.font);
    p.setPen(TextOn(face));
    p.drawText(tr, Qt::AlignCenter, label.text);
    NoteText(display_test::PaintedItem::kLabel, c.id, label.box.adjusted(0, 0, 1, 1), p, tr, Qt::AlignCenter, label.text);
}

void RegionWidget::PaintSwitch(QPainter& p, const Control& c)
{
    const QRect R = Snap(ControlRect(c));
    if (R.width() < 3 || R.height() < 3) return;
    p.fillRect(R, QColor(30, 30, 34));
    for (int k = 0; k < c.positions; ++k) {
        const QRect cell = SwitchCell(c, k);
        if (cell.width() < 2 || cell.height() < 2) continue;
        const QColor face = FromRef(c.colours[std::size_t(k)]);
        const bool sel = k == c.position;
        QLinearGradient g(cell.topLeft(), cell.bottomLeft());
        g.setColorAt(0, sel ? face.darker(112) : face.lighter(110));
        g.setColorAt(1, sel ? face : face.darker(106));
        p.fillRect(cell, g);
        const int t = cell.height() >= 20 ? 2 : 1;
        Bevel(p, cell, !sel, face.lighter(170), face.darker(200), t);
        if (sel) {
            // The selected position: sunk, with a dark rim and a marker notch.
            p.setPen(QPen(QColor(20, 20, 24), 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(cell.adjusted(t, t, -t - 1, -t - 1));
            const int m = NotchSize(cell);
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(20, 20, 24));
            const QPointF a(cell.left() + t + 2, cell.center().y() + 0.5);
            const QPointF poly[3] = {QPointF(a.x(), a.y() - m), QPointF(a.x() + m, a.y()), QPointF(a.x(), a.y() + m)};
            if (HasNotch(cell)) p.drawPolygon(poly, 3);
            p.setRenderHint(QPainter::Antialiasing, false);
        }
        if (c.labels[std::size_t(k)].isEmpty()) continue;
        const LabelLayout label = LabelFit(c, k);
        const QRectF tr = label.box.translated(sel ? 1 : 0, sel ? 1 : 0);
        p.setFont(label.font);
        p.setPen(TextOn(face));
        p.drawText(tr, Qt::AlignCenter, label.text);
        // The room the label has: its box, shifted as the position sinks.
        NoteText(display_test::PaintedItem::kLabel, c.id, sel ? label.box.adjusted(0, 0, 1, 1) : label.box, p, tr,
                 Qt::AlignCenter, label.text);
    }
}

void RegionWidget::PaintSlider(QPainter& p, const Control& c)
{
    const QRect R = Snap(ControlRect(c));
    if (R.width() < 3 || R.height() < 3) return;
    const bool horiz = c.Horizontal(width(), height());
    const QColor colour = FromRef(c.colours[0]);
    // Body.
    p.fillRect(R, QColor(222, 224, 218));
    Bevel(p, R, false, QColor(255, 255, 255), QColor(120, 122, 126), 1);
    const QRectF th = ThumbRect(c);
    const double thick = std::max(3.0, (horiz ? R.height() : R.width()) * 0.24);
    QRectF track;
    if (horiz) track = QRectF(R.left() + th.width() / 2, R.center().y() - thick / 2, R.width() - th.width(), thick);
    else track = QRectF(R.center().x() - thick / 2, R.top() + th.height() / 2, thick, R.height() - th.height());
    // Ticks at the divisions.
    const double range = std::abs(c.end2 - c.end1);
    if (c.divisions > 0 && range > 0 && range / c.divisions <= 60) {
        const int n = int(std::floor(range / c.divisions + 1e-9));
        const double len = horiz ? track.width() : track.height();
        if (n > 0 && len / n >= 4) {
            p.setPen(QColor(110, 112, 118));
            for (int k = 0; k <= n; ++k) {
                const double at = k * c.divisions / range * len;
                if (horiz) {
                    const double x = std::round(track.left() + at) + 0.5;
                    p.drawLine(QPointF(x, R.bottom() - 1), QPointF(x, R.bottom() - std::max(2.0, R.height() * 0.18)));
                } else {
                    const double y = std::round(track.top() + at) + 0.5;
                    p.drawLine(QPointF(R.right() - 1, y), QPointF(R.right() - std::max(2.0, R.width() * 0.18), y));
                }
            }
        }
    }
    // Groove, filled in the slider colour from the low end to the thumb.
    const QRect groove = Snap(track);
    p.fillRect(groove, QColor(44, 46, 52));
    const double t = SliderFraction(c.end1, c.end2, c.value);
    const bool lowAtEnd1 = c.end1 <= c.end2;
    QRectF fill;
    if (horiz) {
        const double x = track.left() + t * track.width();
        fill = lowAtEnd1 ? QRectF(track.left(), track.top(), x - track.left(), track.height())
                         : QRectF(x, track.top(), track.right() - x, track.height());
    } else {
        const double y = track.top() + t * track.height();
        fill = lowAtEnd1 ? QRectF(track.left(), track.top(), track.width(), y - track.top())
                         : QRectF(track.left(), y, track.width(), track.bottom() - y);
    }
    p.fillRect(fill.adjusted(1, 1, -1, -1), colour);
    Bevel(p, groove, false, QColor(250, 250, 250), QColor(20, 20, 22), 1);
    // Thumb.
    const QRect T = Snap(th);
    p.fillRect(T, QColor(28, 28, 32));
    const QRect ti = T.adjusted(1, 1, -1, -1);
    QLinearGradient g(ti.topLeft(), horiz ? ti.bottomLeft() : ti.topRight());
    g.setColorAt(0, QColor(246, 246, 242));
    g.setColorAt(1, QColor(196, 198, 194));
    p.fillRect(ti, g);
    Bevel(p, ti, !(dragging_ && activeId_ == c.id), QColor(255, 255, 255), QColor(110, 112, 116), 1);
    // Grip in the slider colour.
    if (horiz) p.fillRect(QRectF(th.center().x() - 1.5, th.top() + 3, 3, th.height() - 6), colour.darker(125));
    else p.fillRect(QRectF(th.left() + 3, th.center().y() - 1.5, th.width() - 6, 3), colour.darker(125));
    if (dragging_ && activeId_ == c.id) {
        // The value beside the thumb while it is dragged.
        const QString text = FormatValue(c.value, 0, c.resolution > 0 && c.resolution < 1
                                                         ? std::min(6, int(std::ceil(-std::log10(c.resolution) - 1e-9)))
                                                         : 0);
        QFont f = Font(FontDef{QStringLiteral("Arial"), 9, true});
        p.setFont(f);
        const QFontMetricsF fm(f);
        QRectF box(0, 0, fm.horizontalAdvance(text) + 8, fm.height() + 2);
        if (horiz) box.moveCenter(QPointF(th.center().x(), R.top() - box.height() / 2 - 2));
        else box.moveCenter(QPointF(R.left() - box.width() / 2 - 2, th.center().y()));
        if (box.top() < 0) box.moveTop(R.bottom() + 2);
        if (box.left() < 0) box.moveLeft(R.right() + 2);
        p.fillRect(box, QColor(255, 255, 225));
        p.setPen(QColor(40, 40, 40));
        p.drawRect(box.adjusted(0, 0, -1, -1));
        p.drawText(box, Qt::AlignCenter, text);
    }
}

}  // namespace kestrel::display
