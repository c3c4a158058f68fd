#pragma once
// The range within which a typed number makes sense, and the ranges of the kinds of value the
// SETTINGS dialogs hold. A field's range is written beside the field in its dialog's table; a
// number typed outside it is refused as a non-number is: one message naming the field and its
// range, the value kept. A value the field was given and the user did not touch is given back
// even when it lies outside (a state the program moved there is not the user's to refuse).
// A non-number (an empty field, an overflow such as "1e999") is refused with the very same
// message: whatever was wrong with the text, the user is told what the field takes.
//
//     {214, Edit(338, 284), &x.dT, "Interval [s]:", range::kPeriod}
//     {163, Edit(343, 239), &x.dL1Max, "L1 max", range::Limit(0.0, x.dL1Span)}
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace kestrel::dialogs {

struct NumberRange {
    double minimum = -std::numeric_limits<double>::infinity();
    double maximum = std::numeric_limits<double>::infinity();
    // One value outside the ends that is taken as well (the plant elements' "undefined" mark); NaN: none.
    double marker = std::numeric_limits<double>::quiet_NaN();
    // Only the two ends are taken, nothing between (a solenoid line: shut or its full flow).
    bool endsOnly = false;

    constexpr bool Contains(double v) const
    {
        return (endsOnly ? v == minimum || v == maximum : v >= minimum && v <= maximum) || v == marker;
    }
    // Both ends finite and in order.
    bool IsBounded() const { return std::isfinite(minimum) && std::isfinite(maximum) && minimum <= maximum; }
};

// The one message refusing what was typed into a field, a non-number and a number outside the
// range alike: "Please enter a number from 1 to 86400 for "Interval [s]:"." With a marker:
// "... from 0 to 1 or -99999 for ..."; whole: "Please enter a whole number from ..."; one end
// open: "... a number of at least 0 for ..." ("of at most"); no range: "Please enter a number
// for "Tag"."; the two ends only: "Please enter 0 or 10 for "FlowSP 10401".". Where the text typed holds a comma that a point would make a number of the
// field's kind ("1,5"), it adds " Please use a point for the decimal point ("1.5")."
std::string RefusalMessage(const char* fieldName, const NumberRange& range, bool whole = false,
                           std::string_view typed = {});

// The kinds of settings value. Generous enough for every legitimate use; their job is to keep
// out numbers that no plant or controller can carry (infinities a step away, a frozen clock).
namespace range {
// A sample period in seconds: at least 1 s (0 would stop the program), at most a day.
inline constexpr NumberRange kPeriod{1.0, 86400.0};
// A weight or move suppression of a controller: never negative.
inline constexpr NumberRange kWeight{0.0, 1e6};
inline constexpr NumberRange kFraction{0.0, 1.0};
// A 0/1 flag: any other number typed is refused.
inline constexpr NumberRange kFlag{0.0, 1.0};
// Half-width of a ratio band, per cent of the nominal ratio.
inline constexpr NumberRange kBandPercent{0.0, 1000.0};
// A PID gain, either sign.
inline constexpr NumberRange kGain{-1e4, 1e4};
// A PID integral or derivative time in seconds (Ti = 0: no integral action).
inline constexpr NumberRange kPidTime{0.0, 86400.0};
// A horizon or step count.
inline constexpr NumberRange kCount{1.0, 100.0};

// A limit of a variable that moves within lo..hi: anywhere in a band of ten spans around it.
constexpr NumberRange Limit(double lo, double hi) { return {lo - 10.0 * (hi - lo), hi + 10.0 * (hi - lo)}; }
// The largest move per sample of a variable of the given span: 0 up to ten spans.
constexpr NumberRange Move(double span) { return {0.0, 10.0 * span}; }
// A step-response coefficient of an output of the given span: at most ten spans either way.
constexpr NumberRange Coefficient(double span) { return {-10.0 * span, 10.0 * span}; }
}  // namespace range

}  // namespace kestrel::dialogs
