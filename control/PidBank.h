#pragma once
// A bank of PID loops and the bookkeeping of their tunings: the loops' working copies, the
// last-seen copies of the entered tunings, the tuning check and the coefficient update.
// The entered tunings stay where the panel's callbacks write them (plain members of the
// application, or of a loop group); the bank is told where they are at each call.
//
// Usage (an application with two loops):
//   cPidBank<2> m_pid;   cPidClock clock;
//   Start:  m_pid.Apply({Kc, Ti, Td, Tf, derivOnError}, clock.T);
//   Step:   if (m_pid.Changed({Kc, Ti, Td, Tf, derivOnError})) Start(true, false);
//           ... m_pid.loops[i].Track / Update, or cPidBinding{&m_pid.loops[i], ...} ...
// An application with one loop passes its scalars: {&Kc, &Ti, &Td, &Tf, &derivOnError}.
// A group using only the first n loops passes n.
#include "control/PidLoop.h"

// Where the entered tunings of loops 0..n-1 are: n values each, in loop order.
struct cPidEntered {
    const double* Kc;
    const double* Ti;
    const double* Td;
    const double* Tf;
    const bool* derivOnError;
};

template <int N>
struct cPidBank {
    static_assert(N > 0);
    static constexpr int kLoops = N;

    cPidLoop loops[N];
    cPidTuning lastSeen[N];   // all zero at creation: the first check reports a change

    // The entered tunings against their last-seen copies: every differing value is copied
    // (in every loop, not only up to the first change); true when any differed.
    bool Changed(const cPidEntered& e, int n = N)
    {
        return PidTuningsChanged(lastSeen, Count(n), e.Kc, e.Ti, e.Td, e.Tf, e.derivOnError);
    }

    // The entered tunings into the loops, and their coefficients for interval T.
    void Apply(const cPidEntered& e, double T, int n = N)
    {
        ApplyPidTunings(loops, Count(n), e.Kc, e.Ti, e.Td, e.Tf, e.derivOnError, T);
    }

private:
    static int Count(int n) { return n < 0 ? 0 : (n > N ? N : n); }
};
