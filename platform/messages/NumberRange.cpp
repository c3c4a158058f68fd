#include "platform/messages/NumberRange.h"

#include <QString>
#include <algorithm>

#include "platform/messages/NumberText.h"

namespace kestrel::dialogs {

namespace {
std::string Text(double v) { return QString::number(v, 'g', 15).toStdString(); }

// " from 1 to 86400", " of at least 0 or -99999", or nothing for a field that takes any number.
std::string RangeWords(const NumberRange& range)
{
    const bool low = std::isfinite(range.minimum), high = std::isfinite(range.maximum);
    std::string words;
    if (low && high)
        words = " from " + Text(range.minimum) + " to " + Text(range.maximum);
    else if (low)
        words = " of at least " + Text(range.minimum);
    else if (high)
        words = " of at most " + Text(range.maximum);
    else
        return words;   // any number: a marker adds nothing
    if (!std::isnan(range.marker)) words += " or " + Text(range.marker);
    return words;
}

// " Please use a point ..." where the typed text read with points for its commas is a number.
std::string CommaHint(std::string_view typed, bool whole)
{
    if (typed.find(',') == std::string_view::npos) return {};
    std::string pointed(typed);
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    double v = 0.0;
    int n = 0;
    if (!(whole ? ParseInteger(pointed, &n) : ParseNumber(pointed, &v))) return {};
    const size_t b = pointed.find_first_not_of(" \t"), e = pointed.find_last_not_of(" \t");
    return " Please use a point for the decimal point (\"" + pointed.substr(b, e - b + 1) + "\").";
}
}  // namespace

std::string RefusalMessage(const char* fieldName, const NumberRange& range, bool whole, std::string_view typed)
{
    if (range.endsOnly) {
        std::string either = Text(range.minimum) + " or " + Text(range.maximum);
        if (!std::isnan(range.marker)) either += " or " + Text(range.marker);
        return "Please enter " + either + " for \"" + (fieldName ? fieldName : "") + "\"." + CommaHint(typed, whole);
    }
    return std::string(whole ? "Please enter a whole number" : "Please enter a number") + RangeWords(range) +
           " for \"" + (fieldName ? fieldName : "") + "\"." + CommaHint(typed, whole);
}

}  // namespace kestrel::dialogs
