#pragma once
// An application's steps without the timer, for tests that drive one directly.
#include "shell/kestrel.h"

namespace shelltest {

// The application's steps as the timer would run them, without pacing, up to simulated time t.
template <class App>
void StepTo(App& app, double t)
{
    while (theApp.m_dTime < t - 1e-9) {
        theApp.m_dTime += theApp.m_dStep;
        app.Step();
    }
}

} // namespace shelltest
