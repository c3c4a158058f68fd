#pragma once
// The practicals' own panel controls, alike on the three panels: the slider rows (process
// values, DMC and PID tunings), the controller selector, AUTO/MANUAL, the LP lamps with their
// readouts, SETTINGS, the "a/d" button per loop, and their callbacks bound to one application.
//
// Usage (in CODE_Panel.cpp):
//   using Own = cPracticalCallbacks<&CKestrelApp::m_STR, cSTR::kNormalColour>;
//   CreatePracticalSliders<&CKestrelApp::m_STR>(panel, hReadoutSet, {process, n, tuning, n, kDmcTuningScale, pid});
//   CreatePracticalTail(panel, *this, layout, Standard::Set(), kPlace, Own::Set(), kNormalColour);
//   UpdateDisplay: FillLpReadouts, FillPidReadouts, ShowProcessSliders(...), ShowPracticalTail(*this, kNormalColour)
// Include only from .cpp files (it includes shell/kestrel.h).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "apps/common/LpLamps.h"
#include "apps/common/SettingsButton.h"
#include "apps/common/StandardPanel.h"
#include "apps/dmc/DmcPractical.h"
#include "platform/display/Chart.h"
#include "platform/display/Panel.h"
#include "shell/kestrel.h"

struct cPracticalPlace {
    cRect selector;
    cRect autoManual;
    cLpLampPlace lamps;
    cRect settings;
    cRect derivMode[2];
};

struct cPracticalCallbackSet {
    PanelCallback selector, autoManual, noSolution, constrained, settings;
    PanelCallback derivMode[2];
};

struct cPracticalIds {
    int selector = 0, autoManual = 0, settings = 0;
    cLpLampIds lamps;
};

constexpr COLORREF kDerivOff = RGB(254, 160, 225);
constexpr COLORREF kDerivOn = RGB(255, 0, 255);
constexpr COLORREF kPracticalModeColours[2] = {RGB(255, 153, 102), RGB(255, 204, 0)};   // AUTO, MANUAL

// Creates selector, AUTO/MANUAL, lamps, SETTINGS and the "a/d" buttons (ids into
// standard.derivMode, which the standard display tail colours), each shown from the state.
void CreatePracticalControls(PanelHandle panel, DataSetHandle readoutSet, const cDmcPractical& x,
                             const cPracticalTable& t, const cPracticalPlace& place,
                             const cPracticalCallbackSet& cb, COLORREF normal, cPracticalIds& ids,
                             cStandardIds& standard);

// The selector moved: the left position back to normal, the new one in its colour.
int MoveSelector(PanelHandle panel, int id, int position, int previous, const cPracticalTable& t, COLORREF normal);

// The slider's ends, 1..3, bound the horizon whatever value arrives.
template <auto App>
int OnSetHorizon(PanelHandle, int, std::intptr_t value, int)
{
    const double v = PanelDouble(value);
    (theApp.*App).nM = v >= 3.0 ? 3 : v > 1.0 ? static_cast<int>(v + 0.5) : 1;
    return 1;
}

// The callbacks of one practical (theApp.*App), whose class offers Table() and OpenSettings().
template <auto App, COLORREF Normal>
struct cPracticalCallbacks {
    static auto& X() { return theApp.*App; }

    static int OnControllerSelect(PanelHandle panel, int id, std::intptr_t position, int previous)
    {
        const auto& t = X().Table();
        X().Select(t, MoveSelector(panel, id, static_cast<int>(position), previous, t, Normal));
        return 1;
    }
    static int OnAutoManual(PanelHandle panel, int id, std::intptr_t position, int previous)
    {
        X().bAuto = MoveSwitch(panel, id, static_cast<int>(position), previous, Normal, kPracticalModeColours, 2) == 0;
        return 1;
    }
    static int OnConstrained(PanelHandle, int, std::intptr_t state, int)
    {
        X().m_dmc.bLpOff = state != 1;
        return 1;
    }
    static int OnNoSolution(PanelHandle, int, std::intptr_t, int) { return 1; }
    template <int Loop>
    static int OnDerivMode(PanelHandle, int, std::intptr_t state, int)
    {
        return StandardOnDerivMode(state, X().derivOnError[Loop]);
    }

    static constexpr cPracticalCallbackSet Set()
    {
        return {&OnControllerSelect, &OnAutoManual, &OnNoSolution, &OnConstrained, &OnSettingsButton<App, Normal>,
                {&OnDerivMode<0>, &OnDerivMode<1>}};
    }
};

// A vertical slider with its readout under it.
inline cSliderRow PracticalVertical(cRect r, COLORREF colour, double top, double bottom, double resolution,
                                    double divisions, double initial, PanelCallback cb, int slot, int width,
                                    int decimals, bool processValue, int* id)
{
    const double mid = (r.x1 + r.x2) / 2;
    return {r, colour, top, bottom, resolution, divisions, initial, cb, slot,
            {mid - 0.017, r.y2 + 0.005, mid + 0.017, r.y2 + 0.033}, width, decimals, processValue, id};
}

// A horizontal slider with its readout on its left.
inline cSliderRow PracticalHorizontal(cRect r, COLORREF colour, double left, double right, double resolution,
                                      double divisions, double initial, PanelCallback cb, int slot, int width,
                                      int decimals)
{
    return {r, colour, left, right, resolution, divisions, initial, cb, slot,
            {r.x1 - 0.036, r.y1, r.x1 - 0.003, r.y2}, width, decimals, false, nullptr};
}

// One PID loop's tuning sliders from (x, y): Kc, Ti, Td upright, Tf across under them with
// its readout on the left, the "a/d" button at PidDerivPlace(x, y).
struct cPidTuningPlace {
    double x, y;
    int readout[4];          // Kc, Ti, Td, Tf
    int kcDecimals;
};
inline cRect PidDerivPlace(double x, double y) { return {x + 0.075, y + 0.215, x + 0.105, y + 0.245}; }

template <auto App, int Loop>
void CreatePidTuning(PanelHandle panel, DataSetHandle readoutSet, const cDmcPractical& v, const cPidTuningPlace& p)
{
    const double x = p.x, y = p.y;
    const cSliderRow rows[] = {
        PracticalVertical({x, y, x + 0.012, y + 0.16}, slider_colour::kGain, 10.0, -10.0, 0.01, 0.1, v.dKc[Loop],
                          &OnSetValue<App, &cDmcPractical::dKc, Loop>, p.readout[0], 5, p.kcDecimals, false, nullptr),
        PracticalVertical({x + 0.04, y, x + 0.052, y + 0.16}, slider_colour::kIntegral, 1000.0, 0.0, 1.0, 10.0,
                          v.dTi[Loop], &OnSetValue<App, &cDmcPractical::dTi, Loop>, p.readout[1], 5, 0, false, nullptr),
        PracticalVertical({x + 0.08, y, x + 0.092, y + 0.16}, slider_colour::kDerivative, 50.0, 0.0, 0.01, 1.0,
                          v.dTd[Loop], &OnSetValue<App, &cDmcPractical::dTd, Loop>, p.readout[2], 5, 3, false, nullptr),
        PracticalHorizontal({x + 0.036, y + 0.215, x + 0.07, y + 0.245}, slider_colour::kFilter, 0.01, 0.49, 0.01,
                            0.1, v.dTf[Loop], &OnSetValue<App, &cDmcPractical::dTf, Loop>, p.readout[3], 3, 2),
    };
    CreateSliderGroup(panel, readoutSet, rows, 4);
}

// ---- the slider rows of a practical's panel ----

// A process value's upright slider (span at the top, 0 at the bottom) with its readout under
// it; steps, readout width and decimals follow from what it shows.
struct cProcessSlider {
    enum Kind { kSetpoint, kMeasured, kValve } kind;
    cRect r;
    double span, value;
    PanelCallback cb;
    int slot;
    int* id;
    double divisions = 0.0;   // 0: the kind's (setpoint and valve 10, measured 0.1)
};

// A DMC tuning's slider across, its readout on the left: a weight, a move suppression, the
// horizon M (1..3) or alpha (0..1).
struct cTuningSlider {
    enum Kind { kW0, kW1, kLam0, kLam1, kM, kAlpha } kind;
    cRect r;
    int slot;
};

// How a panel draws its weights and suppressions: colours, upper end, divisions.
struct cDmcTuningScale {
    COLORREF wColour, lamColour;
    double end, wDivisions, lamDivisions;
};
constexpr cDmcTuningScale kDmcTuningScale{slider_colour::kSetpoint, slider_colour::kValve, 200.0, 1.0, 10.0};
constexpr COLORREF kTuningColour = RGB(0, 255, 0);   // M and alpha

struct cPracticalSliders {
    const cProcessSlider* process;
    std::size_t nProcess;
    const cTuningSlider* tuning;
    std::size_t nTuning;
    cDmcTuningScale scale;
    cPidTuningPlace pid[2];   // one per loop of the table
};

inline cSliderRow ProcessRow(const cProcessSlider& p)
{
    const bool valve = p.kind == cProcessSlider::kValve;
    const bool measured = p.kind == cProcessSlider::kMeasured;
    const double divisions = p.divisions > 0.0 ? p.divisions : measured ? 0.1 : 10.0;
    const COLORREF colour =
        valve ? slider_colour::kValve : measured ? slider_colour::kMeasured : slider_colour::kSetpoint;
    return PracticalVertical(p.r, colour, p.span, 0.0, measured ? 0.001 : 0.1, divisions, p.value, p.cb, p.slot,
                             valve ? 5 : 6, valve ? 2 : 3, true, p.id);
}

// A weight (2 decimals) or a suppression (1 decimal): 0..end in steps of 0.1.
template <auto App, auto Field, int Index>
cSliderRow WeightRow(const cTuningSlider& t, COLORREF colour, double end, double divisions, int decimals)
{
    const double initial = ((theApp.*App).*Field)[Index];
    return PracticalHorizontal(t.r, colour, 0.0, end, 0.1, divisions, initial, &OnSetValue<App, Field, Index>, t.slot,
                               5, decimals);
}

template <auto App>
cSliderRow TuningRow(const cTuningSlider& t, const cDmcTuningScale& s)
{
    switch (t.kind) {
    case cTuningSlider::kW0: return WeightRow<App, &cDmcPractical::dW, 0>(t, s.wColour, s.end, s.wDivisions, 2);
    case cTuningSlider::kW1: return WeightRow<App, &cDmcPractical::dW, 1>(t, s.wColour, s.end, s.wDivisions, 2);
    case cTuningSlider::kLam0: return WeightRow<App, &cDmcPractical::dLam, 0>(t, s.lamColour, s.end, s.lamDivisions, 1);
    case cTuningSlider::kLam1: return WeightRow<App, &cDmcPractical::dLam, 1>(t, s.lamColour, s.end, s.lamDivisions, 1);
    case cTuningSlider::kM:
        return PracticalHorizontal(t.r, kTuningColour, 1.0, 3.0, 1.0, 1.0, (theApp.*App).nM, &OnSetHorizon<App>,
                                   t.slot, 1, 0);
    case cTuningSlider::kAlpha: break;
    }
    return PracticalHorizontal(t.r, kTuningColour, 0.0, 1.0, 0.001, 0.01, (theApp.*App).dAlpha,
                               &OnSetValue<App, &cDmcPractical::dAlpha>, t.slot, 5, 3);
}

// The practical's sliders in this order: the process values (Arial 10), the DMC tunings
// (Arial 9), each loop's PID tunings.
template <auto App>
void CreatePracticalSliders(PanelHandle panel, DataSetHandle readoutSet, const cPracticalSliders& s)
{
    const auto& x = theApp.*App;
    std::vector<cSliderRow> rows;
    for (std::size_t k = 0; k < s.nProcess; ++k)
        rows.push_back(ProcessRow(s.process[k]));
    DefineFont(0, "Arial", 10, 0);
    CreateSliderGroup(panel, readoutSet, rows.data(), static_cast<int>(rows.size()));

    rows.clear();
    for (std::size_t k = 0; k < s.nTuning; ++k)
        rows.push_back(TuningRow<App>(s.tuning[k], s.scale));
    DefineFont(0, "Arial", 9, 0);
    CreateSliderGroup(panel, readoutSet, rows.data(), static_cast<int>(rows.size()));

    CreatePidTuning<App, 0>(panel, readoutSet, x, s.pid[0]);
    if (x.Table().nLoops > 1)
        CreatePidTuning<App, 1>(panel, readoutSet, x, s.pid[1]);
}

// The end of a practical's CreatePanel: the standard controls and the practical's own, their
// ids kept in the application.
template <class App>
void CreatePracticalTail(PanelHandle panel, App& x, const cStandardLayout& layout,
                         const cStandardCallbackSet& standard, const cPracticalPlace& place,
                         const cPracticalCallbackSet& own, COLORREF normal)
{
    CreateStandardControls(panel, x.hReadoutSet, layout, standard, nullptr, nullptr, x.m_ids);
    x.idSpeed = x.m_ids.speed;
    x.idLag = x.m_ids.lag;
    x.idLog = x.m_ids.log;
    DefineFont(0, "Arial", 8, 0);
    cPracticalIds ids;
    CreatePracticalControls(panel, x.hReadoutSet, x, App::Table(), place, own, normal, ids, x.m_ids);
    x.idSelector = ids.selector;
    x.idAutoManual = ids.autoManual;
    x.idSettings = ids.settings;
    x.idNoSolution = ids.lamps.noSolution;
    x.idConstrained = ids.lamps.constrained;
}

// The end of a practical's UpdateDisplay: lamps, "a/d" colours, speed, LAG, LOG, bRedraw.
template <class App>
void ShowPracticalTail(App& x, COLORREF normal)
{
    ShowLpLamps(x.m_hPanel, {x.idNoSolution, x.idConstrained}, x.m_dmc.bNoSolution, x.m_dmc.bLpCorrected, normal);
    UpdateDisplayTail(x.m_hPanel, x.m_ids, x.derivOnError, App::Table().nLoops, normal, x.bRedraw);
}

// The LP's active index and correction, and alpha, into readout slots first..first + 2.
inline void FillLpReadouts(double* r, int first, const cDmcPractical& x)
{
    r[first] = x.m_dmc.nLpActiveIndex;
    r[first + 1] = x.m_dmc.dLpCorrection;
    r[first + 2] = x.dAlpha;
}

// The process sliders UpdateDisplay moves: the MVs while AUTO moves them, the measured values
// while a feedback source does, the others only on a redraw (bRedraw moves them all).
struct cShownSlider {
    int id;
    double value;
};
inline void ShowProcessSliders(PanelHandle panel, bool autoMode, bool redraw, std::initializer_list<cShownSlider> mvs,
                               std::initializer_list<cShownSlider> measured, std::initializer_list<cShownSlider> others)
{
    const CKestrelApp& a = theApp;
    const auto show = [panel](std::initializer_list<cShownSlider> sliders) {
        for (const cShownSlider& s : sliders)
            SetSliderValue(panel, s.id, s.value);
    };
    if (autoMode || redraw)
        show(mvs);
    if (a.m_bModelFb || a.m_bPlantFb || redraw)
        show(measured);
    if (redraw)
        show(others);
}

// The two loops' tunings into readout slots Kc 24/25, Ti 26/27, Td 28/29, Tf 30/31.
inline void FillPidReadouts(double* r, const cDmcPractical& x)
{
    for (int k = 0; k < 2; ++k) {
        r[24 + k] = x.dKc[k];
        r[26 + k] = x.dTi[k];
        r[28 + k] = x.dTd[k];
        r[30 + k] = x.dTf[k];
    }
}
