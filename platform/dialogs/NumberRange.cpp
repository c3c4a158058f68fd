/*
 * Builds the message shown when a number falls outside a field's range. It names both ends, a
 * marker value when one is set, and the field.
 */
#include "platform/dialogs/NumberRange.h"

#include <QString>

namespace kestrel::dialogs {

namespace {
std::string Text(double v) { return QString::number(v, 'g', 15).toStdString(); }
}  // namespace

std::string OutOfRangeMessage(const char* fieldName, const NumberRange& range, bool whole)
{
    std::string ends = Text(range.minimum) + " to " + Text(range.maximum);
    // A NaN marker means there is no extra value to name.
    if (!std::isnan(range.marker)) ends += " or " + Text(range.marker);
    return std::string(whole ? "Please enter a whole number from " : "Please enter a number from ") + ends +
           " for \"" + (fieldName ? fieldName : "") + "\".";
}

}  // namespace kestrel::dialogs
