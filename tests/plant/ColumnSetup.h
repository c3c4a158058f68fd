#pragma once
// A column configured through its value families, as the hybrid adsorption
// application does it, and the reduced-state layout written out for the checks.
#include "plant/Plant_Block.h"

#include <algorithm>
#include <cmath>
#include <vector>

struct ColumnSetup
{
    int N = 2;
    double c = 0.5, k = 0.1;
    double F1 = 0, F2 = 0, F3 = 0, F4 = 0, y1 = 0.5, y3 = 0;
    double Tau = 1e8, Lin = 1, Pmin = 1, Pmax = 5, Phold = 0;
    double P = 2;
    std::vector<double> y = {0.2, 0.2};
    std::vector<double> w = {10, 10};

    void ApplyTo(CPlantBlock& b) const
    {
        const double set[] = {0, double(N), c, k, F1, F2, F3, F4, y1, y3, Tau, Lin, Pmin, Pmax, 0.9, 10, Phold};
        for (int i = 1; i <= 16; ++i)
            b.Set[i] = set[i];
        b.Prop[1] = P;
        for (int i : {5, 6, 7, 8, 9, 10, 11, 12, 16, 17, 18})
            b.Prop[i] = 0;
        for (int i = 1; i <= N; ++i) {
            b.OutStrProp[i][3] = y[std::size_t(i - 1) % y.size()];
            b.OutStrProp[i][4] = w[std::size_t(i - 1) % w.size()];
        }
    }
};

// A nine-cell column in each of the seven modes, with flows the outflow limit leaves alone.
inline ColumnSetup NineCells(int mode)
{
    ColumnSetup s;
    s.N = 9;
    s.c = 0.8;
    s.k = 0.05;
    s.Tau = 40;
    s.P = 3;
    s.y1 = 0.6;
    s.y3 = 0.1;
    s.y = {0.5, 0.45, 0.4, 0.35, 0.3, 0.25, 0.2, 0.15, 0.1};
    s.w = {120, 110, 100, 95, 90, 85, 80, 75, 70};
    switch (mode) {
    case 2: s.F2 = 6; break;
    case 3: s.F1 = 6; break;
    case 4: s.F1 = 8, s.F2 = 5; break;
    case 5: s.F4 = 6; break;
    case 6: s.F3 = 6; break;
    case 7: s.F3 = 8, s.F4 = 5, s.P = 1.2; break;  // near mode 7's point (Gmin): no total turns negative
    default: break;
    }
    return s;
}

// Full-state entry of cell block j, slot s, and of global g.
inline int Cell(int j, int s) { return 11 * j + s; }
inline int Glob(int N, int g) { return 11 * (N + 2) + g; }

// The reduced state z read from the full state x.
inline std::vector<int> ReducedEntries(int N)
{
    std::vector<int> e;
    for (int i = 1; i <= N; ++i) {
        e.push_back(Cell(i, 1));
        e.push_back(Cell(i, 2));
    }
    e.push_back(Glob(N, 1));
    for (int g = 5; g <= 12; ++g)
        e.push_back(Glob(N, g));
    for (int g = 15; g <= 17; ++g)
        e.push_back(Glob(N, g));
    return e;
}

inline cMatrix Reduced(const cMatrix& x, int N)
{
    const std::vector<int> e = ReducedEntries(N);
    cMatrix z(unsigned(e.size()), 1);
    for (std::size_t p = 0; p < e.size(); ++p)
        z.At(unsigned(p + 1)) = x.At(unsigned(e[p]));
    return z;
}

// Largest |a - b| over the largest |b|: a relative difference of whole matrices.
inline double RelativeDifference(const cMatrix& a, const cMatrix& b)
{
    double diff = 0, scale = 0;
    for (unsigned i = 1; i <= b.Rows(); ++i)
        for (unsigned j = 1; j <= b.Cols(); ++j) {
            diff = std::max(diff, std::abs(a.At(i, j) - b.At(i, j)));
            scale = std::max(scale, std::abs(b.At(i, j)));
        }
    return scale > 0 ? diff / scale : diff;
}
