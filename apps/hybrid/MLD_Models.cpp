// The mode library of each bed and its Kalman estimator.
#include "apps/hybrid/MLD.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "apps/hybrid/MldModes.h"
#include "numerics/IntValue.h"
#include "plant/InternalCheck.h"
#include "plant/Plant_Block.h"

namespace {

enum { kSetN = 1, kSetC = 2, kSetK = 3, kSetF1 = 4, kSetY1 = 8, kSetY3 = 9, kSetTau = 10, kSetLin = 11,
       kSetPmin = 12, kSetPmax = 13, kSetPhold = 16 };
enum { kPropP = 1, kPropMode = 15 };
constexpr int kCellY = 3;
constexpr double kGasPerPressure = 600.0 * 3.0;
constexpr double kIgnored = 1e8;    // variance of a measurement the mode makes meaningless
constexpr double kMeasured = 0.01;

// lib.SetBlock(row, col, b) by rows of raw storage; a block that does not fit goes to
// SetBlock for its verdict.
void PutBlock(cMatrix& lib, unsigned row, unsigned col, const cMatrix& b)
{
    if (!lib.Data() || !b.Data() || row < 1 || col < 1 || row - 1 + b.Rows() > lib.Rows() ||
        col - 1 + b.Cols() > lib.Cols()) {
        lib.SetBlock(row, col, b);
        return;
    }
    for (unsigned i = 0; i < b.Rows(); ++i)
        std::copy(b.Data() + std::size_t(i) * b.Cols(), b.Data() + std::size_t(i + 1) * b.Cols(),
                  lib.Data() + std::size_t(row - 1 + i) * lib.Cols() + (col - 1));
}

bool AllFinite(const cMatrix& a)
{
    const double* d = a.Data();
    for (std::size_t i = 0, e = std::size_t(a.Rows()) * a.Cols(); i < e; ++i)
        if (!std::isfinite(d[i]))
            return false;
    return true;
}

// dst = the rows x cols block of src at (row, col), in dst's own storage.
const cMatrix& CopyBlock(cMatrix& dst, const cMatrix& src, unsigned row, unsigned col, unsigned rows, unsigned cols)
{
    if (dst.Rows() != rows || dst.Cols() != cols || !dst.Data())
        dst.Create(rows, cols);
    for (unsigned i = 0; i < rows; ++i)
        std::copy(src.Data() + std::size_t(row - 1 + i) * src.Cols() + (col - 1),
                  src.Data() + std::size_t(row - 1 + i) * src.Cols() + (col - 1 + cols),
                  dst.Data() + std::size_t(i) * cols);
    return dst;
}

// out = a + s b (s = 1 or -1, as operator+ and operator- sum); out may be a.
void Combine(cMatrix& out, const cMatrix& a, const cMatrix& b, double s)
{
    if (&out != &a && (out.Rows() != a.Rows() || out.Cols() != a.Cols() || !out.Data()))
        out.Create(a.Rows(), a.Cols());
    const std::size_t e = std::size_t(a.Rows()) * a.Cols();
    const double* pa = a.Data();
    const double* pb = b.Data();
    double* po = out.Data();
    if (s > 0)
        for (std::size_t i = 0; i < e; ++i)
            po[i] = pa[i] + pb[i];
    else
        for (std::size_t i = 0; i < e; ++i)
            po[i] = pa[i] - pb[i];
}

void TransposeInto(cMatrix& out, const cMatrix& a)
{
    if (out.Rows() != a.Cols() || out.Cols() != a.Rows() || !out.Data())
        out.Create(a.Cols(), a.Rows());
    for (unsigned i = 1; i <= a.Rows(); ++i)
        for (unsigned j = 1; j <= a.Cols(); ++j)
            out.At(j, i) = a.At(i, j);
}

// Bit for bit the same entries (so equal inputs give equal powers).
bool SameEntries(const cMatrix& a, const cMatrix& b)
{
    return a.Data() && b.Data() && a.Rows() == b.Rows() && a.Cols() == b.Cols() &&
           std::memcmp(a.Data(), b.Data(), sizeof(double) * a.Rows() * a.Cols()) == 0;
}

} // namespace

void cMLD::CheckModels(int bed)
{
    bool stale = Rebuild(bed) || FeedY1 != ShadowY1 || std::fabs(FeedY3 - ShadowY3) > 1.0;
    for (int m = 1; m <= 7; ++m)
        stale = stale || ModeRefused[bed][m];
    for (int v = 1; v <= 4; ++v) {
        stale = stale || ManualFlow[v][bed] != ShadowFlow[v][bed];
        ShadowFlow[v][bed] = ManualFlow[v][bed];
    }
    // The bed's own constants (typed in its window) are its models' too: the copy holds them
    // as the last rebuild took them.
    for (int i : {int(kSetC), int(kSetK), int(kSetTau), int(kSetPmin), int(kSetPmax)})
        stale = stale || Bed(bed)->GetSet(i) != ModelBed[bed]->GetSet(i);
    ModelsStale[bed] = stale;
    if (bed == B) {
        ShadowY1 = FeedY1;
        ShadowY3 = FeedY3;
    }

    if (stale) {
        // The predictions run on a copy of the bed: the bed itself holds only what the plant's
        // step and the user wrote (an element window's edit waits there for the plant interval).
        CPlantBlock& e = *ModelBed[bed];
        e.CopyFrom(*Bed(bed));
        e.SetSet(kSetY1, FeedY1 / 100.0);
        e.SetSet(kSetY3, FeedY3 / 100.0);
        // Boundary flows follow the mode, so a model depends only on the mode's operating point.
        e.SetSet(kSetLin, 1.0);
        // The library blocks are sized for NCells cells, whatever "N" the model view left.
        e.SetSet(kSetN, NCells);
        for (int m = 1; m <= NModes; ++m) {
            const cValveMode& vm = kValveModes[m];
            e.SetProp(kPropP, vm.pressure == ModelPressure::Min   ? Pmin
                              : vm.pressure == ModelPressure::Max ? Pmax
                                                                  : Pmid);
            for (int v = 1; v <= 4; ++v)
                e.SetSet(kSetF1 + v - 1, vm.valve[v] ? ManualFlow[v][bed] : 0.0);
            e.SetSet(kSetPhold, vm.phold);
            e.Simulate(-PlantDt);
            // A step the element refused (a value it cannot run with) leaves its powers
            // describing the last step it accepted: the mode keeps its blocks and is
            // rebuilt once the element accepts the mode's step again.
            if (e.Refused()) {
                ModeRefused[bed][m] = true;
                continue;
            }
            // A mode whose flows are set to 0 is found as another mode; the library is built all the same.
            if (TruncatedInt(e.GetProp(kPropMode)) != m) {
                char condition[48];
                std::snprintf(condition, sizeof condition, "Mode of the mode model == %d", m);
                InternalCheck(false, "MLD", condition);
            } else if (!Rebuild(bed) && !ModeRefused[bed][m] && SameEntries(e.ReducedStep(), ModePowers[bed][m].R) &&
                       SameEntries(e.ReducedForcing(), ModePowers[bed][m].r)) {
                continue;   // e.g. a flow of a valve this mode keeps shut was changed
            }
            ModeRefused[bed][m] = false;
            ModePowers[bed][m].Load(e.ReducedStep(), e.ReducedForcing());
            BlocksBuilt[bed][m] = 0;
        }
    }
    Rebuild(bed) = false;
}

void cMLD::EnsureBlocks(int bed, int m, int upTo)
{
    if (!IsValveMode(m))
        return;
    cReducedPowers& powers = ModePowers[bed][m];
    if (!powers.Loaded())
        return;
    cMatrix& lib = Models(bed);
    const unsigned n = unsigned(NState);
    int& built = BlocksBuilt[bed][m];
    for (; built < std::min(upTo, kDurations); ++built) {
        const int d = built + 1;
        const long long steps = static_cast<long long>(CtlSteps) * (d * DurStep[bed][m]);
        const unsigned row = BlockRow(m, d);
        // A block of another size (an element of other N) or one whose power
        // overflowed keeps its last model.
        powers.Power(steps, BlockPhi);
        if (BlockPhi.Rows() == n && BlockPhi.Cols() == n && AllFinite(BlockPhi))
            PutBlock(lib, row, 1, BlockPhi);
        powers.Forced(steps, BlockGam);
        if (BlockGam.Rows() == n && BlockGam.Cols() == 1 && AllFinite(BlockGam))
            PutBlock(lib, row, n + 1, BlockGam);
    }
}

const cMatrix& cMLD::Library(int bed)
{
    for (int m = 1; m <= NModes; ++m)
        EnsureBlocks(bed, m, kDurations);
    return Models(bed);
}

void cMLD::UpdateEstimator(int bed)
{
    int m = Mode[bed];
    if (!IsValveMode(m))
        m = 1;
    const unsigned n = unsigned(NState), row = BlockRow(m, 1);
    EnsureBlocks(bed, m, 1);
    // Every product below as operator* would sum it, into matrices kept between intervals.
    cEstimatorWork& w = EstWork;
    const cMatrix& Phi = CopyBlock(w.Phi, Models(bed), row, 1, n, n);
    const cMatrix& Gam = CopyBlock(w.Gam, Models(bed), row, n + 1, n, 1);

    const CPlantBlock& e = *Bed(bed);
    const double G = BedP[bed] * kGasPerPressure / NCells;
    cMatrix& y = Ymeas[bed];
    // A fraction is taken within 0..1, whatever a refused step left in the cell.
    y.At(1) = std::clamp(e.GetOutStrProp(1, kCellY), 0.0, 1.0) * G;
    y.At(2) = std::clamp(e.GetOutStrProp(NCells, kCellY), 0.0, 1.0) * G;
    y.At(3) = G;

    // Cell 1's composition counts only with gas leaving or entering at end 1 (modes 5,
    // 6, 7), cell N's only with product leaving (modes 2, 4); the pressure always.
    cMatrix& R = Rk[bed];
    if (R.Rows() != 3 || R.Cols() != 3 || !R.Data())
        R.Create(3, 3);
    for (unsigned i = 1; i <= 3; ++i)
        for (unsigned j = 1; j <= 3; ++j)
            R.At(i, j) = i == j ? kMeasured : 0.0;
    if (m <= 4)
        R.At(1, 1) = kIgnored;
    if (m != 2 && m != 4)
        R.At(2, 2) = kIgnored;

    const cMatrix& C = Ck[bed];
    TransposeInto(w.Ct, C);
    cMatrix& P = Pk[bed];
    cMatrix& K = Kgain[bed];
    // K = C P Ct + R; K = P Ct K^-1.
    MultiplyInto(w.CP, C, P);
    MultiplyInto(w.S, w.CP, w.Ct);
    Combine(K, w.S, R, 1.0);
    const cMatrix Sinv = K.Inverse();
    MultiplyInto(w.PCt, P, w.Ct);
    MultiplyInto(K, w.PCt, Sinv);

    // x = Phi x + Gam; x = x + K (y - C x); P = Phi (I - K C) P Phi' + Q: into the
    // work matrices, kept only when finite (a bed beyond any sense leaves the estimate).
    MultiplyInto(w.t, Phi, Xhat[bed]);
    Combine(w.x, w.t, Gam, 1.0);
    MultiplyInto(w.Cx, C, w.x);
    Combine(w.innov, y, w.Cx, -1.0);
    MultiplyInto(w.t, K, w.innov);
    Combine(w.x, w.x, w.t, 1.0);
    MultiplyInto(w.KC, K, C);
    Combine(w.IKC, Ident, w.KC, -1.0);
    MultiplyInto(w.A1, Phi, w.IKC);
    MultiplyInto(w.A2, w.A1, P);
    TransposeInto(w.PhiT, Phi);
    MultiplyInto(w.A1, w.A2, w.PhiT);
    Combine(w.A2, w.A1, Qk[bed], 1.0);
    if (!AllFinite(w.x) || !AllFinite(w.A2) || !AllFinite(K))
        return;
    cMatrix& x = Xhat[bed];
    AssignInto(x, w.x);
    AssignInto(P, w.A2);

    const unsigned g = unsigned(2 * NCells + 1);
    const double Gx = x.At(g);
    for (unsigned i = 1; i <= unsigned(NCells); ++i)
        x.At(2 * i - 1) = std::max(std::min(x.At(2 * i - 1), Gx), 0.0);
    for (unsigned i = 1; i <= unsigned(NCells); ++i)
        x.At(2 * i) = std::max(x.At(2 * i), 0.0);

    if (bed != A)
        return;
    const double Gd = Gx >= 0.0001 ? Gx : 0.0001;
    const unsigned mid = unsigned(NCells / 2.0 + 0.5);
    EstYProd = 100.0 * std::min(1.0, x.At(2 * unsigned(NCells) - 1) / Gd);
    EstYMid = 100.0 * std::min(1.0, x.At(2 * mid - 1) / Gd);
    EstYFeed = 100.0 * std::min(1.0, x.At(1) / Gd);
    EstP = NCells * Gx / (kGasPerPressure);
    EstAds = 0.0;
    for (unsigned i = 1; i <= unsigned(NCells); ++i)
        EstAds += x.At(2 * i);
}
