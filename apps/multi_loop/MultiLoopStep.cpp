/*
 * Runs one simulation step of a loop group on a step-response model. It reloads model outputs from
 * the measurement members when asked, initialises model and loops on the first step, runs every
 * due controller pass, then advances the model. One values buffer serves every read.
 */
#include "apps/multi_loop/MultiLoopStep.h"

#include "shell/kestrel.h"

namespace {

constexpr int kMaxValues = 16;

void Read(double* const* members, int n, double* values)
{
    for (int i = 0; i < n && i < kMaxValues; ++i)
        values[i] = *members[i];
}

} // namespace

void StepLoopsOnModel(cMultiLoopPid& group, cStepResponseModel& model, double* const* inputs, int nInputs,
                      double* const* outputs, const double* spans, int nOutputs, bool reloadOutputs)
{
    CKestrelApp& a = theApp;
    double values[kMaxValues] = {};

    if (reloadOutputs) {
        Read(outputs, nOutputs, values);
        model.LoadOutputs(values);
    }
    if (a.m_bFirstStep) {
        Read(inputs, nInputs, values);
        model.Initialise(values);
        group.InitialiseLoops();
        a.m_bFirstStep = false;
    }

    group.RunDuePasses(a.m_dTime, a.m_bResync);

    // Inputs are read again here so that the model advances on the values the passes left, not on
    // those read for initialisation.
    Read(inputs, nInputs, values);
    model.Advance(a.m_dModelTime, a.m_dTime, a.m_bModelFb, values, outputs, spans);
}
