#pragma once
// Where a value axis puts its grid lines and labels. The application's tick is kept while it
// gives two labels or more and its lines stand a label's height apart; any other range (a user
// typed -100000..100 under a tick of 10, or 0..0.001) gets a round step of its own, 1, 2 or 5
// times a power of ten, counted from 0, as few as the height holds.
#include <algorithm>
#include <cmath>
#include <vector>

namespace kestrel::display {

struct AxisSteps {
    std::vector<double> values;   // ascending, within [lo, hi]
    int decimals = 0;             // of their labels
};

namespace axis_detail {

// Values origin + k step within [lo, hi], each from k (no drift); none past `most`.
inline std::vector<double> Multiples(double lo, double hi, double origin, double step, double most)
{
    std::vector<double> out;
    if (!(step > 0) || !std::isfinite(step) || !std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(origin) ||
        (hi - lo) / step > most)
        return out;
    const double eps = 1e-9 * step;
    for (double k = std::ceil((lo - origin - eps) / step); origin + k * step <= hi + eps; k += 1.0)
        out.push_back(origin + k * step);
    return out;
}

// The smallest of 1, 2, 5 times a power of ten that is at least x (x > 0).
inline double RoundStepAtLeast(double x)
{
    double p = std::pow(10.0, std::floor(std::log10(x)));
    for (;; p *= 10.0)
        for (double m : {1.0, 2.0, 5.0})
            if (m * p >= x * (1 - 1e-12)) return m * p;
}

// The next smaller round step.
inline double RoundStepBelow(double step)
{
    const double p = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const double m = std::round(step / p);
    return m >= 5 ? 2 * p : m >= 2 ? p : p / 2;
}

// Decimals a multiple of a round step (1, 2 or 5 times 10^p) needs to print exactly: -p.
inline int DecimalsOf(double step) { return std::max(0, -int(std::floor(std::log10(step) + 1e-9))); }

}  // namespace axis_detail

// lo < hi the axis's ends; origin and tick the application's; pixels the axis's height and
// labelGap the least distance between two labels, in pixels.
inline AxisSteps ValueAxisSteps(double lo, double hi, double origin, double tick, int decimals, double pixels,
                                double labelGap)
{
    using namespace axis_detail;
    AxisSteps out;
    out.decimals = decimals;
    if (!std::isfinite(lo) || !std::isfinite(hi) || !(hi > lo) || !(pixels > 0)) return out;
    const double range = hi - lo;
    tick = std::abs(tick);
    if (tick > 0 && std::isfinite(origin) && tick / range * pixels >= labelGap) {
        out.values = Multiples(lo, hi, origin, tick, 400);
        if (out.values.size() >= 2) return out;
    }
    // As many labels as the height holds, at least two, then a round step no finer than that.
    const double labels = std::max(2.0, std::floor(pixels / std::max(labelGap, 1.0)) + 1);
    double step = RoundStepAtLeast(range / (labels - 1));
    out.values = Multiples(lo, hi, 0.0, step, 400);
    while (out.values.size() < 2 && step > range * 1e-6) {
        step = RoundStepBelow(step);
        out.values = Multiples(lo, hi, 0.0, step, 400);
    }
    out.decimals = std::clamp(DecimalsOf(step), 0, 6);
    return out;
}

}  // namespace kestrel::display
