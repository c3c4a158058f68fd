#include "apps/dmc_process/OspScheduler.h"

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

double cOspScheduler::Cost(const Schedule candidate, const cOspRig& rig, const cOspScheduleInput& in)
{
    const double wSum = 4.0 * (in.W[0] + in.W[1] + in.W[2] + in.W[3]);
    double Ls[4], f[4], F[cOspRig::kFlows];
    for (int k = 0; k < 4; ++k)
        Ls[k] = in.L[k];
    double e = 0.0;
    double ts = 0.0;
    for (int p = 1; p <= nPeriods; ++p) {
        for (int v = 1; v <= kValves; ++v)
            f[v - 1] = candidate[p][v];
        while (ts < p * dPeriod) {
            ts += rig.dDt;
            rig.Step(Ls, f, F, nullptr, nullptr);
            ++nModelSteps;
        }
        for (int v = 0; v < 4; ++v) {
            if (Ls[v] > in.Lmax[v] || Ls[v] < in.Lmin[v])
                e = kInfeasible;
            e += std::fabs(Ls[v] - in.Lsp[v]) * in.W[v] / wSum;
        }
        if (e >= kInfeasible)
            break;
    }
    return e;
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

    for (int n = 1; n <= kIterations; ++n) {
        const double temperature =
            kTemperatureFactor * (1.0 - (n - 1) / static_cast<double>(kIterations)) * kInitialTemperature;
        const double e = Cost(candidate, rig, in);
        if (e < eBest) {
            eBest = e;
            Copy(best, candidate);
        }
        switch (Decide(eCur, eBest, e, temperature)) {
        case Move::BackToBest:
            Copy(bSchedule, best);
            eCur = eBest;
            break;
        case Move::Accept:
            Copy(bSchedule, candidate);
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
}
