// The constrained DMC move: the unconstrained move against its closed form,
// worked cases, the variants, failures that must give "no solution", and the
// LP's optimum against lp_solve on an LP written here from the limits' meaning.
#include "DmcTestModel.h"

#include "numerics/LpSolve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

using namespace dmctest;

unsigned U(int v) { return static_cast<unsigned>(v); }

// Solves a x = b by Gaussian elimination with partial pivoting.
std::vector<double> Solve(std::vector<std::vector<double>> a, std::vector<double> b)
{
    const size_t n = b.size();
    for (size_t c = 0; c < n; ++c) {
        size_t p = c;
        for (size_t r = c + 1; r < n; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c]))
                p = r;
        std::swap(a[c], a[p]);
        std::swap(b[c], b[p]);
        for (size_t r = c + 1; r < n; ++r) {
            const double f = a[r][c] / a[c][c];
            for (size_t k = c; k < n; ++k)
                a[r][k] -= f * a[c][k];
            b[r] -= f * b[c];
        }
    }
    std::vector<double> x(n);
    for (size_t c = n; c-- > 0;) {
        double s = b[c];
        for (size_t k = c + 1; k < n; ++k)
            s -= a[c][k] * x[k];
        x[c] = s / a[c][c];
    }
    return x;
}

// Predicted output (o, k) per unit of move (t, j): S_{o-t+1}(k, j) for o >= t.
double Effect(int o, int k, int t, int j) { return o >= t ? S(o - t + 1, k, j) : 0.0; }

struct Limits
{
    double u[2] = {50, 20};
    double umin[2] = {-1e4, -1e4}, umax[2] = {1e4, 1e4}, dumax[2] = {1e4, 1e4};
    double ymin[2] = {-1e4, -1e4}, ymax[2] = {1e4, 1e4};
    double u0[2] = {50, 20};
    double tolerance = 100.0;
};

// The small model with a history of a few moves, outputs and setpoints, and limits.
void Prepare(cDmcModel& m, int nM, const Limits& l, const double* y, const double* ysp, bool history = true)
{
    BuildSmall(m, nM);
    double u[3] = {l.u[0], l.u[1], 5.0};
    m.StartMoves(u);
    if (history) {
        const double moves[3][3] = {{1.0, -0.5, 2.0}, {0.0, 0.7, -1.0}, {-0.3, 0.2, 0.1}};
        for (const auto& d : moves) {
            for (int i = 0; i < 3; ++i)
                u[i] += d[i];
            m.PushCoarseMoves(u);
        }
        // The MVs now stand where the limits say.
        u[0] = l.u[0];
        u[1] = l.u[1];
        m.PushCoarseMoves(u);
    }
    m.InitCost(l.u0);
    m.FillOutputs(y, ysp);
    m.FillMoveLimits(l.u, l.umin, l.umax, l.dumax);
    m.FillOutputLimits(l.ymin, l.ymax);
    m.FillRatio(l.u0, l.tolerance);
}

// The unconstrained move is -(A'QA + R)^-1 A'Q (free response - setpoints),
// solved here without the model's inverse; wide limits leave it alone (0 %).
TEST(ConstrainedDmc, UnconstrainedMoveIsTheLeastSquaresMove)
{
    for (int nM : {1, 2, 3})
        for (bool lpOff : {true, false}) {
            SCOPED_TRACE(testing::Message() << "nM " << nM << (lpOff ? " LP off" : " LP on"));
            cDmcModel m;
            const double y[2] = {1.5, -0.5}, ysp[2] = {2.5, 1.0};
            Prepare(m, nM, Limits{}, y, ysp);
            m.bLpOff = lpOff;
            m.bNoSolution = true;
            ASSERT_TRUE(m.ConstrainedDMC(kDmcFull));
            EXPECT_FALSE(m.bNoSolution);

            const std::vector<double> yfree = FreeResponse(m, y);
            const int n = nM * kMV;
            std::vector<std::vector<double>> h(U(n), std::vector<double>(U(n), 0.0));
            std::vector<double> rhs(U(n), 0.0);
            for (int a = 0; a < n; ++a) {
                const int ta = a / kMV + 1, ja = a % kMV + 1;
                for (int o = 1; o <= kP; ++o)
                    for (int k = 1; k <= kCV; ++k) {
                        const double wa = kWeights[k - 1] * Effect(o, k, ta, ja);
                        rhs[U(a)] += wa * (yfree[U((o - 1) * kCV + k - 1)] - ysp[k - 1]);
                        for (int b = 0; b < n; ++b)
                            h[U(a)][U(b)] += wa * Effect(o, k, b / kMV + 1, b % kMV + 1);
                    }
                h[U(a)][U(a)] += kSuppressions[a % kMV];
            }
            const std::vector<double> du = Solve(h, rhs);
            for (int a = 0; a < n; ++a)
                EXPECT_NEAR(m.mDU.At(U(a + 1)), -du[U(a)], 1e-10) << a;
            for (int j = 1; j <= kMV; ++j)
                EXPECT_EQ(m.mDULP.At(U(j)), m.mDU.At(U(j)));
            m.NoteLpCorrection(Limits{}.u0);
            EXPECT_EQ(m.dLpCorrection, 0.0);
            EXPECT_FALSE(m.bLpCorrected);
        }
}

// One MV, one output, S_1 = 1, nP = nM = 1, no suppression: the unconstrained
// move is the whole setpoint error. The slim LP's rows, after their flips, in the
// solver's order are MV-lower, move-lower, output-lower, output-upper (<=) and
// MV-upper, move-upper (>=); a pair of zero slacks names the active index.
struct WorkedCase
{
    const char* name;
    double ysp, umin, umax, dumax;
    double move;
    int active;
};

void PrepareOneByOne(cDmcModel& m, double ysp, double umin, double umax, double dumax)
{
    m.Setup(1, 1, 0, 1, 60.0, 10);
    m.mStepData.At(1, 1) = 1.0;
    m.ResetHistories();
    const double w = 1.0, lam = 0.0, u = 50.0, y = 0.0, ylo = -1000.0, yhi = 1000.0;
    m.BuildModel(&w, &lam);
    m.InitCost(&u);
    m.FillOutputs(&y, &ysp);
    m.FillMoveLimits(&u, &umin, &umax, &dumax);
    m.FillOutputLimits(&ylo, &yhi);
}

TEST(ConstrainedDmc, WorkedCases)
{
    const std::vector<WorkedCase> cases = {
        {"wide open", 100.0, 0.0, 1000.0, 1000.0, 100.0, 0},
        {"stops at the MV's upper limit", 100.0, 0.0, 55.0, 10.0, 5.0, 0},
        {"MV limit and ramp both bind", 100.0, 0.0, 55.0, 5.0, 5.0, 3},
        {"ramp cuts a rise", 100.0, 0.0, 1000.0, 7.5, 7.5, 0},
        {"ramp cuts a fall", -100.0, 0.0, 1000.0, 7.5, -7.5, 0},
        {"stops at the MV's lower limit", -100.0, 20.0, 1000.0, 1000.0, -30.0, 0},
    };
    for (const WorkedCase& c : cases) {
        SCOPED_TRACE(c.name);
        cDmcModel m;
        PrepareOneByOne(m, c.ysp, c.umin, c.umax, c.dumax);
        const double u = 50.0;
        m.nLpActiveIndex = 9;
        ASSERT_TRUE(m.ConstrainedDMC(kDmcSlimBlend));
        EXPECT_DOUBLE_EQ(m.mDU.At(1), c.ysp);
        EXPECT_DOUBLE_EQ(m.mDULP.At(1), c.move);
        EXPECT_EQ(m.nLpActiveIndex, c.active);
        m.NoteLpCorrection(&u);
        EXPECT_DOUBLE_EQ(m.dLpCorrection, 100.0 * std::fabs(c.move - c.ysp) / u);
        EXPECT_EQ(m.bLpCorrected, c.move != c.ysp);
    }
}

// MED and OSP: an active pair itself marks the move as corrected.
TEST(ConstrainedDmc, MarkingSetsTheLampOnAnActivePair)
{
    for (bool marking : {false, true}) {
        cDmcModel m;
        PrepareOneByOne(m, 100.0, 0.0, 55.0, 5.0);
        m.bLpCorrected = true;
        ASSERT_TRUE(m.ConstrainedDMC(marking ? kDmcSlimMarking : kDmcSlimBlend));
        EXPECT_EQ(m.nLpActiveIndex, 3);
        EXPECT_EQ(m.bLpCorrected, marking);
    }
}

TEST(ConstrainedDmc, LpOffTakesTheUnconstrainedMove)
{
    cDmcModel m;
    Limits l;
    l.umax[0] = l.u[0];
    l.dumax[1] = 0.01;
    l.ymin[0] = 50; // unreachable: with the LP on there would be no solution
    const double y[2] = {1.5, -0.5}, ysp[2] = {8.0, 1.0};
    Prepare(m, 2, l, y, ysp);
    m.bLpOff = true;
    m.bNoSolution = true;
    m.nLpActiveIndex = 7;
    const cMatrix cost = m.mCost;
    ASSERT_TRUE(m.ConstrainedDMC(kDmcFull));
    EXPECT_FALSE(m.bNoSolution);
    EXPECT_EQ(m.nLpActiveIndex, 7);
    EXPECT_EQ(m.mDULP.At(1), m.mDU.At(1));
    EXPECT_EQ(m.mDULP.At(2), m.mDU.At(2));
    EXPECT_EQ(m.mCost.IsEqual(cost), 1) << "no cost blend without the LP";
    m.bLpOff = false;
    EXPECT_FALSE(m.ConstrainedDMC(kDmcFull));
    EXPECT_TRUE(m.bNoSolution);
}

// Every way to fail gives false, no move and "No Solution", and never ends the program.
TEST(ConstrainedDmc, NoSolution)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* name;
        void (*spoil)(cDmcModel&);
        bool lpOff;
    };
    const std::vector<Case> cases = {
        {"output limits contradict", [](cDmcModel& m) { m.mYmin.Fill(10.0); m.mYmax.Fill(5.0); }, false},
        {"MV limits contradict", [](cDmcModel& m) { m.mUmin.Fill(60.0); m.mUmax.Fill(40.0); }, false},
        {"negative ramp", [](cDmcModel& m) { m.mDUmax.Fill(-1.0); }, false},
        {"step table not a number, LP on", [](cDmcModel& m) { m.mStepData.At(2, 3) = nan; m.BuildModel(kWeights, kSuppressions); }, false},
        {"step table not a number, LP off", [](cDmcModel& m) { m.mStepData.At(2, 3) = nan; m.BuildModel(kWeights, kSuppressions); }, true},
        {"infinite history, LP off", [](cDmcModel& m) { m.mHist.At(1) = std::numeric_limits<double>::infinity(); }, true},
        {"measurement not a number", [](cDmcModel& m) { m.mY.At(3) = nan; }, true},
        {"limit not a number", [](cDmcModel& m) { m.mYmax.At(3) = nan; }, false},
        {"costs not initialised", [](cDmcModel& m) { m.mCost.Create(1, 1); }, false},
        {"limits of the old horizon", [](cDmcModel& m) { m.nM = 3; m.BuildModel(kWeights, kSuppressions); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cDmcModel m;
        const double y[2] = {1.5, -0.5}, ysp[2] = {2.5, 1.0};
        Prepare(m, 2, Limits{}, y, ysp);
        c.spoil(m);
        m.bLpOff = c.lpOff;
        m.nLpActiveIndex = 4;
        EXPECT_FALSE(m.ConstrainedDMC(kDmcFull));
        EXPECT_TRUE(m.bNoSolution);
        EXPECT_EQ(m.nLpActiveIndex, 0);
        ASSERT_EQ(m.mDULP.Rows(), 2u);
        EXPECT_EQ(m.mDULP.At(1), 0.0);
        EXPECT_EQ(m.mDULP.At(2), 0.0);
        for (unsigned e = 1; e <= m.mDU.Rows(); ++e)
            EXPECT_TRUE(std::isfinite(m.mDU.At(e)));
    }
}

// Limits so far out that the solver's sums lose every other term: cSimplex can report an
// optimum whose moves break the rows by the limit itself (an MV sent to -1e308, a move of
// 1e308). The answer is checked against the rows, so each is "no solution"; an answer that
// holds (the same limits at -1e3) is still taken.
TEST(ConstrainedDmc, AnAnswerThatBreaksItsRowsIsNoSolution)
{
    struct Case {
        const char* name;
        double value;
        void (*set)(Limits&, double);
        bool solvable;
    };
    const auto umax2 = [](Limits& l, double v) { l.umax[1] = v; };
    const auto dumax2 = [](Limits& l, double v) { l.dumax[1] = v; };
    const auto ymax1 = [](Limits& l, double v) { l.ymax[0] = v; };
    const auto tolerance = [](Limits& l, double v) { l.tolerance = v; };
    const std::vector<Case> cases = {
        {"MV 2 max -1e308", -1e308, umax2, false},
        {"MV 2 ramp -1e308", -1e308, dumax2, false},
        {"output 1 max -1e308", -1e308, ymax1, false},
        {"ratio band -1e308", -1e308, tolerance, false},
        {"MV 2 max -1e300", -1e300, umax2, false},
        {"MV 2 max 0", 0.0, umax2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cDmcModel m;
        Limits l;
        c.set(l, c.value);
        const double y[2] = {1.5, -0.5}, ysp[2] = {2.5, 1.0};
        Prepare(m, 2, l, y, ysp);
        m.bLpOff = false;
        const bool ok = m.ConstrainedDMC(kDmcFull);
        EXPECT_EQ(ok, c.solvable);
        EXPECT_EQ(m.bNoSolution, !c.solvable);
        for (int j = 1; j <= kMV; ++j) {
            EXPECT_TRUE(std::isfinite(m.mDULP.At(U(j))));
            if (!c.solvable) {
                EXPECT_EQ(m.mDULP.At(U(j)), 0.0);
            }
        }
        if (ok) {
            EXPECT_LE(l.u[1] + m.mDULP.At(2), l.umax[1] + 1e-9);
        }
    }
}

// More rows than the solver takes (nP nCV = 192 outputs: 384 output rows) is
// "no solution", not a crash.
TEST(ConstrainedDmc, TooLargeForTheSolver)
{
    cDmcModel m;
    m.Setup(24, 1, 0, 8, 60.0, 2);
    for (int i = 1; i <= 24; ++i)
        for (int k = 1; k <= 8; ++k)
            m.mStepData.At(U(i), U(k)) = 0.1 * i * k;
    m.ResetHistories();
    const double w[8] = {1, 1, 1, 1, 1, 1, 1, 1}, lam = 1.0, u = 1.0, wide = 1e6;
    m.BuildModel(w, &lam);
    m.InitCost(&u);
    const double y[8] = {}, ysp[8] = {1, 1, 1, 1, 1, 1, 1, 1}, ylo[8] = {-1e6, -1e6, -1e6, -1e6, -1e6, -1e6, -1e6, -1e6},
                 yhi[8] = {1e6, 1e6, 1e6, 1e6, 1e6, 1e6, 1e6, 1e6};
    m.FillOutputs(y, ysp);
    const double lo = -wide;
    m.FillMoveLimits(&u, &lo, &wide, &wide);
    m.FillOutputLimits(ylo, yhi);
    EXPECT_FALSE(m.ConstrainedDMC(kDmcSlimNoBlend));
    EXPECT_TRUE(m.bNoSolution);
}

// dAlpha 0: each move's cost becomes |(G'WG x first move)_j|; dAlpha 1 keeps
// the costs; no blend (KAL) leaves them whatever dAlpha says.
TEST(ConstrainedDmc, CostBlend)
{
    struct Case
    {
        double alpha;
        cDmcLpOptions options;
        bool blended;
    };
    for (const Case& c : {Case{0.0, kDmcFull, true}, Case{0.25, kDmcSlimBlend, true}, Case{1.0, kDmcFull, false},
                          Case{0.0, kDmcSlimNoBlend, false}}) {
        SCOPED_TRACE(testing::Message() << c.alpha << (c.options.costBlend ? " blend" : " no blend"));
        cDmcModel m;
        const double y[2] = {1.5, -0.5}, ysp[2] = {2.5, 1.0};
        Prepare(m, 2, Limits{}, y, ysp);
        m.dAlpha = c.alpha;
        ASSERT_TRUE(m.ConstrainedDMC(c.options));
        for (int j = 1; j <= 2; ++j) {
            double g = 0.0;
            for (int b = 1; b <= 2; ++b)
                for (int k = 1; k <= kCV; ++k)
                    g += S(kP, k, j) * kWeights[k - 1] * S(kP, k, b) * m.mDU.At(U(b));
            const double init = 1.0 / Limits{}.u0[j - 1];
            const double want = c.blended ? c.alpha * init + (1.0 - c.alpha) * std::fabs(g) : init;
            for (int t = 0; t < 2; ++t)
                EXPECT_NEAR(m.mCost.At(U(2 * t + j)), want, 1e-12);
        }
    }
}

// The LP's rows per variant: 1 + 6 nM nMV + 2 nP nCV tableau rows with the
// ratio blocks, 1 + 4 nM nMV + 2 nP nCV without; kinds alternate >=, <= per block.
TEST(ConstrainedDmc, RowsPerVariant)
{
    for (const cDmcLpOptions& o : {kDmcFull, kDmcSlimBlend, kDmcSlimMarking, kDmcSlimNoBlend}) {
        cDmcModel m;
        const double y[2] = {1.5, -0.5}, ysp[2] = {2.5, 1.0};
        Prepare(m, 3, Limits{}, y, ysp);
        const cMatrix yfree = m.mY + (m.mSfut - m.mSnow) * m.mHist;
        const LpProblem lp = m.CorrectionLp(o, yfree);
        const int moves = 3 * kMV, outs = kP * kCV;
        ASSERT_EQ(lp.rows.size(), U((o.ratioRows ? 6 : 4) * moves + 2 * outs));
        EXPECT_EQ(lp.n, 2 * moves);
        std::vector<int> blocks = o.ratioRows ? std::vector<int>{moves, moves, moves, moves, moves, moves, outs, outs}
                                              : std::vector<int>{moves, moves, moves, moves, outs, outs};
        size_t r = 0;
        for (size_t b = 0; b < blocks.size(); ++b)
            for (int e = 0; e < blocks[b]; ++e, ++r)
                EXPECT_EQ(lp.rows[r].kind, b % 2 == 0 ? LpRowKind::GreaterEq : LpRowKind::LessEq) << r;
        EXPECT_EQ(m.mCum.Rows(), U(moves));
    }
}

// The LP written from the limits' meaning, rows in another order and right-hand
// sides as they come, for lp_solve: the cheapest correction delta (in + and -
// parts) of the moves du such that every MV, move, ratio and predicted output
// stays within its limits. With `first`, the first move of each MV is fixed.
LpProblem Independent(const cDmcModel& m, const Limits& l, const std::vector<double>& yfree, bool ratio,
                      const double* first)
{
    const int nM = m.nM, n = nM * kMV;
    LpProblem p(2 * n);
    for (int k = 0; k < n; ++k)
        p.c[U(2 * k)] = p.c[U(2 * k + 1)] = -m.mCost.At(U(k + 1));
    auto du = [&](int t, int j) { return m.mDU.At(U((t - 1) * kMV + j)); };
    auto row = [&] { return std::vector<double>(U(2 * n), 0.0); };
    auto put = [&](std::vector<double>& a, int t, int j, double f) {
        a[U(2 * ((t - 1) * kMV + j - 1))] += f;
        a[U(2 * ((t - 1) * kMV + j - 1) + 1)] -= f;
    };
    for (int t = 1; t <= nM; ++t) {
        double cum[2] = {0, 0};
        std::vector<double> a[2] = {row(), row()};
        for (int j = 1; j <= kMV; ++j) {
            for (int s = 1; s <= t; ++s) {
                cum[j - 1] += du(s, j);
                put(a[j - 1], s, j, 1.0);
            }
            p.Add(a[j - 1], LpRowKind::LessEq, l.umax[j - 1] - l.u[j - 1] - cum[j - 1]);
            p.Add(a[j - 1], LpRowKind::GreaterEq, l.umin[j - 1] - l.u[j - 1] - cum[j - 1]);
            std::vector<double> mv = row();
            put(mv, t, j, 1.0);
            p.Add(mv, LpRowKind::LessEq, l.dumax[j - 1] - du(t, j));
            p.Add(mv, LpRowKind::GreaterEq, -l.dumax[j - 1] - du(t, j));
        }
        if (ratio) {
            // u1 - u2 / rho and u2 - rho u1 within tolerance x u0 of their values at u0.
            const double rho = l.u0[1] / l.u0[0];
            const double u1 = l.u[0] + cum[0], u2 = l.u[1] + cum[1];
            std::vector<double> r1 = row(), r2 = row();
            for (size_t v = 0; v < r1.size(); ++v) {
                r1[v] = a[0][v] - a[1][v] / rho;
                r2[v] = a[1][v] - rho * a[0][v];
            }
            const double v1 = u1 - u2 / rho, v2 = u2 - rho * u1;
            p.Add(r1, LpRowKind::LessEq, l.tolerance * l.u0[0] - v1);
            p.Add(r1, LpRowKind::GreaterEq, -l.tolerance * l.u0[0] - v1);
            p.Add(r2, LpRowKind::LessEq, l.tolerance * l.u0[1] - v2);
            p.Add(r2, LpRowKind::GreaterEq, -l.tolerance * l.u0[1] - v2);
        }
    }
    for (int o = 1; o <= kP; ++o)
        for (int k = 1; k <= kCV; ++k) {
            std::vector<double> a = row();
            double y = yfree[U((o - 1) * kCV + k - 1)];
            for (int t = 1; t <= nM; ++t)
                for (int j = 1; j <= kMV; ++j) {
                    y += Effect(o, k, t, j) * du(t, j);
                    put(a, t, j, Effect(o, k, t, j));
                }
            p.Add(a, LpRowKind::LessEq, l.ymax[k - 1] - y);
            p.Add(a, LpRowKind::GreaterEq, l.ymin[k - 1] - y);
        }
    if (first)
        for (int j = 1; j <= kMV; ++j) {
            std::vector<double> a = row();
            put(a, 1, j, 1.0);
            p.Add(a, LpRowKind::Equal, first[j - 1] - du(1, j));
        }
    return p;
}

// Generated limits around the operating point, through every variant and
// horizon: where lp_solve finds an optimum, ConstrainedDMC finds a move, and its
// first move belongs to a correction of the same optimal cost; where lp_solve
// finds none, neither does ConstrainedDMC.
TEST(ConstrainedDmc, AgreesWithLpSolve)
{
    std::mt19937 gen(5);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int optimal = 0, corrected = 0, none = 0;
    for (int trial = 0; trial < 150; ++trial) {
        const int nM = 1 + trial % 3;
        const cDmcLpOptions options = trial % 4 == 0 ? kDmcSlimBlend : trial % 4 == 1 ? kDmcSlimNoBlend : kDmcFull;
        SCOPED_TRACE(testing::Message() << "trial " << trial << " nM " << nM << (options.ratioRows ? " ratio" : ""));
        Limits l;
        for (int j = 0; j < 2; ++j) {
            l.u0[j] = 10.0 + 40.0 * unit(gen);
            l.u[j] = l.u0[j] * (0.9 + 0.2 * unit(gen));
            l.umin[j] = l.u[j] - 8.0 * unit(gen);
            l.umax[j] = l.u[j] + 8.0 * unit(gen);
            l.dumax[j] = 0.2 + 3.0 * unit(gen);
        }
        l.tolerance = 0.02 + 0.3 * unit(gen);
        const double y[2] = {4.0 * unit(gen) - 2.0, 4.0 * unit(gen) - 2.0};
        const double ysp[2] = {y[0] + 10.0 * unit(gen) - 5.0, y[1] + 10.0 * unit(gen) - 5.0};
        for (int k = 0; k < 2; ++k) {
            l.ymin[k] = y[k] - 1.0 - 6.0 * unit(gen);
            l.ymax[k] = y[k] + 1.0 + 6.0 * unit(gen);
        }
        if (trial % 5 == 4) // an output band that small moves may not reach
            l.ymin[trial % 2] = y[trial % 2] + 2.0 + 4.0 * unit(gen);
        cDmcModel m;
        Prepare(m, nM, l, y, ysp);
        m.dAlpha = unit(gen) < 0.5 ? 1.0 : 0.5;
        const bool ok = m.ConstrainedDMC(options);

        const std::vector<double> yfree = FreeResponse(m, y);
        const LpSolution ref = SolveLpSolve(Independent(m, l, yfree, options.ratioRows, nullptr));
        ASSERT_NE(ref.status, LpStatus::Other) << "lp_solve code " << ref.code;
        ASSERT_NE(ref.status, LpStatus::Unbounded);
        if (ref.status == LpStatus::Infeasible) {
            EXPECT_FALSE(ok);
            EXPECT_TRUE(m.bNoSolution);
            ++none;
            continue;
        }
        ASSERT_TRUE(ok);
        ++optimal;
        const double first[2] = {m.mDULP.At(1), m.mDULP.At(2)};
        if (first[0] != m.mDU.At(1) || first[1] != m.mDU.At(2))
            ++corrected;
        const LpSolution fixed = SolveLpSolve(Independent(m, l, yfree, options.ratioRows, first));
        ASSERT_EQ(fixed.status, LpStatus::Optimal) << "first move infeasible";
        EXPECT_NEAR(fixed.z, ref.z, 1e-9 * std::max(1.0, std::fabs(ref.z)));
        if (nM == 1) {
            double cost = 0.0;
            for (int j = 1; j <= 2; ++j)
                cost += m.mCost.At(U(j)) * std::fabs(m.mDULP.At(U(j)) - m.mDU.At(U(j)));
            EXPECT_NEAR(-cost, ref.z, 1e-9 * std::max(1.0, std::fabs(ref.z)));
        }
    }
    RecordProperty("outcomes", testing::PrintToString(optimal) + " optimal (" + testing::PrintToString(corrected) +
                                   " corrected), " + testing::PrintToString(none) + " without solution");
    EXPECT_GT(corrected, 30) << optimal << " optimal, " << none << " none";
    EXPECT_GT(optimal - corrected, 10) << corrected << " corrected";
    EXPECT_GT(none, 10) << optimal << " optimal";
}

} // namespace
