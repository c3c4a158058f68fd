/*
 * Improves the valve schedule bSchedule by simulated annealing against predicted levels. Compute
 * shifts the schedule one period, then calls CandidateCost once per iteration; that reuses a
 * prediction made earlier or predicts from the candidate's first change, through Predict or
 * PredictPair. A prediction is a Walk: BeginWalk copies the shared prefix, Settle takes states
 * from the memo, the rig simulates the rest, and EndPeriod costs each period, fills its memo row
 * and records it in the Trace. Before any prediction, NewMemo and CostWeights must have run for
 * the computation; at its end, KeepForNext leaves period 1's state for the next computation's
 * CarryOver.
 */
#include "apps/dmc_process/OspScheduler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/crt/CrtRand.h"

// The helpers below are inline: the libraries are built position-independent, and GCC does
// not inline a function others could replace at load time into the prediction's loops.

namespace {

// The draw's parity, 0 or 1, used as a valve's closed or open.
int RandomBit() { return crt::rand() % 2; }

} // namespace

inline void cOspScheduler::Copy(Schedule to, const Schedule from)
{
    std::memcpy(to, from, sizeof(Schedule));
}

void cOspScheduler::Start(Trace& t, const cOspScheduleInput& in)
{
    for (int k = 0; k < 4; ++k)
        t.L[0][k] = in.L[k];
    t.e[0] = 0.0;
    t.last = 0;
    t.cost = 0.0;
}

// Only periods 0..last are copied; rows past last in `to` keep old values, which no reader takes
// because each stops at last.
inline void cOspScheduler::Copy(Trace& to, const Trace& from)
{
    for (int p = 0; p <= from.last; ++p) {
        for (int k = 0; k < 4; ++k)
            to.L[p][k] = from.L[p][k];
        to.e[p] = from.e[p];
    }
    to.last = from.last;
    to.cost = from.cost;
}

// A new stamp makes every row stale at once without clearing 4368 rows. At wraparound, rows
// stamped 0 would pass for current, so all are reset, and the carry, whose stamp belongs to the
// old count, is dropped.
void cOspScheduler::NewMemo(const cOspRig& rig)
{
    if (++memoStamp_ == 0) { // wrapped: no row may pass for current
        for (MemoRow& r : memo_)
            r.stamp = 0;
        memoStamp_ = 1;
        carry_.valid = false;
    }
    // The prediction's clock.
    double ts = 0.0;
    // The clock runs on across periods, so rounding carries over. With dPeriod 20 and dDt 1, each
    // period takes 20 steps. With dDt 3, period 1 runs to 21 (7 steps), period 2 to 42 (7) and
    // period 3 to 60 (6), so equalPeriods_ is false.
    for (int p = 1; p <= nPeriods; ++p) {
        int steps = 0;
        while (ts < p * dPeriod) {
            ts += rig.dDt;
            ++steps;
        }
        periodSteps_[p] = steps;
    }
    equalPeriods_ = std::all_of(periodSteps_ + 1, periodSteps_ + nPeriods + 1,
                                [this](int steps) { return steps == periodSteps_[1]; });
}

// A prefix of p periods has 16^p codes, so one-period rows sit at 0..15, two-period rows at
// 16..271 and three-period rows at 272..4367; kOffset[0] is never read.
inline int cOspScheduler::MemoRowIndex(int period, unsigned code)
{
    static constexpr int kOffset[kMemoPeriods + 1] = {0, 0, 16, 16 + 256};
    return kOffset[period] + static_cast<int>(code);
}

// Valve 1 goes in bit 0 and valve 4 in bit 3. With valves 1 and 3 open, the code is 1 | 4 = 5.
inline unsigned cOspScheduler::PeriodCode(const Schedule s, int p)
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

// Runs after NewMemo, because it writes rows under the new memoStamp_ and compares the new
// periodSteps_. Levels and rig must match bit for bit, and each period p must take the steps the
// old period p + 1 took. Taken-over rows get costStamp 0, so Settle adds up their cost again from
// the new start.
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
    // With applied code 5, two-period row 0x5x becomes one-period row x; only rows the last
    // computation stamped are taken.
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

// A level out of range replaces the sum so far with kInfeasible, and the remaining tanks still add
// their terms, so e ends at or above kInfeasible and Record ends the walk. With all weights 1,
// wSum_ is 16 and each tank's deviation counts 1/16.
inline double cOspScheduler::AddPeriodCost(double e, const double L[4], const cOspScheduleInput& in) const
{
    for (int v = 0; v < 4; ++v) {
        if (L[v] > in.Lmax[v] || L[v] < in.Lmin[v])
            e = kInfeasible;
        e += std::fabs(L[v] - in.Lsp[v]) * w_[v] / wSum_;
    }
    return e;
}

inline int cOspScheduler::FirstChange(const Schedule a, const Schedule b) const
{
    for (int p = 1; p <= nPeriods; ++p)
        for (int v = 1; v <= kValves; ++v)
            if (a[p][v] != b[p][v])
                return p;
    return nPeriods + 1;
}

// Needs from >= 1, since it reads period from - 1 of out. When out is prefix, periods before
// `from` are already in place. With from > nPeriods, the walk is done at once and its cost is that
// of period from - 1.
void cOspScheduler::BeginWalk(Walk& w, const Schedule s, int from, const Trace& prefix, Trace& out,
                              const cOspScheduleInput& in)
{
    if (&out != &prefix)
        for (int p = 0; p < from; ++p) {
            for (int k = 0; k < 4; ++k)
                out.L[p][k] = prefix.L[p][k];
            out.e[p] = prefix.e[p];
        }
    w.s = s;
    w.out = &out;
    w.p = from;
    for (int k = 0; k < 4; ++k)
        w.L[k] = out.L[from - 1][k];
    w.e = out.e[from - 1];
    w.done = from > nPeriods;
    out.last = from - 1;
    // The memo's key: the valves of periods 1..p, 4 bits a period.
    w.code = 0;
    for (int p = 1; p < from && p <= kMemoPeriods; ++p)
        w.code = w.code << 4 | PeriodCode(s, p);
    Settle(w, in);
}

inline void cOspScheduler::Record(Walk& w)
{
    Trace& out = *w.out;
    for (int k = 0; k < 4; ++k)
        out.L[w.p][k] = w.L[k];
    out.e[w.p] = w.e;
    out.last = w.p;
    out.cost = w.e;
    w.done = w.e >= kInfeasible || w.p == nPeriods;
    ++w.p;
}

// The cost is set first so that a walk already done still reports it. Within the first
// kMemoPeriods periods, a current row stands in for simulating; otherwise the period's valves are
// loaded, and w.row is left for EndPeriod to fill (null past kMemoPeriods).
inline void cOspScheduler::Settle(Walk& w, const cOspScheduleInput& in)
{
    w.out->cost = w.e;
    while (!w.done) {
        w.row = nullptr;
        if (w.p <= kMemoPeriods) {
            w.code = w.code << 4 | PeriodCode(w.s, w.p);
            w.row = &memo_[MemoRowIndex(w.p, w.code)];
        }
        if (!w.row || w.row->stamp != memoStamp_) {
            for (int v = 1; v <= kValves; ++v)
                w.f[v - 1] = w.s[w.p][v];
            return;
        }
        for (int k = 0; k < 4; ++k)
            w.L[k] = w.row->L[k];
        if (w.row->costStamp != memoStamp_) {
            w.row->e = AddPeriodCost(w.e, w.L, in);
            w.row->costStamp = memoStamp_;
        }
        w.e = w.row->e;
        Record(w);
    }
}

// Both stamps are set, so a later walk sharing this prefix takes levels and cost alike from the
// row.
inline void cOspScheduler::EndPeriod(Walk& w, const cOspScheduleInput& in)
{
    nModelSteps += static_cast<std::uint64_t>(periodSteps_[w.p]);
    w.e = AddPeriodCost(w.e, w.L, in);
    if (w.row) {
        for (int k = 0; k < 4; ++k)
            w.row->L[k] = w.L[k];
        w.row->e = w.e;
        w.row->stamp = w.row->costStamp = memoStamp_;
    }
    Record(w);
    Settle(w, in);
}

double cOspScheduler::Predict(const Schedule s, int from, const Trace& prefix, Trace& out, const cOspRig& rig,
                              const cOspScheduleInput& in)
{
    Walk w;
    BeginWalk(w, s, from, prefix, out, in);
    while (!w.done) {
        rig.RunFor(w.L, w.f, periodSteps_[w.p]);
        EndPeriod(w, in);
    }
    return out.cost;
}

// Pairs run only when equalPeriods_, so a.p and b.p take equal steps even though they may be
// different periods. When the candidate ends infeasible at period nextFrom - 1 or earlier, next is
// never begun; next shares those periods, so it would end the same way.
bool cOspScheduler::PredictPair(const Schedule s, int from, const Schedule next, int nextFrom, const Trace& prefix,
                                Trace& out, Trace& nextOut, const cOspRig& rig, const cOspScheduleInput& in)
{
    Walk a, b;
    BeginWalk(a, s, from, prefix, out, in);
    bool begun = false;
    for (;;) {
        // next shares the candidate's periods before nextFrom: it starts once they are known.
        if (!begun && out.last >= nextFrom - 1 && !(a.done && out.last < nextFrom)) {
            // out is the prefix here: next copies the candidate's periods before nextFrom.
            BeginWalk(b, next, nextFrom, out, nextOut, in);
            begun = true;
        }
        const bool runA = !a.done, runB = begun && !b.done;
        if (runA && runB) {
            // Periods a.p and b.p take the same steps (pairs are made only then).
            rig.RunPair(a.L, a.f, b.L, b.f, periodSteps_[a.p]);
            EndPeriod(a, in);
            EndPeriod(b, in);
        } else if (runA) {
            rig.RunFor(a.L, a.f, periodSteps_[a.p]);
            EndPeriod(a, in);
        } else if (runB) {
            rig.RunFor(b.L, b.f, periodSteps_[b.p]);
            EndPeriod(b, in);
        } else {
            return begun;
        }
    }
}

// Three draws per change, in the order period, valve, bit; this order fixes the sequence LookAhead
// reproduces. A draw of 0 gives index 0, which no prediction reads.
inline void cOspScheduler::Changes::Draw(int nPeriods)
{
    for (int k = 0; k < kChangesPerCandidate; ++k) {
        p[k] = DrawIndex(crt::rand(), nPeriods);
        v[k] = DrawIndex(crt::rand(), kValves);
        open[k] = static_cast<std::uint8_t>(RandomBit());
    }
}

// When two changes hit the same cell, the later one wins.
inline void cOspScheduler::Changes::ApplyTo(Schedule s) const
{
    for (int k = 0; k < kChangesPerCandidate; ++k)
        s[p[k]][v[k]] = open[k];
}

// One draw is used up as Decide's would be, so from_ is the state Decide leaves after drawing.
// Putting the generator back leaves Decide's own draw unchanged.
inline void cOspScheduler::LookAhead::Draw(const Schedule candidate, int nPeriods)
{
    const unsigned int generator = crt::state();
    crt::rand(); // the acceptance test's draw
    from_ = crt::state();
    changes_.Draw(nPeriods);
    end_ = crt::state();
    drawn_ = true;
    crt::srand(generator);
    Copy(schedule, candidate);
    changes_.ApplyTo(schedule);
}

inline void cOspScheduler::LookAhead::NextCandidate(Schedule s, int nPeriods)
{
    // The state is from_ only when Decide drew once, which BackToBest does not do; after Keep it
    // matches too, but the base is then bSchedule rather than the candidate, so ahead.schedule
    // differs, and CandidateCost then declines ahead.trace. Jumping to end_ leaves the generator
    // where drawing the changes would.
    if (drawn_ && crt::state() == from_) {
        changes_.ApplyTo(s);
        crt::srand(end_);
    } else {
        Changes changes;
        changes.Draw(nPeriods);
        changes.ApplyTo(s);
    }
    drawn_ = false;
}

// A standalone cost: fresh memo, no carry, and the trace is both prefix and output.
double cOspScheduler::Cost(const Schedule candidate, const cOspRig& rig, const cOspScheduleInput& in)
{
    Trace t;
    Start(t, in);
    carry_.valid = false;
    NewMemo(rig);
    wSum_ = CostWeights(in.W, w_);
    return Predict(candidate, 1, t, t, rig, in);
}

// W {-1, 2, inf, 4} is not plain: w becomes {0, 2, 0, 4}, then {0, 0.5, 0, 1} against top 4, and 6
// is returned. All-zero W gives weights 1 and 16.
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
    // NaN fails the test as well and is taken as 1.
    if (!(p <= 1.0))
        p = 1.0;
    const double r = crt::rand() / static_cast<double>(crt::RAND_MAX_CRT);
    return r <= p ? Move::Accept : Move::Keep;
}

// The flag is cleared at once, so a look-ahead serves only the very next candidate.
inline double cOspScheduler::CandidateCost(const Schedule candidate, int n, const Trace& cur, Trace& cand,
                                           LookAhead& ahead, const cOspRig& rig, const cOspScheduleInput& in)
{
    // A schedule's prediction depends on nothing else: the look-ahead's serves the same one.
    const bool predictedAhead = ahead.predicted && FirstChange(candidate, ahead.schedule) > nPeriods;
    ahead.predicted = false;
    if (predictedAhead) {
        Copy(cand, ahead.trace);
        return cand.cost;
    }
    const int from = n == 1 ? 1 : FirstChange(candidate, bSchedule);
    // The changes fall after cur's prediction ended (an infeasible period), or there are none.
    if (n > 1 && from > cur.last) {
        Copy(cand, cur); // the same schedule as far as its prediction went
        return cand.cost;
    }
    // The candidate that would follow this one's acceptance, predicted alongside it (none
    // follows the last, and none is drawn ahead where periods differ in length).
    int aheadFrom = nPeriods + 1;
    if (n < kIterations && equalPeriods_) {
        ahead.Draw(candidate, nPeriods);
        aheadFrom = FirstChange(ahead.schedule, candidate);
    }
    if (aheadFrom <= nPeriods)
        ahead.predicted = PredictPair(candidate, from, ahead.schedule, aheadFrom, cur, cand, ahead.trace, rig, in);
    else
        Predict(candidate, from, cur, cand, rig, in);
    return cand.cost;
}

// At n = 1, eCur is kInfeasible, so exp((9e9 - e) / T) overflows to 1, or is exp(0) = 1 when e is
// infeasible: the shifted schedule is always accepted first.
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
    LookAhead ahead;

    // The temperature falls linearly from 100 at n = 1 to 0.2 at n = 500, never 0, so Decide never
    // divides by zero.
    for (int n = 1; n <= kIterations; ++n) {
        const double temperature =
            kTemperatureFactor * (1.0 - (n - 1) / static_cast<double>(kIterations)) * kInitialTemperature;
        const double e = CandidateCost(candidate, n, cur, cand, ahead, rig, in);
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
        // The next candidate: four random changes of the schedule the annealing stands at.
        Copy(candidate, bSchedule);
        ahead.NextCandidate(candidate, nPeriods);
        if (n == 1)
            dEstart = eBest;
        if (n == kIterations)
            dEend = eBest;
    }
    Copy(bSchedule, best);
    // Period 1 is the applied one; its predicted levels are what the plant must reach for the next
    // CarryOver to hold.
    if (bestTrace.last >= 1)
        KeepForNext(best, bestTrace.L[1], rig);
}
