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

void cOspScheduler::NewMemo()
{
    if (++memoStamp_ == 0) { // wrapped: no row may pass for current
        for (MemoRow& r : memo_)
            r.stamp = 0;
        memoStamp_ = 1;
    }
}

int cOspScheduler::MemoRowIndex(int period, unsigned code)
{
    static constexpr int kOffset[kMemoPeriods + 1] = {0, 0, 16, 16 + 256};
    return kOffset[period] + static_cast<int>(code);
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
                              const cOspScheduleInput& in)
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
    const auto periodCode = [&s](int p) {
        return static_cast<unsigned>(s[p][1] | s[p][2] << 1 | s[p][3] << 2 | s[p][4] << 3) & 15u;
    };
    unsigned code = 0;
    for (int p = 1; p < from && p <= kMemoPeriods; ++p)
        code = code << 4 | periodCode(p);
    for (int p = from; p <= nPeriods; ++p) {
        MemoRow* row = nullptr;
        if (p <= kMemoPeriods) {
            code = code << 4 | periodCode(p);
            row = &memo_[MemoRowIndex(p, code)];
        }
        if (row && row->stamp == memoStamp_) {
            for (int k = 0; k < 4; ++k)
                Ls[k] = row->L[k];
            e = row->e;
            ts = row->ts;
        } else {
            for (int v = 1; v <= kValves; ++v)
                f[v - 1] = s[p][v];
            nModelSteps += static_cast<std::uint64_t>(rig.Run(Ls, f, ts, p * dPeriod));
            for (int v = 0; v < 4; ++v) {
                if (Ls[v] > in.Lmax[v] || Ls[v] < in.Lmin[v])
                    e = kInfeasible;
                e += std::fabs(Ls[v] - in.Lsp[v]) * w_[v] / wSum_;
            }
            if (row) {
                for (int k = 0; k < 4; ++k)
                    row->L[k] = Ls[k];
                row->e = e;
                row->ts = ts;
                row->stamp = memoStamp_;
            }
        }
        for (int k = 0; k < 4; ++k)
            out.L[p][k] = Ls[k];
        out.e[p] = e;
        out.ts[p] = ts;
        out.last = p;
        if (e >= kInfeasible)
            break;
    }
    out.cost = e;
    return e;
}

double cOspScheduler::Cost(const Schedule candidate, const cOspRig& rig, const cOspScheduleInput& in)
{
    Trace t;
    Start(t, in);
    NewMemo();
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
    NewMemo();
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
            e = Predict(candidate, from, cur, cand, rig, in);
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
}
