// The column's step x' = A x + B u + f: assembly row by row, the step itself and
// the write-back into the value families. Later rows are built by adding multiples
// of earlier ones, so the order of the assembly is part of the model.
#include "plant/Plant_Block.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr int kSlots = 11;   // states per cell block
constexpr int kGlobals = 17;
constexpr int kInputs = 6;

// Sizes m once for its shape, then refills it with zeros.
void Zeroed(cMatrix& m, unsigned rows, unsigned cols)
{
    if (m.Rows() != rows || m.Cols() != cols || !m.Data())
        m.Create(rows, cols);
    else
        std::fill(m.Data(), m.Data() + static_cast<std::size_t>(rows) * cols, 0.0);
}

// Rows of A, B and f taken together, on raw storage; indices 1-based as in the model.
// Each row of A keeps the set of its columns ever written (a bit per column): A is
// sparse, and a term whose entry was never written is an exact 0 that changes no sum
// of finite values, so rows are combined, evaluated and cleared over their sets alone,
// in ascending column order as over the full rows.
class StepRows
{
public:
    StepRows(cMatrix& A, cMatrix& B, cMatrix& f, std::uint64_t* cols, int words, int n)
        : a(A.Data()), b(B.Data()), f(f.Data()), cols(cols), words(words), n(n)
    {
    }

    double& A(int p, int q)
    {
        cols[(p - 1) * words + (q - 1) / 64] |= std::uint64_t(1) << ((q - 1) % 64);
        return a[(p - 1) * n + (q - 1)];
    }
    double& B(int p, int q) { return b[(p - 1) * kInputs + (q - 1)]; }
    double& F(int p) { return f[p - 1]; }

    // Row p += q x row r (A over all columns, B over its 6, f once).
    void Add(int p, double q, int r)
    {
        double* ap = a + (p - 1) * n;
        const double* ar = a + (r - 1) * n;
        std::uint64_t* cp = cols + (p - 1) * words;
        const std::uint64_t* cr = cols + (r - 1) * words;
        for (int w = 0; w < words; ++w) {
            cp[w] |= cr[w];
            for (std::uint64_t bits = cr[w]; bits; bits &= bits - 1) {
                const int j = w * 64 + std::countr_zero(bits);
                ap[j] += q * ar[j];
            }
        }
        double* bp = b + (p - 1) * kInputs;
        const double* br = b + (r - 1) * kInputs;
        for (int j = 0; j < kInputs; ++j)
            bp[j] += q * br[j];
        f[p - 1] += q * f[r - 1];
    }

    // Row p · (x, u), without f.
    double Evaluate(int p, const double* x, const double* u) const
    {
        double v = RowTimes(a, cols, words, n, p - 1, x);
        const double* bp = b + (p - 1) * kInputs;
        for (int j = 0; j < kInputs; ++j)
            v += bp[j] * u[j];
        return v;
    }

    // Row p (0-based) of A times x, over the row's columns in ascending order.
    static double RowTimes(const double* a, const std::uint64_t* cols, int words, int n, int p, const double* x)
    {
        const double* ap = a + p * n;
        const std::uint64_t* cp = cols + p * words;
        double v = 0.0;
        for (int w = 0; w < words; ++w)
            for (std::uint64_t bits = cp[w]; bits; bits &= bits - 1) {
                const int j = w * 64 + std::countr_zero(bits);
                v += ap[j] * x[j];
            }
        return v;
    }

private:
    double* a;
    double* b;
    double* f;
    std::uint64_t* cols;
    int words;
    int n;
};

} // namespace

void CPlantBlock::AssembleStep(const OperatingPoint& op)
{
    const int N = op.N;
    const int n = kSlots * (N + 2) + kGlobals;
    auto cell = [](int j, int s) { return kSlots * j + s; };
    const int g0 = kSlots * (N + 2);
    auto glob = [g0](int g) { return g0 + g; };

    // 1. Storage, sized once per N. A linear model whose operating point is the last
    // one assembled has the same A, B and f: only the state and the inputs are new.
    const AssemblyKey key = KeyOf(op);
    const bool same = op.Lin && assembled && Amat.Rows() == unsigned(n) &&
                      std::memcmp(&key, &assembledKey, sizeof key) == 0;
    Zeroed(Xvec, n, 1);
    Zeroed(Uvec, kInputs, 1);
    if (!same) {
        ClearA(n);
        Zeroed(Bmat, n, kInputs);
        Zeroed(Fvec, n, 1);
    }
    StepRows R(Amat, Bmat, Fvec, aCols.data(), aWords, n);
    double* x = Xvec.Data();
    double* u = Uvec.Data();

    // 2. State.
    for (int i = 1; i <= N; ++i) {
        x[cell(i, 1) - 1] = op.a[i];
        x[cell(i, 2) - 1] = op.w[i];
    }
    x[glob(1) - 1] = op.G;
    for (int g = 5; g <= 12; ++g)
        x[glob(g) - 1] = Prop[g];
    x[glob(15) - 1] = Prop[16];
    x[glob(16) - 1] = Prop[17];
    x[glob(17) - 1] = Prop[18];

    // 3. Inputs.
    u[0] = op.y1 * op.F1;
    u[1] = (1 - op.y1) * op.F1;
    u[2] = op.y3 * op.F3;
    u[3] = (1 - op.y3) * op.F3;
    u[4] = op.F2e;
    u[5] = op.F4e;
    if (same)
        return;
    assembled = op.Lin;   // a model that follows the state is not kept
    assembledKey = key;

    const double h = op.h, c = op.c, k = op.k;
    const double D = 1 + (1 + c) * k * h / 2;  // trapezoidal factor of the adsorption rate

    // 4. Adsorption over the step.
    for (int i = 1; i <= N; ++i) {
        for (int row : {cell(i, 4), glob(3)}) {
            R.A(row, cell(i, 1)) += h * k / D;
            R.A(row, cell(i, 2)) += -h * k * c / D;
        }
    }

    // 5. Change of G, unless the pressure is held.
    if (op.Phold == 0) {
        for (int q = 1; q <= 4; ++q)
            R.B(glob(2), q) += h / N;
        R.B(glob(2), 5) += -h / N;
        R.B(glob(2), 6) += -h / N;
        R.Add(glob(2), -1.0 / N, glob(3));
    }

    // 6. Net flow across each boundary.
    if (op.towardN) {
        for (int i = 0; i <= N; ++i) {
            const int row = cell(i, 5);
            R.B(row, 1) += 1;
            R.B(row, 2) += 1;
            R.B(row, 6) += -1;
            if (i == 0)
                continue;
            for (int L = 1; L <= i; ++L) {
                R.A(row, cell(L, 1)) += -k / D;
                R.A(row, cell(L, 2)) += k * c / D;
            }
            R.Add(row, -static_cast<double>(i) / h, glob(2));
        }
    } else {
        auto ends = [&](int row) {
            R.B(row, 3) += -1;
            R.B(row, 4) += -1;
            R.B(row, 5) += 1;
        };
        ends(cell(N, 5));
        for (int i = N; i >= 1; --i) {
            const int row = cell(i - 1, 5);
            ends(row);
            for (int L = i; L <= N; ++L) {
                R.A(row, cell(L, 1)) += k / D;
                R.A(row, cell(L, 2)) += -k * c / D;
            }
            R.Add(row, static_cast<double>(N - i + 1) / h, glob(2));
        }
    }

    // 7. Split into the two directions.
    for (int b = 0; b <= N; ++b) {
        const bool forward = op.Lin ? op.towardN : R.Evaluate(cell(b, 5), x, u) >= 0.0;
        if (forward)
            R.Add(cell(b, 6), 1.0, cell(b, 5));
        else
            R.Add(cell(b + 1, 7), -1.0, cell(b, 5));
    }

    // 8. Streams entering at the ends.
    if (op.towardN)
        R.B(cell(0, 8), 1) += 1;
    else
        R.B(cell(N + 1, 10), 3) += 1;
    R.B(cell(0, 9), 2) += 1;
    R.B(cell(N + 1, 11), 4) += 1;

    // 9. A flowing out of each cell: (cell A amount / G) x flow, linearised.
    for (int i = 1; i <= N; ++i) {
        const double m = op.Lin ? std::max(op.G0, op.Gmin) : std::max(x[glob(1) - 1], op.Gmin);
        const double gi = 1.0 / m;
        const double q = op.Lin ? op.a0 * gi : x[cell(i, 1) - 1] * gi;
        R.F(cell(i, 8)) += op.FNA[i] - q * op.FN[i];
        R.Add(cell(i, 8), q, cell(i, 6));
        R.A(cell(i, 8), cell(i, 1)) += gi * op.FN[i];
        R.A(cell(i, 8), glob(1)) += -gi * op.FNA[i];
        R.F(cell(i, 10)) += op.FLA[i] - q * op.FL[i];
        R.Add(cell(i, 10), q, cell(i, 7));
        R.A(cell(i, 10), cell(i, 1)) += gi * op.FL[i];
        R.A(cell(i, 10), glob(1)) += -gi * op.FLA[i];
    }

    // 10. Non-A flows (the rows are still empty).
    for (int i = 1; i <= N; ++i) {
        R.Add(cell(i, 9), 1.0, cell(i, 6));
        R.Add(cell(i, 9), -1.0, cell(i, 8));
        R.Add(cell(i, 11), 1.0, cell(i, 7));
        R.Add(cell(i, 11), -1.0, cell(i, 10));
    }

    // 11. Change of each cell's A gas, then the exchange with its neighbours.
    const double e = h / op.Tau;
    for (int i = 1; i <= N; ++i) {
        const int row = cell(i, 3);
        R.Add(row, h, cell(i - 1, 8));
        R.Add(row, h, cell(i + 1, 10));
        R.Add(row, -h, cell(i, 8));
        R.Add(row, -h, cell(i, 10));
        R.Add(row, -1.0, cell(i, 4));
        if (i - 1 >= 1) {
            R.A(row, cell(i - 1, 1)) += e;
            R.A(cell(i - 1, 3), cell(i - 1, 1)) += -e;
        }
        if (i + 1 <= N) {
            R.A(row, cell(i + 1, 1)) += e;
            R.A(cell(i + 1, 3), cell(i + 1, 1)) += -e;
        }
    }

    // 12. Adsorbed amounts and their total.
    for (int i = 1; i <= N; ++i) {
        R.A(cell(i, 2), cell(i, 2)) += 1;
        R.A(glob(4), cell(i, 2)) += 1;
        R.Add(cell(i, 2), 1.0, cell(i, 4));
        R.Add(glob(4), 1.0, cell(i, 4));
    }

    // 13. Gas per cell.
    R.A(glob(1), glob(1)) += 1;
    R.Add(glob(1), 1.0, glob(2));

    // 14. Cell A gas; the column's A gas and non-A gas (N G' less the A gas).
    for (int i = 1; i <= N; ++i) {
        R.A(cell(i, 1), cell(i, 1)) += 1;
        R.A(glob(13), cell(i, 1)) += 1;
        R.A(glob(14), cell(i, 1)) += -1;
        R.Add(cell(i, 1), 1.0, cell(i, 3));
        R.Add(glob(13), 1.0, cell(i, 3));
        R.Add(glob(14), -1.0, cell(i, 3));
        R.Add(glob(14), 1.0, glob(1));
    }

    // 15. Cumulative totals: streams 1 and 4 measured at end 1, streams 2 and 3 at end N.
    for (int g = 5; g <= 12; ++g)
        R.A(glob(g), glob(g)) += 1;
    const int source[] = {cell(0, 8), cell(N, 8), cell(N + 1, 10), cell(1, 10),
                          cell(0, 9), cell(N, 9), cell(N + 1, 11), cell(1, 11)};
    for (int g = 5; g <= 12; ++g)
        R.Add(glob(g), h, source[g - 5]);

    // 16. Trackers, held still in mode 4 (stream 1) and mode 7 (stream 3).
    R.Add(glob(15), op.s1, glob(5));
    R.Add(glob(15), op.s1, glob(9));
    R.A(glob(15), glob(15)) = 1 - op.s1;
    R.Add(glob(16), op.s3, glob(7));
    R.Add(glob(16), op.s3, glob(11));
    R.A(glob(16), glob(16)) = 1 - op.s3;

    // 17. Model time.
    R.A(glob(17), glob(17)) += 1;
    R.F(glob(17)) += h;
}

CPlantBlock::AssemblyKey CPlantBlock::KeyOf(const OperatingPoint& op)
{
    static_assert(sizeof(AssemblyKey) == 4 * sizeof(int) + sizeof(double) * (9 + 4 * (kMaxCells + 2)));
    AssemblyKey k{};
    k.N = op.N;
    k.Phold = op.Phold;
    k.towardN = op.towardN;
    k.Lin = op.Lin;
    k.scalars[0] = op.h;
    k.scalars[1] = op.c;
    k.scalars[2] = op.k;
    k.scalars[3] = op.Tau;
    k.scalars[4] = op.G0;
    k.scalars[5] = op.Gmin;
    k.scalars[6] = op.a0;
    k.scalars[7] = op.s1;
    k.scalars[8] = op.s3;
    std::copy(std::begin(op.FN), std::end(op.FN), k.FN);
    std::copy(std::begin(op.FNA), std::end(op.FNA), k.FNA);
    std::copy(std::begin(op.FL), std::end(op.FL), k.FL);
    std::copy(std::begin(op.FLA), std::end(op.FLA), k.FLA);
    return k;
}

void CPlantBlock::ClearA(int n)
{
    const int words = (n + 63) / 64;
    if (Amat.Rows() != unsigned(n) || Amat.Cols() != unsigned(n) || !Amat.Data() || words != aWords ||
        aCols.size() != std::size_t(n) * words) {
        Amat.Create(n, n);
        aWords = words;
        aCols.assign(std::size_t(n) * words, 0);
        return;
    }
    // Only the entries written by the last assembly can be nonzero.
    double* a = Amat.Data();
    for (int p = 0; p < n; ++p)
        for (int w = 0; w < words; ++w) {
            std::uint64_t& cp = aCols[std::size_t(p) * words + w];
            for (std::uint64_t bits = cp; bits; bits &= bits - 1)
                a[std::size_t(p) * n + w * 64 + std::countr_zero(bits)] = 0.0;
            cp = 0;
        }
}

bool CPlantBlock::TakeStep()
{
    // 18. x = A x + B u + f.
    const int n = static_cast<int>(Xvec.Rows());
    const double* a = Amat.Data();
    const double* b = Bmat.Data();
    const double* f = Fvec.Data();
    const double* u = Uvec.Data();
    std::vector<double>& next = scratch;
    next.resize(static_cast<std::size_t>(n));
    const double* x = Xvec.Data();
    for (int p = 0; p < n; ++p) {
        double v = StepRows::RowTimes(a, aCols.data(), aWords, n, p, x);
        for (int q = 0; q < kInputs; ++q)
            v += b[p * kInputs + q] * u[q];
        next[p] = v + f[p];
    }
    // A state beyond any sense (its sums in the write-back would overflow) counts as
    // not finite: the step is refused and the bed keeps the state it had.
    constexpr double kBound = 1e300;
    for (double v : next)
        if (!(std::fabs(v) <= kBound))
            return false;
    std::memcpy(Xvec.Data(), next.data(), next.size() * sizeof(double));

    // 19. Clamp: flows and amounts not below 0, a cell's A gas not above G.
    double* xs = Xvec.Data();
    const int N = Ncell;
    const int g0 = kSlots * (N + 2);
    for (int j = 0; j <= N + 1; ++j) {
        double* blk = xs + kSlots * j - 1;  // blk[s] is slot s
        for (int s : {1, 2, 6, 7, 8, 9, 10, 11})
            blk[s] = std::max(blk[s], 0.0);
        if (blk[1] > xs[g0])
            blk[1] = xs[g0];
    }
    for (int g : {1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17})
        xs[g0 + g - 1] = std::max(xs[g0 + g - 1], 0.0);
    return true;
}

void CPlantBlock::WriteBack()
{
    const double* x = Xvec.Data();
    const int N = Ncell;
    auto cell = [x](int j, int s) { return x[kSlots * j + s - 1]; };
    const int g0 = kSlots * (N + 2);
    auto glob = [x, g0](int g) { return x[g0 + g - 1]; };

    // 20. Column values.
    const double p = N * glob(1) / 3 / 600;
    Prop[1] = p <= 1e-10 ? 1e-10 : p;
    Prop[2] = glob(4);
    Prop[3] = cell(N, 8) + cell(N, 9);
    Prop[4] = cell(1, 10) + cell(1, 11);
    for (int g = 5; g <= 12; ++g)
        Prop[g] = glob(g);
    Prop[13] = glob(13);
    Prop[14] = glob(14);
    Prop[15] = iMode;
    Prop[16] = glob(15);
    Prop[17] = glob(16);
    Prop[18] = glob(17);

    // 21. Cells.
    auto fraction = [](double v) { return std::clamp(v, 1e-10, 1.0); };
    for (int i = 1; i <= N; ++i) {
        double* s = OutStrProp[i];
        const double fu = cell(i, 10) + cell(i, 11);
        const double fd = cell(i, 8) + cell(i, 9);
        s[1] = fu;
        s[2] = fd;
        const double y = cell(i, 1) / std::max(glob(1), 1e-10);
        s[3] = y >= 1.0 ? 1.0 : y;
        s[4] = cell(i, 2);
        // A boundary flow below the flow threshold is a rounding residue, not gas leaving.
        s[5] = fu >= kFlowThreshold   ? fraction(cell(i, 10) / fu)
               : fd >= kFlowThreshold ? fraction(cell(i, 8) / fd)
                                      : 1e-10;
    }
}
