#pragma once
// The shell-facing callbacks of the panels over a network of plant elements (the tank
// networks, the hybrid adsorption plant): the standard effects, with every slider callback
// (speed, trend span and range, step and log intervals) also raising the application's
// EntriesChanged, so the model view gets a full exchange at the next plant step; EXIT also
// closes every element window and an open model view; MODELVIEW and the element buttons
// open and close the windows through the application's model-view glue.
//
// Usage (in the application's panel file):
//   using Cb = cNetworkCallbacks<&CKestrelApp::m_DFS, RGB(255, 255, 204)>;
//   CreateStandardControls(panel, readoutSet, layout, Cb::Set(), nullptr, nullptr, ids);
//   id = CreateButton(panel, &Cb::OnElement<3>, 1, ...);
//   glue.SetWindowButton(3, panel, id, &ShowWindowButton<Normal>);   // lit exactly while window 3 is open
// Needs on theApp.*AppMember: Start(bool, bool), bool EntriesChanged and its
// kestrel::plant_ui::cModelViewGlue, as a member `glue` or through an accessor Glue() (an
// application that makes its glue later than itself). Include only from .cpp files.
#include <cstdint>

#include "apps/common/StandardPanel.h"
#include "plant/ui/ModelViewGlue.h"
#include "platform/display/Panel.h"

// A window button pressed (its window open).
constexpr COLORREF kWindowButtonOn = RGB(0, 255, 0);

// A window's panel button as its window is (the glue's WindowButtonShow): pressed in the "on"
// colour while open, released in the normal colour once closed, whichever way it closed.
template <COLORREF Normal>
void ShowWindowButton(int panel, int id, bool lit)
{
    if ((GetControlState(panel, id) == 1) == lit) return;
    SetControlState(panel, id, lit ? 0 : 1);
    SetControlColour(panel, id, lit ? kWindowButtonOn : Normal, 0);
}

template <auto AppMember, COLORREF Normal>
struct cNetworkCallbacks : cStandardCallbacks<AppMember, Normal> {
    using Std = cStandardCallbacks<AppMember, Normal>;
    static auto& App() { return theApp.*AppMember; }
    static kestrel::plant_ui::cModelViewGlue& Glue()
    {
        if constexpr (requires { App().Glue(); })
            return App().Glue();
        else
            return App().glue;
    }

    // A slider's standard effect, then EntriesChanged.
    template <PanelCallback Effect>
    static int Entry(PanelHandle panel, int id, std::intptr_t value, int previous)
    {
        Effect(panel, id, value, previous);
        App().EntriesChanged = true;
        return 1;
    }
    static int OnSetSpeed(PanelHandle p, int id, std::intptr_t v, int prev) { return Entry<&Std::OnSetSpeed>(p, id, v, prev); }
    static int OnSetTrendSpan(PanelHandle p, int id, std::intptr_t v, int prev)
    {
        return Entry<&Std::OnSetTrendSpan>(p, id, v, prev);
    }
    static int OnSetTrendRange(PanelHandle p, int id, std::intptr_t v, int prev)
    {
        return Entry<&Std::OnSetTrendRange>(p, id, v, prev);
    }
    static int OnSetStepInterval(PanelHandle p, int id, std::intptr_t v, int prev)
    {
        return Entry<&Std::OnSetStepInterval>(p, id, v, prev);
    }
    static int OnSetLogInterval(PanelHandle p, int id, std::intptr_t v, int prev)
    {
        return Entry<&Std::OnSetLogInterval>(p, id, v, prev);
    }

    static int OnExit(PanelHandle p, int id, std::intptr_t state, int)
    {
        if (state == 1)
            Glue().CloseAllWindows();
        return StandardOnExit(p, id, state);
    }

    static int OnModelView(PanelHandle p, int id, std::intptr_t state, int)
    {
        if (ShowToggle(p, id, state, kWindowButtonOn, Normal)) {
            Glue().OpenModelView();
            theApp.m_bModelViewOpen = true;
        } else {
            Glue().CloseModelView();
            theApp.m_bModelViewOpen = false;
        }
        return 1;
    }

    // Button eK: the property window of element K (nothing when the network has no element K).
    template <int K>
    static int OnElement(PanelHandle p, int id, std::intptr_t state, int)
    {
        if (ShowToggle(p, id, state, kWindowButtonOn, Normal))
            Glue().ShowElementDialog(K);
        else
            Glue().CloseElementDialog(K);
        return 1;
    }

    static constexpr cStandardCallbackSet Set()
    {
        cStandardCallbackSet s = Std::Set();
        s.exit = &OnExit;
        s.setSpeed = &OnSetSpeed;
        s.setTrendSpan = &OnSetTrendSpan;
        s.setTrendRange = &OnSetTrendRange;
        s.setStepInterval = &OnSetStepInterval;
        s.setLogInterval = &OnSetLogInterval;
        return s;
    }
};
