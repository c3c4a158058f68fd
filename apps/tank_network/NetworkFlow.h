#pragma once
// The network flow solver of the tank networks: one flow for every stream of a
// plant-element network at one network step, as the linear program "keep every
// junction in balance, let no empty tank lose contents, respect every defined
// bound, stay as close as possible to the desired flows" (deviation cost: the
// stream's flow mode per unit).
//
// Usage (once per network step, after every element's CalcFlowLimits):
//   const int result = SolveNetworkFlows(Elements, NElements, "DFS");
//   if (result != cSimplex::kOptimal) ...   // every LP stream was given flow 0
// Tests and benchmarks state the same program for a second solver:
//   const cNetworkFlowLp net = NetworkFlowLp(Elements, NElements);
//   SolveLpSolve(net.lp);
#include <vector>

#include "numerics/LpProblem.h"

class cPlantElement;

// One LP stream: element and stream index (0: feed of a source, 1 of a sink
// without outputs, else the output). Its columns are x+ (2k + 1) and x- (2k + 2).
struct cFlowStream {
    cPlantElement* element;
    int index;
    double demand;   // FlowDemand when defined, else 0
};

struct cNetworkFlowLp {
    LpProblem lp;                       // maximises -cost; rows: <= bounds, >= empty tanks and bounds, = junctions
    std::vector<cFlowStream> streams;   // in column order
    int atMost = 0, atLeast = 0, equal = 0;   // the blocks before the sign normalisation
};

// The program over elements[1..n] (elements[0] unused), rows in the solver's
// block order and not yet normalised.
cNetworkFlowLp NetworkFlowLp(cPlantElement* const* elements, int n);

// States, normalises and solves the program with cSimplex at 1e-12, then gives
// every LP stream its flow with SetFlow. Returns the simplex result; when it is
// not an optimum, or a flow is not finite, every LP stream gets flow 0 (the
// network holds still) and the result is returned unchanged (a non-finite flow
// counts as cSimplex::kInfeasible). `source` names the caller in the internal
// consistency checks.
int SolveNetworkFlows(cPlantElement* const* elements, int n, const char* source);

// What the tank networks solve their flows with at each network step: SolveNetworkFlows, or a
// solver a test stands in (one that leaves the program without a solution, to see such a step).
using NetworkFlowSolver = int (*)(cPlantElement* const* elements, int n, const char* source);
NetworkFlowSolver NetworkSolver();
void SetNetworkSolver(NetworkFlowSolver solver);   // nullptr: SolveNetworkFlows
