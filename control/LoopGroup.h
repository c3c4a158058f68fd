#pragma once
// cLoopGroup: PID loops tied together by a cascade matrix and run in one control pass
// (BPL, FFA, SCD). Headless: the faceplate that shows and sets one loop at a time reads and
// writes this state from outside (apps/multi_loop/MultiLoopPid.h). The group adds to its
// PID bank
//  - three modes per loop from two flags: AUTO L (autoLocal, own setpoint),
//    AUTO R (autoRemote, setpoint written by a master), MANUAL (neither);
//  - the cascade matrix and the rules that keep masters' and slaves' modes consistent
//    (first step after a restart, and a change of one loop's mode);
//  - the control pass with the application's hooks and per-loop output limits.
//
// Usage (one application):
//   Construct:  group.Configure(6, rules);
//               group.BindLoop(0, {&Fbfw, &Fbfwsp, &Vbfw, nullptr, 100, 0, 100});  ...
//               group.SetCascadeSetpoints = [this] { ... };   // optional hooks
//   Start:      first time: group.ClearCascade(); group.SetMaster(3, 0); ...
//                           group.SetLoopDefaults(k, {Kc, Ti, Td, Tf, autoLocal});
//               restart:    group.Restart(1.0);
//               always:     group.ComputeCoefficients();
//   Step:       if (group.CheckTunings()) Start(true, false);
//               on the first step: group.InitialiseLoops();
//               group.RunDuePasses(time, resync);
#include <functional>
#include <optional>

#include "control/PidBank.h"

// How the modes of masters and slaves follow each other.
struct cLoopRules {
    bool firstStepFreesSlaves;   // first step: a master not in AUTO L hands its AUTO R slaves to AUTO L
    bool manualFreesSlaves;      // MANUAL on a master: AUTO R slaves go AUTO L (else MANUAL)
};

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

inline constexpr int kMaxGroupLoops = 18;

class cLoopGroup : public cPidBank<kMaxGroupLoops> {
public:
    static constexpr int kMaxLoops = kMaxGroupLoops;

    // ---- configuration (Construct) ----
    void Configure(int loops, const cLoopRules& r);
    void BindLoop(int k, const cLoopBinding& b);
    void ClearCascade();                       // all entries 0
    void SetMaster(int master, int slave);     // [master][slave] = +1, [slave][master] = -1
    // First-time tunings and mode of loop k: derivative on the measurement, not AUTO R.
    void SetLoopDefaults(int k, const cLoopDefaults& d);

    // ---- tunings and coefficients ----
    // The change check of the entered tunings against their last-seen copies (every
    // differing value is copied); true when any loop's differed.
    bool CheckTunings() { return Changed(Entered(), nLoops); }
    // Entered tunings into the loops, coefficients with T.
    void ComputeCoefficients() { Apply(Entered(), clock.T, nLoops); }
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
    // Loop k put in AUTO L or MANUAL, its masters, rivals and slaves following the matrix.
    // AUTO R is entered only through a master: that position changes nothing.
    void SwitchMode(int k, eLoopMode position);

    // ---- hooks (all optional) ----
    // Before the loops are read: masters' outputs into slaves' setpoints.
    std::function<void()> SetCascadeSetpoints;
    // A loop in MANUAL: a value that replaces outNow[k] before tracking.
    std::function<std::optional<double>(int k)> ManualOutput;
    // After a MANUAL loop has tracked (its output member was not written).
    std::function<void(int k)> AfterManualTrack;
    // An automatic loop's new unclamped output u (always a number): true when the application
    // stored it itself (e.g. through a valve characteristic); otherwise the group stores the clamp.
    std::function<bool(int k, double u)> StoreOutput;
    // After all loops of a pass.
    std::function<void()> AfterControlPass;

    // ---- group state ----
    int nLoops = 0;
    cLoopRules rules{false, false};
    cLoopBinding bind[kMaxLoops];
    cPidClock clock;                        // T and tc
    // Entered tunings (the faceplate writes them; the next Step's check picks them up).
    double Kc[kMaxLoops] = {};
    double Ti[kMaxLoops] = {};
    double Td[kMaxLoops] = {};
    double Tf[kMaxLoops] = {};
    bool derivOnError[kMaxLoops] = {};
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

private:
    cPidEntered Entered() const { return {Kc, Ti, Td, Tf, derivOnError}; }
};
