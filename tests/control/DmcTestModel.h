// A small hand-made DMC model for the tests: 2 outputs, inputs 1 and 2 moved,
// input 3 watched, 4 samples of 30 s, 3 fine steps per sample; the table has a
// fourth block that is read and not used. S(i, k, j) is the table itself, for
// checks written from the definitions rather than from the code.
#pragma once

#include "control/DmcModel.h"

#include <vector>

namespace dmctest {

constexpr int kP = 4, kCV = 2, kMV = 2, kDV = 1, kIn = 3, kFine = 3, kBlocks = 4;
constexpr double kT = 30.0;

// kStep[j-1][k-1][i-1]: output k, i samples after a unit step of input j.
inline constexpr double kStep[kBlocks][kCV][kP] = {
    {{0.5, 1.2, 1.6, 1.8}, {-0.2, -0.5, -0.7, -0.8}},
    {{0.1, 0.6, 1.1, 1.3}, {0.9, 1.5, 1.9, 2.0}},
    {{0.3, 0.3, 0.4, 0.4}, {0.0, 0.2, 0.5, 0.6}},
    {{7.0, 7.0, 7.0, 7.0}, {7.0, 7.0, 7.0, 7.0}},
};

// S_i(k, j), S_0 = 0.
inline double S(int i, int k, int j) { return i <= 0 ? 0.0 : kStep[j - 1][k - 1][i - 1]; }

inline const double kWeights[kCV] = {2.0, 0.5};
inline const double kSuppressions[kMV] = {0.3, 0.7};

// Setup, table, histories and model at horizon nM.
inline void BuildSmall(cDmcModel& m, int nM, const double* weights = kWeights, const double* lam = kSuppressions)
{
    m.Setup(kP, kMV, kDV, kCV, kT, kFine, kBlocks);
    for (int i = 1; i <= kP; ++i)
        for (int j = 1; j <= kBlocks; ++j)
            for (int k = 1; k <= kCV; ++k)
                m.mStepData.At(static_cast<unsigned>(i), static_cast<unsigned>((j - 1) * kCV + k)) = S(i, k, j);
    m.nM = nM;
    m.ResetHistories();
    m.BuildModel(weights, lam);
}

// The free response from its definition: a move of age a (history block
// t = nP - a + 1) adds S_min(a+o, nP) - S_a to the output o samples ahead.
inline std::vector<double> FreeResponse(const cDmcModel& m, const double* y)
{
    std::vector<double> out(static_cast<size_t>(kP * kCV));
    for (int o = 1; o <= kP; ++o)
        for (int k = 1; k <= kCV; ++k) {
            double v = y[k - 1];
            for (int t = 1; t <= kP; ++t) {
                const int a = kP - t + 1;
                const int q = a + o < kP ? a + o : kP;
                for (int j = 1; j <= kIn; ++j)
                    v += (S(q, k, j) - S(a, k, j)) * m.mHist.At(static_cast<unsigned>((t - 1) * kIn + j));
            }
            out[static_cast<size_t>((o - 1) * kCV + k - 1)] = v;
        }
    return out;
}

} // namespace dmctest
