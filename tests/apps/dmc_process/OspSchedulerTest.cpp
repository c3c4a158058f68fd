// OSP's scheduler: its cost against closed forms, the annealing rules, and whole computations
// against an independent brute force over every schedule of four periods by four valves.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "apps/dmc_process/OspScheduler.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr double kLmin[4] = {0, 0, 0, 0};
constexpr double kLmax[4] = {100, 100, 100, 100};

cOspScheduler::Schedule kAllShut = {};

TEST(OspSchedulerCost, StaticLevelsCostTheirWeightedErrorsAtEveryPeriodEnd)
{
    // All valves shut and the pipe at its balance: nothing moves, so each of the four period
    // ends adds the same sum of |L - Lsp| W / (4 sum W).
    const double L[4] = {30, 1.4549, 0, 20}, Lsp[4] = {50, 50, 50, 50};
    const double errors[4] = {20, 48.5451, 50, 30};
    struct Case {
        double W[4];
    } cases[] = {{{7, 7, 7, 7}}, {{1, 2, 3, 4}}, {{7, 18, 20, 7}}};
    for (const Case& c : cases) {
        cOspScheduler s;
        const cOspRig rig;
        const double cost = s.Cost(kAllShut, rig, {L, Lsp, c.W, kLmin, kLmax});
        double expected = 0.0;
        for (int k = 0; k < 4; ++k)
            expected += 4.0 * errors[k] * c.W[k] / (4.0 * (c.W[0] + c.W[1] + c.W[2] + c.W[3]));
        EXPECT_NEAR(cost, expected, 1e-9);
        EXPECT_EQ(s.nModelSteps, 80u);
    }
    // Equal weights: each tank's share is |L - Lsp| / 16 per period end.
    cOspScheduler s;
    const double W[4] = {3, 3, 3, 3};
    EXPECT_NEAR(s.Cost(kAllShut, cOspRig{}, {L, Lsp, W, kLmin, kLmax}), 4.0 * (20 + 48.5451 + 50 + 30) / 16.0, 1e-9);
}

// Weights that sum to 0 or overflow, or that are negative, read as CostWeights says: the cost
// stays a number of at least 0, and equal weights of any size cost alike.
TEST(OspSchedulerCost, WeightsWithoutAUsableSumStillGiveACost)
{
    const double L[4] = {30, 1.4549, 0, 20}, Lsp[4] = {50, 50, 50, 50};
    cOspScheduler ref;
    const double W1[4] = {1, 1, 1, 1};
    const double equal = ref.Cost(kAllShut, cOspRig{}, {L, Lsp, W1, kLmin, kLmax});
    struct Case {
        const char* name;
        double W[4];
        bool equalShares;
    } cases[] = {
        {"all 0", {0, 0, 0, 0}, true},
        {"sum 0", {1, -1, 2, -2}, false},
        {"sum overflows", {1e308, 1e308, 1e308, 1e308}, true},
        {"all negative", {-1, -1, -1, -1}, true},
        {"one negative", {1, 1, 1, -3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cOspScheduler s;
        const double cost = s.Cost(kAllShut, cOspRig{}, {L, Lsp, c.W, kLmin, kLmax});
        EXPECT_TRUE(std::isfinite(cost));
        EXPECT_GE(cost, 0.0);
        if (c.equalShares) {
            EXPECT_NEAR(cost, equal, 1e-9);
        }
        s.Compute(cOspRig{}, {L, Lsp, c.W, kLmin, kLmax}, 7u);
        EXPECT_TRUE(std::isfinite(s.dEend));
        EXPECT_GE(s.dEend, 0.0);
        EXPECT_LT(s.dEend, 9e9);
    }
}

TEST(OspSchedulerCost, LeavingTheRangeInPeriodTwoStopsThePrediction)
{
    // Tank 1 at 90 fills by F1 alone for the 20 s of period 2 (valve 2 shut), past 100.
    // Tank 1 is checked first, so all four terms of period 2 are added to the 9e9.
    const double L[4] = {90, 1.4549, 0, 20}, Lsp[4] = {50, 50, 50, 50}, W[4] = {1, 1, 1, 1};
    cOspScheduler::Schedule plan = {};
    plan[2][1] = 1;
    plan[3][1] = 1;
    cOspScheduler s;
    const double cost = s.Cost(plan, cOspRig{}, {L, Lsp, W, kLmin, kLmax});
    const double L1 = 90.0 + 20.0 * 0.6211 * std::sqrt(2.2336);
    ASSERT_GT(L1, 100.0);
    const double terms = (L1 - 50 + 48.5451 + 50 + 30) / 16.0;
    EXPECT_DOUBLE_EQ(cost, 9e9 + terms);
    EXPECT_EQ(s.nModelSteps, 40u) << "periods 3 and 4 are not simulated";
}

TEST(OspSchedulerRules, AnnealingDecisions)
{
    struct Case {
        const char* name;
        double eCur, eBest, e, temperature;
        cOspScheduler::Move move;
        bool draws;
    } cases[] = {
        // exp(9e9 / 100) overflows: taken as 1, so any draw accepts.
        {"first candidate against E_cur 9e9", 9e9, 5.0, 5.0, 100.0, cOspScheduler::Move::Accept, true},
        {"better than current", 4.0, 3.0, 3.5, 0.2, cOspScheduler::Move::Accept, true},
        {"over ten times the best", 2.0, 1.0, 10.5, 100.0, cOspScheduler::Move::BackToBest, false},
        {"exactly ten times the best is judged", 2.0, 1.0, 10.0, 0.2, cOspScheduler::Move::Keep, true},
        {"much worse when cold", 1.0, 1.0, 5.0, 0.2, cOspScheduler::Move::Keep, true},
        {"infeasible against infeasible best", 9e9, 9e9, 9e9 + 1.0, 100.0, cOspScheduler::Move::Accept, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        crt::srand(1); // first draw 41: r = 0.00125
        EXPECT_EQ(cOspScheduler::Decide(c.eCur, c.eBest, c.e, c.temperature), c.move);
        crt::srand(1);
        const int first = crt::rand();
        crt::srand(1);
        cOspScheduler::Decide(c.eCur, c.eBest, c.e, c.temperature);
        EXPECT_EQ(crt::rand() != first, c.draws) << "one draw, only for the acceptance test";
    }
    EXPECT_EQ(cOspScheduler::DrawIndex(0, 4), 0) << "a draw of 0 lands in row or column 0";
    const int draws[][3] = {{1, 4, 1}, {8191, 4, 1}, {8192, 4, 2}, {24575, 4, 3}, {24576, 4, 4}, {32767, 4, 4}, {32767, 10, 10}};
    for (const auto& d : draws)
        EXPECT_EQ(cOspScheduler::DrawIndex(d[0], d[1]), d[2]) << d[0] << " of " << d[1];
    // Every draw and count against the rule as stated, in floating point.
    int differ = 0;
    for (int count = 1; count <= cOspScheduler::kMaxPeriods; ++count)
        for (int draw = 0; draw <= crt::RAND_MAX_CRT; ++draw)
            differ += cOspScheduler::DrawIndex(draw, count) !=
                      static_cast<int>(draw * static_cast<double>(count) / crt::RAND_MAX_CRT + 1.0 - 1e-6);
    EXPECT_EQ(differ, 0);
}

// ---- an independent brute force ----

// The rig and the cost written out again from the rig's description, on plain values.
double BruteCost(unsigned code, const std::array<double, 4>& L0, const std::array<double, 4>& Lsp,
                 const std::array<double, 4>& W)
{
    const double C1 = 0.6211, C2 = 0.1523, C3 = 0.0486, C4 = 0.2778, C5 = 0.2037;
    const double H1 = 2.2336, H2 = -4.4654, H3 = -1.4549, H4 = -0.2701, H5 = -7.1349;
    auto root = [](double x) { return std::sqrt(x > 0.0 ? x : 0.0); };
    double a = L0[0], b = L0[1], c = L0[2], d = L0[3];
    const double norm = 4.0 * (W[0] + W[1] + W[2] + W[3]);
    double cost = 0.0;
    for (int p = 0; p < 4; ++p) {
        const unsigned bits = code >> (4 * p);
        const double v1 = bits & 1, v2 = (bits >> 1) & 1, v3 = (bits >> 2) & 1, v4 = (bits >> 3) & 1;
        for (int t = 0; t < 20; ++t) {
            const double head = b - c + H3;
            const double q3 = (head > 0 ? 1.0 : head < 0 ? -1.0 : 0.0) * C3 * std::sqrt(std::fabs(head));
            const double q1 = v1 * C1 * root(H1), q2 = v2 * C2 * root(a + H2);
            const double q4 = v3 * C4 * root(c + H4), q5 = v4 * C5 * root(d + H5);
            a += q1 - q2;
            b += q2 - q3;
            c += q3 - q4;
            d += q4 - q5;
            const double after = b - c + H3;
            if ((head > 0 && after < 0) || (head < 0 && after > 0)) {
                b -= after / 2;
                c += after / 2;
            }
        }
        const double lv[4] = {a, b, c, d};
        for (int k = 0; k < 4; ++k) {
            if (lv[k] > 100.0 || lv[k] < 0.0)
                cost = 9e9;
            cost += std::fabs(lv[k] - Lsp[k]) * W[k] / norm;
        }
        if (cost >= 9e9)
            break;
    }
    return cost;
}

unsigned Code(const cOspScheduler::Schedule s)
{
    unsigned code = 0;
    for (int p = 1; p <= 4; ++p)
        for (int v = 1; v <= 4; ++v)
            code |= unsigned(s[p][v] != 0) << (4 * (p - 1) + (v - 1));
    return code;
}

bool SameCost(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b)); }

TEST(OspSchedulerAnnealing, AgainstEverySchedule)
{
    struct Situation {
        std::array<double, 4> L, Lsp, W;
    } situations[] = {
        {{50, 50, 48.5451, 50}, {60, 40, 40, 55}, {7, 18, 20, 7}},
        {{20, 70, 65, 10}, {30, 60, 60, 20}, {1, 1, 1, 1}},
    };
    for (const Situation& sit : situations) {
        std::vector<double> costs(1u << 16);
        for (unsigned code = 0; code < costs.size(); ++code)
            costs[code] = BruteCost(code, sit.L, sit.Lsp, sit.W);
        const double best = *std::min_element(costs.begin(), costs.end());
        ASSERT_LT(best, 9e9);

        cOspScheduler s;
        const cOspRig rig;
        const cOspScheduleInput in{sit.L.data(), sit.Lsp.data(), sit.W.data(), kLmin, kLmax};
        for (unsigned seed : {1u, 1765000000u}) {
            s.Restart();
            for (int computation = 0; computation < 3; ++computation) {
                SCOPED_TRACE(testing::Message() << "seed " << seed << ", computation " << computation);
                cOspScheduler::Schedule before;
                std::copy(&s.bSchedule[0][0], &s.bSchedule[0][0] + sizeof(before), &before[0][0]);
                const bool first = s.bFirstSchedule;
                s.Compute(rig, in, seed);

                EXPECT_GE(s.dEend, best - 1e-9);
                EXPECT_LE(s.dEend, s.dEstart);
                // The plan kept (and applied) is the best one found: it costs Eend.
                EXPECT_TRUE(SameCost(costs[Code(s.bSchedule)], s.dEend))
                    << "applied plan costs " << costs[Code(s.bSchedule)] << ", best found " << s.dEend;
                EXPECT_TRUE(std::any_of(costs.begin(), costs.end(), [&](double c) { return SameCost(c, s.dEend); }))
                    << "Eend " << s.dEend << " is the cost of no schedule";

                // The first candidate is the kept schedule moved on by one period with a
                // fresh last period: its cost is E_best after the first iteration.
                if (!first) {
                    bool found = false;
                    for (unsigned last = 0; last < 16 && !found; ++last) {
                        const unsigned code = (Code(before) >> 4) | (last << 12);
                        found = costs[code] < 9e9 ? SameCost(costs[code], s.dEstart) : s.dEstart == 9e9;
                    }
                    EXPECT_TRUE(found) << "Estart " << s.dEstart << " is not the shifted schedule's cost";
                }
            }
        }
    }
}

TEST(OspSchedulerAnnealing, TheSameSeedGivesTheSamePlan)
{
    const double L[4] = {50, 50, 48.5451, 50}, Lsp[4] = {60, 40, 40, 55}, W[4] = {7, 18, 20, 7};
    cOspScheduler a, b;
    a.Compute(cOspRig{}, {L, Lsp, W, kLmin, kLmax}, 1765000000u);
    b.Compute(cOspRig{}, {L, Lsp, W, kLmin, kLmax}, 1765000000u);
    EXPECT_EQ(Code(a.bSchedule), Code(b.bSchedule));
    EXPECT_EQ(a.dEend, b.dEend);
    EXPECT_FALSE(a.bFirstSchedule);
    // 500 candidates of at most 80 steps each.
    EXPECT_LE(a.nModelSteps, 40000u);
    EXPECT_GT(a.nModelSteps, 500u);
}

// The annealing as plainly stated: every candidate's cost predicted in full from the levels
// (a scheduler of its own serves only as the cost), one draw after another.
class PlainAnnealing
{
public:
    PlainAnnealing(const cOspRig& rig, double period) : rig_(rig) { costs.dPeriod = period; }

    void Compute(const cOspScheduleInput& in, unsigned int seed)
    {
        using S = cOspScheduler;
        constexpr int kPeriods = 4;
        const auto copy = [](S::Schedule to, const S::Schedule from) { std::memcpy(to, from, sizeof(S::Schedule)); };
        const auto bit = [] { return static_cast<std::uint8_t>(crt::rand() % 2); };
        if (first) {
            crt::srand(seed);
            for (int p = 1; p <= kPeriods; ++p)
                for (int v = 1; v <= S::kValves; ++v)
                    plan[p][v] = bit();
            first = false;
        }
        for (int p = 1; p < kPeriods; ++p)
            for (int v = 1; v <= S::kValves; ++v)
                plan[p][v] = plan[p + 1][v];
        for (int v = 1; v <= S::kValves; ++v)
            plan[kPeriods][v] = bit();
        S::Schedule candidate, best;
        copy(candidate, plan);
        copy(best, plan);
        double eBest = S::kInfeasible, eCur = S::kInfeasible;
        for (int n = 1; n <= S::kIterations; ++n) {
            const double temperature = S::kTemperatureFactor *
                                       (1.0 - (n - 1) / static_cast<double>(S::kIterations)) * S::kInitialTemperature;
            const double e = costs.Cost(candidate, rig_, in);
            if (e < eBest) {
                eBest = e;
                copy(best, candidate);
            }
            switch (S::Decide(eCur, eBest, e, temperature)) {
            case S::Move::BackToBest:
                copy(plan, best);
                eCur = eBest;
                break;
            case S::Move::Accept:
                copy(plan, candidate);
                eCur = e;
                break;
            case S::Move::Keep:
                break;
            }
            copy(candidate, plan);
            for (int c = 0; c < S::kChangesPerCandidate; ++c) {
                const int p = S::DrawIndex(crt::rand(), kPeriods);
                const int v = S::DrawIndex(crt::rand(), S::kValves);
                candidate[p][v] = bit();
            }
            if (n == 1)
                eStart = eBest;
            if (n == S::kIterations)
                eEnd = eBest;
        }
        copy(plan, best);
    }

    cOspScheduler::Schedule plan = {};
    double eStart = 0.0, eEnd = 0.0;

private:
    bool first = true;
    cOspRig rig_;
    cOspScheduler costs;
};

// The scheduler predicts candidates from their first change, takes states from a memo and
// from the computation before, and predicts the next candidate ahead (taking that prediction
// for any candidate with its schedule): none of it may change a plan or a cost. A closed loop
// against the plain annealing, bit for bit, disturbed now and then: at the program's model
// step and period, at a model step the rig's paired prediction leaves to its portable form,
// and at a period of unequal steps (21, 20, 21, 20), whose candidates are predicted alone.
TEST(OspSchedulerAnnealing, EveryComputationIsThatOfThePlainAnnealing)
{
    const double W[4] = {7, 18, 20, 7};
    const struct {
        double L[4], Lsp[4];
    } cases[] = {
        {{50, 50, 48.5451, 50}, {60, 40, 40, 55}},
        {{5, 95, 2, 99}, {20, 80, 78, 50}},
    };
    const struct {
        double step, period;
    } timings[] = {{1.0, 20.0}, {0.5, 20.0}, {1.0, 20.5}};
    for (const auto& timing : timings) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "model step " << timing.step << " s, period " << timing.period << " s");
            cOspRig rig;
            rig.dDt = timing.step;
            // One generator serves both: each computation runs the two in turn from one state.
            cOspScheduler s;
            s.dPeriod = timing.period;
            PlainAnnealing plain(rig, timing.period);
            double L[4];
            std::copy(c.L, c.L + 4, L);
            for (int k = 0; k < 24; ++k) {
                SCOPED_TRACE(testing::Message() << "computation " << k);
                const unsigned int generator = crt::state();
                s.Compute(rig, {L, c.Lsp, W, kLmin, kLmax}, 1765000000u);
                const unsigned int after = crt::state();
                crt::srand(generator);
                plain.Compute({L, c.Lsp, W, kLmin, kLmax}, 1765000000u);
                ASSERT_EQ(crt::state(), after);
                ASSERT_EQ(Code(s.bSchedule), Code(plain.plan));
                ASSERT_EQ(s.dEstart, plain.eStart);
                ASSERT_EQ(s.dEend, plain.eEnd);
                double f[4], F[5];
                for (int v = 0; v < 4; ++v)
                    f[v] = s.bSchedule[1][v + 1];
                for (int t = 0; t < 20; ++t)
                    rig.Step(L, f, F, kLmin, kLmax);
                if (k % 5 == 4)
                    L[2] += 0.01;
            }
        }
    }
}

// A closed loop in which the plant mostly does exactly what the applied period predicted, so
// a computation may take the states of the one before on (and must not after a disturbance):
// the plans and costs must be those of
// a scheduler that predicts every state afresh (a cost evaluation between computations
// clears what it would take on), bit for bit, with fewer prediction steps.
TEST(OspSchedulerAnnealing, StatesTakenOnFromTheLastComputationChangeNothing)
{
    const double W[4] = {7, 18, 20, 7};
    struct Case {
        double L[4], Lsp[4];
    } cases[] = {
        {{50, 50, 48.5451, 50}, {60, 40, 40, 55}},
        {{50, 50, 48.5451, 50}, {70, 50, 50, 30}},
        {{5, 95, 2, 99}, {20, 80, 78, 50}},
    };
    // One generator serves every scheduler: the two loops run one after the other.
    struct Run {
        std::vector<unsigned> codes;
        std::vector<double> costs;
        std::uint64_t steps = 0;
    };
    const auto closedLoop = [&W](const Case& c, bool afresh) {
        const cOspRig rig;
        cOspScheduler s;
        Run run;
        double L[4];
        std::copy(c.L, c.L + 4, L);
        for (int k = 0; k < 60; ++k) {
            if (afresh) {
                const auto before = s.nModelSteps;
                s.Cost(s.bSchedule, rig, {L, c.Lsp, W, kLmin, kLmax});
                run.steps -= s.nModelSteps - before;
            }
            s.Compute(rig, {L, c.Lsp, W, kLmin, kLmax}, 1765000000u);
            run.codes.push_back(Code(s.bSchedule));
            run.costs.push_back(s.dEstart);
            run.costs.push_back(s.dEend);
            // The plant runs the applied period as the application's model does.
            double f[4], F[5];
            for (int v = 0; v < 4; ++v)
                f[v] = s.bSchedule[1][v + 1];
            for (int t = 0; t < 20; ++t)
                rig.Step(L, f, F, kLmin, kLmax);
            if (k % 4 == 3)
                L[1] += 0.01; // a disturbance the prediction did not know of
        }
        run.steps += s.nModelSteps;
        return run;
    };
    for (const Case& c : cases) {
        const Run carried = closedLoop(c, false), fresh = closedLoop(c, true);
        EXPECT_EQ(carried.codes, fresh.codes);
        EXPECT_EQ(carried.costs, fresh.costs);
        EXPECT_LT(carried.steps, fresh.steps);
    }
}

} // namespace
