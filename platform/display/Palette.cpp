/*
 * Holds the 20-entry chart palette and maps any index into it. Converts between QColor and RGB
 * values packed as 0x00BBGGRR. NeedsHalo compares a colour's weighted brightness with that of the
 * fixed chart background.
 */
#include "platform/display/Palette.h"

namespace kestrel::display {

namespace {
const QColor kPalette[kPaletteSize] = {
    {0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},   {170, 0, 0},
    {170, 0, 170},   {170, 85, 0},    {170, 170, 170}, {85, 85, 85},    {85, 85, 255},
    {85, 255, 85},   {85, 255, 255},  {255, 85, 85},   {255, 85, 255},  {255, 255, 85},
    {255, 255, 255}, {255, 150, 0},   {255, 160, 200}, {170, 120, 255}, {0, 220, 150},
};

double Luminance(const QColor& c)
{
    return 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue();
}
}  // namespace

QColor PaletteColor(int index)
{
    int i = index % kPaletteSize;
    // % keeps the sign of the dividend, so -1 % 20 is -1, which this step moves to 19.
    if (i < 0) i += kPaletteSize;
    return kPalette[i];
}

QColor ChartBackground() { return QColor(14, 20, 30); }

bool NeedsHalo(const QColor& c)
{
    // The background's brightness is about 19.3, so any colour under about 89.3 gets a halo; blue
    // (0, 0, 170) is 19.4.
    return Luminance(c) - Luminance(ChartBackground()) < 70.0;
}

QColor ToQColor(unsigned colorref)
{
    return QColor(int(colorref & 0xff), int((colorref >> 8) & 0xff), int((colorref >> 16) & 0xff));
}

unsigned ToColorref(const QColor& c)
{
    return unsigned(c.red()) | (unsigned(c.green()) << 8) | (unsigned(c.blue()) << 16);
}

}  // namespace kestrel::display
