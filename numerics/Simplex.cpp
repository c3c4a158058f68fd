#include "numerics/Simplex.h"

#include <algorithm>
#include <cmath>

namespace {

// Tableau view: row-major storage, 1-based (row, column) as in the matrix.
struct Tab
{
    double* a;
    unsigned stride;
    double& operator()(int i, int k) const { return a[static_cast<std::size_t>(i - 1) * stride + (k - 1)]; }
};

// Column choice on tableau row mm over the admissible columns l1[1..nl1].
// With byAbs the comparison uses magnitudes; bmax stays the signed coefficient.
// No admissible column left: kp = 0 and bmax = 0.0, i.e. no column can enter.
void ChooseColumn(const Tab& t, int mm, const int* l1, int nl1, bool byAbs, int& kp, double& bmax)
{
    if (nl1 <= 0) {
        kp = 0;
        bmax = 0.0;
        return;
    }
    kp = l1[1];
    bmax = t(mm, kp + 1);
    for (int k = 2; k <= nl1; ++k) {
        const double v = t(mm, l1[k] + 1);
        const double test = byAbs ? std::fabs(v) - std::fabs(bmax) : v - bmax;
        if (test > 0.0) {
            bmax = v;
            kp = l1[k];
        }
    }
}

// Smallest usable pivot magnitude in column kp: max(eps, kRelativePivot times the
// column's largest magnitude over the constraint rows). A coefficient below it is
// taken as rounding noise on a zero (typical of redundant or duplicated equalities
// and of degenerate rows); pivoting on one blows the tableau up.
constexpr double kRelativePivot = 1e-11;

double PivotTolerance(const Tab& t, int m, int kp, double eps)
{
    double colmax = 0.0;
    for (int i = 1; i <= m; ++i)
        colmax = std::max(colmax, std::fabs(t(i + 1, kp + 1)));
    return std::max(eps, kRelativePivot * colmax);
}

// Ratio test for column kp over constraint rows 1..m; ip = 0 when no row qualifies.
// A row qualifies when its coefficient is below minus the pivot tolerance.
int RatioTest(const Tab& t, int m, int n, int kp, double eps)
{
    if (kp == 0)
        return 0;
    const double tol = PivotTolerance(t, m, kp, eps);
    int ip = 0;
    double q1 = 0.0;
    for (int i = 1; i <= m; ++i) {
        const double piv = t(i + 1, kp + 1);
        if (!(piv < -tol))
            continue;
        const double q = -t(i + 1, 1) / piv;
        if (ip == 0 || q < q1) {
            ip = i;
            q1 = q;
        } else if (q == q1) {
            // Exact tie: the later row wins when its first differing ratio is smaller.
            double qp = 0.0;
            double q0 = 0.0;
            for (int k = 1; k <= n; ++k) {
                qp = -t(ip + 1, k + 1) / t(ip + 1, kp + 1);
                q0 = -t(i + 1, k + 1) / piv;
                if (q0 != qp)
                    break;
            }
            if (q0 < qp)
                ip = i;
        }
    }
    return ip;
}

// Exchange on (ip, kp) over tableau rows 1..rows and columns 1..n + 1.
void Exchange(const Tab& t, int rows, int n, int ip, int kp)
{
    const double p = 1.0 / t(ip + 1, kp + 1);
    double* prow = &t(ip + 1, 1);
    for (int ii = 1; ii <= rows; ++ii) {
        if (ii == ip + 1)
            continue;
        double* row = &t(ii, 1);
        row[kp] *= p;
        const double f = row[kp];
        if (f == 0.0)
            continue;
        for (int kk = 0; kk <= n; ++kk)
            if (kk != kp)
                row[kk] -= prow[kk] * f;
    }
    for (int kk = 0; kk <= n; ++kk)
        if (kk != kp)
            prow[kk] *= -p;
    prow[kp] = p;
}

} // namespace

cSimplex::cSimplex() = default;

void cSimplex::AllocTableau()
{
    tableau.Create(static_cast<unsigned>(m1 + m2 + m3 + 2), static_cast<unsigned>(n + 1));
}

int cSimplex::Solve()
{
    exchanges = 0;
    // The index lists hold 300 entries used from index 1.
    if (n < 0 || m1 < 0 || m2 < 0 || m3 < 0 || n > kMaxSize || m1 + m2 + m3 > kMaxSize)
        return kTooLarge;
    m = m1 + m2 + m3;
    // A tableau smaller than the counts require stops the program through the index check.
    (void)tableau.At(static_cast<unsigned>(m + 2), static_cast<unsigned>(n + 1));
    const Tab t{tableau.Data(), tableau.Cols()};
    const long limit = maxExchanges > 0 ? maxExchanges : 20L * (n + m) + 500;

    int l1[300];
    int l3[300];
    int nl1 = n;
    for (int k = 1; k <= n; ++k) {
        l1[k] = k;
        izrov[k] = k;
    }
    for (int i = 1; i <= m; ++i) {
        if (t(i + 1, 1) < 0.0)
            return kNegativeRhs;
        iposv[i] = n + i;
    }

    int kp = 0;
    int ip = 0;
    double bmax = 0.0;

    if (m2 + m3 != 0) {
        // Greater-or-equal rows whose sign has not yet been restored.
        for (int i = 1; i <= m2; ++i)
            l3[i] = 1;
        for (int k = 1; k <= n + 1; ++k) {
            double q = 0.0;
            for (int i = m1 + 1; i <= m; ++i)
                q += t(i + 1, k);
            t(m + 2, k) = -q;
        }
        // The phase-one objective is a sum over all >= and = rows; its rounding
        // noise grows with that sum, so its zero test scales eps by the start value.
        const double wtol = eps * std::max(1.0, std::fabs(t(m + 2, 1)));
        for (;;) {
            ChooseColumn(t, m + 2, l1, nl1, false, kp, bmax);
            const double w = t(m + 2, 1);
            if (bmax <= eps && w < -wtol)
                return kInfeasible;
            // The phase-one objective can never rise above zero: a value above zero,
            // or a column that raises it without a leaving row, is rounding noise,
            // and phase one then ends as on a zero objective.
            ip = 0;
            if (bmax > eps) {
                ip = RatioTest(t, m, n, kp, eps);
                if (ip == 0 && w < -wtol)
                    return kInfeasible;
            }
            if (ip == 0) {
                // Phase-one objective is zero: drive out artificial variables still basic.
                // Any pivot element of usable size will do, whatever its sign: the row's
                // value is zero, so the exchange keeps every value. Leaving an artificial
                // basic because its largest coefficient is negative would let phase two
                // raise it above zero and break its equality.
                bool found = false;
                for (ip = m1 + m2 + 1; ip <= m; ++ip) {
                    if (iposv[ip] != ip + n)
                        continue;
                    ChooseColumn(t, ip + 1, l1, nl1, true, kp, bmax);
                    if (kp != 0 && std::fabs(bmax) > PivotTolerance(t, m, kp, eps)) {
                        found = true;
                        break;
                    }
                }
                if (!found) {
                    for (int i = m1 + 1; i <= m1 + m2; ++i)
                        if (l3[i - m1] == 1)
                            for (int k = 1; k <= n + 1; ++k)
                                t(i + 1, k) = -t(i + 1, k);
                    break;
                }
            }
            if (exchanges >= limit)
                return kExchangeLimit;
            Exchange(t, m + 2, n, ip, kp);
            ++exchanges;
            if (iposv[ip] >= n + m1 + m2 + 1) {
                // An artificial variable left: its column may never enter again.
                int k = 1;
                while (k <= nl1 && l1[k] != kp)
                    ++k;
                if (k <= nl1) {
                    --nl1;
                    for (int s = k; s <= nl1; ++s)
                        l1[s] = l1[s + 1];
                }
                t(m + 2, kp + 1) += 1.0;
                for (int i = 1; i <= m + 2; ++i)
                    t(i, kp + 1) = -t(i, kp + 1);
            } else if (iposv[ip] >= n + m1 + 1) {
                const int kh = iposv[ip] - m1 - n;
                if (l3[kh]) {
                    l3[kh] = 0;
                    t(m + 2, kp + 1) += 1.0;
                    for (int i = 1; i <= m + 2; ++i)
                        t(i, kp + 1) = -t(i, kp + 1);
                }
            }
            const int s = izrov[kp];
            izrov[kp] = iposv[ip];
            iposv[ip] = s;
        }
    }

    // Phase two.
    for (;;) {
        ChooseColumn(t, 1, l1, nl1, false, kp, bmax);
        // Compared with eps, not 0: a reduced cost that is rounding noise on a zero
        // would bring in a column whose ray is free and report "unbounded".
        if (bmax <= eps)
            return kOptimal;
        ip = RatioTest(t, m, n, kp, eps);
        if (ip == 0)
            return kUnbounded;
        if (exchanges >= limit)
            return kExchangeLimit;
        Exchange(t, m + 1, n, ip, kp);
        ++exchanges;
        const int s = izrov[kp];
        izrov[kp] = iposv[ip];
        iposv[ip] = s;
    }
}
