#pragma once
// The panel pieces of the four-tank rigs (cFourTankRig): the controller selector, the
// AUTO/MANUAL switch, the "Constrained" toggle, "Settings" and the four solenoid switches
// with their callbacks; the four tank groups (level, setpoint and valve sliders with their
// readouts, the solenoid switch) built from a table and refreshed by UpdateDisplay; the trend
// channels every rig shares; and the real-plant exchange of four levels and four solenoids.
//
// Usage (in the application's panel file; cRIG derives from cFourTankRig and has OpenSettings):
//   using Rig = cFourTankCallbacks<&CKestrelApp::m_RIG, kNormal>;
//   CreatePanel:   const cTankGroupTable t = RigTankGroupTable<Rig, cRIG>(GroupPlace, 0.01, 1.0,
//                                                                hTrendSet, hReadoutSet2, kSlotValves);
//                  CreateTankGroups(panel, *this, t, kNormal);                  (InitSliderTable)
//                  idSelector = CreateControllerSelector(panel, *this, &Rig::OnControllerSelect, rect, kNormal);
//                  idAutoManual = CreateRigAutoManual(panel, *this, &Rig::OnAutoManual, rect, kNormal);
//   UpdateDisplay: readouts, then RefreshTankGroups(*this, kNormal) (sliders, PLANT speed,
//                  solenoid switches, LAG, LOG; clears bRedraw)
//   UpdateTrends:  FillRigTrends(*this, t, R), then the valves from kRigTrendValves and the own channels
//   ExchangeIO:    ExchangeRigIO(*this, 6.3, 8.6, 0.9);
// Include only from .cpp files (it includes shell/kestrel.h).
#include <cstdint>

#include "apps/common/StandardPanel.h"
#include "platform/display/Panel.h"
#include "apps/dmc_process/FourTankRig.h"
#include "apps/common/SettingsButton.h"

// Colours of the rig panels (COLORREF 0x00BBGGRR).
namespace rig_colour {
constexpr COLORREF kLevel = 0xffcc66;
constexpr COLORREF kSetpoint = 0xeaeaea;
constexpr COLORREF kValve = 0x00cc00;
constexpr COLORREF kSolenoid = 0x99ccff;
constexpr COLORREF kOpen = 0x32ff32;
constexpr COLORREF kShut = 0x3232ff;
constexpr COLORREF kAuto = 0x6699ff;
constexpr COLORREF kManual = 0x00ccff;
constexpr COLORREF kPidSelected = 0x6600ff;
constexpr COLORREF kDmcSelected = 0x66ffff;
constexpr COLORREF kNewSelected = 0x96c8ff;
constexpr COLORREF kConstrained = 0x99ff66;
} // namespace rig_colour

// Selector positions.
constexpr int kSelectorDmc = 4;
constexpr int kSelectorNew = 5;

// ---- callbacks' effects on a rig (the templates below bind them to one application) ----

// Selector position p: 0..3 selects PID loop p + 1 (others stay selected) and drops DMC and
// New; 4 DMC alone; 5 New alone. Positions recoloured to match.
void RigControllerSelect(cFourTankRig& rig, PanelHandle panel, int id, int position, COLORREF normal);
// Solenoid i (0..3) switched to position 0 OPEN or 1 SHUT: bS[i]; with the guard set the
// valve goes fully open or shut; bSolenoidMoved. Under PLANT f/b bS stays what the last
// exchange sent and the switch shows it again: only the valve moves.
void RigSolenoid(cFourTankRig& rig, PanelHandle panel, int id, int i, int position, COLORREF normal);
// AUTO (0) / MANUAL (1).
void RigAutoManual(cFourTankRig& rig, PanelHandle panel, int id, int position, int previous, COLORREF normal);
// The selected positions coloured (at creation).
void ShowRigSelector(const cFourTankRig& rig, PanelHandle panel, int id);
// Solenoid switch i set from bS[i] (OPEN green, SHUT red, the other position in normal), the
// guard cleared meanwhile.
void ShowRigSolenoid(cFourTankRig& rig, PanelHandle panel, int i, COLORREF normal);

template <auto AppMember, COLORREF Normal>
struct cFourTankCallbacks {
    static auto& App() { return theApp.*AppMember; }

    static int OnControllerSelect(PanelHandle p, int id, std::intptr_t position, int)
    {
        RigControllerSelect(App(), p, id, static_cast<int>(position), Normal);
        return 1;
    }
    template <int I>
    static int OnSolenoid(PanelHandle p, int id, std::intptr_t position, int)
    {
        RigSolenoid(App(), p, id, I, static_cast<int>(position), Normal);
        return 1;
    }
    static int OnAutoManual(PanelHandle p, int id, std::intptr_t position, int previous)
    {
        RigAutoManual(App(), p, id, static_cast<int>(position), previous, Normal);
        return 1;
    }
    static int OnConstrained(PanelHandle, int, std::intptr_t state, int)
    {
        App().m_dmc.bLpOff = state != 1;
        return 1;
    }
    static int OnSettings(PanelHandle p, int id, std::intptr_t state, int previous)
    {
        return OnSettingsButton<AppMember, Normal>(p, id, state, previous);
    }
    template <auto Field, int I>
    static int Set(PanelHandle p, int id, std::intptr_t v, int prev)
    {
        return OnSetValue<AppMember, Field, I>(p, id, v, prev);
    }
};

// ---- tank groups ------------------------------------------------------------------------

// One tank's controls (page fractions).
struct cTankGroupPlace {
    cRect level, levelReadout;
    cRect setpoint, setpointReadout;
    cRect valve, valveReadout;
    cRect solenoid;
};

// The callbacks of one tank: level, setpoint and valve setters, solenoid switch.
struct cTankCallbacks {
    PanelCallback setL, setLsp, setX, solenoid;
};

// The four groups: places, the setpoint slider's steps, where the readouts read (the level
// and setpoint readouts show trend channels levelSlot + i and setpointSlot + i, the valve
// readout slot valveSlot + i of valveSet) and the callbacks.
struct cTankGroupTable {
    cTankGroupPlace place[cFourTankRig::kTanks];
    double setpointResolution, setpointDivision;
    DataSetHandle trendSet;
    int levelSlot, setpointSlot;
    DataSetHandle valveSet;
    int valveSlot;
    cTankCallbacks callbacks[cFourTankRig::kTanks];
    int readoutWidth = 6, readoutDecimals = 2;
};

// The per-tank callbacks of cFourTankCallbacks<AppMember, Normal> (Rig), tanks 1..4.
template <class Rig, class App>
constexpr void FillTankCallbacks(cTankCallbacks (&cb)[cFourTankRig::kTanks])
{
    cb[0] = {&Rig::template Set<&App::dL, 0>, &Rig::template Set<&App::dLsp, 0>, &Rig::template Set<&App::dX, 0>,
             &Rig::template OnSolenoid<0>};
    cb[1] = {&Rig::template Set<&App::dL, 1>, &Rig::template Set<&App::dLsp, 1>, &Rig::template Set<&App::dX, 1>,
             &Rig::template OnSolenoid<1>};
    cb[2] = {&Rig::template Set<&App::dL, 2>, &Rig::template Set<&App::dLsp, 2>, &Rig::template Set<&App::dX, 2>,
             &Rig::template OnSolenoid<2>};
    cb[3] = {&Rig::template Set<&App::dL, 3>, &Rig::template Set<&App::dLsp, 3>, &Rig::template Set<&App::dX, 3>,
             &Rig::template OnSolenoid<3>};
}

// The table of the four groups with the setpoint slider's steps, the level and setpoint
// readouts on trend channels 15.. and 19.. of trendSet (FillRigTrends), the valve readouts
// from valveSlot of valveSet, and the callbacks of cFourTankCallbacks<AppMember, Normal> (Rig).
template <class Rig, class App, class Place>
cTankGroupTable RigTankGroupTable(Place place, double setpointResolution, double setpointDivision,
                                  DataSetHandle trendSet, DataSetHandle valveSet, int valveSlot)
{
    cTankGroupTable t{};
    for (int i = 0; i < cFourTankRig::kTanks; ++i)
        t.place[i] = place(i);
    t.setpointResolution = setpointResolution;
    t.setpointDivision = setpointDivision;
    t.trendSet = trendSet;
    t.levelSlot = 15;
    t.setpointSlot = 19;
    t.valveSet = valveSet;
    t.valveSlot = valveSlot;
    FillTankCallbacks<Rig, App>(t.callbacks);
    return t;
}

// Per tank: level slider (resolution 0.01, division 1) and its readout, setpoint slider and
// its readout, valve slider (0.01, 1) and its readout, the solenoid switch "S%d OPEN" /
// "S%d SHUT" set from bS. Keeps the ids in idL, idLsp, idX, idS.
void CreateTankGroups(PanelHandle panel, cFourTankRig& rig, const cTankGroupTable& t, COLORREF normal);

// The six-position selector "PID1".."PID4", "DMC", "New" (side by side), shown as the
// selections stand.
int CreateControllerSelector(PanelHandle panel, const cFourTankRig& rig, PanelCallback cb, const cRect& r,
                             COLORREF normal);
// "AUTO" / "MANUAL", shown as bAuto stands.
int CreateRigAutoManual(PanelHandle panel, const cFourTankRig& rig, PanelCallback cb, const cRect& r,
                        COLORREF normal);

// The display refresh of the tank groups and the shell tail: valve sliders (AUTO, bRedraw or
// a solenoid moved), level sliders (MODEL or PLANT f/b, or bRedraw), setpoint sliders
// (bRedraw), speed 1 under PLANT f/b, the solenoid switches from bS (guard cleared, then set;
// bSolenoidMoved cleared), LAG and LOG; bRedraw cleared.
void RefreshTankGroups(cFourTankRig& rig, COLORREF normal);

// ---- trends -----------------------------------------------------------------------------

// The trend channels every rig shares, in a record t on the value axis 0..R: AUTO (0.3 R when
// on), New and DMC (0.25 R), PID1..PID4 at 3..6 (0.25 R), the solenoids at 7..10 (0.1 R), the
// levels at 15..18 and their setpoints at 19..22. The valves (11..14) and any further
// channels are the application's.
constexpr int kRigTrendValves = 11;
void FillRigTrends(const cFourTankRig& rig, double* t, double R);

// ---- real plant -----------------------------------------------------------------------

// Four levels from A/D channels 0..3, level = (100 x input - zero) x 100 / span (per cent of
// 10 V: the transmitter reads 0 at zero and 100 at zero + span), raw on the first exchange
// after configuration or with the filter off, else w x old + (1 - w) x new; the solenoids
// to D/A channels 3, 2, 1, 0 (S1..S4) as 1.0 or 0.0, under PLANT f/b ticked here first
// (PulseSolenoidsAtExchange). File-IO: 4 values in, 4 out.
void ExchangeRigIO(cFourTankRig& rig, double zero, double span, double w);
