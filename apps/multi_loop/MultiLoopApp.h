#pragma once
// The table of a multi-loop application whose loops run on a step-response model (BPL, FFA),
// and the Construct and Start they share (through cFiredLoopApp, FiredLoopApp.h). The
// application keeps its own process values, constants, loop bindings and cascade hooks.
//
// Usage (BPL):
//   constexpr cLoopDefaults kLoopDefaults[6] = {...};
//   constexpr cCascadePair kCascade[] = {{kLevel, kFeedWater}, ...};
//   const cMultiLoopTable kTable{.title = kTitle, .defaults = kDefaults, .policy = kBplPolicy, .loops = 6,
//                                .loopDefaults = kLoopDefaults, .cascade = kCascade, .cascadePairs = 3,
//                                .faceplateLoop = kFeedWater,
//                                .model = {.responseFile = "Boiler_Response.txt", .N = 10, .nMV = 3, .nDV = 1,
//                                          .nOut = 6, .Ts = 10.0, .subSteps = 10},
//                                .faceplate = kBplFaceplate};
//   Construct:  ConstructMultiLoop(kTable, m_table, m_pTitle, m_group);  BindLoops(); hooks ...
//   Start:      if (!rebuildOnly) { restart values; if (firstTime) { constants; BindLoops(); } }
//               StartMultiLoop(*m_table, rebuildOnly, firstTime, m_group, m_model, m_trendSet,
//                              m_readoutSet, redrawAll);
//   CreatePanel: CreateFaceplate(panel, m_readoutSet, m_group, m_table->faceplate, ...);
#include "apps/common/StandardTypes.h"
#include "apps/multi_loop/MultiLoopFaceplate.h"
#include "apps/multi_loop/MultiLoopPid.h"
#include "control/StepResponseModel.h"

struct cCascadePair {
    int master, slave;
};

// The plant model: its response file and its shape.
struct cModelShape {
    const char* responseFile;
    int N, nMV, nDV, nOut;
    double Ts;                 // model interval, s
    int subSteps;              // sub-step constant
};

struct cMultiLoopTable {
    const char* title;
    cShellDefaults defaults;
    cMultiLoopPolicy policy;
    int loops;
    const cLoopDefaults* loopDefaults;   // first-time tunings and modes, one per loop
    const cCascadePair* cascade;         // master and slave of each cascade
    int cascadePairs;
    int faceplateLoop;                   // the loop on the faceplate at selection
    cModelShape model;
    cFaceplateLayout faceplate;
};

// Construct: the title, the table kept, the group's size and policy, the group's PV
// entries following the shell's ENTRY f/b.
void ConstructMultiLoop(const cMultiLoopTable& t, const cMultiLoopTable*& table, const char*& title,
                        cMultiLoopPid& group);

// Start after the application's own values (and, the first time, its constants and loop
// bindings): the first time the shell defaults, the cascade pairs, the loop defaults and the
// faceplate on its loop with the present values pending; at every restart the restart
// defaults, the controller clock (1 s) and the model rebuilt from its file; always the
// coefficients.
void StartMultiLoop(const cMultiLoopTable& t, bool rebuildOnly, bool firstTime, cMultiLoopPid& group,
                    cStepResponseModel& model, DataSetHandle& trendSet, DataSetHandle& readoutSet,
                    bool& redrawAll);
