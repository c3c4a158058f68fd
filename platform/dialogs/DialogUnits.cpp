#include "platform/dialogs/DialogUnits.h"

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

QFont DialogFont()
{
    // 8 points at 96 dpi.
    return display::MapFont(QStringLiteral("Arial"),
                            static_cast<int>(std::lround(8 * display::kPixelsPerPoint)), false);
}

}  // namespace kestrel::dialogs
