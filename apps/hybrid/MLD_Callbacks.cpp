/*
 * Implements the MLD panel's bed, estimator and prediction-plot switch callbacks, redraws the
 * valve switches from valve state, and binds every cMLD callback to a handler family. Each switch
 * handler calls MoveSwitch, which recolours the switch and returns its new position, and then sets
 * flags on theApp.m_MLD. Auto mode and combined beds exclude each other: choosing auto clears
 * Combined, and combining clears both autos. Both of those switches also raise ValvesChanged.
 * MLD_CALLBACK then defines each cMLD member callback as a forward of its four arguments to one
 * family function.
 */
#include "apps/hybrid/MLD_Callbacks.h"

#include "apps/hybrid/MLD_PanelTable.h"

namespace mld {

namespace {

// A bed switch moved: the position left in the normal colour, the new one in its colour.
// Returns the new position (a position beyond the table counts as the last).
int MoveBedSwitch(PanelHandle panel, int id, std::intptr_t position, int previous, const COLORREF (&colours)[2])
{
    // Passing a count of 2 limits the switch to positions 0 and 1, coloured colours[0] and
    // colours[1].
    return MoveSwitch(panel, id, static_cast<int>(position), previous, kNormal, colours, 2);
}

// autoMode refers to AutoA or AutoB, so one body serves both beds; like every callback here, it
// returns 1.
int AutoManual(PanelHandle panel, int id, std::intptr_t position, int previous, bool& autoMode)
{
    cMLD& m = theApp.m_MLD;
    // Position 0 is "auto" in kAutoColours. Moving to 1 (manual) sets the flag false and leaves
    // Combined as it was.
    autoMode = MoveBedSwitch(panel, id, position, previous, kAutoColours) == 0;
    // A bed in auto runs alone.
    if (autoMode)
        m.Combined = false;
    // This is raised on every move, even when the mode flag did not change.
    m.ValvesChanged = true;
    return 1;
}

}  // namespace

// The state is set before the colour. colours must have at least position + 1 entries.
void ShowSwitch(PanelHandle panel, int id, int position, const COLORREF* colours)
{
    SetControlState(panel, id, position);
    SetControlColour(panel, id, colours[position], position);
}

// Three-position switches are those with a hold index. For VA2 shut with VA2P set,
// ValvePosition(false, true) gives 2, so positions 0 and 1 go to kNormal and 2 takes
// kValveColours[2].
void ShowValveSwitch(const cMLD& m, int k, PanelHandle panel, int id)
{
    const cValveSwitch& v = kValveSwitches[k];
    const int positions = v.hold < 0 ? 2 : 3;
    // For a two-position switch the hold argument is always false, so shown is only 0 or 1.
    const int shown = ValvePosition(m.Valve[v.valve][0], v.hold >= 0 && m.Valve[v.hold][0]);
    for (int p = 0; p < positions; ++p)
        if (p != shown)
            SetControlColour(panel, id, kNormal, p);
    ShowSwitch(panel, id, shown, kValveColours);
}

void ShowValveSwitches(const cMLD& m)
{
    // The panel id is kIdVA1 + k, so the ids must follow kValveSwitches' order: VA1 .. VA4, VB1 ..
    // VB4, VAB.
    for (int k = 0; k < 9; ++k)
        ShowValveSwitch(m, k, m.hPanel, PanelIdOf(m, PanelId(kIdVA1 + k)));
}

int OnAutoManualA(PanelHandle panel, int id, std::intptr_t position, int previous)
{
    return AutoManual(panel, id, position, previous, theApp.m_MLD.AutoA);
}

int OnAutoManualB(PanelHandle panel, int id, std::intptr_t position, int previous)
{
    return AutoManual(panel, id, position, previous, theApp.m_MLD.AutoB);
}

int OnCombineBeds(PanelHandle panel, int id, std::intptr_t position, int previous)
{
    cMLD& m = theApp.m_MLD;
    // Position 0 means combined. This mirrors AutoManual, because combined beds cannot be in auto.
    m.Combined = MoveBedSwitch(panel, id, position, previous, kCombineColours) == 0;
    if (m.Combined) {
        m.AutoA = false;
        m.AutoB = false;
    }
    m.ValvesChanged = true;
    return 1;
}

int OnEstimatorA(PanelHandle panel, int id, std::intptr_t position, int previous)
{
    // Position 0 (Kalman) sets the flag and position 1 (direct) clears it. Valve state is
    // untouched, so ValvesChanged is not raised.
    theApp.m_MLD.KalmanA = MoveBedSwitch(panel, id, position, previous, kEstimatorColours) == 0;
    return 1;
}

int OnEstimatorB(PanelHandle panel, int id, std::intptr_t position, int previous)
{
    theApp.m_MLD.KalmanB = MoveBedSwitch(panel, id, position, previous, kEstimatorColours) == 0;
    return 1;
}

int OnPredictionPlots(PanelHandle panel, int id, std::intptr_t position, int previous)
{
    cMLD& m = theApp.m_MLD;
    // Position 0 selects the Kalman plots, 1 the LP plots, and 2 leaves both flags false.
    const int k = MoveSwitch(panel, id, static_cast<int>(position), previous, kNormal, kPlotColours, 3);
    m.KalmanPredPlots = (k == 0);
    m.LpPredPlots = (k == 1);
    return 1;
}

int OnPredictionPlotBed(PanelHandle panel, int id, std::intptr_t position, int)
{
    // Both positions are recoloured; the previous one is not needed.
    cMLD& m = theApp.m_MLD;
    m.PredPlotSwap = (position == 1);
    // Exactly one position is lit: 0 in its colour when not swapped, 1 in its colour when swapped.
    SetControlColour(panel, id, m.PredPlotSwap ? kNormal : RGB(255, 0, 102), 0);
    SetControlColour(panel, id, m.PredPlotSwap ? RGB(51, 204, 51) : kNormal, 1);
    return 1;
}

COLORREF IndicatorColour(const cMLD& m, int indicator)
{
    // OC A, OC B, PO A, PO B.
    static constexpr COLORREF kOn[4] = {RGB(207, 253, 9), RGB(207, 253, 9), RGB(51, 204, 255), RGB(51, 204, 255)};
    // indicator must be 0..3. An unset flag shows kNormal.
    return m.Indicator[indicator] ? kOn[indicator] : kNormal;
}

}  // namespace mld

// ---- cMLD's callbacks: the families above, bound ----------------------------------------------

using namespace mld;

// The family is taken as __VA_ARGS__ because a template argument list such as <&cMLD::ManualFlow,
// 1, cMLD::A> contains commas that would otherwise split it into several macro arguments.
#define MLD_CALLBACK(name, ...)                                                          \
    int cMLD::name(PanelHandle panel, int id, std::intptr_t value, int previous)         \
    {                                                                                    \
        return __VA_ARGS__(panel, id, value, previous);                                  \
    }

// Item indexes ManualFlow[1][A]: the valve number first and the bed second. Entries with no index
// write the scalar member itself.
MLD_CALLBACK(OnSetFlowA1, OnSetEntry<&cMLD::ManualFlow, 1, cMLD::A>)
MLD_CALLBACK(OnSetFlowB1, OnSetEntry<&cMLD::ManualFlow, 1, cMLD::B>)
MLD_CALLBACK(OnSetFlowA2, OnSetEntry<&cMLD::ManualFlow, 2, cMLD::A>)
MLD_CALLBACK(OnSetFlowB2, OnSetEntry<&cMLD::ManualFlow, 2, cMLD::B>)
MLD_CALLBACK(OnSetFlowA3, OnSetEntry<&cMLD::ManualFlow, 3, cMLD::A>)
MLD_CALLBACK(OnSetFlowB3, OnSetEntry<&cMLD::ManualFlow, 3, cMLD::B>)
MLD_CALLBACK(OnSetFlowA4, OnSetEntry<&cMLD::ManualFlow, 4, cMLD::A>)
MLD_CALLBACK(OnSetFlowB4, OnSetEntry<&cMLD::ManualFlow, 4, cMLD::B>)
MLD_CALLBACK(OnSetFeedY1, OnSetEntry<&cMLD::FeedY1>)
MLD_CALLBACK(OnSetFeedY3, OnSetEntry<&cMLD::FeedY3>)
MLD_CALLBACK(OnSetTCSP, OnSetEntry<&cMLD::TankYsp>)
MLD_CALLBACK(OnSetTLSP, OnSetEntry<&cMLD::TankLsp>)
MLD_CALLBACK(OnSetRate, OnSetEntry<&cMLD::Rate>)

MLD_CALLBACK(OnValveA1, OnValve<0>)
MLD_CALLBACK(OnValveA2, OnValve<1>)
MLD_CALLBACK(OnValveA3, OnValve<2>)
MLD_CALLBACK(OnValveA4, OnValve<3>)
MLD_CALLBACK(OnValveB1, OnValve<4>)
MLD_CALLBACK(OnValveB2, OnValve<5>)
MLD_CALLBACK(OnValveB3, OnValve<6>)
MLD_CALLBACK(OnValveB4, OnValve<7>)
MLD_CALLBACK(OnValveAB, OnValve<8>)

MLD_CALLBACK(OnAutoManualA, mld::OnAutoManualA)
MLD_CALLBACK(OnAutoManualB, mld::OnAutoManualB)
MLD_CALLBACK(OnCombineBeds, mld::OnCombineBeds)
MLD_CALLBACK(OnEstimatorA, mld::OnEstimatorA)
MLD_CALLBACK(OnEstimatorB, mld::OnEstimatorB)
MLD_CALLBACK(OnPredictionPlots, mld::OnPredictionPlots)
MLD_CALLBACK(OnPredictionPlotBed, mld::OnPredictionPlotBed)

// Indicator flags in the order OC A, OC B, PO A, PO B.
MLD_CALLBACK(OnIndicatorA1, OnIndicator<2>)   // PO, bed A
MLD_CALLBACK(OnIndicatorA2, OnIndicator<0>)   // OC, bed A
MLD_CALLBACK(OnIndicatorB1, OnIndicator<3>)
MLD_CALLBACK(OnIndicatorB2, OnIndicator<1>)

#undef MLD_CALLBACK
