#pragma once
// Pulse-width on/off output of one solenoid: over every period the output is on
// for the demanded share of the period; what a whole number of ticks cannot
// deliver stays in a credit and evens out over the next periods.
//
// Usage (four solenoids, ticked once per simulation step):
//   cPulseWidthOutput pwm[4];
//   first-time defaults:  for (auto& p : pwm) { p.Reset(); p.dPeriod = 4.0; }
//   Step:                 S[i] = pwm[i].Tick(X[i], Xmax[i], theApp.m_dStep);
//   a new tick owner:     pwm[i].StartPeriod();   (its first tick opens a fresh period)

struct cPulseWidthOutput
{
    double dCredit = 0.0;  // on-time delivered minus on-time owed, s
    double dAcc = 0.0;     // time elapsed in the current period, s
    double dPeriod = 4.0;  // modulation period, s
    double dDuty = 0.0;    // demanded on-fraction at the last tick

    // One tick of length dt with demand x of limit xmax; true: solenoid open.
    // The owed on-time of a period is charged when the period wraps (dAcc above
    // dPeriod); the output is on while the owed time exceeds the credit. A duty
    // that is not a number (a limit of 0) counts as 0, so the credit stays a number.
    bool Tick(double x, double xmax, double dt);

    // dAcc, dCredit and dDuty to 0; dPeriod stays.
    void Reset();

    // Opens a fresh period at the next tick: dAcc and dCredit to 0, what the period under way
    // delivered or owed dropped. For a caller that takes over the ticking at another pace and
    // counts the periods from its own first tick: its first period then reads as every later
    // one at that duty, whatever the ticks before left.
    void StartPeriod();
};
