#pragma once
// Dialog units: the templates place controls in units of the classic 8-point dialog font,
// whose average character is 6 x 13 pixels at 96 dpi, so one unit is 6/4 = 1.5 pixels across
// and 13/8 = 1.625 pixels down. Qt widget geometry is in device-independent pixels; the
// platform multiplies by the screen's device-pixel ratio, so these factors are not scaled here.
//
//     QRect r = DluToPixels({315, 9, 50, 14});   // the "OK" button of a settings template
//     dialog->setFont(DialogFont());
#include <QFont>
#include <QRect>
#include <QSize>

#include "platform/display/WindowPlacement.h"

namespace kestrel::dialogs {

constexpr double kPixelsPerDluX = 1.5;
constexpr double kPixelsPerDluY = 1.625;

// A rectangle in dialog units: left, top, width, height.
struct DlgRect {
    int x = 0, y = 0, cx = 0, cy = 0;
};

QRect DluToPixels(const DlgRect& r);
QSize DluToPixels(int cx, int cy);
// The window frame a dialog's client area is given on top of it (borders and title bar)
// before the window manager has said what it is.
constexpr QMargins kFrameAllowance = display::kFrameAllowance;
constexpr int kFrameAllowanceX = kFrameAllowance.left() + kFrameAllowance.right();
constexpr int kFrameAllowanceY = kFrameAllowance.top() + kFrameAllowance.bottom();

// The scale at which a dialog whose client area is natural pixels fits, with its frame, into
// a screen's available area: 1 when it fits as laid out, else the largest that fits.
double FitScale(QSize natural, QSize available, const QMargins& frame = kFrameAllowance);
// A rectangle's edges scaled (and rounded), so scaled neighbours still meet.
QRect ScaleRect(const QRect& r, double scale);

// The templates' own font, Arial 8 (the metric-compatible face where Arial is missing).
QFont DialogFont();

}  // namespace kestrel::dialogs
