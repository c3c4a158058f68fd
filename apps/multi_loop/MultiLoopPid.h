#pragma once
// cMultiLoopPid: a loop group (control/LoopGroup.h: loops, modes, cascade matrix, control
// pass; headless) with the faceplate that shows and sets one loop at a time (BPL, FFA, SCD):
// the faceplate state, its entries (applied at the next display refresh), the blink, and
// the faceplate refresh (the builder: MultiLoopFaceplate.h). The group never reaches the
// faceplate; the faceplate reads the group's state at each refresh and writes entries into
// the group's members. Where the applications differ is a cMultiLoopPolicy (kBplPolicy,
// kFfaPolicy, kScdPolicy).
//
// Usage (one application):
//   Construct:  m_group.Configure(6, kBplPolicy);
//               m_group.BindLoop(0, {.pv = &Fbfw, .sp = &Fbfwsp, .out = &Vbfw, .outEntry = nullptr,
//                                    .pvSpan = 100, .outLo = 0, .outHi = 100});  ...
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
#include "control/LoopGroup.h"
#include "platform/crt/Rgb.h"
#include "platform/display/DisplayTypes.h"
#include "shell/Clock.h"

// What differs between the applications that use the group.
struct cMultiLoopPolicy {
    COLORREF offColour;          // previous / inactive switch positions, DIFF released
    COLORREF buttonColour;       // loop-select button of a loop in MANUAL
    COLORREF manualColour;       // the MANUAL position once chosen
    cLoopRules rules;            // how masters' and slaves' modes follow each other
    bool pvEntry;                // the PV slider sets the measurement under ENTRY f/b (else never)
    bool spReadBack;             // the SP slider is read back and put back where the setpoint is
    bool outFromFraction;        // OUT fraction held while an entry waits; value recomputed from it
    bool readoutsFromFractions;  // readouts 13..15 are fraction x range (else outNow, pvNow, spNow)
    int loopNumberBase;          // loop k is shown as k + base (1, or 0 in SCD)
};

inline constexpr cMultiLoopPolicy kBplPolicy{
    .offColour = RGB(221, 221, 221), .buttonColour = RGB(221, 221, 221), .manualColour = RGB(100, 100, 255),
    .rules = {.firstStepFreesSlaves = false, .manualFreesSlaves = false},
    .pvEntry = true, .spReadBack = true,
    .outFromFraction = false, .readoutsFromFractions = false, .loopNumberBase = 1};
inline constexpr cMultiLoopPolicy kFfaPolicy{
    .offColour = RGB(255, 204, 153), .buttonColour = RGB(255, 204, 153), .manualColour = RGB(100, 100, 255),
    .rules = {.firstStepFreesSlaves = true, .manualFreesSlaves = true},
    .pvEntry = true, .spReadBack = true,
    .outFromFraction = false, .readoutsFromFractions = false, .loopNumberBase = 1};
inline constexpr cMultiLoopPolicy kScdPolicy{
    .offColour = RGB(255, 204, 153), .buttonColour = RGB(160, 228, 207), .manualColour = RGB(160, 228, 207),
    .rules = {.firstStepFreesSlaves = false, .manualFreesSlaves = false},
    .pvEntry = false, .spReadBack = false,
    .outFromFraction = true, .readoutsFromFractions = true, .loopNumberBase = 0};

class cMultiLoopPid : public cLoopGroup {
public:
    // The group's size and rules from the policy; the policy's colours for the faceplate.
    void Configure(int loops, const cMultiLoopPolicy& p);

    // ---- modes ----
    // The mode the faceplate copies show.
    eLoopMode FaceplateMode() const { return fpAutoLocal ? kAutoLocal : fpAutoRemote ? kAutoRemote : kManual; }
    // The mode switch of the selected loop (position 0 AUTO L, 1 AUTO R, 2 MANUAL): the
    // group's mode rules unless the faceplate shows the loop in AUTO R; recolours the switch.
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

    cMultiLoopPolicy policy = kBplPolicy;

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
