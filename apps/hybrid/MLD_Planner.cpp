// Bed A's cycle planner: the durations of the next five cycle steps are enumerated
// over bed A's mode library, each plan predicted, checked against the pressure and
// feed limits and scored by the product tank's deviations and the net product.
#include "apps/hybrid/MLD.h"

#include <algorithm>
#include <cmath>

#include "apps/hybrid/MldModes.h"
#include "plant/Plant_Block.h"

namespace {

// Per current mode: row 1 the modes the plan follows, row 2 the sequence after moving on.
constexpr int kCycles[8][2][5] = {
    {},
    {{3, 4, 5, 7, 3}, {4, 5, 7, 3, 4}},
    {{2, 7, 3, 4, 5}, {7, 3, 4, 5, 7}},
    {{3, 4, 5, 7, 3}, {4, 5, 7, 3, 4}},
    {{4, 5, 7, 3, 4}, {5, 7, 3, 4, 5}},
    {{5, 7, 3, 4, 5}, {7, 3, 4, 5, 7}},
    {{6, 4, 5, 7, 3}, {4, 5, 7, 3, 4}},
    {{7, 3, 4, 5, 7}, {3, 4, 5, 7, 3}},
};

// The starting best score. A plan replaces the best only when it scores higher, so if no plan ever
// does, bestScore stays here and PlanAndDecide takes the no-plan branch.
constexpr double kNoScore = -999999999.0;
// Caps on the totals at a position: a mode 4 step fails when e_1 + e_5 - e_9 exceeds 60000, and a
// mode 7 step fails when e_3 + e_7 - e_10 exceeds 10000.
constexpr double kFeedLimit = 60000.0, kPurgeLimit = 10000.0;
// Each unit of tank amount or composition off its setpoint costs 100 at every trajectory point,
// against 1 per unit of net product or purge; a tank amount 2 off costs 200 at that point.
constexpr double kWeightAmount = 100.0, kWeightComp = 100.0, kWeightProduct = 1.0, kWeightPurge = 1.0;
// Five positions are enumerated. The trajectory then adds four steps that repeat positions 2 to 5
// with the same durations, giving z[1..9].
constexpr int kPositions = 5, kTrajectory = 9;
constexpr double kGasPerPressure = 600.0 * 3.0;
// kCellY and kCellW are the per-cell stream properties read from the bed element when no Kalman
// estimate is used.
constexpr int kSetN = 1, kCellY = 3, kCellW = 4;

// DurHistory column of a mode of the default cycle (0: none).
int HistoryColumn(int m)
{
    // When bed A leaves mode m, PlanAndDecide writes the chosen later durations into this column;
    // modes 1, 2 and 6 all share column 0.
    return m == 3 ? 1 : m == 4 ? 2 : m == 5 ? 3 : m == 7 ? 4 : 0;
}

// One planning's working state: the blocks are read in place, the states live here.
struct cPlanning {
    const cMLD& app;
    int n = 0;           // NState
    int N = 0;           // NCells
    int cols = 0;        // NState + 1
    // Bed A's mode library, row-major: each block is n rows, each row holding n Phi entries
    // followed by one Gamma entry.
    const double* lib = nullptr;
    int mode[kPositions + 1] = {};
    cMLD::cDurRange range[kPositions + 1] = {};
    // Durations are 1-based by position. d holds the branch being enumerated and best holds the
    // highest-scoring plan so far.
    int d[kPositions + 1] = {};
    int best[kPositions + 1] = {};
    double z[kTrajectory + 1][cMLD::kMaxState + 1] = {};   // z[0] the start, z[1..9] the trajectory
    double bestScore = kNoScore;
    // Totals e_1..e_8 at position 5 of the best plan; index 0 is unused.
    double bestEnd[9] = {};
    // Totals e_2, e_6 and e_7 of the start state, so Score counts only what the plan adds.
    double e2 = 0, e6 = 0, e7 = 0;
    // Bounds on G, the gas held at pressure (600 x pressure x 3 / N). GPmid splits the mode 4 and
    // mode 7 checks.
    double GPmin = 0, GPmax = 0, GPmid = 0;

    explicit cPlanning(const cMLD& a) : app(a) {}

    // z_to = Phi z_from + Gamma of block (m, dur).
    void Advance(int m, int dur, const double* from, double* to) const
    {
        // BlockRow is 1-based, so the block starts (row - 1) x cols entries in. With n = 2 and row
        // [a, b, c], to[1] = c + a*from[1] + b*from[2]. Both from and to are 1-based.
        const double* b = lib + std::size_t(app.BlockRow(m, dur) - 1) * std::size_t(cols);
        for (int i = 0; i < n; ++i, b += cols) {
            double s = b[n];
            for (int j = 0; j < n; ++j)
                s += b[j] * from[j + 1];
            to[i + 1] = s;
        }
    }
    // G sits at 2N+1, and totals e_1..e_10 follow at 2N+2..2N+11.
    double G(int p) const { return z[p][2 * N + 1]; }
    double Total(int p, int k) const { return z[p][2 * N + 1 + k]; }   // e_k of column p

    void Enumerate(int p)
    {
        // Depth-first search, with d[p] itself as the loop variable, so at a leaf d[1..5] is the
        // whole plan. With ranges 1..9 at position 1 and 6..9 elsewhere, there are up to 9 x 4^4 =
        // 2304 leaves before pruning.
        for (d[p] = range[p].lo; d[p] <= range[p].hi; ++d[p]) {
            const int m = mode[p];
            Advance(m, d[p], z[p - 1], z[p]);
            for (int i = 1; i <= N; ++i)
                z[p][2 * i - 1] = std::min(z[p][2 * i - 1], G(p));
            // A duration whose pressure leaves the GPmin..GPmax band is skipped together with its
            // whole subtree.
            if (G(p) > GPmax || G(p) < GPmin)
                continue;
            // Mode 4 may follow only a step ending at or above mid pressure, and mode 7 only one
            // ending at or below it.
            if (p >= 2 && ((m == 4 && G(p - 1) < GPmid) || (m == 7 && G(p - 1) > GPmid)))
                continue;
            if (m == 4 && Total(p, 1) + Total(p, 5) - Total(p, 9) > kFeedLimit)
                continue;
            if (m == 7 && Total(p, 3) + Total(p, 7) - Total(p, 10) > kPurgeLimit)
                continue;
            if (p < kPositions) {
                Enumerate(p + 1);
                continue;
            }
            // At a leaf, the trajectory is extended from z[5] through z[9] with the modes and
            // durations of positions 2..5. These steps are neither capped nor checked.
            for (int q = 2; q <= kPositions; ++q)
                Advance(mode[q], d[q], z[kPositions + q - 2], z[kPositions + q - 1]);
            const double score = Score();
            if (score > bestScore) {
                bestScore = score;
                // Copies d[0..5]; d[0] stays 0.
                std::copy(d, d + kPositions + 1, best);
                for (int k = 1; k <= 8; ++k)
                    bestEnd[k] = Total(kPositions, k);
            }
        }
    }

    double Score() const
    {
        const cMLD& a = app;
        // When drawn, amount and composition follow what the plan adds minus the draw over tau.
        // Otherwise the amount stays fixed and the composition shifts by the yT-weighted gains of
        // e_2 and e_6.
        const bool drawn = a.Rate < a.RateRef;
        const double yT = a.TankY / 100.0;
        double deviation = 0.0;
        for (int j = 1; j <= kTrajectory; ++j) {
            // w2 and W2 are e_2 and e_6 at point j, and tau is the time of point j past tPred.
            const double w2 = Total(j, 2), W2 = Total(j, 6), tau = z[j][2 * N + 12] - a.tPred;
            double TL, TC;
            if (drawn) {
                TL = a.TankAmt - e2 - e6 + w2 + W2 - tau * a.TankDraw / a.PlantDt;
                TC = a.TankComp - e2 + w2 - tau * a.TankCompDraw / a.PlantDt;
            } else {
                TL = a.TankAmt;
                TC = a.TankComp + (1.0 - yT) * (w2 - e2) - yT * (W2 - e6);
            }
            deviation += kWeightAmount * std::fabs(TL - a.TankAmtSp) + kWeightComp * std::fabs(TC - a.TankCompSp);
        }
        // Higher is better: minus the weighted deviation, plus e_6 gained, minus e_7 gained over
        // the nine points.
        return -deviation + kWeightProduct * (Total(kTrajectory, 6) - e6) - kWeightPurge * (Total(kTrajectory, 7) - e7);
    }
};

} // namespace

void cMLD::InitCycleTables()
{
    // Row 2 of each mode is row 1 shifted one position on, stored with 1-based indices.
    for (int m = 0; m < 8; ++m)
        for (int r = 0; r < 2; ++r)
            for (int p = 1; p <= 5; ++p)
                CycleTable[m][r + 1][p] = kCycles[m][r][p - 1];
    for (int m = 1; m <= 7; ++m)
        DurRange[m] = {6, 9, 0};
    AdaptRanges = true;
    RangeWidth = 1;
    for (int m = 1; m <= 7; ++m) {
        FirstRange[m] = {1, DurRange[m].hi, 0};
        Remaining[m] = 0;
    }
}

void cMLD::NarrowFirstRange()
{
    const int m = Mode[A];
    if (!AdaptRanges || !IsValveMode(m))
        return;
    // Remaining 0 means no earlier plan for this step, so the first position gets the full range.
    if (Remaining[m] == 0) {
        FirstRange[m] = {1, DurRange[m].hi, 0};
        return;
    }
    // The current step is planned to end 1 to RangeWidth + 1 periods before the last plan:
    // Remaining 7 with width 1 gives 5..6.
    FirstRange[m].lo = std::clamp(Remaining[m] - RangeWidth - 1, 1, kDurations);
    FirstRange[m].hi = std::clamp(Remaining[m] - 1, 1, kDurations);
}

void cMLD::PlanAndDecide()
{
    const int m0 = Mode[A];
    cPlanning pl(*this);
    pl.n = NState;
    pl.N = NCells;
    pl.cols = NState + 1;
    pl.lib = ModelsA.Data();
    const int N = NCells;

    // Without a valve mode or a library, nothing is enumerated and bestScore stays at kNoScore.
    if (IsValveMode(m0) && pl.lib) {
        double* z0 = pl.z[0];
        if (KalmanA) {
            for (int i = 1; i <= 2 * N; ++i)
                z0[i] = Xhat[A].At(unsigned(i));
            for (int j = 1; j <= 10; ++j)
                z0[2 * N + 1 + j] = Xhat[A].At(unsigned(2 * N + 1 + j));
            z0[2 * N + 1] = Xhat[A].At(unsigned(2 * N + 1));
        } else {
            const CPlantBlock& e = *pAds1;
            // G0 shares the bed's gas at the present pressure over N cells. Each cell's odd entry
            // is its kCellY property times G0.
            const double G0 = 600.0 * BedP[A] * 3.0 / N;
            for (int i = 1; i <= N; ++i) {
                z0[2 * i - 1] = e.GetOutStrProp(i, kCellY) * G0;
                z0[2 * i] = e.GetOutStrProp(i, kCellW);
            }
            // Totals 1..8 come from properties 5..12, and totals 9 and 10 from properties 16 and
            // 17.
            for (int j = 1; j <= 8; ++j)
                z0[2 * N + 1 + j] = e.GetProp(4 + j);
            z0[2 * N + 10] = e.GetProp(16);
            z0[2 * N + 11] = e.GetProp(17);
            z0[2 * N + 1] = G0;
        }
        z0[2 * N + 12] = tPred;
        // Read only after z0 is complete, so that limits and Score measure gains from this start.
        pl.e2 = pl.Total(0, 2);
        pl.e6 = pl.Total(0, 6);
        pl.e7 = pl.Total(0, 7);
        pl.GPmin = 600.0 * Pmin * 3.0 / N;
        pl.GPmax = 600.0 * Pmax * 3.0 / N;
        pl.GPmid = (pl.GPmin + pl.GPmax) / 2.0;
        for (int p = 1; p <= kPositions; ++p) {
            pl.mode[p] = CycleTable[m0][1][p];
            // Position 1 uses the narrowed FirstRange of the current mode, and the others use
            // their own mode's DurRange.
            const cDurRange r = p == 1 ? FirstRange[m0] : DurRange[pl.mode[p]];
            pl.range[p] = {std::max(r.lo, 1), std::min(r.hi, kDurations), 0};
            EnsureBlocks(A, pl.mode[p], pl.range[p].hi);   // the blocks the enumeration reads
        }
        pl.Enumerate(1);
    }

    // No plan: 99 markers fill the outputs, the command is 0, and Remaining resets so the next
    // first range is full.
    if (pl.bestScore <= kNoScore) {
        NoPlan[A] = 99;
        for (int p = 1; p <= kPositions; ++p)
            Chosen[p] = 99;
        for (int k = 1; k <= 8; ++k)
            PlanEndValues[k] = 99.0;
        PlanValid[A] = false;
        ModeCommand[A] = 0;
        if (IsValveMode(m0))
            Remaining[m0] = 0;
        return;
    }
    NoPlan[A] = 0;
    for (int p = 1; p <= kPositions; ++p)
        Chosen[p] = pl.best[p];
    for (int k = 1; k <= 8; ++k)
        PlanEndValues[k] = pl.bestEnd[k];

    // Recorded before DurRange is changed below.
    DecisionInfo[A][0] = DurRange[m0].hi;
    DecisionInfo[A][1] = Chosen[1];
    DecisionInfo[A][2] = m0;
    const int* row1 = CycleTable[m0][1];
    // Stay in the mode while the first step has more than one period to go; modes 1, 2 and 6
    // always move on.
    if (Chosen[1] > 1 && m0 != 1 && m0 != 2 && m0 != 6) {
        ModeCommand[A] = m0;
        Plan[A][0] = m0;
        for (int p = 1; p <= kPositions; ++p)
            Plan[A][p] = row1[p];
        ModeCount[A][m0] += 1.0;
        // The next planning narrows the first position from this value: Chosen[1] = 5 with width 1
        // gives 3..4.
        Remaining[m0] = Chosen[1];
    } else {
        const int next = row1[2];
        ModeCommand[A] = next;
        Plan[A][0] = m0;
        for (int p = 1; p <= kPositions; ++p)
            Plan[A][p] = CycleTable[m0][2][p];
        ModeCountPrev[A][m0] = ModeCount[A][m0];
        ModeCount[A][next] = 1.0;
        const int col = HistoryColumn(m0);
        // Chosen[5] goes to DurHistory index 1 and Chosen[2] to index 4. Each later mode's range
        // is recentred on its chosen duration: 7 with width 1 gives 6..8.
        for (int p = kPositions; p >= 2; --p) {
            DurHistory[col][6 - p] = Chosen[p];
            if (AdaptRanges)
                DurRange[row1[p]] = {std::max(1, Chosen[p] - RangeWidth), std::min(kDurations, Chosen[p] + RangeWidth), 0};
        }
        // Runs after the loop, so a range just recentred for m0 counts. A hi of 9 gives Remaining
        // 10, and the next first range of this mode becomes 8..9 with width 1, within kDurations.
        Remaining[m0] = DurRange[m0].hi + 1;
    }
    PlanValid[A] = true;
}
