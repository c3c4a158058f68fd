#pragma once
// The chart palette that series and legend colour indices refer to: the classic 16-colour
// palette (black, blue, green, cyan, red, magenta, brown, light grey, dark grey, then the bright
// eight) for 0..15 and four more (orange, pink, violet, spring green) for 16..19.
#include <QColor>

namespace kestrel::display {

constexpr int kPaletteSize = 20;
QColor PaletteColor(int index);          // out-of-range indices wrap into 0..19
QColor ChartBackground();                 // plot area, value column and legend background
// True when a colour needs a light under-stroke to stand out on the chart background.
bool NeedsHalo(const QColor& c);
QColor ToQColor(unsigned colorref);       // Windows RGB value 0x00BBGGRR
unsigned ToColorref(const QColor& c);

}  // namespace kestrel::display
