#pragma once
// OSP's "New" controller: an on/off schedule of the four valves over nPeriods periods, improved
// by simulated annealing against a prediction of the four levels on the rig's model step.
// Receding horizon: each computation first moves the kept schedule on by one period (the new
// last period drawn at random), anneals, and leaves the best plan it found for the caller to
// apply and for the next computation to start from; dEend is that plan's cost. (The annealing
// state at the end can be a far worse plan: applying it would move valves the search knows
// to be wrong.)
//
// The work is the prediction, a chain of steps that each wait for square roots; reorganised
// to do less of it, with plans and costs those of the plain annealing bit for bit: a candidate
// is predicted from its first change on, states met before (in this computation, or in the
// last one when the plant did what it predicted) are taken from a memo, and the candidate that
// follows an acceptance (the usual outcome) is predicted alongside the present one, in the
// other lane of the rig's RunPair (LookAhead draws it).
//
// Random draws come from crt::rand, seeded at the first computation after a selection; a
// draw of 0 picks period or valve index 0 (truncation of 0.999999), which lands in row or
// column 0 of the arrays and changes nothing the prediction reads.
//
// Fixed arrays only: a computation allocates nothing.
//
// Usage:
//   cOspScheduler s;                              // first-time defaults: s.Restart()
//   cOspScheduleInput in{L, Lsp, W, Lmin, Lmax};  // per tank, 0-based like the rig shell's
//   s.Compute(rig, in, seed);                     // seed used only at the first computation
//   valve v open in the applied period: s.bSchedule[1][v]
#include <cstdint>

#include "apps/dmc_process/OspRig.h"
#include "platform/crt/CrtRand.h"

// What one computation reads (per tank, tank i+1 at i).
struct cOspScheduleInput {
    const double* L;    // levels now, whatever their source
    const double* Lsp;  // setpoints
    const double* W;    // tank weights
    const double* Lmin; // level range of each tank
    const double* Lmax;
};

class cOspScheduler {
public:
    static constexpr int kMaxPeriods = 10;
    static constexpr int kValves = 4;
    static constexpr int kIterations = 500;
    static constexpr int kChangesPerCandidate = 4;
    static constexpr double kInitialTemperature = 100.0;
    static constexpr double kTemperatureFactor = 1.0;
    static constexpr double kRejectionFactor = 10.0;
    static constexpr double kInfeasible = 9e9;

    using Schedule = std::uint8_t[kMaxPeriods + 1][kValves + 1];

    // What an iteration does with its candidate.
    enum class Move { BackToBest, Accept, Keep };

    Schedule bSchedule = {};    // current schedule, [period 1..][valve 1..4], 1 open
    bool bFirstSchedule = true; // the next computation seeds the generator and draws afresh
    int nPeriods = 4;
    double dPeriod = 20.0;      // s, length of one period
    double dEstart = 0.0;       // best cost after the first iteration
    double dEend = 0.0;         // best cost after the last iteration
    std::uint64_t nModelSteps = 0; // prediction steps taken, all computations (a count for tests and bench)

    // First-time defaults: a fresh schedule at the next computation.
    void Restart()
    {
        bFirstSchedule = true;
        carry_.valid = false;
    }

    // Cost of a schedule: at each period end, per tank, |Ls - Lsp| weighted by W / (4 sum W);
    // a level outside its range sets the cost to kInfeasible (terms of that tank and the
    // tanks after it still added) and ends the prediction. Weights that would make every
    // cost meaningless are read as CostWeights says.
    double Cost(const Schedule candidate, const cOspRig& rig, const cOspScheduleInput& in);

    // One computation: shift, anneal; bSchedule holds the best plan found afterwards.
    void Compute(const cOspRig& rig, const cOspScheduleInput& in, unsigned int seed);

    // The annealing rule for candidate cost E at temperature T, given the current and best
    // costs; draws one random value, only when it gets to the acceptance test.
    static Move Decide(double eCur, double eBest, double e, double temperature);

    // The weights w (per tank) and the divisor 4 sum w the cost uses: W as given when every
    // weight is a number of at least 0 with a positive, finite sum. Otherwise a weight below 0
    // or not finite counts 0, weights whose sum overflows are taken relative to the largest,
    // and when no weight is positive every tank weighs alike.
    static double CostWeights(const double* W, double w[4]);

    // Period index (1..nPeriods, 0 for a draw of 0) and valve index (1..4, 0 likewise) of a draw
    // 0..RAND_MAX_CRT: the truncation of draw count / RAND_MAX_CRT + 1 - 1e-6. The quotient is
    // whole or at least 1 / RAND_MAX_CRT (far more than 1e-6) above a whole number, so that is
    // the quotient rounded up, taken here in integers (the division was most of a draw's time).
    static int DrawIndex(int draw, int count)
    {
        const int n = draw * count;
        return n / crt::RAND_MAX_CRT + (n % crt::RAND_MAX_CRT != 0 ? 1 : 0);
    }

private:
    // A schedule's prediction at its period ends: levels and cost so far (index 0: now), up to
    // the last period simulated (an infeasible one ends it). A candidate
    // shares the periods before its first change with the schedule it came from, so only the
    // periods from there on are simulated again, with the same arithmetic.
    struct Trace {
        double L[kMaxPeriods + 1][4];
        double e[kMaxPeriods + 1];
        int last;
        double cost;
    };

    // Levels at period ends already predicted in this computation, by the schedule's first
    // 1..kMemoPeriods periods (4 bits a period): a state depends on those periods alone, so a
    // candidate met again, or one sharing a prefix with an earlier one, takes it instead of
    // simulating anew. Valid while its stamp is the computation's; the cost so far is valid
    // while costStamp is (a row taken over from the computation before has levels, and its
    // cost is added up again from them, the same sums).
    static constexpr int kMemoPeriods = 3;
    static constexpr int kMemoRows = 16 + 256 + 4096;
    struct MemoRow {
        double L[4];
        double e;
        std::uint32_t stamp = 0;
        std::uint32_t costStamp = 0;
    };
    MemoRow memo_[kMemoRows];
    std::uint32_t memoStamp_ = 0;
    // The model steps of each period: while the prediction's clock is short of the period's end
    // (the clock depends on no level, so this holds for every schedule).
    int periodSteps_[kMaxPeriods + 1] = {};
    // Every period takes the same steps (the period a whole number of model steps, as the
    // program has it): only then are two predictions paired, period by period. Otherwise each
    // candidate is predicted alone.
    bool equalPeriods_ = true;
    void NewMemo(const cOspRig& rig);
    static int MemoRowIndex(int period, unsigned code);
    static unsigned PeriodCode(const Schedule s, int p);

    // What the next computation needs to take this one's predictions on: when the plant has
    // done exactly what the applied period predicted (its levels are, bit for bit, the plan's
    // levels at the end of period 1) under the same model and period steps, every state this
    // computation reached after that period is a state of the next one, a period earlier.
    struct Carry {
        bool valid = false;
        double L[4];
        unsigned code;
        std::uint32_t stamp;
        int periodSteps[kMaxPeriods + 1];
        cOspRig rig;
    };
    Carry carry_;
    void CarryOver(const cOspRig& rig, const cOspScheduleInput& in);
    void KeepForNext(const Schedule applied, const double L1[4], const cOspRig& rig);

    // The cost of a period that ended at levels L, added to e.
    double AddPeriodCost(double e, const double L[4], const cOspScheduleInput& in) const;

    // The weights of the present computation (CostWeights).
    double w_[4] = {};
    double wSum_ = 1.0;

    // Predicts s from period `from` on, taking periods 0..from-1 from prefix; the cost.
    double Predict(const Schedule s, int from, const Trace& prefix, Trace& out, const cOspRig& rig,
                   const cOspScheduleInput& in);

    // One prediction under way: its schedule, where it writes, the period it has come to
    // (with its memo row and valves when that period must be simulated), levels and cost.
    struct Walk {
        const std::uint8_t (*s)[kValves + 1];
        Trace* out;
        int p;
        unsigned code;
        MemoRow* row;
        double L[4];
        double f[4];
        double e;
        bool done;
    };
    void BeginWalk(Walk& w, const Schedule s, int from, const Trace& prefix, Trace& out, const cOspScheduleInput& in);
    // Takes periods from the memo until one must be simulated or the prediction has ended.
    void Settle(Walk& w, const cOspScheduleInput& in);
    // Period w.p has been simulated into w.L: its cost, its memo row, on to the next.
    void EndPeriod(Walk& w, const cOspScheduleInput& in);
    // Writes the period just reached (w.L, w.e) into the trace; ends the walk where it ends.
    void Record(Walk& w);

    // The candidate, predicted together with the one that follows it if it is accepted (next,
    // first changed against it in period nextFrom, into nextOut): the two predictions' steps
    // overlap. Returns whether next was predicted (it was not when the candidate turned
    // infeasible before next's first change: next then has the candidate's prediction).
    bool PredictPair(const Schedule s, int from, const Schedule next, int nextFrom, const Trace& prefix, Trace& out,
                     Trace& nextOut, const cOspRig& rig, const cOspScheduleInput& in);

    // The four changes that make a candidate of a schedule.
    struct Changes {
        int p[kChangesPerCandidate];
        int v[kChangesPerCandidate];
        std::uint8_t open[kChangesPerCandidate];
        void Draw(int nPeriods); // from crt::rand
        void ApplyTo(Schedule s) const;
    };

    // The candidate that follows an acceptance, drawn ahead of its turn so that it can be
    // predicted alongside the present candidate. Its changes are drawn past the acceptance
    // test's draw and the generator put back; the next candidate takes them (the generator
    // then put past them) when the generator stands where they were drawn from, which it
    // does after any acceptance test, and draws its own otherwise. Changes drawn ahead are
    // used once.
    class LookAhead {
    public:
        // Draws the changes that would follow candidate's acceptance test into schedule (the
        // candidate with them applied); the generator is left as it was.
        void Draw(const Schedule candidate, int nPeriods);
        // Applies the next candidate's changes to s, the schedule it comes from.
        void NextCandidate(Schedule s, int nPeriods);

        Schedule schedule;      // the candidate drawn ahead
        Trace trace;            // its prediction, valid while predicted
        bool predicted = false;

    private:
        Changes changes_;
        bool drawn_ = false;
        unsigned int from_ = 0; // the generator's state the changes were drawn from
        unsigned int end_ = 0;  // and after them
    };

    // Candidate n's prediction into cand (cur: that of bSchedule, the schedule it came from);
    // its cost. Taken from the look-ahead or from cur where they predicted it already.
    double CandidateCost(const Schedule candidate, int n, const Trace& cur, Trace& cand, LookAhead& ahead,
                         const cOspRig& rig, const cOspScheduleInput& in);
    static void Start(Trace& t, const cOspScheduleInput& in);
    static void Copy(Trace& to, const Trace& from);
    static void Copy(Schedule to, const Schedule from);
    // First period (1..nPeriods) in which a and b differ; nPeriods + 1 when none.
    int FirstChange(const Schedule a, const Schedule b) const;
};
