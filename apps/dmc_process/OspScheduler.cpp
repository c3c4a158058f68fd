#include "apps/dmc_process/OspScheduler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/crt/CrtRand.h"

namespace {

int RandomBit() { return crt::rand() % 2; }

} // namespace

void cOspScheduler::Copy(Schedule to, const Schedule from)
{
    std::memcpy(to, from, sizeof(Schedule));
}

int cOspScheduler::DrawIndex(int draw, int count)
{
    return static_cast<int>(draw * static_cast<double>(count) / crt::RAND_MAX_CRT + 1.0 - 1e-6);
}

void cOspScheduler::Start(Trace& t, const cOspScheduleInput& in)
{
    for (int k = 0; k < 4; ++k)
        t.L[0][k] = in.L[k];
    t.e[0] = 0.0;
    t.ts[0] = 0.0;
    t.last = 0;
    t.cost = 0.0;
}

void cOspScheduler::Copy(Trace& to, const Trace& from)
{
    for (int p = 0; p <= from.last; ++p) {
        for (int k = 0; k < 4; ++k)
            to.L[p][k] = from.L[p][k];
        to.e[p] = from.e[p];
        to.ts[p] = from.ts[p];
    }
    to.last = from.last;
    to.cost = from.cost;
}

void cOspScheduler::NewMemo(const cOspRig& rig)
{
    if (++memoStamp_ == 0) { // wrapped: no row may pass for current
        for (MemoRow& r : memo_)
            r.stamp = 0;
        memoStamp_ = 1;
        carry_.valid = false;
    }
    // The prediction's clock, as Run steps it.
    double ts = 0.0;
    for (int p = 1; p <= nPeriods; ++p) {
        int steps = 0;
        while (ts < p * dPeriod) {
            ts += rig.dDt;
            ++steps;
        }
        tsEnd_[p] = ts;
        periodSteps_[p] = steps;
    }
}

int cOspScheduler::MemoRowIndex(int period, unsigned code)
{
    static constexpr int kOffset[kMemoPeriods + 1] = {0, 0, 16, 16 + 256};
    return kOffset[period] + static_cast<int>(code);
}

unsigned cOspScheduler::PeriodCode(const Schedule s, int p)
{
    return static_cast<unsigned>(s[p][1] | s[p][2] << 1 | s[p][3] << 2 | s[p][4] << 3) & 15u;
}

void cOspScheduler::KeepForNext(const Schedule applied, const double L1[4], const cOspRig& rig)
{
    carry_.valid = true;
    for (int k = 0; k < 4; ++k)
        carry_.L[k] = L1[k];
    carry_.code = PeriodCode(applied, 1);
    carry_.stamp = memoStamp_;
    std::memcpy(carry_.periodSteps, periodSteps_, sizeof periodSteps_);
    carry_.rig = rig;
}

void cOspScheduler::CarryOver(const cOspRig& rig, const cOspScheduleInput& in)
{
    if (!carry_.valid)
        return;
    carry_.valid = false;
    if (std::memcmp(carry_.L, in.L, sizeof carry_.L) != 0 || std::memcmp(&carry_.rig, &rig, sizeof rig) != 0)
        return;
    for (int p = 1; p < kMemoPeriods; ++p)
        if (periodSteps_[p] != carry_.periodSteps[p + 1])
            return;
    // Rows of p + 1 periods that start with the applied period become rows of p periods. The
    // one-period rows are written first: they read two-period rows, which are overwritten next.
    const unsigned base = carry_.code;
    for (unsigned x = 0; x < 16; ++x) {
        const MemoRow& from = memo_[MemoRowIndex(2, base << 4 | x)];
        if (from.stamp == carry_.stamp)
            memo_[MemoRowIndex(1, x)] = {{from.L[0], from.L[1], from.L[2], from.L[3]}, 0.0, memoStamp_, 0};
    }
    for (unsigned xy = 0; xy < 256; ++xy) {
        const MemoRow& from = memo_[MemoRowIndex(3, base << 8 | xy)];
        if (from.stamp == carry_.stamp)
            memo_[MemoRowIndex(2, xy)] = {{from.L[0], from.L[1], from.L[2], from.L[3]}, 0.0, memoStamp_, 0};
    }
}

double cOspScheduler::AddPeriodCost(double e, const double L[4], const cOspScheduleInput& in) const
{
    for (int v = 0; v < 4; ++v) {
        if (L[v] > in.Lmax[v] || L[v] < in.Lmin[v])
            e = kInfeasible;
        e += std::fabs(L[v] - in.Lsp[v]) * w_[v] / wSum_;
    }
    return e;
}

int cOspScheduler::FirstChange(const Schedule a, const Schedule b) const
{
    for (int p = 1; p <= nPeriods; ++p)
        for (int v = 1; v <= kValves; ++v)
            if (a[p][v] != b[p][v])
                return p;
    return nPeriods + 1;
}

double cOspScheduler::Predict(const Schedule s, int from, const Trace& prefix, Trace& out, const cOspRig& rig,
                              const cOspScheduleInput& in, double stopAbove)
{
    if (&out != &prefix)
        for (int p = 0; p < from; ++p) {
            for (int k = 0; k < 4; ++k)
                out.L[p][k] = prefix.L[p][k];
            out.e[p] = prefix.e[p];
            out.ts[p] = prefix.ts[p];
        }
    double Ls[4], f[4];
    for (int k = 0; k < 4; ++k)
        Ls[k] = out.L[from - 1][k];
    double e = out.e[from - 1];
    double ts = out.ts[from - 1];
    out.last = from - 1;
    // The memo's key: the valves of periods 1..p, 4 bits a period.
    unsigned code = 0;
    for (int p = 1; p < from && p <= kMemoPeriods; ++p)
        code = code << 4 | PeriodCode(s, p);
    for (int p = from; p <= nPeriods; ++p) {
        MemoRow* row = nullptr;
        if (p <= kMemoPeriods) {
            code = code << 4 | PeriodCode(s, p);
            row = &memo_[MemoRowIndex(p, code)];
        }
        if (row && row->stamp == memoStamp_) {
            for (int k = 0; k < 4; ++k)
                Ls[k] = row->L[k];
            ts = tsEnd_[p];
            if (row->costStamp != memoStamp_) {
                row->e = AddPeriodCost(e, Ls, in);
                row->costStamp = memoStamp_;
            }
            e = row->e;
        } else {
            for (int v = 1; v <= kValves; ++v)
                f[v - 1] = s[p][v];
            nModelSteps += static_cast<std::uint64_t>(rig.Run(Ls, f, ts, p * dPeriod));
            e = AddPeriodCost(e, Ls, in);
            if (row) {
                for (int k = 0; k < 4; ++k)
                    row->L[k] = Ls[k];
                row->e = e;
                row->stamp = row->costStamp = memoStamp_;
            }
        }
        for (int k = 0; k < 4; ++k)
            out.L[p][k] = Ls[k];
        out.e[p] = e;
        out.ts[p] = ts;
        out.last = p;
        if (e >= kInfeasible || e > stopAbove)
            break;
    }
    out.cost = e;
    return e;
}

double cOspScheduler::Cost(const Schedule candidate, const cOspRig& rig, const cOspScheduleInput& in)
{
    Trace t;
    Start(t, in);
    carry_.valid = false;
    NewMemo(rig);
    wSum_ = CostWeights(in.W, w_);
    return Predict(candidate, 1, t, t, rig, in);
}

double cOspScheduler::CostWeights(const double* W, double w[4])
{
    bool plain = true;
    for (int v = 0; v < 4; ++v)
        plain = plain && std::isfinite(W[v]) && W[v] >= 0.0;
    const double sum = 4.0 * (W[0] + W[1] + W[2] + W[3]);
    if (plain && sum > 0.0 && std::isfinite(sum)) {
        for (int v = 0; v < 4; ++v)
            w[v] = W[v];
        return sum;
    }
    double top = 0.0;
    for (int v = 0; v < 4; ++v) {
        w[v] = std::isfinite(W[v]) && W[v] > 0.0 ? W[v] : 0.0;
        top = std::max(top, w[v]);
    }
    for (int v = 0; v < 4; ++v)
        w[v] = top > 0.0 ? w[v] / top : 1.0;
    return 4.0 * (w[0] + w[1] + w[2] + w[3]);
}

cOspScheduler::Move cOspScheduler::Decide(double eCur, double eBest, double e, double temperature)
{
    if (e > kRejectionFactor * eBest)
        return Move::BackToBest;
    // Overflow gives infinity, above 1: taken as 1 like any value above it.
    double p = std::exp((eCur - e) / temperature);
    if (!(p <= 1.0))
        p = 1.0;
    const double r = crt::rand() / static_cast<double>(crt::RAND_MAX_CRT);
    return r <= p ? Move::Accept : Move::Keep;
}

void cOspScheduler::Compute(const cOspRig& rig, const cOspScheduleInput& in, unsigned int seed)
{
    if (bFirstSchedule) {
        nPeriods = 4;
        crt::srand(seed);
        for (int p = 1; p <= nPeriods; ++p)
            for (int v = 1; v <= kValves; ++v)
                bSchedule[p][v] = static_cast<std::uint8_t>(RandomBit());
        dEstart = dEend = 0.0;
        bFirstSchedule = false;
    }

    // Receding horizon: one period on, a fresh last period.
    for (int p = 1; p < nPeriods; ++p)
        for (int v = 1; v <= kValves; ++v)
            bSchedule[p][v] = bSchedule[p + 1][v];
    for (int v = 1; v <= kValves; ++v)
        bSchedule[nPeriods][v] = static_cast<std::uint8_t>(RandomBit());

    Schedule candidate, best;
    Copy(candidate, bSchedule);
    Copy(best, bSchedule);
    double eBest = kInfeasible, eCur = kInfeasible;
    // The predictions of the candidate, of the current schedule and of the best one.
    Trace cand, cur, bestTrace;
    Start(cur, in);
    NewMemo(rig);
    CarryOver(rig, in);
    wSum_ = CostWeights(in.W, w_);

    for (int n = 1; n <= kIterations; ++n) {
        const double temperature =
            kTemperatureFactor * (1.0 - (n - 1) / static_cast<double>(kIterations)) * kInitialTemperature;
        double e;
        const int from = n == 1 ? 1 : FirstChange(candidate, bSchedule);
        if (from > cur.last && n > 1) {
            Copy(cand, cur);   // the same schedule as far as its prediction went
            e = cur.cost;
        } else {
            // A candidate costing more than kRejectionFactor times the best goes back to the
            // best whatever its exact cost: its prediction can end as soon as that is certain.
            const double reject = kRejectionFactor * eBest;
            e = Predict(candidate, from, cur, cand, rig, in, n > 1 && reject < kInfeasible ? reject : kInfeasible);
        }
        if (n == 1) {
            // The first candidate is the current schedule and the best one so far.
            Copy(cur, cand);
            Copy(bestTrace, cand);
        }
        if (e < eBest) {
            eBest = e;
            Copy(best, candidate);
            Copy(bestTrace, cand);
        }
        switch (Decide(eCur, eBest, e, temperature)) {
        case Move::BackToBest:
            Copy(bSchedule, best);
            Copy(cur, bestTrace);
            eCur = eBest;
            break;
        case Move::Accept:
            Copy(bSchedule, candidate);
            Copy(cur, cand);
            eCur = e;
            break;
        case Move::Keep:
            break;
        }
        Copy(candidate, bSchedule);
        for (int c = 0; c < kChangesPerCandidate; ++c) {
            const int p = DrawIndex(crt::rand(), nPeriods);
            const int v = DrawIndex(crt::rand(), kValves);
            candidate[p][v] = static_cast<std::uint8_t>(RandomBit());
        }
        if (n == 1)
            dEstart = eBest;
        if (n == kIterations)
            dEend = eBest;
    }
    Copy(bSchedule, best);
    if (bestTrace.last >= 1)
        KeepForNext(best, bestTrace.L[1], rig);
}
