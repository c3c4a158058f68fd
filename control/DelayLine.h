#pragma once
// A measurement delayed by four exchanges: five slots, the newest reading in
// slot nDelayIndex. Unset at every restart; the first reading then fills every
// slot, so the first five exchanges hand on that reading and each later one
// the reading of four exchanges earlier.
//
// Usage (STR's L1, SRE's differential pressure):
//   Start(0, .):   m_l1Delay.Reset();
//   ExchangeIO:    const double l1 = m_l1Delay.Push(reading);    // delayed reading

struct cDelayLine
{
    static constexpr int kSlots = 5;

    double dValue[kSlots] = {};
    int nDelayIndex = -1;  // slot of the newest reading; -1 unset

    void Reset() { nDelayIndex = -1; }

    // Stores the reading and returns the one of four exchanges earlier (the
    // reading itself when the line was unset).
    double Push(double reading);
};
