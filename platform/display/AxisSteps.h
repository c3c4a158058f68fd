#pragma once
// Where a value axis puts its grid lines and labels. The application's tick is kept while it
// gives two labels or more and its lines stand a label's height apart; any other range (a user
// typed -100000..100 under a tick of 10, or 0..0.001) gets a round step of its own, 1, 2 or 5
// times a power of ten, counted from 0, as few as the height holds (kAxisMostSteps at most).
//
// A label shows at most six decimals and five significant digits of the larger end (the most
// the chart's gutter holds at a readable size: "-9.9999e8" at 7 px on the page at 1366 x 768),
// so no step is finer than LeastAxisStep; ends that hold fewer than two of its multiples, or
// whose distance is past the largest double, cannot get two labels that differ (AxisReadable).
// For readable ends ValueAxisSteps gives two values or more, whatever the height, the origin and
// the tick; for any ends, only finite values within them.
//
// Edit chart refuses ends that are not readable; ApplyChartEdit leaves the range as it was for
// ends upside down, equal or not finite numbers. The ends an application gives (SetChartBounds,
// CreateTrendChart: its trend range, a RANGE slider) are mended to ones the chart can draw
// (ReadableAxisEnds): an end that is not a finite number keeps the chart's end, ends upside down
// are swapped, and ends closer than the labels tell apart keep their bottom and get the least
// top above it that gives two labels (a top past the largest double: they keep their top and
// get the highest bottom below it).
//
//   if (!AxisReadable(lo, hi)) ...                       // refuse the pair
//   const AxisEnds e = ReadableAxisEnds(lo, hi, {chart.yMin, chart.yMax});   // or mend it
//   AxisSteps s = ValueAxisSteps(e.lo, e.hi, 0, tick, decimals, pixels, gap);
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
// Steps an axis is divided into at most, whatever its height: 401 labels.
constexpr int kAxisMostSteps = 400;

// The finest step whose labels still differ and fit: a power of ten, at least 10^-6 and no
// finer than the fifth significant digit of the larger end.
inline double LeastAxisStep(double lo, double hi)
{
    const double big = std::max(std::abs(lo), std::abs(hi));
    const double least = std::pow(10.0, -kAxisMaxDecimals);
    if (!(big > 0) || !std::isfinite(big)) return least;
    return std::max(least, std::pow(10.0, std::floor(std::log10(big)) - (kAxisMaxDigits - 1)));
}

// Whether lo..hi (lo < hi, finite, their distance too) holds two multiples of its least step:
// two labels that differ. Multiples a billionth of a step off (1.0004 over steps of 0.0001 is
// 10003.999999999998 of them) count as on the step.
inline bool AxisReadable(double lo, double hi)
{
    if (!std::isfinite(lo) || !std::isfinite(hi) || !(hi > lo) || !std::isfinite(hi - lo)) return false;
    const double least = LeastAxisStep(lo, hi);
    return std::floor(hi / least + 1e-9) - std::ceil(lo / least - 1e-9) >= 1;
}

// hi, or where lo..hi (lo <= hi) is not readable the least top above lo that is: lo plus two
// least steps (taken again where the new top reaches a power of ten whose step is coarser). Not
// a finite number where lo is within two steps of the largest double.
inline double ReadableAxisTop(double lo, double hi)
{
    if (!std::isfinite(lo) || !std::isfinite(hi) || lo > hi || AxisReadable(lo, hi)) return hi;
    double top = hi;
    for (int k = 0; k < 4 && !AxisReadable(lo, top); ++k) top = lo + 2 * LeastAxisStep(lo, std::max(top, lo));
    return top;
}

struct AxisEnds {
    double lo, hi;
};

// Readable ends from any pair an application gives, `now` the chart's ends as they stand
// (readable): see the rule above.
inline AxisEnds ReadableAxisEnds(double lo, double hi, AxisEnds now)
{
    if (!std::isfinite(lo)) lo = now.lo;
    if (!std::isfinite(hi)) hi = now.hi;
    if (lo > hi) std::swap(lo, hi);
    if (const double top = ReadableAxisTop(lo, hi); AxisReadable(lo, top)) return {lo, top};
    // Up against the largest double: the same rule mirrored (readability is symmetric about 0).
    if (const double bottom = -ReadableAxisTop(-hi, -lo); AxisReadable(bottom, hi)) return {bottom, hi};
    return now;   // not reached for finite ends
}

namespace axis_detail {

// Values origin + k step within [lo, hi] (k whole), ascending, none alike; none at all where
// more than `most` steps lie between them. The steps are counted from the origin brought within
// a step of 0 (fmod is exact), so an origin far from the ends costs no digits, and walked by an
// integer count fixed before the walk: past 2^53 a double k += 1 stands still. A value within a
// billionth of a step outside an end is that end.
inline std::vector<double> Multiples(double lo, double hi, double origin, double step, int most)
{
    std::vector<double> out;
    if (!(step > 0) || !std::isfinite(step) || !std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(origin) ||
        !(lo <= hi))
        return out;
    const double offset = std::fmod(origin, step);
    const double first = std::ceil((lo - offset) / step - 1e-9), last = std::floor((hi - offset) / step + 1e-9);
    if (!(last - first <= most)) return out;   // also where a count is not a finite number
    const double eps = 1e-9 * step;
    const int count = int(last - first) + 1;
    for (int i = 0; i < count; ++i) {
        double v = offset + (first + i) * step;
        if (v < lo) {
            if (!(lo - v <= eps)) continue;
            v = lo;
        }
        if (v > hi) {
            if (!(v - hi <= eps)) break;
            v = hi;
        }
        if (out.empty() || v > out.back()) out.push_back(v);
    }
    return out;
}

// The smallest of 1, 2, 5 times a power of ten that is at least x (x > 0): within two decades;
// 10^308 at most, the largest a double holds.
inline double RoundStepAtLeast(double x)
{
    double p = std::pow(10.0, std::floor(std::log10(x)));
    for (int decade = 0; decade < 2; ++decade, p *= 10.0)
        for (double m : {1.0, 2.0, 5.0})
            if (m * p >= x * (1 - 1e-12)) return std::min(m * p, 1e308);
    return std::min(p, 1e308);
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
// least step; readable ends get two values or more.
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
        out.values = Multiples(lo, hi, origin, tick, kAxisMostSteps);
        if (out.values.size() >= 2) {
            out.step = tick;
            return out;
        }
    }
    // As many labels as the height holds, at least two and one more than kAxisMostSteps at
    // most, then a round step no finer than that; finer steps, down to the least, while fewer
    // than two labels fall within the range.
    const double gap = labelGap >= 1 ? labelGap : 1.0;
    const double labels = std::clamp(std::floor(pixels / gap) + 1, 2.0, kAxisMostSteps + 1.0);
    double step = std::max(RoundStepAtLeast(range / (labels - 1)), least);
    out.values = Multiples(lo, hi, 0.0, step, kAxisMostSteps);
    for (int k = 0; k < 64 && out.values.size() < 2 && RoundStepBelow(step) >= least * (1 - 1e-9); ++k) {
        step = RoundStepBelow(step);
        out.values = Multiples(lo, hi, 0.0, step, kAxisMostSteps);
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
