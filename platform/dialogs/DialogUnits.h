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

namespace kestrel::dialogs {

constexpr double kPixelsPerDluX = 1.5;
constexpr double kPixelsPerDluY = 1.625;

// A rectangle in dialog units: left, top, width, height.
struct DlgRect {
    int x = 0, y = 0, cx = 0, cy = 0;
};

QRect DluToPixels(const DlgRect& r);
QSize DluToPixels(int cx, int cy);
// The templates' own font, Arial 8 (the metric-compatible face where Arial is missing).
QFont DialogFont();

}  // namespace kestrel::dialogs
