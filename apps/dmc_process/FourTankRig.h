#pragma once
// The four-tank rig shell that MED and OSP share: four levels held by four valves, each valve
// driven by an on/off solenoid through pulse-width modulation; four PID loops (loop i holds
// level i with valve i), one 4 x 4 DMC on the step responses of "Dynamic_Matrix.dat" and a
// third controller ("New") on their own clocks; AUTO/MANUAL and a six-position selector
// (PID1..PID4, DMC, New). The plant, the "New" controller and everything else particular to
// a rig stay in the application, which derives from this class (no virtual operations).
//
// Indexing: every per-tank array is used with index 0..3 for tank, valve, solenoid and loop
// 1..4; dF holds the rig's flows F1..F6 at 0..5.
//
// Usage (an application cRIG : public cFourTankRig):
//   Start(rebuildOnly, firstTime):
//       if (!rebuildOnly && firstTime) { LoadRigDefaults(); own defaults; StartRigFirstTime(...) }
//       SetRigPeriods(pid, dmc, new);              // every call
//       if (!rebuildOnly) { StartRestart(...); RestartRig(); own restart values }
//       BuildRig(!rebuildOnly);                    // reads the file, builds the DMC gain, PID coefficients
//   Step():
//       BeginRigStep([](cFourTankRig& r) { static_cast<cRIG&>(r).Start(true, false); });
//       ... the application's own actions (set-point stepping) ...
//       RunRigControllers([](cFourTankRig& r) { the application's "New" run });
//       ... the plant ...
//       EndStep();                                 // the m_bResync rule, part 2
//   ExchangeIO():                                  (PLANT f/b; ExchangeRigIO, FourTankPanel.h)
//       PulseSolenoidsAtExchange();                // the solenoids sent, ticked here
//   Destroy():
//       FreeRig();
// The panel pieces (selector, solenoids, tank groups, their refresh, the exchange and the
// SETTINGS table) are in FourTankPanel.h.
#include "apps/common/StandardTypes.h"
#include "control/DmcModel.h"
#include "control/DynamicMatrix.h"
#include "control/ResponseTable.h"
#include "control/PidBank.h"
#include "control/PulseWidthOutput.h"
#include "platform/display/DisplayTypes.h"

namespace kestrel::dialogs {
class CSettingsDialog;
}
struct cShellDefaults;

class cFourTankRig {
public:
    static constexpr int kTanks = 4;
    static constexpr int kFlows = 6;
    static constexpr int kSamples = 10;        // DMC prediction horizon = rows of "Dynamic_Matrix.dat"
    static constexpr int kFineConstant = 10;   // fine steps per DMC sample (no fine plant runs)

    // ---- ranges (valve positions and levels, per cent) and the DMC's limits ----
    double dXmax[kTanks] = {}, dXmin[kTanks] = {};
    double dLmax[kTanks] = {}, dLmin[kTanks] = {};
    double dUmin[kTanks] = {}, dYmin[kTanks] = {};    // DMC: valve low, level low
    double dUmax[kTanks] = {}, dYmax[kTanks] = {};    // DMC: valve high, level high
    double dDUmax[kTanks] = {};                       // DMC: largest valve move per sample

    // ---- process ----
    double dL[kTanks] = {};      // levels
    double dLsp[kTanks] = {};    // level setpoints
    double dX[kTanks] = {};      // valve positions (0 shut .. 100 open)
    bool bS[kTanks] = {};        // solenoids open, from the pulse-width outputs
    double dF[kFlows] = {};      // flows of the last model step
    double dU0[kTanks] = {};     // valve positions at the last restart: the LP's cost scale

    // ---- DMC tunings: entered (panel, dialog) and last seen by Step ----
    double dW[kTanks] = {};      // output weight of level i
    double dLam[kTanks] = {};    // move suppression of valve j
    double dWSeen[kTanks] = {}, dLamSeen[kTanks] = {};   // zero at program start: the first Step rebuilds
    int nopt = 1;                // the dialog's control horizon: stored, never used; every Start sets 1

    // ---- PID tunings as entered; the bank holds the working copies, histories, last-seen copies ----
    double dKc[kTanks] = {}, dTi[kTanks] = {}, dTd[kTanks] = {}, dTf[kTanks] = {};
    bool derivOnError[kTanks] = {};
    cPidBank<kTanks> pid;

    // ---- clocks: PID, DMC (inside m_dmc: dT, dTLastDmc) and "New", each with its resync flag ----
    cPidClock pidClock;          // T = the PID period, tc = time of the last PID pass
    cPidClock newClock;          // T = the "New" period, tc = time of its last run
    bool bPidResync = false, bDmcResync = false, bNewCResync = false;

    // ---- modes ----
    bool bAuto = false, bManual = true;   // one-hot
    bool bDmc = false;
    bool bPid[kTanks] = {};
    bool bNewC = false;
    bool bRedraw = false;          // the next UpdateDisplay moves the level, setpoint and valve sliders
    bool bSolenoidMoved = false;   // a solenoid switch was used: the next UpdateDisplay moves the valve sliders
    bool bSolenoidGuard = true;    // cleared while the display itself sets the solenoid switches

    cPulseWidthOutput pwm[kTanks];   // one channel per solenoid, period 4 s
    bool bPulsedAtExchange = false;  // the exchange ticked the channels last (PLANT f/b), not a step

    // The DMC: 4 levels, 4 valves, no disturbance; its LP flags (bLpOff, bNoSolution,
    // bLpCorrected, nLpActiveIndex), dAlpha and its clock live in it.
    cDmcModel m_dmc;
    cResponseTable m_responses{kDynamicMatrixFile};
    int nDmcNumbersRead = 0;       // numbers behind the model, of "Dynamic_Matrix.dat"'s 160

    // ---- shell and panel ----
    const char* m_pTitle = nullptr;
    PanelHandle m_hPanel = 0;
    kestrel::dialogs::CSettingsDialog* pSettingsDlg = nullptr;
    double dSpanMax = 300.0;       // top of the trend-span slider, s
    int idL[kTanks] = {}, idLsp[kTanks] = {}, idX[kTanks] = {}, idS[kTanks] = {};
    int idSelector = 0, idAutoManual = 0, idConstrained = 0, idSettings = 0;
    cStandardIds m_ids;            // shell sliders, source switch, RESET ... NO FILTER

    // ---- Start ----
    // First-time defaults of the rig: ranges 0..100, DMC limits (valves 0..100, moves 100,
    // levels 0..100), levels and valves at the middle of their ranges, MANUAL with no
    // controller selected, LP correction off, no resync pending, the PID tunings Kc -2, 4,
    // -2, 4, Ti 100, Td 0.1, Tf 0.1 on the error, and the four pulse-width channels reset with
    // a 4 s period. Setpoints and DMC weights are the application's.
    void LoadRigDefaults();
    // First time, after the rig's and the application's own defaults: the shell's first-time
    // block (its data sets cleared) and the trend range 100 at once, with no pacing history.
    void StartRigFirstTime(const cShellDefaults& d, DataSetHandle& trendSet, DataSetHandle& readoutSet);
    // Every Start: the clock periods; the DMC sized for them when it is not yet.
    void SetRigPeriods(double pidPeriod, double dmcPeriod, double newPeriod);
    // Every restart: the three clocks from 0, the DMC's histories cleared, dU0 = dX, bRedraw.
    void RestartRig();
    // Every Start: nopt = 1, "Dynamic_Matrix.dat" read into the step table (cResponseTable: a
    // restart tells of a short or missing file, a rebuild that cannot read it whole keeps the
    // model), the DMC model and gain built from dW and dLam with one move per valve, the PID
    // coefficients from the entered tunings.
    void BuildRig(bool rebuild);

    // ---- Step ----
    // The head of every step, in this order: the resync rule (BeginStep), rebuild(*this) when
    // the PID tunings changed, the first step's LP cost, rebuild(*this) when the DMC tunings
    // changed, the first step's moves. rebuild is the application's Start(true, false).
    void BeginRigStep(void (*rebuild)(cFourTankRig&));
    // The controllers of every step: the PID loops, the DMC, runNew(*this) for every due run
    // of "New", then the solenoids from the valves.
    void RunRigControllers(void (*runNew)(cFourTankRig&));

    // Before a MODEL f/b step: the tanks take their levels within dLmin..dLmax. A level read
    // under PLANT f/b may lie below the bottom (0 V reads about -76); a step from there raises
    // it to the bottom after the flows, and what flowed in meanwhile would be lost.
    void LevelsWithinRange();

    // m_bResync cleared once none of the three flags is still set.
    void EndStep();

    // ---- ExchangeIO ----
    // Under PLANT f/b the solenoids are made at the exchange, one tick of the I/O interval per
    // exchange, so each state sent stands for the time it is on (a half-second step's pulse
    // sent once a second would stand for a whole second, and its share would be lost); the
    // first exchange after the steps ticked them opens a fresh period (the steps' credit dropped,
    // so the first period reads as the later ones; RESET and held time go on counting). bS is
    // what the exchange sends. Outside PLANT f/b (the steps tick) bS is left as it stands.
    void PulseSolenoidsAtExchange();

    // ---- Destroy ----
    // The DMC's storage freed. Destroy runs as the process ends, when the window system may
    // be gone already: a SETTINGS dialog still open is left to the process's end, not deleted.
    void FreeRig();

private:
    // ---- the pieces of BeginRigStep and RunRigControllers, in their order ----
    // A shell resync (m_bResync) with none of the three flags set sets all three.
    void BeginStep();
    // The entered PID tunings against the last-seen copies (every copy refreshed).
    bool PidTuningsChanged();
    // dW, dLam against dWSeen, dLamSeen: on the first difference all eight are copied.
    bool DmcTuningsChanged();
    // First step after a restart: the LP cost from dU0 (a valve shut at the restart costs 1).
    void InitRigCost();
    // First step after a restart: the DMC's previous inputs = dX; clears m_bFirstStep.
    void StartRigMoves();
    // Every due PID pass (period, or at once on resync): loop i in AUTO with bPid[i] moves
    // dX[i] within [dXmin, dXmax] from its last position (no wind-up); the others track.
    void RunPidLoops();
    // Every due DMC sample: the valve moves enter the history; in AUTO with DMC the
    // constrained move (slim, cost blend, marking) moves the valves within their range,
    // or leaves them when it has no solution.
    void RunDmc();
    // The "New" clock: true while a run is due (as the other clocks; the caller runs it).
    bool NewControllerDue();
    // Outside PLANT f/b: bS[i] from dX[i] / dXmax[i] for one step of m_dStep.
    void ModulateSolenoids();
    // bS[i] from dX[i] / dXmax[i] for one tick of dt.
    void TickSolenoids(double dt);
};
