#pragma once
// Font faces of the panels: "Arial" (and the other common Windows sans faces) map to the
// metric-compatible Liberation Sans, so texts keep the widths they were laid out for.
#include <QFont>
#include <QString>

namespace kestrel::display {

QFont MapFont(const QString& face, int pixelSize, bool bold);

// Reference page size the panels' point sizes and line widths are given for.
constexpr double kReferenceWidth = 1824.0;
constexpr double kReferenceHeight = 1026.0;
// Pixels per point at the reference size (96 dpi).
constexpr double kPixelsPerPoint = 96.0 / 72.0;
// Button and switch labels in a face below this size grow toward filling their control.
constexpr int kGrowLabelsBelowPoints = 8;

}  // namespace kestrel::display
