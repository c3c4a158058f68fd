#pragma once
// The step-response practicals (LLE, STR, SRE) share one skeleton: PID loops and one DMC on
// the same valves, a controller selector, the fine convolution plant built from the DMC's
// own step responses (nP 10, ten fine steps per DMC sample), the LP lamps and a SETTINGS
// dialog. Each application derives from it, keeps its ten operations and supplies a table
// (dimensions, PID loops, LP options, clamp after a DMC move, resync, selector positions)
// and, per Step, where its values are.
//
// Usage (STR):
//   Start:  if (!rebuildOnly) { ...; RestartController(kTable); }
//           FillTable(StepTable(kTable));  BuildController(kTable);
//   Step:   StepPractical(kTable, Io());
//   panel:  DmcPracticalPanel.h (selector, AUTO/MANUAL, lamps, SETTINGS, tunings)
#include "apps/common/StandardTypes.h"
#include "control/DmcModel.h"
#include "control/PidBank.h"
#include "platform/display/DisplayTypes.h"

namespace kestrel::dialogs {
class CSettingsDialog;
}

// One position of the controller selector: which controllers it makes active in AUTO.
struct cSelectorPosition {
    const char* label;
    COLORREF colour;
    bool loop1, loop2, dmc;
};

struct cPracticalTable {
    int nMV, nDV, nCV;            // MVs first, then DVs; the PID loop i moves MV i
    int nLoops;                   // 1 or 2
    int loopCv[2];                // the output each loop holds
    double loopPeriod;            // s
    cDmcLpOptions lp;             // ratio rows (LLE, STR) or not (SRE); cost blend
    enum Clamp { kNoClamp, kClampHundred, kClampSpan } clamp;   // of the MVs after a DMC move
    bool resync;                  // step mode's resync runs the loops and the DMC at once
    int nPositions;
    cSelectorPosition positions[4];
    void (*rebuild)();            // the application's Start(1, 0)
};

// Where one Step finds the application's values.
struct cPracticalIo {
    double* u[3];                 // MVs, then DVs
    double* y[2];                 // outputs
    const double* ysp[2];         // their setpoints
    double span[2];               // MV spans: PID clamp, and the DMC clamp kClampSpan
    double u0[2];                 // MVs at the last restart: LP cost, ratio and correction scale
    double umin[2], umax[2], dumax[2];
    double ymin[2], ymax[2];
    double ratioTolerance;        // per cent
};

class cDmcPractical {
public:
    static constexpr int kP = 10;      // prediction horizon, DMC samples
    static constexpr int kFine = 10;   // fine plant-model steps per DMC sample
    static constexpr int kReadoutSlots = 32;

    kestrel::dialogs::CSettingsDialog* pSettingsDlg = nullptr;   // the application's SETTINGS dialog

    // ---- the panel every practical has ----
    const char* m_pTitle = nullptr;
    PanelHandle m_hPanel = 0;
    double dReadout[kReadoutSlots] = {};
    DataSetHandle hTrendSet = 0, hReadoutSet = 0;
    int idSpeed = 0, idNoSolution = 0, idConstrained = 0, idLag = 0, idLog = 0;
    int idSelector = 0, idAutoManual = 0, idSettings = 0;
    cStandardIds m_ids;

    // ---- modes and selector ----
    bool bAuto = false;
    bool bLoop[2] = {true, false};
    bool bDmc = false;
    bool bRedraw = false;   // the next UpdateDisplay moves every process slider

    // ---- PID tunings as entered (loop 1, loop 2) ----
    double dKc[2] = {}, dTi[2] = {}, dTd[2] = {}, dTf[2] = {};
    bool derivOnError[2] = {};

    // ---- DMC tunings as entered: weight per output, suppression per MV ----
    double dW[2] = {}, dLam[2] = {};
    int nM = 1;
    double dAlpha = 1.0;
    double dT = 10.0;        // DMC sample period, s (the application's; a dialog may change it)

    // ---- controllers ----
    cDmcModel m_dmc;         // bLpOff, bNoSolution, bLpCorrected, nLpActiveIndex, dLpCorrection in it
    cPidBank<2> m_pid;
    cPidClock m_loopClock;   // tc: time of the last PID sample
    bool bLoopResync = false, bDmcResync = false;

    // The DMC tunings of the last build, and as last compared by Step.
    double dWUse[2] = {}, dLamUse[2] = {}, dAlphaUse = 1.0;
    int nMInUse = 1;
    double dWSeen[2] = {}, dLamSeen[2] = {}, dAlphaSeen = 0.0;
    int nMSeen = 0;

    // The selector: the position showing the present flags, and a move to a position.
    int SelectorPosition(const cPracticalTable& t) const;
    void Select(const cPracticalTable& t, int position);

protected:
    // First start: resync flags, LP results, LAG and logging cleared.
    void FirstTimeController();
    // At the program's end: the dialog went with the event loop; the matrices are released.
    void DestroyController();
    // Every restart: model sized, histories and both clocks at zero.
    void RestartController(const cPracticalTable& t);
    // The step table to fill (sized if no restart sized it yet).
    cMatrix& StepTable(const cPracticalTable& t);
    // Every Start, after the table is filled: in-use tunings, model and gain, PID coefficients.
    void BuildController(const cPracticalTable& t);
    // One simulation step: tuning tests, first step, PID pass, DMC sample, fine model.
    void StepPractical(const cPracticalTable& t, const cPracticalIo& io);

private:
    void ControllerSample(const cPracticalTable& t, const cPracticalIo& io);
    cPidEntered Entered() const { return {dKc, dTi, dTd, dTf, derivOnError}; }
};
