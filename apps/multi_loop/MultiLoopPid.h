#pragma once
// cMultiLoopPid: a group of PID loops sharing one faceplate and tied together by a
// cascade matrix (BPL, FFA, SCD). The loops are cPidLoop; the group adds
//  - three modes per loop from two flags: AUTO L (autoLocal, own setpoint),
//    AUTO R (autoRemote, setpoint written by a master), MANUAL (neither);
//  - the cascade matrix and the rules that keep masters' and slaves' modes consistent
//    (first step after a restart, and the mode switch);
//  - the control pass with the application's hooks and per-loop output limits;
//  - the faceplate state, its entries (applied at the next display refresh) and the
//    faceplate refresh and builder (MultiLoopFaceplate.h).
// Where the applications differ is a cMultiLoopPolicy (kBplPolicy, kFfaPolicy, kScdPolicy).
//
// Usage (one application):
//   Construct:  m_group.Configure(6, kBplPolicy);
//               m_group.BindLoop(0, {&Fbfw, &Fbfwsp, &Vbfw, nullptr, 100, 0, 100});  ...
//               m_group.SetCascadeSetpoints = [this] { ... };   // optional hooks
//               m_group.pEntryFb = &theApp.m_bEntryFb;
//   Start:      first time: m_group.ClearCascade(); m_group.SetMaster(3, 0); ...
//                           m_group.SetLoopDefaults(k, {Kc, Ti, Td, Tf, autoLocal});
//                           m_group.StartFaceplate(0, true);
//               restart:    m_group.Restart(1.0);
//               always:     m_group.ComputeCoefficients();
//   Step:       if (m_group.CheckTunings()) Start(true, false);
//               if (theApp.m_bFirstStep) { model.Initialise(..); m_group.InitialiseLoops(); theApp.m_bFirstStep = false; }
//               m_group.RunDuePasses(theApp.m_dTime, theApp.m_bResync);
//   UpdateDisplay: m_group.RefreshFaceplateValues(); readouts (FillFaceplateReadouts) and push;
//               LAG / LOG tail; m_group.RefreshFaceplate(theApp.m_bEntryFb, ClockNow());
#include <functional>
#include <optional>

#include "control/PidLoop.h"
#include "platform/crt/Rgb.h"
#include "platform/display/DisplayTypes.h"
#include "shell/Clock.h"

// What differs between the applications that use the group.
struct cMultiLoopPolicy {
    COLORREF offColour;          // previous / inactive switch positions, DIFF released
    COLORREF buttonColour;       // loop-select button of a loop in MANUAL
    COLORREF manualColour;       // the MANUAL position once chosen
    bool firstStepFreesSlaves;   // first step: a master not in AUTO L hands its AUTO R slaves to AUTO L
    bool manualFreesSlaves;      // MANUAL on a master: AUTO R slaves go AUTO L (else MANUAL)
    bool pvEntry;                // the PV slider sets the measurement under ENTRY f/b (else never)
    bool spReadBack;             // the SP slider is read back and put back where the setpoint is
    bool outFromFraction;        // OUT fraction held while an entry waits; value recomputed from it
    bool readoutsFromFractions;  // readouts 13..15 are fraction x range (else outNow, pvNow, spNow)
    int loopNumberBase;          // loop k is shown as k + base (1, or 0 in SCD)
};

inline constexpr cMultiLoopPolicy kBplPolicy{RGB(221, 221, 221), RGB(221, 221, 221), RGB(100, 100, 255),
                                             false, false, true, true, false, false, 1};
inline constexpr cMultiLoopPolicy kFfaPolicy{RGB(255, 204, 153), RGB(255, 204, 153), RGB(100, 100, 255),
                                             true, true, true, true, false, false, 1};
inline constexpr cMultiLoopPolicy kScdPolicy{RGB(255, 204, 153), RGB(160, 228, 207), RGB(160, 228, 207),
                                             false, false, false, false, true, true, 0};

// One loop's members in the application and its ranges.
struct cLoopBinding {
    double* pv = nullptr;        // measurement
    double* sp = nullptr;        // setpoint
    double* out = nullptr;       // output the control pass reads and writes
    double* outEntry = nullptr;  // where an OUT entry goes (null: out)
    double pvSpan = 100.0;       // measurement (and setpoint) range 0..pvSpan
    double outLo = 0.0;          // output limits: the clamp and the faceplate's OUT range
    double outHi = 100.0;
    bool trackSetpoint = false;  // first step fills the setpoint history with the setpoint
};

// A loop's first-time tunings and whether it starts in AUTO L.
struct cLoopDefaults {
    double Kc, Ti, Td, Tf;
    bool autoLocal;
};

// Positions of the mode switch.
enum eLoopMode { kAutoLocal = 0, kAutoRemote = 1, kManual = 2 };

// v held at most hi, then at least lo: lo wins when the limits cross; NaN goes to hi.
inline double LimitRange(double v, double lo, double hi)
{
    const double m = (v < hi) ? v : hi;
    return (m > lo) ? m : lo;
}

class cMultiLoopPid {
public:
    static constexpr int kMaxLoops = 18;

    // ---- configuration (Construct) ----
    void Configure(int loops, const cMultiLoopPolicy& p);
    void BindLoop(int k, const cLoopBinding& b);
    void ClearCascade();                       // all entries 0
    void SetMaster(int master, int slave);     // [master][slave] = +1, [slave][master] = -1
    // First-time tunings and mode of loop k: derivative on the measurement, not AUTO R.
    void SetLoopDefaults(int k, const cLoopDefaults& d);

    // ---- tunings and coefficients ----
    // The change check of the entered tunings against their last-seen copies (every
    // differing value is copied); true when any loop's differed.
    bool CheckTunings();
    // Entered tunings into the loops, coefficients with T.
    void ComputeCoefficients();
    // Every restart: controller clock tc = 0, interval T.
    void Restart(double T) { clock.Restart(T); }

    // ---- running ----
    // First step after a restart: track every loop, capture the ranges, clear every
    // AUTO R and rebuild it from the AUTO L flags in index order.
    void InitialiseLoops();
    // Runs RunControlPass each time the controller clock is due at simulated time
    // `time` (catching up pass by pass; a resync runs one pass at once). Returns the passes.
    int RunDuePasses(double time, bool& resync);
    void RunControlPass();

    // ---- modes ----
    bool IsAutomatic(int k) const { return autoLocal[k] || autoRemote[k]; }
    eLoopMode Mode(int k) const { return autoLocal[k] ? kAutoLocal : autoRemote[k] ? kAutoRemote : kManual; }
    // The mode the faceplate copies show.
    eLoopMode FaceplateMode() const { return fpAutoLocal ? kAutoLocal : fpAutoRemote ? kAutoRemote : kManual; }
    // The mode switch of the selected loop (position 0 AUTO L, 1 AUTO R, 2 MANUAL);
    // recolours the switch on the faceplate's panel.
    void SetLoopMode(int position, int previous);

    // ---- faceplate entries (callbacks; applied by RefreshFaceplate) ----
    void SelectLoop(int k);
    void EnterPV(double fraction, bool entryFb);
    void EnterSP(double fraction);
    void EnterOutput(double fraction);
    void SetKc(double v);
    void SetTi(double v);
    void SetTd(double v);
    void SetTf(double v);
    void SetDerivMode(bool pressed);   // DIFF toggle; recolours it

    // First-time start: the faceplate on loop `loop` with its present values pending
    // as entries (PV only with raisePvEntry), so the first refresh writes them back.
    void StartFaceplate(int loop, bool raisePvEntry);

    // ---- faceplate refresh (UpdateDisplay) ----
    // Ranges, fractions, tunings and flags of the selected loop.
    void RefreshFaceplateValues();
    // Slot 1 (loop number), 13 output, 14 measurement, 15 setpoint, 16..19 tunings.
    void FillFaceplateReadouts(double* record) const;
    // Blink, loop-button colours, switch / DIFF / sliders when the loop or a mode changed,
    // slider follow-up, SP read-back, then the pending entries. now: wall clock, whole seconds.
    void RefreshFaceplate(bool entryFb, wall_time_t now);

    // ---- hooks (all optional) ----
    // Before the loops are read: masters' outputs into slaves' setpoints.
    std::function<void()> SetCascadeSetpoints;
    // A loop in MANUAL: a value that replaces outNow[k] before tracking.
    std::function<std::optional<double>(int k)> ManualOutput;
    // After a MANUAL loop has tracked (its output member was not written).
    std::function<void(int k)> AfterManualTrack;
    // An automatic loop's new unclamped output u: true when the application stored it
    // itself (e.g. through a valve characteristic); otherwise the group stores the clamp.
    std::function<bool(int k, double u)> StoreOutput;
    // After all loops of a pass.
    std::function<void()> AfterControlPass;

    // ---- group state ----
    int nLoops = 0;
    cMultiLoopPolicy policy = kBplPolicy;
    cLoopBinding bind[kMaxLoops];
    cPidLoop loops[kMaxLoops];
    cPidClock clock;                        // T and tc
    // Entered tunings (the faceplate writes them; the next Step's check picks them up).
    double Kc[kMaxLoops] = {};
    double Ti[kMaxLoops] = {};
    double Td[kMaxLoops] = {};
    double Tf[kMaxLoops] = {};
    bool derivOnError[kMaxLoops] = {};
    cPidTuning lastSeen[kMaxLoops];
    bool autoLocal[kMaxLoops] = {};
    bool autoRemote[kMaxLoops] = {};
    int cascadeMatrix[kMaxLoops][kMaxLoops] = {};
    double pvNow[kMaxLoops] = {};
    double spNow[kMaxLoops] = {};
    double outNow[kMaxLoops] = {};
    double pvLo[kMaxLoops] = {};
    double pvHi[kMaxLoops] = {};
    double outLo[kMaxLoops] = {};
    double outHi[kMaxLoops] = {};

    // ---- faceplate state ----
    int selLoop = 0;
    int shownLoop = -1;
    double fpOutHi = 100.0, fpOutLo = 0.0, fpPvHi = 100.0, fpPvLo = 0.0;
    double fpOutFrac = 0.0, fpPvFrac = 0.0, fpSpFrac = 0.0;
    double fpOutValue = 0.0, fpPvValue = 0.0, fpSpValue = 0.0;
    double fpKc = 0.0, fpTi = 0.0, fpTd = 0.0, fpTf = 0.0;
    bool fpDerivOnError = false, fpAutoLocal = false, fpAutoRemote = false;
    bool spEntered = false, outEntered = false, pvEntered = false;
    // The loop each pending entry was made for: an entry never lands on another loop
    // when the selection changes before it is applied.
    int spEntryLoop = 0, outEntryLoop = 0, pvEntryLoop = 0;
    bool faceplateRefresh = false;
    bool blinkPhase = false;
    double blinkStamp = 0.0;
    double spSliderValue = 0.0;
    const bool* pEntryFb = nullptr;         // the shell's ENTRY f/b flag, for the PV callback

    // Faceplate controls (CreateFaceplate); 0 until built.
    PanelHandle hPanel = 0;
    int idPV = 0, idSP = 0, idOut = 0, idKc = 0, idTi = 0, idTd = 0, idTf = 0;
    int idMode = 0, idDiff = 0;
    int idLoop[kMaxLoops] = {};

private:
    double* OutEntryTarget(int k) const { return bind[k].outEntry ? bind[k].outEntry : bind[k].out; }
    // Ranges, tunings and flags of loop k into the faceplate copies.
    void LoadFaceplate(int k);
    // An entry of the selected loop waits for the next refresh: fraction of range hi.
    void RecordEntry(double fraction, double hi, double& frac, double& value, bool& entered, int& loop);
    double OutFraction(int k, double v) const;
    double PvFraction(int k, double v) const;
};
