#pragma once
// Two-degree-of-freedom PID loop in velocity form, its controller clock and
// the tuning-change check.
//
// Usage (one application with loops 0..n-1; the loops and their tuning bookkeeping
// live in a PID bank, control/PidBank.h):
//   cPidBank<2> pid;  cPidClock clock;
//   Start:   clock.Restart(1.0);  pid.Apply({Kc, Ti, Td, Tf, derivOnError}, clock.T);
//   Step:    if (pid.Changed({Kc, Ti, Td, Tf, derivOnError})) Start(true, false);
//            if (theApp.m_bFirstStep) pid.loops[i].Track(measurement, output);
//            while (clock.Due(theApp.m_dTime, theApp.m_bResync)) {
//                // application coupling before the pass, if any (VPC)
//                cPidBinding io[] = {{&pid.loops[0], autoMode[0], Asp, A, &V1, 100.0}, ...};
//                RunPidPass(io, 2);
//            }
// The tunings, setpoints and outputs stay plain members of the application
// (panel callbacks write them); the loop holds working copies of the tunings.

struct cPidLoop {
    // Working tunings (copied from the entered ones by SetTuning).
    double Kc = 0.0;
    double Ti = 0.0;
    double Td = 0.0;
    double Tf = 0.0;
    bool derivOnError = true;
    bool autoMode = true;   // for users that keep the mode in the loop (multi-loop groups)

    // Output, setpoint and measurement coefficients.
    double a0 = 0.0, a1 = 0.0, a2 = 0.0;
    double b0 = 0.0, b1 = 0.0, b2 = 0.0;
    double c0 = 0.0, c1 = 0.0, c2 = 0.0;

    // Histories: this sample, one and two samples back.
    double r0 = 0.0, r1 = 0.0, r2 = 0.0;
    double y0 = 0.0, y1 = 0.0, y2 = 0.0;
    double u1 = 0.0, u2 = 0.0;

    void SetTuning(double kc, double ti, double td, double tf, bool onError);

    // Backward-difference coefficients for interval T; histories untouched.
    // Ti = 0 means no integral action (the coefficients of Ti -> infinity), so the output
    // stays a number and goes on without a jump when Ti goes to 0 and back.
    void ComputeCoefficients(double T);

    // Loads the histories for a loop that is not computing (first step, MANUAL).
    void Track(double y, double u);

    // One AUTO sample: shifts the histories and returns the new unclamped output.
    // u is the output as it now stands (clamped last time, or set by hand).
    double Update(double r, double y, double u);

    // Output limit [0, span]; NaN and +inf go to span, -inf to 0.
    static double Clamp(double u, double span);
};

// The last-seen copy of one loop's entered tunings (all zero at creation, so
// the first check after construction always reports a change).
struct cPidTuning {
    double Kc = 0.0;
    double Ti = 0.0;
    double Td = 0.0;
    double Tf = 0.0;
    bool derivOnError = false;

    // Compares each entered value with its copy (exact equality), copies every
    // differing one, and returns true when any differed.
    bool Check(double kc, double ti, double td, double tf, bool onError);
};

// Loops 0..n-1 take the entered tunings (one array element per loop) and their
// coefficients for interval T. (The PID bank's coefficient update.)
void ApplyPidTunings(cPidLoop* loops, int n, const double* Kc, const double* Ti, const double* Td,
                     const double* Tf, const bool* derivOnError, double T);

// Checks every loop's entered tunings against its last-seen copy; true when any
// differed. Every copy is brought up to date, not only those before the first change.
// (The PID bank's tuning check.)
bool PidTuningsChanged(cPidTuning* lastSeen, int n, const double* Kc, const double* Ti, const double* Td,
                       const double* Tf, const bool* derivOnError);

// The controller clock of an application: passes every T of simulated time,
// catching up pass by pass; a resync runs one pass at once and re-bases.
struct cPidClock {
    double T = 1.0;    // controller interval, simulated seconds
    double tc = 0.0;   // simulated time of the last pass

    void Restart(double interval) { T = interval; tc = 0.0; }

    // True when a pass is due at simulated time `time`; advances the clock
    // (tc += T, or tc = time and resync cleared).
    bool Due(double time, bool& resync);
};

// One loop's connections for a controller pass.
struct cPidBinding {
    cPidLoop* loop;
    bool autoMode;
    double setpoint;
    double measurement;
    double* output;   // the application's output member
    double span;      // upper clamp of the output
    // A MANUAL loop re-clamps the output it tracks; without this it only tracks and leaves
    // the member alone (a value another controller put outside [0, span] stays there).
    bool clampWhenManual = true;
};

// One controller pass over n loops: every loop's values are taken first (the
// bindings hold them), then AUTO loops update and MANUAL loops track, then every
// output member receives its clamped value (MANUAL re-clamps the user's value, unless
// the binding says it only tracks).
// At most kMaxPidPassLoops loops per pass.
constexpr int kMaxPidPassLoops = 16;
void RunPidPass(const cPidBinding* io, int n);
