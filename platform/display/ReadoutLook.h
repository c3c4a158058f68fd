#pragma once
// Look of a numeric readout by its style code and class (from the readout's flag):
// 7 plain value, 10 range, 12 setpoint, 13 limit, 14 measured, 16 entered value,
// 17 value on the picture, 19 flow and derived value. Class 2 (output) and 4 (setpoint)
// override the style's colours; class 1 (measured) keeps them.
#include <QColor>

namespace kestrel::display {

struct ReadoutLook {
    QColor fill;
    QColor text;
};

inline ReadoutLook LookOf(int style, int cls)
{
    if (cls == 2) return {QColor(222, 248, 222), QColor(0, 96, 20)};
    if (cls == 4) return {QColor(255, 248, 200), QColor(160, 20, 0)};
    switch (style) {
    case 10: return {QColor(224, 250, 224), QColor(0, 90, 0)};
    case 12: return {QColor(255, 248, 200), QColor(160, 20, 0)};
    case 13: return {QColor(255, 232, 204), QColor(120, 60, 0)};
    case 14: return {QColor(216, 238, 255), QColor(0, 40, 140)};
    case 16: return {QColor(255, 255, 255), QColor(0, 0, 190)};
    case 17: return {QColor(250, 250, 244), QColor(0, 0, 0)};
    case 19: return {QColor(240, 234, 255), QColor(80, 0, 120)};
    default: return {QColor(255, 255, 255), QColor(0, 0, 0)};
    }
}

}  // namespace kestrel::display
