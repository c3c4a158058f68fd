#pragma once
// The Step of a multi-loop application whose plant is a step-response model with the loops'
// measurements as its outputs (BPL, FFA, SCD), after the application's tuning check:
//   1. unless the model runs on by itself (SCD), its outputs reloaded from the measurements;
//   2. on the first step after a restart: the model's last inputs, then the loops' first-step
//      work (tracking, ranges, modes), and the first step cleared;
//   3. every control pass that is due;
//   4. the model on the inputs as the passes left them (measurements clamped to their spans,
//      changed only under MODEL f/b).
// inputs and outputs point at the application's members, read when each part needs them.
#include "apps/multi_loop/MultiLoopPid.h"
#include "control/StepResponseModel.h"

void StepLoopsOnModel(cMultiLoopPid& group, cStepResponseModel& model, double* const* inputs, int nInputs,
                      double* const* outputs, const double* spans, int nOutputs, bool reloadOutputs);

template <int NIn, int NOut>
void StepLoopsOnModel(cMultiLoopPid& group, cStepResponseModel& model, double* const (&inputs)[NIn],
                      double* const (&outputs)[NOut], const double (&spans)[NOut], bool reloadOutputs)
{
    StepLoopsOnModel(group, model, inputs, NIn, outputs, spans, NOut, reloadOutputs);
}
