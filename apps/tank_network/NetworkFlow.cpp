/*
 * Turns a network of plant elements into one linear program and solves it for every stream's flow.
 * NetworkFlowLp numbers the streams and gives each two nonnegative columns for the rise above and
 * fall below its demand, both costed at the stream's flow mode. Its rows come in blocks: upper
 * bounds, then empty-element balances and lower bounds, then junction balances. SolveNetworkFlows
 * checks those block counts, solves with the simplex, and writes a flow to every stream, 0 for all
 * when there is no optimum. The solver used at each step can be replaced through SetNetworkSolver.
 */
#include "apps/tank_network/NetworkFlow.h"

#include <cmath>

#include "numerics/Simplex.h"
#include "plant/InternalCheck.h"
#include "plant/PlantElement.h"

namespace {

// The LP streams of one element, by increasing index.
template <class F>
void ForEachStream(cPlantElement* e, F f)
{
    // An element without inputs gets stream 0 for its feed and one without outputs gets stream 1
    // for its outlet, so streams come in increasing index.
    if (e->NinStr == 0)
        f(0);
    for (int s = 1; s <= e->NoutStr; ++s)
        f(s);
    if (e->NoutStr == 0)
        f(1);
}

// An undefined demand counts as 0, so the flow then equals the deviation alone.
double Demand(const cPlantElement* e, int k)
{
    return IsDefined(e->FlowDemand[k]) ? e->FlowDemand[k] : 0.0;
}

bool HasBalanceRow(const cPlantElement* e, bool junctions)
{
    // Junctions get equality rows; other elements get a greater-or-equal row only when empty, so
    // an empty tank takes in at least what it gives out.
    return junctions ? e->IsJunction : (!e->IsJunction && e->IsEmpty);
}

} // namespace

cNetworkFlowLp NetworkFlowLp(cPlantElement* const* elements, int n)
{
    cNetworkFlowLp net;
    // Column of x+ of (element number, stream index).
    std::vector<std::vector<int>> column(static_cast<size_t>(n) + 1);
    for (int i = 1; i <= n; ++i) {
        cPlantElement* e = elements[i];
        column[static_cast<size_t>(i)].assign(cPlantElement::kFlowSlots, -1);
        ForEachStream(e, [&](int k) {
            // x+ of stream k sits at column 2k and x- at 2k + 1; for the third stream (k = 2) that
            // is columns 4 and 5.
            column[static_cast<size_t>(i)][static_cast<size_t>(k)] = static_cast<int>(net.streams.size()) * 2;
            net.streams.push_back({e, k, Demand(e, k)});
        });
    }
    const int nVars = static_cast<int>(net.streams.size()) * 2;
    net.lp = LpProblem(nVars);
    net.lp.name = "network flows";
    for (size_t k = 0; k < net.streams.size(); ++k) {
        const double mode = net.streams[k].element->FlowMode[net.streams[k].index];
        // Maximising minus mode times (x+ + x-) charges each unit of deviation, up or down, the
        // stream's flow mode.
        net.lp.c[2 * k] = -mode;
        net.lp.c[2 * k + 1] = -mode;
    }

    auto indexOf = [&](const cPlantElement* e) {
        for (int i = 1; i <= n; ++i)
            if (elements[i] == e)
                return i;
        // 0 means not in the list, which add then rejects through the check.
        return 0;
    };
    // Balance row of element i: incoming minus outgoing flows = 0, written on x+ - x-.
    auto balanceRow = [&](int i, LpRowKind kind) {
        const cPlantElement* e = elements[i];
        std::vector<double> a(static_cast<size_t>(nVars), 0.0);
        double b = 0.0;
        // Flow is demand + x+ - x-, so demands move to the right side. One inflow of demand 3 and
        // one outflow of demand 5 give (x1+ - x1-) - (x2+ - x2-) against 5 - 3 = 2.
        auto add = [&](int elem, int k, double sign) {
            const int c = elem > 0 ? column[static_cast<size_t>(elem)][static_cast<size_t>(k)] : -1;
            if (!InternalCheck(c >= 0, "NetworkFlow", "stream in the program"))
                return;
            a[static_cast<size_t>(c)] += sign;
            a[static_cast<size_t>(c) + 1] -= sign;
            b -= sign * Demand(elements[elem], k);
        };
        if (e->NinStr == 0)
            add(i, 0, 1.0);
        for (int s = 1; s <= e->NinStr; ++s)
            add(indexOf(e->InElem[s]), e->InElemOutIdx[s], 1.0);
        for (int s = 1; s <= e->NoutStr; ++s)
            add(i, s, -1.0);
        if (e->NoutStr == 0)
            add(i, 1, -1.0);
        net.lp.Add(std::move(a), kind, b);
    };
    auto boundRow = [&](size_t k, double bound, LpRowKind kind) {
        std::vector<double> a(static_cast<size_t>(nVars), 0.0);
        a[2 * k] = 1.0;
        a[2 * k + 1] = -1.0;
        // A bound on the flow becomes a bound on the deviation; FlowHi 10 with demand 4 gives x+ -
        // x- <= 6.
        net.lp.Add(std::move(a), kind, bound - net.streams[k].demand);
    };

    // The order of these four loops fixes the row blocks that SolveNetworkFlows counts and checks.
    for (size_t k = 0; k < net.streams.size(); ++k)
        if (IsDefined(net.streams[k].element->FlowHi[net.streams[k].index])) {
            boundRow(k, net.streams[k].element->FlowHi[net.streams[k].index], LpRowKind::LessEq);
            ++net.atMost;
        }
    for (int i = 1; i <= n; ++i)
        if (HasBalanceRow(elements[i], false)) {
            balanceRow(i, LpRowKind::GreaterEq);
            ++net.atLeast;
        }
    for (size_t k = 0; k < net.streams.size(); ++k)
        if (IsDefined(net.streams[k].element->FlowLo[net.streams[k].index])) {
            boundRow(k, net.streams[k].element->FlowLo[net.streams[k].index], LpRowKind::GreaterEq);
            ++net.atLeast;
        }
    for (int i = 1; i <= n; ++i)
        if (HasBalanceRow(elements[i], true)) {
            balanceRow(i, LpRowKind::Equal);
            ++net.equal;
        }
    return net;
}

int SolveNetworkFlows(cPlantElement* const* elements, int n, const char* source)
{
    cNetworkFlowLp net = NetworkFlowLp(elements, n);
    // Confirms that the problem's row counts per kind match the blocks tallied while building.
    InternalCheck(net.lp.Count(LpRowKind::LessEq) == net.atMost, source, "m1 == j1");
    InternalCheck(net.lp.Count(LpRowKind::GreaterEq) == net.atLeast, source, "m2 == j2");
    InternalCheck(net.lp.Count(LpRowKind::Equal) == net.equal, source, "m3 == j3");
    net.lp.Normalise();
    const LpSolution s = net.lp.SolveSimplex(1e-12);

    std::vector<double> flow(net.streams.size(), 0.0);
    int result = s.code;
    if (s.status == LpStatus::Optimal) {
        for (size_t k = 0; k < net.streams.size(); ++k) {
            // Rebuilds each flow from its demand and the two deviation columns; any non-finite
            // flow fails the whole step.
            flow[k] = net.streams[k].demand + s.x[2 * k] - s.x[2 * k + 1];
            if (!std::isfinite(flow[k]))
                result = cSimplex::kInfeasible;
        }
    } else if (result == cSimplex::kOptimal) {
        result = cSimplex::kInfeasible;
    }
    for (size_t k = 0; k < net.streams.size(); ++k)
        net.streams[k].element->SetFlow(net.streams[k].index, result == cSimplex::kOptimal ? flow[k] : 0.0);
    return result;
}

namespace {
NetworkFlowSolver g_solver = SolveNetworkFlows;
}

NetworkFlowSolver NetworkSolver() { return g_solver; }
// Passing nullptr restores SolveNetworkFlows, so g_solver is never null.
void SetNetworkSolver(NetworkFlowSolver solver) { g_solver = solver ? solver : SolveNetworkFlows; }
