#pragma once
// Where a value axis puts its grid lines and labels. The application's tick is kept while it
// gives two labels or more and its lines stand a label's height apart; any other range (a user
// typed -100000..100 under a tick of 10, or 0..0.001) gets a round step of its own, 1, 2 or 5
// times a power of ten, counted from 0, as few as the height holds.
//
// A label shows at most six decimals and five significant digits of the larger end (the most
// the chart's gutter holds at a readable size: "-9.9999e8" at 7 px on the page at 1366 x 768),
// so no step is finer than LeastAxisStep; ends that hold fewer than two of its multiples cannot
// get two labels that differ (AxisReadable). Edit chart refuses them; every other road to a
// chart's range raises their top (ReadableAxisTop).
//
//   if (!AxisReadable(lo, hi)) ...                       // refuse the pair
//   hi = ReadableAxisTop(lo, hi);                        // or take a top the labels can tell from lo
//   AxisSteps s = ValueAxisSteps(lo, hi, 0, tick, decimals, pixels, gap);
//   for (double v : s.values) AxisLabelText(v, s.step, s.decimals, shortForm);
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace kestrel::display {

struct AxisSteps {
    std::vector<double> values;   // ascending, within [lo, hi]
    int decimals = 0;             // of their labels
    double step = 0;              // between two of them (0: fewer than two)
};

// Decimals a label prints at most, and significant digits of the larger end it shows at most.
constexpr int kAxisMaxDecimals = 6;
constexpr int kAxisMaxDigits = 5;

// The finest step whose labels still differ and fit: a power of ten, at least 10^-6 and no
// finer than the fifth significant digit of the larger end.
inline double LeastAxisStep(double lo, double hi)
{
    const double big = std::max(std::abs(lo), std::abs(hi));
    const double least = std::pow(10.0, -kAxisMaxDecimals);
    if (!(big > 0) || !std::isfinite(big)) return least;
    return std::max(least, std::pow(10.0, std::floor(std::log10(big)) - (kAxisMaxDigits - 1)));
}

// Whether lo..hi (lo < hi, finite) holds two multiples of its least step: two labels that differ.
inline bool AxisReadable(double lo, double hi)
{
    if (!std::isfinite(lo) || !std::isfinite(hi) || !(hi > lo)) return false;
    const double least = LeastAxisStep(lo, hi);
    return std::floor(hi / least + 1e-9) - std::ceil(lo / least - 1e-9) >= 1;
}

// hi, or where lo..hi (lo <= hi) is not readable the least top above lo that is: lo plus two
// least steps (taken again where the new top reaches a power of ten whose step is coarser).
inline double ReadableAxisTop(double lo, double hi)
{
    if (!std::isfinite(lo) || !std::isfinite(hi) || lo > hi || AxisReadable(lo, hi)) return hi;
    double top = hi;
    for (int k = 0; k < 4 && !AxisReadable(lo, top); ++k) top = lo + 2 * LeastAxisStep(lo, std::max(top, lo));
    return top;
}

namespace axis_detail {

// Values origin + k step within [lo, hi], each from k (no drift); none past `most`. Counted by
// an integer: past 2^53 a double k no longer moves by 1, and ascending values only.
inline std::vector<double> Multiples(double lo, double hi, double origin, double step, double most)
{
    std::vector<double> out;
    if (!(step > 0) || !std::isfinite(step) || !std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(origin) ||
        !((hi - lo) / step <= most))
        return out;
    const double eps = 1e-9 * step;
    const double first = std::ceil((lo - origin - eps) / step);
    const int count = int(std::min(most, 1e6)) + 2;
    for (int i = 0; i < count; ++i) {
        const double v = origin + (first + i) * step;
        if (v > hi + eps) break;
        if (out.empty() || v > out.back()) out.push_back(v);
    }
    return out;
}

// The smallest of 1, 2, 5 times a power of ten that is at least x (x > 0): within two decades.
inline double RoundStepAtLeast(double x)
{
    double p = std::pow(10.0, std::floor(std::log10(x)));
    for (int decade = 0; decade < 2; ++decade, p *= 10.0)
        for (double m : {1.0, 2.0, 5.0})
            if (m * p >= x * (1 - 1e-12)) return m * p;
    return p;
}

// The next smaller round step.
inline double RoundStepBelow(double step)
{
    const double p = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const double m = std::round(step / p);
    return m >= 5 ? 2 * p : m >= 2 ? p : p / 2;
}

// Decimals a multiple of a round step (1, 2 or 5 times 10^p) needs to print exactly: -p.
inline int DecimalsOf(double step)
{
    if (!(step > 0) || !std::isfinite(step)) return 0;
    return std::max(0, -int(std::floor(std::log10(step) + 1e-9)));
}

}  // namespace axis_detail

// lo < hi the axis's ends; origin and tick the application's; pixels the axis's height and
// labelGap the least distance between two labels, in pixels. No step is finer than the ends'
// least step.
inline AxisSteps ValueAxisSteps(double lo, double hi, double origin, double tick, int decimals, double pixels,
                                double labelGap)
{
    using namespace axis_detail;
    AxisSteps out;
    out.decimals = decimals;
    if (!std::isfinite(lo) || !std::isfinite(hi) || !(hi > lo) || !(pixels > 0)) return out;
    const double range = hi - lo;
    if (!std::isfinite(range)) return out;   // ends of opposite signs near the double's limit
    const double least = LeastAxisStep(lo, hi);
    tick = std::abs(tick);
    if (tick >= least * (1 - 1e-9) && std::isfinite(origin) && tick / range * pixels >= labelGap) {
        out.values = Multiples(lo, hi, origin, tick, 400);
        if (out.values.size() >= 2) {
            out.step = tick;
            return out;
        }
    }
    // As many labels as the height holds, at least two, then a round step no finer than that;
    // finer steps, down to the least, while fewer than two labels fall within the range.
    const double labels = std::max(2.0, std::floor(pixels / std::max(labelGap, 1.0)) + 1);
    double step = std::max(RoundStepAtLeast(range / (labels - 1)), least);
    out.values = Multiples(lo, hi, 0.0, step, 400);
    for (int k = 0; k < 64 && out.values.size() < 2 && RoundStepBelow(step) >= least * (1 - 1e-9); ++k) {
        step = RoundStepBelow(step);
        out.values = Multiples(lo, hi, 0.0, step, 400);
    }
    out.decimals = std::clamp(DecimalsOf(step), 0, kAxisMaxDecimals);
    out.step = out.values.size() >= 2 ? step : 0;
    return out;
}

// A label of value v on an axis of the given step: fixed with `decimals` decimals, or, short,
// as a mantissa of the fewest digits that still give v to within a millionth of the step and a
// power of ten ("-1e9", "2.5e8", "9.9995e8"). Either tells any two multiples of the step apart;
// a zero has no sign.
inline std::string AxisLabelText(double v, double step, int decimals, bool shortForm)
{
    if (!std::isfinite(v)) return "----";
    char buf[64];
    if (!shortForm) {
        std::snprintf(buf, sizeof buf, "%.*f", std::clamp(decimals, 0, kAxisMaxDecimals), v);
        std::string s = buf;
        if (s[0] == '-' && s.find_first_of("123456789") == std::string::npos) s.erase(0, 1);
        return s;
    }
    if (std::abs(v) <= std::abs(step) * 1e-6) return "0";
    for (int digits = 0; digits < 16; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*e", digits, v);
        if (std::abs(std::strtod(buf, nullptr) - v) <= std::abs(step) * 1e-6) break;
    }
    const std::string s = buf;
    const std::size_t e = s.find('e');
    std::string mantissa = s.substr(0, e);
    if (mantissa.find('.') != std::string::npos) mantissa.erase(mantissa.find_last_not_of('0') + 1);
    if (mantissa.back() == '.') mantissa.pop_back();
    return mantissa + "e" + std::to_string(std::atoi(s.c_str() + e + 1));
}

}  // namespace kestrel::display
