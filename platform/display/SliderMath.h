#pragma once
// Slider value arithmetic: end1 is the value at the (x1, y1) end, end2 at the other end;
// either may be the larger (reversed and negative ranges).
#include <algorithm>
#include <cmath>

namespace kestrel::display {

// Position of value along the track from the end1 end, 0..1 (clamped).
inline double SliderFraction(double end1, double end2, double value)
{
    if (end2 == end1 || !std::isfinite(value)) return 0.0;
    return std::clamp((value - end1) / (end2 - end1), 0.0, 1.0);
}

// value clamped into the range and rounded to a multiple of resolution (when positive).
inline double SliderQuantize(double end1, double end2, double resolution, double value)
{
    const double lo = std::min(end1, end2), hi = std::max(end1, end2);
    double v = std::clamp(value, lo, hi);
    if (resolution > 0) {
        v = std::round(v / resolution) * resolution;
        if (v < lo - 1e-12) v += resolution;
        if (v > hi + 1e-12) v -= resolution;
        v = std::clamp(v, lo, hi);
    }
    return v;
}

// One step of delta from value towards end2 (or towards end1).
inline double SliderMove(double end1, double end2, double resolution, double delta, double value,
                         bool towardEnd2)
{
    const double lo = std::min(end1, end2), hi = std::max(end1, end2);
    if (delta <= 0) delta = (hi - lo) / 100.0;
    const double dir = (end2 >= end1) == towardEnd2 ? 1.0 : -1.0;
    return SliderQuantize(end1, end2, resolution, std::clamp(value, lo, hi) + dir * delta);
}

inline double SliderStep(double end1, double end2, double resolution, double value, bool towardEnd2)
{
    return SliderMove(end1, end2, resolution, resolution, value, towardEnd2);
}

inline double SliderPage(double end1, double end2, double resolution, double divisions, double value,
                         bool towardEnd2)
{
    const double d = divisions > 0 ? divisions : std::abs(end2 - end1) / 10.0;
    return SliderMove(end1, end2, resolution, d, value, towardEnd2);
}

}  // namespace kestrel::display
