#include "platform/dialogs/DialogUnits.h"

#include <algorithm>
#include <cmath>

#include "platform/display/FontMap.h"

namespace kestrel::dialogs {

namespace {
int X(int dlu) { return static_cast<int>(std::lround(dlu * kPixelsPerDluX)); }
int Y(int dlu) { return static_cast<int>(std::lround(dlu * kPixelsPerDluY)); }
}  // namespace

// Edges are converted, not sizes, so neighbouring controls meet without gaps or overlaps.
QRect DluToPixels(const DlgRect& r)
{
    const int left = X(r.x), top = Y(r.y);
    return QRect(left, top, X(r.x + r.cx) - left, Y(r.y + r.cy) - top);
}

QSize DluToPixels(int cx, int cy) { return QSize(X(cx), Y(cy)); }

double FitScale(QSize natural, QSize available, const QMargins& frame)
{
    if (natural.width() <= 0 || natural.height() <= 0) return 1.0;
    const double sx = double(available.width() - frame.left() - frame.right()) / natural.width();
    const double sy = double(available.height() - frame.top() - frame.bottom()) / natural.height();
    // A degenerate area (none reported) leaves the dialog as laid out.
    const double s = std::min(sx, sy);
    return s > 0.0 ? std::min(1.0, s) : 1.0;
}

QRect ScaleRect(const QRect& r, double scale)
{
    const auto at = [scale](int v) { return static_cast<int>(std::lround(v * scale)); };
    const int left = at(r.left()), top = at(r.top());
    return QRect(left, top, at(r.left() + r.width()) - left, at(r.top() + r.height()) - top);
}

QFont DialogFont()
{
    // 8 points at 96 dpi.
    return display::MapFont(QStringLiteral("Arial"),
                            static_cast<int>(std::lround(8 * display::kPixelsPerPoint)), false);
}

}  // namespace kestrel::dialogs
